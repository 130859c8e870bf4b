// The manager screen's freight-bill pages: the CT-e page (the CT-es under IN-list key 15) and the
// trip page (the CT-es of the trips under key 14, or of the current loading list's trip), the
// document context the facades ask, the mode box of the CT-e and note pages, the mode read at
// show, the communication-failure panel, the page change, the loading list's scroll and the CT-e
// observations.
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_dialogos.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace orbek {

namespace {

using ui::u;

// The columns both CT-e lists show, from orbek_fis.cte c.
constexpr const char* kColunasCTe =
    "select c.id_cte, c.id_cte as id_nota_fiscal, c.codigo_empresa, c.numero_documento, c.serie,"
    " coalesce(c.especie, 'CTe') as especie, c.situacao, orbek_nfe.descricao_situacao(c.situacao, 'NF') as situacao_cte,"
    " coalesce(c.forma_emissao, 1) as forma_emissao, orbek_nfe.descricao_forma_emissao(coalesce(c.forma_emissao, 1)) as modo,"
    " case coalesce(c.tipo_cte, 0) when 0 then 'Normal' when 1 then 'Complemento de Valores'"
    "   when 2 then 'Anulação de Valores' when 3 then 'Substitutivo' end as tipo,"
    " c.chave_acesso, c.data_emissao, c.numero_protocolo || ' - ' || to_char(c.data_autorizacao, 'dd/mm/yyyy HH24:MI:SS') as protocolo,"
    " e.razao_social as emitente, e.cgc as cnpj, coalesce(c.documento_manual, 0) as documento_manual,"
    " c.valor_prestacao_servico_total as valor_prest_servico_total, c.valor_prestacao_servico_total, c.valor_total_carga,"
    " (select s.numero_averbacao from orbek_fis.cte_seguro s where s.id_cte = c.id_cte and s.responsavel = 4"
    "   order by s.id_cte_seguro limit 1) as numero_averbacao,"
    " (select s.situacao_averbacao from orbek_fis.cte_seguro s where s.id_cte = c.id_cte and s.responsavel = 4"
    "   order by s.id_cte_seguro limit 1) as situacao_averbacao,"
    " coalesce(c.documento_emitido_fora_sistema, 0) as fora_sistema,"
    " case when c.situacao in ('P', 'D') and coalesce(c.documento_manual, 0) = 0 then 1 else 0 end as sel";

// Runs after each open, when the fields exist. A column that a query lacks is skipped, since
// FieldByName is reached only after FindField has found it.
void formatosCTe(db::DataSet& ds) {
    for (const char* campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        if (ds.FindField(campo)) ds.FieldByName(campo).setDisplayFormat("#,0.00");
}

} // namespace

// Builds both grids with the same columns through one lambda, so a column added there appears on
// the two pages. The layouts it returns then receive the page's buttons.
void TF_eDoc::montarPaginasCTe() {
    const auto grade = [this](ui::TabSheet* pagina, const char* nome, db::Query& q, db::DataSource& ds) {
        auto [g, l] = montaGradeLista(pagina, nome, q, ds);
        g->addColumn(QStringLiteral("SEL"), u("Sel."), 40);
        g->addColumn(QStringLiteral("NUMERO_DOCUMENTO"), u("Número"), 70);
        g->addColumn(QStringLiteral("SERIE"), u("Série"), 45);
        g->addColumn(QStringLiteral("TIPO"), u("Tipo"), 120);
        g->addColumn(QStringLiteral("SITUACAO_CTE"), u("Situação"), 140);
        g->addColumn(QStringLiteral("MODO"), u("Forma de Emissão"), 110);
        g->addColumn(QStringLiteral("DATA_EMISSAO"), u("Emissão"), 140);
        g->addColumn(QStringLiteral("VALOR_PRESTACAO_SERVICO_TOTAL"), u("Valor Prestação"), 100);
        g->addColumn(QStringLiteral("VALOR_TOTAL_CARGA"), u("Valor Carga"), 100);
        g->addColumn(QStringLiteral("PROTOCOLO"), u("Protocolo"), 200);
        g->addColumn(QStringLiteral("CHAVE_ACESSO"), u("Chave de Acesso"), 300);
        g->addColumn(QStringLiteral("NUMERO_AVERBACAO"), u("Averbação"), 120);
        g->addColumn(QStringLiteral("SITUACAO_AVERBACAO"), u("Sit"), 40);
        return std::make_pair(g, l);
    };
    auto [avulso, la] = grade(TabSheetCTe, "cxGridDBTCTeAvulso", Q_Cte, DS_Cte);
    cxGridDBTCTeAvulso = avulso;
    auto [viagem, lv] = grade(TabSheetViagem, "cxGridDBTViagem", Q_Viagem, DS_Viagem);
    cxGridDBTViagem = viagem;
    btnObservacoesViagem = new ui::Button(TabSheetViagem, QStringLiteral("btnObservacoesViagem"), u("Observações"));
    lv->addWidget(btnObservacoesViagem);
    montarBotoesCTe(la, lv);
    btnObservacoesViagem->OnClick = [this](QObject* s) { btnObservacoesViagemClick(s); };
    // An exception must not leave a Qt slot, so a failure while changing page ends as a red line
    // in the log. The signal also comes when code, not the user, changes the current page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        try {
            atualizarBotoesPagina();
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
    });
}

