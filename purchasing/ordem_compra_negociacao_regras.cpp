/*
 * Computes the money and weight figures of a cattle purchase order and supplies the SQL that feeds
 * them. For the totals, the rows of SqlTotais pass through LeItensTotais into CalculaTotaisOrdem,
 * which adds in whole millionths and rounds to cents at the end of each sum. The live-weight
 * functions take plain numbers and share the cent rounding helper, except for the batch yield,
 * which has its own rounding to match its SQL. Apart from LoteNegociacaoLiberado, which runs its
 * own query, the functions work on their arguments or return statement text.
 */
#include "purchasing/ordem_compra_negociacao_regras.h"

#include "frame/rotinas.h"
#include "purchasing/ordem_compra_itens_regras.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace orbek {

namespace {

// Amounts are carried in millionths: the decimal value of a product of the stored figures (at most
// six decimals between them) without the binary noise of its double.
std::int64_t milionesimos(long double valor) { return std::llround(valor * 1e6L); }

// Millionths to cents, halves away from zero (the database's numeric round to 2 decimals).
double centavosDe(std::int64_t micros) {
    // Integer division truncates toward zero, so negatives are mirrored to round the same way as
    // positives: 5000 gives 1 cent, 4999 gives 0 and -5000 gives -1.
    const std::int64_t c = micros >= 0 ? (micros + 5000) / 10000 : -((-micros + 5000) / 10000);
    return static_cast<double>(c) / 100.0;
}

// Going through millionths first repairs decimals that a double stores slightly low. 1.005 is held
// as 1.00499..., becomes exactly 1005000 millionths and then 1.01; rounding straight to cents
// would give 1.00.
double emCentavos(long double valor) { return centavosDe(milionesimos(valor)); }

// A column absent from the result and a null value both come back as empty, so callers can't tell
// them apart.
std::optional<double> opcionalDe(db::DataSet& ds, const char* campo) {
    db::Field* f = ds.FindField(campo);
    if (!f || f->isNull()) return std::nullopt;
    return f->asFloat();
}

}  // namespace

// ---- Order totals ----

TotaisOrdem CalculaTotaisOrdem(const std::vector<ItemTotais>& Itens) {
    // The rates that tell the groups apart; an empty rate is a group of its own.
    using Chave = std::tuple<std::optional<double>, std::optional<double>, std::optional<double>>;
    struct Grupo {
        std::int64_t pauta = 0;  // millionths
        std::optional<double> icms, funrural, desconto;
    };
    // An empty optional is a different key from one holding 0, so an item without a rate never
    // shares a group with an item whose rate is zero. The tax step below relies on that
    // difference.
    std::map<Chave, Grupo> grupos;
    // Integer sums are exact, which is what makes the result independent of item order; adding
    // doubles here would lose that.
    std::int64_t total = 0;
    std::int64_t pauta = 0;
    double cabecas = 0;
    for (const ItemTotais& i : Itens) {
        // The state list price wins whenever it is present, even when it is 0. The item's own
        // price is used only if the list has none, and with neither the item adds nothing to the
        // reference value.
        const long double porCabeca = i.valorPautaLista ? *i.valorPautaLista : i.valorPautaItem.value_or(0);
        const std::int64_t pautaItem = milionesimos(static_cast<long double>(i.quantidade) * porCabeca);
        // The cast on the first factor keeps the whole product in long double until it is rounded
        // to millionths. For 10 heads of weight 18.5 at 300.00, this adds 55500 in millionths.
        total += milionesimos(static_cast<long double>(i.pesoMedio) * i.valorArroba * i.quantidade);
        pauta += pautaItem;
        cabecas += i.quantidade;
        Grupo& g = grupos[Chave{i.aliquotaIcms, i.aliquotaFunrural, i.descontoIcms}];
        g.pauta += pautaItem;
        // Each item of the group writes the same three rates, since they are the key that selected
        // the group.
        g.icms = i.aliquotaIcms;
        g.funrural = i.aliquotaFunrural;
        g.desconto = i.descontoIcms;
    }
    TotaisOrdem t;
    t.valorTotal = centavosDe(total);
    t.valorPauta = centavosDe(pauta);
    t.cabecas = cabecas;
    long double icms = 0, funrural = 0;
    for (const auto& [chave, g] : grupos) {
        // Back from millionths to currency units, because the percentages below apply to the plain
        // amount.
        const long double base = static_cast<long double>(g.pauta) / 1e6L;
        // Without a price-list row (no DESCONTO_ICMS) or without the state's rate there is no ICMS.
        if (g.icms && g.desconto) {
            // The stored figure is the percentage of the tax that remains due, and 0 means no
            // reduction. With a base of 1000.00 and a rate of 12, a value of 50 gives 60.00, while
            // 0 gives the full 120.00.
            const long double parte = *g.desconto == 0 ? 1.0L : static_cast<long double>(*g.desconto) / 100;
            icms += emCentavos(base * *g.icms / 100 * parte);
        }
        // Funrural needs only its own rate, so it is charged even where ICMS is skipped. Rounding
        // happens per group: two groups of 0.005 each give 0.02, where a single rounding of their
        // sum would give 0.01.
        if (g.funrural) funrural += emCentavos(base * *g.funrural / 100);
    }
    // Sums of whole cents: the binary sum is brought back to its cents.
    t.valorIcms = emCentavos(icms);
    t.valorFunrural = emCentavos(funrural);
    return t;
}

