#include "soap/modules.h"

namespace orbek::soap {

const net::soap::Module& moduloNFe() {
    static const auto m = net::soap::Module::load(kNfeDescriptors);
    return *m;
}

const net::soap::Module& moduloCTe() {
    static const auto m = net::soap::Module::load(kCteDescriptors);
    return *m;
}

const net::soap::Module& moduloMDFe() {
    static const auto m = net::soap::Module::load(kMdfeDescriptors);
    return *m;
}

const net::soap::Module& moduloCargas() {
    static const auto m = net::soap::Module::load(kCargoDescriptors);
    return *m;
}

void carregaModulos() {
    moduloNFe();
    moduloCTe();
    moduloMDFe();
    moduloCargas();
}

}  // namespace orbek::soap
