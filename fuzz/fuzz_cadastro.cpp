// The taxpayer registry's XML answer as the registry lookup reads it: the first registration and
// the choice among several. Whatever the bytes, nothing crashes and every text read is UTF-8
// (entities that name no character stay as written).
#include "fuzz/fuzz_support.h"
#include "integrations/lookups/consulta_cadastro.h"

#include <QString>

using namespace orbek;

namespace {

bool utf8(const std::string& s) {
    const QByteArray b = QByteArray::fromStdString(s);
    return QString::fromUtf8(b).toUtf8() == b;
}

void confere(const TXMLCadastro& r) {
    for (const std::string* t : {&r.Nome, &r.Fantasia, &r.Endereco, &r.Bairro, &r.Cidade}) FUZZ_CHECK(utf8(*t));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    if (texto.find('\0') != std::string::npos) return 0;  // the answer is stored as text
    FUZZ_CHECK(utf8(DecodificaHtml(texto)));
    const TXMLCadastro r = LeRespostaCadastro(texto, {});
    confere(r);
    const DecisaoCadastro d = DecideVariosCadastros(r, "123456789", {});
    confere(d.Cadastro);
    return 0;
}
