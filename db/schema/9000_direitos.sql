-- Rights of the installation's groups beyond the defaults of 0000_base.sql (every table readable by
-- orbek_leitura and writable by orbek_user). Applied after every table exists: a later table that
-- only administrators write, or that reading logins write too, is added to its list here.
-- The layout and the reasons: docs/rights.md.

-- ---- Tables only administrators write ----
-- The login rights, the companies a login may use, the approval permissions, the company
-- parameters and switches, the integration and document-service settings (addresses, users and
-- passwords), the entity kinds each login may pick, the error texts, the releases of payable due
-- dates per user and the employee register (it holds each employee's permissions), the formats
-- of a retained ICMS ST, the point-of-sale manager's settings (host, port, logins and passwords)
-- and terminals, and the sites with the database link each is reached through.
do $$
declare t text;
begin
  foreach t in array array['orbek.direito_usuario', 'orbek.usuario_empresa', 'orbek.config_orbek',
                           'orbek_pec.permissao_aprovacao', 'orbek_pec.parametros',
                           'orbek_pec.parametro_ordem_compra_gado', 'orbek_fin.parametros',
                           'orbek_fin.parametros_empenho', 'orbek_nfe.parametros', 'orbek_mat.integracao_api',
                           'orbek_mat.integracao_recurso', 'pkg_erro.mensagem',
                           'pkg_titulo_pagar.liberacao_vencimento', 'orbek_rh.funcionario',
                           'orbek_fin.especie_titulo_usuario', 'orbek_fis.parametro_contabil',
                           'orbek_mat.parametro_materiais', 'orbek_fis.empresa',
                           'orbek_pcp.parametro_balanca', 'orbek_fis.formato_icms_st_retido',
                           'orbek_ven.setup_entidade', 'orbek_ven.item_setup_entidade',
                           'orbek_pdv.parametros', 'orbek_pdv.pdv', 'orbek.unidade'] loop
    execute format('revoke insert, update, delete, truncate on %s from orbek_user', t);
    execute format('grant insert, update, delete on %s to orbek_admin', t);
  end loop;
end $$;
-- The point-of-sale terminals' register (the SAT device's address and port, the printer) is the
-- administrators'; the contingency switch of the electronic-document services moves the emission
-- type of a company's terminals.
grant update (tipo_emissao, contingencia_data, contingencia_motivo) on orbek_pdv.pdv to orbek_user;
-- What the screens write there themselves: the integration log notes each resource's last
-- exchange on the resource's row.
grant update (ponteiro_integracao, ultima_mensagem) on orbek_mat.integracao_recurso to orbek_user;
-- The provider exchanges and the card checkout keep the access token an API gave them; the rest of
-- the API row (address, login, operation code) stays the administrators'.
grant update (token, validade_token) on orbek_mat.integracao_api to orbek_user;
-- The company register is the administrators'; the order e-mail remembers (or forgets) the
-- company's buyer mail password, kept encrypted.
grant update (senha_autenticacao, gravar_senha_autenticacao) on orbek_fis.empresa to orbek_user;
-- The employee register is the administrators'; the Trafegus trip send stores the driver's and
-- assistant's code that Trafegus gives back.
grant update (id_motorista_trafegus) on orbek_rh.funcionario to orbek_user;
-- The paying accounts' payment parameters and the banks' return occurrence codes are set by
-- administrators; a remittance writer only counts the remittances sent.
revoke insert, update, delete, truncate on orbek_fin.parametro_pagamento_eletronico, orbek_fin.ocorrencia_retorno
  from orbek_user;
grant insert, update, delete on orbek_fin.parametro_pagamento_eletronico, orbek_fin.ocorrencia_retorno to orbek_admin;
grant update (sequencial_paga_eletronico) on orbek_fin.parametro_pagamento_eletronico to orbek_user;
-- The supplier register is kept outside these screens; the payment-instruction dialog writes a
-- supplier's account or PIX key back only through pkg_fornecedor_conta (0655), which checks the
-- login's update right and logs the change.
revoke insert, update, delete, truncate on orbek_mat.fornecedor from orbek_user;
grant insert, update, delete on orbek_mat.fornecedor to orbek_admin;
grant update (codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, tipo_chave,
              chave_pix) on orbek_mat.fornecedor to orbek_pacote;

