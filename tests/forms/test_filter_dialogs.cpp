// The filter dialogs over a list query: the criteria dialog rewrites the WHERE section (values
// bound), keeps the sort, refuses bad criteria and leaves the list alone on Cancel; the expression
// dialog builds the wrapped statement from its buttons, its typed criterion and its sort list, and
// refuses injected SQL; the two parameter-dialog bases close as their callers expect.
#include "forms/c_filter.h"
#include "forms/c_filter5.h"
#include "forms/title_sort.h"
#include "forms/u_filtro_global.h"
#include "forms/u_filtro_global2.h"
#include "platform/db/errors.h"
#include "platform/ui/data_grid.h"
#include "tests/forms/filter_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gmock/gmock.h>

using namespace orbek;
using test::FilterDb;
using test::nomes;
using ::testing::HasSubstr;

namespace {

// A newer list's query: a base statement with a parameter, sorted by a title click.
void listaOrdenada(db::Query& lista) {
    // The base statement is a single line, so after the wrap it can be read back whole as
    // SQL()[1]. MINIMO = 2 leaves three of the four people (Bento, Bruno, Carla), which lets later
    // results show that the list's own parameter is still bound after a rewrite.
    lista.SQL().Add("select * from (select codigo, nome, peso, nascimento from pessoa where codigo >= :MINIMO) p");
    sortByMarkers(lista.SQL(), "\"nome\"", WhereMarkerRule::WhenMissingFromText);
    lista.ParamByName("MINIMO").setAsInteger(2);
    lista.Open();
}

// Runs the criteria dialog over the list with these rows, answering with a click of `botao`.
void filtra(TF_FiltroGlobal2* d, db::Query& lista, const std::vector<std::vector<db::Value>>& linhas,
            ui::SpeedButton* botao) {
    // Closing and reopening drops the rows of the previous run, so one dialog can be filtered
    // several times; the run with no rows depends on this.
    d->Q_Criterio.Close();
    d->Q_Criterio.Open();
    // A row is connector, field, operator, first value, second value; a null second value is for
    // operators that take one value or none.
    for (const auto& l : linhas) d->Q_Criterio.AppendRecord(l);
    // The click has to be queued first, because Filtro shows the dialog modally and does not
    // return until a button closes it.
    test::later([botao] { botao->Click(); });
    d->Filtro(lista);
}

// The people list opened and an expression dialog over its statement.
TF_FiltroGlobal* dialogoSobre(db::Query& lista) {
    lista.SQL().setText(FilterDb::kPessoas);
    lista.Open();
    auto* d = ui::create<TF_FiltroGlobal>(nullptr);
    // The dialog wraps this text, not the query itself, so it must be set before Filtro is called.
    // The caller frees the dialog.
    d->SQL_MAINTABLE = lista.SQL().Text();
    return d;
}

// Searches by the field name held in Items(), not by the caption on screen. A name that is not
// listed gives -1, which leaves no row selected.
int selecionaCampo(ListBox* lista, const QString& nome) {
    const int i = static_cast<int>(lista->Items().indexOf(nome));
    lista->setCurrentRow(i);
    return i;
}

} // namespace

