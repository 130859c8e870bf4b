#pragma once
// TF_FaturamentoEntrada: the settlement list screen opened by the export Ex_F_Faturamento.
// For now the screen holds only its frame and caption; the settlement lists join it later.
#include "platform/ui/form.h"

namespace orbek {

class TF_FaturamentoEntrada : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntrada(QWidget* Owner = nullptr);
};

extern ui::FormRef<TF_FaturamentoEntrada> F_FaturamentoEntrada;

} // namespace orbek
