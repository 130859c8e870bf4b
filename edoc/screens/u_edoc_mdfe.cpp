// The manager screen's MDF-e page: the closed manifests under IN-list key 16, their grid with its
// marking, the page's entry method, the page offered beside a loading list or a trip, and the
// send, resolve and closing of the marked manifests through the widget-free MDF-e units.
#include "edoc/mdfe/eventos_mdfe.h"
#include "edoc/mdfe/transmissao_mdfe.h"
#include "edoc/screens/u_edoc.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orbek {

namespace {
using ui::u;
} // namespace

namespace {

// The columns of the MDF-e lists, from orbek_fis.v_mdfe m; Sel the SEL of every row.
std::string colunasMDFe(const char* Sel) {
    // Sel is pasted into the statement as a literal: "1" opens a list with every row marked, "0"
    // with none. The plate comes from the vehicle in position 1 and is null when the manifest has
    // no such vehicle.
    return std::string("select m.*, 'MDF' as especie, ") + Sel + " as sel,"
           " left(pkg_mdfe.descricao_situacao(m.situacao_mdfe), 100) as descricao_situacao,"
           " left(pkg_mdfe.descricao_forma_emissao(m.forma_emissao), 100) as modo,"
           " left(pkg_mdfe.descricao_tipo_emitente(m.tipo_emitente), 100) as descricao_tipo_emitente,"
           " (select v.placa from orbek_fis.mdfe_veiculo v where v.id_mdfe = m.id_mdfe and v.ordem = 1) as veiculo1_placa,"
           " m.quantidade_cte + m.quantidade_ct + m.quantidade_nfe + m.quantidade_nf as total_quantidade_doc"
           " from orbek_fis.v_mdfe m";
}

// The closed manifests of a loading list (its master list when it has one) and those that carry
// the CT-e of a trip.
constexpr const char* kFiltroMDFeRomaneioViagem =
    " where m.situacao_fechamento = 'F'"
    "   and (m.sequencial_romaneio = coalesce((select r.sequencial_romaneio_mestre from orbek_ven.romaneio r"
    "                                           where r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO::double precision),"
    "                                         :SEQUENCIAL_ROMANEIO::double precision)"
    "        or exists (select 1 from orbek_fis.mdfe_documento d join orbek_fis.cte_viagem cv on cv.id_cte = d.id_cte"
    "                    where d.id_mdfe = m.id_mdfe and cv.id_cte_viagem = :ID_CTE_VIAGEM::double precision))";

} // namespace