-- ---- Session work rows: every login writes its own, reading logins included ----
-- The host's hand-shake rows, the audit trail, the accounting inconsistencies of the session.
grant insert, delete on orbek.orbek_session to orbek_leitura;
grant insert on orbek.log_orbek to orbek_leitura;
grant insert, delete on orbek_fis.inconsistencia_contabilizacao to orbek_leitura;
-- IN-lists only through the view, which shows and takes the session's own rows.
revoke all on orbek.clausula_in_sessao from orbek_leitura, orbek_user;
grant insert, delete on orbek.clausula_in to orbek_leitura;

-- ---- Purchase-order moves ----
-- The package's moves (0540_pkg_ordem_compra_gado.sql) run as orbek_pacote: it writes the
-- situation and the stamps of the order and the modification records.
grant update on orbek_pec.ordem_compra_gado to orbek_pacote;
grant insert, update on orbek_pec.modifica_oc, orbek_pec.modifica_oc_item, orbek_pec.modifica_oc_prazo
  to orbek_pacote;
grant usage on sequence orbek_pec.sq_modifica_oc to orbek_pacote;
-- Plain logins read the modification records and delete them with their order, never write them.
revoke insert, update on orbek_pec.modifica_oc, orbek_pec.modifica_oc_item, orbek_pec.modifica_oc_prazo
  from orbek_user;
-- The approval history only grows, each row in the name of the session's login.
revoke update, delete on orbek_pec.historico_aprovacao_compra from orbek_user;

-- Whether the running statement comes from a package move (the owner orbek_pacote) or from the
-- cluster's administrator, rather than from a login writing by itself.
create or replace function orbek.pelo_pacote() returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select current_user = 'orbek_pacote'
      or coalesce((select r.rolsuper from pg_roles r where r.rolname = current_user), false)
$$;

-- A login writing an order by itself may not stamp it (closing, approval, the situation before a
-- cancellation), nor move it into approval or take an approval back to pending or closed: those are
-- the package's moves, which check the right of the user they stamp.
create or replace function orbek_pec.guarda_ordem_compra_gado() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_pacote() then
    return new;
  end if;
  if tg_op = 'INSERT' then
    if new.situacao = 'AP' or new.usuario_aprovacao is not null or new.data_aprovacao is not null
       or new.usuario_fechamento is not null or new.data_fechamento is not null
       or new.situacao_antes_cancelamento is not null then
      raise exception 'Usuário % sem permissão para gravar diretamente a aprovação ou o fechamento da Ordem de Compra %.',
        upper(session_user), new.id_ordem_compra_gado using errcode = '42501';
    end if;
  elsif new.usuario_aprovacao is distinct from old.usuario_aprovacao
     or new.data_aprovacao is distinct from old.data_aprovacao
     or new.usuario_fechamento is distinct from old.usuario_fechamento
     or new.data_fechamento is distinct from old.data_fechamento
     or new.situacao_antes_cancelamento is distinct from old.situacao_antes_cancelamento
     or (new.situacao = 'AP' and old.situacao is distinct from 'AP')
     or (old.situacao = 'AP' and new.situacao in ('PE', 'FE')) then
    raise exception 'Usuário % sem permissão para gravar diretamente a aprovação ou o fechamento da Ordem de Compra %.',
      upper(session_user), old.id_ordem_compra_gado using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists ordem_compra_gado_guarda on orbek_pec.ordem_compra_gado;
create trigger ordem_compra_gado_guarda before insert or update on orbek_pec.ordem_compra_gado
  for each row execute function orbek_pec.guarda_ordem_compra_gado();

-- A history row written by a login names that login and the moment, whatever it sends.
create or replace function orbek_pec.carimba_historico_aprovacao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.pelo_pacote() then
    new.usuario := upper(session_user);
    new.data := localtimestamp(0);
  end if;
  return new;
