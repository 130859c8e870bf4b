/*
 * Builds the JSON document of one reclassification and posts it. Two fixed queries, one for the
 * header and one for the items, each hold a branch per type (OP, NF, FAT, EP), and the TIPO
 * parameter lets a single branch yield rows. Post_Reclassificacao binds and opens both, then
 * Envelope reads the open datasets and the result goes out through TConexao. The datasets are
 * members shared by those two methods, so Envelope depends on Post having opened them first.
 * Outcomes, failures included, come back as text.
 */
#include "integrations/webhooks/webhooks_api_reclassificacao.h"

#include "edoc/manager/servicos_gerenciador.h"
#include "frame/u_conexao.h"
#include "frame/u_json_dataset.h"

#include <stdexcept>

namespace orbek::webhooks {

const char* const kRecursoReclassificacao = "Reclassificacao";
// The id is appended directly to this text, so the trailing space has to stay.
const char* const kMsgSemItemReclassificacao = "Não foi encontrado o item para a Reclassificacao informada: ";

namespace {

constexpr const char* kApi = "MarvolenWebhooks";

// A key as the documents show it after their prefix ("ROM" + 123).
std::string chave(const char* coluna) { return std::string("(") + coluna + "::numeric)::text"; }

// What a lot's product must have to count: a material with an EFD item type.
std::string produtoFiscal(const char* produto) {
    // The argument is a table alias spliced into the SQL, so it must be in scope where the
    // condition is inserted and expose codigo_material. Because of the inner join, a product
    // without a material, or a material without an item type, does not count.
    return std::string("exists (select 1 from orbek_mat.material m join orbek_fis.tipo_item_efd e"
                       " on e.id_tipo_item_efd = m.id_tipo_item_efd where m.codigo_material = ") +
           produto + ".codigo_material)";
}

// Received items of a note: the same supplier, note number and series.
const char* const kRecebidosDaNota =
    "  from orbek_ven.recepcao_produto r\n"
    "  join orbek_ven.item_recepcao_produto ir on ir.id_recepcao_produto = r.id_recepcao_produto\n"
    "  join orbek_ven.produto p on p.sequencial_produto = ir.sequencial_produto\n"
    " where r.codigo_fornecedor = n.codigo_fornecedor and r.nota_entrada = n.nota_entrada\n"
    "   and coalesce(trim(r.serie), '') = coalesce(trim(n.serie), '')\n";

// The highest material of a composition holding the received product p (as child or parent) that
// is among the note's items.
const char* const kOrigemNota =
    "(select max(pc.codigo_material) from orbek_ven.composicao c\n"
    "   join orbek_ven.produto pc on pc.sequencial_produto in (c.sequencial_produto, c.sequencial_produto_filho)\n"
    "  where p.sequencial_produto in (c.sequencial_produto, c.sequencial_produto_filho)\n"
    "    and exists (select 1 from orbek_mat.item_entrada ie where ie.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
    "                   and ie.codigo_material = pc.codigo_material))";

// The header query. UNION ALL matches columns by position and takes their names from the first
// branch, so a new branch must give company, date, document and sort key in that order. A TIPO
// that matches no branch gives no rows, which Post_Reclassificacao reports as "OK". The document
// is a prefix plus the key: an OP table 123 shows as OP123, and an NF note 123 as NE123. The
// exists conditions keep a source from appearing once per matching lot.
std::string sqlDocumento() {
    // OP, NF and EP filter on the row's own key, while FAT filters on the loading list and can
    // return one row per order. The outer sort decides which of them Envelope sees first: the
    // earliest date and, since the orders of a list share the same document text, then the lowest
    // sequencial_pedido.
    return std::string(
               "select codigo_empresa, data, documento from (\n"
               // A cutting table whose production orders have items with input lots of fiscal products.
               "select t.codigo_empresa, t.data_criacao as data, 'OP' || ") + chave("t.id_tabela_pcp") +
           " as documento, t.id_tabela_pcp as ordem\n"
           "  from orbek_pcp.tabela_pcp t\n"
           " where :TIPO::text = 'OP' and t.operacao = 'C' and t.id_tabela_pcp = :ID_RECLASSIFICACAO::double precision\n"
           "   and exists (select 1 from orbek_pcp.item_ordem_producao io\n"
           "                 join orbek_pcp.lote_entrada l on l.id_item_ordem_producao = io.id_item_ordem_producao\n"
           "                 join orbek_ven.produto pl on pl.sequencial_produto = l.sequencial_produto\n"
           "                where io.id_ordem_producao = t.id_ordem_producao and " + produtoFiscal("pl") + ")\n"
           "union all\n"
           // An incoming note whose received goods have a product, or composition parent, among its items.
           "select n.codigo_empresa, n.data_entrada, 'NE' || " + chave("n.sequencial_nota_entrada") +
           ", n.sequencial_nota_entrada\n"
           "  from orbek_mat.nota_entrada n\n"
           " where :TIPO::text = 'NF' and n.sequencial_nota_entrada = :ID_RECLASSIFICACAO::double precision\n"
           "   and exists (select 1\n" + kRecebidosDaNota +
           "                  and exists (select 1 from orbek_mat.item_entrada ie\n"
           "                               where ie.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
           "                                 and (ie.codigo_material = p.codigo_material\n"
           "                                      or ie.codigo_material in (select pp.codigo_material\n"
           "                                                                  from orbek_ven.composicao c\n"
           "                                                                  join orbek_ven.produto pp on pp.sequencial_produto = c.sequencial_produto\n"
           "                                                                 where c.sequencial_produto_filho = p.sequencial_produto))))\n"
           "union all\n"
           // The orders of a loading list whose items have an entry stock account, lots and a fiscal product.
           "select o.codigo_empresa, o.data_emissao, 'ROM' || " + chave("o.sequencial_romaneio") +
           ", o.sequencial_pedido\n"
           "  from orbek_ven.pedido o\n"
           " where :TIPO::text = 'FAT' and o.sequencial_romaneio = :ID_RECLASSIFICACAO::double precision\n"
           "   and exists (select 1 from orbek_ven.item_pedido ip\n"
           "                 join orbek_ven.conta_corrente_produto cc on cc.id_conta_corrente_produto = ip.id_conta_corrente_produto\n"
           "                 join orbek_ven.produto pe on pe.sequencial_produto = cc.sequencial_produto\n"
           "                 join orbek_ven.item_pedido_lote ipl on ipl.id_item_pedido = ip.id_item_pedido\n"
           "                where ip.sequencial_pedido = o.sequencial_pedido and " + produtoFiscal("pe") + ")\n"
           "union all\n"
           // A production table whose orders deboned lots of products that have a composition.
           "select t.codigo_empresa, t.data_criacao, 'EP' || " + chave("t.id_tabela_pcp") + ", t.id_tabela_pcp\n"
           "  from orbek_pcp.tabela_pcp t\n"
           " where :TIPO::text = 'EP' and t.id_tabela_pcp = :ID_RECLASSIFICACAO::double precision\n"
           "   and exists (select 1 from orbek_pec.pesagem_desossa pd\n"
           "                 join orbek_pcp.lote_entrada l on l.id_lote_entrada = pd.id_lote_entrada\n"
           "                 join orbek_ven.composicao c on c.sequencial_produto = l.sequencial_produto\n"
           "                where pd.id_ordem_producao = t.id_ordem_producao)\n"
           ") d\n"
           " order by data, documento, ordem";
}

// The item query: each branch gives origin product, destination product, stock location, quantity
// and weight, grouped by the first three. Origin and destination get the same stock location, and
// the addresses are a single blank. The outer filter drops rows whose product does not change:
// lots of 10 going into 10 vanish, 10 into 12 stays. A null code on either side is dropped too, as
// the comparison is then not true. A document can therefore exist and still have no items.
std::string sqlItens() {
    // Quantity differs by branch: OP and FAT count lots, EP counts weighings. NF adds up a figure
    // per received item: the sum of the composition's quantities when romaneio_composicao is 1,
    // otherwise 1, or the received quantity when apuracao_quantidade_expedida is set, with zero or
    // null taken as 1. With that flag set, items of 4 and 0 give 4 + 1 = 5; without it they give
    // 2.
    return std::string(
               "select origem as codigo_produto_origem, almoxarifado as codigo_almoxarifado_origem,\n"
               "       ' '::varchar as id_endereco_origem, destino as codigo_produto_destino,\n"
               "       almoxarifado as codigo_almoxarifado_destino, ' '::varchar as id_endereco_destino,\n"
               "       quantidade, peso\n"
               "  from (\n"
               // The production order's product into each item's product, by the item's input lots.
               "select po.codigo_produto::text as origem, pi.codigo_produto::text as destino,\n"
               "       l.codigo_almoxarifado as almoxarifado, count(l.id_lote_entrada)::double precision as quantidade,\n"
               "       sum(coalesce(l.peso, 0)) as peso\n"
               "  from orbek_pcp.tabela_pcp t\n"
               "  join orbek_pcp.ordem_producao op on op.id_ordem_producao = t.id_ordem_producao\n"
               "  join orbek_ven.produto po on po.sequencial_produto = op.sequencial_produto\n"
               "  join orbek_pcp.item_ordem_producao io on io.id_ordem_producao = op.id_ordem_producao\n"
               "  join orbek_ven.produto pi on pi.sequencial_produto = io.sequencial_produto\n"
               "  join orbek_pcp.lote_entrada l on l.id_item_ordem_producao = io.id_item_ordem_producao\n"
               "  join orbek_ven.produto pl on pl.sequencial_produto = l.sequencial_produto\n"
               " where :TIPO::text = 'OP' and t.operacao = 'C' and t.id_tabela_pcp = :ID_RECLASSIFICACAO::double precision\n"
               "   and ") + produtoFiscal("pl") + "\n"
           " group by 1, 2, 3\n"
           "union all\n"
           // The composition's material among the note's items into the received product's material.
           "select (x.origem::numeric)::text, (p.codigo_material::numeric)::text, ir.codigo_almoxarifado,\n"
           "       sum(case when coalesce(p.romaneio_composicao, 0) = 1\n"
           "                then coalesce((select sum(c.quantidade) from orbek_ven.composicao c\n"
           "                                where c.sequencial_produto = p.sequencial_produto), 0)\n"
           "                when coalesce(p.apuracao_quantidade_expedida, 0) = 0 then 1\n"
           "                else coalesce(nullif(ir.quantidade, 0), 1) end),\n"
           "       sum(coalesce(ir.peso, 0))\n"
           "  from orbek_mat.nota_entrada n\n"
           "  join orbek_ven.recepcao_produto r on r.codigo_fornecedor = n.codigo_fornecedor and r.nota_entrada = n.nota_entrada\n"
           "   and coalesce(trim(r.serie), '') = coalesce(trim(n.serie), '')\n"
           "  join orbek_ven.item_recepcao_produto ir on ir.id_recepcao_produto = r.id_recepcao_produto\n"
           "  join orbek_ven.produto p on p.sequencial_produto = ir.sequencial_produto\n"
           "  cross join lateral (select " + kOrigemNota + " as origem) x\n"
           " where :TIPO::text = 'NF' and n.sequencial_nota_entrada = :ID_RECLASSIFICACAO::double precision\n"
           "   and x.origem is not null and p.codigo_material is not null\n"
           " group by 1, 2, 3\n"
           "union all\n"
           // The lot's product into the product of the order item's entry stock account.
           "select pl.codigo_produto::text, pe.codigo_produto::text, ipl.codigo_almoxarifado,\n"
           "       count(ipl.id_item_pedido_lote)::double precision, sum(coalesce(ipl.peso, 0))\n"
           "  from orbek_ven.pedido o\n"
           "  join orbek_ven.item_pedido ip on ip.sequencial_pedido = o.sequencial_pedido\n"
           "  join orbek_ven.conta_corrente_produto cc on cc.id_conta_corrente_produto = ip.id_conta_corrente_produto\n"
           "  join orbek_ven.produto pe on pe.sequencial_produto = cc.sequencial_produto\n"
           "  join orbek_ven.item_pedido_lote ipl on ipl.id_item_pedido = ip.id_item_pedido\n"
           "  join orbek_ven.produto pl on pl.sequencial_produto = ipl.sequencial_produto\n"
           " where :TIPO::text = 'FAT' and o.sequencial_romaneio = :ID_RECLASSIFICACAO::double precision\n"
           "   and " + produtoFiscal("pe") + "\n"
           " group by 1, 2, 3\n"
           "union all\n"
           // The deboned lot's component material into the production order's product, where the
           // table's stock account moved the component out by reclassification.
           "select (pc.codigo_material::numeric)::text, po.codigo_produto::text, pc.codigo_almoxarifado,\n"
           "       count(pd.id_pesagem_desossa)::double precision, sum(coalesce(pd.peso, 0))\n"
           "  from orbek_pcp.tabela_pcp t\n"
           "  join orbek_pcp.ordem_producao op on op.id_ordem_producao = t.id_ordem_producao\n"
           "  join orbek_ven.produto po on po.sequencial_produto = op.sequencial_produto\n"
           "  join orbek_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao\n"
           "  join orbek_pcp.lote_entrada l on l.id_lote_entrada = pd.id_lote_entrada\n"
           "  join orbek_ven.composicao c on c.sequencial_produto = l.sequencial_produto\n"
           "  join orbek_ven.produto pc on pc.sequencial_produto = c.sequencial_produto_filho\n"
           " where :TIPO::text = 'EP' and t.id_tabela_pcp = :ID_RECLASSIFICACAO::double precision\n"
           "   and pc.codigo_material is not null\n"
           "   and exists (select 1 from orbek_ven.conta_corrente_produto m\n"
           "                 join orbek_ven.tipo_movimento_estoque tm on tm.id_tipo_movimento_estoque = m.id_tipo_movimento_estoque\n"
           "                where m.id_tabela_pcp = t.id_tabela_pcp and m.sequencial_produto = pc.sequencial_produto\n"
           "                  and tm.classificacao = 'R' and tm.operacao = 'S' and m.quantidade > 0 and m.peso > 0)\n"
           " group by 1, 2, 3\n"
           ") i\n"
           " where origem <> destino\n"
           " order by origem, destino";
}

}  // namespace

// Only the names and SQL texts are set here. Parameters are bound at each post, so the texts stay
// the same for every id and type.
TReclassificacao::TReclassificacao() : Http(net::defaultSettings()) {
    Documento.setName("TReclassificacao");
    Documento.SQL().setText(sqlDocumento());
    TItemReclassificacao.setName("TItemReclassificacao");
    TItemReclassificacao.SQL().setText(sqlItens());
}

// Needs both datasets open and Documento not empty. The head carries the operation as the word
// RetornaOperacao makes of the caller's letter, and the rows go under "dados", with the items
// nested inside it as "itens".
net::Json TReclassificacao::Envelope(const std::string& AId_Reclassificacao, const std::string& AOperacao) {
    net::Json envelope =
        TConexao::RetornaHeadJson(kRecursoReclassificacao, TConexao::RetornaOperacao(AOperacao), AId_Reclassificacao);
    // Only one header row is sent, so the cursor is put on the first in the query's order; for a
    // loading list with several orders the other header rows are not used, though the items cover
    // the whole list.
    Documento.First();
    // Falling back to an empty object keeps dados an object, so the items can still be added to
    // it.
    net::Json dados = DataSetParaJSONObject(&Documento).value_or(net::Json::object());
    AdicionaPar(dados, "itens", DataSetParaJSONArray(&TItemReclassificacao));
    // The items must be in dados before this move, since dados is not usable for its content
    // afterwards.
    envelope["dados"] = std::move(dados);
    return envelope;
}

// The returned text is the only report to the caller: "OK" when there was nothing to do, the
// missing-item message, an exception's text, or whatever RequestJson answers. The steps run from
// cheap to costly, and nothing is sent until the header and the items have both been found.
std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao,
                                                   const std::string& AOperacao,
                                                   const std::string& ATipoReclassificacao,
                                                   const std::string& AJsonRetorno) {
    try {
        // Created inside the try so that a failure while setting up the connection also comes back
        // as text.
        TConexao conexao;
        conexao.setHttpSettings(Http);
        // A disabled resource counts as success, and this is checked before the key is converted
        // or a document query runs.
        if (!conexao.RecursoHabilitado(kApi, kRecursoReclassificacao)) return "OK";
        // The number is used just for binding; the message, the envelope and the request keep the
        // id text as it was passed.
        const double id = TConexao::ChaveNumerica(AId_Reclassificacao);
        // Both queries take the same two parameters, so header and items describe the same source.
        // Each is closed before binding because the object may be posted again, and rows still
        // open would belong to the previous id.
        for (db::Query* q : {&Documento, &TItemReclassificacao}) {
            q->Close();
            q->ParamByName("ID_RECLASSIFICACAO").setAsFloat(id);
            q->ParamByName("TIPO").setAsString(ATipoReclassificacao);
        }
        Documento.Open();
        // No header row means the source does not qualify for this type, for example an OP table
        // whose input lots have no fiscal product. That is not an error, so the caller gets "OK".
        if (Documento.IsEmpty()) return "OK";
        TItemReclassificacao.Open();
        // Here the source did qualify but left no item, as when every lot already has the
        // destination's product. Unlike the case above, this is reported with the id: for id 123
        // the message ends in "informada: 123".
        if (TItemReclassificacao.IsEmpty()) return kMsgSemItemReclassificacao + AId_Reclassificacao;

        const std::string servico = conexao.RetornaNomeServico(kApi, kRecursoReclassificacao);
        // Must come after both Open calls, as Envelope reads the rows and does not run the queries
        // itself.
        const net::Json envelope = Envelope(AId_Reclassificacao, AOperacao);
        // RequestJson needs this argument; its value is not read afterwards, and the result is
        // judged by the returned text.
        int status = 0;
        // Always a POST: the operation word inside the envelope tells insert from delete; the log
        // keeps the caller's letter.
        return conexao.RequestJson(kApi, "I", servico, AId_Reclassificacao, envelope, status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        // Query, conversion and request errors derived from std::exception end here, so a caller
        // has to compare the text with "OK" instead of catching them.
        return e.what();
    }
}

void RegistraWebhookReclassificacao() {
    // The handler captures nothing, so it does not depend on the lifetime of any object here.
    RegistraPostReclassificacao([](const std::string& id, const std::string& operacao, const std::string& tipo,
                                   const std::string& jsonRetorno) {
        // A new object for each call keeps datasets and bound parameters from being shared between
        // posts.
        TReclassificacao webhook;
        return webhook.Post_Reclassificacao(id, operacao, tipo, jsonRetorno);
    });
}

}  // namespace orbek::webhooks
