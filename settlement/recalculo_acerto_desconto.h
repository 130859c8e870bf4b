#pragma once
// The settlement recalculation run when the discounts and advances dialog is confirmed: from the
// settlement's lots with the new expense and advances, its gross value, Funrural, net value,
// expenses and advances, held against the producer's note (legal entity) or the gross value, and
// the settlement row saved, all in one transaction. Mode "C" works on the settlement record and its
// items screen; mode "R" on an other settlement, through the same interface (the other-settlement
// screens give their own implementation).
#include "platform/db/dataset.h"

#include <functional>
#include <optional>
#include <string>

namespace orbek {

// What the recalculation reads and writes of the screens that opened the dialog.
class ContextoRecalculoDesconto {
public:
    virtual ~ContextoRecalculoDesconto() = default;
    virtual char Modo() const = 0;  // 'C' or 'R'
    // The settlement row being edited (the record's Q_Acerto, the other settlement's Q_OutroAcerto).
    virtual db::DataSet& Acerto() = 0;
    virtual double Ordem() const = 0;
    virtual double Empresa() const = 0;
    virtual double NumeroLote() const = 0;    // the record's current slaughter lot
    virtual std::string Estado() = 0;         // the state of the settlement's rural property
    virtual double QuantidadeItens() = 0;     // lot and note-species pairs of the lots and the current lot
    virtual double ImprimeDespesasAcessorias() = 0;  // the record's parameter flag
    virtual bool PessoaJuridica() = 0;
    virtual double ValorIncentivo() = 0;
    // The current producer note: its entry note, its key and its value (0 where there is none).
    virtual double NotaEntradaProdutor() = 0;
    virtual double IdAcertoNotaFiscal() = 0;
    virtual double ValorNotaProdutor() = 0;
    // Before the row is put in edit (mode C: gerando_acerto and situacao_acerto "A"; mode R:
    // situacao_outroacerto "A").
    virtual void Preparando() = 0;
    // Posts the row (its after-post step runs inside the transaction) and applies it.
    virtual void Grava() = 0;
    // After the transaction: success or failure (gerando_acerto back to 0, the row back in edit).
    virtual void Terminou(bool Gravou) = 0;
    // The record's working fields once saved.
    virtual void DefineCampos(double Despesa, double AdiantamentoIcms, double AdiantamentoCompra) = 0;
    // The items screen's advances on the note, reopened for the settlement's entry note.
    virtual void ReabreAdiantamentosNota(double NotaEntrada) = 0;
};

// The dialog's three values and the stored settlement values the recalculation starts from.
struct EntradaRecalculoDesconto {
    char Modo = 'C';
    double Despesa = 0, AdiantamentoIcms = 0, AdiantamentoCompra = 0;  // the dialog's edits
    double ValorDespesas = 0, ValorAdiantamento = 0, AdiantamentoCompraGravado = 0;
    double IcmsOrigem = 0, ValorLiquidoGravado = 0;
    bool PessoaJuridica = false;
    double AdiantamentoNotasPJ = 0;  // the advances already on the settlement's notes
    double ValorNotaPJ = 0;          // the current producer note's value
    double ImprimeDespesasAcessorias = 0;
};

// D expense, I ICMS advance, P purchase advance, J ICMS beyond origin, H legal-entity advance.
struct ValoresRecalculoDesconto {
    double D = 0, I = 0, P = 0, J = 0, H = 0;
    bool NadaAFazer = false;  // D + P + I <= 0
};
ValoresRecalculoDesconto ValoresRecalculo(const EntradaRecalculoDesconto& e);

// The ICMS advance and the rate passed to the note subtotal.
double AdiantamentoIcmsSubtotal(const EntradaRecalculoDesconto& e, const ValoresRecalculoDesconto& v);

// What is written, or the refusal.
struct ResultadoRecalculoDesconto {
    std::string Recusa;  // not empty: refused, nothing written
    double ValorBruto = 0, ValorLiquido = 0, ValorDespesas = 0, ValorFunrural = 0, ValorAdiantamento = 0;
    double IcmsOrigemFrete = 0, AdiantamentoCompra = 0;
};
// From the subtotal's note value and Funrural: the gross, the limits and the values to write.
ResultadoRecalculoDesconto FechaRecalculo(const EntradaRecalculoDesconto& e, const ValoresRecalculoDesconto& v,
                                          double SubtotalNota, double Funrural);

// Runs the recalculation for the context. Antes runs inside the transaction before the row is
// written (the dialog's kept removals). Returns false when there was nothing to do (nothing
// written); raises the refusal or the error after rolling back.
bool RecalculaAcertoDesconto(ContextoRecalculoDesconto& c, double Despesa, double AdiantamentoIcms,
                             double AdiantamentoCompra, const std::function<void()>& Antes);

} // namespace orbek
