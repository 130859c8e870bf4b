// The manager screen's print of notes on paper forms and the cancellation of printed notes.
#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"
#include "edoc/screens/u_edoc_dialogos.h"
#include "edoc/prints/u_edoc_formulario.h"
#include "edoc/screens/regras_cancelamento.h"
#include "edoc/prints/u_layout_nota_fiscal.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/report/printer_choice.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

namespace orbek {

using ui::u;

// The returned query is consumed at once: ImprimirNotasFormulario turns it into a list of ids
// before doing anything else.
void TF_eDoc::btnImprimeNotaClick(QObject*) { ImprimirNotasFormulario(selecionarNFe()); }

// Creates the layout screen without showing it, only to have it set the paper form by name, width
// and height in centimetres. ImprimirNotasFormulario calls this before printing.
void TF_eDoc::AtribuiPropriedadesImpressora() {
    auto* layouts = ui::create<TF_LayoutNotaFiscal>(this);
    try {
        layouts->SetCustomForm(QString::fromLatin1(kFormularioNota), kLarguraFormularioNotaCm, kAlturaFormularioNotaCm);
    } catch (...) {
        // The pointer is a raw one that stack unwinding does not release, so the screen is freed
        // here before the exception goes on.
        layouts->Free();
        throw;
    }
    layouts->Free();
}

// Returns the printer for the paper forms. Without a stored preference the name passed on is
// empty, and chosenPrinterName settles the choice.
QString TF_eDoc::impressoraFormulario() const {
    std::string preferida;
    // The query must be open, have a row and contain the column before the value is read.
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty() && Q_UsuarioPreferencias.FindField("IMPRESSORA"))
        preferida = AparaTexto(Q_UsuarioPreferencias.FieldByName("IMPRESSORA").asString());
    return report::chosenPrinterName(QString::fromStdString(preferida));
}

// The ids are taken once at the start and serve the check, the print and the new selection at the
// end.
void TF_eDoc::ImprimirNotasFormulario(db::Query& Selecao) {
    const std::vector<double> ids = idsSelecao(Selecao);
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // A refusal shows its message and returns, without preparing the printer or selecting the list
    // again.
    if (const auto aviso = ValidarSelecaoImpressao(banco, ids)) {
        ui::warning(u(*aviso));
        return;
    }
    try {
        AtribuiPropriedadesImpressora();
        // Reads the number of the first selected note, with null turned into 0. ids.front() needs
        // at least one id, and the value below needs a returned row.
        const db::Result r = banco.execute("select coalesce(numero_documento, 0) from orbek_nfe.nota_fiscal where id_nota_fiscal = $1",
                                           {ids.front()});
        auto* numero = ui::create<TF_eDocValidaNumeroNota>(this);
        numero->v_numero_nota = db::toNumber(PQgetvalue(r.get(), 0, 0));
        // Only mrOk starts the print. The dialog is freed by this call, so numero must not be used
        // afterwards.
        if (ui::showModalAndFree(numero) == ui::mrOk) {
            const ResultadoImpressaoFormulario feito = imprimirNotasFormulario(banco, ids, impressoraFormulario());
            // A failure can come back inside the result as well as by exception; both are shown to
            // the user.
            if (feito.erro) ui::error(u(*feito.erro));
        }
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
    // Reached after a print, a dismissed dialog or a caught error, so the notes are selected again
    // in all three cases.
    reselecionarDocumentos(ids);
}

// With (true, false) on the Romaneio tab all four buttons are on; with (false, true) only the last
// two are; with (false, false) none is.
void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    BtnCancelaIntegral->setEnabled(habilitar);
    // The tab is read at the moment of the call, so a later change of tab is not followed by this
    // line.
    BtnCancelaFormulario->setEnabled(habilitar && PageControl1->activePage() == TabSheetRomaneio);
    // The receipts and documents of the printed notes stay reachable after a failure.
    btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
}

// The argument ends up in the dialog's imprime field: 0 for this button, 1 for the next.
void TF_eDoc::BtnCancelaIntegralClick(QObject*) { cancelarImpressao(0); }
void TF_eDoc::BtnCancelaFormularioClick(QObject*) { cancelarImpressao(1); }

