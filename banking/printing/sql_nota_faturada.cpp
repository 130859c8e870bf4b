/*
 * Supplies the SQL texts for listing outgoing notes and printing their duplicates. The two
 * duplicate statements give the same column names, so the text-file print can swap one for the
 * other and read the rows with the same code.
 */
#include "banking/printing/sql_nota_faturada.h"

namespace orbek {

// The inner joins give a note with three open titles three rows and a note without titles none,
// which is what leads the print to its fallback. The customer is a left join, so a missing one
// does not drop the duplicate.
const char* SqlImpressaoDuplicata() {
    return "select nf.data_emissao, nf.nota_saida, t.valor, t.numero_titulo, t.data_vencimento,\n"
           "       c.nome_cliente as razao_social, c.endereco, c.cidade as descricao, c.uf, c.cep, c.cgc,\n"
           "       c.inscricao_estadual, t.sequencial_titulo_receber\n"
           "  from orbek_mat.nota_saida nf\n"
           "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
           "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
           "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
           " where t.data_baixa is null\n";
}

// Counts order items, not distinct orders: two items of one order count as 2. The print just tests
// for more than zero.
const char* SqlVerificaMarchant() {
    return "select count(*) as quantidade\n"
           "  from orbek_ven.item_romaneio ir\n"
           "  join orbek_ven.pedido p on p.sequencial_pedido = ir.sequencial_pedido\n"
           "  join orbek_fin.representante rp on rp.codigo_representante = p.codigo_representante\n"
           " where ir.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
           "   and rp.tipo_comissao = 3";
}

// A note issued on 10 May with a 30-day term falls due on 9 June; without a term it is due on the
// issue date. The condition 1 = 1 is there so that an "and" can follow, and the typed null keeps
// the title column readable.
const char* SqlDuplicataSemTitulo() {
    return "select nf.data_emissao, nf.nota_saida, nf.valor_total as valor, nf.nota_saida::text as numero_titulo,\n"
           "       nf.data_emissao + make_interval(days => coalesce(cp.dias, 0)::integer) as data_vencimento,\n"
           "       c.nome_cliente as razao_social, c.endereco, c.cidade as descricao, c.uf, c.cep, c.cgc,\n"
           "       c.inscricao_estadual, cast(null as double precision) as sequencial_titulo_receber\n"
           "  from orbek_mat.nota_saida nf\n"
           "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
           "  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = nf.sequencial_condicao_pagamento\n"
           " where 1 = 1\n";
}

// Linked titles are counted in a subselect, so a note stays one row and shows 0 when it has none.
// This statement is complete, ordering included.
const char* SqlNotasFaturadas() {
    return "select nf.sequencial_nota_saida, nf.nota_saida, nf.data_emissao, nf.sequencial_romaneio, nf.valor_total,\n"
           "       c.nome_cliente as razao_social,\n"
           "       (select count(*) from orbek_fin.relacionamento_titulo_receber r\n"
           "         where r.sequencial_nota_saida = nf.sequencial_nota_saida) as duplicatas\n"
           "  from orbek_mat.nota_saida nf\n"
           "  left join orbek_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
           " where nf.nota_saida is not null\n"
           " order by nf.data_emissao desc, nf.nota_saida desc";
}

} // namespace orbek
