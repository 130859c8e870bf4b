/*
 * Turns requests for message and input boxes into answers through one replaceable DialogService.
 * messageDlg fills a Message, puts defaults in place of an empty caption or button set, and hands
 * it to dialogs(), which picks the installed service or, with none installed, the Qt one. The
 * information, warning, error, confirm and showRefusal helpers all end in that call, and the input
 * helpers use the same service. Button results, captions and order come from one table, read by
 * the Qt boxes and by the rule for the default answer. ScriptedDialogs installs itself in its
 * constructor and puts its predecessor back in its destructor.
 */
#include "platform/ui/messages.h"

#include "platform/db/errors.h"
#include "platform/ui/language.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace orbek::ui {
namespace {

struct ButtonInfo {
    MsgButton button;
    int result;
    Texts caption;
    QMessageBox::ButtonRole role;
};

// Row order is display order, and it also decides defaultAnswer's last resort, the first button of
// the set. QtDialogs::input picks rows by index, so new rows belong at the end.
const std::vector<ButtonInfo>& buttonTable() {
    static const std::vector<ButtonInfo> table = {
        {mbYes, mrYes, {"&Sim", "&Sí", "&Yes"}, QMessageBox::YesRole},
        {mbNo, mrNo, {"&Não", "&No", "&No"}, QMessageBox::NoRole},
        {mbOK, mrOk, {"OK", "OK", "OK"}, QMessageBox::AcceptRole},
        {mbCancel, mrCancel, {"Cancelar", "Cancelar", "Cancel"}, QMessageBox::RejectRole},
        {mbAbort, mrAbort, {"&Anular", "&Anular", "&Abort"}, QMessageBox::RejectRole},
        {mbRetry, mrRetry, {"&Repetir", "&Reintentar", "&Retry"}, QMessageBox::AcceptRole},
        {mbIgnore, mrIgnore, {"&Ignorar", "&Ignorar", "&Ignore"}, QMessageBox::AcceptRole},
        {mbAll, mrAll, {"&Todos", "&Todos", "&All"}, QMessageBox::YesRole},
        {mbNoToAll, mrNoToAll, {"N&ão para todos", "N&o a todos", "N&o to All"}, QMessageBox::NoRole},
        {mbYesToAll, mrYesToAll, {"Sim para &todos", "Sí a &todos", "Yes to &All"}, QMessageBox::YesRole},
        {mbClose, mrClose, {"&Fechar", "&Cerrar", "&Close"}, QMessageBox::RejectRole},
    };
    return table;
}

bool offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The Qt boxes. In an offscreen run nobody can answer, so an unscripted box takes its preselected
// button (and an input box is cancelled) instead of waiting forever; a warning names it.
class QtDialogs : public DialogService {
public:
    int message(Message& m) override {
        if (offscreen()) {
            qWarning("orbek: unscripted box in an offscreen run, answered by default: %s", qPrintable(m.text));
            return m.answer = defaultAnswer(m);
        }
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(m.caption);
        box.setText(m.text);
        switch (m.type) {
        case MsgType::Information: box.setIcon(QMessageBox::Information); break;
        case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
        }
        const int lang = activeLanguage();
        // The button Enter triggers is the one an offscreen run would answer with: Yes and No with
        // defaultResult mrNo preselects No.
        const int preselected = defaultAnswer(m);
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        for (const auto& info : buttonTable()) {
            if (!(m.buttons & info.button)) continue;
            QPushButton* b = box.addButton(info.caption.in(lang), info.role);
            buttons.emplace_back(b, info.result);
            if (info.result == preselected) box.setDefaultButton(b);
            // Escape and the window's close button count as Cancel if there is one, otherwise as
            // No, or as OK in a box with nothing but OK. With Yes, No and Cancel the second test
            // skips No because mbCancel is set. For a set such as Abort, Retry and Ignore no
            // button is named here and Qt applies its own rule.
            if (info.result == mrCancel || (info.result == mrNo && !(m.buttons & mbCancel)) ||
                (m.buttons == mbOK && info.result == mrOk))
                box.setEscapeButton(b);
        }
        box.exec();
        // Stands when no listed button was clicked, so the caller may get mrCancel from a set
        // without a Cancel button.
        m.answer = mrCancel;
        for (auto& [b, result] : buttons)
            if (box.clickedButton() == b) m.answer = result;
        return m.answer;
    }

