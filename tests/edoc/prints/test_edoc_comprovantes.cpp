// Delivery receipts: the pieces of a note's items, the totals only on the last piece, the
// selection's refusal (with categories without fiscal validity let through) and the option dialog.
#include "edoc/prints/u_edoc_formulario_comprovantes.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test;

namespace {

// Expected pieces read as piece number, count of pieces, first item, last item. The count rounds
// up: 14 items at 13 lines give 2 pieces, and 13 items still fit in one. The last piece keeps its
// full range past the last item, so 27 items end in 27 to 39, and zero items give no piece at all.
TEST(PedacosComprovante, ItemsSplitIntoPiecesOfTheLineCount) {
    const struct {
        int itens, linhas;
        std::vector<PedacoComprovante> pedacos;
    } casos[] = {
        {27, 13, {{1, 3, 1, 13}, {2, 3, 14, 26}, {3, 3, 27, 39}}},
        {13, 13, {{1, 1, 1, 13}}},
        {14, 13, {{1, 2, 1, 13}, {2, 2, 14, 26}}},
        {1, 13, {{1, 1, 1, 13}}},
        {0, 13, {}},
        {5, 2, {{1, 3, 1, 2}, {2, 3, 3, 4}, {3, 3, 5, 6}}},
    };
    for (const auto& c : casos) EXPECT_EQ(pedacosComprovante(c.itens, c.linhas), c.pedacos) << c.itens << "/" << c.linhas;
}

// Works on the shared database inside a transaction that TearDown rolls back, so the fixed ids can
// be inserted again by the next test. The two categories differ in gera_doc_sem_validade_fiscal,
// which decides whether a note's situation matters.
struct ComprovanteTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    void SetUp() override {
        // A transaction still open on the shared connection is dropped first, so the inserts below
        // begin from a clean state.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values (137501, 'Açougue Central 137', '12.345.678/0001-90')");
        banco.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, gera_doc_sem_validade_fiscal)"
                      " values (137501, 'Venda 137', 1, 0), (137502, 'Romaneio sem validade 137', 1, 1)");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // The document number is the id less 137000, so 137523 shows as 523 in messages. Item ids are
    // the note's id times 100 plus the line, which keeps neighbouring notes apart for the item
    // counts used here. An item is worth 2 × 50 = 100.
    void nota(double id, const char* situacao, double forma, double categoria, int itens) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, forma_emissao, id_entidade_dest) values ($1, $2, $1::double precision - 137000, 1, 'S', $3, 137501)",
                      {id, std::string(situacao), forma});
        // The category hangs on the outgoing note, not on the note itself, so without this row the
        // category 137501 or 137502 would not be tied to the note.
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_categoria_pedido)"
                      " values ($1, $1, $2)",
                      {id, categoria});
        for (int i = 1; i <= itens; ++i)
            banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade,"
                          " valor_unitario, numero_item, unidade) values ($1::double precision * 100 + $2::double precision, $1, 'CORTE' || $2::integer, 2, 50, $2, 'KG')",
                          {id, static_cast<double>(i)});
    }
};

