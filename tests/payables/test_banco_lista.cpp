// The bank register's list as its window shows it: "Filtro" is not offered, "Localiza" reopens
// the list, the criteria filter (reached from code, also before the list is shown) narrows it
// without hanging on its dialog, and "Imprime" previews the listed banks.
#include "payables_fixture.h"

#include "payables/u_banco.h"
#include "platform/ui/messages.h"
#include "tests/forms/lista_filtro.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QPointer>

#include <algorithm>

using namespace orbek;
using namespace orbek::test;

namespace {

std::vector<int> codigosBanco(db::Query& q) {
    std::vector<int> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(static_cast<int>(q["CODIGO_BANCO"].asFloat()));
    return r;
}

bool tem(const std::vector<int>& l, int c) { return std::find(l.begin(), l.end(), c) != l.end(); }

} // namespace

TEST_F(PayablesTest, BankListButtonsWorkOnTheDemoBanks) {
    ui::ScriptedDialogs script;
    RoutedErrors erros;
    QPointer<TF_Banco> l = ui::create<TF_Banco>(nullptr);
    F_Banco = l.data();
    // Code may open the filter before the list was ever shown: the saved criteria open on demand.
    later([&] {
        ASSERT_NE(l->F_FiltroGlobal2, nullptr);
        l->F_FiltroGlobal2->B_Cancela->Click();
    });
    l->B_Filtro->Click();
    l->Show();
    EXPECT_FALSE(l->B_Filtro->isVisible());
    EXPECT_TRUE(l->B_Localiza->isVisible());
    EXPECT_TRUE(l->B_Print->isVisible());
    EXPECT_TRUE(l->B_Print->isEnabled());
    const std::vector<int> todos = codigosBanco(l->MainTable);
    for (int c : {1, 33, 237, 341}) EXPECT_TRUE(tem(todos, c)) << c;
    // ---- Localiza: a bank registered elsewhere shows after the list is read again ----
    dataBase().execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (758001, 'Banco Novo de Teste')");
    l->B_Localiza->Click();
    EXPECT_TRUE(tem(codigosBanco(l->MainTable), 758001));
    // ---- Filtro (from code): the criteria dialog answered, the list narrowed ----
    filtraLista(*l, {{db::Value("E"), db::Value("CODIGO_BANCO"), db::Value("IGUAL"), db::Value("341"), db::Value()}});
    EXPECT_EQ(codigosBanco(l->MainTable), (std::vector<int>{341}));
    // ---- Imprime: the grid's banks in the preview ----
    const QString texto = textoDaPrevia([&] { l->B_Print->Click(); });
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem Banco"))) << texto.toStdString();
    // The filtered list is what prints.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Itaú Unibanco S.A."))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Banco Novo de Teste"))) << texto.toStdString();
    EXPECT_TRUE(erros.messages.empty()) << (erros.messages.empty() ? "" : erros.messages[0]);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('|')).toStdString();
    l->Free();
    F_Banco = nullptr;
    dataBase().execute("delete from orbek_fin.banco where codigo_banco = 758001");
}
