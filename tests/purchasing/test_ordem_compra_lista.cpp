// The purchase-order list: lines and search, the calendar's items and their colours, moving an
// order by dragging, the state buttons by situation and approval right, the defaults of a new
// order, and the search dialog's filter.
#include "purchasing_fixture.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_pesquisa.h"
#include "tests/platform/ui/ui_fixture.h"
#include "platform/db/value.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

using namespace orbek;
using namespace orbek::test;

namespace {

// Chooses a production line in the combo as the user does (the search runs at once).
void escolheLinha(TF_OrdemCompra& l, double linha) {
    // Row r of the query is taken as entry r of the combo, so this relies on the combo listing the
    // lines in the query's order.
    for (int r = 0; r < l.Q_Empresa.RecordCount(); ++r)
        if (l.Q_Empresa.valueAt(r, l.Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").index()).toDouble() == linha) {
            l.DBLookupComboBox1->setCurrentIndex(r);
            // No popup is opened here, so the close-up handler, which starts the search, is called
            // by hand after the index is set.
            l.DBLookupComboBox1CloseUp(l.DBLookupComboBox1);
            return;
        }
    // FAIL returns from this helper only; the test that called it carries on with the failure
    // recorded.
    FAIL() << "linha " << linha << " não listada";
}

// Base date 15/03/2031 on the test line.
void buscaMarco(TF_OrdemCompra& l, double linha = kLinha) {
    // The date goes in first because setting it does not search; the search started by the line
    // choice then picks it up. The window becomes 1 to 29 March 2031.
    l.cxDatePeriodo->setDate(QDate(2031, 3, 15));
    escolheLinha(l, linha);
}

// The list shown modelessly into F_OrdemCompra (as the export does), freed at the end.
template <class T = TF_OrdemCompra>
struct Tela {
    Tela() {
        T* t = ui::create<T>(nullptr);
        // The global is set before Show so that it already points to this list while the form is
        // being shown.
        F_OrdemCompra = t;
        lista = t;
        t->Show();
    }
    ~Tela() {
        // The pointer is empty if the form was destroyed during the test, so it is not freed a
        // second time. Being in the destructor, this also runs when an ASSERT leaves the test
        // early.
        if (lista) lista->Free();
    }
    T* operator->() const { return lista; }
    T& operator*() const { return *lista; }
    QPointer<T> lista;
};

// Finds the calendar item by order number; nullptr means the order has no item, for example
// because its day lies outside the period. The result points into the planner's own list, so look
// it up again after a search or a move instead of keeping it.
const TPlannerItem* itemDe(const TF_OrdemCompra& l, double numero) {
    for (const TPlannerItem& i : l.DBPlanner2->Items())
        if (i.Key.toDouble() == numero) return &i;
    return nullptr;
}

// The planner's selectItem, moveItem and dblClickItem take this index, not the order number. It is
// -1 when the order has no item.
int indiceDe(const TF_OrdemCompra& l, double numero) {
    const auto& items = l.DBPlanner2->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Key.toDouble() == numero) return static_cast<int>(i);
    return -1;
}

using ListaTest = PurchasingTest;

TEST_F(ListaTest, ShowListsActiveRawMaterialLinesCurrentCompanyFirstAndSearches) {
    Tela t;
    EXPECT_EQ(t->Caption(), QString::fromUtf8("Ordens de Compra de Matéria Prima"));
    EXPECT_EQ(t->form, "O");
    EXPECT_FALSE(t->EntrouPrevisoes);
    std::vector<double> linhas, empresas;
    for (t->Q_Empresa.First(); !t->Q_Empresa.Eof(); t->Q_Empresa.Next()) {
        linhas.push_back(t->Q_Empresa["ID_LINHA_PRODUCAO"].asFloat());
        empresas.push_back(t->Q_Empresa["CODIGO_EMPRESA"].asFloat());
    }
    // Demo lines 4 (inactive) and 5 (not raw material) are left out; company 1 (the session's)
    // first, then by description.
    EXPECT_EQ(linhas, (std::vector<double>{1, 2, 3, 91, 92}));
    EXPECT_EQ(empresas.front(), 1);
    EXPECT_EQ(t->DBLookupComboBox1->currentText(), QString::fromUtf8("Abate Bovinos"));
    // Nothing has been clicked yet: showing the form is enough to choose a line and open the order
    // table.
    EXPECT_TRUE(t->MainTable.Active());
    EXPECT_EQ(t->cxDatePeriodo->Date(), QDate::currentDate());
    // isVisibleTo asks whether the button would show if its parent did, so the answer does not
    // depend on the window really being on screen.
    EXPECT_TRUE(t->B_Pesquisa_Principal->isVisibleTo(t->B_Pesquisa_Principal->parentWidget()));
}

// 9002 is inside the March window but on the other line; 9003 is on the main line but on 20 April,
// beyond 29 March. Each search should therefore find exactly one order.
TEST_F(ListaTest, LineChoiceSearchesAtOnceBaseDateOnlyWithLocaliza) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    insereOrdem(9002, "PE", data(2031, 3, 12), kOutraLinha);
    insereOrdem(9003, "FE", data(2031, 4, 20));
    Tela t;
    buscaMarco(*t);
    EXPECT_EQ(numeros(t->MainTable), (std::vector<double>{9001}));
    escolheLinha(*t, kOutraLinha);
    EXPECT_EQ(numeros(t->MainTable), (std::vector<double>{9002}));
    escolheLinha(*t, kLinha);

