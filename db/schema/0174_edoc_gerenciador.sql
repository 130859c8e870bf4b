-- What the electronic-document manager screen reads and writes besides the notes: the point-of-sale
-- terminals of a company and the log of their emission-type changes, the retained ICMS-ST control
-- of outgoing notes over the incoming items, and the user's e-document printer preference.

-- ---- Point-of-sale terminals ----

-- A terminal of a company: ativo 1 in use; modo_integracao "ONLINE" or "OFFLINE"; tipo_emissao
-- the NFC-e emission type it issues in (1 normal, 5 FS-DA, 9 off-line contingency) and, in
-- contingency, since when and why; the printer, print form and series of its coupons.
create table if not exists orbek_pdv.pdv (
  sequencial_pdv            double precision primary key,
  codigo_empresa            double precision not null,
  ativo                     double precision default 1,
  modo_integracao           varchar(20),
  tipo_emissao              double precision default 1,
  contingencia_data         timestamp(0),
  contingencia_motivo       varchar(256),
  contingencia_forma        varchar(20),
  tipo_emissao_contingencia double precision,
  nfce_impressora           varchar(200),
  forma_impressao           varchar(20),
  serie_nota                varchar(5)
);
create index if not exists pdv_empresa on orbek_pdv.pdv (codigo_empresa);

-- One row per terminal for each change of a company's emission type: the terminal that made the
-- change carries the reason, the others a text naming that terminal.
create sequence if not exists orbek_pdv.sq_pdv_log_tipo_emissao;
create table if not exists orbek_pdv.pdv_log_tipo_emissao (
  id_pdv_log_tipo_emissao double precision primary key,
  sequencial_pdv          double precision not null,
  data                    timestamp(0),
  motivo                  varchar(256),
  tipo_emissao            double precision,
  usuario                 varchar(128),
  id_usuario              double precision,
  contingencia_forma      varchar(20)
);
create index if not exists pdv_log_tipo_emissao_pdv on orbek_pdv.pdv_log_tipo_emissao (sequencial_pdv);

-- ---- Retained ICMS-ST of outgoing notes ----

-- The items of an incoming note (quantity of each material).
create table if not exists orbek_mat.item_entrada (
  sequencial_item_entrada double precision primary key,
  sequencial_nota_entrada double precision not null,
  codigo_material         double precision not null,
  quantidade              double precision
);
create index if not exists item_entrada_nota on orbek_mat.item_entrada (sequencial_nota_entrada, codigo_material);

-- Units of an incoming note's material whose ICMS-ST was retained, used by an outgoing note, and
-- the units still available after the uses of the other outgoing notes.
create sequence if not exists orbek_ven.sq_controle_icmsst_retido;
create table if not exists orbek_ven.controle_icmsst_retido (
  id_controle_icmsst_retido double precision primary key default nextval('orbek_ven.sq_controle_icmsst_retido'),
  sequencial_nota_saida     double precision not null,
  sequencial_nota_entrada   double precision not null,
  codigo_material           double precision not null,
  unidades_utilizadas       double precision default 0,
  unidades_disponiveis      double precision default 0
);
create index if not exists controle_icmsst_retido_saida on orbek_ven.controle_icmsst_retido (sequencial_nota_saida);
create index if not exists controle_icmsst_retido_entrada
  on orbek_ven.controle_icmsst_retido (sequencial_nota_entrada, codigo_material);

-- ---- The user's e-document printer ----

-- One row per user entity (orbek_rh.funcionario.id_entidade of the login): utiliza_impressao_edoc
-- 1 prints through the manager's named printer impressora.
create sequence if not exists orbek.sq_usuario_preferencias;
create table if not exists orbek.usuario_preferencias (
  id_usuario_preferencias double precision primary key default nextval('orbek.sq_usuario_preferencias'),
  id_entidade             double precision not null unique,
  utiliza_impressao_edoc  double precision default 0,
  impressora              varchar(200)
);
