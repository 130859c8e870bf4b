/*
 * Shows the purchase orders found by a search, coloured by billing state, with totals below and a
 * choice of company above. The company is the current record of Q_Empresa, from which the
 * parameters and the configurable shortcut key are read. Searches are started by clicking
 * SpeedButton1 of the search form, while Pesquisa takes the criteria, binds them to three queries
 * and opens them together. The current row of MainTable decides which actions are enabled, and the
 * record and carcass screens are opened from it. FormCreate has to run before FormShow, which uses
 * the search and shortcut forms without testing them.
 */
#include "settlement/u_faturamento_entrada.h"

#include "forms/u_login_faturamento.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/u_consulta_carcacas.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "settlement/u_faturamento_pesquisa.h"

#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_FaturamentoEntrada> F_FaturamentoEntrada;

namespace {

using ui::u;

const char* const kFormatoFaturamento = "##,###,##0.00";
const char* const kCamposFormatoFaturamento[] = {
    "Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total Compra", "Valor Total Acerto",
    "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_ICMS", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL", "PORCENTAGEM_COMISSAO",
    "VALOR_COMISSAO", "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA",
};

// A null cell counts as 0, so the colour rule receives plain numbers.
double valorLinhaFat(const ui::GridCell& cell, const char* campo) {
    const db::Value v = cell.valueOf(QString::fromLatin1(campo));
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

// Gives "0,00" for a closed or empty query and for a null field, so the totals are never blank.
// Head counts pass through the same format as money and show two decimals too.
QString numeroFat(const db::DataSet& q, const char* campo) {
    if (!q.Active() || q.IsEmpty() || q.FieldByName(campo).isNull()) return QStringLiteral("0,00");
    return report::formatFloat(q.FieldByName(campo).asFloat(), QString::fromLatin1(kFormatoFaturamento));
}

} // namespace

TF_FaturamentoEntrada::TF_FaturamentoEntrada(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_FaturamentoEntrada"));
    setCaption(u("Faturamento de Entrada"));
    resize(1100, 650);

    Q_TotalOrdemCompra.setName("Q_TotalOrdemCompra");
    Q_TotalGeral.setName("Q_TotalGeral");
    // Until the first search the texts ask for no company, so no row.
    PreparaConsultasFaturamento(MainTable, Q_TotalOrdemCompra, Q_TotalGeral, false);
    AplicaParametrosFaturamento(MainTable, CriteriosFaturamento{});
    // The list never writes.
    UPD_MainTable.ModifySQL().Add("/* sem gravação */");
    UPD_MainTable.InsertSQL().Add("/* sem gravação */");
    UPD_MainTable.DeleteSQL().Add("/* sem gravação */");

    Q_Empresa.setName("Q_Empresa");
    // FM09 pads the code to two digits without a leading blank, so company 7 reads "(07) "
    // followed by its name. "order by 2" sorts on this composed text, which puts two-digit codes
    // in numeric order. The condition keeps only companies that orbek.permissao_empresa allows.
    Q_Empresa.SQL().Add("select e.codigo_empresa, '(' || to_char(e.codigo_empresa, 'FM09') || ') ' || e.razao_social");
    Q_Empresa.SQL().Add("       as razao_social, e.uf");
    Q_Empresa.SQL().Add("  from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1");
    Q_Empresa.SQL().Add(" order by 2");
    DS_Empresa.setDataSet(&Q_Empresa);
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().Add("select funcao from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision");
    Q_ParametrosMateriais.setName("Q_ParametrosMateriais");
    Q_ParametrosMateriais.SQL().Add("select nvl(abatimento_titulo_devolucao, 0) as abatimento_titulo_devolucao,");
    Q_ParametrosMateriais.SQL().Add("       nvl(gera_adiantamento_devolucao, 0) as gera_adiantamento_devolucao,");
    Q_ParametrosMateriais.SQL().Add("       nvl(gerar_titulo_receber, 0) as gerar_titulo_receber,");
    // A null or 'SD' default comes out as 'OC'; another value passes unchanged.
    Q_ParametrosMateriais.SQL().Add("       case when devolucao_mt_prima_default is null or devolucao_mt_prima_default = 'SD'");
    Q_ParametrosMateriais.SQL().Add("            then 'OC' else devolucao_mt_prima_default end as devolucao_financeira_default");
    Q_ParametrosMateriais.SQL().Add("  from orbek_mat.parametro_materiais where codigo_empresa = :EMPRESA::double precision");

    // Company bar.
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), u("Empresa"));
    DBLookupComboBox1 = new ui::ComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    CheckBox1 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox1"), u("Visualizar Todos"));
    // The box stays hidden, but Pesquisa still passes its state on when it prepares the queries.
    CheckBox1->setVisible(false);
    linha->addWidget(Label1);
    linha->addWidget(DBLookupComboBox1);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->addColumn(QStringLiteral("Número Ordem Compra"), u("Nº OC"), 70);
    DBGrid1->addColumn(QStringLiteral("Data"), u("Data"), 80);
    DBGrid1->addColumn(QStringLiteral("Data Abate"), u("Data Abate"), 80);
    DBGrid1->addColumn(QStringLiteral("Pecuarista"), u("Pecuarista"), 165);
    DBGrid1->addColumn(QStringLiteral("Comprador"), u("Comprador"), 165);
    DBGrid1->addColumn(QStringLiteral("Valor Total Compra"), u("Valor Total Compra"), 120);
    DBGrid1->addColumn(QStringLiteral("Valor Total Acerto"), u("Valor Total Acerto"), 120);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    // Legend of the row colours, then the totals.
    auto* legenda = new ui::Panel(this, QStringLiteral("PanelLegenda"));
    auto* linhaLegenda = new QHBoxLayout(legenda);
    linhaLegenda->setContentsMargins(6, 0, 6, 2);
    const std::pair<const char*, CorFaturamento> itens[] = {{"Pendente", CorFaturamento::Pendente},
                                                            {"Faturada", CorFaturamento::Faturada},
                                                            {"Impressa", CorFaturamento::Impressa},
                                                            {"Cancelada/Denegada", CorFaturamento::Cancelada}};
    // The legend takes its colours from CorTexto, as the grid rows do, so a colour changed there
    // changes in both places.
    for (const auto& [texto, cor] : itens) {
        auto* l = new ui::Label(legenda, {}, u(texto));
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(CorTexto(cor).name()));
        linhaLegenda->addWidget(l);
        Legenda.push_back(l);
    }
    linhaLegenda->addStretch(1);
    formLayout()->addWidget(legenda);

    PanelTotais = new ui::Panel(this, QStringLiteral("PanelTotais"));
    auto* linhaTotais = new QHBoxLayout(PanelTotais);
    linhaTotais->setContentsMargins(6, 2, 6, 4);
    // Adds a caption and an empty bold label to the totals bar and returns the label; mostraTotais
    // fills it after a search.
    const auto total = [&](const char* nome, const char* rotulo) {
        linhaTotais->addWidget(new ui::Label(PanelTotais, {}, u(rotulo)));
        auto* l = new ui::Label(PanelTotais, QString::fromLatin1(nome));
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        linhaTotais->addWidget(l);
        linhaTotais->addSpacing(12);
        return l;
    };
    LabelTotalOrdemCompra = total("LabelTotalOrdemCompra", "Total Ordem de Compra");
    LabelBois = total("LabelBois", "Bois");
    LabelVacas = total("LabelVacas", "Vacas");
    LabelValorTotalCompra = total("LabelValorTotalCompra", "Valor Total Compra");
    LabelValorTotalAcerto = total("LabelValorTotalAcerto", "Valor Total Acerto");
    linhaTotais->addStretch(1);
    formLayout()->addWidget(PanelTotais);

    // The list neither inserts nor deletes; "&Detalhe" opens the record, "&Carcaças" the listing.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Exclui->setVisible(false);
    Exclui1->setVisible(false);
    // The base's edit button is reused to open the settlement record, so its enabled state means
    // that the current order has a record to open.
    B_Altera->setText(u("&Detalhe"));
    Altera1->setText(u("&Detalhe"));
    B_Print->setText(u("&Carcaças"));
    B_Print->setHint(u("Consulta a classificação das carcaças da ordem"));
    B_Pesquisa_Principal->setVisible(true);
    Atalhos1 = PopupMenu1->addItem(QStringLiteral("Atalhos1"), u("Atalhos"));
    // The hidden item serves as the holder of the configured key combination: leParametros stores
    // it here and FormKeyDown compares against it.
    Atalhos1->setVisible(false);

    // Lets the form see a key before the focused control does; FormKeyDown depends on this to
    // catch the combination while the grid or the combo has the focus.
    KeyPreview = true;
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    B_Pesquisa_Principal->OnClick = ui::handler(this, &TF_FaturamentoEntrada::B_Pesquisa_PrincipalClick);
    Atalhos1->OnClick = ui::handler(this, &TF_FaturamentoEntrada::Atalhos1Click);
    // QComboBox::activated fires on a user's choice and not when code changes the index, so
    // filling the combo in FormShow does not start a search by itself.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { DBLookupComboBox1CloseUp(DBLookupComboBox1); }); });
    // Follows the button's state, so a double-click on an order without producer notes opens
    // nothing.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { CliqueTitulo(c); };
    DBGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        if (cell.current && DBGrid1->hasFocus()) return;  // the selected row of the focused grid: white
        // The colour is computed from the row's own columns, whichever cell is being painted, so
        // the whole row gets one text colour.
        const CorFaturamento cor =
            CorLinhaFaturamento(valorLinhaFat(cell, "ORDENS_COMPRA"), valorLinhaFat(cell, "VL_LIQUIDO"),
                                valorLinhaFat(cell, "QTD_LT_ABATE"), valorLinhaFat(cell, "IMPRESSA"),
                                valorLinhaFat(cell, "CANCELADA"));
        style.text = CorTexto(cor);
        // The two amount columns also get a tinted background, whatever the row's text colour is.
        if (cell.column && cell.column->fieldName == QLatin1String("Valor Total Compra"))
            style.background = QColor(255, 255, 217);
        else if (cell.column && cell.column->fieldName == QLatin1String("Valor Total Acerto"))
            style.background = QColor(255, 225, 225);
    };
    MainTable.AfterScroll = [this](db::DataSet& ds) { MainTableAfterScroll(ds); };
}

