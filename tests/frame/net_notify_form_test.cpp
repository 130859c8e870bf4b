/*
 * Drives the notification form as a user would, against a real database, and checks both the
 * screen and the queued rows. A test first calls gerenciarNotificacoes, which loads senders,
 * recipients and the attachment panel, then sets texts and files and clicks btnEnviar. Message
 * boxes are answered by ui::ScriptedDialogs, whose answers have to be set before the click; lookup
 * windows are handled by timers started beforehand. The form works in the shared session opened by
 * the fixture, so that session is opened before the form is created and closed after it is freed.
 */
#include <gtest/gtest.h>

#include "forms/u_notify.h"
#include "forms/u_pesquisa_global2.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "tests/support/test_database.h"

#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace orbek;
namespace fs = std::filesystem;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace net_notify_form_test {}
using namespace net_notify_form_test;
namespace net_notify_form_test {

// A variable that is set but empty counts as unset, so both cases give the fallback. The null test
// has to come first, since getenv returns null for an unknown name.
std::string envOrNotify(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

class NotifyForm : public ::testing::Test {
protected:
    void SetUp() override {
        // The session of a plant user: the sender list holds that employee's addresses.
        shared = std::make_unique<db::Database>(db::kDataBaseAlias);
        shared->connect(test::connectionString(envOrNotify("ORBEK_BUYER_USER", "COMPRADOR"),
                                               envOrNotify("ORBEK_BUYER_PASSWORD", "comprador")));
        // The order matters: rows that refer to others are deleted first, and entities and the
        // process are inserted before the addresses and the canned text that point to them. Queue,
        // canned text and process tables are emptied completely.
        for (const char* sql : {
                 "delete from orbek.notificacao_anexo", "delete from orbek.notificacao", "delete from orbek.auto_texto",
                 "delete from orbek.processo_notificacao",
                 "delete from orbek_ven.entidade_email where id_entidade between 9001 and 9010",
                 "delete from orbek_ven.entidade where id_entidade between 9001 and 9010",
                 "insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values"
                 " (9001, 501, 'Fazenda Alegria'), (9002, 502, 'Pecuária Sul'), (9005, 505, 'Carlos Comprador')",
                 "insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                 " (90011, 9001, 'FI', 'fin1@alegria.com'), (90013, 9001, 'FI', 'fin2@alegria.com'),"
                 " (90021, 9002, 'FI', 'fin@sul.com'), (90051, 9005, 'CO', 'carlos@frigo.com.br')",
                 "insert into orbek.processo_notificacao (id_processo_notificacao, descricao, remetente_default)"
                 " values (1, 'Financeiro', 'financeiro@frigo.com.br')",
                 "insert into orbek.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values"
                 " (1, 1, 'Boleto <NOME>', 'Segue o boleto de <nome>: <LISTA_ANEXO>')"})
            shared->execute(sql);
        // The employee register is the administrators' to write.
        db::Database admin;
        admin.connect(test::connectionString());
        // Ties the login used by the shared session to entity 9005, whose address then appears as
        // the second sender. Without this link the sender list would lack it.
        admin.execute("update orbek_rh.funcionario set id_entidade = 9005 where username = $1",
                      {envOr("ORBEK_BUYER_USER", "COMPRADOR")});

        std::string pattern = (fs::temp_directory_path() / "orbek-notify-form-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        alegria = std::make_shared<TEntidade>(9001);
        alegria->adicionarTag("<NOME>", "Fazenda Alegria");
        alegria->adicionarTag("<LISTA_ANEXO>", "");
        sul = std::make_shared<TEntidade>(9002);
        // The form is created but not prepared: each test calls gerenciarNotificacoes itself with
        // the process and entities it needs.
        form = ui::create<TF_Notify>(nullptr);
    }
    // Undoes SetUp in reverse: the form goes while its session is still open, then the session,
    // then the files.
    void TearDown() override {
        form->Free();
        shared.reset();
        std::error_code e;
        fs::remove_all(dir, e);
    }

    // Writes the bytes as given, replaces an existing file of that name and returns the full path;
    // the stream closes before the return.
    std::string arquivo(const std::string& nome, const std::string& conteudo) {
        std::ofstream(dir / nome, std::ios::binary) << conteudo;
        return (dir / nome).string();
    }

    long long count(const std::string& sql) {
        db::Query q(*shared);
        q.SQL().setText(sql);
        q.Open();
        return q.Fields(0).asLargeInt();
    }

    // Walks the form's own dataset and leaves it at its end, so code that depends on the current
    // row has to position it again, as soPrimeiro does with First.
    std::vector<std::pair<int, std::string>> linhas() {
        std::vector<std::pair<int, std::string>> r;
        db::DataSet& d = *form->qryDestinatario;
        for (d.First(); !d.Eof(); d.Next())
            r.emplace_back(d["SELECIONADO"].asInteger(), d["EMAIL"].asString());
        return r;
    }

    // Only the first recipient row selected.
    void soPrimeiro() {
        // Clearing first makes the result independent of the earlier selection. The first row ends
        // up both current and selected, and the address added afterwards in the sending test lands
        // in it.
        form->b_DesmarcarTodos->Click();
        db::DataSet& d = *form->qryDestinatario;
        d.First();
        d.Edit();
        d["SELECIONADO"].setAsInteger(1);
        d.Post();
    }

    std::unique_ptr<db::Database> shared;
    fs::path dir;
    std::shared_ptr<TEntidade> alegria, sul;
    // A plain pointer, because the form is ended with Free() in TearDown and not by a smart
    // pointer.
    TF_Notify* form = nullptr;
};

}  // namespace

TEST_F(NotifyForm, PreparingFillsSenderRecipientsAndPanel) {
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria, sul}, 1, true);
    EXPECT_EQ(form->Caption(), "Notificação");
    // The process's default sender comes first and is preselected; the logged-in employee's own
    // address follows.
    EXPECT_EQ(form->cmbRemetente->items(), (QStringList{"financeiro@frigo.com.br", "carlos@frigo.com.br"}));
    EXPECT_EQ(form->cmbRemetente->Text(), "financeiro@frigo.com.br");
    // Recipients start out selected, in the order of the entity list, each with its FI addresses
    // joined by semicolons.
    EXPECT_EQ(linhas(), (std::vector<std::pair<int, std::string>>{{1, "fin1@alegria.com;fin2@alegria.com"},
                                                                  {1, "fin@sul.com"}}));
    EXPECT_FALSE(form->pnlAnexo->isHidden());
    EXPECT_EQ(form->meMensagens->height(), 248);

