-- What a CNAB 240 supplier-payment file writes for an item beyond the credit and boleto data of its
-- payment instruction: the complement of the service type, the boleto's guarantor, the tribute
-- data of DARF, GPS and DARF Simples payments, and the FGTS collection's seal.
alter table orbek_fin.titulo_pagar_modalidade
  add column if not exists comp_tipo_servico             varchar(2),
  add column if not exists tipo_pessoa_sacador           varchar(1),
  add column if not exists cnpj_cpf_sacador              varchar(20),
  add column if not exists razao_social_sacador          varchar(100),
  add column if not exists nome_contribuinte             varchar(100),
  add column if not exists codigo_receita_tributo        varchar(6),
  add column if not exists tipo_contribuinte             varchar(2),
  add column if not exists id_contribuinte               varchar(20),
  add column if not exists exercicio                     varchar(6),
  add column if not exists numero_referencia_tributo     varchar(20),
  add column if not exists valor_outras_entidades        double precision,
  add column if not exists valor_receita_bruta_acumulada double precision,
  add column if not exists numero_lacre_conect_social    varchar(9),
  add column if not exists digito_lacre_conect_social    varchar(2),
  add column if not exists pagamento_fgts                double precision;
