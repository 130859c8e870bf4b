// The statements of the host's banking screens, run through the scripted double on a connection
// of a plant login: days late and interest, lots, the daily file sequence, the result rows of a
// return.
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/host/host_test_settings.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <cstdlib>

namespace orbek::test {

namespace {

// Opens its own connection for the call and closes it again, so what it writes is committed before
// the tests' own connection looks for it. A failing statement is reported with its text as a
// non-fatal failure, and the result and connection are still released.
void comoAdmin(const std::string& sql) {
    PGconn* c = PQconnectdb(connectionString().c_str());
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
}

} // namespace

// Batches paid on Monday 14/12/2026 (7901, 7902) and Tuesday 15/12/2026 (7904) on the Sicoob
// account, with titles due around the weekend before.
class TelasBancoSqlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The whole string goes to the server in one call and therefore runs as a single
        // transaction: if one insert fails, none of these rows stay. Title 7912, due on a
        // Saturday, is an item of both 7901 and 7904, which lets one due date be tested against a
        // Monday and a Tuesday payment. Batch 7902 mixes titles, a transfer and a title without a
        // purpose (7918) for the lot and total checks.
        comoAdmin(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, mora_diaria)
values (7911, 1, 3001, 'SEXTA', 'M', '2026-12-11', '2026-12-11', 100, 0.5),
       (7912, 1, 3001, 'SABADO', 'M', '2026-12-12', '2026-12-12', 100, 0.5),
       (7913, 1, 3001, 'DOMINGO', 'M', '2026-12-13', '2026-12-13', 100, 0.5),
       (7914, 1, 3001, 'TERCA', 'M', '2026-12-15', '2026-12-15', 100, 0.5),
       (7915, 1, 3002, 'LOTE1', 'M', '2026-12-14', '2026-12-14', 10, 0),
       (7916, 1, 3002, 'LOTE2', 'M', '2026-12-14', '2026-12-14', 20, 0),
       (7917, 1, 3002, 'LOTE1B', 'M', '2026-12-14', '2026-12-14', 30, 0),
       (7918, 1, 3002, 'SEMLOTE', 'M', '2026-12-14', '2026-12-14', 40, 0);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
                                               finalidade_doc, codigo_banco_fornecedor, valor)
select t, t, m, f, 756, v
  from (values (7911, '01', '20', 100), (7912, '01', '20', 100), (7913, '01', '20', 100), (7914, '01', '20', 100),
               (7915, '01', '20', 10), (7916, '31', '20', 20), (7917, '01', '20', 30), (7918, '03', null, 40))
       x(t, m, f, v);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (7901, 91, 1, 7104, '2026-12-14'), (7902, 92, 1, 7104, '2026-12-14'), (7904, 94, 1, 7104, '2026-12-15');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (7911, 7901, 7911, 7911), (7912, 7901, 7912, 7912), (7913, 7901, 7913, 7913), (7914, 7901, 7914, 7914),
       (7921, 7904, 7912, 7912),
       (7915, 7902, 7915, 7915), (7916, 7902, 7916, 7916), (7917, 7902, 7917, 7917), (7918, 7902, 7918, 7918);
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                    sequencial_conta_destino, valor, documento, modalidade_pagamento,
                                                    finalidade_doc)
values (7902, 7902, 7201, 5, 'TRF', '01', '20');
)");
        // The rows above go in through comoAdmin, while the statements under test run on this
        // second connection, opened once for the suite under the buyer's login.
        conexao = new db::Database;
        conexao->connect(connectionString(ambienteOu("ORBEK_BUYER_USER", "COMPRADOR"),
                                          ambienteOu("ORBEK_BUYER_PASSWORD", "comprador")));
    }

    // Q_Arquivo of a batch as a writer opens it: SQLBaseArquivo, the batch and its payment date.
    static void abreArquivo(DuploEnviarPagamento& tela, double lote) {
        // The batch has to be positioned first, because both parameters below are taken from the
        // current row of Q_Pagamento. The query is closed before its text is replaced, and the
        // parameters are set after the new text because they belong to it.
        tela.PosicionaLote(lote);
        db::Query& q = tela.Q_Arquivo();
        q.Close();
        q.SQL().setText(tela.SQLBaseArquivo());
        q.ParamByName("sequencial_pagamento").setValue(tela.Q_Pagamento().FieldByName("SEQUENCIAL_PAGAMENTO").value());
        q.ParamByName("data_pagamento").setValue(tela.Q_Pagamento().FieldByName("DATA_PAGAMENTO").value());
        q.Open();
    }

    // Opened by SetUpTestSuite and shared by the tests, each of which builds its own screen double
    // on it.
    static inline db::Database* conexao = nullptr;
};