TEST_F(ComprovanteTest, ANoteOf27ItemsPrintsThreePiecesInTwoCopiesWithTheTotalsOnlyOnTheThird) {
    nota(137511, "A", 1, 137501, 27);
    const auto doc = relatorioComprovantes(banco, {137511});
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 6);  // three pieces, each as the first and the second copy
    // The two copies of a piece are adjacent: pages 0 and 1 hold piece 1, pages 2 and 3 piece 2,
    // pages 4 and 5 piece 3.
    for (int p = 0; p < 6; ++p) {
        const QStringList t = doc->pageTexts(p);
        const int pedaco = p / 2 + 1;
        const bool ultimo = pedaco == 3;
        EXPECT_TRUE(t.contains(QStringLiteral("Folha %1 de 3").arg(pedaco))) << p;
        EXPECT_TRUE(t.contains(p % 2 == 0 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via"))) << p;
        EXPECT_EQ(t.contains(QStringLiteral("Continua ...")), !ultimo) << p;
        EXPECT_EQ(t.contains(QStringLiteral("Total Geral")), ultimo) << p;
        // One text per item carries CORTE, so the pieces show 13, 13 and 1 of the 27 items,
        // although the last piece's range runs on to 39.
        EXPECT_EQ(t.filter(QStringLiteral("CORTE")).size(), ultimo ? 1 : 13) << p;
    }
    // The payment-on-delivery sentence only for a company whose sales parameters ask for it:
    // 27 items of 2 × 50, with the Brazilian separators.
    EXPECT_TRUE(doc->pageTexts(4).filter(QStringLiteral("Recebemos de")).isEmpty());
    // Company 1 may already have its parameters row; the insert then does nothing and the update
    // sets the flag in either case.
    banco.execute("insert into orbek_ven.parametros (codigo_empresa) values (1) on conflict do nothing");
    banco.execute("update orbek_ven.parametros set imprime_recibo_pgto_entrega = 1 where codigo_empresa = 1");
    const auto comRecibo = relatorioComprovantes(banco, {137511});
    // Page 2 is the second piece, where the sentence stays absent even with the parameter on; page
    // 4 is the first copy of the last piece.
    EXPECT_TRUE(comRecibo->pageTexts(2).filter(QStringLiteral("Recebemos de")).isEmpty());
    EXPECT_TRUE(comRecibo->pageTexts(4).contains(
        QString::fromUtf8("Recebemos de Açougue Central 137 (12.345.678/0001-90) a importância de R$ 2.700,00")))
        << comRecibo->pageTexts(4).join('|').toStdString();
}

TEST_F(ComprovanteTest, NotesNotAuthorisedStopTheReceiptsUnlessTheirCategoryHasNoFiscalValidity) {
    nota(137521, "A", 1, 137501, 1);
    nota(137522, "C", 1, 137501, 1);
    nota(137523, "D", 1, 137501, 1);
    nota(137524, "D", 1, 137502, 1);  // without fiscal validity: a receipt in any situation
    nota(137525, "D", 5, 137501, 1);  // contingency form
    nota(137526, "P", 1, 137501, 1);
    // No value means the selection may print. In the last case the authorised 137521 does not save
    // the run: the two others refuse the whole selection, and their numbers come out as 523, 526
    // although 526 was passed first.
    const struct {
        std::vector<double> notas;
        std::optional<std::string> aviso;
    } casos[] = {
        {{}, kMsgNenhumComprovante},
        {{137521, 137522, 137524, 137525}, std::nullopt},
        {{137521, 137526, 137523},
         "Os Documentos 523, 526 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\n"
         "Nenhum comprovante foi impresso."},
    };
    for (const auto& c : casos) EXPECT_EQ(verificarSelecaoComprovante(banco, c.notas), c.aviso) << c.notas.size();
    // Both notes are in situation D, so the differing answers come from the category alone.
    EXPECT_TRUE(geraDocSemValidadeFiscal(banco, 137524));
    EXPECT_FALSE(geraDocSemValidadeFiscal(banco, 137523));
}

TEST(ComprovanteDialogo, BothBoxesClearedRefusePrintAndPreview) {
    // Collects the messages the form raises, so the test can count them and read the last one.
    ui::ScriptedDialogs dialogos;
    auto* d = ui::create<TF_eDoc_Impressao_Comprovantes>(nullptr);
    EXPECT_EQ(d->Caption().toStdString(), "Impressão Comprovantes");
    EXPECT_TRUE(d->cbxComprovanteEntrega->Checked());
    EXPECT_TRUE(d->cbxRelacaoCanhotos->Checked());
    d->cbxComprovanteEntrega->setChecked(false);
    d->cbxRelacaoCanhotos->setChecked(false);
    d->B_ImprimeClick(nullptr);
    EXPECT_EQ(dialogos.last().text.toStdString(), kMsgOpcaoComprovante);
    EXPECT_NE(d->ModalResult(), ui::mrOk);
    // The count of two shows that preview raised its own message after the one from print.
    d->B_VisualizaClick(nullptr);
    EXPECT_EQ(dialogos.messages().size(), 2u);
    EXPECT_NE(d->ModalResult(), ui::mrOk);

    // One box is enough. The message count staying at two shows the print was accepted silently,
    // and vVisualiza tells the caller to print, not preview.
    d->cbxRelacaoCanhotos->setChecked(true);
    d->B_ImprimeClick(nullptr);
    EXPECT_EQ(d->ModalResult(), ui::mrOk);
    EXPECT_FALSE(d->vVisualiza);
    EXPECT_EQ(dialogos.messages().size(), 2u);
    d->Free();
}

} // namespace
