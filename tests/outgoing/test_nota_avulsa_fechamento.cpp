// The stand-alone note's tax lines, closing, reopening and print on company 1431 (this suite's own,
// of country 55) and notes 14311 to 14313: the generation with and without electronic notes, the
// closing with its validation, divergences, electronic mark and freight spread in one transaction,
// and the print through the configured routine.
#include "edoc/nfe/cancelamento_nfe.h"
#include "forms/rotinas_impressao_nota.h"
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_tributacao.h"
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/ficha_fixture.h"
#include "tests/outgoing/outgoing_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace orbek::test {
namespace {

// Drives the note's form and print host through their own buttons and handlers, then reads the
// PostgreSQL tables back to see what was stored. limpaFechamento runs before and after each test
// and removes child rows before their parents, so a test can start from the same three notes
// whatever the last one left. CancelamentoNotaTest builds on that state by issuing note 14312
// through the form. Dialogs are answered by a script that reads answer fields the tests change
// between clicks. Small SQL helpers flatten rows into one string, so a single comparison covers
// several columns at once.
void limpaFechamento() {
    db::Database& d = dataBase();
    // A test that stopped inside a transaction would otherwise spoil the cleanup: PostgreSQL
    // refuses further statements in a failed transaction, and a later rollback would undo the
    // deletes.
    if (d.InTransaction()) d.Rollback();
    d.execute("drop trigger if exists falha_rateio_frete on orbek_mat.item_nota_servico");
    d.execute("drop trigger if exists falha_cancelamento on orbek_nfe.nota_fiscal");
    // Category 12001 and the configuration row do not belong to company 1431, so they cannot be
    // deleted with it. They are put back to fixed values, 0 and null, not to whatever stood there
    // before the test.
    d.execute("update orbek_ven.categoria_pedido set nfe_transmitida_fora_sistema = 0 where sequencial_categoria_pedido = 12001");
    d.execute("update orbek.config_orbek set imprime_nota_saida_avulsa = null");
    // Both fragments begin with a space because they are appended straight after a table name.
    const char* notas = " where sequencial_nota_saida between 14311 and 14319";
    const char* titulos = " where sequencial_titulo_receber in (select sequencial_titulo_receber from orbek_fin.titulo_receber"
                          " where sequencial_nota_saida between 14311 and 14319)";
    // Receipts and instructions carry no note number, so they are found through their title. This
    // has to run while the titles still exist; after the next loop the subquery would find
    // nothing.
    for (const char* t : {"orbek_fin.recebimento_titulo", "orbek_fin.instrucao_titulo"})
        d.execute(std::string("delete from ") + t + titulos);
    for (const char* t : {"orbek_fis.tributacao_saida", "orbek_mat.item_nota_servico", "orbek_mat.nota_saida_divergencia",
                          "orbek_fin.relacionamento_titulo_receber", "orbek_fin.titulo_receber"})
        d.execute(std::string("delete from ") + t + notas);
    // Found by origin and note number, not through nota_saida.id_nota_fiscal, so an electronic
    // note is removed even when a test has cut that link.
    d.execute("delete from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota between 14311 and 14319");
    // Goes by company, while the deletes above go by the range 14311 to 14319. A new note of this
    // suite must satisfy both, or its child rows stay behind.
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa = 1431");
    d.execute("delete from orbek_pec.propriedade_rural where id_propriedade_rural = 14319");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 14319");
    // The client and the rural property of the print test both carry this entity's id, so it goes
    // after them.
    d.execute("delete from orbek_ven.entidade where id_entidade = 14319");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 1431");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 1431");
}

// Common ground of the suite: company 1431 with its parameters, three notes and their items, and
// scripted answers for the dialogs. Tests change single columns of these rows by SQL before
// opening the form.
struct FechamentoNotaTest : ::testing::Test {
    void SetUp() override {
        // Cleaning first as well as in TearDown keeps the fixed keys below from colliding with
        // rows left by a run that was interrupted.
        limpaFechamento();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, id_pais)"
                  " values (1431, 'EMPRESA DO FECHAMENTO DE NOTAS', 'MT', 'FRIG', 1058)");
        // The row says utiliza_nfe 0; the two tax generation tests set the form's own utiliza_nfe
        // field after opening, so they do not depend on this value.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, especie, serie, exibir_pedido_nota_avulsa, versao_xml_nfe)"
                  " values (1431, 0, 2, 1, 'NF', '3', 1, '4.00')");
        // A null situacao is an open note and 'G' a closed one. Note 14311 has no freight, 14312
        // has products of 100 plus freight of 10 for a total of 110, and 14313 starts closed so
        // that reopening and printing need no closing first.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie,"
                  " serie, situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida,"
                  " total_produtos, valor_total, frete, codigo_indice, tipo_frete, finalidade_emissao, nota_manual) values"
                  " (14311, 'M', 1431, 601, 'NF', '3', null, 12001, 5101, date '2026-12-01', date '2026-12-01', 1000.50,"
                  "  1000.50, 0, 1, 'C', 1, 0),"
                  " (14312, 'M', 1431, 602, 'NF', '3', null, 12001, 5101, date '2026-12-02', date '2026-12-02', 100, 110, 10,"
                  "  1, 'C', 1, 0),"
                  " (14313, 'M', 1431, 603, 'NF', '3', 'G', 12001, 5101, date '2026-12-03', date '2026-12-03', 100, 100, 0,"
                  "  1, 'C', 1, 0)");
        // The item totals add up to each note's total_produtos, as 30 + 70 = 100 for note 14312,
        // so closing finds no divergence until a test changes a header. The ICMS amounts are 12
        // percent of the base: 30 gives 3.6 and 70 gives 8.4.
        d.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                  " codigo_natureza_operacao, quantidade, valor_unitario, valor_total, peso, base_calculo_icms, icms,"
                  " valor_icms_nfe)"
                  " values (143110001, 14311, 5102, 1, 1000.50, 1000.50, 0, 1000.50, 12, 120.06),"
                  " (143120001, 14312, 5102, 1, 30, 30, 0, 30, 12, 3.6),"
                  " (143120002, 14312, 5102, 1, 70, 70, 0, 70, 12, 8.4),"
                  " (143130001, 14313, 5102, 1, 100, 100, 0, 100, 12, 12)");
    }
    void TearDown() override { limpaFechamento(); }

    // Opens note Seq as the host does and runs f on the shown record form; then closes it.
    void abre(double Seq, const std::function<void(TF_Nota_Avulsa_Detalhe*)>& f) { abreFichaNota(1431, Seq, f); }
    // The note's stored tax lines as nature/tax type/base/rate/tax/origin, ordered by tax type.
    // Origin 'A' marks a generated line and '-' a null origin, as on a line entered by hand. A
    // null in another column makes the whole line null, and string_agg skips it, so such a line is
    // missing from the text. Two lines of the same tax type have no fixed order.
    std::string linhas(double Seq) {
        return valor("select string_agg(codigo_natureza_operacao || '/' || codigo_tipo_imposto || '/' || base_calculo"
                     " || '/' || aliquota || '/' || imposto_debitado || '/' || coalesce(origem, '-'), ' '"
                     " order by codigo_tipo_imposto) from orbek_fis.tributacao_saida where sequencial_nota_saida = " +
                     std::to_string(static_cast<long>(Seq)));
    }
    ui::ScriptedDialogs script;
    // The callback reads these two at the moment a question appears, so a test can change them
    // between clicks. With No as the default, a reprocessing question that a test did not expect
    // does not generate lines.
    int respostaReprocessa = ui::mrNo;
    int respostaCancela = ui::mrYes;
    FechamentoNotaTest() {
        // The first two questions are matched by their opening words and the cancellation question
        // by its full text. Other messages get OK, so an unexpected error box does not stop a test
        // by itself; the tests have to look at the recorded messages.
        script.onMessage = [this](const ui::Message& m) -> int {
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            if (m.text.startsWith(QStringLiteral("Atenção! O sistema irá reprocessar"))) return respostaReprocessa;
            if (m.text == QStringLiteral("Deseja Cancelar a Nota Fiscal?")) return respostaCancela;
            return ui::mrOk;
        };
    }
    // Counts the reprocessing question among the messages the script holds. The tests compare
    // running totals, so a script.clear() between two checks would change what the second one
    // means.
    int perguntas() const {
        int n = 0;
        for (const ui::Message& m : script.messages())
            n += m.text.startsWith(QStringLiteral("Atenção! O sistema irá reprocessar")) ? 1 : 0;
        return n;
    }
};

