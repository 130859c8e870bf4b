// The server's texts as the data layer reads them and a record line written from any text: a date
// reads as the general way reads it, a number to the bit as std::from_chars reads it, and a line
// is either refused with its buffer as it was or holds exactly the record's characters, its
// treated text field what the bank text rule makes of the text.
#include "fuzz/fuzz_support.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/value.h"
#include "platform/records/encoding.h"
#include "platform/records/record.h"

#include <charconv>
#include <cmath>
#include <cstring>

using namespace orbek;

namespace {

const records::Registro& tabela() {
    static const records::Registro t{"Fuzz", 60, {
        {1, 3, '9', "Banco", records::constante("237")},
        {4, 33, 'X', "Nome", records::primeiros(30) | records::maiusculas() | records::semAcentos()},
        {34, 41, '9', "CEP", records::soDigitos() | records::primeiros(8)},
        {42, 49, '9', "Data", records::data("DDMMYYYY") | records::zerosSemData()},
        {50, 60, 'X', "Brancos", records::brancos()},
    }};
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);

    // A leading blank sends a text the general way; both ways read the same date or none.
    const auto rapido = db::DateTime::parse(texto), geral = db::DateTime::parse(" " + std::string(texto));
    FUZZ_CHECK(rapido.has_value() == geral.has_value());
    if (rapido) FUZZ_CHECK(rapido->serial() == geral->serial());

    double lido = 0, padrao = 0;
    const bool ok = db::readServerNumber(texto.data(), static_cast<int>(texto.size()), lido);
    const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), padrao);
    FUZZ_CHECK(ok == (ec == std::errc() && p == texto.data() + texto.size()));
    if (ok) FUZZ_CHECK(std::isnan(padrao) ? std::isnan(lido) : std::memcmp(&lido, &padrao, sizeof lido) == 0);
    // Read up to its NUL, as a result's text ends (which holds none before it), the same number.
    if (texto.find('\0') == std::string_view::npos) {
        const std::string terminado(texto);
        double ateNul = 0;
        FUZZ_CHECK(db::readServerNumber(terminado.c_str(), ateNul) == ok);
        if (ok) FUZZ_CHECK(std::memcmp(&ateNul, &lido, sizeof lido) == 0);
    }

    // The text as the name and as the postal code of one line, written after a kept prefix.
    records::Linha linha(tabela());
    linha.poe("Nome", records::Vista{texto}).poe("CEP", records::Vista{texto});
    std::string buffer = "prefixo";
    try {
        linha.montaEm(buffer);
    } catch (const records::ErroCampo&) {
        FUZZ_CHECK(buffer == "prefixo");
        return 0;
    }
    const std::string_view feita = std::string_view(buffer).substr(7);
    FUZZ_CHECK(utf8::comprimento(feita) == 60);
    // The name: the bank text rule's plain upper-case ASCII, cut to 30, blank-filled.
    std::u32string nome = utf8::decodifica(records::textoBanco(texto));
    if (nome.size() > 30) nome.resize(30);
    nome.append(30 - nome.size(), U' ');
    const std::u32string escrita = utf8::decodifica(feita);
    FUZZ_CHECK(escrita.substr(0, 3) == U"237");
    FUZZ_CHECK(escrita.substr(3, 30) == nome);
    FUZZ_CHECK(escrita.substr(41, 8) == U"00000000");
    return 0;
}