// The state is reached from the property through its postal code and city, and a break anywhere in
// that chain leaves the rates and list price null without losing the item. The totals count on at
// most one price-list row per species and state, as a second match would repeat the item.
// LeItensTotais looks columns up by these aliases, so rename both together.
std::string SqlTotais() {
    return "/*PRG# 3362*/\n"
           "select i.id_item_ordem_compra_gado, i.id_especie_gado, i.quantidade, i.peso_medio, i.valor_arroba,\n"
           "       i.valor_pauta as valor_pauta_item, pa.valor as valor_pauta_lista, pa.desconto_icms,\n"
           "       es.uf, es.aliquota_icms_gado, pr.aliquota_funrural\n"
           "  from orbek_pec.item_ordem_compra_gado i\n"
           "  left join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = i.id_ordem_compra_gado\n"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
           "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
           "  left join orbek_mat.estado es on es.uf = ci.uf\n"
           "  left join orbek_pec.pauta_compra_gado pa on pa.id_especie_gado = i.id_especie_gado and pa.uf = es.uf\n"
           " where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           " order by i.id_item_ordem_compra_gado";
}

// A closed dataset gives an empty list, which CalculaTotaisOrdem turns into zero totals. The loop
// leaves the dataset's cursor at the end.
std::vector<ItemTotais> LeItensTotais(db::DataSet& Q_Totais) {
    std::vector<ItemTotais> itens;
    if (!Q_Totais.Active()) return itens;
    for (Q_Totais.First(); !Q_Totais.Eof(); Q_Totais.Next()) {
        ItemTotais i;
        // Missing quantities, weights and unit values become 0, but the prices and rates below
        // stay empty, because for them null and 0 lead to different totals.
        i.quantidade = opcionalDe(Q_Totais, "QUANTIDADE").value_or(0);
        i.pesoMedio = opcionalDe(Q_Totais, "PESO_MEDIO").value_or(0);
        i.valorArroba = opcionalDe(Q_Totais, "VALOR_ARROBA").value_or(0);
        i.valorPautaItem = opcionalDe(Q_Totais, "VALOR_PAUTA_ITEM");
        i.valorPautaLista = opcionalDe(Q_Totais, "VALOR_PAUTA_LISTA");
        i.descontoIcms = opcionalDe(Q_Totais, "DESCONTO_ICMS");
        i.aliquotaIcms = opcionalDe(Q_Totais, "ALIQUOTA_ICMS_GADO");
        i.aliquotaFunrural = opcionalDe(Q_Totais, "ALIQUOTA_FUNRURAL");
        itens.push_back(i);
    }
    return itens;
}

// ---- Live weight ----

PesoVivoOrdem CalculaPesoVivoOrdem(double PesoOrigem, double RendimentoNegociado, double PesoAbate, double Cabecas,
                                   double PesoLiquidoBalancao) {
    PesoVivoOrdem p;
    // Both per-head figures divide by this count, so the function leaves with zeros before
    // reaching them.
    if (Cabecas <= 0) return p;
    p.rendimentoReal = PesoOrigem == 0 ? 0 : PesoAbate / PesoOrigem * 100;
    // With 5000 at origin, 4800 on the scale and 10 heads, the loss is 20.00 per head. A scale
    // weight above the origin gives a negative figure.
    p.quebraPesoViagemCb = emCentavos((static_cast<long double>(PesoOrigem) - PesoLiquidoBalancao) / Cabecas);
    // Positive means the slaughter weight fell short of the negotiated yield, negative means it
    // went beyond. 5000 at 52.47 % expects 2623.5; with 2600 weighed and 10 heads, that is 2.35
    // per head.
    p.quebraSobraCb =
        emCentavos((static_cast<long double>(PesoOrigem) * RendimentoNegociado / 100 - PesoAbate) / Cabecas);
    return p;
}