    t->cxDatePeriodo->setDate(QDate(2031, 4, 15));
    // The new date alone changes nothing: the table still holds the March result until the button
    // is clicked.
    EXPECT_EQ(numeros(t->MainTable), (std::vector<double>{9001}));
    t->B_Localiza->Click();
    EXPECT_EQ(numeros(t->MainTable), (std::vector<double>{9003}));
    // 15 April minus and plus 14 days; the calendar's period moves together with the search.
    EXPECT_EQ(t->DBPlanner2->PeriodStart(), QDate(2031, 4, 1));
    EXPECT_EQ(t->DBPlanner2->PeriodEnd(), QDate(2031, 4, 29));
}

// 1 and 29 March are the two ends of the window and are included; 30 March is the first day out,
// so seven orders give six items.
TEST_F(ListaTest, CalendarItemsByDayPositionAndSituationColour) {
    insereOrdem(9001, "PE", data(2031, 3, 1));
    insereOrdem(9002, "FE", data(2031, 3, 15));
    insereOrdem(9003, "AP", data(2031, 3, 15));
    insereOrdem(9004, "RE", data(2031, 3, 29));
    insereOrdem(9005, "AC", data(2031, 3, 20));
    insereOrdem(9006, "CA", data(2031, 3, 20));
    insereOrdem(9007, "PE", data(2031, 3, 30));
    dataBase().execute("insert into orbek_pec.previsao_escala_abate values (91, '2031-03-20', 'F')");
    Tela t;
    buscaMarco(*t);
    EXPECT_EQ(t->DBPlanner2->Items().size(), 6u);
    EXPECT_EQ(itemDe(*t, 9007), nullptr);
    struct Esperado {
        double numero;
        // The column counts days from 1 March, so 20 March is 19. The position counts the orders
        // within one day: 9002 and 9003 share 15 March and get 0 and 1.
        int coluna, posicao;
        QColor cor;
    };
    const Esperado esperados[] = {
        {9001, 0, 0, Qt::black}, {9002, 14, 0, Qt::red},          {9003, 14, 1, Qt::blue},
        {9004, 28, 0, QColor(0, 128, 0)}, {9005, 19, 0, QColor(128, 0, 128)}, {9006, 19, 1, QColor(255, 0, 255)},
    };
    for (const Esperado& e : esperados) {
        const TPlannerItem* i = itemDe(*t, e.numero);
        // Stops the test here, since the checks below dereference the item.
        ASSERT_NE(i, nullptr) << e.numero;
        EXPECT_EQ(i->Column, e.coluna) << e.numero;
        EXPECT_EQ(i->Position, e.posicao) << e.numero;
        EXPECT_EQ(i->FontColor, e.cor) << e.numero;
        EXPECT_TRUE(i->Text.contains(QStringLiteral("O.C: Nº %1").arg(e.numero))) << e.numero;
    }
    // The forecast of 20/03 is closed: its items are drawn on the button face.
    EXPECT_EQ(itemDe(*t, 9005)->Color, t->palette().color(QPalette::Button));
    // An invalid colour means that the item has no background of its own, as its day has no closed
    // forecast.
    EXPECT_FALSE(itemDe(*t, 9002)->Color.isValid());
    // The calendar starts at the base date.
    EXPECT_EQ(t->DBPlanner2->FirstVisibleColumn(), 14);

    // Selecting an item makes its order current, and the other way round.
    t->DBPlanner2->selectItem(indiceDe(*t, 9004));
    EXPECT_EQ(t->MainTable["Número Ordem Compra"].asFloat(), 9004);
    ASSERT_TRUE(t->MainTable.Locate("Número Ordem Compra", db::Value(9002.0)));
    EXPECT_EQ(t->DBPlanner2->SelectedItem()->Key.toDouble(), 9002);
    // The caption depends on the day of the current order: 15 March has no forecast row and offers
    // closing, 20 March is closed and offers reopening.
    EXPECT_EQ(t->btnFecharPrevisao->text(), QString::fromUtf8("&Fechar Previsão Abate"));
    ASSERT_TRUE(t->MainTable.Locate("Número Ordem Compra", db::Value(9005.0)));
    EXPECT_EQ(t->btnFecharPrevisao->text(), QString::fromUtf8("&Reabrir Previsão Abate"));
    EXPECT_TRUE(t->btnFecharPrevisao->isVisibleTo(t->Panel1));
}

// The server's clock put at noon of a day, so the slaughter-date window of the checks before
// posting (10 days for company 9) lies around that day.
struct ServidorEm {
    // The shift is noon of the wanted day minus the server's present time, in milliseconds. Hold
    // the object in a named variable: a temporary, and the shift inside it, would be gone at the
    // end of the statement.
    explicit ServidorEm(QDate dia)
        : shift(0, QDateTime(dia, QTime(12, 0)).toMSecsSinceEpoch() - ui::serverNow().toMSecsSinceEpoch()) {}
    ui::ClockShift shift;
};

