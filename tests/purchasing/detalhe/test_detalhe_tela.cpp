// The order detail screen on the list's order query: the show sequence on orders of each
// situation in both modes, the approval and settlement locks, the button rule, the currency code
// and lookup, the monitoring switch, the futures-market box, saving in one transaction and the
// close steps.
#include "detalhe_fixture.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_clausula_in.h"

#include <QTest>

using namespace orbek;
using namespace orbek::test;

namespace {

using ui::u;

// In Qt a widget inside a disabled parent also reports itself disabled, so this gives the
// effective state and not just the widget's own setting.
bool on(QWidget* w) { return w->isEnabled(); }

// Today: the list's checks keep the slaughter date within days of the server's date.
db::DateTime hoje() {
    // Read from the client's clock, so the tests need client and server to agree roughly on the
    // date.
    const QDate d = QDate::currentDate();
    return data(d.year(), d.month(), d.day());
}

// Gives -1 when the screen never set the property, so a button still as laid out can be told from
// one that was given a glyph.
int glifo(ui::SpeedButton* b) { return b->property("glifo").isValid() ? b->property("glifo").toInt() : -1; }

} // namespace

TEST_F(DetalheTest, ShowInPurchaseModeSetsTheStateButtonsOfEachSituation) {
    // With the approval switch off the approval lock does not apply, so the states seen below come
    // from the button rule. It also keeps the approve button off in each case, even where the rule
    // alone would allow it.
    parametros("aprovacao_ordem_compra = 0");
    // Grants the cancel right and the discount table right. Without the cancel right a closed
    // order would show its cancel button off, as the rule's own tests expect.
    direitos(1, 1);
    struct Caso {
        const char* situacao;
        // An SQL assignment added to the inserted order; empty leaves the fixture's values.
        const char* extras;
        bool fechar, cancelar, aprovar, modificar;
        Glifo gFechar;
        const char* dicaFechar;
    };
    const Caso casos[] = {
        {"PE", "", true, true, false, false, Glifo::Fechar, "Fecha Ordem Compra"},
        {"FE", "", true, true, false, false, Glifo::Retorna, "Desfazer fechamento"},
        {"FE", "id_modifica_oc = 5", false, true, false, false, Glifo::Fechar, "Desfazer fechamento"},
        {"CA", "", false, true, false, false, Glifo::Fechar, "Fecha Ordem Compra"},
        {"AC", "", false, false, false, false, Glifo::Fechar, "Fecha Ordem Compra"},
        {"AP", "", false, true, false, true, Glifo::Fechar, "Fecha Ordem Compra"},
        {"RE", "", false, false, false, true, Glifo::Fechar, "Fecha Ordem Compra"},
    };
    double id = 9100;
    for (const Caso& c : casos) {
        // The id is raised before use, so the seven cases run on orders 9101 to 9107 and none sees
        // a row left by the case before it.
        insereOrdem(++id, c.situacao, hoje(), kLinha, c.extras);
        Detalhe d(id);
        // Puts the row in edit before the show handler runs. That is why the state is checked
        // again at the end of the loop: the show must hand the row back in edit.
        d.mostraEmEdicao();
        const std::string nome = std::string(c.situacao) + " " + c.extras;
        EXPECT_EQ(on(d->SpeedButton25), c.fechar) << nome;
        EXPECT_EQ(on(d->SpeedButton28), c.cancelar) << nome;
        EXPECT_EQ(on(d->SpeedButton38), c.aprovar) << nome;  // nobody approves without the switch
        EXPECT_EQ(on(d->btnModificar), c.modificar) << nome;
        EXPECT_EQ(glifo(d->SpeedButton25), static_cast<int>(c.gFechar)) << nome;
        EXPECT_EQ(d->SpeedButton25->hint(), u(c.dicaFechar)) << nome;
        // The tab the screen opens on, the stored situation kept, the row back in edit.
        EXPECT_EQ(d->PageControl2->activePage(), d->TabSheet2) << nome;
        EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit) << nome;
        // The show saves the row, so this makes sure that it did not change the situation on the
        // way.
        EXPECT_EQ(d.ordem()["Situação"].asString(), c.situacao) << nome;
    }
}

