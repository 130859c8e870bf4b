// The boleto production run on the database: our-numbers drawn once, the PDF and the history row
// stored with the title's digitable line, stored boletos reused, the end-of-run merge, the accounts
// of the outside component, and a title met twice in a run.
#include "bo_fixture.h"

#include "boleto/bo_producao.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "tests/support/bo_motor_gravador.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <filesystem>

using namespace orbek;
using namespace orbek::test;

namespace {

// One connection is opened on first use and kept for the whole process; it is never deleted. The
// helpers, the forms and the fixture share it, so queries in a test see rows still uncommitted in
// that test's transaction, and a transaction left open affects whatever runs next.
db::Database& conexaoProducao()
{
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

// Reads the first column of the first row as text. A missing row and a null value both come back
// as "<nulo>", so a test expecting "<nulo>" cannot tell the two apart unless the row is known to
// exist, as the fixture's titles and accounts are.
std::string valorProducao(const std::string& sql)
{
    db::Result r = conexaoProducao().execute(sql, {});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// Counts the stored boletos of a title: 0 means none was stored, 1 that a run stored it once, and
// 2 would mean that a repeat run added a second one.
int historicos(int titulo)
{
    return std::stoi(valorProducao("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = " +
                                   std::to_string(titulo)));
}

// Fixture: client 126101 (entity 126101: two financial addresses and a personal one) and client
// 126102 (no entity); bank 341 agency 126101 with account 126101 (range 1000-1999), account 126102
// flagged for the outside component (range 2000-2999) and account 126104 (range 5000-5010, for the
// range warning); bank 996 (no rule class) with account 126103 flagged (range 3000-3999); wallet
// "126109"; species 126101 and 126104 (341), 126103 (996); titles 126101, 126102, 126104, 126106,
// 126107 (note 126103), 126108 (client 126102) and 126111 (a credit-bureau item's) on account
// 126101; 126109 and 126110 (species 126104) on account 126101; 126103 (account 126102), 126105
// (account 126103); 126112 (account 126101) and 126113 (account 126103) for the outside engine;
// none with an our-number; notes 126101 and 126102 both of title 126106. The
// e-mail template 126101 of process 126101 (sender "cobranca@frigorifico.com.br"); credit-bureau
// item 126101.
void criaFixtureProducao()
{
    db::Database& d = conexaoProducao();
    d.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values (126101, 126101, 'Açougue Produção Ltda')");
    // Two addresses of type 'FI' and one of type 'PE': the mail test expects the first two joined
    // with a semicolon and the personal one left out.
    d.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
              " (126101, 126101, 'FI', 'fin1@acougue.com.br'), (126102, 126101, 'PE', 'pessoal@acougue.com.br'),"
              " (126103, 126101, 'FI', 'fin2@acougue.com.br')");
    // Client 126102 has a null entity, so no financial address can be reached from its title
    // 126108; the missing-address test depends on that.
    d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, cep, endereco, numero,"
              " bairro, cidade, uf, id_entidade) values (126101, 'Açougue Produção Ltda', '11.222.333/0001-81', 'J', '78005-100',"
              " 'Rua Um', '1', 'Centro', 'Cuiabá', 'MT', 126101), (126102, 'Mercado Sem Email', '22.333.444/0001-05', 'J',"
              " '78005-100', 'Rua Dois', '2', 'Centro', 'Cuiabá', 'MT', null)");
    d.execute("insert into orbek.processo_notificacao (id_processo_notificacao, descricao, remetente_default)"
              " values (126101, 'Boletos', 'cobranca@frigorifico.com.br')");
    // The tags in the subject and the message are replaced when the mail is queued. The mail test
    // compares the finished texts word for word, so a change here must be repeated there.
    d.execute("insert into orbek.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values (126101, 126101,"
              " 'Boleto da nota <TITULO_NUMERO_NOTA> com vencimento em <TITULO_DATA_VENCIMENTO>',"
              " 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue <LISTA_ANEXO>.')");
    d.execute("insert into orbek_fin.serasa_pefin (id_serasa_pefin, numero_remessa) values (126101, 1)");
    d.execute("insert into orbek_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, codigo_empresa,"
              " sequencial_titulo_gerado) values (126101, 126101, 1, 126111)");
    d.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia)"
              " values (126101, 341, '0911', '0'), (126103, 996, '0001', '0')");
    d.execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (996, 'Banco Sem Classe')");
    // nosso_numero_atual is not listed, so no number has been drawn yet and the first draw of each
    // range is its start: 1000, 2000 and 3000 in the tests below. The last column flags accounts
    // 126102 and 126103 for the outside component; they differ in that bank 341 has a rule class
    // and bank 996 has none.
    d.execute(
        "insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito,"
        " sequencial_agencia, codigo_empresa, nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca,"
        " nosso_numero_ini, nosso_numero_fim, utiliza_cobrebemx)"
        " values (126101, 341, '45679', '1', 126101, 1, 'Frigorífico Teste', '45679', '1', '45679', 'N', 1000, 1999, 0),"
        "        (126102, 341, '45681', '3', 126101, 1, 'Frigorífico Teste', '45681', '3', '45681', 'N', 2000, 2999, 1),"
        "        (126103, 996, '77777', '7', 126103, 1, 'Frigorífico Teste', '77777', '7', '77777', 'N', 3000, 3999, 1),"
        "        (126104, 341, '45682', '4', 126101, 1, 'Frigorífico Teste', '45682', '4', '45682', 'N', 5000, 5010, 0)");
    d.execute("insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, dias_protesto)"
              " values ('126109', 'Carteira de produção', '109', 'DM', 0)");
    // Species 126104 repeats the values of 126101 under its own id, so the homologation test can
    // change its fine without touching the species of the other titles.
    d.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, multa,"
              " percentual_mora_diaria, codigo_carteira)"
              " values (126101, 'Cobrança produção 341', 'CO', 341, 2, 0.033, '126109'),"
              "        (126103, 'Cobrança produção 996', 'CO', 996, 2, 0.033, '126109'),"
              "        (126104, 'Cobrança homologada 341', 'CO', 341, 2, 0.033, '126109')");
    d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, numero_nota)"
              " values (126101, 1, 8801, 8801), (126102, 1, 8802, 8802), (126103, 1, 8803, 8803)");
    // numero_titulo_banco is left out, so it reads "<nulo>" until a run draws a number. That is
    // how the tests tell a title stopped before its draw from one stopped after it. The values
    // differ from title to title, which lets an expected amount such as 800 or 190 point to one
    // title.
    d.execute(
        "insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
        " codigo_cliente, numero_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao,"
        " data_vencimento, valor, desconto, mora_diaria, multa, situacao_aprovacao, codigo_indice) values"
        " (126101, 1, 1, 126101, 'P126101', 126101, 341, 126101, date '2026-12-15', date '2027-01-20', 800, 0, 0, 0, 'A', 1),"
        " (126102, 1, 1, 126101, 'P126102', 126101, 341, 126101, date '2026-12-15', date '2027-02-20', 900, 0, 0, 0, 'A', 1),"
        " (126103, 1, 1, 126101, 'P126103', 126101, 341, 126102, date '2026-12-15', date '2027-01-20', 700, 0, 0, 0, 'A', 1),"
        " (126104, 1, 1, 126101, 'P126104', 126101, 341, 126101, date '2026-12-15', date '2027-01-20', 600, 0, 0, 0, 'A', 1),"
        " (126105, 1, 1, 126101, 'P126105', 126103, 996, 126103, date '2026-12-15', date '2027-01-20', 500, 0, 0, 0, 'A', 1),"
        " (126106, 1, 1, 126101, 'P126106', 126101, 341, 126101, date '2026-12-15', date '2027-01-20', 400, 0, 0, 0, 'A', 1),"
        " (126107, 1, 1, 126101, 'P126107', 126101, 341, 126101, date '2026-12-15', date '2027-03-05', 300, 0, 0, 0, 'A', 1),"
        " (126108, 1, 1, 126102, 'P126108', 126101, 341, 126101, date '2026-12-15', date '2027-03-05', 200, 0, 0, 0, 'A', 1),"
        " (126109, 1, 1, 126101, 'P126109', 126104, 341, 126101, date '2026-12-15', date '2027-03-05', 150, 0, 0, 0, 'A', 1),"
        " (126110, 1, 1, 126101, 'P126110', 126104, 341, 126101, date '2026-12-15', date '2027-03-05', 160, 0, 0, 0, 'A', 1),"
        " (126111, 1, 1, 126101, 'P126111', 126101, 341, 126101, date '2026-12-15', date '2027-03-05', 170, 0, 0, 0, 'A', 1),"
        " (126112, 1, 1, 126101, 'P126112', 126101, 341, 126101, date '2026-12-15', date '2027-03-05', 180, 0, 0, 0, 'A', 1),"
        " (126113, 1, 1, 126101, 'P126113', 126103, 996, 126103, date '2026-12-15', date '2027-03-05', 190, 0, 0.5, 2, 'A', 1)");
    // Title 126106 has two relations, so selecting by notes 126101 and 126102 reaches it twice.
    // Title 126107 has just one, to the note numbered 8803 that the mail subject shows.
    d.execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
              " sequencial_titulo_receber, sequencial_nota_saida) values (126101, 126106, 126101), (126102, 126106, 126102),"
              " (126103, 126107, 126103)");
}

