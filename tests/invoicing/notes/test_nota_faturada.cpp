// The invoiced notes of the loading lists 14701 (company 147, a meat plant) and 14702 (company 148,
// "OUTR"), worked by the plain login FINANCEIRO: opening and per-row rules, release, undo, the
// deletion cascades, a new meat-plant note and the cancellation.
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/janela_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_dialogos.h"
#include "invoicing/notes/u_nota_fiscal_cancela.h"
#include "libs/telas_vizinhas_brevok.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/notes/notas_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace orbek::test {
namespace {

// The lists have fixed numbers, as do the companies, orders and titles below, so the cleaning can
// find the rows of a case by number alone. A new case must stay inside the ranges that limpa
// deletes.
constexpr double kRomaneioFrig = 14701, kRomaneioOutr = 14702;

// Runs both before and after a case, so a run that stopped halfway does not spoil the next one.
// Rows that point to others go first: title relations before titles, lot items, notes and list
// items before the orders, and the companies last.
void limpa() {
    db::Database& b = base();
    // A case that failed midway may leave a transaction open on the login. It is rolled back
    // first, so that its locks and uncommitted rows do not get in the way of the deletes.
    if (login().InTransaction()) login().Rollback();
    // The trigger of the deletion case raises an error when title 147101 is deleted, so it has to
    // go before the titles do.
    b.execute("drop trigger if exists titulo_falha on orbek_fin.titulo_receber");
    b.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 147000 and 147999");
    b.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 147000 and 147999");
    b.execute("delete from orbek_ven.item_pedido_lote where sequencial_pedido between 14700 and 14799");
    b.execute("delete from orbek_mat.nota_saida where codigo_empresa in (147, 148)");
    b.execute("delete from orbek_ven.item_romaneio where sequencial_romaneio in (14701, 14702)");
    b.execute("delete from orbek_ven.romaneio where sequencial_romaneio in (14701, 14702)");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 14700 and 14799");
    b.execute("delete from orbek_ven.parametros where codigo_empresa in (147, 148)");
    b.execute("delete from orbek_fis.empresa where codigo_empresa in (147, 148)");
    // The screen's audit rows: a case counting them must not see those of the cases before it.
    b.execute("delete from orbek.log_orbek where form = 'F_Nota_Faturada'");
    // The rights return to 0 here and SetUp raises them to 1. A case about a missing right
    // therefore takes it away itself.
    b.execute("update orbek_rh.funcionario set cancelar_pedido = 0, alterar_nota_saida = 0 where username = 'FINANCEIRO'");
    // The update has no condition and sets the switches for the whole configuration. A case turns
    // on just the one it needs, such as forma_faturamento 'P' for the undo or controla_formulario
    // for the release.
    b.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_A', forma_faturamento = null,"
              " faturamento_manual = null, controla_formulario = null, exportacao_frete = null, ativa_log_auditoria = null");
}

// Common ground of the cases: rows are set up and changed mostly through base(), the screen works
// through login(), and results are read back from the database as text. Lists, orders and rights
// come from SetUp; a case adds its own notes before it opens the screen.
struct NotaFaturadaTest : ::testing::Test {
    void SetUp() override {
        login();
        limpa();
        db::Database& b = base();
        // The two companies differ in ramo_atividade, 'FRIG' against 'OUTR'. Their other settings
        // start out equal, so a difference between their screens comes from the branch of
        // activity.
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) values"
                  " (147, 'FRIGORIFICO DAS NOTAS FATURADAS', 'MT', 'FRIG'), (148, 'COMERCIO DAS NOTAS', 'MT', 'OUTR')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,"
                  " serie, utiliza_selo_fiscal) values (147, 0, 2, 0, '1', 0), (148, 0, 2, 0, '1', 0)");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) values"
                  " (14701, 147, 0, 'N'), (14702, 148, 0, 'N')");
        // List 14701 has two orders and 14702 has one, all in situation 'F'. With two orders a
        // case can undo or cancel one and check that the other keeps its situation.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio, numero_pedido)"
                  " values (14711, 147, 'F', 14701, 11), (14712, 147, 'F', 14701, 12), (14721, 148, 'F', 14702, 21)");
        b.execute("insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) values"
                  " (14701, 14711), (14701, 14712), (14702, 14721)");
        b.execute("update orbek_rh.funcionario set cancelar_pedido = 1, alterar_nota_saida = 1 where username = 'FINANCEIRO'");
        b.execute("update orbek.config_orbek set ativa_log_auditoria = 0");
    }
    void TearDown() override { limpa(); }

    // Inserts a note directly, without the screen's rules, so a case can start from a state that
    // the screen would not produce. The total is 100 on each note, which makes the sums easy to
    // follow. A Romaneio of 0 puts the note outside both lists while it still holds its number in
    // the series.
    static void nota(double Seq, double Empresa, double Romaneio, double Pedido, double Numero, const char* Situacao,
                     const char* Selo = "") {
        base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                       " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, selo_fiscal, origem)"
                       " values ($1, $2, $3, $4, $5, 'NF', '1', $6, 100, $7, 'F')",
                       {db::Value(Seq), db::Value(Empresa), db::Value(Romaneio), db::Value(Pedido), db::Value(Numero),
                        db::Value(Situacao), db::Value(Selo)});
    }

    // Opens the screen as a user would meet it, with FormShow already run. The screen gets the
    // context by reference, so the context is kept in the fixture and not in a local that would
    // end with this method. The next call replaces it: do not go on using a screen from an earlier
    // call.
    std::unique_ptr<TelaNotaFaturada> abre(double Romaneio, double Empresa) {
        contexto = std::make_unique<ContextoRomaneioBanco>(login(), Romaneio, Empresa);
        auto t = std::make_unique<TelaNotaFaturada>(*contexto);
        t->FormShow();
        return t;
    }

    std::unique_ptr<ContextoRomaneioBanco> contexto;
    // Answers the questions of the screen. An answer has to be given before the click that asks
    // for it, and last() returns the latest dialog so that its text can be checked.
    ui::ScriptedDialogs dialogos;
};