TEST_F(DetalheTest, AnFeOrderWithModificationZeroKeepsTheButtonsAsLaidOut) {
    // Zero is a stored value, not null, and the rule then decides nothing. The buttons keep their
    // initial disabled state, while a null id would enable the close button.
    insereOrdem(9001, "FE", hoje(), kLinha, "id_modifica_oc = 0");
    Detalhe d(9001);
    d.mostraEmEdicao();
    for (ui::SpeedButton* b : {d->SpeedButton25, d->SpeedButton28, d->SpeedButton38, d->btnModificar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // -1 shows that no glyph was set at all, not that a default one was chosen.
    EXPECT_EQ(glifo(d->SpeedButton25), -1);
}

TEST_F(DetalheTest, ShowRereadsTheStoredSituationAndSavesIt) {
    insereOrdem(9001, "PE", hoje());
    // The screen must be opened before the update below, so that its query still holds PE while
    // the table already says FE.
    Detalhe d(9001);
    // The package closed the order behind the cached row.
    dataBase().execute("update orbek_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 9001");
    d.mostraEmEdicao();
    EXPECT_EQ(d.ordem()["Situação"].asString(), "FE");
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);
    // The flag must be down again once the show is over, and the transaction closed, or later work
    // on the row would run as part of the situation update.
    EXPECT_FALSE(d->v_atualizando_situacao);
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "FE");
    // The hint proves that the buttons were set from the reread situation: with the cached PE it
    // would be "Fecha Ordem Compra".
    EXPECT_EQ(d->SpeedButton25->hint(), u("Desfazer fechamento"));
}

TEST_F(DetalheTest, ApprovalLockAtShowAndWithTheNegotiationSwitch) {
    insereOrdem(9001, "AP", hoje());
    {
        // The fixture starts with the approval switch on and the negotiation switch off. The inner
        // scope releases this screen before the switch is changed for the next one.
        Detalhe d(9001);
        d.mostraEmEdicao();
        // The element type is spelled out because a braced list of pointers to different widget
        // classes gives the loop no common type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit1, d->SpeedButton12, d->DBEdit2, d->SpeedButton9,
                                                          d->DBEdit3, d->SpeedButton10, d->DBEDT_ResponsavelAbate,
                                                          d->DBDateEmbarque, d->DBDateAbate, d->SpeedButton11,
                                                          d->SpeedButton13, d->btnAlterarPrecoNegociado,
                                                          d->RedivaDBRadioGroup1, d->b_transportadora,
                                                          d->SpeedButton15, d->SpeedButton16})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // These two are locked through ReadOnly, so a check of isEnabled would say nothing about
        // their lock.
        EXPECT_TRUE(d->DBEdit6->ReadOnly());
        EXPECT_TRUE(d->grd_FormaPagamento->ReadOnly());
        for (QWidget* w : std::initializer_list<QWidget*>{d->pnlTipoAbate, d->DBCheckPesarBalanca,
                                                          d->cxDBRadioGroupNegociacao, d->DBEdit4, d->b_moeda})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    parametros("bloq_negociacao_oc_aprovada = 1");
    {
        Detalhe d(9001);
        d.mostraEmEdicao();
        // The order is the same AP one as before; only the company switch differs. Dates open,
        // while negotiation and currency close.
        EXPECT_TRUE(d->DBDateEmbarque->isEnabled());
        EXPECT_TRUE(d->DBDateAbate->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{d->cxDBRadioGroupNegociacao, d->DBCheckPesarBalanca,
                                                          d->DBEdit4, d->b_moeda, d->SpeedButton15, d->SpeedButton16,
                                                          d->DBEdit1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

        // The screen's own new button saves this order and gives back every locked control.
        RoutedErrors erros;
        // The new order reuses the same widgets, so a lock left over from the approved order would
        // block typing in it. Errors raised by the click are collected in the list above and
        // printed if there are any.
        d->B_Novo->Click();
        EXPECT_TRUE(erros.messages.empty()) << (erros.messages.empty() ? "" : erros.messages.front());
        EXPECT_EQ(d.ordem().State(), db::DataSetState::Insert);
        for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit1, d->DBEdit2, d->DBEdit3, d->DBDateAbate, d->DBEdit4,
                                                          d->b_moeda, d->SpeedButton15, d->SpeedButton25, d->B_Grava})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // The hint is also back to that of a pending order, so the button rule ran again for the
        // new row.
        EXPECT_EQ(d->SpeedButton25->hint(), u("Fecha Ordem Compra"));
    }
}

