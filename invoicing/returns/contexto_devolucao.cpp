/*
 * Keeps one process-wide pointer to the open returns screen's context, and copies that context's
 * answers into the plain record the instruction screen reads.
 */
#include "invoicing/returns/contexto_devolucao.h"

namespace orbek {

namespace {
ContextoDevolucao* aberta = nullptr;
}

ContextoDevolucao* F_DevolucaoMercadoria() { return aberta; }
void RegistraDevolucaoMercadoria(ContextoDevolucao* Contexto) { aberta = Contexto; }

EstadoDevolucao EstadoDe(const ContextoDevolucao& C) {
    EstadoDevolucao e;
    e.Tipo = C.TipoDevolucao();
    e.Extensao = C.Extensao();
    e.QuebraPeso = C.QuebraPeso();
    e.PedidoAgrupado = C.PedidoAgrupado();
    e.SequencialPedido = C.SequencialPedido();
    e.IdDevolucaoPedido = C.IdDevolucaoPedido();
    e.Composicao = C.Composicao();
    // Totais is asked once, so the five sums below come from the same computation.
    const TotaisDevolucao t = C.Totais();
    e.TotalGeral = t.TotalGeral;
    e.TotalDesconto = t.TotalDesconto;
    e.TotalDesconto2 = t.TotalDesconto2;
    e.TotalValorIcmsSt = t.TotalValorIcmsSt;
    e.DescontoSobrepreco = t.DescontoSobrepreco;
    e.CodigoInstrucaoIntegral = C.CodigoInstrucaoIntegral();
    return e;
}

void ContextoDevolucaoValores::DevolveItem(std::size_t Indice) {
    // With three items, index 3 leaves the list alone, while index 1 moves the old item 2 down to
    // 1.
    if (Indice < itens.size()) itens.erase(itens.begin() + static_cast<std::ptrdiff_t>(Indice));
}

} // namespace orbek
