#pragma once
// Choosing the file an export writes (the save dialog). Tests replace the dialog with a chooser
// that answers a path (or nothing) and sees what was asked.
#include <QString>

#include <functional>

class QWidget;

namespace orbek::files {

struct SaveFileRequest {
    QString title;
    QString filter;         // "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS" style or Qt style
    QString defaultSuffix;  // added when the name typed has none ("xlsx")
    QString initialPath;
};

// The path chosen, or empty when the user cancelled (also in an offscreen run without a chooser).
QString chooseSaveFile(const SaveFileRequest& request, QWidget* parent = nullptr);

// Replaces the dialog; an empty function restores it.
void setSaveFileChooser(std::function<QString(const SaveFileRequest&)> chooser);

} // namespace orbek::files
