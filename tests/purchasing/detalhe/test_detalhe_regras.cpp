// Rules of the order detail screen without widgets: the state buttons and editing commands of
// each situation, the three variants of the approval lock and the situation words.
#include "purchasing/u_ordem_compra_detalhe_regras.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

using namespace orbek;

namespace {

// What one case expects of the state buttons. An empty optional stands for a control the rule does
// not touch, which is kept apart from one it switches off. The cancel button's hint has no member
// here; two checks after the case loop cover it.
struct Botoes {
    std::optional<bool> fechar, cancelar, aprovar, modificar;
    std::optional<Glifo> gFechar, gCancelar, gAprovar;
    const char* dFechar;
    const char* dAprovar;
};

using ui::u;

} // namespace

TEST(DetalheRegras, StateButtonsBySituationModificationAndRights) {
    struct Caso {
        const char* nome;
        std::string situacao;
        // Empty means an order without a modification id. A positive id on a closed order changes
        // the outcome: with 7.0 the close button goes from on to off.
        std::optional<double> modifica;
        bool cancela, aprova;
        Botoes b;
    };
    // The third constant is an empty optional, the expected value where the rule must leave a
    // button as it finds it.
    const std::optional<bool> on = true, off = false, nada;
    const Caso casos[] = {
        {"PE", "PE", std::nullopt, false, false,
         {on, on, off, nada, Glifo::Fechar, Glifo::Cancelar, Glifo::Aprovar, "Fecha Ordem Compra", "Aprova Ordem Compra"}},
        {"FE sem modificação, com direitos", "FE", std::nullopt, true, true,
         {on, on, on, off, Glifo::Retorna, Glifo::Cancelar, Glifo::Aprovar, "Desfazer fechamento", "Aprova Ordem Compra"}},
        {"FE sem modificação, sem direitos", "FE", std::nullopt, false, false,
         {on, off, off, off, Glifo::Retorna, Glifo::Cancelar, Glifo::Aprovar, "Desfazer fechamento", "Aprova Ordem Compra"}},
        {"FE modificada", "FE", 7.0, true, true,
         {off, on, on, off, Glifo::Fechar, Glifo::Cancelar, Glifo::Aprovar, "Desfazer fechamento", "Aprova Ordem Compra"}},
        {"CA", "CA", std::nullopt, false, false,
         {off, on, off, off, Glifo::Fechar, Glifo::Retorna, Glifo::Aprovar, "Fecha Ordem Compra", "Aprova Ordem Compra"}},
        {"AC", "AC", 3.0, true, true,
         {off, off, off, off, Glifo::Fechar, Glifo::Cancelar, Glifo::Aprovar, "Fecha Ordem Compra", "Aprova Ordem Compra"}},
        {"AP aprovador", "AP", std::nullopt, true, true,
         {off, on, on, on, Glifo::Fechar, Glifo::Cancelar, Glifo::Retorna, "Fecha Ordem Compra", "Desfazer aprovação"}},
        {"RE", "RE", std::nullopt, true, true,
         {off, off, off, on, Glifo::Fechar, Glifo::Cancelar, Glifo::Aprovar, "Fecha Ordem Compra", "Aprova Ordem Compra"}},
    };
    for (const Caso& c : casos) {
        // The last argument is the user's right over the discount table. It stays false because
        // nothing compared in this loop depends on it.
        const RegraDetalhe r = RegraAtivaBotoesDetalhe(c.situacao, c.modifica, c.cancela, c.aprova, false);
        // Comparing whole optionals checks presence as well as value: PE expects nothing for the
        // modify button, so a rule answering false there would fail.
        EXPECT_EQ(r.fechar.habilitado, c.b.fechar) << c.nome;
        EXPECT_EQ(r.cancelar.habilitado, c.b.cancelar) << c.nome;
        EXPECT_EQ(r.aprovar.habilitado, c.b.aprovar) << c.nome;
        EXPECT_EQ(r.modificar.habilitado, c.b.modificar) << c.nome;
        EXPECT_EQ(r.fechar.glifo, c.b.gFechar) << c.nome;
        EXPECT_EQ(r.cancelar.glifo, c.b.gCancelar) << c.nome;
        EXPECT_EQ(r.aprovar.glifo, c.b.gAprovar) << c.nome;
        // Hint and glyph are compared separately because they can differ: a modified FE shows the
        // Fechar glyph again but keeps the hint "Desfazer fechamento".
        EXPECT_EQ(r.fechar.dica, u(c.b.dFechar)) << c.nome;
        EXPECT_EQ(r.aprovar.dica, u(c.b.dAprovar)) << c.nome;
    }
    EXPECT_EQ(RegraAtivaBotoesDetalhe("CA", std::nullopt, false, false, false).cancelar.dica, u("Desfazer cancelamento"));
    EXPECT_EQ(RegraAtivaBotoesDetalhe("PE", std::nullopt, false, false, false).cancelar.dica, u("Cancela Aprovação"));
}

