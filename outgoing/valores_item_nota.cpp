/*
 * Computes the amounts of one note line, then the totals of a note. Valor_Total goes from the unit
 * price to total and taxes, while Valor_Unitario goes from a typed total back to the unit price.
 * Both end with the monophasic step, which replaces the ICMS base and amount for its four CST
 * endings. The larger line computations work on a copy stored at the end, so a Refusal leaves the
 * caller's line as it was. CalculaDifal reads the ICMS base and amount already on the line, so
 * those must be settled first.
 */
#include "outgoing/valores_item_nota.h"

#include "frame/rotinas.h"
#include "platform/db/errors.h"
#include "platform/records/record.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orbek {

namespace {

std::string Maiusculas(const std::string& S) { return QString::fromStdString(S).trimmed().toUpper().toStdString(); }

// The CST's last two digits ("015" -> "15").
std::string FinalCst(const std::string& Cst) {
    const std::string c = QString::fromStdString(Cst).trimmed().toStdString();
    return c.size() >= 2 ? c.substr(c.size() - 2) : c;
}

// Used for tax amounts in cents; an exact half goes to the even cent, unlike Truncar and
// ArredondaValorMoeda.
double RV(double V) { return RedondaValores(2, V); }

// Step 3: the discount of the line by the field typed last; P and D written back.
double Desconto(ValoresItemNota& I, double G) {
    double P = 0, D = 0;
    if (I.CampoDesconto == "VALOR") {
        D = I.DescontoValor;
        P = (D > 0 && G != 0) ? D * 100 / G : 0;  // a gross of 0 gives 0 %, never a division by zero
    } else if (I.CampoDesconto == "PERC") {
        P = I.DescontoPercentual;
        D = P > 0 ? P * G / 100 : 0;
    }
    I.DescontoPercentual = P;
    I.DescontoValor = D;
    return D;
}

void Diferimento(ValoresItemNota& I) {
    // An ICMS of 100 with 40 % deferred leaves 60. It scales the current amount, so it may run
    // only once on each freshly computed ICMS.
    if (I.IcmsDiferido > 0) I.ValorIcmsNfe = I.ValorIcmsNfe * (1 - I.IcmsDiferido / 100);
}

// The monophasic step of both recomputations.
void PassoMonofasico(ValoresItemNota& I) {
    const std::string f = FinalCst(I.Cst);
    const bool monofasica = f == "02" || f == "15" || f == "53" || f == "61";
    // The CST is tested here as well as in the called function because ordinary lines pass through
    // this step too and must keep their percentage-based ICMS.
    if (I.EhProduto && monofasica && I.SequencialProduto != 0 && I.PainelMonofasicoVisivel)
        CalculaTributacaoMonofasica(I);
}

} // namespace

double RedondaValores(int Casas, double Vr) {
    // On the value's decimal digits (15 significant): halves away from zero, then an exact half
    // that went to an odd neighbour comes back to the even one.
    std::int64_t n = records::decimalEscalado(Vr, Casas);
    // For 2 places this looks six digits further, at 8 decimals; from 9 places up there is no
    // correction.
    const int extra = std::min(9, Casas + 6) - Casas;
    if (extra > 0) {
        std::int64_t potencia = 1;
        for (int i = 0; i < extra; ++i) potencia *= 10;
        const std::int64_t fino = records::decimalEscalado(Vr, Casas + extra);
        // The half is tested on integers because most decimal fractions are inexact in binary.
        // With 2 places, 0.125 gives n = 13 and a remainder of 500000, so 13 steps back to 12 and
        // the result is 0.12; 0.135 gives 14, already even, and stays.
        const bool meio = (fino < 0 ? -fino : fino) % potencia == potencia / 2;
        if (meio && n % 2 != 0) n += n > 0 ? -1 : 1;
    }
    return static_cast<double>(n) / std::pow(10.0, Casas);
}

double ArredondaValorMoeda(const ValoresItemNota& I, double Valor) {
    // Country code 5860 in its national currency has no decimals, so 1500.5 becomes 1501;
    // otherwise the amount keeps two. Halves go away from zero.
    const int casas = (I.CodigoPaisEmpresa == 5860 && I.MoedaNacional) ? 0 : 2;
    return static_cast<double>(records::decimalEscalado(Valor, casas)) / std::pow(10.0, casas);
}

