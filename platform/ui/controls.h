#pragma once
// The plain controls of the screens. Every control carries the events the plant's screens bind
// (OnEnter, OnExit, OnClick, OnChange, OnKeyDown, OnKeyPress, OnDblClick) as assignable handlers,
// so a screen (or the record base forms) can detach, hold and re-attach them. Handlers run from
// user actions go through the exception route; Click() run from code lets exceptions through to
// its caller.
//
// Class names follow the component classes the screens were written with (Edit, DBEdit, Memo,
// SpeedButton, MenuItem, ...): checks "exactly this class" compare them (see components.h).
#include "platform/ui/messages.h"

#include <QAction>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QGridLayout;

namespace orbek::ui {

class PopupMenu;
class Form;

using NotifyEvent = std::function<void(QObject* sender)>;
// Key code (Qt::Key_*) by reference: setting it to 0 consumes the key.
using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
// Character by reference: setting it to QChar() consumes the key.
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// The character a key press types: Enter gives '\r', Esc 27, Backspace 8, Tab 9; QChar() for keys
// that type nothing.
QChar keyChar(const QKeyEvent* e);

// Events and focus behaviour shared by every kit control.
class ControlBase {
public:
    virtual ~ControlBase() = default;

    NotifyEvent OnEnter, OnExit, OnClick, OnDblClick, OnChange;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    int Tag = 0;

    PopupMenu* popupMenu() const;
    void setPopupMenu(PopupMenu* menu);

    // Leaving the control: data-aware controls write what they hold into their field, then OnExit
    // runs. Either may raise to refuse: the focus then stays in the control.
    virtual void DoExit();
    virtual void DoEnter();
    // Writes the control's text into its field (data-aware controls); may raise.
    virtual void commitData() {}

    QWidget* asWidget() { return dynamic_cast<QWidget*>(this); }

protected:
    // Key handling shared by the controls: OnKeyDown, then OnKeyPress; true when consumed.
    bool runKeyEvents(QKeyEvent* e);
    bool showPopup(QContextMenuEvent* e);
    void runGuarded(const NotifyEvent& event);

private:
    QPointer<QMenu> popup_;
};

// The kit control behind a widget (null for a plain Qt widget).
ControlBase* controlBase(QObject* object);

// Mixes the shared events into a Qt widget class.
template <class Base>
class Control : public Base, public ControlBase {
public:
    using Base::Base;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!runKeyEvents(e)) Base::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        Base::mouseDoubleClickEvent(e);
        runGuarded(OnDblClick);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (!showPopup(e)) Base::contextMenuEvent(e);
    }
};

// --- containers ---

class Panel : public Control<QFrame> {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, const QString& name = {});
    void setColor(const QColor& color);
};

class GroupBox : public Control<QGroupBox> {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
};

// A line or frame (the bevels under tool bars).
class Bevel : public QFrame {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent = nullptr, const QString& name = {});
};

// Page control and its pages; a page's caption is its tab text.
class TabSheet;
class PageControl : public Control<QTabWidget> {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr, const QString& name = {});
    TabSheet* addPage(const QString& name, const QString& caption);
    TabSheet* activePage() const;
    void setActivePage(TabSheet* page);
    // Shows or hides a page's tab.
    void setPageVisible(TabSheet* page, bool visible);
};

class TabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TabSheet(QWidget* parent = nullptr, const QString& name = {});
};

// --- buttons ---

class Button : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    // Clicking sets the form's modal result to this (mrNone: nothing).
    int ModalResult = mrNone;
    // Performs a click: the form's modal result, then OnClick. Exceptions reach the caller.
    void Click();
};

class SpeedButton : public Control<QToolButton> {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {},
                         const QString& hint = {});
    // Performs a click (also when disabled, as code may): OnClick. Exceptions reach the caller.
    void Click();
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
};

// --- editors ---

// Common base of the single-line editors (Edit, MaskEdit, DBEdit, the date and number edits).
class CustomEdit : public Control<QLineEdit> {
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent = nullptr, const QString& name = {});
    QString Text() const { return text(); }
    void setText(const QString& text);
    bool ReadOnly() const { return isReadOnly(); }
    void setColor(const QColor& color);
    // Letters typed or pasted become capitals (an upper-case edit); text set by code is kept.
    void setUpperCase(bool upper) { upperCase_ = upper; }
    bool upperCase() const { return upperCase_; }

private:
    bool upperCase_ = false;
};

class Edit : public CustomEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr, const QString& name = {});
};

// An edit mask as the plant's screens write it: "mask;save-literals;blank", where '0' is a required
// digit, '9' an optional digit, 'L'/'l' letter, 'A'/'a' letter or digit, 'C'/'c' any character,
// '>' and '<' upper and lower case, '\' a literal. Text() gives the literals only when the second
// part is 1 (the default).
class CustomMaskEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit CustomMaskEdit(QWidget* parent = nullptr, const QString& name = {});
    void setEditMask(const QString& mask);
    const QString& editMask() const { return mask_; }
    // The text as the mask says it is kept: with its literals, or only what was typed.
    QString Text() const;
    // Qt's input mask for one of the plant's edit masks.
    static QString toInputMask(const QString& editMask, bool* saveLiterals = nullptr);

private:
    QString mask_;
    bool saveLiterals_ = true;
};

class MaskEdit : public CustomMaskEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr, const QString& name = {}) : CustomMaskEdit(parent, name) {}
};

// Date edit with an empty state: "dd/mm/yyyy" typed, a calendar on its button.
class DateEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr, const QString& name = {});
    // Null when empty or not a valid date.
    QDate Date() const;
    void setDate(const QDate& date);
    void clearDate();
    bool isEmpty() const;

private:
    void popupCalendar();
};

