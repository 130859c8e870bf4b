#pragma once
// The companion dialogs of the invoiced notes' print: the first form number ("Formulário Inicial")
// and the warning of an order whose value differs from its titles. Both are created per print with
// the screen as owner and released at its end.
#include "platform/db/db.h"

#include <string>

namespace orbek {

class TelaNotaFaturada;

// Suspends a list's display for a walk over its rows and resumes it however the walk ends.
struct ExibicaoSuspensa {
    explicit ExibicaoSuspensa(db::Query& Q) : q(Q) { q.DisableControls(); }
    ~ExibicaoSuspensa() { q.EnableControls(); }
    ExibicaoSuspensa(const ExibicaoSuspensa&) = delete;
    ExibicaoSuspensa& operator=(const ExibicaoSuspensa&) = delete;
    db::Query& q;
};

class TF_Numero_Nota {
public:
    explicit TF_Numero_Nota(TelaNotaFaturada& Tela) : tela_(Tela) {}
    std::string Caption = "Formulário Inicial";
    std::string Rotulo = "Número do formulário Inicial:";
    // The edit: a whole number (display format "0").
    double Numero = 0;
    int ok = 0;
    // Takes v_numero_aux of the screen into the edit and clears ok.
    void FormShow();
    // OK and Cancel: the edit's value as text into v_aux of the screen; ok 1 or 0.
    void BitBtnOkClick();
    void BitBtnCancelClick();
    // Shown modally through an input box ("Formulário Inicial"), unless the screen's
    // MostraNumeroNota answers it.
    void ShowModal();

private:
    TelaNotaFaturada& tela_;
};

class TF_Faturamento_Mensagem {
public:
    // The two centred lines (bold red, 19 pixels).
    std::string Label1, Label2;
    bool SimVisivel = true;
    std::string NaoCaption = "&Não";
    int NaoLeft = 320;
    bool NaoVermelho = true;
    bool confirma = false;
    void SimClick() { confirma = true; }
    void NaoClick() { confirma = false; }
    // Enter closes without confirming when "&Sim" is hidden.
    void EnterKey() {
        if (!SimVisivel) confirma = false;
    }
};

// The two lines of the value warning for an order, its value and its titles' sum
// ("###,###,##0.00"); Travar ends the second line with ")!" and leaves only "&Sair".
void MontaMensagemValorDivergente(TF_Faturamento_Mensagem& Mensagem, double Pedido, double ValorPedido,
                                  double ValorTitulos, bool Travar);

} // namespace orbek
