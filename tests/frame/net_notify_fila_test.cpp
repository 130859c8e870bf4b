/*
 * Exercises the notification queue, from its text helpers up to the rows it writes. The first
 * tests need no database: they pass sizes, addresses, placeholders and notifications to free
 * functions and compare the returned text or flag. The fixture tests open a shared session, empty
 * the queue tables, seed a few entities and then call functions that take no connection argument,
 * so that session has to be open first. Results are read back through the same session, which lets
 * the transaction tests see rows before they are committed. Attachments are real temporary files,
 * because their size and content are read from disk.
 */
#include <gtest/gtest.h>

#include "frame/u_notify_fila.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"
#include "platform/db/value.h"

#include <QLocale>

#include <filesystem>
#include <fstream>

using namespace orbek;
namespace fs = std::filesystem;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace net_notify_fila_test {}
using namespace net_notify_fila_test;
namespace net_notify_fila_test {

// A temporary folder with files of given sizes and contents.
class Arquivos {
public:
    Arquivos() {
        // mkdtemp writes over the six X characters, so the pattern has to be a mutable string that
        // ends in them. dir_ takes its own copy of the result before the local string is gone.
        std::string pattern = (fs::temp_directory_path() / "orbek-notify-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~Arquivos() {
        std::error_code e;
        // The error_code overload reports a failure instead of throwing, which matters here: an
        // exception that leaves a destructor ends the process.
        fs::remove_all(dir_, e);
    }
    std::string comTamanho(const std::string& nome, std::uintmax_t tamanho) {
        const fs::path p = dir_ / nome;
        // resize_file needs an existing file, so an empty one is created and closed first. Growing
        // it sets the length without writing content, which keeps the cases above 1 GB quick and,
        // where sparse files are supported, nearly free of disk space.
        std::ofstream(p, std::ios::binary).close();
        fs::resize_file(p, tamanho);
        return p.string();
    }
    std::string comConteudo(const std::string& nome, const std::string& conteudo) {
        const fs::path p = dir_ / nome;
        // The temporary stream ends with the statement, which flushes and closes the file before
        // its path is returned. Inserting a std::string writes its whole length, so zero bytes
        // inside it are kept.
        std::ofstream(p, std::ios::binary) << conteudo;
        return p.string();
    }
    // Public, so that a test can build the path of a file that was not created.
    fs::path dir_;
};

// Builds a notification whose defaults pass the checks, so a test spoils just the argument it is
// about. chave must begin with a number, because the entity's id is taken from it: "5" gives
// entity 5 with the name "Entidade 5".
std::shared_ptr<TNotificacoes> notificacao(const std::string& chave, const std::string& destino,
                                           const std::string& mensagem = "Mensagem", const std::string& remetente = "fin@frigo.com.br",
                                           const std::string& assunto = "Assunto") {
    auto n = std::make_shared<TNotificacoes>();
    n->chave = chave;
    n->nome = "Entidade " + chave;
    n->destinatario = destino;
    n->mensagem = mensagem;
    n->remetente = remetente;
    n->assunto = assunto;
    n->tabela = "ORBEK_VEN.ENTIDADE";
    n->idProcesso = 1;
    n->codigoEmpresa = 1;
    n->Entidade = std::make_shared<TEntidade>(orbek::db::leadingNumber(chave).value());
    return n;
}

}  // namespace

// A size moves to the next unit once it exceeds 1024 of the current one: 1024 stays "1024 bytes",
// 1025 becomes "1 Kb", 1048576 is still "1024 Kb" and 1048577 is "1 Mb". At most two decimals are
// shown, without trailing zeros: 1035 / 1024 = 1.0107 gives "1,01 Kb".
TEST(NotifyTextos, FileSizeTexts) {
    // The decimal separator follows Qt's default locale, so it must be set before the first
    // comparison: 1536 / 1024 = 1.5 is expected as "1,5" here and as "1.5" under the C locale
    // below.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Arquivos a;
    struct {
        std::uintmax_t bytes;
        const char* texto;
    } casos[] = {{0, "0 bytes"},       {1, "1 bytes"},          {1024, "1024 bytes"},      {1025, "1 Kb"},
                 {1536, "1,5 Kb"},     {1048576, "1024 Kb"},    {1048577, "1 Mb"},         {1572864, "1,5 Mb"},
                 {2621440, "2,5 Mb"},  {1073741825, "1 Gb"},    {1288490189, "1,2 Gb"},    {1025 + 10, "1,01 Kb"}};
    for (const auto& c : casos)
        EXPECT_EQ(getTamanhoArquivoFormatado(a.comTamanho("f" + std::to_string(c.bytes), c.bytes)), c.texto) << c.bytes;
    // A missing file raises no exception; its size is taken as -1 and formatted like any other.
    EXPECT_EQ(getTamanhoArquivoFormatado((a.dir_ / "nao-existe").string()), "-1 bytes");
    // The default locale is shared by the whole process, so the C locale also stays in force for
    // tests that run after this one.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(getTamanhoArquivoFormatado(a.comTamanho("g", 1536)), "1.5 Kb");
}

// Eight characters is the shortest accepted length. Each refused address but the first has at
// least eight, so it is refused for its form: no "@" or more than one, no dot after it, a dot
// beside it or at either end, a letter outside ASCII, or a refused sign. The semicolon has to be
// among those signs because it separates addresses in a recipient list.
TEST(NotifyTextos, EmailAddressRules) {
    struct {
        const char* email;
        bool aceito;
    } casos[] = {
        {"a@b.com", false},       // 7 characters
        {"ab@c.com", true},       // 8
        {"fulano@frigo.com.br", true},
        {"ab.@c.com", false},     {"ab@.c.com", false},    {"abcd@com", false},  {"abcdefgh", false},
        {"a@b@c.com", false},     {".ab@c.com", false},    {"ab@c.com.", false}, {"@abc.com", false},
        {"abc.com@", false},      {"joão@x.com", false},   {"joca@açude.com", false},
        {"a b@c.com", true},      // a blank is not among the refused characters
        {"ab#c@d.com", false},    {"ab(c)@d.com", false},  {"ab+c@d.com", false}, {"ab;c@d.com", false},
        {"ab_c-d@e.com", true},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaEmail(c.email), c.aceito) << c.email;
}

// The angle brackets are part of the tag's name, so a whole token is compared, ignoring case. A
// token without a tag, such as <OUTRA>, stays in the text as it is.
TEST(NotifyTextos, PlaceholdersIgnoreCaseAndReplaceEveryOccurrence) {
    std::vector<TTag> tags = {{"<EMPRESA_CNPJ>", "11.222.333/0001-81"}, {"<NOME>", "Boa Vista"}};
    EXPECT_EQ(SubstituiVariavelMensagem("CNPJ <empresa_cnpj>; de novo <Empresa_Cnpj>. <NOME>/<nome> <OUTRA>", tags),
              "CNPJ 11.222.333/0001-81; de novo 11.222.333/0001-81. Boa Vista/Boa Vista <OUTRA>");

    TEntidade e(7);
    e.adicionarTag("<A>", "1");
    e.adicionarTag(TTag{"<b>", "2"});
    e.adicionarTag("<a>", "3");  // same placeholder: new value
    // Three calls leave two tags: <A> and <a> count as one placeholder, so the last call
    // overwrites the value at index 0 and the position of the first insertion is kept.
    ASSERT_EQ(e.ListaTags.size(), 2u);
    EXPECT_EQ(e.ListaTags[0].valor, "3");
    // These codes are the values found in the tipo_mail column, which decides the addresses a
    // process reads and the type under which it registers new ones.
    EXPECT_EQ(TipoEmailProcesso(1), "FI");
    EXPECT_EQ(TipoEmailProcesso(2), "CP");
    EXPECT_EQ(TipoEmailProcesso(3), "PE");
}

TEST(NotifyTextos, ChecksStopAtTheFirstFailureInOrder) {
    struct {
        std::shared_ptr<TNotificacoes> n;
        std::string aviso;
    } casos[] = {
        {notificacao("5", "ok@frigo.com", "  "), "É Necessário Informar uma Mensagem para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "", "m", ""), "É Necessário Informar o Remetente para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "", "m", "r", " "), "É Necessário Informar o Assunto para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "  "), "É Necessário informar o Email para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "a@b.com"), "Email Inválido para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "um@frigo.com;dois@frigo.com;"), "Email Inválido para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "um@frigo.com;dois@frigo"), "Email Inválido para a Entidade: 5 - Entidade 5!"},
        {notificacao("5", "um@frigo.com; dois@frigo.com.br"), ""},
    };
    for (const auto& c : casos) EXPECT_EQ(validarListaDeEmail({c.n}), c.aviso) << c.n->destinatario;
    // The first failing notification of the list is the one named.
    EXPECT_EQ(validarListaDeEmail({notificacao("1", "um@frigo.com"), notificacao("2", "x"), notificacao("3", "")}),
              "Email Inválido para a Entidade: 2 - Entidade 2!");
}

