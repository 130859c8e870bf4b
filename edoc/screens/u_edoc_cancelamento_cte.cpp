// The manager screen's CT-e cancellation (the cancel facade's CT-e branch), the cargo-insurance
// endorsement step and its "Averbar Seguro" buttons, and the undo of a CT-e's invoicing.
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"

#include "edoc/cte/averbacao_cte.h"
#include "edoc/cte/cancelamento_cte.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace orbek {

namespace {

using ui::u;

// Keeps the order of the selection. The ids outlast the grid's refresh, which is why the callers
// use them to mark the same CT-es again afterwards.
std::vector<double> idsDe(const std::vector<CTeSelecionado>& Selecao) {
    std::vector<double> ids;
    for (const CTeSelecionado& c : Selecao) ids.push_back(c.id_cte);
    return ids;
}

} // namespace

// Both "Averbar Seguro" buttons share one handler, which works on the selected CT-es and not on
// the button that was pressed.
void TF_eDoc::montarBotoesCTe(QBoxLayout* CTe, QBoxLayout* Viagem) {
    btnAverbarSeguroManual = new ui::Button(TabSheetCTe, QStringLiteral("btnAverbarSeguroManual"), u("Averbar Seguro"));
    btnAverbarSeguro = new ui::Button(TabSheetViagem, QStringLiteral("btnAverbarSeguro"), u("Averbar Seguro"));
    btnDesfazerFaturamentoCTe =
        new ui::Button(TabSheetViagem, QStringLiteral("btnDesfazerFaturamentoCTe"), u("Desfazer Manifestação"));
    CTe->addWidget(btnAverbarSeguroManual);
    Viagem->addWidget(btnAverbarSeguro);
    Viagem->addWidget(btnDesfazerFaturamentoCTe);
    btnAverbarSeguroManual->OnClick = [this](QObject* s) { btnAverbarSeguroClick(s); };
    btnAverbarSeguro->OnClick = [this](QObject* s) { btnAverbarSeguroClick(s); };
    btnDesfazerFaturamentoCTe->OnClick = [this](QObject* s) { btnDesfazerFaturamentoCTeClick(s); };
}