// Removes the fixture's rows and also what the runs wrote around them, such as stored boletos,
// queued mails and divergences. It runs before the fixture is created as well as after the suite,
// so rows left by an interrupted run do not collide with the fixed ids.
void apagaFixtureProducao()
{
    db::Database& d = conexaoProducao();
    // A test that stopped halfway may leave its transaction open. Deletes made inside it would be
    // lost by a later rollback, and if a statement in it had failed, PostgreSQL would refuse every
    // further one until the rollback.
    if (d.InTransaction())
        d.Rollback();
    // Each underscore stands for exactly one character, so the pattern takes the six-character
    // keys that begin with 1261, which covers the thirteen titles. The notifications go before the
    // process and the template they were made from.
    d.execute("delete from orbek.notificacao where tabela = 'ORBEK_FIN.TITULO_RECEBER' and chave like '1261__'");
    d.execute("delete from orbek_fin.serasa_pefin_item where id_serasa_pefin_item = 126101");
    d.execute("delete from orbek_fin.serasa_pefin where id_serasa_pefin = 126101");
    d.execute("delete from orbek.auto_texto where id_auto_texto = 126101");
    d.execute("delete from orbek.processo_notificacao where id_processo_notificacao = 126101");
    // The fixture inserts no divergences; a stopped run records them against the title. They are
    // removed by the same title range as the titles, so a new title outside 126101 to 126113 needs
    // every one of these ranges widened.
    d.execute("delete from orbek_fin.divergencia_homologacao_boleto where sequencial_titulo_receber between 126101 and 126113");
    d.execute("delete from orbek_fin.historico_homologacao where id_especie_cobranca = 126104");
    d.execute("delete from orbek_fin.homologacao_boleto where id_especie_cobranca = 126104");
    d.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber between 126101 and 126113");
    d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 126101 and 126113");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 126101 and 126113");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 126101 and 126103");
    d.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 126101 and 126104");
    d.execute("delete from orbek_fin.carteira where carteira = '126109'");
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente between 126101 and 126104");
    d.execute("delete from orbek_fin.banco where codigo_banco = 996");
    d.execute("delete from orbek_fin.agencia where sequencial_agencia between 126101 and 126103");
    d.execute("delete from orbek_fin.cliente where codigo_cliente between 126101 and 126102");
    d.execute("delete from orbek_ven.entidade_email where id_entidade = 126101");
    d.execute("delete from orbek_ven.entidade where id_entidade = 126101");
}

