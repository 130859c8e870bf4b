/*
 * Turns exceptions caught at the edge of the event loop into something the user sees.
 * Application::notify passes what an event handler throws to handleException, which drops silent
 * aborts, shows refusals at once and queues the rest for the bound handler. The queue, the running
 * flag and the bound handler are function-local statics, shared with calls nested inside an open
 * error dialog.
 */
#include "platform/ui/exceptions.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"

#include <QDebug>
#include <QPointer>

#include <deque>

namespace orbek::ui {
namespace {

ExceptionHandler& boundHandler() {
    static ExceptionHandler h;
    return h;
}

// Errors raised while the handler is showing an earlier one wait here and are handed over, in
// order, once the earlier one is done.
struct Pending {
    // Weak, because the sender may be destroyed while its error waits; the handler then receives
    // null.
    QPointer<QObject> sender;
    std::exception_ptr error;
};
bool& handlerRunning() {
    static bool running = false;
    return running;
}
std::deque<Pending>& pending() {
    static std::deque<Pending> queue;
    return queue;
}

void plainErrorBox(const QString& text) {
    try {
        error(text);
    } catch (...) {
        qWarning("orbek: unhandled exception: %s", qPrintable(text));
    }
}

} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
    ExceptionHandler previous = std::move(boundHandler());
    boundHandler() = std::move(handler);
    return previous;
}

bool isSilentAbort(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString exceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exceção desconhecida");
    }
}

// A rule's refusal is shown in its own box and then dropped; true when the error was one.
bool showsRefusal(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Refusal& r) {
        // A throw from inside a catch block would leave this function, so a box that fails is
        // logged and the error still counts as shown.
        try {
            showRefusal(r);
        } catch (...) {
            qWarning("orbek: refusal not shown: %s", r.what());
        }
        return true;
    } catch (...) {
        return false;
    }
}

void handleException(QObject* sender, std::exception_ptr error) {
    if (!error || isSilentAbort(error) || showsRefusal(error)) return;
    // Queued before the running check: when an event processed during the handler's dialog throws,
    // the nested call adds its error and returns, and the outer call's loop takes it up next.
    pending().push_back({sender, error});
    if (handlerRunning()) return;
    handlerRunning() = true;
    while (!pending().empty()) {
        Pending next = pending().front();
        pending().pop_front();
        ExceptionHandler handler = boundHandler();  // a copy: the handler may rebind itself
        if (!handler) {
            plainErrorBox(exceptionMessage(next.error));
            continue;
        }
        try {
            handler(next.sender.data(), next.error);
        } catch (...) {
            // Goes to the plain box and not back to the handler, which could fail again on its own
            // error.
            std::exception_ptr second = std::current_exception();
            if (!isSilentAbort(second)) plainErrorBox(exceptionMessage(second));
        }
    }
    handlerRunning() = false;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver, std::current_exception());
        return false;
    }
}

} // namespace orbek::ui
