-- Amounts in words in the database, for the statements of the settlement prints: orbek.extenso
-- (Portuguese, "real"/"reais" and "centavo"/"centavos") and orbek.extenso_espanhol (Spanish,
-- "guaraní"/"guaraníes" and "céntimo"/"céntimos"). They give the same words as the library's
-- TExtenso, rounded to the cent; 0 or null give '' and a value outside 0 .. 999.999.999.999,99 is
-- refused. The currency index is accepted for the callers' sake; every index uses these words.

-- The words of a whole number from 1 to 999 ('' otherwise).
create or replace function orbek.extenso_centena(p_numero integer, p_espanhol boolean default false)
returns varchar
language plpgsql immutable as $$
declare
  unidades constant text[] := array['um','dois','três','quatro','cinco','seis','sete','oito','nove','dez','onze',
    'doze','treze','quatorze','quinze','dezesseis','dezessete','dezoito','dezenove'];
  dezenas constant text[] := array['', 'vinte','trinta','quarenta','cinquenta','sessenta','setenta','oitenta','noventa'];
  centenas constant text[] := array['cento','duzentos','trezentos','quatrocentos','quinhentos','seiscentos',
    'setecentos','oitocentos','novecentos'];
  unidades_es constant text[] := array['uno','dos','tres','cuatro','cinco','seis','siete','ocho','nueve','diez',
    'once','doce','trece','catorce','quince','dieciséis','diecisiete','dieciocho','diecinueve','veinte','veintiuno',
    'veintidós','veintitrés','veinticuatro','veinticinco','veintiséis','veintisiete','veintiocho','veintinueve'];
  dezenas_es constant text[] := array['', '', 'treinta','cuarenta','cincuenta','sesenta','setenta','ochenta','noventa'];
  centenas_es constant text[] := array['ciento','doscientos','trescientos','cuatrocientos','quinientos','seiscientos',
    'setecientos','ochocientos','novecientos'];
  c integer;
  r integer;
  texto text := '';
  dezena text := '';
begin
  if p_numero is null or p_numero <= 0 or p_numero > 999 then return ''; end if;
  c := p_numero / 100;
  r := p_numero % 100;
  if not p_espanhol then
    if p_numero = 100 then return 'cem'; end if;
    if c > 0 then texto := centenas[c]; end if;
    if r > 0 and r < 20 then dezena := unidades[r];
    elsif r >= 20 then
      dezena := dezenas[r / 10];
      if r % 10 > 0 then dezena := dezena || ' e ' || unidades[r % 10]; end if;
    end if;
    if texto <> '' and dezena <> '' then return texto || ' e ' || dezena; end if;
    return texto || dezena;
  end if;
  if p_numero = 100 then return 'cien'; end if;
  if c > 0 then texto := centenas_es[c]; end if;
  if r > 0 and r < 30 then dezena := unidades_es[r];
  elsif r >= 30 then
    dezena := dezenas_es[r / 10];
    if r % 10 > 0 then dezena := dezena || ' y ' || unidades_es[r % 10]; end if;
  end if;
  if texto <> '' and dezena <> '' then return texto || ' ' || dezena; end if;
  return texto || dezena;
end;
$$;

-- Spanish words before a noun: a last "uno" drops its "o" ("un", "veintiún").
create or replace function orbek.extenso_apocope(p_texto varchar)
returns varchar
language sql immutable as $$
  select case when p_texto like '%veintiuno' then left(p_texto, length(p_texto) - 3) || 'ún'
              when p_texto like '%uno' then left(p_texto, length(p_texto) - 1)
              else p_texto end::varchar
$$;

-- The value in cents (0 for null); a value outside the range is refused.
create or replace function orbek.extenso_centavos(p_valor double precision)
returns bigint
language plpgsql immutable as $$
declare
  total bigint := coalesce(round(p_valor::numeric * 100), 0);
begin
  if total < 0 or total > 99999999999999 then
    raise exception 'Valor fora do intervalo do extenso.';
  end if;
  return total;
end;
$$;

create or replace function orbek.extenso(p_valor double precision, p_indice double precision default 1)
returns varchar
language plpgsql immutable as $$
declare
  total bigint;
  inteiro bigint;
  cents integer;
  g integer;
  grupos text[] := '{}';
  valores integer[] := '{}';
  texto text := '';
  i integer;
  c text;
begin
  total := orbek.extenso_centavos(p_valor);
  if total = 0 then return ''; end if;
  inteiro := total / 100;
  cents := (total % 100)::integer;
  if inteiro > 0 then
    g := (inteiro / 1000000000)::integer;
    if g > 0 then grupos := grupos || (orbek.extenso_centena(g) || case when g = 1 then ' bilhão' else ' bilhões' end); valores := valores || g; end if;
    g := (inteiro / 1000000 % 1000)::integer;
    if g > 0 then grupos := grupos || (orbek.extenso_centena(g) || case when g = 1 then ' milhão' else ' milhões' end); valores := valores || g; end if;
    g := (inteiro / 1000 % 1000)::integer;
    if g > 0 then grupos := grupos || case when g = 1 then 'mil' else orbek.extenso_centena(g) || ' mil' end; valores := valores || g; end if;
    g := (inteiro % 1000)::integer;
    if g > 0 then grupos := grupos || orbek.extenso_centena(g); valores := valores || g; end if;
    for i in 1 .. coalesce(array_length(grupos, 1), 0) loop
      if texto = '' then texto := grupos[i];
      elsif i = array_length(grupos, 1) and (valores[i] < 100 or valores[i] % 100 = 0) then texto := texto || ' e ' || grupos[i];
      else texto := texto || ', ' || grupos[i];
      end if;
    end loop;
    texto := texto || case when inteiro % 1000000 = 0 then ' de ' else ' ' end
                   || case when inteiro = 1 then 'real' else 'reais' end;
  end if;
  if cents > 0 then
    c := orbek.extenso_centena(cents) || case when cents = 1 then ' centavo' else ' centavos' end;
    texto := case when texto = '' then c else texto || ' e ' || c end;
  end if;
  return texto;
