#pragma once
// The stand-in of the traceability provider's library as the tests hold it: loaded beside the test
// program under the name the export looks for, kept open by the test so its recording (the four
// arguments of the last envioXML, the number of calls) outlives the export's unload.
#include "integrations/traceability/safetrace_biblioteca.h"

#include <dlfcn.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace orbek::test {

struct BibliotecaFakeSafeTrace {
    void* handle = nullptr;
    void (*defineResposta)(const char*) = nullptr;
    const char* (*argumento)(int) = nullptr;
    int (*chamadas)() = nullptr;
    void (*zera)() = nullptr;

    // Names the stand-in as the library and loads it; false (with dlerror's text) when it cannot.
    bool carrega(std::string& erro) {
        safetrace::DefineNomeBibliotecaSafeTrace("libFakeDLLSafeTrace.so");
        handle = dlopen(safetrace::CaminhoBibliotecaSafeTrace().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* e = dlerror();
            erro = e ? e : "dlopen";
            return false;
        }
        defineResposta = reinterpret_cast<void (*)(const char*)>(dlsym(handle, "fakeDefineResposta"));
        argumento = reinterpret_cast<const char* (*)(int)>(dlsym(handle, "fakeArgumento"));
        chamadas = reinterpret_cast<int (*)()>(dlsym(handle, "fakeChamadas"));
        zera = reinterpret_cast<void (*)()>(dlsym(handle, "fakeZera"));
        if (!(defineResposta && argumento && chamadas && zera)) {
            erro = "a biblioteca de teste não exporta suas funções";
            return false;
        }
        zera();
        return true;
    }
    // The setting back to its default and the stand-in unloaded.
    void descarrega() {
        safetrace::DefineNomeBibliotecaSafeTrace(safetrace::NomeBibliotecaPadrao);
        if (handle) dlclose(handle);
        handle = nullptr;
    }
};

// The message of what f raised, or "<sem erro>".
inline std::string mensagemSafeTrace(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<sem erro>";
}

}  // namespace orbek::test