// The seal setting changes the layout for the whole screen, while the read-only state also depends
// on the current row. With seals on, the generated note can be edited and the printed one cannot;
// with seals off, even the generated note is locked.
TEST_F(NotaFaturadaTest, SealColumnOnlyWithSealsAndTheGridEditableForUnprintedNotes) {
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    nota(147002, 147, kRomaneioFrig, 14712, 101, "I");
    // One row of the table: the seal setting and the note to stand on, then the expected seal
    // column width, read-only state and width of the name column. The name column gives up 33 when
    // the seal column appears, from 225 to 192.
    struct Caso {
        int selo;
        double nota;
        int largura;
        bool somenteLeitura;
        int fantasia;
    };
    for (const Caso& c : {Caso{0, 147001, 0, true, 225}, Caso{1, 147001, 70, false, 192}, Caso{1, 147002, 70, true, 192}}) {
        // The setting is changed before the screen is opened, and a new screen is built on each
        // turn, so no turn depends on an open screen noticing the change.
        base().execute("update orbek_ven.parametros set utiliza_selo_fiscal = $1 where codigo_empresa = 147", {db::Value(c.selo)});
        auto t = abre(kRomaneioFrig, 147);
        ASSERT_TRUE(t->VaiPara(c.nota));
        EXPECT_EQ(t->Botoes.LarguraSeloFiscal, c.largura) << c.selo;
        EXPECT_EQ(t->Botoes.GradeSomenteLeitura, c.somenteLeitura) << c.selo << " " << c.nota;
        EXPECT_EQ(t->Botoes.LarguraFantasia, c.fantasia);
        EXPECT_EQ(t->Botoes.MascaraSeloFiscal, c.selo == 1 ? "0000000 0" : "");
    }
}

// Checks what is ready right after opening, without any click: the caption, the count, the total
// and the current row. It then follows how other screens see this one while it exists.
TEST_F(NotaFaturadaTest, OpeningReadsTheListItsTotalsAndTheCaption) {
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    nota(147002, 147, kRomaneioFrig, 14712, 101, "I");
    nota(147003, 147, kRomaneioFrig, 14712, 102, "C");
    base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                   " nota_saida, origem, valor_total) values (147009, 147, 14701, 900, 'M', 50)");  // stand-alone: not listed
    auto t = abre(kRomaneioFrig, 147);
    EXPECT_EQ(t->Caption, "Notas Faturadas  -  Romaneio: 14701");
    // The count and the total follow different rules. The cancelled note is counted, giving 3, but
    // its value is left out, giving 100 + 100 = 200. The note with origin 'M' is in neither,
    // although it carries the number of the list.
    EXPECT_EQ(t->Quantidade, 3);
    EXPECT_DOUBLE_EQ(t->ValorTotal, 200);  // the cancelled note does not count
    EXPECT_EQ(t->Q_Nota_Fiscal.FieldByName("descricao_situacao").asString(), "Gerada");
    // The same situation gives two colours: its own with the flag off and plain white, 0xFFFFFF,
    // with the flag on.
    EXPECT_EQ(CorSituacaoNotaFaturada("Denegada", false), 0xA59E1Du);
    EXPECT_EQ(CorSituacaoNotaFaturada("Denegada", true), 0xFFFFFFu);
    // The receivables see the screen and its current note while it exists.
    TelasVizinhasBrevok telas;
    EXPECT_TRUE(telas.NotaFaturadaAberta());
    EXPECT_DOUBLE_EQ(telas.NotaFaturadaAtual(), 147001);
    EXPECT_DOUBLE_EQ(telas.PedidoNotaFaturadaAtual(), 14711);
    EXPECT_TRUE(telas.NotaFaturadaCriada());
    // Destroying the screen is what makes the neighbours see it as closed. Had it stayed alive,
    // the checks on the stand-alone list below could not tell which of the two screens they were
    // seeing.
    t.reset();
    EXPECT_FALSE(telas.NotaFaturadaAberta());
    EXPECT_FALSE(telas.NotaFaturadaCriada());
    // The stand-alone note list's hidden invoiced-notes screen: created while the list lives, open
    // on no note.
    {
        TF_Nota_Avulsa avulsas(&base());
        EXPECT_TRUE(telas.NotaFaturadaCriada());
        EXPECT_FALSE(telas.NotaFaturadaAberta());
        EXPECT_DOUBLE_EQ(telas.NotaFaturadaAtual(), 0);
    }
    EXPECT_FALSE(telas.NotaFaturadaCriada());
}

