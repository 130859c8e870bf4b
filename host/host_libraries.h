#pragma once
// The three libraries as the host loads them: dlopen, the frame's exports and the screen exports
// each library offers.
#include <libpq-fe.h>

#include <string>
#include <vector>

namespace orbek::host {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using ScreenExportFn = void (*)(void*, bool);

struct ScreenExport {
    std::string name;     // export name (Ex_F_OrdemCompra)
    std::string caption;  // caption of the screen it opens; empty when the host does not know it
    ScreenExportFn fn = nullptr;
};

struct HostLibrary {
    std::string name;    // Brevok, Brevok_2, Brevok_3
    std::string path;
    void* handle = nullptr;
    std::string error;   // why it could not be loaded
    DBSyncFn dbSync = nullptr;
    LibExitFn libExit = nullptr;
    std::vector<ScreenExport> screens;  // screen exports found in the library
    bool synchronised = false;
    bool exited = false;
};

// The libraries the host loads, in order.
const std::vector<std::string>& libraryNames();

// The caption of the screen an export opens, as the host's menus show it beside the export name;
// empty for an export the host does not know.
std::string screenCaption(const std::string& exportName);

// The menu entry of a screen export: its name and, beside it, the caption of its screen.
std::string menuTitle(const ScreenExport& screen);

// The banking library's two lower-case screen exports (ex_conversao_titulos,
// ex_impressao_cheque_berdoma): they take the ignored argument and the Modal flag as the "Ex_"
// exports do. Its other "ex_" routines take the host's own screens and are not screens.
bool isBankingScreenExport(const std::string& exportName);

// The screen exports of a library file: its exported functions whose names start with "Ex_", and
// the banking library's two screen exports (each takes the ignored argument and the Modal flag).
// Sorted by name; empty when the file cannot be read as an ELF shared object.
std::vector<std::string> screenExportNames(const std::string& libraryPath);

// Loads libBrevok.so, libBrevok_2.so and libBrevok_3.so from dir with every screen export each
// holds. A library that cannot be loaded keeps its error text and no handle. Libraries are never
// unloaded: objects they created live until the application object goes.
std::vector<HostLibrary> loadLibraries(const std::string& dir);

} // namespace orbek::host
