// The item, observation and price data sets of one note that the configured note routines read
// from the invoiced-notes screen (parameter SEQUENCIAL_NOTA_SAIDA unless told otherwise).
#include "invoicing/notes/u_nota_faturada.h"

#include <string>

namespace orbek {

namespace {

// The note with its customer's foreignness and destination region, and its items with what every
// item layout reads: the product, its unit, its ICMS group item (by the note's category, the
// customer's region and the product's group), the net unit value and the item value rounded to
// the cent.
const char* kBaseItens =
    "with n as (\n"
    "  select n.*, coalesce(c.tipo_pessoa = 'E' or upper(trim(c.uf)) = 'EX', false) as estrangeiro, e.codigo_regiao_uf\n"
    "    from orbek_mat.nota_saida n\n"
    "    left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "    left join orbek_mat.estado e on e.uf = c.uf\n"
    "   where n.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA),\n"
    "it as (\n"
    "  select i.id_item_saida_produto, i.sequencial_produto, p.codigo_produto,\n"
    "         case when n.estrangeiro then coalesce(nullif(p.descricao_exportacao, ''), p.descricao) else p.descricao end\n"
    "           as descricao_produto,\n"
    "         case p.tipo_frete when 'F' then 2 when 'S' then 3 else 1 end as tipo_frete,\n"
    "         coalesce(nullif(i.nf_unidade, ''), um.descricao) as unidade, i.tipo_unidade_medida, i.quantidade, i.peso,\n"
    "         i.valor_unitario, coalesce(i.desconto, 0) as desconto, i.codigo_natureza_operacao, i.aliquota_icms,\n"
    "         i.nf_aliquota_ipi as aliquota_ipi, i.nf_valor_ipi as valor_ipi, cf.codigo_ncm as nbm,\n"
    "         cf.codigo_classificacao as classificacao_fiscal, ig.codigo_situacao_tributaria as situacao_icms,\n"
    "         ig.aliquota as aliquota_icms_grupo, g.codigo_grupo_icms, coalesce(p.substituicao_pis_cofins, 0) as st_pis_cofins,\n"
    "         coalesce(st.substituicao_tributaria, 0) as substituicao, ig.margem_valor_agregado, ig.reducao_substituicao,\n"
    "         ig.anulacao_proporcional, ig.icms_interno,\n"
    "         i.valor_unitario::numeric - i.valor_unitario::numeric * coalesce(i.desconto, 0)::numeric / 100\n"
    "           as valor_unitario_liquido,\n"
    "         round(i.quantidade::numeric * (i.valor_unitario::numeric\n"
    "                 - i.valor_unitario::numeric * coalesce(i.desconto, 0)::numeric / 100), 2) as valor_total_produto\n"
    "    from n join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "    left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
    "    left join orbek_mat.unidade_medida um on um.codigo_unidade_medida = coalesce(p.codigo_unidade_medida, p.unidade_medida)\n"
    "    left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
    "    left join lateral (select x.* from orbek_ven.item_grupo_icms x\n"
    "                        where x.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
    "                          and x.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
    "                          and x.destino = n.codigo_regiao_uf\n"
    "                        order by x.id_item_grupo_icms limit 1) ig on true\n"
    "    left join orbek_ven.grupo_icms g on g.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
    "    left join orbek_fis.situacao_tributaria st on st.codigo_situacao_tributaria = ig.codigo_situacao_tributaria)\n";

// The items with their ICMS substitution: nothing when the group item's situation has none,
// otherwise the substituted base (item value raised by the margin, lowered by the substitution
// reduction and the proportional annulment) at the internal rate, less the item's own ICMS.
// Layout: the name as the layout prints it; Liquido adds the net unit value and the item's nature
// of operation.
std::string sqlItemPedido(const std::string& Descricao, bool Liquido) {
    return std::string(kBaseItens) +
           "select /*PRG#4492*/ it.id_item_saida_produto, it.sequencial_produto, it.codigo_produto,\n"
           "       " + Descricao + " as descricao, it.tipo_frete, it.unidade, it.quantidade, it.peso, it.valor_unitario,\n"
           "       it.desconto, it.valor_total_produto::double precision as valor_total_produto, it.aliquota_icms,\n"
           "       it.situacao_icms, it.aliquota_ipi, it.valor_ipi, it.nbm, it.classificacao_fiscal,\n"
           "       case when it.substituicao <> 1 then 0\n"
           "            else round(it.valor_total_produto * (1 + coalesce(it.margem_valor_agregado, 0)::numeric / 100)\n"
           "                         * (1 - coalesce(it.reducao_substituicao, 0)::numeric / 100)\n"
           "                         * (1 - coalesce(it.anulacao_proporcional, 0)::numeric / 100)\n"
           "                         * coalesce(it.icms_interno, 0)::numeric / 100\n"
           "                       - it.valor_total_produto * coalesce(it.aliquota_icms, 0)::numeric / 100, 2)\n"
           "       end::double precision as valor_icms_substituicao" +
           (Liquido ? ",\n       it.valor_unitario_liquido::double precision as valor_unitario_liquido,"
                      " it.codigo_natureza_operacao\n"
                    : "\n") +
           "  from it order by it.codigo_produto, it.id_item_saida_produto";
}

// The ICMS observations of the note's items (the tax rows of the note's natures of operation),
// without line breaks, cut to Tamanho characters; Prefixo puts the ICMS group code of the items
// of that nature before the text; ComNota follows them with the note's own observations.
std::string sqlObservacao(int Tamanho, bool Prefixo, bool ComNota) {
    const std::string t = std::to_string(Tamanho);
    const std::string texto = "regexp_replace(ts.observacoes, '[\\r\\n]', '', 'g')";
    std::string s =
        "select /*PRG#4492*/ observacao from (\n"
        "  select distinct 1 as ordem, substr(" +
        (Prefixo ? "coalesce(g.codigo_grupo_icms || ' ', '') || " + texto : texto) + ", 1, " + t +
        ") as observacao\n"
        "    from orbek_fis.tributacao_saida ts\n" +
        (Prefixo ? "    left join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = ts.sequencial_nota_saida\n"
                   "                                           and i.codigo_natureza_operacao = ts.codigo_natureza_operacao\n"
                   "    left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
                   "    left join orbek_ven.grupo_icms g on g.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
                 : "") +
        "   where ts.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA and ts.codigo_tipo_imposto = 1\n"
        "     and coalesce(btrim(ts.observacoes), '') <> ''\n";
    if (ComNota)
        s += "  union all\n"
             "  select 2, substr(regexp_replace(n.observacoes, '[\\r\\n]', '', 'g'), 1, " + t + ")\n"
             "    from orbek_mat.nota_saida n\n"
             "   where n.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA and coalesce(btrim(n.observacoes), '') <> ''\n";
    return s + ") o order by ordem, observacao";
}

// The headers of the notes to print. The statement ends inside its WHERE clause without a note
// condition: the routine adds its own on the note "n" (and n.sequencial_nota_saida in ...) from
// the print lists, as the duplicate statements do.
// Customer data come from the customer's entity under invoicing methods C and F; a foreign
// customer prints state "EX" and no tax id, registration or phone.
const char* kSqlImprimeNota =
    "select /*PRG#4492*/ n.*, to_char(localtimestamp, 'HH24:MI:SS') as hora_impressao,\n"
    "       case when n.tipo_frete = 'C' then '1' else '2' end as frete_por_conta,\n"
    "       cpg.codigo_condicao_pagamento, cpg.descricao as descricao_condicao_pagamento,\n"
    "       coalesce(cpg.dias, 0) as total_dias_condicao,\n"
    "       c.codigo_cliente as cliente, c.nome_cliente,\n"
    "       case when x.entidade then ent.endereco else c.endereco end as endereco_cliente,\n"
    "       case when x.entidade then ent.numero else c.numero end as numero_cliente,\n"
    "       case when x.entidade then ent.bairro else c.bairro end as bairro_cliente,\n"
    "       case when x.entidade then ent.cidade else c.cidade end as cidade_cliente,\n"
    "       case when x.entidade then ent.cep else c.cep end as cep_cliente,\n"
    "       case when x.estrangeiro then 'EX' when x.entidade then ent.uf else c.uf end as uf_cliente,\n"
    "       case when x.estrangeiro then '' when x.entidade then ent.cpf_cnpj else c.cgc end as cgc_cliente,\n"
    "       case when x.estrangeiro then '' when x.entidade then ent.inscricao_estadual else c.inscricao_estadual end\n"
    "         as inscricao_estadual_cliente,\n"
    "       case when x.estrangeiro then '' when x.entidade then coalesce(ent.fone, ent.telefone) else c.telefone end\n"
    "         as telefone_cliente,\n"
    "       c.endereco_cobranca, c.numero_cobranca, c.bairro_cobranca, c.cidade_cobranca, c.cep_cobranca, c.uf_cobranca,\n"
    "       coalesce(tr.razao_social, 'O PROPRIO') as nome_transportadora, tr.cgc as cgc_transportadora,\n"
    "       tr.endereco as endereco_transportadora, tr.cidade as cidade_transportadora, tr.uf as uf_transportadora,\n"
    "       n.placa_veiculo as placa, pd.pedido_cliente, pd.numero_pedido, pd.codigo_representante,\n"
    "       rp.razao_social as nome_representante, pd.observacao as observacao_pedido, pd.observacao_nota,\n"
    "       pd.desconto_promocional, pd.desconto_concedido, pd.desconto_especial, pd.desconto_duplicata,\n"
    "       pd.valor_frete as frete_pedido, pd.ordem_carregamento,\n"
    "       (select min(o.ordem_carregamento) from orbek_ven.pedido o\n"
    "         where o.sequencial_romaneio = n.sequencial_romaneio) as menor_ordem_carregamento,\n"
    "       pd.codigo_natureza_operacao, nat.descricao as natureza_operacao,\n"
    "       orbek_fis.base_icms(n.sequencial_nota_saida) as base_icms, orbek_fis.valor_icms(n.sequencial_nota_saida) as valor_icms,\n"
    "       n.valor_ipi as valor_ipi_nota,\n"
    "       orbek_fis.base_icms_substituicao(n.sequencial_nota_saida) as base_icms_substituicao,\n"
    "       orbek_fis.valor_icms_substituicao(n.sequencial_nota_saida) as valor_icms_substituicao,\n"
    "       cat.gera_doc_sem_validade_fiscal, cat.valida_suframa, cat.vencimento_nota, cat.nota_complemento,\n"
    "       cat.venda_exportacao_indireta, cat.venda_orgao_publico,\n"
    "       pd.id_local_entrega, le.endereco as endereco_entrega, le.numero as numero_entrega, le.bairro as bairro_entrega,\n"
    "       le.cep as cep_entrega, ce.nome as cidade_entrega, ce.uf as uf_entrega\n"
    "  from orbek_mat.nota_saida n\n"
    "  left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "  left join orbek_ven.entidade ent on ent.id_entidade = c.id_entidade\n"
    "  cross join lateral (\n"
    "    select coalesce(c.tipo_pessoa = 'E' or upper(trim(c.uf)) = 'EX', false) as estrangeiro,\n"
    "           ent.id_entidade is not null\n"
    "             and coalesce((select k.calculo_faturamento from orbek.config_orbek k limit 1), '') in ('METODO_C', 'METODO_F')\n"
    "             as entidade) x\n"
    "  left join orbek_ven.condicao_pagamento cpg on cpg.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento\n"
    "  left join orbek_ven.transportadora tr on tr.sequencial_transportadora = n.sequencial_transportadora\n"
    "  left join orbek_ven.pedido pd on pd.sequencial_pedido = n.sequencial_pedido\n"
    "  left join orbek_fin.representante rp on rp.codigo_representante = pd.codigo_representante\n"
    "  left join orbek_mat.natureza_operacao nat on nat.codigo_natureza_operacao = pd.codigo_natureza_operacao\n"
    "  left join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
    "  left join orbek_fin.local_entrega le on le.id_local_entrega = pd.id_local_entrega\n"
    "  left join orbek_fin.cidade ce on ce.codigo_cidade = le.codigo_cidade\n"
    " where 1 = 1\n";

// One layout's duplicates: the open titles of the notes with their discount, ending inside the
// WHERE clause like the other duplicate statements (columns as theirs, plus the discount).
const char* kSqlDuplicataDravimontea =
    "select /*PRG#4492*/ nf.data_emissao, nf.nota_saida, t.valor, t.desconto, t.numero_titulo, t.data_emissao as emissao_titulo,\n"
    "       t.data_vencimento, c.nome_cliente as razao_social, c.endereco, c.cidade as descricao, c.uf, c.cep, c.cgc,\n"
    "       c.inscricao_estadual, t.sequencial_titulo_receber\n"
    "  from orbek_mat.nota_saida nf\n"
    "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
    "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
    " where t.data_baixa is null\n";

} // namespace

void TelaNotaFaturada::PreparaDadosItensImpressao() {
    Q_Imprime_Nota.SQL().setText(kSqlImprimeNota);
    sql_impressao = Q_Imprime_Nota.SQL().Text();
    Q_Impressao_Duplicata_Dravimontea.SQL().setText(kSqlDuplicataDravimontea);
    // Q_Impressao_Duplicatas_Notas is the routines' own: its text is theirs to set.
    // Items with the lots' weight of the note's items of the same product; situation and rate of
    // the ICMS group item; total = that weight × unit value.
    Q_Item_Nota.SQL().setText(
        std::string(kBaseItens) +
        "select /*PRG#4492*/ it.id_item_saida_produto, it.sequencial_produto, it.codigo_produto, it.tipo_frete,\n"
        "       substr(it.descricao_produto, 1, 50) as descricao, coalesce(lt.peso, 0) as peso_liquido,\n"
        "       it.situacao_icms, it.aliquota_icms_grupo as aliquota_icms, it.unidade, it.quantidade, it.valor_unitario,\n"
        "       coalesce(lt.peso, 0) * it.valor_unitario as valor_total, it.aliquota_ipi, it.valor_ipi, it.nbm,\n"
        "       it.classificacao_fiscal\n"
        "  from it\n"
        "  left join lateral (select sum(l.peso) as peso\n"
        "                       from orbek_ven.item_saida_produto x\n"
        "                       join orbek_ven.item_saida_produto_lote l on l.id_item_saida_produto = x.id_item_saida_produto\n"
        "                      where x.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA\n"
        "                        and x.sequencial_produto is not distinct from it.sequencial_produto) lt on true\n"
        " order by it.codigo_produto, it.id_item_saida_produto");
    // Invoicing method C: quantity (unit type "U") or weight times the net unit value, to the cent.
    Q_Item_Nota_MetodoC.SQL().setText(
        std::string(kBaseItens) +
        ", c as (select it.*, round(case when it.tipo_unidade_medida = 'U' then it.quantidade else it.peso end::numeric\n"
        "                             * it.valor_unitario_liquido, 2) as total from it)\n"
        "select /*PRG#4492*/ c.id_item_saida_produto, c.sequencial_produto, c.codigo_produto, c.tipo_frete,\n"
        "       c.descricao_produto as descricao, c.unidade, c.quantidade, c.peso,\n"
        "       c.valor_unitario_liquido::double precision as valor_unitario, c.total::double precision as valor_total,\n"
        "       c.aliquota_icms, c.situacao_icms, c.aliquota_ipi, c.valor_ipi, c.nbm, c.classificacao_fiscal,\n"
        "       count(*) over () as quantidade_itens, (sum(c.total) over ())::double precision as total_itens\n"
        "  from c order by c.codigo_produto, c.id_item_saida_produto");
    Q_Item_Pedido.SQL().setText(sqlItemPedido("it.descricao_produto", false));
    Q_Item_Nota_Pravel.SQL().setText(sqlItemPedido(
        "coalesce('(' || it.codigo_grupo_icms || ')', '') || case when it.st_pis_cofins = 1 then '*' else '' end"
        " || coalesce(it.descricao_produto, '')",
        false));
    Q_Item_Nota_Trovaldia.SQL().setText(sqlItemPedido("it.descricao_produto", true));
    Q_Item_Nota_TarpLune.SQL().setText(sqlItemPedido("it.descricao_produto", true));
    Q_Item_Nota_Geral.SQL().setText(sqlItemPedido("it.descricao_produto", true));

    Q_Observacao.SQL().setText(sqlObservacao(145, false, true));
    Q_ObservacaoMarchant.SQL().setText(sqlObservacao(145, false, false));
    Q_Observacao_MetodoC.SQL().setText(sqlObservacao(450, false, false));
    Q_Obs_Dravi.SQL().setText(sqlObservacao(145, true, false));

    // Per freight rate of the note and freight type of the product: value of the goods and items.
    Q_Nota_Farinha.SQL().setText(
        "select /*PRG#4492*/ n.aliquota_frete, case p.tipo_frete when 'F' then 2 when 'S' then 3 else 1 end as tipo_frete,\n"
        "       sum(coalesce(i.valor_unitario, 0) * coalesce(i.peso, 0)) as valor, count(*) as quantidade_itens\n"
        "  from orbek_mat.nota_saida n\n"
        "  join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida\n"
        "  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
        " where n.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA\n"
        " group by 1, 2 order by 1, 2");
    // The note's freight value (the freight price of the customer's city, found by its postal code,
    // for the note's company and the freight type of parameter tipo_frete) with the note's freight
    // ICMS rate; no row when there is no such price.
    Q_Frete.SQL().setText(
        "select /*PRG#4492*/ pf.valor_frete, n.aliquota_frete, pf.tipo_frete\n"
        "  from orbek_mat.nota_saida n\n"
        "  join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
        "  cross join lateral (select regexp_replace(coalesce(c.cep, ''), '[^0-9]', '', 'g') as cep) d\n"
        "  join orbek_fin.cep z on z.cep in (d.cep, substr(d.cep, 1, 5) || '-' || substr(d.cep, 6)) and d.cep <> ''\n"
        "  join orbek_pec.preco_frete pf on pf.codigo_cidade = z.codigo_cidade and pf.codigo_empresa = n.codigo_empresa\n"
        "                              and pf.tipo_frete = :tipo_frete\n"
        " where n.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA\n"
        " order by pf.id_preco_frete limit 1");
    // An order's freight on a loading list (parameters PEDIDO and ROMANEIO): the gross weight of
    // the order's lots on the list's notes (each lot's weight, its packaging and the production
    // tare of the order item's packaging), the list's freight per kilogram and additional expense,
    // and the freight = freight per kilogram × gross weight + expense, to the cent.
    Q_PesoFrigorifico.SQL().setText(
        "with l as (\n"
        "  select coalesce(sum(coalesce(pl.peso, 0) + coalesce(pl.peso_embalagem, 0) + coalesce(em.tara_producao, 0)), 0)\n"
        "           as peso_bruto\n"
        "    from orbek_ven.item_pedido_lote pl\n"
        "    join orbek_ven.item_saida_produto i on i.id_item_saida_produto = pl.id_item_saida_produto\n"
        "    join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida\n"
        "    left join orbek_ven.item_pedido ip on ip.id_item_pedido = pl.id_item_pedido\n"
        "    left join orbek_ven.embalagem em on em.id_embalagem = ip.id_embalagem\n"
        "   where pl.sequencial_pedido = :PEDIDO and n.sequencial_romaneio = :ROMANEIO\n"
        "     and coalesce(n.situacao, ' ') not in ('C', 'R'))\n"
        "select /*PRG#4492*/ l.peso_bruto, coalesce(r.valor_frete_quilo, 0) as frete_quilo,\n"
        "       coalesce(r.despesa_adicional_frete, 0) as despesa_adicional,\n"
        "       round(coalesce(r.valor_frete_quilo, 0)::numeric * l.peso_bruto::numeric\n"
        "             + coalesce(r.despesa_adicional_frete, 0)::numeric, 2)::double precision as valor_frete\n"
        "  from orbek_ven.romaneio r cross join l\n"
        " where r.sequencial_romaneio = :ROMANEIO");
    // A product's price in a price table (parameters PRODUTO and TABELA, the table's code), when above 0.
    Q_VerificaPauta.SQL().setText(
        "select /*PRG#4492*/ ip.preco from orbek_ven.item_preco ip\n"
        " where ip.sequencial_produto = :PRODUTO and ip.codigo_tabela = :TABELA and ip.preco > 0\n"
        " order by ip.id_item_preco limit 1");
    // ICMS rate and reduction of an order's product (parameters PEDIDO and PRODUTO): the ICMS group
    // item of the order's category and customer region.
    Q_VerificaReducao.SQL().setText(
        "select /*PRG#4492*/ coalesce(ig.aliquota, 0) as aliquota_icms, coalesce(ig.reducao, 0) as reducao\n"
        "  from orbek_ven.pedido pd\n"
        "  join orbek_fin.cliente c on c.codigo_cliente = pd.codigo_cliente\n"
        "  join orbek_mat.estado e on e.uf = c.uf\n"
        "  join orbek_ven.produto p on p.sequencial_produto = :PRODUTO\n"
        "  join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
        "                                   and ig.sequencial_categoria_pedido = pd.sequencial_categoria_pedido\n"
        "                                   and ig.destino = e.codigo_regiao_uf\n"
        " where pd.sequencial_pedido = :PEDIDO\n"
        " order by ig.id_item_grupo_icms limit 1");
}

} // namespace orbek
