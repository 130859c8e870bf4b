/*
 * Copies query rows into memory and places labels, fields, sub-reports and the page heading on
 * report bands. The rows object that copiaLinhas fills is the one subRelatorio binds to its inner
 * report, and the fields that campo adds there find their values by column name.
 */
#include "edoc/conferencia_layout.h"

#include "platform/report/dataset_rows.h"
#include "platform/ui/text.h"

#include <QFont>

namespace orbek::conferencia {

using ui::u;

void copiaLinhas(db::Query& q, report::MemoryRows& Linhas) {
    QStringList colunas;
    for (int i = 0; i < q.FieldCount(); ++i) colunas << QString::fromStdString(q.Fields(i).FieldName());
    Linhas.setColumns(colunas);
    Linhas.clear();
    // First() rewinds, so the copy does not depend on where the query stood; an empty query still
    // leaves its columns set, with no rows.
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList valores;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const db::Field& f = q.Fields(i);
            valores << (f.isNull() ? QVariant() : f.displayFormat().empty() ? report::toVariant(f.value())
                                                                           : QVariant(report::fieldDisplayText(f)));
        }
        Linhas.addRow(valores);
    }
}

report::Label& rotulo(report::Band& b, const QString& nome, double x, double y, double w, const QString& texto,
                      bool negrito) {
    return b.addText(nome, x, y, w, texto, negrito, 5, 8);
}

report::DataField& campo(report::Band& b, const QString& nome, double x, double y, double w, const QString& formato) {
    auto& f = b.add<report::DataField>(nome);
    f.setGeometry(x, y, w, 5);
    // The one name serves as component name and as column to read, so it has to match a column of
    // the band's rows.
    f.field = nome;
    f.font = QFont(QStringLiteral("Arial"), 8);
    f.displayFormat = formato;
    return f;
}

report::Report& subRelatorio(report::Band& b, const QString& nome, double y, report::MemoryRows& Linhas,
                             const QString& Titulo) {
    auto& s = b.add<report::SubReport>(nome);
    s.setGeometry(0, y, 190, 1);
    report::Report& r = s.report();
    // Only the address is kept: Linhas must outlive the report, and refilling it changes what the
    // next print shows.
    r.data = &Linhas;
    // Keeps the sub-report, and so its heading, when there are no rows.
    r.printIfEmpty = true;
    r.titleBand.height = 5;
    rotulo(r.titleBand, nome + QStringLiteral("Titulo"), 0, 0, 190, Titulo, true);
    r.detail.height = 5;
    return r;
}

void cabecalhoConferenciaNota(report::Report& Rel, bool Cancelado, const QImage& Logo, const QString& NomeLogo) {
    Rel.pageHeader.height = 10;
    rotulo(Rel.pageHeader, QStringLiteral("ppLabel1"), 0, 0, 40, u("Documento"), true);
    rotulo(Rel.pageHeader, QStringLiteral("ppLabel2"), 40, 0, 20, Cancelado ? u(" ") : u("para"), true);
    rotulo(Rel.pageHeader, QStringLiteral("ppLabel3"), 60, 0, 60, Cancelado ? u("Cancelado") : u("Conferência"), true);
    auto& logo = Rel.pageHeader.add<report::Image>(NomeLogo);
    logo.image = Logo;
    logo.keepAspect = true;
    logo.setGeometry(150, 0, 40, 10);
}

} // namespace orbek::conferencia
