#pragma once
// TF_eDocImpressaoDocumentos ("Impressão de Documentos"): the documents that go with the freight
// bills (CT-e of IN-list key 16) chosen in the e-document manager: the service contract of a
// subcontracted trip and the carrier's declarations (document models, one document per CT-e,
// merged with IN-list key 17 holding that CT-e), the freight letter and the trip's fuel list (the
// manager's prints). After the dialog the manager generates the incoming notes of the freight
// letters printed in that run (GeraNotaEntradaCartaFrete).
#include "edoc/prints/carta_frete.h"
#include "edoc/prints/modelo_documento.h"
#include "edoc/prints/modelo_documento_execucao.h"
#include "forms/c_print_form5.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

// One row of the dialog's list: a document of a CT-e. tipo "CO" contract, "DE" declaration,
// "CA" freight letter, "AB" trip fuel (the last two without a model).
struct DocumentoTransporte {
    double idModelo = 0;
    std::string tipo;
    std::string nomeArquivo;  // the model's file name with the CT-e id before its extension
    std::string tipoDocumento;  // the model's tipo ("R" a report)
    std::string descricao;
    db::Bytes modelo;
    double idCte = 0;
    std::string situacao;
    double formaEmissao = 1;
    double numeroDocumento = 0;
};

// The documents of the CT-e of IN-list key 16, ordered by CT-e then kind.
std::vector<DocumentoTransporte> DocumentosTransporte(db::Database& Banco);

// The freight letters a freight-letter print printed in one run: the CT-e printed for the first
// time, and the CT-e reprinted with their letters.
using CartaFreteReimpressa = CartaFreteImpressa;
struct CartasFreteImpressas {
    std::vector<double> primeiraImpressao;
    std::vector<CartaFreteReimpressa> reimpressao;
};

// The incoming notes of the letters printed in that run: each first print calls the database's
// generation; a reprint only for a letter without an incoming note. The generation itself never
// makes a second note for a letter.
void GeraNotaEntradaCartaFrete(db::Database& Banco, const CartasFreteImpressas& Cartas);

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoDocumentos(QWidget* Owner = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    ui::CheckBox* chkContrato;
    ui::CheckBox* chkDeclaracao;
    ui::CheckBox* chkCartaFrete;
    ui::CheckBox* chkAbastecimento;

    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;

    // The manager's freight-letter print (printing when true, else previewing) for its current
    // selection; answers the letters printed. The manager sets it.
    std::function<CartasFreteImpressas(bool Imprimir)> ImprimeCartaFrete;
    // The manager's trip fuel report (printing when true).
    std::function<void(bool Imprimir)> ImprimeAbastecimento;
    // What the freight-letter print of the last run printed.
    CartasFreteImpressas CartasImpressas;

    // The wait between readings of the printer's queue (tests replace it).
    std::function<void()> PausaFila = PausaFilaImpressao;
    // The list as the dialog showed it; the copies and reports of the last run.
    const std::vector<DocumentoTransporte>& Documentos() const { return documentos_; }
    const std::vector<std::string>& CopiasGeradas() const { return copias_; }
    std::vector<std::shared_ptr<const report::Document>> Relatorios;
    // The CT-e in IN-list key 17 when each document's statements ran, in order.
    std::vector<double> CTeMesclados;

private:
    // One contract or declaration; false when the run must stop (a printer that cannot be read).
    bool Processa(const DocumentoTransporte& Documento, bool Visualizar);
    std::string DiretorioTemp;
    std::string Software;
    int cont = 0;
    std::vector<DocumentoTransporte> documentos_;
    std::vector<std::string> copias_;
};

} // namespace orbek
