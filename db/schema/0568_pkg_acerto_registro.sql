-- Functions of the settlement record: the texts of its grid (notes of a settlement, producer notes
-- of a settlement or lot), the order's print and TFSA switches, the situation texts of electronic
-- notes and the next electronic entry-note number of a company.

create schema if not exists pkg_acerto;
create schema if not exists pkg_lote_abate;

-- The entry notes of a settlement as "number/series", separated by ", ": its own note first, then
-- the notes registered for it.
create or replace function pkg_acerto.concatena_nota_entrada_acerto(p_id_acerto double precision)
returns varchar language sql stable as $$
  select string_agg(t.texto, ', ' order by t.ordem, t.texto)::varchar
    from (select u.texto, min(u.ordem) as ordem
            from (select 0 as ordem, ne.nota_entrada::bigint::text || coalesce('/' || ne.serie, '') as texto
                    from orbek_pec.acerto a
                    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada
                   where a.id_acerto = p_id_acerto and ne.nota_entrada is not null
                  union all
                  select 1, ne.nota_entrada::bigint::text || coalesce('/' || ne.serie, '')
                    from orbek_pec.acerto_nota_fiscal anf
                    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada
                   where anf.id_acerto = p_id_acerto and ne.nota_entrada is not null) u
           group by u.texto) t
$$;

