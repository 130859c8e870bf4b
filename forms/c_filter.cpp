/*
 * Builds the OK and Cancel dialog frame and the older dialog base on top of it. DialogoOkCancela
 * creates both buttons but binds no handler, so each derived constructor has to do that, as
 * TFilter does through its own B_OK and B_Cancela pointers.
 */
#include "forms/c_filter.h"

namespace orbek {

DialogoOkCancela::DialogoOkCancela(QWidget* Owner, const QString& name, const QString& caption, bool glyphAboveCaption,
                                   const QString& okName, const QString& cancelName)
    : ui::Form(Owner) {
    setObjectName(name);
    setCaption(caption);
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), glyphAboveCaption);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
    botaoOk = ToolBar1->addButton(okName, QStringLiteral("&OK"));
    botaoCancela = ToolBar1->addButton(cancelName, QStringLiteral("&Cancela"));
}

TFilter::TFilter(QWidget* Owner)
    : DialogoOkCancela(Owner, QStringLiteral("Filter"), QStringLiteral("Filter"), false, QStringLiteral("B_OK"),
                       QStringLiteral("B_Cancela")) {
    B_OK = botaoOk;
    B_Cancela = botaoCancela;
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    KeyPreview = true;
    // Replaces the button height of 26 that buildToolBarFrame sets.
    ToolBar1->setButtonHeight(25);
    for (ui::SpeedButton* b : {B_OK, B_Cancela}) b->setFixedSize(76, 25);
    B_OK->OnClick = ui::handler(this, &TFilter::B_OKClick);
    B_Cancela->OnClick = ui::handler(this, &TFilter::B_CancelaClick);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

// Closes just as Cancel does and records no result, so a dialog that must tell the two apart has
// to note it in its own handler.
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
