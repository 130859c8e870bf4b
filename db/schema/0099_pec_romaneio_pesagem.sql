-- What the weighing slips of a batch read besides the weighings: the typification's acronym and
-- condemnation mark, the batch's remarks and its sanitary-slaughter rows.

-- sigla: printed beside each weighing ("N" is left blank); condenacao 1: a condemned carcass.
alter table orbek_pec.tipificacao_gado
  add column if not exists sigla      varchar(10),
  add column if not exists condenacao double precision default 0;

-- Remarks of a batch, printed on its slips.
alter table orbek_pec.lote_abate add column if not exists observacoes varchar(4000);

-- Animals of a batch slaughtered under sanitary inspection and not weighed one by one: each row is
-- one head counted with the average weight of its group.
create sequence if not exists orbek_pec.sq_abate_sanitario;
create table if not exists orbek_pec.abate_sanitario (
  id_abate_sanitario   double precision primary key,
  id_lote_abate        double precision not null references orbek_pec.lote_abate on delete cascade,
  id_especie_gado      double precision references orbek_pec.especie_gado,
  id_tipificacao_gado  double precision,
  id_qualidade_carcaca double precision,
  peso_medio           double precision
);
create index if not exists abate_sanitario_lote on orbek_pec.abate_sanitario (id_lote_abate);
