/*
 * Handles what surrounds the sending of notes: the check of card payments before it, the capture
 * of card sales after authorization, and the boletos of the notes sent. Both card steps take their
 * sales from vendasCartao and call the registered checkout, where only the answer "OK" counts as
 * success; they return the ids of the notes that failed. For the boletos, lerNotasBoleto reads the
 * notes, gerenciarBoletos chooses between sending and resending, and enviarBoletos fills IN-list
 * keys 7 and 9 before it calls the production function. Problems reach the user through the log
 * callback, which may be empty.
 */
#include "edoc/nfe/pos_envio_nfe.h"

#include "edoc/nfe/transmissao_nfe.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/array_literal.h"
#include "platform/db/db.h"
#include "platform/report/display_format.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orbek {

namespace {

db::Database& banco() { return db::databaseByAlias(db::kDataBaseAlias); }

// Built on first use, so a registration made while libraries load does not depend on the order of
// static initialization. Until then its operations are empty, and chamar turns that into a
// refusal.
CheckoutCartao& checkoutRegistrado() {
    static CheckoutCartao c;
    return c;
}

// NULL and an empty string read the same here; a query that must tell them apart has to do so in
// its SQL.
std::string texto(const db::Result& r, int linha, int coluna) {
    return PQgetisnull(r.get(), linha, coluna) ? std::string() : std::string(PQgetvalue(r.get(), linha, coluna));
}

// A numeric column; NULL or empty reads 0.
double numero(const db::Result& r, int linha, int coluna) {
    const std::string t = texto(r, linha, coluna);
    return t.empty() ? 0 : db::toNumber(t);
}

// The order number as the checkout service reads it.
std::string pedidoTexto(double Pedido) { return db::fixedNumber(Pedido, 0); }

// Amounts are compared as whole cents so that binary fractions cannot decide: 19.99 becomes 1999
// even when the product lands a hair below it.
long long centavos(double v) { return std::llround(v * 100.0); }

std::string dinheiro(double v) { return report::formatFloat(v, "#,##0.00").toStdString(); }

// One call of the checkout; a missing one refuses.
std::string chamar(const OperacaoCheckoutCartao& Operacao, double Pedido) {
    // An operation that was not registered answers with a message other than "OK", so callers
    // treat it like any failed call. The json is dropped; callers go by the returned text.
    if (!Operacao) return kMsgCheckoutIndisponivel;
    std::string json;
    return Operacao(pedidoTexto(Pedido), json);
}

// A step's failure for a note: the translated reason in red.
void falha(const LogManager& Log, const std::string& Motivo) {
    if (Log) Log(TraduzMensagemErro(Motivo), CorLog::Vermelho);
}

// Writes the text as it is, while falha passes it through the error translation first.
void registra(const LogManager& Log, const std::string& Texto, CorLog Cor) {
    if (Log) Log(Texto, Cor);
}

} // namespace

void RegistraCheckoutCartao(CheckoutCartao Checkout) { checkoutRegistrado() = std::move(Checkout); }

// Runs one query per note, so the result follows the order of Notas. The inner joins leave out
// notes without an order or a customer, and a note with several outgoing notes can give several
// sales, each with the same id_nota_fiscal.
std::vector<VendaCartao> vendasCartao(const std::vector<double>& Notas, bool SomenteAutorizadas) {
    std::vector<VendaCartao> r;
    for (double id : Notas) {
        const db::Result q = banco().execute(
            "select distinct coalesce(s.especie, '') || ' ' || coalesce(to_char(s.numero_nota, 'FM999999999999'), ''),"
            " p.sequencial_pedido, coalesce(s.valor_total, 0)"
            " from orbek_nfe.nota_fiscal n"
            " join orbek_mat.nota_saida s on s.id_nota_fiscal = n.id_nota_fiscal"
            " join orbek_ven.pedido p on p.sequencial_pedido = s.sequencial_pedido"
            " join orbek_fin.especie_cobranca e on e.id_especie_cobranca = p.id_especie_cobranca"
            " join orbek_fin.cliente c on c.codigo_cliente = s.codigo_cliente"
            " where n.id_nota_fiscal = $1 and e.tipo = 'CT' and coalesce(e.tipo_integracao_api, 0) = 1"
            " and ($2::text = 'N' or n.situacao = 'A')",
            {db::Value(id), db::Value(std::string(SomenteAutorizadas ? "S" : "N"))});
        // The second parameter works as a switch: "N" lets any situation through, "S" keeps only
        // notes in situation A.
        for (int i = 0; i < PQntuples(q.get()); ++i) {
            VendaCartao v;
            v.id_nota_fiscal = id;
            v.documento = texto(q, i, 0);
            v.sequencial_pedido = numero(q, i, 1);
            v.valor_total = numero(q, i, 2);
            r.push_back(v);
        }
    }
    return r;
}