// The order matters: discount, expense share and IPI feed the ICMS base, and the final ICMS then
// feeds the PIS and COFINS deductions. For an ordinary note the ICMS is computed twice, the second
// time with the currency's rounding.
void Valor_Total(ValoresItemNota& Item) {
    ValoresItemNota I = Item;
    // Gross value: by weight (rounded to cents) for a "KG" unit outside agribusiness.
    const bool agri = Maiusculas(I.RamoAtividade) == "AGRI";
    I.ValorTotal = (!agri && Maiusculas(I.Unidade) == "KG") ? Truncar(I.Peso * I.ValorUnitario)
                                                              : I.Quantidade * I.ValorUnitario;
    const double G = I.ValorTotal;
    const double D = Desconto(I, G);
    // Share of the note's expenses by the line's net value in the products total.
    const double N = G - D;
    // Swaps this line's gross for its net inside the products total, so that total must already
    // include the line's gross. With a total of 1000, a gross of 300 and a discount of 100, N is
    // 200 and the total 800, so S is 25 % and note expenses of 40 give E = 10.
    I.ValorTotalProdutosNota = I.ValorTotalProdutosNota + N - G;
    // Keeps the next division off zero; an undiscounted line on a note without a total takes 100 %
    // of the expenses.
    if (I.ValorTotalProdutosNota == 0) I.ValorTotalProdutosNota = G;
    const double S = N != 0 ? N * 100 / I.ValorTotalProdutosNota : 0;
    const double E = I.DespesasNota * S / 100;
    // Without a rate the typed IPI amount stands. In the example above, 10 % applies to 300 + 10 -
    // 100 = 210 and gives 21.
    const double IPI = I.Ipi != 0 ? I.Ipi / 100 * (G + E - D) : I.IpiValor;
    // From here ValorTotal may be gross or net depending on NotaPdv, so the steps below use G and
    // D instead.
    I.ValorTotal = I.NotaPdv != "0" ? G : G - D;
    const double X = G - D + E + (I.SomaIpiBaseIcms ? IPI : 0);
    // A complementary note keeps the bases and amounts it came with here; its ICMS can still be
    // recomputed further down.
    if (!I.NotaComplementar) {
        I.BaseCalculoIpi = G + E - D;
        I.IpiValor = IPI;
        I.BaseCheia = X;
        // A manual flag protects only the base; the tax below is still recomputed from it. With X
        // = 210 and a 10 % reduction, the base is 189.
        if (!I.BaseIcmsManual) I.BaseCalculoIcms = X - RV(I.ReducaoBaseIcms * X / 100);
        I.ValorIcmsNfe = I.Icms * I.BaseCalculoIcms / 100;
        if (!I.BasePisManual) I.BaseCalculoPis = G - D;
        I.ValorPis = I.AliquotaPis * I.BaseCalculoPis / 100;
        if (!I.BaseCofinsManual) I.BaseCalculoCofins = G - D;
        I.ValorCofins = I.AliquotaCofins * I.BaseCalculoCofins / 100;
        if ((I.BaseIcmsUfDestino > 0 || I.AliqInternaUfDestino > 0) && I.MudouQuantidade) {
            I.BaseIcmsUfDestino = I.BaseCheia;
            if (I.Indicador == 1 && I.ConsumidorFinal) {
                const double soma = I.AliqInternaUfDestino + I.PercentualCombatePobreza;
                // At 100 or more, the divisor below would be zero or negative.
                if (soma >= 100)
                    throw Refusal("A soma da alíquota interna da UF de destino e do percentual de combate à "
                                  "pobreza deve ser menor que 100%.",
                                  Refusal::Kind::Warning);
                // Takes the origin ICMS out and puts the destination rates inside the base: (210 -
                // 25.20) / (1 - 0.20) = 231. It runs before the deferral, so the full ICMS is
                // removed.
                I.BaseIcmsUfDestino = (I.BaseIcmsUfDestino - I.ValorIcmsNfe) / (1 - soma / 100);
            }
        }
        Diferimento(I);
    }
    // Without a rate there is no tax, yet the base is still filled in, for complementary notes as
    // well.
    if (I.Icms == 0) {
        I.ValorIcmsNfe = 0;
        if (!I.BaseIcmsManual) I.BaseCalculoIcms = ArredondaValorMoeda(I, X - RV(I.ReducaoBaseIcms * X / 100));
        // A complementary note with a rate but no positive gross enters neither branch and keeps
        // its ICMS fields.
        I.BaseCheia = X;
    } else if (!I.NotaComplementar || G > 0) {
        double V = 0;
        if (I.AbaIvaVisivel) {
            // Y includes the IPI whatever SomaIpiBaseIcms says, unlike X.
            const double Y = G - D + E + IPI;
            V = ArredondaValorMoeda(I, I.Icms * (Y - RV(I.ReducaoBaseIcms * Y / 100)) / 100);
        }
        if (I.BaseIcmsManual) {
            I.ValorIcmsNfe = ArredondaValorMoeda(I, I.Icms * I.BaseCalculoIcms / 100);
        } else {
            const double R = X - RV(I.ReducaoBaseIcms * X / 100);
            I.BaseCalculoIcms = ArredondaValorMoeda(I, R - V);
            // The tax comes from R, not from the stored base. With R = 210, 12 % and V = 25.20,
            // the base is 184.80 and the ICMS 25.20.
            I.ValorIcmsNfe = ArredondaValorMoeda(I, I.Icms * R / 100);
        }
        // Both branches above have just rewritten the ICMS, so the earlier deferral is not
        // compounded.
        Diferimento(I);
        I.BaseCheia = X;
    }
    // PIS/COFINS bases less the ICMS and the poverty fund where the flags say so.
    const double DP = (I.DeduzIcmsPis ? I.ValorIcmsNfe : 0) + (I.DeduzPobrezaPis ? I.ValorCombatePobreza : 0);
    const double DC = (I.DeduzIcmsCofins ? I.ValorIcmsNfe : 0) + (I.DeduzPobrezaCofins ? I.ValorCombatePobreza : 0);
    // The ICMS deducted is the one after deferral and rounding, so this must follow the ICMS
    // block. A base of 200 less 25.20 becomes 174.80; a manual base is not reduced.
    if (DP > 0) {
        if (!I.BasePisManual) I.BaseCalculoPis -= DP;
        I.ValorPis = I.AliquotaPis * I.BaseCalculoPis / 100;
    }
    if (DC > 0) {
        if (!I.BaseCofinsManual) I.BaseCalculoCofins -= DC;
        I.ValorCofins = I.AliquotaCofins * I.BaseCalculoCofins / 100;
    }
    I.DespesasAcessorias = E;
    // Comes last because it overwrites the ICMS base and amount; run earlier, its figures would be
    // lost to the percentage calculation.
    PassoMonofasico(I);
    Item = I;
}

