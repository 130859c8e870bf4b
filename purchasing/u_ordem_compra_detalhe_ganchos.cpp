// Parts of the detail screen not built yet: the settlement report of the batches and the order's
// settlements screen. Commands the user starts refuse with a message and change nothing.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "platform/ui/messages.h"

namespace orbek {

namespace {

using ui::u;

void indisponivel(const char* oque) {
    ui::information(u(oque) + u(" ainda não está disponível nesta versão."));
}
} // namespace

void TF_OrdemCompraDetalhe::AbreRelatorioAcerto(double, bool) { indisponivel("A impressão do acerto"); }
void TF_OrdemCompraDetalhe::btnAcertoClick(QObject*) { indisponivel("A tela de acertos da Ordem de Compra"); }

} // namespace orbek
