// SOAP answers: a text is either refused with the reader's error or read as an envelope whose
// text reads again to the same envelope, fault included.
#include "fuzz/fuzz_support.h"
#include "platform/net/soap.h"

using namespace orbek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::optional<net::SoapEnvelope> lido;
    try {
        lido = net::SoapEnvelope::parse(xml);
    } catch (const net::Error& e) {
        FUZZ_CHECK(e.kind() == net::ErrorKind::BadReply);
        return 0;
    }
    FUZZ_CHECK(lido->body());
    const std::string texto = lido->toString();
    const net::SoapEnvelope outro = net::SoapEnvelope::parse(texto);
    FUZZ_CHECK(outro.version() == lido->version());
    FUZZ_CHECK(outro.toString() == texto);
    const auto f1 = lido->fault(), f2 = outro.fault();
    FUZZ_CHECK(f1.has_value() == f2.has_value());
    if (f1) FUZZ_CHECK(f1->code == f2->code && f1->message == f2->message && f1->detail == f2->detail);
    (void)lido->contentType();
    return 0;
}