// Only sets names, SQL text and handlers; the queries are opened later, once the IN-lists or the
// loading list's parameter are filled.
void TF_eDoc::prepararConsultasCTe() {
    Q_Cte.setName("Q_Cte");
    Q_Cte.SQL().Add(kColunasCTe);
    Q_Cte.SQL().Add("  from orbek_fis.cte c left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa");
    Q_Cte.SQL().Add(" where c.fechado = 1 and c.id_cte in (select numero from orbek.clausula_in where chave = 15)");
    Q_Cte.SQL().Add(" order by c.numero_documento, c.id_cte");

    // A trip's CT-es: the CT-e list of the trips under key 14, or of the trips whose orders are a
    // loading list's (the trip page under a loading list).
    const auto viagem = [](db::Query& q, const char* nome, std::initializer_list<const char*> filtro) {
        // Both trip queries share columns, joins and order, and differ only in the filter lines.
        // This matters because one's text later replaces the other's in Q_Viagem: the grid's
        // columns remain valid after the swap.
        q.setName(nome);
        q.SQL().Add(std::string(kColunasCTe) + ", cv.id_cte_viagem");
        q.SQL().Add("  from orbek_fis.cte_viagem cv join orbek_fis.cte c on c.id_cte = cv.id_cte");
        q.SQL().Add("  left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa");
        for (const char* linha : filtro) q.SQL().Add(linha);
        q.SQL().Add(" order by c.numero_documento, c.id_cte");
    };
    viagem(Q_Viagem, "Q_Viagem",
           {" where c.fechado = 1 and cv.id_cte_viagem in (select numero from orbek.clausula_in where chave = 14)"});
    // Its text is copied into Q_Viagem by atualizarBotoesPagina and habilitaEdoc_Nfe_Cte. The test
    // is an "exists" and not a join, so a trip with three orders in the loading list still gives
    // each of its CT-es once, not three times.
    viagem(Q_ViagemCteNfe, "Q_ViagemCteNfe",
           {" where c.fechado = 1 and exists (select 1 from orbek_fis.cte_viagem_pedido vp",
            "        join orbek_mat.nota_saida ns on ns.sequencial_pedido = vp.sequencial_pedido",
            "       where vp.id_cte_viagem = cv.id_cte_viagem",
            "         and ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO::double precision)"});

    // The trips behind a loading list, each once. The order matters: verificarCTeRomaneio takes
    // the first row, which is the lowest trip id.
    Q_VerificaFat_NFe_CTe.setName("Q_VerificaFat_NFe_CTe");
    Q_VerificaFat_NFe_CTe.SQL().Add("select distinct vp.id_cte_viagem from orbek_fis.cte_viagem_pedido vp");
    Q_VerificaFat_NFe_CTe.SQL().Add("  join orbek_mat.nota_saida ns on ns.sequencial_pedido = vp.sequencial_pedido");
    Q_VerificaFat_NFe_CTe.SQL().Add(" where ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO::double precision");
    Q_VerificaFat_NFe_CTe.SQL().Add(" order by vp.id_cte_viagem");

    for (db::Query* q : {&Q_Cte, &Q_Viagem, &Q_ViagemCteNfe}) q->AfterOpen = formatosCTe;
    // A row marked on a CT-e list: the action buttons its kind leaves usable.
    for (db::Query* q : {&Q_Cte, &Q_Viagem})
        q->AfterPost = [this](db::DataSet& ds) {
            // Runs after each posted row, but only setting a mark acts. The buttons therefore
            // follow the row marked last, and clearing a mark leaves them as they are.
            if (ds.FieldByName("SEL").asFloat() != 1) return;
            const BotoesCTe b =
                botoesSelecaoCTe(ds.FieldByName("ESPECIE").asString(), ds.FieldByName("FORA_SISTEMA").asFloat() == 1);
            btnEnvia->setEnabled(b.envia);
            btnResolve->setEnabled(b.resolve);
            btnCancela->setEnabled(b.cancela);
            btnEncerra->setEnabled(b.encerra);
            btnReenvia->setEnabled(b.reenvia);
            btnExporta->setEnabled(b.exporta);
            btnInutiliza->setEnabled(b.inutiliza);
            btnDocumentos->setEnabled(b.documentos);
            BtnCertificados->setEnabled(b.certificados);
            btnImprime->setEnabled(b.imprime);
            btnPreview->setEnabled(b.preview);
            // Can hide the button but not bring it back: with it already hidden, the second
            // operand is false whatever the row allows.
            btnTermoCompromisso->setVisible(b.termoCompromissoVisivel && btnTermoCompromisso->isVisible());
        };
}

