/*
 * Reads a company's document-manager settings with one query and turns them into the manager's
 * base address and the registry request. Both public readers go through leParametros and differ
 * only in the company condition. The result is a plain value, so the address and request functions
 * need no database. A caller reads the settings, checks that a value came back and then passes it
 * on.
 */
#include "edoc/manager/parametros_edoc.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"

namespace orbek {

namespace {

// Only NULL takes the default: a stored QTD_DIAS_NOTIFICACAO of 0 stays 0 and does not become 50.
double numeroOu(const db::Field& f, double padrao) { return f.isNull() ? padrao : f.asFloat(); }

// The filter is pasted into the statement as text, so it must stay a constant written in this
// file; the company's code travels as a parameter. A null codigo means the filter holds no
// :CODIGO_EMPRESA to bind.
std::optional<ParametrosEDoc> leParametros(const char* filtroEmpresa, const db::Value& codigo) {
    db::Query q;
    q.SQL().Add("select e.codigo_empresa, e.cgc, orbek.so_numero(e.cgc) as cnpj, e.municipio as cidade,");
    // A state outside the list, or a NULL uf, falls to the else: 'SP' gives SVC-AN, 'PR' gives
    // SVC-RS.
    q.SQL().Add("       case when e.uf in ('AC','AL','AP','DF','ES','MG','PB','RJ','RN','RO','RR','RS','SC','SE','SP','TO')");
    q.SQL().Add("            then 'SVC-AN' else 'SVC-RS' end as svc,");
    q.SQL().Add("       p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_delimitador, p.edoc_serie_scan,");
    q.SQL().Add("       p.edoc_motivos_contingencia, p.impressoras_edoc, p.versao_cte_modal, p.qtd_dias_notificacao,");
    q.SQL().Add("       p.identificacao_ambiente_nfe, p.id_csrt_resp_tecnico, p.envia_hash_resp_tecnico,");
    q.SQL().Add("       p.ativa_controle_epec, p.controle_epec_intervalo, pf.enviar_email_boleto,");
    // The password only through the definer function: no login reads the column itself.
    q.SQL().Add("       orbek_nfe.senha_edoc(e.codigo_empresa) as edoc_senha");
    q.SQL().Add("  from orbek_fis.empresa e");
    q.SQL().Add("  join orbek_nfe.parametros p on p.codigo_empresa = e.codigo_empresa");
    // The left join keeps a company without a finance row, whose enviar_email_boleto then falls to
    // 0; the inner join above drops one without document parameters.
    q.SQL().Add("  left join orbek_fin.parametros pf on pf.codigo_empresa = e.codigo_empresa");
    q.SQL().Add(std::string(" where ") + filtroEmpresa);
    if (!codigo.isNull()) q.ParamByName("CODIGO_EMPRESA").setValue(codigo);
    q.Open();
    if (q.Eof()) return std::nullopt;
    ParametrosEDoc p;
    p.codigo_empresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
    p.cgc = q.FieldByName("CGC").asString();
    p.cnpj = q.FieldByName("CNPJ").asString();
    p.cidade = q.FieldByName("CIDADE").asString();
    p.svc = q.FieldByName("SVC").asString();
    p.host = q.FieldByName("EDOC_HOST").asString();
    p.porta = q.FieldByName("EDOC_PORTA").asString();
    p.grupo = q.FieldByName("EDOC_GRUPO").asString();
    p.usuario = q.FieldByName("EDOC_USUARIO").asString();
    p.senha = q.FieldByName("EDOC_SENHA").asString();
    if (!q.FieldByName("EDOC_DELIMITADOR").isNull()) p.delimitador = q.FieldByName("EDOC_DELIMITADOR").asString();
    p.serie_scan = q.FieldByName("EDOC_SERIE_SCAN").asString();
    p.motivos_contingencia = q.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").asString();
    p.impressoras_edoc = q.FieldByName("IMPRESSORAS_EDOC").asString();
    p.versao_cte_modal = q.FieldByName("VERSAO_CTE_MODAL").asString();
    p.qtd_dias_notificacao = numeroOu(q.FieldByName("QTD_DIAS_NOTIFICACAO"), 50);
    p.identificacao_ambiente_nfe = numeroOu(q.FieldByName("IDENTIFICACAO_AMBIENTE_NFE"), 2);
    p.id_csrt_resp_tecnico = q.FieldByName("ID_CSRT_RESP_TECNICO").asString();
    p.envia_hash_resp_tecnico = numeroOu(q.FieldByName("ENVIA_HASH_RESP_TECNICO"), 0);
    p.ativa_controle_epec = numeroOu(q.FieldByName("ATIVA_CONTROLE_EPEC"), 0);
    p.controle_epec_intervalo = numeroOu(q.FieldByName("CONTROLE_EPEC_INTERVALO"), 0);
    p.enviar_email_boleto = numeroOu(q.FieldByName("ENVIAR_EMAIL_BOLETO"), 0);
    return p;
}

} // namespace

std::optional<ParametrosEDoc> LeParametrosEDoc(double CodigoEmpresa) {
    return leParametros("e.codigo_empresa = :CODIGO_EMPRESA", db::Value(CodigoEmpresa));
}

std::optional<ParametrosEDoc> LeParametrosEDocEmpresaAtual() {
    // The condition takes the company from the session, so the null value tells leParametros to
    // bind nothing.
    return leParametros("e.codigo_empresa = pkg_orbek.get_empresa()", db::Value());
}

std::string EnderecoBaseEDoc(const ParametrosEDoc& p) {
    const std::string host = AparaTexto(p.host);
    if (host.rfind("http", 0) != 0) return "https://" + host + ":" + p.porta;
    return host + ":" + p.porta;
}

net::Request RequisicaoConsultaCadastro(const ParametrosEDoc& p, std::string_view CNPJConsultado, std::string_view UF) {
    net::Request r;
    r.method = "GET";
    // The asking company goes out as p.cgc, the registered text, here encoded and in the header
    // below as it stands.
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
