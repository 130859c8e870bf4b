// The list base forms: rights and button states as rows come and go, hidden buttons, the menu
// twins and their short-cuts, title sorts of both generations, the older filter's apply step, the
// reload of the current row, the listing and the filter hooks.
#include "bases_fixture.h"

#include "forms/c_entry_grid2.h"
#include "forms/c_entry_grid5.h"
#include "forms/title_sort.h"
#include "forms/u_filtro_global2.h"
#include "forms/u_listagem5.h"
#include "forms/u_preview.h"
#include "platform/db/errors.h"
#include "platform/ui/screen.h"

#include <QTimer>

using namespace orbek;
using test::BasesTest;

namespace {

class ListaGado : public TF_EntryGrid5 {
public:
    explicit ListaGado(QWidget* owner, const std::string& condicao = {}) : TF_EntryGrid5(owner) {
        setCaption(QStringLiteral("Gado"));
        MainTable.SQL().Add("select codigo, nome, peso from tst_gado" + condicao);
        test::comandosGado(UPD_MainTable);
        DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(&DS_MainTable);
        formLayout()->addWidget(DBGrid1);
        Grid = DBGrid1;
    }
    ui::DBGrid* DBGrid1;
};

class ListaGado2 : public TF_EntryGrid2 {
public:
    explicit ListaGado2(QWidget* owner) : TF_EntryGrid2(owner) {
        setCaption(QStringLiteral("Gado antigo"));
        test::comandosGado(upd);
        consulta.SQL().Add("select codigo, nome, peso from tst_gado where peso >= :PESO_MINIMO");
        consulta.ParamByName("PESO_MINIMO").setAsFloat(0);
        consulta.setCachedUpdates(true);
        consulta.setUpdateObject(&upd);
        fonte.setDataSet(&consulta);
        MainTable = &consulta;
        DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(&fonte);
        formLayout()->addWidget(DBGrid1);
    }
    db::UpdateSQL upd;
    db::Query consulta;
    db::DataSource fonte;
    ui::DBGrid* DBGrid1;
};

struct Estados {
    bool novo, altera, exclui, imprime;
};

Estados estados(TF_EntryGrid5* l) {
    // The menu twins always follow their buttons.
    EXPECT_EQ(l->Novo1->isEnabled(), l->B_Novo->isEnabled());
    EXPECT_EQ(l->Altera1->isEnabled(), l->B_Altera->isEnabled());
    EXPECT_EQ(l->Exclui1->isEnabled(), l->B_Exclui->isEnabled());
    EXPECT_EQ(l->Imprime1->isEnabled(), l->B_Print->isEnabled());
    return {l->B_Novo->isEnabled(), l->B_Altera->isEnabled(), l->B_Exclui->isEnabled(), l->B_Print->isEnabled()};
}

void igual(const Estados& a, const Estados& b, const std::string& caso) {
    EXPECT_EQ(a.novo, b.novo) << caso;
    EXPECT_EQ(a.altera, b.altera) << caso;
    EXPECT_EQ(a.exclui, b.exclui) << caso;
    EXPECT_EQ(a.imprime, b.imprime) << caso;
}

// Runs f once the preview window is up (the report is generated first), then closes it.
void quandoPreview(std::function<void(TF_Preview*)> f, int tentativas = 400) {
    QTimer::singleShot(5, [=] {
        TF_Preview* p = F_Preview;
        if ((p && p->isVisible() && p->Modal()) || tentativas == 0) {
            f(p);
            if (p) p->Close();
        } else {
            quandoPreview(f, tentativas - 1);
        }
    });
}

}  // namespace

