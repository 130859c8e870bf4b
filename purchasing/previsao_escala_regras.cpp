/*
 * Guards and runs the closing and reopening of the forecast for one production line and day. The
 * two checks read the orders and batches and throw a Refusal when the step is not allowed; the two
 * actions call the database package and do not repeat the checks, so a caller runs the matching
 * check first. Queries bind the same two parameters through one helper, and both actions share one
 * transaction routine.
 */
#include "purchasing/previsao_escala_regras.h"

#include "platform/db/errors.h"

namespace orbek {

namespace {

constexpr const char* kSemOrdemPrevisao = "Não possui ordem de compra para esta data informada!";

// The SQL must already be set and must name both parameters. Handing the same query back lets a
// caller read the result in the same expression.
db::Query& parametrosPrevisao(db::Query& q, double linha, const db::DateTime& dia) {
    q.ParamByName("ID_LINHA_PRODUCAO").setAsFloat(linha);
    q.ParamByName("DATA_ABATE").setAsDateTime(dia);
    q.Open();
    return q;
}

// Both sides are cut to the day, so the time carried in dia does not matter. A count without
// grouping returns one row even when nothing matches, so an empty day reads as 0.
bool temOrdensNoDia(double linha, const db::DateTime& dia) {
    db::Query q;
    q.SQL().Add("select count(*) as total from orbek_pec.ordem_compra_gado");
    q.SQL().Add(" where id_linha_producao = :ID_LINHA_PRODUCAO::double precision");
    q.SQL().Add("   and trunc(data_abate) = trunc(:DATA_ABATE::timestamp)");
    return parametrosPrevisao(q, linha, dia)["TOTAL"].asFloat() > 0;
}

void chamaPrevisao(const char* procedimento, double linha, const db::DateTime& dia) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // When the caller already has a transaction open, the call joins it and the commit or rollback
    // stays with the caller.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        // The procedure name is joined into the statement, so it must be a fixed literal of this
        // code; line and day travel as parameters.
        banco.execute(std::string("call pkg_escala_ordem_compra.") + procedimento +
                          "($1::double precision, $2::timestamp)",
                      {linha, dia});
        if (propria) banco.Commit();
    } catch (...) {
        // Undoes just a transaction begun here and still open; the exception goes on to the caller
        // in both cases.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

} // namespace

void VerificaFechamentoPrevisao(double IdLinhaProducao, const db::DateTime& DataAbate) {
    db::Query q;
    q.SQL().Add("select situacao from orbek_pec.ordem_compra_gado");
    q.SQL().Add(" where id_linha_producao = :ID_LINHA_PRODUCAO::double precision");
    q.SQL().Add("   and trunc(data_abate) = trunc(:DATA_ABATE::timestamp)");
    parametrosPrevisao(q, IdLinhaProducao, DataAbate);
    // Without this test a day with no orders would pass, since the loop below would find nothing
    // to object to.
    if (q.IsEmpty()) throw Refusal(kSemOrdemPrevisao, Refusal::Kind::Warning);
    for (; !q.Eof(); q.Next()) {
        const std::string s = q["SITUACAO"].asString();
        if (s != "AP" && s != "FE" && s != "RE" && s != "CA")
            throw Refusal("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ",
                          Refusal::Kind::Warning);
    }
}

void VerificaReaberturaPrevisao(double IdLinhaProducao, const db::DateTime& DataAbate) {
    db::Query q;
    q.SQL().Add("select count(*) as total from orbek_pec.lote_abate l");
    q.SQL().Add("  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado");
    q.SQL().Add(" where o.id_linha_producao = :ID_LINHA_PRODUCAO::double precision");
    q.SQL().Add("   and trunc(o.data_abate) = trunc(:DATA_ABATE::timestamp)");
    q.SQL().Add("   and l.data_fechamento is not null");
    if (parametrosPrevisao(q, IdLinhaProducao, DataAbate)["TOTAL"].asFloat() > 0)
        throw Refusal("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ",
                      Refusal::Kind::Warning);
    // The count above joins through the orders, so a day without orders also gives 0 there and has
    // to be caught here.
    if (!temOrdensNoDia(IdLinhaProducao, DataAbate)) throw Refusal(kSemOrdemPrevisao, Refusal::Kind::Warning);
}

void FechaPrevisaoEscala(double IdLinhaProducao, const db::DateTime& DataAbate) {
    chamaPrevisao("fechar_previsao_escala", IdLinhaProducao, DataAbate);
}

void ReabrePrevisaoEscala(double IdLinhaProducao, const db::DateTime& DataAbate) {
    chamaPrevisao("reabrir_previsao_escala", IdLinhaProducao, DataAbate);
}

} // namespace orbek