// The typed total stays as it is and the unit price follows from it. An ICMS transfer is left
// untouched. The returned text is a warning from CalculaDifal, empty when there is none, and the
// results are stored either way.
std::string Valor_Unitario(ValoresItemNota& Item) {
    if (Item.TransferenciaIcms) return {};
    ValoresItemNota I = Item;
    const double T = I.ValorTotal;
    const double D = Desconto(I, T);
    if (I.ValorTotalProdutosNota == 0) I.ValorTotalProdutosNota = T;
    const double S = T != 0 ? T * 100 / I.ValorTotalProdutosNota : 0;
    const double E = I.DespesasNota * S / 100;
    // With T = 300, D = 20 and E = 20, U is 300, and a quantity of 10 gives a unit price of 30.
    const double U = D + T - E;
    const bool agri = Maiusculas(I.RamoAtividade) == "AGRI";
    if (!agri && Maiusculas(I.Unidade) == "KG") {
        // A zero weight, or a zero quantity below, keeps the previous unit price instead of
        // dividing by zero.
        if (I.Peso != 0) I.ValorUnitario = Truncar(U / I.Peso);
    } else if (I.Quantidade != 0) {
        I.ValorUnitario = U / I.Quantidade;
    }
    if (I.Ipi != 0) I.IpiValor = U * I.Ipi / 100;
    I.DespesasAcessorias = E;
    CalculaISS(I);
    std::string aviso;
    if (I.BaseIcmsUfDestino > 0 && I.MudouQuantidade) {
        // The line's full ICMS base as the typed total gives it (gross less discount plus the
        // expense share, with the IPI where it enters the base), not one kept from another road.
        I.BaseCheia = T + (I.SomaIpiBaseIcms ? I.IpiValor : 0);
        I.BaseIcmsUfDestino = I.BaseCheia;
        // Only a line that already carries a DIFAL amount is recalculated. CalculaDifal uses the
        // ICMS base and amount the line came with, since they are not recomputed on this path.
        if (I.AliqInternaUfDestino > 0 && I.ValorIcmsInterUfDestino > 0) aviso = CalculaDifal(I);
    }
    PassoMonofasico(I);
    Item = I;
    return aviso;
}

