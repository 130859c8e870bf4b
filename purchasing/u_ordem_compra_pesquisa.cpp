/*
 * Lets the user choose search criteria for purchase orders and applies them to the order list and
 * its totals. The edits hold typed codes, and their exit handlers pass the matching ids on to the
 * assessor and proprietario members. Criterios gathers controls and members into a plain
 * structure, MontaFiltroPesquisa turns that into a filter without touching the screen, and
 * SpeedButton1Click reopens both list queries with it. The queries behind the lookups must be
 * opened by PreparaConsultas before the entity types and species can be found.
 */
#include "purchasing/u_ordem_compra_pesquisa.h"
#include "purchasing/pesquisa_entidades.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>

namespace orbek {

namespace {

using ui::u;


// An empty edit counts as 0, which the filter reads as no criterion.
double valorDe(const ui::NumberEdit* e) { return e->Value().value_or(0.0); }


} // namespace

// ---- frame of the search dialogs ----

TF_Pesquisa5::TF_Pesquisa5(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_Pesquisa5"));
    // Setting window flags replaces the whole set, so every wanted title-bar element is listed.
    // The dialog floats above the other windows, which lets the list stay in view while searching.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    Panel_ToolBar = new ui::Panel(this, QStringLiteral("Panel_ToolBar"));
    auto* linha = new QHBoxLayout(Panel_ToolBar);
    linha->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new ui::ToolBar(Panel_ToolBar, QStringLiteral("ToolBar1"));
    linha->addWidget(ToolBar1);
    linha->addStretch(1);
    formLayout()->addWidget(Panel_ToolBar);
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), u("&Sair"), QKeySequence(Qt::Key_Escape));
    // The frame only creates the F9 item; the derived dialog connects it to its own search.
    Localizar1 = PopupMenu1->addItem(QStringLiteral("Localizar1"), u("&Localizar"), QKeySequence(Qt::Key_F9));
    setPopupMenu(PopupMenu1);
}

// ---- the filter ----

FiltroOrdemCompra MontaFiltroPesquisa(const CriteriosPesquisa& c, double Empresa, double IdLinhaProducao,
                                      const db::DateTime& DataServidor) {
    // Works from its arguments alone, with the server date passed in, so equal criteria give an
    // equal filter.
    FiltroOrdemCompra f;
    f.Empresa = Empresa;
    f.IdLinhaProducao = IdLinhaProducao;
    // The typed code decides, not the id. The assessor member can still hold 37 from an earlier
    // search, but with NumEdit4 at 0 the filter gets 0.
    f.Assessor = c.NumEdit4 != 0 ? c.assessor : 0;
    // Both rancher edits share one id, and ProprietarioNota tells which was used: 0 for the
    // order's rancher, 1 for the note's. If both codes were set, the second test would win.
    if (c.NumEdit5 != 0) {
        f.Proprietario = c.proprietario;
        f.ProprietarioNota = 0;
    }
    if (c.NumEdit1 != 0) {
        f.Proprietario = c.proprietario;
        f.ProprietarioNota = 1;
    }
    f.IdEspecieGado = c.especie.value_or(0);
    f.IdOrdemCompraGado = c.NumEdit6;
    // The period is taken only when both dates are present and valid. With just one of them, both
    // ends become the server's date, giving a single day.
    if (c.DataInicial && c.DataFinal && c.DataInicial->isValid() && c.DataFinal->isValid()) {
        f.DataInicio = db::DateTime::fromDate(c.DataInicial->year(), c.DataInicial->month(), c.DataInicial->day());
        f.DataFim = db::DateTime::fromDate(c.DataFinal->year(), c.DataFinal->month(), c.DataFinal->day());
    } else {
        f.DataInicio = f.DataFim = DataServidor.date();
    }
    // At most one date flag is turned on: TipoData 1 sets Abate and makes the other three false.
    // When no date is selected the flags keep their defaults, although the range above is still
    // filled.
    if (c.SelecionarData) {
        f.OrdemCompra = c.TipoData == 0;
        f.Abate = c.TipoData == 1;
        f.Fechamento = c.TipoData == 2;
        f.Emissao = c.TipoData == 3;
    }
    // An unticked box blanks its own slot instead of shortening the list, so index i must mean the
    // same situation in all three arrays.
    for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = c.Situacoes[i] ? SituacoesPadrao[i] : "";
    return f;
}

