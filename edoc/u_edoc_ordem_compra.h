#pragma once
// The electronic-document manager's purchase-order view (TF_eDoc.gerenciarOrdemCompra), as the
// settlement record opens it after closing an order's settlements. The manager itself comes with
// the electronic fiscal documents; until then the view tells the user it is not available.
class QWidget;

namespace orbek {

inline constexpr const char* kMsgGerenciadorEDocIndisponivel =
    "O gerenciador de documentos eletrônicos ainda não está disponível nesta versão.";

// Shows the manager on the order's electronic notes (the caller filled the IN-list key 2 with them).
void GerenciarOrdemCompraEDoc(QWidget* Owner, double IdOrdemCompra);

} // namespace orbek
