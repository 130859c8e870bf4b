-- STAND-IN (pkg_titulos_acerto): the payable titles of a closed settlement's entry note.
--
-- The main ORBEK ERP creates the payable titles of a settlement's payment-form lines and links them
-- (acerto_forma_pagamento.sequencial_titulo_pagar); these libraries only read and adjust them. So
-- that a settlement closed here has its titles, this stand-in does the least of that job when a
-- settlement's encerrado turns to 1: one title per payment-form line of the settlement's own that
-- has none (a devolution line is not the settlement's own; a line without a due date gets none, as
-- no due date is invented), for the line's value and due date, on
-- the settlement's entry note, pending approval. When this session's close is undone (the webhook
-- refused it) the titles it made and nobody has paid or sent to a bank go again. A release keeps
-- them (the settlement's editing takes the note's titles out itself). An installation with the main
-- ERP drops this trigger (docs/hooks.md).

create schema if not exists pkg_titulos_acerto;

-- The titles this stand-in made, so an undo takes out only those.
create table if not exists pkg_titulos_acerto.titulo_gerado (
  sequencial_titulo_pagar double precision primary key,
  id_acerto               double precision not null,
  id_acerto_forma_pagamento double precision not null
);
create index if not exists titulo_gerado_acerto on pkg_titulos_acerto.titulo_gerado (id_acerto);

create or replace function pkg_titulos_acerto.gera_titulos_acerto(p_id_acerto double precision)
returns integer
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_acerto orbek_pec.acerto;
  v_empresa double precision;
  v_fornecedor double precision;
  v_numero varchar;
  v_emissao timestamp(0);
  v_seq double precision;
  v_parcela integer;
  v_feitos integer := 0;
  l record;
begin
  select * into v_acerto from orbek_pec.acerto a where a.id_acerto = p_id_acerto;
  if not found or v_acerto.sequencial_nota_entrada is null then
    return 0;
  end if;
  select coalesce(ne.codigo_empresa, o.codigo_empresa),
         coalesce(ne.codigo_fornecedor, (select min(f.codigo_fornecedor) from orbek_mat.fornecedor f
                                          where f.id_entidade = o.id_entidade_proprietario)),
         coalesce(ne.nota_entrada::varchar, p_id_acerto::varchar), coalesce(ne.data_emissao, localtimestamp(0)::date)
    into v_empresa, v_fornecedor, v_numero, v_emissao
    from orbek_pec.ordem_compra_gado o
    left join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = v_acerto.sequencial_nota_entrada
   where o.id_ordem_compra_gado = v_acerto.id_ordem_compra_gado;
  select count(*) into v_parcela from orbek_fin.titulo_pagar t
   where t.sequencial_nota_entrada = v_acerto.sequencial_nota_entrada;
  for l in select f.* from orbek_pec.acerto_forma_pagamento f
            where f.id_acerto = p_id_acerto and f.sequencial_titulo_pagar is null
              and f.id_historico_ocorrencia_dev is null and round(coalesce(f.valor, 0)::numeric, 2) > 0
              and f.data is not null
            order by f.data, f.id_acerto_forma_pagamento
            for update loop
    v_parcela := v_parcela + 1;
    v_seq := nextval('orbek_fin.sq_titulo_pagar');
    insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                        numero_titulo, sequencial_especie_titulo, sequencial_nota_entrada, origem,
                                        data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
                                        codigo_empenho, situacao_aprovacao, valor_pago, usuario_criacao, observacao)
    values (v_seq, v_empresa, v_empresa, v_fornecedor, substr(v_numero || '-' || v_parcela, 1, 30),
            l.sequencial_especie_titulo, v_acerto.sequencial_nota_entrada, 'M', v_emissao, l.data, l.data,
            round(l.valor::numeric, 2), 1, l.codigo_empenho, 'N', 0, upper(session_user),
            'Acerto ' || p_id_acerto);
    update orbek_pec.acerto_forma_pagamento
       set sequencial_titulo_pagar = v_seq, situacao_pagamento = 'C'
     where id_acerto_forma_pagamento = l.id_acerto_forma_pagamento;
    insert into pkg_titulos_acerto.titulo_gerado (sequencial_titulo_pagar, id_acerto, id_acerto_forma_pagamento)
    values (v_seq, p_id_acerto, l.id_acerto_forma_pagamento);
    v_feitos := v_feitos + 1;
  end loop;
  return v_feitos;
end $$;

-- Takes out the titles made for the settlement that are still untouched (nothing paid, in no payment
-- file, no payment instruction); the lines they served are free again.
create or replace function pkg_titulos_acerto.desfaz_titulos_acerto(p_id_acerto double precision)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  g record;
begin
  for g in select t.* from pkg_titulos_acerto.titulo_gerado t where t.id_acerto = p_id_acerto
              and not exists (select 1 from orbek_fin.pagamento_titulo p where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar)
              and not exists (select 1 from orbek_fin.titulo_pagar_modalidade m where m.sequencial_titulo_pagar = t.sequencial_titulo_pagar)
              and not exists (select 1 from orbek_fin.titulo_pagar x where x.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                 and (x.data_baixa is not null or coalesce(x.valor_pago, 0) <> 0)) loop
    update orbek_pec.acerto_forma_pagamento set sequencial_titulo_pagar = null, situacao_pagamento = null
     where id_acerto_forma_pagamento = g.id_acerto_forma_pagamento and sequencial_titulo_pagar = g.sequencial_titulo_pagar;
    delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = g.sequencial_titulo_pagar;
    delete from pkg_titulos_acerto.titulo_gerado where sequencial_titulo_pagar = g.sequencial_titulo_pagar;
  end loop;
end $$;

create or replace function pkg_titulos_acerto.encerramento_acerto() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  -- The titles of a close undone because the console refused it go with the undo itself
  -- (pkg_acerto.desfaz_movimento_acerto); a release keeps them.
  if coalesce(new.encerrado, 0) = 1 and coalesce(old.encerrado, 0) <> 1 then
    perform pkg_titulos_acerto.gera_titulos_acerto(new.id_acerto);
  end if;
  return null;
end $$;

drop trigger if exists acerto_titulos_encerramento on orbek_pec.acerto;
create trigger acerto_titulos_encerramento after update of encerrado on orbek_pec.acerto
  for each row execute function pkg_titulos_acerto.encerramento_acerto();

-- The stand-in runs as orbek_pacote, which writes only what it needs for this.
grant insert, delete on orbek_fin.titulo_pagar to orbek_pacote;
grant usage on sequence orbek_fin.sq_titulo_pagar to orbek_pacote;
grant update (sequencial_titulo_pagar, situacao_pagamento) on orbek_pec.acerto_forma_pagamento to orbek_pacote;
grant select, insert, delete on pkg_titulos_acerto.titulo_gerado to orbek_pacote;
revoke insert, update, delete on pkg_titulos_acerto.titulo_gerado from orbek_user;
do $$
declare f text;
begin
  foreach f in array array['gera_titulos_acerto(double precision)', 'desfaz_titulos_acerto(double precision)',
                           'encerramento_acerto()'] loop
    execute 'alter function pkg_titulos_acerto.' || f || ' owner to orbek_pacote';
    execute 'revoke execute on function pkg_titulos_acerto.' || f || ' from public';
  end loop;
end $$;
