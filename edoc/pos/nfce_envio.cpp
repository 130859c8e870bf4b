/*
 * Drives a coupon's traffic with the manager over HTTP: send, consult, resolve, discard, cancel,
 * print, e-mail, recover the XML and void a range. The manager's situation is read back by access
 * key through a consult, and AtualizarSituacaoCupom carries that answer onto the coupon's row.
 * EnviarNFCe claims the coupon before posting, and ReenviarNFCe consults first and falls back to
 * EnviarNFCe only when the manager reports no situation. Progress goes to an optional tape
 * callback, and the stand-by state is shared through PDV.exceptionStandBy.
 */
#include "edoc/pos/nfce_envio.h"

#include "edoc/nfe/inutilizacao_edoc.h"
#include "edoc/manager/servicos_edoc.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/manager/tx2.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/transacao.h"

#include <QString>

#include <filesystem>

namespace orbek {

namespace {

// The detour through QString upper-cases accented letters too, so "rejeição" becomes "REJEIÇÃO"; a
// byte-wise toupper would leave the UTF-8 sequences as they are and the accented searches would
// miss.
std::string maiusculasEnvioNFCe(std::string_view t) { return QString::fromStdString(std::string(t)).toUpper().toStdString(); }
bool contemEnvioNFCe(const std::string& Texto, std::string_view Sub) { return Texto.find(Sub) != std::string::npos; }

// The manager's folder, view and word of a kind.
struct TipoManagerNFCe {
    // The folder is the URL segment, the view goes into the consult's Visao parameter and the word
    // appears in the tape texts. EnviarNFCe also compares the word with "NFCe" to choose the
    // numbering kind, so changing it changes more than a message.
    std::string pasta, visao, palavra;
};
// Only teNFCE gives the NFC-e values; another kind takes the NF-e ones.
TipoManagerNFCe tipoManagerNFCe(TTipoEnvioNFCe Tipo) {
    if (Tipo == TTipoEnvioNFCe::teNFCE) return {"nfce", "TspdNFCe", "NFCe"};
    return {"nfe", "TspdNFe", "NFe"};
}

const char* const kSeparadorNFCe = "----------------------------------------";

} // namespace

// Exact, case-sensitive match. The letters "A", "C", "G" and "D" and an empty situation are not in
// course; "R" is the letter interpretarEnvioCupom gives an accepted OFFLINE coupon.
bool situacaoEmCursoNFCe(const std::string& Situacao) {
    for (const char* s : {"P", "R", "ENVIADA", "RECEBIDA", "REGISTRADA"})
        if (Situacao == s) return true;
    return false;
}

// Reads the consult as usual, then overlays the contingency form on it when the manager's text
// confirms that form. A form that matches none of the names below, such as normal emission,
// returns the consult unchanged.
TRetornoManager interpretarEnvioCupom(std::string_view Resposta, const std::string& Forma, double IdCupom,
                                      std::string_view Delimitador) {
    TRetornoManager r = InterpretarConsultaManager(Resposta, Delimitador, IdCupom);
    const std::string resposta = maiusculasEnvioNFCe(Resposta);
    // Only a coupon the manager holds counts as issued in contingency: never a rejection or an
    // exception answer.
    if (!situacaoEmCursoNFCe(r.situacao) || validaExceptionSemRetornarExcecao(Resposta)) return r;
    bool aceita = false;
    // The words and codes are sought anywhere in the upper-cased answer, not in a given field.
    // "FS-DA" and "FSDA" are separate forms: the first needs both "REGISTRADA" and "999", the
    // second is accepted without looking at the text.
    if (Forma == "FS-DA") aceita = contemEnvioNFCe(resposta, "REGISTRADA") && contemEnvioNFCe(resposta, "999");
    else if (Forma == "DPEC")
        aceita = contemEnvioNFCe(resposta, "DPEC") && contemEnvioNFCe(resposta, "124") && contemEnvioNFCe(resposta, "RECEBIDO");
    else if (Forma == "OFFLINE") aceita = contemEnvioNFCe(resposta, "REGISTRADA");
    else if (Forma == "FSDA" || Forma == "Contingencia Offline") aceita = true;
    if (!aceita) return r;
    if (Forma == "FS-DA") r.codigoRetorno = "999";
    else if (Forma == "DPEC") r.codigoRetorno = "124";
    else if (Forma == "OFFLINE") {
        // With "R" the coupon's row goes to typing in AtualizarSituacaoCupom, while EnviarNFCe
        // still prints it and reports it as issued, because "R" counts as in course.
        r.situacao = "R";
        r.descricaoSituacao = "Em Digitação";
    } else if (r.situacao != "REGISTRADA") {
        // Reached by "FSDA" and "Contingencia Offline" only. "REGISTRADA" is kept as it is;
        // another situation in course, say "ENVIADA", becomes "P", which EnviarNFCe does not
        // print.
        r.situacao = "P";
        r.descricaoSituacao = "Processamento";
    }
    r.descricaoRetorno += "NFCe emitida em Contingência " + Forma;
    r.descricaoFormaEmissao = Forma;
    return r;
}

// Action "E" (send) starts from "D" and "R" from "P"; another action is refused. A refusal is a
// red line on the tape and false, not an exception, so a caller without a tape sees only the
// result.
bool ValidarSituacaoEnvioNFCe(const std::string& Situacao, const std::string& Acao, const FormaEmissaoNFCe& Forma,
                              const FitaNFCe& mmFita) {
    auto recusa = [&](const char* Texto) {
        if (mmFita) mmFita(Texto, CorLog::Vermelho, true);
        return false;
    };
    if (Acao == "E") {
        if (Situacao != "D") return recusa(kMsgSomenteDigitacaoNFCe);
    } else if (Acao == "R") {
        if (Situacao != "P") return recusa(kMsgSomenteProcessamentoNFCe);
    } else {
        return recusa(kMsgAcaoEnvioNFCe);
    }
    // Emission code 1 needs no reason. The other codes are contingency forms and are refused while
    // the reason is blank.
    if (Forma.codigo != 1 && AparaTexto(Forma.MotivoContingencia).empty()) return recusa(kMsgMotivoContingenciaNFCe);
    return true;
}

// An environment given by the caller is returned untouched and costs no request. Otherwise the
// manager's status is fetched, and an exception answer raises before the text is parsed as a
// status.
std::string AmbienteEnvioNFCe(NFCePontoVenda& PDV, const std::string& Ambiente) {
    if (!AparaTexto(Ambiente).empty()) return Ambiente;
    const ClienteManager& cliente = PDV.cliente();
    const std::string resposta = cliente.get("/ManagerAPIWeb/nfce/status");
    cliente.validaException(resposta);
    return AparaTexto(ValidarStatusNFCe(resposta).Ambiente);
}

// Maps the manager's situation to the writer that may leave the coupon's present one. "R",
// "ENVIADA", "RECEBIDA", "REGISTRADA" and an empty situation go to typing; "C" and unknown words
// change nothing here. The writers refuse a wrong starting situation by raising, so the caller has
// to expect exceptions.
void AtualizarSituacaoCupom(const TRetornoManager& Retorno, const std::function<void()>& Descartar) {
    const std::string& s = Retorno.situacao;
    if (s == "A") MarcarCupomAutorizado(Retorno);
    else if (s == "G") {
        // A denied coupon is first written as authorised, which stores its protocol, date and key,
        // and then moved on to denied. The order cannot be swapped: the authorised writer does not
        // accept a coupon that is already denied.
        MarcarCupomAutorizado(Retorno);
        MarcarCupomDenegado(Retorno.id_documento);
    } else if (s == "P") MarcarCupomProcessamento(Retorno.id_documento, "P");
    else if (s == "D") {
        // The discard comes first, so if it raises, the coupon is not yet open for typing while
        // the manager still holds the rejected document.
        if (Descartar) Descartar();
        MarcarCupomDigitacao(Retorno.id_documento);
    } else if (s.empty() || situacaoEmCursoNFCe(s)) MarcarCupomDigitacao(Retorno.id_documento);
}

// Composes the coupon's text, claims the coupon, posts the text and then consults by key for the
// outcome. Failures inside the try end as red lines on the tape and a false result; database
// errors raised before or after it reach the caller. True means the stored coupon is "A" or "G",
// or a contingency emission is still in course at the manager.
bool EnviarNFCe(NFCePontoVenda& PDV, double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& Forma,
                TTipoEnvioNFCe TipoEnvio, FonteCamposNFCe& Fonte, const ContextoTX2NFCe& Contexto) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto, bool negrito = false) {
        if (mmFita) mmFita(t, c, negrito);
    };
    const std::optional<CupomNFCe> lido = LerCupomNFCe(idCupom);
    if (!lido) {
        fita("Atenção! Cupom não encontrado.", CorLog::Vermelho, true);
        return false;
    }
    if (lido->tipo_emissao_nfce != Forma.codigo) AtualizarTipoEmissaoCupom(idCupom, Forma.codigo);
    AtualizarDataEmissaoCupom(idCupom);
    // This checks the situation read at the start. The guard against a change made since then is
    // the claim further down, which moves the coupon only from "D".
    if (!ValidarSituacaoEnvioNFCe(lido->situacao, "E", Forma, mmFita)) return false;

    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    const ClienteManager& cliente = PDV.cliente();
    TRetornoManager r;
    r.id_documento = idCupom;
    bool falhou = false;
    // These two flags tell the catch how far the send got. Claimed but not posted goes back to
    // typing; once posting has begun the coupon is left as it stands, since the manager may have
    // received it.
    bool marcadoProcessamento = false, enviado = false;
    if (TipoEnvio == TTipoEnvioNFCe::TeNFE && PDV.limparProgresso) PDV.limparProgresso();
    fita("");
    fita(kSeparadorNFCe);
    fita("Início do Envio da " + tipo.palavra + " a SEFAZ");
    fita(" ");
    try {
        // Only the answer "1" stops the send. The throw happens before the claim, so the coupon
        // keeps its situation and the message lands on the tape.
        if (numeracaoAutomaticaManager(cliente, tipo.palavra == "NFCe" ? "NFCE" : "NFE") == "1")
            throw ErroManager("Atenção! Operação não permitida!\n    O ducumento " +
                              std::string(tipo.palavra == "NFCe" ? "NFC-e" : "NF-e") +
                              " está com numeração\n      automática ativa no ManagerEdoc.");
        // These lines head the text to be posted; the coupon's own lines are appended after them
        // once it is composed and claimed.
        std::vector<std::string> lista{"Formato=tx2", "NumLote=" + std::to_string(static_cast<long long>(
                                                                        PDV.GerarNFCeNumeroLote(TipoEnvio)))};
        TNFCe cupom;
        cupom.id_NFCe = idCupom;
        cupom.TipoEnvio = TipoEnvio;
        // Worked on as a copy, so the environment and the log callback set below do not reach the
        // caller's context.
        ContextoTX2NFCe ctx = Contexto;
        // No environment from the caller: the manager's status tells it (an unknown text is
        // refused by the composition).
        ctx.ambiente = AmbienteEnvioNFCe(PDV, Contexto.ambiente);
        ctx.log = [&](const std::string& t, CorLog c) { fita(t, c, true); };
        // The text first: a coupon whose text cannot be written is not marked as being sent.
        if (!GerarTX2NFCe(cupom, Fonte, ctx)) {
            fita(" ");
            fita("Término do Envio da " + tipo.palavra + " a SEFAZ");
            fita(kSeparadorNFCe);
            return false;
        }
        // A key already stored wins over the one just composed, so the check and the consult use
        // the key the coupon is known by. A coupon without a stored key takes the composed one.
        const std::string chave = lido->chave_acesso.empty() ? cupom.chave_acesso : lido->chave_acesso;
        // Checked ahead of the claim: an exception here leaves the coupon's situation unchanged.
        conferirChaveManager(chave, TipoEnvio == TTipoEnvioNFCe::teNFCE ? "NFC-e" : "NF-e");
        // The claim moves the coupon from "D" to processing and raises if it finds another
        // situation. Of two sends that both read "D", only the one whose claim succeeds goes on to
        // post.
        MarcarCupomProcessamento(idCupom);
        marcadoProcessamento = true;
        lista.insert(lista.end(), cupom.NFCe.begin(), cupom.NFCe.end());
        // The 35th character of the access key, index 34, is its emission type. A stored key with
        // '9' there was made for off-line contingency; sending it under another form adds the
        // extra line. The size test keeps the index within the string.
        if (TipoEnvio == TTipoEnvioNFCe::teNFCE && lido->chave_acesso.size() >= 35 && lido->chave_acesso[34] == '9' &&
            Forma.codigo != 9)
            lista.push_back("ignorarmodo=true");
        // The stored text is the full list, head lines included, so the coupon keeps the same
        // lines that are posted next.
        TNFCe gravado = cupom;
        gravado.NFCe = lista;
        GravarTX2Cupom(gravado);
        fita("   Enviando arquivo...");
        fita("   Aguardando retorno da SEFAZ...");
        // Set before the post, not after it: a time-out does not tell whether the manager received
        // the text, and setting it later would send such a coupon back to typing.
        enviado = true;
        // The post's own answer does not decide the situation. It is kept for the exception test
        // below, and the consult by key gives the outcome.
        const std::string respostaEnvio =
            cliente.post("/ManagerAPIWeb/" + tipo.pasta + "/envia", {{"arquivo", textoTX2(lista)}});
        // The interpreter cuts the answer by position, so the field order must match what
        // InterpretarConsultaManager expects. Descending handle puts the newest record of the key
        // first.
        const std::string consulta = cliente.get(
            "/ManagerAPIWeb/" + tipo.pasta +
            "/consulta?&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
            "nnf,serie,nprotcanc,xmldestinatario&Visao=" + tipo.visao + "&Filtro=chave=" + chave +
            "&Ordem=handle%20desc");
        fita("   Processando retorno da SEFAZ...");
        r = interpretarEnvioCupom(consulta, Forma.descricao, idCupom, cliente.delimitador());
        // Stored before the situation is changed, so the raw answer is already written when the
        // update below refuses and raises.
        GravarXMLRetornoSefaz(r.xmlDestinatario, consulta, idCupom);
        AtualizarSituacaoCupom(r, [&] {
            // Runs only for situation "D". The key from the answer is preferred, and the one used
            // for the send serves when the answer carried none.
            cliente.post("/ManagerAPIWeb/" + tipo.pasta + "/descarta", {{"chaveNota", r.chaveAcesso.empty() ? chave : r.chaveAcesso}});
        });
        // The NF-e of a coupon: its description and the send answer together tell an exception.
        if (r.situacao != "A")
            cliente.validaException(TipoEnvio == TTipoEnvioNFCe::TeNFE ? r.descricaoRetorno + respostaEnvio : respostaEnvio);
        // A failed print leaves the coupon as issued: the operator prints it again.
        auto imprimir = [&] {
            // Without this inner try a printer error would reach the outer catch, set falhou and
            // turn an authorised coupon into a failed send.
            try {
                ImprimirNFe_NFCeManagerEdoc(PDV, idCupom, r.chaveAcesso.empty() ? chave : r.chaveAcesso, TipoEnvio, "I");
            } catch (const std::exception& e) {
                fita("   " + std::string(e.what()), CorLog::Vermelho, true);
            }
        };
        if (r.situacao == "A") {
            fita("   Autorizado o uso da " + tipo.palavra, CorLog::Verde, true);
            imprimir();
        } else if (Forma.codigo != 1 && (r.situacao == "R" || r.situacao == "ENVIADA" || r.situacao == "REGISTRADA")) {
            // Only a contingency send reaches this branch, with one of the three situations tested
            // above. One that ended as "P" takes the red branch and is not printed, yet can still
            // count as issued in the final return.
            fita("   " + r.descricaoRetorno, CorLog::Verde, true);
            imprimir();
        } else {
            fita("   " + r.descricaoRetorno, CorLog::Vermelho, true);
        }
    } catch (const std::exception& e) {
        falhou = true;
        const std::string m = e.what();
        fita("   " + m, CorLog::Vermelho, true);
        r.descricaoRetorno = m;
        // Both sides are upper-cased, so the letter case of the manager's message does not matter.
        // The flag outlives this call on PDV, where the host can read it.
        PDV.exceptionStandBy = maiusculasEnvioNFCe(m).find(maiusculasEnvioNFCe(kExcecaoStandBy)) != std::string::npos;
        // Nothing reached the manager: the coupon goes back to typing.
        if (marcadoProcessamento && !enviado) {
            // Guarded separately because the function still has to close the tape and return false
            // even if the coupon cannot be moved back.
            try {
                MarcarCupomDigitacao(idCupom);
            } catch (const std::exception& e2) {
                fita("   " + std::string(e2.what()), CorLog::Vermelho, true);
            }
        }
    }
    fita(" ");
    fita("Término do Envio da " + tipo.palavra + " a SEFAZ");
    fita(kSeparadorNFCe);

    // The NF-e's answer carries only the failure text of an exception; the NFC-e's its description.
    const std::string textoRetorno =
        TipoEnvio == TTipoEnvioNFCe::TeNFE ? (falhou ? r.descricaoRetorno : std::string()) : r.descricaoRetorno;
    // An NFC-e whose consult description holds "Exception" counts as failed even when nothing was
    // thrown.
    if (falhou || textoRetorno.find("Exception") != std::string::npos) return false;
    // Read again rather than judged from the answer: what counts is what the database now holds. A
    // denied coupon returns true like an authorised one, as it too has its final answer.
    const std::optional<CupomNFCe> depois = LerCupomNFCe(idCupom);
    if (depois && (depois->situacao == "A" || depois->situacao == "G")) return true;
    // A contingency emission counts as issued while the manager holds the coupon.
    return Forma.codigo != 1 && situacaoEmCursoNFCe(r.situacao);
}

