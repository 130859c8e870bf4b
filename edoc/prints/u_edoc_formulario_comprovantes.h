#pragma once
// The delivery receipts of outgoing notes, printed on paper: the per-note receipt (its items in
// pieces of a fixed number of lines, the totals on the last piece, a first and a second copy) and
// the list of note stubs ("Relação de Canhotos"), with the option dialog that chooses them.
#include "forms/c_print_form5.h"
#include "platform/db/db.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgNenhumComprovante = "Nenhum Documento Selecionado para Impressão do Comprovante!";
inline constexpr const char* kMsgOpcaoComprovante = "Não foi selecionado uma opção para impressão!";
// The item lines of one receipt.
inline constexpr int kLinhasComprovante = 13;

// One piece of a note's receipt: its number, the number of pieces and the item lines it holds
// (1-based, inclusive).
struct PedacoComprovante {
    int quebra = 0;
    int quebra_final = 0;
    int inicio = 0;
    int fim = 0;
    bool operator==(const PedacoComprovante&) const = default;
};
// The pieces of a note of Itens items in pieces of Linhas lines (a note without items: none).
std::vector<PedacoComprovante> pedacosComprovante(int Itens, int Linhas);

// Whether the note's order category generates documents without fiscal validity.
bool geraDocSemValidadeFiscal(db::Database& Banco, double IdNotaFiscal);

// The check of the receipts' selection: no note, or notes in neither "A" nor "C" of the normal
// emission form whose category is not one without fiscal validity (their numbers joined by ", "),
// stop the run with the warning returned; no receipt is printed then.
std::optional<std::string> verificarSelecaoComprovante(db::Database& Banco, const std::vector<double>& Notas);

// The receipts of the notes, laid out: one page per piece, in note order.
std::shared_ptr<report::Document> relatorioComprovantes(db::Database& Banco, const std::vector<double>& Notas,
                                                        int Linhas = kLinhasComprovante);
// The list of the notes' stubs of the companies the login may see; none when it has no rows.
std::shared_ptr<report::Document> relatorioCanhotos(db::Database& Banco, const std::vector<double>& Notas);

// "Impressão Comprovantes": the two boxes (both ticked) and whether the caller previews.
class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget* Owner = nullptr);
    ui::CheckBox* cbxComprovanteEntrega;
    ui::CheckBox* cbxRelacaoCanhotos;
    bool vVisualiza = false;

    void FormShow(QObject* Sender) override;
    // Refused ("Não foi selecionado uma opção para impressão!") when both boxes are cleared; else
    // the dialog closes with OK, previewing (B_VisualizaClick) or printing (B_ImprimeClick).
    void B_ImprimeClick(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
};

} // namespace orbek
