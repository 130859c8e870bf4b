/*
 * Ties the kit's edits, memo, labels, boxes and navigator to a data set. A control's FieldLink
 * calls onDataChange to show the field and onWrite to store what the control holds. Typing must
 * first get the data set into edit and marks the link modified; updateRecord() later writes the
 * text, and if the write raises, the text stays modified. Check boxes, radio groups and picks from
 * a fixed list go through writeChoice(), which writes at once or shows the field again. The line
 * and date edits may postpone showing a text, so their code calls held() before it touches the
 * text.
 */
#include "platform/ui/data_controls.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMimeData>
#include <QPlainTextEdit>

#include <stdexcept>

namespace orbek::ui {

Q_LOGGING_CATEGORY(lcBinding, "orbek.binding")

void reportMissingField(const QObject* control, const QString& fieldName, const db::DataSet* dataSet) {
    // Named as window.control (a grid's column by its grid).
    const QObject* o = control;
    while (o && !o->isWidgetType()) o = o->parent();
    // The cast holds because the loop stops only at a widget or at null. With no widget found, the
    // control's own name is used, so control itself must not be null.
    const auto* w = static_cast<const QWidget*>(o);
    QString where = w ? w->objectName() : control->objectName();
    // A column of grid "Itens" on window "Pedidos" is reported as "Pedidos.Itens"; a control that
    // is itself the window keeps its single name.
    if (w && w->window() != w) where = w->window()->objectName() + QLatin1Char('.') + where;
    qCWarning(lcBinding).noquote() << where + QStringLiteral(": campo \"") + fieldName +
                                          QStringLiteral("\" não existe na consulta ") +
                                          QString::fromStdString(dataSet ? dataSet->Name() : std::string());
}

namespace {


// A null data set counts as not editing, so callers need no check of their own.
bool isEditing(db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

// True for a key that changes an editor's text.
bool changesText(const QKeyEvent* e) {
    // These shortcuts are tested before the modifier check below, which would turn them away:
    // Ctrl+V counts as a change here, while Ctrl+C falls through and gives false.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
        e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfWord) ||
        e->matches(QKeySequence::DeleteStartOfWord))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    // Enter, Tab and Esc carry control characters, which are not printable, so they pass as keys
    // that change nothing.
    return !t.isEmpty() && t.at(0).isPrint();
}

// A typing key that the link cannot accept (the data set cannot go into edit) is swallowed.
bool refuseTyping(FieldLink& link, QWidget* control, QKeyEvent* e) {
    // Returning false lets the caller hand the key to its base class. Keys that change no text
    // leave the data set alone, so moving the cursor never starts an edit.
    if (!changesText(e)) return false;
    bool ok = false;
    // This runs before the base class sees the key: a refused key does not reach OnKeyDown, and a
    // key that OnKeyDown consumes has already put the data set into edit.
    guarded(control, [&] { ok = link.edit(); });
    if (ok) return false;
    QApplication::beep();
    e->accept();
    return true;
}

db::DateTime toDateTime(const QDate& d) {
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

QDate toDate(db::DateTime d) {
    return QDate(d.year(), d.month(), d.day());
}

} // namespace

// --- FieldLink ---

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    fieldNameUtf8_ = name.toStdString();
    // The cached field belongs to the old name; resetting the generation makes field() look the
    // new name up.
    foundGeneration_ = 0;
    reported_.clear();
    changed();
}

void FieldLink::checkField() {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->Active() || fieldName_.isEmpty() || field()) return;
    // One warning per name: changed() comes here again and again, and reported_ keeps it from
    // repeating the message until setFieldName() clears it.
    if (reported_ == fieldName_) return;
    reported_ = fieldName_;
    reportMissingField(control_, fieldName_, ds);
}

db::Field* FieldLink::field() const {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->Active() || fieldName_.isEmpty()) return nullptr;
    // The name is looked up again only when the data set's field generation differs from the
    // remembered one, since the old pointer belongs to the earlier set of fields. A failed lookup
    // is remembered too, as null. The result must not be kept across a reopening of the data set.
    if (foundGeneration_ != ds->FieldsGeneration()) {
        found_ = ds->FindField(fieldNameUtf8_);
        foundGeneration_ = ds->FieldsGeneration();
    }
    return found_;
}

