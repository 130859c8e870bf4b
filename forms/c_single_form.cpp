#include "forms/c_single_form.h"

namespace orbek {

TF_Single_Form::TF_Single_Form(QWidget* Owner)
    : SingleFormParts(Owner, QStringLiteral("Cerra la pantalla"), QStringLiteral("&Salir"), ui::EnterAsTab::Grid) {
    setObjectName(QStringLiteral("F_Single_Form"));
}

} // namespace orbek
