-- What a CF-e SAT coupon reads besides the NFC-e settings: where each terminal's SAT manager listens
-- (address and port), the terminal's SAT series and signature, the SAT manager's login and answer
-- delimiter of the company (the password is read only through orbek_pdv.senha_sat_pdv), the
-- software house's tax id, the SAT layout version and document model, the coupon's customer and
-- the customers' addresses.

-- ---- Terminals ----
-- sat_ip: the SAT manager's address ("https://host" for one behind TLS; plain http only to the
-- station itself); sat_sign_ac: the signature of the software house's key for this terminal.
alter table orbek_pdv.pdv add column if not exists sat_ip varchar(200);
alter table orbek_pdv.pdv add column if not exists sat_porta varchar(10);
alter table orbek_pdv.pdv add column if not exists sat_serie varchar(10);
alter table orbek_pdv.pdv add column if not exists sat_sign_ac varchar(400);

-- ---- The company's SAT settings ----
alter table orbek_pdv.parametros add column if not exists sat_delimitador varchar(5);
alter table orbek_pdv.parametros add column if not exists cnpj_software_house varchar(14);
alter table orbek_pdv.parametros add column if not exists sat_cnpj varchar(14);
alter table orbek_pdv.parametros add column if not exists sat_grupo varchar(100);
alter table orbek_pdv.parametros add column if not exists sat_usuario varchar(100);
alter table orbek_pdv.parametros add column if not exists sat_senha varchar(100);

alter table orbek_pdv.parametro_empresa add column if not exists sat_versao varchar(10);
alter table orbek_pdv.parametro_empresa add column if not exists sat_id_modelo_documento varchar(10);
-- 1 production, 2 homologation (the test issuer of the SAT layout).
alter table orbek_pdv.parametro_empresa add column if not exists identificacao_ambiente_nfce double precision default 1;

-- ---- Coupons and their customers ----
-- cpf: the consumer's CPF or CNPJ as typed ("00000000000" the anonymous consumer).
alter table orbek_pdv.cupom add column if not exists cpf varchar(14);
alter table orbek_pdv.cupom add column if not exists codigo_cliente double precision;
alter table orbek_pdv.cupom add column if not exists id_propriedade_rural double precision;
alter table orbek_pdv.cupom add column if not exists txt2 text;

alter table orbek_fin.cliente add column if not exists razao_social varchar(200);
alter table orbek_fin.cliente add column if not exists endereco varchar(200);
alter table orbek_fin.cliente add column if not exists numero varchar(20);
alter table orbek_fin.cliente add column if not exists bairro varchar(100);
alter table orbek_fin.cliente add column if not exists cep varchar(10);

-- The SAT manager's password of a company's terminals, for a plant login that may use the company.
create or replace function orbek_pdv.senha_sat_pdv(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler a senha do SAT.', upper(session_user) using errcode = '42501';
  end if;
  if orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), p_codigo_empresa
      using errcode = '42501';
  end if;
  return (select p.sat_senha from orbek_pdv.parametros p where p.codigo_empresa = p_codigo_empresa);
end $$;
revoke all on function orbek_pdv.senha_sat_pdv(double precision) from public;
grant execute on function orbek_pdv.senha_sat_pdv(double precision) to orbek_user;

-- A CF-e's series is the SAT device's serial number (nine digits): the coupon's NF-e series column
-- takes it.
alter table orbek_pdv.cupom alter column serie_nfe type varchar(10);
