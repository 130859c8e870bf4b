// Header parties, receipts tab and signature card of the purchase-order detail screen. The rules
// live in ordem_compra_cabecalho_regras (parties), ordem_compra_recebimento (receipts and link) and
// u_ordem_compra_cartao_assinatura (card); this file binds them to the screen's controls: each code
// edit's exit runs its rule, F3 clicks the edit's lookup button, and a value chosen in a lookup is
// stored in the field and goes through the same exit.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/db/transacao.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_cabecalho_regras.h"
#include "purchasing/ordem_compra_itens_regras.h"
#include "purchasing/ordem_compra_recebimento.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_cartao_assinatura.h"
#include "purchasing/u_ordem_compra_fechamento.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;


// The null and Active tests come first because OrdemEmEdicao receives a dereferenced query; a
// missing or closed order simply counts as not being edited.
bool editandoCabecalho(const db::Query* q) {
    return q && q->Active() && OrdemEmEdicao(*q);
}

// The focus back on a code after a refused exit (when it can take it).
void focaCodigo(QWidget* edit) {
    // Qt reports isVisible as false when a parent is hidden too, so an edit on a tab that is not
    // in front leaves the focus where it is.
    if (edit && edit->isVisible() && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
}

// A refused exit: the rule's message, then the focus back on the code. True when refused.
bool recusada(const Saida& s, QWidget* edit) {
    // Any outcome other than Recusada returns false with no message and no focus change, so
    // callers can use the result directly as their stop condition.
    if (!(s == Saida::Recusada)) return false;
    // A refusal may arrive without a message; the focus still goes back to the edit and the result
    // is still true.
    if (s.recusa) ui::showRefusal(*s.recusa);
    focaCodigo(edit);
    return true;
}

} // namespace

// ---- Set-up ----

