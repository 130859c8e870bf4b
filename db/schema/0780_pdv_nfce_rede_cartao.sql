-- The card network of an operator and of a card receipt, and the card company the terminal named
-- on the receipt: a receipt without its operator takes the tax id of the network's operator that
-- names that company.
alter table orbek_pdv.operadora_cartao add column if not exists rede varchar(60);
alter table orbek_pdv.cupom_recebimento add column if not exists rede varchar(60);
alter table orbek_pdv.cupom_recebimento add column if not exists nome_cartao varchar(60);
create index if not exists operadora_cartao_rede on orbek_pdv.operadora_cartao (upper(trim(rede)));
