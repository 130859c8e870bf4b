// Parameters found in SQL text, comment-only statements, the table a query reads, and the SQL
// lines object.
#include "platform/db/errors.h"
#include "platform/db/lines.h"
#include "platform/db/sql_params.h"

#include <gtest/gtest.h>

using namespace orbek::db;

// Parameters become $1, $2 and so on in order of first appearance, and the list keeps the first
// spelling found. A dollar-quoted text ends only at its own tag, so "$f$ :no $$ :no $f$" is one
// literal, and block comments nest. In ":p::date" the first colon starts a parameter and the
// double one is a cast; a colon right after a letter or digit, as in "a[1:2]" or "a:b", starts
// none.
TEST(SqlParams, FindsNamesAndSkipsLiteralsCommentsCastsAndAssignments) {
    struct Case {
        const char* sql;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"select * from t where a = :A and b = :b_2", "select * from t where a = $1 and b = $2", {"A", "b_2"}},
        {"where a = :X or b = :x", "where a = $1 or b = $1", {"X"}},  // same name, any case: one parameter
        {"select ':no' , 'it''s :no', :yes", "select ':no' , 'it''s :no', $1", {"yes"}},
        {"select E'a\\' :no', :yes", "select E'a\\' :no', $1", {"yes"}},
        {"select 1 -- :no here\n, :yes", "select 1 -- :no here\n, $1", {"yes"}},
        {"/* :no /* nested :no */ still :no */ :yes", "/* :no /* nested :no */ still :no */ $1", {"yes"}},
        {"select $$ :no $$, $f$ :no $$ :no $f$, :yes", "select $$ :no $$, $f$ :no $$ :no $f$, $1", {"yes"}},
        {"select a::numeric, :p::date", "select a::numeric, $1::date", {"p"}},
        {"begin x := :v; end", "begin x := $1; end", {"v"}},
        {"select \"col:no\" from t where :\"Nome Com Espaço\" = 1", "select \"col:no\" from t where $1 = 1", {"Nome Com Espaço"}},
        {"select orbek.f(:1) from dual", "select orbek.f($1) from dual", {"1"}},
        {"select a[1:2], x : y, a:b from t", "select a[1:2], x : y, a:b from t", {}},
        {"select :OLD_CODIGO, :CODIGO#2", "select $1, $2", {"OLD_CODIGO", "CODIGO#2"}},
        {"select 'unterminated :no", "select 'unterminated :no", {}},
    };
    for (const auto& c : cases) {
        ParsedSql p = parseSqlParams(c.sql);
        EXPECT_EQ(p.text, c.text) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

// A text parsed line by line, each line after the ones before, reads as the whole text does while
// no line leaves a literal, quoted name or comment open; a line that does is marked so.
TEST(SqlParams, LinesParsedOneAfterAnotherReadAsTheWholeText) {
    struct Case {
        std::vector<std::string> lines;
        bool open;  // the last line leaves something open
    } cases[] = {
        {{"select :A,", "  :b, :a -- :no", "  E'x\\' :no' as c, :C", "from t where x = :B"}, false},
        {{"select $f$ :no $f$, :X", "/* :no */ :Y::int", "where a := :x"}, false},
        {{"select ':a' ||", "'", ":b'"}, true},  // a literal that spans lines
        {{"select 1 /* :no", "still :no */, :p"}, true},
        {{"select $$ :no", "$$, :p"}, true},
        {{"select \"a", "b\", :p"}, true},
    };
    for (const auto& c : cases) {
        std::string whole;
        ParsedSql byLines;
        bool open = false;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            whole += c.lines[i] + "\n";
            // The newline is added to both forms because it is what ends a "--" comment; without
            // it, a comment would swallow the line after it.
            appendSqlParams(byLines, c.lines[i] + "\n");
            // Reading stops at the first line that leaves something open. In the third case the
            // first line closes its literal and the second, a lone quote, opens one, so the third
            // line is never read.
            if (byLines.open) {
                open = true;
                break;
            }
        }
        EXPECT_EQ(open, c.open) << whole;
        if (open) continue;
        // Numbering has to carry over from line to line. In the first case :A is $1, :b is $2, :a
        // is $1 again, :C is $3 and the final :B is $2, just as when the whole text is parsed at
        // once.
        const ParsedSql all = parseSqlParams(whole);
        EXPECT_EQ(byLines.text, all.text) << whole;
        EXPECT_EQ(byLines.names, all.names) << whole;
        EXPECT_FALSE(all.open);
    }
}

TEST(SqlParams, CommentOnlyStatementsAndTheTableOfAQuery) {
    EXPECT_TRUE(isCommentOnly("/* inserido para permitir alterar */"));
    EXPECT_TRUE(isCommentOnly("  -- nada\n /* nada */ \n"));
    // Empty text counts as comment-only: there is nothing in it to run.
    EXPECT_TRUE(isCommentOnly(""));
    EXPECT_FALSE(isCommentOnly("/* x */ update t set a = 1"));
    EXPECT_FALSE(isCommentOnly("select 1"));

    // The FROM that counts is the outer one: the subquery in parentheses is passed over, as are
    // the word in a comment or literal and a longer word such as "fromage". A quoted table name
    // keeps its quotes, and a query without FROM gives an empty text.
    EXPECT_EQ(firstTableOf("select a, (select max(x) from other) from orbek.cliente c where 1 = 1"), "orbek.cliente");
    EXPECT_EQ(firstTableOf("SELECT /* from no */ 'from no' FROM\n  \"Tabela X\" t"), "\"Tabela X\"");
    EXPECT_EQ(firstTableOf("select 1"), "");
    EXPECT_EQ(firstTableOf("select fromage from produto"), "produto");
}

