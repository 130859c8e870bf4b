/*
 * Matches the whole name, not a part of it, against patterns that are built once and then kept.
 */
#include "platform/db/identificador.h"

#include <regex>

namespace orbek::db {

bool IdentificadorSql(const std::string& nome, bool qualificado) {
    static const std::regex simples("[A-Za-z_][A-Za-z0-9_]*");
    static const std::regex comEsquema("([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(nome, qualificado ? comEsquema : simples);
}

} // namespace orbek::db