TEST_F(DetalheTest, ACancelledOrderIsLockedAtShowButNotByTheButtonRule) {
    insereOrdem(9001, "CA", hoje());
    Detalhe d(9001);
    d.mostraEmEdicao();
    EXPECT_FALSE(d->DBEdit1->isEnabled());
    EXPECT_FALSE(d->DBDateAbate->isEnabled());
    // The show has locked both controls. They are opened by hand so that a lock applied by the
    // button rule would be visible as a change back to disabled.
    d->DBEdit1->setEnabled(true);
    d->DBDateAbate->setEnabled(true);
    d->AtivaBotoes(d.ordem());
    EXPECT_TRUE(d->DBEdit1->isEnabled());
    EXPECT_TRUE(d->DBDateAbate->isEnabled());
}

TEST_F(DetalheTest, AClosedSettlementOfTheCurrentBatchLeavesOnlyTheExit) {
    insereOrdem(9001, "RE", hoje());
    // The third argument adds a settlement with encerrado 1 and cancelado 0 and links it to the
    // batch; without it the batch would have no settlement at all.
    lote(9001, 9001, true);
    Detalhe d(9001);
    d.mostraEmEdicao();
    EXPECT_TRUE(d->B_Sair->isEnabled());
    // A control passes if it is disabled, or if it is an edit that is read-only. An enabled
    // DBEdit4 with ReadOnly set is accepted, but an enabled B_Grava is not, since the cast gives
    // null for anything that is not an edit.
    for (QWidget* w : std::initializer_list<QWidget*>{d->B_Grava, d->B_Novo, d->DBEdit4, d->b_moeda, d->DBEdit1,
                                                      d->SpeedButton6, d->SpeedButton25, d->SpeedButton28,
                                                      d->DBCheckPesarBalanca, d->cxDBRadioGroupNegociacao,
                                                      d->SpeedButton3, d->SpeedButton39})
        EXPECT_FALSE(w->isEnabled() && !(qobject_cast<ui::CustomEdit*>(w) &&
                                         static_cast<ui::CustomEdit*>(w)->ReadOnly()))
            << w->objectName().toStdString();
    // The menu items offer commands of their own, so disabling the buttons alone would leave a way
    // round the lock.
    for (ui::MenuItem* m : {d->Adiciona1, d->Modifica1, d->Exclui1, d->Detalhe1}) EXPECT_FALSE(m->isEnabled());

}

TEST_F(DetalheTest, SettlementModeLoadsTheBatchesButOpensOnNegotiation) {
    parametros("aprovacao_ordem_compra = 0");  // the approval lock would give the negotiation back
    insereOrdem(9001, "RE", hoje());
    lote(9001, 9001, false, 1);
    lote(9002, 9001, false, 2);
    // "F" is the settlement mode; the fixture's default is "O", the purchase mode.
    Detalhe d(9001, "F");
    d.mostraEmEdicao();
    EXPECT_EQ(d->PageControl2->activePage(), d->TabSheet2);
    EXPECT_FALSE(d->PageControl2->isTabVisible(d->PageControl2->indexOf(d->TabSheet5)));
    EXPECT_FALSE(d->PageControl2->isTabVisible(d->PageControl2->indexOf(d->TabSheet9)));
    // The batches are loaded even though the screen opens on another tab, so code that runs before
    // the user reaches them can rely on the query.
    EXPECT_TRUE(d->Q_LoteAbate.Active());
    EXPECT_EQ(d->Q_LoteAbate.RecordCount(), 2);
    for (QWidget* w : std::initializer_list<QWidget*>{d->SpeedButton6, d->SpeedButton13, d->SpeedButton15,
                                                      d->SpeedButton16, d->DBCheckParticipaBonus, d->DBDateEmbarque,
                                                      d->DBDateAbate, d->DBCheckPesarBalanca,
                                                      d->cxDBRadioGroupNegociacao, d->btnAlterarPrecoNegociado})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Purchase mode runs the button rule instead.
    Detalhe o(9001, "O");
    o.mostraEmEdicao();
    // Same order, same data: in purchase mode an order in RE gets its modify button on, so the
    // difference comes from the mode alone.
    EXPECT_TRUE(o->btnModificar->isEnabled());
}