// ---- the dialog ----

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(QWidget* Owner) : TCF_OrdemCompraPesquisa(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraPesquisa"));
    setCaption(u("Pesquisa Ordem de Compra"));

    ConfiguraConsultasPesquisa(Q_Tipo_Entidade, Q_EspecieGado);
    const PaginasPesquisa paginas = MontaPaginasPesquisa(*this);
    // The shared builder returns the pages and the search button; they are kept in members because
    // the rest of the constructor fills and connects them.
    SpeedButton1 = paginas.SpeedButton1;
    PageControl1 = paginas.PageControl1;
    TabDetalhes = paginas.TabDetalhes;
    TabPeriodo = paginas.TabPeriodo;
    TabSituacao = paginas.TabSituacao;

    auto* g = new QGridLayout(TabDetalhes);
    // The edit, button and label come back through the last three arguments, so these calls must
    // run before the handlers are connected below.
    LinhaEntidadePesquisa(g, TabDetalhes, 0, "Assessor", "NumEdit4", "SpeedButton2", "Pesquisa assessores", "Label6",
                          NumEdit4, SpeedButton2, Label6);
    LinhaEntidadePesquisa(g, TabDetalhes, 1, "Pecuarista OC", "NumEdit5", "SpeedButton3", "Pesquisa proprietários", "Label7",
                          NumEdit5, SpeedButton3, Label7);
    LinhaEntidadePesquisa(g, TabDetalhes, 2, "Pecuarista Nota", "NumEdit1", "SpeedButton4", "Pesquisa proprietários", "Label8",
                          NumEdit1, SpeedButton4, Label8);
    g->addWidget(new ui::Label(TabDetalhes, {}, u("Espécie")), 3, 0);
    DBLookupComboBox1 = new ui::ComboBox(TabDetalhes, QStringLiteral("DBLookupComboBox1"));
    g->addWidget(DBLookupComboBox1, 3, 1, 1, 3);
    g->addWidget(new ui::Label(TabDetalhes, {}, u("Número OC")), 4, 0);
    NumEdit6 = new ui::NumberEdit(TabDetalhes, QStringLiteral("NumEdit6"));
    NumEdit6->setDecimals(0);
    NumEdit6->setFixedWidth(90);
    g->addWidget(NumEdit6, 4, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);

    auto* p = new QGridLayout(TabPeriodo);
    CheckBox7 = new ui::CheckBox(TabPeriodo, QStringLiteral("CheckBox7"), u("Selecionar Data"));
    p->addWidget(CheckBox7, 0, 0, 1, 2);
    RadioGroup1 = new ui::RadioGroup(TabPeriodo, QStringLiteral("RadioGroup1"));
    // The order of the items matches the TipoData numbers tested in MontaFiltroPesquisa, 0 to 3.
    // Inserting or moving an item means changing those tests too.
    RadioGroup1->setItems({u("Ordem de Compra"), u("Abate"), u("Fechamento"), u("Emissão")});
    RadioGroup1->setItemIndex(1);
    // The date type and both dates start disabled, in line with the unticked CheckBox7; its click
    // handler passes the new state to them.
    RadioGroup1->setEnabled(false);
    p->addWidget(RadioGroup1, 1, 0, 1, 2);
    p->addWidget(new ui::Label(TabPeriodo, {}, u("Data Inicial")), 2, 0);
    RedivaDateTimeEdit1 = new ui::DateEdit(TabPeriodo, QStringLiteral("RedivaDateTimeEdit1"));
    RedivaDateTimeEdit1->setEnabled(false);
    p->addWidget(RedivaDateTimeEdit1, 2, 1);
    p->addWidget(new ui::Label(TabPeriodo, {}, u("Data Final")), 3, 0);
    RedivaDateTimeEdit2 = new ui::DateEdit(TabPeriodo, QStringLiteral("RedivaDateTimeEdit2"));
    RedivaDateTimeEdit2->setEnabled(false);
    p->addWidget(RedivaDateTimeEdit2, 3, 1);
    p->setRowStretch(4, 1);

    auto* s = new QGridLayout(TabSituacao);
    CheckBox1 = CaixaSituacaoPesquisa(s, TabSituacao, "CheckBox1", "Pendentes", true, 0, 0);
    CheckBox2 = CaixaSituacaoPesquisa(s, TabSituacao, "CheckBox2", "Fechadas", true, 1, 0);
    CheckBox3 = CaixaSituacaoPesquisa(s, TabSituacao, "CheckBox3", "Recebidas", true, 2, 0);
    CheckBox4 = CaixaSituacaoPesquisa(s, TabSituacao, "CheckBox4", "Calculadas", false, 0, 1);
    CheckBox5 = CaixaSituacaoPesquisa(s, TabSituacao, "CheckBox5", "Aprovadas", false, 1, 1);
    CheckBox6 = CaixaSituacaoPesquisa(s, TabSituacao, "CheckBox6", "Canceladas", false, 2, 1);
    s->setRowStretch(3, 1);
    resize(480, 260);

    OnShow = ui::handler(this, &TF_OrdemCompraPesquisa::FormShow);
    SpeedButton1->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::SpeedButton1Click);
    // F9 and the search button share one handler, so both apply the filter in the same way.
    Localizar1->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::SpeedButton3Click);
    SpeedButton4->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::SpeedButton4Click);
    NumEdit4->OnExit = ui::handler(this, &TF_OrdemCompraPesquisa::NumEdit4Exit);
    NumEdit5->OnExit = ui::handler(this, &TF_OrdemCompraPesquisa::NumEdit5Exit);
    NumEdit1->OnExit = ui::handler(this, &TF_OrdemCompraPesquisa::NumEdit1Exit);
    CheckBox7->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::CheckBox7Click);
    // F3 in a code edit clicks its lookup button.
    NumEdit4->OnKeyDown = ui::AtalhoF3(SpeedButton2);
    NumEdit5->OnKeyDown = ui::AtalhoF3(SpeedButton3);
    NumEdit1->OnKeyDown = ui::AtalhoF3(SpeedButton4);
}

