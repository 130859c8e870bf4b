/*
 * Builds and opens the queries behind the settlement reports of a cattle purchase order, and
 * formats the amounts, file names and e-mail texts that go with them. Reports A and B share a
 * chain of WITH blocks (parameters, order, base figures) to which montaSqlAcerto adds the block of
 * the report. A query is first given its text by a Prepara function and then bound and opened by
 * the matching Abre function. When the batch filter is on, orbek.clausula_in must already hold the
 * chosen batch keys under chave 1, because the statements read the selection from there.
 */
#include "weighing/relatorio_acerto_dados.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/db/value.h"

#include <cmath>
#include <cstdio>

namespace orbek {

namespace {

// The order, its company switches and its purchase unit's divisor (15 for the arroba).
const char* const kAcertoOrdem =
    "oc as (\n"
    "  select o.id_ordem_compra_gado, o.codigo_empresa, o.funrural_livre, o.data_abate, o.codigo_indice,\n"
    "         o.id_entidade_acessor, o.id_entidade_proprietario, o.id_propriedade_rural,\n"
    "         case when coalesce(o.peso_morto, 0) = 1 then 'M' else 'V' end as tipo_peso_oc,\n"
    "         case when pkg_param_ordem_compra_gado.unidade_compra(o.codigo_empresa) = '@' then 15 else 1 end as divisor,\n"
    "         case when coalesce(pp.programa_bonus, 0) = 1 and coalesce(o.participa_programa_bonus, 0) = 1\n"
    "              then 1 else 0 end as bonus_ativo, coalesce(pp.programa_bonus, 0) as programa_bonus,\n"
    "         coalesce(pa.imprime_inss, 0) as imprime_inss, coalesce(pa.impr_frete_comiss_despesa_gta, 0) as imprime_frete,\n"
    "         coalesce(pa.aliquota_fundepec, 0) as aliq_fundepec_emp, coalesce(pa.aliquota_fundeinfra, 0) as aliq_fundeinfra_emp,\n"
    "         coalesce(pa.aliquota_funrural, 0) as aliq_funrural_emp, ci.uf as uf_propriedade\n"
    "    from orbek_pec.ordem_compra_gado o cross join par\n"
    "    left join orbek_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa\n"
    "    left join orbek_pec.parametro_ordem_compra_gado pp on pp.codigo_empresa = o.codigo_empresa\n"
    "    left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
    "    left join orbek_fin.cep ce on ce.cep = pr.cep\n"
    "    left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
    "    left join orbek_mat.estado est on est.uf = ci.uf\n"
    "   where o.id_ordem_compra_gado = par.ordem),\n";

// The selected batches, every price row of the order's batches of its weight type with its value
// V, the settlements that are not cancelled and the settled Funrural of each batch (each batch of
// a settlement its share by its value, the lowest batch the rounding difference).
const char* const kAcertoBase =
    "lotes as (\n"
    "  select l.* from orbek_pec.lote_abate l cross join par\n"
    "   where l.id_ordem_compra_gado = par.ordem\n"
    "     and (par.filtra = 0 or l.id_lote_abate in (select c.numero from orbek.clausula_in c where c.chave = 1))),\n"
    "precos_oc as (\n"
    "  select p.*, coalesce(p.peso_liquido, 0) * coalesce(p.valor_unitario, 0) / oc.divisor as v\n"
    "    from orbek_pec.lote_abate_preco p\n"
    "    join orbek_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate cross join oc\n"
    "   where l.id_ordem_compra_gado = oc.id_ordem_compra_gado and p.tipo_peso = oc.tipo_peso_oc),\n"
    "valor_lote as (select p.id_lote_abate, sum(p.v) as v, sum(coalesce(p.quantidade, 0)) as quantidade\n"
    "                 from precos_oc p group by p.id_lote_abate),\n"
    "acertos as (select a.* from orbek_pec.acerto a cross join par\n"
    "             where a.id_ordem_compra_gado = par.ordem and coalesce(a.cancelado, 0) = 0),\n"
    "parte_funrural as (\n"
    "  select al.id_acerto, al.id_lote_abate, coalesce(a.valor_funrural, 0) as valor_funrural,\n"
    "         round((coalesce(vl.v, 0) * coalesce(a.aliquota_funrural, 0) / 100)::numeric, 2)::double precision as parte,\n"
    "         min(al.id_lote_abate) over (partition by al.id_acerto) as menor_lote\n"
    "    from orbek_pec.acerto_lote al join acertos a on a.id_acerto = al.id_acerto cross join oc\n"
    "    left join valor_lote vl on vl.id_lote_abate = al.id_lote_abate\n"
    "   where coalesce(a.valor_funrural, 0) > 0 and coalesce(oc.funrural_livre, 0) <> 1),\n"
    "funrural_lote as (\n"
    "  select f.id_lote_abate,\n"
    "         sum(f.parte + case when f.id_lote_abate = f.menor_lote\n"
    "                            then f.valor_funrural - (select sum(g.parte) from parte_funrural g where g.id_acerto = f.id_acerto)\n"
    "                            else 0 end) as funrural\n"
    "    from parte_funrural f group by f.id_lote_abate),\n"
    // Fundesa of a batch: its heads times the Fundesa per head of its settlements.
    "fundesa_lote as (\n"
    "  select al.id_lote_abate,\n"
    "         round(sum(coalesce(vl.quantidade, 0) * coalesce(a.valor_fundesa_cabeca, 0))::numeric, 2)::double precision\n"
    "           as fundesa\n"
    "    from orbek_pec.acerto_lote al join acertos a on a.id_acerto = al.id_acerto\n"
    "    left join valor_lote vl on vl.id_lote_abate = al.id_lote_abate group by al.id_lote_abate),\n"
    // The entry notes of the settlements: an individual's own note, a company's settlement notes.
    "notas_acerto as (\n"
    "  select a.id_acerto, a.sequencial_nota_entrada, 'J' as tipo_nota from acertos a\n"
    "   where coalesce(a.acerto_pessoa_juridica, 0) <> 1 and a.sequencial_nota_entrada is not null\n"
    "  union\n"
    "  select a.id_acerto, n.sequencial_nota_entrada, coalesce(n.tipo_nota, 'J') from acertos a\n"
    "    join orbek_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto\n"
    "   where coalesce(a.acerto_pessoa_juridica, 0) = 1),\n"
    // Fundepec and Fundeinfra: before any settlement from the price list over the order's price
    // rows and the company rates; afterwards from the settlement notes' species items and the
    // settlements' rates, or the price list and the company rates when that gives 0.
    "fundos as (\n"
    "  select case when not exists (select 1 from acertos) then x.pauta_fundepec\n"
    "              when x.item_fundepec > 0 then x.item_fundepec else x.lista_fundepec end as fundepec,\n"
    "         case when not exists (select 1 from acertos) then x.pauta_fundeinfra\n"
    "              when x.item_fundeinfra > 0 then x.item_fundeinfra else x.lista_fundeinfra end as fundeinfra\n"
    "    from (select\n"
    "      (select round(coalesce(sum(pg.valor * p.quantidade * oc.aliq_fundepec_emp / 100), 0)::numeric, 2)\n"
    "         from precos_oc p cross join oc join orbek_pec.pauta_compra_gado pg\n"
    "           on pg.uf = oc.uf_propriedade and pg.id_especie_gado = p.especie_pauta)::double precision as pauta_fundepec,\n"
    "      (select round(coalesce(sum(pg.valor * p.quantidade * oc.aliq_fundeinfra_emp / 100), 0)::numeric, 2)\n"
    "         from precos_oc p cross join oc join orbek_pec.pauta_compra_gado pg\n"
    "           on pg.uf = oc.uf_propriedade and pg.id_especie_gado = p.especie_pauta)::double precision as pauta_fundeinfra,\n"
    "      round(coalesce(sum(i.valor_unitario_pauta * i.quantidade * a.aliquota_fundepec / 100), 0)::numeric, 2)\n"
    "        ::double precision as item_fundepec,\n"
    "      round(coalesce(sum(i.valor_unitario_pauta * i.quantidade * a.aliquota_fundeinfra / 100), 0)::numeric, 2)\n"
    "        ::double precision as item_fundeinfra,\n"
    "      round(coalesce(sum(pg.valor * i.quantidade * oc.aliq_fundepec_emp / 100), 0)::numeric, 2)\n"
    "        ::double precision as lista_fundepec,\n"
    "      round(coalesce(sum(pg.valor * i.quantidade * oc.aliq_fundeinfra_emp / 100), 0)::numeric, 2)\n"
    "        ::double precision as lista_fundeinfra\n"
    "      from oc\n"
    "      left join notas_acerto na on true\n"
    "      left join acertos a on a.id_acerto = na.id_acerto\n"
    "      left join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = na.sequencial_nota_entrada\n"
    "      left join orbek_pec.item_especie_nota i on i.sequencial_nota_entrada = na.sequencial_nota_entrada\n"
    "                                             and coalesce(ne.situacao, ' ') not in ('C', 'R')\n"
    "      left join orbek_pec.pauta_compra_gado pg on pg.uf = oc.uf_propriedade and pg.id_especie_gado = i.id_especie_gado\n"
    "    ) x),\n"
    // The rancher and the header texts.
    "cab as (\n"
    "  select (select string_agg(distinct trim(to_char(l.numero_lote, 'FM999999999990')), ', ') from lotes l) as numero_lote,\n"
    "         (select min(l.id_lote_abate) from lotes l) as id_lote_abate,\n"
    "         (select to_char(min(l.data_inicio), 'DD/MM/YYYY HH24:MI:SS') from lotes l) as data_inicio,\n"
    "         ass.nome as assessor,\n"
    "         coalesce(pkg_lote_abate.nome_pecuarista_lote((select min(l.id_lote_abate) from lotes l)),\n"
    "                  pkg_lote_abate.nome_pecuarista(oc.id_ordem_compra_gado), pro.nome) as pecuarista,\n"
    "         pro.id_entidade as id_pecuarista,\n"
    "         coalesce(pkg_lote_abate.propriedade_rural_lote((select min(l.id_lote_abate) from lotes l)),\n"
    "                  pkg_lote_abate.propriedade_rural(oc.id_ordem_compra_gado)) as propriedade_rural,\n"
    "         ci.nome as cidade, coalesce(est.nome, ci.uf) as nomeuf, ind.descricao as descricao_moeda,\n"
    "         to_char(oc.data_abate, 'DD/MM/YYYY') as data_abate, oc.programa_bonus,\n"
    "         emp.e_mail_comprador, emp.nome_fantasia as nome_fantasia_empresa, emp.municipio as cidade_empresa,\n"
    "         emp.uf as uf_empresa,\n"
    // The rancher's addresses: the entity's own, then its "PE" ones, separated by ";".
    "         replace(concat_ws(',', nullif(trim(pro.e_mail), ''),\n"
    "                           (select string_agg(trim(em.email), ',' order by em.id_entidade_email)\n"
    "                              from orbek_ven.entidade_email em\n"
    "                             where em.id_entidade = pro.id_entidade and em.tipo_mail = 'PE'\n"
    "                               and coalesce(trim(em.email), '') <> '')), ',', ';') as e_mail_pecuarista,\n"
    "         (select max(a.observacoes_acerto) from orbek_pec.lote_abate a where a.id_lote_abate =\n"
    "            (select min(l.id_lote_abate) from lotes l)) as observacao\n"
    "    from oc\n"
    "    left join orbek_ven.entidade ass on ass.id_entidade = oc.id_entidade_acessor\n"
    "    left join orbek_ven.entidade pro on pro.id_entidade = oc.id_entidade_proprietario\n"
    "    left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = oc.id_propriedade_rural\n"
    "    left join orbek_fin.cep ce on ce.cep = pr.cep\n"
    "    left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
    "    left join orbek_mat.estado est on est.uf = ci.uf\n"
    "    left join orbek_fin.indice ind on ind.codigo_indice = oc.codigo_indice\n"
    "    left join orbek_fis.empresa emp on emp.codigo_empresa = oc.codigo_empresa),\n"
    // The advance: the typed amount, else the settlements' advances.
    "adto as (select case when par.informa_adto = 1 then par.adiantamento\n"
    "                     else coalesce((select sum(coalesce(a.valor_adiantamento, 0)) from acertos a), 0) end as valor\n"
    "           from par),\n";

// Price-row descriptions shared by both reports.
const char* const kAcertoDescricoes =
    "    left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = p.id_classificacao_pesagem\n"
    "    left join orbek_pec.especie_gado eg on eg.id_especie_gado = coalesce(cl.id_especie_gado, p.id_especie_gado_nota)\n"
    "    left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = p.id_tipificacao_gado\n"
    "    left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = p.id_qualidade_carcaca\n"
    "    left join orbek_pec.idade ida on ida.id_idade = p.id_idade\n";

// Opens the WITH chain with a single row, `par`, that holds each parameter once; later blocks read
// it by cross join instead of repeating the markers. The casts give the server a definite type
// even for a NULL. Advance, Funrural rate and single-receipt switch fall back to 0 when NULL,
// while the order, the batch filter, the by-product switch and the advance switch are taken as
// bound.
const char* const kAcertoParametros =
    "with par as (select :ID_ORDEM_COMPRA_GADO::double precision as ordem, :FILTRA_LOTE_ABATE::double precision as filtra,\n"
    "                    :GRAXARIA::double precision as graxaria, :INFORMA_ADTO::double precision as informa_adto,\n"
    "                    coalesce(:ADIANTAMENTO::double precision, 0) as adiantamento,\n"
    "                    coalesce(:ALIQUOTA_FUNRURAL::double precision, 0) as aliquota,\n"
    "                    coalesce(:IMPRIME_RECIBO_UNICO::double precision, 0) as recibo_unico),\n";

const char* const kAcertoA = R"SQL(
linhas as (
  select p.*, eg.descricao as especie, cl.descricao as classificacao, tg.descricao as tipificacao,
         coalesce(tg.sigla, '') as sigla, qc.descricao as qualidade, ida.descricao as idade,
         coalesce(p.desconto, tg.desconto) as desconto_efetuado,
         round(p.v::numeric, 4)::double precision as v4,
         case when coalesce(oc.funrural_livre, 0) = 1 then 0
              else round((p.v * par.aliquota / 100)::numeric, 2)::double precision end as funrural_calc,
         coalesce(fl.funrural, 0) as funrural_lote, vl.v as v_lote, l.habilitado_ue,
         b.bonus_fidelidade, b.bonus_ue, b.bonus_qualidade, oc.bonus_ativo, oc.imprime_inss
    from precos_oc p
    join lotes l on l.id_lote_abate = p.id_lote_abate
    cross join oc cross join par
    left join funrural_lote fl on fl.id_lote_abate = p.id_lote_abate
    left join valor_lote vl on vl.id_lote_abate = p.id_lote_abate
    left join lateral (
      -- Loyalty from the order's rancher bonus, U.E. and quality from the lot's row of it.
      select coalesce(bp.bonus_fidelidade, 0) as bonus_fidelidade, coalesce(bl.bonus_ue, 0) as bonus_ue,
             coalesce(bl.bonus_peso, 0) + coalesce(bl.bonus_acabamento, 0) + coalesce(bl.bonus_idade, 0) as bonus_qualidade
        from orbek_pec.bonus_pecuarista_lote bl
        join orbek_pec.bonus_pecuarista bp on bp.id_bonus_pecuarista = bl.id_bonus_pecuarista
       where bl.id_lote_abate = p.id_lote_abate
       order by bl.id_bonus_pecuarista_lote limit 1) b on true
)SQL"
    "%DESCRICOES%"
    R"SQL(   where coalesce(p.quantidade, 0) > 0
     and (par.graxaria = 1 or p.tipo_peso <> 'M' or coalesce(tg.graxaria, 0) <> 1)
     and not (oc.tipo_peso_oc = 'M' and l.data_inicio is not null
              and coalesce((select sum(lc.quantidade) from orbek_pec.lote_abate_curral lc
                             where lc.id_lote_abate = l.id_lote_abate), 0) = 0)),
-- The bonus base of a row: its value less its Funrural when the company deducts it (its share of
-- the batch's settled Funrural, or the computed one when none is settled).
bonus as (
  select k.*,
         round((k.base * k.bonus_fidelidade / 100)::numeric, 2)::double precision as v_fidelidade,
         case when coalesce(k.habilitado_ue, 0) = 1
              then round((k.base * k.bonus_ue / 100)::numeric, 2)::double precision else 0 end as v_ue,
         round((k.base * k.bonus_qualidade / 100)::numeric, 2)::double precision as v_qualidade
    from (select x.*, x.v - case when x.imprime_inss <> 1 then 0
                                 when x.funrural_lote <> 0 then x.funrural_lote * x.v / nullif(x.v_lote, 0)
                                 else x.funrural_calc end as base
            from linhas x where x.bonus_ativo = 1) k),
lotes_rel as (select distinct x.id_lote_abate from linhas x),
acertos_rel as (select distinct a.* from acertos a join orbek_pec.acerto_lote al on al.id_acerto = a.id_acerto
                 where al.id_lote_abate in (select id_lote_abate from lotes_rel)),
notas_rel as (select distinct na.sequencial_nota_entrada from notas_acerto na
               where na.id_acerto in (select id_acerto from acertos_rel) and na.tipo_nota <> 'C'),
tot as (
  select coalesce(sum(x.v4), 0) as total_geral, coalesce(sum(x.quantidade), 0) as quantidade_total,
         coalesce(sum(x.peso_liquido), 0) as peso_liquido_total, coalesce(sum(x.funrural_calc), 0) as funrural_calc,
         coalesce((select sum(f.funrural) from funrural_lote f where f.id_lote_abate in (select id_lote_abate from lotes_rel)), 0)
           as funrural_liquidado,
         coalesce((select sum(b.v_fidelidade) from bonus b), 0) as bonus_fidelidade,
         coalesce((select sum(b.v_ue) from bonus b), 0) as bonus_ue,
         coalesce((select sum(b.v_qualidade) from bonus b), 0) as bonus_qualidade,
         coalesce((select sum(coalesce(a.valor_despesas, 0)) from acertos_rel a), 0) as despesas,
         coalesce((select sum(t.imposto_creditado) from orbek_mat.tributacao_entrada t
                    where t.sequencial_nota_entrada in (select sequencial_nota_entrada from notas_rel)
                      and t.tipo_imposto = 5 and t.tipo_tributacao = 1), 0) as valor_irrf,
         coalesce((select sum(t.imposto_creditado) from orbek_mat.tributacao_entrada t
                    where t.sequencial_nota_entrada in (select sequencial_nota_entrada from notas_rel)
                      and t.tipo_imposto = 11 and t.tipo_tributacao = 1), 0) as valor_csll,
         coalesce((select max(n.desconto_tfsa) from orbek_mat.nota_entrada n
                    where n.sequencial_nota_entrada in (select sequencial_nota_entrada from notas_acerto)), 0)
           as desconto_tfsa,
         coalesce((select sum(f.fundesa) from fundesa_lote f where f.id_lote_abate in (select id_lote_abate from lotes_rel)), 0)
           as valor_fundesa,
         (select b.bonus_fidelidade from bonus b limit 1) as perc_bonus_fidelidade,
         (select b.bonus_ue from bonus b limit 1) as perc_bonus_ue,
         (select b.bonus_qualidade from bonus b limit 1) as perc_bonus_qualidade
    from linhas x),
-- Commission (agents, "CG", entity type 10, not yet invoiced) and freight (hauliers, "FG", entity
-- type 7, on the settlement's note or the cattle receipt): credits less debits; GTA of the receipts.
frete as (
  select case when oc.imprime_frete = 1 then coalesce((
           select sum(case c.operacao when 'C' then c.valor when 'D' then -c.valor else 0 end)
             from orbek_ven.conta_corrente_entidade c
            where c.id_acerto in (select id_acerto from acertos) and c.tipo = 'CG' and c.tipo_entidade = 10
              and c.sequencial_nota_saida is null), 0) else 0 end as valor_comissao,
         case when oc.imprime_frete = 1 then coalesce((
           select sum(case c.operacao when 'C' then c.valor when 'D' then -c.valor else 0 end)
             from orbek_ven.conta_corrente_entidade c
            where c.id_acerto in (select id_acerto from acertos) and c.tipo = 'FG' and c.tipo_entidade = 7
              and (c.documento in (select trim(to_char(n.nota_entrada, 'FM999999999990')) from orbek_mat.nota_entrada n
                                    where n.sequencial_nota_entrada in (select sequencial_nota_entrada from notas_acerto))
                   or c.documento in (select trim(to_char(r.id_recebimento_gado, 'FM999999999990'))
                                        from orbek_pec.recebimento_gado r
                                       where r.id_ordem_compra_gado = oc.id_ordem_compra_gado))), 0) else 0 end
           as valor_frete,
         case when oc.imprime_frete = 1 then coalesce((
           select sum(coalesce(r.valor_gta, 0)) from orbek_pec.recebimento_gado r
            where r.id_ordem_compra_gado = oc.id_ordem_compra_gado), 0) else 0 end as valor_gta
    from oc),
fig as (
  select t.*, case when t.funrural_liquidado = 0 then t.funrural_calc else t.funrural_liquidado end as funrural_sem_tfsa
    from tot t)
select g.especie as "ESPECIE", g.classificacao as "CLASSIFICACAO", g.tipificacao as "TIPIFICACAO",
       g.qualidade as "QUALIDADE", g.idade as "IDADE", g.valor_unitario as "VALOR_UNITARIO",
       g.desconto_efetuado as "DESCONTO EFETUADO", g.quantidade as "QUANTIDADE", g.peso as "PESO",
       g.peso_liquido as "PESO_LIQUIDO", g.total as "TOTAL", g.ordem_especie as "ORDEM_ESPECIE",
       f.total_geral as "TOTAL_GERAL", f.quantidade_total as "QUANTIDADE_TOTAL",
       f.funrural_sem_tfsa + f.desconto_tfsa as "VALOR_FUNRURAL", f.funrural_calc as "VALOR_DESCONTO_FUNRURAL",
       f.funrural_liquidado as "FUNRURAL", f.desconto_tfsa as "DESCONTO_TFSA",
       f.bonus_fidelidade as "BONUS_FIDELIDADE", f.bonus_ue as "BONUS_UE", f.bonus_qualidade as "BONUS_QUALIDADE",
       coalesce(f.perc_bonus_fidelidade, 0) as "PERC_BONUS_FIDELIDADE", coalesce(f.perc_bonus_ue, 0) as "PERC_BONUS_UE",
       coalesce(f.perc_bonus_qualidade, 0) as "PERC_BONUS_QUALIDADE",
       f.despesas as "DESPESAS", adto.valor as "VALOR_ADIANTAMENTO", f.valor_irrf as "VALOR_IRRF",
       f.valor_csll as "VALOR_CSLL", fu.fundepec as "VALOR_FUNDEPEC_CALC", fu.fundeinfra as "VALOR_FUNDEINFRA",
       f.valor_fundesa as "VALOR_FUNDESA",
       case when f.valor_fundesa > 0 then f.valor_fundesa else fu.fundepec end as "VALOR_FUNDEPEC",
       fr.valor_comissao as "VALOR_COMISSAO", fr.valor_frete as "VALOR_FRETE", fr.valor_gta as "VALOR_GTA",
       round((f.total_geral - f.despesas - adto.valor
              - case when oc.imprime_inss = 1 then f.funrural_sem_tfsa else 0 end
              - f.valor_irrf - f.valor_csll + f.bonus_fidelidade + f.bonus_ue + f.bonus_qualidade
              + fr.valor_comissao + fr.valor_frete + fr.valor_gta - f.desconto_tfsa)::numeric, 2)::double precision
         - fu.fundepec - f.valor_fundesa - fu.fundeinfra as "VALOR_TOTAL_GERAL",
       coalesce(round((f.total_geral / nullif(f.peso_liquido_total, 0) * oc.divisor)::numeric, 4)::double precision, 0)
         as "VALOR_UNITARIO_MEDIO",
       cab.numero_lote as "NUMERO_LOTE", cab.assessor as "ASSESSOR", cab.pecuarista as "PECUARISTA",
       cab.id_pecuarista as "ID_PECUARISTA", cab.propriedade_rural as "PROPRIEDADE_RURAL", cab.cidade as "CIDADE",
       cab.nomeuf as "NOMEUF", cab.data_inicio as "DATA_INICIO", cab.id_lote_abate as "ID_LOTE_ABATE",
       cab.descricao_moeda as "DESCRICAO_MOEDA", cab.data_abate as "DATA_ABATE",
       oc.bonus_ativo as "PROGRAMA_BONUS", cab.e_mail_comprador as "E_MAIL_COMPRADOR",
       cab.e_mail_pecuarista as "E_MAIL_PECUARISTA", cab.nome_fantasia_empresa as "NOME_FANTASIA_EMPRESA",
       cab.cidade_empresa as "CIDADE_EMPRESA", cab.uf_empresa as "UF_EMPRESA", cab.observacao as "OBSERVACAO"
  from (select x.especie, x.classificacao, x.tipificacao, x.sigla, x.qualidade, x.idade, x.valor_unitario,
               x.desconto_efetuado, sum(x.quantidade) as quantidade, sum(x.peso) as peso,
               sum(x.peso_liquido) as peso_liquido, sum(x.v) as total,
               case upper(x.especie) when 'NOVILLOS' then 1 when 'TOROS' then 2 when 'VAQUILLAS' then 3
                                     when 'VACAS' then 4 else 5 end as ordem_especie
          from linhas x
         group by x.classificacao, x.especie, x.tipificacao, x.sigla, x.qualidade, x.idade, x.valor_unitario,
                  x.desconto_efetuado) g
  cross join fig f cross join fundos fu cross join frete fr cross join adto cross join cab cross join oc
 order by g.sigla, g.tipificacao, g.especie desc, g.classificacao, g.qualidade
)SQL";

// Report B: one result row per price row, with totals per `grupo`. A single receipt puts all
// batches in group 0 and labels them by number, such as "12"; otherwise the batch sequence is the
// group and the label reads "12 / 3". Values count in arrobas of 15 kg: 300 kg at 200 is 20 × 200
// = 4000. A batch takes the Funrural rates of its settlements that carry a Funrural amount, each
// product rounded to cents before adding, and the parameter's rate when there is no such
// settlement.
const char* const kAcertoB = R"SQL(
-- Funrural of a batch for report B: its settlements' rates, else the company parameter's.
funrural_b as (
  select vl.id_lote_abate,
         coalesce((select sum(round((vl.v * coalesce(a.aliquota_funrural, 0) / 100)::numeric, 2))
                     from orbek_pec.acerto_lote al join acertos a on a.id_acerto = al.id_acerto
                    where al.id_lote_abate = vl.id_lote_abate and coalesce(a.valor_funrural, 0) > 0),
                  round((vl.v * par.aliquota / 100)::numeric, 2))::double precision as funrural
    from valor_lote vl cross join par),
linhas as (
  select p.*, l.numero_lote, l.sequencia as sequencia_lote, l.observacoes_acerto,
         case when par.recibo_unico = 1 then 0 else coalesce(l.sequencia, 0) end as grupo,
         case when par.recibo_unico = 1 then trim(to_char(l.numero_lote, 'FM999999999990'))
              else trim(to_char(l.numero_lote, 'FM999999999990')) || ' / ' ||
                   trim(to_char(coalesce(l.sequencia, 0), 'FM999999999990')) end as lote,
         eg.descricao as especie, cl.descricao as classificacao, cl.peso_inicial, coalesce(cl.percentual_desconto, 0)
           as percentual_desconto, tg.descricao as tipificacao, qc.descricao as qualidade, ida.descricao as idade,
         round((coalesce(p.peso_liquido, 0) / 15 * coalesce(p.valor_unitario, 0))::numeric, 4)::double precision as valor_total
    from orbek_pec.lote_abate_preco p
    join lotes l on l.id_lote_abate = p.id_lote_abate
    cross join par
)SQL"
    "%DESCRICOES%"
    R"SQL(   where par.graxaria = 1 or coalesce(tg.graxaria, 0) <> 1),
grupos as (
  select x.grupo, sum(x.valor_total) as bruto, sum(coalesce(x.peso_liquido, 0)) as liquido,
         sum(coalesce(x.quantidade, 0)) as quantidade,
         coalesce((select sum(f.funrural) from funrural_b f
                    where f.id_lote_abate in (select y.id_lote_abate from linhas y where y.grupo = x.grupo)), 0) as funrural,
         coalesce((select sum(f.fundesa) from fundesa_lote f
                    where f.id_lote_abate in (select y.id_lote_abate from linhas y where y.grupo = x.grupo)), 0) as fundesa
    from linhas x group by x.grupo)
select x.grupo as "SEQUENCIA", x.lote as "LOTE", x.id_lote_abate as "ID_LOTE_ABATE", x.numero_lote as "NUMERO_LOTE",
       x.especie as "ESPECIE", x.classificacao as "CLASSIFICACAO", x.percentual_desconto as "PERCENTUAL_DESCONTO",
       x.tipificacao as "TIPIFICACAO", x.qualidade as "QUALIDADE", x.idade as "IDADE", x.quantidade as "QUANTIDADE",
       x.peso_liquido as "PESO_LIQUIDO", round((coalesce(x.peso_liquido, 0) / 15)::numeric, 2)::double precision as "ARROBA",
       coalesce(round((x.peso_liquido / 15 / nullif(x.quantidade, 0))::numeric, 2)::double precision, 0) as "ARROBA_MEDIA",
       x.valor_unitario as "VALOR_UNITARIO", x.valor_total as "VALOR_TOTAL",
       g.funrural as "FUNRURAL", adto.valor as "ADIANTAMENTO",
       (select to_char(max(f.data), 'DD/MM/YYYY') from orbek_pec.forma_pagamento_ordem_compra f
         where f.id_ordem_compra_gado = par.ordem) as "VENCIMENTO",
       to_char(localtimestamp, 'HH24:MI') as "HORA", x.observacoes_acerto as "OBSERVACAO", user as "USER",
       g.fundesa as "VALOR_FUNDESA", fu.fundepec as "VALOR_FUNDEPEC_CALC", fu.fundeinfra as "VALOR_FUNDEINFRA",
       case when g.fundesa > 0 then g.fundesa else fu.fundepec end as "VALOR_FUNDEPEC",
       round(g.bruto::numeric, 4)::double precision as "VALOR_TOTAL_BRUTO",
       coalesce(round((g.liquido / nullif(g.quantidade, 0) / 15)::numeric, 2)::double precision, 0) as "TOTAL_ARROBA",
       coalesce(round((g.bruto / nullif(g.liquido / 15, 0))::numeric, 4)::double precision, 0) as "MEDIA_VALOR_UNITARIO",
       g.bruto - g.funrural - fu.fundepec - g.fundesa - adto.valor - fu.fundeinfra as "VALOR_LIQUIDO",
       cab.assessor as "ASSESSOR", cab.pecuarista as "PECUARISTA", cab.id_pecuarista as "ID_PECUARISTA",
       cab.propriedade_rural as "PROPRIEDADE_RURAL", cab.cidade as "CIDADE", cab.nomeuf as "NOMEUF",
       cab.data_abate as "DATA_ABATE", par.ordem as "ID_ORDEM_COMPRA_GADO", cab.e_mail_comprador as "E_MAIL_COMPRADOR",
       cab.e_mail_pecuarista as "E_MAIL_PECUARISTA", cab.nome_fantasia_empresa as "NOME_FANTASIA_EMPRESA",
       cab.cidade_empresa as "CIDADE_EMPRESA", cab.uf_empresa as "UF_EMPRESA"
  from linhas x join grupos g on g.grupo = x.grupo
  cross join par cross join fundos fu cross join adto cross join cab
 order by x.grupo, x.numero_lote, x.id_lote_abate, x.especie, x.peso_inicial desc nulls last, x.qualidade
)SQL";

// Joins the shared blocks and the report's own block into one statement. The text does not depend
// on the chosen options, which enter as parameters, so a prepared query can be opened again with
// other options without being rebuilt.
std::string montaSqlAcerto(const char* especifico) {
    // The order of the blocks matters: in a plain WITH a query sees only those before it, so `par`
    // comes first, `oc` reads it, and the base figures read both. The base ends with a comma, so
    // `especifico` has to begin with another named query and bring the final SELECT itself.
    std::string s = std::string("/*PRG# 3363*/\n") + kAcertoParametros + kAcertoOrdem + kAcertoBase + especifico;
    // The marker stands where the description joins belong, between the FROM and WHERE of
    // `linhas`. The inserted text expects the price row under alias p and supplies cl, eg, tg, qc
    // and ida, which the SELECT and WHERE around it use. They are left joins, so a price row
    // without a class or quality is still reported.
    const std::string marca = "%DESCRICOES%";
    // Each pass searches from the start again; the loop ends because the inserted text does not
    // contain the marker.
    for (auto p = s.find(marca); p != std::string::npos; p = s.find(marca)) s.replace(p, marca.size(), kAcertoDescricoes);
    return s;
}

// Serves both reports, since both texts begin with kAcertoParametros and so have the same seven
// markers. The names here must match those markers, and the query must have its text before this
// is called.
void abreAcerto(db::Query& Q, const OpcoesAcerto& O) {
    // Closed first so that a query still open from an earlier run is executed again with the new
    // values.
    Q.Close();
    // An order that does not exist gives an empty result in both reports, because no batches or
    // price rows are found for it.
    Q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(O.ordem);
    // 0 takes all batches of the order; another value limits the report to the keys stored in
    // orbek.clausula_in under chave 1. If that list is empty while the filter is on, the report is
    // empty too.
    Q.ParamByName("FILTRA_LOTE_ABATE").setAsFloat(O.filtraLote);
    // With 1, rows whose typification is marked graxaria are kept. Otherwise report B drops them
    // whatever their weight type, while report A drops them for weight type 'M' and keeps them for
    // live weight.
    Q.ParamByName("GRAXARIA").setAsFloat(O.graxaria);
    // Chooses the source of the advance. With 1 the typed amount counts even when it is 0;
    // otherwise the typed amount is ignored and the advances of the order's settlements that are
    // not cancelled are added up.
    Q.ParamByName("INFORMA_ADTO").setAsFloat(O.informaAdiantamento);
    Q.ParamByName("ADIANTAMENTO").setAsFloat(O.adiantamento);
    // A percentage, used where no settled Funrural applies: 1.5 on a value of 10000 gives 150.00.
    // Report A applies it price row by price row and takes 0 for an order marked funrural_livre;
    // report B applies it to the value of a whole batch.
    Q.ParamByName("ALIQUOTA_FUNRURAL").setAsFloat(O.aliquotaFunrural);
    // Read by report B alone, where 1 merges all batches into one receipt group. It is bound for
    // report A as well because the marker is part of the shared parameter block.
    Q.ParamByName("IMPRIME_RECIBO_UNICO").setAsFloat(O.reciboUnico);
    Q.Open();
}

// Keys are held as doubles; asking for zero decimals keeps a fraction out of the file names, so
// 1234.0 is written as 1234.
std::string numeroSimples(double v) {
    return db::fixedNumber(v, 0);
}

}  // namespace