    bool input(InputRequest& r) override {
        if (offscreen()) {
            qWarning("orbek: unscripted input box in an offscreen run, cancelled: %s", qPrintable(r.prompt));
            return r.accepted = false;
        }
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(r.caption);
        dialog.setLabelText(r.prompt);
        dialog.setTextValue(r.value);
        const int lang = activeLanguage();
        // Index 2 is the OK row of the table and index 3 the Cancel row.
        dialog.setOkButtonText(buttonTable()[2].caption.in(lang));
        dialog.setCancelButtonText(buttonTable()[3].caption.in(lang));
        r.accepted = dialog.exec() == QDialog::Accepted;
        // The text is copied back on OK alone, so after Cancel the request still holds the initial
        // text.
        if (r.accepted) r.value = dialog.textValue();
        return r.accepted;
    }
};

// Returns a reference to the pointer so that setDialogService can assign through it; null stands
// for the Qt boxes.
DialogService*& installed() {
    static DialogService* s = nullptr;
    return s;
}

} // namespace

// Expects a single bit. A combined value such as mbYesNo (3) equals no row and gives mrNone.
int resultOf(MsgButton b) {
    for (const auto& info : buttonTable())
        if (info.button == b) return info.result;
    return mrNone;
}

std::vector<MsgButton> buttonList(MsgButtons buttons) {
    std::vector<MsgButton> out;
    for (const auto& info : buttonTable())
        if (buttons & info.button) out.push_back(info.button);
    return out;
}

// A named defaultResult is returned without checking that its button is in the set. Retry goes
// before table order: Abort, Retry and Ignore give mrRetry although Abort is the earlier row,
// while Cancel and Close give mrCancel. An empty set gives mrOk.
int defaultAnswer(const Message& m) {
    if (m.defaultResult != mrNone) return m.defaultResult;
    if (m.buttons & mbOK) return mrOk;
    if (m.buttons & mbYes) return mrYes;
    if (m.buttons & mbRetry) return mrRetry;
    auto list = buttonList(m.buttons);
    return list.empty() ? mrOk : resultOf(list.front());
}

// The pointer is read on each call, so a newly installed service takes effect from the next box
// on.
DialogService& dialogs() {
    static QtDialogs qt;
    DialogService* s = installed();
    return s ? *s : qt;
}

// The service is not owned here: the caller keeps it alive while it is installed and uses the
// returned pointer to put the old one back.
DialogService* setDialogService(DialogService* service) {
    DialogService* previous = installed();
    installed() = service;
    return previous;
}

QString defaultCaption(MsgType type) {
    static const Texts info{"Informação", "Información", "Information"};
    static const Texts warn{"Aviso", "Advertencia", "Warning"};
    static const Texts err{"Erro", "Error", "Error"};
    static const Texts conf{"Confirmação", "Confirmación", "Confirm"};
    // Read on each call, so the caption follows a language change although the texts are static.
    const int lang = activeLanguage();
    switch (type) {
    case MsgType::Information: return info.in(lang);
    case MsgType::Warning: return warn.in(lang);
    case MsgType::Error: return err.in(lang);
    case MsgType::Confirmation: return conf.in(lang);
    case MsgType::Custom: break;
    }
    return QGuiApplication::applicationDisplayName();
}

int messageDlg(const QString& text, MsgType type, MsgButtons buttons, int defaultResult, const QString& caption) {
    Message m;
    m.caption = caption.isEmpty() ? defaultCaption(type) : caption;
    m.type = type;
    m.text = text;
    // An empty set (0) becomes OK, so that the box has a button to answer it with.
    m.buttons = buttons ? buttons : MsgButtons(mbOK);
    m.defaultResult = defaultResult;
    return dialogs().message(m);
}

