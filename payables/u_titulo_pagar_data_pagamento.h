#pragma once
// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment-date dialog of the payables list and
// the payment receipts it prints. It holds the receipts' queries over the selected titles (IN-list
// key 0) and fills the six layouts (titulo_pagar_recibo.h) from them.
#include "forms/c_filter.h"
#include "payables/titulo_pagar_recibo.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace orbek {

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* Owner = nullptr);

    // "S": the receipt states what the payments settled; "N" (default): what was paid.
    std::string v_lista_valor_liquidado = "N";
    // The amount a receipt of layouts C and D states (the payee's net paid on the day).
    double v_valor_titulo = 0;

    ui::Label* Label1;
    ui::DateEdit* data_pagamento;  // "Data Pagamento"

    db::Query Q_Empresa_Report;      // codigo_empresa
    db::Query Q_Firma;               // codigo_empresa
    db::Query Q_Recibo;              // one row per payee, company and settled-or-not
    db::Query Q_Recibo_layoutA;      // one row per selected title
    db::Query Q_Pagamento;           // tipo, codigo, liquidada: valor_pago
    db::Query Q_HistoricoPagamento;  // tipo, codigo, data: the payee's payments on the day
    db::Query Q_FormaPagamento;      // tipo, codigo, liquidada: layout F's payment lines

    // OK: refuses an empty date ("Informe uma data válida !"), else answers OK.
    void B_OKClick(QObject* Sender) override;

    // Binds the payment date into Q_Recibo (when between 01/01/1970 and today + 3650 days, else
    // null) and whether only the titles paid on it count (layouts C and D); reopens it.
    void AbreRecibo(bool SoPagosNaData);
    // Q_Pagamento for the current row of Q_Recibo: what was paid on that row's titles.
    void AbrePagamento();

    // The receipts of the layout ("LAYOUT_B" ... ; anything else layout A) over the open queries.
    std::shared_ptr<report::Document> GeraRecibo(const std::string& Layout);
    // Shows them in the report preview.
    void ImprimeRecibo(const std::string& Layout);

private:
    std::optional<QDate> dataRecibo() const;
    EmpresaRecibo empresa();
    FavorecidoRecibo favorecido(db::DataSet& q);
    void historico(ReciboPagamento& r, char Layout);
    std::vector<std::string> formasPagamento();
};

extern ui::FormRef<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;

} // namespace orbek
