// The card steps around the NF-e send: which notes are card-paid, the pre-authorization check
// (validity against the server's clock, status, amount to the cent), the checkout's refusal and
// its absence, and the capture that sends a failed note back to processing.
#include "edoc/nfe/pos_envio_nfe.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <utility>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Ids of this suite: notes, orders and species from 132100 on.
struct PosEnvioCartaoTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    std::vector<std::pair<std::string, CorLog>> log;
    std::vector<std::string> consultas, capturas;
    // Scripted checkout answers. Under "OK" the note passes on; the tests that set another text
    // expect that text in the log as a red line.
    std::string respostaConsulta = "OK", respostaCaptura = "OK";
    LogManager registra = [this](const std::string& t, CorLog c) { log.emplace_back(t, c); };

    void SetUp() override {
        // The connection is shared between suites, so a transaction left open is dropped first;
        // the rows below live in a new one that TearDown rolls back.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // Only 132100 has both type 'CT' and integration 1, the pair that takes a note to the
        // checkout. 132101 lacks the integration and 132102 lacks the type, so each rule is tested
        // alone.
        banco.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api)"
                      " values (132100, 'Cartão checkout', 'CT', 1), (132101, 'Cartão maquininha', 'CT', 0),"
                      " (132102, 'Carteira', 'CA', 1)");
        banco.execute("insert into orbek_fin.cliente (codigo_cliente) values (132100)");
        CheckoutCartao c;
        // Each callback records the order it was asked about before answering, so a test can tell
        // a note that was skipped from one that was asked and passed.
        c.consultarPagamento = [this](const std::string& p, std::string&) {
            consultas.push_back(p);
            return respostaConsulta;
        };
        c.capturarTransacao = [this](const std::string& p, std::string&) {
            capturas.push_back(p);
            return respostaCaptura;
        };
        RegistraCheckoutCartao(std::move(c));
    }
    void TearDown() override {
        // The registered callbacks hold a pointer to this fixture, so they are replaced by an
        // empty checkout before it is destroyed; otherwise a later call would reach a dead object.
        RegistraCheckoutCartao({});
        if (banco.InTransaction()) banco.Rollback();
    }
    // A note (id = order = outgoing note) of the species, its total and situation.
    void nota(double id, double especie, double total, const char* situacao = "D") {
        // One id serves as note, number, order and outgoing note, which is why the expected
        // messages can name the order by the note's id.
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, forma_emissao, modelo, serie) values ($1, $2, $1, 1, 'S', 1, '55', '1')",
                      {db::Value(id), db::Value(std::string(situacao))});
        banco.execute("insert into orbek_ven.pedido (sequencial_pedido, id_especie_cobranca) values ($1, $2)",
                      {db::Value(id), db::Value(especie)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido,"
                      " codigo_cliente, especie, numero_nota, valor_total) values ($1, $1, $1, 132100, 'NFE', $1, $2)",
                      {db::Value(id), db::Value(total)});
    }
    // A settled payment row of the order; Vigencia an interval from the server's now, or "" for none.
    void pagamento(double pedido, const std::string& vigencia, double status, double valor) {
        // In PostgreSQL localtimestamp is the transaction's start time and stands still during a
        // test, so "-1 minute" is always expired and "1 minute" cannot run out while the test
        // runs.
        banco.execute("insert into orbek_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
                      " operacao, data, vigencia_autorizacao, status, valor) values"
                      " (nextval('orbek_ven.sq_historico_transacao_cartao'), $1, 'F', localtimestamp,"
                      " case when $2 = '' then null else localtimestamp + $2::interval end, $3, $4)",
                      {db::Value(pedido), db::Value(vigencia), db::Value(status), db::Value(valor)});
    }
    std::string situacao(double id) {
        return valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {db::Value(id)}));
    }
    // Keeps the order of the log, so the refusal reasons can be compared as a sequence with the
    // notes that caused them.
    std::vector<std::string> vermelhas() const {
        std::vector<std::string> r;
        for (const auto& [t, c] : log)
            if (c == CorLog::Vermelho) r.push_back(t);
        return r;
    }
};

