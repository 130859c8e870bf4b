#include "tests/support/simulador_pagamento_banco.h"

#include "platform/records/record_file.h"

#include <fstream>
#include <optional>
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

// Where a bank answers a payment detail: the remitted reference, the date it writes, and whether it
// also writes the actual amount (A: 163-177 := 120-134).
struct RespostaSegmento240 {
    int numeroInicio = 0, numeroFim = 0, dataInicio = 0;
    bool valorReal = false;
};

// The detail's answer positions in the layout; nothing for a line the bank does not answer.
std::optional<RespostaSegmento240> respostaSegmento240(std::string_view linha, LeiauteRetorno240 leiaute) {
    const char segmento = linha[13];
    const bool marca52 = segmento == 'J' && posSimulador(linha, 18, 19) == "52";
    switch (leiaute) {
        case LeiauteRetorno240::Hsbc:
            if (segmento == 'A') return RespostaSegmento240{74, 89, 94, false};
            if (segmento == 'J') return RespostaSegmento240{183, 202, 145, false};
            return std::nullopt;
        case LeiauteRetorno240::Itau:
            if (marca52) return std::nullopt;
            if (segmento == 'O') return RespostaSegmento240{175, 194, 137, false};
            if (segmento == 'N') return RespostaSegmento240{196, 215, 100, false};
            break;
        case LeiauteRetorno240::Santander:
            if (segmento == 'I') return RespostaSegmento240{136, 155, 128, false};
            break;
        case LeiauteRetorno240::Febraban: break;
    }
    if (marca52 && linha[14] == ' ') return std::nullopt;
    switch (segmento) {
        case 'A': return RespostaSegmento240{74, 93, 155, true};
        case 'J': return RespostaSegmento240{183, 202, 145, false};
        case 'O': return RespostaSegmento240{123, 142, 100, false};
        case 'N': return RespostaSegmento240{18, 37, 88, false};
        default: return std::nullopt;
    }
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
        if (tipo == '0') {
            poeSimulador(linha, 143, 143, "2");
            if (Resposta.Leiaute == LeiauteRetorno240::Hsbc) poeSimulador(linha, 181, 181, std::string(1, Resposta.TipoRetornoHsbc));
        }
        const auto r = tipo == '3' ? respostaSegmento240(linha, Resposta.Leiaute) : std::nullopt;
        if (r) {
            const std::string numero = aparaSimulador(posSimulador(linha, r->numeroInicio, r->numeroFim));
            poeSimulador(linha, r->dataInicio, r->dataInicio + 7, Resposta.Data);
            if (r->valorReal) poeSimulador(linha, 163, 177, std::string(posSimulador(linha, 120, 134)));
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
