/*
 * Turns vectors into array literals: one shared joiner adds braces and commas, and each overload
 * supplies the text of an element. An empty vector gives "{}".
 */
#include "platform/db/array_literal.h"

#include <cmath>
#include <cstdio>

namespace orbek::db {

namespace {

std::string numero(double n) {
    if (!std::isfinite(n)) return "NULL";
    return generalNumber(n, 17);
}

template <class T, class F>
std::string literal(const std::vector<T>& itens, F&& texto) {
    std::string s = "{";
    for (std::size_t i = 0; i < itens.size(); ++i) {
        if (i) s += ',';
        s += texto(itens[i]);
    }
    return s + "}";
}

} // namespace

std::string LiteralArray(const std::vector<double>& Numeros) { return literal(Numeros, numero); }

std::string LiteralArray(const std::vector<std::int64_t>& Numeros) {
    // Integers skip the double path, which would round keys above 2^53.
    return literal(Numeros, [](std::int64_t n) { return std::to_string(n); });
}

std::string LiteralArray(const std::vector<Value>& Numeros) {
    return literal(Numeros, [](const Value& v) { return v.isNullOrEmpty() ? std::string("NULL") : numero(v.toDouble()); });
}

std::string LiteralArray(const std::vector<std::string>& Textos) {
    // Quoting keeps commas, empty texts and the word NULL as plain data: a"b becomes "a\"b", while
    // an unquoted NULL is a null element.
    return literal(Textos, [](const std::string& t) {
        std::string s = "\"";
        for (char c : t) {
            if (c == '"' || c == '\\') s += '\\';
            s += c;
        }
        return s + '"';
    });
}

} // namespace orbek::db
