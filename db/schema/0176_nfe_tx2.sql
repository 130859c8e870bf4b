-- What the NF-e text reads beside the notes and their items: the dates from which the technical
-- notes of the layout apply, the invoice and duplicates of a note, and the origin states of the
-- fuel products.

-- ---- Technical notes of the layout ----

-- The date from which a technical note (code "2020.006", version) applies, per environment
-- ("P" production, "H" homologation), for a company and a document model (null: every company or
-- model; the most specific row wins).
create table if not exists orbek_pdv.nota_tecnica_vigencia (
  codigo_nota_tecnica varchar(20) not null,
  versao              double precision not null,
  ambiente            varchar(1) not null,
  codigo_empresa      double precision,
  modelo_documento    varchar(5),
  data_vigencia       timestamp(0) not null
);
create unique index if not exists nota_tecnica_vigencia_chave on orbek_pdv.nota_tecnica_vigencia
  (codigo_nota_tecnica, versao, ambiente, coalesce(codigo_empresa, -1), coalesce(modelo_documento, '*'));

-- The date from which the technical note applies to the company, model and environment; null when
-- no row says so (never in force).
create or replace function orbek_pdv.datavigencianotatecnica(p_codigo varchar, p_empresa double precision,
                                                             p_modelo varchar, p_versao double precision,
                                                             p_ambiente varchar)
returns timestamp(0)
language sql stable as $$
  select v.data_vigencia
    from orbek_pdv.nota_tecnica_vigencia v
   where v.codigo_nota_tecnica = p_codigo and v.versao = p_versao and v.ambiente = upper(p_ambiente)
     and (v.codigo_empresa is null or v.codigo_empresa = p_empresa)
     and (v.modelo_documento is null or v.modelo_documento = p_modelo)
   order by (v.codigo_empresa is not null) desc, (v.modelo_documento is not null) desc
   limit 1
$$;

-- ---- Invoice and duplicates ----

-- One row per duplicate of a note: the receivable titles of its outgoing note, under the invoice
-- numbered by the note (original value the sum of the titles, no discount).
create or replace view orbek_nfe.vw_fatura2 as
  select nf.id_nota_fiscal,
         nf.numero_documento as numero_fatura,
         sum(t.valor) over (partition by nf.id_nota_fiscal) as valor_original,
         0::double precision as valor_desconto,
         sum(t.valor) over (partition by nf.id_nota_fiscal) as valor_liquido,
         t.sequencial_titulo_receber,
         t.numero_titulo as numero_duplicata,
         t.data_vencimento,
         t.valor as valor_duplicata
    from orbek_nfe.nota_fiscal nf
    join orbek_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal
    join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = ns.sequencial_nota_saida
    join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber;

-- ---- Fuel products ----

-- The states a fuel product comes from: indicador_importacao 1 imported, the state and its share
-- in percent.
create table if not exists orbek_ven.produto_origem_combustivel (
  sequencial_produto   double precision not null,
  uf_origem            varchar(2) not null,
  indicador_importacao double precision,
  percentual_origem    double precision not null,
  primary key (sequencial_produto, uf_origem)
);

-- ---- Payment ----

-- The card transactions that pay an outgoing note: the means (03 credit, 04 debit, 17 instant
-- payment, ...), the brand as the acquirer names it, the acquirer's CNPJ, the authorisation code and
-- the value.
create table if not exists orbek_fin.transacao_cartao (
  id_transacao_cartao   double precision primary key,
  sequencial_nota_saida double precision not null,
  meio_pagamento        varchar(2),
  bandeira              varchar(60),
  cnpj_credenciadora    varchar(14),
  codigo_autorizacao    varchar(128),
  valor                 double precision not null
);
create index if not exists transacao_cartao_nota on orbek_fin.transacao_cartao (sequencial_nota_saida);

-- ---- GTIN ----

-- 1 when the code is a GTIN-8, -12, -13 or -14 whose check digit (GS1 modulus 10: weights 3 and 1
-- from the right, the check digit excluded) is right; 0 otherwise (blank, letters, other lengths).
create or replace function orbek.valida_gtin(p_gtin varchar) returns integer
language plpgsql immutable as $$
declare
  v_codigo varchar := trim(coalesce(p_gtin, ''));
  v_soma   integer := 0;
  v_n      integer;
begin
  v_n := length(v_codigo);
  if v_n not in (8, 12, 13, 14) or v_codigo !~ '^[0-9]+$' then
    return 0;
  end if;
  for i in 1 .. v_n - 1 loop
    v_soma := v_soma + substr(v_codigo, v_n - i, 1)::integer * case when i % 2 = 1 then 3 else 1 end;
  end loop;
  return case when (10 - v_soma % 10) % 10 = substr(v_codigo, v_n, 1)::integer then 1 else 0 end;
