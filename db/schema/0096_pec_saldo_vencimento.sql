-- Indexes of the available-balance-by-due-date report: the instalments and the conversions it
-- filters by day and by company.
create index if not exists forma_pagamento_ordem_compra_data on orbek_pec.forma_pagamento_ordem_compra (data);
create index if not exists conversao_titulo_pagar_empresa on orbek_fin.conversao_titulo_pagar (codigo_empresa);
create index if not exists ordem_compra_gado_empresa on orbek_pec.ordem_compra_gado (codigo_empresa);
