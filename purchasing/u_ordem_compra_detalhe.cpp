/*
 * Builds and runs the purchase order's detail screen on the row held by the list screen's main
 * table. The constructor lays out the widgets, prepares the queries, wires the handlers and calls
 * the Inicializa routines of the screen's areas. FormShow then reopens the dependent queries for
 * the order and its company and settles tabs, visibility and locks in numbered steps, where a
 * later step can overrule an earlier one. Button states come from rule objects with optional
 * members, applied by AtivaBotoes and TravaAprovacao. Grava writes the order row and, through the
 * OnCommit hook, the pending child rows in one transaction. FormClose settles pending changes,
 * runs the closing calls in the database and reopens the list at the same order.
 */
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/data_module_library.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_estados.h"
#include "purchasing/u_ordem_compra.h"
#include "integrations/monitoringplatform/u_ordem_compra_detalhe_prioridade_monitoramento.h"
#include "purchasing/validacao_ordem_compra.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// Reference to the detail screen. FormClose tests that it is set before it reads v_modifica
// through it to decide on reprocessing the cash authority, so the reference may be empty.
ui::FormRef<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;

namespace {

using ui::u;


// A row of widgets left to right, with a stretch at the end.
QHBoxLayout* linha(QBoxLayout* pai, std::initializer_list<QWidget*> ws) {
    // The stretch at the end takes the spare width, so the widgets stay packed at the left.
    // addLayout hands the row over to the parent layout, which then owns it; callers may ignore
    // the returned pointer.
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws) l->addWidget(w);
    l->addStretch(1);
    pai->addLayout(l);
    return l;
}

// Giving pai to the constructor installs the layout on that widget. Qt accepts one layout per
// widget, so this is to be called once for a given page or panel; code that adds to the page later
// has to fetch the layout already there.
QVBoxLayout* coluna(QWidget* pai) {
    auto* l = new QVBoxLayout(pai);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(3);
    return l;
}

} // namespace

// The order of the calls matters. ligaEventos dereferences buttons, grids and menu items that
// criaTela creates, and the Inicializa routines come last because the areas add to the tabs and
// queries prepared before them; the grids of the items and discount tabs, for example, are not
// built in criaTela.
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setCaption(u("Detalhe das Ordens de Compra de Matéria Prima"));
    resize(1150, 760);
    criaTela();
    configuraConsultas();
    ligaEventos();
    InicializaEstados();
    InicializaItens();
    InicializaPagamento();
    InicializaCabecalho();
    InicializaLotes();
    InicializaNegociacao();
    InicializaFaturamento();
    InicializaPesagem();
    InicializaAdiantamento();
    InicializaMonitoramento();
}

TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() = default;

// Binds widget events to methods. It runs once, from the constructor, after the widgets exist. The
// tab signals go through ui::guarded and the remaining events through handler objects assigned to
// the widgets.
void TF_OrdemCompraDetalhe::ligaEventos() {
    using T = TF_OrdemCompraDetalhe;
    OnCreate = ui::handler(this, &T::FormCreate);
    OnShow = ui::handler(this, &T::FormShow);
    OnDestroy = ui::handler(this, &T::FormDestroy);
    // Tab changes (made by the user or by code) run the change handlers, unless the screen is
    // itself arranging its tabs while showing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (!mostrando_) ui::guarded(PageControl1, [this] { PageControl1Change(PageControl1); });
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        // mostrando_ is raised by the Marca in FormShow. Without this test the setActivePage calls
        // made there would run PageControl2Change, which can save the order and reopens the
        // batches in the middle of the showing sequence.
        if (!mostrando_) ui::guarded(PageControl2, [this] { PageControl2Change(PageControl2); });
    });
    SpeedButton39->OnClick = ui::handler(this, &T::SpeedButton39Click);
    // The grid's double click and the Detalhe1 menu item share the button's handler.
    // SpeedButton39Click therefore tests whether the button is enabled, so that a disabled button
    // also closes these two other routes to the slaughter schedule.
    cxGrid2->OnDblClick = ui::handler(this, &T::SpeedButton39Click);
    Detalhe1->OnClick = ui::handler(this, &T::SpeedButton39Click);
    cxDBRadioGroupNegociacao->OnClick = ui::handler(this, &T::cxDBRadioGroupNegociacaoClick);
    DBEdit4->OnExit = ui::handler(this, &T::DBEdit4Exit);
    DBEdit4->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // F3 works as a shortcut for the search button and obeys its state: once the approval lock
        // disables b_moeda, the key does nothing here. The key is set to 0 before the click, so it
        // counts as consumed when the search dialog opens.
        if (key == Qt::Key_F3 && b_moeda->isEnabled()) {
            key = 0;
            b_moeda->Click();
        }
    };
    b_moeda->OnClick = ui::handler(this, &T::b_moedaClick);
    DBCheckMercadoFuturo->OnClick = ui::handler(this, &T::DBCheckMercadoFuturoClick);
    // The three request buttons sit on different tabs (general, receiving property, monitoring)
    // and run the same handler, so a change in btnIntegracaoNicePlanetClick has to hold for all
    // three places.
    for (ui::SpeedButton* b : {btnIntegracaoNicePlanet, btnSolicitacaoReceb, bNovaSolicitacao})
        b->OnClick = ui::handler(this, &T::btnIntegracaoNicePlanetClick);
    btnAtualizaSolicitacao->OnClick = ui::handler(this, &T::btnAtualizaSolicitacaoClick);
    b_LiberaFaturamento->OnClick = ui::handler(this, &T::b_LiberaFaturamentoClick);
    SpeedButton1->OnClick = ui::handler(this, &T::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &T::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &T::SpeedButton3Click);
    SpeedButton5->OnClick = ui::handler(this, &T::SpeedButton5Click);
    btnAcerto->OnClick = ui::handler(this, &T::btnAcertoClick);
    Visualizar1->OnClick = ui::handler(this, &T::Visualizar1Click);
    bNegociacaoPesoVivoLote->OnClick = ui::handler(this, &T::bNegociacaoPesoVivoLoteClick);
    btnDisponibilidadeCaixa->OnClick = ui::handler(this, &T::btnDisponibilidadeCaixaClick);
    SpeedButton25->OnClick = ui::handler(this, &T::SpeedButton25Click);
    SpeedButton28->OnClick = ui::handler(this, &T::SpeedButton28Click);
    SpeedButton38->OnClick = ui::handler(this, &T::SpeedButton38Click);
    btnModificar->OnClick = ui::handler(this, &T::btnModificarClick);
    RedivaDBRadioGroup1->OnClick = ui::handler(this, &T::RedivaDBRadioGroup1Click);
}