void TF_eDoc::prepararConsultaMDFe() {
    // A non-empty statement marks the page as already built, so a second call creates no second
    // grid, column or button. The statement habilitaEdocViagem puts in its place counts as built
    // too.
    if (!Q_MDFe.SQL().Text().empty()) return;
    Q_MDFe.setName("Q_MDFe");
    Q_MDFe.SQL().Add(colunasMDFe("1"));
    // The statement reads key 16 when it is opened, so the caller has to fill that key before
    // opening Q_MDFe.
    Q_MDFe.SQL().Add(" where m.situacao_fechamento = 'F' and m.id_mdfe in (select numero from orbek.clausula_in where chave = 16)");
    Q_MDFe.SQL().Add(" order by m.numero_mdfe, m.id_mdfe");
    Q_MDFeRomaneioViagem.setName("Q_MDFeRomaneioViagem");
    // Q_MDFeRomaneioViagem only holds the text that habilitaEdocViagem copies into Q_MDFe. Its
    // rows start unmarked, unlike those of the main list.
    Q_MDFeRomaneioViagem.SQL().Add(colunasMDFe("0"));
    Q_MDFeRomaneioViagem.SQL().Add(kFiltroMDFeRomaneioViagem);
    Q_MDFeRomaneioViagem.SQL().Add(" order by m.numero_mdfe, m.id_mdfe");
    Q_VerificaFatVia_MDFe.setName("Q_VerificaFatVia_MDFe");
    Q_VerificaFatVia_MDFe.SQL().Add("select m.id_mdfe from orbek_fis.mdfe m");
    // The filter looks under the master list when there is one: list 50 with master 40 finds the
    // manifests of 40, and without a master those of 50. A manifest carrying a CT-e of the trip
    // matches as well, whatever its list.
    Q_VerificaFatVia_MDFe.SQL().Add(kFiltroMDFeRomaneioViagem);
    // This query only answers whether any manifest exists, so one row is enough.
    Q_VerificaFatVia_MDFe.SQL().Add(" limit 1");
    Q_MDFe.AfterOpen = [](db::DataSet& ds) {
        // The fields are looked up first because the statement of Q_MDFe can be replaced; a
        // missing column then only loses its format.
        if (ds.FindField("VALOR_TOTAL_CARGA")) ds.FieldByName("VALOR_TOTAL_CARGA").setDisplayFormat("#,0.00");
        if (ds.FindField("TOTAL_QUANTIDADE_DOC")) ds.FieldByName("TOTAL_QUANTIDADE_DOC").setDisplayFormat("#,0");
    };
    auto [g, l] = montaGradeLista(TabSheetMDFe, "cxGridDBTVMDFe", Q_MDFe, DS_MDFe);
    cxGridDBTVMDFe = g;
    g->addColumn(QStringLiteral("SEL"), u("Sel."), 40);
    g->addColumn(QStringLiteral("MODELO"), u("Mod"), 40);
    g->addColumn(QStringLiteral("ESPECIE"), u("Esp"), 40);
    g->addColumn(QStringLiteral("SERIE"), u("Série"), 45);
    g->addColumn(QStringLiteral("NUMERO_MDFE"), u("Documento"), 80);
    g->addColumn(QStringLiteral("DESCRICAO_SITUACAO"), u("Situação"), 140);
    g->addColumn(QStringLiteral("MODO"), u("Modo"), 110);
    g->addColumn(QStringLiteral("DESCRICAO_TIPO_EMITENTE"), u("Tipo MDFe"), 200);
    g->addColumn(QStringLiteral("EMITENTE_NOME"), u("Emitente"), 200);
    g->addColumn(QStringLiteral("VEICULO1_PLACA"), u("Placa"), 70);
    g->addColumn(QStringLiteral("DATA_EMISSAO"), u("Emissão"), 140);
    g->addColumn(QStringLiteral("VALOR_TOTAL_CARGA"), u("Valor Carga"), 100);
    g->addColumn(QStringLiteral("TOTAL_QUANTIDADE_DOC"), u("Qtd Doc."), 60);
    g->addColumn(QStringLiteral("USUARIO_CANCELAMENTO"), u("Usuário Cancelamento"), 120);
    g->addColumn(QStringLiteral("DATA_CANCELAMENTO"), u("Data Cancelamento"), 120);
    g->addColumn(QStringLiteral("CHAVE_ACESSO"), u("Chave Acesso"), 300);
    btnObservacaoMDFe = new ui::Button(TabSheetMDFe, QStringLiteral("btnObservacaoMDFe"), u("Observações"));
    btnInserirCondutor = new ui::Button(TabSheetMDFe, QStringLiteral("btnInserirCondutor"), u("Inserir Condutor"));
    l->addWidget(btnObservacaoMDFe);
    l->addWidget(btnInserirCondutor);
    btnObservacaoMDFe->OnClick = [this](QObject* s) { btnObservacaoMDFeClick(s); };
    btnInserirCondutor->OnClick = [this](QObject* s) { btnInserirCondutorClick(s); };
}

