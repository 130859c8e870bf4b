/*
 * Moves a purchase order to a new slaughter date and offers the checks that go before it.
 * ReprogramaOrdemCompra calls none of those checks, so its caller runs them first. The move locks
 * the order, rewrites its dates and those of its instalments, and then adjusts the purchase
 * authority of the days they left and reached. One transaction covers it all, so a failure at any
 * step undoes the others.
 */
#include "purchasing/ordem_compra_reprogramacao.h"

#include "platform/db/errors.h"
#include "purchasing/u_ordem_compra_fechamento.h"

#include <set>

namespace orbek {

std::optional<std::string> ValidaDatasReprogramacao(const QDate& NovaDataAbate, const QDate& DataEmbarque,
                                                    const QDate& Hoje) {
    // An invalid QDate sorts before every valid one, so this test comes first; otherwise an empty
    // field would be reported as a date before today.
    if (!NovaDataAbate.isValid()) return "É obrigatório informar a Nova Data de Abate!";
    // Today itself is accepted: with Hoje on 10 March, the 10th passes and the 9th is refused.
    if (NovaDataAbate < Hoje) return "A Nova Data de Abate não pode ser menor que HOJE!";
    if (!DataEmbarque.isValid()) return "É obrigatório informar a Data Embarque!";
    if (DataEmbarque < Hoje) return "A Data Embarque não pode ser menor que HOJE!";
    return std::nullopt;
}

void VerificaOrdemReprogramavel(double IdOrdemCompraGado) {
    db::Query q;
    q.SQL().Add("select c.codigo_empresa, coalesce(p.aceite_negociacao_futura, 0) as aceite_negociacao_futura,");
    q.SQL().Add("       coalesce(c.negociacao_mercado_futuro, 0) as negociacao_mercado_futuro,");
    q.SQL().Add("       coalesce(c.situacao_negociacao_m_futuro, 'P') as situacao_negociacao_m_futuro,");
    // The exists test yields a single flag however many batches or slaughter records the order
    // has, so the query still gives one row per order.
    q.SQL().Add("       case when exists (select 1 from orbek_pec.registro_abate r");
    q.SQL().Add("                           join orbek_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate");
    q.SQL().Add("                          where l.id_ordem_compra_gado = c.id_ordem_compra_gado)");
    q.SQL().Add("            then 1 else 0 end as abate_iniciado");
    q.SQL().Add("  from orbek_pec.ordem_compra_gado c");
    q.SQL().Add("  join orbek_pec.parametro_ordem_compra_gado p on p.codigo_empresa = c.codigo_empresa");
    q.SQL().Add(" where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    q.Open();
    // An unknown order also yields no row and passes here; ReprogramaOrdemCompra refuses it when
    // it fails to lock the row.
    if (q.IsEmpty()) return;
    if (q["ABATE_INICIADO"].asFloat() == 1)
        throw Refusal("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    // All three conditions are needed. A deal whose situation is null was read as 'P', so it does
    // not block the move.
    if (q["ACEITE_NEGOCIACAO_FUTURA"].asFloat() == 1 && q["NEGOCIACAO_MERCADO_FUTURO"].asFloat() == 1 &&
        q["SITUACAO_NEGOCIACAO_M_FUTURO"].asString() == "A")
        throw Refusal("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!");
}

std::string MensagemCaixaReprogramacao(const db::DateTime& Dia) {
    return "Não foi possível realizar a repromagração porque não há \"Caixa Disponível\" em " + Dia.date().toString() +
           "!";
}

void VerificaCaixaReprogramacao(double IdOrdemCompraGado, const db::DateTime& NovaDataAbate) {
    double empresa = 0;
    for (const DiaCaixa& d : CaixaDisponivelPorDia(IdOrdemCompraGado, empresa, NovaDataAbate)) {
        if (!d.Data) continue;  // no new date: nothing lands on a day
        // The missing authority row is tested first, so such a day is refused whatever its
        // instalments add up to. The first refused day ends the loop.
        if (!d.TemAlcada || ExcedeCaixa(d.ValorParcelas, d.CaixaDisponivel))
            throw Refusal(MensagemCaixaReprogramacao(*d.Data), Refusal::Kind::Warning);
    }
}

void ReprogramaOrdemCompra(double IdOrdemCompraGado, const db::DateTime& NovaDataAbate,
                           const db::DateTime& DataEmbarque) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Read once, so the business-day rule and the authority adjustment below follow the same
    // answer.
    const bool alcada = AlcadaCompraAtiva(IdOrdemCompraGado);
    bool replicando = false;
    // Started outside the try: if it throws, the handler does not run and no other transaction is
    // rolled back.
    banco.StartTransaction();
    try {
        db::Query ordem;
        // The lock lasts until commit or rollback, so two moves of the same order run one after
        // the other.
        ordem.SQL().setText("select codigo_empresa from orbek_pec.ordem_compra_gado"
                            " where id_ordem_compra_gado = :ID::double precision for update");
        ordem.ParamByName("ID").setAsFloat(IdOrdemCompraGado);
        ordem.Open();
        if (ordem.IsEmpty()) throw Refusal("Ordem de Compra não encontrada!");
        const db::Value codigoEmpresa = ordem["CODIGO_EMPRESA"].value();
        // The days whose authority rows change: the instalments' old days, then their new ones.
        std::set<std::string> dias;
        // Runs before and after the update, and the set merges both passes: old days 10 and 20
        // with new days 15 and 20 give three adjustments.
        const auto anotaDias = [&] {
            db::Query q;
            q.SQL().setText("select distinct to_char(date_trunc('day', data), 'YYYY-MM-DD') as dia"
                            "  from orbek_pec.forma_pagamento_ordem_compra"
                            " where id_ordem_compra_gado = :ID::double precision and data is not null");
            q.ParamByName("ID").setAsFloat(IdOrdemCompraGado);
            for (q.Open(); !q.Eof(); q.Next()) dias.insert(q["DIA"].asString());
        };
        // Has to precede the update, which overwrites the old dates.
        if (alcada) anotaDias();

        banco.execute("call pkg_rpl.enable_replication_mode()");
        replicando = true;
        banco.execute("update orbek_pec.ordem_compra_gado set data_abate = $1, data_embarque = $2"
                      " where id_ordem_compra_gado = $3",
                      {NovaDataAbate, DataEmbarque, IdOrdemCompraGado});
        // A payment form without days, or none found, counts as 0 and leaves the new date itself.
        // With 30 days, 10 May becomes 9 June, before any business-day shift.
        banco.execute("update orbek_pec.forma_pagamento_ordem_compra f"
                      "   set data = case when $3::double precision = 1"
                      "                   then pkg_financeiro.dia_util($4::double precision,"
                      "                          $1::timestamp + coalesce(fp.dias, 0) * interval '1 day')"
                      "                   else $1::timestamp + coalesce(fp.dias, 0) * interval '1 day' end"
                      "  from orbek_pec.forma_pagamento_ordem_compra x"
                      "  left join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = x.codigo_forma_pagamento"
                      " where x.id_forma_pagamen_ordem_compra = f.id_forma_pagamen_ordem_compra"
                      "   and f.id_ordem_compra_gado = $2",
                      {NovaDataAbate, IdOrdemCompraGado, alcada ? 1.0 : 0.0, codigoEmpresa});
        banco.execute("call pkg_rpl.disable_replication_mode()");
        replicando = false;

        if (alcada) {
            // Reads the stored dates back, so shifted business days are the ones adjusted.
            anotaDias();
            for (const std::string& dia : dias)
                banco.execute("call pkg_alcada_compra_diaria.ajusta_saldo_na_data($1::double precision, $2::timestamp)",
                              {codigoEmpresa, dia});
        }
        banco.Commit();
    } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        // The rollback takes the switch back; off it goes all the same, whatever the session held.
        if (replicando) {
            // An error here is swallowed so that the original one reaches the caller.
            try {
                banco.execute("call pkg_rpl.disable_replication_mode()");
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace orbek
