#include "integrations/monitoring/ws_integracao_ravex.h"

#include <stdexcept>

namespace orbek::monitoramento {

const net::soap::Module& moduloRavex() {
    static const auto m = net::soap::Module::load(kRavexDescriptors);
    return *m;
}

std::string NamespaceSiviraFull(const std::string& Addr) {
    std::string resto = Addr;
    if (const auto esquema = resto.find("://"); esquema != std::string::npos) resto = resto.substr(esquema + 3);
    resto = resto.substr(0, resto.find_first_of("/?#"));
    if (const auto usuario = resto.rfind('@'); usuario != std::string::npos) resto = resto.substr(usuario + 1);
    if (!resto.empty() && resto.front() != '[') resto = resto.substr(0, resto.find(':'));
    return "http://" + resto + "/sivirafull/Service.asmx";
}

std::unique_ptr<net::soap::Client> GetSiviraFullWebServiceSoap(bool UseWSDL, const std::string& Addr,
                                                               const net::Settings& Http) {
    if (UseWSDL)
        throw std::logic_error("A descrição do serviço de monitoramento não é lida: informe o endereço do serviço.");
    if (Addr.empty()) throw std::invalid_argument("URL do webservice não está parametrizado!");
    net::soap::ClientSettings s = net::soap::clientSettings(Addr, Http);
    s.xml.namespaces.service = NamespaceSiviraFull(Addr);
    return std::make_unique<net::soap::Client>(moduloRavex(), "SiviraFullWebServiceSoap", std::move(s));
}

}  // namespace orbek::monitoramento
