-- The database side of the devolution notes: the financial treatments a company offers, the
-- outgoing note's item update and its devolution taxes. None of them commits.

-- Financial treatments of a devolution (the items screen's "Financeiro" box filters them).
create or replace view orbek_mat.v_devolucao_financeira_default as
select 'AB'::varchar(2) as codigo, 'Abatimento no Título'::varchar(60) as descricao
union all select 'AD', 'Adiantamento'
union all select 'TR', 'Título a Receber'
union all select 'OC', 'Ocorrência'
union all select 'SD', 'Sem Devolução';

-- Package orbek_mat.pkg_nota_saida.
create schema if not exists pkg_nota_saida;

-- Brings the items of an outgoing note up to date: the ICMS base (reduced by the item's reduction)
-- and value, rounded to the cent. An unknown note is refused.
create or replace procedure pkg_nota_saida.atualizar_item_nota_servico(p_modo double precision,
                                                                       p_nota double precision)
language plpgsql as $$
begin
  if not exists (select 1 from orbek_mat.nota_saida where sequencial_nota_saida = p_nota) then
    raise exception 'Nota de saída % não encontrada.', p_nota;
  end if;
  update orbek_mat.item_nota_servico i
     set base_icms = round((coalesce(i.valor_total, 0) * (1 - coalesce(i.reducao_base_icms, 0) / 100))::numeric, 2),
         valor_icms = round((coalesce(i.valor_total, 0) * (1 - coalesce(i.reducao_base_icms, 0) / 100)
                             * coalesce(i.icms, 0) / 100)::numeric, 2)
   where i.sequencial_nota_saida = p_nota and coalesce(p_modo, 1) = 1;
end $$;

-- Package orbek_fis.pkg_tributacao_saida.
create schema if not exists pkg_tributacao_saida;

-- The ICMS line of a cattle devolution note from its items (replacing the one written before).
create or replace procedure pkg_tributacao_saida.gera_tributacao_devolucao_gado(p_nota double precision)
language plpgsql as $$
begin
  if not exists (select 1 from orbek_mat.nota_saida where sequencial_nota_saida = p_nota) then
    raise exception 'Nota de saída % não encontrada.', p_nota;
  end if;
  delete from orbek_fis.tributacao_saida where sequencial_nota_saida = p_nota;
  insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,
                                          base_calculo, aliquota, valor_imposto)
  select nextval('orbek_fis.sq_tributacao_saida'), p_nota, 1, sum(coalesce(i.base_icms, 0)), max(coalesce(i.icms, 0)),
         sum(coalesce(i.valor_icms, 0))
    from orbek_mat.item_nota_servico i
   where i.sequencial_nota_saida = p_nota
  having count(*) > 0;
end $$;
