/*
 * Creates, updates, queries and deletes card payment links for an order, and queries, captures or
 * voids its card transactions over an HTTP API, mirroring the outcome in the order row and a
 * history table. Each operation fills a Passo with its checks, request parts and answer handler
 * and gives it to executa, which opens a connection, loads the order, runs the checks, renews the
 * token, sends the request and calls the handler. The Grava handlers parse the answer completely
 * before they open a transaction, then change the order and add the history row together. The
 * operations depend on each other through those rows: the amount sent is read from the latest
 * history row, and the order number stored by the link's payment query serves the later query,
 * capture and void. Results come back as text, "OK" or a message for the user.
 */
#include "integrations/checkout/cielo_api_checkout.h"

#include "frame/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/records/record.h"

#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace orbek::checkout {

namespace {

constexpr const char* kVazio = "Retorno da API vazio. Por favor verifique.";
// Token validity is kept as text in the database, so ValidaToken must write and read it with this
// same format; changing it makes stored dates unreadable and forces a new token.
constexpr const char* kFormatoValidade = "dd/MM/yyyy HH:mm:ss";
// 360 hours, that is 15 days or 1,296,000 seconds. Used for a link without an expiration date and
// for the validity recorded with a payment.
constexpr qint64 kValidadeLinkSegundos = 360LL * 3600;

// The order id of an operation: its number, 0 when the text is not one.
double numeroPedido(const std::string& texto) {
    // Trimmed first because from_chars does not skip leading blanks.
    const std::string t = AparaTexto(texto);
    double valor = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), valor);
    // The whole text must be consumed: " 123 " gives 123, while "123a" and an empty text give 0.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() ? valor : 0;
}

// Ids travel as double; going through a whole number gives "42" where to_string of the double
// would give "42.000000".
std::string inteiroTexto(double valor) { return std::to_string(static_cast<long long>(std::llround(valor))); }

