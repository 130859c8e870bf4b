#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

namespace orbek::ui {

void enterAsTab(Form& form, QChar& key, EnterAsTab variant) {
    if (key != QChar(13)) return;
    QWidget* control = form.ActiveControl();
    if (variant != EnterAsTab::Plain) {
        if (auto* grid = qobject_cast<DBGrid*>(control)) {
            grid->selectNextColumnWrapping();  // the key goes on to the grid
            return;
        }
    }
    if (variant == EnterAsTab::GridAndMemo && isMemo(control)) return;  // a new line
    key = QChar();
    form.SelectNext(true);
}

} // namespace orbek::ui