// The screen finds the user's rights through the employee row with the login's name. Without that
// row the list is empty even though a note exists, and the buttons stay off.
TEST_F(NotaFaturadaTest, AUserWithoutAnEmployeeRowSeesNoNotesAndCannotCancel) {
    nota(147002, 147, kRomaneioFrig, 14712, 101, "I");
    base().execute("update orbek_rh.funcionario set username = 'FINANCEIRO_X' where username = 'FINANCEIRO'");
    auto t = abre(kRomaneioFrig, 147);
    // The name is put back right after opening and before the first check. The cleaning looks for
    // the employee as 'FINANCEIRO' and would not find the row under the other name.
    base().execute("update orbek_rh.funcionario set username = 'FINANCEIRO' where username = 'FINANCEIRO_X'");
    EXPECT_TRUE(t->Q_Nota_Fiscal.IsEmpty());
    EXPECT_EQ(t->Quantidade, 0);
    EXPECT_FALSE(t->Permite_Cancelar);
    EXPECT_FALSE(t->Botoes.CancelaHabilitado);
    EXPECT_FALSE(t->Botoes.NotaFiscalHabilitado);
}

// The undo depends on the current row as well as on the setting. With notes 100 and 101 both
// generated, the button is visible on both but enabled just on 101, so notes are undone from the
// highest number down.
TEST_F(NotaFaturadaTest, UndoOnlyOnTheHighestUnprintedNoteAndItRemovesTheOrdersNotes) {
    base().execute("update orbek.config_orbek set forma_faturamento = 'P'");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    nota(147002, 147, kRomaneioFrig, 14712, 101, "G");
    auto t = abre(kRomaneioFrig, 147);
    EXPECT_TRUE(t->Botoes.DesfazerVisivel);
    ASSERT_TRUE(t->VaiPara(147001));
    EXPECT_FALSE(t->Botoes.DesfazerHabilitado);
    ASSERT_TRUE(t->VaiPara(147002));
    EXPECT_TRUE(t->Botoes.DesfazerHabilitado);

    dialogos.answer(ui::mrYes);
    t->B_DesfazerClick();
    // The undo deletes the note and takes its order from 'F' back to 'A'. The count of 1 further
    // down shows that the screen has read the list again by itself.
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where sequencial_pedido = 14712"), "0");
    EXPECT_EQ(valor("select situacao from orbek_ven.pedido where sequencial_pedido = 14712"), "A");
    EXPECT_EQ(t->Quantidade, 1);

    // The highest note printed: nothing to undo on it.
    base().execute("update orbek_mat.nota_saida set situacao = 'I' where sequencial_nota_saida = 147001");
    // The situation was changed behind the screen's back, so the list is read again by hand. Note
    // 100 is now the highest, yet the button stays off because the note is printed.
    t->Ativa_Query(kRomaneioFrig);
    EXPECT_FALSE(t->Botoes.DesfazerHabilitado);
}

// A release adds 1000 to the number and returns the note to 'G'. For 150 and 151 the targets are
// 1150 and 1151, and 1151 is already held by a note that is cancelled and on another list, so
// neither fact frees a number.
TEST_F(NotaFaturadaTest, ReleaseRaisesTheNumberBy1000AndACollisionRefusesAll) {
    base().execute("update orbek.config_orbek set controla_formulario = 1");
    nota(147001, 147, kRomaneioFrig, 14711, 150, "I");
    nota(147002, 147, kRomaneioFrig, 14712, 151, "I");
    nota(147003, 147, 0, 14712, 1151, "C");  // another list's note already holds 1151
    auto t = abre(kRomaneioFrig, 147);
    EXPECT_TRUE(t->Botoes.LiberarNotasVisivel);
    EXPECT_TRUE(t->Botoes.LiberarNotasHabilitado);

    // Nothing selected.
    EXPECT_THROW(t->SpeedButton1Click(), Refusal);

    t->b_SelecionarClick();
    dialogos.answer(ui::mrYes);
    try {
        t->SpeedButton1Click();
        ADD_FAILURE() << "release accepted";
    } catch (const Refusal& r) {
        EXPECT_NE(std::string(r.what()).find("A nota 151"), std::string::npos) << r.what();
    }
    // Number 150 had a free target, yet it is unchanged too. The selection is released as a whole
    // or not at all when a number collides, so no half-released list is left behind.
    EXPECT_EQ(valor("select string_agg(nota_saida::text || situacao, ',' order by nota_saida) from orbek_mat.nota_saida"
                    " where sequencial_romaneio = 14701"),
              "150I,151I");

    // Only 150 selected: 1150 'G'.
    t->Selecionadas = {147001};
    ASSERT_TRUE(t->VaiPara(147001));
    dialogos.answer(ui::mrYes);
    t->SpeedButton1Click();
    EXPECT_EQ(valor("select nota_saida::text || situacao from orbek_mat.nota_saida where sequencial_nota_saida = 147001"),
              "1150G");
    // The audit row names the old number, 150. Exactly one row also shows that the refused attempt
    // before it left none.
    EXPECT_EQ(valor("select count(*) from orbek.log_orbek where form = 'F_Nota_Faturada'"
                    " and observacao like '(Liberação) - Nota Saída: 150 - %'"),
              "1");
}

