-- The incoming-note list: the note columns its statements write, the password sequence of a new
-- note, the cattle parameters its defaults and print read, and the cancellation of notes (manual
-- notes through the list, automatic ones through the settlement package).

alter table orbek_mat.nota_entrada
  add column if not exists conferida   varchar(1) default 'N',
  add column if not exists aliquota_icms double precision default 0,
  add column if not exists isentos_icms  double precision default 0,
  add column if not exists outras_icms   double precision default 0,
  add column if not exists base_icms     double precision default 0,
  add column if not exists valor_icms    double precision default 0,
  add column if not exists base_ipi      double precision default 0,
  add column if not exists aliquota_ipi  double precision default 0,
  add column if not exists isentos_ipi   double precision default 0,
  add column if not exists outras_ipi    double precision default 0,
  add column if not exists senha         double precision;

create sequence if not exists orbek_mat.sq_senha_nota start with 1000;

-- sequencial_grupo_icms: the ICMS group of the cattle notes (null or 0: not configured);
-- categoria_a_vista / categoria_a_prazo: the entry categories of the settlement's notes;
-- observacao_corpo_nota / observacao_adicional: the texts a new note starts with.
alter table orbek_pec.parametros
  add column if not exists sequencial_grupo_icms double precision,
  add column if not exists categoria_a_vista     double precision,
  add column if not exists observacao_corpo_nota varchar(4000),
  add column if not exists observacao_adicional  varchar(4000);

-- The transporter's register as the freight export reads it.
alter table orbek_ven.transportadora
  add column if not exists uf     varchar(2),
  add column if not exists cidade varchar(60);

-- eh_frete 1: a freight category.
alter table orbek_mat.categoria_nota_entrada add column if not exists eh_frete double precision default 0;

-- State registration of a supplier (the freight export's field).
alter table orbek_mat.fornecedor add column if not exists inscricao_estadual varchar(20);

create schema if not exists pkg_nota_entrada;

-- The payable titles of the notes p_notas that block their cancellation: a title already paid
-- (data_baixa set), as "number (key)" texts separated by ", "; empty when none.
create or replace function pkg_nota_entrada.titulos_pagos(p_notas double precision[])
returns varchar
language sql stable as $$
  select coalesce(string_agg(coalesce(t.numero_titulo, '') || ' (' || t.sequencial_titulo_pagar::bigint || ')', ', '
                             order by t.sequencial_titulo_pagar), '')::varchar
    from orbek_fin.titulo_pagar t
   where t.sequencial_nota_entrada = any(p_notas) and t.data_baixa is not null
$$;

-- Cancels the manual notes p_notas at once: a note with a paid title refuses the whole call
-- (SQLSTATE P0001, the titles named), nothing written. Otherwise the advance and contract titles
-- are unlinked from the notes, the other titles deleted and the notes' situacao set to "C".
-- Every title of the notes is locked first, so a payment by another session waits or is seen.
create or replace function pkg_nota_entrada.cancelar_notas(p_notas double precision[])
returns void
language plpgsql as $$
declare
  v_pagos varchar;
begin
  perform 1 from orbek_fin.titulo_pagar t where t.sequencial_nota_entrada = any(p_notas) for update;
  v_pagos := pkg_nota_entrada.titulos_pagos(p_notas);
  if v_pagos <> '' then
    raise exception 'Cancelamento recusado: a(s) nota(s) possui(em) título(s) já pago(s): %. Nenhuma nota foi cancelada.',
      v_pagos using errcode = 'P0001';
  end if;
  update orbek_fin.titulo_pagar t set sequencial_nota_entrada = null
   where t.sequencial_nota_entrada = any(p_notas)
     and (t.origem in ('A', 'T') or exists (select 1 from orbek_pec.adiantamento_compra_gado ac
                                              where ac.sequencial_titulo_pagar = t.sequencial_titulo_pagar));
  delete from orbek_pec.acerto_forma_pagamento f using orbek_fin.titulo_pagar t
   where f.sequencial_titulo_pagar = t.sequencial_titulo_pagar and t.sequencial_nota_entrada = any(p_notas);
  delete from orbek_fin.titulo_pagar t where t.sequencial_nota_entrada = any(p_notas);
  update orbek_mat.nota_entrada set situacao = 'C' where sequencial_nota_entrada = any(p_notas);
end $$;

-- Cancels the automatic (settlement) note p_nota. Its titles follow the same rule as a manual
-- note's (a paid title refuses, advances unlinked). With p_nova_nota = 1 a copy of the note (new
-- key, the next number of its company, species and series under the series lock, the same items
-- and tax lines) takes the cancelled note's place: the settlement and the unpaid titles move to
-- it, so it can be printed again; with 0 the other titles are deleted.
create or replace function pkg_acerto.cancelar_nota(p_nota double precision, p_nova_nota double precision)
returns double precision
language plpgsql as $$
declare
  n orbek_mat.nota_entrada%rowtype;
  v_pagos varchar;
  v_nova double precision;
  v_numero double precision;
