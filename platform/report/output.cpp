#include "platform/report/output.h"

#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <functional>
#include <utility>

namespace orbek::report {
namespace {

// Paints pages on a paged device whose page layout already matches the document.
template <class NewPage>
void paintPages(const Document& document, QPainter& painter, int from, int to, NewPage newPage) {
    for (int i = from; i <= to; ++i) {
        if (i > from)
            newPage();
        document.paintPage(i, painter);
    }
}

std::function<void(const Document&, const QString&, int)>& printTarget() {
    static std::function<void(const Document&, const QString&, int)> target;
    return target;
}

} // namespace

void setPrintTarget(std::function<void(const Document&, const QString&, int)> target) {
    printTarget() = std::move(target);
}

PdfPageWriter::PdfPageWriter(const QString& path, const QString& title) : path_(path) {
    {
        // The report may hold what it shows (names, documents, amounts): owner-only, whatever the
        // umask or the mode of the file it replaces.
        QFile probe(path);
        const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate, soDono) || !probe.setPermissions(soDono))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString()));
    }
    writer_ = std::make_unique<QPdfWriter>(path);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("ORBEK - Sistemas Corporativos"));
    writer_->setResolution(1200);
    painter_ = std::make_unique<QPainter>();
}

PdfPageWriter::~PdfPageWriter() {
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PdfPageWriter::add(const Document& document) {
    for (int i = 0; i < document.pageCount(); ++i) {
        if (pages_ == 0) {
            writer_->setPageLayout(document.page.fullPageLayout());
            if (!painter_->begin(writer_.get()))
                throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path_));
            painter_->setRenderHint(QPainter::Antialiasing);
        } else {
            writer_->setPageLayout(document.page.fullPageLayout());
            writer_->newPage();
        }
        document.paintPage(i, *painter_);
        ++pages_;
    }
}

void PdfPageWriter::finish() {
    if (pages_ == 0)
        throw ReportError(QStringLiteral("O relatório não tem páginas para gravar."));
    if (!painter_->end())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path_));
    if (QFileInfo(path_).size() == 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path_));
}

void writePdf(const Document& document, const QString& path) {
    if (document.pageCount() == 0)
        throw ReportError(QStringLiteral("O relatório não tem páginas para gravar."));
    PdfPageWriter writer(path, document.title);
    writer.add(document);
    writer.finish();
}

void print(const Document& document, QPrinter& printer, int fromPage, int toPage) {
    if (document.pageCount() == 0)
        throw ReportError(QStringLiteral("O relatório não tem páginas para imprimir."));
    int from = fromPage > 0 ? fromPage - 1 : 0;
    int to = toPage > 0 ? toPage - 1 : document.pageCount() - 1;
    from = std::clamp(from, 0, document.pageCount() - 1);
    to = std::clamp(to, from, document.pageCount() - 1);
    printer.setFullPage(true);
    printer.setPageLayout(document.page.fullPageLayout());
    if (printer.docName().isEmpty())
        printer.setDocName(document.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    paintPages(document, painter, from, to, [&] { printer.newPage(); });
    painter.end();
}

void printTo(const Document& document, const QString& printerName, int copies) {
    if (printTarget()) {
        if (document.pageCount() == 0)
            throw ReportError(QStringLiteral("O relatório não tem páginas para imprimir."));
        printTarget()(document, printerName, std::max(1, copies));
        return;
    }
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                    : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        throw ReportError(printerName.isEmpty()
                              ? QStringLiteral("Nenhuma impressora padrão está configurada.")
                              : QStringLiteral("Impressora não encontrada: %1").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, copies));
    print(document, printer);
}

} // namespace orbek::report