// Unlike a number collision, a note in the wrong situation does not stop the others: it is skipped
// and named in the message. Just when no selected note is printed does the release end in a
// refusal.
TEST_F(NotaFaturadaTest, ReleaseTakesOnlyPrintedNotesAndNamesTheOthers) {
    base().execute("update orbek.config_orbek set controla_formulario = 1");
    nota(147001, 147, kRomaneioFrig, 14711, 150, "C");
    nota(147002, 147, kRomaneioFrig, 14712, 151, "I");
    nota(147003, 147, kRomaneioFrig, 14712, 152, "G");
    nota(147004, 147, kRomaneioFrig, 14712, 153, "R");
    auto t = abre(kRomaneioFrig, 147);
    // The screen opens on the cancelled note 150, where the release is not on offer. The case
    // moves to the printed note before it looks at the button.
    ASSERT_TRUE(t->VaiPara(147002));
    ASSERT_TRUE(t->Botoes.LiberarNotasHabilitado);
    const char* estado = "select string_agg(nota_saida::text || situacao, ',' order by sequencial_nota_saida)"
                         " from orbek_mat.nota_saida where sequencial_romaneio = 14701";
    // esperado is the state of all four notes after the release, mensagem a part of the text
    // shown, and recusa tells whether that text may come from a refusal and not from a closing
    // dialog.
    struct Caso {
        const char* nome;
        const char* esperado;
        const char* mensagem;
        bool recusa;
    };
    // All selected, twice: the first release takes only the printed note; the second finds none.
    for (const Caso& c : {Caso{"primeira", "150C,1151G,152G,153R",
                               "Não foram liberadas, por não estarem impressas: 150 (Cancelada), 152 (Gerada), 153 (Denegada).",
                               false},
                          Caso{"segunda", "150C,1151G,152G,153R",
                               "Nenhuma nota foi liberada: somente notas impressas são liberadas para uma nova impressão."
                               " Notas: 150 (Cancelada), 1151 (Gerada), 152 (Gerada), 153 (Denegada).",
                               true}}) {
        SCOPED_TRACE(c.nome);
        t->b_SelecionarClick();
        ASSERT_TRUE(t->VaiPara(147002));
        t->Botoes.LiberarNotasHabilitado = true;  // the button follows the row; the database decides per note
        dialogos.answer(ui::mrYes);
        std::string mensagem;
        // The text reaches the case by two ways: as the last dialog when the release went through,
        // or as the exception when it was refused. Both end in the same variable, so one check
        // serves both turns.
        try {
            t->SpeedButton1Click();
            mensagem = dialogos.last().text.toStdString();
        } catch (const Refusal& r) {
            EXPECT_TRUE(c.recusa) << r.what();
            mensagem = r.what();
        }
        EXPECT_NE(mensagem.find(c.mensagem), std::string::npos) << mensagem;
        EXPECT_EQ(valor(estado), c.esperado);
    }
    EXPECT_EQ(valor("select count(*) from orbek.log_orbek where form = 'F_Nota_Faturada' and observacao like '(Liberação)%'"),
              "1");
}

// Guards against a double raise when two users release the same note at once. Starting from 7004
// the result has to be 8004 and not 9004, and the second caller has to learn that it released
// nothing.
TEST_F(NotaFaturadaTest, TwoSessionsReleasingOneNoteReleaseItOnce) {
    nota(147001, 147, kRomaneioFrig, 14711, 7004, "I");
    db::Database outra;
    outra.connect(connectionString("FINANCEIRO", "financeiro"));
    // The transaction is opened by hand and left open after the call, so that the lock on the note
    // is still held when the second session arrives.
    outra.StartTransaction();
    const db::Result a = outra.execute("select nota_saida, liberada from pkg_nota_saida.liberar_notas(array[147001::double precision])");
    ASSERT_EQ(PQntuples(a.get()), 1);
    EXPECT_STREQ(PQgetvalue(a.get(), 0, 1), "t");
    // The second session waits on the note's lock while the first is open, then finds it released.
    std::string segunda;
    // The thread opens a connection of its own, because a libpq connection must not be used by two
    // threads at the same time. A session of its own is also what makes it wait for the lock.
    std::thread t([&] {
        db::Database d;
        d.connect(connectionString("FINANCEIRO", "financeiro"));
        // Cast to text, the flag arrives as 'true' or 'false'. Read directly, as in the first
        // session above, a boolean arrives from libpq as 't' or 'f'.
        const db::Result r = d.execute("select nota_saida::text || ':' || liberada::text"
                                       " from pkg_nota_saida.liberar_notas(array[147001::double precision])");
        segunda = PQgetvalue(r.get(), 0, 0);
    });
    // The pause gives the second session time to reach the lock. If it is slower than that, it
    // finds the note already released and gives the same answer, so the result does not hang on
    // the timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit has to come before the join: the thread waits for the lock that this transaction
    // holds, and joining first would block both for good. The text written by the thread is read
    // only after the join.
    outra.Commit();
    t.join();
    EXPECT_EQ(segunda, "8004:false");
    EXPECT_EQ(valor("select nota_saida::text || situacao from orbek_mat.nota_saida where sequencial_nota_saida = 147001"),
              "8004G");
}