    TF_Notify* semAnexo = ui::create<TF_Notify>(nullptr);
    // Process 2 has no row in processo_notificacao here, so preparing must also work without a
    // default sender.
    semAnexo->gerenciarNotificacoes(2, "ORBEK_VEN.ENTIDADE", {alegria}, 1, false);
    EXPECT_TRUE(semAnexo->pnlAnexo->isHidden());
    // With the attachment panel hidden, the message box is 130 pixels taller: 248 + 130 = 378.
    EXPECT_EQ(semAnexo->meMensagens->height(), 378);
    EXPECT_EQ(semAnexo->qryDestinatario->FieldByName("EMAIL").asString(), "") << "process 2 takes CP addresses only";
    semAnexo->Free();

    // The grid's rows are the form's own: no row can be added or deleted by the user.
    EXPECT_THROW(form->qryDestinatario->Append(), SilentAbort);
    EXPECT_THROW(form->qryDestinatario->Delete(), SilentAbort);
    // The count is unchanged, so both calls were refused before they touched a row.
    EXPECT_EQ(form->qryDestinatario->RecordCount(), 2);
}

TEST_F(NotifyForm, SelectionButtons) {
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria, sul}, 1, true);
    form->b_DesmarcarTodos->Click();
    // SELECIONADO holds 0 or 1, so the sum is the number of selected rows.
    EXPECT_EQ(linhas()[0].first + linhas()[1].first, 0);
    soPrimeiro();
    // Inverting starts from the uneven state 1, 0 and must give 0, 1; from an even state it could
    // not be told from selecting or clearing all.
    form->b_InverterSelecao->Click();
    EXPECT_EQ(linhas()[0].first, 0);
    EXPECT_EQ(linhas()[1].first, 1);
    form->b_SelecionarTodos->Click();
    EXPECT_EQ(linhas()[0].first + linhas()[1].first, 2);
}