// Puts the titles in list 10, which the "M" runs read. The list is emptied first, so a second call
// in the same test replaces the selection: after titulos({126104, 126105}) an earlier 126103 is no
// longer in it. The numbers pass through double because the list takes db::Value items.
void titulos(std::vector<double> t)
{
    std::vector<db::Value> v(t.begin(), t.end());
    LimpaClausulaIn(10, conexaoProducao());
    InsereClausulaIn(10, v, conexaoProducao());
}

// A production form of the receivable screens whose output is recorded.
struct FormProducao {
    // The form works on the shared connection, so its writes fall inside whatever transaction the
    // test has opened.
    TF_eDocImpressaoBoleto f{conexaoProducao()};
    std::vector<std::string> saidas;
    FormProducao()
    {
        // Acts as the receivable screens: the homologation check runs, and a missing mail template
        // stops the call with a message. The homologation test turns this off on one form to show
        // the run without the check.
        f.ImpressaoBoletoPelaTelaTituloReceber = true;
        // Stands in for the printing or viewing of a file. The name and size are taken during the
        // call because the run removes its loaded files afterwards; file_size throws if the file
        // is not there, so a missing file cannot pass unnoticed. A printed merge is recorded as
        // "Merge.pdf|I", with "|vazio" added if it has no bytes. The lambda holds this, so a
        // FormProducao must stay where it was built.
        f.SaidaArquivo = [this](const std::string& c, bool v) {
            saidas.push_back(std::filesystem::path(c).filename().string() + (v ? "|V" : "|I") +
                             (std::filesystem::file_size(c) > 0 ? "" : "|vazio"));
            return true;
        };
    }
};

} // namespace

// Company 1's boleto e-mail: on with the fixture's template (or none), or as the demo left it.
std::string emailDemo;
// Modelo is pasted into the statement as SQL text, so "null" clears the template and "126101" sets
// it. With Liga false the two saved values go back as a row: a saved "0, null" gives
// (enviar_email_boleto, id_auto_texto) = (0, null). emailDemo must already be filled, or that list
// would be empty and the statement invalid.
void emailBoleto(bool Liga, const char* Modelo = "126101")
{
    conexaoProducao().execute(Liga ? std::string("update orbek_fin.parametros set enviar_email_boleto = 1, id_auto_texto = ") +
                                         Modelo + " where codigo_empresa = 1"
                                   : "update orbek_fin.parametros set (enviar_email_boleto, id_auto_texto) = (" + emailDemo +
                                         ") where codigo_empresa = 1",
                              {});
}

// Counts the queued mails of one title. The key column is text, hence the quotes around the
// number. Rows queued inside an open transaction are counted too, since the query uses the same
// connection.
int notificacoes(int titulo)
{
    return std::stoi(valorProducao("select count(*) from orbek.notificacao where tabela = 'ORBEK_FIN.TITULO_RECEBER' and chave = '" +
                                   std::to_string(titulo) + "'"));
}

