// The record base forms: save and delete in one transaction with rollback on error, the close
// question, the read-only freeze for a user without the update right and its thaw, consultation,
// the exit handler run once before a save, and the differences of the older generation.
#include "bases_fixture.h"

#include "forms/c_detail_grid2.h"
#include "forms/c_detail_grid5.h"
#include "forms/c_detail_grid7.h"
#include "platform/db/errors.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/language.h"

using namespace orbek;
using test::BasesTest;

namespace {

// Built over both TF_DetailGrid5 and TF_DetailGrid2, so one set of controls and handlers exercises
// either generation. Inherited members need this-> because names from a base that depends on the
// template parameter are not found by plain lookup. The controls are one of each kind that the
// read-only freeze treats differently.
template <class Base>
class DetalheGado : public Base {
public:
    // The form keeps no ownership of fonte. Both edits and the navigator point at it, so it has to
    // outlive the form, and the tests free the form before their data source goes out of scope.
    DetalheGado(QWidget* owner, db::DataSource* fonte) : Base(owner) {
        edtNome = new ui::DBEdit(this, QStringLiteral("edtNome"));
        edtNome->setDataSource(fonte);
        edtNome->setDataField(QStringLiteral("NOME"));
        edtPeso = new ui::DBEdit(this, QStringLiteral("edtPeso"));
        edtPeso->setDataSource(fonte);
        edtPeso->setDataField(QStringLiteral("PESO"));
        // This button is added to the form's own toolbar, unlike btnOk, which is a plain button in
        // the layout and stays enabled while the form is frozen.
        B_Calcula = this->ToolBar1->addButton(QStringLiteral("B_Calcula"), QStringLiteral("&Calcula"));
        btnOk = new ui::Button(this, QStringLiteral("btnOk"), QStringLiteral("Ok"));
        grdFilhos = new ui::DBGrid(this, QStringLiteral("grdFilhos"));
        cxFilhos = new ui::CxGrid(this, QStringLiteral("cxFilhos"));
        navegador = new ui::DBNavigator(this, QStringLiteral("DBNavigator1"));
        navegador->setDataSource(fonte);
        for (QWidget* w : std::initializer_list<QWidget*>{edtNome, edtPeso, btnOk, grdFilhos, cxFilhos, navegador})
            this->formLayout()->addWidget(w);
        // The first test checks that this control has the focus once the form is shown.
        this->FirstTabField = edtNome;
    }
    // Counts only showings whose base handler finished: an exception from Base::FormShow skips the
    // increment.
    void FormShow(QObject* Sender) override {
        Base::FormShow(Sender);
        ++mostrados;
    }
    ui::DBEdit* edtNome;
    ui::DBEdit* edtPeso;
    ui::SpeedButton* B_Calcula;
    ui::Button* btnOk;
    ui::DBGrid* grdFilhos;
    ui::CxGrid* cxFilhos;
    ui::DBNavigator* navegador;
    int mostrados = 0;
};
using Detalhe5 = DetalheGado<TF_DetailGrid5>;
using Detalhe2 = DetalheGado<TF_DetailGrid2>;

// Focus changes and typed keys need an active window. The wait lasts at most 1000 ms and its
// result is dropped, so a timeout shows up only in the expectations that follow.
void ativa(ui::Form* f) {
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f, 1000);
}

// A click as the user makes it: an error goes to the application's handler.
void clica(ui::SpeedButton* b) {
    ui::guarded(b, [b] { b->Click(); });
}

// Reads the table by SQL instead of through the dataset, so edits still in the cache are not seen.
// A row that does not exist gives "<nada>". Inside an open transaction it does see the uncommitted
// writes, which the savepoint test depends on.
std::string nomeNoBanco(int codigo) {
    return test::texto("select nome from tst_gado where codigo = " + std::to_string(codigo));
}

}  // namespace

