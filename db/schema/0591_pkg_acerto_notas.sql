-- Settlement package: the notes of a settlement (their entry note and electronic note, the Funrural
-- share), the devolution value, the state funds and the TFSA discount. None of them commits: the
-- caller's transaction decides.

create schema if not exists pkg_acerto;
create sequence if not exists orbek_nfe.sq_nota_fiscal start with 100000;

-- Gives a settlement note its entry note (origin "F", the note's number, series, species, value and
-- dates, supplier the rancher of the settlement's property) and the entry note its electronic note
-- (pkg_nota_fiscal.gerar_nfe, origin "FE": situation "D", not issued). A note that already has its
-- entry note has it rewritten and its electronic note refreshed (same id, number and key).
create or replace procedure pkg_acerto.gera_acerto_nota_fiscal(p_id_acerto double precision,
                                                               p_id_acerto_nota_fiscal double precision)
language plpgsql as $$
declare
  v_nota record;
  v_seq  double precision;
  v_nfe  double precision;
begin
  select anf.*, o.codigo_empresa,
         (select min(f.codigo_fornecedor) from orbek_mat.fornecedor f
            join orbek_pec.propriedade_rural pr on pr.id_entidade = f.id_entidade
           where pr.id_propriedade_rural = a.id_propriedade_rural) as codigo_fornecedor
    into v_nota
    from orbek_pec.acerto_nota_fiscal anf
    join orbek_pec.acerto a on a.id_acerto = anf.id_acerto
    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
   where anf.id_acerto_nota_fiscal = p_id_acerto_nota_fiscal and anf.id_acerto = p_id_acerto;
  if not found then
    raise exception 'Nota % do acerto % não encontrada.', p_id_acerto_nota_fiscal, p_id_acerto;
  end if;
  v_seq := v_nota.sequencial_nota_entrada;
  if v_seq is null then
    v_seq := nextval('orbek_mat.sq_nota_entrada');
    insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, origem)
    values (v_seq, v_nota.codigo_empresa, v_nota.codigo_fornecedor, 'F');
    update orbek_pec.acerto_nota_fiscal set sequencial_nota_entrada = v_seq
     where id_acerto_nota_fiscal = p_id_acerto_nota_fiscal;
  end if;
  update orbek_mat.nota_entrada
     set nota_entrada = v_nota.numero_nota, serie = v_nota.serie, especie = v_nota.especie,
         valor_total = v_nota.valor, data_emissao = v_nota.data_emissao, data_entrada = v_nota.data_entrada,
         sequencial_categoria_entrada = coalesce(v_nota.categoria_complemento, v_nota.categoria_nota_propria)
   where sequencial_nota_entrada = v_seq;
  v_nfe := pkg_nota_fiscal.gerar_nfe(v_seq, 'FE', 0);
end $$;

-- Spreads the settlement's Funrural over its notes' taxation; the stand-in has no taxation lines to
-- spread over and changes nothing.
create or replace procedure pkg_acerto.rateio_funrural_tributacao(p_id_acerto double precision)
language plpgsql as $$
begin
  perform 1 from orbek_pec.acerto where id_acerto = p_id_acerto;
end $$;

-- The value of the settlement's devolution lines.
create or replace function pkg_acerto.valor_devolucao_acerto(p_id_acerto double precision)
returns double precision language sql stable as $$
  select coalesce(sum(d.valor_total), 0)::double precision
    from orbek_pec.acerto_devolucao d where d.id_acerto = p_id_acerto
$$;

-- ---- State funds ----
-- FUNDEPEC and FUNDEINFRA: the company's rate on the gross value (FUNDEPEC only when the company
-- deducts it); FUNDESA: the company's value per head of each species of the settlement's lots. Undo
-- clears the value.

create or replace procedure pkg_acerto.calcular_fundepec(p_id_acerto double precision, p_codigo_empresa double precision)
language sql as $$
  update orbek_pec.acerto a
     set aliquota_fundepec = p.aliquota_fundepec,
         valor_fundepec = round((nvl(a.valor_bruto, 0) * nvl(p.aliquota_fundepec, 0) / 100)::numeric, 2)
    from orbek_pec.parametros p
   where a.id_acerto = p_id_acerto and p.codigo_empresa = p_codigo_empresa and nvl(p.descontar_fundepec, 1) = 1;
$$;

create or replace procedure pkg_acerto.desfazer_fundepec(p_id_acerto double precision, p_codigo_empresa double precision)
language sql as $$
  update orbek_pec.acerto set valor_fundepec = 0 where id_acerto = p_id_acerto;
