#pragma once
// Raw output to a print queue of the system: `lp -d <queue> -n <copies> -o raw -t <title>` with the
// bytes on its standard input, started as a program with that fixed argument list (never through
// a shell). Tests replace the system's spooler with one that records what would be sent.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::textprint {

struct PrintJob {
    std::string queue;
    int copies = 1;
    std::string title;
};

// What became of a started command.
struct SpoolOutcome {
    bool started = false;
    int exitCode = -1;
    std::string errorText;  // the program's error output, or why it did not start or end
};

class Spooler {
public:
    virtual ~Spooler() = default;
    // The print queues of the system (those Qt's printer info lists: the CUPS queues).
    virtual std::vector<std::string> queues() = 0;
    // The queue the system prints to by default ("" when none).
    virtual std::string defaultQueue() { return {}; }
    // Runs argv (argv[0] the program) with `input` on its standard input and waits for its end.
    virtual SpoolOutcome run(const std::vector<std::string>& argv, std::string_view input) = 0;
};

// The spooler in use; an empty pointer restores the system's (lp).
void setSpooler(std::shared_ptr<Spooler> spooler);
Spooler& spooler();

// lp's arguments for the job (argv[0] = "lp"); no title argument when the title is empty.
std::vector<std::string> lpArguments(const PrintJob& job);

// Sends the bytes as they are. Refused before anything starts (TextPrintError): no queue, a queue
// that starts with "-" or is not among the system's queues, copies below 1, nothing to send.
// A spool that does not start or ends with a non-zero code raises TextPrintError naming the queue.
void spoolRaw(const PrintJob& job, std::string_view bytes);
// The same for a prepared file (read whole; a file that cannot be read raises).
void spoolRawFile(const PrintJob& job, const std::string& path);

} // namespace orbek::textprint
