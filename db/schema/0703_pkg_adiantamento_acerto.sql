-- The advances still open for a rancher at a settlement: the order's own advances, the advances
-- of the rancher group's other orders and the rancher group's financial advance titles, each with
-- what is left of it once the chosen, applied and refunded parts are taken off. One routine serves
-- the discounts dialog (every open advance) and the leaving check (only the paid ones issued by the
-- settlement's entry date).
--
-- Matching an applied row ad with an order advance a: by the advance's own key when the row names
-- it (id_adiantamento_compra_gado), else by the advance's payable title. Commitments are compared
-- with nvl(…, 0), as the work rows and the applied rows store a missing commitment either way.

-- ---- Receivable titles ----
-- What was still owed of a receivable title on a day: 0 when it was settled by then, else its value
-- less rebate and receipts.
create or replace function pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber double precision,
                                                           p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce((select case when t.data_baixa is not null and trunc(t.data_baixa) <= trunc(p_data) then 0
                               else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                                             - coalesce(t.valor_recebido, 0), 0) end
                     from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- The face value received of a receivable title (interest and fines left out): its value less
-- rebate less what is still open.
create or replace function pkg_titulo_receber.valor_recebido_nominal(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                                   - pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber), 0)
                     from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- The rancher's suppliers: the code itself and the suppliers of the rancher's entity (the list
-- names the rancher by the entity's code), then every supplier of the same head office and the
-- head office itself.
create or replace function pkg_acerto.grupo_fornecedor(p_codigo_fornecedor double precision)
returns setof double precision
language sql stable as $$
  with base as (
    select f.codigo_fornecedor, f.cgc_matriz
      from orbek_mat.fornecedor f
     where f.codigo_fornecedor = p_codigo_fornecedor
        or f.id_entidade in (select e.id_entidade from orbek_ven.entidade e where e.codigo_entidade = p_codigo_fornecedor)
  )
  select p_codigo_fornecedor
  union
  select codigo_fornecedor from base
  union
  select f.codigo_fornecedor
    from base r
    join orbek_mat.fornecedor f on f.cgc_matriz = r.cgc_matriz or f.cgc = r.cgc_matriz
   where nullif(btrim(r.cgc_matriz), '') is not null
$$;

-- What the supplier has refunded of an order advance's payable title (value less what was still
-- open today of each refund receivable), counted only for a title of origin "A" not refused in
-- approval, with a cost line on an existing commitment, of a supplier advance that is no trip
-- advance.
create or replace function pkg_acerto.ressarcimento_recebido_adiantamento(p_sequencial_titulo_pagar double precision)
returns double precision
language sql stable as $$
  select coalesce((select sum(coalesce(r.valor, 0) - pkg_titulo_receber.valor_aberto(r.sequencial_titulo_receber,
                                                                                       localtimestamp(0)))
                     from orbek_fin.titulo_pagar tp
                     join orbek_fin.adiantamento_fornecedor af on af.sequencial_titulo_pagar = tp.sequencial_titulo_pagar
                     join orbek_fin.adiantamento_resarcimento ar on ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor
                     join orbek_fin.titulo_receber r on r.sequencial_titulo_receber = ar.sequencial_titulo_receber
                    where tp.sequencial_titulo_pagar = p_sequencial_titulo_pagar
                      and tp.origem = 'A' and nvl(tp.situacao_aprovacao, ' ') <> 'R'
                      and exists (select 1 from orbek_fin.custo_titulo_pagar c
                                    join orbek_ger.empenho e on e.codigo_empenho = c.codigo_empenho
                                   where c.sequencial_titulo_pagar = tp.sequencial_titulo_pagar)
                      and not exists (select 1 from orbek_ven.adiantamento_viagem v
                                       where v.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor)), 0)
$$;

-- What of an order advance is applied to entry notes of settlements (through the settlement's notes
-- or its own entry note) and directly to other settlements ("R").
create or replace function pkg_acerto.adiantamento_aplicado(p_id_adiantamento_compra_gado double precision)
returns double precision
language sql stable as $$
  select coalesce((select sum(coalesce(ad.valor, 0))
                     from orbek_pec.adiantamento_compra_gado a
                     join orbek_pec.adiantamento_nota_entrada ad
                       on nvl(ad.codigo_empenho, 0) = nvl(a.codigo_empenho, 0)
                      and nvl(ad.id_adiantamento_compra_gado, ad.sequencial_titulo_pagar)
                          = case when ad.id_adiantamento_compra_gado is null then a.sequencial_titulo_pagar
                                 else a.id_adiantamento_compra_gado end
                    where a.id_adiantamento_compra_gado = p_id_adiantamento_compra_gado
                      and (exists (select 1 from orbek_pec.acerto_nota_fiscal n
                                     join orbek_pec.acerto ac on ac.id_acerto = n.id_acerto
                                    where n.sequencial_nota_entrada = ad.sequencial_nota_entrada)
                        or exists (select 1 from orbek_pec.acerto ac
                                    where ac.sequencial_nota_entrada = ad.sequencial_nota_entrada)
                        or exists (select 1 from orbek_pec.acerto ac
                                    where ac.id_acerto = ad.id_acerto and ac.situacao_acerto = 'R'))), 0)
$$;

-- p_pendentes 0: every open advance (the discounts dialog); 1: only paid financial titles and
-- advances issued by p_data (the settlement's entry date), the leaving check's pending advances.
create or replace function pkg_acerto.adiantamentos_abertos(
  p_id_ordem_compra_gado double precision, p_codigo_fornecedor double precision,
  p_codigo_empresa double precision, p_data timestamp, p_pendentes double precision)
returns table (chave double precision, valor double precision, ressarcimento_aberto double precision,
               tipo varchar, desc_tipo varchar, descricao_empenho varchar, codigo_empenho double precision,
               descricao varchar, titulo_pagar double precision, codigo_empresa double precision,
               sequencial_titulo_pagar double precision, data_emissao timestamp, valor_total double precision)
language sql stable as $$
  with grupo as (select g as codigo_fornecedor from pkg_acerto.grupo_fornecedor(p_codigo_fornecedor) g),
  ordem as (
    -- The order's own advances, and the paid-by-title advances of the group's other orders of the
    -- company that have a settlement (no ICMS advance of another order).
    select a.id_adiantamento_compra_gado, a.id_ordem_compra_gado, a.sequencial_titulo_pagar, a.codigo_empenho,
           a.valor, a.tipo,
           (a.id_ordem_compra_gado = p_id_ordem_compra_gado) as propria
      from orbek_pec.adiantamento_compra_gado a
      join orbek_fin.banco b on b.codigo_banco = a.codigo_banco
     where a.id_ordem_compra_gado = p_id_ordem_compra_gado
    union all
    select a.id_adiantamento_compra_gado, a.id_ordem_compra_gado, a.sequencial_titulo_pagar, a.codigo_empenho,
           a.valor, a.tipo, false
      from orbek_pec.adiantamento_compra_gado a
      join orbek_fin.banco b on b.codigo_banco = a.codigo_banco
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
      join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario
     where a.id_ordem_compra_gado <> p_id_ordem_compra_gado
       and o.codigo_empresa = p_codigo_empresa
       and a.sequencial_titulo_pagar is not null
       and nvl(a.tipo, ' ') <> 'ICMS COMPRA'
       and (e.codigo_entidade in (select codigo_fornecedor from grupo)
            or exists (select 1 from orbek_mat.fornecedor f where f.id_entidade = e.id_entidade
                          and f.codigo_fornecedor in (select codigo_fornecedor from grupo)))
       and exists (select 1 from orbek_pec.acerto ac
                    where ac.id_ordem_compra_gado = a.id_ordem_compra_gado and nvl(ac.cancelado, 0) = 0)
  ),
  linhas as (
    select nvl(a.sequencial_titulo_pagar, a.id_adiantamento_compra_gado) as chave,
           coalesce(a.valor, 0)
             - coalesce((select sum(coalesce(t.valor, 0)) from orbek_pec.temp_adiantamento_nota_entrada t
                          where nvl(t.codigo_empenho, 0) = nvl(a.codigo_empenho, 0)
                            and t.id_adiantamento_compra_gado = nvl(a.sequencial_titulo_pagar, a.id_adiantamento_compra_gado)
                            and (not a.propria or t.id_ordem_compra_gado = p_id_ordem_compra_gado)), 0)
             - pkg_acerto.adiantamento_aplicado(a.id_adiantamento_compra_gado)
             - case when a.sequencial_titulo_pagar is null then 0
                    else pkg_acerto.ressarcimento_recebido_adiantamento(a.sequencial_titulo_pagar) end as valor,
           0::double precision as ressarcimento_aberto,
           a.tipo::varchar as tipo,
           ('ORDEM COMPRA - ' || case when a.propria then coalesce(a.tipo, '')
                                      else a.id_ordem_compra_gado::bigint::text end)::varchar as desc_tipo,
           case when em.codigo_empenho is null then null
                else lpad(em.codigo_empenho::bigint::text, 8, '0') || ' - ' || coalesce(em.descricao, '') end::varchar
             as descricao_empenho,
           a.codigo_empenho,
           em.descricao::varchar as descricao,
           case when a.sequencial_titulo_pagar is not null then 1 else 0 end::double precision as titulo_pagar,
           p_codigo_empresa as codigo_empresa,
           a.sequencial_titulo_pagar,
           coalesce(tp.data_emissao, p_data) as data_emissao
      from ordem a
      left join orbek_ger.empenho em on em.codigo_empenho = a.codigo_empenho
      left join orbek_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = a.sequencial_titulo_pagar
    union all
    -- The group's financial advance titles that no order advance stands for.
    select tp.sequencial_titulo_pagar,
           coalesce(tp.valor, 0) - pkg_titulo_pagar.valorcompensacaoadiantamento(tp.sequencial_titulo_pagar)
             - x.escolhido - x.aplicado - x.recebido,
           x.aberto,
           'FINANCEIRO'::varchar, 'FINANCEIRO'::varchar,
           case when em.codigo_empenho is null then null
                else lpad(em.codigo_empenho::bigint::text, 8, '0') || ' - ' || coalesce(em.descricao, '') end::varchar,
           tp.codigo_empenho,
           em.descricao::varchar,
           1::double precision,
           p_codigo_empresa,
           tp.sequencial_titulo_pagar,
           tp.data_emissao
      from orbek_fin.titulo_pagar tp
      left join orbek_ger.empenho em on em.codigo_empenho = tp.codigo_empenho
      cross join lateral (
        select coalesce((select sum(coalesce(t.valor, 0)) from orbek_pec.temp_adiantamento_nota_entrada t
                          where t.id_adiantamento_compra_gado = tp.sequencial_titulo_pagar), 0) as escolhido,
               coalesce((select sum(coalesce(ad.valor, 0)) from orbek_pec.adiantamento_nota_entrada ad
                          where ad.sequencial_titulo_pagar = tp.sequencial_titulo_pagar), 0) as aplicado,
               coalesce((select sum(pkg_titulo_receber.valor_recebido_nominal(ar.sequencial_titulo_receber))
                           from orbek_fin.adiantamento_fornecedor af
                           join orbek_fin.adiantamento_resarcimento ar on ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor
                          where af.sequencial_titulo_pagar = tp.sequencial_titulo_pagar), 0) as recebido,
               coalesce((select sum(pkg_titulo_receber.valor_aberto(ar.sequencial_titulo_receber))
                           from orbek_fin.adiantamento_fornecedor af
                           join orbek_fin.adiantamento_resarcimento ar on ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor
                          where af.sequencial_titulo_pagar = tp.sequencial_titulo_pagar), 0) as aberto,
               coalesce((select sum(coalesce(v.valor_pago, 0)) from orbek_mat.vencimentos_nota v
                          where v.sequencial_titulo_pagar = tp.sequencial_titulo_pagar), 0) as pago_notas,
               exists (select 1 from orbek_mat.vencimentos_nota v
                        where v.sequencial_titulo_pagar = tp.sequencial_titulo_pagar) as com_parcela
      ) x
     where tp.origem = 'A'
       and tp.codigo_fornecedor in (select codigo_fornecedor from grupo)
       and exists (select 1 from orbek_fin.adiantamento_fornecedor af
                    where af.sequencial_titulo_pagar = tp.sequencial_titulo_pagar
                      and af.codigo_empresa = p_codigo_empresa)
       and not exists (select 1 from orbek_pec.adiantamento_compra_gado a
                        where a.sequencial_titulo_pagar = tp.sequencial_titulo_pagar)
       and ((not x.com_parcela and tp.sequencial_nota_entrada is null)
            or coalesce(tp.valor, 0) > x.pago_notas + x.recebido)
       and coalesce(tp.valor, 0) > x.aplicado + x.escolhido
       and (p_pendentes = 0 or tp.data_baixa is not null)
  )
  select l.chave, round(l.valor::numeric, 2)::double precision, round(l.ressarcimento_aberto::numeric, 2)::double precision,
         l.tipo, l.desc_tipo, l.descricao_empenho, l.codigo_empenho, l.descricao, l.titulo_pagar, l.codigo_empresa,
         l.sequencial_titulo_pagar, l.data_emissao,
         round((sum(l.valor) over ())::numeric, 2)::double precision
    from linhas l
   where round((l.valor - l.ressarcimento_aberto)::numeric, 2) > 0
     and (p_pendentes = 0 or trunc(l.data_emissao) <= trunc(p_data))
   order by l.desc_tipo, l.chave
$$;

grant execute on function pkg_acerto.grupo_fornecedor(double precision),
  pkg_acerto.ressarcimento_recebido_adiantamento(double precision),
  pkg_acerto.adiantamento_aplicado(double precision),
  pkg_acerto.adiantamentos_abertos(double precision, double precision, double precision, timestamp, double precision)
  to public;
