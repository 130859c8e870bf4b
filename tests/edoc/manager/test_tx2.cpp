// The TX2 writer over query rows, the NF-e batch text (its number from the sequence, sent whole to
// the manager) and the note's stored TX2 text, whose failure spoils nothing.
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/tx2.h"
#include "platform/db/db.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// A note number used by this test alone; kNota + 1 serves below as a note that does not exist.
constexpr double kNota = 918'001;

// Runs the query and returns the lines written for its row, starting from an empty vector so that
// each case shows only its own lines.
std::vector<std::string> linhasDe(const std::string& sql) {
    db::Query q;
    q.SQL().Add(sql);
    q.Open();
    std::vector<std::string> linhas;
    incluirCamposTX2(linhas, q);
    return linhas;
}

} // namespace

// The same guard as any test on the shared connection needs: the rows and the changed manager
// settings live in a transaction that is rolled back.
struct TX2Test : ::testing::Test {
    void SetUp() override {
        bancoCompartilhado();
        if (bancoCompartilhado().InTransaction()) bancoCompartilhado().Rollback();
        bancoCompartilhado().StartTransaction();
    }
    void TearDown() override {
        if (bancoCompartilhado().InTransaction()) bancoCompartilhado().Rollback();
    }
};

TEST_F(TX2Test, EveryColumnButTheKeyBecomesALineUnlessItIsNull) {
    using L = std::vector<std::string>;
    struct Caso {
        std::string sql;
        L linhas;
    };
    // The last column is taken as the key by its position: a query with a single column writes
    // nothing, whatever its name. Null writes no line, but a blank text writes an empty value,
    // "cEAN_I03=". A line break with the spaces around it becomes one space, while the double
    // space inside "primeira  linha" stays. "=" and "&" are not escaped.
    const Caso casos[] = {
        {"select 'x' as \"cUF_B02\"", L{}},
        {"select 'x' as \"cUF_B02\", 7 as id_nota", L{"cUF_B02=x"}},
        {"select ' ' as \"cEAN_I03\", 'SEM' as \"xProd_I04\", 7 as id_item_nota", L{"cEAN_I03=", "xProd_I04=SEM"}},
        {"select null::varchar as \"cEAN_I03\", 'SEM' as \"xProd_I04\", 7 as id_item_nota", L{"xProd_I04=SEM"}},
        {"select null::varchar as \"cEAN_I03\", 7 as id_item_nota", L{}},
        {"select E'  primeira  linha \\r\\n   segunda  ' as \"infCpl_Z03\", 7 as id_nota",
         L{"infCpl_Z03=primeira  linha segunda"}},
        {"select 'NFe3526=a&b' as \"ID_A03\", to_char(1234.5, 'FM999999999999990.00') as \"vNF_W16\", 7 as id_nota",
         L{"ID_A03=NFe3526=a&b", "vNF_W16=1234.50"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhasDe(c.sql), c.linhas) << c.sql;
    // The lines are appended to those already written.
    std::vector<std::string> linhas{kTX2Documento.abre};
    db::Query q;
    q.SQL().Add("select 'NFe' as \"ID_A03\", 1 as id_nota");
    q.Open();
    incluirCamposTX2(linhas, q);
    linhas.push_back(kTX2Documento.fecha);
    // The lines are joined with CR LF and none follows the last one, so whoever adds text after a
    // note must supply the break.
    EXPECT_EQ(textoTX2(linhas), "INCLUIR\r\nID_A03=NFe\r\nSALVAR");
    EXPECT_EQ(ParteTX2("Nref").abre, "INCLUIRPARTE=Nref");
    EXPECT_EQ(ParteTX2("Nref").fecha, "SALVARPARTE=Nref");
    EXPECT_EQ(GrupoTX2("InfNFe").abre, "incluirInfNFe");
    EXPECT_EQ(GrupoTX2("InfNFe").fecha, "salvarInfNFe");
}

TEST_F(TX2Test, TheBatchTextReachesTheManagerWholeUnderItsNumber) {
    const long long lote = proximoNumeroLoteNFe();
    // PostgreSQL does not take back sequence values on rollback, so the number differs in each
    // run; only the step of 1 between two calls can be checked.
    EXPECT_EQ(proximoNumeroLoteNFe(), lote + 1);
    // The text carries "&", "=", "+" and "%" on purpose: each has a meaning in a form body and
    // would be changed or would split the field if sent unencoded.
    const std::string nota = "INCLUIR\r\nID_A03=NFe35261212345678000195550010000123451123456788\r\n"
                             "xObs_Z05=a&b=c +100%\r\nSALVAR";
    const std::string texto = textoLoteNFe(lote, {nota}, true);
    EXPECT_EQ(texto, "NumLote=" + std::to_string(lote) + "\r\nFormato=tx2\r\n" + nota + "\r\nignorarmodo=true");
    // Without the third argument there is no ignorarmodo line, and two notes follow each other
    // with a single line break between them.
    EXPECT_EQ(textoLoteNFe(5, {"INCLUIR\r\nSALVAR", "INCLUIR\r\nSALVAR"}),
              "NumLote=5\r\nFormato=tx2\r\nINCLUIR\r\nSALVAR\r\nINCLUIR\r\nSALVAR");

    FakeManager manager;
    // The insert only makes sure that company 1 has a row for the update; an existing row is kept
    // and overwritten just for this transaction.
    bancoCompartilhado().execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
    bancoCompartilhado().execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2, edoc_grupo = 'G', edoc_usuario = 'u',"
                    " edoc_senha = 's', edoc_delimitador = '|' where codigo_empresa = 1",
                    {manager.host(), manager.porta()});
    net::Settings http = net::defaultSettings();
    http.plainHttpCredentialHosts = {"127.0.0.1"};
    ClienteManager c(http, {});
    // Must come after the update above, since the client takes the manager's address and delimiter
    // from company 1's parameters.
    c.configurarManager(1);
    manager.responde("/ManagerAPIWeb/nfe/envia", "Lote recebido");
    c.validaException(c.post("/ManagerAPIWeb/nfe/envia", {{"arquivo", texto}}));
    const auto req = manager.requisicoes();
    ASSERT_EQ(req.size(), 1u);
    // One field in the body means that the note's own "&" and "=" created no others; the next
    // check decodes it and compares the whole text.
    EXPECT_EQ(FakeManager::contagem(req[0].body), 1u);
    EXPECT_EQ(FakeManager::campos(req[0].body).at("arquivo"), texto);
}

TEST_F(TX2Test, TheNotesTextIsStoredAndAFailedStoreSpoilsNothing) {
    bancoCompartilhado().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values ($1, 'D')", {kNota});
    EXPECT_TRUE(gravaArquivoTX2(kNota, "INCLUIR\r\nSALVAR"));
    db::Result r = bancoCompartilhado().execute("select arquivo_tx2 from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {kNota});
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "INCLUIR\r\nSALVAR");
    // A note that does not exist is reported as false and not as an error.
    EXPECT_FALSE(gravaArquivoTX2(kNota + 1, "INCLUIR\r\nSALVAR"));
    // A text the database refuses (not UTF-8): not stored, and the caller's transaction goes on.
    EXPECT_FALSE(gravaArquivoTX2(kNota, std::string("INCLUIR\xff\xfeSALVAR")));
    // In PostgreSQL a refused statement normally blocks the rest of the transaction. That the
    // select below still works, and finds the earlier text, shows that the failure was confined to
    // the store itself; a caller halfway through other work depends on this.
    ASSERT_TRUE(bancoCompartilhado().InTransaction());
    r = bancoCompartilhado().execute("select arquivo_tx2 from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {kNota});
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "INCLUIR\r\nSALVAR");
}
