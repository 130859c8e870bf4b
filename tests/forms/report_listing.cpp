// Run-time listings built from a grid's columns: which columns print, where, aligned how, and
// when the page turns to landscape.
#include "forms/u_listagem.h"
#include "forms/u_listagem5.h"
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/report/output.h"
#include "platform/ui/data_grid.h"
#include "tests/platform/report/pdf_probe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek;
using report::HAlign;
using report::px;

namespace {

// A4 is 210 by 297 mm; taking 10 mm from each side leaves 190 upright and 277 on its side.
constexpr double kRetrato = 190, kPaisagem = 277;  // A4 bands with 10 mm margins

// The alignment members are left at their defaults, so tests that do not set them see the
// alignment chosen for the kind of grid or the field type.
ColunaGrade coluna(const char* caption, int width, db::FieldType type = db::FieldType::String, bool visible = true) {
    ColunaGrade c;
    c.caption = QString::fromUtf8(caption);
    c.fieldName = c.caption.toUpper();
    c.width = width;
    c.type = type;
    c.visible = visible;
    return c;
}

// Gives the positions in the source column list, which shows which columns were kept and in what
// order.
std::vector<int> indices(const DisposicaoListagem& d) {
    std::vector<int> out;
    for (const auto& c : d.colunas)
        out.push_back(c.coluna);
    return out;
}

} // namespace

TEST(ReportListing, ColumnsTurnThePageOnceAndThoseThatNeverFitAreLeftOut) {
    // The landscape band of 277 mm is about 1047 pixels. In the fourth case 500 + 400 = 900 fits,
    // adding 600 would make 1500 and is left out, then 100 makes 1000 and is kept: columns 0, 1
    // and 3. A column that does not fit therefore does not stop the later ones.
    struct Case {
        const char* what;
        std::vector<int> widths;  // pixels
        bool landscape;
        std::vector<int> kept;
    } cases[] = {
        {"fits portrait", {200, 200, 300}, false, {0, 1, 2}},
        {"exactly the portrait band", {718}, false, {0}},  // 190 mm = 718.1 px
        {"overflows portrait", {300, 300, 300}, true, {0, 1, 2}},
        {"overflows landscape too", {500, 400, 600, 100}, true, {0, 1, 3}},
        {"first column wider than any page", {1200, 100}, true, {1}},
    };
    for (const Case& c : cases) {
        std::vector<double> mm;
        for (int w : c.widths)
            mm.push_back(px(w));
        const DisposicaoListagem d = dispoeColunas(mm, kRetrato, kPaisagem);
        // In the last case the page stays landscape even though the 1200-pixel column that turned
        // it is dropped and the remaining one would fit upright.
        EXPECT_EQ(d.paisagem, c.landscape) << c.what;
        EXPECT_EQ(indices(d), c.kept) << c.what;
        // Rebuilds the expected position from the kept widths alone, so a gap left for a dropped
        // column would fail.
        double left = 0;
        for (const auto& col : d.colunas) {  // each column right after the ones kept
            EXPECT_DOUBLE_EQ(col.left, left) << c.what;
            left += col.width;
        }
    }
}