TEST_F(ListaTest, DraggingAnOrderPostsTheNewSlaughterDateAtOnce) {
    // DateTime counts in days, so + 0.5 stores noon. This lets the test see that a move also
    // resets the time of day to 00:00.
    insereOrdem(9001, "PE", data(2031, 3, 10) + 0.5);
    insereOrdem(9002, "PE", data(2031, 3, 12));
    // With the server at 15 March, the target day of 17 March is 2 days away, well within the 10
    // days allowed for company 9.
    const ServidorEm hoje(QDate(2031, 3, 15));
    Tela t;
    buscaMarco(*t);
    // Column 16 is 1 March + 16 days = 17 March. The position within the day, 3, plays no part in
    // the stored date.
    t->DBPlanner2->moveItem(indiceDe(*t, 9001), 16, 3);
    EXPECT_EQ(texto("select to_char(data_abate, 'DD/MM/YYYY HH24:MI') from orbek_pec.ordem_compra_gado "
                    "where id_ordem_compra_gado = 9001"),
              "17/03/2031 00:00");
    // The move does not wait for a later save: no change is left pending in the table.
    EXPECT_FALSE(t->MainTable.UpdatesPending());
    EXPECT_EQ(itemDe(*t, 9001)->Column, 16);
    // Dropping on its own cell or outside the period does nothing.
    const long long antes = dataBase().statementCount();
    t->DBPlanner2->moveItem(indiceDe(*t, 9002), itemDe(*t, 9002)->Column, itemDe(*t, 9002)->Position);
    // Columns end at 28, so 29 is the first one outside the period.
    t->DBPlanner2->moveItem(indiceDe(*t, 9002), 29, 0);
    // An unchanged statement count proves more than an unchanged date: neither drop sent anything
    // to the database.
    EXPECT_EQ(dataBase().statementCount(), antes);
}

TEST_F(ListaTest, AFailedMoveLeavesTheOrderAsStored) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    const ServidorEm hoje(QDate(2031, 3, 15));
    Tela t;
    buscaMarco(*t);
    // The order is gone meanwhile: the checks before posting find its stored situation changed.
    dataBase().execute("update orbek_pec.ordem_compra_gado set id_ordem_compra_gado = 9901 where id_ordem_compra_gado = 9001");
    // Installed only after the list is open, so the texts collected below come from the move
    // alone.
    ui::ScriptedDialogs dialogos;
    RoutedErrors erros;
    t->DBPlanner2->moveItem(indiceDe(*t, 9001), 20, 0);
    // The conflict is told to the user in a single dialog and does not also arrive as a routed
    // error.
    EXPECT_TRUE(erros.messages.empty());
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts().front().contains(QString::fromUtf8("foi atualizada por Outro processo"))) << dialogos.texts().front().toStdString();
    // The edit started by the move has been undone: nothing is pending, the table is back in
    // Browse, and the item sits in column 9 (10 March) again instead of column 20.
    EXPECT_FALSE(t->MainTable.UpdatesPending());
    EXPECT_EQ(t->MainTable.State(), db::DataSetState::Browse);
    EXPECT_EQ(itemDe(*t, 9001)->Column, 9);
    // The row now has the number 9901, so it is read under that one; its date must not have
    // followed the move.
    EXPECT_EQ(texto("select to_char(data_abate, 'DD/MM') from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9901"),
              "10/03");
}

// A list whose checks before posting refuse every post.
class ListaQueRecusa : public TF_OrdemCompra {
public:
    using TF_OrdemCompra::TF_OrdemCompra;
    // Replaces the list's own checks without calling them, so every post is refused whatever the
    // order holds. The message comes first because Abort leaves the method by an exception that
    // carries no text to show.
    void MainTableBeforePost(db::DataSet&) override {
        ui::warning(QStringLiteral("recusado"));
        Abort();
    }
};

