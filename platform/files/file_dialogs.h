#pragma once
// Choosing the file an export writes (the save dialog) or a file to read (the open dialog). Tests replace the dialog with a chooser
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

// Choosing an existing file to read (the open dialog): title and filter as for saving. The path
// chosen, or empty when the user cancelled (also in an offscreen run without a chooser).
QString chooseOpenFile(const SaveFileRequest& request, QWidget* parent = nullptr);

// Replaces the open dialog; an empty function restores it.
void setOpenFileChooser(std::function<QString(const SaveFileRequest&)> chooser);

// Choosing an existing folder (the folder dialog); empty when cancelled (also offscreen without a
// chooser). The title and the initial path come from the request.
QString chooseFolder(const SaveFileRequest& request, QWidget* parent = nullptr);

// Replaces the folder dialog; an empty function restores it.
void setFolderChooser(std::function<QString(const SaveFileRequest&)> chooser);

} // namespace orbek::files
