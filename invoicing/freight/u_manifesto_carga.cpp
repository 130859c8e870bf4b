/*
 * Builds the cargo manifest list window: a company combo and three situation check boxes choose
 * the rows, a grid shows them, and tool bar buttons act on the current row. Clicks and filter
 * changes go through acao, which copies the controls into Empresa and Situacoes, runs the step and
 * then sets the buttons again. Showing the window opens the company list first, places the combo
 * on the current company and only then loads the manifests. New and edit open the detail dialog on
 * this same object and reload the list when it closes.
 */
#include "invoicing/freight/u_manifesto_carga.h"

#include "frame/u_orbek.h"
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "invoicing/freight/u_manifesto_carga_detalhe.h"
#include "platform/ui/exceptions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace orbek {

namespace {

QString txManifesto(const char* t) { return QString::fromUtf8(t); }

struct ColunaGradeManifesto {
    const char* campo;
    const char* titulo;
    int largura;
};
// The order here is the order of the grid's columns, as the constructor adds them one by one.
const ColunaGradeManifesto kColunasGradeManifesto[] = {
    {"NUMERO_MANIFESTO", "Número", 70}, {"DATA_EMISSAO", "Emissão", 80},   {"NUMERO_CTRC", "CTRC", 70},
    {"VALOR_TOTAL", "Valor Total", 90}, {"REMETENTE", "Remetente", 200},   {"DESTINATARIO", "Destinatário", 200},
    {"OBSERVACAO", "Observação", 220},
};

} // namespace

ui::FormRef<TF_ManifestoCarga> F_ManifestoCarga;

// A null Banco falls back to the database that a newly made query is bound to. The ManifestoCarga
// base is built before Q_Empresa, which takes its connection from banco().
TF_ManifestoCarga::TF_ManifestoCarga(QWidget* Owner, db::Database* Banco)
    : TF_EntryGrid2(Owner), ManifestoCarga(Banco ? *Banco : *db::Query().database()), Q_Empresa(banco()),
      DS_ManifestoCarga(&Q_ManifestoCarga), DS_Empresa(&Q_Empresa) {
    Janela = this;
    setObjectName(QStringLiteral("F_ManifestoCarga"));
    setCaption(txManifesto(kCaptionManifestoCarga));
    resize(980, 560);
    MainTable = &Q_ManifestoCarga;
    MainTableFiltro = &Q_ManifestoCarga;
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().setText(SqlEmpresasFrete());
    Q_ManifestoCarga.setName("Q_ManifestoCarga");
    // The format is set at each opening, and FindField lets a result without VALOR_TOTAL pass.
    Q_ManifestoCarga.AfterOpen = [](db::DataSet& d) {
        if (db::Field* f = d.FindField("VALOR_TOTAL")) f->setDisplayFormat(",0.00");
    };
    // What a manifest allows depends on its situation, so moving to another row sets the buttons
    // again.
    Q_ManifestoCarga.AfterScroll = [this](db::DataSet&) { AtualizaBotoes(); };

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setMinimumWidth(300);
    cbGeradas = new ui::CheckBox(Panel1, QStringLiteral("cbGeradas"), txManifesto("Geradas"));
    // Ticked before OnClick is assigned further down, so this first value cannot start a load
    // before the window is shown.
    cbGeradas->setChecked(true);
    cbGeradas->setStyleSheet(QStringLiteral("color: blue"));
    cbImpressos = new ui::CheckBox(Panel1, QStringLiteral("cbImpressos"), txManifesto("Impressos"));
    cbCancelados = new ui::CheckBox(Panel1, QStringLiteral("cbCancelados"), txManifesto("Cancelados"));
    cbCancelados->setStyleSheet(QStringLiteral("color: red"));
    linha->addWidget(new QLabel(txManifesto("Empresa"), Panel1));
    linha->addWidget(DBLookupComboBox1);
    for (ui::CheckBox* c : {cbGeradas, cbImpressos, cbCancelados}) linha->addWidget(c);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    for (const ColunaGradeManifesto& c : kColunasGradeManifesto)
        DBGrid1->addColumn(txManifesto(c.campo), txManifesto(c.titulo), c.largura);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_ManifestoCarga);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    B_Print->setHint(txManifesto("Imprime o Manifesto"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), txManifesto("Cancelar"));
    B_Libera = ToolBar1->addButton(QStringLiteral("B_Libera"), txManifesto("Liberar"));

    B_Novo->OnClick = [this](QObject*) { acao([this] { B_NovoClick(); }); };
    B_Cancela->OnClick = [this](QObject*) { acao([this] { B_CancelaClick(); }); };
    B_Libera->OnClick = [this](QObject*) { acao([this] { B_LiberaClick(); }); };
    for (ui::CheckBox* c : {cbGeradas, cbImpressos, cbCancelados})
        c->OnClick = [this](QObject*) { acao([this] { Atualizar(); }); };
    // The activated signal comes only from a choice by the user, so placing the combo from code in
    // FormShow does not cause a second load.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { acao([this] { Atualizar(); }); });
    DBGrid1->OnDblClick = [this](QObject* s) {
        // A double click bypasses the button itself, so its enabled state is tested here to keep
        // the update right and the situation rule in force.
        if (B_Altera->isEnabled()) B_AlteraClick(s);
    };
    DBGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        // The current cell counts as selected only while the grid has the focus.
        const bool selecionada = cell.selected || (cell.current && DBGrid1->hasFocus());
        style.text = CorManifesto(cell.valueOf(QStringLiteral("SITUACAO")).toString(), selecionada);
    };
}