void TF_OrdemCompraDetalhe::InicializaCabecalho() {
    // VerificaCartaoAssinatura and VisualizaCartaoAssinatura dereference this object without a
    // test, so this set-up has to run before either of them, and so before any exit that checks
    // the card.
    CartaoAssinaturaPecuarista = std::make_shared<TCartaoAssinaturaPecuarista>();

    // Signature-card panel.
    lblCartaoAssinatura = new ui::Label(pnlCartaoAssinatura, QStringLiteral("lblCartaoAssinatura"),
                                        u(kCartaoNaoAnexadoProjeto));
    {
        auto* l = new QHBoxLayout(pnlCartaoAssinatura);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(lblCartaoAssinatura);
    }
    // A plain child widget does not paint its own palette background unless this is on;
    // VerificaCartaoAssinatura later gives the panel a colour according to the card's situation.
    pnlCartaoAssinatura->setAutoFillBackground(true);
    pnlCartaoAssinatura->setVisible(false);
    bVisualizarCartaoAssinatura->setVisible(false);
    bVisualizarCartaoAssinatura->OnClick = [this](QObject* s) { bVisualizarCartaoAssinaturaClick(s); };

    // "Recebimento": the receiving-order panel, the receipts and the cattle of the current receipt.
    auto* receb = new QVBoxLayout(TabSheet9);
    pnlOrdemRecebimento = new ui::Panel(TabSheet9, QStringLiteral("pnlOrdemRecebimento"));
    DBEditOrdemRecebimento = new ui::DBEdit(pnlOrdemRecebimento, QStringLiteral("DBEditOrdemRecebimento"));
    DBEditOrdemRecebimento->setDataSource(fonte());
    DBEditOrdemRecebimento->setDataField(QStringLiteral("ID_ORDEM_RECEBIMENTO"));
    DBEditOrdemRecebimento->setFixedWidth(80);
    DBTextOrdemRecebimento = new ui::DBText(pnlOrdemRecebimento, QStringLiteral("DBTextOrdemRecebimento"));
    DBTextOrdemRecebimento->setDataSource(fonte());
    DBTextOrdemRecebimento->setDataField(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"));
    DBTextOrdemRecebimento->setMinimumWidth(260);
    bPesquisaOrdemRecebimento = new ui::SpeedButton(pnlOrdemRecebimento, QStringLiteral("bPesquisaOrdemRecebimento"),
                                                    QStringLiteral("..."), u("Pesquisa Ordem Recebimento"));
    b_vincularOrdemRecebimento = new ui::SpeedButton(pnlOrdemRecebimento, QStringLiteral("b_vincularOrdemRecebimento"),
                                                     u(kVincularRecebimento), u(kVincularRecebimento));
    {
        auto* l = new QHBoxLayout(pnlOrdemRecebimento);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new ui::Label(pnlOrdemRecebimento, {}, u("Ordem Recebimento")));
        l->addWidget(DBEditOrdemRecebimento);
        l->addWidget(bPesquisaOrdemRecebimento);
        l->addWidget(DBTextOrdemRecebimento);
        l->addWidget(b_vincularOrdemRecebimento);
        l->addStretch(1);
    }
    // Stays hidden until AtivaOrdemRecebimento has read the configuration; while it is hidden,
    // AtivaOrdemRecebimentoAvisando does nothing.
    pnlOrdemRecebimento->setVisible(false);
    receb->addWidget(pnlOrdemRecebimento);

    // Both queries get only their SQL here and stay closed. AbreRecebimentos sets the order number
    // and opens them, so the grids are bound before there is a row to show.
    Q_Recebimento.setName("Q_Recebimento");
    Q_Recebimento.SQL().setText(SqlRecebimento());
    DS_Recebimento.setDataSet(&Q_Recebimento);
    Q_GadoRecebido.setName("Q_GadoRecebido");
    Q_GadoRecebido.SQL().setText(SqlGadoRecebido());
    DS_GadoRecebido.setDataSet(&Q_GadoRecebido);
    grdRecebimento = new ui::DBGrid(TabSheet9, QStringLiteral("grdRecebimento"));
    grdRecebimento->setDataSource(&DS_Recebimento);
    grdRecebimento->setReadOnly(true);
    grdGadoRecebido = new ui::DBGrid(TabSheet9, QStringLiteral("grdGadoRecebido"));
    grdGadoRecebido->setDataSource(&DS_GadoRecebido);
    grdGadoRecebido->setReadOnly(true);
    // The species' key is the query's own, not a column of the screen.
    grdGadoRecebido->addColumn(u("Código"), u("Código"), 70);
    grdGadoRecebido->addColumn(u("Espécie Gado"), u("Espécie Gado"), 180);
    grdGadoRecebido->addColumn(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 90);
    receb->addWidget(grdRecebimento, 2);
    receb->addWidget(grdGadoRecebido, 1);
    PopupMenuRecebimento = new ui::PopupMenu(grdRecebimento, QStringLiteral("PopupMenuRecebimento"));
    IncluirRecebimento1 = PopupMenuRecebimento->addItem(QStringLiteral("IncluirRecebimento1"), u("&Incluir"));
    AlterarRecebimento1 = PopupMenuRecebimento->addItem(QStringLiteral("AlterarRecebimento1"), u("&Alterar"));
    ExcluirRecebimento1 = PopupMenuRecebimento->addItem(QStringLiteral("ExcluirRecebimento1"), u("&Excluir"));
    // The three items share one handler that only informs the user and touches no data.
    // AbreRecebimentos still switches them on and off.
    for (ui::MenuItem* item : {IncluirRecebimento1, AlterarRecebimento1, ExcluirRecebimento1})
        item->OnClick = [](QObject*) {
            ui::information(u("O cadastro de Recebimento de Gado ainda não está disponível nesta versão."));
        };
    grdRecebimento->setPopupMenu(PopupMenuRecebimento);
    // Master and detail are tied by this event: moving to another receipt reopens the cattle query
    // with that receipt's number.
    Q_Recebimento.AfterScroll = [this](db::DataSet&) { abreGadoRecebido(); };

    // Code edits: exits, F3 and lookups.
    auto liga = [this](ui::DBEdit* edit, ui::SpeedButton* botao, void (TF_OrdemCompraDetalhe::*saida)(QObject*),
                       void (TF_OrdemCompraDetalhe::*clique)(QObject*)) {
        // The lambdas outlive this call, so the button and the method pointers are captured by
        // copy; a reference to a parameter of liga would dangle by the time an event fires.
        edit->OnExit = [this, saida](QObject* s) { (this->*saida)(s); };
        edit->OnKeyDown = [this, botao](QObject* s, int& key, Qt::KeyboardModifiers m) { CodigoKeyDown(s, key, m, botao); };
        botao->OnClick = [this, clique](QObject* s) { (this->*clique)(s); };
    };
    liga(DBEdit1, SpeedButton12, &TF_OrdemCompraDetalhe::DBEdit1Exit, &TF_OrdemCompraDetalhe::SpeedButton12Click);
    liga(DBEdit2, SpeedButton9, &TF_OrdemCompraDetalhe::DBEdit2Exit, &TF_OrdemCompraDetalhe::SpeedButton9Click);
    liga(DBEdit3, SpeedButton10, &TF_OrdemCompraDetalhe::DBEdit3Exit, &TF_OrdemCompraDetalhe::SpeedButton10Click);
    liga(DBEdit7, SpeedButton14, &TF_OrdemCompraDetalhe::DBEdit7Exit, &TF_OrdemCompraDetalhe::SpeedButton14Click);
    liga(DBEdit6, b_transportadora, &TF_OrdemCompraDetalhe::DBEdit6Exit, &TF_OrdemCompraDetalhe::b_transportadoraClick);
    liga(DBEdt_Procedencia, b_destino_abate, &TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit,
         &TF_OrdemCompraDetalhe::b_destino_abateClick);
    liga(DBEDT_ResponsavelAbate, BTN_ResponsavelAbate, &TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit,
         &TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick);
    liga(edtPecuaristaReceb, btnPecuaristaReceb, &TF_OrdemCompraDetalhe::edtPecuaristaRecebExit,
         &TF_OrdemCompraDetalhe::btnPecuaristaRecebClick);
    liga(edtPropriedadeReceb, btnPropriedadeReceb, &TF_OrdemCompraDetalhe::edtPropriedadeRecebExit,
         &TF_OrdemCompraDetalhe::btnPropriedadeRecebClick);
    liga(DBEditOrdemRecebimento, bPesquisaOrdemRecebimento, &TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit,
         &TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick);
    // These two edits also need their entry: the assessor's exit compares the code with the one
    // held on entry, and the property's exit hands its rule the text held on entry.
    DBEdit1->OnEnter = [this](QObject* s) { DBEdit1Enter(s); };
    DBEdit3->OnEnter = [this](QObject* s) { DBEdit3Enter(s); };
    RedivaDBRadioGroup1->OnClick = [this](QObject* s) { RedivaDBRadioGroup1Click(s); };
    cxDBRadioGroup1->OnClick = [this](QObject* s) { cxDBRadioGroup1Click(s); };
    b_vincularOrdemRecebimento->OnClick = [this](QObject* s) { b_vincularOrdemRecebimentoClick(s); };
}