end $$;
drop trigger if exists historico_aprovacao_compra_carimbo on orbek_pec.historico_aprovacao_compra;
create trigger historico_aprovacao_compra_carimbo before insert on orbek_pec.historico_aprovacao_compra
  for each row execute function orbek_pec.carimba_historico_aprovacao();

-- ---- Billing release of slaughter batches ----
-- The release and its undo (0559_pkg_faturamento.sql) run as orbek_pacote, which writes the
-- release dates; a login writing a batch by itself may not set or clear the release date.
grant update (data_liberacao_fat, data_liberacao_fat_wf) on orbek_pec.lote_abate to orbek_pacote;
create or replace function orbek_pec.guarda_lote_abate_liberacao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_pacote() then
    return new;
  end if;
  if (tg_op = 'INSERT' and new.data_liberacao_fat is not null)
     or (tg_op = 'UPDATE' and new.data_liberacao_fat is distinct from old.data_liberacao_fat) then
    raise exception 'Usuário % sem permissão para gravar diretamente a liberação para o faturamento do Lote %.',
      upper(session_user), coalesce(new.numero_lote, new.id_lote_abate) using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists lote_abate_guarda_liberacao on orbek_pec.lote_abate;
create trigger lote_abate_guarda_liberacao before insert or update on orbek_pec.lote_abate
  for each row execute function orbek_pec.guarda_lote_abate_liberacao();

-- ---- Approval history of payable titles ----
-- It only grows, and each row names the login that wrote it and the moment, whatever it sends.
revoke update, delete on orbek_fin.titulo_pagar_aprovacao from orbek_user;
drop trigger if exists titulo_pagar_aprovacao_carimbo on orbek_fin.titulo_pagar_aprovacao;
create trigger titulo_pagar_aprovacao_carimbo before insert on orbek_fin.titulo_pagar_aprovacao
  for each row execute function orbek_pec.carimba_historico_aprovacao();

-- ---- Settlement record ----
-- Entry categories, their operation natures, the occurrence catalogue, the sales parameters and the
-- note-number mask are registers of the administrators. The electronic-note counters are written
-- only by orbek_mat.gerar_numero_nfe (run as orbek_pacote).
revoke insert, update, delete, truncate on orbek_mat.categoria_nota_entrada, orbek_pec.parametros_natureza_operacao,
  orbek_pec.ocorrencia, orbek_ven.parametros, orbek_mat.nota_entrada_parametros, orbek_ven.parametros_web_service
  from orbek_user;
grant insert, update, delete on orbek_mat.categoria_nota_entrada, orbek_pec.parametros_natureza_operacao,
  orbek_pec.ocorrencia, orbek_ven.parametros, orbek_mat.nota_entrada_parametros, orbek_ven.parametros_web_service
  to orbek_admin;
revoke insert, update, delete, truncate on orbek_mat.numeracao_nfe from orbek_user;
grant insert, update on orbek_mat.numeracao_nfe to orbek_pacote;
-- Stand-alone outgoing notes: the companies a category serves and the clients' blocking history
-- are registers of the administrators; the note itself stays the screens' own.
revoke insert, update, delete, truncate on orbek_ven.categoria_pedido_empresa, orbek_fin.historico_bloqueio_cliente
  from orbek_user;
grant insert, update, delete on orbek_ven.categoria_pedido_empresa, orbek_fin.historico_bloqueio_cliente to orbek_admin;
-- The registers the stand-alone note's record form looks up (ports, service activities, freight
-- modalities, points of sale) are administrators' too; weighings belong to the scale.
revoke insert, update, delete, truncate on orbek_ven.porto, orbek_mat.codigo_atividade,
  orbek_fis.modalidade_frete_nfe, orbek_fin.pdv, orbek_pec.pesagem from orbek_user;
grant insert, update, delete on orbek_ven.porto, orbek_mat.codigo_atividade, orbek_fis.modalidade_frete_nfe,
  orbek_fin.pdv, orbek_pec.pesagem to orbek_admin;
-- The registers the items of a stand-alone note read: materials, stock places, price tables,
-- fixed assets and their write-off types.
revoke insert, update, delete, truncate on orbek_mat.material, orbek_mat.estoque, orbek_ven.item_preco,
  orbek_fis.bem, orbek_fis.local_bem, orbek_fis.tipo_baixa_bem from orbek_user;
