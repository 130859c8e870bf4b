// The authorising login of the settlement's hidden functions as a table: a wrong pair keeps the
// dialog open, a proven pair without the settlement supervisor's right unlocks nothing, the right
// unlocks and writes one audit row in the authenticated user's name; every way into the shortcuts
// panel goes through it.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "forms/u_login_faturamento.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "settlement/u_faturamento_pesquisa.h"

#include <QApplication>
#include <QTest>

using namespace orbek;
using namespace orbek::test::faturamento;

namespace {

QString qFat(const std::string& s) { return QString::fromStdString(s); }

// Once the login shows: each pair typed and OK pressed while the dialog stays open, then Cancel.
void respondeFat(std::vector<std::pair<QString, QString>> pares) {
    orbek::test::whenShown("F_LoginFaturamento", [pares](QWidget* w) {
        auto* d = qobject_cast<TF_LoginFaturamento*>(w);
        if (!d) return;
        for (const auto& [usuario, senha] : pares) {
            d->Edit1->setText(usuario);
            d->Edit2->setText(senha);
            d->B_Ok->Click();
            if (d->ModalResult() != ui::mrNone || !d->isVisible()) return;
        }
        d->B_Cancel->Click();
    });
}

std::string textoDe(db::Database& d, const std::string& sql, const std::vector<db::Value>& valores = {}) {
    db::Result r = d.execute(sql, valores);
    return PQgetvalue(r.get(), 0, 0);
}

int linhasLogFat() {
    return std::stoi(textoFat("select count(*) from orbek.log_orbek where action = 'LIBERA_FUNCAO'"));
}

} // namespace

TEST_F(FaturamentoTest, TheGateUnlocksOnlyForTheSettlementSupervisor) {
    const struct {
        const char* caso;
        std::vector<std::pair<QString, QString>> pares;
        bool liberado;
        QStringList mensagens;
    } casos[] = {
        {"senha errada", {{qFat(aprovador()), "errada"}}, false,
         {QString::fromUtf8("Senha e usuário não combinam !")}},
        {"senha em maiúsculas", {{qFat(aprovador()), qFat(senhaAprovador()).toUpper()}}, false,
         {QString::fromUtf8("Senha e usuário não combinam !")}},
        {"cancelado", {}, false, {}},
        {"sem o direito", {{qFat(comprador()), qFat(senhaComprador())}}, false,
         {QString::fromUtf8("Usuário sem permissão para esta operação!")}},
        {"supervisor", {{qFat(aprovador()).toLower(), qFat(senhaAprovador())}}, true, {}},
    };
    for (const auto& c : casos) {
        ui::ScriptedDialogs dialogos;
        const int antes = linhasLogFat();
        respondeFat(c.pares);
        EXPECT_EQ(LiberaFuncaoFaturamento(nullptr, "F_FaturamentoEntrada", "Atalhos"), c.liberado) << c.caso;
        EXPECT_EQ(dialogos.texts(), c.mensagens) << c.caso;
        EXPECT_EQ(linhasLogFat() - antes, c.liberado ? 1 : 0) << c.caso;
    }
    // The audit rows of this function (rows of one second have no order between them): the
    // authenticated user as the database stamps it, the form, the function and the session's user.
    EXPECT_EQ(textoFat("select string_agg(distinct usuario || '|' || form || '|' || observacao, ';')"
                       "  from orbek.log_orbek where action = 'LIBERA_FUNCAO' and form = 'F_FaturamentoEntrada'"
                       "   and observacao like 'Função \"Atalhos\"%'"),
              aprovador() + "|F_FaturamentoEntrada|Função \"Atalhos\" liberada na sessão de " + comprador());
}

TEST_F(FaturamentoTest, AnEmployeeMatchesOnlyByItsExactUserName) {
    // An employee whose user name merely starts like the login's gives no right to it.
    admin().execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, liberar_acerto) "
                    "values (7901, 'Supervisor Parecido', $1, 1)",
                    {comprador() + "%"});
    db::Database conexao;
    conexao.connect(orbek::test::connectionString(comprador(), senhaComprador()));
    EXPECT_THROW(ConfirmaLiberacaoFaturamento(conexao, "F", "Atalhos"), Refusal);
    admin().execute("delete from orbek_rh.funcionario where codigo_funcionario = 7901");
}

