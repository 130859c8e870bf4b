// Receipts of an order and the receiving-order link: the receipts and cattle listed, the lookup
// of free receiving orders, link and unlink through the package (receipts follow the link), and
// both refused once the order is released for billing.
#include "purchasing/ordem_compra_recebimento.h"
#include "tests/purchasing/cabecalho/cabecalho_fixture.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Checks against the database which receipts belong to an order and how linking a receiving order
// moves them. The listing statements run as plain queries with bound ids, while link and unlink
// are judged by reading the order and receipt rows afterwards. The button's caption and enabled
// state come from EstadoOrdemRecebimento, asked again after each change. The link tests share
// receiving order 2 and its receipt 3, so TearDown frees them before the base cleanup.
struct Recebimento : PurchasingTest {
    void TearDown() override {
        // Frees the receipt directly, because a test may end with the link still in place.
        dataBase().execute("update orbek_pec.recebimento_gado set id_ordem_compra_gado = null where id_recebimento_gado = 3");
        dataBase().execute("update orbek_pec.ordem_compra_gado set id_ordem_recebimento = null "
                           "where id_ordem_compra_gado >= 9000");
        dataBase().execute("delete from orbek_pec.lote_abate where id_ordem_compra_gado >= 9000");
        PurchasingTest::TearDown();
    }
};

// Rewinds the query before reading, so two columns of one open query can be read in turn and
// compared row by row.
std::vector<std::string> coluna(db::Query& q, int c) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(c).asString());
    return out;
}

TEST_F(Recebimento, ReceiptsAndReceivedCattleOfAnOrder) {
    db::Query r;
    r.SQL().setText(SqlRecebimento());
    r.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(8);
    r.Open();
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.FieldByName("Número").asFloat(), 1);
    EXPECT_EQ(r.FieldByName("Procedencia").asString(), "Fazenda Boa Esperança");  // the receiving order's
    EXPECT_EQ(r.FieldByName("Placa").asString(), "QBA-1A23");
    EXPECT_EQ(r.FieldByName("QUANTIDADE").asFloat(), 36);

    // Without a receiving order: rancher " - " property.
    r.Close();
    // The statement stays and only the bound order changes, which is why the query is closed and
    // opened again.
    r.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(9);
    r.Open();
    EXPECT_EQ(r.FieldByName("Procedencia").asString(), "Agropecuária Rio Verde Ltda - Fazenda Rio Verde");

    db::Query g;
    g.SQL().setText(SqlGadoRecebido());
    g.ParamByName("ID_RECEBIMENTO_GADO").setAsFloat(2);
    g.Open();
    EXPECT_EQ(coluna(g, 1), (std::vector<std::string>{"Boi", "Vaca"}));
    EXPECT_EQ(coluna(g, 3), (std::vector<std::string>{"30", "20"}));
}

TEST_F(Recebimento, TheLookupOffersOnlyFreeReceivingOrders) {
    db::Query q;
    q.SQL().setText("select * from (" + SqlPesquisaOrdemRecebimento() + ") t order by 1");
    q.Open();
    // 1 is linked to order 8; 2 comes from a rancher (his name), 3 from elsewhere.
    EXPECT_EQ(coluna(q, 0), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(coluna(q, 1), (std::vector<std::string>{"Maria Aparecida Souza", "Leilão Rural de Cáceres"}));
    // The lookup shows the rancher's name for receiving order 2, but the procedence is his
    // property.
    EXPECT_EQ(ProcedenciaOrdemRecebimento(2).toString(), "Fazenda Santa Maria");
    // Zero, null and an unknown number all give null instead of an error.
    EXPECT_TRUE(ProcedenciaOrdemRecebimento(0).isNull());
    EXPECT_TRUE(ProcedenciaOrdemRecebimento(db::Value()).isNull());
    EXPECT_TRUE(ProcedenciaOrdemRecebimento(77).isNull());
}

TEST_F(Recebimento, LinkMovesTheReceiptsAndUnlinkGivesThemBack) {
    insereOrdem(9001, "AP", data(2026, 3, 15));
    EXPECT_EQ(EstadoOrdemRecebimento(9001).Legenda, kVincularRecebimento);
    EXPECT_TRUE(EstadoOrdemRecebimento(9001).Habilitado);

    VinculaOrdemRecebimentoBanco(9001, 2);
    EXPECT_EQ(texto("select id_ordem_recebimento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "2");
    // Only the order and receiving order were passed; receipt 3 must follow because it belongs to
    // receiving order 2.
    EXPECT_EQ(texto("select id_ordem_compra_gado from orbek_pec.recebimento_gado where id_recebimento_gado = 3"), "9001");
    EXPECT_EQ(EstadoOrdemRecebimento(9001).Legenda, kDesfazerVinculo);

    // Another order cannot take the same receiving order.
    insereOrdem(9002, "AP", data(2026, 3, 15));
    EXPECT_THROW(VinculaOrdemRecebimentoBanco(9002, 2), db::DatabaseError);
    // The failed link must leave nothing behind; coalesce turns the null into 0.
    EXPECT_EQ(texto("select coalesce(id_ordem_recebimento, 0) from orbek_pec.ordem_compra_gado "
                    "where id_ordem_compra_gado = 9002"),
              "0");

    DesvinculaOrdemRecebimentoBanco(9001);
    EXPECT_EQ(texto("select id_ordem_recebimento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "<nulo>");
    EXPECT_EQ(texto("select id_ordem_compra_gado from orbek_pec.recebimento_gado where id_recebimento_gado = 3"),
              "<nulo>");
    EXPECT_EQ(EstadoOrdemRecebimento(9001).Legenda, kVincularRecebimento);
    // Unlinking an unlinked order changes nothing.
    EXPECT_NO_THROW(DesvinculaOrdemRecebimentoBanco(9001));
}

TEST_F(Recebimento, BothAreClosedOnceABatchIsReleasedForBilling) {
    insereOrdem(9001, "AP", data(2026, 3, 15));
    // A single batch with a release date is enough to close the order.
    dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, "
                       "data_liberacao_fat) values (9001, 9001, 9, localtimestamp(0))");
    EXPECT_FALSE(EstadoOrdemRecebimento(9001).Habilitado);
    // Written as try and catch because the text matters too; FAIL covers a link that raises
    // nothing.
    try {
        VinculaOrdemRecebimentoBanco(9001, 2);
        FAIL() << "linked";
    } catch (const db::DatabaseError& e) {
        // Searched as a fragment, since the database error may carry more text around it.
        EXPECT_NE(std::string(e.what()).find("Ordem de Compra Liberada para Faturamento"), std::string::npos);
    }
    EXPECT_EQ(texto("select id_ordem_compra_gado from orbek_pec.recebimento_gado where id_recebimento_gado = 3"),
              "<nulo>");
    // This order was never linked, and unlinking such an order is normally harmless, so it is the
    // release that raises the error.
    EXPECT_THROW(DesvinculaOrdemRecebimentoBanco(9001), db::DatabaseError);
}

} // namespace
