// A coupon's consult answer read into the record, and the coupon updates on the point-of-sale
// connection (a second session on the test's database registered as the host's).
#include "edoc/pos/nfce_cupom.h"
#include "platform/db/db.h"
#include "tests/edoc/pos/apoio_nfce.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;

namespace {

const std::string kChaveCupom = "51201211222333000181650010000001231000001234";

// An answer of the 13 fields with the situation word and the text given.
std::string respostaCupom(const std::string& situacao, const std::string& texto, const std::string& dataAut = "",
                     const std::string& resto = "") {
    // The reader goes by position: protocol, key, return code, text, situation, e-mail flag,
    // addresses, an empty field, authorisation date, number, series, another empty field and the
    // XML. The two empty places must stay, or the values after them shift by one.
    return "135100000001|" + kChaveCupom + "|100|" + texto + "|" + situacao + "|S|a@b.com||" + dataAut + "|123|1|" + "|" +
           resto;
}

// The connection is an argument so that the same read can be made in the host's session and in the
// shared one, which is how a test tells a committed change from an open one. A database null comes
// back as a visible marker, distinct from an empty text. The query must yield a row.
std::string valorCupom(db::Database& b, const std::string& sql) {
    db::Result r = b.execute(sql);
    return PQgetisnull(r.get(), 0, 0) ? std::string("<null>") : std::string(PQgetvalue(r.get(), 0, 0));
}

} // namespace

// Word and text are read together: REJEITADA with an invalid CNPJ gives D, while the same word
// with Duplicidade in the text gives P. The final words win over a doubtful text, so AUTORIZADA
// with "retorno NULL" stays A although REJEITADA with it becomes P.
TEST(NFCeConsulta, TheSituationWordAndTheTextsOfADocumentOnItsWayDecideTheCode) {
    struct Caso {
        const char* situacao;
        const char* texto;
        // A word with no code of its own passes through as it came, as RECEBIDA with Aguardando
        // does, and an empty word stays empty.
        const char* esperado;
    };
    const Caso casos[] = {
        {"AUTORIZADA", "Autorizado o uso da NFC-e", "A"},
        {"autorizada", "Autorizado o uso da NFC-e", "A"},
        {"CANCELADA", "Cancelamento homologado", "C"},
        {"DENEGADA", "Uso denegado", "G"},
        {"REJEITADA", "Rejeição: CNPJ do emitente inválido", "D"},
        {"INUTILIZADA", "Inutilização homologada", "D"},
        {"REJEITADA", "Rejeição: Duplicidade de NF-e", "P"},
        {"", "Lote em processamento", "P"},
        {"REJEITADA", "NFC-e NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "P"},
        {"REJEITADA", "nfc-e nao consta na base de dados da sefaz", "P"},
        {"RECEBIDA", "Operation timed out", "P"},
        {"REGISTRADA", "Documento enviado", "P"},
        {"REJEITADA", "retorno NULL", "P"},
        {"AUTORIZADA", "retorno NULL", "A"},
        {"CANCELADA", "xMotivo null", "C"},
        {"RECEBIDA", "Aguardando", "RECEBIDA"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " / " + c.texto);
        // Collects the codes the description lookup is asked for, to show that it is called once
        // with the final code and not at all when the situation is empty.
        std::vector<std::string> pedidos;
        const TRetornoManager r = InterpretarConsultaManager(
            respostaCupom(c.situacao, c.texto), "|", 135100,
            [&](const std::string& s) { pedidos.push_back(s); return "desc " + s; });
        EXPECT_EQ(r.situacao, c.esperado);
        EXPECT_EQ(r.descricaoSituacao, *c.esperado ? "desc " + std::string(c.esperado) : "");
        EXPECT_EQ(pedidos.size(), *c.esperado ? 1u : 0u);
    }
}

TEST(NFCeConsulta, TheFieldsAndTheRecipientXmlAreReadInOrder) {
    // The XML holds a bar itself. As the last field it must take the rest of the answer, so that
    // x|y stays whole instead of being cut after x.
    const TRetornoManager r = InterpretarConsultaManager(
        respostaCupom("AUTORIZADA", "Autorizado", "19/12/2026 10:11:12", "<nfeProc>x|y</nfeProc>"), "|", 135100, {});
    EXPECT_EQ(r.protocolo, "135100000001");
    EXPECT_EQ(r.chaveAcesso, kChaveCupom);
    EXPECT_EQ(r.digitoChaveAcesso, "4");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.eMailEnviado, "S");
    EXPECT_EQ(r.destinatariosEmail, "a@b.com");
    EXPECT_EQ(r.dataAutorizacao, "19/12/2026 10:11:12");
    EXPECT_EQ(r.numero_documento, "123");
    EXPECT_EQ(r.serie_documento, "1");
    EXPECT_EQ(r.xmlDestinatario, "<nfeProc>x|y</nfeProc>");
    EXPECT_EQ(r.id_documento, 135100);
    // A failed description: the warning, an empty description, the situation kept.
    std::vector<std::string> avisos;
    // The lookup throws here, and the warning callback receives a fixed sentence with the
    // exception's text appended. The exception must not escape, because the situation A does not
    // depend on the description.
    const TRetornoManager f = InterpretarConsultaManager(
        respostaCupom("AUTORIZADA", "Autorizado"), "|", 135100,
        [](const std::string&) -> std::string { throw std::runtime_error("sem função"); },
        [&](const std::string& a) { avisos.push_back(a); });
    EXPECT_EQ(f.situacao, "A");
    EXPECT_EQ(f.descricaoSituacao, "");
    EXPECT_EQ(avisos, std::vector<std::string>{"Ocorreu o seguinte erro ao buscar a situação da NFCe:sem função"});
}