grant insert, update, delete on orbek_mat.material, orbek_mat.estoque, orbek_ven.item_preco, orbek_fis.bem,
  orbek_fis.local_bem, orbek_fis.tipo_baixa_bem to orbek_admin;
-- Incoming note record: the fiscal registers its fields look up (natures, ICMS groups, tax and
-- PIS/COFINS situations, countries and their taxes, units, payment conditions) are the
-- administrators'; the note, its items and tax lines stay the screens' own.
revoke insert, update, delete, truncate on orbek_mat.natureza_operacao, orbek_ven.item_grupo_icms,
  orbek_fis.situacao_tributaria, orbek_fis.situacao_tributaria_pis_cofins, orbek_fis.pais, orbek_fis.tipo_imposto,
  orbek_fis.pais_tipo_imposto, orbek_mat.unidade_medida, orbek_ven.condicao_pagamento, orbek_mat.estado from orbek_user;
grant insert, update, delete on orbek_mat.natureza_operacao, orbek_ven.item_grupo_icms,
  orbek_fis.situacao_tributaria, orbek_fis.situacao_tributaria_pis_cofins, orbek_fis.pais, orbek_fis.tipo_imposto,
  orbek_fis.pais_tipo_imposto, orbek_mat.unidade_medida, orbek_ven.condicao_pagamento, orbek_mat.estado to orbek_admin;
-- Incoming note dialogs: the IPI situations and the PIS/COFINS credit bases and types they look up
-- are the administrators' registers too.
revoke insert, update, delete, truncate on orbek_fis.situacao_tributaria_ipi, orbek_fis.base_credito_pis_cofins,
  orbek_fis.tipo_credito_pis_cofins from orbek_user;
grant insert, update, delete on orbek_fis.situacao_tributaria_ipi, orbek_fis.base_credito_pis_cofins,
  orbek_fis.tipo_credito_pis_cofins to orbek_admin;
-- Devolution notes: the species groups and the document models are registers of the
-- administrators; the settlement screens only read them.
revoke insert, update, delete, truncate on orbek_pec.grupo_especie, orbek_fis.modelo_documento_efd from orbek_user;
grant insert, update, delete on orbek_pec.grupo_especie, orbek_fis.modelo_documento_efd to orbek_admin;
-- The advance work rows only through the view, which shows and takes the session's own rows.
revoke all on orbek_pec.temp_adiantamento_nota_entrada_sessao from orbek_leitura, orbek_user;
grant insert, delete on orbek_pec.temp_adiantamento_nota_entrada to orbek_leitura;
-- The discounts dialog lowers a chosen value in place.
grant update on orbek_pec.temp_adiantamento_nota_entrada to orbek_leitura;

-- ---- Closing and releasing a settlement (record and other settlements) ----
-- The release of a closed other settlement (0712_pkg_outro_acerto.sql) runs as orbek_pacote too.
-- The settlement package's moves (0704_pkg_acerto_encerramento.sql) run as orbek_pacote: they write
-- the settlement's closed mark, the entry note's internal-use mark and the pending moves, which no
-- login touches itself. A login may close a settlement; reopening a closed one is the release's,
-- which checks the authorising login's right and audits it.
grant update (encerrado) on orbek_pec.acerto to orbek_pacote;
grant update (uso_interno) on orbek_mat.nota_entrada to orbek_pacote;
revoke all on orbek_pec.acerto_movimento_pendente from orbek_leitura, orbek_user, orbek_admin;
grant select, insert, delete on orbek_pec.acerto_movimento_pendente to orbek_pacote;
create or replace function orbek_pec.guarda_acerto_encerrado() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_pacote() then
    return new;
  end if;
  if coalesce(old.encerrado, 0) = 1 and coalesce(new.encerrado, 0) <> 1 then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists acerto_guarda_encerrado on orbek_pec.acerto;
create trigger acerto_guarda_encerrado before update of encerrado on orbek_pec.acerto
  for each row execute function orbek_pec.guarda_acerto_encerrado();

