/*
 * Picks the set of queries for a note kind and holds the four statements that kinds share:
 * observations, producer-note total, payment breakdown and duplicates. Nothing here runs SQL;
 * callers get pointers to constant text and bind the named parameters themselves. In the
 * observation query :TPNF switches the branches of the union on and off, and with it the table in
 * which :SEQUENCIAL_NOTA is looked up, so the kind bound there has to be the one the queries were
 * chosen by. The amounts leave the SQL already rounded and formatted as text.
 */
#include "edoc/nfe/nfe_txt_sql.h"

#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek {

// The whole string is compared, case included, so "FE" cannot be taken for "F" and the order of
// the tests does not matter, while "f" or "F " with a trailing blank gives null. Each function
// called here returns a reference and its address is passed on; the caller borrows that object,
// must not free it, and has to test for null before reading a field.
const ConsultasTipoNFeTXT* consultasTipoNFeTXT(const std::string& Tpnf) {
    using namespace consultas_nfe_txt;
    // This is the one kind for which kSqlInfCplNFeTXT gives the discounted ICMS line, and then
    // only when the category is marked as a public-body sale. Each item is rounded twice before
    // the sum: a base of 1000 with a reduction of 10 and a rate of 18 gives 900.00, then 162.00.
    // Its "having count(*) > 0" suppresses the row that an aggregate without "group by" would
    // return even with no items.
    if (Tpnf == "F") return &kConsultasFaturamentoTXT();
    // The note is an entry note here, so :SEQUENCIAL_NOTA is matched against nota_entrada. Its
    // observation depends on the company having an ICMS group in orbek_pec.parametros and on a
    // rule in that group for the nature given by natureza_devolucao; without either the query
    // returns no row.
    if (Tpnf == "FE") return &kConsultasFaturamentoEntradaTXT();
    // Shares the tax lines and the ICMS-group observations with "F". Both need the note's order
    // category: the note query only left-joins it, so a note without one is still written, but it
    // gets none of these lines.
    if (Tpnf == "A") return &kConsultasAvulsaTXT();
    // The number is still that of a nota_saida row, but the state that selects the rule's region
    // comes from the supplier instead of the customer.
    if (Tpnf == "DE") return &kConsultasDevolucaoEntradaTXT();
    // The number is that of an entry note; the observation query goes from it through
    // devolucao_cliente to the outgoing notes given back and uses their categories and products.
    // The customer is the outgoing note's, or the devolution's when that is null. A text shared by
    // several returned notes appears once, because of the "distinct".
    if (Tpnf == "DS") return &kConsultasDevolucaoSaidaTXT();
    // No branch of kSqlInfCplNFeTXT accepts "ES", nor "EC" below, so for these two it returns no
    // rows whatever the note contains.
    if (Tpnf == "ES") return &kConsultasEntradaSuprimentoTXT();
    if (Tpnf == "EC") return &kConsultasCooperadosTXT();
    // The empty string ends here too. A new kind needs its own test above and, if it is to have
    // observations, its code in the :TPNF conditions of kSqlInfCplNFeTXT, which otherwise stays
    // silently empty for it.
    return nullptr;
}

