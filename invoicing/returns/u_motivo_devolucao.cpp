/*
 * Lists return reasons by active or inactive status and edits one at a time in a detail form
 * working on the same dataset. The list form owns the query, its update statements and the data
 * source; the detail owns only its controls and the sector lookup. FormCreate builds the detail
 * and binds it, the list's buttons hand it the query, and closing it reopens the list. The two
 * forms find each other through the global references, and the list's buttons check theirs before
 * use.
 */
#include "invoicing/returns/u_motivo_devolucao.h"

#include "forms/controles_ficha.h"
#include "frame/u_orbek.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

// The detail's Fechamento reaches the list through the first reference; the list's buttons reach
// the detail through the second.
ui::FormRef<TF_MotivoDevolucao> F_MotivoDevolucao;
ui::FormRef<TF_MotivoDevolucaoDetalhe> F_MotivoDevolucaoDetalhe;

namespace {
const char* simNao(double Valor) { return Valor != 0 ? "Sim" : "Não"; }
// A null flag counts as 0, so simNao labels it "Não".
double numero(const db::Field& f) { return f.isNull() ? 0.0 : f.asFloat(); }
}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* Owner) : TF_EntryGrid2(Owner), DS_MotivoDevolucao(&Q_MotivoDevolucao) {
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    setCaption(ui::u("Motivo Devolução"));
    resize(640, 420);
    Q_MotivoDevolucao.setName("Q_MotivoDevolucao");
    // One query serves both views: ATIVO bound as 1 lists the active reasons, as 0 the inactive
    // ones. The two descricao_ labels are computed in the select and are not table columns, so the
    // write statements leave them out.
    Q_MotivoDevolucao.SQL().setText(
        "select /*PRG#5134*/ m.codigo_motivo_devolucao_venda, m.descricao, m.gera_entrada_estoque,"
        " m.efetua_abatimento_titulo, m.codigo_baixa_devolucao, m.deduzir_cota_venda, m.gera_debito_comissao_agente,"
        " m.instrucao_cobranca_com_envio, m.instrucao_cobranca_sem_envio, m.quebra_peso,"
        " case when m.quebra_peso = 0 then 'Não' else 'Sim' end as descricao_quebra_peso, m.confirmar_motivo,"
        " case when m.confirmar_motivo = 0 then 'Não' else 'Sim' end as descricao_confirmar,"
        " m.id_setor_ocorrencia_devolucao, m.ativo"
        "  from orbek_ven.motivo_devolucao_venda m"
        " where m.ativo = :ATIVO::double precision"
        " order by m.codigo_motivo_devolucao_venda");
    Q_MotivoDevolucao.setCachedUpdates(true);
    // Only these columns are kept here; the reason's other switches belong to other screens.
    UpdateSQL1.ModifySQL().setText(
        "update orbek_ven.motivo_devolucao_venda set descricao = :DESCRICAO, quebra_peso = :QUEBRA_PESO::double precision,"
        " confirmar_motivo = :CONFIRMAR_MOTIVO::double precision,"
        " id_setor_ocorrencia_devolucao = :ID_SETOR_OCORRENCIA_DEVOLUCAO::double precision,"
        " ativo = :ATIVO::double precision"
        " where codigo_motivo_devolucao_venda = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA::double precision");
    // The switches this screen does not keep are left out, so a new row gets the database's
    // defaults for them.
    UpdateSQL1.InsertSQL().setText(
        "insert into orbek_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso,"
        " confirmar_motivo, id_setor_ocorrencia_devolucao, ativo)"
        " values (:CODIGO_MOTIVO_DEVOLUCAO_VENDA::double precision, :DESCRICAO, :QUEBRA_PESO::double precision,"
        " :CONFIRMAR_MOTIVO::double precision, :ID_SETOR_OCORRENCIA_DEVOLUCAO::double precision, :ATIVO::double precision)");
    UpdateSQL1.DeleteSQL().setText(
        "delete from orbek_ven.motivo_devolucao_venda"
        " where codigo_motivo_devolucao_venda = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA::double precision");
    Q_MotivoDevolucao.setUpdateObject(&UpdateSQL1);
    Q_MotivoDevolucao.AfterInsert = [](db::DataSet& d) {
        // The code is taken when the row is inserted, not when it is saved, so the detail can
        // already show it in DBText1.
        d.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").setAsFloat(ProximaSequencia("Orbek_Ven.Sq_Motivo_Devolucao_Venda"));
        d.FieldByName("QUEBRA_PESO").setAsFloat(0);
        // Each flag and its label are set as a pair: confirmation starts at 1 with "Sim", weight
        // loss at 0 with "Não".
        d.FieldByName("CONFIRMAR_MOTIVO").setAsFloat(1);
        d.FieldByName("DESCRICAO_CONFIRMAR").setAsString("Sim");
        d.FieldByName("DESCRICAO_QUEBRA_PESO").setAsString("Não");
        // A new reason starts active, so one added from the "Inativo" view and saved unchanged is
        // absent when that view reopens.
        d.FieldByName("ATIVO").setAsFloat(1);
    };
    // The grid shows the saved row without reopening.
    Q_MotivoDevolucao.BeforePost = [](db::DataSet& d) {
        // The labels are derived again from the flags at each post: ticking the weight-loss box
        // stores 1, and the label turns to "Sim".
        d.FieldByName("DESCRICAO_QUEBRA_PESO").setAsString(simNao(numero(d.FieldByName("QUEBRA_PESO"))));
        d.FieldByName("DESCRICAO_CONFIRMAR").setAsString(simNao(numero(d.FieldByName("CONFIRMAR_MOTIVO"))));
    };

    rdgAtivos = new ui::RadioGroup(this, QStringLiteral("rdgAtivos"));
    rdgAtivos->setItems({ui::u("Ativo"), ui::u("Inativo")});
    rdgAtivos->setColumns(2);
    rdgAtivos->setItemIndex(0);
    formLayout()->addWidget(rdgAtivos);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), ui::u("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), ui::u("Descrição"), 300);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO_QUEBRA_PESO"), ui::u("Quebra de Peso"), 100);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO_CONFIRMAR"), ui::u("Confirmar Motivo"), 110);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MotivoDevolucao);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    // Assigned after the initial index is set, so building the form does not open the query; the
    // first opening comes from FormShow.
    rdgAtivos->OnClick = [this](QObject*) { Reabre(); };
    // B_NovoClick is not declared as an override, unlike the other button handlers, and is wired
    // by hand here.
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) {
        // A double click edits only while the edit button is enabled, so it cannot get round a
        // disabled button.
        if (B_Altera->isEnabled()) B_AlteraClick(s);
    };
}

