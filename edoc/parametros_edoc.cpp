/*
 * Reads the document manager's settings of the session's current company and builds from them the
 * base address and the GET request of the taxpayer-registry query. The request function takes its
 * address from EnderecoBaseEDoc; neither touches the database or sends anything, so the settings
 * have to be read first.
 */
#include "edoc/parametros_edoc.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"

namespace orbek {

std::optional<ParametrosEDoc> LeParametrosEDocEmpresaAtual() {
    db::Query q;
    q.SQL().Add("select e.cgc, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario,");
    // The password only through the definer function: no login reads the column itself.
    q.SQL().Add("       orbek_nfe.senha_edoc(e.codigo_empresa) as edoc_senha");
    q.SQL().Add("  from orbek_fis.empresa e");
    // An inner join: a company without a row in orbek_nfe.parametros gives an empty result, and
    // the caller gets none just as for an unknown company.
    q.SQL().Add("  join orbek_nfe.parametros p on p.codigo_empresa = e.codigo_empresa");
    q.SQL().Add(" where e.codigo_empresa = pkg_orbek.get_empresa()");
    q.Open();
    if (q.Eof()) return std::nullopt;
    ParametrosEDoc p;
    p.cgc = q.FieldByName("CGC").asString();
    p.host = q.FieldByName("EDOC_HOST").asString();
    p.porta = q.FieldByName("EDOC_PORTA").asString();
    p.grupo = q.FieldByName("EDOC_GRUPO").asString();
    p.usuario = q.FieldByName("EDOC_USUARIO").asString();
    p.senha = q.FieldByName("EDOC_SENHA").asString();
    return p;
}

std::string EnderecoBaseEDoc(const ParametrosEDoc& p) {
    const std::string host = AparaTexto(p.host);
    // rfind from position 0 can match at the start alone, so a host such as "edoc-http" still gets
    // the scheme in front.
    if (host.rfind("http", 0) != 0) return "https://" + host + ":" + p.porta;
    return host + ":" + p.porta;
}

net::Request RequisicaoConsultaCadastro(const ParametrosEDoc& p, std::string_view CNPJConsultado, std::string_view UF) {
    net::Request r;
    r.method = "GET";
    r.url = EnderecoBaseEDoc(p) + "/ManagerAPIWeb/nfe/conscad?grupo=" + CodificaURL(p.grupo) +
            "&cnpj=" + CodificaURL(p.cgc) + "&CNPJConsCad=" + CodificaURL(CNPJConsultado) + "&UF=" + CodificaURL(UF);
    r.headers = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                 {"encode", "true"},
                 {"cnpj", p.cgc},
                 {"grupo", p.grupo}};
    r.basicAuth = net::BasicAuth{p.usuario, p.senha};
    r.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    return r;
}

} // namespace orbek