bool FieldLink::canModify() const {
    db::Field* f = field();
    // Both read-only flags count, the link's and the field's, and only fields of kind Data accept
    // a write.
    return f && !readOnly && !f->readOnly() && f->kind() == db::FieldKind::Data;
}

bool FieldLink::editing() const {
    return isEditing(dataSet());
}

bool FieldLink::edit() {
    if (!canModify()) return false;
    // A data set already in edit or insert is accepted even when the source's AutoEdit is off;
    // AutoEdit only decides whether typing may start an edit.
    if (editing()) return true;
    if (!DataSource() || !DataSource()->AutoEdit()) return false;
    dataSet()->Edit();
    // The state is read again instead of assuming success. Edit() may also raise, which is why the
    // controls call this through guarded().
    return editing();
}

void FieldLink::updateRecord() {
    if (!modified) return;
    // With the field gone there is nowhere to write, so the text is given up. This check also lets
    // the onWrite handlers use field() without testing for null.
    if (!field()) {
        modified = false;
        return;
    }
    if (!editing() && !edit()) {
        // Nothing can take the text: show the field again.
        modified = false;
        if (onDataChange) onDataChange();
        return;
    }
    if (onWrite) onWrite();  // may raise: the text stays, still modified
    modified = false;
}

// Used for controls where one action is a whole choice. The edit is opened before choose() changes
// the control, so a refusal finds it unchanged and a redisplay during edit() cannot undo the
// choice. Without a choose function the control already holds the new choice.
bool FieldLink::writeChoice(const std::function<void()>& choose) {
    bool ok = false;
    guarded(control_, [&] { ok = edit(); });
    if (ok) {
        if (choose) choose();
        modified = true;
        // updateRecord() does nothing unless modified is set, hence the line above.
        ok = guarded(control_, [&] { updateRecord(); });
    }
    // A refused edit or a failed write puts the field's value back into the control, so it does
    // not go on showing a choice that was not stored.
    if (!ok) changed();
    return ok;
}

void FieldLink::recordChanged(db::Field* f) {
    // A null field means that the whole record may have changed; a change of some other field
    // leaves this control and its unsaved text alone.
    if (f && f != field()) return;
    modified = false;
    if (onDataChange) onDataChange();
}

void FieldLink::editingChanged() {
    if (onEditingChange) onEditingChange();
}

void FieldLink::changed() {
    checkField();
    // Cleared before the redisplay: text typed against the former field or record must not be
    // written into the new one.
    modified = false;
    if (onDataChange) onDataChange();
}

bool dataReadOnly(const QWidget* control) {
    const auto* aware = dynamic_cast<const DataAware*>(control);
    // The const_cast is needed because link() is not const; nothing is changed. A control that is
    // not data-aware reports false.
    return aware && const_cast<DataAware*>(aware)->link().readOnly;
}

void setDataReadOnly(QWidget* control, bool readOnly) {
    auto* aware = dynamic_cast<DataAware*>(control);
    if (!aware) return;
    aware->link().readOnly = readOnly;
    // The link's flag alone blocks writing, which is all that check boxes, radio groups and combo
    // boxes need. Text editors get the widget's flag as well, so that Qt itself turns typing and
    // pasting away.
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->setReadOnly(readOnly);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) text->setReadOnly(readOnly);
}

// --- HeldLineText ---

void HeldLineText::observe(const QMetaMethod& signal, int delta) {
    // Counts the connections through which someone could notice the text changing, one up on
    // connect and one down on disconnect. textEdited is left out because setting text from code
    // does not emit it.
    static const QMetaMethod text = QMetaMethod::fromSignal(&QLineEdit::textChanged);
    static const QMetaMethod cursor = QMetaMethod::fromSignal(&QLineEdit::cursorPositionChanged);
    static const QMetaMethod selection = QMetaMethod::fromSignal(&QLineEdit::selectionChanged);
    if (signal == text || signal == cursor || signal == selection) observers_ += delta;
}

// --- DBEdit ---