-- ---- Receivable titles ----
-- The collection species, the agents, the cost objects and the containers are registers of the
-- administrators: no receivable screen writes them (the accounting registers follow below).
revoke insert, update, delete, truncate on orbek_fin.especie_cobranca, orbek_fin.representante,
  orbek_ger.objeto_custo, orbek_ven.container from orbek_user;
grant insert, update, delete on orbek_fin.especie_cobranca, orbek_fin.representante,
  orbek_ger.objeto_custo, orbek_ven.container to orbek_admin;
-- The agents of each client, the factoring companies, the financial products and the portfolios
-- are registers too: the title detail only reads them.
revoke insert, update, delete, truncate on orbek_fin.cliente_representante, orbek_fin.factoring,
  orbek_fin.produto_financeiro, orbek_fin.carteira from orbek_user;
grant insert, update, delete on orbek_fin.cliente_representante, orbek_fin.factoring,
  orbek_fin.produto_financeiro, orbek_fin.carteira to orbek_admin;
-- The banks' instruction exclusions and the accounts' collection parameters are boleto settings of
-- the administrators, like the accounts themselves (9010): the boleto routines only read them.
revoke insert, update, delete, truncate on orbek_fin.instrucao_banco, orbek_fin.parametros_cobranca from orbek_user;
grant insert, update, delete on orbek_fin.instrucao_banco, orbek_fin.parametros_cobranca to orbek_admin;

-- ---- Sales registers the re-invoicing order reads ----
-- The sales teams with their users and agents, the regions with their users and agents, the
-- commercial sections of clients, the categories of agents and clients, the price tables with their
-- agents, the product compositions, the client situations with their payment conditions, the
-- payment species of clients and agents and the commission types are kept by administrators; the
-- order screen only reads them. The order, its items, its occurrence, its link to the return and
-- the loading list stay business tables.
do $$
declare t text;
begin
  foreach t in array array['orbek_ven.equipe_venda', 'orbek_ven.equipe_venda_usuario',
                           'orbek_ven.equipe_venda_membro', 'orbek_fin.regiao_venda',
                           'orbek_fin.regiao_usuario', 'orbek_fin.regiao_representante',
                           'orbek_ven.secao_comercial', 'orbek_ven.secao_comercial_cliente',
                           'orbek_ven.categoria_pedido_representante', 'orbek_ven.categoria_pedido_cliente',
                           'orbek_ven.tabela_preco', 'orbek_ven.tabela_preco_representante',
                           'orbek_ven.composicao', 'orbek_fin.situacao_cliente', 'orbek_fin.condicao_situacao',
                           'orbek_fin.especie_cobranca_cliente', 'orbek_fin.especie_cobranca_repres',
                           'orbek_fin.tipo_comissao'] loop
    execute format('revoke insert, update, delete, truncate on %s from orbek_user', t);
    execute format('grant insert, update, delete on %s to orbek_admin', t);
  end loop;
end $$;

-- The local company each login's payable titles are collected at is set by administrators; the
-- payable-title detail only reads it.
revoke insert, update, delete, truncate on orbek_fin.parametro_local_cobranca from orbek_user;
grant insert, update, delete on orbek_fin.parametro_local_cobranca to orbek_admin;

-- ---- Sanitary-slaughter rows of a batch ----
-- No screen of the libraries writes them: plain logins only read them (the slips).
revoke insert, update, delete on orbek_pec.abate_sanitario from orbek_user;

-- ---- Accounting registers: the accounting codes, the ledger chart and their cost-object links ----
-- The screens only read them (the advances' and the receivables' checks and lookups);
-- administrators keep them.
do $$
declare t text;
begin
  foreach t in array array['orbek_ger.empenho', 'orbek_ger.empenho_conta', 'orbek_ger.grupo_empenho',
                           'orbek_ger.objeto_custo_funcionario', 'orbek_fis.conta_contabil',
                           'orbek_fis.conta_contabil_objeto_custo'] loop
    execute format('revoke insert, update, delete, truncate on %s from orbek_user', t);
    execute format('grant insert, update, delete on %s to orbek_admin', t);
  end loop;