// The handler captures this form. Clearing it keeps a scroll event raised during destruction from
// running on a form being torn down.
TF_FaturamentoEntrada::~TF_FaturamentoEntrada() { MainTable.AfterScroll = nullptr; }

QColor TF_FaturamentoEntrada::CorTexto(CorFaturamento Cor) {
    // With no default label the compiler can warn when a new enum value is left out; the return
    // after the switch covers values outside the enum.
    switch (Cor) {
    case CorFaturamento::Pendente: return QColor(Qt::black);
    case CorFaturamento::Cancelada: return QColor(145, 61, 4);
    case CorFaturamento::Impressa: return QColor(0, 128, 0);
    case CorFaturamento::Faturada: return QColor(Qt::blue);
    }
    return QColor(Qt::black);
}

void TF_FaturamentoEntrada::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // Both forms are created here, once, and only shown or hidden afterwards, so the search form
    // can keep its criteria between searches.
    F_FaturamentoPesquisa = ui::create<TF_FaturamentoPesquisa>(this);
    F_FaturamentoEntradaAtalhos = ui::create<TF_FaturamentoEntradaAtalhos>(this);
}

void TF_FaturamentoEntrada::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_FaturamentoPesquisa) F_FaturamentoPesquisa->Free();
    if (F_FaturamentoEntradaAtalhos) F_FaturamentoEntradaAtalhos->Free();
}

