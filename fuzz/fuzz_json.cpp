// JSON answers as the services' readers take them (no exceptions, a discarded value for what is
// not JSON): what reads is written and read again to the same value, keys in their order.
#include "fuzz/fuzz_support.h"
#include "platform/net/json.h"

using namespace orbek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    const net::Json j = net::Json::parse(texto, nullptr, false);
    if (j.is_discarded()) return 0;
    // Texts that are not UTF-8 are refused when written, with the library's error.
    std::string escrito;
    try {
        escrito = j.dump();
    } catch (const net::Json::type_error&) {
        return 0;
    }
    const net::Json de_novo = net::Json::parse(escrito, nullptr, false);
    FUZZ_CHECK(!de_novo.is_discarded());
    FUZZ_CHECK(de_novo.dump() == escrito);
    return 0;
}
