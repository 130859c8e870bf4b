/*
 * Exports the orders of a romaneio to the traceability service, one order at a time.
 * EnviaSafeTrace drives it: it reads the company's settings, lists the orders that take part and,
 * for each, builds an object tree from SQL, stores its XML when asked, sends the XML and records
 * the state. The tree itself is never sent: the sender reads xml_remessa back from
 * orbek_ven.safetrace_pedido, so an order needs a stored row before it can go out. Steps run in
 * units of their own, so that after a failed one the state 'P' and the notification can still be
 * written.
 */
#include "integrations/traceability/u_safetrace.h"

#include "frame/u_notify_fila.h"
#include "frame/u_orbek.h"
#include "integrations/traceability/safetrace_biblioteca.h"
#include "platform/db/array_literal.h"
#include "platform/db/db.h"
#include "platform/db/identificador.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace orbek::safetrace {

namespace {

// Queries and units here take their database from this one alias. A query opened on another one
// would run outside the unit that is meant to take it back.
db::Database& bancoSafeTrace() { return db::databaseByAlias(db::kDataBaseAlias); }

// A key as the service reads it: the whole number, no decimals.
std::string chaveTexto(double chave) { return db::fixedNumber(chave, 0); }

// Trims both ends and keeps inner blanks; a text of blanks alone gives an empty one. With two
// leading spaces, "user" and a line feed, inicio is 2 and fim is 5, so 4 characters are kept.
std::string aparaSafeTrace(const std::string& t) {
    const auto inicio = t.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos) return {};
    const auto fim = t.find_last_not_of(" \t\r\n");
    return t.substr(inicio, fim - inicio + 1);
}

// Settings of one company. The defaults describe a company that does not export, which is what the
// reader returns when the company has no row.
struct ParametrosSafeTrace {
    bool integra = false;
    std::string url, usuario, senha, destinatario;
    double idAutoTexto = 0;
};

