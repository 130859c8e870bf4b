// The print base forms: the guard against a second click, the workbook and PDF exports with
// their questions, and the export dialog.
#include "forms/c_print_form.h"
#include "forms/c_print_form5.h"
#include "forms/u_relatorio_exportar.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/files/desktop_open.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/messages.h"
#include "tests/platform/files/xlsx_probe.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace orbek;

namespace {

// A report screen whose view handler "clicks again" while it runs, as an impatient user would.
class TelaTeste : public TF_Print_Form5 {
public:
    using TF_Print_Form5::TF_Print_Form5;
    // Counted on entry, before the nested click, so a second run that got past the guard would
    // show up as an extra count.
    int vezes = 0;
    // Set when the nested click ends in SilentAbort, and not reset between runs.
    bool segundoParou = false;
    bool falha = false;
    // Replaces the form's own handler without calling it, so no report is generated. It clicks its
    // own button while it is still running: the guard has to throw before this method is entered
    // again, otherwise the calls would nest without end.
    void B_VisualizaClick(QObject*) override {
        ++vezes;
        try {
            // SilentAbort is expected out of this call. Catching it here lets the outer run carry
            // on to its normal end, or to the throw below.
            B_Visualiza->Click();
        } catch (const SilentAbort&) {
            segundoParou = true;
        }
        // Thrown after the nested click, so the run fails while the guard is still held. That is
        // the case in which the buttons have to be released on an exception.
        if (falha)
            throw std::runtime_error("falha ao gerar");
    }
};

// One column for each kind of cell the workbook export handles, with a row that has every value
// and a row with nulls in PESO and ABATE. The table belongs to the fixture, so forms given a
// pointer to it have to be freed first.
struct Dados {
    db::MemTable t;
    Dados() {
        t.addField("NOME", db::FieldType::String, 40);
        t.addField("PESO", db::FieldType::Float).setDisplayFormat("#,##0.000");
        t.addField("CABECAS", db::FieldType::Integer);
        t.addField("LOTE", db::FieldType::LargeInt);
        t.addField("ABATE", db::FieldType::DateTime);
        t.CreateDataSet();
        // 9000000001 is above 2147483647, the top of a 32-bit integer, so the value is only kept
        // whole if LOTE is read as a large integer.
        t.AppendRecord({"Fazenda Água Limpa", 15250.5, 40, 9000000001LL, db::DateTime::fromDate(2024, 3, 1)});
        t.AppendRecord({"Sítio Novo", nullptr, 12, 9000000002LL, nullptr});
        // Leaves the cursor on a known row, so that a test can tell whether an export, which has
        // to visit both rows, puts it back.
        t.setRecNo(2);
    }
};

// Stands in for the program that opens files, for as long as the object lives, and records each
// path it is asked to open. The opener is shared by the whole test program and its lambda holds
// this object's address, so an Opener must not be copied or moved while installed.
struct Opener {
    QStringList opened;
    // What the replaced opener returns; false plays the part of a system with no program for the
    // file.
    bool answer = true;
    Opener() {
        files::setFileOpener([this](const QString& p) {
            opened << p;
            return answer;
        });
    }
    // Without this reset the installed lambda would keep pointing at a destroyed object and reach
    // into later tests.
    ~Opener() { files::setFileOpener({}); }
};

} // namespace

TEST(ReportPrintForms, ViewAndPrintRunOneAtATime) {
    TelaTeste* tela = ui::create<TelaTeste>(nullptr);
    tela->B_Visualiza->Click();
    EXPECT_EQ(tela->vezes, 1);          // the click during the run did not start another
    EXPECT_TRUE(tela->segundoParou);    // and stopped silently
    EXPECT_FALSE(tela->BotaoClicado());
    tela->falha = true;
    // The handler counts before it throws, so vezes is 2 after this line.
    EXPECT_THROW(tela->B_Visualiza->Click(), std::runtime_error);
    EXPECT_FALSE(tela->BotaoClicado());  // an error frees the buttons too
    tela->falha = false;
    tela->B_Visualiza->Click();
    // One for the first run, one for the run that threw and one for this last run. The nested
    // click in each of them added nothing.
    EXPECT_EQ(tela->vezes, 3);

    // A handler bound after creation is not guarded.
    int depois = 0;
    // Assigning OnClick replaces the handler bound at creation, and the guard goes with it. The
    // nested click therefore gets in: depois becomes 1, then 2, and the test on 1 is what stops
    // the recursion.
    tela->B_Imprime->OnClick = [&](QObject*) {
        if (++depois == 1)
            tela->B_Imprime->Click();
    };
    tela->B_Imprime->Click();
    EXPECT_EQ(depois, 2);
    tela->Free();

    TF_Print_Form* antiga = ui::create<TF_Print_Form>(nullptr);
    // The form has to be shown and active before it is sent the key.
    test::showActive(antiga);
    EXPECT_TRUE(antiga->B_Imprime->isEnabled());
    EXPECT_TRUE(antiga->B_Visualiza->isEnabled());
    QTest::keyClick(antiga, Qt::Key_Escape);  // Sair1 has no handler of its own
    EXPECT_TRUE(antiga->Visible());
    antiga->Free();
}

