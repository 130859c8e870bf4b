-- Stand-ins of the note package's procedures that the outgoing-note record form calls.

-- Stand-in of the note package's taxation: one ICMS row per rate of the note's items (base: the
-- items' totals net of their discount and reduced by the item's reduction). The plant's package
-- replaces it.
create or replace procedure pkg_nota_saida.tributacao(p_sequencial_nota_saida double precision)
language plpgsql as $$
begin
  delete from orbek_fis.tributacao_saida where sequencial_nota_saida = p_sequencial_nota_saida;
  insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,
         codigo_tipo_tributacao, base_calculo, aliquota, valor_imposto, imposto_debitado)
  select nextval('orbek_fis.sq_tributacao_saida'), p_sequencial_nota_saida, 1,
         case when aliquota > 0 then 1 else 2 end, base, aliquota, round((base * aliquota / 100)::numeric, 2),
         round((base * aliquota / 100)::numeric, 2)
    from (select coalesce(i.aliquota_icms, 0) as aliquota,
                 round(sum(coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0) * (1 - coalesce(i.desconto, 0) / 100)
                           * (1 - coalesce(i.aliquota_reducao, 0) / 100))::numeric, 2) as base
            from orbek_ven.item_saida_produto i
           where i.sequencial_nota_saida = p_sequencial_nota_saida
           group by coalesce(i.aliquota_icms, 0)) t;
end $$;

-- Stand-in of the note package's weight recomputation of the unit method: the note's net weight is
-- the sum of its items' weights.
create or replace procedure pkg_nota_saida.calcula_peso_b(p_sequencial_nota_saida double precision)
language plpgsql as $$
begin
  update orbek_mat.nota_saida n
     set peso_liquido = (select coalesce(sum(i.peso), 0) from orbek_ven.item_saida_produto i
                          where i.sequencial_nota_saida = n.sequencial_nota_saida)
   where n.sequencial_nota_saida = p_sequencial_nota_saida;
end $$;

-- Stand-in of the note package's title generation: one receivable title of the note's value, due
-- after the condition's days, linked to the note and its order. Refuses a note that already has
-- titles or whose value is not positive.
create or replace procedure pkg_nota_saida.gera_titulo(p_sequencial_nota_saida double precision,
    p_agente double precision, p_especie double precision, p_condicao double precision)
language plpgsql as $$
declare
  n record;
  v_dias double precision;
  v_titulo double precision;
begin
  select * into n from orbek_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota_saida;
  if not found then
    raise exception 'Nota de saída % não encontrada.', p_sequencial_nota_saida;
  end if;
  if exists (select 1 from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = p_sequencial_nota_saida) then
    raise exception 'A nota % já possui títulos.', n.nota_saida;
  end if;
  if coalesce(n.valor_total, 0) <= 0 then
    raise exception 'A nota % não tem valor para gerar títulos.', n.nota_saida;
  end if;
  select coalesce(dias, 0) into v_dias from orbek_ven.condicao_pagamento where sequencial_condicao_pagamento = p_condicao;
  if not found then
    raise exception 'Condição de pagamento % não cadastrada.', p_condicao;
  end if;
  v_titulo := nextval('orbek_fin.sq_titulo_receber');
  insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, codigo_cliente,
         data_emissao, data_vencimento, valor, origem, codigo_representante, id_especie_cobranca, sequencial_nota_saida)
  values (v_titulo, n.codigo_empresa, n.nota_saida::bigint::varchar || '-1', n.codigo_cliente, n.data_emissao,
          n.data_emissao + make_interval(days => v_dias::int), n.valor_total, 'F', p_agente, p_especie,
          p_sequencial_nota_saida);
  insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
  values (v_titulo, p_sequencial_nota_saida, n.sequencial_pedido);
end $$;
