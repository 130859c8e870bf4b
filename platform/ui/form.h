#pragma once
// The form base of every screen and dialog.
//
// - Owner: a form belongs to its owner widget (another form) or, without one, to the application
//   owner; freeing the owner frees it. Free() runs the destroy event first (the form's own, then
//   the forms it owns); Release() frees once pending events are processed. Global form variables
//   are FormRef<T>, which clear themselves when the form goes.
// - create<T>(owner, ...) constructs a form and runs its create event (AfterConstruction).
// - Show() shows modelessly; ShowModal() shows modally and returns the modal result; setting
//   ModalResult (or clicking a Button with a ModalResult) ends the modal showing, Close() on a modal
//   form sets mrCancel. Ending goes through the close query and the close event, whose action can
//   keep the form open (CloseAction::None), hide it, or free it. An exception of the close query
//   or close event reaches the caller of Close() or ShowModal() (the form is hidden first).
// - Events OnCreate, OnShow, OnHide, OnActivate, OnDeactivate and OnDestroy have their exceptions
//   routed to the application's handler; the form goes on.
// - Keys: the short-cuts of the popup menus of the focused control and its parents up to the form
//   are tried first; then, with KeyPreview on, the form's OnKeyDown and OnKeyPress see the key
//   before the control (a handler that sets the key to 0 consumes it).
// - Focus: leaving a control runs its exit processing (DoExit: data written to the field, then
//   OnExit); when that raises, the exception is routed and the focus stays in the control.
#include "platform/ui/controls.h"

#include <QEventLoop>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace orbek::ui {

enum class CloseAction { None, Hide, Free, Minimize };
using CloseEvent = std::function<void(QObject* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;

// A global form variable: null once the form is freed.
template <class T>
using FormRef = QPointer<T>;

enum class BorderStyle { Sizeable, Single, Dialog, None };
enum class FormPosition { Designed, ScreenCenter, OwnerCenter };

// The three ways Enter moves through a form (see enterAsTab()).
enum class EnterAsTab {
    GridAndMemo,  // grid: next column (wrapping), key goes on; memo: new line; other: next control
    Grid,         // grid as above; memo and other: next control
    Plain,        // always the next control
};

class Form : public QWidget {
    Q_OBJECT
public:
    // owner null: the application owner (applicationOwner()).
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // Runs the create event once (create<T>() calls it; a form shown without it runs it then).
    void AfterConstruction();
    bool Created() const { return created_; }

    // Destroy event of this form and the forms it owns, then delete.
    void Free();
    // Free() once the pending events are processed.
    void Release();

    void Show();
    void Hide();
    int ShowModal();
    // True while ShowModal runs but has not yet entered its event loop (its show and activate
    // events): a result set then does not end the showing.
    bool modalStarting() const { return modal_ && !loop_; }
    void Close();
    bool Visible() const { return isVisible(); }
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderIcons(bool systemMenu, bool minimize, bool maximize);
    void setPosition(FormPosition position) { position_ = position; }
    void setClientSize(int width, int height);

    bool KeyPreview = false;
    PopupMenu* popupMenu() const { return popup_; }
    void setPopupMenu(PopupMenu* menu) { popup_ = menu; }

    // The control being edited: the focused widget, or the grid, spin box or combo box holding it.
    QWidget* ActiveControl() const;
    // Focuses a control. Null clears the active control: its exit processing runs first; when that
    // raises, the exception reaches the caller and the control keeps the focus.
    void setActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order, as Tab does.
    void SelectNext(bool forward = true);
    // The control that owns a widget of this form (see ActiveControl()).
    QWidget* controlOf(QWidget* widget) const;

    // The vertical layout of the form's body (tool bar at the top, then the screen's own parts).
    QVBoxLayout* formLayout() const { return layout_; }

    NotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    // Used by the kit's key and focus routing.
    bool previewKey(QWidget* receiver, QKeyEvent* e);
    void focusMoved(QWidget* now);

protected:
    bool CloseQuery();
    void DoClose(CloseAction& action);
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BeforeDestruction();
    void CloseModal();
    void DoActivate();
    void DoDeactivate();
    void placeOnFirstShow();
    void bringToFront();

    QVBoxLayout* layout_;
    QPointer<PopupMenu> popup_;
    QPointer<QWidget> entered_;  // the control whose enter processing ran last
    QEventLoop* loop_ = nullptr;
    int modalResult_ = mrNone;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    FormPosition position_ = FormPosition::Designed;
    bool created_ = false, destroying_ = false, modal_ = false, active_ = false, placed_ = false;
    bool freeAfterModal_ = false;
};

// Constructs a form and runs its create event.
template <class T, class... Args>
T* create(QWidget* owner, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    form->AfterConstruction();
    return form;
}

// Shows a form made for one showing modally and frees it afterwards, also when the showing raises;
// the modal result.
int showModalAndFree(Form* form);

// The form holding a widget (null when it is not on a form).
Form* formOf(const QWidget* widget);

// A handler bound to a member function by name: a derived class's override is the one called.
template <class T, class Sender>
NotifyEvent handler(T* self, void (T::*method)(Sender*)) {
    return [self, method](QObject* sender) { (self->*method)(sender); };
}

// Enter as Tab (the forms' FormKeyPress): only Enter ('\r') is handled. See EnterAsTab.
void enterAsTab(Form& form, QChar& key, EnterAsTab variant);

// True for the multi-line editors (memos).
bool isMemo(const QWidget* control);

} // namespace orbek::ui
