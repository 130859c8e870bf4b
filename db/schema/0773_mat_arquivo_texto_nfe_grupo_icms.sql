-- The observation an ICMS-group rule carries onto the electronic notes it applies to (the NF-e
-- text batch states each distinct one once per note), and the devolution nature of an entry note.
-- Named apart from "observacao": statements select ig.* beside a benefit's observacao.
alter table orbek_ven.item_grupo_icms
  add column if not exists observacao_nfe varchar(500);

-- The nature of operation a devolution of the entry note takes: the company's cattle parameters'
-- devolution nature outside the state or inside (orbek_mat.nota_entrada_fora_do_estado); null when
-- the note or the parameters are missing.
create or replace function orbek_mat.natureza_devolucao(p_nota double precision)
returns double precision language sql stable as $$
  select case orbek_mat.nota_entrada_fora_do_estado(n.sequencial_nota_entrada)
              when true then p.natureza_dev_fora_estado when false then p.natureza_dev_dentro_estado end
    from orbek_mat.nota_entrada n
    left join orbek_pec.parametros p on p.codigo_empresa = n.codigo_empresa
   where n.sequencial_nota_entrada = p_nota
$$;

-- The farms of a company of the agricultural branch (empresa.ramo_atividade "AGRI") an invoiced
-- note may be delivered to: the note's id_propriedade_rural names one, and its electronic note is
-- then addressed to the farm (state registration, street, city by postal code else city code,
-- state, country, telephone). Registered by the administration only.
create table if not exists orbek_agr.propriedade_rural (
  id_propriedade_rural double precision primary key,
  descricao            varchar(200),
  inscricao_estadual   varchar(30),
  endereco             varchar(200),
  cep                  varchar(10),
  codigo_cidade        double precision,
  cidade               varchar(60),
  uf                   varchar(2),
  id_pais              double precision,
  telefone             varchar(30)
);
revoke insert, update, delete, truncate on orbek_agr.propriedade_rural from orbek_user;
grant insert, update, delete on orbek_agr.propriedade_rural to orbek_admin;
