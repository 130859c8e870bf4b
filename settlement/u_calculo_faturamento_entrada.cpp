/*
 * Works out a cattle settlement from price-list values, either as they stand, with the day's
 * surcharge or for a given percentage, and writes the figures to the settlement. The form reaches
 * the settlement, its parameters and its neighbours through ContextoCalculoPauta, built by
 * AbreCalculoFaturamentoEntrada over the open settlement screens. FormShow fixes rate, entity and
 * situation before the first query, because Parametros collects them for each later one.
 * Q_ValoresPauta and Q_Calculo hold the two results; the flag pauta selects the one to write, and
 * calculo the one that values a new payment line.
 */
#include "settlement/u_calculo_faturamento_entrada.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/calculo_acerto.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/impressoes_promissoria.h"
#include "settlement/u_acrescimo_pauta.h"
#include "settlement/u_detalhe_acerto_forma_pagamento.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orbek {

namespace {

using ui::u;

const char* const kMoedaCalculo = "##,###,##0.00";
// Four decimals, so that a rate such as 1.235 is not shown rounded to two.
const char* const kAliquotaCalculo = "##,###,##0.0000";

bool temLinhasCalc(const db::DataSet& q) { return q.Active() && !q.IsEmpty(); }

// Closed query, no rows and null all give 0. This lets the totals be shown before any calculation
// has run, but a caller cannot tell a missing figure from a real zero.
double numeroCalc(const db::DataSet& q, const char* campo) {
    if (!temLinhasCalc(q)) return 0;
    const db::Field& f = q.FieldByName(campo);
    return f.isNull() ? 0 : f.asFloat();
}

ui::Label* valorLabel(QWidget* pai, const char* nome) {
    auto* l = new ui::Label(pai, QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

// Adds the columns in the given order and gives the money format to those whose field is listed in
// moeda. A name in moeda that matches no column is silently ignored, so the spelling must be the
// same in both lists, spaces included.
void colunas(ui::DBGrid* g, const std::vector<std::pair<const char*, const char*>>& cols,
             const std::vector<const char*>& moeda) {
    for (const auto& [campo, titulo] : cols) {
        // Field names go through u as well as titles, because some of them contain accented
        // letters.
        ui::GridColumn* c = g->addColumn(u(campo), u(titulo), 110);
        // One side is made a std::string so that the text is compared; two char pointers would
        // compare addresses.
        for (const char* m : moeda)
            if (std::string(m) == campo) {
                c->displayFormat = QString::fromLatin1(kMoedaCalculo);
                c->changed();
            }
    }
}

// The calculation as the opener of its payment-form line dialog.
class AberturaCalculo : public AberturaFormaPagamento {
public:
    // Holds a reference to the form, which owns this object in abertura_, so neither outlives the
    // other in use.
    explicit AberturaCalculo(TF_CalculoFaturamentoEntrada& c) : c_(c) {}
    // The dialog gets the form's own query, so its inserts and posts pass through the form's
    // AfterInsert and BeforePost handlers.
    db::Query& LinhasPagamento() override { return c_.Q_AcertoFormaPagamento; }
    std::string SituacaoLinha() const override { return {}; }
    // Read from the settlement row at each call, so a dialog opened after an update sees the
    // current net value.
    double ValorLiquido() const override {
        ContextoCalculoPauta* x = c_.Contexto();
        return x ? numeroCalc(x->Acerto(), "VALOR_LIQUIDO") : 0;
    }
    double Empresa() const override { return c_.Contexto() ? c_.Contexto()->Empresa() : 0; }
    bool Transferencia() const override { return false; }
    db::Value EmpenhoTransferencia() const override {
        return c_.Contexto() ? c_.Contexto()->Parametro("EMPENHO_TRANSFERENCIA") : db::Value();
    }

private:
    TF_CalculoFaturamentoEntrada& c_;
};

} // namespace

// The context is borrowed, not owned: whoever creates the form must keep the context alive until
// the form is freed.
TF_CalculoFaturamentoEntrada::TF_CalculoFaturamentoEntrada(QWidget* Owner, ContextoCalculoPauta* Contexto)
    : TF_DetailGrid5(Owner), contexto_(Contexto) {
    setObjectName(QStringLiteral("F_CalculoFaturamentoEntrada"));
    setCaption(u("Calculo do Faturamento de Entrada"));
    resize(980, 720);
    // The base class's new and save commands have no role here; the figures are written by the
    // update buttons of each panel.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Novo1->setVisible(false);
    Grava1->setVisible(false);
    abertura_ = std::make_unique<AberturaCalculo>(*this);

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(corpo);
    auto* modos = new QHBoxLayout();
    RadioButton1 = new QRadioButton(u("Cálculo para a Ordem de Compra"), corpo);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(u("Cálculo por Lote"), corpo);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Calculation by lot is the starting mode, matching the call of RadioButton2Click at the end
    // of FormShow.
    RadioButton2->setChecked(true);
    modos->addWidget(RadioButton1);
    modos->addWidget(RadioButton2);
    modos->addStretch(1);
    layout->addLayout(modos);

    // ---- "Valores Pauta" ----
    auto* pautaBox = new ui::GroupBox(corpo, QStringLiteral("GroupBox1"), u("Valores Pauta"));
    auto* pautaGrade = new QGridLayout(pautaBox);
    SpeedButton4 = new ui::SpeedButton(pautaBox, QStringLiteral("SpeedButton4"), u("Atualiza Acerto"));
    SpeedButton4->setHint(u("Atualiza Acerto com Valores da Pauta"));
    SpeedButton6 = new ui::SpeedButton(pautaBox, QStringLiteral("SpeedButton6"), u("Insere Acréscimo"));
    SpeedButton6->setHint(u("Insere Acréscimo para a Pauta"));
    SpeedButton7 = new ui::SpeedButton(pautaBox, QStringLiteral("SpeedButton7"), u("Atualiza Acerto com Acréscimo"));
    SpeedButton7->setHint(u("Atualiza Valores acrescentando o Valor Acréscimo"));
    DBGrid1 = new ui::DBGrid(pautaBox, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_ValoresPauta);
    // The first name of each pair must equal a column of the query result letter by letter; "VALOR
    // TOTAL" contains a space, while its title is written as one word.
    colunas(DBGrid1,
            {{"DESCRICAO", "Espécie"}, {"QUANTIDADE", "Quantidade"}, {"VALOR", "Valor Unit. Pauta"},
             {"ALIQUOTA_ICMS", "Aliquota ICMS"}, {"VALOR APURADO", "Valor Apurado"}, {"VALOR TOTAL", "ValorTotal"}},
            {"VALOR", "VALOR APURADO", "VALOR TOTAL"});
    pautaGrade->addWidget(SpeedButton4, 0, 0);
    pautaGrade->addWidget(SpeedButton6, 0, 1);
    pautaGrade->addWidget(SpeedButton7, 0, 2);
    pautaGrade->addWidget(DBGrid1, 1, 0, 1, 6);
    LabelIcms1 = new ui::Label(pautaBox, QStringLiteral("LabelIcms1"), u("ICMS Origem"));
    LabelAliquotaIcms1 = new ui::Label(pautaBox, QStringLiteral("LabelAliquotaIcms1"), u("Alíquota ICMS"));
    // The caption ends in a blank on purpose: FormShow appends the company's own name for this
    // charge.
    LabelFunrural1 = new ui::Label(pautaBox, QStringLiteral("LabelFunrural1"), u("Alíquota "));
    LabelAdiantamento1 = new ui::Label(pautaBox, QStringLiteral("LabelAdiantamento1"), u("Adiantamento"));
    LabelTotalLiquido1 = new ui::Label(pautaBox, QStringLiteral("LabelTotalLiquido1"), u("Total Líquido NF"));
    LabelRomaneio1 = new ui::Label(pautaBox, QStringLiteral("LabelRomaneio1"), u("Valor do Romaneio"));
    ValorIcms1 = valorLabel(pautaBox, "ValorIcms1");
    AliquotaIcms1 = valorLabel(pautaBox, "AliquotaIcms1");
    AliquotaFunrural1 = valorLabel(pautaBox, "AliquotaFunrural1");
    Adiantamento1 = valorLabel(pautaBox, "Adiantamento1");
    TotalLiquido1 = valorLabel(pautaBox, "TotalLiquido1");
    TotalRomaneio1 = valorLabel(pautaBox, "TotalRomaneio1");
    {
        const std::vector<std::pair<ui::Label*, ui::Label*>> pares{
            {LabelIcms1, ValorIcms1},         {LabelAliquotaIcms1, AliquotaIcms1}, {LabelFunrural1, AliquotaFunrural1},
            {LabelAdiantamento1, Adiantamento1}, {LabelTotalLiquido1, TotalLiquido1}, {LabelRomaneio1, TotalRomaneio1}};
        // Three pairs to a row, starting at row 2, each taking two columns. Pair i = 4, the net
        // total, lands in row 2 + 4 / 3 = 3 with its label in column (4 % 3) * 2 = 2 and its value
        // in column 3.
        int i = 0;
        for (const auto& [rotulo, valor] : pares) {
            pautaGrade->addWidget(rotulo, 2 + i / 3, (i % 3) * 2);
            pautaGrade->addWidget(valor, 2 + i / 3, (i % 3) * 2 + 1);
            ++i;
        }
    }
    layout->addWidget(pautaBox, 1);

    // ---- "Cálculo do Faturamento" ----
    auto* calcBox = new ui::GroupBox(corpo, QStringLiteral("GroupBox2"), u("Cálculo do Faturamento"));
    auto* calcGrade = new QGridLayout(calcBox);
    CheckBox1 = new ui::CheckBox(calcBox, QStringLiteral("CheckBox1"), u("&Integral"));
    NumEdit1 = new ui::NumberEdit(calcBox, QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(2);
    NumEdit1->setDisplayFormat(QStringLiteral(",0.00"));
    // The percentage and its button start disabled and are released by CheckBox1.
    NumEdit1->setEnabled(false);
    SpeedButton1 = new ui::SpeedButton(calcBox, QStringLiteral("SpeedButton1"), u("&Executa"));
    SpeedButton1->setEnabled(false);
    SpeedButton2 = new ui::SpeedButton(calcBox, QStringLiteral("SpeedButton2"), u("Atualiza Acerto"));
    SpeedButton2->setHint(u("Atualiza Acerto com Valores Calculados"));
    calcGrade->addWidget(CheckBox1, 0, 0);
    calcGrade->addWidget(new ui::Label(calcBox, QStringLiteral("Label1"), u("% Sobre o Valor da Pauta")), 0, 1);
    calcGrade->addWidget(NumEdit1, 0, 2);
    calcGrade->addWidget(SpeedButton1, 0, 3);
    calcGrade->addWidget(SpeedButton2, 0, 4);
    DBGrid2 = new ui::DBGrid(calcBox, QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Calculo);
    colunas(DBGrid2,
            {{"DESCRICAO", "Espécie"}, {"QUANTIDADE", "Quantidade"}, {"VALOR UNITARIO PAUTA", "Valor Unit. Pauta"},
             {"ALIQUOTA_ICMS", "Aliquota ICMS"}, {"VALOR UNITARIO EMBUTIDO", "Valor Apurado"},
             {"VALOR TOTAL EMBUTIDO", "Valor Total"}},
            {"VALOR UNITARIO PAUTA", "VALOR UNITARIO EMBUTIDO", "VALOR TOTAL EMBUTIDO"});
    calcGrade->addWidget(DBGrid2, 1, 0, 1, 6);
    LabelFunrural2 = new ui::Label(calcBox, QStringLiteral("LabelFunrural2"), u("Alíquota "));
    LabelValorFunrural2 = new ui::Label(calcBox, QStringLiteral("LabelValorFunrural2"), u("Valor "));
    ValorProdutos2 = valorLabel(calcBox, "ValorProdutos2");
    ValorIcms2 = valorLabel(calcBox, "ValorIcms2");
    AliquotaIcms2 = valorLabel(calcBox, "AliquotaIcms2");
    Subtotal2 = valorLabel(calcBox, "Subtotal2");
    AliquotaFunrural2 = valorLabel(calcBox, "AliquotaFunrural2");
    ValorFunrural2 = valorLabel(calcBox, "ValorFunrural2");
    Adiantamento2 = valorLabel(calcBox, "Adiantamento2");
    TotalLiquido2 = valorLabel(calcBox, "TotalLiquido2");
    ValorNP2 = valorLabel(calcBox, "ValorNP2");
    {
        const std::vector<std::pair<ui::Label*, ui::Label*>> pares{
            {new ui::Label(calcBox, QStringLiteral("Label2"), u("Valor dos Produtos (NF)")), ValorProdutos2},
            {new ui::Label(calcBox, QStringLiteral("Label3"), u("ICMS Origem")), ValorIcms2},
            {new ui::Label(calcBox, QStringLiteral("Label4"), u("Alíquota ICMS")), AliquotaIcms2},
            {new ui::Label(calcBox, QStringLiteral("Label5"), u("Subtotal")), Subtotal2},
            {LabelFunrural2, AliquotaFunrural2},
            {LabelValorFunrural2, ValorFunrural2},
            {new ui::Label(calcBox, QStringLiteral("Label6"), u("Adiantamentos")), Adiantamento2},
            {new ui::Label(calcBox, QStringLiteral("Label7"), u("Valor Líquido")), TotalLiquido2},
            {new ui::Label(calcBox, QStringLiteral("Label8"), u("Valor NP")), ValorNP2}};
        // Placed like the panel above, with nine pairs in three rows: the last, i = 8, goes to row
        // 4, columns 4 and 5.
        int i = 0;
        for (const auto& [rotulo, valor] : pares) {
            calcGrade->addWidget(rotulo, 2 + i / 3, (i % 3) * 2);
            calcGrade->addWidget(valor, 2 + i / 3, (i % 3) * 2 + 1);
            ++i;
        }
    }
    layout->addWidget(calcBox, 1);

    // ---- "Pagamento" ----
    auto* pgtoBox = new ui::GroupBox(corpo, QStringLiteral("GroupBox3"), u("Pagamento"));
    auto* pgtoGrade = new QGridLayout(pgtoBox);
    SpeedButton5 = new ui::SpeedButton(pgtoBox, QStringLiteral("SpeedButton5"), u("&Modifica"));
    SpeedButton5->setHint(u("Altera Item da Oferta"));
    SpeedButton3 = new ui::SpeedButton(pgtoBox, QStringLiteral("SpeedButton3"), u("&Exclui"));
    SpeedButton3->setHint(u("Exclui Item da Oferta"));
    SpeedButton8 = new ui::SpeedButton(pgtoBox, QStringLiteral("SpeedButton8"), u("Imprime"));
    SpeedButton8->setHint(u("Imprimir Nota Promissória"));
    DBGrid3 = new ui::DBGrid(pgtoBox, QStringLiteral("DBGrid3"));
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(&DS_AcertoFormaPagamento);
    colunas(DBGrid3,
            {{"Forma Pagamento", "Forma"}, {"Descrição Espécie Titulo", "Espécie"}, {"PERCENTAGEM", "Porcentagem"},
             {"DATA", "Vencimento"}, {"VALOR", "Valor"}},
            {"VALOR"});
    pgtoGrade->addWidget(SpeedButton5, 0, 0);
    pgtoGrade->addWidget(SpeedButton3, 0, 1);
    pgtoGrade->addWidget(SpeedButton8, 0, 2);
    pgtoGrade->setColumnStretch(3, 1);
    pgtoGrade->addWidget(DBGrid3, 1, 0, 1, 4);
    layout->addWidget(pgtoBox, 1);
    formLayout()->addWidget(corpo, 1);

    // ---- Menus ----
    PopupMenuPauta = new ui::PopupMenu(this, QStringLiteral("PopupMenuPauta"));
    // The menu entries click the buttons instead of calling the handlers, so each action has one
    // entry point.
    PopupMenuPauta->addItem(QStringLiteral("AtualizaAcerto1"), u("Atualiza Acerto"), QKeySequence(Qt::CTRL | Qt::Key_A),
                            [this](QObject*) { SpeedButton4->Click(); });
    PopupMenuPauta->addItem(QStringLiteral("InsereAcrescimo1"), u("Insere Acréscimo"), QKeySequence(Qt::CTRL | Qt::Key_I),
                            [this](QObject*) { SpeedButton6->Click(); });
    PopupMenuPauta->addItem(QStringLiteral("AtualizaAcrescimo1"), u("Atualiza Acerto com Acréscimo"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this](QObject*) { SpeedButton7->Click(); });
    DBGrid1->setPopupMenu(PopupMenuPauta);
    PopupMenuCalculo = new ui::PopupMenu(this, QStringLiteral("PopupMenuCalculo"));
    PopupMenuCalculo->addItem(QStringLiteral("Executa1"), u("&Executa"), QKeySequence(Qt::Key_F9),
                              [this](QObject*) { SpeedButton1->Click(); });
    PopupMenuCalculo->addItem(QStringLiteral("AtualizaAcerto2"), u("Atualiza Acerto"), QKeySequence(Qt::CTRL | Qt::Key_A),
                              [this](QObject*) { SpeedButton2->Click(); });
    DBGrid2->setPopupMenu(PopupMenuCalculo);
    PopupMenuPagamento = new ui::PopupMenu(this, QStringLiteral("PopupMenuPagamento"));
    PopupMenuPagamento->addItem(QStringLiteral("Modifica1"), u("&Modifica"), QKeySequence(Qt::Key_Return),
                                [this](QObject*) { SpeedButton5->Click(); });
    PopupMenuPagamento->addItem(QStringLiteral("Exclui2"), u("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                [this](QObject*) { SpeedButton3->Click(); });
    PopupMenuPagamento->addItem(QStringLiteral("ImprimeFormaPagamento1"), u("Imprime Forma Pagamento"),
                                QKeySequence(Qt::CTRL | Qt::Key_I), [this](QObject*) { SpeedButton8->Click(); });
    DBGrid3->setPopupMenu(PopupMenuPagamento);

    // ---- Queries ----
    Q_ValoresPauta.setName("Q_ValoresPauta");
    DS_ValoresPauta.setDataSet(&Q_ValoresPauta);
    Q_Calculo.setName("Q_Calculo");
    DS_Calculo.setDataSet(&Q_Calculo);
    Q_LoteAbatePreco.setName("Q_LoteAbatePreco");
    Q_LotesAbatidos.setName("Q_LotesAbatidos");
    Q_LotesAbatidos.SQL().setText(
        "/*PRG# 3294*/ select distinct l.id_lote_abate, l.integral"
        "  from orbek_pec.acerto_lote al"
        "  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate"
        " where al.id_acerto = :ID_ACERTO::double precision"
        "   and exists (select 1 from orbek_pec.carcaca_pesagem)"
        " order by l.id_lote_abate");
    Q_AcertoFormaPagamento.setName("Q_AcertoFormaPagamento");
    // Lists the lines in situation 'R' and no others, so a new line must carry that letter to show
    // up after a reload. The due date comes as DD/MM/YYYY text and is turned back with to_date
    // when written. The inner joins mean that a line without a form, a title type or a commitment
    // code is not listed.
    Q_AcertoFormaPagamento.SQL().setText(
        "/*PRG# 3294*/ select a.id_acerto_forma_pagamento, a.id_acerto, a.codigo_forma_pagamento,"
        " f.descricao as \"Forma Pagamento\", a.sequencial_especie_titulo, e.codigo_especie as \"Especie Titulo\","
        " e.descricao as \"Descrição Espécie Titulo\", to_char(a.data, 'DD/MM/YYYY')::varchar(10) as data,"
        " a.percentagem, a.valor, a.sequencial_titulo_pagar, a.codigo_empenho, em.descricao as \"Empenho\","
        " a.situacao_pagamento"
        "  from orbek_pec.acerto_forma_pagamento a"
        "  join orbek_mat.forma_pagamento f on f.codigo_forma_pagamento = a.codigo_forma_pagamento"
        "  join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = a.sequencial_especie_titulo"
        "  join orbek_ger.empenho em on em.codigo_empenho = a.codigo_empenho"
        " where a.situacao_pagamento = 'R' and a.id_acerto = :ID_ACERTO::double precision"
        " order by a.id_acerto_forma_pagamento");
    Q_AcertoFormaPagamento.setCachedUpdates(true);
    Q_AcertoFormaPagamento.setUpdateObject(&Upd_AcertoFormaPagamento);
    Upd_AcertoFormaPagamento.InsertSQL().setText(
        "/*PRG# 3294*/ insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
        " codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)"
        " values (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO,"
        " to_date(:DATA, 'DD/MM/YYYY'), :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)");
    // Settlement and situation are not among the updated columns: changing a line neither moves it
    // to another settlement nor alters its state.
    Upd_AcertoFormaPagamento.ModifySQL().setText(
        "/*PRG# 3294*/ update orbek_pec.acerto_forma_pagamento set codigo_forma_pagamento = :CODIGO_FORMA_PAGAMENTO,"
        " sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO, data = to_date(:DATA, 'DD/MM/YYYY'),"
        " percentagem = :PERCENTAGEM, valor = :VALOR, codigo_empenho = :CODIGO_EMPENHO"
        " where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Upd_AcertoFormaPagamento.DeleteSQL().setText(
        "/*PRG# 3294*/ delete from orbek_pec.acerto_forma_pagamento"
        " where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    DS_AcertoFormaPagamento.setDataSet(&Q_AcertoFormaPagamento);
    Q_AcertoFormaPagamento.AfterInsert = [this](db::DataSet& ds) { Q_AcertoFormaPagamentoAfterInsert(ds); };
    Q_AcertoFormaPagamento.BeforePost = [this](db::DataSet& ds) { Q_AcertoFormaPagamentoBeforePost(ds); };
    Q_EspecieTitulo.setName("Q_EspecieTitulo");
    // The company's parameter row names one title type, which new payment lines get as their
    // default.
    Q_EspecieTitulo.SQL().setText(
        "/*PRG# 3294*/ select e.sequencial_especie_titulo, e.codigo_especie, e.descricao"
        "  from orbek_fin.especie_titulo e"
        "  join orbek_pec.parametros p on p.especie_nao_contabilizar = e.sequencial_especie_titulo"
        " where p.codigo_empresa = :CODIGO_EMPRESA::double precision");
    Q_Entidade.setName("Q_Entidade");
    Q_Entidade.SQL().setText("/*PRG# 3294*/ select id_entidade, tipo_entidade from orbek_ven.entidade"
                             " where codigo_entidade = :CODIGO_ENTIDADE::double precision");
    Q_AcrescimoPauta.setName("Q_AcrescimoPauta");
    Q_AcrescimoPauta.SQL().setText("/*PRG# 3294*/ select * from orbek_pec.acrescimo_pauta"
                                   " where to_char(data, 'DD/MM/YYYY') = :DATA::varchar");

    // ---- Events ----
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { ui::guarded(this, [this] { RadioButton1Click(RadioButton1); }); });
    connect(RadioButton2, &QRadioButton::clicked, this,
            [this] { ui::guarded(this, [this] { RadioButton2Click(RadioButton2); }); });
    CheckBox1->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::CheckBox1Click);
    SpeedButton1->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton3Click);
    SpeedButton4->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton4Click);
    SpeedButton5->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton5Click);
    SpeedButton6->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton6Click);
    SpeedButton7->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton7Click);
    SpeedButton8->OnClick = ui::handler(this, &TF_CalculoFaturamentoEntrada::SpeedButton8Click);
    DBGrid3->OnDblClick = [this](QObject*) {
        if (SpeedButton5->isEnabled()) SpeedButton5->Click();
    };
}

