-- Package orbek_mat.pkg_tributacao_entrada: the tax lines of an incoming note that the database
-- writes. Every procedure replaces only the lines it wrote before (origem "A"), never commits, and
-- computes every amount from the stored items and registers, rounded to the cent. The rules are
-- written down in docs/payables-nota-entrada.md.
create schema if not exists pkg_tributacao_entrada;

-- The note's company, refusing a note that does not exist.
create or replace function pkg_tributacao_entrada.empresa_da_nota(p_nota double precision)
returns double precision language plpgsql stable as $$
declare v_empresa double precision;
begin
  select n.codigo_empresa into v_empresa from orbek_mat.nota_entrada n where n.sequencial_nota_entrada = p_nota;
  if not found then
    raise exception 'Nota de entrada % não encontrada.', p_nota;
  end if;
  return v_empresa;
end $$;

-- Whether the incoming note lies outside the company's state: the note's state is its property's
-- city's (by its postal code with or without "-"), else its own; null when the note or its company
-- is missing. The cattle notes' nature and the devolution nature both choose by it.
create or replace function orbek_mat.nota_entrada_fora_do_estado(p_nota double precision)
returns boolean language sql stable as $$
  select coalesce(ci.uf, n.uf, '') <> coalesce(e.uf, '')
    from orbek_mat.nota_entrada n
    join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
    left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural
    left join orbek_fin.cep c on c.cep = replace(pr.cep, '-', '')
    left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade
   where n.sequencial_nota_entrada = p_nota
$$;

-- The nature of operation of the company's cattle notes for the note: outside the state or inside.
create or replace function pkg_tributacao_entrada.natureza_da_nota(p_nota double precision)
returns double precision language sql stable as $$
  select case orbek_mat.nota_entrada_fora_do_estado(n.sequencial_nota_entrada)
              when true then p.natureza_fora_estado when false then p.natureza_dentro_estado end
    from orbek_mat.nota_entrada n
    left join orbek_pec.parametros p on p.codigo_empresa = n.codigo_empresa
   where n.sequencial_nota_entrada = p_nota
$$;

-- The gross value of the note's items (material items' totals plus species items' totals).
create or replace function pkg_tributacao_entrada.valor_itens(p_nota double precision)
returns double precision language sql stable as $$
  select round((coalesce((select sum(i.valor_total_item) from orbek_pec.item_descricao_nota i
                           where i.sequencial_nota_entrada = p_nota), 0)
              + coalesce((select sum(i.valor_total) from orbek_pec.item_especie_nota i
                           where i.sequencial_nota_entrada = p_nota), 0))::numeric, 2)::double precision
$$;

-- The items of the note as the ICMS/IPI generation reads them: total, ICMS rate, base reduction,
-- ICMS base, IPI rate, IPI base and IPI value (species items when p_especie, else material items).
create or replace function pkg_tributacao_entrada.itens(p_nota double precision, p_especie boolean)
returns table (total double precision, aliquota_icms double precision, reducao double precision,
               base_icms double precision, aliquota_ipi double precision, base_ipi double precision,
               valor_ipi double precision)
language sql stable as $$
  select coalesce(i.valor_total, 0), coalesce(i.aliquota_icms, 0), coalesce(i.reducao_base_icms, 0),
         coalesce(i.base_calculo_icms, i.valor_total, 0), coalesce(i.aliquota_ipi_nfe, 0),
         coalesce(i.base_calculo_ipi, i.valor_total, 0), coalesce(i.valor_ipi_nfe, 0)
    from orbek_pec.item_especie_nota i where p_especie and i.sequencial_nota_entrada = p_nota
  union all
  select coalesce(i.valor_total_item, 0), coalesce(i.aliquota_icms, 0), coalesce(i.reducao_icms, 0),
         coalesce(i.valor_total_item, 0), coalesce(i.aliquota_ipi, 0), coalesce(i.valor_total_item, 0),
         coalesce(i.valor_ipi, 0)
    from orbek_pec.item_descricao_nota i where not p_especie and i.sequencial_nota_entrada = p_nota
$$;

-- Writes the generated ICMS (type 1) and IPI (type 2) lines of the note from its items:
-- one ICMS line per rate and base reduction (taxation 1 "Tributado" with a rate above 0, else 2
-- "Isentas"), base = the items' total less the reduction, tax = base x rate / 100; one IPI line
-- per IPI rate above 0, base = the items' total, tax = the items' IPI values.
create or replace procedure pkg_tributacao_entrada.gera_icms_ipi(p_nota double precision, p_especie boolean)
language plpgsql as $$
declare
  v_natureza double precision := pkg_tributacao_entrada.natureza_da_nota(p_nota);
begin
  delete from orbek_mat.tributacao_entrada
   where sequencial_nota_entrada = p_nota and codigo_tipo_imposto in (1, 2) and origem = 'A';
  insert into orbek_mat.tributacao_entrada
    (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
     codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, reducao_base_icms,
     imposto_calculado, origem)
  select nextval('orbek_mat.sq_tributacao_entrada'), p_nota, 1, case when g.aliquota > 0 then 1 else 2 end,
         v_natureza, g.base, g.aliquota, round((g.base * g.aliquota / 100)::numeric, 2)::double precision,
         g.reducao, 0, 'A'
    from (select t.aliquota_icms as aliquota, t.reducao,
                 round(sum(t.base_icms * (1 - t.reducao / 100))::numeric, 2)::double precision as base
            from pkg_tributacao_entrada.itens(p_nota, p_especie) t group by t.aliquota_icms, t.reducao) g
   order by g.aliquota, g.reducao;
  insert into orbek_mat.tributacao_entrada
    (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
     codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, reducao_base_icms,
     imposto_calculado, origem)
  select nextval('orbek_mat.sq_tributacao_entrada'), p_nota, 2, 1, v_natureza, g.base, g.aliquota, g.valor, 0, 0, 'A'
    from (select t.aliquota_ipi as aliquota, round(sum(t.base_ipi)::numeric, 2)::double precision as base,
                 round(sum(t.valor_ipi)::numeric, 2)::double precision as valor
            from pkg_tributacao_entrada.itens(p_nota, p_especie) t where t.aliquota_ipi > 0 group by t.aliquota_ipi) g
   order by g.aliquota;