// Four calls in a row: a plain call on a note without lines does nothing, the button asks and
// obeys No, asks again and generates on Yes, and a plain call on a note that now has lines
// regenerates them silently. The order matters, since the last step needs the line made by the
// third.
TEST_F(FechamentoNotaTest, WithoutElectronicNotesAnItemPostAddsNoLineAndReprocessingAsks) {
    abre(14311, [&](TF_Nota_Avulsa_Detalhe* d) {
        EXPECT_FALSE(d->b_ReprocessaTributacao->isHidden());
        // Set on the open form, because the generation is meant to take the path without
        // electronic notes whatever the form loaded.
        d->utiliza_nfe = 0;
        d->GerarTributacaoNota(0);
        EXPECT_EQ(perguntas(), 0);
        EXPECT_TRUE(d->Q_Tributacao.IsEmpty());
        respostaReprocessa = ui::mrNo;
        d->b_ReprocessaTributacao->Click();
        EXPECT_EQ(perguntas(), 1);
        EXPECT_TRUE(d->Q_Tributacao.IsEmpty());
        respostaReprocessa = ui::mrYes;
        d->b_ReprocessaTributacao->Click();
        EXPECT_EQ(perguntas(), 2);
        // Fatal on purpose: the two field reads below need a current record.
        ASSERT_EQ(d->Q_Tributacao.RecordCount(), 1);
        EXPECT_EQ(d->Q_Tributacao.FieldByName("DESCRICAO_TIPO_TRIBUTACAO").asString(), "Tributado");
        EXPECT_EQ(d->Q_Tributacao.FieldByName("DESCRICAO_TIPO_IMPOSTO").asString(), "ICMS");
        // With lines, a later call makes them again without asking.
        dataBase().execute("update orbek_mat.item_nota_servico set base_calculo_icms = 500, valor_icms_nfe = 60"
                           " where sequencial_item_nota_servico = 143110001");
        // The item was changed behind the form to a base of 500 with 60 of tax, 12 percent. The
        // stored line checked after the form closes shows 500 and 60, which proves that this call
        // rebuilt it and did not keep the line of 1000.50.
        d->GerarTributacaoNota(0);
        EXPECT_EQ(perguntas(), 2);
    });
    EXPECT_EQ(linhas(14311), "5102/1/500/12/60/A");
}

// With utiliza_nfe at 1 the argument makes no difference: 0 and 1 both generate and neither asks.
// A line with a null origin is put in first to show that generation leaves such lines alone.
TEST_F(FechamentoNotaTest, WithElectronicNotesEveryCallRegeneratesWithoutAsking) {
    dataBase().execute("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida,"
                       " codigo_natureza_operacao, codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,"
                       " imposto_debitado, origem) values (143110009, 14311, 5102, 5, 1, 10, 1.5, 0.15, null)");
    abre(14311, [&](TF_Nota_Avulsa_Detalhe* d) {
        d->utiliza_nfe = 1;
        for (int reprocesso : {0, 1}) {
            // Removes the generated line before each call, so a count of 2 means this call made it
            // again. Without the delete, the second pass would succeed on what the first one left.
            dataBase().execute("delete from orbek_fis.tributacao_saida where origem = 'A' and sequencial_nota_saida = 14311");
            d->GerarTributacaoNota(reprocesso);
            EXPECT_EQ(d->Q_Tributacao.RecordCount(), 2) << reprocesso;
        }
    });
    // Counted over the whole visit, opening and closing of the form included.
    EXPECT_EQ(perguntas(), 0);
    // The line typed by hand stays beside the generated one: base 1000.50 at 12 gives 120.06.
    EXPECT_EQ(linhas(14311), "5102/1/1000.5/12/120.06/A 5102/5/10/1.5/0.15/-");
}

TEST_F(FechamentoNotaTest, ClosingWithoutDivergencesIssuesTheNoteWithItsElectronicNote) {
    // Freight 0: no spread.
    abre(14311, [&](TF_Nota_Avulsa_Detalhe* d) {
        // The button's caption tells which way it will act: this one closes and "&Reabrir"
        // reopens. Checking it first keeps the click from testing the opposite command.
        ASSERT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
        d->b_conferir_nota->Click();
        // A result other than mrNone is how the form tells that it has finished; after a refused
        // closing it stays at mrNone or stays visible.
        EXPECT_NE(d->ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14311"), "G");
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = 14311"), "0");
    // Joined through nota_saida.id_nota_fiscal, so the count of 1 proves both that the electronic
    // note exists with situation 'D' and that the note points to it.
    EXPECT_EQ(valor("select count(*) from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida n"
                    " on n.id_nota_fiscal = nf.id_nota_fiscal where n.sequencial_nota_saida = 14311 and nf.situacao = 'D'"),
              "1");
    EXPECT_EQ(valor("select valor_frete from orbek_mat.item_nota_servico where sequencial_nota_saida = 14311"), "0");

    // A category transmitted outside the system: issued at once, its electronic note authorised;
    // the freight of 10 spread over the items by their totals.
    dataBase().execute("update orbek_ven.categoria_pedido set nfe_transmitida_fora_sistema = 1 where sequencial_categoria_pedido = 12001");
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) { d->b_conferir_nota->Click(); });
    // The same click that left note 14311 at 'G' with an electronic note at 'D' takes this one
    // straight to 'I' with its electronic note at 'A'. The category's flag is what differs.
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "I");
    EXPECT_EQ(valor("select nf.situacao from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida n"
                    " on n.id_nota_fiscal = nf.id_nota_fiscal where n.sequencial_nota_saida = 14312"),
              "A");
    // The items total 30 and 70 of 100, so the freight of 10 is split into 10 x 30 / 100 = 3 and
    // 10 x 70 / 100 = 7.
    EXPECT_EQ(valor("select string_agg(valor_frete::text, ' ' order by sequencial_item_nota_servico)"
                    " from orbek_mat.item_nota_servico where sequencial_nota_saida = 14312"),
              "3 7");
}

