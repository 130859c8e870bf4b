// Tax determination of an item without widgets or database: the group item's values by the
// client's profile and the deferral, the presumed-credit parameters, the group item's single-phase
// writes, the DIFAL page by CFOP, the tax situations' controls and zeroed fields, the PIS/COFINS
// texts of method B.
#include "outgoing/tributacao_item_nota.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orbek::test {
namespace {

TEST(TributacaoItemNota, GroupItemValuesByTheClientsProfile) {
    LinhaGrupoIcms L;
    L.Cst = "000";
    L.CstSimplesNacional = "101";
    L.CstConsumidorFinal = "020";
    L.Aliquota = 12;
    L.AliquotaSimplesNacional = 4;
    L.AliquotaConsumidorFinal = 17;
    L.Reducao = 10;
    L.ReducaoSimplesNacional = 5;  // the consumer's reduction is null: the general one
    L.IcmsDiferido = 33;
    L.IcmsDiferidoSimplesNacional = 50;
    L.IcmsDiferidoConsumidorFinal = 20;
    struct {
        bool excecao, simples, consumidor;
        const char* cst;
        double aliquota, reducao, diferido;
    } casos[] = {
        {true, true, false, "101", 4, 5, 50},    // Simples with the group's exception
        {true, true, true, "101", 4, 5, 50},
        {false, true, true, "020", 17, 10, 20},  // without the exception a final consumer
        {false, true, false, "000", 12, 10, 33},
        {true, false, true, "020", 17, 10, 20},
        {true, false, false, "000", 12, 10, 33},  // neither: the general values
    };
    for (const auto& c : casos) {
        LinhaGrupoIcms l = L;
        l.ExcecaoSimplesNacional = c.excecao;
        const EscolhaGrupoIcms e = EscolheGrupoIcms(l, c.simples, c.consumidor);
        const std::string caso = std::to_string(c.excecao) + std::to_string(c.simples) + std::to_string(c.consumidor);
        EXPECT_EQ(e.Cst, c.cst) << caso;
        EXPECT_DOUBLE_EQ(e.Aliquota, c.aliquota) << caso;
        EXPECT_DOUBLE_EQ(e.Reducao, c.reducao) << caso;
        EXPECT_DOUBLE_EQ(e.IcmsDiferido, c.diferido) << caso;
    }
    // A final consumer's null values fall back to the general ones; a null general reads as 0.
    LinhaGrupoIcms g;
    g.Cst = "000";
    g.Aliquota = 12;
    const EscolhaGrupoIcms e = EscolheGrupoIcms(g, false, true);
    EXPECT_EQ(e.Cst, "000");
    EXPECT_DOUBLE_EQ(e.Aliquota, 12);
    EXPECT_DOUBLE_EQ(e.Reducao, 0);
    EXPECT_DOUBLE_EQ(e.IcmsDiferido, 0);
}

TEST(TributacaoItemNota, PresumedCreditNeedsItsParametersInOrder) {
    const std::string inicio = "ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de MT";
    const std::string fim = "Por favor, corrija a parametrização ou contacte o Suporte!";
    CreditoPresumido c;
    c.Existe = true;
    c.Uf = "MT";
    c.CodigoAjusteApuracao = "MT020001";
    c.IdHistoricoIcms = "7";
    // The adjustment code and the remark both missing: the first text.
    struct {
        std::string ajuste, apuracao, historico, observacao, texto;
    } casos[] = {
        {"", "MT020001", "7", "", ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
        {"MT10", " ", "7", "Obs", ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
        {"MT10", "MT02", "", "Obs", ", porém não foi informado o Histórico da Apuração e EFD"},
        {"MT10", "MT02", "7", "  ", ", porém não foi informado a Observação da Apuração e EFD"},
    };
    for (const auto& k : casos) {
        c.CodigoAjuste = k.ajuste;
        c.CodigoAjusteApuracao = k.apuracao;
        c.IdHistoricoIcms = k.historico;
        c.Observacao = k.observacao;
        try {
            ChecaCreditoPresumido(c);
            ADD_FAILURE() << k.texto;
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()), inicio + k.texto + fim);
        }
    }
    c.Observacao = "Obs";
    EXPECT_NO_THROW(ChecaCreditoPresumido(c));
    EXPECT_NO_THROW(ChecaCreditoPresumido(CreditoPresumido{}));  // no benefit
}

TEST(TributacaoItemNota, SinglePhaseValuesOfTheGroupItemAndTheDifalPage) {
    GrupoMonofasico g;
    g.Aliquota = 1.5;
    g.AdRemIcmsReten = 20;
    g.AdRemIcmsRet = 0.3;
    g.Reducao = 4;
    g.MotivoReducao = 1;
    g.AliquotaDestino = 75;
    g.IndiceMistura = 12;
    g.CodigoProdutoAnp = 420102004;
    struct {
        const char* cst;
        double icms, adRemReten, mistura;
    } casos[] = {{"015", 1.2, 1.5, 12}, {"002", 1.5, 20, 0}, {"053", 1.5, 20, 0}, {"061", 0, 20, 0}, {"000", 18, 20, 0}};
    for (const auto& c : casos) {
        ValoresItemNota I;
        I.Cst = c.cst;
        I.Icms = 18;
        I.IcmsDiferido = 100;  // the group's deferral, taken before
        I.QbcMonoReten = I.VIcmsMonoReten = I.QbcMonoRet = I.VIcmsMonoRet = 9;
        AplicaGrupoMonofasico(I, g);
        EXPECT_DOUBLE_EQ(I.Icms, c.icms) << c.cst;
        EXPECT_DOUBLE_EQ(I.AdRemIcmsReten, c.adRemReten) << c.cst;
        EXPECT_DOUBLE_EQ(I.PercentualIndiceMistura, c.mistura) << c.cst;
        EXPECT_DOUBLE_EQ(I.AdRemIcmsRet, 0.3) << c.cst;
        EXPECT_DOUBLE_EQ(I.ReducaoBaseIcms, 4) << c.cst;
        EXPECT_DOUBLE_EQ(I.IcmsDiferido, 100) << c.cst;
        EXPECT_EQ(I.MotRedAdRem, 1) << c.cst;
        EXPECT_DOUBLE_EQ(I.QbcMonoReten + I.VIcmsMonoReten + I.QbcMonoRet + I.VIcmsMonoRet, 0) << c.cst;
    }
    for (auto [cfop, visivel] : {std::pair{"6101", true}, {"7101", true}, {"5101", false}, {"", false}, {" ", false}})
        EXPECT_EQ(AbaDifalVisivel(cfop), visivel) << cfop;
}

bool zera(const ControlesSituacao& C, const char* Campo) {
    return std::find(C.Zerar.begin(), C.Zerar.end(), Campo) != C.Zerar.end();
}

TEST(TributacaoItemNota, TaxSituationsDecideEditsAndZeroedFields) {
    SituacoesItem base;
    base.TipoIcms = 1;
    base.TipoIpi = 1;
    base.TipoPis = base.TipoCofins = 1;
    base.MetodoPisCofins = "METODO_A";
    base.Icms = 12;
    base.AliquotaIcmsSt = 17;

    // A zero-rate IPI situation zeroes IPI even when taxed.
    SituacoesItem ipi = base;
    ipi.IpiAliquotaZero = true;
    ControlesSituacao c = VerificaSituacao(ipi);
    EXPECT_FALSE(c.AliquotaIpi);
    EXPECT_TRUE(c.RecalculaIpi);
    for (const char* f : {"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"}) EXPECT_TRUE(zera(c, f)) << f;
    c = VerificaSituacao(base);
    EXPECT_TRUE(c.AliquotaIpi);
    EXPECT_FALSE(zera(c, "IPI"));

    // ICMS of type 2: a transfer note with a rate keeps rate and value, any other note zeroes them.
    for (bool transferencia : {true, false}) {
        SituacoesItem s = base;
        s.TipoIcms = 2;
        s.TransferenciaIcms = transferencia;
        c = VerificaSituacao(s);
        EXPECT_FALSE(c.AliquotaIcms);
        EXPECT_FALSE(c.BaseIcmsManual);
        EXPECT_TRUE(zera(c, "BASE_ICMS_MANUAL"));
        for (const char* f : {"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"})
            EXPECT_EQ(zera(c, f), !transferencia) << f << transferencia;
    }
    // Taxed without a reduction type: the reduction is zeroed and locked.
    c = VerificaSituacao(base);
    EXPECT_FALSE(c.Reducao);
    EXPECT_TRUE(zera(c, "REDUCAO_BASE_ICMS"));
    SituacoesItem reduz = base;
    reduz.TipoReducao = 1;
    c = VerificaSituacao(reduz);
    EXPECT_TRUE(c.Reducao);
    EXPECT_FALSE(zera(c, "REDUCAO_BASE_ICMS"));

    // Without ST every ST field is zeroed; with it and a rate they stay.
    c = VerificaSituacao(base);
    EXPECT_FALSE(c.IcmsSt);
    for (const char* f : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"})
        EXPECT_TRUE(zera(c, f)) << f;
    SituacoesItem st = reduz;
    st.SubstituicaoTributaria = true;
    c = VerificaSituacao(st);
    EXPECT_TRUE(c.IcmsSt && c.IcmsStComplemento && c.ReducaoStComplemento && c.ModalidadeStDoIcms);
    EXPECT_FALSE(zera(c, "ALIQUOTA_ICMS_ST"));
    st.AliquotaIcmsSt = 0;
    EXPECT_TRUE(zera(VerificaSituacao(st), "VALOR_ICMS_ST_RETIDO"));

    // METODO_A by the PIS type: 1 editable, 2 and 3 rate and value zeroed, any other the base too.
    struct {
        int tipo;
        bool editavel, zeraAliquota, zeraBase;
    } pis[] = {{1, true, false, false}, {2, false, true, false}, {3, false, true, false}, {4, false, true, true}};
    for (const auto& p : pis) {
        SituacoesItem s = base;
        s.TipoPis = p.tipo;
        c = VerificaSituacao(s);
        EXPECT_EQ(c.AliquotaPis, p.editavel) << p.tipo;
        EXPECT_EQ(c.BasePisManual, p.editavel) << p.tipo;
        EXPECT_EQ(zera(c, "ALIQUOTA_PERCENTUAL_PIS"), p.zeraAliquota) << p.tipo;
        EXPECT_EQ(zera(c, "VALOR_PIS_NFE"), p.zeraAliquota) << p.tipo;
        EXPECT_EQ(zera(c, "BASE_CALCULO_PIS"), p.zeraBase) << p.tipo;
        EXPECT_TRUE(c.AliquotaCofins) << p.tipo;  // COFINS by its own type
    }
    // Another method on a normal note: the rates are the parameters', not typed.
    SituacoesItem b = base;
    b.MetodoPisCofins = "METODO_B";
    c = VerificaSituacao(b);
    EXPECT_FALSE(c.AliquotaPis || c.AliquotaCofins || c.CstPisCofins);
    EXPECT_TRUE(c.BasePisManual);
    // CST 090 on a transfer note: the ICMS page's base, rate and value are typed.
    SituacoesItem t = base;
    t.TipoIcms = 3;
    t.TransferenciaIcms = true;
    t.CstIcms = "090";
    c = VerificaSituacao(t);
    EXPECT_TRUE(c.BaseIcmsTransferencia && c.BaseIcmsManual);
}

TEST(TributacaoItemNota, MethodBTextsOfAMissingPisCofinsSituation) {
    struct {
        int regra;
        bool consumidor, informacao;
        std::string texto;
    } casos[] = {
        {1, false, true,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: "
         "0201na Aba \"Clientes\" para o cliente: 5101"},
        {2, true, true,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: "
         "0201na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: 5102"},
        {3, false, false,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: "
         "0201 para variação por cfop: 5102"},
        {4, true, false,
         "O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser preenchido no "
         "cadastro de classificação fiscal: 0201"},
        {4, false, false,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: 0201"},
    };
    for (const auto& c : casos) {
        const AvisoPisCofins a = AvisoCstPisCofinsMetodoB(c.regra, c.consumidor, "0201", "5101", "5102");
        EXPECT_EQ(a.Texto, c.texto) << c.regra;
        EXPECT_EQ(a.Informacao, c.informacao) << c.regra;
    }
}

} // namespace
} // namespace orbek::test