// The layout is recognised by its first character after leading spaces: "  B modelo" gives 'B'.
// Lower case is not accepted, so "b" gives 0, as do an empty text, one of spaces alone and one
// that starts with another character. The result 0 is the null character, which tests as false.
char LetraLayoutAcerto(const std::string& LayoutAcerto) {
    const auto p = LayoutAcerto.find_first_not_of(' ');
    if (p == std::string::npos) return 0;
    const char c = LayoutAcerto[p];
    return (c == 'A' || c == 'B' || c == 'C') ? c : 0;
}

// The comparison is exact, so another spelling, lower case or a trailing space falls through to
// the mask without a currency prefix. The guarani mask shows no decimals; the others show at least
// two and at most four.
std::string FormatoTotalGeralAcerto(const std::string& DescricaoMoeda) {
    if (DescricaoMoeda == "DOLAR") return "\"USD \",#0.00##";
    if (DescricaoMoeda == "GUARANI") return "\"GS \",#0";
    return ",#0.00##";
}

// Writes an amount with a point between thousands and a comma before the cents, whatever the
// locale. Example: -1234567.891 becomes 123456789 cents, split into "1234567" and 89, and comes
// out as "-1.234.567,89". Working on the rounded cents carries correctly: 0.999 gives 100 cents
// and so "1,00".
std::string ValorMascaraAcerto(double Valor) {
    const long long centavos = std::llround(std::fabs(Valor) * 100);
    std::string inteiro = std::to_string(centavos / 100);
    // Points go in from the right, so an insertion does not shift the positions still to come. For
    // "1234567" they are 4 and then 1; with three digits or fewer the loop does not run.
    for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
    char dec[4];
    // The remainder lies between 0 and 99, so two digits and the terminator fit the buffer; the
    // padding turns 5 cents into "05".
    std::snprintf(dec, sizeof dec, "%02lld", centavos % 100);
    // The sign depends on the rounded cents, so -0.004 is written as "0,00" and not as "-0,00".
    return (Valor < 0 && centavos ? "-" : "") + inteiro + "," + dec;
}

