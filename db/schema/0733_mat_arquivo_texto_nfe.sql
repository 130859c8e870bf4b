-- The electronic-note generation run for a text-fed emitter: the emitter settings of a company,
-- the stored TXT text of each note, the issuers that carry the producer sentence, and the
-- database functions the note queries call (access key, state registration, state code, CFOP
-- texts, ICMS totals).

-- Emitter settings: the batch folder, the own web emitter's host and port, the conference DANFE,
-- the process version and print format, and what the notes show of freight and weights.
alter table orbek_ven.parametros
  add column if not exists pasta_destino_nfe            varchar(255),
  add column if not exists ip_nfe                       varchar(60),
  add column if not exists porta_nfe                    double precision,
  add column if not exists imprime_danfe_conferencia    double precision default 0,
  add column if not exists versao_processo_emissao_nfe  varchar(20),
  add column if not exists formato_impressao_danfe      double precision default 1,
  add column if not exists exibe_valor_frete_nfe        double precision default 0,
  add column if not exists imprime_icms_frete_nota      double precision default 0,
  add column if not exists exibe_peso_nfe_saida         double precision default 1,
  add column if not exists exibe_peso_nfe_entrada       double precision default 1,
  add column if not exists casa_decimal_peso_nfe        double precision default 3;

-- The tax lines of an outgoing item as the note's text writes them (situation codes, bases, rates
-- and values of ICMS, ST, IPI, PIS and COFINS; unit of the item).
alter table orbek_ven.item_saida_produto
  add column if not exists nf_unidade        varchar(6),
  add column if not exists nf_cst_icms   varchar(3),
  add column if not exists nf_modalidade_bc         varchar(1),
  add column if not exists nf_base_icms                    double precision,
  add column if not exists nf_valor_icms                   double precision,
  add column if not exists nf_modalidade_bc_st      varchar(1),
  add column if not exists nf_reducao_bc_st         double precision,
  add column if not exists nf_base_icms_st                 double precision,
  add column if not exists nf_aliquota_icms_st             double precision,
  add column if not exists nf_valor_icms_st                double precision,
  add column if not exists nf_cst_ipi      varchar(2),
  add column if not exists nf_base_ipi                     double precision,
  add column if not exists nf_aliquota_ipi                 double precision,
  add column if not exists nf_valor_ipi                    double precision,
  add column if not exists nf_cst_pis      varchar(2),
  add column if not exists nf_base_pis                     double precision,
  add column if not exists nf_aliquota_pis                 double precision,
  add column if not exists nf_valor_pis                    double precision,
  add column if not exists nf_cst_cofins   varchar(2),
  add column if not exists nf_base_cofins                  double precision,
  add column if not exists nf_aliquota_cofins              double precision,
  add column if not exists nf_valor_cofins                 double precision;

-- The TXT text of each note handed to the text-fed emitter (one row per note, replaced on every
-- run). The creation date and login are the server's clock and the session's login, whatever the
-- statement sends.
create table if not exists orbek_mat.arquivo_texto_nfe (
  sequencial_nota_saida   double precision primary key,
  nfe                     text,
  data_criacao            timestamp,
  usuario_criacao         varchar(30)
);
create table if not exists orbek_mat.arquivo_texto_nfe_entrada (
  sequencial_nota_entrada double precision primary key,
  nfe                     text,
  data_criacao            timestamp,
  usuario_criacao         varchar(30)
);

create or replace function orbek_mat.carimba_arquivo_texto_nfe() returns trigger
  language plpgsql as $$
begin
  new.data_criacao := localtimestamp(0);
  new.usuario_criacao := upper(session_user);
  return new;
end $$;
drop trigger if exists carimba_arquivo_texto_nfe on orbek_mat.arquivo_texto_nfe;
create trigger carimba_arquivo_texto_nfe before insert or update on orbek_mat.arquivo_texto_nfe
  for each row execute function orbek_mat.carimba_arquivo_texto_nfe();
drop trigger if exists carimba_arquivo_texto_nfe on orbek_mat.arquivo_texto_nfe_entrada;
create trigger carimba_arquivo_texto_nfe before insert or update on orbek_mat.arquivo_texto_nfe_entrada
  for each row execute function orbek_mat.carimba_arquivo_texto_nfe();

-- Issuers (14-digit tax id) whose invoiced notes carry "MERCADORIA PRODUZIDA POR <producer> SIF
-- <company's SIF>."; without a producer name the company's corporate name is used.
create table if not exists orbek_ven.produtor_mercadoria_nfe (
  cnpj_emitente  varchar(14) primary key check (cnpj_emitente ~ '^[0-9]{14}$'),
  nome_produtor  varchar(100)
);