// Surrounds each case with a fresh fixture, empty selection lists and the company's own mail
// setting, so the cases can run in any order. The setting belongs to company 1 and not to the
// fixture, which is why it is saved and put back instead of being deleted.
struct ProducaoBoletoTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        // Runs before any case changes the setting. A null joined with || would make the whole
        // text null, so each column is turned into the word null, which emailBoleto can paste back
        // as SQL.
        emailDemo = valorProducao("select coalesce(enviar_email_boleto::text, 'null') || ', ' || coalesce(id_auto_texto::text, 'null')"
                                  " from orbek_fin.parametros where codigo_empresa = 1");
    }
    static void TearDownTestSuite()
    {
        // The setting goes back before the fixture is deleted, so company 1 does not keep pointing
        // at template 126101 once that is gone.
        emailBoleto(false);
        apagaFixtureProducao();
    }
    // Each case draws our-numbers and stores boletos: it starts from the fixture as written.
    void SetUp() override
    {
        apagaFixtureProducao();
        criaFixtureProducao();
    }
    void TearDown() override
    {
        // The rollback comes first so that the cleanup below is not part of the test's
        // transaction; otherwise the next case's rollback would undo the restored mail setting
        // together with the test's rows.
        if (conexaoProducao().InTransaction())
            conexaoProducao().Rollback();
        LimpaClausulaIn(9, conexaoProducao());
        LimpaClausulaIn(10, conexaoProducao());
        emailBoleto(false);
    }
};

// Follows two titles through four situations: first production, a run that wants only new boletos,
// a reprint from storage, and loading a stored file by name. Each step relies on what the step
// before it stored.
TEST_F(ProducaoBoletoTest, ARunStoresEachBoletoOnceAndReusesItAfterwards)
{
    titulos({126101, 126102});
    {
        FormProducao p;
        EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "Reemissão", false, false, false));
        // ASSERT and not EXPECT, because the next line indexes the first element. Two titles give
        // a single output, as their pages are merged before printing.
        ASSERT_EQ(p.saidas.size(), 1u);
        EXPECT_EQ(p.saidas[0], "Merge.pdf|I");
    }
    EXPECT_EQ(historicos(126101), 1);
    EXPECT_EQ(historicos(126102), 1);
    // The range of account 126101 starts at 1000 and the titles are taken in list order, so the
    // first gets 1000 and the second 1001.
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126101"), "1000");
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126102"), "1001");
    // Joining the fields into one text compares them in a single step, and a null in any of them
    // turns the whole text into "<nulo>". The fourth argument of the run, "Reemissão", is thus
    // shown to reach the row as its justification together with the origin "M".
    EXPECT_EQ(valorProducao("select origem || '|' || valor_boleto || '|' || justificativa || '|' ||"
                            " (length(boleto_impresso) > 0)::text || '|' || (nome_arquivo like 'Tit%.pdf')::text"
                            " from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 126101"),
              "M|800|Reemissão|true|true");
    // The history row's title carries the boleto's digitable line (47 digits with its marks).
    EXPECT_EQ(valorProducao("select length(regexp_replace(linha_digitavel_boleto, '[^0-9]', '', 'g'))"
                            " from orbek_fin.titulo_receber where sequencial_titulo_receber = 126101"), "47");

    // Everything stored and only new boletos wanted: nothing new, no print, true.
    {
        FormProducao p;
        p.f.setEnviaBoletoApenasSeNaoExistir(1);
        EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false));
        EXPECT_TRUE(p.saidas.empty());
    }
    // "I" with a stored boleto: no our-number drawn, no new row; the stored file is printed.
    {
        FormProducao p;
        EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false));
        EXPECT_EQ(p.saidas.size(), 1u);
    }
    // Counted after all three runs: one row from the first and none from the two repeats. The
    // account still stands at 1001, the number of the second title, so the repeats drew nothing
    // either.
    EXPECT_EQ(historicos(126101), 1);
    EXPECT_EQ(valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126101"), "1001");

    // The stored boleto loads into the private folder under a cleaned name, even when the stored
    // name tries to leave it; the run removes what it loaded.
    conexaoProducao().execute("update orbek_fin.titulo_receber_boleto set nome_arquivo = '../../fora.pdf'"
                              " where sequencial_titulo_receber = 126102");
    FormProducao p;
    const std::string c = p.f.carregarBoleto(126102);
    // Of the stored "../../fora.pdf" only the last part is kept, and the next check confirms that
    // the folder is the private one, so the two steps upwards had no effect.
    EXPECT_EQ(std::filesystem::path(c).filename().string(), "fora.pdf");
    EXPECT_EQ(std::filesystem::path(c).parent_path().string(), PastaTemporariaPrivada());
    EXPECT_TRUE(p.f.ImprimeBoletoGerado(126102, true));
    // Title 126105 exists but was never produced in this test, so there is no stored file: the
    // call answers false instead of throwing.
    EXPECT_FALSE(p.f.ImprimeBoletoGerado(126105, true));  // nothing stored
}

