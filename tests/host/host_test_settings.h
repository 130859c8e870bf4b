#pragma once
// The host's settings in a test: this executable's database, the demo buyer's login (settings, as
// scripts/settings.env gives them) and the libraries built with the tests.
#include "host/host_settings.h"
#include "tests/support/test_database.h"

#include <cstdlib>
#include <string>

namespace orbek::test {

inline host::HostSettings configuracaoHostTeste(int idioma = 1) {
    host::HostSettings s;
    s.host = dbSettings().host;
    s.port = dbSettings().port;
    s.dbname = databaseName();
    s.user = ambienteOu("ORBEK_BUYER_USER", "COMPRADOR");
    s.password = ambienteOu("ORBEK_BUYER_PASSWORD", "comprador");
    s.language = idioma;
    s.libsDir = ORBEK_LIBS_DIR;
    return s;
}

} // namespace orbek::test