// Subtracts the smaller value from the larger, so the amount carries no sign and the word tells
// the direction. Gross 10000 against notes of 9500 gives "500,00 (Complemento)", the reverse
// "500,00 (Devolução)". Equal values count as a complement of "0,00".
std::string ComplementoNotasProdutor(double ValorBruto, double ValorNotas) {
    if (ValorBruto >= ValorNotas) return ValorMascaraAcerto(ValorBruto - ValorNotas) + " (Complemento)";
    return ValorMascaraAcerto(ValorNotas - ValorBruto) + " (Devolução)";
}

// The name depends on the order alone, so order 1234 gives "ACERTO_OC1234.PDF" each time and a
// second export to the same folder meets the first one's name.
std::string ArquivoAcerto(double Ordem) { return "ACERTO_OC" + numeroSimples(Ordem) + ".PDF"; }
std::string ArquivoRomaneioAcerto(double Ordem) { return "ROMANEIO_DE_ABATE_ACERTO_OC" + numeroSimples(Ordem) + ".PDF"; }
// No separator stands between the order and "LOTE_": order 1234 with batch 5 gives
// "ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_5.txt".
std::string ArquivoRomaneioAcertoLote(double Ordem, double Lote) {
    return "ROMANEIO_DE_ABATE_ACERTO_OC" + numeroSimples(Ordem) + "LOTE_" + numeroSimples(Lote) + ".txt";
}

