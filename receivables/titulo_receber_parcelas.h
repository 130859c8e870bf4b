#pragma once
// The instalment split of a receivable title without a screen: the current title's number split
// into prefix and instalment, the due dates, and the creation of the copies.
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The number split by the company's instalment separator: the prefix before the first separator
// and the counter of the first new instalment (the current instalment + 1; 1 when the current one
// is not a whole number or the company has no separator). "/" counts as "-".
struct NumeroParcelaReceber {
    std::string Prefixo;
    long long Proxima = 1;
};
NumeroParcelaReceber DivideNumeroTituloReceber(const std::string& Numero, const std::string& Separador);

// The due dates of Quantidade instalments from Base: every one Base ("Fixo", no Dias), or Base
// moved Dias days for each ("Projeção Dias"; a negative number moves them earlier).
std::vector<db::DateTime> VencimentosParcelasReceber(db::DateTime Base, int Quantidade, std::optional<int> Dias);

struct ParcelasTituloReceber {
    double Chave = 0;               // the current title
    int Quantidade = 0;
    db::DateTime Vencimento;        // the title's original due date
    std::optional<int> Dias;        // days between instalments; none: "Fixo"
};
// The keys created, in order. Every new number is checked first: one that exists for the same
// company, species, issue date and client refuses the whole split (nothing written) with
// "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data
// emissão, espécie e empresa!". Then all copies are written in one transaction (its own, or the
// open one without committing it) and their keys go under IN-list key 33.
std::vector<double> GeraParcelasTituloReceber(const ParcelasTituloReceber& Parcelas);

} // namespace orbek
