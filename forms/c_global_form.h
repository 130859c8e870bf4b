#pragma once
// TF_Global_Form: the older plain base form, and the tool-bar frame every base form shares.
#include "platform/ui/form.h"

namespace orbek {

// The tool-bar frame at the top of every base form: a white 37-pixel panel with a 5-pixel white
// strip, the tool bar of 26-pixel buttons (bold navy captions; in the newer generation the glyph
// sits above the caption) and a 3-pixel line at its bottom.
struct ToolBarFrame {
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
};

// Builds the frame inside `host` at the top of `layout`.
ToolBarFrame buildToolBarFrame(QWidget* host, QBoxLayout* layout, bool glyphAboveCaption);

// The caption the base forms carry until a screen sets its own.
inline const char* const kSemTitulo = "<Inserir um Título>";

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* Owner = nullptr);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;

    // Closes the form.
    virtual void B_SairClick(QObject* Sender);
};

} // namespace orbek
