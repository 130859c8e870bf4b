/*
 * Answers monitoring requests locally with a fixed refusal, using neither the database reference
 * nor the network.
 */
#include "integrations/u_nice_planet_api.h"

#include "platform/ui/messages.h"

namespace orbek {

tNicePlanetAPI::tNicePlanetAPI(db::Database& Database) : database_(Database) {}

std::string tNicePlanetAPI::MotivoIndisponivel() const {
    return "A integração com a plataforma de monitoramento socioambiental (NicePlanet) ainda não está "
           "disponível nesta versão.";
}

TMonitoramento tNicePlanetAPI::obterMonitoramento(const std::string&, const std::string&, double,
                                                  const std::string& idSolicitacao, bool exibirMensagem,
                                                  const std::string&, const std::string&, double) {
    TMonitoramento r;
    r.smessage = MotivoIndisponivel();
    r.status_monitoramento = "0";
    r.status_monitoramento_descricao = "Em Aberto";
    // Only a new request gets a request state. One that already has an id gets it back with both
    // status_solicitacao fields left empty, so a caller must not read an empty state as an answer
    // about that request.
    if (idSolicitacao.empty()) {
        r.status_solicitacao = "3";
        r.status_solicitacao_descricao = "Dados Insuficientes";
    } else {
        r.idSolicitacao = idSolicitacao;
    }
    if (exibirMensagem) ui::warning(QString::fromStdString(r.smessage));
    return r;
}

} // namespace orbek