namespace {

// A request that got no answer from the manager (transport, time-out, HTTP error).
class SemRespostaNFCe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a failure of the request itself into SemRespostaNFCe, which lets ResolverNFCe tell silence
// from a refusal. Keep validaException outside the callable; inside it, a refusal by the manager
// would pass for no answer.
std::string pedidoNFCe(const std::function<std::string()>& Pedido) {
    try {
        return Pedido();
    } catch (const std::exception& e) {
        throw SemRespostaNFCe(e.what());
    }
}

// Asks for the same fields in the same order as the consult in EnviarNFCe, because both answers go
// through the same positional interpreter. One record at most is requested.
std::string caminhoConsultaUmNFCe(const TipoManagerNFCe& Tipo, const std::string& Chave) {
    return "/ManagerAPIWeb/" + Tipo.pasta +
           "/consulta?limite=1&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
           "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=" + Tipo.visao + "&Filtro=chave=" + SomenteNumeros(Chave);
}

} // namespace

// Only reads: the coupon's row is left to the caller. A failed request raises SemRespostaNFCe,
// while the text of an answer goes to the interpreter without an exception test here.
TRetornoManager ConsultarSituacaoManager(NFCePontoVenda& PDV, const std::string& ChaveAcesso, double IdCupom,
                                         TTipoEnvioNFCe TipoEnvio) {
    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    const std::string resposta =
        pedidoNFCe([&] { return PDV.cliente().get(caminhoConsultaUmNFCe(tipo, ChaveAcesso)); });
    TRetornoManager r = InterpretarConsultaManager(resposta, PDV.cliente().delimitador(), IdCupom);
    // Codes 100 and 150 both mean authorised, and a fixed text replaces the manager's. For an
    // NFC-e, 150 adds that the authorisation came after the deadline; an NF-e gets the same text
    // for both codes.
    if (r.codigoRetorno == "100" || r.codigoRetorno == "150") {
        if (TipoEnvio != TTipoEnvioNFCe::teNFCE) r.descricaoRetorno = "Autorizado o uso da NFe";
        else if (r.codigoRetorno == "100") r.descricaoRetorno = "Autorizado o uso da NFCe";
        else r.descricaoRetorno = "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
    }
    return r;
}

