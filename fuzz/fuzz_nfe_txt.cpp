// The NF-e TXT batch reader: any bytes either read (then every record split at its bars has the
// field count the reader checked, and the text has no LF) or are refused with a reason; it never
// fails otherwise.
#include "edoc/nfe/nfe_txt.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    const auto motivo = orbek::conferirLoteNFeTXT(texto);
    if (!motivo) {
        FUZZ_CHECK(texto.find('\n') == std::string_view::npos);
        const auto registros = orbek::registrosLoteNFeTXT(texto);
        FUZZ_CHECK(!registros.empty() && registros[0].size() == 2 && registros[0][0] == "NOTA FISCAL");
    } else {
        FUZZ_CHECK(!motivo->empty());
    }
    return 0;
}
