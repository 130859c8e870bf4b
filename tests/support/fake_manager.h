#pragma once
// The outside document manager in miniature, on the loopback server: answers scripted per path
// (any method), every request recorded, and the readers a test needs for what arrived (the form
// fields decoded, the login of the Cookie line).
//
//   orbek::test::FakeManager manager;
//   manager.responde("/ManagerAPIWeb/nfe/status", "AMBIENTE=Homologacao|MODOATUAL=Normal|...");
//   ... code under test talks to manager.host():manager.porta() ...
//   auto campos = FakeManager::campos(manager.requisicoes().back().body);
#include "tests/support/loopback_server.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orbek::test {

class FakeManager {
public:
    // A manifest batch posted to "/ManagerAPIWeb/mdfe/envia" is read by the system's strict reader
    // first, as the manager's schema check would: a text it refuses is answered with an exception,
    // whatever was scripted for the path.
    FakeManager();
    // The same over TLS with the identity's certificate (the client trusts the authority that issued it).
    explicit FakeManager(const TlsIdentity& Identidade);

    // The manager's address as its settings hold it: host with its scheme, and the port.
    std::string host() const {
        const std::string base = servidor_.baseUrl();
        return base.substr(0, base.rfind(':'));
    }
    std::string porta() const { return std::to_string(servidor_.port()); }

    // The answer of a path (without its query), for GET and POST alike.
    void responde(const std::string& Caminho, const std::string& Corpo, int Status = 200);
    // An answer used once, before any scripted per path.
    void respondeUmaVez(const std::string& Corpo, int Status = 200);

    std::vector<RecordedRequest> requisicoes() const { return servidor_.requests(); }
    // The requests of one path (without its query), in arrival order.
    std::vector<RecordedRequest> requisicoes(const std::string& Caminho) const {
        std::vector<RecordedRequest> r;
        for (const RecordedRequest& q : servidor_.requests())
            if (q.path == Caminho) r.push_back(q);
        return r;
    }
    void esquece() { servidor_.clearRequests(); }
    LoopbackServer& servidor() { return servidor_; }

    // A form body read back: each "name=value" with its value percent-decoded ("+" as a blank).
    // A name that repeats keeps its last value; Contagem gives how many fields arrived.
    static std::map<std::string, std::string> campos(const std::string& Corpo);
    static std::size_t contagem(const std::string& Corpo);
    static std::string decodifica(const std::string& Valor);
    // The login of a request's Cookie line "ManagerAPIWeb=cnpj=..&grupo=..&usuario=..&senha=..;"
    // (keys cnpj, grupo, usuario, senha); empty without the line.
    static std::map<std::string, std::string> cookie(const RecordedRequest& Requisicao);

private:
    LoopbackServer servidor_;
};

// The exception answer of a manifest batch the strict reader refuses; none when it reads it (or
// the request is no manifest batch).
std::optional<ScriptedReply> recusaLoteMDFe(const RecordedRequest& Requisicao);

// The manager's NF-e paths played on a FakeManager, with the documents kept by access key:
// "envia" takes a batch (its notes' keys from the "ID_A03=NFe<key>" lines), the batch query answers
// one line per document of that batch, the key query the document's line (empty for an unknown
// key), "resolve", "descarta" and "xml" answer as set, and every send of a key takes the next of
// the answers scripted for it (the last one stays). Other paths fall through to the FakeManager's.
// Each document of a batch is read by the system's strict reader of its kind, as the manager's own
// schema check would: a text it refuses comes back rejected ("REJEITADA", 225), whatever was
// scripted. A resolve of a key the manager never received answers that it is not found.
class ManagerNFeSimulado {
public:
    struct Documento {
        std::string situacao = "AUTORIZADA";
        std::string cstat = "100";
        std::string motivo = "Autorizado o uso da NF-e";
        std::string protocolo = "135260000000001";
        std::string dtAutorizacao = "19/12/2026 10:15:30";
        std::string numero;  // empty: the number the key holds
        std::string serie = "1";
        std::string xml = "<nfeProc versao=\"4.00\"><NFe/></nfeProc>";
        // A cancelled document's cancellation date, protocol and XML (consulta of xmlcancdestinatario).
        std::string dtCancelamento;
        std::string protocoloCancelamento;
        std::string xmlCancelamento;
    };
    // Tipo "nfe", "nfce" for the point-of-sale coupon's paths (keys from the "ID_A03=NFCE<key>"
    // lines), or "cte" for the CT-e paths (keys from the "id_3=CTe<key>" lines, the batch's number
    // from "idLote="). Simulators of several types answer side by side on one FakeManager.
    explicit ManagerNFeSimulado(FakeManager& Manager, const std::string& Tipo = "nfe");
    // The answers of a key's sends, in order.
    void define(const std::string& Chave, std::vector<Documento> Respostas);
    // The document as the key query answers it now (the manager's own view), without a send.
    void situacaoAtual(const std::string& Chave, Documento Documento);
    std::string respostaEnvio = "OK";
    std::string respostaResolve = "OK";
    // The answer of a resolve of a key the manager does not hold (empty: respostaResolve).
    std::string respostaResolveDesconhecida =
        "EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado no Manager eDoc";
    std::string respostaDescarta = "OK";
    std::string respostaXml;        // with statusXml 200 and empty: the document's XML
    int statusXml = 200;
    int statusResolve = 200;        // an HTTP error status on resolve
    std::string configuracao = "NumeroAutomatico=0";
    // The service status (empty: the FakeManager's own answer of the path) and the mode change's
    // answer ("Modo=" requests, each mode kept).
    std::string status = "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo";
    std::string respostaModo = "OK|Modo alterado";
    std::vector<std::string> modos() const;
    // Keys the batch query leaves out (as if the manager had not answered for them).
    std::vector<std::string> semRetorno;

