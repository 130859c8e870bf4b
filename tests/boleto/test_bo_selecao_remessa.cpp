// The boleto selection statements and the duplicata report on the database, and the collection remittance of receivable
// titles: a title's boleto, its remittance file read back by a bank in miniature, the bank's return
// read and applied, which settles the title once; and the titles the remittance refuses.
#include "bo_fixture.h"

#include "boleto/bo_duplicata.h"
#include "boleto/bo_impressao_direta.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_remessa_receber.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "tests/support/bo_simulador_banco.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>

using namespace orbek;
using namespace orbek::test;

namespace {

// A connection of its own (not the alias, which the homologation suite registers).
db::Database& conexaoSelecao()
{
    // The connection is built by the first call and handed to every later one. It is never
    // deleted, so nothing is closed by a static destructor at exit; if the connect throws, the
    // static stays unset and the next call tries again.
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

// Gives the first column of the first row as text. No row and a NULL both come back as "<nulo>",
// because libpq returns an empty string for a NULL and a comparison could not tell it from an
// empty column.
std::string valorSelecao(const std::string& sql)
{
    // The result has to outlive the return expression: PQgetvalue points into its memory, and the
    // std::string is copied from there before r is released.
    db::Result r = conexaoSelecao().execute(sql, {});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// Fixture: client 125101; bank 341 accounts 125101 and 125102 (agency 125101), bank 237 account
// 125103, bank 991 (document number "N", default account 125104); species 125101 (341, wallet
// "109", protest after 5 days), 125103 (237) and 125104 (991); note 125101 (number 4711).
// Titles: 125101 (341, 1000,00, 2 % discount, our number 00125101), 125102 (991, note 125101),
// 125103 (991, no note), 125104 (settled), 125105 (no bank), 125106 (341, no our number),
// 125107 (341, account 125102), 125108 (237), 125109 (341, our number of 9 digits),
// 125110 (341, pending approval); bank 104 (Caixa): agency 125104, account 125105, species 125105,
// titles 125111 (our number of 10 digits) and 125112 (of 11).
void criaFixtureSelecao()
{
    // The rows go in from the referred to the referring: client, agencies, accounts, wallet,
    // species, note, titles. Bank 991 is the exception, since it names account 125104 before that
    // account exists, so this order works only while that column is not checked on insert.
    db::Database& d = conexaoSelecao();
    // The values are chosen so that the source of each boleto column shows: the tax number is
    // typed with its punctuation, the billing address differs from the main one, and the billing
    // postcode belongs to another city than the one typed beside it.
    d.execute(
        "insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, cep, endereco, numero, bairro,"
        " cidade, uf, endereco_cobranca, numero_cobranca, bairro_cobranca, cep_cobranca, cidade_cobranca, uf_cobranca)"
        " values (125101, 'Casa de Carnes Teste Ltda', '33.444.555/0001-66', 'J', '78005-100', 'Rua Principal', '10',"
        " 'Centro', 'Cuiabá', 'MT', 'Rua da Cobrança', '20', 'Porto', '78700000', 'Cuiabá', 'MT')");
    d.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia)"
              " values (125101, 341, '0911', '0'), (125103, 237, '1234', '5'), (125104, 104, '00620', '3')");
    d.execute("insert into orbek_fin.banco (codigo_banco, nome_banco, numero_documento_boleto, sequencial_conta_corrente)"
              " values (991, 'Banco de Teste', 'N', 125104)");
    // Accounts 125101 and 125102 share bank and agency and differ in number, which lets the tests
    // tell a wrong account from a wrong bank. Account 125104 has no agency.
    d.execute(
        "insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito,"
        " sequencial_agencia, codigo_empresa, nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca)"
        " values (125101, 341, '45679', '1', 125101, 1, 'Frigorífico Teste', '45679', '1', '45679', 'N'),"
        "        (125102, 341, '45680', '2', 125101, 1, 'Frigorífico Teste', '45680', '2', '45680', 'N'),"
        "        (125103, 237, '0045678', '9', 125103, 1, 'Frigorífico Teste', '45678', '9', '45678', 'N'),"
        "        (125104, 991, '1', '1', null, 1, 'Frigorífico Teste', '1', '1', '1', 'N'),"
        "        (125105, 104, '00012345', '6', 125104, 1, 'Frigorífico Teste', '1234567', '0', '1234567', 'N')");
    // The wallet's key (125109) and its print code (109) differ on purpose, so a test sees which
    // of the two a column or a file position carries. The 5 days are the source of the protest
    // dates expected below.
    d.execute("insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, dias_protesto)"
              " values ('125109', 'Carteira de teste', '109', 'DM', 5)");
    d.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, multa,"
              " percentual_mora_diaria, codigo_carteira)"
              " values (125101, 'Cobrança teste 341', 'CO', 341, 2, 0.033, '125109'),"
              "        (125103, 'Cobrança teste 237', 'CO', 237, 2, 0.033, '125109'),"
              "        (125104, 'Cobrança teste 991', 'CO', 991, 2, 0.033, null),"
              "        (125105, 'Cobrança teste 104', 'CO', 104, 2, 0.033, '125109')");
    d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, numero_nota)"
              " values (125101, 1, 4711, 4711)");
    // Title 125101 alone has an original due date (18/01) apart from the current one (20/01), and
    // a discount. Its desconto and multa columns hold percentages, not amounts: 2 stands for 20,00
    // on 1000,00.
    d.execute(
        "insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
        " codigo_cliente, numero_titulo, numero_titulo_banco, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,"
        " data_emissao, data_vencimento, data_vencimento_original, data_desconto, valor, desconto, mora_diaria, multa,"
        " situacao_aprovacao, codigo_indice, data_baixa) values"
        " (125101, 1, 1, 125101, 'T125101-03', '00125101', 125101, 341, 125101, date '2026-12-15', date '2027-01-20',"
        "  date '2027-01-18', date '2027-01-15', 1000, 2, 0.33, 2, 'A', 1, null),"
        " (125102, 1, 1, 125101, 'T125102', '1', 125104, 991, null, date '2026-12-15', date '2027-01-20', null, null,"
        "  500, 0, 0, 0, null, 1, null),"
        " (125103, 1, 1, 125101, 'T125103', '2', 125104, 991, null, date '2026-12-15', date '2027-01-20', null, null,"
        "  500, 0, 0, 0, null, 1, null),"
        " (125104, 1, 1, 125101, 'T125104', '3', 125101, 341, 125101, date '2026-12-15', date '2027-01-20', null, null,"
        "  500, 0, 0, 0, 'A', 1, date '2026-12-16'),"
        " (125105, 1, 1, 125101, 'T125105', null, 125101, null, null, date '2026-12-15', date '2027-01-20', null, null,"
        "  500, 0, 0, 0, 'A', 1, null),"
        " (125106, 1, 1, 125101, 'T125106', null, 125101, 341, 125101, date '2026-12-15', date '2027-01-20', null, null,"
        "  500, 0, 0, 0, 'A', 1, null),"
        " (125107, 1, 1, 125101, 'T125107', '00125107', 125101, 341, 125102, date '2026-12-15', date '2027-01-20', null,"
        "  null, 500, 0, 0, 0, 'A', 1, null),"
        " (125108, 1, 1, 125101, 'T125108', '00125108', 125103, 237, 125103, date '2026-12-15', date '2027-01-20', null,"
        "  null, 500, 0, 0, 0, 'A', 1, null),"
        " (125109, 1, 1, 125101, 'T125109', '123456789', 125101, 341, 125101, date '2026-12-15', date '2027-01-20', null,"
        "  null, 500, 0, 0, 0, 'A', 1, null),"
        " (125110, 1, 1, 125101, 'T125110', '00125110', 125101, 341, 125101, date '2026-12-15', date '2027-01-20', null,"
        "  null, 500, 0, 0, 0, 'P', 1, null),"
        " (125111, 1, 1, 125101, 'T125111', '0000012511', 125105, 104, 125105, date '2026-12-15', date '2027-01-20', null,"
        "  null, 750, 0, 0, 0, 'A', 1, null),"
        " (125112, 1, 1, 125101, 'T125112', '12345678901', 125105, 104, 125105, date '2026-12-15', date '2027-01-20', null,"
        "  null, 750, 0, 0, 0, 'A', 1, null)");
    // Of the two titles of bank 991 only 125102 is tied to the note; 125103 stays without one as
    // the counterexample.
    d.execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
              " sequencial_titulo_receber, sequencial_nota_saida) values (125102, 125102, 125101)");
    // With this flag the boleto of a title of species 125101 prints the original due date, so
    // 125101 shows 18/01 instead of 20/01. Most dates expected for that title rest on it.
    d.execute("update orbek_fin.especie_cobranca set impressao_vencimento_fat = 'O' where id_especie_cobranca = 125101");
}

