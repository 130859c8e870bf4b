#pragma once
// The number of jobs waiting in a printer's queue, read from the print system (CUPS). Documents
// printed one after the other wait for the queue to empty between them, so they reach the
// printer in order. Tests put a fake in place of the print system.
#include <QString>

#include <functional>
#include <stdexcept>

namespace orbek::report {

// A queue that cannot be read (no such printer, print system unreachable): the message is meant
// for the user.
class PrinterQueueError : public std::runtime_error {
public:
    explicit PrinterQueueError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Jobs not yet completed in the queue of the printer of that name. Throws PrinterQueueError when
// the queue cannot be read.
int QuantidadeTrabalhosImpressora(const QString& printerName);

// Replaces the print system (tests answer the count themselves, or throw PrinterQueueError); an
// empty function restores CUPS.
void setPrinterQueueReader(std::function<int(const QString& printerName)> reader);

// Waits until the printer's queue is empty: `pause` runs between readings (half a second on the
// workstation; tests pass a function that only counts). Throws PrinterQueueError as the reader.
void waitForEmptyQueue(const QString& printerName, const std::function<void()>& pause);

} // namespace orbek::report