// The handlers capture this and reach the buttons, so they are dropped first. The grid and the
// combo are child widgets that the QWidget base deletes after the data source members are gone, so
// they must let go of them here.
TF_ManifestoCarga::~TF_ManifestoCarga() {
    Q_ManifestoCarga.AfterScroll = nullptr;
    Q_ManifestoCarga.AfterOpen = nullptr;
    DBGrid1->setDataSource(nullptr);
    DBLookupComboBox1->setListSource(nullptr);
}

template <class F>
void TF_ManifestoCarga::acao(F&& Passo) {
    // The catch sets the buttons even when the step fails, then rethrows so that guarded still
    // receives the error.
    ui::guarded(this, [&] {
        leControles();
        try {
            Passo();
        } catch (...) {
            AtualizaBotoes();
            throw;
        }
        AtualizaBotoes();
    });
}

void TF_ManifestoCarga::leControles() {
    const db::Value chave = DBLookupComboBox1->KeyValue();
    // With no company chosen in the combo, Empresa keeps its previous value.
    if (!chave.isNull()) Empresa = chave.toDouble();
    Situacoes = SituacoesManifesto{cbGeradas->Checked(), cbImpressos->Checked(), cbCancelados->Checked()};
}

void TF_ManifestoCarga::FormShow(QObject* Sender) {
    // The base reads the rights; the list opens once the company is known.
    MainTable = nullptr;
    TF_EntryGrid2::FormShow(Sender);
    MainTable = &Q_ManifestoCarga;
    ui::guarded(this, [&] {
        Q_Empresa.Close();
        Q_Empresa.Open();
        const db::Value atual = EmpresaAtual(&banco());
        Empresa = atual.isNull() ? 0 : atual.toDouble();
        MostraEmpresaLista(*DBLookupComboBox1, Q_Empresa, Empresa);
        AtualizarTela();
        frete = 0;
    });
}

// Does the same reading, loading and button update as acao but without guarded, so an error
// reaches the caller.
void TF_ManifestoCarga::AtualizarTela() {
    leControles();
    Atualizar();
    AtualizaBotoes();
}

// Returns 0 for a closed or empty list; the callers take 0 as "no current manifest" and do
// nothing.
double TF_ManifestoCarga::ManifestoAtual() {
    if (!Q_ManifestoCarga.Active() || Q_ManifestoCarga.IsEmpty()) return 0;
    return Q_ManifestoCarga.FieldByName("ID_MANIFESTO_CARGA").asFloat();
}

// New, edit and delete need the user's right, and the last two also a row whose situation allows
// them: with NO_Update set, B_Altera stays off even if b.Altera is true. Print, release and cancel
// depend on the row and its situation alone.
void TF_ManifestoCarga::AtualizaBotoes() {
    const bool linha = ManifestoAtual() != 0;
    const BotoesManifesto b =
        BotoesParaManifesto(linha ? Q_ManifestoCarga.FieldByName("SITUACAO").asString() : std::string());
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setEnabled(linha && !NO_Update && b.Altera);
    B_Exclui->setEnabled(linha && !NO_Delete && b.Exclui);
    B_Print->setEnabled(linha && b.Print);
    B_Libera->setEnabled(linha && b.Libera);
    B_Cancela->setEnabled(linha && b.Cancela);
    gemeosSeguemBotoes(true);
}

// DialogoDetalhe, when set, takes the place of the modal exec. The list is reloaded however the
// dialog was closed.
void TF_ManifestoCarga::mostraDetalhe(TF_ManifestoCargaDetalhe& Detalhe) {
    if (DialogoDetalhe) DialogoDetalhe(Detalhe);
    else Detalhe.exec();
    Atualizar();
}

void TF_ManifestoCarga::B_NovoClick() {
    // NumeroCtrc is passed on only while frete is 1: with frete 1 and NumeroCtrc 512 the dialog
    // receives 512, with any other frete it receives 0.
    TF_ManifestoCargaDetalhe detalhe(*this, frete == 1 ? NumeroCtrc : 0, this);
    mostraDetalhe(detalhe);
}

void TF_ManifestoCarga::B_AlteraClick(QObject* Sender) {
    // The base handler runs first and outside acao; the overload without parameters then does the
    // work.
    TF_EntryGrid2::B_AlteraClick(Sender);
    acao([this] { B_AlteraClick(); });
}

void TF_ManifestoCarga::B_AlteraClick() {
    const double id = ManifestoAtual();
    if (id == 0) return;
    TF_ManifestoCargaDetalhe detalhe(*this, 0, this, id);
    mostraDetalhe(detalhe);
}

void TF_ManifestoCarga::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    acao([this] { B_ExcluiClick(); });
}

void TF_ManifestoCarga::B_ExcluiClick() {
    // The key is taken from the current row before the deletion, and the reload afterwards removes
    // that row from the grid.
    const double id = ManifestoAtual();
    if (id == 0) return;
    ExcluiManifesto(id);
    Atualizar();
}

void TF_ManifestoCarga::B_CancelaClick() {
    if (const double id = ManifestoAtual()) Cancela(id);
}

void TF_ManifestoCarga::B_LiberaClick() {
    if (const double id = ManifestoAtual()) VoltaGerado(id);
}

void TF_ManifestoCarga::B_PrintClick(QObject*) {
    acao([this] { B_PrintClick(); });
}

void TF_ManifestoCarga::B_PrintClick() {
    if (const double id = ManifestoAtual()) Imprime(id);
}

} // namespace orbek