TF_CalculoFaturamentoEntrada::~TF_CalculoFaturamentoEntrada() {
    // The query can still change state while the form is being destroyed, so its handlers are
    // detached first.
    Q_AcertoFormaPagamento.AfterInsert = nullptr;
    Q_AcertoFormaPagamento.BeforePost = nullptr;
}

// The radio buttons are the sole record of the mode; it is read afresh whenever parameters are
// gathered.
EscopoPauta TF_CalculoFaturamentoEntrada::Escopo() const {
    return RadioButton2->isChecked() ? EscopoPauta::Lote : EscopoPauta::Ordem;
}

// An entity that was not found gives an empty type, which the rate functions receive as it is.
std::string TF_CalculoFaturamentoEntrada::tipoEntidade() const {
    return temLinhasCalc(Q_Entidade) ? Q_Entidade.FieldByName("TIPO_ENTIDADE").asString() : std::string();
}

// Closed means exactly 1; null or a missing row counts as open.
bool TF_CalculoFaturamentoEntrada::encerrado() { return numeroCalc(contexto_->Acerto(), "ENCERRADO") == 1; }

// Gathers the inputs anew for each query, so a change of mode or advance takes effect at the next
// one. It expects FormShow to have set ValorCalc, id_entidade and situacao, and romaneio_ to have
// been worked out by AtivaQueryValoresPauta; before that the weighing value would be out of date.
ParametrosPauta TF_CalculoFaturamentoEntrada::Parametros() const {
    ParametrosPauta p;
    p.Escopo = Escopo();
    p.IdOrdemCompraGado = contexto_->Ordem();
    p.IdEntidade = id_entidade;
    p.AliquotaFunrural = AliquotaFunruralConsultas(ValorCalc, tipoEntidade());
    p.ValorRomaneio = romaneio_;
    const db::DataSet& a = contexto_->Acerto();
    p.UF = temLinhasCalc(a) ? a.FieldByName("UF").asString() : std::string();
    p.Situacao = static_cast<int>(situacao);
    p.Adiantamento = contexto_->Adiantamento();
    const db::Value d = contexto_->Parametro("DESTACA_FUNRURAL_NOTA");
    // A parameter that is not filled in counts as 0.
    p.DestacaFunrural = d.isNullOrEmpty() ? 0 : d.toDouble();
    // The surcharge day is the workstation's current date, the same source that abreAcrescimos
    // uses, so the button and the calculation look at the same day.
    p.Data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    return p;
}