TEST_F(BasesTest, ButtonsFollowTheRightsAndWhetherTheListHasRows) {
    struct Caso {
        bool noInsert, noUpdate, noDelete, vazia;
        Estados esperado;
    };
    const Caso casos[] = {
        {false, false, false, false, {true, true, true, true}},
        {false, false, false, true, {true, false, false, false}},
        {true, false, false, false, {false, true, true, true}},
        {false, false, true, false, {true, true, false, true}},
        {false, false, true, true, {true, false, false, false}},
        // Without the update right a row can still be opened: the record form shows it read-only.
        {false, true, false, false, {true, true, true, true}},
    };
    for (const Caso& c : casos) {
        test::direitos(c.noInsert, c.noUpdate, c.noDelete);
        auto* l = ui::create<ListaGado>(nullptr, c.vazia ? " where 1 = 0" : "");
        l->Show();
        const std::string nome = std::string("insert ") + (c.noInsert ? "no" : "yes") + " update " +
                                 (c.noUpdate ? "no" : "yes") + " delete " + (c.noDelete ? "no" : "yes") +
                                 (c.vazia ? " empty" : " rows");
        EXPECT_EQ(l->NO_Update, c.noUpdate) << nome;
        igual(estados(l), c.esperado, nome);
        EXPECT_TRUE(l->B_Localiza->isEnabled());
        EXPECT_TRUE(l->B_Filtro->isEnabled());
        EXPECT_TRUE(l->Q_Criterio_Filtro2.Active());
        l->Close();
        EXPECT_FALSE(l->Q_Criterio_Filtro2.Active());  // the saved criteria go with the closing
        l->Free();
    }
}

TEST_F(BasesTest, PostingTheFirstRowEnablesTheButtonsAndDeletingTheLastDisablesThem) {
    auto* l = ui::create<ListaGado>(nullptr, " where codigo > 100");
    l->Show();
    igual(estados(l), {true, false, false, false}, "empty");
    l->MainTable.Append();
    l->MainTable["CODIGO"].setAsInteger(101);
    l->MainTable["NOME"].setAsString("Bezerro");
    l->MainTable.Post();
    igual(estados(l), {true, true, true, true}, "after the first post");
    l->MainTable.Delete();
    igual(estados(l), {true, false, false, false}, "after the delete");
    l->Free();
}

TEST_F(BasesTest, AHiddenButtonKeepsItsStatesThroughEveryRefresh) {
    auto* l = ui::create<ListaGado>(nullptr, " where 1 = 0");
    l->B_Exclui->setEnabled(false);
    l->B_Exclui->setVisible(false);
    l->B_Print->setVisible(false);  // hidden while enabled
    l->Show();
    EXPECT_TRUE(l->B_Print->isEnabled());
    EXPECT_TRUE(l->Imprime1->isEnabled());  // the twin follows the button's own state
    l->MainTable.Close();
    l->MainTable.SQL().Clear();
    l->MainTable.SQL().Add("select codigo, nome, peso from tst_gado");
    l->MainTable.Open();
    EXPECT_FALSE(l->B_Exclui->isEnabled());
    EXPECT_FALSE(l->Exclui1->isEnabled());
    EXPECT_TRUE(l->B_Exclui->isHidden());
    EXPECT_TRUE(l->B_Print->isHidden());
    EXPECT_TRUE(l->B_Pesquisa_Principal->isHidden());
    EXPECT_TRUE(l->B_Altera->isEnabled());
    l->Free();
}

