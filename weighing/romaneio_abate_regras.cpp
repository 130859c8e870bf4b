/*
 * Reads the weights of one slaughter batch from PostgreSQL, derives its averages, yields and loss,
 * and prices a negotiation group by kilogram or arroba. Reading and calculating share only the
 * plain weight record, so the figures can be computed without a database. Averages and percentages
 * are rounded to two places.
 */
#include "weighing/romaneio_abate_regras.h"

#include "frame/rotinas.h"
#include "platform/db/value.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace orbek {

namespace {

// a / b to two places; 0 when b is not above 0.
double razaoRomaneio(double a, double b) { return b > 0 ? Arredonda(a / b, 2) : 0; }

// Multiplies by 100 before rounding, so two decimals of the percentage survive: 1 of 3 gives
// 33.33, not 33.
std::string percentualRomaneio(double a, double b) {
    return db::Value(b > 0 ? Arredonda(a / b * 100, 2) : 0.0).toString() + " %";
}

}  // namespace

// Farm 10000, discount 100, plant gross 9700, carcasses 5049 and 20 heads give net 9900, loss 300,
// 15 per head. The loss is 3 percent of the farm's gross, the yield 51 percent of its net.
FigurasBalanco CalculaBalancoLote(const BalancoLote& b) {
    FigurasBalanco f;
    f.liquidoFazenda = b.pesoFazenda - b.descontoKg;
    // Without a farm weight the whole plant gross would appear as a negative loss.
    f.quebra = b.pesoFazenda > 0 ? b.pesoFazenda - b.brutoFrigorifico : 0;
    f.mediaFazenda = razaoRomaneio(f.liquidoFazenda, b.cabecas);
    f.mediaFrigorifico = razaoRomaneio(b.liquidoFrigorifico, b.cabecas);
    f.mediaAbate = razaoRomaneio(b.pesoCarcaca, b.cabecas);
    f.quebraCabeca = razaoRomaneio(f.quebra, b.cabecas);
    f.percentualQuebra = percentualRomaneio(f.quebra, b.pesoFazenda);
    f.rendimentoFazenda = percentualRomaneio(b.pesoCarcaca, b.pesoFazenda > 0 ? f.liquidoFazenda : 0);
    f.rendimentoFrigorifico = percentualRomaneio(b.pesoCarcacaSemGraxaria, b.liquidoFrigorifico);
    return f;
}

BalancoLote LeBalancoLote(db::Database& Banco, double IdLoteAbate) {
    // Sub-selects keep the sums apart; joined together, carcasses and registrations would multiply
    // each other's rows. A carcass without typification counts as not rendering.
    db::Result r = Banco.execute(
        "select coalesce(l.peso_fazenda, 0),\n"
        "       (select coalesce(sum(o.desconto_quilos), 0) from orbek_pec.registro_abate ra\n"
        "          join orbek_pec.registro_abate_ocorrencia o on o.id_registro_abate = ra.id_registro_abate\n"
        "         where ra.id_lote_abate = l.id_lote_abate),\n"
        "       coalesce(v.peso_bruto, 0), coalesce(v.peso_liquido, 0),\n"
        "       (select coalesce(sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)), 0)\n"
        "          from orbek_pec.carcaca_pesagem c where c.id_lote_abate = l.id_lote_abate),\n"
        "       (select coalesce(sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)), 0)\n"
        "          from orbek_pec.carcaca_pesagem c\n"
        "          left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado\n"
        "         where c.id_lote_abate = l.id_lote_abate and coalesce(t.graxaria, 0) <> 1),\n"
        "       (select count(*) from orbek_pec.registro_abate ra where ra.id_lote_abate = l.id_lote_abate)\n"
        "  from orbek_pec.lote_abate l\n"
        "  left join orbek_pec.v_carcaca_pesagem_balancao v on v.id_lote_abate = l.id_lote_abate\n"
        " where l.id_lote_abate = $1",
        {IdLoteAbate});
    BalancoLote b;
    // Anything but exactly one row leaves all weights at 0.
    if (PQntuples(r.get()) != 1) return b;
    auto n = [&](int c) { return db::leadingNumber(PQgetvalue(r.get(), 0, c)).value_or(0); };
    // Column numbers follow the select list's order.
    b.pesoFazenda = n(0);
    b.descontoKg = n(1);
    b.brutoFrigorifico = n(2);
    b.liquidoFrigorifico = n(3);
    b.pesoCarcaca = n(4);
    b.pesoCarcacaSemGraxaria = n(5);
    b.cabecas = n(6);
    return b;
}

double ValorBrutoNegociacao(double PrecoUnitario, double PesoLiquido, const std::string& UnidadeCompra) {
    // The comparison is exact, so "kg" or an empty unit means arrobas. 300 net at 10 gives 3000 by
    // "KG", else 200.
    return PrecoUnitario * (UnidadeCompra == "KG" ? PesoLiquido : PesoLiquido / 15);
}

}  // namespace orbek
