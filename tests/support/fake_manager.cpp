/*
 * Stands in for the document manager's web interface, answering pipe-separated text over a
 * loopback server. FakeManager gives fixed replies per path and decodes forms and cookies;
 * ManagerNFeSimulado adds a responder that remembers documents. A batch sent to "envia" is split
 * into lines, checked by the strict readers and turned into a current state per key, which
 * "consulta", "cancela", "resolve" and "xml" then read or change. That state and the records
 * behind the getters are guarded by one mutex, so a test may read them between requests.
 */
#include "tests/support/fake_manager.h"

#include "edoc/pos/nfce_leitor.h"
#include "edoc/manager/tx2.h"
#include "edoc/cte/tx2_cte.h"
#include "edoc/mdfe/tx2_mdfe.h"
#include "edoc/nfe/tx2_nfe.h"

#include <algorithm>
#include <optional>

namespace orbek::test {

namespace {

// Empty pieces are kept: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece.
// Callers that want nothing from an empty text must test for it first.
std::vector<std::string> parte(const std::string& t, char sep) {
    std::vector<std::string> partes;
    std::size_t i = 0;
    for (;;) {
        const std::size_t f = t.find(sep, i);
        partes.push_back(t.substr(i, f == std::string::npos ? std::string::npos : f - i));
        if (f == std::string::npos) return partes;
        i = f + 1;
    }
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The documents of a batch text, each from its "INCLUIR" to its "SALVAR" (a CT-e from its
// "incluirCTe" to its e-mail line); the batch's own lines before, between and after are left out.
std::vector<std::vector<std::string>> documentosDoLote(const std::string& Arquivo, bool CTe) {
    const std::string abre = CTe ? "incluirCTe" : "INCLUIR";
    std::vector<std::vector<std::string>> r;
    bool dentro = false;
    for (std::string l : parte(Arquivo, '\n')) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // An opening line starts a new document even if the one before was not closed. The line is
        // kept too, because dentro is already true at the push below.
        if (l == abre) {
            r.emplace_back();
            dentro = true;
        } else if (CTe && l == "incluirenviCTe") {
            dentro = false;
        }
        if (dentro) r.back().push_back(l);
        // Tested after the push, so the closing line still belongs to its document.
        if (CTe ? l.rfind("emaildestinatario=", 0) == 0 : l == "SALVAR") dentro = false;
    }
    return r;
}

// What the strict reader of the kind says of one document's text (none: readable).
std::optional<std::string> recusaDoLeitor(const std::string& Tipo, const std::vector<std::string>& Texto) {
    if (Tipo == "cte") return orbek::conferirEnvioCTe(Texto);
    if (Tipo == "nfce") {
        // A coupon's batch carries NF-e texts too ("ID_A03=NFe" + key).
        for (const std::string& l : Texto)
            if (l.rfind("ID_A03=NFe", 0) == 0) return orbek::conferirTX2NFe(Texto);
        return orbek::conferirTX2NFCe(Texto);
    }
    return orbek::conferirTX2NFe(Texto);
}

} // namespace

// Answers only a refused MDF-e batch; nullopt covers both another path and a batch the checker
// accepts. The refusal travels as HTTP 200 with an "EXCEPTION|" text, so a client has to read the
// body to notice it. It touches no shared state and needs no lock.
std::optional<ScriptedReply> recusaLoteMDFe(const RecordedRequest& r) {
    if (r.path != "/ManagerAPIWeb/mdfe/envia") return std::nullopt;
    std::vector<std::string> linhas;
    for (std::string l : parte(FakeManager::campos(r.body)["arquivo"], '\n')) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) linhas.push_back(l);
    }
    const auto recusa = orbek::conferirLoteMDFe(linhas);
    if (!recusa) return std::nullopt;
    return ScriptedReply(200, "EXCEPTION|EspdManMDFeException|Falha no Schema XML do MDFe: " + *recusa, "text/plain; charset=utf-8");
}

