#include "edoc/u_edoc_ordem_compra.h"

#include "edoc/u_edoc.h"
#include "platform/ui/form.h"

namespace orbek {

void GerenciarOrdemCompraEDoc(QWidget* Owner, double IdOrdemCompra) {
    auto* tela = ui::create<TF_eDoc>(Owner);
    try {
        tela->gerenciarOrdemCompra(IdOrdemCompra);
    } catch (...) {
        tela->Free();
        throw;
    }
    tela->Free();
}

} // namespace orbek