// The rule depends on the payment's weekday: a Saturday or Sunday due date moves to Monday when
// the payment is on Monday, but keeps its calendar date when the payment is on Tuesday.
TEST_F(TelasBancoSqlTest, DaysLateCountAWeekendDueDateAsMondayOnlyForAMondayPayment) {
    DuploEnviarPagamento tela(*conexao);
    struct Caso {
        double lote;
        const char* titulo;
        int dias;
        double mora;
    };
    // Friday 11 to Monday 14 is 3 days, and 3 x 0.5 gives 1.5 of interest. Saturday 12 counts as
    // Monday 14 in batch 7901, hence 0, but paid on Tuesday 15 it is 3 days late, not 1. A title
    // due the day after payment gives -1 day and interest 0, not -0.5.
    const Caso casos[] = {{7901, "SEXTA", 3, 1.5},  {7901, "SABADO", 0, 0}, {7901, "DOMINGO", 0, 0},
                          {7901, "TERCA", -1, 0},   {7904, "SABADO", 3, 1.5}};
    for (const Caso& c : casos) {
        abreArquivo(tela, c.lote);
        // Stops the test when the title is not in the file, as the checks below would otherwise
        // read another row.
        ASSERT_TRUE(tela.Q_Arquivo().Locate("NUMERO_TITULO", db::Value(std::string(c.titulo)))) << c.titulo;
        EXPECT_EQ(tela.Q_Arquivo().FieldByName("DIAS_ATRASO").asInteger(), c.dias) << c.lote << " " << c.titulo;
        EXPECT_DOUBLE_EQ(tela.Q_Arquivo().FieldByName("VALOR_MORA").asFloat(), c.mora) << c.lote << " " << c.titulo;
    }
    abreArquivo(tela, 7901);
    // Count and total describe the whole batch although they are read from a single row: four
    // titles of 100 make 400, with the Friday title's 1.5 of interest left out.
    EXPECT_EQ(tela.Q_Arquivo().FieldByName("QTD_PAGAMENTOS").asInteger(), 4);
    EXPECT_DOUBLE_EQ(tela.Q_Arquivo().FieldByName("VALOR_TOTAL").asFloat(), 400);
    // A transfer is a 'T' row: no title, payment date as due date, never late.
    abreArquivo(tela, 7902);
    ASSERT_TRUE(tela.Q_Arquivo().Locate("TIPO", db::Value(std::string("T"))));
    EXPECT_EQ(tela.Q_Arquivo().FieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 0);
    // The date arrives as text in year, month, day order without separators.
    EXPECT_EQ(tela.Q_Arquivo().FieldByName("DATA_VENCIMENTO").asString(), "20261214");
    EXPECT_EQ(tela.Q_Arquivo().FieldByName("DIAS_ATRASO").asInteger(), 0);
    // The titles' 10 + 20 + 30 + 40 plus the transfer's 5. Title 7918 counts here even though it
    // belongs to no lot.
    EXPECT_DOUBLE_EQ(tela.Q_Arquivo().FieldByName("VALOR_TOTAL").asFloat(), 105);
}

// Batch 7902 has five payments but two lots: 01/20 gathers titles 7915 and 7917 and the transfer,
// and 31/20 holds title 7916. Title 7918, modality 03 with a null purpose, yields no lot.
TEST_F(TelasBancoSqlTest, LotsAreTheDistinctPurposeAndModalityPairs) {
    DuploEnviarPagamento tela(*conexao);
    db::Query& q = tela.Q_Lote();
    q.Close();
    q.ParamByName("sequencial_pagamento").setValue(7902);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").asString() + "/" + q.FieldByName("FINALIDADE_DOC").asString(), "01/20");
    EXPECT_EQ(q.FieldByName("NUMERO_LOTE").asInteger(), 1);
    // The number of lots is repeated on both rows, while NUMERO_LOTE counts up from 1.
    EXPECT_EQ(q.FieldByName("QTDE_LOTES").asInteger(), 2);
    q.Next();
    EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").asString() + "/" + q.FieldByName("FINALIDADE_DOC").asString(), "31/20");
    EXPECT_EQ(q.FieldByName("NUMERO_LOTE").asInteger(), 2);
    EXPECT_EQ(q.FieldByName("QTDE_LOTES").asInteger(), 2);
}

