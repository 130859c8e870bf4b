// The boleto subsystem's own readers and codes: a collection return line read at character
// positions (its texts, dates, amounts and whole numbers), and the barcode of a boleto written
// as its digitable line and its bars. A field read is what its characters say (a date, an amount
// or a number written again gives the same digits) or the reader's conversion error; a line the
// boleto prints is one the payment entry reads back to the same barcode, and the bars decode to
// the barcode's digits.
#include "boleto/bo_arquivo_cobranca.h"
#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"
#include "fuzz/fuzz_support.h"
#include "payables/boleto_codigo_barras.h"
#include "platform/records/encoding.h"

#include <charconv>

using namespace orbek;
using namespace orbek::bo;

namespace {

// The text without the blanks (and control codes) around it, as the readers trim.
std::string_view aparado(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

bool soDigitos(std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos; }

void linhaRetorno(fuzz::Entrada& in) {
    const int inicio = in.inteiro16(), fim = in.inteiro16();
    const std::string_view bytes = in.resto();
    const LinhaRetorno linha(bytes);
    const std::u32string codigos = utf8::decodifica(bytes);
    FUZZ_CHECK(linha.Tamanho() == static_cast<int>(codigos.size()));

    // Characters inicio..fim, never past the line's end.
    const std::string trecho = linha.Trecho(inicio, fim);
    if (inicio < 1 || fim < inicio || inicio > linha.Tamanho())
        FUZZ_CHECK(trecho.empty());
    else
        FUZZ_CHECK(trecho == utf8::codifica(std::u32string_view(codigos).substr(
                                 static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1))));
    FUZZ_CHECK(linha.Tem(inicio, trecho) || trecho.empty());
    const std::string_view campo = aparado(trecho);

    // A date: none for zeros or blanks, else the digits of one written again.
    try {
        const QDateTime data = linha.Data(inicio, fim);
        if (!data.isValid()) {
            FUZZ_CHECK(campo.find_first_not_of('0') == std::string_view::npos);
        } else {
            const bool anoLongo = fim - inicio + 1 == 8;
            FUZZ_CHECK(data.toString(anoLongo ? "ddMMyyyy" : "ddMMyy").toStdString() == trecho);
            FUZZ_CHECK(anoLongo || (data.date().year() >= 1970 && data.date().year() <= 2069));
        }
    } catch (const ErroConversao&) {
    }

    // An amount: the digits as cents, up to the reader's bound.
    try {
        const Currency valor = linha.Valor(inicio, fim);
        FUZZ_CHECK(soDigitos(campo) && valor.Raw() % 100 == 0 && std::to_string(valor.Raw() / 100) == fuzz::semZeros(campo));
    } catch (const ErroConversao&) {
        // Refused: not digits, or more than the reader's bound of 90,000,000,000,000 cents.
        FUZZ_CHECK(!soDigitos(campo) || fuzz::semZeros(campo).size() > 14 || std::stoll(fuzz::semZeros(campo)) > 90'000'000'000'000);
    }

    // A whole number: the digits' number, or the conversion error.
    try {
        const int n = linha.Inteiro(inicio, fim);
        long long esperado = 0;
        const auto [p, ec] = std::from_chars(campo.data(), campo.data() + campo.size(), esperado);
        FUZZ_CHECK(ec == std::errc() && p == campo.data() + campo.size() && esperado == n);
    } catch (const ErroConversao&) {
        const std::string_view numero = !campo.empty() && campo.front() == '-' ? campo.substr(1) : campo;
        FUZZ_CHECK(!soDigitos(numero) || fuzz::semZeros(numero).size() >= 10);
    }
}

// The digits of the Interleaved 2 of 5 bars: start, pairs, stop; nothing for what is not such a symbol.
std::string leBarras(const std::vector<int>& w) {
    static constexpr const char* kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                                 "10100", "01100", "00011", "10010", "01010"};
    if (w.size() < 7 || (w.size() - 7) % 10 != 0) return "?";
    if (w[0] != 1 || w[1] != 1 || w[2] != 1 || w[3] != 1 || w[w.size() - 3] != 3 || w[w.size() - 2] != 1 || w.back() != 1)
        return "?";
    std::string digitos;
    for (std::size_t i = 4; i + 3 < w.size(); i += 10)
        for (int par = 0; par < 2; ++par) {
            std::string padrao;
            for (int k = 0; k < 5; ++k) padrao += w[i + static_cast<std::size_t>(2 * k + par)] == 3 ? '1' : '0';
            int d = 0;
            while (d < 10 && padrao != kPadroes[d]) ++d;
            if (d == 10) return "?";
            digitos += static_cast<char>('0' + d);
        }
    return digitos;
}

void codigoBarras(fuzz::Entrada& in) {
    // 44 digits from the input's bytes, or the bytes themselves when the first byte says so.
    const bool bruto = in.byte() % 8 == 0;
    TboCodigoBarras cb;
    if (bruto) {
        cb.Codigo = std::string(in.resto());
    } else {
        for (int k = 0; k < 44; ++k) cb.Codigo += static_cast<char>('0' + in.byte() % 10);
    }
    const std::vector<int> barras = cb.Larguras();
    if (!soDigitos(cb.Codigo)) {
        FUZZ_CHECK(barras.empty() || cb.Codigo.empty());
        return;
    }
    // The bars give the digits back (an odd count starts with a zero).
    FUZZ_CHECK(leBarras(barras) == (cb.Codigo.size() % 2 ? "0" + cb.Codigo : cb.Codigo));
    if (cb.Codigo.size() != 44) return;

    // Five fields in 54 characters; the 47 digits are a line the payment entry reads back to the
    // same barcode, and one it accepts whenever the barcode's own check digit holds.
    const std::string impressa = cb.LinhaDigitavel();
    FUZZ_CHECK(impressa.size() == 54);
    const std::string linha = SomenteNumeros(impressa);
    FUZZ_CHECK(linha.size() == 47);
    FUZZ_CHECK(LinhaDigitavelParaCodBarra(linha) == cb.Codigo);
    if (ValidaCodigoBarras(cb.Codigo) && cb.Codigo[0] != '8') {
        ChecaCodigoBoleto(linha, LayoutLinhaDigitavel);
        ChecaCodigoBoleto(cb.Codigo, LayoutCodigoBarra);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    if (in.byte() % 2 == 0) linhaRetorno(in);
    else codigoBarras(in);
    return 0;
}
