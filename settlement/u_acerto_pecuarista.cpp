/*
 * Gathers one settlement with its payment lines, fiscal documents and their items into a JSON
 * envelope and posts it to the console. The constructor only prepares the SQL; the post binds the
 * settlement id, opens the queries in turn and nests their rows, reopening the item query for each
 * document. The queries are members that successive posts reuse, so they are closed before new
 * parameters are bound. Failures derived from std::exception come back as the returned text, not
 * as an exception.
 */
#include "settlement/u_acerto_pecuarista.h"

#include "frame/u_conexao.h"
#include "frame/u_json_dataset.h"
#include "purchasing/u_ordem_compra_webhook.h"

#include <stdexcept>

namespace orbek {

// The same word is used to look up the resource's configuration and service name and to head the
// envelope, so changing it affects all three.
const char* const kRecursoAcertoPecuarista = "AcertoPecuarista";

namespace {

// Type of an entry note by its operation nature: "B" for cattle received for slaughter by others.
const char* const kTipoRemessa =
    "case when coalesce(ne.natureza_operacao, '') like '%1901%'"
    " or coalesce(ne.natureza_operacao, '') like '%2901%' then 'B' ";

}  // namespace

// Http starts as the default settings and is handed to the connection only inside the post, so a
// caller may change it after construction.
TAcertoPecuarista::TAcertoPecuarista() : Http(net::defaultSettings()) {
    TDadosAcerto.setName("TDadosAcerto");
    // The total adds the advance back to the net value, counting a null as 0: net 9000 and advance
    // 1000 give 10000. The two parts are also sent as they are stored, so a null advance stays
    // null in its own key although the total is 9000. The joins are inner, so a settlement whose
    // order has no matching owner or company returns no row and the post reports it as not found.
    TDadosAcerto.SQL().setText(
        "select o.codigo_empresa,\n"
        "       a.id_acerto,\n"
        "       a.data,\n"
        "       e.cpf_cnpj as cnpj,\n"
        "       a.id_ordem_compra_gado as id_ordem_compra,\n"
        "       coalesce(a.valor_liquido, 0) + coalesce(a.adiantamento_compra, 0) as valor_total,\n"
        "       a.adiantamento_compra as adiantamento,\n"
        "       a.valor_liquido as saldo\n"
        "  from orbek_pec.acerto a\n"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
        "  join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario\n"
        "  join orbek_fis.empresa emp on emp.codigo_empresa = o.codigo_empresa\n"
        " where a.id_acerto = :ID_ACERTO::double precision");

    TFormaPagamentoAcerto.setName("TFormaPagamentoAcerto");
    TFormaPagamentoAcerto.SQL().setText(
        "select f.codigo_forma_pagamento,\n"
        "       f.sequencial_especie_titulo as codigo_especie_titulo,\n"
        "       f.data as data_vencimento,\n"
        "       f.valor\n"
        "  from orbek_pec.acerto_forma_pagamento f\n"
        " where f.id_acerto = :ID_ACERTO::double precision\n"
        " order by f.data, f.id_acerto_forma_pagamento");

    // Each document once, with its electronic note; the rancher's own producer notes of the order
    // (matched by number, series and species) are not the plant's documents and stay out.
    TDocumentoAcerto.setName("TDocumentoAcerto");
    // The settlement's own entry note counts only when no notes are registered for it in
    // acerto_nota_fiscal; otherwise the registered ones replace it. The type is "D" for return
    // notes and for cancelled outgoing notes. Entry notes test the fragment kTipoRemessa first,
    // and CASE stops at the first match, so nature 1901 gives "B" even if acerto_pessoa_juridica
    // is 1. The fragment has no ending of its own: each use must add its else and end. The plain
    // union removes repeated pairs of type and note.
    TDocumentoAcerto.SQL().setText(
        std::string("with a as (select * from orbek_pec.acerto where id_acerto = :ID_ACERTO::double precision),\n"
                    "registradas as (select ne.* from orbek_pec.acerto_nota_fiscal r\n"
                    "                  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = r.sequencial_nota_entrada\n"
                    "                 where r.id_acerto = (select id_acerto from a)),\n"
                    "docs (tipo, id_nota_fiscal) as (\n"
                    "  select 'D', ns.id_nota_fiscal from a\n"
                    "    join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = a.seq_nota_saida_devolucao\n"
                    "  union\n"
                    "  select 'D', ns.id_nota_fiscal from orbek_pec.acerto_nota_cancelada c\n"
                    "    join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = c.sequencial_nota_saida\n"
                    "   where c.id_acerto = (select id_acerto from a)\n"
                    "  union\n"
                    "  select 'D', ne.id_nota_fiscal from a\n"
                    "    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.seq_nota_entrada_devolucao\n"
                    "  union\n"
                    "  select ") + kTipoRemessa + "else 'N' end, ne.id_nota_fiscal from a\n"
        "    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada\n"
        "   where not exists (select 1 from registradas)\n"
        "  union\n"
        "  select " + kTipoRemessa + "when coalesce(a.acerto_pessoa_juridica, 0) = 1 then 'C' else 'N' end,\n"
        "         ne.id_nota_fiscal from registradas ne cross join a\n"
        "  union\n"
        "  select " + kTipoRemessa + "else 'N' end, ne.id_nota_fiscal from orbek_pec.acerto_nota_cancelada c\n"
        "    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = c.sequencial_nota_entrada\n"
        "   where c.id_acerto = (select id_acerto from a)\n"
        "  union\n"
        "  select 'C', ne.id_nota_fiscal from registradas r\n"
        "    join orbek_mat.nota_entrada ne on ne.codigo_empresa = r.codigo_empresa\n"
        "     and ne.nota_complemento = r.nota_entrada and ne.serie_complemento = r.serie\n"
        "),\n"
        "produtor as (select p.numero_nota_fiscal_produtor as numero, p.serie, p.especie\n"
        "               from orbek_pec.nota_fiscal_produtor p\n"
        "              where p.id_ordem_compra_gado = (select id_ordem_compra_gado from a))\n"
        "select nf.codigo_empresa,\n"
        "       d.tipo,\n"
        "       nf.numero_documento as documento,\n"
        "       nf.especie,\n"
        "       nf.serie,\n"
        "       nf.cnpj_cpf_dest as cnpj,\n"
        "       nf.data_emissao,\n"
        "       nf.valor_total as valor,\n"
        "       nf.id_nota_fiscal\n"
        "  from docs d\n"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = d.id_nota_fiscal\n"
        " where not exists (select 1 from produtor p\n"
        "                    where p.numero = nf.numero_documento\n"
        "                      and coalesce(p.serie, '') = coalesce(nf.serie, '')\n"
        "                      and coalesce(p.especie, '') = coalesce(nf.especie, ''))\n"
        " order by nf.data_emissao, nf.id_nota_fiscal, d.tipo");

    // A product code "E<n>" is the cattle species n: the console knows it by its received material.
    TItemDocumentoAcerto.setName("TItemDocumentoAcerto");
    // "E12" becomes the receiving material of species 12, "345" becomes 345, and a code in neither
    // form, such as "AB7", becomes null while its item is still sent. Each cast sits behind its
    // pattern test, since casting other text would fail the whole query. The lateral subquery
    // takes one referenced note at most, the one with the lowest key, so a note with several
    // references does not repeat its items. item_origem is filled only when such a reference
    // exists.
    TItemDocumentoAcerto.SQL().setText(
        "select x.codigo_produto, x.quantidade, x.valor_unitario, x.valor_total, x.nf_origem, x.serie_origem,\n"
        "       case when x.nf_origem is not null then x.codigo_produto end as item_origem\n"
        "  from (select case when i.codigo_produto ~ '^E[0-9]+$' then\n"
        "                      (select g.codigo_material_recebimento from orbek_pec.especie_gado g\n"
        "                        where g.id_especie_gado = substr(i.codigo_produto, 2)::double precision)\n"
        "                    when i.codigo_produto ~ '^[0-9]+$' then i.codigo_produto::double precision\n"
        "               end as codigo_produto,\n"
        "               i.quantidade,\n"
        "               i.valor_unitario,\n"
        "               i.total_item as valor_total,\n"
        "               cast(r.nota_referenciada as varchar) as nf_origem,\n"
        "               r.serie_referenciada as serie_origem,\n"
        "               i.id_item_nota\n"
        "          from orbek_nfe.item_nota i\n"
        "          left join lateral (select c.nota_referenciada, c.serie_referenciada\n"
        "                               from orbek_nfe.nota_fiscal_cce c\n"
        "                              where c.id_nota_fiscal = i.id_nota_fiscal\n"
        "                              order by c.id_nota_fiscal_cce limit 1) r on true\n"
        "         where i.id_nota_fiscal = :ID_NOTA_FISCAL::double precision) x\n"
        " order by x.id_item_nota");
}

std::string TAcertoPecuarista::Post_AcertoPecuarista(const std::string& AId_Acerto, const std::string& AOperacao,
                                                     const std::string& AJsonRetorno) {
    // Covers everything from the connection to the reply. A caller has to examine the returned
    // text, because a missing settlement, a database error and a failed request all end here
    // without raising.
    try {
        TConexao conexao;
        conexao.setHttpSettings(Http);
        // Tested before a query is opened, so an installation without this resource does no work
        // and still gets "OK".
        if (!conexao.RecursoHabilitado(kApiWebhooks, kRecursoAcertoPecuarista)) return "OK";

        // The numeric form is for the queries only; the envelope and the request keep the caller's
        // text.
        const double id = TConexao::ChaveNumerica(AId_Acerto);
        for (db::Query* q : {&TDadosAcerto, &TFormaPagamentoAcerto, &TDocumentoAcerto}) {
            // Closing first makes a second post on the same object read fresh rows for its own id
            // instead of keeping the earlier result.
            q->Close();
            q->ParamByName("ID_ACERTO").setAsFloat(id);
        }
        TDadosAcerto.Open();
        // The three emptiness tests follow the order settlement, payment lines, documents, and the
        // first that fails decides the returned message. A settlement lacking both lines and
        // documents therefore reports only the missing payment form.
        if (TDadosAcerto.IsEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
        net::Json dados = DataSetParaJSONObject(&TDadosAcerto).value_or(net::Json::object());

        TFormaPagamentoAcerto.Open();
        if (TFormaPagamentoAcerto.IsEmpty()) throw std::runtime_error("Acerto não existe forma de pagamento");
        AdicionaPar(dados, "forma_pagamento", DataSetParaJSONArray(&TFormaPagamentoAcerto));

        TDocumentoAcerto.Open();
        if (TDocumentoAcerto.IsEmpty())
            throw std::runtime_error("Não foi encontrado documento para o acerto informado");
        net::Json documentos = net::Json::array();
        TDocumentoAcerto.First();
        // One JSON object per document, in the query's order, each with its own array of items.
        // Next at the end is what moves the loop on; without it the same document would be added
        // forever.
        while (!TDocumentoAcerto.Eof()) {
            net::Json documento = DataSetParaJSONObject(&TDocumentoAcerto).value_or(net::Json::object());
            // The id only links a document to its items and is not part of what the console
            // receives. Erasing it from the JSON does not touch the data set, which is why it can
            // still be read just below.
            documento.erase("id_nota_fiscal");
            TItemDocumentoAcerto.Close();
            TItemDocumentoAcerto.ParamByName("ID_NOTA_FISCAL")
                .setAsFloat(TDocumentoAcerto.FieldByName("ID_NOTA_FISCAL").asFloat());
            TItemDocumentoAcerto.Open();
            AdicionaPar(documento, "itens", DataSetParaJSONArray(&TItemDocumentoAcerto));
            documentos.push_back(std::move(documento));
            TDocumentoAcerto.Next();
        }
        dados["documentos"] = std::move(documentos);

        net::Json envelope = TConexao::RetornaHeadJson(kRecursoAcertoPecuarista, TConexao::RetornaOperacao(AOperacao),
                                                       AId_Acerto);
        // The data is moved in only now, once the documents are attached; dados must not be used
        // after this line.
        envelope["dados"] = std::move(dados);

        const std::string servico = conexao.RetornaNomeServico(kApiWebhooks, kRecursoAcertoPecuarista);
        int status = 0;
        // Always a POST: the operation word inside the envelope tells a close from a reopening; the
        // log keeps the caller's letter.
        return conexao.RequestJson(kApiWebhooks, "I", servico, AId_Acerto, envelope, status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        // The text takes the place of the console's reply, so it shares the return channel with
        // "OK" and with real answers.
        return e.what();
    }
}

}  // namespace orbek