TEST_F(ListaTest, AMoveRefusedByTheChecksChangesNothing) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    // The list type is a parameter of Tela for this case: the substitute list goes through the
    // same opening and closing as the real one.
    Tela<ListaQueRecusa> t;
    buscaMarco(*t);
    ui::ScriptedDialogs dialogos;
    RoutedErrors erros;
    t->DBPlanner2->moveItem(indiceDe(*t, 9001), 20, 0);
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("recusado")});
    EXPECT_TRUE(erros.messages.empty());  // the silent abort is dropped
    // A refused move must leave no half-open edit behind: the table returns to Browse, and both
    // the item and the stored date stay at 10 March.
    EXPECT_EQ(t->MainTable.State(), db::DataSetState::Browse);
    EXPECT_EQ(itemDe(*t, 9001)->Column, 9);
    EXPECT_EQ(texto("select to_char(data_abate, 'DD/MM') from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "10/03");
}

struct Botoes {
    // Same order as SpeedButton1 to SpeedButton4; botoes fills the struct by position.
    bool fechar, cancelar, calcular, aprovar;
};

// Returns a copy of the four states, so it must be taken again after each change of the current
// order.
Botoes botoes(const TF_OrdemCompra& l) {
    return {l.SpeedButton1->isEnabled(), l.SpeedButton2->isEnabled(), l.SpeedButton3->isEnabled(),
            l.SpeedButton4->isEnabled()};
}

TEST_F(ListaTest, StateButtonsFollowTheSituationAndTheApprovalRightOfTheLinesCompany) {
    // Gives the database user of this session the approval right for company 9 only; the name is
    // stored in upper case.
    dataBase().execute("insert into orbek_pec.permissao_aprovacao (codigo_empresa, usuario) values (9, upper(session_user))");
    // Order numbers from 9000 up are what limpaOrdens deletes whatever the company, which is how
    // order 9005 of company 2 is removed as well.
    insereOrdem(9001, "PE", data(2031, 3, 10));
    insereOrdem(9002, "AP", data(2031, 3, 11));
    insereOrdem(9003, "CA", data(2031, 3, 12));
    insereOrdem(9004, "FE", data(2031, 3, 13));
    // An approved order of company 2, where this user has no approval right.
    dataBase().execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
                       "situacao, data_abate, codigo_indice) values (9005, 2, 3, 'AP', '2031-03-14', 1)");
    Tela t;
    buscaMarco(*t);
    // Changing the current record is what refreshes the buttons. The ASSERT leaves only the
    // lambda, so a missing order does not stop the test itself.
    const auto vai = [&](double n) { ASSERT_TRUE(t->MainTable.Locate("Número Ordem Compra", db::Value(n))); };

    vai(9001);
    Botoes b = botoes(*t);
    // Approve stays off although the user has the right: a pending order has to be closed first.
    EXPECT_TRUE(b.fechar && b.cancelar && !b.calcular && !b.aprovar);
    vai(9003);
    b = botoes(*t);
    EXPECT_TRUE(!b.fechar && b.cancelar && !b.calcular && !b.aprovar);
    EXPECT_EQ(t->SpeedButton2->hint(), QString::fromUtf8("Desfazer cancelamento"));
    vai(9002);
    b = botoes(*t);
    // In AP the one enabled button is approve, now acting as its undo.
    EXPECT_TRUE(!b.fechar && !b.cancelar && !b.calcular && b.aprovar);
    EXPECT_EQ(t->SpeedButton4->hint(), QString::fromUtf8("Desfazer aprovação"));
    vai(9004);
    EXPECT_TRUE(t->SpeedButton1->isEnabled() && t->SpeedButton4->isEnabled());
    EXPECT_EQ(t->SpeedButton1->hint(), QString::fromUtf8("Desfazer fechamento"));
    EXPECT_EQ(t->SpeedButton4->hint(), QString::fromUtf8("Aprova Ordem Compra"));

    // Another line of another company: the approval right is read again for it.
    escolheLinha(*t, 3);
    vai(9005);
    EXPECT_FALSE(t->SpeedButton4->isEnabled());
    escolheLinha(*t, kLinha);
    vai(9002);
    EXPECT_TRUE(t->SpeedButton4->isEnabled());
    // The company stops approving orders.
    dataBase().execute("update orbek_pec.parametros set aprovacao_ordem_compra = 0 where codigo_empresa = 9");
    // A new search brings in the changed company switch; the user's own right is still stored, yet
    // the button goes off.
    t->B_Localiza->Click();
    vai(9002);
    EXPECT_FALSE(t->SpeedButton4->isEnabled());
    // The parameters are inserted once for the whole executable and limpaOrdens does not touch
    // them, so the switch has to be put back for the tests that follow.
    dataBase().execute("update orbek_pec.parametros set aprovacao_ordem_compra = 1 where codigo_empresa = 9");
}

TEST_F(ListaTest, ANewOrderTakesItsDefaults) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    Tela t;
    buscaMarco(*t);
    // The defaults take their day from the workstation's clock, not the server's, and carry no
    // time of day.
    const QDate hoje = ui::workstationNow().date();
    const db::DateTime dia = db::DateTime::fromDate(hoje.year(), hoje.month(), hoje.day());
    // Two orders of company 1 without a line, slaughtered today. They show that the count expected
    // below spans the whole table and not just the test company or line.
    dataBase().execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_abate, "
                       "codigo_indice) values (9901, 1, 'PE', $1, 1), (9902, 1, 'PE', $1, 1)",
                       {dia.toIso()});
    // Counted instead of written as a fixed number, because other stored orders may also fall on
    // today's date.
    const double mesmoDia = orbek::db::leadingNumber(texto("select count(*) from orbek_pec.ordem_compra_gado "
                                            "where data_abate::date = $1::date", {dia.toIso()})).value();
    ASSERT_GE(mesmoDia, 2);
    // Reads the sequence without advancing it, so it must come before Append, which is expected to
    // take this very number.
    const double proximo = orbek::db::leadingNumber(texto("select last_value + 1 from orbek_pec.sq_ordem_compra_gado")).value();
    t->MainTable.Append();
    db::DataSet& r = t->MainTable;
    EXPECT_EQ(r["Número Ordem Compra"].asFloat(), proximo);
    EXPECT_EQ(r["ID_ORDEM_COMPRA_GADO"].asFloat(), proximo);
    // Company and line come from the line chosen in the combo, 9 and 91, not from the session's
    // company 1.
    EXPECT_EQ(r["Empresa"].asFloat(), kEmpresa);
    EXPECT_EQ(r["ID_LINHA_PRODUCAO"].asFloat(), kLinha);
    EXPECT_EQ(r["Situação"].asString(), "PE");
    for (const char* campo : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        EXPECT_EQ(r[campo].asDateTime(), dia) << campo;
    EXPECT_EQ(r["Comprador"].asString(), UsuarioBanco());
    EXPECT_EQ(r["Código Moeda"].asFloat(), 1);
    EXPECT_EQ(r["Tipo Frete"].asString(), "C");
    EXPECT_EQ(r["TIPO_ABATE"].asString(), "P");
    EXPECT_EQ(r["VALOR_ICMS"].asFloat(), 1);
    EXPECT_EQ(r["Peso Morto"].asFloat(), 1);
    EXPECT_EQ(r["Pesar Balança"].asFloat(), 1);
    EXPECT_EQ(r["CABECA"].asFloat(), 0);
    EXPECT_EQ(r["NEGOCIACAO_MERCADO_FUTURO"].asFloat(), 0);
    EXPECT_EQ(r["CAMPO_RESOURCE"].asFloat(), mesmoDia);  // the stored orders slaughtered today
    // The appended record was never posted, so cancelling it leaves no order behind.
    r.Cancel();
    // TearDown deletes nothing, so without this the two orders would stay in company 1 until the
    // next test of this fixture starts.
    dataBase().execute("delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado in (9901, 9902)");
}

