-- Settlement value calculation, lots added to and removed from a settlement, the early-slaughter
-- incentive and the rancher bonus per purchase order.

-- ---- Slaughter lots ----

-- The early-slaughter incentive of a lot: its value, whether the lot is of early-finished young
-- cattle (1) and whether the incentive was already used (1: no longer counted).
alter table orbek_pec.lote_abate
  add column if not exists valor_incentivo     double precision,
  add column if not exists eh_novilho_precoce  double precision default 0,
  add column if not exists incentivo_utilizado double precision default 0;

-- ---- Company switches of the calculation ----

-- utiliza_novilho_precoce 1: the company pays the early-slaughter incentive. ratear_icms_itens 1:
-- the ICMS advance is spread over the note items. gera_icms_nfp 1: out-of-state figures read only the
-- producer notes of the settlement. aliquota_funrural_acerto: the Funrural rate of a new
-- natural-person settlement when no other rule gives one.
alter table orbek_pec.parametros
  add column if not exists utiliza_novilho_precoce  double precision default 0,
  add column if not exists ratear_icms_itens        double precision default 0,
  add column if not exists gera_icms_nfp            double precision default 0,
  add column if not exists aliquota_funrural_acerto double precision default 2.25;
update orbek_pec.parametros set aliquota_funrural_acerto = 2.25 where aliquota_funrural_acerto is null;

-- The freight ICMS of a producer note (received at origin).
alter table orbek_pec.nota_fiscal_produtor
  add column if not exists valor_icms_frete_rec_origem double precision;

-- ---- Rancher bonus per purchase order ----

-- A purchase order's loyalty bonus with its justification; the bonuses of each lot of the order
-- (weight, finishing, age, U.E.) with theirs, the values before the last change and who changed it.
alter table orbek_pec.bonus_pecuarista
  add column if not exists id_ordem_compra_gado double precision,
  add column if not exists justificativa        varchar(1024);
create index if not exists bonus_pecuarista_ordem on orbek_pec.bonus_pecuarista (id_ordem_compra_gado);

create sequence if not exists orbek_pec.sq_bonus_pecuarista_lote;
alter table orbek_pec.bonus_pecuarista_lote
  add column if not exists bonus_peso           double precision,
  add column if not exists bonus_acabamento     double precision,
  add column if not exists bonus_idade          double precision,
  add column if not exists bonus_ue             double precision,
  add column if not exists justificativa        varchar(1024),
  add column if not exists bonus_peso_old       double precision,
  add column if not exists bonus_acabamento_old double precision,
  add column if not exists bonus_idade_old      double precision,
  add column if not exists bonus_ue_old         double precision,
  add column if not exists usuario_alteracao    varchar(128),
  add column if not exists data_alteracao       timestamp(0);