end $$;

-- ---- The banks' payment code lists (payment-instruction dialog): read by the screens, kept by
-- administrators ----
revoke insert, update, delete, truncate on orbek_fin.modalidade_pagto_banco, orbek_fin.finalidade_doc_pagto_banco,
  orbek_fin.comp_tipo_servico_pagto_banco, orbek_fin.finalidade_ted_pagto_banco from orbek_user;
grant insert, update, delete on orbek_fin.modalidade_pagto_banco, orbek_fin.finalidade_doc_pagto_banco,
  orbek_fin.comp_tipo_servico_pagto_banco, orbek_fin.finalidade_ted_pagto_banco to orbek_admin;

-- ---- Cost split of payable titles ----
-- The split's packages (0593_pkg_custo_titulo_pagar.sql) run as orbek_pacote, which writes split
-- rows; a login writing them itself passes the guard of its employee rights. The distribution
-- tables, the accounting histories and who may use each occurrence type are registers of the
-- administrators.
grant insert, update, delete on orbek_fin.custo_titulo_pagar to orbek_pacote;
grant usage on sequence orbek_fin.sq_custo_titulo_pagar to orbek_pacote;
revoke insert, update, delete, truncate on orbek_ger.tabela_rateio, orbek_ger.tabela_rateio_item, orbek_fis.historico,
  orbek_fin.ocorrencia_pagar_usuario from orbek_user;
grant insert, update, delete on orbek_ger.tabela_rateio, orbek_ger.tabela_rateio_item, orbek_fis.historico,
  orbek_fin.ocorrencia_pagar_usuario to orbek_admin;
-- ---- The banks' barcode types (boleto field layout): read by the screens, kept by administrators ----
revoke insert, update, delete, truncate on orbek_fin.tipo_codbar from orbek_user;
grant insert, update, delete on orbek_fin.tipo_codbar to orbek_admin;
-- ---- Boleto homologation: the pairs are registered and homologated by administrators; a boleto
-- run only stores the key of a pair in homologation (guarded by homologacao_boleto_carimbo) ----
revoke insert, delete, truncate on orbek_fin.homologacao_boleto from orbek_user;
grant insert, update, delete on orbek_fin.homologacao_boleto to orbek_admin;
-- ---- Settlement of receivables ----
-- The work rows only through the view work_recebimento, which shows and takes the session's own.
revoke all on orbek_fin.work_recebimento_sessao from orbek_leitura, orbek_user;
grant select on public.work_recebimento to orbek_leitura;
grant insert, update, delete on public.work_recebimento to orbek_user;
-- What settlement types allow, the bank histories and the movement species are registers of the
-- administrators; the settlement screens only read them.
revoke insert, update, delete, truncate on orbek_fin.tipo_baixa_especie_cobranca, orbek_fin.tipo_baixa_usuario,
  orbek_fin.tipo_baixa_conta_corrente, orbek_fin.historico_bancario, orbek_fin.especie_movimento from orbek_user;
grant insert, update, delete on orbek_fin.tipo_baixa_especie_cobranca, orbek_fin.tipo_baixa_usuario,
  orbek_fin.tipo_baixa_conta_corrente, orbek_fin.historico_bancario, orbek_fin.especie_movimento to orbek_admin;

-- ---- Collection instructions of receivable titles ----
-- The instruction catalogue, who may give each instruction, the remittances and returns and the
-- collection users of the sales parameters are the administrators'. A given instruction is
-- written in its login's name (guarded in 0620_pkg_instrucao_cobranca.sql); the screens change
-- only its observation; the remittance and return marks come from the bank runs.
revoke insert, update, delete, truncate on orbek_fin.instrucao_cobranca, orbek_fin.instrucao_cobranca_usuario,
  orbek_fin.remessa, orbek_fin.retorno, orbek_ven.parametros_usuario_cobranca from orbek_user;
grant insert, update, delete on orbek_fin.instrucao_cobranca, orbek_fin.instrucao_cobranca_usuario,
  orbek_fin.remessa, orbek_fin.retorno, orbek_ven.parametros_usuario_cobranca to orbek_admin;
