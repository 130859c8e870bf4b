#pragma once
// Opening a stand-alone note's record form as its host does, for the record form's suites.
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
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

// The fields every item check asks for, on the item form's row, the product's exit taken as done
// (its group item's taxation is what the tests type).
inline void itemValido(TF_Nota_Avulsa_Detalhe_Item* i) {
    db::Query& it = *i->MainTable;
    i->old_produto = "CARNE01";
    it.FieldByName("CODIGO_PRODUTO").setAsString("CARNE01");
    it.FieldByName("DESCRICAO").setAsString("Carne bovina resfriada");
    it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(5102);
    it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("000");
    it.FieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString("53");
    it.FieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString("01");
}

} // namespace orbek::test