DBEdit::DBEdit(QWidget* parent, const QString& name) : CustomMaskEdit(parent, name), DataAware(this) {
    link_.onDataChange = [this] { show(); };
    link_.onWrite = [this] { write(); };
    // textEdited comes only from the user's editing, so showing a field does not mark the link
    // modified. textChanged comes from both and serves to notice code that writes past the held
    // text.
    connect(this, &QLineEdit::textEdited, this, [this] { link_.modified = true; });
    connect(this, &QLineEdit::textChanged, this, [this] { textChangedByCode(); });
    // Has to follow the connects above: the edit's own textChanged connection has passed through
    // connectNotify() by now and is in the count.
    held_.countOwnConnections();
}

void DBEdit::setReadOnly(bool readOnly) {
    link_.readOnly = readOnly;
    QLineEdit::setReadOnly(readOnly);
}

bool DBEdit::mayWait() const {
    // OnChange is passed along because it is a plain handler, not a Qt connection, and so
    // observe() does not count it.
    return held_.mayWait(this, static_cast<bool>(OnChange));
}

void DBEdit::connectNotify(const QMetaMethod& signal) {
    held_.observe(signal, 1);
    CustomMaskEdit::connectNotify(signal);
}

void DBEdit::disconnectNotify(const QMetaMethod& signal) {
    held_.observe(signal, -1);
    CustomMaskEdit::disconnectNotify(signal);
}

DBEdit::Shown DBEdit::shownNow() const {
    Shown s;
    db::Field* f = field();
    if (!f) return s;
    s.field = true;
    s.mask = qs(f->editMask());
    // The field's size limits typing only for sized string fields without a mask; a mask fixes the
    // length by itself.
    if (f->dataType() == db::FieldType::String && f->size() > 0 && s.mask.isEmpty()) s.maxLength = f->size();
    // The display format is for reading only. While the edit has the focus, or when the value is
    // null, the plain string is shown, so that what the user edits is text the field can take
    // back.
    if (!focused_ && !f->displayFormat().empty() && !f->isNull())
        s.text = ui::displayText(f->value(), f->dataType(), qs(f->displayFormat()));
    else
        s.text = qs(f->asString());
    return s;
}

void DBEdit::apply(const Shown& s) {
    CustomEdit::setText(s.field ? s.text : QString());
    // Shows the start of a long text; setting the text would leave the cursor, and so the view, at
    // its end.
    if (s.field) setCursorPosition(0);
}

void DBEdit::show() {
    const Shown s = shownNow();
    // The mask and the size are set at once (a change of them is rare); the text may wait.
    held_.applying = true;
    // The base class's setters are called on purpose: this class's own ones call held() first,
    // which would bring up an older waiting text. The applying flag covers both calls because a
    // new mask or length can alter the text and emit textChanged, which would look like text
    // written by code.
    if (s.field && s.mask != CustomMaskEdit::editMask()) CustomMaskEdit::setEditMask(s.mask);
    if (s.field && s.maxLength >= 0 && QLineEdit::maxLength() != s.maxLength) QLineEdit::setMaxLength(s.maxLength);
    held_.applying = false;
    if (mayWait()) {
        // The latest call replaces what was waiting, so stepping through many records with the
        // edit hidden leaves just the last text to apply.
        heldShown_ = s;
        held_.waiting = true;
        return;
    }
    held_.waiting = false;
    apply(s);
}

const DBEdit& DBEdit::held() const {
    // Const because readers of the text need it too, though it may fill the widget. It applies
    // what show() stored and does not ask the field again.
    auto* self = const_cast<DBEdit*>(this);
    self->held_.release([self] { self->apply(self->heldShown_); });
    return *this;
}

void DBEdit::textChangedByCode() {
    // Code wrote the hidden edit through QLineEdit: its text stands, as it would have over the
    // field's text shown before it.
    if (!held_.applying) held_.waiting = false;
}

void DBEdit::setText(const QString& text) {
    // Without this, a widget that still has "A" while "B" waits would lose a setText("A"): the
    // text does not change, no textChanged arrives to cancel the wait, and "B" would later replace
    // it.
    held();
    CustomEdit::setText(text);
}

void DBEdit::setEditMask(const QString& mask) {
    // The mask must act on the current text, not on the one left from before. For a linked field,
    // the next show() sets the field's own mask again.
    held();
    CustomMaskEdit::setEditMask(mask);
}

void DBEdit::setMaxLength(int length) {
    held();
    QLineEdit::setMaxLength(length);
}