// Creates the widgets in code, from the header down to the tabs. Controls of the order row are
// bound to the list's own data source, so typing here edits the list's current row directly and
// not a copy. Lists and grids have data sources of their own, which point to queries filled later
// by FormShow and the tab handlers.
void TF_OrdemCompraDetalhe::criaTela() {
    // Read once and captured by the lambdas below. It is null when the list screen does not exist,
    // and the controls made from it then have no source for the rest of their life, so the list
    // has to be created before this screen.
    db::DataSource* ds = fonte();
    // The helpers take an object name and a field name. Object names are plain ASCII and go
    // through fromLatin1; field names go through u(), since several carry accents, such as "Código
    // Moeda". A name must match the field of the list's query as it is spelt there.
    auto dbEdit = [&](QWidget* pai, const char* nome, const char* campo, int largura = 80) {
        auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
        e->setDataSource(ds);
        e->setDataField(u(campo));
        e->setFixedWidth(largura);
        return e;
    };
    auto dbText = [&](QWidget* pai, const char* nome, const char* campo, int largura = 220) {
        auto* t = new ui::DBText(pai, QString::fromLatin1(nome));
        t->setDataSource(ds);
        t->setDataField(u(campo));
        t->setMinimumWidth(largura);
        return t;
    };
    auto dbData = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* e = new ui::DBDateEdit(pai, QString::fromLatin1(nome));
        e->setDataSource(ds);
        e->setDataField(u(campo));
        e->setFixedWidth(110);
        return e;
    };
    auto dbCheck = [&](QWidget* pai, const char* nome, const char* campo, const char* titulo) {
        auto* c = new ui::DBCheckBox(pai, QString::fromLatin1(nome), u(titulo));
        c->setDataSource(ds);
        c->setDataField(u(campo));
        // The flags are stored as numbers, 1 for checked and 0 for unchecked. The rest of the
        // screen relies on these values when it reads the same fields with valor(), as in
        // valor("NEGOCIACAO_MERCADO_FUTURO") == 1.
        c->ValueChecked = db::Value(1.0);
        c->ValueUnchecked = db::Value(0.0);
        return c;
    };
    auto dbMemo = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* m = new ui::DBMemo(pai, QString::fromLatin1(nome));
        m->setDataSource(ds);
        m->setDataField(u(campo));
        return m;
    };
    auto pesquisa = [](QWidget* pai, const char* nome, const char* dica) {
        auto* b = new ui::SpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."), u(dica));
        return b;
    };
    auto botao = [](QWidget* pai, const char* nome, const char* titulo, const char* dica = "") {
        return new ui::SpeedButton(pai, QString::fromLatin1(nome), u(titulo), u(dica));
    };
    auto rotulo = [](QWidget* pai, const char* titulo) { return new ui::Label(pai, {}, u(titulo)); };

    // ---- Header ----
    PanelCabecalho = new ui::Panel(this, QStringLiteral("PanelCabecalho"));
    auto* cab = coluna(PanelCabecalho);
    DBTextNumero = dbText(PanelCabecalho, "DBTextNumero", "Número Ordem Compra", 80);
    DBTextDataCompra = dbText(PanelCabecalho, "DBTextDataCompra", "Data", 90);
    DBTextDataFechamento = dbText(PanelCabecalho, "DBTextDataFechamento", "DATA_FECHAMENTO", 90);
    DBTextSituacao = dbText(PanelCabecalho, "DBTextSituacao", "Descrição Situação", 90);
    DBTextDataAprovacao = dbText(PanelCabecalho, "DBTextDataAprovacao", "DATA_APROVACAO", 90);
    DBTextUsuarioAprovacao = dbText(PanelCabecalho, "DBTextUsuarioAprovacao", "USUARIO_APROVACAO", 90);
    linha(cab, {rotulo(PanelCabecalho, "Número"), DBTextNumero, rotulo(PanelCabecalho, "Abertura"), DBTextDataCompra,
                rotulo(PanelCabecalho, "Fechamento"), DBTextDataFechamento, rotulo(PanelCabecalho, "Situação"),
                DBTextSituacao, rotulo(PanelCabecalho, "Aprovação"), DBTextDataAprovacao, DBTextUsuarioAprovacao});

    ToolBar2 = new ui::ToolBar(PanelCabecalho, QStringLiteral("ToolBar2"));
    SpeedButton25 = ToolBar2->addButton(QStringLiteral("SpeedButton25"), u("&Fechar"), u("Fecha Ordem Compra"));
    SpeedButton28 = ToolBar2->addButton(QStringLiteral("SpeedButton28"), u("&Cancelar"), u("Cancela Aprovação"));
    SpeedButton38 = ToolBar2->addButton(QStringLiteral("SpeedButton38"), u("A&provar"), u("Aprova Ordem Compra"));
    btnModificar = ToolBar2->addButton(QStringLiteral("btnModificar"), u("&Modificar"), u("Modificar Ordem Compra"));
    btnCalcularAcerto_OLD = ToolBar2->addButton(QStringLiteral("btnCalcularAcerto_OLD"), u("C&alcular Acerto"));
    btnCalcularAcerto_OLD->setVisible(false);
    // As laid out: the state buttons start disabled; AtivaBotoes decides.
    for (ui::SpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar}) {
        b->setEnabled(false);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    cab->addWidget(ToolBar2);

    Panel5 = new ui::Panel(PanelCabecalho, QStringLiteral("Panel5"));
    DBEdit7 = dbEdit(Panel5, "DBEdit7", "Código Funcionário");
    SpeedButton14 = pesquisa(Panel5, "SpeedButton14", "Pesquisa Comprador");
    DBTextComprador = dbText(Panel5, "DBTextComprador", "Comprador Ordem Compra");
    {
        auto* l = new QHBoxLayout(Panel5);
        l->setContentsMargins(0, 0, 0, 0);
        // The list type is written out because the braces mix pointers to different widget
        // classes, from which the compiler could not deduce an initializer_list by itself. In
        // linha the parameter type does the same job.
        for (QWidget* w : std::initializer_list<QWidget*>{rotulo(Panel5, "Comprador"), DBEdit7, SpeedButton14,
                                                          DBTextComprador})
            l->addWidget(w);
        l->addStretch(1);
    }
    cab->addWidget(Panel5);

    Panel25 = new ui::Panel(PanelCabecalho, QStringLiteral("Panel25"));
    auto* partes = coluna(Panel25);
    DBEdit1 = dbEdit(Panel25, "DBEdit1", "Código Assessor");
    SpeedButton12 = pesquisa(Panel25, "SpeedButton12", "Pesquisa Assessor");
    DBTextAssessor = dbText(Panel25, "DBTextAssessor", "Assessor Pecuário");
    linha(partes, {rotulo(Panel25, "Assessor"), DBEdit1, SpeedButton12, DBTextAssessor});
    DBEdit2 = dbEdit(Panel25, "DBEdit2", "Código Pecuarista");
    SpeedButton9 = pesquisa(Panel25, "SpeedButton9", "Pesquisa Pecuarista");
    DBTextPecuarista = dbText(Panel25, "DBTextPecuarista", "Pecuarista");
    linha(partes, {rotulo(Panel25, "Pecuarista"), DBEdit2, SpeedButton9, DBTextPecuarista});
    DBEdit3 = dbEdit(Panel25, "DBEdit3", "ID_PROPRIEDADE_RURAL");
    SpeedButton10 = pesquisa(Panel25, "SpeedButton10", "Pesquisa Propriedade Rural");
    DBTextPropriedade = dbText(Panel25, "DBTextPropriedade", "Propriedade Rural");
    DBTextCidade = dbText(Panel25, "DBTextCidade", "Cidade", 120);
    DBTextUF = dbText(Panel25, "DBTextUF", "UF", 30);
    lblCAR = rotulo(Panel25, "CAR");
    DBTextCAR = dbText(Panel25, "DBTextCAR", "NUMERO_CAR", 160);
    linha(partes, {rotulo(Panel25, "Propriedade"), DBEdit3, SpeedButton10, DBTextPropriedade, DBTextCidade, DBTextUF,
                   lblCAR, DBTextCAR});
    pnlResponsavelAbate = new ui::Panel(Panel25, QStringLiteral("pnlResponsavelAbate"));
    DBEDT_ResponsavelAbate = dbEdit(pnlResponsavelAbate, "DBEDT_ResponsavelAbate", "CODIGO_RESPONSAVEL_ABATE");
    BTN_ResponsavelAbate = pesquisa(pnlResponsavelAbate, "BTN_ResponsavelAbate", "Pesquisa Responsável pelo Abate");
    {
        auto* l = new QHBoxLayout(pnlResponsavelAbate);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{rotulo(pnlResponsavelAbate, "Responsável Abate"),
                                                          DBEDT_ResponsavelAbate, BTN_ResponsavelAbate,
                                                          dbText(pnlResponsavelAbate, "DBTextResponsavelAbate",
                                                                 "RESPONSAVEL_ABATE")})
            l->addWidget(w);
        l->addStretch(1);
    }
    partes->addWidget(pnlResponsavelAbate);
    cxDBRoteiro = new ui::DBMemo(Panel25, QStringLiteral("cxDBRoteiro"));
    // The route belongs to the rural property and not to the order row, so the memo has its own
    // data source. FormShow reopens the query behind it with the order's ID_PROPRIEDADE_RURAL, and
    // the memo stays read-only because that query only selects the text.
    cxDBRoteiro->setDataSource(&DS_PropriedadeRural);
    cxDBRoteiro->setDataField(QStringLiteral("ROTEIRO"));
    cxDBRoteiro->setReadOnly(true);
    cxDBRoteiro->setMaximumHeight(48);
    partes->addWidget(cxDBRoteiro);
    cab->addWidget(Panel25);
    formLayout()->addWidget(PanelCabecalho);

    bVisualizarCartaoAssinatura = ToolBar1->addButton(QStringLiteral("bVisualizarCartaoAssinatura"),
                                                      u("Cartão Assinatura"), u("Visualizar Cartão de Assinatura"));

    // ---- Tabs ----
    PageControl2 = new ui::PageControl(this, QStringLiteral("PageControl2"));
    TabSheet2 = PageControl2->addPage(QStringLiteral("TabSheet2"), u("Negociação"));
    TabSheet5 = PageControl2->addPage(QStringLiteral("TabSheet5"), u("Adiantamentos"));
    TabSheet9 = PageControl2->addPage(QStringLiteral("TabSheet9"), u("Recebimento"));
    TabSheet12 = PageControl2->addPage(QStringLiteral("TabSheet12"), u("Lotes Abate"));
    tabContaBancaria = PageControl2->addPage(QStringLiteral("tabContaBancaria"), u("Contas Bancárias"));
    tabApiIntegracao = PageControl2->addPage(QStringLiteral("tabApiIntegracao"), u("API Integração"));
    TabSheet3 = PageControl2->addPage(QStringLiteral("TabSheet3"), u("Observação"));
    tabMonitoramento = PageControl2->addPage(QStringLiteral("tabMonitoramento"), u("Monitoramento"));
    TbS_GuiaRecolhimentoICMS = PageControl2->addPage(QStringLiteral("TbS_GuiaRecolhimentoICMS"),
                                                     u("Guia Recolhimento ICMS"));
    formLayout()->addWidget(PageControl2, 1);

    // "Negociação": upper and lower page controls.
    auto* neg = coluna(TabSheet2);
    PageControl1 = new ui::PageControl(TabSheet2, QStringLiteral("PageControl1"));
    TabGeral = PageControl1->addPage(QStringLiteral("TabGeral"), u("Geral"));
    TabPesoVivo = PageControl1->addPage(QStringLiteral("TabPesoVivo"), u("Peso Vivo"));
    tbPropriedadeRecebimento = PageControl1->addPage(QStringLiteral("tbPropriedadeRecebimento"),
                                                     u("Propriedade Recebimento"));
    TabPesoVivoLote = PageControl1->addPage(QStringLiteral("TabPesoVivoLote"), u("Peso Vivo"));
    neg->addWidget(PageControl1, 1);
    pageControlItens = new ui::PageControl(TabSheet2, QStringLiteral("pageControlItens"));
    TabSheetPrecosNegociados = pageControlItens->addPage(QStringLiteral("TabSheetPrecosNegociados"),
                                                         u("Preços Negociados"));
    tabItens = pageControlItens->addPage(QStringLiteral("tabItens"), u("&Itens"));
    tabFormaPagamento = pageControlItens->addPage(QStringLiteral("tabFormaPagamento"), u("Forma de Pagamento"));
    tabTransporte = pageControlItens->addPage(QStringLiteral("tabTransporte"), u("Transporte"));
    tabTabelaDesconto = pageControlItens->addPage(QStringLiteral("tabTabelaDesconto"), u("&Tabela de Descontos"));
    neg->addWidget(pageControlItens, 1);

    // "Geral"
    auto* geral = coluna(TabGeral);
    DBDateEmbarque = dbData(TabGeral, "DBDateEmbarque", "Data Embarque");
    DBDateAbate = dbData(TabGeral, "DBDateAbate", "Data Abate");
    lblValidade = rotulo(TabGeral, "Validade");
    DBDateValidade = dbData(TabGeral, "DBDateValidade", "DATA_VALIDADE");
    DBEdit4 = dbEdit(TabGeral, "DBEdit4", "Código Moeda", 60);
    b_moeda = pesquisa(TabGeral, "b_moeda", "Pesquisa Moeda");
    DBText12 = dbText(TabGeral, "DBText12", "Descrição Moeda", 160);
    linha(geral, {rotulo(TabGeral, "Data Embarque"), DBDateEmbarque, rotulo(TabGeral, "Data Abate"), DBDateAbate,
                  lblValidade, DBDateValidade, rotulo(TabGeral, "Moeda"), DBEdit4, b_moeda, DBText12});
    DBEdt_Procedencia = dbEdit(TabGeral, "DBEdt_Procedencia", "SIGLA", 60);
    b_destino_abate = pesquisa(TabGeral, "b_destino_abate", "Pesquisa Procedência");
    pnlCartaoAssinatura = new ui::Panel(TabGeral, QStringLiteral("pnlCartaoAssinatura"));
    pnlNumeroMonitoramentoTac = new ui::Panel(TabGeral, QStringLiteral("pnlNumeroMonitoramentoTac"));
    DBEdtNumeroTAC = dbEdit(pnlNumeroMonitoramentoTac, "DBEdtNumeroTAC", "NUMERO_MONITORAMENTO_TAC", 120);
    btnIntegracaoNicePlanet = botao(pnlNumeroMonitoramentoTac, "btnIntegracaoNicePlanet", "Solicitar Monitoramento");
    {
        auto* l = new QHBoxLayout(pnlNumeroMonitoramentoTac);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotulo(pnlNumeroMonitoramentoTac, "Nº Monitoramento TAC"));
        l->addWidget(DBEdtNumeroTAC);
        l->addWidget(btnIntegracaoNicePlanet);
    }
    linha(geral, {rotulo(TabGeral, "Procedência"), DBEdt_Procedencia, b_destino_abate, pnlCartaoAssinatura,
                  pnlNumeroMonitoramentoTac});
    pnlTipoAbate = new ui::Panel(TabGeral, QStringLiteral("pnlTipoAbate"));
    cxDBRadioGroup1 = new ui::DBRadioGroup(pnlTipoAbate, QStringLiteral("cxDBRadioGroup1"), u("Tipo Abate"));
    cxDBRadioGroup1->setItems({u("Próprio"), u("Terceiros")});
    cxDBRadioGroup1->setValues({QStringLiteral("P"), QStringLiteral("T")});
    cxDBRadioGroup1->setColumns(2);
    cxDBRadioGroup1->setDataSource(ds);
    cxDBRadioGroup1->setDataField(QStringLiteral("TIPO_ABATE"));
    (new QHBoxLayout(pnlTipoAbate))->addWidget(cxDBRadioGroup1);
    cxDBRadioGroupNegociacao = new ui::DBRadioGroup(TabGeral, QStringLiteral("cxDBRadioGroupNegociacao"),
                                                    u("Base de Negociação"));
    cxDBRadioGroupNegociacao->setItems({u("Peso de Carcaça (Morto)"), u("Peso Vivo")});
    // The stored values run against the item order: item 0 (carcass) stores 1 in "Peso Morto" and
    // item 1 (live weight) stores 0. That is why cxDBRadioGroupNegociacaoClick tests ItemIndex()
    // == 1 while FormShow tests the field for 0; both mean live weight.
    cxDBRadioGroupNegociacao->setValues({QStringLiteral("1"), QStringLiteral("0")});
    cxDBRadioGroupNegociacao->setColumns(2);
    cxDBRadioGroupNegociacao->setDataSource(ds);
    cxDBRadioGroupNegociacao->setDataField(QStringLiteral("Peso Morto"));
    linha(geral, {pnlTipoAbate, cxDBRadioGroupNegociacao});
    DBCheckPesarBalanca = dbCheck(TabGeral, "DBCheckPesarBalanca", "Pesar Balança", "Pesar Balança");
    // The caption is provisional. FormShow replaces it with "Funrural Livre" or "Desconto Livre"
    // by the company's UTILIZA_ALIQUOTA_DESCONTO, hides the box in step 3 and shows it again in
    // step 16 when the rancher's register has DESTACA_FUNRURAL = 1.
    DBCheckBox4 = dbCheck(TabGeral, "DBCheckBox4", "Funrural", "Desconto Livre");
    DBCheckRastreado = dbCheck(TabGeral, "DBCheckRastreado", "RASTREADO", "Rastreado");
    DBCheckRastreado->setToolTip(u("Preenchido automaticamente conforme Procedência"));
    DBCheckDesconsideraDespesaAcessoria = dbCheck(TabGeral, "DBCheckDesconsideraDespesaAcessoria",
                                                  "DESCONSIDERA_DESPESA_ACESSORIA", "Desconsidera Despesas Acessórias");
    DBCheckBox1 = dbCheck(TabGeral, "DBCheckBox1", "COMPRA_TRANSFERENCIA", "Compra/Transferência");
    DBCheckParticipaBonus = dbCheck(TabGeral, "DBCheckParticipaBonus", "PARTICIPA_PROGRAMA_BONUS",
                                    "Participa Programa Bônus Fidelidade/Qualidade");
    DBCheckImprimirEtiquetaCouro = dbCheck(TabGeral, "DBCheckImprimirEtiquetaCouro", "IMPRIMIR_ETIQUETA_COURO",
                                           "Imprimir Etiqueta do Couro");
    linha(geral, {DBCheckPesarBalanca, DBCheckBox4, DBCheckRastreado, DBCheckDesconsideraDespesaAcessoria});
    linha(geral, {DBCheckBox1, DBCheckParticipaBonus, DBCheckImprimirEtiquetaCouro});
    grpMercadoFuturo = new ui::GroupBox(TabGeral, QStringLiteral("grpMercadoFuturo"), u("Mercado Futuro"));
    DBCheckMercadoFuturo = dbCheck(grpMercadoFuturo, "DBCheckMercadoFuturo", "NEGOCIACAO_MERCADO_FUTURO",
                                   "Negociação Mercado Futuro");
    lblSituacaoMercadoFuturo = dbText(grpMercadoFuturo, "lblSituacaoMercadoFuturo", "DESCR_SIT_NEGOCIACAO_M_FUTURO");
    // Makes the label paint its own background. HabilitaNegociacaoMercadoFuturo shows the state of
    // the negotiation through the Window colour of the label's palette, which would not appear
    // without this.
    lblSituacaoMercadoFuturo->setAutoFillBackground(true);
    DBMemoJustificaRecusa = dbMemo(grpMercadoFuturo, "DBMemoJustificaRecusa", "JUSTIFICA_RECUSA_NEGOCIACAO");
    DBMemoJustificaRecusa->setReadOnly(true);
    DBMemoJustificaRecusa->setMaximumHeight(40);
    {
        auto* l = new QHBoxLayout(grpMercadoFuturo);
        l->addWidget(DBCheckMercadoFuturo);
        l->addWidget(lblSituacaoMercadoFuturo);
        l->addWidget(DBMemoJustificaRecusa, 1);
    }
    geral->addWidget(grpMercadoFuturo);
    geral->addStretch(1);

    // "Peso Vivo" of the order
    {
        auto* g = new QGridLayout(TabPesoVivo);
        // The first member is the address of the screen's own pointer, because the edits do not
        // exist until the loop below creates them and stores them there. leitura becomes the
        // read-only state of the edit.
        struct C { ui::DBEdit** e; const char* nome; const char* campo; const char* titulo; bool leitura; };
        const C cs[] = {
            {&DBEditPesoOrigem, "DBEditPesoOrigem", "PESO_ORIGEM", "Peso Origem", false},
            {&DBEditPesoLiquidoBalancao, "DBEditPesoLiquidoBalancao", "PESO_LIQUIDO_BALANCAO", "Peso Líquido Balanção", true},
            {&DBEditRendimentoNegociado, "DBEditRendimentoNegociado", "RENDIMENTO_NEGOCIADO", "Rendimento Negociado", false},
            {&DBEditRendimentoReal, "DBEditRendimentoReal", "RENDIMENTO_REAL", "Rendimento Real", true},
            {&DBEditQuebraPesoViagem, "DBEditQuebraPesoViagem", "QUEBRA_PESO_VIAGEM_CB", "Quebra de Peso em Viagem por Cb", true},
            {&DBEditQuebraSobra, "DBEditQuebraSobra", "QUEBRA_SOBRA_CB", "Quebra / Sobra por Cabeça", true},
            {&DBEditPrejuizoLucro, "DBEditPrejuizoLucro", "PREJUIZO_LUCRO_LOTE", "Prejuízo / Lucro no Lote", false},
            {&DBEditAumentoDiminuicao, "DBEditAumentoDiminuicao", "AUMENTO_DIMINUICAO_CUSTO", "Aumento / Redução do Custo", false},
        };
        // Two label and edit pairs share a grid row: item i goes to row i / 2, with its label in
        // column (i % 2) * 2 and its edit one column further. For i = 5 ("QUEBRA_SOBRA_CB") that
        // is row 2, columns 2 and 3. Eight items fill rows 0 to 3 and columns 0 to 3, so the
        // stretch in row 4 and column 4 takes the spare space; a ninth item would move into that
        // row.
        int i = 0;
        for (const C& c : cs) {
            *c.e = dbEdit(TabPesoVivo, c.nome, c.campo, 110);
            (*c.e)->setReadOnly(c.leitura);
            g->addWidget(rotulo(TabPesoVivo, c.titulo), i / 2, (i % 2) * 2);
            g->addWidget(*c.e, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        g->setColumnStretch(4, 1);
        g->setRowStretch(4, 1);
    }

    // "Propriedade Recebimento"
    {
        auto* l = coluna(tbPropriedadeRecebimento);
        edtPecuaristaReceb = dbEdit(tbPropriedadeRecebimento, "edtPecuaristaReceb", "CODIGO_ENTIDADE_RECEB");
        btnPecuaristaReceb = pesquisa(tbPropriedadeRecebimento, "btnPecuaristaReceb", "Pesquisa Pecuarista");
        linha(l, {rotulo(tbPropriedadeRecebimento, "Pecuarista"), edtPecuaristaReceb, btnPecuaristaReceb,
                  dbText(tbPropriedadeRecebimento, "DBTextPecuaristaReceb", "NOME_ENTIDADE_RECEB")});
        edtPropriedadeReceb = dbEdit(tbPropriedadeRecebimento, "edtPropriedadeReceb", "ID_PROPRIEDADE_RURAL_RECEB");
        btnPropriedadeReceb = pesquisa(tbPropriedadeRecebimento, "btnPropriedadeReceb", "Pesquisa Propriedade Rural");
        linha(l, {rotulo(tbPropriedadeRecebimento, "Propriedade"), edtPropriedadeReceb, btnPropriedadeReceb,
                  dbText(tbPropriedadeRecebimento, "DBTextPropriedadeReceb", "DESC_PROPRIEDADE_RECEBIMENTO")});
        edtMonitTacReceb = dbEdit(tbPropriedadeRecebimento, "edtMonitTacReceb", "NUMERO_MONIT_TAC_RECEB", 120);
        btnSolicitacaoReceb = botao(tbPropriedadeRecebimento, "btnSolicitacaoReceb", "Solicitar Monitoramento");
        linha(l, {rotulo(tbPropriedadeRecebimento, "Nº Monitoramento TAC"), edtMonitTacReceb, btnSolicitacaoReceb});
        l->addStretch(1);
    }

    // "Peso Vivo" per batch
    {
        auto* l = coluna(TabPesoVivoLote);
        bNegociacaoPesoVivoLote = botao(TabPesoVivoLote, "bNegociacaoPesoVivoLote", "Alterar Negociação Peso Vivo");
        linha(l, {bNegociacaoPesoVivoLote});
        cxGrid6 = new ui::CxGrid(TabPesoVivoLote, QStringLiteral("cxGrid6"));
        cxGrid6->setDataSource(&DS_LoteAbateNegociacao);
        cxGrid6->setReadOnly(true);
        // Batch, then the bands "Peso Origem", "Abate" and "Rendimento (%)" with their footers.
        const int origem = cxGrid6->addBand(u("Peso Origem"));
        const int abate = cxGrid6->addBand(u("Abate"));
        const int rendimento = cxGrid6->addBand(u("Rendimento (%)"));
        cxGrid6->addColumn(QStringLiteral("SEQUENCIA"), u("Lote"), 50);
        cxGrid6->addColumn(QStringLiteral("DATA"), u("Data"), 90);
        cxGrid6->addColumn(QStringLiteral("ESPECIE"), u("Espécie"), 150);
        // banda holds the index that addBand returned and resumo the kind of footer. Weights are
        // summed, while the two yields are percentages and are averaged: 50 and 54 give 52 in the
        // footer, where a sum would show a meaningless 104.
        struct ColunaPeso {
            const char* campo;
            const char* titulo;
            int banda;
            ui::GridColumn::Summary resumo;
        };
        const ColunaPeso pesos[] = {
            {"PESO_FAZENDA", "Fazenda", origem, ui::GridColumn::Summary::Sum},
            {"DESCONTO_QUILOS", "Desconto (Kg)", origem, ui::GridColumn::Summary::Sum},
            {"PESO_FAZENDA_LIQUIDO", "Líquido", origem, ui::GridColumn::Summary::Sum},
            {"PESO_ABATE", "Peso", abate, ui::GridColumn::Summary::Sum},
            {"RENDIMENTO_NEGOCIADO", "Negociado", rendimento, ui::GridColumn::Summary::Average},
            {"RENDIMENTO", "Real", rendimento, ui::GridColumn::Summary::Average},
        };
        for (const ColunaPeso& p : pesos) {
            ui::GridColumn* c = cxGrid6->addColumn(QString::fromLatin1(p.campo), u(p.titulo), 100);
            c->band = p.banda;
            c->summary = p.resumo;
            c->displayFormat = QStringLiteral("##,###,##0.00");
            c->summaryFormat = QStringLiteral("#,##0.00");
            // Band, summary and formats are assigned straight to the column's members, so
            // changed() has to follow for the grid to take them up. The other places that set
            // readOnly or width on a column do the same.
            c->changed();
        }
        cxGrid6->setFooterVisible(true);
        l->addWidget(cxGrid6, 1);
    }

    // "Preços Negociados"
    {
        auto* l = coluna(TabSheetPrecosNegociados);
        btnAlterarPrecoNegociado = botao(TabSheetPrecosNegociados, "btnAlterarPrecoNegociado", "Altera Preço Negociado");
        pnlPrazoPagamento = new ui::Panel(TabSheetPrecosNegociados, QStringLiteral("pnlPrazoPagamento"));
        {
            auto* p = new QHBoxLayout(pnlPrazoPagamento);
            p->setContentsMargins(0, 0, 0, 0);
            p->addWidget(rotulo(pnlPrazoPagamento, "Prazo Pagamento"));
            p->addWidget(dbEdit(pnlPrazoPagamento, "DBEditDiasPrazo", "DIAS_PRAZO_NEGOCIADO", 60));
            p->addWidget(rotulo(pnlPrazoPagamento, "dias"));
        }
        linha(l, {btnAlterarPrecoNegociado, pnlPrazoPagamento});
        cxGridNegociado = new ui::CxGrid(TabSheetPrecosNegociados, QStringLiteral("cxGridNegociado"));
        cxGridNegociado->setDataSource(&DS_NegociacaoEspecie);
        l->addWidget(cxGridNegociado, 1);
    }

    // "&Itens": the buttons here, the grid from the items area.
    {
        auto* l = coluna(tabItens);
        SpeedButton6 = botao(tabItens, "SpeedButton6", "Incluir", "Inclui Item na Ordem de Compra");
        SpeedButton11 = botao(tabItens, "SpeedButton11", "Alterar", "Altera Item da Ordem de Compra");
        SpeedButton13 = botao(tabItens, "SpeedButton13", "Excluir", "Exclui Item da Ordem de Compra");
        linha(l, {SpeedButton6, SpeedButton11, SpeedButton13});
    }

    // "Forma de Pagamento"
    {
        auto* l = coluna(tabFormaPagamento);
        SpeedButton15 = botao(tabFormaPagamento, "SpeedButton15", "Incluir", "Inclui Forma de Pagamento");
        SpeedButton16 = botao(tabFormaPagamento, "SpeedButton16", "Excluir", "Exclui Forma de Pagamento");
        btnDisponibilidadeCaixa = botao(tabFormaPagamento, "btnDisponibilidadeCaixa", "Disponibilidade de Caixa");
        linha(l, {SpeedButton15, SpeedButton16, btnDisponibilidadeCaixa});
        grd_FormaPagamento = new ui::CxGrid(tabFormaPagamento, QStringLiteral("grd_FormaPagamento"));
        grd_FormaPagamento->setDataSource(&DS_Forma_Pagamento);
        l->addWidget(grd_FormaPagamento, 1);
    }

    // "Transporte"
    {
        auto* l = coluna(tabTransporte);
        RedivaDBRadioGroup1 = new ui::DBRadioGroup(tabTransporte, QStringLiteral("RedivaDBRadioGroup1"), u("Tipo Frete"));
        RedivaDBRadioGroup1->setItems({u("Comprador"), u("Produtor")});
        RedivaDBRadioGroup1->setValues({QStringLiteral("C"), QStringLiteral("P")});
        RedivaDBRadioGroup1->setColumns(2);
        RedivaDBRadioGroup1->setDataSource(ds);
        RedivaDBRadioGroup1->setDataField(QStringLiteral("Tipo Frete"));
        linha(l, {RedivaDBRadioGroup1});
        DBEdit6 = dbEdit(tabTransporte, "DBEdit6", "Código Transportadora");
        b_transportadora = pesquisa(tabTransporte, "b_transportadora", "Pesquisa Transportadora");
        DBTextTransportadora = dbText(tabTransporte, "DBTextTransportadora", "Razão Social Transportadora");
        linha(l, {rotulo(tabTransporte, "Transportadora"), DBEdit6, b_transportadora, DBTextTransportadora});
        l->addStretch(1);
    }

    // "&Tabela de Descontos": the buttons here, the grid from the items area.
    {
        auto* l = coluna(tabTabelaDesconto);
        btnIncluirTabelaDesconto = botao(tabTabelaDesconto, "btnIncluirTabelaDesconto", "Incluir",
                                         "Incluir Itens Tabela Desconto");
        btnAlterarTabelaDesconto = botao(tabTabelaDesconto, "btnAlterarTabelaDesconto", "Alterar",
                                         "Altera Itens Tabela Desconto");
        linha(l, {btnIncluirTabelaDesconto, btnAlterarTabelaDesconto});
    }

    // "Lotes Abate"
    {
        auto* l = coluna(TabSheet12);
        SpeedButton39 = botao(TabSheet12, "SpeedButton39", "Escala", "Cadastrar Escala de Abate");
        b_LiberaFaturamento = botao(TabSheet12, "b_LiberaFaturamento", "Liberar Faturamento");
        SpeedButton1 = botao(TabSheet12, "SpeedButton1", "Altera Preços", "Altera Preços do Lote ");
        SpeedButton2 = botao(TabSheet12, "SpeedButton2", "Gera Pesagem", "Gera Pesagem das Carcaças");
        SpeedButton2->setVisible(false);
        SpeedButton3 = botao(TabSheet12, "SpeedButton3", "Romaneio", "Imprime Romaneio de Abate");
        SpeedButton5 = botao(TabSheet12, "SpeedButton5", "Acerto", "Imprimir Acerto");
        btnAcerto = botao(TabSheet12, "btnAcerto", "Acerto", "Acerto");
        // Starts disabled. When GERA_FATURAMENTO_ORDEM_COMPRA is 1, AtivaBotoes calls regraAcerto,
        // which enables it once the batch prices and the settlement allow it.
        btnAcerto->setEnabled(false);
        linha(l, {SpeedButton39, b_LiberaFaturamento, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5, btnAcerto});
        cxGrid2 = new ui::CxGrid(TabSheet12, QStringLiteral("cxGrid2"));
        cxGrid2->setDataSource(&DS_LoteAbate);
        cxGrid2->setReadOnly(true);
        cxGrid2->addColumn(QStringLiteral("SEQUENCIA"), u("Lote"), 50);
        cxGrid2->addColumn(QStringLiteral("DATA"), u("Data"), 90);
        cxGrid2->addColumn(QStringLiteral("ESPECIE"), u("Espécie"), 154);
        cxGrid2->addColumn(QStringLiteral("QUANTIDADE_PREVISTA"), u("Previsto"), 70);
        cxGrid2->addColumn(QStringLiteral("SITUACAO_LOTE"), u("Situação"), 110);
        cxGrid2->addColumn(QStringLiteral("DATA_LIBERACAO_FAT"), u("Liberação Faturamento"), 120);
        cxGrid2->addColumn(QStringLiteral("HABILITADO_UE"), u("Habilitado União Européia"), 90);
        cxGrid2->addColumn(QStringLiteral("FAIXA_IDADE"), u("Faixa Idade"), 90);
        PopupMenuLotes = new ui::PopupMenu(this, QStringLiteral("PopupMenuLotes"));
        Detalhe1 = PopupMenuLotes->addItem(QStringLiteral("Detalhe1"), u("&Detalhe"));
        // This shortcut is a default. FormShow replaces it with the key sequence written in the
        // company's FUNCAO parameter whenever that field exists and is not null.
        Visualizar1 = PopupMenuLotes->addItem(QStringLiteral("Visualizar1"), u("Visualizar Tudo"),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
        Visualizar1->setVisible(false);
        cxGrid2->setPopupMenu(PopupMenuLotes);
        l->addWidget(cxGrid2, 1);
        PageControlPrecosLote = new ui::PageControl(TabSheet12, QStringLiteral("PageControlPrecosLote"));
        TabSheetPesoMorto = PageControlPrecosLote->addPage(QStringLiteral("TabSheetPesoMorto"), u("Carcaças Abatidas"));
        TabSheetPesoVivo = PageControlPrecosLote->addPage(QStringLiteral("TabSheetPesoVivo"), u("Peso Vivo"));
        cxGrid1 = new ui::CxGrid(TabSheetPesoMorto, QStringLiteral("cxGrid1"));
        cxGrid1->setDataSource(&DS_LoteAbatePreco);
        cxGrid1->setReadOnly(true);
        cxGrid1->addColumn(QStringLiteral("ESPECIE"), u("Espécie"), 120);
        cxGrid1->addColumn(QStringLiteral("QUANTIDADE"), u("Quantidade"), 70);
        cxGrid1->addColumn(QStringLiteral("QUANTIDADE_ACERTO"), u("Qtde Acerto"), 70);
        cxGrid1->addColumn(QStringLiteral("PESO"), u("Peso"), 80);
        cxGrid1->addColumn(QStringLiteral("DESCONTO"), u("Desc"), 60);
        cxGrid1->addColumn(QStringLiteral("PESO_LIQUIDO"), u("Peso Líquido"), 80);
        cxGrid1->addColumn(QStringLiteral("VALOR_UNITARIO"), u("Valor Unitário"), 90);
        cxGrid1->addColumn(QStringLiteral("VALOR_DESCONTO_FUNRURAL"), u("Desconto Funrural"), 90);
        coluna(TabSheetPesoMorto)->addWidget(cxGrid1);
        l->addWidget(PageControlPrecosLote, 1);
        pnlBonusQualidade = new ui::Panel(TabSheet12, QStringLiteral("pnlBonusQualidade"));
        lblValorTotal = rotulo(TabSheet12, "Valor Total");
        lblValorLiquido = rotulo(TabSheet12, "Valor Líquido");
        lblFunrural = rotulo(TabSheet12, "0");
        // rotulo creates labels without an object name, so this one is named by hand to be found
        // by name like the other controls.
        lblFunrural->setObjectName(QStringLiteral("lblFunrural"));
        lblDescricaoFunrural = rotulo(TabSheet12, "");
        (new QHBoxLayout(pnlBonusQualidade))->addWidget(rotulo(pnlBonusQualidade, "Bônus Qualidade"));
        linha(l, {pnlBonusQualidade, lblValorTotal, lblValorLiquido, lblFunrural, lblDescricaoFunrural});
    }

    // "API Integração"
    {
        auto* l = coluna(tabApiIntegracao);
        DBEditIntegracao = dbEdit(tabApiIntegracao, "DBEditIntegracao", "ID_ORDEM_COMPRA_INTEGRACAO", 120);
        linha(l, {rotulo(tabApiIntegracao, "Id Integração"), DBEditIntegracao});
        l->addStretch(1);
    }
    // "Observação"
    {
        auto* l = coluna(TabSheet3);
        DBMemoObservacaoRecebimento = dbMemo(TabSheet3, "DBMemoObservacaoRecebimento", "Observação Recebimento");
        DBMemoObservacao = dbMemo(TabSheet3, "DBMemoObservacao", "Observação");
        DBMemoObservacaoTransporte = dbMemo(TabSheet3, "DBMemoObservacaoTransporte", "OBSERVACAO_TRANSPORTE");
        l->addWidget(rotulo(TabSheet3, "Observação Recebimento"));
        l->addWidget(DBMemoObservacaoRecebimento);
        l->addWidget(rotulo(TabSheet3, "Observação"));
        l->addWidget(DBMemoObservacao);
        l->addWidget(rotulo(TabSheet3, "Observação Transporte"));
        l->addWidget(DBMemoObservacaoTransporte);
    }
    // "Monitoramento"
    {
        auto* l = coluna(tabMonitoramento);
        bNovaSolicitacao = botao(tabMonitoramento, "bNovaSolicitacao", "Nova", "Inserir Solicitação de Monitoramento");
        btnAtualizaSolicitacao = botao(tabMonitoramento, "btnAtualizaSolicitacao", "Consultar",
                                       "Consultar Solicitação de Monitoramento");
        linha(l, {rotulo(tabMonitoramento, "Solicitação"), bNovaSolicitacao, btnAtualizaSolicitacao});
        grdSolicitacao = new ui::CxGrid(tabMonitoramento, QStringLiteral("grdSolicitacao"));
        grdSolicitacao->setDataSource(&DS_OrdemCompraMonitoramento);
        grdSolicitacao->setReadOnly(true);
        grdSolicitacao->addColumn(QStringLiteral("ID_SOLICITACAO"), u("ID"), 70);
        grdSolicitacao->addColumn(QStringLiteral("DATA_SOLICITACAO"), u("Data"), 120);
        grdSolicitacao->addColumn(QStringLiteral("USUARIO_SOLICITACAO"), u("Usuário"), 90);
        grdSolicitacao->addColumn(QStringLiteral("DESCRICAO_SOLICITACAO"), u("Situação"), 110);
        grdSolicitacao->addColumn(QStringLiteral("PECUARISTA"), u("Pecuarista"), 160);
        grdSolicitacao->addColumn(QStringLiteral("PROPRIEDADE_RURAL"), u("Propriedade Rural"), 160);
        grdSolicitacao->addColumn(QStringLiteral("MENSAGEM"), u("Mensagem"), 240);
        l->addWidget(grdSolicitacao, 1);
        l->addWidget(rotulo(tabMonitoramento, "Monitoramento"));
        grdMonitoramento = new ui::CxGrid(tabMonitoramento, QStringLiteral("grdMonitoramento"));
        grdMonitoramento->setDataSource(&DS_Monitoramento);
        grdMonitoramento->setReadOnly(true);
        grdMonitoramento->addColumn(QStringLiteral("ID_MONITORAMENTO"), u("ID"), 70);
        grdMonitoramento->addColumn(QStringLiteral("DATA_CONCLUSAO"), u("Data"), 120);
        grdMonitoramento->addColumn(QStringLiteral("DESCRICAO_MONITORAMENTO"), u("Situação"), 110);
        // Pairs of field name and title, all given the same width of 120. The first text is looked
        // up as a field, so it must repeat the name used by the monitoring query exactly as it is
        // spelt there; the title can be changed freely.
        const std::pair<const char*, const char*> colunasGrdMonitoramento[] = {
            {"MENSAGEM", "Mensagem"},
            {"BIOMA", "Bioma"},
            {"LATITUDE", "Latitude"},
            {"LONGITUDE", "Longitude"},
            {"COORDENADAS_ALTERADAS", "Coordenadas Alteradas"},
            {"PARECER", "Parecer"},
            {"TIPO_MONITORAMENTO", "Tipo"},
            {"DATA_MONITORAMENTO", "Data"},
            {"ANOTACOES", "Anotações"},
            {"STATUS", "Status"},
            {"LATITUDE_DECIMAL", "Latitude Decimal"},
            {"LONGITUDE_DECIMAL", "Longitude Decimal"},
            {"ID_SMBA", "ID SMBA"},
            {"COMERCIALIZACAO", "Comercialização"},
            {"DATA_CADASTRO_PARTIDA", "Data Partida"},
            {"USUARIO_ALTERACAO_PERTIDA", "Usuário Partida"},
            {"BLOCKCHAINHASH", "Código Hash"},
            {"ANALISE_CARTOGRAFICA_COMPL", "Analise Cartográfica Complementar"},
            {"ANALISE_CARTOGRAFICA_PARECER", "Analise Cartográfica Receber"},
            {"LINK_PDF_RESULTADO", "Arquivo Retorno NicePlanet"},
        };
        for (const auto& [campo, titulo] : colunasGrdMonitoramento)
            grdMonitoramento->addColumn(QString::fromLatin1(campo), u(titulo), 120);
        l->addWidget(grdMonitoramento, 1);
    }
    // "Guia Recolhimento ICMS"
    {
        auto* l = coluna(TbS_GuiaRecolhimentoICMS);
        grdGuiaRecolhimento = new ui::CxGrid(TbS_GuiaRecolhimentoICMS, QStringLiteral("grdGuiaRecolhimento"));
        grdGuiaRecolhimento->setDataSource(&DS_OrdemComprasGuia);
        grdGuiaRecolhimento->setReadOnly(true);
        l->addWidget(grdGuiaRecolhimento, 1);
    }
}

// Points into the list screen, so what it returns is good only while that screen exists. Null
// means there is no list.
db::DataSource* TF_OrdemCompraDetalhe::fonte() {
    TF_OrdemCompra* lista = Lista();
    return lista ? &lista->DS_MainTable : nullptr;
}

// Gives null when the list screen is not there. The methods of this file test the result before
// they use it, and new callers have to do the same.
TF_OrdemCompra* TF_OrdemCompraDetalhe::Lista() const {
    return F_OrdemCompra.data();
}

// Without the list the screen behaves as in mode "O". FormShow compares the mode with "O", where
// the batches tab depends on the user's right, and with "F", the settlement mode, where the
// negotiation is switched off.
std::string TF_OrdemCompraDetalhe::Modo() const {
    TF_OrdemCompra* lista = Lista();
    return lista ? lista->form : std::string("O");
}


// ---- Field and parameter access ----

db::Field* TF_OrdemCompraDetalhe::campo(const char* nome) const {
    // Null covers three cases: no table, a closed table and a result without that column. Callers
    // use this to work with optional columns, since looking up a field on a closed table would not
    // do.
    return MainTable && MainTable->Active() ? MainTable->FindField(nome) : nullptr;
}

double TF_OrdemCompraDetalhe::valor(const char* nome) const {
    // A missing table also gives 0, so the result does not tell an absent value from a stored
    // zero. Where the difference counts, ask campo() first, as FormShow does for
    // UTILIZA_VALIDADE_OC.
    return MainTable ? db::NumeroOuZero(*MainTable, nome) : 0.0;
}

std::string TF_OrdemCompraDetalhe::textoCampo(const char* nome) const {
    db::Field* f = campo(nome);
    return f ? f->asString() : std::string();
}

namespace {

// A null data set counts as not being edited, which lets callers pass MainTable without testing
// it. Insert counts as editing too; code that must leave a new row alone compares the state with
// Edit instead.
bool editando(const db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

// Sets a flag of the current row to true while alive.
struct Marca {
    bool& flag;
    explicit Marca(bool& f) : flag(f) { flag = true; }
    // Runs on an early return and on an exception as well, so a FormShow that fails halfway does
    // not leave mostrando_ set and the tab handlers dead. It writes false rather than the former
    // value, so two marks on the same flag must not be nested: the inner one would end the mark
    // for both.
    ~Marca() { flag = false; }
};

} // namespace

// Reads the row that abreParametros loaded last, so the switches belong to the company given
// there. Opening another company's order requires a new abreParametros before the first call,
// which is what step 3 of FormShow does.
double TF_OrdemCompraDetalhe::parametro(const char* c) const { return db::NumeroOuZero(Q_Parametros, c); }

// The purchase parameters live in the list screen's query. FormShow reopens that query with the
// company of the order shown, so this screen and the list share the same parameter row afterwards.
double TF_OrdemCompraDetalhe::parametroCompra(const char* c) const {
    TF_OrdemCompra* lista = Lista();
    return lista ? db::NumeroOuZero(lista->Q_Parametro_Compra, c) : 0.0;
}

double TF_OrdemCompraDetalhe::funcionario(const char* c) const { return db::NumeroOuZero(Q_Funcionario, c); }

bool TF_OrdemCompraDetalhe::emEdicao() const { return editando(MainTable); }

// ---- Queries ----

void TF_OrdemCompraDetalhe::configuraConsultas() {
    // Only the statements, names and event hooks are set here; nothing is opened. The queries are
    // opened later by whoever knows the order, batch or company, and have to be closed before a
    // parameter is changed and the new rows are read.
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().Add("/*PRG# 3362*/ select p.* from orbek_pec.parametros p");
    Q_Parametros.SQL().Add(" where p.codigo_empresa = :EMPRESA::double precision");

    Q_Funcionario.setName("Q_Funcionario");
    Q_Funcionario.SQL().Add("/*PRG# 3362*/ select f.* from orbek_rh.funcionario f");
    Q_Funcionario.SQL().Add(" where upper(f.username) = upper(:USUARIO::varchar)");
    // The name is compared without regard to case, so more than one employee may match. The order
    // makes the choice stable: the rights read by funcionario() are those of the match with the
    // lowest code.
    Q_Funcionario.SQL().Add(" order by f.codigo_funcionario");

    Q_Tipo_Entidade.setName("Q_Tipo_Entidade");
    // Reads no table: it returns its two parameters as one row, with the entity type codes under
    // the names "Assessor" and "Proprietario". FormShow fills in 6 and 5, the 5 being the same
    // code that step 16 looks for when it checks that the rancher is an owner. The casts are
    // needed because PostgreSQL cannot infer a numeric type for a bare parameter in a select list.
    Q_Tipo_Entidade.SQL().Add("select :ASSESSOR::double precision as \"Assessor\",");
    Q_Tipo_Entidade.SQL().Add("       :PROPRIETARIO::double precision as \"Proprietario\"");

    Q_Entidade.setName("Q_Entidade");
    Q_Entidade.SQL().Add("select id_entidade, codigo_entidade, nome from orbek_ven.entidade");
    Q_Entidade.SQL().Add(" where codigo_entidade = :CODIGO_ENTIDADE::double precision");

    Q_AtualizaItem.setName("Q_AtualizaItem");
    Q_AtualizaItem.SQL().Add("update orbek_pec.item_ordem_compra_gado set situacao = :SITUACAO::varchar");
    Q_AtualizaItem.SQL().Add(" where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");

    // Carcass weighings of the batch selected in the batches query.
    Q_Principal.setName("Q_Principal");
    Q_Principal.SQL().Add("/*PRG# 3362*/ select c.* from orbek_pec.carcaca_pesagem c");
    Q_Principal.SQL().Add(" where c.id_lote_abate = :ID_LOTE_ABATE::double precision order by c.id_carcaca_pesagem");
    // Takes the batch at the moment of opening, so callers need not set the parameter. The
    // weighings do not follow the grid by themselves: after a move to another batch the query has
    // to be closed and opened again.
    Q_Principal.BeforeOpen = [this](db::DataSet&) {
        Q_Principal.ParamByName("ID_LOTE_ABATE").setValue(db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE"));
    };

    // Finds a closed settlement that holds the given batch. A null in cancelado counts as not
    // cancelled through coalesce. One row is enough for FormShow to turn the whole screen
    // read-only, so loosening these conditions would lock more orders.
    Q_Consulta_Acerto.setName("Q_Consulta_Acerto");
    Q_Consulta_Acerto.SQL().Add("/*PRG# 3362*/ select a.id_acerto from orbek_pec.acerto a");
    Q_Consulta_Acerto.SQL().Add("  join orbek_pec.acerto_lote al on al.id_acerto = a.id_acerto");
    Q_Consulta_Acerto.SQL().Add(" where al.id_lote_abate = :ID_LOTE_ABATE::double precision");
    Q_Consulta_Acerto.SQL().Add("   and a.encerrado = 1 and coalesce(a.cancelado, 0) = 0");

    // Live weight per batch: its statements come with the negotiation area.
    DS_LoteAbateNegociacao.setDataSet(&Q_LoteAbateNegociacao);

    Q_PropriedadeRural.setName("Q_PropriedadeRural");
    Q_PropriedadeRural.SQL().Add("select roteiro from orbek_pec.propriedade_rural");
    Q_PropriedadeRural.SQL().Add(" where id_propriedade_rural = :ID_PROPRIEDADE_RURAL::double precision");
    DS_PropriedadeRural.setDataSet(&Q_PropriedadeRural);

    Qr_OrdemComprasGuia.setName("Qr_OrdemComprasGuia");
    Qr_OrdemComprasGuia.SQL().Add("/*PRG# 3362*/ select ne.codigo_empresa as \"Empresa\", ne.nota_entrada as \"Nota Entrada\",");
    Qr_OrdemComprasGuia.SQL().Add("       en.codigo_entidade as \"Código\", trim(en.nome) as \"Pecuarista\", en.uf as \"UF\",");
    Qr_OrdemComprasGuia.SQL().Add("       substr(g.natureza_operacao, 1, 5) as \"CFOP\", g.valor_icms, g.numero_guia as \"Guia\",");
    Qr_OrdemComprasGuia.SQL().Add("       g.valor_pagamento, g.frete, g.icms_pauta, g.taxa, g.aproveitamento");
    Qr_OrdemComprasGuia.SQL().Add("  from orbek_pec.ordem_compra_guia_rec_icms g");
    Qr_OrdemComprasGuia.SQL().Add("  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = g.sequencial_nota_entrada");
    // The entry note is required, but supplier and entity come through left joins: a guide whose
    // note has no matching supplier or entity is still listed, with the rancher's columns empty.
    // Inner joins would drop it from the list.
    Qr_OrdemComprasGuia.SQL().Add("  left join orbek_mat.fornecedor fo on fo.codigo_fornecedor = ne.codigo_fornecedor");
    Qr_OrdemComprasGuia.SQL().Add("  left join orbek_ven.entidade en on en.id_entidade = fo.id_entidade");
    Qr_OrdemComprasGuia.SQL().Add(" where g.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    Qr_OrdemComprasGuia.SQL().Add(" order by ne.nota_entrada");
    // The display format is put on the fields once the query has been opened. A name that the
    // result does not hold is skipped, so the select can change without breaking the opening.
    Qr_OrdemComprasGuia.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    DS_OrdemComprasGuia.setDataSet(&Qr_OrdemComprasGuia);
}

// ---- Creation and destruction ----

void TF_OrdemCompraDetalhe::FormCreate(QObject* Sender) {
    // The base creation runs first; the hook and the buyer default are added on top of it.
    // OnCommit does nothing for a deletion, so pending payment terms and batches are not written
    // for an order that is being removed.
    TF_DetailGrid5::FormCreate(Sender);
    // The child lists' pending rows are written inside the save's transaction.
    OnCommit = [this](bool Exclusao) {
        if (!Exclusao) gravaFilhos();
    };
    // The buyer defaults to the session user's employee when the list's order is being inserted.
    TF_OrdemCompra* lista = Lista();
    // MainTable may not be assigned yet at creation, in which case the list's own table is used.
    // The default applies only to a row in Insert state, so opening an existing order does not
    // replace its buyer, and a user without an employee record leaves both fields untouched.
    // isVisibleTo is used because isVisible would be false for a panel whose form is not on screen
    // yet.
    db::Query* ordem = MainTable ? MainTable : (lista ? &lista->MainTable : nullptr);
    if (Panel5->isVisibleTo(this) && ordem && ordem->State() == db::DataSetState::Insert) {
        db::Query q;
        q.SQL().Add("select codigo_funcionario, nome from orbek_rh.funcionario where username = :USUARIO::varchar");
        q.ParamByName("USUARIO").setAsString(UsuarioBanco());
        q.Open();
        if (!q.IsEmpty()) {
            (*ordem)["Código Funcionário"].setValue(q.FieldByName("CODIGO_FUNCIONARIO").value());
            (*ordem)["Comprador Ordem Compra"].setValue(q.FieldByName("NOME").value());
        }
    } else if (!Panel5->isVisibleTo(this)) {
        // With the buyer panel hidden, its height is added to the route memo's limit of 48 pixels,
        // so the header uses the space that was freed.
        cxDBRoteiro->setMaximumHeight(cxDBRoteiro->maximumHeight() + Panel5->height());
    }
}

void TF_OrdemCompraDetalhe::FormDestroy(QObject*) {
    // The priority dialog is released together with this screen. The reference is cleared
    // afterwards so that a later test of it does not find a freed form.
    if (F_PrioridadeMonitoramento) F_PrioridadeMonitoramento->Free();
    F_PrioridadeMonitoramento = nullptr;
}

void TF_OrdemCompraDetalhe::FormKeyPress(QObject* Sender, QChar& Key) {
    // Enter in the payment-terms grid belongs to the grid (it moves between its cells).
    if (grd_FormaPagamento->hasFocus() || grd_FormaPagamento->isAncestorOf(focusWidget())) return;
    // Reached only when the focus is outside the payment grid. The cell editors are children of
    // the grid, which is why the test above also asks isAncestorOf. While the focus is in there,
    // this screen passes no key at all to the base handling, not just Enter.
    TF_DetailGrid5::FormKeyPress(Sender, Key);
}

// ---- Showing ----

void TF_OrdemCompraDetalhe::abreParametros(double empresa) {
    // Closing comes first so that the new company takes effect; an open query would keep showing
    // the former row. B_NovoClick calls this again because the new order may belong to another
    // company than the one shown before.
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").setValue(empresa);
    Q_Parametros.Open();
}

// A user without an employee row leaves the tab as it was; it is neither shown nor hidden here.
// With a row, the value 1 shows the tab and anything else hides it. FormShow calls this in mode
// "O" only, since the settlement mode needs the batches whatever this right says.
void TF_OrdemCompraDetalhe::visibilidadeAbaLotes() {
    if (Q_Funcionario.Active() && !Q_Funcionario.IsEmpty())
        PageControl2->setPageVisible(TabSheet12, funcionario("PERMISSAO_ORDEM_COMPRA_GADO") == 1);
}

// Closing the query drops what is still cached in it, so the pending rows have to be written
// before the Close. After the reopening the query stands on the first batch, and the later reads
// of ID_LOTE_ABATE, EXISTE_ACERTO and DATA_LIBERACAO_FAT refer to that row until something moves
// it.
void TF_OrdemCompraDetalhe::reabreLotes() {
    // Rows posted since the last save point are written before the batches are read again.
    GravaLotesPendentes();
    Q_LoteAbate.Close();
    Q_LoteAbate.ParamByName("ID_ORDEM_COMPRA").setValue(valor("Número Ordem Compra"));
    Q_LoteAbate.Open();
}

void TF_OrdemCompraDetalhe::reabrePrecosLote() {
    GravaLotesPendentes();
    AbrePrecosLote();
}

// The list's checks on its current order (the row this screen edits); false without the list.
bool TF_OrdemCompraDetalhe::verificaExisteAbate() {
    TF_OrdemCompra* lista = Lista();
    return lista && lista->VerificaExisteAbate();
}

bool TF_OrdemCompraDetalhe::verificaExisteEscalaAbate() {
    TF_OrdemCompra* lista = Lista();
    return lista && lista->VerificaExisteEscalaAbate();
}

// Prepares the screen for the current order each time it is shown. The order of the steps is part
// of the rules: queries are opened before the switches that read them, general enabling comes
// before the locks, and somenteLeitura_, cleared at the start and set by step 10, is applied once
// more at the end. Without an open main table only the base part runs. A new step that enables a
// control belongs before the lock that may have to disable it.
void TF_OrdemCompraDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (!MainTable || !MainTable->Active()) return;
    Marca m(mostrando_);
    somenteLeitura_ = false;
    TF_OrdemCompra* lista = Lista();
    const double id = valor("Número Ordem Compra");
    const double empresa = valor("Empresa");

    // 1. The situation as stored (the package changes it outside the cached row), taken as the
    //    row the database holds so that saving it back is no other user's change.
    if (MainTable->State() == db::DataSetState::Edit) {
        // The flag is up for the length of this save, so code running inside Grava can tell it
        // from a save asked for by the user. Grava ends the edit, so Altera has to put the row
        // back into it. A row in Insert state is skipped, because the database holds no situation
        // for it yet.
        Marca atualizando(v_atualizando_situacao);
        CopiaSituacaoGravada(*MainTable);
        Grava();
        Altera();
    }

    // 2. Working values.
    v_modifica = false;
    quantidade_inicial = 0;
    v_aliquota_funrural = 0;
    vLiberandoFaturamento = false;
    // The modification number found at opening. FormClose compares it with the number at closing
    // and sends a new one to approval: opened with 0 and closed with 12, the order goes to
    // approval; opened and closed with 12, it does not.
    v_id_modifica_oc = valor("ID_MODIFICA_OC");
    vAssessorAnterior = static_cast<int>(valor("Código Assessor"));
    if (RedivaDBRadioGroup1->isEnabled()) RedivaDBRadioGroup1Click(RedivaDBRadioGroup1);

    // 3. Company switches and configuration.
    abreParametros(empresa);
    AtualizaComissaoAssessor();
    // The order's own column decides when the list's query supplies it; only a result without that
    // column falls back on the company's parameter. A null in the column reads as 0 and hides the
    // date even where the parameter is 1.
    const bool validade = campo("UTILIZA_VALIDADE_OC") ? valor("UTILIZA_VALIDADE_OC") == 1
                                                       : parametro("UTILIZA_VALIDADE_OC") == 1;
    lblValidade->setVisible(validade);
    DBDateValidade->setVisible(validade);
    const db::Value ordemRecebimento = LeConfiguracao("UTILIZA_ORDEM_RECEBIMENTO");
    if (!ordemRecebimento.isNull() && ordemRecebimento.toDouble() == 1) AtivaOrdemRecebimento(false);
    const db::Value geraFaturamento = LeConfiguracao("GERA_FATURAMENTO_ORDEM_COMPRA");
    // A setting that does not exist counts as 0. The value has three effects later: 0 makes step
    // 10 look for a closed settlement, any other value makes it evaluate the buttons again, and
    // exactly 1 lets AtivaBotoes handle the settlement button.
    gera_faturamento_ordem_compra = geraFaturamento.isNull() ? 0 : static_cast<int>(geraFaturamento.toDouble());
    DBCheckBox4->setVisible(false);

    // 4. Purchase parameters of the order's company and the user's rights.
    if (lista) {
        lista->Q_Parametro_Compra.Close();
        // This reopens the list's query and not a copy of it. It must come before the first
        // parametroCompra call below, or the switches would be those of the company opened before.
        lista->Q_Parametro_Compra.ParamByName("EMPRESA").setValue(empresa);
        lista->Q_Parametro_Compra.Open();
    }
    const bool pesoVivo = parametroCompra("VISUALIZA_NEGOCIACAO_PESO_VIVO") == 1;
    const bool pesoVivoLote = parametroCompra("NEGOCIACAO_PESO_VIVO_LOTE") == 1;
    // The two live-weight pages bear the same title, and at most one of them is shown. With
    // VISUALIZA_NEGOCIACAO_PESO_VIVO at 1, NEGOCIACAO_PESO_VIVO_LOTE picks the page per batch (1)
    // or the page of the whole order (any other value); without the first switch both stay hidden.
    PageControl1->setPageVisible(TabPesoVivo, pesoVivo && !pesoVivoLote);
    PageControl1->setPageVisible(TabPesoVivoLote, pesoVivo && pesoVivoLote);
    // Has to be open before step 5 and before AtivaBotoes, which both read the user's rights from
    // it through funcionario().
    Q_Funcionario.Close();
    Q_Funcionario.ParamByName("USUARIO").setAsString(UsuarioBanco());
    Q_Funcionario.Open();
    DBCheckBox1->setVisible(parametroCompra("VISUALIZA_COMPRA_TRANSFERENCIA") == 1);

    // 5. The batches tab by the user's right.
    const std::string modo = Modo();
    if (modo == "O") visibilidadeAbaLotes();

    // 6. Lists of the order.
    Q_Tipo_Entidade.Close();
    Q_Tipo_Entidade.ParamByName("ASSESSOR").setValue(6.0);
    Q_Tipo_Entidade.ParamByName("PROPRIETARIO").setValue(5.0);
    Q_Tipo_Entidade.Open();
    AbreFormaPagamento();
    AtivaQuery();
    AbreEspeciesLote();
    AbreContratoVenda();
    if (db::Field* f = Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FindField("FUNCAO") : nullptr)
        if (!f->isNull()) Visualizar1->setShortCut(QKeySequence(QString::fromStdString(f->asString())));
    DBCheckBox4->setText(parametro("UTILIZA_ALIQUOTA_DESCONTO") == 1 ? u("Funrural Livre") : u("Desconto Livre"));
    DBCheckDesconsideraDespesaAcessoria->setVisible(parametro("IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);

    // 7. Mode.
    if (modo == "F") {
        // The settlement mode leaves out AtivaBotoes at this point and switches off by name what
        // belongs to the negotiation: items, payment terms, dates, weighing option, basis and
        // negotiated prices. The advance and receipt tabs disappear altogether.
        PageControl2->setPageVisible(TabSheet5, false);
        PageControl2->setPageVisible(TabSheet9, false);
        // The change handler does not react to this, because mostrando_ is set. Step 20 calls
        // PageControl2Change directly for that reason; without it the batches tab would be shown
        // without having gone through its own preparation.
        PageControl2->setActivePage(TabSheet12);
        habilitaItens(false, false);
        SpeedButton6->setEnabled(false);
        SpeedButton13->setEnabled(false);
        habilitaPagamento(false);
        DBCheckParticipaBonus->setEnabled(false);
        DBDateEmbarque->setEnabled(false);
        DBDateAbate->setEnabled(false);
        DBCheckPesarBalanca->setEnabled(false);
        cxDBRadioGroupNegociacao->setEnabled(false);
        habilitaValorNegociado(false);
    } else {
        AtivaBotoes(*MainTable);
    }

    // 8. Batches of the order.
    reabreLotes();

    // 9. The batch-price routines generate their rows while the screen is open.
    {
        // The counterpart, with 0, is in FormClose. Both calls belong together: a new way of
        // closing the screen that goes around FormClose would leave the generation switched on for
        // the session.
        db::Query q;
        q.SQL().Add("call pkg_lote_abate_preco.set_g_gerar_registros(1)");
        q.ExecSQL();
    }

    // 10. Settlement lock.
    if (gera_faturamento_ordem_compra != 0) {
        // Evaluated again now that the batches of this order are loaded: the approval lock inside
        // AtivaBotoes reads EXISTE_ACERTO from the current batch before it reopens the list
        // itself. An order with a slaughter schedule takes the other branch only when billing is
        // not generated from the order.
        AtivaBotoes(*MainTable);
    } else if (MainTable->State() == db::DataSetState::Edit) {
        if (verificaExisteEscalaAbate()) {
            // Once the schedule exists, rancher, property and the person responsible for the
            // slaughter are fixed, together with their search buttons. The assessor stays open, as
            // it is not in this list.
            for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton9, DBEdit3, SpeedButton10,
                                                              DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
                w->setEnabled(false);
        }
        Q_Consulta_Acerto.Close();
        // Asks for a closed settlement of the batch on which the reopened query stands. An order
        // without batches passes 0 here.
        Q_Consulta_Acerto.ParamByName("ID_LOTE_ABATE").setValue(db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE"));
        Q_Consulta_Acerto.Open();
        if (!Q_Consulta_Acerto.IsEmpty()) bloqueiaSomenteLeitura();
    }

    // 11. Funrural typed on the batch prices.
    {
        db::Query q;
        // max over no rows still returns one row, with null, and coalesce turns it into 0. The
        // field can thus be read without testing for an empty result when the company has no
        // parameter row.
        q.SQL().Add("select coalesce(max(digita_funrural_ordem_compra), 0) as d from orbek_pec.parametros");
        q.SQL().Add(" where codigo_empresa = :EMPRESA::double precision");
        q.ParamByName("EMPRESA").setValue(empresa);
        q.Open();
        digita_funrural_ordem_compra = static_cast<int>(q.FieldByName("D").asFloat());
    }
    if (ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("VALOR_DESCONTO_FUNRURAL")))
        c->setVisible(digita_funrural_ordem_compra != 0);
    forma_pagamento = true;
    // Enabled before step 12, because the approval lock there may have to disable the freight
    // choice again. In the other order this line would undo the lock.
    RedivaDBRadioGroup1->setEnabled(true);

    // 12. Approval lock.
    TravaAprovacao(*MainTable, VarianteTravaAprovacao::Exibicao);

    // 13. Bonus programme.
    const bool bonus = parametroCompra("PROGRAMA_BONUS") == 1;
    DBCheckParticipaBonus->setVisible(bonus);
    if (ui::GridColumn* c = cxGrid2->columnByField(QStringLiteral("HABILITADO_UE"))) c->setVisible(bonus);
    pnlBonusQualidade->setVisible(bonus);
    if (ui::GridColumn* c = cxGrid2->columnByField(QStringLiteral("ESPECIE"))) {
        // The species column gives up 100 pixels, from 154 down to 54, when the bonus programme
        // shows the HABILITADO_UE column, which is 90 wide. The full width comes back on the next
        // showing for a company without the programme.
        c->width = bonus ? 54 : 154;
        c->changed();
    }
    lblValorLiquido->setVisible(!bonus && parametro("IMPRIME_INSS") == 1);
    lblValorTotal->setText(bonus ? u("Valor Bruto") : u("Valor Total"));

    // 14. Funrural labels of the batch totals.
    if (parametro("IMPRIME_INSS") != 1) {
        lblFunrural->setVisible(false);
        lblDescricaoFunrural->setVisible(false);
    } else {
        lblFunrural->setVisible(true);
        // The order's "Funrural" field is the box captioned as free of the charge, so a value
        // other than 0 means that nothing is deducted: the label shows 0 and the description is
        // emptied and hidden. With 0 the company's rate for individuals and its description are
        // shown.
        if (valor("Funrural") != 0) {
            lblFunrural->setText(QStringLiteral("0"));
            lblDescricaoFunrural->setText({});
            lblDescricaoFunrural->setVisible(false);
        } else {
            lblFunrural->setText(QString::fromStdString(db::formatFloat(parametro("FUNRURAL_PESSOA_FISICA"))));
            db::Field* d = Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FindField("DESCRICAO_FUNRURAL")
                                                                            : nullptr;
            lblDescricaoFunrural->setText(d ? QString::fromStdString(d->asString()) : QString());
            lblDescricaoFunrural->setVisible(true);
        }
        atualizaAliquotaFunrural();
    }

    // 15. CAR, buyer panel and focus.
    lblCAR->setVisible(true);
    DBTextCAR->setVisible(true);
    Panel5->setVisible(parametroCompra("INFORMAR_COMPRADOR_OC") == 1);
    // The first control that can take the focus gets it: the buyer when the company asks for one,
    // otherwise the assessor. Step 16 may still move the focus to the rancher's code.
    if (Panel5->isVisibleTo(this) && DBEdit7->isEnabled()) setActiveControl(DBEdit7);
    else if (DBEdit1->isEnabled()) setActiveControl(DBEdit1);

    // 16. The rancher must be an owner.
    const double pecuarista = valor("Código Pecuarista");
    // A code of 0 means no rancher has been chosen yet, as in a new order, so there is nothing to
    // check and no message. Otherwise the entity must exist and be related to entity type 5. The
    // left join lets an entity without a rancher record through, with DESTACA_FUNRURAL taken as 0.
    if (pecuarista != 0) {
        db::Query q;
        q.SQL().Add("select e.nome, coalesce(pc.destaca_funrural, 0) as destaca_funrural,");
        q.SQL().Add("       exists (select 1 from orbek_ven.relacionamento_entidade r");
        q.SQL().Add("                 join orbek_ven.tipo_entidade t on t.id_tipo_entidade = r.id_tipo_entidade");
        q.SQL().Add("                where r.id_entidade = e.id_entidade and t.codigo_tipo_entidade = 5) as proprietario");
        q.SQL().Add("  from orbek_ven.entidade e left join orbek_pec.pecuarista pc on pc.id_entidade = e.id_entidade");
        q.SQL().Add(" where e.codigo_entidade = :CODIGO::double precision");
        q.ParamByName("CODIGO").setValue(pecuarista);
        q.Open();
        if (q.IsEmpty() || !q.FieldByName("PROPRIETARIO").asBoolean()) {
            ui::information(u("O Código selecionado não é um pecuarista válido! "));
            // Only the name is cleared, and only in a row that is being edited. The refused code
            // stays visible in the field that gets the focus, so the user can see and correct it.
            if (editando(MainTable)) (*MainTable)["Pecuarista"].clear();
            if (DBEdit2->isEnabled()) setActiveControl(DBEdit2);
        } else {
            // The stored name is brought up to date when the register has another one. The
            // comparison avoids writing an equal value to the row each time the order is opened.
            if (editando(MainTable) && textoCampo("Pecuarista") != q.FieldByName("NOME").asString())
                (*MainTable)["Pecuarista"].setAsString(q.FieldByName("NOME").asString());
            DBCheckBox4->setVisible(q.FieldByName("DESTACA_FUNRURAL").asFloat() == 1);
        }
    }

    // 17. Discount tables.
    if (parametroCompra("CONTROLE_DESCONTO") == 1) {
        pageControlItens->setPageVisible(tabTabelaDesconto, true);
        AbreTabelaDesconto();
    } else {
        pageControlItens->setPageVisible(tabTabelaDesconto, false);
    }
    pageControlItens->setCurrentIndex(0);

    // 18. Accessory expenses and the assessor's commission method.
    HabilitaDespesaAcessoria(id);
    {
        db::Query q;
        q.SQL().Add("select 1 from orbek_pec.assessor_pecuario a");
        q.SQL().Add("  join orbek_pec.tipo_comissao t on t.id_tipo_comissao = a.id_tipo_comissao");
        q.SQL().Add(" where a.id_entidade = :ID::double precision and t.metodo_calculo = 'F'");
        q.ParamByName("ID").setValue(valor("ID_ENTIDADE_ACESSOR"));
        // In PostgreSQL 42P01 is an undefined table and 42703 an undefined column. Those two mean
        // the commission registers are absent and count as "no"; any other database error is
        // thrown on, so a broken connection is not mistaken for a missing feature.
        try {
            q.Open();
            digita_comissao = !q.IsEmpty();
        } catch (const db::DatabaseError& e) {
            // Without the commission registers (not installed) nobody types the commission.
            if (e.sqlState() != "42P01" && e.sqlState() != "42703") throw;
            digita_comissao = false;
        }
    }

    // 19. Payee accounts.
    PageControl2->setPageVisible(tabContaBancaria, parametroCompra("CONTA_BANCARIA_FAVORECIDO") == 1);
    AbreContasBancarias();
    HabilitaContasBancarias();

    // 20. Settlement mode loads the batches tab.
    if (modo == "F") PageControl2Change(PageControl2);

    // 21. Route, signature card, monitoring, integration tab, futures market.
    Q_PropriedadeRural.Close();
    // The property comes from the order row, so the route is right for the order as shown. Without
    // a property the parameter is 0.
    Q_PropriedadeRural.ParamByName("ID_PROPRIEDADE_RURAL").setValue(valor("ID_PROPRIEDADE_RURAL"));
    Q_PropriedadeRural.Open();
    VerificaCartaoAssinatura();
    ConfiguraMonitoramento();
    PageControl2->setPageVisible(tabApiIntegracao,
                                 lista && db::NumeroOuZero(lista->Q_Empresa, "UTILIZA_INTEG_API_MARVOLEN") == 1);
    PageControl2->setActivePage(TabSheet2);
    grpMercadoFuturo->setVisible(parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1);
    if (grpMercadoFuturo->isVisibleTo(this)) HabilitaNegociacaoMercadoFuturo(valor("NEGOCIACAO_MERCADO_FUTURO") == 1);
    ConfiguraMonitoramento();
    AtualizaBotoesMonitoramento();

    // 22. Batch grids, traceability and slaughter type.
    cxGrid2->setEnabled(true);
    cxGrid1->setEnabled(true);
    // The user cannot tick this box; as its hint says, the value follows the origin of the cattle.
    DBCheckRastreado->setEnabled(false);
    pnlTipoAbate->setEnabled(!verificaExisteAbate());
    PageControl2->setActivePage(TabSheet2);
    PageControl1->setActivePage(TabGeral);

    // 23. Live-weight batch prices and the per-batch negotiation.
    PageControlPrecosLote->setPageVisible(TabSheetPesoVivo, valor("Peso Morto") == 0);
    PageControlPrecosLote->setActivePage(TabSheetPesoMorto);
    // The rows are loaded here as well as in PageControl1Change, because tab changes made during
    // the showing do not reach that handler. When the page is hidden, the query is left alone.
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabPesoVivoLote))) {
        Q_LoteAbateNegociacao.Close();
        Q_LoteAbateNegociacao.ParamByName("ID_ORDEM_COMPRA").setValue(id);
        Q_LoteAbateNegociacao.Open();
    }

    // 24. ICMS guides, leather label, cash authority.
    const bool guias = parametroCompra("INFORMAR_GUIA_RECOLHIMENTO") == 1;
    PageControl2->setPageVisible(TbS_GuiaRecolhimentoICMS, guias);
    if (guias) {
        Qr_OrdemComprasGuia.Close();
        Qr_OrdemComprasGuia.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(id);
        Qr_OrdemComprasGuia.Open();
    }
    DBCheckImprimirEtiquetaCouro->setVisible(parametro("IMPRIMIR_ETIQUETA_COURO_P1") == 1);
    AtivaAlcadaCompra();
    AtivaBotoesLoteAlcada();

    // 25. Negotiated prices.
    const bool precoTabela = parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1;
    if (precoTabela && valor("ID_PRECO_ORIGINACAO") > 0) AbrePrecosNegociados();
    pageControlItens->setPageVisible(TabSheetPrecosNegociados, precoTabela);

    // A closed settlement keeps the screen read-only whatever the later steps enabled.
    if (somenteLeitura_) bloqueiaSomenteLeitura();
}

// ---- Enabling helpers ----

void TF_OrdemCompraDetalhe::habilitaItens(bool inclui, bool alteraExclui) {
    // Inclusion has its own switch because the rules treat it apart: AtivaBotoes and
    // TravaAprovacao can leave it open, by way of habilitaBotaoInclui, while altering and deleting
    // are closed.
    SpeedButton6->setEnabled(inclui);
    SpeedButton11->setEnabled(alteraExclui);
    SpeedButton13->setEnabled(alteraExclui);
}

void TF_OrdemCompraDetalhe::habilitaPagamento(bool habilita) {
    SpeedButton15->setEnabled(habilita);
    SpeedButton16->setEnabled(habilita);
    // The buttons and the grid normally go together, but the grid can also be set alone through
    // habilitaEdicaoPagamento. Calling this method afterwards overrides such a setting, so the
    // order of the two calls counts.
    habilitaEdicaoPagamento(habilita);
}

void TF_OrdemCompraDetalhe::habilitaEdicaoPagamento(bool habilita) {
    // The grid is made read-only rather than disabled, so the payment terms can still be scrolled
    // and read under a lock.
    grd_FormaPagamento->setReadOnly(!habilita);
}

void TF_OrdemCompraDetalhe::habilitaTabelaDesconto(bool habilita) {
    btnIncluirTabelaDesconto->setEnabled(habilita);
    btnAlterarTabelaDesconto->setEnabled(habilita);
}

void TF_OrdemCompraDetalhe::habilitaValorNegociado(bool habilita) {
    btnAlterarPrecoNegociado->setEnabled(habilita);
    for (int i = 0; i < cxGridNegociado->columnCount(); ++i) {
        ui::GridColumn* c = cxGridNegociado->column(i);
        // The column is recognised by its object name or by its field name, whichever fits, and
        // the other columns keep their state. The columns are not created in criaTela; as long as
        // the grid has none, the call has no effect.
        if (c->objectName() == QLatin1String("cxGridDBTableView1ValorNegociado") ||
            c->fieldName.compare(QLatin1String("VALOR_NEGOCIADO"), Qt::CaseInsensitive) == 0) {
            c->readOnly = !habilita;
            c->changed();
        }
    }
}

void TF_OrdemCompraDetalhe::destravaNegociacao() {
    // What the approval lock and the settlement mode switch off one by one.
    habilitaPartes(true);
    // This is the way back from TravaAprovacao and the settlement mode, neither of which unlocks
    // anything by itself. A control added to one of those locks has to be added here too, since
    // B_NovoClick depends on this method when a new order follows a locked one.
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEmbarque, DBDateAbate, DBEdit4, b_moeda, pnlTipoAbate,
                                                      DBCheckPesarBalanca, cxDBRadioGroupNegociacao, RedivaDBRadioGroup1,
                                                      b_transportadora, DBCheckParticipaBonus, DBCheckBox4})
        w->setEnabled(true);
    // The lock makes the carrier's code read-only and does not disable it, so a general enabling
    // of the controls would not release it. The flag has to be reset explicitly.
    DBEdit6->setReadOnly(false);
    habilitaItens(true, true);
    habilitaPagamento(true);
    habilitaValorNegociado(true);
}

void TF_OrdemCompraDetalhe::habilitaPartes(bool habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton12, DBEdit2, SpeedButton9, DBEdit3,
                                                      SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        w->setEnabled(habilita);
}

void TF_OrdemCompraDetalhe::aplicaRegra(ui::SpeedButton* botao, const RegraBotao& regra) {
    // An empty member means "leave as it is", which differs from false. A rule with habilitado =
    // false and no glyph or hint greys the button and keeps its picture and text.
    if (regra.habilitado) botao->setEnabled(*regra.habilitado);
    if (regra.glifo) {
        // The number of the glyph is kept as a property of the button, even when the list screen
        // or the picture is missing; the icon itself changes only when the list supplies the
        // image.
        botao->setProperty("glifo", static_cast<int>(*regra.glifo));
        if (TF_OrdemCompra* lista = Lista())
            if (QLabel* img = lista->imagem(*regra.glifo)) botao->setIcon(QIcon(img->pixmap()));
    }
    if (regra.dica) botao->setHint(*regra.dica);
}

// ---- Button rule and approval lock ----

void TF_OrdemCompraDetalhe::AtivaBotoes(db::DataSet& M_Table) {
    // Settles the buttons in layers, each of which may override the one before: the rule for the
    // situation and the user's rights, the approval lock, the freeze after a release for billing,
    // and finally the settlement button. It also reopens the batches, so a caller loses the
    // current position in that list. A new permission should be added to the rule, and a new
    // prohibition after it.
    ConfiguraMonitoramento();
    const std::string situacao = M_Table.FieldByName("Situação").asString();
    db::Field* mod = M_Table.FindField("ID_MODIFICA_OC");
    // Null and 0 are kept apart here: the rule receives an empty optional when the order has no
    // modification, which valor() would have turned into 0.
    const std::optional<double> idModifica =
        mod && !mod->isNull() ? std::optional<double>(mod->asFloat()) : std::nullopt;
    TF_OrdemCompra* lista = Lista();
    // The user counts as an approver when the company works with approval and the list's
    // permission query returned a row. The tests stop at the first that fails, so lista is not
    // dereferenced when it is null.
    const bool aprovador = parametro("APROVACAO_ORDEM_COMPRA") == 1 && lista && lista->Q_Permissao.Active() &&
                           !lista->Q_Permissao.IsEmpty();
    const RegraDetalhe r = RegraAtivaBotoesDetalhe(situacao, idModifica, funcionario("CANCELAR_ORDEM_COMPRA_GADO") == 1,
                                                   aprovador, funcionario("ALTERA_TAB_DESCONTO_GADO") == 1);
    aplicaRegra(SpeedButton25, r.fechar);
    aplicaRegra(SpeedButton28, r.cancelar);
    aplicaRegra(SpeedButton38, r.aprovar);
    aplicaRegra(btnModificar, r.modificar);
    if (r.tabelaDesconto) habilitaTabelaDesconto(*r.tabelaDesconto);
    if (r.mercadoFuturo) DBCheckMercadoFuturo->setEnabled(*r.mercadoFuturo);
    if (r.incluiPagamento) {
        // Only the two buttons are set here. Whether the grid can be edited is a separate member
        // of the rule, applied just below, so habilitaPagamento, which would set both, is not
        // used.
        SpeedButton15->setEnabled(*r.incluiPagamento);
        SpeedButton16->setEnabled(*r.incluiPagamento);
    }
    if (r.edicaoPagamento) habilitaEdicaoPagamento(*r.edicaoPagamento);
    // incluiItem sets the button outright, while incluiItemPorJustificativa leaves the answer to
    // habilitaBotaoInclui. The latter is tested second and therefore wins if a rule carries both.
    if (r.incluiItem) SpeedButton6->setEnabled(*r.incluiItem);
    if (r.incluiItemPorJustificativa) SpeedButton6->setEnabled(habilitaBotaoInclui());
    if (r.alteraExcluiItem) {
        SpeedButton11->setEnabled(*r.alteraExcluiItem);
        SpeedButton13->setEnabled(*r.alteraExcluiItem);
    }
    if (r.valorNegociado) habilitaValorNegociado(*r.valorNegociado);

    // 1. The approval lock on the list's current record.
    TravaAprovacao(MainTable ? static_cast<db::DataSet&>(*MainTable) : M_Table, VarianteTravaAprovacao::Botoes);
    // 2. A batch released for billing freezes the discount table.
    reabreLotes();
    // Needs the batches just reopened and has to come after the rule was applied: a release date
    // takes back the permission that r.tabelaDesconto may have given above. A null date changes
    // nothing.
    if (!Q_LoteAbate.IsEmpty() && !Q_LoteAbate.FieldByName("DATA_LIBERACAO_FAT").isNull()) habilitaTabelaDesconto(false);
    // 3. The settlement button.
    if (gera_faturamento_ordem_compra == 1) regraAcerto();
}

// Adds the restrictions of an approved order on top of the current state. The decision is taken
// from the variant, the approval switch, the situation, an existing settlement and
// BLOQ_NEGOCIACAO_OC_APROVADA. When the rule does not apply, the method returns without touching a
// control, so it does not release what an earlier call locked.
void TF_OrdemCompraDetalhe::TravaAprovacao(db::DataSet& M_Table, VarianteTravaAprovacao Variante) {
    const std::string situacao = M_Table.FieldByName("Situação").asString();
    const TravaAprovacaoRegra r =
        RegraTravaAprovacao(Variante, parametro("APROVACAO_ORDEM_COMPRA") == 1, situacao,
                            db::NumeroOuZero(Q_LoteAbate, "EXISTE_ACERTO") == 1, parametro("BLOQ_NEGOCIACAO_OC_APROVADA") == 1);
    if (!r.aplica) return;
    // Even under the lock, inclusion is not simply closed; habilitaBotaoInclui decides. Altering
    // and deleting items are closed without exception below.
    SpeedButton6->setEnabled(habilitaBotaoInclui());
    habilitaValorNegociado(false);
    SpeedButton11->setEnabled(false);
    SpeedButton13->setEnabled(false);
    habilitaPartes(false);
    if (r.travaTransporte) {
        RedivaDBRadioGroup1->setEnabled(false);
        DBEdit6->setReadOnly(true);
        b_transportadora->setEnabled(false);
    }
    // The grid is closed first, and r.pagamento, when present, then sets buttons and grid
    // together. With pagamento = true the grid ends up editable; in the other order it would end
    // up read-only beside enabled buttons.
    habilitaEdicaoPagamento(false);
    if (r.pagamento) habilitaPagamento(*r.pagamento);
    if (r.datas) {
        DBDateEmbarque->setEnabled(*r.datas);
        DBDateAbate->setEnabled(*r.datas);
    }
    // As with the dates and the currency, the group is touched only when the rule has an opinion.
    // The value may be true, so this part can also enable the controls again.
    if (r.negociacao) {
        pnlTipoAbate->setEnabled(*r.negociacao);
        DBCheckPesarBalanca->setEnabled(*r.negociacao);
        cxDBRadioGroupNegociacao->setEnabled(*r.negociacao);
    }
    if (r.moeda) {
        DBEdit4->setEnabled(*r.moeda);
        b_moeda->setEnabled(*r.moeda);
    }
}

// Decides whether the settlement button can be used. It first asks for at least one batch price
// with unit value, species for the note, price-list species, discount and net weight filled in,
// then for a settlement with a note record. If either is missing, the button is disabled.
void TF_OrdemCompraDetalhe::regraAcerto() {
    const double id = valor("Número Ordem Compra");
    db::Query precos;
    precos.SQL().Add("/*PRG# 3362*/ select 1 from orbek_pec.lote_abate_preco lp");
    precos.SQL().Add("  join orbek_pec.lote_abate l on l.id_lote_abate = lp.id_lote_abate");
    precos.SQL().Add(" where l.id_ordem_compra_gado = :ID::double precision and lp.valor_unitario is not null");
    precos.SQL().Add("   and lp.id_especie_gado_nota is not null and lp.especie_pauta is not null");
    precos.SQL().Add("   and lp.desconto is not null and lp.peso_liquido is not null limit 1");
    precos.ParamByName("ID").setValue(id);
    precos.Open();
    if (precos.IsEmpty()) {
        btnAcerto->setEnabled(false);
        return;
    }
    db::Query acertos;
    acertos.SQL().Add("/*PRG# 3362*/ select a.encerrado, max(n.sequencial_nota_entrada) as sequencial_nota_entrada");
    acertos.SQL().Add("  from orbek_pec.acerto a join orbek_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto");
    acertos.SQL().Add(" where a.id_ordem_compra_gado = :ID::double precision");
    // The groups, one per value of encerrado, are sorted by their highest note number, and
    // PostgreSQL puts nulls last in ascending order. The first row is therefore null only if no
    // group has a note. Groups (0, null) and (1, 530) give (1, 530) first.
    acertos.SQL().Add(" group by a.encerrado order by 2");
    acertos.ParamByName("ID").setValue(id);
    acertos.Open();
    if (acertos.IsEmpty()) {
        btnAcerto->setEnabled(false);
        return;
    }
    // In a situation other than "AC" the button keeps the state it had; the two returns above, in
    // contrast, disable it.
    if (textoCampo("Situação") != "AC") return;
    acertos.First();
    const bool semNota = acertos.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull();
    // Enabled when no note exists yet or when the first group is a closed settlement. With groups
    // (0, 512) and (1, 530) the first row is open and has a note, so the button is left as it is.
    if (semNota || acertos.FieldByName("ENCERRADO").asFloat() == 1) btnAcerto->setEnabled(true);
}

void TF_OrdemCompraDetalhe::bloqueiaSomenteLeitura() {
    // The flag makes FormShow repeat this call at its very end, since the steps in between enable
    // controls one by one. Repeating it is harmless, as the method only switches things off, apart
    // from the exit button.
    somenteLeitura_ = true;
    HabilitaControles(this, false);
    // The general call above disables the exit button with the rest, so it has to be enabled again
    // or the user could not leave through it. The menu entries are switched off by name.
    B_Sair->setEnabled(true);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1, Detalhe1}) m->setEnabled(false);
    DBCheckPesarBalanca->setEnabled(false);
    cxDBRadioGroupNegociacao->setEnabled(false);
    DBCheckBox4->setEnabled(false);
    SpeedButton3->setEnabled(false);
    habilitaEdicaoPagamento(false);
}

