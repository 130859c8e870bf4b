/*
 * Keeps the bonuses of purchase orders in a list filtered by company and optionally by one order,
 * with a dialog that also edits the bonus rows per lot. The list makes its dialog in FormCreate,
 * uses the same one for new, change and delete, and frees it in FormDestroy, so the dialog reloads
 * its lot rows each time it is shown. Writing happens on two levels: the bonus through the list's
 * MainTable, each lot row through the dialog's own cached query. A bonus in edit is therefore
 * saved before its lot rows are entered or added.
 */
#include "settlement/u_bonus.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace orbek {

ui::FormRef<TF_Bonus> F_Bonus;

namespace {

using ui::u;

const char* const kMsgJustificativa = "É necessário informar a justificativa! ";
const char* const kMoedaBonus = "##,###,##0.00";

// Tells whether a row still waits to be posted; a closed dataset counts as no. Despite the name,
// the callers ask it about the lot rows.
bool editandoBonus(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert);
}

// The text is trimmed, so a justification of blanks or line breaks counts as missing.
bool semJustificativa(db::DataSet& ds) {
    return QString::fromStdString(ds.FieldByName("JUSTIFICATIVA").asString()).trimmed().isEmpty();
}

} // namespace

// ---- The list ----

TF_Bonus::TF_Bonus(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_Bonus"));
    setCaption(u("Bônus"));
    resize(640, 420);

    MainTable.setName("MainTable");
    // An order of 0 switches the order condition off: with 0 the company's bonuses of all orders
    // come back, with 25 those of order 25. The company condition applies in both cases. b.*
    // brings the justification along, which the list does not show but the dialog edits.
    MainTable.SQL().setText(
        "/*PRG# 8411*/ select b.*, o.codigo_empresa"
        "  from orbek_pec.bonus_pecuarista b"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = b.id_ordem_compra_gado"
        " where o.codigo_empresa = :CODIGO_EMPRESA::double precision"
        "   and (:ID_ORDEM_COMPRA_GADO::double precision = 0"
        "        or b.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision)"
        " order by b.id_ordem_compra_gado, b.id_bonus_pecuarista");
    MainTable.ParamByName("CODIGO_EMPRESA").setValue(db::Value(0.0));
    MainTable.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value(0.0));
    UPD_MainTable.InsertSQL().setText(
        "/*PRG# 8411*/ insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade,"
        " justificativa) values (:ID_BONUS_PECUARISTA, :ID_ORDEM_COMPRA_GADO, :BONUS_FIDELIDADE, :JUSTIFICATIVA)");
    // The order is not among the updated columns: a bonus stays with the order it was inserted
    // for.
    UPD_MainTable.ModifySQL().setText(
        "/*PRG# 8411*/ update orbek_pec.bonus_pecuarista set bonus_fidelidade = :BONUS_FIDELIDADE,"
        " justificativa = :JUSTIFICATIVA where id_bonus_pecuarista = :OLD_ID_BONUS_PECUARISTA");
    UPD_MainTable.DeleteSQL().setText(
        "/*PRG# 8411*/ delete from orbek_pec.bonus_pecuarista where id_bonus_pecuarista = :OLD_ID_BONUS_PECUARISTA");

    Q_Empresa.setName("Q_Empresa");
    // Sorting by column 2 sorts by the displayed name, which starts with the padded code, so
    // "(03)" comes before "(12)". The position in this result matters: cmbEmpresaCloseUp finds the
    // company by it.
    Q_Empresa.SQL().setText(
        "/*PRG# 8411*/ select e.codigo_empresa, ('(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social)::varchar(120)"
        " as nome, e.uf from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1 order by 2");

    auto* barra = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(6, 4, 6, 4);
    lblEmpresa = new ui::Label(barra, QStringLiteral("lblEmpresa"), u("Empresa"));
    cmbEmpresa = new ui::ComboBox(barra, QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(320);
    linha->addWidget(lblEmpresa);
    linha->addWidget(cmbEmpresa);
    linha->addStretch(1);
    formLayout()->addWidget(barra);

    cxGrid1 = new ui::CxGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowSelect(true);
    cxGrid1->setDataSource(&DS_MainTable);
    cxGrid1->addColumn(QStringLiteral("ID_ORDEM_COMPRA_GADO"), u("Ordem Compra"), 110);
    ui::GridColumn* fidelidade = cxGrid1->addColumn(QStringLiteral("BONUS_FIDELIDADE"), u("Bônus Fidelidade"), 130);
    fidelidade->displayFormat = QString::fromLatin1(kMoedaBonus);
    fidelidade->changed();
    formLayout()->addWidget(cxGrid1, 1);
    cxGridTV = cxGrid1;

    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);
    B_Print->setVisible(false);
    Imprime1->setVisible(false);

    B_Novo->OnClick = ui::handler(this, &TF_Bonus::B_NovoClick);
    cxGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    // Qt emits activated for a choice by the user, not when code changes the index, so filling the
    // combo does not start a search. The call is guarded because exceptions must not leave a Qt
    // slot.
    connect(cmbEmpresa, &QComboBox::activated, this, [this](int) { ui::guarded(this, [this] { cmbEmpresaCloseUp(cmbEmpresa); }); });
    MainTable.AfterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.BeforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
}

