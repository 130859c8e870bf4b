#include "host/host_libraries.h"

#include <dlfcn.h>

namespace orbek::host {

const std::vector<std::pair<std::string, std::vector<std::string>>>& knownScreenExports() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> exports = {
        {"Brevok", {"Ex_F_OrdemCompra", "Ex_F_Faturamento", "Ex_F_AlcadaCompraDiaria"}},
        {"Brevok_2", {"Ex_F_RSaldoDisponivelVencimento"}},
        {"Brevok_3", {}},
    };
    return exports;
}

std::vector<HostLibrary> loadLibraries(const std::string& dir) {
    std::vector<HostLibrary> libs;
    for (const auto& [name, screens] : knownScreenExports()) {
        HostLibrary lib;
        lib.name = name;
        lib.path = dir + "/lib" + name + ".so";
        // Each library keeps its own globals (RTLD_LOCAL) as each DLL of the original host did.
        lib.handle = dlopen(lib.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) {
            const char* e = dlerror();
            lib.error = e ? e : "dlopen falhou";
            libs.push_back(std::move(lib));
            continue;
        }
        lib.dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib.handle, "DBSync"));
        lib.libExit = reinterpret_cast<LibExitFn>(dlsym(lib.handle, "LibExit"));
        if (!lib.dbSync || !lib.libExit) lib.error = "DBSync ou LibExit ausente em " + lib.path;
        for (const auto& s : screens) {
            if (auto fn = reinterpret_cast<ScreenExportFn>(dlsym(lib.handle, s.c_str())))
                lib.screens.push_back({s, fn});
        }
        libs.push_back(std::move(lib));
    }
    return libs;
}

} // namespace orbek::host