std::string SqlTotaisNegociacaoPesoVivo() {
    // An aggregate without group by returns a row even when nothing matches, and the having clause
    // removes it. The max only satisfies the aggregate, as all the joined rows belong to the same
    // order. The coalesce on each half keeps a carcass with one missing weight in the sum.
    return "/*PRG# 3362*/\n"
           "select sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as peso_abate, count(*) as cabecas,\n"
           "       max(o.peso_liquido_balancao) as peso_liquido_balancao\n"
           "  from orbek_pec.carcaca_pesagem c\n"
           "  join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           " where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           "having count(*) > 0";
}

PesoVivoLote CalculaPesoVivoLote(double PesoFazenda, double DescontoQuilos, double PesoAbate) {
    PesoVivoLote p;
    // A discount larger than the farm weight leaves a negative net weight here; the check on the
    // net weight below then keeps the yield at 0.
    p.pesoFazendaLiquido = PesoFazenda > 0 ? PesoFazenda - DescontoQuilos : 0;
    // A farm weight of 5000 less 50 gives 4950 net, and 2600 slaughtered yields 52.53.
    if (PesoFazenda > 0 && PesoAbate > 0 && p.pesoFazendaLiquido > 0)
        p.rendimento = Arredonda(PesoAbate / p.pesoFazendaLiquido * 100, 2);
    return p;
}

// The inner select names the sums so the outer one can reuse them in its formulas. Discounts and
// carcass weights come from separate subselects because joining both to the batch would multiply
// the rows and inflate each sum. The guards repeat those of CalculaPesoVivoLote, so a change to
// either formula has to be made in both. The parameter is ID_ORDEM_COMPRA, not the
// ID_ORDEM_COMPRA_GADO used by the other queries.
std::string SqlLoteAbateNegociacao() {
    // The real yield in hundredths with halves to even on the double, as CalculaPesoVivoLote.
    return "/*PRG# 3362*/\n"
           "select x.*,\n"
           "       case when coalesce(x.peso_fazenda, 0) > 0 then x.peso_fazenda - x.desconto_quilos else 0 end\n"
           "         as peso_fazenda_liquido,\n"
           "       case when coalesce(x.peso_fazenda, 0) > 0 and x.peso_abate > 0\n"
           "                 and x.peso_fazenda - x.desconto_quilos > 0\n"
           "            then round(x.peso_abate / (x.peso_fazenda - x.desconto_quilos) * 100 * 100) / 100\n"
           "            else 0 end::double precision as rendimento\n"
           "  from (select l.id_lote_abate, l.sequencia, l.data,\n"
           "               pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, l.id_lote_abate) as especie,\n"
           "               l.peso_fazenda,\n"
           "               coalesce((select sum(oc.desconto_quilos) from orbek_pec.registro_abate ra\n"
           "                           join orbek_pec.registro_abate_ocorrencia oc\n"
           "                             on oc.id_registro_abate = ra.id_registro_abate\n"
           "                          where ra.id_lote_abate = l.id_lote_abate), 0)::double precision\n"
           "                 as desconto_quilos,\n"
           "               coalesce((select sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0))\n"
           "                           from orbek_pec.carcaca_pesagem c\n"
           "                          where c.id_lote_abate = l.id_lote_abate), 0)::double precision as peso_abate,\n"
           "               l.rendimento_negociado, l.data_liberacao_fat\n"
           "          from orbek_pec.lote_abate l\n"
           "         where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA::double precision) x\n"
           " order by x.sequencia, x.id_lote_abate";
}

// The row is found by the key's OLD_ value, and only the two negotiated columns change.
std::string SqlModificaLoteAbateNegociacao() {
    return "update orbek_pec.lote_abate\n"
           "   set peso_fazenda = :PESO_FAZENDA, rendimento_negociado = :RENDIMENTO_NEGOCIADO\n"
           " where id_lote_abate = :OLD_ID_LOTE_ABATE";
}

// Asks the database at the time of the call instead of relying on a loaded row. An id with no
// batch gives false, the same as a batch not yet released.
bool LoteNegociacaoLiberado(double IdLoteAbate) {
    db::Query q;
    q.SQL().Add("select 1 from orbek_pec.lote_abate where id_lote_abate = :ID::double precision");
    q.SQL().Add("   and data_liberacao_fat is not null");
    q.ParamByName("ID").setAsFloat(IdLoteAbate);
    q.Open();
    return !q.IsEmpty();
}