// Fills the tags one after another, each step working on the result of the one before. A value
// that itself contained a later tag would therefore have it replaced too. <NOME_PECUARISTA> is not
// handled here and belongs in the message model.
std::string AssuntoEmailAcerto(const std::string& Modelo, const ValoresEmailAcerto& V) {
    std::string s = SubstituiTexto(Modelo, "<DATA_ABATE>", V.dataAbate);
    s = SubstituiTexto(s, "<NOME_FANTASIA_EMPRESA>", V.nomeFantasiaEmpresa);
    s = SubstituiTexto(s, "<CIDADE_EMPRESA>", V.cidadeEmpresa);
    return SubstituiTexto(s, "<UF_EMPRESA>", V.ufEmpresa);
}

// Fills the rancher's name first and leaves the other tags to AssuntoEmailAcerto, so a tag added
// there works in both the subject and the message.
std::string MensagemEmailAcerto(const std::string& Modelo, const ValoresEmailAcerto& V) {
    return AssuntoEmailAcerto(SubstituiTexto(Modelo, "<NOME_PECUARISTA>", V.pecuarista), V);
}

// Reads the company settings that apply to an order, reached through the order's own company. The
// parameter tables are left joined, so a company without a parameter row still gives a result,
// with its switches at 0; `achou` is false when the order itself does not exist.
ParametrosAcerto LeParametrosAcerto(double Ordem) {
    db::Query q;
    // The purchase unit comes from the same package function that kAcertoOrdem uses for its
    // divisor, so the unit shown agrees with the one the values are computed in. The country code
    // is 0 when config_orbek has no row.
    q.SQL().setText(
        "/*PRG# 3363*/ select o.codigo_empresa, pa.layout_acerto, coalesce(pa.imprime_inss, 0) as imprime_inss,\n"
        "       coalesce(pa.impr_frete_comiss_despesa_gta, 0) as imprime_frete,\n"
        "       coalesce(pa.digita_funrural_ordem_compra, 0) as digita_funrural, pa.descricao_funrural,\n"
        "       pa.descricao_campo_fundepec, pa.descricao_campo_fundeinfra,\n"
        "       pkg_param_ordem_compra_gado.unidade_compra(o.codigo_empresa) as unidade_compra,\n"
        "       coalesce(pp.conta_bancaria_favorecido, 0) as conta_bancaria_favorecido,\n"
        "       coalesce((select c.codigo_pais_empresa from orbek.config_orbek c limit 1), 0) as codigo_pais\n"
        "  from orbek_pec.ordem_compra_gado o\n"
        "  left join orbek_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa\n"
        "  left join orbek_pec.parametro_ordem_compra_gado pp on pp.codigo_empresa = o.codigo_empresa\n"
        " where o.id_ordem_compra_gado = :ORDEM::double precision");
    q.ParamByName("ORDEM").setAsFloat(Ordem);
    q.Open();
    ParametrosAcerto p;
    // Leaves before any field is read, with `achou` and the rest at the defaults of the type.
    if (q.IsEmpty()) return p;
    auto t = [&](const char* c) { return q.FieldByName(c).asString(); };
    // Switches and codes come back as doubles, and the cast cuts off any fraction.
    auto n = [&](const char* c) { return static_cast<int>(q.FieldByName(c).asFloat()); };
    p.achou = true;
    p.codigoEmpresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
    p.layoutAcerto = t("LAYOUT_ACERTO");
    p.imprimeInss = n("IMPRIME_INSS");
    p.imprimeFrete = n("IMPRIME_FRETE");
    p.digitaFunrural = n("DIGITA_FUNRURAL");
    p.contaBancariaFavorecido = n("CONTA_BANCARIA_FAVORECIDO");
    p.codigoPais = n("CODIGO_PAIS");
    p.descricaoFunrural = t("DESCRICAO_FUNRURAL");
    p.descricaoFundepec = t("DESCRICAO_CAMPO_FUNDEPEC");
    p.descricaoFundeinfra = t("DESCRICAO_CAMPO_FUNDEINFRA");
    p.unidadeCompra = t("UNIDADE_COMPRA");
    return p;
}

