// Parts of the detail screen not built yet: the batch commands other than
// the price alteration and the weighing reclassification, the slaughter schedule. Routines the screen
// calls on its own are harmless no-ops; commands the user starts refuse with a message and change
// nothing.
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

void TF_OrdemCompraDetalhe::SpeedButton2Click(QObject*) { indisponivel("A geração da pesagem das carcaças"); }
void TF_OrdemCompraDetalhe::SpeedButton3Click(QObject*) { indisponivel("A impressão do romaneio de abate"); }
void TF_OrdemCompraDetalhe::SpeedButton5Click(QObject*) { indisponivel("A impressão do acerto"); }
void TF_OrdemCompraDetalhe::btnAcertoClick(QObject*) { indisponivel("A tela de acertos da Ordem de Compra"); }
void TF_OrdemCompraDetalhe::Visualizar1Click(QObject*) {}

bool TF_OrdemCompraDetalhe::AbreEscalaAbate() {
    indisponivel("A tela de escala de abate");
    return false;
}

} // namespace orbek
