#pragma once
// The layout pieces of the notes' conference copies ("Documento para Conferência"): shared by the
// electronic-document manager's copies and the generation run's conference DANFE.
#include "platform/db/db.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QImage>
#include <QString>

#include <string>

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

// The tax totals of a note as columns BASE_ICMS, VALOR_ICMS, BASE_ICMS_ST, VALOR_ICMS_ST,
// TOTAL_PRODUTOS, VALOR_FRETE, VALOR_SEGURO, VALOR_DESCONTO, VALOR_OUTROS, VALOR_IPI of the alias
// "tt": the sums of its electronic items (0 without items). IdNota is the statement's own column
// expression of the note's id (never outside text).
std::string sqlTotaisImpostosNota(const std::string& IdNota);
// The tax totals box "CÁLCULO DO IMPOSTO" over those columns at y (mm): a title and two rows of
// five amounts, each under its caption. Answers the height it takes.
double caixaImpostosNota(report::Band& b, double y);

} // namespace orbek::conferencia
