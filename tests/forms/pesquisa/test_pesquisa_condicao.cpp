// The search condition of the lookup dialogs: the predicate per operator, the column expression per
// case mode and column type, the value always bound; and the same searches run through the dialogs
// against the database.
#include "forms/pesquisa_sql.h"
#include "forms/u_pesquisa_global2.h"
#include "forms/u_pesquisa_global5.h"
#include "tests/forms/pesquisa/pesquisa_fixture.h"

#include <QRadioButton>

using namespace orbek;

namespace {

// Each row is checked for both halves of the result: the text with the :WordSearch placeholder and
// the value to bind to it. LIKE operators carry their wildcards in the value, so the statement
// text is the same for Contendo, Iniciado and Finalizado.
TEST(CondicaoPesquisa, PredicadoPerOperator) {
    struct Caso {
        const char *operador, *texto, *valor;
    };
    for (const Caso& c : {Caso{"Contendo", "LIKE :WordSearch", "%ab c%"}, Caso{"Iniciado", "LIKE :WordSearch", "ab c%"},
                          Caso{"Finalizado", "LIKE :WordSearch", "%ab c"}, Caso{"=", "= :WordSearch", "ab c"},
                          Caso{"<", "< :WordSearch", "ab c"}, Caso{"<=", "<= :WordSearch", "ab c"},
                          Caso{">", "> :WordSearch", "ab c"}, Caso{">=", ">= :WordSearch", "ab c"},
                          Caso{"<>", "<> :WordSearch", "ab c"}}) {
        // The blanks and the tab around the text are trimmed before the wildcards go on, and the
        // inner space stays: Iniciado gives "ab c%". Untrimmed, the leading blanks would become
        // part of the pattern.
        const ComparacaoPesquisa p = MontaPredicado(c.operador, "  ab c \t");
        EXPECT_EQ(p.texto, c.texto) << c.operador;
        EXPECT_EQ(p.valor, db::Value(c.valor)) << c.operador;
    }
    // Only the operators of the lists reach the statement.
    for (const char* estranho : {"", "like", "= 1 or 1 =", "Contendo; drop"})
        EXPECT_THROW(MontaPredicado(estranho, "x"), std::invalid_argument) << estranho;
}

// LIKE needs text, so number and date columns are cast on that path, while a plain comparison in
// Identico mode leaves the column bare.
TEST(CondicaoPesquisa, ColumnExpressionPerModeAndType) {
    using db::FieldType;
    // valor is a db::Value because the bound type changes with the case: text, a double or a
    // DateTime.
    struct Caso {
        ColunaPesquisa coluna;
        ModoComparacao modo;
        const char *operador, *digitado, *linha;
        db::Value valor;
    };
    // The column names arrive already quoted and go into the condition as given.
    const ColunaPesquisa nome{"\"nome\"", FieldType::String}, valor{"\"valor\"", FieldType::Float},
        codigo{"\"codigo\"", FieldType::Integer}, data{"\"cadastro\"", FieldType::DateTime};
    // The case mode changes both sides alike: "ção" in Maiusculas is bound as "%ÇÃO%" against
    // Upper("nome"). For the Float column "12,5" is bound as the number 12.5 with ">", but with
    // Contendo it stays text and the column's point is turned into a comma to match it. "abc"
    // against the Integer column is no number and is bound as typed. The partial date "31/01"
    // works with Iniciado because the column is written out day first.
    for (const Caso& c : {
             Caso{nome, ModoComparacao::Maiusculas, "Contendo", "ção", "WHERE Upper(\"nome\") LIKE :WordSearch", "%ÇÃO%"},
             Caso{nome, ModoComparacao::Minusculas, "Iniciado", "ÇÃo", "WHERE Lower(\"nome\") LIKE :WordSearch", "ção%"},
             Caso{nome, ModoComparacao::Identico, "=", "Ção", "WHERE \"nome\" = :WordSearch", "Ção"},
             Caso{valor, ModoComparacao::Identico, ">", "12,5", "WHERE \"valor\" > :WordSearch", 12.5},
             Caso{valor, ModoComparacao::Maiusculas, "Contendo", "12,5",
                  "WHERE Upper(replace(CAST(\"valor\" AS varchar), '.', ',')) LIKE :WordSearch", "%12,5%"},
             Caso{codigo, ModoComparacao::Identico, "Finalizado", "04",
                  "WHERE CAST(\"codigo\" AS varchar) LIKE :WordSearch", "%04"},
             Caso{codigo, ModoComparacao::Identico, "=", "abc", "WHERE \"codigo\" = :WordSearch", "abc"},
             Caso{data, ModoComparacao::Identico, "=", "24/12/2025", "WHERE \"cadastro\" = :WordSearch",
                  db::DateTime::fromDate(2025, 12, 24)},
             Caso{data, ModoComparacao::Minusculas, "Iniciado", "31/01",
                  "WHERE Lower(to_char(\"cadastro\", 'DD/MM/YYYY')) LIKE :WordSearch", "31/01%"}}) {
        const ComparacaoPesquisa p = MontaCondicao(c.coluna, c.modo, c.operador, c.digitado);
        EXPECT_EQ(p.texto, c.linha) << c.digitado;
        EXPECT_EQ(p.valor, c.valor) << c.digitado;
    }
}

TEST(CondicaoPesquisa, ConditionReplacedBetweenTheMarkersAndOrderColumns) {
    db::Lines sql;
    EnvolveSql(sql, "SELECT * FROM (", "select a\nfrom t", ") T");
    sql.Add("ORDER BY \"a\"");
    EXPECT_EQ(TrocaCondicao(sql, "WHERE x LIKE :WordSearch"), 5);
    EXPECT_EQ(TrocaCondicao(sql, "WHERE y = :WordSearch"), 5);
    EXPECT_EQ(sql.Text(),
              "SELECT * FROM (\nselect a\nfrom t\n) T\n/* Clausula WHERE */\nWHERE y = :WordSearch\n"
              "/* Clausula ORDER BY */\nORDER BY \"a\"\n");
    // An all-capitals name comes out in lower case, as PostgreSQL stores unquoted names. A name
    // with mixed case is kept exactly, and a quote inside it is doubled so that it cannot end the
    // identifier.
    EXPECT_EQ(colunaPorNome("NOME"), "\"nome\"");
    EXPECT_EQ(colunaPorNome("Descrição"), "\"Descrição\"");
    EXPECT_EQ(colunaPorNome("Nome \"x\""), "\"Nome \"\"x\"\"\"");
}

// The same searches through the dialogs, against the database: each operator and case mode finds
// the rows it should, and the typed text never enters the statement.
struct Busca {
    const char* coluna;
    int operador;  // position in the dialog's list
    ModoComparacao modo;
    const char* texto;
    // Codes in the order the rows come back; an empty list means that the search finds nothing.
    std::vector<int> esperado;
};

// The mode is set before each search, because the previous choice would otherwise still be
// checked.
void marcaModo(PesquisaPorColuna& d, ModoComparacao m) {
    (m == ModoComparacao::Maiusculas ? d.RadioMaiuscula : m == ModoComparacao::Minusculas ? d.RadioMinuscula : d.RadioIdentico)
        ->setChecked(true);
}

TEST(CondicaoPesquisa, EachOperatorFindsItsRowsThroughTheDialog) {
    using M = ModoComparacao;
    // Several cases work in pairs. "Santander" and "santander" in Identico show that case counts
    // there. "<" with "c" and "<=" with "BRADESCO" both give 1 and 237, the second proving that
    // the bound itself is included. VALOR above 12,5 leaves out row 1, while Contendo with the
    // same text finds just that row.
    const std::vector<Busca> buscas{
        {"NOME", 1, M::Maiusculas, "banc", {1, 341}},
        {"NOME", 2, M::Maiusculas, " b ", {1, 237}},
        {"NOME", 3, M::Minusculas, "BANK", {399}},
        {"NOME", 4, M::Identico, "Santander", {33}},
        {"NOME", 4, M::Identico, "santander", {}},
        {"NOME", 5, M::Maiusculas, "c", {1, 237}},
        {"NOME", 6, M::Maiusculas, "BRADESCO", {1, 237}},
        {"NOME", 7, M::Maiusculas, "P", {33}},
        {"NOME", 8, M::Maiusculas, "O", {33, 399}},
        {"NOME", 9, M::Identico, "Bradesco", {1, 33, 104, 341, 399}},
        {"NOME", 1, M::Maiusculas, "o'b", {399}},
        {"NOME", 1, M::Maiusculas, "econô", {104}},
        {"NOME", 1, M::Maiusculas, "x'); drop table pesquisa_banco; --", {}},
        {"VALOR", 7, M::Identico, "12,5", {33, 237, 341}},
        {"VALOR", 1, M::Maiusculas, "12,5", {1}},
        {"CODIGO", 4, M::Identico, "104", {104}},
        {"CODIGO", 3, M::Identico, "04", {104}},
        {"CADASTRO", 2, M::Maiusculas, "31/01", {1}},
        {"CADASTRO", 4, M::Identico, "24/12/2025", {33}},
    };
    std::vector<std::vector<int>> achados;
    bool textoNoSql = false;
    // The callback is handed over before Open, since Open does not return until the dialog closes.
    // Results are therefore collected in outer variables and compared afterwards, and the callback
    // has to end by closing the dialog.
    test::enquantoAberto([&] {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        for (const Busca& b : buscas) {
            d.ComboBox1->setItemIndex(d.ComboBox1->findText(b.coluna));
            // The table counts operators from 1, the combo box from 0.
            d.ComboBox2->setItemIndex(b.operador - 1);
            marcaModo(d, b.modo);
            d.Word_Search->setText(QString::fromUtf8(b.texto));
            d.B_Pesquisa->Click();
            achados.push_back(test::codigos(d.Query));
            // The condition line ends in the parameter: the typed text is not in the statement.
            const db::Lines& sql = d.Query.SQL();
            const std::string& condicao = sql[sql.IndexOf(kClausulaWhere) + 1];
            // Texts under four bytes are not looked for, because they can occur in the condition
            // by themselves: "P" is already in "Upper".
            if (!condicao.ends_with(":WordSearch") ||
                (std::string(b.texto).size() >= 4 && condicao.find(b.texto) != std::string::npos)) {
                textoNoSql = true;
                ADD_FAILURE() << condicao;
            }
        }
        d.B_Cancela->Click();
    });
    EXPECT_TRUE(F_PesquisaGlobal2->Open(test::kBancosPorCodigo, 1, 2, 1, pgWordSearch).isNull());
    // Stops here on a different count, so the loop below never indexes past the end of achados.
    ASSERT_EQ(achados.size(), buscas.size());
    for (std::size_t i = 0; i < buscas.size(); ++i)
        EXPECT_EQ(achados[i], buscas[i].esperado) << buscas[i].coluna << " " << buscas[i].operador << " " << buscas[i].texto;
    EXPECT_FALSE(textoNoSql);

    // TF_PesquisaGlobal5's list starts with Iniciado; its third position is Contendo.
    std::vector<int> contendo;
    // The order of the two searches matters: "an" finds four rows and leaves the dialog open for
    // the next one, while "s" with Iniciado matches only Santander and closes it, so no button
    // follows.
    test::enquantoAberto([&] {
        TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        d.Word_Search->setText(QStringLiteral("an"));
        d.B_Localiza->Click();
        contendo = test::codigos(d.Query);
        d.ComboBox2->setItemIndex(0);
        d.Word_Search->setText(QStringLiteral("s"));
        d.B_Localiza->Click();  // one row: chosen
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(test::kBancosPorCodigo, 1, 2, 3, pgWordSearch), db::Value(33));
    EXPECT_EQ(contendo, (std::vector<int>{1, 33, 341, 399}));
}

} // namespace
