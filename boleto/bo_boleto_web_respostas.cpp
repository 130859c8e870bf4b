// The boleto web service's answers read (no file, no database: the fuzz target reads them alone).
#include "boleto/bo_boleto_web.h"

#include "platform/db/errors.h"
#include "platform/net/json.h"

namespace orbek {

namespace {

using JsonWeb = net::Json;

[[noreturn]] void ilegivelWeb() { throw Refusal("A resposta do serviço de boletos não pôde ser lida."); }

// The answer as JSON; an answer that cannot be read is refused.
JsonWeb leJsonWeb(const std::string& Corpo)
{
    try {
        return net::parseAnswer(Corpo);
    } catch (const std::exception&) {
        ilegivelWeb();
    }
}

// A member along the path, or null when any step is missing.
const JsonWeb* membroWeb(const JsonWeb& j, std::initializer_list<const char*> caminho)
{
    const JsonWeb* atual = &j;
    for (const char* nome : caminho) {
        if (!atual->is_object() || !atual->contains(nome))
            return nullptr;
        atual = &(*atual)[nome];
    }
    return atual;
}

// A member's text: strings as they are, numbers and other values as their JSON text.
std::string textoWeb(const JsonWeb* j)
{
    if (!j || j->is_null())
        return {};
    if (j->is_string())
        return j->get<std::string>();
    return j->dump(-1, ' ', false, JsonWeb::error_handler_t::replace);
}

} // namespace

RespostaRegistroBoletoWeb LeRespostaRegistro(const std::string& Corpo)
{
    const JsonWeb j = leJsonWeb(Corpo);
    RespostaRegistroBoletoWeb r;
    const JsonWeb* sucesso = membroWeb(j, {"_dados", "_sucesso"});
    if (!sucesso || !sucesso->is_array())
        return r;
    if (!sucesso->empty()) {
        r.situacao = RespostaRegistroBoletoWeb::Situacao::Aceito;
        r.idIntegracao = textoWeb(membroWeb((*sucesso)[0], {"idintegracao"}));
        if (r.idIntegracao.empty())
            ilegivelWeb();
        return r;
    }
    r.situacao = RespostaRegistroBoletoWeb::Situacao::Recusado;
    if (const JsonWeb* falha = membroWeb(j, {"_dados", "_falha"}); falha && falha->is_array() && !falha->empty())
        r.erros = textoWeb(membroWeb((*falha)[0], {"_erro", "erros"}));
    std::erase(r.erros, '{');
    std::erase(r.erros, '}');
    return r;
}

std::vector<TituloConsultaBoletoWeb> LeRespostaConsulta(const std::string& Corpo)
{
    const JsonWeb j = leJsonWeb(Corpo);
    const JsonWeb* d = membroWeb(j, {"_dados"});
    if (!d || !d->is_array())
        ilegivelWeb();
    std::vector<TituloConsultaBoletoWeb> titulos;
    for (const JsonWeb& t : *d)
        titulos.push_back({textoWeb(membroWeb(t, {"idintegracao"})), textoWeb(membroWeb(t, {"situacao"})),
                           textoWeb(membroWeb(t, {"motivo"}))});
    return titulos;
}

std::string LeProtocolo(const std::string& Corpo)
{
    const std::string p = textoWeb(membroWeb(leJsonWeb(Corpo), {"_dados", "protocolo"}));
    if (p.empty())
        ilegivelWeb();
    return p;
}

} // namespace orbek
