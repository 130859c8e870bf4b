-- Finance parameters of a company for the destination titles of payable-title conversions: the
-- commitment the converted titles' cost split receives (null or 0: each origin group keeps its
-- own), and whether destination due dates may fall outside the month of the conversion (0, null
-- or no row: they must fall within it).
alter table orbek_fin.parametros
  add column if not exists empenho_conversao_pagar      double precision,
  add column if not exists prorrogacao_vencimento_pagar double precision default 0;
