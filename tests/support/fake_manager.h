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

#include <map>
#include <string>
#include <vector>

namespace orbek::test {

class FakeManager {
public:
    FakeManager() = default;

    // The manager's address as its settings hold it: host with its scheme, and the port.
    std::string host() const { return "http://127.0.0.1"; }
    std::string porta() const { return std::to_string(servidor_.port()); }

    // The answer of a path (without its query), for GET and POST alike.
    void responde(const std::string& Caminho, const std::string& Corpo, int Status = 200);
    // An answer used once, before any scripted per path.
    void respondeUmaVez(const std::string& Corpo, int Status = 200);

    std::vector<RecordedRequest> requisicoes() const { return servidor_.requests(); }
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

}  // namespace orbek::test
