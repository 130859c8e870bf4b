// The fonts layouts are measured with: the project's files loaded by file, and the names reports
// use mapped to them whatever fontconfig would substitute on the machine.
#include "platform/report/fonts.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "tests/platform/report/pdf_probe.h"

#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek::report;

TEST(ReportFonts, NamesMapToTheProjectsFamilies) {
    const struct {
        const char* name;
        // The hint decides only when the name is not known: "Fonte Inexistente" becomes Mono with
        // TypeWriter or Monospace, Serif with Serif, and Sans without a hint. Names are compared
        // without case or outer spaces, so " arial " is still Arial, and an empty name is treated
        // like an unknown one.
        QFont::StyleHint hint;
        const char* family;
    } cases[] = {
        {"Arial", QFont::AnyStyle, "Liberation Sans"},
        {" arial ", QFont::AnyStyle, "Liberation Sans"},
        {"Arial", QFont::TypeWriter, "Liberation Sans"},  // a known name wins over the hint
        {"Helvetica", QFont::AnyStyle, "Liberation Sans"},
        {"Tahoma", QFont::AnyStyle, "Liberation Sans"},
        {"MS Sans Serif", QFont::AnyStyle, "Liberation Sans"},
        {"Times New Roman", QFont::AnyStyle, "Liberation Serif"},
        {"Courier New", QFont::AnyStyle, "Liberation Mono"},
        {"Courier", QFont::AnyStyle, "Liberation Mono"},
        {"Lucida Console", QFont::AnyStyle, "Liberation Mono"},
        {"Nimbus Sans", QFont::AnyStyle, "Liberation Sans"},  // what fonts-urw-base35 would offer
        {"Noto Mono", QFont::AnyStyle, "Liberation Mono"},    // what fonts-noto-mono would offer
        {"DejaVu Sans", QFont::AnyStyle, "DejaVu Sans"},
        {"Liberation Serif", QFont::AnyStyle, "Liberation Serif"},
        {"Fonte Inexistente", QFont::AnyStyle, "Liberation Sans"},
        {"Fonte Inexistente", QFont::TypeWriter, "Liberation Mono"},
        {"Fonte Inexistente", QFont::Monospace, "Liberation Mono"},
        {"Fonte Inexistente", QFont::Serif, "Liberation Serif"},
        {"", QFont::AnyStyle, "Liberation Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutFamily(QString::fromUtf8(c.name), c.hint), QString::fromUtf8(c.family)) << c.name;
}

TEST(ReportFonts, EveryFileLoadsAndIsTheFontThatIsDrawn) {
    // The files have to be loaded before a font is resolved, since the checks below ask Qt which
    // family it really uses.
    loadFonts();
    // The names of the missing files go into the failure message, so a broken installation can be
    // told from a wrong mapping.
    EXPECT_TRUE(missingFontFiles().isEmpty()) << missingFontFiles().join(QStringLiteral(", ")).toStdString();
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},           {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"}, {"Tahoma", "Liberation Sans"},
        {"DejaVu Sans", "DejaVu Sans"},          {"Fonte Inexistente", "Liberation Sans"},
    };
    for (const auto& [name, family] : cases) {
        QFont f(QString::fromUtf8(name));
        f.setPointSizeF(8);
        // QFontInfo reports the font Qt has chosen, while QFont::family would only repeat the name
        // asked for. A family that failed to load therefore shows up here.
        EXPECT_EQ(QFontInfo(layoutFont(f)).family(), QString::fromUtf8(family)) << name;
        f.setBold(true);
        EXPECT_EQ(QFontInfo(layoutFont(f)).family(), QString::fromUtf8(family)) << name << " bold";
        // Bold is checked apart from the family, because a bold request could find the right
        // family and still resolve to its regular weight.
        EXPECT_TRUE(QFontInfo(layoutFont(f)).bold()) << name;
    }
    // A screen that measures with the Windows name directly gets the same font.
    for (const char* name : {"Arial", "Courier New", "Times New Roman"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(name))).family(), layoutFamily(QString::fromUtf8(name))) << name;
    // The font keeps the rest of what was asked for.
    QFont pedida(QStringLiteral("Courier New"), 10, QFont::Bold, true);
    // Only the family may change, from Courier New to Liberation Mono. Size, bold and italic
    // affect the measured width, so losing one would move line breaks.
    const QFont usada = layoutFont(pedida);
    EXPECT_EQ(usada.pointSizeF(), 10);
    EXPECT_TRUE(usada.bold());
    EXPECT_TRUE(usada.italic());
}

TEST(ReportFonts, APdfCarriesOnlyTheMappedFonts) {
    Report r;
    MemoryRows rows({QStringLiteral("N")});
    rows.addRow({1});
    r.data = &rows;
    r.detail.height = 30;
    const std::pair<const char*, double> labels[] = {{"Arial", 0}, {"Courier New", 6}, {"Times New Roman", 12},
                                                     {"Fonte Inexistente", 18}};
    for (const auto& [name, top] : labels) {
        auto& l = r.detail.add<Label>();
        // The accented capital and the currency sign matter: a glyph missing from a mapped font
        // would make Qt take it from another one, and that font would appear as an extra name in
        // the PDF.
        l.caption = QStringLiteral("R$ 2.500,75 (CIEN GUARANÍES)");
        // The label gets the name as a report would give it. It is not passed through layoutFont
        // here, so the mapping has to happen inside the report code.
        l.font = QFont(QString::fromUtf8(name));
        l.font.setPointSizeF(9);
        l.setGeometry(0, top, 120, 5);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fontes.pdf"));
    writePdf(*r.generate(), path);
    QStringList fonts = orbek::test::pdfFonts(path);
    // Sorted because the order of the fonts in the file does not matter to the test.
    fonts.sort();
    // Four names end in three fonts: Arial and the unknown name both become Liberation Sans, which
    // is listed once.
    EXPECT_EQ(fonts, (QStringList{QStringLiteral("LiberationMono"), QStringLiteral("LiberationSans"),
                                  QStringLiteral("LiberationSerif")}));
}
