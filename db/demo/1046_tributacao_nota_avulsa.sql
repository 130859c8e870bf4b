-- Outgoing taxes of the demo's tax types: the stand-alone notes' tax lines carry ICMS and IPI
-- (generated) and IRRF and INSS (typed by hand).
update orbek_fis.tipo_imposto set saida = 1 where codigo_tipo_imposto in (1, 2, 5, 6, 11);
