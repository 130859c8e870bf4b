-- Issued and authorised fiscal documents frozen by the database (applied after every table and
-- move exists). Once a document is in one of its issued situations its values, keys, numbers,
-- protocols and situation change only through the definer moves owned by orbek_pacote (send,
-- resolve, cancel, void, release, undo: current_user is then the owner), which check the caller's
-- right and the situation they leave, and it is not deleted; no login writing by itself puts a
-- document into an authorised situation or writes the authority's protocol. The cluster's
-- superuser (data loads) passes, and a row written back as it was passes. The changes of situation
-- the screens still write themselves out of an issued one (the cancellations) are listed per table.
-- The layout: docs/rights.md ("Issued documents").

-- The freeze of one document table. Arguments: 0 the situation column; 1 the issued situations;
-- 2 the frozen columns (besides the situation); 3 the situations no login enters by itself; 4 the
-- columns only the moves write (the authority's protocol and moment); 5 the changes of situation
-- out of an issued one a login may still write ('A>C'); 6 the document's name in the refusals.
create or replace function orbek.congela_documento_emitido() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_situacao   text := tg_argv[0];
  v_emitidas   text[] := tg_argv[1]::text[];
  v_congeladas text[] := tg_argv[2]::text[];
  v_fechadas   text[] := tg_argv[3]::text[];
  v_dos_moves  text[] := tg_argv[4]::text[];
  v_saidas     text[] := tg_argv[5]::text[];
  v_documento  text := tg_argv[6];
  v_antigo     jsonb;
  v_novo       jsonb;
  v_de         text;
  v_para       text;
  c            text;
begin
  if orbek.pelo_pacote() then
    if tg_op = 'DELETE' then
      return old;
    end if;
    return new;
  end if;
  if tg_op <> 'INSERT' then
    v_antigo := to_jsonb(old);
    v_de := v_antigo ->> v_situacao;
  end if;
  if tg_op <> 'DELETE' then
    v_novo := to_jsonb(new);
    v_para := v_novo ->> v_situacao;
  end if;
  if tg_op = 'DELETE' then
    if v_de = any (v_emitidas) then
      raise exception 'Operação não permitida! % na situação "%" não pode ser excluída.', v_documento, v_de
        using errcode = '42501';
    end if;
    return old;
  end if;
  if tg_op = 'UPDATE' and v_de = any (v_emitidas) then
    foreach c in array v_congeladas || v_dos_moves loop
      if (v_antigo -> c) is distinct from (v_novo -> c) then
        raise exception 'Operação não permitida! % na situação "%" não pode ter "%" alterado.', v_documento, v_de, c
          using errcode = '42501';
      end if;
    end loop;
    if v_para is distinct from v_de and not ((v_de || '>' || coalesce(v_para, '')) = any (v_saidas)) then
      raise exception 'Operação não permitida! % na situação "%" não passa a "%" sem o movimento do documento.',
        v_documento, v_de, coalesce(v_para, '') using errcode = '42501';
    end if;
    return new;
  end if;
  if v_para = any (v_fechadas) and (tg_op = 'INSERT' or v_para is distinct from v_de) then
    raise exception 'Operação não permitida! % passa à situação "%" somente pelo movimento do documento.',
      v_documento, v_para using errcode = '42501';
  end if;
  foreach c in array v_dos_moves loop
    if (tg_op = 'INSERT' and v_novo ->> c is not null)
       or (tg_op = 'UPDATE' and (v_antigo -> c) is distinct from (v_novo -> c)) then
      raise exception 'Operação não permitida! "%" de % é gravado somente pelo movimento do documento.', c, v_documento
        using errcode = '42501';
    end if;
  end loop;
  return new;
end $$;

-- NF-e and NFS-e notes: authorised ('A'), cancelled ('C'), denied ('G'). The authorisation, the
-- denial and the cancellation are moves (orbek_nfe.autorizar_edoc, mover_situacao_edoc,
-- marcar_nota_impressa, cancelar_edoc).
drop trigger if exists nota_fiscal_congela_emitida on orbek_nfe.nota_fiscal;
create trigger nota_fiscal_congela_emitida before insert or update or delete on orbek_nfe.nota_fiscal
  for each row execute function orbek.congela_documento_emitido(
    'situacao', '{A,C,G}',
    '{numero_documento,serie,modelo,codigo_empresa,chave_acesso,valor_total,data_emissao,id_entidade_dest,cnpj_cpf_dest,emitente,origem,sequencial_nota,finalidade}',
    '{A,G}', '{numero_protocolo,data_autorizacao}', '{}', 'A nota fiscal eletrônica');

-- NFC-e and CF-e SAT coupons: authorised, cancelled, denied. The authorisation, the cancellation
-- and the SAT query's answer are moves (orbek_pdv.autorizar_cupom, cancelar_cupom,
-- atualizar_cupom_sat; the denial mover_situacao_edoc).
drop trigger if exists cupom_congela_emitido on orbek_pdv.cupom;
create trigger cupom_congela_emitido before insert or update or delete on orbek_pdv.cupom
  for each row execute function orbek.congela_documento_emitido(
    'situacao', '{A,C,G}',
    '{numero_documento,numero_cupom,serie,serie_nfe,codigo_modelo_documento,codigo_empresa,sequencial_pdv,chave_acesso,valor_liquido,data_emissao}',
    '{A,C,G}', '{numero_protocolo,data_autorizacao}', '{}', 'A venda (cupom)');

