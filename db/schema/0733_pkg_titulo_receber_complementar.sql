-- Complementary ('C') and substitute ('S') boletos of a receivable title: a new title takes over
-- the open (or updated) value of the title, which a conversion (origem 'B') settles; the undo takes
-- the new title away and reopens the title. Each is one statement, so it is whole or nothing, and
-- neither commits: the caller's transaction decides.
--
-- The conversion's items: the origin item settles the title through the conversion receipt
-- (orbek_fin.item_conversao_insere); the destination item is written with its tipo 'D', so taking
-- it away deletes the new title unless something was received on it.

create or replace function pkg_titulo_receber.gera_titulo_complementar(
  p_sequencial_titulo_receber double precision,
  p_numero_titulo             varchar,
  p_conta_contabil            double precision,
  p_especie_cobranca          double precision,
  p_banco                     double precision,
  p_conta_corrente            double precision,
  p_data_vencimento           timestamp,
  p_origem_processo           varchar,
  p_tipo_valor                varchar)
returns double precision
language plpgsql as $$
declare
  v_titulo   orbek_fin.titulo_receber%rowtype;
  v_numero   varchar := btrim(coalesce(p_numero_titulo, ''));
  v_valor    double precision;
  v_chave    double precision;
  v_conversao double precision;
  v_conta    record;
  v_empenho  record;
begin
  if p_origem_processo is null or p_origem_processo not in ('C', 'S') then
    raise exception 'Origem do processo inválida: informe C (complementar) ou S (substituto).';
  end if;
  if p_tipo_valor is null or p_tipo_valor not in ('VA', 'VT') then
    raise exception 'Tipo de valor inválido: informe VA (em aberto) ou VT (atualizado).';
  end if;
  select * into v_titulo from orbek_fin.titulo_receber
   where sequencial_titulo_receber = p_sequencial_titulo_receber for update;
  if not found then
    raise exception 'O título % não existe.', p_sequencial_titulo_receber;
  end if;
  if v_titulo.data_baixa is not null then
    raise exception 'O título % já está baixado.', p_sequencial_titulo_receber;
  end if;
  if exists (select 1 from orbek_fin.item_conversao_receber i
              where i.sequencial_titulo_destino = p_sequencial_titulo_receber and i.origem = 'B') then
    raise exception 'Não é permitido gerar um Boleto % de um Título que foi originado de um Boleto Substituto ou Complementar!',
      case p_origem_processo when 'S' then 'Substituto' else 'Complementar' end;
  end if;
  if exists (select 1 from orbek_fin.item_conversao_receber i
              where i.sequencial_titulo_origem = p_sequencial_titulo_receber and i.origem = 'B') then
    raise exception 'O título % já possui um título complementar ou substituto gerado.', p_sequencial_titulo_receber;
  end if;
  -- The title's boleto must have been produced and withdrawn from the bank: otherwise the bank
  -- could still collect it while the new boleto is paid.
  if not exists (select 1 from orbek_fin.titulo_receber_boleto b where b.sequencial_titulo_receber = p_sequencial_titulo_receber) then
    raise exception 'Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!';
  end if;
  if pkg_titulo_receber.possui_retirada_banco(p_sequencial_titulo_receber) <> 1 then
    raise exception 'Operação não permitida! O título não possui a instrução de retirada do banco. Por favor verifique!';
  end if;
  -- A complement covers what is left of a title with receipts; a substitute replaces a title
  -- without any.
  if (p_origem_processo = 'C') <> (exists (select 1 from orbek_fin.recebimento_titulo r where r.sequencial_titulo_receber = p_sequencial_titulo_receber)
                                   or exists (select 1 from orbek_fin.recebimento_titulo_cheque r where r.sequencial_titulo_receber = p_sequencial_titulo_receber)
                                   or exists (select 1 from orbek_fin.recebimento_fatura r where r.sequencial_titulo_receber = p_sequencial_titulo_receber)) then
    raise exception '%', case p_origem_processo
      when 'C' then 'Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!'
      else 'Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!' end;
  end if;
  if v_numero = '' then
    raise exception 'Informe o número do título.';
  end if;
  -- The number is compared as it is: a "%" or "_" in it is a character like any other.
  if exists (select 1 from orbek_fin.titulo_receber t
              where t.numero_titulo = v_numero and t.codigo_empresa = v_titulo.codigo_empresa
                and t.codigo_cliente is not distinct from v_titulo.codigo_cliente
                and t.sequencial_especie_titulo is not distinct from v_titulo.sequencial_especie_titulo) then
    raise exception 'Já existe um título a receber com o número % para este cliente, espécie e empresa.', v_numero;
  end if;
  if p_data_vencimento is null then
    raise exception 'Informe a data de vencimento.';
  end if;
  if p_conta_contabil is not null then
    select e.ativo, e.tipo_empenho_financeiro into v_empenho from orbek_ger.empenho e
     where e.codigo_empenho = p_conta_contabil;
    if not found then
      raise exception 'Conta contábil % inexistente.', p_conta_contabil;
    end if;
    if coalesce(v_empenho.ativo, 0) = 0 or coalesce(v_empenho.tipo_empenho_financeiro, 0) = 0 then
      raise exception 'Conta contábil % desativada ou não ativada para Financeiro.', p_conta_contabil;
    end if;
  end if;
  if p_especie_cobranca is not null
     and not exists (select 1 from orbek_fin.especie_cobranca s where s.id_especie_cobranca = p_especie_cobranca) then
    raise exception 'Espécie de cobrança % inexistente.', p_especie_cobranca;
  end if;
  if p_banco is null or not exists (select 1 from orbek_fin.banco b where b.codigo_banco = p_banco) then
    raise exception 'Banco inválido! Verifique!';
  end if;
  select c.codigo_banco into v_conta from orbek_fin.conta_corrente c where c.sequencial_conta_corrente = p_conta_corrente;
  if not found or v_conta.codigo_banco is distinct from p_banco then
    raise exception 'Número da conta inválido ou não pertence ao Banco! Verifique!';
  end if;

  v_valor := round((case p_tipo_valor when 'VT' then pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber)
                                      else pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber) end)::numeric, 2);
  if coalesce(v_valor, 0) <= 0 then
    raise exception 'O título % não possui valor em aberto.', p_sequencial_titulo_receber;
  end if;

  v_chave := nextval('orbek_fin.sq_titulo_receber');
  insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
         codigo_cliente_emitente, codigo_representante, numero_titulo, sequencial_especie_titulo, origem, manual,
         observacao, codigo_empenho, codigo_objeto_custo, data_emissao, data_vencimento_original, data_vencimento,
         valor, multa, mora_diaria, codigo_indice, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
         situacao_aprovacao, sequencial_titulo_anterior)
  values (v_chave, v_titulo.codigo_empresa, v_titulo.codigo_empresa_local, v_titulo.codigo_cliente,
         v_titulo.codigo_cliente_emitente, v_titulo.codigo_representante, v_numero, v_titulo.sequencial_especie_titulo,
         v_titulo.origem, v_titulo.manual, v_titulo.observacao, p_conta_contabil, v_titulo.codigo_objeto_custo,
         localtimestamp(0)::date, p_data_vencimento::date, p_data_vencimento::date, v_valor, v_titulo.multa,
         v_titulo.mora_diaria, v_titulo.codigo_indice, p_especie_cobranca, p_banco, p_conta_corrente,
         v_titulo.situacao_aprovacao, p_sequencial_titulo_receber);

  v_conversao := nextval('orbek_fin.sq_conversao_titulo_receber');
  insert into orbek_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)
  values (v_conversao, localtimestamp(0), v_titulo.codigo_cliente);
  -- Origin first: the title is settled by its conversion receipt before the new title is linked to it.
  insert into orbek_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_origem, origem)
  values (v_conversao, p_sequencial_titulo_receber, 'B');
  insert into orbek_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_destino, sequencial_titulo_receber,
         tipo, origem)
  values (v_conversao, v_chave, v_chave, 'D', 'B');
  return v_chave;