FakeManager::FakeManager() { servidor_.respondWith(recusaLoteMDFe); }
FakeManager::FakeManager(const TlsIdentity& Identidade) : servidor_(Identidade) {
    servidor_.respondWith(recusaLoteMDFe);
}

// Sets the same reply for GET and POST, so a test need not know which method the client uses on
// that path.
void FakeManager::responde(const std::string& Caminho, const std::string& Corpo, int Status) {
    for (const char* metodo : {"GET", "POST"})
        servidor_.replyTo(metodo, Caminho, ScriptedReply(Status, Corpo, "text/plain; charset=utf-8"));
}

// Queued without a path, unlike responde(), which ties its reply to one.
void FakeManager::respondeUmaVez(const std::string& Corpo, int Status) {
    servidor_.enqueue(ScriptedReply(Status, Corpo, "text/plain; charset=utf-8"));
}

std::string FakeManager::decodifica(const std::string& Valor) {
    std::string s;
    for (std::size_t i = 0; i < Valor.size(); ++i) {
        if (Valor[i] == '+') {
            // A plus is a space in form encoding; a literal plus has to arrive as "%2B".
            s += ' ';
        } else if (Valor[i] == '%' && i + 2 < Valor.size() && hex(Valor[i + 1]) >= 0 && hex(Valor[i + 2]) >= 0) {
            // Two hex digits make one byte: "%3D" is 3 * 16 + 13 = 61, the equals sign. A percent
            // sign without two hex digits after it is copied as it stands, so "100%" is unchanged.
            // The bytes are not converted to another character set.
            s += static_cast<char>(hex(Valor[i + 1]) * 16 + hex(Valor[i + 2]));
            i += 2;
        } else {
            s += Valor[i];
        }
    }
    return s;
}

std::map<std::string, std::string> FakeManager::campos(const std::string& Corpo) {
    std::map<std::string, std::string> m;
    if (Corpo.empty()) return m;
    // Split before decoding, so an "&" sent as "%26" stays inside its value. Names are not
    // decoded.
    for (const std::string& campo : parte(Corpo, '&')) {
        const std::size_t igual = campo.find('=');
        // A piece without "=" becomes a name with an empty value, and a repeated name keeps its
        // last value.
        m[campo.substr(0, igual)] = igual == std::string::npos ? std::string() : decodifica(campo.substr(igual + 1));
    }
    return m;
}

// Counts the pieces rather than the names: "a=1&a=2" is 2 here but a single entry in campos().
std::size_t FakeManager::contagem(const std::string& Corpo) { return Corpo.empty() ? 0 : parte(Corpo, '&').size(); }

std::map<std::string, std::string> FakeManager::cookie(const RecordedRequest& Requisicao) {
    std::map<std::string, std::string> m;
    std::string linha = Requisicao.header("Cookie");
    static const std::string prefixo = "ManagerAPIWeb=";
    // The cookie must come first in the header; otherwise the map is empty.
    if (linha.rfind(prefixo, 0) != 0) return m;
    linha.erase(0, prefixo.size());
    if (!linha.empty() && linha.back() == ';') linha.pop_back();
    for (const std::string& par : parte(linha, '&')) {
        const std::size_t igual = par.find('=');
        // Cut at the first "=", so a value may contain more of them. Values are not decoded, and a
        // pair without "=" is dropped.
        if (igual != std::string::npos) m[par.substr(0, igual)] = par.substr(igual + 1);
    }
    return m;
}

