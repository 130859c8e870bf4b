// The return details of a receivable title, worked by the plain login FINANCEIRO: the order, notes
// and agent of the title, the returned items with the commission given back (0 without
// movements), the agent's movements and their totals (empty without movements), history mode
// (title and order from the opener; "&Pedido" disabled), and "&Pedido" putting back the wizard and
// order-form globals it borrowed.
//
// Fixture: company 1576, client 15851, agent 15853, products 15861/15862, order 15871, notes
// 15881/15882, title 15841, reason 15891, commission species 15805 ('D') and 15806 ('C'),
// movements 15801..15803.
#include "invoicing/returns/u_aprovacao_titulo_pagar_detalhe.h"
#include "invoicing/returns/u_devolucao_digitacao_pedido.h"
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"
#include "platform/db/db.h"
#include "tests/invoicing/returns/banco_devolucao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <string>

namespace orbek::test::detalhe_devolucao {
namespace {

using devolucao_banco::base;
using devolucao_banco::login;

// Rows that hold a key go before the rows they name: movements before species, the title's links
// before title and notes, items before order, products and reason, the client last. SetUp runs it
// as well, so rows left by an interrupted run do not collide with the fixed ids of the inserts.
void limpa() {
    db::Database& b = base();
    b.execute("delete from orbek_fin.conta_corrente_agente where id_conta_corrente_agente between 15801 and 15809");
    b.execute("delete from orbek_fin.especie_comissao where id_especie_comissao in (15805, 15806)");
    b.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 15841");
    b.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = 15841");
    b.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida in (15881, 15882)");
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido = 15871");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido = 15871");
    b.execute("delete from orbek_ven.produto where sequencial_produto in (15861, 15862)");
    b.execute("delete from orbek_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda = 15891");
    b.execute("delete from orbek_fin.representante where codigo_representante = 15853");
    b.execute("delete from orbek_fin.cliente where codigo_cliente = 15851");
}

// Gives each test fresh rows and a new form. The form is left unopened, because some tests still
// add movements or set the history fields, and Abre has to find them in place.
struct DetalheDevolucaoTest : ::testing::Test {
    TF_AprovacaoTituloPagarDetalhe* tela = nullptr;

    void SetUp() override {
        login();
        // The login is shared, so a transaction left open by an earlier test would still be
        // running here. It is ended before limpa, which works through the other connection and
        // could otherwise wait on its locks.
        if (login().InTransaction()) login().Rollback();
        limpa();
        db::Database& b = base();
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente) values (15851, 'CLIENTE DETALHE')");
        b.execute("insert into orbek_fin.representante (codigo_representante, razao_social) values (15853, 'AGENTE DETALHE')");
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao) values"
                  " (15861, '15861', 'ACEM'), (15862, '15862', 'PALETA')");
        b.execute("insert into orbek_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao)"
                  " values (15891, 'TEMPERATURA')");
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_representante, codigo_empresa)"
                  " values (15871, 15851, 15853, 1576)");
        // Only the first item carries a discount (30) and a return (2 of 10, type 'Q'). The second
        // has discount 0 and is there to be filtered out of Q_Comissao.
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
                  " quantidade_devolvida, desconto, codigo_motivo_devolucao, tipo_devolucao) values"
                  " (158711, 15871, 15861, 10, 2, 30, 15891, 'Q'), (158712, 15871, 15862, 5, 0, 0, null, null)");
        // The note numbers run against the ids: 15881 is note 702 and 15882 is note 701. The
        // expected text "701, 702" therefore cannot come from listing the notes by id.
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida) values"
                  " (15881, 15871, 702), (15882, 15871, 701)");
        b.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,"
                  " valor) values (15841, 1576, 15851, '702/1', 500)");
        // Both notes hang on the one title, so the details have to fold two link rows into a
        // single text.
        b.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
                  " sequencial_pedido) values (15841, 15881, 15871), (15841, 15882, 15871)");
        tela = ui::create<TF_AprovacaoTituloPagarDetalhe>(nullptr);
        tela->SequencialTituloReceber = 15841;
    }
    void TearDown() override {
        // The form is let go before the rows it shows are deleted. The pointer is still null if
        // SetUp ended before creating the form; GoogleTest calls TearDown even then.
        if (tela) tela->Free();
        limpa();
    }
    // Reads the current row. Null becomes "(nulo)", so a check can tell it from an empty text.
    static std::string texto(db::Query& q, const char* Campo) {
        const db::Field& f = q.FieldByName(Campo);
        return f.isNull() ? "(nulo)" : f.asString();
    }
};

