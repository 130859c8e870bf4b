/*
 * Turns the authorised notes of a selection into carrier e-mails queued per loading list, and
 * builds the query text for a client's dispatch layout. EnviarEmailTransportadora drives the
 * e-mail: it puts the note ids under IN-list key 15, lerNotasTransportadora reads that key back
 * through SQL, agruparNotasTransportadora cuts the rows into messages and
 * enviarEmailsTransportadora hands them to EscreveFila. The key must therefore be filled before
 * the rows are read, and the rows must arrive ordered by loading list. consultaDadosExpedicao
 * stands apart and only returns SQL text.
 */
#include "edoc/nfe/email_expedicao.h"

#include "frame/rotinas.h"
#include "frame/u_notify_fila.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace orbek {

namespace {

// Ids travel as double; rounding to an integer first keeps the decimals that std::to_string prints
// for a double out of the text, so 1234.0 becomes "1234".
std::string inteiroTransportadora(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

} // namespace

// One pass with a single open message, closed when the next row has another loading list or the
// message is full. A list of 23 notes gives messages of 10, 10 and 3, the first two ending in
// "CONTINUE..."; a list of exactly 10 gives one message without it. Rows of one list must be
// adjacent, otherwise the list is split at each interruption.
std::vector<GrupoEmailTransportadora> agruparNotasTransportadora(const std::vector<NotaTransportadora>& Notas) {
    std::vector<GrupoEmailTransportadora> grupos;
    std::optional<GrupoEmailTransportadora> aberto;
    for (std::size_t i = 0; i < Notas.size(); ++i) {
        const NotaTransportadora& n = Notas[i];
        // Only the loading list is compared between rows, so carrier, plate and carrier name are
        // those of the row that opens the message.
        if (!aberto) aberto = GrupoEmailTransportadora{n.romaneio, n.transportadora, n.placa, n.razaoTransportadora, {}, 0};
        const std::string b = "     ";
        aberto->lista += b + "Pedido: " + n.pedido + "\r\n" + b + "Nota: " + n.nota + "\r\n" + b + "Data: " + n.data + "\r\n" +
                         b + "Chave de Acesso: " + n.chave + "\r\n" + b + "Peso Bruto: " + n.peso + " Kg \r\n" + b +
                         "Valor Total: R$ " + n.valor + "\r\n\r\n";
        ++aberto->notas;
        // The bound is tested first, so the row after the last is never read. On the last row this
        // is false, which closes the open message; nothing is left over after the loop.
        const bool continua = i + 1 < Notas.size() && Notas[i + 1].romaneio == n.romaneio;
        if (!continua || aberto->notas == kNotasPorEmailTransportadora) {
            if (continua) aberto->lista += "CONTINUE...";
            grupos.push_back(std::move(*aberto));
            // The moved-from message must be dropped here: the empty optional is what makes the
            // next row open a new message with a count of zero.
            aberto.reset();
        }
    }
    return grupos;
}

// Modelo and Dados are asked again for each message, so a carrier with three messages is looked up
// three times. A carrier without template or address is logged and skipped, and the remaining
// messages still go on.
void enviarEmailsTransportadora(const std::vector<GrupoEmailTransportadora>& Grupos,
                                const std::function<std::optional<ModeloEmailTransportadora>(double)>& Modelo,
                                const std::function<DadosEmailTransportadora(double)>& Dados, const std::string& Chave,
                                double CodigoEmpresa, const LogManager& Log) {
    if (Grupos.empty()) return;
    Log("Enviando e-mail para Transportadora ...", CorLog::Preto);
    for (const GrupoEmailTransportadora& g : Grupos) {
        const std::optional<ModeloEmailTransportadora> modelo = Modelo(g.transportadora);
        const DadosEmailTransportadora dados = Dados(g.transportadora);
        const std::vector<TTag> tags{{"<placa_veiculo>", g.placa},
                                     {"<sequencial_romaneio>", inteiroTransportadora(g.romaneio)},
                                     {"<razao_social_empresa>", dados.razaoEmpresa},
                                     {"<razao_social_transportadora>", g.razaoTransportadora}};
        if (!modelo) {
            Log("Texto de E-mail da Transportadora (" + g.razaoTransportadora + ") não configurado!", CorLog::Preto);
            continue;
        }
        if (dados.destinos.empty()) {
            Log("Nenhum e-mail da Transportadora (" + g.razaoTransportadora + ") configurado!", CorLog::Preto);
            continue;
        }
        // The subject gets only the four short tags; the list of notes is filled in the body
        // alone.
        const std::string assunto = SubstituiVariavelMensagem(modelo->assunto, tags);
        // The list goes in last: a note's text is never read as a placeholder.
        const std::string mensagem =
            SubstituiVariavelMensagem(SubstituiVariavelMensagem(modelo->mensagem, tags), {{"<lista_dados_notas>", g.lista}});
        // Counts the addresses the queue accepted for this message. The success line below is
        // logged once per message, and only when at least one was accepted.
        int enviados = 0;
        for (const std::string& destino : dados.destinos) {
            // Each address gets its own notification object and its own queue call, so a refused
            // address is logged while the others are still tried.
            auto n = std::make_shared<TNotificacoes>();
            n->idProcesso = modelo->processo;
            n->remetente = dados.remetente;
            n->destinatario = destino;
            n->assunto = assunto;
            n->mensagem = mensagem;
            n->tabela = "ORBEK_NFE.NOTA_FISCAL";
            n->chave = Chave;
            n->codigoEmpresa = CodigoEmpresa;
            const ResultadoFila r = EscreveFila({n});
            if (r.ok())
                ++enviados;
            else
                Log("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário", CorLog::Preto);
        }
        if (enviados > 0)
            Log("E-mail do Romaneio (" + inteiroTransportadora(g.romaneio) + ") enviado para Transportadora (" +
                    g.razaoTransportadora + ").",
                CorLog::Preto);
    }
    Log("Envio de email para Transportadora finalizado.", CorLog::Preto);
}

// The inner select finds the loading lists touched by the ids under key 15; the outer one then
// returns the notes of those whole lists, including notes that were not selected. The carrier's
// flag filters the result, so it may be empty even with ids in place.
std::vector<NotaTransportadora> lerNotasTransportadora() {
    db::Query q;
    q.SQL().Add("select ns.sequencial_romaneio, tr.sequencial_transportadora,");
    q.SQL().Add("       coalesce(trim(to_char(ns.sequencial_pedido, 'FM999999999999999')), '') as pedido,");
    q.SQL().Add("       trim(to_char(nf.numero_documento, 'FM999999999999999')) as nota,");
    q.SQL().Add("       coalesce(to_char(nf.data_emissao, 'DD/MM/YYYY'), '') as data, coalesce(nf.chave_acesso, '') as chave,");
    // Weight and value are formatted in SQL with a decimal comma and no thousands separator: a
    // weight of 12.5 comes as "12,500" and a value of 1234.5 as "1234,50". Nulls become empty
    // text.
    q.SQL().Add("       coalesce(replace(to_char(ns.peso_bruto, 'FM999999999990.000'), '.', ','), '') as peso,");
    q.SQL().Add("       coalesce(replace(to_char(nf.valor_total, 'FM999999999990.00'), '.', ','), '') as valor,");
    q.SQL().Add("       coalesce(r.placa_veiculo, '') as placa, coalesce(tr.razao_social, '') as razao");
    q.SQL().Add("  from orbek_mat.nota_saida ns");
    q.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    q.SQL().Add("  join orbek_ven.transportadora tr on tr.sequencial_transportadora = ns.sequencial_transportadora");
    // A left join, so a note whose loading list has no row here still comes, with an empty plate.
    q.SQL().Add("  left join orbek_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio");
    q.SQL().Add(" where tr.enviar_email_transportadora = 1");
    q.SQL().Add("   and ns.sequencial_romaneio in (select s.sequencial_romaneio from orbek_mat.nota_saida s");
    q.SQL().Add("                                   where s.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 15))");
    // The first sort column keeps each loading list's rows together, which the grouping depends
    // on; the note id settles equal document numbers.
    q.SQL().Add(" order by ns.sequencial_romaneio desc, nf.numero_documento, nf.id_nota_fiscal");
    q.Open();
    std::vector<NotaTransportadora> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("SEQUENCIAL_ROMANEIO").asFloat(), q.FieldByName("SEQUENCIAL_TRANSPORTADORA").asFloat(),
                     q.FieldByName("PEDIDO").asString(), q.FieldByName("NOTA").asString(), q.FieldByName("DATA").asString(),
                     q.FieldByName("CHAVE").asString(), q.FieldByName("PESO").asString(), q.FieldByName("VALOR").asString(),
                     q.FieldByName("PLACA").asString(), q.FieldByName("RAZAO").asString()});
    return r;
}

