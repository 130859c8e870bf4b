/*
 * Maps a single cursor value onto Qt's stack of override cursors, handles pending events and
 * creates the hidden owner widget on demand.
 */
#include "platform/ui/screen.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace orbek::ui {
namespace {
Qt::CursorShape current = Qt::ArrowCursor;
}

void setScreenCursor(Qt::CursorShape shape) {
    if (shape == current) return;
    // Popping the old override before pushing the next keeps at most one entry of this code on
    // Qt's stack.
    if (current != Qt::ArrowCursor) QApplication::restoreOverrideCursor();
    current = shape;
    if (shape != Qt::ArrowCursor) QApplication::setOverrideCursor(QCursor(shape));
}

Qt::CursorShape screenCursor() {
    return current;
}

void processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* applicationOwner() {
    // QPointer turns null when the widget is deleted, so a later call makes a new owner.
    static QPointer<QWidget> owner;
    if (!owner) {
        owner = new QWidget;
        owner->setObjectName(QStringLiteral("Application"));
        owner->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return owner;
}

} // namespace orbek::ui
