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
