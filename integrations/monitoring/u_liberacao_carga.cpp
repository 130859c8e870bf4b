/*
 * Carries one loading list through its load liberation at the route provider by describing each
 * step as an Operacao and handing it to TrocaProvedor::Executa. The shared builder fills in what
 * the steps have in common, including the callback that writes the new monitoring state, and each
 * step then adds its own success test and texts. Confirmation is the one step with a body, built
 * from the route points; the others address the trip through idRota. Both pontos and idRota
 * therefore have to be set before a step is called.
 */
#include "integrations/monitoring/u_liberacao_carga.h"

#include "platform/db/query.h"

#include <stdexcept>

namespace orbek::monitoramento {

namespace {

constexpr const char* kMarcadorRota = ":idRoute";

// The answer's top-level "status"; an answer that is not an object holding it fails the step.
std::string statusDaResposta(const std::string& resposta) {
    net::Json lida;
    try {
        // Text that is not JSON fails the step with the raw answer as the exception's message, so
        // the provider's own words are what gets reported.
        lida = net::parseAnswer(resposta);
    } catch (const net::Json::exception&) {
        throw std::runtime_error(resposta);
    }
    if (!lida.is_object() || !lida.contains("status") || lida["status"].is_null()) throw std::runtime_error(resposta);
    // A string is returned without its quotes, because dump() would give "\"DONE\"" and the
    // comparisons with DONE and REVERTED would never match; a number such as 3 becomes "3".
    return lida["status"].is_string() ? lida["status"].get<std::string>() : lida["status"].dump();
}

}  // namespace

std::vector<PontoRota> PontosRotaRomaneio(int CodigoEmpresa, double SequencialRomaneio) {
    db::Query q;
    // Grouping leaves one row per pair, so two orders going to the same point send it once. The
    // ordering makes the first row, whose route the confirmation uses, the same on every run.
    q.SQL().setText(
        "select p.rota_monitoramento_id, p.rota_monitoramento_poi\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        " where r.codigo_empresa = :codigo_empresa and r.sequencial_romaneio = :sequencial_romaneio\n"
        "   and p.rota_monitoramento_poi is not null\n"
        " group by p.rota_monitoramento_id, p.rota_monitoramento_poi\n"
        " order by p.rota_monitoramento_id, p.rota_monitoramento_poi");
    q.ParamByName("codigo_empresa").setAsInteger(CodigoEmpresa);
    q.ParamByName("sequencial_romaneio").setAsFloat(SequencialRomaneio);
    q.Open();
    std::vector<PontoRota> pontos;
    for (q.First(); !q.Eof(); q.Next())
        pontos.push_back({q.FieldByName("rota_monitoramento_id").asString(),
                          q.FieldByName("rota_monitoramento_poi").asString()});
    return pontos;
}

void GravaStatusMonitoramento(int CodigoEmpresa, double SequencialRomaneio, int status) {
    db::Query q;
    q.SQL().setText(
        "update orbek_ven.romaneio set status_monitoramento = :status\n"
        " where codigo_empresa = :codigo_empresa and sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("status").setAsInteger(status);
    q.ParamByName("codigo_empresa").setAsInteger(CodigoEmpresa);
    q.ParamByName("sequencial_romaneio").setAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

// The pairs (7, A) and (7, B) give [{"idRoute":"7","pois":["A","B"]}]. The route comes from the
// first pair alone, so the list is expected to hold a single route; an empty list gives an empty
// idRoute and an empty pois array.
net::Json LiberacaoCarga::CorpoConfirmacao(const std::vector<PontoRota>& pontos) {
    net::Json objeto = net::Json::object();
    objeto["idRoute"] = pontos.empty() ? std::string() : pontos.front().rota;
    net::Json pois = net::Json::array();
    for (const PontoRota& p : pontos) pois.push_back(p.poi);
    objeto["pois"] = pois;
    return net::Json::array({objeto});
}

// What every step of the route provider shares: its name, texts, method, the state a success
// writes and the loading list as the log key; the steps addressed by the route (all but the
// confirmation) replace ":idRoute", log the address and end their failure line with the answer.
Operacao LiberacaoCarga::operacao(const char* nome, const char* identificacao, const char* progresso,
                                  const char* metodo, int estadoFinal, bool pelaRota) const {
    Operacao op;
    op.nome = nome;
    op.identificacao = identificacao;
    op.progresso = progresso;
    op.metodo = metodo;
    // The company and loading list are read when the callback runs, not when it is built, and it
    // captures this, so the object has to outlive the call to Executa.
    op.grava = [this, estadoFinal](const std::string&) {
        GravaStatusMonitoramento(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio, estadoFinal);
    };
    op.chaveLog = NumeroTexto(estado_.vSequencialRomaneio);
    if (pelaRota) {
        // The route id is copied here, so changing idRota after the operation is built has no
        // effect on it.
        op.marcadores = {{kMarcadorRota, idRota}};
        op.envioPelaUrl = true;
        op.sufixoFalha.clear();
    }
    return op;
}

bool LiberacaoCarga::ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("confirmarCarregamento", "Confirmação de Careregamento", "Enviando Carregamento dos Pedidos",
                           "POST", 1, false);
    op.corpo = [this] { return CorpoConfirmacao(pontos); };
    op.linhaSucesso = "Carregamento de Pedidos confirmado";
    op.passo = "na Confirmação do Carregamento de Pedidos";
    // Set after the builder, which leaves the suffix alone for this step because pelaRota is
    // false.
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool LiberacaoCarga::LiberarViagem(double AIdAPI, const std::string& ARecurso) {
    Operacao op =
        operacao("liberarViagem", "Liberação de Viagem", "Enviando Liberação de Viagem", "POST", 2, true);
    // Only 202 counts: the provider has accepted the request but not finished it, so even a 200 is
    // no success here. State 2 therefore means requested, and ConsultarLiberacaoViagem finds out
    // whether it was done.
    op.sucesso = [](int status, const std::string&) { return status == 202; };
    op.linhaSucesso =
        "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema "
        "de monitoramento";
    op.corSucesso = CorLinha::Destaque;
    op.passo = "na Liberação da Viagem";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool LiberacaoCarga::ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("ConsultarLiberacaoViagem", "Processo de Liberação de Viagem",
                           "Consultando Liberação de Viagem", "GET", 3, true);
    // The HTTP status is not tested: the answer's "status" tells.
    op.sucesso = [](int, const std::string& resposta) { return statusDaResposta(resposta) == "DONE"; };
    // Any answer with a status other than DONE is treated as still pending, so the query can be
    // repeated until the provider finishes.
    op.aguarda = [](int, const std::string&) { return true; };
    op.linhaAguarda = "Processo de Liberação Viagem pendente no Pathfind";
    op.linhaSucesso = "Processo de Liberação de Viagem Concluído";
    op.passo = "na Liberação da Viagem";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool LiberacaoCarga::ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("ReverterLiberacaoViagem", "Processo de Cancelamento da Liberação de Viagem",
                           "Cancelando Liberação de Viagem", "POST", 0, true);
    op.estilo = EstiloFalha::Engole;
    op.swallowFalhaTeste = false;
    // The answer's status decides, not the HTTP code; only REVERTED takes the loading list back to
    // state 0, from where it can be confirmed again.
    op.sucesso = [](int, const std::string& resposta) { return statusDaResposta(resposta) == "REVERTED"; };
    op.linhaFalhaTeste = [](int status, const std::string& resposta) {
        return "statuscode: " + std::to_string(status) + " error: " + resposta;
    };
    op.linhaSucesso = "Liberação de Viagem Cancelada";
    op.passo = "no Cancelamento da Liberação da Viagem";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

}  // namespace orbek::monitoramento
