/*
 * Converts text to Windows-1252 one code point at a time. UTF-8 input is first decoded with
 * toCodePoints, so both public functions share the same mapping and the same "?" for what the code
 * page lacks.
 */
#include "platform/textprint/windows1252.h"

#include "platform/textprint/text_document.h"

#include <array>
#include <utility>

namespace orbek::textprint {
namespace {

// The characters that Windows-1252 puts at 0x80..0x9F (five codes there are unassigned).
constexpr std::array<std::pair<char32_t, unsigned char>, 27> cp1252Upper{{
    {U'\u20AC', 0x80}, {U'\u201A', 0x82}, {U'\u0192', 0x83}, {U'\u201E', 0x84}, {U'\u2026', 0x85},
    {U'\u2020', 0x86}, {U'\u2021', 0x87}, {U'\u02C6', 0x88}, {U'\u2030', 0x89}, {U'\u0160', 0x8A},
    {U'\u2039', 0x8B}, {U'\u0152', 0x8C}, {U'\u017D', 0x8E}, {U'\u2018', 0x91}, {U'\u2019', 0x92},
    {U'\u201C', 0x93}, {U'\u201D', 0x94}, {U'\u2022', 0x95}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
    {U'\u02DC', 0x98}, {U'\u2122', 0x99}, {U'\u0161', 0x9A}, {U'\u203A', 0x9B}, {U'\u0153', 0x9C},
    {U'\u017E', 0x9E}, {U'\u0178', 0x9F},
}};

// Codes equal to their byte pass straight through and the rest are looked up: U+00E7 gives 0xE7,
// U+20AC is found in the table and gives 0x80, and U+0085 is in neither range nor table and gives
// "?".
char cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (const auto& [code, byte] : cp1252Upper)
        if (code == c)
            return static_cast<char>(byte);
    return '?';
}

} // namespace

std::string encodeWindows1252(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += cp1252Byte(c);
    return out;
}

std::string utf8ToWindows1252(std::string_view utf8) {
    return encodeWindows1252(toCodePoints(utf8));
}

} // namespace orbek::textprint
