/*
 * Builds the SQL texts behind a cattle order's slaughter batches and their price rows, and decides
 * in plain functions what may be edited, settled or released on them. The statement builders open
 * no query: the caller binds the named parameters and passes the values it read to the figures and
 * checks, which keep no state between calls. Several figures exist twice, once in SQL for stored
 * rows and once in C++ for values being edited, so a change to one side has to be made on the
 * other. The column rules start from a base state and overwrite it step by step, which makes the
 * order of their assignments part of the rule. A few short reads at the end run their own queries
 * and turn the result into flags.
 */
#include "purchasing/lote_abate_regras.h"

#include "frame/rotinas.h"

namespace orbek {

// ---- Statements ----

std::string SqlLoteAbate() {
    // One row comes back per batch, because the pen sum and the origin are lateral joins that
    // yield at most one row each; the origin is taken from the pen with the lowest receipt item
    // id. The last filter hides a batch of a carcass-weight order once it has started and its pens
    // sum to zero, while a batch without pen rows (null sum) stays. existe_acerto counts a
    // settlement that is closed and not cancelled; an open one leaves it 0.
    return "/*PRG# 3362*/\n"
           "select l.id_lote_abate, l.id_ordem_compra_gado, l.numero_lote, l.sequencia, l.data, l.data_inicio,\n"
           "       l.data_fim, substr(pkg_lote_abate.currais(l.id_lote_abate), 1, 40) as curral,\n"
           "       o.peso_morto, o.situacao as situacao_oc,\n"
           "       (select sum(i.quantidade) from orbek_pec.item_ordem_compra_gado i\n"
           "         where i.id_ordem_compra_gado = o.id_ordem_compra_gado) as quantidade_prevista,\n"
           "       substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, l.id_lote_abate), 1, 200) as especie,\n"
           "       coalesce(case when pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate) is null\n"
           "                      and o.id_entidade_proprietario is null then ass.nome\n"
           "                     else pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate) end,\n"
           "                case when pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado) is null\n"
           "                      and o.id_entidade_proprietario is null then ass.nome\n"
           "                     else pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado) end,\n"
           "                pro.nome) as pecuarista,\n"
           "       ass.nome as assessor,\n"
           "       coalesce(pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate),\n"
           "                pkg_lote_abate.propriedade_rural(o.id_ordem_compra_gado)) as procedencia,\n"
           "       rec.propriedade_rural, rec.cidade, rec.uf, rec.nome_uf as \"NomeUF\",\n"
           "       cur.quantidade,\n"
           "       pkg_lote_abate.quantidade_graxaria(l.id_lote_abate) as quantidade_graxaria,\n"
           "       case when exists (select 1 from orbek_pec.carcaca_pesagem c where c.id_lote_abate = l.id_lote_abate)\n"
           "            then 'ABATIDO' else 'CURRAL' end as situacao_lote_grid,\n"
           "       case when exists (select 1 from orbek_pec.acerto_lote al\n"
           "                           join orbek_pec.acerto a on a.id_acerto = al.id_acerto\n"
           "                          where al.id_lote_abate = l.id_lote_abate and a.encerrado = 1\n"
           "                            and coalesce(a.cancelado, 0) = 0)\n"
           "            then 1 else 0 end as existe_acerto,\n"
           "       l.data_encerramento, l.usuario_encerramento,\n"
           "       coalesce(l.data_liberacao_fat, l.data_liberacao_fat_wf) as data_liberacao_fat,\n"
           "       l.observacoes_acerto, l.habilitado_ue,\n"
           "       coalesce(rec.habilitado_ue, pop.habilitado_ue, 0) as propriedade_habilitado_ue,\n"
           "       l.situacao, coalesce(l.situacao, 'A') as situacao_lote_abate,\n"
           "       case when l.situacao = 'C' then 'Sim' else 'Não' end as situacao_lote_descricao,\n"
           "       (select string_agg(distinct ida.descricao, ', ') from orbek_pec.lote_abate_preco lp\n"
           "          join orbek_pec.idade ida on ida.id_idade = lp.id_idade\n"
           "         where lp.id_lote_abate = l.id_lote_abate) as faixa_idade\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "  left join orbek_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor\n"
           "  left join orbek_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario\n"
           "  left join orbek_pec.propriedade_rural pop on pop.id_propriedade_rural = o.id_propriedade_rural\n"
           "  left join lateral (select sum(lc.quantidade) as quantidade from orbek_pec.lote_abate_curral lc\n"
           "                      where lc.id_lote_abate = l.id_lote_abate) cur on true\n"
           "  left join lateral (select pr.descricao as propriedade_rural, ci.nome as cidade, ci.uf, es.nome as nome_uf,\n"
           "                            pr.habilitado_ue\n"
           "                       from orbek_pec.lote_abate_curral lc\n"
           "                       join orbek_pec.item_recebimento_gado ir\n"
           "                         on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
           "                       join orbek_pec.recebimento_gado rg on rg.id_recebimento_gado = ir.id_recebimento_gado\n"
           "                       join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = rg.id_propriedade_rural\n"
           "                       left join orbek_fin.cep ce on ce.cep = pr.cep\n"
           "                       left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
           "                       left join orbek_mat.estado es on es.uf = ci.uf\n"
           "                      where lc.id_lote_abate = l.id_lote_abate\n"
           "                      order by ir.id_item_recebimento_gado limit 1) rec on true\n"
           " where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA::double precision\n"
           "   and (coalesce(o.peso_morto, 0) <> 1 or l.data_inicio is null or cur.quantidade is null\n"
           "        or cur.quantidade > 0)\n"
           " order by l.sequencia, l.id_lote_abate";
}

// Each step feeds the next: par holds the parameters as one row, ordem adds the order's unit and
// currency, acertos and agregados sum the settlement deductions, linhas picks the price rows. par,
// ordem and agregados yield one row each, so the cross joins do not multiply the price rows. Live
// rows appear only when the order is not by carcass weight, and rows with a null or zero
// quantidade are left out. The window sums therefore cover just the rows shown for :TIPO_PESO, not
// the whole batch.
std::string SqlLoteAbatePreco() {
    // With unit '@' the weight is divided by 15, so 300 kg at 250.00 gives 5000.00. total_geral
    // rounds once over the unrounded products, while total is a figure per row: three products of
    // 10.004 give 30.01 in total_geral, though each shows as 10.00. desconto is the typification's
    // discount, forced to 0 on live rows; "DESCONTO EFETUADO" is the one stored on the row.
    // valor_funrural uses the settlements' sum and falls back to the rows' own deductions when
    // that sum is 0.
    return "/*PRG# 3362*/\n"
           "with par as (\n"
           "  select :ID_LOTE_ABATE::double precision as id_lote_abate, :TIPO_PESO::varchar as tipo_peso,\n"
           "         :ID_ORDEM_COMPRA_GADO::double precision as id_ordem_compra_gado,\n"
           "         :CODIGO_EMPRESA::double precision as codigo_empresa,\n"
           "         coalesce(:ADIANTAMENTO::double precision, 0) as adiantamento),\n"
           "ordem as (\n"
           "  select coalesce(o.peso_morto, 0) as peso_morto, o.codigo_indice,\n"
           "         pkg_param_ordem_compra_gado.unidade_compra(par.codigo_empresa) as unidade,\n"
           "         substr(pkg_indice.cifra_moeda(o.codigo_indice), 1, 5) as cifra\n"
           "    from par left join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = par.id_ordem_compra_gado),\n"
           "acertos as (\n"
           "  select a.id_acerto, coalesce(a.cancelado, 0) as cancelado, a.valor_despesas, a.valor_funrural,\n"
           "         coalesce(oa.funrural_livre, 0) as funrural_livre\n"
           "    from par\n"
           "    join orbek_pec.acerto_lote al on al.id_lote_abate = par.id_lote_abate\n"
           "    join orbek_pec.acerto a on a.id_acerto = al.id_acerto\n"
           "    left join orbek_pec.ordem_compra_gado oa on oa.id_ordem_compra_gado = a.id_ordem_compra_gado),\n"
           "agregados as (\n"
           "  select coalesce((select sum(a.valor_despesas) from acertos a where a.cancelado = 0), 0) as despesas,\n"
           "         coalesce((select sum(a.valor_funrural) from acertos a\n"
           "                    where a.cancelado = 0 and a.funrural_livre = 0), 0) as funrural,\n"
           "         coalesce((select sum(t.imposto_creditado) from acertos a\n"
           "                     join orbek_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto\n"
           "                     join orbek_mat.tributacao_entrada t on t.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
           "                    where coalesce(n.tipo_nota, 'J') <> 'C' and t.tipo_imposto = 5\n"
           "                      and t.tipo_tributacao = 1), 0) as irrf,\n"
           "         coalesce((select sum(t.imposto_creditado) from acertos a\n"
           "                     join orbek_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto\n"
           "                     join orbek_mat.tributacao_entrada t on t.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
           "                    where coalesce(n.tipo_nota, 'J') <> 'C' and t.tipo_imposto = 11\n"
           "                      and t.tipo_tributacao = 1), 0) as csll),\n"
           "linhas as (\n"
           "  select lp.id_lote_abate_preco, lp.id_lote_abate, coalesce(lp.tipo_peso, 'M') as tipo,\n"
           "         eg.descricao as especie_pesagem, cp.id_especie_gado, lp.id_classificacao_pesagem,\n"
           "         cp.descricao as classificacao, cp.tipo_desconto, cp.percentual_desconto,\n"
           "         lp.id_tipificacao_gado, tg.descricao as tipificacao_normal,\n"
           "         case when coalesce(lp.tipo_peso, 'M') = 'V' then 0 else coalesce(tg.desconto, 0) end as desconto,\n"
           "         lp.desconto as desconto_efetuado, lp.id_qualidade_carcaca, qc.descricao as qualidade,\n"
           "         lp.id_idade, ida.descricao as desc_idade, lp.quantidade, lp.quantidade_acerto, lp.peso,\n"
           "         lp.peso_liquido, lp.desconto_peso, lp.percentual_aproveitamento, lp.rastreado,\n"
           "         lp.especie_pauta, ep.descricao as especie_pauta_descricao,\n"
           "         lp.id_especie_gado_nota, en.descricao as especie_nota_descricao,\n"
           "         lp.valor_unitario_original, lp.tipo_bonus, lp.valor_bonus, lp.valor_unitario,\n"
           "         lp.valor_desconto_funrural, lp.id_lote_abate_preco_condenacao,\n"
           "         lp.justificativa_alteracao_valor, lp.situacao_aprovacao,\n"
           "         pkg_lote_abate_preco.total_preco(lp.peso_liquido, lp.valor_unitario, ordem.unidade) as total,\n"
           "         coalesce(lp.peso_liquido, 0) * coalesce(lp.valor_unitario, 0)\n"
           "           / (case when ordem.unidade = '@' then 15 else 1 end)::double precision as produto\n"
           "    from par cross join ordem\n"
           "    join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = par.id_lote_abate\n"
           "    left join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = lp.id_classificacao_pesagem\n"
           "    left join orbek_pec.especie_gado eg on eg.id_especie_gado = cp.id_especie_gado\n"
           "    left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado\n"
           "    left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = lp.id_qualidade_carcaca\n"
           "    left join orbek_pec.idade ida on ida.id_idade = lp.id_idade\n"
           "    left join orbek_pec.especie_gado en on en.id_especie_gado = lp.id_especie_gado_nota\n"
           "    left join orbek_pec.especie_gado ep on ep.id_especie_gado = lp.especie_pauta\n"
           "   where lp.quantidade > 0 and coalesce(lp.tipo_peso, 'M') = par.tipo_peso\n"
           "     and (coalesce(lp.tipo_peso, 'M') = 'M' or ordem.peso_morto = 0))\n"
           "select x.*,\n"
           "       x.total_geral - x.despesas - x.valor_adiantamento - x.valor_funrural - x.valor_irrf - x.valor_csll\n"
           "         as valor_total_geral\n"
           "  from (select l.id_lote_abate_preco, l.id_lote_abate, l.especie_pesagem as \"ESPECIE PESAGEM\",\n"
           "               l.id_especie_gado, l.id_classificacao_pesagem, l.classificacao,\n"
           "               case when l.id_classificacao_pesagem is null then null\n"
           "                    when l.tipo_desconto = 'P' then l.percentual_desconto\n"
           "                    else pkg_classificacao_pesagem.valor_desconto_por_indice(l.id_classificacao_pesagem,\n"
           "                                                                           ordem.codigo_indice)\n"
           "               end as desconto_classificacao,\n"
           "               case when l.id_classificacao_pesagem is null then null\n"
           "                    when l.tipo_desconto = 'P' then '%' else ordem.cifra end as unidade_desconto,\n"
           "               l.id_tipificacao_gado, substr(l.tipificacao_normal, 1, 3) as tipificacao, l.tipificacao_normal,\n"
           "               l.desconto, coalesce(l.desconto_efetuado, 0) as \"DESCONTO EFETUADO\",\n"
           "               l.id_qualidade_carcaca, l.qualidade as descricao, l.id_idade, l.desc_idade,\n"
           "               l.quantidade, sum(l.quantidade) over () as quantidade_total,\n"
           "               coalesce(l.quantidade_acerto, l.quantidade) as quantidade_acerto,\n"
           "               l.peso, l.peso_liquido, l.desconto_peso, l.percentual_aproveitamento,\n"
           "               case when l.rastreado = 1 then 'S' else 'N' end as rastreado,\n"
           "               l.especie_pauta, l.especie_pauta_descricao, l.id_especie_gado_nota, l.especie_nota_descricao,\n"
           "               l.valor_unitario_original, l.tipo_bonus, l.valor_bonus,\n"
           "               case when l.tipo_bonus = 'P' then '%' else ordem.cifra end as unidade_bonus,\n"
           "               coalesce(l.valor_unitario_original, 0)\n"
           "                 - round((coalesce(l.valor_unitario_original, 0) * l.desconto / 100)::numeric, 2)::double precision\n"
           "                 + round((case when l.tipo_bonus = 'V' then coalesce(l.valor_bonus, 0)\n"
           "                               else coalesce(l.valor_unitario_original, 0) * coalesce(l.valor_bonus, 0) / 100\n"
           "                          end)::numeric, 2)::double precision as unitario_calculado,\n"
           "               l.valor_unitario, l.total,\n"
           "               round((sum(l.produto) over ())::numeric, 2)::double precision as total_geral,\n"
           "               l.valor_desconto_funrural,\n"
           "               case when sum(l.total) over () = 0 then 0\n"
           "                    else round((sum(l.total) over (partition by l.id_especie_gado) * 100\n"
           "                                / sum(l.total) over ())::numeric, 2)::double precision end as percentual_especie,\n"
           "               case when sum(l.total) over () = 0 then 0\n"
           "                    else round((l.total * 100 / sum(l.total) over ())::numeric, 2)::double precision\n"
           "               end as percentual_total,\n"
           "               ag.despesas, par.adiantamento as valor_adiantamento, ag.funrural,\n"
           "               case when ag.funrural = 0 then coalesce(sum(l.valor_desconto_funrural) over (), 0)\n"
           "                    else ag.funrural end as valor_funrural,\n"
           "               ag.irrf as valor_irrf, ag.csll as valor_csll,\n"
           "               case when l.tipo = 'V' then 'Vivo' else 'Morto' end as tipo_peso,\n"
           "               l.id_lote_abate_preco_condenacao, l.justificativa_alteracao_valor, l.situacao_aprovacao\n"
           "          from linhas l cross join par cross join ordem cross join agregados ag) x\n"
           " order by x.tipo_peso, x.\"ESPECIE PESAGEM\", x.id_lote_abate_preco";
}

// The parameter names follow the column aliases of SqlLoteAbatePreco, which is why one of them is
// quoted and holds a space; renaming an alias there breaks the binding here. The bonus and
// approval columns are read by that statement but not written by this one. A row saved with
// quantidade 0 drops out of the next load, which asks for quantidade > 0.
std::string SqlModificaLoteAbatePreco() {
    // A null funrural deduction is stored as 0; the other columns store a bound null as null. The
    // key is matched through its OLD_ parameter and is not itself updated.
    return "update orbek_pec.lote_abate_preco\n"
           "   set quantidade = :QUANTIDADE, desconto = :\"DESCONTO EFETUADO\", peso_liquido = :PESO_LIQUIDO,\n"
           "       id_especie_gado_nota = :ID_ESPECIE_GADO_NOTA, especie_pauta = :ESPECIE_PAUTA,\n"
           "       valor_unitario = :VALOR_UNITARIO, quantidade_acerto = :QUANTIDADE_ACERTO, peso = :PESO,\n"
           "       valor_desconto_funrural = coalesce(:VALOR_DESCONTO_FUNRURAL::double precision, 0),\n"
           "       percentual_aproveitamento = :PERCENTUAL_APROVEITAMENTO,\n"
           "       id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, id_tipificacao_gado = :ID_TIPIFICACAO_GADO,\n"
           "       id_qualidade_carcaca = :ID_QUALIDADE_CARCACA, valor_unitario_original = :VALOR_UNITARIO_ORIGINAL,\n"
           "       justificativa_alteracao_valor = :JUSTIFICATIVA_ALTERACAO_VALOR\n"
           " where id_lote_abate_preco = :OLD_ID_LOTE_ABATE_PRECO";
}

// Writes the raw situacao column, where null is a valid state. SqlLoteAbate also returns
// situacao_lote_abate, which shows null as 'A'; binding that column instead would turn untouched
// nulls into 'A'.
std::string SqlModificaLoteAbate() {
    return "update orbek_pec.lote_abate\n"
           "   set observacoes_acerto = :OBSERVACOES_ACERTO, habilitado_ue = :HABILITADO_UE, situacao = :SITUACAO\n"
           " where id_lote_abate = :OLD_ID_LOTE_ABATE";
}

// Sums settled heads, weight and total heads over the rows that count for the order: weight other
// than zero, and type 'V' for a live-weight order or 'M' for a carcass-weight one.
// ContribuicaoCabecas applies the same filter to a single row, so the two have to change together.
std::string SqlTotalLoteAbatePreco() {
    // A row without quantidade_acerto counts with its full quantidade. Rows of 10 heads with 8
    // settled and 5 heads with none recorded give quantidade 13 and quantidade_total 15. Being an
    // aggregate without grouping, it returns one row, with zeros when nothing matches.
    return "/*PRG# 3362*/\n"
           "select coalesce(sum(coalesce(lp.quantidade_acerto, lp.quantidade)), 0) as quantidade,\n"
           "       coalesce(sum(lp.peso), 0) as peso, coalesce(sum(lp.quantidade), 0) as quantidade_total\n"
           "  from orbek_pec.lote_abate_preco lp\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           " where lp.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "   and coalesce(lp.peso, 0) <> 0\n"
           "   and coalesce(lp.tipo_peso, 'M') = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end";
}

// Works out the batch's net value in one row: gross by note species, less funrural, plus the
// producer's bonuses. Whether the producer takes part, the property's qualification and the
// funrural rate come in as parameters and read 0 when null, so a caller that leaves them null gets
// no bonus and no rate. The bonus percentages are summed over the bonus records tied to the batch.
std::string SqlTotalLAPreco() {
    // Funrural is rounded per row, then summed; a non-zero sum from uncancelled settlements
    // replaces it. Each settlement's value is split evenly over its batches, so 300.00 across
    // three batches gives 100.00 here. The bonuses apply to gross less funrural and are rounded
    // one by one: a single row of 10000.00 at a rate of 1.5 leaves 9850.00, a 1% loyalty bonus
    // adds 98.50, and the net is 9948.50. The UE bonus also needs the property to be qualified.
    return "/*PRG# 3362*/\n"
           "with par as (\n"
           "  select :ID_LOTE_ABATE::double precision as id_lote_abate,\n"
           "         :ID_ORDEM_COMPRA_GADO::double precision as id_ordem_compra_gado,\n"
           "         coalesce(:PARTICIPA_PROGRAMA_BONUS::double precision, 0) as participa,\n"
           "         coalesce(:PROPRIEDADE_HABILITADO_UE::double precision, 0) as habilitado_ue,\n"
           "         coalesce(:PROGRAMA_BONUS::double precision, 0) as programa,\n"
           "         :CODIGO_EMPRESA::double precision as codigo_empresa,\n"
           "         coalesce(:ALIQUOTA_FUNRURAL::double precision, 0) as aliquota),\n"
           "ordem as (\n"
           "  select par.*, coalesce(o.peso_morto, 0) as peso_morto, coalesce(o.funrural_livre, 0) as funrural_livre,\n"
           "         pkg_param_ordem_compra_gado.unidade_compra(par.codigo_empresa) as unidade,\n"
           "         coalesce((select p.imprime_inss from orbek_pec.parametros p\n"
           "                    where p.codigo_empresa = par.codigo_empresa), 0) as imprime_inss\n"
           "    from par left join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = par.id_ordem_compra_gado),\n"
           "linhas as (\n"
           "  select lp.id_especie_gado_nota, lp.quantidade_acerto as cabecas,\n"
           "         coalesce(lp.peso_liquido, 0) * coalesce(lp.valor_unitario, 0)\n"
           "           / (case when ordem.unidade = '@' then 15 else 1 end)::double precision as bruto,\n"
           "         ordem.funrural_livre, ordem.aliquota\n"
           "    from ordem join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = ordem.id_lote_abate\n"
           "   where coalesce(lp.tipo_peso, 'M') = case when ordem.peso_morto = 0 then 'V' else 'M' end),\n"
           "grupos as (\n"
           "  select round(sum(l.bruto)::numeric, 4) as bruto, sum(l.cabecas) as cabecas,\n"
           "         sum(case when l.funrural_livre = 1 then 0\n"
           "                  else round((l.bruto * l.aliquota / 100)::numeric, 2) end) as funrural\n"
           "    from linhas l group by l.id_especie_gado_nota),\n"
           "acertos as (\n"
           "  select a.valor_funrural / nullif((select count(*) from orbek_pec.acerto_lote x\n"
           "                                      where x.id_acerto = a.id_acerto), 0) as funrural\n"
           "    from ordem\n"
           "    join orbek_pec.acerto_lote al on al.id_lote_abate = ordem.id_lote_abate\n"
           "    join orbek_pec.acerto a on a.id_acerto = al.id_acerto\n"
           "   where coalesce(a.cancelado, 0) = 0 and ordem.imprime_inss = 1 and ordem.funrural_livre = 0),\n"
           "bonus as (\n"
           "  select coalesce(sum(b.bonus_fidelidade), 0) as fidelidade, coalesce(sum(b.bonus_ue), 0) as ue,\n"
           "         coalesce(sum(coalesce(b.bonus_peso, 0) + coalesce(b.bonus_acabamento, 0)\n"
           "                      + coalesce(b.bonus_idade, 0)), 0) as qualidade\n"
           "    from ordem\n"
           "    join orbek_pec.bonus_pecuarista_lote bl on bl.id_lote_abate = ordem.id_lote_abate\n"
           "    join orbek_pec.bonus_pecuarista b on b.id_bonus_pecuarista = bl.id_bonus_pecuarista),\n"
           "totais as (\n"
           "  select coalesce((select sum(g.bruto) from grupos g), 0)::double precision as total_geral,\n"
           "         coalesce((select sum(g.cabecas) from grupos g), 0)::double precision as total_cabecas,\n"
           "         coalesce((select sum(a.funrural) from acertos a), 0)::double precision as funrural_acerto,\n"
           "         coalesce((select sum(g.funrural) from grupos g), 0)::double precision as funrural_linhas),\n"
           "base as (\n"
           "  select t.total_geral, t.total_cabecas,\n"
           "         case when t.funrural_acerto <> 0 then t.funrural_acerto else t.funrural_linhas end as valor_funrural,\n"
           "         b.fidelidade::double precision as perc_bonus_fidelidade, b.ue::double precision as perc_bonus_ue,\n"
           "         b.qualidade::double precision as perc_bonus_qualidade, o.programa, o.participa, o.habilitado_ue\n"
           "    from totais t cross join bonus b cross join ordem o),\n"
           "bonificado as (\n"
           "  select b.*,\n"
           "         case when b.programa = 1 and b.participa = 1\n"
           "              then round(((b.total_geral - b.valor_funrural) * b.perc_bonus_fidelidade / 100)::numeric, 2)\n"
           "              else 0 end::double precision as bonus_fidelidade,\n"
           "         case when b.programa = 1 and b.participa = 1 and b.habilitado_ue = 1\n"
           "              then round(((b.total_geral - b.valor_funrural) * b.perc_bonus_ue / 100)::numeric, 2)\n"
           "              else 0 end::double precision as bonus_ue,\n"
           "         case when b.programa = 1 and b.participa = 1\n"
           "              then round(((b.total_geral - b.valor_funrural) * b.perc_bonus_qualidade / 100)::numeric, 2)\n"
           "              else 0 end::double precision as bonus_qualidade\n"
           "    from base b)\n"
           "select x.total_geral, x.total_cabecas, x.valor_funrural, x.perc_bonus_fidelidade, x.perc_bonus_ue,\n"
           "       x.perc_bonus_qualidade, x.bonus_fidelidade, x.bonus_ue, x.bonus_qualidade,\n"
           "       (x.total_geral - x.valor_funrural) + x.bonus_fidelidade + x.bonus_ue + x.bonus_qualidade\n"
           "         as valor_liquido\n"
           "  from bonificado x";
}

// Gives the heading data of one batch for its carcass weighing. Names and places prefer the
// batch's own data and fall back to the order's: the producer through the two name functions, the
// property through the receipt found for the batch.
std::string SqlPesagemCarcaca() {
    // The left joins keep the batch's row when it has no receipt, destination or postal code;
    // those columns then come back null. quantidade_recebida is null, not 0, for a batch without
    // pens.
    return "/*PRG# 3362*/\n"
           "select l.id_lote_abate, l.numero_lote, l.sequencia, l.id_ordem_compra_gado,\n"
           "       substr(pkg_lote_abate.currais(l.id_lote_abate), 1, 40) as curral,\n"
           "       l.observacoes_acerto as observacao, o.observacao as observacao_ordem,\n"
           "       d.descricao as destino_abate,\n"
           "       coalesce(pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),\n"
           "                pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado)) as pecuarista,\n"
           "       pr.descricao as propriedade_rural, ci.nome as cidade, ci.uf,\n"
           "       l.data, l.data_inicio as hora_inicio, l.data_fim as hora_fim,\n"
           "       substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, l.id_lote_abate), 1, 200) as especie,\n"
           "       (select sum(lc.quantidade) from orbek_pec.lote_abate_curral lc\n"
           "         where lc.id_lote_abate = l.id_lote_abate) as quantidade_recebida\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "  left join orbek_pec.destino_abate d on d.id_destino_abate = o.id_destino_abate\n"
           "  left join orbek_pec.recebimento_gado rg\n"
           "    on rg.id_recebimento_gado = pkg_lote_abate.recebimento_lote(l.id_lote_abate)\n"
           "  left join orbek_pec.propriedade_rural pr\n"
           "    on pr.id_propriedade_rural = coalesce(rg.id_propriedade_rural, o.id_propriedade_rural)\n"
           "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
           " where l.id_lote_abate = :ID_LOTE_ABATE::double precision";
}

// Sums the advances of the batch's uncancelled settlements; without one it still returns a row,
// holding 0. SqlLoteAbatePreco does not read advances itself but subtracts the one given in its
// :ADIANTAMENTO parameter.
std::string SqlAdiantamentoAcerto() {
    return "/*PRG# 3362*/\n"
           "select coalesce(sum(a.valor_adiantamento), 0) as adiantamento\n"
           "  from orbek_pec.acerto_lote al\n"
           "  join orbek_pec.acerto a on a.id_acerto = al.id_acerto\n"
           " where al.id_lote_abate = :ID_LOTE_ABATE::double precision and coalesce(a.cancelado, 0) = 0";
}

// Looks for a settlement that is not cancelled, whether open or closed. That is wider than
// existe_acerto in SqlLoteAbate, which also asks for a closed one: a batch with an open settlement
// shows existe_acerto 0 and still gets a row here. RegraComandosLote needs this difference to
// block undoing a release.
std::string SqlVerificaAcerto() {
    return "/*PRG# 3362*/\n"
           "select a.id_acerto\n"
           "  from orbek_pec.acerto_lote al\n"
           "  join orbek_pec.acerto a on a.id_acerto = al.id_acerto\n"
           " where al.id_lote_abate = :ID_LOTE_ABATE::double precision and coalesce(a.cancelado, 0) = 0\n"
           " limit 1";
}

// Reads the negotiated price of a species from the order's items. When the species stands on
// several items, the one with the lowest id wins. A species that is not on the order gives no row
// at all, which is different from a row with a null price.
std::string SqlValorNegociado() {
    return "/*PRG# 3362*/\n"
           "select i.valor_arroba\n"
           "  from orbek_pec.item_ordem_compra_gado i\n"
           " where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           "   and i.id_especie_gado = :ID_ESPECIE_GADO::double precision\n"
           " order by i.id_item_ordem_compra_gado\n"
           " limit 1";
}

// Finds the price releases recorded for one batch-price row. No row means the price has not been
// released, the case in which ExigeLiberacaoPreco may demand a release.
std::string SqlLoteAbatePrecoLiberado() {
    return "/*PRG# 3362*/\n"
           "select l.id_lote_abate_preco_liberado, l.valor_unitario_liberado\n"
           "  from orbek_pec.lote_abate_preco_liberado l\n"
           " where l.id_lote_abate_preco = :ID_LOTE_ABATE_PRECO::double precision";
}

// Lists the species found on the order's producer invoices, so an order without invoice items
// gives an empty list. This source differs from SqlEspecieGadoPauta, which goes by what was
// weighed.
std::string SqlEspecieGado() {
    return "/*PRG# 3362*/\n"
           "select distinct e.id_especie_gado, e.descricao\n"
           "  from orbek_pec.nota_fiscal_produtor n\n"
           "  join orbek_pec.item_nota_fiscal_produtor i on i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor\n"
           "  join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado\n"
           " where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           " order by e.descricao";
}

// Lists the species of the weighing classifications over all batches of the order, not just the
// current one. Price rows without a classification contribute nothing, because the joins are
// inner.
std::string SqlEspecieGadoPauta() {
    return "/*PRG# 3362*/\n"
           "select distinct e.id_especie_gado, e.descricao\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate\n"
           "  join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = lp.id_classificacao_pesagem\n"
           "  join orbek_pec.especie_gado e on e.id_especie_gado = cp.id_especie_gado\n"
           " where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           " order by e.descricao";
}

// ---- Figures ----

double TotalPrecoLote(double PesoLiquido, double ValorUnitario, bool PorArroba) {
    // The same operations, in the same order, as pkg_lote_abate_preco.total_preco.
    return Arredonda(PesoLiquido * ValorUnitario / (PorArroba ? 15.0 : 1.0), 2);
}

// Net live weight: the percentage discount comes off first, the yield percentage applies to what
// is left, and the fixed weight discount is taken last, unscaled. 500 kg with a 2% discount gives
// 490, at 50% yield 245, less 5 kg 240. The result is not rounded, and a yield of 0 leaves just
// the negative fixed discount, so a full yield has to be passed as 100.
double PesoLiquidoVivo(double Peso, double DescontoEfetuado, double Aproveitamento, double DescontoPeso) {
    return (Peso - Peso * DescontoEfetuado / 100) * Aproveitamento / 100 - DescontoPeso;
}

// Repeats the unitario_calculado expression of SqlLoteAbatePreco for a row whose values are in
// memory. Discount and bonus are both taken on the negotiated price, not one on top of the other,
// and each is rounded to cents before it is applied. 250.00 with a 2.5% discount and a 1% bonus
// gives 250.00 - 6.25 + 2.50 = 246.25.
double UnitarioCalculado(double Negociado, double Desconto, const std::string& TipoBonus, double ValorBonus) {
    // Any type other than "V", an empty one included, is read as a percentage, as in the SQL. With
    // "V" and 3.00, the same example gives 246.75.
    const double bonus = TipoBonus == "V" ? ValorBonus : Negociado * ValorBonus / 100;
    return Negociado - Arredonda(Negociado * Desconto / 100, 2) + Arredonda(bonus, 2);
}

// ---- Checks ----

TrocaEspecie DecideTrocaEspecie(double ValidarCotaOC, double NotaAntes, double NotaAgora, double PautaAntes,
                                double PautaAgora) {
    // Compares the two species of a row before and after an edit and tells whether the negotiated
    // price must be read again, and for which species. A species of 0 stands for none.
    TrocaEspecie t;
    // With ValidarCotaOC at 2 a change of species has no effect on the price, so the result goes
    // back with its initial values.
    if (ValidarCotaOC == 2) return t;
    t.notaMudou = NotaAntes != NotaAgora;
    // A change of either species triggers the new read, even when the other one supplies the key.
    t.releNegociado = t.notaMudou || PautaAntes != PautaAgora;
    // The note species has priority and the price-list species serves only while the note one is
    // 0. With no note species and the price-list one going from 3 to 4, the read uses 4; with note
    // species 7 it uses 7. If both were cleared, especie ends as 0 and the read has no species to
    // look for.
    if (t.releNegociado) t.especie = NotaAgora != 0 ? NotaAgora : PautaAgora;
    return t;
}

bool ExigeLiberacaoPreco(double ValidarCotaOC, double UtilizaLiberacaoPreco, const std::string& Metodo,
                         double ValorUnitario, double UnitarioCalculado, bool PossuiPrecoLiberado) {
    // A release can be demanded only under ValidarCotaOC 1, and then either through the
    // price-release parameter or through method "F".
    if (ValidarCotaOC != 1 || !(UtilizaLiberacaoPreco == 1 || Metodo == "F")) return false;
    // Both values are rounded to six places so that binary residue does not count as a higher
    // price. Against a calculated 246.25, an adjusted 246.25 or less passes; 246.26 needs a
    // release unless the row already has one.
    return Arredonda(ValorUnitario, 6) > Arredonda(UnitarioCalculado, 6) && !PossuiPrecoLiberado;
}

// Tells how many heads one row adds to the sum of SqlTotalLoteAbatePreco, by the same tests on
// weight and type. That sum replaces a null settled count with the row's quantidade; here the
// caller must pass the count with this already done, as the quantidade_acerto column of
// SqlLoteAbatePreco has it.
double ContribuicaoCabecas(double Peso, const std::string& TipoPeso, bool PesoMortoOrdem, double QuantidadeAcerto) {
    // Only the first letter is compared, so both the stored 'V' or 'M' and the 'Vivo' or 'Morto'
    // returned by SqlLoteAbatePreco work. An empty type counts as carcass, like the coalesce in
    // the SQL.
    const char tipo = TipoPeso.empty() ? 'M' : TipoPeso[0];
    const char proprio = PesoMortoOrdem ? 'M' : 'V';
    return Peso != 0 && tipo == proprio ? QuantidadeAcerto : 0.0;
}

// Checks an edited row against the allowed heads without saving it first. The stored sum still
// holds the row's old count and lacks unsaved changes on other rows, so both are corrected before
// the new count is added.
bool ExcedeCabecas(double Permitido, double SomaGravada, double ContribuicaoGravadaLinha,
                   double DiferencaPendentesOutras, double QuantidadeAcertoLinha) {
    // With 20 stored, 8 of them from this row, and a pending change of -2 elsewhere, 10 heads
    // remain taken by the other rows. Leaving out the subtraction would count this row twice.
    const double liquidadas = SomaGravada - ContribuicaoGravadaLinha + DiferencaPendentesOutras;
    // Reaching the limit exactly is accepted. In the example with 20 allowed, 10 heads on the row
    // pass and 11 are refused.
    return Arredonda(liquidadas + QuantidadeAcertoLinha, 6) > Arredonda(Permitido, 6);
}

// A reason is asked for on carcass-weight orders when the parameter is on and the value really
// moved. Differences beyond the sixth decimal are ignored, and a lower price needs a reason just
// as a higher one does.
bool ExigeJustificativa(bool PesoMortoOrdem, double UtilizaMotivoReclassificacao, double ValorAntes, double ValorAgora) {
    return PesoMortoOrdem && UtilizaMotivoReclassificacao == 1 && Arredonda(ValorAntes, 6) != Arredonda(ValorAgora, 6);
}

// ---- Columns ----

namespace {

using C = ColunaPreco;

// Overwrites whatever an earlier step set for the listed columns. The rules below rely on this,
// with later and narrower calls correcting the broad ones before them.
void defineColunasLote(EstadoColunasPreco& e, std::initializer_list<ColunaPreco> colunas, bool editavel) {
    for (ColunaPreco c : colunas) e[c] = editavel;
}

// Quota check 1 without the price-release feature: no release could be recorded for a changed
// price, so the rules that call this keep the adjusted unit value locked.
bool semLiberacaoLote(const ContextoColunasPreco& c) {
    return c.validarCotaOC == 1 && c.utilizaLiberacaoPreco == 0;
}

// Rule U-entry: the adjusted unit value when the alteration mode starts.
bool unitarioEntradaLote(const ContextoColunasPreco& c, bool permiteUsuario) {
    // This lock comes first because neither the user's permission nor the discount control can
    // lift it.
    if (semLiberacaoLote(c)) return false;
    // Outside mode 2 the user's permission is not consulted; a controleDesconto of 0 is enough. In
    // mode 2 both are needed.
    if (c.validarCotaOC != 2) return c.controleDesconto == 0;
    return permiteUsuario && c.controleDesconto == 0;
}

// Rule U-scroll: the adjusted unit value on a later row of the alteration mode.
bool unitarioRolagemLote(const ContextoColunasPreco& c) {
    // Differs from the entry rule in mode 2 alone: here the column stays locked, with no
    // permission to open it. In the other modes both rules give the same answer.
    if (semLiberacaoLote(c)) return false;
    return c.validarCotaOC != 2 && c.controleDesconto == 0;
}

// Only locks, and does nothing for carcass-weight orders. Both column rules call it as their last
// step, since a later assignment could reopen what it closed.
void segmentaVivoLote(EstadoColunasPreco& e, const ContextoColunasPreco& c) {
    if (!c.pesoMortoOrdem && c.segmentarAcertoVivoDestino == 1)
        defineColunasLote(e, {C::Tipificacao, C::Quantidade, C::PesoBruto}, false);
}

}  // namespace

// Gives the state of the grid's columns when the focused row changes. In alteration mode it starts
// from the state that suits a carcass-weight order and then loosens or tightens it for live-weight
// ones; outside that mode just the adjusted unit value may open.
EstadoColunasPreco RegraColunasRolagem(const ContextoColunasPreco& c) {
    EstadoColunasPreco e;
    if (c.alteracao) {
        defineColunasLote(e, {C::Especie, C::DescTipificacao, C::PesoLiquido}, false);
        // Both species stay open until the batch is released for billing. The live-weight branches
        // below override part of this.
        defineColunasLote(e, {C::EspecieNota, C::EspeciePauta}, !c.loteLiberado);
        e[C::DescontoEfetuado] = c.controleDesconto == 0;
        defineColunasLote(e, {C::QuantidadeAcerto, C::ValorFunrural}, true);
        // For a carcass-weight order this is the final word on these columns: its unit value stays
        // locked while rows are scrolled in alteration mode.
        defineColunasLote(e, {C::ValorUnitario, C::PesoBruto, C::Classificacao, C::Tipificacao, C::Qualidade,
                              C::Quantidade},
                          false);
        // From here on the order is by live weight and the row type decides, since such an order
        // may hold carcass rows as well.
        if (!c.pesoMortoOrdem) {
            e[C::ValorUnitario] = unitarioRolagemLote(c);
            if (!c.linhaViva) {
                defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade, C::PesoBruto},
                                  false);
                // On a carcass row of a live-weight order the note species opens even after the
                // release, while the price-list species keeps the state set from loteLiberado.
                e[C::EspecieNota] = true;
            } else {
                // A live row opens both species whatever loteLiberado says, together with the
                // classification columns and the heads.
                defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade, C::EspecieNota,
                                      C::EspeciePauta},
                                  true);
                // Has to follow the call above, which opened Quantidade: when
                // pesagemItemRecebimento is not 0, weight and heads are closed again.
                defineColunasLote(e, {C::PesoBruto, C::Quantidade}, c.pesagemItemRecebimento == 0);
                // The condemned-row lock comes last so that it beats every opening above. The two
                // species, the funrural value and, where its own rule allows, the unit value
                // remain editable on such a row.
                if (c.condenacao)
                    defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade,
                                          C::DescontoEfetuado, C::QuantidadeAcerto},
                                      false);
            }
        }
    } else {
        defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade, C::PesoBruto}, false);
        // Outside alteration mode the price needs the context's permission flag and, in addition,
        // a quota mode that leaves it open: mode 2 locks it, and so does mode 1 without price
        // release. controleDesconto plays no part here.
        e[C::ValorUnitario] = c.permiteAlterarPrecos && !semLiberacaoLote(c) && c.validarCotaOC != 2;
    }
    e[C::Total] = false;
    // Runs for both modes, after all other assignments, so its locks hold.
    segmentaVivoLote(e, c);
    return e;
}

