#pragma once
// What the trip-monitoring console's tests share: a console for a company and loading list, shown
// as the e-document manager prepares it, and the search of a line of a colour.
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"

#include <string>

namespace orbek::test {

inline ui::FormRef<monitoramento::TF_IntegracaoMonitoramentoViagens> abreConsoleViagens(int empresa, double romaneio,
                                                                                       const net::Settings& http) {
    auto* c = ui::create<monitoramento::TF_IntegracaoMonitoramentoViagens>(nullptr, http);
    c->estado.vCodigoEmpresa = empresa;
    c->estado.vSequencialRomaneio = romaneio;
    c->FormShow(nullptr);
    return ui::FormRef<monitoramento::TF_IntegracaoMonitoramentoViagens>(c);
}

inline bool mostrouLinha(const monitoramento::TF_IntegracaoMonitoramentoViagens& c, const std::string& texto,
                         monitoramento::CorLinha cor) {
    for (const monitoramento::LinhaConsole& l : c.estado.linhas)
        if (l.texto == texto && l.cor == cor) return true;
    return false;
}

}  // namespace orbek::test
