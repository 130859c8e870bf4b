#pragma once
// The layout pieces of the notes' conference copies ("Documento para Conferência"): shared by the
// electronic-document manager's copies and the generation run's conference DANFE.
#include "platform/db/db.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QImage>
#include <QString>

namespace orbek::conferencia {

// Every row of a query as report rows (the sub-reports are filled for each document); a field with
// a display format gives its formatted text.
void copiaLinhas(db::Query& q, report::MemoryRows& Linhas);

// A fixed text of one line (Arial 8) at x, y (mm), w wide.
report::Label& rotulo(report::Band& b, const QString& nome, double x, double y, double w, const QString& texto,
                      bool negrito = false);
// The field `nome` of the band's rows at x, y (mm), w wide, through the display format when given.
report::DataField& campo(report::Band& b, const QString& nome, double x, double y, double w, const QString& formato = {});

// A sub-report of rows under a band: a heading line, one line per row.
report::Report& subRelatorio(report::Band& b, const QString& nome, double y, report::MemoryRows& Linhas,
                             const QString& Titulo);

// The copies' page heading: "Documento para Conferência" (or "Documento Cancelado" for a cancelled
// note's copy) and the company's logo at the right.
void cabecalhoConferenciaNota(report::Report& Rel, bool Cancelado, const QImage& Logo, const QString& NomeLogo);

} // namespace orbek::conferencia