begin
  select * into n from orbek_mat.nota_entrada where sequencial_nota_entrada = p_nota for update;
  if not found then
    raise exception 'Nota de entrada % não encontrada.', p_nota using errcode = 'P0001';
  end if;
  if coalesce(n.situacao, 'F') in ('C', 'R') then
    raise exception 'A nota % já está cancelada ou denegada.', n.nota_entrada using errcode = 'P0001';
  end if;
  if coalesce(p_nova_nota, 0) <> 1 then
    perform pkg_nota_entrada.cancelar_notas(array[p_nota]);
    return null;
  end if;
  perform 1 from orbek_fin.titulo_pagar t where t.sequencial_nota_entrada = p_nota for update;
  v_pagos := pkg_nota_entrada.titulos_pagos(array[p_nota]);
  if v_pagos <> '' then
    raise exception 'Cancelamento recusado: a nota possui título(s) já pago(s): %. A nota não foi cancelada.',
      v_pagos using errcode = 'P0001';
  end if;
  perform pg_advisory_xact_lock(hashtext('orbek_mat.numeracao_nota:' || n.codigo_empresa::text || ':' || coalesce(n.serie, '')));
  select nvl(max(x.nota_entrada), 0) + 1 into v_numero from orbek_mat.nota_entrada x
   where x.codigo_empresa = n.codigo_empresa and x.especie is not distinct from n.especie
     and x.serie is not distinct from n.serie;
  v_nova := nextval('orbek_mat.sq_nota_entrada');
  n.sequencial_nota_entrada := v_nova;
  n.nota_entrada := v_numero;
  n.id_nota_fiscal := null;
  n.senha := nextval('orbek_mat.sq_senha_nota');
  insert into orbek_mat.nota_entrada select n.*;
  insert into orbek_pec.item_especie_nota
  select (jsonb_populate_record(i, jsonb_build_object('id_item_especie_nota', nextval('orbek_pec.sq_item_especie_nota'),
                                                      'sequencial_nota_entrada', v_nova))).*
    from orbek_pec.item_especie_nota i where i.sequencial_nota_entrada = p_nota;
  insert into orbek_mat.tributacao_entrada
  select (jsonb_populate_record(t, jsonb_build_object('sequencial_tributacao_entrada', nextval('orbek_mat.sq_tributacao_entrada'),
                                                      'id_tributacao_entrada', null,
                                                      'sequencial_nota_entrada', v_nova))).*
    from orbek_mat.tributacao_entrada t where t.sequencial_nota_entrada = p_nota;
  update orbek_fin.titulo_pagar set sequencial_nota_entrada = v_nova where sequencial_nota_entrada = p_nota;
  update orbek_pec.acerto set sequencial_nota_entrada = v_nova where sequencial_nota_entrada = p_nota;
  update orbek_mat.nota_entrada set situacao = 'C' where sequencial_nota_entrada = p_nota;
  return v_nova;
end $$;