std::string descricaoStatusCartao(double Status) {
    // The number is cut to an integer, and anything outside 1 to 7, including the 0 that numero
    // gives for NULL, takes the default text.
    switch (static_cast<int>(Status)) {
    case 1: return "Pendente";
    case 2: return "Pago";
    case 3: return "Negado";
    case 4: return "Expirado";
    case 5: return "Cancelado";
    case 6: return "Não Finalizado";
    case 7: return "Autorizado";
    default: return "Chargeback";
    }
}

// Returns the notes that must not be sent. It asks for sales in any situation, because the check
// comes before authorization. An id appears twice when two sales of one note are refused.
std::vector<double> verificarPagamentosCartao(const std::vector<double>& Notas, const LogManager& Log) {
    std::vector<double> recusadas;
    const std::vector<VendaCartao> vendas = vendasCartao(Notas, false);
    // Without an integrated card sale the checkout is never called, so a missing one does not hold
    // back other notes.
    if (vendas.empty()) return recusadas;
    const CheckoutCartao checkout = checkoutRegistrado();
    for (const VendaCartao& v : vendas) {
        registra(Log, "Integração Vendas Cartão - Consultando Pagamento ..." + v.documento, CorLog::Preto);
        const std::string pedido = pedidoTexto(v.sequencial_pedido);
        try {
            const std::string resultado = chamar(checkout.consultarPagamento, v.sequencial_pedido);
            // The exception sends a refused consultation down the same path as a failed query:
            // translated, logged and the note refused.
            if (resultado != "OK") throw std::runtime_error(resultado);
            // The newest settled payment of the order; the server's clock decides the validity.
            const db::Result h = banco().execute(
                "select (h.vigencia_autorizacao is null or localtimestamp > h.vigencia_autorizacao)::int,"
                " h.status, coalesce(h.valor, 0)"
                " from (select 1) um left join lateral (select * from orbek_ven.historico_transacao_cartao"
                "  where sequencial_pedido = $1 and operacao = 'F'"
                "  order by data desc nulls last, id_historico_transacao_cartao desc limit 1) h on true",
                {v.sequencial_pedido});
            // The left join from a one-row table returns a row even when the order has no history.
            // The validity is then NULL, which the query reports as 1, so an order without a
            // payment is refused as expired.
            const bool expirou = texto(h, 0, 0) != "0";
            const double status = numero(h, 0, 1);
            const double valor = numero(h, 0, 2);
            // Only the first reason is kept: validity, then status (2 and 7 pass), then amount. A
            // note of 100.01 against an authorized 100.00 compares 10001 with 10000 and is
            // refused; a note below the authorized amount passes.
            std::string motivo;
            if (expirou)
                motivo = "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " expirou!";
            else if (status != 2 && status != 7)
                motivo = "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " está com status (" +
                         descricaoStatusCartao(status) + ")";
            else if (centavos(v.valor_total) > centavos(valor))
                motivo = "O Valor da Nota Fiscal (" + dinheiro(v.valor_total) +
                         ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" + dinheiro(valor) + ")";
            if (!motivo.empty()) {
                registra(Log, motivo, CorLog::Vermelho);
                recusadas.push_back(v.id_nota_fiscal);
            }
        } catch (const std::exception& e) {
            // Caught inside the loop, so an error refuses this note and the remaining sales are
            // still checked.
            falha(Log, e.what());
            recusadas.push_back(v.id_nota_fiscal);
        }
    }
    return recusadas;
}

void retirarRecusadasCartao(std::vector<NotaSelecionadaNFe>& Lote, const LogManager& Log) {
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : Lote) ids.push_back(n.id_nota_fiscal);
    const std::vector<double> recusadas = verificarPagamentosCartao(ids, Log);
    // Edits the caller's batch in place and keeps the order of the rest. Exact comparison of
    // doubles works because the ids were copied from this same batch.
    std::erase_if(Lote, [&](const NotaSelecionadaNFe& n) {
        return std::find(recusadas.begin(), recusadas.end(), n.id_nota_fiscal) != recusadas.end();
    });
}

