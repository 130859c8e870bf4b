#pragma once
// Runs what opens a report preview and reads back its first page's texts, then closes it.
#include "forms/u_preview.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QString>

#include <functional>
#include <memory>

namespace orbek::test {

inline QString textoDaPrevia(const std::function<void()>& abre) {
    // Shared with the pending checks, which may outlive this call when no preview came.
    auto texto = std::make_shared<QString>();
    auto espera = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> fraca = espera;
    *espera = [texto, fraca](int tentativas) {
        later([texto, fraca, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                if (v->ppViewer1->document()) *texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
                v->Close();
            } else if (auto e = fraca.lock(); e && tentativas > 0) {
                (*e)(tentativas - 1);
            }
        });
    };
    (*espera)(1000);
    abre();
    return *texto;
}

} // namespace orbek::test
