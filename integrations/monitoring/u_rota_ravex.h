#pragma once
// The Ravex route cancellation (layout "X", the console's "Cancela Rota"): the route chosen by the
// caller is cancelled at Ravex, then its orders. The route comes from the routing screen that lists
// the imported routes; nothing is sent without one.
#include "integrations/monitoring/u_troca_provedor.h"

#include <string>

namespace orbek::monitoramento {

class RotaRavex {
public:
    RotaRavex(TrocaProvedor& troca, EstadoConsole& estado);

    // The route's Ravex id, set by the caller before "Cancela Rota".
    std::string vidRetornoRoteirizador;

    bool cancelarRota(const std::string& ARecurso, double AIdAPI);
    bool cancelarPedido(const std::string& ARecurso, double AIdAPI);
    // The run of "Cancela Rota" after validation and authentication.
    void CancelaRotas(double AIdAPI);

private:
    Operacao cancelamento(const char* nome, const char* progresso) const;
    TrocaProvedor& troca_;
    EstadoConsole& estado_;
};

}  // namespace orbek::monitoramento