TEST_F(NotifyForm, AttachmentsAreListedOnceAndCanBeRemoved) {
    // In place before the first action that may open a message box, so that the warning below is
    // recorded instead of waiting for a user.
    ui::ScriptedDialogs script;
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria, sul}, 1, true);
    TAnexo doChamador{"boleto.pdf", arquivo("boleto.pdf", "pdf"), "3 bytes", 0};
    EXPECT_TRUE(form->adicionarAnexo(doChamador, 9001));
    form->Show();
    ASSERT_EQ(form->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(form->lvAnexos->topLevelItem(0)->text(0), "boleto.pdf");
    EXPECT_EQ(form->lvAnexos->topLevelItem(0)->text(1), "3 bytes");
    // The entity comes from the second argument of adicionarAnexo and not from the 0 in the struct
    // that was passed.
    EXPECT_EQ(form->listaAnexos[0]->idEntidade, 9001);

    EXPECT_TRUE(form->anexarArquivo(arquivo("nota.xml", "<nfe/>")));
    // The file name is compared ignoring case, so NOTA.XML counts as nota.xml even where the file
    // system keeps them as two files.
    EXPECT_FALSE(form->anexarArquivo(arquivo("NOTA.XML", "<nfe/>")));
    EXPECT_EQ(script.texts().back().toStdString(), "ATENÇÃO: O Arquivo \" NOTA.XML\" já foi anexado. Por favor verifique.");
    EXPECT_FALSE(form->anexarArquivo((dir / "nao-existe.txt").string()));
    ASSERT_EQ(form->listaAnexos.size(), 2u);
    EXPECT_EQ(form->lvAnexos->topLevelItemCount(), 2);

    form->btnRemoverAnexo->Click();  // nothing selected: nothing happens
    EXPECT_EQ(form->listaAnexos.size(), 2u);
    // Index 1 is nota.xml, the second file attached. The list in memory and the visible tree must
    // shrink together, otherwise later removals would hit the wrong file.
    form->lvAnexos->setCurrentItem(form->lvAnexos->topLevelItem(1));
    form->btnRemoverAnexo->Click();
    ASSERT_EQ(form->listaAnexos.size(), 1u);
    EXPECT_EQ(form->listaAnexos[0]->nomeArquivo, "boleto.pdf");
    EXPECT_EQ(form->lvAnexos->topLevelItemCount(), 1);
}

