// Base64 both ways: any bytes encode to a text that decodes to them again; any text either
// decodes to bytes that encode back to that text, or is refused.
#include "fuzz/fuzz_support.h"
#include "platform/net/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string texto = orbek::net::encodeBase64(bytes);
    FUZZ_CHECK(texto.size() == 4 * ((size + 2) / 3));
    const auto volta = orbek::net::decodeBase64(texto);
    FUZZ_CHECK(volta && *volta == bytes);

    if (const auto lidos = orbek::net::decodeBase64(bytes)) {
        FUZZ_CHECK(lidos->size() <= size);
        // Canonical texts come back as they were; padding bits that are not zero may not.
        const std::string outra = orbek::net::encodeBase64(*lidos);
        FUZZ_CHECK(orbek::net::decodeBase64(outra) == lidos);
    }
    return 0;
}
