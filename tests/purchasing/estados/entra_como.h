#pragma once
// The authorising login of the order screens, answered as the user does it.
#include "purchasing/u_login_ordem_compra.h"

#include <QApplication>
#include <QTimer>

#include <string>

namespace orbek::test::estados {

// Types the pair into the next login dialog and presses OK (Cancel when the pair is empty).
inline void entraComo(const std::string& usuario, const std::string& senha) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, usuario, senha] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TF_LoginOrdemCompra*>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                if (usuario.empty()) {
                    d->B_Cancel->Click();
                    return;
                }
                d->Edit1->setText(QString::fromStdString(usuario));
                d->Edit2->setText(QString::fromStdString(senha));
                d->B_Ok->Click();
                return;
            }
    });
    timer->start(20);
}

} // namespace orbek::test::estados
