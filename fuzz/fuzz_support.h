#pragma once
// What every fuzz target shares: a check that stops the run with the case that broke a promise
// (a plain assert would vanish in a release build), a reader of the first bytes as numbers, and
// the digits of a number as it is written again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: promise broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace orbek::fuzz {

// Takes bytes from the front of the input, for the choices a target makes (zero when used up).
class Entrada {
public:
    Entrada(const std::uint8_t* data, std::size_t size) : resto_(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t byte() {
        if (resto_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(resto_.front());
        resto_.remove_prefix(1);
        return b;
    }
    int inteiro16() { return static_cast<std::int16_t>(byte() | (byte() << 8)); }
    std::string_view resto() const { return resto_; }

private:
    std::string_view resto_;
};

// Digits without their leading zeros ("0" for zeros only): how a number read is written again.
inline std::string semZeros(std::string_view digitos) {
    const std::size_t i = digitos.find_first_not_of('0');
    return i == std::string_view::npos ? std::string("0") : std::string(digitos.substr(i));
}

} // namespace orbek::fuzz