ParametrosSafeTrace leParametrosSafeTrace(double CodigoEmpresa) {
    db::Query q(bancoSafeTrace());
    q.SQL().Add("select p.integra_safe_trace, p.url_safe_trace, p.usuario_safe_trace, p.destinatario_safe_trace,");
    q.SQL().Add("       p.id_auto_texto_safe_trace");
    q.SQL().Add("  from orbek_ven.parametros p");
    q.SQL().Add(" where p.codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.Open();
    ParametrosSafeTrace p;
    if (q.Eof()) return p;
    // Only the value 1 switches the export on; null and other numbers leave it off.
    p.integra = !q.FieldByName("INTEGRA_SAFE_TRACE").isNull() && q.FieldByName("INTEGRA_SAFE_TRACE").asFloat() == 1;
    p.url = q.FieldByName("URL_SAFE_TRACE").asString();
    p.usuario = q.FieldByName("USUARIO_SAFE_TRACE").asString();
    p.destinatario = q.FieldByName("DESTINATARIO_SAFE_TRACE").asString();
    p.idAutoTexto = q.FieldByName("ID_AUTO_TEXTO_SAFE_TRACE").asFloat();
    // A company that does not export returns here, before the password is asked for.
    if (!p.integra) return p;
    // The password only through the definer function: no login reads its table.
    db::Query s(bancoSafeTrace());
    s.SQL().Add("select orbek_ven.senha_safe_trace(:EMPRESA::double precision) as senha");
    s.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    s.Open();
    p.senha = s.FieldByName("SENHA").asString();
    return p;
}

// The orders of the list to export (Pedido 0: all): the company exports and the customer's group
// takes part; with the company's SIF and the notification's recipient.
void abrePedidosSafeTrace(db::Query& q, double Pedido, double Romaneio) {
    q.SQL().Add("select p.sequencial_pedido, e.sif, pa.destinatario_safe_trace");
    q.SQL().Add("  from orbek_ven.pedido p");
    // Both joins are inner: an order drops out of the list when its company does not export or has
    // no row in orbek_fis.empresa.
    q.SQL().Add("  join orbek_ven.parametros pa on pa.codigo_empresa = p.codigo_empresa and pa.integra_safe_trace = 1");
    q.SQL().Add("  join orbek_fis.empresa e on e.codigo_empresa = p.codigo_empresa");
    q.SQL().Add(" where p.sequencial_romaneio = :ROMANEIO::double precision");
    // With PEDIDO 0 the first half is true for each row and the filter vanishes; with 120 only
    // order 120 passes. The casts give the server a type for a parameter compared with a bare
    // constant.
    q.SQL().Add("   and (:PEDIDO::double precision = 0 or p.sequencial_pedido = :PEDIDO::double precision)");
    q.SQL().Add("   and orbek_fin.grupo_safe_trace_ativo(p.codigo_cliente)");
    q.SQL().Add(" order by p.sequencial_pedido");
    q.ParamByName("ROMANEIO").setAsFloat(Romaneio);
    q.ParamByName("PEDIDO").setAsFloat(Pedido);
    q.Open();
}

// One row per box lot of the order, in box order.
constexpr const char* kCaixasSafeTrace =
    "select 2 codigo_arquivo,\n"
    "       substr(cast(cast(p.sequencial_pedido as numeric) as varchar), 1, 10) numero_pedido,\n"
    "       substr(coalesce((select pe.ean from orbek_ven.produto_ean pe\n"
    "                         where pe.sequencial_produto = pr.sequencial_produto\n"
    "                           and pe.codigo_empresa = p.codigo_empresa and pe.padrao = '13'\n"
    "                         order by pe.id_produto_ean limit 1), pr.codigo_barra), 1, 13) codigo_produto,\n"
    "       substr(pr.descricao, 1, 25) nome_produto,\n"
    "       le.peso peso_liquido_produto,\n"
    "       substr(le.numero_caixa, 1, 15) id_caixa,\n"
    "       to_char(le.data_producao, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' data_desossa,\n"
    "       coalesce(to_char(le.data_abate, 'YYYY-MM-DD') || ' UTC', '') \"INT\",\n"
    "       le.codigo_sif sif_frigorifico,\n"
    "       cast(cast(ns.numero_nota as numeric) as varchar) numero_nota,\n"
    "       le.id_palete_embarque palete,\n"
    "       regexp_replace(c.cgc, '[^0-9]', '', 'g') cnpj_destino,\n"
    "       le.id_tabela_pcp, le.id_lote_entrada\n"
    "  from orbek_ven.pedido p\n"
    "  join orbek_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido\n"
    "  join orbek_ven.item_pedido_lote ipl on ipl.id_item_pedido = ip.id_item_pedido\n"
    "  join orbek_pcp.lote_entrada le on le.id_lote_entrada = ipl.id_lote_entrada\n"
    "  join orbek_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
    "  join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
    "  join orbek_mat.nota_saida ns on ns.sequencial_pedido = p.sequencial_pedido\n"
    " where p.sequencial_pedido = :PEDIDO::double precision\n"
    "   and orbek_fin.grupo_safe_trace_ativo(p.codigo_cliente)\n"
    " order by ipl.id_item_pedido_lote, ns.numero_nota";

// The slaughter date and SIF of a box's raw material, for a plant without slaughter registrations:
// a lot made here takes its own date or its production order's and the order's SIF; a received
// lot its own date or the receipt item's and the item's SIF.
constexpr const char* kMateriaPrimaSafeTrace =
    "select case when le.id_item_recepcao_produto is null\n"
    "            then to_char(coalesce(le.data_abate, op.data_abate), 'YYYY-MM-DD') || ' UTC'\n"
    "            else to_char(coalesce(le.data_abate, irp.data_abate), 'YYYY-MM-DD') || ' UTC' end int_materia_prima,\n"
    "       case when le.id_item_recepcao_produto is null then op.sif else irp.sif end sif_frigorifico\n"
    "  from orbek_pcp.lote_entrada le\n"
    "  left join orbek_pcp.tabela_pcp tp on tp.id_tabela_pcp = le.id_tabela_pcp\n"
    "  left join orbek_pcp.ordem_producao op on op.id_ordem_producao = tp.id_ordem_producao\n"
    "  left join orbek_ven.item_recepcao_produto irp on irp.id_item_recepcao_produto = le.id_item_recepcao_produto\n"
    " where le.id_lote_entrada = :LOTE::double precision";

// The link of the units whose raw material went into the boxes: received quarters deboned here,
// or received lots of a second-level deboning.
constexpr const char* kLinkSafeTrace =
    "select distinct u.dblink\n"
    "  from orbek_pcp.lote_entrada cx\n"
    "  join orbek_pcp.tabela_pcp tp on tp.id_tabela_pcp = cx.id_tabela_pcp\n"
    "  join orbek_pec.pesagem_desossa pd on pd.id_ordem_producao = tp.id_ordem_producao\n"
    "  join orbek_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada\n"
    "  left join orbek_pcp.tabela_pcp tp1 on tp1.id_tabela_pcp = le.id_tabela_pcp\n"
    "  left join orbek_pec.pesagem_desossa pd1 on pd1.id_ordem_producao = tp1.id_ordem_producao\n"
    "  left join orbek_pcp.lote_entrada le1 on le1.id_lote_entrada = pd1.id_lote_entrada\n"
    "  join orbek_ven.consistencia_item_recepcao ci\n"
    "    on ci.id_item_recepcao_produto in (le.id_item_recepcao_produto, le1.id_item_recepcao_produto)\n"
    "  join orbek.unidade u on u.codigo_empresa = ci.codigo_empresa_origem\n"
    " where cx.id_lote_entrada = any(cast(:LOTES as double precision[]))\n"
    "   and u.dblink is not null\n"
    " order by u.dblink";

// A table of part A or B: its schema here, or the link's schema (which holds the linked unit's
// tables under their own names).
using TabelaSafeTrace = std::function<std::string(const char* esquema, const char* tabela)>;

// The columns every part shares from the quarter on (q, ra, cp, qc, eg, la, oc, pr, ce, ci, em)
// and the joins from the quarter down; en is the entity behind the property.
std::string colunasAbateSafeTrace(const char* pd, const char* sifDesossa) {
    // The select list that parts A and C share; union all matches columns by position, so a change
    // here reaches both alike. pd and sifDesossa are spliced in as SQL text and must be constants
    // of this program. The hot carcass weight follows the side: banda '1' takes peso1, any other
    // value peso2. A property without its own CNPJ shows the entity's name and document instead.
    // The max() subqueries fold several receipts of one purchase order into one value, so they add
    // no rows. The %table% marks are still open and are filled by nomeiaTabelasSafeTrace.
    return std::string(
               "       to_char(la.data, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' data_abate,\n"
               "       cast(cast(la.sequencia as numeric) as varchar) lote_abate,\n"
               "       cast(cast(ra.sequencia_abate as numeric) as varchar) sequencial_abate_lote,\n"
               "       eg.sexo, q.banda,\n"
               "       ra.qtde_dentes,\n"
               "       qc.descricao acabamento,\n"
               "       case when q.banda = '1' then cp.peso1 else cp.peso2 end peso_carcaca_quente,\n") +
           "       to_char(" + pd + ".data_pesagem, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' data_desossa,\n"
           "       cast(cast(" + pd + ".id_pesagem_desossa as numeric) as varchar) lote_desossa,\n"
           "       f.descricao nome_quarto,\n"
           "       em.sif sif_frigorifico, em.razao_social razao_social_frigorifico,\n"
           "       regexp_replace(em.cgc, '[^0-9]', '', 'g') cnpj_frigorifico, em.uf uf_frigorifico,\n"
           "       em.municipio municipio_frigorifico,\n"
           "       pr.descricao nome_propriedade,\n"
           "       case when coalesce(pr.cnpj_propriedade, '') = '' then en.nome else pr.descricao end\n"
           "         razao_social_propriedade,\n"
           "       regexp_replace(coalesce(nullif(pr.cnpj_propriedade, ''), en.cpf_cnpj), '[^0-9]', '', 'g')\n"
           "         cnpj_propriedade,\n"
           "       ci.uf uf_propriedade, ci.nome municipio_propriedade, ci.latitude latitude_propriedade,\n"
           "       ci.longitude longitude_propriedade,\n"
           "       pr.nirf nirf_propriedade, pr.numero_car car,\n"
           "       cast(cast(pr.id_propriedade_rural as numeric) as varchar) codigo_propriedade,\n"
           "       (select cast(cast(max(rg.numero_nota_produtor) as numeric) as varchar) from %recebimento_gado% rg\n"
           "         where rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) nf_propriedade,\n"
           "       (select max(rg.numero_gta) from %recebimento_gado% rg\n"
           "         where rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) gta,\n"
           "       " + sifDesossa + " sif_desossa,\n"
           "       (select max(ge.descricao) from %recebimento_gado% rg\n"
           "          join %item_recebimento_gado% irg on irg.id_recebimento_gado = rg.id_recebimento_gado\n"
           "          join %especie_gado% eg2 on eg2.id_especie_gado = irg.id_especie_gado\n"
           "          join %grupo_especie% ge on ge.id_grupo_especie = eg2.id_grupo_especie\n"
           "         where rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) tipo_proteina\n";
}

// Continues a from clause in which le is already the lot that came from a quarter. The inner join
// on quarteio drops lots without one. entidade is the SQL expression that identifies the entity.
// juncaoCep decides what happens to a property whose postcode or city is not registered: "left
// join" keeps the row with empty city data, "join" removes it.
std::string juncoesAbateSafeTrace(const char* entidade, const char* juncaoCep) {
    return std::string("  join %quarteio% q on q.id_quarteio = le.id_quarteio\n"
                       "  join %registro_abate% ra on ra.id_registro_abate = q.id_registro_abate\n"
                       "  join %carcaca_pesagem% cp on cp.id_carcaca_pesagem = ra.id_carcaca_pesagem\n"
                       "  left join %qualidade_carcaca% qc on qc.id_qualidade_carcaca = ra.id_qualidade\n"
                       "  left join %especie_gado% eg on eg.id_especie_gado = ra.id_especie\n"
                       "  join %lote_abate% la on la.id_lote_abate = ra.id_lote_abate\n"
                       "  join %ordem_compra_gado% oc on oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
                       "  join %propriedade_rural% pr on pr.id_propriedade_rural = oc.id_propriedade_rural\n") +
           "  join %entidade% en on en.id_entidade = " + entidade + "\n" +
           "  " + juncaoCep + " %cep% ce on ce.cep = pr.cep\n" +
           "  " + juncaoCep + " %cidade% ci on ci.codigo_cidade = ce.codigo_cidade\n" +
           "  join %empresa% em on em.codigo_empresa = la.codigo_empresa\n";
}

// Part A (and B): the first-level inputs of the box's production table.
std::string parteASafeTrace() {
    // Walks from the production table to its order, the order's deboning weighings and the lot
    // weighed in each. numero_pedido carries the id of the production table here, not that of a
    // sales order. Lots that have no quarter fall out in the shared joins; those are the ones part
    // C follows.
    return "select 1 codigo_arquivo,\n"
           "       cast(cast(tp.id_tabela_pcp as numeric) as varchar) numero_pedido,\n" +
           colunasAbateSafeTrace("pd", "le.codigo_sif") +
           "  from %tabela_pcp% tp\n"
           "  join %familia% f on f.id_familia = tp.id_familia\n"
           "  join %ordem_producao% op on op.id_ordem_producao = tp.id_ordem_producao\n"
           "  join %pesagem_desossa% pd on pd.id_ordem_producao = op.id_ordem_producao\n"
           "  join %lote_entrada% le on le.id_lote_entrada = pd.id_lote_entrada\n" +
           juncoesAbateSafeTrace("pr.id_entidade", "left join") +
           " where tp.id_tabela_pcp = any(cast(:TABELAS as double precision[]))\n";
}

// Part C: lots consumed by the box's deboning that were deboned themselves (no quarter behind
// them), followed back through the earlier production order and its deboning to the quarter.
std::string parteCSafeTrace() {
    // lx is the lot consumed now and le the one behind it, a single step further back. The alias
    // le must stay on the earlier lot, because the shared joins reach the quarter through it. The
    // deboning date and lot come from the earlier weighing pd1, the deboning SIF from lx, and
    // numero_pedido is the earlier table's id.
    return "select 1 codigo_arquivo,\n"
           "       cast(cast(tp1.id_tabela_pcp as numeric) as varchar) numero_pedido,\n" +
           colunasAbateSafeTrace("pd1", "lx.codigo_sif") +
           "  from %tabela_pcp% tp\n"
           "  join %familia% f on f.id_familia = tp.id_familia\n"
           "  join %ordem_producao% op on op.id_ordem_producao = tp.id_ordem_producao\n"
           "  join %pesagem_desossa% pd on pd.id_ordem_producao = op.id_ordem_producao\n"
           "  join %lote_entrada% lx on lx.id_lote_entrada = pd.id_lote_entrada and lx.id_quarteio is null\n"
           "  join %tabela_pcp% tp1 on tp1.id_tabela_pcp = lx.id_tabela_pcp\n"
           "  join %pesagem_desossa% pd1 on pd1.id_ordem_producao = tp1.id_ordem_producao\n"
           "  join %lote_entrada% le on le.id_lote_entrada = pd1.id_lote_entrada\n" +
           juncoesAbateSafeTrace("oc.id_entidade_proprietario", "join") +
           " where tp.id_tabela_pcp = any(cast(:TABELAS as double precision[]))\n";
}

// The schemas of the tables the parts name.
constexpr const char* kEsquemasSafeTrace[][2] = {
    {"tabela_pcp", "orbek_pcp"},         {"familia", "orbek_pcp"},           {"ordem_producao", "orbek_pcp"},
    {"lote_entrada", "orbek_pcp"},       {"pesagem_desossa", "orbek_pec"},   {"quarteio", "orbek_pec"},
    {"registro_abate", "orbek_pec"},     {"carcaca_pesagem", "orbek_pec"},   {"qualidade_carcaca", "orbek_pec"},
    {"especie_gado", "orbek_pec"},       {"grupo_especie", "orbek_pec"},     {"lote_abate", "orbek_pec"},
    {"ordem_compra_gado", "orbek_pec"},  {"propriedade_rural", "orbek_pec"}, {"recebimento_gado", "orbek_pec"},
    {"item_recebimento_gado", "orbek_pec"}, {"entidade", "orbek_ven"},       {"cep", "orbek_fin"},
    {"cidade", "orbek_fin"},             {"empresa", "orbek_fis"},
};

// The part with each %table% named in the schema: its own, or the link's.
std::string nomeiaTabelasSafeTrace(std::string texto, const std::string& link) {
    for (const auto& t : kEsquemasSafeTrace) {
        // The percent signs on both sides make each mark exact: %recebimento_gado% does not match
        // inside %item_recebimento_gado%, so the order of the entries does not matter. A table
        // missing from the list keeps its mark in the SQL, and the statement then fails on the
        // server.
        const std::string marca = std::string("%") + t[0] + "%";
        // For quarteio this gives orbek_pec.quarteio with an empty link, and filial.quarteio with
        // the link "filial".
        const std::string nome = (link.empty() ? std::string(t[1]) : link) + "." + t[0];
        // The search goes on behind the inserted name, so replaced text is not scanned again.
        for (auto at = texto.find(marca); at != std::string::npos; at = texto.find(marca, at + nome.size()))
            texto.replace(at, marca.size(), nome);
    }
    return texto;
}

std::string texto(db::Query& q, const char* campo) {
    db::Field& f = q.FieldByName(campo);
    return f.isNull() ? std::string() : f.asString();
}

// Null stays an empty text, which keeps a missing weight apart from a weight of zero.
std::string peso(db::Query& q, const char* campo) {
    db::Field& f = q.FieldByName(campo);
    return f.isNull() ? std::string() : FormataPesoSafeTrace(f.asFloat());
}

// A step in a unit of its own (a transaction, or a savepoint inside the caller's): a failing
// statement takes back only the step, and the caller's transaction goes on.
template <class Passo>
auto emUnidadeSafeTrace(const char* ponto, Passo&& passo) {
    using R = decltype(passo());
    // A step without a result has nothing to store, so the two cases need separate code; if
    // constexpr compiles only the one that fits.
    if constexpr (std::is_void_v<R>) {
        db::EmTransacao(bancoSafeTrace(), ponto, std::forward<Passo>(passo));
    } else {
        // The result type must be default-constructible and assignable. The value is handed out
        // only when EmTransacao returns; an exception passes through and the result is lost with
        // the step.
        R resultado{};
        db::EmTransacao(bancoSafeTrace(), ponto, [&] { resultado = passo(); });
        return resultado;
    }
}

// Tells whether slaughters are registered in this database at all. MontaRomaneioSafeTrace uses it
// to choose where a box's slaughter date and SIF come from.
bool temRegistroAbateSafeTrace() {
    db::Query q(bancoSafeTrace());
    q.SQL().Add("select exists (select 1 from orbek_pec.registro_abate) as tem");
    q.Open();
    return q.FieldByName("TEM").asBoolean();
}

std::string linkSafeTrace(const std::vector<double>& lotes) {
    db::Query q(bancoSafeTrace());
    q.SQL().setText(kLinkSafeTrace);
    // The whole list travels as one text that the server casts to an array, so the SQL stays the
    // same for any number of lots. For lots 10 and 11 the PostgreSQL form is {10,11}.
    q.ParamByName("LOTES").setAsString(db::LiteralArray(lotes));
    q.Open();
    // The links come in ascending order and the first is used; empty means that no unit behind
    // these boxes has one, and the inputs are then read from the local schemas alone.
    return q.Eof() ? std::string() : q.FieldByName("DBLINK").asString();
}

// Upserts the XML of one key: the row updated when it exists, else inserted as sent ("E").
void gravaLinhaSafeTrace(const char* tabela, const char* chave, const char* sequencia, double valorChave,
                         const std::string& xml) {
    // Table, key and sequence names are joined into the SQL text, so callers must pass constants;
    // the XML and the key value go in as parameters.
    db::Query upd(bancoSafeTrace());
    upd.SQL().Add(std::string("update ") + tabela + " set xml_remessa = :XML::text, data_geracao = localtimestamp(0),");
    upd.SQL().Add(std::string("       usuario_geracao = upper(user) where ") + chave + " = :CHAVE::double precision");
    upd.ParamByName("XML").setAsString(xml);
    upd.ParamByName("CHAVE").setAsFloat(valorChave);
    upd.ExecSQL();
    // An updated row keeps its situacao, its sending data and its id; only the XML and the
    // generation stamp change. No affected row means that the key is new.
    if (upd.RowsAffected() > 0) return;
    db::Query ins(bancoSafeTrace());
    // The id column is chosen by table name, and each table other than orbek_ven.safetrace gets
    // id_safetrace_pedido. A third table would need a case of its own here.
    ins.SQL().Add(std::string("insert into ") + tabela + " (" + (std::string(tabela) == "orbek_ven.safetrace"
                                                                     ? "id_safetrace"
                                                                     : "id_safetrace_pedido") +
                  ", " + chave + ", xml_remessa, data_geracao, usuario_geracao, situacao, enviado_manual)");
    ins.SQL().Add(std::string("values (nextval('") + sequencia +
                  "'), :CHAVE::double precision, :XML::text, localtimestamp(0), upper(user), 'E', 0)");
    ins.ParamByName("XML").setAsString(xml);
    ins.ParamByName("CHAVE").setAsFloat(valorChave);
    ins.ExecSQL();
}

}  // namespace

