/*
 * Builds the document manager's window in code and runs the parts its pages share: opening a list,
 * choosing notes, talking to the local manager service and logging its progress. An entry method
 * such as gerenciarRomaneio shows one page, opens its query, reads the company's parameters, sets
 * up the manager client and then shows the window modally. Marked notes reach the SQL through the
 * orbek.clausula_in table: selecionarNFe writes their ids under key 1 and reopens
 * Q_NFeSelecionada, while the loading list reads its own numbers from key 14. The pages share
 * pagina_, parametros_ and cliente_, so the list has to be open before configuraManager, and
 * configuraManager has to run before the certificate and contingency reads.
 */
#include "edoc/screens/u_edoc.h"

#include "edoc/pos/nfce_envio.h"

#include "edoc/nfe/tx2_nfe.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <cctype>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Preto leaves the switch and shares the final return, so a value outside the enumerators also
// gives black.
QColor corDe(CorLog c) {
    switch (c) {
    case CorLog::Azul: return Qt::blue;
    case CorLog::Verde: return QColor(0, 128, 0);
    case CorLog::Vermelho: return Qt::red;
    case CorLog::Preto: break;
    }
    return Qt::black;
}

// The country code of the configuration (5860: every log line with text is also a warning box).
double codigoPaisEmpresa() {
    // A null or unreadable setting counts as 0, which never equals 5860. The log calls this while
    // reporting errors, so a failing configuration read must not raise a second one here.
    try {
        const db::Value v = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        return v.isNull() ? 0 : v.toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

// The columns every note list shows, from orbek_nfe.nota_fiscal nf.
constexpr const char* kColunasNota =
    "nf.id_nota_fiscal, nf.modelo, nf.especie, nf.serie, nf.numero_documento, nf.situacao,"
    " orbek_nfe.descricao_situacao(nf.situacao, 'NF') as situacao_nota, nf.forma_emissao,"
    " nf.data_emissao, nf.data_saida_entrada, nf.valor_total, nf.data_criacao, nf.chave_acesso, nf.codigo_empresa, nf.tipo_documento,"
    " case when nf.situacao in ('P', 'D') then 1 else 0 end as sel";

} // namespace

// Adds the button to the layout of pai when there is one. The container must therefore get its
// layout before the first call, as linhaBotoes, Panel4 and Pnl_Impressao do; without it the button
// is created but not placed.
ui::Button* TF_eDoc::botao(QWidget* pai, const char* nome, const char* titulo) {
    auto* b = new ui::Button(pai, QString::fromLatin1(nome), u(titulo));
    if (pai->layout()) pai->layout()->addWidget(b);
    return b;
}

// A button whose operation a later version brings: a refusal, nothing sent or written.
void TF_eDoc::ligaHook(ui::Button* b, const char* operacao) {
    const std::string texto = std::string(operacao) + " ainda não está disponível nesta versão.";
    // The text is captured by copy because the handler runs long after this method has returned.
    b->OnClick = [texto](QObject*) { ui::information(u(texto)); };
}

// A page's list grid over its query, filling the page; the marks stay in the query's cache.
std::pair<ui::CxGrid*, QVBoxLayout*> TF_eDoc::montaGradeLista(ui::TabSheet* Pagina, const char* Nome, db::Query& Q,
                                                             db::DataSource& DS) {
    // The layout is returned with the grid so that the caller can put more rows under it, as
    // montaGrade does with its buttons.
    auto* l = new QVBoxLayout(Pagina);
    Q.setCachedUpdates(true);  // the marks stay on the screen, never written
    DS.setDataSet(&Q);
    auto* g = new ui::CxGrid(Pagina, QString::fromLatin1(Nome));
    g->setDataSource(&DS);
    g->setRowSelect(true);
    l->addWidget(g, 1);
    return {g, l};
}

// Assigned at the start of the constructor, before the widgets and queries are set up.
ui::FormRef<TF_eDoc> F_eDoc;

// Does nothing without an open list that has rows. An export error ends in a message box here, so
// it does not travel out of the button's event.
void TF_eDoc::btnExportaRomaneioExcelClick(QObject*) {
    if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty()) return;
    try {
        ExportaGridExcel(DBTVRomaneio);
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
}

// Works in a fixed order: widgets first, then their handlers, timers and the SQL text of the
// lists. The note lists are not opened here; the preparar methods open them once the parameters
// are known. Handlers capture this, which is why the destructor takes the data set ones off again.
TF_eDoc::TF_eDoc(QWidget* Owner, net::Settings Http) : TF_Single_Form5(Owner), http_(Http) {
    F_eDoc = this;
    setObjectName(QStringLiteral("F_eDoc"));
    setCaption(u("Gerenciador e-Doc"));
    resize(900, 605);
    // http_ has already copied the settings in the initializer list, so the parameter can be moved
    // into the client. Swapping the two would leave http_ with a moved-from value. The client
    // reports its progress through exibirLog.
    cliente_ = std::make_unique<ClienteManager>(std::move(Http),
                                                [this](const std::string& t, CorLog c) { exibirLog(t, c); });

    // Certificate banner and EPEC banner.
    pnlVerificaCertificado = new ui::Panel(this, QStringLiteral("pnlVerificaCertificado"));
    auto* lc = new QHBoxLayout(pnlVerificaCertificado);
    lblInfoCertificado = new ui::Label(pnlVerificaCertificado, QStringLiteral("lblInfoCertificado"));
    lblInfoCertificado->setAlignment(Qt::AlignCenter);
    lblInfoDataCertificado = new ui::Label(pnlVerificaCertificado, QStringLiteral("lblInfoDataCertificado"));
    lc->addWidget(lblInfoCertificado, 1);
    lc->addWidget(lblInfoDataCertificado);
    formLayout()->addWidget(pnlVerificaCertificado);
    pnlAlerta = new ui::Panel(this, QStringLiteral("pnlAlerta"));
    auto* la = new QHBoxLayout(pnlAlerta);
    lblTextoDocumentosPendentes = new ui::Label(pnlAlerta, QStringLiteral("lblTextoDocumentosPendentes"));
    btnContingencia = new ui::Button(pnlAlerta, QStringLiteral("btnContingencia"), u("Transmitir"));
    btnContingencia->setToolTip(u("Visualizar e Transmitir Documentos EPEC não Autorizados"));
    btnContingencia->OnClick = [this](QObject* s) { btnContingenciaClick(s); };
    la->addWidget(lblTextoDocumentosPendentes, 1);
    la->addWidget(btnContingencia);
    // Starts hidden and disabled, and FormShow puts it back to this state at each opening.
    pnlAlerta->setVisible(false);
    pnlAlerta->setEnabled(false);
    formLayout()->addWidget(pnlAlerta);

    // Pages.
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    // The pages are all created here once; mostraPagina later hides them and shows the one the
    // entry method asked for.
    TabSheetNFe = PageControl1->addPage(QStringLiteral("TabSheetNFe"), u("NFe"));
    TabSheetCTe = PageControl1->addPage(QStringLiteral("TabSheetCTe"), u("CTe"));
    TabSheetNFSe = PageControl1->addPage(QStringLiteral("TabSheetNFSe"), u("NFSe"));
    TabSheetRomaneio = PageControl1->addPage(QStringLiteral("TabSheetRomaneio"), u("Romaneio"));
    TabSheetOrdemCompra = PageControl1->addPage(QStringLiteral("TabSheetOrdemCompra"), u("Ordem de Compra"));
    TabSheetViagem = PageControl1->addPage(QStringLiteral("TabSheetViagem"), u("Viagem"));
    TabSheetMDFe = PageControl1->addPage(QStringLiteral("TabSheetMDFe"), u("MDFe"));
    TabSheetDFe = PageControl1->addPage(QStringLiteral("TabSheetDFe"), u(" DFe "));
    formLayout()->addWidget(PageControl1, 1);

    auto* ln = new QVBoxLayout(TabSheetNFe);
    // The loop goes over the addresses of the members, so each new label is stored in its own
    // field. The order of the list is the order on the page.
    for (auto** l : {&lblNFeId, &lblNFeTipo, &lblNFeDocumento, &lblNFeSituacao, &lblNFeModo, &lblNFeChave}) {
        *l = new ui::Label(TabSheetNFe);
        ln->addWidget(*l);
    }
    lblNFeChave->setObjectName(QStringLiteral("lblNFeChave"));
    // The key can be selected with the mouse, and a click on it also opens the copy menu attached
    // further down.
    lblNFeChave->setTextInteractionFlags(Qt::TextSelectableByMouse);
    GroupCancelamento = new ui::GroupBox(TabSheetNFe, QStringLiteral("GroupCancelamento"), u("Cancelamento"));
    GroupCancelamento->setVisible(false);
    ln->addWidget(GroupCancelamento);
    ln->addStretch(1);

    // Adds a row for buttons below the grid that montaGradeLista laid out, and hands back both, so
    // each page can append its own buttons.
    const auto montaGrade = [this](ui::TabSheet* pagina, const char* nome, db::Query& q, db::DataSource& ds) {
        auto [g, l] = montaGradeLista(pagina, nome, q, ds);
        auto* botoes = new QHBoxLayout;
        l->addLayout(botoes);
        return std::make_pair(g, botoes);
    };
    auto [gradeRomaneio, botoesRomaneio] = montaGrade(TabSheetRomaneio, "DBTVRomaneio", Q_Romaneio, DS_Romaneio);
    DBTVRomaneio = gradeRomaneio;
    btnDesfazer = new ui::Button(TabSheetRomaneio, QStringLiteral("btnDesfazer"), u("Desfazer Faturamento"));
    btnObservacoesRomaneio = new ui::Button(TabSheetRomaneio, QStringLiteral("btnObservacoesRomaneio"), u("Observações"));
    botoesRomaneio->addWidget(btnDesfazer);
    botoesRomaneio->addWidget(btnObservacoesRomaneio);
    auto [gradeOrdem, botoesOrdem] = montaGrade(TabSheetOrdemCompra, "DBTVOrdemCompra", Q_OrdemCompra, DS_OrdemCompra);
    DBTVOrdemCompra = gradeOrdem;
    btnObservacoesCompraGado = new ui::Button(TabSheetOrdemCompra, QStringLiteral("btnObservacoesCompraGado"), u("Observações"));
    botoesOrdem->addWidget(btnObservacoesCompraGado);
    // Both grids take the same columns, so both queries must return these names. kColunasNota
    // supplies them except TIPO, which each select adds itself as a constant: 'S' for the loading
    // list, 'E' for the purchase order.
    for (ui::CxGrid* g : {DBTVRomaneio, DBTVOrdemCompra}) {
        g->addColumn(QStringLiteral("SEL"), u("Sel."), 40);
        g->addColumn(QStringLiteral("TIPO"), u("Tipo"), 40);
        g->addColumn(QStringLiteral("MODELO"), u("Modelo"), 50);
        g->addColumn(QStringLiteral("SERIE"), u("Série"), 50);
        g->addColumn(QStringLiteral("NUMERO_DOCUMENTO"), u("Número"), 80);
        g->addColumn(QStringLiteral("SITUACAO_NOTA"), u("Situação"), 160);
        g->addColumn(QStringLiteral("DATA_EMISSAO"), u("Emissão"), 90);
        g->addColumn(QStringLiteral("VALOR_TOTAL"), u("Valor"), 100);
        g->addColumn(QStringLiteral("CHAVE_ACESSO"), u("Chave de Acesso"), 300);
    }
    DBTVRomaneio->addColumn(QStringLiteral("ID_NOTA_FISCAL"), u("ID"), 70);

    // Panel of the action buttons, the manager's group and the progress log.
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* l1 = new QVBoxLayout(Panel1);
    auto* linhaBotoes = new QWidget(Panel1);
    // Installs the layout that botao looks for; it has to exist before the first button of the
    // row.
    new QHBoxLayout(linhaBotoes);
    l1->addWidget(linhaBotoes);
    btnEnvia = botao(linhaBotoes, "btnEnvia", "Envia");
    btnResolve = botao(linhaBotoes, "btnResolve", "Resolve");
    btnCancela = botao(linhaBotoes, "btnCancela", "Cancela");
    btnImprime = botao(linhaBotoes, "btnImprime", "Imprime");
    btnPreview = botao(linhaBotoes, "btnPreview", "Preview");
    btnReenvia = botao(linhaBotoes, "btnReenvia", "Reenvia Email");
    btnExporta = botao(linhaBotoes, "btnExporta", "Exporta XML");
    btnInutiliza = botao(linhaBotoes, "btnInutiliza", "Inutiliza");
    btnDocumentos = botao(linhaBotoes, "btnDocumentos", "Documentos");
    BtnCertificados = botao(linhaBotoes, "BtnCertificados", "Certificados");
    btnComprovante = botao(linhaBotoes, "btnComprovante", "Comprovantes");
    btnEncerra = botao(linhaBotoes, "btnEncerra", "Encerra");
    btnEncerra->setVisible(false);
    BtnMonitoramento = botao(linhaBotoes, "BtnMonitoramento", "Monitoramento");
    btnTermoCompromisso = botao(linhaBotoes, "btnTermoCompromisso", "Termo Compromisso");
    LblDanfeDacte = new ui::Label(linhaBotoes, QStringLiteral("LblDanfeDacte"), u("DANFE"));
    linhaBotoes->layout()->addWidget(LblDanfeDacte);

    GroupBoxEdoc = new ui::GroupBox(Panel1, QStringLiteral("GroupBoxEdoc"), u("Gerenciador e-Doc"));
    auto* le = new QHBoxLayout(GroupBoxEdoc);
    lblAmbiente = new ui::Label(GroupBoxEdoc, QStringLiteral("lblAmbiente"));
    LBLSituacao = new ui::Label(GroupBoxEdoc, QStringLiteral("LBLSituacao"));
    lblSefaz = new ui::Label(GroupBoxEdoc, QStringLiteral("lblSefaz"));
    lblScan = new ui::Label(GroupBoxEdoc, QStringLiteral("lblScan"));
    comboModo = new ui::ComboBox(GroupBoxEdoc, QStringLiteral("comboModo"));
    // The positions matter, not just the captions: 1 is compared in the change handler and passed
    // on in FormShow, and it is chosen by retornaModoCTe. A new mode inserted before the others
    // would shift those meanings.
    comboModo->setItems({u("Normal"), u("FS-DA"), u("SCAN"), u("EPEC")});
    // Set while the box has no OnChange yet, so choosing the initial mode asks for no
    // confirmation.
    comboModo->setItemIndex(0);
    btnAtualizaStatus = new ui::Button(GroupBoxEdoc, QStringLiteral("btnAtualizaStatus"), u("Atualiza"));
    GroupBoxMotivoContingencia = new ui::GroupBox(GroupBoxEdoc, QStringLiteral("GroupBoxMotivoContingencia"),
                                                  u("Motivo da Contingência"));
    auto* lm = new QHBoxLayout(GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia = new ui::ComboBox(GroupBoxMotivoContingencia, QStringLiteral("ComboBoxMotivoContingencia"),
                                                  ui::ComboBox::Style::DropDown);
    lm->addWidget(ComboBoxMotivoContingencia);
    GroupBoxMotivoContingencia->setVisible(false);
    CheckUtilizaImpressaoEdoc = new ui::CheckBox(GroupBoxEdoc, QStringLiteral("CheckUtilizaImpressaoEdoc"),
                                                 u("Utilizar Gerenciador eDoc"));
    ComboBoxImpressoras = new ui::ComboBox(GroupBoxEdoc, QStringLiteral("ComboBoxImpressoras"));
    // The element type is spelled out because the widgets are of different classes, and a braced
    // list of mixed pointer types has no type the loop could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAmbiente, LBLSituacao, lblSefaz, lblScan, comboModo,
                                                      btnAtualizaStatus, GroupBoxMotivoContingencia,
                                                      CheckUtilizaImpressaoEdoc, ComboBoxImpressoras})
        le->addWidget(w);
    l1->addWidget(GroupBoxEdoc);

    GroupBoxProgresso = new ui::GroupBox(Panel1, QStringLiteral("GroupBoxProgresso"), u("Progresso"));
    auto* lp = new QVBoxLayout(GroupBoxProgresso);
    RichProgresso = new QTextEdit(GroupBoxProgresso);
    RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
    RichProgresso->setReadOnly(true);
    lp->addWidget(RichProgresso);
    l1->addWidget(GroupBoxProgresso, 1);

    pnlStatusComunicacaoManager = new ui::Panel(Panel1, QStringLiteral("pnlStatusComunicacaoManager"));
    auto* lf = new QVBoxLayout(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao = new QTextEdit(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->setObjectName(QStringLiteral("MemoMensagemFalhaComunicacao"));
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    lf->addWidget(MemoMensagemFalhaComunicacao);
    pnlStatusComunicacaoManager->setVisible(false);
    l1->addWidget(pnlStatusComunicacaoManager, 1);
    formLayout()->addWidget(Panel1);

    // Selection buttons.
    Panel4 = new ui::Panel(this, QStringLiteral("Panel4"));
    new QHBoxLayout(Panel4);
    btnSelecionarTodos = botao(Panel4, "btnSelecionarTodos", "Selecionar Todos");
    btnDesmarcarTodos = botao(Panel4, "btnDesmarcarTodos", "Desmarcar Todos");
    btnInverterSelecao = botao(Panel4, "btnInverterSelecao", "Inverter Seleção");
    btnExcelRomaneio = botao(Panel4, "btnExcelRomaneio", "Excel");
    // Hidden until mostraPagina opens a page that lists several notes.
    Panel4->setVisible(false);
    formLayout()->addWidget(Panel4);
    btnSelecionarTodos->OnClick = [this](QObject*) { selecionarTodos(); };
    btnDesmarcarTodos->OnClick = [this](QObject*) { desmarcarTodos(); };
    btnInverterSelecao->OnClick = [this](QObject*) { inverterSelecao(); };

    // Printed-note mode.
    Pnl_Impressao = new ui::Panel(this, QStringLiteral("Pnl_Impressao"));
    new QHBoxLayout(Pnl_Impressao);
    btnImprimeNota = botao(Pnl_Impressao, "btnImprimeNota", "Imprime");
    BtnCancelaIntegral = botao(Pnl_Impressao, "BtnCancelaIntegral", "Integral");
    BtnCancelaFormulario = botao(Pnl_Impressao, "BtnCancelaFormulario", "Formulário");
    btnComprovantePy = botao(Pnl_Impressao, "btnComprovantePy", "Comprovantes");
    btnDocumentosPy = botao(Pnl_Impressao, "btnDocumentosPy", "Documentos");
    Pnl_Impressao->setVisible(false);
    formLayout()->addWidget(Pnl_Impressao);

    // Operations of later versions.
    btnCancela->OnClick = [this](QObject* s) { btnCancelaClick(s); };
    btnImprime->OnClick = [this](QObject*) { imprimeFacade(); };
    btnPreview->OnClick = [this](QObject*) { previewFacade(); };
    btnReenvia->OnClick = [this](QObject*) { reenviarEmailFacade(); };
    btnExporta->OnClick = [this](QObject*) { exportarXmlFacade(); };
    btnInutiliza->OnClick = [this](QObject*) { inutilizarFacade(); };
    btnDocumentos->OnClick = [this](QObject* s) { btnDocumentosClick(s); };
    BtnCertificados->OnClick = [this](QObject*) { CertificadosEDoc(*this); };
    btnComprovante->OnClick = [this](QObject* s) { btnComprovanteClick(s); };
    btnComprovantePy->OnClick = [this](QObject* s) { btnComprovanteClick(s); };
    btnDocumentosPy->OnClick = [this](QObject* s) { btnDocumentosClick(s); };
    btnEncerra->OnClick = [this](QObject*) { encerrarFacade(); };
    BtnMonitoramento->OnClick = [this](QObject* s) { BtnMonitoramentoClick(s); };
    ligaHook(btnTermoCompromisso, "O termo de compromisso");
    btnDesfazer->OnClick = [this](QObject* s) { btnDesfazerClick(s); };
    btnObservacoesRomaneio->OnClick = [this](QObject*) { observacoes(); };
    btnObservacoesCompraGado->OnClick = [this](QObject*) { observacoes(); };
    btnExcelRomaneio->OnClick = [this](QObject* s) { btnExportaRomaneioExcelClick(s); };
    btnImprimeNota->OnClick = [this](QObject* s) { btnImprimeNotaClick(s); };
    BtnCancelaIntegral->OnClick = [this](QObject* s) { BtnCancelaIntegralClick(s); };
    BtnCancelaFormulario->OnClick = [this](QObject* s) { BtnCancelaFormularioClick(s); };
    // Has to stay after the assignments above: a handler set in this call takes the place of one
    // given earlier to the same button.
    ligaDocumentosTransporte();  // the documents' CT-e branch and the term of commitment
    btnEnvia->OnClick = [this](QObject* s) { btnEnviaClick(s); };
    btnResolve->OnClick = [this](QObject* s) { btnResolveClick(s); };
    btnAtualizaStatus->OnClick = [this](QObject*) { atualizarStatusFacade(); };
    CheckUtilizaImpressaoEdoc->OnClick = [this](QObject* s) { CheckUtilizaImpressaoEdocClick(s); };
    ppChaveAcesso = new ui::PopupMenu(this, QStringLiteral("ppChaveAcesso"));
    CopiarChaveAcesso1 = ppChaveAcesso->addItem(QStringLiteral("CopiarChaveAcesso1"), u("Copiar Chave Acesso"), {},
                                                [this](QObject* s) { CopiarChaveAcesso1Click(s); });
    lblNFeChave->OnClick = [this](QObject*) { ppChaveAcesso->popup(QCursor::pos()); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };

    // Checks a newly picked mode before it takes effect. For example, with itemModoAnterior_ at 0
    // the user picks item 3: answering no puts the box back to 0 and sends nothing, while
    // answering yes stores 3 as the new previous item and calls alterarModoFacade.
    comboModo->OnChange = [this](QObject*) {
        const int item = comboModo->ItemIndex();
        // A 1 in the item's data marks it as disabled. The index is tested first because an empty
        // choice gives -1.
        if (item >= 0 && comboModo->itemData(item).toInt() == 1) {
            // A disabled item is not chosen: the box returns to the previous one.
            const QSignalBlocker bloqueio(comboModo);
            comboModo->setItemIndex(itemModoAnterior_);
            return;
        }
        // FS-DA also depends on the commercial parameter read by leParametrosPagina. When that
        // forbids it, the box goes to item 0, not to the previous mode.
        if (item == 1 && !vPermiteContigenciaFSDA) {
            comboModo->setItemIndex(0);
            ui::warning(u("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
            return;
        }
        if (ui::confirm(u("Deseja realmente mudar o Modo de Transmissão?")) != ui::mrYes) {
            // Keeps the box from signalling the return to the old item, which would otherwise
            // bring the user back to this same question.
            const QSignalBlocker bloqueio(comboModo);
            comboModo->setItemIndex(itemModoAnterior_);
            return;
        }
        // Stored before the change is carried out, so the next refused choice returns to the mode
        // confirmed here.
        itemModoAnterior_ = comboModo->ItemIndex();
        alterarModoFacade();
    };

    // Timers: the service status at most once every three minutes; the EPEC watch (a later version).
    TimerAtualizaStatus = new QTimer(this);
    TimerAtualizaStatus->setObjectName(QStringLiteral("TimerAtualizaStatus"));
    TimerAtualizaStatus->setInterval(180000);
    connect(TimerAtualizaStatus, &QTimer::timeout, this, [this] {
        btnAtualizaStatus->setEnabled(true);
        // The runs disable the buttons before they refresh the status: the CT-e and MDF-e waits
        // are their units' flags, released here.
        if (transmissaoCTe_) transmissaoCTe_->statusHabilitado = true;
        if (transmissaoMDFe_) transmissaoMDFe_->statusHabilitado = true;
        // Stopping here makes each start of the timer release the status once, instead of
        // repeating every 180000 ms.
        TimerAtualizaStatus->stop();
    });
    TimerAtualizaStatus->start();
    TimerStandBy = new QTimer(this);
    TimerStandBy->setObjectName(QStringLiteral("TimerStandBy"));
    TimerStandBy->setInterval(60000);
    // Errors of the periodic check go to the log. An exception must not leave a slot called by
    // Qt's event loop, and a message box each minute would block the user.
    connect(TimerStandBy, &QTimer::timeout, this, [this] {
        try {
            TimerStandByTimer();
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
    });

    // Lists.
    Q_NFe.setName("Q_NFe");
    Q_NFe.SQL().Add(std::string("select ") + kColunasNota + ", case when nf.tipo_documento = 'E' then 'Entrada' else 'Saída' end as tipo,");
    Q_NFe.SQL().Add("       orbek_nfe.descricao_forma_emissao(nf.forma_emissao) as modo, nf.origem");
    Q_NFe.SQL().Add("  from orbek_nfe.nota_fiscal nf join orbek_nfe.vw_nfe2 v on v.id_nota_fiscal = nf.id_nota_fiscal");
    Q_NFe.SQL().Add(" where nf.id_nota_fiscal = :ID_NOTA_FISCAL::double precision");
    // A note the view marks as not to be shown is still listed when the country code is 5860. The
    // max gives one row even from an empty configuration table, and the coalesce turns its null
    // into 0, so a missing code leaves the view's rule in force.
    Q_NFe.SQL().Add("   and (v.visualizar = 1 or coalesce((select max(c.codigo_pais_empresa) from orbek.config_orbek c), 0) = 5860)");

    Q_OrdemCompra.setName("Q_OrdemCompra");
    // Reaches the notes from the cattle purchase order through its settlement: acerto,
    // acerto_nota_fiscal, the incoming note and then the fiscal note. These are inner joins, so a
    // settlement without a fiscal note adds no row.
    Q_OrdemCompra.SQL().Add(std::string("select ") + kColunasNota + ", 'E' as tipo, a.id_acerto");
    Q_OrdemCompra.SQL().Add("  from orbek_pec.acerto a");
    Q_OrdemCompra.SQL().Add("  join orbek_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto and anf.tipo_nota in ('F', 'P')");
    Q_OrdemCompra.SQL().Add("  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada");
    Q_OrdemCompra.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal");
    Q_OrdemCompra.SQL().Add(" where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA::double precision");
    // While a settlement is not closed, its notes appear only in situation A, C or R. A note in P,
    // for example, stays out with encerrado at 0 and comes in when it becomes 1. A null encerrado
    // behaves like an open settlement.
    Q_OrdemCompra.SQL().Add("   and (a.encerrado = 1 or nf.situacao in ('A', 'C', 'R'))");
    Q_OrdemCompra.SQL().Add(" order by nf.numero_documento, nf.id_nota_fiscal");

    Q_Romaneio.setName("Q_Romaneio");
    // Lists the notes of the loading lists whose numbers stand under key 14 of orbek.clausula_in.
    // That key must be filled before the query is opened; with no rows there the list is empty.
    // gerenciarRomaneio clears it at the end.
    Q_Romaneio.SQL().Add(std::string("select ") + kColunasNota + ", 'S' as tipo, ns.sequencial_romaneio,");
    Q_Romaneio.SQL().Add("       t.especie_cobranca, t.banco, tr.razao_social as transportadora, ns.peso_bruto,");
    // A note without a collection type has no ec row, and the comparison with null falls to the
    // else, so it gives 'N'.
    Q_Romaneio.SQL().Add("       case when ec.tipo = 'CA' then 'S' else 'N' end as duplicata,");
    Q_Romaneio.SQL().Add("       'Não' as reentrega, 0::double precision as qtde_reentrega, 0::double precision as marchant,");
    Q_Romaneio.SQL().Add("       ns.sequencial_pedido, ns.sequencial_nota_saida");
    Q_Romaneio.SQL().Add("  from orbek_mat.nota_saida ns join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    Q_Romaneio.SQL().Add("  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = ns.id_especie_cobranca");
    Q_Romaneio.SQL().Add("  left join orbek_ven.transportadora tr on tr.sequencial_transportadora = ns.sequencial_transportadora");
    // Takes the collection type and bank from one receivable title only, the one with the lowest
    // sequence. A note with three titles still gives one row; a plain join would give three and
    // repeat the note in the grid. The join on true keeps notes that have no title.
    Q_Romaneio.SQL().Add("  left join lateral (select e.descricao as especie_cobranca, b.nome_banco as banco");
    Q_Romaneio.SQL().Add("                       from orbek_fin.relacionamento_titulo_receber r");
    Q_Romaneio.SQL().Add("                       join orbek_fin.titulo_receber tt on tt.sequencial_titulo_receber = r.sequencial_titulo_receber");
    Q_Romaneio.SQL().Add("                       left join orbek_fin.especie_cobranca e on e.id_especie_cobranca = tt.id_especie_cobranca");
    Q_Romaneio.SQL().Add("                       left join orbek_fin.banco b on b.codigo_banco = tt.codigo_banco");
    Q_Romaneio.SQL().Add("                      where r.sequencial_nota_saida = ns.sequencial_nota_saida");
    Q_Romaneio.SQL().Add("                      order by tt.sequencial_titulo_receber limit 1) t on true");
    Q_Romaneio.SQL().Add(" where ns.sequencial_romaneio in (select c.numero from orbek.clausula_in c where c.chave = 14)");
    Q_Romaneio.SQL().Add(" order by nf.numero_documento, nf.id_nota_fiscal");

    Q_NFeSelecionada.setName("Q_NFeSelecionada");
    // With the city and name of the note's company, which the certificate and guide layouts print.
    Q_NFeSelecionada.SQL().Add(std::string("select ") + kColunasNota + ",");
    // The coalesces keep a missing town or state from turning the whole text into null: a note
    // without a company row gives just the separator. The left join keeps such a note in the
    // selection.
    Q_NFeSelecionada.SQL().Add("       (coalesce(e.municipio, '') || ' - ' || coalesce(e.uf, ''))::varchar as cidade,"
                               " e.razao_social as nome_empresa");
    Q_NFeSelecionada.SQL().Add("  from orbek_nfe.nota_fiscal nf left join orbek_fis.empresa e on e.codigo_empresa = nf.codigo_empresa");
    Q_NFeSelecionada.SQL().Add(" where nf.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 1)");
    Q_NFeSelecionada.SQL().Add(" order by nf.data_criacao, nf.serie, nf.especie, nf.numero_documento");

    // The user's printer preference (one row per employee entity; the box and the list hold the
    // edits, stored at close).
    Q_UsuarioPreferencias.setName("Q_UsuarioPreferencias");
    Q_UsuarioPreferencias.SQL().Add("select id_usuario_preferencias, utiliza_impressao_edoc, impressora, id_entidade");
    Q_UsuarioPreferencias.SQL().Add("  from orbek.usuario_preferencias where id_entidade = :ID_ENTIDADE::double precision");

    prepararConsultasPlugBoleto();
    prepararConsultasCTe();
    montarPaginasCTe();
    // Runs on each change of row. Its errors are logged rather than raised, so that a failed
    // look-up does not stop the user from moving through the list.
    Q_Romaneio.AfterScroll = [this](db::DataSet&) {
        try {
            Q_RomaneioAfterScroll();
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
    };
    Q_Viagem.AfterScroll = [this](db::DataSet&) {
        try {
            Q_ViagemAfterScroll();
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
    };

    // Display formats are set after each opening, when the fields are there to be found by name.
    for (db::Query* q : {&Q_NFe, &Q_OrdemCompra, &Q_Romaneio})
        q->AfterOpen = [this, q](db::DataSet& ds) {
            ds.FieldByName("VALOR_TOTAL").setDisplayFormat("#,0.00");
            if (q == &Q_Romaneio) {
                ds.FieldByName("PESO_BRUTO").setDisplayFormat("#,0.000");
                // Takes the loading list of the row the cursor is on after opening, or 0 for an
                // empty list. prepararRomaneio depends on this value right after its Open.
                v_sequencial_romaneio_selecionado =
                    ds.IsEmpty() ? 0 : ds.FieldByName("SEQUENCIAL_ROMANEIO").asFloat();
            }
        };
    PageControl1->setPageVisible(TabSheetDFe, false);
}

// Takes off handlers that capture this. The member queries are destroyed after this body has run,
// and an event raised by one of them at that point would reach a window already being taken apart.
TF_eDoc::~TF_eDoc() {
    for (db::Query* q : {&Q_NFe, &Q_OrdemCompra, &Q_Romaneio, &Q_Cte, &Q_Viagem, &Q_ViagemCteNfe}) q->AfterOpen = nullptr;
    Q_Romaneio.AfterScroll = nullptr;
    Q_Viagem.AfterScroll = nullptr;
    Q_Cte.AfterPost = nullptr;
    Q_Viagem.AfterPost = nullptr;
    for (db::Query* q : {&Q_NotasPlugBoleto, &Q_NotaSaidaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_Obs_Bancos, &Q_SolicitaPlugBoleto})
        q->BeforeOpen = nullptr;
}

// ---- log, buttons, failure panel ----

void TF_eDoc::exibirLog(const std::string& texto, CorLog cor) { exibirLog(texto, corDe(cor)); }

// Appends the line first, so the log keeps it even while the box is open. The empty test comes
// before the configuration read, so a blank spacing line neither reads the setting nor opens a
// box.
void TF_eDoc::exibirLog(const std::string& texto, const QColor& cor) {
    ui::AcrescentaLinhaLog(RichProgresso, u(texto), cor);
    if (!texto.empty() && codigoPaisEmpresa() == 5860)
        ui::warning(u("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\n" + texto));
}

// Treats the buttons as two groups. With (true, any) both are enabled; with (false, false) both
// are disabled; with (false, true) the transmission buttons go off while notes, documents, term
// and receipts stay usable, because they belong to the second group.
void TF_eDoc::habilitarBotoes(bool habilitar, bool manterExtras) {
    for (ui::Button* b : {btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia, btnExporta, btnInutiliza,
                          btnEncerra, btnAtualizaStatus})
        b->setEnabled(habilitar);
    for (ui::Button* b : {btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso, btnObservacoesCompraGado, btnComprovante})
        b->setEnabled(habilitar || manterExtras);
}

// Switches the lower panel between the normal view and a failure text. An empty message means the
// manager answers again: the progress and manager groups come back and the buttons are enabled.
void TF_eDoc::mostrarFalhaManager(const std::string& mensagem) {
    const bool mostra = !mensagem.empty();
    pnlStatusComunicacaoManager->setVisible(mostra);
    GroupBoxProgresso->setVisible(!mostra);
    GroupBoxEdoc->setVisible(!mostra);
    // The second argument leaves the document and observation buttons on while the manager cannot
    // be used.
    habilitarBotoes(!mostra, true);
    if (!mostra) return;
    QFont fonte = MemoMensagemFalhaComunicacao->font();
    const QString texto = u(mensagem);
    // The length is counted on the QString, so an accented letter counts once and not as its two
    // UTF-8 bytes. A text of 99 characters is shown large, bold and centred; one of 100 or more is
    // shown small and left aligned so that it fits.
    if (texto.size() >= 100) {
        fonte.setPointSize(8);
        fonte.setBold(false);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->setAlignment(Qt::AlignLeft);
        MemoMensagemFalhaComunicacao->setPlainText(texto);
    } else {
        fonte.setPointSize(12);
        fonte.setBold(true);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->setPlainText(QStringLiteral("\n\n") + texto);
        // QTextEdit aligns just the paragraphs under the selection. The text begins with two blank
        // lines, so without selecting everything the centring would touch the first blank
        // paragraph and not the message.
        MemoMensagemFalhaComunicacao->selectAll();
        MemoMensagemFalhaComunicacao->setAlignment(Qt::AlignCenter);
    }
}

// ---- manager set-up, certificate, modes ----

void TF_eDoc::configuraManager() {
    // The company comes from an open list, which is why the preparar methods call this after their
    // Open. With no list, no such field or a null code it stays 0, and the parameters of the
    // current company are read instead.
    double empresa = 0;
    if (db::Query* q = consultaAtiva(); q && q->FindField("CODIGO_EMPRESA") && !q->FieldByName("CODIGO_EMPRESA").isNull())
        empresa = q->FieldByName("CODIGO_EMPRESA").asFloat();
    // An error is shown and the method returns normally. If the reading of the parameters fails,
    // parametros_ keeps its earlier value, possibly none, which is why its readers test for it.
    try {
        parametros_ = empresa > 0 ? LeParametrosEDoc(empresa) : LeParametrosEDocEmpresaAtual();
        cliente_->configurarManager(parametros_, std::nullopt);
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
}

// Asks the manager for the expiry of the company's certificate and shows the date in one label and
// the warning in the other. tipo chooses the service, such as "nfe". Failures end in a message
// box, so the screen still opens without this information.
void TF_eDoc::VerificaVencimentoCertificado(const std::string& tipo) {
    lblInfoCertificado->setText({});
    try {
        // If configuraManager could not read the parameters, the request goes out with default
        // ones instead of failing on an empty optional.
        const ParametrosEDoc p = parametros_.value_or(ParametrosEDoc{});
        const std::string resposta =
            AparaTexto(cliente_->get(caminhoVencimentoCertificado(tipo, p.grupo, p.cnpj, p.cidade)));
        // Must come before the reply is used as a date: an exception answer leaves through the
        // catch below and is never written into the date label.
        cliente_->validaException(resposta);
        if (resposta.empty()) {
            lblInfoCertificado->setText(u(kMsgCertificadoSemData));
            return;
        }
        lblInfoDataCertificado->setText(u(resposta));
        db::Query dias;
        // Only a date is read: any other answer would end the caller's transaction.
        dias.SQL().Add("select case when :VALIDADE ~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}( [0-9]{2}:[0-9]{2}:[0-9]{2})?$'");
        // Subtracting two dates gives whole days, so the time of day in the reply plays no part:
        // an expiry later today gives 0, one tomorrow gives 1 and one yesterday gives -1. A reply
        // that is not in the date form gives null.
        dias.SQL().Add("  then (to_timestamp(:VALIDADE, 'DD/MM/YYYY HH24:MI:SS')::date - current_date)::double precision end as dias");
        dias.ParamByName("VALIDADE").setAsString(resposta);
        dias.Open();
        if (dias.FieldByName("DIAS").isNull()) {
            lblInfoCertificado->setText(u(kMsgCertificadoSemData));
            return;
        }
        const auto restantes = static_cast<long long>(dias.FieldByName("DIAS").asFloat());
        // Produces the warning from the days left and the company's notice period; an empty text
        // means there is nothing to warn about.
        const std::string texto = textoVencimentoCertificado(restantes, p.qtd_dias_notificacao);
        lblInfoCertificado->setText(u(texto));
        QPalette pal = lblInfoDataCertificado->palette();
        // The colour goes to the date label: red when there is a warning, black when there is
        // none. Black is set explicitly because an earlier check may have left the label red.
        pal.setColor(QPalette::WindowText, texto.empty() ? Qt::black : Qt::red);
        lblInfoDataCertificado->setPalette(pal);
    } catch (const std::exception& e) {
        ui::error(u(std::string(kMsgCertificadoNaoLocalizado) + "\n" + e.what()));
    }
}

void TF_eDoc::carregarMotivosContingencia() {
    // Emptied first, since the entry methods call this at each opening and the reasons would
    // otherwise pile up.
    ComboBoxMotivoContingencia->clear();
    QStringList itens;
    for (const auto& m : motivosContingencia(parametros_ ? parametros_->motivos_contingencia : std::string()))
        itens << u(m);
    ComboBoxMotivoContingencia->addItems(itens);
    // No reason is preselected, so motivoContingencia does not return one the user never chose.
    ComboBoxMotivoContingencia->setCurrentIndex(-1);
}

void TF_eDoc::lerModoManager() { carregarModoEmissao(); }

// Returns the mode the manager reports for CT-e. A reply of CONTINGENCIA also moves the screen to
// item 1 and opens the reason box; with any other mode the widgets stay as they were.
std::string TF_eDoc::retornaModoCTe() {
    const std::string resposta = cliente_->get("/ManagerAPIWeb/cte/modo?getconfig");
    cliente_->validaException(resposta);
    const ModoCTe m = lerModoCTe(resposta);
    if (m.modo == "CONTINGENCIA") {
        lblAmbiente->setText(u(m.ambiente));
        // Here the box follows the manager, so the user must not be asked to confirm and no change
        // of mode may be sent back.
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(1);
        GroupBoxMotivoContingencia->setVisible(true);
    }
    return m.modo;
}

// Sends a new NF-e mode to the manager and confirms it to the user. An empty mode sends nothing. A
// refusal by the manager and a failed connection both end in an error box and a normal return, so
// the caller cannot tell from this method whether the mode changed.
void TF_eDoc::AlterarModoNFeParametros(const std::string& modo) {
    if (modo.empty()) return;
    try {
        const std::string resposta = cliente_->get(caminho_nfe::modo(modoManagerNFe(modo)));
        // The reply is tested without raising, so that the manager's own text can be taken out of
        // it for the message.
        if (validaExceptionSemRetornarExcecao(resposta)) {
            ui::error(u(std::string(kMsgProblemasModo) + "\n" + mensagemException(resposta, cliente_->delimitador())));
            return;
        }
        ui::information(u(mensagemModoAlterado(modo)));
    } catch (const std::exception& e) {
        ui::error(u(std::string(kMsgProblemasModo) + "\n" + e.what()));
    }
}

void TF_eDoc::SetarModoManagerNFCe(const std::string& tipoEmissao) {
    const auto modo = modoManagerNFCe(tipoEmissao);
    // An emission type without a matching manager mode is reported with its text, and no request
    // is sent.
    if (!modo) {
        ui::error(u(std::string(kMsgProblemasModo) + "\nTipo de emissão desconhecido: \"" + tipoEmissao + "\"."));
        return;
    }
    try {
        // The mode travels in the query string, so it is encoded; a space or an ampersand in it
        // would otherwise break the address.
        const std::string resposta = cliente_->get("/ManagerAPIWeb/nfce/modo?modo=" + CodificaURL(*modo));
        cliente_->validaException(resposta);
    } catch (const std::exception& e) {
        ui::error(u(std::string(kMsgProblemasModo) + "\n" + e.what()));
    }
}

// Compares a note's date with the invoicing date and stops the caller when recusaDataFaturamento
// gives a refusal. The database does the date arithmetic; the rule itself works on plain values. A
// normal return means the note may go on.
void TF_eDoc::ValidarDataFaturamento(const db::Value& DataFaturamento, const db::Value& DataNota, double CodigoEmpresa) {
    db::Query q;
    // As a scalar subquery with max it gives null when that day has no control row for the
    // company, while the outer select still returns its one row. The null is passed on below as an
    // empty optional, apart from a real situation.
    q.SQL().Add("select (select max(c.situacao) from orbek_fis.controle_data_faturamento c");
    q.SQL().Add("         where c.data_faturamento = cast(:FATURAMENTO as date) and c.codigo_empresa = :EMPRESA::double precision) as situacao,");
    // The casts drop the time of day and sign reduces the difference to -1, 0 or 1. A note dated
    // three days before the invoicing date gives -3 and so -1; one at another hour of the same day
    // gives 0.
    q.SQL().Add("       sign(cast(:NOTA as date) - cast(:FATURAMENTO as date))::double precision as comparacao,");
    q.SQL().Add("       to_char(cast(:NOTA as date), 'DD/MM/YYYY') as data_nota,");
    q.SQL().Add("       to_char(cast(:FATURAMENTO as date), 'DD/MM/YYYY') as data_faturamento");
    q.ParamByName("FATURAMENTO").setValue(DataFaturamento);
    q.ParamByName("NOTA").setValue(DataNota);
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.Open();
    const db::Field& situacao = q.FieldByName("SITUACAO");
    const auto recusa = recusaDataFaturamento(situacao.isNull() ? std::nullopt : std::optional<std::string>(situacao.asString()),
                                              static_cast<int>(q.FieldByName("COMPARACAO").asFloat()),
                                              q.FieldByName("DATA_NOTA").asString(), q.FieldByName("DATA_FATURAMENTO").asString());
    if (!recusa) return;
    ui::error(u(*recusa));
    // Ends the operation of the caller, not just this method; the reason has already been shown,
    // so nothing more needs reporting.
    Abort();
}

TFormaEmissao TF_eDoc::formaEmissaoSelecionada() const {
    // The orbek:: prefix is needed: the method has the same name as the free function and would
    // hide it. Both the position and the text of the box are passed on.
    return orbek::formaEmissaoSelecionada(comboModo->ItemIndex(), comboModo->Text().toStdString());
}

std::string TF_eDoc::motivoContingencia() const { return ComboBoxMotivoContingencia->currentText().toStdString(); }

// ---- pages and entry methods ----

void TF_eDoc::mostraPagina(Pagina pagina) {
    // Recorded first because the selection, the grid look-up and FormShow all decide by pagina_.
    pagina_ = pagina;
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem,
                            TabSheetMDFe, TabSheetDFe})
        PageControl1->setPageVisible(t, false);
    // Anything other than NFe and Romaneio leads to the purchase order page, so a new value of
    // Pagina needs its own branch here.
    ui::TabSheet* ativa = pagina == Pagina::NFe ? TabSheetNFe : pagina == Pagina::Romaneio ? TabSheetRomaneio : TabSheetOrdemCompra;
    PageControl1->setPageVisible(ativa, true);
    PageControl1->setActivePage(ativa);
    // The NF-e page holds a single note, so the selection buttons have nothing to act on there.
    Panel4->setVisible(pagina != Pagina::NFe);
    btnExcelRomaneio->setVisible(pagina == Pagina::Romaneio);
    btnComprovante->setVisible(pagina != Pagina::OrdemCompra);
    habilitaControlesImpressao(true, false);
}

void TF_eDoc::leParametrosPagina() {
    try {
        db::Query q;
        // The aggregates return one row even when the company has no parameter record. The
        // defaults then differ: utiliza_nfe becomes 0, which opens the printed-note mode, while
        // FS-DA becomes 1 and is allowed.
        q.SQL().Add("select coalesce(max(utiliza_nfe), 0) as utiliza_nfe, coalesce(max(permite_contigencia_fsda), 1) as fsda");
        q.SQL().Add("  from orbek_ven.parametros where codigo_empresa = pkg_orbek.get_empresa()");
        q.Open();
        utilizaNFe_ = q.FieldByName("UTILIZA_NFE").asFloat() == 1;
        vPermiteContigenciaFSDA = q.FieldByName("FSDA").asFloat() == 1;
    } catch (const std::exception&) {
        // A failed read is treated otherwise than a missing record: both options are turned on, so
        // the screen opens in electronic mode.
        utilizaNFe_ = true;
        vPermiteContigenciaFSDA = true;
    }
}

// Loads one note and sets the page up for it. It returns false, after a warning, when the query
// gives no row; the caller must not show the window then. A company without NF-e still gets true,
// with the printed-note buttons in place of the manager's.
bool TF_eDoc::prepararNFe(double id_nota_fiscal) {
    mostraPagina(Pagina::NFe);
    Pnl_Impressao->setVisible(false);
    Q_NFe.Close();
    Q_NFe.ParamByName("ID_NOTA_FISCAL").setAsFloat(id_nota_fiscal);
    Q_NFe.Open();
    leParametrosPagina();
    if (Q_NFe.IsEmpty()) {
        ui::warning(u(kMsgNenhumDocumento));
        return false;
    }
    GroupCancelamento->setVisible(Q_NFe.FieldByName("SITUACAO").asString() == "C");
    lblNFeId->setText(u("ID: " + Q_NFe.FieldByName("ID_NOTA_FISCAL").asString()));
    lblNFeTipo->setText(u("Tipo: " + Q_NFe.FieldByName("TIPO").asString()));
    lblNFeDocumento->setText(u("Documento: " + Q_NFe.FieldByName("NUMERO_DOCUMENTO").asString()));
    lblNFeSituacao->setText(u("Situação: " + Q_NFe.FieldByName("SITUACAO_NOTA").asString()));
    lblNFeModo->setText(u("Modo: " + Q_NFe.FieldByName("MODO").asString()));
    lblNFeChave->setText(u(Q_NFe.FieldByName("CHAVE_ACESSO").asString()));
    // Printed-note mode returns before any contact with the manager: there is no certificate to
    // check and no mode to choose.
    if (!utilizaNFe_) {
        Panel1->setVisible(false);
        pnlVerificaCertificado->setVisible(false);
        Pnl_Impressao->setVisible(true);
        BtnCancelaFormulario->setEnabled(false);
        return true;
    }
    // The order is fixed: this call takes the company from the note just opened and fills
    // parametros_, which the certificate check and the list of reasons read next.
    configuraManager();
    VerificaVencimentoCertificado("nfe");
    carregarMotivosContingencia();
    Panel1->setVisible(true);
    resize(width(), 605);
    return true;
}

// Returns a default TNFe when the note cannot be shown, and otherwise the id and situation read
// from the opened note.
TNFe TF_eDoc::gerenciarNFe(double id_nota_fiscal) {
    TNFe r;
    if (prepararNFe(id_nota_fiscal)) {
        r.id_nota = Q_NFe.FieldByName("ID_NOTA_FISCAL").asFloat();
        r.situacao = Q_NFe.FieldByName("SITUACAO").asString();
        r.descricao_situacao = Q_NFe.FieldByName("SITUACAO_NOTA").asString();
        ShowModal();
    }
    // Cleared whether or not the window was shown, so the next document does not start with this
    // one's flag.
    V_ExistGuiaRecolhimento = false;
    return r;
}

// Opens the notes of one cattle purchase order. The two flags are cleared before the empty test,
// so a false return leaves none from an earlier order.
bool TF_eDoc::prepararOrdemCompra(double id_ordem_compra) {
    mostraPagina(Pagina::OrdemCompra);
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName("ID_ORDEM_COMPRA").setAsFloat(id_ordem_compra);
    Q_OrdemCompra.Open();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    leParametrosPagina();
    if (Q_OrdemCompra.IsEmpty()) {
        ui::warning(u(kMsgNenhumDocumento));
        return false;
    }
    // Comes after the empty test because it needs the company code of a loaded row.
    V_ExistGuiaRecolhimento = existeGuiaRecolhimento(id_ordem_compra, Q_OrdemCompra.FieldByName("CODIGO_EMPRESA").asFloat());
    configuraManager();
    VerificaVencimentoCertificado("nfe");
    carregarMotivosContingencia();
    return true;
}

void TF_eDoc::gerenciarOrdemCompra(double id_ordem_compra) {
    if (prepararOrdemCompra(id_ordem_compra)) ShowModal();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
}

// Expects the loading list numbers under key 14 already. It returns false, after a warning, when
// they have no notes; true covers both the electronic and the printed-note mode.
bool TF_eDoc::prepararRomaneio() {
    mostraPagina(Pagina::Romaneio);
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    leParametrosPagina();
    if (Q_Romaneio.IsEmpty()) {
        ui::warning(u(kMsgNenhumDocumento));
        return false;
    }
    // The first loading list's trip CT-es and manifests (the scroll looks only at another list).
    verificarCTeRomaneio(v_sequencial_romaneio_selecionado);
    verificarMDFeViagem(v_sequencial_romaneio_selecionado, 0);
    if (!utilizaNFe_) {
        Panel1->setVisible(false);
        Pnl_Impressao->setVisible(true);
        return true;
    }
    configuraManager();
    VerificaVencimentoCertificado("nfe");
    carregarMotivosContingencia();
    resize(width(), 600);
    return true;
}

void TF_eDoc::gerenciarRomaneio() {
    try {
        // Key 14 has to be cleared on both ways out. The catch does it and passes the exception on
        // unchanged; the normal path does it below. Numbers left behind would be read by the next
        // opening of Q_Romaneio.
        if (prepararRomaneio()) ShowModal();
    } catch (...) {
        LimpaClausulaIn(14);
        throw;
    }
    LimpaClausulaIn(14);
}

void TF_eDoc::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta->setVisible(false);
    pnlAlerta->setEnabled(false);
    carregarPreferenciasImpressao();
    // The mode is asked for only when the company uses NF-e and the client got its configuration;
    // after a failed configuraManager the screen opens without asking.
    if (utilizaNFe_ && cliente_->configurado()) lerModoManager();
    btnDocumentos->setVisible(pagina_ != Pagina::OrdemCompra);
    btnTermoCompromisso->setVisible(pagina_ == Pagina::Romaneio);
    // Taken after the mode was read, so a refused change goes back to the mode the screen opened
    // with and not to the one of an earlier opening.
    itemModoAnterior_ = comboModo->ItemIndex();
    // Offered for a single note whose origin and situation are both 'A'. Active and IsEmpty are
    // tested before the fields because Q_NFe may never have been opened when another page is in
    // use.
    BtnCertificados->setVisible(pagina_ == Pagina::NFe && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                                Q_NFe.FieldByName("ORIGEM").asString() == "A" &&
                                Q_NFe.FieldByName("SITUACAO").asString() == "A");
    if (!utilizaNFe_) return;
    desabilitarItemModo(comboModo, 1, true);
    try {
        TrataIndicadoresContingencia(formaEmissaoSelecionada());
        HabilitarControleContingenciaEPEC(true);
    } catch (const SilentAbort&) {
        // A zero interval: its warning was shown; the screen opens without the watch.
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// ---- lists and selection ----

db::Query* TF_eDoc::consultaAtiva() {
    // Takes the first list with rows in this order, whatever page is showing: if both Q_NFe and
    // Q_Romaneio hold rows, Q_NFe is returned. The result is null when none has any, so callers
    // must test it.
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_MDFe, &Q_NFSe})
        if (q->Active() && !q->IsEmpty()) return q;
    return nullptr;
}

// Gives null on pages without one of these two grids, so the result has to be tested before use.
ui::CxGrid* TF_eDoc::gridAtiva() const {
    if (pagina_ == Pagina::OrdemCompra) return DBTVOrdemCompra;
    if (pagina_ == Pagina::Romaneio) return DBTVRomaneio;
    return nullptr;
}

// Applies a selection command to the list in three steps: copy the rows into memory, let
// aplicarSelecao decide the new marks, and write back the ones that differ. The marks live in the
// query's cached updates and do not reach the database.
void TF_eDoc::percorreSelecao(AcaoSelecao acao) {
    db::Query* cte = consultaCTeAtiva();
    // A single note has nothing to mark, unless a CT-e list is the active one; that list takes
    // precedence over the page.
    if (pagina_ == Pagina::NFe && !cte) return;
    db::Query& q = cte ? *cte : pagina_ == Pagina::OrdemCompra ? Q_OrdemCompra : Q_Romaneio;
    if (!q.Active()) return;
    q.Close();
    q.Open();
    std::vector<LinhaSelecao> linhas;
    std::vector<double> ordemGrade;
    for (int linha = 0; linha < q.RecordCount(); ++linha) {
        q.GotoBookmark(q.bookmarkAt(linha));
        const double id = q.FieldByName("ID_NOTA_FISCAL").asFloat();
        linhas.push_back({id, q.FieldByName("NUMERO_DOCUMENTO").asFloat(), static_cast<int>(q.FieldByName("SEL").asFloat())});
        // Recorded alongside the rows, so aplicarSelecao gets the order in which a limited
        // selection has to count.
        ordemGrade.push_back(id);
    }
    std::optional<std::size_t> limite;
    // The question comes up only for selecting all on the loading list page, and only above the
    // limit: exactly kLimiteSelecaoRomaneio rows are marked without asking. Yes marks up to the
    // limit; no leaves limite empty, so no cap is passed on.
    if (acao == AcaoSelecao::SelecionarTodos && !cte && pagina_ == Pagina::Romaneio && linhas.size() > kLimiteSelecaoRomaneio &&
        ui::confirm(u(kMsgSelecionar50), ui::mbYesNo, ui::mrNone, u("Atenção")) == ui::mrYes)
        limite = kLimiteSelecaoRomaneio;
    aplicarSelecao(linhas, ordemGrade, acao, limite);
    // The loop below jumps from row to row; with the controls attached the grid would follow each
    // move.
    q.DisableControls();
    // Rows are found again by note id, and one whose mark is already right is not edited: a row
    // with SEL 1 that should be 1 is left alone.
    for (const LinhaSelecao& l : linhas)
        if (q.Locate("ID_NOTA_FISCAL", db::Value(l.id_nota_fiscal)) && q.FieldByName("SEL").asFloat() != l.sel) {
            q.Edit();
            q.FieldByName("SEL").setAsFloat(l.sel);
            q.Post();
        }
    q.First();
    q.EnableControls();
}

// The first context that applies handles the command: MDF-e, then NFS-e, then the note and CT-e
// lists. The two methods below follow the same order, so a new kind of list has to be added to the
// three of them.
void TF_eDoc::selecionarTodos() {
    contextoMDFe() ? marcarTodosMDFe(1) : contextoNFSe() ? marcarNFSe(AcaoSelecao::SelecionarTodos) : percorreSelecao(AcaoSelecao::SelecionarTodos);
}
void TF_eDoc::desmarcarTodos() {
    contextoMDFe() ? marcarTodosMDFe(0) : contextoNFSe() ? marcarNFSe(AcaoSelecao::DesmarcarTodos) : percorreSelecao(AcaoSelecao::DesmarcarTodos);
}
void TF_eDoc::inverterSelecao() {
    contextoMDFe() ? inverterSelecaoMDFe() : contextoNFSe() ? marcarNFSe(AcaoSelecao::Inverter) : percorreSelecao(AcaoSelecao::Inverter);
}

// Writes the marked notes under key 1. The key must be empty beforehand, which selecionarNFe sees
// to. The walk moves the list's cursor and leaves it past the last row.
void TF_eDoc::selecionarOrdemCompra() {
    std::vector<db::Value> ids;
    for (Q_OrdemCompra.First(); !Q_OrdemCompra.Eof(); Q_OrdemCompra.Next())
        if (Q_OrdemCompra.FieldByName("SEL").asFloat() == 1) ids.emplace_back(Q_OrdemCompra.FieldByName("ID_NOTA_FISCAL").asFloat());
    InsereClausulaIn(1, ids);
}

void TF_eDoc::selecionarRomaneio() {
    std::vector<db::Value> ids;
    // Counted afresh at each selection; otherwise a second run would add to the re-deliveries of
    // the first.
    V_QtdeReentradaSelecionado = 0;
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
        if (Q_Romaneio.FieldByName("SEL").asFloat() == 1) {
            ids.emplace_back(Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat());
            if (Q_Romaneio.FieldByName("REENTREGA").asString() == "Sim") ++V_QtdeReentradaSelecionado;
        }
    InsereClausulaIn(1, ids);
}

// Turns the marks on the screen into the rows the operations work on. Three marked notes become
// three ids under key 1 and then three rows here; with none marked, the key is cleared and nothing
// from an earlier run is left in it. The returned reference is the member query, so the next call
// replaces its content.
db::Query& TF_eDoc::selecionarNFe() {
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    if (pagina_ == Pagina::NFe && Q_NFe.Active() && !Q_NFe.IsEmpty())
        InsereClausulaIn(1, db::Value(Q_NFe.FieldByName("ID_NOTA_FISCAL").asFloat()));
    else if (pagina_ == Pagina::OrdemCompra && Q_OrdemCompra.Active())
        selecionarOrdemCompra();
    else if (pagina_ == Pagina::Romaneio && Q_Romaneio.Active())
        selecionarRomaneio();
    // Closing first makes the query run again; the ids under key 1 have just changed, and the old
    // rows would still be in it.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return Q_NFeSelecionada;
}

// Reloads the page's list after a run, to show the new situations, and marks the processed notes
// again, since reopening brings back the marks computed by the query.
void TF_eDoc::reselecionarDocumentos(const std::vector<double>& notasProcessadas) {
    try {
        db::Query* q = pagina_ == Pagina::NFe ? &Q_NFe : pagina_ == Pagina::OrdemCompra ? &Q_OrdemCompra : &Q_Romaneio;
        q->Close();
        q->Open();
        for (const double id : notasProcessadas) {
            // After the run a note may no longer meet the list's conditions; it is skipped and the
            // others are still marked.
            if (!q->Locate("ID_NOTA_FISCAL", db::Value(id))) continue;
            // The single note page has no marks. There the reload only serves to reveal the
            // cancellation box when the note is now in situation C.
            if (pagina_ != Pagina::NFe) {
                q->Edit();
                q->FieldByName("SEL").setAsFloat(1);
                q->Post();
            } else if (q->FieldByName("SITUACAO").asString() == "C") {
                GroupCancelamento->setVisible(true);
            }
        }
    } catch (const std::exception& e) {
        // The run itself is already over at this point, so a failed reload is just logged and not
        // raised as its failure.
        exibirLog(e.what(), CorLog::Preto);
    }
}

// ---- service status of the point-of-sale and NF-e services ----

TStatusNFCe TF_eDoc::ConsultarStatusNFCe(std::vector<std::string>& Fita) {
    // Adds its progress to Fita, which the caller owns and shows. The raw reply is added only once
    // it has been accepted and parsed, so after a failure Fita ends with the opening line.
    try {
        Fita.push_back("Consultando Status do Serviço...");
        const std::string resposta = cliente_->get("/ManagerAPIWeb/nfce/status");
        cliente_->validaException(resposta);
        TStatusNFCe status = ValidarStatusNFCe(resposta);
        Fita.push_back("   " + resposta);
        return status;
    } catch (const std::exception& e) {
        // Whatever standard exception was caught, the caller gets a runtime_error with the same
        // text and needs to handle just that type.
        throw std::runtime_error(e.what());
    }
}

// Works like the NFC-e check, but also drives the failure panel. An expired certificate gives a
// default status and not an exception, so callers must be ready for an empty result.
TStatusNFCe TF_eDoc::ConsultarStatusNFe(std::vector<std::string>& Fita) {
    try {
        const std::string resposta = cliente_->get(caminho_nfe::kStatus);
        // Tested before validaException so that an expired certificate is told apart from other
        // errors: its text goes to the failure panel and stays visible there.
        if (const auto vencido = certificadoVencidoStatus(resposta)) {
            mostrarFalhaManager(*vencido);
            Fita.push_back("   " + resposta);
            return {};
        }
        // Any other reply shows that the manager answers, so the panel is cleared even if the next
        // line goes on to refuse the reply.
        mostrarFalhaManager({});
        cliente_->validaException(resposta);
        TStatusNFCe status = ValidarStatusNFeParametros(resposta);
        Fita.push_back("   " + resposta);
        return status;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

// Returns the manager's raw text. An expired certificate is let through unvalidated, so the caller
// has to recognise it with certificadoVencidoStatus; other error replies raise here.
std::string TF_eDoc::ConsultarStatusNFeParametros() {
    const std::string resposta = cliente_->get(caminho_nfe::kStatus);
    if (!certificadoVencidoStatus(resposta)) cliente_->validaException(resposta);
    return resposta;
}

std::string TF_eDoc::ConsultaFormaEmissaoNFCE() { return cliente_->get("/ManagerAPIWeb/nfce/modo?GetConfig=1"); }

std::string TF_eDoc::ConsultaFormaEmissaoNFE() { return cliente_->get("/ManagerAPIWeb/nfe/modo?GetConfig=1"); }

bool TF_eDoc::verificarManagerAtivoNFCe() {
    // No connection and an exception reply mean the same to the caller: the manager is not active.
    // Nothing is shown or raised.
    try {
        return !validaExceptionSemRetornarExcecao(cliente_->get("/ManagerAPIWeb/nfce/modo"));
    } catch (const std::exception&) {
        return false;
    }
}

void TF_eDoc::CarregarMotivosContingenciaNFCe(ui::ComboBox* Combo) {
    // The parameters may not be loaded when another screen calls this, so they are read on demand.
    // If that fails, the reasons are built from an empty text.
    if (!parametros_) configuraManager();
    QStringList itens;
    for (const auto& m : motivosContingencia(parametros_ ? parametros_->motivos_contingencia : std::string()))
        itens << u(m);
    Combo->addItems(itens);
    Combo->setCurrentIndex(-1);
}

// Reads the manager's reply to an NFC-e transmission. Any failure, including one while the
// contingency is being recorded, leaves as an ErroManager with the cause appended, so the sender
// has one type to catch.
TRetornoManager TF_eDoc::interpretarEnvioNFCe(const std::string& Chave, const std::string& Retorno, const std::string& Forma,
                                              bool NotaFiscal, double IdDocumento) {
    try {
        TRetornoManager r = cliente_->lerRetornoManager(Retorno, IdDocumento, PaginaManager::NFCe);
        // The reply may come without the access key; the key that was sent then identifies the
        // document.
        if (r.chaveAcesso.empty()) r.chaveAcesso = Chave;
        // Only a document the manager holds in course counts as issued in contingency: never a
        // rejection, an authorisation or an exception answer.
        if (situacaoEmCursoNFCe(r.situacao) && !validaExceptionSemRetornarExcecao(Retorno))
            aplicarContingenciaNFCe(r, Retorno, Forma, NotaFiscal);
        return r;
    } catch (const std::exception& e) {
        throw ErroManager(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") + e.what());
    }
}

// Gives one capital letter for the environment. The label on the screen comes first, then the
// status service, then "P". A label "Homologação" gives "H"; an empty label with the manager
// unreachable gives "P".
std::string TF_eDoc::letraAmbiente() {
    std::string ambiente = AparaTexto(lblAmbiente->text().toStdString());
    if (ambiente.empty()) {
        try {
            // The progress lines are of no use here and are thrown away with this local list.
            std::vector<std::string> fita;
            ambiente = AparaTexto(ConsultarStatusNFCe(fita).Ambiente);
        } catch (const std::exception&) {
            ambiente.clear();
        }
    }
    if (ambiente.empty()) return "P";
    // The cast to unsigned char is required: toupper has undefined behaviour for the negative
    // values a plain char can hold with accented text.
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ambiente[0]))));
}

void TF_eDoc::configurarUnidadeTributadaImpressao() {
    // Counts among the notes under key 1, so selecionarNFe must have run before. The option is
    // sent to the manager and holds for the whole print, so one differing item in any selected
    // note is enough to set it.
    db::Query q;
    q.SQL().Add("select count(*)::double precision as diferentes from orbek_nfe.item_nota i");
    q.SQL().Add(" where i.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 1)");
    // A missing taxed unit counts as equal to the commercial one: KG with null is no difference,
    // while CX with KG is.
    q.SQL().Add("   and coalesce(i.unidade, '') <> coalesce(i.unidade_tributada, coalesce(i.unidade, ''))");
    q.Open();
    std::string base;
    NomeBaseDados(base);
    const std::string valor = opcaoUnidadeTributada(q.FieldByName("DIFERENTES").asFloat() > 0, base);
    // A refusal by the manager raises here, so the printing that follows does not go on with the
    // wrong units.
    cliente_->validaException(cliente_->get("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=" + valor));
}

void TF_eDoc::CopiarChaveAcesso1Click(QObject*) {
    if (!Q_NFe.Active() || Q_NFe.IsEmpty()) return;
    QGuiApplication::clipboard()->setText(u(Q_NFe.FieldByName("CHAVE_ACESSO").asString()));
}

// ---- printer preference ----

std::string TF_eDoc::ImpressoraEdocSelecionada() const {
    // The first entry, position 0, counts as no printer, as does the -1 of an empty list; a
    // printer name is returned only from position 1 on.
    if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->ItemIndex() <= 0) return {};
    return ComboBoxImpressoras->Text().toStdString();
}

void TF_eDoc::carregarPreferenciasImpressao() {
    ComboBoxImpressoras->clear();
    // Made null before the look-up. If the look-up fails it stays null, and
    // salvarPreferenciasImpressao then stores nothing for an unknown user.
    vIdEntidadeUsuario = db::Value();
    try {
        db::Query entidade;
        // Matches the database login to an employee regardless of case. The max makes sure there
        // is a row even without a match, with a null id.
        entidade.SQL().Add("select max(f.id_entidade) as id_entidade from orbek_rh.funcionario f");
        entidade.SQL().Add(" where upper(f.username) = upper(trim(session_user))");
        entidade.Open();
        vIdEntidadeUsuario = entidade.FieldByName("ID_ENTIDADE").value();
        Q_UsuarioPreferencias.Close();
        Q_UsuarioPreferencias.ParamByName("ID_ENTIDADE").setValue(vIdEntidadeUsuario);
        Q_UsuarioPreferencias.Open();
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // An unopened or empty preference counts as not using the manager's printers, which is also
    // the result for a user who has never stored one.
    const bool usa = Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty() &&
                     Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").asFloat() != 0;
    {
        // The box is being filled from the stored value, so its click handler should not react as
        // if the user had changed it.
        const QSignalBlocker bloqueio(CheckUtilizaImpressaoEdoc);
        CheckUtilizaImpressaoEdoc->setChecked(usa);
    }
    ComboBoxImpressoras->setVisible(usa);
    if (usa) carregarImpressorasEdoc();
}

void TF_eDoc::carregarImpressorasEdoc() {
    ComboBoxImpressoras->clear();
    const std::string guardada = Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()
                                     ? Q_UsuarioPreferencias.FieldByName("IMPRESSORA").asString()
                                     : std::string();
    QStringList itens;
    int escolhida = 0;
    // The same splitting routine as for the contingency reasons serves here, on the printer list
    // of the parameters.
    for (const auto& impressora : motivosContingencia(parametros_ ? parametros_->impressoras_edoc : std::string())) {
        // The size before the append is the position the printer is about to get: with A, B and C
        // and B stored, the list holds one entry when B is reached, so escolhida becomes 1. A
        // stored printer no longer in the list leaves position 0.
        if (!guardada.empty() && impressora == AparaTexto(guardada)) escolhida = static_cast<int>(itens.size());
        itens << u(impressora);
    }
    ComboBoxImpressoras->addItems(itens);
    // An empty list has no position 0, so it gets -1.
    ComboBoxImpressoras->setCurrentIndex(itens.isEmpty() ? -1 : escolhida);
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(QObject*) {
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->setVisible(true);
        carregarImpressorasEdoc();
    } else {
        // Emptying the list as well as hiding it keeps an old choice from being taken up later.
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->setVisible(false);
    }
}

void TF_eDoc::salvarPreferenciasImpressao() {
    if (vIdEntidadeUsuario.isNull()) return;  // a login without an employee entity keeps no preference
    const bool usa = CheckUtilizaImpressaoEdoc->Checked();
    const std::string impressora = usa ? ComboBoxImpressoras->Text().toStdString() : std::string();
    db::Query q;
    q.SQL().Add("insert into orbek.usuario_preferencias (id_entidade, utiliza_impressao_edoc, impressora)");
    q.SQL().Add("values (:ID_ENTIDADE::double precision, :USA::double precision, :IMPRESSORA::varchar)");
    // One statement both creates and updates the row; PostgreSQL needs a unique constraint on
    // id_entidade for it. Turning the option off erases the stored printer, and a null printer
    // with the option on keeps the stored one.
    q.SQL().Add("on conflict (id_entidade) do update set utiliza_impressao_edoc = excluded.utiliza_impressao_edoc,");
    q.SQL().Add("       impressora = case when excluded.utiliza_impressao_edoc = 0 then null");
    q.SQL().Add("                         else coalesce(excluded.impressora, orbek.usuario_preferencias.impressora) end");
    q.ParamByName("ID_ENTIDADE").setValue(vIdEntidadeUsuario);
    q.ParamByName("USA").setAsFloat(usa ? 1 : 0);
    q.ParamByName("IMPRESSORA").setAsString(impressora);
    q.ExecSQL();
}

void TF_eDoc::FormClose(QObject*, ui::CloseAction&) {
    // A preference that cannot be stored is reported, but the window closes all the same.
    try {
        salvarPreferenciasImpressao();
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
    // The window can be shown again, and the next opening should start with an empty log.
    RichProgresso->clear();
}

void TF_eDoc::ValidarDataFaturamentoRomaneio() {
    // The check depends on a parameter and on an open list; otherwise it passes without looking at
    // any note.
    if (vParametroDataFaturamento != 1 || !Q_Romaneio.Active()) return;
    // Notes in a contingency form are passed over and only those with form 1 are checked. The
    // first refused note ends the walk and the caller's operation, because ValidarDataFaturamento
    // aborts; later notes are then not looked at. The walk moves the list's cursor.
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
        if (Q_Romaneio.FieldByName("FORMA_EMISSAO").asFloat() == 1)
            ValidarDataFaturamento(vDataFaturamento, Q_Romaneio.FieldByName("DATA_SAIDA_ENTRADA").value(), vCodigoEmpresa);
}

} // namespace orbek
