#pragma once
// The prints of the road freight-bill list on the text-mode printer: the freight bill on its
// pre-printed form (48 lines by 100 columns, one page per bill) with its observation block, and
// the conference print of the cargo manifests attached to a bill (51 lines by 170 columns, header
// and footer on every page). Composition only: the callers open the job, send it and close it.
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// RDprint1 and RDprint as the list sets them.
void ConfiguraImpressoraFrete(textprint::TextPrinter& P);
void ConfiguraImpressoraManifesto(textprint::TextPrinter& P);

// Q_PropriedadeRural: a rural property as the bill prints it; "CPF" is the property's CNPJ or else
// its entity's CPF/CNPJ.
struct PropriedadeFrete {
    std::string Propriedade, Cidade, UF, Endereco, Inscricao, CPF;
};
std::optional<PropriedadeFrete> LePropriedadeRural(db::Database& Banco, double IdPropriedade);

// The observation with the insurance data, joined into one trimmed line.
std::string BlocoObservacaoFrete(db::DataSet& Frete);
// The slices printed at lines 40 to 46: characters 1-54, then six of 56 (up to character 390).
std::vector<std::string> FatiasObservacaoFrete(const std::string& Bloco);

// One bill on the current page of an open job (the caller starts a new page between bills).
void ImprimeFreteCTRC(textprint::TextPrinter& P, db::DataSet& Frete, db::Database& Banco,
                      const std::string& CidadeEmpresa);

// Q_Relatorio: one row per item of every manifest of the bill (parameter ID_FRETE_CTRC).
std::string SqlRelatorioManifesto();
// Every row of Relatorio on an open job from line 9, 33 rows a page, each page with its header and
// footer; Data is the date of the header and footer.
void ImprimeManifestosFrete(textprint::TextPrinter& P, db::DataSet& Relatorio, const std::string& CidadeEmpresa,
                            const db::DateTime& Data);

} // namespace orbek
