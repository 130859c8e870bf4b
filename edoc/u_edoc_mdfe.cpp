// The manager screen's MDF-e page: the closed manifests under IN-list key 16, their grid with its
// marking, the page's entry method, and the send and resolve of the marked manifests through the
// widget-free MDF-e transmission.
#include "edoc/eventos_mdfe.h"
#include "edoc/transmissao_mdfe.h"
#include "edoc/u_edoc.h"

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

// Runs the manifest page of the manager screen, from listing the closed manifests to sending,
// resolving, closing and e-mailing the marked ones. The query and its grid are built once, and the
// page is then opened on the manifests found under key 16. Marks live in the SEL column of the
// list itself, so an action first copies the marked ids, works on that copy and, where it reopens
// the list, puts the marks back. Progress goes to the screen's log, and sending uses one
// transmission object kept between calls.
void TF_eDoc::prepararConsultaMDFe() {
    // The query text serves as the "already built" flag: a second call returns here, before
    // another grid is added to the page.
    if (!Q_MDFe.SQL().Text().empty()) return;
    Q_MDFe.setName("Q_MDFe");
    // SEL is a constant of the query and not a stored mark, so each reopening brings every
    // manifest back marked.
    Q_MDFe.SQL().Add("select m.*, 'MDF' as especie, 1 as sel,");
    Q_MDFe.SQL().Add("       left(pkg_mdfe.descricao_situacao(m.situacao_mdfe), 100) as descricao_situacao,");
    Q_MDFe.SQL().Add("       left(pkg_mdfe.descricao_forma_emissao(m.forma_emissao), 100) as modo,");
    // A subquery used as a column may return one row at most, so a manifest needs a single vehicle
    // with ordem 1. Without one the plate is NULL.
    Q_MDFe.SQL().Add("       (select v.placa from orbek_fis.mdfe_veiculo v where v.id_mdfe = m.id_mdfe and v.ordem = 1) as veiculo1_placa,");
    Q_MDFe.SQL().Add("       m.quantidade_cte + m.quantidade_ct + m.quantidade_nfe + m.quantidade_nf as total_quantidade_doc");
    Q_MDFe.SQL().Add("  from orbek_fis.v_mdfe m");
    Q_MDFe.SQL().Add(" where m.situacao_fechamento = 'F' and m.id_mdfe in (select numero from orbek.clausula_in where chave = 16)");
    Q_MDFe.SQL().Add(" order by m.numero_mdfe, m.id_mdfe");
    // Runs at every opening, so the formats are applied again after the list is closed and
    // reopened.
    Q_MDFe.AfterOpen = [](db::DataSet& ds) {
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
    g->addColumn(QStringLiteral("EMITENTE_NOME"), u("Emitente"), 200);
    g->addColumn(QStringLiteral("VEICULO1_PLACA"), u("Placa"), 70);
    g->addColumn(QStringLiteral("DATA_EMISSAO"), u("Emissão"), 120);
    g->addColumn(QStringLiteral("VALOR_TOTAL_CARGA"), u("Valor Carga"), 100);
    g->addColumn(QStringLiteral("TOTAL_QUANTIDADE_DOC"), u("Qtd Doc."), 60);
    g->addColumn(QStringLiteral("USUARIO_CANCELAMENTO"), u("Usuário Cancelamento"), 120);
    g->addColumn(QStringLiteral("DATA_CANCELAMENTO"), u("Data Cancelamento"), 120);
    g->addColumn(QStringLiteral("CHAVE_ACESSO"), u("Chave Acesso"), 300);
}

// Sets the screen up for manifests and tells whether there is anything to show. An empty list
// warns and returns false before the transmission client is configured.
bool TF_eDoc::prepararMDFe() {
    prepararConsultaMDFe();
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem,
                            TabSheetMDFe, TabSheetDFe})
        PageControl1->setPageVisible(t, t == TabSheetMDFe);
    PageControl1->setActivePage(TabSheetMDFe);
    for (ui::Button* b : {btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso, BtnCertificados}) b->setVisible(false);
    for (ui::Button* b : {btnEncerra, btnPreview, btnExporta}) b->setVisible(true);
    Panel4->setVisible(true);
    LblDanfeDacte->setText(u("DAMDFE"));
    // Closed first so that the query runs again and picks up the ids now under key 16.
    Q_MDFe.Close();
    Q_MDFe.Open();
    leParametrosPagina();
    if (Q_MDFe.IsEmpty()) {
        ui::warning(u(kMsgNenhumDocumento));
        return false;
    }
    configuraManager();
    try {
        // The emitter is taken from the row the list stands on after opening, the first one. A
        // failure here is shown to the user but does not keep the page from opening.
        cliente_->configurarManager(parametros_, Q_MDFe.FieldByName("EMITENTE_CNPJ").asString());
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
    VerificaVencimentoCertificado("mdfe");
    carregarMotivosContingencia();
    // Silences the combo until the method returns, so filling it does not set off its change
    // handlers.
    const QSignalBlocker bloqueio(comboModo);
    // The order is part of the contract: transmissaoMDFe turns the position, 0 or 1, into the form
    // of emission.
    comboModo->setItems({u("Normal"), u("Contingência")});
    comboModo->setItemIndex(0);
    return true;
}

// The screen opens only when the preparation found manifests.
void TF_eDoc::gerenciarMDFe() {
    if (prepararMDFe()) ShowModal();
}