// The public-body sale's discounted ICMS and the ICMS, PIS and COFINS lines of an outgoing note
// (kinds "F" and "A"); the observations of the ICMS-group rules its products fall under for its
// category and its recipient's state region (kinds "F", "A" and "DE"; for "DS" those of the
// outgoing notes the customer return gives back); for "FE" the observation of the rule of the
// note's devolution nature in the ICMS group of the company's cattle notes.
const char* const kSqlInfCplNFeTXT = R"SQL(
select /*PRG# 5146*/ x.observacao from (
  select 1 as ordem, 'VALOR DO ICMS DESCONTADO R$ '
         || orbek.numero_br(sum(round((round((coalesce(i.nf_base_icms, 0) - coalesce(i.nf_base_icms, 0) * coalesce(i.aliquota_reducao, 0) / 100)::numeric, 2)
                               * coalesce(i.aliquota_icms, 0) / 100)::numeric, 2)), 2) as observacao
    from orbek_mat.nota_saida n
    join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
    join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida
   where n.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision and n.codigo_empresa = :CODIGO_EMPRESA::double precision
     and :TPNF::varchar = 'F' and coalesce(cat.venda_orgao_publico, 0) = 1
  having count(*) > 0
  union all
  select 2, 'Nat. Op.: ' || trunc(t.codigo_natureza_operacao)::bigint || ' Base Calc. Prod.: ' || orbek.numero_br(coalesce(t.base_calculo, 0), 2)
         || ' Valor ' || case t.codigo_tipo_imposto when 1 then 'ICMS' when 3 then 'PIS' else 'COFINS' end || ' Prod.: '
         || orbek.numero_br(coalesce(t.valor_imposto, 0), 2) || ' Aliq.: ' || orbek.numero_br(coalesce(t.aliquota, 0), 2)
         || ' ' || coalesce(substr(t.observacoes, 1, 20), '') || '; '
    from (select distinct t.codigo_natureza_operacao, t.codigo_tipo_imposto, t.base_calculo, t.valor_imposto, t.aliquota, t.observacoes
            from orbek_fis.tributacao_saida t
            join orbek_mat.nota_saida n on n.sequencial_nota_saida = t.sequencial_nota_saida
            join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
           where t.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision and n.codigo_empresa = :CODIGO_EMPRESA::double precision
             and :TPNF::varchar in ('F', 'A') and t.codigo_tipo_imposto in (1, 3, 4) and t.codigo_tipo_tributacao = 1
             and coalesce(cat.calcula_icms_sobre_frete, 0) = 0 and coalesce(cat.categoria_serosa, 0) = 0) t
  union all
  select 3, g.observacao
    from (select distinct trim(ig.observacao_nfe) as observacao
            from (select o.sequencial_nota_saida, o.sequencial_categoria_pedido,
                         case when :TPNF::varchar = 'DE' then (select f.uf from orbek_mat.fornecedor f where f.codigo_fornecedor = o.codigo_fornecedor)
                              else (select c.uf from orbek_fin.cliente c where c.codigo_cliente = o.codigo_cliente) end as uf
                    from orbek_mat.nota_saida o
                   where :TPNF::varchar in ('F', 'A', 'DE') and o.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
                     and o.codigo_empresa = :CODIGO_EMPRESA::double precision
                  union
                  select o.sequencial_nota_saida, o.sequencial_categoria_pedido,
                         (select c.uf from orbek_fin.cliente c where c.codigo_cliente = coalesce(o.codigo_cliente, dv.codigo_cliente))
                    from orbek_ven.devolucao_cliente dv
                    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = dv.sequencial_nota_entrada
                    join orbek_ven.devolucao_cliente_nota dn on dn.sequencial_devolucao_cliente = dv.sequencial_devolucao_cliente
                    join orbek_mat.nota_saida o on o.sequencial_nota_saida = dn.sequencial_nota_saida
                   where :TPNF::varchar = 'DS' and dv.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision
                     and ne.codigo_empresa = :CODIGO_EMPRESA::double precision) o
            join orbek_mat.estado es on es.uf = upper(trim(o.uf))
            join (select i.sequencial_nota_saida, i.sequencial_produto from orbek_ven.item_saida_produto i
                  union
                  select i.sequencial_nota_saida, i.sequencial_produto from orbek_mat.item_nota_servico i) it
              on it.sequencial_nota_saida = o.sequencial_nota_saida
            join orbek_ven.produto p on p.sequencial_produto = it.sequencial_produto
            join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = p.sequencial_grupo_icms
                                             and ig.sequencial_categoria_pedido = o.sequencial_categoria_pedido
                                             and ig.destino = es.codigo_regiao_uf
           where nullif(trim(ig.observacao_nfe), '') is not null) g
  union all
  select 4, g.observacao || '; '
    from (select distinct trim(ig.observacao_nfe) as observacao
            from orbek_mat.nota_entrada n
            join orbek_pec.parametros pp on pp.codigo_empresa = n.codigo_empresa
            join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = pp.sequencial_grupo_icms
                                             and ig.codigo_natureza_operacao = orbek_mat.natureza_devolucao(n.sequencial_nota_entrada)
           where :TPNF::varchar = 'FE' and n.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision
             and n.codigo_empresa = :CODIGO_EMPRESA::double precision and nullif(trim(ig.observacao_nfe), '') is not null) g
) x where x.observacao is not null order by x.ordem, x.observacao
)SQL";

