// The SQL of the filter dialogs: the criterion grammar (what the dialog's buttons write is accepted
// and runs with its literals bound; anything else is refused with a message), the criteria-grid
// lines, the marker sections, the sort list and the comma text.
#include "forms/filter_sql.h"
#include "forms/title_sort.h"
#include "tests/forms/filter_fixture.h"

#include <gmock/gmock.h>

using namespace orbek;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using test::FilterDb;

// Checks the text-to-SQL helpers behind the filter dialogs, partly on strings alone and partly by
// running the result on the server. In the server tests a typed criterion is parsed against the
// columns of the opened list, its literals are pulled out as named parameters, and the condition
// is wrapped around the list's statement, bound and opened; the codes of the rows found are
// compared with the expected ones. A ParamNames object travels along so that parameter names stay
// distinct within one statement. Refusals arrive as exceptions: CriterionError for the grammar,
// InvalidDateError for a date in a literal or a grid cell.
std::vector<std::string> codes(db::Query& q) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("CODIGO").asString());
    return out;
}

// Runs the criterion over the people table through the wrapped statement, as the list would.
std::vector<std::string> runCriterion(const std::string& text, std::string* sql = nullptr) {
    db::Query list;
    list.SQL().setText(FilterDb::kPessoas);
    // Opened before filterColumns reads it, because the criterion is checked against the names and
    // types of the list's own columns.
    list.Open();
    const std::string base = list.SQL().Text();
    // Seeded with the base text, so a parameter the list already uses is not given a second
    // meaning by the criterion.
    ParamNames names(base);
    SafeCriterion c = translateCriterion(text, filterColumns(list), names);
    // Copied before the statement runs, so a caller can still look at the translated text if
    // opening it fails.
    if (sql) *sql = c.sql;
    db::Query q;
    // The fixed order by code lets callers compare whole vectors. Without it the server could
    // return the same rows in another order.
    q.SQL().Add(filterStatement(base, filterCondition(c.sql, ""), "\"codigo\""));
    bindParams(q, c.params);
    q.Open();
    return codes(q);
}

} // namespace

