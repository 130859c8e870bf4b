/*
 * Runs a form from its create event through placement, modeless or modal showing and closing to
 * its destruction. A single Router filters the application's key presses and follows its focus
 * changes, passing them to the form that holds the widget. There previewKey offers a key to menus
 * and form handlers before the control, and focusMoved pairs the exit of one control with the
 * entry of the next. ShowModal runs a nested event loop that ends through modalResult_,
 * freeAfterModal_ or the form's deletion, so the closing and freeing methods work by setting those
 * and quitting the loop.
 */
#include "platform/ui/form.h"

#include "platform/ui/exceptions.h"
#include "platform/ui/screen.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>

#include <stdexcept>

namespace orbek::ui {
namespace {

// One per library: previews keys for the forms and follows the focus between controls.
class Router : public QObject {
public:
    Router() {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    }

    static Router& instance() {
        static Router* r = new Router;  // lives with the application
        return *r;
    }

    // Focus moves made by the kit itself (refusing an exit, clearing the active control) are not
    // control changes.
    int quiet = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::KeyRelease) {
            // Presses are told apart by event address alone, and a later press can occupy the same
            // address, so the release forgets the last one.
            lastKey_ = nullptr;
            return false;
        }
        // Qt hands a key to the window object before the focused widget; that receiver is not a
        // widget and is let through.
        if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        // A key the focused widget ignored travels up to its parents: the form saw it already.
        if (ev == lastKey_ && lastReceiver_ && w->isAncestorOf(lastReceiver_)) {
            lastReceiver_ = w;
            return false;
        }
        lastKey_ = ev;
        lastReceiver_ = w;
        Form* form = formOf(w);
        return form && form->isEnabled() && form->previewKey(w, static_cast<QKeyEvent*>(ev));
    }

private:
    void focusChanged(QWidget* now) {
        if (quiet > 0 || !now) return;
        if (Form* form = formOf(now)) form->focusMoved(now);
    }

    QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

// A count, not a flag, so scopes can nest: an exit inside another takes quiet from 1 to 2 and back
// to 1, and focus changes stay ignored until the outer scope ends.
struct Quiet {
    Quiet() { ++Router::instance().quiet; }
    ~Quiet() { --Router::instance().quiet; }
};

} // namespace

// The climb stops at the first window, so a widget in a separate popup window does not report the
// form that the popup belongs to.
Form* formOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<Form*>(const_cast<QWidget*>(w))) return f;
        if (w->isWindow()) break;
    }
    return nullptr;
}

Form::Form(QWidget* owner) : QWidget(owner ? owner : applicationOwner(), Qt::Window) {
    Router::instance();
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

// Deleting a form during its modal showing, for instance along with its owner, must wake the
// nested loop; ShowModal then finds its QPointer null and returns mrCancel.
Form::~Form() {
    if (loop_) loop_->quit();
}

void Form::AfterConstruction() {
    if (created_) return;
    // Set before the event, so a handler that shows the form does not start OnCreate again.
    created_ = true;
    if (OnCreate) guarded(this, [this] { OnCreate(this); });
}

// Can be reached twice, since a Free() during a modal showing is followed by another from
// Release(); the flag keeps OnDestroy to one call. Direct children are enough because an owned
// form passes the call on to its own forms.
void Form::BeforeDestruction() {
    if (destroying_) return;
    destroying_ = true;
    if (OnDestroy) guarded(this, [this] { OnDestroy(this); });
    for (Form* owned : findChildren<Form*>(Qt::FindDirectChildrenOnly)) owned->BeforeDestruction();
}

void Form::Free() {
    BeforeDestruction();
    if (modal_) {
        // Freed while showing modally: end the showing; the form goes once ShowModal returns.
        freeAfterModal_ = true;
        // ShowModal tests freeAfterModal_ before the result, so a form freed inside the loop skips
        // OnCloseQuery and OnClose and cannot be kept open by them.
        modalResult_ = mrCancel;
        if (loop_) loop_->quit();
        return;
    }
    delete this;
}

void Form::Release() {
    QMetaObject::invokeMethod(this, [this] { Free(); }, Qt::QueuedConnection);
}

void Form::placeOnFirstShow() {
    if (placed_) return;
    placed_ = true;
    if (borderStyle_ == BorderStyle::Single || borderStyle_ == BorderStyle::Dialog) {
        // Qt sets WA_Resized on an explicit resize, so a size given through setClientSize() is
        // kept; otherwise the layout decides. The size has to be final before the centring below.
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        setFixedSize(size());
    } else if (!testAttribute(Qt::WA_Resized)) {
        adjustSize();
    }
    QRect area;
    if (position_ == FormPosition::ScreenCenter && screen()) area = screen()->availableGeometry();
    else if (position_ == FormPosition::OwnerCenter && parentWidget() && parentWidget()->isVisible())
        area = parentWidget()->window()->frameGeometry();
    else if (position_ == FormPosition::OwnerCenter && screen())
        area = screen()->availableGeometry();
    // Designed leaves the area invalid and the form unmoved. Example: in an area of 1920 x 1040 at
    // 0,0 the centre is 959,519; a 400 x 300 form has its own centre at 199,149 and moves to
    // 760,370.
    if (area.isValid()) move(area.center() - rect().center());
}

void Form::bringToFront() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
}

