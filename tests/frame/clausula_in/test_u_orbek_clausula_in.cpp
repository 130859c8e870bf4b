// IN-list work table (typed columns, one round trip for many members, privacy between database
// sessions), switching of optional SQL sections, and the text helpers.
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

using namespace orbek;

namespace {

// Tests the IN-list table and the SQL text helpers against a real server and on plain strings.
// Lists are kept under a number, chave, written through InsereClausulaIn and emptied through
// LimpaClausulaIn, which take no database and work on the session named "Data_Base"; a second
// session without that name shows that rows stay private. The rest switches marked sections of a
// statement off and on, first as text and then on a query whose parameters must follow, and ends
// with replacing, joining and splitting text.
std::string senha(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? v : padrao;
}

// A session of the demo buyer; the first is the library's "Data_Base".
std::unique_ptr<db::Database> sessao(bool alias) {
    auto d = std::make_unique<db::Database>();
    d->connect(test::connectionString(senha("ORBEK_BUYER_USER", "COMPRADOR"), senha("ORBEK_BUYER_PASSWORD", "comprador")));
    // Only one session gets the name. The other has to be addressed directly, so its rows are
    // written and deleted with plain SQL.
    if (alias) d->setDatabaseName("Data_Base");
    return d;
}

// Rows of a list as "NUMERO|DATA|CARACTER" lines, in a stable order.
std::vector<std::string> linhas(db::Database& d, int chave) {
    // Nulls show as "-", so a value in the wrong column is visible at once. Sorting with nulls
    // last puts numbers first, then dates, then texts.
    db::Result r = d.execute(
        "select coalesce(numero::text, '-') || '|' || coalesce(to_char(data, 'YYYY-MM-DD HH24:MI:SS'), '-') || '|' ||"
        "       coalesce(caracter, '-')"
        "  from orbek.clausula_in where chave = $1 order by numero nulls last, data nulls last, caracter",
        {chave});
    std::vector<std::string> v;
    for (int i = 0; i < PQntuples(r.get()); ++i) v.emplace_back(PQgetvalue(r.get(), i, 0));
    return v;
}

class ClausulaIn : public ::testing::Test {
protected:
    void SetUp() override {
        a = sessao(true);
        // Each test starts with no rows in this session. Rows of another session are out of reach
        // of this delete.
        a->execute("delete from orbek.clausula_in");
    }
    std::unique_ptr<db::Database> a;
};

TEST_F(ClausulaIn, EachValueGoesToTheColumnOfItsType) {
    InsereClausulaIn(3, db::Value(7));
    InsereClausulaIn(3, db::Value(12.5));
    InsereClausulaIn(3, db::Value(db::DateTime::fromParts(2026, 1, 31, 10, 30, 0)));
    InsereClausulaIn(3, db::Value("São Paulo"));
    // The integer and the fraction share the numeric column; the date keeps its time of day.
    EXPECT_EQ(linhas(*a, 3), (std::vector<std::string>{"7|-|-", "12.5|-|-", "-|2026-01-31 10:30:00|-", "-|-|São Paulo"}));

    // Null, boolean and binary values have no column to go to and are refused with the same
    // message.
    for (const db::Value& invalido : {db::Value(), db::Value(true), db::Value(db::Bytes{1, 2})}) {
        try {
            InsereClausulaIn(3, invalido);
            ADD_FAILURE() << "aceitou um valor de tipo inválido";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // Still the four rows from above: a refused value leaves nothing behind.
    EXPECT_EQ(linhas(*a, 3).size(), 4u);

    InsereClausulaIn(4, db::Value(1));
    LimpaClausulaIn(3);
    EXPECT_TRUE(linhas(*a, 3).empty());
    // Clearing goes by chave, so list 4 survives the clearing of list 3.
    EXPECT_EQ(linhas(*a, 4), (std::vector<std::string>{"1|-|-"}));
}

TEST_F(ClausulaIn, ManyMembersInOneRoundTripAndTextsKeptExactly) {
    std::vector<db::Value> chaves;
    for (int i = 1; i <= 2000; ++i) chaves.emplace_back(i);
    // The counter is reset right before the call, so the 1 below covers the insert alone.
    a->resetStatementCount();
    InsereClausulaIn(9, chaves);
    EXPECT_EQ(a->statementCount(), 1);
    db::Result r = a->execute("select count(*), sum(numero) from orbek.clausula_in where chave = 9");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "2000");
    // The sum 2000 * 2001 / 2 = 2001000 shows that the members arrived once each, which the count
    // alone would not.
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "2001000");

    // Texts that mean something to array literals or SQL reach the column unchanged; an empty
    // text is null, as in the single insert.
    InsereClausulaIn(10, std::vector<db::Value>{db::Value("a\"b"), db::Value("c\\d"), db::Value("{e,f}"),
                                                db::Value("NULL"), db::Value("o'Brien"), db::Value(""),
                                                db::Value(0.1), db::Value(db::DateTime::fromDate(2026, 2, 28))});
    // The text "NULL" stays a text, while the empty one became a real null; with all three columns
    // null, its row sorts last.
    EXPECT_EQ(linhas(*a, 10), (std::vector<std::string>{"0.1|-|-", "-|2026-02-28 00:00:00|-", "-|-|NULL", "-|-|a\"b",
                                                        "-|-|c\\d", "-|-|o'Brien", "-|-|{e,f}", "-|-|-"}));

    // One bad member: nothing written, and no statement sent.
    a->resetStatementCount();
    // The bad member is the second one, so the whole list has to be checked before anything is
    // sent. Otherwise the 1 would already be written.
    EXPECT_THROW(InsereClausulaIn(11, std::vector<db::Value>{db::Value(1), db::Value(false)}), std::runtime_error);
    EXPECT_EQ(a->statementCount(), 0);
    EXPECT_TRUE(linhas(*a, 11).empty());
    a->resetStatementCount();
    InsereClausulaIn(11, std::vector<db::Value>{});
    // An empty list costs no round trip.
    EXPECT_EQ(a->statementCount(), 0);
}

TEST_F(ClausulaIn, TwoSessionsNeverSeeOrClearEachOthersRows) {
    auto b = sessao(false);
    InsereClausulaIn(9, std::vector<db::Value>{db::Value(1), db::Value(2)});
    b->execute("insert into orbek.clausula_in (chave, numero) values (9, 3), (9, 4), (9, 5)");

    EXPECT_EQ(linhas(*a, 9), (std::vector<std::string>{"1|-|-", "2|-|-"}));
    EXPECT_EQ(linhas(*b, 9), (std::vector<std::string>{"3|-|-", "4|-|-", "5|-|-"}));

    // A statement of the screens reads only its own session's list.
    db::Query q;
    q.SQL().Add("select count(*) as n from generate_series(1, 10) g");
    q.SQL().Add(" where g in (SELECT NUMERO FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 9)");
    q.Open();
    // Only 1 and 2 match. If the other session's 3, 4 and 5 were visible the count would be 5.
    EXPECT_EQ(q.FieldByName("N").asInteger(), 2);

    // Clearing the list in one session leaves the other's.
    b->execute("delete from orbek.clausula_in where chave = 9");
    EXPECT_EQ(linhas(*a, 9).size(), 2u);
    b->execute("insert into orbek.clausula_in (chave, numero) values (9, 6)");
    LimpaClausulaIn(9);
    EXPECT_TRUE(linhas(*a, 9).empty());
    EXPECT_EQ(linhas(*b, 9), (std::vector<std::string>{"6|-|-"}));
    // Has to go through b, because the delete in SetUp runs in the other session and cannot remove
    // these rows.
    b->execute("delete from orbek.clausula_in where chave = 9");
}

// ---- Optional sections ----

const std::string kComSecoes =
    "select x from generate_series(1, 10) x where 1 = 1\n"
    "/*CRITERIO-A(I)*/ and x >= :MINIMO::integer /*CRITERIO-A(F)*/\n"
    "/*CRITERIO-B(I)*/ and x <= :MAXIMO /*CRITERIO-B(F)*/\n"
    "/*CRITERIO-A(I)*/ and to_char(x, 'FM99') || ':' <> '7:' /*CRITERIO-A(F)*/\n";

TEST(SecoesSql, SwitchingOffAndOnGivesBackTheTextCastsIncluded) {
    const std::string off = AlteraSecoesTexto(kComSecoes, {"CRITERIO-A"}, false);
    // Off means that the section becomes one long comment: the inner comment ends are taken out
    // and both markers turn into (R). Colons are doubled so that no parameter is seen in it, which
    // makes :MINIMO::integer into ::MINIMO::::integer. Both sections of the same name are
    // switched.
    EXPECT_EQ(off,
              "select x from generate_series(1, 10) x where 1 = 1\n"
              "/*CRITERIO-A(R) and x >= ::MINIMO::::integer CRITERIO-A(R)*/\n"
              "/*CRITERIO-B(I)*/ and x <= :MAXIMO /*CRITERIO-B(F)*/\n"
              "/*CRITERIO-A(R) and to_char(x, 'FM99') || '::' <> '7::' CRITERIO-A(R)*/\n");
    EXPECT_EQ(AlteraSecoesTexto(off, {"CRITERIO-A"}, true), kComSecoes);
    // Both names at once, and back.
    const std::string ambas = AlteraSecoesTexto(kComSecoes, {"CRITERIO-A", "CRITERIO-B"}, false);
    EXPECT_EQ(ambas.find("(I)*/"), std::string::npos);
    // The names are given in the other order, which makes no difference to the text.
    EXPECT_EQ(AlteraSecoesTexto(ambas, {"CRITERIO-B", "CRITERIO-A"}, true), kComSecoes);
}

TEST(SecoesSql, MarkersMissingOrAlreadyInTheAskedStateChangeNothing) {
    struct Caso {
        std::vector<std::string> secoes;
        bool ativa;
    };
    // CRITERIO is the beginning of both section names and still matches neither: the name has to
    // be complete. An empty list of names changes nothing either.
    for (const Caso& c : {Caso{{"CRITERIO-C"}, false}, Caso{{"CRITERIO-A"}, true}, Caso{{"CRITERIO"}, false},
                          Caso{{}, false}})
        EXPECT_EQ(AlteraSecoesTexto(kComSecoes, c.secoes, c.ativa), kComSecoes);
    // A start marker without its end marker is left alone.
    const std::string truncado = "select 1 /*S(I)*/ and :A = 1";
    EXPECT_EQ(AlteraSecoesTexto(truncado, {"S"}, false), truncado);
}

TEST(SecoesSql, AnInactiveSectionWrittenWithDoubledColonsLosesOneWhenSwitchedOn) {
    // Colons are halved inside the section only, so :: becomes : and :::: becomes ::, while the
    // cast e::f after the end marker stays.
    EXPECT_EQ(AlteraSecoesTexto("a /*S(R) b = ::P and c::::d S(R)*/ e::f", {"S"}, true),
              "a /*S(I)*/ b = :P and c::d /*S(F)*/ e::f");
}

TEST(SecoesSql, QueryParametersFollowTheSections) {
    // Not used by name below, but it must stay alive: it is the "Data_Base" session that the
    // queries run on.
    auto a = sessao(true);
    db::Query q;
    q.SQL().setText(kComSecoes);
    // The casts and the colons inside quoted text are not taken for parameters.
    ASSERT_EQ(q.ParamCount(), 2);
    q.ParamByName("MINIMO").setAsInteger(3);
    q.ParamByName("MAXIMO").setAsInteger(8);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 5);  // 3..8 without 7

