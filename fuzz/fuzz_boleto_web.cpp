// The boleto web service's answers (boleto/bo_boleto_web): a registration, a consultation, a print
// request. Each is read or refused with the one message of an unreadable answer; an accepted title
// always has its id, a protocol is never empty, a refusal's error text holds no braces.
#include "boleto/bo_boleto_web.h"
#include "fuzz/fuzz_support.h"
#include "platform/db/errors.h"

using namespace orbek;

namespace {

const std::string_view kIlegivel = "A resposta do serviço de boletos não pôde ser lida.";

template <class F>
void leitor(F&& f)
{
    try {
        f();
    } catch (const Refusal& e) {
        FUZZ_CHECK(e.what() == kIlegivel);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Entrada in(data, size);
    const std::uint8_t escolha = in.byte();
    const std::string corpo(in.resto());
    switch (escolha % 3) {
    case 0:
        leitor([&] {
            const RespostaRegistroBoletoWeb r = LeRespostaRegistro(corpo);
            if (r.situacao == RespostaRegistroBoletoWeb::Situacao::Aceito)
                FUZZ_CHECK(!r.idIntegracao.empty());
            FUZZ_CHECK(r.erros.find_first_of("{}") == std::string::npos);
        });
        break;
    case 1: leitor([&] { LeRespostaConsulta(corpo); }); break;
    default: leitor([&] { FUZZ_CHECK(!LeProtocolo(corpo).empty()); }); break;
    }
    return 0;
}