TEST_F(DetalheDevolucaoTest, SemMovimentosDeComissaoPaginaVaziaEDescontoZero) {
    tela->Abre();
    ASSERT_FALSE(tela->Q_Detalhes.IsEmpty());
    EXPECT_EQ(texto(tela->Q_Detalhes, "SEQUENCIAL_PEDIDO"), "15871");
    EXPECT_EQ(texto(tela->Q_Detalhes, "NUMERO_TITULO"), "702/1");
    // The agent's code is padded with zeros to eight digits, 15853 becoming 00015853, and joined
    // to the name.
    EXPECT_EQ(texto(tela->Q_Detalhes, "REPRESENTANTE"), "00015853 - AGENTE DETALHE");
    EXPECT_EQ(texto(tela->Q_Detalhes, "NOTA_SAIDA"), "701, 702");
    EXPECT_TRUE(tela->Q_ContaCorrente.IsEmpty());
    ASSERT_EQ(tela->Q_Comissao.RecordCount(), 1);  // the item without discount is left out
    EXPECT_EQ(texto(tela->Q_Comissao, "Produto"), "ACEM");
    // The item's own discount is 30, so the 0 shows that this column comes from the agent's
    // movements and not from the item.
    EXPECT_EQ(tela->Q_Comissao.FieldByName("Desc. Comissão").asFloat(), 0);
    EXPECT_EQ(texto(tela->Q_Comissao, "Motivo"), "TEMPERATURA");
    EXPECT_EQ(texto(tela->Q_Comissao, "tipo_devolução"), "Quebra de Peso");
    EXPECT_EQ(tela->Q_Comissao.FieldByName("Qtd Devolvida").asFloat(), 2);
    EXPECT_EQ(tela->PageControl1->activePage(), tela->tsInstrucoes);
    EXPECT_TRUE(tela->b_imprime->isEnabled());
    EXPECT_EQ(tela->b_imprime->text(), QStringLiteral("&Pedido"));
}

TEST_F(DetalheDevolucaoTest, MovimentosDoAgenteETotais) {
    base().execute("insert into orbek_fin.especie_comissao (id_especie_comissao, descricao, operacao) values"
                   " (15805, 'ESTORNO', 'D'), (15806, 'COMISSAO', 'C')");
    // The third movement has no species, so only its tipo_liberacao 'C' can class it. The amounts
    // differ in size so that a total shows which rows went into it.
    base().execute("insert into orbek_fin.conta_corrente_agente (id_conta_corrente_agente, sequencial_pedido, codigo_representante,"
                   " id_especie_comissao, tipo_liberacao, valor, valor_base, aliquota_comissao) values"
                   " (15801, 15871, 15853, 15806, 'C', 50, 1000, 5), (15802, 15871, 15853, 15805, 'D', 7.5, 150, 5),"
                   " (15803, 15871, 15853, null, 'C', 2, 40, 5)");
    tela->Abre();
    db::Query& c = tela->Q_ContaCorrente;
    ASSERT_EQ(c.RecordCount(), 3);
    // The 'D' movement stays out of the first two totals: 1000 + 40 = 1040 and 50 + 2 = 52. Its
    // 7.5 appears alone in the third. The totals are read before the loop below moves the cursor
    // to the end.
    EXPECT_EQ(c.FieldByName("VALOR_PEDIDO").asFloat(), 1040);
    EXPECT_EQ(c.FieldByName("VALOR_COMISSAO").asFloat(), 52);
    EXPECT_EQ(c.FieldByName("EXTORNO_COMISSAO").asFloat(), 7.5);
    std::string tipos;
    for (c.First(); !c.Eof(); c.Next()) tipos += c.FieldByName("TIPO").asString();
    EXPECT_EQ(tipos, "CDC");
    // The commission given back: the reversal species and the movement without a species.
    EXPECT_EQ(tela->Q_Comissao.FieldByName("Desc. Comissão").asFloat(), 9.5);
}

