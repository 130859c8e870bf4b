// The cancellation dialog's rules with a transfer screen double: the parts shown per selection,
// the justification's length, the transfers and their undo on a reason switch and on leaving, the
// answer handed to the manager, and the destination and reception checks on the database.
#include "edoc/screens/regras_cancelamento.h"

#include "edoc/nfe/cancelamento_nfe.h"
#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Both lists outlive any single dialog built on the double, so counts accumulate over a test. The
// flags are read at call time, which lets a test change the answer after the rules object exists.
struct TransferenciaDuble : TransferenciaExpedicao {
    bool todas = true;
    bool desfazAceita = true;
    std::vector<std::pair<double, double>> feitas, desfeitas;
    // The call is recorded whatever the answer; false stands for a transfer that left items
    // behind, not for one that never ran.
    bool SetarPedidoOrigemDestino(double o, double d) override {
        feitas.emplace_back(o, d);
        return todas;
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(double o, double d) override {
        // A refused undo returns before recording, so desfeitas counts accepted undos only. The
        // size checks in the tests depend on this.
        if (!desfazAceita) return false;
        desfeitas.emplace_back(o, d);
        return true;
    }
};

// The id doubles as the document number, which is why a message about doc(123400, ...) reads
// "Documento Nº 123400". With leitor 0 the document has no reader items and the transfer parts
// stay hidden.
DocumentoCancelamento doc(double id, double pedido, double leitor = 1) {
    DocumentoCancelamento d;
    d.id_nota_fiscal = id;
    d.numero_documento = id;
    d.codigo_empresa = 1;
    d.sequencial_pedido = pedido;
    d.qtd_itens_leitor = leitor;
    return d;
}

// The dialog's answer lives in one object shared by the whole process. It is reset before and
// after each test so that a cancellation confirmed in one cannot satisfy or break the checks of
// another.
struct RegrasCancelamentoTest : ::testing::Test {
    TransferenciaDuble transf;
    void SetUp() override { dadosCancelamentoEDoc() = DadosCancelamentoEDoc{}; }
    void TearDown() override { dadosCancelamentoEDoc() = DadosCancelamentoEDoc{}; }
    // One note with reader items of a loading list, reason "Novo Faturamento", boxes moved to 900.
    RegrasCancelamento comTransferencia() {
        // The three flags are, in order, origin in a loading list, reception demanded and
        // automatic receptions. With the last two false, a destination order is all the transfer
        // needs.
        RegrasCancelamento r({doc(1, 500)}, true, false, false, transf);
        EXPECT_TRUE(r.selecionarMotivo('N'));
        // Written straight to the field because alterarDestino runs the destination checks, which
        // need database rows this fixture does not create.
        r.destino = 900;
        EXPECT_EQ(r.transferir(), kMsgTransferenciaConcluida);
        return r;
    }
};

TEST_F(RegrasCancelamentoTest, TheJustificationNeedsFifteenToTwoHundredFiftyFiveCharacters) {
    RegrasCancelamento r({}, false, false, false, transf);
    // This text has 14 characters, one below the minimum, and the next has 256, one above the
    // maximum. The empty selection asks for no reason or transfer, so length alone decides.
    EXPECT_EQ(r.confirmar("Catorze chars.", 0, true), std::string(kMsgJustificativaCurta));
    EXPECT_EQ(r.confirmar(std::string(256, 'a'), 0, true), std::string(kMsgJustificativaLonga));
    EXPECT_FALSE(dadosCancelamentoEDoc().cancelamento_nota);
    EXPECT_FALSE(dadosCancelamentoEDoc().cancelamento_nota);
    EXPECT_EQ(r.confirmar("Emissão errada!", 0, true), std::nullopt);  // 15 characters, one with an accent
    EXPECT_TRUE(dadosCancelamentoEDoc().cancelamento_nota);
    EXPECT_EQ(dadosCancelamentoEDoc().justificativa, "Emissão errada!");
}

TEST_F(RegrasCancelamentoTest, ThePartsShownForEachSelection) {
    // The three flags after the selection are constructor arguments in the same order; the last
    // four are the layout expected before any reason is chosen.
    struct Caso {
        std::vector<DocumentoCancelamento> selecao;
        bool faturamento, exige, automatica;
        bool motivo, recepcao, destino, grade;
    } casos[] = {
        {{}, true, true, false, false, false, false, false},                      // CT-e or manifest
        {{doc(1, 500, 0)}, true, true, false, false, false, false, false},        // no reader items
        {{doc(1, 500)}, false, true, false, false, false, false, false},          // not from a loading list
        {{doc(1, 500)}, true, true, false, true, true, true, false},
        {{doc(1, 500)}, true, false, false, true, false, true, false},
        {{doc(1, 500), doc(2, 501)}, true, true, false, true, false, false, true},
        {{doc(1, 500), doc(2, 501)}, true, false, false, true, false, true, false},
        {{doc(1, 500), doc(2, 501)}, true, false, true, true, false, false, true},  // automatic receptions
    };
    // Reader items and the loading list together open the reason. One document then gets single
    // fields, with the reception only if demanded. Two documents get the grid instead as soon as
    // receptions are demanded or automatic.
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        RegrasCancelamento r(c.selecao, c.faturamento, c.exige, c.automatica, transf);
        const LayoutCancelamento& l = r.layout();
        EXPECT_EQ(l.motivo, c.motivo) << "caso " << i;
        EXPECT_EQ(l.recepcao, c.recepcao) << "caso " << i;
        EXPECT_EQ(l.destino, c.destino) << "caso " << i;
        EXPECT_EQ(l.grade, c.grade) << "caso " << i;
    }
    // Same input as case 6, where the grid is hidden and the single destination shows. Choosing
    // 'N' brings the grid, because each document now needs its own destination and transfer, and
    // the single transfer part stays off.
    RegrasCancelamento varios({doc(1, 500), doc(2, 501)}, true, false, false, transf);
    varios.selecionarMotivo('N');
    EXPECT_TRUE(varios.layout().grade);
    EXPECT_TRUE(varios.layout().colunaDestino);
    EXPECT_TRUE(varios.layout().colunasTransferencia);
    EXPECT_FALSE(varios.layout().transferencia);
}

