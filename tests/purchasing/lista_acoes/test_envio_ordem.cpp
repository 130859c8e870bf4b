// The order document by e-mail from the list: the message, subject and attachment handed to the
// mail service, the buyer account's password (never in the document's data, stored encrypted with
// the company, a value that does not decrypt read as none), the password dialog and its cancel,
// the missing addresses and the failed send, each leaving the database as it was; and the
// negotiated-prices heading of the approval attachment.
#include "acoes_fixture.h"

#include "forms/u_autentica_senha.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_quillpost.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra_relatorio.h"

#include <QFile>

#include <cstdlib>
#include <filesystem>

using namespace orbek;
using namespace orbek::test;

namespace {

// The same number is written out in the question, subject, body and SQL texts below, so changing
// it here means changing those as well.
constexpr double kOrdemE = 9601;

// The mail service's double: records each call, with whether the attachment was a PDF then.
struct EnvioGravado : QuillPost {
    // Copies of the arguments, in call order; the entry at an index belongs with the same index of
    // anexoPdf.
    std::vector<ArgumentosEnviar> chamadas;
    // Judged while the call runs, because the attachment's folder no longer exists once the click
    // that sent it returns.
    std::vector<bool> anexoPdf;
    // The tests treat 1 as sent; 0 brings up the failure messages.
    int resultado = 1;
    bool lanca = false;
    int Enviar(const ArgumentosEnviar& a) override {
        // Recorded before the throw, so a failing call still leaves an entry whose attachment path
        // can be checked.
        chamadas.push_back(a);
        QFile f(QString::fromStdString(a.Anexo));
        // A file that does not open counts as not a PDF, since the read is then skipped.
        anexoPdf.push_back(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-");
        if (lanca) throw std::runtime_error("servidor fora do ar");
        return resultado;
    }
};

// Puts the recording service in place of the current one and gives order 9601 an item, a mail
// account and a supplier address. The order's date is the day each test opens the list on, so the
// fixture can make it current.
struct EnvioTest : PurchasingTest {
    std::shared_ptr<EnvioGravado> envio = std::make_shared<EnvioGravado>();
    std::shared_ptr<QuillPost> anterior;
    void SetUp() override {
        PurchasingTest::SetUp();
        ::setenv("ORBEK_CHAVE_SENHA_EMAIL", "chave de teste", 1);
        // The call returns the service it replaces, which TearDown puts back so that later tests
        // do not send into this double.
        anterior = DefineServicoEmail(envio);
        insereOrdem(kOrdemE, "FE", data(2031, 3, 15));
        // The document's data depends on this item: once it is deleted, the send stops at the
        // buyer's message even though the address is set.
        item(96011, kOrdemE, 1, 10, 18, 300);
        // A neutral start with no authentication and no stored password; each test then sets the
        // account it needs.
        conta(0, 0, db::Value());
        dataBase().execute("update orbek_ven.entidade set e_mail = 'fazenda@pecuarista.test' where id_entidade = 9001");
    }
    void TearDown() override {
        DefineServicoEmail(anterior);
        ::unsetenv("ORBEK_CHAVE_SENHA_EMAIL");
        // SetUp wrote this address onto entity 9001, so it is cleared here by hand.
        dataBase().execute("update orbek_ven.entidade set e_mail = null where id_entidade = 9001");
        PurchasingTest::TearDown();
    }
    // The company's mail account: authentication switch, remember switch and stored password.
    static void conta(double autentica, double gravar, const db::Value& senha) {
        // The pop3 column holds a port, not a host: the expected arguments take both hosts from
        // smtp and the numbers from porta and pop3. A null password clears the stored one.
        dataBase().execute("update orbek_fis.empresa set smtp = 'smtp.frigorifico.test', porta = 587, pop3 = 110, "
                           "possui_conexao_segura_ssl = 1, e_mail_comprador = 'compras@frigorifico.test', "
                           "utiliza_autenticacao_servidor = $1, gravar_senha_autenticacao = $2, "
                           "senha_autenticacao = $3 where codigo_empresa = 9",
                           {autentica, gravar, senha});
    }
    // Joins switch and password into one text so a single comparison covers both. A null reads as
    // '-', which keeps it distinct from an empty string: "0|-" means not remembered and nothing
    // stored.
    static std::string contaGravada() {
        return texto("select coalesce(gravar_senha_autenticacao::text, '-') || '|' || coalesce(senha_autenticacao, '-') "
                     "from orbek_fis.empresa where codigo_empresa = 9");
    }
};

const QString kPergunta = QString::fromUtf8("Deseja enviar a Ordem de Compra 9601 por e-mail ao Fornecedor?");

TEST_F(EnvioTest, SendsTheDocumentWithTheStoredPasswordWhenTheServerDoesNotAuthenticate) {
    // Kept in a variable so the final check compares the column with the very text that was
    // stored.
    const std::string guardada = Encrypt("senha guardada");
    conta(0, 1, guardada);
    ListaAcoes l(kOrdemE, QDate(2031, 3, 15));
    ui::ScriptedDialogs dialogos;
    // Answers are queued before the click, because the click returns only after the question has
    // been dealt with.
    dialogos.answer(ui::mrNo);
    l->b_enviar->Click();
    EXPECT_TRUE(envio->chamadas.empty());
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();

    // An assertion that ends the test, since the first entry is read right after it.
    ASSERT_EQ(envio->chamadas.size(), 1u);
    // One question per click and nothing else: the No and the Yes each met the same text, and the
    // successful send showed no message of its own.
    EXPECT_EQ(dialogos.texts(), (QStringList{kPergunta, kPergunta}));
    EXPECT_EQ(dialogos.messages().back().caption, QString::fromUtf8("Atenção"));
    const ArgumentosEnviar& a = envio->chamadas[0];
    EXPECT_EQ(a.Assunto, "Referente à Ordem de Compra 9601");
    EXPECT_EQ(a.Corpo, "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a "
                       "Ordem de Compra 9601");
    EXPECT_EQ(std::filesystem::path(a.Anexo).filename(), "ORDEM_COMPRA.PDF");
    EXPECT_TRUE(envio->anexoPdf[0]);
    // The attachment's folder is private and gone after the send.
    EXPECT_NE(a.Anexo.find(PastaTemporariaPrivada()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(a.Anexo).parent_path()));
    EXPECT_EQ(a.Destinatario, "fazenda@pecuarista.test");
    EXPECT_EQ(a.Remetente, "compras@frigorifico.test");
    EXPECT_EQ(a.UsuarioSmtp, "compras@frigorifico.test");
    EXPECT_EQ(a.HostSmtp, "smtp.frigorifico.test");
    EXPECT_EQ(a.HostPop3, "smtp.frigorifico.test");
    EXPECT_EQ(a.PortaSmtp, 587);
    EXPECT_EQ(a.PortaPop3, 110);
    // The decrypted password is handed over even though the authentication switch goes out as 0.
    EXPECT_EQ(a.SenhaSmtp, "senha guardada");
    EXPECT_EQ(a.AutenticacaoServidor, 0);
    EXPECT_EQ(a.ConexaoSegura, 1);
    EXPECT_EQ(a.TipoConteudo, "text/plain");
    // No dialog asked for the password and nothing was written.
    EXPECT_EQ(contaGravada(), "1|" + guardada);
    // The document's query must be closed again once the send is over.
    EXPECT_FALSE(DocumentosOrdemCompra(*l.l).Q_Relatorio.Active());
}

// Three sends on one list, each starting from what the one before left: the cancel keeps "antiga",
// the second stores "nova senha", the third clears it. The recorded calls add up to 0, 1 and 2.
TEST_F(EnvioTest, PasswordDialogRemembersEncryptedWithTheCompanyOrCancelsSendingNothing) {
    conta(1, 1, Encrypt("antiga"));
    ListaAcoes l(kOrdemE, QDate(2031, 3, 15));
    ui::ScriptedDialogs dialogos;

    // Cancelled: nothing sent, nothing written.
    const std::string antes = contaGravada();
    // Registered before the click, since the dialog holds the click until one of its buttons is
    // pressed. Each later send that opens the dialog registers its own handler.
    whenShown(QStringLiteral("F_AutenticaSenha"), [&](QWidget* w) {
        auto* d = static_cast<TF_AutenticaSenha*>(w);
        EXPECT_EQ(d->edtEmail->Text(), QStringLiteral("compras@frigorifico.test"));
        EXPECT_TRUE(d->cbGravaSenha->Checked());
        // The edit starts with the stored password already decrypted.
        EXPECT_EQ(d->edtSenha->Text(), QStringLiteral("antiga"));
        d->B_Sair->Click();
    });
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    EXPECT_TRUE(envio->chamadas.empty());
    EXPECT_EQ(contaGravada(), antes);

    // Confirmed with a new password, remembered: stored encrypted for the company.
    whenShown(QStringLiteral("F_AutenticaSenha"), [&](QWidget* w) {
        auto* d = static_cast<TF_AutenticaSenha*>(w);
        d->edtSenha->setText(QStringLiteral("nova senha"));
        d->B_Confirma->Click();
    });
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    ASSERT_EQ(envio->chamadas.size(), 1u);
    EXPECT_EQ(envio->chamadas[0].SenhaSmtp, "nova senha");
    EXPECT_EQ(envio->chamadas[0].AutenticacaoServidor, 1);
    const std::string guardada = texto("select senha_autenticacao from orbek_fis.empresa where codigo_empresa = 9");
    // The two checks work together: the column must not contain the typed text, and decrypting it
    // must give that text back.
    EXPECT_EQ(guardada.find("nova"), std::string::npos);
    EXPECT_EQ(Decrypt(guardada), "nova senha");
    EXPECT_EQ(texto("select gravar_senha_autenticacao from orbek_fis.empresa where codigo_empresa = 9"), "1");

    // Not remembered: the stored password is cleared.
    whenShown(QStringLiteral("F_AutenticaSenha"), [&](QWidget* w) {
        auto* d = static_cast<TF_AutenticaSenha*>(w);
        // Only the tick is removed; the password stays as the dialog loaded it, and the mail still
        // goes out.
        d->cbGravaSenha->setChecked(false);
        d->B_Confirma->Click();
    });
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    ASSERT_EQ(envio->chamadas.size(), 2u);
    EXPECT_EQ(contaGravada(), "0|-");
}

TEST_F(EnvioTest, AStoredValueThatDoesNotDecryptIsNoPassword) {
    conta(1, 1, db::Value("senha em texto puro"));
    ListaAcoes l(kOrdemE, QDate(2031, 3, 15));
    ui::ScriptedDialogs dialogos;
    whenShown(QStringLiteral("F_AutenticaSenha"), [&](QWidget* w) {
        auto* d = static_cast<TF_AutenticaSenha*>(w);
        // The raw column text must not reach the edit, and the dialog must still open for a new
        // password to be typed.
        EXPECT_EQ(d->edtSenha->Text(), QString());
        d->B_Sair->Click();
    });
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    EXPECT_TRUE(envio->chamadas.empty());
}

TEST_F(EnvioTest, MissingAddressesAndAFailedSendStopWithTheirMessagesWritingNothing) {
    conta(1, 1, Encrypt("x"));
    const std::string antes = contaGravada();
    ListaAcoes l(kOrdemE, QDate(2031, 3, 15));
    ui::ScriptedDialogs dialogos;
    // Confirms the dialog with the password it was opened with; called once before each send
    // expected to get that far.
    const auto confirmaSenha = [] {
        whenShown(QStringLiteral("F_AutenticaSenha"),
                  [](QWidget* w) { static_cast<TF_AutenticaSenha*>(w)->B_Confirma->Click(); });
    };

    // No password handler is registered here: the buyer's address is checked before the dialog
    // opens. The supplier's address below is checked after it, so that case does confirm a
    // password.
    dataBase().execute("update orbek_fis.empresa set e_mail_comprador = null where codigo_empresa = 9");
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    EXPECT_EQ(dialogos.texts().last(), QString::fromUtf8("É necessário configurar o mail do comprador."));
    dataBase().execute("update orbek_fis.empresa set e_mail_comprador = 'compras@frigorifico.test' where codigo_empresa = 9");

    dataBase().execute("update orbek_ven.entidade set e_mail = null where id_entidade = 9001");
    confirmaSenha();
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    EXPECT_EQ(dialogos.texts().last(), QString::fromUtf8("É necessário configurar o mail do fornecedor Rancheiro Um."));
    dataBase().execute("update orbek_ven.entidade set e_mail = 'fazenda@pecuarista.test' where id_entidade = 9001");
    EXPECT_TRUE(envio->chamadas.empty());

    // A result other than 1, and an error of the service: the two messages, nothing written.
    for (bool lanca : {false, true}) {
        // The first pass returns 0; the second throws before the result is returned, so there the
        // value plays no part.
        envio->resultado = 0;
        envio->lanca = lanca;
        // Cleared on each pass so that the whole list of texts can be compared, not just the last
        // one.
        dialogos.clear();
        confirmaSenha();
        dialogos.answer(ui::mrYes);
        l->b_enviar->Click();
        EXPECT_EQ(dialogos.texts(), (QStringList{kPergunta, QString::fromUtf8("Problemas no envio do e-mail..."),
                                                 QString::fromUtf8("Problemas no envio do e-mail do fornecedor ...")}));
        // The dialog was confirmed with the remember switch on, yet the stored account must read
        // as it did before the failed send.
        EXPECT_EQ(contaGravada(), antes);
        // The private folder has to go on both paths, the refused result and the exception.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(envio->chamadas.back().Anexo).parent_path()));
    }
    // One call from each pass of the loop; the missing addresses added none.
    EXPECT_EQ(envio->chamadas.size(), 2u);

    // An order without items leaves the document's data empty: the buyer's message.
    dataBase().execute("delete from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado = $1", {kOrdemE});
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    l->b_enviar->Click();
    // The company's address was restored above, so the message comes from the document's data
    // having no row to read it from.
    EXPECT_EQ(dialogos.texts().last(), QString::fromUtf8("É necessário configurar o mail do comprador."));
}

TEST_F(EnvioTest, ThePasswordIsNotInTheDocumentsDataAndTheNegotiatedPricesHeadingFollowsTheTerm) {
    // A password is stored so that the search for its field below runs against a company that has
    // one.
    conta(1, 1, Encrypt("segredo"));
    ListaAcoes l(kOrdemE, QDate(2031, 3, 15));
    TOrdemCompraDocumentos& docs = DocumentosOrdemCompra(*l.l);
    // The heading needs a chain of rows: a price table, its item for the species, and the link
    // from that item to the order with the table and negotiated values.
    dataBase().execute("insert into orbek_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao) "
                       "values (9601, 9, 'Tabela Teste')");
    dataBase().execute("insert into orbek_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, "
                       "id_especie_gado, valor_base, valor_margem_negociacao) values (96011, 9601, 1, 290, 10)");
    dataBase().execute("insert into orbek_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, id_ordem_compra_gado, "
                       "id_preco_originacao_item, valor_tabela, valor_negociado) values (96011, $1, 96011, 290, 300)",
                       {kOrdemE});
    // 30 days adds the minimum term to the heading; zero and null both give the plain one.
    for (const auto& [dias, titulo] : std::vector<std::pair<db::Value, std::string>>{
             {db::Value(30.0), "Preços Negociados com Prazo Mínimo de 30 dias"},
             {db::Value(0.0), "Preços Negociados"},
             {db::Value(), "Preços Negociados"}}) {
        dataBase().execute("update orbek_pec.ordem_compra_gado set dias_prazo_negociado = $1 where id_ordem_compra_gado = $2",
                           {dias, kOrdemE});
        // Opened again after each update, so that the heading is computed from the term just
        // written.
        docs.AbreConsultas(kOrdemE);
        EXPECT_EQ(docs.QNegociacaoEspecie.FieldByName("LABEL_PRECOS_NEGOCIADOS").asString(), titulo);
    }
    // Runs while the queries are still open from the last pass, going through every field of each
    // by name.
    for (db::Query* q : {&docs.Q_Relatorio, &docs.Q_RelatorioAdiantamento, &docs.QNegociacaoEspecie,
                         &docs.Q_Forma_Pagamento})
        for (int i = 0; i < q->FieldCount(); ++i)
            EXPECT_NE(q->Fields(i).FieldName(), "SENHA_AUTENTICACAO");
    docs.FechaConsultas();
    dataBase().execute("delete from orbek_pec.preco_originacao_item_oc where id_preco_originacao_item_oc = 96011");
    dataBase().execute("delete from orbek_pec.preco_originacao where id_preco_originacao = 9601");
}

} // namespace
