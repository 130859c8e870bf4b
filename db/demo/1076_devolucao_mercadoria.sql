-- Goods returns of company 1 for client 15611 and agent 15612 (the re-invoicing demo's): the
-- return reasons and sectors, four invoiced orders returned through the return package as the
-- returns screen's wizard writes them (a return 'D' of order 17631, a re-invoicing 'R' of 17632,
-- a return with a payable 'D' of 17633, an abatement on another sale 'O' of 17634 against the
-- open title of order 17635), and the agent's commission movements of order 17631.
insert into orbek_ven.setor_ocorrencia_devolucao (id_setor_ocorrencia_devolucao, descricao) values
  (1, 'Expedição'), (2, 'Comercial'), (3, 'Qualidade')
on conflict do nothing;
insert into orbek_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,
                                             id_setor_ocorrencia_devolucao, ativo) values
  (1, 'Avaria no transporte', 0, 1, 1, 1),
  (2, 'Quebra de peso na balança do cliente', 1, 0, 1, 1),
  (3, 'Produto fora da temperatura', 0, 1, 3, 1),
  (4, 'Pedido em duplicidade', 0, 0, 2, 0)
on conflict do nothing;
select setval('orbek_ven.sq_motivo_devolucao_venda',
              greatest(100, (select max(codigo_motivo_devolucao_venda)::bigint from orbek_ven.motivo_devolucao_venda)));
insert into orbek_fin.especie_comissao (id_especie_comissao, descricao, operacao) values
  (1, 'Comissão sobre venda', 'C'), (2, 'Estorno de comissão por devolução', 'D')
on conflict do nothing;

insert into orbek_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, situacao, codigo_cliente,
                              codigo_representante, sequencial_categoria_pedido, mercado) values
  (17631, '17631', 1, date '2026-12-02', 'A', 15611, 15612, 15601, 'I'),
  (17632, '17632', 1, date '2026-12-03', 'A', 15611, 15612, 15601, 'I'),
  (17633, '17633', 1, date '2026-12-04', 'A', 15611, 15612, 15601, 'I'),
  (17634, '17634', 1, date '2026-12-05', 'A', 15611, 15612, 15601, 'I'),
  (17635, '17635', 1, date '2026-12-06', 'A', 15611, 15612, 15601, 'I')
on conflict do nothing;
-- Every item was shipped and invoiced whole (a return is checked against both).
insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,
                                   tipo_unidade_medida, quantidade_expedida) values
  (1763101, 17631, 15601, 10, 49.90, 'U', 10), (1763102, 17631, 15602, 250, 19.80, 'P', 250),
  (1763201, 17632, 15601, 6, 49.90, 'U', 6),
  (1763301, 17633, 15602, 120, 19.80, 'P', 120),
  (1763401, 17634, 15601, 8, 49.90, 'U', 8),
  (1763501, 17635, 15601, 4, 49.90, 'U', 4)
on conflict do nothing;
-- The orders' invoiced notes, issued on the order's day to its client.
insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida, valor_total, codigo_empresa,
                                  codigo_cliente, data_emissao, data_saida) values
  (17631, 17631, 91631, 5449, 1, 15611, date '2026-12-02', date '2026-12-02'),
  (17632, 17632, 91632, 299.40, 1, 15611, date '2026-12-03', date '2026-12-03'),
  (17633, 17633, 91633, 2376, 1, 15611, date '2026-12-04', date '2026-12-04'),
  (17634, 17634, 91634, 399.20, 1, 15611, date '2026-12-05', date '2026-12-05'),
  (17635, 17635, 91635, 199.60, 1, 15611, date '2026-12-06', date '2026-12-06')
on conflict do nothing;
insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
                                          valor_unitario, tipo_unidade_medida) values
  (1763101, 17631, 15601, 10, 49.90, 'U'), (1763102, 17631, 15602, 250, 19.80, 'P'),
  (1763201, 17632, 15601, 6, 49.90, 'U'),
  (1763301, 17633, 15602, 120, 19.80, 'P'),
  (1763401, 17634, 15601, 8, 49.90, 'U'),
  (1763501, 17635, 15601, 4, 49.90, 'U')
on conflict do nothing;
-- The open title of order 17635 that the abatement of 17634 falls on.
insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, valor,
                                      data_emissao, data_vencimento) values
  (17635, 1, 15611, '91635/1', 199.60, date '2026-12-06', date '2027-01-05')
on conflict do nothing;
insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
select 17635, 17635, 17635
 where not exists (select 1 from orbek_fin.relacionamento_titulo_receber r where r.sequencial_titulo_receber = 17635);

-- The four returns, each written once.
do $$
declare
  r record;
  v_id double precision;
begin
  for r in select * from (values
             (17631::double precision, 17631::double precision, 1::double precision, 'D'::varchar, null::double precision,
              array[[15601, 2, 20.00], [15602, 30, 35.64]]::double precision[]),
             (17632, 17632, 3, 'R', null, array[[15601, 6, 0]]::double precision[]),
             (17633, 17633, 1, 'D', null, array[[15602, 40, 79.20]]::double precision[]),
             (17634, 17634, 3, 'O', 17635, array[[15601, 1, 49.90]]::double precision[])
           ) as t(pedido, nota, motivo, tipo, abatimento, itens)
  loop
    continue when exists (select 1 from orbek_ven.devolucao_pedido d where d.sequencial_pedido = r.pedido);
    v_id := pkg_devolucao_pedido.inclui_devolucao(r.pedido, r.nota, r.motivo, r.tipo, r.abatimento);
    for i in 1 .. array_length(r.itens, 1) loop
      call pkg_devolucao_pedido.atualiza_pedido(v_id, r.pedido, r.motivo, r.itens[i][1], r.tipo, r.itens[i][3],
                                                r.itens[i][2], r.abatimento);
    end loop;
  end loop;
end $$;

insert into orbek_fin.conta_corrente_agente (id_conta_corrente_agente, sequencial_pedido, codigo_representante,
                                             id_especie_comissao, tipo_liberacao, data, usuario, documento, valor,
                                             valor_base, aliquota_comissao) values
  (17631, 17631, 15612, 1, 'C', date '2026-12-10', 'FINANCEIRO', 'NF 91631', 272.45, 5449, 5),
  (17632, 17631, 15612, 2, 'D', date '2026-12-15', 'FINANCEIRO', 'Devolução NF 91631', 2.78, 55.64, 5)
on conflict do nothing;