// Tipo picks the paths served, the marker lines looked for in a batch and the strict reader. The
// responder keeps this object's address, so the object must outlive the requests the server can
// still receive.
ManagerNFeSimulado::ManagerNFeSimulado(FakeManager& Manager, const std::string& Tipo) {
    const bool cte = Tipo == "cte";
    if (cte) respostaResolveDesconhecida = "EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado no Manager eDoc";
    const std::string raiz = "/ManagerAPIWeb/" + Tipo + "/";
    // A batch's number line and the document's key line of its type's text.
    const std::string marcaLote = cte ? "idLote=" : "NumLote=";
    // A point-of-sale coupon names its kind: "NFCE" + key, or "NFE" + key for an NF-e of a coupon.
    const std::string marcaChave = cte ? "id_3=CTe" : Tipo == "nfce" ? "ID_A03=NFCE" : "ID_A03=NFe";
    Manager.servidor().addResponder([this, raiz, marcaLote, marcaChave, Tipo](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        const auto texto = [](std::string corpo, int status = 200) {
            return ScriptedReply(status, std::move(corpo), "text/plain; charset=utf-8");
        };
        // Asked before the "envia" branch, so that a refused MDF-e batch leaves no key, batch or
        // send count behind.
        if (auto recusa = recusaLoteMDFe(r)) return recusa;
        std::lock_guard<std::mutex> trava(m_);
        if (r.path == raiz + "envia") {
            const std::string arquivo = FakeManager::campos(r.body)["arquivo"];
            std::string lote;
            std::vector<std::string> chaves;
            for (const std::string& l : parte(arquivo, '\n')) {
                std::string v = l;
                if (!v.empty() && v.back() == '\r') v.pop_back();
                if (v.rfind(marcaLote, 0) == 0) lote = v.substr(marcaLote.size());
                if (v.rfind(marcaChave, 0) == 0) chaves.push_back(v.substr(marcaChave.size()));
            }
            // A document the strict reader cannot read is rejected, whatever was scripted for it.
            std::map<std::string, std::string> recusas;
            for (const std::vector<std::string>& doc : documentosDoLote(arquivo, Tipo == "cte")) {
                const auto recusa = recusaDoLeitor(Tipo, doc);
                if (!recusa) continue;
                for (const std::string& l : doc)
                    if (l.rfind(marcaChave, 0) == 0) recusas[l.substr(marcaChave.size())] = *recusa;
                // Kept even when the document has no key line to hang the rejection on.
                recusados_.push_back(*recusa);
            }
            for (const std::string& c : chaves) {
                auto& fila = respostas_[c];
                if (fila.empty()) fila.push_back(Documento{});
                // The first send takes the head of the queue and each later one moves on, but the
                // last answer is never removed. With answers A and B, sends one, two and three get
                // A, B and B. A key with no script gets a default Documento.
                if (envios_[c]++ > 0 && fila.size() > 1) fila.pop_front();
                atual_[c] = fila.front();
                if (const auto rec = recusas.find(c); rec != recusas.end()) {
                    // The rejection is written on the copy in atual_, so the scripted queue stays
                    // intact. The send has still been counted, and the next one moves the queue on
                    // as usual.
                    Documento& d = atual_[c];
                    d.situacao = "REJEITADA";
                    d.cstat = "225";
                    d.motivo = "Rejeição: Falha no Schema XML do documento: " + rec->second;
                    d.protocolo.clear();
                }
            }
            // A repeated batch number replaces the keys filed under it, while ordemLotes_ keeps an
            // entry for every send.
            lotes_[lote] = chaves;
            ordemLotes_.push_back(chaves);
            // The reply is the same whether or not documents were rejected; the client learns of a
            // rejection by consulting.
            return texto(respostaEnvio);
        }
        if (r.path == raiz + "consulta") {
            const std::size_t f = r.target.find("Filtro=");
            // "Filtro=" has 7 characters, hence the two sevens. With it at 30 and the next "&" at
            // 45, the value is 45 - 30 - 7 = 8 characters long. With no "&" the count is huge and
            // substr stops at the end of the target.
            const std::string filtro =
                f == std::string::npos ? std::string() : FakeManager::decodifica(r.target.substr(f + 7, r.target.find('&', f) - f - 7));
            std::string corpo;
            if (filtro.rfind("lote=", 0) == 0) {
                // An unknown batch gives an empty body. Keys in semRetorno are skipped, which
                // shows the client a batch with some answers still absent.
                for (const std::string& c : lotes_[filtro.substr(5)])
                    if (std::find(semRetorno.begin(), semRetorno.end(), c) == semRetorno.end())
                        corpo += linha(c, atual_[c]) + "\r\n";
            } else if (filtro.rfind("chave=", 0) == 0) {
                const auto d = atual_.find(filtro.substr(6));
                if (r.target.find("Campos=xmlcancdestinatario") != std::string::npos ||
                    r.target.find("Campos=xmlctecancelamento") != std::string::npos) {
                    // A scripted failure status comes before the lookup, so it applies to unknown
                    // keys too. With status 200, a document without a cancellation XML gives an
                    // empty body.
                    if (statusXmlCancelamento != 200) return texto("EXCEPTION|EspdManNFeException|falha", statusXmlCancelamento);
                    if (d != atual_.end() && !d->second.xmlCancelamento.empty())
                        corpo = "<![CDATA[" + d->second.xmlCancelamento + "]]>";
                } else if (d != atual_.end()) {
                    corpo = linha(d->first, d->second);
                }
            }
            return texto(corpo);
        }
        // Called only from branches that already hold the lock, and before each reply, so a form
        // is recorded whatever the scripted answer says.
        const auto guarda = [&] { formularios_.push_back({r.path, r.body, FakeManager::campos(r.body)}); };
        if (r.path == raiz + "cancela") {
            guarda();
            const std::string chave = FakeManager::campos(r.body)["ChaveNota"];
            // The count() test keeps the lookup below from creating a document for a key that was
            // never received. With cancelaMuda off, the client gets the same reply but later
            // consultations show the old state.
            if (cancelaMuda && atual_.count(chave)) {
                Documento& d = atual_[chave];
                d.situacao = "CANCELADA";
                d.cstat = "101";
                d.motivo = "Cancelamento de NF-e homologado";
                d.dtCancelamento = dtCancelamento;
                d.protocoloCancelamento = protocoloCancelamento;
                d.xmlCancelamento = xmlCancelamento;
            }
            return texto(respostaCancela);
        }
        // This path and the inutiliza and nfse ones below are fixed, so they are answered whatever
        // Tipo is.
        if (r.path == "/ManagerAPIWeb/nfe/email") {
            guarda();
            return texto(respostaEmail);
        }
        if (r.path == "/ManagerAPIWeb/nfe/inutiliza" || r.path == "/ManagerAPIWeb/nfse/inutiliza" ||
            r.path == "/ManagerAPIWeb/cte/inutiliza") {
            guarda();
            return texto(respostaInutiliza);
        }
        if (r.path == "/ManagerAPIWeb/nfse/cancela") {
            guarda();
            return texto(respostaNFSeCancela);
        }
        if (r.path == "/ManagerAPIWeb/nfse/exportaxml") {
            guarda();
            return texto(respostaNFSeExporta);
        }
        if (r.path == raiz + "resolve") {
            const std::string chave = FakeManager::campos(r.body)["chaveNota"];
            resolvidas_.push_back(chave);
            // A key the manager never received: nothing to resolve.
            if (statusResolve == 200 && !atual_.count(chave) && !respostaResolveDesconhecida.empty())
                return texto(respostaResolveDesconhecida);
            return texto(respostaResolve, statusResolve);
        }
        if (r.path == raiz + "descarta") {
            descartadas_.push_back(FakeManager::campos(r.body)["chaveNota"]);
            return texto(respostaDescarta);
        }
        if (r.path == raiz + "xml") {
            // A scripted body or failure status overrides the stored documents for every key.
            // Otherwise an unknown key, or a request without one, gets an empty body.
            if (!respostaXml.empty() || statusXml != 200) return texto(respostaXml, statusXml);
            const auto c = r.query.find("ChaveNota");
            const auto d = c == r.query.end() ? atual_.end() : atual_.find(c->second);
            return texto(d == atual_.end() ? std::string() : d->second.xml);
        }
        if (r.path == raiz + "modo" && r.query.count("GetConfig")) return texto(configuracao);
        if (r.path == raiz + "modo" && r.query.count("Modo")) {
            modos_.push_back(r.query.at("Modo"));
            return texto(respostaModo);
        }
        if (r.path == raiz + "status" && !status.empty()) return texto(status);
        // Leaves the request unanswered by this responder, including a status request with no
        // scripted text.
        return std::nullopt;
    });
}

