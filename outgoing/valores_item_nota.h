#pragma once
// The value engine of a stand-alone note item, free of widgets and of the database: a plain record
// of the item's numbers, flags and inputs (what the item form and the note give it) and the
// computations over it: total from unit price or unit price from total, discount, share of the
// note's expenses, IPI, ICMS, PIS, COFINS and ISS, the interstate difference (DIFAL), the exempted
// ICMS and the monophasic fuel taxation. The form reads the record from its fields, calls, and
// writes the record back. Refusals carry their message and leave the record as it was.
#include <string>
#include <vector>

namespace orbek {

struct ValoresItemNota {
    // ---- Inputs from the note, the company and the form ----
    std::string RamoAtividade;       // the company's activity branch ("AGRI", ...)
    std::string Unidade;             // codigo_unidade_medida
    std::string CampoDesconto;       // "VALOR", "PERC" or "" (no discount typed yet)
    std::string NotaPdv = "0";       // the header's coupon id; "0" = not a coupon note
    int CodigoPaisEmpresa = 0;       // 5860 with the national currency rounds to units
    bool MoedaNacional = false;      // the header's currency index is the national currency
    double DespesasNota = 0;         // the header's DESPESAS_ACESSORIAS
    double ValorTotalProdutosNota = 0; // the note's products total (updated by Valor_Total)
    bool NotaComplementar = false;
    bool NotaServicoEletronica = false;
    bool TransferenciaIcms = false;
    bool SomaIpiBaseIcms = false;    // V_SomaIpiBaseCalculoIcms
    bool AbaIvaVisivel = false;
    bool BaseIcmsManual = false, BasePisManual = false, BaseCofinsManual = false;
    bool MudouQuantidade = false;    // quantity, weight or unit price changed since their edits
    bool EhProduto = true;           // "Produto" chosen (not a service)
    double SequencialProduto = 0;
    bool PainelMonofasicoVisivel = false;
    bool CstMonofasica = false;      // CSTMonofasica(Cst): the situation is marked single-phase
    // PIS/COFINS deductions already resolved (the group's exception flags or the company's).
    bool DeduzIcmsPis = false, DeduzPobrezaPis = false, DeduzIcmsCofins = false, DeduzPobrezaCofins = false;
    // Client profile (Q_Entidade).
    int Indicador = 9;
    bool NaoContribuinte = false;
    bool ConsumidorFinal = false;
    char FormaDifal = 'N';           // the group item's forma_difal_consumidor_final

    // ---- The item's numbers ----
    double Quantidade = 0, Peso = 0, ValorUnitario = 0, ValorTotal = 0;
    double DescontoValor = 0, DescontoPercentual = 0;
    double Ipi = 0, IpiValor = 0, BaseCalculoIpi = 0;
    double BaseCheia = 0, ReducaoBaseIcms = 0, BaseCalculoIcms = 0, Icms = 0, ValorIcmsNfe = 0, IcmsDiferido = 0;
    double BaseCalculoPis = 0, AliquotaPis = 0, ValorPis = 0;
    double BaseCalculoCofins = 0, AliquotaCofins = 0, ValorCofins = 0;
    double Iss = 0, BaseCalculoIss = 0, ValorIss = 0;
    double DespesasAcessorias = 0;
    std::string Cst;                 // the ICMS situation ("015", "61", ...)

    // DIFAL.
    double BaseIcmsUfDestino = 0, AliqInternaUfDestino = 0, AliqReducaoDestDifal = 0;
    double PercentualCombatePobreza = 0, ValorCombatePobreza = 0;
    double PercentualIcmsInterPart = 0, AliquotaIcmsInter = 0;
    double ValorIcmsInterUfDestino = 0, ValorIcmsInterUfRem = 0;
    char FormaCalculoDifal = 'N';

    // Exempted ICMS.
    double AliquotaDesoneracao = 0, ValorDesoneracao = 0;
    int MotivoDesoneracao = 0;        // 0 = null
    std::string CodAjusteDesonerado;  // "" = null

