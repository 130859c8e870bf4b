#pragma once
// The text of a PostgreSQL array literal ("{1,2,3}", "{\"a\",\"b\"}") for binding a list of values
// as one parameter (`:chaves::double precision[]`): statements never splice the list.
#include "platform/db/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orbek::db {

// Numbers with every digit a double holds; a value that is not finite becomes NULL.
std::string LiteralArray(const std::vector<double>& Numeros);
std::string LiteralArray(const std::vector<std::int64_t>& Numeros);
// Numeric values; a null or empty value becomes NULL.
std::string LiteralArray(const std::vector<Value>& Numeros);
// Texts, each quoted with its quotes and backslashes escaped.
std::string LiteralArray(const std::vector<std::string>& Textos);

} // namespace orbek::db