// ---- Small routines of the screen ----

void TF_OrdemCompraDetalhe::AtivaEntidade(const std::string& CodigoEntidade) {
    Q_Entidade.Close();
    // A text that is not a number is looked up as code 0 instead of raising an error, so the
    // caller sees an empty result unless an entity has that code.
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").setValue(db::parseFloat(CodigoEntidade).value_or(0.0));
    Q_Entidade.Open();
}

void TF_OrdemCompraDetalhe::BloqueiaPrecosLote() {
    for (int i = 0; i < cxGrid1->columnCount(); ++i) {
        cxGrid1->column(i)->readOnly = true;
        cxGrid1->column(i)->changed();
    }
    // Besides making the columns read-only, this keeps Tab and mouse clicks from moving the focus
    // into the grid.
    cxGrid1->setFocusPolicy(Qt::NoFocus);
}

void TF_OrdemCompraDetalhe::HabilitaDespesaAcessoria(double IdOrdemCompra) {
    db::Query q;
    // Any settlement that is not cancelled fixes the option, open ones included, since encerrado
    // is not asked about here. A null in cancelado counts as not cancelled.
    q.SQL().Add("select 1 from orbek_pec.acerto where id_ordem_compra_gado = :ID::double precision");
    q.SQL().Add("   and coalesce(cancelado, 0) = 0 limit 1");
    q.ParamByName("ID").setValue(IdOrdemCompra);
    q.Open();
    DBCheckDesconsideraDespesaAcessoria->setEnabled(q.IsEmpty());
}

