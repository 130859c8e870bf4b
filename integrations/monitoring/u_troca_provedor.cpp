/*
 * Runs the exchanges with a monitoring provider over one shared EstadoConsole, which collects the
 * console lines, the error flag and the pending log fields. Autenticacao comes first: it leaves
 * either a basic credential or a bearer token in the object, and envia puts that on the requests
 * Executa builds. Executa turns an Operacao into an address and a body, judges the answer through
 * the operation's callbacks and ends a failure according to its EstiloFalha. The resource row is
 * read again by parametros at each of these steps and again by the log writer, so recursoCorrente_
 * follows the latest look-up.
 */
#include "integrations/monitoring/u_troca_provedor.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "frame/rotinas.h"
#include "frame/u_conexao.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace orbek::monitoramento {

namespace {

constexpr long kTempoPorRequisicaoMs = 30'000;
constexpr const char* kMascara = "****";

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// accented bytes can be where char is signed.
std::string maiusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Decides by the key alone, ignoring case, so "Password" and "UUID" count as secret. A new kind of
// credential field must be added to this list, or MascaraSegredos will let its value through to
// the logs.
bool chaveSecreta(const std::string& chave) {
    static const char* const segredos[] = {"password", "senha", "uuid", "token", "access_token", "refresh_token",
                                           "id_token", "authorization"};
    return std::any_of(std::begin(segredos), std::end(segredos),
                       [&](const char* s) { return IgualSemCaixa(AparaTexto(chave), s); });
}

// The text a found value gives: a string as it is, other values in their JSON form.
std::string textoDoValor(const net::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    // Null becomes an empty text, which buscaCampo takes as "not found" and searches on.
    if (v.is_null()) return {};
    // The number 7 gives "7" and true gives "true". The replace handler keeps invalid UTF-8 from
    // raising an exception.
    return v.dump(-1, ' ', false, net::Json::error_handler_t::replace);
}

// Depth-first search that returns the first non-empty value under the key. For "id",
// {"data":[{"id":7},{"id":9}]} gives "7", because only the first element of an array is entered. A
// member holding an object or array is never returned itself, even when its name matches; the
// search goes on inside it.
std::string buscaCampo(const net::Json& objeto, const std::string& chave) {
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const net::Json& v = it.value();
        std::string achado;
        if (v.is_object()) {
            achado = buscaCampo(v, chave);
        } else if (v.is_array()) {
            if (!v.empty() && v.front().is_object()) achado = buscaCampo(v.front(), chave);
        } else if (IgualSemCaixa(AparaTexto(it.key()), chave)) {
            achado = textoDoValor(v);
        }
        // An empty result does not end the search, so a blank or null field does not hide a filled
        // one of the same name further on.
        if (!achado.empty()) return achado;
    }
    return {};
}

// A text that parses as JSON, or nothing.
std::optional<net::Json> comoJson(const std::string& texto) {
    // Only JSON exceptions mean "not JSON"; anything else raised here reaches the caller.
    try {
        return net::parseAnswer(texto);
    } catch (const net::Json::exception&) {
        return std::nullopt;
    }
}

// Lets an answer that arrived but was rejected leave the try block by the same path as a transport
// or database error. It derives from std::runtime_error so that the std::exception handlers below
// catch it.
struct FalhaTeste : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

bool IgualSemCaixa(const std::string& a, const std::string& b) { return maiusculas(a) == maiusculas(b); }

std::string NumeroTexto(double valor) {
    const auto inteiro = static_cast<long long>(valor);
    // The round trip through an integer shows whether there are decimals: 42.0 gives "42", while
    // 12.5 falls through to the JSON form "12.5".
    if (static_cast<double>(inteiro) == valor) return std::to_string(inteiro);
    net::Json j = valor;
    return j.dump();
}

