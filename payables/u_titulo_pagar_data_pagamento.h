#pragma once
// TF_Titulo_Pagar_DataPagamento: the payment-receipt form of the payables list. It holds the
// receipt's queries over the selected titles (IN-list key 0) and the payment-date dialog. The six
// receipt layouts are built later: printing one refuses with a clear message.
#include "platform/ui/form.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <string>

namespace orbek {

class TF_Titulo_Pagar_DataPagamento : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* Owner = nullptr);

    // "S": the receipt shows what the payments settled; "N" (default): what was paid.
    std::string v_lista_valor_liquidado = "N";

    ui::Label* Label1;
    ui::DateEdit* data_pagamento;
    ui::Button* B_OK;
    ui::Button* B_Cancela;

    db::Query Q_Empresa_Report;  // codigo_empresa
    db::Query Q_Firma;           // codigo_empresa
    db::Query Q_Recibo;          // selected titles by supplier (payment date for layouts C and D)
    db::Query Q_Recibo_layoutA;  // selected titles
    db::Query Q_Pagamento;       // codigo_fornecedor, lista_valor_liquidado: valor_pago

    // OK: refuses an empty date ("Informe uma data válida !"), else answers OK.
    virtual void B_OKClick(QObject* Sender);

    // Binds the payment date into Q_Recibo (when between 01/01/1970 and today + 3650 days, else
    // null) and whether only the titles paid on it count (layouts C and D); reopens it.
    void AbreRecibo(bool SoPagosNaData);

    // Prints the receipt of the layout ("LAYOUT_B" ... ; anything else layout A): not available yet.
    void ImprimeRecibo(const std::string& Layout);
};

extern ui::FormRef<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;

extern const char* const kReciboPagarIndisponivel;

} // namespace orbek