void TF_OrdemCompraDetalhe::AtualizaSituacaoItens(const std::string& Situacao) {
    // Changes the items of the order in one statement, directly in the table. An items list that
    // is already open shows the new situation only after it has been read again.
    Q_AtualizaItem.ParamByName("SITUACAO").setAsString(Situacao);
    Q_AtualizaItem.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(valor("Número Ordem Compra"));
    Q_AtualizaItem.ExecSQL();
}

// ---- Futures market and currency ----

void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    // Called with the stored flag when the order is shown and with the box's state when it is
    // clicked. Outside an edit it changes only what is visible; fields are written or cleared
    // solely in a row being edited or inserted.
    const bool edicao = emEdicao();
    auto limpa = [this](const char* nome) {
        if (db::Field* f = campo(nome)) f->clear();
    };
    if (AHabilitar) {
        // Only a negotiation without a situation becomes pending ("P"), with the answer and the
        // reason for refusal emptied. One that already has a situation keeps it, so reopening an
        // answered order does not reset it.
        if (edicao && textoCampo("SITUACAO_NEGOCIACAO_M_FUTURO").empty()) {
            (*MainTable)["SITUACAO_NEGOCIACAO_M_FUTURO"].setAsString("P");
            (*MainTable)["DESCR_SIT_NEGOCIACAO_M_FUTURO"].setAsString("Pendente");
            limpa("RESPOSTA_NEGOCIACAO_M_FUTURO");
            limpa("JUSTIFICA_RECUSA_NEGOCIACAO");
        }
        lblSituacaoMercadoFuturo->setVisible(true);
        DBMemoJustificaRecusa->setVisible(true);
        const std::string s = textoCampo("SITUACAO_NEGOCIACAO_M_FUTURO");
        // "A" is shown in green and "R" in red; any other value, "P" included, is shown in yellow.
        const QColor cor = s == "A" ? QColor(158, 189, 121) : s == "R" ? QColor(189, 113, 118) : QColor(255, 244, 147);
        QPalette p = lblSituacaoMercadoFuturo->palette();
        p.setColor(QPalette::Window, cor);
        lblSituacaoMercadoFuturo->setPalette(p);
        lblSituacaoMercadoFuturo->setProperty("cor", cor);
        DBMemoJustificaRecusa->setReadOnly(true);
    } else {
        lblSituacaoMercadoFuturo->setVisible(false);
        DBMemoJustificaRecusa->setVisible(false);
        // Only a negotiation that exists is cleared (its description is computed for every order).
        if (edicao && !textoCampo("SITUACAO_NEGOCIACAO_M_FUTURO").empty())
            for (const char* c : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                                  "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
                limpa(c);
    }
}

