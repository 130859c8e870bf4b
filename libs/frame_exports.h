#pragma once
// The exports and load step every library shares: DBSync, LibExit, and the load step that runs
// when the host loads the library into its running application.
#include "forms/biblioteca.h"
#include "soap/modules.h"

#include <QCoreApplication>

#define ORBEK_EXPORT extern "C" __attribute__((visibility("default")))

// DBSync(ignored, host's PGconn*, ignored): the hand-shake; a database error is raised to the host.
ORBEK_EXPORT void DBSync(void*, void* Handle, void*) {
    orbek::SincronizaBanco(static_cast<PGconn*>(Handle));
}

ORBEK_EXPORT void LibExit() {
    try {
        orbek::FinalizaBiblioteca();
    } catch (...) {
        // Nothing the host could do about it: the library is going away.
    }
}

namespace {
// The library's main block, run when the host loads it; without an application object yet it
// runs on the first export instead.
__attribute__((constructor)) void carregaAoAbrir() {
    orbek::soap::carregaModulos();  // a descriptor naming an undeclared type stops the load
#ifdef ORBEK_SEM_PESQUISA_GLOBAL5_REPORT
    orbek::DefinePesquisaGlobal5Report(false);
#endif
    if (QCoreApplication::instance()) orbek::CarregaBiblioteca();
}
} // namespace
