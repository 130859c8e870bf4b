-- Stand-alone outgoing notes: their receivable titles' generation, their referenced documents and
-- their containers (service orders of an outside provider).

-- The instalments of a payment condition: one row per instalment, its days after the note's
-- emission. A condition without rows pays in one instalment at its own dias.
create table if not exists orbek_ven.condicao_pagamento_parcela (
  sequencial_condicao_pagamento double precision not null,
  parcela                       double precision not null,
  dias                          double precision not null default 0,
  primary key (sequencial_condicao_pagamento, parcela)
);

-- Stand-in of the note package's title generation of a stand-alone note: the note's total split
-- over the instalments of its payment condition in cents (each instalment the total divided by
-- their count, truncated to the cent; the last takes what is left, so the sum is the total to the
-- cent), due the instalment's days after the emission, of the note's billing species with its
-- title species and commitment, linked to the note. The plant's package replaces it.
create or replace procedure pkg_nota_saida.gerar_titulo_nota_saida_avulsa(p_sequencial_nota_saida double precision)
language plpgsql as $$
declare
  n record;
  v_condicao double precision;
  v_dias_condicao double precision;
  v_especie record;
  v_parcelas double precision[];
  v_total_centavos bigint;
  v_parcela_centavos bigint;
  v_resto bigint;
  v_valor bigint;
  v_titulo double precision;
  i int;
begin
  select * into n from orbek_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota_saida;
  if not found then
    raise exception 'Nota de saída % não encontrada.', p_sequencial_nota_saida;
  end if;
  if exists (select 1 from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = p_sequencial_nota_saida) then
    raise exception 'A nota % já possui títulos.', n.nota_saida;
  end if;
  -- Nothing to generate without a value, a payment condition or a billing species.
  if coalesce(n.valor_total, 0) <= 0 or n.sequencial_condicao_pagamento is null or n.id_especie_cobranca is null then
    return;
  end if;
  select c.sequencial_condicao_pagamento, coalesce(c.dias, 0) into v_condicao, v_dias_condicao
    from orbek_ven.condicao_pagamento c where c.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento;
  if not found then
    raise exception 'Condição de pagamento % não cadastrada.', n.sequencial_condicao_pagamento;
  end if;
  select ec.sequencial_especie_titulo, ec.codigo_empenho, et.codigo_especie into v_especie
    from orbek_fin.especie_cobranca ec
    left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = ec.sequencial_especie_titulo
   where ec.id_especie_cobranca = n.id_especie_cobranca;
  select array_agg(p.dias order by p.parcela) into v_parcelas
    from orbek_ven.condicao_pagamento_parcela p where p.sequencial_condicao_pagamento = v_condicao;
  if v_parcelas is null then
    v_parcelas := array[v_dias_condicao];
  end if;
  v_total_centavos := round(n.valor_total::numeric * 100)::bigint;
  v_parcela_centavos := v_total_centavos / array_length(v_parcelas, 1);
  v_resto := v_total_centavos;
  for i in 1 .. array_length(v_parcelas, 1) loop
    v_valor := case when i = array_length(v_parcelas, 1) then v_resto else v_parcela_centavos end;
    v_resto := v_resto - v_valor;
    v_titulo := nextval('orbek_fin.sq_titulo_receber');
    insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, codigo_cliente,
           data_emissao, data_vencimento, data_vencimento_original, valor, origem, id_especie_cobranca,
           sequencial_especie_titulo, codigo_empenho, codigo_indice, sequencial_nota_saida)
    values (v_titulo, n.codigo_empresa, n.nota_saida::bigint::varchar || '-' || i, n.codigo_cliente, n.data_emissao,
            n.data_emissao + make_interval(days => v_parcelas[i]::int), n.data_emissao + make_interval(days => v_parcelas[i]::int),
            v_valor / 100.0, 'F', n.id_especie_cobranca, v_especie.sequencial_especie_titulo, v_especie.codigo_empenho,
            n.codigo_indice, p_sequencial_nota_saida);
    insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
    values (v_titulo, p_sequencial_nota_saida, n.sequencial_pedido);
  end loop;
end $$;

-- Documents a note refers to: an electronic note of this system (id_nota_fiscal_referenciada) or a
-- third party's document by its access key alone.
create sequence if not exists orbek_mat.sq_nota_saida_documento;
create table if not exists orbek_mat.nota_saida_documentos (
  id_nota_saida_documentos    double precision primary key,
  sequencial_nota_saida       double precision not null references orbek_mat.nota_saida on delete cascade,
  id_nota_fiscal_referenciada double precision,
  chave_acesso                varchar(60)
);
create index if not exists nota_saida_documentos_nota on orbek_mat.nota_saida_documentos (sequencial_nota_saida);

-- Containers of a note: the outside provider's service order, the container and its type.
create sequence if not exists orbek_mat.sq_nota_saida_ordem_servico;
create table if not exists orbek_mat.nota_saida_ordem_servico (
  id_nota_saida_ordem_servico double precision primary key,
  sequencial_nota_saida       double precision not null references orbek_mat.nota_saida on delete cascade,
  numero_os                   varchar(30),
  numero_container            varchar(30),
  tipo_container              varchar(10)
);
create index if not exists nota_saida_ordem_servico_nota on orbek_mat.nota_saida_ordem_servico (sequencial_nota_saida);

-- Container types offered by the container dialog.
create table if not exists orbek_fis.tipo_container (
  codigo    varchar(10) primary key,
  descricao varchar(100)
);
create or replace view orbek_fis.v_tipo_container as
  select codigo, descricao from orbek_fis.tipo_container;

-- The points of sale (ECF) belong to a company; model and serial number as the lookup lists them.
alter table orbek_fin.pdv
  add column if not exists codigo_empresa double precision,
  add column if not exists modelo         varchar(40),
  add column if not exists numero_serie   varchar(40);

-- A client's head office CNPJ (the referenced-note lookup also offers the head office's notes).
alter table orbek_fin.cliente add column if not exists cgc_matriz varchar(20);

-- Consumer coupons of the points of sale, as the coupon search of a stand-alone note reads them:
-- the coupon's document model (other than '55'), situation 'A' valid, its number (numero_documento,
-- else numero_cupom), series (the NF-e series, else the coupon's), emission and net value; the
-- companies with point-of-sale parameters; the point of sale of an outgoing note issued at the
-- counter.
create table if not exists orbek_pdv.parametro_empresa (
  codigo_empresa double precision primary key
);
create table if not exists orbek_pdv.cupom (
  id_cupom                double precision primary key,
  sequencial_pdv          double precision,
  codigo_empresa          double precision,
  codigo_modelo_documento varchar(2),
  situacao                varchar(1),
  especie                 varchar(5),
  numero_documento        double precision,
  numero_cupom            double precision,
  serie                   varchar(3),
  serie_nfe               varchar(3),
  data_emissao            timestamp(0),
  valor_liquido           double precision
);
create index if not exists cupom_pdv_emissao on orbek_pdv.cupom (sequencial_pdv, data_emissao);
alter table orbek_mat.nota_saida add column if not exists sequencial_ponto_venda double precision;
