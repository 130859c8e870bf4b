-- Settlement items screen demo: the supplier relationship that lets a rancher get a new settlement
-- (entity type code 3), given to the demo ranchers registered as suppliers, and the day's registry
-- answers of the legal-entity ranchers (enabled), so a new settlement of theirs passes the check.
insert into orbek_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao)
  values (103, 3, 'Fornecedor Pecuário') on conflict do nothing;

insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select distinct f.id_entidade, t.id_tipo_entidade
  from orbek_mat.fornecedor f
  join orbek_pec.pecuarista p on p.id_entidade = f.id_entidade
  join orbek_ven.tipo_entidade t on t.codigo_tipo_entidade = 3
 where not exists (select 1 from orbek_ven.relacionamento_entidade r
                    where r.id_entidade = f.id_entidade and r.id_tipo_entidade = t.id_tipo_entidade);

insert into orbek.cache_cadastro (cnpj, uf, xml)
select distinct regexp_replace(coalesce(pr.cnpj_propriedade, e.cpf_cnpj), '[^0-9]', '', 'g'),
       coalesce(ci.uf, e.uf),
       '<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><infCad>'
       || '<IE>1</IE><CNPJ>' || regexp_replace(coalesce(pr.cnpj_propriedade, e.cpf_cnpj), '[^0-9]', '', 'g')
       || '</CNPJ><UF>' || coalesce(ci.uf, e.uf) || '</UF><cSit>1</cSit><xNome>' || e.nome
       || '</xNome></infCad></infCons></retConsCad>'
  from orbek_ven.entidade e
  join orbek_pec.pecuarista pe on pe.id_entidade = e.id_entidade
  join orbek_pec.propriedade_rural pr on pr.id_entidade = e.id_entidade
  left join orbek_fin.cep ce on ce.cep = pr.cep
  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade
 where e.tipo_entidade = 'J' and coalesce(pr.cnpj_propriedade, e.cpf_cnpj) is not null
   and coalesce(ci.uf, e.uf) is not null
   and not exists (select 1 from orbek.cache_cadastro c
                    where c.cnpj = regexp_replace(coalesce(pr.cnpj_propriedade, e.cpf_cnpj), '[^0-9]', '', 'g')
                      and c.uf = coalesce(ci.uf, e.uf));
