// The state buttons of the order detail screen: approval after the authorising login with the
// right of the user who authenticated, and the modification of an order (right to change what was
// negotiated, checked on the user who authenticated; a received order keeps its situation).
#include "entra_como.h"
#include "estados_fixture.h"
#include "tests/purchasing/lista_detalhe.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

using namespace orbek;
using namespace orbek::test::estados;

namespace {

// The list hidden with its order query on one order of the test company, and the detail screen.
struct Detalhe : orbek::test::ListaComDetalhe {
    // The order row has to exist before this runs, which is why each test calls insereOrdem first.
    // The order query holds the row as it was read, so a later write through admin() does not show
    // in ordem() until the screen reads it again.
    explicit Detalhe(double id) : ListaComDetalhe(id, kEmpresa) {}
};

}  // namespace

// Three attempts run on the same order, and the first two must leave it at "FE" so that the third
// can still approve it. Each attempt calls entraComo before Click, because the login is answered
// by a 20 ms timer that fires while Click is still waiting on the dialog.
TEST_F(EstadosTest, DetailApprovalChecksTheRightOfTheUserWhoAuthenticated) {
    insereOrdem(8901, "FE");
    Detalhe d(8901);
    ui::ScriptedDialogs dialogos;

    // An empty user makes the helper press Cancel, and a cancelled login ends in the same message
    // as a wrong pair.
    entraComo("", "");
    d.tela->SpeedButton38->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Usuário e Senha não conferem!")});

    // The recorded texts are emptied before each attempt, since the comparisons below are on the
    // whole list and would otherwise include the previous message.
    dialogos.clear();
    entraComo(comprador(), senhaComprador());
    d.tela->SpeedButton38->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Usuário sem permissão para esta operação!")});
    EXPECT_EQ(situacaoGravada(8901), "FE");

    dialogos.clear();
    // Only this attempt gets as far as the confirmation, so only here is an answer queued.
    dialogos.answer(ui::mrYes);
    entraComo(aprovador(), senhaAprovador());
    d.tela->SpeedButton38->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Deseja aprovar a ordem selecionada?")});
    EXPECT_EQ(situacaoGravada(8901), "AP");
    // situacaoGravada reads through the administrator's connection and so sees committed data
    // only. This line checks the other side, that the row held by the screen was brought up to
    // date as well.
    EXPECT_EQ(d.ordem().FieldByName("Situação").asString(), "AP");
    EXPECT_EQ(d.ordem().FieldByName("Descrição Situação").asString(), "Aprovada");
    // string_agg joins every history row, so "AP" means exactly one entry. Two would give "AP,AP",
    // and none would give "<nulo>".
    EXPECT_EQ(texto("select string_agg(tipo, ',') from orbek_pec.historico_aprovacao_compra"
                    " where id_ordem_compra_gado = 8901"),
              "AP");
    // The name is dropped once the move is done, so one login does not carry over to the next
    // action.
    EXPECT_TRUE(d.tela->UsuarioAutorizado.empty());
}

// Aprovar is called directly, without the login dialog, so the test can set the name and the
// connection apart from each other and see which one decides.
TEST_F(EstadosTest, AnApprovalStampsTheAuthenticatedApproverWhateverNameIsPassed) {
    insereOrdem(8904, "FE");
    ui::ScriptedDialogs dialogos;
    {
        Detalhe d(8904);
        dialogos.answer(ui::mrYes);
        // The screen holds another name; the move runs on the approver's own connection.
        d.tela->UsuarioAutorizado = comprador();
        // The deleter does nothing because conexaoAprovador() hands out a static object that later
        // tests and TearDown still use. The default deleter would destroy it when the screen lets
        // go of the pointer.
        d.tela->ConexaoAutorizada = std::shared_ptr<db::Database>(&conexaoAprovador(), [](db::Database*) {});
        EXPECT_TRUE(d.tela->Aprovar(d.ordem()));
        // In SQL, joining text with null gives null, so an approval without a stamped user would
        // read "<nulo>" and fail here too.
        EXPECT_EQ(texto("select situacao || ' ' || usuario_aprovacao from orbek_pec.ordem_compra_gado"
                        " where id_ordem_compra_gado = 8904"),
                  "AP " + aprovador());
        EXPECT_EQ(d.ordem().FieldByName("USUARIO_APROVACAO").asString(), aprovador());
        // No edit may stay cached in the query after the approval, or a later save could write it
        // again.
        EXPECT_FALSE(d.ordem().UpdatesPending());
    }

    // Without the authorising connection the buyer's own session asks, and the server refuses it
    // in Portuguese whatever name the screen holds; nothing changes.
    insereOrdem(8905, "FE");
    Detalhe e(8905);
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    // The reverse of the first half: the approver's name is set but there is no connection, so the
    // name alone must not be enough.
    e.tela->UsuarioAutorizado = aprovador();
    e.tela->ConexaoAutorizada.reset();
    try {
        e.tela->Aprovar(e.ordem());
        ADD_FAILURE() << "approved by the buyer's session";
    } catch (const db::DatabaseError& erro) {
        EXPECT_NE(std::string(erro.what()).find("sem permissão para aprovar"), std::string::npos) << erro.what();
        // 42501 is PostgreSQL's code for insufficient privilege, which shows that the refusal came
        // from the server and not from a check in the screen.
        EXPECT_EQ(erro.sqlState(), "42501");
    }
    EXPECT_EQ(situacaoGravada(8905), "FE");
    EXPECT_EQ(e.ordem().FieldByName("Situação").asString(), "FE");
    // A failed statement leaves a PostgreSQL transaction unusable until it is rolled back, and
    // this session is shared by all the tests.
    EXPECT_FALSE(sessao().InTransaction());
}