bool TF_eDoc::prepararMDFe() {
    // This has to come first: it creates btnInserirCondutor, which is hidden below, and the
    // statement opened further down.
    prepararConsultaMDFe();
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem,
                            TabSheetMDFe, TabSheetDFe})
        PageControl1->setPageVisible(t, t == TabSheetMDFe);
    PageControl1->setActivePage(TabSheetMDFe);
    for (ui::Button* b : {btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso, BtnCertificados})
        b->setVisible(false);
    for (ui::Button* b : {btnEncerra, btnPreview, btnExporta}) b->setVisible(true);
    Panel4->setVisible(true);
    LblDanfeDacte->setText(u("DAMDFE"));
    // Closing first makes the query run again against the current content of key 16.
    Q_MDFe.Close();
    Q_MDFe.Open();
    leParametrosPagina();
    // With no manifest the caller gets false and the screen is not shown, though the pages and
    // buttons have already been switched.
    if (Q_MDFe.IsEmpty()) {
        ui::warning(u(kMsgNenhumDocumento));
        return false;
    }
    configuraManager();
    try {
        // The cursor stands on the first row after opening, so the first manifest's emitter sets
        // the connection for the whole list. A failure is reported but does not keep the screen
        // from opening.
        cliente_->configurarManager(parametros_, Q_MDFe.FieldByName("EMITENTE_CNPJ").asString());
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
    VerificaVencimentoCertificado("mdfe");
    carregarMotivosContingencia();
    // Blocks the signals of the mode box until the method returns, so filling it does not pass for
    // a choice by the user. The order of the items matters: transmissaoMDFe derives the emission
    // form from the index, 0 for Normal and 1 for Contingência.
    const QSignalBlocker bloqueio(comboModo);
    comboModo->setItems({u("Normal"), u("Contingência")});
    comboModo->setItemIndex(0);
    return true;
}

void TF_eDoc::gerenciarMDFe() {
    if (prepararMDFe()) ShowModal();
}

std::vector<MDFeSelecionado> TF_eDoc::selecionarMDFeMarcados() {
    std::vector<double> ids;
    if (Q_MDFe.Active()) {
        // Only a SEL of exactly 1 counts as marked: rows 10, 11 and 12 with SEL 1, 0 and 1 give
        // the ids 10 and 12. The cursor goes back to the first row afterwards.
        for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next())
            if (Q_MDFe.FieldByName("SEL").asFloat() == 1) ids.push_back(Q_MDFe.FieldByName("ID_MDFE").asFloat());
        Q_MDFe.First();
    }
    if (ids.empty()) {
        // With nothing marked, or the list closed, key 1 is emptied so that an earlier selection
        // does not linger in it.
        LimpaClausulaIn(1);
        return {};
    }
    return selecionarMDFe(ids);
}

