#pragma once
// TF_RRelatorioNotaPromissoria: one promissory note ("nota promissória") per receivable title whose
// key is in the IN-list 0, on 210,1 x 137,6 mm paper: the client promises to pay the company the
// title's value on its due date, the due date and the amount also written in words on two lines
// filled out with asterisks, and below it the titles the note replaced with their settled values.
// Printed by the conversion dialog and by the settled-receipts tab.
#include "forms/u_relatorio_default.h"
#include "platform/db/db.h"
#include "platform/report/row_source.h"

#include <QFont>
#include <QString>

#include <memory>
#include <utility>

class QWidget;

namespace orbek::report {
class Document;
}

namespace orbek {

// The two lines of a text as it fills two fixed labels: the text followed by " *" repeated 300
// times is broken at word boundaries as it would wrap in a label of Largura mm with Fonte; each
// label gets its line followed by " *" repeated 80 times (the label cuts what does not fit).
std::pair<QString, QString> DuasLinhasAsteriscos(const QString& Texto, const QFont& Fonte, double LarguraMm);

// The due date in words: the day as a bare number, " dia(s) do mês de ", the month's name,
// " do ano de " and the year as a bare number.
QString VencimentoPorExtenso(int Dia, int Mes, int Ano);

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
public:
    TF_RRelatorioNotaPromissoria();
    ~TF_RRelatorioNotaPromissoria() override;

    db::Query Q_Relatorio;  // one row per title of the IN-list 0
    db::Query Q_Titulos;    // the titles the current note replaced

    // Lays out the notes of Q_Relatorio's rows (opening it when closed).
    std::shared_ptr<report::Document> Gera();

private:
    void detalheAntesDeImprimir(report::Band& Banda);
    report::MemoryRows titulos_;
    bool primeiraLinha_ = true;
};

// Reopens the report's main query and previews the notes of the IN-list 0.
void ImprimeNotasPromissorias(QWidget* Dono);

} // namespace orbek
