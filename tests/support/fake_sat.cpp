#include "tests/support/fake_sat.h"

#include "tests/support/fake_manager.h"

#include <cctype>

namespace orbek::test {

namespace {

// The value after Nome= in Texto, up to the next "&", CR or LF.
std::string valorApos(const std::string& Texto, const std::string& Nome) {
    const std::size_t p = Texto.find(Nome);
    if (p == std::string::npos) return {};
    const std::size_t i = p + Nome.size();
    const std::size_t f = Texto.find_first_of("&\r\n", i);
    return Texto.substr(i, f == std::string::npos ? std::string::npos : f - i);
}

ScriptedReply texto(const std::string& Corpo) { return ScriptedReply(200, Corpo, "text/plain; charset=utf-8"); }

} // namespace

FakeSAT::FakeSAT() {
    servidor_.respondWith([this](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        std::lock_guard lock(m_);
        if (r.path == "/ManagerAPIWeb/nfce/envia") {
            const std::string id = valorApos(textoEnvio(r.body), "IdIntegracao=");
            const auto a = envios_.find(id);
            return texto(a == envios_.end() ? std::string() : a->second);
        }
        if (r.path == "/ManagerAPIWeb/nfce/consultaoffline") {
            const std::string id = valorApos(r.target, "idintegracao=");
            const auto a = consultas_.find(id);
            return texto(a == consultas_.end() ? "Nenhum registro foi encontrado" : a->second);
        }
        if (r.path == "/ManagerAPIWeb/nfce/cancela") {
            const std::string chave = FakeManager::decodifica(valorApos(r.body, "chavenota="));
            const auto a = cancelamentos_.find(chave);
            return texto(a == cancelamentos_.end() ? std::string() : a->second);
        }
        if (r.path == "/ManagerAPIWeb/nfce/imprime") {
            if (valorApos(r.target, "Url=") == "0") return texto(impressao_);
            const std::string chave = valorApos(r.target, "ChaveNota=");
            return texto(enderecoPDF_.empty() ? servidor_.url("/pdf/" + chave + ".pdf") : enderecoPDF_);
        }
        if (r.path.rfind("/pdf/", 0) == 0) return ScriptedReply(200, pdf_, "application/pdf");
        return ScriptedReply(404, "nao encontrado", "text/plain");
    });
}

void FakeSAT::envio(const std::string& IdCupom, const std::string& Resposta) {
    std::lock_guard lock(m_);
    envios_[IdCupom] = Resposta;
}
void FakeSAT::consulta(const std::string& IdCupom, const std::string& Resposta) {
    std::lock_guard lock(m_);
    consultas_[IdCupom] = Resposta;
}
void FakeSAT::cancelamento(const std::string& Chave, const std::string& Resposta) {
    std::lock_guard lock(m_);
    cancelamentos_[Chave] = Resposta;
}
void FakeSAT::impressao(const std::string& Resposta) {
    std::lock_guard lock(m_);
    impressao_ = Resposta;
}
void FakeSAT::enderecoPDF(const std::string& Endereco) {
    std::lock_guard lock(m_);
    enderecoPDF_ = Endereco;
}
void FakeSAT::pdf(const std::string& Corpo) {
    std::lock_guard lock(m_);
    pdf_ = Corpo;
}

std::vector<RecordedRequest> FakeSAT::requisicoes(const std::string& Caminho) const {
    std::vector<RecordedRequest> v;
    for (const RecordedRequest& r : servidor_.requests())
        if (r.path == Caminho) v.push_back(r);
    return v;
}

std::string FakeSAT::textoEnvio(const std::string& Corpo) {
    const std::size_t igual = Corpo.find('=');
    if (igual == std::string::npos) return FakeManager::decodifica(Corpo);
    return Corpo.substr(0, igual + 1) + FakeManager::decodifica(Corpo.substr(igual + 1));
}

}  // namespace orbek::test
