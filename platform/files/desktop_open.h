#pragma once
// Opening a written file (workbook, PDF) with the desktop's default program for its type.
#include <QString>

#include <functional>

namespace orbek::files {

// Asks the desktop to open the file; false when no program could be started.
bool openWithDefaultProgram(const QString& path);

// Replaces how files are opened (tests record the request instead of starting a program);
// an empty function restores the desktop's.
void setFileOpener(std::function<bool(const QString&)> opener);

} // namespace orbek::files
