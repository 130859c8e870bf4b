/*
 * Describes the payment service's messages as a table of text rows, loads them once into a SOAP
 * module, and converts between key/value pairs and the contracts of that module. A caller builds
 * the request with RequestTO, sends it through the client from GetWSTransacional and reads the
 * answer with CamposResponseTO.
 */
#include "invoicing/freight/ws_transacional.h"

#include <atomic>
#include <stdexcept>

namespace orbek {

// Flags 1: written only when set (the "specified" marks).
extern const char kWSTransacionalDescriptors[] = "module\tpamcard\tWSTransacional\n"
    "I\tWSTransacional\tS\t\tdocument\n"
    "O\tWSTransacional\texecute\treturn\tresponseTO\n"
    "P\targ0\trequestTO\t0\t-\t-\t-\n"
    "C\tfieldTO\tfieldTO\tS\n"
    "F\tkey\tstring\t1\t-\t-\n"
    "F\tvalue\tstring\t1\t-\t-\n"
    "C\trequestTO\trequestTO\tS\n"
    "F\tcontext\tstring\t1\t-\t-\n"
    "F\tfields\tArrayOffieldTO\t1\tfields\t-\n"
    "A\tArrayOffieldTO\tArrayOffieldTO\tS\tfieldTO\tfields\n"
    "A\tresponseTO\tresponseTO\tS\tfieldTO\tfields\n";

// The static is initialised on the first call, thread-safely, and later calls share the same
// module.
const net::soap::Module& moduloWSTransacional() {
    static const auto m = net::soap::Module::load(kWSTransacionalDescriptors);
    return *m;
}

int RegistraWSTransacional() {
    static std::atomic<int> vezes{0};
    // The post-increment yields 0 to a single caller, even with several threads, so only that one
    // triggers the load; it normally gets 1 back.
    if (vezes++ == 0) moduloWSTransacional();
    return vezes.load();
}

std::unique_ptr<net::soap::Contract> RequestTO(const std::string& Context,
                                               const std::vector<std::pair<std::string, std::string>>& Fields) {
    const net::soap::Module& m = moduloWSTransacional();
    auto r = std::make_unique<net::soap::Contract>(*m.type("requestTO"));
    r->set("context", Context);
    net::soap::Array itens;
    // Pairs keep their order, and a repeated key is sent as often as it is given.
    for (const auto& [chave, valor] : Fields) {
        auto f = std::make_unique<net::soap::Contract>(*m.type("fieldTO"));
        f->set("key", chave);
        f->set("value", valor);
        itens.emplace_back(std::move(f));
    }
    r->set("fields", std::move(itens));
    return r;
}

// An answer that is not a list gives an empty result rather than an error. Items that are not
// contracts, or hold a null one, are skipped.
std::vector<std::pair<std::string, std::string>> CamposResponseTO(const net::soap::Value& Resposta) {
    std::vector<std::pair<std::string, std::string>> campos;
    const auto* itens = std::get_if<net::soap::Array>(&Resposta.data);
    if (!itens) return campos;
    const auto texto = [](const net::soap::Contract& c, const char* membro) {
        const auto* t = std::get_if<std::string>(&c.get(membro).data);
        return t ? *t : std::string();
    };
    for (const net::soap::Value& v : *itens)
        if (const auto* c = std::get_if<std::unique_ptr<net::soap::Contract>>(&v.data); c && *c)
            campos.emplace_back(texto(**c, "key"), texto(**c, "value"));
    return campos;
}

std::unique_ptr<net::soap::Client> GetWSTransacional(const std::string& Addr, const std::string& Namespace,
                                                     const net::Settings& Http) {
    if (Addr.empty()) throw std::invalid_argument("O endereço do serviço de pagamento de fretes não está parametrizado!");
    net::soap::ClientSettings s = net::soap::clientSettings(Addr, Http);
    // An empty namespace keeps the one clientSettings put in place.
    if (!Namespace.empty()) s.xml.namespaces.service = Namespace;
    return std::make_unique<net::soap::Client>(moduloWSTransacional(), "WSTransacional", std::move(s));
}

} // namespace orbek
