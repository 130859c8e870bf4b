#pragma once
// TF_Single_Form5: the newer single-button base form (exit button, Esc, Enter as Tab).
#include "forms/c_global_form5.h"
#include "forms/c_single_form.h"

namespace orbek {

// Enter: grid next column; memo new line; other controls next control. Hint "Fechar a tela".
class TF_Single_Form5 : public SingleFormParts<TF_Global_Form5> {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* Owner = nullptr);
};

} // namespace orbek