TF_OrdemCompraPesquisa::~TF_OrdemCompraPesquisa() = default;

// Prefers the global list form and falls back to the parent. The result is null when neither is an
// order list, and callers must check for that.
TF_OrdemCompra* TF_OrdemCompraPesquisa::lista() const {
    if (F_OrdemCompra) return F_OrdemCompra;
    return qobject_cast<TF_OrdemCompra*>(parentWidget());
}

// The queries are opened first because the species box is filled from the open Q_EspecieGado.
void TF_OrdemCompraPesquisa::PreparaConsultas() {
    AbreConsultasPesquisa(Q_Tipo_Entidade, Q_EspecieGado);
    CarregaEspeciesPesquisa(DBLookupComboBox1, Q_EspecieGado);
}

// The ids are copied from the members, not worked out from the codes, so they are only as current
// as the last exit handler that ran.
CriteriosPesquisa TF_OrdemCompraPesquisa::Criterios() const {
    CriteriosPesquisa c;
    c.NumEdit4 = valorDe(NumEdit4);
    c.assessor = assessor;
    c.NumEdit5 = valorDe(NumEdit5);
    c.NumEdit1 = valorDe(NumEdit1);
    c.proprietario = proprietario;
    c.especie = EspecieEscolhidaPesquisa(DBLookupComboBox1);
    c.NumEdit6 = valorDe(NumEdit6);
    LePeriodoSituacaoPesquisa(c, *this);
    return c;
}

// Resets the dates, species, entity codes and labels at each show. NumEdit6, the check boxes and
// the date type are not touched, so they keep the user's last choice.
void TF_OrdemCompraPesquisa::FormShow(QObject*) {
    const QDate hoje = ui::workstationNow().date();
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);
    // Looks up the entry whose data is 0, which the filter treats as no species. If the box has
    // not been loaded, the index is -1 and nothing is selected.
    const int todas = DBLookupComboBox1->findData(0.0);
    DBLookupComboBox1->setCurrentIndex(todas);
    // The assessor and proprietario ids are not cleared, but the filter ignores them while these
    // codes are 0.
    for (ui::NumberEdit* e : {NumEdit4, NumEdit5, NumEdit1}) e->setValue(0.0);
    for (ui::Label* l : {Label6, Label7, Label8}) l->clear();
    // Both rancher edits are 0 again, so neither excludes the other any more.
    for (ui::NumberEdit* e : {NumEdit5, NumEdit1}) {
        e->setEnabled(true);
        e->setColor(palette().color(QPalette::Base));
    }
    SpeedButton3->setEnabled(true);
    SpeedButton4->setEnabled(true);
}