// An empty result means that the selection was refused and the user has already seen why, so the
// caller just returns.
std::optional<VerificacaoCancelamento> TF_eDoc::verificarSelecaoCancelamentoNFe() {
    std::vector<NotaCancelamento> selecao;
    for (const NotaSelecionadaNFe& n : lerSelecaoNFe(selecionarNFe())) {
        NotaCancelamento c;
        // Assigns only the base part, leaving the fields that NotaCancelamento adds at their
        // initial values.
        static_cast<NotaSelecionadaNFe&>(c) = n;
        selecao.push_back(c);
    }
    VerificacaoCancelamento v =
        verificaSelecaoCancelamento(selecao, codigoModoAtualNFe(), V_ValidaSigSifApuracaoFechamentoAbate, V_ExistGuiaRecolhimento);
    // The information messages come first and appear even if the warning below then refuses the
    // selection.
    for (const std::string& i : v.informacoes) ui::information(u(i));
    if (v.aviso) {
        ui::warning(u(*v.aviso));
        return std::nullopt;
    }
    return v;
}

// Checks the selection, asks for confirmation, lets the dialog collect the decision, then cancels
// note by note. The dialog reports back through the shared dadosCancelamentoEDoc.
void TF_eDoc::cancelarImpressao(int pImprime) {
    const std::optional<VerificacaoCancelamento> verificacao = verificarSelecaoCancelamentoNFe();
    if (!verificacao) return;
    const VerificacaoCancelamento& v = *verificacao;
    std::vector<double> ids;
    // The ids come from the notes the check returned, not from the grid again.
    for (const NotaCancelamento& n : v.notas) ids.push_back(n.id_nota_fiscal);
    try {
        if (ui::confirm(u("Deseja realmente Cancelar esta(s) Nota(s)?")) == ui::mrYes) {
            std::vector<DocumentoCancelamento> docs = lerDocumentosCancelamento(ids);
            // The first document's company stands for the whole selection; with no document the
            // screen's own company is used.
            const double empresa = docs.empty() ? vCodigoEmpresa : docs.front().codigo_empresa;
            auto* dialogo = ui::create<TF_eDocCancelamento>(this, docs, pagina_ == Pagina::Romaneio, empresa, utilizaNFe_);
            dialogo->imprime = pImprime;
            // The shared record outlives the dialog, so text and flag are reset first. Otherwise a
            // previous cancellation's flag could be taken for this one's answer.
            dadosCancelamentoEDoc().justificativa.clear();
            dadosCancelamentoEDoc().cancelamento_nota = false;
            habilitaControlesImpressao(false, false);
            dialogo->MemoJustificativaCancelamento->setText({});
            ui::showModalAndFree(dialogo);
            // Read from the shared record because the dialog has already been freed.
            if (dadosCancelamentoEDoc().cancelamento_nota)
                for (const double id : ids) {
                    // An AvisoCancelamento concerns one note, so it is shown and the loop goes on.
                    // Another exception leaves the loop for the red log.
                    try {
                        CancelarNotaImpressa(id);
                    } catch (const AvisoCancelamento& a) {
                        ui::warning(u(a.what()));
                    }
                }
        }
        if (dadosCancelamentoEDoc().cancelamento_nota && TabSheetNFe->isVisible()) {
            GroupCancelamento->setVisible(true);
            GroupCancelamento->setFixedHeight(50);
        }
        reselecionarDocumentos(ids);
    } catch (const std::exception& e) {
        // Notes handled before the error may have changed, so the list is selected again here too.
        reselecionarDocumentos(ids);
        exibirLog("");
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // Runs after a refusal of the confirmation, after a cancellation and after a caught error,
    // undoing the disabling done before the dialog.
    habilitaControlesImpressao(true, false);
}

// The country stays 0 when the setting is null or can't be read, so a configuration problem does
// not block the cancellation.
void TF_eDoc::CancelarNotaImpressa(double IdNotaFiscal) {
    double pais = 0;
    try {
        const db::Value v = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        pais = v.isNull() ? 0 : v.toDouble();
    } catch (const std::exception&) {
        pais = 0;
    }
    // The called function gets the message box as a callback, so it can report an error without
    // knowing this screen.
    cancelarNotaImpressa(IdNotaFiscal, pais, [](const std::string& m) { ui::error(u(m)); });
}

} // namespace orbek
