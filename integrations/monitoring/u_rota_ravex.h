#pragma once
// The Ravex routes (layout "X"): the route import of the console's "Processa Retorno" and the route
// cancellation of "Cancela Rota".
//
// The import asks Ravex for the routes of a one-day window that starts at the resource's pointer and
// turns each route into a route record and a released loading list for the route's vehicle, then
// attaches the route's orders to it. Each route is one unit (its record, loading list and accepted
// orders stay together or not at all), inside the caller's transaction when one is open. A route
// already on a loading list of the company is skipped, so a window fetched again makes no second
// loading list. The pointer moves to the window's end, never past the time of the run, only after a
// complete import.
//
// The cancellation cancels the route chosen by the caller at Ravex, then its orders; nothing is sent
// without one.
#include "integrations/monitoring/u_troca_provedor.h"

#include <string>

namespace orbek::monitoramento {

class RotaRavex {
public:
    RotaRavex(TrocaProvedor& troca, EstadoConsole& estado);

    // The route's Ravex id, set by the caller before "Cancela Rota".
    std::string vidRetornoRoteirizador;
    // The route being imported (its Ravex id) and the loading list made for it; after an import,
    // the last ones.
    std::string vIdRota;
    double vSequencialRomaneio = 0;

    // "Processa Retorno": true when the routes were read (also when a route stopped at a rejected
    // order); the silent abort (EAbortado) on failure.
    bool obterRotas(const std::string& ARecurso, double AIdAPI);
    // The orders of route vIdRota attached to loading list vSequencialRomaneio: true when every one
    // was; the silent abort when the route's orders cannot be read.
    bool obterItensRota(const std::string& ARecurso, const std::string& APlaca, double idRetornoRoterizador,
                        double AIdAPI);
    // The active vehicle of the plate (dashes and blanks ignored on both sides). None: the
    // inconsistency row (kept), its red line and the silent abort.
    int BuscarEquipamentoPlaca(const std::string& APlaca, int CodigoEmpresa, double SequencialRomaneio);

    bool cancelarRota(const std::string& ARecurso, double AIdAPI);
    bool cancelarPedido(const std::string& ARecurso, double AIdAPI);
    // The run of "Cancela Rota" after validation and authentication.
    void CancelaRotas(double AIdAPI);

private:
    // One route of the answer: false when an order of it was rejected.
    bool importaRota(const net::Json& rota, double AIdAPI);
    Operacao cancelamento(const char* nome, const char* progresso) const;
    TrocaProvedor& troca_;
    EstadoConsole& estado_;
};

}  // namespace orbek::monitoramento
