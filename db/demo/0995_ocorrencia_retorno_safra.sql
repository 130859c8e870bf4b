-- Safra's occurrence code read as paid in its payment returns: a code outside the ones the bank
-- explains with complementary codes settles a payment only when listed here for bank 422.
insert into orbek_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao)
values (422, '00', 'Pagamento efetuado')
on conflict (codigo_banco, digito_bancario) do nothing;
