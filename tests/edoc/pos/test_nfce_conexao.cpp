// The point-of-sale side of the manager: the host's connection registered as the point-of-sale one
// (a second session on the test's database), the manager set-up of a terminal, the batch numbers,
// the card brand codes and the accent replacement of manager answers.
#include "edoc/pos/nfce.h"
#include "edoc/pos/nfce_envio.h"
#include "edoc/manager/servicos_edoc.h"
#include "platform/db/db.h"
#include "tests/edoc/pos/apoio_nfce.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;

namespace {

// Company 13501 with its point-of-sale settings and terminals 135011 and 135012; company 13502
// has terminals but no settings.
constexpr double kEmpresaPDV = 13501;
// The tests search the log, the server address and the error messages for this exact text, so it
// must not be contained in another setting of the company.
constexpr const char* kSenhaPDV = "s3gr3d0-pdv";

// Gives the first column of the first row as text, on whichever connection the caller passes. SQL
// null comes back as "<null>", so it can't be mistaken for an empty string.
std::string umConexaoPDV(db::Database& b, const std::string& sql) {
    db::Result r = b.execute(sql);
    return PQgetisnull(r.get(), 0, 0) ? std::string("<null>") : std::string(PQgetvalue(r.get(), 0, 0));
}

} // namespace

// Each test gets its own session and transaction: SetUp opens and fills them, and TearDown rolls
// back what is still open, removes the registration and closes the handle. GoogleTest also runs
// TearDown when SetUp stops at a failed ASSERT, and fecha copes with a session that never opened.
struct NFCeConexaoTest : ::testing::Test {
    test::HostPDVTeste host;  // the point-of-sale host's own session
    std::vector<std::string> log;

    void SetUp() override {
        ASSERT_TRUE(host.abre());
        db::Database& b = ConexaoPontoVenda();
        // Everything the test writes stays in the host's transaction and goes with it.
        test::criaEmpresaPDVTeste(b, 13501, "11.222.333/0001-81", "127.0.0.1", "8085", kSenhaPDV, "2");
        // Company 13502 gets a series and a terminal but no row in parametros, so a refusal to
        // load it comes from the manager settings alone.
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, cgc) values"
                  " (13502, 'SEM PARAMETROS', '99.888.777/0001-66')");
        b.execute("insert into orbek_pdv.parametros_venda (codigo_empresa, serie) values (13502, '3')");
        // Terminal 135011 leaves its contingency type at 0 and its reason null to exercise the
        // defaults, while 135012 fills both. The printers differ, so nfce_impressora tells which
        // row was read.
        b.execute("insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, nfce_impressora, forma_impressao,"
                  " tipo_emissao_contingencia, contingencia_motivo) values"
                  " (135011, 13501, 1, 'BALCAO', 'E', 0, null), (135012, 13501, 1, 'CAIXA2', 'E', 5, 'Sefaz lenta'),"
                  " (135021, 13502, 1, 'OUTRA', 'E', null, null)");
    }
    void TearDown() override { host.fecha(); }
    // The log callback holds the fixture's this pointer, so the returned object must not outlive
    // the test.
    NFCePontoVenda novo() {
        return NFCePontoVenda(net::defaultSettings(), [this](const std::string& t, CorLog) { log.push_back(t); });
    }
    // A column name can't be a bound parameter, so it is joined into the SQL and must come from a
    // literal in the test. The value is bound, and a null pointer stores SQL null.
    void muda(const std::string& coluna, const char* valor) {
        ConexaoPontoVenda().execute("update orbek_pdv.parametros set " + coluna + " = $1 where codigo_empresa = 13501",
                                    {valor ? db::Value(std::string(valor)) : db::Value()});
    }
};