// Reads the two entity types once and keeps them in the form; a negative idTipoAssessor_ means not
// read yet. If the read throws, nothing is stored and the next call tries again.
TiposEntidade TF_OrdemCompraDetalhe::tiposEntidade() {
    if (idTipoAssessor_ < 0) {
        const TiposEntidade t = LeTiposEntidade();
        idTipoAssessor_ = t.Assessor;
        idTipoProprietario_ = t.Proprietario;
    }
    return {idTipoAssessor_, idTipoProprietario_};
}

// Key is a reference: setting it to 0 marks F3 as used. With a disabled button the key is left
// untouched, so F3 on the carrier edit opens no lookup while the freight rule keeps
// b_transportadora disabled.
void TF_OrdemCompraDetalhe::CodigoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers, ui::SpeedButton* Botao) {
    if (Key != Qt::Key_F3 || !Botao || !Botao->isEnabled()) return;
    Key = 0;
    Botao->Click();
}

// Puts the focus in the edit, offers the lookup and, for a chosen row, stores the value in the
// field and runs the edit's exit, as when the code is typed.
bool TF_OrdemCompraDetalhe::escolheCodigo(ui::DBEdit* Edit, const char* Campo, const std::string& SQL,
                                          const std::vector<std::pair<std::string, db::Value>>& Parametros,
                                          void (TF_OrdemCompraDetalhe::*Saida)(QObject*)) {
    if (!MainTable || !MainTable->Active()) return false;
    // The focus moves before the field changes, so the edit's OnEnter still sees the old value.
    // For the assessor that is how vAssessorAnterior gets the code being replaced.
    if (Edit->isVisible() && Edit->isEnabled()) setActiveControl(Edit);
    // The search form is created on first use and then kept for later lookups.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(SQL, 1, 2, 3, pgWordSearch, {}, Parametros);
    // Null means that no row was chosen: the order is not put into edit and the exit does not run.
    if (escolhido.isNull()) return false;
    // The order must be in edit state before the field is written. The exit comes last because it
    // reads the new value from the table.
    EditaOrdem(*MainTable);
    (*MainTable)[Campo].setValue(escolhido);
    (this->*Saida)(Edit);
    // True says that a row was chosen and stored, not that the exit accepted it: the exits return
    // nothing and deal with a refusal themselves.
    return true;
}

