/*
 * Puts a layer of event handlers over Qt's widgets and actions, turning signals and key presses
 * into calls of members such as OnClick, OnChange and OnKeyDown. Handlers started by a signal run
 * inside guarded, while a direct call to Click runs unguarded in its caller's context. Which Qt
 * signal a control listens to decides whether a change made by code also reaches its handler. Some
 * editors keep state beside the text they show, such as a mask or a number, and that state rather
 * than the visible text decides what they return. Menus, tool bars and small layout and log
 * helpers build on the same controls.
 */
#include "platform/ui/controls.h"

#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/form.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidgetAction>

#include <cmath>

namespace orbek::ui {

// Gives the control keys fixed codes, so the main and the keypad Enter both arrive as 13 whatever
// text Qt attaches. Keys that type nothing, such as the arrows, give a null character, and
// runKeyEvents then skips OnKeyPress.
QChar keyChar(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    default: break;
    }
    const QString t = e->text();
    return t.isEmpty() ? QChar() : t.at(0);
}

// A modifier pressed alone gives an empty sequence, which findShortCut never matches. The keypad's
// Enter and flag are folded into the main keyboard's form, so Ctrl+Enter on the keypad equals
// Ctrl+Return.
QKeySequence keySequenceOf(const QKeyEvent* e) {
    int key = e->key();
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control ||
        key == Qt::Key_Alt || key == Qt::Key_Meta)
        return {};
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

// --- ControlBase ---

PopupMenu* ControlBase::popupMenu() const {
    return qobject_cast<PopupMenu*>(popup_.data());
}

void ControlBase::setPopupMenu(PopupMenu* menu) {
    popup_ = menu;
}

void ControlBase::DoExit() {
    // Done before the handler, so OnExit finds the data already committed; if the commit raises,
    // OnExit does not run.
    commitData();
    if (OnExit) OnExit(asWidget());
}

void ControlBase::DoEnter() {
    if (OnEnter) OnEnter(asWidget());
}

void ControlBase::runGuarded(const NotifyEvent& event) {
    if (event) guarded(asWidget(), [&] { event(asWidget()); });
}

// Returns true when the key is used up and the control must not process it. OnKeyDown goes first,
// and a key it sets to 0 never reaches OnKeyPress, which in turn drops a character by setting it
// to null. A handler for which guarded returns false also uses up the key.
bool ControlBase::runKeyEvents(QKeyEvent* e) {
    QWidget* self = asWidget();
    if (OnKeyDown) {
        int key = e->key();
        if (!guarded(self, [&] { OnKeyDown(self, key, e->modifiers()); }) || key == 0) {
            e->accept();
            return true;
        }
    }
    if (OnKeyPress) {
        QChar ch = keyChar(e);
        if (!ch.isNull()) {
            const QChar typed = ch;
            if (!guarded(self, [&] { OnKeyPress(self, ch); }) || ch.isNull()) {
                e->accept();
                return true;
            }
            if (ch != typed) {
                QKeyEvent changed(QEvent::KeyPress, 0, e->modifiers(), QString(ch));
                auto saved = std::move(OnKeyPress);  // the new character is not filtered again
                QCoreApplication::sendEvent(self, &changed);
                OnKeyPress = std::move(saved);
                e->accept();
                return true;
            }
        }
    }
    return false;
}

bool ControlBase::showPopup(QContextMenuEvent* e) {
    if (!popup_) return false;
    popup_->popup(e->globalPos());
    return true;
}

// The cast crosses from the QObject side of a control to its ControlBase side, which qobject_cast
// cannot do for a class that is not a QObject. An object without that side gives null.
ControlBase* controlBase(QObject* object) {
    return dynamic_cast<ControlBase*>(object);
}

// --- containers ---

Panel::Panel(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
}

void Panel::setColor(const QColor& color) {
    // Without this a child widget does not fill its background from the palette, and the colour
    // would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption) : Control(caption, parent) {
    setObjectName(name);
}

Bevel::Bevel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

PageControl::PageControl(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
}

TabSheet* PageControl::addPage(const QString& name, const QString& caption) {
    auto* page = new TabSheet(this, name);
    addTab(page, caption);
    return page;
}

TabSheet* PageControl::activePage() const {
    return qobject_cast<TabSheet*>(currentWidget());
}

void PageControl::setActivePage(TabSheet* page) {
    setCurrentWidget(page);
}