    // Off: the section's parameters are no parameters of the statement; the others keep their
    // values.
    AlteraSecoesSQL(q, {"CRITERIO-A"}, false);
    // Changing the sections closes the query, so it must be opened again.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.ParamCount(), 1);
    EXPECT_EQ(q.FindParam("MINIMO"), nullptr);
    q.Open();
    // MAXIMO is still 8 without being set again.
    EXPECT_EQ(q.RecordCount(), 8);  // 1..8
    AlteraSecoesSQL(q, {"CRITERIO-B"}, false);
    EXPECT_EQ(q.ParamCount(), 0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 10);

    // On again: the text is back exactly; a parameter that left the statement comes back without
    // a value and must be set again.
    AlteraSecoesSQL(q, {"CRITERIO-A", "CRITERIO-B"}, true);
    EXPECT_EQ(q.SQL().Text(), kComSecoes);
    // Both parameters had left the statement, so both are without a value now.
    EXPECT_THROW(q.Open(), db::DatabaseError);
    q.ParamByName("MINIMO").setAsInteger(3);
    q.ParamByName("MAXIMO").setAsInteger(8);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 5);

    // A parameter echoed outside the section keeps its value whatever the section's state.
    db::Query eco;
    eco.SQL().setText("select x, :LIMITE::integer as limite from generate_series(1, 10) x\n"
                      " where 1 = 1 /*S(I)*/ and x > :LIMITE /*S(F)*/");
    eco.ParamByName("LIMITE").setAsInteger(6);
    AlteraSecoesSQL(eco, {"S"}, false);
    AlteraSecoesSQL(eco, {"S"}, true);
    eco.Open();
    // 7 to 10. LIMITE also stands in the select list, so it never left the statement and kept its
    // 6.
    EXPECT_EQ(eco.RecordCount(), 4);

    SubstituiTextoSQL(q, "generate_series(1, 10)", "generate_series(1, 20)");
    AlteraSecoesSQL(q, {"CRITERIO-B"}, false);
    q.Open();
    // The replaced range now ends at 20 and the upper limit is off, so 18 numbers remain, less the
    // 7.
    EXPECT_EQ(q.RecordCount(), 17);  // 3..20 without 7
}