namespace net_notify_fila_test {}
using namespace net_notify_fila_test;
namespace net_notify_fila_test {

class NotifyFila : public ::testing::Test {
protected:
    // Cleaning happens here rather than in TearDown, so rows left by an interrupted run do no
    // harm. Attachments go before notifications and addresses before entities, because the former
    // refer to the latter. The queue tables are emptied completely, while entities are limited to
    // 9001 to 9010.
    void SetUp() override {
        shared = std::make_unique<db::Database>(db::kDataBaseAlias);
        shared->connect(test::connectionString());
        shared->execute("delete from orbek.notificacao_anexo");
        shared->execute("delete from orbek.notificacao");
        shared->execute("delete from orbek_ven.entidade_email where id_entidade between 9001 and 9010");
        shared->execute("delete from orbek_ven.entidade where id_entidade between 9001 and 9010");
        shared->execute(
            "insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values"
            " (9001, 501, 'Fazenda Alegria'), (9002, 502, 'Pecuária Sul'), (9003, 503, 'Sem Email')");
        // Entity 9001 has two FI addresses with a CO one between them, 9002 has a CP address and
        // one without a type, and 9003 has none, so a wrong type filter shows up in the joined
        // text.
        shared->execute(
            "insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (90011, 9001, 'FI', 'fin1@alegria.com'), (90012, 9001, 'CO', 'com@alegria.com'),"
            " (90013, 9001, 'FI', 'fin2@alegria.com'), (90021, 9002, 'CP', 'compras@sul.com'),"
            " (90022, 9002, null, 'pessoal@sul.com')");
    }
    void TearDown() override { shared.reset(); }

