// The invoiced notes' freight button, worked by the plain login FINANCEIRO on loading list 14901 of
// company 149: notes 14901 (generated), 14902 (printed) and 14903 (cancelled), carrier 14901.
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "invoicing/freight/u_gerar_frete.h"
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_ctrc.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/report/document.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/notes/notas_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbek::test {
namespace {

// Called from SetUp and TearDown, so it also clears what an interrupted run left behind. Open work
// of the login is rolled back first. The notes go before the loading list and the order they refer
// to, and the order's lots before its items.
void limpaFrete() {
    db::Database& b = base();
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_pec.frete_ctrc where codigo_empresa = 149");
    b.execute("delete from orbek_ven.item_pedido_lote where sequencial_pedido = 14911");
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido = 14911");
    b.execute("delete from orbek_ven.produto where sequencial_produto = 14901");
    b.execute("delete from orbek_mat.nota_saida where codigo_empresa = 149");
    b.execute("delete from orbek_ven.romaneio where sequencial_romaneio = 14901");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido = 14911");
    b.execute("delete from orbek_ven.transportadora where sequencial_transportadora = 14901");
    b.execute("delete from orbek_ven.parametros where codigo_empresa = 149");
    b.execute("delete from orbek_fis.empresa where codigo_empresa = 149");
    // This setting isn't tied to company 149, so it can't go away with the company's rows and has
    // to be put back for the other tests.
    b.execute("update orbek.config_orbek set exportacao_frete = null");
}

struct NotaFaturadaFreteTest : ::testing::Test {
    void SetUp() override {
        login();
        limpaFrete();
        db::Database& b = base();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) values"
                  " (149, 'FRIGORIFICO DO FRETE', 'MT', 'FRIG')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,"
                  " serie, utiliza_selo_fiscal, controla_ctrc_empresa) values (149, 0, 2, 0, '1', 0, 1)");
        // Freight 'C' is what the dialog that generates the bill turns into its second choice,
        // index 1, for who pays.
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir, frete) values"
                  " (14901, 149, 0, 'N', 'C')");
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, numero_pedido) values"
                  " (14911, 149, 'F', 11)");
        b.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social) values (14901, 'TRANSPORTES')");
        b.execute("update orbek.config_orbek set exportacao_frete = 1");
        // The city, together with the departure date set on the next line, makes up the date in
        // words on the delivery order: "Cuiabá, 5 de dezembro de 2026".
        b.execute("update orbek_fis.empresa set municipio = 'Cuiabá' where codigo_empresa = 149");
        b.execute("update orbek_ven.romaneio set data_saida = date '2026-12-05' where sequencial_romaneio = 14901");
        // Ten to a package: the 1000 of each note's item becomes 1000 / 10 = 100 on the delivery
        // order.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_embalagem,"
                  " metodo_conversao) values (14901, 'P14901', 'PICANHA', 10, 'E')");
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto) values"
                  " (14901, 14911, 14901)");
        // Two lots for the one order item, which the delivery order shows as "2 CX".
        b.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, id_item_pedido) values"
                  " (14901, 14911, 14901), (14902, 14911, 14901)");
        int i = 0;
        // One note for each situation, with key and number counting up together: 14901 is number
        // 91 and generated, 14902 is 92 and printed, 14903 is 93 and cancelled. Each gets one item
        // of weight 1000, so a total shows how many notes went into it.
        for (const char* s : {"G", "I", "C"}) {
            const double seq = 14901 + i;
            b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                      " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, origem)"
                      " values ($1, 149, 14901, 14911, $2, 'NF', '1', $3, 100, 'F')",
                      {db::Value(seq), db::Value(91.0 + i), db::Value(std::string(s))});
            b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, peso, quantidade,"
                      " sequencial_produto) values ($1, $1, 1000, 1000, 14901)",
                      {db::Value(seq)});
            ++i;
        }
    }
    void TearDown() override { limpaFrete(); }

    std::unique_ptr<TelaNotaFaturada> abre() {
        // The context is kept in the fixture so that it outlives the screen built on it. A second
        // call replaces it, so a test should not go on using a screen from an earlier call.
        contexto = std::make_unique<ContextoRomaneioBanco>(login(), 14901, 149);
        auto t = std::make_unique<TelaNotaFaturada>(*contexto);
        t->FormShow();
        return t;
    }

    std::unique_ptr<ContextoRomaneioBanco> contexto;
    ui::ScriptedDialogs dialogos;
};