-- IBGE code of a state ('' for none or abroad).
create or replace function orbek.codigo_uf_ibge(p_uf varchar) returns varchar
  language sql immutable as $$
  select coalesce((select c from (values
    ('RO','11'),('AC','12'),('AM','13'),('RR','14'),('PA','15'),('AP','16'),('TO','17'),('MA','21'),
    ('PI','22'),('CE','23'),('RN','24'),('PB','25'),('PE','26'),('AL','27'),('SE','28'),('BA','29'),
    ('MG','31'),('ES','32'),('RJ','33'),('SP','35'),('PR','41'),('SC','42'),('RS','43'),('MS','50'),
    ('MT','51'),('GO','52'),('DF','53')) as t(u, c) where u = upper(trim(p_uf))), '')
$$;

-- A state registration as the note carries it: "ISENTO" stays, a producer's registration ("P")
-- keeps its letters and digits, any other keeps its digits; none gives '' ("ISENTO" for a legal
-- entity, which must carry one).
create or replace function orbek.completar_ie(p_ie varchar, p_uf varchar, p_tipo_pessoa varchar) returns varchar
  language sql immutable as $$
  select case
    when upper(trim(coalesce(p_ie, ''))) = 'ISENTO' then 'ISENTO'
    when upper(coalesce(p_tipo_pessoa, '')) = 'P' then upper(regexp_replace(coalesce(p_ie, ''), '[^0-9A-Za-z]', '', 'g'))
    when regexp_replace(coalesce(p_ie, ''), '[^0-9]', '', 'g') = '' and upper(coalesce(p_tipo_pessoa, '')) = 'J' then 'ISENTO'
    else regexp_replace(coalesce(p_ie, ''), '[^0-9]', '', 'g') end
$$;

-- Modulus-11 check digit of the 43 digits of an access key (weights 2 to 9 from the right;
-- remainders 0 and 1 give 0).
create or replace function orbek.digito_chave_acesso(p_chave varchar) returns varchar
  language plpgsql immutable as $$
declare
  s integer := 0; p integer := 2; i integer;
begin
  if p_chave !~ '^[0-9]{43}$' then
    raise exception 'Chave de acesso inválida: %', p_chave;
  end if;
  for i in reverse 43..1 loop
    s := s + substr(p_chave, i, 1)::integer * p;
    p := case when p = 9 then 2 else p + 1 end;
  end loop;
  return case when s % 11 < 2 then '0' else (11 - s % 11)::varchar end;
end $$;

-- The 44-digit access key of a source note: state code, emission year and month, issuer tax id,
-- model 55, series, number, emission type 1, the note's key as code (8 digits) and the check
-- digit. Kind "S" reads an outgoing note, "E" and "EG" an entry note.
create or replace function orbek_mat.chave_acesso_nfe(p_nota double precision, p_tipo varchar) returns varchar
  language plpgsql stable as $$
declare
  v_uf varchar; v_data timestamp; v_cnpj varchar; v_serie varchar; v_numero double precision; base varchar;
begin
  if p_tipo = 'S' then
    select e.uf, n.data_emissao, e.cgc, n.serie, n.nota_saida into v_uf, v_data, v_cnpj, v_serie, v_numero
      from orbek_mat.nota_saida n join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
     where n.sequencial_nota_saida = p_nota;
  elsif p_tipo in ('E', 'EG') then
    select e.uf, n.data_emissao, e.cgc, n.serie, n.nota_entrada into v_uf, v_data, v_cnpj, v_serie, v_numero
      from orbek_mat.nota_entrada n join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
     where n.sequencial_nota_entrada = p_nota;
  else
    raise exception 'Tipo de chave de acesso inválido: %', p_tipo;
  end if;
  if not found then
    return null;
  end if;
  base := lpad(orbek.codigo_uf_ibge(v_uf), 2, '0')
       || to_char(coalesce(v_data, localtimestamp(0)), 'YYMM')
       || lpad(right(coalesce(orbek.so_numero(v_cnpj), ''), 14), 14, '0')
       || '55'
       || lpad(right(coalesce(nullif(orbek.so_numero(v_serie), ''), '1'), 3), 3, '0')
       || lpad(right(coalesce(trunc(v_numero)::bigint, 0)::varchar, 9), 9, '0')
       || '1'
       || lpad((trunc(p_nota)::bigint % 100000000)::varchar, 8, '0');
  return base || orbek.digito_chave_acesso(base);
end $$;

