#pragma once
// TFilter: the older base of the parameter, option and printing dialogs: a tool bar with OK and
// Cancel, both closing the dialog; derived dialogs bind their own handlers or read their controls
// after it closes.
#include "forms/c_global_form.h"

namespace orbek {

// The frame the filter and parameter dialogs share: the tool-bar frame with an OK and a Cancel
// button, named as each dialog names them.
class DialogoOkCancela : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;

protected:
    DialogoOkCancela(QWidget* Owner, const QString& name, const QString& caption, bool glyphAboveCaption,
                     const QString& okName, const QString& cancelName);
    ui::SpeedButton* botaoOk;
    ui::SpeedButton* botaoCancela;
};

class TFilter : public DialogoOkCancela {
    Q_OBJECT
public:
    explicit TFilter(QWidget* Owner = nullptr);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    // Both close the dialog.
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    // Enter: grid next column; memo new line; other controls next control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

} // namespace orbek