// A timestamp as the database takes it.
std::string textoBanco(const QDateTime& quando) {
    // The statements cast this text to a timestamp without zone, so it has to be local time
    // already. Fractions of a second are dropped.
    return quando.toLocalTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

// Gives the answer as a JSON object or throws. The handlers call it before any write, so an
// unusable answer leaves the order untouched.
net::Json leObjeto(const std::string& resposta) {
    if (AparaTexto(resposta).empty()) throw std::runtime_error(kVazio);
    net::Json j;
    try {
        j = net::parseAnswer(resposta);
    } catch (const net::Json::exception&) {
        throw std::runtime_error("Retorno da API fora do padrão esperado: " + resposta);
    }
    // Valid JSON is not enough: an array or a bare value is refused here, since the handlers look
    // fields up by name.
    if (!j.is_object()) throw std::runtime_error("Retorno da API fora do padrão esperado: " + resposta);
    return j;
}

// Looks up a key without ever throwing for a missing one: a shared null comes back instead, so
// nested lookups can be chained. The reference points into the given object, which must outlive
// it.
const net::Json& membro(const net::Json& j, const char* chave) {
    static const net::Json nulo;
    return j.is_object() && j.contains(chave) ? j.at(chave) : nulo;
}

// Null or missing becomes empty text, a string comes without its quotes, and anything else as its
// JSON text, so the number 1500 gives "1500".
std::string texto(const net::Json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// A number of the answer, given as a number or as its text; anything else fails the handler.
double numero(const net::Json& v) {
    // A missing field arrives as null, turns into empty text below and throws; it is never read as
    // zero.
    if (v.is_number()) return v.get<double>();
    const std::string t = AparaTexto(texto(v));
    double valor = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw std::runtime_error("\"" + t + "\" não é um valor numérico válido.");
    return valor;
}

// An ISO 8601 time of the answer, as local time.
QDateTime instante(const std::string& iso) {
    const QString s = QString::fromStdString(AparaTexto(iso));
    // Tried with milliseconds first, then without. Empty text fails both and throws, so a date
    // field passed here is mandatory in the answer.
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid()) throw std::runtime_error("\"" + iso + "\" não é uma data válida.");
    return d.toLocalTime();
}

// Keeps "no value" apart from empty text: only an unset optional becomes a database null.
db::Value valorOuNulo(const std::optional<std::string>& v) { return v ? db::Value(*v) : db::Value(); }

// One block of writes on the operation's own connection: all or nothing.
template <class F>
void emBloco(db::Database& banco, F&& escrita) {
    // The callable must do its writes on this same connection, otherwise they fall outside the
    // transaction.
    banco.StartTransaction();
    try {
        escrita();
        // Commit is inside the try so that its failure takes the same path as a failed write.
        banco.Commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, hence the test before rolling
        // back. The exception then goes on to the caller.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// A capture or void the card service accepted whose writing failed afterwards.
class EAceiteSemRegistro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row for the history table. The dates are already text from textoBanco, and an unset optional
// is stored as null.
struct Historico {
    std::string operacao;
    std::string data, dataEvento;
    std::optional<std::string> vigencia;
    std::optional<double> valor;
    // Same code scale as RetornaStatusTransacao, for example 1 pending and 5 cancelled.
    int status = 0;
    std::optional<std::string> bandeira, codigoAutorizacao, link;
};

// Opens no transaction of its own: callers run it inside emBloco so that the history row and the
// order's update stand or fall together. The sequence gives the row its id, by which kSqlPedido
// later finds the newest one.
void insereHistorico(db::Database& banco, double pedido, const Historico& h) {
    banco.execute(
        "insert into orbek_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
        " operacao, data, data_evento, vigencia_autorizacao, valor, status, bandeira, codigo_autorizacao,"
        " link_preautorizacao) values (nextval('orbek_ven.sq_historico_transacao_cartao'), $1, $2,"
        " $3::timestamp, $4::timestamp, $5::timestamp, round(cast($6 as numeric), 2), $7, $8, $9, $10)",
        {db::Value(pedido), db::Value(h.operacao), db::Value(h.data), db::Value(h.dataEvento),
         valorOuNulo(h.vigencia), h.valor ? db::Value(*h.valor) : db::Value(), db::Value(static_cast<double>(h.status)),
         valorOuNulo(h.bandeira), valorOuNulo(h.codigoAutorizacao), valorOuNulo(h.link)});
}

// Everything an operation needs about the order, in one row. valor_enviado is the value of the
// newest history row, whatever its operation, and 0 when there is none or its value is null, as
// after a link's deletion. valor_titulos is deliberately not coalesced: lePedido tells "no titles"
// from a total of zero by the null. The product text is cut to 512 characters before the "|,"
// separators are reduced to "|".
constexpr const char* kSqlPedido =
    "select p.sequencial_pedido, p.numero_pedido, p.id_link, p.order_number_link, p.situacao, p.cartao_situacao,\n"
    "       e.prec_acresc_pre_autorizado, e.tipo_integracao_api, e.id_integracao_api, e.id_auto_texto_integracao,\n"
    "       coalesce(pkg_pedido.busca_valor_pre_autorizacao(p.sequencial_pedido), 0) as valor_total,\n"
    "       coalesce((select h.valor from orbek_ven.historico_transacao_cartao h\n"
    "                  where h.sequencial_pedido = p.sequencial_pedido\n"
    "                  order by h.id_historico_transacao_cartao desc limit 1), 0) as valor_enviado,\n"
    "       (select sum(t.valor) from orbek_fin.relacionamento_titulo_receber r\n"
    "          join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    "         where r.sequencial_pedido = p.sequencial_pedido) as valor_titulos,\n"
    "       coalesce((select sum(pkg_pedido.peso_item(i.id_item_pedido)) from orbek_ven.item_pedido i\n"
    "                  where i.sequencial_pedido = p.sequencial_pedido), 0) as peso,\n"
    "       (select replace(substr(string_agg(rpad(substr(coalesce(pr.descricao, ''), 1, 20), 20) || ' - ' ||\n"
    "                                         pkg_pedido.numero_br(pkg_pedido.peso_item(i.id_item_pedido, true), 3)\n"
    "                                         || '(KG) - R$ ' ||\n"
    "                                         pkg_pedido.numero_br(pkg_pedido.valor_item(i.id_item_pedido), 2) || '|',\n"
    "                                         ',' order by i.id_item_pedido), 1, 512), '|,', '|')\n"
    "          from orbek_ven.item_pedido i\n"
    "          left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
    "         where i.sequencial_pedido = p.sequencial_pedido) as descricao_produtos\n"
    "  from orbek_ven.pedido p\n"
    "  left join orbek_fin.especie_cobranca e on e.id_especie_cobranca = p.id_especie_cobranca\n"
    " where p.sequencial_pedido = :sequencial_pedido";

// Gives no value when the order does not exist; executa turns that into its message.
std::optional<TCieloCheckout::Pedido> lePedido(db::Database& banco, double id) {
    db::Query q(banco);
    q.SQL().setText(kSqlPedido);
    q.ParamByName("sequencial_pedido").setAsFloat(id);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    TCieloCheckout::Pedido p;
    p.sequencialPedido = q.FieldByName("sequencial_pedido").asFloat();
    p.numeroPedido = AparaTexto(q.FieldByName("numero_pedido").asString());
    p.idLink = q.FieldByName("id_link").asString();
    p.orderNumberLink = q.FieldByName("order_number_link").asString();
    p.situacao = q.FieldByName("situacao").asString();
    p.cartaoSituacao = q.FieldByName("cartao_situacao").asString();
    p.tipoIntegracaoApi = q.FieldByName("tipo_integracao_api").asFloat();
    p.idIntegracaoApi = q.FieldByName("id_integracao_api").asFloat();
    const double enviado = q.FieldByName("valor_enviado").asFloat();
    // Amounts become digit text in cents, 150.5 giving "15050". Both amounts compared later pass
    // through the same formatting, so equal values have equal text.
    p.valorTotal = TCieloCheckout::SemSeparadores(q.FieldByName("valor_total").asFloat(), 2);
    p.valorEnviado = TCieloCheckout::SemSeparadores(enviado, 2);
    // Without titles the amount sent stands in for the notes' total. The two are then equal, so
    // the amount check in executa passes and valorParcial adds nothing to the path.
    p.valorTotalNota = TCieloCheckout::SemSeparadores(
        q.FieldByName("valor_titulos").isNull() ? enviado : q.FieldByName("valor_titulos").asFloat(), 2);
    // Weight keeps three decimals: 1.25 becomes "1250".
    p.peso = TCieloCheckout::SemSeparadores(q.FieldByName("peso").asFloat(), 3);
    p.descricaoProdutos = q.FieldByName("descricao_produtos").asString();
    return p;
}

// ---- the answer handlers ----

void GravaRetornoLink(db::Database& banco, const TCieloCheckout::Pedido& pedido, const std::string& resposta,
                      const std::string& letra) {
    // Handles the answers of the link's creation, update, query and deletion; only the letter "D"
    // changes the path. One clock reading serves all the dates of the row.
    const QDateTime agora = QDateTime::currentDateTime();
    const bool exclusao = letra == "D";
    std::optional<std::string> id, url, vigencia;
    std::optional<double> valor;
    // A deletion's answer is not read at all. Its id, address, value and validity stay unset, and
    // so the update below clears the link columns.
    if (!exclusao) {
        const net::Json j = leObjeto(resposta);
        id = texto(membro(j, "id"));
        url = texto(membro(j, "shortUrl"));
        // The service gives prices in cents: 15050 becomes 150.50.
        valor = numero(membro(j, "price")) / 100;
        const std::string expira = texto(membro(j, "expirationDate"));
        // Without an expiration date in the answer the link is taken as valid for the default
        // period from now.
        vigencia = textoBanco(expira.empty() ? agora.addSecs(kValidadeLinkSegundos) : instante(expira));
    }
    emBloco(banco, [&] {
        // On deletion the third parameter is null and coalesce keeps the order's situacao;
        // otherwise it becomes "E". The card situation changes in both cases.
        banco.execute("update orbek_ven.pedido set id_link = $1, url_link = $2, situacao = coalesce($3, situacao),"
                      " cartao_situacao = $4 where sequencial_pedido = $5",
                      {valorOuNulo(id), valorOuNulo(url), exclusao ? db::Value() : db::Value(std::string("E")),
                       db::Value(std::string(exclusao ? "C" : "P")), db::Value(pedido.sequencialPedido)});
        Historico h;
        // LinkVigente reads only the "A" rows, so the validity stored with them decides whether a
        // link still counts as current.
        h.operacao = exclusao ? "C" : "A";
        h.data = h.dataEvento = textoBanco(agora);
        h.vigencia = vigencia;
        h.valor = valor;
        h.status = exclusao ? 5 : 1;
        h.link = url;
        insereHistorico(banco, pedido.sequencialPedido, h);
        // Part of the same block: if the notification fails, the link and the history row are
        // rolled back too.
        if (!exclusao)
            banco.execute("call pkg_pedido.inserir_notificacao_link_pgto($1)", {db::Value(pedido.sequencialPedido)});
    });
}

// Records the payment found through the link. Unlike GravaPagamentoPedido it also changes the
// order's situacao and stores the order number that later operations need.
void GravaPagamentoLink(db::Database& banco, const TCieloCheckout::Pedido& pedido, const std::string& resposta) {
    const QDateTime agora = QDateTime::currentDateTime();
    const net::Json j = leObjeto(resposta);
    const net::Json& pedidos = membro(j, "orders");
    // A missing "orders" is an error, while an empty list is a normal answer meaning there is no
    // payment to record.
    if (!pedidos.is_array()) throw std::runtime_error("Retorno da API fora do padrão esperado: " + resposta);
    if (pedidos.empty()) return;
    // Only the first order of the list is looked at.
    const net::Json& primeiro = pedidos.front();
    const net::Json& pagamento = membro(primeiro, "payment");
    const int codigo = TCieloCheckout::RetornaStatusTransacao(texto(membro(pagamento, "status")));
    std::string situacao, cartao, operacao;
    // Paid and authorized are treated alike, and so are expired, cancelled and chargeback further
    // down; the history row still keeps the exact code.
    if (codigo == 2 || codigo == 7) {
        situacao = "A";
        cartao = "A";
        operacao = "P";
    } else if (codigo == 3) {
        situacao = "C";
        cartao = "R";
        operacao = "C";
    } else if (codigo == 4 || codigo == 5 || codigo == 8) {
        situacao = "C";
        cartao = "C";
        operacao = "C";
    } else {
        return;  // pending, not finished or unknown: nothing written
    }
    const std::string orderNumber = texto(membro(primeiro, "orderNumber"));
    Historico h;
    h.operacao = operacao;
    h.data = textoBanco(agora);
    // Dates and price are converted before the block opens, so a malformed field throws with
    // nothing written and the replication mode untouched.
    h.dataEvento = textoBanco(instante(texto(membro(pagamento, "createdDate"))));
    // Counted from now here, whereas GravaPagamentoPedido counts from the payment's finished date.
    h.vigencia = textoBanco(agora.addSecs(kValidadeLinkSegundos));
    h.valor = numero(membro(pagamento, "price")) / 100;
    h.status = codigo;
    // The replicated mode covers the block and is switched off again whatever happens.
    try {
        emBloco(banco, [&] {
            banco.execute("call pkg_rpl.enable_replication_mode()");
            // An empty order number in the answer keeps the stored one instead of erasing it.
            banco.execute("update orbek_ven.pedido set order_number_link = coalesce(nullif($1, ''), order_number_link),"
                          " situacao = $2, cartao_situacao = $3, data_alteracao = $4::timestamp"
                          " where sequencial_pedido = $5",
                          {db::Value(orderNumber), db::Value(situacao), db::Value(cartao), db::Value(textoBanco(agora)),
                           db::Value(pedido.sequencialPedido)});
            insereHistorico(banco, pedido.sequencialPedido, h);
        });
    } catch (...) {
        // emBloco has rolled back by this point. That order matters, because PostgreSQL refuses
        // further commands inside a failed transaction.
        banco.execute("call pkg_rpl.disable_replication_mode()");
        throw;
    }
    banco.execute("call pkg_rpl.disable_replication_mode()");
}

// Records the payment found through the order number. It adds brand and authorization code to the
// history and leaves the order's situacao alone.
void GravaPagamentoPedido(db::Database& banco, const TCieloCheckout::Pedido& pedido, const std::string& resposta) {
    const QDateTime agora = QDateTime::currentDateTime();
    const net::Json j = leObjeto(resposta);
    const net::Json& itens = membro(membro(j, "cart"), "items");
    // A copy, not a reference, since the fallback is a temporary null.
    const net::Json item = itens.is_array() && !itens.empty() ? itens.front() : net::Json();
    // An item without "unitPrice" counts as "0", but no item at all gives empty text, which the
    // next conversion rejects.
    const std::string precoUnitario = item.is_object() ? (item.contains("unitPrice") ? texto(item["unitPrice"]) : "0")
                                                       : std::string();
    // Converted before the status is examined, so an answer without items fails even when the
    // payment is still pending. A unit price of 15050 gives 150.50.
    const double valor = numero(net::Json(precoUnitario)) / 100;  // no item: the conversion fails
    const net::Json& pagamento = membro(j, "payment");
    const int codigo = TCieloCheckout::RetornaStatusTransacao(texto(membro(pagamento, "status")));
    std::string cartao, operacao;
    if (codigo == 2 || codigo == 7) {
        cartao = "A";
        operacao = "F";
    } else if (codigo == 3) {
        cartao = "R";
        operacao = "C";
    } else if (codigo == 4 || codigo == 5 || codigo == 8) {
        cartao = "C";
        operacao = "C";
    } else {
        return;
    }
    Historico h;
    h.operacao = operacao;
    h.data = textoBanco(agora);
    h.dataEvento = textoBanco(instante(texto(membro(pagamento, "createdDate"))));
    // The finished date is needed for each recorded status, denied ones included; without a valid
    // one the handler throws before writing.
    h.vigencia = textoBanco(instante(texto(membro(pagamento, "finishedDate"))).addSecs(kValidadeLinkSegundos));
    h.valor = valor;
    h.status = codigo;
    h.bandeira = texto(membro(pagamento, "brand"));
    h.codigoAutorizacao = texto(membro(pagamento, "authorizationCode"));
    emBloco(banco, [&] {
        // The row is touched only when the situation really changes; coalesce makes a null count
        // as different. The history row is added either way, so repeating the query adds another
        // one.
        banco.execute("update orbek_ven.pedido set cartao_situacao = $1"
                      " where sequencial_pedido = $2 and coalesce(cartao_situacao, '') <> $1",
                      {db::Value(cartao), db::Value(pedido.sequencialPedido)});
        insereHistorico(banco, pedido.sequencialPedido, h);
    });
}

// Handles the answers to capture, letter "U", and void, letter "D". This letter is the handler's
// own and can differ from the request's: CancelarTransacao sends "U" but passes "D" here.
void GravaRetornoTransacao(db::Database& banco, const TCieloCheckout::Pedido& pedido, const std::string& resposta,
                           const std::string& valorCentavos, const std::string& letra) {
    const QDateTime agora = QDateTime::currentDateTime();
    const net::Json j = leObjeto(resposta);
    const double s = numero(membro(j, "status"));
    // Refuses a fractional status such as 2.5, which the cast to int would silently turn into 2.
    if (s != std::floor(s)) throw std::runtime_error("\"" + texto(membro(j, "status")) + "\" não é um status válido.");
    const int status = static_cast<int>(s);
    const bool captura = letra == "U";
    if (captura) {
        // For a capture these codes mean the money was not taken. The exception is raised before
        // any write, and executa returns its text to the caller.
        const char* motivo = status == 1 || status == 6 ? "Transação em processamento"
                             : status == 3              ? "Transação não autorizada"
                             : status == 4              ? "Transação expirada"
                             : status == 5              ? "Transação cancelada pelo logista"
                             : status == 8              ? "Transação cancelada pelo cliente"
                                                        : nullptr;
        if (motivo) throw std::runtime_error(std::string("Erro ao capturar a transação: ") + motivo);
    }
    if (status < 1 || status > 8) return;
    Historico h;
    h.operacao = captura ? "V" : "C";
    h.data = h.dataEvento = textoBanco(agora);
    // Back from cent text to a decimal amount: "12000" becomes 120.00.
    h.valor = static_cast<double>(std::stoll(valorCentavos)) / 100;
    h.status = status;
    // The card service has accepted the capture or void: a failure from here on must not pass
    // for a refusal, nor for success.
    try {
        emBloco(banco, [&] {
            banco.execute("update orbek_ven.pedido set cartao_situacao = $1 where sequencial_pedido = $2",
                          {db::Value(std::string(captura ? "A" : "C")), db::Value(pedido.sequencialPedido)});
            insereHistorico(banco, pedido.sequencialPedido, h);
        });
    } catch (const std::exception& e) {
        // The distinct type lets executa separate this case, where the service and the order now
        // disagree, from an ordinary error. Errors raised before the block keep their own type.
        throw EAceiteSemRegistro(std::string(captura ? "A captura foi aceita pelo serviço de cartão, mas não foi"
                                                     : "O cancelamento foi aceito pelo serviço de cartão, mas não foi") +
                                 " registrado no pedido: " + e.what());
    }
}

}  // namespace

// One operation's table row: its checks, letter, path, body and answer handler.
struct TCieloCheckout::Passo {
    std::string nome;  // also the resource name looked up in the integration console
    // Each flag turns on one check in executa: stored link id, stored order number, not yet
    // cancelled, and notes' total within the amount sent.
    bool link = false, orderNumber = false, naoCancelado = false, valor = false;
    std::string letra;
    // parametro, caminhoFixo and corpo may stay unset; executa then sends empty text or an empty
    // object.
    std::function<std::string(const Pedido&)> parametro;
    std::function<std::string(const Pedido&)> caminhoFixo;
    std::function<net::Json(const Pedido&)> corpo;
    // Makes executa look up whether the link is still current and pass the result on to the
    // request.
    bool verificaVigencia = false;
    // Must be set for every operation, because executa calls it without testing it.
    std::function<void(db::Database&, const Pedido&, const std::string&)> grava;
};

TCieloCheckout::TCieloCheckout() = default;

// Kept here because each operation builds a new connection object; executa applies the settings to
// each one. Without this call the connection keeps its own.
void TCieloCheckout::setHttpSettings(const net::Settings& settings) {
    httpSettings_ = settings;
    temHttp_ = true;
}

// Maps the service's status words, in Portuguese or English, to one code, ignoring outer blanks
// and ASCII letter case: " Paid " and "PAGO" both give 2.
int TCieloCheckout::RetornaStatusTransacao(const std::string& AStatus) {
    std::string t = AparaTexto(AStatus);
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    struct Par {
        const char* texto;
        int codigo;
    } static const tabela[] = {{"PENDENTE", 1},   {"PENDING", 1},   {"PAGO", 2},      {"PAID", 2},
                               {"NEGADO", 3},     {"DENIED", 3},    {"EXPIRADO", 4},  {"EXPIRED", 4},
                               {"CANCELADO", 5},  {"CANCELED", 5},  {"ANULADO", 5},   {"VOIDED", 5},
                               {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7}, {"AUTHORIZED", 7},
                               {"CHARGEBACK", 8}};
    for (const Par& p : tabela)
        if (t == p.texto) return p.codigo;
    // Unknown words give 0, which the payment handlers treat like pending: they return without
    // writing.
    return 0;
}

// Gives a decimal as digits only, scaled by the number of decimals: 150.5 with two gives "15050".
std::string TCieloCheckout::SemSeparadores(double valor, int casas) {
    // Scaled as the value prints with that many decimals (2.675 is 268 cents, not 267).
    const long long inteiro = records::decimalEscalado(valor, casas);
    std::string t = std::to_string(inteiro < 0 ? -inteiro : inteiro);
    // Pads to at least one digit before the implied decimal point, so 0.05 gives "005" and zero
    // gives "000". The sign is put in front afterwards, so that the zeros do not land before it.
    if (t.size() < static_cast<std::size_t>(casas + 1)) t.insert(0, static_cast<std::size_t>(casas + 1) - t.size(), '0');
    return inteiro < 0 ? "-" + t : t;
}

// Tells whether the order's link is still within its validity.
bool TCieloCheckout::LinkVigente(TMarvolenCheckoutConn& conn, double pedido) {
    db::Query q(conn.Conexao());
    // The grouping matters: without an "A" row there is no group, so no row returns and the answer
    // is false. With such rows the latest validity counts, or the delivery date when none of them
    // has one.
    q.SQL().setText(
        "select 1\n"
        "  from orbek_ven.historico_transacao_cartao h\n"
        "  join orbek_ven.pedido p on p.sequencial_pedido = h.sequencial_pedido\n"
        " where h.sequencial_pedido = :sequencial_pedido and h.operacao = 'A'\n"
        " group by p.data_entrega\n"
        "having coalesce(max(h.vigencia_autorizacao), p.data_entrega) >= localtimestamp(0)");
    q.ParamByName("sequencial_pedido").setAsFloat(pedido);
    q.Open();
    return !q.IsEmpty();
}

// Makes sure the integration has an unexpired token before executa sends its OAuth2 request. It
// returns silently when the stored one still holds, and throws when no new one can be had.
void TCieloCheckout::ValidaToken(TMarvolenCheckoutConn& conn, const std::string& AIdApi,
                                 const std::string& AIdPedido) {
    try {
        db::Query dados(conn.Conexao());
        dados.SQL().setText(
            "select trim(validade_token) as validade_token from orbek_mat.integracao_api"
            " where id_integracao_api = :id_integracao_api");
        dados.ParamByName("id_integracao_api").setAsFloat(numeroPedido(AIdApi));
        dados.Open();
        // Read before the request, so the new expiry is counted from before the token was issued
        // and errs on the early side.
        const QDateTime agora = QDateTime::currentDateTime();
        const QDateTime validade =
            dados.IsEmpty() ? QDateTime()
                            : QDateTime::fromString(QString::fromStdString(dados.FieldByName("validade_token").asString()),
                                                    kFormatoValidade);
        // A missing row, an unreadable date and a past date all fall through to requesting a new
        // token.
        if (validade.isValid() && agora < validade) return;

        // A new token from the "Token" resource, by basic authentication; the request is not logged.
        std::string resposta;
        // If the "Token" resource is not enabled the request is skipped and this stays 0, so the
        // range test below ends in the failure message.
        int status = 0;
        std::string resultado = "OK";
        if (conn.RecursoHabilitado(AIdApi, "Token"))
            resultado = conn.RequestJson(AIdApi, "I", conn.RetornaNomeServico(AIdApi, "Token"), "", AIdPedido,
                                         net::Json::object(), "", status, resposta, "I", TAutenticacao::BASIC, false,
                                         true);
        if (resultado != "OK" || status < 200 || status > 299)
            throw std::runtime_error("Falha ao gerar o Token de Autenticação.");
        const net::Json j = leObjeto(resposta);
        const std::string token = texto(membro(j, "access_token"));
        if (AparaTexto(token).empty()) throw std::runtime_error("Falha ao gerar o Token de Autenticação.");
        // The lifetime is in seconds: 1200 puts the new validity 20 minutes after the reading
        // above.
        const auto segundos = static_cast<qint64>(numero(membro(j, "expires_in")));
        const QDateTime novaValidade = agora.addMSecs(segundos * 1000);
        // Token and validity go in one statement, so a token is never stored with another one's
        // expiry.
        conn.Conexao().execute(
            "update orbek_mat.integracao_api set token = $1, validade_token = $2 where id_integracao_api = $3",
            {db::Value(token), db::Value(novaValidade.toString(kFormatoValidade).toStdString()),
             db::Value(numeroPedido(AIdApi))});
    } catch (const std::exception&) {
        // Whatever failed above, the caller sees this one text; the more specific messages do not
        // leave this method.
        throw std::runtime_error("Falha ao gerar novo token.");
    }
}

// Runs one operation from start to end. The order of steps is part of the contract: local checks
// come before any network traffic, and the handler runs only after an "OK" exchange. Failures come
// back as text, including those thrown as standard exceptions.
std::string TCieloCheckout::executa(const Passo& passo, const std::string& AIdPedido, std::string& AJsonRetorno) {
    try {
        TMarvolenCheckoutConn conn;
        if (temHttp_) conn.setHttpSettings(httpSettings_);
        // Text that is not a number is looked up as order 0.
        const double id = numeroPedido(AIdPedido);
        // The link's surcharge comes from the species first (committed on the operation's own
        // connection, never in the host's transaction).
        if (passo.nome == "CriarLinkPagamento" && !AparaTexto(AIdPedido).empty() && AparaTexto(AIdPedido) != "0")
            conn.Conexao().execute("call pkg_pedido.atualiza_perc_pre_autorizacao($1)", {db::Value(id)});

        // Read once, after the surcharge call; the checks, the request and the handler all work
        // from this one copy.
        const std::optional<Pedido> lido = lePedido(conn.Conexao(), id);
        if (!lido) return "Pedido não foi encontrado, Verifique.";
        const Pedido& pedido = *lido;
        if (pedido.tipoIntegracaoApi != 1)
            return "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";
        if (passo.link && AparaTexto(pedido.idLink).empty()) return "ID Link Checkout Cielo não localizado, Verifique.";
        if (passo.orderNumber && pedido.orderNumberLink.empty())
            return "Order Number Link não gerado para o pedido, Verifique.";
        if (passo.naoCancelado && pedido.cartaoSituacao == "C")
            return "A Transação já está cancelado no sistema Cielo, Verifique.";
        // Compared as numbers because text would order "9900" after "15000". With 15000 sent and
        // notes of 15050 the operation is refused; equal amounts pass.
        if (passo.valor && std::stoll(pedido.valorEnviado) < std::stoll(pedido.valorTotalNota))  // whole cents
            return "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                   "Verifique.";

        const std::string api = inteiroTexto(pedido.idIntegracaoApi);
        // Without its resource nothing was asked of the card service: no answer may be recorded
        // as if it had been (a link cleared while still payable, a capture taken for done).
        if (!conn.RecursoHabilitado(api, passo.nome))
            return "O recurso " + passo.nome + " não está configurado na API de integração " + api + ", Verifique.";
        // Must come before the request, which authenticates with the stored token. A failure here
        // throws and ends in the outer catch, with nothing sent for the operation itself.
        ValidaToken(conn, api, AIdPedido);
        const std::string servico = conn.RetornaNomeServico(api, passo.nome);
        int status = 0;
        // Operations that do not ask for the check count as current without a query.
        const bool vigente = passo.verificaVigencia ? LinkVigente(conn, pedido.sequencialPedido) : true;
        const std::string resultado =
            conn.RequestJson(api, passo.letra, servico, passo.nome, AIdPedido,
                             passo.corpo ? passo.corpo(pedido) : net::Json::object(),
                             passo.parametro ? passo.parametro(pedido) : std::string(), status, AJsonRetorno,
                             passo.letra, TAutenticacao::OAUTH2, passo.verificaVigencia, vigente,
                             passo.caminhoFixo ? passo.caminhoFixo(pedido) : std::string());
        // A refused or failed exchange returns its message and the handler never runs, so the
        // order keeps its state.
        if (resultado != "OK") return resultado;
        try {
            // Other exceptions from the handler go to the outer catch and come back as plain text,
            // without a pending entry.
            passo.grava(conn.Conexao(), pedido, AJsonRetorno);
        } catch (const EAceiteSemRegistro& e) {
            // The exchange stays in the log as needing attention, with the answer and the reason.
            conn.RegistraPendencia(passo.nome, api, passo.letra, AIdPedido, AJsonRetorno, e.what());
            return e.what();
        }
        return resultado;
    } catch (const std::exception& e) {
        return e.what();
    }
}

namespace {

// The link body: strings in this key order ("showDescription" only when the link is created).
net::Json corpoLink(const TCieloCheckout::Pedido& p, bool criacao) {
    // Amounts and weight go in as the digit text prepared by lePedido, so a total of 150.50 is
    // sent as "15050".
    net::Json j = net::Json::object();
    j["Type"] = "Asset";
    j["name"] = "Pedido (" + p.numeroPedido + ")";
    j["description"] = p.descricaoProdutos;
    if (criacao) j["showDescription"] = "true";
    j["price"] = p.valorTotal;
    j["weight"] = p.peso;
    j["shipping"] = net::Json{{"type", "Free"}};
    j["SoftDescriptor"] = "Pedido" + p.numeroPedido;
    return j;
}

// "?amount=" with the notes' total when it differs from the amount sent.
std::string valorParcial(const TCieloCheckout::Pedido& p) {
    // With 15000 sent and notes of 12000 this gives "?amount=12000". A larger notes' total does
    // not get here, since both users of this function turn on the amount check.
    return p.valorEnviado == p.valorTotalNota ? std::string() : "?amount=" + p.valorTotalNota;
}

}  // namespace

std::string TCieloCheckout::CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    // executa compares this name to decide on the surcharge update, so renaming it changes
    // behaviour as well as the resource looked up.
    p.nome = "CriarLinkPagamento";
    p.letra = "I";
    p.corpo = [](const Pedido& d) { return corpoLink(d, true); };
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) { GravaRetornoLink(b, d, r, "I"); };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    p.nome = "AtualizarLinkPagamento";
    // Needs a link stored by an earlier creation; its id becomes the request's parameter.
    p.link = true;
    p.letra = "U";
    p.parametro = [](const Pedido& d) { return d.idLink; };
    p.corpo = [](const Pedido& d) { return corpoLink(d, false); };
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) { GravaRetornoLink(b, d, r, "U"); };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    p.nome = "ConsultarLinkPagamento";
    p.link = true;
    p.letra = "G";
    p.parametro = [](const Pedido& d) { return d.idLink; };
    // The query's answer is stored like a creation's: it refreshes the link columns and adds an
    // "A" row with the validity.
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) { GravaRetornoLink(b, d, r, "G"); };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    p.nome = "ExcluirLinkPagamento";
    p.link = true;
    p.letra = "D";
    p.parametro = [](const Pedido& d) { return d.idLink; };
    // The "D" makes the handler ignore the answer's content and clear the stored link.
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) { GravaRetornoLink(b, d, r, "D"); };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    p.nome = "ConsultarPagamentoIDLink";
    p.link = true;
    p.letra = "G";
    p.parametro = [](const Pedido& d) { return d.idLink; };
    p.caminhoFixo = [](const Pedido&) { return std::string("/payments"); };
    // The only operation that asks for the link's validity.
    p.verificaVigencia = true;
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) { GravaPagamentoLink(b, d, r); };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                                  std::string& AJsonRetorno) {
    Passo p;
    p.nome = "ConsultarPagamentoCheckoutOrderNumber";
    // The order number is stored by GravaPagamentoLink, so ConsultarPagamentoIDLink must have
    // found a payment first.
    p.orderNumber = true;
    p.letra = "G";
    p.parametro = [](const Pedido& d) { return d.orderNumberLink; };
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) { GravaPagamentoPedido(b, d, r); };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    p.nome = "CapturarTransacao";
    // Refuses the capture when the notes add up to more than the amount sent.
    p.valor = true;
    p.letra = "U";
    p.parametro = [](const Pedido& d) { return d.orderNumberLink; };
    p.caminhoFixo = [](const Pedido& d) { return "/capture" + valorParcial(d); };
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) {
        // The notes' total is what gets recorded, and as the newest history value it becomes the
        // amount sent at the next read. After capturing 120.00 of 150.00, later operations compare
        // against 120.00.
        GravaRetornoTransacao(b, d, r, d.valorTotalNota, "U");
    };
    return executa(p, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Passo p;
    p.nome = "CancelarTransacao";
    // Stops a second void: the handler sets the card situation to "C", and this check then refuses
    // the order.
    p.naoCancelado = true;
    p.valor = true;
    p.letra = "U";
    p.parametro = [](const Pedido& d) { return d.orderNumberLink; };
    // The path is built like the capture's, so a void also carries the notes' total when it
    // differs from the amount sent.
    p.caminhoFixo = [](const Pedido& d) { return "/void" + valorParcial(d); };
    p.grava = [](db::Database& b, const Pedido& d, const std::string& r) {
        GravaRetornoTransacao(b, d, r, d.valorTotalNota, "D");
    };
    return executa(p, AIdPedido, AJsonRetorno);
}

}  // namespace orbek::checkout