TF_Bonus::~TF_Bonus() {
    // Detached first, since the handlers call methods of an object that is about to end.
    MainTable.AfterInsert = nullptr;
    MainTable.BeforePost = nullptr;
}

void TF_Bonus::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_BonusDetalhe = ui::create<TF_BonusDetalhe>(this);
    // The back pointer gives the dialog's lot search the order to search in.
    F_BonusDetalhe->Lista = this;
}

void TF_Bonus::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // Clearing the pointer after Free makes a second run do nothing instead of freeing twice.
    if (F_BonusDetalhe) {
        F_BonusDetalhe->Free();
        F_BonusDetalhe = nullptr;
    }
}

void TF_Bonus::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // The companies must be loaded before the search, which takes its company from the current row
    // of Q_Empresa.
    PreencheComboEmpresas(cmbEmpresa, Q_Empresa, "NOME");
    B_LocalizaClick(B_Localiza);
}

// Reads the company from the query's current row, not from the combo, so the two must stay on the
// same position. Without a company row the result is 0.
double TF_Bonus::EmpresaEscolhida() const {
    return Q_Empresa.Active() && !Q_Empresa.IsEmpty() ? Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat() : 0;
}

void TF_Bonus::cmbEmpresaCloseUp(QObject*) {
    const int i = cmbEmpresa->currentIndex();
    if (i < 0 || !Q_Empresa.Active()) return;
    // The combo counts from 0 and the records from 1, so index 2 selects record 3. This holds as
    // long as the combo lists the names in the order of the query.
    Q_Empresa.setRecNo(i + 1);
    B_LocalizaClick(B_Localiza);
}

void TF_Bonus::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable.Close();
    // Both filters are set between Close and Open. IdOrdemCompraGado has to be assigned before the
    // form is shown, as a later change is picked up only by the next search.
    MainTable.ParamByName("CODIGO_EMPRESA").setAsFloat(EmpresaEscolhida());
    MainTable.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    MainTable.Open();
}

// No dialog is created here; the one from FormCreate works directly on the list's table.
void TF_Bonus::B_NovoClick(QObject*) { F_BonusDetalhe->NovoRegistro(MainTable); }

void TF_Bonus::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (MainTable.IsEmpty()) return;
    F_BonusDetalhe->AlteraRegistro(MainTable);
}

void TF_Bonus::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (MainTable.IsEmpty()) return;
    F_BonusDetalhe->ExcluiRegistro(MainTable, true, ui::mrNone);
}

void TF_Bonus::MainTableAfterInsert(db::DataSet& ds) {
    // The key is known from the first moment of the insert, so lot rows started in the dialog can
    // copy it.
    ds.FieldByName("ID_BONUS_PECUARISTA")
        .setValue(db::Value(ProximaSequencia("orbek_pec.sq_bonus_pecuarista")));
    ds.FieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
}

void TF_Bonus::MainTableBeforePost(db::DataSet& ds) {
    // The message comes first because Abort leaves the method and stops the post.
    if (!semJustificativa(ds)) return;
    ui::error(u(kMsgJustificativa));
    Abort();
}

// ---- The dialog ----

