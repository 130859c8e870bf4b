#include "forms/rotinas_impressao_nota.h"

#include "frame/rotinas.h"

#include <map>
#include <mutex>

namespace orbek {

namespace {

std::map<std::string, RotinaImpressaoNota>& tabelaRotinasImpressao() {
    static std::map<std::string, RotinaImpressaoNota> tabela;
    return tabela;
}

std::mutex& travaRotinasImpressao() {
    static std::mutex m;
    return m;
}

} // namespace

void RegistraRotinaImpressaoNota(const std::string& Nome, RotinaImpressaoNota Rotina) {
    const std::lock_guard<std::mutex> g(travaRotinasImpressao());
    if (Rotina) tabelaRotinasImpressao()[AparaTexto(Nome)] = std::move(Rotina);
    else tabelaRotinasImpressao().erase(AparaTexto(Nome));
}

bool ExisteRotinaImpressaoNota(const std::string& Nome) {
    const std::lock_guard<std::mutex> g(travaRotinasImpressao());
    return tabelaRotinasImpressao().count(AparaTexto(Nome)) > 0;
}

void ExecutaRotinaImpressaoNota(const std::string& Nome, QWidget* Tela, double Nota) {
    RotinaImpressaoNota rotina;
    {
        const std::lock_guard<std::mutex> g(travaRotinasImpressao());
        const auto it = tabelaRotinasImpressao().find(AparaTexto(Nome));
        if (it != tabelaRotinasImpressao().end()) rotina = it->second;
    }
    if (!rotina) throw ErroCarregandoDll();
    rotina(Tela, Nota);
}

} // namespace orbek
