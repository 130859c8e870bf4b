/*
 * Keeps one routine in a single slot that another subsystem fills, and forwards each generation
 * request to it, turning an empty slot into an information refusal.
 */
#include "payables/geracao_nfe_registro.h"

#include "platform/db/errors.h"

namespace orbek {
namespace {
// The local static is built on first use, so registering during library load works in whatever
// order libraries initialize.
GeracaoNFe& geracaoNFeRegistrada() {
    static GeracaoNFe g;
    return g;
}
} // namespace

void RegistraGeracaoNFe(GeracaoNFe Geracao) { geracaoNFeRegistrada() = std::move(Geracao); }

bool GeracaoNFeDisponivel() { return static_cast<bool>(geracaoNFeRegistrada()); }

void ExecutaGeracaoNFeRegistrada(QWidget* Owner, const std::vector<double>& Notas, const std::string& Tpnf, double Nfini,
                                 int FuncaoEmissor) {
    if (!geracaoNFeRegistrada()) throw Refusal(kMsgGeracaoNFeIndisponivel, Refusal::Kind::Information);
    geracaoNFeRegistrada()(Owner, Notas, Tpnf, Nfini, FuncaoEmissor);
}

} // namespace orbek
