-- Demo cost split of payable titles: expense commitments and their cost objects in company 1, the
-- finance employees' cost objects and rights, accounting histories, a species that requires a
-- balanced split, a distribution table, and the occurrence types (one moves the due date).

insert into orbek_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values
  (4501, 'Abate', 1), (4502, 'Desossa', 1), (4503, 'Administração', 1), (4509, 'Setor Desativado', 0)
on conflict do nothing;

-- Group 41: expenses of the plant; group 49: revenue (not usable in a payable split).
insert into orbek_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) values
  (4101, 'Manutenção de Equipamentos', 1, 1, 41),
  (4102, 'Material de Escritório', 1, 1, 41),
  (4190, 'Receita Avulsa', 1, 1, 49)
on conflict do nothing;
insert into orbek_ger.grupo_empenho (codigo_grupo_empenho, codigo_objeto_custo, codigo_empresa, tipo) values
  (41, 4501, 1, 'D'), (41, 4502, 1, 'D'), (41, 4503, 1, 'D'), (49, 4503, 1, 'R')
on conflict do nothing;
insert into orbek_ger.empenho_conta (codigo_grupo_empenho, codigo_empenho) values (41, 4101), (41, 4102), (49, 4190)
on conflict do nothing;
-- The unified chart's accounts of the same codes (company 1).
insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, possui_centro_custo) values
  (8141, 1, '4101', 'Manutenção de Equipamentos', 1),
  (8142, 1, '4102', 'Material de Escritório', 0)
on conflict do nothing;
insert into orbek_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values
  (8141, 4501), (8141, 4502)
on conflict do nothing;

-- Finance and the approver work for every cost object and may change splits and delete occurrences.
insert into orbek_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario)
select o, f from (values (4501), (4502), (4503)) x(o), (values (2), (4)) y(f)
on conflict do nothing;
update orbek_rh.funcionario set permite_excluir_distrib_fin = 1, permite_excluir_ocorrencia = 1, alterar_distribuicao = 1
 where username in ('FINANCEIRO', 'APROVADOR');

insert into orbek_fis.historico (id_historico, codigo_historico, descricao) values
  (1, 101, 'Pagamento a fornecedor'), (2, 102, 'Despesa administrativa')
on conflict do nothing;

insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao, obrigatorio_rateio_custo_pagar)
values (8, 'RAT', 'Despesa com Rateio', 1)
on conflict do nothing;
insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario)
select 8, u.usuario from (values ('FINANCEIRO'), ('APROVADOR'), ('ADMINISTRADOR')) u(usuario)
on conflict do nothing;

insert into orbek_ger.tabela_rateio (id_tabela_rateio, descricao) values (1, 'Abate e Desossa 60/40')
on conflict do nothing;
insert into orbek_ger.tabela_rateio_item (id_tabela_rateio, item, codigo_empenho, codigo_objeto_custo, percentual) values
  (1, 1, 4101, 4501, 60), (1, 2, 4101, 4502, 40)
on conflict do nothing;

-- Occurrence types: the due-date one moves the title's due date (the database does it).
update orbek_fin.ocorrencia_pagar set complemento = 1 where id_ocorrencia_pagar in (1, 2);
update orbek_fin.ocorrencia_pagar set complemento = 0 where id_ocorrencia_pagar = 3;
insert into orbek_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento, campo_modificacao,
                                        tipo_modificacao, atualiza_titulo, complemento) values
  (4, 'Correção do número do título', 'C', 'U', 'A', 0, 1),
  (5, 'Protesto', 'V', null, 'A', 0, 1),
  (6, 'Bloqueio pela diretoria', 'C', 'G', 'A', 0, 1)
on conflict do nothing;
-- Only the approver may record a block.
insert into orbek_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) values (6, 'APROVADOR')
on conflict do nothing;

-- Title 101 split over two cost objects.
select setval('orbek_fin.sq_custo_titulo_pagar', greatest(9500, (select coalesce(max(id_custo_titulo_pagar), 0)::bigint
                                                                  from orbek_fin.custo_titulo_pagar)));
insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                          codigo_objeto_custo, valor, observacao, id_historico) values
  (9401, 101, 4101, 4501, 1000, 'Ração do curral', 1), (9402, 101, 4101, 4502, 850.40, null, null)
on conflict do nothing;
