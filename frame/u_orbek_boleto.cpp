#include "frame/u_orbek_boleto.h"

#include "frame/rotinas.h"

#include <cstdlib>
#include <random>

namespace orbek {

namespace {

// Default of the installation's scrambler key (letters, digits and signs, 47 characters).
constexpr std::string_view chaveEmbaralhamentoPadrao = "7mQ#vK2$rT9&xW4@pL6*hN1!sD8%zB3+jF5?cG0=yH_eR-u";
static_assert(chaveEmbaralhamentoPadrao.size() == 47);

// Character codes of a text that must fit in one byte each.
std::u32string codigosUmByte(std::string_view texto, const char* oQue)
{
    std::u32string codigos = utf8::decodifica(texto);
    for (char32_t c : codigos)
        if (c > 0xFF)
            throw ErroConversao(std::string(oQue) + " contém o caractere '" + utf8::codifica(c) +
                                "', fora da faixa aceita pelo embaralhamento (códigos até 255)");
    return codigos;
}

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int parHex(std::string_view texto, std::size_t pos)
{
    const std::string_view par = texto.substr(pos, 2);
    const int alto = par.size() == 2 ? valorHex(par[0]) : -1;
    const int baixo = par.size() == 2 ? valorHex(par[1]) : -1;
    if (alto < 0 || baixo < 0)
        throw ErroConversao("'$" + std::string(par) + "' não é um valor inteiro válido");
    return alto * 16 + baixo;
}

void poeHex(std::string& s, int b)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    s.push_back(hex[(b >> 4) & 0x0F]);
    s.push_back(hex[b & 0x0F]);
}

// Position in the key, 1-based: advances while below the key's length, else restarts at 1.
class PosicaoChave {
public:
    explicit PosicaoChave(const std::u32string& chave) : chave_(chave) {}
    int proximo()
    {
        p_ = p_ < chave_.size() ? p_ + 1 : 1;
        return static_cast<int>(chave_[p_ - 1]);
    }

private:
    const std::u32string& chave_;
    std::size_t p_ = 0;
};

} // namespace

std::string ChaveEmbaralhamento()
{
    if (const char* v = std::getenv("ORBEK_CHAVE_EMBARALHAMENTO"); v != nullptr && *v != '\0')
        return v;
    return std::string(chaveEmbaralhamentoPadrao);
}

std::string EmbaralhaTexto(std::string_view Modo, std::string_view Texto, std::string_view ChaveExtra)
{
    if (Modo != "E" && Modo != "D")
        return {};
    const std::u32string chave = codigosUmByte(std::string(ChaveExtra) + ChaveEmbaralhamento(), "A chave");
    PosicaoChave posicao(chave);
    std::string saida;

    if (Modo == "E") {
        const std::u32string codigos = codigosUmByte(Texto, "O texto");
        static std::mt19937 gerador{std::random_device{}()};
        int b = std::uniform_int_distribution<int>(0, 255)(gerador);
        saida.reserve(2 + codigos.size() * 2);
        poeHex(saida, b);
        for (char32_t c : codigos) {
            b = ((b + static_cast<int>(c)) % 255) ^ posicao.proximo();
            poeHex(saida, b);
        }
        return saida;
    }

    // "D": the first pair is the random start; each following pair is one character.
    if (Texto.size() < 4)
        throw ErroConversao("'" + std::string(Texto) + "' não é um texto embaralhado válido");
    int b = parHex(Texto, 0);
    std::u32string codigos;
    for (std::size_t i = 2; i + 1 < Texto.size(); i += 2) {
        const int c = parHex(Texto, i);
        const int d = c ^ posicao.proximo();
        codigos.push_back(static_cast<char32_t>(b < d ? d - b : d - b + 255));
        b = c;
    }
    return utf8::codifica(codigos);
}

} // namespace orbek