// The buttons are a convenience and the packages hold the rules. First the screen offers an undo
// that the database refuses, then the packages are called directly, without a button in between.
TEST_F(NotaFaturadaTest, TheDatabaseRefusesAnUndoOrACancelTheScreenWouldNotOffer) {
    base().execute("update orbek.config_orbek set forma_faturamento = 'P'");
    base().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) values (147901, 'A', 1)");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    // The link to the authorised row 147901 is what makes the database refuse. The note itself is
    // still 'G' and the highest on the list, so the screen offers the undo.
    base().execute("update orbek_mat.nota_saida set id_nota_fiscal = 147901 where sequencial_nota_saida = 147001");
    auto t = abre(kRomaneioFrig, 147);
    ASSERT_TRUE(t->Botoes.DesfazerHabilitado);
    dialogos.answer(ui::mrYes);
    try {
        t->B_DesfazerClick();
        ADD_FAILURE() << "undo of an authorised note accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("A nota 100 do pedido já foi autorizada"), std::string::npos) << e.what();
    }
    // "1/F" means that the note is still there and the order is still in situation 'F'.
    EXPECT_EQ(valor("select count(*) || '/' || (select situacao from orbek_ven.pedido where sequencial_pedido = 14711)"
                    " from orbek_mat.nota_saida where sequencial_nota_saida = 147001"),
              "1/F");
    // The cleaning does not cover the table of row 147901, so the case removes the row itself,
    // after the note that refers to it. This also clears the list for the second half.
    base().execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 147001");
    base().execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 147901");

    // Straight calls of a plain login: each refused, nothing changed.
    nota(147002, 147, kRomaneioFrig, 14712, 101, "I");
    nota(147003, 147, kRomaneioFrig, 14711, 102, "G");
    base().execute("update orbek_ven.pedido set situacao = 'C' where sequencial_pedido = 14711");
    // Each call is built to fail for one reason. The two without the right name order 14712 and
    // its own printed note, while the last has the right but pairs order 14711 with a note of
    // 14712.
    struct Caso {
        const char* nome;
        const char* sql;
        const char* direito;  // cancelar_pedido of the login
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"pedido cancelado", "call pkg_nota_saida.desfazer_faturamento(14701, 14711)", "1", "está cancelado"},
          Caso{"pedido recusado", "call pkg_nota_saida.desfazer_faturamento(14701, 14711)", "1", "está cancelado"},
          Caso{"sem direito de cancelar a nota", "call pkg_pedido.cancelar_nota_saida(14712, 147002, 0)", "0",
               "sem permissão para cancelar"},
          Caso{"sem direito de cancelar o pedido", "call pkg_pedido.cancelar_pedido(14712, 0)", "0",
               "sem permissão para cancelar"},
          Caso{"nota de outro pedido", "call pkg_pedido.cancelar_nota_saida(14711, 147002, 0)", "1", "não pode ser cancelada"}}) {
        SCOPED_TRACE(c.nome);
        // The first two cases run the same call. The difference is the order's situation, 'C' or
        // 'R', and both are answered with the same message.
        const bool recusado = std::string(c.nome) == "pedido recusado";
        if (recusado) base().execute("update orbek_ven.pedido set situacao = 'R' where sequencial_pedido = 14711");
        base().execute(std::string("update orbek_rh.funcionario set cancelar_pedido = ") + c.direito +
                       " where username = 'FINANCEIRO'");
        try {
            // The call goes through the plain login, whose employee row has just been given the
            // right of this case.
            login().execute(c.sql);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
        EXPECT_EQ(valor("select string_agg(nota_saida::text || situacao, ',' order by nota_saida) from orbek_mat.nota_saida"
                        " where sequencial_romaneio = 14701"),
                  "101I,102G");
        if (recusado) {
            // The order must keep 'R', not become 'C' or be reopened. It is then set back to 'C'
            // so that the check shared by all the cases, "C,F", holds here too.
            EXPECT_EQ(valor("select situacao from orbek_ven.pedido where sequencial_pedido = 14711"), "R");
            base().execute("update orbek_ven.pedido set situacao = 'C' where sequencial_pedido = 14711");
        }
        EXPECT_EQ(valor("select string_agg(situacao, ',' order by sequencial_pedido) from orbek_ven.pedido"
                        " where sequencial_pedido in (14711, 14712)"),
                  "C,F");
    }
}

// Visibility is decided on opening, so each check opens a screen of its own and drops it at the
// end of the statement. The last two look at the same printed note; just the company's parameters
// change between them.
TEST_F(NotaFaturadaTest, ReleaseIsHiddenOutsideMeatPlantsAndForTheOwnEmitterInProduction) {
    base().execute("update orbek.config_orbek set controla_formulario = 1");
    nota(147201, 148, kRomaneioOutr, 14721, 10, "I");
    EXPECT_FALSE(abre(kRomaneioOutr, 148)->Botoes.LiberarNotasVisivel);
    nota(147001, 147, kRomaneioFrig, 14711, 150, "I");
    EXPECT_TRUE(abre(kRomaneioFrig, 147)->Botoes.LiberarNotasVisivel);
    base().execute("update orbek_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = 1, tipo_emissor = 1"
                   " where codigo_empresa = 147");
    EXPECT_FALSE(abre(kRomaneioFrig, 147)->Botoes.LiberarNotasVisivel);
}

// The number is proposed when the note is added and settled when it is saved. The proposal is 204
// + 1 = 205, taken from the highest note of the series and not from the 100 on this list.
TEST_F(NotaFaturadaTest, AMeatPlantsNewNoteTakesTheNextNumberAndMustNameAnOrderOfTheList) {
    base().execute("update orbek.config_orbek set faturamento_manual = 1");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    nota(147005, 147, 0, 14711, 204, "I");  // the series' highest number, on another list
    auto t = abre(kRomaneioFrig, 147);
    ASSERT_TRUE(t->Botoes.AdicionaVisivel && t->Botoes.AdicionaHabilitado);
    t->b_AdicionaClick();
    // A reference to the screen's own query, so a field set here is part of what GravaNota saves.
    db::Query& n = t->Q_Nota_Fiscal;
    EXPECT_DOUBLE_EQ(n.FieldByName("nota_saida").asFloat(), 205);
    EXPECT_DOUBLE_EQ(n.FieldByName("sequencial_pedido").asFloat(), 0);
    EXPECT_EQ(n.FieldByName("situacao").asString(), "G");
    EXPECT_EQ(n.FieldByName("especie_volumes").asString(), "CARNE BOVINA");
    try {
        t->GravaNota();
        ADD_FAILURE() << "saved without an order of the list";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "O Pedido digitado não consta no Romaneio a ser Faturado !");
    }
    // The count of 2 covers just the notes inserted by hand: the refused one was not stored. It
    // stays open in the query, and the case goes on with it below without adding it again.
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where codigo_empresa = 147"), "2");

    // Another note takes 205 meanwhile: the save numbers again under the series lock.
    nota(147006, 147, 0, 14711, 205, "I");
    n.FieldByName("sequencial_pedido").setAsFloat(14712);
    t->GravaNota();
    // The sequence is read after the save, to find the stored row. That row has number 206, since
    // 205 was taken between the proposal and the save.
    const double seq = n.FieldByName("sequencial_nota_saida").asFloat();
    EXPECT_EQ(valor("select nota_saida || '/' || sequencial_pedido || '/' || (data_emissao = current_date)"
                    " from orbek_mat.nota_saida where sequencial_nota_saida = " + db::Value(seq).toString()),
              "206/14712/true");
}

