-- What the settlement and advance report of a purchase order reads beyond the settlement tables
-- themselves: the report layout of a company, fetus weighings, the GTA value of a receipt, the
-- entity current-account entries (commission and freight), the Fundesa per head and the price-list
-- unit value of a note's species item, the age bands' starting month and the template's name.

alter table orbek_pec.parametros add column if not exists layout_acerto varchar(20);
alter table orbek_pec.parametros add column if not exists aliquota_funrural double precision;

alter table orbek_pec.acerto add column if not exists valor_fundesa_cabeca double precision;

alter table orbek_pec.recebimento_gado add column if not exists valor_gta double precision;

alter table orbek_pec.registro_abate add column if not exists data_estorno timestamp(0);

alter table orbek_pec.idade add column if not exists mes_inicial double precision;

alter table orbek_pec.item_especie_nota add column if not exists valor_unitario_pauta double precision;

alter table orbek.auto_texto add column if not exists nome varchar(200);

-- Fetus weighings of a slaughter registration (net weight and tare, kilograms).
create sequence if not exists orbek_pec.sq_pesagem_feto;
create table if not exists orbek_pec.pesagem_feto (
  id_pesagem_feto   double precision primary key,
  id_registro_abate double precision not null references orbek_pec.registro_abate on delete cascade,
  peso              double precision,
  tara              double precision
);
create index if not exists pesagem_feto_registro on orbek_pec.pesagem_feto (id_registro_abate);

-- Current-account entries of an entity (commission agents, hauliers): a credit "C" or a debit "D"
-- of a kind ("CG" cattle commission, "FG" cattle freight) tied to a settlement; a document number
-- (the settlement's note or the cattle receipt) and the outgoing note that cleared it, if any.
create sequence if not exists orbek_ven.sq_conta_corrente_entidade;
create table if not exists orbek_ven.conta_corrente_entidade (
  id_conta_corrente_entidade double precision primary key,
  id_entidade                double precision,
  tipo_entidade              double precision,
  id_acerto                  double precision,
  tipo                       varchar(2),
  operacao                   varchar(1),
  valor                      double precision,
  documento                  varchar(60),
  sequencial_nota_saida      double precision
);
create index if not exists conta_corrente_entidade_acerto on orbek_ven.conta_corrente_entidade (id_acerto);
