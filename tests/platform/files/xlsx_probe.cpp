#include "tests/platform/files/xlsx_probe.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace orbek::test {
namespace {

QByteArray member(const QString& path, const QString& name) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

QStringList sharedStrings(const QString& path) {
    QStringList out;
    QXmlStreamReader xml(member(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            out << current;
            inItem = false;
        }
    }
    return out;
}

} // namespace

QStringList xlsxSheetNames(const QString& path) {
    QStringList names;
    QXmlStreamReader xml(member(path, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

QMap<QString, XlsxCell> xlsxCells(const QString& path, int sheet) {
    const QStringList shared = sharedStrings(path);
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader xml(member(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref;
    XlsxCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cell = XlsxCell();
            cell.type = xml.attributes().value(QLatin1String("t")).toString();
            if (cell.type.isEmpty())
                cell.type = QStringLiteral("n");
            cell.style = xml.attributes().value(QLatin1String("s")).toInt();
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            cell.value += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            if (cell.type == QLatin1String("s"))
                cell.value = shared.value(cell.value.toInt());
            cells.insert(ref, cell);
        }
    }
    return cells;
}

} // namespace orbek::test
