// The manager screen's freight letters of the selected CT-es and the delivery receipts of the
// selected notes.
#include "edoc/prints/carta_frete.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/prints/u_edoc_formulario_comprovantes.h"
#include "forms/u_preview.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QCheckBox>
#include <QMessageBox>

namespace orbek {

using ui::u;

namespace {

// The reprint question with its "Modo Rascunho." box (ticked): nullopt for No, else the box.
std::optional<bool> perguntaReimpressaoCartaFrete(QWidget* Pai, const std::string& Texto) {
    // The box is built by hand because the answer has two parts, the button and the tick.
    QMessageBox caixa(QMessageBox::Question, u(kTituloReimpressaoCartaFrete), u(Texto), QMessageBox::Yes | QMessageBox::No, Pai);
    auto* rascunho = new QCheckBox(u(kModoRascunhoCartaFrete), &caixa);
    rascunho->setChecked(true);
    caixa.setCheckBox(rascunho);
    if (caixa.exec() != QMessageBox::Yes) return std::nullopt;
    // The tick box belongs to caixa, which is destroyed on return, so its state is read now. Yes
    // with the box unticked returns an optional that holds false, which is not the same as the
    // empty one for "don't reprint".
    return rascunho->isChecked();
}

} // namespace

// Gathers what the printing code needs from the screen: printer, preview, reprint question and
// warnings. The preview and the question capture this, so the options must not outlive the form.
OpcoesCartaFrete TF_eDoc::opcoesCartaFrete(bool p_imprimir) {
    OpcoesCartaFrete o;
    o.imprimir = p_imprimir;
    o.impressora = impressoraFormulario();
    o.visualizar = [this](std::shared_ptr<const report::Document> d) { MostraPreview(this, std::move(d)); };
    o.perguntarReimpressao = [this](const std::string& t) { return perguntaReimpressaoCartaFrete(this, t); };
    o.aviso = [](const std::string& m) { ui::warning(u(m)); };
    return o;
}

void TF_eDoc::imprimeCartaFrete(bool p_imprimir) {
    habilitarBotoes(false, false);
    try {
        std::vector<double> ids;
        // The selection is read inside the try, so a failure there is logged as well and the
        // buttons are still enabled at the end.
        for (const CTeSelecionado& c : selecionarCTe()) ids.push_back(c.id_cte);
        imprimirCartasFrete(db::databaseByAlias(db::kDataBaseAlias), ids, opcoesCartaFrete(p_imprimir));
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

void TF_eDoc::btnComprovanteClick(QObject*) {
    // A failed receipt run ends quietly on the screen; its reason goes to the log.
    try {
        db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
        const std::vector<double> notas = idsSelecao(selecionarNFe());
        // The notes are checked before the dialog opens, so the user isn't asked for options on a
        // selection that can't be printed.
        if (const auto aviso = verificarSelecaoComprovante(banco, notas)) {
            ui::warning(u(*aviso));
            return;
        }
        auto* dialogo = ui::create<TF_eDoc_Impressao_Comprovantes>(this);
        int resultado = ui::mrCancel;
        bool entrega = false, canhotos = false, visualiza = false;
        try {
            resultado = dialogo->ShowModal();
            // The choices are copied out while the dialog still exists, as it is freed before any
            // printing starts. The catch below frees it on an exception too and passes the error
            // to the outer handler.
            entrega = dialogo->cbxComprovanteEntrega->Checked();
            canhotos = dialogo->cbxRelacaoCanhotos->Checked();
            visualiza = dialogo->vVisualiza;
        } catch (...) {
            dialogo->Free();
            throw;
        }
        dialogo->Free();
        if (resultado != ui::mrOk) return;
        // The two reports are independent, and both, one or neither may be ticked. They run in
        // this order, so an exception in the first means the second isn't produced.
        if (entrega) imprimeComprovante(notas, kLinhasComprovante, visualiza);
        if (canhotos) imprimeRelacaoCanhotos(notas, visualiza);
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

void TF_eDoc::imprimeComprovante(const std::vector<double>& Notas, int linhas, bool Visualiza) {
    const auto doc = relatorioComprovantes(db::databaseByAlias(db::kDataBaseAlias), Notas, linhas);
    // No report, or one without pages, ends here without a message, so that neither an empty
    // preview nor an empty print job is started.
    if (!doc || doc->pageCount() == 0) return;
    if (Visualiza)
        MostraPreview(this, doc);
    else
        report::printTo(*doc, impressoraFormulario());
}

// Follows the same path as imprimeComprovante, but just a null report stops it: the page count is
// not looked at.
void TF_eDoc::imprimeRelacaoCanhotos(const std::vector<double>& Notas, bool Visualiza) {
    const auto doc = relatorioCanhotos(db::databaseByAlias(db::kDataBaseAlias), Notas);
    if (!doc) return;
    if (Visualiza)
        MostraPreview(this, doc);
    else
        report::printTo(*doc, impressoraFormulario());
}

} // namespace orbek