// Gives the column state at the moment alteration mode starts, and for carcass-weight orders also
// the permission to change prices. It differs from the scroll rule on purpose-built points such as
// the user's permission in mode 2, so the two cannot simply be merged.
EntradaAlteracaoPrecos RegraColunasEntrada(const ContextoColunasPreco& c, bool conectou, bool permiteUsuario) {
    EntradaAlteracaoPrecos r;
    EstadoColunasPreco& e = r.colunas;
    // Without a connection none of the columns is opened; the segment lock at the end is the
    // single step that still runs.
    if (conectou) {
        defineColunasLote(e, {C::Especie, C::DescTipificacao, C::PesoLiquido}, false);
        // loteLiberado is not looked at here: on entry both species open in every branch.
        defineColunasLote(e, {C::EspeciePauta, C::EspecieNota, C::QuantidadeAcerto, C::ValorFunrural}, true);
        e[C::DescontoEfetuado] = c.controleDesconto == 0;
        // A carcass row inside a live-weight order: its weight, heads and classification are
        // closed, and the unit value follows the entry rule.
        if (!c.pesoMortoOrdem && !c.linhaViva) {
            e[C::ValorUnitario] = unitarioEntradaLote(c, permiteUsuario);
            defineColunasLote(e, {C::PesoBruto, C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade}, false);
        } else if (!c.pesoMortoOrdem) {
            e[C::ValorUnitario] = unitarioEntradaLote(c, permiteUsuario);
            // Sets weight and heads by pesagemItemRecebimento. The branches below assign
            // Quantidade again, so in the end this value holds for PesoBruto alone.
            defineColunasLote(e, {C::PesoBruto, C::Quantidade}, c.pesagemItemRecebimento == 0);
            if (!c.condenacao) {
                defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade, C::QuantidadeAcerto},
                                  true);
                e[C::DescontoEfetuado] = c.controleDesconto == 0;
            } else {
                // A condemned row loses its classification, its heads and its discount, undoing
                // the openings made for all rows at the top.
                defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade,
                                      C::DescontoEfetuado, C::QuantidadeAcerto},
                                  false);
            }
        } else {
            defineColunasLote(e, {C::Classificacao, C::Tipificacao, C::Qualidade, C::Quantidade, C::PesoBruto}, false);
            // For carcass weight the user's permission counts in every quota mode, not just in
            // mode 2 as for live weight.
            const bool permite = permiteUsuario && c.controleDesconto == 0;
            // The flag is returned apart from the column because it leaves out the release lock:
            // in mode 1 without price release it can be true while ValorUnitario stays closed.
            r.permiteAlterarPrecos = permite;
            e[C::ValorUnitario] = permite && !semLiberacaoLote(c);
        }
        e[C::Total] = false;
    }
    // Placed outside the connection test and after all branches, so a segmented live-weight order
    // gets its columns locked in either case.
    segmentaVivoLote(e, c);
    return r;
}

