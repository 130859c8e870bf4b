#pragma once
// What the receivables screens read of the invoicing and stand-alone-note screens and of the
// goods-return wizard. Those screens register an implementation while they are open; with none
// registered every screen counts as closed and the wizard flag as False.
#include "receivables/instrucao_titulo_regras.h"

#include <memory>
#include <optional>
#include <string>

namespace orbek {

class TelasVizinhasReceber {
public:
    virtual ~TelasVizinhasReceber() = default;
    // F_Nota_Faturada is assigned; its note query's current note and sales order.
    virtual bool NotaFaturadaAberta() const { return false; }
    virtual double NotaFaturadaAtual() const { return 0; }
    virtual double PedidoNotaFaturadaAtual() const { return 0; }
    // An invoiced-notes screen exists, shown or not (the stand-alone note list keeps a hidden one
    // for its whole life): a new title then skips the local-company step of its detail.
    virtual bool NotaFaturadaCriada() const { return NotaFaturadaAberta(); }
    // The note form of the invoiced-notes screen (TF_Faturamento_Nota_Saida) exists.
    virtual bool FaturamentoNotaSaidaAberta() const { return false; }
    // F_Nota_Avulsa is assigned; its note query's current note.
    virtual bool NotaAvulsaAberta() const { return false; }
    virtual double NotaAvulsaAtual() const { return 0; }
    // The goods-return wizard is open and its titulo_devolucao is set.
    virtual bool TituloDevolucao() const { return false; }
    // The returns screen's pending-titles statement (F_DevolucaoMercadoria.Q_Titulo_Aberto), which
    // replaces the settlement screen's own in its returns mode; empty: the screen keeps its own.
    virtual std::string SqlTituloAbertoDevolucao() const { return {}; }
    // The goods-return screen's current state (F_DevolucaoMercadoria) as the collection-instruction
    // screen reads it in its return mode; none while no return screen is open.
    virtual std::optional<EstadoDevolucao> DevolucaoMercadoria() const { return std::nullopt; }
};

// The registered screens (a stand-in answering "closed" when none is).
const TelasVizinhasReceber& TelasVizinhas();
// Registers the screens' implementation (null: none); the caller keeps it alive while registered.
void RegistraTelasVizinhas(const TelasVizinhasReceber* Telas);

} // namespace orbek