// Only the typed-total path can return a warning; Valor_Total reports a problem by throwing.
std::string Calcula_Valores(ValoresItemNota& I, bool LancarValorTotal) {
    if (LancarValorTotal) return Valor_Unitario(I);
    Valor_Total(I);
    return {};
}

void CalculaISS(ValoresItemNota& I) {
    // Lines outside an electronic service note keep their ISS fields. Otherwise the base is the
    // line total: 5 % of 300 gives 15.
    if (!I.NotaServicoEletronica) return;
    I.BaseCalculoIss = I.ValorTotal;
    I.ValorIss = I.Iss > 0 ? I.Iss / 100 * I.ValorTotal : 0;
}

// ---- Exempted ICMS ----

void CalculaICMSDesonerado(ValoresItemNota& I, const GatilhoDesoneracao& G, double B) {
    // A line without a positive total keeps its exemption fields, even when the trigger is off.
    if (I.ValorTotal <= 0) return;
    const bool gatilho = G.ExigeBeneficio && I.AliquotaDesoneracao > 0 && G.EmpresaPossuiBeneficio;
    auto limpa = [&] {
        // Reason and adjustment code are cleared only together with a positive amount; set without
        // one, they stay.
        if (I.ValorDesoneracao > 0) {
            I.ValorDesoneracao = 0;
            I.MotivoDesoneracao = 0;
            I.CodAjusteDesonerado.clear();
        }
    };
    if (!gatilho) return limpa();
    // The trigger holds but there is no resolution: the present values are neither recomputed nor
    // cleared.
    if (G.PossuiResolucao != 1) return;
    // The formulas below divide by 1 - a, which must stay positive.
    if (I.AliquotaDesoneracao >= 100)
        throw Refusal("A alíquota de desoneração deve ser menor que 100%.", Refusal::Kind::Warning);
    const double a = I.AliquotaDesoneracao / 100, r = I.ReducaoBaseIcms / 100;
    auto define = [&](double V) {
        I.ValorDesoneracao = V;
        if (V > 0) {
            I.MotivoDesoneracao = 9;
            I.CodAjusteDesonerado = G.CodigoAjuste;
        }
    };
    if (G.TipoTributacao == 2) {
        // B is taken as the price without the tax, so it is grossed up first: 900 at 10 % gives
        // 1000, and the exempted ICMS is 100.
        define(B / (1 - a) * a);
    } else if (G.TipoTributacao == 1 && G.Diferimento == 0 && G.TipoReducao > 0) {
        // Only the reduced part is exempted. With B = 900, a = 10 % and r = 50 %, 900 * 0.95 / 0.9
        // - 900 gives 50; r = 100 % would give the full 100.
        if (I.ReducaoBaseIcms > 0) define(B * (1 - a * (1 - r)) / (1 - a) - B);
        else limpa();
    } else if (G.TipoTributacao == 1) {
        if (G.Diferimento == 1) define(B / (1 - a) * a);
        else limpa();
    } else {
        define(B / (1 - a) * a);
    }
}

void DesoneracaoDireta(ValoresItemNota& I, bool PelaBaseIcms) {
    // The rate applies directly, without grossing up: 10 % of 900 is 90, not 100. By the line
    // total, a total of zero or less keeps the old amount.
    if (PelaBaseIcms) I.ValorDesoneracao = RV(I.AliquotaDesoneracao * I.BaseCalculoIcms / 100);
    else if (I.ValorTotal > 0) I.ValorDesoneracao = RV(I.AliquotaDesoneracao * I.ValorTotal / 100);
}

// ---- DIFAL ----