TEST_F(NotifyForm, SendingQueuesOneNotificationPerSelectedRecipient) {
    ui::ScriptedDialogs script;
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria, sul}, 1, true);
    // Attached without an entity, this file goes to every recipient, while so_sul.txt is tied to
    // 9002 and must not reach 9001.
    form->anexarArquivo(arquivo("boleto.pdf", "conteudo"));
    form->adicionarAnexo(TAnexo{"so_sul.txt", arquivo("so_sul.txt", "x"), "1 bytes", 0}, 9002);
    form->aplicaAutoTexto(1);
    EXPECT_EQ(form->edtAssunto->Text(), "Boleto <NOME>");
    EXPECT_EQ(form->meMensagens->Text(), "Segue o boleto de <nome>: <LISTA_ANEXO>");
    // Applying a canned text again appends the message on a new line instead of replacing what is
    // already written.
    form->aplicaAutoTexto(1);
    EXPECT_EQ(form->meMensagens->Text(),
              "Segue o boleto de <nome>: <LISTA_ANEXO>\nSegue o boleto de <nome>: <LISTA_ANEXO>");
    form->meMensagens->setText("Segue o boleto de <nome>: <LISTA_ANEXO>");
    soPrimeiro();
    // The capitals are there to be followed: the queued recipient keeps them as typed, while the
    // address register stores lower case.
    form->adicionaEmailDestinatario("Novo@Alegria.com");
    form->Show();

    // The answer has to be waiting before the click, because the question is asked and answered
    // inside Click().
    script.answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(script.texts(), (QStringList{"Deseja Enviar as Notificações?", "Notificações Geradas com Sucesso!"}));
    EXPECT_FALSE(form->isVisible()) << "the form closes after sending";
    EXPECT_TRUE(form->listaNotificacoes.empty());

    db::Query q(*shared);
    q.SQL().setText("select assunto, mensagem, destinatario, remetente, chave, tabela, usuario_criacao,"
                    " (select count(*) from orbek.notificacao_anexo a where a.id_notificacao = n.id_notificacao) anexos"
                    " from orbek.notificacao n");
    q.Open();
    // Two recipients were loaded but one is selected, hence one row.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q["assunto"].asString(), "Boleto Fazenda Alegria");
    EXPECT_EQ(q["mensagem"].asString(), "Segue o boleto de Fazenda Alegria: boleto.pdf");
    EXPECT_EQ(q["destinatario"].asString(), "fin1@alegria.com;fin2@alegria.com;Novo@Alegria.com");
    EXPECT_EQ(q["remetente"].asString(), "financeiro@frigo.com.br");
    EXPECT_EQ(q["chave"].asString(), "9001");
    EXPECT_EQ(q["tabela"].asString(), "ORBEK_VEN.ENTIDADE");
    EXPECT_EQ(q["usuario_criacao"].asString(), envOrNotify("ORBEK_BUYER_USER", "COMPRADOR"));
    // One attachment: boleto.pdf for everyone. The file tied to 9002 is not counted.
    EXPECT_EQ(q["anexos"].asInteger(), 1);
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade_email where id_entidade = 9001 and tipo_mail = 'FI'"
                    " and email = 'novo@alegria.com'"), 1);
}

