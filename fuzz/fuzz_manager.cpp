// The document manager's answers (edoc/manager/cliente_manager): one document's answer line, the status
// answer, the tag and exception readers. An answer line is either refused with the manager's
// message, nothing of a situation kept, or read into fields that are its own pieces in order; a
// status answer reads into trimmed texts without the separators; a tag's value is the text
// between the tag's first opening and first closing.
#include "edoc/manager/cliente_manager.h"
#include "fuzz/fuzz_support.h"

using namespace orbek;

namespace {

const char* const kPrefixo = "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \n";

void linhaDocumento(fuzz::Entrada& in) {
    LeituraRetorno leitura;
    const std::uint8_t escolha = in.byte();
    static const char* const delimitadores[] = {"|", ";", "", "||"};
    leitura.delimitador = delimitadores[escolha % 4];
    leitura.pagina = static_cast<PaginaManager>((escolha / 4) % 5);
    if (escolha & 0x80) leitura.descricao = [](const std::string& s) { return "descrição " + s; };
    const std::string resposta(in.resto());
    try {
        const TRetornoManager r = lerRetornoManager(resposta, 17, leitura);
        FUZZ_CHECK(r.id_documento == 17);
        // The fields are pieces of the line, in order, none holding the delimiter.
        const std::string& d = leitura.delimitador;
        const std::string* campos[] = {&r.protocolo, &r.chaveAcesso, &r.codigoRetorno, &r.descricaoRetorno,
                                       &r.eMailEnviado, &r.destinatariosEmail, &r.dataCancelamento, &r.dataAutorizacao,
                                       &r.numero_documento, &r.serie_documento, &r.protocoloCancelamento};
        std::size_t onde = 0;
        for (const std::string* c : campos) {
            if (!d.empty()) FUZZ_CHECK(c->find(d) == std::string::npos);
            if (c->empty()) continue;
            onde = resposta.find(*c, onde);
            FUZZ_CHECK(onde != std::string::npos);
            onde += c->size();
        }
        FUZZ_CHECK(r.digitoChaveAcesso == (r.chaveAcesso.empty() ? "" : r.chaveAcesso.substr(r.chaveAcesso.size() - 1)));
        FUZZ_CHECK(r.descricaoSituacao.empty() || r.descricaoSituacao == r.situacao ||
                   r.descricaoSituacao == "descrição " + r.situacao);
        FUZZ_CHECK(r.EPEC == false || r.modeloDocumento == "55");
        FUZZ_CHECK(!r.xmlDestinatario.empty() ? resposta.find(r.xmlDestinatario) != std::string::npos : true);
    } catch (const ErroRetornoManager& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(kPrefixo));
        FUZZ_CHECK(e.Parcial().situacao.empty() && e.Parcial().descricaoSituacao.empty());
        FUZZ_CHECK(e.Parcial().id_documento == 17);
    }
}

void status(fuzz::Entrada& in) {
    const StatusManager s = lerStatusManager(in.resto());
    for (const std::string* t : {&s.ambiente, &s.modo, &s.scan, &s.sefaz}) {
        FUZZ_CHECK(t->find_first_of("|;\r\n") == std::string::npos);
        FUZZ_CHECK(t->empty() || (t->front() != ' ' && t->back() != ' '));
    }
    if (s.itemModo) FUZZ_CHECK(*s.itemModo >= 0 && *s.itemModo <= 3);
    else FUZZ_CHECK(s.modo != "Normal" && s.modo != "EPEC");
}

void textos(fuzz::Entrada& in) {
    const std::size_t n = in.byte() % 16;
    const std::string_view resto = in.resto();
    const std::string_view tag = resto.substr(0, std::min(n, resto.size()));
    const std::string_view xml = resto.substr(tag.size());
    const std::string valor = GetValueTag(tag, xml);
    const std::string abre = "<" + std::string(tag) + ">", fecha = "</" + std::string(tag) + ">";
    if (!valor.empty()) {
        FUZZ_CHECK(xml.find(abre + valor + fecha) == xml.find(abre));
        FUZZ_CHECK(valor.find(fecha) == std::string::npos);
    }
    for (const std::string_view d : {"|", ";", ""}) {
        const std::string m = mensagemException(xml, d);
        try {
            validaException(xml, d);
            FUZZ_CHECK(!validaExceptionSemRetornarExcecao(xml));
        } catch (const ErroManager& e) {
            // what() ends at a NUL the message may hold.
            FUZZ_CHECK(validaExceptionSemRetornarExcecao(xml) && std::string_view(e.what()) == m.substr(0, m.find('\0')));
        }
    }
    const std::string limpo = LimpaMensagemErro(xml);
    FUZZ_CHECK(limpo.find_first_of("|;") == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    switch (in.byte() % 3) {
        case 0: linhaDocumento(in); break;
        case 1: status(in); break;
        default: textos(in); break;
    }
    return 0;
}
