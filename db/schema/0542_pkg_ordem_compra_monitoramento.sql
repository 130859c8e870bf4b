-- Package orbek_pec.pkg_ordem_compra_monitoramento: monitoring requests of purchase orders.
create schema if not exists pkg_ordem_compra_monitoramento;

-- Monitoring status of an order from its latest request: the verdict ("Liberado", "Alerta",
-- "Bloqueado") once there is one, "Em Análise" while the request waits, "Dados Insuficientes"
-- when it was refused for lack of data, "Não Solicitado" without a request.
-- As a row, for a list to join laterally (folded into its statement, no call per row).
create or replace function pkg_ordem_compra_monitoramento.status_monitoramento_ordem(
  p_id_ordem_compra_gado double precision) returns table (status varchar)
language sql stable as $$
  select coalesce((
           select case
                    when m.situacao_monitoramento = '1' then 'Liberado'
                    when m.situacao_monitoramento = '2' then 'Alerta'
                    when m.situacao_monitoramento = '3' then 'Bloqueado'
                    when m.situacao_solicitacao = '3' then 'Dados Insuficientes'
                    else 'Em Análise'
                  end
             from orbek_pec.ordem_compra_monitoramento m
            where m.id_ordem_compra_gado = p_id_ordem_compra_gado
            order by m.data_solicitacao desc nulls last, m.id_ordem_compra_monitoramento desc
            limit 1), 'Não Solicitado')::varchar
$$;

-- The same status as a value.
create or replace function pkg_ordem_compra_monitoramento.status_monitoramento(
  p_id_ordem_compra_gado double precision) returns varchar
language sql stable as $$
  select s.status from pkg_ordem_compra_monitoramento.status_monitoramento_ordem(p_id_ordem_compra_gado) s
$$;