TEST_F(FaturamentoTest, EveryWayIntoTheShortcutsPanelPassesTheGate) {
    auto* l = ui::create<TF_FaturamentoEntrada>(nullptr);
    F_FaturamentoEntrada = l;
    l->Show();
    TF_FaturamentoEntradaAtalhos* painel = F_FaturamentoEntradaAtalhos;
    ui::ScriptedDialogs dialogos;

    // The list's hidden item and the search dialog's Ctrl+Shift+F1, each cancelled at the login.
    respondeFat({});
    l->Atalhos1->OnClick(l->Atalhos1);
    EXPECT_FALSE(painel->isVisible());
    respondeFat({});
    orbek::test::showActive(F_FaturamentoPesquisa);
    QTest::keyClick(F_FaturamentoPesquisa->RedivaDateTimeEdit1, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(painel->isVisible());

    // The supervisor through the search dialog: the panel opens as the list's opener leaves it.
    respondeFat({{qFat(aprovador()), qFat(senhaAprovador())}});
    QTest::keyClick(F_FaturamentoPesquisa->RedivaDateTimeEdit1, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_TRUE(painel->SpeedButton3->isEnabled());
    EXPECT_TRUE(painel->SpeedButton5->isEnabled());
    // Without a settlement record and items screen their keys do nothing.
    EXPECT_FALSE(painel->Recalcular1->isEnabled());
    EXPECT_FALSE(painel->VisualizaAliquota1->isEnabled());
    orbek::test::showActive(painel);
    QTest::keyClick(painel, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(painel, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(dialogos.texts().isEmpty());
    EXPECT_TRUE(painel->SpeedButton4->text().startsWith(QString::fromUtf8("Visualiza &Alíquota ")));
    painel->Close();
    l->Free();
}

// The audit rows of the three authorised releases name the screen's session by the login the
// server gives for it: only the session that holds the proof keyed to the authorising connection
// is named; another login's live session, an ended one, the authorising connection itself, a
// session whose proof another session holds, or a name in place of the session is refused and
// writes nothing.
TEST_F(FaturamentoTest, TheScreensLoginIsTheServersNeverTheClients) {
    db::Database aprovadorConexao;
    aprovadorConexao.connect(orbek::test::connectionString(aprovador(), senhaAprovador()));
    db::Database outra;  // a session of another login (the administrator), same database and address
    outra.connect(orbek::test::connectionString());
    const auto pidDe = [](db::Database& d) { return textoDe(d, "select pg_backend_pid()::text"); };
    const std::string autorizador = pidDe(aprovadorConexao), tela = pidDe(sessao()), alheia = pidDe(outra);
    std::string encerrada;
    {
        db::Database fechada;
        fechada.connect(orbek::test::connectionString(comprador(), senhaComprador()));
        encerrada = pidDe(fechada);
        fechada.Close();
    }
    const char* const funcoes[] = {"select pkg_acerto.libera_funcao('F_Teste', 'Atalhos', $1::integer)",
                                   "select pkg_acerto.liberar_acerto(-1, $1::integer)",
                                   "select pkg_acerto.liberar_outro_acerto(-1, $1::integer)"};
    const struct {
        const char* caso;
        db::Database* prova;  // the session holding the proof for the authorising connection
        std::string pid;      // the session the call names
    } casos[] = {
        {"outro login, sem a prova", nullptr, alheia},
        {"outro login, a prova com a tela", &sessao(), alheia},
        {"sessão encerrada", &sessao(), encerrada},
        {"a própria conexão autorizadora", &aprovadorConexao, autorizador},
        {"a tela, a prova com outra sessão", &outra, tela},
        {"um nome no lugar da sessão", &sessao(), comprador()},
    };
    const auto linhas = [] {
        return textoFat("select count(*) from orbek.log_orbek where action in "
                        "('LIBERA_FUNCAO', 'LIBERA_ACERTO', 'LIBERA_OUTRO_ACERTO')");
    };
    const std::string antes = linhas();
    for (const auto& c : casos) {
        if (c.prova) c.prova->execute("select orbek.prova_sessao_tela($1::integer)", {db::Value(autorizador)});
        for (const char* f : funcoes) {
            try {
                aprovadorConexao.execute(f, {db::Value(c.pid)});
                ADD_FAILURE() << c.caso << ": " << f;
            } catch (const db::DatabaseError& e) {
                if (c.pid != comprador()) {
                    EXPECT_EQ(e.sqlState(), "42501") << c.caso << ": " << f << ": " << e.what();
                }
            }
        }
        if (c.prova) c.prova->execute("select orbek.solta_prova_sessao_tela($1::integer)", {db::Value(autorizador)});
    }
    EXPECT_EQ(linhas(), antes);

    // The screen holding its proof: the row names the screen's login as the server knows it.
    ConfirmaLiberacaoFaturamento(aprovadorConexao, "F_TesteSessao", "Atalhos");
    EXPECT_EQ(textoFat("select usuario || '|' || observacao from orbek.log_orbek where form = 'F_TesteSessao'"),
              aprovador() + "|Função \"Atalhos\" liberada na sessão de " + comprador());
    // And the proof is given back: another session may take it afterwards.
    EXPECT_EQ(textoDe(outra, "select orbek.prova_sessao_tela($1::integer) is not null", {db::Value(autorizador)}), "t");
    outra.execute("select orbek.solta_prova_sessao_tela($1::integer)", {db::Value(autorizador)});
}