// The header says 90 while the items still add up to 30 + 70 = 100. Closing must then record the
// difference, bring its tab to the front and leave the stored note open, with no electronic note
// made.
TEST_F(FechamentoNotaTest, DivergencesKeepTheNoteOpenAndShowTheirTab) {
    dataBase().execute("update orbek_mat.nota_saida set total_produtos = 90 where sequencial_nota_saida = 14312");
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
        d->b_conferir_nota->Click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->PageControl1->activePage(), d->TabSheet5);
        // Exactly one: the lowered product total must not bring a second divergence for the note's
        // total, which still says 110.
        ASSERT_EQ(d->Q_Divergencia.RecordCount(), 1);
        // VALOR_A holds the header's amount and VALOR_B the sum of the items.
        EXPECT_DOUBLE_EQ(d->Q_Divergencia.FieldByName("VALOR_A").asFloat(), 90);
        EXPECT_DOUBLE_EQ(d->Q_Divergencia.FieldByName("VALOR_B").asFloat(), 100);
        // SITUACAO_NOTA is the situation the form shows and 'D' here stands beside a null in the
        // stored column, checked after the visit. The two must not be confused when reading these
        // tests.
        EXPECT_EQ(d->MainTable->FieldByName("SITUACAO_NOTA").asString(), "D");
        EXPECT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
    });
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "(nulo)");
    EXPECT_EQ(valor("select count(*) from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 14312"), "0");
}

// Makes the last part of the closing fail inside the database. The category is one that would
// issue the note and authorise its electronic note, so the checks show that the situation, the
// electronic note and the link to it are all taken back together.
TEST_F(FechamentoNotaTest, AFailingFreightSpreadLeavesTheNoteOpenWithoutItsMark) {
    db::Database& b = dataBase();
    // PostgreSQL does not look for functions in the temporary schema unless the name is qualified,
    // hence pg_temp here and in the trigger. The function goes away with the session; the trigger
    // sits on a permanent table and is dropped by limpaFechamento.
    b.execute("create or replace function pg_temp.falha_rateio_frete() returns trigger language plpgsql as $$"
              " begin raise exception 'Falha no rateio do frete.'; end $$");
    // Fires on an update that sets valor_frete, and the condition confines it to note 14312, so
    // updates of other columns and other notes go through.
    b.execute("create trigger falha_rateio_frete before update of valor_frete on orbek_mat.item_nota_servico"
              " for each row when (new.sequencial_nota_saida = 14312) execute function pg_temp.falha_rateio_frete()");
    dataBase().execute("update orbek_ven.categoria_pedido set nfe_transmitida_fora_sistema = 1 where sequencial_categoria_pedido = 12001");
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
        // Drops the messages of opening the form, so that the last one below can only come from
        // this click.
        script.clear();
        // ui::guarded turns the exception into an error dialog and returns false, as the
        // application does for a click. Without it the exception would leave the test before the
        // checks on the form.
        EXPECT_FALSE(ui::guarded(d, [d] { d->b_conferir_nota->Click(); }));
        ASSERT_FALSE(script.messages().empty());
        EXPECT_TRUE(script.last().text.contains(QStringLiteral("Falha no rateio do frete.")));
        EXPECT_TRUE(d->isVisible());
        // The record on screen must agree with the database after the failure: no situation, and
        // still in edit state so that the user can go on working on it.
        EXPECT_TRUE(d->MainTable->FieldByName("SITUACAO").isNull());
        EXPECT_EQ(d->MainTable->State(), db::DataSetState::Edit);
    });
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "(nulo)");
    EXPECT_EQ(valor("select count(*) from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 14312"), "0");
    // An electronic note that was undone while the note kept its id would leave a dangling link,
    // so the link is checked apart from the count.
    EXPECT_EQ(valor("select id_nota_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "(nulo)");
}

// Goes through Fechar1, not the button, and expects both captions to change together, so the two
// commands cannot drift apart.
TEST_F(FechamentoNotaTest, ReopeningAClosedNoteMakesItOpenAgain) {
    abre(14313, [&](TF_Nota_Avulsa_Detalhe* d) {
        ASSERT_EQ(d->b_conferir_nota->text(), QStringLiteral("&Reabrir"));
        // Calls the handler directly with its own sender, as a click on that command would.
        d->Fechar1->OnClick(d->Fechar1);
        EXPECT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
        EXPECT_EQ(d->Fechar1->text(), QStringLiteral("Fecha&r"));
        // 'P' is shown for an open note without divergences, while the stored column becomes null.
        // The divergence test sees 'D' for an open note that has them.
        EXPECT_EQ(d->MainTable->FieldByName("SITUACAO_NOTA").asString(), "P");
        EXPECT_TRUE(d->DBEdit1->isEnabled());
    });
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14313"), "(nulo)");
}

// The host on company 1431's note Seq, as the print finds it.
void naNota(TF_Nota_Avulsa& Lista, double Seq) {
    Lista.Empresa = 1431;
    Lista.Situacoes = SituacoesNotaAvulsa{true, true, true, true, true, true};
    Lista.Q_Nota_Saida.Open();
    ASSERT_TRUE(Lista.Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(Seq))) << Seq;
}

// The cancellation's columns of note Seq's electronic note.
std::string cancelamento(double Seq) {
    return valor("select coalesce(nf.justificativa_cancelamento, '-') || '/' || coalesce(nf.reimprime_cancelamento::text, '-')"
                 " || '/' || coalesce(nf.motivo_cancelamento, '-') || '/' || coalesce(nf.id_recepcao_cancelamento::text, '-')"
                 " || '/' || coalesce(nf.pedido_destino_cancelamento::text, '-') || '/'"
                 " || coalesce((nf.data_cancelamento::date = current_date)::text, '-')"
                 " from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida n on n.id_nota_fiscal = nf.id_nota_fiscal"
                 " where n.sequencial_nota_saida = " + std::to_string(static_cast<long>(Seq)));
}
// What cancelamento gives for a linked electronic note in which none of the six columns was
// written.
const char* const kSemCancelamento = "-/-/-/-/-/-";
// Note 14312's titles: value and whether open, or settled today by type 6 with nothing open.
std::string titulos() {
    return valor("select string_agg(t.valor || '/' || case when t.data_baixa is null then 'aberto'"
                 " when t.data_baixa::date = current_date and t.codigo_tipo_baixa = 6"
                 "  and pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) = 0"
                 "  and pkg_titulo_receber.valor_cancelado(t.sequencial_titulo_receber) = t.valor then 'cancelado'"
                 " else 'baixado' end, ' ' order by t.sequencial_titulo_receber)"
                 " from orbek_fin.titulo_receber t where t.sequencial_nota_saida = 14312");
}
// Note 14312 and its electronic note's situations.
std::string situacoes() {
    return valor("select n.situacao || '/' || nf.situacao from orbek_mat.nota_saida n"
                 " join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal where n.sequencial_nota_saida = 14312");
}
// What a completed recording leaves: the justification, reprint 0, three nulls and a date of
// today. Calling the database cancellation with default arguments gives the same text as the form
// does.
const char* const kCancelada = "Erro na Digitação da Nota Fiscal/0/-/-/-/true";

