#pragma once
// The settlement value calculation without the screen: the Funrural rate, the run of the pricing
// statements of the database (subtotal, item count, bonus base, bonus, producer-note ICMS, final
// figures) for the lot being added, and the copy of the results into the settlement header.
#include "platform/db/dataset.h"

#include <optional>
#include <string>

namespace orbek {

// What decides the Funrural rate of a run.
struct EscolhaAliquotaFunrural {
    double UtilizaAliquotaDesconto = 0;   // company parameter
    double AliquotaEmpresa = 0;           // the company's rate (BuscaAliquotaFunrural)
    std::string TipoEntidade;             // the rancher's entity type ("F" natural person)
    std::string SituacaoAcerto;           // "N" while the settlement has no entry note
    double AliquotaGravada = 0;           // the settlement's stored rate
    bool Utiliza23 = false;               // the shortcuts box "Utilizar 2.3"
    double AliquotaConfigurada = 2.25;    // the company's rate of a new natural-person settlement
    double FunruralLivre = 0;             // the order's Funrural-free flag
};

// The rate in percent: the company's rate when it deducts by rate; 0 for a rancher who is not a
// natural person; the stored rate once the settlement has its note; 2.3 with the shortcuts box;
// else the configured rate. A Funrural-free order always gets 0.
double AliquotaFunruralAcerto(const EscolhaAliquotaFunrural& e);

// The company's configured rate of a new natural-person settlement (2.25 when not set).
double AliquotaFunruralConfigurada(double CodigoEmpresa);

struct ParametrosCalculoAcerto {
    double IdLoteAbate = 0;       // the lot being added (removal: the first lot left, or 0)
    double IdAcerto = 0;
    double IdOrdemCompraGado = 0;
    double CodigoEmpresa = 0;
    double AliquotaFunrural = 0;
    double Situacao = 0;          // 1 when the lot is whole (INTEGRAL 1)
    double Despesa = 0;           // the settlement's discounts
    std::string UF;               // the property's state (empty without producer notes)
    double Adiantamento = 0;      // the record's ICMS advance
    double AdiantamentoCompra = 0;
    double ValorIncentivo = 0;    // the settlement's incentive plus the lot's
    bool ProgramaBonus = false;   // the company's bonus programme
    bool PessoaJuridica = false;  // a legal-entity settlement
    bool DeduzAdiantamento = false;  // the screen's deduz_adiantamento
};

struct ResultadoCalculoAcerto {
    double QuantidadeItens = 0;
    bool ForaEstado = false;
    double ValorBruto = 0, SubtotalNota = 0, Subtotal = 0, AliquotaFunrural = 0, Desconto = 0, Adiantamento = 0;
    double DespesasAcessorias = 0, IcmsOrigemFrete = 0, TotalLiquido = 0;
    double BonusFidelidade = 0, BonusQualidade = 0, PercBonusFidelidade = 0, PercBonusQualidade = 0;
    double ValorIncentivo = 0;
    double AliquotaIcms = 0;  // the ICMS rate of the producer notes the final figures were taken from
};

// Runs the calculation on the alias "Data_Base" (inside the caller's transaction, if any).
ResultadoCalculoAcerto CalculaAcerto(const ParametrosCalculoAcerto& p);

// Writes the results into the settlement header being edited. AliquotaFundepec: the company's rate
// when it deducts FUNDEPEC, else nothing is written to that column.
void CopiaCalculoAcerto(db::DataSet& Acerto, const ResultadoCalculoAcerto& r, double Despesa, double AdiantamentoCompra,
                        std::optional<double> AliquotaFundepec);

// Whole lot (1) when every price row settles all its heads or the lot has no price row, else 0.
double LoteIntegral(double IdLoteAbate);

// The early-slaughter incentive still open (of the lot, or of the settlement's lots with lot 0),
// four decimals.
double BuscaValorIncentivoPrecoce(double CodigoEmpresa, double IdLoteAbate, double IdAcerto);

// A lot's own incentive (above 0, else 0), four decimals.
double IncentivoLote(double IdLoteAbate);

// The settlement's incentive less a removed lot's: never below 0, four decimals.
double IncentivoRestante(double IncentivoAcerto, double IncentivoRetirado);

// Rounds to four decimals (the incentive's fixed point).
double QuatroCasas(double v);

} // namespace orbek