end
$$;

-- Takes away the complementary or substitute title of a title: refused once a boleto of the new
-- title is stored (it may be in the customer's hands) or something was received on it.
create or replace function pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber double precision)
returns void
language plpgsql as $$
declare
  v_conversao double precision;
  v_destinos  double precision[];
begin
  perform 1 from orbek_fin.titulo_receber where sequencial_titulo_receber = p_sequencial_titulo_receber for update;
  if not found then
    raise exception 'O título % não existe.', p_sequencial_titulo_receber;
  end if;
  for v_conversao in
    select distinct i.sequencial_conversao from orbek_fin.item_conversao_receber i
     where i.sequencial_titulo_origem = p_sequencial_titulo_receber and i.origem = 'B'
  loop
    select array_agg(i.sequencial_titulo_destino) into v_destinos from orbek_fin.item_conversao_receber i
     where i.sequencial_conversao = v_conversao and i.sequencial_titulo_destino is not null;
    perform 1 from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = any(v_destinos) for update;
    if exists (select 1 from orbek_fin.titulo_receber_boleto b where b.sequencial_titulo_receber = any(v_destinos)) then
      raise exception 'Operação não permitida o boleto já foi impresso!';
    end if;
    delete from orbek_fin.instrucao_titulo it where it.sequencial_titulo_receber = any(v_destinos);
    delete from orbek_fin.titulo_receb_inconsistencia x where x.sequencial_titulo_receber = any(v_destinos);
    -- Destination items first (the new titles go), then the origin's (its conversion receipt goes).
    delete from orbek_fin.item_conversao_receber i
     where i.sequencial_conversao = v_conversao and i.sequencial_titulo_destino is not null;
    delete from orbek_fin.item_conversao_receber i where i.sequencial_conversao = v_conversao;
    delete from orbek_fin.conversao_titulo_receber c where c.sequencial_conversao = v_conversao;
  end loop;
  if v_conversao is null then
    raise exception 'O título % não possui título complementar ou substituto gerado.', p_sequencial_titulo_receber;
  end if;
end
$$;
