/*
 * Runs the supplier-finance steps of the notes by calling procedures of pkg_supplier_pay, each
 * call as a unit of its own. The batch steps take their notes from one query, so ids whose client
 * or order does not qualify are passed over in silence. The steps differ in what a refusal does:
 * validation and cancellation raise it, while invoicing and the boleto request log it in red and
 * go on. Invoicing and cancellation also set the refused note to processing, so that a later
 * resolve repeats them.
 */
#include "edoc/nfe/supplier_pay.h"

#include "edoc/nfe/transmissao_nfe.h"
#include "frame/u_orbek.h"
#include "platform/db/array_literal.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace orbek {

namespace {

db::Database& bancoSupplier() { return db::databaseByAlias(db::kDataBaseAlias); }

void linhaSupplier(const LogManager& Log, const std::string& Texto, CorLog Cor) {
    // An empty Log is accepted, so the steps can run without a screen.
    if (Log) Log(Texto, Cor);
}

// One call as one unit: a refusal takes back what the call wrote and leaves an open transaction of
// the caller usable for the next note.
void chamaSupplier(const char* Procedimento, double IdNotaFiscal) {
    // Procedimento is joined into the SQL text as it stands, so it must stay a literal of this
    // unit; only the note's id travels as a parameter.
    db::EmTransacao(bancoSupplier(), std::string("supplier_pay_") + Procedimento, [&] {
        bancoSupplier().execute(std::string("call pkg_supplier_pay.") + Procedimento + "($1)", {db::Value(IdNotaFiscal)});
    });
}

} // namespace

std::vector<NotaSupplierPay> notasSupplierPay(const std::vector<double>& Notas, bool FiltrarAutorizada) {
    if (Notas.empty()) return {};
    // With FiltrarAutorizada, a form 5 note in 'P' is taken when supplier_envio_nfe_fsda is 1 and
    // left out when it is 0 or null. With any other form only 'A' passes, a null form counting as
    // 1.
    const db::Result r = bancoSupplier().execute(
        "select nf.id_nota_fiscal, coalesce(nf.especie, '') || ' ' || coalesce(nf.numero_documento::bigint::text, '')"
        "  from orbek_nfe.nota_fiscal nf"
        "  join orbek_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal"
        "  join orbek_fin.cliente cl on cl.codigo_cliente = ns.codigo_cliente"
        "  join orbek_fin.tipo_analise_credito tac on tac.id_tipo_analise_credito = cl.forma_analise_credito"
        " where nf.id_nota_fiscal = any($2::double precision[])"
        "   and ns.sequencial_pedido is not null and cl.forma_analise_credito = 2"
        "   and (not $1::boolean"
        "        or (nf.situacao = 'A' and coalesce(nf.forma_emissao, 1) <> 5)"
        "        or (coalesce(nf.forma_emissao, 1) = 5 and"
        "            ((coalesce(tac.supplier_envio_nfe_fsda, 0) = 0 and nf.situacao = 'A') or"
        "             (tac.supplier_envio_nfe_fsda = 1 and nf.situacao in ('P', 'A')))))"
        " order by nf.id_nota_fiscal",
        {db::Value(FiltrarAutorizada), db::Value(db::LiteralArray(Notas))});
    std::vector<NotaSupplierPay> notas;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        notas.push_back({db::readNumber(PQgetvalue(r.get(), i, 0)).value_or(0), PQgetvalue(r.get(), i, 1)});
    return notas;
}

void validarPreAutorizacoesSupplierPay(const std::vector<double>& Notas, const LogManager& Log) {
    // Unfiltered, because before the send the notes are not authorized yet and the filter would
    // drop them.
    for (const NotaSupplierPay& n : notasSupplierPay(Notas, false)) {
        linhaSupplier(Log, "Supplier Pay - Validando Pré-Autorizações..." + n.documento, CorLog::Preto);
        try {
            chamaSupplier("revalidarpreautorizacao", n.id_nota_fiscal);
        } catch (const std::exception& e) {
            // The first refusal ends the loop, so the notes after it are not validated.
            throw std::runtime_error(TraduzMensagemErro(e.what()));
        }
        linhaSupplier(Log, "", CorLog::Verde);
        linhaSupplier(Log, "Supplier Pay - Pré-Autorizações - Ok", CorLog::Verde);
    }
}

void enviarFaturamentoSupplierPay(const std::vector<double>& Notas, const LogManager& Log) {
    // solicitarBoletosSupplierPay runs this query again, so a note that a refusal here moved to
    // 'P' gets no boleto request, unless it is a form 5 note whose credit form admits 'P'.
    for (const NotaSupplierPay& n : notasSupplierPay(Notas, true)) {
        linhaSupplier(Log, "Supplier Pay - Enviando Faturamento ..." + n.documento, CorLog::Preto);
        try {
            chamaSupplier("enviarfaturamento", n.id_nota_fiscal);
            linhaSupplier(Log, "Supplier Pay - Faturamento OK", CorLog::Verde);
        } catch (const std::exception& e) {
            // In processing, the next resolve sends the invoicing again.
            setarSituacaoNFeProcessamento(n.id_nota_fiscal);
            linhaSupplier(Log, TraduzMensagemErro(e.what()), CorLog::Vermelho);
        }
    }
}

void solicitarBoletosSupplierPay(const std::vector<double>& Notas, const LogManager& Log) {
    for (const NotaSupplierPay& n : notasSupplierPay(Notas, true)) {
        linhaSupplier(Log, "Supplier Pay - Solicitando Boletos ..." + n.documento, CorLog::Preto);
        try {
            chamaSupplier("solicitarboletos", n.id_nota_fiscal);
            linhaSupplier(Log, "Supplier Pay - Boletos Ok", CorLog::Verde);
        } catch (const std::exception& e) {
            // The situation stays as it was: a refused boleto request does not by itself send the
            // note back to a resolve.
            linhaSupplier(Log, TraduzMensagemErro(e.what()), CorLog::Vermelho);
        }
    }
}

void cancelarFaturamentoSupplierPay(double IdNotaFiscal, const LogManager& Log) {
    const db::Result r = bancoSupplier().execute(
        "select 1 from orbek_mat.nota_saida ns"
        "  join orbek_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido"
        "  join orbek_fin.cliente cl on cl.codigo_cliente = ns.codigo_cliente"
        " where ns.id_nota_fiscal = $1 and p.supplier_codigo_transacao is not null"
        "   and ns.data_cancelamento is not null and ns.supplier_pay_data_cancelada is null"
        "   and cl.forma_analise_credito = 2",
        {db::Value(IdNotaFiscal)});
    // Nothing to cancel is no error. Once supplier_pay_data_cancelada is filled the query finds no
    // row, so a repeated call does not request the cancellation twice.
    if (PQntuples(r.get()) == 0) return;
    linhaSupplier(Log, "Supplier Pay - Solicitando Cancelamento ...", CorLog::Preto);
    try {
        chamaSupplier("cancelarfaturamento", IdNotaFiscal);
    } catch (const std::exception& e) {
        // A cancelled note too: the resolve asks the cancellation again.
        setarSituacaoNFeProcessamento(IdNotaFiscal, "C,A,P");
        throw std::runtime_error(TraduzMensagemErro(e.what()));
    }
    linhaSupplier(Log, "Supplier Pay - Cancelamento Ok", CorLog::Verde);
}

} // namespace orbek
