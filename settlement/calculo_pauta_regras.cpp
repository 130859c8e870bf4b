/*
 * Builds the statements that price cattle lots from a state's price list, runs them, and saves the
 * chosen figures to the settlement and its entry note. The Sql functions build on the common table
 * expressions of baseRows, except the romaneio value, which stands alone. The Parametriza
 * functions set the text and bind it but leave opening to the caller. LeFontePauta then turns an
 * open result into a plain structure, and AtualizaAcertoPauta writes it in one transaction. In the
 * lot scope the lots come from orbek.clausula_in under key 0, so that list must be filled before a
 * query is opened.
 */
#include "settlement/calculo_pauta_regras.h"

#include "platform/db/database.h"
#include "settlement/consulta_acerto.h"
#include "settlement/transacao_acerto.h"

#include "platform/db/errors.h"

namespace orbek {

namespace {

// Every figure is worked in numeric, as the original database's decimal numbers are, so that a
// truncation to cents never loses a cent to a binary fraction (300 × 0.88 is 264, not 263.99).
const char* const kLotesEscopo = "(select c.numero from orbek.clausula_in c where c.chave = 0)";

// Gives the condition that follows "where", with its leading space. The order form reads ordem
// from par, so a statement using it must define par with that column.
std::string escopoLotes(EscopoPauta e) {
    return e == EscopoPauta::Lote ? std::string(" l.id_lote_abate in ") + kLotesEscopo
                                  : " l.id_ordem_compra_gado = (select ordem from par)";
}

// The parameters once, as numbers, and the base rows: the lots' price rows with their species,
// order, price list of the state, company and the ICMS rates of the producer notes.
std::string baseRows(EscopoPauta e, bool ComData, bool Calculo) {
    // Each value is cast and named once here, and the rest of the statement reads it from par;
    // null numbers become 0. Later text uses the short names: f Funrural rate, r romaneio value, a
    // advance, d whether Funrural is shown separately.
    std::string s = "with par as (select coalesce(:ALIQUOTA_FUNRURAL::numeric, 0) as f,"
                    " coalesce(:VALOR_ROMANEIO::numeric, 0) as r, :UF::varchar as uf,"
                    " coalesce(:SITUACAO::integer, 0) as situacao, coalesce(:ADIANTAMENTO::numeric, 0) as a,"
                    " coalesce(:DESTACA_FUNRURAL::numeric, 0) as d,";
    // The id that the scope does not use is a typed null, so par has both columns either way. Only
    // the id in use becomes a parameter, and parametrosComuns has to bind that same one.
    s += e == EscopoPauta::Ordem ? " :ID_ORDEM_COMPRA_GADO::double precision as ordem, null::double precision as entidade"
                                 : " null::double precision as ordem, :ID_ENTIDADE::double precision as entidade";
    // The optional parameters exist in the text only under these flags; the Parametriza functions
    // must bind exactly the same set.
    if (ComData) s += ", :DATA::varchar as data";
    if (Calculo) s += ", coalesce(:EMBUTIR::numeric, 0) as e, coalesce(:DIFERENCA::numeric, 0) as dif";
    // Finds the ICMS rates by state of the rural property and by order, from producer notes that
    // have at least one item. The distinct keeps several notes with the same rate, state and order
    // from multiplying the price rows joined to them.
    s += "),"
         " icms as (select distinct nfp.aliquota_icms, ci.uf, nfp.id_ordem_compra_gado"
         "   from orbek_pec.nota_fiscal_produtor nfp"
         "   join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = nfp.id_propriedade_rural"
         "   join orbek_fin.cep cp on cp.cep = pr.cep"
         "   join orbek_fin.cidade ci on ci.codigo_cidade = cp.codigo_cidade"
         "  where exists (select 1 from orbek_pec.item_nota_fiscal_produtor inf"
         "                 where inf.id_nota_fiscal_produtor = nfp.id_nota_fiscal_produtor)";
    s += e == EscopoPauta::Ordem ? "    and nfp.id_ordem_compra_gado = (select ordem from par)),"
                                 : "    and nfp.id_entidade = (select entidade from par)),";
    // The joins are inner ones: a price row shows up only if its species has a list price in the
    // chosen state and the order has a producer note from that state. The price comes from
    // especie_pauta, while grouping and description use id_especie_gado_nota.
    s += " base as (select lp.id_lote_abate, lp.id_especie_gado_nota, eg.descricao, nvl(o.funrural_livre, 0) as funrural_livre,"
         "   nvl(p.valor, 0)::numeric as valor, nvl(icms.aliquota_icms, 0)::numeric as aliquota_icms, emp.uf as uf_empresa,"
         "   nvl(lp.quantidade, 0)::numeric as quantidade, nvl(lp.quantidade_acerto, 0)::numeric as quantidade_acerto"
         "   from orbek_pec.lote_abate_preco lp"
         "   join orbek_pec.lote_abate l on l.id_lote_abate = lp.id_lote_abate"
         "   join orbek_pec.especie_gado eg on eg.id_especie_gado = lp.id_especie_gado_nota"
         "   join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"
         "   join orbek_pec.pauta_compra_gado p on p.id_especie_gado = lp.especie_pauta and p.uf = (select uf from par)"
         "   join orbek_fis.empresa emp on emp.codigo_empresa = o.codigo_empresa"
         "   join icms on icms.uf = p.uf and icms.id_ordem_compra_gado = o.id_ordem_compra_gado"
         "  where";
    s += escopoLotes(e) + "),";
    // Groups by species and price (by lot too in the lot scope); the count of a species takes
    // also the groups without heads, which are then dropped.
    const std::string chaveGrupo = std::string("b.id_especie_gado_nota, b.descricao, b.funrural_livre, b.valor,"
                                               " b.aliquota_icms, b.uf_empresa") +
                                   (e == EscopoPauta::Lote ? ", b.id_lote_abate" : "");
    // Situation 1 takes the settled heads, otherwise those still open: with 20 heads and 8
    // settled, 8 or 12. The window count runs after the grouping, so it counts a species' groups,
    // not its price rows. The species price v is a plain average over those groups, not weighted
    // by heads: two groups with heads at 300 and 320 give 620 / 2 = 310.
    s += " grupos as (select " + chaveGrupo +
         ", sum(case when (select situacao from par) = 1 then b.quantidade_acerto"
         "          else b.quantidade - b.quantidade_acerto end) as quantidade,"
         "   count(*) over (partition by b.id_especie_gado_nota) as contagem"
         "   from base b group by " + chaveGrupo + "),"
         " especies as (select g.id_especie_gado_nota, g.descricao, g.funrural_livre, g.aliquota_icms as i,"
         "   g.uf_empresa as c, sum(g.quantidade) as q, sum(g.valor) / max(g.contagem) as v"
         "   from grupos g where g.quantidade <> 0"
         "  group by g.id_especie_gado_nota, g.descricao, g.funrural_livre, g.aliquota_icms, g.uf_empresa),"
         " linhas as (select sp.*,";
    // Without the date the surcharge is a constant 0, so the same column u exists in both forms
    // and the price formula needs no second version.
    s += ComData ? " nvl(ac.valor_acrescimo, 0)::numeric as u," : " 0::numeric as u,";
    // The windows repeat the totals on each row. ICMS is the gross less the net: a price of 300,
    // 10 heads and 12 percent give 3000 - 264 * 10 = 360. One copy is cut to cents for display and
    // totals, the other stays exact for the Funrural of the calculation. The left join keeps the
    // rows when the state is not registered, with a null region.
    s += "   est.codigo_regiao_uf as g, count(*) over () as n,"
         "   trunc(sum(sp.v * sp.q - (sp.v - sp.v * sp.i / 100) * sp.q) over (), 2) as icms,"
         "   sum(sp.v * sp.q - (sp.v - sp.v * sp.i / 100) * sp.q) over () as icms_exato"
         "   from especies sp"
         "   left join orbek_mat.estado est on est.uf = (select uf from par)";
    // Dates are compared as DD/MM/YYYY text, so the DATA parameter must have that form. A species
    // without a surcharge on that day keeps its row, with 0.
    if (ComData)
        s += "   left join orbek_pec.acrescimo_pauta ac on ac.id_especie_gado = sp.id_especie_gado_nota"
             "        and to_char(ac.data, 'DD/MM/YYYY') = (select data from par)";
    s += ")";
    return s;
}

// The three-case Funrural deduction of a row total x: which case applies.
const char* const kDeduz =
    "case when x.c = 'SP' and nvl(x.g, ' ') = 'DE' then (case when (select d from par) = 1 then 0 else 1 end)"
    "     when x.c = 'SP' then 0"
    "     else (case when (select d from par) = 1 then 0 else 2 end) end";

} // namespace

// Each price row is rounded to cents before the sum, and the advance is taken off once at the end:
// 480 * 300 / 15 gives 9600. Without rows the sum is 0 and the result is the advance negated. The
// order parameter stays in the text in the lot scope too, so callers bind the same two parameters
// for both.
std::string SqlValorRomaneio(EscopoPauta Escopo) {
    std::string s =
        "/*PRG# 3294*/ with par as (select :ID_ORDEM_COMPRA_GADO::double precision as ordem)"
        " select (nvl(sum(round((nvl(lp.peso_liquido, 0)::numeric * nvl(lp.valor_unitario, 0)::numeric) / 15, 2)), 0)"
        "         - nvl(:ADIANTAMENTO_COMPRA::numeric, 0))::double precision as valor_romaneio"
        "   from orbek_pec.lote_abate_preco lp"
        "   join orbek_pec.lote_abate l on l.id_lote_abate = lp.id_lote_abate"
        "  where";
    return s + escopoLotes(Escopo);
}

// Each step is a table expression of its own, since a select cannot use an alias it defines
// itself. The case from kDeduz drives the deduction: 1 adds to the row an equal share of the ICMS
// before applying the rate, 2 adds the whole ICMS, 0 deducts nothing. Inside the steps y.a is the
// unit price, while "select a from par" is the advance.
std::string SqlValoresPauta(EscopoPauta Escopo, bool ComAcrescimo) {
    std::string s = "/*PRG# 3294*/ " + baseRows(Escopo, ComAcrescimo, false);
    // One species, price 300, ICMS 12 percent, 10 heads, no surcharge: unit 264, row total 2640,
    // ICMS 360. In case 2 at 2.25 percent the row loses 3000 * 2.25 / 100 = 67.50 and becomes
    // 2572.50, so the unit shown is 257.25 and the subtotal 2932.50. With a romaneio of 3100 and
    // no advance, the romaneio less Funrural is 3032.50 and the difference is 100.
    s += ", valores as (select x.*, trunc(x.v - x.v * x.i / 100 + x.u, 2) as a, " + std::string(kDeduz) +
         " as caso from linhas x),"
         " totais as (select y.*, y.a * y.q as t from valores y),"
         " deduzidos as (select z.*, case z.caso when 1 then z.t - (z.t + z.icms / z.n) * (select f from par) / 100"
         "                                    when 2 then z.t - (z.t + z.icms) * (select f from par) / 100"
         "                                    else z.t end as t1 from totais z),"
         " somas as (select w.*, sum(w.t) over () as st, sum(w.t1) over () as st1 from deduzidos w),"
         " figuras as (select k.*, trunc((k.st + k.icms) * (select f from par) / 100, 2) as fv,"
         "   trunc((k.st1 + k.icms) * (select f from par) / 100, 2) as f2 from somas k)"
         " select m.id_especie_gado_nota, m.descricao, m.q::double precision as quantidade, m.v::double precision as valor,"
         "   m.i::double precision as aliquota_icms,"
         "   (case when m.caso = 0 then m.a else trunc(m.t1 / m.q, 2) end)::double precision as \"VALOR APURADO\","
         "   m.t1::double precision as \"VALOR TOTAL\", m.icms::double precision as \"VALOR ICMS\","
         "   m.fv::double precision as \"VALOR FUNRURAL\", (m.st1 + m.icms)::double precision as subtotal,"
         "   (m.st1 + m.icms - case when (select d from par) = 1 then m.f2 else 0 end - (select a from par))::double precision"
         "     as \"TOTAL LIQUIDO\","
         "   (case when m.funrural_livre = 0 then (select r from par) - m.fv else (select r from par) end)::double precision"
         "     as \"TOTAL ROMANEIO\","
         "   (case when m.funrural_livre = 0"
         "         then ((select r from par) - m.fv) - (m.st1 + m.icms - xx.x - (select a from par))"
         "         else (select r from par) - (m.st + m.icms - xx.x - (select a from par)) end)::double precision as diferenca,"
         "   (select f from par)::double precision as \"ALIQUOTA FUNRURAL\","
         "   (select a from par)::double precision as adiantamento, m.u::double precision as valor_acrescimo"
         "   from figuras m"
         "  cross join lateral (select case when m.c = 'SP' and nvl(m.g, ' ') <> 'DE' then m.f2"
         "                                  when (select d from par) = 1 then m.f2 else 0 end as x) xx"
         "  order by m.descricao, m.id_especie_gado_nota";
    return s;
}

// Sums over the same base rows as the pricing, so a price row dropped by the joins there is not
// counted here either. The situation does not matter: settled heads are summed in both cases.
std::string SqlCabecasAcertadas(EscopoPauta Escopo) {
    return "/*PRG# 3294*/ " + baseRows(Escopo, false, false) +
           " select nvl(sum(b.quantidade_acerto), 0)::double precision as total_cabecas from base b";
}

// Spreads part of the difference over the heads and prices each species again with it. Unlike
// SqlValoresPauta, it cuts the row total to cents instead of the unit price, and it has no
// surcharge.
std::string SqlCalculoPauta(EscopoPauta Escopo) {
    std::string s = "/*PRG# 3294*/ " + baseRows(Escopo, false, true);
    // Embedding 50 percent of a difference of 100 over 10 settled heads gives 5 a head. At 300
    // with 12 percent ICMS, those 10 heads go from 2640 to 2690, or 269 each when nothing is
    // deducted. The nullif turns zero settled heads into null, so the division gives null instead
    // of an error and the embedded columns come out null. Funrural is worked on the exact product
    // and ICMS sums and cut to cents only at the end.
    s += ", cabecas as (select nullif(sum(b.quantidade_acerto), 0) as h from base b),"
         " valores as (select x.*, cb.h, " + std::string(kDeduz) + " as caso,"
         "   trunc((x.v - x.v * x.i / 100) * x.q, 2) as t,"
         "   ((select e from par) * (select dif from par) / 100) / cb.h as epc"
         "   from linhas x cross join cabecas cb),"
         " embutidos as (select y.*, trunc(y.epc, 2) * y.q + y.t as te,"
         "   sum(y.epc * y.q + (y.v - y.v * y.i / 100) * y.q) over () as produtos from valores y),"
         " deduzidos as (select z.*,"
         "   case z.caso when 1 then z.t - (z.t + z.icms / z.n) * (select f from par) / 100"
         "               when 2 then z.t - (z.t + z.icms) * (select f from par) / 100 else z.t end as t1,"
         "   case z.caso when 1 then z.te - (z.te + z.icms / z.n) * (select f from par) / 100"
         "               when 2 then z.te - (z.te + z.icms) * (select f from par) / 100 else z.te end as te1"
         "   from embutidos z),"
         " unitarios as (select w.*, trunc(w.te1 / w.q, 2) as ue from deduzidos w),"
         " somas as (select k.*, sum(k.ue * k.q) over () as sue,"
         "   trunc((k.produtos + k.icms_exato) * (select f from par) / 100, 2) as fc from unitarios k)"
         " select m.id_especie_gado_nota, m.descricao, m.q::double precision as quantidade,"
         "   m.v::double precision as \"VALOR UNITARIO PAUTA\", m.i::double precision as aliquota_icms,"
         "   m.icms::double precision as \"VALOR ICMS\", m.t1::double precision as \"VALOR TOTAL\","
         "   trunc((select e from par) * (select dif from par) / 100, 2)::double precision as \"A EMBUTIR\","
         "   trunc(m.epc, 2)::double precision as \"EMBUTIR POR CABECA\","
         "   m.ue::double precision as \"VALOR UNITARIO EMBUTIDO\", (m.ue * m.q)::double precision as \"VALOR TOTAL EMBUTIDO\","
         "   trunc(m.produtos, 2)::double precision as \"VALOR DOS PRODUTOS NF\","
         "   m.fc::double precision as \"VALOR FUNRURAL\", (m.sue + m.icms)::double precision as subtotal,"
         "   (m.sue + m.icms - case when (select d from par) = 1 then m.fc else 0 end - (select a from par))::double precision"
         "     as \"TOTAL LIQUIDO\","
         "   (case when m.funrural_livre = 0"
         "         then ((select r from par) - m.fc) - (m.sue + m.icms - case when (select d from par) = 1 then m.fc else 0 end"
         "               - (select a from par))"
         "         else (select r from par) - (m.sue + m.icms - case when (select d from par) = 1 then m.fc else 0 end"
         "               - (select a from par)) end)::double precision as np,"
         "   (select f from par)::double precision as \"ALIQUOTA FUNRURAL\","
         "   (select a from par)::double precision as adiantamento, m.h::double precision as total_cabecas"
         "   from somas m"
         "  order by m.descricao, m.id_especie_gado_nota";
    return s;
}

namespace {

// Binds what par declares in each form of baseRows; a new common parameter there has to be bound
// here too. Call it after the text is set, because the names come from the text.
void parametrosComuns(db::Query& q, const ParametrosPauta& p) {
    q.ParamByName("ALIQUOTA_FUNRURAL").setAsFloat(p.AliquotaFunrural);
    q.ParamByName("VALOR_ROMANEIO").setAsFloat(p.ValorRomaneio);
    q.ParamByName("UF").setAsString(p.UF);
    q.ParamByName("SITUACAO").setAsInteger(p.Situacao);
    q.ParamByName("ADIANTAMENTO").setAsFloat(p.Adiantamento);
    q.ParamByName("DESTACA_FUNRURAL").setAsFloat(p.DestacaFunrural);
    if (p.Escopo == EscopoPauta::Ordem)
        q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(p.IdOrdemCompraGado);
    else
        q.ParamByName("ID_ENTIDADE").setAsFloat(p.IdEntidade);
}

} // namespace

// Closes the query before replacing its text and leaves it closed; the caller opens it.
void ParametrizaValorRomaneio(db::Query& q, EscopoPauta Escopo, double IdOrdemCompraGado, double AdiantamentoCompra) {
    q.Close();
    q.SQL().setText(SqlValorRomaneio(Escopo));
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    q.ParamByName("ADIANTAMENTO_COMPRA").setAsFloat(AdiantamentoCompra);
}

void ParametrizaValoresPauta(db::Query& q, const ParametrosPauta& p, bool ComAcrescimo) {
    q.Close();
    q.SQL().setText(SqlValoresPauta(p.Escopo, ComAcrescimo));
    parametrosComuns(q, p);
    // DATA is in the text only with the surcharge, so the same flag must drive both the text and
    // this binding.
    if (ComAcrescimo) q.ParamByName("DATA").setAsString(p.Data);
}

// Embutir is a percentage of Diferenca, not an amount: 50 with a difference of 100 embeds 50.
void ParametrizaCalculo(db::Query& q, const ParametrosPauta& p, double Embutir, double Diferenca) {
    q.Close();
    q.SQL().setText(SqlCalculoPauta(p.Escopo));
    parametrosComuns(q, p);
    q.ParamByName("EMBUTIR").setAsFloat(Embutir);
    q.ParamByName("DIFERENCA").setAsFloat(Diferenca);
}

// The count uses neither the date nor the embedding values, so the common parameters are the full
// set.
void ParametrizaCabecasAcertadas(db::Query& q, const ParametrosPauta& p) {
    q.Close();
    q.SQL().setText(SqlCabecasAcertadas(p.Escopo));
    parametrosComuns(q, p);
}

double ValorRomaneioEscopo(EscopoPauta Escopo, double IdOrdemCompraGado, double AdiantamentoCompra) {
    db::Query q;
    ParametrizaValorRomaneio(q, Escopo, IdOrdemCompraGado, AdiantamentoCompra);
    q.Open();
    // An empty result and a null both read as 0.
    return q.IsEmpty() || q.Fields(0).isNull() ? 0 : q.Fields(0).asFloat();
}

double CabecasAcertadas(const ParametrosPauta& p) {
    db::Query q;
    ParametrizaCabecasAcertadas(q, p);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? 0 : q.Fields(0).asFloat();
}

// When the company deducts by rate, the entity type picks between its two rates. Otherwise the
// type is not looked at: the box gives 2.3 to a legal entity as well, whereas
// AliquotaFunruralAcerto gives 0 there.
double AliquotaFunruralPauta(const EscolhaAliquotaPauta& e) {
    if (e.UtilizaAliquotaDesconto != 0)
        return e.TipoEntidade == "F" ? e.FunruralPessoaFisica : e.FunruralPessoaJuridica;
    return e.Utiliza23 ? 2.3 : e.AliquotaConfigurada;
}

double AliquotaFunruralConsultas(double ValorCalc, const std::string& TipoEntidade) {
    return TipoEntidade == "F" ? ValorCalc : 0;
}

// Reduces the stored flag to 0 or 1: null, a missing lot and a value other than 1 give 0.
int IntegralLotePauta(double IdLoteAbate) {
    return NumeroConsultaAcerto("/*PRG# 3294*/ select nvl(integral, 0) from orbek_pec.lote_abate"
                                " where id_lote_abate = :LOTE::double precision",
                                {{"LOTE", db::Value(IdLoteAbate)}}) == 1
               ? 1
               : 0;
}

// A current situation of 1 is kept without a query. Otherwise the lot's totals are compared: 20
// heads with 8 settled give 1, 20 with 20 give 0. A lot without price rows compares 0 with 0 and
// also gives 0.
int SituacaoAbertura(double IdLoteAbate, int SituacaoAtual) {
    if (SituacaoAtual == 1) return 1;
    db::Query q;
    AbreConsultaAcerto(q,
                       "/*PRG# 3294*/ select nvl(sum(quantidade), 0) as quantidade, nvl(sum(quantidade_acerto), 0) as acerto"
                       "  from orbek_pec.lote_abate_preco where id_lote_abate = :LOTE::double precision",
                       {{"LOTE", db::Value(IdLoteAbate)}});
    if (q.IsEmpty()) return 0;
    return q.FieldByName("QUANTIDADE").asFloat() != q.FieldByName("ACERTO").asFloat() ? 1 : 0;
}

// A single row with open heads is enough for 0, and 1 needs all rows equal. When nothing is open
// but a row has more settled than its quantity, such as 10 of 10 and 6 of 5, the situation passed
// in is kept, as it is for a lot without rows.
int SituacaoAposAtualizacao(double IdLoteAbate, int Situacao) {
    db::Query q;
    AbreConsultaAcerto(q,
                       "/*PRG# 3294*/ select count(*) as linhas,"
                       " count(*) filter (where nvl(quantidade, 0) > nvl(quantidade_acerto, 0)) as abertas,"
                       " count(*) filter (where nvl(quantidade, 0) = nvl(quantidade_acerto, 0)) as iguais"
                       "  from orbek_pec.lote_abate_preco where id_lote_abate = :LOTE::double precision",
                       {{"LOTE", db::Value(IdLoteAbate)}});
    // Counts without a group by always return one row, so no test for an empty result is needed.
    const double linhas = q.FieldByName("LINHAS").asFloat();
    if (linhas == 0) return Situacao;
    if (q.FieldByName("ABERTAS").asFloat() > 0) return 0;
    if (q.FieldByName("IGUAIS").asFloat() == linhas) return 1;
    return Situacao;
}

// Fonte must be open on the statement that matches Pauta: the price-list values when true, the
// embedding calculation when false. A closed or empty source gives a structure without lines,
// which AtualizaAcertoPauta refuses. The ids, the note, the payment forms and the expenses are not
// filled here; the caller adds them before saving.
AtualizacaoAcertoPauta LeFontePauta(db::Query& Fonte, bool Pauta) {
    AtualizacaoAcertoPauta a;
    a.Pauta = Pauta;
    if (!Fonte.Active() || Fonte.IsEmpty()) return a;
    // Reads the row the cursor is on at the time of the call, which lets the same lambda serve the
    // totals and then each line.
    auto num = [&](const char* campo) {
        const db::Field& f = Fonte.FieldByName(campo);
        return f.isNull() ? 0.0 : f.asFloat();
    };
    // Read before the scan moves the cursor. The money totals repeat on each row of the result,
    // but ALIQUOTA_ICMS belongs to a species, so the header gets the rate of the row current at
    // this moment.
    a.Subtotal = num("SUBTOTAL");
    a.ValorIcms = num("VALOR ICMS");
    a.AliquotaFunrural = num("ALIQUOTA FUNRURAL");
    a.ValorFunrural = num("VALOR FUNRURAL");
    a.Adiantamento = num("ADIANTAMENTO");
    a.TotalLiquido = num("TOTAL LIQUIDO");
    a.AliquotaIcms = num("ALIQUOTA_ICMS");
    const db::Bookmark marca = Fonte.GetBookmark();
    // Keeps the bound controls from following the scan. Both exits put the cursor back and enable
    // the controls again, since a missed call would leave the screen frozen on this source.
    Fonte.DisableControls();
    try {
        for (Fonte.First(); !Fonte.Eof(); Fonte.Next()) {
            LinhaAtualizacaoPauta l;
            l.IdEspecieGadoNota = num("ID_ESPECIE_GADO_NOTA");
            l.Quantidade = num("QUANTIDADE");
            // These column names exist in just one of the two statements, so a wrong Pauta fails
            // here. VALOR TOTAL exists in both, with different content.
            l.ValorUnitario = num(Pauta ? "VALOR APURADO" : "VALOR UNITARIO EMBUTIDO");
            l.AliquotaIcms = num("ALIQUOTA_ICMS");
            l.ValorTotal = num(Pauta ? "VALOR TOTAL" : "VALOR TOTAL EMBUTIDO");
            a.Linhas.push_back(l);
        }
    } catch (...) {
        Fonte.GotoBookmark(marca);
        Fonte.EnableControls();
        throw;
    }
    Fonte.GotoBookmark(marca);
    Fonte.EnableControls();
    return a;
}

void AtualizaAcertoPauta(const AtualizacaoAcertoPauta& a) {
    // Both refusals come before the transaction starts, so a refused call changes nothing.
    if (a.Linhas.empty()) throw Refusal(kMsgCalculoSemLinhas);
    if (a.NotaEntrada == 0) throw Refusal(kMsgAcertoSemNota);
    const db::Value nota(a.NotaEntrada);
    // The updates and procedure calls form one unit, and their order matters: each procedure works
    // on what the statements before it have left in the tables. Moving one changes the figures it
    // sees.
    EmTransacaoAcerto("atualiza_acerto_pauta", [&] {
        db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
        b.execute("/*PRG# 3294*/ call pkg_tributacao_entrada.desfaz_calculo_irrf_csll($1)", {nota});
        // As in CopiaCalculoAcerto, the column valor_bruto receives the subtotal.
        b.execute("/*PRG# 3294*/ update orbek_pec.acerto set valor_bruto = $2, icms_origem = $3, aliquota_funrural = $4,"
                  " valor_funrural = $5, valor_adiantamento = $6, valor_liquido = $7 where id_acerto = $1",
                  {db::Value(a.IdAcerto), db::Value(a.Subtotal), db::Value(a.ValorIcms), db::Value(a.AliquotaFunrural),
                   db::Value(a.ValorFunrural), db::Value(a.Adiantamento), db::Value(a.TotalLiquido)});
        // With the price list a Funrural of 0 leaves the note's existing entry as it is; with the
        // embedding calculation the value is written even when it is 0.
        if (!a.Pauta || a.ValorFunrural > 0)
            b.execute("/*PRG# 3294*/ update orbek_pec.adiantamento_nota_entrada set valor = $3"
                      " where sequencial_nota_entrada = $1 and codigo_empenho = $2::double precision",
                      {nota, a.EmpenhoFunrural, db::Value(a.ValorFunrural)});
        // The note's total takes the subtotal, and total_produtos takes the net total.
        b.execute("/*PRG# 3294*/ update orbek_mat.nota_entrada set valor_total = $2, valor_icms = $3, aliquota_icms = $4,"
                  " total_produtos = $5 where sequencial_nota_entrada = $1",
                  {nota, db::Value(a.Subtotal), db::Value(a.ValorIcms), db::Value(a.AliquotaIcms),
                   db::Value(a.TotalLiquido)});
        b.execute("/*PRG# 3294*/ call pkg_tributacao_entrada.gera_tributacao_faturamento($1, $2, 1)",
                  {nota, db::Value(a.CodigoEmpresa)});
        // Lines are matched by note and species, so the items must already exist: an update that
        // finds no row adds nothing and raises no error.
        for (const LinhaAtualizacaoPauta& l : a.Linhas)
            b.execute("/*PRG# 3294*/ update orbek_pec.item_especie_nota set quantidade = $3, valor_unitario = $4,"
                      " aliquota_icms = $5, valor_total = $6 where sequencial_nota_entrada = $1 and id_especie_gado = $2",
                      {nota, db::Value(l.IdEspecieGadoNota), db::Value(l.Quantidade), db::Value(l.ValorUnitario),
                       db::Value(l.AliquotaIcms), db::Value(l.ValorTotal)});
        // Splits the net total less expenses by each form's percentage: 10000 less 500 at 40
        // percent gives 3800. The numeric casts keep the multiplication and division decimal.
        for (const FormaPagamentoPauta& f : a.FormasPagamento)
            b.execute("/*PRG# 3294*/ update orbek_pec.acerto_forma_pagamento"
                      " set valor = (($2::numeric - $3::numeric) * $4::numeric / 100)::double precision"
                      " where id_acerto_forma_pagamento = $1",
                      {db::Value(f.IdAcertoFormaPagamento), db::Value(a.TotalLiquido), db::Value(a.ValorDespesas),
                       db::Value(f.Percentagem)});
        // Stores the situation as the lot's flag, the same column that IntegralLotePauta reads
        // back.
        b.execute("/*PRG# 3294*/ update orbek_pec.lote_abate set integral = $2 where id_lote_abate = $1",
                  {db::Value(a.IdLoteAbate), db::Value(static_cast<double>(a.SituacaoAtual))});
        // Runs last, when the note, its items and the payment forms already hold the new figures.
        b.execute("/*PRG# 3294*/ call pkg_tributacao_entrada.calcula_outros_impostos($1)", {nota});
    });
}

} // namespace orbek