TEST_F(BasesTest, ANewRowIsSavedWithItsDependentRowsInOneTransaction) {
    test::GadoEmCache g;
    // The form is created once and freed by hand with Free() at the end of the test; closing it
    // only hides it, so its counters can still be read afterwards.
    auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
    int saidas = 0;
    f->edtNome->OnExit = [&](QObject*) { ++saidas; };
    // The argument tells a delete (true) from a save (false). The handler runs inside the
    // transaction with the query still on the affected row, so the CODIGO it logs is that of the
    // row being written and the log entry shares its fate.
    f->OnCommit = [&](bool exclusao) {
        EXPECT_TRUE(test::dataBase().InTransaction());
        test::dataBase().execute("insert into tst_gado_log values ($1, $2)",
                                 {g.q["CODIGO"].value(), exclusao ? "exclui" : "grava"});
    };
    // The steps are queued before NovoRegistro is called because that call returns only after the
    // form has closed.
    test::later([&] {
        ativa(f);
        EXPECT_EQ(f->ActiveControl(), f->edtNome);  // FirstTabField
        EXPECT_EQ(g.q.State(), db::DataSetState::Insert);
        // CODIGO has no edit on this form, so it is set on the dataset, while NOME is typed to go
        // through the focused control.
        g.q["CODIGO"].setAsInteger(10);
        QTest::keyClicks(f->edtNome, "Bezerro");
        // The focus is still in edtNome here, so saving must first finish that edit. Without it
        // "Bezerro" would not reach the row and the exit count would stay at 0.
        clica(f->B_Grava);
    });
    f->NovoRegistro(g.q);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(saidas, 1);  // the exit handler ran once, before the save
    EXPECT_EQ(nomeNoBanco(10), "Bezerro");
    EXPECT_EQ(test::texto("select texto from tst_gado_log where codigo = 10"), "grava");
    // The cache must be emptied once the transaction has gone through; otherwise the same insert
    // would still be waiting to be applied.
    EXPECT_FALSE(g.q.UpdatesPending());
    EXPECT_FALSE(test::dataBase().InTransaction());
    EXPECT_EQ(f->mostrados, 1);
    f->Free();
}

TEST_F(BasesTest, AFailedSaveLeavesTheDatabaseAsItWasAndTheRowInEdit) {
    struct Caso {
        const char* nome;
        double peso;
        bool commitFalha;
    };
    // The failure comes from two places: the update itself, with a weight of -5, and the dependent
    // rows, where a weight of 400 is accepted but OnCommit throws after its own insert. In the
    // second case both writes have to be taken back.
    for (const Caso c : {Caso{"the apply is refused", -5, false}, Caso{"a dependent row fails", 400, true}}) {
        // The table is reset for each case, since both start from row 1 named "Vaca".
        test::reiniciaGado();
        test::GadoEmCache g;
        auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
        f->OnCommit = [&](bool) {
            // Written before the possible throw on purpose: the count of 0 in the log further down
            // then proves a rollback and not merely a skipped insert.
            test::dataBase().execute("insert into tst_gado_log values (1, 'grava')");
            if (c.commitFalha) throw db::DatabaseError("Falha ao gravar os dependentes.");
        };
        ui::ScriptedDialogs script;
        script.answer(ui::mrNo);
        // Collects the errors that clica sends to the application's handler, so the test can
        // require exactly one message per case.
        test::RoutedErrors erros;
        bool abertoAposErro = false;
        test::later([&] {
            g.q["NOME"].setAsString("Vaca Mocha");
            g.q["PESO"].setAsFloat(c.peso);
            clica(f->B_Grava);
            // Read while the showing is still running, because after AlteraRegistro returns the
            // form is closed in either case.
            abertoAposErro = f->isVisible();
            // The edit survives the failure with its typed value, so the user can correct it and
            // save again, while the database still holds the old name.
            EXPECT_EQ(g.q.State(), db::DataSetState::Edit) << c.nome;
            EXPECT_EQ(g.q["NOME"].asString(), "Vaca Mocha") << c.nome;
            EXPECT_EQ(nomeNoBanco(1), "Vaca") << c.nome;
            EXPECT_EQ(test::texto("select count(*) from tst_gado_log"), "0") << c.nome;
            EXPECT_FALSE(test::dataBase().InTransaction()) << c.nome;
            f->B_Sair->Click();  // asks; No drops the change
        });
        f->AlteraRegistro(g.q);
        EXPECT_TRUE(abertoAposErro) << c.nome;
        EXPECT_EQ(erros.messages.size(), 1u) << c.nome;
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")}) << c.nome;
        // Answering No cancels the edit kept after the failed save, so the dataset goes back to
        // the stored name and nothing stays pending.
        EXPECT_EQ(g.q["NOME"].asString(), "Vaca") << c.nome;
        EXPECT_FALSE(g.q.UpdatesPending()) << c.nome;
        f->Free();
    }
}

