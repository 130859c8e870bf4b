#pragma once
// TF_Global_Form5: the newer plain base form (tool-bar frame with a separator panel).
#include "forms/c_global_form.h"

namespace orbek {

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* Owner = nullptr);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Panel* Panel_Separator_1;  // 1-pixel panel at the start of the tool bar
};

} // namespace orbek
