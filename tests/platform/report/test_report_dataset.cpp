// Reports over a data set of the data-access layer: values, display formats, and the data set
// left on the row it was on.
#include "platform/db/mem_table.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::report;

TEST(ReportDataSet, ReadsFieldsThroughTheirFormatsAndRestoresThePosition) {
    db::MemTable t;
    t.addField("EMPRESA", db::FieldType::String, 10);
    t.addField("VALOR", db::FieldType::Float).setDisplayFormat("#,##0.00");
    t.addField("DATA", db::FieldType::DateTime);
    t.addField("OBS", db::FieldType::String, 20);
    t.CreateDataSet();
    t.AppendRecord({"A", 1234.5, db::DateTime::fromDate(2024, 3, 1), nullptr});
    t.AppendRecord({"A", 10.0, db::DateTime::fromParts(2024, 3, 2, 8, 30, 0), "x"});
    t.AppendRecord({"B", -2.0, nullptr, "y"});
    // Row 2 is neither the first nor the last of the three, so a run that leaves the table at
    // either end fails the RecNo check below.
    t.setRecNo(2);

    Report r;
    Group& g = r.addGroup(QStringLiteral("empresa"));  // field names ignore case
    g.header.height = 5;
    g.header.add<DataField>().field = QStringLiteral("EMPRESA");
    r.detail.height = 5;
    r.detail.add<DataField>().field = QStringLiteral("VALOR");
    auto& data = r.detail.add<DataField>();
    data.field = QStringLiteral("DATA");
    auto& raw = r.detail.add<DataField>();
    raw.field = QStringLiteral("VALOR");
    raw.displayFormat = QStringLiteral("0.0");  // the layout's format wins over the field's
    const auto doc = generateOver(r, t);
    // The texts come in print order: the company heading when the group changes, then VALOR, DATA
    // and VALOR again for the row. Row 1 prints 1234.5 as "1.234,50" through the field's mask and
    // as "1234,5" through the item's own. Its date is at midnight, so no time follows. Row 3 has a
    // null DATA, which adds no text, so B is followed by its two numbers only.
    EXPECT_EQ(doc->pageTexts(0), (QStringList{"A", "1.234,50", "01/03/2024", "1234,5", "10,00", "02/03/2024 08:30:00",
                                              "10,0", "B", "-2,00", "-2,0"}));
    EXPECT_EQ(t.RecNo(), 2);
    // The rows used for the run are not left behind in the report, so it holds no pointer to them
    // once generateOver returns.
    EXPECT_EQ(r.data, nullptr);

    DataSetRows rows(t);
    rows.first();
    // A null field is an invalid QVariant, not an empty string, so callers can tell the two apart.
    EXPECT_EQ(rows.value(QStringLiteral("OBS")), QVariant());  // NULL
    EXPECT_EQ(rows.value(QStringLiteral("DATA")), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
    EXPECT_EQ(rows.fieldNames(), (QStringList{"EMPRESA", "VALOR", "DATA", "OBS"}));
    // A field name the table does not have is an error, not a null value, so a typing mistake in a
    // layout cannot pass for missing data.
    EXPECT_THROW(rows.value(QStringLiteral("NAO_EXISTE")), ReportError);
    // After first() there is no earlier row. prior() says so by returning false, and the two
    // next() calls that follow reach rows 2 and 3, which shows that the failed move changed
    // nothing.
    EXPECT_FALSE(rows.prior());
    EXPECT_TRUE(rows.next());
    EXPECT_TRUE(rows.next());
    EXPECT_FALSE(rows.next());  // stays on the last row
    EXPECT_EQ(rows.value(QStringLiteral("EMPRESA")), QVariant(QStringLiteral("B")));
}
