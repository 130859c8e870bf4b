/*
 * Sets up the shared record form as its older generation, with narrower buttons, no divider and a
 * delete that asks first.
 */
#include "forms/c_detail_grid2.h"

namespace orbek {

TF_DetailGrid2::TF_DetailGrid2(QWidget* Owner) : DetailGridBase(Owner, Geracao::Antiga) {
    setObjectName(QStringLiteral("F_DetailGrid2"));
    setCaption(QStringLiteral("F_DetailGrid2"));
    criaBotoes(QStringLiteral("Grava e insere um novo registro"), QStringLiteral("Grava e fecha a tela"),
               QStringLiteral("Fechar a tela"), false);
    for (ui::SpeedButton* b : {B_Novo, B_Grava, B_Sair}) b->setFixedWidth(76);
    siLang_F_DetailGrid2 = traducao_;
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    // Only an explicit yes deletes; closing the question any other way leaves the row and
    // MainTable untouched.
    if (ui::confirm(texto("IDS_0", "Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    excluiLinha(MTable);
}

} // namespace orbek