TF_BonusDetalhe::TF_BonusDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_BonusDetalhe"));
    setCaption(u("Detalhes Bônus"));
    resize(760, 480);

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(10, 10, 10, 10);
    edtOrdemCompra = new ui::DBEdit(corpo, QStringLiteral("edtOrdemCompra"));
    edtOrdemCompra->setDataField(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    // Barred in the data link as well as in the widget, because the update statement would not
    // store a changed order.
    edtOrdemCompra->link().readOnly = true;
    edtOrdemCompra->setReadOnly(true);
    edtBonusFidelidade = new ui::DBNumberEdit(corpo, QStringLiteral("edtBonusFidelidade"));
    edtBonusFidelidade->setDataField(QStringLiteral("BONUS_FIDELIDADE"));
    edtBonusFidelidade->setDisplayFormat(QString::fromLatin1(kMoedaBonus));
    memJustificativa = new ui::DBMemo(corpo, QStringLiteral("memJustificativa"));
    memJustificativa->setDataField(QStringLiteral("JUSTIFICATIVA"));
    memJustificativa->setMaxLength(1024);
    grade->addWidget(new ui::Label(corpo, QStringLiteral("Label1"), u("Ordem de Compra")), 0, 0);
    grade->addWidget(edtOrdemCompra, 0, 1);
    grade->addWidget(new ui::Label(corpo, QStringLiteral("Label2"), u("Bônus Fidelidade")), 1, 0);
    grade->addWidget(edtBonusFidelidade, 1, 1);
    grade->addWidget(new ui::Label(corpo, QStringLiteral("Label3"), u("Justificativa")), 2, 0);
    grade->addWidget(memJustificativa, 2, 1);

    auto* lotes = new ui::GroupBox(corpo, QStringLiteral("GroupBox1"), u("Bônus Lote"));
    auto* colunaLotes = new QGridLayout(lotes);
    btnIncluiLote = new ui::SpeedButton(lotes, QStringLiteral("btnIncluiLote"), u("Inclui Item na Oferta"));
    btnExcluiLote = new ui::SpeedButton(lotes, QStringLiteral("btnExcluiLote"), u("Exclui Item da Oferta"));
    grdBonusLote = new ui::DBGrid(lotes, QStringLiteral("grdBonusLote"));
    grdBonusLote->setDataSource(&DS_BonusLote);
    // The lot column is added first and so has index 0, which the F3 handler below relies on. Its
    // button and F3 open the same search.
    ui::GridColumn* lote = grdBonusLote->addColumn(QStringLiteral("ID_LOTE_ABATE"), u("Lote"), 80);
    lote->kind = ui::GridColumn::Kind::Button;
    lote->OnButtonClick = ui::handler(this, &TF_BonusDetalhe::LotePesquisa);
    lote->changed();
    grdBonusLote->addColumn(QStringLiteral("BONUS_ACABAMENTO"), u("Bônus Acabamento"), 110);
    for (const auto& [campo, titulo] : {std::pair{"BONUS_PESO", "Bônus Peso"}, std::pair{"BONUS_IDADE", "Bônus Idade"},
                                        std::pair{"BONUS_UE", "Bônus U.E."}}) {
        ui::GridColumn* c = grdBonusLote->addColumn(QString::fromLatin1(campo), u(titulo), 100);
        c->displayFormat = QString::fromLatin1(kMoedaBonus);
        c->changed();
    }
    grdBonusLote->addColumn(QStringLiteral("JUSTIFICATIVA"), u("Justificativa"), 240);
    colunaLotes->addWidget(btnIncluiLote, 0, 0);
    colunaLotes->addWidget(btnExcluiLote, 0, 1);
    colunaLotes->addWidget(grdBonusLote, 1, 0, 1, 3);
    colunaLotes->setColumnStretch(2, 1);
    grade->addWidget(lotes, 3, 0, 1, 2);
    grade->setRowStretch(3, 1);
    formLayout()->addWidget(corpo, 1);

    // The whole justification is read (the grid shows its start), so a changed row never cuts it.
    Q_BonusLote.setName("Q_BonusLote");
    // The left join keeps a bonus row in the grid when it has no lot, as can happen with a row
    // that was just added. The joined lot number is read for information and is not written back.
    Q_BonusLote.SQL().setText(
        "/*PRG# 8411*/ select bl.id_bonus_pecuarista_lote, bl.id_bonus_pecuarista, bl.id_lote_abate, l.numero_lote,"
        " bl.bonus_peso, bl.bonus_acabamento, bl.bonus_idade, bl.bonus_ue, bl.justificativa,"
        " bl.bonus_peso_old, bl.bonus_acabamento_old, bl.bonus_idade_old, bl.bonus_ue_old, bl.usuario_alteracao,"
        " bl.data_alteracao"
        "  from orbek_pec.bonus_pecuarista_lote bl"
        "  left join orbek_pec.lote_abate l on l.id_lote_abate = bl.id_lote_abate"
        " where bl.id_bonus_pecuarista = :ID_BONUS_PECUARISTA::double precision"
        " order by bl.id_bonus_pecuarista_lote");
    // A post goes to the cache at first and reaches the database through the statements of
    // Upd_BonusLote when gravaLotes applies it.
    Q_BonusLote.setCachedUpdates(true);
    Q_BonusLote.setUpdateObject(&Upd_BonusLote);
    Upd_BonusLote.InsertSQL().setText(
        "/*PRG# 8411*/ insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista,"
        " id_lote_abate, bonus_peso, bonus_acabamento, bonus_idade, bonus_ue, justificativa) values"
        " (:ID_BONUS_PECUARISTA_LOTE, :ID_BONUS_PECUARISTA, :ID_LOTE_ABATE, :BONUS_PESO, :BONUS_ACABAMENTO, :BONUS_IDADE,"
        " :BONUS_UE, :JUSTIFICATIVA)");
    Upd_BonusLote.ModifySQL().setText(
        "/*PRG# 8411*/ update orbek_pec.bonus_pecuarista_lote set id_lote_abate = :ID_LOTE_ABATE, bonus_peso = :BONUS_PESO,"
        " bonus_acabamento = :BONUS_ACABAMENTO, bonus_idade = :BONUS_IDADE, bonus_ue = :BONUS_UE,"
        " justificativa = :JUSTIFICATIVA where id_bonus_pecuarista_lote = :OLD_ID_BONUS_PECUARISTA_LOTE");
    Upd_BonusLote.DeleteSQL().setText(
        "/*PRG# 8411*/ delete from orbek_pec.bonus_pecuarista_lote"
        " where id_bonus_pecuarista_lote = :OLD_ID_BONUS_PECUARISTA_LOTE");
    DS_BonusLote.setDataSet(&Q_BonusLote);

    Q_BonusLote.OnNewRecord = [this](db::DataSet& ds) { Q_BonusLoteNewRecord(ds); };
    Q_BonusLote.BeforePost = [this](db::DataSet& ds) { Q_BonusLoteBeforePost(ds); };
    // Post and delete share one handler, so neither leaves a change waiting in the cache.
    Q_BonusLote.AfterPost = [this](db::DataSet&) { gravaLotes(); };
    Q_BonusLote.AfterDelete = [this](db::DataSet&) { gravaLotes(); };
    btnIncluiLote->OnClick = ui::handler(this, &TF_BonusDetalhe::btnIncluiLoteClick);
    btnExcluiLote->OnClick = ui::handler(this, &TF_BonusDetalhe::btnExcluiLoteClick);
    grdBonusLote->OnEnter = ui::handler(this, &TF_BonusDetalhe::grdBonusLoteEnter);
    grdBonusLote->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers) {
        // F3 is taken over in the lot column alone; in the other columns it passes through
        // unchanged.
        if (k != Qt::Key_F3 || grdBonusLote->SelectedIndex() != 0) return;
        k = 0;
        LotePesquisa(s);
    };
}