// Runs before the fixture is created as well as after the suite, so rows left by an interrupted
// run do not collide with the inserts. It touches only the keys reserved for this suite.
void apagaFixtureSelecao()
{
    // An open transaction is rolled back first: after a failed statement PostgreSQL refuses
    // everything else in that transaction, and the deletes would fail with it.
    db::Database& d = conexaoSelecao();
    if (d.InTransaction())
        d.Rollback();
    // The deletes go the other way round from the inserts: receipts, instructions and note links
    // first, then the titles, then what the titles refer to.
    d.execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber between 125101 and 125112");
    d.execute("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber between 125101 and 125112");
    d.execute("delete from orbek_fin.instrucao_banco where codigo_instrucao_cobranca between 125101 and 125102");
    d.execute("delete from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca between 125101 and 125103");
    d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 125101 and 125112");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 125101 and 125112");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 125101");
    d.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 125101 and 125105");
    // Wallet 125111 is not part of the fixture. The test of the instructions creates it and
    // removes it at its end; it is deleted here too in case that test stops halfway.
    d.execute("delete from orbek_fin.carteira where carteira in ('125109', '125111')");
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente between 125101 and 125105");
    d.execute("delete from orbek_fin.banco where codigo_banco = 991");
    d.execute("delete from orbek_fin.agencia where sequencial_agencia between 125101 and 125104");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 125101");
}

// The rows of the titles, by title key.
std::map<double, LinhaBoleto> selecionaTeste(const std::vector<double>& titulos, int opcao = 0, QDate base_ = {},
                                        bool avulsa = false)
{
    // The selection takes its titles from the IN-list stored under key 10, not from a parameter,
    // so the keys must be written there before the statement runs.
    std::vector<db::Value> chaves;
    for (double t : titulos)
        chaves.emplace_back(t);
    // Clearing first matters when an earlier selection threw: the clearing at the end was then
    // skipped, and its titles would be mixed into this list.
    LimpaClausulaIn(10, conexaoSelecao());
    InsereClausulaIn(10, chaves, conexaoSelecao());
    std::map<double, LinhaBoleto> r;
    // The map keeps the first row of a title and drops a second one, so its size counts titles,
    // not rows. The keys are whole numbers, which a double holds exactly, so looking them up by
    // value works.
    for (const LinhaBoleto& l : SelecionaTitulosBoleto(conexaoSelecao(), OrigemSelecao::Titulos, opcao, base_, avulsa))
        r.emplace(NumeroColuna(l, "SEQUENCIAL_TITULO_RECEBER"), l);
    LimpaClausulaIn(10, conexaoSelecao());
    return r;
}

std::string arquivoSelecao(const QTemporaryDir& dir, const char* nome)
{
    return (std::filesystem::path(dir.path().toStdString()) / nome).string();
}

// Reads the file in binary mode and takes off the carriage return itself, so every line has
// exactly the width of its record: "AB\r\nCD\r\n" gives two lines of two characters and no empty
// third. A file that cannot be opened gives an empty list, which the size checks of the callers
// catch.
std::vector<std::string> linhasSelecao(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.push_back(l);
    }
    return r;
}

// A request with the instruction and the layout left at their defaults, which the test of the
// instructions overrides. File number 7 is found again in the header as "00007", and the date lies
// between the titles' issue (15/12/2026) and their due dates.
PedidoRemessaCobranca pedidoTeste(const std::vector<double>& titulos, const std::string& arquivo)
{
    PedidoRemessaCobranca p;
    p.Titulos = titulos;
    p.NomeArquivo = arquivo;
    p.NumeroArquivo = 7;
    p.DataArquivo = QDate(2026, 12, 19);
    return p;
}

} // namespace

// The rows are created once for the whole suite, not for each test. A test that changes a title,
// an account or a species must therefore put it back at its end, or the next one starts from other
// values.
struct SelecaoRemessaTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        apagaFixtureSelecao();
        criaFixtureSelecao();
    }
    static void TearDownTestSuite() { apagaFixtureSelecao(); }
    // A test that stops inside a transaction would leave it open on the shared connection, and the
    // statements of the next test would run within it.
    void TearDown() override
    {
        if (conexaoSelecao().InTransaction())
            conexaoSelecao().Rollback();
    }
};

