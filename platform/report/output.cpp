#include "platform/report/output.h"

#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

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

} // namespace

void writePdf(const Document& document, const QString& path) {
    if (document.pageCount() == 0)
        throw ReportError(QStringLiteral("O relatório não tem páginas para gravar."));
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("ORBEK - Sistemas Corporativos"));
    writer.setResolution(1200);
    writer.setPageLayout(document.page.fullPageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    painter.setRenderHint(QPainter::Antialiasing);
    paintPages(document, painter, 0, document.pageCount() - 1, [&] { writer.newPage(); });
    if (!painter.end())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    if (QFileInfo(path).size() == 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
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