TEST_F(TelasBancoSqlTest, TheDailySequenceCountsTheWritingDaysNamesWithDigitSuffixesOnly) {
    DuploEnviarPagamento tela(*conexao);
    db::Query& q = tela.Q_Remessa();
    // Reopens the query for one day, since a changed parameter takes effect at the next opening.
    auto remessa = [&](const char* data) {
        q.Close();
        q.ParamByName("data").setValue(*db::DateTime::parse(data));
        q.Open();
        return q.FieldByName("REMESSA").asInteger();
    };
    EXPECT_EQ(remessa("2026-12-14"), 0);  // no batch of that day has a name yet
    comoAdmin("update orbek_fin.pagamento_eletronico set nome_arquivo = 'PG141201' where sequencial_pagamento = 7901");
    comoAdmin("update orbek_fin.pagamento_eletronico set nome_arquivo = 'PG1412AB' where sequencial_pagamento = 7902");
    // PG141201 carries day 14, month 12 and suffix 01, so the next number is 2. The time of 10:30
    // in the parameter does not stop the day from matching.
    EXPECT_EQ(remessa("2026-12-14 10:30:00"), 2);  // the typed name ending in letters is passed over
    EXPECT_EQ(remessa("2026-12-15"), 0);
    // The day the file is written counts, whatever the batches' payment dates; 100 and more whole.
    comoAdmin("update orbek_fin.pagamento_eletronico set nome_arquivo = 'PG1412100' where sequencial_pagamento = 7904");
    // The suffix 100 is read with its three digits and gives 101, although batch 7904, which bears
    // the name, is paid on the 15th.
    EXPECT_EQ(remessa("2026-12-14"), 101);
    // The names were committed on the shared batches, so they are set back to null for whatever
    // else reads these rows.
    comoAdmin("update orbek_fin.pagamento_eletronico set nome_arquivo = null where sequencial_pagamento in (7901, 7902, 7904)");
}

TEST_F(TelasBancoSqlTest, ReturnRowsCutTextsToTheirColumns) {
    DuploProcessarRetorno tela(*conexao);
    db::Query& q = tela.Q_Retorno();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);  // the template row
    EXPECT_EQ(q.FieldByName("PROCESSAR").asInteger(), 0);
    EXPECT_EQ(q.FieldByName("AGENDAMENTO").asInteger(), 0);
    // The template row gives the query its columns. It is removed before the real row is appended,
    // which is why the count at the end is 1 and not 2.
    q.Delete();
    q.Append();
    q.FieldByName("FORNECEDOR").setAsString("Agropecuária Rio Verde Ltda ME");  // 30 characters
    q.FieldByName("CAMPO_TOTAL").setAsString(std::string(60, '9'));
    q.FieldByName("TIPO").setAsString("DT");
    q.FieldByName("NUMERO_PAGAMENTO").setAsString("D7001");
    q.FieldByName("VALOR_PAGAMENTO").setAsString("");
    q.FieldByName("DATA_PAGAMENTO").setAsString("14/12/2026");
    q.Post();
    // The cut is at 26 characters, not bytes: the accented letter takes two bytes in UTF-8, so the
    // text kept is 27 bytes long.
    EXPECT_EQ(q.FieldByName("FORNECEDOR").asString(), "Agropecuária Rio Verde Ltd");
    // 60 digits go in and 51 remain; likewise the two letters of TIPO come back as one.
    EXPECT_EQ(q.FieldByName("CAMPO_TOTAL").asString(), std::string(51, '9'));
    EXPECT_EQ(q.FieldByName("TIPO").asString(), "D");
    EXPECT_EQ(q.FieldByName("NUMERO_PAGAMENTO").asString(), "D7001");
    EXPECT_TRUE(q.FieldByName("VALOR_PAGAMENTO").isNull());
    EXPECT_EQ(q.FieldByName("DATA_PAGAMENTO").asString(), "14/12/2026");
    EXPECT_EQ(q.RecordCount(), 1);
}

} // namespace orbek::test
