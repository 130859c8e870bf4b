#pragma once
// The price-list calculation of a settlement without its screen: the statements of the weighing-slip
// value, of the price-list values per species (with or without the day's surcharges) and of the
// embedding of a share of the difference per head, the Funrural rate they take, the quantity basis,
// and the write-back of the chosen figures into the settlement, its entry note, the note's items,
// its payment-form lines and the lot, in one transaction.
#include "platform/db/query.h"
#include "platform/db/value.h"

#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgDigitePercentual = "Digite o Percentual!";
inline constexpr const char* kMsgSemCabecasAcertadas =
    "Não há cabeças acertadas nos lotes do cálculo: não é possível distribuir a diferença por cabeça!";
inline constexpr const char* kMsgCalculoSemLinhas =
    "Não há valores para atualizar o acerto: a pauta ou o cálculo não têm linhas!";
inline constexpr const char* kMsgCalculoSemAcerto =
    "Abra o acerto e os itens do faturamento antes de recalcular o acerto sobre a pauta!";
inline constexpr const char* kMsgAcertoSemNota = "O acerto não possui nota de entrada para atualizar!";

// Which lots the statements take: the settlement's lots (key 0 of the IN-list) or every lot of
// the purchase order.
enum class EscopoPauta { Ordem, Lote };

// Statements (parameters bound by the Parametriza* routines below).
std::string SqlValorRomaneio(EscopoPauta Escopo);
std::string SqlValoresPauta(EscopoPauta Escopo, bool ComAcrescimo);
std::string SqlCalculoPauta(EscopoPauta Escopo);
// H: the heads already settled in the rows of the calculation's scope.
std::string SqlCabecasAcertadas(EscopoPauta Escopo);

struct ParametrosPauta {
    EscopoPauta Escopo = EscopoPauta::Lote;
    double IdOrdemCompraGado = 0;  // order scope
    double IdEntidade = 0;         // lot scope: the rancher of the producer notes
    double AliquotaFunrural = 0;   // f
    double ValorRomaneio = 0;      // R
    std::string UF;                // the settlement's state
    int Situacao = 0;              // 1: settled heads; else heads still to settle
    double Adiantamento = 0;       // A
    double DestacaFunrural = 0;    // D
    std::string Data;              // 'DD/MM/YYYY' of the surcharges
};

void ParametrizaValorRomaneio(db::Query& q, EscopoPauta Escopo, double IdOrdemCompraGado, double AdiantamentoCompra);
void ParametrizaValoresPauta(db::Query& q, const ParametrosPauta& p, bool ComAcrescimo);
void ParametrizaCalculo(db::Query& q, const ParametrosPauta& p, double Embutir, double Diferenca);
void ParametrizaCabecasAcertadas(db::Query& q, const ParametrosPauta& p);

// The slip value of the scope (rows rounded to cents before summing) less the purchase advance.
double ValorRomaneioEscopo(EscopoPauta Escopo, double IdOrdemCompraGado, double AdiantamentoCompra);
// H of the scope.
double CabecasAcertadas(const ParametrosPauta& p);

// The screen's Funrural rate: the company's rate per entity type when it deducts by rate; else
// the configured rate of natural persons (2.3 with the shortcuts box). Never drawn.
struct EscolhaAliquotaPauta {
    double UtilizaAliquotaDesconto = 0;
    std::string TipoEntidade;
    double FunruralPessoaFisica = 0, FunruralPessoaJuridica = 0;
    bool Utiliza23 = false;
    double AliquotaConfigurada = 2.25;
};
double AliquotaFunruralPauta(const EscolhaAliquotaPauta& e);
// The rate the statements take: the screen's for a natural person ("F"), else 0.
double AliquotaFunruralConsultas(double ValorCalc, const std::string& TipoEntidade);

// The lot's whole flag (1 whole, else 0; 0 when the lot is not found).
int IntegralLotePauta(double IdLoteAbate);
// The quantity basis on opening when the record gives no lot flag: 1 for a whole lot, else 1
// when the lot's heads and settled heads differ in total, else 0.
int SituacaoAbertura(double IdLoteAbate, int SituacaoAtual);
// The quantity basis after a write-back, from all the lot's price rows: 1 when every row settles
// all its heads, 0 when any row has heads still to settle, else (or without rows) unchanged.
int SituacaoAposAtualizacao(double IdLoteAbate, int Situacao);

// One species row of the chosen figures.
struct LinhaAtualizacaoPauta {
    double IdEspecieGadoNota = 0, Quantidade = 0, ValorUnitario = 0, AliquotaIcms = 0, ValorTotal = 0;
};
struct FormaPagamentoPauta {
    double IdAcertoFormaPagamento = 0, Percentagem = 0;
};
struct AtualizacaoAcertoPauta {
    bool Pauta = true;  // the price-list values (else the calculation)
    double IdAcerto = 0, NotaEntrada = 0, CodigoEmpresa = 0, ValorDespesas = 0;
    db::Value EmpenhoFunrural;
    double IdLoteAbate = 0;
    int SituacaoAtual = 0;
    // The figures of the source's current row.
    double Subtotal = 0, ValorIcms = 0, AliquotaFunrural = 0, ValorFunrural = 0, Adiantamento = 0,
           TotalLiquido = 0, AliquotaIcms = 0;
    std::vector<LinhaAtualizacaoPauta> Linhas;
    std::vector<FormaPagamentoPauta> FormasPagamento;
};
// Reads the source's rows (price-list values or calculation) from its first row; the totals from
// its current row, which is kept.
AtualizacaoAcertoPauta LeFontePauta(db::Query& Fonte, bool Pauta);
// Writes it all in one transaction (a savepoint in the caller's): the settlement header, the
// note's Funrural advance, the note header and items, the payment-form lines, the lot's whole flag
// and the taxation of the note. A source without rows or a settlement without note is refused
// before anything is written; any failure takes everything back.
void AtualizaAcertoPauta(const AtualizacaoAcertoPauta& a);

} // namespace orbek
