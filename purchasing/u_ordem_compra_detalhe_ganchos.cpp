// The detail screen's ways into other subsystems: the settlement report and the order's
// settlements screen.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"
#include "purchasing/telas_acerto_ordem.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"

#include "platform/ui/messages.h"

#include <memory>

namespace orbek {

// The settlement and advance report of the batches listed under IN-list key 1.
void TF_OrdemCompraDetalhe::AbreRelatorioAcerto(double NumeroOrdem, bool ReciboUnico) {
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> f(new TF_OrdemCompraDetalheRelAdiantamento(this));
    F_OrdemCompraDetalheRelAdiantamento = f.get();
    f->vORDEM_COMPRA = NumeroOrdem;
    f->vFILTRA_LOTE_ABATE = 1;
    f->vIMPRIME_RECIBO_UNICO = ReciboUnico ? 1 : 0;
    f->vAliquotaFunrural = v_aliquota_funrural;
    bool numero = false;
    const double rotulo = lblFunrural ? lblFunrural->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero)
                                      : 0;
    f->vAliquotaFunruralRotulo = numero ? rotulo : 0;
    f->ShowModal();
}
// "Acerto": the batches' pending edits are saved first, then the order's settlements are shown
// through the screen the settlement subsystem registered.
void TF_OrdemCompraDetalhe::btnAcertoClick(QObject*) {
    GravaLotesPendentes();
    TelasAcerto().AbreAcertosOrdem(this, valor("Número Ordem Compra"));
}

} // namespace orbek
