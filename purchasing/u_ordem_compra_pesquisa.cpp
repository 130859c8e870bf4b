#include "purchasing/u_ordem_compra_pesquisa.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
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


double valorDe(const ui::NumberEdit* e) { return e->Value().value_or(0.0); }


} // namespace

// ---- frame of the search dialogs ----

TF_Pesquisa5::TF_Pesquisa5(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_Pesquisa5"));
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
    Localizar1 = PopupMenu1->addItem(QStringLiteral("Localizar1"), u("&Localizar"), QKeySequence(Qt::Key_F9));
    setPopupMenu(PopupMenu1);
}

// ---- the filter ----

FiltroOrdemCompra MontaFiltroPesquisa(const CriteriosPesquisa& c, double Empresa, double IdLinhaProducao,
                                      const db::DateTime& DataServidor) {
    FiltroOrdemCompra f;
    f.Empresa = Empresa;
    f.IdLinhaProducao = IdLinhaProducao;
    f.Assessor = c.NumEdit4 != 0 ? c.assessor : 0;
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
    if (c.DataInicial && c.DataFinal && c.DataInicial->isValid() && c.DataFinal->isValid()) {
        f.DataInicio = db::DateTime::fromDate(c.DataInicial->year(), c.DataInicial->month(), c.DataInicial->day());
        f.DataFim = db::DateTime::fromDate(c.DataFinal->year(), c.DataFinal->month(), c.DataFinal->day());
    } else {
        f.DataInicio = f.DataFim = DataServidor.date();
    }
    if (c.SelecionarData) {
        f.OrdemCompra = c.TipoData == 0;
        f.Abate = c.TipoData == 1;
        f.Fechamento = c.TipoData == 2;
        f.Emissao = c.TipoData == 3;
    }
    for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = c.Situacoes[i] ? SituacoesPadrao[i] : "";
    return f;
}

