/*
 * Plays the boleto service's routes in memory: a test scripts the outcomes, lets its client talk
 * to the server, then checks what arrived. An accepted title gets an id built from its our number,
 * and that id is the key for later consultations and print requests. A print request files its ids
 * under a protocol, which the download route turns into a PDF text after the scripted number of
 * waiting answers. Scripts and records share one mutex, taken by each scripting call and by each
 * request.
 */
#pragma once
// A fake boleto web service on the loopback server: registration, consultation, print batch and
// download, each title's fate scripted by its our-number (TituloNossoNumero) before it is posted.
#include "platform/net/json.h"
#include "tests/support/loopback_server.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orbek::test {

class FakeBoletoWeb {
public:
    // The fates differ in how the failure travels: Recusado is HTTP 200 with an entry in _falha,
    // the Http ones are status codes, SemResultado is JSON with neither list, and Ilegivel is HTTP
    // 200 with a body that is not JSON.
    enum class Destino { Aceito, Recusado, Http400, Http403, Http500, SemResultado, Ilegivel };

    FakeBoletoWeb()
    {
        // The handler holds this object's address, which stays valid because the mutex member
        // makes the class neither copyable nor movable.
        server.respondWith([this](const RecordedRequest& r) { return responde(r); });
    }

    LoopbackServer server;

