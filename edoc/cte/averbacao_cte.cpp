/*
 * Sends a CT-e's XML to the insurer's SOAP service, reads the answer and stores the outcome in the
 * database. averbarCTes drives it: EnviaAverbacaoCTe loads the data, makes the call and has the
 * text read into a TXMLAverbacao, which gravarRetornoAverbacao then writes. The column
 * situacao_averbacao carries state between runs: a refusal leaves 'P', and
 * selecionarCTeAverbacaoPendente later finds refused cancellations by it. processarAverbacaoSeguro
 * runs the user's selection first and that pending list second, turning an exception into a log
 * line.
 */
#include "edoc/cte/averbacao_cte.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"
#include "platform/net/soap.h"

#include <libpq-fe.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <regex>
#include <stdexcept>

namespace orbek {

namespace {

db::Database& bancoAverb() { return db::databaseByAlias(db::kDataBaseAlias); }

constexpr const char* kNamespaceATM = "urn:ATMWebSvr";

// Works byte by byte, through unsigned char because toupper is undefined for negative values. The
// result serves only to look for markers; the answer itself is parsed and stored unchanged.
std::string maiusculasAverb(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// A missing child, or a null parent, gives an empty string, since pugixml's null handles read as
// empty. LeRetornoAverbacao relies on this to read optional elements without testing each one.
std::string filho(const pugi::xml_node& No, const char* Nome) { return No.child(Nome).text().as_string(); }

// The qualifying insurance row of a CT-e: the issuer's (4), not yet cancelled, the lowest id.
constexpr const char* kLinhaSeguro =
    "(select min(s.id_cte_seguro) from orbek_fis.cte_seguro s where s.id_cte = $1 and s.responsavel = 4"
    " and coalesce(s.situacao_averbacao, 'P') <> 'C')";

// "dd/mm/yyyy hh:mm:ss" of the answer's date and time; empty (stored as null) without a date one
// can read.
std::string momentoAverbacao(const TXMLAverbacao& r) {
    // The patterns check the shape only; whether the day and month exist is left to to_timestamp
    // when the moment is stored.
    static const std::regex data(R"(\d{2}/\d{2}/\d{4})"), hora(R"(\d{2}:\d{2}(:\d{2})?)");
    const std::string d = AparaTexto(r.DataAverbacao), h = AparaTexto(r.HoraAverbacao);
    if (!std::regex_match(d, data)) return {};
    if (h.empty()) return d + " 00:00:00";
    if (!std::regex_match(h, hora)) return {};
    // A time of "14:30" has 5 characters and becomes "14:30:00", to fit the HH24:MI:SS mask used
    // on storing. A time that is present but unreadable, such as "14h30", has already discarded
    // the date as well.
    return d + " " + (h.size() == 5 ? h + ":00" : h);
}

} // namespace

// ---- the service ----

ATMWebSvrPortType::ATMWebSvrPortType(std::string Endereco, net::Settings Http)
    : endereco_(std::move(Endereco)), http_(std::move(Http)) {}

// Builds the envelope, posts it and unwraps the result, with a separate message for each way to
// fail: transport, unreadable answer, fault, HTTP status, missing result.
std::string ATMWebSvrPortType::chamar(const std::string& Operacao,
                                      const std::vector<std::pair<std::string, std::string>>& Parametros) const {
    net::SoapEnvelope envelope;
    // The operation element carries the service's namespace under the ns1 prefix, while the
    // parameters below it stay unprefixed and keep the order of the vector.
    pugi::xml_node op = envelope.body().append_child(("ns1:" + Operacao).c_str());
    op.append_attribute("xmlns:ns1") = kNamespaceATM;
    op.append_attribute("soap:encodingStyle") = "http://schemas.xmlsoap.org/soap/encoding/";
    for (const auto& [nome, valor] : Parametros) {
        pugi::xml_node p = op.append_child(nome.c_str());
        p.append_attribute("xsi:type") = "xsd:string";
        p.text().set(valor.c_str());
    }
    net::Response resposta;
    try {
        // The body carries the insurer's password: https only (or a loopback or test host).
        resposta = net::postSoapLatin1(http_, endereco_, std::string(kNamespaceATM) + "#" + Operacao, envelope, {}, true);
    } catch (const std::exception& e) {
        throw std::runtime_error("Averbação Seguro: falha na comunicação com a seguradora: " + std::string(e.what()));
    }
    // The lambda is called at once, so that lido is initialised directly from a parse that may
    // throw. The message includes the HTTP status because a body that is no envelope, such as a
    // proxy's HTML page, is explained best by it.
    net::SoapEnvelope lido = [&] {
        try {
            return net::SoapEnvelope::parse(resposta.body, resposta.header("Content-Type"));
        } catch (const std::exception& e) {
            throw std::runtime_error("Averbação Seguro: resposta da seguradora ilegível (HTTP " + std::to_string(resposta.status) +
                                     "): " + e.what());
        }
    }();
    // The fault is tested before the HTTP status because SOAP 1.1 sends faults with HTTP 500; in
    // the other order the insurer's own reason would be lost behind the bare status.
    if (const auto f = lido.fault())
        throw std::runtime_error("Averbação Seguro: a seguradora recusou a chamada " + Operacao + ": " + f->code + " " + f->message);
    if (!resposta.ok())
        throw std::runtime_error("Averbação Seguro: a seguradora respondeu HTTP " + std::to_string(resposta.status) + ".");
    // The payload is the response wrapper and its first child holds the result. Calling
    // first_child() before the payload is tested is harmless, as a null node gives a null child; a
    // first child that is not an element is refused.
    const pugi::xml_node retorno = lido.payload().first_child();
    if (!lido.payload() || retorno.type() != pugi::node_element)
        throw std::runtime_error("Averbação Seguro: a resposta da seguradora à chamada " + Operacao + " não traz o retorno.");
    return net::elementText(retorno);
}

// The order of the pairs is the order of the parameters in the envelope. The last name follows the
// kind of document: xmlCTe here and in averbaCTe20, xmlNFe in the two NF-e calls.
std::string ATMWebSvrPortType::averbaCTe(const std::string& u, const std::string& s, const std::string& c, const std::string& x) const {
    return chamar("averbaCTe", {{"usuario", u}, {"senha", s}, {"codatm", c}, {"xmlCTe", x}});
}
std::string ATMWebSvrPortType::averbaCTe20(const std::string& u, const std::string& s, const std::string& c, const std::string& x) const {
    return chamar("averbaCTe20", {{"usuario", u}, {"senha", s}, {"codatm", c}, {"xmlCTe", x}});
}
std::string ATMWebSvrPortType::averbaNFe(const std::string& u, const std::string& s, const std::string& c, const std::string& x) const {
    return chamar("averbaNFe", {{"usuario", u}, {"senha", s}, {"codatm", c}, {"xmlNFe", x}});
}
std::string ATMWebSvrPortType::averbaNFe20(const std::string& u, const std::string& s, const std::string& c, const std::string& x) const {
    return chamar("averbaNFe20", {{"usuario", u}, {"senha", s}, {"codatm", c}, {"xmlNFe", x}});
}
std::string ATMWebSvrPortType::listaErros(const std::string& u, const std::string& s, const std::string& c) const {
    return chamar("listaErros", {{"usuario", u}, {"senha", s}, {"codatm", c}});
}
std::string ATMWebSvrPortType::AddBackMail(const std::string& u, const std::string& s, const std::string& c,
                                           const std::string& aplicacao, const std::string& assunto,
                                           const std::string& remetentes, const std::string& destinatarios,
                                           const std::string& corpo, const std::string& chave,
                                           const std::string& chaveresp) const {
    return chamar("AddBackMail", {{"usuario", u}, {"senha", s}, {"codatm", c}, {"aplicacao", aplicacao}, {"assunto", assunto},
                                  {"remetentes", remetentes}, {"destinatarios", destinatarios}, {"corpo", corpo},
                                  {"chave", chave}, {"chaveresp", chaveresp}});
}
std::string ATMWebSvrPortType::averbaATM(const std::vector<std::pair<std::string, std::string>>& Parametros) const {
    return chamar("averbaATM", Parametros);
}

ATMWebSvrPortType GetATMWebSvrPortType(double CodigoEmpresa, const std::string& Endereco, const net::Settings& Http) {
    std::string endereco = Endereco;
    // An address given by the caller wins and spares the query. Otherwise a company without a
    // parameter row, with a null column or with blanks ends up empty and raises below.
    if (endereco.empty()) {
        const db::Result r = bancoAverb().execute(
            "select coalesce(trim(url_averbacao_seguro), '') from orbek_nfe.parametros where codigo_empresa = $1", {CodigoEmpresa});
        if (PQntuples(r.get()) > 0) endereco = PQgetvalue(r.get(), 0, 0);
    }
    if (endereco.empty()) throw std::runtime_error("Averbação Seguro: o endereço do serviço da seguradora não está parametrizado!");
    return ATMWebSvrPortType(endereco, Http);
}

// ---- one CT-e ----

TEnvioAverbacao CarregaDadosAverbacao(double IdCte) {
    // The joins are inner, so a CT-e of another type, without a qualifying insurance row or whose
    // insurer is not registered gives no row at all.
    const db::Result r = bancoAverb().execute(
        std::string("select coalesce(g.utiliza_web_service, 0), coalesce(g.usuario_web_service, ''),"
                    " coalesce(orbek_fis.senha_seguradora(g.id_seguradora), ''), coalesce(g.codigo_atm, ''), coalesce(c.arquivo_cte, ''),"
                    " coalesce(c.xml_cancelamento, '')"
                    " from orbek_fis.cte c join orbek_fis.cte_seguro s on s.id_cte = c.id_cte"
                    " join orbek_fis.seguradora g on g.id_seguradora = s.id_seguradora"
                    " where c.id_cte = $1 and coalesce(c.tipo_cte, 0) = 0 and s.id_cte_seguro = ") +
            kLinhaSeguro,
        {IdCte});
    TEnvioAverbacao e;
    // Returns the struct's defaults: utilizaWebService false and retorno -1, which
    // EnviaAverbacaoCTe reports as trNaoPossuiSeguradora.
    if (PQntuples(r.get()) == 0) return e;
    e.utilizaWebService = db::toNumber(PQgetvalue(r.get(), 0, 0)) == 1;
    e.usuario = PQgetvalue(r.get(), 0, 1);
    e.senha = PQgetvalue(r.get(), 0, 2);
    e.codAtm = PQgetvalue(r.get(), 0, 3);
    e.xmlCte = PQgetvalue(r.get(), 0, 4);
    e.xmlCteCancel = PQgetvalue(r.get(), 0, 5);
    // Marks that a row was found, so an insurer that does not use the web service is told apart
    // from having no insurer.
    e.retorno = 0;
    return e;
}

TXMLAverbacao LeRetornoAverbacao(const std::string& Resposta) {
    TXMLAverbacao r;
    const std::string maiusculas = maiusculasAverb(Resposta);
    const char* nome = "ERRO";
    // The kind is decided by a marker anywhere in the text, and it also fixes which element must
    // be present in the parsed tree below.
    if (maiusculas.find("<AVERBADO>") != std::string::npos) {
        nome = "AVERBADO";
        r.tipoRetorno = TTipoRetorno::trAverbado;
    } else if (maiusculas.find("<TESTE>") != std::string::npos) {
        nome = "TESTE";
        r.tipoRetorno = TTipoRetorno::trTeste;
    } else {
        r.tipoRetorno = TTipoRetorno::trErroAverbacao;
    }
    // Keeps the raw answer; this is the text gravarRetornoAverbacao stores as the endorsement's or
    // the cancellation's return.
    r.XML = Resposta;
    pugi::xml_document doc;
    // The depth is measured only once parsing has succeeded, and an answer nested beyond
    // kMaxXmlDepth is refused with the same message as malformed text.
    if (!doc.load_buffer(Resposta.data(), Resposta.size()) || net::xmlDepth(doc) > net::kMaxXmlDepth)
        throw std::runtime_error("Averbação Seguro: o retorno da seguradora não é um XML válido.");
    const pugi::xml_node no = doc.document_element().child(nome);
    if (!no) throw std::runtime_error(std::string("Averbação Seguro: o retorno da seguradora não traz o elemento ") + nome + ".");
    r.NumDoc = filho(no, "NUMDOC");
    r.SerieDoc = filho(no, "SERIEDOC");
    r.FilialDoc = filho(no, "FILIALDOC");
    r.CNPJEmissor = filho(no, "CNPJEMISSOR");
    // Endorsed and test answers have PROTOCOLO directly under their own element, and return here
    // with the error fields empty.
    if (r.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        const pugi::xml_node p = no.child("PROTOCOLO");
        r.DataAverbacao = filho(p, "DATA");
        r.HoraAverbacao = filho(p, "HORA");
        r.ProtocoloAverbacao = filho(p, "PROTOCOLONUMERO");
        return r;
    }
    const pugi::xml_node d = no.child("ERRODETALHE");
    r.CodigoErro = filho(d, "CODIGO");
    r.ValorEnviado = filho(d, "VALORENVIADO");
    r.ValorEsperado = filho(d, "VALORESPERADO");
    r.Limite = filho(d, "LIMITE");
    r.DescCompletaErro = filho(d, "DESCCOMPLETA");
    // With code "001" the protocol is read from inside ERRODETALHE and the type changes from
    // trErroAverbacao to trAverbado, so averbarCTes stores and logs it as a success. CodigoErro
    // and DescCompletaErro stay filled, so callers must judge by tipoRetorno and not by an empty
    // error code.
    if (AparaTexto(r.CodigoErro) == "001") {
        // Already endorsed: the service's own protocol stands.
        const pugi::xml_node p = d.child("PROTOCOLO");
        r.DataAverbacao = filho(p, "DATA");
        r.HoraAverbacao = filho(p, "HORA");
        r.ProtocoloAverbacao = filho(p, "PROTOCOLONUMERO");
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

TXMLAverbacao EnviaAverbacaoCTe(int Operacao, double IdCte, const PortaAverbacao& Porta) {
    const TEnvioAverbacao e = CarregaDadosAverbacao(IdCte);
    TXMLAverbacao r;
    // Covers both reasons for not calling: no qualifying row, or an insurer without the web
    // service. Neither is an error.
    if (!e.utilizaWebService) {
        r.tipoRetorno = e.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    // The port is built only now, so a missing service address does not matter to CT-es that need
    // no call.
    const ATMWebSvrPortType porta = Porta();
    return LeRetornoAverbacao(porta.averbaCTe20(e.usuario, e.senha, e.codAtm, Operacao == 1 ? e.xmlCteCancel : e.xmlCte));
}

// ---- the manager's step ----

AverbacaoCTe::AverbacaoCTe(LogManager Log, PortaAverbacao Porta, std::function<void()> Status)
    : log_(std::move(Log)), porta_(std::move(Porta)), status_(std::move(Status)) {}

void AverbacaoCTe::gravarRetornoAverbacao(const TXMLAverbacao& r, bool Cancelamento, double IdCte) {
    // A test answer counts as accepted and is stored exactly like a real endorsement.
    const bool aceito = r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste;
    // The subselect reads $1, so each statement that uses linha must pass the CT-e's id first. It
    // is evaluated anew each time: once the row turns 'C' it no longer qualifies, and the same
    // condition would point at another row or at none.
    const std::string linha = std::string("id_cte_seguro = ") + kLinhaSeguro;
    db::Database& b = bancoAverb();
    const std::string momento = momentoAverbacao(r);
    // An unreadable moment becomes a null parameter, for which to_timestamp gives null, so the
    // outcome is stored without a date.
    const db::Value quando = momento.empty() ? db::Value() : db::Value(momento);
    db::EmTransacao(b, "cte_averbacao", [&] {
        // A refusal changes the situation alone. An xml_retorno_averbacao from an earlier
        // endorsement survives, and by it the pending selection tells a failed cancellation from a
        // CT-e that was never endorsed.
        if (!aceito) {
            b.execute("update orbek_fis.cte_seguro set situacao_averbacao = 'P' where " + linha, {IdCte});
            return;
        }
        // The insurer of the row, for the trip orders' rows, before the row changes.
        const db::Result g = b.execute("select id_seguradora from orbek_fis.cte_seguro where " + linha, {IdCte});
        // Without a row, or with a row that names no insurer, the unit ends with nothing written.
        if (PQntuples(g.get()) == 0 || PQgetisnull(g.get(), 0, 0)) return;
        const double seguradora = db::toNumber(PQgetvalue(g.get(), 0, 0));
        if (!Cancelamento) {
            b.execute("update orbek_fis.cte_seguro set origem_averbacao = 'A', xml_retorno_averbacao = $2, numero_averbacao = $3,"
                      " usuario_averbacao = trim(session_user),"
                      " data_averbacao = to_timestamp($4, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), situacao_averbacao = 'A'"
                      " where " + linha,
                      {IdCte, r.XML, r.ProtocoloAverbacao, quando});
            // Trip-order rows of other insurers keep their numbers, hence the filter by the
            // insurer read above.
            b.execute("update orbek_fis.cte_viagem_pedido_seguro set numero_averbacao = $2"
                      " where id_seguradora = $3 and id_cte_viagem_pedido in"
                      " (select id_cte_viagem_pedido from orbek_fis.cte_viagem_pedido where id_cte = $1)",
                      {IdCte, r.ProtocoloAverbacao, seguradora});
            // Manifest insurance rows that already carry this number are passed over, and the
            // lowest id among the rest receives it. A CT-e that is in no manifest selects nothing,
            // so nothing is inserted.
            b.execute("insert into orbek_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao, id_mdfe_seguro, numero_averbacao)"
                      " select nextval('orbek_fis.sq_mdfe_seguro_averbacao'), x.id_mdfe_seguro, $2 from"
                      " (select s.id_mdfe_seguro from orbek_fis.mdfe_seguro s"
                      "   join orbek_fis.mdfe_documento d on d.id_mdfe = s.id_mdfe"
                      "  where d.id_cte = $1 and not exists (select 1 from orbek_fis.mdfe_seguro_averbacao a"
                      "   where a.id_mdfe_seguro = s.id_mdfe_seguro and a.numero_averbacao = $2)"
                      "  order by s.id_mdfe_seguro limit 1) x",
                      {IdCte, r.ProtocoloAverbacao});
        } else {
            b.execute("update orbek_fis.cte_seguro set xml_retorno_cancelamento = $2, numero_averbacao = $3,"
                      " usuario_cancelamento = trim(session_user),"
                      " data_cancelamento = to_timestamp($4, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), situacao_averbacao = 'C'"
                      " where " + linha,
                      {IdCte, r.XML, r.ProtocoloAverbacao, quando});
            // Removes at most one row, the lowest id under the CT-e's manifests whose number
            // equals the protocol of this answer. When none matches, min() is null and the delete
            // touches nothing.
            b.execute("delete from orbek_fis.mdfe_seguro_averbacao where id_mdfe_seguro_averbacao ="
                      " (select min(a.id_mdfe_seguro_averbacao) from orbek_fis.mdfe_seguro_averbacao a"
                      "   join orbek_fis.mdfe_seguro s on s.id_mdfe_seguro = a.id_mdfe_seguro"
                      "   join orbek_fis.mdfe_documento d on d.id_mdfe = s.id_mdfe"
                      "  where d.id_cte = $1 and a.numero_averbacao = $2)",
                      {IdCte, r.ProtocoloAverbacao});
        }
    });
}

void AverbacaoCTe::averbarCTes(const std::vector<CTeSelecionado>& Lista) {
    for (const CTeSelecionado& c : Lista) {
        const bool cancelamento = c.situacao == "C";
        const std::string rotulo = cancelamento ? "Cancelamento Averbação" : "Averbado";
        // The call comes before any write for this CT-e, so an exception here leaves its insurance
        // row as it was.
        const TXMLAverbacao r = EnviaAverbacaoCTe(cancelamento ? 1 : 0, c.id_cte, porta_);
        switch (r.tipoRetorno) {
        case TTipoRetorno::trAverbado:
            log_("", CorLog::Verde);
            // Stored before the success line is logged, so a failed write raises without a success
            // having been announced.
            gravarRetornoAverbacao(r, cancelamento, c.id_cte);
            log_("Averbação Seguro. CTe " + r.NumDoc + " " + rotulo + " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                 CorLog::Verde);
            break;
        case TTipoRetorno::trTeste:
            log_("", CorLog::Verde);
            gravarRetornoAverbacao(r, cancelamento, c.id_cte);
            log_("Averbação Seguro. CTe " + r.NumDoc + " Averbado com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                 CorLog::Verde);
            break;
        case TTipoRetorno::trErroAverbacao:
            log_("", CorLog::Vermelho);
            gravarRetornoAverbacao(r, cancelamento, c.id_cte);
            // The number comes from the selection here, while the success lines use the one in the
            // answer.
            log_("Averbação Seguro. CTe " + numeroDocumentoTexto(c.numero_documento) + ". Erro: " + r.CodigoErro + " | " +
                     r.DescCompletaErro,
                 CorLog::Vermelho);
            break;
        case TTipoRetorno::trNaoUtilizaWebService:
        case TTipoRetorno::trNaoPossuiSeguradora:
            break;
        }
    }
}

std::vector<CTeSelecionado> AverbacaoCTe::selecionarCTeAverbacaoPendente() {
    // The age is counted in whole days and in both directions: with numero_dia_envio 5, a CT-e
    // issued 5 days ago is taken and one of 6 days is not. A null limit counts as 0, which leaves
    // only those issued today.
    const db::Result r = bancoAverb().execute(
        "select c.id_cte from orbek_fis.cte c"
        "  join orbek_fis.cte_seguro s on s.id_cte_seguro = (select min(x.id_cte_seguro) from orbek_fis.cte_seguro x"
        "        where x.id_cte = c.id_cte and x.responsavel = 4 and x.situacao_averbacao = 'P'"
        "          and x.xml_retorno_averbacao is not null)"
        "  join orbek_fis.seguradora g on g.id_seguradora = s.id_seguradora"
        " where c.situacao = 'C' and g.bo_enviar_averbacao_pendente = 1"
        "   and abs(current_date - c.data_emissao::date) <= coalesce(g.numero_dia_envio, 0)"
        " order by c.id_cte");
    std::vector<double> ids;
    for (int i = 0; i < PQntuples(r.get()); ++i) ids.push_back(db::toNumber(PQgetvalue(r.get(), i, 0)));
    // Returns early, so selecionarCTe is not asked with an empty list of ids.
    if (ids.empty()) return {};
    return selecionarCTe(ids);
}

std::vector<double> AverbacaoCTe::processarAverbacaoSeguro(const std::vector<CTeSelecionado>& Selecao) {
    std::vector<double> marcados;
    // Filled before the work starts, so an error in the first pass still returns the selection's
    // ids.
    for (const CTeSelecionado& c : Selecao) marcados.push_back(c.id_cte);
    try {
        if (!Selecao.empty() && status_) status_();
        averbarCTes(Selecao);
        // Queried after the selection was processed, so a cancellation refused a moment ago can
        // already be in this list and be tried again in the same step.
        const std::vector<CTeSelecionado> pendentes = selecionarCTeAverbacaoPendente();
        // Replaced only once the pending query has succeeded; an error while those are being sent
        // returns the pending ids.
        marcados.clear();
        for (const CTeSelecionado& c : pendentes) marcados.push_back(c.id_cte);
        averbarCTes(pendentes);
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
    }
    return marcados;
}

} // namespace orbek
