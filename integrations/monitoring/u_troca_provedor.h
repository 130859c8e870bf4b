#pragma once
// The exchange of the trip-monitoring console with a REST provider: the run state of one button
// press, the authentication (basic for layout "T", a token for "P" and "X", reused while it is
// fresh), the one routine every provider operation runs through (resource, request, answer,
// writes, console line, integration log), the status check, the log writer, the JSON field search
// and the order checks of the route import.
//
// Everything runs on the shared connection "Data_Base", one request at a time; the console lines
// go to the run state (and to its sink, when one is set: the e-document manager's log).
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/json.h"

namespace orbek::monitoramento {

// The silent abort that ends a run: the step has already shown its message.
class EAbortado : public std::runtime_error {
public:
    EAbortado() : std::runtime_error("Operation aborted") {}
};

// Colour of a console line: progress, step done, failure, already known or not found.
enum class CorLinha { Preto, Verde, Vermelho, Destaque };

struct LinhaConsole {
    std::string texto;
    CorLinha cor;
};

// The console's run state for one button press.
struct EstadoConsole {
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    int vIdApi = 0;
    std::string layout;  // layout_integracao: "P", "T", "X"
    std::string actionButton;
    int vStatusCode = 0;
    std::string accessToken;
    // Pending log record of the step that failed.
    std::string vRecurso, vIdentificador, vJsonEnvio, vJsonRetorno;
    std::string vMsgRetorno;  // the provider's message of the last step (layout "T" logs it)
    bool vErro = false;
    // Status of the last answer read (0 when the last request got none, or before any).
    int statusResposta = 0;
    bool vViagemFaturada = false;        // the trip went out (read by the e-document manager)
    bool vExisteTransportadora = false;  // carrier found at the provider
    std::string vForm;                   // calling screen ("Faturamento" loads the list for "X" too)
    double vCodigoVeiculoCarga = 0;      // vehicle of "Envia Carga", set by the caller
    std::vector<LinhaConsole> linhas;
    // Where the lines go besides `linhas` (the e-document manager's log while it is visible).
    std::function<void(const std::string&, CorLinha)> saida;

    void exibirLog(const std::string& texto, CorLinha cor);
    // Records the failure of a check before any request: status 999 and the pending fields.
    void pendencia(const std::string& recurso, const std::string& identificador, const std::string& mensagem);
};

// The resource row of an API (Q_ParametrosIntegracao).
struct ParametrosIntegracao {
    bool encontrado = false;
    double idIntegracaoApi = 0;
    std::string integracao, operador, usuario, senha, token, nomeRecurso, recurso;
    double idIntegracaoRecurso = 0;
    bool semCredenciais = true;  // usuario or senha null
};

// How an operation's failure ends.
enum class EstiloFalha {
    Aborta,      // silent abort; the handler logs the pending fields
    Sinaliza,    // vErro set, result false, nothing raised nor logged
    Engole,      // failure line and result false only
    Consulta,    // abort style, but an answer that fails the test means "not found" (true)
};

// One provider operation, as its table gives it.
struct Operacao {
    std::string nome;            // fixed name for vRecurso
    std::string identificacao;   // log identification: + " Concluído" / + " Pendente"
    std::string identificacaoPendente;  // pending identification when it is not identificacao + " Pendente"
    std::string metodo = "POST"; // POST, PUT, GET
    int tipoLog = 0;             // kind of the log row (0 INCLUSÃO ... 4 PATCH)
    EstiloFalha estilo = EstiloFalha::Aborta;
    std::string progresso;       // optional black line before the step
    // Placeholders of the resource address replaced by their values (each encoded as a path
    // segment), and a key appended after "/" when not empty (encoded too).
    std::map<std::string, std::string> marcadores;
    std::string chaveUrl;
    std::string separadorChave = "/";  // what comes between the address and chaveUrl
    // Appended after the rest as it is: a query string the operation builds from fixed names and
    // values of its own making (dates), never from outside text.
    std::string consultaUrl;
    std::function<net::Json()> corpo;  // empty: an empty object
    // Success test; by default status 200.
    std::function<bool(int status, const std::string& resposta)> sucesso;
    // The database writes of a success (provider ids, states).
    std::function<void(const std::string& resposta)> grava;
    // An answer that fails the success test but passes this one leaves things as they are: the
    // line `linhaAguarda` in the highlight colour, result true, nothing written nor logged.
    std::function<bool(int status, const std::string& resposta)> aguarda;
    std::string linhaAguarda;
    std::string linhaSucesso;    // line of a success
    // False: a success writes no log row here (the operation writes its own after its writes).
    bool registraSucesso = true;
    CorLinha corSucesso = CorLinha::Verde;
    std::string chaveLog;        // key of the log row
    std::string envioLog;        // logged instead of the body when not empty
    bool envioPelaUrl = false;   // the request's address is logged instead ("Apenas url: " + it when pending)
    std::string passo;           // failure line: "Atenção! Falha " + passo (empty: nome) + " - " + answer
    std::string sufixoFalha = ", verifique no console de integração";
    bool swallowFalhaTeste = true;  // Engole: an answer failing the test counts as a failure
    // Engole with swallowFalhaTeste false: the red line of an answer failing the test (default:
    // the answer itself).
    std::function<std::string(int status, const std::string& resposta)> linhaFalhaTeste;
    // A refusal or failure that raises nothing (styles Sinaliza and Engole) still writes its
    // pending log row and fields (the handler logs only what raises).
    bool registraRecusa = false;
};

class TrocaProvedor {
public:
    explicit TrocaProvedor(EstadoConsole& estado);

