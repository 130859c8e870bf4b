// Layout of banded reports: page breaks, groups, page numbers, band events, sub-reports,
// stretching memos, calculated totals, images and barcodes.
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "tests/platform/report/pdf_probe.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orbek::report;

namespace {

// Rows of three companies: A with 60 items, B with 3, C with 45; VALOR = item number.
MemoryRows companyRows() {
    // The totals checked below follow from these counts, as VALOR runs from 1 to n: A gives 60 *
    // 61 / 2 = 1830, B gives 6 and C gives 45 * 46 / 2 = 1035, 2871 together. Changing a count
    // changes page breaks and totals in several tests.
    MemoryRows rows({QStringLiteral("EMPRESA"), QStringLiteral("ITEM"), QStringLiteral("VALOR")});
    const std::pair<const char*, int> companies[] = {{"A", 60}, {"B", 3}, {"C", 45}};
    for (const auto& [company, count] : companies)
        for (int i = 1; i <= count; ++i)
            rows.addRow({QString::fromLatin1(company), QStringLiteral("Item %1%2").arg(QLatin1String(company)).arg(i),
                         double(i)});
    return rows;
}

// A4, 10 mm margins, 15 mm page header, 10 mm page footer: 252 mm of body, 6 mm detail rows.
void standardFrame(Report& r) {
    r.title = QStringLiteral("Relação de Itens");
    r.pageHeader.height = 15;
    auto& title = r.pageHeader.add<Label>(QStringLiteral("L_Titulo"));
    title.caption = QStringLiteral("Relação de Itens");
    title.setGeometry(0, 0, 120, 8);
    r.pageFooter.height = 10;
    auto& page = r.pageFooter.add<SystemData>(QStringLiteral("PageNo"));
    // The item needs the page count as well as the page number, and prints "Página 1 de 2".
    page.kind = SystemData::PageNofM;
    page.setGeometry(140, 2, 50, 6);
    page.align = HAlign::Right;
    r.detail.height = 6;
    r.detail.add<DataField>(QStringLiteral("D_Item")).field = QStringLiteral("ITEM");
    // find looks an item up by the name given to add, and the type in the call picks the item
    // class to get back.
    r.detail.find<DataField>(QStringLiteral("D_Item"))->setGeometry(0, 0, 60, 6);
    auto& value = r.detail.add<DataField>(QStringLiteral("D_Valor"));
    value.field = QStringLiteral("VALOR");
    value.displayFormat = QStringLiteral("#,##0.00");
    value.setGeometry(60, 0, 30, 6);
}

// Returns the group inside the report, so a test can still set newPage or resetPageNumber on it
// before generate runs.
Group& companyGroup(Report& r) {
    Group& g = r.addGroup(QStringLiteral("EMPRESA"));
    g.header.height = 8;
    auto& h = g.header.add<DataField>(QStringLiteral("GH"));
    h.field = QStringLiteral("EMPRESA");
    h.setGeometry(0, 0, 60, 8);
    g.footer.height = 6;
    auto& total = g.footer.add<Calc>(QStringLiteral("GT"));
    total.field = QStringLiteral("VALOR");
    total.displayFormat = QStringLiteral("\"Total \"#,##0.00");
    // The total starts again with this group. The item keeps a pointer to the group, so the group
    // has to stay at the same address while the report is in use.
    total.resetGroup = &g;
    total.setGeometry(60, 0, 60, 6);
    return g;
}

// Joining with line breaks lets a test look for several texts in a row, and so check their order
// and that nothing is printed between them.
QString pageText(const Document& d, int index) { return d.pageTexts(index).join(QLatin1Char('\n')); }

// Counts occurrences inside longer texts, so "Item A" matches "Item A1" and "Item A40" once each,
// and the result is a number of rows.
int countOf(const QString& text, const QString& what) { return text.count(what); }

} // namespace