struct NFCeCupomTest : ::testing::Test {
    test::HostPDVTeste host;
    // A failed ASSERT in SetUp keeps the test body from running without a connection, while
    // TearDown still runs. The first coupon is dated at the start of the month, apart from the
    // current time, so that an emission date moved to now would show.
    void SetUp() override {
        ASSERT_TRUE(host.abre());
        // Coupons 135201 (typing, emitted earlier this month) and 135202 (processing).
        ConexaoPontoVenda().execute(
            "insert into orbek_pdv.cupom (id_cupom, codigo_empresa, situacao, data_emissao) values"
            " (135201, 13501, 'D', date_trunc('month', localtimestamp) + interval '1 minute'),"
            " (135202, 13501, 'P', localtimestamp(0) - interval '1 minute')");
    }
    void TearDown() override { host.fecha(); }
    std::string um(const std::string& sql) { return valorCupom(ConexaoPontoVenda(), sql); }
};

TEST_F(NFCeCupomTest, AnAuthorisationWithoutDateStoresNowAndTheEmissionDateNoLongerMoves) {
    // Read before the authorisation and in the same session, so that the later comparison shows
    // the stored date unchanged to the last digit.
    const std::string emissao = um("select data_emissao from orbek_pdv.cupom where id_cupom = 135201");
    TRetornoManager r = InterpretarConsultaManager(respostaCupom("AUTORIZADA", "Autorizado"), "|", 135201, {});
    MarcarCupomAutorizado(r);
    EXPECT_EQ(um("select situacao || ' ' || numero_protocolo || ' ' || chave_acesso from orbek_pdv.cupom"
                 " where id_cupom = 135201"),
              "A 135100000001 " + kChaveCupom);
    // In PostgreSQL localtimestamp is fixed at the start of the transaction, so this compares with
    // that start and not with the clock. The five seconds leave room for a value taken from the
    // clock or rounded to the second.
    EXPECT_EQ(um("select abs(extract(epoch from data_autorizacao - localtimestamp)) < 5 from orbek_pdv.cupom"
                 " where id_cupom = 135201"),
              "t");
    AtualizarDataEmissaoCupom(135201);
    EXPECT_EQ(um("select data_emissao from orbek_pdv.cupom where id_cupom = 135201"), emissao);
    // A coupon not yet authorised takes the current date.
    AtualizarDataEmissaoCupom(135202);
    EXPECT_EQ(um("select abs(extract(epoch from data_emissao - localtimestamp)) < 5 from orbek_pdv.cupom"
                 " where id_cupom = 135202"),
              "t");
    // The host's transaction is still open: the writers committed nothing of it.
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
    // Another session cannot see the rows of an open transaction. A commit inside one of the
    // writers would publish the coupon and turn this count into 1.
    EXPECT_EQ(valorCupom(test::bancoCompartilhado(), "select count(*) from orbek_pdv.cupom where id_cupom = 135201"), "0");
}