void PageControl::setPageVisible(TabSheet* page, bool visible) {
    // A page that is not in this control has index -1 and is left alone.
    int i = indexOf(page);
    if (i >= 0) setTabVisible(i, visible);
}

TabSheet::TabSheet(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
}

// --- buttons ---

Button::Button(QWidget* parent, const QString& name, const QString& caption) : Control(caption, parent) {
    setObjectName(name);
    // In a dialog Qt makes push buttons auto-default, and Enter would then press one of them.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { guarded(this, [this] { Click(); }); });
}

void Button::Click() {
    // The form receives the result before OnClick runs, so the handler starts with it already set.
    // With mrNone, or outside a form, there is just the handler.
    if (ModalResult != mrNone)
        if (Form* f = formOf(this)) f->setModalResult(ModalResult);
    if (OnClick) OnClick(this);
}

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : Control(parent) {
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    connect(this, &QToolButton::clicked, this, [this] { guarded(this, [this] { Click(); }); });
}

void SpeedButton::Click() {
    if (OnClick) OnClick(this);
}

// --- editors ---

CustomEdit::CustomEdit(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
    // textChanged also fires for text set by code, so OnChange runs after setText as well as after
    // typing.
    connect(this, &QLineEdit::textChanged, this, [this] { runGuarded(OnChange); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its place is saved and put back; otherwise a
        // letter typed in the middle of a word would throw the cursor to the end. setText does not
        // emit textEdited, so this handler does not call itself.
        if (!upperCase_) return;
        const QString maiusculas = t.toUpper();
        if (maiusculas == t) return;
        const int cursor = cursorPosition();
        QLineEdit::setText(maiusculas);
        setCursorPosition(cursor);
    });
}

void CustomEdit::setText(const QString& text) {
    QLineEdit::setText(text);
}

void CustomEdit::setColor(const QColor& color) {
    QPalette p = palette();
    // Editors paint their background with Base, where a panel uses Window.
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

Edit::Edit(QWidget* parent, const QString& name) : CustomEdit(parent, name) {}

CustomMaskEdit::CustomMaskEdit(QWidget* parent, const QString& name) : CustomEdit(parent, name) {}

// Translates a "mask;save;blank" edit mask into Qt's input mask and reports whether the literals
// belong to the value. "000.000-00;0;_" splits into three parts, sets save to false and returns
// "999.999-99;_". A missing or empty blank part leaves "_", and a missing save part keeps the
// literals.
QString CustomMaskEdit::toInputMask(const QString& editMask, bool* saveLiterals) {
    // "mask;save;blank": the last two parts are optional.
    QString mask = editMask;
    QChar blank = QLatin1Char('_');
    bool save = true;
    QStringList parts;
    {
        QString current;
        for (int i = 0; i < mask.size(); ++i) {
            // An escaped semicolon is part of the mask and does not split it. The backslash is
            // kept, because the translation below still has to see the pair.
            if (mask[i] == QLatin1Char('\\') && i + 1 < mask.size()) {
                current += mask[i];
                current += mask[++i];
            } else if (mask[i] == QLatin1Char(';')) {
                parts << current;
                current.clear();
            } else {
                current += mask[i];
            }
        }
        parts << current;
    }
    // The parts are taken off from the end: once the blank is removed, the save flag is the last
    // part, and what then remains is the mask.
    if (parts.size() >= 3) {
        if (!parts[2].isEmpty()) blank = parts[2].at(0);
        parts.removeLast();
    }
    if (parts.size() >= 2) {
        save = parts[1].trimmed() != QLatin1String("0");
        parts.removeLast();
    }
    if (saveLiterals) *saveLiterals = save;
    const QString body = parts.join(QLatin1Char(';'));
    // Built apart in a single pass, because 0 and 9 trade places: replacing one after the other in
    // the same string would turn both into the same digit.
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        case '0': out += QLatin1Char('9'); break;  // required digit
        case '9': out += QLatin1Char('0'); break;  // optional digit
        case '#': out += QLatin1Char('#'); break;
        // In these pairs the capital requires a character and the small letter leaves the place
        // optional: "LLL-0000" becomes "AAA-9999".
        case 'L': out += QLatin1Char('A'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'C': out += QLatin1Char('X'); break;
        case 'c': out += QLatin1Char('x'); break;
        case '>':
            if (i + 1 < body.size() && body[i + 1] == QLatin1Char('<')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('>');
            }
            break;
        case '<': out += QLatin1Char('<'); break;
        case '\\':
            // The pair is copied whole, so the escaped character is not translated. A backslash at
            // the very end has nothing to escape and is dropped.
            if (i + 1 < body.size()) {
                out += QLatin1Char('\\');
                out += body[++i];
            }
            break;
        case '!': break;  // leading blanks: no equivalent, ignored
        default:
            // Characters with a meaning to Qt are escaped when literal.
            if (QStringLiteral("AaNnXxHhBbDd9#<>!{}[]").contains(c)) out += QLatin1Char('\\');
            // For example "N 00" becomes "\N 99"; with a bare N, Qt would ask for a letter or
            // digit there instead of showing the N.
            out += c;
        }
    }
    // No mask at all, rather than a lone ";_", so the editor accepts free text.
    if (out.isEmpty()) return {};
    return out + QLatin1Char(';') + blank;
}

