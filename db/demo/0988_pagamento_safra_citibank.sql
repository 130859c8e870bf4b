-- The Safra and Citibank demo batches with their banks' own modality codes: a DOC credit for Safra,
-- a credit "071" for Citibank.
update orbek_fin.titulo_pagar_modalidade set modalidade_pagamento = 'DOC' where id_titulo_pagar_modalidade = 8017;
update orbek_fin.titulo_pagar_modalidade set modalidade_pagamento = '071' where id_titulo_pagar_modalidade = 8018;