// Shows the consult on the tape and returns it without updating the coupon. An exception passes
// straight to the caller, leaving the tape block without its closing lines.
TRetornoManager ConsultarNFCe(NFCePontoVenda& PDV, double id_Cupom, const std::string& chave_Acesso,
                              const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto) {
        if (mmFita) mmFita(t, c, false);
    };
    fita(kSeparadorNFCe);
    fita("Consultando NFCe...");
    fita("   Aguardando retorno da SEFAZ...");
    TRetornoManager r = ConsultarSituacaoManager(PDV, chave_Acesso, id_Cupom, TipoEnvio);
    fita("   " + r.descricaoRetorno);
    fita("Término da Consulta.");
    fita(kSeparadorNFCe);
    return r;
}

// A failed request and an exception answer both leave as ErroManager with the same prefix. Called
// within ResolverNFCe, a discard that got no answer is therefore handled as an ordinary error, not
// as SemRespostaNFCe.
void DescartarNFCe(NFCePontoVenda& PDV, double, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                   TTipoEnvioNFCe TipoEnvio) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto) {
        if (mmFita) mmFita(t, c, false);
    };
    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    fita(kSeparadorNFCe);
    fita("   Descartando " + tipo.palavra + "...");
    try {
        const std::string resposta =
            PDV.cliente().post("/ManagerAPIWeb/" + tipo.pasta + "/descarta", {{"chaveNota", chave_Acesso}});
        PDV.cliente().validaException(resposta);
        fita("   " + resposta);
    } catch (const std::exception& e) {
        throw ErroManager(std::string("Problemas ao descartar no Manager e-Doc! ") + e.what());
    }
    fita(kSeparadorNFCe);
}