void TF_CalculoFaturamentoEntrada::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (!contexto_) return;
    db::DataSet& a = contexto_->Acerto();
    // The advance is copied from the settlement into the context, because Parametros asks the
    // context and not the row.
    contexto_->DefineAdiantamento(numeroCalc(a, "VALOR_ADIANTAMENTO"));
    const db::Value desc = contexto_->Parametro("DESCRICAO_FUNRURAL");
    const QString descricao = desc.isNullOrEmpty() ? QString() : QString::fromStdString(desc.toString());
    LabelFunrural1->setText(u("Alíquota ") + descricao);
    LabelFunrural2->setText(u("Alíquota ") + descricao);
    LabelValorFunrural2->setText(u("Valor ") + descricao);

    Q_Entidade.Close();
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").setValue(a.FieldByName("CODIGO_ENTIDADE").value());
    Q_Entidade.Open();
    // The identifier is replaced only when the entity exists; otherwise it keeps the value it had.
    if (temLinhasCalc(Q_Entidade)) id_entidade = Q_Entidade.FieldByName("ID_ENTIDADE").asFloat();
    habilitaEdicao(!encerrado());

    // The rate never depends on chance: the company's per entity type, or the configured one.
    ValorRandomico = 0;
    EscolhaAliquotaPauta e;
    const db::Value usa = contexto_->Parametro("UTILIZA_ALIQUOTA_DESCONTO");
    e.UtilizaAliquotaDesconto = usa.isNullOrEmpty() ? 0 : usa.toDouble();
    e.TipoEntidade = tipoEntidade();
    const db::Value pf = contexto_->Parametro("FUNRURAL_PESSOA_FISICA");
    const db::Value pj = contexto_->Parametro("FUNRURAL_PESSOA_JURIDICA");
    e.FunruralPessoaFisica = pf.isNullOrEmpty() ? 0 : pf.toDouble();
    e.FunruralPessoaJuridica = pj.isNullOrEmpty() ? 0 : pj.toDouble();
    e.Utiliza23 = contexto_->Utiliza23();
    // The configured rate is looked up only when the company does not use the rates per entity
    // type; with the switch on, AliquotaConfigurada stays at its default.
    if (e.UtilizaAliquotaDesconto == 0) e.AliquotaConfigurada = AliquotaFunruralConfigurada(contexto_->Empresa());
    // Kept for the life of the form: Parametros passes this rate to AliquotaFunruralConsultas for
    // every query.
    ValorCalc = AliquotaFunruralPauta(e);

    // Both calls depend on lote, which the opener sets before showing the form. The present
    // situation is read first because the opening one is derived from it.
    situacao_atual = IntegralLotePauta(lote);
    situacao = static_cast<unsigned>(SituacaoAbertura(lote, situacao_atual));

    AtivaQueryPagamento();
    abreAcrescimos();
    // Comes last, as it runs the first price-list query and needs the rate, entity and situation
    // set above.
    RadioButton2Click(RadioButton2);
}

