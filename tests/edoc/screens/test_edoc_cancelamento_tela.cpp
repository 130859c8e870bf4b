// The cancellation and voiding dialogs as widgets: the parts a selection shows, the short
// justification refused in the box, "&Sair" after a transfer undoing it, and the voiding dialog's
// refusal in its box with nothing stored.
#include "edoc/screens/u_edoc_cancelamento.h"
#include "edoc/screens/u_edoc_dialogos.h"
#include "edoc/screens/u_edoc.h"
#include "platform/files/file_dialogs.h"
#include "edoc/screens/u_edoc_inutilizacao.h"

#include "edoc/nfe/cancelamento_nfe.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <unistd.h>

using namespace orbek;
using namespace orbek::test;

namespace {

// Drives the document dialogs and the manager screen by filling their widgets and calling their
// handlers, then checks messages, widget state, database rows and recorded requests.
// ScriptedDialogs collects the messages and holds the queued answers, so a test clears it after
// opening a screen and then reads what the next click said. The manager is a FakeManager with
// ManagerNFeSimulado scripting answers on top of it. The cancellation dialog leaves its result in
// the global dadosCancelamentoEDoc(), which has to be reset before use, and tests that write rows
// to the shared database roll them back.
struct TransferenciaTela : TransferenciaExpedicao {
    int desfeitas = 0;
    // Succeeds whatever the two numbers are, so transferir() can reach its completed message
    // without stock or order rows.
    bool SetarPedidoOrigemDestino(double, double) override { return true; }
    bool DesfazerTransferenciaPedidoOrigemDestino(double, double) override {
        ++desfeitas;
        return true;
    }
};

// One document whose note id, number and order are all 123500; the test using it inserts no such
// row.
DocumentoCancelamento docLeitor() {
    DocumentoCancelamento d;
    d.id_nota_fiscal = 123500;
    d.numero_documento = 123500;
    d.codigo_empresa = 1;
    d.sequencial_pedido = 123500;
    d.qtd_itens_leitor = 1;
    return d;
}

TEST(CancelamentoTela, ACTeOrManifestShowsOnlyTheJustification) {
    // The result is global, so a flag left by an earlier test would spoil the check that a refusal
    // keeps it false.
    dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
    ui::ScriptedDialogs dialogos;
    auto* d = ui::create<TF_eDocCancelamento>(nullptr, std::vector<DocumentoCancelamento>{}, true, 1.0, true);
    EXPECT_FALSE(d->MemoJustificativaCancelamento->isHidden());
    // isHidden() reports a widget hidden on its own account. isVisible() would be false for all of
    // them while the form itself is not shown, and would prove nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{d->GroupMotivo, d->GroupRecepcao, d->GroupDestino, d->GroupDocumentosLeitor})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();

    // The two texts sit on either side of the limit: this one has 14 characters and is refused,
    // the next has 15 and is accepted.
    d->MemoJustificativaCancelamento->setText(QStringLiteral("Catorze chars."));
    d->btnOKClick(nullptr);
    EXPECT_EQ(dialogos.last().text.toStdString(), kMsgJustificativaCurta);
    EXPECT_FALSE(dadosCancelamentoEDoc().cancelamento_nota);
    d->MemoJustificativaCancelamento->setText(QStringLiteral("Quinze chars..."));
    d->btnOKClick(nullptr);
    EXPECT_TRUE(dadosCancelamentoEDoc().cancelamento_nota);
    d->Free();
    dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
}

TEST(CancelamentoTela, SairAfterATransferUndoesIt) {
    dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
    ui::ScriptedDialogs dialogos;
    TransferenciaTela transferencia;
    registrarTransferenciaExpedicao(&transferencia);
    auto* d = ui::create<TF_eDocCancelamento>(nullptr, std::vector<DocumentoCancelamento>{docLeitor()}, true, 1.0, true);
    d->motivoClick(1);
    EXPECT_FALSE(d->btnTranferenciaExpedicao->isHidden());
    // The destination is set and the transfer run on the dialog's own rules object, so
    // btnSairClick below finds a completed transfer to undo.
    d->regras().destino = 900;
    EXPECT_EQ(d->regras().transferir(), kMsgTransferenciaConcluida);
    d->btnSairClick(nullptr);
    // Exactly one undo: 0 would leave the transfer standing, 2 would reverse it twice.
    EXPECT_EQ(transferencia.desfeitas, 1);
    EXPECT_FALSE(dadosCancelamentoEDoc().cancelamento_nota);
    // The registered pointer is to a local object, so it is replaced by null before the test
    // returns and the object goes away.
    registrarTransferenciaExpedicao(nullptr);
    d->Free();
}

TEST(InutilizacaoTela, ARefusalShowsItsBoxAndStoresNothing) {
    db::Database& banco = bancoCompartilhado();
    FakeManager manager;
    // Declared after the manager it refers to, so it is destroyed first.
    ManagerNFeSimulado simulado{manager};
    const net::Settings http = preparaManagerTeste(banco, manager);
    // The middle field is 102 here and also in the accepted answer of the CT-e test, so that field
    // alone does not mark a refusal.
    simulado.respostaInutiliza = "135260000000077|102|REJEICAO, faixa, Duplicidade de inutilizacao";
    ui::ScriptedDialogs dialogos;
    auto* d = ui::create<TF_Inutilizacao_eDoc>(nullptr, http);
    EXPECT_EQ(d->B_Grava->text(), QStringLiteral("&Inutilizar"));
    d->edtSerie->setText(QStringLiteral("1"));
    // First and last are equal, which makes a range of one number.
    d->edtFaixaInicial->setText(QStringLiteral("40"));
    d->edtFaixaFinal->setText(QStringLiteral("40"));
    d->edtMotivo->setText(QStringLiteral("Numeração não utilizada"));
    d->inutiliza();
    EXPECT_NE(dialogos.last().text.toStdString().find("Problemas ao inutilizar faixa de numeração!"), std::string::npos);
    EXPECT_NE(dialogos.last().text.toStdString().find("Duplicidade de inutilizacao"), std::string::npos);
    // Counts over the whole table, so it relies on no other row of the shared database starting at
    // 40.
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek_mat.inutilizacao_nfe where numero_inicial = 40")), "0");
    d->Free();
    banco.Rollback();
}

TEST(InutilizacaoTela, TheCTeDialogFindsTheTypedEmitterAndVoidsForIt) {
    db::Database& banco = bancoCompartilhado();
    FakeManager manager;
    ManagerNFeSimulado simulado{manager};
    const net::Settings http = preparaManagerTeste(banco, manager);
    // The id (123700) and the code (98700) differ on purpose for the lookup: typing 98700 finds
    // the entity only if the search goes by code.
    banco.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values"
                  " (123700, 98700, 'Transportes Serra', '55.444.333/0001-22')");
    banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, id_entidade, gerar_conhecimento_transporte)"
                  " values (123700, 123700, 1)");
    simulado.respostaInutiliza = "135260000000080|102|Inutilizacao homologada";
    ui::ScriptedDialogs dialogos;
    auto* d = ui::create<TF_Inutilizacao_CTe>(nullptr, http);
    // A fixed date in place of the server's keeps the result independent of the day the test runs.
    d->dataServidor = [] { return db::DateTime::fromDate(2026, 12, 19); };
    d->edtEmitente->setText(QStringLiteral("98700"));
    // Setting the text from code does not move the focus, so the exit handler that looks up the
    // emitter is called by hand, before voiding.
    d->edtEmitenteExit(nullptr);
    EXPECT_EQ(d->lblEmitente->text(), QStringLiteral("Transportes Serra"));
    d->edtSerie->setText(QStringLiteral("2"));
    d->edtFaixaInicial->setText(QStringLiteral("8"));
    d->edtFaixaFinal->setText(QStringLiteral("9"));
    d->edtMotivo->setText(QStringLiteral("CT-e nunca emitidos"));
    d->inutiliza();
    EXPECT_EQ(dialogos.last().text, QStringLiteral("Inutilizacao homologada"));
    // Numbers 8 to 9 are voided as one range, so the history gains one row, not two.
    EXPECT_EQ(d->gridHistorico->rowCount(), 1);
    // The stored 55.444.333/0001-22 must travel as digits only. at(0) throws, failing the test, if
    // no request was made.
    EXPECT_EQ(simulado.formularios("/ManagerAPIWeb/cte/inutiliza").at(0).campos.at("cnpj"), "55444333000122");
    EXPECT_TRUE(d->edtSerie->text().isEmpty());
    d->Free();
    banco.Rollback();
}