std::string TextoEntradasSafeTrace(const std::string& Link) {
    // The link becomes a schema name inside the SQL, where no parameter can stand, so anything
    // that is not a plain identifier is refused before the text is built.
    if (!Link.empty() && !db::IdentificadorSql(Link))
        throw std::runtime_error("O DBLINK \"" + Link + "\" da unidade não é um nome válido.");
    std::string uniao = nomeiaTabelasSafeTrace(parteASafeTrace(), {});
    // Part A is repeated against the linked unit's tables, while part C runs on the local ones
    // only. The text thus holds two or three parts, each with its own :TABELAS, and the caller
    // binds that name once.
    if (!Link.empty()) uniao += "union all\n" + nomeiaTabelasSafeTrace(parteASafeTrace(), Link);
    uniao += "union all\n" + nomeiaTabelasSafeTrace(parteCSafeTrace(), {});
    // Duplicates are removed once, over the whole union, which is why the parts are joined with
    // union all. The count sits outside the distinct, so qtde_reg is the number of rows that
    // remain: 5 rows with 2 equal ones give 4.
    return "select d.*, count(*) over () qtde_reg\n"
           "  from (select distinct * from (\n" +
           uniao +
           ") u) d\n"
           " order by d.numero_pedido, d.data_abate, d.lote_abate, d.sequencial_abate_lote, d.banda, d.lote_desossa";
}