void Form::Show() {
    AfterConstruction();
    placeOnFirstShow();
    show();
    bringToFront();
}

void Form::Hide() {
    hide();
}

int showModalAndFree(Form* form) {
    int resultado = mrNone;
    try {
        resultado = form->ShowModal();
    } catch (...) {
        form->Free();
        throw;
    }
    // When the close action was Free, ShowModal has already queued a Release(); Qt discards that
    // call once the object is deleted here.
    form->Free();
    return resultado;
}

int Form::ShowModal() {
    if (isVisible() || modal_) throw std::logic_error("Não é possível mostrar modal uma janela visível.");
    AfterConstruction();
    // Handlers run during the showing may delete the form, so members are touched after them only
    // while this pointer is set.
    QPointer<Form> self(this);
    const Qt::CursorShape savedCursor = screenCursor();
    setScreenCursor(Qt::ArrowCursor);
    modal_ = true;
    freeAfterModal_ = false;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // Shared by the normal and the throwing exit. The cursor is restored even when the form is
    // gone, as it belongs to the application and not to the form.
    auto finish = [&] {
        if (self) {
            modal_ = false;
            hide();
            setWindowModality(Qt::NonModal);
        }
        setScreenCursor(savedCursor);
    };
    int result = mrCancel;
    try {
        placeOnFirstShow();
        show();
        bringToFront();
        // The window system may report activation late or not at all; active_ keeps that later
        // report from raising OnActivate a second time.
        if (!active_) DoActivate();
        // What the show and activate events set does not end the showing.
        modalResult_ = mrNone;
        // One turn per attempt to close. If CloseModal() refuses, it puts the result back to
        // mrNone and the next turn starts a fresh event loop, leaving the form on screen
        // throughout.
        while (self) {
            if (modalResult_ == mrNone && !freeAfterModal_) {
                QEventLoop loop;
                loop_ = &loop;
                loop.exec(QEventLoop::DialogExec);
                if (self) loop_ = nullptr;
            }
            if (!self) break;
            if (freeAfterModal_) break;  // freed meanwhile
            if (modalResult_ != mrNone) {
                CloseModal();
                if (modalResult_ != mrNone) break;
            }
        }
        if (self) {
            // Read after the close event, so a result that OnClose sets replaces the one that
            // ended the loop.
            result = modalResult_;
            if (active_) DoDeactivate();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (self && freeAfterModal_) {
        freeAfterModal_ = false;
        Release();
    }
    return result;
}

// Minimize has no case of its own in a modal showing and ends it as Hide does. Exceptions of the
// two handlers are not caught here; they leave through ShowModal, which hides the form first.
void Form::CloseModal() {
    CloseAction action = CloseAction::None;
    if (CloseQuery()) {
        action = CloseAction::Hide;
        DoClose(action);
    }
    if (action == CloseAction::None) modalResult_ = mrNone;
    else if (action == CloseAction::Free) freeAfterModal_ = true;
}

// Setting mrNone only stores it. Before the loop starts there is nothing to quit, and ShowModal
// discards a value set that early.
void Form::setModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && loop_) loop_->quit();
}

void Form::Close() {
    if (modal_) {
        // Only asks for the end: the close query and close event run in ShowModal after its loop
        // returns, so the form may still be open when Close() returns.
        setModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    // Hide is the default that applies when OnClose is unset or leaves the action alone.
    CloseAction action = CloseAction::Hide;
    DoClose(action);
    switch (action) {
    case CloseAction::None: break;
    case CloseAction::Hide: hide(); break;
    case CloseAction::Minimize: showMinimized(); break;
    case CloseAction::Free: Release(); break;
    }
}

bool Form::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void Form::DoClose(CloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void Form::DoActivate() {
    active_ = true;
    if (OnActivate) guarded(this, [this] { OnActivate(this); });
}

void Form::DoDeactivate() {
    active_ = false;
    if (OnDeactivate) guarded(this, [this] { OnDeactivate(this); });
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, such as restoring a minimized window, and do
    // not count as a show.
    if (e->spontaneous()) return;
    AfterConstruction();
    placeOnFirstShow();
    if (OnShow) guarded(this, [this] { OnShow(this); });
}

void Form::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (e->spontaneous()) return;
    // Hiding clears the flag without raising OnDeactivate, so the next activation raises
    // OnActivate again.
    active_ = false;
    if (OnHide) guarded(this, [this] { OnHide(this); });
}

void Form::closeEvent(QCloseEvent* e) {
    // The window's close button or Alt+F4: the form decides, through Close().
    e->ignore();
    guarded(this, [this] { Close(); });
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow() && !active_) DoActivate();
    else if (!isActiveWindow() && active_ && !modal_) DoDeactivate();
}

