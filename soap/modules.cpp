/*
 * Turns the tab-separated descriptor texts into net::soap::Module objects, each built on first
 * request and then kept in a function-local static. Four of the texts first pass through
 * comDescritoresComuns, which replaces their "U" lines with entries cut from kSharedDescriptors;
 * the other two are loaded without that step. carregaModulos requests all six in turn, so a
 * descriptor error surfaces there instead of at a module's first use.
 */
#include "soap/modules.h"

#include <map>
#include <stdexcept>

namespace orbek::soap {

namespace {

// The shared set's entries by kind and name: a contract is its C line with its F lines, an array
// or an enumeration its one line.
const std::map<std::string, std::string_view, std::less<>>& entradasComuns() {
    static const auto entradas = [] {
        std::map<std::string, std::string_view, std::less<>> m;
        const std::string_view texto(kSharedDescriptors);
        std::size_t i = 0;
        std::string chave;
        std::size_t inicio = 0;
        // Ends the open entry just before offset fim. An empty chave means none is open, and
        // emplace keeps the first entry when a key repeats.
        const auto fecha = [&](std::size_t fim) {
            if (!chave.empty()) m.emplace(chave, texto.substr(inicio, fim - inicio));
            chave.clear();
        };
        while (i < texto.size()) {
            std::size_t fim = texto.find('\n', i);
            if (fim == std::string_view::npos) fim = texto.size();
            const std::string_view linha = texto.substr(i, fim - i);
            if (!linha.starts_with("F\t")) {
                fecha(i);
                const std::size_t t1 = linha.find('\t');
                // The key is the first two fields: "C\tNFeStruct\tNFeStruct" gives "C\tNFeStruct".
                // A line with fewer than two tabs opens no entry.
                const std::size_t t2 = t1 == std::string_view::npos ? t1 : linha.find('\t', t1 + 1);
                if (t2 != std::string_view::npos) {
                    chave = std::string(linha.substr(0, t2));
                    inicio = i;
                }
            }
            i = fim + 1;
        }
        // No later line closes the last entry, so the end of the text does.
        fecha(texto.size());
        return m;
    }();
    return entradas;
}

} // namespace

std::string comDescritoresComuns(std::string_view Texto) {
    std::string saida;
    saida.reserve(Texto.size() * 2);
    std::size_t i = 0;
    while (i < Texto.size()) {
        std::size_t fim = Texto.find('\n', i);
        if (fim == std::string_view::npos) fim = Texto.size();
        const std::string_view linha = Texto.substr(i, fim - i);
        if (linha.starts_with("U\t")) {
            // All of the line after "U\t" is the key, so "U\tC\tX" looks up "C\tX" and an extra
            // field would miss.
            const std::string_view chave = linha.substr(2);
            const auto e = entradasComuns().find(chave);
            if (e == entradasComuns().end())
                throw std::runtime_error("descritor comum inexistente: " + std::string(chave));
            // The slice already carries its line ends, so none is added here.
            saida += e->second;
        } else {
            saida += linha;
            if (fim < Texto.size()) saida += '\n';
        }
        i = fim + 1;
    }
    return saida;
}

const net::soap::Module& moduloNFe() {
    // If expansion or loading throws, the static stays uninitialised and the next call tries
    // again.
    static const auto m = net::soap::Module::load(comDescritoresComuns(kNfeDescriptors));
    return *m;
}

const net::soap::Module& moduloCTe() {
    static const auto m = net::soap::Module::load(comDescritoresComuns(kCteDescriptors));
    return *m;
}

const net::soap::Module& moduloMDFe() {
    static const auto m = net::soap::Module::load(comDescritoresComuns(kMdfeDescriptors));
    return *m;
}

const net::soap::Module& moduloCargas() {
    static const auto m = net::soap::Module::load(comDescritoresComuns(kCargoDescriptors));
    return *m;
}

const net::soap::Module& moduloInvoiceCare() {
    static const auto m = net::soap::Module::load(kInvoiceCareDescriptors);
    return *m;
}

const net::soap::Module& moduloMDE() {
    static const auto m =
        net::soap::Module::load(kMdeInterface + net::soap::providerOperationRows("ISDM") + kMdeDescriptors);
    return *m;
}

void carregaModulos() {
    moduloNFe();
    moduloCTe();
    moduloMDFe();
    moduloCargas();
    moduloInvoiceCare();
    moduloMDE();
}

}  // namespace orbek::soap
