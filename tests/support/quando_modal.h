#pragma once
// Runs a step once a form is showing modally (its showing's loop is running), so a test can act on
// a dialog that ShowModal holds: click its buttons, type, close it.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace orbek::test {

inline void quandoModal(QWidget& form, std::function<void()> passo) {
    auto vigia = std::make_shared<std::function<void()>>();
    QPointer<QWidget> alvo(&form);
    *vigia = [alvo, passo, vigia] {
        QTimer::singleShot(5, [alvo, passo, vigia] {
            if (!alvo) return;
            if (alvo->isVisible() && QApplication::activeModalWidget() == alvo.data()) {
                passo();
                *vigia = nullptr;  // breaks the cycle
            } else {
                (*vigia)();
            }
        });
    };
    (*vigia)();
}

} // namespace orbek::test