// Starts its tests from an issued note with an authorised electronic note and three open titles.
// The note is issued through the form, not by SQL, so the state is the one a real closing leaves.
struct CancelamentoNotaTest : FechamentoNotaTest {
    void SetUp() override {
        FechamentoNotaTest::SetUp();
        // Note 14312 issued in a category transmitted outside the system, its electronic note
        // authorised, with its titles of 110,00 in three instalments (the "Títulos" tab's
        // generation); the company cancels titles by its cancellation settlement type.
        dataBase().execute("update orbek_ven.categoria_pedido set nfe_transmitida_fora_sistema = 1"
                           " where sequencial_categoria_pedido = 12001");
        // Type 6 is also the type titulos() requires before it calls a title cancelled; the two
        // numbers have to change together.
        dataBase().execute("update orbek_ven.parametros set codigo_tipo_baixa_cancelamento = 6 where codigo_empresa = 1431");
        dataBase().execute("update orbek_mat.nota_saida set sequencial_condicao_pagamento = 12030, id_especie_cobranca = 2"
                           " where sequencial_nota_saida = 14312");
        dataBase().execute("call pkg_nota_saida.gerar_titulo_nota_saida_avulsa(14312)");
        // 110 in three equal parts would be 36.666..., so two titles take 36.66 and the last takes
        // the rest: 110 - 73.32 = 36.68. A fatal failure here keeps the test body from running on
        // a wrong state.
        ASSERT_EQ(titulos(), "36.66/aberto 36.66/aberto 36.68/aberto");
        abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) { d->b_conferir_nota->Click(); });
        ASSERT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "I");
        // A kept answer of the electronic-document screen's cancellation dialog is not this one's.
        dadosCancelamento("Justificativa de outro cancelamento", "D", 1, 7, 8, true);
        // The messages of issuing the note are dropped so that a test counts and reads its own.
        script.clear();
    }
    void TearDown() override {
        // The cancellation data are kept outside the fixture and would otherwise be carried into
        // the next test.
        dadosCancelamento("", "", 0, 0, 0, false);
        FechamentoNotaTest::TearDown();
    }
};

// Answers No first and Yes second within one visit. No must leave the form open and the electronic
// note untouched; Yes must cancel the note, its electronic note and its titles and end the form.
TEST_F(CancelamentoNotaTest, AnIssuedNoteHasItsElectronicNoteCancelledAfterTheQuestion) {
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
        EXPECT_FALSE(d->B_Cancela->isHidden());
        EXPECT_EQ(d->B_Cancela->text(), QStringLiteral("Cance&la"));
        EXPECT_EQ(d->b_conferir_nota->text(), QStringLiteral("&Reabrir"));
        respostaCancela = ui::mrNo;
        d->B_Cancela->Click();
        // Still mrNone: declining the question keeps the visit going, which is what allows the
        // second click.
        EXPECT_EQ(d->ModalResult(), ui::mrNone);
        EXPECT_EQ(cancelamento(14312), kSemCancelamento);
        respostaCancela = ui::mrYes;
        d->B_Cancela->Click();
        EXPECT_NE(d->ModalResult(), ui::mrNone);
    });
    // This local hides the fixture's perguntas(), which counts another question. Two are expected,
    // one for the No and one for the Yes.
    int perguntas = 0;
    for (const ui::Message& m : script.messages()) perguntas += m.text == QStringLiteral("Deseja Cancelar a Nota Fiscal?");
    EXPECT_EQ(perguntas, 2);
    // No reprint, the typing-error justification, no reason, reception or order; the server's date.
    // The note and its electronic note cancelled, its open titles cancelled by the company's type.
    EXPECT_EQ(cancelamento(14312), kCancelada);
    EXPECT_EQ(situacoes(), "C/C");
    EXPECT_EQ(titulos(), "36.66/cancelado 36.66/cancelado 36.68/cancelado");
    // The database session's user in capitals is recorded on the note itself, beside the date that
    // cancelamento() reads from the electronic note.
    EXPECT_EQ(valor("select (usuario_cancelamento = upper(session_user) and data_cancelamento::date = current_date)::text"
                    " from orbek_mat.nota_saida where sequencial_nota_saida = 14312"),
              "true");
    // A second cancel is refused: the form offers none, and the database refuses one sent anyway.
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) { EXPECT_TRUE(d->B_Cancela->isHidden()); });
    // Read before the try block: a null id would come back as text that std::stod rejects, and
    // that exception must fail the test and not be taken for the refusal.
    const double id = std::stod(valor("select id_nota_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 14312"));
    // Written out instead of using EXPECT_THROW because the wording of the refusal is checked too.
    // ADD_FAILURE covers the path where nothing is thrown.
    try {
        cancelarNFeSistema(id, db::DateTime::now(), ArgumentosCancelamentoNFe{});
        ADD_FAILURE() << "second cancel";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("não está autorizada"), std::string::npos) << e.what();
    }
    // The refused attempt must not have disturbed the first cancellation.
    EXPECT_EQ(situacoes(), "C/C");
}

// A note whose category goes through the document manager: the database cancellation records the
// data only and cancels nothing the manager did not confirm.
TEST_F(CancelamentoNotaTest, ThroughTheManagerTheDatabaseCancellationOnlyRecordsItsData) {
    // Changed after SetUp has issued the note, so the note keeps its issued and authorised state
    // and only the cancellation takes the other path.
    dataBase().execute("update orbek_ven.categoria_pedido set nfe_transmitida_fora_sistema = 0 where sequencial_categoria_pedido = 12001");
    const double id = std::stod(valor("select id_nota_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 14312"));
    cancelarNFeSistema(id, db::DateTime::now(), ArgumentosCancelamentoNFe{});
    EXPECT_EQ(cancelamento(14312), kCancelada);
    // The recorded data above and the unchanged situations here belong together: the justification
    // is stored while note, electronic note and titles still wait for the confirmation.
    EXPECT_EQ(situacoes(), "I/A");
    EXPECT_EQ(titulos(), "36.66/aberto 36.66/aberto 36.68/aberto");
    // The authority's cancellation stored: the issued note is cancelled with its titles.
    dataBase().execute("select orbek_nfe.cancelar_edoc('NFE', $1, 'A', '135260000000099', localtimestamp(0), null, null, false)",
                       {db::Value(id)});
    // The same three results as a cancellation made from the form, now reached through
    // orbek_nfe.cancelar_edoc.
    EXPECT_EQ(situacoes(), "C/C");
    EXPECT_EQ(titulos(), "36.66/cancelado 36.66/cancelado 36.68/cancelado");
}

