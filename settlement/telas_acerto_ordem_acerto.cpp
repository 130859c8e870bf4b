/*
 * Gives the purchase-order screens an opener that builds a TF_Acerto for one order and runs it
 * modally.
 */
#include "settlement/telas_acerto_ordem_acerto.h"

#include "platform/ui/text.h"
#include "purchasing/telas_acerto_ordem.h"
#include "settlement/u_acerto.h"

namespace orbek {

namespace {
class TelasAcertoOrdemCompra : public TelasAcertoOrdem {
public:
    void AbreAcertosOrdem(QWidget* Owner, double IdOrdemCompraGado) const override {
        auto* f = ui::create<TF_Acerto>(Owner);
        // Must be set before the form is shown, because FormShow binds it to the list's query.
        f->FIdOrdemCompraGado = IdOrdemCompraGado;
        ui::showModalAndFree(f);
    }
};
} // namespace

void RegistraTelasAcertoOrdemCompra() {
    // Static, so the registered pointer stays valid after this function returns.
    static const TelasAcertoOrdemCompra telas;
    RegistraTelasAcerto(&telas);
}

} // namespace orbek
