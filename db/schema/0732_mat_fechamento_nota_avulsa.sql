-- A stand-alone note's tax lines, closing and freight spread: the columns the tax-line list and its
-- dialog edit, the divergences' two values, and the STAND-INs of the main ERP's procedures the
-- record form calls (docs/hooks.md). No commit here: the caller's transaction decides.

-- A tax line's nature of operation, remark, corresponding rate and origin ('A' generated).
alter table orbek_fis.tributacao_saida
  add column if not exists codigo_natureza_operacao double precision,
  add column if not exists observacoes              varchar(200),
  add column if not exists aliquota_icms_corresp    double precision,
  add column if not exists origem                   varchar(1);
-- saida 1: a tax an outgoing note carries.
alter table orbek_fis.tipo_imposto add column if not exists saida double precision default 0;
-- The two values a divergence found disagreeing.
alter table orbek_mat.nota_saida_divergencia
  add column if not exists valor_a double precision,
  add column if not exists valor_b double precision;
-- An item's share of the note's freight (rateio_valor_frete writes it).
alter table orbek_mat.item_nota_servico add column if not exists valor_frete double precision default 0;

-- STAND-IN: the note's generated lines (origem 'A') made again from its items, one per nature of
-- operation, tax and rate, from the columns the item form writes: ICMS (1) from the items' ICMS
-- base, rate and value (base_calculo_icms, icms, valor_icms_nfe; a deferred ICMS keeps its base
-- with the value left to pay), IPI (2) from their IPI (base_calculo_ipi, ipi, ipi_valor). A line
-- with base and value 0 is not written; a line without rate is exempt (2). Lines typed by hand
-- stay.
create or replace function pkg_tributacao_saida.gera_tributacao_nota_avulsa(p_sequencial_nota double precision)
returns void language plpgsql as $$
begin
  if not exists (select 1 from orbek_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota) then
    raise exception 'Nota de saída % não encontrada.', p_sequencial_nota;
  end if;
  delete from orbek_fis.tributacao_saida where sequencial_nota_saida = p_sequencial_nota and origem = 'A';
  insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
         codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado, valor_imposto, origem)
  select nextval('orbek_fis.sq_tributacao_saida'), p_sequencial_nota, t.natureza, t.imposto,
         case when t.aliquota > 0 then 1 else 2 end, t.base, t.aliquota, t.valor, t.valor, 'A'
    from (select i.codigo_natureza_operacao natureza, 1 imposto, coalesce(i.icms, 0) aliquota,
                 sum(round(coalesce(i.base_calculo_icms, 0)::numeric, 2))::double precision base,
                 sum(round(coalesce(i.valor_icms_nfe, 0)::numeric, 2))::double precision valor
            from orbek_mat.item_nota_servico i where i.sequencial_nota_saida = p_sequencial_nota
           group by i.codigo_natureza_operacao, coalesce(i.icms, 0)
          union all
          select i.codigo_natureza_operacao, 2, coalesce(i.ipi, 0),
                 sum(round(coalesce(i.base_calculo_ipi, i.valor_total, 0)::numeric, 2))::double precision,
                 sum(round(coalesce(i.ipi_valor, 0)::numeric, 2))::double precision
            from orbek_mat.item_nota_servico i where i.sequencial_nota_saida = p_sequencial_nota
           group by i.codigo_natureza_operacao, coalesce(i.ipi, 0) having sum(coalesce(i.ipi_valor, 0)) <> 0) t
   where t.base <> 0 or t.valor <> 0
   order by t.natureza, t.imposto, t.aliquota;
end $$;

-- The products value of an item as the note's products total takes it, to the cent (halves away
-- from zero on the value's decimal digits): its total on a complementary note of a category that
-- types item totals, else weight times unit price for the unit "KG", else quantity times unit
-- price.
create or replace function pkg_nota_saida.valor_produto_item(p_item orbek_mat.item_nota_servico,
                                                             p_por_total boolean)
returns numeric language sql immutable as $$
  select round(case when p_por_total then coalesce(p_item.valor_total, 0)
                    when upper(trim(coalesce(p_item.codigo_unidade_medida, ''))) = 'KG'
                      then coalesce(p_item.peso, 0) * coalesce(p_item.valor_unitario, 0)
                    else coalesce(p_item.quantidade, 0) * coalesce(p_item.valor_unitario, 0) end::numeric, 2)
$$;

