/*
 * Builds the small labels and fields that the slaughter slips place on report bands and reloads
 * the company logo before printing.
 */
#include "weighing/romaneio_relatorio_comum.h"

#include "frame/u_orbek.h"

namespace orbek {

// Height is fixed at 4; the returned reference lets callers name or resize the label afterwards.
report::Label& RotuloRomaneio(report::Band& Banda, const QString& Texto, double X, double Y, double Largura,
                              bool Negrito, report::HAlign Alinha, double Pontos) {
    auto& l = Banda.add<report::Label>();
    l.caption = Texto;
    l.font.setPointSizeF(Pontos);
    l.font.setBold(Negrito);
    l.align = Alinha;
    l.setGeometry(X, Y, Largura, 4);
    return l;
}

report::DataField& CampoRomaneio(report::Band& Banda, const QString& Campo, double X, double Y, double Largura,
                                 const QString& Formato, report::HAlign Alinha, double Pontos,
                                 const report::RowSource* Fonte) {
    auto& f = Banda.add<report::DataField>(Campo);
    f.field = Campo;
    f.displayFormat = Formato;
    f.source = Fonte;
    f.font.setPointSizeF(Pontos);
    f.align = Alinha;
    f.setGeometry(X, Y, Largura, 4);
    return f;
}

void CarregaLogotipoRomaneio(report::Report& Relatorio, const QString& Imagem) {
    auto* img = Relatorio.find<report::Image>(Imagem);
    if (!img) return;
    // Cleared before loading, because the report design is reused: without this, a missing or
    // unreadable logo would leave the image of an earlier run in place.
    img->image = QImage();
    try {
        if (auto logo = LogotipoEmpresa()) img->image = *logo;
    } catch (...) {
        // A logo that cannot be read leaves the image empty.
    }
}

}  // namespace orbek