// Used on token requests and answers before they reach a log row, a pending field or the console.
// It picks between JSON and form masking by the look of the text, as the two token layouts send
// different bodies.
std::string MascaraSegredos(const std::string& texto) {
    const auto secreta = [](std::string_view chave) { return chaveSecreta(std::string(chave)); };
    // JSON, also a cut or damaged answer (whatever begins as JSON or holds no form pair): every
    // secret member masked.
    const std::size_t primeiro = texto.find_first_not_of(" \t\r\n");
    const bool json = primeiro != std::string::npos && (texto[primeiro] == '{' || texto[primeiro] == '[');
    if (json || texto.find('=') == std::string::npos) return net::maskJsonSecrets(texto, secreta, kMascara);
    // A form body: key=value pairs joined by "&".
    std::string saida;
    std::size_t inicio = 0;
    // The bound is <= so that a text ending in "&" still yields its last, empty pair and keeps
    // that separator in the output.
    while (inicio <= texto.size()) {
        std::size_t fim = texto.find('&', inicio);
        if (fim == std::string::npos) fim = texto.size();
        const std::string par = texto.substr(inicio, fim - inicio);
        const std::size_t igual = par.find('=');
        if (!saida.empty() || inicio > 0) saida += '&';
        // "password=abc&grant_type=password" becomes "password=****&grant_type=password": the key
        // decides, so a value that happens to be a secret word stays. A pair without "=" is copied
        // unchanged.
        saida += igual != std::string::npos && chaveSecreta(par.substr(0, igual)) ? par.substr(0, igual + 1) + kMascara
                                                                                   : par;
        inicio = fim + 1;
    }
    return saida;
}

// The line is stored before the sink is called, so `linhas` has it even if the sink raises.
void EstadoConsole::exibirLog(const std::string& texto, CorLinha cor) {
    linhas.push_back({texto, cor});
    if (saida) saida(texto, cor);
}

void EstadoConsole::pendencia(const std::string& recurso, const std::string& identificador,
                              const std::string& mensagem) {
    vStatusCode = 999;
    vRecurso = recurso;
    // No request has been built at this point, so a body left by an earlier step must not be
    // logged with this failure.
    vJsonEnvio.clear();
    vIdentificador = identificador;
    exibirLog(mensagem, CorLinha::Vermelho);
    vErro = true;
}

TrocaProvedor::TrocaProvedor(EstadoConsole& estado) : estado_(estado), httpSettings_(net::defaultSettings()) {
    // A missing or longer limit becomes 30,000 ms: 60,000 is cut to 30,000, while 10,000 stays.
    // setHttpSettings replaces the whole settings and does not apply this cap.
    if (httpSettings_.totalTimeoutMs <= 0 || httpSettings_.totalTimeoutMs > kTempoPorRequisicaoMs)
        httpSettings_.totalTimeoutMs = kTempoPorRequisicaoMs;
}

void TrocaProvedor::setHttpSettings(const net::Settings& settings) { httpSettings_ = settings; }

// Reads one resource of an API, matching its name without case. When several rows match, the
// lowest id_integracao_recurso wins. The address is the API's url followed directly by the
// resource's stored_procedure, with no separator added, so any slash must come from the stored
// values.
ParametrosIntegracao TrocaProvedor::parametros(double AIdAPI, const std::string& ARecurso) const {
    db::Query q;
    q.SQL().setText(
        "select a.id_integracao_api, a.nome as integracao, trim(a.dominio) as operador,\n"
        "       trim(a.usuario) as usuario, trim(orbek_mat.senha_integracao_api(a.id_integracao_api)) as senha,\n"
        "       trim(orbek_mat.token_integracao_api(a.id_integracao_api)) as token, upper(r.nome_recurso) as nome_recurso,\n"
        "       coalesce(a.url, '') || coalesce(r.stored_procedure, '') as recurso, r.id_integracao_recurso,\n"
        "       case when a.usuario is null or orbek_mat.senha_integracao_api(a.id_integracao_api) is null then 1 else 0 end\n"
        "         as sem_credenciais\n"
        "  from orbek_mat.integracao_recurso r\n"
        "  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
        " where a.id_integracao_api = :id_integracao_api\n"
        "   and upper(r.nome_recurso) = upper(:nome_recurso)\n"
        " order by r.id_integracao_recurso\n"
        " limit 1");
    q.ParamByName("id_integracao_api").setAsFloat(AIdAPI);
    q.ParamByName("nome_recurso").setAsString(ARecurso);
    q.Open();
    ParametrosIntegracao p;
    // Cleared before the empty check so that a failed look-up does not leave the previous
    // resource's name behind. The member is mutable because this const method updates it.
    recursoCorrente_.clear();
    // The default result has encontrado false and semCredenciais true, so recursoVerificado
    // reports both problems for a resource that does not exist.
    if (q.IsEmpty()) return p;
    p.encontrado = true;
    p.idIntegracaoApi = q.FieldByName("id_integracao_api").asFloat();
    p.integracao = q.FieldByName("integracao").asString();
    p.operador = q.FieldByName("operador").asString();
    p.usuario = q.FieldByName("usuario").asString();
    p.senha = q.FieldByName("senha").asString();
    p.token = q.FieldByName("token").asString();
    p.nomeRecurso = q.FieldByName("nome_recurso").asString();
    recursoCorrente_ = p.nomeRecurso;
    p.recurso = q.FieldByName("recurso").asString();
    p.idIntegracaoRecurso = q.FieldByName("id_integracao_recurso").asFloat();
    p.semCredenciais = q.FieldByName("sem_credenciais").asInteger() == 1;
    return p;
}