// ---- entry methods ----

// The CT-e or trip page alone with its list; false (after the warning) when the list is empty.
bool TF_eDoc::prepararPaginaCTe(ui::TabSheet* Pagina, db::Query& Lista, const char* Aviso) {
    // Hides every other page before choosing the active one. The list is reopened afterwards, so
    // the ids placed under its IN-list key before the call are the ones read. The company's CNPJ
    // comes from the first row, so the empty test has to precede the manager's configuration.
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem,
                            TabSheetMDFe, TabSheetDFe})
        PageControl1->setPageVisible(t, t == Pagina);
    PageControl1->setActivePage(Pagina);
    for (ui::Button* b : {btnExcelRomaneio, BtnCertificados, btnTermoCompromisso, btnComprovante}) b->setVisible(false);
    Panel4->setVisible(true);
    btnDocumentos->setVisible(true);
    LblDanfeDacte->setText(u("DACTE"));
    Lista.Close();
    Lista.Open();
    leParametrosPagina();
    if (Lista.IsEmpty()) {
        ui::warning(u(Aviso));
        return false;
    }
    configuraManager();
    // A manager that cannot be configured gives a message and no more: the page is still prepared
    // and the result is still true.
    try {
        cliente_->configurarManager(parametros_, Lista.FieldByName("CNPJ").asString());
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
    VerificaVencimentoCertificado("cte");
    carregarMotivosContingencia();
    carregarModosCTe();
    return true;
}

bool TF_eDoc::prepararCTe() {
    // Set before the shared preparation, so that whatever it calls already finds the current page.
    pagina_ = Pagina::CTe;
    return prepararPaginaCTe(TabSheetCTe, Q_Cte, kMsgNenhumDocumento);
}

void TF_eDoc::gerenciarCTe() {
    // With an empty list the user sees only the warning; the screen does not open.
    if (prepararCTe()) ShowModal();
}