// True when the company has a parameter row whose switch is exactly 1; a missing row and a NULL
// switch both mean no grouping by age.
bool AgrupaPorIdadeAcerto(double CodigoEmpresa) {
    db::Query q;
    q.SQL().setText(
        "/*PRG# 3363*/ select coalesce(acerto_por_idade_animal, 0) as idade from orbek_pec.parametro_ordem_compra_gado\n"
        " where codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.Open();
    return !q.IsEmpty() && q.FieldByName("IDADE").asFloat() == 1;
}

// Gives the same sum as the `adto` block does when no advance is typed: all settlements of the
// order that are not cancelled, without regard to the batch filter. An aggregate without GROUP BY
// returns one row even when nothing matches, so no test for an empty result is needed and the
// value is then 0.
double AdiantamentoAcertos(double Ordem) {
    db::Query q;
    q.SQL().setText(
        "/*PRG# 3363*/ select coalesce(sum(a.valor_adiantamento), 0) as valor from orbek_pec.acerto a\n"
        " where a.id_ordem_compra_gado = :ORDEM::double precision and coalesce(a.cancelado, 0) = 0");
    q.ParamByName("ORDEM").setAsFloat(Ordem);
    q.Open();
    return q.FieldByName("VALOR").asFloat();
}

// Sets the text without executing it. This has to come before the matching Abre function, which
// binds markers that exist only once the text is in place.
void PreparaQueryRelatorioA(db::Query& Q) { Q.SQL().setText(montaSqlAcerto(kAcertoA)); }
void PreparaQueryRelatorioB(db::Query& Q) { Q.SQL().setText(montaSqlAcerto(kAcertoB)); }
// The prepared text decides which report runs, not the name of the opening function: both pass the
// same options to the same code. The two pairs must therefore not be mixed on one query.
void AbreRelatorioAcertoA(db::Query& Q, const OpcoesAcerto& O) { abreAcerto(Q, O); }
void AbreRelatorioAcertoB(db::Query& Q, const OpcoesAcerto& O) { abreAcerto(Q, O); }

// Collects the due dates of the order's batches as one text, separated by commas. Batches that
// share a due date contribute it once, and those without one are left out. Sorting happens on the
// date value and not on its text, since day-first text would put the 2nd of a later month before
// the 10th of an earlier one.
std::string VencimentosAcerto(double Ordem, int FiltraLote) {
    db::Query q;
    q.SQL().setText(
        "/*PRG# 3363*/ select string_agg(to_char(v.d, 'DD/MM/YYYY'), ', ' order by v.d) as vencimentos\n"
        "  from (select distinct pkg_lote_abate.vencimento_acerto(l.id_lote_abate) as d\n"
        "          from orbek_pec.lote_abate l\n"
        "         where l.id_ordem_compra_gado = :ORDEM::double precision\n"
        "           and (:FILTRA::double precision = 0\n"
        "                or l.id_lote_abate in (select c.numero from orbek.clausula_in c where c.chave = 1))) v\n"
        " where v.d is not null");
    q.ParamByName("ORDEM").setAsFloat(Ordem);
    // Has the meaning of the reports' FILTRA_LOTE_ABATE and reads the same clausula_in list, so
    // both have to be given the same setting for the dates to match the batches reported.
    q.ParamByName("FILTRA").setAsFloat(FiltraLote);
    q.Open();
    return q.FieldByName("VENCIMENTOS").asString();
}

// A batch that does not exist gives an empty text instead of an error, so the caller cannot tell
// it from a batch without a note.
std::string ObservacaoAcertoLote(double Lote) {
    db::Query q;
    q.SQL().setText("/*PRG# 3363*/ select observacoes_acerto from orbek_pec.lote_abate where id_lote_abate = :LOTE::double precision");
    q.ParamByName("LOTE").setAsFloat(Lote);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("OBSERVACOES_ACERTO").asString();
}

// Lists the foetus weighings of one batch; the caller binds ID_LOTE_ABATE and opens the query. The
// stored weight is the net one, so the gross is net plus tare: 12 kg with a tare of 1.5 kg shows
// 13.5. Weighings of reversed slaughter records are left out.
void PreparaQueryFetos(db::Query& Q) {
    Q.SQL().setText(
        "/*PRG# 3363*/ select ra.sequencia_abate as \"SEQUENCIA_CARCACA\", coalesce(pf.peso, 0) as \"PESO_LIQUIDO\",\n"
        "       coalesce(pf.tara, 0) as \"TARA\", coalesce(pf.peso, 0) + coalesce(pf.tara, 0) as \"PESO_BRUTO\"\n"
        "  from orbek_pec.pesagem_feto pf\n"
        "  join orbek_pec.registro_abate ra on ra.id_registro_abate = pf.id_registro_abate\n"
        " where ra.id_lote_abate = :ID_LOTE_ABATE::double precision and ra.data_estorno is null\n"
        " order by ra.sequencia_abate, pf.id_pesagem_feto");
}

// A SELECT without FROM, so it returns exactly one row even for an order without producer notes,
// where the value is 0. The marker ORDEM appears twice under one name and stands for the same
// order in both places.
void PreparaQueryNotasProdutor(db::Query& Q) {
    Q.SQL().setText(
        "/*PRG# 3363*/ select pkg_nota_fiscal_produtor.concatena_nota_produtor(:ORDEM::double precision) as \"NOTAS\",\n"
        "       coalesce((select sum(n.valor_total) from orbek_pec.nota_fiscal_produtor n\n"
        "                  where n.id_ordem_compra_gado = :ORDEM::double precision), 0) as \"VALOR_NOTAS\"");
}

void PreparaQueryResumoQualidade(db::Query& Q) {
    Q.SQL().setText(
        "/*PRG# 3363*/ with r as (\n"
        "  select qc.descricao as qualidade, sum(coalesce(p.quantidade, 0)) as quantidade,\n"
        "         sum(coalesce(p.peso_liquido, 0)) as liquido\n"
        "    from orbek_pec.lote_abate_preco p\n"
        "    join orbek_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate\n"
        "    left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = p.id_tipificacao_gado\n"
        "    left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = p.id_qualidade_carcaca\n"
        "   where l.id_ordem_compra_gado = :ORDEM::double precision and coalesce(tg.graxaria, 0) <> 1\n"
        "     and (:SEQUENCIA::double precision = 0 or l.sequencia = :SEQUENCIA::double precision)\n"
        "   group by qc.descricao)\n"
        "select r.qualidade as \"QUALIDADE\", r.quantidade as \"QUANTIDADE\", r.liquido as \"LIQUIDO\",\n"
        "       coalesce(round((r.quantidade / nullif(sum(r.quantidade) over (), 0) * 100)::numeric), 0)::double precision\n"
        "         as \"PERCENTUAL\",\n"
        "       coalesce(round((r.liquido / nullif(r.quantidade, 0))::numeric, 2), 0)::double precision as \"MEDIA_KG\",\n"
        "       coalesce(round((r.liquido / 15 / nullif(r.quantidade, 0))::numeric, 2), 0)::double precision as \"MEDIA_ARROBA\"\n"
        "  from r order by r.qualidade");
}

// Counts slaughter records by age instead of reading the price rows. The weighing is an inner
// join, so a record without one is not counted, and a head weighs the sum of its two halves. Heads
// of 240 + 241 and 250 + 245 kg make 976 kg, with means of 488.00 kg and 32.53 arrobas. Ages
// follow their starting month, not their description, and records without an age come last.
// SEQUENCIA 0 again takes all batches.
void PreparaQueryResumoIdade(db::Query& Q) {
    Q.SQL().setText(
        "/*PRG# 3363*/ with r as (\n"
        "  select ida.descricao as idade, min(ida.mes_inicial) as mes, count(*)::double precision as quantidade,\n"
        "         sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as liquido\n"
        "    from orbek_pec.registro_abate ra\n"
        "    join orbek_pec.lote_abate l on l.id_lote_abate = ra.id_lote_abate\n"
        "    join orbek_pec.carcaca_pesagem c on c.id_carcaca_pesagem = ra.id_carcaca_pesagem\n"
        "    left join orbek_pec.idade ida on ida.id_idade = ra.id_idade\n"
        "   where l.id_ordem_compra_gado = :ORDEM::double precision\n"
        "     and (:SEQUENCIA::double precision = 0 or l.sequencia = :SEQUENCIA::double precision)\n"
        "   group by ida.descricao)\n"
        "select r.idade as \"IDADE\", r.quantidade as \"QUANTIDADE\", r.liquido as \"LIQUIDO\",\n"
        "       coalesce(round((r.liquido / nullif(r.quantidade, 0))::numeric, 2), 0)::double precision as \"MEDIA_KG\",\n"
        "       coalesce(round((r.liquido / 15 / nullif(r.quantidade, 0))::numeric, 2), 0)::double precision as \"MEDIA_ARROBA\"\n"
        "  from r order by r.mes nulls last, r.idade");
}

// Both variants return the same columns and need the same single parameter ORDEM, so the caller
// can bind and print them alike. With `Favorecidas` the accounts are those chosen for the order's
// settlement; without it they are all accounts registered for the order's owner.
void PreparaQueryContasPecuarista(db::Query& Q, bool Favorecidas) {
    // The bank code is padded to three digits, so bank 1 reads "001 - " followed by its name, or
    // by nothing when the bank is not registered. Account type 1 is shown as current, and any
    // other value, NULL included, as savings. Holder name and document prefer what is stored for
    // the account's beneficiary.
    std::string s =
        "/*PRG# 3363*/ select trim(to_char(c.codigo_banco, 'FM000')) || ' - ' || coalesce(b.nome_banco, '') as \"BANCO\",\n"
        "       c.codigo_agencia as \"AGENCIA\", c.digito_agencia as \"DV_AGENCIA\", c.conta_corrente as \"CONTA\",\n"
        "       c.digito_conta as \"DV_CONTA\", case when c.tipo_conta = 1 then 'Corrente' else 'Poupança' end as \"TIPO\",\n"
        "       coalesce(c.nome, e.nome) as \"FAVORECIDO\", coalesce(c.cnpj_cpf_favorecido, c.cnpj_cpf) as \"CNPJ_CPF\"\n"
        "  from orbek_fin.conta_corrente_entidade c\n"
        "  left join orbek_fin.banco b on b.codigo_banco = c.codigo_banco\n"
        "  left join orbek_ven.entidade e on e.id_entidade = c.id_entidade\n";
    // Selecting through IN lists an account once even if it was chosen several times for the
    // order, which a join would repeat.
    if (Favorecidas)
        s += " where c.id_conta_corrente_entidade in (select a.id_conta_corrente_entidade from orbek_pec.acerto_conta_bancaria a\n"
             "                                          where a.id_ordem_compra_gado = :ORDEM::double precision)\n";
    else
        s += " where c.id_entidade = (select o.id_entidade_proprietario from orbek_pec.ordem_compra_gado o\n"
             "                         where o.id_ordem_compra_gado = :ORDEM::double precision)\n";
    // Added last because ORDER BY must follow whichever WHERE was chosen above.
    s += " order by c.codigo_banco, c.conta_corrente";
    Q.SQL().setText(s);
}

}  // namespace orbek