// Title 125101 is checked column by column against the fixture; the others show the borders: no
// bank, settled, with a note and without one.
TEST_F(SelecaoRemessaTest, TheSelectionResolvesTheBoletoValuesOfATitle)
{
    auto linhas = selecionaTeste({125101, 125102, 125103, 125104, 125105});
    // A settled title is never selected; a title without bank is.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_FALSE(linhas.count(125104));
    // Indexing the map inserts an empty row for a missing title, so its presence must be checked
    // before the row is read.
    ASSERT_TRUE(linhas.count(125105));
    EXPECT_TRUE(ValorColuna(linhas[125105], "CODIGO_BANCO").isNullOrEmpty());

    const LinhaBoleto& t = linhas[125101];
    // 2 % of 1000,00.
    EXPECT_DOUBLE_EQ(NumeroColuna(t, "VALOR"), 1000.0);
    // The row carries the discount and the fine as amounts, while the title stores them as
    // percentages.
    EXPECT_DOUBLE_EQ(NumeroColuna(t, "VALOR_DESCONTO"), 20.0);
    EXPECT_DOUBLE_EQ(NumeroColuna(t, "VALOR_MULTA"), 20.0);
    // The species prints the original due date (18/01/2027, day 18 of the year).
    EXPECT_EQ(ValorColuna(t, "DATA_VENCIMENTO").toDateTime().toIso().substr(0, 10), "2027-01-18");
    // Day, month and two-digit year of the same original due date: 18/01/2027 gives 180127.
    EXPECT_EQ(TextoColuna(t, "DATA_VENCIMENTO_HSBC"), "180127");
    // Three digits for the day of the year and one for the year's last digit: 018 and the 7 of
    // 2027.
    EXPECT_EQ(TextoColuna(t, "VENCIMENTO_JULIANO"), "0187");
    // The wallet's 5 days counted from the printed due date: 18/01 plus 5 is 23/01. Counted from
    // the current due date it would be 25/01.
    EXPECT_EQ(TextoColuna(t, "DATA_PROTESTO"), "23/01/2027");
    // The installment is the part after the dash in the title number T125101-03.
    EXPECT_EQ(TextoColuna(t, "PARCELA"), "03");
    EXPECT_EQ(TextoColuna(t, "CARTEIRA"), "125109");
    EXPECT_EQ(TextoColuna(t, "CARTEIRA_IMPRESSAO"), "109");
    EXPECT_EQ(TextoColuna(t, "ESPECIE_BOLETO"), "DM");
    // The main statement strips the punctuation of the tax number; the avulsa variant, tested
    // further down, keeps it.
    EXPECT_EQ(TextoColuna(t, "CNPJ_CLIENTE"), "33444555000166");
    // The billing address is filled: it is the payer's.
    EXPECT_EQ(TextoColuna(t, "ENDERECO"), "Rua da Cobrança, 20");
    EXPECT_EQ(TextoColuna(t, "CEP"), "78700000");
    EXPECT_EQ(TextoColuna(t, "CEP_CIDADE_CLIENTE"), "CEP: 78700000 - Cuiabá");
    // City and state are those of the postcode (the register's "78700-000"), not the typed city.
    EXPECT_EQ(TextoColuna(t, "CIDADE"), "Rondonópolis");
    EXPECT_EQ(TextoColuna(t, "UF"), "MT");
    EXPECT_EQ(TextoColuna(t, "CODIGO_CEDENTE"), "45679");
    // The assignor's code with its check digit appended: 45679 and 1.
    EXPECT_EQ(TextoColuna(t, "CODIGO_CEDENTE_FORMATADO"), "456791");
    EXPECT_EQ(TextoColuna(t, "CIP"), "000");
    EXPECT_EQ(TextoColuna(t, "SITUACAO_APROVACAO"), "A");
    EXPECT_EQ(TextoColuna(t, "BOLETO_RESPONSABILIDADE"), "B");
    EXPECT_DOUBLE_EQ(NumeroColuna(t, "TIPO_IDENTIFICADOR_BOLETO"), 4.0);
    EXPECT_DOUBLE_EQ(NumeroColuna(t, "COBRANCA_REGISTRADA"), 1.0);
    // The daily interest as a fraction of the value: 0,33 on 1000,00 is 0,00033. The species'
    // 0,033 % comes to the same, so this line does not tell which of the two is used.
    EXPECT_DOUBLE_EQ(NumeroColuna(t, "MORA"), 0.00033);

    // Document number "N": the note's number; a title without note keeps its own.
    EXPECT_EQ(TextoColuna(linhas[125102], "NUMERO_DOCUMENTO"), "4711");
    EXPECT_EQ(TextoColuna(linhas[125103], "NUMERO_DOCUMENTO"), "T125103");
    // Title 125102 has no approval status at all, and the selection reads that null as approved.
    // Only a status that is filled in with something else, such as the P of 125110, holds a title
    // back in the remittance.
    EXPECT_EQ(TextoColuna(linhas[125102], "SITUACAO_APROVACAO"), "A");
}

// Changes the flag on the shared species for each case, selects title 125101 again and compares
// the due date, whose two candidates are two days apart.
TEST_F(SelecaoRemessaTest, TheChargingKindsOriginalDueDateFlagIsReadInEitherCase)
{
    // The flag prints the original due date whether it was typed "O" or "o"; any other value or
    // none keeps the current due date.
    struct Caso {
        // An SQL literal spliced into the update as it stands, quotes included; that is how the
        // last case can write a real NULL instead of the text "null".
        const char* flag;
        const char* vencimento;
    };
    const Caso casos[] = {{"'O'", "2027-01-18"}, {"'o'", "2027-01-18"}, {"'N'", "2027-01-20"}, {"null", "2027-01-20"}};
    for (const Caso& c : casos) {
        conexaoSelecao().execute(std::string("update orbek_fin.especie_cobranca set impressao_vencimento_fat = ") + c.flag +
                                 " where id_especie_cobranca = 125101");
        auto linhas = selecionaTeste({125101});
        ASSERT_EQ(linhas.size(), 1u) << c.flag;
        EXPECT_EQ(ValorColuna(linhas[125101], "DATA_VENCIMENTO").toDateTime().toIso().substr(0, 10), c.vencimento)
            << c.flag;
    }
    // Puts the fixture's flag back, since the remittance and return tests that follow expect 18/01
    // for this title.
    conexaoSelecao().execute("update orbek_fin.especie_cobranca set impressao_vencimento_fat = 'O'"
                             " where id_especie_cobranca = 125101");
}

// Covers the two other ways to call the selection: a value option that replaces the due date by a
// base date, and the avulsa variant, which narrows down the titles it accepts.
TEST_F(SelecaoRemessaTest, ValueOptionTwoDueOnTheBaseDateAndTheAvulsaVariantNeedsANoteAndABank)
{
    auto linhas = selecionaTeste({125101}, 2, QDate(2027, 2, 1));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(ValorColuna(linhas[125101], "DATA_VENCIMENTO").toDateTime().toIso().substr(0, 10), "2027-02-01");
    // Only the due date itself moves to the base date; the six-digit column still comes from the
    // original due date.
    EXPECT_EQ(TextoColuna(linhas[125101], "DATA_VENCIMENTO_HSBC"), "180127");

    // Titles 125101 and 125103 have a bank but no note, 125105 has neither; 125102 is the only one
    // with both and the only one returned.
    auto avulsa = selecionaTeste({125101, 125102, 125103, 125105}, 0, {}, true);
    ASSERT_EQ(avulsa.size(), 1u);
    ASSERT_TRUE(avulsa.count(125102));
    // Here the tax number comes out as it was typed, with dots, slash and dash.
    EXPECT_EQ(TextoColuna(avulsa[125102], "CNPJ_CLIENTE"), "33.444.555/0001-66");
    EXPECT_EQ(TextoColuna(avulsa[125102], "NUMERO_DOCUMENTO"), "4711");
}

// The abatement is the sum of the complements of a title's instructions, added or subtracted by
// the kind of each one. The complement is free text, so the test also covers the ways of writing a
// number and a text that is none.
TEST_F(SelecaoRemessaTest, InstructionsAddUpToTheAbatementAndAnUnreadableComplementStops)
{
    db::Database& d = conexaoSelecao();
    // Both instructions change the abatement: the one of type A adds its complement, the one of
    // type S takes it off.
    d.execute("insert into orbek_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao,"
              " tipo_complemento, tipo_modificacao) values (125101, 'Abatimento', 'A', 'N', 'A'),"
              " (125102, 'Cancela abatimento', 'A', 'N', 'S')");
    // The complements of title 125101 are written with spaces and a point and with a comma; both
    // are read, and 1,5 less 0,5 gives 1,0. Title 125102 has 7 and 2.
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
              " codigo_instrucao_cobranca, complemento) values (125101, 125101, 125101, ' 1.5 '),"
              " (125102, 125101, 125102, '0,5'), (125103, 125102, 125101, '7'), (125104, 125102, 125102, '2')");
    EXPECT_DOUBLE_EQ(NumeroColuna(selecionaTeste({125101})[125101], "DESCONTO_ABATIMENTO"), 1.0);
    // An instruction the bank does not take is left out by the main statement only.
    d.execute("insert into orbek_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, nao_enviar)"
              " values (991, 125102, 1)");
    // Bank 991 does not take the subtracting instruction, so the main statement leaves the 2 out
    // and keeps 7. The avulsa variant does not look at that exclusion and gives 7 - 2 = 5.
    EXPECT_DOUBLE_EQ(NumeroColuna(selecionaTeste({125102})[125102], "DESCONTO_ABATIMENTO"), 7.0);
    EXPECT_DOUBLE_EQ(NumeroColuna(selecionaTeste({125102}, 0, {}, true)[125102], "DESCONTO_ABATIMENTO"), 5.0);

    // A number followed by words stops the whole selection with a message naming the title,
    // instead of counting as 1,5 or as zero.
    d.execute("update orbek_fin.instrucao_titulo set complemento = '1,5 reais' where sequencial_instrucao_receber = 125101");
    const std::string erro = mensagemDe([] { selecionaTeste({125101}); });
    EXPECT_NE(erro.find("O complemento \"1,5 reais\" de uma instrução de cobrança do título 125101 não é um número."),
              std::string::npos)
        << erro;
    // Only the titles' instructions are removed, because an abatement left on 125101 would go into
    // the files of later tests. The two definitions and the bank's exclusion stay until the suite
    // ends and have no effect without them.
    d.execute("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber between 125101 and 125112");
}

