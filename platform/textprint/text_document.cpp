/*
 * Stores pages as lines of positioned runs and answers questions about them. A write turns a line
 * and column into a span of 1/120 inch units, trims it to the page and cuts out of the older runs
 * every character it touches. Each stored line therefore stays sorted, free of overlaps and within
 * the right edge, and the readers depend on that. Writes go to the last page, while reads take any
 * existing page through one range check.
 */
#include "platform/textprint/text_document.h"

#include <QString>

#include <algorithm>

namespace orbek::textprint {

// The widths are 120 divided by the characters per inch: 120 / 10 = 12, 120 / 12 = 10, and 120 /
// 17.14 = 7.
int cellWidth(Pitch pitch) {
    switch (pitch) {
    case Pitch::S10cpp: return 12;
    case Pitch::S12cpp: return 10;
    case Pitch::S17cpp: return 7;  // condensed 10 cpi: 17.14 characters per inch
    }
    return 12;
}

// Tested from narrowest to widest, so the first match wins: comp17 with comp12 gives 7. Double
// width applies last, so comp17 with expandido gives 14.
int characterWidth(Pitch pagePitch, Attributes attributes) {
    const int base = attributes.has(comp20)   ? 6  // 20 cpi
                     : attributes.has(comp17) ? cellWidth(Pitch::S17cpp)
                     : attributes.has(comp12) ? cellWidth(Pitch::S12cpp)
                                              : cellWidth(pagePitch);
    return attributes.has(expandido) ? 2 * base : base;
}

// Positions count code points and not bytes: an accented letter stored as two UTF-8 bytes takes
// one character.
std::u32string toCodePoints(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU32String();
}

std::string toUtf8(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

TextDocument::TextDocument(PageGeometry geometry) : geometry_(geometry) {
    if (geometry_.lines < 1 || geometry_.columns < 1)
        throw TextPrintError("Tamanho de página inválido: " + std::to_string(geometry_.lines) + " linhas de " +
                             std::to_string(geometry_.columns) + " colunas.");
    // Gives the document its first page, so pages_.back() in write() always exists.
    newPage();
}

void TextDocument::newPage() {
    pages_.emplace_back(static_cast<std::size_t>(geometry_.lines));
}

void TextDocument::write(int line, int column, std::string_view text, Attributes attributes) {
    if (line < 1 || line > geometry_.lines)
        throw TextPrintError("Linha " + std::to_string(line) + " fora da página: as linhas vão de 1 a " +
                             std::to_string(geometry_.lines) + ".");
    if (column < 1)
        throw TextPrintError("Coluna " + std::to_string(column) + " fora da página: as colunas começam em 1.");

    Run run;
    run.attributes = attributes;
    run.width = characterWidth(geometry_.pitch, attributes);
    // The column counts in the page's default pitch even when the text itself is condensed or
    // double width.
    run.start = (column - 1) * cellWidth(geometry_.pitch);
    run.text = toCodePoints(text);
    for (char32_t& c : run.text)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            c = U' ';
    const int edge = geometry_.columns * cellWidth(geometry_.pitch);
    // Whole characters only. On 80 columns of 12 units the edge is 960; column 79 starts at 936,
    // leaving 24 units: 2 normal characters, 1 double width or 3 of comp17. A start past the edge
    // gives 0, since a negative count would turn huge in the resize below.
    const int fits = run.start >= edge ? 0 : (edge - run.start) / run.width;
    if (static_cast<int>(run.text.size()) > fits)
        run.text.resize(static_cast<std::size_t>(fits));
    // An empty or fully cut text erases nothing, whereas blanks do replace what they cover.
    if (run.text.empty())
        return;

    // The new text takes every character of the line that it touches; the rest stays in place.
    Line& target = pages_.back()[static_cast<std::size_t>(line - 1)];
    Line kept;
    const int from = run.start, to = run.end();
    for (Run& old : target) {
        // Runs that merely touch, one ending where the other starts, do not overlap.
        if (old.end() <= from || old.start >= to) {
            kept.push_back(std::move(old));
            continue;
        }
        // Counts the old characters that end at or before `from`. For ten 7-unit characters from 0
        // and a new text over 24..36, left is 24 / 7 = 3 and right is (36 + 6) / 7 = 6: characters
        // 0-2 stay, 3-5 go, and the rest starts at 42.
        const int left = old.start < from ? (from - old.start) / old.width : 0;
        if (left > 0)
            kept.push_back({old.start, old.width, old.text.substr(0, static_cast<std::size_t>(left)), old.attributes});
        const int right = (to - old.start + old.width - 1) / old.width;  // first character at or after `to`
        if (right < static_cast<int>(old.text.size()))
            kept.push_back({old.start + right * old.width, old.width, old.text.substr(static_cast<std::size_t>(right)),
                            old.attributes});
    }
    kept.push_back(std::move(run));
    // No two runs share a start, because none is empty and none overlap, so the order is
    // unambiguous.
    std::sort(kept.begin(), kept.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
    target = std::move(kept);
}

const TextDocument::Line& TextDocument::lineAt(int page, int line) const {
    if (page < 1 || page > pageCount())
        throw TextPrintError("Página " + std::to_string(page) + " inexistente.");
    if (line < 1 || line > geometry_.lines)
        throw TextPrintError("Linha " + std::to_string(line) + " fora da página: as linhas vão de 1 a " +
                             std::to_string(geometry_.lines) + ".");
    return pages_[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(line - 1)];
}

const std::vector<Run>& TextDocument::runs(int page, int line) const {
    return lineAt(page, line);
}

// The column is not checked: one outside the page gives an empty, uncovered cell. With comp17 text
// from column 1 of a 10 cpi page, characters start at 0, 7, 14 and 21, so the first two cells hold
// two each. A double-width character fills the first cell's text and leaves the second covered but
// empty.
Cell TextDocument::cell(int page, int line, int column) const {
    Cell result;
    const int width = cellWidth(geometry_.pitch);
    const int from = (column - 1) * width, to = from + width;
    std::u32string starting;
    for (const Run& run : lineAt(page, line)) {
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const int at = run.start + static_cast<int>(i) * run.width;
            if (at >= from && at < to) {
                // The first character that starts in the cell decides the attributes, even over a
                // run that reaches in from the left.
                if (starting.empty())
                    result.attributes = run.attributes;
                starting += run.text[i];
            }
        }
        if (!result.covered && run.start <= from && from < run.end()) {
            result.covered = true;
            if (starting.empty())
                result.attributes = run.attributes;
        }
    }
    result.covered = result.covered || !starting.empty();
    result.text = toUtf8(starting);
    return result;
}

std::u32string TextDocument::plainLine(int page, int line) const {
    std::u32string out;
    const int width = cellWidth(geometry_.pitch);
    for (const Run& run : lineAt(page, line)) {
        const auto column = static_cast<std::size_t>(run.start / width);
        // Pads only when the output is still short of the column. After 20 condensed characters, a
        // text for column 13 is appended at once as the 21st character; after 2 double-width ones,
        // a text for column 5 gets 2 blanks first.
        if (out.size() < column)
            out.append(column - out.size(), U' ');
        out += run.text;
    }
    const auto last = out.find_last_not_of(U' ');
    // A line with nothing but blanks, or no runs, becomes an empty string.
    out.resize(last == std::u32string::npos ? 0 : last + 1);
    return out;
}

} // namespace orbek::textprint
