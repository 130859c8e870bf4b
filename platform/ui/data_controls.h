#pragma once
// Data-aware controls: each shows one field of its data source's current row and writes what the
// user types back into it.
//
// Typing puts the data set into edit (when the source's AutoEdit is on; otherwise the control
// refuses the typing). The text reaches the field when the control is left (its exit processing,
// before OnExit), when the active control is cleared, and when the data set posts; a value the
// field refuses (its validation raises) keeps the focus in the control. Check boxes, radio
// groups, list combos and lookup combos write the choice at once.
#include "platform/db/data_source.h"
#include "platform/ui/controls.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orbek::ui {

// A data control (or a grid column, or a lookup combo's list) bound to a field that its open data
// set does not have shows nothing. Such a binding is reported once per control and field as a
// warning of the logging category "orbek.binding" (the application's log); the test programs
// turn every warning of that category into a failure.
void reportMissingField(const QObject* control, const QString& fieldName, const db::DataSet* dataSet);

// The link of a control to one field of a data source.
class FieldLink : public db::DataLink {
public:
    explicit FieldLink(QWidget* control) : control_(control) {}

    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    // The field in the open data set (null when closed or unknown).
    db::Field* field() const;
    // The data set is open, the field is there and may be changed.
    bool canModify() const;
    // Puts the data set into edit for the user's typing; false when it cannot (read-only, closed,
    // AutoEdit off while browsing).
    bool edit();
    bool editing() const;
    bool readOnly = false;

    // The control's text differs from the field.
    bool modified = false;
    // Writes the control's value when modified (the control's write function); may raise.
    void updateRecord();
    // A choice the user made (check box, radio item, list entry) is written at once: the data set
    // goes into edit, `choose` sets the control, the field takes it. When any step is refused the
    // error is routed, the control shows the field again and the answer is false.
    bool writeChoice(const std::function<void()>& choose = {});

    std::function<void()> onDataChange;     // show the field's value again
    std::function<void()> onEditingChange;  // read-only look may change
    std::function<void()> onWrite;          // write the control's value into the field

private:
    void activeChanged() override { changed(); }
    void dataSetChanged() override { changed(); }
    void dataSetScrolled(int) override { changed(); }
    void recordChanged(db::Field* f) override;
    void editingChanged() override;
    void updateData() override { updateRecord(); }
    void layoutChanged() override { changed(); }
    void changed();
    void checkField();

    QWidget* control_;
    QString fieldName_;
    std::string fieldNameUtf8_;
    QString reported_;  // the missing field already reported
    // The field found last and the generation of the data set's fields it was found in (0: none):
    // a control refreshed on every row looks its field up once per opening.
    mutable db::Field* found_ = nullptr;
    mutable std::uint64_t foundGeneration_ = 0;
};

// Common part of the data-aware controls.
class DataAware {
public:
    explicit DataAware(QWidget* control) : link_(control) {}
    virtual ~DataAware() = default;
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.DataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

protected:
    FieldLink link_;
};

// A data control's read-only switch: it takes no typing and writes no choice (its editor, where it
// has one, is read-only too). Controls that are not data-aware are left alone (false).
bool dataReadOnly(const QWidget* control);
void setDataReadOnly(QWidget* control, bool readOnly);

// The text a hidden line edit bound to a field would show: taken from the field when the row or
// value changes (the mask and size are set at once), put into the edit when the edit is shown or
// painted, read or written through its own class, or typed into. Qt lays out a line edit's text on
// every change, so a hidden detail form that follows a list's walk row by row lays out only the
// row it is shown on. The edit waits only while nothing listens to its text (no OnChange, no
// connection to its text, cursor or selection signals). Code that writes the hidden edit through
// QLineEdit replaces the held text, as it replaced the field's text before; code that reads it
// through QLineEdit (not DBEdit or DBDateEdit) sees the text of the last row it was shown on.
class HeldLineText {
public:
    // A connection to the edit's textChanged, cursorPositionChanged or selectionChanged was made
    // (+1) or dropped (-1): from the edit's connectNotify and disconnectNotify.
    void observe(const QMetaMethod& signal, int delta);
    // Call at the end of the edit's constructor: the connections counted so far are its own.
    void countOwnConnections() { own_ = observers_; }
    // A value may wait: the edit is hidden, has no OnChange, and nothing else is connected.
    bool mayWait(const QWidget* edit, bool onChange) const {
        return !onChange && observers_ <= own_ && !edit->isVisible();
    }
    // Puts the held value into the edit through `put`, when one waits.
    template <class Put> void release(Put put) {
        if (!waiting) return;
        waiting = false;
        applying = true;
        put();
        applying = false;
    }
    bool waiting = false;
    // Set while the edit changes its own text or mask.
    bool applying = false;

private:
    int observers_ = 0, own_ = 0;
};

// Edit bound to a field; the field's edit mask and size apply; the display format is shown when
// not editing.
class DBEdit : public CustomMaskEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr, const QString& name = {});
    void commitData() override { link_.updateRecord(); }
    void setReadOnly(bool readOnly);

    // Reads and writes that see the field's current row also while the edit is hidden.
    QString text() const { return held().QLineEdit::text(); }
    QString displayText() const { return held().QLineEdit::displayText(); }
    QString Text() const { return held().CustomMaskEdit::Text(); }
    const QString& editMask() const { return held().CustomMaskEdit::editMask(); }
    bool hasAcceptableInput() const { return held().QLineEdit::hasAcceptableInput(); }
    int maxLength() const { return held().QLineEdit::maxLength(); }
    void setText(const QString& text);
    void setEditMask(const QString& mask);
    void setMaxLength(int length);

