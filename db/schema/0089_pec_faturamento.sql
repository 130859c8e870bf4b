-- The billing release of slaughter batches: what the release's checks read of a batch.

-- situacao_lote: the batch's slaughter situation as the weighing keeps it; in 'C' every counted
-- price row needs its note species before the batch is released for billing.
alter table orbek_pec.lote_abate add column if not exists situacao_lote varchar(1);
