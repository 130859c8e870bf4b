-- STAND-IN of the main ERP's processing of a collection return ("O processamento do retorno é
-- feito pelo sistema ORBEK principal."): the least that lets a read return settle its receivable
-- titles, so the boleto road can be walked. Listed in docs/hooks.md.
create schema if not exists pkg_retorno_cobranca;

-- Applies one title the bank reported as settled: the open receivable title of the account
-- (the title's own account, else its bank's default account) with that our number gets one
-- receipt of its open value on the credit date (what was paid above it as addition 1). False,
-- writing nothing, when the title is settled already, so a return read twice settles it once.
-- A paid value below the open value is refused (partial settlement is the main ERP's work), and
-- so are an our number no title or more than one title of the account has, a missing date and a
-- value that is not above zero. Runs as the caller: the receipt's own checks (the settlement
-- type's logins, the title's open value) apply to the login.
create or replace function pkg_retorno_cobranca.baixa_cobranca(p_conta double precision, p_nosso_numero varchar,
                                                               p_data timestamp, p_valor double precision,
                                                               p_tipo_baixa double precision)
returns boolean
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_numero text := ltrim(regexp_replace(coalesce(p_nosso_numero, ''), '[^0-9]', '', 'g'), '0');
  v_titulo orbek_fin.titulo_receber;
  v_quantos integer;
  v_aberto numeric;
begin
  if p_valor is null or round(p_valor::numeric, 2) <= 0 then
    raise exception 'O valor pago do título de nosso número % deve ser maior que zero.', p_nosso_numero;
  end if;
  if p_data is null then
    raise exception 'O retorno não informa a data de crédito do título de nosso número %.', p_nosso_numero;
  end if;
  if v_numero = '' then
    raise exception 'O retorno traz um título sem nosso número.';
  end if;
  select count(*) into v_quantos
    from orbek_fin.titulo_receber t
    left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco
   where coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente) = p_conta
     and ltrim(regexp_replace(coalesce(t.numero_titulo_banco, ''), '[^0-9]', '', 'g'), '0') = v_numero;
  if v_quantos = 0 then
    raise exception 'Nenhum título a receber da conta % tem o nosso número %.', trunc(p_conta)::bigint, p_nosso_numero;
  elsif v_quantos > 1 then
    raise exception 'Mais de um título a receber da conta % tem o nosso número %: corrija os títulos antes de processar o retorno.',
      trunc(p_conta)::bigint, p_nosso_numero;
  end if;
  select t.* into v_titulo
    from orbek_fin.titulo_receber t
    left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco
   where coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente) = p_conta
     and ltrim(regexp_replace(coalesce(t.numero_titulo_banco, ''), '[^0-9]', '', 'g'), '0') = v_numero
     for update of t;
  if v_titulo.data_baixa is not null then
    return false;
  end if;
  v_aberto := round((coalesce(v_titulo.valor, 0) - coalesce(v_titulo.abatimento, 0)
                     - coalesce(v_titulo.valor_recebido, 0))::numeric, 2);
  if round(p_valor::numeric, 2) < v_aberto then
    raise exception 'O valor pago (%) do título % é menor que o valor em aberto (%): a baixa parcial é feita pelo sistema ORBEK principal.',
      replace(round(p_valor::numeric, 2)::text, '.', ','), v_titulo.numero_titulo, replace(v_aberto::text, '.', ',');
  end if;
  insert into orbek_fin.recebimento_titulo (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido,
                                            acrescimo1, acrescimo2, desconto1, desconto2, data)
  values (v_titulo.sequencial_titulo_receber, p_tipo_baixa, v_aberto, round(p_valor::numeric, 2),
          round(p_valor::numeric, 2) - v_aberto, 0, 0, 0, date_trunc('day', p_data));
  return true;
end $$;
