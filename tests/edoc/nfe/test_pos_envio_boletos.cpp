// The boleto step after an NF-e send: which notes go to the run (authorized, not paid by
// duplicata), the send or re-send operation, the remittance types that produce nothing here, the
// homologation check that stops at the first account refused, and the IN-lists left empty.
#include "edoc/nfe/pos_envio_nfe.h"

#include "platform/db/db.h"
#include "platform/ui/messages.h"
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

// Ids of this suite from 132500 on: species 132500 "CA" (duplicata), 132501 "CO" (boleto).
struct PosEnvioBoletosTest : ::testing::Test {
    // The shared connection, on which the fixture's open transaction makes the uncommitted rows
    // visible to the code under test.
    db::Database& banco = bancoCompartilhado();
    ui::ScriptedDialogs dialogos;
    std::vector<std::pair<std::string, CorLog>> log;
    // Keeps every log line with its colour in order, so a test can look at the last one or require
    // that there were none.
    LogManager registra = [this](const std::string& t, CorLog c) { log.emplace_back(t, c); };
    // What one call of the production callback received, with the contents of key 9 at that
    // moment.
    struct Corrida {
        TOperacaoBoleto operacao;
        double empresa;
        std::vector<std::string> chave9;
    };
    std::vector<Corrida> corridas;
    // The answer the production callback gives; a test sets it to false to follow the failure
    // path.
    bool resultadoProducao = true;
    // Key 9 has to be read during the call, because gerenciarBoletos empties the lists before it
    // returns and a later look would find nothing.
    ProducaoBoletos producao = [this](TOperacaoBoleto op, double empresa) {
        corridas.push_back({op, empresa, chave(9)});
        return resultadoProducao;
    };

    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        banco.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values"
                      " (132500, 'Carteira', 'CA'), (132501, 'Boleto', 'CO')");
        // Number and digit matter to the tests: a refusal names the account as the two joined by a
        // hyphen, 13251-1 for the second one.
        banco.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito)"
                      " values (132500, 1, '13250', '0'), (132501, 1, '13251', '1')");
        // The only approved pair is the boleto species with account 132500. Account 132501 has no
        // row at all, which is what makes it the refused one.
        banco.execute("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                      " sequencial_conta_corrente, homologado) values (132500, 132501, 132500, 1)");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // A note (id = outgoing note) of company 7 with its situation and species, and one title on the
    // account (0: none) with its digitable line and supplier authorization.
    void nota(double id, const char* situacao, double especie, double conta = 132500, const char* linha = "",
              const char* supplier = "") {
        // The id also serves as the document number, and below as the outgoing note's key, so a
        // single number identifies the note in every table.
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, forma_emissao, modelo, serie) values ($1, $2, $1, 7, 'S', 1, '55', '1')",
                      {db::Value(id), db::Value(std::string(situacao))});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa,"
                      " id_especie_cobranca) values ($1, $1, 7, $2)",
                      {db::Value(id), db::Value(especie)});
        // The first title takes the note's id as its own, so a further title of the same note
        // needs a different one. Account 0 leaves the note without titles.
        if (conta != 0) titulo(id, id, especie, conta, linha, supplier);
    }
    // One more title of the note on the account.
    void titulo(double id, double nota, double especie, double conta, const char* linha = "",
                const char* supplier = "") {
        // The note is the last parameter, $6, although its column comes before the two texts. An
        // empty digitable line or authorization is stored as null by nullif, so the defaults mean
        // that the title has none.
        banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca,"
                      " sequencial_conta_corrente, sequencial_nota_saida, linha_digitavel_boleto, supplier_codigo_autorizacao)"
                      " values ($1, $2, $3, $6, nullif($4, ''), nullif($5, ''))",
                      {db::Value(id), db::Value(especie), db::Value(conta), db::Value(std::string(linha)),
                       db::Value(std::string(supplier)), db::Value(nota)});
        // The title is tied to the note here too, besides the column in its own row.
        banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                      " values ($1, $2)",
                      {db::Value(id), db::Value(nota)});
    }
    // Joins the log lines for failure messages.
    std::string textoLog() const {
        std::string t;
        for (const auto& l : log) t += l.first + "\n";
        return t;
    }
    // The cast to bigint drops any decimals, so an id comes back as "132510" and can be compared
    // as text. The ordering makes the result independent of the order of insertion.
    std::vector<std::string> chave(int c) {
        const db::Result r = banco.execute(
            "select numero::bigint::text from orbek.clausula_in where chave = $1 order by numero", {db::Value(double(c))});
        std::vector<std::string> v;
        for (int i = 0; i < PQntuples(r.get()); ++i) v.emplace_back(PQgetvalue(r.get(), i, 0));
        return v;
    }
};

