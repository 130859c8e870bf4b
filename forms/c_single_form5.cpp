#include "forms/c_single_form5.h"

#include "platform/ui/screen.h"

namespace orbek {

TF_Single_Form5::TF_Single_Form5(QWidget* Owner) : TF_Global_Form5(Owner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    ExitParts p = addExitParts(this, ToolBar1, QStringLiteral("Fechar a tela"), QStringLiteral("&Sair"));
    B_Sair = p.B_Sair;
    PopupMenu3 = p.PopupMenu3;
    Sair1 = p.Sair1;
    OnCreate = ui::handler(this, &TF_Single_Form5::FormCreate);
    OnDestroy = ui::handler(this, &TF_Single_Form5::FormDestroy);
    OnShow = ui::handler(this, &TF_Single_Form5::FormShow);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->OnClick = ui::handler(this, &TF_Single_Form5::B_SairClick);
    Sair1->OnClick = ui::handler(this, &TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::FormCreate(QObject*) {
    ui::processMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::GridAndMemo);
}

void TF_Single_Form5::B_SairClick(QObject*) {
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->Click();
}

} // namespace orbek