// The inner join yields no row when the carrier points to no text, and that is what becomes
// nullopt. A text with null subject or body still counts as a template, with empty strings.
std::optional<ModeloEmailTransportadora> lerModeloTransportadora(double Transportadora) {
    db::Query q;
    q.SQL().Add("select coalesce(a.assunto, '') as assunto, coalesce(a.mensagem, '') as mensagem,");
    q.SQL().Add("       coalesce(a.id_processo_notificacao, 0) as processo");
    q.SQL().Add("  from orbek_ven.transportadora tr join orbek.auto_texto a on a.id_auto_texto = tr.id_auto_texto");
    q.SQL().Add(" where tr.sequencial_transportadora = :T::double precision");
    q.ParamByName("T").setAsFloat(Transportadora);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return ModeloEmailTransportadora{q.FieldByName("ASSUNTO").asString(), q.FieldByName("MENSAGEM").asString(),
                                     q.FieldByName("PROCESSO").asFloat()};
}

DadosEmailTransportadora lerDadosEmailTransportadora(double CodigoEmpresa, double Transportadora) {
    DadosEmailTransportadora d;
    db::Query e;
    e.SQL().Add("select coalesce(trim(email_faturamento), '') as remetente, coalesce(razao_social, '') as razao");
    e.SQL().Add("  from orbek_fis.empresa where codigo_empresa = :E::double precision");
    e.ParamByName("E").setAsFloat(CodigoEmpresa);
    e.Open();
    // Without a company row the sender and company name stay empty and the addresses are still
    // read.
    if (!e.Eof()) {
        d.remetente = e.FieldByName("REMETENTE").asString();
        d.razaoEmpresa = e.FieldByName("RAZAO").asString();
    }
    db::Query m;
    m.SQL().Add("select trim(em.email) as destino from orbek_ven.transportadora tr");
    m.SQL().Add("  join orbek_ven.entidade_email em on em.id_entidade = tr.id_entidade");
    // Blank addresses are left out here, so an empty destinos means the carrier has no usable
    // address, the case the sender logs and skips.
    m.SQL().Add(" where tr.sequencial_transportadora = :T::double precision and trim(coalesce(em.email, '')) <> ''");
    m.SQL().Add(" order by em.id_entidade_email");
    m.ParamByName("T").setAsFloat(Transportadora);
    m.Open();
    for (m.First(); !m.Eof(); m.Next()) d.destinos.push_back(m.FieldByName("DESTINO").asString());
    return d;
}