-- Whether the order's settlement print shows the accessory expenses (the company's switch).
create or replace function pkg_acerto.imprime_despesas_acessorias(p_id_ordem_compra_gado double precision)
returns double precision language sql stable as $$
  select coalesce((select nvl(p.imprime_despesas_acessorias_oc, 0)
                     from orbek_pec.ordem_compra_gado c join orbek_pec.parametros p on p.codigo_empresa = c.codigo_empresa
                    where c.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)
$$;

-- Whether the order's settlement carries the TFSA: not kept by this installation, always 0.
create or replace function pkg_acerto.tfsa_utiliza(p_id_ordem_compra_gado double precision)
returns double precision language sql stable as $$
  select 0::double precision
$$;

-- The producer notes of a settlement's lots as "number" separated by ", ".
create or replace function pkg_lote_abate.notas_fiscais_acerto(p_id_acerto double precision)
returns varchar language sql stable as $$
  select string_agg(distinct n.numero_nota_fiscal_produtor::bigint::text, ', ')::varchar
    from orbek_pec.nota_fiscal_produtor n
   where n.id_acerto = p_id_acerto and n.numero_nota_fiscal_produtor is not null
$$;

-- The producer notes of a lot's order as "number" separated by ", ".
create or replace function pkg_lote_abate.notas_fiscais(p_id_lote_abate double precision)
returns varchar language sql stable as $$
  select string_agg(distinct n.numero_nota_fiscal_produtor::bigint::text, ', ')::varchar
    from orbek_pec.lote_abate l join orbek_pec.nota_fiscal_produtor n on n.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.id_lote_abate = p_id_lote_abate and n.numero_nota_fiscal_produtor is not null
$$;

-- Description and label colour of an electronic-note situation as the settlement screens and the
-- stand-alone note list show it ("D" not issued, "I" divergent, "E" in emission, "A" issued, "C"
-- cancelled, "R" denied).
create or replace function orbek_nfe.descricao_situacao_telas(p_situacao varchar, out situacao varchar, out cor_label varchar)
language sql immutable as $$
  select case p_situacao when 'D' then 'Não Emitidas' when 'I' then 'Divergentes' when 'E' then 'Em Emissão'
                         when 'A' then 'Emitidas' when 'C' then 'Canceladas' when 'R' then 'Denegadas' else p_situacao end,
         case p_situacao when 'D' then 'clBlack' when 'I' then 'clMaroon' when 'E' then 'clGreen' when 'A' then 'clBlue'
                         when 'C' then 'clRed' when 'R' then 'clPurple' else 'clBlack' end
$$;

-- Text of a note's situation by kind ("NF" electronic note, "NE" incoming, "NS" outgoing).
create or replace function orbek_nfe.descricao_situacao(p_situacao varchar, p_tipo varchar)
returns varchar language sql immutable as $$
  select case when p_tipo = 'NF' then
                case p_situacao when 'A' then 'Autorizada' when 'C' then 'Cancelada' when 'G' then 'Denegada'
                                when 'D' then 'Não Emitida' else p_situacao end
              when p_tipo = 'NE' then
                case p_situacao when 'F' then 'Finalizada' when 'C' then 'Cancelada' when 'R' then 'Denegada'
                                else 'Não Emitida' end
              else
                case p_situacao when 'I' then 'Emitida' when 'G' then 'Gerada' when 'C' then 'Cancelada'
                                when 'R' then 'Denegada' else 'Não Emitida' end
         end::varchar
$$;

-- Text of an electronic note's emission form (1 normal, any other a contingency).
create or replace function orbek_nfe.descricao_forma_emissao(p_forma double precision)
returns varchar language sql immutable as $$
  select case when p_forma is null then null when p_forma = 1 then 'Normal' else 'Contingência' end::varchar
$$;

-- The next electronic-note number of a company and kind ("NE" entry notes, "DEM" devolution
-- exit notes, "NS" stand-alone outgoing notes, "NSP" producer notes, "NFS" electronic service
-- notes; with a series and species: that specific series of a category). The counter row is
-- locked by the update until the caller's transaction ends, so two sessions never get the same
-- number. A company without a counter starts after its highest note of that kind (the outgoing
-- kinds: of the parameters' series of that kind, or of the specific series and species).
create or replace function orbek_mat.gerar_numero_nfe(p_codigo_empresa double precision, p_tipo varchar,
                                                      p_serie varchar, p_especie varchar)
returns double precision
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_numero double precision;
  v_tipo   varchar;
  v_serie  varchar;
begin
  -- A number is drawn only for a company the session's login may use (the note screen lists
  -- those), by a login that may insert notes.
  if p_codigo_empresa is null or orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para numerar notas da empresa %!', upper(session_user),
      coalesce(p_codigo_empresa::text, '(nula)') using errcode = '42501';
  end if;
  if pkg_orbek.get_no_insert() <> 0 then
    raise exception 'Usuário % sem permissão para incluir notas!', upper(session_user) using errcode = '42501';
  end if;
  if p_tipo is null or p_tipo not in ('NE', 'DEM', 'NS', 'NSP', 'NFS') then
    raise exception 'Tipo de numeração de nota inválido: %!', coalesce(p_tipo, '(nulo)') using errcode = '22023';
  end if;
  v_tipo := p_tipo;
  if p_serie is not null then
    v_tipo := 'S:' || p_serie || ':' || upper(coalesce(p_especie, ''));
    v_serie := p_serie;
  elsif p_tipo in ('NS', 'NSP', 'NFS') then
    select case p_tipo when 'NS' then p.serie when 'NSP' then p.serie_nfe_sai_produtor_rural else p.serie_nfse end
      into v_serie from orbek_ven.parametros p where p.codigo_empresa = p_codigo_empresa;
  end if;
  insert into orbek_mat.numeracao_nfe (codigo_empresa, tipo, ultimo_numero)
  values (p_codigo_empresa, v_tipo,
          case when p_serie is null and p_tipo = 'NE' then
            (select coalesce(max(ne.nota_entrada), 0) from orbek_mat.nota_entrada ne
              where ne.codigo_empresa = p_codigo_empresa and ne.origem in ('F', 'D'))
          when p_serie is null and p_tipo = 'DEM' then
            (select coalesce(max(ns.nota_saida), 0) from orbek_mat.nota_saida ns
              where ns.codigo_empresa = p_codigo_empresa)
          else
            (select coalesce(max(ns.nota_saida), 0) from orbek_mat.nota_saida ns
              where ns.codigo_empresa = p_codigo_empresa and ns.serie = v_serie
                and (p_serie is null or upper(ns.especie) = upper(p_especie)))
          end)
  on conflict (codigo_empresa, tipo) do nothing;
  update orbek_mat.numeracao_nfe set ultimo_numero = ultimo_numero + 1
   where codigo_empresa = p_codigo_empresa and tipo = v_tipo
  returning ultimo_numero into v_numero;
  return v_numero;
end $$;
create or replace function orbek_mat.gerar_numero_nfe(p_codigo_empresa double precision, p_tipo varchar)
returns double precision
language sql security definer set search_path = pg_catalog, pg_temp as $$
  select orbek_mat.gerar_numero_nfe(p_codigo_empresa, p_tipo, null::varchar, null::varchar)
$$;
alter function orbek_mat.gerar_numero_nfe(double precision, varchar, varchar, varchar) owner to orbek_pacote;
revoke execute on function orbek_mat.gerar_numero_nfe(double precision, varchar, varchar, varchar) from public;
grant execute on function orbek_mat.gerar_numero_nfe(double precision, varchar, varchar, varchar) to orbek_user;
alter function orbek_mat.gerar_numero_nfe(double precision, varchar) owner to orbek_pacote;
revoke execute on function orbek_mat.gerar_numero_nfe(double precision, varchar) from public;
grant execute on function orbek_mat.gerar_numero_nfe(double precision, varchar) to orbek_user;
