/*
 * Describes the postal-code service to the SOAP engine as tab-separated rows and turns its answers
 * into plain structs. moduloCEP loads the rows once, GetISDMCep binds a client to that module and
 * an address, and LeCepStructArray unpacks what a call returned.
 */
#include "integrations/lookups/ws_cep.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/net/http_client.h"

namespace orbek {

// Operations in declaration order: the generic provider ones (registered only), then these.
extern const char kCepInterface[] = "module\tcep\tWS_CEP\n"
    "I\tISDMCep\tU:urn:U_SDM-ISDMCep\turn:U_SDM-ISDMCep#%operationName%\trpc\n";
extern const char kCepDescriptors[] =
    "O\tISDMCep\tConsultaCep\treturn\tCepStructArray\n"
    "P\tpHashAut\tstring\t0\t-\t-\t-\ts\n"
    "P\tcep\tstring\t0\t-\t-\t-\n"
    "P\tpInfo\tstring\t0\t-\t-\t-\n"
    "O\tISDMCep\tConsultaEndereco\treturn\tCepStructArray\n"
    "P\tpHashAut\tstring\t0\t-\t-\t-\ts\n"
    "P\tendereco\tstring\t0\t-\t-\t-\n"
    "P\tbairro\tstring\t0\t-\t-\t-\n"
    "P\tnome_munic\tstring\t0\t-\t-\t-\n"
    "P\tuf\tstring\t0\t-\t-\t-\n"
    "P\tlimit\tInteger\t0\t-\t-\t-\n"
    "P\tpInfo\tstring\t0\t-\t-\t-\n"
    "C\tCepStruct\tCepStruct\tU:urn:ActionWebService\n"
    "F\tcod_munic\tstring\t0\t-\t-\n"
    "F\tcep\tstring\t0\t-\t-\n"
    "F\tendereco\tstring\t0\t-\t-\n"
    "F\tuf\tstring\t0\t-\t-\n"
    "F\tnome_munic\tstring\t0\t-\t-\n"
    "F\tbairro\tstring\t0\t-\t-\n"
    "A\tCepStructArray\tCepStructArray\tU:urn:ActionWebService\tCepStruct\titem\n";

const net::soap::Module& moduloCEP() {
    // A function-local static is initialised once, even with concurrent first callers. The generic
    // provider rows go between interface and descriptors, which fixes the operation order.
    static const auto m =
        net::soap::Module::load(kCepInterface + net::soap::providerOperationRows("ISDMCep") + kCepDescriptors);
    return *m;
}

namespace {

std::string ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::string(v) : std::string();
}

} // namespace

// Reads the environment on each call and treats an unset variable like an empty one; either
// missing value raises, so a caller gets both or an exception.
ConfiguracaoCEP ConfiguracaoServicoCEP() {
    ConfiguracaoCEP c{ambiente("ORBEK_CEP_ENDERECO"), ambiente("ORBEK_CEP_CHAVE")};
    if (c.Endereco.empty() || c.Chave.empty())
        throw std::runtime_error("O serviço de consulta de CEP não está configurado nesta instalação.");
    return c;
}

std::unique_ptr<net::soap::Client> GetISDMCep(bool UseWSDL, const std::string& Addr) {
    if (UseWSDL)
        throw std::logic_error("A descrição do serviço de CEP não é lida: informe o endereço do serviço.");
    // With an explicit Addr the configuration is not read here, so a missing key or address does
    // not stop the client from being created.
    net::soap::ClientSettings s =
        net::soap::clientSettings(Addr.empty() ? ConfiguracaoServicoCEP().Endereco : Addr, net::defaultSettings());
    return std::make_unique<net::soap::Client>(moduloCEP(), "ISDMCep", std::move(s));
}

// An empty answer gives an empty list and empty elements are skipped, so the result can be shorter
// than the array. A value of another kind makes std::get throw std::bad_variant_access.
std::vector<TCepStruct> LeCepStructArray(const net::soap::Value& Resposta) {
    std::vector<TCepStruct> lista;
    if (Resposta.empty()) return lista;
    for (const net::soap::Value& item : std::get<net::soap::Array>(Resposta.data)) {
        if (item.empty()) continue;
        const auto& c = *std::get<std::unique_ptr<net::soap::Contract>>(item.data);
        auto texto = [&](const char* membro) {
            const net::soap::Value& v = c.get(membro);
            return v.empty() ? std::string() : std::get<std::string>(v.data);
        };
        lista.push_back({texto("cod_munic"), texto("cep"), texto("endereco"), texto("uf"), texto("nome_munic"),
                         texto("bairro")});
    }
    return lista;
}

} // namespace orbek