// Consults, asks the manager to resolve the document, consults again and applies the new
// situation. Returns the manager's resolve answer for ReenviarNFCe to examine; it is empty when
// the situation did not allow resolving or no answer came.
std::string ResolverNFCe(NFCePontoVenda& PDV, double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                         TTipoEnvioNFCe TipoEnvio) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto) {
        if (mmFita) mmFita(t, c, false);
    };
    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    std::string resultado;
    fita(kSeparadorNFCe);
    fita("Consultando a " + tipo.palavra + "...");
    try {
        TRetornoManager r = ConsultarSituacaoManager(PDV, chave_Acesso, id_cupom, TipoEnvio);
        bool resolve = false;
        // The mapped letters "A", "C", "G" and "D" are not in the list, so a coupon with a final
        // or rejected situation leaves without a resolve request.
        for (const char* s : {"P", "REGISTRADA", "ENVIADA", "RECEBIDA", "REJEITADA"})
            if (r.situacao == s) resolve = true;
        if (!resolve) {
            fita("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser resolvidos!");
            fita(kSeparadorNFCe);
            return resultado;
        }
        fita("Resolvendo...");
        const std::string resposta = pedidoNFCe([&] {
            return PDV.cliente().post("/ManagerAPIWeb/" + tipo.pasta + "/resolve", {{"chaveNota", chave_Acesso}});
        });
        // Filled before the exception test, so the caller receives the text even when the next
        // line raises; TratarRejeicaoManagerNFCe depends on that text.
        resultado = ReplaceCaracteres(resposta);
        PDV.cliente().validaException(resposta);
        // The resolve answer is not taken as the outcome; the situation is consulted afresh and
        // only that is written.
        r = ConsultarSituacaoManager(PDV, chave_Acesso, id_cupom, TipoEnvio);
        AtualizarSituacaoCupom(r, [&] { DescartarNFCe(PDV, id_cupom, chave_Acesso, mmFita, TipoEnvio); });
        fita("   " + r.descricaoRetorno);
    } catch (const SemRespostaNFCe& e) {
        // No answer: the manager may still hold the coupon; nothing is discarded or changed.
        fita("   " + std::string(e.what()), CorLog::Vermelho);
    } catch (const std::exception& e) {
        const std::string m = e.what();
        fita("   " + m, CorLog::Vermelho);
        const std::string M = maiusculasEnvioNFCe(m);
        PDV.exceptionStandBy = M.find(maiusculasEnvioNFCe(kExcecaoStandBy)) != std::string::npos;
        // Three messages keep the document at the manager: the stand-by exception, a handle that
        // was not found and the manager's own contingency mode. Other errors discard it.
        const bool mantem = PDV.exceptionStandBy ||
                            M.find(maiusculasEnvioNFCe("EspdManNFCeHandleNotFoundException")) != std::string::npos ||
                            M.find(maiusculasEnvioNFCe("O ManagerEdoc está em modo de contingência")) != std::string::npos;
        try {
            // Has its own try so that a failed discard is only reported and the coupon still goes
            // on to typing.
            if (!mantem) DescartarNFCe(PDV, id_cupom, chave_Acesso, mmFita, TipoEnvio);
        } catch (const std::exception& e2) {
            fita("   " + std::string(e2.what()), CorLog::Vermelho);
        }
        // Outside the inner try: if the coupon is no longer in processing, the writer's refusal
        // goes to the caller of ResolverNFCe.
        MarcarCupomDigitacao(id_cupom);
    }
    fita(kSeparadorNFCe);
    return resultado;
}