TEST_F(RegrasCancelamentoTest, SwitchingToDesistenciaUndoesTheTransferOrKeepsNovoFaturamento) {
    RegrasCancelamento recusa = comTransferencia();
    transf.desfazAceita = false;
    // A refused undo must leave both the reason and the transfer flag as they were; otherwise the
    // dialog would say 'D' while the boxes still sit in order 900.
    EXPECT_FALSE(recusa.selecionarMotivo('D'));
    EXPECT_EQ(recusa.motivo(), 'N');
    EXPECT_TRUE(recusa.realizouTransferencia);

    // The refusal is not final: the same switch succeeds once the undo is accepted.
    transf.desfazAceita = true;
    EXPECT_TRUE(recusa.selecionarMotivo('D'));
    EXPECT_EQ(recusa.motivo(), 'D');
    ASSERT_EQ(transf.desfeitas.size(), 1u);
    // The undo takes origin and destination in the same order as the transfer, 500 then 900. The
    // destination is cleared to 0 only after it has been used here.
    EXPECT_EQ(transf.desfeitas[0], std::make_pair(500.0, 900.0));
    EXPECT_FALSE(recusa.realizouTransferencia);
    EXPECT_EQ(recusa.destino, 0);
}

TEST_F(RegrasCancelamentoTest, LeavingUndoesTheTransferButOKDoesNot) {
    RegrasCancelamento sai = comTransferencia();
    sai.sair("Pedido faturado em duplicidade");
    EXPECT_FALSE(dadosCancelamentoEDoc().cancelamento_nota);
    EXPECT_EQ(dadosCancelamentoEDoc().reimprime, 0);
    transf.desfazAceita = false;
    // The undo is attempted in fechar, so its result decides whether the dialog may close.
    EXPECT_FALSE(sai.fechar());  // a refused undo keeps the dialog open
    transf.desfazAceita = true;
    EXPECT_TRUE(sai.fechar());
    EXPECT_EQ(transf.desfeitas.size(), 1u);

    // This second dialog shares the double with the first, so the undo count must still be 1 after
    // it closes.
    RegrasCancelamento ok = comTransferencia();
    EXPECT_EQ(ok.confirmar("Pedido faturado em duplicidade", 1, true), std::nullopt);
    EXPECT_TRUE(ok.fechar());
    EXPECT_EQ(transf.desfeitas.size(), 1u);
    // Read after fechar, which shows that closing a confirmed dialog leaves the answer in place
    // for the manager.
    const DadosCancelamentoEDoc& d = dadosCancelamentoEDoc();
    EXPECT_TRUE(d.cancelamento_nota);
    EXPECT_EQ(d.motivo, "N");
    EXPECT_EQ(d.sequencial_pedido_destino, 900);
    EXPECT_EQ(d.id_recepcao_produto, 0);
    EXPECT_EQ(d.reimprime, 0);  // a company with electronic notes does not reprint
}

