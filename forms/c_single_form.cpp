#include "forms/c_single_form.h"

#include "platform/ui/screen.h"

namespace orbek {

ExitParts addExitParts(ui::Form* form, ui::ToolBar* toolBar, const QString& hint, const QString& menuCaption) {
    ExitParts p;
    p.B_Sair = toolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), hint);
    p.PopupMenu3 = new ui::PopupMenu(form, QStringLiteral("PopupMenu3"));
    p.Sair1 = p.PopupMenu3->addItem(QStringLiteral("Sair1"), menuCaption, QKeySequence(Qt::Key_Escape));
    form->setPopupMenu(p.PopupMenu3);
    form->setBorderStyle(ui::BorderStyle::Sizeable);
    form->setBorderIcons(true, true, false);
    form->KeyPreview = true;
    return p;
}

TF_Single_Form::TF_Single_Form(QWidget* Owner) : TF_Global_Form(Owner) {
    setObjectName(QStringLiteral("F_Single_Form"));
    ExitParts p = addExitParts(this, ToolBar1, QStringLiteral("Cerra la pantalla"), QStringLiteral("&Salir"));
    B_Sair = p.B_Sair;
    PopupMenu3 = p.PopupMenu3;
    Sair1 = p.Sair1;
    OnCreate = ui::handler(this, &TF_Single_Form::FormCreate);
    OnDestroy = ui::handler(this, &TF_Single_Form::FormDestroy);
    OnShow = ui::handler(this, &TF_Single_Form::FormShow);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->OnClick = ui::handler(this, &TF_Single_Form::B_SairClick);
    Sair1->OnClick = ui::handler(this, &TF_Single_Form::Sair1Click);
}

void TF_Single_Form::FormCreate(QObject*) {
    ui::processMessages();
}

void TF_Single_Form::FormShow(QObject*) {}

void TF_Single_Form::FormDestroy(QObject*) {}

void TF_Single_Form::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::Grid);
}

void TF_Single_Form::B_SairClick(QObject* Sender) {
    // The inherited handler closes; closing again would change nothing.
    TF_Global_Form::B_SairClick(Sender);
}

void TF_Single_Form::Sair1Click(QObject*) {
    B_Sair->Click();
}

} // namespace orbek