TEST(ReportPrintForms, WorkbookExportWritesTypedCellsAndOffersToOpenIt) {
    Dados d;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rel.xlsx"));
    TF_Print_Form5* tela = ui::create<TF_Print_Form5>(nullptr);
    Opener opener;
    {
        ui::ScriptedDialogs dialogs;
        // The answer is queued before the export because the question is asked inside the call,
        // which does not return until it is answered.
        dialogs.answer(ui::mrYes);
        tela->exportar_excel2(d.t, path);
        // An ASSERT, because last() below needs at least one message.
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Processo Concluído ::."));
        EXPECT_EQ(dialogs.last().text, QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
        EXPECT_EQ(opener.opened, QStringList{path});
    }
    EXPECT_EQ(test::xlsxSheetNames(path), (QStringList{"Relatório", "Sheet2"}));
    const auto c = test::xlsxCells(path);
    EXPECT_EQ(c.value("A1").value, QStringLiteral("NOME"));
    EXPECT_EQ(c.value("E1").value, QStringLiteral("ABATE"));
    EXPECT_EQ(c.value("A2").value, QStringLiteral("Fazenda Água Limpa"));
    EXPECT_EQ(c.value("B2").type, QStringLiteral("n"));
    EXPECT_EQ(c.value("B2").value, QStringLiteral("15250.5"));
    EXPECT_EQ(c.value("C2").value, QStringLiteral("40"));
    EXPECT_EQ(c.value("D2").type, QStringLiteral("s"));  // a large integer goes as its text
    EXPECT_EQ(c.value("D2").value, QStringLiteral("9000000001"));
    // A workbook stores a date as a day number: 1 January 2024 is 45292, and 31 + 29 days later 1
    // March is 45352.
    EXPECT_DOUBLE_EQ(c.value("E2").value.toDouble(), 45352.0);
    // The null PESO of the second row leaves no cell at all, neither a 0 nor an empty text.
    EXPECT_FALSE(c.contains("B3"));
    EXPECT_EQ(d.t.RecNo(), 2);  // the screen's row stays

    // Answered No: nothing opened. No program to open it: the warning, the file stays.
    opener.opened.clear();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        tela->exportar_excel2(d.t, path);
        EXPECT_TRUE(opener.opened.isEmpty());
    }
    opener.answer = false;
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrYes);
        tela->exportar_excel2(d.t, path);
        // The question comes first, then the warning once the opener has returned false.
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_TRUE(QFile::exists(path));
    }
    // An empty data set gives the header row only; a failure is reported, not raised.
    d.t.EmptyDataSet();
    {
        ui::ScriptedDialogs dialogs;
        tela->exportar_excel2(d.t, path);
        const auto empty = test::xlsxCells(path);
        // The five field names in A1 to E1. The path already held a workbook with two data rows,
        // so the count also shows that the old content was replaced rather than added to.
        EXPECT_EQ(empty.size(), 5);
        // The directory does not exist, so the file cannot be created. An exception leaving the
        // call would fail the test here.
        tela->exportar_excel2(d.t, QStringLiteral("/nonexistent-dir/rel.xlsx"));
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado "
                                                         "o programa: Office ou OpenOffice."));
    }
    tela->Free();
}

