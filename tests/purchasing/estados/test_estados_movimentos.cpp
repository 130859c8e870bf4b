// Situation moves of a purchase order: the package procedures (which move from where, stamps,
// refusals) and the toggles with their questions and refusals on the list's order query (read
// without any box: the screen asks and shows them).
#include "estados_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_estados.h"

using namespace orbek;
using namespace orbek::test::estados;

namespace {

// Runs a procedure on the session (the approval moves on the approver's own connection, as the
// screens do) or on the connection given; the database's message when it refuses, else "".
std::string executa(const char* procedimento, double id, db::Database* banco = nullptr) {
    // The search matches both "aprovar" and "desfazer_aprovar", so granting and undoing an
    // approval both go to the approver's connection; the other procedure names used here do not
    // contain it.
    const bool aprovacao = std::string(procedimento).find("aprovar") != std::string::npos;
    try {
        // A connection passed in wins over the choice by name, which is how a test can try an
        // approval move on the buyer's session.
        ExecutaProcedimentoOrdemCompra(banco ? *banco : aprovacao ? conexaoAprovador() : sessao(), procedimento, id);
        // An empty string means the procedure went through. Only DatabaseError is turned into
        // text; another exception type leaves this function and fails the test.
        return {};
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
}

// The trailing space belongs to these texts: a Refusal is compared with them as they stand, the
// package's message with a trimmed copy.
const std::string kNaoAtingiu = "A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ";
const std::string kUltrapassou = "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ";
const std::string kSemFormas = "É necessário cadastrar as Formas de Pagamento! ";

}  // namespace

TEST_F(EstadosTest, PackageMovesOnlyFromTheirSituationsAndStampTheOrder) {
    // Each case gives a starting situation, the procedure to run and the situation expected
    // afterwards.
    struct Caso {
        const char* de;
        const char* procedimento;
        const char* para;  // null: refused
    } casos[] = {
        {"PE", "fechar", nullptr},  // no payment terms: refused by the package as well
        {"FE", "desfazer_fechar", "PE"}, {"AP", "desfazer_fechar", nullptr},
        {"FE", "aprovar", "AP"},        {"PE", "aprovar", nullptr},
        {"AP", "desfazer_aprovar", "FE"}, {"FE", "desfazer_aprovar", nullptr},
        {"AC", "desfazer_calcular", "RE"}, {"RE", "desfazer_calcular", nullptr},
        {"CA", "cancelar", nullptr},     {"RE", "cancelar", "CA"},
        {"PE", "desfazer_cancelar", nullptr},
    };
    // The id is raised before each use, so the twelve cases work on separate orders, 8001 to 8012,
    // and no case sees another's moves.
    double id = 8000;
    for (const Caso& c : casos) {
        ++id;
        insereOrdem(id, c.de);
        const std::string erro = executa(c.procedimento, id);
        if (c.para) {
            EXPECT_EQ(erro, "") << c.de << " " << c.procedimento;
            EXPECT_EQ(situacaoGravada(id), c.para) << c.de << " " << c.procedimento;
        } else {
            EXPECT_NE(erro, "") << c.de << " " << c.procedimento;
            // A refusal must also leave the situation as it was, not merely report an error.
            EXPECT_EQ(situacaoGravada(id), c.de) << c.de << " " << c.procedimento;
        }
    }
    EXPECT_NE(executa("fechar", 8999), "");  // an order that does not exist

    // Undoing a cancellation gives back the situation the order had; stamps of close and approval.
    insereOrdem(8100, "AP");
    // Order 8100 goes AP, CA, back to AP, then FE. Returning to AP rather than to a fixed
    // situation is what the second step proves.
    EXPECT_EQ(executa("cancelar", 8100), "");
    EXPECT_EQ(executa("desfazer_cancelar", 8100), "");
    EXPECT_EQ(situacaoGravada(8100), "AP");
    EXPECT_EQ(executa("desfazer_aprovar", 8100), "");
    // The close carries the approver's name because executa ran "desfazer_aprovar" on that
    // connection. The coalesce is needed because || yields null as soon as one operand is null,
    // and the approval user is expected to be empty here.
    EXPECT_EQ(texto("select usuario_fechamento || ' ' || (data_fechamento = current_date) || ' ' ||"
                    " coalesce(usuario_aprovacao, '-') from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8100"),
              aprovador() + " true -");
    // The buyer's own session may neither approve nor take an approval back.
    insereOrdem(8102, "FE");
    EXPECT_NE(executa("aprovar", 8102, &sessao()), "");
    insereOrdem(8103, "AP");
    EXPECT_NE(executa("desfazer_aprovar", 8103, &sessao()), "");
    // Both situations are checked in one string: FE from order 8102 followed by AP from 8103, each
    // unchanged.
    EXPECT_EQ(situacaoGravada(8102) + situacaoGravada(8103), "FEAP");

    // Calculating needs the order's company.
    insereOrdem(8101, "RE");
    // The second argument is the company: 1 is refused and leaves the order in RE, while 8 moves
    // it to AC.
    EXPECT_THROW(sessao().execute("call pkg_ordem_compra_gado.calcular(8101, 1)"), db::DatabaseError);
    EXPECT_EQ(situacaoGravada(8101), "RE");
    sessao().execute("call pkg_ordem_compra_gado.calcular(8101, 8)");
    EXPECT_EQ(situacaoGravada(8101), "AC");
}

TEST_F(EstadosTest, ClosingChecksThatThePaymentTermsMakeExactlyOneHundredPercent) {
    struct Caso {
        std::vector<double> termos;
        std::string mensagem;  // empty: closed
    } casos[] = {
        {{}, kSemFormas},
        {{50, 49.99}, kNaoAtingiu},
        {{99.99}, kNaoAtingiu},
        {{50, 50.01}, kUltrapassou},
        {{100.01}, kUltrapassou},
        {{100}, {}},
        {{33.33, 33.33, 33.34}, {}},  // adds up to 100 although the floating sum does not
    };
    // Orders and payment terms count separately because a case may have no term or several: seven
    // orders from 8201 to 8207 share ten terms from 8201 to 8210.
    double id = 8200, termo = 8200;
    for (const Caso& c : casos) {
        ++id;
        insereOrdem(id, "PE");
        // The terms are in place before the order is opened and closed, since the close judges
        // their sum.
        for (double p : c.termos) formaPagamento(++termo, id, p);
        Ordem o(id);
        Perguntas perguntas{true};
        bool fechou = false;
        // The refusal is copied out of the handler so that one set of checks after the try serves
        // both outcomes.
        std::optional<Refusal> recusa;
        try {
            fechou = FecharOrdemCompra(o.M, perguntas.acoes());
        } catch (const Refusal& r) {
            recusa = r;
        }
        // The question is asked once even when the terms are wrong. Cancelling an order with
        // cattle received differs, as it refuses before asking.
        EXPECT_EQ(perguntas.feitas, std::vector<std::string>{"Deseja fechar a ordem selecionada?"});
        if (c.mensagem.empty()) {
            EXPECT_TRUE(fechou);
            EXPECT_FALSE(recusa);
            EXPECT_EQ(situacaoGravada(id), "FE");
            EXPECT_EQ(o.situacao(), "FE");
            EXPECT_EQ(o.M.FieldByName("Descrição Situação").asString(), "Fechada");
            EXPECT_FALSE(o.M.UpdatesPending());
        } else {
            // This is an ASSERT because the next lines dereference the optional, which is empty if
            // the close was not refused.
            ASSERT_TRUE(recusa) << c.mensagem;
            EXPECT_EQ(recusa->what(), c.mensagem);
            EXPECT_EQ(recusa->kind(), Refusal::Kind::Error);
            // The order must still be PE here, as the direct call to "fechar" below reuses it and
            // would otherwise be refused for its situation instead of its terms.
            EXPECT_EQ(situacaoGravada(id), "PE");
            // The package refuses with the same text whoever calls it.
            EXPECT_EQ(executa("fechar", id), QString::fromStdString(c.mensagem).trimmed().toStdString());
        }
    }
}

TEST_F(EstadosTest, TogglesAskTheirQuestionAndANoChangesNothing) {
    struct Caso {
        const char* de;
        // The four toggles share this signature and take their direction from the order's current
        // situation: CancelarOrdemCompra cancels a PE order but undoes the cancellation of a CA
        // one.
        bool (*operacao)(db::Query&, const AcoesEstadoOrdemCompra&);
        const char* pergunta;
        const char* para;
    } casos[] = {
        {"FE", FecharOrdemCompra, "Deseja desfazer o fechamento?", "PE"},
        {"PE", CancelarOrdemCompra, "Deseja cancelar a ordem selecionada?", "CA"},
        {"CA", CancelarOrdemCompra, "Deseja desfazer o cancelamento?", "PE"},
        {"RE", CalcularOrdemCompra, "Deseja calcular a ordem selecionada?", "AC"},
        {"AC", CalcularOrdemCompra, "Deseja desfazer o calculo de acerto?", "RE"},
        {"FE", AprovarOrdemCompra, "Deseja aprovar a ordem selecionada?", "AP"},
        {"AP", AprovarOrdemCompra, "Deseja desfazer aprovação?", "FE"},
    };
    double id = 8300;
    for (const Caso& c : casos) {
        // Each answer gets an order of its own, so the yes never starts from a row the no has
        // touched; seven cases give orders 8301 to 8314.
        for (const bool sim : {false, true}) {
            ++id;
            insereOrdem(id, c.de);
            Ordem o(id);
            Perguntas perguntas{sim};
            // The toggle receives a pointer to this flag, so it must outlive the call. It has to
            // read false afterwards, whether the answer was no or yes.
            bool atualizando = false;
            AcoesEstadoOrdemCompra acoes = perguntas.acoes();
            acoes.AtualizandoSituacao = &atualizando;
            acoes.ConexaoAprovacao = &conexaoAprovador();  // used by the approval only
            // The return value tells whether the move took place, so it equals the answer given.
            EXPECT_EQ(c.operacao(o.M, acoes), sim) << c.pergunta;
            EXPECT_EQ(perguntas.feitas, std::vector<std::string>{c.pergunta});
            // For the first case, a no keeps FE and a yes gives PE.
            const std::string esperado = sim ? c.para : c.de;
            EXPECT_EQ(situacaoGravada(id), esperado) << c.pergunta;
            // The open query must show the same situation as the stored row, also when an approval
            // was made on the other connection.
            EXPECT_EQ(o.situacao(), esperado) << c.pergunta;
            EXPECT_FALSE(atualizando);
            EXPECT_FALSE(sessao().InTransaction());
        }
    }
}

TEST_F(EstadosTest, CancellingAnOrderWithCattleReceivedIsRefusedBeforeAnyQuestion) {
    // An approved order can normally be cancelled, as order 8100 shows, so the receipt added below
    // is the only reason for this refusal.
    insereOrdem(8401, "AP");
    admin().execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa)"
                    " values (8401, 8401, 8)");
    Ordem o(8401);
    Perguntas perguntas{true};
    bool justificou = false;
    AcoesEstadoOrdemCompra acoes = perguntas.acoes();
    acoes.JustificativaCancelamento = [&] { justificou = true; };
    try {
        CancelarOrdemCompra(o.M, acoes);
        // Reached only when no Refusal was thrown; without it a cancellation that went through
        // would skip the checks in the handler unnoticed.
        ADD_FAILURE() << "cancelled an order with cattle received";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.kind(), Refusal::Kind::Information);
        EXPECT_EQ(std::string(r.what()),
                  "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de "
                  "Compra,antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas "
                  "Fiscais sejam excluídos!");
    }
    EXPECT_TRUE(perguntas.feitas.empty());
    EXPECT_FALSE(justificou);
    EXPECT_EQ(situacaoGravada(8401), "AP");
    EXPECT_TRUE(PossuiRecebimento(sessao(), 8401));

    // Without cattle: the justification comes after the yes, then the cancellation.
    insereOrdem(8402, "FE");
    Ordem outra(8402);
    // The same actions are used again. The flag was still false after the refused order, so a true
    // now can only come from this call.
    EXPECT_TRUE(CancelarOrdemCompra(outra.M, acoes));
    EXPECT_TRUE(justificou);
    EXPECT_EQ(situacaoGravada(8402), "CA");
}

