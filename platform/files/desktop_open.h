#pragma once
// Opening a written file (workbook, PDF) with the desktop's default program for its type.
#include <QString>

#include <functional>

class QProcess;

namespace orbek::files {

// Asks the desktop to open the file; false when no program could be started.
bool openWithDefaultProgram(const QString& path);

// Replaces how files are opened (tests record the request instead of starting a program);
// an empty function restores the desktop's.
void setFileOpener(std::function<bool(const QString&)> opener);

// Asks the desktop to open a web address (http or https only) with its default handler; false
// when the address is not one or no program could be started.
bool openUrlWithDefaultHandler(const QString& url);

// Replaces how web addresses are opened (tests record them); an empty function restores the
// desktop's.
void setUrlOpener(std::function<bool(const QString&)> opener);

// Waits for a started process to end, keeping the screen responsive, or until the application
// is closing.
void waitForProcess(QProcess& process);

// Opens the text file in the desktop's text editor and waits until the editor is closed (the
// first of gnome-text-editor, gedit, kate, mousepad and xed found, each started as an instance of
// its own so that it does not return at once). False when no editor could be started.
bool editTextFile(const QString& path);

// Replaces the editor (tests edit the file themselves and answer whether an editor started); an
// empty function restores the desktop's.
void setTextEditor(std::function<bool(const QString& path)> editor);

} // namespace orbek::files