TEST(ReportEngine, GroupsRestartPageNumbersAndTheWholeReportGoesToPdf) {
    MemoryRows rows = companyRows();
    Report r;
    standardFrame(r);
    r.data = &rows;
    Group& g = companyGroup(r);
    // newPage is left alone here, yet the companies below land on separate pages: restarting the
    // page number is enough to start a page.
    g.resetPageNumber = true;
    r.summary.height = 6;
    // Without a resetGroup the sum runs through the whole report, while the company totals start
    // again with their group.
    auto& grand = r.summary.add<Calc>(QStringLiteral("Grand"));
    grand.field = QStringLiteral("VALOR");
    grand.displayFormat = QStringLiteral("\"Total geral \"#,##0.00");
    grand.setGeometry(60, 0, 80, 6);

    const auto doc = r.generate();
    // A: 8 mm header + 40 rows fill page 1 (a 41st would need 254 mm), 20 rows on page 2;
    // B: one page; C: 40 + 5 rows.
    ASSERT_EQ(doc->pageCount(), 5);
    // Number and count belong to the company's run of pages, not to the document: A has pages 1
    // and 2 of 2, B page 1 of 1, C pages 1 and 2 of 2. The first page already carries the final
    // count, which is known only once the company's last page is laid out.
    const int expectedNumber[] = {1, 2, 1, 1, 2};
    const int expectedCount[] = {2, 2, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc->pages[i].number, expectedNumber[i]) << i;
        EXPECT_EQ(doc->pages[i].count, expectedCount[i]) << i;
    }
    EXPECT_EQ(countOf(pageText(*doc, 0), QStringLiteral("Item A")), 40);
    EXPECT_EQ(countOf(pageText(*doc, 1), QStringLiteral("Item A")), 20);
    EXPECT_TRUE(pageText(*doc, 1).contains(QStringLiteral("Total 1.830,00")));  // 1 + ... + 60
    EXPECT_TRUE(pageText(*doc, 2).contains(QStringLiteral("Total 6,00")));      // group total resets
    EXPECT_FALSE(pageText(*doc, 2).contains(QStringLiteral("Item A")));
    EXPECT_TRUE(pageText(*doc, 4).contains(QStringLiteral("Total 1.035,00")));
    // 1830 + 6 + 1035, so the group resets have not touched the grand total.
    EXPECT_TRUE(pageText(*doc, 4).contains(QStringLiteral("Total geral 2.871,00")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("itens.pdf"));
    // The same document is written out and read back, which checks that the page texts and the
    // title reach the file and not just the layout in memory.
    writePdf(*doc, pdf);
    const auto info = orbek::test::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 5);
    EXPECT_EQ(info.title, QStringLiteral("Relação de Itens"));
    const QStringList pages = orbek::test::pdfPages(pdf);
    // Stops the test here on a wrong count, because the loop and the checks below index the list
    // up to 4.
    ASSERT_EQ(pages.size(), 5);
    const char* footers[] = {"Página 1 de 2", "Página 2 de 2", "Página 1 de 1", "Página 1 de 2", "Página 2 de 2"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pages[i].contains(QString::fromUtf8(footers[i]))) << i << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Relação de Itens"))) << i;
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Item A40")));
    // Together with the check before it, this places the break exactly between rows 40 and 41.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Item A41")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Item B3")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Total geral 2.871,00")));
}

TEST(ReportEngine, GroupNewPageKeepsCountingPagesAcrossTheReport) {
    MemoryRows rows = companyRows();
    Report r;
    standardFrame(r);
    r.data = &rows;
    // Only the page break is asked for, so the numbers run from 1 to 5 and each footer counts all
    // five pages, although the breaks fall where they did with resetPageNumber.
    companyGroup(r).newPage = true;
    const auto doc = r.generate();
    ASSERT_EQ(doc->pageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc->pages[i].number, i + 1);
        EXPECT_EQ(doc->pages[i].count, 5);
    }
    // Without new pages B follows A on page 2 and C starts right after it.
    Report flowing;
    standardFrame(flowing);
    flowing.data = &rows;
    companyGroup(flowing);
    const auto flat = flowing.generate();
    // A's last 20 rows and its total need 20 * 6 + 6 = 126 mm of page 2 and B needs 8 + 18 + 6 =
    // 32 mm, so C's heading and first rows still fit in the 252 mm of body. The rest of C goes to
    // page 3.
    EXPECT_EQ(flat->pageCount(), 3);
    EXPECT_TRUE(pageText(*flat, 1).contains(QStringLiteral("Item B1")));
    EXPECT_TRUE(pageText(*flat, 1).contains(QStringLiteral("Item C1")));
}

