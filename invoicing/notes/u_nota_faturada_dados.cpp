// The data sets of one note that the configured note routines read from the invoiced-notes screen:
// its titles as the note prints them, its ICMS and IPI summaries and the meat plant's body lines.
#include "invoicing/notes/u_nota_faturada.h"

#include "invoicing/notes/impressao_nota_texto.h"

namespace orbek {

namespace {

// The due date a title prints: the original one when the charging kind says "O" (in either case).
const char* kVencimentoImpresso =
    "case when upper(coalesce(ec.impressao_vencimento_fat, '')) = 'O' then t.data_vencimento_original\n"
    "     else t.data_vencimento end";

std::string sqlFatura(bool SoContabilizados) {
    return std::string("select /*PRG#4492*/ t.numero_titulo, ") + kVencimentoImpresso +
           " as data_vencimento, t.valor\n"
           "  from orbek_fin.relacionamento_titulo_receber r\n"
           "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
           "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida\n"
           "  left join orbek_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido\n"
           "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = coalesce(t.id_especie_cobranca,\n"
           "                                                                           p.id_especie_cobranca)\n" +
           (SoContabilizados ? "  join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
                               "                                  and et.contabilizar = 1\n"
                             : "") +
           " where r.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA\n"
           " order by 2, t.numero_titulo";
}

std::string sqlResumo(int TipoImposto) {
    return std::string(
               "select /*PRG#4492*/ case when ts.codigo_natureza_operacao = trunc(ts.codigo_natureza_operacao)\n"
               "                        then to_char(ts.codigo_natureza_operacao, 'FM999999990')\n"
               "                        else to_char(ts.codigo_natureza_operacao, 'FM999999990.0') end as natureza,\n"
               "       sum(ts.base_calculo) as base_calculo, ts.aliquota, sum(ts.valor_imposto) as valor_imposto,\n"
               "       substr(max(ts.observacoes), 1, 20) as observacao, count(*) over () as quantidade\n"
               "  from orbek_fis.tributacao_saida ts\n"
               " where ts.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA and ts.codigo_tipo_imposto = ") +
           std::to_string(TipoImposto) + (TipoImposto == 1 ? " and ts.codigo_tipo_tributacao = 1" : "") +
           "\n group by ts.codigo_natureza_operacao, ts.aliquota\n"
           " order by ts.codigo_natureza_operacao, ts.aliquota";
}

// Body lines of the meat-plant layout: type 1 the items, 2 the note's discounts (but for the kinds
// "ES", "SF", "IC", "SP", "SC"), 3 the loading list's seal, 4 to 6 the body observations in pieces
// of 130 characters; for an order with a delivery place, 7 the company's delivery-place observation,
// 8 and 9 the place's name and address, district, city, postal code and state; 10 the Suframa ICMS
// discount when the category checks Suframa and the customer's registration is valid on the issue
// date; 11 the "IC", "SP" and "SC" discounts; with the row count and the sum of the item totals.
// The Suframa percentages print with a decimal comma whatever the server's locale.
const char* kSqlItemNotaFrig =
    "with n as (select * from orbek_mat.nota_saida where sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA),\n"
    "linhas as (\n"
    "  select 1 as tipo, i.sequencial_produto as codigo_produto, p.descricao, null::varchar as observacoes_corpo,\n"
    "         i.peso, i.quantidade, coalesce(nullif(i.nf_unidade, ''), um.descricao) as unidade,\n"
    "         round((i.valor_unitario - i.valor_unitario * coalesce(i.desconto, 0) / 100)::numeric, 10)::double precision\n"
    "           as valor_unitario,\n"
    "         round(((case when i.tipo_unidade_medida = 'U' or coalesce(i.nf_unidade, '') <> '' then i.quantidade\n"
    "                      else i.peso end)\n"
    "                * (i.valor_unitario - i.valor_unitario * coalesce(i.desconto, 0) / 100))::numeric, 2)::double precision\n"
    "           as valor_total,\n"
    "         i.aliquota_icms, i.nf_aliquota_ipi as aliquota_ipi, i.nf_valor_ipi as valor_ipi\n"
    "    from n join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "    left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
    "    left join orbek_mat.unidade_medida um on um.codigo_unidade_medida = coalesce(p.codigo_unidade_medida, p.unidade_medida)\n"
    "  union all\n"
    "  select 2, null, case d.tipo when 'PR' then 'DESCONTO PROMOCIONAL.....:  ' when 'CO' then 'DESCONTO CONCEDIDO.......:  '\n"
    "                  else '' end || to_char(coalesce(d.percentual, 0), 'FM990.00') || '%',\n"
    "         null, null, null, null, null, d.valor, null, null, null\n"
    "    from n join orbek_mat.nota_saida_desconto d on d.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "   where d.tipo not in ('ES', 'SF', 'IC', 'SP', 'SC')\n"
    "  union all\n"
    "  select 7, null, substr(e.observacao_local_entrega, 1, 80), null, null, null, null, null, null, null, null, null\n"
    "    from n join orbek_ven.pedido pd on pd.sequencial_pedido = n.sequencial_pedido\n"
    "    join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa\n"
    "   where pd.id_local_entrega is not null and coalesce(btrim(e.observacao_local_entrega), '') <> ''\n"
    "  union all\n"
    "  select 8 + k, null,\n"
    "         substr(case k when 0 then 'Local de Entrega: ' || coalesce(lc.nome_cliente, '') || ' Endereco: '\n"
    "                                   || concat_ws(', ', nullif(btrim(le.endereco), ''), nullif(btrim(le.numero), ''))\n"
    "                       else 'Bairro: ' || coalesce(le.bairro, '') || ' Cidade: ' || coalesce(ci.nome, '')\n"
    "                            || ' Cep: ' || coalesce(le.cep, '') || ' UF: ' || coalesce(ci.uf, '') end, 1, 130),\n"
    "         null, null, null, null, null, null, null, null, null\n"
    "    from n join orbek_ven.pedido pd on pd.sequencial_pedido = n.sequencial_pedido\n"
    "    join orbek_fin.local_entrega le on le.id_local_entrega = pd.id_local_entrega\n"
    "    left join orbek_fin.cliente lc on lc.codigo_cliente = le.codigo_cliente\n"
    "    left join orbek_fin.cidade ci on ci.codigo_cidade = le.codigo_cidade\n"
    "    cross join generate_series(0, 1) k\n"
    "  union all\n"
    "  select 10, null, 'Desconto Referente ICMS Suframa', null, null, null, null, null, d.valor, null, null, null\n"
    "    from n join orbek_mat.nota_saida_desconto d on d.sequencial_nota_saida = n.sequencial_nota_saida and d.tipo = 'SF'\n"
    "    join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
    "    join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "   where cp.valida_suframa = 1 and coalesce(btrim(c.suframa), '') <> ''\n"
    "     and c.data_validade_suframa::date >= n.data_emissao::date\n"
    "  union all\n"
    "  select 11, null, case d.tipo when 'IC' then 'ICMS DISPENSADO'\n"
    "                  when 'SP' then 'Desconto Referente PIS Suframa: ' || replace(to_char(coalesce(d.percentual, 0), 'FM990.00'), '.', ',')\n"
    "                  else 'Desconto Referente Cofins Suframa: ' || replace(to_char(coalesce(d.percentual, 0), 'FM990.00'), '.', ',') end,\n"
    "         null, null, null, null, null, d.valor, null, null, null\n"
    "    from n join orbek_mat.nota_saida_desconto d on d.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "   where d.tipo in ('IC', 'SP', 'SC')\n"
    "  union all\n"
    "  select 3, null, 'NUMERO DO LACRE..........:  ' || r.numero_lacre, null, null, null, null, null, null, null, null, null\n"
    "    from n join orbek_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio\n"
    "   where coalesce(r.numero_lacre, '') not in ('', '0')\n"
    "  union all\n"
    "  select 3 + k, null, null, substr(n.observacoes_corpo, (k - 1) * 130 + 1, 130), null, null, null, null, null, null,\n"
    "         null, null\n"
    "    from n cross join generate_series(1, 3) k\n"
    "   where length(coalesce(n.observacoes_corpo, '')) > (k - 1) * 130)\n"
    "select /*PRG#4492*/ l.*, count(*) over () as quantidade_linhas,\n"
    "       coalesce(sum(case when l.tipo = 1 then l.valor_total end) over (), 0) as total_itens\n"
    "  from linhas l order by l.codigo_produto nulls last, l.tipo";

// The duplicate statements of the screen (one becomes sql_impressao_duplicata at opening). Each
// ends inside its WHERE clause without a note condition: the print adds "and nf.sequencial_nota_saida
// in (...)" and its order. Columns of all four: title key (null without titles), issue date, title
// number, due date, discount, value, discount date, note key and number, the customer's name,
// address, postal code, tax id, registration, city and state.
enum class DuplicataNotaFaturada { Cobranca, MetodoC, Marchant, SemTitulo };

std::string sqlDuplicataNotaFaturada(DuplicataNotaFaturada Tipo) {
    const std::string cliente =
        "       coalesce(c.razao_social, c.nome_cliente) as razao_social, c.endereco, c.cep, c.cgc, c.inscricao_estadual,\n";
    switch (Tipo) {
    case DuplicataNotaFaturada::Cobranca:
        // The titles of collection kind "CA" linked to the note; the customer's town from the register.
        return std::string("select /*PRG#4492*/ t.sequencial_titulo_receber, nf.data_emissao, t.numero_titulo,\n       ") +
               kVencimentoImpresso +
               " as data_vencimento, t.desconto, t.valor, t.data_desconto,\n"
               "       nf.sequencial_nota_saida, nf.nota_saida,\n" +
               cliente +
               "       coalesce(ci.nome, c.cidade) as descricao, coalesce(ci.uf, c.uf) as uf\n"
               "  from orbek_mat.nota_saida nf\n"
               "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
               "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
               "  join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca and ec.tipo = 'CA'\n"
               "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
               "  left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade\n"
               " where 1 = 1\n";
    case DuplicataNotaFaturada::MetodoC:
        // Every title linked to the note, whatever its collection kind; the title's customer.
        return std::string("select /*PRG#4492*/ t.sequencial_titulo_receber, nf.data_emissao, t.numero_titulo,\n       ") +
               kVencimentoImpresso +
               " as data_vencimento, t.desconto, t.valor, t.data_desconto,\n"
               "       nf.sequencial_nota_saida, nf.nota_saida,\n" +
               cliente +
               "       c.cidade as descricao, c.uf\n"
               "  from orbek_mat.nota_saida nf\n"
               "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
               "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
               "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
               "  left join orbek_fin.cliente c on c.codigo_cliente = coalesce(t.codigo_cliente, nf.codigo_cliente)\n"
               " where 1 = 1\n";
    case DuplicataNotaFaturada::Marchant:
        // A marchant's note: its titles numbered as the note's number + "-1", valued at the note's total.
        return std::string("select /*PRG#4492*/ t.sequencial_titulo_receber, nf.data_emissao,\n"
                           "       to_char(nf.nota_saida, 'FM999999999') || '-1' as numero_titulo,\n       ") +
               kVencimentoImpresso +
               " as data_vencimento, t.desconto, nf.valor_total as valor, t.data_desconto,\n"
               "       nf.sequencial_nota_saida, nf.nota_saida,\n" +
               cliente +
               "       c.cidade as descricao, c.uf\n"
               "  from orbek_mat.nota_saida nf\n"
               "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
               "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
               "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
               "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
               " where 1 = 1\n";
    case DuplicataNotaFaturada::SemTitulo:
        // Without titles: one duplicate per instalment of the order's payment condition (the note's
        // when the order has none; a condition without instalments pays once at its days), numbered
        // as the note, due the issue date plus the instalment's days, valued at the note's total.
        return "select /*PRG#4492*/ cast(null as double precision) as sequencial_titulo_receber, nf.data_emissao,\n"
               "       to_char(nf.nota_saida, 'FM999999999') as numero_titulo,\n"
               "       nf.data_emissao + make_interval(days => coalesce(pc.dias, cp.dias, 0)::integer) as data_vencimento,\n"
               "       cast(0 as double precision) as desconto, nf.valor_total as valor, cast(null as timestamp) as data_desconto,\n"
               "       nf.sequencial_nota_saida, nf.nota_saida,\n" +
               cliente +
               "       c.cidade as descricao, c.uf\n"
               "  from orbek_mat.nota_saida nf\n"
               "  left join orbek_ven.pedido p on p.sequencial_pedido = nf.sequencial_pedido\n"
               "  left join orbek_ven.condicao_pagamento cp\n"
               "    on cp.sequencial_condicao_pagamento = coalesce(p.sequencial_condicao_pagamento, nf.sequencial_condicao_pagamento)\n"
               "  left join orbek_ven.condicao_pagamento_parcela pc on pc.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento\n"
               "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
               " where 1 = 1\n";
    }
    return {};
}

// The freight export of the notes (not cancelled or denied) with the sums over the set the routine
// selects (value, volumes, net weight), the customer's and the carrier's data; and the sum of the
// item weights of the notes. Both end inside their WHERE clause like the duplicates.
const char* kSqlExportacaoFreteNotaFaturada =
    "select /*PRG#4492*/ nf.sequencial_nota_saida, nf.nota_saida, nf.serie, nf.especie, nf.data_emissao, nf.data_saida,\n"
    "       nf.sequencial_romaneio, nf.tipo_frete, nf.valor_total, nf.quantidade_volumes, nf.especie_volumes,\n"
    "       nf.peso_liquido, nf.peso_bruto,\n"
    "       sum(coalesce(nf.valor_total, 0)) over () as soma_valor_total,\n"
    "       sum(coalesce(nf.quantidade_volumes, 0)) over () as soma_quantidade_volumes,\n"
    "       sum(coalesce(nf.peso_liquido, 0)) over () as soma_peso_liquido,\n"
    "       c.codigo_cliente, coalesce(c.razao_social, c.nome_cliente) as razao_social_cliente, c.cgc as cgc_cliente,\n"
    "       c.inscricao_estadual as inscricao_estadual_cliente, c.endereco as endereco_cliente, c.numero as numero_cliente,\n"
    "       c.bairro as bairro_cliente, c.cidade as cidade_cliente, c.uf as uf_cliente, c.cep as cep_cliente,\n"
    "       nf.sequencial_transportadora, tr.razao_social as razao_social_transportadora, tr.cgc as cgc_transportadora,\n"
    "       tr.endereco as endereco_transportadora, tr.cidade as cidade_transportadora, tr.uf as uf_transportadora\n"
    "  from orbek_mat.nota_saida nf\n"
    "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
    "  left join orbek_ven.transportadora tr on tr.sequencial_transportadora = nf.sequencial_transportadora\n"
    " where coalesce(nf.situacao, 'G') not in ('C', 'R')\n";

const char* kSqlSomaPesoNotaFaturada =
    "select /*PRG#4492*/ coalesce(sum(i.peso), 0) as peso\n"
    "  from orbek_ven.item_saida_produto i\n"
    "  join orbek_mat.nota_saida nf on nf.sequencial_nota_saida = i.sequencial_nota_saida\n"
    " where 1 = 1\n";

} // namespace

void TelaNotaFaturada::PreparaDadosImpressao() {
    Q_Impressao_Duplicata.SQL().setText(sqlDuplicataNotaFaturada(DuplicataNotaFaturada::Cobranca));
    Q_Impressao_Duplicata_MetodoC.SQL().setText(sqlDuplicataNotaFaturada(DuplicataNotaFaturada::MetodoC));
    Q_Duplicata_Marchant.SQL().setText(sqlDuplicataNotaFaturada(DuplicataNotaFaturada::Marchant));
    Q_DuplicataSemTitulo.SQL().setText(sqlDuplicataNotaFaturada(DuplicataNotaFaturada::SemTitulo));
    Q_Exportacao_Frete_Morvaje.SQL().setText(kSqlExportacaoFreteNotaFaturada);
    Q_SomaPesoNotas.SQL().setText(kSqlSomaPesoNotaFaturada);
    Q_Fatura.SQL().setText(sqlFatura(false));
    Q_Fatura_Pravel.SQL().setText(sqlFatura(true));
    Q_TituloNota.SQL().setText(
        std::string("select /*PRG#4492*/ count(*) over () as quantidade, t.numero_titulo, t.valor,\n"
                    "       sum(t.valor) over () as total,\n"
                    "       case when cp.vencimento_nota = 'A' then 'C/APRES.'\n"
                    "            else to_char(t.data_vencimento, 'DD/MM/YYYY') end as vencimento\n"
                    "  from orbek_mat.nota_saida n\n"
                    "  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
                    "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_pedido = n.sequencial_pedido\n"
                    "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
                    " where n.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA\n"
                    "   and length(t.numero_titulo) > 2\n"
                    "   and left(t.numero_titulo, length(t.numero_titulo) - 2) = to_char(n.nota_saida, 'FM999999999')\n"
                    " order by t.data_vencimento, t.numero_titulo"));
    Q_Resumo.SQL().setText(sqlResumo(1));
    Q_Ipi.SQL().setText(sqlResumo(2));
    Q_Item_Nota_Frig.SQL().setText(kSqlItemNotaFrig);
    // Gross weight: the net weight plus each item's packaging weight times its quantity.
    Q_PesoNota.SQL().setText(
        "select /*PRG#4492*/ coalesce(sum(i.peso), 0) as peso_liquido,\n"
        "       coalesce(sum(i.peso), 0) + coalesce(sum(coalesce(em.peso_embalagem, 0) * coalesce(i.quantidade, 0)), 0)\n"
        "         as peso_bruto\n"
        "  from orbek_ven.item_saida_produto i\n"
        "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida\n"
        "  left join lateral (select x.id_embalagem from orbek_ven.item_pedido x\n"
        "                      where x.sequencial_pedido = n.sequencial_pedido and x.sequencial_produto = i.sequencial_produto\n"
        "                      order by x.id_item_pedido limit 1) ip on true\n"
        "  left join orbek_ven.embalagem em on em.id_embalagem = ip.id_embalagem\n"
        " where i.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA");
    Q_TipoFrete.SQL().setText(
        "select /*PRG#4492*/ distinct case p.tipo_frete when 'F' then 2 when 'S' then 3 else 1 end as tipo_frete\n"
        "  from orbek_ven.item_saida_produto i\n"
        "  join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
        " where i.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)\n"
        " order by 1");
    Q_ManifestoCarga.SQL().setText("select /*PRG#4492*/ numero from orbek.clausula_in where chave = 1 order by numero");
    Q_Empresa.SQL().setText("select /*PRG#4492*/ codigo_empresa, razao_social from orbek_fis.empresa"
                            " where ramo_atividade = 'FRIG' order by codigo_empresa");
    Q_PesquisaEmpresa.SQL().setText(
        "select /*PRG#4492*/ e.uf as uf_empresa, n.uf as uf_nota from orbek_fis.empresa e\n"
        "  left join orbek_mat.nota_saida n on n.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA\n"
        " where e.codigo_empresa = :EMPRESA");
    PreparaDadosItensImpressao();
    ConfiguraImpressoraNota(RDprint, "RDprint");
    ConfiguraImpressoraNota(RDprint1, "RDprint1");
    ConfiguraImpressoraNota(RDPrintDup, "RDPrintDup");
    ConfiguraImpressoraNota(RDprint2, "RDprint2");
    ConfiguraImpressoraNota(RDprint3, "RDprint3");
    ConfiguraImpressoraNota(RDprint4, "RDprint4");
    ConfiguraImpressoraNota(RDReceituario, "RDReceituario");
}

} // namespace orbek
