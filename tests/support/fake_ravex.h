#pragma once
// A fake Ravex platform on the loopback server (plain HTTP, or HTTPS with a test CA's identity):
// each request is matched to its resource by method and address, answered as the platform does
// (a token; {"success": true, "data": <new id>} for a send; not found for a look-up) or by the
// answers a test queued for that resource, and recorded with its resource name.
#include "platform/db/database.h"
#include "tests/support/loopback_server.h"

#include <deque>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace orbek::test {

class FakeRavex {
public:
    struct Recurso {
        const char* nome;    // resource name of the integration console
        const char* metodo;
        const char* caminho;  // configured address, with the placeholders the operations replace
        const char* padrao;   // what the request's target matches
    };
    // The platform's resources, the most specific address first.
    static const std::vector<Recurso>& recursos() {
        static const std::vector<Recurso> r = {
            {"Authenticate", "POST", "/token", "/token"},
            {"localizarViagemFaturadaIdentificador", "GET", "/viagensfaturadas/identificador/",
             "/viagensfaturadas/identificador/[^/]+"},
            {"enviarItensNotasFiscais", "POST",
             "/viagensfaturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notasfiscais/"
             ":id_integracao_monitoramento_nota/itens",
             "/viagensfaturadas/[^/]+/entregas/[^/]+/notasfiscais/[^/]+/itens"},
            {"enviarNotasFiscais", "POST",
             "/viagensfaturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notasfiscais",
             "/viagensfaturadas/[^/]+/entregas/[^/]+/notasfiscais"},
            {"localizarEntrega", "GET", "/viagensfaturadas/:id_viagem_monitoramento/entregas/:id_integracao_ravex_pedido",
             "/viagensfaturadas/[^/]+/entregas/[^/]+"},
            {"enviarEntregas", "POST", "/viagensfaturadas/:id_viagem_monitoramento/entregas",
             "/viagensfaturadas/[^/]+/entregas"},
            {"cancelarViagemFaturada", "PUT", "/viagensfaturadas/:id_viagem_monitoramento/cancelar",
             "/viagensfaturadas/[^/]+/cancelar"},
            {"enviarViagemFaturada", "POST", "/viagensfaturadas", "/viagensfaturadas"},
            {"enviarTipoVeiculo", "POST", "/tiposveiculo", "/tiposveiculo"},
            {"localizarTransportadora", "GET", "/transportadoras/documento/", "/transportadoras/documento/[^/]+"},
            {"enviarVeiculo", "POST", "/veiculos", "/veiculos"},
            // The order export for routing.
            {"enviarGrupoReferencia", "POST", "/gruposreferencia", "/gruposreferencia"},
            {"obterEstado", "GET", "/estados?sigla=:sigla&pais=:pais", "/estados"},
            {"obterCidade", "GET", "/estados/:estadoId/cidades/:nome", "/estados/[^/]+/cidades/[^/]+"},
            {"enviarPontoReferencia", "POST", "/pontosreferencia", "/pontosreferencia"},
            {"AlterarPontoReferencia", "PUT", "/pontosreferencia/", "/pontosreferencia/[^/]+"},
            {"enviarProdutos", "POST", "/produtos", "/produtos"},
            {"enviarItensPedido", "POST", "/pedidos/:id_pedido/itens", "/pedidos/[^/]+/itens"},
            {"enviarPedido", "POST", "/pedidos", "/pedidos"},
            // The route import: a day's routes (the dates follow the address) and a route's orders.
            {"obterItensRota", "GET", "/rotas/:id_rota/itens", "/rotas/[^/]+/itens"},
            {"obterRotas", "GET", "/rotas?", "/rotas"},
            // The route cancellation.
            {"cancelarPedido", "PUT", "/rotas/:roteiro_integracao_ravex/pedidos/cancelar", "/rotas/[^/]+/pedidos/cancelar"},
            {"cancelarRota", "PUT", "/rotas/:roteiro_integracao_ravex/cancelar", "/rotas/[^/]+/cancelar"},
        };
        return r;
    }

