// The lookup dialogs as the user meets them: what Open returns (chosen column, null on every kind of
// cancel), the single-row choice of TF_PesquisaGlobal5 only after a search, ROWID hidden, search
// style and defaults, sorting by a title, the oldest dialog's bound search text, and the
// multi-select dialog of report filters.
#include "forms/title_sort.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "forms/u_pesquisa_global5.h"
#include "forms/u_pesquisa_global5_report.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/forms/pesquisa/pesquisa_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QRadioButton>

using namespace orbek;
using test::enquantoAberto;

namespace {

const std::string kPorCodigo = test::kBancosPorCodigo;

// ---- what Open returns ----

TEST(PesquisaGlobal5, ReturnsTheChosenRowsColumn) {
    // Locate puts the query on a row and B_OK takes that current row. The second argument of Open
    // picks the column to return, counting from 1: here 2 gives NOME, in the calls below 1 gives
    // CODIGO.
    enquantoAberto([] {
        F_PesquisaGlobal5->Query.Locate("CODIGO", db::Value(237));
        F_PesquisaGlobal5->B_OK->Click();
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kPorCodigo, 2, 2, 3, pgWordSearch), db::Value("Bradesco"));
    // Open leaves the query closed, so the result has to be read from the row before that.
    EXPECT_FALSE(F_PesquisaGlobal5->Query.Active());

    // Enter in the grid chooses; a double click too.
    enquantoAberto([] {
        F_PesquisaGlobal5->Query.Locate("CODIGO", db::Value(33));
        QTest::keyClick(F_PesquisaGlobal5->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kPorCodigo, 1, 2, 3, pgWordSearch), db::Value(33));
    enquantoAberto([] {
        F_PesquisaGlobal5->Query.Locate("CODIGO", db::Value(104));
        // The handler is called directly with the grid as its sender, so no mouse position has to
        // be worked out.
        F_PesquisaGlobal5->DBGrid1->OnDblClick(F_PesquisaGlobal5->DBGrid1);
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kPorCodigo, 1, 2, 3, pgWordSearch), db::Value(104));
}

TEST(PesquisaGlobal5, EveryCancelReturnsNullEvenAfterRowsWereFound) {
    // The three ways out are the button, Escape in the grid and closing the window.
    const std::vector<std::function<void(TF_PesquisaGlobal5&)>> cancelamentos{
        [](TF_PesquisaGlobal5& d) { d.B_Cancela->Click(); },
        [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); },
        [](TF_PesquisaGlobal5& d) { d.Close(); },
    };
    for (std::size_t i = 0; i < cancelamentos.size(); ++i) {
        bool achou = false;
        enquantoAberto([&] {
            TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
            d.Word_Search->setText(QStringLiteral("b"));
            d.B_Localiza->Click();
            // The search must find more than one row. With exactly one the dialog would choose it
            // and close before the cancel under test could run.
            achou = d.Query.RecordCount() > 1;
            cancelamentos[i](d);
        });
        EXPECT_TRUE(F_PesquisaGlobal5->Open(kPorCodigo, 1, 2, 3, pgWordSearch).isNull()) << i;
        EXPECT_TRUE(achou) << i;
        EXPECT_FALSE(F_PesquisaGlobal5->Query.Active());
    }
}

TEST(PesquisaGlobal5, ASingleRowIsChosenOnlyAfterASearch) {
    // Opening on one row waits for the user.
    bool aberto = false;
    // Visible with one row loaded means that the dialog did not choose by itself; B_OK then does
    // it.
    enquantoAberto([&] {
        aberto = F_PesquisaGlobal5->Visible() && F_PesquisaGlobal5->Query.RecordCount() == 1;
        F_PesquisaGlobal5->B_OK->Click();
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(std::string(test::kBancos) + " where codigo = 341", 1, 2, 3, pgWordSearch),
              db::Value(341));
    EXPECT_TRUE(aberto);

    // A search with one row chooses it; with several the first row is current and the dialog stays.
    int linhaAtual = 0;
    bool ficouAberto = false;
    enquantoAberto([&] {
        TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
        d.ComboBox2->setItemIndex(0);  // Iniciado
        d.Word_Search->setText(QStringLiteral("b"));
        // Moving to the last row first makes the check on linhaAtual meaningful: the search for
        // "b" finds 1 and 237, and the current row has to be back on 1.
        d.Query.Last();
        d.B_Localiza->Click();
        ficouAberto = d.Visible();
        linhaAtual = static_cast<int>(d.Query.FieldByName("CODIGO").asInteger());
        // "bradesco" leaves one row, so Enter both searches and closes the dialog with that row's
        // second column.
        d.Word_Search->setText(QStringLiteral("bradesco"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);  // Enter in the search text searches
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kPorCodigo, 2, 2, 3, pgWordSearch), db::Value("Bradesco"));
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(linhaAtual, 1);
}

TEST(PesquisaGlobal5, RowidIsNeitherSearchedNorShown) {
    QStringList colunas;
    bool visivel = true;
    enquantoAberto([&] {
        TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
        colunas = d.ComboBox1->items();
        auto* c = d.DBGrid1->columnByField(QStringLiteral("ROWID"));
        // A missing column counts as hidden too, so the test accepts either way of keeping ROWID
        // out of sight.
        visivel = c && c->visible();
        // The title click reopens the query, so the column is looked up again afterwards rather
        // than kept from before.
        d.DBGrid1->OnTitleClick(d.DBGrid1->columnByField(QStringLiteral("NOME")));  // reopened: still hidden
        c = d.DBGrid1->columnByField(QStringLiteral("ROWID"));
        visivel = visivel || (c && c->visible());
        d.Query.Locate("CODIGO", db::Value(399));
        d.B_OK->Click();
    });
    // PostgreSQL has no ROWID, so its ctid is given that name as text. With ROWID counted as
    // column 1, result column 2 is codigo.
    const db::Value r = F_PesquisaGlobal5->Open(
        "select ctid::text as \"ROWID\", codigo, nome from pesquisa_banco", 2, 2, 3, pgWordSearch);
    EXPECT_EQ(r, db::Value(399));  // ResultField counts ROWID
    EXPECT_EQ(colunas, (QStringList{"CODIGO", "NOME"}));
    EXPECT_FALSE(visivel);
}

TEST(PesquisaGlobal5, DefaultsStyleAndOrderColumn) {
    QString coluna, operador, primeiro;
    // The starting values are the opposite of what is expected below, so a callback that never ran
    // would fail the test instead of passing unnoticed.
    bool painel = true, menu = true, focoNaGrade = false;
    enquantoAberto([&] {
        TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
        // isVisibleTo asks whether the panel would show inside the dialog, whatever the state of
        // the window itself.
        painel = d.Panel1->isVisibleTo(&d);
        menu = d.Localizar1->isEnabled();
        focoNaGrade = d.ActiveControl() == d.DBGrid1;
        primeiro = QString::fromStdString(d.Query.FieldByName("NOME").asString());
        d.B_Cancela->Click();
    });
    // The order column is given with blanks around it and must still sort: the first row by name
    // is "Banco do Brasil".
    F_PesquisaGlobal5->Open(test::kBancos, 1, 2, 3, pgSingle, " NOME ");
    EXPECT_FALSE(painel);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(focoNaGrade);
    EXPECT_EQ(primeiro, "Banco do Brasil");

    enquantoAberto([&] {
        TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
        coluna = d.ComboBox1->Text();
        operador = d.ComboBox2->Text();
        painel = d.Panel1->isVisibleTo(&d);
        menu = d.Localizar1->isEnabled();
        primeiro = QString::fromStdString(d.Query.FieldByName("Nome do banco").asString());
        d.B_Cancela->Click();
    });
    // An order column with spaces and mixed case works only if it is quoted in the statement.
    // Default field 2 and operator 1 select "Nome do banco" and "Iniciado"; unlike in
    // TF_PesquisaGlobal2, position 1 is not Contendo.
    F_PesquisaGlobal5->Open("select codigo, nome as \"Nome do banco\" from pesquisa_banco", 1, 2, 1, pgWordSearch,
                            "Nome do banco");
    EXPECT_TRUE(painel);
    EXPECT_TRUE(menu);
    EXPECT_EQ(coluna, "Nome do banco");
    EXPECT_EQ(operador, "Iniciado");
    EXPECT_EQ(primeiro, "Banco do Brasil");
}

// The dialog is not opened here: the button follows the text as it changes. The dialog object is
// shared between tests, so the text is emptied again at the end.
TEST(PesquisaGlobal5, LocalizarOnlyWithText) {
    TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
    d.Word_Search->setText(QString());
    EXPECT_FALSE(d.B_Localiza->isEnabled());
    d.Word_Search->setText(QStringLiteral("x"));
    EXPECT_TRUE(d.B_Localiza->isEnabled());
    EXPECT_EQ(d.B_Localiza->hint(), "Localiza um registro");
    d.Word_Search->setText(QString());
}

TEST(PesquisaGlobal5, ARefusedStatementRaisesFromOpen) {
    // No callback is set up, because the exception leaves Open before the dialog shows.
    EXPECT_THROW(F_PesquisaGlobal5->Open("select nada from tabela_que_nao_existe", 1, 1, 1, pgWordSearch),
                 db::DatabaseError);
    EXPECT_FALSE(F_PesquisaGlobal5->Visible());
}

// ---- TF_PesquisaGlobal2 ----

TEST(PesquisaGlobal2, TitleClickOrdersAscendingAndSearchKeepsTheOrder) {
    std::vector<int> porNome, buscaOrdenada;
    QString operador;
    enquantoAberto([&] {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        operador = d.ComboBox2->Text();
        auto* nome = d.DBGrid1->columnByField(QStringLiteral("NOME"));
        d.DBGrid1->OnTitleClick(nome);
        // If a second click reversed the order, porNome would come out backwards. The column is
        // fetched again because the first click reopened the query.
        d.DBGrid1->OnTitleClick(d.DBGrid1->columnByField(QStringLiteral("NOME")));  // still ascending
        porNome = test::codigos(d.Query);
        d.Word_Search->setText(QStringLiteral("an"));
        d.B_Pesquisa->Click();
        // The expected 1, 341, 399, 33 is porNome without the rows that lack "an", so the search
        // was added to the sorted statement and did not reset it.
        buscaOrdenada = test::codigos(d.Query);
        // Goes back to the first row so that the value returned is known: code 1.
        d.Query.First();
        d.B_OK->Click();
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kPorCodigo, 1, 2, 1, pgWordSearch), db::Value(1));
    EXPECT_EQ(operador, "Contendo");
    EXPECT_EQ(porNome, (std::vector<int>{1, 237, 104, 341, 399, 33}));
    EXPECT_EQ(buscaOrdenada, (std::vector<int>{1, 341, 399, 33}));
}

// The keyboard of the column search: the text of the last search comes back selected (typing
// replaces it), Enter in the text searches, Enter in the grid chooses; the columns named only by a
// database name are titled as words.
TEST(PesquisaGlobal2, KeptTextSelectedEnterSearchesThenChooses) {
    // This first run only leaves "bra" behind as the last search text; its result is not used.
    enquantoAberto([] {
        F_PesquisaGlobal2->Word_Search->setText(QStringLiteral("bra"));
        F_PesquisaGlobal2->B_Pesquisa->Click();
        F_PesquisaGlobal2->B_OK->Click();
    });
    F_PesquisaGlobal2->Open(kPorCodigo, 1, 2, 1, pgWordSearch);
    QString kept, selected, titulo;
    std::vector<int> achados;
    enquantoAberto([&] {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        // As the plant's window: active, the focus in the search text.
        QApplication::setActiveWindow(&d);
        // The focus goes to the grid first so that the search text really receives it afterwards.
        // Qt sends no focus event to a widget that already has the focus.
        d.DBGrid1->setFocus(Qt::OtherFocusReason);
        d.Word_Search->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Text and selection are read before typing, which destroys both.
        kept = d.Word_Search->Text();
        selected = d.Word_Search->selectedText();
        titulo = d.DBGrid1->columnByField(QStringLiteral("NOME"))->caption;
        d.RadioMaiuscula->setChecked(true);  // the case choice stays from the last use
        // The typed keys replace the selected "bra". Without the selection they would be added to
        // it and no bank would match.
        QTest::keyClicks(d.Word_Search, QStringLiteral("santander"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        achados = test::codigos(d.Query);
        // This dialog stays open even when the search leaves one row, so choosing takes a second
        // Enter, in the grid.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kPorCodigo, 1, 2, 1, pgWordSearch), db::Value(33));
    EXPECT_EQ(kept, QStringLiteral("bra"));
    EXPECT_EQ(selected, QStringLiteral("bra"));
    EXPECT_EQ(titulo, QStringLiteral("Nome"));
    EXPECT_EQ(achados, std::vector<int>{33});
}

TEST(PesquisaGlobal2, SingleStyleHidesTheSearch) {
    bool painel = true, botao = true;
    enquantoAberto([&] {
        painel = F_PesquisaGlobal2->Panel1->isVisibleTo(F_PesquisaGlobal2);
        botao = F_PesquisaGlobal2->B_Pesquisa->isVisibleTo(F_PesquisaGlobal2);
        // Nothing moves the cursor, so OK returns the first row by code, column 2.
        F_PesquisaGlobal2->B_OK->Click();
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kPorCodigo, 2, 2, 1, pgSingle), db::Value("Banco do Brasil"));
    EXPECT_FALSE(painel);
    EXPECT_FALSE(botao);
}

// The caller's statement has a parameter of its own, bound through the last argument of Open. A
// search changes the statement text, and ATIVO must keep its value 0 through that: 104 and 341 on
// opening, then 341 alone after "itaú".
TEST(PesquisaGlobal2, TheStatementsOwnParametersAreBoundAndKeptThroughSearches) {
    std::vector<int> aberto, buscado;
    enquantoAberto([&] {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        aberto = test::codigos(d.Query);
        d.RadioMaiuscula->setChecked(true);  // the radio choice stays from the last use
        d.Word_Search->setText(QStringLiteral("itaú"));
        d.B_Pesquisa->Click();
        buscado = test::codigos(d.Query);
        d.B_OK->Click();
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open("select codigo, nome from pesquisa_banco where ativo = :ATIVO order by codigo", 1,
                                      2, 1, pgWordSearch, {{"ATIVO", db::Value(0)}}),
              db::Value(341));
    EXPECT_EQ(aberto, (std::vector<int>{104, 341}));
    EXPECT_EQ(buscado, (std::vector<int>{341}));
}

// ---- TF_PesquisaGlobal ----

TEST(PesquisaGlobal, SearchModesBindTheTypedText) {
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    // This dialog takes no arguments in Open: the caller fills in the statement, ResultField and
    // WordSearch beforehand. The dialog object is shared, so the statement of an earlier use has
    // to be cleared first.
    d.Query.SQL().Clear();
    d.Query.SQL().Add("select codigo, nome from pesquisa_banco where upper(nome) like :wordsearch order by codigo");
    d.ResultField = 2;
    d.WordSearch = true;
    // Old text that opening must clear; the callback checks that the field is empty.
    d.Word_Search->setText(QStringLiteral("sobra de antes"));
    struct Passo {
        QRadioButton* modo;
        const char *texto, *ligado;
        std::vector<int> esperado;
    };
    std::vector<std::string> inicio;
    std::vector<std::vector<int>> achados;
    std::vector<std::string> ligados;
    bool painel = false;
    enquantoAberto([&] {
        painel = d.Panel1->isVisibleTo(&d) && d.Pesquisar1->isEnabled() && d.Word_Search->Text().isEmpty();
        // On opening, the parameter is already bound to "%%", which matches any name, so the six
        // rows show before the first search.
        inicio = {d.Query.ParamByName("WordSearch").asString(), std::to_string(d.Query.RecordCount())};
        // The typed text is trimmed and put in capitals, because the statement compares
        // upper(nome). RadioButton2 adds the wildcard after it (" b " gives "B%"), RadioButton3
        // before it, RadioButton1 on both sides. Empty text therefore gives "%%" and brings back
        // the whole list.
        for (const Passo& p : {Passo{d.RadioButton2, " b ", "B%", {1, 237}}, Passo{d.RadioButton3, "bank", "%BANK", {399}},
                               Passo{d.RadioButton1, "o'b", "%O'B%", {399}}, Passo{d.RadioButton1, "", "%%", {1, 33, 104, 237, 341, 399}}}) {
            p.modo->setChecked(true);
            d.Word_Search->setText(QString::fromUtf8(p.texto));
            d.B_Pesquisa->Click();
            // Reads the parameter back from the query, which shows what was really bound and not
            // just which rows came.
            ligados.push_back(d.Query.ParamByName("WordSearch").asString());
            achados.push_back(test::codigos(d.Query));
        }
        d.RadioButton2->setChecked(true);
        d.Word_Search->setText(QStringLiteral("santa"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);  // the panel's Enter searches
        d.B_OK->Click();
    });
    EXPECT_EQ(d.Open(), db::Value("Santander"));
    EXPECT_TRUE(painel);
    EXPECT_EQ(inicio, (std::vector<std::string>{"%%", "6"}));
    EXPECT_EQ(ligados, (std::vector<std::string>{"B%", "%BANK", "%O'B%", "%%"}));
    EXPECT_EQ(achados, (std::vector<std::vector<int>>{{1, 237}, {399}, {399}, {1, 33, 104, 237, 341, 399}}));
    // The text of the last search is found in the parameter only, never in the statement.
    EXPECT_EQ(d.Query.SQL().Text().find("santa"), std::string::npos);
    // Puts the shared dialog back to its both-sides search for the tests that follow.
    d.RadioButton1->setChecked(true);
}

TEST(PesquisaGlobal, WithoutWordSearchThePanelHidesAndAMissingParameterIsReported) {
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    d.Query.SQL().Clear();
    d.Query.SQL().Add("select codigo, nome from pesquisa_banco order by codigo");
    d.ResultField = 1;
    d.WordSearch = false;
    // Starts opposite to the expected values, so a callback that did not run is noticed.
    bool painel = true, menu = true;
    int linhas = 0;
    enquantoAberto([&] {
        painel = d.Panel1->isVisibleTo(&d);
        menu = d.Pesquisar1->isEnabled();
        linhas = d.Query.RecordCount();
        d.B_OK->Click();
    });
    EXPECT_EQ(d.Open(), db::Value(1));
    EXPECT_FALSE(painel);
    EXPECT_FALSE(menu);
    EXPECT_EQ(linhas, 6);

    // WordSearch without the parameter in the statement: the data layer's error reaches the
    // error route when the dialog shows.
    test::RoutedErrors erros;
    // The statement still has no :wordsearch, so switching WordSearch on makes the dialog look for
    // a parameter that does not exist. The dialog shows all the same and has to be cancelled.
    d.WordSearch = true;
    enquantoAberto([&] { d.B_Cancela->Click(); });
    EXPECT_TRUE(d.Open().isNull());
    // Has to hold before messages[0] is read.
    ASSERT_EQ(erros.messages.size(), 1u);
    EXPECT_NE(erros.messages[0].find("WordSearch"), std::string::npos);
    // The flag belongs to the shared dialog and would reach the next test.
    d.WordSearch = false;
}

// ---- AlternaOrdemGrid ----

class OrdemGrid : public ::testing::Test {
protected:
    // The grid gets its own query through a data source, with no dialog around it, so the sort
    // function is tested alone.
    void SetUp() override {
        fonte.setDataSet(&q);
        grade = new ui::DBGrid(nullptr, QStringLiteral("DBGrid1"));
        grade->setDataSource(&fonte);
    }
    // The grid has no parent to delete it. TearDown runs before the members are destroyed, so the
    // grid goes while the data source and query it uses still exist.
    void TearDown() override { delete grade; }
    // Fetches the column for each click, since the click reopens the query and an older pointer
    // may no longer be good.
    void clica(const char* campo) { AlternaOrdemGrid(grade, grade->columnByField(QString::fromUtf8(campo))); }
    db::Query q;
    db::DataSource fonte;
    ui::DBGrid* grade = nullptr;
};

TEST_F(OrdemGrid, TogglesAscendingAndDescendingKeepingConditionAndParameters) {
    q.SQL().Add("select codigo, nome from pesquisa_banco");
    q.SQL().Add("where codigo > :MINIMO");
    q.ParamByName("MINIMO").setAsInteger(1);
    q.Open();
    clica("NOME");
    // The caller's statement is wrapped as a subquery, so its WHERE stays inside untouched and the
    // ORDER BY comes after its own marker line. The direction is repeated as a comment at the end
    // of the line.
    EXPECT_EQ(q.SQL().lines(), (std::vector<std::string>{"SELECT * FROM (", "select codigo, nome from pesquisa_banco",
                                                         "where codigo > :MINIMO", ") X", kClausulaOrderBy,
                                                         "ORDER BY \"nome\" ASC /* ORDER ASC */"}));
    EXPECT_EQ(test::codigos(q), (std::vector<int>{237, 104, 341, 399, 33}));
    clica("NOME");
    EXPECT_EQ(q.SQL()[q.SQL().Count() - 1], "ORDER BY \"nome\" DESC /* ORDER DESC */");
    // The second click replaces the last line only. Wrapping again would make the statement longer
    // with each click.
    EXPECT_EQ(q.SQL().Count(), 6);  // wrapped once
    EXPECT_EQ(test::codigos(q), (std::vector<int>{33, 399, 341, 104, 237}));
    // A different column starts ascending again, although the last sort was descending.
    clica("CODIGO");
    EXPECT_EQ(test::codigos(q), (std::vector<int>{33, 104, 237, 341, 399}));
    EXPECT_EQ(q.ParamByName("MINIMO").asInteger(), 1);
}

TEST_F(OrdemGrid, TheSearchConditionStaysWhateverWordsWindowsAndLiteralsHold) {
    // "order by" inside a window and "where"/"order by" inside a literal come before the WHERE.
    q.SQL().Add("select codigo, nome, row_number() over (order by codigo desc) as posicao,");
    q.SQL().Add("       'where x order by y' as texto");
    q.SQL().Add("  from pesquisa_banco");
    q.SQL().Add(" where codigo > :MINIMO order by codigo");
    // The lower limit of 200 removes 1, 33 and 104. If sorting lost the condition or the
    // parameter, those rows would come back.
    q.ParamByName("MINIMO").setAsInteger(200);
    q.Open();
    const std::vector<int> filtrados = test::codigos(q);
    ASSERT_EQ(filtrados, (std::vector<int>{237, 341, 399}));
    clica("NOME");
    EXPECT_EQ(test::codigos(q), (std::vector<int>{237, 341, 399}));  // the same rows, by name
    // By name these three rows happen to come in the same order as by code, so only the descending
    // click proves that the sort took effect.
    clica("NOME");
    EXPECT_EQ(test::codigos(q), (std::vector<int>{399, 341, 237}));
    // TEXTO holds the same literal in each row, so the order is not defined and only the number of
    // rows is checked.
    clica("TEXTO");
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.ParamByName("MINIMO").asInteger(), 200);
}

TEST_F(OrdemGrid, AFailingOrderShowsErroNoFiltroAndKeepsThePreviousStatement) {
    // PostgreSQL cannot order by a json column, so the statement opens normally and fails only
    // when the title of J is clicked.
    q.SQL().Add("select codigo, '{}'::json as j from pesquisa_banco order by codigo");
    q.Open();
    const std::string antes = q.SQL().Text();
    // Has to exist before the click, so that it receives the error box instead of a user having to
    // close it.
    ui::ScriptedDialogs caixas;
    clica("J");
    ASSERT_EQ(caixas.messages().size(), 1u);
    EXPECT_EQ(caixas.last().text, "Erro no filtro!");
    EXPECT_EQ(caixas.last().type, ui::MsgType::Error);
    // After the failure the old text is back and the query is open again, so the user still sees
    // the rows from before.
    EXPECT_EQ(q.SQL().Text(), antes);
    EXPECT_TRUE(q.Active());
}

// ---- TF_PesquisaGlobal5Report ----

class Pesquisa5Report : public ::testing::Test {
protected:
    // One dialog object serves all the tests of this fixture, so they count on Open resetting its
    // parameters at the end.
    TF_PesquisaGlobal5Report& d = *F_PesquisaGlobal5Report;
    // Sets just these three parameters; the others keep the defaults that Open restores.
    void multipla(const std::string& sql, int resultField = 1) {
        d.parametrosPesquisa.Sql = sql;
        d.parametrosPesquisa.ResultField = resultField;
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    // Toggles the tick of the row found, so a second call for the same code removes it.
    void marca(int codigo) {
        d.Query.Locate("CODIGO", db::Value(codigo));
        d.cxGrid1->toggleCheck(d.grdColunSelecionado->index());
    }
    // The constant column sel holds the ticks. The column ativo is what makes the dialog show its
    // active/inactive filter.
    const std::string sel = "select 0 as sel, codigo, nome, ativo from pesquisa_banco order by codigo";
};

TEST_F(Pesquisa5Report, TickedRowsInRowOrderAndTheActiveFilter) {
    std::vector<int> iniciais, inativos, ambos, aposAviso;
    QStringList colunas;
    bool painelAtivo = false;
    ui::ScriptedDialogs caixas;
    multipla(sel);
    enquantoAberto([&] {
        painelAtivo = d.pnlAtivo->isVisibleTo(&d) && d.pnlMultiplasSelecao->isVisibleTo(&d);
        colunas = d.ComboBox1->items();
        iniciais = test::codigos(d.Query);
        // The dialog opens with active rows only. Inactive is switched on before active is
        // switched off, so the filter goes from four rows to six to two without passing through
        // the refused state where neither is checked.
        d.chkInativos->setChecked(true);  // both: no filter
        ambos = test::codigos(d.Query);
        d.chkAtivos->setChecked(false);  // inactive only
        inativos = test::codigos(d.Query);
        d.chkInativos->setChecked(false);  // neither: refused, rows kept
        aposAviso = test::codigos(d.Query);
        // Active rows have to be listed again, because the codes ticked next (399, 1 and 237) are
        // among them.
        d.chkAtivos->setChecked(true);
        marca(399);
        marca(1);
        marca(237);
        marca(237);  // ticked twice: not chosen
        d.B_OK->Click();
    });
    const auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    // 399 was ticked before 1, yet the result follows the order of the rows. Values come back as
    // text, and ResultField 1 means CODIGO, so the sel column is not counted.
    EXPECT_EQ(*r, (std::vector<std::string>{"1", "399"}));
    EXPECT_TRUE(painelAtivo);
    // The tick and active columns are not offered for searching.
    EXPECT_EQ(colunas, (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(iniciais, (std::vector<int>{1, 33, 237, 399}));
    EXPECT_EQ(ambos, (std::vector<int>{1, 33, 104, 237, 341, 399}));
    EXPECT_EQ(inativos, (std::vector<int>{104, 341}));
    EXPECT_EQ(aposAviso, inativos);
    ASSERT_EQ(caixas.messages().size(), 1u);
    EXPECT_EQ(caixas.last().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    // Parameters reset after OK.
    EXPECT_TRUE(d.parametrosPesquisa.Sql.empty());
    EXPECT_FALSE(d.parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_F(Pesquisa5Report, SelectAllInvertAndDoubleClick) {
    std::vector<std::string> depoisDeInverter;
    multipla(sel, 2);
    // Six rows are shown. Select all ticks them, unticking 33 and inverting leaves 33 alone,
    // clearing and inverting ticks all six again. Unticking 1, 33, 104 and 237 leaves 341 and 399.
    enquantoAberto([&] {
        d.chkInativos->setChecked(true);
        d.Query.Locate("CODIGO", db::Value(104));
        d.b_SelecionarTodos->Click();
        EXPECT_EQ(d.Query.FieldByName("CODIGO").asInteger(), 104);  // back on its row
        marca(33);
        d.b_InverterSelecao->Click();  // only 33 ticked
        d.b_DesmarcarTodos->Click();
        d.b_InverterSelecao->Click();  // all ticked again
        marca(1);
        marca(33);
        marca(104);
        marca(237);
        d.Query.Locate("CODIGO", db::Value(341));
        // Row 341 is already ticked here, so the double click must set the tick and not toggle it;
        // otherwise "Itaú Unibanco" would be missing from the result.
        d.cxGrid1->OnDblClick(d.cxGrid1);  // ticks 341 and chooses
    });
    const auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (std::vector<std::string>{"Itaú Unibanco", "O'Brien Bank"}));
}

TEST_F(Pesquisa5Report, OneRowIsReturnedEvenUntickedAndIsNotChosenOnOpen) {
    bool aberto = false;
    multipla("select 0 as sel, codigo, nome from pesquisa_banco where codigo = 104");
    enquantoAberto([&] {
        aberto = d.Visible() && d.Query.RecordCount() == 1;
        // Nothing was ticked: with a single row, OK returns that row anyway.
        d.B_OK->Click();
    });
    const auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (std::vector<std::string>{"104"}));
    EXPECT_TRUE(aberto);
}

TEST_F(Pesquisa5Report, ActiveColumnFoundFromAnAliasAndRowsColoured) {
    // Not ticking: the current row's value. "ATIVO" only as an alias turns the filter on.
    d.parametrosPesquisa.Sql = "select codigo, nome, (codigo < 300)::int as ativo from pesquisa_banco order by codigo";
    d.parametrosPesquisa.ResultField = 2;
    std::vector<int> ativos;
    QColor atual, inativo, ativo;
    enquantoAberto([&] {
        ativos = test::codigos(d.Query);
        // Shows all six rows, so that the row numbers below are fixed: 0 is code 1, 1 is code 33,
        // 4 is code 341.
        d.chkInativos->setChecked(true);
        d.Query.Locate("CODIGO", db::Value(1));
        // Asks the grid's style handler directly for one cell, so colours are checked without
        // painting anything.
        auto estilo = [&](int linha) {
            ui::CellStyle s;
            d.cxGrid1->OnCellStyle(d.cxGrid1->cellAt(linha, d.grdColunas[1]->index()), s);
            return s;
        };
        // Row 0 is the current row, and the current row has its own background. The text colours
        // are read from other rows, where only the active state decides.
        atual = estilo(0).background;
        ativo = estilo(1).text;     // 33
        inativo = estilo(4).text;   // 341
        d.Query.Locate("CODIGO", db::Value(33));
        // Without multiple selection the result holds one value, from the row that is current when
        // OK is clicked.
        d.B_OK->Click();
    });
    const auto r = d.Open();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (std::vector<std::string>{"Santander"}));
    EXPECT_EQ(ativos, (std::vector<int>{1, 33, 104, 237}));
    EXPECT_EQ(atual, QColor(10, 36, 106));
    EXPECT_EQ(ativo, QColor(Qt::black));
    EXPECT_EQ(inativo, QColor(Qt::red));
}

TEST_F(Pesquisa5Report, CancelReturnsNoneAndResetsTheParameters) {
    multipla(sel, 2);
    // A value other than the default, so the check for 3 below shows a real reset.
    d.parametrosPesquisa.DefaultOperator = 1;
    enquantoAberto([&] {
        // A ticked row must not be returned after cancel.
        marca(1);
        d.B_Cancela->Click();
    });
    EXPECT_FALSE(d.Open().has_value());
    // A reference, not a copy, so it shows the parameters as Open left them.
    const TParametrosPesquisa& p = d.parametrosPesquisa;
    EXPECT_TRUE(p.Sql.empty());
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_TRUE(p.nomeCampoAtivo.empty());
    EXPECT_EQ(p.Style, pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);

    // A statement the database refuses: none, the error shown, parameters reset.
    test::RoutedErrors erros;
    d.parametrosPesquisa.Sql = "select * from tabela_que_nao_existe";
    // Here a refused statement gives an empty result and the error goes to the error route,
    // whereas Open of TF_PesquisaGlobal5 throws. Callers cannot tell it from a cancel by the
    // result alone.
    EXPECT_FALSE(d.Open().has_value());
    EXPECT_EQ(erros.messages.size(), 1u);
    EXPECT_TRUE(d.parametrosPesquisa.Sql.empty());
}

} // namespace
