/*
 * Checks a print job, then hands its bytes to the lp program and turns a failure into a
 * TextPrintError with a Portuguese message. A file is read whole and follows the same path as
 * bytes in memory. Queue listing and program start both go through the Spooler held in one shared
 * slot, so a replacement sees the same calls as the real one. The outcome of a run has three cases
 * that the error messages depend on: not started, started without an exit code (-1), and ended
 * with a code.
 */
#include "platform/textprint/spooler.h"

#include "platform/textprint/text_document.h"

#include <QFile>
#include <QPrinterInfo>
#include <QProcess>

#include <algorithm>

namespace orbek::textprint {
namespace {

// Waits this long for lp to start and to take the job.
constexpr int kLpStartMs = 30'000;
constexpr int kLpFinishMs = 120'000;

class LpSpooler final : public Spooler {
public:
    std::vector<std::string> queues() override {
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            names.push_back(name.toStdString());
        return names;
    }

    std::string defaultQueue() override { return QPrinterInfo::defaultPrinterName().toStdString(); }

    // Blocks the calling thread until the program ends or a limit runs out. Failures are reported
    // in the outcome and not thrown, but an empty argv raises std::out_of_range from at(0).
    SpoolOutcome run(const std::vector<std::string>& argv, std::string_view input) override {
        SpoolOutcome outcome;
        QProcess process;
        process.setProgram(QString::fromStdString(argv.at(0)));
        QStringList arguments;
        for (std::size_t i = 1; i < argv.size(); ++i)
            arguments << QString::fromStdString(argv[i]);
        process.setArguments(arguments);
        // Only the error output is used, so standard output is discarded.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted(kLpStartMs)) {
            outcome.errorText = process.errorString().toStdString();
            return outcome;
        }
        outcome.started = true;
        process.write(input.data(), static_cast<qint64>(input.size()));
        // Closes the input once the pending bytes are written. The program needs this end of input
        // to know that the job is complete.
        process.closeWriteChannel();
        if (!process.waitForFinished(kLpFinishMs)) {
            process.kill();
            // Collects the killed process before the QProcess is destroyed. The exit code stays
            // -1, which spoolRaw reports as a failure without a code.
            process.waitForFinished();
            outcome.errorText = "o programa não terminou a tempo";
            return outcome;
        }
        // Read whatever the result, so text may be present with exit code 0 too; spoolRaw ignores
        // it then.
        outcome.errorText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
        // After a crash the exit code has no meaning, so it is left at -1. The program's own error
        // text is preferred over the general message.
        if (process.exitStatus() != QProcess::NormalExit) {
            if (outcome.errorText.empty())
                outcome.errorText = "o programa terminou de forma anormal";
            return outcome;
        }
        outcome.exitCode = process.exitCode();
        return outcome;
    }
};

std::shared_ptr<Spooler>& spoolerSlot() {
    static std::shared_ptr<Spooler> slot;
    return slot;
}

std::string quotedQueue(const std::string& queue) { return "\"" + queue + "\""; }

} // namespace

void setSpooler(std::shared_ptr<Spooler> s) { spoolerSlot() = std::move(s); }

// Creates the lp spooler on first use and again after an empty pointer was set. The slot owns the
// object, so do not hold the reference across a setSpooler call.
Spooler& spooler() {
    if (!spoolerSlot())
        spoolerSlot() = std::make_shared<LpSpooler>();
    return *spoolerSlot();
}

// Each value is an argument of its own, so blanks in a queue or title need no quoting. Queue
// "caixa", 2 copies and no title give: lp -d caixa -n 2 -o raw.
std::vector<std::string> lpArguments(const PrintJob& job) {
    std::vector<std::string> argv{"lp", "-d", job.queue, "-n", std::to_string(job.copies), "-o", "raw"};
    if (!job.title.empty()) {
        argv.emplace_back("-t");
        argv.push_back(job.title);
    }
    return argv;
}

// The checks run in this order because front() needs a non-empty name, and the system is asked for
// its queues only once the name has a usable form.
void spoolRaw(const PrintJob& job, std::string_view bytes) {
    if (job.queue.empty())
        throw TextPrintError("Nenhuma impressora escolhida para a impressão.");
    if (job.queue.front() == '-')
        throw TextPrintError("Nome de impressora inválido: " + quotedQueue(job.queue) + ".");
    const std::vector<std::string> listed = spooler().queues();
    if (std::find(listed.begin(), listed.end(), job.queue) == listed.end())
        throw TextPrintError("A impressora " + quotedQueue(job.queue) + " não está entre as impressoras instaladas.");
    if (job.copies < 1)
        throw TextPrintError("Número de cópias inválido: " + std::to_string(job.copies) + ".");
    if (bytes.empty())
        throw TextPrintError("Nada a imprimir na impressora " + quotedQueue(job.queue) + ".");

    const SpoolOutcome outcome = spooler().run(lpArguments(job), bytes);
    // Becomes a suffix such as ": texto", or nothing, so the messages below end cleanly either
    // way.
    const std::string detail = outcome.errorText.empty() ? std::string() : ": " + outcome.errorText;
    if (!outcome.started)
        throw TextPrintError("Não foi possível iniciar a impressão na impressora " + quotedQueue(job.queue) +
                             " (lp)" + detail);
    // Started, but stopped by the time limit or ended abnormally; this must be tested before the
    // non-zero case, which would print -1 as a code.
    if (outcome.exitCode < 0)
        throw TextPrintError("A impressão na impressora " + quotedQueue(job.queue) + " falhou (lp)" + detail);
    if (outcome.exitCode != 0)
        throw TextPrintError("A impressão na impressora " + quotedQueue(job.queue) + " falhou (lp terminou com o código " +
                             std::to_string(outcome.exitCode) + ")" + detail);
}

void spoolRawFile(const PrintJob& job, const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        throw TextPrintError("Não foi possível ler o arquivo \"" + path + "\" para impressão: " +
                             file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so without this test a partly read file would
    // be printed.
    if (file.error() != QFileDevice::NoError)
        throw TextPrintError("Não foi possível ler o arquivo \"" + path + "\" para impressão: " +
                             file.errorString().toStdString());
    // The view points into `bytes`, which outlives the call. An empty file is refused there as
    // nothing to print.
    spoolRaw(job, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace orbek::textprint