bool DBEdit::event(QEvent* e) {
    // The last moment before the text becomes visible, so it must come ahead of the base class's
    // painting.
    if (e->type() == QEvent::Show || e->type() == QEvent::Paint) held();
    return CustomMaskEdit::event(e);
}

void DBEdit::write() {
    db::Field* f = field();
    const QString t = Text();
    // Blank text means null for numbers, dates and the like, but is real content for String and
    // Memo fields. Two spaces clear an integer field, while a string field stores them untrimmed.
    if (t.trimmed().isEmpty() && f->dataType() != db::FieldType::String && f->dataType() != db::FieldType::Memo)
        f->clear();
    else
        f->setAsString(t.toStdString());
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    // Set before show(), which picks the plain string instead of the formatted one by this flag.
    // Text typed but not yet written is left as it is.
    focused_ = true;
    if (!link_.modified) show();
    CustomMaskEdit::focusInEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    focused_ = false;
    CustomMaskEdit::focusOutEvent(e);
}

void DBEdit::keyPressEvent(QKeyEvent* e) {
    held();
    // After the text is restored the key still goes on to the base class, so OnKeyDown sees the
    // Esc as well.
    if (e->key() == Qt::Key_Escape && link_.modified) {
        // Esc drops what was typed.
        link_.modified = false;
        show();
    }
    if (!refuseTyping(link_, this, e)) CustomMaskEdit::keyPressEvent(e);
}

// --- DBMemo ---

DBMemo::DBMemo(QWidget* parent, const QString& name) : CustomMemo(parent, name), DataAware(this) {
    link_.onDataChange = [this] {
        db::Field* f = field();
        // contentsChanged also comes when code sets the text, unlike a line edit's textEdited.
        // Unblocked, loading a record would mark the memo modified and have it written back.
        const QSignalBlocker block(document());
        setPlainText(f ? qs(f->asString()) : QString());
    };
    link_.onWrite = [this] { field()->setAsString(toPlainText().toStdString()); };
    connect(document(), &QTextDocument::contentsChanged, this, [this] { link_.modified = true; });
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    if (!refuseTyping(link_, this, e)) CustomMemo::keyPressEvent(e);
}

void DBMemo::insertFromMimeData(const QMimeData* source) {
    // Pasting from the context menu and dropping text do not pass through keyPressEvent(), so the
    // data set has to be brought into edit here too; if it refuses, the text is not inserted.
    bool ok = false;
    guarded(this, [&] { ok = link_.edit(); });
    if (ok) CustomMemo::insertFromMimeData(source);
}

// --- DBText ---

DBText::DBText(QWidget* parent, const QString& name) : Label(parent, name), DataAware(this) {
    // There is no onWrite: the label only displays, always through the field's display format.
    link_.onDataChange = [this] {
        db::Field* f = field();
        setText(f ? ui::displayText(f->value(), f->dataType(), qs(f->displayFormat())) : QString());
    };
}

// --- DBCheckBox ---

DBCheckBox::DBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : CheckBox(parent, name, caption), DataAware(this) {
    link_.onDataChange = [this] {
        db::Field* f = field();
        bool on = false;
        // A null field, or any value other than ValueChecked, shows as unchecked. Boolean fields
        // skip the comparison and ValueChecked plays no part in them.
        if (f && !f->isNull())
            on = f->dataType() == db::FieldType::Boolean ? f->asBoolean() : f->value() == ValueChecked;
        setChecked(on);
    };
    link_.onWrite = [this] {
        db::Field* f = field();
        if (f->dataType() == db::FieldType::Boolean) f->setAsBoolean(isChecked());
        else f->setValue(isChecked() ? ValueChecked : ValueUnchecked);
    };
}

void DBCheckBox::nextCheckState() {
    // Qt calls this for a user's click, not for setChecked(), so showing a record writes nothing.
    // The toggle happens inside writeChoice(), between opening the edit and onWrite reading
    // isChecked().
    link_.writeChoice([this] { CheckBox::nextCheckState(); });
}

// --- DBRadioGroup ---

