#pragma once
// TF_DetailGrid2: the older record base form. It differs from TF_DetailGrid5 in that Novo and Grava
// are the points derived forms override, the save finishes the focused data-aware edit itself,
// the delete always asks, the questions are in Portuguese only, and a consultation enables new and
// save again afterwards.
#include "forms/c_detail_grid5.h"

namespace orbek {

class TF_DetailGrid2 : public DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* Owner = nullptr);

    ui::Translation* siLang_F_DetailGrid2;

    // Deletes MTable's current row after asking "Deseja excluir registro?".
    void ExcluiRegistro(db::Query& MTable);
};

} // namespace orbek