TEST_F(ListaTest, TheDetailScreenOpensFromNewAlterAndDoubleClick) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    Tela t;
    buscaMarco(*t);
    ui::ScriptedDialogs dialogos;
    // New, alter and the calendar's double click open the detail screen (closed here at once; the
    // new order is not kept).
    int abertas = 0;
    // Must be called before each click: the detail screen is modal, so the click returns only once
    // the screen is closed, and the deferred function has to run inside its event loop. One call
    // closes one screen.
    const auto fechaDetalhe = [&] {
        later([&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++abertas;
                // Queues the answer "no" before closing, so a question about keeping changes does
                // not block the test and the new order is dropped.
                dialogos.answer(ui::mrNo);
                static_cast<ui::Form*>(w)->Close();
            }
        });
    };
    // Set to false beforehand so that the check after the click shows that B_Novo turns it on.
    t->reposicionar_calendario = false;
    fechaDetalhe();
    t->B_Novo->Click();
    EXPECT_TRUE(t->reposicionar_calendario);
    fechaDetalhe();
    t->B_Altera->Click();
    fechaDetalhe();
    t->DBPlanner2->dblClickItem(indiceDe(*t, 9001));
    EXPECT_EQ(abertas, 3);
    // Double click with "&Altera" disabled does nothing.
    t->B_Altera->setEnabled(false);
    t->DBPlanner2->dblClickItem(indiceDe(*t, 9001));
    EXPECT_EQ(abertas, 3);
    // Only 9001 is left: the order begun with B_Novo was not stored.
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado where codigo_empresa = 9"), "1");
}

TEST_F(ListaTest, OpeningTheListMakesAFixedNumberOfStatements) {
    // Counts the statements of a whole cycle of opening, searching and closing; the inner block
    // ends before the second reading so that closing is included.
    const auto conta = [] {
        const long long antes = dataBase().statementCount();
        {
            Tela t;
            buscaMarco(*t);
        }
        return dataBase().statementCount() - antes;
    };
    for (int i = 0; i < 5; ++i) insereOrdem(9001 + i, "PE", data(2031, 3, 2 + i));
    const long long poucas = conta();
    // i % 28 spreads 60 more orders over 1 to 28 March, all inside the window, so the second count
    // draws 65 orders instead of 5.
    for (int i = 0; i < 60; ++i) insereOrdem(9100 + i, i % 2 ? "FE" : "AP", data(2031, 3, 1 + i % 28));
    dataBase().execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                       "id_especie_gado, quantidade, peso_medio, valor_arroba) "
                       "select 9000 + id_ordem_compra_gado, id_ordem_compra_gado, 1, 10, 18, 300 "
                       "from orbek_pec.ordem_compra_gado where codigo_empresa = 9");
    // Equal counts mean that no statement is issued per order or per item; adding a query inside a
    // loop over the rows would fail here.
    EXPECT_EQ(conta(), poucas);
}

// ---- search dialog ----

struct Pesquisa : Tela<> {
    // The base class has already created and shown the list when this body runs. The dialog
    // belongs to the list and is only pointed to here, so Tela's destructor has nothing more to
    // free.
    Pesquisa() {
        buscaMarco(*lista);
        dialogo = lista->F_OrdemCompraPesquisa;
        lista->B_Pesquisa_Principal->Click();
    }
    TF_OrdemCompraPesquisa* dialogo;
};