DBRadioGroup::DBRadioGroup(QWidget* parent, const QString& name, const QString& caption)
    : RadioGroup(parent, name, caption), DataAware(this) {
    link_.onDataChange = [this] { show(); };
    link_.onWrite = [this] {
        const int i = ItemIndex();
        if (i < 0) field()->clear();
        else field()->setAsString(valueOf(i).toStdString());
    };
}

QString DBRadioGroup::valueOf(int index) const {
    // An item without an entry in values_ stands for its caption: with values "A" and items
    // "Ativo" and "Inativo", index 0 gives "A" and index 1 gives "Inativo".
    if (index >= 0 && index < values_.size()) return values_[index];
    QRadioButton* b = button(index);
    return b ? b->text() : QString();
}

QString DBRadioGroup::Value() const {
    return valueOf(ItemIndex());
}

void DBRadioGroup::show() {
    db::Field* f = field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString v = qs(f->asString());
        // The comparison is exact, including case, and the first match wins. A value that fits no
        // item leaves the group with nothing chosen, and the field is not touched.
        for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
            if (valueOf(i) == v) {
                index = i;
                break;
            }
    }
    setItemIndex(index);
}

void DBRadioGroup::itemClicked(int index) {
    // The base class, and with it OnClick, is told only after the value has reached the field; a
    // refused pick goes back to the field's item without an event.
    if (link_.writeChoice([this, index] { setItemIndex(index); })) RadioGroup::itemClicked(index);
}

// --- DBComboBox ---

DBComboBox::DBComboBox(QWidget* parent, const QString& name, Style style) : ComboBox(parent, name, style), DataAware(this) {
    link_.onDataChange = [this] {
        db::Field* f = field();
        setText(f ? qs(f->asString()) : QString());
    };
    link_.onWrite = [this] { field()->setAsString(currentText().toStdString()); };
    // Only an editable combo box has a line edit; the plain list has no typed text to track.
    if (QLineEdit* e = lineEdit()) connect(e, &QLineEdit::textEdited, this, [this] { link_.modified = true; });
}

void DBComboBox::userChanged() {
    // A choice from the list is written at once; typed text when the control is left.
    if (!isEditable()) {
        if (!link_.writeChoice()) return;
    } else {
        bool ok = false;
        guarded(this, [&] { ok = link_.edit(); });
        // The text has already changed when this runs, so a refusal has to restore the field's
        // text. OnChange does not run then.
        if (!ok) {
            link_.modified = false;
            if (link_.onDataChange) link_.onDataChange();
            return;
        }
    }
    ComboBox::userChanged();
}

// --- DBLookupComboBox ---

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& name)
    : ComboBox(parent, name, Style::DropDownList), DataAware(this) {
    link_.onDataChange = [this] { show(); };
    link_.onWrite = [this] {
        const int i = currentIndex();
        // keys_ runs parallel to the items: keys_[i] belongs to item i. No choice stores null.
        if (i < 0 || i >= static_cast<int>(keys_.size())) field()->clear();
        else field()->setValue(keys_[i]);
    };
    // activated comes from the user's choice only, so setCurrentIndex() in show() does not write
    // to the field.
    connect(this, &QComboBox::activated, this, [this] { link_.writeChoice(); });
}

void DBLookupComboBox::setListSource(db::DataSource* source) {
    listLink_.setDataSource(source);
    reload();
}

void DBLookupComboBox::reload() {
    // Clearing and filling move the current index; blocked signals keep that from looking like a
    // change of choice.
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    db::DataSet* ds = listLink_.dataSet();
    if (ds && ds->Active() && !keyField_.isEmpty() && !listField_.isEmpty()) {
        db::Field* key = ds->FindField(keyField_.toStdString());
        db::Field* text = ds->FindField(listField_.toStdString());
        if (!key) reportMissingField(this, keyField_, ds);
        if (!text) reportMissingField(this, listField_, ds);
        // Both fields are required, otherwise the list stays empty. Rows are read by number,
        // without stepping the list's data set, and key and text are added together to keep the
        // two lists in step.
        if (key && text) {
            for (int r = 0; r < ds->RecordCount(); ++r) {
                keys_.push_back(ds->valueAt(r, key->index()));
                addItem(qs(ds->valueAt(r, text->index()).toString()));
            }
        }
    }
    // Filling the list lost the selection, so the field's key is looked up again.
    show();
}