TEST_F(DetalheTest, BatchesTabFollowsTheUsersRightInPurchaseMode) {
    insereOrdem(9001, "PE", hoje());
    // The third value is the batches right. It is written to the session user's employee row
    // before the screen is created.
    direitos(0, 0, 0);
    {
        Detalhe d(9001);
        d.mostraEmEdicao();
        EXPECT_FALSE(d->PageControl2->isTabVisible(d->PageControl2->indexOf(d->TabSheet12)));
    }
    // The first screen is already released by its scope, so the new right is seen by a screen
    // opened after the change.
    direitos(0, 0, 1);
    Detalhe d(9001);
    d.mostraEmEdicao();
    EXPECT_TRUE(d->PageControl2->isTabVisible(d->PageControl2->indexOf(d->TabSheet12)));
}

TEST_F(DetalheTest, CurrencyCodeExitFillsOnlyTheInstallationsCurrencies) {
    insereOrdem(9001, "PE", hoje());
    Detalhe d(9001);
    d.mostraEmEdicao();
    // The starting description matters: it shows that the null further down was caused by the
    // refusal and was not there from the beginning.
    EXPECT_EQ(d.ordem()["Descrição Moeda"].asString(), "Real");
    ui::ScriptedDialogs script;
    // Index 2 exists but the configuration names only the national currency: refused on leaving.
    d.ordem()["Código Moeda"].setAsFloat(2);
    // The handler is called directly, so no focus change is needed. A refusal has two parts: the
    // dialog, then a SilentAbort that stops the caller.
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), SilentAbort);
    EXPECT_EQ(script.texts(), QStringList{u("Atenção! A Moeda 2 não é uma das moedas configuradas no sistema!")});
    // The old description is dropped, so "Real" never stands beside the refused code 2.
    EXPECT_TRUE(d.ordem()["Descrição Moeda"].isNull());
    // Forgets the first refusal, so the empty list checked later speaks only for the calls after
    // this point.
    script.clear();
    dataBase().execute("update orbek.config_orbek set moeda_estrangeira1 = 2");
    // The screen is the same one, opened before the configuration changed. Code 2 now passes, so
    // the allowed currencies are looked up at the exit and not kept from the show.
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_EQ(d.ordem()["Descrição Moeda"].asString(), u("Dólar Americano").toStdString());
    EXPECT_TRUE(script.messages().empty());
    // An empty code passes the exit (the save asks for it).
    d.ordem()["Código Moeda"].clear();
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_TRUE(d.ordem()["Descrição Moeda"].isNull());
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(DetalheTest, AnUnknownCurrencyIsRefusedAndTheOrderStaysListed) {
    insereOrdem(9001, "PE", hoje());
    Detalhe d(9001);
    d.mostraEmEdicao();
    ui::ScriptedDialogs script;
    // One text for both refusals: the exit and the save must give the user the same message.
    const QString recusa = u("Atenção! A Moeda 99 não é uma das moedas configuradas no sistema!");
    d.ordem()["Código Moeda"].setAsFloat(99);
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), SilentAbort);
    EXPECT_EQ(script.texts(), QStringList{recusa});
    // Saved anyway: refused by the save's own check, nothing written, the typed code kept.
    script.clear();
    EXPECT_THROW(d->Grava(), SilentAbort);
    EXPECT_EQ(script.texts(), QStringList{recusa});
    // The check comes before anything is written or leaves no transaction behind, and the row
    // stays in edit, so the user can correct the code and save again.
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);
    EXPECT_EQ(d.ordem()["Código Moeda"].asFloat(), 99);
    // The order was inserted with currency 1; the 99 exists only in the screen's row.
    EXPECT_EQ(texto("select codigo_indice from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "1");
    // An empty code is refused at the save too.
    script.clear();
    d.ordem()["Código Moeda"].clear();
    EXPECT_THROW(d->Grava(), SilentAbort);
    EXPECT_EQ(script.texts(), QStringList{u("ATENÇÃO! É necessário informar a Moeda!")});
    // Drops the unsaved edit with its empty currency before the list's query is closed and opened
    // again.
    d.ordem().Cancel();
    // The order is still in the list's search, and the database itself refuses a currency that is
    // not an index.
    d.lista->MainTable.Close();
    d.lista->MainTable.Open();
    EXPECT_EQ(numeros(d.lista->MainTable), std::vector<double>{9001});
    EXPECT_ANY_THROW(
        dataBase().execute("update orbek_pec.ordem_compra_gado set codigo_indice = 99 where id_ordem_compra_gado = 9001"));
}

TEST_F(DetalheTest, CurrencyLookupOffersTheConfiguredCurrenciesAndKeepsTheCodeWhenCancelled) {
    insereOrdem(9001, "PE", hoje());
    // The lookup is a shared global form. It is created here only when no earlier test has done
    // so.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    Detalhe d(9001);
    d.mostraEmEdicao();
    // Starts at -1 so that a lookup that never opened is not mistaken for one that opened empty.
    int linhas = -1;
    // Queued before the click because the lookup keeps control until it is closed: this code runs
    // while it is open, reads the row count and closes it.
    later([&] {
        linhas = F_PesquisaGlobal5->Query.RecordCount();
        F_PesquisaGlobal5->B_Cancela->Click();
    });
    d->b_moeda->Click();
    EXPECT_EQ(linhas, 1);  // only the national currency is configured
    EXPECT_EQ(d.ordem()["Código Moeda"].asFloat(), 1);

    dataBase().execute("update orbek.config_orbek set moeda_estrangeira1 = 2");
    later([&] {
        linhas = F_PesquisaGlobal5->Query.RecordCount();
        // Moves the lookup to the second currency, since OK takes the row under the cursor.
        F_PesquisaGlobal5->Query.Locate("Código", db::Value(2.0));
        F_PesquisaGlobal5->B_OK->Click();
    });
    d->b_moeda->Click();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(d.ordem()["Código Moeda"].asFloat(), 2);
    // The description follows the chosen code without a visit to the code field's exit.
    EXPECT_EQ(d.ordem()["Descrição Moeda"].asString(), u("Dólar Americano").toStdString());
}

TEST_F(DetalheTest, MonitoringSwitchOffHidesItsControlsAndNeverAsksForTheNumber) {
    insereOrdem(9001, "PE", hoje());
    // The number is made mandatory while the integration switch stays off, to show that the
    // mandatory setting has no effect on its own.
    parametrosCompra("obrigat_numero_monitoramento = 1");
    {
        Detalhe d(9001);
        d.mostraEmEdicao();
        // isVisibleTo tells whether the panel would show together with the screen, so the answer
        // does not depend on the window being on display.
        EXPECT_FALSE(d->pnlNumeroMonitoramentoTac->isVisibleTo(d.tela));
        EXPECT_FALSE(d->PageControl1->isTabVisible(d->PageControl1->indexOf(d->tbPropriedadeRecebimento)));
        EXPECT_FALSE(d->PageControl2->isTabVisible(d->PageControl2->indexOf(d->tabMonitoramento)));
        ui::ScriptedDialogs dialogos;
        // True means that the save may go on; the empty dialog list shows that the user was not
        // asked for anything.
        EXPECT_TRUE(d->ValidaNumeroMonitoramento());
        EXPECT_TRUE(dialogos.messages().empty());
    }
    parametrosCompra("utiliza_integracao_niceplanet = 1");
    Detalhe d(9001);
    d.mostraEmEdicao();
    EXPECT_TRUE(d->pnlNumeroMonitoramentoTac->isVisibleTo(d.tela));
    EXPECT_TRUE(d->PageControl2->isTabVisible(d->PageControl2->indexOf(d->tabMonitoramento)));
    EXPECT_TRUE(d->DBEdtNumeroTAC->isEnabled());  // typed only while pending
    // Without a receiving property only the main one goes into the IN-list.
    EXPECT_EQ(texto("select string_agg(numero::text, ',') from orbek.clausula_in where chave = 25"), "9501");
    // Blanks only: a number made of spaces must count as missing, so a plain test for null or an
    // empty string would not be enough.
    d.ordem()["NUMERO_MONITORAMENTO_TAC"].setAsString("   ");
    ui::ScriptedDialogs dialogos;
    EXPECT_FALSE(d->ValidaNumeroMonitoramento());
    EXPECT_EQ(dialogos.texts(), QStringList{u("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" ")});
}

TEST_F(DetalheTest, FuturesMarketBoxPreparesAndClearsTheSituation) {
    insereOrdem(9001, "PE", hoje());
    parametrosCompra("aceite_negociacao_futura = 1");
    Detalhe d(9001);
    d.mostraEmEdicao();
    EXPECT_TRUE(d->grpMercadoFuturo->isVisibleTo(d.tela));
    // The box is offered because the company accepts futures negotiation, but the label stays
    // hidden until there is a situation to show.
    EXPECT_FALSE(d->lblSituacaoMercadoFuturo->isVisibleTo(d.tela));
    // Starts from null, so that the "P" below can only come from switching the box on.
    d.ordem()["SITUACAO_NEGOCIACAO_M_FUTURO"].clear();
    d->HabilitaNegociacaoMercadoFuturo(true);
    EXPECT_EQ(d.ordem()["SITUACAO_NEGOCIACAO_M_FUTURO"].asString(), "P");
    EXPECT_EQ(d.ordem()["DESCR_SIT_NEGOCIACAO_M_FUTURO"].asString(), "Pendente");
    // The colour is read from a dynamic property holding a QColor, so the test does not depend on
    // how the label is painted.
    EXPECT_EQ(d->lblSituacaoMercadoFuturo->property("cor").value<QColor>(), QColor(255, 244, 147));
    d->HabilitaNegociacaoMercadoFuturo(false);
    // Switching off must clear the answer and the refusal reason too, or switching on again would
    // show those of the earlier negotiation.
    for (const char* c : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", "DESCR_SIT_NEGOCIACAO_M_FUTURO",
                          "JUSTIFICA_RECUSA_NEGOCIACAO"})
        EXPECT_TRUE(d.ordem()[c].isNull()) << c;
    EXPECT_FALSE(d->lblSituacaoMercadoFuturo->isVisibleTo(d.tela));
}

TEST_F(DetalheTest, SaveWritesTheOrderAndAFailedSaveLeavesTheDatabaseAsItWas) {
    insereOrdem(9001, "PE", hoje());
    Detalhe d(9001);
    d.mostraEmEdicao();
    d.ordem()["Observação"].setAsString("Gado manso, embarque cedo");
    d->Grava();
    EXPECT_EQ(texto("select observacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "Gado manso, embarque cedo");
    EXPECT_FALSE(dataBase().InTransaction());

    // A value the table refuses: nothing is written, the typed values stay, the row in edit.
    d->Altera();
    d.ordem()["Observação"].setAsString("outra");
    // The note set just before is valid by itself. It is there to show that the save is all or
    // nothing: if fields were written one by one, "outra" could reach the table.
    d.ordem()["TIPO_ABATE"].setAsString("XYZ");
    EXPECT_ANY_THROW(d->Grava());
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);
    // Screen and table differ on purpose after the failure: the row keeps what was typed, the
    // table keeps the last successful save.
    EXPECT_EQ(d.ordem()["Observação"].asString(), "outra");
    EXPECT_EQ(texto("select observacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "Gado manso, embarque cedo");
}

TEST_F(DetalheTest, ClosingAsksAboutDivergentWeightsAndUpdatesOnlyTheFirstBatch) {
    insereOrdem(9001, "RE", hoje());
    lote(9001, 9001, false, 1);
    lote(9002, 9001, false, 2);
    // The expected net weight is the weight less the discount as a percentage: 1000 less 10% is
    // 900, but row 9001 stores 950. In batch 9002 the first row stores 700 against 800, and the
    // second agrees at 200.
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, "
                       "peso, desconto, desconto_peso, percentual_aproveitamento, peso_liquido) values "
                       "(9001, 9001, 'M', 10, 1000, 10, 0, 100, 950), (9002, 9002, 'M', 8, 800, 0, 0, 100, 700), "
                       "(9003, 9002, 'M', 2, 200, 0, 0, 100, 200)");
    // One item per price row, in id order, as net weight and settled quantity, with a dash for
    // null: "900/10" is 900 net with 10 settled.
    const auto pesos = [] {
        return texto("select string_agg(peso_liquido::text || '/' || coalesce(quantidade_acerto::text, '-'), ' ' "
                     "order by id_lote_abate_preco) from orbek_pec.lote_abate_preco where id_lote_abate >= 9001");
    };
    {
        Detalhe d(9001);
        d.mostra();
        // The package's flag reads 1 while the screen is open and 0 after the close handler, so
        // the close must reset it.
        EXPECT_EQ(texto("select pkg_lote_abate_preco.g_gerar_registros()"), "1");
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        ui::CloseAction a = ui::CloseAction::Hide;
        // Calls the close handler without closing the window, which leaves the screen to be
        // released by the fixture.
        d->OnClose(d.tela, a);
        EXPECT_EQ(dialogos.texts(),
                  QStringList{u("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?")});
        EXPECT_EQ(texto("select pkg_lote_abate_preco.g_gerar_registros()"), "0");
    }
    // A yes corrects batch 9001 to 900 and fills its settled quantity with 10. Batch 9002 keeps
    // its divergent 700, although it was wrong at the same moment.
    EXPECT_EQ(pesos(), "900/10 700/- 200/-");
    {
        Detalhe d(9001);
        d.mostra();
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrNo);
        ui::CloseAction a = ui::CloseAction::Hide;
        d->OnClose(d.tela, a);
        // Batch 9001 now agrees, so this question can only come from 9002. Answering no leaves its
        // 700 untouched, as the next check shows.
        EXPECT_EQ(dialogos.messages().size(), 1u);  // asked again for the second batch
    }
    EXPECT_EQ(pesos(), "900/10 700/- 200/-");
    // The price rows are removed here, before the fixture deletes the batches they refer to.
    dataBase().execute("delete from orbek_pec.lote_abate_preco where id_lote_abate >= 9001");
}

TEST_F(DetalheTest, TabChangesLoadTheBatchesAndKeepTheSlaughterTypeByWeighing) {
    insereOrdem(9001, "PE", hoje(), kLinha, "peso_morto = 0");
    lote(9001, 9001);
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, "
                       "quantidade_acerto) values (9001, 9001, 'M', 10, 9)");
    Detalhe d(9001);
    d.mostraEmEdicao();
    // No carcass has been weighed yet, so the slaughter type starts open; the later lock therefore
    // comes from the row inserted in between.
    EXPECT_TRUE(d->pnlTipoAbate->isEnabled());
    d->PageControl2->setActivePage(d->TabSheet12);
    EXPECT_TRUE(d->Q_LoteAbatePreco.Active());
    // The quantity remembered is the settled 9, not the 10 of the price row's own quantity.
    EXPECT_EQ(d->quantidade_anterior, 9);
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);  // saved first, back in edit
    // A weighed carcass released for entry locks the slaughter type on every tab change.
    dataBase().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2, "
                       "liberado_entrada) values (9001, 9001, 120, 118, 1)");
    // The carcass was added after the show, so the lock can only appear if the tab change queries
    // the weighings again.
    d->PageControl2->setActivePage(d->TabSheet2);
    EXPECT_FALSE(d->pnlTipoAbate->isEnabled());
    dataBase().execute("delete from orbek_pec.lote_abate_preco where id_lote_abate = 9001");
}

TEST_F(DetalheTest, TheListDeletesThroughTheDetailScreenAfterConfirmation) {
    insereOrdem(9001, "PE", hoje());
    // A second order that must survive: it shows that the delete is limited to the list's current
    // row.
    insereOrdem(9002, "PE", hoje());
    Detalhe d(9001);
    // The list stays in the fixture; only the detail screen is freed, so that the delete does not
    // run on one made by the test.
    d->Free();  // the list creates its own detail screen
    // Stops the test unless the list holds exactly the one order, since the clicks below delete
    // whatever row is current.
    ASSERT_EQ(d.ordem().RecordCount(), 1);
    ui::ScriptedDialogs dialogos;
    // The first answer is no, so the count that follows must still be 1; only the second click may
    // delete.
    dialogos.answer(ui::mrNo);
    d.lista->B_Exclui->Click();
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "1");
    dialogos.answer(ui::mrYes);
    d.lista->B_Exclui->Click();
    // The outer parentheses are needed: the preprocessor would split the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(dialogos.texts(), (QStringList{u("Deseja excluir registro?"), u("Deseja excluir registro?")}));
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "0");
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9002"), "1");
    EXPECT_TRUE(d.lista->reposicionar_calendario);
    // The detail screen made for the delete must be gone as well, with the global pointer back to
    // null.
    EXPECT_EQ(F_OrdemCompraDetalhe.data(), nullptr);
}