TF_BonusDetalhe::~TF_BonusDetalhe() {
    // These handlers write to the database and call this object, so they are removed before the
    // query is destroyed.
    Q_BonusLote.OnNewRecord = nullptr;
    Q_BonusLote.BeforePost = nullptr;
    Q_BonusLote.AfterPost = nullptr;
    Q_BonusLote.AfterDelete = nullptr;
}

void TF_BonusDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The dialog is reused, so the rows of the bonus shown before must be replaced. Without a
    // MainTable the parameter is null, which equals no key in SQL, and the grid comes up empty.
    Q_BonusLote.Close();
    Q_BonusLote.ParamByName("ID_BONUS_PECUARISTA").setValue(
        MainTable ? MainTable->FieldByName("ID_BONUS_PECUARISTA").value() : db::Value());
    Q_BonusLote.Open();
}

// A bonus being changed is saved first (its lot rows are written at once, so it must exist).
void TF_BonusDetalhe::gravaBonusEmEdicao() {
    db::Query* m = MainTable;
    if (!m || m->State() != db::DataSetState::Edit) return;
    // Grava ends the edit, so the bonus is put back into edit and the user can go on typing. The
    // state is tested first: if saving did not lead back to Browse, no new edit is forced.
    Grava();
    if (m->State() == db::DataSetState::Browse) m->Edit();
}

