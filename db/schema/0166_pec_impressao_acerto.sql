-- What the settlement's financial documents read: the print parameters of the cattle parameters
-- (layout of the rural note, the remark it prints, the operation nature of a transfer purchase and
-- the other print switches) and the
-- state and city of a rural property that the documents print for the rancher.

-- modelo_npr: 1 prints the rural note in the second layout (optionally with the purchase contract),
-- 0 in the first layout; observacao_npr: the remark of the second layout.
alter table orbek_pec.parametros
  add column if not exists modelo_npr                double precision default 0,
  add column if not exists observacao_npr            varchar(4000),
  add column if not exists natureza_transf_fora_uf   double precision,
  add column if not exists imprime_pauta_nota        double precision default 0,
  add column if not exists imprime_data_entrada_nota double precision default 0;

-- The species groups that name the cattle (the greatest description among an order's species) are
-- created with the devolution notes (0162).

-- The rancher's state and city as the documents print them.
alter table orbek_pec.propriedade_rural
  add column if not exists uf     varchar(2),
  add column if not exists cidade varchar(60);