TEST(ReportEngine, NestedGroupsCloseInnerFootersBeforeOuter) {
    MemoryRows rows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("V")});
    rows.addRow({1, 1, 1.0});
    rows.addRow({1, 1, 2.0});
    rows.addRow({1, 2, 4.0});
    // A changes from 1 to 2 while B stays at 2. The inner group must close and open again all the
    // same, or this row would be added to the subtotal of the previous one.
    rows.addRow({2, 2, 8.0});
    Report r;
    r.data = &rows;
    // Groups nest in the order they are added, so A is the outer one and B the inner one.
    for (const char* f : {"A", "B"}) {
        Group& g = r.addGroup(QString::fromLatin1(f));
        g.header.height = 5;
        auto& h = g.header.add<DataField>();
        h.field = QString::fromLatin1(f);
        // For group A the mask becomes "HA " in quotes followed by 0: the quoted part is printed
        // as it stands, and the field value 1 gives "HA 1".
        h.displayFormat = QStringLiteral("\"H%1 \"0").arg(QLatin1String(f));
        h.setGeometry(0, 0, 40, 5);
        g.footer.height = 5;
        auto& c = g.footer.add<Calc>();
        c.field = QStringLiteral("V");
        // The second addGroup call comes after this pointer is stored, so adding a group must not
        // move the ones already there.
        c.resetGroup = &g;
        c.displayFormat = QStringLiteral("\"F%1 \"0").arg(QLatin1String(f));
        c.setGeometry(0, 0, 40, 5);
    }
    r.detail.height = 5;
    auto& v = r.detail.add<DataField>();
    v.field = QStringLiteral("V");
    v.displayFormat = QStringLiteral("\"v\"0");
    v.setGeometry(0, 0, 40, 5);
    const auto doc = r.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    // B's footer prints 1 + 2 = 3 and then 4, while A's goes on adding through both and prints 7.
    // At the fourth row both footers close, inner first, and both headings open again, outer
    // first, although B's value has not changed.
    EXPECT_EQ(doc->pageTexts(0), (QStringList{"HA 1", "HB 1", "v1", "v2", "FB 3", "HB 2", "v4", "FB 4", "FA 7",
                                              "HA 2", "HB 2", "v8", "FB 8", "FA 8"}));
}

TEST(ReportEngine, BandEventsChangeItemsBeforeTheBandPrints) {
    MemoryRows rows({QStringLiteral("NOME"), QStringLiteral("SALDO")});
    rows.addRow({QStringLiteral("Ana"), 10.0});
    rows.addRow({QStringLiteral("Bia"), -5.0});
    rows.addRow({QStringLiteral("Caio"), 0.0});
    Report r;
    r.data = &rows;
    r.detail.height = 6;
    auto& name = r.detail.add<DataField>(QStringLiteral("Nome"));
    name.field = QStringLiteral("NOME");
    name.setGeometry(0, 0, 40, 6);
    auto& flag = r.detail.add<Label>(QStringLiteral("Situacao"));
    flag.setGeometry(50, 0, 40, 6);
    // The handler runs before the band is laid out for a row and reads the row the report is on.
    // It holds rows by reference, so rows must live until generate returns.
    r.detail.beforePrint = [&](Band& band) {
        const double saldo = rows.value(QStringLiteral("SALDO")).toDouble();
        // The band is the same object for the rows that follow, so its state has to be set both
        // ways. If it were only ever set to false, one zero balance would hide the rows after it
        // too.
        band.visible = saldo != 0.0;  // rows without balance are left out
        auto* l = band.find<Label>(QStringLiteral("Situacao"));
        l->caption = saldo < 0 ? QStringLiteral("Devedor") : QStringLiteral("Credor");
        // Set in both cases for the same reason as visible: Bia's row moves the label to 100, and
        // a later row with a positive balance has to bring it back to 50.
        l->left = saldo < 0 ? 100 : 50;
    };
    const auto doc = r.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    // Caio's balance is 0, so neither his name nor a label is printed.
    EXPECT_EQ(doc->pageTexts(0), (QStringList{"Ana", "Credor", "Bia", "Devedor"}));
    const auto& drawings = doc->pages[0].drawings;
    // Two items for each of the two visible rows, in the order they were added to the band: 0 and
    // 1 are Ana's, 2 and 3 are Bia's.
    ASSERT_EQ(drawings.size(), 4u);
    EXPECT_DOUBLE_EQ(drawings[1]->rect.left(), 10 + 50.0);  // left margin + position
    EXPECT_DOUBLE_EQ(drawings[3]->rect.left(), 10 + 100.0);
    EXPECT_DOUBLE_EQ(drawings[2]->rect.top(), drawings[0]->rect.top() + 6);  // the hidden row takes no room
}

