-- What the weighing slips of a batch read besides the weighings: the typification's acronym and
-- condemnation mark, the batch's remarks and its sanitary-slaughter rows.

-- sigla: printed beside each weighing ("N" is left blank); condenacao 1: a condemned carcass.
alter table orbek_pec.tipificacao_gado
  add column if not exists sigla      varchar(10),
  add column if not exists condenacao double precision default 0;

-- Remarks of a batch, printed on its slips.
alter table orbek_pec.lote_abate add column if not exists observacoes varchar(4000);

-- Sanitary-slaughter heads (defined with the slaughter schedule): their typification and quality.
create sequence if not exists orbek_pec.sq_abate_sanitario;
alter table orbek_pec.abate_sanitario
  add column if not exists id_tipificacao_gado  double precision,
  add column if not exists id_qualidade_carcaca double precision;