TEST_F(FilterDb, CriteriaTheButtonsWriteRunWithBoundLiterals) {
    struct Case {
        std::string text;
        std::vector<std::string> codes;
    };
    // The row with code 4 has a null weight, so it falls out of both "PESO" < 400 and NOT BETWEEN
    // 300 AND 400, as SQL's null logic demands. Column names match in other letter case, quoted or
    // bare, and != is taken like <>. The dates are written with slashes even where the format has
    // hyphens, and both spellings of the format are accepted.
    const std::vector<Case> cases = {
        {" \"NOME\" = 'Ana'", {"1"}},
        {" \"NOME\" <> 'Ana' AND  \"PESO\" > 400", {"2"}},
        {" \"PESO\" >= 380.5 OR  \"CODIGO\" <= 1", {"1", "2", "3"}},
        {" \"PESO\" < 400", {"1", "3"}},
        {" \"NOME\" like 'B%'", {"2", "4"}},
        {" \"NOME\" LIKE '%o%'", {"2", "4"}},
        {" \"NOME\" Like '%a'", {"1", "3"}},
        {" ( \"CODIGO\" = 1  OR  \"CODIGO\" = 3 ) ", {"1", "3"}},
        {" \"NASCIMENTO\" BETWEEN TO_DATE('01/01/2020', 'DD-MM-YYYY') AND TO_DATE('31/12/2021', 'DD-MM-YYYY')", {"1", "2"}},
        {" \"NASCIMENTO\" = TO_DATE('15/06/2021','DD/MM/YYYY')", {"2"}},
        {"\"Descrição do Item\" = 'Garrote'", {"3"}},
        {"\"descrição do item\" = 'Garrote'", {"3"}},
        {"codigo in (1, 4)", {"1", "4"}},
        {"CODIGO NOT IN (1, 4)", {"2", "3"}},
        {"\"PESO\" IS NULL", {"4"}},
        {"\"PESO\" is not null and not \"CODIGO\" = 2", {"1", "3"}},
        {"\"CODIGO\" > -1 AND \"PESO\" NOT BETWEEN 300 AND 400", {"2"}},
        {"\"CODIGO\" like '1%'", {"1"}},  // a number column compared through its text
        {"\"Descrição do Item\" = 'D''Ávila'", {"4"}},
        {"\"NOME\" != 'Ana' and \"CODIGO\" < 3", {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runCriterion(c.text), c.codes);
    }
}

TEST_F(FilterDb, LiteralsBecomeParametersAndColumnsTheServersNames) {
    std::string sql;
    // The doubled quote belongs to the first literal, so that literal runs on to the quote after
    // the dashes. Semicolon and dashes are therefore part of one value, not of the statement.
    runCriterion(" \"NOME\" = 'x''; drop table pessoa; --' OR \"Descrição do Item\" like 'a%' OR \"PESO\" = 12.5", &sql);
    // Keywords come out in upper case and NOME becomes the server's "nome", while the alias with
    // blanks keeps its mixed case, since a quoted name must match exactly.
    EXPECT_EQ(sql, "\"nome\" = :FILTRO_1 OR \"Descrição do Item\" LIKE :FILTRO_2 OR \"peso\" = :FILTRO_3");
    EXPECT_EQ(scalar("select count(*) from pessoa"), "4");

    // Parameter names the base statement uses already are skipped.
    ParamNames names("select * from t where a = :FILTRO_1 and b = :filtro_3");
    // FILTRO_1 is taken, so the first free name is FILTRO_2. FILTRO_3 is then passed over although
    // the statement spells it in lower case: the comparison ignores case.
    EXPECT_EQ(names.next(), "FILTRO_2");
    EXPECT_EQ(names.next(), "FILTRO_4");
}

TEST_F(FilterDb, AnythingElseIsRefusedWithAMessage) {
    struct Case {
        std::string text, message;
    };
    // The messages are fragments to be found in the full text, not the whole of it. In the case
    // with a broken name the C++ literal is split before the E, because E is a hexadecimal digit
    // and would otherwise be read as part of the escape before it.
    const std::vector<Case> cases = {
        {"\"NOME\" = 'a'; delete from pessoa", "Caractere não permitido no critério: \";\""},
        {"\"NOME\" = 'a' UNION SELECT usename FROM pg_user", "Critério inválido perto de UNION"},
        {"\"NOME\" = 'a' -- ' or 1 = 1", "Comentários não são permitidos"},
        {"\"NOME\" = 'a' /* x */", "Comentários não são permitidos"},
        {"\"NOME\" = upper('a')", "Funções não são permitidas no critério: upper(...)"},
        {"pg_sleep(10) is null", "Funções não são permitidas no critério: pg_sleep(...)"},
        {"\"NOME\" = (select max(nome) from pessoa)", "Critério inválido perto de ("},
        {"SENHA = 'x'", "O campo \"SENHA\" não existe na consulta"},
        {"\"NOME\" = 'a", "Falta fechar as aspas de um texto"},
        {"\"NOME = 'a'", "Falta fechar as aspas do nome"},
        {"\"NOME\" =", "o texto termina antes do esperado"},
        {"\"NOME\" = 'a' and", "o texto termina antes do esperado"},
        {"( \"NOME\" = 'a'", "o texto termina antes do esperado"},
        {"\"NOME\" = NULL", "Critério inválido perto de NULL"},
        {"\"NOME\" || 'a' = 'aa'", "Caractere não permitido no critério: \"|\""},
        {"X.\"NOME\" = 'a'", "Caractere não permitido no critério: \".\""},
        {"\"NASCIMENTO\" = TO_DATE('2021-06-15', 'YYYY-MM-DD')", "Formato de data não aceito"},
        {"\"NASCIMENTO\" = TO_DATE('31/02/2021', 'DD-MM-YYYY')", "Data Inválida!"},
        // Parts of any run of digits are refused by their width, none read past it into an overflow.
        {"\"NASCIMENTO\" = TO_DATE('1888888888/01/2024','DD-MM-YYYY')", "Data Inválida!"},
        {"\"NASCIMENTO\" = TO_DATE('01/99999999999999999999/2024','DD-MM-YYYY')", "Data Inválida!"},
        {"\"NASCIMENTO\" = TO_DATE('01/01/20240000000000000000','DD-MM-YYYY')", "Data Inválida!"},
        {"\"CODIGO\" = 1 2", "Critério inválido perto de 2"},
        // Bytes that are not text, in a value or in a name: refused without echoing them.
        {"\"NOME\" = 'Jo\xE3o'", "caracteres inválidos"},
        {"NOM\xC3\x28" "E = 'a'", "caracteres inválidos"},
        {"\"NOME\" = '\xED\xA0\x80'", "caracteres inválidos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            runCriterion(c.text);
            // Reached when nothing was thrown. The failure is not fatal, so the remaining cases
            // still run; an exception of another type is not caught below and ends the test as
            // failed.
            ADD_FAILURE() << "accepted";
        } catch (const CriterionError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            // The lead byte C3 is looked for together with its bad follower, not alone, because
            // accented letters in the messages themselves begin with it in UTF-8.
            for (const char* cru : {"\xE3", "\xC3\x28", "\xED"}) EXPECT_THAT(e.what(), Not(HasSubstr(cru)));
        }
    }
    // translateCriterion throws before runCriterion builds its second query, so a refused text
    // never gets as far as the server and the four rows remain.
    EXPECT_EQ(scalar("select count(*) from pessoa"), "4");
}

TEST(FilterSql, DeepNestingLongTextsAndNumbersOutOfRangeAreRefusedWithAMessage) {
    // The columns are written by hand, so this test needs no database: the name shown to the user,
    // the server's quoted name and the type.
    const std::vector<FilterColumn> cols = {{"CODIGO", "\"codigo\"", db::FieldType::Integer}};
    auto repete = [](const std::string& parte, int vezes) {
        std::string out;
        for (int i = 0; i < vezes; ++i) out += parte;
        return out;
    };
    struct Case {
        std::string text, message;
    };
    // The lengths are chosen so that one limit is hit at a time. 1900 parentheses on both sides of
    // 10 characters make 3810, below 4000, so the depth is what is refused; 900 times "NOT " makes
    // 3610. The flat OR chain has no nesting but reaches 400 * 14 + 10 = 5610 characters. The long
    // numbers have 401 and 17 digits, against the fifteen accepted below.
    const std::vector<Case> cases = {
        // Nesting a stack could not take is refused at a sane depth, long before.
        {repete("(", 1900) + "CODIGO = 1" + repete(")", 1900), "mais de 32 níveis de parênteses ou NOT"},
        {repete("NOT ", 900) + "CODIGO = 1", "mais de 32 níveis de parênteses ou NOT"},
        {repete("CODIGO = 1 OR ", 400) + "CODIGO = 1", "Critério longo demais: o limite é de 4000 caracteres"},
        {"CODIGO = 1" + std::string(400, '0'), "Número fora do intervalo aceito no critério: 1"},
        {"CODIGO = 12345678901234567", "Número fora do intervalo aceito no critério: 12345678901234567"},
        {"CODIGO IN (1, -99999999999999999.5)", "Número fora do intervalo aceito"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, or a failure would print thousands of parentheses.
        SCOPED_TRACE(c.text.substr(0, 60));
        ParamNames names("");
        try {
            translateCriterion(c.text, cols, names);
            ADD_FAILURE() << "accepted";
        } catch (const CriterionError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // Within the limits: 32 levels, fifteen significant digits.
    ParamNames names("");
    // 31 parentheses and one NOT make exactly 32 levels, which shows that both count towards the
    // same limit.
    EXPECT_NO_THROW(translateCriterion(repete("(", 31) + "NOT CODIGO = 123456789012345" + repete(")", 31), cols, names));
    // Leading zeros are not significant digits: this number has 21 decimals but a single
    // significant one, so it is accepted.
    EXPECT_EQ(translateCriterion("CODIGO = 0.000000000000000000001", cols, names).params.at(0).value, db::Value(1e-21));
    // The criteria grid reads its numbers the same way.
    std::vector<std::string> lines;
    EXPECT_THROW(criteriaLines({{"E", "CODIGO", "IGUAL", "1" + std::string(400, '0'), ""}}, cols, names, lines),
                 CriterionError);
    // 700 * 7 + 6 = 4906 characters, although every name in the list is a known column.
    EXPECT_THROW(translateSortList(repete("CODIGO,", 700) + "CODIGO", cols), CriterionError);
}

TEST_F(FilterDb, LiteralsByColumnClass) {
    // Text: as typed. Date: read as a date (TO_DATE text for the expression dialog). Other columns:
    // a number when it reads as one (comma or point), else text.
    EXPECT_EQ(literalText(db::FieldType::String, "D'Ávila"), "'D''Ávila'");
    // The column's type decides, not the look of the value: 12 stays a quoted text for a text
    // column.
    EXPECT_EQ(literalText(db::FieldType::String, "12"), "'12'");
    // Day and month are padded to two digits, so the result has the fixed width that the criterion
    // grammar reads back.
    EXPECT_EQ(literalText(db::FieldType::DateTime, "5/3/2024"), "TO_DATE('05/03/2024', 'DD-MM-YYYY')");
    EXPECT_EQ(literalText(db::FieldType::Float, "12,5"), "12.5");
    EXPECT_EQ(literalText(db::FieldType::Integer, " +7 "), "7");
    // A value that is only partly a number is not cut down to 7; all of it is kept as text.
    EXPECT_EQ(literalText(db::FieldType::Integer, "7a"), "'7a'");
    EXPECT_THROW(literalText(db::FieldType::DateTime, "32/01/2024"), InvalidDateError);

    EXPECT_EQ(literalFor(db::FieldType::Float, "12,5").value, db::Value(12.5));
    EXPECT_EQ(literalFor(db::FieldType::Float, "12,5").type, db::FieldType::Float);
    // A memo column counts as text, so what would be 12.5 for a float column stays a string here.
    EXPECT_EQ(literalFor(db::FieldType::Memo, "12,5").type, db::FieldType::String);
    // The time of day is dropped: 10:00 on 5 March becomes the plain date.
    EXPECT_EQ(literalFor(db::FieldType::DateTime, "05/03/2024 10:00").value, db::Value(db::DateTime::fromDate(2024, 3, 5)));
    EXPECT_THROW(literalFor(db::FieldType::DateTime, "ontem"), InvalidDateError);

    // What the buttons write reads back through the grammar.
    ParamNames names("");
    const std::vector<FilterColumn> cols = {{"DATA", "\"data\"", db::FieldType::DateTime}};
    // Closes the circle between the two sides: literalText writes the TO_DATE form and
    // translateCriterion must turn it back into the same date. A change of format in one has to be
    // made in the other.
    SafeCriterion c = translateCriterion(" \"DATA\" = " + literalText(db::FieldType::DateTime, "05/03/2024"), cols, names);
    ASSERT_EQ(c.params.size(), 1u);
    EXPECT_EQ(c.params[0].value, db::Value(db::DateTime::fromDate(2024, 3, 5)));
}

TEST(FilterSql, CriteriaGridLines) {
    const std::vector<FilterColumn> cols = {{"NOME", "\"nome\"", db::FieldType::String},
                                            {"CODIGO", "\"codigo\"", db::FieldType::Integer},
                                            {"DATA", "\"data\"", db::FieldType::DateTime}};
    std::vector<std::string> lines;
    ParamNames names("");
    // A row holds the connective, column, operator and two values. Values are trimmed, IGUAL
    // ignores the second one ("x") and NULO ignores both nines. DENTRO splits " 1, 2 ,3 " at the
    // commas into three parameters.
    SafeCriterion c = criteriaLines({{"E", "NOME", "IGUAL", " Ana ", "x"},
                                     {"OU", "NOME", "CONTENDO", "na", ""},
                                     {"E", "CODIGO", "DENTRO", " 1, 2 ,3 ", ""},
                                     {"E", "DATA", "ENTRE", "01/01/2024", "31/01/2024 "},
                                     {"OU", "CODIGO", "NULO", "9", "9"},
                                     {"E", "CODIGO", "INICIADO", "1", ""}},
                                    cols, names, lines);
    // The first row's connective is not written, since WHERE stands in its place; E and OU become
    // AND and OR from the second row on. INICIADO on a number column needs the cast, as LIKE works
    // on text.
    EXPECT_EQ(lines, (std::vector<std::string>{"/* Clausula WHERE */", "WHERE ", "  \"nome\" = :FILTRO_1",
                                                "OR  \"nome\" LIKE :FILTRO_2",
                                                "AND  \"codigo\" IN (:FILTRO_3,:FILTRO_4,:FILTRO_5)",
                                                "AND  \"data\" BETWEEN :FILTRO_6 AND :FILTRO_7",
                                                "OR  \"codigo\" IS NULL ",
                                                "AND  CAST(\"codigo\" AS varchar) LIKE :FILTRO_8"}));
    std::vector<db::Value> values;
    for (const FilterParam& p : c.params) values.push_back(p.value);
    // The percent signs are put into the bound value, not into the SQL, and the numbers arrive as
    // floating point although CODIGO is an integer column. The order must follow FILTRO_1 to
    // FILTRO_8.
    EXPECT_EQ(values, (std::vector<db::Value>{"Ana", "%na%", 1.0, 2.0, 3.0, db::DateTime::fromDate(2024, 1, 1),
                                              db::DateTime::fromDate(2024, 1, 31), "1%"}));

    // Emptied first, so that the check below proves an empty grid writes no line, not even the
    // WHERE marker.
    lines.clear();
    EXPECT_TRUE(criteriaLines({}, cols, names, lines).params.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_THROW(criteriaLines({{"E", "DATA", "IGUAL", "31/02/2024", ""}}, cols, names, lines), InvalidDateError);
    EXPECT_THROW(criteriaLines({{"E", "SENHA", "IGUAL", "1", ""}}, cols, names, lines), CriterionError);
    // A blank connective is refused from the second row on, where it would have to join two
    // conditions.
    EXPECT_THROW(criteriaLines({{"E", "NOME", "IGUAL", "1", ""}, {"", "NOME", "IGUAL", "1", ""}}, cols, names, lines),
                 CriterionError);
}

TEST(FilterSql, MarkedSectionsAndStatements) {
    // Cuts at the markers: what precedes them is the base, the WHERE section is dropped because
    // the dialog writes it anew, and the ORDER BY section is handed back as the tail.
    MarkedSql m = splitMarkedSql({"select * from t", "/* Clausula WHERE */", "WHERE ", "  \"a\" = :FILTRO_1",
                                  "/* Clausula ORDER BY */", "ORDER BY \"a\""});
    // Text with markers is taken as already prepared, so the base is not wrapped here, unlike the
    // unmarked statements below.
    EXPECT_EQ(m.base, std::vector<std::string>{"select * from t"});
    EXPECT_EQ(m.tail, (std::vector<std::string>{"/* Clausula ORDER BY */", "ORDER BY \"a\""}));
    m = splitMarkedSql({"/* Clausula WHERE */ select * from t", "where x = 1"});  // the first line never counts
    EXPECT_EQ(m.base, (std::vector<std::string>{kInicioEnvolvido, "/* Clausula WHERE */ select * from t", "where x = 1",
                                                kFimEnvolvido}));
    EXPECT_TRUE(m.tail.empty());
    // A screen's own statement, with its WHERE and ORDER BY, is the wrapped base: a condition comes
    // after it, on the columns the screen shows.
    m = splitMarkedSql({"select a.data as dia from t a", "where a.x = 1", "order by a.data desc"});
    EXPECT_EQ(m.base, (std::vector<std::string>{kInicioEnvolvido, "select a.data as dia from t a", "where a.x = 1",
                                                "order by a.data desc", kFimEnvolvido}));
    EXPECT_TRUE(m.tail.empty());

    // Hidden run with an empty criterion and an extra condition.
    const std::string base = "select * from pessoa\n";
    // A blank criterion adds nothing, not even empty parentheses, which would be a syntax error.
    EXPECT_EQ(filterStatement(base, filterCondition("  ", "CODIGO > 1"), ""),
              "SELECT * FROM ( " + base + ") X where (CODIGO > 1)");
    // Both parts get their own parentheses, so an OR inside one cannot swallow the other through
    // AND's higher precedence.
    EXPECT_EQ(filterCondition("a = 1", "b = 2"), "(a = 1) AND (b = 2)");
    // The last argument adds 1 = 0, so the server checks the whole statement, sort included, but
    // returns no rows. It has to come before the ORDER BY part.
    EXPECT_EQ(filterStatement(base, "(a = 1)", "\"nome\" DESC", true),
              "SELECT * FROM ( " + base + ") X where (a = 1) and 1 = 0/* Clausula ORDER BY */ order by \"nome\" DESC");
    EXPECT_EQ(filterStatement(base, "", "", true), "SELECT * FROM ( " + base + ") X where 1 = 0");
}

TEST(FilterSql, SortListAndCommaText) {
    // The direction is split off the end of the item, so only the name is quoted. An item without
    // a direction stays as it was.
    EXPECT_EQ(sortList({"NOME desc", "CODIGO"}), "\"NOME\" desc,CODIGO");
    // Only the last word counts as the direction; the other blanks belong to the name.
    EXPECT_EQ(sortList({"Descrição do Item DESC", "NOME"}), "\"Descrição do Item\" desc,NOME");
    const std::vector<FilterColumn> cols = {{"NOME", "\"nome\"", db::FieldType::String},
                                            {"CODIGO", "\"codigo\"", db::FieldType::Integer},
                                            {"Descrição do Item", "\"Descrição do Item\"", db::FieldType::String}};
    // Here the displayed names are exchanged for the server's. The text is parsed, not copied, so
    // the refusals below hold for anything but columns with one optional direction.
    EXPECT_EQ(translateSortList("\"NOME\" desc,CODIGO", cols), "\"nome\" DESC,\"codigo\"");
    EXPECT_EQ(translateSortList(sortList({"Descrição do Item desc"}), cols), "\"Descrição do Item\" DESC");
    EXPECT_EQ(translateSortList(" ", cols), "");
    EXPECT_THROW(translateSortList("NOME; drop table x", cols), CriterionError);
    EXPECT_THROW(translateSortList("NOME, (select 1)", cols), CriterionError);
    EXPECT_THROW(translateSortList("NOME desc desc", cols), CriterionError);
    EXPECT_THROW(translateSortList("random()", cols), CriterionError);

    // An item is quoted when it holds a blank or a quote, and inner quotes are doubled, so
    // fromCommaText can find its end again.
    EXPECT_EQ(commaText({"NOME desc", "CODIGO", "a\"b"}), "\"NOME desc\",CODIGO,\"a\"\"b\"");
    EXPECT_EQ(fromCommaText("\"NOME desc\",CODIGO,\"a\"\"b\""), (std::vector<std::string>{"NOME desc", "CODIGO", "a\"b"}));
    EXPECT_EQ(fromCommaText("\"nome\""), std::vector<std::string>{"nome"});
    // Outside quotes a blank separates like a comma, and a leading blank is skipped. A comma at
    // the end announces one more item, which is empty, whereas an empty text has no items at all.
    EXPECT_EQ(fromCommaText(" A B,C,"), (std::vector<std::string>{"A", "B", "C", ""}));
    EXPECT_TRUE(fromCommaText("").empty());
}

TEST_F(FilterDb, ValidationInsideATransactionLeavesItUsable) {
    database().StartTransaction();
    // This row exists only inside the open transaction, so finding it again later proves that the
    // failed check did not undo earlier work.
    exec("insert into pessoa (codigo, nome) values (9, 'Nova')");
    db::Query bad;
    bad.SQL().Add("select * from pessoa where nome = 1");  // the server refuses the comparison
    EXPECT_THROW(checkStatement(bad), db::DatabaseError);
    db::Query good;
    good.SQL().Add("select * from pessoa where codigo = 9");
    // After an error PostgreSQL refuses further statements until a rollback, so this would fail if
    // checkStatement left the transaction in that state.
    EXPECT_NO_THROW(checkStatement(good));
    EXPECT_EQ(scalar("select nome from pessoa where codigo = 9"), "Nova");
    // Takes row 9 away again; other tests here count on four people.
    database().Rollback();
}
