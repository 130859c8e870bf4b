/*
 * Keeps one process-wide table from trimmed names to type-erased routines, with a single mutex
 * taken for every access.
 */
#include "forms/rotinas_impressao_nota.h"

#include "frame/rotinas.h"

#include <map>
#include <mutex>

namespace orbek::detalhe_impressao {

namespace {

std::map<std::string, std::any>& tabelaRotinasImpressao() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::map<std::string, std::any> tabela;
    return tabela;
}

std::mutex& travaRotinasImpressao() {
    static std::mutex m;
    return m;
}

} // namespace

void Registra(const std::string& Nome, std::any Rotina) {
    const std::lock_guard<std::mutex> g(travaRotinasImpressao());
    if (Rotina.has_value()) tabelaRotinasImpressao()[AparaTexto(Nome)] = std::move(Rotina);
    else tabelaRotinasImpressao().erase(AparaTexto(Nome));
}

bool Existe(const std::string& Nome) {
    const std::lock_guard<std::mutex> g(travaRotinasImpressao());
    return tabelaRotinasImpressao().count(AparaTexto(Nome)) > 0;
}

std::any Busca(const std::string& Nome) {
    const std::string nome = AparaTexto(Nome);
    if (nome.empty()) throw ErroCarregandoDll();
    const std::lock_guard<std::mutex> g(travaRotinasImpressao());
    const auto it = tabelaRotinasImpressao().find(nome);
    if (it == tabelaRotinasImpressao().end()) throw ErroCarregandoDll();
    // The caller gets a copy and runs it after the lock is released; a routine may thus use the
    // table itself without deadlock.
    return it->second;
}

} // namespace orbek::detalhe_impressao