    // Monophasic fuel.
    std::string UnidadeTributavel;   // the fiscal classification's taxable unit
    double PercentualIndiceMistura = 0, PercentualDestino = 0;
    double CodigoProdutoAnp = 0;
    double QbcMonoReten = 0, AdRemIcmsReten = 0, VIcmsMonoReten = 0;
    double QbcMonoRet = 0, AdRemIcmsRet = 0, VIcmsMonoRet = 0;
    double VIcmsMonoOp = 0, VIcmsMonoDif = 0;
    int MotRedAdRem = 9;
};

// Vr rounded to Casas decimals, halves to the even neighbour.
double RedondaValores(int Casas, double Vr);
// Value rounded as the database's ROUND (halves away from zero): 0 decimals for a company of
// country 5860 in its national currency, else 2.
double ArredondaValorMoeda(const ValoresItemNota& I, double Valor);

// Total from quantity or weight and unit price, then discount, expenses and taxes.
void Valor_Total(ValoresItemNota& I);
// Unit price from the typed total, then discount, expenses and IPI (nothing on an ICMS transfer).
std::string Valor_Unitario(ValoresItemNota& I);  // returns CalculaDifal's notice
// The recomputation the category asks for: 1 = total typed (Valor_Unitario), else Valor_Total.
std::string Calcula_Valores(ValoresItemNota& I, bool LancarValorTotal);
// ISS of an electronic service note.
void CalculaISS(ValoresItemNota& I);

// ---- Exempted ICMS ----
struct GatilhoDesoneracao {
    bool ExigeBeneficio = false;     // V_exige_beneficio_fiscal_icms = 1
    bool EmpresaPossuiBeneficio = false; // EmpresaPossuiBeneficioICMS(CST, company)
    int PossuiResolucao = 0;         // V_PossuiResolucaoSefaz_33
    int TipoTributacao = 0;          // V_CodigoTipoTributacao
    int TipoReducao = 0;             // V_CodigoTipoReducao
    int Diferimento = 0;             // V_Diferimento
    std::string CodigoAjuste;        // V_CodigoAjusteIcmsDesonerado
};
// The exempted ICMS over the base B (ValorBaseDesoneracao). An exemption rate of 100 % or more is
// refused (Refusal), nothing changed.
void CalculaICMSDesonerado(ValoresItemNota& I, const GatilhoDesoneracao& G, double B);
// The direct computation: rate × total (ICMS page) or rate × ICMS base (complement page).
void DesoneracaoDireta(ValoresItemNota& I, bool PelaBaseIcms);

// ---- DIFAL ----
// Returns the information text of a taxpayer whose group does not compute DIFAL ("" otherwise).
// A double base with k ≥ 1 and an internal rate of 100 % or more is refused (Refusal), nothing changed.
std::string CalculaDifal(ValoresItemNota& I);

// ---- Monophasic fuel ----
// The taxable quantity of the item in its classification's taxable unit.
double QuantidadeTributavel(const ValoresItemNota& I);
// The monophasic bases and values by the CST's last two digits.
void CalculaTributacaoMonofasica(ValoresItemNota& I);
// The single-phase parameters of the item's ICMS group item (nulls read as 0, the motive as 9).
struct ParametrosMonofasicos {
    double AdRem = 0, Reducao = 0, AdRemRetencao = 0, AdRemRetidoAnteriormente = 0;
    double Diferido = 0, Destino = 0, IndiceMistura = 0, CodigoProdutoAnp = 0;
    int MotivoReducao = 9;
};
// The item's fields by its CST from the group item's single-phase parameters: the CST's own
// fields set, every other single-phase field zeroed (the motive 9). Monofasica: the CST is marked
// single-phase.
void AplicaParametrosMonofasicos(ValoresItemNota& I, const ParametrosMonofasicos& P, bool Monofasica);

} // namespace orbek

namespace orbek {

// ---- Totals of the note ----
struct ItemTotalNota {
    std::string Unidade;
    double Quantidade = 0, Peso = 0, ValorUnitario = 0, ValorTotal = 0;
    double DescontoValor = 0, DescontoPercentual = 0;
    double Inss = 0, Irrf = 0, Iss = 0;  // rates in percent
    double IpiValor = 0;                 // the item's IPI as the value engine gives it
    double ValorIcmsSt = 0;
};
struct TotaisNota {
    // Inputs.
    double DescontosNota = 0;    // the note's own discount lines
    bool IncideIss = false;
    bool LancarValorTotal = false, NotaComplementar = false;
    double DespesasAcessorias = 0;
    // Inputs and outputs (the note row).
    double TotalProdutos = 0, ValorIpi = 0, ValorTotal = 0, DescontoValor = 0;
    double PesoBruto = 0, PesoLiquido = 0, QuantidadeVolumes = 0, ValorIcmsSt = 0;
};
// The note's totals from its items: products, IPI (the items' IPI values), retentions, discounts,
// substitution ICMS, expenses, weights and volumes. IRRF up to 10.00 is not withheld; a negative
// total becomes 0.
void Calcula_Valores(TotaisNota& Nota, const std::vector<ItemTotalNota>& Itens);

} // namespace orbek