void TF_eDoc::marcarTodosMDFe(int Valor) {
    if (!Q_MDFe.Active()) return;
    for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next()) {
        Q_MDFe.Edit();
        // Pass 1 to mark or 0 to unmark; selecionarMDFeMarcados takes any other value as unmarked.
        Q_MDFe.FieldByName("SEL").setAsFloat(Valor);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

void TF_eDoc::inverterSelecaoMDFe() {
    if (!Q_MDFe.Active()) return;
    for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next()) {
        Q_MDFe.Edit();
        // Anything other than 1 turns into 1, so a null or odd value becomes a mark.
        Q_MDFe.FieldByName("SEL").setAsFloat(Q_MDFe.FieldByName("SEL").asFloat() == 1 ? 0 : 1);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

// The list reopened with exactly these manifests marked.
void TF_eDoc::remarcarSelecaoMDFe(const std::vector<double>& Ids) {
    if (!Q_MDFe.Active()) return;
    // Reopening fetches the current situation of the manifests but also resets SEL to the constant
    // in the statement, which is why the caller has to collect the ids beforehand.
    Q_MDFe.Close();
    Q_MDFe.Open();
    for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next()) {
        Q_MDFe.Edit();
        // Unmarked rows are written too, because the main list reopens with every row at 1. With
        // Ids 10 and 12, rows 10, 11 and 12 end as 1, 0 and 1; an empty Ids unmarks them all, and
        // an id no longer listed is ignored.
        Q_MDFe.FieldByName("SEL").setAsFloat(std::find(Ids.begin(), Ids.end(), Q_MDFe.FieldByName("ID_MDFE").asFloat()) != Ids.end() ? 1 : 0);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

// ---- beside a loading list or a trip ----

void TF_eDoc::verificarMDFeViagem(double SequencialRomaneio, double IdCteViagem) {
    // The probe's statement is built here, so this has to precede setting its parameters.
    prepararConsultaMDFe();
    Q_VerificaFatVia_MDFe.Close();
    Q_VerificaFatVia_MDFe.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(SequencialRomaneio);
    Q_VerificaFatVia_MDFe.ParamByName("ID_CTE_VIAGEM").setAsFloat(IdCteViagem);
    Q_VerificaFatVia_MDFe.Open();
    // Without a match, Q_MDFe and the visibility of its page stay as they are.
    if (Q_VerificaFatVia_MDFe.IsEmpty()) return;
    habilitaEdocViagem(SequencialRomaneio, IdCteViagem);
}

void TF_eDoc::habilitaEdocViagem(double SequencialRomaneio, double IdCteViagem) {
    Q_MDFe.Close();
    Q_MDFe.SQL().Clear();
    // The grid is bound to Q_MDFe, so its statement is exchanged instead of showing a second
    // query. The parameters belong to the new text and can be set only after it is in place.
    Q_MDFe.SQL().Add(Q_MDFeRomaneioViagem.SQL().Text());
    Q_MDFe.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(SequencialRomaneio);
    Q_MDFe.ParamByName("ID_CTE_VIAGEM").setAsFloat(IdCteViagem);
    Q_MDFe.Open();
    if (!Q_MDFe.IsEmpty()) PageControl1->setPageVisible(TabSheetMDFe, true);
}

void TF_eDoc::Q_ViagemAfterScroll() {
    // Nothing happens while the loading-list page is visible, or when the trip query is closed,
    // empty or lacks the trip id.
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabSheetRomaneio)) || !Q_Viagem.Active() || Q_Viagem.IsEmpty() || !Q_Viagem.FindField("ID_CTE_VIAGEM"))
        return;
    const double viagem = Q_Viagem.FieldByName("ID_CTE_VIAGEM").asFloat();
    // The event can fire again on the same trip; comparing with the remembered id avoids repeating
    // the queries.
    if (viagem == v_id_cte_viagem_selecionado) return;
    v_id_cte_viagem_selecionado = viagem;
    // The 0 stands for no loading list, which leaves the match to the trip condition of the
    // filter.
    verificarMDFeViagem(0, viagem);
}

// The MDF-e page made active beside the other pages: the first manifest's connection and the
// MDF-e modes.
void TF_eDoc::ativarPaginaMDFe() {
    if (!Q_MDFe.Active() || Q_MDFe.IsEmpty()) return;
    try {
        cliente_->configurarManager(parametros_, Q_MDFe.FieldByName("EMITENTE_CNPJ").asString());
    } catch (const std::exception& e) {
        // Here a connection failure goes to the log without a dialog, and the modes are still
        // loaded.
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // As in prepararMDFe, the signals stay blocked while the box is refilled and set back to
    // Normal.
    const QSignalBlocker bloqueio(comboModo);
    comboModo->setItems({u("Normal"), u("Contingência")});
    comboModo->setItemIndex(0);
}

TransmissaoMDFe& TF_eDoc::transmissaoMDFe() {
    // The object is created on first use and kept. It works on the screen's own client and its
    // callbacks hold this, so it must not outlive the screen.
    if (!transmissaoMDFe_) {
        transmissaoMDFe_ = std::make_unique<TransmissaoMDFe>(
            *cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); }, compositorMDFe);
        // The status may set the mode box to the manager's mode: the run takes the form it shows.
        transmissaoMDFe_->atualizarStatus = [this] {
            consultarStatusServicoMDFe();
            transmissaoMDFe_->forma = formaEmissaoMDFe(comboModo->ItemIndex());
            transmissaoMDFe_->motivo = motivoContingencia();
        };
    }
    // The form and reason are read again on every call, since the object is kept while the user
    // may change the mode box between runs.
    transmissaoMDFe_->forma = formaEmissaoMDFe(comboModo->ItemIndex());
    transmissaoMDFe_->motivo = motivoContingencia();
    return *transmissaoMDFe_;
}