    // Reads the first column of the first row, so the statement must return a row, as count(*)
    // does even when nothing matches. It runs on the shared session and therefore also counts rows
    // of a transaction still open there.
    long long count(const std::string& sql) {
        db::Query q(*shared);
        q.SQL().setText(sql);
        q.Open();
        return q.Fields(0).asLargeInt();
    }

    std::unique_ptr<db::Database> shared;
};

}  // namespace

// The result follows the order of the requested list, not of the ids: 9002 comes before 9001. An
// entity without addresses keeps its row with an empty email.
TEST_F(NotifyFila, RecipientsTakeTheAddressesOfTheProcessType) {
    ListaDeEntidades entidades = {std::make_shared<TEntidade>(9002), std::make_shared<TEntidade>(9001),
                                  std::make_shared<TEntidade>(9003), std::make_shared<TEntidade>(9999)};
    auto p1 = CarregaDestinatarios(1, entidades);
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(p1.size(), 3u) << "an unknown entity gives no row";
    EXPECT_EQ(p1[0].idEntidade, 9002);
    EXPECT_EQ(p1[0].email, "");
    EXPECT_EQ(p1[1].idEntidade, 9001);
    EXPECT_EQ(p1[1].codigoCliente, "501");
    EXPECT_EQ(p1[1].razaoSocial, "Fazenda Alegria");
    // Addresses of the process's type are joined with the semicolon that validarListaDeEmail
    // splits on; the CO address of the same entity is left out.
    EXPECT_EQ(p1[1].email, "fin1@alegria.com;fin2@alegria.com");
    EXPECT_EQ(p1[1].selecionado, 1);
    EXPECT_EQ(p1[2].razaoSocial, "Sem Email");
    EXPECT_EQ(p1[2].email, "");

    auto p2 = CarregaDestinatarios(2, entidades);
    EXPECT_EQ(p2[0].email, "compras@sul.com");
    EXPECT_EQ(p2[1].email, "");
    auto p3 = CarregaDestinatarios(3, entidades);
    for (const auto& d : p3) EXPECT_EQ(d.email, "") << "other processes take no address";
}

