#pragma once
// The values and field rules of a payable title without a screen: the net value with its charges
// and discounts as of a given day, the exits of the charge and discount fields, the title-number
// normalisation, the origin items, the value exit of a new title, the minimum term from emission
// to due date, the currency look-ups, the settlement history's statement and the unlinking of a
// title's incoming notes. The detail screen calls them on the list's title row.
#include "platform/db/db.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// What the net value depends on, read from the title row.
struct ValoresTitulo {
    bool Baixado = false;  // DATA_BAIXA set
    double Valor = 0, Abatimento = 0, Multa = 0, MoraDiaria = 0, ValorJuros = 0, Desconto = 0, DescontoDiario = 0,
           TaxaBoleto = 0;
    bool DescontoPercentual = true;  // the discount type shown is "%"
    std::optional<db::DateTime> VencimentoOriginal, DataDesconto;
};
ValoresTitulo LeValoresTitulo(const db::DataSet& Titulo);

// Days a title due on Vencimento is late on Hoje: on a Monday a due date on the Saturday or Sunday
// before counts as due that Monday. Without a due date the title is never late.
int DiasAtrasoTitulo(const std::optional<db::DateTime>& Vencimento, db::DateTime Hoje);

// The net value of the title on Hoje (the server's day): 0 when settled; the value (less the
// rebate) plus fine, daily interest and fixed interest, less the punctual and daily discounts
// (with a rebate only one of them: the punctual one when it applies), plus the boleto fee.
double CalculaValorLiquido(const ValoresTitulo& Titulo, db::DateTime Hoje);

// The typed title number with accented vowels turned plain and "$", "@", "^", "~", "ª", "´", "º"
// and the grave accent turned into "."; every other character stays.
QString NormalizaNumeroTitulo(const QString& Numero);

// The origin items of the detail in their order: "M", "T", "A", "D", "P", ("C" with the academic
// module), "O", "L".
struct ItemOrigemTitulo {
    const char* Codigo;
    const char* Titulo;
};
std::vector<ItemOrigemTitulo> ItensOrigemDetalhe(bool UtilizaAcademico);

// --- Exits of the charge and discount fields (only while the row is in insert or edit) ---
// Fine %: MULTA := JUROS_MULTA x VALOR / 100 when the rate is above 0.
void RegraMultaPercentual(db::DataSet& Titulo);
// Late-interest %: MORA_DIARIA := JUROS_MORA x VALOR / 100 when the rate is above 0; then fixed
// interest is cleared when both are set.
void RegraMoraPercentual(db::DataSet& Titulo);
// Fixed interest typed while daily interest is set: the daily interest and its rate are cleared.
void RegraValorJuros(db::DataSet& Titulo);
// Daily discount above 0 while a punctual discount is set: the punctual discount and its date go.
void RegraDescontoDiario(db::DataSet& Titulo);
// Punctual discount: true when it is set (a daily discount then goes); 0 clears its date.
bool RegraDesconto(db::DataSet& Titulo);
// The due date is earlier than the discount date (both set).
bool DescontoAlemVencimento(const db::DataSet& Titulo);
extern const char* const kMensagemDescontoVencimento;

// The value exit of a title being inserted, with the index's quote q of today and the two columns
// of Q_Cotacao: national titles keep VALOR_TITULO = VALOR and VALOR_TOTAL = VALOR x q, others
// VALOR_TOTAL = VALOR and VALOR_TITULO = VALOR x q.
void ValoresNovoTituloMoeda(db::DataSet& Titulo, double Cotacao, const db::Value& ValorCambio, const db::Value& CotacaoHoje);

// The minimum term of the title's local company, or the smallest minimum of the commitments of its
// stored cost rows under the title company's parameters when one is set (0 or more): refuses with
// "O prazo de vencimento deve ser maior que n dias!" when the due date comes fewer days after the
// emission, unless the title is the destination of a conversion.
void ChecaPrazoMinimoVencimento(const db::DataSet& Titulo);

// The symbol of a currency index (empty when unknown) and its value on a day (1 without a quote).
std::string CifraMoeda(const db::Value& Indice);
double CotacaoIndice(const db::Value& Indice, db::DateTime Dia);

// The settlement history of a title (parameters sequencial and HOJE), with the marker "/*FILTRO*/"
// at the end of the payments' branch.
void ConfiguraBaixaTitulo(db::Query& Q_Baixa);
extern const char* const kFiltroBaixaSemModalidade;
// Walks the history: reversal rows subtract their gross value, the others add it.
double SomaValorBrutoBaixas(db::DataSet& Q_Baixa);

// The title has incoming notes (its own note or instalment rows of a note).
bool TituloTemNotas(const db::Value& Chave);
// Unlinks the title's incoming notes: its note key cleared and its instalment rows deleted, in
// whatever transaction the caller holds.
void DesvinculaNotasTitulo(const db::Value& Chave);

} // namespace orbek