// ---- Batch commands ----

bool PrecisaVerificarAcerto(const SituacaoFocoLote& s) {
    // Tells whether SqlVerificaAcerto has to be run before RegraComandosLote. These are exactly
    // the conditions of the one branch there that reads acertoNaoCancelado; if either side changes
    // alone, that branch could decide on a flag nobody filled.
    return s.haLote && !s.existeAcerto && (s.encerradoAbate || !s.pesoMortoOrdem) && s.liberado;
}

// Decides which commands the focused batch offers, from the strongest condition to the weakest: no
// batch, closed settlement, then slaughter and release state. Fields a branch does not assign keep
// the initial value given by ComandosLote.
ComandosLote RegraComandosLote(const SituacaoFocoLote& s) {
    ComandosLote c;
    if (!s.haLote) {
        c.alteraPrecos = c.geraPesagem = c.reclassificacao = c.romaneio = c.liberaFaturamento = false;
        c.comissao = false;
        return c;
    }
    // A closed settlement freezes the batch: prices, weighing, reclassification, release and
    // commission are off, while the documents and the settlement itself stay reachable.
    if (s.existeAcerto) {
        c.alteraPrecos = c.geraPesagem = c.reclassificacao = c.liberaFaturamento = false;
        c.comissao = false;
        c.romaneio = c.acerto = c.reciboUnico = true;
        return c;
    }
    // A carcass-weight order has to wait until its slaughter is closed, because its weights come
    // from there. A live-weight order is ready at once.
    const bool pronto = s.encerradoAbate || !s.pesoMortoOrdem;
    // Ready and not yet released: prices, negotiation data and commission are open, and the
    // release command is offered in its releasing mode.
    if (pronto && !s.liberado) {
        c.alteraPrecos = true;
        c.liberaFaturamento = true;
        c.modoLiberacao = true;
        c.dadosNegociacao = true;
        c.comissao = true;
    } else if (pronto) {
        c.alteraPrecos = false;
        // A released batch may be taken back only while no uncancelled settlement uses it. An open
        // settlement is enough to block this, although it does not set existeAcerto.
        c.liberaFaturamento = !s.acertoNaoCancelado;
        // The mode and the negotiation data change only when the release can be undone; otherwise
        // both keep their initial value, as the command is off anyway.
        if (!s.acertoNaoCancelado) {
            c.modoLiberacao = false;
            c.dadosNegociacao = false;
        }
        c.comissao = false;
    } else {
        c.alteraPrecos = c.liberaFaturamento = false;
        c.comissao = false;
    }
    // Shared by the three states above. They differ in prices, release and commission, but
    // weighing and documents are available in each.
    c.geraPesagem = c.romaneio = c.acerto = c.reciboUnico = true;
    return c;
}