end $$;

-- ICMS/IPI of an automatic note, from its species items (p_gera: 1 generate; 0 only clears the
-- generated lines).
create or replace procedure pkg_tributacao_entrada.gera_tributacao_faturamento(
  p_nota double precision, p_codigo_empresa double precision, p_gera double precision)
language plpgsql as $$
begin
  if pkg_tributacao_entrada.empresa_da_nota(p_nota) is distinct from p_codigo_empresa then
    raise exception 'A nota de entrada % não pertence à empresa %.', p_nota, p_codigo_empresa;
  end if;
  if coalesce(p_gera, 0) = 1 then
    call pkg_tributacao_entrada.gera_icms_ipi(p_nota, true);
  else
    delete from orbek_mat.tributacao_entrada
     where sequencial_nota_entrada = p_nota and codigo_tipo_imposto in (1, 2) and origem = 'A';
  end if;
end $$;

-- ICMS/IPI of a service note, from its material items.
create or replace procedure pkg_tributacao_entrada.gera_trib_gado_avulsa(
  p_nota double precision, p_codigo_empresa double precision)
language plpgsql as $$
begin
  if pkg_tributacao_entrada.empresa_da_nota(p_nota) is distinct from p_codigo_empresa then
    raise exception 'A nota de entrada % não pertence à empresa %.', p_nota, p_codigo_empresa;
  end if;
  call pkg_tributacao_entrada.gera_icms_ipi(p_nota, false);
end $$;

-- Removes the withholdings (IRRF 5, CSLL 11) computed for the note.
create or replace procedure pkg_tributacao_entrada.desfaz_calculo_irrf_csll(p_nota double precision)
language sql as $$
  delete from orbek_mat.tributacao_entrada
   where sequencial_nota_entrada = p_nota and codigo_tipo_imposto in (5, 11) and imposto_calculado = 1;
$$;

-- Inserts one generated line per tax type chosen by p_tipos among the entry taxes of the note
-- company's country with a default rate above 0: base = the items' value, tax = base x rate / 100.
create or replace procedure pkg_tributacao_entrada.insere_impostos_pais(
  p_nota double precision, p_tipos double precision[], p_excluir boolean, p_calculado double precision)
language sql as $$
  insert into orbek_mat.tributacao_entrada
    (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
     base_calculo, aliquota, imposto_creditado, reducao_base_icms, imposto_calculado, origem)
  select nextval('orbek_mat.sq_tributacao_entrada'), p_nota, x.codigo_tipo_imposto, 1, x.base, x.aliquota,
         round((x.base * x.aliquota / 100)::numeric, 2)::double precision, 0, p_calculado, 'A'
    from (select t.codigo_tipo_imposto, t.aliquota_padrao as aliquota,
                 pkg_tributacao_entrada.valor_itens(p_nota) as base
            from orbek_mat.nota_entrada n
            join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
            join orbek_fis.pais p on p.id_pais = e.id_pais
            join orbek_fis.pais_tipo_imposto pt on pt.id_pais = p.id_pais
            join orbek_fis.tipo_imposto t on t.codigo_tipo_imposto = pt.codigo_tipo_imposto
           where n.sequencial_nota_entrada = p_nota and t.entrada = 1 and coalesce(t.aliquota_padrao, 0) > 0
             and ((not p_excluir and t.codigo_tipo_imposto = any (p_tipos))
                  or (p_excluir and t.codigo_tipo_imposto <> all (p_tipos)))
             and not (p.codigo_pais = 55 and t.codigo_tipo_imposto in (1, 2))) x
   order by x.codigo_tipo_imposto;
$$;

-- The withholdings of the note: the computed IRRF and CSLL are replaced by new ones.
create or replace procedure pkg_tributacao_entrada.calcula_outros_impostos(p_nota double precision)
language plpgsql as $$
begin
  perform pkg_tributacao_entrada.empresa_da_nota(p_nota);
  call pkg_tributacao_entrada.desfaz_calculo_irrf_csll(p_nota);
  call pkg_tributacao_entrada.insere_impostos_pais(p_nota, array[5, 11]::double precision[], false, 1);
end $$;

-- The country's own taxes of the note (every entry tax of the company's country but the
-- withholdings, and but ICMS/IPI in Brazil): the generated ones are replaced by new ones.
create or replace procedure pkg_tributacao_entrada.gera_tributacao_uruguai(p_nota double precision)
language plpgsql as $$
begin
  perform pkg_tributacao_entrada.empresa_da_nota(p_nota);
  delete from orbek_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_nota and t.origem = 'A' and t.imposto_calculado = 0
     and t.codigo_tipo_imposto not in (5, 11)
     and not (t.codigo_tipo_imposto in (1, 2)
              and exists (select 1 from orbek_mat.nota_entrada n
                            join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
                            join orbek_fis.pais p on p.id_pais = e.id_pais
                           where n.sequencial_nota_entrada = p_nota and p.codigo_pais = 55));
  call pkg_tributacao_entrada.insere_impostos_pais(p_nota, array[5, 11]::double precision[], true, 0);
end $$;
