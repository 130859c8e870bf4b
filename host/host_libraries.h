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
    std::string name;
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

// The screen exports the host's menus offer, per library (export name, flag argument).
const std::vector<std::pair<std::string, std::vector<std::string>>>& knownScreenExports();

// Loads libBrevok.so, libBrevok_2.so and libBrevok_3.so from dir. A library that cannot be loaded
// keeps its error text and no handle. Libraries are never unloaded: objects they created live
// until the application object goes.
std::vector<HostLibrary> loadLibraries(const std::string& dir);

} // namespace orbek::host
