#pragma once
// The SAT manager of a point-of-sale terminal in miniature, on the loopback server: send, consult,
// cancel and print answers scripted per coupon (the send's and consult's by the coupon id the text
// and the filter carry, the cancel's by key), every request recorded.
//
//   orbek::test::FakeSAT sat;
//   sat.envio("136601", "1|CFe3524...|06000|Emitido com sucesso");
//   sat.consulta("136601", "3524...|x|06000|x|2024-03-05|101530|55|x|x|Autorizado");
//   ... the terminal's SAT_IP is sat.ip(), its SAT_PORTA sat.porta() ...
#include "tests/support/loopback_server.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace orbek::test {

class FakeSAT {
public:
    FakeSAT();

    std::string ip() const { return "127.0.0.1"; }
    std::string porta() const { return std::to_string(servidor_.port()); }

    // The answers of one coupon (an unscripted send answers empty; an unscripted consult answers
    // "Nenhum registro foi encontrado").
    void envio(const std::string& IdCupom, const std::string& Resposta);
    void consulta(const std::string& IdCupom, const std::string& Resposta);
    void cancelamento(const std::string& Chave, const std::string& Resposta);
    // The print on the terminal's printer (Url=0), and the PDF of the other print form (its
    // address answer; empty: this server's own address of the key's PDF).
    void impressao(const std::string& Resposta);
    void enderecoPDF(const std::string& Endereco);
    void pdf(const std::string& Corpo);

    std::vector<RecordedRequest> requisicoes() const { return servidor_.requests(); }
    // The requests whose path is Caminho.
    std::vector<RecordedRequest> requisicoes(const std::string& Caminho) const;
    // The TX2 text a send body carries (its one form line decoded).
    static std::string textoEnvio(const std::string& Corpo);

private:
    mutable std::mutex m_;
    std::map<std::string, std::string> envios_, consultas_, cancelamentos_;
    std::string impressao_ = "Impressao realizada";
    std::string enderecoPDF_;
    std::string pdf_ = "%PDF-1.4\n% CF-e\n";
    LoopbackServer servidor_;
};

}  // namespace orbek::test
