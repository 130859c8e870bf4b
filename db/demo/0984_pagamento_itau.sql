-- The Itaú demo batch (8002) in the forms the Itaú file takes: the bill as a utility bill paid by
-- its typed line (form 13), the DARF Simples with its accumulated gross revenue, the taxes with
-- their revenue code and contributor.
update orbek_fin.titulo_pagar_modalidade
   set modalidade_pagamento = '13',
       linha_digitavel_boleto = '836500000036114510138000000000000125603120270005',
       nome_contribuinte = 'Energisa Mato Grosso'
 where id_titulo_pagar_modalidade = 8013 and modalidade_pagamento = '11';
update orbek_fin.titulo_pagar_modalidade
   set codigo_receita_tributo = case id_titulo_pagar_modalidade when 8011 then '5952' else '6106' end,
       tipo_contribuinte = '2', id_contribuinte = '11444777000161', exercicio = '28022027',
       nome_contribuinte = 'Frigorífico Modelo',
       valor_receita_bruta_acumulada = case id_titulo_pagar_modalidade when 8012 then 250000.00 end
 where id_titulo_pagar_modalidade in (8011, 8012) and codigo_receita_tributo is null;