// Unquoted SET columns come out in lower case and quoted ones as written, without their quotes;
// "(b, c) = (1, 2)" counts as two columns. The qualifier is the alias when there is one and the
// table name otherwise. RETURNING, a leading WITH, a function call or a mere comment makes the
// statement Other.
TEST(SqlParams, ShapeOfASingleRowWrite) {
    using K = RowStatement::Kind;
    struct Case {
        const char* sql;
        K kind;
        const char* table;
        const char* qualifier;
        std::vector<std::string> set;
        const char* where;  // text from just after WHERE to the end ("" when none)
    } cases[] = {
        {"/*PRG# 1*/ update orbek_pec.acerto set data = $1, usuario = $2 where id_acerto = $3;  \n", K::Update,
         "orbek_pec.acerto", "orbek_pec.acerto", {"data", "usuario"}, " id_acerto = $3"},
        {"UPDATE t AS x SET A = f($1, $2), \"Nome Citado\" = 2, (b, c) = (1, 2)\n WHERE x.id = $3 OR x.id = $4", K::Update,
         "t", "x", {"a", "Nome Citado", "b", "c"}, " x.id = $3 OR x.id = $4"},
        {"update t set v = case when $1 > 0 then 1 else 2 end, w = substring($2 from 1) from u where t.k = u.k -- fim",
         K::Update, "t", "t", {"v", "w"}, " t.k = u.k"},
        {"update only t set v = 1", K::Update, "t", "t", {"v"}, ""},
        {"delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = $1", K::Delete, "orbek_fin.titulo_pagar",
         "orbek_fin.titulo_pagar", {}, " sequencial_titulo_pagar = $1"},
        {"delete from t d using u where d.k = u.k", K::Delete, "t", "d", {}, " d.k = u.k"},
        {"insert into t (a, b) values ($1, $2)", K::Insert, "t", "t", {}, ""},
        {"update t set a = 1 where k = 1 returning a", K::Other, "", "", {}, ""},
        {"with x as (select 1) update t set a = 1 where k = 1", K::Other, "", "", {}, ""},
        {"select pkg.grava($1, $2)", K::Other, "", "", {}, ""},
        {"/* só em memória */", K::Other, "", "", {}, ""},
    };
    for (const auto& c : cases) {
        const RowStatement r = analyseRowStatement(c.sql);
        EXPECT_EQ(r.kind, c.kind) << c.sql;
        // For Other only the kind is checked; the remaining members are not compared.
        if (r.kind == K::Other) continue;
        EXPECT_EQ(r.table, c.table) << c.sql;
        EXPECT_EQ(r.qualifier, c.qualifier) << c.sql;
        EXPECT_EQ(r.setColumns, c.set) << c.sql;
        const std::string sql = c.sql;
        // A whereBegin of 0 means there is no WHERE. Otherwise the text runs from just after the
        // word up to end, which leaves out a closing semicolon, trailing blanks and a trailing
        // comment.
        EXPECT_EQ(r.whereBegin ? sql.substr(r.whereBegin, r.end - r.whereBegin) : std::string(), c.where) << c.sql;
    }
}

TEST(Lines, EditsLineByLineAndNotifiesOncePerChange) {
    int changes = 0;
    Lines l([&] { ++changes; });
    l.Add("SELECT *");
    l.Add("FROM t");
    l.Insert(1, "/* Clausula WHERE */");
    EXPECT_EQ(l.Text(), "SELECT *\n/* Clausula WHERE */\nFROM t\n");
    EXPECT_EQ(l.IndexOf("FROM t"), 2);
    l.Delete(1);
    l.setStrings(1, "FROM u");
    EXPECT_EQ(l.Strings(1), "FROM u");
    // Two Add calls, one Insert, one Delete and one setStrings make five notifications.
    EXPECT_EQ(changes, 5);
    // Between BeginUpdate and EndUpdate the changes are gathered, so Clear and setText together
    // notify once and the count goes from 5 to 6.
    l.BeginUpdate();
    l.Clear();
    // Both "\r\n" and "\n" end a line, and the last line counts even without a line end, which
    // gives 3 lines.
    l.setText("a\r\nb\nc");
    l.EndUpdate();
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(l.Count(), 3);
    // What a listener learns of each change: the lines before the first one touched are as before.
    std::vector<int> from;
    // The listener refers to the object being constructed, which works because it is first called
    // by the Add below, after construction is done.
    Lines w([&] { from.push_back(w.firstChanged()); });
    w.Add("a");
    w.Add("b");
    w.Add("c");
    w.setStrings(1, "B");
    w.Delete(2);
    w.BeginUpdate();
    w.Add("d");
    w.Insert(0, "z");
    w.EndUpdate();
    w.Clear();
    EXPECT_EQ(from, (std::vector<int>{0, 1, 2, 1, 2, 0, 0}));
    EXPECT_THROW(l.Delete(3), DatabaseError);

    Lines params;
    params.setText("USER NAME=COMPRADOR\nLANGUAGE=2");
    // Names are matched in any case and a missing one gives an empty text. setValues replaces the
    // value in place, so the line keeps its position and its spelling of the name.
    EXPECT_EQ(params.Values("language"), "2");
    EXPECT_EQ(params.Values("DEFAULT COMPANY"), "");
    params.setValues("LANGUAGE", "3");
    EXPECT_EQ(params.Text(), "USER NAME=COMPRADOR\nLANGUAGE=3\n");
}