TEST_F(EstadosTest, ModificationRecordsWhatTheOrderHeldAndClosesAnApprovedOrderAgain) {
    insereOrdem(8501, "RE", "valor_total = 1234.5");
    // One item and one payment term are added so that the copies kept with the modification can be
    // counted, one of each.
    admin().execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
                    " id_especie_gado, quantidade, peso_medio, valor_arroba) values (8501, 8501, 1, 30, 18.5, 310)");
    formaPagamento(8501, 8501, 100);
    const double modificacao = GeraModificacaoOrdemCompra(sessao(), 8501);
    EXPECT_GT(modificacao, 0);
    // An order in RE keeps its situation when modified, while the approved one further down falls
    // back to FE.
    EXPECT_EQ(situacaoGravada(8501), "RE");
    // The order must point at its newest modification, taken here as the highest id recorded for
    // it.
    EXPECT_EQ(texto("select id_modifica_oc from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8501"),
              texto("select max(id_modifica_oc) from orbek_pec.modifica_oc where id_ordem_compra_gado = 8501"));
    EXPECT_EQ(texto("select count(*) from orbek_pec.modifica_oc_item where id_modifica_oc = $1", {modificacao}), "1");
    EXPECT_EQ(texto("select count(*) from orbek_pec.modifica_oc_prazo where id_modifica_oc = $1", {modificacao}), "1");
    // Submitting it for approval stamps it once.
    sessao().execute("call pkg_ordem_compra_gado.gera_aprov_modificacao_oc(8501)");
    EXPECT_EQ(texto("select usuario_envio_aprovacao from orbek_pec.modifica_oc where id_modifica_oc = $1", {modificacao}),
              comprador());
    // A pending order cannot be opened for modification.
    insereOrdem(8502, "PE");
    EXPECT_THROW(GeraModificacaoOrdemCompra(sessao(), 8502), db::DatabaseError);
    // An approved one loses its approval: closed again in the session login's name.
    insereOrdem(8503, "AP", "usuario_aprovacao = 'APROVADOR', data_aprovacao = localtimestamp(0)");
    // Only the buyer's session is passed, so the buyer is stamped as closing the order. Undoing an
    // approval through executa stamps the approver instead.
    EXPECT_GT(GeraModificacaoOrdemCompra(sessao(), 8503), 0);
    EXPECT_EQ(texto("select situacao || ' ' || usuario_fechamento || ' ' || (data_fechamento = current_date)"
                    " from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8503"),
              "FE " + comprador() + " true");
}

