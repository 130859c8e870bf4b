#include "purchasing/u_ordem_compra_detalhe.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe_prioridade_monitoramento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A row of widgets left to right, with a stretch at the end.
QHBoxLayout* linha(QBoxLayout* pai, std::initializer_list<QWidget*> ws) {
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws) l->addWidget(w);
    l->addStretch(1);
    pai->addLayout(l);
    return l;
}

QVBoxLayout* coluna(QWidget* pai) {
    auto* l = new QVBoxLayout(pai);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(3);
    return l;
}

} // namespace

TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setCaption(u("Detalhe das Ordens de Compra de Matéria Prima"));
    resize(1150, 760);
    criaTela();
    InicializaEstados();
    InicializaItens();
    InicializaPagamento();
    InicializaCabecalho();
}

TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() = default;

void TF_OrdemCompraDetalhe::criaTela() {
    db::DataSource* ds = fonte();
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
    DBTextDataCompra = dbText(PanelCabecalho, "DBTextDataCompra", "Data Compra", 90);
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
                                                                 "NOME_RESPONSAVEL_ABATE")})
            l->addWidget(w);
        l->addStretch(1);
    }
    partes->addWidget(pnlResponsavelAbate);
    cxDBRoteiro = new ui::DBMemo(Panel25, QStringLiteral("cxDBRoteiro"));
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
    DBEdt_Procedencia = dbEdit(TabGeral, "DBEdt_Procedencia", "SIGLA_PROCEDENCIA", 60);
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
    cxDBRadioGroupNegociacao->setValues({QStringLiteral("1"), QStringLiteral("0")});
    cxDBRadioGroupNegociacao->setColumns(2);
    cxDBRadioGroupNegociacao->setDataSource(ds);
    cxDBRadioGroupNegociacao->setDataField(QStringLiteral("Peso Morto"));
    linha(geral, {pnlTipoAbate, cxDBRadioGroupNegociacao});
    DBCheckPesarBalanca = dbCheck(TabGeral, "DBCheckPesarBalanca", "Pesar Balança", "Pesar Balança");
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
        edtPecuaristaReceb = dbEdit(tbPropriedadeRecebimento, "edtPecuaristaReceb", "CODIGO_PECUARISTA_RECEB");
        btnPecuaristaReceb = pesquisa(tbPropriedadeRecebimento, "btnPecuaristaReceb", "Pesquisa Pecuarista");
        linha(l, {rotulo(tbPropriedadeRecebimento, "Pecuarista"), edtPecuaristaReceb, btnPecuaristaReceb,
                  dbText(tbPropriedadeRecebimento, "DBTextPecuaristaReceb", "PECUARISTA_RECEB")});
        edtPropriedadeReceb = dbEdit(tbPropriedadeRecebimento, "edtPropriedadeReceb", "ID_PROPRIEDADE_RURAL_RECEB");
        btnPropriedadeReceb = pesquisa(tbPropriedadeRecebimento, "btnPropriedadeReceb", "Pesquisa Propriedade Rural");
        linha(l, {rotulo(tbPropriedadeRecebimento, "Propriedade"), edtPropriedadeReceb, btnPropriedadeReceb,
                  dbText(tbPropriedadeRecebimento, "DBTextPropriedadeReceb", "PROPRIEDADE_RURAL_RECEB")});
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
        grdMonitoramento->addColumn(QStringLiteral("MENSAGEM"), u("Mensagem"), 200);
        grdMonitoramento->addColumn(QStringLiteral("BIOMA"), u("Bioma"), 90);
        grdMonitoramento->addColumn(QStringLiteral("LINK_PDF_RESULTADO"), u("Arquivo Retorno NicePlanet"), 200);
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

db::DataSource* TF_OrdemCompraDetalhe::fonte() {
    TF_OrdemCompra* lista = Lista();
    return lista ? &lista->DS_MainTable : nullptr;
}

TF_OrdemCompra* TF_OrdemCompraDetalhe::Lista() const {
    return F_OrdemCompra.data();
}

std::string TF_OrdemCompraDetalhe::Modo() const {
    TF_OrdemCompra* lista = Lista();
    return lista ? lista->form : std::string("O");
}

// ---- Filled in below ----

void TF_OrdemCompraDetalhe::AtivaBotoes(db::DataSet&) {}
void TF_OrdemCompraDetalhe::AtivaEntidade(const std::string&) {}
void TF_OrdemCompraDetalhe::BloqueiaPrecosLote() {}
void TF_OrdemCompraDetalhe::HabilitaDespesaAcessoria(double) {}
void TF_OrdemCompraDetalhe::AtualizaSituacaoItens(const std::string&) {}
void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool) {}
void TF_OrdemCompraDetalhe::ConfiguraMonitoramento() {}
bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramento() { return true; }
void TF_OrdemCompraDetalhe::AtualizaBotoesMonitoramento() {}
void TF_OrdemCompraDetalhe::FormCreate(QObject* Sender) { TF_DetailGrid5::FormCreate(Sender); }
void TF_OrdemCompraDetalhe::FormShow(QObject* Sender) { TF_DetailGrid5::FormShow(Sender); }
void TF_OrdemCompraDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
}
void TF_OrdemCompraDetalhe::FormKeyPress(QObject* Sender, QChar& Key) { TF_DetailGrid5::FormKeyPress(Sender, Key); }
void TF_OrdemCompraDetalhe::FormDestroy(QObject*) {}
void TF_OrdemCompraDetalhe::B_NovoClick(QObject* Sender) { TF_DetailGrid5::B_NovoClick(Sender); }
void TF_OrdemCompraDetalhe::B_GravaClick(QObject* Sender) { TF_DetailGrid5::B_GravaClick(Sender); }
void TF_OrdemCompraDetalhe::B_SairClick(QObject* Sender) { TF_DetailGrid5::B_SairClick(Sender); }
void TF_OrdemCompraDetalhe::PageControl1Change(QObject*) {}
void TF_OrdemCompraDetalhe::PageControl2Change(QObject*) {}
void TF_OrdemCompraDetalhe::SpeedButton39Click(QObject*) {}
void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick(QObject*) {}
void TF_OrdemCompraDetalhe::DBEdit4Exit(QObject*) {}
void TF_OrdemCompraDetalhe::b_moedaClick(QObject*) {}
void TF_OrdemCompraDetalhe::DBCheckMercadoFuturoClick(QObject*) {}
void TF_OrdemCompraDetalhe::btnIntegracaoNicePlanetClick(QObject*) {}
void TF_OrdemCompraDetalhe::btnAtualizaSolicitacaoClick(QObject*) {}
void TF_OrdemCompraDetalhe::TravaAprovacao(db::DataSet&, VarianteTrava) {}

} // namespace orbek
