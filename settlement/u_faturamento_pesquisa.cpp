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
    Atalhos1 = PopupMenu1->addItem(QStringLiteral("Atalhos1"), u("Atalhos"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    Atalhos1->setVisible(false);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TabDetalhes = PageControl1->addPage(QStringLiteral("TabDetalhes"), u("Detalhes"));
    TabPeriodo = PageControl1->addPage(QStringLiteral("TabPeriodo"), u("Período"));
    TabSituacao = PageControl1->addPage(QStringLiteral("TabSituacao"), u("Situação"));

    auto* g = new QGridLayout(TabDetalhes);
    g->addWidget(new ui::Label(TabDetalhes, {}, u("Número OC")), 0, 0);
    NumEdit6 = new ui::NumberEdit(TabDetalhes, QStringLiteral("NumEdit6"));
    NumEdit6->setDecimals(0);
    NumEdit6->setFixedWidth(90);
    g->addWidget(NumEdit6, 0, 1);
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
    linhaEntidade(1, "Assessor", "NumEdit4", "SpeedButton2", "Pesquisa assessores", "Label6", NumEdit4, SpeedButton2,
                  Label6);
    linhaEntidade(2, "Pecuarista", "NumEdit5", "SpeedButton3", "Pesquisa pecuaristas", "Label7", NumEdit5,
                  SpeedButton3, Label7);
    g->addWidget(new ui::Label(TabDetalhes, {}, u("Espécie")), 3, 0);
    DBLookupComboBox1 = new ui::ComboBox(TabDetalhes, QStringLiteral("DBLookupComboBox1"));
    g->addWidget(DBLookupComboBox1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);

    auto* p = new QGridLayout(TabPeriodo);
    RadioGroup1 = new ui::RadioGroup(TabPeriodo, QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({u("Ordem de Compra"), u("Abate"), u("Fechamento"), u("Emissão")});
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
    const auto caixa = [&](const char* nome, const char* texto, bool marcada, int r, int c) {
        auto* b = new ui::CheckBox(TabSituacao, QString::fromLatin1(nome), u(texto));
        b->setChecked(marcada);
        b->setEnabled(marcada);
        s->addWidget(b, r, c);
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

    const QDate hoje = ui::workstationNow().date();
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);

    KeyPreview = true;
    OnShow = ui::handler(this, &TF_FaturamentoPesquisa::FormShow);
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

TF_FaturamentoEntrada* TF_FaturamentoPesquisa::lista() const {
    if (auto* l = qobject_cast<TF_FaturamentoEntrada*>(parentWidget())) return l;
    return F_FaturamentoEntrada;
}

void TF_FaturamentoPesquisa::PreparaConsultas() {
    Q_Tipo_Entidade.Close();
    Q_Tipo_Entidade.ParamByName("CODIGO_TIPO_ASSESSOR").setAsFloat(6);
    Q_Tipo_Entidade.ParamByName("CODIGO_TIPO_PECUARISTA").setAsFloat(5);
    Q_Tipo_Entidade.Open();
    Q_EspecieGado.Close();
    Q_EspecieGado.Open();
    const QSignalBlocker bloqueio(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    const int id = Q_EspecieGado.FieldByName("ID_ESPECIE_GADO").index();
    const int descricao = Q_EspecieGado.FieldByName("DESCRICAO").index();
    for (int r = 0; r < Q_EspecieGado.RecordCount(); ++r)
        DBLookupComboBox1->addItem(QString::fromStdString(Q_EspecieGado.valueAt(r, descricao).toString()),
                                   Q_EspecieGado.valueAt(r, id).toDouble());
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0.0));
    const QDate hoje = ui::workstationNow().date();
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);
}

CriteriosFaturamento TF_FaturamentoPesquisa::Criterios() const {
    CriteriosFaturamento c;
    if (const TF_FaturamentoEntrada* l = lista()) c.Empresa = l->EmpresaEscolhida();
    c.CodigoAssessor = NumEdit4->asFloat();
    c.Assessor = assessor;
    c.CodigoPecuarista = NumEdit5->asFloat();
    c.Proprietario = proprietario;
    if (DBLookupComboBox1->currentIndex() >= 0 && !DBLookupComboBox1->currentText().isEmpty())
        c.Especie = DBLookupComboBox1->currentData().toDouble();
    c.OrdemCompra = NumEdit6->asFloat();
    if (!RedivaDateTimeEdit1->isEmpty()) c.DataInicial = RedivaDateTimeEdit1->Date();
    if (!RedivaDateTimeEdit2->isEmpty()) c.DataFinal = RedivaDateTimeEdit2->Date();
    c.SelecionarData = CheckBox7->Checked();
    c.TipoData = RadioGroup1->ItemIndex();
    const ui::CheckBox* caixas[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    for (std::size_t i = 0; i < c.Situacoes.size(); ++i) c.Situacoes[i] = caixas[i]->Checked();
    return c;
}

void TF_FaturamentoPesquisa::FormShow(QObject*) {
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0.0));
    NumEdit4->setValue(0.0);
    NumEdit5->setValue(0.0);
    Label6->clear();
    Label7->clear();
}