TEST_F(BasesTest, WithoutTheUpdateRightTheRecordOpensFrozenUntilTheNextNewRecord) {
    test::direitos(false, true, false);
    test::GadoEmCache g;
    auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
    f->B_Calcula->setEnabled(false);  // disabled before any freeze: stays so afterwards
    // Set explicitly so that the check after the thaw, that the grid is writable again, has a
    // known starting point.
    f->grdFilhos->setReadOnly(false);
    auto* dialogo = new ui::Form(f);  // a dialog the record form owns keeps its own buttons
    auto* dialogoBotao = new ui::SpeedButton(dialogo, QStringLiteral("B_Dialogo"));
    ui::ScriptedDialogs script;

    // Run at both openings. The second one freezes a form that is already frozen, and it must find
    // the same state as the first.
    auto congelado = [&] {
        EXPECT_FALSE(f->B_Novo->isEnabled());
        EXPECT_FALSE(f->B_Grava->isEnabled());
        EXPECT_FALSE(f->B_Calcula->isEnabled());
        EXPECT_TRUE(f->B_Sair->isEnabled());
        for (ui::MenuItem* m : {f->Novo1, f->Grava1, f->N1, f->Adiciona1, f->Modifica1, f->Exclui1})
            EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
        EXPECT_TRUE(f->Sair1->isEnabled());
        EXPECT_TRUE(f->grdFilhos->ReadOnly());
        EXPECT_FALSE(f->cxFilhos->ReadOnly());  // only the plain data grid
        EXPECT_TRUE(f->btnOk->isEnabled());
        EXPECT_TRUE(dialogoBotao->isEnabled());
        EXPECT_TRUE(f->navegador->button(ui::DBNavigator::nbPost)->isEnabled());  // the row is in edit
        // The data controls take no typing: nothing typed could be saved.
        EXPECT_TRUE(ui::dataReadOnly(f->edtNome));
        // Checks the effect as well as the flag: keys sent to the control leave its text
        // unchanged.
        QTest::keyClicks(f->edtNome, "xyz");
        EXPECT_EQ(f->edtNome->text(), QStringLiteral("Vaca"));
    };
    // Two frozen openings come before the thaw. If the second recorded the already disabled
    // buttons as the state to give back, B_Novo and B_Grava would still be disabled after
    // NovoRegistro, and the checks there would fail.
    for (int abertura = 0; abertura < 2; ++abertura) {
        test::later([&] {
            congelado();
            // Set on the field directly, past the read-only edit, so there is a real change for
            // closing to drop without a question.
            g.q["NOME"].setAsString("Vaca Mocha");  // typed, but closing asks nothing
            f->B_Sair->Click();
        });
        f->AlteraRegistro(g.q);
        // The flag is still set after the form closes; the freeze is not undone by closing but by
        // the next new record.
        EXPECT_TRUE(f->NO_Update);
        EXPECT_EQ(g.q.State(), db::DataSetState::Browse);
        EXPECT_EQ(g.q["NOME"].asString(), "Vaca");
    }
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(f->mostrados, 2);  // the show handler ran at each opening

    // A new record gives everything back as it was before the first freeze.
    test::later([&] {
        EXPECT_TRUE(f->B_Novo->isEnabled());
        EXPECT_TRUE(f->B_Grava->isEnabled());
        EXPECT_TRUE(f->Grava1->isEnabled());
        EXPECT_TRUE(f->Adiciona1->isEnabled());
        // The thaw restores the earlier state instead of enabling everything, so a button that was
        // disabled before the first freeze stays disabled.
        EXPECT_FALSE(f->B_Calcula->isEnabled());
        EXPECT_FALSE(f->grdFilhos->ReadOnly());
        EXPECT_FALSE(ui::dataReadOnly(f->edtNome));
        f->B_Sair->Click();
    });
    f->NovoRegistro(g.q);
    EXPECT_EQ(f->mostrados, 3);
    EXPECT_EQ(g.q.State(), db::DataSetState::Browse);  // the new row is dropped
    // The three rows of the fixture, without the one NovoRegistro had inserted.
    EXPECT_EQ(g.q.RecordCount(), 3);
    f->Free();
}

