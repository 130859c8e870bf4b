#pragma once
// The Ravex order export for routing (layout "X", the console's "Envia Pedidos"): each order of the
// IN-list under key 1 goes out with what it refers to (the customer type as a reference group, the
// delivery address's state and city looked up, the customer as a reference point, the products, the
// order and its items). Each entity keeps the id Ravex gave it and is not sent again; the export
// record "E" marks an order whose items all went out, so a run stopped half-way is resumed.
#include "integrations/monitoring/u_troca_provedor.h"
#include "platform/db/query.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace orbek::monitoramento {

class PedidoRavex {
public:
    PedidoRavex(TrocaProvedor& troca, EstadoConsole& estado);

    // The order's queries, for the company and vSequencialPedido.
    db::Query Q_Pedido, Q_ValidaClienteRavex, Q_ItemPedido, Q_Peso, Q_PedidoIntegracao;
    // "EnviaPedidoRavex": the order, its customer's ids and its weight.
    void openQuerys();
    void abreItens();

    double vSequencialPedido = 0, vSequencialProduto = 0, vSequencialItemPedido = 0;
    double vCodigoCliente = 0, vSequencialTipoCliente = 0;

    bool enviarGrupoReferencia(const std::string& ARecurso, double AIdAPI);
    bool ObterEstado(const std::string& ARecurso, double AIdAPI);
    bool ObterCidade(const std::string& ARecurso, double AIdAPI);
    bool enviarPontoReferencia(const std::string& ARecurso, double AIdAPI);
    // Not dispatched by any button: the customer's reference point at Ravex updated with what the
    // customer holds now (Q_Pedido open); without the point's id nothing is sent.
    bool alterarPontoReferencia(const std::string& ARecurso, double AIdAPI);
    bool enviarProdutos(const std::string& ARecurso, double AIdAPI);
    bool enviarPedido(const std::string& ARecurso, double AIdAPI);
    bool enviarItensPedido(const std::string& ARecurso, double AIdAPI);

    // The run of "Envia Pedidos" after validation and authentication.
    void EnviaPedidos(double AIdAPI);

private:
    // The reference point's body, from Q_Pedido.
    net::Json corpoPontoReferencia() const;
    bool exportaPedido(double AIdAPI);
    void marcaExportado();
    // The state or city look-up: the first "id" of the answer into `coluna`.
    bool localiza(const char* nome, const char* objeto, std::map<std::string, std::string> marcadores,
                  const char* coluna, const std::string& ARecurso, double AIdAPI);
    // The row the state and city ids go to: the delivery place when it has the state, else the customer.
    std::function<void(const std::string&)> gravaLocalizacao(const char* coluna) const;
    TrocaProvedor& troca_;
    EstadoConsole& estado_;
    std::set<double> produtosEnviados_;  // products sent in this pass
};

}  // namespace orbek::monitoramento