TEST_F(NFCeCupomTest, TheAuthorisationDateOfTheAnswerIsStoredAndABadOneChangesNothing) {
    MarcarCupomAutorizado(InterpretarConsultaManager(respostaCupom("AUTORIZADA", "ok", "19/12/2026 10:11:12"), "|", 135201, {}));
    EXPECT_EQ(um("select data_autorizacao from orbek_pdv.cupom where id_cupom = 135201"), "2026-12-19 10:11:12");
    try {
        // This text cannot be read as a date, so the mark must throw. The check uses rfind at
        // position 0 to test the start of the message and leaves its remainder free.
        MarcarCupomAutorizado(InterpretarConsultaManager(respostaCupom("AUTORIZADA", "ok", "amanhã"), "|", 135202, {}));
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind(kMsgFalhaAutorizado, 0), 0u) << e.what();
    }
    EXPECT_EQ(um("select situacao from orbek_pdv.cupom where id_cupom = 135202"), "P");
    // After a failed statement PostgreSQL refuses further work in the transaction until a
    // rollback, which would also take the host's own changes. The bad date must therefore leave
    // the transaction usable.
    EXPECT_FALSE(ConexaoPontoVenda().InFailedTransaction());
}

TEST_F(NFCeCupomTest, EachSituationUpdateSetsItsCodeAndWithoutAHostTransactionCommitsItsOwn) {
    // Each move leaves only the situations it may leave; from another it refuses and writes nothing.
    struct Caso {
        const char* antes;
        // Processing is wrapped in lambdas because its second argument has a default, which a
        // function pointer does not carry. With P as that argument the move from P is accepted;
        // without it a coupon already in P is refused.
        std::function<void(double)> marca;
        const char* depois;
        bool recusa;
    };
    const Caso casos[] = {
        {"P", MarcarCupomDenegado, "G", false},
        {"P", MarcarCupomDigitacao, "D", false},
        {"D", [](double id) { MarcarCupomProcessamento(id); }, "P", false},
        {"P", [](double id) { MarcarCupomProcessamento(id, "P"); }, "P", false},
        {"I", MarcarCupomNaoTransmitido, "B", false},
        {"A", MarcarCupomDigitacao, "A", true},
        {"P", [](double id) { MarcarCupomProcessamento(id); }, "P", true},  // claimed already
        {"C", [](double id) { MarcarCupomProcessamento(id); }, "C", true},
        {"D", MarcarCupomDenegado, "D", true},
    };
    for (const Caso& c : casos) {
        // Sets the starting situation by plain SQL, past the rules of the writers, so that a case
        // does not depend on what the one before left.
        ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = $1 where id_cupom = 135202", {db::Value(std::string(c.antes))});
        bool recusou = false;
        try {
            c.marca(135202);
        } catch (const std::exception& e) {
            recusou = true;
            EXPECT_NE(std::string(e.what()).find("está na situação \"" + std::string(c.antes) + "\""), std::string::npos) << e.what();
        }
        EXPECT_EQ(recusou, c.recusa) << c.antes << " -> " << c.depois;
        EXPECT_EQ(um("select situacao from orbek_pdv.cupom where id_cupom = 135202"), c.depois) << c.antes;
        EXPECT_FALSE(ConexaoPontoVenda().InFailedTransaction());
    }
    // Ends the host's transaction and drops the fixture's coupons with it. The new coupon and its
    // mark then have to be committed for the shared session to see them.
    ConexaoPontoVenda().Rollback();
    ConexaoPontoVenda().execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, situacao) values (135203, 13501, 'D')");
    MarcarCupomProcessamento(135203);
    EXPECT_EQ(valorCupom(test::bancoCompartilhado(), "select situacao from orbek_pdv.cupom where id_cupom = 135203"), "P");
    // The row was committed, so closing the host's session does not take it back and it has to be
    // deleted here.
    test::bancoCompartilhado().execute("delete from orbek_pdv.cupom where id_cupom = 135203");
}
