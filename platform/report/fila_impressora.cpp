/*
 * Counts the active jobs of a printer's queue and waits for it to empty. The count comes from the
 * reader installed through setPrinterQueueReader or, when none is set, from CUPS. Failures on the
 * CUPS path are thrown as PrinterQueueError, so they cannot be taken for an empty queue.
 */
#include "platform/report/fila_impressora.h"

#include <cups/cups.h>

#include <utility>

namespace orbek::report {

namespace {

std::function<int(const QString&)>& leitor() {
    static std::function<int(const QString&)> f;
    return f;
}

int contaCups(const QString& printerName) {
    const QByteArray nome = printerName.trimmed().toUtf8();
    if (nome.isEmpty())
        throw PrinterQueueError(QStringLiteral("Nenhuma impressora informada: não foi possível ler a fila de impressão."));
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    // cupsGetDest returns a pointer into the list, so only the yes or no is kept before the list
    // is freed.
    const bool existe = cupsGetDest(nome.constData(), nullptr, n, destinos) != nullptr;
    cupsFreeDests(n, destinos);
    if (!existe)
        throw PrinterQueueError(QStringLiteral("Não foi possível ler a fila da impressora \"%1\": a impressora não foi encontrada.")
                                    .arg(printerName.trimmed()));
    cups_job_t* trabalhos = nullptr;
    // The 0 asks for the jobs of all users, not just the current one.
    const int total = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, nome.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    if (total < 0) {
        const QString erro = QString::fromUtf8(cupsLastErrorString());
        throw PrinterQueueError(QStringLiteral("Não foi possível ler a fila da impressora \"%1\": %2").arg(printerName.trimmed(), erro));
    }
    cupsFreeJobs(total, trabalhos);
    return total;
}

} // namespace

int QuantidadeTrabalhosImpressora(const QString& printerName) {
    if (leitor())
        return leitor()(printerName);
    return contaCups(printerName);
}

void setPrinterQueueReader(std::function<int(const QString&)> reader) { leitor() = std::move(reader); }

void waitForEmptyQueue(const QString& printerName, const std::function<void()>& pause) {
    // Runs once even when the queue is already empty. The loop ends when the count reaches 0 or
    // when the reader or pause throws.
    pause();
    while (QuantidadeTrabalhosImpressora(printerName) > 0)
        pause();
}

} // namespace orbek::report
