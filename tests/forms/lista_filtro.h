#pragma once
// Runs a list's filter dialog as a user would: the criteria rows (CONECTOR, CAMPO, OPERADOR,
// VALOR1, VALOR2) replace the dialog's own, then OK.
#include "forms/u_filtro_global2.h"
#include "platform/db/db.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbek::test {

template <class Lista>
void filtraLista(Lista& l, const std::vector<std::vector<db::Value>>& criterios) {
    later([&] {
        TF_FiltroGlobal2* d = l.F_FiltroGlobal2;
        ASSERT_NE(d, nullptr);
        while (!d->Q_Criterio.IsEmpty()) {
            d->Q_Criterio.First();
            d->Q_Criterio.Delete();
        }
        for (const auto& c : criterios) d->Q_Criterio.AppendRecord(c);
        d->B_OK->Click();
    });
    l.B_Filtro->Click();
}

} // namespace orbek::test