TEST(DetalheRegras, OtherControlsOfTheButtonRule) {
    // All rights are false here, so what a pending order leaves open does not come from a right.
    const RegraDetalhe pe = RegraAtivaBotoesDetalhe("PE", std::nullopt, false, false, false);
    EXPECT_EQ(pe.tabelaDesconto, true);
    EXPECT_EQ(pe.mercadoFuturo, true);
    EXPECT_EQ(pe.incluiPagamento, true);
    EXPECT_EQ(pe.edicaoPagamento, true);
    EXPECT_EQ(pe.incluiItem, true);
    EXPECT_EQ(pe.valorNegociado, true);

    // The discount table follows the user's right in FE, AP and RE, not in CA and AC.
    for (const char* s : {"FE", "AP", "RE"}) {
        // Only the fifth argument changes between these two calls, so the switch from false to
        // true comes from the discount table right alone.
        EXPECT_EQ(RegraAtivaBotoesDetalhe(s, std::nullopt, false, false, false).tabelaDesconto, false) << s;
        EXPECT_EQ(RegraAtivaBotoesDetalhe(s, std::nullopt, false, false, true).tabelaDesconto, true) << s;
        // That right does not reach the futures market, which stays off even when it is granted.
        EXPECT_EQ(RegraAtivaBotoesDetalhe(s, std::nullopt, false, false, true).mercadoFuturo, false) << s;
    }
    for (const char* s : {"CA", "AC"})
        EXPECT_EQ(RegraAtivaBotoesDetalhe(s, std::nullopt, false, false, false).tabelaDesconto, true) << s;

    // A modification reopens items and payment terms (not the grid editing).
    const RegraDetalhe mod = RegraAtivaBotoesDetalhe("FE", 4.0, false, false, false);
    EXPECT_EQ(mod.incluiItem, true);
    EXPECT_EQ(mod.alteraExcluiItem, true);
    EXPECT_EQ(mod.incluiPagamento, true);
    // Empty, not false: the grid editing keeps whatever state it had before the rule ran.
    EXPECT_FALSE(mod.edicaoPagamento.has_value());

    // RE: item include by the justification rule, negotiated value off, alter and delete on.
    const RegraDetalhe re = RegraAtivaBotoesDetalhe("RE", std::nullopt, false, false, false);
    EXPECT_TRUE(re.incluiItemPorJustificativa);
    EXPECT_EQ(re.valorNegociado, false);
    EXPECT_EQ(re.alteraExcluiItem, true);
}

TEST(DetalheRegras, FeWithModificationZeroOrNegativeAndUnknownCodesChangeNothing) {
    // All rights are granted, so an untouched control cannot be explained by a missing right. For
    // FE, zero and negative ids count neither as a modification nor as its absence, since an empty
    // id does set the buttons.
    for (const auto& [s, m] : std::vector<std::pair<std::string, std::optional<double>>>{
             {"FE", 0.0}, {"FE", -1.0}, {"XX", std::nullopt}, {"", std::nullopt}}) {
        const RegraDetalhe r = RegraAtivaBotoesDetalhe(s, m, true, true, true);
        // An optional used as a condition tests whether it holds a value. One holding false would
        // count as true here, so the check also catches a control the rule switched off.
        EXPECT_FALSE(r.fechar.habilitado || r.cancelar.habilitado || r.aprovar.habilitado || r.modificar.habilitado) << s;
        EXPECT_FALSE(r.fechar.glifo || r.fechar.dica) << s;
        EXPECT_FALSE(r.tabelaDesconto || r.mercadoFuturo || r.incluiPagamento || r.incluiItem) << s;
    }
}

