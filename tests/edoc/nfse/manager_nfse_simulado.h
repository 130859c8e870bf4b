#pragma once
// The manager's NFS-e paths in miniature, on the FakeManager's loopback server: the batch is read
// RPS by RPS with the strict reader of its layout (an RPS that fails it is refused with an
// exception line), each new RPS gets a handle, an RPS number and series already at the city is
// answered as such; the resolve turns a handle's RPS into its final situation at the city; the
// consult answers by handle, integration id or number and series in the consult's field order
// ("|" between fields); the discard removes the RPS; the e-mail answers "OK,"; the print finds the
// RPS by number and series in the city set (else an exception line) and answers, for "url=1", the
// address of its PDF on the same server (served under /pdf/nfse/), otherwise "OK" for its printer.
#include "tests/edoc/nfse/conferencia_rps.h"
#include "tests/support/fake_manager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orbek::test {

class ManagerNFSeSimulado {
public:
    struct RPS {
        std::string id, numero, serie, handle;
        std::string situacao = "REGISTRADA";  // at the city, before the resolve
        std::string final = "AUTORIZADA";     // what the resolve makes of it
        std::string protocolo = "998877";
        std::string dtAutorizacao = "19/12/2026 10:15:30";
    };

    explicit ManagerNFSeSimulado(FakeManager& Manager) : base_(Manager.host() + ":" + Manager.porta()) {
        Manager.servidor().respondWith([this](const RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (auto recusa = recusaLoteMDFe(r)) return recusa;  // the manager's own reading of a batch
            std::lock_guard<std::mutex> trava(m_);
            if (r.path.rfind("/pdf/nfse/", 0) == 0) return ScriptedReply(200, pdf, "application/pdf");
            const std::string raiz = "/ManagerAPIWeb/nfse/";
            if (r.path.rfind(raiz, 0) != 0) return std::nullopt;
            const std::string op = r.path.substr(raiz.size());
            if (op == "envia") return texto(envia(FakeManager::campos(r.body)["arquivo"]));
            if (op == "resolve") {
                const auto c = FakeManager::campos(r.body);
                cidades.push_back(c.count("NomeCidade") ? c.at("NomeCidade") : std::string());
                for (auto& [id, d] : rps_)
                    if (c.count("Handle") && d.handle == c.at("Handle")) d.situacao = d.final;
                return texto("OK");
            }
            if (op == "descarta") {
                const auto c = FakeManager::campos(r.body);
                for (auto i = rps_.begin(); i != rps_.end(); ++i)
                    if (c.count("handle") && i->second.handle == c.at("handle")) {
                        descartadas.push_back(i->first);
                        rps_.erase(i);
                        break;
                    }
                return texto("OK");
            }
            if (op == "email") return texto("OK,Email enviado");
            if (op == "consulta") return texto(consulta(r.target));
            if (op == "imprime") return texto(imprime(r.query));
            return std::nullopt;
        });
    }

    // An RPS already at the city (sent before, by this system or another).
    void existe(RPS d) {
        std::lock_guard<std::mutex> trava(m_);
        if (d.handle.empty()) d.handle = std::to_string(proximoHandle_++);
        rps_[d.id] = d;
    }
    // What the resolve will make of the note's RPS.
    void finalDe(const std::string& Id, const std::string& Situacao) {
        std::lock_guard<std::mutex> trava(m_);
        finais_[Id] = Situacao;
    }
    std::string cidade = "Cuiabá";         // the city whose RPS the print knows
    std::string pdf = "%PDF-1.4 NFS-e";     // the body of every PDF served
    std::vector<std::map<std::string, std::string>> impressoes;  // the fields of each print request
    std::vector<std::string> faltas;       // the layout faults of the refused RPS
    std::vector<std::string> cidades;      // NomeCidade of each resolve
    std::vector<std::string> descartadas;  // integration ids discarded

private:
    static ScriptedReply texto(std::string corpo) { return ScriptedReply(200, std::move(corpo), "text/plain; charset=utf-8"); }

