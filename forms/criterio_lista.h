#pragma once
// The free criterion and the situation boxes of the title lists (payables and receivables): the
// sections the three situation flags switch on, the operators a field offers, the value typed for
// a field read as pt-BR whatever the workstation's locale, and the operator placeholder of a
// criterion section replaced by one of the fixed operators.
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// How the value of a field is read.
enum class TipoCriterio { Texto, Numero, Data };

// One item of "&Campo": its caption, the parameter it binds and how the value is read.
struct CampoCriterio {
    const char* Item;
    const char* Parametro;
    TipoCriterio Tipo;
};

enum class CaixaCriterio { Maiusculas, Minusculas, Identico };

// The situation sections ("CRITERIO-A" open, "-B" not yet due, "-C" due before today, "-D"
// settled, "-F" not yet due or settled) the flags Abertos, Liquidados, Vencidos switch on; none
// for all three or none.
std::vector<std::string> SecoesSituacao(bool Aberto, bool Liquidado, bool Vencido);

// "=", "<", "<=", ">", ">=", "<>", after "Contendo", "Iniciado", "Finalizado" for a text field.
std::vector<std::string> OperadoresCriterio(bool Texto);

// The section name of item n ("CRITERIO-07").
std::string SecaoCriterio(int Item);

// True for the operators that become LIKE.
bool OperadorLike(const std::string& Operador);

// A number typed as pt-BR ("1.234,50": "." groups thousands, "," separates the decimals); empty
// when it is not one.
std::optional<double> LeNumeroCriterio(const std::string& Texto);
// A date typed as dd/mm/yyyy; empty when it is not one.
std::optional<db::DateTime> LeDataCriterio(const std::string& Texto);

// The text with the wildcards the operator asks: "%v%" Contendo, "v%" Iniciado, "%v" Finalizado.
std::string CuringaCriterio(const std::string& Operador, const std::string& Valor);

// Every line of the statement holding Secao gets each Marcador (the operator placeholder) turned
// into "LIKE" (like operators) or into Operador, which must be one of Permitidos (anything else is
// refused and nothing changes).
void AplicaOperadorSecao(db::Query& Query, const std::string& Secao, const std::string& Operador,
                         const std::vector<std::string>& Permitidos, const std::string& Marcador = "=");

} // namespace orbek