TEST_F(NotifyForm, RefusalsAndFailuresAreReported) {
    ui::ScriptedDialogs script;
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria, sul}, 1, true);
    form->edtAssunto->setText("Assunto");
    form->meMensagens->setText("Mensagem");
    form->Show();

    // No: nothing at all.
    script.answer(ui::mrNo);
    form->btnEnviar->Click();
    // The question is the single message recorded: after a No there is no warning and no success
    // text.
    EXPECT_EQ(script.texts().size(), 1);

    // Nothing selected: a warning, the form stays open.
    form->b_DesmarcarTodos->Click();
    // Empties the record, so that the checks that follow do not see the messages of the previous
    // step.
    script.clear();
    script.answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(script.texts().back().toStdString(), "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
    EXPECT_TRUE(form->isVisible());

    // A file gone before sending: the notification is not queued and no success is said.
    const std::string caminho = arquivo("sumiu.pdf", "x");
    form->anexarArquivo(caminho);
    // The file must exist when it is attached, or anexarArquivo refuses it. Removing it afterwards
    // moves the failure to the moment of queuing, when its content is needed.
    fs::remove(caminho);
    // The selection was cleared in the step before; without a selected row the form would stop at
    // the warning and not get as far as the file.
    soPrimeiro();
    script.clear();
    script.answer(ui::mrYes);
    form->btnEnviar->Click();
    // Two messages, the question and the error, so no success text follows. An ASSERT, because
    // index 1 is read next.
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[1].startsWith("Erro ao gerar Anexo Notificação. Erro: ")) << script.texts()[1].toStdString();
    EXPECT_EQ(script.messages()[1].type, ui::MsgType::Error);
    EXPECT_EQ(count("select count(*) from orbek.notificacao"), 0);
    // The form closes after a failed send, unlike the case without a selected recipient, where it
    // stays open.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(NotifyForm, AFailedCheckWritesNothingAndCloses) {
    ui::ScriptedDialogs script;
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria, sul}, 1, true);
    // The subject is left out deliberately, so that the subject check is the one that fails.
    form->meMensagens->setText("Mensagem");
    form->Show();
    script.answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(script.texts().back().toStdString(), "É Necessário Informar o Assunto para a Entidade: 9001 - Fazenda Alegria!");
    EXPECT_EQ(count("select count(*) from orbek.notificacao"), 0);
    // Still the two seeded addresses: the failed check comes before anything is written to the
    // register or the queue.
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade_email where id_entidade = 9001"), 2);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(NotifyForm, LookupsFillTheSubjectAndAddAnAddressOfAnotherType) {
    // Adds one CO and one PE address beside the two FI ones, so that the lookup has two rows to
    // offer for a process of type FI.
    shared->execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                    " (90014, 9001, 'CO', 'vendas@alegria.com'), (90015, 9001, 'PE', 'joao@alegria.com')");
    form->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {alegria}, 1, true);

    // Canned texts of the process: the chosen one's subject and message.
    QStringList colunas;
    // Click() does not return while the lookup window is open, so the code that operates it is
    // scheduled first. The zero-delay timer fires in the window's own event loop, when
    // F_PesquisaGlobal2 refers to the open window.
    QTimer::singleShot(0, [&] {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        // The column names are collected while the window is open and compared after it has
        // closed, so a mismatch cannot leave it waiting.
        for (int i = 0; i < d.Query.FieldCount(); ++i) colunas << QString::fromStdString(d.Query.Fields(i).FieldName());
        d.B_OK->Click();
    });
    form->btnLocalizarAssunto->Click();
    EXPECT_EQ(colunas, (QStringList{"Código", "Assunto", "Mensagem"}));
    EXPECT_EQ(form->edtAssunto->Text(), "Boleto <NOME>");
    EXPECT_EQ(form->meMensagens->Text(), "Segue o boleto de <nome>: <LISTA_ANEXO>");

    // The recipient's addresses of other types than the process's (FI): the chosen one is added.
    std::vector<std::pair<std::string, std::string>> listados;
    QTimer::singleShot(0, [&] {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
            listados.emplace_back(d.Query["Email"].asString(), d.Query["Tipo de Email"].asString());
        // OK takes the current row. Locate moves to the second one, so the result cannot come from
        // simply accepting the first.
        d.Query.Locate("Email", db::Value("joao@alegria.com"));
        d.B_OK->Click();
    });
    form->btnEmailDestinatario->Click();
    // The two FI addresses are missing because the recipient already has them, and the type codes
    // are shown as words: CO as "Comercial", PE as "Pessoal".
    EXPECT_EQ(listados, (std::vector<std::pair<std::string, std::string>>{{"vendas@alegria.com", "Comercial"},
                                                                          {"joao@alegria.com", "Pessoal"}}));
    // The chosen address is appended after a semicolon; the existing ones stay in place.
    EXPECT_EQ(linhas()[0].second, "fin1@alegria.com;fin2@alegria.com;joao@alegria.com");

    // Cancelled lookups change nothing.
    QTimer::singleShot(0, [] { F_PesquisaGlobal2->B_Cancela->Click(); });
    form->btnEmailDestinatario->Click();
    // The same text as before the cancelled lookup, so closing it without OK adds neither an
    // address nor a stray separator.
    EXPECT_EQ(linhas()[0].second, "fin1@alegria.com;fin2@alegria.com;joao@alegria.com");
}
