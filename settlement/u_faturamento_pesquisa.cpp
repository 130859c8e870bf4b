/*
 * Collects search choices in a tabbed dialog, packs them into a CriteriosFaturamento and hands
 * them to the settlement list, which runs the queries. Page building, entity lookups and period
 * handling are delegated to helpers that work on this dialog's controls. PreparaConsultas has to
 * run before the dialog is used, because the species list and the entity-type lookups depend on
 * the queries it opens. The button and the menu item for searching share one handler, which the
 * shortcuts panel also triggers by clicking the button.
 */
#include "settlement/u_faturamento_pesquisa.h"

#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/u_faturamento_entrada.h"

#include <QGridLayout>

namespace orbek {

ui::FormRef<TF_FaturamentoPesquisa> F_FaturamentoPesquisa;

namespace {

using ui::u;

} // namespace

TF_FaturamentoPesquisa::TF_FaturamentoPesquisa(QWidget* Owner) : TF_Pesquisa5(Owner) {
    setObjectName(QStringLiteral("F_FaturamentoPesquisa"));
    setCaption(u("Pesquisa Ordens de Compra"));

    ConfiguraConsultasPesquisa(Q_Tipo_Entidade, Q_EspecieGado);
    // Has to come before the layouts below, which use the tab sheets it returns as parents.
    const PaginasPesquisa paginas = MontaPaginasPesquisa(*this);
    SpeedButton1 = paginas.SpeedButton1;
    Atalhos1 = PopupMenu1->addItem(QStringLiteral("Atalhos1"), u("Atalhos"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    Atalhos1->setVisible(false);

    PageControl1 = paginas.PageControl1;
    TabDetalhes = paginas.TabDetalhes;
    TabPeriodo = paginas.TabPeriodo;
    TabSituacao = paginas.TabSituacao;

    auto* g = new QGridLayout(TabDetalhes);
    g->addWidget(new ui::Label(TabDetalhes, {}, u("Número OC")), 0, 0);
    NumEdit6 = new ui::NumberEdit(TabDetalhes, QStringLiteral("NumEdit6"));
    NumEdit6->setDecimals(0);
    NumEdit6->setFixedWidth(90);
    g->addWidget(NumEdit6, 0, 1);
    // The last three arguments are members still unset at this point; the helper fills them in,
    // and the handler assignments further down dereference them.
    LinhaEntidadePesquisa(g, TabDetalhes, 1, "Assessor", "NumEdit4", "SpeedButton2", "Pesquisa assessores", "Label6",
                          NumEdit4, SpeedButton2, Label6);
    LinhaEntidadePesquisa(g, TabDetalhes, 2, "Pecuarista", "NumEdit5", "SpeedButton3", "Pesquisa pecuaristas", "Label7",
                          NumEdit5, SpeedButton3, Label7);
    g->addWidget(new ui::Label(TabDetalhes, {}, u("Espécie")), 3, 0);
    DBLookupComboBox1 = new ui::ComboBox(TabDetalhes, QStringLiteral("DBLookupComboBox1"));
    g->addWidget(DBLookupComboBox1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);

    auto* p = new QGridLayout(TabPeriodo);
    RadioGroup1 = new ui::RadioGroup(TabPeriodo, QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({u("Ordem de Compra"), u("Abate"), u("Fechamento"), u("Emissão")});
    // Counting from 0, index 1 preselects "Abate", so reordering the items above changes the
    // default date.
    RadioGroup1->setItemIndex(1);
    p->addWidget(RadioGroup1, 0, 0, 1, 2);
    CheckBox7 = new ui::CheckBox(TabPeriodo, QStringLiteral("CheckBox7"), u("Selecionar Data"));
    CheckBox7->setChecked(true);
    p->addWidget(CheckBox7, 1, 0, 1, 2);
    p->addWidget(new ui::Label(TabPeriodo, {}, u("Data Inicial")), 2, 0);
    RedivaDateTimeEdit1 = new ui::DateEdit(TabPeriodo, QStringLiteral("RedivaDateTimeEdit1"));
    p->addWidget(RedivaDateTimeEdit1, 2, 1);
    p->addWidget(new ui::Label(TabPeriodo, {}, u("Data Final")), 3, 0);
    RedivaDateTimeEdit2 = new ui::DateEdit(TabPeriodo, QStringLiteral("RedivaDateTimeEdit2"));
    p->addWidget(RedivaDateTimeEdit2, 3, 1);
    p->setRowStretch(4, 1);

    // Only "Recebidas" may be chosen (and is); the other situations stay clear.
    auto* s = new QGridLayout(TabSituacao);
    // One flag both ticks and enables a box, so passing true for another situation makes it
    // preselected and also open to the user. The lambda captures by reference and is used only
    // inside this constructor.
    const auto caixa = [&](const char* nome, const char* texto, bool marcada, int r, int c) {
        ui::CheckBox* b = CaixaSituacaoPesquisa(s, TabSituacao, nome, texto, marcada, r, c);
        b->setEnabled(marcada);
        return b;
    };
    CheckBox1 = caixa("CheckBox1", "Pendentes", false, 0, 0);
    CheckBox2 = caixa("CheckBox2", "Fechadas", false, 1, 0);
    CheckBox3 = caixa("CheckBox3", "Recebidas", true, 2, 0);
    CheckBox4 = caixa("CheckBox4", "Calculadas", false, 0, 1);
    CheckBox5 = caixa("CheckBox5", "Aprovadas", false, 1, 1);
    CheckBox6 = caixa("CheckBox6", "Canceladas", false, 2, 1);
    s->setRowStretch(3, 1);
    resize(480, 260);

    // Taken from the workstation's clock. FormShow leaves the dates alone, so a dialog kept past
    // midnight holds the old day until PreparaConsultas runs again.
    const QDate hoje = ui::workstationNow().date();
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);

    // Lets the form see keys before the focused edit does; without it FormKeyDown would miss the
    // combination while a field has the focus.
    KeyPreview = true;
    OnShow = ui::handler(this, &TF_FaturamentoPesquisa::FormShow);
    // The key is passed on by reference, so the zero that FormKeyDown writes gets back to the
    // caller.
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    SpeedButton1->OnClick = ui::handler(this, &TF_FaturamentoPesquisa::SpeedButton1Click);
    Localizar1->OnClick = ui::handler(this, &TF_FaturamentoPesquisa::SpeedButton1Click);
    Atalhos1->OnClick = ui::handler(this, &TF_FaturamentoPesquisa::Atalhos1Click);
    SpeedButton2->OnClick = ui::handler(this, &TF_FaturamentoPesquisa::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &TF_FaturamentoPesquisa::SpeedButton3Click);
    NumEdit4->OnExit = ui::handler(this, &TF_FaturamentoPesquisa::NumEdit4Exit);
    NumEdit5->OnExit = ui::handler(this, &TF_FaturamentoPesquisa::NumEdit5Exit);
    CheckBox7->OnClick = ui::handler(this, &TF_FaturamentoPesquisa::CheckBox7Click);
    // F3 in a code edit clicks its lookup button.
    NumEdit4->OnKeyDown = ui::AtalhoF3(SpeedButton2);
    NumEdit5->OnKeyDown = ui::AtalhoF3(SpeedButton3);
}

// Prefers the list that is this dialog's parent and falls back to the global one. Either may be
// absent, so the result can be null and callers test it.
TF_FaturamentoEntrada* TF_FaturamentoPesquisa::lista() const {
    if (auto* l = qobject_cast<TF_FaturamentoEntrada*>(parentWidget())) return l;
    return F_FaturamentoEntrada;
}

// The steps depend on each other: the species query must be open before the combo is filled, and
// the combo filled before the row with key 0 ("<Todas>") can be found and selected.
void TF_FaturamentoPesquisa::PreparaConsultas() {
    AbreConsultasPesquisa(Q_Tipo_Entidade, Q_EspecieGado);
    CarregaEspeciesPesquisa(DBLookupComboBox1, Q_EspecieGado);
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0.0));
    const QDate hoje = ui::workstationNow().date();
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);
}