// ---- the dialog ----

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(QWidget* Owner) : TCF_OrdemCompraPesquisa(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraPesquisa"));
    setCaption(u("Pesquisa Ordem de Compra"));

    Q_Tipo_Entidade.setName("Q_Tipo_Entidade");
    Q_Tipo_Entidade.SQL().Add("select (select max(id_tipo_entidade) from orbek_ven.tipo_entidade");
    Q_Tipo_Entidade.SQL().Add("         where codigo_tipo_entidade = :CODIGO_TIPO_ASSESSOR::double precision) as \"Assessor\",");
    Q_Tipo_Entidade.SQL().Add("       (select max(id_tipo_entidade) from orbek_ven.tipo_entidade");
    Q_Tipo_Entidade.SQL().Add("         where codigo_tipo_entidade = :CODIGO_TIPO_PECUARISTA::double precision) as \"Pecuarista\"");
    Q_EspecieGado.setName("Q_EspecieGado");
    Q_EspecieGado.SQL().Add("select 0::double precision as id_especie_gado, '<Todas>'::varchar as descricao");
    Q_EspecieGado.SQL().Add("union all");
    Q_EspecieGado.SQL().Add("select id_especie_gado, descricao from orbek_pec.especie_gado");
    Q_EspecieGado.SQL().Add(" order by 1");

    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), u("&Localizar"),
                                       u("Localizar informações - Use F9"));

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TabDetalhes = PageControl1->addPage(QStringLiteral("TabDetalhes"), u("Detalhes"));
    TabPeriodo = PageControl1->addPage(QStringLiteral("TabPeriodo"), u("Período"));
    TabSituacao = PageControl1->addPage(QStringLiteral("TabSituacao"), u("Situação"));

    auto* g = new QGridLayout(TabDetalhes);
    const auto linhaEntidade = [&](int r, const char* rotulo, const char* nomeEdit, const char* nomeBotao,
                                   const char* dica, const char* nomeLabel, ui::NumberEdit*& edit,
                                   ui::SpeedButton*& botao, ui::Label*& label) {
        g->addWidget(new ui::Label(TabDetalhes, {}, u(rotulo)), r, 0);
        edit = new ui::NumberEdit(TabDetalhes, QString::fromLatin1(nomeEdit));
        edit->setDecimals(0);
        edit->setFixedWidth(90);
        g->addWidget(edit, r, 1);
        botao = new ui::SpeedButton(TabDetalhes, QString::fromLatin1(nomeBotao), QStringLiteral("..."), u(dica));
        g->addWidget(botao, r, 2);
        label = new ui::Label(TabDetalhes, QString::fromLatin1(nomeLabel));
        label->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        g->addWidget(label, r, 3);
    };
    linhaEntidade(0, "Assessor", "NumEdit4", "SpeedButton2", "Pesquisa assessores", "Label6", NumEdit4, SpeedButton2,
                  Label6);
    linhaEntidade(1, "Pecuarista OC", "NumEdit5", "SpeedButton3", "Pesquisa proprietários", "Label7", NumEdit5,
                  SpeedButton3, Label7);
    linhaEntidade(2, "Pecuarista Nota", "NumEdit1", "SpeedButton4", "Pesquisa proprietários", "Label8", NumEdit1,
                  SpeedButton4, Label8);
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
    RadioGroup1->setItems({u("Ordem de Compra"), u("Abate"), u("Fechamento"), u("Emissão")});
    RadioGroup1->setItemIndex(1);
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
    const auto caixa = [&](const char* nome, const char* texto, bool marcada, int r, int c) {
        auto* b = new ui::CheckBox(TabSituacao, QString::fromLatin1(nome), u(texto));
        b->setChecked(marcada);
        s->addWidget(b, r, c);
        return b;
    };
    CheckBox1 = caixa("CheckBox1", "Pendentes", true, 0, 0);
    CheckBox2 = caixa("CheckBox2", "Fechadas", true, 1, 0);
    CheckBox3 = caixa("CheckBox3", "Recebidas", true, 2, 0);
    CheckBox4 = caixa("CheckBox4", "Calculadas", false, 0, 1);
    CheckBox5 = caixa("CheckBox5", "Aprovadas", false, 1, 1);
    CheckBox6 = caixa("CheckBox6", "Canceladas", false, 2, 1);
    s->setRowStretch(3, 1);
    resize(480, 260);

    OnShow = ui::handler(this, &TF_OrdemCompraPesquisa::FormShow);
    SpeedButton1->OnClick = ui::handler(this, &TF_OrdemCompraPesquisa::SpeedButton1Click);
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

TF_OrdemCompra* TF_OrdemCompraPesquisa::lista() const {
    if (F_OrdemCompra) return F_OrdemCompra;
    return qobject_cast<TF_OrdemCompra*>(parentWidget());
}

void TF_OrdemCompraPesquisa::PreparaConsultas() {
    Q_Tipo_Entidade.Close();
    Q_Tipo_Entidade.ParamByName("CODIGO_TIPO_ASSESSOR").setAsFloat(6);
    Q_Tipo_Entidade.ParamByName("CODIGO_TIPO_PECUARISTA").setAsFloat(5);
    Q_Tipo_Entidade.Open();
    Q_EspecieGado.Close();
    Q_EspecieGado.Open();
    recarregaEspecies();
}