// Through the manager, a note whose title is settled is refused before the authority is asked:
// the database's cancellation step refuses with the reason and records nothing.
TEST_F(CancelamentoNotaTest, ThroughTheManagerASettledTitleRefusesBeforeTheAuthorityIsAsked) {
    db::Database& b = dataBase();
    b.execute("update orbek_ven.categoria_pedido set nfe_transmitida_fora_sistema = 0 where sequencial_categoria_pedido = 12001");
    // Pays the first of the three titles in full, 36.66, with type 5, which is not the company's
    // cancellation type 6. One settled title out of three is enough for the refusal.
    b.execute("insert into orbek_fin.recebimento_titulo (sequencial_titulo_receber, data, codigo_tipo_baixa, valor_bruto, valor_liquido)"
              " select min(sequencial_titulo_receber), current_date, 5, 36.66, 36.66 from orbek_fin.titulo_receber"
              " where sequencial_nota_saida = 14312");
    const double id = std::stod(valor("select id_nota_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 14312"));
    try {
        cancelarNFeSistema(id, db::DateTime::now(), ArgumentosCancelamentoNFe{});
        ADD_FAILURE() << "the cancellation went on";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("já foi baixado ou possui recebimentos"), std::string::npos) << e.what();
    }
    // The refusal may leave the failed transaction open, and PostgreSQL would then reject the
    // queries below.
    if (b.InTransaction()) b.Rollback();
    // Unlike a cancellation that waits for the manager, a refused one must not leave even the
    // justification behind.
    EXPECT_EQ(cancelamento(14312), kSemCancelamento);
    EXPECT_EQ(situacoes(), "I/A");
}

// A title already settled (a receipt) refuses the cancellation with its message: the note, its
// electronic note and every title stay as they were. So does a company without its cancellation
// settlement type.
TEST_F(CancelamentoNotaTest, ASettledTitleOrNoCancellationTypeRefusesTheCancelWithNothingChanged) {
    db::Database& b = dataBase();
    const std::string primeiro =
        valor("select min(sequencial_titulo_receber) from orbek_fin.titulo_receber where sequencial_nota_saida = 14312");
    // desfaz has two uses. When set, it undoes the preparation after the case, and preparo then
    // runs without parameters; when null, preparo takes the first title's number as $1 and its
    // effect stays.
    struct Caso {
        const char* preparo;
        const char* desfaz;
        const char* texto;
        const char* titulos;
    };
    // The receipt has no undo, so its case must come last: placed first, the settled title would
    // still be there for the other case. Its first title reads 'baixado' because it was settled by
    // type 5.
    const Caso casos[] = {
        {"update orbek_ven.parametros set codigo_tipo_baixa_cancelamento = null where codigo_empresa = 1431",
         "update orbek_ven.parametros set codigo_tipo_baixa_cancelamento = 6 where codigo_empresa = 1431",
         "não tem o Tipo de Baixa de cancelamento nos Parâmetros de Vendas", "36.66/aberto 36.66/aberto 36.68/aberto"},
        {"insert into orbek_fin.recebimento_titulo (sequencial_titulo_receber, data, codigo_tipo_baixa, valor_bruto, valor_liquido)"
         " values ($1, current_date, 5, 36.66, 36.66)",
         nullptr, "já foi baixado ou possui recebimentos", "36.66/baixado 36.66/aberto 36.68/aberto"},
    };
    for (const Caso& c : casos) {
        if (c.desfaz) b.execute(c.preparo);
        else b.execute(c.preparo, {db::Value(std::stod(primeiro))});
        abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
            script.clear();
            // The scripted answer to the cancellation question is Yes, so the click gets past the
            // question and the refusal comes from the cancellation itself.
            EXPECT_FALSE(ui::guarded(d, [d] { d->B_Cancela->Click(); }));
            ASSERT_FALSE(script.messages().empty());
            EXPECT_TRUE(script.last().text.contains(QString::fromUtf8(c.texto))) << script.last().text.toStdString();
            EXPECT_EQ(d->ModalResult(), ui::mrNone);
        });
        EXPECT_EQ(situacoes(), "I/A") << c.texto;
        EXPECT_EQ(cancelamento(14312), kSemCancelamento) << c.texto;
        EXPECT_EQ(titulos(), c.titulos) << c.texto;
        // Gives the company its type 6 back, or the receipt case would be refused for the wrong
        // reason.
        if (c.desfaz) b.execute(c.desfaz);
    }
}

// Reopening and cancelling in the same visit, without a closing in between. The freight is raised
// to 20 beforehand so that the closing made by the cancellation leaves a trace that differs from
// the first closing's 3 and 7.
TEST_F(CancelamentoNotaTest, ANoteReopenedDuringTheVisitIsClosedAgainBeforeItsCancellation) {
    dataBase().execute("update orbek_mat.nota_saida set frete = 20 where sequencial_nota_saida = 14312");
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
        d->b_conferir_nota->Click();
        ASSERT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
        // The reopening is already stored at this point, so the cancellation really starts from an
        // open note and not from one that is only shown as open.
        ASSERT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "(nulo)");
        d->B_Cancela->Click();
        EXPECT_NE(d->ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(situacoes(), "C/C");
    EXPECT_EQ(titulos(), "36.66/cancelado 36.66/cancelado 36.68/cancelado");
    // 20 x 30 / 100 = 6 and 20 x 70 / 100 = 14. Amounts of 3 and 7 would mean that the note was
    // cancelled without being closed again.
    EXPECT_EQ(valor("select string_agg(valor_frete::text, ' ' order by sequencial_item_nota_servico)"
                    " from orbek_mat.item_nota_servico where sequencial_nota_saida = 14312"),
              "6 14");
    EXPECT_EQ(cancelamento(14312), kCancelada);
}

// A cancellation the database refuses leaves the note as it was: the closing made during the
// cancellation is taken back with it.
TEST_F(CancelamentoNotaTest, AFailedCancellationLeavesTheReopenedNoteOpenAndItsElectronicNoteUntouched) {
    db::Database& b = dataBase();
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) { d->b_conferir_nota->Click(); });  // reopened, saved open
    // Kept before anything fails, so the final check reads this very electronic note without
    // depending on the note's link.
    const std::string id = valor("select id_nota_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 14312");
    // Closing in this category would mark the electronic note 'A'. Starting from 'D' makes a mark
    // that survived the failure visible at the end.
    b.execute("update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = " + id);
    b.execute("create or replace function pg_temp.falha_cancelamento() returns trigger language plpgsql as $$"
              " begin raise exception 'Falha no cancelamento.'; end $$");
    // Fires when the justification is set, so a statement that changes other columns, such as the
    // situation alone, goes through and the failure comes at the cancellation's own write.
    b.execute("create trigger falha_cancelamento before update of justificativa_cancelamento on orbek_nfe.nota_fiscal"
              " for each row when (new.sequencial_nota = 14312) execute function pg_temp.falha_cancelamento()");
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
        ASSERT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
        script.clear();
        EXPECT_FALSE(ui::guarded(d, [d] { d->B_Cancela->Click(); }));
        ASSERT_FALSE(script.messages().empty());
        EXPECT_TRUE(script.last().text.contains(QStringLiteral("Falha no cancelamento."))) << script.last().text.toStdString();
        EXPECT_EQ(d->ModalResult(), ui::mrNone);
        // As after the failed freight spread, the form must drop the closing it had begun and
        // return to editing an open note.
        EXPECT_TRUE(d->MainTable->FieldByName("SITUACAO").isNull());
        EXPECT_EQ(d->MainTable->State(), db::DataSetState::Edit);
    });
    // Not closed, not marked again, nothing of the cancellation written, the titles open.
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "(nulo)");
    // 'D' shows that the mark made by the closing was undone, and '-' that no justification was
    // kept.
    EXPECT_EQ(valor("select situacao || '/' || coalesce(justificativa_cancelamento, '-') from orbek_nfe.nota_fiscal"
                    " where id_nota_fiscal = " + id),
              "D/-");
    EXPECT_EQ(titulos(), "36.66/aberto 36.66/aberto 36.68/aberto");
}