-- CT-e: authorised, cancelled, denied (the cancellation and denial: cancelar_edoc,
-- mover_situacao_edoc, pkg_cte.cancelar_cte).
drop trigger if exists cte_congela_emitido on orbek_fis.cte;
create trigger cte_congela_emitido before insert or update or delete on orbek_fis.cte
  for each row execute function orbek.congela_documento_emitido(
    'situacao', '{A,C,G}',
    '{numero_documento,serie,codigo_empresa,chave_acesso,valor_prestacao_servico_total,valor_total_carga,icms_base,icms_valor,data_emissao,id_entidade_tomador,tipo_cte}',
    '{A}', '{numero_protocolo,data_autorizacao}', '{}', 'A CT-e');

-- MDF-e: authorised, closed ('E'), cancelled, denied (encerrar_mdfe, cancelar_edoc,
-- mover_situacao_edoc).
drop trigger if exists mdfe_congela_emitido on orbek_fis.mdfe;
create trigger mdfe_congela_emitido before insert or update or delete on orbek_fis.mdfe
  for each row execute function orbek.congela_documento_emitido(
    'situacao_mdfe', '{A,E,C,G}',
    '{numero_mdfe,serie,modelo,codigo_empresa,chave_acesso,valor_total_carga,peso_bruto_total,data_emissao,tipo_emitente}',
    '{A}', '{numero_protocolo,data_autorizacao}', '{}', 'A MDF-e');

-- Freight bills: printed ('I') and cancelled ('C'); the cancellation and the return to pending are
-- moves (pkg_frete_ctrc.cancela_frete, voltar_pendente). A bill whose CT-e is authorised
-- (situacao_cte 'A') is frozen whatever its situation.
drop trigger if exists frete_ctrc_congela_emitido on orbek_pec.frete_ctrc;
create trigger frete_ctrc_congela_emitido before insert or update or delete on orbek_pec.frete_ctrc
  for each row execute function orbek.congela_documento_emitido(
    'situacao', '{I,C}',
    '{numero_ctrc,serie,codigo_empresa,escopo_numeracao,data_emissao,total_fatura,peso_frete,valor_subtotal,valor_sec_cat,valor_despesas,valor_pedagio,valor_outros,base_calculo,aliquota,valor_icms,valor_total,id_entidade_remetente,id_entidade_destinatario}',
    '{}', '{}', '{}', 'O CTRC');
drop trigger if exists frete_ctrc_congela_autorizado on orbek_pec.frete_ctrc;
create trigger frete_ctrc_congela_autorizado before insert or update or delete on orbek_pec.frete_ctrc
  for each row execute function orbek.congela_documento_emitido(
    'situacao_cte', '{A}',
    '{situacao,numero_ctrc,serie,codigo_empresa,escopo_numeracao,data_emissao,total_fatura,peso_frete,valor_subtotal,valor_sec_cat,valor_despesas,valor_pedagio,valor_outros,base_calculo,aliquota,valor_icms,valor_total,id_entidade_remetente,id_entidade_destinatario}',
    '{}', '{}', '{}', 'O CTRC autorizado');