TEST_F(RegrasCancelamentoTest, NovoFaturamentoNeedsTheWholeTransfer) {
    RegrasCancelamento r({doc(1, 500)}, true, false, false, transf);
    r.selecionarMotivo('N');
    // Nothing has been transferred and no destination is set, so reason 'N' alone is not enough to
    // confirm.
    EXPECT_NE(r.confirmar("Pedido faturado em duplicidade", 0, true)->find("Pedido de Destino e o mesmo"), std::string::npos);
    r.destino = 900;
    // The transfer runs but reports leftovers. That partial result is remembered and blocks
    // confirmar as well.
    transf.todas = false;
    EXPECT_EQ(r.transferir(), kMsgRestaramItens);
    EXPECT_NE(r.confirmar("Pedido faturado em duplicidade", 0, true)->find("restaram itens"), std::string::npos);

    // Several documents: each row transferred before OK.
    transf.todas = true;
    // Two documents with reception demanded work by rows: destinations are set on the rules' own
    // documents, not on the single destino field.
    RegrasCancelamento v({doc(1, 500), doc(2, 501)}, true, true, false, transf);
    v.selecionarMotivo('N');
    v.documentos()[0].sequencial_pedido_destino = 900;
    v.documentos()[1].sequencial_pedido_destino = 901;
    EXPECT_EQ(v.transferirLinha(0), std::string(kMsgTransferenciaConcluida));
    // Row 0 is complete but row 1 has not moved, and one pending row is enough to refuse.
    EXPECT_NE(v.confirmar("Pedido faturado em duplicidade", 0, true)->find("restaram itens"), std::string::npos);
    v.transferirLinha(1);
    EXPECT_EQ(v.confirmar("Pedido faturado em duplicidade", 0, true), std::nullopt);
    EXPECT_TRUE(dadosCancelamentoEDoc().variosDocumentosComLeitor);
}

TEST_F(RegrasCancelamentoTest, TheDefaultTransferScreenRefusesAndItsUndoMovesNothing) {
    // No transfer screen is passed, so the rules fall back to the default one.
    RegrasCancelamento r({doc(1, 500)}, true, false, false);
    r.selecionarMotivo('N');
    r.destino = 900;
    try {
        r.transferir();
        // Reached only if transferir returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "transferiu";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), kMsgTransferenciaIndisponivel);
    }
    EXPECT_FALSE(r.realizouTransferencia);
    // The undo answers true because there is nothing to move back. A false here would read as a
    // refusal, which blocks closing and switching the reason.
    EXPECT_TRUE(transferenciaExpedicao().DesfazerTransferenciaPedidoOrigemDestino(500, 900));
}

// Rows are inserted inside a transaction that is rolled back after each test, so the shared
// database keeps none of them.
struct ChecagensCancelamentoTest : RegrasCancelamentoTest {
    db::Database& banco = bancoCompartilhado();
    void SetUp() override {
        // The override hides the base version, so it must be called explicitly or the shared
        // answer would not be reset.
        RegrasCancelamentoTest::SetUp();
        // Clears a transaction left open by an earlier user of the shared connection before
        // starting a new one.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // List 123400 stays open and 123401 is marked as dispatched; the orders below differ by
        // list, status or lot rows so that each meets a different check.
        banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio) values (123400), (123401)");
        banco.execute("update orbek_ven.romaneio set expedido = 1 where sequencial_romaneio = 123401");
        banco.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio) values"
                      " (123400, 1, 'A', 123400), (123401, 1, 'A', 123401), (123402, 1, 'A', 123401), (123403, 1, 'P', 123400),"
                      " (123404, 1, 'A', null), (123405, 1, 'A', 123400)");
        // Order 123405 is approved and on the open list, so its lot row is what makes it count as
        // already dispatched.
        banco.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido) values (123402, 123402), (123405, 123405)");
        // The origin side: note 123400 leads through its outgoing note to order 123499, matching
        // doc(123400, 123499) in the test.
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa) values (123400, 'A', 1)");
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido) values (123400, 123400, 123499)");
        banco.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa) values (123499, 1)");
        banco.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, modo_embarque) values (123499, 123499, 'L')");
        // Both receptions belong to the same outgoing note and differ in the closing date: 123400
        // is closed, 123401 is not.
        banco.execute("insert into orbek_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo, data_encerramento,"
                      " sequencial_nota_saida) values (123400, 1, 'N', '2026-12-19', 123400), (123401, 1, 'N', null, 123400)");
        banco.execute("insert into orbek_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto) values (123400, 123400), (123401, 123401)");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
        RegrasCancelamentoTest::TearDown();
    }
};

