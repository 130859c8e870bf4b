#include "integrations/monitoring/u_rota_ravex.h"

#include "integrations/monitoring/u_viagem_faturada_ravex.h"

namespace orbek::monitoramento {

RotaRavex::RotaRavex(TrocaProvedor& troca, EstadoConsole& estado) : troca_(troca), estado_(estado) {}

Operacao RotaRavex::cancelamento(const char* nome, const char* progresso) const {
    Operacao op = ViagemFaturadaRavex::operacao(nome, "Cancelamento da Roteirização", "PUT", EstiloFalha::Aborta);
    op.progresso = progresso;
    op.marcadores = {{":roteiro_integracao_ravex", vidRetornoRoteirizador}};
    op.envioLog = "{}";
    op.chaveLog = vidRetornoRoteirizador;
    return op;
}

bool RotaRavex::cancelarPedido(const std::string& ARecurso, double AIdAPI) {
    Operacao op = cancelamento("cancelarPedido", "Cancelando Pedidos...");
    op.linhaSucesso = "Roteirização Cancelada com sucesso...";
    op.passo = "no Cancelamento dos Pedidos da Roteirização";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool RotaRavex::cancelarRota(const std::string& ARecurso, double AIdAPI) {
    Operacao op = cancelamento("cancelarRota", "Cancelando Rota...");
    op.passo = "no Cancelamento da Roteirização";
    if (!troca_.Executa(op, AIdAPI, ARecurso)) return false;
    try {
        return cancelarPedido("cancelarPedido", AIdAPI);
    } catch (const EAbortado&) {
        // The orders' failure is the route cancel's failure too.
        estado_.exibirLog("Atenção! Falha no Cancelamento da Roteirização - " + estado_.vJsonRetorno +
                              ", verifique no console de integração",
                          CorLinha::Vermelho);
        throw;
    }
}

void RotaRavex::CancelaRotas(double AIdAPI) {
    // Without a chosen route nothing is cancelled (route "0" was sent).
    if (vidRetornoRoteirizador.empty()) {
        estado_.pendencia("cancelarRota", "Cancelamento da Roteirização Pendente",
                          "Atenção! Nenhuma rota escolhida para o cancelamento: nada foi enviado à Ravex");
        return;
    }
    cancelarRota("cancelarRota", AIdAPI);
}

}  // namespace orbek::monitoramento
