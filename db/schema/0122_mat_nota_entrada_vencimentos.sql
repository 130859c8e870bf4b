-- Payables, settlements and promissory notes of an incoming note: the columns the note's
-- titles, its settlements' charges and its credit of origin ICMS read and write.

-- Links between a note and titles that pay part of it (advance and contract titles, titles of
-- other notes): the supplier whose note it is.
alter table orbek_mat.vencimentos_nota add column if not exists codigo_fornecedor double precision;

-- The supplier's commitment: the default of a title created on a note.
alter table orbek_mat.fornecedor add column if not exists codigo_empenho double precision;

-- ICMS credit of origin of the note, from the rancher's producer notes of its settlements.
alter table orbek_mat.nota_entrada add column if not exists icms_rec_origem double precision default 0;

-- The company's switch for the number of the titles of its notes (read by complemento_titulo).
alter table orbek_mat.parametro_materiais add column if not exists complemento_titulo double precision default 0;

-- Cattle parameters: the commitments an advance and the Funrural of a settlement are charged to.
alter table orbek_pec.parametros
  add column if not exists empenho_adiantamento double precision,
  add column if not exists empenho_funrural     double precision;

-- Producer notes: the ICMS rate of the note and the value of each item.
alter table orbek_pec.nota_fiscal_produtor add column if not exists aliquota_icms double precision default 0;
alter table orbek_pec.item_nota_fiscal_produtor add column if not exists valor double precision default 0;

-- Ranchers under the special ICMS regime (not 0) get the full producer-note ICMS as credit.
alter table orbek_ven.entidade
  add column if not exists regime_especial double precision default 0,
  add column if not exists endereco        varchar(200),
  add column if not exists numero          varchar(20);

-- The producer's state registration of a rural property.
alter table orbek_pec.propriedade_rural add column if not exists inscricao_produtor varchar(30);

-- A settlement lists the numbers of its producer notes as one text ("1201, 1202").
do $$
begin
  if (select data_type from information_schema.columns
       where table_schema = 'orbek_pec' and table_name = 'acerto' and column_name = 'nota_fiscal_produtor')
     = 'double precision' then
    alter table orbek_pec.acerto alter column nota_fiscal_produtor type varchar(250)
      using case when nota_fiscal_produtor is null then null
                 else trim(to_char(nota_fiscal_produtor, 'FM999999999999990')) end;
  end if;
end $$;

-- The charges a settlement made on its note are found by the settlement.
create index if not exists adiantamento_nota_entrada_acerto on orbek_pec.adiantamento_nota_entrada (id_acerto);
