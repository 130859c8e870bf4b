// The printer component: the job's life (Abrir .. Fechar), the set-up dialog's answers, lp's
// arguments and input as the fake spooler records them, refused queues and failed spools, the
// preview from the dialog, raw output of prepared bytes and files, and the system spooler's
// process start.
#include "platform/textprint/text_printer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek::textprint;

namespace textprint_test {

// Stands in for lp: it starts no process, keeps what it was asked to run, and answers with the
// outcome set in its fields. Tests change those fields between jobs to get a refusal or a failed
// start.
class FakeSpooler : public Spooler {
public:
    struct Call {
        std::vector<std::string> argv;
        std::string input;
    };
    std::vector<std::string> listed{"Matricial", "Balcao"};
    // When false, run reports a process that never started and gives -1 as its exit code, whatever
    // exitCode holds.
    bool starts = true;
    int exitCode = 0;
    std::string errorText;
    std::vector<Call> calls;

    std::vector<std::string> queues() override { return listed; }
    std::string defaultQueue() override { return "Balcao"; }
    // The call is recorded before the outcome is built, so a failing run is counted too. The input
    // is copied because the view may not outlive the call.
    SpoolOutcome run(const std::vector<std::string>& argv, std::string_view input) override {
        calls.push_back({argv, std::string(input)});
        return {starts, starts ? exitCode : -1, errorText};
    }
};

class TextPrinterTest : public ::testing::Test {
protected:
    // The spooler, the setup chooser and the preview observer are set through free functions and
    // reach every printer, so TearDown puts all three back. The chooser and observer hold
    // references to the fixture or to a test's locals and must not outlast them.
    void SetUp() override { setSpooler(fake); }
    void TearDown() override {
        setSpooler(nullptr);
        setSetupChooser({});
        setPreviewObserver({});
    }

    // A two-page slip on 66 x 90.
    static void compose(TextPrinter& p) {
        // The sizes come before Abrir because a job takes its geometry when it opens. The job is
        // left open with two pages, and the caller must close it.
        p.setTamanhoQteLinhas(66);
        p.setTamanhoQteColunas(90);
        p.Abrir();
        p.Imp(1, 1, "ROMANEIO DE ABATE");
        p.Novapagina();
        p.ImpF(10, 5, "TOTAL", {negrito});
    }

    // The chooser picks the queue and copies and answers with the given answers in turn.
    void choose(std::string queue, int copies, std::vector<SetupAnswer> answers) {
        // The counter lives inside the lambda, so each dialog takes the next answer. A dialog
        // shown more often than there are answers makes at() throw, which ends the test instead of
        // looping.
        setSetupChooser([this, queue, copies, answers, next = std::size_t{0}](SetupChoice& c) mutable {
            // Stored before the choice is changed, so offered holds what the printer proposed and
            // not what the chooser picked.
            offered.push_back(c);
            c.queue = queue;
            c.copies = copies;
            return answers.at(next++);
        });
    }

    // The message of the error that Setup raises ("" when it raises none).
    static std::string setupError(TextPrinter& p) {
        // Only TextPrintError is turned into text; any other exception goes on to the test. The
        // result is also empty when Setup returns false, so it does not prove that something was
        // printed.
        try {
            p.Setup();
        } catch (const TextPrintError& e) {
            return e.what();
        }
        return {};
    }

    std::shared_ptr<FakeSpooler> fake = std::make_shared<FakeSpooler>();
    std::vector<SetupChoice> offered;
};

} // namespace textprint_test

using namespace textprint_test;

TEST_F(TextPrinterTest, ImprimirSendsTheEscPBytesToLpWithFixedArguments) {
    TextPrinter p;
    // The title carries shell characters to show that it reaches lp as one argument, unchanged.
    p.setTitle("Romaneio; rm -rf ~");
    compose(p);
    choose("Matricial", 2, {SetupAnswer::Imprimir});

    EXPECT_TRUE(p.Setup());
    ASSERT_EQ(fake->calls.size(), 1u);
    EXPECT_EQ(fake->calls[0].argv, (std::vector<std::string>{"lp", "-d", "Matricial", "-n", "2", "-o", "raw", "-t",
                                                              "Romaneio; rm -rf ~"}));
    EXPECT_EQ(fake->calls[0].input, escpBytes(p.document()));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].queues, fake->listed);
    // The system default is first proposed by the dialog; the component itself had no queue yet.
    EXPECT_EQ(offered[0].queue, "Balcao");  // nothing chosen yet: the system's default
    EXPECT_EQ(offered[0].copies, 1);

    // The choice stays on the component for the next job.
    p.Fechar();
    EXPECT_EQ(p.queue(), "Matricial");
    EXPECT_EQ(p.NumerodeCopias(), 2);
    // offered goes on growing across jobs, so the second dialog is entry 1.
    compose(p);
    choose("Matricial", 2, {SetupAnswer::Imprimir});
    EXPECT_TRUE(p.Setup());
    EXPECT_EQ(offered[1].queue, "Matricial");
    EXPECT_EQ(offered[1].copies, 2);
}

