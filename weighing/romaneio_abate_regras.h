#pragma once
// The figures of a batch's slaughter list without a report: the weight balance from farm to plant
// (averages, yields, loss) and the values of a negotiation group. Divisions by a weight or a head
// count that is not above 0 give 0 ("0 %" for the percentages) instead of failing.
#include "platform/db/db.h"

#include <string>

namespace orbek {

struct BalancoLote {
    double pesoFazenda = 0;          // farm gross (0 when empty)
    double descontoKg = 0;           // the batch's kilogram discount
    double brutoFrigorifico = 0;     // the plant scale's gross and net
    double liquidoFrigorifico = 0;
    double pesoCarcaca = 0;          // Σ (PESO1 + PESO2)
    double pesoCarcacaSemGraxaria = 0;  // the same over destinations that are not rendering
    double cabecas = 0;              // slaughter registrations
};

struct FigurasBalanco {
    double liquidoFazenda = 0, quebra = 0;
    double mediaFazenda = 0, mediaFrigorifico = 0, mediaAbate = 0, quebraCabeca = 0;
    std::string percentualQuebra, rendimentoFazenda, rendimentoFrigorifico;  // "12,34 %"
};
FigurasBalanco CalculaBalancoLote(const BalancoLote& b);

// The balance weights of a batch as stored: the farm weight, the kilograms of its slaughter
// occurrences, the plant scale's weights (v_carcaca_pesagem_balancao), its carcasses (a missing
// half counts 0; rendering typifications apart) and its slaughter registrations.
BalancoLote LeBalancoLote(db::Database& Banco, double IdLoteAbate);

// A negotiation group's gross value: the unit price by net kilograms when the stored purchase unit
// is "KG", else by arrobas (net / 15).
double ValorBrutoNegociacao(double PrecoUnitario, double PesoLiquido, const std::string& UnidadeCompra);

}  // namespace orbek
