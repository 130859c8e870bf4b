// Parts of the detail screen not built yet: the order's settlements screen. Commands the user
// starts refuse with a message and change nothing. The settlement report opens from here too.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"

#include "platform/ui/messages.h"

#include <memory>

namespace orbek {

namespace {

using ui::u;

void indisponivel(const char* oque) {
    ui::information(u(oque) + u(" ainda não está disponível nesta versão."));
}
} // namespace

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
void TF_OrdemCompraDetalhe::btnAcertoClick(QObject*) { indisponivel("A tela de acertos da Ordem de Compra"); }

} // namespace orbek
