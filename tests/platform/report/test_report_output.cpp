// Paper sizes and output devices: PDF files and printers chosen by name, without dialogs.
#include "platform/report/output.h"
#include "platform/report/print_dialog.h"
#include "platform/report/report.h"
#include "tests/platform/report/pdf_probe.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orbek::report;

namespace {

// Builds a document with one page per row, where page i reads "Linha i", so a test can tell from
// the text which pages came out. The report and its rows end with this function, so the document
// has to hold all it needs by itself.
std::shared_ptr<Document> pages(const PageSetup& setup, int count) {
    Report r;
    r.page = setup;
    r.title = QStringLiteral("Teste");
    MemoryRows rows({QStringLiteral("N")});
    for (int i = 1; i <= count; ++i)
        rows.addRow({i});
    r.data = &rows;
    r.detail.height = 5;
    // Breaks before every row without leaving an empty page in front of the first: 4 rows give 4
    // pages.
    r.detail.newPageBefore = true;
    auto& n = r.detail.add<DataField>();
    n.field = QStringLiteral("N");
    n.displayFormat = QStringLiteral("\"Linha \"0");
    n.setGeometry(0, 0, 40, 5);
    return r.generate();
}

} // namespace

TEST(ReportOutput, PaperSizesAndOrientation) {
    struct Case {
        PageSetup setup;
        // Sizes in points, 72 to the inch: 100 mm / 25.4 * 72 = 283.465. Landscape A4 is the same
        // pair swapped.
        double widthPt, heightPt;
    } cases[] = {
        {PageSetup::a4(), 595.276, 841.89},
        {PageSetup::a4(QPageLayout::Landscape), 841.89, 595.276},
        {PageSetup::letter(), 612, 792},
        {PageSetup::custom(100, 50), 283.465, 141.732},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const auto doc = pages(c.setup, 1);
        const QString path = dir.filePath(QStringLiteral("p.pdf"));
        writePdf(*doc, path);
        const QString size = orbek::test::pdfInfo(path).pageSize;
        // The size reads as width, a separator and height, so the numbers are parts 0 and 2. The
        // ASSERT below guards these indexes.
        const QStringList parts = size.split(QLatin1Char(' '));
        ASSERT_GE(parts.size(), 3) << size.toStdString();
        // One point, about 0.35 mm, is allowed for rounding to whole units.
        EXPECT_NEAR(parts[0].toDouble(), c.widthPt, 1.0) << size.toStdString();
        EXPECT_NEAR(parts[2].toDouble(), c.heightPt, 1.0) << size.toStdString();
        EXPECT_TRUE(orbek::test::pdfPageText(path, 1).contains(QStringLiteral("Linha 1")));
    }
}

TEST(ReportOutput, PrinterByNameAndPageRange) {
    const auto doc = pages(PageSetup::a4(), 4);
    ASSERT_EQ(doc->pageCount(), 4);
    // An unknown name is an error. Falling back to another printer would send the pages to a place
    // the user did not choose.
    EXPECT_THROW(printTo(*doc, QStringLiteral("Impressora inexistente XYZ")), ReportError);

    QTemporaryDir dir;
    // A QPrinter that writes a PDF goes through the same print call as a real device, so the test
    // needs no printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    // The range counts from 1 and includes both ends: 2 to 3 gives two pages, "Linha 2" and "Linha
    // 3".
    print(*doc, printer, 2, 3);
    const QStringList texts = orbek::test::pdfPages(path);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Linha 2")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Linha 3")));
}

// The PDF is owner-only, new or replacing one another program left readable, whatever the umask.
TEST(ReportOutput, ThePdfIsOwnerOnlyWhateverTheUmaskOrTheFileItReplaces) {
    const auto doc = pages(PageSetup::a4(), 1);
    QTemporaryDir dir;
    const QString novo = dir.filePath(QStringLiteral("novo.pdf"));
    const QString antigo = dir.filePath(QStringLiteral("antigo.pdf"));
    {
        // The inner block closes the file before writePdf replaces it. Others may read it at this
        // point, which is what the replacement has to undo.
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    }
    // A mask of 0 removes no permission bits, so the result depends on what writePdf itself asks
    // for. The mask belongs to the whole process and is put back right after the two writes.
    const mode_t antes = ::umask(0);
    writePdf(*doc, novo);
    writePdf(*doc, antigo);
    ::umask(antes);
    // Qt reports the rights of the current user next to those of the owner. The test owns the
    // files, so both pairs are set for what is mode 0600 on disk.
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser;
    EXPECT_EQ(QFile::permissions(novo), soDono);
    EXPECT_EQ(QFile::permissions(antigo), soDono);
    // The old file was empty, so finding the text shows that its content was replaced and not just
    // its permissions.
    EXPECT_TRUE(orbek::test::pdfPageText(antigo, 1).contains(QStringLiteral("Linha 1")));
}

TEST(ReportOutput, UnwritablePdfPathIsReported) {
    const auto doc = pages(PageSetup::a4(), 1);
    // A path that cannot be written ends in the same ReportError as other report failures, so
    // callers need only one handler.
    EXPECT_THROW(writePdf(*doc, QStringLiteral("/nonexistent-dir/relatorio.pdf")), ReportError);
}

TEST(ReportOutput, PrintDialogChoosesPrinterAndPages) {
    const auto doc = pages(PageSetup::a4(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
    int offered = 0;
    // Takes the place of the dialog: it receives the printer to set up and the number of pages on
    // offer, and returns whether to print.
    setPrinterChooser([&](QPrinter& printer, int pageCount) {
        offered = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Says that the from and to values count. Page 3 alone is then printed out of the three.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(3, 3);
        return true;
    });
    EXPECT_TRUE(printWithDialog(*doc));
    EXPECT_EQ(offered, 3);
    const QStringList texts = orbek::test::pdfPages(path);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Linha 3")));

    setPrinterChooser([](QPrinter&, int) { return false; });  // the user cancels
    // Cancelling is not an error: nothing is thrown, and the false result tells the caller that
    // nothing was printed.
    EXPECT_FALSE(printWithDialog(*doc));
    // The chooser is shared by the whole program, so it is cleared here. Otherwise later tests
    // would get the one that cancels.
    setPrinterChooser({});
}