// The total of the producer notes of the order and property that share a cattle species with the
// note.
const char* const kSqlTotalNFPNFeTXT = R"SQL(
select /*PRG# 5147*/ 'Total NFP.: ' || orbek.numero_br(coalesce(sum(np.valor_total), 0), 2) || ';' as nfp_valor_total
  from orbek_pec.nota_fiscal_produtor np
 where np.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision
   and np.id_propriedade_rural is not distinct from :ID_PROPRIEDADE_RURAL::double precision
   and exists (select 1 from orbek_pec.item_nota_fiscal_produtor inp
                 join orbek_pec.item_especie_nota ie on ie.id_especie_gado = inp.id_especie_gado
                where inp.id_nota_fiscal_produtor = np.id_nota_fiscal_produtor
                  and ie.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision)
)SQL";

// Gives one row per payment form and due date of the settlement, the earliest date first. Payments
// of 100 and 50 under one form and 70 under another, all due the same day, come out as two rows,
// of 150 and 70; the form itself is not printed. A null value counts as zero, but a null date
// makes the whole text null, since "||" passes nulls on. A settlement without payments gives no
// row, unlike kSqlTotalNFPNFeTXT, which returns one row even when nothing matches.
const char* const kSqlNPRNFeTXT = R"SQL(
select /*PRG# 5148*/ ' Vlr.: ' || orbek.numero_br(sum(coalesce(fp.valor, 0)), 2) || ' Venc.: ' || to_char(fp.data, 'DD/MM/YYYY') || ';' as npr
  from orbek_pec.acerto_forma_pagamento fp
 where fp.id_acerto = :ID_ACERTO::double precision
 group by fp.codigo_forma_pagamento, fp.data
 order by fp.data, fp.codigo_forma_pagamento
)SQL";

// The receivable titles of the note or of its order, each at its currency's index on the
// emission date; the invoice columns repeat on every row: the original value, the titles'
// discounts (values, as the titles keep them) and the net value. Titles of a representative whose
// commission has composition "R" are left out; a collection species printing the original due
// date ("O") gives the title's first due date, any other its current one.
const char* const kSqlTituloNFeTXT = R"SQL(
select /*PRG# 5149*/ trunc(:NFAT::double precision)::bigint::varchar as nfat,
       to_char(sum(v.valor) over (), 'FM999999999999990.00') as vorig,
       case when sum(v.desconto) over () = 0 then ' '
            else to_char(sum(v.desconto) over (), 'FM999999999999990.00') end as vdesc,
       to_char(sum(v.valor) over () - sum(v.desconto) over (), 'FM999999999999990.00') as vliq,
       coalesce(nullif(trim(v.numero_titulo), ''), ' ') as ndup,
       to_char(v.vencimento, 'YYYY-MM-DD') as dvenc,
       to_char(v.valor, 'FM999999999999990.00') as vdup
  from (select t.numero_titulo,
               case when upper(ec.impressao_vencimento_fat) = 'O' then coalesce(t.data_vencimento_original, t.data_vencimento)
                    else coalesce(t.data_vencimento, t.data_vencimento_original) end as vencimento,
               round((coalesce(t.valor, 0) * coalesce(orbek_fin.valor_indice(t.codigo_indice, n.data_emissao), 1))::numeric, 2) as valor,
               round((coalesce(t.desconto, 0) * coalesce(orbek_fin.valor_indice(t.codigo_indice, n.data_emissao), 1))::numeric, 2)
                 as desconto, t.sequencial_titulo_receber
          from orbek_mat.nota_saida n
          join (select r.sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber r
                 where r.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
                union
                select r.sequencial_titulo_receber from orbek_mat.nota_saida o
                  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_pedido = o.sequencial_pedido
                 where o.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision) k on true
          join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = k.sequencial_titulo_receber
          left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca
         where n.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
           and not exists (select 1 from orbek_fin.representante rp
                             join orbek_fin.tipo_comissao tc on tc.id_tipo_comissao = rp.id_tipo_comissao
                            where rp.codigo_representante = t.codigo_representante and tc.composicao = 'R')) v
 order by v.vencimento, v.numero_titulo, v.sequencial_titulo_receber
)SQL";

} // namespace orbek