void TF_OrdemCompraPesquisa::recarregaEspecies() {
    const QSignalBlocker bloqueio(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    if (!Q_EspecieGado.Active()) return;
    const int id = Q_EspecieGado.FieldByName("ID_ESPECIE_GADO").index();
    const int descricao = Q_EspecieGado.FieldByName("DESCRICAO").index();
    for (int r = 0; r < Q_EspecieGado.RecordCount(); ++r)
        DBLookupComboBox1->addItem(QString::fromStdString(Q_EspecieGado.valueAt(r, descricao).toString()),
                                   Q_EspecieGado.valueAt(r, id).toDouble());
}

CriteriosPesquisa TF_OrdemCompraPesquisa::Criterios() const {
    CriteriosPesquisa c;
    c.NumEdit4 = valorDe(NumEdit4);
    c.assessor = assessor;
    c.NumEdit5 = valorDe(NumEdit5);
    c.NumEdit1 = valorDe(NumEdit1);
    c.proprietario = proprietario;
    if (DBLookupComboBox1->currentIndex() >= 0 && !DBLookupComboBox1->currentText().isEmpty())
        c.especie = DBLookupComboBox1->currentData().toDouble();
    c.NumEdit6 = valorDe(NumEdit6);
    if (!RedivaDateTimeEdit1->isEmpty()) c.DataInicial = RedivaDateTimeEdit1->Date();
    if (!RedivaDateTimeEdit2->isEmpty()) c.DataFinal = RedivaDateTimeEdit2->Date();
    c.SelecionarData = CheckBox7->Checked();
    c.TipoData = RadioGroup1->ItemIndex();
    const ui::CheckBox* caixas[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    for (std::size_t i = 0; i < c.Situacoes.size(); ++i) c.Situacoes[i] = caixas[i]->Checked();
    return c;
}

void TF_OrdemCompraPesquisa::FormShow(QObject*) {
    const QDate hoje = ui::workstationNow().date();
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);
    const int todas = DBLookupComboBox1->findData(0.0);
    DBLookupComboBox1->setCurrentIndex(todas);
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
    const bool marcado = CheckBox7->Checked();
    RadioGroup1->setEnabled(marcado);
    RedivaDateTimeEdit1->setEnabled(marcado);
    RedivaDateTimeEdit2->setEnabled(marcado);
    if (marcado) {
        const QDate hoje = ui::workstationNow().date();
        RedivaDateTimeEdit1->setDate(hoje);
        RedivaDateTimeEdit2->setDate(hoje);
    } else {
        RedivaDateTimeEdit1->clearDate();
        RedivaDateTimeEdit2->clearDate();
    }
}

// ---- entity lookups and exits ----

db::Value PesquisaEntidadeTipo(QWidget* Owner, double IdTipoEntidade) {
    const std::string sql =
        " Select distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ  from orbek_ven.entidade e, "
        "orbek_ven.relacionamento_entidade r  where e.id_entidade = r.id_entidade and r.id_tipo_entidade = "
        ":ID_TIPO_ENTIDADE::double precision";
    // The library's global lookup dialog; one of our own when the load step has not created it.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    TF_PesquisaGlobal5* propria = nullptr;
    if (!pesquisa) pesquisa = propria = ui::create<TF_PesquisaGlobal5>(Owner);
    db::Value escolhido;
    try {
        escolhido = pesquisa->Open(sql, 1, 2, 1, pgWordSearch, {}, {{"ID_TIPO_ENTIDADE", db::Value(IdTipoEntidade)}});
    } catch (...) {
        if (propria) propria->Free();
        throw;
    }
    if (propria) propria->Free();
    return escolhido;
}

double LeEntidadePesquisa(double Codigo, ui::Label* Label) {
    db::Query q;
    q.SQL().Add("select id_entidade, nome from orbek_ven.entidade where codigo_entidade = :ENTIDADE::double precision");
    q.ParamByName("ENTIDADE").setAsFloat(Codigo);
    q.Open();
    Label->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.FieldByName("NOME").asString()));
    return q.IsEmpty() ? 0 : q.FieldByName("ID_ENTIDADE").asFloat();
}

bool EntidadeTemTipo(double IdEntidade, double IdTipoEntidade) {
    db::Query q;
    q.SQL().Add("SELECT * FROM ORBEK_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE::double precision");
    q.SQL().Add(" AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE::double precision");
    q.ParamByName("ID_ENTIDADE").setAsFloat(IdEntidade);
    q.ParamByName("ID_TIPO_ENTIDADE").setAsFloat(IdTipoEntidade);
    q.Open();
    return !q.IsEmpty();
}

