#pragma once
// Rules of the settlement of receivable titles that need no screen: the settlement-type letters
// and their roads, the defaults of a work row, the gross/net recompute of a receipt, the account
// checks of a receipt and the totals compared to the cent.
#include "platform/db/value.h"

#include <array>
#include <optional>
#include <string>

namespace orbek {

// ---- Settlement types ----

// The road a settlement type's letter takes.
enum class CaminhoBaixa {
    Nenhum,     // no letter: unknown or not allowed type (refused without a message)
    Invalido,   // a letter the receivables do not settle by
    UmTitulo,   // D, F, N: one title, receipt written by the settlement screen
    Banco,      // B
    Cheque,     // C
    Conversao,  // V
};
CaminhoBaixa CaminhoTipoBaixa(const std::string& Letra);
// True for B, C and V: several titles may be marked.
bool VariosTitulosBaixa(CaminhoBaixa Caminho);
// The name a letter shows in the type lookup ("A Vista", "Banco", ...); empty for another letter.
std::string NomeLetraBaixa(const std::string& Letra);
// "Tipo de baixa inválida !" followed by a line break and the list of allowed types.
std::string MensagemTipoBaixaNaoPermitido();

// ---- Work rows ----

// The company's receipt parameters (flags 1 = on).
struct ParametrosRecebimento {
    bool Acrescimo1Multa = false, Acrescimo1Mora = false, Acrescimo2Multa = false, Acrescimo2Mora = false;
    bool Desconto1DescontoAte = false, Desconto2DescontoAte = false;
    bool Desconto1Abatimento = false, Desconto2Abatimento = false;
};

// What a work row's defaults read of a pending title on the base date.
struct TituloPendenteRecebimento {
    double ValorAberto = 0, ValorAtualizado = 0, ValorMulta = 0, ValorMora = 0;
    double DiasAtraso = 0;
    std::optional<db::DateTime> DataDesconto;  // none: no early-payment discount
    double DescontoPercentual = 0;
    double Abatimento = 0;
};

// The amounts of a receipt.
struct ValoresRecebimento {
    double Bruto = 0, Liquido = 0, Acrescimo1 = 0, Acrescimo2 = 0, Desconto1 = 0, Desconto2 = 0;
};

// Defaults of a new work row: gross = open value, net = the database's updated value (not
// recomputed here); fine and interest go into the additions the flags name only when the title is
// overdue; the early-payment discount (gross x percentage / 100, to the cent) into the discounts
// the flags name only when the base date is not after the discount date; the rebate whatever the
// date.
ValoresRecebimento ValoresPadraoRecebimento(const TituloPendenteRecebimento& Titulo, const ParametrosRecebimento& Parametros,
                                            db::DateTime DataBase);

// The recompute of a receipt, to the cent: with PeloBruto the net is gross + additions -
// discounts, otherwise the gross is net - additions + discounts.
void AtualizaValorRecebimento(ValoresRecebimento& Valores, bool PeloBruto);

// The first amount above 0 whose account text is empty, in the order addition 1, addition 2,
// discount 1, discount 2, as its message ("Falta Conta Acréscimo 1 !", ...); empty when none.
// Contas: the account texts in the same order.
std::string FaltaContaRecebimento(const ValoresRecebimento& Valores, const std::array<std::string, 4>& Contas);

// A money amount rounded to the cent (halves away from zero).
double CentavosRecebimento(double Valor);
// Money totals agree to the cent.
bool MesmoValorRecebimento(double A, double B);

} // namespace orbek