// Asks the manager first and sends again only when it reports no situation for the key, which
// keeps an already issued coupon from being sent twice. A missing coupon or a blank key returns
// false without a request.
bool ReenviarNFCe(NFCePontoVenda& PDV, double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& Forma,
                  const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente, FonteCamposNFCe& Fonte,
                  const ContextoTX2NFCe& Contexto) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto) {
        if (mmFita) mmFita(t, c, false);
    };
    const std::optional<CupomNFCe> cupom = LerCupomNFCe(idCupom);
    if (!cupom || AparaTexto(cupom->chave_acesso).empty()) return false;
    const std::string& chave = cupom->chave_acesso;
    // Not caught here: if the manager cannot be reached, the exception leaves before the coupon is
    // changed or resent.
    TRetornoManager r = ConsultarSituacaoManager(PDV, chave, idCupom, TipoEnvio);
    if (r.situacao == "A") {
        if (cupom->situacao != "A") {
            fita("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.");
            // Reached only when the database lags behind the manager; a coupon already stored as
            // "A" is not written again and still returns true.
            MarcarCupomAutorizado(r);
            fita("Atualização realizada!");
            fita(r.descricaoRetorno);
        }
        return true;
    }
    if (r.situacao == "C") {
        fita("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.");
        if (cupom->situacao != "C") {
            // The manager's cancellation date is used, with a fixed reason and the current user.
            // The result is false in both cases, since a cancelled coupon is not an issued one.
            MarcarCupomCancelado(idCupom, r.dataCancelamento, "Cancelamento da NFCe", UserName);
            fita("Atualização realizada!");
            fita(r.descricaoRetorno);
        }
        return false;
    }
    if (r.situacao == "P" || r.situacao == "RECEBIDA" || r.situacao == "ENVIADA" || r.situacao == "REGISTRADA") {
        const std::string resposta = ResolverNFCe(PDV, idCupom, chave, mmFita, TipoEnvio);
        // Only for a pending document does the resolve answer get examined for a late emission
        // date or the stand-by exception, which clear the coupon's off-line flag.
        if (docPendente == 1) TratarRejeicaoManagerNFCe(resposta, idCupom);
        // ResolverNFCe returns a text and not a situation, so the outcome has to be consulted once
        // more.
        r = ConsultarSituacaoManager(PDV, chave, idCupom, TipoEnvio);
        AtualizarSituacaoCupom(r, [&] { DescartarNFCe(PDV, idCupom, chave, mmFita, TipoEnvio); });
        return r.situacao == "A";
    }
    if (!r.situacao.empty()) {
        // The remaining situations, "G" for example, are only shown on the tape: this branch
        // neither writes the coupon nor sends it.
        r = ConsultarSituacaoManager(PDV, chave, idCupom, TipoEnvio);
        fita(r.descricaoRetorno);
        return !validaExceptionSemRetornarExcecao(r.descricaoRetorno);
    }
    // The manager does not know the coupon.
    if (cupom->situacao == "P") MarcarCupomDigitacao(idCupom);
    // An ignored coupon, "I" with the flag "N", is closed as not transmitted and must not fall
    // through to the send below.
    if (cupom->situacao_cupom_ignorado == "N" && cupom->situacao == "I") {
        MarcarCupomNaoTransmitido(idCupom);
        fita("Documento Não encontrado. Cupom foi ANULADA");
        return false;
    }
    // EnviarNFCe reads the coupon again and accepts only "D"; the move from "P" to typing above is
    // what lets a coupon stuck in processing pass that check.
    return EnviarNFCe(PDV, idCupom, mmFita, Forma, TipoEnvio, Fonte, Contexto);
}

namespace {

// The PDF the manager's answer points to, kept as key + ".pdf" in the private temporary folder.
std::string baixaPDFNFCe(const ClienteManager& Cliente, const std::string& Endereco, const std::string& Chave) {
    const std::string corpo = Cliente.baixar(AparaTexto(Endereco));
    // The first five bytes must be the PDF signature. An HTML error page or an empty body fails
    // the comparison and raises before a file is written or handed to the viewer or printer.
    if (corpo.compare(0, 5, "%PDF-") != 0)
        throw ErroManager("O arquivo " + Chave + ".pdf devolvido pelo Manager eDoc não é um PDF.");
    // The name comes from the key alone, so printing the same coupon again leads to the same path.
    const std::string caminho = (std::filesystem::path(PastaTemporariaPrivada()) / (SomenteNumeros(Chave) + ".pdf")).string();
    GravaArquivoPrivado(caminho, corpo);
    return caminho;
}

} // namespace

