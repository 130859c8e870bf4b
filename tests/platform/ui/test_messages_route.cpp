// The message-dialog service and the application's exception route.
#include "platform/db/errors.h"
#include "platform/ui/language.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QTimer>

#include <stdexcept>

using namespace orbek;
using orbek::test::RoutedErrors;

TEST(Messages, ScriptedAnswersAreTakenInOrderAndEveryBoxIsRecorded) {
    ui::ScriptedDialogs script;
    // Queues answers for the next two boxes; while script lives, no real dialog waits for a user.
    script.answer(ui::mrNo).answer(ui::mrCancel);
    EXPECT_EQ(ui::confirm("Deseja excluir registro?"), ui::mrNo);
    EXPECT_EQ(ui::confirm("Dados alterados. Deseja gravar o registro?", ui::mbYesNoCancel), ui::mrCancel);
    ui::warning("Informe o fornecedor!", "Atenção");
    ASSERT_EQ(script.messages().size(), 3u);
    const ui::Message& w = script.messages()[2];
    EXPECT_EQ(w.caption, "Atenção");
    EXPECT_EQ(w.type, ui::MsgType::Warning);
    EXPECT_EQ(w.text, "Informe o fornecedor!");
    // The cast gives the single enumerator the unsigned type of the recorded button mask.
    EXPECT_EQ(w.buttons, unsigned(ui::mbOK));
    EXPECT_EQ(script.messages()[1].buttons, ui::mbYes | ui::mbNo | ui::mbCancel);
    // confirm() was called without a caption, so the box carries the default one of the active
    // language, Portuguese.
    EXPECT_EQ(script.messages()[0].caption, "Confirmação");
    // Both answers were used by the two confirmations; the warning came after them and found the
    // queue empty.
    EXPECT_EQ(script.pendingAnswers(), 0);
}

// With nothing queued, the preselected button wins, and with mrNone the first choice of the set
// does: Yes/No gives mrYes, but mrNo when that is preselected, and Retry/Cancel gives mrRetry.
TEST(Messages, WithoutQueuedAnswerABoxTakesItsPreselectedButton) {
    ui::ScriptedDialogs script;
    struct Case {
        ui::MsgButtons buttons;
        int preselected;
        int expected;
    } cases[] = {
        {ui::mbOK, ui::mrNone, ui::mrOk},
        {ui::mbYesNo, ui::mrNone, ui::mrYes},
        {ui::mbYesNo, ui::mrNo, ui::mrNo},
        {ui::mbOKCancel, ui::mrNone, ui::mrOk},
        {ui::mbRetry | ui::mbCancel, ui::mrNone, ui::mrRetry},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::messageDlg("?", ui::MsgType::Confirmation, c.buttons, c.preselected), c.expected);
    EXPECT_EQ(ui::mrYes, 6);  // the plant's code compares with the number
}

TEST(Messages, InputBoxAnswersAndCancel) {
    ui::ScriptedDialogs script;
    script.answerInput("Boi").cancelInput();
    // The starting "x" shows that an accepted input overwrites the caller's variable.
    QString value = "x";
    EXPECT_TRUE(ui::inputQuery("Contendo", "Valor", value));
    EXPECT_EQ(value, "Boi");
    // A cancelled inputBox hands back its default, so the caller cannot tell it from a user who
    // accepted "inicial". inputQuery reports acceptance through its return value.
    EXPECT_EQ(ui::inputBox("Contendo", "Valor", "inicial"), "inicial");  // cancelled
    ASSERT_EQ(script.inputs().size(), 2u);
    EXPECT_EQ(script.inputs()[0].caption, "Contendo");
    EXPECT_FALSE(script.inputs()[1].accepted);
}

// Each box is raised under another language, so the recorded captions show that the language
// counts at the moment of the call, not when script was created or read.
TEST(Messages, DefaultCaptionsFollowTheLanguage) {
    ui::ScriptedDialogs script;
    ui::languageDispatcher().setActiveLanguage(ui::lgSpanish);
    ui::warning("x");
    ui::languageDispatcher().setActiveLanguage(ui::lgEnglish);
    ui::error("x");
    // The dispatcher is shared by the whole program, so going back to Portuguese also restores it
    // for later tests.
    ui::languageDispatcher().setActiveLanguage(ui::lgPortuguese);
    ui::information("x");
    EXPECT_EQ(script.messages()[0].caption, "Advertencia");
    EXPECT_EQ(script.messages()[1].caption, "Error");
    EXPECT_EQ(script.messages()[2].caption, "Informação");
}