TEST_F(ChecagensCancelamentoTest, TheDestinationAndReceptionChecks) {
    const DocumentoCancelamento nota = doc(123400, 123499);
    const std::string invalido = "Não é possível cancelar a Nota porque o Pedido informado não é valido";
    struct Caso {
        double pedido;
        std::string mensagem;  // the beginning; empty: accepted
    } casos[] = {
        {123400, ""},
        {123403, invalido},  // not approved
        {123404, invalido},  // without loading list
        {999999, invalido},
        {123401, "Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido!"},
        {123406, "O Pedido de Destino informado possui itens de Composição ou Similares"},  // a product of a group
        {123407, "O Pedido de Destino informado possui itens de Composição ou Similares"},  // first product composed
        {123408, ""},  // a composed product that is not the first
    };
    // These three orders share the approved status and open list of 123400, so only their products
    // can change the result.
    banco.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio) values"
                  " (123406, 1, 'A', 123400), (123407, 1, 'A', 123400), (123408, 1, 'A', 123400)");
    banco.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto) values (123401, 'P1'), (123402, 'P2'), (123403, 'P3')");
    banco.execute("update orbek_ven.produto set romaneio_composicao = 1 where sequencial_produto = 123403");
    // Product 123402 appears here as the substitute, which is enough for order 123406 to be
    // rejected.
    banco.execute("insert into orbek_ven.grupo_produto (id_grupo_produto, sequencial_produto, sequencial_produto_substituto)"
                  " values (123400, 123409, 123402)");
    // Order 123407 has only the composed product 123403. Order 123408 has it too, but behind the
    // plain product 123401 in the lower item id, so it is accepted.
    banco.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto) values"
                  " (123406, 123406, 123402), (123407, 123407, 123403), (123408, 123408, 123401), (123409, 123408, 123403)");
    for (const Caso& c : casos) {
        const auto m = RegrasCancelamento::ValidaPedidoDestino(c.pedido, nota);
        if (c.mensagem.empty()) {
            EXPECT_EQ(m, std::nullopt) << c.pedido;
        } else {
            // Searching backwards from position 0 can match only at the start, making this a
            // prefix test. An unexpected acceptance becomes an empty text, which fails the
            // comparison instead of reading an empty optional.
            EXPECT_EQ(m.value_or("").rfind(c.mensagem, 0), 0u) << c.pedido << ": " << m.value_or("");
        }
    }
    EXPECT_EQ(RegrasCancelamento::validaRecepcao(123400, nota, false), std::nullopt);
    EXPECT_NE(RegrasCancelamento::validaRecepcao(123401, nota, false), std::nullopt);  // not closed
    // The last argument puts the document number in front of the message, so that with several
    // documents the user can tell which one is meant.
    EXPECT_EQ(RegrasCancelamento::validaRecepcao(123401, nota, true).value_or("").rfind("Documento Nº 123400, ", 0), 0u);

    RegrasCancelamento r({doc(123400, 123499)}, true, false, false, transf);
    r.selecionarMotivo('N');
    EXPECT_EQ(r.alterarDestino(123405), std::string("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"));
    EXPECT_EQ(r.alterarDestino(123400), std::nullopt);
    EXPECT_EQ(r.destino, 123400);

    // Order 123400 was accepted as a destination just above; here it is also the origin, so only
    // the same-order rule can reject it, and destino stays 0.
    RegrasCancelamento proprio({doc(123400, 123400)}, true, false, false, transf);
    proprio.selecionarMotivo('N');
    EXPECT_EQ(proprio.alterarDestino(123400), std::string("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
    EXPECT_EQ(proprio.destino, 0);
}

} // namespace
