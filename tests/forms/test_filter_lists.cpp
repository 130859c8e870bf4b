// The filter dialogs from the list screens: the newer list's criteria travel to the dialog and
// back, Cancel leaves list and criteria alone; the older list remembers its criterion and sort,
// does not reopen for the same statement with the same values (but does for another value), runs
// hidden with an extra condition, and never lets typed SQL through.
#include "forms/c_entry_grid2.h"
#include "forms/c_entry_grid5.h"
#include "forms/u_filtro_global.h"
#include "forms/u_filtro_global2.h"
#include "platform/db/errors.h"
#include "tests/forms/filter_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QApplication>

#include <gmock/gmock.h>

using namespace orbek;
using test::FilterDb;
using test::nomes;
using ::testing::HasSubstr;

namespace {

std::vector<std::vector<std::string>> linhas(db::DataSet& ds) {
    std::vector<std::vector<std::string>> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        out.emplace_back();
        for (int i = 0; i < ds.FieldCount(); ++i) out.back().push_back(ds.Fields(i).asString());
    }
    return out;
}

class ListaPessoas : public TF_EntryGrid5 {
public:
    explicit ListaPessoas(QWidget* owner) : TF_EntryGrid5(owner) {
        setCaption(QStringLiteral("Pessoas"));
        MainTable.SQL().Add("select codigo, nome, peso, nascimento from pessoa");
    }
};

class ListaPessoas2 : public TF_EntryGrid2 {
public:
    explicit ListaPessoas2(QWidget* owner) : TF_EntryGrid2(owner) {
        setCaption(QStringLiteral("Pessoas antigas"));
        consulta.SQL().Add("select codigo, nome, peso from pessoa where coalesce(peso, 0) >= :PESO_MINIMO");
        consulta.ParamByName("PESO_MINIMO").setAsFloat(0);
        MainTable = &consulta;
    }
    db::Query consulta;
};

template <class T>
T* dialogoAberto() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

} // namespace

TEST_F(FilterDb, NewerListCopiesItsCriteriaToTheDialogAndBackOnlyOnOk) {
    ui::ScriptedDialogs script;
    auto* l = ui::create<ListaPessoas>(nullptr);
    l->Show();

    test::later([&] {
        TF_FiltroGlobal2* d = l->F_FiltroGlobal2;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(dialogoAberto<TF_FiltroGlobal2>(), d);
        EXPECT_TRUE(d->Q_Criterio.IsEmpty());
        d->Q_Criterio.AppendRecord({"E", "NOME", "INICIADO", "B", db::Value()});
        d->B_OK->Click();
    });
    l->B_Filtro->Click();
    EXPECT_EQ(l->F_FiltroGlobal2, nullptr);  // released
    EXPECT_EQ(nomes(l->MainTable), (std::vector<std::string>{"Bento", "Bruno"}));
    EXPECT_EQ(linhas(l->Q_Criterio_Filtro2), (std::vector<std::vector<std::string>>{{"E", "NOME", "INICIADO", "B", ""}}));

    // The saved criteria come back into the dialog; one more is added.
    test::later([&] {
        TF_FiltroGlobal2* d = l->F_FiltroGlobal2;
        EXPECT_EQ(linhas(d->Q_Criterio), linhas(l->Q_Criterio_Filtro2));
        d->Q_Criterio.AppendRecord({"E", "PESO", "MAIOR", "400", db::Value()});
        d->B_OK->Click();
    });
    l->Filtro1->Click();
    EXPECT_EQ(nomes(l->MainTable), std::vector<std::string>{"Bento"});
    ASSERT_EQ(l->Q_Criterio_Filtro2.RecordCount(), 2);
    const std::vector<std::string> sql = l->MainTable.SQL().lines();
    const auto criterios = linhas(l->Q_Criterio_Filtro2);

    // Cancel, and a criterion the database refuses: the list and its criteria stay as they were.
    int aberturas = 0;
    l->MainTable.AfterOpen = [&](db::DataSet&) { ++aberturas; };
    test::later([&] {
        l->F_FiltroGlobal2->Q_Criterio.First();
        l->F_FiltroGlobal2->Q_Criterio.Delete();
        l->F_FiltroGlobal2->B_Cancela->Click();
    });
    l->B_Filtro->Click();
    test::later([&] {
        l->F_FiltroGlobal2->Q_Criterio.AppendRecord({"E", "PESO", "IGUAL", "pesado", db::Value()});
        l->F_FiltroGlobal2->B_OK->Click();
    });
    l->B_Filtro->Click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Erro no Critério de Seleção!")});
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(l->MainTable.SQL().lines(), sql);
    EXPECT_EQ(linhas(l->Q_Criterio_Filtro2), criterios);
    EXPECT_EQ(nomes(l->MainTable), std::vector<std::string>{"Bento"});
    l->Free();
}