// A value the focused control's exit refuses does not trap the user: leaving shows the refusal
// once and asks; Cancel stays, No leaves and drops the new row; an error ending the showing drops
// it too.
TEST_F(BasesTest, ARefusedExitStillLetsTheUserLeaveAndDropsTheNewRow) {
    test::GadoEmCache g;
    auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
    // Reads the field and not the edit's text, so the refusal depends on the typed value reaching
    // the field before OnExit runs. With 5000 typed, 5000 > 1000 throws.
    f->edtPeso->OnExit = [&](QObject*) {
        if (g.q["PESO"].asFloat() > 1000) throw Refusal("Peso acima do limite!", Refusal::Kind::Warning);
    };
    ui::ScriptedDialogs script;
    // Each attempt to leave uses two answers: Ok for the refusal message, then the close question.
    // The first pair ends in Cancel, the second in No.
    script.answer(ui::mrOk).answer(ui::mrCancel).answer(ui::mrOk).answer(ui::mrNo);
    int saidas = 0;
    // A std::function because the body schedules itself again, which a lambda held in an auto
    // variable cannot do by its own name. Capturing by reference works since NovoRegistro does not
    // return while the attempts are running.
    std::function<void()> sai = [&] {
        ++saidas;
        f->B_Sair->Click();
        // Cancel keeps the form open: the buyer tries again.
        test::later([&] {
            // Retries only while the form is still open, and the count caps it at two attempts, so
            // a form that never closed would not keep the test looping through here.
            if (f->isVisible() && saidas < 2) sai();
        });
    };
    test::later([&] {
        ativa(f);
        g.q["CODIGO"].setAsInteger(20);
        f->setActiveControl(f->edtPeso);
        QTest::keyClicks(f->edtPeso, "5000");
        sai();
    });
    f->NovoRegistro(g.q);
    EXPECT_EQ(saidas, 2);
    // The refusal appears once per attempt, not a second time when the form actually closes.
    EXPECT_EQ(script.texts(), (QStringList{QString::fromUtf8("Peso acima do limite!"),
                                           QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                           QString::fromUtf8("Peso acima do limite!"),
                                           QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(g.q.State(), db::DataSetState::Browse);
    EXPECT_EQ(g.q.RecordCount(), 3);
    EXPECT_FALSE(g.q.UpdatesPending());

    // An error that ends the showing leaves no new row behind either, posted or not.
    f->edtPeso->OnExit = nullptr;
    // The form's own close handler is kept and put back after the failing showing, so the form is
    // freed with its normal behaviour.
    const ui::CloseEvent fecha = f->OnClose;
    // Throws while the form is closing, which ends the showing with an error that NovoRegistro
    // passes on to its caller.
    f->OnClose = [](QObject*, ui::CloseAction&) { throw db::DatabaseError("Conexão perdida."); };
    test::later([&] {
        g.q["CODIGO"].setAsInteger(21);
        // After Post the row is no longer in Insert state but waits among the cached updates.
        // Cancelling the edit would not remove it, so the cleanup has to discard the cached row
        // too.
        g.q.Post();  // in the cache, not applied
        f->Close();
    });
    EXPECT_THROW(f->NovoRegistro(g.q), db::DatabaseError);
    f->OnClose = fecha;
    EXPECT_EQ(g.q.State(), db::DataSetState::Browse);
    EXPECT_EQ(g.q.RecordCount(), 3);
    EXPECT_FALSE(g.q.UpdatesPending());
    // The count comes from the table itself: row 21 was never applied.
    EXPECT_EQ(test::texto("select count(*) from tst_gado"), "3");
    f->Free();
}

TEST_F(BasesTest, ClosingAsksAboutUnsavedChangesOnlyWithCachedUpdates) {
    // respostas is given to the dialogs in order and perguntas is how many questions must appear.
    // nomeFinal is read from the database, so Yes has to save the change and the other answers
    // must leave the stored name alone.
    struct Caso {
        std::vector<int> respostas;
        std::string nomeFinal;
        int perguntas;
    };
    const Caso casos[] = {
        {{ui::mrYes}, "Vaca Mocha", 1},
        {{ui::mrNo}, "Vaca", 1},
        {{ui::mrCancel, ui::mrNo}, "Vaca", 2},  // Cancel keeps the form open
    };
    for (const Caso& c : casos) {
        test::reiniciaGado();
        test::GadoEmCache g;
        auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
        ui::ScriptedDialogs script;
        for (int r : c.respostas) script.answer(r);
        test::later([&] {
            g.q["NOME"].setAsString("Vaca Mocha");
            f->B_Sair->Click();
            // Only the Cancel case needs this second click; after Yes or No the form is already
            // closed and the click is skipped. The QPointer is captured by value because this step
            // may run after f->Free(), when it reads as null instead of dangling.
            test::later([p = QPointer<Detalhe5>(f)] {
                if (p && p->isVisible()) p->B_Sair->Click();
            });
        });
        f->AlteraRegistro(g.q);
        EXPECT_EQ(nomeNoBanco(1), c.nomeFinal);
        EXPECT_EQ(static_cast<int>(script.messages().size()), c.perguntas);
        EXPECT_EQ(script.last().buttons, ui::mbYesNoCancel);
        f->Free();
    }

    // A query without cached updates is never asked about.
    test::reiniciaGado();
    // Opened directly, with no cached updates turned on, in contrast to the query of GadoEmCache.
    db::Query direta;
    direta.SQL().Add("select codigo, nome, peso from tst_gado order by codigo");
    direta.Open();
    db::DataSource fonte(&direta);
    auto* f = ui::create<Detalhe5>(nullptr, &fonte);
    ui::ScriptedDialogs script;
    test::later([&] {
        direta["NOME"].setAsString("Vaca Mocha");
        f->B_Sair->Click();
    });
    f->AlteraRegistro(direta);
    // Leaving without a question does not mean saving: the edit is dropped and the stored name
    // stays "Vaca".
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(nomeNoBanco(1), "Vaca");
    f->Free();
}

TEST_F(BasesTest, DeletingAsksOrTakesTheAnswerAndRollsBackAFailure) {
    test::GadoEmCache g;
    auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
    f->OnCommit = [&](bool exclusao) {
        test::dataBase().execute("insert into tst_gado_log values ($1, $2)",
                                 {g.q["CODIGO"].value(), exclusao ? "exclui" : "grava"});
    };
    ui::ScriptedDialogs script;
    // The second argument says whether to ask, and the third is the answer used when it does not.
    // Here nothing is asked and 0 is not mrYes, so no row is deleted.
    f->ExcluiRegistro(g.q, false, 0);
    EXPECT_EQ(g.q.RecordCount(), 3);
    script.answer(ui::mrNo);
    f->ExcluiRegistro(g.q, true, ui::mrYes);  // the answer given wins over Retorno
    EXPECT_EQ(g.q.RecordCount(), 3);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    // The two calls before deleted nothing, so the query is still on its first row. The message
    // count stays at 1 because this call does not ask.
    f->ExcluiRegistro(g.q, false, ui::mrYes);  // row 1, without asking
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(g.q.RecordCount(), 2);
    EXPECT_EQ(nomeNoBanco(1), "<nada>");
    EXPECT_EQ(test::texto("select count(*) from tst_gado_log where texto = 'exclui'"), "1");
    EXPECT_FALSE(g.q.UpdatesPending());

    // A delete the database refuses brings the row back and leaves the database as it was.
    test::dataBase().execute("insert into tst_gado_filho values (2)");
    ASSERT_TRUE(g.q.Locate("CODIGO", db::Value(2)));
    // Called directly and not through clica, so the error reaches the caller instead of the
    // application's handler.
    EXPECT_THROW(f->ExcluiRegistro(g.q, false, ui::mrYes), db::DatabaseError);
    // The cached delete is reverted along with the transaction. The row can be located again, and
    // the log keeps only the entry of the earlier successful delete.
    EXPECT_EQ(g.q.RecordCount(), 2);
    EXPECT_TRUE(g.q.Locate("CODIGO", db::Value(2)));
    EXPECT_EQ(nomeNoBanco(2), "Boi");
    EXPECT_EQ(test::texto("select count(*) from tst_gado_log"), "1");
    EXPECT_FALSE(test::dataBase().InTransaction());
    f->Free();
}

// Inside a transaction the caller holds, a save or a delete is a savepoint in it: nothing is
// committed before the caller commits, the caller's rollback takes both back, and a refused delete
// takes back only its own writes.
TEST_F(BasesTest, InsideACallersTransactionSaveAndDeleteCommitNothingOfTheCallers) {
    test::GadoEmCache g;
    // The older form's ExcluiRegistro takes just the query and asks, so a Yes is scripted before
    // each delete below.
    auto* f = ui::create<Detalhe2>(nullptr, &g.fonte);
    f->OnCommit = [&](bool exclusao) {
        test::dataBase().execute("insert into tst_gado_log values ($1, $2)",
                                 {g.q["CODIGO"].value(), exclusao ? "exclui" : "grava"});
    };
    db::Database& banco = test::dataBase();
    banco.StartTransaction();
    // Code 99 marks a write that belongs to the caller. It must survive the refused delete and
    // disappear only with the caller's own rollback.
    banco.execute("insert into tst_gado_log values (99, 'chamador')");

    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    ASSERT_TRUE(g.q.Locate("CODIGO", db::Value(3)));
    f->ExcluiRegistro(g.q);
    EXPECT_TRUE(banco.InTransaction()) << "the delete committed the caller's transaction";
    EXPECT_EQ(nomeNoBanco(3), "<nada>");

    banco.execute("insert into tst_gado_filho values (2)");
    // An assertion and not an expectation: if the cursor were on another row, the following call
    // would delete the wrong one.
    ASSERT_TRUE(g.q.Locate("CODIGO", db::Value(2)));
    script.answer(ui::mrYes);
    EXPECT_THROW(f->ExcluiRegistro(g.q), db::DatabaseError);
    ASSERT_TRUE(banco.InTransaction()) << "a refused delete ended the caller's transaction";
    EXPECT_EQ(nomeNoBanco(2), "Boi");
    // The refused delete went back to its savepoint and no further, so the earlier caller's row is
    // still in the log.
    EXPECT_EQ(test::texto("select count(*) from tst_gado_log where texto = 'chamador'"), "1");

    ASSERT_TRUE(g.q.Locate("CODIGO", db::Value(1)));
    test::later([&] {
        g.q["NOME"].setAsString("Vaca Mocha");
        clica(f->B_Grava);
    });
    f->AlteraRegistro(g.q);
    EXPECT_TRUE(banco.InTransaction()) << "the save committed the caller's transaction";
    // Visible here because the query reads inside the same open transaction; it is not committed
    // yet.
    EXPECT_EQ(nomeNoBanco(1), "Vaca Mocha");

    // One rollback undoes the deletion of row 3, the new name of row 1 and the log entries of
    // both, together with the caller's row 99, which is why the log count ends at 0.
    banco.Rollback();
    EXPECT_EQ(nomeNoBanco(1), "Vaca");
    EXPECT_EQ(nomeNoBanco(3), "Novilho");
    EXPECT_EQ(test::texto("select count(*) from tst_gado_log"), "0");
    f->Free();
}

TEST_F(BasesTest, NewSavesAndStaysOpenOnAFreshRowRunningTheShowHandlerAgain) {
    test::GadoEmCache g;
    auto* f = ui::create<Detalhe5>(nullptr, &g.fonte);
    // Copied inside the showing, since the counter could still change before NovoRegistro returns.
    // The expected 2 is the opening plus the run caused by B_Novo.
    int mostradosNoNovo = 0;
    test::later([&] {
        g.q["CODIGO"].setAsInteger(20);
        g.q["NOME"].setAsString("Garrote");
        // Saves row 20 and inserts another without closing. The null NOME just below shows that
        // nothing is carried over from the saved row.
        clica(f->B_Novo);
        mostradosNoNovo = f->mostrados;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(g.q.State(), db::DataSetState::Insert);
        EXPECT_TRUE(g.q["NOME"].isNull());
        // A different code, so both saved rows can be looked up separately after the form closes.
        g.q["CODIGO"].setAsInteger(21);
        g.q["NOME"].setAsString("Novilha");
        clica(f->B_Grava);
    });
    f->NovoRegistro(g.q);
    EXPECT_EQ(mostradosNoNovo, 2);
    EXPECT_EQ(nomeNoBanco(20), "Garrote");
    EXPECT_EQ(nomeNoBanco(21), "Novilha");
    f->Free();
}

TEST_F(BasesTest, ConsultationHidesNewAndSaveAndGivesThemBackByGeneration) {
    test::GadoEmCache g;
    auto* f5 = ui::create<Detalhe5>(nullptr, &g.fonte);
    auto* f2 = ui::create<Detalhe2>(nullptr, &g.fonte);
    for (DetailGridBase* f : std::initializer_list<DetailGridBase*>{f5, f2}) {
        // Disabled beforehand so that the two generations end in different states after the
        // consultation; with everything enabled at the start they could not be told apart.
        f->Grava1->setEnabled(false);
        test::later([&] {
            // Held as QObject because the list mixes toolbar buttons and menu items; ui::isEnabled
            // accepts either.
            for (QObject* c : std::initializer_list<QObject*>{f->B_Grava, f->B_Novo, f->Grava1, f->Novo1})
                EXPECT_FALSE(ui::isEnabled(c)) << c->objectName().toStdString();
            // Consulting shows the row without putting it in edit.
            EXPECT_EQ(g.q.State(), db::DataSetState::Browse);
            f->B_Sair->Click();
        });
        f->ConsultaRegistro(g.q);
        EXPECT_EQ(f->MainTable, &g.q);
    }
    // The newer form gives save and new what their menu items had; the older enables all four.
    EXPECT_FALSE(f5->B_Grava->isEnabled());
    EXPECT_FALSE(f5->Grava1->isEnabled());
    EXPECT_TRUE(f5->B_Novo->isEnabled());
    // Here even Grava1, disabled before the consultation, ends up enabled.
    for (QObject* c : std::initializer_list<QObject*>{f2->B_Grava, f2->B_Novo, f2->Grava1, f2->Novo1})
        EXPECT_TRUE(ui::isEnabled(c)) << c->objectName().toStdString();
    f5->Free();
    f2->Free();
}

TEST_F(BasesTest, TheOlderRecordFormAsksInPortugueseAndFinishesTheEditWhenSaving) {
    // Spanish is active before the forms are created, so their captions start in Spanish and the
    // later switch to Portuguese shows that existing forms follow a language change.
    ui::languageDispatcher().setActiveLanguage(ui::lgSpanish);
    test::GadoEmCache g;
    auto* f5 = ui::create<Detalhe5>(nullptr, &g.fonte);
    auto* f2 = ui::create<Detalhe2>(nullptr, &g.fonte);
    ui::ScriptedDialogs script;
    // No to both questions keeps row 1 in place for the save at the end of the test.
    script.answer(ui::mrNo).answer(ui::mrNo);
    f5->ExcluiRegistro(g.q, true, 0);
    f2->ExcluiRegistro(g.q);
    // Both calls run under Spanish: the newer form's question is translated and the older one's is
    // not, although the older form's menu captions are.
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("Desea borrar el registro?"), QStringLiteral("Deseja excluir registro?")}));
    EXPECT_EQ(f5->B_Novo->text(), QStringLiteral("&Nuevo"));
    EXPECT_EQ(f2->Sair1->text(), QStringLiteral("&Salir"));
    ui::languageDispatcher().setActiveLanguage(ui::lgPortuguese);
    EXPECT_EQ(f5->B_Novo->text(), QStringLiteral("&Novo"));

    EXPECT_EQ(f5->Modifica1->ShortCut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(f2->Modifica1->ShortCut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(f5->Grava1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(f2->Sair1->ShortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(f2->B_Grava->width(), 76);

    // Grava of the older form writes what is being typed before it posts.
    test::later([&] {
        ativa(f2);
        f2->setActiveControl(f2->edtNome);
        f2->edtNome->selectAll();
        QTest::keyClicks(f2->edtNome, "Vaca Velha");
        // Called directly instead of by a click, with the focus still in edtNome. The typed name
        // reaches the row only because Grava finishes the edit itself.
        f2->Grava();
        f2->Close();
    });
    f2->AlteraRegistro(g.q);
    EXPECT_EQ(nomeNoBanco(1), "Vaca Velha");
    f5->Free();
    f2->Free();
}

TEST_F(BasesTest, TheThirdGenerationFrameOnlyRunsTheShowHandlerOnNew) {
    auto* f = ui::create<TCF_DetailGrid7>(nullptr);
    int mostrados = 0;
    f->OnShow = [&](QObject*) { ++mostrados; };
    // The form is never shown in this test, so the one run counted comes from the menu item alone.
    f->Novo1->Click();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(f->Sair1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(f->Adiciona1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(f->popupMenu(), f->Detail_PopupMenu);
    bool gravou = false;
    f->B_Grava->OnClick = [&](QObject*) { gravou = true; };
    // Clicking the menu item must run the handler set on the button, so a screen built on this
    // frame needs to assign only B_Grava's OnClick.
    f->Grava1->Click();
    EXPECT_TRUE(gravou);
    f->Free();
}