// Fills the optional columns of account 125101 for the time of the test, reads them through the
// three auxiliary statements and empties them again.
TEST_F(SelecaoRemessaTest, TheAuxiliaryStatementsReadTheAccountAndTheCompany)
{
    conexaoSelecao().execute("update orbek_fin.conta_corrente set utiliza_observacao_boleto = 1, observacao_boleto = 'Obs. da conta',"
                   " gerar_obs_padrao_variaveis = 1, posto_agencia = '02' where sequencial_conta_corrente = 125101");
    const LinhaBoleto obs = LinhaObservacaoBanco(conexaoSelecao(), db::Value(341.0), db::Value(125101.0));
    EXPECT_EQ(TextoColuna(obs, "OBSERVACAO_BOLETO"), "Obs. da conta");
    EXPECT_DOUBLE_EQ(NumeroColuna(obs, "GERAR_OBS_PADRAO_VARIAVEIS"), 1.0);
    const LinhaBoleto ag = LinhaAgenciaBoleto(conexaoSelecao(), db::Value(125101.0), db::Value());
    EXPECT_EQ(TextoColuna(ag, "CODIGO_AGENCIA_DEFAULT"), "0911");
    EXPECT_EQ(TextoColuna(ag, "NUMERO_CONTA_DEFAULT"), "45679");
    EXPECT_EQ(TextoColuna(ag, "POSTO_AGENCIA"), "02");
    // The account has no correspondent agency, and the column comes back empty rather than
    // repeating the default agency.
    EXPECT_TRUE(ValorColuna(ag, "CODIGO_AGENCIA_CORRESPONDENTE").isNullOrEmpty());
    // Company 1 is not created by the fixture: it has to be in the database already, with this tax
    // number.
    const LinhaBoleto ced = LinhaDadosCedente(conexaoSelecao(), 1);
    EXPECT_EQ(TextoColuna(ced, "CGC"), "11222333000181");
    EXPECT_FALSE(TextoColuna(ced, "CEDENTE").empty());
    // The account goes back to what the fixture gave it, since the following tests fill a boleto
    // and write files from it.
    conexaoSelecao().execute("update orbek_fin.conta_corrente set utiliza_observacao_boleto = 0, observacao_boleto = null,"
                   " gerar_obs_padrao_variaveis = 0, posto_agencia = null where sequencial_conta_corrente = 125101");
}

// The road of a receivable title through the bank: its boleto, the collection remittance file (read
// by the bank in miniature from the layout's positions), the bank's return read and applied: the
// title is settled, and a second reading of the same return settles nothing more.
TEST_F(SelecaoRemessaTest, TheRoadFromATitleToItsRemittanceAndTheReturnThatSettlesItOnce)
{
    // The boleto of the title, as the production run fills it.
    auto linhas = selecionaTeste({125101});
    // The selected row and the general settings are first joined into a context; PreencheBoleto
    // then fills the boleto from that context.
    const ContextoBoleto contexto = ContextoDaLinha(conexaoSelecao(), linhas[125101], LeConfiguracaoBoleto(conexaoSelecao()), 0);
    TboTitulo boleto;
    PreencheBoleto(boleto, contexto, &conexaoSelecao());
    EXPECT_EQ(boleto.NossoNumero, "00125101");
    // The typeable line starts with the bank (341), the currency digit (9) and the first digit of
    // the bank's own field, which for this bank begins with the wallet: the 1 of 109.
    EXPECT_EQ(boleto.CodigoBarra().LinhaDigitavel().substr(0, 5), "34191");

    // The directory and the files in it go away when dir leaves the scope, so dir must live as
    // long as the files are read.
    QTemporaryDir dir;
    const std::string remessa = arquivoSelecao(dir, "COB0007.REM"), retorno = arquivoSelecao(dir, "COB0007.RET");
    EXPECT_EQ(GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste({125101}, remessa)), 1);
    const std::vector<std::string> linhasRemessa = linhasSelecao(remessa);
    // File header, one detail, trailer. The ASSERT keeps the access to the second line from going
    // out of range when the file is shorter.
    ASSERT_EQ(linhasRemessa.size(), 3u);
    const std::string& detalhe = linhasRemessa[1];
    // The offsets that follow count from zero, while a layout counts from one: offset 62 is
    // position 63.
    ASSERT_EQ(detalhe.size(), 400u);
    EXPECT_EQ(detalhe.substr(17, 4), "0911");                        // agency
    EXPECT_EQ(detalhe.substr(23, 5), "45679");                       // account
    EXPECT_EQ(detalhe.substr(37, 25).substr(0, 6), "125101");        // the title's key as "seu número"
    EXPECT_EQ(detalhe.substr(62, 8), "00125101");                    // our number
    EXPECT_EQ(detalhe.substr(83, 3), "109");                         // wallet
    // Thirteen digits with the last two as cents and no separator: 1000,00 becomes 100000, padded
    // with zeros on the left.
    EXPECT_EQ(detalhe.substr(126, 13), "0000000100000");             // 1.000,00
    EXPECT_EQ(detalhe.substr(3, 14), "11222333000181");              // the assignor's CNPJ

    SimularRetornoCobranca(remessa, retorno);
    // A fresh collection that knows nothing but the file's name, so all that is checked in it
    // afterwards was read from the return.
    TboCobranca lida;
    lida.NomeArquivo = retorno;
    ASSERT_TRUE(lida.LerRetorno());
    ASSERT_EQ(lida.Titulos.Count(), 1);

    // Applied to another account, the return is refused whole.
    EXPECT_EQ(mensagemDe([&] { AplicaRetornoCobrancaReceber(conexaoSelecao(), lida, 125102, 5); }),
              "O retorno é da conta 45679, não da conta corrente 125102 (45680): nenhum título foi baixado.");
    // The refusal comes before any title is touched: there is no receipt, although the title in
    // the return does exist.
    EXPECT_EQ(valorSelecao("select count(*) from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125101"),
              "0");

    const ResultadoRetornoCobranca r = AplicaRetornoCobrancaReceber(conexaoSelecao(), lida, 125101, 5);
    EXPECT_EQ(r.Baixados, 1);
    // The full 1000,00 are received, without taking off the 2 % discount, and the date is the
    // original due date printed on the boleto, not 20/01.
    EXPECT_EQ(valorSelecao("select to_char(data_baixa, 'YYYY-MM-DD') || ' ' || valor_recebido from orbek_fin.titulo_receber"
                    " where sequencial_titulo_receber = 125101"),
              "2027-01-18 1000");
    // The same return applied again finds the title settled and counts it apart; the single
    // receipt below shows that it was not paid twice.
    const ResultadoRetornoCobranca outra = AplicaRetornoCobrancaReceber(conexaoSelecao(), lida, 125101, 5);
    EXPECT_EQ(outra.Baixados, 0);
    EXPECT_EQ(outra.JaBaixados, 1);
    EXPECT_EQ(valorSelecao("select count(*) from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125101"), "1");

    // Settled, the title no longer goes into a remittance.
    EXPECT_NE(mensagemDe([&] { GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste({125101}, remessa)); })
                  .find("não existe, já está baixado ou não é de cobrança bancária"),
              std::string::npos);
    // The next test sends this title again, so the cleanup relies on the database reopening a
    // title when its receipt is deleted.
    conexaoSelecao().execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125101");
}

