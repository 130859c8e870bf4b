#include "edoc/u_edoc_ordem_compra.h"

#include "platform/ui/messages.h"

#include <QString>

namespace orbek {

void GerenciarOrdemCompraEDoc(QWidget* Owner, double IdOrdemCompra) {
    // Hook: nothing is sent; the notes stay as the closing left them.
    (void)Owner;
    (void)IdOrdemCompra;
    ui::information(QString::fromUtf8(kMsgGerenciadorEDocIndisponivel));
}

} // namespace orbek
