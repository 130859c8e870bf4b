-- What a point-of-sale coupon's header, totals and items read: the items sold (product, operation,
-- quantity, prices, discounts and surcharges, and each tax as the terminal computed it), the
-- coupon's observations, the technical responsible of the company's terminals, and the date and
-- value formats of the coupon's text.

-- One item of a coupon, in the order the terminal inserted it (sequencial_ins).
-- icms_cst: three characters, the origin digit and the ICMS CST (e.g. '000', '060', '151') or,
-- for a company of the simple regime, the CSOSN ('101', '102', '500', '900'...).
-- valor_desconto_venda / valor_acrescimo_venda: the item's share of the sale's discount and surcharge.
create table if not exists orbek_pdv.cupom_item (
  sequencial_ins              double precision primary key,
  id_cupom                    double precision not null references orbek_pdv.cupom on delete cascade,
  sequencial_produto          double precision not null references orbek_ven.produto,
  codigo_cfop                 varchar(4) not null check (codigo_cfop ~ '^[0-9]{4}$'),
  tipo_natureza               varchar(5),
  codigo_natureza_operacao    double precision,
  cest                        varchar(9),
  codigo_beneficio_fiscal     varchar(10),
  unidade                     varchar(6),
  quantidade                  double precision not null check (quantidade > 0),
  valor_unitario              double precision not null check (valor_unitario >= 0),
  valor_bruto                 double precision not null check (valor_bruto >= 0),
  valor_desconto              double precision not null default 0 check (valor_desconto >= 0),
  valor_desconto_venda        double precision not null default 0 check (valor_desconto_venda >= 0),
  valor_acrescimo             double precision not null default 0 check (valor_acrescimo >= 0),
  valor_acrescimo_venda       double precision not null default 0 check (valor_acrescimo_venda >= 0),
  origem_mercadoria           varchar(1) not null default '0' check (origem_mercadoria ~ '^[0-9]$'),
  icms_cst                    varchar(3) not null check (icms_cst ~ '^[0-9]{3}$'),
  modalidade_bc               varchar(1) default '3',
  reducao_base_icms           double precision,
  base_icms                   double precision not null default 0,
  aliquota_icms               double precision not null default 0,
  valor_icms                  double precision not null default 0,
  modalidade_bc_st            varchar(1) default '4',
  mva_st                      double precision,
  base_icms_st                double precision not null default 0,
  aliquota_icms_st            double precision not null default 0,
  valor_icms_st               double precision not null default 0,
  valor_icms_desonerado       double precision not null default 0,
  motivo_desoneracao          varchar(2),
  aliquota_credito_sn         double precision,
  valor_credito_sn            double precision,
  codigo_enquadramento_ipi    varchar(3),
  cst_ipi                     varchar(2),
  base_ipi                    double precision not null default 0,
  aliquota_ipi                double precision not null default 0,
  valor_ipi                   double precision not null default 0,
  pis_cst                     varchar(2) not null default '07' check (pis_cst ~ '^[0-9]{2}$'),
  base_pis                    double precision not null default 0,
  aliquota_pis                double precision not null default 0,
  valor_pis                   double precision not null default 0,
  quantidade_base_pis         double precision,
  aliquota_pis_quantidade     double precision,
  cofins_cst                  varchar(2) not null default '07' check (cofins_cst ~ '^[0-9]{2}$'),
  base_cofins                 double precision not null default 0,
  aliquota_cofins             double precision not null default 0,
  valor_cofins                double precision not null default 0,
  quantidade_base_cofins      double precision,
  aliquota_cofins_quantidade  double precision,
  valor_tributos_aproximados  double precision not null default 0,
  valor_tributos              double precision not null default 0
);
create index if not exists cupom_item_cupom on orbek_pdv.cupom_item (id_cupom, sequencial_ins);

alter table orbek_pdv.cupom add column if not exists observacoes varchar(2000);
-- The state registration the consumer gave for an NF-e of the coupon.
alter table orbek_pdv.cupom add column if not exists inscricao_estadual varchar(20);

-- The technical responsible written on the company's coupons.
alter table orbek_pdv.parametros add column if not exists resp_tecnico_cnpj varchar(14);
alter table orbek_pdv.parametros add column if not exists resp_tecnico_contato varchar(60);
alter table orbek_pdv.parametros add column if not exists resp_tecnico_email varchar(60);
alter table orbek_pdv.parametros add column if not exists resp_tecnico_fone varchar(20);

-- The emission date as the coupon's text takes it: date, time and the server's offset.
create or replace function orbek_pdv.format_date_nfce(p_data timestamp) returns varchar
language sql stable as $$
  select to_char(p_data, 'YYYY-MM-DD"T"HH24:MI:SS') || to_char(p_data::timestamptz, 'TZH:TZM')
$$;

-- A value with two decimals and a point.
create or replace function orbek_pdv.format_valor_nfce(p_valor numeric) returns varchar
language sql immutable as $$
  select to_char(round(coalesce(p_valor, 0), 2), 'FM9999999999990.00')
$$;

-- The payment indicator of a coupon's NF-e: 1 (term) when a receipt is store credit (SEFAZ code 05),
-- else 0 (cash).
create or replace function orbek_pdv.retorna_forma_pgto_nfce(p_id_cupom double precision) returns varchar
language sql stable as $$
  select case when exists (select 1 from orbek_pdv.cupom_recebimento r
                             join orbek_pdv.forma_pagamento f on f.codigo_forma_pagamento = r.codigo_forma_pagamento
                            where r.id_cupom = p_id_cupom and f.codigo_sefaz = '05') then '1' else '0' end
$$;