std::string CalculaDifal(ValoresItemNota& Item) {
    ValoresItemNota I = Item;
    std::string aviso;
    // An unset share assigns the whole difference to the destination state.
    if (I.PercentualIcmsInterPart <= 0) I.PercentualIcmsInterPart = 100;
    // Without a destination rate or an ICMS rate the amounts are zeroed, but BaseIcmsUfDestino
    // keeps its value.
    if (!(I.AliqInternaUfDestino > 0 && I.Icms > 0 && I.PercentualIcmsInterPart > 0)) {
        I.ValorIcmsInterUfRem = I.ValorIcmsInterUfDestino = I.ValorCombatePobreza = 0;
        I.FormaCalculoDifal = 'N';
        Item = I;
        return aviso;
    }
    if (I.PercentualCombatePobreza <= 0) I.PercentualCombatePobreza = 0;
    I.AliquotaIcmsInter = I.Icms;
    char F = I.FormaDifal;
    const bool contribuinteFinal = I.Indicador == 1 && I.ConsumidorFinal;
    char forma = 'N';
    // A non-contributor gets the single base whatever is configured; the configured form counts
    // only for a contributor who is the final consumer.
    if (I.NaoContribuinte || (F == 'U' && contribuinteFinal)) forma = 'U';
    else if (F == 'D' && contribuinteFinal) forma = 'D';
    if (forma == 'U') {
        F = 'U';
        double base = I.BaseCalculoIcms;
        if (I.AliqReducaoDestDifal > 0) base = Arredonda(base - I.AliqReducaoDestDifal * base / 100, 2);
        I.BaseIcmsUfDestino = base;
        // With a base of 1000, 18 % at the destination and an ICMS of 120, the difference Q is 60.
        // The poverty fund is computed apart and not taken out of Q.
        const double Q = RV(I.AliqInternaUfDestino / 100 * base) - I.ValorIcmsNfe;
        I.ValorIcmsInterUfDestino = RV(I.PercentualIcmsInterPart / 100 * Q);
        I.ValorIcmsInterUfRem = RV((100 - I.PercentualIcmsInterPart) / 100 * Q);
        I.ValorCombatePobreza = I.PercentualCombatePobreza > 0 ? RV(base * I.PercentualCombatePobreza / 100) : 0;
    } else if (forma == 'D') {
        F = 'D';
        double P = RV(I.ValorTotal - I.ValorIcmsNfe);
        if (I.AliqReducaoDestDifal > 0) P = RV(P - I.AliqReducaoDestDifal * P / 100);
        double k = (I.PercentualCombatePobreza + I.AliqInternaUfDestino) / 100;
        // When the two rates together reach 100 % but the internal one alone does not, the fund is
        // left out of the divisor.
        if (k >= 1) {
            if (I.AliqInternaUfDestino >= 100)
                throw Refusal("A alíquota interna da UF de destino deve ser menor que 100% para o cálculo do DIFAL "
                              "por base dupla.",
                              Refusal::Kind::Warning);
            k = I.AliqInternaUfDestino / 100;
        }
        // A total of 1000 less 120 of ICMS leaves 880; at 18 % plus 2 %, the base is 880 / 0.8 =
        // 1100.
        const double base = RV(P / (1 - k));
        I.BaseIcmsUfDestino = base;
        // Continuing the example, Q is 220 - 120 = 100; the fund is 20, counted on the line total,
        // and 80 remains to share.
        const double Q = RV(base * k) - RV(I.AliquotaIcmsInter * I.ValorTotal / 100);
        I.ValorCombatePobreza = I.PercentualCombatePobreza > 0 ? RV(I.ValorTotal * I.PercentualCombatePobreza / 100) : 0;
        I.ValorIcmsInterUfDestino = RV(I.PercentualIcmsInterPart * (Q - I.ValorCombatePobreza) / 100);
        // Taken as the remainder, so that rounding cannot make the two shares differ from the
        // amount being shared.
        I.ValorIcmsInterUfRem = RV(Q - I.ValorCombatePobreza - I.ValorIcmsInterUfDestino);
    } else {
        I.BaseIcmsUfDestino = I.ValorIcmsInterUfDestino = I.ValorIcmsInterUfRem = I.ValorCombatePobreza = 0;
        // The warning is only for a configuration that says no DIFAL; a line that merely does not
        // fit form U or D gets zeros silently.
        if (F == 'N' || F == '\0' || F == ' ')
            aviso = "Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não calcular "
                    "DIFAL para cliente Consumidor Final Contribuinte de ICMS!";
        F = 'N';
    }
    // A destination amount of zero is marked 'N' even when a form was applied.
    if (I.ValorIcmsInterUfDestino == 0) F = 'N';
    I.FormaCalculoDifal = F;
    Item = I;
    return aviso;
}

// ---- Monophasic fuel ----

