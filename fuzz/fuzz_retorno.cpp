// The payment-return readers (banking/returns), without the database: the field readers
// (positions past a short line, trimmed fields, numeric keys, amounts in cents, number columns,
// dates in every order) and a whole CNAB 240 return of each variant checked, its details selected
// and turned into rows. What is read is what the bytes say (a key, an amount or a date written
// again gives the same digits); a refusal is the reader's own, naming its line; nothing else is
// thrown.
#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/retorno_comum.h"
#include "fuzz/fuzz_support.h"
#include "platform/db/errors.h"
#include "platform/records/encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace orbek;
using namespace orbek::retorno;

namespace {

bool recusaDaLinha(const Refusal& r, std::size_t linha) {
    return std::string_view(r.what()).starts_with("Linha " + std::to_string(linha) + " do arquivo retorno: ");
}

// A date written back in the format's order of groups.
std::string escreveData(const db::DateTime& d, std::string_view formato) {
    const bool anoLongo = std::count(formato.begin(), formato.end(), 'A') == 4;
    char dd[3], mm[3], aa[5];
    std::snprintf(dd, sizeof dd, "%02d", d.day() % 100);
    std::snprintf(mm, sizeof mm, "%02d", d.month() % 100);
    std::snprintf(aa, sizeof aa, anoLongo ? "%04d" : "%02d", anoLongo ? d.year() % 10000 : d.year() - 2000);
    std::string s;
    std::size_t a = 0;
    for (std::size_t k = 0; k < formato.size();) {
        const char c = formato[k];
        if (c == 'A') {
            s += aa[a++];
            ++k;
            continue;
        }
        s += c == 'D' ? dd : mm;
        k += 2;
    }
    return s;
}

void campos(fuzz::Entrada& in) {
    const PosRetorno p{in.inteiro16(), in.inteiro16()};
    const std::string_view linha = in.resto();

    // Positions inicio..fim of the line, never past its end nor before its start.
    const std::string_view trecho = trechoRetorno(linha, p);
    FUZZ_CHECK(trecho.empty() || (trecho.data() >= linha.data() && trecho.data() + trecho.size() <= linha.data() + linha.size()));
    if (p.inicio >= 1 && p.fim >= p.inicio && static_cast<std::size_t>(p.inicio) <= linha.size())
        FUZZ_CHECK(trecho == linha.substr(static_cast<std::size_t>(p.inicio - 1), static_cast<std::size_t>(p.fim - p.inicio + 1)));
    else
        FUZZ_CHECK(trecho.empty());

    // The field trimmed, as UTF-8 text.
    const std::string campo = campoRetorno(linha, p);
    FUZZ_CHECK(campo.empty() || (campo.front() != ' ' && campo.back() != ' '));
    FUZZ_CHECK(utf8::codifica(utf8::decodifica(campo)) == campo);
    if (utf8::somenteAscii(trecho)) {
        const std::size_t i = trecho.find_first_not_of(' ');
        FUZZ_CHECK(campo == (i == std::string_view::npos ? std::string_view() : trecho.substr(i, trecho.find_last_not_of(' ') - i + 1)));
    }

    const std::string texto(trecho);
    const bool digitos = !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
    FUZZ_CHECK(soDigitosRetorno(texto) == digitos);

    // A key: the number the digits write, or none past 2^53.
    const auto chave = ChaveNumerica(texto);
    if (!digitos) FUZZ_CHECK(!chave);
    else if (fuzz::semZeros(texto).size() <= 15) FUZZ_CHECK(chave && std::to_string(*chave) == fuzz::semZeros(texto));
    if (chave) FUZZ_CHECK(*chave >= 0 && *chave <= (std::int64_t{1} << 53) && std::to_string(*chave) == fuzz::semZeros(texto));

    // Cents: the digits' number, or the line's refusal.
    try {
        const std::int64_t centavos = CentavosRetorno(7, texto, "o valor");
        FUZZ_CHECK(digitos && std::to_string(centavos) == fuzz::semZeros(texto));
    } catch (const Refusal& r) {
        FUZZ_CHECK(recusaDaLinha(r, 7));
        FUZZ_CHECK(!digitos || fuzz::semZeros(texto).size() > 18);
    }

    // A number column: nothing for an empty text, a finite number, or the line's refusal; a row
    // shows it again without fault.
    try {
        const db::Value v = NumeroColunaRetorno(9, texto, "CONTA_CORRENTE");
        FUZZ_CHECK(v.isNull() == texto.empty());
        if (!v.isNull()) {
            FUZZ_CHECK(std::isfinite(v.toDouble()));
            const std::string mostrado = textoNumeroRetorno(v);
            FUZZ_CHECK(!mostrado.empty());
            if (digitos && texto.size() <= 15) FUZZ_CHECK(mostrado == fuzz::semZeros(texto));
        }
    } catch (const Refusal& r) {
        FUZZ_CHECK(recusaDaLinha(r, 9));
        FUZZ_CHECK(!texto.empty() && !(digitos && texto.size() <= 15));
    }

    // Dates in each order of groups: a date read is written back to the same digits.
    for (const std::string_view formato : {"DDMMAA", "AAMMDD", "AAAAMMDD", "DDMMAAAA"}) {
        const auto data = DataRetorno(texto, formato);
        if (data) FUZZ_CHECK(digitos && escreveData(*data, formato) == texto);
        try {
            const db::DateTime pagamento = DataPagamentoRetorno(3, texto, formato);
            FUZZ_CHECK(data && pagamento == *data);
        } catch (const Refusal& r) {
            FUZZ_CHECK(!data && recusaDaLinha(r, 3));
        }
    }
    const auto ddmmaaaa = DataDDMMAAAA(texto);
    FUZZ_CHECK(ddmmaaaa == DataRetorno(texto, "DDMMAAAA"));
}

void arquivo(fuzz::Entrada& in) {
    const auto variante = static_cast<VarianteCnab240>(in.byte() % 6);
    const records::ArquivoLido lido = records::ArquivoLido::deBytes(std::string(in.resto()));
    FormaArquivoRetorno forma = FormaCnab240(variante);
    // The remittance warning opens a box: no screen here.
    forma.PosicaoRemessa = 0;
    try {
        FUZZ_CHECK(ConfereArquivoRetorno(lido, forma));
    } catch (const Refusal& r) {
        const std::string_view m = r.what();
        FUZZ_CHECK(m.starts_with("Linha ") && m.find(" do arquivo retorno: ") != std::string_view::npos);
    }
    // Read whatever the check said: the selection and the rows stand any lines.
    const std::vector<DetalheRetorno> detalhes = SelecionaDetalhes(lido, variante);
    int id = 0;
    for (const DetalheRetorno& d : detalhes) {
        FUZZ_CHECK(d.Linha >= 1 && d.Linha <= lido.quantidade());
        FUZZ_CHECK(d.Id == ++id);
        try {
            LinhaRetorno linha = MontaLinha(d, ItemCasado{1, 2}, variante);
            FUZZ_CHECK(linha.Linha == d.Linha);
            if (!SemDataPagamento(d)) PoeSituacao(d, linha, true, 0);
        } catch (const Refusal& r) {
            FUZZ_CHECK(recusaDaLinha(r, d.Linha));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    if (in.byte() % 2 == 0) campos(in);
    else arquivo(in);
    return 0;
}
