// Stored templates: a template text read into a banded report over registered pipelines, the
// refusals of texts it cannot or must not read, and the printer and paper of a template's run.
#include "platform/report/output.h"
#include "platform/report/printer_choice.h"
#include "platform/report/template.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/support/template_text.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek::report;
using orbek::test::TemplateText;

namespace {

// Rows that count what the report reads of them.
class CountingRows : public MemoryRows {
public:
    using MemoryRows::MemoryRows;
    // Adds one for every rewind to the first row. The count is taken before the base class
    // answers, so a rewind over an empty set counts as well.
    bool first() override {
        ++reads;
        return MemoryRows::first();
    }
    // Counts each column read, whatever the field and whether or not it exists. This and first()
    // are the only calls counted; the other MemoryRows methods pass through unseen.
    QVariant value(const QString& field) const override {
        ++reads;
        return MemoryRows::value(field);
    }
    // Mutable because value() is const and still has to count. The count only grows, so a test
    // that wants the reads of one step sets it back to 0 first.
    mutable int reads = 0;
};

// Two row sets and the registry that names them. The registry leads to these very members, not to
// copies, as the test of names shows by comparing addresses. An Itens therefore has to outlive
// each report loaded through it, and a copied Itens would still lead to the rows of the first one.
struct Itens {
    CountingRows itens{{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")}};
    MemoryRows nota{{QStringLiteral("NUMERO")}};
    TemplatePipelines pipelines;
    Itens() {
        // The values are picked to show the number format at work: 1250.5 prints as 1.250,50,
        // 980.25 as 980,25 and 310 as 310,00. Their sum, 2540.75, is what the summary band must
        // print as 2.540,75, so changing a value here means changing the expected texts too.
        itens.addRow({101, QStringLiteral("Alcatra"), 1250.5});
        itens.addRow({102, QStringLiteral("Picanha"), 980.25});
        itens.addRow({103, QStringLiteral("Fraldinha"), 310});
        nota.addRow({QStringLiteral("000123")});
        nota.first();  // a pipeline that drives no band prints its current row
        // Each row set is registered under two names, a component-like one and a shorter user
        // name. A template may use either, in the report line as in a field.
        pipelines.add(QStringLiteral("RBpp_ItemNota"), QStringLiteral("ItemNota"), itens);
        pipelines.add(QStringLiteral("RBpp_NotaFiscal"), QStringLiteral("NotaFiscal"), nota);
    }
};

// The full template shared by the PDF test and the syntax check. Items belong to the band opened
// last, so the order of the calls is part of the content. The field "descricao" is in lower case
// on purpose while the column is DESCRICAO: the load and the printed names prove that case does
// not matter. NUMERO comes from a pipeline other than the one driving the detail band.
TemplateText notaComItens() {
    TemplateText t;
    t.report({{"name", QStringLiteral("Nota em formulário")}, {"pipeline", QStringLiteral("ItemNota")}})
        .page({{"size", QStringLiteral("A4")}, {"margins", QStringLiteral("10 10 10 10")}})
        .band("title", 12)
        .label(0, 0, 80, QStringLiteral("Itens da nota"), {{"size", QStringLiteral("12")}, {"bold", QStringLiteral("yes")}})
        .field(100, 0, 40, QStringLiteral("RBpp_NotaFiscal"), QStringLiteral("NUMERO"))
        .band("detail", 6)
        .field(0, 0, 20, QStringLiteral("ItemNota"), QStringLiteral("CODIGO"))
        .field(25, 0, 60, QStringLiteral("ItemNota"), QStringLiteral("descricao"))
        .field(90, 0, 40, QStringLiteral("ItemNota"), QStringLiteral("VALOR"),
               {{"format", QStringLiteral("#,##0.00")}, {"align", QStringLiteral("right")}})
        .band("summary", 8)
        .label(0, 0, 60, QStringLiteral("Total dos itens"))
        .line(QStringLiteral("calc function=sum field=VALOR format=#,##0.00 left=90 top=0 width=40 height=5 align=right"));
    return t;
}

// Turns a refusal into text that can be searched. Only ReportError is caught, so an exception of
// another type escapes and fails the test instead of passing as a refusal.
std::string refusal(const QByteArray& text, const TemplatePipelines& pipelines) {
    try {
        loadTemplate(text, pipelines);
    } catch (const ReportError& e) {
        return e.message().toStdString();
    }
    // A text that loads yields this marker, which holds none of the fragments the cases look for,
    // so a template accepted by mistake fails its case.
    return "(accepted)";
}

} // namespace

TEST(ReportTemplate, TitleDetailAndSummaryReachThePdf) {
    // Declared before the report so that it is destroyed after it; the report keeps a pointer to
    // these rows.
    Itens dados;
    auto report = loadTemplate(notaComItens().bytes(), dados.pipelines);
    // The template gives a name but no title, and the name serves as both.
    EXPECT_EQ(report->templateName, QStringLiteral("Nota em formulário"));
    EXPECT_EQ(report->title, QStringLiteral("Nota em formulário"));
    const auto doc = report->generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota.pdf"));
    writePdf(*doc, path);
    // Pages count from 1 here, and the whole report fits on the first.
    const QString text = orbek::test::pdfPageText(path, 1);
    for (const char* expected : {"Itens da nota", "000123", "101", "Alcatra", "1.250,50", "102", "Picanha", "980,25",
                                 "103", "Fraldinha", "310,00", "Total dos itens", "2.540,75"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << text.toStdString();
    // The rows print in order, each on its line.
    EXPECT_LT(text.indexOf(QStringLiteral("Alcatra")), text.indexOf(QStringLiteral("Picanha")));
    // Together with the check before it and the one after, this fixes the sequence: rows in the
    // order they were added, then the total. The sum is searched for after the last row because
    // the summary band closes the report.
    EXPECT_LT(text.indexOf(QStringLiteral("Picanha")), text.indexOf(QStringLiteral("Fraldinha")));
    EXPECT_LT(text.indexOf(QStringLiteral("Fraldinha")), text.indexOf(QStringLiteral("2.540,75")));
}

TEST(ReportTemplate, RefusedTextsNameTheirFaultAndReadNoRows) {
    Itens dados;
    const auto detalhe = [](const QString& raw) {
        return TemplateText()
            .report({{"pipeline", QStringLiteral("RBpp_ItemNota")}})
            .band("detail", 5)
            .line(raw)
            .bytes();
    };
    // The filler alone is as long as the limit, so the template's own first bytes push the total
    // past it.
    QByteArray grande = TemplateText().bytes();
    grande += QByteArray(kTemplateMaxBytes, '#');
    TemplateText grupos;
    grupos.report({{"pipeline", QStringLiteral("ItemNota")}});
    // The loop runs with <=, which gives one group more than the limit: a limit of 10 would make
    // 11 groups.
    for (int i = 0; i <= kTemplateMaxGroups; ++i) grupos.element("group", {{"field", QStringLiteral("CODIGO")}});
    // The byte E7 opens a three-byte sequence in UTF-8, but a quote follows it, so the text cannot
    // be decoded. It is appended as raw bytes because a QString would have been encoded correctly.
    QByteArray naoUtf8 = TemplateText().bytes() + "report name=\"Nota \xE7\"\n";

    struct Case {
        const char* label;
        QByteArray text;
        // Every fragment must occur in the message. They are the names and values the template's
        // writer needs to find the mistake, so the wording around them may change freely.
        std::vector<const char*> inMessage;
    } cases[] = {
        {"unknown pipeline",
         detalhe(QStringLiteral("field pipeline=RBpp_Estoque field=SALDO left=0 top=0 width=10 height=5")),
         {"RBpp_Estoque", "SALDO", "linha 4"}},
        {"unknown field", detalhe(QStringLiteral("field pipeline=ItemNota field=PESO left=0 top=0 width=10 height=5")),
         {"ItemNota", "PESO", "não existe"}},
        {"report's unknown pipeline", TemplateText().report({{"pipeline", QStringLiteral("RBpp_Nada")}}).bytes(),
         {"RBpp_Nada"}},
        {"field without a pipeline", TemplateText().band("detail", 5).line(QStringLiteral("field field=CODIGO")).bytes(),
         {"CODIGO", "pipeline"}},
        {"sum over another pipeline",
         TemplateText()
             .report({{"pipeline", QStringLiteral("ItemNota")}})
             .band("summary", 5)
             .line(QStringLiteral("calc function=sum pipeline=NotaFiscal field=NUMERO"))
             .bytes(),
         {"NUMERO", "NotaFiscal"}},
        {"wrong version", TemplateText(QStringLiteral("ORBEK-TEMPLATE 2")).report({{"name", QStringLiteral("X")}}).bytes(),
         {"ORBEK-TEMPLATE 2", "ORBEK-TEMPLATE 1"}},
        {"no version line", QByteArray("report name=X\n"), {"primeira linha", "report name=X"}},
        {"unknown element", detalhe(QStringLiteral("script text=\"DELETE FROM x\"")), {"elemento desconhecido", "script"}},
        {"statement as an attribute", detalhe(QStringLiteral("field pipeline=ItemNota field=CODIGO sql=\"SELECT 1\"")),
         {"atributo desconhecido", "sql"}},
        {"picture from a file", detalhe(QStringLiteral("image file=/etc/passwd left=0 top=0 width=10 height=10")),
         {"atributo desconhecido", "file"}},
        {"unknown band", TemplateText().band("sidebar", 5).bytes(), {"banda desconhecida", "sidebar"}},
        {"item outside a band", TemplateText().label(0, 0, 10, QStringLiteral("x")).bytes(), {"fora de uma banda"}},
        {"bad number", detalhe(QStringLiteral("label caption=x left=1,5")), {"left", "1,5"}},
        {"unclosed quote", detalhe(QStringLiteral("label caption=\"sem fim")), {"aspa final"}},
        {"repeated attribute", detalhe(QStringLiteral("label caption=a caption=b")), {"repetido"}},
        {"custom paper without size", TemplateText().page({{"size", QStringLiteral("Custom")}}).bytes(),
         {"Custom", "width"}},
        {"over the size limit", grande, {"limite"}},
        {"groups past the depth", grupos.bytes(), {"grupos"}},
        {"not UTF-8", naoUtf8, {"UTF-8"}},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a read is charged to the text that caused it.
        dados.itens.reads = 0;
        const std::string message = refusal(c.text, dados.pipelines);
        for (const char* part : c.inMessage)
            EXPECT_NE(message.find(part), std::string::npos) << c.label << ": " << message;
        // A refusal has to come while the text is being read, before the data is touched; even one
        // rewind of the item rows makes this fail.
        EXPECT_EQ(dados.itens.reads, 0) << c.label << ": rows were read";
    }
}

TEST(ReportTemplate, PipelinesByNameOrUserNameAndBlankTemplate) {
    Itens dados;
    // Both registered names, each also in another case. The same spelling goes into the report
    // line and the field, so both lookups are tried.
    for (const char* name : {"RBpp_ItemNota", "ItemNota", "itemnota", "RBPP_ITEMNOTA"}) {
        const QByteArray text = TemplateText()
                                    .report({{"pipeline", QString::fromLatin1(name)}})
                                    .band("detail", 5)
                                    .field(0, 0, 30, QString::fromLatin1(name), QStringLiteral("CODIGO"))
                                    .bytes();
        auto report = loadTemplate(text, dados.pipelines);
        // Compares addresses: whatever the spelling, the report reads the registered rows
        // themselves.
        EXPECT_EQ(report->data, &dados.itens) << name;
        // Three detail rows of height 5 fit on one page.
        EXPECT_EQ(report->generate()->pageCount(), 1) << name;
    }
    // A blank template reads back as an empty report with its name, quotes and all.
    const QString name = QStringLiteral("Recibo \"frete\" n\\o 1");
    // The name holds quotes and a backslash, the characters with a meaning inside a quoted
    // attribute. Written without escaping, the first inner quote would end the value early, so
    // equality here proves that writing and reading agree.
    auto blank = loadTemplate(blankTemplate(name), dados.pipelines);
    EXPECT_EQ(blank->templateName, name);
    // No pipeline is named in a blank template, and that is accepted: the report simply has no
    // data.
    EXPECT_EQ(blank->data, nullptr);
    // The check takes no pipelines, so a template naming ItemNota passes without anything
    // registered under that name.
    EXPECT_NO_THROW(checkTemplate(notaComItens().bytes()));
}

TEST(ReportTemplate, PaperAndElementsAsWritten) {
    Itens dados;
    // In the memo line the doubled backslash puts a backslash and an n into the template, not a
    // line break. The reader turns the pair into one, as the check of the memo's lines shows.
    const QByteArray text =
        TemplateText()
            .report({{"pipeline", QStringLiteral("ItemNota")}})
            .page({{"size", QStringLiteral("Custom")}, {"width", QStringLiteral("180")}, {"height", QStringLiteral("180")},
                   {"margins", QStringLiteral("5 6 7 8")}})
            .element("group", {{"field", QStringLiteral("CODIGO")}, {"newpage", QStringLiteral("yes")}})
            .band("groupheader", 7, {{"frame", QStringLiteral("tb")}})
            .line(QStringLiteral("memo text=\"linha 1\\nlinha 2\" stretch=yes left=0 top=0 width=50 height=5"))
            .line(QStringLiteral("barcode symbology=code128 pipeline=ItemNota field=CODIGO left=60 top=0 width=40 height=6"))
            .line(QStringLiteral("shape kind=ellipse fill=#ff0000 left=0 top=0 width=5 height=5"))
            .band("pagefooter", 5)
            .line(QStringLiteral("system kind=pagenofm format=\"Página %1 de %2\" left=0 top=0 width=40 height=5"))
            .bytes();
    auto report = loadTemplate(text, dados.pipelines);
    EXPECT_NEAR(report->page.paperWidth(), 180, 0.01);
    EXPECT_NEAR(report->page.paperHeight(), 180, 0.01);
    // The four numbers are read in the order left, top, right, bottom. They all differ, so a
    // swapped pair would be noticed.
    EXPECT_EQ(report->page.margins, QMarginsF(5, 6, 7, 8));
    // An assertion and not an expectation, because the next line indexes the group.
    ASSERT_EQ(report->groups().size(), 1u);
    const Group& g = *report->groups()[0];
    EXPECT_TRUE(g.newPage);
    // The frame letters stand for sides: "tb" draws top and bottom and leaves the left side off.
    EXPECT_TRUE(g.header.frame.top && g.header.frame.bottom && !g.header.frame.left);
    // Items keep the order of their lines, memo, barcode, shape, so the casts below can go by
    // index. A cast to the wrong type throws and fails the test.
    ASSERT_EQ(g.header.items().size(), 3u);
    EXPECT_EQ(dynamic_cast<const Memo&>(*g.header.items()[0]).lines, QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(dynamic_cast<const Shape&>(*g.header.items()[2]).brush, QColor(255, 0, 0));
    // The codes 101, 102 and 103 change on each row, so there are three groups. The first group
    // must not leave an empty page before it, or the count would be 4.
    const auto doc = report->generate();
    EXPECT_EQ(doc->pageCount(), 3);  // one page per code
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.pdf"));
    writePdf(*doc, path);
    // %1 is the current page and %2 the total, so the footer needs the page count of the finished
    // report.
    EXPECT_TRUE(orbek::test::pdfPageText(path, 3).contains(QStringLiteral("Página 3 de 3")));
}

TEST(PrinterChoice, PreferredOrDefaultPrinter) {
    // The blanks around the name go and the one inside stays. The name comes back without any such
    // printer being set up by the test.
    EXPECT_EQ(chosenPrinterName(QStringLiteral("  Epson Balcão  ")), QStringLiteral("Epson Balcão"));
    // Compared with what Qt reports and not with a fixed name, so the test also holds on a machine
    // without a default printer, where both sides are empty.
    EXPECT_EQ(chosenPrinterName(QString()), QPrinterInfo::defaultPrinterName());
    EXPECT_EQ(chosenPrinterName(QStringLiteral("   ")), QPrinterInfo::defaultPrinterName());
}

TEST(PrinterChoice, CustomPaperSetTwiceIsOnePageSize) {
    QPrinter printer(QPrinter::HighResolution);
    // PDF output needs no real printer, so the test runs on any machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    setCustomPaper(printer, QStringLiteral("Custom"), 180, 180);
    const QPageSize first = printer.pageLayout().pageSize();
    setCustomPaper(printer, QStringLiteral("Custom"), 180, 180);
    const QPageSize second = printer.pageLayout().pageSize();
    // Equivalence compares only the dimensions, so the name and the identifier are checked
    // separately below.
    EXPECT_TRUE(first.isEquivalentTo(second));
    EXPECT_EQ(second.name(), QStringLiteral("Custom"));
    EXPECT_EQ(second.id(), QPageSize::Custom);
    EXPECT_NEAR(second.size(QPageSize::Millimeter).width(), 180, 0.01);
    EXPECT_NEAR(second.size(QPageSize::Millimeter).height(), 180, 0.01);
    // A printed page is that paper.
    QTemporaryDir dir;
    // Set before printing, since the file is written during print().
    printer.setOutputFileName(dir.filePath(QStringLiteral("c.pdf")));
    Report r;
    r.page = PageSetup::custom(180, 180);
    r.titleBand.addText(QStringLiteral("t"), 0, 0, 50, QStringLiteral("Nota"));
    print(*r.generate(), printer);
    // The size reads as width, a separator and height, split at blanks: parts 0 and 2 are the
    // numbers. A side of 180 mm is 180 / 25.4 * 72 = 510.2 points.
    const QString size = orbek::test::pdfInfo(dir.filePath(QStringLiteral("c.pdf"))).pageSize;
    const QStringList parts = size.split(u' ');
    ASSERT_GE(parts.size(), 3) << size.toStdString();
    EXPECT_NEAR(parts[0].toDouble(), 510.2, 1.0) << size.toStdString();
    EXPECT_NEAR(parts[2].toDouble(), 510.2, 1.0) << size.toStdString();
}