// Asks only for sales of notes in situation A, so money is captured for authorized notes alone.
// Returns the notes whose capture failed.
std::vector<double> capturarVendasCartao(const std::vector<double>& Notas, const LogManager& Log) {
    std::vector<double> falhas;
    const std::vector<VendaCartao> vendas = vendasCartao(Notas, true);
    if (vendas.empty()) return falhas;
    const CheckoutCartao checkout = checkoutRegistrado();
    for (const VendaCartao& v : vendas) {
        registra(Log, "Integração Vendas Cartão - Atualizando valor da transação ..." + v.documento, CorLog::Preto);
        std::string motivo;
        // An exception becomes a reason like any other answer, so both kinds of failure share the
        // code after the "OK" test.
        try {
            motivo = chamar(checkout.capturarTransacao, v.sequencial_pedido);
        } catch (const std::exception& e) {
            motivo = e.what();
        }
        if (motivo == "OK") {
            registra(Log, "Integração Vendas Cartão - Transação OK", CorLog::Verde);
            continue;
        }
        // Back to processing: the resolve reads the note's situation again and captures again.
        setarSituacaoNFeProcessamento(v.id_nota_fiscal);
        falha(Log, motivo);
        falhas.push_back(v.id_nota_fiscal);
    }
    return falhas;
}

// ---- Boletos of the sent notes ----

std::vector<DocumentoFinanceiro> documentosFinanceiros(const std::vector<double>& Notas) {
    std::vector<DocumentoFinanceiro> r;
    // An empty batch returns before the query.
    if (Notas.empty()) return r;
    const db::Result q = banco().execute(
        "select coalesce(ns.codigo_empresa, 0), coalesce(ns.sequencial_romaneio, 0),"
        " case when coalesce(ep.tipo, en.tipo) = 'CA' then 'S' else 'N' end, ns.sequencial_nota_saida"
        " from orbek_mat.nota_saida ns"
        " left join orbek_ven.pedido pe on pe.sequencial_pedido = ns.sequencial_pedido"
        " left join orbek_fin.especie_cobranca ep on ep.id_especie_cobranca = pe.id_especie_cobranca"
        " left join orbek_fin.especie_cobranca en on en.id_especie_cobranca = ns.id_especie_cobranca"
        " where ns.id_nota_fiscal = any($1::double precision[])"
        " order by ns.sequencial_nota_saida desc",
        {db::Value(db::LiteralArray(Notas))});
    // Rows come with the highest sequencial_nota_saida first, and enviarBoletos relies on this
    // when it takes the last one. The order's collection species wins over the note's own; type CA
    // marks the document as duplicata.
    for (int i = 0; i < PQntuples(q.get()); ++i) {
        DocumentoFinanceiro d;
        d.codigo_empresa = numero(q, i, 0);
        d.sequencial_romaneio = numero(q, i, 1);
        d.duplicata = texto(q, i, 2) == "S";
        d.sequencial_nota_saida = numero(q, i, 3);
        r.push_back(d);
    }
    return r;
}

// Only the titles printed as boletos (collection species of type "CO", the ones the boleto run
// selects) are checked: a duplicata title on an account without homologation blocks nothing.
bool boletosHomologados(const std::vector<double>& Notas) {
    if (Notas.empty()) return true;
    // Grouping leaves one row per species, account and authorization code, so many titles on one
    // account cost a single check. The account is the correspondent one, else the title's, else
    // the bank's.
    const db::Result q = banco().execute(
        "select g.id_especie_cobranca, g.sequencial_conta_corrente, g.supplier_codigo_autorizacao,"
        " coalesce(cc.numero_conta, '') || '-' || coalesce(cc.digito, '')"
        " from (select t.id_especie_cobranca,"
        "   coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente, b.sequencial_conta_corrente) as sequencial_conta_corrente,"
        "   coalesce(t.supplier_codigo_autorizacao, '') as supplier_codigo_autorizacao"
        "  from orbek_fin.titulo_receber t"
        "  join orbek_fin.relacionamento_titulo_receber rt on rt.sequencial_titulo_receber = t.sequencial_titulo_receber"
        "  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida"
        "  join orbek_fin.especie_cobranca e on e.id_especie_cobranca = t.id_especie_cobranca and e.tipo = 'CO'"
        "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco"
        "  where ns.id_nota_fiscal = any($1::double precision[])"
        "  group by 1, 2, 3) g"
        " left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = g.sequencial_conta_corrente"
        " order by 1, 2, 3",
        {db::Value(db::LiteralArray(Notas))});
    for (int i = 0; i < PQntuples(q.get()); ++i) {
        // A group with a supplier authorization code needs no homologation of its account.
        if (!AparaTexto(texto(q, i, 2)).empty()) continue;
        if (!BoletoHomologado(texto(q, i, 3), true, numero(q, i, 0), numero(q, i, 1)))
            return false;
    }
    return true;
}

