-- Functions and views of the receivable title detail: the extended due date, the title's current
-- portfolio and description, the transaction code of a settlement, the titles as the conversion
-- tab lists them, the agents' commissions and the cancelled settlements.

-- The due date moved to the next business day of the company (the date itself when it is one).
create or replace function pkg_financeiro.vencimento_prorrogado(p_codigo_empresa double precision, p_data timestamp)
returns timestamp(0)
language sql stable as $$ select pkg_financeiro.dia_util(p_codigo_empresa, p_data) $$;

-- The portfolio a title is in now: its own, else the one of its bordero.
create or replace function orbek_fin.carteira_atual(p_sequencial_titulo_receber double precision)
returns varchar
language sql stable as $$
  select coalesce(t.carteira, b.carteira)
    from orbek_fin.titulo_receber t
    left join orbek_fin.bordero b on b.sequencial_bordero = t.sequencial_bordero
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

-- The description of a receivable title: its client's name, else its commitment's description.
create or replace function orbek_fin.descricao_titulo_receber(p_sequencial_titulo_receber double precision)
returns varchar
language sql stable as $$
  select coalesce(c.nome_cliente, e.descricao)::varchar
    from orbek_fin.titulo_receber t
    left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente
    left join orbek_ger.empenho e on e.codigo_empenho = t.codigo_empenho
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

-- The transaction code of a title's settlement of a kind: the title's company, the settlement type
-- letter and the title's key ("1-B-6001"); null without a kind.
create or replace function pkg_titulo_receber.codigo_transacao(p_sequencial_titulo_receber double precision, p_tipo varchar)
returns varchar
language sql stable as $$
  select case when p_tipo is null then null
              else trunc(t.codigo_empresa)::bigint || '-' || p_tipo || '-' || trunc(t.sequencial_titulo_receber)::bigint end
    from orbek_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

-- Receivable titles with the descriptions the conversion tab shows.
create or replace view orbek_fin.v_titulo_receber as
  select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local, t.numero_titulo, t.data_vencimento,
         t.valor, t.codigo_indice, i.descricao as descricao_indice, es.codigo_especie
    from orbek_fin.titulo_receber t
    left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice
    left join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = t.sequencial_especie_titulo;

create or replace view orbek_fin.v_titulo_conta_corrente_agente as
  select a.* from orbek_fin.titulo_conta_corrente_agente a;

create or replace view orbek_fin.v_cancelamento_tit_receber as
  select c.sequencial_titulo_receber, c.data_cancelamento, c.usuario, c.data_baixa, c.valor
    from orbek_fin.cancelamento_baixa_receber c;