void TF_OrdemCompraDetalhe::DBCheckMercadoFuturoClick(QObject*) {
    HabilitaNegociacaoMercadoFuturo(DBCheckMercadoFuturo->isChecked());
}

void TF_OrdemCompraDetalhe::DBEdit4Exit(QObject*) {
    // Checks the code when the user leaves the field and fills in the description. There are three
    // outcomes: a configured currency gets its name; an empty code clears the description and lets
    // the user go on; another code clears it, warns and holds the focus. Outside an edit nothing
    // is checked, because the row could not be written.
    if (!emEdicao()) return;
    db::Field* codigo = campo("Código Moeda");
    db::Field* descricao = campo("Descrição Moeda");
    if (!codigo || !descricao) return;
    // Only the installation's currencies (national and the two foreign ones) are accepted: any
    // other code is refused here and at the save, the list reads an order through its currency.
    const std::optional<std::string> moeda = DescricaoMoedaConfigurada(codigo->value());
    if (moeda) {
        descricao->setAsString(*moeda);
        return;
    }
    descricao->clear();
    if (codigo->isNull() || codigo->asString().empty()) return;  // an empty code is refused at the save
    ui::warning(u(MensagemMoedaNaoConfigurada(codigo->value())));
    if (DBEdit4->isVisible() && DBEdit4->isEnabled()) DBEdit4->setFocus(Qt::OtherFocusReason);
    // Leaves by exception and not by return, so the action that made the field lose the focus is
    // stopped as well. A save that begins with the pending exit checks therefore does not reach
    // the writing.
    Abort();
}

