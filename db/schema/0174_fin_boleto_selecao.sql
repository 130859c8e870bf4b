-- The boleto settings the boleto selection reads: collection species, wallets, customers'
-- interest, the companies' and the accounts' boleto data, the banks' instruction exclusions and
-- the accounts' collection parameters; the instalment of a title and the assignor-code form of
-- the remittance package.

-- Collection species: the boleto minimum and extra fee, whether invoicing issues no boleto, which
-- due date the boleto prints ("O" the original one), the identifier type and registration of the
-- collection, and the wallet.
alter table orbek_fin.especie_cobranca
  add column if not exists valor_minimo_boleto          double precision,
  add column if not exists nao_emite_boleto_faturamento double precision,
  add column if not exists taxa_adicional               double precision,
  add column if not exists impressao_vencimento_fat     varchar(1),
  add column if not exists tipo_identificador_boleto    double precision,
  add column if not exists cobranca_registrada          double precision,
  add column if not exists codigo_carteira              varchar(10);

-- Wallets: the code printed on the boleto, the boleto species ("DM", "DMI", ...), the collection
-- type and the days before protest.
alter table orbek_fin.carteira
  add column if not exists codigo_impressao varchar(10),
  add column if not exists especie_boleto   varchar(10),
  add column if not exists tipo_cobranca    double precision,
  add column if not exists dias_protesto    double precision;

-- Customers with a daily interest of their own, and the complement of their collection instruction.
alter table orbek_fin.cliente
  add column if not exists utiliza_mora_diaria            double precision default 0,
  add column if not exists percentual_mora_diaria         double precision,
  add column if not exists complemento_instrucao_cobranca varchar(200);

alter table orbek_fis.empresa add column if not exists email_financeiro varchar(200);

-- What a boleto of the company prints and reads (financial and sales parameters).
alter table orbek_fin.parametros
  add column if not exists imprime_comprovante_entrega double precision default 0,
  add column if not exists caminho_imagens_cobrebemx   varchar(300);
alter table orbek_ven.parametros
  add column if not exists valor_minimo_boleto double precision,
  add column if not exists taxa_adicional      double precision;

-- Collection instructions: "S" subtracts the complement from the title (modification type).
alter table orbek_fin.instrucao_cobranca add column if not exists tipo_modificacao varchar(1);

-- The boleto settings of a bank account (assignor, agreement, our-number range, printing, drawer,
-- the account's own observation and address).
alter table orbek_fin.conta_corrente
  add column if not exists imprime_endereco_cedente       double precision default 0,
  add column if not exists uso_banco_cobranca             varchar(20),
  add column if not exists imprime_digito_verificador     double precision default 0,
  add column if not exists nosso_numero_regra_padrao      double precision default 0,
  add column if not exists aceite_cobranca                varchar(1),
  add column if not exists codigo_empresa_banco           varchar(20),
  add column if not exists identificacao_empresa_cobranca varchar(30),
  add column if not exists id_tipo_conta                  varchar(5),
  add column if not exists utiliza_cobrebemx              double precision default 0,
  add column if not exists cip                            varchar(3),
  add column if not exists linha_digitavel_recib_pagador  double precision default 0,
  add column if not exists nome_beneficiario              varchar(200),
  add column if not exists nosso_numero_ini               double precision,
  add column if not exists nosso_numero_fim               double precision,
  add column if not exists prefixo_boleto                 varchar(10),
  add column if not exists quantidade_resta_msg           double precision,
  add column if not exists flag_mensagem                  double precision default 0,
  add column if not exists codigo_cedente                 varchar(20),
  add column if not exists digito_cedente                 varchar(2),
  add column if not exists imprime_sacador_avalista       double precision default 0,
  add column if not exists sacador_avalista               varchar(200),
  add column if not exists sacador_avalista_cnpj          varchar(20),
  add column if not exists boleto_responsabilidade        varchar(1),
  add column if not exists tipo_impressao_plugboleto      double precision,
  add column if not exists codigo_convenio_pagamento      varchar(20),
  add column if not exists operacao_daycoval              varchar(20),
  add column if not exists posto_agencia                  varchar(5),
  add column if not exists utiliza_observacao_boleto      double precision default 0,
  add column if not exists observacao_boleto              varchar(2000),
  add column if not exists gerar_obs_padrao_variaveis     double precision default 0,
  add column if not exists endereco                       varchar(200),
  add column if not exists numero                         varchar(20),
  add column if not exists bairro                         varchar(100),
  add column if not exists cidade                         varchar(100),
  add column if not exists uf                             varchar(2),
  add column if not exists cep                            varchar(10);

-- Instructions a bank does not take in its remittance (nao_enviar = 1).
create table if not exists orbek_fin.instrucao_banco (
  codigo_banco              double precision not null,
  codigo_instrucao_cobranca double precision not null,
  codigo_instrucao_banco    varchar(10),
  nao_enviar                double precision default 0,
  primary key (codigo_banco, codigo_instrucao_cobranca)
);

-- Collection parameters of an account (the operation and the assignor of its contract).
create table if not exists orbek_fin.parametros_cobranca (
  sequencial_conta_corrente double precision primary key,
  operacao                  varchar(20),
  codigo_cedente            varchar(20),
  digito_cedente            varchar(2)
);

-- The instalment of a title: what follows the company's instalment separator ("-" when it has
-- none) in the title number, as the title numbers are formed (formatanumerotituloreceber); empty
-- for a title number without it.
create or replace function orbek_fin.parcela(p_sequencial_titulo_receber double precision) returns varchar
language sql stable as $$
  select coalesce((
    select case when strpos(btrim(t.numero_titulo), s.sep) > 0
                then reverse(split_part(reverse(btrim(t.numero_titulo)), reverse(s.sep), 1))
                else '' end
      from orbek_fin.titulo_receber t
      cross join lateral (
        select coalesce(nullif((select p.separador_sufixo_parcela from orbek_fin.parametros p
                                 where p.codigo_empresa = t.codigo_empresa), ''), '-') as sep) s
     where t.sequencial_titulo_receber = p_sequencial_titulo_receber), '')
$$;

-- The remittance package's form of an assignor code. STAND-IN: the main ERP's package formats
-- the code per bank; this one gives the code and digit as they are stored, blanks trimmed.
create schema if not exists pkg_remessa;
create or replace function pkg_remessa.formata_codigo_cedente(p_codigo_banco double precision, p_codigo varchar)
returns varchar
language sql immutable as $$
  select nullif(btrim(coalesce(p_codigo, '')), '')
$$;

-- The numeric complement of a collection instruction: blanks removed, "." and "," both the decimal
-- mark; empty is 0. A complement that is no number stops the statement naming the title, so a
-- boleto never leaves out an abatement it cannot read.
create or replace function orbek_fin.complemento_numerico(p_complemento varchar, p_sequencial_titulo_receber double precision)
returns double precision
language plpgsql immutable as $$
declare
  v text := replace(replace(coalesce(p_complemento, ''), ' ', ''), ',', '.');
begin
  if v = '' then
    return 0;
  end if;
  if v !~ '^-?[0-9]+(\.[0-9]+)?$' then
    raise exception 'O complemento "%" de uma instrução de cobrança do título % não é um número.',
      p_complemento, trunc(p_sequencial_titulo_receber)::bigint using errcode = '22P02';
  end if;
  return v::double precision;
end $$;