// One note for each outcome: only 132510 is both authorized and of the boleto species, so it alone
// may reach key 9.
TEST_F(PosEnvioBoletosTest, OnlyAuthorizedNotesNotPaidByDuplicataGoToTheRunAndTheListsAreEmptiedAfter) {
    nota(132510, "A", 132501);
    nota(132511, "A", 132500, 0);  // duplicata, no title
    nota(132512, "P", 132501);  // still processing
    nota(132513, "R", 132501);  // rejected
    // Reading does not filter: all four notes come back, and leaving out the unsuitable ones is
    // the work of gerenciarBoletos.
    const std::vector<NotaBoleto> notas = lerNotasBoleto({132510, 132511, 132512, 132513});
    ASSERT_EQ(notas.size(), 4u);
    EXPECT_FALSE(gerenciarBoletos(notas, "SM", registra, producao));
    ASSERT_EQ(corridas.size(), 1u) << textoLog();
    EXPECT_EQ(corridas[0].operacao, TOperacaoBoleto::opEnviar);
    EXPECT_EQ(corridas[0].empresa, 7);
    EXPECT_EQ(corridas[0].chave9, std::vector<std::string>{"132510"});
    EXPECT_EQ(log.back(), std::make_pair(std::string("Geração dos Boletos Concluída..."), CorLog::Verde));
    // Both lists have to be empty after a successful run, so that nothing of it reaches the next
    // use of the session.
    EXPECT_TRUE(chave(7).empty());
    EXPECT_TRUE(chave(9).empty());
    EXPECT_TRUE(dialogos.messages().empty());

    // The same notes once more with production failing: the last line must then be the red one and
    // not the green conclusion.
    log.clear();
    resultadoProducao = false;
    gerenciarBoletos(notas, "SM", registra, producao);
    EXPECT_EQ(log.back(), std::make_pair(std::string("Falha no Envio dos Boletos!"), CorLog::Vermelho));
}

// The return value is true only for the two web service types, PM and PA, for which the production
// callback is not called. An unknown type gives false and no run.
TEST_F(PosEnvioBoletosTest, TheOperationAndTheRemittanceTypeDecideWhatRuns) {
    // The digitable line on its title is what makes this note a re-send; the next one has none.
    nota(132520, "A", 132501, 132500, "00190000090123456789012345678901234567890123");
    nota(132521, "A", 132501);
    nota(132522, "A", 132500);
    const struct {
        const char* caso;
        std::vector<double> notas;
        const char* tipo;
        int corridas;
        bool web;
    } casos[] = {
        {"first note with a digitable line: re-send", {132520, 132521}, "SM", 1, false},
        {"first note without: send", {132521, 132520}, "SM", 1, false},
        {"all duplicata: nothing, no line", {132522}, "SM", 0, false},
        {"web service, monthly", {132521}, "PM", 0, true},
        {"web service, automatic", {132521}, "PA", 0, true},
        {"unknown type", {132521}, "XX", 0, false},
    };
    for (const auto& c : casos) {
        // The callback and the log add to these members, so without clearing them a case would
        // count the runs of the one before.
        corridas.clear();
        log.clear();
        EXPECT_EQ(gerenciarBoletos(lerNotasBoleto(c.notas), c.tipo, registra, producao), c.web) << c.caso;
        ASSERT_EQ(static_cast<int>(corridas.size()), c.corridas) << c.caso << "\n" << textoLog();
        // When nothing is run, nothing may be logged either, not even a conclusion line.
        if (c.corridas == 0) {
            EXPECT_TRUE(log.empty()) << c.caso;
        }
    }
    // Runs the first case again to look at the operation. The first note has a digitable line, so
    // the whole run is a re-send, and the second note goes along in key 9 although it has none.
    corridas.clear();
    gerenciarBoletos(lerNotasBoleto({132520, 132521}), "SM", registra, producao);
    EXPECT_EQ(corridas.at(0).operacao, TOperacaoBoleto::opReenviar);
    EXPECT_EQ(corridas.at(0).chave9, (std::vector<std::string>{"132520", "132521"}));
}