void DBLookupComboBox::show() {
    const QSignalBlocker block(this);
    db::Field* f = field();
    int index = -1;
    if (f && !f->isNull()) {
        const db::Value v = f->value();
        // With keys 10, 20 and 30, a field holding 20 selects index 1. A field holding 40 gives
        // -1: the box is blank and KeyValue() is an empty value, while the field keeps its 40. Of
        // duplicate keys the first is taken.
        for (int i = 0; i < static_cast<int>(keys_.size()); ++i)
            if (keys_[i] == v) {
                index = i;
                break;
            }
    }
    setCurrentIndex(index);
}

db::Value DBLookupComboBox::KeyValue() const {
    const int i = currentIndex();
    return i >= 0 && i < static_cast<int>(keys_.size()) ? keys_[i] : db::Value();
}

// --- DBDateEdit ---

DBDateEdit::DBDateEdit(QWidget* parent, const QString& name) : DateEdit(parent, name), DataAware(this) {
    link_.onDataChange = [this] {
        db::Field* f = field();
        // An invalid date shows as empty.
        const QDate d = !f || f->isNull() ? QDate() : toDate(f->asDateTime());
        // Same postponing as in DBEdit, with a date held instead of a text.
        if (mayWait()) {
            heldDate_ = d;
            held_.waiting = true;
            return;
        }
        held_.waiting = false;
        DateEdit::setDate(d);
    };
    link_.onWrite = [this] {
        db::Field* f = field();
        // Tested before the date is read, because Date() is null both for an empty edit and for an
        // invalid one; only the second is an error. The exception leaves the typed text in place,
        // still modified.
        if (isEmpty()) {
            f->clear();
            return;
        }
        const QDate d = Date();
        if (!d.isValid())
            throw std::runtime_error(QStringLiteral("'%1' não é uma data válida.").arg(text()).toStdString());
        // The time of day the field had stays.
        const double time = f->isNull() ? 0.0 : f->asDateTime().time();
        // A field at 10 March 14:30 with 12 March typed becomes 12 March 14:30. A null field
        // starts from midnight.
        f->setAsDateTime(toDateTime(d) + time);
    };
    connect(this, &QLineEdit::textEdited, this, [this] { link_.modified = true; });
    connect(this, &QLineEdit::textChanged, this, [this] { textChangedByCode(); });
    held_.countOwnConnections();
}

bool DBDateEdit::mayWait() const {
    return held_.mayWait(this, static_cast<bool>(OnChange));
}

void DBDateEdit::connectNotify(const QMetaMethod& signal) {
    held_.observe(signal, 1);
    DateEdit::connectNotify(signal);
}

void DBDateEdit::disconnectNotify(const QMetaMethod& signal) {
    held_.observe(signal, -1);
    DateEdit::disconnectNotify(signal);
}

const DBDateEdit& DBDateEdit::held() const {
    auto* self = const_cast<DBDateEdit*>(this);
    self->held_.release([self] { self->DateEdit::setDate(self->heldDate_); });
    return *this;
}

void DBDateEdit::textChangedByCode() {
    // Code wrote the hidden edit through QLineEdit: its text stands over the held date.
    if (!held_.applying) held_.waiting = false;
}

void DBDateEdit::setText(const QString& text) {
    held();
    CustomEdit::setText(text);
}

void DBDateEdit::setDate(const QDate& date) {
    // Here and in the other setters the held date goes in first, so that it cannot come back later
    // over a value equal to the widget's old text.
    held();
    DateEdit::setDate(date);
}

void DBDateEdit::clearDate() {
    held();
    DateEdit::clearDate();
}

bool DBDateEdit::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::Paint) held();
    return DateEdit::event(e);
}

void DBDateEdit::keyPressEvent(QKeyEvent* e) {
    // The key edits what the widget contains, so the waiting date has to be there first.
    held();
    if (!refuseTyping(link_, this, e)) DateEdit::keyPressEvent(e);
}

// --- DBNumberEdit ---

