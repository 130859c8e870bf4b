#pragma once
// Rules of the monitoring requests of a purchase order, without widgets: which request a button
// follows, the pending check and the copy of the platform's answer into a request row.
#include "integrations/monitoringplatform/u_nice_planet_api.h"
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The button that asked: the main property's, the receiving property's, or "new request".
enum class BotaoMonitoramento { Principal, Recebimento, Nova };

// A request of the list as the rules see it (the list is newest first).
struct SolicitacaoListada {
    double idPropriedade = 0;
    std::string situacaoSolicitacao;  // "0".."3"
    bool temMonitoramento = false;    // the platform gave its monitoring number
};

// The request to query instead of asking for a new one: the newest request of the property in
// question when it is still open (state 0 or 1), unless the button is "new request". Index into
// the list; nullopt for the new-request path.
std::optional<int> SolicitacaoAConsultar(const std::vector<SolicitacaoListada>& lista, BotaoMonitoramento botao,
                                         double propriedade);

// True when the list holds a request of the property without monitoring number that is not
// closed as refused (state 3): a refused or failed request does not block asking again.
bool HaSolicitacaoPendente(const std::vector<SolicitacaoListada>& lista, double propriedade);

// Copies the request fields of the platform's answer into a request row being edited or inserted:
// request id, request state and its text, message.
void CopiaSolicitacao(const TMonitoramento& m, db::DataSet& linha);
// Copies the conclusion of an answered request: monitoring number, its state and text, and the
// conclusion date (a new request carries none of them).
void CopiaConclusao(const TMonitoramento& m, db::DataSet& linha);
// Copies the monitoring's details (biome, coordinates, opinion, dates, file link and the rest).
void CopiaMonitoramento(const TMonitoramento& m, db::DataSet& linha);

} // namespace orbek
