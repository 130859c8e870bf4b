/*
 * Ends a modal dialog with mrOk or mrCancel, after the control being edited has been left.
 */
#include "forms/c_filter5.h"

namespace orbek {

TFilter5::TFilter5(QWidget* Owner)
    : DialogoOkCancela(Owner, QStringLiteral("Filter5"), QStringLiteral("Filter5"), true, QStringLiteral("SpeedButton2"),
                       QStringLiteral("SpeedButton1")) {
    SpeedButton2 = botaoOk;
    SpeedButton1 = botaoCancela;
    KeyPreview = true;
    SpeedButton2->OnClick = ui::handler(this, &TFilter5::SpeedButton2Click);
    SpeedButton1->OnClick = ui::handler(this, &TFilter5::SpeedButton1Click);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TFilter5::SpeedButton2Click(QObject*) {
    // Must come before the result is set: an exception from a refused exit leaves the method here,
    // so no modal result is given. Cancel follows the same order.
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    setActiveControl(nullptr);
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& Key) {
    // With no active control, Key is left as it came.
    if (!ActiveControl()) return;
    try {
        ui::enterAsTab(*this, Key, ui::EnterAsTab::Grid);
    } catch (const std::exception&) {
        // Moving the focus failed (a refused exit check already said why): the key stays consumed.
    }
}

} // namespace orbek