// The same dialog and list go through four runs, so each later run also checks that the WHERE
// section is replaced and not added to.
TEST_F(FilterDb, CriteriaDialogRewritesTheWhereSectionWithBoundValuesAndKeepsTheSort) {
    ui::ScriptedDialogs script;
    db::Query lista;
    listaOrdenada(lista);
    // The title click already wrapped the list's statement.
    const std::string base = lista.SQL()[1];
    EXPECT_EQ(lista.SQL()[0], kInicioEnvolvido);
    auto* d = ui::create<TF_FiltroGlobal2>(nullptr);

    // The first row's connector is not written, while the second's "OU" becomes OR. INICIADO takes
    // one parameter and ENTRE two, hence FILTRO_1 to FILTRO_3. Bento and Bruno match by name;
    // Carla can match only by her birth date in 2022.
    filtra(d, lista, {{"E", "NOME", "INICIADO", "B", db::Value()}, {"OU", "NASCIMENTO", "ENTRE", "01/01/2022", "31/12/2022"}},
           d->B_OK);
    EXPECT_TRUE(d->OK);
    // The line positions matter to the checks below: 0 to 2 are the wrapped base, 3 and 4 open the
    // WHERE section, and the criteria start at 5. The ORDER BY section has to stay last.
    EXPECT_EQ(lista.SQL().lines(),
              (std::vector<std::string>{kInicioEnvolvido, base, kFimEnvolvido, "/* Clausula WHERE */", "WHERE ",
                                        "  \"nome\" LIKE :FILTRO_1", "OR  \"nascimento\" BETWEEN :FILTRO_2 AND :FILTRO_3",
                                        "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    EXPECT_EQ(nomes(lista), (std::vector<std::string>{"Bento", "Bruno", "Carla"}));
    // The default is the first field of the list's query, kept by name, while the combo shows its
    // caption.
    EXPECT_EQ(d->CampoDefault, "CODIGO");
    EXPECT_EQ(d->DBComboBox1->items().first(), QStringLiteral("Código"));

    // A value carrying SQL is only a value; two criteria on one field joined by OU.
    filtra(d, lista, {{"E", "NOME", "IGUAL", "x' or '1'='1", db::Value()}, {"OU", "NOME", "IGUAL", " Carla ", db::Value()}},
           d->B_OK);
    // The quote-laden value stays out of the text, which holds just a marker. The blanks around "
    // Carla " are trimmed before the comparison, or the equality would find nobody.
    EXPECT_EQ(lista.SQL()[6], "OR  \"nome\" = :FILTRO_2");
    EXPECT_EQ(nomes(lista), std::vector<std::string>{"Carla"});
    EXPECT_EQ(scalar("select count(*) from pessoa"), "4");

    // "NULO" ignores its values and ends its line in a blank.
    filtra(d, lista, {{"E", "PESO", "NULO", "1", "2"}}, d->B_OK);
    EXPECT_EQ(lista.SQL()[5], "  \"peso\" IS NULL ");
    EXPECT_EQ(nomes(lista), std::vector<std::string>{"Bruno"});

    // No criteria: the previous filter goes, the sort stays.
    filtra(d, lista, {}, d->B_OK);
    // With no rows the marker comment and the WHERE line go too, so no empty WHERE is left in
    // front of the ORDER BY.
    EXPECT_EQ(lista.SQL().lines(), (std::vector<std::string>{kInicioEnvolvido, base, kFimEnvolvido,
                                                             "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    EXPECT_EQ(nomes(lista), (std::vector<std::string>{"Bento", "Bruno", "Carla"}));
    EXPECT_TRUE(script.messages().empty());
    d->Free();
}

// The field lists show the fields' captions (the list grid's titles, else the names spelt as
// words); the criteria and the sort keep the names the statement is written with.
TEST_F(FilterDb, FieldListsShowCaptionsAndKeepTheNames) {
    ui::ScriptedDialogs script;
    db::Query lista;
    listaOrdenada(lista);
    QWidget tela;
    auto* grade = new ui::DBGrid(&tela, QStringLiteral("Grade"));
    // NOME is the one field with a grid title; the other three show the fallback, such as CODIGO
    // spelt "Código".
    grade->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome do Cliente"), 120);
    auto* d = ui::create<TF_FiltroGlobal2>(nullptr);
    // The titles are read before Filtro, since the combo is already expected to show them while
    // the dialog is open.
    d->Titulos.leGrades(tela);
    d->Q_Criterio.Close();
    d->Q_Criterio.Open();
    test::later([d] {
        EXPECT_EQ(d->DBComboBox1->items(),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Peso"),
                               QStringLiteral("Nascimento")}));
        d->Q_Criterio.Append();
        EXPECT_EQ(d->DBComboBox1->Text(), QStringLiteral("Código"));  // the new row's default field
        d->DBComboBox1->setItemIndex(1);
        // Qt emits activated for a user's choice and not for an index set by code, so the signal
        // is sent by hand to make the dialog store the field.
        emit d->DBComboBox1->activated(1);  // the user's choice
        d->Q_Criterio.FieldByName("OPERADOR").setAsString("INICIADO");
        d->Q_Criterio.FieldByName("VALOR1").setAsString("C");
        d->Q_Criterio.Post();
        d->B_OK->Click();
    });
    d->Filtro(lista);
    EXPECT_TRUE(d->OK);
    // The row stores the name NOME although "Nome do Cliente" was picked; the caption would not be
    // a column the statement could use.
    EXPECT_EQ(d->Q_Criterio.FieldByName("CAMPO").asString(), "NOME");
    EXPECT_EQ(lista.SQL()[5], "  \"nome\" LIKE :FILTRO_1");
    EXPECT_EQ(nomes(lista), std::vector<std::string>{"Carla"});
    d->Free();

    db::Query pessoas;
    auto* e = dialogoSobre(pessoas);
    e->Titulos.leGrades(tela);
    // The inner quotes keep "NOME desc" as one entry; without them the blank could split it in
    // comma text.
    e->setOrderByCommaText("\"NOME desc\"");
    // Cancel is enough here: the lists are filled when the dialog opens and can still be read
    // after Filtro returns.
    test::later([e] { e->B_Cancela->Click(); });
    e->Filtro(pessoas, false);
    EXPECT_TRUE(e->ListFieldWhere->Items().contains("NOME"));
    QStringList mostrados;
    for (int i = 0; i < e->ListFieldWhere->count(); ++i) mostrados << e->ListFieldWhere->item(i)->text();
    EXPECT_TRUE(mostrados.contains(QStringLiteral("Nome do Cliente"))) << mostrados.join(",").toStdString();
    EXPECT_FALSE(mostrados.contains(QStringLiteral("NOME")));
    // Items() gives the entry as the sort needs it, and the row's text gives the caption, with
    // "desc" shown as "(decrescente)".
    EXPECT_EQ(e->ListFieldOrderSelect->Items(), QStringList{"NOME desc"});
    EXPECT_EQ(e->ListFieldOrderSelect->item(0)->text(), QStringLiteral("Nome do Cliente (decrescente)"));
    EXPECT_EQ(e->OrderByCommaText(), "\"NOME desc\"");
    e->Free();
}

TEST_F(FilterDb, CriteriaDialogLeavesTheListAsItWasOnCancelOrABadCriterion) {
    ui::ScriptedDialogs script;
    db::Query lista;
    listaOrdenada(lista);
    const std::vector<std::string> antes = lista.SQL().lines();
    int aberturas = 0;
    // Hooked after listaOrdenada has opened the list, so that first opening is not counted and a
    // final 0 means the list was not reopened.
    lista.AfterOpen = [&](db::DataSet&) { ++aberturas; };
    auto* d = ui::create<TF_FiltroGlobal2>(nullptr);

    filtra(d, lista, {{"E", "NOME", "IGUAL", "Bento", db::Value()}}, d->B_Cancela);
    EXPECT_FALSE(d->OK);

    // The database refuses comparing a number column with a text.
    filtra(d, lista, {{"E", "PESO", "IGUAL", "pesado", db::Value()}}, d->B_OK);
    // A refusal by the database ends in a message and OK = false, with Filtro returning normally,
    // unlike the bad date below, which throws out of Filtro.
    EXPECT_FALSE(d->OK);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Erro no Critério de Seleção!")});
    EXPECT_EQ(script.last().type, ui::MsgType::Error);

    // A date that does not read: its message, then a silent abort.
    script.clear();
    // 31/02/2022 has the right shape but is no real day, so the check must go beyond the format.
    EXPECT_THROW(filtra(d, lista, {{"E", "NASCIMENTO", "IGUAL", "31/02/2022", db::Value()}}, d->B_OK), SilentAbort);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA")});

    // Compared once after all three failed runs, so a change left by any of them would show here.
    EXPECT_EQ(lista.SQL().lines(), antes);
    EXPECT_TRUE(lista.Active());
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(nomes(lista), (std::vector<std::string>{"Bento", "Bruno", "Carla"}));
    d->Free();
}

TEST_F(FilterDb, CriteriaGridDefaultsAndValueSwitches) {
    db::Query lista;
    listaOrdenada(lista);
    auto* d = ui::create<TF_FiltroGlobal2>(nullptr);
    d->Q_Criterio.Open();
    test::later([&] {
        test::showActive(d);
        d->DBNavigator1->BtnClick(ui::DBNavigator::nbInsert);
        // The inserted row starts with the defaults E, IGUAL and the list's first field, so it is
        // a usable criterion once a value is typed.
        EXPECT_EQ(d->Q_Criterio["CONECTOR"].asString(), "E");
        EXPECT_EQ(d->Q_Criterio["OPERADOR"].asString(), "IGUAL");
        EXPECT_EQ(d->Q_Criterio["CAMPO"].asString(), "CODIGO");
        d->Q_Criterio["VALOR1"].setAsString("1");
        d->Q_Criterio["VALOR2"].setAsString("2");

        // Any operator but "ENTRE" clears the second value; "NULO" both.
        auto escolhe = [&](const QString& op) {
            const int i = static_cast<int>(d->DBComboBox2->items().indexOf(op));
            d->DBComboBox2->setCurrentIndex(i);
            // Setting the index does not emit activated, and the clearing of the values hangs on
            // that signal.
            emit d->DBComboBox2->activated(i);
        };
        escolhe(QStringLiteral("ENTRE"));
        EXPECT_EQ(d->Q_Criterio["VALOR2"].asString(), "2");
        // The click on the edit sets ReadOnly from the current operator: the second value is
        // writable for ENTRE and locked for MAIOR, and NULO locks the first value as well.
        d->DBEdit2Click(nullptr);
        EXPECT_FALSE(d->DBEdit2->ReadOnly());
        escolhe(QStringLiteral("MAIOR"));
        EXPECT_EQ(d->Q_Criterio["OPERADOR"].asString(), "MAIOR");
        EXPECT_TRUE(d->Q_Criterio["VALOR2"].isNull());
        EXPECT_EQ(d->Q_Criterio["VALOR1"].asString(), "1");
        d->DBEdit2Click(nullptr);
        EXPECT_TRUE(d->DBEdit2->ReadOnly());
        escolhe(QStringLiteral("NULO"));
        EXPECT_TRUE(d->Q_Criterio["VALOR1"].isNull());
        d->DBEdit1Click(nullptr);
        EXPECT_TRUE(d->DBEdit1->ReadOnly());

        // A second row; the grid shows the first row's values in its own panel.
        d->DBNavigator1->BtnClick(ui::DBNavigator::nbInsert);
        // The new row went in before the current one, so it is now panel 0 and the NULO row has
        // moved to panel 1.
        d->Q_Criterio.Post();
        EXPECT_EQ(d->Q_Criterio.RecordCount(), 2);
        EXPECT_EQ(d->DBCtrlGrid1->PanelIndex(), 0);  // inserted before the current row
        EXPECT_EQ(d->DBCtrlGrid1->panelText(1, 2), QStringLiteral("NULO"));
        // Deletes the current row, which is the new one. The NULO row on CODIGO is left and gives
        // the single criterion checked after Filtro.
        d->DBNavigator1->BtnClick(ui::DBNavigator::nbDelete);
        EXPECT_EQ(d->Q_Criterio.RecordCount(), 1);
        d->B_OK->Click();
    });
    d->Filtro(lista);
    EXPECT_TRUE(d->OK);
    // No row can match, as the base asks for codigo >= 2, yet OK is true: an empty result is a
    // valid filter.
    EXPECT_EQ(lista.SQL()[5], "  \"codigo\" IS NULL ");
    d->Free();
}

TEST_F(FilterDb, ExpressionDialogHiddenRunWrapsTheBaseWithTheExtraCondition) {
    ui::ScriptedDialogs script;
    db::Query lista;
    auto* d = dialogoSobre(lista);
    const std::string base = d->SQL_MAINTABLE;
    d->CONDICAO_EXTRA = "codigo > 1";
    // With true as the second argument no dialog is shown, so no click is queued. The extra
    // condition is put in brackets as written and yields no parameters, unlike a typed criterion.
    EXPECT_EQ(d->Filtro(lista, true), "SELECT * FROM ( " + base + ") X where (codigo > 1)");
    EXPECT_EQ(d->ParametersCount, 0);

    // A hidden run whose statement fails: the message, then a silent abort.
    d->CONDICAO_EXTRA = "codigo > 'x'";
    // The text parses but the database refuses to compare a number with 'x', so the hidden run
    // must try the statement before handing it back.
    EXPECT_THROW(d->Filtro(lista, true), SilentAbort);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_THAT(script.last().text.toStdString(),
                HasSubstr("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
    d->Free();
}

TEST_F(FilterDb, ExpressionDialogBuildsCriterionAndSortAndHandsBackItsParameters) {
    ui::ScriptedDialogs script;
    db::Query lista;
    auto* d = dialogoSobre(lista);
    const std::string base = d->SQL_MAINTABLE;
    // Typed names are quoted and in upper case; the built statement has them in lower case, with
    // both literals replaced by markers.
    d->MemoWhere->setText(" \"NOME\" like 'B%' OR \"PESO\" < 360");
    test::later([&] {
        EXPECT_EQ(d->ListFieldOrder->Items().size(), 5);
        selecionaCampo(d->ListFieldOrder, "NOME");
        d->ckDesc->setChecked(true);
        d->B_adiciona->Click();
        // The box is read at each click of B_adiciona, so it must be unticked before CODIGO is
        // added or that entry would be descending too.
        d->ckDesc->setChecked(false);
        selecionaCampo(d->ListFieldOrder, "CODIGO");
        d->B_adiciona->Click();
        selecionaCampo(d->ListFieldOrder, "PESO");
        d->B_adiciona->Click();
        selecionaCampo(d->ListFieldOrderSelect, "PESO");
        d->B_Remove->Click();  // back to the fields
        EXPECT_TRUE(d->ListFieldOrder->Items().contains("PESO"));
        EXPECT_EQ(d->ListFieldOrderSelect->Items(), (QStringList{"NOME desc", "CODIGO"}));
        d->B_OK->Click();
    });
    const std::string sql = d->Filtro(lista, false);
    // sortList quotes the name in a "desc" entry and leaves a plain one bare; the finished
    // statement quotes both in lower case, as "nome" DESC,"codigo".
    EXPECT_EQ(sortList({"NOME desc", "CODIGO"}), "\"NOME\" desc,CODIGO");
    EXPECT_EQ(sql, "SELECT * FROM ( " + base +
                       ") X where (\"nome\" LIKE :FILTRO_1 OR \"peso\" < :FILTRO_2)/* Clausula ORDER BY */ order by "
                       "\"nome\" DESC,\"codigo\"");
    EXPECT_EQ(d->OrderByCommaText(), "\"NOME desc\",CODIGO");
    ASSERT_EQ(d->ParametersCount, 2);
    // Values stand in marker order: 'B%' is kept as text for FILTRO_1 and 360 becomes a number for
    // FILTRO_2.
    EXPECT_EQ(d->ParametersValues[0].value, db::Value("B%"));
    EXPECT_EQ(d->ParametersValues[1].value, db::Value(360.0));

    db::Query q;
    q.SQL().Add(sql);
    // The returned text holds markers alone, so the caller must bind ParametersValues before
    // opening. Bruno and Bento match by name and Ana by a weight below 360; Carla meets neither
    // test.
    bindParams(q, d->ParametersValues);
    q.Open();
    EXPECT_EQ(nomes(q), (std::vector<std::string>{"Bruno", "Bento", "Ana"}));

    // Entries already in the sort list (as themselves or descending) are not offered again.
    test::later([&] {
        // The reused dialog keeps its sort list from the previous run, so NOME, stored as "NOME
        // desc", must be recognised without its suffix.
        EXPECT_FALSE(d->ListFieldOrder->Items().contains("NOME"));
        EXPECT_FALSE(d->ListFieldOrder->Items().contains("CODIGO"));
        d->B_Cancela->Click();
    });
    EXPECT_EQ(d->Filtro(lista, false), lista.SQL().Text());  // Cancel: the list's own statement
    d->Free();
}

TEST_F(FilterDb, ExpressionDialogButtonsWriteCriteriaTheDialogAccepts) {
    ui::ScriptedDialogs script;
    db::Query lista;
    auto* d = dialogoSobre(lista);
    d->MemoWhere->setText("\"CODIGO\" > 0");
    std::string sql;
    test::later([&] {
        const QString inicio = d->MemoWhere->Text();
        d->SpeedButton1->Click();
        EXPECT_EQ(d->MemoWhere->Text(), "");
        d->SpeedButton2->Click();
        EXPECT_EQ(d->MemoWhere->Text(), inicio);
        // Emptied again so that the buttons below build the whole criterion from nothing.
        d->SpeedButton1->Click();

        // No field chosen.
        d->ListFieldWhere->setCurrentRow(-1);
        d->SpeedButton3->Click();
        d->SpeedButton12->Click();
        EXPECT_EQ(script.texts(), (QStringList{"Selecione um campo disponível!", "Selecione um campo disponível!"}));
        // This button throws where the two above show a message, and the exact text is checked,
        // hence the try block.
        try {
            d->SpeedButton7->Click();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Nenhum campo foi selecionado !");
        }

        selecionaCampo(d->ListFieldWhere, "NOME");
        // The answer is queued before the click, because the button asks for it at once. The
        // apostrophe is doubled in the written literal: 'D''Ávila'.
        script.answerInput("D'Ávila");
        d->SpeedButton6->Click();
        EXPECT_EQ(script.inputs().back().caption, QStringLiteral("Diferente de"));
        d->SpeedButton9->Click();
        d->SpeedButton4->Click();
        // The blanks are trimmed and a percent sign is added, so " B " is written as 'B%'.
        script.answerInput(" B ");
        d->SpeedButton7->Click();
        EXPECT_EQ(script.inputs().back().caption, QStringLiteral("Iniciado por"));
        d->SpeedButton8->Click();
        selecionaCampo(d->ListFieldWhere, "NASCIMENTO");
        // Day and month are padded to two digits: 15/6/2021 is written as 15/06/2021.
        script.answerInput("15/6/2021");
        d->SpeedButton15->Click();
        script.answerInput("ontem");  // not a date: its message, nothing appended
        EXPECT_THROW(d->SpeedButton14->Click(), SilentAbort);
        EXPECT_EQ(script.texts().back(), QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
        d->SpeedButton5->Click();
        d->SpeedButton9->Click();
        selecionaCampo(d->ListFieldWhere, "PESO");
        // The BETWEEN button asks twice, so two answers are queued in order. The decimal comma in
        // 450,5 is written as a point.
        script.answerInput("300").answerInput("450,5");
        d->SpeedButton12->Click();
        script.answerInput("");  // empty: nothing
        d->SpeedButton3->Click();
        // The full text also shows that neither the rejected date nor the empty answer left a
        // fragment behind.
        EXPECT_EQ(d->MemoWhere->Text().toStdString(),
                  " \"NOME\" <> 'D''Ávila' AND  (  \"NOME\" like 'B%' OR  \"NASCIMENTO\" >= TO_DATE('15/06/2021', "
                  "'DD-MM-YYYY') )  AND  \"PESO\" BETWEEN 300 AND 450.5");
        d->B_OK->Click();
    });
    sql = d->Filtro(lista, false);
    db::Query q;
    q.SQL().Add(sql);
    bindParams(q, d->ParametersValues);
    q.Open();
    // The text from the buttons, TO_DATE included, passes the dialog's own check. Bento matches by
    // name and Carla by birth date; Bruno has no weight, so BETWEEN is not true for him.
    EXPECT_EQ(nomes(q), (std::vector<std::string>{"Bento", "Carla"}));
    d->Free();
}

TEST_F(FilterDb, ExpressionDialogRefusesInjectedSqlAndStaysOpen) {
    ui::ScriptedDialogs script;
    db::Query lista;
    auto* d = dialogoSobre(lista);
    // Each pair is a typed criterion and a part of the message it must raise: a second statement,
    // a union, a comment and a function call.
    const std::vector<std::pair<std::string, std::string>> tentativas = {
        {"\"CODIGO\" = 1; delete from pessoa", "Caractere não permitido no critério: \";\""},
        {"\"CODIGO\" = 1 union select 1, usename, null, null, null from pg_user", "Critério inválido perto de union"},
        {"\"CODIGO\" = 1 --", "Comentários não são permitidos no critério."},
        {"\"CODIGO\" = pg_sleep(5)", "Funções não são permitidas no critério: pg_sleep(...)"},
    };
    test::later([&] {
        for (const auto& [texto, mensagem] : tentativas) {
            d->MemoWhere->setText(QString::fromStdString(texto));
            d->B_OK->Click();
            EXPECT_EQ(d->ModalResult(), ui::mrNone) << texto;  // stays open for correction
            EXPECT_THAT(script.last().text.toStdString(), HasSubstr(mensagem));
            EXPECT_EQ(script.last().type, ui::MsgType::Error);
        }
        // An accepted criterion is needed at the end, as the dialog stays open after each refusal
        // and Filtro would not return.
        d->MemoWhere->setText("\"CODIGO\" = 1");
        d->B_OK->Click();
    });
    const std::string sql = d->Filtro(lista, false);
    EXPECT_THAT(sql, HasSubstr("where (\"codigo\" = :FILTRO_1)"));
    // One message for each refused text and none for the accepted one.
    EXPECT_EQ(script.messages().size(), tentativas.size());
    EXPECT_EQ(scalar("select count(*) from pessoa"), "4");
    d->Free();
}

TEST(FilterBases, OkAndCancelOfTheParameterDialogs) {
    ui::ScriptedDialogs script;
    auto* f = ui::create<TFilter>(nullptr);
    EXPECT_EQ(f->Caption(), "Filter");
    EXPECT_TRUE(f->KeyPreview);
    EXPECT_EQ(f->B_OK->width(), 76);
    test::later([f] { f->B_OK->Click(); });
    f->ShowModal();
    EXPECT_FALSE(f->isVisible());
    f->Free();

    // TFilter5: OK finishes the edit first; a refused exit keeps the dialog open.
    auto* f5 = ui::create<TFilter5>(nullptr);
    EXPECT_EQ(f5->Caption(), "Filter5");
    auto* edit = new ui::Edit(f5, "Edit1");
    auto* outro = new ui::Edit(f5, "Edit2");
    // The order of adding matters: Enter is later expected to move from the first edit to the
    // second.
    f5->formLayout()->addWidget(edit);
    f5->formLayout()->addWidget(outro);
    int saidas = 0;
    bool recusa = true;
    // Stands for a field check that fails on leaving; it counts the attempt before throwing, so
    // refused exits are counted too.
    edit->OnExit = [&](QObject*) {
        ++saidas;
        if (recusa) throw std::runtime_error("Valor obrigatório");
    };
    int resultado = -1;
    test::later([&] {
        test::showActive(f5);
        f5->setActiveControl(edit);
        // OK makes the active edit exit first, so its exception comes out of Click before
        // ModalResult is set.
        EXPECT_THROW(f5->SpeedButton2->Click(), std::runtime_error);
        EXPECT_EQ(f5->ModalResult(), ui::mrNone);
        recusa = false;
        f5->SpeedButton2->Click();
    });
    resultado = f5->ShowModal();
    EXPECT_EQ(resultado, ui::mrOk);
    // One exit for each of the two OK clicks, the refused one included.
    EXPECT_EQ(saidas, 2);

    // Enter with no active control does nothing; otherwise it moves on.
    QChar enter(13);
    // The dialog is closed here and has no active control, so the key is left as it was.
    f5->FormKeyPress(nullptr, enter);
    EXPECT_EQ(enter, QChar(13));
    test::later([&] {
        test::showActive(f5);
        f5->setActiveControl(edit);
        QChar k(13);
        f5->FormKeyPress(nullptr, k);
        // A cleared key means Enter was consumed by the move. The exit check no longer refuses, as
        // recusa was set to false above.
        EXPECT_EQ(k, QChar());
        EXPECT_EQ(f5->ActiveControl(), outro);
        f5->SpeedButton1->Click();
    });
    EXPECT_EQ(f5->ShowModal(), ui::mrCancel);
    f5->Free();
}