TEST_F(NFCeConexaoTest, ATerminalReadsItsOwnRowAndTerminalZeroAnyRowOfTheCompany) {
    NFCePontoVenda pdv = novo();
    pdv.setarParametrosEDocNFCe(kEmpresaPDV, TTipoConexao::tcDBE, 135012, TOrigemEnvio_Log::oeThreadEnvio);
    ASSERT_TRUE(pdv.cliente().configurado());
    EXPECT_EQ(pdv.cliente().delimitador(), "|");
    ASSERT_TRUE(pdv.parametros());
    EXPECT_EQ(pdv.parametros()->nfce_impressora, "CAIXA2");
    EXPECT_EQ(pdv.parametros()->tipo_emissao_contingencia, 5);
    EXPECT_EQ(pdv.parametros()->contingencia_motivo, "Sefaz lenta");
    EXPECT_EQ(pdv.parametros()->serie_nfe, "2");
    // The company was stored as 11.222.333/0001-81; the settings carry its digits only.
    EXPECT_EQ(pdv.parametros()->edoc.cnpj, "11222333000181");
    EXPECT_EQ(pdv.origemEnvio(), TOrigemEnvio_Log::oeThreadEnvio);
    EXPECT_EQ(pdv.tipoConexao(), TTipoConexao::tcDBE);

    // Terminal 0: the company's first terminal row; 0 and an empty reason take the defaults.
    pdv.setarParametrosEDocNFCe(kEmpresaPDV, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oePDV);
    ASSERT_TRUE(pdv.parametros());
    EXPECT_EQ(pdv.parametros()->nfce_impressora, "BALCAO");
    EXPECT_EQ(pdv.parametros()->tipo_emissao_contingencia, 9);
    EXPECT_EQ(pdv.parametros()->contingencia_motivo, kMotivoContingenciaAutomatica);
    // Kept as the reference for the calls below that find no row and must leave the client as it
    // was.
    const std::string endereco = pdv.cliente().ServerURL();
    EXPECT_NE(endereco.find("127.0.0.1:8085"), std::string::npos);

    // No row (a terminal of another company, a company without settings): nothing changes.
    for (auto [empresa, terminal] : {std::pair{kEmpresaPDV, 135021.0}, std::pair{13502.0, 135021.0}}) {
        // These calls return without throwing. They pass a different origin, oeGerenciadoreDOC, so
        // an origin changed before the row was looked up would show in the last check.
        pdv.setarParametrosEDocNFCe(empresa, TTipoConexao::tcDBE, terminal, TOrigemEnvio_Log::oeGerenciadoreDOC);
        EXPECT_EQ(pdv.cliente().ServerURL(), endereco);
        EXPECT_EQ(pdv.parametros()->nfce_impressora, "BALCAO");
        EXPECT_EQ(pdv.origemEnvio(), TOrigemEnvio_Log::oePDV);
    }
    // The password reaches neither the log nor the address.
    for (const std::string& l : log) EXPECT_EQ(l.find(kSenhaPDV), std::string::npos) << l;
    EXPECT_EQ(endereco.find(kSenhaPDV), std::string::npos);
    // The host's transaction is still its own.
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
}