// Cuts the link but leaves the note issued and the electronic note in place. The form still offers
// the cancellation, so the refusal has to come when the button is clicked.
TEST_F(CancelamentoNotaTest, AnIssuedNoteWithoutItsElectronicNoteIsRefusedWithNothingChanged) {
    dataBase().execute("update orbek_mat.nota_saida set id_nota_fiscal = null where sequencial_nota_saida = 14312");
    abre(14312, [&](TF_Nota_Avulsa_Detalhe* d) {
        ASSERT_EQ(d->b_conferir_nota->text(), QStringLiteral("&Reabrir"));
        script.clear();
        EXPECT_FALSE(ui::guarded(d, [d] { d->B_Cancela->Click(); }));
        ASSERT_FALSE(script.messages().empty());
        // Compared in full, while the database refusals above are searched for a part of their
        // text.
        EXPECT_EQ(script.last().text, QStringLiteral("A Nota Fiscal não possui Nota Fiscal Eletrônica para cancelar."));
        EXPECT_EQ(d->ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 14312"), "I");
    // cancelamento() and situacoes() go through the link that this test removed, so the electronic
    // note is looked up by its origin and note number.
    EXPECT_EQ(valor("select count(*) from orbek_nfe.nota_fiscal where sequencial_nota = 14312 and origem = 'F'"
                    " and justificativa_cancelamento is not null"),
              "0");
}

// Covers how the configured name is matched, what the routine receives, and what happens when it
// throws. The steps share one host, and the routine's variables show whether and with what it was
// called.
TEST_F(FechamentoNotaTest, ThePrintGoesToTheConfiguredRoutineWithTheHostAndThePrinter) {
    TF_Nota_Avulsa lista;
    naNota(lista, 14313);
    // The assertion in naNota leaves only that function, so the test has to stop here itself.
    if (HasFatalFailure()) return;
    textprint::TextPrinter impressora;
    TF_Nota_Avulsa* recebida = nullptr;
    textprint::TextPrinter* recebidaImpressora = nullptr;
    // -1 tells a routine that was never called from one that found no tax lines.
    int linhasNaChamada = -1;
    // The registration outlives this scope while the routine holds references to local variables,
    // so the name has to be registered again with an empty routine before the test ends.
    RegistraRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>(
        "imprime_x", [&](TF_Nota_Avulsa* n, textprint::TextPrinter* p) {
            recebida = n;
            recebidaImpressora = p;
            // Read inside the call, because the point is that the lines exist when the routine
            // runs and not merely after the print.
            linhasNaChamada = n->Detalhe()->Q_Tributacao.RecordCount();
        });
    // Blank, and a name that differs only in letter case: the caller's text, nothing changed.
    for (const char* nome : {"   ", "Imprime_x"}) {
        dataBase().execute(std::string("update orbek.config_orbek set imprime_nota_saida_avulsa = '") + nome + "'");
        script.clear();
        lista.ImprimeNota(&impressora);
        ASSERT_FALSE(script.messages().empty()) << nome;
        EXPECT_EQ(script.last().text, QStringLiteral("Não foi possível executar a impressão da nota!"));
        // Still null after both names: the generic message was shown and the registered routine
        // did not run.
        EXPECT_EQ(recebida, nullptr);
    }
    // The note had no tax lines: a company of country 55 gets them before the print.
    dataBase().execute("update orbek.config_orbek set imprime_nota_saida_avulsa = ' imprime_x '");
    // The configured name has a space on each side and still finds the routine, so outer spaces
    // are ignored, while the loop above shows that letter case is not.
    lista.ImprimeNota(&impressora);
    EXPECT_EQ(recebida, &lista);
    EXPECT_EQ(recebidaImpressora, &impressora);
    // Note 14313 has a single item with ICMS at 12, which yields one line.
    EXPECT_EQ(linhasNaChamada, 1);
    // A routine that throws reaches the error dialog with its own message.
    RegistraRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>(
        "imprime_x", [](TF_Nota_Avulsa*, textprint::TextPrinter*) { throw std::runtime_error("Impressora sem papel."); });
    script.clear();
    // Guarded without a form, since the print starts from the host and no note form is open.
    EXPECT_FALSE(ui::guarded(nullptr, [&] { lista.ImprimeNota(&impressora); }));
    ASSERT_FALSE(script.messages().empty());
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("Impressora sem papel.")));
    // Takes the throwing routine out, so that a later print in this process does not find it.
    RegistraRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>("imprime_x", {});
}

// The host's print data, opened for the note before the routine runs: the recipient's address from
// the rural property when the note has one, from the client otherwise, no UF, CEP, CNPJ or state
// registration abroad; the items with the weight for KG; the distinct taxed ISS lines.
TEST_F(FechamentoNotaTest, ThePrintDataHoldTheNoteTheItemsAndTheIssLinesOfTheNote) {
    db::Database& b = dataBase();
    // The client and the rural property share this entity, which ties the property to the note's
    // recipient.
    b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values (14319, 14319, 'PRODUTOR')");
    b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, tipo_pessoa, endereco, numero, bairro,"
              " cidade, cep, cgc, inscricao_estadual, id_entidade) values (14319, 'CLIENTE DA IMPRESSAO', 'GO', 'J',"
              " 'RUA A', '10', 'CENTRO', 'GOIANIA', '74000000', '11222333000181', '123', 14319)");
    b.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, endereco, numero,"
              " bairro, cidade, uf, cep) values (14319, 14319, 'FAZENDA', 'ESTRADA B', 'KM 5', 'ZONA RURAL', 'RIO VERDE',"
              " 'GO', '75900000')");
    b.execute("update orbek_mat.nota_saida set codigo_cliente = 14319 where sequencial_nota_saida = 14313");
    // The KG item has quantity 3 and weight 12.5 and must print 12.5; the UN item has quantity 2
    // and weight 9 and must print 2.
    b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, codigo_produto,"
              " codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, descricao) values"
              " (143130002, 14313, '123', 'KG', 3, 12.5, 2, 25, 'CARNE'), (143130003, 14313, 'SERV', 'UN', 2, 9, 5, 10, 'FRETE')");
    // Of these four lines one must reach the print: the first two are equal but for their key and
    // merge, the third is ISS of kind 2 and not taxed, and the fourth is ICMS. The tax is 5
    // percent of 10, or 0.5.
    for (const char* l : {"(143130011, 11, 1, 'ISS DO SERVICO PRESTADO AQUI')", "(143130012, 11, 1, 'ISS DO SERVICO PRESTADO AQUI')",
                          "(143130013, 11, 2, 'ISENTO')", "(143130014, 1, 1, 'ICMS')"})
        b.execute(std::string("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, codigo_tipo_imposto,"
                              " codigo_tipo_tributacao, observacoes, sequencial_nota_saida, codigo_natureza_operacao,"
                              " base_calculo, aliquota, imposto_debitado) select v.*, 14313, 5933, 10, 5, 0.5 from (values ") +
                  l + ") v");
    // A preparation and the recipient expected after it. The preparations are not undone, so each
    // case builds on the one before.
    struct Caso {
        const char* Preparo;
        const char* Destinatario;  // name/person/address/district/city/UF/CEP/CNPJ/state registration
    };
    // The third case needs the property that the second put on the note. It makes that property
    // foreign while the client stays in GO, so the blank UF, CEP, CNPJ and registration, the four
    // trailing slashes, show that the property's state decides.
    const Caso casos[] = {
        {"update orbek_mat.nota_saida set id_propriedade_rural = null where sequencial_nota_saida = 14313",
         "CLIENTE DA IMPRESSAO/J/RUA A 10/CENTRO/GOIANIA/GO/74000000/11222333000181/123"},
        {"update orbek_mat.nota_saida set id_propriedade_rural = 14319 where sequencial_nota_saida = 14313",
         "CLIENTE DA IMPRESSAO/J/ESTRADA B KM 5/ZONA RURAL/RIO VERDE/GO/75900000/11222333000181/123"},
        {"update orbek_pec.propriedade_rural set uf = 'EX' where id_propriedade_rural = 14319",
         "CLIENTE DA IMPRESSAO/J/ESTRADA B KM 5/ZONA RURAL/RIO VERDE////"},
    };
    dataBase().execute("update orbek.config_orbek set imprime_nota_saida_avulsa = 'imprime_dados'");
    std::string destinatario, itens, iss;
    // Copies the host's print data into strings during the call, which is when the routine would
    // use them. The strings are cleared on each call so that one case does not pass on the text of
    // another.
    RegistraRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>(
        "imprime_dados", [&](TF_Nota_Avulsa* n, textprint::TextPrinter*) {
            destinatario.clear();
            // With no record or more than one the text stays empty and the comparison fails, which
            // also checks that the note comes as a single row.
            if (n->Q_NotaSaida.RecordCount() == 1)
                for (const char* c : {"NOME_CLIENTE", "TIPO_PESSOA", "ENDERECO", "BAIRRO", "CIDADE", "UF", "CEP", "CGC",
                                      "INSCRICAO_ESTADUAL"})
                    destinatario += (destinatario.empty() ? "" : "/") + n->Q_NotaSaida.FieldByName(c).asString();
            itens.clear();
            for (n->Q_Itens.First(); !n->Q_Itens.Eof(); n->Q_Itens.Next())
                itens += n->Q_Itens.FieldByName("CODIGO_PRODUTO").asString() + ":" +
                         QString::number(n->Q_Itens.FieldByName("QUANTIDADE").asFloat()).toStdString() + " ";
            iss.clear();
            for (n->Q_Tributacao.First(); !n->Q_Tributacao.Eof(); n->Q_Tributacao.Next())
                iss += n->Q_Tributacao.FieldByName("CODIGO_NATUREZA_OPERACAO").asString() + "/" +
                       QString::number(n->Q_Tributacao.FieldByName("IMPOSTO_DEBITADO").asFloat()).toStdString() + "/" +
                       n->Q_Tributacao.FieldByName("OBSERVACOES").asString() + " ";
        });
    for (const Caso& c : casos) {
        b.execute(c.Preparo);
        // A new host for each case, so its queries read the rows just changed.
        TF_Nota_Avulsa lista;
        naNota(lista, 14313);
        ASSERT_FALSE(HasFatalFailure());
        textprint::TextPrinter impressora;
        lista.ImprimeNota(&impressora);
        EXPECT_EQ(destinatario, c.Destinatario) << c.Preparo;
        // The first entry is the item from SetUp, which has no product code and quantity 1. The
        // numeric code 123 comes out padded to six digits, while SERV stays as it is.
        EXPECT_EQ(itens, ":1 000123:12.5 SERV:2 ") << c.Preparo;
        // The description is cut to its first 20 characters, "ISS DO SERVICO PREST"; the blank
        // after it is the separator added by the routine.
        EXPECT_EQ(iss, "5933/0.5/ISS DO SERVICO PREST ") << c.Preparo;
    }
    RegistraRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>("imprime_dados", {});
}

