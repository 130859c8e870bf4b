#pragma once
// TF_Nota_Fiscal_Cancela ("Cancelamento de Nota Fiscal de Saída"): cancels the note the invoiced-
// notes screen stands on, with its reason, through the order package where the company or the
// invoicing method uses it, frees the lot items a distribution tied to the note and cancels the
// order; all of it in one transaction.
#include "platform/db/db.h"

#include <string>

namespace orbek {

class TelaNotaFaturada;

class TF_Nota_Fiscal_Cancela {
public:
    explicit TF_Nota_Fiscal_Cancela(TelaNotaFaturada& Tela);

    static constexpr int kTamanhoMotivo = 40;
    // The reason edit (at most 40 characters: longer text is cut as typing would stop).
    void setMotivo(const std::string& Texto);
    const std::string& Motivo() const { return motivo_; }
    // "Gerar uma nova nota para re-impressão" and whether it may be ticked.
    bool Reimprimir = false;
    bool ReimprimirHabilitado = false;

    void FormShow();
    // Asks the confirmation, then cancels in one transaction and says "Cancelamento Concluído!".
    void B_OKClick();
    // Reopens the notes list (back on its first row).
    void FormClose();

    // The cancellation goes through the order package for this note.
    bool CondicaoPacote() const;

private:
    TelaNotaFaturada& tela_;
    std::string motivo_;
};

} // namespace orbek