// Builds one consultation line of 13 fields split by bars, with the XML last. Absent values still
// keep their bars, since a reader finds a field by its position. The authorisation date and the
// XML are filled in only while the situation is "AUTORIZADA", so a cancelled document loses both.
std::string ManagerNFeSimulado::linha(const std::string& Chave, const Documento& d) const {
    const bool autorizada = d.situacao == "AUTORIZADA";
    std::string numero = d.numero;
    if (numero.empty() && Chave.size() == 44) {
        // The document number takes 9 digits of the 44-digit key, from index 25.
        numero = Chave.substr(25, 9);
        // Drops leading zeros but keeps at least one digit: "000001234" becomes "1234". For nine
        // zeros the search gives npos, min() picks 8, and "0" remains.
        numero.erase(0, std::min(numero.find_first_not_of('0'), numero.size() - 1));
    }
    return d.protocolo + "|" + Chave + "|" + d.cstat + "|" + d.motivo + "|" + d.situacao + "|0||" + d.dtCancelamento + "|" +
           (autorizada ? d.dtAutorizacao : std::string()) + "|" + numero + "|" + d.serie + "|" + d.protocoloCancelamento + "|" +
           (autorizada && !d.xml.empty() ? "<![CDATA[" + d.xml + "]]>" : std::string());
}