namespace {
// Keeps the order of the selection. The ids alone are enough to find the rows again after the list
// is reopened.
std::vector<double> idsMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    std::vector<double> ids;
    for (const MDFeSelecionado& m : Selecao) ids.push_back(m.id_mdfe);
    return ids;
}
} // namespace

// Send and resolve of the marked manifests; afterwards the same manifests are marked again (also
// when the run refused them, so the user's marks are not lost).
void TF_eDoc::enviarMDFeFacade() {
    // The selection is copied before the run because remarcarSelecaoMDFe reopens the list and
    // loses the marks. With nothing marked, the empty selection still goes to the run, and the
    // list comes back unmarked.
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    transmissaoMDFe().enviarMDFe(selecao);
    remarcarSelecaoMDFe(idsMDFe(selecao));
}

void TF_eDoc::resolverMDFeFacade() {
    // Same order as in enviarMDFeFacade: collect the marks, run, then reopen and mark again.
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    transmissaoMDFe().resolverMDFe(selecao);
    remarcarSelecaoMDFe(idsMDFe(selecao));
}

// "Encerra": each marked manifest closed at the emitter's place, the marks restored in every case.
void TF_eDoc::encerrarFacade() {
    if (!contextoMDFe()) return;
    if (ui::confirm(u("Deseja realmente Encerrar esta(s) MDFe(s)?")) != ui::mrYes) return;
    RichProgresso->clear();
    habilitarBotoes(false, false);
    // The marks are read only after the user confirms, so a refusal leaves key 1 and the log
    // untouched.
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    const std::vector<double> ids = idsMDFe(selecao);
    try {
        // The service status is consulted once, before the first closing; an exception here means
        // that no manifest is attempted.
        consultarStatusServicoMDFe();
        EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
        // The manifests are closed one after the other, and an exception from one ends the loop:
        // if the second of three throws, the third is not attempted.
        for (const MDFeSelecionado& m : selecao) eventos.encerrarDocumentoMDFe(m.id_mdfe);
        remarcarSelecaoMDFe(ids);
    } catch (const std::exception& e) {
        // The marks are restored before the message is logged. The empty line sets the error apart
        // from the progress above it.
        remarcarSelecaoMDFe(ids);
        exibirLog("", CorLog::Vermelho);
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // Reached after success and after a caught failure alike, so the buttons come back in both
    // cases.
    habilitarBotoes(true, true);
}

// The e-mail of each marked manifest (authorised or cancelled) to its parties.
void TF_eDoc::reenviarEmailMDFe() {
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    // The check runs before the question and returns a text when the selection does not qualify;
    // the user then sees only the warning, and the log and buttons are not touched.
    if (const auto aviso = verificaSelecaoReenviarEmailMDFe(selecao)) {
        ui::warning(u(*aviso));
        return;
    }
    if (ui::confirm(u("Deseja reenviar o email da MDFe?")) != ui::mrYes) return;
    RichProgresso->clear();
    habilitarBotoes(false, false);
    EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
    // One event object serves all the marked manifests. Nothing is reopened afterwards, so the
    // marks stay as the user set them.
    for (const MDFeSelecionado& m : selecao) eventos.enviarEmailMDFe(m.chave_acesso, m.id_mdfe, numeroDocumentoTexto(m.numero_mdfe));
    habilitarBotoes(true, true);
}

} // namespace orbek