// Builds a romaneio that holds exactly one order. It reads the order's header, then its boxes, and
// from the ids gathered along the boxes the inputs behind them. It only reads; storing and sending
// are left to the callers.
romaneio MontaRomaneioSafeTrace(double Pedido, double Romaneio) {
    // The answer holds for the whole plant, so it is read once and not per box.
    const bool registros = temRegistroAbateSafeTrace();
    romaneio r;
    db::Query ped(bancoSafeTrace());
    abrePedidosSafeTrace(ped, Pedido, Romaneio);
    // The same filter that lists the orders is applied again for this one, so an order of another
    // romaneio, or of a group that takes no part, is refused here.
    if (ped.Eof()) throw std::runtime_error("O pedido " + chaveTexto(Pedido) + " não está no romaneio para a Safe Trace.");
    // The reference stays valid because nothing is added to r.pedidos after it.
    pedido& p = r.pedidos.emplace_back();
    // GravaXMLSafeTrace reads this text back as the row's key, so it has to remain a plain number.
    p.numeroPedido = chaveTexto(Pedido);
    p.sifFrigorifico = texto(ped, "SIF");
    p.emailRetorno = texto(ped, "DESTINATARIO_SAFE_TRACE");
    p.siglaWebService = "SAFETRACE";

    db::Query cx(bancoSafeTrace());
    // The query joins the outgoing note, so an order that has none yet yields no boxes and leaves
    // through the early return below.
    cx.SQL().setText(kCaixasSafeTrace);
    cx.ParamByName("PEDIDO").setAsFloat(Pedido);
    cx.Open();
    // Both lists grow by one entry per box row. Repeated ids do no harm, as the queries only test
    // membership with any().
    std::vector<double> tabelas, lotes;
    for (; !cx.Eof(); cx.Next()) {
        caixa& c = p.caixas.emplace_back();
        // Boxes carry 2 and inputs 1, the same values that the SQL puts in codigo_arquivo.
        c.codigoArquivo = 2;
        c.numeroPedido = texto(cx, "NUMERO_PEDIDO");
        // A 13-digit code exceeds the 32-bit range, which ends at 2147483647; the 14-digit CNPJ
        // below does too.
        c.codigoProduto = Inteiro64SafeTrace(texto(cx, "CODIGO_PRODUTO"), "CODIGO_PRODUTO");
        c.nomeProduto = texto(cx, "NOME_PRODUTO");
        c.pesoLiquidoProduto = peso(cx, "PESO_LIQUIDO_PRODUTO");
        c.idCaixa = texto(cx, "ID_CAIXA");
        c.dataDesossa = texto(cx, "DATA_DESOSSA");
        c.numeroNota = texto(cx, "NUMERO_NOTA");
        c.palete = texto(cx, "PALETE");
        c.cnpjDestino = Inteiro64SafeTrace(texto(cx, "CNPJ_DESTINO"), "CNPJ_DESTINO");
        // With registrations the box lot's own columns are enough. Without them the date and SIF
        // are looked up through the lot's production order or receipt item, with one more query
        // per box.
        if (registros) {
            c.loteDesossa.inter = texto(cx, "INT");
            c.sifFrigorifico = texto(cx, "SIF_FRIGORIFICO");
        } else {
            db::Query mp(bancoSafeTrace());
            mp.SQL().setText(kMateriaPrimaSafeTrace);
            mp.ParamByName("LOTE").setAsFloat(cx.FieldByName("ID_LOTE_ENTRADA").asFloat());
            mp.Open();
            if (!mp.Eof()) {
                c.loteDesossa.inter = texto(mp, "INT_MATERIA_PRIMA");
                c.sifFrigorifico = texto(mp, "SIF_FRIGORIFICO");
            }
        }
        tabelas.push_back(cx.FieldByName("ID_TABELA_PCP").asFloat());
        lotes.push_back(cx.FieldByName("ID_LOTE_ENTRADA").asFloat());
    }
    // Without boxes there is nothing behind the order: no inputs and no protein type.
    if (tabelas.empty()) return r;

    db::Query en(bancoSafeTrace());
    // The lots lead to the linked unit and the production tables to the inputs; both come from the
    // box loop, so this must follow it.
    en.SQL().setText(TextoEntradasSafeTrace(linkSafeTrace(lotes)));
    en.ParamByName("TABELAS").setAsString(db::LiteralArray(tabelas));
    en.Open();
    for (; !en.Eof(); en.Next()) {
        entrada& e = p.entradas.emplace_back();
        e.codigoArquivo = 1;
        // This is the id of a production table, as the SQL delivers it, and differs from the order
        // number held in p.
        e.numeroPedido = texto(en, "NUMERO_PEDIDO");
        e.dataAbate = texto(en, "DATA_ABATE");
        e.loteAbate = texto(en, "LOTE_ABATE");
        e.sequencialAbateLote = texto(en, "SEQUENCIAL_ABATE_LOTE");
        e.sexo = texto(en, "SEXO");
        e.idBanda = texto(en, "BANDA");
        e.qtdeDentes = static_cast<int32_t>(en.FieldByName("QTDE_DENTES").asInteger());
        e.acabamento = texto(en, "ACABAMENTO");
        e.pesoCarcacaQuente = peso(en, "PESO_CARCACA_QUENTE");
        e.dataDesossa = texto(en, "DATA_DESOSSA");
        e.loteDesossa = texto(en, "LOTE_DESOSSA");
        // The quarter's name is the description of the family on the production table, not a
        // column of the quarter itself.
        e.nomeQuarto = texto(en, "NOME_QUARTO");
        e.sifFrigorifico = texto(en, "SIF_FRIGORIFICO");
        e.razaosocialFrigorifico = texto(en, "RAZAO_SOCIAL_FRIGORIFICO");
        // The SQL has already stripped the punctuation, so 12.345.678/0001-95 arrives as
        // 12345678000195.
        e.cnpjFrigorifico = Inteiro64SafeTrace(texto(en, "CNPJ_FRIGORIFICO"), "CNPJ_FRIGORIFICO");
        e.ufFrigorifico = texto(en, "UF_FRIGORIFICO");
        e.municipioFrigorifico = texto(en, "MUNICIPIO_FRIGORIFICO");
        e.nomePropriedade = texto(en, "NOME_PROPRIEDADE");
        e.razaoSocialPropriedade = texto(en, "RAZAO_SOCIAL_PROPRIEDADE");
        e.cnpjPropriedade = Inteiro64SafeTrace(texto(en, "CNPJ_PROPRIEDADE"), "CNPJ_PROPRIEDADE");
        e.ufPropriedade = texto(en, "UF_PROPRIEDADE");
        e.nirfPropriedade = texto(en, "NIRF_PROPRIEDADE");
        e.municipioPropriedade = texto(en, "MUNICIPIO_PROPRIEDADE");
        e.latitudePropriedade = texto(en, "LATITUDE_PROPRIEDADE");
        e.longitudePropriedade = texto(en, "LONGITUDE_PROPRIEDADE");
        e.CAR = texto(en, "CAR");
        e.codPropriedade = texto(en, "CODIGO_PROPRIEDADE");
        e.nfPropriedade = texto(en, "NF_PROPRIEDADE");
        e.GTA = texto(en, "GTA");
        e.sifDesossa = texto(en, "SIF_DESOSSA");
        p.tipoProteina = texto(en, "TIPO_PROTEINA");  // the last row's
    }
    return r;
}

