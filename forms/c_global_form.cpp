/*
 * Builds the tool-bar frame once for all callers and hands back pointers to its parts, which
 * TF_Global_Form copies into its own members.
 */
#include "forms/c_global_form.h"

namespace orbek {

ToolBarFrame buildToolBarFrame(QWidget* host, QBoxLayout* layout, bool glyphAboveCaption) {
    ToolBarFrame f;
    f.Panel_ToolBar = new ui::Panel(host, "Panel_ToolBar");
    f.Panel_ToolBar->setColor(Qt::white);
    // The fixed heights must add up: 5 for the strip, 29 for the tool bar and 3 for the line make
    // 37. Change this value together with any of them.
    f.Panel_ToolBar->setFixedHeight(37);
    auto* column = new QVBoxLayout(f.Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    f.Panel_TopToolBar = new ui::Panel(f.Panel_ToolBar, "Panel_TopToolBar");
    f.Panel_TopToolBar->setColor(Qt::white);
    f.Panel_TopToolBar->setFixedHeight(5);
    f.ToolBar1 = new ui::ToolBar(f.Panel_ToolBar, "ToolBar1");
    f.ToolBar1->setFixedHeight(29);
    f.ToolBar1->setButtonHeight(26);
    f.ToolBar1->setTextUnderIcon(glyphAboveCaption);
    f.ToolBar1->setStyleSheet(QStringLiteral(
        "QToolButton { color: navy; font-family: 'MS Sans Serif'; font-size: 8pt; font-weight: bold; }"
        "QToolButton:disabled { color: #9a9a9a; }"));
    f.Bevel_Panel = new ui::Bevel(f.Panel_ToolBar, "Bevel_Panel");
    f.Bevel_Panel->setFixedHeight(3);
    // The order of these calls is the order from top to bottom: strip, tool bar, line.
    column->addWidget(f.Panel_TopToolBar);
    column->addWidget(f.ToolBar1);
    column->addWidget(f.Bevel_Panel);
    // Index 0 puts the frame above whatever the layout already holds.
    layout->insertWidget(0, f.Panel_ToolBar);
    return f;
}

TF_Global_Form::TF_Global_Form(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_Global_Form"));
    // The caption holds a non-ASCII letter, so it is decoded explicitly as UTF-8.
    setCaption(QString::fromUtf8(kSemTitulo));
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), false);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
}

void TF_Global_Form::B_SairClick(QObject*) {
    Close();
}

} // namespace orbek