// ---- Launching a batch ----

LancamentoLote LeLancamentoLote(double IdOrdemCompraGado) {
    db::Query q;
    // Both questions go in one statement of two exists tests, which returns exactly one row even
    // for an unknown order. That is why the fields below are read without testing for an empty
    // result.
    q.SQL().setText(
        "/*PRG# 3362*/ select exists (select 1 from orbek_pec.item_recebimento_gado i"
        "  join orbek_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado"
        " where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision) as recebida,"
        " exists (select 1 from orbek_pec.lote_abate l"
        " where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision) as tem_lote");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    q.Open();
    // The braces fill LancamentoLote by position, so its members have to stay in the order
    // received, then has a batch.
    return {q.FieldByName("RECEBIDA").asBoolean(), q.FieldByName("TEM_LOTE").asBoolean()};
}

std::optional<std::string> RecusaLancamentoLote(const LancamentoLote& l) {
    // An order that is both received and has a batch gets the message about the receipt, because
    // this test comes first. No text at all means the batch may be launched.
    if (l.recebida) return std::string(msg_lotes::OrdemRecebida);
    if (l.temLote) return std::string(msg_lotes::LoteExistente);
    return std::nullopt;
}

// ---- Reads ----

bool LoteLiberadoFaturamento(double IdLoteAbate) {
    db::Query q;
    // Either of the two release dates counts, the same pair that SqlLoteAbate joins into
    // data_liberacao_fat.
    q.SQL().setText(
        "/*PRG# 3362*/ select nvl(L.DATA_LIBERACAO_FAT, L.DATA_LIBERACAO_FAT_WF) as liberacao"
        "  from orbek_pec.lote_abate L where L.ID_LOTE_ABATE = :ID_LOTE_ABATE::double precision");
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    q.Open();
    // A batch that does not exist reads as not released, so false alone does not prove that the
    // batch is there.
    return !q.IsEmpty() && !q.FieldByName("LIBERACAO").isNull();
}

bool PermiteAlterarPrecosLote(db::Database& Banco, const std::string& Usuario) {
    // Without a user name the answer is no, and the database is not asked.
    if (Usuario.empty()) return false;
    // This read runs on the connection handed in by the caller, unlike the other reads here, which
    // build their query without naming one.
    db::Query q(Banco);
    // Upper and lower case do not matter, and blanks around the stored name are removed. The name
    // passed in is not trimmed, so the caller has to hand it over without surrounding blanks or no
    // row is found and the permission is denied.
    q.SQL().setText(
        "select 1 from orbek_rh.funcionario"
        " where upper(trim(username)) = upper(:USUARIO::varchar) and permite_alterar_precos_lote = 1");
    q.ParamByName("USUARIO").setAsString(Usuario);
    q.Open();
    return !q.IsEmpty();
}

}  // namespace orbek