// A title passes if its account is homologated or if it carries a supplier authorization; 132530
// relies on the second, 132531 on the first.
TEST_F(PosEnvioBoletosTest, ASupplierAuthorizationPassesAndTheFirstRefusedAccountStopsTheRun) {
    nota(132530, "A", 132501, 132501, "", "SUP-77");  // account not homologated, supplier code
    nota(132531, "A", 132501, 132500);                 // homologated
    EXPECT_TRUE(boletosHomologados({132530, 132531}));
    EXPECT_TRUE(dialogos.messages().empty());

    nota(132532, "A", 132501, 132501);  // not homologated
    nota(132533, "A", 132500, 132501);  // neither
    // 132531 passes and 132532 is refused, which ends the check with one message for the user.
    EXPECT_FALSE(boletosHomologados({132531, 132532, 132533}));
    ASSERT_EQ(dialogos.messages().size(), 1u);  // stopped at the first one refused
    EXPECT_TRUE(dialogos.texts().front().contains("13251-1"));

    // Through gerenciarBoletos one refused account holds back every note: 132531 would pass on its
    // own, yet production is not called and both lists end up empty.
    dialogos.clear();
    gerenciarBoletos(lerNotasBoleto({132531, 132532}), "SM", registra, producao);
    EXPECT_TRUE(corridas.empty());
    EXPECT_TRUE(chave(7).empty());
    EXPECT_TRUE(chave(9).empty());
}

// The check goes by the species of each title, not by that of the note, so a duplicata title on an
// account without homologation must not hold back the boleto beside it.
TEST_F(PosEnvioBoletosTest, OnlyTheTitlesPrintedAsBoletosAreChecked) {
    // Account 132500 is homologated for the boleto species, 132501 for nothing.
    nota(132540, "A", 132501, 132500);            // boleto title, homologated account
    // Arguments are title, note, species and account: a second title for note 132540, which
    // differs from the note in species.
    titulo(132541, 132540, 132500, 132501);        // duplicata title, account not homologated
    nota(132542, "A", 132501, 132501);            // boleto title, account not homologated
    nota(132543, "A", 132500, 132501);            // duplicata only, account not homologated
    const struct {
        const char* caso;
        std::vector<double> notas;
        bool homologados;
    } casos[] = {
        {"boleto homologated, duplicata not", {132540}, true},
        {"duplicata only", {132543}, true},
        {"boleto not homologated", {132542}, false},
        {"boleto not homologated among others", {132540, 132542, 132543}, false},
    };
    for (const auto& c : casos) {
        // Drops the messages of the previous case so that the counts below belong to this one.
        dialogos.clear();
        EXPECT_EQ(boletosHomologados(c.notas), c.homologados) << c.caso;
        if (c.homologados) {
            EXPECT_TRUE(dialogos.messages().empty()) << c.caso;
        } else {
            // Has to stop on failure, because front() on an empty list is undefined.
            ASSERT_EQ(dialogos.messages().size(), 1u) << c.caso;
            EXPECT_TRUE(dialogos.texts().front().contains("boleto para a conta 13251-1")) << c.caso;
        }
    }
}

} // namespace
