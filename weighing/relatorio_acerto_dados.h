#pragma once
// The data of the settlement and advance report of a purchase order, without widgets: the
// statements of reports A and B and of their blocks (due dates, fetus weighings, producer notes,
// quality and age summaries, the rancher's bank accounts, the company parameters), the label and
// format rules, and the texts of the settlement e-mail.
#include "platform/db/db.h"

#include <string>
#include <vector>

namespace orbek {

// The report a company's LAYOUT_ACERTO selects: 'A', 'B', 'C', or 0 for none (empty or any other
// first letter).
char LetraLayoutAcerto(const std::string& LayoutAcerto);

// Display format of report A's grand total by the order's currency description.
std::string FormatoTotalGeralAcerto(const std::string& DescricaoMoeda);

// The producer-note difference: the gross value less the notes' sum with " (Complemento)" when
// the gross value is at least the sum, else the sum less the gross value with " (Devolução)";
// amounts as "999.999.990,00".
std::string ComplementoNotasProdutor(double ValorBruto, double ValorNotas);

// An amount as the database mask FM999G999G999D90 prints it with Brazilian separators.
std::string ValorMascaraAcerto(double Valor);

// Files of the settlement e-mail (plain digits, no folder).
std::string ArquivoAcerto(double Ordem);
std::string ArquivoRomaneioAcerto(double Ordem);
std::string ArquivoRomaneioAcertoLote(double Ordem, double Lote);

// The e-mail template's tags replaced (every occurrence, case-sensitive, in the given order).
struct ValoresEmailAcerto {
    std::string dataAbate, nomeFantasiaEmpresa, cidadeEmpresa, ufEmpresa, pecuarista;
};
std::string AssuntoEmailAcerto(const std::string& Modelo, const ValoresEmailAcerto& V);
std::string MensagemEmailAcerto(const std::string& Modelo, const ValoresEmailAcerto& V);

// The figures' options, as the screen hands them over.
struct OpcoesAcerto {
    double ordem = 0;
    int filtraLote = 0;        // 1: only the batches listed under IN-list key 1
    int reciboUnico = 0;       // 1: one receipt (report B group) for every batch
    int informaAdiantamento = 0;
    double adiantamento = 0;   // the typed advance (informaAdiantamento = 1)
    int graxaria = 0;          // 1: rendering lines included
    double aliquotaFunrural = 0;
};

// The company parameters the report reads, for the order's company.
struct ParametrosAcerto {
    bool achou = false;  // the order exists
    double codigoEmpresa = 0;
    std::string layoutAcerto;
    int imprimeInss = 0, imprimeFrete = 0, digitaFunrural = 0, contaBancariaFavorecido = 0, codigoPais = 0;
    std::string descricaoFunrural, descricaoFundepec, descricaoFundeinfra, unidadeCompra;
};
ParametrosAcerto LeParametrosAcerto(double Ordem);

// Whether the company settles by animal age (the age column of both reports).
bool AgrupaPorIdadeAcerto(double CodigoEmpresa);

// Sum of the advances of the order's settlements that are not cancelled (0 when none).
double AdiantamentoAcertos(double Ordem);

// Report A's rows grouped by class, species, typification, quality, age, price and discount, each
// carrying the totals and the header values; report B's rows, one per price row, with the figures
// of their group (SEQUENCIA). Both opened with the options.
void PreparaQueryRelatorioA(db::Query& Q);
void PreparaQueryRelatorioB(db::Query& Q);
void AbreRelatorioAcertoA(db::Query& Q, const OpcoesAcerto& O);
void AbreRelatorioAcertoB(db::Query& Q, const OpcoesAcerto& O);

// The due dates of the selected batches, "dd/mm/yyyy" comma-joined.
std::string VencimentosAcerto(double Ordem, int FiltraLote);
// The settlement remarks of a batch.
std::string ObservacaoAcertoLote(double Lote);

// Blocks: fetus weighings of a batch; the producer notes of an order ("NOTAS", "VALOR_NOTAS");
// the quality summary of an order's group (sequence 0: every batch); the age summary; the rancher's
// accounts (Favorecidas: the order's chosen payee accounts).
void PreparaQueryFetos(db::Query& Q);
void PreparaQueryNotasProdutor(db::Query& Q);
void PreparaQueryResumoQualidade(db::Query& Q);
void PreparaQueryResumoIdade(db::Query& Q);
void PreparaQueryContasPecuarista(db::Query& Q, bool Favorecidas);

}  // namespace orbek