// ---- Text helpers ----

TEST(TextoSql, SubstituiTexto) {
    struct Caso {
        const char *texto, *antigo, *novo, *esperado;
    };
    // The text is read once from left to right and what was put in is not searched again: "aaa"
    // gives "b" and a left-over "a", and "xbx" does not grow without end. Case matters, and an
    // empty search text changes nothing.
    for (const Caso& c : {Caso{"aaa", "aa", "b", "ba"}, Caso{"abcabc", "b", "xbx", "axbxcaxbxc"},
                          Caso{"Abc", "a", "x", "Abc"}, Caso{"abc", "", "x", "abc"}, Caso{"", "a", "x", ""},
                          Caso{"ação ação", "ção", "cao", "acao acao"}, Caso{"a::b", ":", "::", "a::::b"}})
        EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.esperado) << c.texto << " / " << c.antigo;
}

TEST(TextoSql, JuntaLinhas) {
    EXPECT_EQ(JuntaLinhas("select *\r\n  from t\n\twhere a = 1  \rorder by 1\r\n"),
              "select * from t where a = 1 order by 1");
    // Lines are trimmed and joined with one blank, and an empty line still counts as a line, hence
    // two blanks here.
    EXPECT_EQ(JuntaLinhas("a\n\nb"), "a  b");
    EXPECT_EQ(JuntaLinhas(""), "");
    EXPECT_EQ(JuntaLinhas(" \r\n \n"), "");
}

TEST(TextoSql, SeparaTexto) {
    using V = std::vector<std::string>;
    // Line breaks are removed, not treated as separators, so b and c grow together.
    EXPECT_EQ(SeparaTexto("a;b\r\nc", ";"), (V{"a", "bc"}));
    EXPECT_EQ(SeparaTexto("a;;b", ";"), (V{"a", "", "b"}));
    // The second argument is a set of separators, not one longer separator.
    EXPECT_EQ(SeparaTexto("a;b,c", ";,"), (V{"a", "b", "c"}));
    EXPECT_EQ(SeparaTexto("a;", ";"), (V{"a", ""}));
    // No text gives no parts, whereas a separator at the end, as above, gives an empty last part.
    EXPECT_EQ(SeparaTexto("", ";"), V{});
    EXPECT_EQ(SeparaTexto("\r\n", ";"), V{});
    EXPECT_EQ(SeparaTexto("abc", ""), (V{"abc"}));
    // The sign takes two bytes in UTF-8. Splitting at single bytes would put an extra empty part
    // at each one.
    EXPECT_EQ(SeparaTexto("São§Paulo§", "§"), (V{"São", "Paulo", ""}));
}

} // namespace
