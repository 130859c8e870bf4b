#pragma once
// The electronic-note generation run (TF_NFe.gerarNFe of the electronic fiscal documents) as the
// payables call it: the electronic-document subsystem registers the routine at library load;
// with none registered the call refuses with a clear message and nothing is written.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orbek {

// Creates the progress form with Owner as owner, shows it, runs gerarNFe once with the notes
// (source keys, at most 200), the kind code, the starting number (-1: none) and the emitter
// function, and releases the form. Failures propagate as exceptions.
using GeracaoNFe = std::function<void(QWidget* Owner, const std::vector<double>& Notas, const std::string& Tpnf,
                                      double Nfini, int FuncaoEmissor)>;

// Registers the routine (an empty function: none).
void RegistraGeracaoNFe(GeracaoNFe Geracao);
bool GeracaoNFeDisponivel();
// The registered routine; none registered: an information refusal kMsgGeracaoNFeIndisponivel.
void ExecutaGeracaoNFeRegistrada(QWidget* Owner, const std::vector<double>& Notas, const std::string& Tpnf, double Nfini,
                                 int FuncaoEmissor);

inline constexpr const char* kMsgGeracaoNFeIndisponivel =
    "A geração da NF-e da nota de entrada ainda não está disponível nesta versão.";

} // namespace orbek
