// What leaves the text printer: the text file's bytes, the ESC/P bytes for the printer, and the
// preview's drawing of a page.
#include "platform/textprint/escp.h"
#include "platform/textprint/preview.h"
#include "platform/textprint/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orbek::textprint;

namespace {

std::string crlfLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "\r\n";
    return s;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// with the expected bytes, not as an error of its own.
std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

} // namespace

TEST(TextFile, TwoPagesOf66LinesInWindows1252WithCrLf) {
    TextDocument d({66, 90, LinesPerInch::Seis, Pitch::S10cpp});
    d.write(1, 1, "Ação", {negrito});
    d.write(1, 10, "fim   ");
    d.write(66, 1, "última");
    d.newPage();
    d.write(2, 3, "x", {comp17});

    // "Ação" fills columns 1 to 4, five blanks lead to "fim" at column 10, and the blanks typed
    // after "fim" are dropped. Page 1 is 1 + 64 + 1 lines and page 2 is 1 + 1 + 64, so pages
    // follow each other by line count alone, with no form feed between them.
    const std::string expected = std::string("A\xE7\xE3o     fim\r\n") + crlfLines(64) + "\xFAltima\r\n" +
                                 "\r\n" + "  x\r\n" + crlfLines(64);
    EXPECT_EQ(textFileBytes(d), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ROMANEIO.TXT"));
    writeTextFile(d, path.toStdString());
    EXPECT_EQ(readFile(path), expected);
}

// The file is owner-only, new or replacing one another program left readable, whatever the umask.
TEST(TextFile, TheFileIsOwnerOnlyWhateverTheUmaskOrTheFileItReplaces) {
    TextDocument d({2, 10, LinesPerInch::Seis, Pitch::S10cpp});
    QTemporaryDir dir;
    const QString novo = dir.filePath(QStringLiteral("NOVO.TXT"));
    const QString antigo = dir.filePath(QStringLiteral("ANTIGO.TXT"));
    {
        QFile f(antigo);
        // The old file starts out readable and writable by others, so a writer that kept the
        // permissions of the file it replaces would fail the last checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther));
    }
    // With a zero mask the system removes no permission bits, so the mode seen below is the one
    // the writer asked for. The mask belongs to the whole process, hence the restore right after
    // the two writes.
    const mode_t antes = ::umask(0);
    writeTextFile(d, novo.toStdString());
    writeTextFile(d, antigo.toStdString());
    ::umask(antes);
    // Qt reports the owner's rights a second time as the current user's rights when that user owns
    // the file, so both sets of flags are expected.
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser;
    EXPECT_EQ(QFile::permissions(novo), soDono);
    EXPECT_EQ(QFile::permissions(antigo), soDono);
    EXPECT_EQ(readFile(antigo), textFileBytes(d));
}

TEST(TextFile, AWriteFailureRaisesAndLeavesNoFile) {
    TextDocument d({2, 10, LinesPerInch::Seis, Pitch::S10cpp});
    QTemporaryDir dir;
    // The directory "falta" is never created, so the file cannot be opened.
    const QString path = dir.filePath(QStringLiteral("falta/ARQ.TXT"));
    try {
        writeTextFile(d, path.toStdString());
        ADD_FAILURE() << "no error";
    } catch (const TextPrintError& e) {
        // Only the opening of the message is compared, because whatever follows it may vary with
        // the system.
        EXPECT_NE(std::string(e.what()).find("Não foi possível gravar o arquivo texto \"" + path.toStdString() + "\""),
                  std::string::npos) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(writeTextFile(d, ""), TextPrintError);
}

TEST(EscP, OneLineWithPlainBoldWideAndCondensedTextsAtAbsolutePositions) {
    TextDocument d({66, 90, LinesPerInch::Seis, Pitch::S10cpp});
    d.write(1, 1, "Peso");
    d.write(1, 20, "TOTAL", {negrito, expandido});
    d.write(1, 41, "Condensado", {comp17});

    // Positions count 1/60 inch: column 20 lies 19 cells of 1/10 inch in, so 114 = 0x72, and
    // column 41 gives 240 = 0xF0. Each string needs its explicit length because it holds zero
    // bytes or sits beside ones that do. "\x1B" stands apart from "C", "E", "F" and "2" because
    // those are hex digits and would extend the escape. The blank lines after the text are not
    // sent; the form feed ends the page.
    const std::string expected = std::string("\x1B@" "\x1B" "2" "\x1B" "C" "\x42" "\x1BP", 9) +
                                 std::string("\x1B$\x00\x00" "Peso", 8) +
                                 std::string("\x1B$\x72\x00" "\x1B" "E" "\x1BW\x01" "TOTAL" "\x1BW\x00" "\x1B" "F", 19) +
                                 std::string("\x1B$\xF0\x00" "\x0F" "Condensado" "\x12", 16) + "\r\n" + "\x0C";
    EXPECT_EQ(escpBytes(d), expected);
}

TEST(EscP, SpacingPitchPagesAndAccents) {
    TextDocument d({3, 40, LinesPerInch::Oito, Pitch::S12cpp});
    d.write(2, 3, "Ação nº 5 中");
    d.write(3, 1, "c", {comp17});
    d.newPage();  // an empty page still ends with its form feed

    // Column 3 at 12 cpi is 2/12 inch, or 10/60, hence 0x0A. Condensed 17 cpi is built on the 10
    // cpi pitch, so the text first selects that pitch and afterwards both switches condensing off
    // and returns to 12 cpi.
    const std::string expected = std::string("\x1B@" "\x1B" "0" "\x1B" "C\x03" "\x1BM", 9) + "\r\n" +
                                 std::string("\x1B$\x0A\x00" "Acao no 5 ?", 15) + "\r\n" +
                                 std::string("\x1B$\x00\x00" "\x1BP\x0F" "c" "\x12\x1BM", 11) + "\r\n" + "\x0C" +
                                 "\x0C";
    EXPECT_EQ(escpBytes(d), expected);
    // Each character gives exactly one byte, so replacing an accent or a sign never shifts the
    // columns after it.
    EXPECT_EQ(asciiFor(U'ß'), 's');
    EXPECT_EQ(asciiFor(U'\u00BD'), '?');  // one half has no single letter
    // An escape character inside a text becomes a blank, so it cannot begin a printer command.
    EXPECT_EQ(asciiFor(U'\x1B'), ' ');
}

TEST(EscP, TwelveAndTwentyCpiTextsOnEachPagePitch) {
    struct Caso {
        Pitch pagina;
        Style estilo;
        std::string bytes;  // of the text, between its position and the end of the line
    };
    // A 17 cpi page is 10 cpi with condensing on, so reaching 12 cpi first needs condensing off,
    // and the way back needs both steps. 20 cpi is 12 cpi condensed; on a 12 cpi page the pitch is
    // selected again before and after the text all the same.
    const Caso casos[] = {
        {Pitch::S10cpp, comp12, std::string("\x1BM" "x" "\x1BP", 5)},
        {Pitch::S12cpp, comp12, "x"},
        {Pitch::S17cpp, comp12, std::string("\x12\x1BM" "x" "\x1BP\x0F", 7)},
        {Pitch::S10cpp, comp20, std::string("\x1BM\x0F" "x" "\x12\x1BP", 7)},
        {Pitch::S12cpp, comp20, std::string("\x1BM\x0F" "x" "\x12\x1BM", 7)},
    };
    for (const Caso& c : casos) {
        // Names the failing case by one number made of the page pitch and the style.
        SCOPED_TRACE(static_cast<int>(c.pagina) * 100 + c.estilo);
        TextDocument d({1, 20, LinesPerInch::Seis, c.pagina});
        d.write(1, 1, "x", {c.estilo});
        const std::string bytes = escpBytes(d);
        // The search gets a length of 4 because the position command ends in two zero bytes, where
        // a plain C string would stop. Adding 4 skips the command, and the 3 taken off below are
        // CR, LF and form feed.
        const std::size_t inicio = bytes.find("\x1B$\x00\x00", 0, 4) + 4;
        EXPECT_EQ(bytes.substr(inicio, bytes.size() - inicio - 3), c.bytes);
    }
}

TEST(TextPreview, DrawsTheChosenPage) {
    TextDocument d({66, 90, LinesPerInch::Seis, Pitch::S10cpp});
    d.write(1, 1, "PRIMEIRA PAGINA");
    d.newPage();
    d.write(10, 1, "SEGUNDA PAGINA", {negrito});

    PreviewWindow window(d);
    EXPECT_EQ(window.statusText(), QStringLiteral("Página 1 de 2"));
    window.nextPage();
    EXPECT_EQ(window.page(), 2);
    // Asking for a page past the last one leaves the window on the last page.
    window.nextPage();
    EXPECT_EQ(window.page(), 2);
    EXPECT_EQ(window.statusText(), QStringLiteral("Página 2 de 2"));

    // At 96 pixels per inch: a quarter inch of margin, lines of 16 pixels, columns of 9.6.
    const QImage& image = window.pageImage();
    EXPECT_EQ(image.width(), 24 + 864 + 24);
    EXPECT_EQ(image.height(), 24 + 66 * 16 + 24);
    // Counts the pixels darker than mid grey in a band of rows, across the full width of the
    // image.
    auto inkIn = [&image](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_EQ(inkIn(24, 24 + 16), 0);                // line 1 belongs to page 1
    EXPECT_GT(inkIn(24 + 9 * 16, 24 + 10 * 16), 50);  // line 10 holds page 2's text
    EXPECT_EQ(inkIn(24 + 10 * 16, image.height()), 0);

    // Zoom scales the margins with the page, so the whole width doubles from 912 to 1824 pixels.
    window.setZoomPercentage(200);
    EXPECT_EQ(window.pageImage().width(), 2 * (24 + 864 + 24));
}