double TF_FaturamentoEntrada::EmpresaEscolhida() const {
    // With no company available the result is 0, and the parameter queries are then opened for
    // company 0.
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat();
}

void TF_FaturamentoEntrada::leParametros() {
    const double empresa = EmpresaEscolhida();
    // Closed first, so that the new company takes effect when the query is opened again.
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").setAsFloat(empresa);
    Q_Parametros.Open();
    // The platform's text of a key combination; an empty or unknown text gives none.
    QKeySequence atalho;
    if (!Q_Parametros.IsEmpty()) {
        atalho = QKeySequence::fromString(QString::fromStdString(Q_Parametros.FieldByName("FUNCAO").asString()),
                                          QKeySequence::PortableText);
        // Only a single combination is kept, since FormKeyDown compares one key press at a time.
        // "Ctrl+K" has count 1 and is accepted; "Ctrl+K, Ctrl+C" has count 2 and is dropped, as is
        // a text with an unknown key.
        if (atalho.count() != 1 || atalho[0].key() == Qt::Key_unknown) atalho = QKeySequence();
    }
    // Set even when empty, so the key of the previously chosen company does not stay active.
    Atalhos1->setShortCut(atalho);
    Q_ParametrosMateriais.Close();
    Q_ParametrosMateriais.ParamByName("EMPRESA").setAsFloat(empresa);
    Q_ParametrosMateriais.Open();
}