double QuantidadeTributavel(const ValoresItemNota& I) {
    const std::string U = Maiusculas(I.Unidade), T = Maiusculas(I.UnidadeTributavel);
    // 2500 KG become 2.5 TON, and below, 3 KG become 3000 G.
    if (T == "TON" && U == "KG") return I.Quantidade > 0 ? I.Quantidade / 1000 : 0;
    if (T == "G" && U == "KG") return I.Quantidade > 0 ? I.Quantidade * 1000 : 0;
    if (T == "KG" && U == "MC") return 0;
    return I.Quantidade;  // the same unit, or any other pair
}

// Here Icms is an amount per taxable unit, not a percentage, so nothing divides it by 100.
// AplicaParametrosMonofasicos loads the rates this reads.
void CalculaTributacaoMonofasica(ValoresItemNota& Item) {
    if (!Item.CstMonofasica || Item.SequencialProduto == 0) return;
    ValoresItemNota I = Item;
    const std::string f = FinalCst(I.Cst);
    const double Q = QuantidadeTributavel(I);
    if (f == "02") {
        I.BaseCalculoIcms = Q;
        I.ValorIcmsNfe = RV(I.Icms * I.BaseCalculoIcms);
    } else if (f == "15") {
        const double mix = I.PercentualIndiceMistura;
        if (mix >= 100)
            throw Refusal("O índice de mistura do produto deve ser menor que 100%.", Refusal::Kind::Warning);
        I.BaseCalculoIcms = RV(Q - Q * mix / 100);
        I.ValorIcmsNfe = RV(I.Icms * I.BaseCalculoIcms);
        // Rebuilds the full quantity from the rounded base and takes the mixture's part. With Q =
        // 1000 and a mix of 30 %, the base is 700 and this is 300, which is why a mix of 100 % is
        // refused above.
        I.QbcMonoReten = RV(I.BaseCalculoIcms / (1 - mix / 100) * mix / 100);
        I.VIcmsMonoReten = RV(I.AdRemIcmsReten * I.QbcMonoReten);
        const double anp = I.CodigoProdutoAnp;
        // For these product codes the destination share also applies. Above 2 it is read as a
        // percentage, otherwise as a fraction, so 40 and 0.4 mean the same.
        if (anp == 420102004 || anp == 420102005 || anp == 420105001)
            I.VIcmsMonoReten = I.VIcmsMonoReten * I.PercentualDestino / (I.PercentualDestino > 2 ? 100 : 1);
    } else if (f == "53") {
        I.BaseCalculoIcms = Q;
        I.VIcmsMonoOp = RV(I.Icms * I.BaseCalculoIcms);
        I.VIcmsMonoDif = I.IcmsDiferido > 0 ? RV(I.IcmsDiferido / 100 * I.VIcmsMonoOp) : 0;
        // 1000 units at 1.50 give 1500; with 20 % deferred, 300 is set aside and 1200 is due.
        I.ValorIcmsNfe = RV(I.VIcmsMonoOp - I.VIcmsMonoDif);
    } else if (f == "61") {
        // The tax was retained earlier, so the line has no ICMS of its own and only the retained
        // quantity and amount are filled in.
        I.BaseCalculoIcms = I.ValorIcmsNfe = 0;
        I.QbcMonoRet = Q;
        I.VIcmsMonoRet = RV(I.AdRemIcmsRet * I.QbcMonoRet);
    }
    Item = I;
}

// Clears first, so values of a previous CST cannot survive a change. Icms, ReducaoBaseIcms and
// IcmsDiferido are not cleared and keep their values unless the chosen case sets them.
void AplicaParametrosMonofasicos(ValoresItemNota& Item, const ParametrosMonofasicos& P, bool Monofasica) {
    ValoresItemNota I = Item;
    const std::string f = Monofasica ? FinalCst(I.Cst) : std::string();
    I.QbcMonoReten = I.AdRemIcmsReten = I.VIcmsMonoReten = 0;
    I.QbcMonoRet = I.AdRemIcmsRet = I.VIcmsMonoRet = 0;
    I.VIcmsMonoOp = I.VIcmsMonoDif = 0;
    I.PercentualIndiceMistura = I.PercentualDestino = 0;
    I.MotRedAdRem = 9;
    if (f == "02") {
        I.Icms = P.AdRem;
    } else if (f == "15") {
        // A rate of 1.50 reduced by 20 % gives 1.20; a share of 40 makes the retained rate 0.60.
        I.Icms = P.AdRem - P.AdRem * (P.Reducao / 100);
        I.AdRemIcmsReten = P.Destino / (P.Destino > 2 ? 100 : 1) * P.AdRem;
        I.ReducaoBaseIcms = P.Reducao;
        I.MotRedAdRem = P.MotivoReducao;
        I.PercentualIndiceMistura = P.IndiceMistura;
        I.PercentualDestino = P.Destino;
        I.CodigoProdutoAnp = P.CodigoProdutoAnp;
    } else if (f == "53") {
        I.Icms = P.AdRem;
        I.ReducaoBaseIcms = P.Reducao;
        I.IcmsDiferido = P.Diferido;
    } else if (f == "61") {
        I.Icms = 0;
        I.AdRemIcmsRet = P.AdRemRetidoAnteriormente;
    }
    Item = I;
}

} // namespace orbek