// Order 15872 is not linked to title 15841 and holds PALETA with a discount, whereas the title's
// own order would show ACEM. Finding PALETA proves that the order came from PedidoHistorico. Both
// history fields must be set before Abre.
TEST_F(DetalheDevolucaoTest, ModoHistoricoUsaOPedidoDoFormularioEDesabilitaPedido) {
    base().execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa) values (15872, 15851, 1576)");
    base().execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, desconto)"
                   " values (158721, 15872, 15862, 3)");
    tela->titulo_historico = true;
    tela->PedidoHistorico = 15872;
    tela->Abre();
    EXPECT_FALSE(tela->b_imprime->isEnabled());
    ASSERT_EQ(tela->Q_Comissao.RecordCount(), 1);
    EXPECT_EQ(texto(tela->Q_Comissao, "Produto"), "PALETA");
    EXPECT_EQ(texto(tela->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), "(nulo)");  // no instruction on the title
    // limpa covers only order 15871, so this order is removed here, before TearDown deletes the
    // product and client its rows name.
    base().execute("delete from orbek_ven.item_pedido where sequencial_pedido = 15872");
    base().execute("delete from orbek_ven.pedido where sequencial_pedido = 15872");
}

TEST_F(DetalheDevolucaoTest, PedidoDevolveAsVariaveisGlobaisEmprestadas) {
    auto* aberto = ui::create<TF_DevolucaoMercadoriaAssistente>(nullptr);
    F_DevolucaoMercadoriaAssistente = aberto;
    F_DevolucaoDigitacaoPedido = nullptr;
    RegistraDevolucaoMercadoria(nullptr);
    tela->Abre();
    bool mostrou = false;
    auto* timer = new QTimer;
    // b_imprimeClick blocks while its dialog is modal, so the checks run from a timer inside the
    // dialog's event loop. Ticks are ignored until the order form is the active modal widget and
    // has finished starting.
    QObject::connect(timer, &QTimer::timeout, [timer, &mostrou, aberto] {
        auto* f = qobject_cast<TF_DevolucaoDigitacaoPedido*>(QApplication::activeModalWidget());
        if (!f || f->modalStarting()) return;
        // Stopped before anything else so no further tick acts on the closing form. The timer is
        // inside its own signal here, hence deleteLater instead of delete.
        timer->stop();
        timer->deleteLater();
        // While the dialog is up, the order-form global must point at it and the wizard global at
        // something other than the wizard opened above.
        mostrou = F_DevolucaoDigitacaoPedido == f && F_DevolucaoMercadoriaAssistente != aberto &&
                  f->Registro.Q_Pedido.Active() && f->Registro.Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").asFloat() == 15871;
        // Ends the modal loop; without it the click below would not return.
        f->Close();
    });
    timer->start(5);
    tela->b_imprimeClick(tela->b_imprime);
    EXPECT_TRUE(mostrou);
    // Both globals must hold their values from before the click: the open wizard and null.
    EXPECT_EQ(F_DevolucaoMercadoriaAssistente.data(), aberto);
    EXPECT_EQ(F_DevolucaoDigitacaoPedido.data(), nullptr);
    aberto->Free();
}

}  // namespace
}  // namespace orbek::test::detalhe_devolucao
