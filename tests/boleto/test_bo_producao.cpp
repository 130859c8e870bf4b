// The boleto production run on the database: our-numbers drawn once, the PDF and the history row
// stored with the title's digitable line, stored boletos reused, the end-of-run merge, the accounts
// of the outside component, and a title met twice in a run.
#include "bo_fixture.h"

#include "boleto/bo_producao.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <filesystem>

using namespace orbek;
using namespace orbek::test;

namespace {

db::Database& conexaoProducao()
{
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

std::string valorProducao(const std::string& sql)
{
    db::Result r = conexaoProducao().execute(sql, {});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

int historicos(int titulo)
{
    return std::stoi(valorProducao("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = " +
                                   std::to_string(titulo)));
}

// Fixture: client 126101; bank 341 agency 126101 with account 126101 (range 1000-1999) and account
// 126102 flagged for the outside component (range 2000-2999); bank 996 (no rule class) with
// account 126103 flagged (range 3000-3999); wallet "126109"; species 126101 (341) and 126103
// (996); titles 126101, 126102, 126104 and 126106 (account 126101), 126103 (account 126102),
// 126105 (account 126103), none with an our-number; notes 126101 and 126102 both of title 126106.
void criaFixtureProducao()
{
    db::Database& d = conexaoProducao();
    d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, cep, endereco, numero,"
              " bairro, cidade, uf) values (126101, 'Açougue Produção Ltda', '11.222.333/0001-81', 'J', '78005-100',"
              " 'Rua Um', '1', 'Centro', 'Cuiabá', 'MT')");
    d.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia)"
              " values (126101, 341, '0911', '0'), (126103, 996, '0001', '0')");
    d.execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (996, 'Banco Sem Classe')");
    d.execute(
        "insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito,"
        " sequencial_agencia, codigo_empresa, nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca,"
        " nosso_numero_ini, nosso_numero_fim, utiliza_cobrebemx)"
        " values (126101, 341, '45679', '1', 126101, 1, 'Frigorífico Teste', '45679', '1', '45679', 'N', 1000, 1999, 0),"
        "        (126102, 341, '45681', '3', 126101, 1, 'Frigorífico Teste', '45681', '3', '45681', 'N', 2000, 2999, 1),"
        "        (126103, 996, '77777', '7', 126103, 1, 'Frigorífico Teste', '77777', '7', '77777', 'N', 3000, 3999, 1)");
    d.execute("insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, dias_protesto)"
              " values ('126109', 'Carteira de produção', '109', 'DM', 0)");
    d.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, multa,"
              " percentual_mora_diaria, codigo_carteira)"
              " values (126101, 'Cobrança produção 341', 'CO', 341, 2, 0.033, '126109'),"
              "        (126103, 'Cobrança produção 996', 'CO', 996, 2, 0.033, '126109')");
    d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, numero_nota)"
              " values (126101, 1, 8801, 8801), (126102, 1, 8802, 8802)");
    d.execute(
        "insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
        " codigo_cliente, numero_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao,"
        " data_vencimento, valor, desconto, mora_diaria, multa, situacao_aprovacao, codigo_indice) values"
        " (126101, 1, 1, 126101, 'P126101', 126101, 341, 126101, date '2026-12-15', date '2027-01-20', 800, 0, 0, 0, 'A', 1),"
        " (126102, 1, 1, 126101, 'P126102', 126101, 341, 126101, date '2026-12-15', date '2027-02-20', 900, 0, 0, 0, 'A', 1),"
        " (126103, 1, 1, 126101, 'P126103', 126101, 341, 126102, date '2026-12-15', date '2027-01-20', 700, 0, 0, 0, 'A', 1),"
        " (126104, 1, 1, 126101, 'P126104', 126101, 341, 126101, date '2026-12-15', date '2027-01-20', 600, 0, 0, 0, 'A', 1),"
        " (126105, 1, 1, 126101, 'P126105', 126103, 996, 126103, date '2026-12-15', date '2027-01-20', 500, 0, 0, 0, 'A', 1),"
        " (126106, 1, 1, 126101, 'P126106', 126101, 341, 126101, date '2026-12-15', date '2027-01-20', 400, 0, 0, 0, 'A', 1)");
    d.execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
              " sequencial_titulo_receber, sequencial_nota_saida) values (126101, 126106, 126101), (126102, 126106, 126102)");
}

