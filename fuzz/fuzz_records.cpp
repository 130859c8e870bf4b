// Record files read back: lines split at CR LF or LF, fields cut by any positions, the
// Windows-1252 and UTF-8 encodings. A field is never longer than asked for nor read past its line,
// and every text comes back the same through its encoding.
#include "fuzz/fuzz_support.h"
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <algorithm>

using namespace orbek;

namespace {

bool indefinido1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    const int inicio = in.inteiro16(), fim = in.inteiro16();
    const std::string bytes(in.resto());

    // Windows-1252 bytes read as UTF-8 and written again: the same bytes, one character each, but
    // for the five undefined codes, which are written as '?'.
    const std::string texto = records::deWindows1252(bytes);
    FUZZ_CHECK(utf8::comprimento(texto) == bytes.size());
    const std::string de_novo = records::paraWindows1252(texto);
    FUZZ_CHECK(de_novo.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        FUZZ_CHECK(de_novo[i] == (indefinido1252(b) ? '?' : bytes[i]));
    }

    // Any bytes as UTF-8: decoded and encoded again, valid UTF-8 comes back the same; the length
    // is the number of code points.
    const std::u32string codigos = utf8::decodifica(bytes);
    FUZZ_CHECK(utf8::comprimento(bytes) == codigos.size());
    FUZZ_CHECK(codigos.size() <= bytes.size());
    const std::string reescrito = utf8::codifica(codigos);
    FUZZ_CHECK(utf8::decodifica(reescrito) == codigos);
    if (utf8::somenteAscii(bytes)) FUZZ_CHECK(reescrito == bytes);

    // The text in capitals and without accents keeps its length in characters.
    std::u32string t = codigos;
    records::retiraAcentos(t);
    records::maiusculasTodas(t);
    FUZZ_CHECK(t.size() == codigos.size());

    // Lines and fields.
    const records::ArquivoLido arquivo = records::ArquivoLido::deBytes(bytes);
    std::size_t total = 0;
    for (std::size_t n = 1; n <= arquivo.quantidade(); ++n) {
        const std::string_view linha = arquivo.bytes(n);
        FUZZ_CHECK(linha.find('\n') == std::string_view::npos);
        total += linha.size();
        const std::string campo = arquivo.campo(n, inicio, fim);
        const std::size_t esperado =
            inicio < 1 || fim < inicio || static_cast<std::size_t>(inicio) > linha.size()
                ? 0
                : std::min<std::size_t>(static_cast<std::size_t>(fim - inicio + 1), linha.size() - (inicio - 1));
        FUZZ_CHECK(utf8::comprimento(campo) == esperado);
        if (esperado > 0)
            FUZZ_CHECK(campo == records::deWindows1252(linha.substr(static_cast<std::size_t>(inicio - 1), esperado)));
    }
    FUZZ_CHECK(total <= bytes.size());
    try {
        (void)arquivo.bytes(arquivo.quantidade() + 1);
        FUZZ_CHECK(false);
    } catch (const std::out_of_range&) {
    }
    return 0;
}
