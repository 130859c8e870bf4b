#pragma once
// The TX2 text of one point-of-sale coupon (NFC-e, or an NF-e built from a coupon): the order of
// its groups, the intermediary flag and its part, the payment means checked against the technical
// note's date, the e-mail lines, and the text stored on the coupon. The field lines of each group
// come from a source (FonteCamposNFCe); the composition decides what is written and in which order.
#include "edoc/manager/cliente_manager.h"
#include "edoc/pos/nfce.h"
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One coupon being composed and sent: its id, its TX2 text, its access key and situation.
struct TNFCe {
    double id_NFCe = 0;
    std::vector<std::string> NFCe;
    std::string chave_acesso;
    std::string situacao;
    std::string descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};

// What the composition needs besides the coupon: the environment text (its first letter is the
// environment; "P" when empty for the technical note's date), the XML versions, the terminal's
// print form and printer, and the server's clock.
struct ContextoTX2NFCe {
    std::string ambiente;
    std::string versao_xml;       // the NF-e's (VERSAO_XML)
    std::string versao_xml_nfce;  // the NFC-e's (VERSAO_XML_NFCE)
    std::string forma_impressao;  // "E": the manager prints on the terminal's printer
    std::string nfce_impressora;
    db::DateTime agora;
    LogManager log;
};

// One payment row (a YA part): its payment means (tPag_YA02) and its field lines.
struct PagamentoNFCe {
    std::string tPag;
    std::vector<std::string> linhas;
};

// Where the composition takes each group's field lines from (as incluirCamposTX2 writes a row).
class FonteCamposNFCe {
public:
    virtual ~FonteCamposNFCe() = default;
    // The header (ID_A03 .. FONE_ZD06; ID_A03 is the kind's four letters and the access key).
    virtual std::vector<std::string> cabecalho(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) = 0;
    virtual std::vector<std::string> totais(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) = 0;
    // One entry per item, in item order.
    virtual std::vector<std::vector<std::string>> itens(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) = 0;
    // The payments (card receipts first), with the intermediary flag ("1" or "0").
    virtual std::vector<PagamentoNFCe> pagamentos(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto,
                                                  const std::string& EnviouB25c) = 0;
    // The intermediary's part (CNPJ_YB02, idCadIntTran_YB03); empty when none.
    virtual std::vector<std::string> intermediador(const TNFCe& Cupom, const std::string& EnviouB25c) = 0;
    // The change line (ValorTroco) of XML version 3.10.
    virtual std::vector<std::string> troco(const TNFCe& Cupom) = 0;
    // The coupon's e-mail address (blank: none).
    virtual std::string email(const TNFCe& Cupom) = 0;
    // The date from which technical note 2020.006 version 1 applies to the coupon's company, model
    // and environment letter; none when never.
    virtual std::optional<db::DateTime> vigenciaIntermediador(const TNFCe& Cupom, const std::string& Ambiente) = 0;
};

// The coupon's text into Cupom.NFCe ("INCLUIR" .. "SALVAR") and its access key into
// Cupom.chave_acesso, read back by conferirTX2NFCe (ErroTX2 when it cannot be read). False when a
// payment means 16 to 19 comes before the technical note's date:
// the red line is written to the log and nothing else is to be done with the coupon.
bool GerarTX2NFCe(TNFCe& Cupom, FonteCamposNFCe& Fonte, const ContextoTX2NFCe& Contexto);
// The payment parts after the lines written so far; false as above.
bool GerarPagamentosNFCe(TNFCe& Cupom, FonteCamposNFCe& Fonte, const ContextoTX2NFCe& Contexto);
// The four e-mail lines of an address (none for a blank one).
std::vector<std::string> GerarEmailNFCe(const std::string& Email, TTipoEnvioNFCe TipoEnvio);
// Stores the text on the coupon (TXT2) on the point-of-sale connection, under a savepoint of the
// host's transaction when one is open (never committing it); a failure is ignored and changes
// nothing. Returns whether the text was stored.
bool GravarTX2Cupom(const TNFCe& Cupom);

} // namespace orbek