void Form::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    Qt::WindowFlags f = windowFlags();
    if (style == BorderStyle::None) f |= Qt::FramelessWindowHint;
    else f &= ~Qt::FramelessWindowHint;
    if (style == BorderStyle::Dialog) f = (f & ~Qt::Window) | Qt::Dialog;
    // Qt hides a visible window when its flags change, so a form already on screen has to be shown
    // again afterwards. The same holds for setBorderIcons().
    setWindowFlags(f);
}

void Form::setBorderIcons(bool systemMenu, bool minimize, bool maximize) {
    Qt::WindowFlags f = windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    f.setFlag(Qt::WindowSystemMenuHint, systemMenu);
    f.setFlag(Qt::WindowCloseButtonHint, systemMenu);
    f.setFlag(Qt::WindowMinimizeButtonHint, minimize);
    f.setFlag(Qt::WindowMaximizeButtonHint, maximize);
    setWindowFlags(f);
}

void Form::setClientSize(int width, int height) {
    resize(width, height);
}

// Keeps the outermost list, spin box or combo box on the way up to the form. For a line edit in a
// combo box that sits in a grid cell, control goes from the edit to the combo box to the grid. The
// form itself and widgets outside it give null.
QWidget* Form::controlOf(QWidget* widget) const {
    if (!widget || (widget != this && !isAncestorOf(widget))) return nullptr;
    QWidget* control = widget;
    for (QWidget* p = widget->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            control = p;
    }
    return control == this ? nullptr : control;
}

QWidget* Form::ActiveControl() const {
    return controlOf(focusWidget());
}

void Form::setActiveControl(QWidget* control) {
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        if (!isActiveWindow()) focusMoved(control);  // no focus events in an inactive window
        return;
    }
    QWidget* current = entered_ ? entered_.data() : ActiveControl();
    if (current) {
        if (ControlBase* c = controlBase(current)) {
            Quiet q;
            c->DoExit();  // raises to refuse: the control keeps the focus
        }
    }
    // Forgotten so that a later return to the same control runs its enter processing; focusMoved
    // ignores a move to the control in entered_.
    entered_ = nullptr;
    Quiet q;
    if (QWidget* f = focusWidget()) f->clearFocus();
}

void Form::SelectNext(bool forward) {
    focusNextPrevChild(forward);
}

void Form::focusMoved(QWidget* now) {
    QWidget* control = controlOf(now);
    // Moves between the parts of one control, such as a grid and its cell editor, are not an exit.
    if (!control || control == entered_) return;
    QPointer<QWidget> previous = entered_;
    if (previous && previous->window() == window()) {
        if (ControlBase* c = controlBase(previous)) {
            Quiet q;  // boxes shown by the exit move the focus away and back: not control changes
            try {
                c->DoExit();
            } catch (...) {
                handleException(previous, std::current_exception());
                // The focus has already moved when this runs, so a refusal means moving it back,
                // with entered_ unchanged. A control that is deleted, hidden or disabled by now
                // cannot take it, and the move stands.
                if (previous && previous->isVisible() && previous->isEnabled()) {
                    previous->setFocus(Qt::OtherFocusReason);
                    return;
                }
            }
        }
    }
    entered_ = control;
    if (ControlBase* c = controlBase(control)) {
        Quiet q;
        guarded(control, [c] { c->DoEnter(); });
    }
}

// True means the key is consumed and the control never sees it. The menu search starts at the
// receiver, so a control's short-cut wins over the same one on the form.
bool Form::previewKey(QWidget* receiver, QKeyEvent* e) {
    // Short-cuts of the popup menus, from the control up to the form.
    const QKeySequence seq = keySequenceOf(e);
    if (!seq.isEmpty()) {
        for (QWidget* p = receiver; p; p = p->parentWidget()) {
            PopupMenu* menu = p == this ? popupMenu() : (controlBase(p) ? controlBase(p)->popupMenu() : nullptr);
            if (menu) {
                if (MenuItem* item = menu->findShortCut(seq)) {
                    guarded(item, [item] { item->Click(); });
                    return true;
                }
            }
            if (p == this) break;
        }
    }
    if (!KeyPreview) return false;
    if (OnKeyDown) {
        int key = e->key();
        // The handler gets a local copy of the key: setting it to 0 consumes the press, while
        // another value is not passed on. A handler that throws consumes it too.
        if (!guarded(this, [&] { OnKeyDown(this, key, e->modifiers()); }) || key == 0) return true;
    }
    QChar ch = keyChar(e);
    if (!ch.isNull() && OnKeyPress) {
        const QChar typed = ch;
        if (!guarded(this, [&] { OnKeyPress(this, ch); }) || ch.isNull()) return true;
        if (ch != typed) {
            // The handler changed the character: the control gets the new one.
            QKeyEvent changed(QEvent::KeyPress, 0, e->modifiers(), QString(ch));
            QCoreApplication::sendEvent(receiver, &changed);
            return true;
        }
    }
    return false;
}

void freeApplicationObjects() {
    QWidget* owner = applicationOwner();
    for (QObject* child : owner->children()) {
        if (auto* f = qobject_cast<Form*>(child)) f->Free();
    }
    for (QObject* child : owner->children()) delete child;
}

bool isMemo(const QWidget* control) {
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

} // namespace orbek::ui