// Number and currency edit: the value shown through its display format when not editing.
class NumberEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr, const QString& name = {});
    // Null (empty optional) when empty.
    std::optional<double> Value() const;
    double asFloat() const { return Value().value_or(0.0); }
    void setValue(std::optional<double> value);
    // Display format such as ",0.00" (pt-BR output); decimals allowed while typing.
    void setDisplayFormat(const QString& format) { displayFormat_ = format; refresh(); }
    void setDecimals(int decimals) { decimals_ = decimals; }
    int decimals() const { return decimals_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void refresh();

private:
    QString displayFormat_;
    int decimals_ = 2;
    std::optional<double> value_;
    bool editing_ = false;
};

class CustomMemo : public Control<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit CustomMemo(QWidget* parent = nullptr, const QString& name = {});
    QString Text() const { return toPlainText(); }
    void setText(const QString& text);
    QStringList Lines() const { return toPlainText().split(QLatin1Char('\n')); }
    // Characters allowed (0: no limit).
    void setMaxLength(int max) { maxLength_ = max; }
    int maxLength() const { return maxLength_; }
    bool ReadOnly() const { return isReadOnly(); }
    void setColor(const QColor& color);

private:
    int maxLength_ = 0;
};

class Memo : public CustomMemo {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr, const QString& name = {});
};

class Label : public Control<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
};

class CheckBox : public Control<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    bool Checked() const { return isChecked(); }
    void setChecked(bool checked) { QCheckBox::setChecked(checked); }
};

// Radio group: a captioned box of exclusive items; ItemIndex -1 when none is chosen. OnClick runs
// when the user picks an item.
class RadioGroup : public Control<QGroupBox> {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    void setItems(const QStringList& items);
    QStringList items() const;
    int ItemIndex() const;
    void setItemIndex(int index);
    // Enables or disables one item.
    void setItemEnabled(int index, bool enabled);
    bool itemEnabled(int index) const;
    void setColumns(int columns);
    QRadioButton* button(int index) const;

protected:
    virtual void itemClicked(int index);
    void changeEvent(QEvent* e) override;
    std::vector<QRadioButton*> buttons_;
    int columns_ = 1;
    bool settingIndex_ = false;

private:
    void relayout();
};

// Combo box: a drop-down list (Style List) or an editable text with a list (Style DropDown).
// OnChange runs when the user changes the choice or the text, not when code does.
class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    enum class Style { DropDown, DropDownList };
    explicit ComboBox(QWidget* parent = nullptr, const QString& name = {}, Style style = Style::DropDownList);
    void setItems(const QStringList& items);
    QStringList items() const;
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }
    void setText(const QString& text);

protected:
    // The user changed the choice or the text: OnChange.
    virtual void userChanged();
};

// --- menus ---

// A menu item: caption, short-cut, enabled and visible states, OnClick. A caption of "-" makes a
// separator.
class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr, const QString& name = {}, const QString& caption = {},
                      const QKeySequence& shortCut = {});
    NotifyEvent OnClick;
    int Tag = 0;
    // Performs a click when the item is enabled: OnClick. Exceptions reach the caller.
    void Click();
    // Enabled by the screen; a hidden item keeps its own state (Qt reports every hidden action as
    // disabled), so a command reached only through its short-cut still runs.
    bool Habilitado();
    QKeySequence ShortCut() const { return shortCut_; }
    void setShortCut(const QKeySequence& shortCut);

private:
    QKeySequence shortCut_;
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr, const QString& name = {});
    MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortCut = {},
                      NotifyEvent onClick = {});
    MenuItem* addSeparatorItem(const QString& name);
    std::vector<MenuItem*> items() const;
    // The enabled item (shown or not) whose short-cut is this key; null when none.
    MenuItem* findShortCut(const QKeySequence& key) const;
};

// The key sequence of a key event, normalised as menu short-cuts are written (keypad Enter is
// Enter).
QKeySequence keySequenceOf(const QKeyEvent* e);

// --- tool bar ---

// A row of buttons and separators, left to right.
class ToolBar : public Control<QFrame> {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr, const QString& name = {});
    // Takes a control into the row (after the ones there).
    void add(QWidget* control);
    // A gap of the given width (a separator), or a divider line (a divider).
    QWidget* addSeparator(const QString& name, int width = 8);
    QWidget* addDivider(const QString& name);
    // Height of the buttons.
    void setButtonHeight(int height);
    // Text under the glyph (the newer screens) or beside it.
    void setTextUnderIcon(bool under) { textUnderIcon_ = under; }
    SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint = {});
    QHBoxLayout* row() const { return row_; }

private:
    QHBoxLayout* row_;
    int buttonHeight_ = 26;
    bool textUnderIcon_ = false;
};

// Enables or disables a control, an action or a menu item alike.
void setEnabled(QObject* component, bool enabled);
bool isEnabled(const QObject* component);

// The key handler that makes F3 in a code edit run the search button beside it: the key is taken,
// and the button clicked when it is enabled.
KeyEvent AtalhoF3(SpeedButton* botao);

// The controls in a grid of the given number of columns, row by row (a row of check boxes that
// would make a window wider than the screen).
QGridLayout* gradeControles(std::initializer_list<QWidget*> controles, int colunas);

// Appends a line to a rich-text progress log in a colour, bold unless black; focuses the log when
// it can take the focus and processes pending events so that the line shows at once (a caller
// that runs on must keep its buttons from starting a second run meanwhile).
void AcrescentaLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor);

// The colour a stored colour name gives ("clBlack", "clBlue", "clRed", "clPurple", "clGreen",
// "clMaroon", "clNavy", "clGray", "clWhite", any case); black for any other name.
QColor CorPorNome(const std::string& nome);

} // namespace orbek::ui
