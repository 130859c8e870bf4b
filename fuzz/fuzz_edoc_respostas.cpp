// The answers of the outside services the electronic documents read beyond the manager's common
// line: the insurer's endorsement XML, the NFS-e consult line, the NFC-e send answer with its
// contingency rules and the voiding answer. Each is read into its own pieces or refused with its
// reader's error; nothing else escapes.
#include "edoc/cte/averbacao_cte.h"
#include "edoc/nfe/inutilizacao_edoc.h"
#include "edoc/pos/nfce_envio.h"
#include "edoc/nfse/transmissao_nfse.h"
#include "fuzz/fuzz_support.h"

#include <cmath>

using namespace orbek;

namespace {

const char* const kPrefixo = "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \n";

bool dentro(const std::string& pedaco, std::string_view texto) {
    return pedaco.empty() || texto.find(pedaco) != std::string_view::npos;
}

void averbacao(fuzz::Entrada& in) {
    const std::string resposta(in.resto());
    try {
        const TXMLAverbacao r = LeRetornoAverbacao(resposta);
        FUZZ_CHECK(r.XML == resposta);
        if (r.tipoRetorno == TTipoRetorno::trErroAverbacao)
            FUZZ_CHECK(r.ProtocoloAverbacao.empty() && r.DataAverbacao.empty() && r.HoraAverbacao.empty());
        else
            FUZZ_CHECK(r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste);
        // Text read from the XML is the XML's (entities aside): never longer than the answer.
        for (const std::string* t : {&r.NumDoc, &r.SerieDoc, &r.FilialDoc, &r.CNPJEmissor, &r.ProtocoloAverbacao,
                                     &r.CodigoErro, &r.DescCompletaErro})
            FUZZ_CHECK(t->size() <= resposta.size());
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("Averbação Seguro: "));
    }
}

void nfse(fuzz::Entrada& in) {
    static const char* const delimitadores[] = {"|", ";", "||"};
    const std::string_view d = delimitadores[in.byte() % 3];
    const std::string_view resposta = in.resto();
    try {
        const TRetornoManager r = interpretarRetornoNFSe(resposta, d);
        FUZZ_CHECK(std::isfinite(r.id_documento) && r.id_documento == std::floor(r.id_documento));
        for (const std::string* c : {&r.protocolo, &r.codigoRetorno, &r.numero_documento, &r.serie_documento}) {
            FUZZ_CHECK(c->find(d) == std::string::npos);
            FUZZ_CHECK(dentro(*c, resposta));
        }
    } catch (const ErroRetornoManager& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(kPrefixo));
        FUZZ_CHECK(e.Parcial().situacao.empty());
    } catch (const ErroManager&) {
        // a malformed integration id: refused by the reader with its own text
    }
}

void cupom(fuzz::Entrada& in) {
    static const char* const formas[] = {"Normal", "FS-DA", "DPEC", "OFFLINE", "FSDA", "Contingencia Offline"};
    const std::string forma = formas[in.byte() % 6];
    const std::string_view d = (in.byte() & 1) ? "|" : ";";
    const std::string_view resposta = in.resto();
    try {
        const TRetornoManager r = interpretarEnvioCupom(resposta, forma, 42, d);
        FUZZ_CHECK(r.id_documento == 42);
        const std::string marca = "NFCe emitida em Contingência " + forma;
        const bool contingencia = r.descricaoFormaEmissao == forma && r.descricaoRetorno.ends_with(marca);
        // A rejection or an exception answer never becomes a contingency issue.
        if (contingencia && forma != "Normal") FUZZ_CHECK(!validaExceptionSemRetornarExcecao(resposta));
    } catch (const ErroRetornoManager& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(kPrefixo));
        FUZZ_CHECK(e.Parcial().id_documento == 42);
    }
}

bool soDigitos(const std::string& s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void inutilizacao(fuzz::Entrada& in) {
    const auto tipo = static_cast<TipoInutilizacao>(in.byte() % 3);
    const std::string resposta(in.resto());
    try {
        const RetornoInutilizacao r = validaRetornoInutilizacao(resposta, tipo);
        // Only a homologated voiding with a protocol of 15 digits is accepted.
        FUZZ_CHECK(resposta.find("|102|") != std::string::npos);
        FUZZ_CHECK(r.protocolo.size() == 15 && soDigitos(r.protocolo));
        FUZZ_CHECK(r.mensagem.size() <= resposta.size());
    } catch (const ErroManager&) {
        // refused with the answer's own text (or the manager's "no answer" text)
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    switch (in.byte() % 4) {
        case 0: averbacao(in); break;
        case 1: nfse(in); break;
        case 2: cupom(in); break;
        default: inutilizacao(in); break;
    }
    return 0;
}