bool TF_eDoc::prepararViagem() {
    pagina_ = Pagina::Viagem;
    // The MDF-e page of the first trip comes with the list's scroll (Q_ViagemAfterScroll).
    return prepararPaginaCTe(TabSheetViagem, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado");
}

void TF_eDoc::gerenciarViagem() {
    if (prepararViagem()) ShowModal();
}

// ---- context ----

namespace {
// Asks by position because Qt's visibility test takes an index. A page the control does not hold
// has index -1, which counts as not visible.
bool abaVisivel(ui::PageControl* p, ui::TabSheet* t) { return p->isTabVisible(p->indexOf(t)); }
} // namespace

// One of the tests carregarModoEmissao uses to choose the service it asks. When neither this,
// contextoCTe nor contextoNFSe holds, the request goes to the NF-e address.
bool TF_eDoc::contextoMDFe() const {
    return abaVisivel(PageControl1, TabSheetMDFe) && PageControl1->activePage() == TabSheetMDFe;
}

// The CT-e page counts whenever it is active; the trip page must also have its tab visible.
bool TF_eDoc::contextoCTe() const {
    ui::TabSheet* ativa = PageControl1->activePage();
    if (ativa == TabSheetCTe) return true;
    return ativa == TabSheetViagem && abaVisivel(PageControl1, TabSheetViagem);
}

bool TF_eDoc::contextoNFSe() const {
    return abaVisivel(PageControl1, TabSheetNFSe) && PageControl1->activePage() == TabSheetNFSe;
}

// ---- modes ----

void TF_eDoc::carregarModosCTe() {
    // Refilling the box moves its index. Without the blocker those moves would be signalled as if
    // the user had picked another mode.
    const QSignalBlocker bloqueio(comboModo);
    // Read before setItems replaces the list, and kept as a position, not as a text. No selection
    // (-1) becomes 0, "Normal"; position 3, "EPEC" on the note page, becomes "SVC-SP" here.
    const int item = std::max(0, comboModo->ItemIndex());
    comboModo->setItems({u("Normal"), u("FS-DA"), u("SVC-RS"), u("SVC-SP")});
    comboModo->setItemIndex(std::min(item, 3));
    // Position 1 is FS-DA in both mode lists, so the two loaders must keep it there;
    // alterarModoCTe also tests for that number.
    desabilitarItemModo(comboModo, 1, !vPermiteContigenciaFSDA);
}

void TF_eDoc::carregarModosNFe() {
    const QSignalBlocker bloqueio(comboModo);
    const int item = std::max(0, comboModo->ItemIndex());
    // The third item takes the name in the parameters, and falls back to "SVC-RS" when there are
    // no parameters or the name is empty.
    const std::string svc = parametros_ && !parametros_->svc.empty() ? parametros_->svc : std::string("SVC-RS");
    comboModo->setItems({u("Normal"), u("FS-DA"), u(svc), u("EPEC")});
    comboModo->setItemIndex(std::min(item, 3));
    desabilitarItemModo(comboModo, 1, !vPermiteContigenciaFSDA);
}

// Asks the manager for the mode, checks the reply and only then announces success. The request
// carries the name without hyphens, so "SVC-RS" goes out as "SVCRS". Any failure on the way skips
// the success message and ends in the error box.
void TF_eDoc::alterarModoCTe(const std::string& Descricao) {
    RichProgresso->clear();
    try {
        exibirLog("Solicitando alteração de modo ...", CorLog::Preto);
        std::string modo;
        for (char c : Descricao)
            if (c != '-') modo += c;
        modo = AparaTexto(modo);
        const std::string resposta = cliente_->get("/ManagerAPIWeb/cte/modo?Modo=" + CodificaURL(modo));
        exibirLog("recuperando retorno ...", CorLog::Preto);
        // Neither check returns a result that is used: a refused change shows itself only as an
        // exception, caught below. They must run before the status query and the success message.
        cliente_->validaException(resposta);
        cliente_->validarModo(resposta);
        // The user's own step: asked as by "Atualiza", while its button is enabled.
        if (comboModo->ItemIndex() != 1) consultarStatusCTe(true);
        // Compares the description as received, hyphen included, and not the stripped text sent to
        // the manager, which would read "FSDA" and not match.
        if (maiusculasModo(Descricao) != "FS-DA") {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::information(u("Modo de Emissão alterado com sucesso para " + Descricao));
        } else {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::information(u("Modo de Emissão alterado com sucesso para Contingência " + Descricao +
                              "\nInforme o Motivo da Contingência."));
        }
    } catch (const std::exception& e) {
        ui::error(u(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\n") +
                    e.what()));
    }
}

void TF_eDoc::carregarModoEmissao() {
    // The city's service has no mode: the NFS-e page stays in "Normal" (another service's mode
    // would pick an item its box does not hold).
    if (contextoNFSe()) {
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(0);
        GroupBoxMotivoContingencia->setVisible(false);
        return;
    }
    try {
        // The CT-e's mode answer ("NORMAL" or "CONTINGENCIA") sets what it names itself; the
        // other pages read "ModoOperacao" of the manager's configuration lines.
        std::string resposta;
        // The prefix gives the CT-e's bare answer the form of a configuration line, so
        // itemModoConfiguracao can read either: "NORMAL" becomes "ModoOperacao=NORMAL".
        if (contextoCTe())
            resposta = "ModoOperacao=" + retornaModoCTe();
        else
            resposta = cliente_->get(contextoMDFe() ? "/ManagerAPIWeb/mdfe/modo?getconfig" : "/ManagerAPIWeb/nfe/modo?getconfig");
        // An answer without a recognized mode leaves the box where it was. The blocker keeps a
        // mode read from the manager from being taken as a change asked by the user.
        if (const auto item = itemModoConfiguracao(resposta)) {
            const QSignalBlocker bloqueio(comboModo);
            comboModo->setItemIndex(*item);
        }
        // The reason box goes with any mode other than item 0, "Normal". A successful read also
        // takes down a failure panel left by an earlier one.
        GroupBoxMotivoContingencia->setVisible(comboModo->ItemIndex() != 0);
        exibirFalhaComunicacao(false, {});
    } catch (const std::exception& e) {
        // The failure does not leave the method: it sets the flag and shows the panel with the
        // error text between the message and the closing bracket.
        FSemControle = true;
        exibirFalhaComunicacao(true, std::string(kMsgFalhaManager) + e.what() + "]");
    }
}

void TF_eDoc::exibirFalhaComunicacao(bool Visivel, const std::string& Texto) {
    // mostrarFalhaManager receives an empty text for "hide", so a visible panel without a message
    // is passed as a single space.
    mostrarFalhaManager(Visivel ? (Texto.empty() ? std::string(" ") : Texto) : std::string());
}

// Flag says whether a query may be made now. The button grants it, but only while enabled: with
// Flag false and the button disabled, nothing is asked and the result is false. After a successful
// query the button is disabled and the timer started, which begins the wait.
bool TF_eDoc::consultaStatusComEspera(bool& Flag, bool PeloBotao, const std::function<void()>& Consulta) {
    if (PeloBotao && btnAtualizaStatus->isEnabled()) Flag = true;
    if (!Flag) return false;
    try {
        Consulta();
    } catch (...) {
        // Consulta may have changed the flag before failing. Raising it again lets the next call
        // retry, and since the button and the timer have not been touched, no wait begins.
        Flag = true;
        throw;
    }
    btnAtualizaStatus->setEnabled(false);
    TimerAtualizaStatus->start();
    return true;
}

// The wait is the CT-e unit's flag: the runs disable the buttons before they refresh the status, so
// the refresh button's state cannot be the wait.
void TF_eDoc::consultarStatusCTe(bool PeloBotao) {
    // Goes through transmissaoCTe() and not the member, so the object is created if this is the
    // first use and has the current form and reason.
    TransmissaoCTe& t = transmissaoCTe();
    std::optional<StatusCTe> status;
    // During the wait nothing is asked, and the labels and the mode box keep what they show.
    if (!consultaStatusComEspera(t.statusHabilitado, PeloBotao, [&] { status = t.consultarStatusCTe(); })) return;
    // A certificate message replaces the whole update: the environment and service labels are not
    // rewritten.
    if (t.painelCertificado) {
        exibirFalhaComunicacao(true, *t.painelCertificado);
        return;
    }
    if (!status) return;
    lblAmbiente->setText(u(status->ambiente));
    lblSefaz->setText(u(status->sefaz));
    lblScan->setText(u(status->scan));
    if (status->itemModo) {
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(*status->itemModo);
        // Stored together with the box's new position, so that the remembered item agrees with the
        // mode the manager reported.
        itemModoAnterior_ = *status->itemModo;
    }
}

// ---- page change and loading-list scroll ----

void TF_eDoc::atualizarBotoesPagina() {
    // Adjusts the buttons to the page just entered. Pages other than the trip, loading list and
    // MDF-e ones keep the buttons as they were, and so does a trip page not tied to a loading
    // list, where v_sequencial_romaneio_viagem is not above 0.
    ui::TabSheet* ativa = PageControl1->activePage();
    const auto mostra = [](std::initializer_list<ui::Button*> bs, bool v) {
        for (ui::Button* b : bs) b->setVisible(v);
    };
    if (ativa == TabSheetViagem && v_sequencial_romaneio_viagem > 0) {
        // From here the trip list no longer depends on key 14: its text becomes the loading
        // list's. The order is needed, since the parameter exists only once the new text is in
        // place.
        Q_Viagem.Close();
        Q_Viagem.SQL().Clear();
        Q_Viagem.SQL().Add(Q_ViagemCteNfe.SQL().Text());
        Q_Viagem.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(v_sequencial_romaneio_viagem);
        Q_Viagem.Open();
        if (Q_Viagem.IsEmpty()) return;
        mostra({btnDocumentos, btnPreview, btnExporta, btnInutiliza}, true);
        mostra({btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados}, false);
        LblDanfeDacte->setText(u("DACTE"));
        // Only the horizontal position changes, and the label moves with its button. The MDF-e
        // page places the pair at 350 and 351 instead of 273 and 274.
        LblDanfeDacte->move(273, LblDanfeDacte->y());
        btnImprime->move(274, btnImprime->y());
        try {
            cliente_->configurarManager(parametros_, Q_Viagem.FieldByName("CNPJ").asString());
        } catch (const std::exception& e) {
            // Logged without interrupting, so the mode list and the status query still follow.
            exibirLog(e.what(), CorLog::Vermelho);
        }
        carregarModosCTe();
        consultarStatusCTe();
    } else if (ativa == TabSheetRomaneio) {
        mostra({btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza}, true);
        mostra({btnEncerra, BtnCertificados}, false);
        LblDanfeDacte->setText(u("DAMDFE"));
        LblDanfeDacte->move(273, LblDanfeDacte->y());
        btnImprime->move(274, btnImprime->y());
        try {
            // No company is given here, unlike the trip page, which passes the CNPJ of its first
            // CT-e.
            cliente_->configurarManager(parametros_, std::nullopt);
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
        carregarModosNFe();
    } else if (ativa == TabSheetMDFe) {
        // Comes before the buttons are set, so the visibility chosen below prevails over anything
        // the activation changes.
        ativarPaginaMDFe();
        mostra({btnEncerra, btnExporta}, true);
        mostra({btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnInutiliza, BtnCertificados}, false);
        LblDanfeDacte->setText(u("DAMDFE"));
        LblDanfeDacte->move(350, LblDanfeDacte->y());
        btnImprime->move(351, btnImprime->y());
    }
}

void TF_eDoc::Q_RomaneioAfterScroll() {
    if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty()) return;
    const double romaneio = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // Scroll events that stay on the same loading list stop here and spare the queries below. The
    // number is stored before the two checks, so an event they raise for that same list also
    // stops.
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = romaneio;
    verificarCTeRomaneio(romaneio);
    verificarMDFeViagem(romaneio, 0);
}

void TF_eDoc::verificarCTeRomaneio(double SequencialRomaneio) {
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(SequencialRomaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty()) return;
    // With trips 7 and 12 behind the loading list, 7 is kept as the trip, while the page lists the
    // CT-es of both, since its query filters by loading list. Both fields are set before the tab
    // is shown, because atualizarBotoesPagina reads v_sequencial_romaneio_viagem if the page
    // changes.
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName("ID_CTE_VIAGEM").asFloat();
    v_sequencial_romaneio_viagem = SequencialRomaneio;
    habilitaEdoc_Nfe_Cte(SequencialRomaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(double SequencialRomaneio) {
    Q_Viagem.Close();
    Q_Viagem.SQL().Clear();
    Q_Viagem.SQL().Add(Q_ViagemCteNfe.SQL().Text());
    Q_Viagem.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(SequencialRomaneio);
    Q_Viagem.Open();
    // Only ever reveals the tab; a loading list without CT-es does not hide it.
    if (!Q_Viagem.IsEmpty()) PageControl1->setPageVisible(TabSheetViagem, true);
}

// ---- selection ----

db::Query* TF_eDoc::consultaCTeAtiva() {
    // Null on pages without a CT-e list, so callers have to test it before use.
    ui::TabSheet* ativa = PageControl1->activePage();
    if (ativa == TabSheetCTe) return &Q_Cte;
    if (ativa == TabSheetViagem) return &Q_Viagem;
    return nullptr;
}

// Reads the marks from the active page's list and hands the ids to the free function of the same
// name. The orbek:: qualifier is needed there: without it the name would resolve to this member,
// which takes no arguments.
std::vector<CTeSelecionado> TF_eDoc::selecionarCTe() {
    std::vector<double> ids;
    if (db::Query* q = consultaCTeAtiva(); q && q->Active()) {
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("SEL").asFloat() == 1) ids.push_back(q->FieldByName("ID_CTE").asFloat());
        q->First();
    }
    if (ids.empty()) {
        // With nothing marked, key 1 is emptied so that an earlier selection does not remain in
        // it.
        LimpaClausulaIn(1);
        return {};
    }
    return orbek::selecionarCTe(ids);
}

// Takes all rows, marked or not, by position from 0 to RecordCount() - 1 through their bookmarks.
// It moves the list's cursor, which ends on the first row. A page without a list, or with a closed
// one, gives an empty vector.
std::vector<double> TF_eDoc::ordemGradeCTe() {
    std::vector<double> ordem;
    db::Query* q = consultaCTeAtiva();
    if (!q || !q->Active()) return ordem;
    for (int linha = 0; linha < q->RecordCount(); ++linha) {
        q->GotoBookmark(q->bookmarkAt(linha));
        ordem.push_back(q->FieldByName("ID_CTE").asFloat());
    }
    q->First();
    return ordem;
}

// Creates the transmission object on first use and keeps it; the form and the reason are read
// again from the screen on each call. Take the object through this method, since one kept aside
// would miss later changes to the mode box.
TransmissaoCTe& TF_eDoc::transmissaoCTe() {
    if (!transmissaoCTe_) {
        // Consulted only when the object is created: a compositorCTe assigned after that has no
        // effect. If none is set, gerarCTe composes the document and writes to this screen's log.
        TransmissaoCTe::Compositor compor = compositorCTe;
        if (!compor)
            compor = [this](TCTe& r) { gerarCTe(r, [this](const std::string& t, CorLog c) { exibirLog(t, c); }); };
        transmissaoCTe_ = std::make_unique<TransmissaoCTe>(
            *cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); }, std::move(compor));
        transmissaoCTe_->averbacaoSeguro = [this](const std::vector<double>& Ids) { processarAverbacaoSeguro(Ids); };
        // The status may set the mode box to the manager's mode: the run takes the form it shows.
        transmissaoCTe_->atualizarStatus = [this] {
            // This calls transmissaoCTe() again, which finds the object already built and does not
            // create a second one. The form and reason are assigned after it because the query may
            // have moved the mode box.
            consultarStatusCTe();
            transmissaoCTe_->forma = formaEmissaoCTe(comboModo->ItemIndex());
            transmissaoCTe_->motivo = motivoContingencia();
        };
    }
    transmissaoCTe_->forma = formaEmissaoCTe(comboModo->ItemIndex());
    transmissaoCTe_->motivo = motivoContingencia();
    // An empty configured version leaves the object's own value in place.
    if (parametros_ && !parametros_->versao_cte_modal.empty()) transmissaoCTe_->versaoModal = parametros_->versao_cte_modal;
    return *transmissaoCTe_;
}

