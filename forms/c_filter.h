#pragma once
// TFilter: the older base of the parameter, option and printing dialogs: a tool bar with OK and
// Cancel, both closing the dialog; derived dialogs bind their own handlers or read their controls
// after it closes.
#include "forms/c_global_form.h"

namespace orbek {

class TFilter : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* Owner = nullptr);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    // Both close the dialog.
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    // Enter: grid next column; memo new line; other controls next control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

} // namespace orbek
