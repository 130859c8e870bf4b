// SOAP replies read into the proxy modules' contracts (platform/net/soap_contract): any reply is
// refused with the reader's error, or read into a contract which, written and read again, writes
// the same.
#include "fuzz/fuzz_support.h"
#include "platform/net/soap.h"
#include "platform/net/soap_contract.h"

#include <vector>

using namespace orbek;
using namespace orbek::net;
using namespace orbek::net::soap;

namespace {

// A module of one class with a member of every kind a reply carries, an array, an enumeration
// and a nested class (the transport-management modules of soap/ declare no class yet).
constexpr const char* kModulo =
    "module\tfz\tWSFuzz\n"
    "C\tResposta\tResposta\tD:Fuzz\n"
    "F\tTexto\tstring\t5\t-\t-\n"
    "F\tInteiro\tInteger\t1\t-\t-\n"
    "F\tLongo\tInt64\t1\t-\t-\n"
    "F\tReal\tDouble\t1\t-\t-\n"
    "F\tLogico\tBoolean\t1\t-\t-\n"
    "F\tData\tTXSDateTime\t5\t-\t-\n"
    "F\tValor\tTXSDecimal\t5\t-\t-\n"
    "F\tArquivo\tStreamBody\t5\t-\t-\n"
    "F\tSituacao\tSituacao\t1\t-\t-\n"
    "F\tItens\tArrayOfItem\t5\tItem\t-\n"
    "F\tValores\tArrayOfanyType\t4\tanyType\t-\n"
    "C\tItem\tItem\tD:Fuzz\n"
    "F\tNome\tstring\t5\t-\t-\n"
    "F\tFilho\tItem\t5\t-\t-\n"
    "A\tArrayOfItem\tArrayOfItem\tD:Fuzz\tItem\tItem\n"
    "A\tArrayOfanyType\tArrayOfanyType\tA\tVariant\tanyType\n"
    "E\tSituacao\tSituacao\tD:Fuzz\tNenhum,Ativo,Poupança\n";

const TypeDesc& tipoResposta() {
    static const auto modulo = Module::load(kModulo);
    const TypeDesc* t = modulo->type("Resposta");
    FUZZ_CHECK(t);
    return *t;
}

std::string escreve(const Contract& c, const XmlOptions& opcoes) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child(c.type().xmlName.c_str());
    e.append_attribute("xmlns") = opcoes.namespaces.uri(c.type().ns).c_str();
    writeContract(e, c, opcoes);
    return xmlText(doc);  // as an envelope writes it to a peer
}

std::unique_ptr<Contract> le(pugi::xml_node e, const TypeDesc& tipo, const XmlOptions& opcoes) {
    try {
        return readContract(e, tipo, opcoes);
    } catch (const Error& erro) {
        FUZZ_CHECK(erro.kind() == ErrorKind::BadReply);
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TypeDesc& tipo = tipoResposta();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::optional<SoapEnvelope> resposta;
    try {
        resposta = SoapEnvelope::parse(xml);
    } catch (const Error& e) {
        FUZZ_CHECK(e.kind() == ErrorKind::BadReply);
        return 0;
    }
    const pugi::xml_node resultado = resposta->payload();
    if (!resultado) return 0;
    const XmlOptions opcoes;
    const auto lido = le(resultado, tipo, opcoes);
    if (!lido) return 0;
    // Written and read again, the contract writes the same text.
    const std::string texto = escreve(*lido, opcoes);
    pugi::xml_document doc;
    FUZZ_CHECK(doc.load_buffer(texto.data(), texto.size()));
    const auto outro = le(doc.document_element(), tipo, opcoes);
    FUZZ_CHECK(outro);
    FUZZ_CHECK(escreve(*outro, opcoes) == texto);
    return 0;
}