std::unique_ptr<romaneio> GeraRomaneioSafeTrace(double Pedido, double Romaneio) {
    try {
        // Even a reading step needs its own unit: in PostgreSQL a failed statement blocks the
        // surrounding transaction until a rollback, and the state 'P' could not be written
        // afterwards.
        return emUnidadeSafeTrace("safetrace_monta",
                                  [&] { return std::make_unique<romaneio>(MontaRomaneioSafeTrace(Pedido, Romaneio)); });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(MsgErroGeracao) + e.what());
    }
}

void GravaXMLSafeTrace(const romaneio& Romaneio, double SequencialRomaneio) {
    std::string xmlRomaneio;
    std::vector<std::string> xmlPedidos;
    try {
        // All texts are made before the first write, so a failure to serialise touches no row and
        // is reported with its own message.
        xmlRomaneio = GeraXMLSafeTrace(Romaneio);
        for (const pedido& p : Romaneio.pedidos) xmlPedidos.push_back(GeraXMLSafeTrace(p));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(MsgErroSerializacao) + e.what());
    }
    try {
        // The romaneio's row and the rows of its orders share one unit: they are stored together
        // or not at all.
        db::EmTransacao(bancoSafeTrace(), "safetrace_grava", [&] {
            gravaLinhaSafeTrace("orbek_ven.safetrace", "sequencial_romaneio", "orbek_ven.sq_safetrace",
                                SequencialRomaneio, xmlRomaneio);
            // The index ties each order to its text, as xmlPedidos was filled in the same
            // sequence.
            for (std::size_t i = 0; i < Romaneio.pedidos.size(); ++i) {
                const std::string& numero = Romaneio.pedidos[i].numeroPedido;
                const auto chave = db::readNumber(numero);
                // Thrown inside the unit, so the romaneio's row written just above is taken back
                // as well.
                if (!chave) throw std::runtime_error("número de pedido inválido \"" + numero + "\".");
                gravaLinhaSafeTrace("orbek_ven.safetrace_pedido", "sequencial_pedido", "orbek_ven.sq_safetrace_pedido",
                                    *chave, xmlPedidos[i]);
            }
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(MsgErroGravacao) + e.what());
    }
}

