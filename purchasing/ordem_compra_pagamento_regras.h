#pragma once
// Rules of an order's payment terms without a screen: instalment value and cash status, the
// percentage checks of a posted instalment, the minimum days to a due date, and the close-time
// checks (percentages reaching 100 % and the daily cash per due date).
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The instalment's value: the order's total × percentage / 100 (no rounding).
double ValorParcela(double ValorTotal, double Percentual);

// True when the value exceeds the cash, compared in cents (halves to the even cent), so a value
// equal to the cash fits and one cent more does not.
bool ExcedeCaixa(double Valor, double Caixa);

// "OK" when the value fits the cash, else "Excedido".
std::string StatusCaixa(double Valor, double Caixa);

// The due date before the business-day adjustment: the slaughter date plus the form's days.
db::DateTime VencimentoPrevisto(db::DateTime DataAbate, double Dias);

// The percentage checks of an instalment with a payment form, before it is posted: a missing or
// non-positive percentage, one above 100, and the order's stored total (less the row's stored
// percentage when the row is edited) plus the new one above 100. The message, or none.
std::optional<std::string> VerificaPercentual(std::optional<double> Percentual, double TotalGravado,
                                              double PercentualAnterior, bool Novo);

// The minimum days of a due date: the accounting code's own days when set, else the company's
// default; the payment form's days must reach them. The message, or none.
std::optional<std::string> VerificaDiasMinimos(std::optional<double> DiasPadrao, std::optional<double> DiasConta,
                                               const std::string& CodigoConta, double Dias);

// The negotiated minimum term of a price-table order (VALIDAR_COTA_OC 2 and informar_preco_tabela_oc
// 1): a form with fewer days than DIAS_PRAZO_NEGOCIADO is refused. The message, or none.
std::optional<std::string> VerificaPrazoNegociado(double ValidarCotaOc, double InformarPrecoTabelaOc,
                                                  double DiasPrazoNegociado, double Dias);

// Closing needs the percentages to reach 100 %: the message for a sum below it, or none.
std::optional<std::string> VerificaPercentualFechamento(double Soma);

// The instalments of an order due on one day, and the cash of that day available to the order
// (the day's available cash not counting the order's own instalments).
struct DiaCaixa {
    std::optional<db::DateTime> Data;  // none: instalments without a due date
    double ValorParcelas = 0;
    double CaixaDisponivel = 0;
    bool TemAlcada = true;  // the company has an authority row for the day
};

// The first day whose instalments together exceed its cash, or none.
std::optional<DiaCaixa> PrimeiroDiaExcedido(const std::vector<DiaCaixa>& Dias);

// The refusal of a close for a day without cash.
std::string MensagemCaixaExcedido(const DiaCaixa& Dia, double CodigoEmpresa);

// A number as the messages show it: "99", "99,5" (general form, decimal comma).
std::string NumeroTexto(double Valor);

} // namespace orbek
