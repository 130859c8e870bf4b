/*
 * Hands files and web addresses to the desktop and runs a text editor until it ends. Each of the
 * three actions first looks for a replacement function set by its setter and, if there is one,
 * uses it and returns its answer. The replacements live for the whole process and have no lock, so
 * setting one while another thread opens something is a data race.
 */
#include "platform/files/desktop_open.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orbek::files {
namespace {

// Returned by reference so that the setter can assign to it; an empty function means the desktop's
// own way.
std::function<bool(const QString&)>& opener() {
    static std::function<bool(const QString&)> f;
    return f;
}

std::function<bool(const QString&)>& urlOpener() {
    static std::function<bool(const QString&)> f;
    return f;
}

std::function<bool(const QString&)>& editor() {
    static std::function<bool(const QString&)> f;
    return f;
}

} // namespace

bool openWithDefaultProgram(const QString& path) {
    if (opener())
        return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setFileOpener(std::function<bool(const QString&)> f) { opener() = std::move(f); }

bool openUrlWithDefaultHandler(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    // Tested before the replacement is consulted, so that too receives only http and https
    // addresses with a host; a "file:" address gives false.
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")) || u.host().isEmpty())
        return false;
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(u);
}

void setUrlOpener(std::function<bool(const QString&)> f) { urlOpener() = std::move(f); }

void waitForProcess(QProcess& process) {
    while (process.state() != QProcess::NotRunning && !QCoreApplication::closingDown()) {
        // Waits in slices of 50 ms and handles events between them, so the windows keep
        // repainting. Those events can run other code of the program before this returns.
        if (!process.waitForFinished(50))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

bool editTextFile(const QString& path) {
    if (editor())
        return editor()(path);
    // Each editor with the option that keeps it running until its window is closed.
    static const std::pair<const char*, QStringList> editors[] = {
        {"gnome-text-editor", {QStringLiteral("--standalone")}},
        {"gedit", {QStringLiteral("--standalone"), QStringLiteral("--wait")}},
        {"kate", {QStringLiteral("--block")}},
        {"mousepad", {QStringLiteral("--disable-server")}},
        {"xed", {QStringLiteral("--standalone"), QStringLiteral("--wait")}},
    };
    for (const auto& [name, options] : editors) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (program.isEmpty()) continue;
        QProcess process;
        process.setProgram(program);
        process.setArguments(QStringList(options) << path);  // the path is absolute: never an option
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        // An editor that is installed but does not start gives way to the next in the list.
        if (!process.waitForStarted()) continue;
        waitForProcess(process);
        // Says that an editor ran, not that the file was saved; its exit code is not consulted.
        return true;
    }
    return false;
}

void setTextEditor(std::function<bool(const QString&)> f) { editor() = std::move(f); }

} // namespace orbek::files