void CustomMaskEdit::setEditMask(const QString& mask) {
    mask_ = mask;
    // The flag and the Qt mask are replaced together, since Text relies on both describing the
    // same mask.
    setInputMask(toInputMask(mask, &saveLiterals_));
}

// Gives the value according to the save flag: the text with its literals, or the typed characters
// alone. With the mask "999.999-99;_" and "123.4__-__" on screen, the second form gives "1234".
QString CustomMaskEdit::Text() const {
    const QString qtMask = inputMask();
    if (qtMask.isEmpty() || saveLiterals_) return text();
    // Only what was typed in the places of the mask, without its literals.
    const int sep = qtMask.lastIndexOf(QLatin1Char(';'));
    const QString body = sep >= 0 ? qtMask.left(sep) : qtMask;
    const QChar blank = sep >= 0 && sep + 1 < qtMask.size() ? qtMask.at(sep + 1) : QLatin1Char(' ');
    // displayText holds a character for each place, blanks included, so it stays in step with the
    // mask; text() leaves the blanks out and would shift the positions.
    const QString shown = displayText();
    QString typed;
    int pos = 0;
    for (int i = 0; i < body.size() && pos < shown.size(); ++i) {
        const QChar c = body[i];
        // Case marks take up no room in the shown text, so the mask advances and pos does not.
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
        if (c == QLatin1Char('\\')) {
            ++i;  // an escaped literal
            ++pos;
            continue;
        }
        const bool place = QStringLiteral("AaNnXx90Dd#HhBb").contains(c);
        if (place && shown[pos] != blank) typed += shown[pos];
        ++pos;
    }
    return typed;
}

DateEdit::DateEdit(QWidget* parent, const QString& name) : CustomEdit(parent, name) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("calendar"));
    connect(calendar, &QAction::triggered, this, [this] { popupCalendar(); });
    // The whole date beside the calendar button: a squeezed layout showed only "026".
    const int botao = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 8;
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + botao + 16);
}

// Invalid for an empty or unfinished editor and for days that do not exist, such as 31/02/2024.
// Together with isEmpty a caller can tell "no date" from "wrong date".
QDate DateEdit::Date() const {
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

bool DateEdit::isEmpty() const {
    QString digits = text();
    // The mask leaves its slashes in the text, so an untouched editor reads "//" and counts as
    // empty. A half-typed "12/0_/____" reads "12/0/", leaves "120" and does not.
    digits.remove(QLatin1Char('/'));
    return digits.trimmed().isEmpty();
}

void DateEdit::setDate(const QDate& date) {
    if (!date.isValid()) clearDate();
    else setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

void DateEdit::clearDate() {
    setText(QString());
}

void DateEdit::popupCalendar() {
    if (isReadOnly() || !isEnabled()) return;
    auto* menu = new QMenu(this);
    // The menu owns the calendar through the action and goes away when closed, so each opening
    // builds a new one. Qt defers that deletion, so closing from inside the calendar's own click
    // is possible.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* cal = new QCalendarWidget(menu);
    if (Date().isValid()) cal->setSelectedDate(Date());
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(cal);
    menu->addAction(holder);
    connect(cal, &QCalendarWidget::clicked, this, [this, menu](const QDate& d) {
        // Goes through setText, so a picked day raises OnChange as typing does.
        setDate(d);
        menu->close();
    });
    menu->popup(mapToGlobal(QPoint(0, height())));
}

NumberEdit::NumberEdit(QWidget* parent, const QString& name) : CustomEdit(parent, name) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps value_ in step with the typing. textEdited is silent when code sets the text, so the
    // rewriting done by refresh is never parsed back into the value.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        // With a comma, points group thousands; without one, a point is the decimal separator.
        QString clean = t.trimmed();
        // "1.234,5" loses its point, becomes "1234.5" and gives 1234.5, while "1.234" has no comma
        // and gives 1.234.
        if (clean.contains(QLatin1Char(','))) {
            clean.remove(QLatin1Char('.'));
            clean.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        // Qt also reads "nan" and "inf": not a number anyone types, so no value, as for "12a".
        bool ok = false;
        double v = clean.toDouble(&ok);
        value_ = clean.isEmpty() || !ok || !std::isfinite(v) ? std::nullopt : std::optional<double>(v);
    });
}