TEST(ReportListing, WhichColumnsPrintAndHowTheyAlignByKindOfGrid) {
    // One column of each type that matters for alignment, plus a hidden one in second place so
    // that its removal shifts the ones after it.
    const std::vector<ColunaGrade> colunas{
        coluna("Nome", 100, db::FieldType::String),
        coluna("Oculta", 50, db::FieldType::String, false),
        coluna("Valor", 80, db::FieldType::Float),
        coluna("Data", 80, db::FieldType::DateTime),
        coluna("Ativo", 40, db::FieldType::Boolean),
    };
    const auto grid = disposicaoListagem5(colunas, TipoGrade::DataGrid, kRetrato, kPaisagem);
    const auto table = disposicaoListagem5(colunas, TipoGrade::TableView, kRetrato, kPaisagem);
    const auto banded = disposicaoListagem5(colunas, TipoGrade::BandedView, kRetrato, kPaisagem);
    const auto older = disposicaoListagem(colunas, kRetrato, kPaisagem);
    EXPECT_EQ(indices(grid), (std::vector<int>{0, 1, 2, 3, 4}));   // every column, hidden too
    EXPECT_EQ(indices(table), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(indices(banded), (std::vector<int>{0, 2, 3, 4}));    // visible ones only
    EXPECT_EQ(indices(older), (std::vector<int>{0, 2, 3, 4}));
    // Position 1 is now Valor, which starts straight after the 100 pixels of Nome.
    EXPECT_DOUBLE_EQ(banded.colunas[1].left, px(100));              // the hidden column takes no room

    auto aligns = [](const DisposicaoListagem& d) {
        std::vector<HAlign> out;
        for (const auto& c : d.colunas)
            out.push_back(c.alinhamento);
        return out;
    };
    using H = HAlign;
    // With a data grid only the Float column goes right. With a table view the String, Float and
    // DateTime columns all go right and only the Boolean stays left.
    EXPECT_EQ(aligns(grid), (std::vector<H>{H::Left, H::Left, H::Right, H::Left, H::Left}));
    EXPECT_EQ(aligns(table), (std::vector<H>{H::Right, H::Right, H::Right, H::Right, H::Left}));
    EXPECT_EQ(aligns(older), (std::vector<H>{H::Left, H::Right, H::Left, H::Left}));  // the fields' own
    for (const auto& c : grid.colunas)
        EXPECT_EQ(c.alinhamentoTitulo, c.alinhamento);

    // Works on a copy so the default alignments above are not disturbed. The centred title of Nome
    // leaves its values left-aligned, so the two settings are independent.
    std::vector<ColunaGrade> titled = colunas;
    titled[0].titleAlignment = Qt::AlignHCenter;
    titled[2].alignment = Qt::AlignLeft;
    const auto t = disposicaoListagem(titled, kRetrato, kPaisagem);
    EXPECT_EQ(t.colunas[0].alinhamentoTitulo, H::Center);
    EXPECT_EQ(t.colunas[0].alinhamento, H::Left);
    // Position 1 is Valor because the hidden column is dropped; as a Float it would be
    // right-aligned without its own setting.
    EXPECT_EQ(t.colunas[1].alinhamento, H::Left);  // the column's alignment wins over the field's
}

TEST(ReportListing, ListingOfAWideGridPrintsLandscapeWithItsRows) {
    db::MemTable t;
    t.addField("CODIGO", db::FieldType::Integer);
    t.addField("NOME", db::FieldType::String, 60);
    t.addField("VALOR", db::FieldType::Float).setDisplayFormat("#,##0.00");
    t.addField("OBS", db::FieldType::String, 60);
    t.CreateDataSet();
    for (int i = 1; i <= 60; ++i)
        t.AppendRecord({i, QStringLiteral("Pecuarista %1").arg(i).toStdString(), i * 1000.5, "obs"});
    // Printing walks through the whole table, so the cursor is placed on a row other than the
    // first or last to see whether it is put back.
    t.setRecNo(5);
    db::DataSource ds(&t);
    ui::DBGrid grid;
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO", QStringLiteral("Código"), 80);
    grid.addColumn("NOME", QStringLiteral("Nome"), 400);
    grid.addColumn("VALOR", QStringLiteral("Valor"), 150);
    // The first three columns add up to 630 pixels and would fit upright. This one raises the
    // total to 1230, which turns the page, and it is then left out because it exceeds the
    // landscape band as well.
    grid.addColumn("OBS", QStringLiteral("Observação"), 600);  // does not fit even landscape

    auto listing = std::make_unique<TF_Listagem5>();
    // The global points at the listing without owning it. Destroying the listing has to clear it,
    // which is checked after the reset below.
    F_Listagem5 = listing.get();
    // Read before CriaRelatorio, which moves this footer label when the page turns.
    const double footerLeft = listing->QRLabel5->left;
    listing->CriaRelatorio(&grid);
    listing->QRLabel1->caption = QStringLiteral("Listagem de Pecuaristas");
    EXPECT_EQ(listing->page.orientation, QPageLayout::Landscape);
    // 328 pixels is about 87 mm, the difference between the 277 and 190 mm bands, so the label
    // keeps its distance from the right edge.
    EXPECT_DOUBLE_EQ(listing->QRLabel5->left, footerLeft + px(328));
    EXPECT_EQ(listing->ColumnHeaderBand1.items().size(), 3u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
    report::writePdf(*listing->generate(), path);
    const auto info = test::pdfInfo(path);
    // Splitting at the spaces puts the width at index 0, the "x" at 1 and the height at 2. The
    // sizes are rounded to whole points, hence the tolerance of 1.
    const QStringList size = info.pageSize.split(QLatin1Char(' '));  // "842 x 595 pts (A4)"
    ASSERT_GE(size.size(), 3);
    EXPECT_NEAR(size[0].toDouble(), 841.89, 1) << info.pageSize.toStdString();
    EXPECT_NEAR(size[2].toDouble(), 595.28, 1) << info.pageSize.toStdString();
    ASSERT_GE(info.pages, 2);
    const QString first = test::pdfPageText(path, 1);
    // The trailing space in "Pecuarista 1 " keeps it from matching number 10 or later. "1.000,50"
    // is 1 * 1000.5 printed through the field's display format.
    for (const char* text : {"Listagem de Pecuaristas", "Código", "Nome", "Valor", "Pecuarista 1 ", "1.000,50",
                             "ORBEK - Sistemas Corporativos", "Emissão:", "Página:"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(first.contains(QStringLiteral("Observação")));
    // The last record on the last page shows that the listing ran through all the rows, although
    // the cursor was on row 5 when it was created.
    EXPECT_TRUE(test::pdfPageText(path, info.pages).contains(QStringLiteral("Pecuarista 60")));
    listing.reset();
    EXPECT_EQ(F_Listagem5, nullptr);
    EXPECT_EQ(t.RecNo(), 5);  // the screen's row is where the user left it
}

TEST(ReportListing, GridWithoutDataGivesAnEmptyListing) {
    // The grid has no data source and no columns. CriaRelatorio must accept that and leave the
    // listing with no data, no headings and the page upright.
    ui::DBGrid grid;
    TF_Listagem listing;
    listing.CriaRelatorio(&grid);
    EXPECT_EQ(listing.data, nullptr);
    EXPECT_TRUE(listing.ColumnHeaderBand1.items().empty());
    EXPECT_EQ(listing.page.orientation, QPageLayout::Portrait);
}
