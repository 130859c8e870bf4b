-- The issuer's own time zone in the date-times of its electronic documents: the offset is the one
-- the issuer's zone has at that local date and time (its daylight rule included), whatever the
-- database session's time zone is.

-- The usual time zone of a state (tz database name); none for an unknown state or abroad.
create or replace function orbek_nfe.zona_horaria_estado(p_uf varchar) returns varchar
language sql immutable as $$
  select case upper(trim(coalesce(p_uf, '')))
           when 'AC' then 'America/Rio_Branco' when 'AL' then 'America/Maceio' when 'AM' then 'America/Manaus'
           when 'AP' then 'America/Belem' when 'BA' then 'America/Bahia' when 'CE' then 'America/Fortaleza'
           when 'DF' then 'America/Sao_Paulo' when 'ES' then 'America/Sao_Paulo' when 'GO' then 'America/Sao_Paulo'
           when 'MA' then 'America/Fortaleza' when 'MG' then 'America/Sao_Paulo' when 'MS' then 'America/Campo_Grande'
           when 'MT' then 'America/Cuiaba' when 'PA' then 'America/Belem' when 'PB' then 'America/Fortaleza'
           when 'PE' then 'America/Recife' when 'PI' then 'America/Fortaleza' when 'PR' then 'America/Sao_Paulo'
           when 'RJ' then 'America/Sao_Paulo' when 'RN' then 'America/Fortaleza' when 'RO' then 'America/Porto_Velho'
           when 'RR' then 'America/Boa_Vista' when 'RS' then 'America/Sao_Paulo' when 'SC' then 'America/Sao_Paulo'
           when 'SE' then 'America/Maceio' when 'SP' then 'America/Sao_Paulo' when 'TO' then 'America/Araguaina'
         end
$$;

-- The time zone of a company's documents: its town's when the town register names one (an
-- island, the west of a state), else its state's as the state register names it, else the state's
-- usual one, else the company's setting; none when all are silent.
create or replace function orbek_nfe.zona_horaria_empresa(p_empresa double precision) returns varchar
language plpgsql stable as $$
declare
  v_zona varchar;
begin
  select coalesce(nullif(trim(c.zona_horaria), ''), nullif(trim(uf.zona_horaria), ''),
                  orbek_nfe.zona_horaria_estado(e.uf), nullif(trim(p.zona_horaria), ''))
    into v_zona
    from orbek_fis.empresa e
    left join orbek_fin.cidade c on c.codigo_cidade = e.codigo_cidade
    left join orbek_mat.estado uf on uf.uf = upper(trim(e.uf))
    left join orbek_nfe.parametros p on p.codigo_empresa = e.codigo_empresa
   where e.codigo_empresa = p_empresa;
  return v_zona;
end $$;

-- The offset ("-04:00") a zone has at a local date and time.
create or replace function orbek_nfe.deslocamento_fuso(p_data timestamp, p_zona varchar) returns varchar
language plpgsql stable as $$
declare
  d interval;
begin
  if p_data is null or nullif(trim(p_zona), '') is null then
    return null;
  end if;
  d := p_data - ((p_data at time zone p_zona) at time zone 'UTC');
  return case when d < interval '0' then '-' || to_char(-d, 'HH24:MI') else '+' || to_char(d, 'HH24:MI') end;
end $$;

-- A local date and time as the documents send it: "YYYY-MM-DDTHH:MM:SS" and the zone's offset.
create or replace function orbek_nfe.data_hora_fuso(p_data timestamp, p_zona varchar) returns varchar
language plpgsql stable as $$
begin
  if p_data is null or nullif(trim(p_zona), '') is null then
    return null;
  end if;
  return to_char(p_data, 'YYYY-MM-DD"T"HH24:MI:SS') || orbek_nfe.deslocamento_fuso(p_data, p_zona);
end $$;
