#pragma once
// The trade duplicata of the notes in IN-list key 8: the statement Q_Duplicata and the report
// ppRpDuplicata (A4, two copies of the duplicata of one title per detail band), which the
// electronic-document manager previews when its duplicata layout is "PADRAO".
#include "platform/db/db.h"
#include "platform/report/report.h"

#include <memory>

namespace orbek {

// Q_Duplicata: the titles related to each note of key 8 (duplicata value: the title's) and the
// titles related to the note's order but to no note (duplicata value: the note's total), of the
// companies the login may see, by payer, invoice number and due date.
const char* SqlDuplicata();

class TppRpDuplicata : public report::Report {
public:
    explicit TppRpDuplicata(db::Database* Conexao = nullptr);
    ~TppRpDuplicata() override;

    db::Query Q_Duplicata;

    // The pages over the notes of key 8 (the statement is closed again).
    std::shared_ptr<const report::Document> Paginas();
    // Previews the pages.
    void Visualiza();
};

} // namespace orbek
