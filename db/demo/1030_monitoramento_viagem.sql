-- Trip monitoring: the head office names the route provider, the branch Trafegus; both keep the
-- switch off, so no loading list goes to a provider until the plant configures its API rows.
update orbek_ven.parametros set utiliza_monitoramento_viagem = 0, layout_integracao = 'P' where codigo_empresa = 1;
update orbek_ven.parametros set utiliza_monitoramento_viagem = 0, layout_integracao = 'T' where codigo_empresa = 2;