// ---- Assessor ----

void TF_OrdemCompraDetalhe::DBEdit1Enter(QObject*) {
    // Keeps the code that AtualizaComissaoAssessor compares with the one present at exit to tell
    // whether the items need new rates.
    vAssessorAnterior = static_cast<int>(valor("Código Assessor"));
}

void TF_OrdemCompraDetalhe::DBEdit1Exit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    bool digita = false;
    const Saida s = SaidaAssessor(*MainTable, tiposEntidade(), digita);
    // Stored before the refusal test, so digita_comissao reflects this run of the rule even when
    // the code is refused.
    digita_comissao = digita;
    if (recusada(s, DBEdit1)) return;
    // With no assessor code, neither the commission value nor the items' rates are touched.
    if (CodigoInformado((*MainTable)["Código Assessor"])) {
        DigitaValorComissao();
        AtualizaComissaoAssessor();
    }
}

void TF_OrdemCompraDetalhe::SpeedButton12Click(QObject*) {
    const PesquisaCabecalho p = PesquisaAssessor(tiposEntidade());
    escolheCodigo(DBEdit1, "Código Assessor", p.SQL, p.Parametros, &TF_OrdemCompraDetalhe::DBEdit1Exit);
}

// Brings the items' commission rates into line with the assessor in the order. The column's
// visibility is updated on each call with an active table; the rates are rewritten only if the
// order's state allows it, the code changed and there are items.
void TF_OrdemCompraDetalhe::AtualizaComissaoAssessor() {
    if (!MainTable || !MainTable->Active()) return;
    const TComissaoEspecie comissao = orbek::ComissaoEspecie(textoCampo("Código Assessor"));
    const bool porEspecie = comissao.utiliza == 1;
    // The commission column of the items grid shows exactly when commission goes by species.
    if (auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGridItens"))) {
        if (ui::GridColumn* c = grade->columnByField(QStringLiteral("ALIQUOTA_COMISSAO"))) c->setVisible(porEspecie);
    }
    const bool modificacao = textoCampo("Situação") == "FE" && valor("ID_MODIFICA_OC") > 0;
    // A modification passes regardless of the parameter: "FE" with ID_MODIFICA_OC 15 goes on at
    // once. "FE" with 0, or another situation, needs both habilitaBotaoInclui and
    // VALIDAR_ESPECIE_NEGOCIADA_OC equal to 0.
    if (!modificacao && (!habilitaBotaoInclui() || parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") != 0)) return;
    const int codigo = static_cast<int>(valor("Código Assessor"));
    db::Query& itens = Q_Item_Ordem_Compra_Gado;
    // Leaving the edit with the same code must not overwrite rates already in the items, so an
    // unchanged assessor ends here.
    if (codigo == vAssessorAnterior || !itens.Active() || itens.IsEmpty()) return;
    // Every rate is read before anything is written (a species without a rate refuses the whole
    // change), then the items are posted and written together and their cache cleared: a refused
    // post or a failed write leaves the items as they were, neither half written nor pending.
    std::vector<double> aliquotas;
    // One rate per item, in row order, so that aliquotas[i] belongs to row i in the writing loop,
    // which walks the same query from First. When commission does not go by species, three items
    // give 0.0, 0.0, 0.0 and their old rates are cleared to zero.
    for (itens.First(); !itens.Eof(); itens.Next())
        aliquotas.push_back(porEspecie ? orbek::aliquotaComissaoEspecie(comissao.idEspecieComissao,
                                                                        itens.FieldByName("Código").asInteger())
                                       : 0.0);
    // The new code is recorded before the items are posted, so a repeated call finds nothing
    // changed. The old one is kept to be restored on failure; otherwise the next exit would take
    // the rates as already updated.
    const int anterior = vAssessorAnterior;
    vAssessorAnterior = codigo;
    db::UnidadeTransacao unidade(db::databaseByAlias(db::kDataBaseAlias), "ordem_compra");
    try {
        std::size_t i = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            itens.Edit();
            itens.FieldByName("ALIQUOTA_COMISSAO").setAsFloat(aliquotas[i++]);
            itens.Post();
        }
        itens.ApplyUpdates();
        unidade.Confirma();
    } catch (...) {
        // A row still being edited or posted is cancelled first, then CancelUpdates drops the rows
        // already posted to the cache. The exception goes on to the caller after the clean-up.
        if (itens.State() != db::DataSetState::Browse) itens.Cancel();
        itens.CancelUpdates();
        vAssessorAnterior = anterior;
        throw;
    }
    // The cache is cleared only after Confirma: until then the pending changes are what
    // CancelUpdates needs to undo the posts.
    itens.CommitUpdates();
    itens.First();
}

// ---- Rancher ----

void TF_OrdemCompraDetalhe::DBEdit2Exit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    std::optional<bool> funrural;
    const Saida s = SaidaPecuarista(*MainTable, tiposEntidade(), funrural);
    // The rule fills funrural only when it has an answer; when it is empty the check box keeps its
    // present visibility.
    if (funrural) DBCheckBox4->setVisible(*funrural);
    if (!(*MainTable)["Código Pecuarista"].isNull()) VerificaCartaoAssinatura();
    // The result is not used as a stop here: the slaughter-responsible panel is brought up to date
    // after a refusal as well. The card check comes before the message, so the panel already
    // matches the order when the message shows.
    recusada(s, DBEdit2);
    AtivaResponsavelAbate(textoCampo("TIPO_ABATE"));
}

