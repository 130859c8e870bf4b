// The typed payment codes of payables: the boleto barcode and digitable line, the collection
// barcode and its four blocks. Any text is refused with the entry's message or passes; what
// passes holds together: a line that passes gives a barcode that passes, and a collection
// barcode's blocks pass one by one and give that barcode again.
#include "fuzz/fuzz_support.h"
#include "frame/rotinas.h"
#include "payables/boleto_codigo_barras.h"

using namespace orbek;

namespace {

bool passa(const std::string& codigo, int layout) {
    try {
        ChecaCodigoBoleto(codigo, layout);
        return true;
    } catch (const Refusal& r) {
        FUZZ_CHECK(std::string_view(r.what()).rfind("Atenção! ", 0) == 0);
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string codigo(reinterpret_cast<const char*>(data), size);

    if (passa(codigo, LayoutLinhaDigitavel) && !codigo.empty()) {
        FUZZ_CHECK(codigo.size() == 47);
        const std::string barra = LinhaDigitavelParaCodBarra(codigo);
        FUZZ_CHECK(barra.size() == 44);
        FUZZ_CHECK(passa(barra, LayoutCodigoBarra));
        FUZZ_CHECK(ValidaCodigoBarras(barra));
    }
    if (passa(codigo, LayoutCodigoBarra) && !codigo.empty()) FUZZ_CHECK(codigo.size() == 44 && ValidaCodigoBarras(codigo));

    try {
        const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(codigo, db::DateTime());
        FUZZ_CHECK(r.codigoBarra == codigo);
        const std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                                       &r.linhaDigitavelBloco4};
        for (const std::string* b : blocos) ChecaBlocoFEBRABAN(*b, r.linhaDigitavelBloco1);
        FUZZ_CHECK(CodBarDosBlocosFEBRABAN(*blocos[0], *blocos[1], *blocos[2], *blocos[3]) == codigo);
        FUZZ_CHECK(r.Valor >= 0);
        // A due date the row takes (its callers take none up to 30/12/1899) is one the entry sees.
        FUZZ_CHECK((r.DataVencimento.serial() > 0) == CodBarFEBRABANComVencimento(codigo, db::DateTime()));
    } catch (const RecusaBlocoFEBRABAN&) {
        FUZZ_CHECK(false);  // the blocks of a barcode that passed
    } catch (const Refusal& r) {
        FUZZ_CHECK(std::string_view(r.what()).rfind("Atenção! ", 0) == 0);
    }
    // A single block typed alone: refused with its message or passed, never anything else.
    try {
        ChecaBlocoFEBRABAN(codigo.substr(0, 12), codigo.substr(codigo.size() > 12 ? 12 : codigo.size()));
    } catch (const RecusaBlocoFEBRABAN&) {
    }
    (void)CodBarFEBRABANComVencimento(codigo, db::DateTime(45000));
    return 0;
}
