#include "forms/c_single_form5.h"

namespace orbek {

TF_Single_Form5::TF_Single_Form5(QWidget* Owner)
    : SingleFormParts(Owner, QStringLiteral("Fechar a tela"), QStringLiteral("&Sair"), ui::EnterAsTab::GridAndMemo) {
    setObjectName(QStringLiteral("F_Single_Form5"));
}

} // namespace orbek
