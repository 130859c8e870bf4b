#pragma once
// The refusal of an export of the banking library whose routine is not part of this build
// (docs/hooks.md): raised to the host, which shows it; nothing is read, written or changed.
#include <string>

namespace orbek {

// Raises orbek::Refusal "<export> ainda não está disponível nesta versão.".
[[noreturn]] void RotinaIndisponivel(const std::string& Export);

} // namespace orbek
