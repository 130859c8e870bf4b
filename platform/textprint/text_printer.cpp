/*
 * Composes one text job at a time and hands it to the preview, the print queue or a file. Abrir
 * creates the document from the current geometry; the writing, printing and saving calls reach it
 * through openJob, which raises TextPrintError when no job is open. Printing is split so that
 * Escolhe settles the queue and copies and Envia sends the job with them. Sending leaves the job
 * open, so it can be printed again or saved until Fechar or another Abrir drops it.
 */
#include "platform/textprint/text_printer.h"

namespace orbek::textprint {

void TextPrinter::setTamanhoQteLinhas(int lines) {
    if (lines < 1)
        throw TextPrintError("Quantidade de linhas da página inválida: " + std::to_string(lines) + ".");
    geometry_.lines = lines;
}

void TextPrinter::setTamanhoQteColunas(int columns) {
    if (columns < 1)
        throw TextPrintError("Quantidade de colunas da página inválida: " + std::to_string(columns) + ".");
    geometry_.columns = columns;
}

void TextPrinter::setNumerodeCopias(int copies) {
    if (copies < 1)
        throw TextPrintError("Número de cópias inválido: " + std::to_string(copies) + ".");
    copies_ = copies;
}

TextDocument& TextPrinter::openJob(const char* operation) {
    if (!job_)
        throw TextPrintError(std::string("A impressão em modo texto não foi aberta (") + operation +
                             " sem Abrir).");
    return *job_;
}

const TextDocument& TextPrinter::document() const {
    if (!job_)
        throw TextPrintError("A impressão em modo texto não foi aberta.");
    return *job_;
}

void TextPrinter::Abrir() {
    job_.reset();
    job_.emplace(geometry_);
}

void TextPrinter::Imp(int linha, int coluna, std::string_view texto) {
    openJob("Imp").write(linha, coluna, texto);
}

void TextPrinter::ImpF(int linha, int coluna, std::string_view texto, Attributes atributos) {
    openJob("ImpF").write(linha, coluna, texto, atributos);
}

void TextPrinter::Novapagina() {
    openJob("Novapagina").newPage();
}

bool TextPrinter::Setup(QWidget* parent) {
    if (!Escolhe(parent)) return false;
    Envia();
    return true;
}

bool TextPrinter::Escolhe(QWidget* parent) {
    // Asked for first, so a missing job raises before any window opens.
    const TextDocument& job = openJob("Setup");
    if (preview_)
        showPreview(job, parent);
    SetupChoice choice;
    choice.queues = spooler().queues();
    // A queue set earlier wins over the system's default.
    choice.queue = queue_.empty() ? spooler().defaultQueue() : queue_;
    choice.copies = copies_;
    if (askSetup(choice, [&] { showPreview(job, parent); }, parent) != SetupAnswer::Imprimir)
        return false;
    // Reached after "Imprimir" alone: a cancelled dialog leaves the queue and copies as they were.
    queue_ = choice.queue;
    setNumerodeCopias(choice.copies);
    return true;
}

void TextPrinter::Envia() {
    spoolRaw({queue_, copies_, title_}, escpBytes(openJob("Envia")));
}

void TextPrinter::gerarTXT(const std::string& nome) {
    writeTextFile(openJob("gerarTXT"), nome);
}

void TextPrinter::Fechar() {
    job_.reset();
}

} // namespace orbek::textprint