TEST_F(EstadosTest, ACancellationRefusedByThePackageKeepsNoJustification) {
    insereOrdem(8403, "FE");
    Ordem o(8403);
    Perguntas perguntas{true};
    AcoesEstadoOrdemCompra acoes = perguntas.acoes();
    // "Gravar" of the dialog stores the typed text; meanwhile cattle of the order are received.
    acoes.JustificativaCancelamento = [&] {
        // The text is fully saved and its update committed in the query before the package is
        // asked to cancel, so a refusal has something real to take back.
        o.M.Edit();
        o.M.FieldByName("JUSTIFICATIVA_CANCELAMENTO").setAsString("Pecuarista desistiu");
        o.M.Post();
        o.M.ApplyUpdates();
        o.M.CommitUpdates();
        // The receipt appears only now, after the toggle's own check for cattle has passed. The
        // refusal therefore comes from the package, as a DatabaseError and not as a Refusal.
        admin().execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
                        " codigo_empresa) values (8403, 8403, 8)");
    };
    EXPECT_THROW(CancelarOrdemCompra(o.M, acoes), db::DatabaseError);
    EXPECT_EQ(situacaoGravada(8403), "FE");
    // The dash stands for null: the justification saved a moment earlier must be gone from the row
    // along with the failed cancellation.
    EXPECT_EQ(texto("select coalesce(justificativa_cancelamento, '-') from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = 8403"),
              "-");
    EXPECT_EQ(o.situacao(), "FE");
    // The open query must have dropped the text too; with nothing pending either, a later save of
    // this order cannot write it back.
    EXPECT_TRUE(o.M.FieldByName("JUSTIFICATIVA_CANCELAMENTO").isNull());
    EXPECT_FALSE(o.M.UpdatesPending());
    EXPECT_FALSE(sessao().InTransaction());
}