// ---- Daily cash authority ----

BotoesLoteAlcada RegraBotoesLoteAlcada(bool AlcadaAtiva, bool HaLote, double Quantidade, bool TemPrecos,
                                       const std::string& SituacaoLote) {
    BotoesLoteAlcada b;
    // With the switch off or no batch, the defaults stand: both buttons hidden and disabled.
    if (!AlcadaAtiva || !HaLote) return b;
    // Enabling does not depend on the situation, so a batch in neither "A" nor "C" can be enabled
    // here and still show no button.
    b.habilitados = Quantidade == 0 && !TemPrecos;
    b.cancelaVisivel = SituacaoLote == "A";
    b.retornaVisivel = SituacaoLote == "C";
    return b;
}

// The time of day is cut from either date, so the result is a whole day.
std::optional<db::DateTime> InicioDisponibilidadeCaixa(const db::Value& Vencimento, const db::Value& DataAbate) {
    if (!Vencimento.isNullOrEmpty()) return Vencimento.toDateTime().date();
    if (!DataAbate.isNullOrEmpty()) return DataAbate.toDateTime().date();
    return std::nullopt;
}

// ---- Negotiation ----

std::optional<std::string> VerificaDiasPrazo(const db::Value& Dias) {
    // Zero and negative days get the same message as an empty field.
    if (Dias.isNullOrEmpty() || Dias.toDouble() <= 0) return std::string(msg_negociacao::PrazoPagamento);
    return std::nullopt;
}

bool PrecoNegociadoAcimaTabela(double Negociado, double Tabela, double Tolerancia) {
    // The comparison is left to SituacaoPrecoTabela, so this answer follows the item rules; any
    // code other than "AM" counts as not above.
    return SituacaoPrecoTabela(Negociado, Tabela, Tolerancia).codigo == "AM";
}

// ---- Sale contracts ----

std::string SqlContratoVenda() {
    // The contract itself is an inner join, so a link whose contract is gone is not listed, while
    // a missing index, client or trader only leaves its columns null or on the default mask.
    // Situation and type codes outside the lists show as empty text.
    return "/*PRG# 3362*/\n"
           "select oc.id_ordem_compra_gado_contrato, oc.id_ordem_compra_gado, oc.id_contrato,\n"
           "       c.descricao, c.data, c.valor,\n"
           "       case c.situacao when 1 then 'Ag. Liberação' when 2 then 'Em Produção' when 3 then 'Suspenso'\n"
           "                       when 4 then 'Concluído' else '' end as descricao_situacao,\n"
           "       case c.tipo when 'I' then 'Consumo Interno' when 'E' then 'Exportação' else '' end as descricao_tipo,\n"
           "       coalesce(i.mascara, ',0.00') as mascara, cl.nome as cliente, tr.nome as trader\n"
           "  from orbek_pec.ordem_compra_gado_contrato oc\n"
           "  join orbek_pcp.contrato c on c.id_contrato = oc.id_contrato\n"
           "  left join orbek_fin.indice i on i.codigo_indice = c.codigo_indice\n"
           "  left join orbek_ven.entidade cl on cl.id_entidade = c.id_entidade_cliente\n"
           "  left join orbek_ven.entidade tr on tr.id_entidade = c.id_entidade_trader\n"
           " where oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           " order by oc.id_contrato, oc.id_ordem_compra_gado_contrato";
}

std::string SqlInsereContratoVenda() {
    // The link's own id is a parameter, so the caller must have it before inserting.
    return "insert into orbek_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, id_ordem_compra_gado,\n"
           "       id_contrato)\n"
           "values (:ID_ORDEM_COMPRA_GADO_CONTRATO, :ID_ORDEM_COMPRA_GADO, :ID_CONTRATO)";
}

std::string SqlModificaContratoVenda() {
    // The key is matched by its OLD_ value and is not itself updated; only the order and contract
    // it ties together can change.
    return "update orbek_pec.ordem_compra_gado_contrato\n"
           "   set id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO, id_contrato = :ID_CONTRATO\n"
           " where id_ordem_compra_gado_contrato = :OLD_ID_ORDEM_COMPRA_GADO_CONTRATO";
}

std::string SqlExcluiContratoVenda() {
    return "delete from orbek_pec.ordem_compra_gado_contrato\n"
           " where id_ordem_compra_gado_contrato = :OLD_ID_ORDEM_COMPRA_GADO_CONTRATO";
}

}  // namespace orbek
