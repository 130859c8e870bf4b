// The authorising login: the typed pair proven on a connection of its own (password case as
// typed, wrong pairs keep the dialog open, Cancel gives nothing), and the approval right checked
// on the user who authenticated, not on the session's user.
#include "estados_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/db/database.h"
#include "platform/ui/messages.h"
#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_ordem_compra.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orbek;
using namespace orbek::test::estados;

namespace {

// Once the login dialog shows: types each pair and presses OK while the dialog stays open, then
// Cancel when it is still open. `olha` sees the dialog before anything is typed.
void responde(std::vector<std::pair<QString, QString>> pares, std::function<void(TF_LoginOrdemCompra&)> olha = {}) {
    orbek::test::whenShown("F_LoginOrdemCompra", [pares, olha](QWidget* w) {
        auto* d = qobject_cast<TF_LoginOrdemCompra*>(w);
        if (!d) return;
        if (olha) olha(*d);
        for (const auto& [usuario, senha] : pares) {
            d->Edit1->setText(usuario);
            d->Edit2->setText(senha);
            d->B_Ok->Click();
            if (d->ModalResult() != ui::mrNone || !d->isVisible()) return;
        }
        d->B_Cancel->Click();
    });
}

QString q(const std::string& s) { return QString::fromStdString(s); }

struct Lista {
    Lista() {
        l = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = l;
        l->Show();
        l->cxDatePeriodo->setDate(QDate(2031, 5, 10));
        for (int r = 0; r < l->Q_Empresa.RecordCount(); ++r)
            if (l->Q_Empresa.valueAt(r, l->Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").index()).toDouble() == 81) {
                l->DBLookupComboBox1->setCurrentIndex(r);
                l->DBLookupComboBox1CloseUp(l->DBLookupComboBox1);
            }
    }
    ~Lista() {
        if (l) l->Free();
    }
    QPointer<TF_OrdemCompra> l;
};

}  // namespace

TEST_F(EstadosTest, WrongPairsKeepTheDialogOpenAndCancelGivesNothing) {
    ui::ScriptedDialogs dialogos;
    TF_LoginOrdemCompra* login = ui::create<TF_LoginOrdemCompra>(nullptr);
    QString preenchido;
    bool focoNaSenha = false;
    responde({{q(aprovador()), "errada"},
              {q(aprovador()), q(senhaAprovador()).toUpper()},  // the password's case counts
              {q(aprovador()), ""}},
             [&](TF_LoginOrdemCompra& d) {
                 preenchido = d.Edit1->Text();
                 focoNaSenha = d.focusWidget() == d.Edit2;
             });
    EXPECT_EQ(login->ShowModal(), ui::mrCancel);
    EXPECT_EQ(preenchido, q(comprador()));  // the session's user, editable
    EXPECT_TRUE(focoNaSenha);
    EXPECT_FALSE(login->conectou);
    EXPECT_TRUE(login->current_user.empty());
    EXPECT_FALSE(login->Database_Login->Connected());
    ASSERT_EQ(dialogos.messages().size(), 3u);
    for (const auto& m : dialogos.messages()) {
        EXPECT_EQ(m.text, QString::fromUtf8("Senha e usuário não combinam !"));
        EXPECT_EQ(m.type, ui::MsgType::Error);
    }
    login->Free();
}

TEST_F(EstadosTest, EnterPressesOkOnceAndEscCancels) {
    ui::ScriptedDialogs dialogos;
    TF_LoginOrdemCompra* login = ui::create<TF_LoginOrdemCompra>(nullptr);
    orbek::test::whenShown("F_LoginOrdemCompra", [](QWidget* w) {
        auto* d = static_cast<TF_LoginOrdemCompra*>(w);
        QApplication::setActiveWindow(d);
        d->Edit2->setFocus();
        d->Edit2->setText("errada");
        QTest::keyClick(d->Edit2, Qt::Key_Return);
        QTest::keyClick(d->Edit2, Qt::Key_Escape);
    });
    EXPECT_EQ(login->ShowModal(), ui::mrCancel);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Senha e usuário não combinam !")});
    EXPECT_FALSE(login->conectou);
    login->Free();
}

TEST_F(EstadosTest, ARightPairConnectsAsThatUserOnItsOwnConnection) {
    ui::ScriptedDialogs dialogos;
    TF_LoginOrdemCompra* login = ui::create<TF_LoginOrdemCompra>(nullptr);
    // The user name in any case, the password exactly as set.
    responde({{q(aprovador()).toLower(), q(senhaAprovador())}});
    EXPECT_EQ(login->ShowModal(), ui::mrOk);
    EXPECT_TRUE(dialogos.messages().empty());
    EXPECT_TRUE(login->conectou);
    EXPECT_EQ(login->current_user, aprovador());
    EXPECT_EQ(std::to_string(login->codigo_user),
              texto("select user_id from all_users where username = $1", {aprovador()}));
    ASSERT_TRUE(login->Database_Login->Connected());
    db::Result r = login->Database_Login->execute("select session_user");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), aprovador());
    login->Free();

    // The helper gives the user who authenticated, or nothing when cancelled.
    responde({{q(comprador()), q(senhaComprador())}});
    EXPECT_EQ(LoginOrdemCompra(nullptr), comprador());
    responde({});
    EXPECT_EQ(LoginOrdemCompra(nullptr), "");
}