// Members are destroyed before the base class deletes the child widgets, so the grid would outlive
// its data source. It is detached here first, and the query's handlers are cleared.
TF_MotivoDevolucao::~TF_MotivoDevolucao() {
    Q_MotivoDevolucao.AfterInsert = nullptr;
    Q_MotivoDevolucao.BeforePost = nullptr;
    DBGrid1->setDataSource(nullptr);
}

// Index 1 gives 0; any other index, including no selection, gives 1, the active view.
int TF_MotivoDevolucao::Ativo() const { return rdgAtivos->ItemIndex() == 1 ? 0 : 1; }

void TF_MotivoDevolucao::Reabre() {
    Q_MotivoDevolucao.Close();
    // The parameter is set while the query is closed, so the new opening selects by the current
    // view.
    Q_MotivoDevolucao.ParamByName("ATIVO").setAsFloat(Ativo());
    Q_MotivoDevolucao.Open();
    if (DBGrid1->isVisible()) DBGrid1->setFocus();
}

void TF_MotivoDevolucao::FormCreate(QObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_MotivoDevolucao;
    try {
        auto* d = ui::create<TF_MotivoDevolucaoDetalhe>(this);
        d->Liga(&DS_MotivoDevolucao);
        // Assigned only after creation and binding have both succeeded. If either throws, the
        // reference is not set here and the new, edit and delete handlers skip the detail.
        F_MotivoDevolucaoDetalhe = d;
    } catch (...) {
        // The list stays usable for viewing without its detail.
    }
}

void TF_MotivoDevolucao::FormShow(QObject* Sender) {
    // The base show runs without a main table, so it has none to act on before ATIVO has a value;
    // Reabre then sets the value and opens the query.
    MainTable = nullptr;
    TF_EntryGrid2::FormShow(Sender);
    MainTable = &Q_MotivoDevolucao;
    Reabre();
}

void TF_MotivoDevolucao::FormDestroy(QObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    // The detail's controls are bound to this form's data source, so the detail is released along
    // with the list.
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->Free();
}