TEST(ReportEngine, HeadersFootersTitleAndEmptyReports) {
    MemoryRows rows = companyRows();
    Report r;
    standardFrame(r);
    r.data = &rows;
    r.titleBand.height = 20;
    r.titleBand.add<Label>(QStringLiteral("T")).caption = QStringLiteral("Título único");
    r.printHeaderOnFirstPage = false;
    r.printFooterOnLastPage = false;
    const auto doc = r.generate();
    // The 108 rows need 648 mm and the title 20 mm, which is more than two bodies of 252 mm and
    // less than three.
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_TRUE(pageText(*doc, 0).contains(QStringLiteral("Título único")));
    EXPECT_FALSE(pageText(*doc, 1).contains(QStringLiteral("Título único")));
    // Leaving the header out affects the first page only: page 2 has it again. In the same way the
    // footer is missing only from the last page, and page 1 keeps it.
    EXPECT_FALSE(pageText(*doc, 0).contains(QStringLiteral("Relação de Itens")));
    EXPECT_TRUE(pageText(*doc, 1).contains(QStringLiteral("Relação de Itens")));
    EXPECT_TRUE(pageText(*doc, 0).contains(QStringLiteral("Página")));
    EXPECT_FALSE(pageText(*doc, 2).contains(QStringLiteral("Página")));

    MemoryRows none({QStringLiteral("EMPRESA"), QStringLiteral("ITEM"), QStringLiteral("VALOR")});
    Report empty;
    standardFrame(empty);
    companyGroup(empty);
    empty.data = &none;
    empty.summary.height = 5;
    empty.summary.add<Label>().caption = QStringLiteral("Fim");
    auto printed = empty.generate();
    ASSERT_EQ(printed->pageCount(), 1);
    // With no rows there is no group to open, so neither its heading nor a zero total appears.
    // Page header, summary and footer still print, and the page count is 1.
    EXPECT_EQ(printed->pageTexts(0), (QStringList{"Relação de Itens", "Fim", "Página 1 de 1"}));
    // The same report can be generated again after a setting is changed.
    empty.printIfEmpty = false;
    auto nothing = empty.generate();
    // The result is a document without pages, not a null pointer. It cannot be turned into a PDF,
    // so code that turns printIfEmpty off has to look at pageCount before writing.
    EXPECT_EQ(nothing->pageCount(), 0);
    QTemporaryDir dir;
    EXPECT_THROW(writePdf(*nothing, dir.filePath(QStringLiteral("x.pdf"))), ReportError);
}

