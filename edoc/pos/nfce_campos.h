#pragma once
// The coupon's field groups read from the point-of-sale connection: the header, totals and items,
// the payment parts (card receipts first, then the manual ones), the intermediary's part, the
// change of XML 3.10, the e-mail address and the technical note's date.
#include "edoc/pos/nfce_tx2.h"

#include <libpq-fe.h>

namespace orbek {

// The environment letter of the technical note's dates: the text's first letter, "P" when empty.
std::string letraAmbienteNFCe(const std::string& Ambiente);
// Every non-null column of a row as a checked coupon line (incluirCampoNFCe), in order, each
// value joined into one line and trimmed; a column whose name begins with "_" is never written.
std::vector<std::string> linhasCupomNFCe(PGresult* R, int Linha);
// Whether a coupon item's PIS or COFINS CST (the SQL column Cst) carries base and rate: 01, 02 and
// those outside 01-04 and 06-09 (SQL, a boolean).
std::string sqlBaseContribuicao(const std::string& Cst);

// The header refuses an environment text that is neither production nor homologation.
inline constexpr const char* kMsgAmbienteNFCe =
    "Atenção! O ambiente do Manager eDoc (Produção ou Homologação) não foi informado. Operação não realizada.";

class FonteCamposNFCeBanco : public FonteCamposNFCe {
public:
    // The header, totals and items (edoc/pos/nfce_campos_cupom.cpp); each line checked.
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
