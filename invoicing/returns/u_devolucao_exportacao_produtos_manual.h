#pragma once
// TF_DevolucaoExportacaoProdutosManual ("Exportação dos Produtos Expedidos - Manual"): the manual
// alternative to the box transfer for the re-invoicing orders of a goods return: item by item,
// the quantity and weight shipped are typed (and the quantity to invoice follows the quantity).
// The orders offered are those the wizard listed under key 0 of the IN-list work table. A posted
// row is written at once, inside the transaction the returns screen holds (nothing here commits).
#include "forms/c_single_form.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* Owner = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    ui::NumberEdit* EditPedido;
    ui::SpeedButton* b_pedido;
    ui::Label* lblCliente;
    db::Query Q_Item_Pedido;
    db::UpdateSQL UPD_Item_Pedido;
    db::DataSource DS_Item_Pedido;
    ui::DBGrid* DBGrid1;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action);
    void EditPedidoExit(QObject* Sender);
    void b_pedidoClick(QObject* Sender);

private:
    void postaPendente();
};

extern ui::FormRef<TF_DevolucaoExportacaoProdutosManual> F_DevolucaoExportacaoProdutosManual;

} // namespace orbek
