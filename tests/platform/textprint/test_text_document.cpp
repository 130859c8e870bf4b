// The character page: bounds, cutting at the edge, later writes taking the cells they cover, and
// the widths of condensed and double-width texts.
#include "platform/textprint/text_document.h"

#include <gtest/gtest.h>

using namespace orbek::textprint;

namespace {

TextDocument page66x90() { return TextDocument({66, 90, LinesPerInch::Seis, Pitch::S10cpp}); }

std::string plain(const TextDocument& d, int line, int page = 1) { return toUtf8(d.plainLine(page, line)); }

} // namespace

TEST(TextDocument, CornersEdgeAndBoundsOfA66By90Page) {
    TextDocument d = page66x90();
    d.write(1, 1, "A");
    d.write(66, 90, "Z");
    d.write(30, 85, "123456789");  // six characters fit
    d.write(31, 91, "fora");       // starts past the last column: nothing written
    EXPECT_EQ(d.cell(1, 1, 1).text, "A");
    EXPECT_EQ(d.cell(1, 66, 90).text, "Z");
    EXPECT_EQ(plain(d, 30), std::string(84, ' ') + "123456");
    EXPECT_TRUE(d.runs(1, 31).empty());

    struct Bad { int line, column; const char* message; };
    for (const Bad& b : {Bad{67, 1, "Linha 67 fora da página: as linhas vão de 1 a 66."},
                         Bad{0, 1, "Linha 0 fora da página: as linhas vão de 1 a 66."},
                         Bad{1, 0, "Coluna 0 fora da página: as colunas começam em 1."}}) {
        try {
            d.write(b.line, b.column, "x");
            ADD_FAILURE() << "accepted line " << b.line << " column " << b.column;
        } catch (const TextPrintError& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
    EXPECT_EQ(d.pageCount(), 1);
}

TEST(TextDocument, LaterWriteTakesTheCellsItCoversAndKeepsTheRest) {
    TextDocument d = page66x90();
    d.write(5, 1, "ABCDEFGHIJ", {negrito});
    d.write(5, 4, "xyz");
    EXPECT_EQ(plain(d, 5), "ABCxyzGHIJ");
    EXPECT_EQ(d.cell(1, 5, 3).attributes, Attributes{negrito});
    EXPECT_EQ(d.cell(1, 5, 4).attributes, Attributes{});
    EXPECT_EQ(d.cell(1, 5, 7).attributes, Attributes{negrito});
    ASSERT_EQ(d.runs(1, 5).size(), 3u);

    d.write(5, 2, "   ");  // blanks clear the cells too
    EXPECT_EQ(plain(d, 5), "A   yzGHIJ");
    d.write(5, 1, "");  // an empty text covers nothing
    EXPECT_EQ(plain(d, 5), "A   yzGHIJ");

    d.write(6, 1, "tab\there\r\n");
    EXPECT_EQ(plain(d, 6), "tab here");
}

TEST(TextDocument, CondensedAndWideTextsCoverTheirPrintedWidth) {
    TextDocument d = page66x90();
    // 17 condensed characters take one inch: cells 1 to 10 at 10 cpi.
    d.write(1, 1, "ABCDEFGHIJKLMNOPQ", {comp17});
    d.write(1, 11, "next");
    EXPECT_EQ(d.runs(1, 1).size(), 2u);
    EXPECT_EQ(d.cell(1, 1, 2).text, "CD");  // two condensed characters start in cell 2
    EXPECT_EQ(d.cell(1, 1, 10).text, "Q");
    EXPECT_EQ(d.cell(1, 1, 11).text, "n");
    // The text file view keeps every character: the condensed text pushes the next one right.
    EXPECT_EQ(plain(d, 1), "ABCDEFGHIJKLMNOPQnext");

    // Double width: "AB" covers cells 1 to 4, so a text at column 3 takes the "B".
    d.write(2, 1, "AB", {expandido, negrito});
    EXPECT_EQ(d.cell(1, 2, 2).text, "");
    EXPECT_TRUE(d.cell(1, 2, 2).covered);
    EXPECT_EQ(d.cell(1, 2, 2).attributes, (Attributes{negrito, expandido}));
    d.write(2, 3, "c");
    EXPECT_EQ(plain(d, 2), "A c");

    // At the edge a condensed text fits more characters than the page has columns.
    d.write(3, 1, std::string(160, 'x'), {comp17});
    EXPECT_EQ(d.runs(1, 3).front().text.size(), 154u);  // 90 columns of 12 units / 7 units
    d.write(4, 89, "WIDE", {expandido});
    EXPECT_EQ(plain(d, 4), std::string(88, ' ') + "W");
}

TEST(TextDocument, PagesAndPitches) {
    TextDocument d({10, 20, LinesPerInch::Oito, Pitch::S12cpp});
    d.write(1, 1, "um");
    d.newPage();
    d.write(1, 3, "dois");
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_EQ(plain(d, 1, 1), "um");
    EXPECT_EQ(plain(d, 1, 2), "  dois");
    EXPECT_EQ(d.runs(2, 1).front().start, 20);  // two cells of 1/12 inch
    EXPECT_EQ(characterWidth(Pitch::S12cpp, {comp17}), 7);
    EXPECT_EQ(characterWidth(Pitch::S12cpp, {expandido}), 20);
    EXPECT_EQ(characterWidth(Pitch::S17cpp, {}), 7);
    // 12 and 20 cpi whatever the page's pitch.
    EXPECT_EQ(characterWidth(Pitch::S10cpp, {comp12}), 10);
    EXPECT_EQ(characterWidth(Pitch::S17cpp, {comp12, negrito}), 10);
    EXPECT_EQ(characterWidth(Pitch::S10cpp, {comp20}), 6);
    EXPECT_EQ(characterWidth(Pitch::S12cpp, {comp20, comp12}), 6);
    EXPECT_THROW(TextDocument({0, 80, LinesPerInch::Seis, Pitch::S10cpp}), TextPrintError);
}
