-- Demo data of the purchase-order states: the employees behind the demo logins (the approver may
-- change what was negotiated on an approved order, the buyer may not), reclassification motives,
-- and the approval history of the approved demo orders.

insert into orbek_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, data_admissao)
select v.codigo, v.nome, v.username, 1, date '2020-02-03'
  from (values (21, 'Carlos Comprador', 'COMPRADOR'), (22, 'Ana Aprovadora', 'APROVADOR')) v(codigo, nome, username)
 where not exists (select 1 from orbek_rh.funcionario f where f.username = v.username)
   and not exists (select 1 from orbek_rh.funcionario f where f.codigo_funcionario = v.codigo);
update orbek_rh.funcionario set alterar_valor_negociado = 1 where username = 'APROVADOR';
update orbek_rh.funcionario set alterar_valor_negociado = 0 where username = 'COMPRADOR';

insert into orbek_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao) values
  (1, 'Reclassificação da carcaça pela tipificação'),
  (2, 'Acabamento de gordura abaixo do negociado'),
  (3, 'Erro de digitação do valor negociado'),
  (4, 'Acordo comercial com o pecuarista')
on conflict do nothing;

insert into orbek_pec.historico_aprovacao_compra (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo,
                                                  data, usuario)
select nextval('orbek_pec.sq_historico_aprovacao_compra'), o.id_ordem_compra_gado, 'AP', o.data_aprovacao,
       o.usuario_aprovacao
  from orbek_pec.ordem_compra_gado o
 where o.situacao in ('AP', 'RE', 'AC') and o.data_aprovacao is not null
 order by o.id_ordem_compra_gado;

update orbek_pec.especie_gado
   set codigo_material_recebimento = 90000 + id_especie_gado
 where codigo_material_recebimento is null;
