// The trip fuel orders of the selected CT-es: only orders neither cancelled nor turned into an
// incoming note, of CT-es that are no manual document; none gives the warning and nothing shown.
#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test;

namespace {

} // namespace

// Selects two CT-es, has the form build the fuel order report in memory and reads the texts of its
// page back to see which orders were printed. SetUp prepares the fake manager and seeds orders
// that differ in one reason for exclusion each, and the form under test is created with the
// connection settings that this preparation returns. The selection travels outside the form,
// through IN clause 5, so it must be filled before the report is asked for. TearDown rolls back a
// transaction still open.
struct AbastecimentoEDocTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();

    void SetUp() override {
        http = preparaTelaManagerTeste(banco, manager);
        // Both CT-es are in situation A and both get selected; documento_manual (0 and 1) is what
        // should keep the second one out.
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, documento_manual)"
                      " values (132801, 1, 'A', 801, 0), (132802, 1, 'A', 802, 1)");
        // Fuel orders point to a trip and not to a CT-e, so these rows are the path from an order
        // to its CT-e's documento_manual.
        banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (132801, 132801), (132802, 132802)");
        banco.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido, id_cte)"
                      " values (132801, 132801, 132801), (132802, 132802, 132802)");
        // The entity is named without "Ltda", so the expected "Posto Estrela Ltda" can only come
        // from the supplier's razao_social; the city and state come from here.
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cidade, uf) values (132801, 'Posto Estrela', 'Cuiabá', 'MT')");
        banco.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social)"
                      " values (132801, 132801, 'Posto Estrela Ltda')");
        // 5001 open; 5002 cancelled; 5003 turned into an incoming note; 5004 of the manual CT-e.
        banco.execute("insert into orbek_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, id_cte_viagem,"
                      " codigo_ordem_abastecimento, codigo_fornecedor, placas, motorista, quantidade, combustivel,"
                      " data_cancelamento, sequencial_nota_entrada) values"
                      " (132801, 132801, 5001, 132801, 'ABC1D23', 'João Prado', 350, 'Diesel S10', null, null),"
                      " (132802, 132801, 5002, 132801, 'ABC1D23', 'João Prado', 100, 'Diesel S10', localtimestamp(0), null),"
                      " (132803, 132801, 5003, 132801, 'ABC1D23', 'João Prado', 120, 'Diesel S10', null, 77),"
                      " (132804, 132802, 5004, 132801, 'XYZ9K88', 'Ana Lima', 90, 'Diesel S10', null, null)");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
};

TEST_F(AbastecimentoEDocTest, OnlyTheOpenOrdersOfTheNonManualCTesArePrinted) {
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    LimpaClausulaIn(5);
    // The manual CT-e is selected too, so 5004 is missing because of its flag and not because
    // nobody asked for it.
    InsereClausulaIn(5, std::vector<db::Value>{db::Value(132801.0), db::Value(132802.0)});
    const auto doc = t->relatorioAbastecimentoViagem();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList textos = doc->pageTexts(0);
    // contains compares whole items of the list: the quantity 350 must appear as a text of its
    // own, formatted "350,00".
    for (const char* esperado : {"ORDEM DE ABASTECIMENTO", "5001", "Posto Estrela Ltda", "Cuiabá-MT", "350,00", "João Prado"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << " in " << textos.join("|").toStdString();
    for (const char* ausente : {"5002", "5003", "5004", "Ana Lima"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(ausente))) << ausente;

    // No marked CT-e: the warning, nothing shown, the buttons as they were.
    ui::ScriptedDialogs dialogos;
    int mostrados = 0;
    // The counter takes the place of the preview, so a report shown by mistake is counted instead
    // of opening a window.
    t->previewRelatorio = [&](std::shared_ptr<const report::Document>) { ++mostrados; };
    t->previewAbastecimentoViagem(false);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Não foi Encontrado Dados para a Impressão!")});
    EXPECT_EQ(mostrados, 0);
    t->Free();
}
