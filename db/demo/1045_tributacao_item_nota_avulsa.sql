-- Tax determination of stand-alone note items: two ICMS groups (meat and diesel) with their items
-- for the regions CO and SE on the category "VENDA AVULSA": a Simples Nacional exception, final
-- consumer values, a presumed credit with its parameters, the DIFAL of the SE region and a
-- single-phase diesel row (CST 015); the products that use them, their classifications and the
-- single-phase CSTs.
insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao,
  codigo_tipo_reducao, substituicao_tributaria, diferimento, tributacao_monofasica) values
  ('020', 'Com redução de base de cálculo', 1, 1, 0, 0, 0),
  ('051', 'Diferimento', 1, 0, 0, 1, 0),
  ('101', 'Simples Nacional com permissão de crédito', 1, 0, 0, 0, 0),
  ('015', 'Monofásico próprio e com responsabilidade pela retenção', 1, 0, 0, 0, 1)
on conflict do nothing;

insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, unidade_tributavel, codigo_situacao_ipi,
  aliquota_ipi, codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins) values
  (9104, '02013000', 'KG', '53', 0, '01', 1.65, 7.6),
  (9105, '27101921', 'L', '53', 0, '01', 1.65, 7.6)
on conflict do nothing;

insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values
  (9101, 'CARNES', 'Carnes bovinas'), (9102, 'DIESEL', 'Óleo diesel')
on conflict do nothing;

insert into orbek_mat.material (codigo_material, descricao, tipo_material) values
  (9104, 'Carne bovina congelada', 'P'), (9105, 'Óleo diesel B S10 (monofásico)', 'P')
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal, codigo_material,
  unidade_medida, sequencial_grupo_icms, indice_mistura, codigo_produto_anp) values
  (9104, 'CARNE02', 'Carne bovina congelada', 9104, 9104, 'KG', 9101, null, null),
  (9105, 'DIESEL11', 'Óleo diesel B S10 (monofásico)', 9105, 9105, 'UN', 9102, 12, 820101034)
on conflict do nothing;
insert into pkg_produto_origem_combustivel.produto_monofasico (sequencial_produto, tipo)
  select 9105, null where not exists (select 1 from pkg_produto_origem_combustivel.produto_monofasico
                                       where sequencial_produto = 9105);

insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino, codigo_situacao_tributaria,
  sequencial_grupo_icms, sequencial_categoria_pedido, aliquota, reducao, icms_diferido,
  possui_excec_simples_nacional, cst_simples_nacional, aliquota_simples_nacional, reducao_simples_nacional,
  cst_consumidor_final, aliquota_consumidor_final, reducao_consumidor_final,
  aliquota_interna_dest_difal, tipo_fundo_pobreza_difal, aliquota_fundo_pobreza_difal, forma_difal_consumidor_final,
  adremicmsreten, aliquota_destino, motredadrem) values
  (9101, 5102, 'CO', '020', 9101, 12001, 12, 41.67, 0, 1, '101', 4, 0, '000', 17, null, null, null, null, null,
   null, null, null),
  (9102, 6102, 'SE', '000', 9101, 12001, 12, 0, 0, 0, null, null, null, null, null, null, 18, 'G', 2, 'U',
   null, null, null),
  (9103, 5656, 'CO', '015', 9102, 12001, 1.5, 0, 0, 0, null, null, null, null, null, null, null, null, null, null,
   20, 75, 9)
on conflict do nothing;

insert into orbek_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, id_item_grupo_icms, tipo_beneficio,
  codigo_empresa, sequencial_categoria_pedido, uf, aliquota_credito_presumido, codigo_ajuste, codigo_ajuste_apuracao,
  id_historico_icms, observacao) values
  (9101, 9101, 'CP', 1, 12001, 'MT', 3, 'MT10000002', 'MT020001', 7, 'Crédito presumido da carne bovina')
on conflict do nothing;