end;
$$;

create or replace function orbek.extenso_espanhol(p_valor double precision, p_indice double precision default 1)
returns varchar
language plpgsql immutable as $$
declare
  total bigint;
  inteiro bigint;
  cents integer;
  altos integer;
  milhoes integer;
  milhares integer;
  unidades integer;
  m text := '';
  texto text := '';
  c text;
begin
  total := orbek.extenso_centavos(p_valor);
  if total = 0 then return ''; end if;
  inteiro := total / 100;
  cents := (total % 100)::integer;
  if inteiro > 0 then
    altos := (inteiro / 1000000000)::integer;
    milhoes := (inteiro / 1000000 % 1000)::integer;
    milhares := (inteiro / 1000 % 1000)::integer;
    unidades := (inteiro % 1000)::integer;
    if altos > 0 or milhoes > 0 then
      if altos > 0 then
        m := case when altos = 1 then 'mil' else orbek.extenso_apocope(orbek.extenso_centena(altos, true)) || ' mil' end;
      end if;
      if milhoes > 0 then
        m := case when m = '' then '' else m || ' ' end || orbek.extenso_apocope(orbek.extenso_centena(milhoes, true));
      end if;
      texto := m || case when altos = 0 and milhoes = 1 then ' millón' else ' millones' end;
    end if;
    if milhares > 0 then
      c := case when milhares = 1 then 'mil' else orbek.extenso_apocope(orbek.extenso_centena(milhares, true)) || ' mil' end;
      texto := case when texto = '' then c else texto || ' ' || c end;
    end if;
    if unidades > 0 then
      c := orbek.extenso_apocope(orbek.extenso_centena(unidades, true));
      texto := case when texto = '' then c else texto || ' ' || c end;
    end if;
    texto := texto || case when inteiro % 1000000 = 0 then ' de ' else ' ' end
                   || case when inteiro = 1 then 'guaraní' else 'guaraníes' end;
  end if;
  if cents > 0 then
    c := orbek.extenso_apocope(orbek.extenso_centena(cents, true)) || case when cents = 1 then ' céntimo' else ' céntimos' end;
    texto := case when texto = '' then c else texto || ' con ' || c end;
  end if;
  return texto;
end;
$$;

-- English words of a whole number from 1 to 999 ('' otherwise): "nine hundred ninety-nine".
create or replace function orbek.extenso_centena_ingles(p_numero integer)
returns varchar
language plpgsql immutable as $$
declare
  unidades constant text[] := array['one','two','three','four','five','six','seven','eight','nine','ten','eleven',
    'twelve','thirteen','fourteen','fifteen','sixteen','seventeen','eighteen','nineteen'];
  dezenas constant text[] := array['', 'twenty','thirty','forty','fifty','sixty','seventy','eighty','ninety'];
  c integer;
  r integer;
  texto text := '';
  dezena text := '';
begin
  if p_numero is null or p_numero <= 0 or p_numero > 999 then return ''; end if;
  c := p_numero / 100;
  r := p_numero % 100;
  if c > 0 then texto := unidades[c] || ' hundred'; end if;
  if r > 0 and r < 20 then dezena := unidades[r];
  elsif r >= 20 then
    dezena := dezenas[r / 10];
    if r % 10 > 0 then dezena := dezena || '-' || unidades[r % 10]; end if;
  end if;
  if texto <> '' and dezena <> '' then return texto || ' ' || dezena; end if;
  return texto || dezena;
end;
$$;

-- English words of an amount, "dollar"/"dollars" and "cent"/"cents" (the export layouts'
-- valor_total_extenso_ingles): "one thousand two hundred thirty-four dollars and five cents".
create or replace function orbek.extenso_ingles(p_valor double precision, p_indice double precision default 1)
returns varchar
language plpgsql immutable as $$
declare
  total bigint;
  inteiro bigint;
  cents integer;
  g integer;
  texto text := '';
begin
  total := orbek.extenso_centavos(p_valor);
  if total = 0 then return ''; end if;
  inteiro := total / 100;
  cents := (total % 100)::integer;
  if inteiro > 0 then
    g := (inteiro / 1000000000)::integer;
    if g > 0 then texto := orbek.extenso_centena_ingles(g) || ' billion'; end if;
    g := (inteiro / 1000000 % 1000)::integer;
    if g > 0 then texto := concat_ws(' ', nullif(texto, ''), orbek.extenso_centena_ingles(g) || ' million'); end if;
    g := (inteiro / 1000 % 1000)::integer;
    if g > 0 then texto := concat_ws(' ', nullif(texto, ''), orbek.extenso_centena_ingles(g) || ' thousand'); end if;
    g := (inteiro % 1000)::integer;
    if g > 0 then texto := concat_ws(' ', nullif(texto, ''), orbek.extenso_centena_ingles(g)); end if;
    texto := texto || case when inteiro = 1 then ' dollar' else ' dollars' end;
  end if;
  if cents > 0 then
    texto := concat_ws(' and ', nullif(texto, ''),
                       orbek.extenso_centena_ingles(cents) || case when cents = 1 then ' cent' else ' cents' end);
  end if;
  return texto;
end;
$$;