TEST_F(PosEnvioCartaoTest, NotesNotPaidThroughTheCheckoutCallNothingAndLogNothing) {
    nota(132110, 132101, 100, "A");  // card, but not through the checkout
    nota(132111, 132102, 100, "A");  // wallet species
    // Both payments are pending and cover 10 of 100. Had the check looked at them it would have
    // refused the notes, so an empty result means they were passed over.
    pagamento(132110, "1 hour", 1, 10);
    pagamento(132111, "1 hour", 1, 10);
    EXPECT_TRUE(verificarPagamentosCartao({132110, 132111}, registra).empty());
    EXPECT_TRUE(capturarVendasCartao({132110, 132111}, registra).empty());
    EXPECT_TRUE(consultas.empty());
    EXPECT_TRUE(capturas.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(situacao(132110), "A");
}

TEST_F(PosEnvioCartaoTest, ThePreAuthorizationMustBeValidPaidOrAuthorizedAndCoverTheTotalToTheCent) {
    // The pending, denied and unknown rows authorize 100 for a total of 50, so the status is their
    // one reason for refusal; the last row has a good status and fails by a cent alone.
    const struct {
        const char* caso;
        const char* vigencia;
        double status, valor, total;
        const char* motivo;  // "" passes
    } casos[] = {
        {"valid later than the server's time, paid", "1 hour", 2, 100, 100, ""},
        {"authorized", "1 minute", 7, 1234.56, 1234.56, ""},
        {"ended before the server's time", "-1 minute", 2, 100, 100,
         "A Pré Autorização do Cartão de Crédito do Pedido 132122 expirou!"},
        {"pending", "1 hour", 1, 100, 50, "A Pré Autorização do Cartão de Crédito do Pedido 132123 está com status (Pendente)"},
        {"denied", "1 hour", 3, 100, 50, "A Pré Autorização do Cartão de Crédito do Pedido 132124 está com status (Negado)"},
        {"unknown status", "1 hour", 9, 100, 50, "A Pré Autorização do Cartão de Crédito do Pedido 132125 está com status (Chargeback)"},
        {"one cent more", "1 hour", 7, 1234.56, 1234.57,
         "O Valor da Nota Fiscal (1.234,57) ultrapassa o valor Pré Autorizado no Cartão de Crédito (1.234,56)"},
    };
    std::vector<double> ids;
    // Row i gets order 132120 + i, and the messages above carry those numbers: the third row is
    // 132122. A row inserted in the middle shifts the later ones, and the 132127 expected below
    // too.
    double id = 132120;
    for (const auto& c : casos) {
        nota(id, 132100, c.total);
        pagamento(id, c.vigencia, c.status, c.valor);
        ids.push_back(id++);
    }
    nota(id, 132100, 10);  // no settled payment row at all: expired
    pagamento(id, "1 day", 7, 10);
    // The row would pass on validity, status and value (1 day, 7, 10 for 10). Changing its
    // operation from 'F' to 'V' is enough for the check to find no settled payment.
    banco.execute("update orbek_ven.historico_transacao_cartao set operacao = 'V' where sequencial_pedido = $1", {db::Value(id)});
    ids.push_back(id);

    const std::vector<double> recusadas = verificarPagamentosCartao(ids, registra);
    std::vector<double> esperadas;
    std::vector<std::string> motivos;
    // The expected lists are built in the order of the table, since both the returned ids and the
    // red lines must follow the order of the notes asked.
    for (std::size_t i = 0; i < std::size(casos); ++i)
        if (*casos[i].motivo) {
            esperadas.push_back(ids[i]);
            motivos.emplace_back(casos[i].motivo);
        }
    esperadas.push_back(id);
    motivos.emplace_back("A Pré Autorização do Cartão de Crédito do Pedido 132127 expirou!");
    EXPECT_EQ(recusadas, esperadas);
    EXPECT_EQ(vermelhas(), motivos);
    // The checkout is asked once for each of the eight notes, those refused afterwards included.
    EXPECT_EQ(consultas.size(), ids.size());
    EXPECT_EQ(log.front().first, "Integração Vendas Cartão - Consultando Pagamento ...NFE 132120");
    for (double n : ids) EXPECT_EQ(situacao(n), "D") << n;  // the check writes nothing
}

TEST_F(PosEnvioCartaoTest, ACheckoutRefusalOrNoCheckoutRefusesTheNoteAndTheOthersGoOn) {
    // This note has no payment row, yet the single red line expected is the checkout's own text
    // and not the expiry: a refusal by the checkout ends the check of that note.
    nota(132130, 132100, 10);
    nota(132131, 132100, 10);
    pagamento(132131, "1 hour", 2, 10);
    respostaConsulta = "Pedido não encontrado no checkout";
    EXPECT_EQ(verificarPagamentosCartao({132130}, registra), std::vector<double>{132130});
    EXPECT_EQ(vermelhas(), std::vector<std::string>{"Pedido não encontrado no checkout"});

    log.clear();
    // An empty checkout stands for none registered. 132131 has a valid payment and is refused all
    // the same, and the message logged twice shows that the first refusal does not stop the second
    // note.
    RegistraCheckoutCartao({});
    EXPECT_EQ(verificarPagamentosCartao({132130, 132131}, registra), (std::vector<double>{132130, 132131}));
    EXPECT_EQ(vermelhas(), (std::vector<std::string>{kMsgCheckoutIndisponivel, kMsgCheckoutIndisponivel}));
    EXPECT_EQ(situacao(132130), "D");
}

TEST_F(PosEnvioCartaoTest, ARefusedNoteLeavesTheBatchInTypingAndTheOthersStayInOrder) {
    nota(132150, 132102, 10);  // not card-paid
    nota(132151, 132100, 10);  // expired
    nota(132152, 132100, 10);  // valid
    pagamento(132151, "-1 hour", 2, 10);
    pagamento(132152, "1 hour", 2, 10);
    std::vector<NotaSelecionadaNFe> lote(3);
    for (int i = 0; i < 3; ++i) lote[i].id_nota_fiscal = 132150 + i;
    // The batch is changed in place: the middle note is taken out, and the two left keep their
    // relative order.
    retirarRecusadasCartao(lote, registra);
    ASSERT_EQ(lote.size(), 2u);
    EXPECT_EQ(lote[0].id_nota_fiscal, 132150);
    EXPECT_EQ(lote[1].id_nota_fiscal, 132152);
    // Taking a note out of the batch leaves its stored situation alone, so it can still be sent
    // later.
    EXPECT_EQ(situacao(132151), "D");
    EXPECT_EQ(vermelhas(), std::vector<std::string>{"A Pré Autorização do Cartão de Crédito do Pedido 132151 expirou!"});
}

TEST_F(PosEnvioCartaoTest, OnlyAuthorizedNotesAreCapturedAndAFailedCaptureGoesBackToProcessing) {
    // The two notes differ only in their stored situation; the ids passed in say nothing of it, so
    // the capture has to read it from the table.
    nota(132140, 132100, 10, "A");
    nota(132141, 132100, 10, "D");
    EXPECT_TRUE(capturarVendasCartao({132140, 132141}, registra).empty());
    EXPECT_EQ(capturas, std::vector<std::string>{"132140"});
    // One announcement and one result for the captured note; the note in typing adds no line.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "Integração Vendas Cartão - Atualizando valor da transação ...NFE 132140");
    EXPECT_EQ(log[1], std::make_pair(std::string("Integração Vendas Cartão - Transação OK"), CorLog::Verde));
    EXPECT_EQ(situacao(132140), "A");

    log.clear();
    respostaCaptura = "Transação não pode ser capturada";
    // The failed id is returned as well as logged, and the note's situation goes from "A" to "P".
    EXPECT_EQ(capturarVendasCartao({132140}, registra), std::vector<double>{132140});
    EXPECT_EQ(vermelhas(), std::vector<std::string>{"Transação não pode ser capturada"});
    EXPECT_EQ(situacao(132140), "P");  // a resolve captures it again once authorized
    EXPECT_EQ(situacao(132141), "D");
}

} // namespace
