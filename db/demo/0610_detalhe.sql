-- Demo data of the purchase-order detail screen: the employees' rights on the order screen, the
-- company switches it reads, live weights of the demo batches and an ICMS guide of the calculated
-- order's entry note.
update orbek_rh.funcionario
   set permissao_ordem_compra_gado = 1, cancelar_ordem_compra_gado = 0, altera_tab_desconto_gado = 0,
       permite_alterar_precos_lote = 0
 where username = 'COMPRADOR';
update orbek_rh.funcionario
   set permissao_ordem_compra_gado = 1, cancelar_ordem_compra_gado = 1, altera_tab_desconto_gado = 1,
       permite_alterar_precos_lote = 1
 where username = 'APROVADOR';

update orbek_pec.parametros
   set imprime_inss = 1, descricao_funrural = 'Funrural', funcao = 'Ctrl+Shift+F12',
       digita_funrural_ordem_compra = 1, imprimir_etiqueta_couro_p1 = 1
 where codigo_empresa = 1;

update orbek_pec.lote_abate set peso_fazenda = 18200, rendimento_negociado = 52 where id_lote_abate = 1;
update orbek_pec.lote_abate set peso_fazenda = 24900, rendimento_negociado = 53 where id_lote_abate = 2;

insert into orbek_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,
    sequencial_nota_entrada, natureza_operacao, valor_icms, numero_guia, valor_pagamento, frete, icms_pauta,
    taxa, aproveitamento)
values (1, 9, 1, '1.101 - Compra para industrialização', 2940, 'GR-2026-000451', 2940, 0, 2940, 12, 0);
