// The manager screen's CT-e cancellation and undo of invoicing: the cancel button on the CT-e page
// through the dialog, the manager and the insurer's service (the endorsement's cancellation after
// the CT-e's), a dialog closed without confirming, and the undo refused to a user without the
// CT-e permission.
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"
#include "tests/support/fake_soap_service.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Drives the CT-e cancellation from the manager screen to its last effects: the database row, the
// form posted to the manager and the request sent to the insurer. Two local doubles stand in for
// the manager and the insurer, while scripted dialogs answer the message boxes and a timer answers
// the modal cancellation dialog. Each test seeds its CT-e, opens the form through tela, sets the
// answers and only then starts the action, which would otherwise wait on a dialog. The last test
// clicks the undo button instead and expects a single warning.
struct CancelamentoCTeTelaTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado simulado{manager, "cte"};
    FakeSoapService seguradora;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    ui::ScriptedDialogs dialogos;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        // The text procEventoCTe is looked for later in the insurer's request, which ties what the
        // manager returned to what the insurer received.
        simulado.xmlCancelamento = "<procEventoCTe versao=\"3.00\"><eventoCTe/></procEventoCTe>";
        manager.responde("/ManagerAPIWeb/cte/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
        manager.responde("/ManagerAPIWeb/nfe/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
        // The dialog's answer lives in shared state that outlasts the form, so it is reset before
        // and after each test; a confirmation left behind could pass for the next test's answer.
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
    }
    void TearDown() override {
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
        if (banco.InTransaction()) banco.Rollback();
    }
    // Writes the CT-e as authorized and registers the same key with the simulated manager, so that
    // both sides agree before the cancellation. The id serves as document number too: 131801 is
    // also the NUMDOC in the insurer's answer.
    std::string autorizado(double id) {
        const std::string chave = chaveNFeTeste(static_cast<long long>(id), 1, "57");
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, especie, chave_acesso,"
                      " fechado, tipo_cte, arquivo_cte, data_emissao) values ($1, 1, 'A', $1, '1', 'CTe', $2, 1, 0, '<cteProc/>',"
                      " localtimestamp(0))",
                      {db::Value(id), db::Value(chave)});
        ManagerNFeSimulado::Documento d;
        d.motivo = "Autorizado o uso do CT-e";
        simulado.situacaoAtual(chave, d);
        return chave;
    }
    // Fills IN clause 15 before the CT-e page is prepared, then marks every row of the active
    // query through SEL, as a user ticking each one would.
    ui::FormRef<TF_eDoc> tela(const std::vector<double>& ids) {
        LimpaClausulaIn(15);
        InsereClausulaIn(15, std::vector<db::Value>(ids.begin(), ids.end()));
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        EXPECT_TRUE(t->prepararCTe());
        net::Settings soap = net::defaultSettings();
        // The insurer's double is reached over plain HTTP, so credentials are allowed without
        // encryption, for the loopback host alone and only in this copy of the settings.
        soap.plainHttpCredentialHosts = {"127.0.0.1"};
        const std::string endereco = seguradora.endpoint();
        // Captured by value because the form calls this after tela has returned, when references
        // to its locals would be dangling.
        t->portaAverbacao = [endereco, soap] { return ATMWebSvrPortType(endereco, soap); };
        db::Query& q = *t->consultaCTeAtiva();
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").setAsFloat(1);
            q.Post();
        }
        return t;
    }
    // The cancellation dialog, once shown, answered as the user would: confirmed with Justificativa,
    // or closed.
    // (Tried until the dialog is showing: events may be processed before it opens.)
    void respondeDialogo(bool Confirma) {
        // The timer belongs to guarda_, so one that never finds its dialog still ends with the
        // fixture.
        auto* timer = new QTimer(&guarda_);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, Confirma] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TF_eDocCancelamento*>(w); d && d->isVisible() && d->Modal()) {
                    // Stopped before closing, so that no later tick answers the same dialog twice
                    // or takes another one.
                    timer->stop();
                    // Without this call the shared answer keeps the unconfirmed state from SetUp,
                    // which is how a plain close is told from a confirmation.
                    if (Confirma) dadosCancelamento("Frete emitido para o tomador errado", "", 0, 0, 0, true);
                    d->Close();
                    return;
                }
        });
        timer->start();
    }
    // Declared last and therefore destroyed first: a pending timer is gone before the dialogs and
    // doubles above it.
    QObject guarda_;
    // The column name is joined into the SQL because a name cannot be a bound parameter; pass only
    // literals here.
    std::string coluna(double id, const char* c) {
        return valorTeste(banco.execute(std::string("select ") + c + " from orbek_fis.cte where id_cte = $1", {db::Value(id)}));
    }
};