void TF_eDoc::cancelarCTeFacade() {
    // Declared outside the try so that the catch block can mark the same CT-es again. It is still
    // empty if the selection itself failed.
    std::vector<double> ids;
    try {
        const std::vector<CTeSelecionado> selecao = selecionarCTe();
        ids = idsDe(selecao);
        // The manager's current mode from its status, as for the notes (asked only when a CT-e of
        // the selection was sent in SCAN).
        const bool scan = std::any_of(selecao.begin(), selecao.end(), [](const CTeSelecionado& c) { return c.forma_emissao == 3; });
        const VerificacaoCancelamentoCTe v = verificaSelecaoCancelamentoCTe(selecao, scan ? codigoModoAtualNFe() : 1);
        if (v.aviso) {
            ui::warning(u(*v.aviso));
            return;
        }
        if (ui::confirm(u(kMsgConfirmaCancelamentoCTe)) != ui::mrYes) return;
        RichProgresso->clear();
        // The answer object is shared between cancellations, so the previous justification and
        // flag are cleared before the dialog can fill them in.
        dadosCancelamentoEDoc().justificativa.clear();
        dadosCancelamentoEDoc().cancelamento_nota = false;
        // The returns above come before the buttons are disabled and need no clean-up. From here
        // on each way out has to enable them again, as the refused dialog below does for itself.
        habilitarBotoes(false, false);
        if (!dialogoCancelamentoDocumento()) {
            habilitarBotoes(true, true);
            return;
        }
        consultarStatusCTe();
        CancelamentoCTe cancelamento(*cliente_, transmissaoCTe(), [this](const std::string& t, CorLog c) { exibirLog(t, c); });
        for (const CTeSelecionado& c : selecao) {
            // An AvisoCancelamento concerns one CT-e: the user is warned and the loop goes on. Any
            // other exception is shown and thrown again, which ends the loop. With three CT-es, a
            // warning on the second still lets the third be tried; an error on the second skips
            // the third and the insurance step, while the first keeps its result.
            try {
                cancelamento.cancelarCTe(c.id_cte);
            } catch (const AvisoCancelamento& a) {
                ui::warning(u(a.what()));
            } catch (const std::exception&) {
                ui::error(u(kMsgErroCancelamentoCTe));
                throw;
            }
        }
        reselecionarCTe(consultaCTeAtiva(), ids);
        processarAverbacaoSeguro(ids);
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        // Also reached by the exception thrown again in the loop. The query is refreshed even so,
        // since CT-es handled before the failure may have changed.
        reselecionarCTe(consultaCTeAtiva(), ids);
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

// Runs the insurance step for the given CT-es and marks the result in the grid. Errors of the step
// are logged here and not passed on, so a failed endorsement doesn't turn a finished cancellation
// into an error. A portaAverbacao that has been set takes the place of the web service port.
void TF_eDoc::processarAverbacaoSeguro(const std::vector<double>& Ids) {
    const PortaAverbacao porta = portaAverbacao ? PortaAverbacao(portaAverbacao) : PortaAverbacao([this] {
        return GetATMWebSvrPortType(vCodigoEmpresa, {}, http_);
    });
    AverbacaoCTe averbacao([this](const std::string& t, CorLog c) { exibirLog(t, c); }, porta,
                           [this] { consultarStatusCTe(); });
    // Starts as the ids received, so that after a failure the same CT-es are marked; on success
    // the step's own list replaces them.
    std::vector<double> marcados = Ids;
    try {
        // The orbek:: prefix is needed because the member selecionarCTe hides the free function
        // that takes ids. An empty list skips that call.
        marcados = averbacao.processarAverbacaoSeguro(Ids.empty() ? std::vector<CTeSelecionado>{} : orbek::selecionarCTe(Ids));
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    reselecionarCTe(consultaCTeAtiva(), marcados);
}

void TF_eDoc::btnAverbarSeguroClick(QObject*) {
    if (FSemControle) {
        ui::warning(u(kMsgAverbacaoSemControle));
        return;
    }
    RichProgresso->clear();
    exibirLog(kMsgIniciandoAverbacao, CorLog::Preto);
    try {
        processarAverbacaoSeguro(idsDe(selecionarCTe()));
    } catch (const std::exception& e) {
        // The step writes its own errors; what failed before it (the selection) is written here.
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

void TF_eDoc::btnDesfazerFaturamentoCTeClick(QObject*) {
    std::vector<double> ids;
    try {
        // Inside the try, so that an exception from the permission check is handled like the later
        // ones.
        VerificaPermissaoCTe();
        const std::vector<CTeSelecionado> selecao = selecionarCTe();
        ids = idsDe(selecao);
        if (const auto aviso = verificaSelecaoDesfazerFaturamentoCTe(selecao)) {
            ui::warning(u(*aviso));
            return;
        }
        if (ui::confirm(u(kMsgConfirmaDesfazerCTe)) != ui::mrYes) return;
        habilitarBotoes(false, false);
        // With no current trip row the trip id is 0. This and the next value are read once, before
        // the loop, and apply to all the selected CT-es.
        const double viagem = Q_Viagem.Active() && !Q_Viagem.Eof() ? Q_Viagem.FieldByName("ID_CTE_VIAGEM").asFloat() : 0;
        const bool romaneioComCTe = Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.Eof();
        // There is no catch for a single CT-e: the first failure stops the loop, and those already
        // undone stay undone.
        for (const CTeSelecionado& c : selecao) desfazerFaturamentoCTe(viagem, c.id_cte, romaneioComCTe);
        ui::information(u("Processamento Concluído!"));
        // Success leaves nothing marked, while a failure marks the original selection again.
        reselecionarCTe(consultaCTeAtiva(), {});
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        reselecionarCTe(consultaCTeAtiva(), ids);
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

} // namespace orbek