-- The operation natures of a note: its distinct CFOP codes with their names, " / " between.
create or replace function orbek_ven.concatena_cfop_saida(p_nota double precision) returns varchar
  language sql stable as $$
  select coalesce(string_agg(x.t, ' / ' order by x.c), '')
    from (select distinct t.codigo_natureza_operacao as c,
                 trunc(t.codigo_natureza_operacao)::bigint || ' ' || coalesce(trim(n.nome), trim(n.descricao), '') as t
            from orbek_fis.tributacao_saida t
            left join orbek_mat.natureza_operacao n on n.codigo_natureza_operacao = t.codigo_natureza_operacao
           where t.sequencial_nota_saida = p_nota and t.codigo_natureza_operacao is not null) x
$$;
create or replace function orbek_mat.concatena_cfop_entrada(p_nota double precision) returns varchar
  language sql stable as $$
  select coalesce(string_agg(x.t, ' / ' order by x.c), '')
    from (select distinct t.codigo_natureza_operacao as c,
                 trunc(t.codigo_natureza_operacao)::bigint || ' ' || coalesce(trim(n.nome), trim(n.descricao), '') as t
            from orbek_mat.tributacao_entrada t
            left join orbek_mat.natureza_operacao n on n.codigo_natureza_operacao = t.codigo_natureza_operacao
           where t.sequencial_nota_entrada = p_nota and t.codigo_natureza_operacao is not null) x
$$;

-- ICMS totals of a note from its tax lines: ICMS (type 1) and ICMS by substitution (type 7 of
-- the outgoing lines, the lines whose taxation is substitution on entry notes).
create or replace function orbek_fis.base_icms(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(base_calculo), 0) from orbek_fis.tributacao_saida where sequencial_nota_saida = p_nota and codigo_tipo_imposto = 1
$$;
create or replace function orbek_fis.valor_icms(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(valor_imposto), 0) from orbek_fis.tributacao_saida where sequencial_nota_saida = p_nota and codigo_tipo_imposto = 1
$$;
create or replace function orbek_fis.base_icms_substituicao(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(base_calculo), 0) from orbek_fis.tributacao_saida where sequencial_nota_saida = p_nota and codigo_tipo_imposto = 7
$$;
create or replace function orbek_fis.valor_icms_substituicao(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(valor_imposto), 0) from orbek_fis.tributacao_saida where sequencial_nota_saida = p_nota and codigo_tipo_imposto = 7
$$;
create or replace function orbek_mat.f_base_icms(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(base_calculo), 0) from orbek_mat.tributacao_entrada
   where sequencial_nota_entrada = p_nota and coalesce(codigo_tipo_imposto, tipo_imposto) = 1
$$;
create or replace function orbek_mat.f_valor_icms(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(imposto_creditado), 0) from orbek_mat.tributacao_entrada
   where sequencial_nota_entrada = p_nota and coalesce(codigo_tipo_imposto, tipo_imposto) = 1
$$;
create or replace function orbek_fis.base_icms_substituicao_entr(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(base_calculo), 0) from orbek_mat.tributacao_entrada
   where sequencial_nota_entrada = p_nota and coalesce(codigo_tipo_imposto, tipo_imposto) = 7
$$;
create or replace function orbek_fis.valor_icms_substituicao_entr(p_nota double precision) returns double precision
  language sql stable as $$
  select coalesce(sum(imposto_creditado), 0) from orbek_mat.tributacao_entrada
   where sequencial_nota_entrada = p_nota and coalesce(codigo_tipo_imposto, tipo_imposto) = 7
$$;

-- What the note queries read beyond the registrations: a customer's country (BACEN code through
-- orbek_fis.pais), a payment condition's kind (0 cash, 1 term), an order category's public-body
-- sale and its freight-ICMS and serous-category switches, and whether the plant recovers IPI.
alter table orbek_fin.cliente add column if not exists id_pais_cliente double precision;
alter table orbek_ven.condicao_pagamento add column if not exists tipo_condicao double precision;
alter table orbek_ven.categoria_pedido
  add column if not exists venda_orgao_publico       double precision default 0,
  add column if not exists calcula_icms_sobre_frete  double precision default 0,
  add column if not exists categoria_serosa          double precision default 0;
alter table orbek.config_orbek add column if not exists recupera_ipi double precision default 0;

-- A number as the notes' texts show it to people: dot grouping and decimal comma
-- (1234.5 -> '1.234,50'), whatever the server's numeric locale.
create or replace function orbek.numero_br(p_valor double precision, p_casas integer) returns varchar
  language sql immutable as $$
  select translate(to_char(round(coalesce(p_valor, 0)::numeric, p_casas),
                           'FM999,999,999,999,990' || case when p_casas > 0 then '.' || repeat('0', p_casas) else '' end), ',.', '.,')
$$;
