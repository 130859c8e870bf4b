// The purchase-order list as a buyer meets it on the demo data: its filter dialog, its search
// dialog and its print button, each on the list's own statement (its WHERE, ORDER BY and window
// columns as the screen writes them).
#include "purchasing_fixture.h"

#include "forms/u_filtro_global2.h"
#include "forms/u_preview.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_pesquisa.h"
#include "purchasing/u_ordem_compra_relatorio.h"
#include "tests/forms/lista_filtro.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QRegularExpression>

using namespace orbek;
using namespace orbek::test;

namespace {

// The day the demo was loaded: the demo orders' days count from it (order 3 was bought on it).
QDate diaDemo() {
    return QDate::fromString(QString::fromStdString(texto(
                                 "select to_char(data_compra, 'YYYY-MM-DD') from orbek_pec.ordem_compra_gado "
                                 "where id_ordem_compra_gado = 3")),
                             Qt::ISODate);
}

// The list on the demo company's main line around the demo day.
struct ListaDemo {
    ListaDemo() {
        lista = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = lista;
        lista->Show();
        lista->cxDatePeriodo->setDate(diaDemo());
        lista->B_Localiza->Click();
    }
    ~ListaDemo() {
        if (lista) lista->Free();
    }
    QPointer<TF_OrdemCompra> lista;
};

void filtra(TF_OrdemCompra& l, const std::vector<std::vector<db::Value>>& criterios) { filtraLista(l, criterios); }

// Runs f on the preview once it shows (the report's generation runs the event loop first).
void naPrevia(std::function<void(TF_Preview&)> f, int tentativas = 1000) {
    later([f, tentativas] {
        TF_Preview* v = F_Preview;
        if (v && v->isVisible()) f(*v);
        else if (tentativas > 0) naPrevia(f, tentativas - 1);
    });
}

} // namespace

TEST(ListaDemo, FilterSearchAndPrintWorkOnTheListsOwnStatement) {
    dataBase();
    ui::ScriptedDialogs script;
    RoutedErrors erros;
    ListaDemo t;
    TF_OrdemCompra& l = *t.lista;
    // Line 1 of company 1, two weeks either side of the demo day: the demo orders 1 to 13, by
    // slaughter day and number.
    EXPECT_EQ(numeros(l.MainTable), (std::vector<double>{13, 9, 8, 6, 10, 4, 1, 2, 5, 7, 3, 11, 12}));

    // ---- Filtro ----
    filtra(l, {{"E", "Número Ordem Compra", "IGUAL", "8", db::Value()}});
    EXPECT_EQ(numeros(l.MainTable), std::vector<double>{8});
    EXPECT_EQ(l.DBPlanner2->Items().size(), 1u);
    const QDate tresDias = diaDemo().addDays(3);
    filtra(l, {{"E", "Data Abate", "MAIOR IGUAL", tresDias.toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
                db::Value()},
               {"E", "Pecuarista", "CONTENDO", "Souza", db::Value()}});
    for (l.MainTable.First(); !l.MainTable.Eof(); l.MainTable.Next()) {
        EXPECT_GE(l.MainTable["Data Abate"].asDateTime(), data(tresDias.year(), tresDias.month(), tresDias.day()));
        EXPECT_NE(l.MainTable["Pecuarista"].asString().find("Souza"), std::string::npos);
    }
    const std::vector<double> souza = numeros(l.MainTable);
    EXPECT_EQ(souza, std::vector<double>{12});  // order 12: Maria Aparecida Souza, 12 days on
    // A column of the list's outer window (the calendar's position) can be filtered as well.
    filtra(l, {{"E", "CAMPO_RESOURCE", "IGUAL", "1", db::Value()}, {"OU", "Situação", "IGUAL", "CA", db::Value()}});
    EXPECT_EQ(numeros(l.MainTable), (std::vector<double>{10, 2}));
    // The search runs again with the filter kept; no criterion gives the whole window back.
    l.B_Localiza->Click();
    EXPECT_EQ(numeros(l.MainTable), (std::vector<double>{10, 2}));
    filtra(l, {});
    EXPECT_EQ(l.MainTable.RecordCount(), 13);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" | ").toStdString();

    // ---- Pesquisa: the search dialog's own filter on the same statement ----
    TF_OrdemCompraPesquisa& p = *l.F_OrdemCompraPesquisa;
    l.B_Pesquisa_Principal->Click();
    ASSERT_TRUE(p.isVisible());
    // Its default situations: pending, closed, received.
    EXPECT_TRUE(p.CheckBox1->isChecked() && p.CheckBox2->isChecked() && p.CheckBox3->isChecked());
    EXPECT_FALSE(p.CheckBox4->isChecked() || p.CheckBox5->isChecked() || p.CheckBox6->isChecked());
    p.SpeedButton1->Click();
    EXPECT_EQ(numeros(l.MainTable), (std::vector<double>{13, 8, 4, 1, 2, 5, 3, 11}));
    for (ui::CheckBox* c : {p.CheckBox1, p.CheckBox2, p.CheckBox3}) c->setChecked(false);
    p.CheckBox5->setChecked(true);
    p.SpeedButton1->Click();
    EXPECT_EQ(numeros(l.MainTable), (std::vector<double>{6, 7, 12}));
    EXPECT_EQ(l.Q_TotalOrdemCompra["QUANTIDADE"].asFloat(), 3);
    // And the filter dialog on what the search left.
    filtra(l, {{"E", "Número Ordem Compra", "DENTRO", "7,12,13", db::Value()}});
    EXPECT_EQ(numeros(l.MainTable), (std::vector<double>{7, 12}));
    p.Close();

    // ---- Imprime: the current order's document ----
    ASSERT_TRUE(l.MainTable.Locate("Número Ordem Compra", {db::Value(12.0)}));
    ASSERT_TRUE(l.B_Print->isEnabled());
    QString texto;
    naPrevia([&](TF_Preview& v) {
        if (v.ppViewer1->document()) texto = v.ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
        v.B_Sair->Click();
    });
    l.B_Print->Click();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordem de Compra 12"))) << texto.toStdString();
    // Codes as the order screens show them, the rancher's CPF labelled and written as a CPF, the
    // printing date as dd/mm/yyyy.
    EXPECT_TRUE(texto.contains(QStringLiteral("502"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("601"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("00001002"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CPF:"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CNPJ:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("987.654.321-00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b%1 \\d\\d:\\d\\d\\b")
                                                      .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))))
        << texto.toStdString();
    EXPECT_FALSE(DocumentosOrdemCompra(l).Q_Relatorio.Active());  // closed after the preview
    EXPECT_TRUE(erros.messages.empty()) << (erros.messages.empty() ? "" : erros.messages.front());
}