// The recipient list is split at semicolons, and blanks, line breaks and empty pieces around the
// addresses are dropped. What remains is compared with the register ignoring case.
TEST_F(NotifyFila, NewAddressesAreRegisteredOnceInLowerCase) {
    auto n = notificacao("9001", "FIN1@alegria.com; Novo@Alegria.com\r\n;;outro@alegria.com");
    auto n3 = notificacao("9003", "x@semmail.com");
    // Process 7 is neither 1 nor 2, so its address is expected under PE, as for process 3.
    n3->idProcesso = 7;
    GravaEmailsEntidade({n, n, n3});
    // Two seeded FI rows plus novo and outro make 4. FIN1 matches the existing fin1, and listing
    // the same notification twice adds nothing more.
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade_email where id_entidade = 9001 and tipo_mail = 'FI'"), 4);
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade_email where id_entidade = 9001 and email = 'novo@alegria.com'"), 1);
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade_email where id_entidade = 9003 and tipo_mail = 'PE'"
                    " and email = 'x@semmail.com'"), 1);
    // An address that cannot be stored (unknown entity) is skipped.
    EXPECT_NO_THROW(GravaEmailsEntidade({notificacao("9999", "a@b.com.br")}));
}

TEST_F(NotifyFila, NotificationWithAttachmentsAndTagsIsQueued) {
    Arquivos a;
    // The length 7 is passed explicitly because construction from a plain C string would stop at
    // the zero byte after "%PDF". Entity id 0 marks a file for every recipient, while 9001 and
    // 9002 tie the next two to one entity.
    auto todos = std::make_shared<TAnexo>(TAnexo{"boleto.pdf", a.comConteudo("boleto.pdf", std::string("%PDF\0\x01\xff", 7)), "7 bytes", 0});
    auto meu = std::make_shared<TAnexo>(TAnexo{"nota.xml", a.comConteudo("nota.xml", "<nfe/>"), "6 bytes", 9001});
    auto outro = std::make_shared<TAnexo>(TAnexo{"alheio.txt", a.comConteudo("alheio.txt", "x"), "1 bytes", 9002});

    auto n = notificacao("9001", "fin1@alegria.com", "Prezado <NOME>, segue(m) <lista_anexo>. CNPJ <EMPRESA_CNPJ>",
                         "fin@frigo.com.br", "Boleto <nome>");
    n->ListaAnexos = {todos, meu, outro};
    n->Entidade->adicionarTag("<NOME>", "Fazenda Alegria");
    n->Entidade->adicionarTag("<EMPRESA_CNPJ>", "11222333000181");
    // The value given here does not reach the message: the names of the files attached for this
    // entity take its place, joined with "; ".
    n->Entidade->adicionarTag("<LISTA_ANEXO>", "");

    ResultadoFila r = EscreveFila({n});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.geradas, 1);
    EXPECT_TRUE(r.erros.empty());

    db::Query q(*shared);
    q.SQL().setText(
        "select id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente, destinatario,"
        "       assunto, mensagem, enviado, tabela, chave, codigo_empresa from orbek.notificacao");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q["mensagem"].asString(), "Prezado Fazenda Alegria, segue(m) boleto.pdf; nota.xml. CNPJ 11222333000181");
    EXPECT_EQ(q["assunto"].asString(), "Boleto Fazenda Alegria");
    EXPECT_EQ(q["tipo"].asString(), "E");
    EXPECT_EQ(q["enviado"].asInteger(), 0);
    EXPECT_EQ(q["remetente"].asString(), "fin@frigo.com.br");
    EXPECT_EQ(q["destinatario"].asString(), "fin1@alegria.com");
    EXPECT_EQ(q["tabela"].asString(), "ORBEK_VEN.ENTIDADE");
    EXPECT_EQ(q["chave"].asString(), "9001");
    EXPECT_EQ(q["codigo_empresa"].asInteger(), 1);
    EXPECT_EQ(q["id_processo_notificacao"].asInteger(), 1);
    // The notification carries neither user nor date, so the queue has to supply both; their
    // values vary from run to run, hence the test for presence.
    EXPECT_FALSE(q["usuario_criacao"].asString().empty());
    EXPECT_FALSE(q["data_criacao"].isNull());

    db::Query anexos(*shared);
    anexos.SQL().setText("select nome_arquivo, anexo from orbek.notificacao_anexo where id_notificacao = :id"
                         " order by id_notificacao_anexo");
    anexos.ParamByName("id").setAsFloat(q["id_notificacao"].asFloat());
    anexos.Open();
    ASSERT_EQ(anexos.RecordCount(), 2) << "the other entity's file is not attached";
    EXPECT_EQ(anexos["nome_arquivo"].asString(), "boleto.pdf");
    // The zero byte and 0xff must come back unchanged, which shows that the content is stored as
    // binary and not as text.
    EXPECT_EQ(anexos["anexo"].asBytes(), (db::Bytes{'%', 'P', 'D', 'F', 0, 1, 0xff}));
    anexos.Next();
    EXPECT_EQ(anexos["nome_arquivo"].asString(), "nota.xml");
}