TEST_F(EstadosTest, TheListChecksTheApprovalRightOfTheUserWhoAuthenticated) {
    insereOrdem(8701, "FE");
    Lista t;
    ASSERT_TRUE(t.l->MainTable.Locate("ID_ORDEM_COMPRA_GADO", 8701.0));
    ui::ScriptedDialogs dialogos;

    // A cancelled login.
    responde({});
    t.l->SpeedButton4->Click();
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Usuário e Senha não conferem!"));

    // The session's own user proves its password but may not approve.
    dialogos.clear();
    responde({{q(comprador()), q(senhaComprador())}});
    t.l->SpeedButton4->Click();
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Usuário sem permissão para esta operação!"));
    EXPECT_EQ(texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8701"), "FE");

    // The approver authenticates on the buyer's session: the order is approved in its name.
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    responde({{q(aprovador()), q(senhaAprovador())}});
    t.l->SpeedButton4->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Deseja aprovar a ordem selecionada?")});
    EXPECT_EQ(texto("select situacao || ' ' || usuario_aprovacao from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = 8701"),
              "AP " + aprovador());
    EXPECT_EQ(t.l->MainTable.FieldByName("Situação").asString(), "AP");
    EXPECT_EQ(t.l->MainTable.FieldByName("Descrição Situação").asString(), "Aprovada");
    EXPECT_EQ(texto("select string_agg(tipo, ',') from orbek_pec.historico_aprovacao_compra"
                    " where id_ordem_compra_gado = 8701"),
              "AP");

    // Undoing it writes the history "CA" and stamps the close.
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    responde({{q(aprovador()), q(senhaAprovador())}});
    t.l->SpeedButton4->Click();
    EXPECT_EQ(texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8701"), "FE");
    EXPECT_EQ(t.l->MainTable.FieldByName("Situação").asString(), "FE");
    // Taken back by the approver who authenticated: the close is stamped in that name.
    EXPECT_EQ(t.l->MainTable.FieldByName("USUARIO_FECHAMENTO").asString(), aprovador());
    EXPECT_EQ(texto("select usuario_fechamento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8701"),
              aprovador());
    EXPECT_EQ(texto("select string_agg(tipo, ',' order by id_historico_aprovacao_compra)"
                    " from orbek_pec.historico_aprovacao_compra where id_ordem_compra_gado = 8701"),
              "AP,CA");
    EXPECT_FALSE(t.l->MainTable.UpdatesPending());
}

TEST_F(EstadosTest, AListApprovalRunsTheSaveChecksAndARefusalApprovesNothing) {
    // Slaughtered long before the company's window around today (3650 days).
    insereOrdem(8703, "FE", "data_abate = timestamp '2001-05-10'");
    Lista t;
    t.l->cxDatePeriodo->setDate(QDate(2001, 5, 10));
    t.l->B_Localiza->Click();
    ASSERT_TRUE(t.l->MainTable.Locate("ID_ORDEM_COMPRA_GADO", 8703.0));
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    responde({{q(aprovador()), q(senhaAprovador())}});
    EXPECT_THROW(t.l->SpeedButton4->Click(), SilentAbort);  // after the check's own message
    ASSERT_EQ(dialogos.messages().size(), 1u) << dialogos.texts().join(" | ").toStdString();
    EXPECT_TRUE(dialogos.last().text.startsWith(QString::fromUtf8("A Data do Abate deve estar entre: ")))
        << dialogos.last().text.toStdString();
    EXPECT_EQ(texto("select situacao || ' ' || coalesce(usuario_aprovacao, '-') from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = 8703"),
              "FE -");
    EXPECT_EQ(texto("select count(*) from orbek_pec.historico_aprovacao_compra where id_ordem_compra_gado = 8703"), "0");
    EXPECT_EQ(t.l->MainTable.FieldByName("Situação").asString(), "FE");
    EXPECT_EQ(t.l->MainTable.State(), db::DataSetState::Browse);
    EXPECT_FALSE(t.l->MainTable.UpdatesPending());
}

TEST_F(EstadosTest, TheListCancelsThroughTheDetailScreen) {
    insereOrdem(8702, "PE");
    Lista t;
    ASSERT_TRUE(t.l->MainTable.Locate("ID_ORDEM_COMPRA_GADO", 8702.0));
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    // The justification dialog is closed without "Gravar": the order is cancelled, nothing stored.
    orbek::test::whenShown("F_JustificativaOrdemCompraGado", [](QWidget* w) { static_cast<ui::Form*>(w)->Close(); });
    t.l->SpeedButton2->Click();
    EXPECT_EQ(texto("select situacao || ' ' || coalesce(justificativa_cancelamento, '-')"
                    " from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8702"),
              "CA -");
    EXPECT_EQ(t.l->MainTable.FieldByName("Situação").asString(), "CA");
    EXPECT_FALSE(t.l->SpeedButton1->isEnabled());
    EXPECT_TRUE(t.l->SpeedButton2->isEnabled());
}