void TF_OrdemCompraDetalhe::SpeedButton9Click(QObject*) {
    const PesquisaCabecalho p = PesquisaPecuarista(tiposEntidade());
    escolheCodigo(DBEdit2, "Código Pecuarista", p.SQL, p.Parametros, &TF_OrdemCompraDetalhe::DBEdit2Exit);
}

// ---- Rural property ----

void TF_OrdemCompraDetalhe::DBEdit3Enter(QObject*) {
    // Despite its name this holds the property edit's text on entry; DBEdit3Exit passes it to the
    // rule together with GuardaSaidaUF.
    GuardaEntradaUF = DBEdit3->text().toStdString();
}

void TF_OrdemCompraDetalhe::DBEdit3Exit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    bool itens = false;
    const Saida s = SaidaPropriedade(*MainTable, GuardaEntradaUF, GuardaSaidaUF, itens);
    if (recusada(s, DBEdit3)) return;
    // Reached only for an accepted property, so a refusal leaves the query on the former one. The
    // query is closed before its parameter changes and reopened to fetch the new row.
    Q_PropriedadeRural.Close();
    Q_PropriedadeRural.ParamByName("ID_PROPRIEDADE_RURAL").setValue(valor("ID_PROPRIEDADE_RURAL"));
    Q_PropriedadeRural.Open();
    // itens starts false, so the items are reloaded only when the rule asks for it.
    if (itens) AtivaQuery();
}

void TF_OrdemCompraDetalhe::SpeedButton10Click(QObject*) {
    // Focus first (its entry keeps the text), then both texts emptied: a property chosen here
    // always refreshes the items' price-list values.
    if (DBEdit3->isVisible() && DBEdit3->isEnabled()) setActiveControl(DBEdit3);
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    const PesquisaCabecalho p = PesquisaPropriedade(valor("ID_ENTIDADE_PROPRIETARIO"));
    // After a choice the focus is still in the edit, so DBEdit3Enter will not run before the next
    // exit. Copying the exit text into the entry text makes the chosen property the starting point
    // for that exit.
    if (escolheCodigo(DBEdit3, "ID_PROPRIEDADE_RURAL", p.SQL, p.Parametros, &TF_OrdemCompraDetalhe::DBEdit3Exit))
        GuardaEntradaUF = GuardaSaidaUF;
}

// ---- Buyer ----

void TF_OrdemCompraDetalhe::DBEdit7Exit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    recusada(SaidaComprador(*MainTable), DBEdit7);
}

void TF_OrdemCompraDetalhe::SpeedButton14Click(QObject*) {
    // This lookup uses F_PesquisaGlobal and so repeats the steps of escolheCodigo by hand: nothing
    // on null, edit state, field, exit. It does not move the focus to the edit first.
    if (!MainTable || !MainTable->Active()) return;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    // The search form is kept between calls, so its SQL, result column and search mode are set
    // again each time, with the query closed before its text changes.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().setText(SqlPesquisaComprador());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const db::Value escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull()) return;
    EditaOrdem(*MainTable);
    (*MainTable)["Código Funcionário"].setValue(escolhido);
    DBEdit7Exit(DBEdit7);
}

// ---- Freight and carrier ----

void TF_OrdemCompraDetalhe::RedivaDBRadioGroup1Click(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    const bool comprador = RegraTipoFrete(*MainTable);
    // When the rule answers false the edit becomes read-only rather than disabled, so the code can
    // still be focused and read; the colour and the disabled button show that it cannot be
    // changed.
    DBEdit6->setReadOnly(!comprador);
    DBEdit6->setColor(palette().color(comprador ? QPalette::Base : QPalette::Button));
    b_transportadora->setEnabled(comprador);
}

