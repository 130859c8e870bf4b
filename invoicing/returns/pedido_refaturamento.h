#pragma once
// The order record of the goods-return wizard: the order a return produces for re-invoicing. It
// holds Q_Pedido (one order of orbek_ven.pedido with its descriptions and totals, cached updates)
// with UPD_Pedido, the defaults of a new order (Q_PedidoAfterInsert) and the checks before every
// post (Q_PedidoBeforePost). The order screen (TF_DevolucaoDigitacaoPedido) edits it, posts and
// applies it inside the transaction the returns screen holds; nothing here commits.
//
// The checks read the order screen: its entry filter, its species switch, whether its price-table
// button is enabled, the user's VISUALIZAR_PEDIDOS, and they focus its sales-team field.
#include "frame/u_orbek.h"
#include "platform/db/db.h"

#include <string>

namespace orbek {

// What the order's checks read from the order screen showing the record.
class FormularioPedidoRefaturamento {
public:
    virtual ~FormularioPedidoRefaturamento() = default;
    virtual std::string vFiltro_digitacao_pedido() const = 0;  // "E" by sales team, "R" by region
    virtual int especie_pagamento_cliente() const = 0;         // non-zero: the client's own species
    virtual bool TabelaPrecoHabilitada() const = 0;            // B_TabelaPreco enabled
    virtual int VisualizarPedidos() const = 0;                 // Q_VerificaPermissao VISUALIZAR_PEDIDOS
    virtual void FocaEquipeVenda() = 0;                        // dbEquipeVenda
};

inline constexpr const char* kPedidoMesmaData =
    "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";
inline constexpr const char* kClienteBloqueado = "Não é possível realizar esta operação com um Cliente Bloqueado!";
inline constexpr const char* kClienteOutroRepresentante = "Esse Cliente não é desse Representante!";
inline constexpr const char* kTabelaOutroRepresentante = "Essa Tabela de Preço não pertence a este Representante!";
inline constexpr const char* kCondicaoNaoAutorizada = "Esta Condição de Pagamento não é autorizada para este Cliente!";
inline constexpr const char* kEspecieNaoAutorizadaCliente = "Essa Espécie de Pagamento não é autorizada para este Cliente!";
inline constexpr const char* kEspecieOutroRepresentante = "Essa Espécie de Pagamento não é desse Representante!";
inline constexpr const char* kAgenteInvalido = "Este não é um agente válido! ";
inline constexpr const char* kClienteOutroAgente = "Este Cliente não pertence ao Agente informado! ";
inline constexpr const char* kSecaoInvalida = "Seção inválida para o cliente informado !";
inline constexpr const char* kSemTelaDevolucao = "A tela de devolução de mercadorias não está aberta.";

// Look-ups of the re-invoicing order's checks: the statement opened with the values of the
// parameters it names (a check's variants name only some of the values given).
namespace refaturamento {
void Abre(db::Query& q, const std::string& Sql, const ParametrosConsulta& Params);
bool TemLinha(db::Database& Banco, const std::string& Sql, const ParametrosConsulta& Params);
db::Value Primeiro(db::Database& Banco, const std::string& Sql, const ParametrosConsulta& Params);
// The client and the agent of an entity code (0: none).
double CodigoClienteDaEntidade(db::Database& Banco, const db::Value& Entidade);
double CodigoRepresentanteDaEntidade(db::Database& Banco, const db::Value& Entidade);
// The category :CAT linked, by the company's category filter (0 agent, 1 client, 2 and 3 either), to
// the agent :AGENTE or the client :CLIENTE and allowed for the company :EMPRESA; its DESCRICAO.
// Empty for another filter (no check).
std::string SqlCategoriaDoPedido(int Filtro);
// Null, empty text or zero.
bool VazioOuZero(const db::Field& f);
} // namespace refaturamento

// The statement of Q_Pedido: the two branches (orders without and with a sales team) over the
// order :SEQUENCIAL_PEDIDO, cancelled orders left out, with the totals over the result.
std::string SqlPedidoRefaturamento();
// UPD_Pedido's statements; with Ocorrencia the insert writes the order's occurrence row in the
// same statement.
void PreparaUpdPedido(db::UpdateSQL& Upd, bool Ocorrencia);

class PedidoRefaturamento {
public:
    explicit PedidoRefaturamento(db::Database* Banco = nullptr);
    ~PedidoRefaturamento();
    PedidoRefaturamento(const PedidoRefaturamento&) = delete;
    PedidoRefaturamento& operator=(const PedidoRefaturamento&) = delete;

    db::Query Q_Pedido;
    db::UpdateSQL UPD_Pedido;
    // Number of the last order inserted; 0 until then.
    double pedido = 0;
    // controla_numeracao_pedido as read at the last insert (1: the order's first write also
    // writes its occurrence row).
    int v_controla_numeracao_pedido = 0;
    // The order screen showing the record (null: none; the checks then take the plain entry:
    // no sales team, the agent's species, price-table link checked, user's regions only).
    FormularioPedidoRefaturamento* Formulario = nullptr;

    // Opens Q_Pedido on one order (0: no order, empty, ready for an insert).
    void Abre(double SequencialPedido);

    void Q_PedidoAfterOpen();
    // Defaults of a new order, company from the open returns screen (none: refused).
    void Q_PedidoAfterInsert();
    // The checks before every post, in order; a failing check raises its Refusal (or the silent
    // abort after a "No"), the record stays in edit.
    void Q_PedidoBeforePost();

    // Posts the record when in edit or insert and applies its cached update (the caller's
    // transaction holds it); the record stays where the post left it.
    void GravaPedido();

private:
    db::Database& banco();
};

} // namespace orbek
