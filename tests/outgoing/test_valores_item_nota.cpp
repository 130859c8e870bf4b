// The value engine of a stand-alone note item over its plain record: rounding, gross value,
// discounts, expense share, coupon notes, ICMS bases by currency, exempted ICMS, DIFAL and the
// monophasic fuel taxation, with the refusals of the parameters the formulas cannot take.
#include "frame/rotinas.h"
#include "outgoing/valores_item_nota.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <string>

namespace orbek::test {
namespace {

TEST(ValoresItemNota, RoundingToCentsByDigits) {
    struct {
        double v, truncar, redonda;
    } casos[] = {
        {3.333, 3.33, 3.33},   {3.335, 3.34, 3.34},   {2.675, 2.68, 2.68},   {-3.335, -3.34, -3.34},
        {0.125, 0.13, 0.12},   {0.135, 0.14, 0.14},   {1.005, 1.01, 1.00},   {-0.125, -0.13, -0.12},
        {10.124, 10.12, 10.12}, {7, 7, 7},            {0.1 + 0.2, 0.3, 0.3}, {1234567.895, 1234567.9, 1234567.9},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(Truncar(c.v), c.truncar) << c.v;
        EXPECT_DOUBLE_EQ(RedondaValores(2, c.v), c.redonda) << c.v;
    }
    // RedondaValores divides by 10^Casas.
    EXPECT_DOUBLE_EQ(RedondaValores(0, 2.5), 2);
    EXPECT_DOUBLE_EQ(RedondaValores(3, 1.23456), 1.235);
    // The whole-unit rounding needs both the country code and national currency. 1234.5 goes up to
    // 1235, where ties to even would give 1234; with MoedaNacional false the same country rounds
    // to cents.
    ValoresItemNota uy;
    uy.CodigoPaisEmpresa = 5860;
    uy.MoedaNacional = true;
    EXPECT_DOUBLE_EQ(ArredondaValorMoeda(uy, 1234.5), 1235);
    uy.MoedaNacional = false;
    EXPECT_DOUBLE_EQ(ArredondaValorMoeda(uy, 2.675), 2.68);
}

// The products total equals this line's own gross value, so the line carries all the note's
// expenses unless a test overrides it. ValorTotal is left unset: tests of functions that read it,
// such as Valor_Unitario, must fill it themselves.
ValoresItemNota Linha(double Quantidade, double Unitario) {
    ValoresItemNota I;
    I.Unidade = "UN";
    I.Quantidade = Quantidade;
    I.ValorUnitario = Unitario;
    I.ValorTotalProdutosNota = Quantidade * Unitario;
    return I;
}

// A KG line is priced by weight whatever the letter case of the unit, unless the activity is AGRI;
// any other unit uses the quantity. With quantity 2 and price 1, an expected 2 means the quantity
// was used, and any other total is the weight rounded to cents.
TEST(ValoresItemNota, GrossValueByWeightOutsideAgribusiness) {
    struct {
        std::string ramo, unidade;
        double peso, esperado;
    } casos[] = {{"", "kg", 3.333, 3.33}, {"", "KG", 3.335, 3.34}, {"", "KG", 2.675, 2.68},
                 {"AGRI", "KG", 3.333, 2}, {"", "UN", 3.333, 2}};
    for (const auto& c : casos) {
        ValoresItemNota I = Linha(2, 1);
        I.RamoAtividade = c.ramo;
        I.Unidade = c.unidade;
        I.Peso = c.peso;
        Valor_Total(I);
        EXPECT_DOUBLE_EQ(I.ValorTotal, c.esperado) << c.ramo << c.unidade << c.peso;
    }
}

// CampoDesconto says which of the two discount fields is the source, and Valor_Total derives the
// other: 10 % of 200 writes 20, and 50 of 200 writes 25 %. An empty field clears both even when
// they hold values. A negative percentage is kept but discounts nothing. The line total has no
// floor at zero, so a discount of 50 on a gross of 0 gives −50.
TEST(ValoresItemNota, DiscountsByTheFieldTypedLast) {
    struct {
        std::string campo;
        double perc, valor, bruto, perc_esperado, valor_esperado, total;
    } casos[] = {
        {"PERC", 10, 0, 200, 10, 20, 180},  {"VALOR", 0, 50, 200, 25, 50, 150},
        {"", 10, 20, 200, 0, 0, 200},       {"VALOR", 0, 50, 0, 0, 50, -50},  // gross 0: percentage 0
        {"PERC", -5, 0, 200, -5, 0, 200},
    };
    for (const auto& c : casos) {
        ValoresItemNota I = Linha(1, c.bruto);
        I.CampoDesconto = c.campo;
        I.DescontoPercentual = c.perc;
        I.DescontoValor = c.valor;
        Valor_Total(I);
        EXPECT_DOUBLE_EQ(I.DescontoPercentual, c.perc_esperado) << c.campo << c.bruto;
        EXPECT_DOUBLE_EQ(I.DescontoValor, c.valor_esperado) << c.campo << c.bruto;
        EXPECT_DOUBLE_EQ(I.ValorTotal, c.total) << c.campo << c.bruto;
    }
    // A coupon note keeps the gross value.
    ValoresItemNota cupom = Linha(1, 200);
    // A filled NotaPdv is what marks the coupon note.
    cupom.NotaPdv = "77";
    cupom.CampoDesconto = "PERC";
    cupom.DescontoPercentual = 10;
    Valor_Total(cupom);
    EXPECT_DOUBLE_EQ(cupom.ValorTotal, 200);
    // The discount still leaves the tax base, 200 − 20 = 180, although the line's total stays at
    // 200.
    EXPECT_DOUBLE_EQ(cupom.BaseCalculoIcms, 180);
}

TEST(ValoresItemNota, ExpensesIpiAndBases) {
    // Half the note's products: half its expenses; IPI on gross + expenses − discount.
    ValoresItemNota I = Linha(1, 100);
    // The expense share is 30 × 100 / 200 = 15.
    I.ValorTotalProdutosNota = 200;
    I.DespesasNota = 30;
    I.Ipi = 10;
    I.Icms = 12;
    I.ReducaoBaseIcms = 10;
    I.AliquotaPis = 1.65;
    // With this flag the IPI joins the ICMS base before the reduction: 115 + 11.5 = 126.5 is
    // BaseCheia, and 10 % less gives 113.85. The order matters, as reducing first and adding the
    // IPI afterwards would give 115.
    I.SomaIpiBaseIcms = true;
    Valor_Total(I);
    EXPECT_DOUBLE_EQ(I.DespesasAcessorias, 15);
    EXPECT_DOUBLE_EQ(I.BaseCalculoIpi, 115);
    EXPECT_DOUBLE_EQ(I.IpiValor, 11.5);
    EXPECT_DOUBLE_EQ(I.BaseCheia, 126.5);
    EXPECT_DOUBLE_EQ(I.BaseCalculoIcms, 113.85);
    EXPECT_DOUBLE_EQ(I.ValorIcmsNfe, 13.66);  // 12 % of 113.85 = 13.662
    // The PIS base takes neither the expenses nor the IPI; it stays at the product value of 100.
    EXPECT_DOUBLE_EQ(I.BaseCalculoPis, 100);
    EXPECT_NEAR(I.ValorPis, 1.65, 1e-12);

    // A products total equal to the line's discount: the whole expense falls on this line.
    ValoresItemNota J = Linha(1, 100);
    J.ValorTotalProdutosNota = 10;
    J.CampoDesconto = "VALOR";
    J.DescontoValor = 10;
    J.DespesasNota = 30;
    Valor_Total(J);
    // Valor_Total writes the corrected products total back into the record, 10 becoming 100, so
    // the caller's field changes. The share is then weighed by the line net of its discount: 30 ×
    // 90 / 100 = 27.
    EXPECT_DOUBLE_EQ(J.ValorTotalProdutosNota, 100);
    EXPECT_DOUBLE_EQ(J.DespesasAcessorias, 27);  // 90 of 100

    // IPI rate 0: the typed value survives and enters the ICMS base.
    ValoresItemNota K = Linha(1, 100);
    K.IpiValor = 7;
    K.SomaIpiBaseIcms = true;
    Valor_Total(K);
    EXPECT_DOUBLE_EQ(K.IpiValor, 7);
    EXPECT_DOUBLE_EQ(K.BaseCalculoIcms, 107);

    // Country 5860 in national currency: ICMS base and value without decimals.
    ValoresItemNota U = Linha(1, 100.4);
    // The base is rounded to a whole unit, 100.4 to 100, and 22 % of it is 22.
    U.CodigoPaisEmpresa = 5860;
    U.MoedaNacional = true;
    U.Icms = 22;
    Valor_Total(U);
    EXPECT_DOUBLE_EQ(U.BaseCalculoIcms, 100);
    EXPECT_DOUBLE_EQ(U.ValorIcmsNfe, 22);
}

// Valor_Unitario runs the other way from Valor_Total: ValorTotal is the input and the price is the
// result, 100 / 4 = 25. For KG the divisor is the weight, so 10 / 3 gives 3.33 to the cent even
// with quantity 0.
TEST(ValoresItemNota, UnitPriceFromTheTotal) {
    ValoresItemNota I = Linha(4, 0);
    I.ValorTotal = 100;
    I.ValorTotalProdutosNota = 100;
    Valor_Unitario(I);
    EXPECT_DOUBLE_EQ(I.ValorUnitario, 25);
    ValoresItemNota kg = Linha(0, 5);
    kg.Unidade = "KG";
    kg.Peso = 3;
    kg.ValorTotal = 10;
    Valor_Unitario(kg);
    EXPECT_DOUBLE_EQ(kg.ValorUnitario, 3.33);
    ValoresItemNota zero = Linha(0, 5);
    zero.ValorTotal = 10;
    Valor_Unitario(zero);
    EXPECT_DOUBLE_EQ(zero.ValorUnitario, 5);  // a zero divisor leaves it
    ValoresItemNota transf = Linha(4, 1);
    // On an ICMS transfer note the price is not derived: it stays at 1, although 100 / 4 would
    // give 25.
    transf.TransferenciaIcms = true;
    transf.ValorTotal = 100;
    Valor_Unitario(transf);
    EXPECT_DOUBLE_EQ(transf.ValorUnitario, 1);
    // Service note ISS.
    ValoresItemNota s = Linha(4, 0);
    // The same call also fills the service tax: the base is the line total, and 5 % of 200 is 10.
    s.NotaServicoEletronica = true;
    s.Iss = 5;
    s.ValorTotal = 200;
    Valor_Unitario(s);
    EXPECT_DOUBLE_EQ(s.BaseCalculoIss, 200);
    EXPECT_DOUBLE_EQ(s.ValorIss, 10);
}

// The exempted value is grossed up: the tax is put inside the price before the rate applies, 1000
// / (1 − 0.12) × 0.12 = 136.36. It is stored unrounded, hence the comparison with a tolerance here
// and the rounding by the caller below.
TEST(ValoresItemNota, ExemptedIcms) {
    GatilhoDesoneracao G;
    G.ExigeBeneficio = true;
    G.EmpresaPossuiBeneficio = true;
    G.PossuiResolucao = 1;
    G.CodigoAjuste = "SP10090";
    ValoresItemNota I = Linha(1, 1000);
    I.ValorTotal = 1000;
    I.AliquotaDesoneracao = 12;
    G.TipoTributacao = 2;
    CalculaICMSDesonerado(I, G, 1000);
    EXPECT_NEAR(I.ValorDesoneracao, 1000 / 0.88 * 0.12, 1e-9);
    EXPECT_EQ(I.MotivoDesoneracao, 9);
    EXPECT_EQ(I.CodAjusteDesonerado, "SP10090");

    // Type 1 with a base reduction exempts only the reduced part: 41.67 % of 136.36 is 56.82.
    G.TipoTributacao = 1;
    G.TipoReducao = 1;
    I.ReducaoBaseIcms = 41.67;
    CalculaICMSDesonerado(I, G, 1000);
    EXPECT_DOUBLE_EQ(RedondaValores(2, I.ValorDesoneracao), 56.82);

    // No gate: cleared.
    G.EmpresaPossuiBeneficio = false;
    CalculaICMSDesonerado(I, G, 1000);
    EXPECT_DOUBLE_EQ(I.ValorDesoneracao, 0);
    EXPECT_EQ(I.MotivoDesoneracao, 0);
    EXPECT_EQ(I.CodAjusteDesonerado, "");

    // 100 % or more: refused, nothing changed.
    G.EmpresaPossuiBeneficio = true;
    G.TipoTributacao = 2;
    // The divisor 1 − rate would be 0 at 100 % and −0.2 at 120 %. The check must come before the
    // writes, so that the 5 set below survives the refusal.
    for (double a : {100.0, 120.0}) {
        ValoresItemNota R = I;
        R.ValorDesoneracao = 5;
        R.AliquotaDesoneracao = a;
        EXPECT_THROW(CalculaICMSDesonerado(R, G, 1000), Refusal);
        EXPECT_DOUBLE_EQ(R.ValorDesoneracao, 5);
    }
}

// An interstate sale with 12 % already charged, 18 % due at the destination and a further 2 % for
// the poverty fund. Who the customer is and the form of calculation are left for each test to set,
// since they choose the path through CalculaDifal.
ValoresItemNota Difal() {
    ValoresItemNota I = Linha(1, 1000);
    I.ValorTotal = 1000;
    I.BaseCalculoIcms = 1000;
    I.Icms = 12;
    I.ValorIcmsNfe = 120;
    I.AliqInternaUfDestino = 18;
    I.PercentualIcmsInterPart = 100;
    I.PercentualCombatePobreza = 2;
    return I;
}

TEST(ValoresItemNota, InterstateDifference) {
    ValoresItemNota I = Difal();
    I.NaoContribuinte = true;
    // An empty return means there is nothing to tell the user. On the single base the difference
    // is 1000 × (18 − 12) % = 60, and with a destination share of 100 % the sender keeps 0.
    EXPECT_EQ(CalculaDifal(I), "");
    EXPECT_DOUBLE_EQ(I.BaseIcmsUfDestino, 1000);
    EXPECT_DOUBLE_EQ(I.ValorIcmsInterUfDestino, 60);
    EXPECT_DOUBLE_EQ(I.ValorIcmsInterUfRem, 0);
    EXPECT_DOUBLE_EQ(I.ValorCombatePobreza, 20);
    EXPECT_EQ(I.FormaCalculoDifal, 'U');

    ValoresItemNota T = Difal();
    T.Indicador = 1;
    T.ConsumidorFinal = true;
    T.FormaDifal = 'N';
    // Form 'N' returns a text and still zeroes the fields, so the caller must not read a non-empty
    // return as "nothing was written".
    EXPECT_NE(CalculaDifal(T).find("não calcular DIFAL"), std::string::npos);
    EXPECT_DOUBLE_EQ(T.BaseIcmsUfDestino + T.ValorIcmsInterUfDestino + T.ValorIcmsInterUfRem + T.ValorCombatePobreza, 0);
    EXPECT_EQ(T.FormaCalculoDifal, 'N');

    // Double base: P = 880, k = 0.20, base 1100, Q = 220 − 120 = 100, fund 20, destination 80.
    ValoresItemNota D = Difal();
    D.Indicador = 1;
    D.ConsumidorFinal = true;
    D.FormaDifal = 'D';
    CalculaDifal(D);
    EXPECT_DOUBLE_EQ(D.BaseIcmsUfDestino, 1100);
    // The fund is 2 % of 1000, not of the grossed-up 1100, which would give 22. It comes out of
    // the difference, so the destination gets 100 − 20 = 80.
    EXPECT_DOUBLE_EQ(D.ValorCombatePobreza, 20);
    EXPECT_DOUBLE_EQ(D.ValorIcmsInterUfDestino, 80);
    EXPECT_DOUBLE_EQ(D.ValorIcmsInterUfRem, 0);
    EXPECT_EQ(D.FormaCalculoDifal, 'D');
    // k ≥ 1 with an internal rate of 100 % or more: refused, nothing changed.
    ValoresItemNota R = D;
    R.AliqInternaUfDestino = 100;
    R.ValorIcmsInterUfDestino = 3;
    EXPECT_THROW(CalculaDifal(R), Refusal);
    EXPECT_DOUBLE_EQ(R.ValorIcmsInterUfDestino, 3);
    // k ≥ 1 below 100 % internal: the internal rate alone.
    ValoresItemNota K = D;
    // 99 % plus the fund's 2 % would make k 1.01 and the divisor negative; dropping the fund
    // leaves 1 − 0.99 = 0.01, which can still divide.
    K.AliqInternaUfDestino = 99;
    K.PercentualCombatePobreza = 2;
    EXPECT_NO_THROW(CalculaDifal(K));

    // No internal rate: all zero, 'N'.
    ValoresItemNota Z = Difal();
    Z.AliqInternaUfDestino = 0;
    // A leftover fund value shows that the path without an internal rate clears the fields rather
    // than returning early.
    Z.ValorCombatePobreza = 9;
    CalculaDifal(Z);
    EXPECT_DOUBLE_EQ(Z.ValorCombatePobreza, 0);
    EXPECT_EQ(Z.FormaCalculoDifal, 'N');
}

// The quantity is first converted to the taxable unit, KG to TON dividing by 1000 and KG to G
// multiplying by 1000. A negative quantity gives 0, and so does MC to KG, whereas UN to L passes 7
// through unchanged.
TEST(ValoresItemNota, MonophasicFuel) {
    struct {
        std::string unidade, tributavel;
        double quantidade, esperado;
    } quantidades[] = {{"KG", "TON", 2500, 2.5}, {"kg", "G", 2, 2000}, {"KG", "TON", -1, 0},
                       {"MC", "KG", 5, 0},      {"L", "L", 1000, 1000}, {"UN", "L", 7, 7}};
    for (const auto& c : quantidades) {
        ValoresItemNota I;
        I.Unidade = c.unidade;
        I.UnidadeTributavel = c.tributavel;
        I.Quantidade = c.quantidade;
        EXPECT_DOUBLE_EQ(QuantidadeTributavel(I), c.esperado) << c.unidade << c.tributavel;
    }

    // CST 015 splits the quantity by the mixture index: 12 % of 1000 is 120 for the retention and
    // 880 remain for the own tax. Icms and AdRemIcmsReten are amounts per unit here, not
    // percentages: 880 × 1.0 = 880 and 120 × 1.5 = 180.
    ValoresItemNota I;
    I.Unidade = I.UnidadeTributavel = "L";
    I.Quantidade = 1000;
    I.SequencialProduto = 5;
    I.CstMonofasica = true;
    I.Cst = "015";
    I.PercentualIndiceMistura = 12;
    I.Icms = 1.0;
    I.AdRemIcmsReten = 1.5;
    CalculaTributacaoMonofasica(I);
    EXPECT_DOUBLE_EQ(I.BaseCalculoIcms, 880);
    EXPECT_DOUBLE_EQ(I.ValorIcmsNfe, 880);
    EXPECT_DOUBLE_EQ(I.QbcMonoReten, 120);
    EXPECT_DOUBLE_EQ(I.VIcmsMonoReten, 180);  // other ANP codes: unscaled
    // For this product code the retention is scaled by the destination share, read as a factor
    // when small and as a percentage when large: 180 × 1.5 = 270, and 180 × 75 % = 135. A starts
    // from I's finished results, so the values are recomputed, not accumulated.
    for (double destino : {1.5, 75.0}) {
        ValoresItemNota A = I;
        A.CodigoProdutoAnp = 420102004;
        A.PercentualDestino = destino;
        CalculaTributacaoMonofasica(A);
        EXPECT_DOUBLE_EQ(A.VIcmsMonoReten, destino == 1.5 ? 270 : 135);
    }

    ValoresItemNota R = I;
    R.Cst = "061";
    R.AdRemIcmsRet = 0.5;
    CalculaTributacaoMonofasica(R);
    EXPECT_DOUBLE_EQ(R.BaseCalculoIcms, 0);
    EXPECT_DOUBLE_EQ(R.ValorIcmsNfe, 0);
    EXPECT_DOUBLE_EQ(R.QbcMonoRet, 1000);
    EXPECT_DOUBLE_EQ(R.VIcmsMonoRet, 500);

    // CST 053 defers part of the tax: the operation's 1000 × 1.0 is kept in full, 25 % of it goes
    // to the deferred field and the remaining 750 is the ICMS due.
    ValoresItemNota D = I;
    D.Cst = "053";
    D.IcmsDiferido = 25;
    CalculaTributacaoMonofasica(D);
    EXPECT_DOUBLE_EQ(D.VIcmsMonoOp, 1000);
    EXPECT_DOUBLE_EQ(D.VIcmsMonoDif, 250);
    EXPECT_DOUBLE_EQ(D.ValorIcmsNfe, 750);

    ValoresItemNota M = I;
    M.PercentualIndiceMistura = 100;
    EXPECT_THROW(CalculaTributacaoMonofasica(M), Refusal);
    // The 120 is I's earlier result; the refusal left it untouched.
    EXPECT_DOUBLE_EQ(M.QbcMonoReten, 120);
}

// AplicaParametrosMonofasicos sets the rates by CST and zeroes the calculated amounts, so it must
// run before CalculaTributacaoMonofasica; run afterwards, it would wipe the results. For CST 015
// the rate is 1.5 less 20 %, 1.2, but the retention starts from the unreduced 1.5: × 0.75 = 1.125,
// or × 1.5 = 2.25.
TEST(ValoresItemNota, MonophasicWritesByCst) {
    ParametrosMonofasicos P;
    P.AdRem = 1.5;
    P.Reducao = 20;
    P.AdRemRetidoAnteriormente = 0.4;
    P.Diferido = 30;
    P.IndiceMistura = 12;
    P.CodigoProdutoAnp = 420102004;
    P.MotivoReducao = 1;
    struct {
        std::string cst;
        bool monofasica;
        double destino, icms, adRemReten, adRemRet, reducao, diferido, mistura;
        int motivo;
    } casos[] = {
        // 15: the ad rem less its reduction, the retention ad rem scaled by the destination share
        // (above 2 a percentage, else a fraction).
        {"015", true, 75, 1.2, 1.125, 0, 20, 5, 12, 1},
        {"015", true, 1.5, 1.2, 2.25, 0, 20, 5, 12, 1},
        {"002", true, 75, 1.5, 0, 0, 7, 5, 0, 9},
        {"053", true, 75, 1.5, 0, 0, 20, 30, 0, 9},
        {"061", true, 75, 0, 0, 0.4, 7, 5, 0, 9},
        // A CST not marked single-phase keeps its rate and zeroes the single-phase fields.
        {"015", false, 75, 18, 0, 0, 7, 5, 0, 9},
    };
    for (const auto& c : casos) {
        // The starting values differ from the parameters, so a field that was kept can be told
        // from one that was written: reduction 7 and deferral 5 are survivors, while motive 9 is a
        // write over 4.
        ValoresItemNota I;
        I.Cst = c.cst;
        I.Icms = 18;
        I.ReducaoBaseIcms = 7;
        I.IcmsDiferido = 5;
        I.QbcMonoReten = I.VIcmsMonoReten = I.QbcMonoRet = I.VIcmsMonoRet = I.VIcmsMonoOp = I.VIcmsMonoDif = 3;
        I.AdRemIcmsReten = I.AdRemIcmsRet = 3;
        I.MotRedAdRem = 4;
        ParametrosMonofasicos p = P;
        p.Destino = c.destino;
        AplicaParametrosMonofasicos(I, p, c.monofasica);
        const std::string caso = c.cst + (c.monofasica ? " mono " : " ") + std::to_string(c.destino);
        EXPECT_DOUBLE_EQ(I.Icms, c.icms) << caso;
        EXPECT_DOUBLE_EQ(I.AdRemIcmsReten, c.adRemReten) << caso;
        EXPECT_DOUBLE_EQ(I.AdRemIcmsRet, c.adRemRet) << caso;
        EXPECT_DOUBLE_EQ(I.ReducaoBaseIcms, c.reducao) << caso;
        EXPECT_DOUBLE_EQ(I.IcmsDiferido, c.diferido) << caso;
        EXPECT_DOUBLE_EQ(I.PercentualIndiceMistura, c.mistura) << caso;
        EXPECT_EQ(I.MotRedAdRem, c.motivo) << caso;
        for (double zerado : {I.QbcMonoReten, I.VIcmsMonoReten, I.QbcMonoRet, I.VIcmsMonoRet, I.VIcmsMonoOp, I.VIcmsMonoDif})
            EXPECT_DOUBLE_EQ(zerado, 0) << caso;
    }
}

// ValorTotal matches the price only for one unit. A test that changes the quantity or price need
// not keep it in step for the products total, which Calcula_Valores builds from price and
// quantity, or weight for KG.
ItemTotalNota ItemTotal(double Valor) {
    ItemTotalNota i;
    i.Unidade = "UN";
    i.Quantidade = 1;
    i.ValorUnitario = i.ValorTotal = Valor;
    return i;
}

// The IRRF threshold is strict: 1 % of 1000 is 10.00 and stays in the total, while 1.001 % is
// 10.01 and is deducted.
TEST(TotaisNotaAvulsa, RetentionsDiscountsAndIpi) {
    // IRRF of exactly 10.00 is not withheld; 10.01 is.
    struct {
        double irrf_aliquota, total;
    } retencoes[] = {{1, 1000}, {1.001, 1000 - 10.01}};
    for (const auto& c : retencoes) {
        TotaisNota N;
        ItemTotalNota i = ItemTotal(1000);
        i.Irrf = c.irrf_aliquota;
        Calcula_Valores(N, {i});
        EXPECT_NEAR(N.ValorTotal, c.total, 1e-9) << c.irrf_aliquota;
    }
    // Discounts above the products: 0, never negative.
    TotaisNota D;
    // Only the total stops at zero; DescontoValor still reports the full 500.
    D.DescontosNota = 500;
    Calcula_Valores(D, {ItemTotal(300)});
    EXPECT_DOUBLE_EQ(D.ValorTotal, 0);
    EXPECT_DOUBLE_EQ(D.DescontoValor, 500);
    // No priced item: the typed products total stays.
    TotaisNota T;
    T.TotalProdutos = 77;
    Calcula_Valores(T, {ItemTotal(0)});
    EXPECT_DOUBLE_EQ(T.TotalProdutos, 77);
    EXPECT_DOUBLE_EQ(T.ValorTotal, 77);
    // IPI is the items' IPI value; a percentage discount on the line's own product value (2 units).
    TotaisNota I;
    ItemTotalNota a = ItemTotal(100);
    a.Quantidade = 2;
    a.Peso = 0;
    a.ValorTotal = 180;
    a.DescontoPercentual = 10;
    a.IpiValor = 19;  // 10 % of 200 − 20 + 0 expenses, as the item's values give it
    // The KG line is valued by weight, 2.005 × 1 rounding to 2.01, but counts by quantity in the
    // volumes: 2 + 3 = 5. The weight totals keep the unrounded 2.005.
    ItemTotalNota b = ItemTotal(50);
    b.Unidade = "KG";
    b.Peso = 2.005;
    b.ValorUnitario = 1;
    b.Quantidade = 3;
    Calcula_Valores(I, {a, b});
    EXPECT_DOUBLE_EQ(I.TotalProdutos, 202.01);
    EXPECT_DOUBLE_EQ(I.DescontoValor, 20);
    EXPECT_DOUBLE_EQ(I.ValorIpi, 19);
    EXPECT_DOUBLE_EQ(I.ValorTotal, 202.01 + 19 - 20);
    EXPECT_DOUBLE_EQ(I.PesoBruto, 2.005);
    EXPECT_DOUBLE_EQ(I.PesoLiquido, 2.005);
    EXPECT_DOUBLE_EQ(I.QuantidadeVolumes, 5);
    // ISS deducted only when the company's ISS applies.
    for (bool incide : {false, true}) {
        TotaisNota S;
        S.IncideIss = incide;
        ItemTotalNota s = ItemTotal(200);
        s.Iss = 5;
        Calcula_Valores(S, {s});
        EXPECT_DOUBLE_EQ(S.ValorTotal, incide ? 190 : 200);
    }
}

// Every amount of the note to the cent by the items' rule: halves away from zero on the value's
// decimal digits, whatever the binary value (1,005 is 1,00499... in binary and still 1,01).
TEST(TotaisNotaAvulsa, EveryAmountToTheCentByTheItemsRule) {
    // A desconto of 0 means the discount is not checked for that case.
    struct Caso {
        const char* nome;
        std::vector<ItemTotalNota> itens;
        double produtos, desconto, total;
    };
    // ValorTotal is the raw product, with its half cents left in, so that the rounding under test
    // happens inside Calcula_Valores.
    auto linha = [](double Quantidade, double Preco, const char* Unidade = "UN", double Peso = 0) {
        ItemTotalNota i = ItemTotal(Preco);
        i.Quantidade = Quantidade;
        i.Unidade = Unidade;
        i.Peso = Peso;
        i.ValorTotal = (std::string(Unidade) == "KG" ? Peso : Quantidade) * Preco;
        return i;
    };
    // The discount is rounded before it is subtracted: 10.005 becomes 10.01 and 100.05 − 10.01 =
    // 90.04. Rounding only the final 90.045 would give 90.05.
    ItemTotalNota desconto = linha(1, 100.05);
    desconto.DescontoPercentual = 10;  // 10,005 of discount
    // Each line is rounded before the sum: three times 10.01 is 30.03, whereas rounding the raw
    // sum 30.015 would give 30.02.
    const Caso casos[] = {
        {"three half cents", {linha(1, 10.005), linha(1, 10.005), linha(1, 10.005)}, 30.03, 0, 30.03},
        {"1,005", {linha(1, 1.005)}, 1.01, 0, 1.01},
        {"2,675", {linha(1, 2.675)}, 2.68, 0, 2.68},
        {"KG", {linha(0, 2.01, "KG", 0.5)}, 1.01, 0, 1.01},
        {"0,1 x 3", {linha(3, 0.1)}, 0.3, 0, 0.3},
        {"discount", {desconto}, 100.05, 10.01, 90.04},
    };
    for (const Caso& c : casos) {
        TotaisNota N;
        Calcula_Valores(N, c.itens);
        EXPECT_DOUBLE_EQ(N.TotalProdutos, c.produtos) << c.nome;
        if (c.desconto > 0) {
            EXPECT_DOUBLE_EQ(N.DescontoValor, c.desconto) << c.nome;
        }
        EXPECT_DOUBLE_EQ(N.ValorTotal, c.total) << c.nome;
    }
}

} // namespace
} // namespace orbek::test