// Turns the commands on or off as the settlement is open or closed. When open, the percentage and
// its button are left alone, since they follow CheckBox1; when closed, they are switched off
// whatever the box says.
void TF_CalculoFaturamentoEntrada::habilitaEdicao(bool Aberto) {
    for (ui::SpeedButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7,
                               SpeedButton8})
        b->setEnabled(Aberto);
    CheckBox1->setEnabled(Aberto);
    if (!Aberto) {
        NumEdit1->setEnabled(false);
        SpeedButton1->setEnabled(false);
    }
}

// Looks whether the current day has any surcharge at all. The update with surcharge is offered
// only if there is one and the settlement is open, so this must run again after surcharges were
// edited.
void TF_CalculoFaturamentoEntrada::abreAcrescimos() {
    Q_AcrescimoPauta.Close();
    Q_AcrescimoPauta.ParamByName("DATA").setAsString(
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString());
    Q_AcrescimoPauta.Open();
    SpeedButton7->setEnabled(!Q_AcrescimoPauta.IsEmpty() && !encerrado());
}

// Two steps whose order matters: the weighing value is found first, because Parametros hands it to
// the price-list query as ValorRomaneio.
void TF_CalculoFaturamentoEntrada::AtivaQueryValoresPauta() {
    ParametrizaValorRomaneio(Q_LoteAbatePreco, Escopo(), contexto_->Ordem(),
                             numeroCalc(contexto_->Acerto(), "ADIANTAMENTO_COMPRA"));
    Q_LoteAbatePreco.Open();
    // The discount comes off before anything is compared with the price list: 10,000.00 with a
    // discount of 150.00 gives 9,850.00. With no price rows the first term is 0, so the result is
    // then the negative discount.
    romaneio_ = numeroCalc(Q_LoteAbatePreco, "VALOR_ROMANEIO") - contexto_->DescontoPF();
    // The last argument leaves the surcharge out; SpeedButton7Click passes true to add it.
    ParametrizaValoresPauta(Q_ValoresPauta, Parametros(), false);
    Q_ValoresPauta.Open();
    mostraTotais();
}

