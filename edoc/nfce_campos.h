#pragma once
// The coupon's field groups read from the point-of-sale connection: the payment parts (card
// receipts first, then the manual ones), the intermediary's part, the change of XML 3.10, the
// e-mail address and the technical note's date. The header, totals and items are not read here
// yet: asking for them refuses with a clear message, so no coupon is sent half-composed.
#include "edoc/nfce_tx2.h"

namespace orbek {

inline constexpr const char* kMsgCamposNFCeSemCabecalho =
    "Atenção! O cabeçalho, os totais e os itens do cupom ainda não são lidos do banco de dados do PDV. "
    "Operação não realizada.";

class FonteCamposNFCeBanco : public FonteCamposNFCe {
public:
    // Refuse (ErroTX2) with kMsgCamposNFCeSemCabecalho.
    std::vector<std::string> cabecalho(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) override;
    std::vector<std::string> totais(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) override;
    std::vector<std::vector<std::string>> itens(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) override;

    std::vector<PagamentoNFCe> pagamentos(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto,
                                          const std::string& EnviouB25c) override;
    std::vector<std::string> intermediador(const TNFCe& Cupom, const std::string& EnviouB25c) override;
    std::vector<std::string> troco(const TNFCe& Cupom) override;
    std::string email(const TNFCe& Cupom) override;
    std::optional<db::DateTime> vigenciaIntermediador(const TNFCe& Cupom, const std::string& Ambiente) override;
};

} // namespace orbek
