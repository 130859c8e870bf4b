/*
 * Cancels CT-es in the database and with the authority through the manager, stores the authority's
 * moment and XML, and undoes invoicing. cancelarCTe makes its checks, then opens a transaction
 * unit in which the database cancellation runs first and the manager's answer decides whether it
 * is confirmed; setarSituacaoCTeCancelado completes the record in a transaction of its own. The
 * steps share dadosCancelamentoEDoc(): the confirmation and the reason must be set there before
 * the call, and the manager's last message is left there afterwards.
 */
#include "edoc/cte/cancelamento_cte.h"

#include "edoc/screens/regras_cancelamento.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <libpq-fe.h>

#include <regex>

namespace orbek {

namespace {

db::Database& bancoCancCTe() { return db::databaseByAlias(db::kDataBaseAlias); }

// One CT-e as the cancellation needs it. While existe is false the other members hold only their
// defaults.
struct LinhaCTe {
    bool existe = false;
    std::string situacao, chave, justificativa, cnpj, fuso, dataCancelamento;
    double numero = 0;
    bool foraSistema = false;
};

// The company and state joins are left joins, so a CT-e without them is still found, with empty
// texts in their place. The cancellation moment is the stored one, or the database's current local
// time when there is none.
LinhaCTe leCTe(double Id) {
    const db::Result r = bancoCancCTe().execute(
        "select coalesce(c.situacao, ''), coalesce(c.chave_acesso, ''), coalesce(c.justificativa_cancelamento, ''),"
        // The state's offset as its register writes it, else the issuer's own zone's offset now.
        " coalesce(e.cgc, ''), coalesce(nullif(trim(uf.fuso_horario), ''), orbek_nfe.deslocamento_fuso("
        "   (current_timestamp at time zone orbek_nfe.zona_horaria_empresa(c.codigo_empresa))::timestamp(0),"
        "   orbek_nfe.zona_horaria_empresa(c.codigo_empresa)), ''),"
        " to_char(coalesce(c.data_cancelamento, localtimestamp(0)), 'YYYY-MM-DD HH24:MI:SS'),"
        " coalesce(c.numero_documento, 0), coalesce(c.documento_emitido_fora_sistema, 0)"
        " from orbek_fis.cte c left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa"
        " left join orbek_mat.estado uf on uf.uf = e.uf"
        " where c.id_cte = $1",
        {Id});
    LinhaCTe l;
    if (PQntuples(r.get()) == 0) return l;
    const auto v = [&](int c) { return std::string(PQgetvalue(r.get(), 0, c)); };
    l.existe = true;
    l.situacao = AparaTexto(v(0));
    l.chave = AparaTexto(v(1));
    l.justificativa = v(2);
    l.cnpj = SomenteNumeros(v(3));
    l.fuso = AparaTexto(v(4));
    l.dataCancelamento = v(5);
    l.numero = db::toNumber(v(6));
    l.foraSistema = db::toNumber(v(7)) == 1;
    return l;
}

std::string listaNumerosCTe(const std::vector<std::string>& Numeros) {
    std::string r;
    // The numbers "12" and "15" give "12,15"; an empty list gives an empty text.
    for (const std::string& n : Numeros) r += (r.empty() ? "" : ",") + n;
    return r;
}

} // namespace

// ---- checks ----

VerificacaoCancelamentoCTe verificaSelecaoCancelamentoCTe(const std::vector<CTeSelecionado>& Selecao, int ModoManager) {
    // Clears the flag in the shared data on each check, so a value left by an earlier operation
    // does not carry over.
    dadosCancelamentoEDoc().reimprime = 0;
    VerificacaoCancelamentoCTe v;
    std::vector<std::string> naoAutorizadas;
    int scan = 0;
    for (const CTeSelecionado& c : Selecao) {
        if (c.situacao != "A") naoAutorizadas.push_back(numeroDocumentoTexto(c.numero_documento));
        if (c.forma_emissao == 3) ++scan;
    }
    // One warning at most, in this order. An empty selection has no unauthorised CT-e, so it
    // passes this test and is caught by the next branch.
    if (!naoAutorizadas.empty())
        v.aviso = "Não é permitido o cancelamento da(s) CTe(s) " + listaNumerosCTe(naoAutorizadas) +
                  " pois somente é permitido o cancelamento de CTe Autorizadas! ";
    else if (Selecao.empty())
        v.aviso = std::string(kMsgSelecioneCTe);
    else if (ModoManager != 3 && scan > 0)
        v.aviso = "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida em "
                  "Contigência SCAN ";
    return v;
}

// ---- the database cancellation ----

void cancelarCTeSistema(double Id, const std::string& Data) {
    DadosCancelamentoEDoc& d = dadosCancelamentoEDoc();
    // The reason falls back from the shared data to the CT-e's own text and then to the default.
    // It is written back to the shared data because validaRetornoCancelamentoCTe stores it from
    // there.
    if (AparaTexto(d.justificativa).empty()) {
        d.justificativa = leCTe(Id).justificativa;
        if (AparaTexto(d.justificativa).empty()) d.justificativa = kJustificativaPadraoCancelamento;
    }
    db::Database& b = bancoCancCTe();
    db::EmTransacao(b, "cancelar_cte_sistema", [&] {
        b.execute("call pkg_orbek.set_usuario(session_user::varchar)");
        b.execute("select pkg_cte.cancelar_cte($1, $2::timestamp, 'C')", {Id, Data});
    });
}

// ---- the operation ----

CancelamentoCTe::CancelamentoCTe(ClienteManager& Cliente, TransmissaoCTe& Transmissao, LogManager Log)
    : cliente_(Cliente), transmissao_(Transmissao), log_(std::move(Log)) {}

void CancelamentoCTe::log(const std::string& Texto, CorLog Cor) const {
    if (log_) log_(Texto, Cor);
}

bool CancelamentoCTe::cancelarCTe(double Id) {
    DadosCancelamentoEDoc& dados = dadosCancelamentoEDoc();
    const LinhaCTe cte = leCTe(Id);
    // The checks from here to the situation change raise AvisoCancelamento, so a CT-e refused by
    // one of them keeps its situation.
    if (!cte.existe || cte.situacao != "A") throw AvisoCancelamento(kMsgCancelarCTeSomenteAutorizada);
    if (const auto m = situacaoMDFeVinculado(Id, 0))
        throw AvisoCancelamento("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"" +
                                descricaoSituacao(*m) + "\"!");
    {
        // A single linked title with an amount already received blocks the cancellation; a null
        // amount counts as nothing received.
        const db::Result t = bancoCancCTe().execute(
            "select count(*) from orbek_fis.cte_titulo_receber ct"
            " join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = ct.sequencial_titulo_receber"
            " where ct.id_cte = $1 and coalesce(t.valor_recebido, 0) > 0",
            {Id});
        if (std::string(PQgetvalue(t.get(), 0, 0)) != "0") throw AvisoCancelamento(kMsgCTeTituloBaixado);
    }
    if (!dados.cancelamento_nota) throw AvisoCancelamento("Atenção! O cancelamento não foi confirmado.");
    if (!cte.foraSistema) {
        // Only an authorised key goes to the manager, with a reason the authority takes.
        try {
            // Skipped for a CT-e issued outside the system, as its key and reason are not sent.
            // Failures are rethrown as AvisoCancelamento, the same type as the other checks.
            conferirChaveManager(cte.chave, "CT-e");
            conferirJustificativaCancelamento(dados.justificativa);
        } catch (const std::exception& e) {
            throw AvisoCancelamento(e.what());
        }
    }
    // Runs before the unit below is opened, so it is not part of what that unit confirms.
    setarSituacaoCTeProcessamento(Id);
    // Clears the previous CT-e's message, which would otherwise seem to belong to this one if the
    // call failed before an answer was read.
    dados.ultimoRetornoCTe.clear();
    db::Database& b = bancoCancCTe();
    bool cancelada = false;
    try {
        log("Configurando Cancelamento...");
        // Leaving this scope by an exception, without Confirma, undoes the database cancellation
        // made inside it.
        db::UnidadeTransacao unidade(b, "cancelamento_cte");
        // Runs before the request, so a cancellation the database refuses never reaches the
        // authority.
        cancelarCTeSistema(Id, cte.dataCancelamento);
        if (cte.foraSistema) {
            // Issued outside this system: nothing to ask the authority; the cancellation stands.
            unidade.Confirma();
            log("CTe " + numeroDocumentoTexto(cte.numero) + " emitido fora do sistema: cancelado somente no sistema.",
                CorLog::Verde);
            // Returns without setarSituacaoCTeCancelado, since there is no authority record to
            // consult.
            return true;
        }
        const ParametrosEDoc* p = cliente_.parametros() ? &*cliente_.parametros() : nullptr;
        log("Carregando dados Cancelamento...");
        log("Recebendo Retorno...");
        const std::string resposta = cliente_.post("/ManagerAPIWeb/cte/cancela", {{"ChaveNota", cte.chave},
                                                                                  {"Justificativa", dados.justificativa},
                                                                                  {"fuso", cte.fuso},
                                                                                  {"CNPJ", cte.cnpj},
                                                                                  {"Grupo", p ? p->grupo : std::string()}});
        cliente_.validaException(resposta);
        // Raises unless the answer is an accepted cancellation, which is why Confirma comes after
        // it.
        validaRetornoCancelamentoCTe(resposta, Id);
        unidade.Confirma();
        cancelada = true;
    } catch (const std::exception& e) {
        // The unit was already destroyed when the exception left the try block, so this line is
        // logged after the undo. Whatever its type, the error goes on as ErroManager.
        log(e.what(), CorLog::Vermelho);
        throw ErroManager(e.what());
    }
    // Outside the try and after Confirma: a failure here raises, but the confirmed cancellation
    // stands. "N" leaves out pkg_cte.cancelar_cte, which has already run.
    transmissao_.setarSituacaoCTeCancelado(Id, cte.chave, "N");
    return cancelada;
}

std::string CancelamentoCTe::validaRetornoCancelamentoCTe(const std::string& Resposta, double Id) {
    const std::string& dl = cliente_.delimitador();
    const std::size_t a = Resposta.find(dl);
    // The answer is protocol, code and message. With "|" as delimiter, "123|135|Evento" gives a =
    // 3 and b = 7, so the code is the 3 characters from position 4 and the message starts at 8;
    // that protocol would then be refused for its length. Only the first two delimiters split, so
    // the message may contain more.
    const std::size_t b = a == std::string::npos ? a : Resposta.find(dl, a + dl.size());
    if (b == std::string::npos)
        throw ErroManager("Atenção! O retorno do cancelamento do Manager eDoc não pôde ser lido: \"" + AparaTexto(Resposta) + "\".");
    const std::string protocolo = AparaTexto(Resposta.substr(0, a));
    const std::string codigo = AparaTexto(Resposta.substr(a + dl.size(), b - a - dl.size()));
    const std::string mensagem = AparaTexto(Resposta.substr(b + dl.size()));
    // Set before the code is judged, so the reason for a refusal is also available to the caller.
    dadosCancelamentoEDoc().ultimoRetornoCTe = mensagem;
    if (codigo != "101" && codigo != "135") throw ErroManager(mensagem.empty() ? AparaTexto(Resposta) : mensagem);
    if (!protocoloValido(protocolo))
        throw ErroManager("Atenção! O protocolo de cancelamento \"" + protocolo + "\" devolvido pelo Manager eDoc não tem 15 dígitos.");
    // The system's cancellation of the CT-e ran first in this unit: it may be "C" already.
    bancoCancCTe().execute("select orbek_nfe.cancelar_edoc('CTE', $1, 'P,A,C', $2, null, null, $3, true)",
                           {Id, protocolo, dadosCancelamentoEDoc().justificativa});
    log("", CorLog::Verde);
    log(mensagem, CorLog::Verde);
    return codigo;
}

// ---- the cancelled situation (members of the transmission: it asks the manager) ----

std::string TransmissaoCTe::consultarXmlCancelamentoCTe(const std::string& Chave) {
    // Any failure gives an empty text instead of an error, so a missing XML does not stop
    // setarSituacaoCTeCancelado from recording the cancellation.
    try {
        // Checked before the key is joined to the query string below.
        conferirChaveManager(Chave, "CT-e");
        const std::string resposta = cliente_.get(
            "/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=" + Chave);
        cliente_.validaException(resposta);
        return extrairEventoCancelamentoCTe(resposta);
    } catch (const std::exception&) {
        return {};
    }
}

void TransmissaoCTe::setarSituacaoCTeCancelado(double IdCte, const std::string& Chave, const std::string& Tipo) {
    static constexpr const char* falha = "Problemas ao setar a CTe Cancelado";
    static const std::regex data(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2})");
    try {
        // Both questions to the manager are asked before the transaction opens, so no lock is held
        // while waiting for the network.
        const TRetornoManager r = consultarCTe(Chave, IdCte);
        const std::string quando = AparaTexto(r.dataCancelamento);
        // A moment that is not one is refused before any write.
        if (!std::regex_match(quando, data))
            throw std::runtime_error("A data de cancelamento \"" + quando +
                                     "\" devolvida pelo Manager eDoc não é uma data e hora (dd/mm/aaaa hh:mm:ss).");
        const std::string xml = consultarXmlCancelamentoCTe(Chave);
        db::Database& b = bancoCancCTe();
        db::EmTransacao(b, "cte_cancelado", [&] {
            // A cancellation found by a consult gets its record first, so the authority's moment
            // written below is the one that stays.
            b.execute("select orbek_nfe.trava_situacao_edoc('CTE', $1, 'P,A,C')", {IdCte});
            if (Tipo == "R") b.execute("select pkg_cte.cancelar_cte($1, localtimestamp(0), 'C')", {IdCte});
            // The mode encloses orbek_nfe.cancelar_edoc alone; the cancellation for "R" has run
            // before it is switched on. In that call $3, the moment, stands before $2, the XML, so
            // the parameters follow their numbers and not their place in the text.
            b.execute("call pkg_rpl.enable_replication_mode()");
            b.execute("select orbek_nfe.cancelar_edoc('CTE', $1, 'P,A,C', null, to_timestamp($3, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
                      " $2, null, false)",
                      {IdCte, xml, quando});
            b.execute("call pkg_rpl.disable_replication_mode()");
        });
    } catch (const std::exception& e) {
        // The fixed heading and the cause are joined by a carriage return.
        throw std::runtime_error(std::string(falha) + "\r" + e.what());
    }
}

