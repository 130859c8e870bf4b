#pragma once
// The card checkout's connection to the integration console: its own database connection, the
// API row addressed by its id, one JSON request per call with basic or bearer authentication,
// and the integration log of each request.
//
// The checkout creates one TMarvolenCheckoutConn per operation and destroys it afterwards. The
// database connection opens on first use, from the session's hand-shake parameters; what it writes
// (the log, the resource's pointer, a token) commits at once, outside the session's transaction.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/json.h"

namespace orbek::db {
class Database;
}

namespace orbek::checkout {

// How a request authenticates (the monitoring-platform client has a record of the same name).
enum class TAutenticacao { BASIC, OAUTH2 };

class TMarvolenCheckoutConn {
public:
    TMarvolenCheckoutConn();
    ~TMarvolenCheckoutConn();
    TMarvolenCheckoutConn(const TMarvolenCheckoutConn&) = delete;
    TMarvolenCheckoutConn& operator=(const TMarvolenCheckoutConn&) = delete;

    // HTTP settings of this object's requests; by default the process-wide ones with 30 s per
    // request.
    void setHttpSettings(const net::Settings& settings);

    // The own connection, opened on first use; raises "Não foi possível conectar ao banco de
    // dados." when the session gave no parameters or the connection cannot be opened.
    db::Database& Conexao();

    // Whether the API row AIdAPI has a URL and a resource named ANomeRecurso (case ignored).
    // AIdAPI is an integer text; any other text raises.
    bool RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso);
    // That resource's service path, or ANomeRecurso when there is none. AIdAPI as above.
    std::string RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso);
    // "delete", "insert" or "update" by the operation letter.
    static std::string RetornaOperacao(const std::string& AOperacao);
    // {"documento", "operacao", "id_integracao" as a number}.
    static net::Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                     const std::string& Aid_integracao);
    // HTTP method of the operation letter: I POST, U PUT, G GET, D DELETE, any other PATCH.
    static std::string MetodoHttp(const std::string& AOperacao);
    // The answer that stands for an expired payment link; its times are the UTC instant given.
    static std::string RetornaJsonExpirado(const std::string& AInstanteUtcIso);

    // Sends AJson to the API's url + "/" + AServico (+ "/" + AParametro, encoded as one path
    // segment) with the method of AOperacao, logs the exchange under the resource ARecurso with
    // key Aid_integracao and the log word of AMetodoLog, and returns "OK" or an error JSON.
    // AStatusCode receives the HTTP status (500 for a missing URL, 10061 for a refused
    // connection; otherwise kept when no answer came) and AJsonRetorno the answer. With
    // AVerificaVigencia, an empty 404 for a link no longer valid (ADataVigente false) is the
    // expired-payment answer and a success. ACaminhoFixo follows the encoded parameter as it is:
    // only the caller's own fixed texts ("/payments", "/capture?amount=" + digits). Never raises.
    std::string RequestJson(const std::string& AIdAPI, const std::string& AOperacao, const std::string& AServico,
                            const std::string& ARecurso, const std::string& Aid_integracao, const net::Json& AJson,
                            const std::string& AParametro, int& AStatusCode, std::string& AJsonRetorno,
                            const std::string& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                            bool ADataVigente, const std::string& ACaminhoFixo = {});

    // Logs an exchange of the resource that succeeded at the service but failed here afterwards
    // (AMensagem says how) as needing attention, with the service's answer. Never raises.
    void RegistraPendencia(const std::string& ARecurso, const std::string& AIdAPI, const std::string& AMetodoLog,
                           const std::string& AChave, const std::string& ARetorno,
                           const std::string& AMensagem) noexcept;

private:
    // The service path of the API's resource of that name, when the API has a URL.
    std::optional<std::string> servicoDoRecurso(const std::string& AIdAPI, const std::string& ANomeRecurso);
    void GravaLogIntegracao(const std::string& ARecurso, double AIdApi, int AMetodoLog, const std::string& ARetorno,
                            const std::string& AEnvio, const std::string& AChave, int AStatus,
                            const std::string& AMensagem = {}) noexcept;

    std::unique_ptr<db::Database> conexao_;
    net::Settings httpSettings_;
};

}  // namespace orbek::checkout
