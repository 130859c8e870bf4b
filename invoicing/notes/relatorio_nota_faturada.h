#pragma once
// The report items the invoiced-notes screen's own reports are laid out with: a data field and a
// fixed text at a position in millimetres, in a point size.
#include "frame/u_orbek.h"
#include "platform/report/report.h"

#include <QImage>

#include <functional>
#include <memory>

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

// Puts the company's logo into the report's visible image "imgLogotipo": read once in the screen's
// life (Carregado, Logo), through Le when set, else the company's logo; one that cannot be read is
// left out.
inline void PoeLogotipo(report::Report& r, bool& Carregado, QImage& Logo,
                        const std::function<std::unique_ptr<QImage>()>& Le) {
    auto* img = r.find<report::Image>(QStringLiteral("imgLogotipo"));
    if (!img || !img->visible) return;
    if (!Carregado) {
        Carregado = true;
        try {
            if (auto logo = Le ? Le() : LogotipoEmpresa()) Logo = *logo;
        } catch (...) {
        }
    }
    img->image = Logo;
}

} // namespace orbek::relatorio_nota_faturada