std::string EnviaXMLPedidosSafeTrace(const std::string& Endereco, const std::string& Usuario, const std::string& Senha,
                                     std::string& Resposta, double Pedido, double Romaneio) {
    // Read on the connection that stored it: the XML is there whether or not the caller's
    // transaction is still open.
    db::Query q(bancoSafeTrace());
    q.SQL().Add("select sp.xml_remessa, (sp.sequencial_pedido is not null) as gravado");
    q.SQL().Add("  from orbek_ven.pedido p");
    q.SQL().Add("  join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente");
    // The left join separates two cases: an order that does not qualify gives no row and nothing
    // is sent, while one that qualifies but has no stored XML gives a row with a null, which is an
    // error.
    q.SQL().Add("  left join orbek_ven.safetrace_pedido sp on sp.sequencial_pedido = p.sequencial_pedido");
    q.SQL().Add(" where p.sequencial_pedido = :PEDIDO::double precision");
    q.SQL().Add("   and p.sequencial_romaneio = :ROMANEIO::double precision");
    q.SQL().Add("   and c.ativo_safe_trace = 1");
    q.ParamByName("PEDIDO").setAsFloat(Pedido);
    q.ParamByName("ROMANEIO").setAsFloat(Romaneio);
    q.Open();
    std::string respostas;
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName("XML_REMESSA").isNull())
            throw std::runtime_error("O XML do pedido " + chaveTexto(Pedido) +
                                     " não está gravado para a Safe Trace; nada foi enviado.");
        std::string resposta;
        ChamaDLLSafeTrace(Endereco, q.FieldByName("XML_REMESSA").asString(), Usuario, resposta, Senha);
        // Answers are joined by a comma and a space: "OK" and "FALHA 3" become "OK, FALHA 3", so a
        // failure in any of them is still found in the joined text.
        respostas += (respostas.empty() ? "" : ", ") + resposta;
        // Set in each pass, so that the caller still holds the answers received so far if a later
        // call throws.
        Resposta = respostas;
    }
    // Also covers the case without rows, in which the caller's earlier answer must not remain.
    Resposta = respostas;
    return respostas;
}

