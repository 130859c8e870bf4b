-- What the RPS of a service note needs that the registers lacked: the municipal registrations of
-- the company (the provider) and of the recipient, and each service item's own activity code (an
-- item without one takes the note's orbek_mat.nota_saida.codigo_atividade_servico).
alter table orbek_fis.empresa add column if not exists inscricao_municipal varchar(20);
alter table orbek_ven.entidade add column if not exists inscricao_municipal varchar(20);
alter table orbek_mat.item_nota_servico add column if not exists codigo_atividade_servico varchar(20);

-- Dispatch files by e-mail. A client's layout (formato: "T" comma text, "P" ";" text, "F" fixed
-- width, "I" "|" text, "E" CSV, "J" JSON; anything else writes no file), its fields in order with
-- their formats, the fields the dispatch data offers (descricao: the column's title in the file;
-- the titles beginning "Texto Fixo", "Data" or "Zeros", or holding "HORA", change the formatting),
-- and the dispatch data of a note: one row per item of the note.
create table if not exists orbek_ven.layout_arquivo_exp_rec (
  id_layout_arquivo_exp_rec double precision primary key,
  descricao                 varchar(100),
  ativo                     double precision not null default 1,
  expedicao                 double precision not null default 1,
  formato                   varchar(1)
);
create table if not exists orbek_ven.layout_exp_rec_campos (
  id_layout_exp_rec_campos  double precision primary key,
  id_layout_arquivo_exp_rec double precision not null references orbek_ven.layout_arquivo_exp_rec on delete cascade,
  campo                     varchar(60) not null,
  formato                   varchar(200),
  ordem                     double precision not null
);
create index if not exists layout_exp_rec_campos_layout on orbek_ven.layout_exp_rec_campos (id_layout_arquivo_exp_rec, ordem);

create or replace view orbek_ven.v_exp_expedicao_campos_disp as
  select v.campo::varchar(60) as campo, v.descricao::varchar(100) as descricao, v.permite_edicao::double precision as permite_edicao
    from (values ('numero_nota', 'Nota', 0), ('serie', 'Série', 0), ('data_emissao', 'Data Emissão', 0),
                 ('emissao_hora', 'Emissão HORA', 0), ('chave_acesso', 'Chave de Acesso', 0),
                 ('cnpj_emitente', 'CNPJ Emitente', 0), ('cnpj_destinatario', 'CNPJ Destinatário', 0),
                 ('nome_destinatario', 'Destinatário', 0), ('numero_pedido', 'Pedido', 0),
                 ('codigo_produto', 'Produto', 0), ('quantidade', 'Quantidade', 0), ('valor_unitario', 'Valor Unitário', 0),
                 ('valor_total_item', 'Valor do Item', 0), ('valor_total_nota', 'Valor da Nota', 0),
                 ('peso_bruto', 'Peso Bruto', 0), ('peso_liquido', 'Peso Líquido', 0),
                 ('texto_fixo_1', 'Texto Fixo 1', 1), ('texto_fixo_2', 'Texto Fixo 2', 1), ('texto_fixo_3', 'Texto Fixo 3', 1),
                 ('zeros_1', 'Zeros 1', 1), ('zeros_2', 'Zeros 2', 1)) v(campo, descricao, permite_edicao);

create or replace view orbek_ven.v_arquivo_expedicao as
  select c.id_layout_arquivo_exp_rec, c.campo, d.descricao, c.formato, c.ordem
    from orbek_ven.layout_exp_rec_campos c
    join orbek_ven.v_exp_expedicao_campos_disp d on d.campo = lower(trim(c.campo));

create or replace view orbek_ven.v_dados_layout_arquivo_exp_rec as
  select nf.id_nota_fiscal, nf.numero_documento as numero_nota, nf.serie, nf.data_emissao::date as data_emissao,
         to_char(nf.data_emissao, 'DD/MM/YYYY HH24:MI:SS')::varchar(19) as emissao_hora, nf.chave_acesso,
         regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g')::varchar(14) as cnpj_emitente,
         regexp_replace(coalesce(d.cpf_cnpj, ''), '[^0-9]', '', 'g')::varchar(14) as cnpj_destinatario,
         d.nome as nome_destinatario, trim(to_char(ns.sequencial_pedido, 'FM999999999999999'))::varchar(20) as numero_pedido,
         i.codigo_produto, i.quantidade, i.valor_unitario, i.total_item as valor_total_item, nf.valor_total as valor_total_nota,
         ns.peso_bruto, ns.peso_liquido,
         null::varchar(200) as texto_fixo_1, null::varchar(200) as texto_fixo_2, null::varchar(200) as texto_fixo_3,
         null::varchar(200) as zeros_1, null::varchar(200) as zeros_2
    from orbek_nfe.nota_fiscal nf
    join orbek_nfe.item_nota i on i.id_nota_fiscal = nf.id_nota_fiscal
    left join lateral (select s.* from orbek_mat.nota_saida s where s.id_nota_fiscal = nf.id_nota_fiscal
                        order by s.sequencial_nota_saida limit 1) ns on true
    left join orbek_fis.empresa e on e.codigo_empresa = nf.codigo_empresa
    left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest;

-- Whether the client receives the file and in which layout; the template of the file's e-mail
-- (orbek.auto_texto of notification process 7).
alter table orbek_fin.cliente
  add column if not exists enviar_arquivo_expedicao_email double precision default 0,
  add column if not exists id_layout_arquivo_exp_rec      double precision;
alter table orbek_ven.parametros add column if not exists id_auto_texto_exped_fat_email double precision;
