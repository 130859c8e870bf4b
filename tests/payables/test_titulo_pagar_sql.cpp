// The list's statement without a screen: the sections the situation flags switch on, the
// operators offered per field, the rewrite of the criterion's line and the value bound for it.
#include "payables/titulo_pagar_sql.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

using namespace orbek;

namespace {

using Secoes = std::vector<std::string>;

// The table holds the eight combinations of the three flags. Sections do not simply add up: the
// first flag alone gives A and B, adding the second replaces both with F, and adding the third
// instead drops B. Three flags set and none set both give an empty list.
TEST(TituloPagarSql, SituationFlagsChooseTheirSections) {
    struct Caso {
        bool a, l, v;
        Secoes secoes;
    };
    const Caso casos[] = {
        {true, false, false, {"CRITERIO-A", "CRITERIO-B"}}, {true, true, false, {"CRITERIO-F"}},
        {true, false, true, {"CRITERIO-A"}},                {false, true, false, {"CRITERIO-D"}},
        {false, true, true, {"CRITERIO-C"}},                {false, false, true, {"CRITERIO-A", "CRITERIO-C"}},
        {true, true, true, {}},                             {false, false, false, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(SecoesSituacao(c.a, c.l, c.v), c.secoes) << c.a << c.l << c.v;
    // This count has to be updated whenever a section is added or removed.
    EXPECT_EQ(SecoesTituloPagar().size(), 23u);
}

TEST(TituloPagarSql, NumbersAndDatesOfferOnlyComparisonsTextsAlsoLike) {
    const Secoes comparacao{"=", "<", "<=", ">", ">=", "<>"};
    for (int n : {1, 6, 7, 8, 9}) EXPECT_EQ(OperadoresCampo(n), comparacao) << n;
    // The vectors are compared in order, so the text operators must come before the comparisons in
    // the list offered.
    Secoes texto{"Contendo", "Iniciado", "Finalizado"};
    texto.insert(texto.end(), comparacao.begin(), comparacao.end());
    for (int n : {0, 2, 3, 4, 5, 10, 11, 12, 13}) EXPECT_EQ(OperadoresCampo(n), texto) << n;
    EXPECT_EQ(SecaoCriterio(7), "CRITERIO-07");
    EXPECT_EQ(SecaoCriterio(13), "CRITERIO-13");
}

TEST(TituloPagarSql, OnlyTheCriterionLineIsRewrittenAndOnlyWithAFixedOperator) {
    // The query is configured but never opened, so the test needs no connection.
    db::Query q;
    db::UpdateSQL u;
    ConfiguraTituloPagar(q, u);
    const std::string antes = q.SQL().Text();
    AplicaOperadorCriterio(q, 9, ">=");
    // "Contendo" turns into LIKE in the statement; the wildcards are not written there but come
    // with the bound value.
    AplicaOperadorCriterio(q, 0, "Contendo");
    int mudadas = 0;
    for (int i = 0; i < q.SQL().Count(); ++i) {
        const std::string& l = q.SQL()[i];
        if (l.find("CRITERIO-09") != std::string::npos) {
            EXPECT_NE(l.find("t.valor >= :VALOR"), std::string::npos) << l;
            ++mudadas;
        }
        if (l.find("CRITERIO-00") != std::string::npos) {
            EXPECT_NE(l.find("t.numero_titulo LIKE :NUMERO_TITULO"), std::string::npos) << l;
            ++mudadas;
        }
    }
    // Exactly two lines may carry the markers, one for each criterion changed.
    EXPECT_EQ(mudadas, 2);
    // An operator outside the list (typed, or a number field offered LIKE) changes nothing.
    const std::string depois = q.SQL().Text();
    // The operator becomes part of the statement's text and cannot be bound as a parameter, so it
    // must match an entry of the field's own list. The refusal leaves the text as it was.
    EXPECT_THROW(AplicaOperadorCriterio(q, 9, "= 0 or 1 ="), Refusal);
    EXPECT_THROW(AplicaOperadorCriterio(q, 9, "Contendo"), Refusal);
    EXPECT_EQ(q.SQL().Text(), depois);
    EXPECT_NE(antes, depois);
}

// The text is trimmed, cased and then given "%" according to the operator: both sides for
// "Contendo", the end for "Iniciado", the start for "Finalizado", none for "=".
TEST(TituloPagarSql, CriterionValuesAreCasedWildcardedAndReadAsPtBr) {
    EXPECT_EQ(ValorCriterio(0, " nf 15 ", CaixaCriterio::Maiusculas, "Contendo").toString(), "%NF 15%");
    EXPECT_EQ(ValorCriterio(4, "Casa", CaixaCriterio::Minusculas, "Iniciado").toString(), "casa%");
    EXPECT_EQ(ValorCriterio(4, "Casa", CaixaCriterio::Identico, "Finalizado").toString(), "%Casa");
    EXPECT_EQ(ValorCriterio(3, "abc", CaixaCriterio::Identico, "=").toString(), "abc");
    // Numbers: "." groups thousands, "," is the decimal separator, whatever the locale.
    EXPECT_DOUBLE_EQ(ValorCriterio(9, "1.850,40", CaixaCriterio::Maiusculas, "=").toDouble(), 1850.40);
    EXPECT_DOUBLE_EQ(ValorCriterio(1, "105", CaixaCriterio::Maiusculas, "=").toDouble(), 105);
    const db::DateTime d = ValorCriterio(7, "05/03/2027", CaixaCriterio::Maiusculas, "<=").toDateTime();
    EXPECT_EQ(d.toString(), "05/03/2027");
    // Refused input includes trailing letters, an empty number, nan and infinities, a number too
    // large for a double, a date in ISO order and a day that does not exist in its month.
    for (const auto& [n, t] : std::vector<std::pair<int, std::string>>{
             {9, "12a"}, {9, ""}, {1, "1e3x"}, {9, "nan"}, {9, "-inf"}, {1, "Infinity"}, {9, "1e999"},
             {6, "2027-03-05"}, {7, "31/02/2027"}, {8, "ontem"}})
        EXPECT_THROW(ValorCriterio(n, t, CaixaCriterio::Maiusculas, "="), Refusal) << n << " " << t;
}

} // namespace