// Lists the currencies named in the configuration. union removes repetitions, and a foreign
// currency left null there matches no code, so it adds no row. The position of the columns
// matters: the caller refers to code and description by number.
std::string SqlMoedasOrdemCompra() {
    return "/*PRG# 3362*/ select i.codigo_indice as \"Código\", i.descricao as \"Descrição\"\n"
           "  from orbek_fin.indice i\n"
           " where i.codigo_indice in (select c.moeda_nacional from orbek.config_orbek c\n"
           "                           union select c.moeda_estrangeira1 from orbek.config_orbek c\n"
           "                           union select c.moeda_estrangeira2 from orbek.config_orbek c)\n"
           " order by i.codigo_indice";
}

void TF_OrdemCompraDetalhe::b_moedaClick(QObject*) {
    if (DBEdit4->isEnabled()) setActiveControl(DBEdit4);
    // The search form is shared and created on first use; later searches reuse the same one.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(SqlMoedasOrdemCompra(), 1, 2, 3, pgWordSearch);
    // A null result means that nothing was chosen, and the order stays as it was. The edit is
    // started only after this test, so a cancelled search does not leave the row in edit.
    if (escolhido.isNull() || !MainTable) return;
    if (!emEdicao()) MainTable->Edit();
    (*MainTable)["Código Moeda"].setValue(escolhido);
    // Assigning the field in code does not make the control lose the focus, so the exit check is
    // called directly. A code picked from the list thus goes through the same test as a typed one
    // and gets its description.
    DBEdit4Exit(DBEdit4);
}