// Replaces the whole queue for the key. An empty list acts like no script: the next send adds a
// default answer.
void ManagerNFeSimulado::define(const std::string& Chave, std::vector<Documento> Respostas) {
    std::lock_guard<std::mutex> trava(m_);
    respostas_[Chave] = std::deque<Documento>(Respostas.begin(), Respostas.end());
}

// Sets the state without a send, so the key can be consulted by itself but joins no batch and its
// send count stays put. A later send overwrites it.
void ManagerNFeSimulado::situacaoAtual(const std::string& Chave, Documento d) {
    std::lock_guard<std::mutex> trava(m_);
    atual_[Chave] = std::move(d);
}

std::vector<std::string> ManagerNFeSimulado::descartadas() const {
    std::lock_guard<std::mutex> trava(m_);
    return descartadas_;
}

std::vector<ManagerNFeSimulado::Formulario> ManagerNFeSimulado::formularios(const std::string& Caminho) const {
    std::lock_guard<std::mutex> trava(m_);
    std::vector<Formulario> r;
    // An empty Caminho selects all the recorded forms; either way they come in order of arrival.
    for (const Formulario& f : formularios_)
        if (Caminho.empty() || f.caminho == Caminho) r.push_back(f);
    return r;
}

std::vector<std::string> ManagerNFeSimulado::modos() const {
    std::lock_guard<std::mutex> trava(m_);
    return modos_;
}

std::vector<std::string> ManagerNFeSimulado::resolvidas() const {
    std::lock_guard<std::mutex> trava(m_);
    return resolvidas_;
}

int ManagerNFeSimulado::envios(const std::string& Chave) const {
    std::lock_guard<std::mutex> trava(m_);
    // Uses find because operator[] would insert a key, which a const method cannot do.
    const auto e = envios_.find(Chave);
    return e == envios_.end() ? 0 : e->second;
}

std::vector<std::string> ManagerNFeSimulado::recusados() const {
    std::lock_guard<std::mutex> trava(m_);
    return recusados_;
}

int ManagerNFeSimulado::lotes() const {
    std::lock_guard<std::mutex> trava(m_);
    // Counts sends, so two batches with the same number count as two.
    return static_cast<int>(ordemLotes_.size());
}

std::vector<std::vector<std::string>> ManagerNFeSimulado::chavesDosLotes() const {
    std::lock_guard<std::mutex> trava(m_);
    return ordemLotes_;
}

}  // namespace orbek::test