void TF_FaturamentoEntrada::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // The order of these steps matters: the companies must be loaded before leParametros asks for
    // the chosen one, and the search form must have prepared its queries before its button is
    // clicked for the first search.
    PreencheComboEmpresas(DBLookupComboBox1, Q_Empresa, "RAZAO_SOCIAL");
    leParametros();
    F_FaturamentoPesquisa->PreparaConsultas();
    F_FaturamentoPesquisa->SpeedButton1->Click();
    form = "F";
    F_FaturamentoEntradaAtalhos->HabilitaBotoes(true, true, false, false);
}

void TF_FaturamentoEntrada::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Repeats the search with the criteria the search form holds.
    if (F_FaturamentoPesquisa) F_FaturamentoPesquisa->SpeedButton1->Click();
}

void TF_FaturamentoEntrada::Pesquisa(const CriteriosFaturamento& Criterios) {
    // The SQL texts come first, because the parameters bound next belong to them.
    PreparaConsultasFaturamento(MainTable, Q_TotalOrdemCompra, Q_TotalGeral, CheckBox1->Checked());
    // The list and both totals queries get the same criteria, which keeps the totals in step with
    // the orders listed.
    for (db::Query* q : {&MainTable, &Q_TotalOrdemCompra, &Q_TotalGeral}) AplicaParametrosFaturamento(*q, Criterios);
    MainTable.Open();
    Q_TotalOrdemCompra.Open();
    Q_TotalGeral.Open();
    mostraTotais();
}

void TF_FaturamentoEntrada::mostraTotais() {
    LabelTotalOrdemCompra->setText(numeroFat(Q_TotalOrdemCompra, "QUANTIDADE"));
    LabelBois->setText(numeroFat(Q_TotalOrdemCompra, "TOTAL BOI"));
    LabelVacas->setText(numeroFat(Q_TotalOrdemCompra, "TOTAL VACA"));
    LabelValorTotalCompra->setText(numeroFat(Q_TotalGeral, "VALOR_TOTAL_COMPRA"));
    LabelValorTotalAcerto->setText(numeroFat(Q_TotalGeral, "VALOR_TOTAL_ACERTO"));
}

void TF_FaturamentoEntrada::DBLookupComboBox1CloseUp(QObject*) {
    const int i = DBLookupComboBox1->currentIndex();
    // The index is -1 when nothing is selected, and there is then no record to move to.
    if (i < 0 || !Q_Empresa.Active()) return;
    // Combo entries count from 0 and records from 1: the third entry, index 2, is record 3. This
    // holds only while the combo keeps the order of Q_Empresa. The move comes before the search
    // and leParametros, so both find the new company current.
    Q_Empresa.setRecNo(i + 1);
    if (F_FaturamentoPesquisa) F_FaturamentoPesquisa->SpeedButton1->Click();
    leParametros();
}

void TF_FaturamentoEntrada::MainTableAfterOpen(db::DataSet& ds) {
    TF_EntryGrid5::MainTableAfterOpen(ds);
    for (const char* campo : kCamposFormatoFaturamento)
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat(kFormatoFaturamento);
    // Called directly so that the buttons are right after an open, also when the search found
    // nothing.
    MainTableAfterScroll(ds);
}