TEST_F(CancelamentoCTeTelaTest, TheCancelButtonCancelsTheCTeAndThenItsEndorsement) {
    autorizado(131801);
    // The insurer uses the web service and the CT-e's endorsement is in situation A, so there is
    // an endorsement to cancel after the CT-e.
    banco.execute("insert into orbek_fis.seguradora (id_seguradora, utiliza_web_service, codigo_atm, usuario_web_service,"
                  " senha_web_service) values (131801, 1, 'ATM', 'usuario', 'senha-131-tela')");
    banco.execute("insert into orbek_fis.cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel, situacao_averbacao,"
                  " numero_averbacao) values (131801, 131801, 131801, 4, 'A', 'PROT-1')");
    // The insurer's result is an XML document carried as text inside the SOAP return, hence the
    // CDATA.
    seguradora.answer("urn:ATMWebSvr#averbaCTe20",
                      "<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><return><![CDATA[<Retorno><AVERBADO><NUMDOC>131801</NUMDOC>"
                      "<PROTOCOLO><DATA>19/12/2026</DATA><HORA>12:00:00</HORA><PROTOCOLONUMERO>PROT-1</PROTOCOLONUMERO></PROTOCOLO>"
                      "</AVERBADO></Retorno>]]></return></ns1:averbaCTe20Response>");
    auto t = tela({131801});
    dialogos.answer(ui::mrYes);
    // Must come before cancelarFacade, which does not return while the modal dialog is open.
    respondeDialogo(true);

    t->cancelarFacade();

    EXPECT_EQ(coluna(131801, "situacao"), "C");
    EXPECT_EQ(simulado.formularios("/ManagerAPIWeb/cte/cancela").size(), 1u);
    // The service status was refreshed after the dialog (the buttons disabled), before the request.
    std::vector<std::string> caminhos;
    for (const RecordedRequest& r : manager.requisicoes()) caminhos.push_back(r.path);
    // If the status was never requested, find gives the end of the list, whose position cannot be
    // less than the cancellation's, so the comparison below fails as it should.
    const auto status = std::find(caminhos.begin(), caminhos.end(), "/ManagerAPIWeb/cte/status");
    EXPECT_LT(status - caminhos.begin(),
              std::find(caminhos.begin(), caminhos.end(), "/ManagerAPIWeb/cte/cancela") - caminhos.begin());
    // The endorsement's cancellation went with the CT-e's cancellation XML.
    ASSERT_EQ(seguradora.requests().size(), 1u);
    EXPECT_NE(seguradora.requests()[0].body.find("procEventoCTe"), std::string::npos);
    EXPECT_EQ(valorTeste(banco.execute("select situacao_averbacao from orbek_fis.cte_seguro where id_cte_seguro = 131801")), "C");
    const std::string log = t->RichProgresso->toPlainText().toStdString();
    EXPECT_NE(log.find("Cancelamento Averbação com Sucesso!"), std::string::npos) << log;
    // The web service password must not reach the progress log that the user sees.
    EXPECT_EQ(log.find("senha-131-tela"), std::string::npos);
    t->Free();
}

TEST_F(CancelamentoCTeTelaTest, ADialogClosedWithoutConfirmingSendsNothing) {
    autorizado(131802);
    auto t = tela({131802});
    // The question is still answered yes, so what stops the cancellation is the dialog closed
    // without confirming.
    dialogos.answer(ui::mrYes);
    respondeDialogo(false);
    manager.esquece();

    t->cancelarFacade();

    EXPECT_EQ(coluna(131802, "situacao"), "A");
    EXPECT_TRUE(simulado.formularios("/ManagerAPIWeb/cte/cancela").empty());
    EXPECT_TRUE(seguradora.requests().empty());
    t->Free();
}

TEST_F(CancelamentoCTeTelaTest, TheUndoOfInvoicingWithoutTheCTePermissionWarnsAndChangesNothing) {
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, fechado) values (131803, 1, 'D', 131803, 1)");
    // Any employee row already tied to this login goes first, so the permission of 0 inserted next
    // is the only one to be found for it.
    banco.execute("delete from orbek_rh.funcionario where username = $1", {db::Value(AparaTexto(UsuarioBanco()))});
    banco.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, cte_permitir_faturar) values (131803, 'Sem CTe', $1, 0)",
                  {db::Value(AparaTexto(UsuarioBanco()))});
    auto t = tela({131803});
    // Drops messages recorded while the form was opening, so the single one expected below belongs
    // to the click.
    dialogos.clear();

    t->btnDesfazerFaturamentoCTe->Click();

    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);
    EXPECT_NE(dialogos.last().text.toStdString().find("não tem Permissão para Manifestar um CTe"), std::string::npos);
    // The CT-e began with fechado 1, so the value still being 1 shows that the undo did not touch
    // it.
    EXPECT_EQ(coluna(131803, "fechado"), "1");
    t->Free();
}

} // namespace
