#pragma once
// Boletos of receivable titles on pre-printed forms, in text mode, one boleto per page: the forms
// of Banco do Brasil, Bradesco, Credinosp and Banco Real for outgoing notes, and the customer
// Morvaje's own form. The host passes its dataset of titles (one row per boleto, in print order,
// the first boleto number in `numero_primeiro_boleto`) and its text printer.
//
// The boletos are numbered from the first number on; once the user has printed the job from the
// set-up dialog, every title of the run gets its number (NUMERO_TITULO_BANCO) and SITUACAO 'I' in
// one transaction (a savepoint when the host's connection is in a transaction of its own, which is
// left open). A cancelled set-up or any failure leaves every title as it was; the job is always
// ended.
#include <string>

namespace orbek {
namespace db {
class DataSet;
}
namespace textprint {
class TextPrinter;
}

// Ends the text printer's job however the print ends (also after an error).
struct FechaTrabalhoImpressao {
    textprint::TextPrinter& impressora;
    ~FechaTrabalhoImpressao();
};

enum class FormularioBoleto { BancoDoBrasil, Bradesco, Credinosp, Real, Morvaje };

void ImprimeBoletosFormulario(FormularioBoleto formulario, db::DataSet& titulos, textprint::TextPrinter& impressora);

// Formats written in pt-BR whatever the workstation's settings.
// "1.234,50"
std::string ValorMilhar(double valor);
// "R$ 1.234,50"
std::string ValorMoeda(double valor);
// "12.345"
std::string NumeroBoleto(long long numero);
// "Nota Fiscal: 1/2/3" of the title's remark rows (observacao2), "" without rows.
std::string NotasDoTitulo(double sequencialTitulo);

} // namespace orbek