// Reports one row changed for whatever key it gets, so the key dialog reaches its success message
// without touching the database.
struct RpsRejeitada : BancoNFSeManager {
    int linhas = 1;
    int aplicarChave(const std::string&, const db::DateTime&, const std::string&) override { return linhas; }
};

TEST(DialogosTela, NumberConfirmationKeyAndReadOnlyObservations) {
    ui::ScriptedDialogs dialogos;
    auto* numero = ui::create<TF_eDocValidaNumeroNota>(nullptr);
    numero->v_numero_nota = 123;
    numero->edtNumero->setText(QStringLiteral("124"));
    numero->SpeedButton2Click(nullptr);
    EXPECT_NE(numero->ModalResult(), ui::mrOk);
    EXPECT_NE(dialogos.last().text.indexOf(QStringLiteral("Sequencia correta")), -1);
    // The leading zero shows that the typed text is compared as a number: 0123 matches 123.
    numero->edtNumero->setText(QStringLiteral("0123"));
    numero->SpeedButton2Click(nullptr);
    EXPECT_EQ(numero->ModalResult(), ui::mrOk);
    numero->Free();

    auto* chave = ui::create<TF_eDocSetaChaveNFSe>(nullptr, std::make_unique<RpsRejeitada>());
    chave->edNFSe->setText(QStringLiteral("77"));
    // Seven characters, raised to upper case as they are set and then refused by OK; the eight of
    // ABCD-XYZ pass.
    chave->edChave->setText(QStringLiteral("abcd-xy"));
    EXPECT_EQ(chave->edChave->text(), QStringLiteral("ABCD-XY"));
    chave->B_OKClick(nullptr);
    EXPECT_EQ(dialogos.last().text.toStdString(), kMsgInformeChave);
    chave->edChave->setText(QStringLiteral("ABCD-XYZ"));
    chave->B_OKClick(nullptr);
    EXPECT_EQ(dialogos.last().text.toStdString(), kMsgChaveAplicada);
    chave->Free();

    auto* obs = ui::create<TF_eDocObservacao>(nullptr, "ns", std::vector<double>{1, 2}, "Texto da nota", "C");
    EXPECT_TRUE(obs->MemoObservacoes->isReadOnly());
    obs->Free();
}

