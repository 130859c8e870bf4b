/*
 * Works out the values and wording a settlement's documents need, as functions that depend on
 * their arguments alone. ParcelaDoRecibo decides which part a receipt pays, and DescricaoRecibo
 * turns that answer into text, with a note text such as FaixasNumeros writes.
 */
#include "settlement/impressao_acerto_regras.h"

#include "platform/db/db.h"

#include <algorithm>
#include <cmath>

namespace orbek {

namespace {
// Money compared to the cent.
bool mesmoValor(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }
} // namespace

double TruncaDuasCasas(double Valor) {
    const double inteiro = std::trunc(Valor);
    const double fracao = Valor - inteiro;
    return inteiro + std::trunc(fracao * 100 + 0.0001) / 100;
}

// Sorting comes first because unique drops only neighbouring repeats. An empty list gives an empty
// text.
std::string FaixasNumeros(std::vector<long long> n) {
    std::sort(n.begin(), n.end());
    n.erase(std::unique(n.begin(), n.end()), n.end());
    std::string texto;
    for (std::size_t i = 0; i < n.size();) {
        // j moves to the last number of the run starting at i; a lone number leaves j equal to i
        // and gets no " a ".
        std::size_t j = i;
        while (j + 1 < n.size() && n[j + 1] == n[j] + 1) ++j;
        if (!texto.empty()) texto += " e ";
        texto += std::to_string(n[i]);
        if (j > i) texto += " a " + std::to_string(n[j]);
        i = j + 1;
    }
    return texto;
}

std::string TipoNotaRecibo(double UtilizaNfe, double TipoAmbiente) {
    // Environment 2 matters only when UtilizaNfe is exactly 1; other non-zero values give "NFe".
    return UtilizaNfe == 0 || (UtilizaNfe == 1 && TipoAmbiente == 2) ? "NFF" : "NFe";
}

// Amounts are compared in whole cents. With a net value of 1000 and lines of 400 and 600, the
// totals 400 and 1000 give Parcial, then Saldo.
ParcelaRecibo ParcelaDoRecibo(int Linhas, double ValorLiquido, double ValorNota, double Acumulado) {
    if (Linhas == 1)
        return mesmoValor(ValorLiquido, Acumulado) || mesmoValor(ValorNota, Acumulado) ? ParcelaRecibo::Total
                                                                                      : ParcelaRecibo::Nenhuma;
    if (Linhas > 1)
        return std::llround(ValorLiquido * 100) > std::llround(Acumulado * 100) ? ParcelaRecibo::Parcial
                                                                                : ParcelaRecibo::Saldo;
    return ParcelaRecibo::Nenhuma;
}

// Each opening ends in its own spaces. Via changes only the Spanish Total and Parcial texts.
std::string DescricaoRecibo(ParcelaRecibo Parcela, const std::string& Tipo, const std::string& Nota,
                            const std::string& Emissao, bool Espanhol, int Via) {
    std::string inicio;
    if (Espanhol) {
        switch (Parcela) {
        case ParcelaRecibo::Total:
            inicio = Via == 1 ? "total liquido de la factura  " : "total líquido de la factura  ";
            break;
        case ParcelaRecibo::Parcial:
            inicio = Via == 1 ? "parcial do total líquido de la factura   " : "parcial do total líquido de la factura  ";
            break;
        case ParcelaRecibo::Saldo: inicio = "saldo do total líquido de la factura  "; break;
        case ParcelaRecibo::Nenhuma: return {};
        }
        return inicio + Nota + " de " + Emissao;
    }
    switch (Parcela) {
    case ParcelaRecibo::Total: inicio = "total líquido da "; break;
    case ParcelaRecibo::Parcial: inicio = "parcial do total líquido da "; break;
    case ParcelaRecibo::Saldo: inicio = "saldo do total líquido da "; break;
    case ParcelaRecibo::Nenhuma: return {};
    }
    return inicio + Tipo + " " + Nota + " de " + Emissao;
}

std::string AvisoGrupoIcms(double Empresa, double SequencialGrupoIcms) {
    if (SequencialGrupoIcms != 0) return {};
    return "Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa" +
           db::formatFloat(Empresa) + ".\rPara continuar faça a parametrização necessária.";
}

} // namespace orbek
