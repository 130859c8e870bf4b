#pragma once
// Character work shared by every fixed-width and text file of the system: UTF-8 to code points
// and back, the accent table, upper-casing, and the Windows-1252 encoding in which bank and
// fiscal files are written (one byte per character).
//
// Texts in the program are UTF-8 std::string; character codes are Unicode code points (equal to
// Latin-1 below 256).
#include <string>
#include <string_view>

namespace orbek::utf8 {
// UTF-8 text to code points; a byte that does not start a valid sequence is taken as the Latin-1
// character of that code, so no input is lost or rejected.
std::u32string decodifica(std::string_view texto);
// The same into saida (emptied first; its room is kept from call to call).
void decodificaEm(std::string_view texto, std::u32string& saida);
// Code points to UTF-8.
std::string codifica(std::u32string_view codigos);
std::string codifica(char32_t codigo);
// The same appended to saida.
void codificaEm(std::u32string_view codigos, std::string& saida);
void codificaEm(char32_t codigo, std::string& saida);
// Number of characters (code points) of a UTF-8 text.
std::size_t comprimento(std::string_view texto);
// True when every byte is below 128 (so bytes and characters coincide).
bool somenteAscii(std::string_view texto);
} // namespace orbek::utf8

namespace orbek::records {

// The accent table: an accented Latin letter becomes its plain letter (capital for capital),
// double and single quotes and some symbols a blank; every other character stays. One character
// for one, so widths never change. Ü, ü and ð are not in the table.
void retiraAcentos(std::u32string& texto);
// The same for one character: its plain character, or itself.
char32_t semAcento(char32_t c);
// The letters a to z become A to Z; nothing else changes.
void maiusculasAscii(std::u32string& texto);
// Every lower-case letter of Windows-1252 becomes its capital (ü -> Ü, š -> Š, ...), so no
// lower-case letter is left; ß, which has no single capital, stays.
void maiusculasTodas(std::u32string& texto);
// The same for one character.
char32_t maiusculaTodas(char32_t c);

// The text rule of every bank file's alphanumeric fields: plain ASCII, whatever the text holds.
// ASCII stays (a to z upper-cased when maiusculas); a Latin letter with marks becomes its base
// letter (Ł -> L, Ş -> S, ő -> O), a ligature or a letter the banks spell in two its two (Œ -> OE,
// Æ -> AE, ß -> SS, Þ -> TH), ª º ¹ ² ³ their letter or digit; dashes become "-", quotes the ASCII
// quote of their kind; anything else a blank. Never "?", and never more characters than the
// character's UTF-8 bytes.
std::string textoBanco(std::string_view utf8Texto, bool maiusculas = true);
// The ASCII form of one character under that rule (one or two characters; " " for anything
// else). Without maiusculas a lower-case letter gives lower case.
std::string_view formaBanco(char32_t c, bool maiusculas = true);

// UTF-8 text to Windows-1252 bytes, one byte per character; a character outside Windows-1252
// (and the C1 control codes) becomes '?'. THE encoder of every Windows-1252 file of the system.
std::string paraWindows1252(std::string_view utf8);
// Windows-1252 bytes to UTF-8; the five bytes Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D)
// read as the control codes of the same number.
std::string deWindows1252(std::string_view bytes);

} // namespace orbek::records
