/*
 * Turns a laid-out text document into the byte stream of an ESC/P printer. A reset, the line
 * spacing, the page length and the pitch come first; each page then follows line by line and ends
 * with a form feed. Every run is placed by absolute position, switches its attributes on, writes
 * its text as ASCII and switches them off again, so the next run starts from the document's own
 * pitch.
 */
#include "platform/textprint/escp.h"

#include <QChar>
#include <QString>

namespace orbek::textprint {
namespace {

constexpr char kEsc = '\x1B';
// SI turns condensed printing on and DC2 turns it off.
constexpr char kSi = '\x0F';
constexpr char kDc2 = '\x12';
constexpr char kFormFeed = '\x0C';

// Letters and signs that have no decomposition to an ASCII letter.
char escpLookalike(char32_t c) {
    switch (c) {
    case U'ß': return 's';
    case U'Æ': return 'A';
    case U'Œ': return 'O';
    case U'æ': return 'a';
    case U'œ': return 'o';
    case U'Ø': return 'O';
    case U'ø': return 'o';
    case U'Ð': case U'Đ': return 'D';
    case U'ð': case U'đ': return 'd';
    case U'Ł': return 'L';
    case U'ł': return 'l';
    case U'°': return 'o';
    case U'\u2018': case U'\u2019': case U'\u201A': return '\'';
    case U'\u201C': case U'\u201D': case U'\u201E': case U'«': case U'»': return '"';
    case U'\u2013': case U'\u2014': return '-';
    case U'\u2022': return '*';
    case U'\u2026': case U'·': return '.';
    default: return 0;
    }
}

// 17 cpi is 10 cpi condensed. No DC2 is sent here, so a caller leaving condensed print must cancel
// it first.
void escpSelectPitch(std::string& out, Pitch pitch) {
    out += kEsc;
    out += pitch == Pitch::S12cpp ? 'M' : 'P';
    if (pitch == Pitch::S17cpp)
        out += kSi;
}

} // namespace

char asciiFor(char32_t c) {
    // Control characters become spaces; an ESC within the text would otherwise start a printer
    // command.
    if (c < 0x80)
        return c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    // Comes before decomposition, which would turn the ellipsis into three dots and so into '?',
    // while the table gives one '.'.
    if (const char l = escpLookalike(c))
        return l;
    // 'é' becomes 'e' plus an accent mark, which is skipped, and gives 'e'; the ligature 'ﬁ'
    // becomes two letters and gives '?'. One character always gives one byte.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    char base = 0;
    for (const QChar q : decomposed) {
        if (q.isMark())
            continue;
        if (base != 0 || q.unicode() < 0x20 || q.unicode() >= 0x7F)
            return '?';  // no single ASCII letter underneath
        base = static_cast<char>(q.unicode());
    }
    return base != 0 ? base : '?';
}

std::string escpBytes(const TextDocument& document) {
    const PageGeometry& g = document.geometry();
    std::string out;
    out += kEsc;
    out += '@';
    out += kEsc;
    out += g.lpp == LinesPerInch::Oito ? '0' : '2';
    // ESC C counts in the line spacing in force, so the spacing is sent first. Its one-byte count
    // ends at 127; for longer pages the printer keeps its own length.
    if (g.lines <= 127) {
        out += kEsc;
        out += 'C';
        out += static_cast<char>(g.lines);
    }
    escpSelectPitch(out, g.pitch);

    for (int page = 1; page <= document.pageCount(); ++page) {
        // Lines after the last one with text are left to the form feed, so an empty page sends
        // only that.
        int last = 0;
        for (int line = 1; line <= g.lines; ++line)
            if (!document.runs(page, line).empty())
                last = line;
        for (int line = 1; line <= last; ++line) {
            for (const Run& run : document.runs(page, line)) {
                // Rounds up: a start of 25 gives 13, while 24 gives 12.
                const int position = (run.start + 1) / 2;  // 1/60 inch, never left of the text's place
                out += kEsc;
                out += '$';
                // Low byte first: position 300 is sent as 44, 1.
                out += static_cast<char>(position % 256);
                out += static_cast<char>(position / 256);
                const Attributes& a = run.attributes;
                // 20 cpi is 12 cpi condensed; 12 cpi is selected for the text alone.
                const bool vinte = a.has(comp20);
                // At most one of the three pitch changes applies: 20 cpi goes before 17, and 17
                // before 12. The last two are skipped when the page already has that pitch.
                const bool condense = !vinte && a.has(comp17) && g.pitch != Pitch::S17cpp;
                const bool doze = !vinte && !a.has(comp17) && a.has(comp12) && g.pitch != Pitch::S12cpp;
                if (a.has(negrito)) {
                    out += kEsc;
                    out += 'E';
                }
                if (a.has(expandido)) {
                    out += kEsc;
                    out += "W\x01";
                }
                if (condense) {
                    if (g.pitch == Pitch::S12cpp)
                        escpSelectPitch(out, Pitch::S10cpp);  // condensed 12 cpi would be 20 cpi
                    out += kSi;
                }
                if (vinte) {
                    if (g.pitch == Pitch::S17cpp)
                        out += kDc2;
                    escpSelectPitch(out, Pitch::S12cpp);
                    out += kSi;
                }
                if (doze) {
                    // A 17 cpi page has condensed print on, which would turn the 12 cpi chosen
                    // next into 20.
                    if (g.pitch == Pitch::S17cpp)
                        out += kDc2;
                    escpSelectPitch(out, Pitch::S12cpp);
                }
                for (char32_t c : run.text)
                    out += asciiFor(c);
                if (vinte)
                    out += kDc2;
                // On a 17 cpi page this also sends SI again, restoring the condensed print that
                // DC2 ended.
                if (vinte || doze)
                    escpSelectPitch(out, g.pitch);
                if (condense) {
                    out += kDc2;
                    if (g.pitch == Pitch::S12cpp)
                        escpSelectPitch(out, Pitch::S12cpp);
                }
                if (a.has(expandido)) {
                    out += kEsc;
                    out += 'W';
                    // Added as a single char because a string literal appended here would end at
                    // its zero byte.
                    out += '\0';
                }
                if (a.has(negrito)) {
                    out += kEsc;
                    out += 'F';
                }
            }
            // Sent for blank lines too, so the lines below keep their row.
            out += "\r\n";
        }
        out += kFormFeed;
    }
    return out;
}

} // namespace orbek::textprint
