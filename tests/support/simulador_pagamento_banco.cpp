#include "tests/support/simulador_pagamento_banco.h"

#include "platform/records/record_file.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace orbek::test {

namespace {

std::string aparaSimulador(std::string_view s) {
    const auto i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return std::string(s.substr(i, s.find_last_not_of(' ') - i + 1));
}

// Puts valor at positions inicio..fim (1-based) of the line; it must fill them exactly.
void poeSimulador(std::string& linha, int inicio, int fim, std::string_view valor) {
    if (static_cast<int>(valor.size()) != fim - inicio + 1)
        throw std::runtime_error("O valor \"" + std::string(valor) + "\" não tem a largura das posições " +
                                 std::to_string(inicio) + "-" + std::to_string(fim));
    linha.replace(static_cast<std::size_t>(inicio - 1), valor.size(), valor);
}

std::string_view posSimulador(std::string_view linha, int inicio, int fim) {
    return linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

} // namespace

void SimularRetornoPagamento240(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                                const RespostaPagamento240& Resposta) {
    if (Resposta.Data.size() != 8) throw std::runtime_error("A data do banco deve ter 8 dígitos (DDMMAAAA)");
    const records::ArquivoLido remessa(Remessa);
    std::ofstream saida(Retorno, std::ios::binary | std::ios::trunc);
    if (!saida) throw std::runtime_error("Não foi possível criar " + Retorno.string());
    for (std::size_t n = 1; n <= remessa.quantidade(); ++n) {
        std::string linha(remessa.bytes(n));
        if (linha.size() != 240)
            throw std::runtime_error("A linha " + std::to_string(n) + " da remessa não tem 240 caracteres");
        const char tipo = linha[7];
        const char segmento = linha[13];
        if (tipo == '0') poeSimulador(linha, 143, 143, "2");
        const bool j52 = segmento == 'J' && linha[14] == ' ' && posSimulador(linha, 18, 19) == "52";
        if (tipo == '3' && !j52 && std::string_view("AJON").find(segmento) != std::string_view::npos) {
            std::string numero;
            switch (segmento) {
                case 'A':
                    numero = aparaSimulador(posSimulador(linha, 74, 93));
                    poeSimulador(linha, 155, 162, Resposta.Data);
                    poeSimulador(linha, 163, 177, std::string(posSimulador(linha, 120, 134)));
                    break;
                case 'J':
                    numero = aparaSimulador(posSimulador(linha, 183, 202));
                    poeSimulador(linha, 145, 152, Resposta.Data);
                    break;
                case 'O':
                    numero = aparaSimulador(posSimulador(linha, 123, 142));
                    poeSimulador(linha, 100, 107, Resposta.Data);
                    break;
                default:
                    numero = aparaSimulador(posSimulador(linha, 18, 37));
                    poeSimulador(linha, 88, 95, Resposta.Data);
                    break;
            }
            const auto c = Resposta.Codigos.find(numero);
            std::string codigos = c == Resposta.Codigos.end() ? Resposta.CodigoPadrao : c->second;
            codigos.resize(10, ' ');
            poeSimulador(linha, 231, 240, codigos);
        }
        saida << linha << "\r\n";
    }
    saida.close();
    if (!saida) throw std::runtime_error("Falha ao gravar " + Retorno.string());
}

} // namespace orbek::test
