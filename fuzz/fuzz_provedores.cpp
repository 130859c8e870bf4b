// The providers' JSON answers as the integration console and the Ravex reader take them: the field
// search, the answer's value and success, and the masking of what goes to the integration log.
// Whatever the bytes (cut, nested deep, not JSON), nothing crashes; what reads as JSON is masked
// as JSON again; and a secret member's value never survives the masking, whole or cut short.
#include "fuzz/fuzz_support.h"
#include "integrations/monitoring/u_troca_provedor.h"
#include "integrations/monitoring/u_viagem_faturada_ravex.h"
#include "platform/net/json.h"

#include <algorithm>
#include <cctype>

using namespace orbek;
using namespace orbek::monitoramento;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    const std::string mascarado = MascaraSegredos(texto);
    if (!net::parseAnswerOrDiscarded(texto).is_discarded())
        FUZZ_CHECK(!net::parseAnswerOrDiscarded(mascarado).is_discarded());
    (void)TrocaProvedor::getCamposJsonString(texto, "id");
    (void)TrocaProvedor::getCamposJsonString(texto, "access_token");
    (void)ViagemFaturadaRavex::ValorResposta(texto, "success");
    (void)ViagemFaturadaRavex::SucessoRavex(200, texto);

    // The input's letters and digits as a token inside answers of every shape: it never reaches
    // the log. (With a digit and six characters at least, so it is no key name or mask.)
    std::string segredo;
    for (const char c : texto)
        if (std::isalnum(static_cast<unsigned char>(c))) segredo += c;
    if (segredo.size() < 6 || std::none_of(segredo.begin(), segredo.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0;
    const std::string respostas[] = {
        "{\"access_token\":\"" + segredo + "\",\"expires_in\":3600}",
        "{\"access_token\":\"" + segredo,
        "{\"data\":[{\"token\": \"" + segredo + "\"}",
        "[{\"Senha\" : " + segredo,
        "{\"a\":{\"password\":[\"" + segredo + "\"]}}",
        "{\"refresh_token\":{\"x\":\"" + segredo + "\"",
    };
    for (const std::string& r : respostas) FUZZ_CHECK(MascaraSegredos(r).find(segredo) == std::string::npos);
    return 0;
}
