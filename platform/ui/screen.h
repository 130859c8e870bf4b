#pragma once
// Screen-wide services: the mouse cursor (hourglass while working), processing pending events,
// and the owner of application-owned objects.
#include <QWidget>

namespace orbek::ui {

// The screen cursor, one value as the plant's code sets it: Qt::WaitCursor for the hourglass,
// Qt::ArrowCursor for the default.
void setScreenCursor(Qt::CursorShape shape);
Qt::CursorShape screenCursor();

// Hourglass while alive; the default cursor afterwards (also when an exception leaves the scope).
class HourGlass {
public:
    HourGlass() { setScreenCursor(Qt::WaitCursor); }
    ~HourGlass() { setScreenCursor(Qt::ArrowCursor); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Lets the application handle its pending events (repaints, posted events) and returns.
void processMessages();

// The owner of objects created "with the application as owner": a hidden widget that lives until
// freeApplicationObjects() (the library's unload) frees what it owns.
QWidget* applicationOwner();
// Frees the forms and objects owned by the application owner (forms get their destroy event).
void freeApplicationObjects();

} // namespace orbek::ui