void TF_FaturamentoPesquisa::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    // The hidden item's key combination (a hidden menu item fires no short-cut of its own).
    if (QKeySequence(QKeyCombination(Shift, Qt::Key(Key))) == Atalhos1->ShortCut()) {
        Key = 0;
        Atalhos1Click(Atalhos1);
    }
}

void TF_FaturamentoPesquisa::CheckBox7Click(QObject*) {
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

double TF_FaturamentoPesquisa::idTipo(const char* tipo) const {
    return Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty() ? Q_Tipo_Entidade.FieldByName(tipo).asFloat() : 0;
}

void TF_FaturamentoPesquisa::pesquisaEntidade(ui::NumberEdit* edit, const char* tipo) {
    edit->setFocus();
    const db::Value escolhido = PesquisaEntidadeTipo(this, idTipo(tipo));
    if (escolhido.isNullOrEmpty()) return;
    edit->setValue(escolhido.toDouble());
    if (edit->OnExit) edit->OnExit(edit);
}

void TF_FaturamentoPesquisa::SpeedButton2Click(QObject*) { pesquisaEntidade(NumEdit4, "Assessor"); }
void TF_FaturamentoPesquisa::SpeedButton3Click(QObject*) { pesquisaEntidade(NumEdit5, "Pecuarista"); }

void TF_FaturamentoPesquisa::saidaEntidade(ui::NumberEdit* edit, ui::Label* label, double& id, const char* tipo,
                                           const char* recusa) {
    const double codigo = edit->asFloat();
    if (codigo == 0) {
        label->setText(u("<Todos>"));
        return;
    }
    id = LeEntidadePesquisa(codigo, label);
    if (!EntidadeTemTipo(id, idTipo(tipo))) {
        ui::information(u(recusa));
        edit->setValue(std::nullopt);
        label->clear();
        edit->setFocus();
        Abort();
    }
}

void TF_FaturamentoPesquisa::NumEdit4Exit(QObject*) {
    saidaEntidade(NumEdit4, Label6, assessor, "Assessor", "O Código selecionado não é um assessor válido! ");
}

void TF_FaturamentoPesquisa::NumEdit5Exit(QObject*) {
    saidaEntidade(NumEdit5, Label7, proprietario, "Pecuarista", "O Código selecionado não é um pecuarista válido! ");
}

void TF_FaturamentoPesquisa::SpeedButton1Click(QObject*) {
    TF_FaturamentoEntrada* l = lista();
    if (!l) return;
    const CriteriosFaturamento c = Criterios();
    ValidaPeriodoFaturamento(c);
    l->Pesquisa(c);
}

void TF_FaturamentoPesquisa::Atalhos1Click(QObject*) {
    if (TF_FaturamentoEntrada* l = lista()) l->AbreAtalhos(this);
}

} // namespace orbek