// Refreshes both panels at once from the current rows of the two queries. Before the first
// calculation Q_Calculo is closed and the lower panel shows zeros.
void TF_CalculoFaturamentoEntrada::mostraTotais() {
    const auto moeda = [](const db::DataSet& q, const char* c) {
        return report::formatFloat(numeroCalc(q, c), QString::fromLatin1(kMoedaCalculo));
    };
    const auto taxa = [](const db::DataSet& q, const char* c) {
        return report::formatFloat(numeroCalc(q, c), QString::fromLatin1(kAliquotaCalculo));
    };
    ValorIcms1->setText(moeda(Q_ValoresPauta, "VALOR ICMS"));
    AliquotaIcms1->setText(moeda(Q_ValoresPauta, "ALIQUOTA_ICMS"));
    AliquotaFunrural1->setText(taxa(Q_ValoresPauta, "ALIQUOTA FUNRURAL"));
    Adiantamento1->setText(moeda(Q_ValoresPauta, "ADIANTAMENTO"));
    TotalLiquido1->setText(moeda(Q_ValoresPauta, "TOTAL LIQUIDO"));
    TotalRomaneio1->setText(moeda(Q_ValoresPauta, "TOTAL ROMANEIO"));
    ValorProdutos2->setText(moeda(Q_Calculo, "VALOR DOS PRODUTOS NF"));
    ValorIcms2->setText(moeda(Q_Calculo, "VALOR ICMS"));
    AliquotaIcms2->setText(moeda(Q_Calculo, "ALIQUOTA_ICMS"));
    Subtotal2->setText(moeda(Q_Calculo, "SUBTOTAL"));
    AliquotaFunrural2->setText(taxa(Q_Calculo, "ALIQUOTA FUNRURAL"));
    ValorFunrural2->setText(moeda(Q_Calculo, "VALOR FUNRURAL"));
    Adiantamento2->setText(moeda(Q_Calculo, "ADIANTAMENTO"));
    TotalLiquido2->setText(moeda(Q_Calculo, "TOTAL LIQUIDO"));
    // Shown without thousands separators and with a point: 1234.5 appears as 1234.50.
    ValorNP2->setText(QString::number(numeroCalc(Q_Calculo, "NP"), 'f', 2));
}