// The account flag alone does not decide: account 126102 is flagged, yet its bank 341 has rules,
// so its boleto is produced here. Only a flagged account of a bank without rules needs the outside
// component, and no engine is registered in this test.
TEST_F(ProducaoBoletoTest, AnAccountOfTheOutsideComponentPrintsThroughOurSetWhenItsBankHasRules)
{
    // The braces choose the list form of the vector, so this is one title and not 126103 zeros. A
    // literal is needed, as an int variable would be a narrowing conversion to double and would
    // not compile.
    titulos({126103});
    FormProducao p;
    EXPECT_TRUE(p.f.GerarBoleto("M", "V", 0, QDate(2026, 12, 19), "", false, false, false));
    EXPECT_EQ(historicos(126103), 1);
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126103"), "2000");
    EXPECT_EQ(p.saidas.size(), 1u);

    // Second in a run, a flagged account whose bank has no rules: the first title is produced,
    // the second refused before a number is drawn.
    titulos({126104, 126105});
    FormProducao q;
    EXPECT_EQ(mensagemDe([&] { q.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false); }),
              "O componente externo de boletos não está disponível para o banco desta conta.");
    // The title produced before the stop keeps its history row: the run stores title by title and
    // does not undo the earlier ones when a later title is refused.
    EXPECT_EQ(historicos(126104), 1);
    EXPECT_EQ(historicos(126105), 0);
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126105"), "<nulo>");
    // The draw changes two places, the title and the account's last number. Checking both shows
    // that the refusal came before the draw and left no gap in the range that starts at 3000.
    EXPECT_EQ(valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126103"), "<nulo>");
    // The output is made at the end of the run, which the stop never reaches, so even the boleto
    // already stored for 126104 is not printed.
    EXPECT_TRUE(q.saidas.empty());
}

// Selects by notes instead of titles: mode "A" reads list 9, where the runs by title use "M" and
// list 10. Both notes lead to title 126106, and the single history row shows that the repeat was
// recognised.
TEST_F(ProducaoBoletoTest, ATitleOfTwoNotesIsProducedOnceAndTheOurNumberKeepsTheCallersTransaction)
{
    LimpaClausulaIn(9, conexaoProducao());
    InsereClausulaIn(9, std::vector<db::Value>{db::Value(126101.0), db::Value(126102.0)}, conexaoProducao());
    FormProducao p;
    EXPECT_TRUE(p.f.GerarBoleto("A", "I", 0, QDate(2026, 12, 19), "", false, false, false));
    EXPECT_EQ(historicos(126106), 1);

    // Inside a caller's transaction the our-number never commits it: rolled back, nothing stays.
    conexaoProducao().execute("update orbek_fin.titulo_receber set numero_titulo_banco = null where sequencial_titulo_receber = 126106");
    // The run drew the first number of the range, so this holds "1000", and the rollback has to
    // bring the account back to exactly that value.
    const std::string antes = valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126101");
    conexaoProducao().StartTransaction();
    // A returned number proves that the draw took place inside the transaction; without this check
    // the unchanged account at the end could also mean that nothing was drawn.
    EXPECT_FALSE(p.f.GeraNossoNumero(126106).empty());
    EXPECT_TRUE(conexaoProducao().InTransaction());
    conexaoProducao().Rollback();
    EXPECT_EQ(valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126101"), antes);
}

// Follows a new boleto into the mail queue: the recipients, the replaced tags, the attachment, and
// then the two ways of asking that must queue nothing.
TEST_F(ProducaoBoletoTest, ANewBoletoIsMailedOnceToEveryFinancialAddressWithItsPdf)
{
    emailBoleto(true);
    titulos({126107});
    FormProducao p;
    // The seventh argument is true here and false in the runs above; with the company's setting
    // on, it makes the run queue the mail after storing the boleto.
    EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, true, false));
    ASSERT_EQ(notificacoes(126107), 1);
    // The due date 2027-03-05 is written as 05/03/2027, the note number 8803 comes from the
    // title's only relation, and the attachment tag becomes the stored file name, which is read
    // back because it is chosen by the run. The 0 near the end is the sent mark: the mail is
    // queued and not yet sent.
    EXPECT_EQ(valorProducao("select remetente || '|' || destinatario || '|' || assunto || '|' || mensagem || '|' || enviado"
                            " || '|' || codigo_empresa || '|' || id_processo_notificacao from orbek.notificacao"
                            " where tabela = 'ORBEK_FIN.TITULO_RECEBER' and chave = '126107'"),
              "cobranca@frigorifico.com.br|fin1@acougue.com.br;fin2@acougue.com.br|Boleto da nota 8803 com vencimento em"
              " 05/03/2027|Prezado Açougue Produção Ltda, segue " +
                  valorProducao("select nome_arquivo from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 126107") +
                  ".|0|1|126101");
    // The attachment is the stored boleto, byte for byte.
    EXPECT_EQ(valorProducao("select (a.anexo = b.boleto_impresso)::text || '|' || (a.nome_arquivo = b.nome_arquivo)::text"
                            " from orbek.notificacao n join orbek.notificacao_anexo a on a.id_notificacao = n.id_notificacao,"
                            " orbek_fin.titulo_receber_boleto b where n.chave = '126107' and b.sequencial_titulo_receber = 126107"),
              "true|true");

    // Not to be sent, or a company without boleto e-mail: true, nothing queued.
    EXPECT_TRUE(p.f.GerarNotificacaoEnvioBoleto(126107, false));
    emailBoleto(false);
    EXPECT_TRUE(p.f.GerarNotificacaoEnvioBoleto(126107, true));
    // Still the one mail of the run: neither call above added a second.
    EXPECT_EQ(notificacoes(126107), 1);
}