// Both checks run even when the first fails. Each adds its own console line, but the pending
// fields hold only the last failure, so for an absent resource they end as "Recurso Pendente".
bool TrocaProvedor::recursoVerificado(const ParametrosIntegracao& p, const std::string& nome,
                                      const std::string& ARecurso, double AIdAPI) {
    bool ok = true;
    if (p.semCredenciais) {
        estado_.pendencia(nome, "Autenticação Pendente",
                          "Atenção, recurso login não parametrizado no Console de Integração");
        ok = false;
    }
    if (!p.encontrado || p.nomeRecurso != maiusculas(ARecurso)) {
        estado_.pendencia(nome, "Recurso Pendente",
                          "Atenção, recurso " + ARecurso + " não parametrizado na API " +
                              NumeroTexto(AIdAPI) +
                              ", verifique no console de Integração.");
        ok = false;
    }
    return ok;
}

net::Response TrocaProvedor::envia(net::Request request) const {
    // Autenticacao sets one of these two and resets the other, so a request carries at most one
    // authenticator. Before it has succeeded, neither is set and the request keeps whatever the
    // caller gave it.
    if (basica_) request.basicAuth = basica_;
    if (portador_) request.bearerToken = portador_;
    // Zeroed first so that a send that raises leaves 0 and not the status of the previous request.
    estado_.statusResposta = 0;
    net::Response r = net::HttpClient(httpSettings_).send(request);
    estado_.statusResposta = static_cast<int>(r.status);
    return r;
}

