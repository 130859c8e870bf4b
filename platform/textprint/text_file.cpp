/*
 * Turns a composed document into Windows-1252 bytes and saves them. textFileBytes builds the whole
 * content in memory, and writeTextFile encodes before it opens the file, so an encoding failure
 * leaves the disk untouched.
 */
#include "platform/textprint/text_file.h"

#include "platform/records/encoding.h"

#include <QSaveFile>
#include <QString>

namespace orbek::textprint {

std::string textFileBytes(const TextDocument& document) {
    std::string out;
    const int lines = document.geometry().lines;
    // Pages and lines count from 1, and blank lines are written too: 2 pages of 66 lines give 132
    // CR LF pairs.
    for (int page = 1; page <= document.pageCount(); ++page)
        for (int line = 1; line <= lines; ++line) {
            out += records::paraWindows1252(utf8::codifica(document.plainLine(page, line)));
            out += "\r\n";
        }
    return out;
}

void writeTextFile(const TextDocument& document, const std::string& path) {
    const QString name = QString::fromStdString(path);
    if (path.empty())
        throw TextPrintError("Nome do arquivo texto não informado.");
    const std::string bytes = textFileBytes(document);
    QSaveFile file(name);
    // The text may hold what the report shows (names, documents, amounts): owner-only, whatever the
    // umask or the mode of the file it replaces.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        // Taken before cancelWriting, which replaces the error text of an open file with its own.
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        throw TextPrintError("Não foi possível gravar o arquivo texto \"" + path + "\": " + reason);
    }
}

} // namespace orbek::textprint