TEST_F(BasesTest, MenuItemsClickTheirButtonsWithTheirShortCuts) {
    auto* l = ui::create<ListaGado>(nullptr);
    auto* l2 = ui::create<ListaGado2>(nullptr);
    std::vector<QString> clicados;
    struct Par {
        ui::MenuItem* item;
        ui::SpeedButton* botao;
        QKeySequence atalho;
    };
    const std::vector<Par> pares = {
        {l->Novo1, l->B_Novo, QKeySequence(Qt::Key_Insert)},
        {l->Altera1, l->B_Altera, QKeySequence(Qt::ALT | Qt::Key_Return)},
        {l->Exclui1, l->B_Exclui, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {l->Filtro1, l->B_Filtro, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {l->Imprime1, l->B_Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {l->Sair1, l->B_Sair, QKeySequence(Qt::ALT | Qt::Key_F4)},
        {l2->Novo1, l2->B_Novo, QKeySequence(Qt::Key_Insert)},
        {l2->Imprime1, l2->B_Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {l2->Sair1, l2->B_Sair, QKeySequence(Qt::ALT | Qt::Key_F4)},
    };
    for (const Par& p : pares) {
        EXPECT_EQ(p.item->ShortCut(), p.atalho) << p.item->objectName().toStdString();
        p.botao->OnClick = [&clicados, b = p.botao](QObject*) { clicados.push_back(b->objectName()); };
        p.item->setEnabled(true);
        p.item->Click();
        ASSERT_FALSE(clicados.empty());
        EXPECT_EQ(clicados.back(), p.botao->objectName());
    }
    EXPECT_EQ(l2->Permisses1->text(), QStringLiteral("Permissões"));
    EXPECT_EQ(l2->popupMenu(), l2->PopupMenu1);

    // From the keyboard: Ins on the grid reaches B_Novo through its twin.
    l->B_Novo->OnClick = [&](QObject*) { clicados.push_back(QStringLiteral("tecla")); };
    test::showActive(l);
    l->setActiveControl(l->DBGrid1);
    QTest::keyClick(l->DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(clicados.back(), QStringLiteral("tecla"));
    l->Free();
    l2->Free();
}

TEST_F(BasesTest, TitleClicksOfANewerListAddTheMarkersOnceAndReplaceOnlyTheOrder) {
    auto* l = ui::create<ListaGado>(nullptr);
    l->Show();
    ui::GridColumn* nome = l->DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    ui::GridColumn* peso = l->DBGrid1->addColumn(QStringLiteral("PESO"), QStringLiteral("Peso"));
    l->CliqueTitulo(nome);
    EXPECT_EQ(l->MainTable.SQL().lines(),
              (std::vector<std::string>{kInicioEnvolvido, "select codigo, nome, peso from tst_gado", kFimEnvolvido,
                                        kClausulaWhere, kClausulaOrderBy, "ORDER BY \"nome\""}));
    EXPECT_EQ(test::nomes(l->MainTable), (std::vector<std::string>{"Boi", "Novilho", "Vaca"}));
    l->CliqueTitulo(peso);
    EXPECT_EQ(l->MainTable.SQL().Count(), 6);
    EXPECT_EQ(l->MainTable.SQL()[5], "ORDER BY \"peso\"");
    EXPECT_EQ(test::nomes(l->MainTable), (std::vector<std::string>{"Novilho", "Vaca", "Boi"}));
    EXPECT_TRUE(l->B_Altera->isEnabled());  // reopening refreshed the buttons

    // A table view is ordered by its focused column, turning round on the same column.
    auto* view = new ui::CxGrid(l, QStringLiteral("cxGrid1"));
    view->setDataSource(&l->DS_MainTable);
    view->addColumn(QStringLiteral("CODIGO"));
    ui::GridColumn* vNome = view->addColumn(QStringLiteral("NOME"));
    const std::vector<std::string> esperado = {"ORDER BY \"nome\" ASC", "ORDER BY \"nome\" DESC", "ORDER BY \"nome\" ASC"};
    for (const std::string& linha : esperado) {
        view->setSelectedIndex(1);
        l->CliqueTituloCxGrid(view, vNome);
        EXPECT_EQ(l->MainTable.SQL()[l->MainTable.SQL().Count() - 1], linha);
        EXPECT_EQ(l->MainTable.SQL().Count(), 6);
    }
    EXPECT_EQ(test::nomes(l->MainTable), (std::vector<std::string>{"Boi", "Novilho", "Vaca"}));
    l->Free();
}

TEST_F(BasesTest, TitleClicksOfAnOlderListWrapOnceAndToggleTheDirection) {
    auto* l = ui::create<ListaGado2>(nullptr);
    l->Show();
    ui::GridColumn* nome = l->DBGrid1->addColumn(QStringLiteral("NOME"));
    ui::GridColumn* peso = l->DBGrid1->addColumn(QStringLiteral("PESO"));
    const std::string base = "select codigo, nome, peso from tst_gado where peso >= :PESO_MINIMO";
    struct Clique {
        ui::GridColumn* coluna;
        std::string ordem;
        std::vector<std::string> nomes;
    };
    const std::vector<Clique> cliques = {
        {nome, "ORDER BY \"nome\" ASC /* ORDER ASC */", {"Boi", "Novilho", "Vaca"}},
        {nome, "ORDER BY \"nome\" DESC /* ORDER DESC */", {"Vaca", "Novilho", "Boi"}},
        {nome, "ORDER BY \"nome\" ASC /* ORDER ASC */", {"Boi", "Novilho", "Vaca"}},
        {peso, "ORDER BY \"peso\" ASC /* ORDER ASC */", {"Novilho", "Vaca", "Boi"}},
    };
    for (const Clique& c : cliques) {
        l->OnCliqueTitulo(c.coluna);
        EXPECT_EQ(l->consulta.SQL().lines(),
                  (std::vector<std::string>{"SELECT * FROM (", base, ") X", kClausulaOrderBy, c.ordem}));
        EXPECT_EQ(test::nomes(l->consulta), c.nomes) << c.ordem;
    }
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"peso\"");  // the next filter keeps this order

    // The shared routine of older screens orders without direction.
    OrdenaGridColuna(l->DBGrid1, nome);
    EXPECT_EQ(l->consulta.SQL()[l->consulta.SQL().Count() - 1], "ORDER BY \"nome\"");
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"nome\"");
    EXPECT_EQ(ui::screenCursor(), Qt::ArrowCursor);
    l->Free();
}

TEST_F(BasesTest, AnOlderListSetsItsButtonsOnceFromTheRights) {
    test::direitos(true, true, false);
    auto* l = ui::create<ListaGado2>(nullptr);
    EXPECT_FALSE(l->B_Print->isEnabled());  // derived lists enable it
    l->Show();
    EXPECT_EQ(l->MainTableFiltro, &l->consulta);
    EXPECT_EQ(l->GetSQLPrincipal(), "select codigo, nome, peso from tst_gado where peso >= :PESO_MINIMO\n");
    EXPECT_FALSE(l->B_Novo->isEnabled());
    EXPECT_FALSE(l->Novo1->isEnabled());
    EXPECT_EQ(l->B_Altera->text(), QStringLiteral("&Visualiza"));
    EXPECT_TRUE(l->B_Exclui->isEnabled());
    EXPECT_TRUE(l->consulta.Active());
    // The states stay while rows come and go.
    while (!l->consulta.IsEmpty()) l->consulta.Delete();
    EXPECT_TRUE(l->B_Exclui->isEnabled());
    EXPECT_TRUE(l->Altera1->isEnabled());
    l->Free();

    test::direitos(false, false, true);
    l = ui::create<ListaGado2>(nullptr);
    l->Show();
    EXPECT_EQ(l->B_Altera->text(), QStringLiteral("&Altera"));
    EXPECT_FALSE(l->Exclui1->isEnabled());
    l->Free();
}

TEST_F(BasesTest, TheOlderFilterReopensOnlyForAnotherStatement) {
    auto* l = ui::create<ListaGado2>(nullptr);
    l->Show();
    int aberturas = 0;
    l->consulta.AfterOpen = [&](db::DataSet&) { ++aberturas; };
    const std::string anterior = l->consulta.SQL().Text();

    RespostaFiltro mesma;
    mesma.SQL = "  SELECT CODIGO, NOME, PESO FROM TST_GADO WHERE PESO >= :PESO_MINIMO  ";
    mesma.Criterio = "nome like 'B%'";
    l->AplicaRespostaFiltro(anterior, mesma, false);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(l->GetCriterioFiltro(), "");  // nothing is remembered either

    RespostaFiltro nova;
    nova.SQL = "SELECT * FROM ( " + l->GetSQLPrincipal() + ") X where (\"peso\" > :PESO_MINIMO) order by \"nome\"";
    nova.Parametros = {{"PESO_MINIMO", db::FieldType::Float, db::Value(350.0)}};
    nova.Criterio = "\"peso\" > :PESO_MINIMO";
    nova.OrderBy = "\"nome\"";
    nova.CondicaoExtra = "1 = 1";
    l->AplicaRespostaFiltro(anterior, nova, false);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(l->consulta.SQL().Count(), 1);  // one line
    EXPECT_EQ(test::nomes(l->consulta), (std::vector<std::string>{"Boi", "Vaca"}));
    EXPECT_EQ(l->GetCriterioFiltro(), nova.Criterio);
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"nome\"");
    EXPECT_EQ(l->ULTIMA_CONDICAO_EXTRA, "");  // only a hidden apply keeps the extra condition
    l->AplicaRespostaFiltro("outro", nova, true);
    EXPECT_EQ(l->ULTIMA_CONDICAO_EXTRA, "1 = 1");
    EXPECT_EQ(ui::screenCursor(), Qt::ArrowCursor);
    l->Free();
}

TEST_F(BasesTest, ReloadingTheCurrentRowReadsItWithoutWritingAnything) {
    auto* l = ui::create<ListaGado2>(nullptr);
    l->Show();
    ASSERT_TRUE(l->consulta.Locate("CODIGO", db::Value(2)));
    const std::string antes = test::texto("select xmin::text from tst_gado where codigo = 2");
    test::dataBase().execute("update tst_gado set nome = 'Touro', peso = 610 where codigo = 2");
    const std::string depois = test::texto("select xmin::text from tst_gado where codigo = 2");
    l->AtualizaValueFields("CODIGO");
    EXPECT_EQ(l->consulta["NOME"].asString(), "Touro");
    EXPECT_EQ(l->consulta["PESO"].asFloat(), 610);
    EXPECT_FALSE(l->consulta.UpdatesPending());
    EXPECT_EQ(l->consulta.State(), db::DataSetState::Browse);
    EXPECT_NE(antes, depois);
    EXPECT_EQ(test::texto("select xmin::text from tst_gado where codigo = 2"), depois);  // no update sent
    EXPECT_EQ(l->upd.ModifySQL().Text(), "update tst_gado set nome = :NOME, peso = :PESO where codigo = :OLD_CODIGO\n");
    EXPECT_EQ(l->consulta["CODIGO"].providerFlags() & db::pfInKey, 0u);  // the key marks are given back

    // A key no longer in the database leaves the row as it is.
    test::dataBase().execute("delete from tst_gado where codigo = 2");
    l->AtualizaValueFields("CODIGO");
    EXPECT_EQ(l->consulta["NOME"].asString(), "Touro");

    // Changes not yet saved are never overwritten.
    ASSERT_TRUE(l->consulta.Locate("CODIGO", db::Value(1)));
    l->consulta.Edit();
    l->consulta["NOME"].setAsString("Vaca Mocha");
    l->consulta.Post();
    EXPECT_THROW(l->AtualizaValueFields("CODIGO"), db::DatabaseError);
    EXPECT_EQ(l->consulta["NOME"].asString(), "Vaca Mocha");
    EXPECT_TRUE(l->consulta.UpdatesPending());
    // Only a column of the list may name the key.
    EXPECT_THROW(l->AtualizaValueFields("codigo; drop table tst_gado"), db::DatabaseError);
    l->Free();
}

TEST_F(BasesTest, TheListingIsTitledWithTheListsCaption) {
    auto* l = ui::create<ListaGado>(nullptr);
    l->Show();
    QString titulo;
    quandoPreview([&](TF_Preview*) {
        if (F_Listagem5) titulo = F_Listagem5->QRLabel1->caption;
    });
    l->B_Print->Click();
    EXPECT_EQ(titulo, QStringLiteral("Listagem Gado"));
    EXPECT_EQ(F_Listagem5, nullptr);  // freed after the preview

    // Without a grid named for it nothing is printed.
    l->Grid = nullptr;
    l->B_Print->Click();
    EXPECT_TRUE(F_Preview.isNull());
    l->Free();
}

TEST_F(BasesTest, CancelledFilterLeavesTheListAndCriteriaCopyByPosition) {
    ui::ScriptedDialogs script;
    auto* l = ui::create<ListaGado>(nullptr);
    l->Show();
    const std::vector<std::string> antes = l->MainTable.SQL().lines();
    test::later([l] { l->F_FiltroGlobal2->B_Cancela->Click(); });
    l->B_Filtro->Click();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(l->MainTable.SQL().lines(), antes);
    auto* l2 = ui::create<ListaGado2>(nullptr);
    l2->Show();
    l2->AplicaFiltro("peso > 0");
    EXPECT_EQ(l2->consulta.SQL().Count(), 1);
    EXPECT_EQ(l2->ULTIMA_CONDICAO_EXTRA, "peso > 0");

    // The saved criteria travel to the dialog's table and back by position.
    l->Q_Criterio_Filtro2.AppendRecord({"E", "NOME", "IGUAL", "Boi", db::Value()});
    l->Q_Criterio_Filtro2.AppendRecord({"OU", "PESO", "ENTRE", "100", "400"});
    db::MemTable dialogo;
    for (const char* campo : {"CON", "CAM", "OPE", "V1", "V2"}) dialogo.addField(campo, db::FieldType::String, 40);
    dialogo.CreateDataSet();
    dialogo.AppendRecord({"E", "CODIGO", "NULO", db::Value(), db::Value()});
    CopiaCriterios(l->Q_Criterio_Filtro2, dialogo);
    ASSERT_EQ(dialogo.RecordCount(), 2);
    dialogo.Last();
    EXPECT_EQ(dialogo["CAM"].asString(), "PESO");
    EXPECT_EQ(dialogo["V2"].asString(), "400");
    l->Free();
    l2->Free();
}
