#pragma once
// TF_Single_Form: the older single-button base form (exit button, Esc, Enter as Tab), and the
// parts it shares with the newer TF_Single_Form5.
#include "forms/c_global_form.h"
#include "platform/ui/screen.h"

namespace orbek {

// The single-button form on a plain base: the exit button B_Sair, the popup item Sair1 whose
// short-cut (Esc) clicks it, key preview with Enter as Tab, and the handlers bound by name.
template <class Global>
class SingleFormParts : public Global {
public:
    SingleFormParts(QWidget* Owner, const QString& sairHint, const QString& sair1Caption, ui::EnterAsTab enter)
        : Global(Owner), enter_(enter) {
        B_Sair = this->ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), sairHint);
        PopupMenu3 = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
        Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), sair1Caption, QKeySequence(Qt::Key_Escape));
        this->setPopupMenu(PopupMenu3);
        this->setBorderStyle(ui::BorderStyle::Sizeable);
        this->setBorderIcons(true, true, false);
        this->KeyPreview = true;
        this->OnCreate = ui::handler(this, &SingleFormParts::FormCreate);
        this->OnDestroy = ui::handler(this, &SingleFormParts::FormDestroy);
        this->OnShow = ui::handler(this, &SingleFormParts::FormShow);
        this->OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
        B_Sair->OnClick = ui::handler(this, &SingleFormParts::B_SairClick);
        Sair1->OnClick = ui::handler(this, &SingleFormParts::Sair1Click);
    }

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Lets the screen behind repaint before the derived form's own creation work.
    virtual void FormCreate(QObject*) { ui::processMessages(); }
    virtual void FormShow(QObject*) {}
    virtual void FormDestroy(QObject*) {}
    // Enter as Tab, in the variant of the generation.
    virtual void FormKeyPress(QObject*, QChar& Key) { ui::enterAsTab(*this, Key, enter_); }
    // Closes the form.
    virtual void B_SairClick(QObject*) { this->Close(); }
    // Clicks B_Sair: Esc runs whatever a derived form bound to it.
    virtual void Sair1Click(QObject*) { B_Sair->Click(); }

private:
    ui::EnterAsTab enter_;
};

// Enter: grid next column; memo and other controls next control. Hint "Cerra la pantalla".
class TF_Single_Form : public SingleFormParts<TF_Global_Form> {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* Owner = nullptr);
};

} // namespace orbek
