/*
 * Holds the value, weighing, discount and blocking rules of outgoing notes, some as plain
 * functions and some as SQL text for the caller to run. The item list and the totals start from
 * the same common table expression, which computes the net unit price and the weighings per item,
 * and then apply a value expression chosen by the Frigorifico flag. Values are rounded to cents
 * per item before they are summed. The SQL builders only return text, so the caller must bind the
 * parameters it names.
 */
#include "invoicing/notes/nota_saida_regras.h"

#include "frame/rotinas.h"
#include "platform/report/display_format.h"

#include <cmath>

namespace orbek {

bool FrigorificoOuSaboaria(const std::string& Ramo) { return Ramo == "FRIG" || Ramo == "SOAP"; }

// The discount is a percentage taken off the unit price before multiplying. With Frig, the weight
// counts when TipoUnidade is "P" or ItemTipoUnidade is 0; otherwise the quantity does. For
// quantity 10, weight 12.5, price 4 and discount 10, the net price is 3.6, giving 36.00 by
// quantity and 45.00 by weight.
double ValorTotalItemNotaSaida(bool Frig, const std::string& TipoUnidade, int ItemTipoUnidade, double Quantidade,
                               double Peso, double ValorUnitario, double Desconto) {
    const double liquido = ValorUnitario * (1 - Desconto / 100);
    const bool porQuantidade = !Frig || (TipoUnidade != "P" && ItemTipoUnidade != 0);
    return Arredonda((porQuantidade ? Quantidade : Peso) * liquido, 2);
}

// An item without weighings has nothing to check and passes. For units the number of weighings is
// compared with the quantity, otherwise the sum of the weights is.
std::optional<std::string> ConfereQuantidadePesagens(bool Unidade, int Pesagens, double SomaPesos, double Quantidade) {
    if (Pesagens <= 0) return std::nullopt;
    const QString mascara = Unidade ? QStringLiteral(",0") : QStringLiteral(",0.000");
    const QString pesado = report::formatFloat(Unidade ? double(Pesagens) : SomaPesos, mascara);
    const QString item = report::formatFloat(Quantidade, mascara);
    // Comparing the formatted texts ignores differences the message could not show: a sum of
    // 12.5004 matches a quantity of 12.5, as both read the same with three decimals.
    if (pesado == item) return std::nullopt;
    return "O total de pesagens ( " + pesado.toStdString() + " ), não confere com a quantidade do item ( " +
           item.toStdString() + " ) !";
}

// The match is exact, capitals included, and every other text, even an empty one, gives "TR".
std::string TipoDescontoNota(const std::string& Descricao) {
    if (Descricao == "Promocional") return "PR";
    if (Descricao == "Especial") return "ES";
    if (Descricao == "Concedido") return "CO";
    return "TR";
}

// Knows two codes that TipoDescontoNota never returns, "SF" and "IC"; an unknown code gives an
// empty text.
std::string DescricaoDescontoNota(const std::string& Tipo) {
    if (Tipo == "PR") return "Promocional";
    if (Tipo == "ES") return "Especial";
    if (Tipo == "CO") return "Concedido";
    if (Tipo == "TR") return "Troca";
    if (Tipo == "SF") return "Suframa";
    if (Tipo == "IC") return "ICMS Dispensado";
    return {};
}

// The newest history row decides, with the higher id winning on equal dates, so a 'B' followed by
// a later row of another type no longer blocks. A customer without history, or with a null type,
// counts as not blocked. The alias is pasted in as it stands and must be the one the surrounding
// query gives its customer table.
std::string CondicaoClienteNaoBloqueado(const std::string& AliasCliente) {
    return "coalesce((select h.tipo from orbek_fin.historico_bloqueio_cliente h where h.codigo_cliente = " + AliasCliente +
           ".codigo_cliente order by h.data desc, h.id_historico_bloqueio desc limit 1), ' ') <> 'B'";
}

// Negates the shared condition instead of repeating the rule, so both stay in step. The
// condition's coalesce keeps it from being null, which makes the negation reliable. A customer
// code that does not exist counts 0 rows and returns false.
bool ClienteBloqueado(db::Database& Banco, double CodigoCliente) {
    db::Query q(Banco);
    q.SQL().setText("select count(*) from orbek_fin.cliente c where c.codigo_cliente = :cliente and not (" +
                    CondicaoClienteNaoBloqueado("c") + ")");
    q.ParamByName("cliente").setAsFloat(CodigoCliente);
    q.Open();
    return q.Fields(0).asFloat() > 0;
}

namespace {

// The item's net unit price, the weighings' count and sum, and the product's columns.
const char* kItensBase =
    "with i as (\n"
    "  select it.*, pr.codigo_produto, pr.descricao as descricao_produto, pr.codigo_unidade_medida,\n"
    "         pr.especie_volume, pr.marca, pr.unidade_medida, pr.peso_bruto as peso_bruto_produto,\n"
    "         case it.tipo_unidade_medida when 'U' then 'Unidade' else 'Peso' end as descricao_tipo_unidade,\n"
    "         coalesce(it.valor_unitario, 0) * (1 - coalesce(it.desconto, 0) / 100) as unitario_liquido,\n"
    "         (select count(*) from orbek_ven.item_saida_produto_lote l\n"
    "           where l.id_item_saida_produto = it.id_item_saida_produto) as pesagens,\n"
    "         (select coalesce(sum(l.peso), 0) from orbek_ven.item_saida_produto_lote l\n"
    "           where l.id_item_saida_produto = it.id_item_saida_produto) as soma_pesagens\n"
    "    from orbek_ven.item_saida_produto it\n"
    "    left join orbek_ven.produto pr on pr.sequencial_produto = it.sequencial_produto\n"
    "   where it.sequencial_nota_saida = :nota)\n";

// What an item is worth by each text, before the cent rounding.
const char* kValorPadrao =
    "case when i.pesagens = 0 then\n"
    "       case when i.tipo_unidade_medida = 'U' then coalesce(i.quantidade, 0)\n"
    "            when i.codigo_unidade_medida is not null then coalesce(i.quantidade, 0)\n"
    "            else coalesce(i.peso, 0) end\n"
    "     when i.codigo_unidade_medida is null then\n"
    "       case when i.unidade_medida = 'KG' then i.soma_pesagens else coalesce(i.quantidade, 0) end\n"
    "     else case when i.unidade_medida = 'KG' then coalesce(i.peso_bruto_produto, 0) else coalesce(i.quantidade, 0) end\n"
    "end * i.unitario_liquido";
// Ignores the weighings, unlike the standard text: a 'KG' product without codigo_unidade_medida is
// valued by the item's stored weight, so 12.5 at a net 3.6 gives 45.
const char* kValorFrigorifico =
    "case when i.codigo_unidade_medida is null then\n"
    "       case when i.unidade_medida = 'KG' then coalesce(i.peso, 0) else coalesce(i.quantidade, 0) end\n"
    "     else case when i.unidade_medida = 'KG' then coalesce(i.peso_bruto_produto, 0) else coalesce(i.quantidade, 0) end\n"
    "end * i.unitario_liquido";
// The totals' value of an item of the standard text: without weighings by its quantity.
const char* kValorTotaisPadrao =
    "case when i.pesagens = 0 then coalesce(i.quantidade, 0) * i.unitario_liquido\n"
    "     when i.codigo_unidade_medida is null then\n"
    "       case when i.unidade_medida = 'KG' then i.soma_pesagens else coalesce(i.quantidade, 0) end * i.unitario_liquido\n"
    "     else case when i.unidade_medida = 'KG' then coalesce(i.peso_bruto_produto, 0) else coalesce(i.quantidade, 0) end\n"
    "          * i.unitario_liquido\n"
    "end";

// PostgreSQL's round with a number of decimals takes numeric, not double precision, hence the cast
// there and back. Used inside the sums, it makes the total add up cents already rounded: three
// items of 0.333 give 0.99, not 1.00.
std::string arredondado(const std::string& Expressao) { return "round((" + Expressao + ")::numeric, 2)::double precision"; }

} // namespace

// Needs the parameter :nota. Ordering by the item id keeps the rows in a stable order between
// reloads.
std::string SqlItensNotaSaida(bool Frigorifico) {
    // QUANTIDADE_GRADE is what the grid shows: the weighings' sum for a weighed item of the
    // standard text; QUANTIDADE stays the stored quantity, so a save never writes the sum back.
    return std::string(kItensBase) +
           "select i.id_item_saida_produto, i.sequencial_nota_saida, i.sequencial_produto, i.quantidade,\n"
           "       i.valor_unitario, i.valor_unitario_pauta, i.tipo_unidade_medida, i.desconto, i.peso,\n"
           "       i.codigo_natureza_operacao, i.aliquota_icms, i.aliquota_reducao, i.codigo_produto,\n"
           "       i.descricao_produto, i.codigo_unidade_medida, i.especie_volume, i.marca,\n"
           "       i.descricao_tipo_unidade, i.pesagens,\n" +
           (Frigorifico ? std::string("       i.quantidade as quantidade_grade,\n")
                        : std::string("       case when i.pesagens > 0 then i.soma_pesagens else i.quantidade end"
                                      " as quantidade_grade,\n")) +
           "       " + arredondado(Frigorifico ? kValorFrigorifico : kValorPadrao) + " as valor_total\n"
           "  from i order by i.id_item_saida_produto";
}

// The parameters differ by branch: both use :nota and :frete, the standard text adds :metodo and
// the other adds :categoria. Each piece starts with a comma because it continues the with list
// opened by kItensBase.
std::string SqlTotaisNotaSaida(bool Frigorifico) {
    const std::string impostos =
        "(select coalesce(sum(t.imposto_debitado), 0) from orbek_fis.tributacao_saida t\n"
        "  where t.sequencial_nota_saida = :nota and t.codigo_tipo_imposto = 2)";
    // Freight and valor_ipi exclude each other here. With products 100, discounts 10, freight 15
    // and tax 8, METODO_D gives 100 - 10 + 8 = 98, while another or a null method gives 100 - 10 +
    // 15 = 105.
    if (!Frigorifico)
        return std::string(kItensBase) +
               ", s as (select (select coalesce(sum(" + arredondado(kValorTotaisPadrao) +
               "), 0) from i) as total_produtos,\n"
               "  (select coalesce(sum(d.valor), 0) from orbek_mat.nota_saida_desconto d\n"
               "    where d.sequencial_nota_saida = :nota) as total_descontos,\n"
               "  case when :metodo = 'METODO_D' then 0 else coalesce(:frete, 0) end as valor_frete,\n"
               "  case when :metodo = 'METODO_D' then " + impostos + " else 0 end as valor_ipi)\n"
               "select total_produtos, total_descontos, total_produtos - total_descontos + valor_frete + valor_ipi as total_nota\n"
               "  from s";
    // Discounts of type 'ES' are left out, while those with a null type count. Freight enters only
    // if the category has frete_valor_fixo = 1, and both taxes are added. Products 100, discounts
    // of 10 'CO' and 5 'ES', fixed freight 15, valor_ipi 8 and icms_substituicao 4 give 100 - 10 +
    // 15 + 8 + 4 = 117.
    return std::string(kItensBase) +
           ", s as (select (select coalesce(sum(" + arredondado(kValorFrigorifico) +
           "), 0) from i) as total_produtos,\n"
           "  (select coalesce(sum(d.valor), 0) from orbek_mat.nota_saida_desconto d\n"
           "    where d.sequencial_nota_saida = :nota and coalesce(d.tipo, ' ') <> 'ES') as total_descontos,\n"
           "  case when coalesce((select c.frete_valor_fixo from orbek_ven.categoria_pedido c\n"
           "     where c.sequencial_categoria_pedido = :categoria), 0) = 1 then coalesce(:frete, 0) else 0 end as valor_frete,\n"
           "  " + impostos + " as valor_ipi,\n"
           "  (select coalesce(sum(t.imposto_debitado), 0) from orbek_fis.tributacao_saida t\n"
           "    where t.sequencial_nota_saida = :nota and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 5)"
           " as icms_substituicao)\n"
           "select total_produtos, total_descontos,\n"
           "       total_produtos - total_descontos + coalesce(valor_frete, 0) + valor_ipi + icms_substituicao as total_nota\n"
           "  from s";
}

double VariacaoPesoLiquido(std::optional<double> PesoAnterior, std::optional<double> PesoNovo) {
    return PesoNovo.value_or(0) - PesoAnterior.value_or(0);
}

} // namespace orbek
