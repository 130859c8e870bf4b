#include "forms/c_filter.h"

namespace orbek {

TFilter::TFilter(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("Filter"));
    setCaption(QStringLiteral("Filter"));
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    KeyPreview = true;
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), false);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
    ToolBar1->setButtonHeight(25);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    for (ui::SpeedButton* b : {B_OK, B_Cancela}) b->setFixedSize(76, 25);
    B_OK->OnClick = ui::handler(this, &TFilter::B_OKClick);
    B_Cancela->OnClick = ui::handler(this, &TFilter::B_CancelaClick);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TFilter::B_OKClick(QObject*) {
    Close();
}

void TFilter::B_CancelaClick(QObject*) {
    Close();
}

void TFilter::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::GridAndMemo);
}

} // namespace orbek
