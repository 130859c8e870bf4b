/*
 * Builds and runs three dialogs around an incoming invoice: a short purchase reference text, a
 * pick list of advance titles to link to the note, and an editor for a settlement and its lots.
 * The constructors create controls and wire handlers but open no query, so rows load later, for
 * the lots when the form is shown. The forms cooperate through global pointers, checked before
 * use: F_NotaEntradaDetalhe receives the reference text, refreshes its titles and supplies the
 * data source that the settlement edits. The first two dialogs call the inherited
 * SpeedButton2Click last, once their own work has succeeded. A lot change saves a settlement being
 * edited first, then writes the link, then reloads the grid.
 */
#include "payables/u_nota_entrada_dialogos.h"

#include "forms/u_login_faturamento.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_clausula_in.h"
#include "payables/nota_entrada_lista.h"
#include "payables/nota_entrada_vencimentos.h"
#include "payables/u_nota_entrada.h"
#include "forms/controles_ficha.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

} // namespace

// ---- "Compra Referente" ----

TF_NotaEntradaDetalheCompraReferente::TF_NotaEntradaDetalheCompraReferente(QWidget* Owner) : TFilter5(Owner) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheCompraReferente"));
    setCaption(u("Compra Referente"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(300, 90);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"));
    Edit1->setMaxLength(22);
    formLayout()->addWidget(Edit1);
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->addItem(QStringLiteral("Ok1"), u("&Ok"), QKeySequence(Qt::Key_Return));
    // The Return shortcut lands in SpeedButton2Click, so confirming from the keyboard also stores
    // the text before the inherited handler runs.
    Ok1->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    Edit1->setPopupMenu(PopupMenu1);
    OnShow = ui::handler(this, &TF_NotaEntradaDetalheCompraReferente::FormShow);
}

// Suggests a text from the radio button checked on F_NotaEntrada. RadioButton1 is tested first and
// gives "Lenha"; otherwise RadioButton2 gives "Bovinos para Abate", whose 18 characters fit the
// limit of 22. With neither checked, or without that form, the edit keeps whatever it already
// held, which on a second showing is the previous text.
void TF_NotaEntradaDetalheCompraReferente::FormShow(QObject*) {
    const bool automatica = F_NotaEntrada && F_NotaEntrada->RadioButton2->isChecked();
    const bool servico = F_NotaEntrada && F_NotaEntrada->RadioButton1->isChecked();
    if (servico) Edit1->setText(u("Lenha"));
    else if (automatica) Edit1->setText(u("Bovinos para Abate"));
    Edit1->setFocus();
}

void TF_NotaEntradaDetalheCompraReferente::SpeedButton2Click(QObject* Sender) {
    // The text is handed over before the inherited handler runs, and an empty edit is passed on as
    // an empty string. Without a detail form the text is dropped and the dialog still proceeds.
    if (F_NotaEntradaDetalhe) F_NotaEntradaDetalhe->compra_ref = Edit1->Text().toStdString();
    TFilter5::SpeedButton2Click(Sender);
}

// ---- "Título Adiantamento" ----

TF_NotaEntradaDetalheTituloAdiantamento::TF_NotaEntradaDetalheTituloAdiantamento(QWidget* Owner) : TFilter5(Owner) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheTituloAdiantamento"));
    setCaption(u("Título Adiantamento"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(900, 360);
    SpeedButton2->setText(u("Adiciona no Vencimento"));
    Q_Titulo_Adiantamento.setName("Q_Titulo_Adiantamento");
    // Only the SQL is assigned here; the grid stays empty until the query is opened.
    Q_Titulo_Adiantamento.SQL().setText(SqlTitulosAdiantamento());
    DS_Titulo_Adiantamento.setDataSet(&Q_Titulo_Adiantamento);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_Titulo_Adiantamento);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // Several titles can be linked in one go: SpeedButton2Click walks all the selected rows, not
    // just the current one.
    DBGrid1->setMultiSelect(true);
    const QString valor = QStringLiteral(",0.00");
    DBGrid1->addColumn(QStringLiteral("CODIGO_EMPRESA"), u("Empresa"), 55);
    DBGrid1->addColumn(QStringLiteral("DATA_EMISSAO"), u("Data Emissão"), 80);
    DBGrid1->addColumn(QStringLiteral("NUMERO_TITULO"), u("Número Título"), 90);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO_ORIGEM"), u("Origem"), 85);
    DBGrid1->addColumn(QStringLiteral("DATA_VENCIMENTO"), u("Vencimento"), 80);
    DBGrid1->addColumn(QStringLiteral("VALOR"), u("Valor Título"), 90)->displayFormat = valor;
    DBGrid1->addColumn(QStringLiteral("VALOR_ABERTO"), u("Valor Aberto"), 90)->displayFormat = valor;
    DBGrid1->addColumn(QStringLiteral("RESSARCIMENTO_ABERTO"), u("Ressarcimento em Aberto"), 90)->displayFormat = valor;
    DBGrid1->addColumn(QStringLiteral("DATA_BAIXA"), u("Data Liquidação"), 80);
    DBGrid1->addColumn(QStringLiteral("CODIGO_FORNECEDOR"), u("Fornecedor"), 65);
    DBGrid1->addColumn(QStringLiteral("RAZAO_SOCIAL"), u("Razão Social"), 200);
    formLayout()->addWidget(DBGrid1, 1);
}

// Closing first forces the query to run again, so titles whose state changed in the database are
// read afresh. Bookmarks taken before this call must not be used after it.
void TF_NotaEntradaDetalheTituloAdiantamento::ReabreTitulos() {
    Q_Titulo_Adiantamento.Close();
    Q_Titulo_Adiantamento.Open();
}

// Collects the selected titles, links them to Nota through VinculaTitulosAdiantamento, then
// refreshes both this list and the detail form. Nota, Fornecedor and ValorTotal are not filled in
// here, so they must be set before the user confirms.
void TF_NotaEntradaDetalheTituloAdiantamento::SpeedButton2Click(QObject* Sender) {
    std::vector<TituloAdiantamentoLido> titulos;
    for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
        // Fields are read from the query's current row, so the cursor has to move to each bookmark
        // first. Both values are copied into the vector, which therefore outlives the reopening of
        // the query. The note number stays a db::Value rather than a float, which keeps a null
        // distinct from zero.
        Q_Titulo_Adiantamento.GotoBookmark(b);
        titulos.push_back({Q_Titulo_Adiantamento["SEQUENCIAL_TITULO_PAGAR"].asFloat(),
                           Q_Titulo_Adiantamento["SEQUENCIAL_NOTA_ENTRADA"].value()});
    }
    if (titulos.empty()) {
        ui::error(u(kMsgSelecioneTitulosAdiantamento));
        DBGrid1->setFocus();
        // Abort leaves the handler, so with nothing selected neither the linking nor the inherited
        // confirmation is reached.
        Abort();
    }
    try {
        // The whole selection goes in one call, so a refusal applies to all of it. Only
        // RecusaVinculoAdiantamento is handled here; other exceptions pass to the caller without
        // the list being reloaded.
        VinculaTitulosAdiantamento(Nota, Fornecedor, ValorTotal, titulos);
    } catch (const RecusaVinculoAdiantamento& e) {
        // Nothing was linked: the list is read again for a new choice.
        ui::error(u(e.what()));
        ReabreTitulos();
        DBGrid1->setFocus();
        Abort();
    }
    ReabreTitulos();
    // The detail form shows the note's titles from its own data, so it has to be told to read them
    // again after the linking.
    if (F_NotaEntradaDetalhe) F_NotaEntradaDetalhe->AbreTitulosNota();
    TFilter5::SpeedButton2Click(Sender);
}

