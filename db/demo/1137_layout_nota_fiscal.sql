-- One note print layout for pre-printed 18 × 18 cm forms, named by the category of the demo's
-- stand-alone sales (12001): the note's number, dates, recipient, carrier and totals, one line per
-- item. The layout reads the pipelines the paper print registers (RBpp_NotaFiscal, RBpp_ItemNota).
insert into orbek_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout) values
  (1, 'NOTA FISCAL FORMULARIO', convert_to($t$ORBEK-TEMPLATE 1
# Note on the pre-printed paper form (18 x 18 cm)
report name="NOTA FISCAL FORMULARIO" pipeline=RBpp_ItemNota
page size=Custom width=180 height=180 margins="8 8 8 8"

band kind=pageheader height=40
field name=saida left=118 top=6 width=6 height=5 pipeline=RBpp_NotaFiscal field=saida
field name=entrada left=130 top=6 width=6 height=5 pipeline=RBpp_NotaFiscal field=entrada
field name=numero left=140 top=6 width=24 height=5 pipeline=RBpp_NotaFiscal field=numero_documento format=000000 bold=yes
field name=emissao left=140 top=14 width=24 height=5 pipeline=RBpp_NotaFiscal field=data_emissao format=dd/mm/yyyy
field name=hora left=140 top=20 width=24 height=5 pipeline=RBpp_NotaFiscal field=hora_emissao
field name=destinatario left=0 top=20 width=110 height=5 pipeline=RBpp_NotaFiscal field=nome_dest
field name=transportadora left=0 top=28 width=110 height=5 pipeline=RBpp_NotaFiscal field=razao_social_transp
field name=categoria left=0 top=34 width=110 height=5 pipeline=RBpp_NotaFiscal field=desc_categoria size=7

band kind=detail height=5
field name=produto left=0 top=0 width=30 height=5 field=codigo_produto
field name=unidade left=32 top=0 width=12 height=5 field=unidade_medida
field name=quantidade left=46 top=0 width=24 height=5 field=quantidade format=#,##0.00 align=right
field name=unitario left=74 top=0 width=30 height=5 field=valor_unitario align=right
field name=total left=108 top=0 width=30 height=5 field=valor_total_item format=#,##0.00 align=right

band kind=pagefooter height=14
label name=rotulo_total left=80 top=2 width=40 height=5 caption="VALOR TOTAL" bold=yes
field name=valor_total left=124 top=2 width=40 height=5 pipeline=RBpp_NotaFiscal field=valor_total format=#,##0.00 align=right bold=yes
$t$, 'UTF8'))
on conflict do nothing;
update orbek_ven.categoria_pedido set id_layout_nota_fiscal = 1
 where sequencial_categoria_pedido = 12001 and id_layout_nota_fiscal is null;
select setval('orbek_fis.sq_layout_nota_fiscal', (select max(id_layout_nota_fiscal) from orbek_fis.layout_nota_fiscal)::bigint);
