#pragma once
// The our-number range check (AcabouFaixaNN): before a boleto is produced, whether the range of
// the account that carries it has run out or is about to, shown to the user in the small message
// form TF_MensagemNossoNumero. The check only informs: it writes nothing, never fails its caller
// (an error is logged and dropped) and every caller goes on whatever it answers.
#include "platform/db/db.h"

#include <string>

namespace orbek {

// One answer of the range query: the bank's numbering type ('B' per bank, 'C' per account, null
// read as 'B'), the last our-number used, the names for the text, the range end (null: the
// account has no range), the warning flag and margin.
struct FaixaNossoNumero {
    std::string TipoNumeracao = "B";
    double NumeroBoleto = 0;
    std::string NomeBanco;
    std::string NomeConta;  // "<conta>-<dígito>(<nome>)"
    bool TemFim = false;
    double NossoNumeroFim = 0;
    double FlagMensagem = 0;
    double QuantidadeRestaMsg = 0;
};

// What the check decides for one answer: the message to show (empty: none) and the result (true
// only when the next number lies beyond the range end). Lines are split by a bare CR.
struct AvisoFaixaNossoNumero {
    std::string Mensagem;
    bool Acabou = false;
};
AvisoFaixaNossoNumero AvaliaFaixaNossoNumero(const FaixaNossoNumero& Faixa);

// The message form: caption, the message (bold red, centred), the fixed note under it and the
// "&Ok" button. SeqNumeroConta is the account the message speaks of.
struct TF_MensagemNossoNumero {
    static const char* const Caption;
    static const char* const Label1;
    std::string lblMensagem;
    double SeqNumeroConta = 0;
    // Shows the form modally (through the application's message boxes; the bare CRs become line
    // breaks on the screen).
    void ShowModal() const;
};

// The check of bank CodigoBanco and account SeqContaCorrente (its SEQUENCIAL_CONTA_CORRENTE): a
// bank or account that does not exist, an account of another bank's agency or without range end
// give false and no message. Errors are logged and dropped; the result is what was decided before.
bool AcabouFaixaNN(db::Database& Conexao, double CodigoBanco, double SeqContaCorrente);

} // namespace orbek
