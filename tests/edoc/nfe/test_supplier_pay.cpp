// The supplier-finance steps against the test's database, the package's calls replaced inside the
// test's transaction: which notes take part (FS-DA notes in processing only with the form's flag),
// a refused invoicing puts its note in processing and the next note goes on, a refused
// pre-authorization stops with its message, and a cancellation already taken is not asked again.
#include "edoc/nfe/supplier_pay.h"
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

// Each test runs in one transaction of the shared connection. PostgreSQL's procedure definitions
// are transactional too, so the package calls replaced in a test return to what they were at the
// rollback.
struct SupplierPayTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    std::vector<std::pair<std::string, CorLog>> linhas;
    LogManager log = [this](const std::string& t, CorLog c) { linhas.emplace_back(t, c); };

    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // The type may already be in the database; in that case the existing row is kept as it is.
        banco.execute("insert into orbek_fin.tipo_analise_credito (id_tipo_analise_credito, descricao) values (2, 'Supplier')"
                      " on conflict (id_tipo_analise_credito) do nothing");
        // The first client points to analysis type 2 and takes part; the second has none and
        // serves as the one outside the service.
        banco.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, forma_analise_credito) values"
                      " (132990, 'Financiado', 2), (132991, 'Carteira', null)");
        // All notes with an order share this one. Its transaction code is there for the
        // cancellation test, whose notes need a transaction to cancel.
        banco.execute("insert into orbek_ven.pedido (sequencial_pedido, supplier_codigo_transacao) values (132990, 'TX-132')");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // A note (id = outgoing note) of the client with or without the order.
    void nota(double id, const char* situacao, double forma, double cliente = 132990, bool pedido = true) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, especie, codigo_empresa,"
                      " tipo_documento, forma_emissao) values ($1, $2, $1, 'NFE', 1, 'S', $3)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(forma)});
        // Without the order the column gets a null, which is what keeps a note such as 132906 out
        // of the service.
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_cliente, sequencial_pedido)"
                      " values ($1, $1, $2, $3)",
                      {db::Value(id), db::Value(cliente), pedido ? db::Value(132990.0) : db::Value()});
    }
    std::vector<double> ids(const std::vector<NotaSupplierPay>& n) {
        std::vector<double> r;
        for (const auto& x : n) r.push_back(x.id_nota_fiscal);
        return r;
    }
};


TEST_F(SupplierPayTest, TheNotesThatTakePartByTheirSituationEmissionFormAndTheFormsFlag) {
    nota(132901, "A", 1);
    nota(132902, "P", 5);
    nota(132903, "A", 5);
    nota(132904, "D", 1);
    nota(132905, "A", 1, 132991);         // client outside the service
    nota(132906, "A", 1, 132990, false);  // no order
    const std::vector<double> todas{132901, 132902, 132903, 132904, 132905, 132906};
    // With false as second argument neither situation nor emission form counts: notes in "A", "P"
    // and "D" all come back, and only the missing client type and the missing order exclude.
    EXPECT_EQ(ids(notasSupplierPay(todas, false)), (std::vector<double>{132901, 132902, 132903, 132904}));
    // Only 132902 (in processing, form 5) depends on the flag: out with 0, in with 1. 132903 has
    // the same form but is authorised, so it is in both times; 132904 is in typing and is out both
    // times.
    const struct {
        double flag;
        std::vector<double> autorizadas;
    } casos[] = {{0, {132901, 132903}}, {1, {132901, 132902, 132903}}};
    for (const auto& c : casos) {
        banco.execute("update orbek_fin.tipo_analise_credito set supplier_envio_nfe_fsda = $1 where id_tipo_analise_credito = 2",
                      {db::Value(c.flag)});
        EXPECT_EQ(ids(notasSupplierPay(todas, true)), c.autorizadas) << c.flag;
    }
    // The document's label joins the species and the number of the note, here 'NFE' and 132901.
    EXPECT_EQ(notasSupplierPay({132901}, true).front().documento, "NFE 132901");
}

