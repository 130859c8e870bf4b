/*
 * Each entry point builds a manager form under the given owner, calls one method on it with the
 * record's id and frees the form before returning. Errors from that method reach the caller once
 * the form is released.
 */
#include "edoc/u_edoc_ordem_compra.h"

#include "edoc/u_edoc.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"

namespace orbek {

namespace {

// The screen created, driven by one entry method and released (also after an error).
template <typename Entrada>
void comTela(QWidget* Owner, Entrada entrada) {
    auto* tela = ui::create<TF_eDoc>(Owner);
    try {
        entrada(*tela);
    } catch (...) {
        tela->Free();
        throw;
    }
    tela->Free();
}

} // namespace

void GerenciarOrdemCompraEDoc(QWidget* Owner, double IdOrdemCompra) {
    comTela(Owner, [&](TF_eDoc& t) { t.gerenciarOrdemCompra(IdOrdemCompra); });
}

void GerenciarNFeEDoc(QWidget* Owner, double IdNotaFiscal) {
    comTela(Owner, [&](TF_eDoc& t) { t.gerenciarNFe(IdNotaFiscal); });
}

void GerenciarRomaneioEDoc(QWidget* Owner, double SequencialRomaneio) {
    // gerenciarRomaneio takes no id, so the romaneio travels through list 14, emptied first to
    // hold just this one.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(SequencialRomaneio));
    comTela(Owner, [](TF_eDoc& t) { t.gerenciarRomaneio(); });
}

} // namespace orbek
