#pragma once
// The route provider's load liberation (layout "P"): the trip of a loading list is a route planned
// beforehand at the provider, every order carrying its route id and point of interest. The console
// confirms the loading, asks for the liberation, queries it and can revert it; each step is a table
// of the provider exchange's one routine and moves orbek_ven.romaneio.status_monitoramento
// 0 -> 1 -> 2 -> 3 -> 0.
#include "integrations/monitoring/u_troca_provedor.h"

#include <string>
#include <vector>

namespace orbek::monitoramento {

// A distinct pair of route id and point of interest of the loading list's orders.
struct PontoRota {
    std::string rota, poi;
};

// The pairs of the loading list's orders that have a point of interest, in route and point order
// (Q_ValidaRotaMonitoramentoPOI).
std::vector<PontoRota> PontosRotaRomaneio(int CodigoEmpresa, double SequencialRomaneio);

// Writes the loading list's monitoring state.
void GravaStatusMonitoramento(int CodigoEmpresa, double SequencialRomaneio, int status);

class LiberacaoCarga {
public:
    LiberacaoCarga(TrocaProvedor& troca, EstadoConsole& estado) : troca_(troca), estado_(estado) {}

    // Route id of the trip (the loading list's first order; "0" when it has none) and the points
    // of the confirmation.
    std::string idRota = "0";
    std::vector<PontoRota> pontos;

    // Each takes the API id and the resource name passed by the console; false or the silent
    // abort (EAbortado) on failure, as the exchange's styles say.
    bool ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso);     // state 1
    bool LiberarViagem(double AIdAPI, const std::string& ARecurso);             // state 2
    bool ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso);  // state 3
    bool ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso);   // state 0

    // The confirmation's body: one object with "idRoute" and the "pois", inside an array.
    static net::Json CorpoConfirmacao(const std::vector<PontoRota>& pontos);

private:
    Operacao operacao(const char* nome, const char* identificacao, const char* progresso, const char* metodo,
                      int estadoFinal, bool pelaRota) const;
    TrocaProvedor& troca_;
    EstadoConsole& estado_;
};

}  // namespace orbek::monitoramento
