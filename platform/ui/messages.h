#pragma once
// The one message-dialog service of the screens: information, warning, error and confirmation
// boxes and the input box. Every screen goes through it, so tests replace it with ScriptedDialogs
// (queued answers, every box recorded with caption, icon, text and buttons).
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace orbek {
class Refusal;
}

namespace orbek::ui {

// Results of modal forms and message boxes, numbered as the plant's code expects (Yes = 6).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

// Icon of a box.
enum class MsgType { Information, Warning, Error, Confirmation, Custom };

// Buttons of a box (a set).
enum MsgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbClose = 1u << 10,
};
using MsgButtons = unsigned;
inline constexpr MsgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgButtons mbOKCancel = mbOK | mbCancel;

// The modal result of one button, and the buttons of a set in display order.
int resultOf(MsgButton b);
std::vector<MsgButton> buttonList(MsgButtons buttons);

// One box as shown.
struct Message {
    QString caption;
    MsgType type = MsgType::Information;
    QString text;
    MsgButtons buttons = mbOK;
    int defaultResult = mrNone;  // the preselected button's result; mrNone: the usual one
    int answer = mrNone;         // filled in by the service: the button chosen
};

// The button preselected when none is named: OK, else Yes, else the first of the set.
int defaultAnswer(const Message& m);

// One input box as shown.
struct InputRequest {
    QString caption;
    QString prompt;
    QString value;         // in: the initial text; out: the text typed
    bool accepted = false; // filled in by the service: OK (true) or Cancel
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows the box modally; returns the modal result of the button chosen.
    virtual int message(Message& m) = 0;
    // Shows the input box modally; true on OK (request.value holds the text).
    virtual bool input(InputRequest& request) = 0;
};

// The service in use (the Qt boxes unless a test installed a script).
DialogService& dialogs();
// Installs a service (null restores the Qt boxes); returns the previous one (null for the Qt one).
DialogService* setDialogService(DialogService* service);

// Default captions of the boxes by type ("Informação", "Aviso", "Erro", "Confirmação"); the
// application's title for Custom.
QString defaultCaption(MsgType type);

// A box with the given icon and buttons; an empty caption takes the type's default caption.
int messageDlg(const QString& text, MsgType type, MsgButtons buttons, int defaultResult = mrNone,
               const QString& caption = {});
// Plain message with OK, captioned with the application's title.
void showMessage(const QString& text);
void information(const QString& text, const QString& caption = {});
void warning(const QString& text, const QString& caption = {});
void error(const QString& text, const QString& caption = {});
// A rule's refusal (orbek::Refusal) in the box of its kind, with its caption.
void showRefusal(const Refusal& refusal);
// A confirmation box; Yes and No unless told otherwise. Returns the modal result.
int confirm(const QString& text, MsgButtons buttons = mbYesNo, int defaultResult = mrNone,
            const QString& caption = {});
// Input box: true on OK with the text in value; on Cancel value is unchanged.
bool inputQuery(const QString& caption, const QString& prompt, QString& value);
// Input box returning the text typed, or the initial text on Cancel.
QString inputBox(const QString& caption, const QString& prompt, const QString& initial);

// Test double: installs itself while alive. Boxes take the queued answers in order; with the queue
// empty a box takes its preselected button and an input box is cancelled. Every box and input is
// recorded.
class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queues the answer of the next box.
    ScriptedDialogs& answer(int result);
    // Queues the next input box's answer: OK with this text, or Cancel.
    ScriptedDialogs& answerInput(const QString& text);
    ScriptedDialogs& cancelInput();
    // Called for each box before the queue is consulted; a result other than mrNone answers it.
    // Lets a test look at the screen while the box is "open".
    std::function<int(const Message&)> onMessage;

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<InputRequest>& inputs() const { return inputs_; }
    const Message& last() const;  // the last box (raises when none was shown)
    QStringList texts() const;    // the texts of all boxes, in order
    int pendingAnswers() const { return static_cast<int>(answers_.size() + inputAnswers_.size()); }
    void clear();

    int message(Message& m) override;
    bool input(InputRequest& request) override;

private:
    DialogService* previous_ = nullptr;
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::vector<Message> messages_;
    std::vector<InputRequest> inputs_;
};

} // namespace orbek::ui