// The kind, the configured print form and the print type choose the route. An NF-e is downloaded
// and opened; for an NFC-e, forms "E" and "P" act only on a second copy ("R"), and "L" prints both
// types. Other combinations return an empty text without a request, so a first print ("I") under
// form "E" does nothing here.
std::string ImprimirNFe_NFCeManagerEdoc(NFCePontoVenda& PDV, double, const std::string& chave_acesso,
                                        TTipoEnvioNFCe TipoEnvio, const std::string& TipoImpressao) {
    const std::string chave = SomenteNumeros(chave_acesso);
    if (AparaTexto(chave_acesso).empty()) return {};
    const ClienteManager& cliente = PDV.cliente();
    // Without parameters both texts stay empty, and an NFC-e then matches none of the print forms
    // below.
    const std::string forma = PDV.parametros() ? PDV.parametros()->forma_impressao : std::string();
    const std::string impressora = PDV.parametros() ? PDV.parametros()->nfce_impressora : std::string();
    if (TipoEnvio != TTipoEnvioNFCe::teNFCE) {
        const std::string endereco = cliente.get("/ManagerAPIWeb/nfe/imprime?chavenota=" + chave + "&url=1&ModoImpressao=PDF");
        // With url=1 the answer is the address of the PDF, so an exception text has to be ruled
        // out before it is used for the download.
        cliente.validaException(endereco);
        if (!AbreArquivo(baixaPDFNFCe(cliente, endereco, chave))) throw ErroManager("O PDF da NF-e não pôde ser aberto.");
        return endereco;
    }
    if (forma == "E" && TipoImpressao == "R") {
        std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave + "&Url=0&ModoImpressao=impressora";
        // The form writer is borrowed for its encoding of the value: its text starts with "x=",
        // and substr(2) drops those two characters. A printer name with a space or "&" then stays
        // one query value.
        if (!impressora.empty()) caminho += "&Impressora=" + montaFormulario({{"x", impressora}}).substr(2);
        caminho += "&quantidade=1&TextoLivre=SEGUNDA%20VIA";
        const std::string resposta = cliente.get(caminho);
        cliente.validaException(resposta);
        return resposta;
    }
    if (forma == "P" && TipoImpressao == "R") {
        // The form can be "P" only when the parameters exist, which is what allows this
        // dereference.
        const ParametrosNFCe& p = *PDV.parametros();
        const std::string resposta = cliente.post(
            "/ManagerAPIWeb/printmanager",
            {{"chave", chave}, {"Visao", "TspdNFCe"}, {"sincronizadopm", "0"}, {"cnpj", p.edoc.cnpj}, {"grupo", p.edoc.grupo}});
        cliente.validaException(resposta);
        return resposta;
    }
    if (forma == "L") {
        std::string caminho = "/ManagerAPIWeb/nfce/imprime?chavenota=" + chave + "&url=1";
        // Only the second copy is marked "SEGUNDA VIA"; the first print goes out without the text.
        if (TipoImpressao == "R") caminho += "&TextoLivre=SEGUNDA%20VIA";
        const std::string endereco = cliente.get(caminho);
        cliente.validaException(endereco);
        if (!ImprimeArquivo(baixaPDFNFCe(cliente, endereco, chave)))
            throw ErroManager("O PDF da NFCe não foi aceito pela impressora.");
        return endereco;
    }
    return {};
}

// Writes the occurrence or the tape's text on the coupon, depending on the origin of the send, and
// may echo the occurrence on the tape. A database failure is raised with the log's prefix, in
// which case the echo is not reached.
void RegistrarLogNFCe(const NFCePontoVenda& PDV, const std::string& Ocorrencia, const FitaNFCe& mmFita,
                      const std::optional<std::string>& TextoFita, double idCupom) {
    const TOrigemEnvio_Log origem = PDV.origemEnvio();
    const bool gravar = Ocorrencia == "Gravar";
    // The point of sale and the sending thread log every occurrence; other origins log only with
    // the word "Gravar". An id of zero or less is not written at all.
    if ((origem == TOrigemEnvio_Log::oePDV || origem == TOrigemEnvio_Log::oeThreadEnvio || gravar) && idCupom > 0) {
        db::Database& banco = ConexaoPontoVenda();
        try {
            db::EmTransacao(banco, "orbek_log_nfce", [&] {
                // Without a tape text the occurrence goes to the send log. With one, the sale log
                // is extended when the manager's screen asks for "Gravar" and replaced otherwise.
                // The coalesce is needed because appending to a null column yields null in SQL and
                // the text would be lost.
                if (!TextoFita)
                    banco.execute("update orbek_pdv.cupom set log_operacao_envio = $1 where id_cupom = $2",
                                  {db::Value(Ocorrencia), db::Value(idCupom)});
                else if (origem == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar)
                    banco.execute("update orbek_pdv.cupom set log_operacao_venda = coalesce(log_operacao_venda, '') || $1"
                                  " where id_cupom = $2",
                                  {db::Value(*TextoFita), db::Value(idCupom)});
                else
                    banco.execute("update orbek_pdv.cupom set log_operacao_venda = $1 where id_cupom = $2",
                                  {db::Value(*TextoFita), db::Value(idCupom)});
            });
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(kMsgFalhaLogNFCe) + e.what());
        }
    }
    if (TextoFita && !gravar && mmFita) mmFita("   " + Ocorrencia, CorLog::Preto, false);
}