-- STAND-IN: the checks of a stand-alone note before it is closed. The note's divergences are
-- written again: no items; the items' products values (gross, each to the cent, as the note's
-- products total adds them) differing from the note's products total; the note's receivable
-- titles (when it has any) differing from its total. Without divergences the note's electronic
-- note is created or refreshed (pkg_nota_fiscal.gerar_nfe, origin 'F') with its items
-- (pkg_item_nota.gerar_item_nfe, origin 'A').
create or replace function pkg_nota_saida.validar_nota_avulsa(p_sequencial_nota double precision)
returns void language plpgsql as $$
declare
  n        record;
  v_total  boolean;
  v_itens  double precision;
  v_soma   double precision;
  v_tits   double precision;
  v_valor  double precision;
  v_nfe    double precision;
begin
  select * into n from orbek_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota for update;
  if not found then
    raise exception 'Nota de saída % não encontrada.', p_sequencial_nota;
  end if;
  select coalesce(c.nota_complemento, 0) = 1 and coalesce(c.lancar_item_valor_total, 0) <> 0 into v_total
    from orbek_ven.categoria_pedido c where c.sequencial_categoria_pedido = n.sequencial_categoria_pedido;
  delete from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = p_sequencial_nota;
  select count(*), coalesce(sum(pkg_nota_saida.valor_produto_item(i, coalesce(v_total, false))), 0)::double precision
    into v_itens, v_soma
    from orbek_mat.item_nota_servico i where i.sequencial_nota_saida = p_sequencial_nota;
  if v_itens = 0 then
    insert into orbek_mat.nota_saida_divergencia (sequencial_nota_saida, descricao, valor_a, valor_b)
    values (p_sequencial_nota, 'Nota fiscal sem itens.', 0, 0);
  elsif v_soma <> round(coalesce(n.total_produtos, 0)::numeric, 2)::double precision then
    insert into orbek_mat.nota_saida_divergencia (sequencial_nota_saida, descricao, valor_a, valor_b)
    values (p_sequencial_nota, 'Total dos produtos da nota difere da soma dos itens.', n.total_produtos, v_soma);
  end if;
  select count(*), round(coalesce(sum(valor), 0)::numeric, 2)::double precision into v_tits, v_valor
    from orbek_fin.titulo_receber where sequencial_nota_saida = p_sequencial_nota;
  if v_tits > 0 and v_valor <> round(coalesce(n.valor_total, 0)::numeric, 2)::double precision then
    insert into orbek_mat.nota_saida_divergencia (sequencial_nota_saida, descricao, valor_a, valor_b)
    values (p_sequencial_nota, 'Valor total da nota difere da soma dos títulos.', n.valor_total, v_valor);
  end if;
  if not exists (select 1 from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = p_sequencial_nota) then
    v_nfe := pkg_nota_fiscal.gerar_nfe(p_sequencial_nota, 'F');
    -- Its items as the note has them now: each refreshed, those removed from the note dropped.
    -- An item without its product's (or service's) code gets none: the NF-e text refuses the
    -- note at its send, naming what its items lack.
    delete from orbek_nfe.item_nota e
     where e.id_nota_fiscal = v_nfe and e.origem_item = 'A'
       and not exists (select 1 from orbek_mat.item_nota_servico i
                        where i.sequencial_item_nota_servico = e.sequencial_item
                          and i.sequencial_nota_saida = p_sequencial_nota
                          and coalesce(nullif(trim(i.codigo_produto), ''), trunc(i.codigo_material)::bigint::text) is not null);
    perform pkg_item_nota.gerar_item_nfe(i.sequencial_item_nota_servico, 'A')
       from orbek_mat.item_nota_servico i
      where i.sequencial_nota_saida = p_sequencial_nota
        and coalesce(nullif(trim(i.codigo_produto), ''), trunc(i.codigo_material)::bigint::text) is not null;
  end if;
end $$;

-- STAND-IN: the note's freight spread over its items by their totals, in cents
-- (partes_por_total_itens).
create or replace function pkg_item_nota_servico.rateio_valor_frete(p_sequencial_nota double precision)
returns void language plpgsql as $$
declare
  v_frete numeric;
begin
  select round(coalesce(frete, 0)::numeric, 2) into v_frete
    from orbek_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota;
  if not found then
    raise exception 'Nota de saída % não encontrada.', p_sequencial_nota;
  end if;
  update orbek_mat.item_nota_servico i set valor_frete = p.parte
    from pkg_item_nota_servico.partes_por_total_itens(p_sequencial_nota, v_frete) p
   where i.sequencial_item_nota_servico = p.sequencial_item_nota_servico;
end $$;