// ---- undo of invoicing ----

std::optional<std::string> verificaSelecaoDesfazerFaturamentoCTe(const std::vector<CTeSelecionado>& Selecao) {
    // An empty optional means the undo may go on; the first CT-e that fails decides the message.
    if (Selecao.empty()) return std::string(kMsgSelecioneCTeDesfazer);
    for (const CTeSelecionado& c : Selecao) {
        // Situation "D" passes without a query. Any other passes only if it was imported from a
        // third party or if an outgoing note of one of its trip orders has an invoiced order
        // number above 0.
        if (c.situacao == "D") continue;
        const db::Result r = bancoCancCTe().execute(
            "select coalesce(c.cte_importado_terceiro, 0) = 1 or exists (select 1 from orbek_fis.cte_viagem cv"
            "  join orbek_fis.cte_viagem_pedido vp on vp.id_cte_viagem = cv.id_cte_viagem"
            "  join orbek_mat.nota_saida ns on ns.sequencial_pedido = vp.sequencial_pedido"
            " where cv.id_cte = c.id_cte and coalesce(ns.sequencial_pedido_faturado, 0) > 0)"
            " from orbek_fis.cte c where c.id_cte = $1",
            {c.id_cte});
        // PostgreSQL returns a boolean as "t" or "f"; a CT-e that no longer exists is refused too.
        if (PQntuples(r.get()) == 0 || std::string(PQgetvalue(r.get(), 0, 0)) != "t") return std::string(kMsgDesfazerSomenteDigitacao);
    }
    return std::nullopt;
}

void desfazerFaturamentoCTe(double IdViagem, double IdCte, bool RomaneioComCTe) {
    db::Database& b = bancoCancCTe();
    db::EmTransacao(b, "desfaturar_cte", [&] {
        // The two routines exclude each other, and the trip id is used only by the second; the
        // first receives 0 in its place.
        if (RomaneioComCTe) b.execute("select pkg_cte.desfaturar_cte_romaneio(0, $1)", {IdCte});
        else b.execute("select pkg_cte.desfaturar_cte($1, $2)", {IdViagem, IdCte});
    });
}

} // namespace orbek