TEST_F(NotifyFila, AFailedNotificationIsReportedAndNeverQueuedWithoutItsFiles) {
    Arquivos a;
    auto bom = std::make_shared<TAnexo>(TAnexo{"ok.txt", a.comConteudo("ok.txt", "ok"), "", 0});
    // This path is built but no file is created there. It belongs to entity 9002, so the first
    // notification, for 9001, skips it and succeeds with the same attachment list that makes the
    // second one fail.
    auto sumiu = std::make_shared<TAnexo>(TAnexo{"sumiu.pdf", (a.dir_ / "sumiu.pdf").string(), "", 9002});

    auto primeira = notificacao("9001", "fin1@alegria.com");
    primeira->ListaAnexos = {bom, sumiu};
    auto semArquivo = notificacao("9002", "compras@sul.com");
    semArquivo->ListaAnexos = {bom, sumiu};
    // The oversized recipient makes the notification row itself fail, which gives a different
    // error prefix from a failing attachment.
    auto longa = notificacao("9003", std::string(5000, 'x'));
    auto ultima = notificacao("9001", "fin2@alegria.com");

    // The two failures stand between two good notifications, so 2 generated and 2 errors show that
    // the loop goes on after each failure.
    ResultadoFila r = EscreveFila({primeira, semArquivo, longa, ultima});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.geradas, 2);
    ASSERT_EQ(r.erros.size(), 2u);
    EXPECT_TRUE(r.erros[0].starts_with("Erro ao gerar Anexo Notificação. Erro: ")) << r.erros[0];
    EXPECT_NE(r.erros[0].find("sumiu.pdf"), std::string::npos) << r.erros[0];
    EXPECT_TRUE(r.erros[1].starts_with("Erro ao gerar Notificação. Erro: ")) << r.erros[1];

    EXPECT_EQ(count("select count(*) from orbek.notificacao"), 2);
    // ok.txt was readable for 9002 too, yet neither its notification nor that file remains: one
    // unreadable attachment takes back the whole notification.
    EXPECT_EQ(count("select count(*) from orbek.notificacao where chave = '9002'"), 0);
    EXPECT_EQ(count("select count(*) from orbek.notificacao where chave = '9003'"), 0);
    EXPECT_EQ(count("select count(*) from orbek.notificacao_anexo"), 1) << "only the first one's file";

    EXPECT_FALSE(EscreveFila({}).ok()) << "nothing written is no success";
}

TEST_F(NotifyFila, InsideTheSessionsTransactionAFailureSpoilsNothing) {
    shared->StartTransaction();
    shared->execute("update orbek_ven.entidade set nome = 'Alterada' where id_entidade = 9003");
    // The failing notification comes first on purpose. The second can be queued only if the
    // failure leaves the caller's open transaction usable.
    ResultadoFila r = EscreveFila({notificacao("9003", std::string(5000, 'x')), notificacao("9001", "fin1@alegria.com")});
    EXPECT_EQ(r.geradas, 1);
    EXPECT_EQ(r.erros.size(), 1u);
    // The queue commits nothing of the caller's: the notification waits for the caller's commit.
    ASSERT_TRUE(shared->InTransaction());
    EXPECT_EQ(count("select count(*) from orbek.notificacao"), 1);
    shared->Commit();
    // The update made before the failure is still there after the commit, so undoing the failed
    // notification did not reach back into the caller's work.
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade where nome = 'Alterada'"), 1);
    EXPECT_EQ(count("select count(*) from orbek.notificacao"), 1);
}

TEST_F(NotifyFila, ACallersRollbackTakesBackItsNotificationsWithItsWork) {
    shared->StartTransaction();
    shared->execute("update orbek_ven.entidade set nome = 'Alterada' where id_entidade = 9003");
    ResultadoFila r = EscreveFila({notificacao("9001", "fin1@alegria.com")});
    // geradas counts rows written, not rows committed: it is 1 here although the rollback below
    // removes the row.
    EXPECT_EQ(r.geradas, 1);
    ASSERT_TRUE(shared->InTransaction()) << "the caller's unit is still open";
    shared->Rollback();
    EXPECT_EQ(count("select count(*) from orbek_ven.entidade where nome = 'Alterada'"), 0);
    EXPECT_EQ(count("select count(*) from orbek.notificacao"), 0);
}