std::optional<double> NumberEdit::Value() const {
    return value_;
}

void NumberEdit::setValue(std::optional<double> value) {
    value_ = value;
    refresh();
}

// Rebuilds the text from value_, plain while the editor has the focus and formatted otherwise.
// Digits the format leaves out are still in value_.
void NumberEdit::refresh() {
    if (!value_) QLineEdit::setText(QString());
    else if (editing_) QLineEdit::setText(report::floatToText(*value_));  // plain, for typing
    else QLineEdit::setText(report::formatFloat(*value_, displayFormat_));
}

void NumberEdit::focusInEvent(QFocusEvent* e) {
    editing_ = true;
    // Done before the base handling: QLineEdit selects the whole text when entered with Tab, and
    // replacing the text afterwards would lose the selection.
    refresh();
    CustomEdit::focusInEvent(e);
}

void NumberEdit::focusOutEvent(QFocusEvent* e) {
    editing_ = false;
    // Typing that gave no value, such as "12a", disappears here, because the text is rebuilt from
    // an empty value_.
    refresh();
    CustomEdit::focusOutEvent(e);
}

CustomMemo::CustomMemo(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
    // Tab types a tab into the text instead of moving to the next control.
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A limit of 0 or less means no limit. The excess is cut from the end of the text,
        // wherever the typing took place, and the cursor goes to the end.
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            QTextCursor c = textCursor();
            // Setting the text would emit textChanged again from inside its own handler; blocked,
            // OnChange runs once, with the text already cut.
            const QSignalBlocker block(this);
            setPlainText(toPlainText().left(maxLength_));
            c.movePosition(QTextCursor::End);
            setTextCursor(c);
        }
        runGuarded(OnChange);
    });
}

void CustomMemo::setText(const QString& text) {
    setPlainText(text);
}

void CustomMemo::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

Memo::Memo(QWidget* parent, const QString& name) : CustomMemo(parent, name) {}

Label::Label(QWidget* parent, const QString& name, const QString& caption) : Control(caption, parent) {
    setObjectName(name);
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption) : Control(caption, parent) {
    setObjectName(name);
    // toggled covers setChecked as well as clicks, so OnClick also runs when code changes the
    // state, but not when it sets the state already there.
    connect(this, &QCheckBox::toggled, this, [this] { runGuarded(OnClick); });
}

// --- RadioGroup ---

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption) : Control(caption, parent) {
    setObjectName(name);
    new QGridLayout(this);
}

void RadioGroup::setItems(const QStringList& items) {
    // Deleting a button also takes it out of the box and its layout. The choice is not carried
    // over: after new items ItemIndex is -1 until one is set or clicked.
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setAutoExclusive(true);
        // clicked, unlike toggled, is silent for setChecked, so setItemIndex raises no events. It
        // does fire when the button already chosen is clicked again.
        connect(b, &QRadioButton::clicked, this, [this, i] { itemClicked(i); });
        buttons_.push_back(b);
    }
    relayout();
}

QStringList RadioGroup::items() const {
    QStringList out;
    for (QRadioButton* b : buttons_) out << b->text();
    return out;
}

// Fills column by column, with the row count rounded up: 5 items in 2 columns need 3 rows, so
// items 0 to 2 go in the first column and 3 and 4 in the second. A column count below 1 is taken
// as 1. Adding a button already in the grid moves it.
void RadioGroup::relayout() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int cols = std::max(1, columns_);
    const int rows = (static_cast<int>(buttons_.size()) + cols - 1) / cols;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        grid->addWidget(buttons_[i], rows ? i % rows : 0, rows ? i / rows : 0);
}

void RadioGroup::setColumns(int columns) {
    columns_ = columns;
    relayout();
}

int RadioGroup::ItemIndex() const {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    settingIndex_ = true;
    // An index outside the list clears the choice. Qt refuses to uncheck the checked button of an
    // exclusive group, so exclusivity is lifted for the moment of the change.
    if (index < 0 || index >= static_cast<int>(buttons_.size())) {
        for (QRadioButton* b : buttons_) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    } else {
        buttons_[index]->setChecked(true);
    }
    settingIndex_ = false;
}

