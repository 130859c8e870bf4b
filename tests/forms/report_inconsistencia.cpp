// The printed list of accounting inconsistencies: header captions set before printing, every
// row with its whole description, page numbers, sent to the printer chosen.
#include "forms/u_processar_contabilizacao_inconsistencia_relatorio.h"
#include "platform/db/mem_table.h"
#include "platform/report/print_dialog.h"
#include "tests/platform/report/pdf_probe.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek;

TEST(ReportInconsistencia, PrintsEveryRowWithHeaderAndPageNumbers) {
    db::MemTable q;
    q.addField("CODIGO_EMPRESA", db::FieldType::Float);
    q.addField("DATA", db::FieldType::DateTime);
    q.addField("CHAVE", db::FieldType::String, 60);
    q.addField("ESPECIE", db::FieldType::String, 10);
    q.addField("DOCUMENTO", db::FieldType::String, 20);
    // A memo, since the description is much longer than the other text fields and has to print in
    // full over more than one line.
    q.addField("DESCRICAO_ERRO", db::FieldType::Memo);
    q.CreateDataSet();
    const std::string longo = "Conta contábil não encontrada para o histórico informado no lançamento de "
                              "integração, verifique o plano de contas e a parametrização do evento";
    // Each row has its own DOC number so that rows can be counted in the printed text, and only
    // row 70 ends in "FIM".
    for (int i = 1; i <= 70; ++i)
        q.AppendRecord({1.0, db::DateTime::fromDate(2024, 5, 10), "CH" + std::to_string(i), "NF",
                        "DOC" + std::to_string(i), i == 70 ? longo + " FIM" : longo});

    TRelatorioInconsistencia relatorio;
    // Filled in by a handler that runs before printing, as the captions belong to the screen and
    // not to the query. The checks below look for them on each page.
    relatorio.beforePrint = [&](report::Report&) {  // the screen's RelatorioBeforePrint
        relatorio.pplbEmpresa->caption = QStringLiteral("FRIGORÍFICO MODELO");
        relatorio.pplbPeriodo->caption = QStringLiteral("10/05/2024 a 10/05/2024");
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // Takes the place of the printer dialog: it directs the output to a PDF file, and returning
    // true accepts the print. It captures the local path by reference, so it is removed again
    // right after printing.
    report::setPrinterChooser([&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    EXPECT_TRUE(relatorio.Imprime(q));
    report::setPrinterChooser({});

    const QStringList pages = test::pdfPages(path);
    // 70 rows at about 25 a page need three pages, since 70 / 25 = 2.8. It is an assertion because
    // the checks on the first and last page need pages to exist.
    ASSERT_GE(pages.size(), 3);  // two-line descriptions: about 25 rows a page
    for (int i = 0; i < pages.size(); ++i) {
        const QString& t = pages[i];
        EXPECT_TRUE(t.contains(QStringLiteral("Relação Inconsistências Contabilização"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("FRIGORÍFICO MODELO"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("10/05/2024 a 10/05/2024"))) << i;
        for (const char* title : {"Empresa", "Espécie", "Documento", "Descrição", "Data", "Chave"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(title))) << title;
        EXPECT_TRUE(t.contains(QStringLiteral("Orbek - Sistemas Corporativos - RB"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Pag.:"))) << i;
        // Page i must carry the number i + 1. The word boundary keeps page 1 from being satisfied
        // by a number such as 10.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\b").arg(i + 1)))) << i;
    }
    const QString all = pages.join(QLatin1Char('\n'));
    // The search is case-sensitive, so the heading "Documento" is not counted; 70 means that no
    // row is lost or repeated at a page break.
    EXPECT_EQ(all.count(QStringLiteral("DOC")), 70);
    // "FIM" is the end of the last description, so finding it shows that the wrapped text is not
    // cut off.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("FIM")));  // the whole description of the last row
    EXPECT_TRUE(pages.first().contains(QStringLiteral("10/05/2024")));
}