// The value "%" tells equality from a pattern match: used as a pattern it would match the seal of
// note 101 and be refused as a duplicate. It is accepted here, while the real duplicate, 12345678,
// is refused.
TEST_F(NotaFaturadaTest, ASealIsComparedForEqualitySoAPatternMatchesNone) {
    base().execute("update orbek_ven.parametros set utiliza_selo_fiscal = 1 where codigo_empresa = 147");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    nota(147002, 147, kRomaneioFrig, 14712, 101, "I", "12345678");
    auto t = abre(kRomaneioFrig, 147);
    ASSERT_TRUE(t->VaiPara(147001));
    db::Query& n = t->Q_Nota_Fiscal;
    n.Edit();
    n.FieldByName("selo_fiscal").setAsString("%");
    t->GravaNota();
    EXPECT_EQ(valor("select selo_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 147001"), "%");
    // The case goes back to the note by its sequence and does not rely on where the save left the
    // cursor.
    ASSERT_TRUE(t->VaiPara(147001));
    n.Edit();
    n.FieldByName("selo_fiscal").setAsString("12345678");
    EXPECT_THROW(t->GravaNota(), Refusal);
    EXPECT_EQ(valor("select selo_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = 147001"), "%");
}

// A meat plant's note takes the link from the list item, the title relation and the title with it.
// The case first makes the title fail, to prove that the earlier steps are undone, and then lets
// the same deletion through.
TEST_F(NotaFaturadaTest, ADeleteTakesItsCascadesInOneTransaction) {
    base().execute("update orbek.config_orbek set faturamento_manual = 1");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "G");
    base().execute("update orbek_ven.item_romaneio set sequencial_nota_saida = 147001 where sequencial_pedido = 14711");
    base().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, valor)"
                   " values (147101, 147001, 100)");
    base().execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                   " sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido) values (147101, 147101, 147001, 14711)");
    // A title that cannot be deleted stops the whole deletion.
    base().execute("create or replace function pg_temp.falha() returns trigger language plpgsql as"
                   " $$ begin raise exception 'título preso'; end $$");
    // The condition limits the failure to title 147101, so the trigger does not disturb other
    // titles.
    base().execute("create trigger titulo_falha before delete on orbek_fin.titulo_receber for each row"
                   " when (old.sequencial_titulo_receber = 147101) execute function pg_temp.falha()");
    auto t = abre(kRomaneioFrig, 147);
    ASSERT_TRUE(t->Botoes.ExcluiVisivel && t->Botoes.ExcluiHabilitado);
    dialogos.answer(ui::mrYes);
    EXPECT_THROW(t->b_excluirClick(), std::exception);
    // Four counts in one text: the note, the list items that point to it, the title relations and
    // the title. The second falls to 0 as soon as the link is cleared, so it does not say whether
    // the list item itself is deleted.
    const char* estado =
        "select (select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = 147001) || '/' ||"
        " (select count(*) from orbek_ven.item_romaneio where sequencial_nota_saida = 147001) || '/' ||"
        " (select count(*) from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 147001) || '/' ||"
        " (select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = 147101)";
    EXPECT_EQ(valor(estado), "1/1/1/1");

    base().execute("drop trigger titulo_falha on orbek_fin.titulo_receber");
    dialogos.answer(ui::mrYes);
    t->b_excluirClick();
    EXPECT_EQ(valor(estado), "0/0/0/0");
    EXPECT_EQ(t->Quantidade, 0);

    // Outside meat plants a deletion touches neither the titles nor the loading-list items.
    nota(147201, 148, kRomaneioOutr, 14721, 10, "G");
    base().execute("update orbek_ven.item_romaneio set sequencial_nota_saida = 147201 where sequencial_pedido = 14721");
    base().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, valor)"
                   " values (147201, 147201, 100)");
    base().execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                   " sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido) values (147201, 147201, 147201, 14721)");
    auto o = abre(kRomaneioOutr, 148);
    dialogos.answer(ui::mrYes);
    o->b_excluirClick();
    // Just the first count falls, giving "0/1/1/1". The list item and the title relation still
    // carry the number of the deleted note.
    EXPECT_EQ(valor("select (select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = 147201) || '/' ||"
                    " (select count(*) from orbek_ven.item_romaneio where sequencial_nota_saida = 147201) || '/' ||"
                    " (select count(*) from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 147201)"
                    " || '/' || (select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = 147201)"),
              "0/1/1/1");
}

