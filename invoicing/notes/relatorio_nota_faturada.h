#pragma once
// The report items the invoiced-notes screen's own reports are laid out with: a data field and a
// fixed text at a position in millimetres, in a point size.
#include "platform/report/report.h"

namespace orbek::relatorio_nota_faturada {

inline report::DataField& campo(report::Band& b, const char* Campo, double x, double y, double w, double Pontos = 8,
                                bool Negrito = false) {
    auto& f = b.add<report::DataField>(QString::fromLatin1(Campo));
    f.field = QString::fromLatin1(Campo);
    f.setGeometry(x, y, w, 4.5);
    f.font.setPointSizeF(Pontos);
    f.font.setBold(Negrito);
    return f;
}

inline report::Label& texto(report::Band& b, const char* Texto, double x, double y, double w, double Pontos = 8,
                            bool Negrito = true) {
    return b.addText(QString(), x, y, w, QString::fromUtf8(Texto), Negrito, 4.5, Pontos);
}

} // namespace orbek::relatorio_nota_faturada