CriteriosFaturamento TF_FaturamentoPesquisa::Criterios() const {
    CriteriosFaturamento c;
    // Without a list the company keeps the default of CriteriosFaturamento.
    if (const TF_FaturamentoEntrada* l = lista()) c.Empresa = l->EmpresaEscolhida();
    c.CodigoAssessor = NumEdit4->asFloat();
    c.Assessor = assessor;
    c.CodigoPecuarista = NumEdit5->asFloat();
    c.Proprietario = proprietario;
    c.Especie = EspecieEscolhidaPesquisa(DBLookupComboBox1);
    c.OrdemCompra = NumEdit6->asFloat();
    // Takes the whole dialog because the period and the situations are read from its controls.
    LePeriodoSituacaoPesquisa(c, *this);
    return c;
}

void TF_FaturamentoPesquisa::FormShow(QObject*) {
    // Goes back to the row with key 0, which is there only once PreparaConsultas has loaded the
    // combo.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0.0));
    NumEdit4->setValue(0.0);
    NumEdit5->setValue(0.0);
    Label6->clear();
    Label7->clear();
}

void TF_FaturamentoPesquisa::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    // The hidden item's key combination (a hidden menu item fires no short-cut of its own).
    if (QKeySequence(QKeyCombination(Shift, Qt::Key(Key))) == Atalhos1->ShortCut()) {
        // Cleared before the call, so the key counts as handled even if opening the panel throws.
        Key = 0;
        Atalhos1Click(Atalhos1);
    }
}