// The return applied from its file, title by title, settles as the read return does: refused whole
// for another account, a title without its credit date undoes the one settled before it, the title
// settled once; a file whose bank reads no titles applies nothing.
TEST_F(SelecaoRemessaTest, AReturnAppliedFromItsFileTitleByTitleSettlesAsTheReadReturnDoes)
{
    QTemporaryDir dir;
    const std::string remessa = arquivoSelecao(dir, "COB0008.REM"), retorno = arquivoSelecao(dir, "COB0008.RET");
    ASSERT_EQ(GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste({125101}, remessa)), 1);
    SimularRetornoCobranca(remessa, retorno);
    // A function instead of a value, because the count must be read anew after each application.
    const auto recebimentos = [] {
        return valorSelecao("select count(*) from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125101");
    };

    EXPECT_EQ(mensagemDe([&] { AplicaArquivoRetornoCobrancaReceber(conexaoSelecao(), retorno, 125102, 5); }),
              "O retorno é da conta 45679, não da conta corrente 125102 (45680): nenhum título foi baixado.");
    EXPECT_EQ(recebimentos(), "0");

    // A second settled title without a credit date, after the first: the first is undone.
    const std::vector<std::string> linhas = linhasSelecao(retorno);
    ASSERT_EQ(linhas.size(), 3u);
    // A copy of the valid detail with another our number and a credit date of zeros. Each
    // replacement is as long as what it replaces, so the other fields stay at their positions.
    std::string semCredito = linhas[1];
    semCredito.replace(62, 8, "00125199").replace(295, 6, "000000");
    const std::string comFalha = arquivoSelecao(dir, "COB0009.RET");
    {
        std::ofstream f(comFalha, std::ios::binary);
        // The order is the point of the test: the valid title comes first and is settled before
        // the second one fails. With the two swapped, nothing would have to be undone.
        f << linhas[0] << "\r\n" << linhas[1] << "\r\n" << semCredito << "\r\n" << linhas[2] << "\r\n";
    }
    EXPECT_EQ(mensagemDe([&] { AplicaArquivoRetornoCobrancaReceber(conexaoSelecao(), comFalha, 125101, 5); }),
              "O retorno não informa a data de crédito do título de nosso número 00125199.");
    // The count of zero shows that the file is applied as a whole: the receipt of the first title
    // did not survive the failure of the second.
    EXPECT_EQ(recebimentos(), "0");

    // The result is optional: it has a value when the bank of the file has a reader, even if no
    // title was settled, and none when it has not.
    const std::optional<ResultadoRetornoCobranca> r =
        AplicaArquivoRetornoCobrancaReceber(conexaoSelecao(), retorno, 125101, 5);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Baixados, 1);
    EXPECT_EQ(r->JaBaixados, 0);
    EXPECT_EQ(valorSelecao("select to_char(data_baixa, 'YYYY-MM-DD') || ' ' || valor_recebido from orbek_fin.titulo_receber"
                           " where sequencial_titulo_receber = 125101"),
              "2027-01-18 1000");
    const std::optional<ResultadoRetornoCobranca> outra =
        AplicaArquivoRetornoCobrancaReceber(conexaoSelecao(), retorno, 125101, 5);
    ASSERT_TRUE(outra.has_value());
    EXPECT_EQ(outra->Baixados, 0);
    EXPECT_EQ(outra->JaBaixados, 1);
    EXPECT_EQ(recebimentos(), "1");

    // Bank 237 has no return reader here: nothing read, nothing applied.
    std::string outroBanco = linhas[0];
    // Only the bank code in the header changes. The details stay those of bank 341, so the reader
    // is chosen by the header alone.
    outroBanco.replace(76, 3, "237");
    const std::string semLeitor = arquivoSelecao(dir, "COB0010.RET");
    {
        std::ofstream f(semLeitor, std::ios::binary);
        f << outroBanco << "\r\n" << linhas[1] << "\r\n" << linhas[2] << "\r\n";
    }
    EXPECT_FALSE(AplicaArquivoRetornoCobrancaReceber(conexaoSelecao(), semLeitor, 125101, 5).has_value());
    conexaoSelecao().execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125101");
}

// Each case breaks one condition of the remittance: no title, settled, no bank, no our number, a
// bank without a remittance, not approved, an our number too long, two accounts in one file.
TEST_F(SelecaoRemessaTest, WhatTheRemittanceCannotCarryIsRefusedAndNoFileIsWritten)
{
    struct Caso {
        std::vector<double> titulos;
        // Only the beginning of the message; some of the messages go on after the text given here.
        const char* mensagem;
    };
    const Caso casos[] = {
        {{}, "Selecione os títulos a receber da remessa de cobrança."},
        {{125104}, "O título a receber 125104 não pode entrar na remessa de cobrança: não existe, já está baixado"},
        {{125105}, "O título T125105 não pode entrar na remessa de cobrança: não está relacionado a nenhum banco."},
        {{125106}, "O título T125106 não pode entrar na remessa de cobrança: não tem nosso número"},
        {{125108}, "O título T125108 não pode entrar na remessa de cobrança: a remessa de cobrança do banco 237 não "
                   "está disponível nesta versão (bancos disponíveis: 104, 341 e 653)."},
        {{125110}, "O título T125110 não pode entrar na remessa de cobrança: não está aprovado."},
        {{125109}, "O título T125109 não pode entrar na remessa de cobrança do banco 341: o nosso número '123456789' tem "
                   "mais de 8 dígitos."},
        {{125101, 125107}, "Os títulos de uma remessa de cobrança devem ser da mesma conta corrente: o título T125101-03 é"
                           " da conta 125101 e o título T125107 da conta 125102."},
    };
    QTemporaryDir dir;
    const std::string remessa = arquivoSelecao(dir, "RECUSA.REM");
    for (const Caso& c : casos) {
        const std::string erro = mensagemDe([&] { GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste(c.titulos, remessa)); });
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix. The message met is printed when it differs.
        EXPECT_EQ(erro.rfind(c.mensagem, 0), 0u) << erro;
        // No case of this loop may succeed: a file written by one would make this check fail for
        // all those after it.
        EXPECT_FALSE(std::filesystem::exists(remessa)) << c.mensagem;
    }
    // The IN-list key is left empty.
    EXPECT_EQ(valorSelecao("select count(*) from orbek.clausula_in where chave = 10"), "0");
}

// Uses titles 12501 to 12505, which the fixture does not create: they have to be in the database
// already, each with a discount that comes to 20,00.
TEST_F(SelecaoRemessaTest, TheDemoItauTitleGoesIntoARemittance)
{
    QTemporaryDir dir;
    const std::string remessa = arquivoSelecao(dir, "DEMO.REM");
    EXPECT_EQ(GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste({12504}, remessa)), 1);
    // The return is written but not applied, so title 12504 stays open for the test of the plain
    // login, which settles it.
    SimularRetornoCobranca(remessa, arquivoSelecao(dir, "DEMO.RET"));
    // The demo titles of the other boleto banks are selected with their accounts.
    auto linhas = selecionaTeste({12501, 12502, 12503, 12504, 12505});
    ASSERT_EQ(linhas.size(), 5u);
    for (const auto& [titulo, l] : linhas) {
        EXPECT_FALSE(ValorColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT").isNullOrEmpty()) << titulo;
        EXPECT_DOUBLE_EQ(NumeroColuna(l, "VALOR_DESCONTO"), 20.0) << titulo;
    }
}

