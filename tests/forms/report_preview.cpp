// The preview window: page navigation by buttons, page box and keys, zoom choices, printing and
// saving without dialogs.
#include "forms/u_listagem5.h"
#include "forms/u_preview.h"
#include "platform/files/file_dialogs.h"
#include "platform/report/print_dialog.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QFileInfo>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace orbek;

namespace {

// A report of `pages` pages, each showing "Folha N".
struct Pages {
    report::MemoryRows rows{QStringList{QStringLiteral("N")}};
    report::Report report;
    explicit Pages(int pages) {
        for (int i = 1; i <= pages; ++i)
            rows.addRow({i});
        report.title = QStringLiteral("Relatório de Teste");
        report.data = &rows;
        report.detail.height = 10;
        report.detail.newPageBefore = true;
        auto& f = report.detail.add<report::DataField>();
        f.field = QStringLiteral("N");
        f.displayFormat = QStringLiteral("\"Folha \"0");
        f.setGeometry(0, 0, 50, 10);
    }
};

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

// Runs f once the preview is on screen (report generation itself processes events, so a plain
// queued call could run before the preview shows).
void whenShown(std::function<TF_Preview*()> find, std::function<void()> f, int tries = 400) {
    QTimer::singleShot(5, [=] {
        TF_Preview* p = find();
        if ((p && p->isVisible() && p->Modal()) || tries == 0)
            f();
        else
            whenShown(find, f, tries - 1);
    });
}

} // namespace

TEST(ReportPreview, NavigatesPagesWithButtonsPageBoxAndKeys) {
    Pages p(3);
    TF_Preview* preview = ui::create<TF_Preview>(nullptr);
    preview->resize(900, 700);
    bool checked = false;
    whenShown([&] { return preview; }, [&] {
        auto* v = preview->ppViewer1;
        EXPECT_EQ(preview->RedivaComboBox1->Text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(preview->L_Status->text(), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(preview->Caption(), QStringLiteral("Relatório de Teste"));
        preview->SpeedButton6->Click();
        EXPECT_EQ(v->absolutePageNo(), 3);
        EXPECT_EQ(preview->NumEdit1->asFloat(), 3.0);
        preview->SpeedButton4->Click();
        EXPECT_EQ(v->absolutePageNo(), 2);
        preview->SpeedButton3->Click();
        EXPECT_EQ(v->absolutePageNo(), 1);
        preview->SpeedButton5->Click();
        EXPECT_EQ(v->absolutePageNo(), 2);

        // Typing a page and Enter goes there.
        QApplication::setActiveWindow(preview);
        preview->NumEdit1->setFocus();
        QApplication::processEvents();
        preview->NumEdit1->selectAll();
        QTest::keyClicks(preview->NumEdit1, QStringLiteral("3"));
        key(preview->NumEdit1, Qt::Key_Return);
        EXPECT_EQ(v->absolutePageNo(), 3);
        EXPECT_TRUE(preview->Executed());

        // At the top of page 3, Page Up shows the bottom of page 2.
        QScrollBar* bar = v->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(0);
        key(preview->NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(v->absolutePageNo(), 2);
        EXPECT_EQ(bar->value(), bar->maximum());
        // At the bottom, Page Down goes to the top of the next page.
        key(preview->NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(v->absolutePageNo(), 3);
        EXPECT_EQ(bar->value(), 0);
        key(preview->NumEdit1, Qt::Key_PageDown);  // ten increments down the same page
        EXPECT_EQ(bar->value(), std::min(bar->maximum(), 10 * bar->singleStep()));
        key(preview->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v->absolutePageNo(), 1);
        key(preview->NumEdit1, Qt::Key_End);  // without Ctrl: bottom of the same page
        EXPECT_EQ(v->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        key(preview->NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v->absolutePageNo(), 3);

        // Zoom choices.
        preview->RedivaComboBox1->setItemIndex(preview->RedivaComboBox1->findText(QStringLiteral("50%")));
        preview->RedivaComboBox1Change(preview->RedivaComboBox1);
        EXPECT_EQ(v->zoomMode(), report::Viewer::ZoomMode::Percentage);
        EXPECT_DOUBLE_EQ(v->zoomFactor(), 0.5);
        preview->RedivaComboBox1->setItemIndex(1);
        preview->RedivaComboBox1Change(preview->RedivaComboBox1);
        EXPECT_EQ(v->zoomMode(), report::Viewer::ZoomMode::WholePage);
        checked = true;
        preview->Sair1->Click();  // Esc item: closes through B_Sair
    });
    preview->Execute(p.report);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(preview->Visible());
    preview->Free();
}

TEST(ReportPreview, PrintsOnThePrinterChosenAndListingsSaveAsPdf) {
    Pages p(2);
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    report::setPrinterChooser([&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    QStringList asked;
    files::setSaveFileChooser([&](const files::SaveFileRequest& r) {
        asked << r.filter;
        return dir.filePath(QStringLiteral("salvo"));  // typed without extension
    });

    TF_Preview* preview = ui::create<TF_Preview>(nullptr);
    whenShown([&] { return preview; }, [&] {
        EXPECT_FALSE(preview->B_Salvar->isVisible());  // the report previews do not save
        preview->Imprime1->Click();
        preview->Close();
    });
    preview->Execute(p.report);
    preview->Free();
    EXPECT_EQ(test::pdfInfo(printed).pages, 2);
    EXPECT_TRUE(test::pdfPageText(printed, 2).contains(QStringLiteral("Folha 2")));

    // The run-time listings open zoomed to the whole page and can be saved as PDF.
    TF_Listagem5 listing;
    listing.QRLabel1->caption = QStringLiteral("Conferência");
    bool seen = false;
    whenShown([] { return F_Preview.data(); }, [&] {
        TF_Preview* shown = F_Preview;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->RedivaComboBox1->Text(), QStringLiteral("Página Inteira"));
        EXPECT_TRUE(shown->B_Salvar->isVisible());
        shown->B_Salvar->Click();
        // Saving again over the file asks first; No leaves it as it is.
        const QString saved = dir.filePath(QStringLiteral("salvo.pdf"));
        const auto size = QFileInfo(saved).size();
        QFile::resize(saved, 0);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        shown->B_Salvar->Click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                       "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?")});
        EXPECT_EQ(QFileInfo(saved).size(), 0);
        dialogs.answer(ui::mrYes);
        shown->B_Salvar->Click();
        EXPECT_EQ(QFileInfo(saved).size(), size);
        seen = true;
        shown->Close();
    });
    listing.Preview();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(F_Preview.isNull());  // released after the showing
    EXPECT_EQ(asked, QStringList(3, QStringLiteral("PDF (*.pdf)")));
    const QString saved = dir.filePath(QStringLiteral("salvo.pdf"));
    EXPECT_TRUE(test::pdfPageText(saved, 1).contains(QStringLiteral("Conferência")));
    EXPECT_TRUE(test::pdfPageText(saved, 1).contains(QStringLiteral("Página:")));  // printed even when empty
    report::setPrinterChooser({});
    files::setSaveFileChooser({});
}
