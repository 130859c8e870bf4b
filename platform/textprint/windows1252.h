#pragma once
// Windows-1252 (the code page of the plant's text, bank and fiscal files): one byte per character.
#include <string>
#include <string_view>

namespace orbek::textprint {

// The bytes of the text in Windows-1252; a character outside the code page (the C1 controls
// U+0080..U+009F included) becomes "?".
std::string encodeWindows1252(std::u32string_view text);
// The same for a UTF-8 text.
std::string utf8ToWindows1252(std::string_view utf8);

} // namespace orbek::textprint
