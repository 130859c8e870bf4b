#pragma once
// Rules of the purchase-order detail screen that need no widget: which state buttons and editing
// commands each situation enables (AtivaBotoes), the approval lock, and the words of the situations.
#include "purchasing/calendario_ordem_compra.h"

#include <optional>
#include <string>

namespace orbek {

// What the button rule does on the detail screen; each member is empty when the rule leaves that
// control as it is.
struct RegraDetalhe {
    RegraBotao fechar, cancelar, aprovar, modificar;
    std::optional<bool> tabelaDesconto;    // include and alter of the discount table
    std::optional<bool> mercadoFuturo;     // the futures-market check
    std::optional<bool> incluiPagamento;   // include and delete of payment terms
    std::optional<bool> edicaoPagamento;   // editing in the payment-terms grid
    std::optional<bool> incluiItem;
    bool incluiItemPorJustificativa = false;  // include by habilitaBotaoInclui
    std::optional<bool> alteraExcluiItem;
    std::optional<bool> valorNegociado;    // negotiated-value column and alter-price button
};

// The rule by situation: idModificaOc empty when ID_MODIFICA_OC is null; podeCancelar the user's
// cancel right, aprovador the approval right, alteraTabelaDesconto the discount-table right.
RegraDetalhe RegraAtivaBotoesDetalhe(const std::string& situacao, std::optional<double> idModificaOc,
                                     bool podeCancelar, bool aprovador, bool alteraTabelaDesconto);

// Where the approval lock is applied: at show, by the button rule, by the approve operation.
enum class VarianteTravaAprovacao { Exibicao, Botoes, Aprovacao };

// What the approval lock does (all members empty: the lock does not apply).
struct TravaAprovacaoRegra {
    bool aplica = false;
    bool incluiItemPorJustificativa = false;  // item include := habilitaBotaoInclui
    bool travaTransporte = false;             // freight radio, carrier code and lookup off
    std::optional<bool> pagamento;            // include, delete and grid editing of payment terms
    std::optional<bool> datas;                // embarkation and slaughter dates (after the switch)
    std::optional<bool> negociacao;           // slaughter type, weigh-on-scale, negotiation basis
    std::optional<bool> moeda;                // currency code and lookup
};

TravaAprovacaoRegra RegraTravaAprovacao(VarianteTravaAprovacao variante, bool aprovacaoOrdemCompra,
                                        const std::string& situacao, bool existeAcerto, bool bloqueiaNegociacaoAprovada);

// The word the detail screen shows for a situation ("" for RE and unknown codes).
std::string DescricaoSituacaoDetalhe(const std::string& situacao);

// The order currency lookup: code "Código" and "Descrição" of the indexes the configuration names
// as national or first or second foreign currency, by code.
std::string SqlMoedasOrdemCompra();

} // namespace orbek
