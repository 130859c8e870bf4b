-- The our-number of a receivable title's boleto: drawn once from its account's range and kept on
-- the title (numero_titulo_banco). A title that already has one keeps it, so a title met twice
-- never gets two numbers. Runs in the caller's transaction; never commits.
alter table orbek_fin.conta_corrente add column if not exists nosso_numero_atual double precision;

create or replace function pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber double precision)
returns void
language plpgsql as $$
declare
  v_titulo orbek_fin.titulo_receber%rowtype;
  v_conta  double precision;
  v_ini    double precision;
  v_fim    double precision;
  v_atual  double precision;
  v_novo   double precision;
begin
  select * into v_titulo from orbek_fin.titulo_receber
   where sequencial_titulo_receber = p_sequencial_titulo_receber for update;
  if not found then
    raise exception 'O título % não existe.', p_sequencial_titulo_receber;
  end if;
  if coalesce(trim(v_titulo.numero_titulo_banco), '') <> '' then
    return;
  end if;
  v_conta := coalesce(v_titulo.sequencial_conta_corrente,
                      (select b.sequencial_conta_corrente from orbek_fin.banco b where b.codigo_banco = v_titulo.codigo_banco));
  select c.nosso_numero_ini, c.nosso_numero_fim, c.nosso_numero_atual into v_ini, v_fim, v_atual
    from orbek_fin.conta_corrente c where c.sequencial_conta_corrente = v_conta for update;
  if not found or v_ini is null then
    raise exception 'A conta corrente do título % não tem faixa de nosso número cadastrada.', p_sequencial_titulo_receber;
  end if;
  v_novo := greatest(coalesce(v_atual, v_ini - 1) + 1, v_ini);
  if v_fim is not null and v_novo > v_fim then
    raise exception 'A faixa de nosso número da conta corrente do título % acabou.', p_sequencial_titulo_receber;
  end if;
  update orbek_fin.conta_corrente set nosso_numero_atual = v_novo where sequencial_conta_corrente = v_conta;
  -- A bank that counts its our-numbers per bank ('B', also when its type is empty) keeps the last
  -- one used in its own counter, which the range check reads.
  update orbek_fin.banco b set numero_boleto = greatest(coalesce(b.numero_boleto, 0), v_novo)
   where b.codigo_banco = coalesce(v_titulo.codigo_banco,
                                   (select a.codigo_banco from orbek_fin.conta_corrente c
                                      join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia
                                     where c.sequencial_conta_corrente = v_conta))
     and coalesce(nullif(b.tipo_numeracao_boleto, ''), 'B') = 'B';
  update orbek_fin.titulo_receber set numero_titulo_banco = trunc(v_novo)::bigint::text
   where sequencial_titulo_receber = p_sequencial_titulo_receber;
end
$$;

-- The accounts belong to the administrators; a plain login's boleto run draws its numbers through
-- this function, which runs as the package owner and writes only the account's and the bank's
-- counters and the title's our-number.
alter function pkg_titulo_receber.geranossonumero(double precision) security definer;
alter function pkg_titulo_receber.geranossonumero(double precision) set search_path = pg_catalog, pg_temp;
grant usage on schema orbek_fin to orbek_pacote;
grant select, update (numero_boleto) on orbek_fin.banco to orbek_pacote;
grant select, update (nosso_numero_atual) on orbek_fin.conta_corrente to orbek_pacote;
grant select, update (numero_titulo_banco) on orbek_fin.titulo_receber to orbek_pacote;
alter function pkg_titulo_receber.geranossonumero(double precision) owner to orbek_pacote;
grant usage on schema pkg_titulo_receber to orbek_user;
grant execute on function pkg_titulo_receber.geranossonumero(double precision) to orbek_user;