TEST_F(SupplierPayTest, ARefusedInvoicingPutsItsNoteInProcessingAndTheNextGoesOn) {
    nota(132911, "A", 1);
    nota(132912, "A", 1);
    // The replaced procedure fails for the first note and does nothing for the second, so whatever
    // becomes of 132912 comes from the caller's own handling of the error.
    banco.execute("create or replace procedure pkg_supplier_pay.enviarfaturamento(p_id_nota_fiscal double precision)"
                  " language plpgsql as $$ begin if p_id_nota_fiscal = 132911 then raise exception 'Limite excedido'; end if; end $$");
    enviarFaturamentoSupplierPay({132911, 132912}, log);
    // "P,A" also proves that the transaction outlived the database error: in PostgreSQL an error
    // not undone to a savepoint would make this query fail.
    EXPECT_EQ(valorTeste(banco.execute("select string_agg(situacao, ',' order by id_nota_fiscal) from orbek_nfe.nota_fiscal"
                                          " where id_nota_fiscal in (132911, 132912)")),
              "P,A");
    // Two lines for each note, announcement then result: 0 and 1 belong to 132911, 2 and 3 to
    // 132912.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].first, "Supplier Pay - Enviando Faturamento ...NFE 132911");
    EXPECT_NE(linhas[1].first.find("Limite excedido"), std::string::npos);
    EXPECT_EQ(linhas[1].second, CorLog::Vermelho);
    EXPECT_EQ(linhas[3], (std::pair<std::string, CorLog>{"Supplier Pay - Faturamento OK", CorLog::Verde}));
}

TEST_F(SupplierPayTest, ARefusedPreAuthorizationStopsWithItsMessageAndWithoutClientsNothingIsAsked) {
    nota(132921, "D", 1);
    nota(132922, "D", 1, 132991);
    // With only a client outside the service the package is not called, so neither a line nor an
    // exception comes out.
    validarPreAutorizacoesSupplierPay({132922}, log);
    EXPECT_TRUE(linhas.empty());
    try {
        // Adding one financed note is enough to reach the package, whose refusal must leave as an
        // exception here instead of becoming a log line as in the invoicing.
        validarPreAutorizacoesSupplierPay({132921, 132922}, log);
        ADD_FAILURE() << "the stand-in package refuses";
    } catch (const std::exception& e) {
        // The text is searched for and not compared whole, as a database error can carry more
        // around the message.
        EXPECT_NE(std::string(e.what()).find("A integração Supplier Pay ainda não está disponível nesta versão."),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SupplierPayTest, ACancellationIsAskedOnceForACancelledNoteWithATransaction) {
    nota(132931, "C", 1);
    banco.execute("update orbek_mat.nota_saida set data_cancelamento = localtimestamp(0) where sequencial_nota_saida = 132931");
    // The replaced procedure fills supplier_pay_data_cancelada; that date is what the second call
    // below finds.
    banco.execute("create or replace procedure pkg_supplier_pay.cancelarfaturamento(p_id_nota_fiscal double precision)"
                  " language plpgsql as $$ begin update orbek_mat.nota_saida set supplier_pay_data_cancelada = localtimestamp(0)"
                  " where id_nota_fiscal = p_id_nota_fiscal; end $$");
    cancelarFaturamentoSupplierPay(132931, log);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].first, "Supplier Pay - Cancelamento Ok");
    linhas.clear();
    cancelarFaturamentoSupplierPay(132931, log);  // taken already: nothing asked
    EXPECT_TRUE(linhas.empty());

    nota(132932, "C", 1);
    banco.execute("update orbek_mat.nota_saida set data_cancelamento = localtimestamp(0) where sequencial_nota_saida = 132932");
    // This version writes the date and then fails, so that there is something to undo.
    banco.execute("create or replace procedure pkg_supplier_pay.cancelarfaturamento(p_id_nota_fiscal double precision)"
                  " language plpgsql as $$ begin update orbek_mat.nota_saida set supplier_pay_data_cancelada = localtimestamp(0)"
                  " where id_nota_fiscal = p_id_nota_fiscal; raise exception 'Serviço fora'; end $$");
    // The failure reaches the caller, but only after the date is undone and the note is put in
    // processing. Hence "P-": situation "P", and "-" for the null date.
    EXPECT_THROW(cancelarFaturamentoSupplierPay(132932, log), std::exception);
    EXPECT_EQ(valorTeste(banco.execute("select n.situacao || coalesce(s.supplier_pay_data_cancelada::text, '-')"
                                          " from orbek_nfe.nota_fiscal n join orbek_mat.nota_saida s using (id_nota_fiscal)"
                                          " where n.id_nota_fiscal = 132932")),
              "P-");
}