void AtualizaSituacaoSafeTrace(const std::string& Situacao, double Romaneio) {
    db::Query q(bancoSafeTrace());
    // Only 'E' stamps the sending date and user; another state, such as 'P', keeps those of the
    // last sending. A romaneio without a stored row is left as it is, with no error.
    q.SQL().Add("update orbek_ven.safetrace set situacao = :SITUACAO::varchar,");
    q.SQL().Add("       data_envio = case when :SITUACAO::varchar = 'E' then localtimestamp(0) else data_envio end,");
    q.SQL().Add("       usuario_envio = case when :SITUACAO::varchar = 'E' then upper(user) else usuario_envio end");
    q.SQL().Add(" where sequencial_romaneio = :ROMANEIO::double precision");
    q.ParamByName("SITUACAO").setAsString(Situacao);
    q.ParamByName("ROMANEIO").setAsFloat(Romaneio);
    q.ExecSQL();
}

void NotificaFalhaSafeTrace(const std::string& Destinatario, const std::string& Resposta, double CodigoEmpresa,
                            double IdAutoTexto, double Romaneio) {
    // Errors in here end in a dialog and are not passed on, because the caller still has to raise
    // the failure that led to the notification.
    try {
        db::Query t(bancoSafeTrace());
        t.SQL().Add("select pn.remetente_default, pn.id_processo_notificacao, a.assunto, a.mensagem");
        t.SQL().Add("  from orbek.auto_texto a");
        // A text without a notification process still delivers its subject and message; only the
        // sender and the process stay empty.
        t.SQL().Add("  left join orbek.processo_notificacao pn on pn.id_processo_notificacao = a.id_processo_notificacao");
        t.SQL().Add(" where a.id_auto_texto = :ID::double precision");
        t.ParamByName("ID").setAsFloat(IdAutoTexto);
        t.Open();
        db::Query k(bancoSafeTrace());
        // An aggregate without group by returns one row even when nothing matches, so no Eof test
        // is needed; the key is then 0.
        k.SQL().Add("select coalesce(max(id_safetrace), 0) as id from orbek_ven.safetrace");
        k.SQL().Add(" where sequencial_romaneio = :ROMANEIO::double precision");
        k.ParamByName("ROMANEIO").setAsFloat(Romaneio);
        k.Open();

        auto n = std::make_shared<TNotificacoes>();
        std::string mensagem = t.Eof() ? std::string() : texto(t, "MENSAGEM");
        // The standard texts step in both when the configured text does not exist and when its
        // field is empty.
        if (mensagem.empty())
            mensagem = "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.";
        // The answer is appended before the variable is replaced. For romaneio 57 the standard
        // text ends in "57." and the service's answer follows directly.
        n->mensagem = SubstituiVariavelMensagem(mensagem + Resposta, {{"<SEQUENCIAL_ROMANEIO>", chaveTexto(Romaneio)}});
        n->assunto = t.Eof() ? std::string() : texto(t, "ASSUNTO");
        if (n->assunto.empty()) n->assunto = "Falha envio/estrutura Integração Safe Trace";
        n->remetente = t.Eof() ? std::string() : texto(t, "REMETENTE_DEFAULT");
        n->idProcesso = t.Eof() ? 0 : t.FieldByName("ID_PROCESSO_NOTIFICACAO").asFloat();
        n->destinatario = Destinatario;
        n->tabela = "ORBEK_VEN.SAFETRACE";
        n->chave = chaveTexto(k.FieldByName("ID").asFloat());
        n->codigoEmpresa = CodigoEmpresa;
        const ResultadoFila r = EscreveFila({n});
        // The queue hands its errors back in the result; raising the first one brings it to the
        // same dialog as the other failures.
        if (!r.erros.empty()) throw std::runtime_error(r.erros.front());
    } catch (const std::exception& e) {
        // Within this block the name hides the helper function texto.
        std::string texto = e.what();
        const std::string prefixo = "Erro ao gerar Notificação. Erro: ";
        // rfind with position 0 tests the beginning only, so a message that already starts with
        // the prefix does not get it twice.
        if (texto.rfind(prefixo, 0) != 0) texto = prefixo + texto;
        ui::messageDlg(ui::qs(texto), ui::MsgType::Error, ui::mbOK);
    }
}

