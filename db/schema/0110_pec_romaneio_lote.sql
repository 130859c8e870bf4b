-- What the per-batch weighing slips and the slaughter slips read besides the weighing slips' own
-- columns: the company's weight discount of a carcass (the slaughter slips print each half and the
-- head after it). The batch's end (lote_abate.data_fim), the settlement's property and the
-- settlement-note links stand in earlier files.

-- percentual_desconto_peso: % of a carcass's weight discounted on the slaughter slips (0: none).
alter table orbek_pec.parametros
  add column if not exists percentual_desconto_peso double precision default 0;
update orbek_pec.parametros set percentual_desconto_peso = 0 where percentual_desconto_peso is null;
