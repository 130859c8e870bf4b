/*
 * Sets up a base form with Enter handling and offers two helpers that decide how a data set's
 * fields take part in updates.
 */
#include "forms/c_global_form7.h"

#include "platform/db/field.h"

#include <algorithm>

namespace orbek {

TCF_Global_Form7::TCF_Global_Form7(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("CF_Global_Form7"));
    setCaption(QString::fromUtf8(kSemTitulo));
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    KeyPreview = true;
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), true);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
    Template_Separator1 = ToolBar1->addSeparator(QStringLiteral("Template_Separator1"), 4);
    Panel_Separator_1 = new ui::Panel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->add(Panel_Separator_1);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::Grid);
}

// Replaces the flags of the named fields outright, so earlier flags are lost, and drops their
// required mark.
void TCF_Global_Form7::SetFlagField(db::DataSet& DataSet, const std::vector<std::string>& Field,
                                    db::ProviderFlags Flags) {
    for (const std::string& name : Field) {
        db::Field& f = DataSet.FieldByName(name);
        f.setProviderFlags(Flags);
        f.setRequired(false);
    }
}

// Makes the listed fields the row's key in the WHERE clause. With Keys holding only ID, ID gets
// all three flags, while a field with pfInUpdate and pfInWhere keeps just pfInUpdate. Names must
// match exactly, and one that matches no field is passed over silently.
void TCF_Global_Form7::SetFlagKey(db::DataSet& DataSet, const std::vector<std::string>& Keys) {
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        db::Field& f = DataSet.Fields(i);
        if (std::find(Keys.begin(), Keys.end(), f.FieldName()) != Keys.end())
            f.setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        else
            f.setProviderFlags(f.providerFlags() & ~db::pfInWhere);
    }
}

} // namespace orbek
