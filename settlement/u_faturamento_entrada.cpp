#include "settlement/u_faturamento_entrada.h"

namespace orbek {

ui::FormRef<TF_FaturamentoEntrada> F_FaturamentoEntrada;

TF_FaturamentoEntrada::TF_FaturamentoEntrada(QWidget* Owner) : ui::Form(Owner) {
    setObjectName("F_FaturamentoEntrada");
    setCaption(QString::fromUtf8("Faturamento de Entrada"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(800, 500);
}

} // namespace orbek
