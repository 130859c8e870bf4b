#pragma once
// Helpers of the screen-kit tests.
#include "platform/ui/exceptions.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orbek::test {

// Records what reaches the application's exception handler while alive.
class RoutedErrors {
public:
    RoutedErrors() {
        previous_ = ui::setExceptionHandler([this](QObject*, std::exception_ptr e) {
            messages.push_back(ui::exceptionMessage(e).toStdString());
        });
    }
    ~RoutedErrors() { ui::setExceptionHandler(std::move(previous_)); }
    std::vector<std::string> messages;

private:
    ui::ExceptionHandler previous_;
};

// Shows a form and makes it the active window, so focus moves as the user's would.
inline void showActive(ui::Form* form) {
    form->Show();
    QApplication::setActiveWindow(form);
    (void)QTest::qWaitForWindowActive(form, 1000);
}

// Runs f once the event loop (a modal showing) is running.
inline void later(std::function<void()> f) {
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

// Runs f on the first visible top-level window of that object name once it shows (looks every
// 20 ms while an event loop runs, such as the modal showing that opens it); a form shown modally is
// taken only once its modal loop runs, not while its show event still processes events. The
// timer is returned: a caller whose f captures its locals stops it when the window never showed,
// so it cannot fire later inside another case's event loop.
inline QPointer<QTimer> whenShown(const QString& name, std::function<void(QWidget*)> f) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name) {
                if (auto* form = qobject_cast<ui::Form*>(w); form && form->modalStarting()) return;
                timer->stop();
                timer->deleteLater();
                f(w);
                return;
            }
    });
    timer->start(20);
    return timer;
}

} // namespace orbek::test