// ---- "Detalhes do Acerto" ----

TF_NotaEntradaAcerto::TF_NotaEntradaAcerto(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_NotaEntradaAcerto"));
    setCaption(u("Detalhes do Acerto"));
    setClientSize(620, 380);
    // The controls on the general page are bound to this pointer as they are built, so it must be
    // picked up before the first of them. It points into the detail form, which has to outlive
    // this one.
    if (F_NotaEntradaDetalhe) DS_Acerto = &F_NotaEntradaDetalhe->DS_Acerto;
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    TS_Geral = PageControl1->addPage(QStringLiteral("TS_Geral"), u("G&eral"));
    TS_Lotes = PageControl1->addPage(QStringLiteral("TS_Lotes"), u("&Lotes"));
    auto* corpo = new QWidget(TS_Geral);
    (new QVBoxLayout(TS_Geral))->addWidget(corpo);
    auto* g = new QGridLayout(corpo);
    int l = 0;
    // Adds one row to the grid: label, control and an optional third widget. The counter is
    // captured by reference and moves on with every call, so the order of the calls is the order
    // on screen. The label is returned for callers that later change its text or visibility.
    auto linha = [&](const char* rotulo, QWidget* w, QWidget* extra = nullptr) {
        auto* r = new ui::Label(corpo, {}, u(rotulo));
        g->addWidget(r, l, 0);
        g->addWidget(w, l, 1);
        if (extra) g->addWidget(extra, l, 2);
        ++l;
        return r;
    };
    DBEdit_Data = neEdit(corpo, "DBEdit_Data", "DATA", 110, DS_Acerto);
    DBEdit_Usuario = neEdit(corpo, "DBEdit_Usuario", "USUARIO", 110, DS_Acerto);
    DBEdit_Data->setReadOnly(true);
    DBEdit_Usuario->setReadOnly(true);
    linha("Data", DBEdit_Data, DBEdit_Usuario);
    DBEdit_OrdemCompra = neEdit(corpo, "DBEdit_OrdemCompra", "ID_ORDEM_COMPRA_GADO", 110, DS_Acerto);
    B_OrdemCompra = neLupa(corpo, "B_OrdemCompra");
    neLigaF3(DBEdit_OrdemCompra, B_OrdemCompra);
    linha("Ordem de Compra", DBEdit_OrdemCompra, B_OrdemCompra);
    DBEdit_Propriedade = neEdit(corpo, "DBEdit_Propriedade", "ID_PROPRIEDADE_RURAL", 110, DS_Acerto);
    // The property is for display only: it is read-only here and disabled on every FormShow, even
    // for a new settlement.
    DBEdit_Propriedade->setReadOnly(true);
    DBText_Propriedade = new ui::DBText(corpo, QStringLiteral("DBText_Propriedade"));
    DBText_Propriedade->setDataSource(DS_Acerto);
    DBText_Propriedade->setDataField(QStringLiteral("DESCRICAO"));
    linha("Propriedade Rural", DBEdit_Propriedade, DBText_Propriedade);
    DBEdit_IcmsOrigem = neValor(corpo, "DBEdit_IcmsOrigem", "ICMS_ORIGEM", "#,###,###,##0.00", DS_Acerto);
    linha("Despesas Acessorias - Adicional de Custo", DBEdit_IcmsOrigem);
    DBEdit_ValorBruto = neValor(corpo, "DBEdit_ValorBruto", "VALOR_BRUTO", "#,###,###,##0.00", DS_Acerto);
    linha("Subtotal", DBEdit_ValorBruto);
    DBEdit_ValorFunrural = neValor(corpo, "DBEdit_ValorFunrural", "VALOR_FUNRURAL", "#,###,###,##0.00", DS_Acerto);
    Label_Funrural = linha("Funrural", DBEdit_ValorFunrural);
    DBEdit_Adiantamento = neValor(corpo, "DBEdit_Adiantamento", "VALOR_ADIANTAMENTO", "#,###,###,##0.00", DS_Acerto);
    linha("Adiantamento", DBEdit_Adiantamento);
    DBEdit_ValorLiquido = neValor(corpo, "DBEdit_ValorLiquido", "VALOR_LIQUIDO", "#,###,###,##0.00", DS_Acerto);
    linha("Total Líquido", DBEdit_ValorLiquido);
    DBEdit_NotaProdutor = neEdit(corpo, "DBEdit_NotaProdutor", "NOTA_FISCAL_PRODUTOR", 250, DS_Acerto);
    DBEdit_NotaProdutor->setMaxLength(250);
    B_NotaProdutor = neLupa(corpo, "B_NotaProdutor");
    neLigaF3(DBEdit_NotaProdutor, B_NotaProdutor);
    B_LimpaNotaProdutor = new ui::SpeedButton(corpo, QStringLiteral("B_LimpaNotaProdutor"), QStringLiteral("x"));
    // A row takes a single extra widget, so the search and clear buttons are wrapped in one
    // container.
    auto* botoesNfp = new QWidget(corpo);
    auto* hb = new QHBoxLayout(botoesNfp);
    hb->setContentsMargins(0, 0, 0, 0);
    hb->addWidget(B_NotaProdutor);
    hb->addWidget(B_LimpaNotaProdutor);
    linha("Nota Fiscal do Produtor", DBEdit_NotaProdutor, botoesNfp);
    DBEdit_AliquotaFunrural = neValor(corpo, "DBEdit_AliquotaFunrural", "ALIQUOTA_FUNRURAL", "#,###,###,##0.00", DS_Acerto);
    Label_AliquotaFunrural = linha("Alíquota Funrural", DBEdit_AliquotaFunrural);
    DBEdit_Despesas = neValor(corpo, "DBEdit_Despesas", "VALOR_DESPESAS", "#,###,###,##0.00", DS_Acerto);
    Label_Despesa = linha("Despesa", DBEdit_Despesas);
    auto* icms = new ui::GroupBox(corpo, QStringLiteral("GB_Icms"), u("&Demonstrativo de Crédito de ICMS - Gado"));
    auto* gi = new QGridLayout(icms);
    DBDateEdit_DataIcms = new ui::DBDateEdit(icms, QStringLiteral("DBDateEdit_DataIcms"));
    DBDateEdit_DataIcms->setDataSource(DS_Acerto);
    DBDateEdit_DataIcms->setDataField(QStringLiteral("DATA_ICMS"));
    DBEdit_EspecieIcms = neEdit(icms, "DBEdit_EspecieIcms", "ESPECIE_ICMS", 110, DS_Acerto);
    DBEdit_CidadeIcms = neEdit(icms, "DBEdit_CidadeIcms", "CIDADE_ICMS", 200, DS_Acerto);
    // The key is changed through the reference, so a typed "a" reaches the field as "A".
    DBEdit_CidadeIcms->OnKeyPress = [](QObject*, QChar& k) { k = k.toUpper(); };
    gi->addWidget(new ui::Label(icms, {}, u("Data")), 0, 0);
    gi->addWidget(DBDateEdit_DataIcms, 0, 1);
    gi->addWidget(new ui::Label(icms, {}, u("Espécie")), 0, 2);
    gi->addWidget(DBEdit_EspecieIcms, 0, 3);
    gi->addWidget(new ui::Label(icms, {}, u("Município")), 1, 0);
    gi->addWidget(DBEdit_CidadeIcms, 1, 1, 1, 3);
    // The eleven rows above used 0 to 10, leaving the counter at 11; the group box takes that row
    // across all three columns. A row added after this point would have to advance the counter
    // first.
    g->addWidget(icms, l, 0, 1, 3);

    Q_AcertoLote.setName("Q_AcertoLote");
    Q_AcertoLote.SQL().setText(SqlAcertoLote());
    DS_AcertoLote.setDataSet(&Q_AcertoLote);
    auto* vl = new QVBoxLayout(TS_Lotes);
    DBGrid_Lotes = new ui::DBGrid(TS_Lotes, QStringLiteral("DBGrid_Lotes"));
    DBGrid_Lotes->setDataSource(&DS_AcertoLote);
    DBGrid_Lotes->setReadOnly(true);
    DBGrid_Lotes->setRowSelect(true);
    DBGrid_Lotes->addColumn(QStringLiteral("ID_LOTE_ABATE"), u("Lote"), 70);
    DBGrid_Lotes->addColumn(QStringLiteral("NUMERO_LOTE"), u("Número Lote"), 100);
    DBGrid_Lotes->addColumn(QStringLiteral("SEQUENCIA"), u("Sequencia"), 80);
    DBGrid_Lotes->addColumn(QStringLiteral("DATA"), u("Data"), 90);
    vl->addWidget(DBGrid_Lotes, 1);
    auto* bl = new QHBoxLayout;
    B_IncluiLote = new ui::SpeedButton(TS_Lotes, QStringLiteral("B_IncluiLote"), u("Incluir Lote"));
    B_ExcluiLote = new ui::SpeedButton(TS_Lotes, QStringLiteral("B_ExcluiLote"), u("Excluir Lote"));
    bl->addWidget(B_IncluiLote);
    bl->addWidget(B_ExcluiLote);
    bl->addStretch();
    vl->addLayout(bl);
    formLayout()->addWidget(PageControl1, 1);

    VisualizaDadosReais1 = PopupMenu1->addItem(QStringLiteral("VisualizaDadosReais1"), u("Visualiza dados Reais"),
                                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    VisualizaDadosReais1->setVisible(false);
    VisualizaDadosReais1->OnClick = ui::handler(this, &TF_NotaEntradaAcerto::VisualizaDadosReaisClick);
    B_OrdemCompra->OnClick = ui::handler(this, &TF_NotaEntradaAcerto::B_OrdemCompraClick);
    B_NotaProdutor->OnClick = ui::handler(this, &TF_NotaEntradaAcerto::B_NotaProdutorClick);
    B_LimpaNotaProdutor->OnClick = [this](QObject*) {
        // Same state test as editandoAcertoNe, which is declared further down. Outside Edit and
        // Insert the click does nothing; otherwise an empty Value clears the whole list of
        // numbers, not just the last one.
        if (MainTable && (acerto().State() == db::DataSetState::Edit || acerto().State() == db::DataSetState::Insert))
            acerto()["NOTA_FISCAL_PRODUTOR"].setValue(db::Value());
    };
    B_IncluiLote->OnClick = ui::handler(this, &TF_NotaEntradaAcerto::B_IncluiLoteClick);
    B_ExcluiLote->OnClick = ui::handler(this, &TF_NotaEntradaAcerto::B_ExcluiLoteClick);
}

void TF_NotaEntradaAcerto::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The purchase order and the advance can be entered only while the settlement is being
    // inserted. Opening an existing one in Edit leaves both locked, along with the order's search
    // button.
    const bool novo = MainTable && acerto().State() == db::DataSetState::Insert;
    DBEdit_Adiantamento->setEnabled(novo);
    DBEdit_Propriedade->setEnabled(false);
    DBEdit_OrdemCompra->setReadOnly(!novo);
    B_OrdemCompra->setEnabled(novo);
    AbreLotes();
    PageControl1->setActivePage(TS_Geral);
    std::string funrural;
    // The tax name comes from the parameters when they are loaded. A description "X" gives the
    // labels "X" and "Alíquota X"; an empty one leaves the captions as they were.
    if (F_NotaEntrada && F_NotaEntrada->Q_Parametros.Active() && !F_NotaEntrada->Q_Parametros.IsEmpty())
        funrural = F_NotaEntrada->Q_Parametros["DESCRICAO_FUNRURAL"].asString();
    if (!funrural.empty()) {
        Label_Funrural->setText(u(funrural));
        Label_AliquotaFunrural->setText(u("Alíquota " + funrural));
    }
}