void TF_FaturamentoEntrada::MainTableAfterScroll(db::DataSet& ds) {
    const bool linha = ds.Active() && !ds.IsEmpty();
    // The producer notes of the order open the record; without them only another settlement.
    const bool comNotas = linha && ds.FieldByName("QUANTIA_NOTAS").asFloat() > 0;
    B_Altera->setEnabled(comNotas);
    Altera1->setEnabled(comNotas);
    if (F_FaturamentoEntradaAtalhos) F_FaturamentoEntradaAtalhos->HabilitaInsereAcertoReal(linha && !comNotas);
    // Independent of the notes: an order with carcasses but no notes can still open the carcass
    // listing.
    const bool carcacas = linha && ds.FieldByName("QUANTIDADE_CARCACAS").asFloat() > 0;
    B_Print->setEnabled(carcacas);
    Imprime1->setEnabled(carcacas);
}

void TF_FaturamentoEntrada::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // The record opens only for orders whose SITUACAO_OC is "C"; for other orders the click ends
    // after the base's step.
    if (!MainTable.Active() || MainTable.IsEmpty() || MainTable.FieldByName("SITUACAO_OC").asString() != "C") return;
    // The settlement record, owned by the application; afterwards (also after an error) the list is
    // searched again so that it shows the new values.
    AcertoAberto = true;
    TF_FaturamentoDetalhe* detalhe = ui::create<TF_FaturamentoDetalhe>(nullptr);
    // Published before the modal loop starts, so code that runs while the record is open can reach
    // it through the reference.
    F_FaturamentoDetalhe = detalhe;
    const auto depois = [&] {
        // The record is freed before the new search, so it is gone by the time the list it was
        // opened from is read again.
        detalhe->Free();
        if (F_FaturamentoPesquisa) F_FaturamentoPesquisa->SpeedButton1->Click();
    };
    try {
        detalhe->ShowModal();
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void TF_FaturamentoEntrada::B_PrintClick(QObject*) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    TF_ConsultaCarcacas* consulta = ui::create<TF_ConsultaCarcacas>(this);
    // The order has to be handed over before ShowModal, while the list's row is the one the user
    // clicked on.
    consulta->OrdemCompra = MainTable.FieldByName("Número Ordem Compra").asFloat();
    try {
        consulta->ShowModal();
    } catch (...) {
        // Freed on both paths; the error is passed on only after the screen is gone.
        consulta->Free();
        throw;
    }
    consulta->Free();
}

void TF_FaturamentoEntrada::B_Pesquisa_PrincipalClick(QObject*) {
    if (F_FaturamentoPesquisa) F_FaturamentoPesquisa->Show();
}

void TF_FaturamentoEntrada::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    // The hidden item's configured key combination (a hidden menu item fires no short-cut of its own).
    if (Atalhos1->ShortCut().isEmpty()) return;
    // The pressed key and its modifiers are joined into a sequence to compare: K with Control held
    // equals a configured "Ctrl+K", while K alone does not.
    if (QKeySequence(QKeyCombination(Shift, Qt::Key(Key))) == Atalhos1->ShortCut()) {
        // Zeroing the key marks it as used, so the focused control does not act on it as well.
        Key = 0;
        Atalhos1Click(Atalhos1);
    }
}

void TF_FaturamentoEntrada::Atalhos1Click(QObject*) { AbreAtalhos(this); }

void TF_FaturamentoEntrada::AbreAtalhos(QWidget* Owner) {
    if (!F_FaturamentoEntradaAtalhos) return;
    // The permission check comes before anything is shown; when it is refused the shortcut form
    // stays as it was. Owner is the window the check is made for, which lets a caller pass its
    // own.
    if (!LiberaFuncaoFaturamento(Owner, "F_FaturamentoEntrada", "Atalhos")) return;
    F_FaturamentoEntradaAtalhos->HabilitaBotoes(true, true, false, false);
    F_FaturamentoEntradaAtalhos->Show();
}

} // namespace orbek
