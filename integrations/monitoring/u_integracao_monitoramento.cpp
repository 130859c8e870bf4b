/*
 * Sends loading lists to the trip-monitoring service as trips, cancels them there, and records the
 * outcome on the list's row. Both operations first read the company's parameters and stop when the
 * integration is off or incomplete. Sending then builds the trip from the database, renders an XML
 * copy without the password, calls the service with the real arguments, and stores both texts with
 * the returned number. Results travel through the reference parameters: Codigo is -1 until an
 * answer has been read, and a failure while building or calling becomes text in Mensagem.
 */
#include "integrations/monitoring/u_integracao_monitoramento.h"

#include "frame/u_orbek.h"
#include "integrations/monitoring/ws_integracao_ravex.h"
#include "platform/db/query.h"

#include <pugixml.hpp>

#include <charconv>
#include <filesystem>
#include <sstream>

namespace orbek::monitoramento::soap_viagem {

namespace soap = net::soap;

namespace {

constexpr const char* kSoap11Viagem = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kFalhaViagem = "Falha no envio do XML. Erro: ";

// SQL null and empty text both come back as an empty string, so the callers need a single empty()
// test to recognise a missing value.
std::string textoCampoSoap(const db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return f.isNull() ? std::string() : f.asString();
}

// The answer's Id (absent: 0) and Mensagem (absent: empty).
int idRetornoSoap(const net::soap::Contract& r) {
    const net::soap::Value& v = r.get("Id");
    // 0 for an absent Id matters: both recording methods take only a Codigo above 0 as accepted,
    // so an answer without a number is not stored as a success.
    return v.empty() ? 0 : std::get<std::int32_t>(v.data);
}
// A failure text without the password.
std::string semSenhaSoap(std::string texto, const std::string& senha) {
    // An empty password has to skip the loop: find would match the empty text at every position
    // and the replacing would not end. With the password "abc", "user x, abc refused" becomes
    // "user x, **** refused".
    for (std::size_t at = senha.empty() ? std::string::npos : texto.find(senha); at != std::string::npos;
         at = texto.find(senha, at))
        texto.replace(at, senha.size(), "****");
    return texto;
}

std::string mensagemRetornoSoap(const net::soap::Contract& r) {
    const net::soap::Value& v = r.get("Mensagem");
    return v.empty() ? std::string() : std::get<std::string>(v.data);
}

}  // namespace

// The name becomes the operation element in GeraXMLEnvelope. Everything other than ImportarViagem
// maps to CancelarViagem, so a new enumerator needs its own branch here.
const char* NomeServico(TServico Servico) {
    return Servico == TServico::ImportarViagem ? "ImportarViagem" : "CancelarViagem";
}

// A company without a parameter row gets the structure as it was constructed; the callers look at
// ligado before using any other member. The password comes from a database function instead of a
// plain column, and the texts read with trim turn a blank-only setting into an empty one, which
// FaltaParametro then reports.
ParametrosServico LeParametrosServico(double CodigoEmpresa) {
    db::Query q;
    q.SQL().setText(
        "select p.utiliza_monitoramento_viagem, p.layout_integracao, trim(p.web_service_url) as web_service_url,\n"
        "       trim(p.web_service_usuario) as web_service_usuario,\n"
        "       orbek_ven.senha_web_service(p.codigo_empresa) as web_service_senha,\n"
        "       trim(p.codigo_cancelamento) as codigo_cancelamento\n"
        "  from orbek_ven.parametros p\n"
        " where p.codigo_empresa = :codigo_empresa");
    q.ParamByName("codigo_empresa").setAsFloat(CodigoEmpresa);
    q.Open();
    ParametrosServico p;
    if (q.IsEmpty()) return p;
    // Two settings must agree: the flag equal to 1 and the layout "R". A flag of 1 with another
    // layout, or a null flag, leaves the integration off.
    p.ligado = !q.FieldByName("utiliza_monitoramento_viagem").isNull() &&
               q.FieldByName("utiliza_monitoramento_viagem").asFloat() == 1 && textoCampoSoap(q, "layout_integracao") == "R";
    p.url = textoCampoSoap(q, "web_service_url");
    p.usuario = textoCampoSoap(q, "web_service_usuario");
    p.senha = textoCampoSoap(q, "web_service_senha");
    p.codigoCancelamento = textoCampoSoap(q, "codigo_cancelamento");
    return p;
}

// Returns the message of the first missing setting, in the order address, user, password, or an
// empty text when the three are present. The callers put the result straight into Mensagem and
// stop if it is not empty.
std::string FaltaParametro(const ParametrosServico& p) {
    if (p.url.empty()) return "URL do webservice não está parametrizado!";
    if (p.usuario.empty()) return "O Usuário do webservice não está parametrizado!";
    if (p.senha.empty()) return "A Senha do webservice não está parametrizado!";
    return {};
}

// Renders the envelope as text for keeping; the request itself is made separately through the
// client's call. Xml is assigned before the file is considered, so a path that cannot be written
// costs the file and not the text. An empty Arquivo means no file, which is how the send and
// cancel methods use it.
void GeraXMLEnvelope(const net::soap::Contract& Objeto, const std::string& Login, const std::string& Arquivo,
                     TServico Servico, bool Resposta, const std::string& Namespace, std::string& Xml) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = doc.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = kSoap11Viagem;
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    pugi::xml_node corpo = envelope.append_child("soap:Body");
    const std::string operacao = NomeServico(Servico);
    if (Resposta) {
        pugi::xml_node r = corpo.append_child((operacao + "Response").c_str());
        r.append_attribute("xmlns") = Namespace.c_str();
        net::soap::writeCopy(r.append_child((operacao + "Response").c_str()), Objeto);
    } else {
        pugi::xml_node r = corpo.append_child(operacao.c_str());
        r.append_attribute("xmlns") = Namespace.c_str();
        r.append_child("Login").text().set(Login.c_str());
        // The copy is stored: the password is never in it.
        r.append_child("Senha");
        // The element takes its name from the contract's own type, so the caller does not pass
        // one.
        net::soap::writeCopy(r.append_child(Objeto.type().name.c_str()), Objeto);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    Xml = out.str();
    if (Arquivo.empty()) return;
    std::error_code erro;
    std::filesystem::path destino(Arquivo);
    // An existing directory gets the default file name appended: "/tmp/envio" becomes
    // "/tmp/envio/XMLEnvioViagem.xml". The error_code form makes a missing path count as "not a
    // directory" instead of throwing.
    if (std::filesystem::is_directory(destino, erro)) destino /= "XMLEnvioViagem.xml";
    // A bare name such as "viagem.xml" has an empty parent path, so the current directory is
    // tested in its place. When the folder does not exist the method leaves quietly, without
    // creating it.
    if (!std::filesystem::is_directory(destino.parent_path().empty() ? "." : destino.parent_path(), erro)) return;
    doc.save_file(destino.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
}

// ---- the trip builder ----

namespace {

// A stored local time as the real instant in UTC; a double as its exact decimal text.
#define ORBEK_UTC_VIAGEM(expr) \
    "to_char(cast(" expr " as timestamptz) at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"
// Passing through numeric keeps exponents out of the text: 1e-05 comes out as 0.00001. The text
// goes into soap::Decimal as it is, so no binary floating-point value stands between the database
// and the message.
#define ORBEK_DECIMAL_VIAGEM(expr) "cast(cast(" expr " as numeric) as text)"

// The orders whose notes go with the list: its own unless it has transshipment lists of its own,
// and those of the lists whose master it is (transbordo_carga 1).
constexpr const char* kPedidosViagem =
    "with pedidos as (\n"
    "  select pd.* from orbek_ven.pedido pd\n"
    "   where (pd.sequencial_romaneio = :sequencial_romaneio\n"
    "          and exists (select 1 from orbek_ven.romaneio r where r.sequencial_romaneio = :sequencial_romaneio\n"
    "                         and coalesce(r.possui_romaneio_transbordo, 0) = 0))\n"
    "      or pd.sequencial_romaneio in (select t.sequencial_romaneio from orbek_ven.romaneio t\n"
    "                                     where t.sequencial_romaneio_mestre = :sequencial_romaneio\n"
    "                                       and t.transbordo_carga = 1))\n";

// A coordinate as a decimal: 0 when there is none, nothing (nil) when it is not a number.
#define ORBEK_COORDENADA(expr) \
    "case when " expr " is null or trim(" expr ") = '' then '0'\n" \
    "     when trim(" expr ") ~ '^-?[0-9]+([.,][0-9]+)?$' then replace(trim(" expr "), ',', '.') end"

std::string campoViagem(const db::Query& q, const char* campo) { return textoCampoSoap(q, campo); }

// A null column still sets the member, to an empty text. The date and integer helpers below
// differ: on null they leave the member unset.
void textoViagem(soap::Contract& c, const char* membro, const db::Query& q, const char* campo) {
    c.set(membro, campoViagem(q, campo));
}
// On null the member is set to an empty value and not to 0, so a missing weight stays
// distinguishable from a weight of zero.
void decimalViagem(soap::Contract& c, const char* membro, const db::Query& q, const char* campo) {
    const std::string t = campoViagem(q, campo);
    c.set(membro, t.empty() ? soap::Value() : soap::Value(soap::Decimal{t}));
}
void dataViagem(soap::Contract& c, const char* membro, const db::Query& q, const char* campo) {
    const std::string t = campoViagem(q, campo);
    if (!t.empty()) c.set(membro, soap::DateTime{t});
}
// The conversion drops the fraction toward zero, so 2.7 becomes 2 and -1.5 becomes -1. The
// column's value has to fit in 32 bits.
void inteiroViagem(soap::Contract& c, const char* membro, const db::Query& q, const char* campo) {
    if (!q.FieldByName(campo).isNull()) c.set(membro, static_cast<std::int32_t>(q.FieldByName(campo).asFloat()));
}

// One member filled from one column of the current row, as its kind is written.
struct MembroViagem {
    enum Tipo { Texto, Decimal, Data, Inteiro } tipo;
    const char* membro;
    const char* campo;
};
// Reads from the row the query currently stands on, so the query must be open and positioned. A
// new kind in MembroViagem::Tipo needs a case here, since an unhandled one would leave its member
// unset without an error.
void preencheViagem(soap::Contract& c, const db::Query& q, std::initializer_list<MembroViagem> membros) {
    for (const MembroViagem& m : membros) {
        switch (m.tipo) {
            case MembroViagem::Texto: textoViagem(c, m.membro, q, m.campo); break;
            case MembroViagem::Decimal: decimalViagem(c, m.membro, q, m.campo); break;
            case MembroViagem::Data: dataViagem(c, m.membro, q, m.campo); break;
            case MembroViagem::Inteiro: inteiroViagem(c, m.membro, q, m.campo); break;
        }
    }
}
// Members of fixed values: texts of one blank, decimals of 0.
void fixosViagem(soap::Contract& c, std::initializer_list<const char*> brancos, std::initializer_list<const char*> zeros) {
    for (const char* b : brancos) c.set(b, " ");
    for (const char* z : zeros) c.set(z, soap::Decimal{"0"});
}

// Binds just the loading list and does not open the query. The notes query depends on this: its
// other two parameters change with each delivery and are bound in the loop.
void preparaViagem(db::Query& q, const std::string& sql, double Documento) {
    q.SQL().setText(sql);
    q.ParamByName("sequencial_romaneio").setAsFloat(Documento);
}

}  // namespace

// Builds the whole tree from four queries: one trip row, its deliveries, the notes of each
// delivery and the items of each note. The trip and delivery queries run first and raise
// FaltaViagem when they find nothing, before any contract is created. The notes and items queries
// are prepared once and reopened for each parent row. The caller owns the returned trip.
std::unique_ptr<soap::Contract> MontaViagem(double Documento) {
    const soap::Module& m = moduloRavex();
    // Going through an integer gives "12345" in the messages, where std::to_string of the double
    // would give "12345.000000".
    const std::string romaneio = std::to_string(static_cast<long long>(Documento));
    db::Query viagemQ;
    // The inner joins decide what a trip cannot do without: if the company, its postal code, the
    // sales region or the sales parameters are missing, the query returns no row and the check
    // below raises. Driver, driver's contact and weighing are left joins, so their absence just
    // leaves the corresponding members empty or unset.
    preparaViagem(viagemQ, 
        "select cast(cast(r.sequencial_romaneio as bigint) as text) as identificador, e.cgc,\n"
        "       r.sequencial_transportadora, cd.codigo_municipio_ibge as codigo_origem,\n"
        "       cast(cast(rv.sequencial_regiao_venda as bigint) as text) as codigo_destino, rv.descricao as destino,\n"
        "       pr.temperatura_minima, pr.temperatura_maxima, f.nome as motorista, et.fone as fone_motorista,\n"
        "       r.placa_veiculo as placa, pr.tipo_monitoramento as tipo, " ORBEK_DECIMAL_VIAGEM("ps.peso_bruto") " as peso\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_fis.empresa e on e.codigo_empresa = r.codigo_empresa\n"
        "  join orbek_fin.cep cep on cep.cep = e.cep\n"
        "  join orbek_fin.cidade cd on cd.codigo = cep.codigo_cidade\n"
        "  join orbek_fin.regiao_venda rv on rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
        "  join orbek_ven.parametros pr on pr.codigo_empresa = r.codigo_empresa\n"
        "  left join orbek_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
        "  left join orbek_ven.entidade et on et.id_entidade = f.id_entidade\n"
        "  left join orbek_pec.pesagem ps on ps.id_pesagem = r.id_pesagem\n"
        " where r.sequencial_romaneio = :sequencial_romaneio",
        Documento);
    viagemQ.Open();
    if (viagemQ.IsEmpty())
        throw FaltaViagem("Romaneio " + romaneio +
                          " sem os dados da viagem (empresa e seu CEP, região de venda ou parâmetros de venda): nada foi "
                          "enviado");

    db::Query entregasQ;
    // One row per delivery: notes group by delivery place, or by customer where there is none. The
    // 'C' prefix keeps the two number ranges apart, so customer 15 ("C15") cannot merge with place
    // 15 ("15"). The max calls pick one value per group; if two customers share a place, one of
    // their names is used. The window functions run over the groups, so estimativa and
    // valor_viagem are the same on each row: the latest date and the total value of the trip.
    preparaViagem(entregasQ, 
        std::string(kPedidosViagem) +
            ", notas as (\n"
            "  select n.*, pd.ordem_carregamento, pd.codigo_cliente as cliente_pedido, pd.id_local_entrega,\n"
            "         coalesce(pd.data_entrega, n.data_saida) as estimativa\n"
            "    from orbek_mat.nota_saida n join pedidos pd on pd.sequencial_pedido = n.sequencial_pedido\n"
            "   where n.situacao = 'I')\n"
            "select max(case when le.id_local_entrega is not null then le.bairro else c.bairro end) as bairro,\n"
            "       max(case when le.id_local_entrega is not null then cle.nome else coalesce(cc.nome, c.cidade) end) as cidade,\n"
            "       max(case when le.id_local_entrega is not null then concat_ws(' ', le.endereco, le.numero)\n"
            "                else concat_ws(' ', c.endereco, c.numero) end) as endereco,\n"
            "       max(" ORBEK_COORDENADA("case when le.id_local_entrega is not null then le.latitude else c.latitude end") ") as latitude,\n"
            "       max(" ORBEK_COORDENADA("case when le.id_local_entrega is not null then le.longitude else c.longitude end") ") as longitude,\n"
            "       max(case when le.id_local_entrega is not null then le.codigo_local else c.cgc end) as codigo,\n"
            "       max(c.razao_social) as referencia, max(n.ordem_carregamento) as sequencia,\n"
            "       " ORBEK_UTC_VIAGEM("max(max(n.estimativa)) over ()") " as estimativa,\n"
            "       max(c.codigo_cliente) as codigo_cliente, coalesce(max(le.id_local_entrega), 0) as sequencial_local_entrega,\n"
            "       cast(sum(cast(coalesce(n.valor_total, 0) as numeric)) as text) as valor,\n"
            "       cast(sum(cast(coalesce(n.peso_bruto, 0) as numeric)) as text) as peso,\n"
            "       cast(sum(sum(cast(coalesce(n.valor_total, 0) as numeric))) over () as text) as valor_viagem,\n"
            "       count(1) over () as qtde_reg\n"
            "  from notas n\n"
            "  join orbek_fin.cliente c on c.codigo_cliente = n.cliente_pedido\n"
            "  left join orbek_fin.local_entrega le on le.id_local_entrega = n.id_local_entrega\n"
            "  left join orbek_fin.cidade cle on cle.codigo_cidade = le.codigo_cidade\n"
            "  left join orbek_fin.cidade cc on cc.codigo_cidade = c.codigo_cidade\n"
            " group by coalesce(cast(cast(le.id_local_entrega as bigint) as text), 'C' || cast(cast(c.codigo_cliente as bigint) as text))\n"
            " order by max(n.ordem_carregamento), max(c.codigo_cliente), max(le.id_local_entrega)",
        Documento);
    entregasQ.Open();
    if (entregasQ.IsEmpty()) throw FaltaViagem("Romaneio " + romaneio + " sem notas faturadas: nada foi enviado");

    db::Query notasQ;
    // Selects the notes of one delivery. sequencial_local_entrega above 0 selects by place; 0,
    // which the delivery query yields when there is no place, selects the customer's orders that
    // name none. The series is cast only when it is one to nine digits, which always fits an
    // integer: "001" becomes 1, while "A1" becomes null and leaves Serie unset. The estimate is
    // the latest date among this delivery's notes, not the whole trip's.
    preparaViagem(notasQ, 
        std::string(kPedidosViagem) +
            "select n.sequencial_nota_saida, cast(cast(n.nota_saida as bigint) as text) as numero,\n"
            "       case when trim(n.serie) ~ '^[0-9]{1,9}$' then cast(trim(n.serie) as integer) end as serie,\n"
            "       concat(n.observacoes_corpo, ' ', n.observacoes_adicionais) as observacoes,\n"
            "       " ORBEK_DECIMAL_VIAGEM("n.peso_bruto") " as peso, " ORBEK_DECIMAL_VIAGEM("n.peso_liquido") " as peso_liquido,\n"
            "       " ORBEK_DECIMAL_VIAGEM("n.valor_total") " as valor, c.razao_social as referencia,\n"
            "       cast(cast(pd.codigo_representante as bigint) as text) as codigo_vendedor, rep.razao_social as nome_vendedor,\n"
            "       rep.fone as fone_vendedor, rep.e_mail as email_vendedor, pd.ordem_carregamento as sequencia,\n"
            "       " ORBEK_UTC_VIAGEM("max(coalesce(pd.data_entrega, n.data_saida)) over ()") " as estimativa,\n"
            "       count(1) over () as qtde_reg\n"
            "  from orbek_mat.nota_saida n\n"
            "  join pedidos pd on pd.sequencial_pedido = n.sequencial_pedido\n"
            "  join orbek_fin.cliente c on c.codigo_cliente = pd.codigo_cliente\n"
            "  left join orbek_fin.representante rep on rep.codigo_representante = pd.codigo_representante\n"
            " where n.situacao = 'I'\n"
            "   and ((:sequencial_local_entrega > 0 and pd.id_local_entrega = :sequencial_local_entrega)\n"
            "        or (:sequencial_local_entrega = 0 and pd.id_local_entrega is null and pd.codigo_cliente = :codigo_cliente))\n"
            " order by pd.ordem_carregamento, n.sequencial_nota_saida",
        Documento);

    // Lots and shipped weights are summed per product of the note's order before being joined to
    // the item lines. Joining the raw rows instead would repeat an item once per lot. The number
    // in sequencia is counted from the note's own lines, so it starts at 1 for each note.
    db::Query itensQ;
    // The gross weight prefers the lots: with lots weighing 100, no tara1 and a tara2 of 8, it is
    // 108, and a non-null tara1 would take the place of tara2. If the lots sum to 0 or there are
    // none, the shipped weight stands in. dias_validade counts whole days of 86400 seconds cut
    // toward zero, so 36 hours left gives 1 and 36 hours past gives -1.
    itensQ.SQL().setText(
        "with nota as (select n.sequencial_pedido from orbek_mat.nota_saida n\n"
        "               where n.sequencial_nota_saida = :sequencial_nota_saida),\n"
        "linhas as (select i.*, row_number() over (order by i.id_item_saida_produto) as sequencia\n"
        "             from orbek_ven.item_saida_produto i where i.sequencial_nota_saida = :sequencial_nota_saida),\n"
        "lotes as (\n"
        "  select ip.sequencial_produto, min(l.data_producao) as fabricado, min(l.data_validade) as validade,\n"
        "         sum(coalesce(l.peso, 0)) as peso_lotes, sum(l.tara_total) as tara1,\n"
        "         sum(coalesce(ipl.quantidade, 0) * coalesce(em.embalagem_individual, 0) + coalesce(em.peso_embalagem, 0)\n"
        "             + coalesce(em.embalagem_coletiva, 0)) as tara2\n"
        "    from orbek_ven.item_pedido_lote ipl\n"
        "    join orbek_ven.item_pedido ip on ip.id_item_pedido = ipl.id_item_pedido\n"
        "    join orbek_pcp.lote_entrada l on l.id_lote_entrada = ipl.id_lote_entrada\n"
        "    left join orbek_ven.embalagem em on em.id_embalagem = ip.id_embalagem\n"
        "   where ipl.sequencial_pedido = (select sequencial_pedido from nota)\n"
        "   group by ip.sequencial_produto),\n"
        "embarque as (\n"
        "  select ip.sequencial_produto,\n"
        "         sum(case when ip.modo_embarque = 'B' then coalesce(ip.quantidade_bruta, 0)\n"
        "                  else coalesce(ip.quantidade_liquida, 0)\n"
        "                       + case when coalesce(pr.classificacao, '') = 'CCO' then 0\n"
        "                              else (coalesce(em.embalagem_individual, 0) * coalesce(em.embalagens_por_unidade, 0)\n"
        "                                    + coalesce(em.peso_embalagem, 0) + coalesce(em.tara_producao, 0))\n"
        "                                   * coalesce(ip.quantidade_faturada, 0) end end) as peso_embarcado\n"
        "    from orbek_ven.item_pedido ip\n"
        "    left join orbek_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
        "    left join orbek_ven.embalagem em on em.id_embalagem = ip.id_embalagem\n"
        "   where ip.sequencial_pedido = (select sequencial_pedido from nota)\n"
        "   group by ip.sequencial_produto)\n"
        "select i.sequencia, pr.codigo_produto, pr.descricao, um.descricao as unidade,\n"
        "       " ORBEK_DECIMAL_VIAGEM("coalesce(i.quantidade, 0)") " as quantidade,\n"
        "       " ORBEK_DECIMAL_VIAGEM("coalesce(i.valor_unitario, 0)") " as valor_unitario,\n"
        "       " ORBEK_DECIMAL_VIAGEM("coalesce(i.peso, 0)") " as peso,\n"
        "       " ORBEK_DECIMAL_VIAGEM("case when coalesce(lo.peso_lotes, 0) = 0 then coalesce(eb.peso_embarcado, 0)\n"
        "                                    else coalesce(lo.tara1, lo.tara2) + lo.peso_lotes end") " as peso_total_bruto,\n"
        "       " ORBEK_UTC_VIAGEM("lo.fabricado") " as fabricado, " ORBEK_UTC_VIAGEM("lo.validade") " as validade,\n"
        "       cast(trunc(extract(epoch from (lo.validade - localtimestamp)) / 86400) as integer) as dias_validade,\n"
        "       count(1) over () as qtde_reg\n"
        "  from linhas i\n"
        "  left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
        "  left join orbek_mat.unidade_medida um on um.codigo_unidade_medida = coalesce(pr.codigo_unidade_medida, pr.unidade_medida)\n"
        "  left join lotes lo on lo.sequencial_produto = i.sequencial_produto\n"
        "  left join embarque eb on eb.sequencial_produto = i.sequencial_produto\n"
        " order by i.sequencia");

    auto viagem = std::make_unique<soap::Contract>(*m.type("Viagem"));
    // The reference points at the heap object, so it stays valid for the whole method whatever
    // happens to the owning pointer. Deliveries, notes and items below follow the same pattern.
    soap::Contract& v = *viagem;
    using M = MembroViagem;
    preencheViagem(v, viagemQ,
                   {{M::Texto, "Identificador", "identificador"}, {M::Texto, "CNPJUnidade", "cgc"},
                    {M::Inteiro, "IdTransportadora", "sequencial_transportadora"},
                    {M::Texto, "CodigoOrigem", "codigo_origem"}, {M::Texto, "CodigoDestino", "codigo_destino"},
                    {M::Texto, "Destino", "destino"}, {M::Inteiro, "TemperaturaMinima", "temperatura_minima"},
                    {M::Inteiro, "TemperaturaMaxima", "temperatura_maxima"}, {M::Texto, "Motorista", "motorista"},
                    {M::Texto, "FoneMotorista", "fone_motorista"}, {M::Texto, "Placa", "placa"},
                    {M::Texto, "Tipo", "tipo"}, {M::Decimal, "Peso", "peso"}});
    for (const char* id : {"IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa"}) v.set(id, std::int32_t{0});
    fixosViagem(v, {"Origem", "Produto", "Observacoes"}, {"Cubagem"});
    v.set("ViagemPrioritaria", std::int32_t{0});

    soap::Array entregas;
    // These hold UTC texts of one fixed-width layout, year first, so comparing them as strings
    // orders them in time: "2024-03-09T23:00:00Z" sorts before "2024-03-10T01:00:00Z". A change of
    // the format in the query would break the comparisons.
    std::string inicio, fim;
    for (entregasQ.First(); !entregasQ.Eof(); entregasQ.Next()) {
        auto entrega = std::make_unique<soap::Contract>(*m.type("Entrega"));
        soap::Contract& e = *entrega;
        // The delivery's totals keep their cents: the exact sums of its notes.
        preencheViagem(e, entregasQ,
                       {{M::Inteiro, "Sequencia", "sequencia"}, {M::Texto, "Codigo", "codigo"},
                        {M::Texto, "Referencia", "referencia"}, {M::Decimal, "Latitude", "latitude"},
                        {M::Decimal, "Longitude", "longitude"}, {M::Data, "EstimativaInicio", "estimativa"},
                        {M::Data, "EstimativaFim", "estimativa"}, {M::Texto, "Endereco", "endereco"},
                        {M::Texto, "Bairro", "bairro"}, {M::Texto, "Cidade", "cidade"}, {M::Decimal, "Valor", "valor"},
                        {M::Decimal, "Peso", "peso"}});
        fixosViagem(e, {}, {"Cubagem"});
        const std::string estimativa = campoViagem(entregasQ, "estimativa");
        // Empty dates are left out on both sides; otherwise an empty text, which sorts before
        // every date, would be taken as the start.
        if (!estimativa.empty() && (inicio.empty() || estimativa < inicio)) inicio = estimativa;
        if (!estimativa.empty() && estimativa > fim) fim = estimativa;
        // The trip's total is repeated on each delivery row, so reading it once is enough. The
        // array is empty only on the first pass, because each delivery is appended at the end of
        // its own pass.
        if (entregas.empty()) v.set("Valor", soap::Decimal{campoViagem(entregasQ, "valor_viagem")});

        // The query still holds the previous delivery's rows, so it is closed before the
        // parameters change and opened again afterwards. All three are bound on each pass; keeping
        // an old customer or place would attach another delivery's notes.
        notasQ.Close();
        notasQ.ParamByName("sequencial_romaneio").setAsFloat(Documento);
        notasQ.ParamByName("sequencial_local_entrega").setAsFloat(entregasQ.FieldByName("sequencial_local_entrega").asFloat());
        notasQ.ParamByName("codigo_cliente").setAsFloat(entregasQ.FieldByName("codigo_cliente").asFloat());
        notasQ.Open();
        soap::Array notas;  // each delivery its own notes, each note its own items
        for (notasQ.First(); !notasQ.Eof(); notasQ.Next()) {
            auto nota = std::make_unique<soap::Contract>(*m.type("NotaFiscal"));
            soap::Contract& n = *nota;
            preencheViagem(n, notasQ,
                           {{M::Inteiro, "Sequencia", "sequencia"}, {M::Texto, "Numero", "numero"},
                            {M::Inteiro, "Serie", "serie"}, {M::Texto, "Referencia", "referencia"},
                            {M::Data, "EstimativaInicio", "estimativa"}, {M::Data, "EstimativaFim", "estimativa"},
                            {M::Decimal, "Peso", "peso"}, {M::Decimal, "PesoLiquido", "peso_liquido"},
                            {M::Decimal, "Valor", "valor"}, {M::Texto, "Observacoes", "observacoes"},
                            {M::Texto, "CodigoVendedor", "codigo_vendedor"}, {M::Texto, "NomeVendedor", "nome_vendedor"},
                            {M::Texto, "FoneVendedor", "fone_vendedor"}, {M::Texto, "EmailVendedor", "email_vendedor"}});
            n.set("TipoOperacao", "E");
            fixosViagem(n,
                        {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomePromotor", "NomeSupervisor",
                         "NomeGerente", "FonePromotor", "FoneSupervisor", "FoneGerente", "EmailPromotor",
                         "EmailSupervisor", "EmailGerente"},
                        {"Cubagem"});
            n.set("DivisaoEmpresarial", std::int32_t{1});

            // The same close, bind and open sequence as for the notes, keyed by the note alone;
            // the query finds the order from it.
            itensQ.Close();
            itensQ.ParamByName("sequencial_nota_saida").setAsFloat(notasQ.FieldByName("sequencial_nota_saida").asFloat());
            itensQ.Open();
            soap::Array itens;
            for (itensQ.First(); !itensQ.Eof(); itensQ.Next()) {
                auto item = std::make_unique<soap::Contract>(*m.type("Item"));
                soap::Contract& i = *item;
                preencheViagem(i, itensQ,
                               {{M::Inteiro, "Sequencia", "sequencia"}, {M::Texto, "Codigo", "codigo_produto"},
                                {M::Texto, "Descricao", "descricao"}, {M::Texto, "Unidade", "unidade"},
                                {M::Decimal, "Quantidade", "quantidade"}, {M::Decimal, "ValorUnitario", "valor_unitario"},
                                {M::Decimal, "PesoUnitario", "peso"}, {M::Decimal, "PesoTotalBruto", "peso_total_bruto"},
                                {M::Decimal, "PesoTotalLiquido", "peso"}, {M::Data, "FabricadoEm", "fabricado"},
                                {M::Data, "ValidoAte", "validade"}, {M::Inteiro, "DiasValidade", "dias_validade"}});
                fixosViagem(i, {"Lote"}, {"PesoLiquidoUnitario", "CubagemUnitaria"});
                // Ownership passes to the array here, so the item has to be completely filled
                // first; the moved-from pointer is null afterwards.
                itens.push_back(soap::Value(std::move(item)));
            }
            // Set even when the note has no item lines, which then gives an empty array and not an
            // unset member.
            n.set("Itens", std::move(itens));
            notas.push_back(soap::Value(std::move(nota)));
        }
        e.set("NotasFiscais", std::move(notas));
        entregas.push_back(soap::Value(std::move(entrega)));
    }
    v.set("Entregas", std::move(entregas));
    // When no delivery has a date both texts are still empty, and the trip's estimates stay unset
    // instead of receiving an invalid date.
    if (!inicio.empty()) v.set("EstimativaInicio", soap::DateTime{inicio});
    if (!fim.empty()) v.set("EstimativaFim", soap::DateTime{fim});
    return viagem;
}

// A switched-off integration returns with Codigo -1 and an empty Mensagem, which is how a caller
// tells it from a failure, where Mensagem has text. The parameters are read outside the try, so a
// database error there reaches the caller as an exception; errors derived from std::exception in
// the later steps end in Mensagem.
void EnviaViagemMonitoramento(std::string& XmlEnvio, std::string& XmlRetorno, int& Codigo, double CodigoEmpresa,
                              double Documento, bool Grava, std::string& Mensagem, const net::Settings& Http) {
    // The outputs are reset before the first early return, so a caller that reuses its variables
    // does not see the previous trip's answer.
    Codigo = -1;
    XmlEnvio.clear();
    XmlRetorno.clear();
    Mensagem.clear();
    const ParametrosServico p = LeParametrosServico(CodigoEmpresa);
    if (!p.ligado) return;
    Mensagem = FaltaParametro(p);
    if (!Mensagem.empty()) return;
    try {
        const auto servico = GetSiviraFullWebServiceSoap(false, p.url, Http);
        auto viagem = MontaViagem(Documento);
        // This has to precede the arguments: the trip is moved into them further down, and the
        // pointer is null after that.
        GeraXMLEnvelope(*viagem, p.usuario, {}, TServico::ImportarViagem, false, p.url, XmlEnvio);
        std::vector<soap::Argument> args;
        args.push_back({"Login", p.usuario});
        args.push_back({"Senha", p.senha});
        args.push_back({"Viagem", soap::Value(std::move(viagem))});
        const auto resposta = servico->call("ImportarViagem", args);
        GeraXMLEnvelope(*resposta, {}, {}, TServico::ImportarViagem, true, p.url, XmlRetorno);
        // Assigned after the reply has been rendered, so an unreadable reply leaves Codigo at -1.
        // From here on Codigo holds the service's number, even if the recording below fails and
        // Mensagem is replaced by that error.
        Codigo = idRetornoSoap(*resposta);
        Mensagem = std::to_string(Codigo) + " - " + mensagemRetornoSoap(*resposta);
        // Reached only with an answer in hand, so a failed call leaves the stored status of the
        // loading list as it was.
        if (Grava) GravaEnvioMonitoramento(XmlEnvio, XmlRetorno, Codigo, Documento);
    } catch (const FaltaViagem& e) {
        // MontaViagem raises this before the service is called, so there is no request to show.
        // The text is passed on without the sending-failure prefix.
        XmlEnvio.clear();
        Mensagem = e.what();
    } catch (const std::exception& e) {
        // The exception text may quote the request, so the password is masked before the text
        // leaves the method. XmlEnvio is kept, which lets the caller see what was being sent.
        Mensagem = kFalhaViagem + semSenhaSoap(e.what(), p.senha);
    }
}

// Stores both XML texts whatever the answer. A number above 0, say 4711, sets status 'A', the
// time, the user and protocol 4711. With 0 or less the status becomes 'P' and time, user and
// protocol are cleared, so a rejected resend also erases the details of an earlier accepted one.
void GravaEnvioMonitoramento(const std::string& XmlEnvio, const std::string& XmlRetorno, int Codigo, double Documento) {
    db::Query q;
    q.SQL().setText(Codigo > 0
                        ? "update orbek_ven.romaneio set xml_envio_monitoramento = :xml_envio,\n"
                          "       xml_retorno_monitoramento = :xml_retorno, status_monitoramento = 'A',\n"
                          "       data_envio_monitoramento = localtimestamp(0), usuario_envio_monitoramento = :usuario,\n"
                          "       protocolo_envio_moni = :protocolo\n"
                          " where sequencial_romaneio = :sequencial_romaneio"
                        : "update orbek_ven.romaneio set xml_envio_monitoramento = :xml_envio,\n"
                          "       xml_retorno_monitoramento = :xml_retorno, status_monitoramento = 'P',\n"
                          "       data_envio_monitoramento = null, usuario_envio_monitoramento = null,\n"
                          "       protocolo_envio_moni = null\n"
                          " where sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("xml_envio").setAsString(XmlEnvio);
    q.ParamByName("xml_retorno").setAsString(XmlRetorno);
    // These two parameters occur only in the first statement, so the condition has to match the
    // one that chose the SQL.
    if (Codigo > 0) {
        q.ParamByName("usuario").setAsString(UsuarioBanco());
        q.ParamByName("protocolo").setAsInteger(Codigo);
    }
    q.ParamByName("sequencial_romaneio").setAsFloat(Documento);
    q.ExecSQL();
}

// A cancellation that was not accepted leaves the row untouched, unlike the recording of a send,
// which writes 'P'. An accepted one sets 'C' and adds its own time and user, keeping the protocol
// and the texts of the send.
void GravaCancelamentoMonitoramento(int Codigo, double Documento) {
    if (Codigo <= 0) return;
    db::Query q;
    q.SQL().setText(
        "update orbek_ven.romaneio set status_monitoramento = 'C', data_cancelamento_moni = localtimestamp(0),\n"
        "       usuario_cancelamento_moni = :usuario\n"
        " where sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("usuario").setAsString(UsuarioBanco());
    q.ParamByName("sequencial_romaneio").setAsFloat(Documento);
    q.ExecSQL();
}

// Follows the same course as the send: outputs reset, parameters checked, call made, reply
// rendered, outcome recorded. There is no output for the request text. With Grava false,
// Identificador goes to the service as given and the database row is not updated.
void CancelaViagemMonitoramento(int IdViagem, const std::string& Identificador, const std::string& Cnpj,
                                double CodigoEmpresa, std::string& XmlRetorno, int& Codigo, bool Grava,
                                std::string& Mensagem, const net::Settings& Http) {
    Codigo = -1;
    XmlRetorno.clear();
    Mensagem.clear();
    const ParametrosServico p = LeParametrosServico(CodigoEmpresa);
    if (!p.ligado) return;
    Mensagem = FaltaParametro(p);
    if (!Mensagem.empty()) return;
    try {
        // The row key: the loading-list number the identifier carries (checked before anything is sent).
        double documento = 0;
        if (Grava) {
            const char* fim = Identificador.data() + Identificador.size();
            long long n = 0;
            // The whole text must be a positive number. "12345" passes; "12345 " and "12-3" fail
            // because parsing stops before the end, "-5" fails the sign test, and too many digits
            // set ec. Raising here, before the client is created, means a cancellation that could
            // not be recorded is not sent either.
            const auto [resto, ec] = std::from_chars(Identificador.data(), fim, n);
            if (Identificador.empty() || ec != std::errc() || resto != fim || n <= 0)
                throw std::invalid_argument("identificador do romaneio inválido \"" + Identificador + "\"");
            // Query keys are bound as doubles, which hold whole numbers exactly up to 2^53.
            documento = static_cast<double>(n);
        }
        const auto servico = GetSiviraFullWebServiceSoap(false, p.url, Http);
        std::vector<net::soap::Argument> args;
        args.push_back({"Login", p.usuario});
        args.push_back({"Senha", p.senha});
        args.push_back({"IdViagem", static_cast<std::int32_t>(IdViagem)});
        args.push_back({"Identificador", Identificador});
        args.push_back({"Cnpj", Cnpj});
        args.push_back({"Anomalia", p.codigoCancelamento});
        const auto resposta = servico->call("CancelarViagem", args);
        GeraXMLEnvelope(*resposta, {}, {}, TServico::CancelarViagem, true, p.url, XmlRetorno);
        Codigo = idRetornoSoap(*resposta);
        Mensagem = std::to_string(Codigo) + " - " + mensagemRetornoSoap(*resposta);
        // documento was filled above under the same Grava condition, so the 0 it starts with does
        // not reach the update.
        if (Grava) GravaCancelamentoMonitoramento(Codigo, documento);
    } catch (const std::exception& e) {
        Mensagem = kFalhaViagem + semSenhaSoap(e.what(), p.senha);
    }
}

}  // namespace orbek::monitoramento::soap_viagem
