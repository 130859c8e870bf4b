#pragma once
// TCF_Global_Form7: the frame of the third generation of record forms, with the helpers that mark
// which fields generated update statements write and use to find their row.
#include "forms/c_global_form.h"
#include "platform/db/dataset.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace orbek {

class TCF_Global_Form7 : public ui::Form {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* Owner = nullptr);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    QWidget* Template_Separator1;  // 4 pixels
    ui::Panel* Panel_Separator_1;

    // Enter moves on (grid: next column; memo and other controls: next control).
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    // Each named field gets exactly these provider flags and stops being required. A name the data
    // set lacks raises the field-not-found error; the fields before it keep their new flags.
    void SetFlagField(db::DataSet& DataSet, const std::vector<std::string>& Field, db::ProviderFlags Flags);
    // The named fields (exact, case-sensitive names) become the key: in update, in where, in key.
    // Every other field leaves the where clause and keeps its other flags.
    void SetFlagKey(db::DataSet& DataSet, const std::vector<std::string>& Keys);
};

} // namespace orbek
