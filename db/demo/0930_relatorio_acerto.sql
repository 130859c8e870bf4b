-- Demo data of the settlement report and its e-mail: company 1 prints report A, company 2 report B;
-- the e-mail template of process 8; order 930 of a rancher without an e-mail of his own and two
-- personal ("PE") addresses, two lots with price rows and carcass weighings, one settlement over
-- both lots with its advance, and a producer note.

update orbek_pec.parametros set layout_acerto = 'A', imprime_inss = 1, descricao_funrural = coalesce(descricao_funrural, 'Funrural'),
       descricao_campo_fundepec = coalesce(descricao_campo_fundepec, 'Fundepec'),
       descricao_campo_fundeinfra = coalesce(descricao_campo_fundeinfra, 'Fundeinfra')
 where codigo_empresa = 1;
update orbek_pec.parametros set layout_acerto = 'B' where codigo_empresa = 2;
update orbek.config_orbek set codigo_pais_empresa = coalesce(codigo_pais_empresa, 55);

insert into orbek.processo_notificacao (id_processo_notificacao, descricao, remetente_default) values
  (8, 'Acerto do Pecuarista', 'compras@frigorifico-demo.com.br')
on conflict (id_processo_notificacao) do nothing;
insert into orbek.auto_texto (id_auto_texto, id_processo_notificacao, assunto, nome, mensagem) values
  (8, 8, 'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA>', 'Acerto do Pecuarista',
   'Prezado(a) <NOME_PECUARISTA>,' || chr(10) || chr(10) ||
   'segue em anexo o acerto do abate de <DATA_ABATE> na unidade <NOME_FANTASIA_EMPRESA> de <CIDADE_EMPRESA>/<UF_EMPRESA>.'
   || chr(10) || chr(10) || 'Atenciosamente,' || chr(10) || 'Setor de Compras')
on conflict (id_auto_texto) do nothing;

insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, e_mail, ativa, cpf_cnpj, tipo_entidade, uf) values
  (9301, 9301, 'Sebastião Rodrigues Lima', null, 1, '321.654.987-00', 'F', 'MT');
insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values
  (9301, 9301, 'PE', 'sebastiao.lima@fazendaipe.com.br'),
  (9302, 9301, 'PE', 'escritorio@fazendaipe.com.br');

insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao,
    situacao, data_compra, usuario, id_entidade_proprietario, id_propriedade_rural, aliquota_funrural, funrural_livre,
    cabeca, codigo_indice, data_abate, peso_morto, participa_programa_bonus)
values (930, 'C', 1, 2, 'RE', localtimestamp(0)::date - 5, 'COMPRADOR', 9301, 2001, 1.5, 0, 30, 1,
        localtimestamp(0)::date, 1, 0);

insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, id_linha_producao, numero_lote,
                                  sequencia, data, quantidade_prevista, observacoes_acerto)
values (9301, 930, 1, 2, 31, 1, localtimestamp(0)::date, 20, 'Pagamento em duas parcelas.'),
       (9302, 930, 1, 2, 32, 2, localtimestamp(0)::date, 10, null);

insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
    id_tipificacao_gado, id_qualidade_carcaca, quantidade, quantidade_acerto, peso, desconto, peso_liquido,
    id_especie_gado_nota, especie_pauta, valor_unitario_original, valor_unitario, valor_desconto_funrural) values
  (9301, 9301, 'M', 112, 2, 1, 20, 20, 5600, 0, 5600, 1, 1, 310, 310, 0),
  (9302, 9302, 'M', 112, 2, 1, 10, 10, 2700, 0, 2700, 1, 1, 310, 310, 0);

insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2, carcaca1, carcaca2,
                                       id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca)
select 930000 + g, case when g <= 20 then 9301 else 9302 end, 1, 139 + g % 3, 140 - g % 2, 2 * g - 1, 2 * g, 112, 2, 1
  from generate_series(1, 30) g;

insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado, valor_despesas,
                              valor_funrural, valor_bruto, aliquota_funrural, valor_adiantamento)
values (930, 930, 'A', 0, 0, 150, 0, 171533.33, 1.5, 20000);
insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (930, 9301), (930, 9302);

insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, porcentagem,
                                                    data, valor_parcela)
values (9301, 930, 50, localtimestamp(0)::date + 15, 85766.66), (9302, 930, 50, localtimestamp(0)::date + 30, 85766.67);

insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_acerto, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, data_emissao, quantidade, valor_total)
values (9301, 930, 930, 9301, 2001, 4521, '1', localtimestamp(0)::date - 1, 30, 171533.33);