// The duplicata of note 125101 (number 4711): its title 125102 of 500,00, two copies per title,
// the value in words.
TEST_F(SelecaoRemessaTest, TheDuplicataOfANoteListsItsTitlesInTwoCopies)
{
    // The duplicata takes its notes from key 8, apart from the key 10 of the title selection, so
    // neither list disturbs the other.
    LimpaClausulaIn(8, conexaoSelecao());
    InsereClausulaIn(8, std::vector<db::Value>{db::Value(125101.0)}, conexaoSelecao());
    TppRpDuplicata r(&conexaoSelecao());
    const std::shared_ptr<const report::Document> doc = r.Paginas();
    // The pages are complete by now and no longer need the list; it is cleared before the first
    // check so that a failing ASSERT does not leave it filled.
    LimpaClausulaIn(8, conexaoSelecao());
    ASSERT_EQ(doc->pageCount(), 1);
    const QString t = doc->pageTexts(0).join(QLatin1Char('\n'));
    for (const char* esperado : {"1ª Via", "2ª Via", "D U P L I C A T A", "F A T U R A", "T125102", "4711", "500,00",
                                 "**quinhentos reais**", "Casa de Carnes Teste Ltda", "33.444.555/0001-66",
                                 "Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Once in each copy: the note has a single title, and both copies are on the same page.
    EXPECT_EQ(t.count(QStringLiteral("T125102")), 2);
    // The report closes its query once the pages are built.
    EXPECT_FALSE(r.Q_Duplicata.Active());
}

// The direct print over the notes of key 9: it refuses at the first title while the our-number
// step is not built; with an our-number it fills each boleto the direct way and hands it out.
TEST_F(SelecaoRemessaTest, TheDirectPrintFillsTheBoletosOfTheNotesOnceTheOurNumberIsThere)
{
    // The direct print starts from notes, not titles, and looks for them under key 9. Note 125101
    // leads to title 125102 of bank 991.
    LimpaClausulaIn(9, conexaoSelecao());
    InsereClausulaIn(9, std::vector<db::Value>{db::Value(125101.0)}, conexaoSelecao());
    GanchosImpressaoDireta g = GanchosImpressaoDiretaPadrao();
    // Takes the place of the step that generates the our number. The 9 put before the title's own
    // number 1 gives 91, which shows that the boleto uses this result and not the stored number.
    g.GeraNossoNumero = [](db::Database&, const LinhaBoleto& l) { return "9" + TextoColuna(l, "NUMERO_TITULO_BANCO"); };
    std::vector<std::string> saida;
    // Collects what would be printed or shown. The hook holds saida by reference, so saida must
    // outlive the calls that use g.
    g.Saida = [&](TboTitulo& b, bool imprimir) {
        saida.push_back(b.NossoNumero + "|" + b.Cedente.CodigoCedente + "|" + b.NumeroDocumento + (imprimir ? "|I" : "|V"));
    };
    EXPECT_EQ(ImpressaoDiretaBoletos(conexaoSelecao(), false, 1, g), 1);
    ASSERT_EQ(saida.size(), 1u);
    // The number from the hook, the assignor code 1 of account 125104 padded to nine digits, the
    // number of the note instead of the title's, and the mark for printing.
    EXPECT_EQ(saida[0], "91|000000001|4711|I");

    // With the list empty the print raises a message instead of returning zero.
    LimpaClausulaIn(9, conexaoSelecao());
    EXPECT_EQ(mensagemDe([&] { ImpressaoDiretaBoletos(conexaoSelecao(), false, 0, g); }),
              "Não há boletos a serem impressos!");
}

// A plain login maps its titles into a collection and reads the boleto settings, but writes none
// of the banks' exclusions or the accounts' collection parameters.
TEST_F(SelecaoRemessaTest, APlainLoginBuildsTheCollectionButDoesNotWriteTheBoletoSettings)
{
    // A second connection under another database user. The suite's own connection inserts bank
    // exclusions in the test of the abatement, so it could not show that they are refused.
    db::Database login;
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    TboCobranca cobranca;
    QTemporaryDir dir;
    // Only fills the collection from the titles; the file is written further down by GerarRemessa,
    // under the name given in the request.
    MontaCobrancaReceber(login, pedidoTeste({12504}, arquivoSelecao(dir, "LOGIN.REM")), cobranca);
    ASSERT_EQ(cobranca.Titulos.Count(), 1);
    EXPECT_EQ(cobranca.Titulos.Items(0).NossoNumero, "00012504");
    // The login writes the file and applies the bank's return: the receipt is in its name.
    ASSERT_TRUE(cobranca.GerarRemessa());
    SimularRetornoCobranca(cobranca.NomeArquivo, arquivoSelecao(dir, "LOGIN.RET"));
    TboCobranca lida;
    lida.NomeArquivo = arquivoSelecao(dir, "LOGIN.RET");
    ASSERT_TRUE(lida.LerRetorno());
    EXPECT_EQ(AplicaRetornoCobrancaReceber(login, lida, 12504, 5).Baixados, 1);
    // Read over the suite's connection, not the login's: the receipt is seen there only because
    // applying the return has committed it.
    EXPECT_EQ(valorSelecao("select usuario from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 12504"),
              "FINANCEIRO");
    conexaoSelecao().execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 12504");
    // One statement for the bank's exclusions and one for the account's parameters; each has to
    // fail by itself.
    for (const char* sql : {"insert into orbek_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, nao_enviar)"
                            " values (341, 1, 1)",
                            "insert into orbek_fin.parametros_cobranca (sequencial_conta_corrente, operacao)"
                            " values (12504, '1')"})
        EXPECT_THROW(login.execute(sql), std::exception) << sql;
}

// Bank 104 writes CNAB 240: the title's segments P and Q at their positions, read back by the bank in
// miniature, whose return settles the title; an our number its return could not give back whole
// (more than ten digits) is refused.
TEST_F(SelecaoRemessaTest, ACaixaTitleGoesIntoACnab240RemittanceAndItsReturnSettlesIt)
{
    QTemporaryDir dir;
    const std::string remessa = arquivoSelecao(dir, "CAIXA.REM"), retorno = arquivoSelecao(dir, "CAIXA.RET");
    // The refused title comes first, while no file exists under this name; after the valid
    // remittance the check for a missing file would say nothing.
    EXPECT_EQ(mensagemDe([&] { GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste({125112}, remessa)); }),
              "O título T125112 não pode entrar na remessa de cobrança do banco 104: o nosso número '12345678901' tem "
              "mais de 10 dígitos.");
    EXPECT_FALSE(std::filesystem::exists(remessa));

    EXPECT_EQ(GeraRemessaCobrancaReceber(conexaoSelecao(), pedidoTeste({125111}, remessa)), 1);
    const std::vector<std::string> linhas = linhasSelecao(remessa);
    // File header, batch header, segments P and Q of the title, batch trailer, file trailer. That
    // puts P at index 2 and Q at index 3.
    ASSERT_EQ(linhas.size(), 6u);
    const std::string& p = linhas[2];
    ASSERT_EQ(p.size(), 240u);
    EXPECT_EQ(p.substr(13, 1), "P");
    EXPECT_EQ(p.substr(17, 5), "00620");         // agency
    EXPECT_EQ(p.substr(22, 1), "3");             // its digit
    EXPECT_EQ(p.substr(23, 12), "000000012345"); // account
    // The field has eleven places, one more than the longest our number accepted, so the ten
    // digits of the title get one zero in front.
    EXPECT_EQ(p.substr(46, 11), "00000012511");  // our number
    EXPECT_EQ(p.substr(62, 11), "00000125111");  // the title's key
    // Fifteen digits in cents here, two more than in the 400-column file: 750,00 becomes 75000
    // with zeros in front.
    EXPECT_EQ(p.substr(85, 15), "000000000075000");
    // One digit for the protest code and two for the days: 1 and 05.
    EXPECT_EQ(p.substr(220, 3), "105");           // protest 5 days after the due date (the wallet's)
    EXPECT_EQ(linhas[3].substr(13, 1), "Q");

    SimularRetornoCobranca(remessa, retorno);
    TboCobranca lida;
    lida.NomeArquivo = retorno;
    ASSERT_TRUE(lida.LerRetorno());
    const ResultadoRetornoCobranca r = AplicaRetornoCobrancaReceber(conexaoSelecao(), lida, 125105, 5);
    // If the title was not settled, the first line of the other occurrences is printed to tell
    // why; the list may be empty, hence the test before front().
    EXPECT_EQ(r.Baixados, 1) << (r.Outros.empty() ? std::string() : r.Outros.front());
    EXPECT_EQ(valorSelecao("select valor_recebido from orbek_fin.titulo_receber where sequencial_titulo_receber = 125111"),
              "750");
    conexaoSelecao().execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125111");
}

// The instructions after registration and the CNAB 400 of bank 104: each instruction's code at its
// place in the file, the bank in miniature confirming it, our reader reading the confirmation back
// for the title, and the stand-in settling nothing for it (the title listed with the occurrence).
// A registration in Caixa's CNAB 400 comes back settled and is applied once.
TEST_F(SelecaoRemessaTest, EveryInstructionGoesToItsBankAndItsConfirmationIsReadBack)
{
    using O = TTipoOcorrencia;
    db::Database& d = conexaoSelecao();
    // An abatement of 10,00 on both titles (for the abatement instructions), and a two-digit wallet
    // for bank 104's CNAB 400.
    d.execute("insert into orbek_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao,"
              " tipo_complemento, tipo_modificacao) values (125103, 'Abatimento', 'A', 'N', 'A')");
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
              " codigo_instrucao_cobranca, complemento) values (125105, 125101, 125103, '10'),"
              " (125106, 125111, 125103, '10')");
    // The print code has two digits because the 400-column file of bank 104 has only two places
    // for the wallet; the 109 of the other wallet does not fit and is refused further down.
    d.execute("insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, dias_protesto)"
              " values ('125111', 'Carteira Caixa', '01', 'DM', 5)");

    struct Caso {
        double titulo;
        TLayoutArquivo leiaute;
        O instrucao;
        // The line counts from zero, as an index into the lines read, but the position counts from
        // one, as in the layouts, so one is taken off where it is used.
        std::size_t linha, posicao, largura;  // where the file carries the instruction's code
        const char* codigo;
        // The occurrence expected in the bank's return, which confirms the instruction under a
        // type of its own.
        O lida;
    };
    // laOutro leaves the layout to the bank: 400 columns for bank 341 and 240 for bank 104.
    const TLayoutArquivo padrao = TLayoutArquivo::laOutro, c240 = TLayoutArquivo::laCNAB240,
                         c400 = TLayoutArquivo::laCNAB400;
    const Caso casos[] = {
        {125101, padrao, O::toRemessaBaixar, 1, 109, 2, "02", O::toRetornoBaixado},
        {125101, padrao, O::toRemessaConcederAbatimento, 1, 109, 2, "04", O::toRetornoAbatimentoConcedido},
        {125101, c400, O::toRemessaCancelarAbatimento, 1, 109, 2, "05", O::toRetornoAbatimentoCancelado},
        {125101, padrao, O::toRemessaAlterarVencimento, 1, 109, 2, "06", O::toRetornoVencimentoAlterado},
        {125101, padrao, O::toRemessaProtestar, 1, 109, 2, "09", O::toRetornoRecebimentoInstrucaoProtestar},
        {125101, padrao, O::toRemessaCancelarInstrucaoProtesto, 1, 109, 2, "18",
         O::toRetornoRecebimentoInstrucaoSustarProtesto},
        {125111, padrao, O::toRemessaBaixar, 2, 16, 2, "02", O::toRetornoBaixado},
        {125111, c240, O::toRemessaConcederAbatimento, 2, 16, 2, "04", O::toRetornoRecebimentoInstrucaoConcederAbatimento},
        {125111, c240, O::toRemessaCancelarAbatimento, 3, 16, 2, "05", O::toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {125111, c240, O::toRemessaAlterarVencimento, 2, 16, 2, "06", O::toRetornoRecebimentoInstrucaoAlterarVencimento},
        {125111, c240, O::toRemessaCancelarDesconto, 2, 16, 2, "08", O::toRetornoRecebimentoInstrucaoCancelarDesconto},
        {125111, c240, O::toRemessaProtestar, 2, 16, 2, "09", O::toRetornoRecebimentoInstrucaoProtestar},
        {125111, c240, O::toRemessaCancelarInstrucaoProtesto, 2, 16, 2, "10",
         O::toRetornoRecebimentoInstrucaoSustarProtesto},
        {125111, c240, O::toRemessaAlterarNomeEnderecoSacado, 3, 16, 2, "31", O::toRetornoRecebimentoInstrucaoAlterarDados},
        {125111, c400, O::toRemessaBaixar, 1, 109, 2, "02", O::toRetornoBaixado},
        {125111, c400, O::toRemessaCancelarAbatimento, 1, 109, 2, "04", O::toRetornoAbatimentoCancelado},
        {125111, c400, O::toRemessaAlterarVencimento, 1, 109, 2, "05", O::toRetornoVencimentoAlterado},
    };
    QTemporaryDir dir;
    const std::string remessa = arquivoSelecao(dir, "INSTR.REM"), retorno = arquivoSelecao(dir, "INSTR.RET");
    const auto recebimentos = [] {
        return valorSelecao("select count(*) from orbek_fin.recebimento_titulo"
                            " where sequencial_titulo_receber in (125101, 125111)");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(TextoTipoOcorrencia(c.instrucao) + " " + std::to_string(static_cast<int>(c.titulo)));
        const bool caixa400 = c.titulo == 125111 && c.leiaute == c400;
        // Set in every round, in one direction or the other, so a case does not depend on the one
        // before it.
        d.execute(std::string("update orbek_fin.especie_cobranca set codigo_carteira = '") +
                  (caixa400 ? "125111" : "125109") + "' where id_especie_cobranca = 125105");
        PedidoRemessaCobranca pedido = pedidoTeste({c.titulo}, remessa);
        pedido.Instrucao = c.instrucao;
        pedido.Leiaute = c.leiaute;
        // Each round writes to the same name, so the new file must replace the one of the round
        // before.
        ASSERT_EQ(GeraRemessaCobrancaReceber(d, pedido), 1);
        const std::vector<std::string> linhas = linhasSelecao(remessa);
        ASSERT_GT(linhas.size(), c.linha);
        // 240 columns when that layout is asked for, or when bank 104 chooses its own; 400 in all
        // the other cases.
        EXPECT_EQ(linhas[c.linha].size(), c.leiaute == c240 || (c.titulo == 125111 && c.leiaute == padrao) ? 240u : 400u);
        EXPECT_EQ(linhas[c.linha].substr(c.posicao - 1, c.largura), c.codigo);
        if (c.instrucao == O::toRemessaConcederAbatimento) {  // the 10,00 of the title's instruction
            // The same 1000 cents at each bank's place: thirteen digits in the detail of bank 341,
            // fifteen in segment P of bank 104.
            EXPECT_EQ(c.titulo == 125101 ? linhas[1].substr(205, 13) : linhas[2].substr(180, 15),
                      c.titulo == 125101 ? "0000000001000" : "000000000001000");
        }

        SimularRetornoCobranca(remessa, retorno);
        TboCobranca lida;
        lida.NomeArquivo = retorno;
        ASSERT_TRUE(lida.LerRetorno());
        ASSERT_EQ(lida.Titulos.Count(), 1);
        const TboTitulo& t = lida.Titulos.Items(0);
        EXPECT_EQ(t.TipoOcorrencia, c.lida) << TextoTipoOcorrencia(t.TipoOcorrencia);
        EXPECT_EQ(t.NossoNumero, c.titulo == 125101 ? "00125101" : "0000012511");
        const ResultadoRetornoCobranca r =
            AplicaRetornoCobrancaReceber(d, lida, c.titulo == 125101 ? 125101 : 125105, 5);
        // A confirmed instruction is no payment: the title is counted neither as settled now nor
        // as settled before, but listed with its our number and the text of the occurrence.
        EXPECT_EQ(r.Baixados, 0);
        ASSERT_EQ(r.Outros.size(), 1u);
        EXPECT_EQ(r.Outros[0], t.NossoNumero + ": " + TextoTipoOcorrencia(c.lida));
        EXPECT_EQ(recebimentos(), "0");
    }

    // Caixa's CNAB 400 registers: its header and detail at their places, the return settles it once.
    PedidoRemessaCobranca registro = pedidoTeste({125111}, remessa);
    registro.Leiaute = c400;
    ASSERT_EQ(GeraRemessaCobrancaReceber(d, registro), 1);
    const std::vector<std::string> linhas = linhasSelecao(remessa);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].substr(0, 11), "01REMESSA01");
    EXPECT_EQ(linhas[0].substr(76, 3), "104");
    EXPECT_EQ(linhas[0].substr(389, 5), "00007");                  // the file's number
    const std::string& detalhe = linhas[1];
    // Four places in this layout, so the agency 00620 loses its first zero; the 240-column file
    // carries all five digits.
    EXPECT_EQ(detalhe.substr(17, 4), "0620");                      // agency
    EXPECT_EQ(detalhe.substr(21, 11), "00000012345");              // account
    EXPECT_EQ(detalhe.substr(62, 10), "0000012511");               // our number
    // Two digits of the wallet's print code followed by the two of the occurrence, both 01 here.
    EXPECT_EQ(detalhe.substr(106, 4), "0101");                     // wallet, registration
    EXPECT_EQ(detalhe.substr(110, 10), "125111    ");              // the title's key
    EXPECT_EQ(detalhe.substr(126, 13), "0000000075000");           // 750,00
    // The sequence number of the line in the file, counted from the header as 1: the detail is 2
    // and the trailer 3.
    EXPECT_EQ(detalhe.substr(394, 6), "000002");
    EXPECT_EQ(linhas[2].substr(394, 6), "000003");
    SimularRetornoCobranca(remessa, retorno);
    TboCobranca lida;
    lida.NomeArquivo = retorno;
    ASSERT_TRUE(lida.LerRetorno());
    // Nobody told the collection which layout to expect; the reader finds it out from the file.
    EXPECT_EQ(lida.LayoutArquivo, c400);
    EXPECT_EQ(AplicaRetornoCobrancaReceber(d, lida, 125105, 5).Baixados, 1);
    EXPECT_EQ(AplicaRetornoCobrancaReceber(d, lida, 125105, 5).JaBaixados, 1);
    EXPECT_EQ(valorSelecao("select count(*) from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125111"),
              "1");
    // Several refusals below use this title and would get the message for a settled one if the
    // receipt stayed.
    d.execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 125111");

    // What a layout cannot carry is refused and no file is written.
    struct Recusa {
        double titulo;
        TLayoutArquivo leiaute;
        O instrucao;
        // The wallet set on species 125105 before the case. It concerns title 125111 only, since
        // 125101 belongs to another species.
        const char* carteira;
        const char* mensagem;
    };
    // There are two kinds of refusal: the title is turned down before writing, with a message that
    // it cannot go in, or the writing itself meets an occurrence its layout does not know, with a
    // message that the file was not written.
    const Recusa recusas[] = {
        {125111, c400, O::toRemessaProtestar, "125111",
         "O arquivo remessa de cobrança do banco 104 (CNAB 400, instrução \"Protestar o título\") não foi gravado: "
         "Ocorrência inválida em remessa - Nosso número: 0000012511 / Seu número: 125111."},
        {125111, c400, O::toRemessaRegistrar, "125109",
         "O título T125111 não pode entrar na remessa de cobrança do banco 104: a carteira '109' tem mais de 2 dígitos."},
        {125101, c240, O::toRemessaRegistrar, "125109",
         "O título T125101-03 não pode entrar na remessa de cobrança: o banco 341 não tem remessa CNAB 240 (só CNAB 400)."},
        {125111, c400, O::toRemessaConcederAbatimento, "125111",
         "O arquivo remessa de cobrança do banco 104 (CNAB 400, instrução \"Conceder abatimento\") não foi gravado: "
         "Ocorrência inválida em remessa - Nosso número: 0000012511 / Seu número: 125111."},
        {125101, padrao, O::toRemessaConcederDesconto, "125109",
         "O arquivo remessa de cobrança do banco 341 (CNAB 400, instrução \"Conceder desconto\") não foi gravado: "
         "Ocorrência inválida em remessa - Nosso número: 00125101 / Seu número: 125101."},
        {125111, c240, O::toRemessaConcederDesconto, "125109",
         "O título T125111 não pode entrar na remessa de cobrança do banco 104: não tem desconto a conceder."},
        {125101, padrao, O::toRemessaDebitarEmConta, "125109",
         "A instrução \"Debitar em conta\" não é uma instrução de remessa de cobrança."},
    };
    // The registrations above have left a file under this name, and the loop checks that there is
    // none.
    std::filesystem::remove(remessa);
    for (const Recusa& c : recusas) {
        d.execute(std::string("update orbek_fin.especie_cobranca set codigo_carteira = '") + c.carteira +
                  "' where id_especie_cobranca = 125105");
        PedidoRemessaCobranca pedido = pedidoTeste({c.titulo}, remessa);
        pedido.Instrucao = c.instrucao;
        pedido.Leiaute = c.leiaute;
        // Compared whole, unlike the refusals of the earlier test, which compare only the
        // beginning.
        EXPECT_EQ(mensagemDe([&] { GeraRemessaCobrancaReceber(d, pedido); }), c.mensagem);
        EXPECT_FALSE(std::filesystem::exists(remessa)) << c.mensagem;
    }
    // Without its abatement, the abatement is not granted.
    d.execute("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber between 125101 and 125112");
    PedidoRemessaCobranca semAbatimento = pedidoTeste({125101}, remessa);
    semAbatimento.Instrucao = O::toRemessaConcederAbatimento;
    EXPECT_EQ(mensagemDe([&] { GeraRemessaCobrancaReceber(d, semAbatimento); }),
              "O título T125101-03 não pode entrar na remessa de cobrança do banco 341: não tem abatimento a conceder.");
    // The species goes back to its own wallet before wallet 125111 is deleted, so no row names a
    // wallet that is gone.
    d.execute("update orbek_fin.especie_cobranca set codigo_carteira = '125109' where id_especie_cobranca = 125105");
    d.execute("delete from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca = 125103");
    d.execute("delete from orbek_fin.carteira where carteira = '125111'");
}