protected:
    bool event(QEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void show();  // the field's text (edit or display form)
    void write();
    bool focused_ = false;

private:
    struct Shown {
        bool field = false;
        QString mask;
        int maxLength = -1;  // -1: left as it is
        QString text;
    };
    Shown shownNow() const;
    void apply(const Shown& s);
    // Puts a held value into the edit; returns the edit.
    const DBEdit& held() const;
    bool mayWait() const;
    void textChangedByCode();
    HeldLineText held_;
    Shown heldShown_;
};

class DBMemo : public CustomMemo, public DataAware {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr, const QString& name = {});
    void commitData() override { link_.updateRecord(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class DBText : public Label, public DataAware {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr, const QString& name = {});
};

// Check box: checked when the field holds ValueChecked (booleans: true).
class DBCheckBox : public CheckBox, public DataAware {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    db::Value ValueChecked = db::Value("S");
    db::Value ValueUnchecked = db::Value("N");

protected:
    void nextCheckState() override;
};

// Radio group whose items stand for Values (or, without values, for their captions).
class DBRadioGroup : public RadioGroup, public DataAware {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    void setValues(const QStringList& values) { values_ = values; show(); }
    const QStringList& values() const { return values_; }
    QString Value() const;

protected:
    void itemClicked(int index) override;

private:
    void show();
    QString valueOf(int index) const;
    QStringList values_;
};

// Combo box writing its text (list style: the chosen item's text).
class DBComboBox : public ComboBox, public DataAware {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr, const QString& name = {}, Style style = Style::DropDownList);
    void commitData() override { link_.updateRecord(); }

protected:
    void userChanged() override;
};

// Lookup combo: lists ListField of the rows of ListSource and writes the chosen row's KeyField
// into the field.
class DBLookupComboBox : public ComboBox, public DataAware {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr, const QString& name = {});
    void setListSource(db::DataSource* source);
    void setKeyField(const QString& name) { keyField_ = name; reload(); }
    void setListField(const QString& name) { listField_ = name; reload(); }
    db::DataSource* listSource() const { return listLink_.DataSource(); }
    // The key of the chosen row (null when none).
    db::Value KeyValue() const;
    void reload();

private:
    class ListLink : public db::DataLink {
    public:
        explicit ListLink(DBLookupComboBox* c) : combo(c) {}
        void activeChanged() override { combo->reload(); }
        void dataSetChanged() override { combo->reload(); }
        DBLookupComboBox* combo;
    };
    void show();
    ListLink listLink_{this};
    QString keyField_, listField_;
    std::vector<db::Value> keys_;
};

// Date edit bound to a date field (empty = null).
class DBDateEdit : public DateEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr, const QString& name = {});
    void commitData() override { link_.updateRecord(); }

    // Reads and writes that see the field's current row also while the edit is hidden.
    QString text() const { return held().QLineEdit::text(); }
    QString displayText() const { return held().QLineEdit::displayText(); }
    QString Text() const { return held().DateEdit::Text(); }
    QDate Date() const { return held().DateEdit::Date(); }
    bool isEmpty() const { return held().DateEdit::isEmpty(); }
    void setText(const QString& text);
    void setDate(const QDate& date);
    void clearDate();

protected:
    bool event(QEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    const DBDateEdit& held() const;
    bool mayWait() const;
    void textChangedByCode();
    HeldLineText held_;
    QDate heldDate_;  // invalid: empty
};

// Number or currency edit bound to a numeric field (empty = null).
class DBNumberEdit : public NumberEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBNumberEdit(QWidget* parent = nullptr, const QString& name = {});
    void commitData() override { link_.updateRecord(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Navigator: buttons moving through and editing the data set.
class DBNavigator : public Control<QFrame> {
    Q_OBJECT
public:
    enum Btn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    explicit DBNavigator(QWidget* parent = nullptr, const QString& name = {});
    void setDataSource(db::DataSource* source);
    // Buttons shown (a set of 1 << Btn).
    void setVisibleButtons(unsigned buttons);
    // Asks "Excluir registro?" before deleting.
    bool ConfirmDelete = true;
    SpeedButton* button(Btn b) const { return buttons_[b]; }
    // Performs a button's action (also used by clicks). Exceptions reach the caller.
    void BtnClick(Btn b);
    // Runs before a button's action; may raise to stop it.
    std::function<void(QObject* sender, Btn button)> BeforeAction;
    std::function<void(QObject* sender, Btn button)> OnClick;
    void updateButtons();

private:
    class Link : public db::DataLink {
    public:
        explicit Link(DBNavigator* n) : nav(n) {}
        void activeChanged() override { nav->updateButtons(); }
        void dataSetChanged() override { nav->updateButtons(); }
        void dataSetScrolled(int) override { nav->updateButtons(); }
        void editingChanged() override { nav->updateButtons(); }
        DBNavigator* nav;
    };
    Link link_{this};
    SpeedButton* buttons_[10] = {};
};

} // namespace orbek::ui
