#pragma once
// The one connection of the integration tests, registered once under the shared alias.
#include "tests/support/banco_compartilhado.h"

namespace orbek::test {

inline db::Database& bancoIntegracoes() { return bancoCompartilhado(); }

}  // namespace orbek::test