TEST_F(ListaTest, SearchDialogShowsResetAndWritesItsFilterOntoBothQueries) {
    // The emission date is set apart from the slaughter date of 10 March, so a search by emission
    // cannot succeed through the wrong date column.
    insereOrdem(9001, "PE", data(2031, 3, 10), kLinha, "id_entidade_acessor = 9101, data_emissao = '2031-02-02'");
    insereOrdem(9002, "FE", data(2031, 3, 11), kLinha, "id_entidade_proprietario = 9002");
    insereOrdem(9003, "AP", data(2031, 3, 12));
    insereOrdem(9004, "CA", data(2031, 5, 12));
    // Species 1 goes into TOTAL BOI and species 2 into TOTAL VACA, which gives the 10 and 6
    // expected below.
    item(9001, 9001, 1, 10, 18, 300);
    item(9002, 9002, 2, 6, 12, 280);
    Pesquisa p;
    TF_OrdemCompraPesquisa& d = *p.dialogo;
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Caption(), QStringLiteral("Pesquisa Ordem de Compra"));
    EXPECT_EQ(d.DBLookupComboBox1->currentText(), QStringLiteral("<Todas>"));
    // 0 in a code edit stands for "any".
    EXPECT_EQ(d.NumEdit4->Value(), 0.0);
    EXPECT_FALSE(d.RadioGroup1->isEnabled());
    EXPECT_EQ(d.RadioGroup1->ItemIndex(), 1);

    // Default boxes: pending, closed, received; no period.
    d.SpeedButton1->Click();
    // 9003 (AP) and 9004 (CA) drop out because their boxes are unchecked by default.
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9001, 9002}));
    EXPECT_EQ(p.lista->Q_TotalOrdemCompra["QUANTIDADE"].asFloat(), 2);
    EXPECT_EQ(p.lista->Q_TotalOrdemCompra["TOTAL BOI"].asFloat(), 10);
    EXPECT_EQ(p.lista->Q_TotalOrdemCompra["TOTAL VACA"].asFloat(), 6);
    // The calendar keeps its period.
    EXPECT_EQ(p.lista->DBPlanner2->PeriodStart(), QDate(2031, 3, 1));

    // Every box: all four orders, the one of May outside the calendar.
    for (ui::CheckBox* c : {d.CheckBox4, d.CheckBox5, d.CheckBox6}) c->setChecked(true);
    d.Localizar1->Click();  // F9
    // The dialog's search is not bound to the calendar's window: the table receives the order of
    // May too, while the calendar draws just the three inside its period.
    EXPECT_EQ(p.lista->MainTable.RecordCount(), 4);
    EXPECT_EQ(p.lista->DBPlanner2->Items().size(), 3u);

    // No box: nothing.
    for (ui::CheckBox* c : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBox5, d.CheckBox6})
        c->setChecked(false);
    d.SpeedButton1->Click();
    // With no box checked the situation condition matches nothing; it does not mean "any
    // situation".
    EXPECT_EQ(p.lista->MainTable.RecordCount(), 0);
    EXPECT_EQ(p.lista->Q_TotalOrdemCompra["QUANTIDADE"].asFloat(), 0);
    for (ui::CheckBox* c : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBox5, d.CheckBox6})
        c->setChecked(true);

    // Period on the emission date only.
    d.CheckBox7->setChecked(true);
    // The handler is called by hand after the box is set, as it is what enables the choice of date
    // and, when unchecked, clears the two dates.
    d.CheckBox7Click(d.CheckBox7);
    EXPECT_TRUE(d.RadioGroup1->isEnabled());
    // Index 3 is the emission date. Only 9001 was issued in February; by slaughter date no order
    // would fall in that month.
    d.RadioGroup1->setItemIndex(3);
    d.RedivaDateTimeEdit1->setDate(QDate(2031, 2, 1));
    d.RedivaDateTimeEdit2->setDate(QDate(2031, 2, 28));
    d.SpeedButton1->Click();
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9001}));
    // Unchecked: the dates are cleared and ignored.
    d.CheckBox7->setChecked(false);
    d.CheckBox7Click(d.CheckBox7);
    EXPECT_TRUE(d.RedivaDateTimeEdit1->isEmpty());
    d.SpeedButton1->Click();
    EXPECT_EQ(p.lista->MainTable.RecordCount(), 4);

    // Species and order number.
    d.DBLookupComboBox1->setCurrentIndex(d.DBLookupComboBox1->findText(QStringLiteral("Vaca")));
    d.SpeedButton1->Click();
    // The species is matched through the order's items, so orders without an item are not found
    // either.
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9002}));
    // The criteria add up, so the species goes back to all before the order number is tried; 9003
    // has no item and would otherwise be missed.
    d.DBLookupComboBox1->setCurrentIndex(d.DBLookupComboBox1->findText(QStringLiteral("<Todas>")));
    d.NumEdit6->setValue(9003);
    d.SpeedButton1->Click();
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9003}));
    d.NumEdit6->setValue(0.0);

    // Assessor by code.
    d.NumEdit4->setValue(951);
    // Leaving the edit turns the code 951 into the entity's id 9101 and its name. The filter works
    // with the id, so setting the value alone is not enough.
    d.NumEdit4Exit(d.NumEdit4);
    EXPECT_EQ(d.Label6->text(), QStringLiteral("Assessor Teste"));
    EXPECT_EQ(d.assessor, 9101);
    d.SpeedButton1->Click();
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9001}));
}