// Manual invoicing is switched on, so the change and delete buttons are off because of the note's
// situation and not because of the setting.
TEST_F(NotaFaturadaTest, APrintedNoteIsNeitherChangedNorDeletedAndCancelsOnlyWithTheRight) {
    base().execute("update orbek.config_orbek set faturamento_manual = 1, controla_formulario = 1");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "I");
    auto t = abre(kRomaneioFrig, 147);
    EXPECT_FALSE(t->Botoes.ModificaHabilitado);
    EXPECT_FALSE(t->Botoes.ExcluiHabilitado);
    EXPECT_TRUE(t->Botoes.CancelaHabilitado);
    EXPECT_TRUE(t->Botoes.NotaFiscalMenuHabilitado);
    EXPECT_FALSE(t->Botoes.NotaFiscalHabilitado);  // re-printing only after a release
    // The click is called although the button is off, and the answer is yes. The note must survive
    // all the same, so the rule does not rest on the button alone.
    dialogos.answer(ui::mrYes);
    t->b_excluirClick();
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = 147001"), "1");
    base().execute("update orbek_rh.funcionario set cancelar_pedido = 0 where username = 'FINANCEIRO'");
    // The right is checked on a newly opened screen, since it was changed after the first one had
    // opened.
    EXPECT_FALSE(abre(kRomaneioFrig, 147)->Botoes.CancelaHabilitado);
}

TEST_F(NotaFaturadaTest, TheOwnEmitterInProductionCancelsElsewhere) {
    nota(147001, 147, kRomaneioFrig, 14711, 100, "I");
    base().execute("update orbek_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = 1, tipo_emissor = 1"
                   " where codigo_empresa = 147");
    auto t = abre(kRomaneioFrig, 147);
    bool aberto = false;
    // The hook stands in for showing the cancellation window. Here it just records the call, to
    // prove that the screen stops with a message before it gets that far.
    t->MostraCancelamento = [&](TF_Nota_Fiscal_Cancela&) { aberto = true; };
    t->b_CancelarClick();
    EXPECT_FALSE(aberto);
    EXPECT_EQ(dialogos.last().text.toStdString(), "Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Orbek.");
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = 147001"), "I");
}

// Two ways to cancel, chosen by the company. In the meat plant the note goes to 'C' and the order
// stays 'F' because note 101 is still live; in the other company the order goes to 'C' whatever
// its second note is.
TEST_F(NotaFaturadaTest, CancellationByPackageKeepsALiveOrderAndOutrCancelsTheOrderWithItsNote) {
    // A meat plant: the package cancels the note; the order stays while another note is live.
    nota(147001, 147, kRomaneioFrig, 14711, 100, "I");
    nota(147002, 147, kRomaneioFrig, 14711, 101, "I");
    auto t = abre(kRomaneioFrig, 147);
    ASSERT_TRUE(t->Botoes.CancelaHabilitado);
    // The hook plays the user: it fills in the reason and confirms. A reason of 50 characters is
    // cut to 40, and the length read from the database afterwards shows that the cut text is the
    // one stored.
    t->MostraCancelamento = [](TF_Nota_Fiscal_Cancela& d) {
        EXPECT_TRUE(d.ReimprimirHabilitado);
        d.setMotivo(std::string(50, 'x'));
        EXPECT_EQ(d.Motivo().size(), 40u);
        d.B_OKClick();
    };
    dialogos.answer(ui::mrYes);
    t->b_CancelarClick();
    EXPECT_EQ(valor("select situacao || '/' || length(observacoes_livros_fiscais) from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = 147001"),
              "C/40");
    EXPECT_EQ(valor("select situacao from orbek_ven.pedido where sequencial_pedido = 14711"), "F");
    EXPECT_EQ(valor("select count(*) from orbek.log_orbek where form = 'F_Nota_Faturada'"
                    " and observacao like '(Cancelamento) - Nota Saída: 100 - Usuário: FINANCEIRO - Data: %'"),
              "1");

    // "OUTR" without the package: the order is cancelled although its other note is live.
    nota(147201, 148, kRomaneioOutr, 14721, 10, "I");
    nota(147202, 148, kRomaneioOutr, 14721, 11, "G");
    auto o = abre(kRomaneioOutr, 148);
    ASSERT_TRUE(o->VaiPara(147201));
    o->MostraCancelamento = [](TF_Nota_Fiscal_Cancela& d) {
        d.setMotivo("Erro de digitação");
        d.B_OKClick();
    };
    dialogos.answer(ui::mrYes);
    o->b_CancelarClick();
    EXPECT_EQ(valor("select situacao || '/' || reimprimir_nota from orbek_ven.pedido where sequencial_pedido = 14721"), "C/0");
    // The chosen note keeps 'I' and receives just the reason; the other note gets nothing. In this
    // branch the cancellation shows in the order's situation, not in the note's.
    EXPECT_EQ(valor("select string_agg(situacao || ':' || coalesce(observacoes_livros_fiscais, ''), ',' order by nota_saida)"
                    " from orbek_mat.nota_saida where sequencial_pedido = 14721"),
              "I:Erro de digitação,G:");
}