TEST(ReportEngine, SubReportFlowsAcrossPagesWithItsColumnHeader) {
    MemoryRows orders({QStringLiteral("PEDIDO"), QStringLiteral("ITENS")});
    orders.addRow({1, 2});
    orders.addRow({2, 60});
    orders.addRow({3, 1});
    MemoryRows items({QStringLiteral("PEDIDO"), QStringLiteral("PRODUTO"), QStringLiteral("QTD")});

    Report r;
    standardFrame(r);
    r.data = &orders;
    r.detail.height = 20;  // the order line, then its items from 8 mm down
    // The frame's own detail items read ITEM and VALOR, which the orders do not have, and an
    // unknown field stops a report. Hidden items are not read. This has to come before the new
    // items are added, or they would be hidden as well.
    for (const auto& item : r.detail.items())
        item->visible = false;
    auto& head = r.detail.add<DataField>(QStringLiteral("Pedido"));
    head.field = QStringLiteral("PEDIDO");
    head.displayFormat = QStringLiteral("\"Pedido \"0");
    head.setGeometry(0, 0, 60, 6);
    auto& sub = r.detail.add<SubReport>(QStringLiteral("Itens"));
    // The height of 10 mm is only a start: the sub-report takes the room its rows need, and the 60
    // items of order 2 alone need 300 mm.
    sub.setGeometry(10, 8, 170, 10);
    // The child report belongs to the item and is filled in through this reference, with bands and
    // data of its own.
    Report& child = sub.report();
    child.data = &items;
    child.printIfEmpty = false;
    child.beforePrint = [&](Report&) {  // the items of the order being printed
        // One set of rows is filled again for each order. Without the clear, order 2 would print
        // the items of order 1 again before its own.
        items.clear();
        // The parent is on the row of the order being printed when the child starts, so the number
        // and the item count are read from there.
        const int order = orders.value(QStringLiteral("PEDIDO")).toInt();
        for (int i = 1; i <= orders.value(QStringLiteral("ITENS")).toInt(); ++i)
            items.addRow({order, QStringLiteral("Produto %1.%2").arg(order).arg(i), i});
    };
    child.columnHeader.height = 6;
    child.columnHeader.add<Label>(QStringLiteral("H")).caption = QStringLiteral("Produto / Quantidade");
    child.columnHeader.find(QStringLiteral("H"))->setGeometry(0, 0, 80, 6);
    child.detail.height = 5;
    auto& product = child.detail.add<DataField>();
    product.field = QStringLiteral("PRODUTO");
    product.setGeometry(0, 0, 60, 5);
    child.summary.height = 5;
    auto& count = child.summary.add<Calc>();
    // Counts rows, so it needs no field. It starts again each time the child runs: order 1 ends
    // with "2 itens" and order 2 with "60 itens", not 62.
    count.function = Calc::Count;
    count.displayFormat = QStringLiteral("0\" itens\"");
    count.setGeometry(0, 0, 60, 5);

    const auto doc = r.generate();
    ASSERT_EQ(doc->pageCount(), 2);
    const QString p1 = pageText(*doc, 0), p2 = pageText(*doc, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("Pedido 1\nProduto / Quantidade\nProduto 1.1\nProduto 1.2\n2 itens")));
    // On the new page the child's column header is printed again below the page header, but the
    // line "Pedido 2" is not: only the sub-report goes on.
    EXPECT_TRUE(p2.startsWith(QStringLiteral("Relação de Itens\nProduto / Quantidade\nProduto 2.")));  // repeated
    // Order 3 follows on the same page, after the last row and the count of order 2, so the parent
    // picks up its position where the child ended.
    EXPECT_TRUE(p2.contains(QStringLiteral("Produto 2.60\n60 itens\nPedido 3\nProduto / Quantidade\nProduto 3.1")));
    // Counted over both pages, so a row lost or printed twice at the break would show. The dot
    // keeps out "Produto 1.2".
    EXPECT_EQ(countOf(p1 + p2, QStringLiteral("Produto 2.")), 60);
    // The items start at the sub-report's position within the order band.
    for (const auto& d : doc->pages[0].drawings) {
        // An empty argument is enough here because the text of a data row does not depend on the
        // page.
        if (d->text({}) == QStringLiteral("Produto 1.1")) {
            EXPECT_DOUBLE_EQ(d->rect.left(), 10 + 10.0);
        }
    }
}

TEST(ReportEngine, StretchingMemoGrowsItsBand) {
    const QString longText = QStringLiteral("Descrição da inconsistência contábil ").repeated(12);
    MemoryRows rows({QStringLiteral("TEXTO")});
    for (int i = 0; i < 20; ++i)
        rows.addRow({longText});
    // Both reports get the same rows and layout and differ only in stretch, so a difference in the
    // page count comes from that setting. They share one MemoryRows and are therefore generated
    // one after the other.
    auto build = [&](Report& r, bool stretch) {
        r.data = &rows;
        r.detail.height = 5;
        auto& m = r.detail.add<Memo>(QStringLiteral("M"));
        m.field = QStringLiteral("TEXTO");
        m.stretch = stretch;
        m.setGeometry(0, 0, 60, 5);
    };
    Report fixed, grown;
    build(fixed, false);
    build(grown, true);
    const auto a = fixed.generate();
    const auto b = grown.generate();
    EXPECT_EQ(a->pageCount(), 1);  // 20 rows of 5 mm
    EXPECT_GT(b->pageCount(), 2);
    const auto& first = b->pages[0].drawings;
    ASSERT_GE(first.size(), 2u);
    // The item is set to 5 mm, so more than 20 mm means it has grown with its wrapped text.
    EXPECT_GT(first[0]->rect.height(), 20.0);
    // The next row starts where the grown memo ends: the band has grown along with its item, and
    // the rows do not overlap.
    EXPECT_DOUBLE_EQ(first[1]->rect.top(), first[0]->rect.bottom());
    // All of the text is there, wrapped into lines.
    EXPECT_EQ(first[0]->text({}).simplified(), longText.simplified());
    // The breaks made by wrapping are part of the drawing's text. That is why the comparison above
    // collapses white space on both sides first.
    EXPECT_GT(first[0]->text({}).count(QLatin1Char('\n')), 5);
}

