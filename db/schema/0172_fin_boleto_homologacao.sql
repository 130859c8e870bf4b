-- Homologation of the boleto settings: one history row each time a pair's key is stored, and the
-- differences found by the latest check of each database session.
create sequence if not exists orbek_fin.sq_historico_homologacao;
create table if not exists orbek_fin.historico_homologacao (
  id_historico_homologacao  double precision primary key,
  sequencial_conta_corrente double precision,
  id_especie_cobranca       double precision,
  tipo                      varchar(1),
  sequencial_titulo_receber double precision,
  usuario                   varchar(128),
  data                      timestamp(0)
);

-- The table is emptied and read per session: two workstations checking at once keep their own
-- rows.
create table if not exists orbek_fin.divergencia_homologacao_boleto (
  sessao                    varchar(40) not null default orbek.id_sessao(),
  sequencial_conta_corrente double precision,
  id_especie_cobranca       double precision,
  sequencial_titulo_receber double precision,
  campo_alterado            varchar(200),
  valor_antigo              text,
  valor_novo                text
);
create index if not exists divergencia_homologacao_boleto_sessao
  on orbek_fin.divergencia_homologacao_boleto (sessao);

-- A boleto run stores the key of a pair in homologation: the login and the server's time are the
-- database's, and a run may only mark an unmarked pair as in homologation (0); homologating a
-- pair is the administrators' work.
create or replace function orbek_fin.carimba_homologacao_boleto() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_superusuario() or pg_has_role(session_user, 'orbek_admin', 'member') then
    return new;
  end if;
  if new.homologado is distinct from old.homologado
     and not (old.homologado is null and new.homologado = 0) then
    raise exception 'Somente o administrador pode alterar a situação de homologação do boleto.';
  end if;
  if new.chave_boleto is distinct from old.chave_boleto then
    new.usuario_chave_boleto := upper(session_user);
    new.data_chave_boleto := localtimestamp(0);
  end if;
  return new;
end $$;
drop trigger if exists homologacao_boleto_carimbo on orbek_fin.homologacao_boleto;
create trigger homologacao_boleto_carimbo before update on orbek_fin.homologacao_boleto
  for each row execute function orbek_fin.carimba_homologacao_boleto();

-- A divergence row belongs to the session that wrote it.
create or replace function orbek_fin.carimba_divergencia_homologacao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  new.sessao := orbek.id_sessao();
  return new;
end $$;
drop trigger if exists divergencia_homologacao_carimbo on orbek_fin.divergencia_homologacao_boleto;
create trigger divergencia_homologacao_carimbo before insert on orbek_fin.divergencia_homologacao_boleto
  for each row execute function orbek_fin.carimba_divergencia_homologacao();