TEST_F(NFCeConexaoTest, AMissingSettingIsRefusedInOrderAndThePreviousSettingsStay) {
    struct Caso {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    };
    // Each case spoils a single column and leaves the others valid, so the message shows which
    // check refused. Between them the cases cover null, empty and spaces only.
    const Caso casos[] = {
        {"edoc_host", " ", "Atenção! Host não configurado!"},
        {"edoc_porta", nullptr, "Atenção! Porta não configurada!"},
        {"edoc_grupo", "", "Atenção! Grupo não configurado!"},
        {"edoc_usuario", "  ", "Atenção! Usuario não configurado!"},
        {"edoc_senha", nullptr, "Atenção! Senha não configurada!"},
        // Host and login complete, the delimiter alone missing or blank.
        {"edoc_delimitador", "", "Atenção! Delimitador não configurado!"},
        {"edoc_delimitador", "  ", "Atenção! Delimitador não configurado!"},
        {"edoc_delimitador", nullptr, "Atenção! Delimitador não configurado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " = " + (c.valor ? std::string("'") + c.valor + "'" : "null"));
        NFCePontoVenda pdv = novo();
        // A valid set-up for terminal 135011 comes first, so there is something to preserve. The
        // refused call then asks for 135012 with another origin: a partly applied change would
        // show as printer CAIXA2 or origin oeThreadEnvio.
        pdv.setarParametrosEDocNFCe(kEmpresaPDV, TTipoConexao::tcDBE, 135011, TOrigemEnvio_Log::oePDV);
        const std::string endereco = pdv.cliente().ServerURL();
        // The savepoint undoes the spoiled column alone, so the next case starts from complete
        // settings while the fixture's rows stay in the open transaction.
        ConexaoPontoVenda().execute("savepoint caso");
        muda(c.coluna, c.valor);
        try {
            pdv.setarParametrosEDocNFCe(kEmpresaPDV, TTipoConexao::tcDBE, 135012, TOrigemEnvio_Log::oeThreadEnvio);
            // ADD_FAILURE doesn't leave the test, so the checks and the return to the savepoint
            // still run for this case.
            ADD_FAILURE() << "aceito";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
            EXPECT_EQ(std::string(e.what()).find(kSenhaPDV), std::string::npos);
        }
        EXPECT_TRUE(pdv.cliente().configurado());
        EXPECT_EQ(pdv.cliente().ServerURL(), endereco);
        EXPECT_EQ(pdv.parametros()->nfce_impressora, "BALCAO");
        EXPECT_EQ(pdv.origemEnvio(), TOrigemEnvio_Log::oePDV);
        ConexaoPontoVenda().execute("rollback to savepoint caso");
    }
}

TEST_F(NFCeConexaoTest, BatchNumbersComeFromEachKindsSequenceInsideTheHostsTransaction) {
    NFCePontoVenda pdv = novo();
    const double nfce1 = pdv.GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE);
    const double nfce2 = pdv.GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE);
    const double nfe1 = pdv.GerarNFCeNumeroLote(TTipoEnvioNFCe::TeNFE);
    // TeCFE draws from the same sequence as TeNFE: the check on sq_numero_lote_nfe below expects
    // this number as its last value.
    const double nfe2 = pdv.GerarNFCeNumeroLote(TTipoEnvioNFCe::TeCFE);
    // Only growth is required, not a step of one, because PostgreSQL sequences don't go back on
    // rollback and can have gaps.
    EXPECT_GT(nfce2, nfce1);
    EXPECT_GT(nfe2, nfe1);
    // The number is a double; the cast to long long gives text without decimals, as the database
    // writes it.
    EXPECT_EQ(umConexaoPDV(ConexaoPontoVenda(), "select last_value from orbek_pdv.sq_numero_lote_nfce"),
              std::to_string(static_cast<long long>(nfce2)));
    EXPECT_EQ(umConexaoPDV(ConexaoPontoVenda(), "select last_value from orbek_pdv.sq_numero_lote_nfe"),
              std::to_string(static_cast<long long>(nfe2)));
    // Nothing of the host's open work was committed on the way.
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
    // The two terminals exist only in the uncommitted work, so finding them shows it wasn't rolled
    // back either.
    EXPECT_EQ(umConexaoPDV(ConexaoPontoVenda(), "select count(*) from orbek_pdv.pdv where codigo_empresa = 13501"), "2");
}