TEST(ReportEngine, RendersStayResponsiveBetweenPages) {
    MemoryRows rows = companyRows();
    Report r;
    standardFrame(r);
    r.data = &rows;
    bool timerRan = false, ranBeforeLastPage = false;
    // A zero timer fires only when events are processed. No event loop is started here, so
    // timerRan can become true only if generate processes events itself. It also means that other
    // handlers can run in the middle of a report, and they must not change its rows or layout.
    QTimer::singleShot(0, [&] { timerRan = true; });
    r.detail.beforePrint = [&](Band&) {
        // The flag is read at the last row, which is on page 3, so events have had two page
        // changes in which to run.
        if (rows.value(QStringLiteral("ITEM")) == QStringLiteral("Item C45"))
            ranBeforeLastPage = timerRan;
    };
    r.generate();
    EXPECT_TRUE(ranBeforeLastPage);
}

TEST(ReportEngine, ImagesFromBytesAndBarcodes) {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Writes the picture into png through the buffer, so no image file is needed.
    red.save(&buffer, "PNG");

    Report r;
    // Without margins, millimetres in an item are millimetres on the page, and the pixel positions
    // below need no offset.
    r.page.margins = QMarginsF(0, 0, 0, 0);
    // No data is set for this report: the title band prints without rows.
    r.titleBand.height = 40;
    auto& logo = r.titleBand.add<Image>(QStringLiteral("Logo"));
    logo.setGeometry(0, 0, 40, 20);
    EXPECT_TRUE(logo.loadFromData(png));
    auto& none = r.titleBand.add<Image>(QStringLiteral("SemLogo"));
    none.setGeometry(50, 0, 40, 20);
    // Bytes that are no picture make the load return false without throwing. The item stays in the
    // report and leaves its place blank, which the white pixel below confirms.
    EXPECT_FALSE(none.loadFromData(QByteArray("not a picture")));
    auto& bars = r.titleBand.add<Barcode>(QStringLiteral("Barras"));
    bars.symbology = Barcode::Interleaved2of5;
    // This symbology encodes digits in pairs, so the text needs an even number of digits: 44 here.
    bars.data = QStringLiteral("34191790010104351004791020150008291070026000");
    bars.setGeometry(100, 0, 100, 15);

    const auto doc = r.generate();
    const QImage page = doc->renderPage(0, 96);
    // Pixels per millimetre at 96 dpi, about 3.78. The middle of the red picture, 20 mm across and
    // 10 mm down, is then pixel (75, 37).
    const double dpmm = 96 / 25.4;
    EXPECT_EQ(page.pixelColor(int(20 * dpmm), int(10 * dpmm)), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(int(70 * dpmm), int(10 * dpmm)), QColor(Qt::white));
    int dark = 0;
    // Scans one line of pixels 7 mm down, halfway through the 15 mm bars, over the full width of
    // the item: about 378 pixels, of which more than 100 must be dark.
    for (int x = int(100 * dpmm); x < int(200 * dpmm); ++x)
        dark += qGray(page.pixel(x, int(7 * dpmm))) < 128;
    EXPECT_GT(dark, 100);  // bars across the item

    // bars still refers to the item inside the report, so the next run sees the new text. Setting
    // it is accepted, and the error comes only when the report is generated.
    bars.data = QStringLiteral("12AB");  // not digits: interleaved 2 of 5 cannot encode it
    EXPECT_THROW(r.generate(), ReportError);
}

TEST(ReportEngine, UnknownFieldStopsTheReportWithItsName) {
    MemoryRows rows({QStringLiteral("A")});
    rows.addRow({1});
    Report r;
    r.data = &rows;
    r.detail.height = 5;
    r.detail.add<DataField>().field = QStringLiteral("NAO_EXISTE");
    // Caught by hand, not with EXPECT_THROW, because the message is checked too: it has to name
    // the field so that the layout can be corrected. FAIL covers the case where generate returns
    // normally.
    try {
        r.generate();
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE")));
    }
}
