#pragma once
// The library's print routines, found by the name the configuration gives (imprime_nota_saida,
// imprime_nota_saida_avulsa, imprime_nota_servico_gado, a bank's boleto routine...). The names are
// looked up only in this one table, which the library (or a deployment's code linked with it)
// fills: a configured text never reaches a symbol look-up, so it can run nothing but a routine
// that was registered. Names are trimmed and compared case-sensitively.
//
// A routine is registered with its argument shape and called only with that shape:
// - the screen and the note key: (QWidget*, double);
// - one address, of the variable that holds the calling screen: (T**);
// - two objects by value: (A*, B*);
// - two by reference, the addresses of the caller's fields: (A**, B**).
// A name registered with another shape is not found for the caller.
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

class QWidget;

namespace orbek {

// A print routine: the screen that calls it and the note key.
using RotinaImpressaoNota = std::function<void(QWidget* Tela, double Nota)>;

// The error of a routine that cannot be found (message "erro tratado").
class ErroCarregandoDll : public std::runtime_error {
public:
    ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

namespace detalhe_impressao {
// Stores (an empty value removes) the routine of the trimmed name.
void Registra(const std::string& Nome, std::any Rotina);
// The routine of the trimmed name; an empty or unknown name raises ErroCarregandoDll.
std::any Busca(const std::string& Nome);
// Whether the trimmed name gives a registered routine (of any shape).
bool Existe(const std::string& Nome);
} // namespace detalhe_impressao

// Registers (or replaces) the routine of that name with its shape; an empty routine removes it.
template <class... Args>
void RegistraRotinaImpressao(const std::string& Nome, std::type_identity_t<std::function<void(Args...)>> Rotina) {
    if (Rotina) detalhe_impressao::Registra(Nome, std::move(Rotina));
    else detalhe_impressao::Registra(Nome, std::any());
}

// Calls the routine the trimmed name gives with these arguments. An empty or unknown name, or a
// routine of another shape, raises ErroCarregandoDll; what the routine raises goes on unchanged.
template <class... Args>
void ExecutaRotinaImpressao(const std::string& Nome, std::type_identity_t<Args>... Argumentos) {
    const std::any rotina = detalhe_impressao::Busca(Nome);
    const auto* f = std::any_cast<std::function<void(Args...)>>(&rotina);
    if (!f || !*f) throw ErroCarregandoDll();
    (*f)(Argumentos...);
}

// The (screen, note key) shape, as the note-entry and settlement prints call it.
inline void RegistraRotinaImpressaoNota(const std::string& Nome, RotinaImpressaoNota Rotina) {
    RegistraRotinaImpressao<QWidget*, double>(Nome, std::move(Rotina));
}
inline bool ExisteRotinaImpressaoNota(const std::string& Nome) { return detalhe_impressao::Existe(Nome); }
inline void ExecutaRotinaImpressaoNota(const std::string& Nome, QWidget* Tela, double Nota) {
    ExecutaRotinaImpressao<QWidget*, double>(Nome, Tela, Nota);
}

} // namespace orbek