// Marks the coupon cancelled inside an open unit, asks the manager to cancel and confirms the unit
// only when a consult returns "C". Errors inside the try end on the tape and nothing is returned,
// so the caller learns the result from the coupon itself.
void CancelarNFCe(NFCePontoVenda& PDV, double id_Cupom, const std::string&, const std::string& Justificativa,
                  const FitaNFCe& mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto, bool negrito = false) {
        if (mmFita) mmFita(t, c, negrito);
    };
    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    fita(kSeparadorNFCe);
    fita("Cancelando " + tipo.palavra + "...");
    const std::optional<CupomNFCe> cupom = LerCupomNFCe(id_Cupom);
    if (!cupom || cupom->situacao != "A") {
        fita("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação \"Autorizada\"!",
             CorLog::Vermelho, true);
        fita(kSeparadorNFCe);
        return;
    }
    db::Database& banco = ConexaoPontoVenda();
    try {
        db::UnidadeTransacao unidade(banco, "orbek_cancela_nfce");
        // Checked inside the unit and before anything is written or requested: a closed cash stops
        // the cancellation while the manager still knows nothing of it.
        if (CaixaFechado(id_Cupom)) throw std::runtime_error(kMsgCaixaFechado);
        // Written before the request on purpose of order: if the database refuses the change, the
        // exception comes before the manager is asked for a cancellation that cannot be recorded.
        MarcarCupomCancelado(id_Cupom, fDataServidor(banco).toString(), Justificativa, UserName);
        const ParametrosNFCe* p = PDV.parametros() ? &*PDV.parametros() : nullptr;
        const std::string resposta = PDV.cliente().post(
            "/ManagerAPIWeb/" + tipo.pasta + "/cancela",
            {{"ChaveNota", cupom->chave_acesso},
             {"Justificativa", Justificativa},
             {"CNPJ", p ? p->edoc.cnpj : std::string()},
             {"Grupo", p ? p->edoc.grupo : std::string()}});
        PDV.cliente().validaException(resposta);
        std::string linha = resposta;
        const std::string d = PDV.cliente().delimitador();
        // Cuts the next field off the front of linha. With "|" as delimiter, "x|y|z" gives "x" and
        // leaves "y|z"; when no delimiter remains, the rest is returned and later calls give an
        // empty text.
        auto corta = [&] {
            const std::size_t q = linha.find(d);
            std::string c = linha.substr(0, q);
            linha = q == std::string::npos ? std::string() : linha.substr(q + d.size());
            return c;
        };
        TRetornoManager cancelamento;
        // The three cuts are positional and must stay in this order. Of them, only the description
        // is used afterwards, as the message shown when the cancellation did not take effect.
        cancelamento.protocoloCancelamento = corta();
        cancelamento.codigoRetorno = corta();
        cancelamento.descricaoRetorno = corta();
        // The consult decides, not the answer to the request. The protocol stored below also comes
        // from it, within the same unit as the situation.
        const TRetornoManager r = ConsultarSituacaoManager(PDV, cupom->chave_acesso, id_Cupom, TipoEnvio);
        if (r.situacao == "C") {
            GravarProtocoloCancelamento(id_Cupom, r.protocoloCancelamento);
            fita("   Evento Registrado e Vinculado a " + tipo.palavra + "!", CorLog::Verde, true);
            unidade.Confirma();
        } else {
            fita("   " + cancelamento.descricaoRetorno, CorLog::Vermelho, true);
            // Takes back the cancellation written before the request, so the coupon stays
            // authorised as the manager still has it.
            unidade.Desfaz();
        }
    } catch (const std::exception& e) {
        fita("Ocorreu um erro durante o cancelamento do Cupom! " + std::string(e.what()), CorLog::Vermelho, true);
        fita("   " + std::string(e.what()), CorLog::Vermelho);
    }
    fita(kSeparadorNFCe);
}

// Blank addresses end the call without a word on the tape. A failed request or an exception answer
// is raised to the caller, and the confirmation lines are then not shown.
void EnviarEmailNFCe(NFCePontoVenda& PDV, double, const std::string& Emails, const std::string& Chave_Acesso,
                     const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio) {
    if (AparaTexto(Emails).empty()) return;
    auto fita = [&](const std::string& t) {
        if (mmFita) mmFita(t, CorLog::Preto, false);
    };
    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    fita(kSeparadorNFCe);
    fita("Enviando e-mail...");
    const std::string resposta = PDV.cliente().post("/ManagerAPIWeb/" + tipo.pasta + "/email",
                                                    {{"EmailDestinatario", Emails}, {"ChaveNota", Chave_Acesso}});
    PDV.cliente().validaException(resposta);
    fita("   " + resposta);
    fita("   E-mail enviado para: " + Emails);
    fita(kSeparadorNFCe);
}

// Strips the wrapper the manager puts around the XML: "<![CDATA[<a/>]]>" becomes "<a/>". A text
// without the marks comes back unchanged.
std::string RemoverCDATA(const std::string& Texto) {
    std::string t = Texto;
    // The search includes the "<" that opens the XML, but only the nine characters of "<![CDATA["
    // are erased. The count runs from position 0, so the wrapper is expected at the very start.
    if (maiusculasEnvioNFCe(t).find("<![CDATA[<") != std::string::npos) t.erase(0, 9);
    // The longer mark has to come first: removing "]]>" before it would break the match and leave
    // the line delimiter in the XML. One occurrence of each is removed.
    for (const std::string& marca : {std::string("\\\\linedelimiter]]>"), std::string("]]>")})
        if (const auto p = t.find(marca); p != std::string::npos) t.erase(p, marca.size());
    return t;
}

// Fetches the XML of an authorised coupon into the private temporary folder and returns its path,
// or an empty text when there is no key or no XML. Request failures and exception answers are
// raised.
std::string RecuperarXMLNFCe(NFCePontoVenda& PDV, const std::string& chave_acesso, const FitaNFCe& mmFita,
                             double id_Cupom, TTipoEnvioNFCe TipoEnvio,
                             const std::function<bool(const std::string& Pergunta)>& Abrir) {
    auto fita = [&](const std::string& t) {
        if (mmFita) mmFita(t, CorLog::Preto, false);
    };
    const std::string chave = SomenteNumeros(chave_acesso);
    if (chave.empty()) {
        fita("Não existe chave gerada para recuperar o xml.");
        return {};
    }
    const TipoManagerNFCe tipo = tipoManagerNFCe(TipoEnvio);
    fita(kSeparadorNFCe);
    fita("Recuperando o xml...");
    // The filter admits only AUTORIZADA, so a coupon in another situation yields no XML and ends
    // in the message below. The plus signs stand for spaces in the query.
    const std::string resposta = PDV.cliente().get(
        "/ManagerAPIWeb/" + tipo.pasta + "/consulta?&Campos=xmldestinatario&Visao=" + tipo.visao + "&Filtro=chave=" + chave +
        "+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc");
    PDV.cliente().validaException(resposta);
    const std::string xml = RemoverCDATA(resposta);
    std::string caminho;
    if (!AparaTexto(xml).empty()) {
        caminho = (std::filesystem::path(PastaTemporariaPrivada()) / (chave + ".xml")).string();
        GravaArquivoPrivado(caminho, xml);
        fita("   Arquivo xml gerado em: " + caminho);
        // The id is a double; the cast prints 15 as "15", where to_string on the double would give
        // "15.000000".
        const std::string pergunta = "Deseja visualizar o arquivo XML referente ao cupom nº " +
                                     std::to_string(static_cast<long long>(id_Cupom)) + "?";
        // Opening is optional: without the callback, or when it answers no, the file stays in the
        // folder and its path is still returned.
        if (Abrir && Abrir(pergunta)) AbreArquivo(caminho);
    } else {
        fita("  Não foi possível recuperar o xml.");
    }
    fita(kSeparadorNFCe);
    return caminho;
}

