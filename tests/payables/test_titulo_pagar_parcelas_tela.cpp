// Instalments from the title screen's dialog and the title's save in place: the value every run
// takes, the goods return's transaction left to its owner, the save that is one unit.
#include "payables/titulo_pagar_parcelas.h"
#include "payables/titulo_pagar_valores.h"
#include "payables/u_gerar_parcelas_contas_pagar.h"
#include "tests/payables/payables_fixture.h"

#include <functional>

namespace orbek::test {

namespace {

// Title 9301 "NF123-1/3" of 333,33 (species 5, no split needed), paying note 9951 of 1.000,00.
void tituloDaNota(double valor = 333.33) {
    db::Database& d = dataBase();
    // A note left by an earlier run would clash with the key inserted next. The note of 1000
    // against the title of 333.33 leaves 666.67 for the instalments, which the tests below count
    // on.
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 9951");
    d.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, data_entrada,"
              " valor_total) values (9951, 1, 3201, date '2027-01-04', 1000)");
    d.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,"
              " numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem, data_emissao, data_vencimento_original,"
              " data_vencimento, valor, codigo_indice, situacao_aprovacao, sequencial_nota_entrada, multa, mora_diaria, observacao)"
              " values (9301, 1, 1, 3201, 'NF123-1/3', '.', 5, 'M', date '2027-01-05', date '2027-01-10', date '2027-01-10',"
              " $1, 1, 'N', 9951, 0, 0, 'antes')",
              {db::Value(valor)});
}

// The dialog as the title screen opens it (count, rule "Projeção Dias" with 30 days).
TF_GerarParcelasContasPagar* dialogoParcelas(TF_Titulo_Pagar_Detalhe* d, int parcelas) {
    // The dialog is created but not run: the tests call its OK handler directly and release it
    // with Free() when they are done.
    auto* dlg = ui::create<TF_GerarParcelasContasPagar>(d);
    dlg->Edit_Parcelas->setValue(parcelas);
    // Preset from the title's row, or 0 when the screen has no main table.
    dlg->Edit_ValorParcela->setValue(d->MainTable ? (*d->MainTable)["VALOR"].asFloat() : 0);
    dlg->Edit_Data->setDate(QDate(2027, 1, 10));
    dlg->RG_Vencimento->setItemIndex(2);
    dlg->Edit_Dias->setValue(30);
    return dlg;
}

// Joins the values in key order, leaving out title 9301 itself. With no instalments string_agg
// gives null, which texto returns as "<nulo>".
std::string valoresParcelas() {
    return texto("select string_agg(valor::text, ',' order by sequencial_titulo_pagar) from orbek_fin.titulo_pagar"
                 " where sequencial_nota_entrada = 9951 and sequencial_titulo_pagar <> 9301");
}

// Runs f inside the shown screen; an exception becomes the test's failure (never crosses Qt).
void semExcecao(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    } catch (...) {
        ADD_FAILURE() << "exceção sem texto";
    }
}

} // namespace

struct ParcelasTela : PayablesTest {
    void TearDown() override {
        // Instalments take keys of the sequence, below the range the fixture clears.
        dataBase().execute("delete from orbek_fin.titulo_pagar where sequencial_nota_entrada = 9951");
        PayablesTest::TearDown();
        // The trigger makes each delete from this table fail, so it must go before the rows do.
        // The note comes last, after the titles and due rows that refer to it.
        dataBase().execute("drop trigger if exists falha_desvinculo on orbek_mat.vencimentos_nota");
        dataBase().execute("delete from orbek_mat.vencimentos_nota where sequencial_titulo_pagar = 9301");
        dataBase().execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 9951");
    }
};

