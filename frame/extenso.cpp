#include "frame/extenso.h"

#include "platform/records/record.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace orbek {
namespace {

const char* const kUnidadesExtenso[] = {"",      "um",    "dois",     "três",     "quatro",    "cinco",    "seis",
                                        "sete",  "oito",  "nove",     "dez",      "onze",      "doze",     "treze",
                                        "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenasExtenso[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                       "oitenta", "noventa"};
const char* const kCentenasExtenso[] = {"",            "cento",      "duzentos",  "trezentos", "quatrocentos",
                                        "quinhentos",  "seiscentos", "setecentos", "oitocentos", "novecentos"};

std::string juntaExtenso(const std::string& a, const std::string& sep, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + sep + b;
}

// The words of a whole number below one trillion.
std::string inteiroPorExtenso(std::int64_t n) {
    struct Escala {
        std::int64_t valor;
        const char* singular;
        const char* plural;
    };
    const Escala escalas[] = {{1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"}, {1000LL, "mil", "mil"}};
    std::vector<std::pair<std::string, int>> grupos;  // words and the group's value
    for (const Escala& e : escalas) {
        const int g = static_cast<int>(n / e.valor);
        n %= e.valor;
        if (g == 0) continue;
        if (e.valor == 1000) grupos.push_back({g == 1 ? std::string("mil") : CentenaPorExtenso(g) + " mil", g});
        else grupos.push_back({CentenaPorExtenso(g) + " " + (g == 1 ? e.singular : e.plural), g});
    }
    if (n > 0) grupos.push_back({CentenaPorExtenso(static_cast<int>(n)), static_cast<int>(n)});
    std::string texto;
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        const bool ultimo = i + 1 == grupos.size();
        const int v = grupos[i].second;
        const std::string sep = ultimo && (v < 100 || v % 100 == 0) ? " e " : ", ";
        texto = juntaExtenso(texto, sep, grupos[i].first);
    }
    return texto;
}

} // namespace

std::string CentenaPorExtenso(int n) {
    if (n <= 0 || n > 999) return {};
    if (n == 100) return "cem";
    std::string texto = kCentenasExtenso[n / 100];
    const int resto = n % 100;
    std::string dezena;
    if (resto < 20) dezena = kUnidadesExtenso[resto];
    else dezena = juntaExtenso(kDezenasExtenso[resto / 10], " e ", kUnidadesExtenso[resto % 10]);
    return juntaExtenso(texto, " e ", dezena);
}

TExtenso::TExtenso() : TExtenso("real", "reais", "centavo", "centavos") {}

TExtenso::TExtenso(std::string moeda, std::string moedas, std::string centavo, std::string centavos)
    : Moeda(std::move(moeda)), Moedas(std::move(moedas)), Centavo(std::move(centavo)), Centavos(std::move(centavos)) {}

std::string TExtenso::Valor(double valor) const {
    const std::int64_t total = records::centavos(valor);
    if (total < 0 || total > 99999999999999LL) throw std::out_of_range("Valor fora do intervalo do extenso.");
    if (total == 0) return {};
    const std::int64_t inteiro = total / 100;
    const int cents = static_cast<int>(total % 100);
    const auto palavra = [](const std::string& w) { return w.find_first_not_of(' ') == std::string::npos ? std::string() : w; };
    std::string texto;
    if (inteiro > 0) {
        texto = inteiroPorExtenso(inteiro);
        const bool redondo = inteiro % 1000000 == 0;  // "um milhão de reais"
        const std::string unidade = palavra(inteiro == 1 ? Moeda : Moedas);
        if (!unidade.empty()) texto += (redondo ? " de " : " ") + unidade;
    }
    if (cents > 0) {
        std::string c = CentenaPorExtenso(cents);
        const std::string unidade = palavra(cents == 1 ? Centavo : Centavos);
        if (!unidade.empty()) c += " " + unidade;
        texto = juntaExtenso(texto, " e ", c);
    }
    return texto;
}

} // namespace orbek