void RadioGroup::setItemEnabled(int index, bool enabled) {
    if (QRadioButton* b = button(index)) b->setEnabled(enabled);
}

bool RadioGroup::itemEnabled(int index) const {
    QRadioButton* b = button(index);
    return b && b->isEnabled();
}

// The bounds check for the item methods: a bad index gives null, which setItemEnabled ignores and
// itemEnabled reports as false.
QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void RadioGroup::itemClicked(int) {
    runGuarded(OnClick);
    runGuarded(OnChange);
}

void RadioGroup::changeEvent(QEvent* e) {
    Control::changeEvent(e);
}

// --- ComboBox ---

ComboBox::ComboBox(QWidget* parent, const QString& name, Style style) : Control(parent) {
    setObjectName(name);
    setEditable(style == Style::DropDown);
    // Otherwise Enter in an editable box would add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // activated answers the user's choice and not setCurrentIndex, so setText and setItems do not
    // raise OnChange.
    connect(this, &QComboBox::activated, this, [this] { userChanged(); });
    // There is a line edit in the editable style alone, so this has to follow setEditable.
    if (QLineEdit* e = lineEdit()) connect(e, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void ComboBox::userChanged() {
    runGuarded(OnChange);
}

// Replaces the list without raising signals. An editable box keeps its text even when the new list
// lacks it; a fixed list ends with nothing chosen, since Qt would otherwise select the first item
// added to an empty box.
void ComboBox::setItems(const QStringList& items) {
    const QSignalBlocker block(this);
    const QString text = currentText();
    clear();
    addItems(items);
    if (isEditable()) setEditText(text);
    else setCurrentIndex(-1);
}

QStringList ComboBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void ComboBox::setText(const QString& text) {
    // In a fixed list a text that is not found gives index -1 and clears the choice. The search is
    // exact, upper and lower case included.
    if (isEditable()) setEditText(text);
    else setCurrentIndex(findText(text));
}

// --- menus ---

MenuItem::MenuItem(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortCut)
    : QAction(caption, parent) {
    setObjectName(name);
    if (caption == QLatin1String("-")) setSeparator(true);
    setShortCut(shortCut);
    connect(this, &QAction::triggered, this, [this] { guarded(this, [this] { Click(); }); });
}

void MenuItem::Click() {
    // Checked here too, because Click can be called directly, without Qt's own test of the enabled
    // state.
    if (!Habilitado()) return;
    if (OnClick) OnClick(this);
}

// Tells whether the item would be enabled if it were visible. Qt reports a hidden action as
// disabled, so the item is shown for the reading and hidden again, with signals blocked so that
// menus do not react.
bool MenuItem::Habilitado() {
    if (isVisible()) return isEnabled();
    const QSignalBlocker quieto(this);
    setVisible(true);
    const bool habilitado = isEnabled();
    setVisible(false);
    return habilitado;
}

void MenuItem::setShortCut(const QKeySequence& shortCut) {
    shortCut_ = shortCut;
    // Shown in the menu; the key itself is dispatched by the form (see Form::previewKey).
    setShortcut(shortCut);
    // Narrows Qt's own handling of the key to a focused widget that holds the action, leaving the
    // dispatch to the form.
    setShortcutContext(Qt::WidgetShortcut);
}

PopupMenu::PopupMenu(QWidget* parent, const QString& name) : QMenu(parent) {
    setObjectName(name);
}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortCut,
                             NotifyEvent onClick) {
    // The menu becomes the item's parent and deletes it; addAction below just lists it.
    auto* item = new MenuItem(this, name, caption, shortCut);
    item->OnClick = std::move(onClick);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::addSeparatorItem(const QString& name) {
    return addItem(name, QStringLiteral("-"));
}

std::vector<MenuItem*> PopupMenu::items() const {
    std::vector<MenuItem*> out;
    for (QAction* a : actions())
        if (auto* m = qobject_cast<MenuItem*>(a)) out.push_back(m);
    return out;
}

MenuItem* PopupMenu::findShortCut(const QKeySequence& key) const {
    // A hidden item keeps its key: some commands are reached only through it.
    if (key.isEmpty()) return nullptr;
    // Items are tried in menu order and disabled ones are passed over, so of two items with the
    // same key the first enabled one is returned.
    for (MenuItem* item : items())
        if (!item->isSeparator() && item->ShortCut() == key && item->Habilitado()) return item;
    return nullptr;
}

// --- ToolBar ---

ToolBar::ToolBar(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    // The stretch stays last and pushes the controls to the left.
    row_->addStretch(1);
}

void ToolBar::add(QWidget* control) {
    // Changing the parent hides a widget, hence the show below. The new control goes in just
    // before the stretch: with two controls present the row counts 3 entries and the index is 2.
    control->setParent(this);
    row_->insertWidget(row_->count() - 1, control);
    control->show();
}

QWidget* ToolBar::addSeparator(const QString& name, int width) {
    auto* gap = new QWidget(this);
    gap->setObjectName(name);
    gap->setFixedWidth(width);
    add(gap);
    return gap;
}

QWidget* ToolBar::addDivider(const QString& name) {
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    add(line);
    return line;
}

void ToolBar::setButtonHeight(int height) {
    // Kept for buttons added later; those already on the bar are resized now, and other controls
    // keep their height.
    buttonHeight_ = height;
    for (auto* b : findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly)) b->setFixedHeight(height);
}

SpeedButton* ToolBar::addButton(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new SpeedButton(this, name, caption, hint);
    b->setFixedHeight(buttonHeight_);
    b->setToolButtonStyle(textUnderIcon_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    add(b);
    return b;
}

// --- enabling ---

void setEnabled(QObject* component, bool enabled) {
    // Widgets and actions have no common enabling method, so both are tried. Any other object, or
    // null, is ignored here and reads as disabled in isEnabled.
    if (auto* w = qobject_cast<QWidget*>(component)) w->setEnabled(enabled);
    else if (auto* a = qobject_cast<QAction*>(component)) a->setEnabled(enabled);
}

bool isEnabled(const QObject* component) {
    if (auto* w = qobject_cast<const QWidget*>(component)) return w->isEnabled();
    if (auto* a = qobject_cast<const QAction*>(component)) return a->isEnabled();
    return false;
}

// Returns a handler for OnKeyDown that presses the button on F3. The button is held by plain
// pointer, so it must outlive the handler.
KeyEvent AtalhoF3(SpeedButton* botao) {
    return [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        // Zero tells runKeyEvents that the key is used up, which holds even when the button is
        // disabled.
        key = 0;
        if (botao->isEnabled()) botao->Click();
    };
}

// Fills row by row: with 3 columns, the fifth control (index 4) goes to row 1, column 1. The
// column count must be at least 1, as it divides the index. The layout has no parent yet, so the
// caller must install it or delete it.
QGridLayout* gradeControles(std::initializer_list<QWidget*> controles, int colunas) {
    auto* grade = new QGridLayout;
    int i = 0;
    for (QWidget* w : controles) {
        grade->addWidget(w, i / colunas, i % colunas);
        ++i;
    }
    return grade;
}

void AcrescentaLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor) {
    QTextCharFormat formato;
    formato.setForeground(cor);
    // Any colour but black also makes the line bold.
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor = log->textCursor();
    cursor.movePosition(QTextCursor::End);
    // The first line goes into the block an empty document already has, so the log does not begin
    // with a blank line.
    if (!log->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(texto, formato);
    // Moves the view along to the line just added.
    log->setTextCursor(cursor);
    if (log->isVisible() && log->isEnabled() && log->focusPolicy() != Qt::NoFocus) log->setFocus();
    log->repaint();
    // Lets the window answer during long work. Pending clicks and timers are handled in here, so
    // other handlers may run before this call returns.
    QCoreApplication::processEvents();
}

QColor CorPorNome(const std::string& nome) {
    static const std::pair<const char*, QColor> cores[] = {
        {"clBlack", QColor(Qt::black)},    {"clBlue", QColor(Qt::blue)},     {"clRed", QColor(Qt::red)},
        {"clPurple", QColor(128, 0, 128)}, {"clGreen", QColor(0, 128, 0)},   {"clMaroon", QColor(128, 0, 0)},
        {"clNavy", QColor(0, 0, 128)},     {"clGray", QColor(128, 128, 128)}, {"clWhite", QColor(Qt::white)}};
    // Letter case does not matter: "CLRED" gives red. An unknown name falls through to black,
    // which AcrescentaLinhaLog writes in normal weight.
    for (const auto& [n, c] : cores)
        if (QString::fromStdString(nome).compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return c;
    return QColor(Qt::black);
}

} // namespace orbek::ui