revoke update on orbek_fin.instrucao_titulo from orbek_user;
grant update (observacao) on orbek_fin.instrucao_titulo to orbek_user;
grant update on orbek_fin.instrucao_titulo to orbek_admin;

-- ---- Cheque printing ----
-- The print list only through the view work_cheque, which shows and takes the session's own rows.
revoke all on orbek_fin.work_cheque_sessao from orbek_leitura, orbek_user;
grant select on public.work_cheque to orbek_leitura;
grant insert, update, delete on public.work_cheque to orbek_user;

-- ---- Customer duplicates ----
-- The point-of-sale sales and the rural properties belong to other parts of the plant's system;
-- the duplicate prints only read them (they write only the duplicate state of a receivable title).
-- Sales orders and their items are business tables: the invoiced-notes screen cancels an order
-- with its note and later screens insert orders, all as plain logins.
revoke insert, update, delete, truncate on orbek_fin.venda_pdv, orbek_coop.propriedade_rural from orbek_user;
grant insert, update, delete on orbek_fin.venda_pdv, orbek_coop.propriedade_rural to orbek_admin;
-- (The card checkout writes an order's link and card situation, its situation and the
-- pre-authorization surcharge of its species through these business-table rights.)

-- ---- Electronic-document manager: terminals and the user's printer ----
-- A terminal's emission-type log names the login that changed it, whatever it sends.
create or replace function orbek_pdv.carimba_log_tipo_emissao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.pelo_pacote() then
    new.usuario := upper(session_user);
  end if;
  return new;
end $$;
drop trigger if exists pdv_log_tipo_emissao_carimbo on orbek_pdv.pdv_log_tipo_emissao;
create trigger pdv_log_tipo_emissao_carimbo before insert on orbek_pdv.pdv_log_tipo_emissao
  for each row execute function orbek_pdv.carimba_log_tipo_emissao();
revoke update, delete, truncate on orbek_pdv.pdv_log_tipo_emissao from orbek_user;

-- A login keeps only its own printer preference (the row of its employee entity).
create or replace function orbek.guarda_usuario_preferencias() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.pelo_pacote()
     and (tg_op in ('UPDATE', 'DELETE') and not exists (select 1 from orbek_rh.funcionario f
                                                         where upper(f.username) = upper(session_user)
                                                           and f.id_entidade = old.id_entidade)
          or tg_op in ('INSERT', 'UPDATE') and not exists (select 1 from orbek_rh.funcionario f
                                                            where upper(f.username) = upper(session_user)
                                                              and f.id_entidade = new.id_entidade)) then
    raise exception 'A preferência de outro usuário não pode ser alterada.';
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end $$;
drop trigger if exists usuario_preferencias_guarda on orbek.usuario_preferencias;
create trigger usuario_preferencias_guarda before insert or update or delete on orbek.usuario_preferencias
  for each row execute function orbek.guarda_usuario_preferencias();

-- ---- Road freight bills ----
-- The cargo natures, the freight prices, the carriers' trips and the fleet's vehicles are registers
-- the freight-bill screens only read; the bill and its transported notes stay the screens' own.
revoke insert, update, delete, truncate on orbek_pec.natureza_carga, orbek_pec.preco_frete,
  orbek_ven.viagem_transportadora, orbek_fro.equipamento, orbek_fro.marca, orbek_ven.natureza_operacao_frete
  from orbek_user;
grant insert, update, delete on orbek_pec.natureza_carga, orbek_pec.preco_frete,
  orbek_ven.viagem_transportadora, orbek_fro.equipamento, orbek_fro.marca, orbek_ven.natureza_operacao_frete
  to orbek_admin;
-- The trip-monitoring sends store the providers' vehicle ids on the fleet's register.
grant update (id_integracao_trafegus, id_integracao_ravex) on orbek_fro.equipamento to orbek_user;

-- ---- Label transfer log of shipped boxes ----
-- A box transfer adds a row per moved box and deletes the row of a box moved back along it; no row
-- is changed afterwards (the server stamps the time and the login of each row: 0733).
revoke update, truncate on orbek_ven.controle_etiqueta from orbek_user;