namespace {
bool editandoAcertoNe(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}
} // namespace

// Binds the lot query to the current settlement and reruns it. The parameter is set while the
// query is closed, and is null when there is no main table. It must be called again after each lot
// change, as the grid does not refresh itself.
void TF_NotaEntradaAcerto::AbreLotes() {
    Q_AcertoLote.Close();
    Q_AcertoLote.ParamByName("ID_ACERTO").setValue(MainTable ? acerto()["ID_ACERTO"].value() : db::Value());
    Q_AcertoLote.Open();
}

void TF_NotaEntradaAcerto::B_OrdemCompraClick(QObject*) {
    // Testing the button's enabled state keeps the insert-only rule of FormShow even if this
    // handler is reached by something other than a click.
    if (!MainTable || !editandoAcertoNe(acerto()) || !B_OrdemCompra->isEnabled()) return;
    // The search form is a shared global, created on first use without an owner and then reused by
    // the other searches here.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(SqlPesquisaOrdemCompraAcerto(), 1, 1, 4, pgWordSearch);
    if (!v.isNullOrEmpty()) acerto()["ID_ORDEM_COMPRA_GADO"].setValue(v);
}

// Appends one producer invoice number to the text field. The numbers already in it are split out
// and placed in IN-clause slot 7 for the duration of the search, and the chosen one is added to
// the text read at the start.
void TF_NotaEntradaAcerto::B_NotaProdutorClick(QObject*) {
    if (!MainTable || !editandoAcertoNe(acerto())) return;
    const std::string atual = acerto()["NOTA_FISCAL_PRODUTOR"].asString();
    std::vector<db::Value> numeros;
    for (const std::string& n : NumerosNotaProdutor(atual)) numeros.emplace_back(n);
    // Slot 7 is emptied before filling, so leftovers from an earlier use cannot mix with the
    // current numbers. It is emptied again straight after the search, ahead of the null check, so
    // a cancelled search clears it too.
    LimpaClausulaIn(7);
    InsereClausulaIn(7, numeros);
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(SqlPesquisaNotaProdutorAcerto(), 1, 2, 3, pgWordSearch, {},
                                                {{"ID_ORDEM_COMPRA_GADO", acerto()["ID_ORDEM_COMPRA_GADO"].value()}});
    LimpaClausulaIn(7);
    if (v.isNullOrEmpty()) return;
    // The search may return the number as text or as a numeric value. Text is used as it stands; a
    // numeric value is turned into text by NumeroFrete before it is appended.
    const std::string numero = v.kind() == db::Value::Kind::Text ? v.toString() : NumeroFrete(v.toDouble());
    acerto()["NOTA_FISCAL_PRODUTOR"].setAsString(AcrescentaNotaProdutor(atual, numero));
}

