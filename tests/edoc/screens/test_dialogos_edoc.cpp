// The small dialogs' rules: the observation write per kind of document, the number confirmation and
// the NFS-e key recorded through the manager's NFS-e database (a double, and the ODBC data source of
// the private cluster).
#include "edoc/screens/dialogos_edoc.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace orbek;
using namespace orbek::test;

namespace {

// The manager's "TspdNFSe" rows by RPS number: situation and protocol.
class BancoNFSeDuble : public BancoNFSeManager {
public:
    struct Linha {
        std::string situacao, protocolo;
    };
    std::multimap<std::string, Linha> linhas;
    int chamadas = 0;
    int aplicarChave(const std::string& Protocolo, const db::DateTime&, const std::string& Rps) override {
        ++chamadas;
        int n = 0;
        for (auto [i, f] = linhas.equal_range(Rps); i != f; ++i)
            if (i->second.situacao == "REJEITADA") {
                i->second = {"ENVIADA", Protocolo};
                ++n;
            }
        return n;
    }
};

TEST(DialogosEDoc, TheConfirmationNumberIsComparedAsANumber) {
    const std::string sequencia =
        ") não corresponde com a Sequencia correta de Numeração das Notas (123). Por favor, verifique!";
    struct Caso {
        const char* digitado;
        std::optional<std::string> mensagem;
    } casos[] = {
        {"123", std::nullopt},
        {"0123", std::nullopt},
        {" 123 ", std::nullopt},
        {"124", "O Número de Documento informado (124" + sequencia},
        {"", std::string("É necessário informar o número da Nota!")},
        {"12a3", std::string("O Número de Documento informado (12a3) não é um número. Por favor, verifique!")},
        {"1.23", "O Número de Documento informado (1.23" + sequencia},  // a misplaced group mark: no number
    };
    casos[6].mensagem = std::string("O Número de Documento informado (1.23) não é um número. Por favor, verifique!");
    for (const Caso& c : casos) EXPECT_EQ(validaNumeroNota(c.digitado, 123), c.mensagem) << c.digitado;
    EXPECT_EQ(validaNumeroNota("1.234", 1234), std::nullopt);
}

TEST(DialogosEDoc, TheNFSeKeyIsAppliedOnlyToTheRejectedRpsAndSaysSo) {
    BancoNFSeDuble banco;
    banco.linhas.insert({"55", {"REJEITADA", ""}});
    banco.linhas.insert({"56", {"AUTORIZADA", "x"}});
    const db::DateTime hoje = db::DateTime::fromParts(2026, 12, 19, 15, 0, 0);

    EXPECT_THROW(aplicarChaveNFSe(banco, "ABCDXYZ", "55", hoje), std::invalid_argument);  // 7 characters
    EXPECT_THROW(aplicarChaveNFSe(banco, "ABCD-XYZW", "", hoje), std::invalid_argument);
    EXPECT_EQ(banco.chamadas, 0);

    EXPECT_EQ(aplicarChaveNFSe(banco, "abcd-xyz", "55", hoje), kMsgChaveAplicada);  // 8 characters
    EXPECT_EQ(banco.linhas.find("55")->second.protocolo, "ABCD-XYZ_19/12/2026 00:00:00_1_2705101");
    EXPECT_EQ(aplicarChaveNFSe(banco, "ABCD-XYZW", "56", hoje), kMsgNenhumaRpsRejeitada);
    EXPECT_EQ(banco.linhas.find("56")->second.situacao, "AUTORIZADA");
}

struct ObservacoesTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (123300, 123300), (123301, 123301)");
        banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, situacao_mdfe) values (123300, 1, 'D')");
        banco.execute("insert into orbek_nfe.mdfe (id_mdfe, codigo_empresa, situacao) values (123300, 1, 'D')");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    std::string texto(const char* sql) { return valorTeste(banco.execute(sql)); }
};

TEST_F(ObservacoesTest, EachKindWritesItsOwnDocumentsInOneUnit) {
    gravarObservacoes("ns", {123300, 123301}, "Entregar pela doca 3");
    EXPECT_EQ(texto("select count(*) from orbek_mat.nota_saida where observacoes_corpo = 'Entregar pela doca 3'"), "2");

    gravarObservacoes("mdf", {123300}, "Rota pela BR-163");
    // The manifest of the MDF-e page, not the older small table of the same id.
    EXPECT_EQ(texto("select informacao_complementar from orbek_fis.mdfe where id_mdfe = 123300"), "Rota pela BR-163");
    EXPECT_EQ(texto("select count(informacao_complementar) from orbek_nfe.mdfe where id_mdfe = 123300"), "0");
    EXPECT_EQ(texto("select count(*) from orbek_mat.nota_saida where observacoes_corpo = 'Rota pela BR-163'"), "0");

    // A document missing from the selection takes the whole write back.
    EXPECT_THROW(gravarObservacoes("ns", {123300, 999999}, "Outra"), std::runtime_error);
    EXPECT_EQ(texto("select observacoes_corpo from orbek_mat.nota_saida where sequencial_nota_saida = 123300"),
              "Entregar pela doca 3");
    EXPECT_THROW(gravarObservacoes("xx", {123300}, "Outra"), std::runtime_error);
}