// After the variant come the approval switch, the situation, the settlement flag that locks the
// payment, and the negotiation switch. Results are optionals where the lock may leave a control
// alone.
TEST(DetalheRegras, ApprovalLockVariants) {
    using V = VarianteTravaAprovacao;
    // Off without the approval switch and outside the lock set; CA only at show.
    EXPECT_FALSE(RegraTravaAprovacao(V::Exibicao, false, "AP", false, false).aplica);
    EXPECT_FALSE(RegraTravaAprovacao(V::Exibicao, true, "PE", false, false).aplica);
    EXPECT_FALSE(RegraTravaAprovacao(V::Exibicao, true, "AC", false, false).aplica);
    EXPECT_TRUE(RegraTravaAprovacao(V::Exibicao, true, "CA", false, false).aplica);
    EXPECT_FALSE(RegraTravaAprovacao(V::Botoes, true, "CA", false, false).aplica);
    EXPECT_FALSE(RegraTravaAprovacao(V::Aprovacao, true, "CA", false, false).aplica);

    // Show: freight locked; payment by settlement (RE) or AP; without the negotiation switch the
    // negotiation and currency stay editable, dates locked.
    auto show = RegraTravaAprovacao(V::Exibicao, true, "RE", false, false);
    EXPECT_TRUE(show.travaTransporte);
    // Without the settlement flag an order in RE gets no decision on payment, so the control keeps
    // its state. The same call with the flag, further down, answers false.
    EXPECT_FALSE(show.pagamento.has_value());
    EXPECT_EQ(show.datas, false);
    EXPECT_EQ(show.negociacao, true);
    EXPECT_EQ(show.moeda, true);
    EXPECT_EQ(RegraTravaAprovacao(V::Exibicao, true, "RE", true, false).pagamento, false);
    EXPECT_EQ(RegraTravaAprovacao(V::Exibicao, true, "AP", false, false).pagamento, false);

    // With BLOQ_NEGOCIACAO_OC_APROVADA the dates come back, negotiation, currency and payment go.
    auto bloq = RegraTravaAprovacao(V::Exibicao, true, "AP", false, true);
    // Against the earlier show case both groups swap: dates go from false to true, negotiation and
    // currency from true to false.
    EXPECT_EQ(bloq.datas, true);
    EXPECT_EQ(bloq.negociacao, false);
    EXPECT_EQ(bloq.moeda, false);
    EXPECT_EQ(bloq.pagamento, false);

    // Buttons: freight unchanged; payment off in RE and AP, on again without the switch.
    auto botoes = RegraTravaAprovacao(V::Botoes, true, "FE", false, false);
    EXPECT_FALSE(botoes.travaTransporte);
    // FE gets an explicit true, not an empty value, so payment locked earlier by another situation
    // is opened again.
    EXPECT_EQ(botoes.pagamento, true);
    EXPECT_EQ(RegraTravaAprovacao(V::Botoes, true, "AP", false, true).pagamento, false);

    // Approve: the switch rows are not applied.
    auto aprova = RegraTravaAprovacao(V::Aprovacao, true, "AP", false, true);
    // The negotiation switch is on in this call, yet the dates stay locked, while the show variant
    // with the same arguments opens them.
    EXPECT_EQ(aprova.datas, false);
    EXPECT_FALSE(aprova.negociacao.has_value());
    EXPECT_FALSE(aprova.moeda.has_value());
    EXPECT_EQ(aprova.pagamento, false);
}

TEST(DetalheRegras, SituationWords) {
    EXPECT_EQ(DescricaoSituacaoDetalhe("PE"), "Pendente");
    EXPECT_EQ(DescricaoSituacaoDetalhe("FE"), "Fechado");
    EXPECT_EQ(DescricaoSituacaoDetalhe("CA"), "Cancelado");
    EXPECT_EQ(DescricaoSituacaoDetalhe("AC"), "Calculado");
    EXPECT_EQ(DescricaoSituacaoDetalhe("AP"), "Aprovado");
    // RE has no word of its own: the result is an empty string, so a caller must cope with a blank
    // situation.
    EXPECT_EQ(DescricaoSituacaoDetalhe("RE"), "");
}