// Collects the ids marked in the list and loads those manifests through selecionarMDFe. Walking
// the list moves its cursor, which goes back to the first row.
std::vector<MDFeSelecionado> TF_eDoc::selecionarMDFeMarcados() {
    std::vector<double> ids;
    if (Q_MDFe.Active()) {
        for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next())
            if (Q_MDFe.FieldByName("SEL").asFloat() == 1) ids.push_back(Q_MDFe.FieldByName("ID_MDFE").asFloat());
        Q_MDFe.First();
    }
    // A closed list counts as nothing marked. Key 1 is emptied in that case so that it does not
    // keep the ids of an earlier selection.
    if (ids.empty()) {
        LimpaClausulaIn(1);
        return {};
    }
    return selecionarMDFe(ids);
}

// Writes Valor into SEL of every row: 1 marks, 0 clears.
void TF_eDoc::marcarTodosMDFe(int Valor) {
    if (!Q_MDFe.Active()) return;
    for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next()) {
        Q_MDFe.Edit();
        Q_MDFe.FieldByName("SEL").setAsFloat(Valor);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

void TF_eDoc::inverterSelecaoMDFe() {
    if (!Q_MDFe.Active()) return;
    for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next()) {
        Q_MDFe.Edit();
        // Any value other than 1 counts as unmarked and becomes 1.
        Q_MDFe.FieldByName("SEL").setAsFloat(Q_MDFe.FieldByName("SEL").asFloat() == 1 ? 0 : 1);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

// The list reopened with exactly these manifests marked.
void TF_eDoc::remarcarSelecaoMDFe(const std::vector<double>& Ids) {
    if (!Q_MDFe.Active()) return;
    // Reopening shows the situation the manifests have after the run. One that no longer meets the
    // query's conditions drops out of the list.
    Q_MDFe.Close();
    Q_MDFe.Open();
    for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next()) {
        Q_MDFe.Edit();
        // Writes the 0 as well as the 1, because the rows come back marked: with ids {7} and a
        // list of 7 and 9, 9 has to be cleared. An empty list of ids leaves nothing marked.
        Q_MDFe.FieldByName("SEL").setAsFloat(std::find(Ids.begin(), Ids.end(), Q_MDFe.FieldByName("ID_MDFE").asFloat()) != Ids.end() ? 1 : 0);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

// Creates the transmission at first use and keeps it. It dereferences cliente_, which must be set
// by then.
TransmissaoMDFe& TF_eDoc::transmissaoMDFe() {
    if (!transmissaoMDFe_)
        transmissaoMDFe_ = std::make_unique<TransmissaoMDFe>(
            *cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); }, compositorMDFe);
    // Read again at every call, so a mode or reason changed on the screen since the last run
    // applies to the next one.
    transmissaoMDFe_->forma = formaEmissaoMDFe(comboModo->ItemIndex());
    transmissaoMDFe_->motivo = motivoContingencia();
    return *transmissaoMDFe_;
}


namespace {
// Keeps the ids apart from the list, whose rows are replaced when it is reopened.
std::vector<double> idsMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    std::vector<double> ids;
    for (const MDFeSelecionado& m : Selecao) ids.push_back(m.id_mdfe);
    return ids;
}
} // namespace

// Send and resolve of the marked manifests; afterwards the same manifests are marked again (also
// when the run refused them, so the user's marks are not lost).
void TF_eDoc::enviarMDFeFacade() {
    // Taken before the run, since the reopening afterwards marks everything and would lose the
    // user's choice.
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    transmissaoMDFe().enviarMDFe(selecao);
    remarcarSelecaoMDFe(idsMDFe(selecao));
}

// Follows the same path as sending: copy the marks, run, reopen and mark again.
void TF_eDoc::resolverMDFeFacade() {
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    transmissaoMDFe().resolverMDFe(selecao);
    remarcarSelecaoMDFe(idsMDFe(selecao));
}

// "Encerra": each marked manifest closed at the emitter's place, the marks restored in every case.
void TF_eDoc::encerrarFacade() {
    if (!contextoMDFe()) return;
    // Asked before the log is cleared and the buttons are disabled, so a refusal leaves the screen
    // as it was.
    if (ui::confirm(u("Deseja realmente Encerrar esta(s) MDFe(s)?")) != ui::mrYes) return;
    RichProgresso->clear();
    habilitarBotoes(false, false);
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    const std::vector<double> ids = idsMDFe(selecao);
    try {
        EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
        // An exception ends the loop: with three marked and the second failing, the first has been
        // processed and the third is not tried.
        for (const MDFeSelecionado& m : selecao) eventos.encerrarDocumentoMDFe(m.id_mdfe);
        remarcarSelecaoMDFe(ids);
    } catch (const std::exception& e) {
        // The list is refreshed on this path too, and the error is then written to the log in red
        // after a blank line.
        remarcarSelecaoMDFe(ids);
        exibirLog("", CorLog::Vermelho);
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // Placed after the catch so that the buttons come back both after a normal run and after a
    // logged failure.
    habilitarBotoes(true, true);
}

// The e-mail of each marked manifest (authorised or cancelled) to its parties.
void TF_eDoc::reenviarEmailMDFe() {
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    // The selection is judged before the question is asked, so the user does not confirm a run
    // that would be refused.
    if (const auto aviso = verificaSelecaoReenviarEmailMDFe(selecao)) {
        ui::warning(u(*aviso));
        return;
    }
    if (ui::confirm(u("Deseja reenviar o email da MDFe?")) != ui::mrYes) return;
    RichProgresso->clear();
    habilitarBotoes(false, false);
    EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
    for (const MDFeSelecionado& m : selecao) eventos.enviarEmailMDFe(m.chave_acesso, m.id_mdfe, numeroDocumentoTexto(m.numero_mdfe));
    habilitarBotoes(true, true);
}

} // namespace orbek
