/*
 * Loads the Liberation and DejaVu files by path into Qt's font database and maps family names onto
 * the four families they hold. loadFonts() does its work once per process, under a mutex that also
 * guards the loaded flag and the list of missing files. layoutFont() calls it before mapping a
 * font. layoutFamily() takes no lock and reads just a constant table and the style hint, so
 * loadFonts() can use it while holding the mutex.
 */
#include "platform/report/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QtGlobal>

#include <mutex>

namespace orbek::report {
namespace {

const QString kFonteSans = QStringLiteral("Liberation Sans");
const QString kFonteSerif = QStringLiteral("Liberation Serif");
const QString kFonteMono = QStringLiteral("Liberation Mono");
const QString kFonteDejaVu = QStringLiteral("DejaVu Sans");

// The files: fonts-liberation2 (fonts-liberation has the same families in another folder) and
// fonts-dejavu-core (the boleto's DejaVu Sans).
const char* const kPastasFonteLiberation[] = {"/usr/share/fonts/truetype/liberation2",
                                              "/usr/share/fonts/truetype/liberation"};
const char* const kPastasFonteDejaVu[] = {"/usr/share/fonts/truetype/dejavu"};

const char* const kArquivosFonteLiberation[] = {
    "LiberationSans-Regular.ttf",  "LiberationSans-Bold.ttf",  "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf",  "LiberationSerif-BoldItalic.ttf", "LiberationMono-Regular.ttf",
    "LiberationMono-Bold.ttf",     "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"};
const char* const kArquivosFonteDejaVu[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Loads the file from the first folder that has it; false when none has it or it does not load.
template <std::size_t NP>
bool carregaArquivoFonte(const char* nome, const char* const (&pastas)[NP]) {
    for (const char* pasta : pastas) {
        const QString caminho = QString::fromLatin1(pasta) + QLatin1Char('/') + QString::fromLatin1(nome);
        if (QFile::exists(caminho))
            return QFontDatabase::addApplicationFont(caminho) >= 0;
    }
    return false;
}

// Names layouts use (lower case) and the loaded family each stands for.
const QHash<QString, QString>& nomesConhecidos() {
    // Keys must be lower case without outer spaces, because layoutFamily() trims and lowers the
    // name before the lookup. The loaded families are keys too, so mapping a name twice gives the
    // same result.
    static const QHash<QString, QString> nomes = [] {
        QHash<QString, QString> h;
        for (const char* n : {"arial", "arial narrow", "helvetica", "ms sans serif", "microsoft sans serif",
                              "ms shell dlg", "ms shell dlg 2", "tahoma", "verdana", "segoe ui", "calibri", "system",
                              "sans", "sans serif", "sans-serif", "liberation sans", "arimo", "nimbus sans"})
            h.insert(QString::fromLatin1(n), kFonteSans);
        for (const char* n : {"times new roman", "times", "serif", "georgia", "cambria", "garamond", "book antiqua",
                              "liberation serif", "tinos", "nimbus roman"})
            h.insert(QString::fromLatin1(n), kFonteSerif);
        for (const char* n : {"courier new", "courier", "lucida console", "consolas", "fixedsys", "terminal",
                              "monospace", "mono", "liberation mono", "cousine", "nimbus mono ps",
                              "dejavu sans mono", "noto mono", "noto sans mono"})
            h.insert(QString::fromLatin1(n), kFonteMono);
        h.insert(QStringLiteral("dejavu sans"), kFonteDejaVu);
        return h;
    }();
    return nomes;
}

// The Windows names that screens and reports name, registered as Qt substitutions.
const char* const kNomesFonteSubstituidos[] = {"Arial", "Helvetica", "MS Sans Serif", "Tahoma", "Verdana", "Times New Roman",
                                     "Times", "Courier New", "Courier", "Lucida Console"};

// Not recursive: nothing that loadFonts() calls may call loadFonts() or missingFontFiles() again,
// or it would deadlock.
std::mutex& travaFontes() {
    static std::mutex m;
    return m;
}

bool& fontesCarregadas() {
    static bool b = false;
    return b;
}

QStringList& fontesFaltando() {
    static QStringList l;
    return l;
}

} // namespace

void loadFonts() {
    std::lock_guard<std::mutex> trava(travaFontes());
    // Without a QGuiApplication the flag stays false, so a later call tries again.
    if (fontesCarregadas() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Set whatever the outcome below: a missing file is not looked for again, and no name enters
    // the list twice.
    fontesCarregadas() = true;
    for (const char* nome : kArquivosFonteLiberation)
        if (!carregaArquivoFonte(nome, kPastasFonteLiberation))
            fontesFaltando() << QString::fromLatin1(nome);
    for (const char* nome : kArquivosFonteDejaVu)
        if (!carregaArquivoFonte(nome, kPastasFonteDejaVu))
            fontesFaltando() << QString::fromLatin1(nome);
    if (!fontesFaltando().isEmpty())
        qWarning("Fontes não encontradas (pacotes fonts-liberation2 e fonts-dejavu-core): %s",
                 qPrintable(fontesFaltando().join(QStringLiteral(", "))));
    for (const char* nome : kNomesFonteSubstituidos) {
        const QString n = QString::fromLatin1(nome);
        // insertSubstitution() appends to the list a name already has, so that list is cleared
        // first and the mapped family is its one entry: "Tahoma" gets "Liberation Sans", "Courier"
        // gets "Liberation Mono".
        QFont::removeSubstitutions(n);
        QFont::insertSubstitution(n, layoutFamily(n));
    }
}

QString layoutFamily(const QString& family, QFont::StyleHint hint) {
    // A known name wins over the hint: " Courier New " with a serif hint still gives "Liberation
    // Mono". The hint decides for names outside the table.
    const auto it = nomesConhecidos().constFind(family.trimmed().toLower());
    if (it != nomesConhecidos().constEnd())
        return it.value();
    switch (hint) {
    case QFont::TypeWriter:
    case QFont::Monospace:
        return kFonteMono;
    case QFont::Serif:
        return kFonteSerif;
    default:
        return kFonteSans;
    }
}

QFont layoutFont(QFont font) {
    loadFonts();
    // Fixed pitch is tested first, so an unknown fixed-pitch family goes to the mono even when its
    // style hint says serif.
    const QFont::StyleHint hint = font.fixedPitch() ? QFont::Monospace : font.styleHint();
    font.setFamily(layoutFamily(font.family(), hint));
    return font;
}

QStringList missingFontFiles() {
    // The list is copied while the lock is held, so the caller's copy is unaffected by a load in
    // another thread.
    std::lock_guard<std::mutex> trava(travaFontes());
    return fontesFaltando();
}

} // namespace orbek::report