void apagaFixtureProducao()
{
    db::Database& d = conexaoProducao();
    if (d.InTransaction())
        d.Rollback();
    d.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber between 126101 and 126106");
    d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 126101 and 126106");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 126101 and 126106");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 126101 and 126102");
    d.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 126101 and 126103");
    d.execute("delete from orbek_fin.carteira where carteira = '126109'");
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente between 126101 and 126103");
    d.execute("delete from orbek_fin.banco where codigo_banco = 996");
    d.execute("delete from orbek_fin.agencia where sequencial_agencia between 126101 and 126103");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 126101");
}

void titulos(std::vector<double> t)
{
    std::vector<db::Value> v(t.begin(), t.end());
    LimpaClausulaIn(10, conexaoProducao());
    InsereClausulaIn(10, v, conexaoProducao());
}

// A production form of the receivable screens whose output is recorded.
struct FormProducao {
    TF_eDocImpressaoBoleto f{conexaoProducao()};
    std::vector<std::string> saidas;
    FormProducao()
    {
        f.ImpressaoBoletoPelaTelaTituloReceber = true;
        f.SaidaArquivo = [this](const std::string& c, bool v) {
            saidas.push_back(std::filesystem::path(c).filename().string() + (v ? "|V" : "|I") +
                             (std::filesystem::file_size(c) > 0 ? "" : "|vazio"));
            return true;
        };
    }
};

} // namespace

struct ProducaoBoletoTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        apagaFixtureProducao();
        criaFixtureProducao();
    }
    static void TearDownTestSuite() { apagaFixtureProducao(); }
    void TearDown() override
    {
        if (conexaoProducao().InTransaction())
            conexaoProducao().Rollback();
        LimpaClausulaIn(9, conexaoProducao());
        LimpaClausulaIn(10, conexaoProducao());
    }
};

TEST_F(ProducaoBoletoTest, ARunStoresEachBoletoOnceAndReusesItAfterwards)
{
    titulos({126101, 126102});
    {
        FormProducao p;
        EXPECT_TRUE(p.f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "Reemissão", false, false, false));
        ASSERT_EQ(p.saidas.size(), 1u);
        EXPECT_EQ(p.saidas[0], "Merge.pdf|I");
    }
    EXPECT_EQ(historicos(126101), 1);
    EXPECT_EQ(historicos(126102), 1);
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126101"), "1000");
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126102"), "1001");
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
    EXPECT_EQ(historicos(126101), 1);
    EXPECT_EQ(valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126101"), "1001");

    // The stored boleto loads into the private folder under a cleaned name, even when the stored
    // name tries to leave it; the run removes what it loaded.
    conexaoProducao().execute("update orbek_fin.titulo_receber_boleto set nome_arquivo = '../../fora.pdf'"
                              " where sequencial_titulo_receber = 126102");
    FormProducao p;
    const std::string c = p.f.carregarBoleto(126102);
    EXPECT_EQ(std::filesystem::path(c).filename().string(), "fora.pdf");
    EXPECT_EQ(std::filesystem::path(c).parent_path().string(), PastaTemporariaPrivada());
    EXPECT_TRUE(p.f.ImprimeBoletoGerado(126102, true));
    EXPECT_FALSE(p.f.ImprimeBoletoGerado(126105, true));  // nothing stored
}

TEST_F(ProducaoBoletoTest, AnAccountOfTheOutsideComponentPrintsThroughOurSetWhenItsBankHasRules)
{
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
    EXPECT_EQ(historicos(126104), 1);
    EXPECT_EQ(historicos(126105), 0);
    EXPECT_EQ(valorProducao("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 126105"), "<nulo>");
    EXPECT_EQ(valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126103"), "<nulo>");
    EXPECT_TRUE(q.saidas.empty());
}

TEST_F(ProducaoBoletoTest, ATitleOfTwoNotesIsProducedOnceAndTheOurNumberKeepsTheCallersTransaction)
{
    LimpaClausulaIn(9, conexaoProducao());
    InsereClausulaIn(9, std::vector<db::Value>{db::Value(126101.0), db::Value(126102.0)}, conexaoProducao());
    FormProducao p;
    EXPECT_TRUE(p.f.GerarBoleto("A", "I", 0, QDate(2026, 12, 19), "", false, false, false));
    EXPECT_EQ(historicos(126106), 1);

    // Inside a caller's transaction the our-number never commits it: rolled back, nothing stays.
    conexaoProducao().execute("update orbek_fin.titulo_receber set numero_titulo_banco = null where sequencial_titulo_receber = 126106");
    const std::string antes = valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126101");
    conexaoProducao().StartTransaction();
    EXPECT_FALSE(p.f.GeraNossoNumero(126106).empty());
    EXPECT_TRUE(conexaoProducao().InTransaction());
    conexaoProducao().Rollback();
    EXPECT_EQ(valorProducao("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 126101"), antes);
}