-- Outgoing notes (stand-alone and invoiced): issued or printed ('I'), cancelled ('C'), denied
-- ('R'). Closing, reopening, cancelling, the print and the release for a new print are the notes'
-- moves: a note printed again keeps its number, series and species.
drop trigger if exists nota_saida_congela_emitida on orbek_mat.nota_saida;
create trigger nota_saida_congela_emitida before insert or update or delete on orbek_mat.nota_saida
  for each row execute function orbek.congela_documento_emitido(
    'situacao', '{I,C,R}',
    '{nota_saida,serie,especie,codigo_empresa,origem,valor_total,total_produtos,desconto_valor,frete,despesas_acessorias,valor_ipi,valor_icms_st,data_emissao,codigo_cliente,codigo_fornecedor,chave_acesso_nfe}',
    '{}', '{}', '{}', 'A nota de saída');

-- A note printed on paper (no authority answers for it) is issued by this move: a plant login that
-- may use the note's company, from typed ('D') only.
create or replace function orbek_nfe.marcar_nota_impressa(p_id_nota_fiscal double precision) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa double precision;
begin
  perform orbek_nfe.confere_usuario_edoc();
  select n.codigo_empresa into v_empresa from orbek_nfe.nota_fiscal n where n.id_nota_fiscal = p_id_nota_fiscal for update;
  if v_empresa is not null and orbek.permissao_empresa(v_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), v_empresa using errcode = '42501';
  end if;
  update orbek_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = p_id_nota_fiscal and situacao = 'D';
  if not found then
    raise exception 'A nota não está mais em digitação.' using errcode = '55000';
  end if;
end $$;
alter function orbek_nfe.marcar_nota_impressa(double precision) owner to orbek_pacote;
revoke all on function orbek_nfe.marcar_nota_impressa(double precision) from public;
grant execute on function orbek_nfe.marcar_nota_impressa(double precision) to orbek_user;

-- ---- One number per numbering scope ----
-- NF-e and NFS-e: the access key once (it holds the issuer, model, series and number).
create unique index if not exists nota_fiscal_chave_unica on orbek_nfe.nota_fiscal (chave_acesso)
  where chave_acesso is not null;
-- CT-e: company and series; the key once.
create unique index if not exists cte_numero on orbek_fis.cte (codigo_empresa, coalesce(serie, ''), numero_documento)
  where numero_documento is not null;
create unique index if not exists cte_chave on orbek_fis.cte (chave_acesso) where chave_acesso is not null;
-- MDF-e: company, model and series.
create unique index if not exists mdfe_numero
  on orbek_fis.mdfe (codigo_empresa, coalesce(modelo, ''), coalesce(serie, ''), numero_mdfe)
  where numero_mdfe is not null;
-- Outgoing notes other than the stand-alone ones (which have theirs): company, species and series.
create unique index if not exists nota_saida_numero
  on orbek_mat.nota_saida (codigo_empresa, upper(coalesce(especie, '')), coalesce(serie, ''), nota_saida)
  where nota_saida is not null and origem is distinct from 'M';

-- ---- The items and tax lines of an issued document ----
-- An item row of a document whose parent is in one of its issued situations is not inserted,
-- changed or deleted by a login itself (nor moved to or from such a parent). Arguments: 0 the
-- parent table, 1 its key column, 2 the item's column naming the parent, 3 the parent's situation
-- column, 4 the issued situations, 5 the parent's name in the refusals. The parent may be a fixed
-- query of this file that joins an item to its document (the links of an item). The package owner and the
-- cluster's superuser pass; a row written back as it was passes.
create or replace function orbek.congela_item_documento_emitido() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_pai      double precision;
  v_situacao text;
  v_pais     double precision[];
begin
  if orbek.pelo_pacote() then
    if tg_op = 'DELETE' then
      return old;
    end if;
    return new;
  end if;
  if tg_op = 'UPDATE' and to_jsonb(old) = to_jsonb(new) then
    return new;
  end if;
  if tg_op <> 'INSERT' then
    v_pais := v_pais || ((to_jsonb(old) ->> tg_argv[2])::double precision);
  end if;
  if tg_op <> 'DELETE' then
    v_pais := v_pais || ((to_jsonb(new) ->> tg_argv[2])::double precision);
  end if;
  foreach v_pai in array v_pais loop
    continue when v_pai is null;
    execute format('select %I from %s where %I = $1', tg_argv[3], tg_argv[0], tg_argv[1]) into v_situacao using v_pai;
    if v_situacao = any (tg_argv[4]::text[]) then
      raise exception 'Operação não permitida! % na situação "%" não pode ter os seus itens alterados (%).',
        tg_argv[5], v_situacao, tg_table_schema || '.' || tg_table_name using errcode = '42501';
    end if;
  end loop;
  if tg_op = 'DELETE' then
    return old;
  end if;
  return new;