// Writes the cached rows and then marks them as written. Without the second call the same change
// would still count as pending at the next post.
void TF_BonusDetalhe::gravaLotes() {
    Q_BonusLote.ApplyUpdates();
    Q_BonusLote.CommitUpdates();
}

// Entering the grid saves the bonus and then opens the current lot row for typing. An empty grid
// is left in Browse; a first row comes from the include button or the lot search.
void TF_BonusDetalhe::grdBonusLoteEnter(QObject*) {
    gravaBonusEmEdicao();
    if (Q_BonusLote.Active() && !Q_BonusLote.IsEmpty() && Q_BonusLote.State() == db::DataSetState::Browse)
        Q_BonusLote.Edit();
}

void TF_BonusDetalhe::btnIncluiLoteClick(QObject*) {
    gravaBonusEmEdicao();
    // A row still being typed is posted first. If its check refuses it, the exception leaves here
    // and no new row is appended over it.
    if (editandoBonus(Q_BonusLote)) Q_BonusLote.Post();
    Q_BonusLote.Append();
}

void TF_BonusDetalhe::btnExcluiLoteClick(QObject*) {
    if (!Q_BonusLote.Active() || Q_BonusLote.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo, ui::mrNone, u("Confirmação")) != ui::mrYes) return;
    // A row that was never posted does not exist in the database, so cancelling the insert is all
    // the removal it needs.
    if (Q_BonusLote.State() == db::DataSetState::Insert) {
        Q_BonusLote.Cancel();
        return;
    }
    // An open edit is dropped first, so that Delete acts on the stored row; AfterDelete then
    // writes the removal at once.
    if (Q_BonusLote.State() != db::DataSetState::Browse) Q_BonusLote.Cancel();
    Q_BonusLote.Delete();
}

void TF_BonusDetalhe::LotePesquisa(QObject*) {
    if (!Lista) return;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    // The order is passed as a parameter, so the search offers the lots of the list's order.
    ParametrosPesquisa parametros{{"ORDEM", db::Value(Lista->IdOrdemCompraGado)}};
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select id_lote_abate as \"Número\", id_ordem_compra_gado as \"Ordem Compra\", numero_lote as \"Lote\","
        " sequencia as \"Sequencia\" from orbek_pec.lote_abate"
        " where id_ordem_compra_gado = :ORDEM::double precision",
        1, 1, 1, pgWordSearch, {}, parametros);
    if (escolhido.isNullOrEmpty()) return;
    // The chosen lot needs a row that can take it: a new one if the grid is empty, otherwise the
    // current one in edit. A row already being typed is kept as it is.
    if (Q_BonusLote.State() == db::DataSetState::Browse) {
        if (Q_BonusLote.IsEmpty())
            Q_BonusLote.Append();
        else
            Q_BonusLote.Edit();
    }
    Q_BonusLote.FieldByName("ID_LOTE_ABATE").setValue(escolhido);
}

// Runs for every new lot row, whether the button or the lot search started it, so both get their
// key and the link to the bonus.
void TF_BonusDetalhe::Q_BonusLoteNewRecord(db::DataSet& ds) {
    ds.FieldByName("ID_BONUS_PECUARISTA_LOTE").setValue(db::Value(ProximaSequencia("orbek_pec.sq_bonus_pecuarista_lote")));
    if (db::Query* m = MainTable) ds.FieldByName("ID_BONUS_PECUARISTA").setValue(m->FieldByName("ID_BONUS_PECUARISTA").value());
}

void TF_BonusDetalhe::Q_BonusLoteBeforePost(db::DataSet& ds) {
    // State is Edit for a stored row that is being changed and Insert for a new one, so new rows
    // pass without the text.
    if (ds.State() != db::DataSetState::Edit || !semJustificativa(ds)) return;
    ui::error(u(kMsgJustificativa));
    Abort();
}

void TF_BonusDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    // A half-typed lot row is posted before closing; if it is refused, the exception skips the
    // rest of this method. The focus is then moved out of the grid, whose OnEnter would save and
    // start an edit.
    if (editandoBonus(Q_BonusLote)) Q_BonusLote.Post();
    edtBonusFidelidade->setFocus();
    TF_DetailGrid5::FormClose(Sender, Action);
}

} // namespace orbek