    // "cancela": the answer, and whether the document becomes cancelled at the manager (with the
    // cancellation's date, protocol and XML below). The form fields of every cancellation, e-mail,
    // voiding (NF-e, NFS-e, CT-e) and NFS-e request are kept in arrival order, with their path.
    std::string respostaCancela = "135260000000099|135|Evento registrado e vinculado a NF-e";
    bool cancelaMuda = true;
    std::string dtCancelamento = "19/12/2026 11:20:00";
    std::string protocoloCancelamento = "135260000000099";
    std::string xmlCancelamento = "<procCancNFe versao=\"1.00\"><retCancNFe/></procCancNFe>";
    int statusXmlCancelamento = 200;
    std::string respostaEmail = "OK,Email enviado com sucesso";
    std::string respostaInutiliza = "135260000000077|102|Inutilizacao de numero homologado";
    std::string respostaNFSeCancela = "1|100|Cancelamento efetuado";
    std::string respostaNFSeExporta;  // the file's address
    struct Formulario {
        std::string caminho;
        std::string corpo;
        std::map<std::string, std::string> campos;
    };
    std::vector<Formulario> formularios(const std::string& Caminho = {}) const;

    std::vector<std::string> descartadas() const;
    std::vector<std::string> resolvidas() const;
    int envios(const std::string& Chave) const;
    // Why the strict reader refused each text it refused, in arrival order.
    std::vector<std::string> recusados() const;
    int lotes() const;
    // The keys of every batch received, in order.
    std::vector<std::vector<std::string>> chavesDosLotes() const;

private:
    std::string linha(const std::string& Chave, const Documento& d) const;
    mutable std::mutex m_;
    std::map<std::string, std::deque<Documento>> respostas_;
    std::map<std::string, Documento> atual_;
    std::map<std::string, int> envios_;
    std::map<std::string, std::vector<std::string>> lotes_;
    std::vector<std::vector<std::string>> ordemLotes_;
    std::vector<std::string> descartadas_, resolvidas_, modos_, recusados_;
    std::vector<Formulario> formularios_;
};

// The manager's MDF-e paths played on a FakeManager, the manifests kept by access key, as the real
// manager and the tax authority behind it answer:
// - "envia" reads the batch with the system's strict reader (the FakeManager's own refusal) and
//   then checks each manifest as the authority does: its key composed of its own fields (state,
//   year and month of emission, emitter, model, series, number, emission form, code, digit) and
//   its emitter the login's tax id. Any failure refuses the whole batch with the manager's
//   exception answer and keeps nothing. A manifest in the normal form is authorised (code 100, a
//   15-digit protocol of its state and year, the moment of the send); one in contingency is
//   registered ("REGISTRADA", its answer line carrying the key first with 999) and authorised at
//   its resolve. A key already authorised, closed or cancelled keeps what it has.
// - "consulta" answers by key (or batch) with the fields asked for, in the order of "Campos"
//   (a field it does not know is an exception); "xml", "xmlcancdestinatario" the documents.
// - "resolve" and "descarta" by "chaveNota"; an unknown key is "not found", an authorised
//   manifest cannot be discarded.
// - "encerra" and "cancela" register the event of an authorised manifest when its fields are
//   what the authority's schema asks (the authorisation protocol, the event's moment with its
//   offset, the closing date and place; a justification of 15 to 255 characters): the answer
//   "protocol|135|Evento registrado e vinculado a MDF-e" and the manifest closed or cancelled;
//   otherwise "|code|Rejeição: ..." and nothing changes.
// - "modo" answers the numbering configuration and mode changes; "status" the service status.
class ManagerMDFeSimulado {
public:
    explicit ManagerMDFeSimulado(FakeManager& Manager);
    struct Manifesto {
        std::string situacao, cstat, motivo, protocolo, dtAutorizacao, numero, serie, lote;
        std::string dtEncerramento, protocoloEncerramento, dtCancelamento, protocoloCancelamento, xml, xmlCancelamento;
    };
    // The manifest the manager holds under the key; none when it holds none.
    std::optional<Manifesto> manifesto(const std::string& Chave) const;
    // Why each refused batch or event was refused: the strict reader's refusals (the answers
    // themselves), then the manager's and the authority's reasons, each in arrival order.
    std::vector<std::string> recusados() const;
    int lotes() const;
    std::string configuracao = "NumeroAutomatico=0";
    std::string status = "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo";

private:
    std::optional<ScriptedReply> atende(const RecordedRequest& r);
    std::string novoProtocolo(const std::string& Chave);
    void autoriza(const std::string& Chave, Manifesto& m);
    FakeManager& manager_;
    mutable std::mutex m_;
    std::map<std::string, Manifesto> manifestos_;
    std::vector<std::string> recusados_;
    int lotes_ = 0;
    long long sequencia_ = 0;
};

}  // namespace orbek::test
