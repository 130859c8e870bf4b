// The document model merge: a model's XML part with placeholders, and a whole model file (a DOCX or
// ODT archive, or damaged bytes). Whatever the bytes, nothing crashes, a damaged file is refused
// with its message, and no placeholder of a known field is left in the visible text.
#include "edoc/prints/mescla_documento.h"
#include "fuzz/fuzz_support.h"

using namespace orbek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada e(data, size);
    const bool arquivo = e.byte() & 1;
    const QByteArray bytes(e.resto().data(), static_cast<qsizetype>(e.resto().size()));
    const CamposDocumento campos = {{QStringLiteral("NOME"), QStringLiteral("Fazenda & Filhos")},
                                    {QStringLiteral("CPF"), QStringLiteral("123.456.789-09")}};
    if (arquivo) {
        try {
            (void)MesclaDocumento(bytes, campos);
        } catch (const ErroMesclaDocumento&) {
        }
        return 0;
    }
    const QString visivel = TextoXml(SubstituiMarcadoresXml(bytes, campos));
    FUZZ_CHECK(!visivel.contains(QStringLiteral("<<NOME>>"), Qt::CaseInsensitive));
    FUZZ_CHECK(!visivel.contains(QStringLiteral("<<CPF>>"), Qt::CaseInsensitive));
    return 0;
}