TEST(DialogosTela, TheSendsKeyStepShowsTheDialogWithTheLastNoteNumber) {
    ui::ScriptedDialogs dialogos;
    std::string rps;
    // Answers the dialog once its modal showing runs.
    QTimer espera;
    // The dialog is created inside pedidoChaveNFSe, which blocks while it is open, so the test has
    // no pointer to it. This handler runs in the modal event loop and finds the dialog among the
    // top-level windows.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        TF_eDocSetaChaveNFSe* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QStringLiteral("F_eDocSetaChaveNFSe")) d = qobject_cast<TF_eDocSetaChaveNFSe*>(w);
        // A tick that comes before the dialog is fully up does nothing; the next one, 20 ms later,
        // tries again.
        if (!d || d->modalStarting()) return;
        // Stopped before OK is clicked, so no later tick can answer a second time.
        espera.stop();
        rps = d->edNFSe->text().toStdString();
        EXPECT_FALSE(d->edNFSe->isEnabled());
        d->edChave->setText(QStringLiteral("ABCD-XYZ"));
        d->B_OKClick(nullptr);
    });
    // Has to start before the next call, which does not return until the dialog closes.
    espera.start(20);
    pedidoChaveNFSe(nullptr, [] { return std::make_unique<RpsRejeitada>(); })("77");
    EXPECT_EQ(rps, "77");
    EXPECT_EQ(dialogos.last().text.toStdString(), kMsgChaveAplicada);
}

struct TelaPosAutorizacaoTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado nfe{manager};
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
    }
    void TearDown() override {
        // The export test's chooser captures a local folder by reference, so it is dropped here,
        // even when an ASSERT ends the test early.
        files::setFolderChooser({});
        if (banco.InTransaction()) banco.Rollback();
    }
    // Stores a note whose id is also its number, with a key derived from that id, and registers
    // the same key with the simulated manager so both sides know the note. Returns the key.
    std::string nota(double id, const char* situacao) {
        const std::string chave = chaveNFeTeste(static_cast<long long>(id));
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                      " emitente, chave_acesso, numero_protocolo, forma_emissao) values ($1, $2, $1, 1, 'S', 0, $3, '135260000000001', 1)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(chave)});
        nfe.situacaoAtual(chave, ManagerNFeSimulado::Documento{});
        return chave;
    }
    ui::FormRef<TF_eDoc> tela() { return ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http)); }
};

TEST_F(TelaPosAutorizacaoTest, CancelaRefusesANoteInTypingAndANoAnswerChangesNothing) {
    nota(123600, "D");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararNFe(123600)) << dialogos.texts().join("|").toStdString();
    dialogos.clear();
    t->btnCancela->Click();
    EXPECT_EQ(dialogos.last().text.toStdString(),
              "Não é permitido o cancelamento da(s) nota(s) 123600 pois somente é permitido o cancelamento de notas fiscais "
              "Autorizadas! ");
    t->Free();

    nota(123601, "A");
    auto t2 = tela();
    ASSERT_TRUE(t2->prepararNFe(123601));
    dialogos.clear();
    // Queued before the click, because the question is asked and answered inside it.
    dialogos.answer(ui::mrNo);
    t2->btnCancela->Click();
    EXPECT_EQ(dialogos.last().text.toStdString(), "Deseja realmente Cancelar esta(s) NFe(s)?");
    EXPECT_EQ(valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = 123601")), "A");
    EXPECT_TRUE(nfe.formularios("/ManagerAPIWeb/nfe/cancela").empty());
    t2->Free();
}

// The boleto question follows the note e-mail's, whatever its answer, only for a company that
// e-mails boletos.
TEST_F(TelaPosAutorizacaoTest, ReenviaEmailAsksForTheBoletosOnlyWhenTheCompanyEmailsThem) {
    nota(123620, "A");
    // A null setting is read as the text 'null', which nullif turns back into null when the value
    // is restored at the end; a 1 goes out as '1' and returns as 1.
    const std::string antes = valorTeste(banco.execute(
        "select coalesce(enviar_email_boleto::text, 'null') from orbek_fin.parametros where codigo_empresa = 1"));
    const QString notas = QString::fromUtf8("Deseja reenviar o email da nota Fiscal eletrônica?");
    const QString boletos = QString::fromUtf8("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?");
    for (const int envia : {1, 0}) {
        banco.execute("update orbek_fin.parametros set enviar_email_boleto = $1 where codigo_empresa = 1", {db::Value(envia)});
        ui::ScriptedDialogs dialogos;
        auto t = tela();
        ASSERT_TRUE(t->prepararNFe(123620));
        dialogos.clear();
        // Two answers are queued although the second turn asks one question; the spare one ends
        // with this turn's ScriptedDialogs.
        dialogos.answer(ui::mrNo).answer(ui::mrNo);
        t->btnReenvia->Click();
        // With 1 both questions appear even though the first was answered no; with 0 only the
        // note's question does.
        EXPECT_EQ(dialogos.texts(), envia ? (QStringList{notas, boletos}) : QStringList{notas}) << envia;
        t->Free();
    }
    banco.execute("update orbek_fin.parametros set enviar_email_boleto = nullif($1, 'null')::double precision where codigo_empresa = 1",
                  {db::Value(antes)});
}

TEST_F(TelaPosAutorizacaoTest, ExportaXmlWritesTheSelectedNoteIntoTheChosenFolder) {
    const std::string chave = nota(123610, "A");
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto pasta = std::filesystem::temp_directory_path() / ("orbek_tela_export_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    files::setFolderChooser([&](const files::SaveFileRequest&) { return QString::fromStdString(pasta.string()); });
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararNFe(123610));
    dialogos.answer(ui::mrYes);
    t->btnExporta->Click();
    EXPECT_TRUE(std::filesystem::exists(pasta / (chave + ".xml")));
    EXPECT_NE(t->RichProgresso->toPlainText().indexOf(QStringLiteral("Xml gerado com Sucesso no caminho: ")), -1);
    t->Free();
    std::filesystem::remove_all(pasta);
}

} // namespace