// The two small dialogs treat a printed note differently. The volumes are written to both notes,
// the observations just to the generated one.
TEST_F(NotaFaturadaTest, VolumesOfAnOutrListAndObservationsOfGeneratedNotesOnly) {
    nota(147201, 148, kRomaneioOutr, 14721, 10, "G");
    nota(147202, 148, kRomaneioOutr, 14721, 11, "I");
    base().execute("update orbek_mat.nota_saida set observacoes_corpo = 'impressa' where sequencial_nota_saida = 147202");
    auto t = abre(kRomaneioOutr, 148);
    EXPECT_TRUE(t->Botoes.AlterarVolumesVisivel);
    EXPECT_TRUE(t->Botoes.AlterarObsHabilitado);  // on the generated note

    TF_Nota_Faturada_Volumes volumes(*t);
    ASSERT_TRUE(volumes.AlteraVolume(147201, 7));
    ASSERT_TRUE(volumes.AlteraVolume(147202, 3));
    volumes.Grava();
    EXPECT_EQ(valor("select string_agg(quantidade_volumes::text, ',' order by nota_saida) from orbek_mat.nota_saida"
                    " where sequencial_pedido = 14721"),
              "7,3");

    // "Acrescentar" on a note without observations: one blank, then the text; the printed note keeps its own.
    t->b_SelecionarClick();
    TF_AtualizaObservacaoNota obs(*t);
    obs.FormShow();
    EXPECT_EQ(obs.Memo, "");
    obs.Memo = "Entregar pela manhã";
    obs.Sobrepor = false;
    obs.B_OKClick();
    EXPECT_EQ(valor("select string_agg(coalesce(observacoes_corpo, '-'), '|' order by nota_saida) from orbek_mat.nota_saida"
                    " where sequencial_pedido = 14721"),
              " Entregar pela manhã|impressa");
    EXPECT_FALSE(abre(kRomaneioFrig, 147)->Botoes.AlterarVolumesVisivel);
}

// Checks that the window carries over the state of the screen object. The context, the screen and
// the window are declared in this order because each is built on the one before and must end
// before it.
TEST_F(NotaFaturadaTest, TheWindowShowsTheScreensButtonsAndFigures) {
    base().execute("update orbek.config_orbek set controla_formulario = 1");
    nota(147001, 147, kRomaneioFrig, 14711, 150, "I");
    ContextoRomaneioBanco c(login(), kRomaneioFrig, 147);
    TelaNotaFaturada t(c);
    JanelaNotaFaturada j(nullptr, t);
    EXPECT_EQ(j.windowTitle().toStdString(), "Notas Faturadas  -  Romaneio: 14701");
    auto* liberar = j.findChild<ui::Button*>("SpeedButton1");
    ASSERT_NE(liberar, nullptr);
    // isHidden is asked because the window itself is not shown: isVisible would be false for every
    // button, whatever the screen had decided.
    EXPECT_FALSE(liberar->isHidden());
    EXPECT_TRUE(liberar->isEnabled());
    // The undo is hidden here because the cleaning leaves forma_faturamento empty; the undo case
    // sets it to 'P' to get the button.
    EXPECT_TRUE(j.findChild<ui::Button*>("B_Desfazer")->isHidden());
    EXPECT_TRUE(j.findChild<ui::Button*>("b_Cancelar")->isEnabled());
    EXPECT_TRUE(j.findChild<QLabel*>("Rodape")->text().contains(QString::fromUtf8("Valor Total: 100,00")));
}

// On a list with distribuir 'C' the lot items are tied to the goods of a note. Cancelling frees
// them for a new distribution, unless the user asks for a re-print, which keeps the tie.
TEST_F(NotaFaturadaTest, CancellingOnADistributedListFreesTheLotItemsUnlessARePrintIsAsked) {
    base().execute("update orbek_ven.romaneio set distribuir = 'C' where sequencial_romaneio = 14701");
    nota(147001, 147, kRomaneioFrig, 14711, 100, "I");
    nota(147002, 147, kRomaneioFrig, 14712, 101, "I");
    base().execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, peso)"
                   " values (1470011, 147001, 10), (1470021, 147002, 20)");
    base().execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, distribuido,"
                   " id_item_saida_produto) values (147001, 14711, 1, 1470011), (147002, 14712, 1, 1470021)");
    auto t = abre(kRomaneioFrig, 147);
    EXPECT_DOUBLE_EQ(t->PesoTotal, 30);
    // Without a re-print, note 147001 leaves its lot item at 0 with no link. With one, note 147002
    // leaves its item at 1, still linked to 1470021.
    for (const bool reimprimir : {false, true}) {
        ASSERT_TRUE(t->VaiPara(reimprimir ? 147002 : 147001));
        // The hook is set again on each turn because it carries the choice of that turn, copied
        // into it.
        t->MostraCancelamento = [reimprimir](TF_Nota_Fiscal_Cancela& d) {
            d.Reimprimir = reimprimir;
            d.B_OKClick();
        };
        dialogos.answer(ui::mrYes);
        t->b_CancelarClick();
    }
    EXPECT_EQ(valor("select string_agg(distribuido || ':' || coalesce(id_item_saida_produto::text, '-'), ','"
                    " order by id_item_pedido_lote) from orbek_ven.item_pedido_lote where sequencial_pedido in (14711, 14712)"),
              "0:-,1:1470021");
    // Each order has a single note here, so cancelling the note cancels the order too. The digit
    // after the situation is the re-print mark: "C0" for the first order, "C1" for the second.
    EXPECT_EQ(valor("select string_agg(situacao || reimprimir_nota, ',' order by sequencial_pedido) from orbek_ven.pedido"
                    " where sequencial_pedido in (14711, 14712)"),
              "C0,C1");
    // The weight was 10 + 20 = 30 on opening. With both notes cancelled it falls to 0, so
    // cancelled notes do not weigh in, just as they do not add to the total value.
    EXPECT_DOUBLE_EQ(t->PesoTotal, 0);
}

} // namespace
} // namespace orbek::test