TEST(ExceptionRoute, SilentAbortIsDroppedAndOtherErrorsReachTheHandler) {
    ui::ScriptedDialogs script;
    RoutedErrors routed;
    ui::Form* form = ui::create<ui::Form>(nullptr);
    auto* check = new ui::Button(form, "B_Check", "Check");
    auto* fail = new ui::Button(form, "B_Fail", "Fail");
    // The usual shape of a failed check: tell the user, then leave the handler through Abort(),
    // which has to end silently.
    check->OnClick = [](QObject*) {
        ui::warning("Campo obrigatório.");
        Abort();
    };
    fail->OnClick = [](QObject*) { throw db::DatabaseError("ORA-00001: unique constraint violated"); };
    form->Show();
    // Neither exception comes out of mouseClick; both are caught on the way and sent to the
    // exception route.
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(fail, Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList{"Campo obrigatório."});  // the check's own box, nothing more
    // Only the database error arrives, with its text unchanged. The Abort() of the first click
    // left no entry.
    EXPECT_EQ(routed.messages, std::vector<std::string>{"ORA-00001: unique constraint violated"});
    form->Free();
}

// A rule's refusal is shown in the box of its kind, with its caption, and reaches no handler.
TEST(ExceptionRoute, ARefusalIsShownInItsOwnBoxAndReachesNoHandler) {
    ui::ScriptedDialogs script;
    RoutedErrors routed;
    // A refusal without a caption gets the default of its kind, here "Aviso"; the second brings
    // its own caption, which is kept; the third names no kind and is shown as an error.
    ui::handleException(nullptr, std::make_exception_ptr(Refusal("Sigla não cadastrada ou inativa!!", Refusal::Kind::Warning)));
    ui::handleException(nullptr, std::make_exception_ptr(Refusal("Propriedade bloqueada", Refusal::Kind::Information,
                                                                 "Atenção")));
    ui::handleException(nullptr, std::make_exception_ptr(Refusal("Pecuarista inativo")));
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].type, ui::MsgType::Warning);
    EXPECT_EQ(script.messages()[0].caption, "Aviso");
    EXPECT_EQ(script.messages()[1].type, ui::MsgType::Information);
    EXPECT_EQ(script.messages()[1].caption, "Atenção");
    EXPECT_EQ(script.messages()[2].type, ui::MsgType::Error);
    EXPECT_EQ(script.texts()[0], QString::fromUtf8("Sigla não cadastrada ou inativa!!"));
    // The handler was installed all along, so the empty list proves that refusals are settled
    // before it is asked.
    EXPECT_TRUE(routed.messages.empty());
}

namespace {
// An object whose event handler throws: the error passes through Qt's own dispatch.
class Thrower : public QObject {
public:
    // Two user event types choose the failure: the first throws an ordinary error, the next one a
    // silent abort. Other events keep their normal handling.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("falha no evento");
        if (e->type() == QEvent::User + 1) Abort();
        return QObject::event(e);
    }
};
}  // namespace

TEST(ExceptionRoute, NoExceptionCrossesTheEventLoop) {
    RoutedErrors routed;
    Thrower t;
    // Qt takes ownership of a posted event and delivers it later, so the throw happens inside
    // processEvents() and not here.
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&t, new QEvent(QEvent::Type(QEvent::User + 1)));
    QTimer::singleShot(0, [] { throw std::runtime_error("falha no timer"); });
    QCoreApplication::processEvents();
    // The second pass gives the zero timer its turn if the first one only delivered the posted
    // events.
    QCoreApplication::processEvents();
    // Three failures but two messages: the silent abort between them is dropped.
    EXPECT_EQ(routed.messages, (std::vector<std::string>{"falha no evento", "falha no timer"}));
}

TEST(ExceptionRoute, WithoutHandlerTheErrorIsShownInAnErrorBox) {
    ui::ScriptedDialogs script;
    // Takes the handler away and keeps the old one. It is put back before the first ASSERT, which
    // could otherwise end the test with no handler set.
    auto previous = ui::setExceptionHandler({});
    ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("Erro qualquer")));
    ui::setExceptionHandler(previous);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().type, ui::MsgType::Error);
    EXPECT_EQ(script.last().text, "Erro qualquer");
}

TEST(ExceptionRoute, AnErrorRaisedWhileTheHandlerRunsIsHandedOverAfterIt) {
    std::vector<std::string> order;
    // depth counts handler calls in progress and deepest keeps the highest count, so a nested call
    // would show as 2.
    int depth = 0, deepest = 0;
    auto previous = ui::setExceptionHandler([&](QObject*, std::exception_ptr e) {
        ++depth;
        deepest = std::max(deepest, depth);
        order.push_back(ui::exceptionMessage(e).toStdString());
        // Only the first call raises another error; without the condition each error would bring
        // the next.
        if (order.size() == 1) ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("segundo")));
        --depth;
    });
    ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("primeiro")));
    ui::setExceptionHandler(previous);
    // No event loop runs in between, so the second error was handed over before the outer
    // handleException returned.
    EXPECT_EQ(order, (std::vector<std::string>{"primeiro", "segundo"}));
    EXPECT_EQ(deepest, 1);
}