// ---- observations ----

void TF_eDoc::btnObservacoesViagemClick(QObject*) {
    // All or nothing: a single selected CT-e outside situation 'D' stops the action for the others
    // too, so D, D, P opens no dialog.
    const std::vector<CTeSelecionado> selecao = selecionarCTe();
    if (selecao.empty()) {
        ui::warning(u("Selecione um conhecimento para prosseguir!"));
        return;
    }
    for (const CTeSelecionado& c : selecao)
        if (c.situacao != "D") {
            ui::warning(u("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
            return;
        }
    std::vector<double> ids;
    for (const CTeSelecionado& c : selecao) ids.push_back(c.id_cte);
    db::Query obs;
    obs.SQL().Add("select coalesce(observacoes_gerais, '') as observacoes from orbek_fis.cte where id_cte = :ID::double precision");
    // The dialog starts with the text of the first CT-e only, but receives the ids of them all.
    // Passing the first one's situation is enough, since the loop above has established that every
    // one is in 'D'.
    obs.ParamByName("ID").setAsFloat(ids.front());
    obs.Open();
    ui::showModalAndFree(ui::create<TF_eDocObservacao>(this, std::string("ct"), ids, obs.FieldByName("OBSERVACOES").asString(),
                                                      selecao.front().situacao));
}

} // namespace orbek
