#pragma once
// What the point-of-sale calls of the electronic-document manager stand on: the point-of-sale
// host's database connection (borrowed: registered by the host, never opened, closed or freed
// here), the manager set-up for one terminal, the batch numbers of the sends, the card brand code
// of a card receipt and the accent replacement of manager answers. The NFC-e and CF-e SAT coupon
// operations build on these.
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/parametros_edoc.h"
#include "edoc/manager/servicos_edoc.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

typedef struct pg_conn PGconn;

namespace orbek {

// The document a coupon is issued as: NFC-e (model 65), NF-e (model 55) or CF-e SAT.
enum class TTipoEnvioNFCe { teNFCE = 0, TeNFE = 1, TeCFE = 2 };
// Who is sending (decides where the coupon log goes).
enum class TOrigemEnvio_Log { oePDV = 0, oeGerenciadoreDOC = 1, oeThreadEnvio = 2 };

// ---- The point-of-sale connection ----
// The host hands over its own open libpq handle once, before any point-of-sale call, and takes it
// back (nullptr or RetirarConexaoPontoVenda) before it closes it. Statements run in the host's
// session and transaction. Without a handle every point-of-sale call refuses with kMsgConexaoPDV
// before it reads or writes anything.
void RegistrarConexaoPontoVenda(PGconn* Conexao);
void RetirarConexaoPontoVenda();
bool ConexaoPontoVendaRegistrada();
// The registered connection; refuses (kMsgConexaoPDV) without one.
db::Database& ConexaoPontoVenda();

// ---- Manager settings of a terminal ----

// The company's manager settings as the point-of-sale calls read them, with the terminal's print
// and contingency settings. tipo_emissao_contingencia: the terminal's, 9 when none or 0;
// contingencia_motivo: the terminal's, else kMotivoContingenciaAutomatica.
struct ParametrosNFCe {
    ParametrosEDoc edoc;  // host, port, group, login, delimiter, CNPJ digits, printers, reasons
    std::string versao_xml_nfce, versao_xml;
    std::string nfce_impressora, forma_impressao, serie_nota, serie_nfe;
    std::string contingencia_forma;
    double tipo_emissao_contingencia = 9;
    std::string contingencia_motivo;
};
inline constexpr const char* kMotivoContingenciaAutomatica = "Contingência OFFLINE configurada automaticamente pelo sistema";

// The settings of the company for a terminal on the point-of-sale connection; terminal 0 takes the
// first terminal row of the company. None without a row. Read under a savepoint: a refused read
// spoils nothing of the host's transaction.
std::optional<ParametrosNFCe> LeParametrosNFCe(double Empresa, double SequencialPDV);

// The state of the point-of-sale calls of one manager screen: the manager client set up for a
// terminal, the connection kind and the log origin; exceptionStandBy after a send or resolve that
// failed with the manager's stand-by exception.
class NFCePontoVenda {
public:
    explicit NFCePontoVenda(net::Settings Http = net::defaultSettings(), LogManager Log = {});

    // Points the manager client at the company's manager for the terminal. tcDBE reads the
    // point-of-sale settings on the point-of-sale connection, tcBDE the company's NF-e settings on
    // "Data_Base". Without a row nothing changes; a missing host, port, group, user, password or
    // delimiter raises its message ("Atenção! Host não configurado!" ...) and the previous
    // settings stay. The password and the cookie go to no log line or message.
    void setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    // The next batch number of a send, from the kind's sequence on the point-of-sale connection.
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) const;

    const ClienteManager& cliente() const { return cliente_; }
    TTipoConexao tipoConexao() const { return tipoConexao_; }
    TOrigemEnvio_Log origemEnvio() const { return origem_; }
    // The point-of-sale settings of the last tcDBE set-up (none after a tcBDE one).
    const std::optional<ParametrosNFCe>& parametros() const { return parametros_; }

    bool exceptionStandBy = false;
    // Clears the manager screen's progress box (the send of an NF-e of a coupon starts with it).
    std::function<void()> limparProgresso;

private:
    net::Settings http_;
    LogManager log_;
    ClienteManager cliente_;
    TTipoConexao tipoConexao_ = TTipoConexao::tcBDE;
    TOrigemEnvio_Log origem_ = TOrigemEnvio_Log::oePDV;
    std::optional<ParametrosNFCe> parametros_;
};

// ---- Texts of coupons ----

// The card brand code (tBand) of an operator description or card-company name: the first of the
// brands in code order whose text the description (upper case) contains; "99" without a match.
// The order decides: "HIPERCARD" is 07, not 17; any "ELO" is 06.
std::string CodigoBandeiraCartao(std::string_view Descricao);
// The text with the accented letters of manager answers replaced by plain ones, "º" and "ª" by ".".
std::string ReplaceCaracteres(std::string_view Texto);

} // namespace orbek