void TF_OrdemCompraDetalhe::DBEdit6Exit(QObject*) {
    if (MainTable && MainTable->Active()) SaidaTransportadora(*MainTable);
}

void TF_OrdemCompraDetalhe::b_transportadoraClick(QObject*) {
    const PesquisaCabecalho p = PesquisaTransportadora();
    escolheCodigo(DBEdit6, "Código Transportadora", p.SQL, p.Parametros, &TF_OrdemCompraDetalhe::DBEdit6Exit);
}

// ---- Procedence ----

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    EditaOrdem(*MainTable);
    const Saida s = SaidaProcedencia(*MainTable);
    recusada(s, DBEdt_Procedencia);
    // Runs after a refusal too, so the card panel is evaluated again whatever the outcome of the
    // rule.
    VerificaCartaoAssinatura();
}

void TF_OrdemCompraDetalhe::b_destino_abateClick(QObject*) {
    const PesquisaCabecalho p = PesquisaProcedencia();
    escolheCodigo(DBEdt_Procedencia, "SIGLA", p.SQL, p.Parametros, &TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit);
}

// Shows the refusal itself and returns false instead of throwing, so a caller has to stop on false
// and need not show a second message.
bool TF_OrdemCompraDetalhe::ValidaProcedenciaAssinatura(db::DataSet& DataSet) {
    const std::optional<Refusal> recusa = RecusaProcedenciaAssinatura(DataSet);
    if (recusa) ui::showRefusal(*recusa);
    return !recusa;
}

// ---- Slaughter type and responsible ----

void TF_OrdemCompraDetalhe::AtivaResponsavelAbate(const std::string& TipoAbate) {
    if (!MainTable || !MainTable->Active()) return;
    // The orbek:: prefix selects the free function; without it the name would resolve to this
    // method, which hides it. The rule decides the visibility and also takes into account whether
    // the responsible's edit is enabled.
    pnlResponsavelAbate->setVisible(
        orbek::AtivaResponsavelAbate(*MainTable, TipoAbate, DBEDT_ResponsavelAbate->isEnabled()));
}

void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click(QObject*) {
    // A click event that arrives while the order is not being edited must not write to the field.
    if (!editandoCabecalho(MainTable)) return;
    // Index 1 gives "T"; any other index, including -1 for no selection, gives "P".
    const std::string tipo = cxDBRadioGroup1->ItemIndex() == 1 ? "T" : "P";
    (*MainTable)["TIPO_ABATE"].setAsString(tipo);
    if (MainTable->State() == db::DataSetState::Insert) AtivaResponsavelAbate(tipo);
    // Set last, so the panel follows the chosen type whatever visibility AtivaResponsavelAbate
    // gave it on an insert.
    pnlResponsavelAbate->setVisible(tipo == "T");
    // The check reads the type from the table, so it comes after the field is written. A failure
    // leaves as an exception, unlike the code exits, which show their message and return.
    if (!ValidaOCTerceiro(*MainTable)) throw RecusaOCTerceiro(*MainTable, "Tipo");
}

void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit(QObject*) {
    if (MainTable && MainTable->Active()) SaidaResponsavelAbate(*MainTable);
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick(QObject*) {
    const PesquisaCabecalho p = PesquisaResponsavelAbate();
    escolheCodigo(DBEDT_ResponsavelAbate, "CODIGO_RESPONSAVEL_ABATE", p.SQL, p.Parametros,
                  &TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit);
}

// ---- Receiving rancher and property ----

void TF_OrdemCompraDetalhe::edtPecuaristaRecebExit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    recusada(SaidaPecuaristaReceb(*MainTable, tiposEntidade()), edtPecuaristaReceb);
}

void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick(QObject*) {
    const PesquisaCabecalho p = PesquisaPecuarista(tiposEntidade());
    escolheCodigo(edtPecuaristaReceb, "CODIGO_ENTIDADE_RECEB", p.SQL, p.Parametros,
                  &TF_OrdemCompraDetalhe::edtPecuaristaRecebExit);
}