TEST_F(ListaTest, SearchDialogRancherOfTheNoteExcludesRancherOfTheOrder) {
    // Both searches below use code 902, entity 9002. It owns order 9001 directly; order 9002 keeps
    // the default owner and reaches it through its settlement, whose note names supplier 9901, who
    // is that same entity.
    insereOrdem(9001, "PE", data(2031, 3, 10), kLinha, "id_entidade_proprietario = 9002");
    insereOrdem(9002, "FE", data(2031, 3, 11));
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor) values (9001, 9901)");
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado) values (9001, 9002)");
    dataBase().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, "
                       "sequencial_nota_entrada, tipo_nota) values (9001, 9001, 9001, 'J')");
    Pesquisa p;
    TF_OrdemCompraPesquisa& d = *p.dialogo;

    d.NumEdit1->setValue(902);  // "Pecuarista Nota"
    d.NumEdit1Exit(d.NumEdit1);
    // The two rancher edits exclude each other: filling one disables the other, and with it the
    // lookup button of that other edit.
    EXPECT_FALSE(d.NumEdit5->isEnabled());
    EXPECT_FALSE(d.SpeedButton3->isEnabled());
    EXPECT_EQ(d.Label8->text(), QStringLiteral("Rancheiro <Dois> & Cia"));
    d.SpeedButton1->Click();
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9002}));

    d.NumEdit1->setValue(0.0);
    // Leaving the edit with 0 lifts the lock, so one rancher must be cleared before the other can
    // be entered.
    d.NumEdit1Exit(d.NumEdit1);
    EXPECT_TRUE(d.NumEdit5->isEnabled());
    EXPECT_EQ(d.Label8->text(), QStringLiteral("<Todos>"));
    d.NumEdit5->setValue(902);  // "Pecuarista OC"
    d.NumEdit5Exit(d.NumEdit5);
    EXPECT_FALSE(d.NumEdit1->isEnabled());
    d.SpeedButton1->Click();
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9001}));

    // Showing the dialog again starts from "any" on both rancher edits.
    d.Hide();
    // The order rancher is still 902 from the step above, so an enabled NumEdit1 proves that
    // showing the dialog has reset it.
    p.lista->B_Pesquisa_Principal->Click();
    EXPECT_TRUE(d.NumEdit1->isEnabled());
    EXPECT_TRUE(d.NumEdit5->isEnabled());
}

TEST_F(ListaTest, SearchDialogRefusesCodesOfTheWrongKind) {
    Pesquisa p;
    TF_OrdemCompraPesquisa& d = *p.dialogo;
    ui::ScriptedDialogs dialogos;
    QString rotuloDuranteMensagem;
    // Runs while the message is up and keeps what the label shows at that moment: the name found
    // is displayed first and cleared only after the message.
    dialogos.onMessage = [&](const ui::Message&) {
        rotuloDuranteMensagem = d.Label6->text();
        return ui::mrNone;
    };
    // 971 is registered, but only as a supplier.
    d.NumEdit4->setValue(971);
    // The exception stops whatever would have followed leaving the edit, while the user has
    // already seen the reason in the message.
    EXPECT_THROW(d.NumEdit4Exit(d.NumEdit4), SilentAbort);
    EXPECT_EQ(rotuloDuranteMensagem, QStringLiteral("Fornecedor Teste"));
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("O Código selecionado não é um assessor válido! ")});
    // A refused code leaves the edit empty, which is not the same as the 0 it starts with.
    EXPECT_FALSE(d.NumEdit4->Value().has_value());
    EXPECT_TRUE(d.Label6->text().isEmpty());

    // An assessor is not a rancher; a code nobody bears neither.
    dialogos.clear();
    // 951 exists but only as an assessor, and 123456 is not registered at all; both end in the
    // same message.
    d.NumEdit5->setValue(951);
    EXPECT_THROW(d.NumEdit5Exit(d.NumEdit5), SilentAbort);
    d.NumEdit1->setValue(123456);
    EXPECT_THROW(d.NumEdit1Exit(d.NumEdit1), SilentAbort);
    EXPECT_EQ(dialogos.texts(), (QStringList{QString::fromUtf8("O Código selecionado não é um pecuarista válido! "),
                                             QString::fromUtf8("O Código selecionado não é um pecuarista válido! ")}));
    // The applied filter falls back to "any".
    const FiltroOrdemCompra f = MontaFiltroPesquisa(d.Criterios(), kEmpresa, kLinha, data(2031, 3, 15));
    // The emptied edits count as "any", so a search after a refused code does not filter by that
    // code.
    EXPECT_EQ(f.Assessor, 0);
    EXPECT_EQ(f.Proprietario, 0);
}