std::vector<NotaBoleto> lerNotasBoleto(const std::vector<double>& Notas) {
    std::vector<NotaBoleto> r;
    for (double id : Notas) {
        const db::Result q = banco().execute(
            "select n.situacao, (select t.linha_digitavel_boleto from orbek_fin.titulo_receber t"
            "   join orbek_fin.relacionamento_titulo_receber rt on rt.sequencial_titulo_receber = t.sequencial_titulo_receber"
            "   join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida"
            "  where ns.id_nota_fiscal = n.id_nota_fiscal and coalesce(t.linha_digitavel_boleto, '') <> ''"
            "  order by t.sequencial_titulo_receber limit 1)"
            " from orbek_nfe.nota_fiscal n where n.id_nota_fiscal = $1",
            {id});
        // An id without a note is skipped, so the result can be shorter than Notas. A note with no
        // digitable line on its titles gets an empty one, which gerenciarBoletos reads as not yet
        // issued.
        if (PQntuples(q.get()) == 0) continue;
        r.push_back({id, texto(q, 0, 0), texto(q, 0, 1)});
    }
    return r;
}

ProducaoBoletos producaoBoletosPadrao(const LogManager& Log) {
    // The log is captured by value so that the function can outlive this call. Each call builds
    // its own producer, and nothing carries over between runs.
    return [Log](TOperacaoBoleto Operacao, double Empresa) {
        TF_eDocImpressaoBoleto producao(banco());
        producao.Empresa = Empresa;
        if (Log) producao.LogGerenciador = [Log](const std::string& t) { Log(t, CorLog::Vermelho); };
        producao.setEnviaBoletoApenasSeNaoExistir(1);
        return producao.GerenciarGeracaoBoleto(Operacao, true, false);
    };
}

void enviarBoletos(const std::vector<NotaBoleto>& Notas, TOperacaoBoleto Operacao, const std::string& TipoRemessa,
                   const LogManager& Log, const ProducaoBoletos& Producao) {
    // Keys 7 and 9 are the run's own: emptied before and after it, also after an error.
    struct Limpa {
        // A destructor that lets an exception out ends the program, so a failed cleanup is
        // swallowed.
        ~Limpa() {
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            } catch (...) {
            }
        }
    };
    try {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        // Declared after the first cleanup, it empties the keys on each way out from here: the
        // early returns, the normal end and an exception, where it runs before the handler below
        // logs.
        Limpa limpa;
        std::vector<double> autorizadas;
        for (const NotaBoleto& n : Notas)
            if (n.situacao == "A") autorizadas.push_back(n.id_nota_fiscal);
        std::vector<db::Value> chave7(autorizadas.begin(), autorizadas.end());
        // Key 7 takes all the authorized notes by id_nota_fiscal; key 9 takes the
        // sequencial_nota_saida of those that are not duplicata.
        if (!chave7.empty()) InsereClausulaIn(7, chave7);
        const std::vector<DocumentoFinanceiro> docs = documentosFinanceiros(autorizadas);
        std::vector<db::Value> chave9;
        for (const DocumentoFinanceiro& d : docs)
            if (!d.duplicata) chave9.emplace_back(d.sequencial_nota_saida);
        // Ends quietly when the shipment type is not SM or when only duplicatas, or nothing,
        // remain.
        if (TipoRemessa != "SM" || chave9.empty()) return;
        InsereClausulaIn(9, chave9);
        registra(Log, "", CorLog::Preto);
        if (!boletosHomologados(autorizadas)) return;
        registra(Log, "Iniciando geração e envio dos Boletos...", CorLog::Preto);
        // docs cannot be empty here because chave9 was filled from it. The whole batch runs under
        // one company, that of the lowest sequencial_nota_saida. An empty Producao counts as a
        // failure.
        if (Producao && Producao(Operacao, docs.back().codigo_empresa))
            registra(Log, "Geração dos Boletos Concluída...", CorLog::Verde);
        else
            registra(Log, "Falha no Envio dos Boletos!", CorLog::Vermelho);
    } catch (const std::exception& e) {
        // The error stops at the log, so the caller sees no exception from the boletos.
        registra(Log, e.what(), CorLog::Vermelho);
    }
}

bool gerenciarBoletos(const std::vector<NotaBoleto>& Notas, const std::string& TipoRemessa, const LogManager& Log,
                      const ProducaoBoletos& Producao) {
    if (TipoRemessa == "SM") {
        // The first note decides for the whole batch: if it already has a digitable line, all are
        // resent, otherwise all are sent.
        const bool reenvio = !Notas.empty() && !Notas.front().linha_digitavel.empty();
        enviarBoletos(Notas, reenvio ? TOperacaoBoleto::opReenviar : TOperacaoBoleto::opEnviar, TipoRemessa, Log, Producao);
        return false;
    }
    // The result says only whether the type is PM or PA. It does not report success: SM returns
    // false even when its boletos went out.
    return TipoRemessa == "PM" || TipoRemessa == "PA";
}

} // namespace orbek
