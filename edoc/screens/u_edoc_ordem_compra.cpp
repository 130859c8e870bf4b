#include "edoc/screens/u_edoc_ordem_compra.h"

#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"

#include <functional>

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
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(SequencialRomaneio));
    comTela(Owner, [](TF_eDoc& t) { t.gerenciarRomaneio(); });
}

namespace {
void comChave(int Chave, double Id, const std::function<void()>& Entrada) {
    LimpaClausulaIn(Chave);
    InsereClausulaIn(Chave, db::Value(Id));
    try {
        Entrada();
    } catch (...) {
        LimpaClausulaIn(Chave);
        throw;
    }
    LimpaClausulaIn(Chave);
}
} // namespace

void GerenciarCTeEDoc(QWidget* Owner, double IdCte) {
    comChave(15, IdCte, [&] { comTela(Owner, [](TF_eDoc& t) { t.gerenciarCTe(); }); });
}

void GerenciarViagemEDoc(QWidget* Owner, double IdViagem) {
    comChave(14, IdViagem, [&] { comTela(Owner, [](TF_eDoc& t) { t.gerenciarViagem(); }); });
}

} // namespace orbek