    // Before a test posts: the fate of a title (accepted when not named), the situation of an id
    // (accepted titles start "SALVO"), ids whose print request fails, download tries answered 202
    // before the PDF.
    void destino(const std::string& NossoNumero, Destino d)
    {
        std::lock_guard<std::mutex> g(m_);
        destinos_[NossoNumero] = d;
    }
    // Keyed by the id, not by the our number: title 123 is scripted as "id-123". A situation set
    // before the registration survives it, since an accepted post only fills in a missing one.
    void situacao(const std::string& Id, const std::string& Situacao, const std::string& Motivo = "")
    {
        std::lock_guard<std::mutex> g(m_);
        situacoes_[Id] = {Situacao, Motivo};
    }
    void falhaNaImpressao(const std::string& Id)
    {
        std::lock_guard<std::mutex> g(m_);
        falhas_.push_back(Id);
    }
    // The number is copied into a batch when its print request is accepted, so a later change
    // leaves earlier batches with their old count.
    void esperasAntesDoPdf(int n)
    {
        std::lock_guard<std::mutex> g(m_);
        esperas_ = n;
    }
    // The titles posted for registration, as the service read them.
    std::vector<net::Json> registrados() const
    {
        std::lock_guard<std::mutex> g(m_);
        return registrados_;
    }
    // The PDF a batch of these ids downloads.
    static std::string pdf(const std::vector<std::string>& Ids)
    {
        // Ids "a" and "b" give "%PDF-1.4 boletos a b" and the end mark. Order counts, so a test
        // comparing bytes must list the ids as the print request did.
        std::string t = "%PDF-1.4 boletos";
        for (const auto& i : Ids)
            t += " " + i;
        return t + "\n%%EOF\n";
    }

private:
    std::optional<ScriptedReply> responde(const RecordedRequest& r)
    {
        std::lock_guard<std::mutex> g(m_);
        using J = net::Json;
        if (r.method == "POST" && r.path == "/api/v1/boletos/lote") {
            const J corpo = J::parse(r.body);
            // Only the first element of the posted array is looked at, so one post registers one
            // title.
            const J titulo = corpo.at(0);
            // Recorded before the fate is chosen, so refused and failed titles also appear in
            // registrados().
            registrados_.push_back(titulo);
            const std::string nosso = titulo.value("TituloNossoNumero", "");
            const auto d = destinos_.count(nosso) ? destinos_[nosso] : Destino::Aceito;
            switch (d) {
            case Destino::Aceito: {
                const std::string id = "id-" + nosso;
                if (!situacoes_.count(id))
                    situacoes_[id] = {"SALVO", ""};
                return ScriptedReply(200, J{{"_status", "sucesso"},
                                            {"_dados", {{"_sucesso", J::array({{{"idintegracao", id}}})},
                                                        {"_falha", J::array()}}}}
                                              .dump());
            }
            case Destino::Recusado:
                return ScriptedReply(
                    200, J{{"_dados", {{"_sucesso", J::array()},
                                       {"_falha", J::array({{{"_erro", {{"erros", {{"SacadoCPFCNPJ", "inválido"}}}}}}})}}}}
                             .dump());
            case Destino::Http400: return ScriptedReply(400, R"({"_mensagem":"Campos obrigatórios ausentes"})");
            case Destino::Http403: return ScriptedReply(403, R"({"_mensagem":"Conta inválida"})");
            case Destino::Http500: return ScriptedReply(500, "erro interno");
            case Destino::SemResultado: return ScriptedReply(200, R"({"_dados":{}})");
            case Destino::Ilegivel: return ScriptedReply(200, "<html>manutenção</html>", "text/html");
            }
        }
        if (r.method == "GET" && r.path == "/api/v1/boletos") {
            // Either spelling of the parameter is accepted, the capitalised one first; with
            // neither, the answer is an empty list.
            const auto q = r.query.count("IdIntegracao") ? r.query.at("IdIntegracao")
                                                         : (r.query.count("idIntegracao") ? r.query.at("idIntegracao") : "");
            J dados = J::array();
            std::size_t inicio = 0;
            // Walks a comma-separated list. For "a,b" the first pass stops at the comma (fim 1)
            // and takes "a"; the second starts at 2, finds no comma and takes "b", and fim at npos
            // ends the loop. Ids with no situation are left out of the answer.
            for (std::size_t fim = 0; fim != std::string::npos && !q.empty(); inicio = fim + 1) {
                fim = q.find(',', inicio);
                const std::string id = q.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
                if (situacoes_.count(id))
                    dados.push_back({{"idintegracao", id}, {"situacao", situacoes_[id].first},
                                     {"motivo", situacoes_[id].second}});
            }
            return ScriptedReply(200, J{{"_dados", dados}}.dump());
        }
        if (r.method == "POST" && r.path == "/api/v1/boletos/impressao/lote") {
            const J corpo = J::parse(r.body);
            std::vector<std::string> ids;
            // An id sent as a JSON number is kept as its text, so 12 and "12" name the same
            // boleto.
            for (const J& b : corpo.at("Boletos"))
                ids.push_back(b.is_string() ? b.get<std::string>() : b.dump());
            // One failing id fails the whole batch, and the reply goes out before a protocol is
            // taken.
            for (const auto& id : ids)
                for (const auto& f : falhas_)
                    if (id == f)
                        return ScriptedReply(200, R"({"_dados":{"situacao":"FALHA"}})");
            const std::string protocolo = "prot-" + std::to_string(++protocolos_);
            lotes_[protocolo] = ids;
            restantes_[protocolo] = esperas_;
            return ScriptedReply(200, J{{"_dados", {{"protocolo", protocolo}}}}.dump());
        }
        const std::string prefixo = "/api/v1/boletos/impressao/lote/";
        if (r.method == "GET" && r.path.rfind(prefixo, 0) == 0) {
            const std::string protocolo = r.path.substr(prefixo.size());
            if (!lotes_.count(protocolo))
                return ScriptedReply(404, "{}");
            // With esperas_ at 2 the counter reads 2, then 1, and both tries get 202; the third
            // reads 0 and gets the PDF, as do later tries, because the counter just goes on below
            // zero.
            if (restantes_[protocolo]-- > 0)
                return ScriptedReply(202, R"({"_mensagem":"Processando"})");
            return ScriptedReply(200, pdf(lotes_[protocolo]), "application/pdf");
        }
        return ScriptedReply(404, "{}");
    }

    // Mutable so that the const registrados() can lock it while copying the list.
    mutable std::mutex m_;
    std::map<std::string, Destino> destinos_;
    std::map<std::string, std::pair<std::string, std::string>> situacoes_;
    std::vector<std::string> falhas_;
    std::map<std::string, std::vector<std::string>> lotes_;
    std::map<std::string, int> restantes_;
    int esperas_ = 0;
    int protocolos_ = 0;
    std::vector<net::Json> registrados_;
};

} // namespace orbek::test
