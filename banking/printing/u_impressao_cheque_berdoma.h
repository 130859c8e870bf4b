#pragma once
// TF_Impressao_Cheque_Berdoma: the cheque printing screen, opened by ex_impressao_cheque_berdoma.
// Until its list and prints are built it is the screen's frame and caption only (docs/hooks.md).
#include "platform/ui/form.h"
#include "platform/ui/language.h"

namespace orbek {

class TF_Impressao_Cheque_Berdoma : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Berdoma(QWidget* Owner = nullptr);

    ui::Translation* siLang_F_Impressao_Cheque_Berdoma;
};

extern ui::FormRef<TF_Impressao_Cheque_Berdoma> F_Impressao_Cheque_Berdoma;

} // namespace orbek
