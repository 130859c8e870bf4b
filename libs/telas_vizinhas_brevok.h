#pragma once
// The one implementation of the receivables screens' view of their neighbours in libBrevok: it
// sees every folder of the library, so each screen that the receivables read answers here.
#include "invoicing/notes/u_faturamento_nota_saida.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/returns/contexto_devolucao.h"
#include "outgoing/u_nota_avulsa.h"
#include "receivables/telas_vizinhas_receber.h"

namespace orbek {

class TelasVizinhasBrevok : public TelasVizinhasReceber {
public:
    bool NotaFaturadaAberta() const override { return F_Nota_Faturada() != nullptr; }
    double NotaFaturadaAtual() const override {
        TelaNotaFaturada* f = F_Nota_Faturada();
        return f ? f->NotaAtual() : 0;
    }
    double PedidoNotaFaturadaAtual() const override {
        TelaNotaFaturada* f = F_Nota_Faturada();
        return f ? f->PedidoAtual() : 0;
    }
    // The outgoing-note record form is open while it shows a note (a title it adds is of origin "F").
    bool FaturamentoNotaSaidaAberta() const override {
        return F_Faturamento_Nota_Saida && F_Faturamento_Nota_Saida->isVisible();
    }
    // The stand-alone note list keeps a hidden invoiced-notes screen while it lives: it counts as
    // created (its skip of the local-company step), never as open on a note (nothing to link).
    bool NotaFaturadaCriada() const override { return F_Nota_Faturada() != nullptr || F_Nota_Avulsa() != nullptr; }
    bool NotaAvulsaAberta() const override { return F_Nota_Avulsa() != nullptr; }
    double NotaAvulsaAtual() const override {
        TF_Nota_Avulsa* f = F_Nota_Avulsa();
        if (!f || !f->Q_Nota_Saida.Active() || f->Q_Nota_Saida.IsEmpty()) return 0;
        return f->Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    }
    // The goods-return wizard is running and has opened the receivable-title screen.
    bool TituloDevolucao() const override {
        return TituloDevolucaoAssistente();
    }
    // The open returns screen's pending titles and state (none while no returns screen is open).
    std::string SqlTituloAbertoDevolucao() const override {
        const ContextoDevolucao* c = F_DevolucaoMercadoria();
        return c ? c->SqlTituloAberto() : std::string();
    }
    std::optional<EstadoDevolucao> DevolucaoMercadoria() const override {
        const ContextoDevolucao* c = F_DevolucaoMercadoria();
        if (!c) return std::nullopt;
        return EstadoDe(*c);
    }
};

} // namespace orbek
