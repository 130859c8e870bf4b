-- Cheque fronts and backs: the Sicredi continuous cheque form (one cheque a row, 6 lines per inch,
-- 80 columns, 22 lines) and company 1 printing the amount in words without the figures.
update orbek_fin.banco
   set quantidade_linhas = 22, largura = 80, quantidade_cheques = 1, impressao_oitavos = 0,
       linha_valor = 2, coluna_valor = 60, linha_extenso1 = 5, coluna_extenso1 = 12,
       linha_extenso2 = 7, coluna_extenso2 = 3, linha_nominal = 9, coluna_nominal = 8,
       linha_data = 11, coluna_data = 38, linha_ano = 11, coluna_ano = 72
 where codigo_banco = 748 and quantidade_linhas is null;
insert into orbek_fin.parametros (codigo_empresa) values (1) on conflict (codigo_empresa) do nothing;
update orbek_fin.parametros set imprimir_valor_extenso = 0 where codigo_empresa = 1 and imprimir_valor_extenso is null;
