-- Stand-alone outgoing note record form: the registers its header and tabs look up (weighings,
-- ports, service activity codes, freight modalities of the electronic note, points of sale) and
-- the client columns its note query shows.

-- Truck weighings of the plant's scale: a note may take its weights and plate from one.
create table if not exists orbek_pec.pesagem (
  id_pesagem    double precision primary key,
  codigo_empresa double precision not null,
  placa          varchar(10),
  uf_placa       varchar(2),
  data           timestamp(0),
  peso_bruto     double precision,
  peso_liquido   double precision,
  observacao     varchar(400),
  cancelado      double precision default 0
);
create index if not exists pesagem_empresa_data on orbek_pec.pesagem (codigo_empresa, data);

-- Ports of shipment of exported goods.
create table if not exists orbek_ven.porto (
  sequencial_porto double precision primary key,
  descricao        varchar(200) not null
);

-- Activity codes of electronic service notes.
create table if not exists orbek_mat.codigo_atividade (
  codigo_atividade varchar(20) primary key,
  descricao        varchar(400)
);

-- Freight modalities of the electronic note layout (codes 5 and above from layout 4 on).
create table if not exists orbek_fis.modalidade_frete_nfe (
  codigo_modalidade_frete double precision primary key,
  descricao               varchar(200) not null
);
insert into orbek_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao) values
  (0, 'Contratação do Frete por conta do Remetente (CIF)'),
  (1, 'Contratação do Frete por conta do Destinatário (FOB)'),
  (2, 'Contratação do Frete por conta de Terceiros'),
  (3, 'Transporte Próprio por conta do Remetente'),
  (4, 'Transporte Próprio por conta do Destinatário'),
  (9, 'Sem Ocorrência de Transporte')
on conflict do nothing;

-- Points of sale (fiscal coupon printers) a note may reference.
create table if not exists orbek_fin.pdv (
  sequencial_pdv double precision primary key,
  codigo_pdv     varchar(20),
  nome_pdv       varchar(100)
);

alter table orbek_fin.cliente
  add column if not exists suframa               varchar(20),
  add column if not exists data_validade_suframa timestamp(0),
  add column if not exists orgao_publico         double precision default 0;
