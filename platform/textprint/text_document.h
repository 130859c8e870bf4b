#pragma once
// The composed job of the text-mode printer: pages of N lines by M columns of character cells,
// texts written at a line and a column with font attributes. Plain C++ (no widgets); the printer
// output, the text file and the preview all read it.
//
// Positions are kept in 1/120 inch from the page's left edge, the unit in which every pitch of a
// dot-matrix printer is a whole number: a cell of the page's default pitch is 12 (10 cpi), 10
// (12 cpi) or 7 (17 cpi) units wide. A text covers its physical width: a condensed text covers
// fewer cells than it has characters, a double-width text twice as many.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::textprint {

// Errors of the text-mode printer (Portuguese messages): a write outside the page, a setting out
// of range, a file that cannot be written, a queue refused or a spool that failed.
class TextPrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lines per inch (`TamanhoQteLPP`).
enum class LinesPerInch { Seis = 6, Oito = 8 };
// Default character size (`FonteTamanhoPadrao`), in characters per inch.
enum class Pitch { S10cpp = 10, S12cpp = 12, S17cpp = 17 };

// The font attributes of a text: bold, double width and the condensed pitches (12, 17 or 20
// characters per inch whatever the page's default; with several, the narrowest counts).
enum Style : std::uint8_t { negrito = 1, expandido = 2, comp17 = 4, comp12 = 8, comp20 = 16 };

// A set of font attributes; empty is the page's default font.
class Attributes {
public:
    constexpr Attributes() = default;
    constexpr Attributes(std::initializer_list<Style> styles) {
        for (Style s : styles)
            bits_ = static_cast<std::uint8_t>(bits_ | s);
    }
    constexpr bool has(Style s) const { return (bits_ & s) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint8_t bits() const { return bits_; }
    friend constexpr bool operator==(Attributes, Attributes) = default;

private:
    std::uint8_t bits_ = 0;
};

// Units of 1/120 inch per character.
int cellWidth(Pitch pitch);
int characterWidth(Pitch pagePitch, Attributes attributes);

// The page layout, fixed when a job opens.
struct PageGeometry {
    int lines = 66;
    int columns = 80;
    LinesPerInch lpp = LinesPerInch::Seis;
    Pitch pitch = Pitch::S10cpp;
};

// A text on a line, after the later writes have taken the cells they cover.
struct Run {
    int start = 0;           // position of the first character, 1/120 inch from the left edge
    int width = 0;           // of each character, 1/120 inch
    std::u32string text;     // one code point per character
    Attributes attributes;
    int end() const { return start + width * static_cast<int>(text.size()); }
};

// What a test (or a caller) reads of one cell of the default pitch.
struct Cell {
    std::string text;        // UTF-8: the characters that start inside the cell ("" when none)
    Attributes attributes;   // of the text that starts in or covers the cell
    bool covered = false;    // some text starts in or runs over the cell
};

class TextDocument {
public:
    explicit TextDocument(PageGeometry geometry);

    const PageGeometry& geometry() const { return geometry_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int currentPage() const { return pageCount(); }

    // Writes a UTF-8 text on the current page at a line and column (both from 1), in the page's
    // default pitch. It takes the cells it covers from what was written there before; what
    // would pass the last column is cut. Raises TextPrintError for a line outside 1..lines or a
    // column below 1. Control characters are written as blanks (a text is one line).
    void write(int line, int column, std::string_view text, Attributes attributes = {});
    // Starts the next page; writes go there from now on.
    void newPage();

    // Reading (pages and lines from 1). Runs are ordered by position and do not overlap.
    const std::vector<Run>& runs(int page, int line) const;
    Cell cell(int page, int line, int column) const;
    // The line as plain text, attributes dropped: each text from its column, one character per
    // column; a text that reaches past the start of the next (a condensed one) pushes that one to
    // the right, so no character is lost. Trailing blanks cut.
    std::u32string plainLine(int page, int line) const;

private:
    using Line = std::vector<Run>;
    using Page = std::vector<Line>;
    const Line& lineAt(int page, int line) const;

    PageGeometry geometry_;
    std::vector<Page> pages_;
};

// UTF-8 to code points (invalid sequences become U+FFFD).
std::u32string toCodePoints(std::string_view utf8);
std::string toUtf8(std::u32string_view text);

} // namespace orbek::textprint