namespace orbek {

// Rounding line by line makes the totals agree with the printed cents, which rounding only the
// final sum would not ensure.
void Calcula_Valores(TotaisNota& Nota, const std::vector<ItemTotalNota>& Itens) {
    // Every amount to the cent by the items' own rule (Truncar: halves away from zero on the value's
    // decimal digits): each line's products value, discount, retentions, IPI and ST, then the sums.
    double Q = Truncar(Nota.DescontosNota), P = 0, S = 0, inss = 0, irrf = 0, iss = 0, st = 0, W = 0, N = 0;
    for (const ItemTotalNota& i : Itens) {
        const bool kg = QString::fromStdString(i.Unidade).trimmed().toUpper() == "KG";
        double produto;
        // On a complementary note with typed totals the line total is the product value, since
        // quantity times price may not reproduce it.
        if (Nota.LancarValorTotal && Nota.NotaComplementar) produto = Truncar(i.ValorTotal);
        else if (kg) produto = Truncar(i.Peso * i.ValorUnitario);
        else produto = Truncar(i.Quantidade * i.ValorUnitario);
        P += produto;
        // A percentage discount on the line's own product value.
        if (i.DescontoValor > 0) Q += Truncar(i.DescontoValor);
        else if (i.DescontoPercentual > 0) Q += Truncar(i.DescontoPercentual * produto / 100);
        W += i.Peso;
        N += i.Quantidade;
        // Retentions are taken on the line's stored total, not on the product value computed
        // above.
        if (i.Inss > 0) inss += Truncar(i.ValorTotal * i.Inss / 100);
        if (i.Irrf > 0) irrf += Truncar(i.ValorTotal * i.Irrf / 100);
        if (i.Iss > 0) iss += Truncar(i.ValorTotal * i.Iss / 100);
        S += Truncar(i.IpiValor);
        st += Truncar(i.ValorIcmsSt);
    }
    // Adding doubles leaves tiny tails even when the parts are whole cents, so the sums are
    // rounded again before they are compared and stored.
    P = Truncar(P);
    S = Truncar(S);
    Q = Truncar(Q);
    st = Truncar(st);
    // When the lines add up to nothing, the products total already on the note is kept and used in
    // its place.
    if (P > 0) Nota.TotalProdutos = P;
    else P = Nota.TotalProdutos;
    if (S >= 0) Nota.ValorIpi = S;
    const double D = Nota.IncideIss ? Truncar(iss) : 0;
    inss = Truncar(inss);
    // Rounded before the test below: exactly 10.00 is not withheld, 10.01 is.
    irrf = Truncar(irrf);
    // IRRF is withheld above 10.00.
    double base = irrf > 10 ? P + S - irrf - inss - Q - D : Nota.ValorIpi + P - inss - Q - D;
    if (st > 0) base += st;
    // Products 1000, IPI 50, IRRF 15 and discount 100 leave 935; ST of 20 and expenses of 30 bring
    // it to 985.
    Nota.ValorTotal = Truncar(Nota.DespesasAcessorias > 0 ? base + Nota.DespesasAcessorias : base);
    if (Nota.ValorTotal < 0) Nota.ValorTotal = 0;
    // The sum is read from DescontosNota but stored in DescontoValor, so a second run does not add
    // the line discounts twice.
    if (Q > 0) Nota.DescontoValor = Q;
    // The lines carry a single weight, so gross and net receive the same sum.
    Nota.PesoBruto = Nota.PesoLiquido = W;
    Nota.QuantidadeVolumes = N;
    Nota.ValorIcmsSt = st;
}

} // namespace orbek
