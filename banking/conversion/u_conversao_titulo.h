#pragma once
// TF_Conversao_Titulos: the payable-title conversion list, opened by ex_conversao_titulos. Until its
// list is built it is the screen's frame and caption only (docs/hooks.md).
#include "platform/ui/form.h"
#include "platform/ui/language.h"

namespace orbek {

class TF_Conversao_Titulos : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Conversao_Titulos(QWidget* Owner = nullptr);

    ui::Translation* siLang_F_Conversao_Titulos;
};

extern ui::FormRef<TF_Conversao_Titulos> F_Conversao_Titulos;

} // namespace orbek