void TF_OrdemCompraDetalhe::edtPropriedadeRecebExit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    recusada(SaidaPropriedadeReceb(*MainTable), edtPropriedadeReceb);
}

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    // The properties are searched by the receiving rancher's owner id, so a rancher code must be
    // present; without one the click ends here and no lookup is built.
    if (!CodigoInformado((*MainTable)["CODIGO_ENTIDADE_RECEB"])) {
        ui::warning(u("Informe o pecuarista!!"));
        Abort();
    }
    const PesquisaCabecalho p = PesquisaPropriedade(valor("ID_ENTIDADE_PROPRIETARIO_RECEB"));
    escolheCodigo(edtPropriedadeReceb, "ID_PROPRIEDADE_RURAL_RECEB", p.SQL, p.Parametros,
                  &TF_OrdemCompraDetalhe::edtPropriedadeRecebExit);
}

// ---- Signature card ----

void TF_OrdemCompraDetalhe::VerificaCartaoAssinatura() {
    // Hidden before anything else, so each path that does not reach the last branch leaves the
    // button hidden.
    bVisualizarCartaoAssinatura->setVisible(false);
    if (!MainTable || !MainTable->Active()) {
        pnlCartaoAssinatura->setVisible(false);
        return;
    }
    const SituacaoCartaoAssinatura s = CartaoAssinaturaPecuarista->Verifica(
        valor("EXIGE_CONFERENCIA_ASSINATURA") == 1, (*MainTable)["ID_PECUARISTA"].value());
    pnlCartaoAssinatura->setVisible(s.PainelVisivel);
    // When the card was not evaluated, only the panel's visibility is applied; colour and text are
    // left alone.
    if (!s.Avaliado) return;
    pnlCartaoAssinatura->setColor(s.Cor);
    lblCartaoAssinatura->setText(QString::fromStdString(s.Texto));
    // The button may already be in the bar from an earlier check. Taking it out of the row before
    // adding it moves it to the end instead of leaving it at its former place.
    if (s.BotaoVisivel) {
        // At the end of the detail tool bar, after the exit button.
        ToolBar1->row()->removeWidget(bVisualizarCartaoAssinatura);
        ToolBar1->add(bVisualizarCartaoAssinatura);
        bVisualizarCartaoAssinatura->setVisible(true);
    }
}

void TF_OrdemCompraDetalhe::VisualizaCartaoAssinatura() {
    // Takes no rancher: it works on the same card object that VerificaCartaoAssinatura last
    // questioned, so that check has to come first.
    CartaoAssinaturaPecuarista->Visualiza();
}

void TF_OrdemCompraDetalhe::bVisualizarCartaoAssinaturaClick(QObject*) {
    VisualizaCartaoAssinatura();
}

// ---- Receipts and receiving order ----

void TF_OrdemCompraDetalhe::abreGadoRecebido() {
    // The parameter comes from the current receipt, for example 120 when the cursor is on receipt
    // 120. With no receipt it is 0, which avoids reading a field of an empty or closed query.
    // Either way the query is open on return, and AbreRecebimentos relies on that to test IsEmpty.
    Q_GadoRecebido.Close();
    Q_GadoRecebido.ParamByName("ID_RECEBIMENTO_GADO")
        .setValue(Q_Recebimento.Active() && !Q_Recebimento.IsEmpty() ? Q_Recebimento.FieldByName("Número").value()
                                                                     : db::Value(0.0));
    Q_GadoRecebido.Open();
}

void TF_OrdemCompraDetalhe::AbreRecebimentos() {
    Q_Recebimento.Close();
    Q_Recebimento.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(valor("Número Ordem Compra"));
    Q_Recebimento.Open();
    // Called directly so that an order without receipts also replaces the cattle shown for the
    // previous order.
    abreGadoRecebido();
    // Looks at the cattle of the receipt that is current right after opening, not at the number of
    // receipts.
    const bool temGado = !Q_GadoRecebido.IsEmpty();
    for (ui::MenuItem* item : {IncluirRecebimento1, AlterarRecebimento1, ExcluirRecebimento1}) item->setEnabled(temGado);
}

bool TF_OrdemCompraDetalhe::AtivaOrdemRecebimentoAvisando(bool Avisa) {
    // isVisibleTo asks whether the panel would show if its tab did, so the state is also refreshed
    // while another tab is in front. A plain isVisible would give false there.
    if (!pnlOrdemRecebimento->isVisibleTo(TabSheet9)) return false;
    const EstadoVinculo e = EstadoOrdemRecebimento(valor("Número Ordem Compra"));
    b_vincularOrdemRecebimento->setText(u(e.Legenda.c_str()));
    for (QWidget* w : std::initializer_list<QWidget*>{b_vincularOrdemRecebimento, DBEditOrdemRecebimento,
                                                      bPesquisaOrdemRecebimento})
        w->setEnabled(e.Habilitado);
    // True means blocked and already warned. With Avisa false the result is false even when the
    // controls were just disabled, so false tells a caller it may go on only if it passed true.
    if (!e.Habilitado && Avisa) {
        ui::warning(u("Operação não permitida! Ordem de Compra Liberada para Faturamento!"));
        return true;
    }
    return false;
}