// The box's new state is handed over together with the controls it governs: the choice of date and
// both date edits.
void TF_FaturamentoPesquisa::CheckBox7Click(QObject*) {
    MarcaPeriodoPesquisa(CheckBox7->Checked(), RadioGroup1, RedivaDateTimeEdit1, RedivaDateTimeEdit2);
}

void TF_FaturamentoPesquisa::SpeedButton2Click(QObject*) {
    // The type name is a lookup key into Q_Tipo_Entidade, not a caption. It must match the name
    // used in NumEdit4Exit, or the search and the check would work on different entity types.
    PesquisaEntidadeEdit(this, NumEdit4, IdTipoPesquisa(Q_Tipo_Entidade, "Assessor"));
}
void TF_FaturamentoPesquisa::SpeedButton3Click(QObject*) {
    PesquisaEntidadeEdit(this, NumEdit5, IdTipoPesquisa(Q_Tipo_Entidade, "Pecuarista"));
}

// Checks the typed code against the adviser type on leaving the field. The last argument,
// assessor, is the value that Criterios passes on beside the code itself.
void TF_FaturamentoPesquisa::NumEdit4Exit(QObject*) {
    SaidaEntidadePesquisa(NumEdit4, Label6, IdTipoPesquisa(Q_Tipo_Entidade, "Assessor"),
                          "O Código selecionado não é um assessor válido! ", assessor);
}

// The rancher's counterpart: same helper, but with its own type, message and label, and with
// proprietario as the member that Criterios reads.
void TF_FaturamentoPesquisa::NumEdit5Exit(QObject*) {
    SaidaEntidadePesquisa(NumEdit5, Label7, IdTipoPesquisa(Q_Tipo_Entidade, "Pecuarista"),
                          "O Código selecionado não é um pecuarista válido! ", proprietario);
}

void TF_FaturamentoPesquisa::SpeedButton1Click(QObject*) {
    TF_FaturamentoEntrada* l = lista();
    if (!l) return;
    const CriteriosFaturamento c = Criterios();
    // Runs before the list is touched. Nothing is returned to test here, so a refused period can
    // stop the search only by throwing, which leaves the list's present rows as they are.
    ValidaPeriodoFaturamento(c);
    l->Pesquisa(c);
}

void TF_FaturamentoPesquisa::Atalhos1Click(QObject*) {
    // Passes the dialog itself as owner, so the login and the panel belong to this window and not
    // to the list behind it.
    if (TF_FaturamentoEntrada* l = lista()) l->AbreAtalhos(this);
}

} // namespace orbek
