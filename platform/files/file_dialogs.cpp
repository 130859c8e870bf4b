/*
 * Asks the user for a path through one of three Qt dialogs: save, open or folder. Each request
 * goes first to its own replaceable chooser, then ends with an empty path if Qt runs on the
 * offscreen platform, and only otherwise shows a modal dialog. The choosers are process-wide and
 * have no lock, so set them on the thread that opens the dialogs.
 */
#include "platform/files/file_dialogs.h"

#include <QFileDialog>
#include <QGuiApplication>

namespace orbek::files {
namespace {

// The static is built on first use, so a chooser can be set at any time, even during another
// file's static initialisation. It starts empty, which selects the real dialog.
std::function<QString(const SaveFileRequest&)>& chooser() {
    static std::function<QString(const SaveFileRequest&)> f;
    return f;
}

std::function<QString(const SaveFileRequest&)>& folderChooser() {
    static std::function<QString(const SaveFileRequest&)> f;
    return f;
}

std::function<QString(const SaveFileRequest&)>& openChooser() {
    static std::function<QString(const SaveFileRequest&)> f;
    return f;
}

// "Name (*.a)|*.A|Other (*.b)|*.B" (description and pattern pairs) as Qt's ";;" filter list.
QString qtFilter(const QString& filter) {
    // Text without a bar is taken to be in Qt's style already and passes through unchanged.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Walks the pairs; a last description without a pattern is dropped. "PDF|*.pdf|Text
    // (*.txt)|*.TXT" gives "PDF (*.pdf);;Text (*.txt)": the pattern is appended only where the
    // description has no parenthesis.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (%1)").arg(parts[i + 1]);
        out << description;
    }
    return out.join(QLatin1String(";;"));
}

} // namespace

void setSaveFileChooser(std::function<QString(const SaveFileRequest&)> f) { chooser() = std::move(f); }

QString chooseSaveFile(const SaveFileRequest& request, QWidget* parent) {
    if (chooser())
        return chooser()(request);
    // Nobody can answer a modal dialog offscreen, so exec() would block the run.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: save dialog in an offscreen run, cancelled");
        return {};
    }
    QFileDialog dialog(parent, request.title, request.initialPath, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks about replacing an existing file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void setOpenFileChooser(std::function<QString(const SaveFileRequest&)> f) { openChooser() = std::move(f); }

QString chooseOpenFile(const SaveFileRequest& request, QWidget* parent) {
    if (openChooser())
        return openChooser()(request);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: open dialog in an offscreen run, cancelled");
        return {};
    }
    QFileDialog dialog(parent, request.title, request.initialPath, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void setFolderChooser(std::function<QString(const SaveFileRequest&)> f) { folderChooser() = std::move(f); }

QString chooseFolder(const SaveFileRequest& request, QWidget* parent) {
    if (folderChooser())
        return folderChooser()(request);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: folder dialog in an offscreen run, cancelled");
        return {};
    }
    // Cancelling gives a null string, which isEmpty() also reports as empty. The request's filter
    // and defaultSuffix play no part here.
    return QFileDialog::getExistingDirectory(parent, request.title, request.initialPath);
}

} // namespace orbek::files
