-- Package orbek_pec.pkg_escala_ordem_compra: the slaughter forecast of a production line and day.
create schema if not exists pkg_escala_ordem_compra;

-- "F" when the forecast of the line on the day (date part) is closed, else "P" (open), as a row:
-- a list joins it laterally (the planner folds it into the list's statement, no call per row).
create or replace function pkg_escala_ordem_compra.situacao_previsao_dia(
  p_id_linha_producao double precision, p_data_abate timestamp) returns table (situacao varchar)
language sql stable as $$
  select coalesce((select p.situacao
                     from orbek_pec.previsao_escala_abate p
                    where p.id_linha_producao = p_id_linha_producao
                      and p.data_abate = date_trunc('day', p_data_abate)), 'P')::varchar
$$;

-- The same situation as a value.
create or replace function pkg_escala_ordem_compra.situacao_previsao_empresa(
  p_id_linha_producao double precision, p_data_abate timestamp) returns varchar
language sql stable as $$
  select s.situacao from pkg_escala_ordem_compra.situacao_previsao_dia(p_id_linha_producao, p_data_abate) s
$$;

-- The day (date part) of a close or reopen of the line's forecast, after the arguments are checked
-- and with the line and day locked for the rest of the transaction, so one change runs at a time.
create or replace function pkg_escala_ordem_compra.dia_previsao(
  p_id_linha_producao double precision, p_data_abate timestamp) returns timestamp(0)
language plpgsql as $$
declare
  v_dia timestamp(0) := date_trunc('day', p_data_abate);
begin
  if p_id_linha_producao is null or v_dia is null then
    raise exception 'É Necessário informar a Data do Abate!';
  end if;
  perform pg_advisory_xact_lock(hashtext('previsao_escala_abate'), hashtext(p_id_linha_producao::text || v_dia::text));
  return v_dia;
end $$;

-- Closes the forecast of the line on the day: only an open forecast of a day whose orders are all
-- approved, closed, received or cancelled (AP, FE, RE, CA).
create or replace procedure pkg_escala_ordem_compra.fechar_previsao_escala(
  p_id_linha_producao double precision, p_data_abate timestamp)
language plpgsql as $$
declare
  v_dia timestamp(0) := pkg_escala_ordem_compra.dia_previsao(p_id_linha_producao, p_data_abate);
begin
  if pkg_escala_ordem_compra.situacao_previsao_empresa(p_id_linha_producao, v_dia) = 'F' then
    raise exception 'A previsão de abate desta linha e data já está fechada!';
  end if;
  if not exists (select 1 from orbek_pec.ordem_compra_gado o
                  where o.id_linha_producao = p_id_linha_producao and date_trunc('day', o.data_abate) = v_dia) then
    raise exception 'Não possui ordem de compra para esta data informada!';
  end if;
  if exists (select 1 from orbek_pec.ordem_compra_gado o
              where o.id_linha_producao = p_id_linha_producao and date_trunc('day', o.data_abate) = v_dia
                and coalesce(o.situacao, ' ') not in ('AP', 'FE', 'RE', 'CA')) then
    raise exception 'É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ';
  end if;
  insert into orbek_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao)
  values (p_id_linha_producao, v_dia, 'F')
  on conflict (id_linha_producao, data_abate) do update set situacao = 'F';
end $$;

-- Reopens the forecast of the line on the day: only a closed forecast, and only while no slaughter
-- batch of the day's orders has its schedule closed.
create or replace procedure pkg_escala_ordem_compra.reabrir_previsao_escala(
  p_id_linha_producao double precision, p_data_abate timestamp)
language plpgsql as $$
declare
  v_dia timestamp(0) := pkg_escala_ordem_compra.dia_previsao(p_id_linha_producao, p_data_abate);
begin
  if exists (select 1 from orbek_pec.lote_abate l
               join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
              where o.id_linha_producao = p_id_linha_producao and date_trunc('day', o.data_abate) = v_dia
                and l.data_fechamento is not null) then
    raise exception 'Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ';
  end if;
  if pkg_escala_ordem_compra.situacao_previsao_empresa(p_id_linha_producao, v_dia) <> 'F' then
    raise exception 'A previsão de abate desta linha e data já está aberta!';
  end if;
  delete from orbek_pec.previsao_escala_abate
   where id_linha_producao = p_id_linha_producao and data_abate = v_dia;
end $$;
