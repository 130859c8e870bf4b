// The on-screen viewer: page navigation within bounds, status text and zoom.
#include "platform/report/report.h"
#include "platform/report/viewer.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace orbek::report;

// The rows outlive the report's use of them, since the report holds only their address. A page
// break before each detail row turns three rows into three pages, with no blank page ahead of the
// first.
TEST(ReportViewer, NavigatesWithinThePagesAndZooms) {
    Report r;
    MemoryRows rows({QStringLiteral("N")});
    for (int i = 1; i <= 3; ++i)
        rows.addRow({i});
    r.data = &rows;
    r.detail.height = 5;
    r.detail.newPageBefore = true;
    r.detail.add<DataField>().field = QStringLiteral("N");

    Viewer viewer;
    viewer.resize(800, 600);
    // Both spies are attached before the document is set, because showing page 1 already sends a
    // signal and is the first of the four counted below.
    QSignalSpy pages(&viewer, &Viewer::pageChanged);
    QSignalSpy status(&viewer, &Viewer::statusChanged);
    viewer.setDocument(r.generate());
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de 3"));
    viewer.lastPage();
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.nextPage();  // already on the last page
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.gotoPage(-4);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    viewer.gotoPage(2);
    EXPECT_EQ(pages.count(), 4);  // 1, 3, 1, 2: no signal when the page stays
    EXPECT_EQ(status.takeLast().at(0).toString(), QStringLiteral("Página 2 de 3"));

    auto* label = viewer.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    viewer.setZoomPercentage(100);
    // An A4 page is 210 mm wide: at 96 dots per inch, 210 / 25.4 * 96 is about 794 pixels.
    const int full = label->width();
    EXPECT_NEAR(full, 210 / 25.4 * viewer.logicalDpiX(), 2);
    viewer.setZoomPercentage(50);
    EXPECT_NEAR(label->width(), full / 2, 2);
    viewer.setZoomMode(Viewer::ZoomMode::WholePage);
    EXPECT_LE(label->height(), viewer.viewport()->height() - 2 * viewer.deadSpace());

    viewer.setDocument(std::make_shared<Document>());
    // Pages count from 1, so 0 means there is no page to show.
    EXPECT_EQ(viewer.absolutePageNo(), 0);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Nenhuma página"));
}