// Prepares the authenticator for the requests that follow. It returns true when one is ready,
// returns false when a token could not be obtained, and raises EAbortado when the run is already
// in error. A stored token is tried before a new one is requested.
bool TrocaProvedor::Autenticacao(double AIdAPI, const std::string& ARecurso) {
    const ParametrosIntegracao p = parametros(AIdAPI, ARecurso);
    recursoVerificado(p, "Authenticate", ARecurso, AIdAPI);
    // Tests the run's flag and not the result of the check, so an error left by an earlier step
    // also stops the run here.
    if (estado_.vErro) throw EAbortado();

    // Layouts other than "P" and "X" need no token request: the credentials go with each call.
    if (estado_.layout != "P" && estado_.layout != "X") {
        basica_ = net::BasicAuth{p.usuario, p.senha};
        portador_.reset();
        return true;
    }

    // A stored token serves until 120 minutes after the resource's last logged call.
    {
        db::Query valida;
        valida.SQL().setText(
            "select trim(orbek_mat.token_integracao_api(a.id_integracao_api)) as token,\n"
            "       case when r.ponteiro_integracao ~ '^\\s*\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2}\\s*$'\n"
            "            then case when cast(to_timestamp(trim(r.ponteiro_integracao), 'DD/MM/YYYY HH24:MI:SS') as timestamp)\n"
            "                             + make_interval(mins => :minutos)\n"
            "                           >= cast(to_timestamp(:agora, 'DD/MM/YYYY HH24:MI:SS') as timestamp)\n"
            "                      then 1 else 0 end\n"
            "            else 0 end as vigente\n"
            "  from orbek_mat.integracao_recurso r\n"
            "  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
            " where a.id_integracao_api = :id_integracao_api\n"
            "   and upper(r.nome_recurso) = upper(:nome_recurso)\n"
            " order by r.id_integracao_recurso\n"
            " limit 1");
        // With 120 minutes, a last call at 10:00:00 keeps the token in use up to and including
        // 12:00:00. The pattern test comes before the conversion, so an empty or malformed pointer
        // counts as expired and leads to a new token. The text bound to :agora must have the
        // day-first format the query parses.
        valida.ParamByName("minutos").setAsInteger(kValidadeTokenMinutos);
        valida.ParamByName("agora").setAsString(DataHoraLogIntegracao());
        valida.ParamByName("id_integracao_api").setAsFloat(AIdAPI);
        valida.ParamByName("nome_recurso").setAsString(ARecurso);
        valida.Open();
        if (!valida.IsEmpty() && !valida.FieldByName("token").asString().empty() &&
            valida.FieldByName("vigente").asInteger() == 1) {
            estado_.accessToken = valida.FieldByName("token").asString();
            basica_.reset();
            portador_ = estado_.accessToken;
            return true;
        }
    }

    // Token request.
    net::Request pedido;
    pedido.method = "POST";
    pedido.url = p.recurso;
    // Marks the body as holding the user's password for the HTTP layer, since these credentials
    // travel there and not in an authentication header.
    pedido.bodyCarriesCredentials = true;
    std::string chaveToken;
    if (estado_.layout == "X") {
        pedido.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        // The values are percent-encoded because a raw "&" or "=" in a password would split the
        // form pair.
        pedido.body = "password=" + net::percentEncode(p.senha) + "&username=" + net::percentEncode(p.usuario) +
                      "&grant_type=password";
        chaveToken = "access_token";
    } else {
        net::Json corpo = net::Json::object();
        corpo["operationCode"] = p.operador;
        corpo["userCode"] = p.usuario;
        corpo["uuid"] = p.senha;
        pedido.headers = {{"Content-Type", "application/json"}};
        pedido.body = corpo.dump(-1, ' ', false, net::Json::error_handler_t::replace);
        chaveToken = "token";
    }
    // Masked once, before sending, so that the success log, the failure log and the pending field
    // all use the same text without the password.
    const std::string envioMascarado = MascaraSegredos(*pedido.body);
    const std::string chave = NumeroTexto(estado_.vSequencialRomaneio);
    int status = 0;
    std::string resposta;
    try {
        // The token request carries no authenticator of an earlier run.
        estado_.statusResposta = 0;
        const net::Response r = net::HttpClient(httpSettings_).send(pedido);
        estado_.statusResposta = static_cast<int>(r.status);
        status = static_cast<int>(r.status);
        resposta = r.body;
        const auto lida = comoJson(resposta);
        // The token member decides, not the status: the answer must be an object with a non-blank
        // text under chaveToken. The tests run left to right, and each one makes the next access
        // valid.
        if (!lida || !lida->is_object() || !lida->contains(chaveToken) || !(*lida)[chaveToken].is_string() ||
            AparaTexto((*lida)[chaveToken].get<std::string>()).empty())
            throw FalhaTeste(resposta);
        estado_.accessToken = (*lida)[chaveToken].get<std::string>();
        db::Query grava;
        grava.SQL().setText("update orbek_mat.integracao_api set token = :token where id_integracao_api = :id");
        grava.ParamByName("token").setAsString(estado_.accessToken);
        grava.ParamByName("id").setAsFloat(p.idIntegracaoApi);
        grava.ExecSQL();
        RegistraLogIntegracao(ARecurso, 0, "Atualização Token", MascaraSegredos(resposta), envioMascarado, chave,
                              status, AIdAPI);
    } catch (const std::exception& e) {
        // FalhaTeste carries the raw answer, so what() is used only when no answer body was read;
        // otherwise the masked answer is shown and logged.
        const std::string texto = resposta.empty() ? std::string(e.what()) : MascaraSegredos(resposta);
        estado_.vStatusCode = status;
        estado_.vRecurso = "Authenticate";
        estado_.vJsonEnvio = envioMascarado;
        estado_.vIdentificador = "Validação Token Pendente";
        estado_.exibirLog("Erro ao executar " + texto, CorLinha::Vermelho);
        estado_.vErro = true;
        try {
            // The log row gets the fixed status 999, while vStatusCode above keeps the HTTP
            // status, or 0 when no answer came.
            RegistraLogIntegracao(ARecurso, 0, "Atualização Token Falha", texto, envioMascarado, chave, 999, AIdAPI);
        } catch (const std::exception&) {
            // The failure shown is the token's; a log that cannot be written does not replace it.
        }
        return false;
    }
    // Reached only after the token was obtained, stored and logged, so a failed attempt leaves the
    // previous authenticator as it was.
    basica_.reset();
    portador_ = estado_.accessToken;
    return true;
}