void EnviaSafeTrace(std::string& /*Xml*/, bool Grava, double CodigoEmpresa, double Documento) {
    const ParametrosSafeTrace par = leParametrosSafeTrace(CodigoEmpresa);
    // For a company that does not export this is a normal, silent end: no state is changed and
    // nobody is notified.
    if (!par.integra) return;
    // The settings are checked ahead of the try block, so a missing one reaches the caller
    // directly, without the state 'P' and without a notification, which could lack its recipient.
    if (par.url.empty()) throw std::runtime_error(MsgUrlAusente);
    if (par.usuario.empty()) throw std::runtime_error(MsgUsuarioAusente);
    if (par.senha.empty()) throw std::runtime_error(MsgSenhaAusente);
    if (par.destinatario.empty()) throw std::runtime_error(MsgDestinatarioAusente);

    // Declared outside the try block so that the handler can put the service's answer into the
    // notification.
    std::string resposta;
    try {
        // The keys are copied to a list first, so no open query spans the units of the single
        // orders.
        const std::vector<double> pedidos = emUnidadeSafeTrace("safetrace_pedidos", [&] {
            db::Query ped(bancoSafeTrace());
            abrePedidosSafeTrace(ped, 0, Documento);
            std::vector<double> lista;
            for (; !ped.Eof(); ped.Next()) lista.push_back(ped.FieldByName("SEQUENCIAL_PEDIDO").asFloat());
            return lista;
        });
        for (double p : pedidos) {
            const std::unique_ptr<romaneio> r = GeraRomaneioSafeTrace(p, Documento);
            // Without Grava the order is still built, and a failure there stops it, but what goes
            // out is the XML stored by an earlier run.
            if (Grava) GravaXMLSafeTrace(*r, Documento);
            // The lambda drops the returned text, as the answer arrives through resposta. Taking
            // the unit back undoes database work only; what the service has received stays there.
            emUnidadeSafeTrace("safetrace_envia", [&] {
                EnviaXMLPedidosSafeTrace(par.url, aparaSafeTrace(par.usuario), aparaSafeTrace(par.senha), resposta, p,
                                         Documento);
            });
            // A failure reported in the answer becomes an exception, so it takes the same path as
            // a technical one and the remaining orders are not sent.
            if (RespostaFalhaSafeTrace(resposta)) throw std::runtime_error(resposta + " Pedido: " + chaveTexto(p));
            // The state belongs to the whole romaneio and is written after each order. If the
            // first of three succeeds and the second fails, it goes from 'E' to 'P' and the third
            // is not tried.
            emUnidadeSafeTrace("safetrace_situacao", [&] { AtualizaSituacaoSafeTrace("E", Documento); });
        }
    } catch (const std::exception& e) {
        const std::string motivo = e.what();
        // The state comes first, in a new unit because the failed step was taken back, then the
        // notification. The exception goes last, since nothing after it would run.
        emUnidadeSafeTrace("safetrace_situacao", [&] { AtualizaSituacaoSafeTrace("P", Documento); });
        NotificaFalhaSafeTrace(par.destinatario, resposta, CodigoEmpresa, par.idAutoTexto, Documento);
        throw std::runtime_error(MsgFalhaEnvio + motivo);
    }
}

}  // namespace orbek::safetrace