void EnviarEmailTransportadora(const std::vector<NotaSelecionadaTransportadora>& Selecao, const std::string& Chave,
                               const LogManager& Log) {
    // Key 15 is emptied before anything else, so ids left from an earlier run cannot bring their
    // loading lists into this one.
    LimpaClausulaIn(15);
    std::vector<db::Value> autorizadas;
    double empresa = 0;
    for (const NotaSelecionadaTransportadora& n : Selecao)
        if (n.situacao == "A") {
            autorizadas.emplace_back(n.id_nota_fiscal);
            // One company serves the whole run, for the sender, the company name and the queue
            // record: that of the last authorised note in the selection.
            empresa = n.codigo_empresa;
        }
    if (autorizadas.empty()) return;
    InsereClausulaIn(15, autorizadas);
    const std::vector<NotaTransportadora> notas = lerNotasTransportadora();
    if (notas.empty()) return;
    enviarEmailsTransportadora(
        agruparNotasTransportadora(notas), [](double t) { return lerModeloTransportadora(t); },
        [empresa](double t) { return lerDadosEmailTransportadora(empresa, t); }, Chave, empresa, Log);
}

namespace {

// Identifiers cannot be bound as query parameters, so they are quoted in the text. An inner quote
// is doubled: a"b becomes "a""b", which PostgreSQL reads as one name.
std::string identificadorExpedicao(std::string_view Nome) {
    std::string r = "\"";
    for (char c : Nome) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}
std::string minusculasExpedicao(std::string_view t) {
    std::string r(t);
    // std::tolower is undefined for negative values, hence the cast through unsigned char before
    // each call.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

// Stops at the first field missing from Disponiveis. For the field " PESO " titled "Peso Kg" it
// writes "peso" as "Peso Kg". The formato of a field is not used here, and Origem goes in
// unquoted, which lets it carry a schema prefix.
std::string consultaDadosExpedicao(const std::vector<CampoLayoutExpedicao>& Campos, const std::vector<std::string>& Disponiveis,
                                   const std::string& Origem) {
    std::string sql = "select ";
    for (std::size_t i = 0; i < Campos.size(); ++i) {
        // Trimmed and lowered for the comparison and also for the SQL: a quoted name is
        // case-sensitive in PostgreSQL, while names created without quotes are stored in lower
        // case.
        const std::string campo = minusculasExpedicao(AparaTexto(Campos[i].campo));
        const bool disponivel = std::any_of(Disponiveis.begin(), Disponiveis.end(),
                                            [&](const std::string& d) { return minusculasExpedicao(AparaTexto(d)) == campo; });
        if (!disponivel)
            throw std::runtime_error("O campo " + Campos[i].campo + " do Layout de Arquivo Expedição/Recepção não está entre os "
                                     "campos disponíveis da Expedição.");
        sql += (i ? ",\n       " : "") + identificadorExpedicao(campo) + " as " + identificadorExpedicao(Campos[i].descricao);
    }
    return sql + "\n  from " + Origem + "\n where id_nota_fiscal = $1";
}

} // namespace orbek
