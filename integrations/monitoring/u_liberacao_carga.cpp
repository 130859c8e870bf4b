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
        lida = net::Json::parse(resposta);
    } catch (const net::Json::exception&) {
        throw std::runtime_error(resposta);
    }
    if (!lida.is_object() || !lida.contains("status") || lida["status"].is_null()) throw std::runtime_error(resposta);
    return lida["status"].is_string() ? lida["status"].get<std::string>() : lida["status"].dump();
}

}  // namespace

std::vector<PontoRota> PontosRotaRomaneio(int CodigoEmpresa, double SequencialRomaneio) {
    db::Query q;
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

net::Json LiberacaoCarga::CorpoConfirmacao(const std::vector<PontoRota>& pontos) {
    net::Json objeto = net::Json::object();
    objeto["idRoute"] = pontos.empty() ? std::string() : pontos.front().rota;
    net::Json pois = net::Json::array();
    for (const PontoRota& p : pontos) pois.push_back(p.poi);
    objeto["pois"] = pois;
    return net::Json::array({objeto});
}

std::string LiberacaoCarga::chave() const { return NumeroTexto(estado_.vSequencialRomaneio); }

bool LiberacaoCarga::ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso) {
    Operacao op;
    op.nome = "confirmarCarregamento";
    op.identificacao = "Confirmação de Careregamento";
    op.progresso = "Enviando Carregamento dos Pedidos";
    op.metodo = "POST";
    op.corpo = [this] { return CorpoConfirmacao(pontos); };
    op.grava = [this](const std::string&) {
        GravaStatusMonitoramento(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio, 1);
    };
    op.linhaSucesso = "Carregamento de Pedidos confirmado";
    op.chaveLog = chave();
    op.passo = "na Confirmação do Carregamento de Pedidos";
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool LiberacaoCarga::LiberarViagem(double AIdAPI, const std::string& ARecurso) {
    Operacao op;
    op.nome = "liberarViagem";
    op.identificacao = "Liberação de Viagem";
    op.progresso = "Enviando Liberação de Viagem";
    op.metodo = "POST";
    op.marcadores = {{kMarcadorRota, idRota}};
    op.sucesso = [](int status, const std::string&) { return status == 202; };
    op.grava = [this](const std::string&) {
        GravaStatusMonitoramento(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio, 2);
    };
    op.linhaSucesso =
        "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema "
        "de monitoramento";
    op.corSucesso = CorLinha::Destaque;
    op.chaveLog = chave();
    op.envioPelaUrl = true;
    op.passo = "na Liberação da Viagem";
    op.sufixoFalha.clear();
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool LiberacaoCarga::ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
    Operacao op;
    op.nome = "ConsultarLiberacaoViagem";
    op.identificacao = "Processo de Liberação de Viagem";
    op.progresso = "Consultando Liberação de Viagem";
    op.metodo = "GET";
    op.marcadores = {{kMarcadorRota, idRota}};
    // The HTTP status is not tested: the answer's "status" tells.
    op.sucesso = [](int, const std::string& resposta) { return statusDaResposta(resposta) == "DONE"; };
    op.aguarda = [](int, const std::string&) { return true; };
    op.linhaAguarda = "Processo de Liberação Viagem pendente no Pathfind";
    op.grava = [this](const std::string&) {
        GravaStatusMonitoramento(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio, 3);
    };
    op.linhaSucesso = "Processo de Liberação de Viagem Concluído";
    op.chaveLog = chave();
    op.envioPelaUrl = true;
    op.passo = "na Liberação da Viagem";
    op.sufixoFalha.clear();
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool LiberacaoCarga::ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
    Operacao op;
    op.nome = "ReverterLiberacaoViagem";
    op.identificacao = "Processo de Cancelamento da Liberação de Viagem";
    op.progresso = "Cancelando Liberação de Viagem";
    op.metodo = "POST";
    op.estilo = EstiloFalha::Engole;
    op.swallowFalhaTeste = false;
    op.marcadores = {{kMarcadorRota, idRota}};
    op.sucesso = [](int, const std::string& resposta) { return statusDaResposta(resposta) == "REVERTED"; };
    op.linhaFalhaTeste = [](int status, const std::string& resposta) {
        return "statuscode: " + std::to_string(status) + " error: " + resposta;
    };
    op.grava = [this](const std::string&) {
        GravaStatusMonitoramento(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio, 0);
    };
    op.linhaSucesso = "Liberação de Viagem Cancelada";
    op.chaveLog = chave();
    op.envioPelaUrl = true;
    op.passo = "no Cancelamento da Liberação da Viagem";
    op.sufixoFalha.clear();
    return troca_.Executa(op, AIdAPI, ARecurso);
}

}  // namespace orbek::monitoramento