// The order of steps matters: the screen must read "antes" before the administrator writes the new
// text, otherwise its copy would not be stale.
TEST_F(EstadosTest, AnApprovalDoesNotWriteBackACopyReadBeforeAnotherUsersSave) {
    insereOrdem(8906, "FE", "observacao = 'antes'");
    ui::ScriptedDialogs dialogos;
    Detalhe d(8906);
    // Another user saves the order after this screen read it.
    admin().execute("update orbek_pec.ordem_compra_gado set observacao = 'de outro usuário' where id_ordem_compra_gado = 8906");
    dialogos.answer(ui::mrYes);
    d.tela->UsuarioAutorizado = aprovador();
    d.tela->ConexaoAutorizada = std::shared_ptr<db::Database>(&conexaoAprovador(), [](db::Database*) {});
    try {
        d.tela->Aprovar(d.ordem());
        ADD_FAILURE() << "the stale row was written back";
    } catch (const db::DatabaseError& e) {
        // Aprovar throws here although the approval itself is already stored, so a caller cannot
        // take this exception to mean that nothing changed.
        EXPECT_STREQ(e.what(), "O registro não foi encontrado ou foi alterado por outro usuário.");
    }
    // The approver's move is stored; the other user's change is not undone and the screen shows both.
    EXPECT_EQ(texto("select situacao || ' ' || observacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8906"),
              "AP de outro usuário");
    EXPECT_EQ(d.ordem().FieldByName("Observação").asString(), "de outro usuário");
    EXPECT_FALSE(sessao().InTransaction());
}

TEST_F(EstadosTest, ModifyingAReceivedOrderRecordsTheModificationAndKeepsItReceived) {
    insereOrdem(8902, "RE");
    Detalhe d(8902);
    ui::ScriptedDialogs dialogos;

    // The buyer proves its password but may not change what was negotiated.
    entraComo(comprador(), senhaComprador());
    // The refusal shows its message first and then leaves Click as a SilentAbort, so both the
    // exception and the text are checked.
    EXPECT_THROW(d.tela->btnModificar->Click(), SilentAbort);
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique "
                                            "as permissões no cadastro de funcionário.")});
    // coalesce turns a null link into "0", the sign that no modification was attached to the
    // order.
    EXPECT_EQ(texto("select coalesce(id_modifica_oc, 0) from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8902"),
              "0");
    EXPECT_FALSE(d.tela->v_modifica);

    dialogos.clear();
    entraComo(aprovador(), senhaAprovador());
    d.tela->btnModificar->Click();
    EXPECT_TRUE(dialogos.messages().empty()) << dialogos.texts().join("|").toStdString();
    EXPECT_TRUE(d.tela->v_modifica);
    const std::string modificacao =
        texto("select id_modifica_oc from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8902");
    EXPECT_NE(modificacao, "<nulo>");
    EXPECT_EQ(d.ordem().FieldByName("ID_MODIFICA_OC").asString(), modificacao);
    EXPECT_EQ(situacaoGravada(8902), "RE");
    EXPECT_EQ(d.ordem().FieldByName("Situação").asString(), "RE");

    // An uncancelled settlement refuses before any login.
    dialogos.clear();
    // No entraComo is armed for this click, so nothing would answer a login dialog if one opened.
    admin().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) values (8902, 8902, 0)");
    EXPECT_THROW(d.tela->btnModificar->Click(), SilentAbort);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Operação não permitida! Já existe(m) acerto(s) "
                                                              "relacionado(s) a esta Ordem de Compra!")});
}

TEST_F(EstadosTest, AnOrderWithCattleReceivedCannotBeModified) {
    insereOrdem(8903, "AP");
    admin().execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa)"
                    " values (8903, 8903, 8)");
    Detalhe d(8903);
    ui::ScriptedDialogs dialogos;
    // Unlike the settlement refusal, this one reports an error and lets Click return normally.
    d.tela->btnModificar->Click();
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Error);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Operação não permitida. A ordem de compra já possui recebimento, "
                                                      "exclua o recebimento para modificar!"));
    EXPECT_EQ(situacaoGravada(8903), "AP");
}