double TF_OrdemCompraPesquisa::idTipo(const char* tipo) const {
    return Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty() ? Q_Tipo_Entidade.FieldByName(tipo).asFloat() : 0;
}

void TF_OrdemCompraPesquisa::pesquisaEntidade(ui::NumberEdit* edit, const char* tipo) {
    edit->setFocus();
    const db::Value escolhido = PesquisaEntidadeTipo(this, idTipo(tipo));
    if (escolhido.isNullOrEmpty()) return;
    edit->setValue(escolhido.toDouble());
    if (edit->OnExit) edit->OnExit(edit);
}

void TF_OrdemCompraPesquisa::SpeedButton2Click(QObject*) { pesquisaEntidade(NumEdit4, "Assessor"); }
void TF_OrdemCompraPesquisa::SpeedButton3Click(QObject*) { pesquisaEntidade(NumEdit5, "Pecuarista"); }
void TF_OrdemCompraPesquisa::SpeedButton4Click(QObject*) { pesquisaEntidade(NumEdit1, "Pecuarista"); }

void TF_OrdemCompraPesquisa::NumEdit4Exit(QObject*) {
    const double codigo = valorDe(NumEdit4);
    if (codigo == 0) {
        Label6->setText(u("<Todos>"));
        return;
    }
    assessor = LeEntidadePesquisa(codigo, Label6);
    if (!EntidadeTemTipo(assessor, idTipo("Assessor"))) {
        ui::information(u("O Código selecionado não é um assessor válido! "));
        NumEdit4->setValue(std::nullopt);
        Label6->clear();
        NumEdit4->setFocus();
        Abort();
    }
}

void TF_OrdemCompraPesquisa::saidaPecuarista(ui::NumberEdit* edit, ui::Label* label, ui::NumberEdit* outro,
                                             ui::SpeedButton* botaoOutro) {
    const double codigo = valorDe(edit);
    if (codigo == 0) {
        label->setText(u("<Todos>"));
        outro->setEnabled(true);
        botaoOutro->setEnabled(true);
        outro->setColor(palette().color(QPalette::Base));
        return;
    }
    outro->setEnabled(false);
    botaoOutro->setEnabled(false);
    outro->setColor(palette().color(QPalette::Button));
    proprietario = LeEntidadePesquisa(codigo, label);
    if (!EntidadeTemTipo(proprietario, idTipo("Pecuarista"))) {
        ui::information(u("O Código selecionado não é um pecuarista válido! "));
        edit->setValue(std::nullopt);
        label->clear();
        edit->setFocus();
        Abort();
    }
}

void TF_OrdemCompraPesquisa::NumEdit5Exit(QObject*) { saidaPecuarista(NumEdit5, Label7, NumEdit1, SpeedButton4); }
void TF_OrdemCompraPesquisa::NumEdit1Exit(QObject*) { saidaPecuarista(NumEdit1, Label8, NumEdit5, SpeedButton3); }

// ---- apply ----

void TF_OrdemCompraPesquisa::SpeedButton1Click(QObject*) {
    TF_OrdemCompra* l = lista();
    if (!l) return;
    l->MainTable.Close();
    l->Q_TotalOrdemCompra.Close();
    if (!l->MainTable.Prepared()) l->MainTable.Prepare();
    const FiltroOrdemCompra f =
        MontaFiltroPesquisa(Criterios(), l->EmpresaLinha(), l->IdLinhaProducao(), DataHoraServidor());
    AplicaFiltro(l->MainTable, f);
    AplicaFiltro(l->Q_TotalOrdemCompra, f);
    l->MainTable.Open();
    l->Q_TotalOrdemCompra.Open();
}

} // namespace orbek