    // HTTP settings of the requests; by default the process-wide ones with 30 s per request.
    void setHttpSettings(const net::Settings& settings);

    ParametrosIntegracao parametros(double AIdAPI, const std::string& ARecurso) const;
    // The resource name (upper case) of the last resource row read, empty when the last look-up
    // found none: the button handlers log under it.
    const std::string& recursoCorrente() const { return recursoCorrente_; }

    bool Autenticacao(double AIdAPI, const std::string& ARecurso);
    // Runs one operation; see EstiloFalha for the failures.
    bool Executa(const Operacao& op, double AIdAPI, const std::string& ARecurso);

    static void VerificaStatusHTTP(int StatusCode);
    void RegistraLogIntegracao(const std::string& ARecurso, int Kind, const std::string& Identificador,
                               const std::string& JsonRetorno, const std::string& JsonEnvio, const std::string& Chave,
                               int StatusCode, double AIdAPI);
    static std::string getCamposJsonString(const std::string& json, const std::string& value);
    static double Sequence(const std::string& ANome_Sequence);

    bool PedidoForaDaEmpresa(double CodigoEmpresa, double SequencialPedido);
    bool PedidoVinculadoRomaneio(double CodigoEmpresa, double SequencialPedido);
    bool PedidoCancelado(double CodigoEmpresa, double SequencialPedido);

    // Number of minutes a stored token serves after the "Authenticate" resource's last call.
    static constexpr int kValidadeTokenMinutos = 120;

    // Sends one request with the run's authenticator (basic or bearer, as Autenticacao left it);
    // the status read is kept in the run state.
    net::Response envia(net::Request request) const;
    // The look-up's checks: credentials and resource present; each missing one records its pending
    // fields and red line (vErro set) and the result is false.
    bool recursoVerificado(const ParametrosIntegracao& p, const std::string& nome, const std::string& ARecurso,
                           double AIdAPI);

private:
    bool pedidoRecusado(const char* sql, double CodigoEmpresa, double SequencialPedido, const char* mensagem);

    EstadoConsole& estado_;
    net::Settings httpSettings_;
    mutable std::string recursoCorrente_;
    std::optional<net::BasicAuth> basica_;
    std::optional<std::string> portador_;
};

// Two texts equal when their ASCII letters are compared without case (resource names, keys).
bool IgualSemCaixa(const std::string& a, const std::string& b);

// A number as the console's texts and log keys write it: an integral one without decimals.
std::string NumeroTexto(double valor);

// The values of the password fields and of the token in a token request's body or answer, masked.
std::string MascaraSegredos(const std::string& texto);

}  // namespace orbek::monitoramento