void TF_OrdemCompraPesquisa::CheckBox7Click(QObject*) {
    MarcaPeriodoPesquisa(CheckBox7->Checked(), RadioGroup1, RedivaDateTimeEdit1, RedivaDateTimeEdit2);
}

// ---- entity lookups and exits ----

void TF_OrdemCompraPesquisa::SpeedButton2Click(QObject*) {
    // The entity type is found by its name in Q_Tipo_Entidade, and the exit handler uses the same
    // name, so search and check agree on the type.
    PesquisaEntidadeEdit(this, NumEdit4, IdTipoPesquisa(Q_Tipo_Entidade, "Assessor"));
}
void TF_OrdemCompraPesquisa::SpeedButton3Click(QObject*) {
    PesquisaEntidadeEdit(this, NumEdit5, IdTipoPesquisa(Q_Tipo_Entidade, "Pecuarista"));
}
void TF_OrdemCompraPesquisa::SpeedButton4Click(QObject*) {
    PesquisaEntidadeEdit(this, NumEdit1, IdTipoPesquisa(Q_Tipo_Entidade, "Pecuarista"));
}

void TF_OrdemCompraPesquisa::NumEdit4Exit(QObject*) {
    SaidaEntidadePesquisa(NumEdit4, Label6, IdTipoPesquisa(Q_Tipo_Entidade, "Assessor"),
                          "O Código selecionado não é um assessor válido! ", assessor);
}

// A rancher code in one edit switches the other off (the order's rancher or the note's).
void TF_OrdemCompraPesquisa::saidaPecuarista(ui::NumberEdit* edit, ui::Label* label, ui::NumberEdit* outro,
                                             ui::SpeedButton* botaoOutro) {
    // A code of 25 in NumEdit5 disables NumEdit1 and SpeedButton4; setting it back to 0 enables
    // them again. The edits exclude each other because both feed the single proprietario id. The
    // switch is made before the code is checked, so it holds even if the check fails.
    const bool codigo = valorDe(edit) != 0;
    outro->setEnabled(!codigo);
    botaoOutro->setEnabled(!codigo);
    outro->setColor(palette().color(codigo ? QPalette::Button : QPalette::Base));
    SaidaEntidadePesquisa(edit, label, IdTipoPesquisa(Q_Tipo_Entidade, "Pecuarista"),
                          "O Código selecionado não é um pecuarista válido! ", proprietario);
}

// The two exits mirror each other: each passes its own edit and label, then the edit and button of
// the other rancher.
void TF_OrdemCompraPesquisa::NumEdit5Exit(QObject*) { saidaPecuarista(NumEdit5, Label7, NumEdit1, SpeedButton4); }
void TF_OrdemCompraPesquisa::NumEdit1Exit(QObject*) { saidaPecuarista(NumEdit1, Label8, NumEdit5, SpeedButton3); }

// ---- apply ----

void TF_OrdemCompraPesquisa::SpeedButton1Click(QObject*) {
    TF_OrdemCompra* l = lista();
    if (!l) return;
    // Both queries are closed before their filter changes and reopened only after both have
    // received it.
    l->MainTable.Close();
    l->Q_TotalOrdemCompra.Close();
    if (!l->MainTable.Prepared()) l->MainTable.Prepare();
    // The filter is built once and given to both queries, so the totals cover the same criteria
    // and server date as the rows listed. Nothing here closes the dialog, so the user can adjust
    // the criteria and search again.
    const FiltroOrdemCompra f =
        MontaFiltroPesquisa(Criterios(), l->EmpresaLinha(), l->IdLinhaProducao(), DataHoraServidor());
    AplicaFiltro(l->MainTable, f);
    AplicaFiltro(l->Q_TotalOrdemCompra, f);
    l->MainTable.Open();
    l->Q_TotalOrdemCompra.Open();
}

} // namespace orbek