TEST_F(EstadosTest, DetailCloseButtonClosesAndReopensTheOrder) {
    // The ids 8904 to 8906 serve in more than one test, which works because SetUp deletes the
    // company's orders each time.
    insereOrdem(8904, "PE");
    formaPagamento(8904, 8904, 100);
    Detalhe d(8904);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    // The same button works both ways: it closes an order in "PE" and, further down, reopens one
    // in "FE".
    d.tela->SpeedButton25->Click();
    EXPECT_EQ(situacaoGravada(8904), "FE") << dialogos.texts().join("|").toStdString();
    EXPECT_EQ(d.ordem().FieldByName("Situação").asString(), "FE");
    // value(0) gives an empty string when no dialog was shown, so a missing question fails the
    // comparison without stopping the test.
    EXPECT_EQ(dialogos.texts().value(0), QString::fromUtf8("Deseja fechar a ordem selecionada?"));

    dialogos.clear();
    dialogos.answer(ui::mrYes);
    d.tela->SpeedButton25->Click();
    EXPECT_EQ(dialogos.texts().value(0), QString::fromUtf8("Deseja desfazer o fechamento?"));
    EXPECT_EQ(situacaoGravada(8904), "PE");
    EXPECT_EQ(d.ordem().FieldByName("Situação").asString(), "PE");
    EXPECT_EQ(d.ordem().FieldByName("Descrição Situação").asString(), "Pendente");
    EXPECT_TRUE(d.ordem().FieldByName("USUARIO_FECHAMENTO").isNull());
}

TEST_F(EstadosTest, UndoingTheCloseWithFinishedTransportPlanningStopsBeforeAnyQuestion) {
    insereOrdem(8905, "FE");
    admin().execute("insert into orbek_pec.transporte_animal (id_transporte_animal, id_ordem_compra_gado,"
                    " data_encerramento) values (8905, 8905, timestamp '2031-05-08')");
    Detalhe d(8905);
    ui::ScriptedDialogs dialogos;
    d.tela->SpeedButton25->Click();
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);
    EXPECT_TRUE(dialogos.last().text.startsWith(QString::fromUtf8("ATENÇÃO: Não será possível reabrir")));
    EXPECT_EQ(situacaoGravada(8905), "FE");
    // limpa() does not touch transporte_animal, so the test removes its own row.
    admin().execute("delete from orbek_pec.transporte_animal where id_transporte_animal = 8905");
}

TEST_F(EstadosTest, AModificationWhoseSaveIsRefusedLeavesTheApprovedOrderAsItWas) {
    // An approved order whose slaughter date left the company's window long ago: its save as a
    // closed order is refused, so the modification must not stay half recorded.
    insereOrdem(8906, "AP", "data_abate = timestamp '2010-01-10'");
    Detalhe d(8906);
    ui::ScriptedDialogs dialogos;
    entraComo(aprovador(), senhaAprovador());
    d.tela->btnModificar->Click();
    EXPECT_TRUE(dialogos.texts().contains(
        QString::fromUtf8("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.")))
        << dialogos.texts().join("|").toStdString();
    EXPECT_EQ(situacaoGravada(8906), "AP");
    // The link, the modification row, the history and the situation are written together or not at
    // all, so each is checked separately.
    EXPECT_EQ(texto("select coalesce(id_modifica_oc, 0) from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8906"),
              "0");
    EXPECT_EQ(texto("select count(*) from orbek_pec.modifica_oc where id_ordem_compra_gado = 8906"), "0");
    EXPECT_EQ(texto("select count(*) from orbek_pec.historico_aprovacao_compra where id_ordem_compra_gado = 8906"), "0");
    EXPECT_FALSE(d.tela->v_modifica);
    EXPECT_EQ(d.ordem().FieldByName("Situação").asString(), "AP");
    EXPECT_TRUE(d.ordem().FieldByName("ID_MODIFICA_OC").isNull());
    EXPECT_FALSE(sessao().InTransaction());

    // Within the window the same modification closes the order again, with its history.
    insereOrdem(8907, "AP");
    Detalhe outra(8907);
    dialogos.clear();
    entraComo(aprovador(), senhaAprovador());
    outra.tela->btnModificar->Click();
    EXPECT_TRUE(dialogos.messages().empty()) << dialogos.texts().join("|").toStdString();
    // An approved order goes back to "FE" when modified, whereas a received one stays at "RE".
    EXPECT_EQ(situacaoGravada(8907), "FE");
    EXPECT_EQ(texto("select count(*) from orbek_pec.modifica_oc where id_ordem_compra_gado = 8907"), "1");
    EXPECT_EQ(texto("select string_agg(tipo, ',') from orbek_pec.historico_aprovacao_compra"
                    " where id_ordem_compra_gado = 8907"),
              "CA");
    EXPECT_TRUE(outra.tela->v_modifica);
    EXPECT_FALSE(sessao().InTransaction());
}
