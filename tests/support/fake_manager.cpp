#include "tests/support/fake_manager.h"

namespace orbek::test {

namespace {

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

} // namespace

void FakeManager::responde(const std::string& Caminho, const std::string& Corpo, int Status) {
    for (const char* metodo : {"GET", "POST"})
        servidor_.replyTo(metodo, Caminho, ScriptedReply(Status, Corpo, "text/plain; charset=utf-8"));
}

void FakeManager::respondeUmaVez(const std::string& Corpo, int Status) {
    servidor_.enqueue(ScriptedReply(Status, Corpo, "text/plain; charset=utf-8"));
}

std::string FakeManager::decodifica(const std::string& Valor) {
    std::string s;
    for (std::size_t i = 0; i < Valor.size(); ++i) {
        if (Valor[i] == '+') {
            s += ' ';
        } else if (Valor[i] == '%' && i + 2 < Valor.size() && hex(Valor[i + 1]) >= 0 && hex(Valor[i + 2]) >= 0) {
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
    for (const std::string& campo : parte(Corpo, '&')) {
        const std::size_t igual = campo.find('=');
        m[campo.substr(0, igual)] = igual == std::string::npos ? std::string() : decodifica(campo.substr(igual + 1));
    }
    return m;
}

std::size_t FakeManager::contagem(const std::string& Corpo) { return Corpo.empty() ? 0 : parte(Corpo, '&').size(); }

std::map<std::string, std::string> FakeManager::cookie(const RecordedRequest& Requisicao) {
    std::map<std::string, std::string> m;
    std::string linha = Requisicao.header("Cookie");
    static const std::string prefixo = "ManagerAPIWeb=";
    if (linha.rfind(prefixo, 0) != 0) return m;
    linha.erase(0, prefixo.size());
    if (!linha.empty() && linha.back() == ';') linha.pop_back();
    for (const std::string& par : parte(linha, '&')) {
        const std::size_t igual = par.find('=');
        if (igual != std::string::npos) m[par.substr(0, igual)] = par.substr(igual + 1);
    }
    return m;
}

}  // namespace orbek::test
