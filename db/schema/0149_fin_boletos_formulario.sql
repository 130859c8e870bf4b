-- Boletos on pre-printed forms: a receivable title printed on a form keeps its boleto number
-- (numero_titulo_banco) and passes to situacao 'I'; mora is the customer form's interest rate of
-- the title (the printed interest is mora times the amount). A bank may set a minimum boleto
-- amount with the extra fee charged below it; a title species may carry a remark printed on the
-- boleto.
alter table orbek_fin.titulo_receber
  add column if not exists situacao varchar(1),
  add column if not exists mora     double precision;

alter table orbek_fin.banco
  add column if not exists valor_minimo_boleto double precision,
  add column if not exists taxa_adicional      double precision;

alter table orbek_fin.especie_titulo
  add column if not exists observacao_boleto varchar(200);
