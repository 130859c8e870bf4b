#pragma once
// The first column of every row the global lookup dialog (TF_PesquisaGlobal2) lists once it shows
// for the search Abre starts; then the dialog is cancelled, or its first row chosen.
#include "forms/u_pesquisa_global2.h"
#include "platform/ui/form.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace orbek::test {

inline std::vector<std::string> listaDaPesquisa(const std::function<void()>& Abre, bool Escolhe) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    std::vector<std::string> linhas;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &linhas, Escolhe] {
        TF_PesquisaGlobal2* d = F_PesquisaGlobal2;
        if (!d || !d->isVisible() || d->modalStarting()) return;
        timer->stop();
        timer->deleteLater();
        for (d->Query.First(); !d->Query.Eof(); d->Query.Next()) linhas.push_back(d->Query.Fields(0).asString());
        d->Query.First();
        (Escolhe ? d->B_OK : d->B_Cancela)->Click();
    });
    timer->start(20);
    Abre();
    return linhas;
}

} // namespace orbek::test