end $$;

-- ---- Fleet plates ----

-- The vehicles and trailers of the fleet (orbek_fro.equipamento, made with the trip monitoring)
-- carry their plate's licensing state.
alter table orbek_fro.equipamento add column if not exists uf_placa varchar(2);
create index if not exists equipamento_placa on orbek_fro.equipamento (upper(regexp_replace(placa, '[-. ]', '', 'g')));

-- The licensing state of a plate (dashes, blanks and dots ignored, any case); null when the plate is
-- not in the register.
create schema if not exists pkg_equipamento;
create or replace function pkg_equipamento.uf_placa(p_placa varchar) returns varchar
language sql stable as $$
  select max(upper(e.uf_placa)) from orbek_fro.equipamento e
   where upper(regexp_replace(e.placa, '[-. ]', '', 'g')) = upper(regexp_replace(coalesce(p_placa, ''), '[-. ]', '', 'g'))
     and trim(coalesce(p_placa, '')) <> ''
$$;

-- ---- Items of the NF-e ----

-- The items as the NF-e text reads them: tag_icms is the three-digit ICMS tag of the item (origin
-- digit and CST, or the simple regime's CSOSN).
create or replace view orbek_nfe.vw_item_nfe2 as
  select i.*, nullif(trim(i.cst_icms), '') as tag_icms
    from orbek_nfe.item_nota i;

-- ---- Documents a note refers to ----

-- The documents a return note (finalidade 4) gives back: one of the system's own notes
-- (id_nota_fiscal_devolvida) or an outside document by its model ("55" NF-e, "57" CT-e, "01"/"02"
-- paper notes, "04" producer notes, "2B"/"2C"/"2D" fiscal-printer coupons, "59" CF-e SAT, "65"
-- NFC-e) with its key or its data (state, issue date, the issuer's CNPJ or CPF by tipo_dest "J"/"F",
-- state registration, series, number; the printer's and the coupon's numbers); situacao "C" a
-- cancelled document, "R" a rejected one.
create table if not exists orbek_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao double precision primary key,
  id_nota_fiscal           double precision not null references orbek_nfe.nota_fiscal on delete cascade,
  id_nota_fiscal_devolvida double precision references orbek_nfe.nota_fiscal,
  modelo                   varchar(2),
  chave_acesso             varchar(44),
  uf                       varchar(2),
  data_emissao             timestamp(0),
  cnpj_cpf                 varchar(20),
  tipo_dest                varchar(1),
  inscricao_estadual       varchar(20),
  serie                    varchar(5),
  numero                   double precision,
  numero_ecf               double precision,
  numero_coo               double precision,
  situacao                 varchar(2)
);
create index if not exists nota_fiscal_devolucao_nota on orbek_nfe.nota_fiscal_devolucao (id_nota_fiscal);

-- The access keys of the documents related to a note (the outgoing NF-e an entry note answers,
-- the notes an outgoing note follows).
create table if not exists orbek_nfe.nota_fiscal_documento (
  id_nota_fiscal double precision not null references orbek_nfe.nota_fiscal on delete cascade,
  chave_acesso   varchar(44) not null,
  primary key (id_nota_fiscal, chave_acesso)
);

-- The ranchers' notes of the settlement whose entry note an electronic note is: its key when the
-- rancher issued it electronically, else its state, issue date, the rancher's CPF or CNPJ, the
-- property's registration, model "04", series and number.
create or replace view orbek_nfe.vw_nota_fiscal_produtor2 as
  select nf.id_nota_fiscal, p.id_nota_fiscal_produtor, nullif(trim(p.chave_acesso), '') as chave_acesso,
         upper(trim(e.uf)) as uf, p.data_emissao, regexp_replace(coalesce(e.cpf_cnpj, ''), '[^0-9]', '', 'g') as cnpj_cpf,
         nullif(regexp_replace(coalesce(pr.inscricao_produtor, ''), '[^0-9]', '', 'g'), '') as inscricao_estadual,
         '04'::varchar as modelo, p.serie, p.numero_nota_fiscal_produtor as numero
    from orbek_nfe.nota_fiscal nf
    join orbek_mat.nota_entrada ne on ne.id_nota_fiscal = nf.id_nota_fiscal
    join orbek_pec.acerto_nota_fiscal anf on anf.sequencial_nota_entrada = ne.sequencial_nota_entrada
    join orbek_pec.nota_fiscal_produtor p on p.id_acerto = anf.id_acerto
    left join orbek_ven.entidade e on e.id_entidade = p.id_entidade
    left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = p.id_propriedade_rural;