// The same call answers differently depending on whether a manager is listening through
// LogGerenciador: a missing address is passed over silently without it, and logged with it.
TEST_F(ProducaoBoletoTest, MissingAddressesAreLoggedOnceWhileTheManagerIsOpen)
{
    emailBoleto(true);
    // Collects the message boxes raised during the test, so the last check can show that every
    // message went to the log or stopped the call and none opened a dialog.
    ui::ScriptedDialogs caixas;
    std::vector<std::string> log;
    FormProducao p;
    // Without the manager: nothing to say, nothing sent.
    EXPECT_TRUE(p.f.GerarNotificacaoEnvioBoleto(126108, true));
    p.f.LogGerenciador = [&](const std::string& t) { log.push_back(t); };
    // The first call with the log answers false and writes the entry; the second answers true and
    // writes nothing, because the form remembers what it has already reported. Both calls must use
    // the same form for this to show.
    EXPECT_FALSE(p.f.GerarNotificacaoEnvioBoleto(126108, true));
    EXPECT_TRUE(p.f.GerarNotificacaoEnvioBoleto(126108, true));
    // Title 126108 has no note, so the places of the note number and the series stay empty. That
    // is why there are two blanks before "série" and one after it.
    EXPECT_EQ(log, std::vector<std::string>{"É necessário informar o email do destinatário(Grupo Financeiro dos emails da"
                                            " Entidade) para a NFe  série "});
    EXPECT_EQ(notificacoes(126108), 0);

    // A company whose template is missing: the manager's log, else the receivable screens' stop.
    emailBoleto(true, "null");
    // Title 126107 does have financial addresses, so the missing template is the only thing that
    // can stop this mail. The form is still the one used above, which shows that the company's
    // setting is read at each call.
    EXPECT_TRUE(p.f.GerarNotificacaoEnvioBoleto(126107, true));
    EXPECT_EQ(log.back(), "Esta empresa não está com parâmetros de Notificação configurados.");
    // Without the log the same condition stops the call, and the text gains the prefix "ATENÇÃO!".
    p.f.LogGerenciador = nullptr;
    EXPECT_EQ(mensagemDe([&] { p.f.GerarNotificacaoEnvioBoleto(126107, true); }),
              "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(ProducaoBoletoTest, ACreditBureauBoletoInsideTheCallersTransactionLeavesItOpen)
{
    // What the receivable screens do: their transaction around the run, the item's boleto
    // regenerated and mailed; the queue must not commit the caller's work.
    emailBoleto(true);
    titulos({126111});
    conexaoProducao().StartTransaction();
    {
        FormProducao p;
        // Directs the result to the credit-bureau item, which is linked to title 126111: the PDF
        // and the digitable line go to the item's row, while the title gets no history row and no
        // line of its own.
        p.f.ID_SERASA_PEFIN_ITEM = 126101;
        EXPECT_TRUE(p.f.GerarBoleto("M", "N", 0, QDate(2026, 12, 19), "", true, true, false));
        EXPECT_EQ(p.saidas.size(), 1u);
    }
    // Checked after the form has been destroyed, so neither the run nor the form's cleanup may end
    // the transaction. It is an ASSERT because the rollback further down means nothing without an
    // open transaction.
    ASSERT_TRUE(conexaoProducao().InTransaction());
    EXPECT_EQ(valorProducao("select (length(boleto_impresso) > 0)::text || '|' ||"
                            " length(regexp_replace(linha_digitavel, '[^0-9]', '', 'g'))"
                            " from orbek_fin.serasa_pefin_item where id_serasa_pefin_item = 126101"),
              "true|47");
    EXPECT_EQ(historicos(126111), 0);
    EXPECT_EQ(valorProducao("select linha_digitavel_boleto from orbek_fin.titulo_receber where sequencial_titulo_receber = 126111"),
              "<nulo>");
    // The mail is visible here because it was written on the same connection inside the open
    // transaction; its absence after the rollback proves that it had not been committed
    // separately.
    EXPECT_EQ(notificacoes(126111), 1);
    conexaoProducao().Rollback();
    EXPECT_EQ(notificacoes(126111), 0);
    // The item was inserted without a boleto, so "<nulo>" means that the rollback restored its
    // first state; the row itself is part of the committed fixture and is still there.
    EXPECT_EQ(valorProducao("select boleto_impresso from orbek_fin.serasa_pefin_item where id_serasa_pefin_item = 126101"), "<nulo>");
}

// Goes through three stages with the same species and account: still in homologation, where the
// run warns and produces; homologated and then changed, where it stops; and the same changed state
// outside the receivable screens, where it produces.
TEST_F(ProducaoBoletoTest, AChangedHomologatedSettingStopsTheBoletoBeforeItsNumber)
{
    ui::ScriptedDialogs caixas;
    // The pair (species 126104, account 126101) in homologation: the boleto is produced and its
    // settings become the key.
    conexaoProducao().execute("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                              " sequencial_conta_corrente) values (126101, 126104, 126101)");
    titulos({126109});
    {
        FormProducao p;
        EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false));
        EXPECT_FALSE(p.f.VDivergenciaHomologacao);
    }
    EXPECT_EQ(historicos(126109), 1);
    EXPECT_TRUE(caixas.texts().contains(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!")));

    // Homologated, then the species' fine changes: the next title stops with no number and no
    // boleto; the divergence is recorded for the report.
    conexaoProducao().execute("update orbek_fin.homologacao_boleto set homologado = 1 where id_homologacao_boleto = 126101");
    // The key was taken with a fine of 2, so 3 no longer matches it. The change comes after the
    // homologation because it is the difference from the recorded settings that stops the run.
    conexaoProducao().execute("update orbek_fin.especie_cobranca set multa = 3 where id_especie_cobranca = 126104");
    titulos({126110});
    FormProducao q;
    EXPECT_EQ(mensagemDe([&] { q.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false); }),
              "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
    // The flag stays set on the form after the stop, so a caller can still find out why the run
    // ended and open the report.
    EXPECT_TRUE(q.f.VDivergenciaHomologacao);
    EXPECT_EQ(historicos(126110), 0);
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126110"), "<nulo>");
    // One row for each changed setting, with its old and new values. The divergence survives the
    // stop, unlike the number and the boleto, which were never made.
    EXPECT_EQ(valorProducao("select campo_alterado || '|' || valor_antigo || '|' || valor_novo"
                            " from orbek_fin.divergencia_homologacao_boleto where sequencial_titulo_receber = 126110"),
              "Multa|2|3");
    EXPECT_TRUE(q.saidas.empty());

    // Outside the receivable screens the check does not run (the manager's runs).
    titulos({126110});
    // The fine is still 3 and the key still differs, so only this switch explains why title
    // 126110, refused above, is now produced.
    FormProducao r;
    r.f.ImpressaoBoletoPelaTelaTituloReceber = false;
    EXPECT_TRUE(r.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false));
    EXPECT_EQ(historicos(126110), 1);
}

// Tries the warning at points of one range, 5000 to 5010. After 5005 five numbers remain, more
// than the 3 asked for, so it is silent; after 5007 the three numbers 5008, 5009 and 5010 remain
// and it warns if the flag is on. After 5009 and 5010 it speaks even with the flag off and the
// quantity at 0.
TEST_F(ProducaoBoletoTest, TheRangeWarningSaysWhenTheAccountsOurNumbersRunOut)
{
    // Account 126104 of agency 126101 (bank 341): range 5000-5010; the bank numbers per bank.
    struct Caso {
        const char* atual;  // the last number drawn (null: none yet)
        // Goes into quantidade_resta_msg: how many numbers may remain before the early warning
        // starts.
        int aviso;
        int flag;
        const char* texto;  // how the warning starts ("" none)
        // Shows the next number and not the last one drawn: after 5007 the text says 5008.
        const char* atualTexto;
        // The expected answer, true only when the next number passes the limit. After 5009 the
        // text already says that the range has ended, but 5010 can still be drawn, so the answer
        // is false; after 5010 the next would be 5011 and it is true.
        bool acabou;
    } casos[] = {
        {"null", 3, 1, "", "", false},
        {"5005", 3, 1, "", "", false},
        {"5007", 3, 1, "A faixa de nosso-número atual está acabando!!\r", " Atual  -> 5008\r", false},
        {"5007", 3, 0, "", "", false},
        {"5009", 0, 0, "A faixa de nosso-número acabou!\r", " Atual  -> 5010\r", false},
        {"5010", 0, 0, "A faixa de nosso-número acabou!\r", " Atual  -> 5011\r", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.atual) + " " + std::to_string(c.aviso) + " " + std::to_string(c.flag));
        // The values are pasted in as SQL text, which is how the first case sets the last number
        // to null.
        conexaoProducao().execute("update orbek_fin.conta_corrente set nosso_numero_atual = " + std::string(c.atual) +
                                      ", quantidade_resta_msg = " + std::to_string(c.aviso) + ", flag_mensagem = " +
                                      std::to_string(c.flag) + " where sequencial_conta_corrente = 126104",
                                  {});
        // Created anew for each case, so the count of boxes starts at zero and a warning from the
        // case before is not counted again.
        ui::ScriptedDialogs caixas;
        EXPECT_EQ(AcabouFaixaNN(conexaoProducao(), 341, 126104), c.acabou);
        if (*c.texto == 0) {
            EXPECT_TRUE(caixas.messages().empty());
        } else {
            ASSERT_EQ(caixas.messages().size(), 1u);
            EXPECT_EQ(caixas.last().caption.toStdString(), "Limite da Faixa de Nosso Número atingido ...");
            const std::string t = caixas.last().text.toStdString();
            std::string esperado = std::string(c.texto) + "Nosso-Número: \r" + c.atualTexto + " Limite -> 5010\r";
            // The expected text is written with carriage returns while the box holds line feeds,
            // so they are converted before the comparison.
            for (char& ch : esperado)
                if (ch == '\r')
                    ch = '\n';
            // rfind with position 0 succeeds only if the text begins with the expected part, so
            // whatever the box says after the limit is left open.
            EXPECT_EQ(t.rfind(esperado, 0), 0u) << t;
        }
    }
    // An account of another bank or none: no warning, false.
    ui::ScriptedDialogs caixas;
    // The account still holds 5010 from the last case, so its range is exhausted and a warning
    // would appear if the account matched. The silence therefore comes from bank 237 not being the
    // account's bank.
    EXPECT_FALSE(AcabouFaixaNN(conexaoProducao(), 237, 126104));
    EXPECT_FALSE(AcabouFaixaNN(conexaoProducao(), 341, 999999));
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(ProducaoBoletoTest, ARegisteredOutsideEnginePrintsAFlaggedAccountWithoutRulesAndEndsTheRun)
{
    // Declared before the run so that an engine is registered while the titles are produced.
    // Without one, the same kind of title stops the run with a message, as the test of the outside
    // component's accounts shows.
    MotorRegistrado registrado;
    // A null folder is read as an empty text; otherwise valorProducao would give "<nulo>" and that
    // word would be written back as the folder. The nullif in the restoring statement turns the
    // empty text into null again.
    const std::string pasta = valorProducao("select coalesce(caminho_imagens_cobrebemx, '') from orbek_fin.parametros where codigo_empresa = 1");
    conexaoProducao().execute("update orbek_fin.parametros set caminho_imagens_cobrebemx = '/srv/cobranca/imagens' where codigo_empresa = 1");
    titulos({126112, 126113});
    FormProducao p;
    EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", false, false, false));
    // Restored before the checks, because a failed ASSERT leaves the function at once and would
    // keep the test's folder in company 1's settings.
    conexaoProducao().execute("update orbek_fin.parametros set caminho_imagens_cobrebemx = nullif('" + pasta +
                                  "', '') where codigo_empresa = 1",
                              {});
    // The first title through our set, the second printed by the engine with its drawn number;
    // the run ends there: nothing of the engine's title stored, nothing merged.
    EXPECT_EQ(historicos(126112), 1);
    EXPECT_EQ(historicos(126113), 0);
    EXPECT_TRUE(p.saidas.empty());
    ASSERT_EQ(registrado.motor.Impressoes.size(), 1u);
    ASSERT_EQ(registrado.motor.Impressoes[0].size(), 1u);
    // The two size checks above have to come first: they end the test before an empty list is
    // indexed here.
    const DocumentoMotorBoleto& d = registrado.motor.Impressoes[0][0];
    // The engine receives the number stored on the title, and that is 3000, the first of the range
    // of account 126103. The title is numbered before it is handed over, although no history row
    // is written for it.
    EXPECT_EQ(d.NossoNumero, valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126113"));
    EXPECT_EQ(d.NossoNumero, "3000");
    EXPECT_EQ(d.NomeSacado, "Açougue Produção Ltda");
    EXPECT_EQ(d.ValorDocumento, 190);
    EXPECT_EQ(d.DataVencimento, "05/03/2027");
    ASSERT_EQ(registrado.motor.Contas.size(), 1u);
    // The number and the check digit are separate columns, '77777' and '7', and reach the engine
    // joined by a hyphen.
    EXPECT_EQ(registrado.motor.Contas[0].NumeroContaCorrente, "77777-7");
    // The folder was set without a closing slash, so the separator before the file name is added
    // by the run.
    EXPECT_EQ(registrado.motor.Contas[0].PadroesBoletoImpresso.ArquivoLogotipo, "/srv/cobranca/imagens/BannerCBX.gif");
}