void TF_MotivoDevolucao::B_NovoClick(QObject*) {
    // The list's own query is passed, so the detail inserts into the dataset the grid displays.
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->NovoRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->AlteraRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->ExcluiRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_PrintClick(QObject* Sender) {
    // Grid is pointed at this list again, so the base handler prints from it whatever Grid held
    // before.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    setCaption(ui::u("Motivo Devolução Detalhe"));
    setClientSize(460, 220);
    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    int linha = 0;
    DBText1 = neTexto(this, "DBText1", "CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    DBEdit1 = neEdit(this, "DBEdit1", "DESCRICAO", 300);
    auto caixa = [this](const char* Nome, const char* Campo, const char* Texto) {
        auto* c = new ui::DBCheckBox(this, QString::fromLatin1(Nome), ui::u(Texto));
        c->setDataField(QString::fromLatin1(Campo));
        // The boxes write 1 and 0, the values that simNao, the ATIVO filter and the lock in
        // PreparaExibicao test for.
        c->ValueChecked = db::Value(1.0);
        c->ValueUnchecked = db::Value(0.0);
        return c;
    };
    ckbQuebraPeso = caixa("ckbQuebraPeso", "QUEBRA_PESO", "Quebra de Peso");
    ckbConfirmar = caixa("ckbConfirmar", "CONFIRMAR_MOTIVO", "Confirmar Motivo na Recepção Física");
    ckbAtivo = caixa("ckbAtivo", "ATIVO", "Ativo");
    qrySetorOcorrenciaDevolucao.setName("qrySetorOcorrenciaDevolucao");
    qrySetorOcorrenciaDevolucao.SQL().setText(
        "select id_setor_ocorrencia_devolucao, descricao from orbek_ven.setor_ocorrencia_devolucao order by descricao");
    DS_SetorOcorrenciaDevolucao.setDataSet(&qrySetorOcorrenciaDevolucao);
    cmbSetorOcorrenciaDevolucao = new ui::DBLookupComboBox(this, QStringLiteral("cmbSetorOcorrenciaDevolucao"));
    // The lookup uses two sources: the chosen id is stored in the reason's row, bound later by
    // Liga, while the choices come from the sector query here.
    cmbSetorOcorrenciaDevolucao->setDataField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    cmbSetorOcorrenciaDevolucao->setListSource(&DS_SetorOcorrenciaDevolucao);
    cmbSetorOcorrenciaDevolucao->setKeyField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    cmbSetorOcorrenciaDevolucao->setListField(QStringLiteral("DESCRICAO"));
    neLinha(g, linha, this, "Código", {DBText1});
    neLinha(g, linha, this, "Descrição", {DBEdit1});
    neLinha(g, linha, this, "", {ckbQuebraPeso});
    neLinha(g, linha, this, "", {ckbConfirmar});
    neLinha(g, linha, this, "Setor Ocorrência", {cmbSetorOcorrenciaDevolucao});
    neLinha(g, linha, this, "", {ckbAtivo});
    FirstTabField = DBEdit1;
}

// A new data control must be added to this list, or it stays without a data source.
void TF_MotivoDevolucaoDetalhe::Liga(db::DataSource* Ds) {
    for (ui::DataAware* d : std::initializer_list<ui::DataAware*>{DBText1, DBEdit1, ckbQuebraPeso, ckbConfirmar,
                                                                  cmbSetorOcorrenciaDevolucao, ckbAtivo})
        d->setDataSource(Ds);
}

void TF_MotivoDevolucaoDetalhe::PreparaExibicao() {
    bool travado = false;
    // The lock is decided once per show: an existing row with 1 is locked, one with 0 or null
    // stays editable, and a row being inserted is never locked. Ticking the box therefore locks it
    // only from the next show.
    if (MainTable && MainTable->Active() && MainTable->State() != db::DataSetState::Insert) {
        const db::Field& f = MainTable->FieldByName("QUEBRA_PESO");
        travado = !f.isNull() && f.asFloat() == 1;
    }
    ui::setDataReadOnly(ckbQuebraPeso, travado);
    // Closing before opening reads the sectors afresh at each show.
    qrySetorOcorrenciaDevolucao.Close();
    qrySetorOcorrenciaDevolucao.Open();
}

void TF_MotivoDevolucaoDetalhe::Fechamento() {
    qrySetorOcorrenciaDevolucao.Close();
    // The list is read again whether or not anything was saved. A reason switched from active to
    // inactive and saved leaves the "Ativo" view at this point.
    if (F_MotivoDevolucao) F_MotivoDevolucao->Reabre();
}

void TF_MotivoDevolucaoDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    Fechamento();
}

void TF_MotivoDevolucaoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    PreparaExibicao();
}

}  // namespace orbek