void TF_OrdemCompraDetalhe::AtivaOrdemRecebimento(bool Avisa) {
    const db::Value usa = LeConfiguracao("UTILIZA_ORDEM_RECEBIMENTO");
    // A null or empty setting counts as off, and so does a number other than 1. Visibility is
    // decided before the next call, which returns at once when the panel is hidden.
    pnlOrdemRecebimento->setVisible(!usa.isNullOrEmpty() && usa.toDouble() == 1);
    AtivaOrdemRecebimentoAvisando(Avisa);
}

void TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    const db::Value id = (*MainTable)["ID_ORDEM_RECEBIMENTO"].value();
    const db::Value procedencia = ProcedenciaOrdemRecebimento(id);
    // Null, empty and 0 all mean no receiving order and clear the procedence. EditaOrdem is called
    // only inside the branches that write, so an exit with nothing to store does not put the order
    // into edit.
    if (id.isNullOrEmpty() || id.toDouble() == 0) {
        EditaOrdem(*MainTable);
        (*MainTable)["PROCEDENCIA_ORDEM_RECEBIMENTO"].clear();
    } else if (!procedencia.isNullOrEmpty()) {
        EditaOrdem(*MainTable);
        (*MainTable)["PROCEDENCIA_ORDEM_RECEBIMENTO"].setValue(procedencia);
    }
}

void TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick(QObject*) {
    escolheCodigo(DBEditOrdemRecebimento, "ID_ORDEM_RECEBIMENTO", SqlPesquisaOrdemRecebimento(), {},
                  &TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit);
}

void TF_OrdemCompraDetalhe::VinculaOrdemRecebimento(double IdOrdemCompra, const db::Value& IdOrdemRecebimento) {
    // The button's caption is the state that picks the direction: with the undo caption this call
    // unlinks, otherwise it links. The caption therefore has to match the database before the
    // call, and b_vincularOrdemRecebimentoClick refreshes it first.
    if (b_vincularOrdemRecebimento->text() == u(kDesfazerVinculo)) {
        b_vincularOrdemRecebimento->setText(u(kVincularRecebimento));
        // The caption was already switched; if the database call fails it is put back, since a
        // wrong caption would make the next click run the opposite operation.
        try {
            DesvinculaOrdemRecebimentoBanco(IdOrdemCompra);
        } catch (...) {
            b_vincularOrdemRecebimento->setText(u(kDesfazerVinculo));
            throw;
        }
        EditaOrdem(*MainTable);
        (*MainTable)["ID_ORDEM_RECEBIMENTO"].clear();
        // With the id now empty, the edit's exit takes its clearing branch and removes the
        // procedence text as well.
        DBEditOrdemRecebimentoExit(DBEditOrdemRecebimento);
        return;
    }
    // Only linking needs an id. Without one the database is not touched and the caption still
    // offers to link.
    if (IdOrdemRecebimento.isNullOrEmpty() || IdOrdemRecebimento.toDouble() == 0) {
        ui::warning(u("Informe a Ordem de Recebimento!"));
        focaCodigo(DBEditOrdemRecebimento);
        return;
    }
    b_vincularOrdemRecebimento->setText(u(kDesfazerVinculo));
    try {
        VinculaOrdemRecebimentoBanco(IdOrdemCompra, IdOrdemRecebimento.toDouble());
    } catch (...) {
        b_vincularOrdemRecebimento->setText(u(kVincularRecebimento));
        throw;
    }
}

void TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    // Does two jobs: it stops a blocked order with a warning, and it refreshes the caption that
    // VinculaOrdemRecebimento uses to choose between linking and unlinking.
    if (AtivaOrdemRecebimentoAvisando(true)) return;
    VinculaOrdemRecebimento(valor("Número Ordem Compra"), (*MainTable)["ID_ORDEM_RECEBIMENTO"].value());
    AbreRecebimentos();
    // Reopened to read its rows again after the link changed; a query that was closed stays
    // closed.
    if (Q_EspecieGado.Active()) {
        Q_EspecieGado.Close();
        Q_EspecieGado.Open();
    }
}

} // namespace orbek