$$;

create or replace procedure pkg_acerto.calcular_fundeinfra(p_id_acerto double precision, p_codigo_empresa double precision)
language sql as $$
  update orbek_pec.acerto a
     set aliquota_fundeinfra = p.aliquota_fundeinfra,
         valor_fundeinfra = round((nvl(a.valor_bruto, 0) * nvl(p.aliquota_fundeinfra, 0) / 100)::numeric, 2)
    from orbek_pec.parametros p
   where a.id_acerto = p_id_acerto and p.codigo_empresa = p_codigo_empresa;
$$;

create or replace procedure pkg_acerto.desfazer_fundeinfra(p_id_acerto double precision, p_codigo_empresa double precision)
language sql as $$
  update orbek_pec.acerto set valor_fundeinfra = 0 where id_acerto = p_id_acerto;
$$;

create or replace procedure pkg_acerto.calcular_fundesa(p_id_acerto double precision, p_codigo_empresa double precision)
language sql as $$
  update orbek_pec.acerto a
     set valor_fundesa = coalesce((
           select sum(i.quantidade * pkg_parametros.valor_fundesa_cabeca(a.id_ordem_compra_gado, i.id_especie_gado))
             from orbek_pec.item_nota_fiscal_produtor i
             join orbek_pec.nota_fiscal_produtor n on n.id_nota_fiscal_produtor = i.id_nota_fiscal_produtor
            where n.id_acerto = a.id_acerto), 0)
   where a.id_acerto = p_id_acerto;
$$;

create or replace procedure pkg_acerto.desfazer_fundesa(p_id_acerto double precision, p_codigo_empresa double precision)
language sql as $$
  update orbek_pec.acerto set valor_fundesa = 0 where id_acerto = p_id_acerto;
$$;

-- ---- TFSA ----
-- The discount is the company's TFSA rate on the entry note's value, written on the note
-- (desconto_tfsa) and as an occurrence of origin "A" of the settlement note; undo removes both.

create or replace procedure pkg_acerto.calcular_tfsa(p_sequencial_nota_entrada double precision,
                                                     p_codigo_empresa double precision)
language plpgsql as $$
declare
  v_anf   record;
  v_valor double precision;
  v_ocorr double precision;
begin
  select anf.id_acerto, anf.id_acerto_nota_fiscal, ne.valor_total
    into v_anf
    from orbek_pec.acerto_nota_fiscal anf
    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada
   where anf.sequencial_nota_entrada = p_sequencial_nota_entrada;
  if not found then
    raise exception 'Nota de Entrada % não pertence a um acerto.', p_sequencial_nota_entrada;
  end if;
  select p.codigo_ocorrencia_tfsa, round((nvl(v_anf.valor_total, 0) * nvl(p.aliquota_tfsa, 0) / 100)::numeric, 2)
    into v_ocorr, v_valor
    from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa;
  if v_ocorr is null then
    raise exception 'Ocorrência da TFSA não informada nos parâmetros da empresa %.', p_codigo_empresa;
  end if;
  call pkg_acerto.desfazer_tfsa(p_sequencial_nota_entrada, p_codigo_empresa);
  insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor, data,
                                           id_acerto_nota_fiscal, origem, observacao)
  values (nextval('orbek_pec.sq_ocorrencia_acerto'), v_anf.id_acerto, v_ocorr, v_valor, localtimestamp(0),
          v_anf.id_acerto_nota_fiscal, 'A', 'Desconto TFSA');
  update orbek_mat.nota_entrada set desconto_tfsa = v_valor where sequencial_nota_entrada = p_sequencial_nota_entrada;
end $$;

create or replace procedure pkg_acerto.desfazer_tfsa(p_sequencial_nota_entrada double precision,
                                                     p_codigo_empresa double precision)
language plpgsql as $$
begin
  delete from orbek_pec.ocorrencia_acerto oa
   using orbek_pec.acerto_nota_fiscal anf, orbek_pec.parametros p
   where anf.sequencial_nota_entrada = p_sequencial_nota_entrada
     and oa.id_acerto_nota_fiscal = anf.id_acerto_nota_fiscal and oa.origem = 'A'
     and p.codigo_empresa = p_codigo_empresa and oa.codigo_ocorrencia = p.codigo_ocorrencia_tfsa;
  update orbek_mat.nota_entrada set desconto_tfsa = null where sequencial_nota_entrada = p_sequencial_nota_entrada;
end $$;
