// Export of a table view to a spreadsheet: the file chosen, the replace question, what the
// workbook holds, and the extensions refused.
#include "frame/u_orbek_tela.h"
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/messages.h"
#include "tests/platform/files/xlsx_probe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek;

namespace {

// The member order matters: ds takes the address of t, and members are destroyed in reverse order,
// so the grid goes first and the table last. Between them the rows hold a full record, one with
// nulls and accented text, a hidden column and a column with a footer total.
struct GridFixture {
    db::MemTable t;
    db::DataSource ds{&t};
    ui::CxGrid grid;
    GridFixture() {
        t.addField("CODIGO", db::FieldType::Integer);
        t.addField("NOME", db::FieldType::String, 40);
        // The display format would show 1500.25 with separators and two decimals; the export is
        // expected to write the plain number instead.
        t.addField("VALOR", db::FieldType::Float).setDisplayFormat("#,##0.00");
        t.addField("DATA", db::FieldType::DateTime);
        t.addField("INTERNO", db::FieldType::String, 10);
        t.CreateDataSet();
        t.AppendRecord({1, "Fazenda Boa Vista", 1500.25, db::DateTime::fromDate(2024, 3, 1), "x"});
        // The nulls for VALOR and DATA test that empty values leave no cell behind.
        t.AppendRecord({2, "Sítio Ação", nullptr, nullptr, "y"});
        grid.setDataSource(&ds);
        grid.addColumn("CODIGO", QStringLiteral("Código"), 60);
        grid.addColumn("NOME", QStringLiteral("Nome"), 200);
        auto* valor = grid.addColumn("VALOR", QStringLiteral("Valor"), 90);
        valor->summary = ui::GridColumn::Summary::Sum;
        valor->summaryFormat = QStringLiteral("Total: ,0.00");
        grid.addColumn("DATA", QStringLiteral("Data"), 90);
        grid.addColumn("INTERNO", QStringLiteral("Interno"), 50)->setVisible(false);
        grid.setFooterVisible(true);
    }
    // Detaches the grid while the data source is still alive, before the members are destroyed.
    ~GridFixture() { grid.setDataSource(nullptr); }
};

// Stands in for the save dialog: it answers with a fixed path and records the title and filter
// requested. The installed function captures this, so the destructor has to remove it before the
// object is gone. The chooser is a single global setting, so each scope uses one at a time.
struct Chooser {
    QStringList titles;
    explicit Chooser(const QString& answer) {
        files::setSaveFileChooser([this, answer](const files::SaveFileRequest& r) {
            titles << r.title + QLatin1Char('|') + r.filter;
            return answer;
        });
    }
    ~Chooser() { files::setSaveFileChooser({}); }
};

} // namespace

TEST(ReportExport, GridGoesToTheWorkbookAsShown) {
    GridFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade.xlsx"));
    Chooser chooser(path);
    ui::ScriptedDialogs dialogs;
    ExportaGridExcel(&f.grid);
    EXPECT_EQ(chooser.titles,
              QStringList{QStringLiteral("Exportar dados do grid|Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS")});
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Exportação do grid concluída.")});

    // Row 1 holds the captions, rows 2 and 3 the records and row 4 the footer. The four visible
    // columns take A to D.
    const auto cells = test::xlsxCells(path);
    EXPECT_EQ(cells.value("A1").value, QStringLiteral("Código"));
    EXPECT_EQ(cells.value("D1").value, QStringLiteral("Data"));
    EXPECT_FALSE(cells.contains("E1"));  // the hidden column is not exported
    EXPECT_EQ(cells.value("A2").type, QStringLiteral("n"));
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("1"));
    EXPECT_EQ(cells.value("B3").value, QStringLiteral("Sítio Ação"));
    EXPECT_EQ(cells.value("C2").value, QStringLiteral("1500.25"));
    // Spreadsheets store a date as a day count: 1 January 2024 is 45292, and 31 days of January
    // plus 29 of February give 45352 for 1 March.
    EXPECT_DOUBLE_EQ(cells.value("D2").value.toDouble(), 45352.0);
    EXPECT_FALSE(cells.contains("C3"));  // NULL stays empty
    // Footer index 2 is VALOR, counted from zero, which is column C. The cell holds the formatted
    // text of the total and not a number.
    EXPECT_EQ(cells.value("C4").value, f.grid.footerText(2));
    EXPECT_TRUE(cells.value("C4").value.startsWith(QStringLiteral("Total:")));
}

TEST(ReportExport, ReplaceQuestionCancelAndUnsupportedExtension) {
    GridFixture f;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("antigo.XLS"));
    {
        // The inner scope closes the file before the export looks at it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("antigo");
    }
    {
        // The scopes run in order on the same file: after No it still holds "antigo", so the next
        // scope meets the replace question again.
        Chooser chooser(existing);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        ExportaGridExcel(&f.grid);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivo já existe. Deseja substituí-lo?")});
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("antigo"));  // left as it was
    }
    {
        Chooser chooser(existing);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrYes);
        ExportaGridExcel(&f.grid);  // ".XLS" in capitals is accepted
        EXPECT_EQ(test::xlsxCells(existing).value("B2").value, QStringLiteral("Fazenda Boa Vista"));
    }
    {
        // A null path is how the chooser reports a cancel. The export then ends with no question
        // and no completion message.
        Chooser chooser{QString()};  // the user cancels
        ui::ScriptedDialogs dialogs;
        ExportaGridExcel(&f.grid);
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
    // One unsupported extension and one name with none at all. Both must be refused before a file
    // is created or a message shown.
    for (const char* name : {"dados.csv", "dados"}) {
        Chooser chooser(dir.filePath(QString::fromLatin1(name)));
        ui::ScriptedDialogs dialogs;
        try {
            ExportaGridExcel(&f.grid);
            // Reached only when the export returns without throwing.
            ADD_FAILURE() << name;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(name))));
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
}