TEST_F(ParcelasTela, EveryRunTakesTheTitlesValueAndATitleOfZeroIsRefused) {
    tituloDaNota();
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    l.vaiPara(9301);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    l.altera([&] { semExcecao([&] {
        TF_GerarParcelasContasPagar* dlg = dialogoParcelas(d, 2);
        // The first run makes two instalments: 333.33, then what is left of the note, 1000 -
        // 333.33 - 333.33 = 333.34.
        dlg->B_OKClick(dlg->B_OK);
        // The field shows the last instalment (the note's remainder); the second run still takes
        // the title's 333,33, not what the field shows (the first run's titles renumbered, so that
        // the second run's numbers are free).
        EXPECT_DOUBLE_EQ(dlg->Edit_ValorParcela->asFloat(), 333.34);
        dataBase().execute("update orbek_fin.titulo_pagar set numero_titulo = 'R1-' || numero_titulo"
                           " where sequencial_nota_entrada = 9951 and sequencial_titulo_pagar <> 9301");
        dlg->B_OKClick(dlg->B_OK);
        dlg->Free();
    }); });
    // The first pair is from the first run and the second pair from the second. Had the second run
    // used the field's value, 333.34 would appear again in the last two.
    EXPECT_EQ(valoresParcelas(), "333.33,333.34,333.33,333.33");

    // Here the generator is called without the dialog, so the refusal is shown to come from the
    // stored value of 0 and not from a check on the screen.
    dataBase().execute("update orbek_fin.titulo_pagar set valor = 0 where sequencial_titulo_pagar = 9301");
    PedidoParcelas p;
    p.TituloAtual = 9301;
    p.Quantidade = 1;
    p.Base = db::DateTime::fromDate(2027, 1, 10);
    try {
        GeraParcelasTituloPagar(p);
        FAIL() << "a title of 0 gave instalments";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "O valor do título deve ser maior que zero para gerar parcelas !");
    }
    // The refused call must add no title, so the list is the same as before it.
    EXPECT_EQ(valoresParcelas(), "333.33,333.34,333.33,333.33");
}

TEST_F(ParcelasTela, InReturnModeTheCallersTransactionStaysOpenAndItsRollbackTakesAllBack) {
    tituloDaNota();
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    // The return mode and its data are set on the list before the title's screen is opened.
    l.lista->utiliza_devolucao = 1;
    l.lista->v_EmpresaDevolucao = 1;
    l.lista->v_ClienteDevolucao = 3201;
    l.lista->v_ValorDevolucao = 333.33;
    l.vaiPara(9301);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    db::Database& banco = dataBase();
    // The test plays the part of the goods return, which owns the transaction; the dialog and the
    // screen may work inside it but must not end it.
    banco.StartTransaction();
    l.altera([&] { semExcecao([&] {
        // A pending change to the title itself, so that the rollback can be seen to undo more than
        // the instalments.
        l.q()["OBSERVACAO"].setAsString("alterada na devolução");
        TF_GerarParcelasContasPagar* dlg = dialogoParcelas(d, 1);
        dlg->B_OKClick(dlg->B_OK);
        dlg->Free();
        EXPECT_TRUE(banco.InTransaction());
    }); });
    // Checked again once the screen has closed, since closing must not end the transaction either.
    // The script's texts are added to the failure, as a message box may tell why it ended.
    ASSERT_TRUE(banco.InTransaction()) << script.texts().join(QLatin1Char('|')).toStdString();
    // A single instalment takes the whole remainder of the note: 1000 - 333.33 = 666.67.
    EXPECT_EQ(valoresParcelas(), "666.67");
    banco.Rollback();
    // After the owner's rollback no instalment is left, and the observation reads "antes" again.
    EXPECT_EQ(valoresParcelas(), "<nulo>");
    EXPECT_EQ(texto("select observacao from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9301"), "antes");
}

