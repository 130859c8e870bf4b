/*
 * Checks an order's instalments when they are entered and again when the order is closed. The
 * Verifica functions return the message that refuses the operation, or nothing when the rule is
 * met, and do no database work. PrimeiroDiaExcedido shares its cash test with StatusCaixa through
 * ExcedeCaixa, so a day shown as "OK" for the same amounts can't be refused at closing. Its result
 * feeds MensagemCaixaExcedido.
 */
#include "purchasing/ordem_compra_pagamento_regras.h"

#include "frame/rotinas.h"
#include "platform/report/display_format.h"

#include <cmath>

namespace orbek {

double ValorParcela(double ValorTotal, double Percentual) { return ValorTotal * Percentual / 100; }

bool ExcedeCaixa(double Valor, double Caixa) {
    // Comparing whole cents as integers keeps binary leftovers from deciding: 1000.00 against
    // 1000.00 fits, 1000.01 does not.
    return std::llround(Arredonda(Valor, 2) * 100) > std::llround(Arredonda(Caixa, 2) * 100);
}

std::string StatusCaixa(double Valor, double Caixa) { return ExcedeCaixa(Valor, Caixa) ? "Excedido" : "OK"; }

// The time is dropped first, so whole days added give a plain date.
db::DateTime VencimentoPrevisto(db::DateTime DataAbate, double Dias) { return DataAbate.date() + Dias; }

std::string NumeroTexto(double Valor) { return db::formatFloat(Valor); }

std::optional<std::string> VerificaPercentual(std::optional<double> Percentual, double TotalGravado,
                                              double PercentualAnterior, bool Novo) {
    static const std::string kSoma = "Soma do Percentual não deve ultrapassar 100%";
    if (!Percentual || *Percentual <= 0) return std::string("Atenção, Percentual é um campo necessário");
    if (*Percentual > 100) return kSoma;
    // An edited row is already inside the stored total, so its old share is taken out first. With
    // 100 stored, changing a 40 to 30 gives 90 and passes, while changing it to 50 gives 110 and
    // is refused.
    const double total = Novo ? TotalGravado + *Percentual : TotalGravado - PercentualAnterior + *Percentual;
    // Percentages are typed with at most a few decimals: a sum of exactly 100 passes, even when the
    // binary fractions add up a hair above it.
    if (Arredonda(total, 6) > 100) return kSoma;
    return std::nullopt;
}

std::optional<std::string> VerificaDiasMinimos(std::optional<double> DiasPadrao, std::optional<double> DiasConta,
                                               const std::string& CodigoConta, double Dias) {
    const std::string inicio = "A forma de pagamento nao será gravada!\r";
    // An account with its own minimum replaces the default even when it is lower: default 30,
    // account 10 and 15 days passes. Days equal to the minimum pass too.
    if (!DiasConta && DiasPadrao && *DiasPadrao > Dias)
        return inicio + "A data informada deverá ser maior que " + NumeroTexto(*DiasPadrao) +
               " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos! ";
    if (DiasConta && *DiasConta > Dias)
        return inicio + "Para a conta contabil " + CodigoConta + " a data informada deverá ser maior que " +
               NumeroTexto(*DiasConta) +
               " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!";
    return std::nullopt;
}

std::optional<std::string> VerificaPrazoNegociado(double ValidarCotaOc, double InformarPrecoTabelaOc,
                                                  double DiasPrazoNegociado, double Dias) {
    // A negotiated term of 0 switches the check off. With 30 negotiated, a form of 28 days is
    // refused and one of 30 is accepted.
    if (ValidarCotaOc == 2 && InformarPrecoTabelaOc == 1 && DiasPrazoNegociado > 0 && DiasPrazoNegociado > Dias)
        return "Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui " + NumeroTexto(Dias) +
               " dias de prazo e o Prazo Mínimo negociado é de " + NumeroTexto(DiasPrazoNegociado) + " dias";
    return std::nullopt;
}

std::optional<std::string> VerificaPercentualFechamento(double Soma) {
    // Six decimals absorb binary noise but not a real gap: three instalments of 33.33 sum to 99.99
    // and are refused.
    if (Arredonda(Soma, 6) >= 100) return std::nullopt;
    return "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja igual a "
           "100%! \nPercentual informado na Ordem de Compra: " +
           NumeroTexto(Soma) + "%!";
}

// The caller's order decides which day is reported when several exceed their cash.
std::optional<DiaCaixa> PrimeiroDiaExcedido(const std::vector<DiaCaixa>& Dias) {
    for (const DiaCaixa& d : Dias)
        if (ExcedeCaixa(d.ValorParcelas, d.CaixaDisponivel)) return d;
    return std::nullopt;
}

std::string MensagemCaixaExcedido(const DiaCaixa& Dia, double CodigoEmpresa) {
    // Amounts use a fixed two-decimal mask with thousands separators, unlike the general form of
    // NumeroTexto.
    const auto valor = [](double v) { return report::formatFloat(v, QStringLiteral(",0.00")).toStdString(); };
    return "Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento " +
           (Dia.Data ? Dia.Data->date().toString() : std::string()) +
           " excedeu o \"Caixa Disponível\" para esta data na empresa " + NumeroTexto(CodigoEmpresa) + "!\n" +
           "Valor Parcela: " + valor(Dia.ValorParcelas) + ", Caixa Disponível: " + valor(Dia.CaixaDisponivel);
}

} // namespace orbek