    struct Pedido {
        std::string recurso;
        RecordedRequest request;
    };

    FakeRavex() { instala(); }
    explicit FakeRavex(const TlsIdentity& tls) : servidor_(tls) { instala(); }

    std::string baseUrl() const { return servidor_.baseUrl(); }
    LoopbackServer& servidor() { return servidor_; }

    // The next answers of a resource, before its default ones.
    void responde(const std::string& recurso, ScriptedReply resposta) {
        std::lock_guard<std::mutex> l(m_);
        fila_[recurso].push_back(std::move(resposta));
    }
    // Every answer of a resource from now on.
    void sempre(const std::string& recurso, ScriptedReply resposta) {
        std::lock_guard<std::mutex> l(m_);
        fixas_.insert_or_assign(recurso, std::move(resposta));
    }
    std::vector<Pedido> pedidos() const {
        std::lock_guard<std::mutex> l(m_);
        return pedidos_;
    }
    std::vector<Pedido> pedidos(const std::string& recurso) const {
        std::vector<Pedido> v;
        for (Pedido& p : pedidos())
            if (p.recurso == recurso) v.push_back(std::move(p));
        return v;
    }
    void limpa() {
        std::lock_guard<std::mutex> l(m_);
        pedidos_.clear();
    }
    // The ids the fake gives its sends: "<prefix><n>".
    std::string prefixoId = "RX-";

    // The API row and its resource rows, ids from primeiroRecurso on.
    void configura(db::Database& b, double idApi, double primeiroRecurso, const std::string& usuario,
                   const std::string& senha, const std::string& token) {
        b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token)"
                  " values ($1, 'Ravex', $2, $3, $4, $5)",
                  {db::Value(idApi), baseUrl(), usuario, senha, token});
        double id = primeiroRecurso;
        for (const Recurso& r : recursos())
            b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                      " nome_recurso, stored_procedure) values ($1, $2, $3, $4)",
                      {db::Value(id++), db::Value(idApi), std::string(r.nome), std::string(r.caminho)});
    }

private:
    void instala() {
        servidor_.respondWith([this](const RecordedRequest& rr) -> std::optional<ScriptedReply> {
            const std::string alvo = rr.target.substr(0, rr.target.find('?'));
            std::string nome = "?";
            for (const Recurso& r : recursos())
                if (rr.method == r.metodo && std::regex_match(alvo, std::regex(r.padrao))) {
                    nome = r.nome;
                    break;
                }
            std::lock_guard<std::mutex> l(m_);
            pedidos_.push_back({nome, rr});
            if (auto f = fila_.find(nome); f != fila_.end() && !f->second.empty()) {
                ScriptedReply resposta = f->second.front();
                f->second.pop_front();
                return resposta;
            }
            if (auto f = fixas_.find(nome); f != fixas_.end()) return f->second;
            if (nome == "?") return ScriptedReply(404, R"({"success":false,"message":"recurso desconhecido"})");
            if (nome == "Authenticate") return ScriptedReply(200, R"({"access_token":"tok-fake-ravex"})");
            if (rr.method == "GET") return ScriptedReply(200, R"({"success":false,"data":null,"message":"não encontrado"})");
            if (nome == "cancelarViagemFaturada") return ScriptedReply(200, R"({"success":true,"data":true})");
            return ScriptedReply(200, R"({"success":true,"data":")" + prefixoId + std::to_string(++ultimoId_) + "\"}");
        });
    }

    LoopbackServer servidor_;
    mutable std::mutex m_;
    std::map<std::string, std::deque<ScriptedReply>> fila_;
    std::map<std::string, ScriptedReply> fixas_;
    std::vector<Pedido> pedidos_;
    int ultimoId_ = 0;
};

}  // namespace orbek::test
