#pragma once
// The text-mode printer of slips and pre-printed forms: a job of character pages composed with
// Abrir, Imp / ImpF and Novapagina, then printed through the set-up dialog (Setup), saved as a
// text file (gerarTXT) and ended with Fechar. The settings stay on the printer between jobs; the
// page size, spacing and pitch are taken when a job opens.
#include "platform/textprint/escp.h"
#include "platform/textprint/preview.h"
#include "platform/textprint/setup_dialog.h"
#include "platform/textprint/spooler.h"
#include "platform/textprint/text_document.h"
#include "platform/textprint/text_file.h"

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace orbek::textprint {

class TextPrinter {
public:
    int TamanhoQteLinhas() const { return geometry_.lines; }
    void setTamanhoQteLinhas(int lines);  // from 1
    int TamanhoQteColunas() const { return geometry_.columns; }
    void setTamanhoQteColunas(int columns);  // from 1
    LinesPerInch TamanhoQteLPP() const { return geometry_.lpp; }
    void setTamanhoQteLPP(LinesPerInch lpp) { geometry_.lpp = lpp; }
    Pitch FonteTamanhoPadrao() const { return geometry_.pitch; }
    void setFonteTamanhoPadrao(Pitch pitch) { geometry_.pitch = pitch; }
    // Kept for the callers that set it: on this system every print goes through the print queue.
    bool UsaGerenciadorImpr() const { return usaGerenciadorImpr_; }
    void setUsaGerenciadorImpr(bool on) { usaGerenciadorImpr_ = on; }
    int NumerodeCopias() const { return copies_; }
    void setNumerodeCopias(int copies);  // from 1
    // The print queue; empty until chosen (the set-up dialog then offers the system's default).
    const std::string& queue() const { return queue_; }
    void setQueue(std::string queue) { queue_ = std::move(queue); }
    // With the preview switch on, Setup shows the preview before the dialog.
    bool preview() const { return preview_; }
    void setPreview(bool on) { preview_ = on; }
    // The job's title in the print queue.
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // Starts a job of one empty page with the current settings (an unfinished job is dropped).
    void Abrir();
    bool isOpen() const { return job_.has_value(); }
    // A text at a line and column (both from 1) of the current page; see TextDocument::write.
    void Imp(int linha, int coluna, std::string_view texto);
    void ImpF(int linha, int coluna, std::string_view texto, Attributes atributos);
    void Novapagina();
    // The set-up dialog for the composed job: true when it was printed ("Imprimir": the pages as
    // ESC/P to the chosen queue, which stays chosen, with the chosen copies); false when cancelled.
    // A refused queue or a failed spool raises TextPrintError.
    bool Setup(QWidget* parent = nullptr);
    // Setup in two steps, for a caller that must not hold anything while the dialog is open: the
    // dialog alone (true when "Imprimir" was chosen; the queue and copies stay chosen), then the
    // job to the chosen queue. A refused queue or a failed spool raises TextPrintError.
    bool Escolhe(QWidget* parent = nullptr);
    void Envia();
    // The composed pages as a text file (see text_file.h); raises when it cannot be written.
    void gerarTXT(const std::string& nome);
    // Ends the job and releases its pages; harmless without one (also after a failure).
    void Fechar();

    // The open job's pages, for reading (raises without an open job).
    const TextDocument& document() const;

private:
    TextDocument& openJob(const char* operation);

    PageGeometry geometry_;
    bool usaGerenciadorImpr_ = true;
    int copies_ = 1;
    std::string queue_;
    bool preview_ = false;
    std::string title_ = "Gerado por RDprint";
    std::optional<TextDocument> job_;
};

} // namespace orbek::textprint