    std::string envia(const std::string& Arquivo) {
        std::vector<std::string> linhas;
        for (std::size_t i = 0; i <= Arquivo.size();) {
            std::size_t f = Arquivo.find('\n', i);
            if (f == std::string::npos) f = Arquivo.size();
            std::string l = Arquivo.substr(i, f - i);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            linhas.push_back(l);
            i = f + 1;
        }
        bool birigui = false;
        for (const std::string& l : linhas)
            if (l == "nomecidade=BIRIGUI" || l == "nomecidade=Birigui") birigui = true;
        std::string resposta;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (linhas[i] != "INCLUIRRPS") continue;
            std::size_t f = i + 1;
            // One RPS: up to the next INCLUIRRPS (the Birigui blocks follow its SALVARRPS).
            while (f < linhas.size() && linhas[f] != "INCLUIRRPS") ++f;
            std::vector<std::string> rps(linhas.begin() + static_cast<long>(i), linhas.begin() + static_cast<long>(f));
            while (!rps.empty() && rps.back().empty()) rps.pop_back();
            const std::vector<std::string> erros = conferirRPS(rps, birigui);
            if (!erros.empty()) {
                faltas.insert(faltas.end(), erros.begin(), erros.end());
                resposta += "EXCEPTION|EspdManNFSeLayoutException|RPS fora do leiaute\r\n";
                continue;
            }
            RPS d;
            d.id = campoRPS(rps, "idIntegracao");
            d.numero = campoRPS(rps, birigui ? "Numerort" : "NumeroRps");
            d.serie = campoRPS(rps, birigui ? "codigoseriert" : "SerieRps");
            const auto ja = std::find_if(rps_.begin(), rps_.end(),
                                         [&](const auto& p) { return p.second.numero == d.numero && p.second.serie == d.serie; });
            if (ja != rps_.end()) {
                resposta += "EspdManNFSeJaExisteException: RPS ja existe rps(" + d.numero + ") série(" + d.serie + ")\r\n";
                continue;
            }
            d.handle = std::to_string(proximoHandle_++);
            if (finais_.count(d.id)) d.final = finais_[d.id];
            rps_[d.id] = d;
            resposta += d.handle + "|Registrada\r\n";
        }
        return resposta;
    }

    std::string imprime(const std::map<std::string, std::string>& Campos) {
        impressoes.push_back(Campos);
        const auto campo = [&](const char* n) { return Campos.count(n) ? Campos.at(n) : std::string(); };
        if (campo("NomeCidade") != cidade) return "EXCEPTION|EspdManNFSeException|Cidade nao configurada";
        const auto achado = std::find_if(rps_.begin(), rps_.end(), [&](const auto& p) {
            return p.second.numero == campo("NumRPS") && p.second.serie == campo("SerieRPS");
        });
        if (achado == rps_.end()) return "EXCEPTION|EspdManNFSeException|RPS nao encontrado";
        if (campo("url") == "1") return base_ + "/pdf/nfse/" + achado->second.numero + ".pdf";
        return "OK";
    }

    std::string consulta(const std::string& Alvo) {
        const std::size_t p = Alvo.find("Filtro=");
        std::map<std::string, std::string> filtro;
        for (std::string resto = p == std::string::npos ? std::string() : Alvo.substr(p + 7); !resto.empty();) {
            const std::size_t e = resto.find("+and+");
            const std::string par = resto.substr(0, e);
            const std::size_t igual = par.find('=');
            if (igual != std::string::npos) filtro[par.substr(0, igual)] = par.substr(igual + 1);
            resto = e == std::string::npos ? std::string() : resto.substr(e + 5);
        }
        const RPS* achado = nullptr;
        for (const auto& [id, d] : rps_)
            if ((filtro.count("handle") && d.handle == filtro["handle"]) || (filtro.count("idintegracao") && id == filtro["idintegracao"]) ||
                (filtro.count("nrps") && d.numero == filtro["nrps"] && filtro["serie"] == d.serie))
                achado = &d;
        if (!achado) return "Nenhum registro encontrado";
        if (Alvo.find("Campos=handle&") != std::string::npos) return achado->handle;
        const bool autorizada = achado->situacao == "AUTORIZADA";
        return (autorizada ? achado->protocolo : std::string()) + "|" + achado->id + "|" + achado->situacao + "|" + achado->situacao +
               "|N||" + "|" + (autorizada ? achado->dtAutorizacao : std::string()) + "|" + achado->numero + "|" + achado->serie + "|";
    }

    std::mutex m_;
    std::string base_;
    std::map<std::string, RPS> rps_;
    std::map<std::string, std::string> finais_;
    int proximoHandle_ = 500;
};

} // namespace orbek::test
