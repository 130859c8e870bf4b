#pragma once
// Pieces the slaughter slips and the slaughter list share: their small-font labels and fields, and
// the company logo put into a report's image before it prints.
#include "platform/report/report.h"

namespace orbek {

report::Label& RotuloRomaneio(report::Band& Banda, const QString& Texto, double X, double Y, double Largura,
                              bool Negrito = false, report::HAlign Alinha = report::HAlign::Left, double Pontos = 7.5);

report::DataField& CampoRomaneio(report::Band& Banda, const QString& Campo, double X, double Y, double Largura,
                                 const QString& Formato = {}, report::HAlign Alinha = report::HAlign::Left,
                                 double Pontos = 7.5, const report::RowSource* Fonte = nullptr);

// The session company's logo into the report's image of that name (empty when it cannot be read).
void CarregaLogotipoRomaneio(report::Report& Relatorio, const QString& Imagem);

}  // namespace orbek
