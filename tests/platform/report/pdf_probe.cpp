/*
 * Runs pdfinfo, pdftotext and pdffonts as child processes and parses what they print. All calls
 * pass through one blocking helper, which reports a failure as a text in place of the output
 * instead of throwing. A failed page therefore shows up as that text in a comparison. Without a
 * Pages line the count stays 0 and the list of page texts is empty.
 */
#include "tests/platform/report/pdf_probe.h"

#include <QProcess>
#include <QRegularExpression>

namespace orbek::test {
namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The wait also ends in false when the program cannot be started, so a missing tool takes this
    // path too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

PdfInfo pdfInfo(const QString& path) {
    PdfInfo info;
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        // Splitting at the first colon keeps later ones in the value: "Title: A: B" gives "A: B".
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Pages"))
            info.pages = value.toInt();
        else if (key == QLatin1String("Page size"))
            info.pageSize = value;
        else if (key == QLatin1String("Title"))
            info.title = value;
    }
    return info;
}

QString pdfPageText(const QString& path, int page) {
    // The same number as first and last page limits the output to that page; the final "-" sends
    // it to standard output.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), path, QStringLiteral("-")});
}

QStringList pdfPages(const QString& path) {
    QStringList pages;
    const int n = pdfInfo(path).pages;
    for (int i = 1; i <= n; ++i)
        pages << pdfPageText(path, i);
    return pages;
}

QStringList pdfFonts(const QString& path) {
    QStringList fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the heading and the rule
        QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        // "ABCDEF+LiberationSans" becomes "LiberationSans". Without a plus, indexOf gives -1 and
        // the name is kept from 0.
        name = name.mid(name.indexOf(QLatin1Char('+')) + 1);
        if (!name.isEmpty() && !fonts.contains(name))
            fonts << name;
    }
    return fonts;
}

} // namespace orbek::test