DBNumberEdit::DBNumberEdit(QWidget* parent, const QString& name) : NumberEdit(parent, name), DataAware(this) {
    link_.onDataChange = [this] {
        db::Field* f = field();
        // Null is passed as no value, which keeps an empty field distinct from one holding 0.
        setValue(!f || f->isNull() ? std::nullopt : std::optional<double>(f->asFloat()));
    };
    link_.onWrite = [this] {
        db::Field* f = field();
        const QString t = text().trimmed();
        // An empty text is ruled out first, so a missing value below can only mean text that is
        // not a number.
        if (t.isEmpty()) {
            f->clear();
            return;
        }
        const auto v = Value();
        if (!v) throw std::runtime_error(QStringLiteral("'%1' não é um valor válido.").arg(t).toStdString());
        f->setAsFloat(*v);
    };
    connect(this, &QLineEdit::textEdited, this, [this] { link_.modified = true; });
}

void DBNumberEdit::keyPressEvent(QKeyEvent* e) {
    if (!refuseTyping(link_, this, e)) NumberEdit::keyPressEvent(e);
}

// --- DBNavigator ---

DBNavigator::DBNavigator(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The three tables and buttons_ share the order of Btn, since the index is cast to it for
    // BtnClick(). A new button needs an entry at the same place in each table, and the count of 10
    // raised here and in setVisibleButtons().
    static const char* const names[] = {"First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post", "Cancel", "Refresh"};
    static const char* const glyphs[] = {"|◀", "◀", "▶", "▶|", "+", "−", "▲", "✓", "✗", "↻"};
    static const char* const hints[] = {"Primeiro", "Anterior", "Próximo", "Último", "Inserir", "Excluir", "Editar",
                                        "Gravar", "Cancelar", "Atualizar"};
    for (int b = 0; b < 10; ++b) {
        auto* button = new SpeedButton(this, QString::fromLatin1(names[b]), QString::fromUtf8(glyphs[b]), QString::fromUtf8(hints[b]));
        button->OnClick = [this, b](QObject*) { BtnClick(static_cast<Btn>(b)); };
        row->addWidget(button);
        buttons_[b] = button;
    }
    // Needs all the buttons in place. With no data set linked yet it disables them all.
    updateButtons();
}

void DBNavigator::setDataSource(db::DataSource* source) {
    link_.setDataSource(source);
    updateButtons();
}

void DBNavigator::setVisibleButtons(unsigned set) {
    // Bit b shows button b: 15 leaves First, Prior, Next and Last, and 9 leaves only First and
    // Last.
    for (int b = 0; b < 10; ++b) buttons_[b]->setVisible(set & (1u << b));
}

void DBNavigator::updateButtons() {
    db::DataSet* ds = link_.dataSet();
    const bool active = ds && ds->Active();
    const bool editing = isEditing(ds);
    const bool browse = active && !editing;
    // A missing or closed data set counts as empty, which also keeps IsEmpty() from being called
    // on null.
    const bool empty = !active || ds->IsEmpty();
    const bool canUp = active && !ds->Bof();
    const bool canDown = active && !ds->Eof();
    buttons_[nbFirst]->setEnabled(canUp);
    buttons_[nbPrior]->setEnabled(canUp);
    buttons_[nbNext]->setEnabled(canDown);
    buttons_[nbLast]->setEnabled(canDown);
    // On an open, empty data set Insert and Refresh stay available while Delete and Edit do not.
    // Insert and the moves remain enabled during an edit; Delete, Edit and Refresh wait for it to
    // end.
    buttons_[nbInsert]->setEnabled(active);
    buttons_[nbDelete]->setEnabled(browse && !empty);
    buttons_[nbEdit]->setEnabled(browse && !empty);
    buttons_[nbPost]->setEnabled(editing);
    buttons_[nbCancel]->setEnabled(editing);
    buttons_[nbRefresh]->setEnabled(browse);
}

void DBNavigator::BtnClick(Btn b) {
    db::DataSet* ds = link_.dataSet();
    if (!ds) return;
    // Runs before the data set is touched, so an exception raised here prevents the action.
    if (BeforeAction) BeforeAction(this, b);
    switch (b) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        // The question is asked only when ConfirmDelete is set; otherwise the record is deleted
        // directly.
        if (!ConfirmDelete || confirm(QStringLiteral("Excluir registro?"), mbOKCancel) == mrOk) ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
    // Reached after the data set's call has returned; if Post() or another action raises, this
    // handler does not run.
    if (OnClick) OnClick(this, b);
}

} // namespace orbek::ui