TEST_F(TextPrinterTest, RefusedQueuesStartNothing) {
    struct Case { std::string queue; std::string message; };
    // A name starting with a dash could be taken by lp for an option, and it gets a message of its
    // own, different from the one for a queue that is merely not installed.
    for (const Case& c : {Case{"-oraw", "Nome de impressora inválido: \"-oraw\"."},
                          Case{"Outra", "A impressora \"Outra\" não está entre as impressoras instaladas."},
                          Case{"", "Nenhuma impressora escolhida para a impressão."}}) {
        TextPrinter p;
        compose(p);
        choose(c.queue, 1, {SetupAnswer::Imprimir});
        // The refusal comes out of Setup after the dialog has answered, and the job is still open
        // then, hence the Fechar that follows.
        EXPECT_EQ(setupError(p), c.message);
        p.Fechar();
    }
    EXPECT_TRUE(fake->calls.empty());
    // Prepared bytes go through checks as well: zero copies and an empty job are both refused
    // before anything is run.
    EXPECT_THROW(spoolRaw({"Matricial", 0, "x"}, "abc"), TextPrintError);
    EXPECT_THROW(spoolRaw({"Matricial", 1, "x"}, ""), TextPrintError);
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(TextPrinterTest, AFailedSpoolRaisesNamingTheQueueAndFecharStillReleases) {
    fake->exitCode = 1;
    fake->errorText = "lp: Unable to send data to printer.";
    TextPrinter p;
    compose(p);
    choose("Matricial", 1, {SetupAnswer::Imprimir});
    // The message joins the queue, the exit code and what lp wrote, in that order.
    EXPECT_EQ(setupError(p), "A impressão na impressora \"Matricial\" falhou (lp terminou com o código 1): "
                             "lp: Unable to send data to printer.");
    p.Fechar();
    EXPECT_FALSE(p.isOpen());
    // After Fechar there is no document to write on, even though the job ended in an error.
    EXPECT_THROW(p.Imp(1, 1, "x"), TextPrintError);

    // A process that never started has no exit code to show, so the message takes another form and
    // ends with the system's reason.
    fake->starts = false;
    fake->errorText = "No such file or directory";
    compose(p);
    choose("Balcao", 1, {SetupAnswer::Imprimir});
    EXPECT_EQ(setupError(p), "Não foi possível iniciar a impressão na impressora \"Balcao\" (lp): No such file or directory");
    p.Fechar();
    EXPECT_FALSE(p.isOpen());
}

TEST_F(TextPrinterTest, CancelAndAnOffscreenRunWithoutChooserPrintNothing) {
    TextPrinter p;
    compose(p);
    // The chooser writes "Matricial" into the choice even when it cancels, so the empty queue
    // checked below shows that a cancelled choice is thrown away.
    choose("Matricial", 1, {SetupAnswer::Cancelar});
    EXPECT_FALSE(p.Setup());
    // With no chooser set, Setup answers false as a cancelled dialog does, instead of raising an
    // error.
    setSetupChooser({});
    EXPECT_FALSE(p.Setup());
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(p.queue().empty());  // a cancelled dialog chooses nothing
    p.Fechar();
    EXPECT_THROW(p.Setup(), TextPrintError);
}

TEST_F(TextPrinterTest, VisualizarShowsThePreviewAndTheDialogStays) {
    std::vector<std::string> events;
    int pages = 0;
    QImage secondPage;
    // The observer receives the preview window itself, so the test can turn its pages and keep an
    // image after the window is gone.
    setPreviewObserver([&](PreviewWindow& w) {
        events.push_back("preview");
        pages = w.pageCount();
        w.gotoPage(2);
        secondPage = w.pageImage();
    });
    TextPrinter p;
    compose(p);
    // Visualizar leads back to the dialog, so one Setup asks twice: first for the preview, then to
    // cancel.
    choose("Matricial", 1, {SetupAnswer::Visualizar, SetupAnswer::Cancelar});
    EXPECT_FALSE(p.Setup());
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(pages, 2);
    // Page 2 has its one text on line 10, at 96 pixels per inch 16 pixels a line under a quarter
    // inch of margin.
    ASSERT_FALSE(secondPage.isNull());
    int inkLine10 = 0, inkElsewhere = 0;
    for (int y = 0; y < secondPage.height(); ++y)
        for (int x = 0; x < secondPage.width(); ++x)
            if (qGray(secondPage.pixel(x, y)) < 128)
                ++(y >= 24 + 9 * 16 && y < 24 + 10 * 16 ? inkLine10 : inkElsewhere);
    EXPECT_GT(inkLine10, 20);
    EXPECT_EQ(inkElsewhere, 0);

    // With the preview switch on, the preview comes before the dialog.
    p.setPreview(true);
    setSetupChooser([&](SetupChoice&) {
        events.push_back("dialog");
        return SetupAnswer::Cancelar;
    });
    // Drops the "preview" entry of the first Setup, so only the order within the second one is
    // compared.
    events.clear();
    EXPECT_FALSE(p.Setup());
    EXPECT_EQ(events, (std::vector<std::string>{"preview", "dialog"}));
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(TextPrinterTest, RawOutputOfPreparedBytesAndFiles) {
    spoolRaw({"Balcao", 1, "Cheque"}, std::string("\x1B@CHEQUE\x0C", 9));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dup.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is written without text translation, and its 0xE7 byte is not valid UTF-8 on
        // its own. Both must arrive at lp untouched, which a detour through a text conversion
        // would spoil.
        f.write("DUPLICATA\r\n\xE7\x0C");
    }
    spoolRawFile({"Matricial", 3, "Duplicata"}, path.toStdString());
    ASSERT_EQ(fake->calls.size(), 2u);
    EXPECT_EQ(fake->calls[0].argv, (std::vector<std::string>{"lp", "-d", "Balcao", "-n", "1", "-o", "raw", "-t", "Cheque"}));
    EXPECT_EQ(fake->calls[0].input, std::string("\x1B@CHEQUE\x0C", 9));
    // Argument 4 is the number after "-n", the copies.
    EXPECT_EQ(fake->calls[1].argv[4], "3");
    EXPECT_EQ(fake->calls[1].input, "DUPLICATA\r\n\xE7\x0C");

    EXPECT_THROW(spoolRawFile({"Matricial", 1, "x"}, dir.filePath(QStringLiteral("falta.txt")).toStdString()),
                 TextPrintError);
    fake->exitCode = 2;
    EXPECT_THROW(spoolRaw({"Balcao", 1, ""}, "x"), TextPrintError);
    // An empty title leaves out "-t" altogether. The call is there to inspect although it failed,
    // since the fake records before it answers.
    EXPECT_EQ(fake->calls.back().argv, (std::vector<std::string>{"lp", "-d", "Balcao", "-n", "1", "-o", "raw"}));
}

TEST_F(TextPrinterTest, SettingsStayAndAreTakenWhenAJobOpens) {
    TextPrinter p;
    // Writing and saving need an open job, while the three setters below check their values at
    // once, with no job open.
    EXPECT_THROW(p.Imp(1, 1, "x"), TextPrintError);
    EXPECT_THROW(p.gerarTXT("x.txt"), TextPrintError);
    EXPECT_THROW(p.setTamanhoQteLinhas(0), TextPrintError);
    EXPECT_THROW(p.setTamanhoQteColunas(-1), TextPrintError);
    EXPECT_THROW(p.setNumerodeCopias(0), TextPrintError);

    p.setTamanhoQteLinhas(3);
    p.setTamanhoQteColunas(10);
    p.setFonteTamanhoPadrao(Pitch::S12cpp);
    p.setTamanhoQteLPP(LinesPerInch::Oito);
    p.Abrir();
    p.setTamanhoQteColunas(80);  // for the next job
    // Column 10 is the last one, so only the "a" of "ab" fits.
    p.Imp(3, 10, "ab");          // the open job keeps its 10 columns
    EXPECT_EQ(toUtf8(p.document().plainLine(1, 3)), std::string(9, ' ') + "a");
    EXPECT_THROW(p.Imp(4, 1, "x"), TextPrintError);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lote.txt"));
    p.gerarTXT(path.toStdString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The blank lines above the text are kept, and no line is padded out to the page's 10 columns.
    EXPECT_EQ(f.readAll().toStdString(), "\r\n\r\n         a\r\n");
    p.Fechar();
    p.Fechar();  // harmless

    p.Abrir();
    // The 80 set during the first job takes effect here; the other settings were not touched by
    // closing it.
    EXPECT_EQ(p.document().geometry().columns, 80);
    EXPECT_EQ(p.document().geometry().lines, 3);
    EXPECT_EQ(p.document().geometry().pitch, Pitch::S12cpp);
    EXPECT_EQ(p.document().geometry().lpp, LinesPerInch::Oito);
}

TEST(SystemSpooler, RunsTheProgramWithoutAShellAndFeedsItsInput) {
    // A null spooler brings back the system's own, which starts real processes; this test
    // therefore needs grep and test on the path.
    setSpooler(nullptr);
    Spooler& s = spooler();
    // grep reads its standard input when given no file, so exit code 0 shows that the input
    // arrived and 1 that it held no match.
    const SpoolOutcome found = s.run({"grep", "-q", "marca"}, "linha\numa marca aqui\n");
    EXPECT_TRUE(found.started);
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(s.run({"grep", "-q", "marca"}, "nada\n").exitCode, 1);
    // Shell characters in an argument arrive as they are.
    EXPECT_EQ(s.run({"test", "a;b $(x)", "=", "a;b $(x)"}, "").exitCode, 0);
    const SpoolOutcome missing = s.run({"/nonexistent/lp"}, "x");
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.errorText.empty());
}