// ---- Tabs ----

void TF_OrdemCompraDetalhe::PageControl1Change(QObject*) {
    if (PageControl1->activePage() != TabPesoVivoLote) return;
    // Read again on each visit to the page, so weights changed on the batches tab in the meantime
    // are seen.
    Q_LoteAbateNegociacao.Close();
    Q_LoteAbateNegociacao.ParamByName("ID_ORDEM_COMPRA").setValue(valor("Número Ordem Compra"));
    Q_LoteAbateNegociacao.Open();
}

void TF_OrdemCompraDetalhe::PageControl2Change(QObject*) {
    // Pending batch rows are written before any page is loaded, whichever tab was left. The page
    // that becomes active then reads its own data; tabs without a branch here show what FormShow
    // loaded.
    GravaLotesPendentes();
    ui::TabSheet* aba = PageControl2->activePage();
    if (aba == TabSheet2) {
        AtivaQuery();
    } else if (aba == TabSheet9) {
        AbreRecebimentos();
    } else if (aba == TabSheet5) {
        Ativa_Adiantamento();
    } else if (aba == TabSheet12) {
        // Without an uncancelled settlement the order is saved first, so the batches see it.
        db::Query acerto;
        acerto.SQL().Add("select 1 from orbek_pec.acerto where id_ordem_compra_gado = :ID::double precision");
        acerto.SQL().Add("   and coalesce(cancelado, 0) = 0 limit 1");
        acerto.ParamByName("ID").setValue(valor("Número Ordem Compra"));
        acerto.Open();
        // Only a row in Edit state is saved. A new order is not stored just because the user
        // looked at the batches. Grava ends the edit and Altera starts it again, so the user can
        // go on typing.
        if (acerto.IsEmpty() && MainTable && MainTable->State() == db::DataSetState::Edit) {
            Grava();
            Altera();
        }
        reabreLotes();
        if (ui::GridColumn* c = cxGrid2->columnByField(QStringLiteral("FAIXA_IDADE"))) c->setVisible(AgruparPorIdade());
        if (!Q_LoteAbate.IsEmpty() && valor("Peso Morto") == 0) {
            reabrePrecosLote();
            // Keeps the settled quantity as it stood on entering the tab. It is loaded only for
            // live-weight orders that have a batch, because the prices are reopened just for
            // those.
            quantidade_anterior = db::NumeroOuZero(Q_LoteAbatePreco, "QUANTIDADE_ACERTO");
        }
        DigitaValorComissao();
        for (const char* f : {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
            if (ui::GridColumn* c = cxGrid1->columnByField(QString::fromLatin1(f))) {
                c->readOnly = true;
                c->changed();
            }
        // Each visit to the tab starts with the price columns closed and both marks cleared, so a
        // permission obtained to change prices does not outlast the visit.
        login_alteracao_LoteAbatePreco = false;
        permite_alterar_precos_lote = false;
    }
    pnlTipoAbate->setEnabled(true);
    if (MainTable && MainTable->Active() && verificaExisteAbate()) pnlTipoAbate->setEnabled(false);
}

void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick(QObject*) {
    // Index 1 is live weight. The page follows the click at once, without waiting for the order to
    // be saved; FormShow makes the same choice from the stored field.
    PageControlPrecosLote->setPageVisible(TabSheetPesoVivo, cxDBRadioGroupNegociacao->ItemIndex() == 1);
}

void TF_OrdemCompraDetalhe::SpeedButton39Click(QObject*) {
    // The grid's double click and the menu item also arrive here, and they are not disabled
    // together with the button. This test applies the button's state to them.
    if (!SpeedButton39->isEnabled()) return;
    if (emEdicao()) {
        // The order is stored before the schedule opens, so that the schedule works on what is on
        // screen, and the row goes back into edit for when the user returns.
        Grava();
        Altera();
    }
    try {
        AbreEscalaAbate();
    } catch (...) {
        // After a failure the lists are read again too, because the schedule may have changed
        // batches before the error. The exception then goes on to the caller, so the message is
        // not lost.
        reabreLotes();
        reabrePrecosLote();
        throw;
    }
    reabreLotes();
    reabrePrecosLote();
}

// ---- Saving, new record, exit ----

std::vector<db::Query*> TF_OrdemCompraDetalhe::filhos() {
    // The child queries that are written and confirmed with the order. A new cached list added
    // here takes part in both gravaFilhos and confirmaFilhos; batches and batch prices are not in
    // the list because they have routines of their own.
    return {&Q_Forma_Pagamento};
}

void TF_OrdemCompraDetalhe::gravaFilhos() {
    // Runs within the save's transaction, through OnCommit. A row still being edited is posted
    // first, since otherwise it would not be among the updates to apply. The caches are not
    // cleared here: if the transaction rolls back later, the rows must still count as pending.
    for (db::Query* q : filhos()) {
        if (!q->Active()) continue;
        if (editando(q)) q->Post();
        if (q->CachedUpdates() && q->UpdatesPending()) q->ApplyUpdates();
    }
    GravaLotesNaTransacao();
}

// Marks the written rows as stored, so it may run only after the transaction has been committed;
// done earlier, a rollback would lose what the user typed. Calling it twice does no harm, since
// the second call finds nothing pending. That is why B_GravaClick can call it after Grava has done
// so.
void TF_OrdemCompraDetalhe::confirmaFilhos() {
    for (db::Query* q : filhos())
        if (q->Active() && q->CachedUpdates() && q->UpdatesPending()) q->CommitUpdates();
    ConfirmaLotesGravados();
}

// Wraps the base save so that the child caches are cleared after a success and kept after a
// failure. The mark is reset at the start and again on failure, so it cannot carry over from an
// earlier save or one that was rolled back.
void TF_OrdemCompraDetalhe::Grava() {
    lotesEscritosNaGravacao_ = false;
    try {
        TF_DetailGrid5::Grava();
    } catch (...) {
        lotesEscritosNaGravacao_ = false;  // rolled back: the caches stay pending
        throw;
    }
    confirmaFilhos();
}

void TF_OrdemCompraDetalhe::B_GravaClick(QObject*) {
    // One transaction: the order row, then the pending rows of payment terms, batches and batch
    // prices (OnCommit); any failure rolls all of it back and keeps what was typed.
    ExecutaOnExit();
    // The exit check of the focused control has run by now, so a refused value, such as an unknown
    // currency, stops the click before anything is written. Close follows only after a successful
    // save; an exception here leaves the screen open with the data in it.
    Grava();
    confirmaFilhos();
    Close();
}

// Starts another order without leaving the screen, so it has to undo what the former order left
// behind and repeat the parts of FormShow that a new row needs. The base call comes first because
// the later steps read the new row.
void TF_OrdemCompraDetalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid5::B_NovoClick(Sender);
    confirmaFilhos();
    visibilidadeAbaLotes();
    liberaDadosNegociacao(true);
    PageControl2->setActivePage(TabSheet2);
    // Everything is opened first, then the rules for the new row are applied by AtivaBotoes. The
    // parties are enabled once more after it, because the approval lock inside it may have closed
    // them, and a new order needs them.
    HabilitaControles(this, true);
    destravaNegociacao();
    AtivaBotoes(*MainTable);
    habilitaPartes(true);
    DBEdit7->setEnabled(true);
    if (DBEdit1->isVisible()) setActiveControl(DBEdit1);
    if (RedivaDBRadioGroup1->isEnabled()) RedivaDBRadioGroup1Click(RedivaDBRadioGroup1);
    Q_Tipo_Entidade.Close();
    // Opened with the parameters that FormShow set, which remain in the query; they do not depend
    // on the order.
    Q_Tipo_Entidade.Open();
    AbreFormaPagamento();
    AbreEspeciesLote();
    AbreContratoVenda();
    abreParametros(valor("Empresa"));
    AtivaQuery();
    habilitaEdicaoPagamento(true);
}

void TF_OrdemCompraDetalhe::B_SairClick(QObject* Sender) {
    // Moving the focus to the grid makes the control being typed in lose it, so its exit handling
    // runs before the closing begins. The grid has to be visible to receive the focus.
    if (PageControl2->activePage() == TabSheet12 && cxGrid2->isVisible()) cxGrid2->setFocus();
    TF_DetailGrid5::B_SairClick(Sender);
}

// Offers to correct batches whose net weight does not follow from the weighing. The expected value
// takes off the discount in kilos and the percentage, then applies the yield: 1000 kg less 20 kg
// less 2 % (20 kg) at 100 % gives 960, so a stored 950 is reported. Rows with a null weight, yield
// or net weight are not reported, since the comparison is then null. Without differences there is
// no question.
void TF_OrdemCompraDetalhe::atualizaPesosDivergentes() {
    db::Query q;
    q.SQL().Add("/*PRG# 3362*/ select distinct l.id_lote_abate, l.sequencia from orbek_pec.lote_abate l");
    q.SQL().Add("  join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate");
    q.SQL().Add(" where l.id_ordem_compra_gado = :ID::double precision");
    q.SQL().Add("   and (lp.peso - coalesce(lp.desconto_peso, 0) - lp.peso * coalesce(lp.desconto, 0) / 100)");
    q.SQL().Add("       * lp.percentual_aproveitamento / 100 <> lp.peso_liquido");
    q.SQL().Add(" order by l.sequencia, l.id_lote_abate");
    q.ParamByName("ID").setValue(valor("Número Ordem Compra"));
    q.Open();
    if (q.IsEmpty()) return;
    if (ui::confirm(u("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?"),
                    ui::mbYesNo) != ui::mrYes)
        return;
    // Only the first batch listed; the question comes again for the others at the next closing.
    db::Query atualiza;
    atualiza.SQL().Add("/*PRG# 3362*/ update orbek_pec.lote_abate_preco");
    atualiza.SQL().Add("   set peso_liquido = peso - coalesce(desconto_peso, 0) - peso * coalesce(desconto, 0) / 100,");
    // The update covers the price rows of the whole batch, not just the one that differed, and the
    // quantity for settlement is set back to the weighed quantity, which replaces a value typed
    // there.
    atualiza.SQL().Add("       quantidade_acerto = quantidade");
    atualiza.SQL().Add(" where id_lote_abate = :ID_LOTE_ABATE::double precision");
    atualiza.ParamByName("ID_LOTE_ABATE").setValue(q.FieldByName("ID_LOTE_ABATE").asFloat());
    atualiza.ExecSQL();
}

// Runs the closing in numbered steps. Two results keep the screen open, both by setting or finding
// CloseAction::None: batches that could not be written and a user who chooses to stay. What
// changes the database state of the session or the order comes after both tests, so a refused
// close leaves it alone.
void TF_OrdemCompraDetalhe::FormClose(QObject*, ui::CloseAction& Action) {
    if (!GravaLotesAoSair()) {
        Action = ui::CloseAction::None;
        return;
    }
    // 1. The assessor's exit runs before the base close. When the focused control refuses to be
    // left (its message shown), the focus stays there and the question comes without running it again.
    bool saidaRecusada = false;
    if (DBEdit1->isEnabled() && DBEdit1->isVisible() && emEdicao()) {
        setActiveControl(DBEdit1);
        saidaRecusada = ActiveControl() != DBEdit1;
    }
    // 2. Pending changes: save, discard or stay.
    FechaRegistro(Action, saidaRecusada);
    if (Action == ui::CloseAction::None) return;
    EncerraLiberacaoPesagem();
    // 3. The batch-price routines stop generating rows.
    {
        // Reached only when the close goes ahead. A user who stays keeps the generation switched
        // on, as the open screen needs it.
        db::Query q;
        q.SQL().Add("call pkg_lote_abate_preco.set_g_gerar_registros(0)");
        q.ExecSQL();
    }
    // Without an order the remaining steps have no key to work with. The generation has already
    // been switched off by then, so this return does not skip it.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    // 4. Weights that differ between the weighing and the entry note.
    atualizaPesosDivergentes();
    // 5. Pending rows of the child lists.
    if (editando(&Q_Forma_Pagamento) && Q_Forma_Pagamento.FindField("Código") &&
        !Q_Forma_Pagamento.FieldByName("Código").isNull())
        Q_Forma_Pagamento.Post();
    // These three are posted as they stand. The payment terms above are posted only when "Código"
    // is filled in, so an empty line left in that grid is not stored.
    for (db::Query* q : {&Q_LoteAbatePreco, &Q_LoteAbate, &Q_LoteAbateNegociacao})
        if (editando(q)) q->Post();
    // 6. A modification opened here goes to approval.
    const double idModifica = valor("ID_MODIFICA_OC");
    if (idModifica > 0 && idModifica != v_id_modifica_oc) {
        db::Database* banco = MainTable->database();
        // Opens a transaction only if none is running, because the call may come while one is
        // open. On an error the work is rolled back and the exception passed on, so the list is
        // not reopened as if all had gone well.
        const bool propria = !banco->InTransaction();
        if (propria) banco->StartTransaction();
        try {
            db::Query q;
            q.SQL().Add("call pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:ID_ORDEM_COMPRA_GADO::double precision)");
            q.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(valor("Número Ordem Compra"));
            q.ExecSQL();
            banco->Commit();
        } catch (...) {
            if (banco->InTransaction()) banco->Rollback();
            throw;
        }
        // Updated after the commit only. If the call fails, the former number stays and the next
        // close sends the modification again; after a success the same number is not sent twice.
        v_id_modifica_oc = idModifica;
    }
    // 7. The daily cash authority after a modification.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1 && F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->v_modifica &&
        idModifica > 0)
        ReprocessaAlcadaCompra(valor("Empresa"), valor("Número Ordem Compra"));
    // 8. The list again, at the same order.
    // (What was neither saved nor kept is dropped with the edit; the row is found again by its key.)
    if (editando(MainTable)) MainTable->Cancel();
    // The number is read before the Close, which loses the current row, and after the Cancel, so
    // it comes from the stored row and not from a discarded edit. If it is null, or the reopened
    // list does not hold the order, the list stays where the reopening put it.
    const db::Value numero = (*MainTable)["Número Ordem Compra"].value();
    MainTable->Close();
    MainTable->Open();
    if (!MainTable->IsEmpty() && !numero.isNull()) MainTable->Locate("Número Ordem Compra", {numero});
}

} // namespace orbek
