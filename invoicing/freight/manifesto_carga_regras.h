#pragma once
// Cargo manifests of the road freight bills without any widget: the list's refresh by company and
// situation, the button states and colours, a new manifest's save (its number taken under a lock,
// the server's date, the observation in capitals), the notes of a freight bill, adding them to a
// manifest (F8), removing a line, cancel, back to generated and the print (marked printed only
// once the job reached the printer).
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"

#include <QColor>

#include <string>
#include <vector>

class QWidget;

namespace orbek {

inline constexpr const char* kCaptionManifestoCarga = "Emissão de Manifesto Carga ";
inline constexpr const char* kManifestoNaoGerado = "Somente um manifesto na situação Gerada pode ser alterado ou excluído!";
inline constexpr const char* kNenhumaNotaManifesto = "Nenhuma Nota Fiscal Encontrada para o Frete Informado!";

struct SituacoesManifesto {
    bool Geradas = true, Impressos = false, Cancelados = false;
};

struct BotoesManifesto {
    bool Altera = false, Exclui = false, Print = false, Libera = false, Cancela = false;
};
BotoesManifesto BotoesParaManifesto(const std::string& Situacao);
QColor CorManifesto(const std::string& Situacao, bool Selecionada);

// The numbers a bill's NOTAS_MANIFESTO lists (digits between any other characters).
std::vector<double> NumerosNotasManifesto(const std::string& Texto);

// A note a bill carries: its key, number, total and client.
struct NotaManifesto {
    double Sequencial = 0, Numero = 0, Valor = 0;
    std::string Cliente;
};
// The bill's notes: its transported own notes; without any, the numbers of NOTAS_MANIFESTO within
// the bill's company (bound, never spliced). Ordered by note number.
std::vector<NotaManifesto> NotasDoFrete(db::Database& Banco, double IdFrete);

class ManifestoCarga {
public:
    explicit ManifestoCarga(db::Database& Banco);

    db::Query Q_ManifestoCarga;
    double Empresa = 0;
    SituacoesManifesto Situacoes;
    textprint::TextPrinter RDprint;
    QWidget* Janela = nullptr;

    // Reopens the list of the company's manifests in the ticked situations.
    void Atualizar();
    // The highest manifest number of any company plus one (1 for the first).
    double ProximoNumero();
    // Saves a new manifest of the company for the bill: the number taken again under the
    // numbering's lock, the server's date, situation 'G', the observation in capitals. Returns
    // its key.
    double NovoManifesto(double IdFrete, const std::string& Observacao);
    // F8: links the bill and, for a 'G' manifest, adds its notes not yet on the manifest; raises
    // the information "Nenhuma Nota Fiscal Encontrada para o Frete Informado!" when it has none.
    // Returns how many were added.
    int AdicionaNotasFrete(double IdManifesto, double IdFrete);
    void ExcluiItem(double IdItem);
    // A generated manifest's new observation (in capitals); another situation refuses.
    void GravaObservacao(double IdManifesto, const std::string& Observacao);
    // Deletes a generated manifest with its lines after "Deseja excluir registro?"; a manifest
    // printed or cancelled meanwhile refuses and nothing is deleted.
    void ExcluiManifesto(double IdManifesto);
    // Cancel and back to generated, after their confirmations.
    void Cancela(double IdManifesto);
    void VoltaGerado(double IdManifesto);
    // Prints the manifest's bill's manifests; 'I' only once the job reached the printer.
    void Imprime(double IdManifesto);

    db::Database& banco() { return banco_; }

private:
    db::Database& banco_;
};

} // namespace orbek