TEST(DialogosEDoc, TheQuestionAndTheReadOnlyEditor) {
    EXPECT_EQ(perguntaObservacoes("ns", 1), std::nullopt);
    EXPECT_EQ(perguntaObservacoes("mdf", 3), std::nullopt);
    EXPECT_NE(perguntaObservacoes("ne", 2)->find("mais de uma NFe selecionada"), std::string::npos);
    EXPECT_NE(perguntaObservacoes("ct", 2)->find("mais de uma CTe selecionada"), std::string::npos);
    EXPECT_TRUE(observacoesSomenteLeitura("C"));
    EXPECT_FALSE(observacoesSomenteLeitura("A"));
}

} // namespace

namespace {

// The folder where the cluster's scripts write the ODBC data source and its login's password file.
std::string pastaOdbc() {
    const char* pasta = std::getenv("ORBEK_PG_BUILD_DIR");
    return std::string(pasta && *pasta ? pasta : ORBEK_PASTA_BUILD) + "/odbc";
}

// A connection of the test to the manager's NFS-e database, by the same data source's login.
std::string conexaoNFSe(const std::string& Pasta) {
    const auto valor = [](const char* nome, const char* padrao) {
        const char* v = std::getenv(nome);
        return std::string(v && *v ? v : padrao);
    };
    return "host=" + valor("ORBEK_PGHOST", "127.0.0.1") + " port=" + valor("ORBEK_PGPORT", "55432") +
           " dbname=" + valor("ORBEK_EDOC_NFSE_DB", "edoc_nfse") + " user=" + valor("ORBEK_EDOC_NFSE_USER", "edoc_nfse") +
           " passfile=" + Pasta + "/pgpass";
}

} // namespace

// The NFS-e key through the real road: Qt's ODBC driver, the driver manager, the data source
// "EdocNFSe" and the PostgreSQL ODBC driver into the manager's table: only the rejected RPS of that
// number takes the key, its date and "ENVIADA"; a data source that is not configured is refused
// with its name.
TEST(DialogosEDoc, TheNFSeKeyGoesThroughTheOdbcDataSourceIntoTheManagersTable) {
    const std::string pasta = pastaOdbc();
    ASSERT_TRUE(std::filesystem::exists(pasta + "/odbc.ini")) << "scripts/pg.sh ensure writes " << pasta << "/odbc.ini";
    setenv("ODBCINI", (pasta + "/odbc.ini").c_str(), 1);
    setenv("PGPASSFILE", (pasta + "/pgpass").c_str(), 1);
    // The data source's own password file: a password in the environment (the scripts export the
    // administrator's) would come first and fail the login.
    unsetenv("PGPASSWORD");
    PGconn* c = PQconnectdb(conexaoNFSe(pasta).c_str());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    const std::string rps = "9" + std::to_string(getpid());
    const auto executa = [&](const std::string& sql) {
        PGresult* r = PQexec(c, sql.c_str());
        const std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        EXPECT_TRUE(PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK) << PQerrorMessage(c);
        PQclear(r);
        return v;
    };
    executa("delete from tspdnfse where nrps in ('" + rps + "', '" + rps + "1')");
    executa("insert into tspdnfse (nrps, situacao, nnota) values ('" + rps + "', 'REJEITADA', null),"
            " ('" + rps + "1', 'AUTORIZADA', '77')");
    const db::DateTime hoje = db::DateTime::fromParts(2026, 12, 19, 15, 0, 0);
    {
        const std::unique_ptr<BancoNFSeManager> banco = bancoNFSeOdbc("EdocNFSe");
        EXPECT_EQ(aplicarChaveNFSe(*banco, "abcd-xyzw", rps, hoje), kMsgChaveAplicada);
        EXPECT_EQ(aplicarChaveNFSe(*banco, "ABCD-XYZW", rps, hoje), kMsgNenhumaRpsRejeitada);  // sent already
        EXPECT_EQ(aplicarChaveNFSe(*banco, "ABCD-XYZW", rps + "1", hoje), kMsgNenhumaRpsRejeitada);
    }
    EXPECT_EQ(executa("select situacao || '|' || nprotocolo || '|' || dtautorizacao || '|' || nnota || '|' || codverificacao"
                      " from tspdnfse where nrps = '" + rps + "'"),
              "ENVIADA|ABCD-XYZW_19/12/2026 00:00:00_1_2705101|2026-12-19|" + rps + "|");
    EXPECT_EQ(executa("select situacao || '|' || nnota from tspdnfse where nrps = '" + rps + "1'"), "AUTORIZADA|77");
    executa("delete from tspdnfse where nrps in ('" + rps + "', '" + rps + "1')");
    PQfinish(c);

    const std::unique_ptr<BancoNFSeManager> semFonte = bancoNFSeOdbc("FonteInexistente192");
    try {
        aplicarChaveNFSe(*semFonte, "ABCD-XYZW", rps, hoje);
        ADD_FAILURE() << "a data source that is not configured was reached";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Falha ao conectar ao banco de NFSe do Manager eDoc (FonteInexistente192): ", 0), 0u)
            << e.what();
    }
}