TEST(ReportPrintForms, TheRowsExportConvertsByTheFieldsTypeNeverByTheLookOfItsText) {
    db::MemTable t;
    t.addField("CODIGO", db::FieldType::String, 10);
    t.addField("DATA_TEXTO", db::FieldType::String, 10);
    t.addField("VALOR", db::FieldType::Float);
    t.addField("ABATE", db::FieldType::DateTime);
    t.CreateDataSet();
    // Texts that look like a number with leading zeros and like a date. Converted by their look,
    // the first would come out as 123 and lose its zeros.
    t.AppendRecord({"00123", "01/02/2024", std::nan(""), db::DateTime::fromDate(2024, 3, 1)});
    t.AppendRecord({"1,5", "12", std::numeric_limits<double>::infinity(), nullptr});
    t.AppendRecord({"7", "x", 2.5, nullptr});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linhas.xlsx"));
    TF_Print_Form5* tela = ui::create<TF_Print_Form5>(nullptr);
    {
        ui::ScriptedDialogs dialogs;
        tela->exportar_excel(t, path, 0);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Relatório exportado com sucesso")});
    }
    const auto c = test::xlsxCells(path);
    for (const char* texto : {"A2", "A3", "A4", "B2", "B3", "B4"})
        EXPECT_NE(c.value(texto).type, QStringLiteral("n")) << texto;  // text columns stay text
    EXPECT_EQ(c.value("A2").value, QStringLiteral("00123"));
    EXPECT_EQ(c.value("B2").value, QStringLiteral("01/02/2024"));
    EXPECT_EQ(c.value("A3").value, QStringLiteral("1,5"));
    // Two outcomes pass: no cell at all, or a cell whose value is empty.
    EXPECT_FALSE(c.contains("C2") && !c.value("C2").value.isEmpty());  // NaN: no number written
    EXPECT_FALSE(c.contains("C3") && !c.value("C3").value.isEmpty());  // infinity neither
    EXPECT_EQ(c.value("C4").type, QStringLiteral("n"));
    EXPECT_EQ(c.value("C4").value, QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(c.value("D2").value.toDouble(), 45352.0);
    tela->Free();
}

TEST(ReportPrintForms, PdfExportAndTheExportDialog) {
    Dados d;
    report::Report relatorio;
    relatorio.title = QStringLiteral("Abates");
    relatorio.detail.height = 6;
    auto& texto = relatorio.detail.add<report::Label>();
    texto.caption = QStringLiteral("Relatório de abates");
    texto.setGeometry(0, 0, 100, 6);
    QTemporaryDir dir;

    TF_RelatorioExportar* dialogo = ui::create<TF_RelatorioExportar>(nullptr);
    // The dialog is handed plain pointers to the table and the report, both locals of this test,
    // so it is freed at the end while they still exist.
    dialogo->Q_Registro = &d.t;
    dialogo->ppRelatorio = &relatorio;
    test::showActive(dialogo);
    // The starting choice, item 0; item 1 is the PDF.
    EXPECT_EQ(dialogo->cxComboFormaExportar->Text(), QStringLiteral("Excel"));
    EXPECT_EQ(ui::caption(dialogo->B_Localiza), QStringLiteral("&Salvar"));
    EXPECT_FALSE(dialogo->b_imprime->isVisible());
    {
        ui::ScriptedDialogs dialogs;
        dialogo->B_Localiza->Click();  // no path yet
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                       "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")});
    }
    // A path chosen in the save dialog ends in ".xlsx"; the PDF gets ".pdf" after it.
    files::setSaveFileChooser([&](const files::SaveFileRequest& r) {
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("xlsx"));
        return dir.filePath(QStringLiteral("abates.xlsx"));
    });
    dialogo->b_arquivo->Click();
    // Removed as soon as the path is chosen, since the chooser is shared by the whole program and
    // its lambda refers to the local dir.
    files::setSaveFileChooser({});
    // Changing the format leaves the chosen path as it is, so ".pdf" is added to "abates.xlsx"
    // instead of replacing its ending.
    dialogo->cxComboFormaExportar->setItemIndex(1);  // PDF
    {
        ui::ScriptedDialogs dialogs;
        dialogo->B_Localiza->Click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Relatório exportado com sucesso")});
    }
    const QString pdf = dir.filePath(QStringLiteral("abates.xlsx.pdf"));
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QStringLiteral("Relatório de abates")));
    EXPECT_TRUE(dialogo->Visible());  // stays open for further exports

    // Typed without extension: the PDF is the path + ".pdf"; the workbook the path as typed.
    const QString typed = dir.filePath(QStringLiteral("digitado"));
    // Setting the text directly goes past the save dialog, and with it past the default suffix.
    dialogo->caminho->setText(typed);
    {
        ui::ScriptedDialogs dialogs;
        Opener opener;
        // Item 1 is still selected, so this click writes the PDF; the next one, after the change
        // to item 0, writes the workbook.
        dialogo->B_Localiza->Click();
        EXPECT_TRUE(QFile::exists(typed + QStringLiteral(".pdf")));
        dialogo->cxComboFormaExportar->setItemIndex(0);
        dialogs.answer(ui::mrNo);  // not opened
        dialogo->B_Localiza->Click();
        EXPECT_TRUE(opener.opened.isEmpty());
        EXPECT_EQ(test::xlsxCells(typed).value("A2").value, QStringLiteral("Fazenda Água Limpa"));
    }
    // Replacing an existing PDF needs a Yes.
    QFile::resize(typed + QStringLiteral(".pdf"), 0);
    dialogo->cxComboFormaExportar->setItemIndex(1);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        dialogo->B_Localiza->Click();
        EXPECT_EQ(dialogs.last().text,
                  QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"));
        // The file was cut to zero bytes beforehand, which serves as a marker: still 0 after No
        // means it was not touched, and above 0 after Yes means it was written again.
        EXPECT_EQ(QFileInfo(typed + QStringLiteral(".pdf")).size(), 0);
        dialogs.answer(ui::mrYes);
        dialogo->B_Localiza->Click();
        EXPECT_GT(QFileInfo(typed + QStringLiteral(".pdf")).size(), 0);
    }
    dialogo->Free();
}