// Runs f on the tax dialog once a tax-line command shows it, then closes it (dropping the line).
void naTributacao(const std::function<void(TF_Nota_Avulsa_Detalhe_Tributacao*)>& f) {
    whenShown(QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao"), [f](QWidget* w) {
        auto* t = static_cast<TF_Nota_Avulsa_Detalhe_Tributacao*>(w);
        ui::guarded(t, [&] { f(t); });
        if (t->isVisible()) t->Close();
    });
}

// The nature's first digit has to fit the two states: 5 within the same state, 6 between states, 7
// abroad. Equal states are decided first, so EX to EX refuses 7102 as an operation that is not
// within the state. 9999 fits no rule and is refused as unknown.
TEST_F(FechamentoNotaTest, TheDialogsNatureFollowsTheStatesOfCompanyAndRecipient) {
    struct Caso {
        const char* Empresa;
        const char* Destino;
        int Natureza;
        const char* Recusa;  // "" accepted
    };
    const Caso casos[] = {
        {"MT", "MT", 5102, ""},
        {"MT", "MT", 6102, "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"MT", "EX", 7102, ""},
        {"MT", "EX", 6102, "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {"EX", "EX", 7102, "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"MT", "GO", 6102, ""},
        {"MT", "GO", 5102, "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {"MT", "GO", 9999, "Natureza de Operação inexistente !"},
    };
    abre(14311, [&](TF_Nota_Avulsa_Detalhe* d) {
        naTributacao([&](TF_Nota_Avulsa_Detalhe_Tributacao* t) {
            db::Query& l = *t->MainTable;
            for (const Caso& c : casos) {
                // Overwriting the dialog's two states lets one note serve all the cases, without
                // changing the company or the client in the database.
                t->UFEmpresa = c.Empresa;
                t->UFNota = c.Destino;
                // Emptied for each case, so a name present afterwards was filled by this check and
                // not left by an earlier accepted nature.
                l.FieldByName("NOME_NATUREZA_OPERACAO").clear();
                l.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(c.Natureza);
                script.clear();
                // Calls the field's exit handler directly, where the nature is looked up and
                // compared with the states.
                const bool aceita = ui::guarded(t, [t] { t->DBEdit1Exit(t->DBEdit1); });
                const std::string quem = std::string(c.Empresa) + ">" + c.Destino + " " + std::to_string(c.Natureza);
                if (*c.Recusa == 0) {
                    EXPECT_TRUE(aceita) << quem;
                    EXPECT_FALSE(l.FieldByName("NOME_NATUREZA_OPERACAO").isNull()) << quem;
                } else {
                    EXPECT_FALSE(aceita) << quem;
                    ASSERT_FALSE(script.messages().empty()) << quem;
                    EXPECT_EQ(script.last().text.toStdString(), c.Recusa) << quem;
                    EXPECT_TRUE(l.FieldByName("NOME_NATUREZA_OPERACAO").isNull()) << quem;
                }
            }
        });
        // The registered cases run inside this click, while the dialog is shown.
        d->B_Adiciona_Trib->Click();
    });
}

// Walks one unsaved line through a sequence of changes, calling the handlers in the order a user
// would leave the fields. Each step starts from the values left by the one before, so the steps
// cannot be reordered.
TEST_F(FechamentoNotaTest, TheDialogKeepsRateValueAndSubstitutionConsistentWithTheKind) {
    abre(14311, [&](TF_Nota_Avulsa_Detalhe* d) {
        naTributacao([&](TF_Nota_Avulsa_Detalhe_Tributacao* t) {
            db::Query& l = *t->MainTable;
            // Base 1000.50 at 12 gives 120.06; a base of 0 leaves the value.
            l.FieldByName("BASE_CALCULO").setAsFloat(1000.50);
            l.FieldByName("ALIQUOTA").setAsFloat(12);
            t->DBEdit5Exit(t->DBEdit5);
            // 1000.50 x 12 / 100 = 120.06, already exact to the cent.
            EXPECT_DOUBLE_EQ(l.FieldByName("IMPOSTO_DEBITADO").asFloat(), 120.06);
            l.FieldByName("BASE_CALCULO").setAsFloat(0);
            l.FieldByName("ALIQUOTA").setAsFloat(7);
            t->DBEdit5Exit(t->DBEdit5);
            EXPECT_DOUBLE_EQ(l.FieldByName("IMPOSTO_DEBITADO").asFloat(), 120.06);
            // "Isentas": rate and value zeroed and disabled, the base read as the exempt amount.
            t->RedivaDBRadioGroup2->setItemIndex(1);
            // The radio position and the stored code differ: position 0 is code 1, position 1 is
            // code 2 and position 3 is code 5. The test sets both because it calls the click
            // handler itself.
            l.FieldByName("CODIGO_TIPO_TRIBUTACAO").setAsFloat(2);
            t->RedivaDBRadioGroup2Click(t->RedivaDBRadioGroup2);
            EXPECT_EQ(t->Label_Base->text(), QStringLiteral("Valor Isentas"));
            EXPECT_DOUBLE_EQ(l.FieldByName("ALIQUOTA").asFloat(), 0);
            EXPECT_DOUBLE_EQ(l.FieldByName("IMPOSTO_DEBITADO").asFloat(), 0);
            EXPECT_FALSE(t->DBEdit5->isEnabled());
            EXPECT_FALSE(t->DBEdit2->isEnabled());
            // Back to "Tributado": enabled again, the old values not restored.
            t->RedivaDBRadioGroup2->setItemIndex(0);
            l.FieldByName("CODIGO_TIPO_TRIBUTACAO").setAsFloat(1);
            t->RedivaDBRadioGroup2Click(t->RedivaDBRadioGroup2);
            EXPECT_EQ(t->Label_Base->text(), QStringLiteral("Base Cálculo"));
            EXPECT_TRUE(t->DBEdit5->isEnabled());
            EXPECT_TRUE(t->DBEdit2->isEnabled());
            // The rate was 7 before the line became exempt and stays 0 now, so it has to be typed
            // again.
            EXPECT_DOUBLE_EQ(l.FieldByName("ALIQUOTA").asFloat(), 0);
            // Substitution chosen, then a tax type other than 1: back to taxed, the item disabled.
            t->RedivaDBRadioGroup2->setItemIndex(3);
            l.FieldByName("CODIGO_TIPO_TRIBUTACAO").setAsFloat(5);
            t->RedivaDBRadioGroup2Click(t->RedivaDBRadioGroup2);
            // Substitution is still on offer here, as no tax type other than 1 has been entered;
            // rate and value are disabled for it as for an exempt line.
            EXPECT_TRUE(t->RedivaDBRadioGroup2->itemEnabled(3));
            EXPECT_FALSE(t->DBEdit5->isEnabled());
            l.FieldByName("CODIGO_TIPO_IMPOSTO").setAsFloat(5);
            t->DBEdit3Exit(t->DBEdit3);
            EXPECT_FALSE(t->RedivaDBRadioGroup2->itemEnabled(3));
            // The line falls back from code 5 to 1, or it would keep a kind that its tax type does
            // not allow.
            EXPECT_DOUBLE_EQ(l.FieldByName("CODIGO_TIPO_TRIBUTACAO").asFloat(), 1);
            EXPECT_EQ(l.FieldByName("DESCRICAO_TIPO_IMPOSTO").asString(), "IRRF");
        });
        d->B_Adiciona_Trib->Click();
    });
}

// The same entry is tried with two tax types: 11 is refused with a message and 5 is saved. The
// refused one comes first, so a line wrongly kept from it would show in the final count.
TEST_F(FechamentoNotaTest, AManualLineIsSavedWithItsNamesAndTheGeneratedTaxesAreRefused) {
    abre(14311, [&](TF_Nota_Avulsa_Detalhe* d) {
        for (int imposto : {11, 5}) {
            naTributacao([&](TF_Nota_Avulsa_Detalhe_Tributacao* t) {
                db::Query& l = *t->MainTable;
                l.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(5102);
                l.FieldByName("CODIGO_TIPO_IMPOSTO").setAsFloat(imposto);
                l.FieldByName("BASE_CALCULO").setAsFloat(200);
                l.FieldByName("ALIQUOTA").setAsFloat(1.5);
                // Leaving the rate field computes the tax, 200 x 1.5 / 100 = 3, before the line is
                // saved.
                t->DBEdit5Exit(t->DBEdit5);
                script.clear();
                const bool gravou = ui::guarded(t, [t] { t->B_Grava->Click(); });
                if (imposto == 11) {
                    EXPECT_FALSE(gravou);
                    ASSERT_FALSE(script.messages().empty());
                    EXPECT_EQ(script.last().text,
                              QStringLiteral("Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"));
                } else {
                    EXPECT_TRUE(gravou);
                }
            });
            // Inside the loop, so each dialog is opened and closed while the tax type its callback
            // refers to is still alive.
            d->B_Adiciona_Trib->Click();
        }
        // Reads the lines again from the database, so the count of 1 and the joined nature name
        // come from stored data and not from what the dialog left in memory.
        d->Q_Tributacao.Close();
        d->Q_Tributacao.Open();
        ASSERT_EQ(d->Q_Tributacao.RecordCount(), 1);
        EXPECT_EQ(d->Q_Tributacao.FieldByName("CODIGO_NOME_NATUREZA_OPERACAO").asString(),
                  "5102 - Venda de mercadoria adquirida de terceiros");
    });
    // The origin is null, shown as '-', which is what lets later generation tell this line from
    // its own.
    EXPECT_EQ(linhas(14311), "5102/5/200/1.5/3/-");
}

} // namespace
} // namespace orbek::test