TEST_F(ParcelasTela, TheSaveInPlaceIsOneUnitWithTheNotesUnlinking) {
    tituloDaNota();
    db::Database& banco = dataBase();
    // Links the title to the note; this is the row the save will try to delete when it unlinks.
    banco.execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor, valor_pago)"
                  " values (9951, 9301, 333.33, 0)");
    // Makes the unlinking fail on demand. The function lives in the session's temporary schema,
    // while the trigger sits on a permanent table and is dropped in TearDown.
    banco.execute("create or replace function pg_temp.falha_desvinculo() returns trigger language plpgsql as"
                  " $$ begin raise exception 'desvínculo recusado'; end $$");
    banco.execute("create trigger falha_desvinculo before delete on orbek_mat.vencimentos_nota"
                  " for each row execute function pg_temp.falha_desvinculo()");
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    l.vaiPara(9301);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    l.altera([&] { semExcecao([&] {
        l.q()["OBSERVACAO"].setAsString("gravada sem as notas");
        // An origin without notes: the screen asks, and the save is to unlink them.
        d->RG_Origem->setItemIndex(3);
        // Setting the index in code is not a user's click, so the test writes the field and calls
        // the click handler itself.
        l.q()["ORIGEM"].setAsString(d->RG_Origem->values()[3].toStdString());
        d->RG_OrigemClick(d->RG_Origem);
        // The database error has to reach the caller, and by then the save must have ended its own
        // transaction, as the next check shows.
        EXPECT_THROW(d->Gravar(l.q()), db::DatabaseError);
        EXPECT_FALSE(banco.InTransaction());
        // Both the open edit and the cached changes are dropped, so that closing the screen has
        // nothing left to save.
        if (l.q().State() != db::DataSetState::Browse) l.q().Cancel();
        l.q().CancelUpdates();
    }); });
    // The title's new observation and the unlinking fail together: the old text, the note's number
    // and the due row are all still there.
    EXPECT_EQ(texto("select observacao || '/' || sequencial_nota_entrada from orbek_fin.titulo_pagar"
                    " where sequencial_titulo_pagar = 9301"),
              "antes/9951");
    EXPECT_EQ(texto("select count(*) from orbek_mat.vencimentos_nota where sequencial_titulo_pagar = 9301"), "1");
}

TEST_F(ParcelasTela, TheClosingsMinimumTermFollowsTheCommitmentsOfTheStoredCostRows) {
    tituloDaNota();  // emitted 05/01, due 10/01: five days
    db::Database& banco = dataBase();
    // With the company's minimum at 0 and no commitment rows, the first call has no limit to apply
    // and the five days are accepted.
    banco.execute("update orbek_fin.parametros set dias_minimo_vencimento = 0 where codigo_empresa = 1");
    banco.execute("delete from orbek_fin.parametros_empenho where codigo_empresa = 1 and codigo_empenho in ('4101', '4102')");
    db::Query t;
    t.SQL().setText("select * from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9301");
    // Reopens the query on each call, so that the check starts from the title as stored at that
    // moment. Only a Refusal becomes text; other exceptions pass on and fail the test.
    auto recusa = [&]() -> std::string {
        t.Close();
        t.Open();
        try {
            ChecaPrazoMinimoVencimento(t);
        } catch (const Refusal& r) {
            return r.what();
        }
        return "<aceito>";
    };
    EXPECT_EQ(recusa(), "<aceito>");
    // Two cost rows of commitments 4101 (10 days) and 4102 (7 days): the smaller one holds.
    banco.execute("insert into orbek_fin.parametros_empenho (codigo_empresa, codigo_empenho, dias_minimo_vencimento)"
                  " values (1, '4101', 10), (1, '4102', 7)");
    // The commitment is a number here and text in the parameters table, so the check has to match
    // 4101 with '4101'. The two values add up to the title's 333.33.
    banco.execute("insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,"
                  " codigo_objeto_custo, valor) values (93011, 9301, 4101, 4501, 200), (93012, 9301, 4102, 4502, 133.33)");
    // Of the minimums 10 and 7 the smaller applies; the title's five days fall short of it, and
    // the message names 7.
    EXPECT_EQ(recusa(), "O prazo de vencimento deve ser maior que 7 dias!");
    // A commitment minimum of 0 replaces the company's minimum too.
    banco.execute("update orbek_fin.parametros set dias_minimo_vencimento = 30 where codigo_empresa = 1");
    banco.execute("update orbek_fin.parametros_empenho set dias_minimo_vencimento = 0 where codigo_empresa = 1 and codigo_empenho = '4102'");
    // The commitments now give 10 and 0, and the smaller is 0. It counts as a real minimum and not
    // as "none set": otherwise the 10 days or the company's 30 would refuse a title of five days.
    EXPECT_EQ(recusa(), "<aceito>");
    banco.execute("update orbek_fin.parametros set dias_minimo_vencimento = 0");
    banco.execute("delete from orbek_fin.parametros_empenho where codigo_empresa = 1 and codigo_empenho in ('4101', '4102')");
}

} // namespace orbek::test
