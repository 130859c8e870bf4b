#pragma once
// Rules of a purchase order's totals, cash authority and live-weight negotiation, without a
// screen: the order's totals from its items (value, reference price, heads, ICMS, Funrural), the
// live-weight figures of the order and of a batch row, the locking and batch buttons the daily
// cash authority decides, the cash window's start day, the payment-days check, the negotiated
// price above the table, and the statements of the screen's totals, live-weight and sale-contract
// queries. Refusals come back as values; nothing here writes.
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

namespace msg_negociacao {
inline constexpr const char* LoteLiberado =
    "Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote Liberado "
    "para Faturamento!";
inline constexpr const char* PrazoPagamento = "Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia ";
inline constexpr const char* ExcluirContrato = "Deseja excluir registro?";
}  // namespace msg_negociacao

// ---- Order totals ----

// One item of the order with the rates of its property's state and the state reference price of
// its species (empty where the outer joins found nothing).
struct ItemTotais {
    double quantidade = 0;
    double pesoMedio = 0;
    double valorArroba = 0;
    std::optional<double> valorPautaItem;    // the item's own VALOR_PAUTA
    std::optional<double> valorPautaLista;   // the state price list's VALOR for the species
    std::optional<double> descontoIcms;      // the list's DESCONTO_ICMS (empty: no list row)
    std::optional<double> aliquotaIcms;      // the state's ALIQUOTA_ICMS_GADO
    std::optional<double> aliquotaFunrural;  // the property's ALIQUOTA_FUNRURAL
};

struct TotaisOrdem {
    double valorTotal = 0;   // Σ weight × unit value × heads, in cents
    double valorPauta = 0;   // Σ heads × reference price per head, in cents
    double cabecas = 0;
    double valorIcms = 0;    // per group of rates: reference × ICMS % (× DESCONTO_ICMS % unless 0), in cents
    double valorFunrural = 0;  // per group: reference × Funrural %, in cents
};

// The totals of the items, grouped by ICMS rate, Funrural rate and DESCONTO_ICMS. Each amount is
// worked out from the decimal values given (binary noise below a millionth dropped) and rounded to
// the cent with halves away from zero, as the database's numeric rounding does, so the same items
// always give the same cents whatever their order.
TotaisOrdem CalculaTotaisOrdem(const std::vector<ItemTotais>& Itens);

// Q_Totais: the items of an order (:ID_ORDEM_COMPRA_GADO) with the state's ICMS rate, the
// property's Funrural rate and the state price list of the species (all outer joins).
std::string SqlTotais();
// The rows of an open Q_Totais.
std::vector<ItemTotais> LeItensTotais(db::DataSet& Q_Totais);

// ---- Live weight ----

// The order's live-weight figures from the summed weighings of its batches.
struct PesoVivoOrdem {
    double rendimentoReal = 0;       // slaughter weight / origin weight × 100 (0 without origin weight)
    double quebraPesoViagemCb = 0;   // (origin − scale net weight) / heads, in hundredths
    double quebraSobraCb = 0;        // (origin × negotiated yield − slaughter weight) / heads, in hundredths
};
// Without heads (no weighing) every figure is 0. The negotiated yield is used in full (52,47 % is
// 0,5247).
PesoVivoOrdem CalculaPesoVivoOrdem(double PesoOrigem, double RendimentoNegociado, double PesoAbate, double Cabecas,
                                   double PesoLiquidoBalancao);

// Q_TotaisNegociacaoPesoVivo: one row of the order's weighings (PESO_ABATE, CABECAS) with its
// stored PESO_LIQUIDO_BALANCAO (:ID_ORDEM_COMPRA_GADO); no row without weighings.
std::string SqlTotaisNegociacaoPesoVivo();

// A batch row's net farm weight and real yield: net = farm − discount when farm > 0, else 0; yield
// = slaughter / net × 100 in hundredths (halves to even) when farm, slaughter and net are above 0,
// else 0.
struct PesoVivoLote {
    double pesoFazendaLiquido = 0;
    double rendimento = 0;
};
PesoVivoLote CalculaPesoVivoLote(double PesoFazenda, double DescontoQuilos, double PesoAbate);

// Q_LoteAbateNegociacao: one row per batch of the order (:ID_ORDEM_COMPRA) by sequence, with the
// occurrences' weight discount, the weighed slaughter weight, the net farm weight and the real yield
// computed as CalculaPesoVivoLote does; and its update of the batch's farm weight and negotiated yield.
std::string SqlLoteAbateNegociacao();
std::string SqlModificaLoteAbateNegociacao();
// The stored billing-release date of a batch is set.
bool LoteNegociacaoLiberado(double IdLoteAbate);

// ---- Daily cash authority ----

// The batch cancel and return buttons with the switch on: both enabled exactly when the batch has no
// heads and no price rows; cancel shown for a batch in "A", return for one in "C". Switch off: both
// hidden.
struct BotoesLoteAlcada {
    bool cancelaVisivel = false;
    bool retornaVisivel = false;
    bool habilitados = false;
};
BotoesLoteAlcada RegraBotoesLoteAlcada(bool AlcadaAtiva, bool HaLote, double Quantidade, bool TemPrecos,
                                       const std::string& SituacaoLote);

// The cash window's start day: the current instalment's due date, else the order's slaughter date,
// else empty (the window keeps its own, today).
std::optional<db::DateTime> InicioDisponibilidadeCaixa(const db::Value& Vencimento, const db::Value& DataAbate);

// ---- Negotiation ----

// The negotiated payment days leaving their edit: a value not above 0 is refused (the message).
std::optional<std::string> VerificaDiasPrazo(const db::Value& Dias);

// A negotiated price above table value + tolerance (six-decimal comparison, as for items).
bool PrecoNegociadoAcimaTabela(double Negociado, double Tabela, double Tolerancia);

// ---- Sale contracts ----

// Q_ContratoVenda: the order's contract links (:ID_ORDEM_COMPRA_GADO) with the contract's
// description, date, value, situation and type texts, currency mask (",0.00" by default), client
// and trader; by contract id. And its insert, modify and delete statements.
std::string SqlContratoVenda();
std::string SqlInsereContratoVenda();
std::string SqlModificaContratoVenda();
std::string SqlExcluiContratoVenda();

}  // namespace orbek