TEST_F(NotaFaturadaFreteTest, GeneratingForEveryLiveNoteTurnsTheButtonIntoTheOptions) {
    auto t = abre();
    ASSERT_TRUE(t->Botoes.FreteVisivel);
    EXPECT_EQ(t->Botoes.FreteCaption, "Gerar CTRC");
    int geracoes = 0;
    // Works the dialog in place of a user: shows it, checks what it proposes, enters the carrier
    // and confirms. AbreFretes is set to do nothing, so that the list of bills doesn't open.
    t->MostraGerarFrete = [&](TF_GerarFrete& g) {
        ++geracoes;
        g.AbreFretes = [] {};
        g.Show();
        EXPECT_EQ(g.rgQuemPaga->ItemIndex(), 1) << "the list's freight 'C': A Pagar";
        // Two notes of 1000 each. With the cancelled one counted in it would be 3000.
        EXPECT_DOUBLE_EQ(g.NumEdit4->asFloat(), 2000) << "the two live notes";
        EXPECT_DOUBLE_EQ(g.NumEdit7->asFloat(), 2000);
        g.Edit1->setText(QStringLiteral("14901"));
        g.SpeedButton1Click();
    };
    // No selection: the message and nothing else.
    EXPECT_THROW(t->b_Exportacao_FreteClick(), Refusal);
    EXPECT_EQ(geracoes, 0);
    // On the cancelled note the button is disabled and does nothing.
    ASSERT_TRUE(t->VaiPara(14903));
    // Moving to a row from code doesn't update the buttons here, so the scroll handler is called
    // by hand after each move.
    t->Q_Nota_FiscalAfterScroll();
    EXPECT_FALSE(t->Botoes.FreteHabilitado);
    // Two live notes are selected, yet the click does nothing: the button goes by the note the
    // cursor is on. The selection stays and is used by the click after the move to 14901.
    t->Selecionadas = {14901, 14902};
    t->b_Exportacao_FreteClick();
    EXPECT_EQ(geracoes, 0);

    ASSERT_TRUE(t->VaiPara(14901));
    t->Q_Nota_FiscalAfterScroll();
    t->b_Exportacao_FreteClick();
    EXPECT_EQ(geracoes, 1);
    // The numbers are joined without removing duplicates, so "91,92" also proves that each note
    // was billed once.
    EXPECT_EQ(valor("select string_agg(n.nota_saida::text, ',' order by n.nota_saida) from orbek_pec.frete_ctrc_nota fn"
                    " join orbek_mat.nota_saida n using (sequencial_nota_saida) join orbek_pec.frete_ctrc f"
                    " using (id_frete_ctrc) where f.codigo_empresa = 149 and f.usuario_inclusao = 'FINANCEIRO'"),
              "91,92");
    EXPECT_EQ(t->Botoes.FreteCaption, "CTRC") << "every live note has its bill";

    // "CTRC": the options; "Editar CTRC" opens the list on the loading list's bills.
    bool listou = false;
    t->MostraOpcoesCTRC = [&](TF_Nota_Faturada_CTRC& o) {
        EXPECT_EQ(o.RadioGroup1->ItemIndex(), 0);
        o.MostraFretes = [&](TF_Fretes_CTRC_Lista& l) {
            listou = true;
            EXPECT_TRUE(l.editar_frete);
            EXPECT_EQ(l.Empresa, 149);
            EXPECT_TRUE(l.Situacoes.Pendentes && l.Situacoes.Impressos && l.Situacoes.Cancelados);
            EXPECT_NE(l.Q_Fretes.SQL().Text().find("SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"), std::string::npos);
        };
        o.SpeedButton2Click(nullptr);
    };
    // The same button now takes the other path: with the caption "CTRC" it shows the options
    // instead of generating, and the count of generated bills stays at 1.
    t->b_Exportacao_FreteClick();
    EXPECT_TRUE(listou);
    EXPECT_EQ(geracoes, 1);
}

TEST_F(NotaFaturadaFreteTest, TheDeliveryOrderTakesTheLiveNotesAndReadsTheLogoOnce) {
    // The trade is changed before the screen is opened, since the visibility of the delivery order
    // button is settled by then.
    base().execute("update orbek_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 149");
    auto t = abre();
    ASSERT_TRUE(t->Botoes.OrdemEntregaVisivel);
    int logos = 0, previas = 0;
    // Supplies a small blank image in place of the company's logo and counts the reads. Two
    // previews with one read show that the screen keeps the image.
    t->LeLogotipo = [&] {
        ++logos;
        return std::make_unique<QImage>(4, 4, QImage::Format_RGB32);
    };
    t->MostraOrdemEntrega = [&](std::shared_ptr<const report::Document> d) {
        ++previas;
        EXPECT_GE(d->pageCount(), 1);
    };
    t->b_ordem_entregaClick();
    t->b_ordem_entregaClick();
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(logos, 1) << "the logo once in the screen's life";
    // The rows: the items of the generated and printed notes, converted by the box quantity, the
    // date in words and the order item's boxes.
    db::Query q(login());
    // Wraps the screen's own SQL as a subquery, so the rows are checked as the database gives them
    // and not through the printed pages. The date is the same on each row, and max brings it down
    // to one value.
    q.SQL().setText("select string_agg(nota_saida::text || ':' || quantidade_convertida::text || ':' || volumes, ' '"
                    " order by nota_saida), max(data_extenso) from (" + TelaNotaFaturada::SqlOrdemCarregamento() + ") x");
    q.Open();
    EXPECT_EQ(q.Fields(0).asString(), "91:100:2 CX 92:100:2 CX");
    EXPECT_EQ(q.Fields(1).asString(), "Cuiabá, 5 de dezembro de 2026");

    // Every note cancelled or denied: the message, no preview.
    base().execute("update orbek_mat.nota_saida set situacao = case when sequencial_nota_saida = 14901 then 'R' else 'C' end"
                   " where codigo_empresa = 149");
    try {
        t->b_ordem_entregaClick();
        ADD_FAILURE() << "no message";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Não há ordens de entrega a serem impressas !");
    }
    // Still the two from before: the refusal comes ahead of the preview.
    EXPECT_EQ(previas, 2);
}

} // namespace
} // namespace orbek::test