// ---- Voiding a range, printing a second copy, previewing ----

void ValidarRetornoInutilizacao(const std::string& Resposta, std::string_view Delimitador) {
    // Voiding succeeded only if the answer holds the code 102 as a whole field and no failure
    // word. With "|", "123|102|Ok" passes, while "123|241|Faixa usada" raises "Faixa usada". The
    // upper-cased copy lets the rejection be found in either case, with or without accents.
    const std::string maiusculas = maiusculasEnvioNFCe(Resposta);
    // An empty delimiter would make "102" match inside a longer number, hence the fallback to "|".
    const std::string d = Delimitador.empty() ? std::string("|") : std::string(Delimitador);
    const bool falha = contemEnvioNFCe(Resposta, "EXCEPTION") || contemEnvioNFCe(maiusculas, "REJEICAO") ||
                       contemEnvioNFCe(maiusculas, "REJEIÇÃO");
    if (!falha && contemEnvioNFCe(Resposta, d + "102" + d)) return;
    // The text after the answer's second delimiter.
    const std::size_t a = Resposta.find(d);
    // With fewer than two delimiters b stays npos, and the whole answer becomes the error text.
    const std::size_t b = a == std::string::npos ? a : Resposta.find(d, a + d.size());
    const std::string erro = AparaTexto(b == std::string::npos ? Resposta : Resposta.substr(b + d.size()));
    throw ErroManager(erro.empty() ? std::string("O Manager eDoc não devolveu resposta.") : erro);
}

// Checks the range and the parameters before a request is made, then returns the answer cut into
// protocol, code and text. It writes nothing to the coupons. When MostrarExcecao is false a
// refusal is not raised, and the caller has to read it from the returned code and text.
TRetornoManager InutilizarNFCe(NFCePontoVenda& PDV, const std::string& Serie, const std::string& NotaIni,
                               const std::string& NotaFin, const std::string& motivo, bool MostrarExcecao,
                               TTipoEnvioNFCe TipoEnvio) {
    db::Database& banco = ConexaoPontoVenda();
    FaixaInutilizacao faixa;
    faixa.serie = Serie;
    faixa.inicial = NotaIni;
    faixa.final = NotaFin;
    faixa.motivo = motivo;
    if (const auto aviso = verificaFaixaInutilizacao(faixa, TipoInutilizacao::NFe)) throw AvisoInutilizacao(*aviso);
    const ParametrosNFCe* p = PDV.parametros() ? &*PDV.parametros() : nullptr;
    if (!p || p->edoc.cnpj.empty()) throw ErroManager(kMsgInutilizacaoSemParametrosNFCe);
    // The year comes from the database server, not the terminal, and is sent with two digits: 2025
    // gives "25", and 2005 gives "5", padded to "05" below.
    const std::string ano = std::to_string(fDataServidor(banco).date().year() % 100);
    const std::string resposta = PDV.cliente().post(
        "/ManagerAPIWeb/" + tipoManagerNFCe(TipoEnvio).pasta + "/inutiliza",
        {{"Ano", ano.size() < 2 ? "0" + ano : ano},
         {"Serie", AparaTexto(Serie)},
         {"NFIni", AparaTexto(NotaIni)},
         {"NFFin", AparaTexto(NotaFin)},
         {"CNPJ", p->edoc.cnpj},
         {"Justificativa", motivo}});
    TRetornoManager r;
    r.retorno_completo = resposta;
    std::string linha = resposta;
    const std::string d = PDV.cliente().delimitador();
    auto corta = [&] {
        // An empty delimiter is treated as absent, so the whole answer goes into the first field.
        // Searching for an empty text would match at position 0 and the cuts would not advance.
        const std::size_t q = d.empty() ? std::string::npos : linha.find(d);
        std::string c = linha.substr(0, q);
        linha = q == std::string::npos ? std::string() : linha.substr(q + d.size());
        return AparaTexto(c);
    };
    r.protocolo = corta();
    r.codigoRetorno = corta();
    r.descricaoRetorno = corta();
    if (MostrarExcecao) ValidarRetornoInutilizacao(resposta, d);
    return r;
}

// Prints the second copy ("R"), the type for which the forms "E" and "P" act. The zero id is
// enough because the print function does not use that argument.
void ImprimirNFCe(NFCePontoVenda& PDV, const std::string& chave_acesso, const FitaNFCe&) {
    ImprimirNFe_NFCeManagerEdoc(PDV, 0, chave_acesso, TTipoEnvioNFCe::teNFCE, "R");
}

// Passing TeNFE selects the branch that downloads the PDF and opens it on screen, whatever print
// form is configured. An error is raised to the caller before the closing separator is written.
void PreviewNFCe(NFCePontoVenda& PDV, const std::string& chave_acesso, const FitaNFCe& mmFita) {
    auto fita = [&](const std::string& t) {
        if (mmFita) mmFita(t, CorLog::Preto, false);
    };
    fita(kSeparadorNFCe);
    fita("  Gerando PDF...");
    ImprimirNFe_NFCeManagerEdoc(PDV, 0, chave_acesso, TTipoEnvioNFCe::TeNFE, "I");
    fita(kSeparadorNFCe);
}

} // namespace orbek