TEST_F(FilterDb, OlderListRemembersItsFilterAndReopensOnlyForAnotherStatementOrValue) {
    ui::ScriptedDialogs script;
    auto* l = ui::create<ListaPessoas2>(nullptr);
    l->Show();
    const std::string base = l->GetSQLPrincipal();
    int aberturas = 0;
    l->consulta.AfterOpen = [&](db::DataSet&) { ++aberturas; };

    auto filtra = [&](std::function<void(TF_FiltroGlobal*)> f) {
        test::later([&, f] {
            TF_FiltroGlobal* d = dialogoAberto<TF_FiltroGlobal>();
            ASSERT_NE(d, nullptr);
            f(d);
        });
        l->B_Filtro->Click();
    };
    filtra([](TF_FiltroGlobal* d) {
        d->MemoWhere->setText("\"NOME\" like 'B%'");
        d->ListFieldOrder->setCurrentRow(static_cast<int>(d->ListFieldOrder->Items().indexOf("NOME")));
        d->ckDesc->setChecked(true);
        d->B_adiciona->Click();
        d->B_OK->Click();
    });
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(l->consulta.SQL().Count(), 1);
    EXPECT_EQ(l->consulta.SQL()[0], "SELECT * FROM ( " + base +
                                        ") X where (\"nome\" LIKE :FILTRO_1)/* Clausula ORDER BY */ order by \"nome\" DESC");
    EXPECT_EQ(nomes(l->consulta), (std::vector<std::string>{"Bruno", "Bento"}));
    EXPECT_EQ(l->GetCriterioFiltro(), "\"NOME\" like 'B%'");
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"NOME desc\"");

    // The dialog opens with the remembered criterion and sort; the same statement does not reopen.
    filtra([](TF_FiltroGlobal* d) {
        EXPECT_EQ(d->MemoWhere->Text(), QStringLiteral("\"NOME\" like 'B%'"));
        EXPECT_EQ(d->ListFieldOrderSelect->Items(), QStringList{"NOME desc"});
        d->B_OK->Click();
    });
    EXPECT_EQ(aberturas, 1);

    // The same text with another value is another filter.
    filtra([](TF_FiltroGlobal* d) {
        d->MemoWhere->setText("\"NOME\" like 'C%'");
        d->B_OK->Click();
    });
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(nomes(l->consulta), std::vector<std::string>{"Carla"});

    // Cancel, and typed SQL refused (the dialog stays open until cancelled): nothing changes.
    const std::string sql = l->consulta.SQL().Text();
    filtra([](TF_FiltroGlobal* d) {
        d->MemoWhere->setText("\"NOME\" = 'x'");
        d->B_Cancela->Click();
    });
    filtra([&](TF_FiltroGlobal* d) {
        d->MemoWhere->setText("\"NOME\" like 'C%' union select 1, usename, 0 from pg_user");
        d->B_OK->Click();
        EXPECT_THAT(script.last().text.toStdString(), HasSubstr("Critério inválido perto de union"));
        d->B_Cancela->Click();
    });
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(l->consulta.SQL().Text(), sql);
    EXPECT_EQ(l->GetCriterioFiltro(), "\"NOME\" like 'C%'");

    // Hidden, with an extra condition kept for the next filters; the list's own parameter stays bound.
    l->consulta.ParamByName("PESO_MINIMO").setAsFloat(300);
    l->SetMaintableFiltro(&l->consulta);
    l->AplicaFiltro("codigo > 1");
    EXPECT_EQ(aberturas, 3);
    EXPECT_EQ(l->ULTIMA_CONDICAO_EXTRA, "codigo > 1");
    EXPECT_THAT(l->consulta.SQL()[0], HasSubstr("where (\"nome\" LIKE :FILTRO_1) AND (codigo > 1)/*"));
    EXPECT_EQ(nomes(l->consulta), std::vector<std::string>{"Carla"});
    filtra([](TF_FiltroGlobal* d) {
        d->MemoWhere->setText("");
        d->B_OK->Click();
    });
    EXPECT_EQ(nomes(l->consulta), (std::vector<std::string>{"Carla", "Bento"}));  // peso >= 300, codigo > 1, nome desc
    EXPECT_EQ(scalar("select count(*) from pessoa"), "4");
    l->Free();
}