// Runs one operation from look-up to log row. True means the run may go on, which includes "not
// found" for Consulta and a waiting answer; false means a failure the caller must handle;
// EAbortado ends the run after the message was shown.
bool TrocaProvedor::Executa(const Operacao& op, double AIdAPI, const std::string& ARecurso) {
    if (!op.progresso.empty()) estado_.exibirLog(op.progresso, CorLinha::Preto);
    const ParametrosIntegracao p = parametros(AIdAPI, ARecurso);
    bool resultado = true;
    if (!recursoVerificado(p, op.nome, ARecurso, AIdAPI)) {
        // A Sinaliza operation still goes on to the request, but its result stays false even if
        // the provider accepts it. The other styles stop here.
        resultado = false;
        if (op.estilo != EstiloFalha::Sinaliza) throw EAbortado();
    }

    std::string url = p.recurso;
    // The markers are replaced in key order, as std::map sorts them. A marker that is the
    // beginning of another is therefore replaced first and would spoil the longer one, so markers
    // must not overlap.
    for (const auto& [marcador, valor] : op.marcadores) {
        const std::string codificado = net::percentEncode(valor);
        // The search resumes after the inserted value, so a value that contains its own marker is
        // not replaced again, which would loop forever. An empty marker is skipped because it
        // would match everywhere.
        for (std::size_t at = url.find(marcador); !marcador.empty() && at != std::string::npos;
             at = url.find(marcador, at + codificado.size()))
            url.replace(at, marcador.size(), codificado);
    }
    if (!op.chaveUrl.empty()) url += op.separadorChave + net::percentEncode(op.chaveUrl);
    url += op.consultaUrl;

    // Built outside the try block: an exception from corpo() goes straight to the caller, with no
    // failure line or pending fields. Without a callback the request carries "{}", also for GET.
    const net::Json corpo = op.corpo ? op.corpo() : net::Json::object();
    net::Request request;
    request.method = op.metodo;
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = corpo.dump(-1, ' ', false, net::Json::error_handler_t::replace);
    // Order of preference for the logged text: the address, then envioLog, then the real body. An
    // operation whose body should not be logged in full sets envioLog.
    const std::string envio = op.envioPelaUrl ? url : op.envioLog.empty() ? *request.body : op.envioLog;
    const std::string envioPendente = op.envioPelaUrl ? "Apenas url: " + url : envio;

    int status = 0;
    std::string resposta;
    const std::string identificacaoPendente =
        op.identificacaoPendente.empty() ? op.identificacao + " Pendente" : op.identificacaoPendente;
    // Fills the fields from which the caller logs an aborted step. It captures by reference, so it
    // records the status as it is when called: 0 if the send raised.
    auto pendente = [&](const std::string& texto) {
        estado_.vStatusCode = status;
        estado_.vRecurso = op.nome;
        estado_.vJsonEnvio = envioPendente;
        estado_.vIdentificador = identificacaoPendente;
        estado_.vJsonRetorno = texto;
    };
    auto registraRecusa = [&](const std::string& texto) {
        if (!op.registraRecusa) return;
        pendente(texto);
        // The styles that use this do not raise, so a log row that cannot be written becomes one
        // more console line and does not change the operation's result.
        try {
            RegistraLogIntegracao(ARecurso, op.tipoLog, identificacaoPendente, texto, envioPendente, op.chaveLog,
                                  status, AIdAPI);
        } catch (const std::exception& e) {
            estado_.exibirLog(e.what(), CorLinha::Vermelho);
        }
    };
    try {
        const net::Response r = envia(request);
        status = static_cast<int>(r.status);
        resposta = r.body;
        // An answer such as [1,2] fails here even with status 200. Text that does not parse goes
        // on, and the success test judges it.
        if (const auto lida = comoJson(resposta); lida && !lida->is_object())
            throw FalhaTeste("Resposta fora do padrão esperado (não é um objeto JSON): " + resposta);
        const bool sucesso = op.sucesso ? op.sucesso(status, resposta) : status == 200;
        // Asked only after the success test has failed, so an answer that passes both tests counts
        // as a success.
        if (!sucesso && op.aguarda && op.aguarda(status, resposta)) {
            estado_.exibirLog(op.linhaAguarda, CorLinha::Destaque);
            return resultado;
        }
        if (!sucesso) {
            switch (op.estilo) {
            case EstiloFalha::Consulta:
                return true;  // not found: nothing written
            case EstiloFalha::Sinaliza:
                estado_.exibirLog(resposta, CorLinha::Vermelho);
                estado_.vErro = true;
                registraRecusa(resposta);
                return resultado;
            case EstiloFalha::Engole:
                // Without swallowFalhaTeste, a refusal by the provider shows its line and still
                // returns true; a transport or write error in the same operation goes to the
                // handler below and returns false.
                if (!op.swallowFalhaTeste) {
                    estado_.exibirLog(op.linhaFalhaTeste ? op.linhaFalhaTeste(status, resposta) : resposta,
                                      CorLinha::Vermelho);
                    registraRecusa(resposta);
                    return true;
                }
                throw FalhaTeste(resposta);
            case EstiloFalha::Aborta:
                throw FalhaTeste(resposta);
            }
        }
        estado_.vStatusCode = status;
        // The database writes come before the success line and the log row, so neither announces a
        // success whose writes failed. If grava raises, the handler below treats the operation as
        // failed although the provider accepted it.
        if (op.grava) op.grava(resposta);
        if (!op.linhaSucesso.empty()) estado_.exibirLog(op.linhaSucesso, op.corSucesso);
        if (op.registraSucesso)
            RegistraLogIntegracao(ARecurso, op.tipoLog, op.identificacao + " Concluído", resposta, envio, op.chaveLog,
                                  status, AIdAPI);
        return resultado;
    } catch (const EAbortado&) {
        throw;
    } catch (const std::exception& e) {
        // An answer already read takes precedence over the exception's own text, also when the
        // exception came from a later step such as grava.
        const std::string texto = resposta.empty() ? std::string(e.what()) : resposta;
        const std::string linha = "Atenção! Falha " + (op.passo.empty() ? op.nome : op.passo) + " - " + texto +
                                  op.sufixoFalha;
        if (op.estilo == EstiloFalha::Engole) {
            estado_.exibirLog(linha, CorLinha::Vermelho);
            registraRecusa(texto);
            return false;
        }
        pendente(texto);
        estado_.exibirLog(linha, CorLinha::Vermelho);
        if (op.estilo == EstiloFalha::Sinaliza) {
            estado_.vErro = true;
            registraRecusa(texto);
            return false;
        }
        // Aborta and Consulta end here. The pending fields are already filled, so the code that
        // catches the abort can write the log row from them.
        throw EAbortado();
    }
}