TEST(MontaFiltroPesquisa, DatesKindAndSituations) {
    CriteriosPesquisa c;
    c.NumEdit5 = 901;
    c.proprietario = 9001;
    c.NumEdit4 = 0;
    c.assessor = 9101;  // left over from an earlier code: ignored while the edit is 0
    c.DataInicial = QDate(2031, 3, 2);
    c.DataFinal = std::nullopt;
    c.TipoData = 2;
    // + 0.6 is 14:24 on that day; the time is dropped. Because the final date is missing, both
    // ends become the server's day and the given 2 March is not used.
    FiltroOrdemCompra f = MontaFiltroPesquisa(c, 9, 91, data(2031, 3, 15) + 0.6);
    EXPECT_EQ(f.Assessor, 0);
    EXPECT_EQ(f.Proprietario, 9001);
    EXPECT_EQ(f.ProprietarioNota, 0);
    EXPECT_EQ(f.DataInicio, data(2031, 3, 15));  // one date missing: the server's date
    EXPECT_EQ(f.DataFim, data(2031, 3, 15));
    // The flags say which date the period applies to. Their sum is 0 because no period was
    // requested, even though a date kind is set.
    EXPECT_EQ(f.OrdemCompra + f.Abate + f.Fechamento + f.Emissao, 0);
    // Each situation has a fixed place, and an unchecked one leaves an empty string there instead
    // of moving the others up.
    EXPECT_EQ(f.Situacoes, (std::array<std::string, 6>{"PE", "FE", "RE", "", "", ""}));
    EXPECT_EQ(f.IdEspecieGado, 0);

    c.SelecionarData = true;
    c.DataFinal = QDate(2031, 3, 9);
    // NumEdit5 still holds 901 here; the filled note edit takes precedence, which sets
    // ProprietarioNota to 1. Both edits share the one rancher id.
    c.NumEdit1 = 902;
    c.proprietario = 9002;
    c.especie = 3;
    c.Situacoes = {false, false, false, true, true, true};
    f = MontaFiltroPesquisa(c, 9, 91, data(2031, 3, 15));
    // TipoData is still 2 from above and selects the closing date, now that the period is switched
    // on.
    EXPECT_EQ(f.Fechamento, 1);
    EXPECT_EQ(f.OrdemCompra + f.Abate + f.Emissao, 0);
    EXPECT_EQ(f.DataInicio, data(2031, 3, 2));
    EXPECT_EQ(f.DataFim, data(2031, 3, 9));
    EXPECT_EQ(f.Proprietario, 9002);
    EXPECT_EQ(f.ProprietarioNota, 1);
    EXPECT_EQ(f.IdEspecieGado, 3);
    EXPECT_EQ(f.Situacoes, (std::array<std::string, 6>{"", "", "", "AC", "AP", "CA"}));
}

} // namespace

namespace {

// Runs f on the visible lookup dialog once it is shown (polling, as the dialog is modal).
void naPesquisa(std::function<void(TF_PesquisaGlobal5&)> f, int tentativas = 300) {
    // Looks every 10 ms and gives up quietly after 300 further tries, about 3 seconds. The
    // function and the counter are captured by value because this call has returned long before
    // the timer fires.
    QTimer::singleShot(10, [f, tentativas] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TF_PesquisaGlobal5*>(w); p && p->isVisible()) {
                f(*p);
                // Without this return the polling would go on and could run the function again on
                // the same dialog.
                return;
            }
        if (tentativas > 0) naPesquisa(f, tentativas - 1);
    });
}

TEST_F(ListaTest, SearchDialogLookupPutsTheChosenCodeAndRunsTheExit) {
    insereOrdem(9001, "PE", data(2031, 3, 10), kLinha, "id_entidade_acessor = 9101");
    insereOrdem(9002, "PE", data(2031, 3, 11));
    Pesquisa p;
    TF_OrdemCompraPesquisa& d = *p.dialogo;
    std::vector<double> oferecidos;
    // Set up before the click, which returns only when the modal lookup is closed; that is also
    // why capturing the local vector by reference works.
    naPesquisa([&](TF_PesquisaGlobal5& janela) {
        for (janela.Query.First(); !janela.Query.Eof(); janela.Query.Next())
            oferecidos.push_back(janela.Query.FieldByName("Entidade").asFloat());
        ASSERT_TRUE(janela.Query.Locate("Entidade", db::Value(951.0)));
        janela.B_OK->Click();
    });
    d.SpeedButton2->Click();
    // Only assessors are offered.
    std::sort(oferecidos.begin(), oferecidos.end());
    // 601 and 602 come from the demo data. The ranchers 901 and 902 and the supplier 971 are
    // absent. Sorting first keeps the check independent of the order in which the lookup lists
    // them.
    EXPECT_EQ(oferecidos, (std::vector<double>{601, 602, 951}));
    EXPECT_EQ(d.NumEdit4->Value(), 951.0);
    // The name appears without the test calling the exit handler, so the lookup has run it after
    // writing the code.
    EXPECT_EQ(d.Label6->text(), QStringLiteral("Assessor Teste"));
    d.SpeedButton1->Click();
    EXPECT_EQ(numeros(p.lista->MainTable), (std::vector<double>{9001}));

    // A cancelled lookup changes nothing.
    naPesquisa([](TF_PesquisaGlobal5& janela) { janela.B_Cancela->Click(); });
    d.SpeedButton3->Click();
    // Accepts an empty edit as well as 0, since both mean that no rancher was chosen; the other
    // rancher edit must then stay enabled.
    EXPECT_FALSE(d.NumEdit5->Value().value_or(0) != 0);
    EXPECT_TRUE(d.NumEdit1->isEnabled());
}

} // namespace
