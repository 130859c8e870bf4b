// The global lookup dialogs in the library's life: created by the load step, freed by LibExit
// before the error dialog (globals cleared first), except TF_PesquisaGlobal5Report, which stays with
// the application owner; a library built without it (Brevok_2) never creates it.
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "forms/u_pesquisa_global5.h"
#include "forms/u_pesquisa_global5_report.h"
#include "forms/biblioteca.h"
#include "forms/u_erro.h"
#include "platform/ui/screen.h"
#include "tests/forms/pesquisa/pesquisa_fixture.h"

#include <QPointer>

using namespace orbek;

namespace {

TEST(CargaPesquisa, LoadCreatesLibExitFreesInOrderAndLeavesTheReportLookup) {
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report && F_Erro);
    EXPECT_EQ(F_PesquisaGlobal->parentWidget(), ui::applicationOwner());
    EXPECT_EQ(F_PesquisaGlobal5Report->parentWidget(), ui::applicationOwner());
    EXPECT_EQ(F_PesquisaGlobal->Caption(), "Pesquisa ");

    std::vector<std::string> ordem;
    bool globaisLimpos = true;
    auto registra = [&](ui::Form* f, const char* nome, auto& global) {
        f->OnDestroy = [&, nome](QObject*) {
            globaisLimpos = globaisLimpos && global.isNull();
            ordem.push_back(nome);
        };
    };
    registra(F_PesquisaGlobal, "TF_PesquisaGlobal", F_PesquisaGlobal);
    registra(F_PesquisaGlobal2, "TF_PesquisaGlobal2", F_PesquisaGlobal2);
    registra(F_PesquisaGlobal5, "TF_PesquisaGlobal5", F_PesquisaGlobal5);
    registra(F_Erro, "TF_Erro", F_Erro);
    QPointer<TF_PesquisaGlobal5Report> relatorio = F_PesquisaGlobal5Report.data();

    FinalizaBiblioteca();
    EXPECT_EQ(ordem, (std::vector<std::string>{"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_Erro"}));
    EXPECT_TRUE(globaisLimpos);
    ASSERT_FALSE(relatorio.isNull());
    EXPECT_EQ(F_PesquisaGlobal5Report.data(), relatorio.data());

    // Loading again keeps the report lookup that is still alive.
    test::carregaComSessao();
    EXPECT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5);
    EXPECT_EQ(F_PesquisaGlobal5Report.data(), relatorio.data());
}

TEST(CargaPesquisa, ALibraryWithoutTheReportLookupNeverCreatesIt) {
    FinalizaBiblioteca();
    // What the unload does: the application owner's objects go, the report lookup with them.
    ui::freeApplicationObjects();
    EXPECT_TRUE(F_PesquisaGlobal5Report.isNull());
    DefinePesquisaGlobal5Report(false);
    test::carregaComSessao();
    EXPECT_TRUE(F_PesquisaGlobal5 && F_Erro);
    EXPECT_TRUE(F_PesquisaGlobal5Report.isNull());
    FinalizaBiblioteca();
    DefinePesquisaGlobal5Report(true);
    test::carregaComSessao();
    EXPECT_FALSE(F_PesquisaGlobal5Report.isNull());
}

} // namespace