void TF_CalculoFaturamentoEntrada::AtivaQueryPagamento() {
    // Reread rather than refreshed in place, so joined descriptions and the query's filter apply
    // to lines that were just written.
    Q_AcertoFormaPagamento.Close();
    Q_AcertoFormaPagamento.ParamByName("ID_ACERTO").setValue(contexto_->Acerto().FieldByName("ID_ACERTO").value());
    Q_AcertoFormaPagamento.Open();
    const bool linhas = !Q_AcertoFormaPagamento.IsEmpty();
    SpeedButton5->setEnabled(linhas);
    SpeedButton3->setEnabled(linhas);
    SpeedButton8->setEnabled(linhas);
}

// The click has already moved the mark, so Escopo now answers with the whole order.
void TF_CalculoFaturamentoEntrada::RadioButton1Click(QObject*) { AtivaQueryValoresPauta(); }

void TF_CalculoFaturamentoEntrada::RadioButton2Click(QObject*) {
    // Needed because FormShow calls this method directly, without a click that would have set the
    // mark.
    RadioButton2->setChecked(true);
    Q_LotesAbatidos.Close();
    Q_LotesAbatidos.ParamByName("ID_ACERTO").setValue(contexto_->Acerto().FieldByName("ID_ACERTO").value());
    Q_LotesAbatidos.Open();
    std::vector<db::Value> lotes;
    for (Q_LotesAbatidos.First(); !Q_LotesAbatidos.Eof(); Q_LotesAbatidos.Next())
        lotes.push_back(Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").value());
    // The list is emptied first, so lots from an earlier run do not stay in it, and filled before
    // the price-list query that works by lot. A settlement without lots passes an empty list.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, lotes);
    AtivaQueryValoresPauta();
}

void TF_CalculoFaturamentoEntrada::CheckBox1Click(QObject*) {
    // Ticking the box releases the percentage and its button; clearing it locks them again but
    // keeps the last calculation on screen.
    const bool marcado = CheckBox1->Checked();
    NumEdit1->setEnabled(marcado);
    SpeedButton1->setEnabled(marcado);
    if (marcado) NumEdit1->setFocus();
}

void TF_CalculoFaturamentoEntrada::SpeedButton1Click(QObject*) {
    const double percentual = NumEdit1->asFloat();
    // Zero means that nothing was typed. The method stops before touching Q_Calculo, so an earlier
    // result remains.
    if (percentual == 0) {
        ui::error(u(kMsgDigitePercentual));
        return;
    }
    const ParametrosPauta p = Parametros();
    // No settled head in scope: nothing can be spread per head.
    if (CabecasAcertadas(p) == 0) throw Refusal(kMsgSemCabecasAcertadas);
    // The difference is taken from the price-list result now on screen, so Q_ValoresPauta has to
    // belong to the same mode and lots as p. If it has no rows the difference is 0.
    ParametrizaCalculo(Q_Calculo, p, percentual, numeroCalc(Q_ValoresPauta, "DIFERENCA"));
    Q_Calculo.Open();
    mostraTotais();
}

// Writes one of the two results to the settlement. The caller must set pauta beforehand: 1 takes
// the price-list rows, any other value the percentage calculation. LeFontePauta gets the same
// choice, as the two queries name their columns differently.
void TF_CalculoFaturamentoEntrada::AtualizaAcerto() {
    db::Query& fonte = pauta == 1 ? Q_ValoresPauta : Q_Calculo;
    AtualizacaoAcertoPauta a = LeFontePauta(fonte, pauta == 1);
    db::DataSet& acerto = contexto_->Acerto();
    // What the result rows do not contain is added from the settlement and the context: keys,
    // company, expenses and the commitment for the charge.
    a.IdAcerto = numeroCalc(acerto, "ID_ACERTO");
    a.NotaEntrada = contexto_->NotaEntrada();
    a.CodigoEmpresa = contexto_->Empresa();
    a.ValorDespesas = numeroCalc(acerto, "VALOR_DESPESAS");
    a.EmpenhoFunrural = contexto_->Parametro("EMPENHO_FUNRURAL");
    a.IdLoteAbate = lote;
    a.SituacaoAtual = situacao_atual;
    // The note's payment forms are fetched only if there are rows to write; fetching them reopens
    // a query of the items screen.
    if (!a.Linhas.empty()) a.FormasPagamento = contexto_->FormasPagamentoNota();
    AtualizaAcertoPauta(a);
    // The new situation is kept, since the next call of Parametros passes it on.
    situacao = static_cast<unsigned>(SituacaoAposAtualizacao(lote, static_cast<int>(situacao)));
}

void TF_CalculoFaturamentoEntrada::SpeedButton4Click(QObject*) {
    // The whole order's price-list values, whatever the mode.
    ParametrosPauta p = Parametros();
    // Changed in the local copy alone: the radio buttons keep their mode, although the grid now
    // shows the whole order.
    p.Escopo = EscopoPauta::Ordem;
    ParametrizaValoresPauta(Q_ValoresPauta, p, false);
    Q_ValoresPauta.Open();
    mostraTotais();
    pauta = 1;
    AtualizaAcerto();
}

void TF_CalculoFaturamentoEntrada::SpeedButton7Click(QObject*) {
    // With calculo at 0, the payment line opened below takes its value from Q_ValoresPauta, which
    // is reloaded here with the surcharge for the current mode.
    calculo = 0;
    ParametrizaValoresPauta(Q_ValoresPauta, Parametros(), true);
    Q_ValoresPauta.Open();
    mostraTotais();
    pauta = 1;
    AtualizaAcerto();
    // Opened after the update, so the dialog reads the net value just written.
    linhaPagamento(0);
}

void TF_CalculoFaturamentoEntrada::SpeedButton2Click(QObject*) {
    // Both flags point to Q_Calculo: the settlement gets the calculated figures and the new
    // payment line gets NP.
    pauta = 0;
    calculo = 1;
    AtualizaAcerto();
    linhaPagamento(0);
}

void TF_CalculoFaturamentoEntrada::SpeedButton5Click(QObject*) {
    if (temLinhasCalc(Q_AcertoFormaPagamento)) linhaPagamento(1);
}

void TF_CalculoFaturamentoEntrada::SpeedButton3Click(QObject*) {
    if (temLinhasCalc(Q_AcertoFormaPagamento)) linhaPagamento(2);
}

// Runs one payment-line operation: 0 adds, 1 changes, and any other number deletes. A fresh dialog
// is made for each run, and the lines are reloaded afterwards whether it succeeded or not.
void TF_CalculoFaturamentoEntrada::linhaPagamento(int Operacao) {
    Q_EspecieTitulo.Close();
    Q_EspecieTitulo.ParamByName("CODIGO_EMPRESA").setAsFloat(contexto_->Empresa());
    Q_EspecieTitulo.Open();
    auto* dialogo = ui::create<TF_CalculoDetalheAcertoFormaPagamento>(this, abertura_.get());
    // While this is set, the BeforePost handler can ask the dialog for the title type chosen.
    DialogoLinha = dialogo;
    const auto depois = [&] {
        // The pointer is cleared before the dialog is freed, so no later post can reach a dead
        // dialog.
        DialogoLinha = nullptr;
        dialogo->Free();
        AtivaQueryPagamento();
    };
    try {
        if (Operacao == 0)
            dialogo->NovoRegistro(Q_AcertoFormaPagamento);
        else if (Operacao == 1)
            dialogo->AlteraRegistro(Q_AcertoFormaPagamento);
        else
            dialogo->ExcluiRegistro(Q_AcertoFormaPagamento, true, ui::mrNone);
    } catch (...) {
        // The clean-up runs here too, since an exception would otherwise skip it and leave
        // DialogoLinha set.
        depois();
        throw;
    }
    depois();
}

// Prepares a new payment line before the user sees it: key, settlement, the company's title type,
// a proposed value and the situation.
void TF_CalculoFaturamentoEntrada::Q_AcertoFormaPagamentoAfterInsert(db::DataSet& ds) {
    Q_EspecieTitulo.Close();
    Q_EspecieTitulo.ParamByName("CODIGO_EMPRESA").setAsFloat(contexto_->Empresa());
    Q_EspecieTitulo.Open();
    ds.FieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    ds.FieldByName("ID_ACERTO").setValue(contexto_->Acerto().FieldByName("ID_ACERTO").value());
    // Without a configured type the field stays empty and the choice is left to the dialog.
    if (temLinhasCalc(Q_EspecieTitulo))
        ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(Q_EspecieTitulo.FieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    // After a percentage calculation the line proposes NP. Otherwise it proposes what the weighing
    // is worth beyond the price-list net: 10,000.00 against 9,200.00 gives 800.00. It is a
    // starting value that the dialog can change.
    ds.FieldByName("VALOR").setAsFloat(calculo == 1 ? numeroCalc(Q_Calculo, "NP")
                                                    : numeroCalc(Q_ValoresPauta, "TOTAL ROMANEIO") -
                                                          numeroCalc(Q_ValoresPauta, "TOTAL LIQUIDO"));
    ds.FieldByName("SITUACAO_PAGAMENTO").setAsString("R");
}

void TF_CalculoFaturamentoEntrada::Q_AcertoFormaPagamentoBeforePost(db::DataSet& ds) {
    TCF_DetalheAcertoFormaPagamento* d = DialogoLinha;
    if (d) {
        // The type picked in the dialog replaces the one stored in the row; an empty choice leaves
        // the default from AfterInsert.
        const db::Value especie = d->EspecieEscolhida();
        if (!especie.isNullOrEmpty()) ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(especie);
    }
    // The account is checked only when the dialog reports a unified chart of accounts and the line
    // has a commitment code. A post made without a dialog skips the check.
    if (!d || d->plano_contas_unificado != 1 || ds.FieldByName("CODIGO_EMPENHO").isNull()) return;
    if (!ContaContabilValida(ds.FieldByName("CODIGO_EMPENHO").asFloat(), contexto_->Empresa()))
        throw Refusal(kMsgContaContabilInvalidaEmpresa);
}

void TF_CalculoFaturamentoEntrada::SpeedButton6Click(QObject*) {
    auto* lista = ui::create<TF_AcrescimoPauta>(this);
    // The list is modal and is freed on both ways out, also when showing it throws.
    try {
        lista->ShowModal();
    } catch (...) {
        lista->Free();
        throw;
    }
    lista->Free();
    // The user may have added or removed surcharges of the day, so the button that applies them is
    // worked out again.
    abreAcrescimos();
}

void TF_CalculoFaturamentoEntrada::SpeedButton8Click(QObject*) { AbreRCalculoFaturamentoEntrada(this); }

void TF_CalculoFaturamentoEntrada::FormClose(QObject*, ui::CloseAction&) {
    // Fires while the form still exists, so the context can bring the screens behind it up to date
    // before control returns to them.
    if (contexto_) contexto_->Fechando();
}

// ---- The real opener ----

namespace {

// Serves the calculation from the two open settlement screens. It keeps references, so both
// screens must stay open as long as it is used, and what it stores, such as the advance, lands in
// the record screen's own fields.
class ContextoTelasAcerto : public ContextoCalculoPauta {
public:
    ContextoTelasAcerto(TF_FaturamentoDetalhe& r, TF_ItemFaturamentoDetalhe& i) : r_(r), i_(i) {}
    db::DataSet& Acerto() override { return r_.Q_Acerto; }
    double Ordem() const override { return r_.OrdemLista(); }
    double Empresa() const override { return r_.EmpresaLista(); }
    // The company's settlement parameters, the row the record's parameters come from (read whole:
    // the calculation needs columns the record does not select).
    db::Value Parametro(const char* Campo) override {
        // Read on the first request and then kept, so changes to the parameters during one
        // calculation are not seen. A company without a row yields an empty value, and callers
        // that need a number turn that into 0.
        if (!parametros_.Active()) {
            parametros_.SQL().setText("/*PRG# 3294*/ select * from orbek_pec.parametros"
                                      " where codigo_empresa = :EMPRESA::double precision");
            parametros_.ParamByName("EMPRESA").setAsFloat(r_.EmpresaLista());
            parametros_.Open();
        }
        return temLinhasCalc(parametros_) ? parametros_.FieldByName(Campo).value() : db::Value();
    }
    void DefineAdiantamento(double Valor) override { r_.adiantamento = Valor; }
    double Adiantamento() override { return r_.adiantamento; }
    double DescontoPF() override { return r_.desconto_pf; }
    double NotaEntrada() override { return r_.nota_entrada; }
    bool Utiliza23() override {
        // Without the shortcuts screen the option counts as off.
        TF_FaturamentoEntradaAtalhos* a = F_FaturamentoEntradaAtalhos;
        return a && a->CheckBox1->Checked();
    }
    std::vector<FormaPagamentoPauta> FormasPagamentoNota() override {
        // Reopened first, so the list matches the settlement and note current at this moment.
        reabreLinhas();
        std::vector<FormaPagamentoPauta> v;
        // Walks the screen's own query, not a copy, and leaves it at its end. A line without a
        // percentage is passed on with 0.
        db::Query& q = i_.Q_FormaPagamento;
        for (q.First(); !q.Eof(); q.Next())
            v.push_back({q.FieldByName("ID_ACERTO_FORMA_PAGAMENTO").asFloat(), numeroCalc(q, "PERCENTAGEM")});
        return v;
    }
    void Fechando() override {
        reabreLinhas();
        // The record's settlements read again at the same settlement, so that the items screen
        // goes on with the written figures (an edit it held is taken up again on the new row).
        db::Query& a = r_.Q_Acerto;
        // An unsaved new settlement is not in the database, so reading again would lose it; it is
        // left alone.
        if (a.State() == db::DataSetState::Insert) return;
        const bool editando = a.State() == db::DataSetState::Edit;
        // The edit is given up before the reload, so input not yet posted is dropped in favour of
        // the figures just written. Edit is taken up again only if the reload found a row.
        if (editando) a.Cancel();
        r_.AtivaQueryAcerto();
        if (editando && !a.IsEmpty()) a.Edit();
    }

private:
    void reabreLinhas() {
        db::Query& q = i_.Q_FormaPagamento;
        // Without a note the parameter becomes 0 rather than null, so the query still gets a
        // number to compare with.
        const db::Value nota = temLinhasCalc(i_.Q_AcertoNotaFiscal)
                                   ? i_.Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value()
                                   : db::Value(0.0);
        q.Close();
        q.ParamByName("ID_ACERTO").setValue(r_.Q_Acerto.FieldByName("ID_ACERTO").value());
        q.ParamByName("ID_ACERTO_NOTA_FISCAL").setValue(nota);
        q.Open();
    }
    TF_FaturamentoDetalhe& r_;
    TF_ItemFaturamentoDetalhe& i_;
    db::Query parametros_;
};

} // namespace

// Opens the calculation for the settlement on screen. It needs the record screen, a visible items
// screen and at least one settlement row, and refuses with a message if any of these is absent.
void AbreCalculoFaturamentoEntrada(QWidget* Owner) {
    TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe;
    TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
    if (!r || !i || !i->isVisible() || !temLinhasCalc(r->Q_Acerto))
        throw Refusal(kMsgCalculoSemAcerto);
    // Declared before the form and kept on the stack: ShowModal returns only after the form is
    // closed, and the form is freed on both paths, so the context outlives it.
    ContextoTelasAcerto contexto(*r, *i);
    auto* tela = ui::create<TF_CalculoFaturamentoEntrada>(Owner, &contexto);
    // Set before ShowModal because FormShow derives the situation from it. With no slaughtered
    // lots the value is 0.
    tela->lote = numeroCalc(i->Q_LotesAbatidos, "ID_LOTE_ABATE");
    try {
        tela->ShowModal();
    } catch (...) {
        tela->Free();
        throw;
    }
    tela->Free();
}

} // namespace orbek
