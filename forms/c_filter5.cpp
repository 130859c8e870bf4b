#include "forms/c_filter5.h"

namespace orbek {

TFilter5::TFilter5(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("Filter5"));
    setCaption(QStringLiteral("Filter5"));
    KeyPreview = true;
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), true);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    SpeedButton2->OnClick = ui::handler(this, &TFilter5::SpeedButton2Click);
    SpeedButton1->OnClick = ui::handler(this, &TFilter5::SpeedButton1Click);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TFilter5::SpeedButton2Click(QObject*) {
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    setActiveControl(nullptr);
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& Key) {
    if (!ActiveControl()) return;
    try {
        ui::enterAsTab(*this, Key, ui::EnterAsTab::Grid);
    } catch (const std::exception&) {
        // Moving the focus failed (a refused exit check already said why): the key stays consumed.
    }
}

} // namespace orbek