end $$;

do $$
declare
  t text[];
begin
  foreach t slice 1 in array array[
      ['orbek_nfe.item_nota', 'orbek_nfe.nota_fiscal', 'id_nota_fiscal', 'id_nota_fiscal', 'situacao', '{A,C,G}', 'A nota fiscal eletrônica'],
      ['orbek_mat.item_nota_servico', 'orbek_mat.nota_saida', 'sequencial_nota_saida', 'sequencial_nota_saida', 'situacao', '{I,C,R}', 'A nota de saída'],
      ['orbek_fis.tributacao_saida', 'orbek_mat.nota_saida', 'sequencial_nota_saida', 'sequencial_nota_saida', 'situacao', '{I,C,R}', 'A nota de saída'],
      ['orbek_pdv.cupom_item', 'orbek_pdv.cupom', 'id_cupom', 'id_cupom', 'situacao', '{A,C,G}', 'A venda (cupom)'],
      ['orbek_mat.item_nota_exportacao', 'orbek_mat.nota_saida', 'sequencial_nota_saida', 'sequencial_nota_saida', 'situacao',
       '{I,C,R}', 'A nota de saída'],
      -- The links of an item reach their note through the item.
      ['orbek_mat.item_nota_servico_bem',
       '(select i.sequencial_item_nota_servico, n.situacao from orbek_mat.item_nota_servico i'
       ' join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida) p',
       'sequencial_item_nota_servico', 'sequencial_item_nota_servico', 'situacao', '{I,C,R}', 'A nota de saída'],
      ['orbek_nfe.item_nota_exportacao',
       '(select i.id_item_nota, n.situacao from orbek_nfe.item_nota i'
       ' join orbek_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal) p',
       'id_item_nota', 'id_item_nota', 'situacao', '{A,C,G}', 'A nota fiscal eletrônica'],
      ['orbek_nfe.item_nota_di',
       '(select i.id_item_nota, n.situacao from orbek_nfe.item_nota i'
       ' join orbek_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal) p',
       'id_item_nota', 'id_item_nota', 'situacao', '{A,C,G}', 'A nota fiscal eletrônica'],
      ['orbek_nfe.item_nota_di_adicao',
       '(select i.id_item_nota, n.situacao from orbek_nfe.item_nota i'
       ' join orbek_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal) p',
       'id_item_nota', 'id_item_nota', 'situacao', '{A,C,G}', 'A nota fiscal eletrônica']] loop
    execute format('drop trigger if exists congela_item_emitido on %s', t[1]);
    execute format('create trigger congela_item_emitido before insert or update or delete on %s for each row'
                   ' execute function orbek.congela_item_documento_emitido(%L, %L, %L, %L, %L, %L)',
                   t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
  end loop;
end $$;

-- NF-e numbers of the notes the plant issues (emitente 0 or unset), outgoing and incoming alike,
-- since both take the numbers of the company's model and series; the notes of other issuers that
-- the plant keeps (emitente set) carry their issuer's numbers.
create unique index if not exists nota_fiscal_numero
  on orbek_nfe.nota_fiscal (codigo_empresa, coalesce(modelo, '55'), coalesce(serie, ''), numero_documento)
  where numero_documento is not null and coalesce(emitente, 0) = 0;
-- Coupons: the number per company, model and series (the NFC-e series, or the SAT's), and the key.
create unique index if not exists cupom_numero
  on orbek_pdv.cupom (codigo_empresa, coalesce(codigo_modelo_documento, ''), coalesce(serie, ''), coalesce(serie_nfe, ''),
                      numero_documento)
  where numero_documento is not null;
create unique index if not exists cupom_chave on orbek_pdv.cupom (chave_acesso) where chave_acesso is not null;
