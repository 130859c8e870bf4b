#pragma once
// The composed pages as ESC/P, the command language of Epson-compatible dot-matrix printers, for a
// raw print queue:
//   ESC @ (reset), ESC 2 / ESC 0 (1/6" or 1/8" line spacing), ESC C n (form length in lines),
//   ESC P / ESC M (10 or 12 cpi; 17 cpi is 10 cpi condensed with SI, 20 cpi 12 cpi condensed);
//   each text at its absolute horizontal position (ESC $, 1/60 inch), so condensed and wide texts
//   never shift the texts after them, with its attributes switched on before and off after it:
//   ESC E / ESC F (bold), ESC W 1 / ESC W 0 (double width), SI / DC2 (condensed, from 10 cpi);
//   CR LF after every line up to the page's last written one, FF at the end of every page.
// Texts go as ASCII: accented letters lose their accents, other characters become "?".
#include "platform/textprint/text_document.h"

#include <string>

namespace orbek::textprint {

std::string escpBytes(const TextDocument& document);
// One printable ASCII character for a character (the same letter without its accent, "?" when
// there is none), so every text keeps its length and its position.
char asciiFor(char32_t c);

} // namespace orbek::textprint