// Saves pending changes and reopens the record for editing, so the user can carry on typing. A
// settlement being inserted is therefore in Edit afterwards. In any other state nothing happens,
// and if Grava throws, the callers stop before touching a lot.
void TF_NotaEntradaAcerto::gravaAcertoEditando() {
    if (!MainTable || !editandoAcertoNe(acerto())) return;
    Grava();
    acerto().Edit();
}

void TF_NotaEntradaAcerto::B_IncluiLoteClick(QObject*) {
    if (!MainTable) return;
    // The save comes before the search, so the settlement is stored before a lot is linked to its
    // ID_ACERTO. Cancelling the search adds no lot, but the settlement remains saved.
    gravaAcertoEditando();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value lote = F_PesquisaGlobal5->Open(
        SqlPesquisaLoteAcerto(), 1, 2, 3, pgWordSearch, {},
        {{"ID_ORDEM_COMPRA_GADO", db::Value(acerto()["ID_ORDEM_COMPRA_GADO"].asFloat())},
         {"ID_ACERTO", acerto()["ID_ACERTO"].value()}});
    if (lote.isNullOrEmpty()) return;
    InsereLoteAcerto(acerto()["ID_ACERTO"].asFloat(), lote.toDouble());
    AbreLotes();
}

void TF_NotaEntradaAcerto::B_ExcluiLoteClick(QObject*) {
    if (!MainTable || !Q_AcertoLote.Active() || Q_AcertoLote.IsEmpty()) return;
    // Asked before anything is written: any answer but yes leaves both the lot and the unsaved
    // settlement changes as they were.
    if (ui::confirm(u("Deseja excluir o registro?")) != ui::mrYes) return;
    gravaAcertoEditando();
    // Removes the link of the row the grid is on, identified by ID_ACERTO_LOTE; the key is read
    // before AbreLotes closes the query.
    ExcluiLoteAcerto(Q_AcertoLote["ID_ACERTO_LOTE"].asFloat());
    AbreLotes();
}

// Toggles the rate and expense fields with their labels, once LiberaFuncaoFaturamento has allowed
// it; a refusal changes nothing.
void TF_NotaEntradaAcerto::VisualizaDadosReaisClick(QObject*) {
    if (!LiberaFuncaoFaturamento(this, "F_NotaEntradaAcerto", "Visualiza dados Reais")) return;
    // The rate field alone decides for all four widgets, so they always end up in the same state.
    // isHidden reads the widget's own flag, whereas isVisible would also be false while the Lotes
    // page is in front.
    const bool mostra = DBEdit_AliquotaFunrural->isHidden();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_AliquotaFunrural, Label_AliquotaFunrural, DBEdit_Despesas,
                                                      Label_Despesa})
        w->setVisible(mostra);
}

} // namespace orbek
