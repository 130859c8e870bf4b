-- Demo data of the database-listed banks' pages: Safra's letter codes (account and collection
-- groups), the Banrisul, Sofisa and Sicoob codes of the title, barcode and tax tabs, and a GPS
-- parameter of the INSS payment codes.
insert into orbek_fin.modalidade_pagto_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo) values
  (422, 'CC', 'Crédito em Conta Corrente', 'CREDITO'), (422, 'DOC', 'DOC', 'CREDITO'), (422, 'TED', 'TED', 'CREDITO'),
  (422, 'CHQ', 'Cheque Administrativo', 'CREDITO'), (422, 'CAB', 'Cobrança Safra', 'BOLETO'),
  (422, 'COB', 'Cobrança Outros Bancos', 'BOLETO'),
  (41, '30', 'Liquidação de Títulos do Próprio Banco', 'BOLETO'), (41, '16', 'Tributo - DARF Normal', 'TRIBUTO'),
  (41, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRIBUTO'),
  (637, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'BARRA'), (637, '16', 'Tributo - DARF Normal', 'TRIBUTO'),
  (637, '18', 'Tributo - DARF Simples', 'TRIBUTO'), (637, '22', 'Tributo - GARE-SP ICMS', 'TRIBUTO'),
  (637, '31', 'Pagamento de Títulos de outros Bancos', 'BOLETO'), (637, '47', 'Pix QR-Code', 'PIX'),
  (756, '31', 'Pagamento de Títulos de outros Bancos', 'BOLETO'), (756, '41', 'TED - Outra Titularidade', 'CREDITO')
on conflict do nothing;
