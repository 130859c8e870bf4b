/*
 * Loads the SQL behind the history of one receivable title: its receipts, totals, bordero,
 * conversions, commissions and cancelled settlements. Each Configura function gives
 * sqlHistoricoReceber a query name and the statement's lines; nothing here binds a parameter or
 * opens a query, so that is left to the caller. The title arrives as :sequencial or :CHAVE, except
 * in Q_Origem, which reads its conversions from orbek.clausula_in, and Q_Destino, which takes one
 * conversion. Q_ConfigOrbek returns columns named like two parameters of Q_Resumo, and Q_Conversao
 * returns the conversion numbers that the origin and destination lists work from.
 */
#include "receivables/titulo_receber_historico_sql.h"

#include <initializer_list>

namespace orbek {
namespace {

// Replaces whatever name and text the query had, so configuring the same query again does not pile
// up lines. Each literal becomes one line of the statement. The comma between literals matters:
// without it C++ joins two neighbours into a single line with no space between them, which still
// compiles but can break the SQL.
void sqlHistoricoReceber(db::Query& q, const char* nome, std::initializer_list<const char*> linhas) {
    q.setName(nome);
    q.SQL().Clear();
    for (const char* l : linhas) q.SQL().Add(l);
}

} // namespace

// Lists the title's receipts as four SELECTs joined by union all. The first one gives the result
// its column names, and the others match it by position only, so a column added or moved in one
// must change in all four, in the same place. The nulls and casts in the later branches fill
// columns that their source does not have. Only bank and cash receipts carry data_liquidacao,
// which is the bank movement's date or, without a movement, the receipt's own date.
void ConfiguraBaixaReceber(db::Query& q) {
    // The cheque branch uses inner joins, so it gives one row per linked cheque and none for a
    // receipt without a link. Invoice receipts come from the approved table plus the workflow rows
    // with situacao 'P', told apart by the situacao text. Their currency symbol is the title's own
    // when its index is one of the two configured foreign ones, otherwise the national one. The
    // last branch shows the title's data_baixa only when none of the three receipt tables has a
    // row for it; a workflow row does not suppress it. Missing banks become 0 and so sort first
    // within a date.
    sqlHistoricoReceber(
        q, "Q_Baixa",
        {"/*PRG #4050*/",
         "select x.* from (",
         // Bank and cash receipts.
         "select r.data, coalesce(m.data, r.data) as data_liquidacao, r.codigo_tipo_baixa as tipo_baixa,",
         "       tb.descricao::varchar(30) as descricao_baixa, m.codigo_especie_movimento::varchar(3) as especie,",
         "       coalesce(m.documento, '0')::varchar(40) as documento, coalesce(cc.codigo_banco, 0) as banco,",
         "       ag.codigo_agencia::varchar(10) as agencia, coalesce(cc.numero_conta, '0')::varchar(20) as conta,",
         "       'Aprovação'::varchar(20) as situacao,",
         "       pkg_titulo_receber.codigo_transacao(r.sequencial_titulo_receber, tb.tipo) as id_transacao_liquidacao,",
         "       i.cifra::varchar(3) as cifra, r.valor, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0) as acrescimos,",
         "       coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0) as descontos, r.valor_liquido, r.valor_cotacao,",
         "       r.usuario::varchar(30) as usuario, r.data_criacao, null::varchar(50) as numero_comprovante_retencao,",
         "       null::timestamp(0) as data_pagamento, null::varchar(30) as numero_fatura, null::varchar(240) as observacao",
         "  from orbek_fin.recebimento_titulo r",
         "  left join orbek_fin.movimento_bancario m on m.id_movimento_bancario = r.id_movimento_bancario",
         "  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = m.sequencial_conta_corrente",
         "  left join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia",
         "  left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = r.codigo_tipo_baixa",
         "  left join orbek_fin.indice i on i.codigo_indice = r.codigo_indice",
         " where r.sequencial_titulo_receber = :sequencial::double precision",
         "union all",
         // Pre-dated cheques.
         "select r.data, null, r.codigo_tipo_baixa, tb.descricao::varchar(30), 'PRE'::varchar(3),",
         "       c.numero_cheque::varchar(40), coalesce(c.codigo_banco, 0), c.agencia::varchar(10), c.conta::varchar(20),",
         "       'Aprovação'::varchar(20), pkg_titulo_receber.codigo_transacao(r.sequencial_titulo_receber, tb.tipo),",
         "       i.cifra::varchar(3), r.valor, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0),",
         "       coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0), r.valor_liquido, r.valor_cotacao, r.usuario::varchar(30),",
         "       r.data_criacao, null, null, null, null",
         "  from orbek_fin.recebimento_titulo_cheque r",
         "  join orbek_fin.link_recebimento_cheque l on l.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque",
         "  join orbek_fin.cheque_pre c on c.id_cheque_pre = l.id_cheque_pre",
         "  left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = r.codigo_tipo_baixa",
         "  left join orbek_fin.indice i on i.codigo_indice = r.codigo_indice",
         " where r.sequencial_titulo_receber = :sequencial::double precision",
         "union all",
         // Invoice receipts, approved and awaiting approval.
         "select f.data, null, f.codigo_tipo_baixa, tb.descricao::varchar(30), 'FAT'::varchar(3),",
         "       t.numero_titulo::varchar(40), 0, null::varchar(10), '0'::varchar(20), f.situacao::varchar(20),",
         "       pkg_titulo_receber.codigo_transacao(f.sequencial_titulo_receber, tb.tipo),",
         "       (case when t.codigo_indice in (cfg.moeda_estrangeira2, cfg.moeda_estrangeira1) then it.cifra else inac.cifra end)::varchar(3),",
         "       f.valor, coalesce(f.acrescimo1, 0) + coalesce(f.acrescimo2, 0), coalesce(f.desconto1, 0) + coalesce(f.desconto2, 0),",
         "       f.valor_liquido, f.valor_cotacao, f.usuario::varchar(30), f.data_criacao,",
         "       f.numero_comprovante_retencao::varchar(50), f.data_pagamento, f.numero_fatura::varchar(30),",
         "       substr(f.observacao, 1, 240)::varchar(240)",
         "  from (select a.id_recebimento_fatura, a.sequencial_titulo_receber, a.data, a.codigo_tipo_baixa, a.valor,",
         "               a.acrescimo1, a.acrescimo2, a.desconto1, a.desconto2, a.valor_liquido, a.valor_cotacao,",
         "               a.numero_comprovante_retencao, a.data_pagamento, a.numero_fatura, a.observacao, a.usuario,",
         "               a.data_criacao, 'Aprovação' as situacao",
         "          from orbek_fin.recebimento_fatura a",
         "         where a.sequencial_titulo_receber = :sequencial::double precision",
         "        union all",
         "        select w.id_recebimento_fatura_wf, w.sequencial_titulo_receber, w.data, w.codigo_tipo_baixa, w.valor,",
         "               w.acrescimo1, w.acrescimo2, w.desconto1, w.desconto2, w.valor_liquido, w.valor_cotacao,",
         "               w.numero_comprovante_retencao, w.data_pagamento, w.numero_fatura, w.observacao, w.usuario,",
         "               w.data_criacao, 'Aguardando Aprovação'",
         "          from orbek_ger.recebimento_fatura_wf w",
         "         where w.sequencial_titulo_receber = :sequencial::double precision and w.situacao = 'P') f",
         "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = f.sequencial_titulo_receber",
         "  left join orbek.config_orbek cfg on true",
         "  left join orbek_fin.indice it on it.codigo_indice = t.codigo_indice",
         "  left join orbek_fin.indice inac on inac.codigo_indice = cfg.moeda_nacional",
         "  left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = f.codigo_tipo_baixa",
         "union all",
         // The title's own settlement, when no receipt row records it.
         "select t.data_baixa, null, t.codigo_tipo_baixa, tb.descricao::varchar(30), 'BAI'::varchar(3),",
         "       t.numero_titulo::varchar(40), 0, null::varchar(10), '0'::varchar(20), 'Aprovação'::varchar(20),",
         "       pkg_titulo_receber.codigo_transacao(t.sequencial_titulo_receber, tb.tipo), i.cifra::varchar(3),",
         "       t.valor, 0, 0, t.valor_recebido, null, t.usuario_baixa::varchar(30), null, null, null, null, null",
         "  from orbek_fin.titulo_receber t",
         "  left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = t.codigo_tipo_baixa",
         "  left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice",
         " where t.sequencial_titulo_receber = :sequencial::double precision and t.data_baixa is not null",
         "   and not exists (select 1 from orbek_fin.recebimento_titulo r where r.sequencial_titulo_receber = t.sequencial_titulo_receber)",
         "   and not exists (select 1 from orbek_fin.recebimento_titulo_cheque r",
         "                    where r.sequencial_titulo_receber = t.sequencial_titulo_receber)",
         "   and not exists (select 1 from orbek_fin.recebimento_fatura r where r.sequencial_titulo_receber = t.sequencial_titulo_receber)",
         ") x",
         "order by x.data, x.banco"});
}

// Returns one configuration row with the currency indexes of the title's first and second receipts
// that are not in the national currency. Both subqueries need the same ordering, because offset 0
// and offset 1 pick neighbours from it; id_recebimento_titulo settles ties and the order of
// receipts without a bank movement. With fewer such receipts the column is null, and when that
// null is passed on to Q_Resumo its comparison matches no row and adds 0. Without a configuration
// row the result is empty.
void ConfiguraConfigOrbekReceber(db::Query& q) {
    // The test is distinct from rather than <> so that a receipt with a null index also counts as
    // not national; <> would drop it.
    sqlHistoricoReceber(
        q, "Q_ConfigOrbek",
        {"select coalesce(c.conta_moeda_internacional, 0) as conta_moeda_internacional,",
         "       (select r.codigo_indice from orbek_fin.recebimento_titulo r",
         "         where r.sequencial_titulo_receber = :sequencial::double precision",
         "           and r.codigo_indice is distinct from c.moeda_nacional",
         "         order by r.id_movimento_bancario nulls last, r.id_recebimento_titulo offset 0 limit 1) as moeda_internacional1,",
         "       (select r.codigo_indice from orbek_fin.recebimento_titulo r",
         "         where r.sequencial_titulo_receber = :sequencial::double precision",
         "           and r.codigo_indice is distinct from c.moeda_nacional",
         "         order by r.id_movimento_bancario nulls last, r.id_recebimento_titulo offset 1 limit 1) as moeda_internacional2",
         "  from orbek.config_orbek c limit 1"});
}

// Totals the title's receipts by currency. Each line of linhas puts its amount into national (vn),
// configured foreign (ve1, ve2), receipt currency (vi1, vi2) and vd columns, and the final select
// adds them up. With conta_moeda_internacional 0 the configured total wins unless it is zero: ve1
// of 500 gives 500, while ve1 of 0 and vi1 of 300 give 300. With another value only vi1 and vi2
// are used. Because of the group by, a title with no receipts returns no row at all, not a row of
// zeros.
void ConfiguraResumoReceber(db::Query& q) {
    // The lateral subquery is an aggregate, so it yields one row even without exchange movements
    // and keeps the invoice receipt in the result. Movements of 100 at 5.25 and 50 at 5.30 give
    // convertido 525 + 265 = 790 and valor 150. For a title that is not in the national currency
    // 790 goes to vn; vd receives 150 unless the index is 1, null or a configured foreign one.
    // Without movements vd is the net value divided by the rate, so 1000 at 5 gives 200, and a
    // zero rate becomes null, which sum ignores.
    sqlHistoricoReceber(
        q, "Q_Resumo",
        {"with cfg as (select coalesce(c.conta_moeda_internacional, 0) as cmi, c.moeda_nacional as n,",
         "                    coalesce(c.moeda_estrangeira1, 0) as e1, coalesce(c.moeda_estrangeira2, 0) as e2",
         "               from orbek.config_orbek c limit 1),",
         "     tit as (select t.codigo_indice as idx from orbek_fin.titulo_receber t",
         "              where t.sequencial_titulo_receber = :sequencial::double precision),",
         "     linhas as (",
         // Bank and cash receipts.
         "  select case when r.codigo_indice is not distinct from cfg.n then r.valor_liquido else 0 end as vn,",
         "         case when r.codigo_indice = cfg.e1 then r.valor_liquido else 0 end as ve1,",
         "         case when r.codigo_indice = cfg.e2 then r.valor_liquido else 0 end as ve2,",
         "         case when r.codigo_indice = :moeda_internacional1::double precision then r.valor_liquido else 0 end as vi1,",
         "         case when r.codigo_indice = :moeda_internacional2::double precision then r.valor_liquido else 0 end as vi2,",
         "         case when r.codigo_indice is not distinct from cfg.n then r.valor_liquido else 0 end as vd",
         "    from orbek_fin.recebimento_titulo r cross join cfg",
         "   where r.sequencial_titulo_receber = :sequencial::double precision",
         "  union all",
         // Cheques.
         "  select case when coalesce(r.codigo_indice, -1) not in (cfg.e1, cfg.e2) then r.valor_liquido else 0 end,",
         "         case when r.codigo_indice = cfg.e1 then r.valor_liquido else 0 end,",
         "         case when r.codigo_indice = cfg.e2 then r.valor_liquido else 0 end, 0, 0,",
         "         case when coalesce(r.codigo_indice, -1) not in (cfg.e1, cfg.e2) then r.valor_liquido else 0 end",
         "    from orbek_fin.recebimento_titulo_cheque r cross join cfg",
         "   where r.sequencial_titulo_receber = :sequencial::double precision",
         "  union all",
         // Invoice receipts, with or without an exchange-contract movement.
         "  select case when m.qtde > 0 and tit.idx is distinct from cfg.n then m.convertido",
         "              when coalesce(tit.idx, -1) not in (cfg.e1, cfg.e2) then f.valor_liquido else 0 end,",
         "         case when tit.idx = cfg.e1 then f.valor_liquido else 0 end,",
         "         case when tit.idx = cfg.e2 then f.valor_liquido else 0 end, 0, 0,",
         "         case when tit.idx in (cfg.e1, cfg.e2) then 0",
         "              when coalesce(tit.idx, 1) = 1 then f.valor_liquido",
         "              when m.qtde > 0 then m.valor",
         "              else f.valor_liquido / nullif(f.valor_cotacao, 0) end",
         "    from orbek_fin.recebimento_fatura f cross join cfg cross join tit",
         "    cross join lateral (select count(*) as qtde, coalesce(sum(mc.valor), 0) as valor,",
         "                               coalesce(sum(round((mc.valor * mc.taxa_conversao)::numeric, 2)), 0)::double precision as convertido",
         "                          from orbek_fin.movimento_contrato_cambio mc",
         "                         where mc.id_recebimento_fatura = f.id_recebimento_fatura) m",
         "   where f.sequencial_titulo_receber = :sequencial::double precision)",
         "select cfg.cmi as conta_moeda_internacional, sum(l.vn) as valor_liquido_n,",
         "       case when cfg.cmi = 0 then coalesce(nullif(sum(l.ve1), 0), sum(l.vi1)) else sum(l.vi1) end as valor_liquido_e1,",
         "       case when cfg.cmi = 0 then coalesce(nullif(sum(l.ve2), 0), sum(l.vi2)) else sum(l.vi2) end as valor_liquido_e2,",
         "       sum(l.vd) as valor_liquido_dolar",
         "  from linhas l cross join cfg",
         " group by cfg.cmi"});
}

// Reads the header of one bordero and needs two parameters: the bordero and the title. The inner
// join demands that the bordero's carteira equal what carteira_atual returns for the title, so a
// bordero under another carteira gives no row even though it exists. The other joins are left
// joins, so a missing bank, branch, account, product or factoring keeps the row.
void ConfiguraBorderoReceber(db::Query& q) {
    // Concatenating null gives null in PostgreSQL. The account and product texts therefore test
    // the joined key first and fall back to an empty string, while nome_banco and factoring stay
    // null when their row is missing. Bank code 12 named X reads '12 - X'.
    sqlHistoricoReceber(
        q, "Q_Bordero",
        {"/*PRG #4050*/",
         "select b.sequencial_bordero, b.sequencial_agencia, b.codigo_banco,",
         "       (trunc(b.codigo_banco)::bigint || ' - ' || bc.nome_banco)::varchar as nome_banco,",
         "       b.codigo_empresa_coligada, b.codigo_factoring,",
         "       (ca.carteira || ' - ' || coalesce(ca.descricao, ''))::varchar as carteira, b.codigo_empresa, b.taxa,",
         "       b.data_bordero as data, b.custo_registro, b.codigo_representante,",
         "       (select count(*) from orbek_fin.titulo_receber x where x.sequencial_bordero = b.sequencial_bordero) as qtd_titulos,",
         "       case when ag.sequencial_agencia is null then ''",
         "            else 'Agência: ' || ag.codigo_agencia || ' ' || coalesce(cc.nome, '') end::varchar as conta_corrente,",
         "       case when pf.id_produto_financeiro is null then ''",
         "            else trunc(pf.id_produto_financeiro)::bigint || ' - ' || coalesce(pf.descricao, '') end::varchar as produto_financeiro,",
         "       0::double precision as valor_taxa_banco, b.valor_bruto, b.valor_juros, b.valor_tarifa, b.recompra,",
         "       b.outras_taxas, coalesce(b.valor_liquido, 0) as valor_liquido,",
         "       (trunc(fa.codigo_factoring)::bigint || ' ' || coalesce(fa.nome, ''))::varchar as factoring",
         "  from orbek_fin.bordero b",
         "  join orbek_fin.carteira ca on ca.carteira = b.carteira",
         "                             and ca.carteira = orbek_fin.carteira_atual(:sequencial::double precision)",
         "  left join orbek_fin.banco bc on bc.codigo_banco = b.codigo_banco",
         "  left join orbek_fin.agencia ag on ag.sequencial_agencia = b.sequencial_agencia",
         "  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = b.sequencial_conta_corrente",
         "  left join orbek_fin.produto_financeiro pf on pf.id_produto_financeiro = b.id_produto_financeiro",
         "  left join orbek_fin.factoring fa on fa.codigo_factoring = b.codigo_factoring",
         " where b.sequencial_bordero = :sequencial_bordero::double precision"});
}

// Lists the conversions the title took part in, as origin ('O') or destination ('D'). The plain
// union removes duplicates, so a conversion that holds the title on both sides appears once; union
// all would list it twice.
void ConfiguraConversaoReceber(db::Query& q) {
    sqlHistoricoReceber(q, "Q_Conversao",
                        {"select i.sequencial_conversao from orbek_fin.item_conversao_receber i",
                         " where i.sequencial_titulo_receber = :sequencial::double precision and i.tipo = 'O'",
                         "union",
                         "select i.sequencial_conversao from orbek_fin.item_conversao_receber i",
                         " where i.sequencial_titulo_receber = :sequencial::double precision and i.tipo = 'D'",
                         "order by 1"});
}

// Takes no parameter: the conversion numbers must already be in orbek.clausula_in under chave 50
// when the query opens, and with no rows there the result is empty. The distinct keeps a title
// that is the origin of several of those conversions to one row.
void ConfiguraOrigemConversaoReceber(db::Query& q) {
    sqlHistoricoReceber(q, "Q_Origem",
                        {"select distinct v.codigo_empresa, v.sequencial_titulo_receber, v.descricao_indice, v.codigo_especie,",
                         "       v.numero_titulo, v.data_vencimento, v.valor",
                         "  from orbek_fin.item_conversao_receber i",
                         "  join orbek_fin.v_titulo_receber v on v.sequencial_titulo_receber = i.sequencial_titulo_receber",
                         " where i.tipo = 'O' and i.sequencial_conversao in (select numero from orbek.clausula_in where chave = 50)",
                         " order by v.codigo_empresa, v.sequencial_titulo_receber"});
}

// Works on a single conversion, passed as :conversao, unlike the origin list, which can cover
// several. It also returns codigo_empresa_local, which the origin list leaves out.
void ConfiguraDestinoConversaoReceber(db::Query& q) {
    sqlHistoricoReceber(q, "Q_Destino",
                        {"select v.codigo_empresa_local, v.codigo_empresa, v.sequencial_titulo_receber, v.descricao_indice,",
                         "       v.codigo_especie, v.numero_titulo, v.data_vencimento, v.valor",
                         "  from orbek_fin.item_conversao_receber i",
                         "  join orbek_fin.v_titulo_receber v on v.sequencial_titulo_receber = i.sequencial_titulo_receber",
                         " where i.tipo = 'D' and i.sequencial_conversao = :conversao::double precision",
                         " order by v.codigo_empresa, v.sequencial_titulo_receber"});
}

// Goes from the title to its items and back to every title on them, so the title itself is part of
// the list. If one item holds titles 10, 11 and 12, asking for 11 returns all three. Both levels
// test tipo_aviso 'B'; without the outer test, documents of another type on the same item would be
// listed too.
void ConfiguraOrigemSerasaReceber(db::Query& q) {
    sqlHistoricoReceber(q, "Q_OrigemSerasa",
                        {"select v.codigo_empresa, v.sequencial_titulo_receber, v.descricao_indice, v.codigo_especie,",
                         "       v.numero_titulo, v.data_vencimento, v.valor",
                         "  from orbek_fin.serasa_pefin_item_documento d",
                         "  join orbek_fin.v_titulo_receber v on v.sequencial_titulo_receber = d.sequencial_titulo_receber",
                         " where d.tipo_aviso = 'B'",
                         "   and d.id_serasa_pefin_item in (select x.id_serasa_pefin_item from orbek_fin.serasa_pefin_item_documento x",
                         "                                   where x.sequencial_titulo_receber = :sequencial::double precision",
                         "                                     and x.tipo_aviso = 'B')",
                         " order by v.codigo_empresa, v.sequencial_titulo_receber"});
}

// The quoted aliases are the result's field names, accents and spaces included, so code that looks
// up a field must use the same text. The title parameter is :CHAVE here. The left join keeps
// commission entries whose representative is not found, with a null "Razão Social".
void ConfiguraComissaoReceber(db::Query& q) {
    sqlHistoricoReceber(
        q, "Q_Comissao",
        {"select a.id_conta_corrente_agente as \"Conta Corrente Agente\", a.codigo_empresa as \"Empresa\",",
         "       a.data_criacao as \"Criação\", a.data_liberacao as \"Liberação\", a.status as \"Status\",",
         "       a.codigo_representante as \"Agente\", r.razao_social as \"Razão Social\",",
         "       a.codigo_especie_comissao as \"Cód. Especie Comissão\", a.descricao_especie_comissao as \"Descrição Espec. Comissão\",",
         "       a.documento as \"Documento\", a.valor_base as \"Valor Base\", a.aliquota as \"Aliquota\",",
         "       a.valor_comissao as \"Comissão\", a.tipo_comissao as \"Tipo Comissão\",",
         "       a.descricao_tipo_comissao as \"Descrição Tipo Comissão\", a.operacao as \"Operação\",",
         "       a.sequencial_pedido as \"Pedido\", a.codigo_instrucao as \"Cód. Instrução\",",
         "       a.descricao_instrucao as \"Descrição Instrução\", a.sequencial_titulo_pagar as \"Titulo Pagar\",",
         "       a.emissao_titulo_pagar as \"Emissão Titulo Pagar\", a.vencimento_titulo_pagar as \"Vencimento Titulo Pagar\"",
         "  from orbek_fin.v_titulo_conta_corrente_agente a",
         "  left join orbek_fin.representante r on r.codigo_representante = a.codigo_representante",
         " where a.sequencial_titulo_receber = :CHAVE::double precision",
         " order by a.id_conta_corrente_agente"});
}

// Finds the titles that received this one's value through a conversion whose settlement type has
// gerar_estorno_comissao 2. It starts from the title as origin, then joins the same conversion's
// destination rows. If title 100 is converted into 100 and 101, only 101 is returned, because the
// last condition leaves out the title itself. The distinct covers a destination reached through
// more than one conversion.
void ConfiguraComissaoTransferidaReceber(db::Query& q) {
    sqlHistoricoReceber(q, "Q_Comissao_Transferida",
                        {"select distinct t.numero_titulo, t.sequencial_titulo_receber",
                         "  from orbek_fin.item_conversao_receber o",
                         "  join orbek_fin.conversao_receber c on c.sequencial_conversao = o.sequencial_conversao",
                         "  join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = c.codigo_tipo_baixa",
                         "  join orbek_fin.item_conversao_receber d on d.sequencial_conversao = o.sequencial_conversao and d.tipo = 'D'",
                         "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = d.sequencial_titulo_receber",
                         " where o.sequencial_titulo_receber = :sequencial::double precision and o.tipo = 'O'",
                         "   and tb.gerar_estorno_comissao = 2",
                         "   and d.sequencial_titulo_receber <> :sequencial::double precision",
                         " order by t.sequencial_titulo_receber"});
}

// Also takes the title as :CHAVE and exposes its quoted aliases as field names. Rows come oldest
// cancellation first.
void ConfiguraHistCancelamentoBaixaReceber(db::Query& q) {
    sqlHistoricoReceber(q, "Q_HistCancelamentoBaixa",
                        {"select c.sequencial_titulo_receber as \"Título\", c.data_cancelamento as \"Cancelamento\",",
                         "       c.usuario as \"Usuário\", c.data_baixa as \"Baixa\", c.valor as \"Valor\"",
                         "  from orbek_fin.v_cancelamento_tit_receber c",
                         " where c.sequencial_titulo_receber = :CHAVE::double precision",
                         " order by c.data_cancelamento"});
}

} // namespace orbek
