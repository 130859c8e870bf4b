#pragma once
// TFilter5: the newer base of the parameter, option and printing dialogs: OK and Cancel finish the
// control being edited (its exit check runs) and end the modal showing with their result.
#include "forms/c_filter.h"

namespace orbek {

class TFilter5 : public DialogoOkCancela {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* Owner = nullptr);

    ui::SpeedButton* SpeedButton2;  // "&OK"
    ui::SpeedButton* SpeedButton1;  // "&Cancela"

    // Clears the active control (a refused exit keeps the dialog open), then OK.
    virtual void SpeedButton2Click(QObject* Sender);
    // The same with Cancel.
    virtual void SpeedButton1Click(QObject* Sender);
    // Enter: grid next column; other controls next control. Nothing without an active control; an
    // error while moving the focus is ignored.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

} // namespace orbek
