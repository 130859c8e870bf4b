#pragma once
// The library's note-print routines, found by the name the configuration gives
// (imprime_nota_servico_gado, imprime_nota_entrada_gado). The names are looked up only in this
// fixed table, which the library fills from its own code: a configured text never reaches a
// symbol look-up, so it can run nothing but a routine the library registered.
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace orbek {

// A print routine: the screen that calls it and the note key.
using RotinaImpressaoNota = std::function<void(QWidget* Tela, double Nota)>;

// The error of a routine that cannot be found (message "erro tratado").
class ErroCarregandoDll : public std::runtime_error {
public:
    ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

// Registers (or replaces, with an empty routine removes) the routine of that name.
void RegistraRotinaImpressaoNota(const std::string& Nome, RotinaImpressaoNota Rotina);
// Whether the trimmed name gives a registered routine.
bool ExisteRotinaImpressaoNota(const std::string& Nome);
// Calls the routine the trimmed name gives; an empty or unknown name raises ErroCarregandoDll.
void ExecutaRotinaImpressaoNota(const std::string& Nome, QWidget* Tela, double Nota);

} // namespace orbek
