#pragma once
// Other settlements (situation "R": lots settled financially, no entry note) without their
// screens: the statements of the other-settlement record and items screen, the payment lines
// generated from the order's terms, the booking of the session's chosen advances, the line values
// recomputed from the net value, the values of one lot, the lot's whole flag, the running totals of
// the include action, the occurrence balance, the delete with its dependent rows, the release by an
// authorised login and the values left after the advances are removed. Refusals are raised as
// orbek::Refusal; the screens show them.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <string>
#include <vector>

namespace orbek {

// ---- Texts ----
inline constexpr const char* kMsgPecuaristaFornecedor = "É necessário cadastrar o Pecuarista como Fornecedor! ";
inline constexpr const char* kMsgLiberarOutroAcerto = "Deseja liberar o Acerto selecionado? ";
inline constexpr const char* kMsgOutroAcertoLiberado = "Acerto Liberado! ";
inline constexpr const char* kMsgAdiantamentosLancadosOutro =
    "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.";
inline constexpr const char* kMsgConfirmaExclusaoAdiantamentos = "Confirma a Exclusão dos Adiantamentos deste Acerto?";

// ---- Statements ----
// Q_OutroAcerto (:ID_ORDEM_COMPRA_GADO): the order's other settlements, once per distinct "NFP"
// text of the order's lots.
std::string SqlOutroAcerto();
// Q_FormaPagamento (:ID_ACERTO): the settlement's "R" lines.
std::string SqlLinhasOutroAcerto();
// Q_LotesAbatidos (:ID_ACERTO): the settlement's "R" lots.
std::string SqlLotesOutroAcerto();
// Q_OcorrenciaAcerto (:ID_ACERTO).
std::string SqlOcorrenciasOutroAcerto();
// Q_AdiantamentosNotaEntrada (:SEQUENCIAL_NOTA_ENTRADA, :ID_ACERTO).
std::string SqlAdiantamentosOutroAcerto();
// The lot lookup of the include action (:ORDEM, :PROPRIEDADE).
std::string SqlPesquisaLotesOutroAcerto();

// ---- Payment lines ----
// The base of the generated lines' due dates: the slaughter date with forma_calculo_vencimento
// "A", else today.
db::Value BaseVencimentoOutroAcerto(const std::string& FormaCalculoVencimento, const db::Value& Hoje,
                                    const db::Value& DataAbate);
// The species of generated lines: especie_nao_contabilizar of the company (null when unset).
db::Value EspecieNaoContabilizar(double Empresa);
// When the settlement has no "R" line: one line per payment term of the order (value = percentage
// x net value / 100, unrounded; term commitment for a form with days, else the cash one; due date
// from Base plus the form's days). Returns the number of lines written.
int GeraLinhasOutroAcerto(double IdAcerto, double Ordem, double Empresa, double ValorLiquido, const db::Value& Base);
// Every "R" line's value := its percentage x the net value / 100 (unrounded).
void RecalculaLinhasOutroAcerto(double IdAcerto, double ValorLiquido);
// Books this session's chosen advances of the order on the settlement and empties this session's
// chosen rows (only this session's: the work table shows each session its own rows). Returns the
// number of advances booked.
int ReservaAdiantamentosOutroAcerto(double IdAcerto, double Ordem);

// ---- Lots ----
// The lot's value: the sum of price x net weight of all its price rows (per arroba for a company
// buying by "@"), truncated to 2 decimals.
double ValorLoteOutroAcerto(double Lote, double Empresa);
// 1 when the lot has price rows and every one has all its heads settled; 0 otherwise (also
// without rows).
double LoteIntegralOutroAcerto(double Lote);
// The lots of situation "R" of the settlement.
double ContaLotesOutroAcerto(double IdAcerto);
// The lots the include action may offer for the order and property.
double ContaLotesDisponiveisOutroAcerto(double Ordem, double Propriedade);
double LoteDisponivelOutroAcerto(double Ordem, double Propriedade);  // the first of them (0 when none)

// The entity's properties (by entity code) with cattle receipts in the order.
std::vector<double> PropriedadesRecebimentoOutroAcerto(double Ordem, double CodigoEntidade);

// The running totals of the include action.
struct TotaisOutroAcerto {
    double ValorBruto = 0, Subtotal = 0, Adiantamento = 0, TotalLiquido = 0;
};
// Adds one lot: gross and subtotal grow by the lot's value; the advance becomes Adiantamento; the
// net grows by the value (less the advance when the order's first advance deducts it at the final
// settlement); without counted lots the expense is taken off the net.
TotaisOutroAcerto SomaLoteOutroAcerto(TotaisOutroAcerto t, double ValorLote, double Adiantamento, bool DeduzAcertoFinal,
                                      bool SemLotesContados, double DescontoPF);
// VALOR_BRUTO of the settlement: the subtotal for an individual ('F'), else the net value.
double ValorBrutoOutroAcerto(const std::string& TipoEntidade, const TotaisOutroAcerto& t);
// Whether the order's first advance deducts at the final settlement.
bool DeduzAcertoFinalOrdem(double Ordem);
// The entity type ('F' individual, 'J' legal) of the entity code.
std::string TipoEntidadeCodigo(double CodigoEntidade);

// ---- Occurrences ----
// Credits less debits of the settlement's stored occurrences, leaving one row out.
double SaldoOutrasOcorrenciasAcerto(double IdAcerto, const db::Value& IdOcorrenciaAcerto);

// ---- Delete ----
// Deletes the other settlement with its lots (the lots' whole flag given back when no other live
// settlement holds them), payment lines, occurrences and booked advances, in one transaction (a
// savepoint in the caller's). Refused (nothing deleted) when one of its lines has a paid title.
void ExcluiOutroAcerto(double IdAcerto);

// ---- Release ----
// Releases the closed other settlement on the authorising login's connection: the database checks
// that login's release right and writes the audit row, which names the screen's session (the shared
// connection) by the login the server gives for it (ProvaSessaoTela).
void LiberaOutroAcerto(db::Database& ConexaoAutorizada, double IdAcerto);

// ---- Removing the advances ----
struct ValoresSemAdiantamento {
    double Bruto = 0, Funrural = 0, ValorBruto = 0, ValorLiquido = 0;
};
// G: the lots' price rows of the order's weight type (per arroba for "@"), rounded to cents; F the
// Funrural of the rate; the settlement's gross and net values without advances and expense.
ValoresSemAdiantamento ValoresSemAdiantamentos(double IdAcerto, double Ordem, double Empresa, double Aliquota,
                                               double IcmsOrigem);

} // namespace orbek
