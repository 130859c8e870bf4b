/*
 * Sets up the newer plain form: the shared frame with glyphs above the captions, plus a thin panel
 * in its tool bar.
 */
#include "forms/c_global_form5.h"

namespace orbek {

TF_Global_Form5::TF_Global_Form5(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setCaption(QString::fromUtf8(kSemTitulo));
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), true);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
    // Needs ToolBar1 from the frame, both as parent and as the bar it is added to.
    Panel_Separator_1 = new ui::Panel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->add(Panel_Separator_1);
}

} // namespace orbek
