#pragma once
// The application's exception route. No exception may cross the Qt event loop: every handler the
// kit runs from an event (clicks, keys, show, close, focus changes, timers) goes through
// guarded(), and Application::notify catches whatever escapes elsewhere. The silent abort of a
// failed check is dropped, a rule's refusal is shown in its own box; every other exception goes to
// the handler that the library frame binds (its error dialog). Without a bound handler the message
// is shown in an error box.
#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace orbek::ui {

// Handler of the exceptions that reach the application: sender (may be null) and the exception.
using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

// Binds the application's exception handler (an empty function restores the default error box).
// Returns the previous handler.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Routes one exception: the silent abort is dropped, a rule's refusal (orbek::Refusal) is shown in
// the box of its kind, anything else goes to the bound handler.
// Never throws; an exception thrown by the handler itself is shown in a plain error box.
void handleException(QObject* sender, std::exception_ptr error);

// True when the exception is the silent abort.
bool isSilentAbort(const std::exception_ptr& error);

// The text of an exception (what() read as UTF-8; "Exceção desconhecida" for a foreign type).
QString exceptionMessage(const std::exception_ptr& error);

// Runs f; an exception is routed through handleException. Returns false when f threw.
template <class F>
bool guarded(QObject* sender, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        handleException(sender, std::current_exception());
        return false;
    }
}

// QApplication whose notify() routes exceptions instead of letting them cross the event loop.
// The host program and the test mains construct this one.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orbek::ui
