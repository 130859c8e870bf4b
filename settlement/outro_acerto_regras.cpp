/*
 * Keeps the settlements in situation 'R' of a cattle purchase order: their lists, lots, payment
 * lines, occurrences, advances, release and deletion. Lots still open to settlement are found and
 * valued first, and their values run through a totals struct that the caller passes in and gets
 * back. The net value then becomes one payment line per payment form of the order, and later
 * changes only rescale those lines. Nothing is held in memory between calls: the functions meet in
 * the database rows, mostly by settlement id. Writes go through the connection found by alias,
 * except the release, which runs on a connection the caller supplies.
 */
#include "settlement/outro_acerto_regras.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/consulta_acerto.h"
#include "settlement/faturamento_detalhe_regras.h"
#include "settlement/transacao_acerto.h"

#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>

namespace orbek {

namespace {

db::Database& bancoOutro() { return db::databaseByAlias(db::kDataBaseAlias); }

// A missing column and a null both read as 0, so callers cannot tell a misspelt field name from an
// empty value.
double numeroOutro(const db::DataSet& q, const char* campo) {
    const db::Field* f = q.FindField(campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}

} // namespace

// ---- Statements ----

std::string SqlOutroAcerto() {
    // The lots are an inner join, so a settlement is listed only if its order has a lot; property
    // and entry note may be missing. Cancelled settlements are listed too, with their flag. The
    // group by repeats the plain columns and both substr expressions: a column added to the select
    // has to be added there as well.
    return "select a.id_acerto, a.id_ordem_compra_gado, e.codigo_entidade, e.nome as proprietario, a.data, a.usuario,"
           " a.id_propriedade_rural, pr.inscricao_produtor, pr.descricao, a.sequencial_nota_entrada, n.nota_entrada,"
           " a.valor_bruto, a.icms_origem, a.aliquota_funrural, a.valor_adiantamento, a.valor_funrural,"
           " a.valor_liquido, a.valor_despesas, a.adiantamento_compra, a.encerrado,"
           " substr(pkg_lote_abate.notas_fiscais(l.id_lote_abate), 1, 70) as \"NFP\","
           " sum(a.valor_liquido) as \"Valor Total\", a.situacao_acerto, a.cancelado, a.data_icms, a.cidade_icms,"
           " a.especie_icms, substr(a.documento_icms, 1, 400) as documento_icms, a.serie_icms"
           "  from orbek_pec.acerto a"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado"
           "  join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = a.id_propriedade_rural"
           "  join orbek_pec.lote_abate l on l.id_ordem_compra_gado = o.id_ordem_compra_gado"
           "  left join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = a.sequencial_nota_entrada"
           " where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision and a.situacao_acerto = 'R'"
           " group by a.id_acerto, a.id_ordem_compra_gado, e.codigo_entidade, e.nome, a.data, a.usuario,"
           " a.id_propriedade_rural, pr.inscricao_produtor, pr.descricao, a.sequencial_nota_entrada, n.nota_entrada,"
           " a.valor_bruto, a.icms_origem, a.aliquota_funrural, a.valor_adiantamento, a.valor_funrural,"
           " a.valor_liquido, a.valor_despesas, a.adiantamento_compra, a.encerrado,"
           " substr(pkg_lote_abate.notas_fiscais(l.id_lote_abate), 1, 70), a.situacao_acerto, a.cancelado,"
           " a.data_icms, a.cidade_icms, a.especie_icms, substr(a.documento_icms, 1, 400), a.serie_icms"
           " order by a.id_acerto";
}

std::string SqlLinhasOutroAcerto() {
    // The stored valor is already net of the advance and includes the occurrence, so the gross is
    // worked back from it: a line of 900 with an advance of 100 and an occurrence of 20 shows 900
    // + 100 - 20 = 980. Empty advances and occurrences count as 0, which keeps the sum from
    // turning null.
    return "select a.id_acerto_forma_pagamento, a.id_acerto, a.codigo_forma_pagamento, f.descricao as \"Forma Pagamento\","
           " a.sequencial_especie_titulo, e.codigo_especie as \"Especie Titulo\","
           " e.descricao as \"Descrição Espécie Titulo\", a.data, a.percentagem,"
           " a.sequencial_titulo_pagar, a.codigo_empenho, em.descricao as \"Empenho\", a.situacao_pagamento, f.dias,"
           " a.valor + nvl(a.valor_adiantamento, 0) - nvl(a.valor_ocorrencia, 0) as valor_bruto,"
           " nvl(a.valor_adiantamento, 0) as valor_adiantamento, nvl(a.valor_ocorrencia, 0) as valor_ocorrencia,"
           " a.valor"
           "  from orbek_pec.acerto_forma_pagamento a"
           // Outer joins: a line whose species or commitment is not set is still listed.
           "  left join orbek_mat.forma_pagamento f on f.codigo_forma_pagamento = a.codigo_forma_pagamento"
           "  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = a.sequencial_especie_titulo"
           "  left join orbek_ger.empenho em on em.codigo_empenho = a.codigo_empenho"
           " where a.situacao_pagamento = 'R' and a.id_acerto = :ID_ACERTO::double precision"
           " order by a.id_acerto_forma_pagamento";
}

std::string SqlLotesOutroAcerto() {
    // The receipts join repeats a lot once per receipt, and distinct folds the repeats. A lot
    // received from two properties can still give two rows when species or quantity differ, since
    // both are worked out per property. The quantity adds only receipt items that are tied to the
    // lot through one of its pens.
    return "select distinct l.id_lote_abate, l.integral, o.data_abate,"
           " substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, r.id_propriedade_rural, l.id_lote_abate),"
           " 1, 200) as especie,"
           " (select sum(i.quantidade) from orbek_pec.item_recebimento_gado i"
           "   where i.id_recebimento_gado in (select r2.id_recebimento_gado from orbek_pec.recebimento_gado r2"
           "                                    where r2.id_ordem_compra_gado = o.id_ordem_compra_gado"
           "                                      and r2.id_propriedade_rural = r.id_propriedade_rural)"
           "     and exists (select 1 from orbek_pec.lote_abate_curral c where c.id_lote_abate = l.id_lote_abate"
           "                  and c.id_item_recebimento_gado = i.id_item_recebimento_gado)) as quantidade"
           "  from orbek_pec.acerto_lote al"
           "  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"
           "  left join orbek_pec.recebimento_gado r on r.id_ordem_compra_gado = o.id_ordem_compra_gado"
           " where al.id_acerto = :ID_ACERTO::double precision and l.situacao_lote = 'R'"
           "   and exists (select 1 from orbek_pec.carcaca_pesagem)"
           " order by l.id_lote_abate";
}

std::string SqlOcorrenciasOutroAcerto() {
    // The outer join keeps an occurrence whose code has no register. Its description is then
    // empty, and its type text reads 'Crédito', as for anything other than 'D'.
    return "select oa.id_ocorrencia_acerto, oa.id_acerto, oa.data, oa.codigo_ocorrencia, o.descricao,"
           " case when o.tipo = 'D' then 'Débito' else 'Crédito' end as descricao_tipo, o.tipo, oa.observacao, oa.valor"
           "  from orbek_pec.ocorrencia_acerto oa"
           "  left join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
           " where oa.id_acerto = :ID_ACERTO::double precision"
           " order by oa.id_ocorrencia_acerto";
}

std::string SqlAdiantamentosOutroAcerto() {
    // An advance is found by its own id when the row has one, and only otherwise by the payable
    // title; with neither match the type reads 'FINANCEIRO'. The commitment is padded to eight
    // digits, so code 123 starts with "00000123-". Rows match by entry note or by settlement: with
    // an empty note the first comparison matches nothing and the settlement's rows still come.
    return "select ane.id_adiantamento_nota_entrada,"
           " case when ane.codigo_empenho is null then null"
           "      else lpad(ane.codigo_empenho::bigint::text, 8, '0') || '-' || coalesce(em.descricao, '') end as empenho,"
           " ane.valor, nvl(acg.tipo, 'FINANCEIRO') as tipo, ane.sequencial_titulo_pagar, ane.id_acerto"
           "  from orbek_pec.adiantamento_nota_entrada ane"
           "  left join orbek_ger.empenho em on em.codigo_empenho = ane.codigo_empenho"
           "  left join orbek_pec.adiantamento_compra_gado acg"
           "    on acg.id_adiantamento_compra_gado = ane.id_adiantamento_compra_gado"
           "    or (ane.id_adiantamento_compra_gado is null and acg.sequencial_titulo_pagar = ane.sequencial_titulo_pagar)"
           " where ane.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
           "    or ane.id_acerto = :ID_ACERTO::double precision"
           " order by ane.id_adiantamento_nota_entrada";
}

namespace {

// The lots an other settlement of the order and property may take.
const char* const kLotesDisponiveisOutro =
    "  from orbek_pec.lote_abate l"
    "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"
    " where l.id_ordem_compra_gado = :ORDEM::double precision"
    "   and o.id_propriedade_rural = :PROPRIEDADE::double precision and l.situacao_lote = 'R'"
    "   and exists (select 1 from orbek_pec.carcaca_pesagem)"
    "   and ((nvl(l.integral, 1) = 1 and not exists (select 1 from orbek_pec.acerto_lote al"
    "           join orbek_pec.acerto a on a.id_acerto = al.id_acerto"
    "          where al.id_lote_abate = l.id_lote_abate and nvl(a.cancelado, 0) = 0))"
    "     or (l.integral = 0 and exists (select 1 from orbek_pec.acerto_lote al"
    "           join orbek_pec.acerto a on a.id_acerto = al.id_acerto"
    "          where al.id_lote_abate = l.id_lote_abate and nvl(a.cancelado, 0) = 0)))";

} // namespace

std::string SqlPesquisaLotesOutroAcerto() {
    // The shared condition splits lots by their integral flag. A whole lot (1 or empty) is offered
    // only while no uncancelled settlement holds it; a lot marked 0 is offered only when an
    // uncancelled settlement already does. The count and the first-lot lookup use the same text,
    // so a change to it moves all three together.
    return std::string("select l.id_lote_abate as \"Lote\", l.data as \"Data Abate\","
                       " substr(pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, o.id_propriedade_rural,"
                       " l.id_lote_abate), 1, 20) as \"Especie\","
                       " (select sum(i.quantidade) from orbek_pec.recebimento_gado r"
                       "   join orbek_pec.item_recebimento_gado i on i.id_recebimento_gado = r.id_recebimento_gado"
                       "  where r.id_ordem_compra_gado = l.id_ordem_compra_gado) as \"Quantidade\"") +
           kLotesDisponiveisOutro + " order by l.id_lote_abate";
}

// ---- Payment lines ----

db::Value BaseVencimentoOutroAcerto(const std::string& FormaCalculoVencimento, const db::Value& Hoje,
                                    const db::Value& DataAbate) {
    // Only "A" counts from the slaughter date; every other rule, an empty one included, counts
    // from Hoje. The chosen value may be empty, and GeraLinhasOutroAcerto then writes lines
    // without a due date.
    return FormaCalculoVencimento == "A" ? DataAbate : Hoje;
}

// Gives an empty value when the company has no parameters or the configured species is not
// registered; the payment lines are then created without a species.
db::Value EspecieNaoContabilizar(double Empresa) {
    db::Query q;
    AbreConsultaAcerto(q,
                       "select e.sequencial_especie_titulo from orbek_pec.parametros p"
                       "  join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = p.especie_nao_contabilizar"
                       " where p.codigo_empresa = :EMPRESA::double precision",
                       {{"EMPRESA", db::Value(Empresa)}});
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// Creates the lines once and returns how many were inserted. With a net of 1000 and forms of 60%
// at 0 days and 40% at 30 days, it writes 600 due on the base date with the EMPENHO_A_VISTA
// commitment, and 400 due 30 days later with EMPENHO_A_PRAZO.
int GeraLinhasOutroAcerto(double IdAcerto, double Ordem, double Empresa, double ValorLiquido, const db::Value& Base) {
    // Existing 'R' lines stop the generation, so a second call neither duplicates them nor resets
    // their dates. A changed net value goes through RecalculaLinhasOutroAcerto instead.
    if (NumeroConsultaAcerto("select count(*) from orbek_pec.acerto_forma_pagamento"
                             " where id_acerto = :ACERTO::double precision and situacao_pagamento = 'R'",
                             {{"ACERTO", db::Value(IdAcerto)}}) > 0)
        return 0;
    const db::Value especie = EspecieNaoContabilizar(Empresa);
    const db::Value aVista = LeConfiguracao("EMPENHO_A_VISTA");
    const db::Value aPrazo = LeConfiguracao("EMPENHO_A_PRAZO");
    // The time of day is dropped so that due dates are whole days from the base. An empty base
    // stays null, and null plus an interval is null in the insert.
    const db::Value data = Base.isNullOrEmpty() ? db::Value() : db::Value(Base.toDateTime().date());
    // The inner select is ordered so that the sequence numbers follow the order's payment forms,
    // and SqlLinhasOutroAcerto sorts by that number. Each value comes from its own percentage
    // alone, so the lines add up to the net value only when the percentages total 100. An unset
    // commitment setting is passed as null.
    db::Result r = bancoOutro().execute(
        "insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
        " sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)"
        " select nextval('orbek_pec.sq_acerto_forma_pagamento'), $1, t.codigo_forma_pagamento, $2::double precision,"
        "        $3::timestamp + (nvl(t.dias, 0) || ' days')::interval, t.porcentagem, t.porcentagem * $4 / 100,"
        "        case when nvl(t.dias, 0) <> 0 then $5::double precision else $6::double precision end, 'R'"
        "   from (select f.id_forma_pagamen_ordem_compra, f.codigo_forma_pagamento, f.porcentagem, fp.dias"
        "           from orbek_pec.forma_pagamento_ordem_compra f"
        "           join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
        "          where f.id_ordem_compra_gado = $7"
        "          order by f.id_forma_pagamen_ordem_compra) t",
        {db::Value(IdAcerto), especie, data, db::Value(ValorLiquido),
         aPrazo.isNullOrEmpty() ? db::Value() : db::Value(aPrazo.toDouble()),
         aVista.isNullOrEmpty() ? db::Value() : db::Value(aVista.toDouble()), db::Value(Ordem)});
    // libpq returns the affected row count as text. An order without payment forms inserts nothing
    // and gives 0.
    return std::atoi(PQcmdTuples(r.get()));
}

// Replaces the value of each 'R' line with its stored percentage of the new net: a 40% line goes
// from 400 to 480 when the net rises from 1000 to 1200. Values entered by hand are overwritten;
// dates, species and commitments stay.
void RecalculaLinhasOutroAcerto(double IdAcerto, double ValorLiquido) {
    bancoOutro().execute("update orbek_pec.acerto_forma_pagamento set valor = percentagem * $1 / 100"
                         " where id_acerto = $2 and situacao_pagamento = 'R'",
                         {db::Value(ValorLiquido), db::Value(IdAcerto)});
}

// Turns the advances chosen for the order into rows tied to the settlement and returns how many
// there were. It opens no transaction itself, so saving and clearing succeed or fail together only
// when the caller holds one.
int ReservaAdiantamentosOutroAcerto(double IdAcerto, double Ordem) {
    db::Database& b = bancoOutro();
    db::Query t;
    AbreConsultaAcerto(t, SqlAdiantamentosEscolhidosGravar(), {{"ORDEM", db::Value(Ordem)}});
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // An exception here leaves the function before the clearing below, so the session's
        // choices are not dropped by a failed save.
        GravaAdiantamentoEscolhido(b, t, t.FieldByName("CODIGO_EMPENHO").value(), db::Value(), db::Value(IdAcerto));
        ++n;
    }
    // The view shows and takes only this session's rows.
    b.execute("delete from orbek_pec.temp_adiantamento_nota_entrada");
    return n;
}

// ---- Lots ----

double ValorLoteOutroAcerto(double Lote, double Empresa) {
    // When the company buys by '@' the amount is divided by 15. The result is cut to cents, not
    // rounded: 302 of weight at 200 gives 60400 / 15 = 4026.666..., stored as 4026.66. The numeric
    // cast is needed because PostgreSQL's two-argument trunc does not take double precision. A lot
    // without price rows is worth 0.
    return NumeroConsultaAcerto(
        "select trunc((coalesce(sum(p.valor_unitario * p.peso_liquido), 0)"
        "        / case when pkg_param_ordem_compra_gado.unidade_compra(:EMPRESA::double precision) = '@' then 15 else 1 end)"
        "        ::numeric, 2)::double precision"
        "  from orbek_pec.lote_abate_preco p where p.id_lote_abate = :LOTE::double precision",
        {{"EMPRESA", db::Value(Empresa)}, {"LOTE", db::Value(Lote)}});
}

double LoteIntegralOutroAcerto(double Lote) {
    // The answer is 1 only if every price row has its whole quantity settled: rows of 10 of 10 and
    // 5 of 3 give 0. Empty quantities compare as 0, and a lot with no price rows gives 0.
    return NumeroConsultaAcerto("select case when count(*) > 0 and bool_and(coalesce(quantidade, 0)"
                                " = coalesce(quantidade_acerto, 0)) then 1 else 0 end"
                                "  from orbek_pec.lote_abate_preco where id_lote_abate = :LOTE::double precision",
                                {{"LOTE", db::Value(Lote)}});
}

double ContaLotesOutroAcerto(double IdAcerto) {
    // Counts each lot once however many link rows it has, and leaves out lots no longer in
    // situation 'R'.
    return NumeroConsultaAcerto("select count(distinct al.id_lote_abate) from orbek_pec.acerto_lote al"
                                "  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate"
                                " where al.id_acerto = :ACERTO::double precision and l.situacao_lote = 'R'",
                                {{"ACERTO", db::Value(IdAcerto)}});
}

double ContaLotesDisponiveisOutroAcerto(double Ordem, double Propriedade) {
    db::Query q;
    AbreConsultaAcerto(q, (std::string("select count(*)") + kLotesDisponiveisOutro).c_str(),
                       {{"ORDEM", db::Value(Ordem)}, {"PROPRIEDADE", db::Value(Propriedade)}});
    // PostgreSQL names an unaliased count(*) column "count". Giving it an alias without changing
    // this name would make numeroOutro return 0 without an error.
    return numeroOutro(q, "COUNT");
}

double LoteDisponivelOutroAcerto(double Ordem, double Propriedade) {
    db::Query q;
    AbreConsultaAcerto(q, (std::string("select l.id_lote_abate") + kLotesDisponiveisOutro + " order by l.id_lote_abate").c_str(),
                       {{"ORDEM", db::Value(Ordem)}, {"PROPRIEDADE", db::Value(Propriedade)}});
    // The lowest lot number wins when several qualify, and 0 means none does.
    return q.IsEmpty() ? 0 : numeroOutro(q, "ID_LOTE_ABATE");
}

// Returns the distinct properties that delivered cattle for the order and belong to the entity
// with this code, in ascending order. The entity is matched by its code, not its id, and the
// vector is empty when nothing was received from it.
std::vector<double> PropriedadesRecebimentoOutroAcerto(double Ordem, double CodigoEntidade) {
    db::Query q;
    AbreConsultaAcerto(q,
                       "select distinct r.id_propriedade_rural from orbek_pec.recebimento_gado r"
                       "  join orbek_pec.propriedade_rural p on p.id_propriedade_rural = r.id_propriedade_rural"
                       "  join orbek_ven.entidade e on e.id_entidade = p.id_entidade"
                       " where r.id_ordem_compra_gado = :ORDEM::double precision"
                       "   and e.codigo_entidade = :CODIGO::double precision order by 1",
                       {{"ORDEM", db::Value(Ordem)}, {"CODIGO", db::Value(CodigoEntidade)}});
    std::vector<double> v;
    for (q.First(); !q.Eof(); q.Next()) v.push_back(q.Fields(0).asFloat());
    return v;
}

// Adds one lot to the running totals; the struct comes by value, so the caller has to keep the
// returned copy. From zero, a lot of 1000 with an advance of 200 to deduct and a discount of 50 on
// the first lot gives gross and subtotal 1000 and net 1000 - 200 - 50 = 750.
TotaisOutroAcerto SomaLoteOutroAcerto(TotaisOutroAcerto t, double ValorLote, double Adiantamento, bool DeduzAcertoFinal,
                                      bool SemLotesContados, double DescontoPF) {
    t.ValorBruto += ValorLote;
    t.Subtotal += ValorLote;
    // The advance is replaced, not accumulated, while the net loses whatever amount is passed on
    // each deducting call.
    t.Adiantamento = Adiantamento;
    t.TotalLiquido += DeduzAcertoFinal ? ValorLote - t.Adiantamento : ValorLote;
    // The discount comes off on every call that has this flag set, so the flag decides how many
    // times the settlement bears it.
    if (SemLotesContados) t.TotalLiquido -= DescontoPF;
    return t;
}

double ValorBrutoOutroAcerto(const std::string& TipoEntidade, const TotaisOutroAcerto& t) {
    // Type "F" takes the sum of the lots before advance and discount, other types the net: 1000
    // against 750 in the example of SomaLoteOutroAcerto.
    return TipoEntidade == "F" ? t.Subtotal : t.TotalLiquido;
}

bool DeduzAcertoFinalOrdem(double Ordem) {
    db::Query q;
    // The order's first advance, by id, decides for the whole order; later advances with another
    // setting are not looked at. No advance, or an empty flag, means no deduction.
    AbreConsultaAcerto(q,
                       "select nvl(deduz_acerto_final, 0) as deduz from orbek_pec.adiantamento_compra_gado"
                       " where id_ordem_compra_gado = :ORDEM::double precision order by id_adiantamento_compra_gado"
                       " limit 1",
                       {{"ORDEM", db::Value(Ordem)}});
    return !q.IsEmpty() && numeroOutro(q, "DEDUZ") != 0;
}

std::string TipoEntidadeCodigo(double CodigoEntidade) {
    db::Query q;
    AbreConsultaAcerto(q,
                       "select tipo_entidade from orbek_ven.entidade where codigo_entidade = :CODIGO::double precision"
                       " order by id_entidade limit 1",
                       {{"CODIGO", db::Value(CodigoEntidade)}});
    // An unknown code gives an empty text, which ValorBrutoOutroAcerto treats like any type other
    // than "F".
    return q.IsEmpty() ? std::string() : q.Fields(0).asString();
}

// ---- Occurrences ----

double SaldoOutrasOcorrenciasAcerto(double IdAcerto, const db::Value& IdOcorrenciaAcerto) {
    // Credits add and debits subtract: a credit of 100 and a debit of 30 give 70. The occurrence
    // passed in is left out, so its new value can be weighed against the rest. An empty id is
    // replaced by -1, because comparing with null would reject every row and make the balance 0.
    return NumeroConsultaAcerto(
        "select nvl(sum(case o.tipo when 'C' then nvl(oa.valor, 0) when 'D' then -nvl(oa.valor, 0) else 0 end), 0)"
        "  from orbek_pec.ocorrencia_acerto oa join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
        " where oa.id_acerto = :ACERTO::double precision"
        "   and oa.id_ocorrencia_acerto <> nvl(:ID::double precision, -1)",
        {{"ACERTO", db::Value(IdAcerto)}, {"ID", IdOcorrenciaAcerto}});
}

// ---- Delete ----

void ExcluiOutroAcerto(double IdAcerto) {
    // The check, the lots' release and the deletions share one transaction, so a failure part way
    // does not leave a settlement with only some of its rows.
    EmTransacaoAcerto("exclui_outro_acerto", [&] {
        db::Database& b = bancoOutro();
        // Locked first: a payment by another session waits or is seen here.
        b.execute("select 1 from orbek_pec.acerto where id_acerto = $1 for update", {db::Value(IdAcerto)});
        // Raised before the first change: a settlement with a settled title is refused whole, and
        // the message is built from those titles.
        if (const std::vector<TituloBaixado> t = TitulosBaixadosAcerto(IdAcerto); !t.empty())
            throw Refusal(MensagemTitulosBaixados(t), Refusal::Kind::Warning, "Atenção");
        // A lot no other live settlement holds is whole again, so a new settlement can take it.
        b.execute("update orbek_pec.lote_abate l set integral = 1"
                  " where l.id_lote_abate in (select al.id_lote_abate from orbek_pec.acerto_lote al where al.id_acerto = $1)"
                  "   and not exists (select 1 from orbek_pec.acerto_lote al2 join orbek_pec.acerto a2"
                  "          on a2.id_acerto = al2.id_acerto"
                  "        where al2.id_lote_abate = l.id_lote_abate and al2.id_acerto <> $1 and nvl(a2.cancelado, 0) = 0)",
                  {db::Value(IdAcerto)});
        // The link rows in acerto_lote have to outlast the update above, which finds the lots
        // through them. Dependent rows go first and the settlement last, so none is left naming a
        // settlement that no longer exists. Removing these advance rows also undoes what
        // ReservaAdiantamentosOutroAcerto tied to it.
        b.execute("delete from orbek_pec.adiantamento_nota_entrada where id_acerto = $1", {db::Value(IdAcerto)});
        b.execute("delete from orbek_pec.ocorrencia_acerto where id_acerto = $1", {db::Value(IdAcerto)});
        b.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = $1", {db::Value(IdAcerto)});
        b.execute("delete from orbek_pec.acerto_lote where id_acerto = $1", {db::Value(IdAcerto)});
        b.execute("delete from orbek_pec.acerto where id_acerto = $1", {db::Value(IdAcerto)});
    });
}

// ---- Release ----

void LiberaOutroAcerto(db::Database& ConexaoAutorizada, double IdAcerto) {
    try {
        // Built on the same connection that makes the call, and kept alive until the call is done
        // because its Pid is passed to the procedure. A database error while building it becomes a
        // Refusal too; other exceptions pass through unchanged.
        const ProvaSessaoTela sessao(ConexaoAutorizada);
        ConexaoAutorizada.execute("select pkg_acerto.liberar_outro_acerto($1, $2::integer)",
                                  {db::Value(IdAcerto), db::Value(sessao.Pid())});
    } catch (const db::DatabaseError& e) {
        // The database's own sentence (the right, the settlement's state) is the message.
        throw Refusal(e.what(), Refusal::Kind::Warning, "Atenção");
    }
}

// ---- Removing the advances ----

ValoresSemAdiantamento ValoresSemAdiantamentos(double IdAcerto, double Ordem, double Empresa, double Aliquota,
                                               double IcmsOrigem) {
    // Works out what the settlement would be worth with no advance taken off. It only reads and
    // returns; storing the figures is left to the caller.
    ValoresSemAdiantamento v;
    // Only price rows of the order's weight type count: 'V' when peso_morto is 0 or empty,
    // otherwise 'M'. If the order does not exist the type is null, no row matches and the gross is
    // 0. The total of all lots is rounded once, so it can differ by cents from adding up the
    // truncated values of ValorLoteOutroAcerto.
    v.Bruto = NumeroConsultaAcerto(
        "select round((coalesce(sum(p.valor_unitario * p.peso_liquido), 0)"
        "        / case when pkg_param_ordem_compra_gado.unidade_compra(:EMPRESA::double precision) = '@' then 15 else 1 end)"
        "        ::numeric, 2)::double precision"
        "  from orbek_pec.lote_abate_preco p"
        "  join orbek_pec.acerto_lote al on al.id_lote_abate = p.id_lote_abate"
        " where al.id_acerto = :ACERTO::double precision"
        "   and p.tipo_peso = (select case when nvl(o.peso_morto, 0) = 0 then 'V' else 'M' end"
        "                        from orbek_pec.ordem_compra_gado o where o.id_ordem_compra_gado = :ORDEM::double precision)",
        {{"EMPRESA", db::Value(Empresa)}, {"ACERTO", db::Value(IdAcerto)}, {"ORDEM", db::Value(Ordem)}});
    // The rate is a percentage, and the outer factors of 100 round the result to cents: 1.5% of
    // 1234.56 is 18.5184, which becomes 18.52. In the default rounding mode an exact half goes to
    // the even cent.
    v.Funrural = std::nearbyint(Aliquota * v.Bruto / 100 * 100) / 100;
    // This figure already has the Funrural taken off and the ICMS added, unlike Bruto, which is
    // the lots' plain value. With an ICMS of 10 the example gives 10 + 1234.56 - 18.52 = 1226.04.
    v.ValorBruto = IcmsOrigem + v.Bruto - v.Funrural;
    v.ValorLiquido = v.Bruto - v.Funrural + IcmsOrigem;
    return v;
}

} // namespace orbek