void showMessage(const QString& text) {
    messageDlg(text, MsgType::Custom, mbOK, mrNone, QGuiApplication::applicationDisplayName());
}

void information(const QString& text, const QString& caption) {
    messageDlg(text, MsgType::Information, mbOK, mrNone, caption);
}

void warning(const QString& text, const QString& caption) {
    messageDlg(text, MsgType::Warning, mbOK, mrNone, caption);
}

void error(const QString& text, const QString& caption) {
    messageDlg(text, MsgType::Error, mbOK, mrNone, caption);
}

// A refusal without a caption gets the default one of its kind, because messageDlg replaces empty
// captions.
void showRefusal(const Refusal& refusal) {
    const QString text = QString::fromStdString(refusal.what());
    const QString caption = QString::fromStdString(refusal.caption());
    switch (refusal.kind()) {
    case Refusal::Kind::Information: information(text, caption); break;
    case Refusal::Kind::Warning: warning(text, caption); break;
    case Refusal::Kind::Error: error(text, caption); break;
    }
}

int confirm(const QString& text, MsgButtons buttons, int defaultResult, const QString& caption) {
    return messageDlg(text, MsgType::Confirmation, buttons, defaultResult, caption);
}

// The service works on a copy of the text; value is assigned after acceptance, which keeps it
// intact on Cancel.
bool inputQuery(const QString& caption, const QString& prompt, QString& value) {
    InputRequest r{caption, prompt, value, false};
    if (!dialogs().input(r)) return false;
    value = r.value;
    return true;
}

// OK with an empty field returns the empty text, not the initial one.
QString inputBox(const QString& caption, const QString& prompt, const QString& initial) {
    QString value = initial;
    return inputQuery(caption, prompt, value) ? value : initial;
}

// --- ScriptedDialogs ---

ScriptedDialogs::ScriptedDialogs() : previous_(setDialogService(this)) {}

// Nested instances must end in reverse order of creation, as each one reinstalls the service it
// found.
ScriptedDialogs::~ScriptedDialogs() {
    setDialogService(previous_);
}

// Queuing mrNone uses up one entry and lets that box take its default answer.
ScriptedDialogs& ScriptedDialogs::answer(int result) {
    answers_.push_back(result);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const QString& text) {
    inputAnswers_.emplace_back(text);
    return *this;
}

// An empty optional marks Cancel, which keeps it distinct from OK with an empty text.
ScriptedDialogs& ScriptedDialogs::cancelInput() {
    inputAnswers_.emplace_back(std::nullopt);
    return *this;
}

// The reference points into the recording vector: showing another box or calling clear() can
// invalidate it.
const Message& ScriptedDialogs::last() const {
    if (messages_.empty()) throw std::logic_error("no message box was shown");
    return messages_.back();
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

// Leaves onMessage and the installation as they are; queues and records alone are emptied.
void ScriptedDialogs::clear() {
    answers_.clear();
    inputAnswers_.clear();
    messages_.clear();
    inputs_.clear();
}

// The hook comes first, then the queue, then the default. A hook that returns mrYes leaves the
// queued answers for later boxes. The box is recorded after its answer is set, so while the hook
// runs it is not yet in messages().
int ScriptedDialogs::message(Message& m) {
    int result = onMessage ? onMessage(m) : mrNone;
    if (result == mrNone && !answers_.empty()) {
        result = answers_.front();
        answers_.pop_front();
    }
    if (result == mrNone) result = defaultAnswer(m);
    m.answer = result;
    messages_.push_back(m);
    return result;
}

// Uses its own queue, so box and input answers do not have to be queued in their mutual order. The
// record holds the typed text after OK and the initial text after Cancel.
bool ScriptedDialogs::input(InputRequest& r) {
    r.accepted = false;
    if (!inputAnswers_.empty()) {
        auto next = inputAnswers_.front();
        inputAnswers_.pop_front();
        if (next) {
            r.value = *next;
            r.accepted = true;
        }
    }
    inputs_.push_back(r);
    return r.accepted;
}

} // namespace orbek::ui
