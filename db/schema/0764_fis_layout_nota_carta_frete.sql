-- Note print layouts on paper forms, the freight letter of a subcontracted CT-e and its print
-- history, and the second-copy permission of the freight letter.

-- The report layouts of notes printed on pre-printed paper (the stored template format of
-- docs/report-templates.md), found by their description; an order category names the layout its
-- notes print with.
create sequence if not exists orbek_fis.sq_layout_nota_fiscal;
create table if not exists orbek_fis.layout_nota_fiscal (
  id_layout_nota_fiscal double precision primary key,
  descricao             varchar(40),
  layout                bytea
);
create index if not exists layout_nota_fiscal_descricao on orbek_fis.layout_nota_fiscal (descricao);
alter table orbek_ven.categoria_pedido add column if not exists id_layout_nota_fiscal double precision;

-- The freight letter (payment order handed to the subcontracted carrier) of a CT-e: the carrier,
-- the CIOT registration of the trip, the agreed value and the deductions.
create sequence if not exists orbek_fis.sq_cte_carta_frete;
create table if not exists orbek_fis.cte_carta_frete (
  sequencial_carta_frete     double precision primary key,
  id_cte                     double precision not null references orbek_fis.cte,
  id_entidade_subcontratado  double precision references orbek_ven.entidade,
  registro_ciot              varchar(30),
  total_subcontratacao       double precision default 0,
  valor_seguro               double precision,
  valor_pedagio              double precision,
  valor_inss                 double precision,
  valor_sest_senat           double precision,
  valor_irrf                 double precision,
  outros_descontos           double precision,
  subcontratado_adiantamento double precision,
  nome_motorista             varchar(100),
  cpf_motorista              varchar(14),
  placa_veiculo              varchar(10)
);
create index if not exists cte_carta_frete_cte on orbek_fis.cte_carta_frete (id_cte);

-- Each emission of a freight letter: who printed it and when. The database stamps the login and
-- the server's time; the history is only added to.
create sequence if not exists orbek_fis.sq_cte_carta_frete_emissao;
create table if not exists orbek_fis.cte_carta_frete_emissao (
  id_cte_carta_frete_emissao double precision primary key,
  id_cte_carta_frete         double precision not null references orbek_fis.cte_carta_frete,
  usuario                    varchar(63) not null default session_user,
  data                       timestamp(0) not null default now()
);
create index if not exists cte_carta_frete_emissao_carta on orbek_fis.cte_carta_frete_emissao (id_cte_carta_frete);

create or replace function orbek_fis.tg_cte_carta_frete_emissao() returns trigger language plpgsql as $$
begin
  new.usuario := session_user;
  new.data := date_trunc('second', now());
  return new;
end $$;
drop trigger if exists cte_carta_frete_emissao_carimbo on orbek_fis.cte_carta_frete_emissao;
create trigger cte_carta_frete_emissao_carimbo before insert or update on orbek_fis.cte_carta_frete_emissao
  for each row execute function orbek_fis.tg_cte_carta_frete_emissao();

-- The logins that may print second copies of freight letters with value.
create table if not exists orbek_fis.parametros_usuario_2via (
  usuario varchar(63) primary key
);

-- Whether the freight letter of a carrier prints without its pre-printed header.
alter table orbek_ven.parametros add column if not exists retirar_cabecalho_carta_frete double precision default 0;

-- Whether the delivery receipt prints the payment-on-delivery receipt sentence (1) for the
-- company's notes.
alter table orbek_ven.parametros add column if not exists imprime_recibo_pgto_entrega double precision default 0;

-- The permission is the administrators'; the emission history is only added to.
revoke insert, update, delete, truncate on orbek_fis.parametros_usuario_2via from orbek_user;
grant insert, update, delete on orbek_fis.parametros_usuario_2via to orbek_admin;
revoke update, delete, truncate on orbek_fis.cte_carta_frete_emissao from orbek_user;
