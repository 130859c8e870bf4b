#pragma once
// Connection to the integration console: whether an API resource is configured, the webhook
// envelope, the JSON request to the resource and the integration log.
//
// A TConexao serves one post: the poster creates it (which opens its own database connection),
// checks the resource, builds the envelope, calls RequestJson and destroys it. The log is written
// through that own connection and committed there, so it stays when the user's action on the
// shared connection is rolled back afterwards.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/json.h"

namespace orbek {

namespace db {
class Database;
}

// ---- The integration log: the one writer of orbek_mat.integracao_log rows of the clients ----

// Outcome of an exchange by its HTTP status: the log row's situacao, the resource's
// ultima_mensagem and resolve_integracao (1 needs attention). 999 marks a failure before or
// outside a request, 10061 a refused connection.
struct DesfechoIntegracao {
    const char* situacao;
    const char* ultimaMensagem;
    int resolve;
};
DesfechoIntegracao DesfechoPorStatus(int status);
// The log word of a kind (0 INCLUSÃO, 1 ALTERAÇÃO, 2 CONSULTA, 3 EXCLUSÃO, 4 and others PATCH),
// after the identification and one blank (alone when the identification is empty).
std::string IdentificadorLog(const std::string& identificacao, int tipo);
// Longest mensagem_retorno kept, in characters.
constexpr std::size_t kMensagemRetornoMaxima = 2000;

struct LogIntegracao {
    LogIntegracao() = default;
    // An exchange of the resource logged under the kind's word alone.
    LogIntegracao(double idRecurso, int tipo, std::string chave, int status, std::string envio, std::string retorno);

    double idRecurso = 0;
    std::string identificador;  // as stored (IdentificadorLog)
    std::string chave;
    int status = 0;
    std::string envio;
    std::string retorno;   // kept whole
    std::string mensagem;  // empty: the answer; cut to kMensagemRetornoMaxima characters
    bool movePonteiro = true;         // the resource's ponteiro_integracao and ultima_mensagem
    bool resolveAnteriores = false;   // older pending rows of the same identifier and key resolved
};
// Writes the row (id from orbek_mat.sq_integracao_log, the workstation's date and time) and moves
// the resource's pointer, all or nothing: in the connection's open transaction when there is one,
// else committed at once.
void GravaLogIntegracao(db::Database& banco, const LogIntegracao& log);
// The workstation's date and time as the console writes it: "dd/mm/yyyy hh:nn:ss".
std::string DataHoraLogIntegracao();

// Failure of an exchange with the console, raised after the exchange was logged.
class EConexao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TConexao {
public:
    // Opens the own connection with the session's hand-shake parameters (SERVER NAME, USER NAME,
    // PASSWORD of "Data_Base"); raises when they are missing or the connection cannot be opened.
    TConexao();
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // HTTP settings of this object's requests (time limits, trusted authorities); by default the
    // process-wide ones.
    void setHttpSettings(const net::Settings& settings);

    // Whether the resource is configured for an API whose name contains ANomeApi and has a URL.
    // Runs on the shared connection.
    bool RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso);
    // The service path of the resource; ANomeRecurso itself when no row matches.
    std::string RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso);

    // "insert", "update" or "delete" by the operation letter.
    static std::string RetornaOperacao(const std::string& AOperacao);
    // Ordinal of the operation letter: I 0, U 1, G 2, D 3, anything else 4.
    static int TipoOperacao(const std::string& AOperacao);
    // The head of the webhook envelope: "documento", "operacao", "id_integracao" (a number);
    // the caller adds "dados".
    static net::Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                     const std::string& Aid_integracao);
    // A document key given as text, as the number the webhook queries bind; a text that is not a
    // number counts as 0 (no document has that key).
    static double ChaveNumerica(const std::string& ATexto);
    // {"errorCode":"404","status":"Erro","message":<texto>} as text.
    static std::string RetornaErroJson(const std::string& ATexto);

    // Sends AJson to the API's URL + "/" + AServico (POST, PUT or DELETE for I, U, D), logs the
    // exchange and returns the reply, "OK" (AJsonRetorno "N" and status "OK"), or an error object.
    // AStatusCode receives the HTTP status. Raises EConexao after logging when the server cannot
    // be reached, the reply is not a console reply, or (AJsonRetorno "N") its status is not "OK".
    std::string RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                            const std::string& AServico, const std::string& Aid_integracao,
                            const net::Json& AJson, int& AStatusCode, const std::string& AMetodoLog,
                            const std::string& AJsonRetorno);

private:
    std::string RetornaNomeRecurso(const std::string& ANomeApi, const std::string& AServico);
    void GravaLogIntegracao(const std::string& AServico, int AMetodoLog, const std::string& AMensagem,
                            const std::string& ANomeApi, const std::string& ARetorno,
                            const std::string& AEnvio, const std::string& AChave, int AStatus);

    std::unique_ptr<db::Database> Conexao;
    net::Settings httpSettings_;
};

}  // namespace orbek