TEST_F(NFCeConexaoTest, WithoutARegisteredConnectionEveryCallRefusesAndTheHostsHandleStaysOpen) {
    // This ends the transaction SetUp opened and drops the company and its terminals, so nothing
    // after it may count on those rows.
    ConexaoPontoVenda().Rollback();
    RetirarConexaoPontoVenda();
    // The handle is borrowed: taking it back leaves it open for the host.
    ASSERT_EQ(PQstatus(host.handle), CONNECTION_OK);
    // Plain libpq is used because ConexaoPontoVenda has no registered connection to offer here.
    PGresult* r = PQexec(host.handle, "select 1");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);

    NFCePontoVenda pdv = novo();
    // Counted through the shared test connection, since the point-of-sale one is gone. The same
    // count after the refusals shows that InserirLogTipoEmissao wrote no row.
    const std::string antes = umConexaoPDV(test::bancoCompartilhado(), "select count(*) from orbek_pdv.pdv_log_tipo_emissao");
    // A call passes only if it throws with exactly kMsgConexaoPDV; returning normally, or failing
    // for another reason, fails the test.
    auto recusa = [](auto&& chamada) {
        try {
            chamada();
            ADD_FAILURE() << "aceito";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), kMsgConexaoPDV);
        }
    };
    recusa([&] { pdv.setarParametrosEDocNFCe(kEmpresaPDV, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oePDV); });
    recusa([&] { pdv.GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE); });
    recusa([&] { AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, kEmpresaPDV, "x", db::DateTime()); });
    recusa([&] { InserirLogTipoEmissao(135011, "9", 1, kEmpresaPDV, "x", "U", "", TTipoConexao::tcDBE); });
    recusa([&] { InutilizarNFCe(pdv, "1", "10", "12", "Numeração saltada pelo PDV", true, TTipoEnvioNFCe::teNFCE); });
    EXPECT_FALSE(pdv.cliente().configurado());
    EXPECT_EQ(umConexaoPDV(test::bancoCompartilhado(), "select count(*) from orbek_pdv.pdv_log_tipo_emissao"), antes);

    // Registered again, the calls run.
    RegistrarConexaoPontoVenda(host.handle);
    EXPECT_GT(pdv.GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE), 0);
}

TEST(NFCeTextos, TheCardBrandIsTheFirstTextInCodeOrder) {
    // The brand's text may stand anywhere in the description, in either case, and the lowest
    // matching code wins. "HIPERCARD" also contains "HIPER" but gives 07, before 17; "Cielo
    // Crédito" gives 06 through the "elo" in it. Word order counts, so "CLUB DINERS" falls to 99,
    // as does an empty description.
    const std::pair<const char*, const char*> casos[] = {
        {"Visa Electron", "01"},       {"MASTERCARD DEBITO", "02"}, {"American Express", "03"},
        {"EXPRESS AMERICAN", "99"},    {"Sorocred", "04"},          {"Diners Club", "05"},
        {"CLUB DINERS", "99"},         {"HIPERCARD", "07"},         {"HIPER", "17"},
        {"Cielo Crédito", "06"},       {"ELO", "06"},               {"VALECARD", "24"},
        {"TICKET", "27"},              {"TICKET RESTAURANTE", "08"},  // "AURA" inside, tried first
        {"VR BENEFICIOS", "26"},       {"", "99"},
        {"Banes Card", "11"},          {"OUTRA", "99"},
    };
    for (auto [descricao, codigo] : casos) EXPECT_EQ(CodigoBandeiraCartao(descricao), codigo) << descricao;
}

TEST(NFCeTextos, AccentedLettersOfAnswersBecomePlainOnes) {
    // Letters outside the table pass unchanged, as "ëü" does, and the ordinal signs become a full
    // stop: "1ª" turns into "1.".
    const std::pair<const char*, const char*> casos[] = {
        {"Rejeição: Duplicidade de NFC-e", "Rejeicao: Duplicidade de NFC-e"},
        {"ÁÇÉÍÓÚ àèìòù ÂÊÎÔÛ ãõ", "ACEIOU aeiou AEIOU ao"},
        // Listed twice in the table: the first partner (lower case) wins.
        {"ËÜ ëü", "eu ëü"},
        {"Nº 12 1ª via", "N. 12 1. via"},
        {"sem acento", "sem acento"},
    };
    for (auto [de, para] : casos) EXPECT_EQ(ReplaceCaracteres(de), para) << de;
}
