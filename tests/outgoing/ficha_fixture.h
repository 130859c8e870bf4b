#pragma once
// Opening a stand-alone note's record form as its host does, for the record form's suites.
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "platform/ui/exceptions.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace orbek::test {

// Opens note Seq of company Empresa as the host does and runs f on the shown record form; the form
// is then closed, dropping what was not saved.
inline void abreFichaNota(double Empresa, double Seq, const std::function<void(TF_Nota_Avulsa_Detalhe*)>& f) {
    TF_Nota_Avulsa lista;
    lista.Empresa = Empresa;
    lista.Situacoes = SituacoesNotaAvulsa{true, true, true, true, true, true};
    lista.Q_Nota_Saida.Open();
    ASSERT_TRUE(lista.Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(Seq))) << Seq;
    later([&lista, f] {
        TF_Nota_Avulsa_Detalhe* d = lista.Detalhe();
        ui::guarded(d, [&] { f(d); });
        if (d->isVisible()) d->Close();
    });
    ui::guarded(nullptr, [&] { lista.B_AlteraClick(); });
}

} // namespace orbek::test