TEST_F(DetalheTest, SettlementScreensOpenTheOrderThroughTheListInSettlementMode) {
    insereOrdem(9001, "AC", hoje());
    lote(9001, 9001);
    Detalhe d(9001, "F");
    d->Free();
    // Both start with the opposite of the expected result, so the test also fails if the queued
    // code never runs.
    bool adiantamentos = true, lotesCarregados = false;
    later([&] {
        TF_OrdemCompraDetalhe* t = F_OrdemCompraDetalhe;
        ASSERT_NE(t, nullptr);
        adiantamentos = t->PageControl2->isTabVisible(t->PageControl2->indexOf(t->TabSheet5));
        lotesCarregados = t->Q_LoteAbate.Active() && t->Q_LoteAbate.RecordCount() == 1;
        // The click on the list returns only once the detail screen is closed, so the queued code
        // has to leave it by itself.
        t->B_Sair->Click();
    });
    d.lista->B_Altera->Click();
    EXPECT_FALSE(adiantamentos);
    EXPECT_TRUE(lotesCarregados);
    // Nothing was changed, so leaving drops the edit without a question and the list is free to
    // browse.
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Browse);
}

TEST_F(DetalheTest, SettlementButtonAndDiscountTableFollowTheBatches) {
    // Billing from the purchase order is switched on for this test; the fixture resets it to 0.
    dataBase().execute("update orbek.config_orbek set gera_faturamento_ordem_compra = 1");
    parametros("aprovacao_ordem_compra = 0");
    direitos(0, 1);
    insereOrdem(9001, "AC", hoje());
    lote(9001, 9001);
    // Opens a new screen for each reading, so that the button reflects the rows as they are now,
    // and releases it before the next statement changes them.
    const auto acerto = [] {
        Detalhe d(9001);
        d.mostraEmEdicao();
        return d->btnAcerto->isEnabled();
    };
    // No complete batch price: disabled.
    EXPECT_FALSE(acerto());
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                       "id_especie_gado_nota, especie_pauta, quantidade, peso, desconto, peso_liquido, valor_unitario) "
                       "values (9001, 9001, 'M', 1, 1, 10, 2400, 0, 2400, 21.5)");
    // Complete prices but no settlement with a note: disabled.
    EXPECT_FALSE(acerto());
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
                       "values (9001, 9001, 0, 0)");
    dataBase().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, "
                       "sequencial_nota_entrada) values (9001, 9001, 9001)");
    // An open settlement with its note: stays as laid out (disabled).
    EXPECT_FALSE(acerto());
    dataBase().execute("update orbek_pec.acerto set encerrado = 1 where id_acerto = 9001");
    // The note is unchanged; closing the settlement is what enables the button.
    EXPECT_TRUE(acerto());
    dataBase().execute("update orbek_pec.acerto_nota_fiscal set sequencial_nota_entrada = null where id_acerto = 9001");
    // The settlement is opened again, so the button can no longer be enabled because it is closed;
    // what enables it now is the missing note.
    dataBase().execute("update orbek_pec.acerto set encerrado = 0 where id_acerto = 9001");
    EXPECT_TRUE(acerto());  // a settlement without its note yet

    // A batch released for billing freezes the discount table of a pending order.
    dataBase().execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto = 9001");
    // The notes were deleted just before, as they refer to this settlement.
    dataBase().execute("delete from orbek_pec.acerto where id_acerto = 9001");
    dataBase().execute("delete from orbek_pec.lote_abate_preco where id_lote_abate = 9001");
    // In PE the button rule always opens the discount table, so a disabled button further down can
    // only be the effect of the release date.
    dataBase().execute("update orbek_pec.ordem_compra_gado set situacao = 'PE' where id_ordem_compra_gado = 9001");
    {
        Detalhe d(9001);
        d.mostraEmEdicao();
        EXPECT_TRUE(d->btnIncluirTabelaDesconto->isEnabled());
    }
    dataBase().execute("update orbek_pec.lote_abate set data_liberacao_fat = date '2031-03-11' where id_lote_abate = 9001");
    Detalhe d(9001);
    d.mostraEmEdicao();
    // The release wins over the button rule: the order is still pending and the user still has the
    // right, yet both buttons go off.
    EXPECT_FALSE(d->btnIncluirTabelaDesconto->isEnabled());
    EXPECT_FALSE(d->btnAlterarTabelaDesconto->isEnabled());
}