// The specific codes are tested before the general range: 404 points to the address, 401 to the
// credentials, and 422 gets the plain message. A status outside 400 to 499, such as 500 or 0,
// returns without raising.
void TrocaProvedor::VerificaStatusHTTP(int StatusCode) {
    if (StatusCode == 400 || StatusCode == 404)
        throw std::runtime_error("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (StatusCode == 401)
        throw std::runtime_error("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (StatusCode == 403) throw std::runtime_error("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (StatusCode >= 400 && StatusCode <= 499) throw std::runtime_error("Falha de Comunicação");
}

void TrocaProvedor::RegistraLogIntegracao(const std::string& ARecurso, int Kind, const std::string& Identificador,
                                          const std::string& JsonRetorno, const std::string& JsonEnvio,
                                          const std::string& Chave, int StatusCode, double AIdAPI) {
    // This look-up also changes recursoCorrente_, which then names the resource just logged, or is
    // empty if it was not found.
    const ParametrosIntegracao p = parametros(AIdAPI, ARecurso);
    if (!p.encontrado) return;  // a title that is not a configured resource leaves no row
    LogIntegracao log;
    log.idRecurso = p.idIntegracaoRecurso;
    log.identificador = IdentificadorLog(Identificador, Kind);
    log.chave = Chave;
    log.status = StatusCode;
    log.envio = JsonEnvio;
    log.retorno = JsonRetorno;
    if (estado_.layout == "T") log.mensagem = estado_.vMsgRetorno;
    // The route import moves its own pointer.
    log.movePonteiro = !IgualSemCaixa(ARecurso, "obterRotas");
    GravaLogIntegracao(db::databaseByAlias(db::kDataBaseAlias), log);
}

// Any failure gives an empty text, so callers cannot tell a missing field from a blank one or from
// an answer that is not a JSON object.
std::string TrocaProvedor::getCamposJsonString(const std::string& json, const std::string& value) {
    try {
        const auto lida = comoJson(json);
        if (!lida || !lida->is_object()) return {};
        return buscaCampo(*lida, AparaTexto(value));
    } catch (...) {
        return {};
    }
}

double TrocaProvedor::Sequence(const std::string& ANome_Sequence) { return ProximaSequencia(ANome_Sequence); }

// Shared by the three order checks. The query must take both parameters and return exactly one row
// with `recusa` as 1 or 0; there is no empty check because a "select case when exists" without a
// from clause always gives a row. True means the order is refused and the message has been shown.
bool TrocaProvedor::pedidoRecusado(const char* sql, double CodigoEmpresa, double SequencialPedido,
                                   const char* mensagem) {
    db::Query q;
    q.SQL().setText(sql);
    q.ParamByName("codigo_empresa").setAsFloat(CodigoEmpresa);
    q.ParamByName("sequencial_pedido").setAsFloat(SequencialPedido);
    q.Open();
    const bool recusa = q.FieldByName("recusa").asInteger() == 1;
    if (recusa) estado_.exibirLog(mensagem, CorLinha::Vermelho);
    return recusa;
}

// The case is inverted compared with the other two checks: here a missing row is the reason to
// refuse.
bool TrocaProvedor::PedidoForaDaEmpresa(double CodigoEmpresa, double SequencialPedido) {
    return pedidoRecusado(
        "select case when exists (select 1 from orbek_ven.pedido p where p.codigo_empresa = :codigo_empresa\n"
        "                            and p.sequencial_pedido = :sequencial_pedido) then 0 else 1 end as recusa",
        CodigoEmpresa, SequencialPedido, "Pedido não é da empresa corrente");
}

// The inner join requires the romaneio row to exist, so an order with a null sequencial_romaneio
// is not refused.
bool TrocaProvedor::PedidoVinculadoRomaneio(double CodigoEmpresa, double SequencialPedido) {
    return pedidoRecusado(
        "select case when exists (select 1 from orbek_ven.romaneio r\n"
        "                           join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        "                          where p.codigo_empresa = :codigo_empresa\n"
        "                            and p.sequencial_pedido = :sequencial_pedido) then 1 else 0 end as recusa",
        CodigoEmpresa, SequencialPedido, "Pedido já está vinculado a um romaneio");
}

// An order that does not exist gives 0 here and passes as not cancelled; PedidoForaDaEmpresa is
// the check that catches it.
bool TrocaProvedor::PedidoCancelado(double CodigoEmpresa, double SequencialPedido) {
    return pedidoRecusado(
        "select case when exists (select 1 from orbek_ven.pedido p where p.codigo_empresa = :codigo_empresa\n"
        "                            and p.sequencial_pedido = :sequencial_pedido\n"
        "                            and p.situacao in ('C', 'R')) then 1 else 0 end as recusa",
        CodigoEmpresa, SequencialPedido, "Pedido cancelado");
}

}  // namespace orbek::monitoramento
