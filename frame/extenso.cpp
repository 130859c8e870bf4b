/*
 * Writes amounts in words in Portuguese, Spanish or English. TExtenso::Valor turns the double into
 * whole cents, checks the range, and hands the whole part to the routine of the language in
 * Idioma. That routine cuts the number into groups of three digits, and each group goes through
 * the matching CentenaPorExtenso function, which reads the word tables. Zero is an empty text at
 * every level, and juntaExtenso relies on that to leave out separators around missing parts. The
 * tables are constant, so calls share no changing state.
 */
#include "frame/extenso.h"

#include "platform/records/record.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orbek {
namespace {

// The index is the number itself, 0 to 19. The empty entry 0 makes juntaExtenso drop the joiner,
// so 40 gives "quarenta" and not "quarenta e ".
const char* const kUnidadesExtenso[] = {"",      "um",    "dois",     "três",     "quatro",    "cinco",    "seis",
                                        "sete",  "oito",  "nove",     "dez",      "onze",      "doze",     "treze",
                                        "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Indexed by the tens digit. Entries 0 and 1 stay empty because a remainder below 20 is taken
// whole from kUnidadesExtenso.
const char* const kDezenasExtenso[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                       "oitenta", "noventa"};
// Indexed by the hundreds digit. "cento" serves 101 to 199; an exact 100 is answered as "cem"
// before this table is read.
const char* const kCentenasExtenso[] = {"",            "cento",      "duzentos",  "trezentos", "quatrocentos",
                                        "quinhentos",  "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Runs up to 29, not 19, because Spanish writes 21 to 29 as one word; " y " joins tens and units
// only from 31 on.
const char* const kUnidadesEspanhol[] = {"",          "uno",        "dos",        "tres",        "cuatro",
                                         "cinco",     "seis",       "siete",      "ocho",        "nueve",
                                         "diez",      "once",       "doce",       "trece",       "catorce",
                                         "quince",    "dieciséis",  "diecisiete", "dieciocho",   "diecinueve",
                                         "veinte",    "veintiuno",  "veintidós",  "veintitrés",  "veinticuatro",
                                         "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
// Indexed by the tens digit; the first three entries are never read, since a remainder below 30
// comes from kUnidadesEspanhol.
const char* const kDezenasEspanhol[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta",
                                        "ochenta", "noventa"};
const char* const kCentenasEspanhol[] = {"",           "ciento",       "doscientos", "trescientos", "cuatrocientos",
                                         "quinientos", "seiscientos",  "setecientos", "ochocientos", "novecientos"};

const char* const kUnidadesIngles[] = {"",        "one",      "two",       "three",    "four",     "five",
                                       "six",     "seven",    "eight",     "nine",     "ten",      "eleven",
                                       "twelve",  "thirteen", "fourteen",  "fifteen",  "sixteen",  "seventeen",
                                       "eighteen", "nineteen"};
const char* const kDezenasIngles[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
                                      "ninety"};

// Puts the separator in only when both sides have words, so callers can pass a part that may be
// empty without testing it first.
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
    // Ordered from the largest scale down, because the loop keeps only the remainder of each
    // division for the next scale.
    const Escala escalas[] = {{1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"}, {1000LL, "mil", "mil"}};
    std::vector<std::pair<std::string, int>> grupos;  // words and the group's value
    for (const Escala& e : escalas) {
        // Stays at 999 or below only while n is below one trillion; above that CentenaPorExtenso
        // would return an empty text and the group would lose its number.
        const int g = static_cast<int>(n / e.valor);
        n %= e.valor;
        if (g == 0) continue;
        // One thousand is plain "mil", without "um", while one million keeps it: 1001000 gives "um
        // milhão e mil".
        if (e.valor == 1000) grupos.push_back({g == 1 ? std::string("mil") : CentenaPorExtenso(g) + " mil", g});
        else grupos.push_back({CentenaPorExtenso(g) + " " + (g == 1 ? e.singular : e.plural), g});
    }
    // What is left is below 1000 and has no scale word.
    if (n > 0) grupos.push_back({CentenaPorExtenso(static_cast<int>(n)), static_cast<int>(n)});
    std::string texto;
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        const bool ultimo = i + 1 == grupos.size();
        const int v = grupos[i].second;
        // Only the last group can take " e ", and only when it is below 100 or a whole hundred:
        // 1005 gives "mil e cinco", 1200 "mil e duzentos", but 1234 "mil, duzentos e trinta e
        // quatro". For a single group the separator is dropped by juntaExtenso.
        const std::string sep = ultimo && (v < 100 || v % 100 == 0) ? " e " : ", ";
        texto = juntaExtenso(texto, sep, grupos[i].first);
    }
    return texto;
}

// A number's words before a noun: a last "uno" drops its "o" ("veintiún", "un millón").
std::string apocopeEspanhol(std::string t) {
    const std::string uno = "uno";
    // Matches the ending, so "treinta y uno" becomes "treinta y un" and "ciento uno" becomes
    // "ciento un".
    if (t.size() >= uno.size() && t.compare(t.size() - uno.size(), uno.size(), uno) == 0) t.erase(t.size() - 1);
    const std::string veintiun = "veintiun";
    // Must follow the step above, which leaves "veintiun" from "veintiuno"; the shortened word
    // needs its accent, "veintiún". The ending is compared, so "ciento veintiuno" is handled as
    // well.
    if (t.size() >= veintiun.size() && t.compare(t.size() - veintiun.size(), veintiun.size(), veintiun) == 0)
        t.replace(t.size() - 2, 2, "ún");
    return t;
}

// Spanish words of a whole number below one trillion; thousands of millions are "mil millones".
std::string inteiroEspanhol(std::int64_t n, bool antesDeNome) {
    // The four groups of 1234567890 are 1, 234, 567 and 890. The first two are both counted in
    // millions, since Spanish has no separate word here for a thousand millions.
    const int milhoesAltos = static_cast<int>(n / 1000000000LL);  // thousands of millions
    const int milhoes = static_cast<int>(n / 1000000LL % 1000);
    const int milhares = static_cast<int>(n / 1000 % 1000);
    const int unidades = static_cast<int>(n % 1000);
    std::string texto;
    // Words of a group of thousands: 1 gives "mil", 21 gives "veintiún mil". Used for the
    // thousands and for the thousands of millions.
    const auto milhar = [](int g) { return g == 1 ? std::string("mil") : apocopeEspanhol(CentenaPorExtensoEspanhol(g)) + " mil"; };
    if (milhoesAltos > 0 || milhoes > 0) {
        std::string m;
        if (milhoesAltos > 0) m = milhar(milhoesAltos);
        if (milhoes > 0) m = juntaExtenso(m, " ", apocopeEspanhol(CentenaPorExtensoEspanhol(milhoes)));
        // The singular is for exactly one million. 1000000000 gives "mil millones" and 1001000000
        // "mil un millones", both plural.
        texto = m + (milhoesAltos == 0 && milhoes == 1 ? " millón" : " millones");
    }
    if (milhares > 0) texto = juntaExtenso(texto, " ", milhar(milhares));
    if (unidades > 0) {
        std::string u = CentenaPorExtensoEspanhol(unidades);
        // Only the last group touches the currency word, so only here does the caller decide: 21
        // is "veintiún" before a noun and "veintiuno" alone.
        texto = juntaExtenso(texto, " ", antesDeNome ? apocopeEspanhol(u) : u);
    }
    return texto;
}

// English words of a whole number below one trillion.
std::string inteiroIngles(std::int64_t n) {
    // The names carry their leading blank, so they are appended straight to the group's words.
    const std::pair<std::int64_t, const char*> escalas[] = {{1000000000LL, " billion"}, {1000000LL, " million"}, {1000LL, " thousand"}};
    std::string texto;
    for (const auto& [valor, nome] : escalas) {
        const int g = static_cast<int>(n / valor);
        n %= valor;
        if (g > 0) texto = juntaExtenso(texto, " ", CentenaPorExtensoIngles(g) + nome);
    }
    // When nothing is left the last group is empty and no trailing blank is added: 2000 gives "two
    // thousand".
    return juntaExtenso(texto, " ", CentenaPorExtensoIngles(static_cast<int>(n)));
}

} // namespace

// Returns an empty text outside 1 to 999, which also keeps the table indexes in range. 342 gives
// "three hundred forty-two", with no "and" inside the group.
std::string CentenaPorExtensoIngles(int n) {
    if (n <= 0 || n > 999) return {};
    std::string texto = n >= 100 ? std::string(kUnidadesIngles[n / 100]) + " hundred" : std::string();
    const int resto = n % 100;
    std::string dezena;
    if (resto < 20) dezena = kUnidadesIngles[resto];
    else dezena = juntaExtenso(kDezenasIngles[resto / 10], "-", kUnidadesIngles[resto % 10]);
    return juntaExtenso(texto, " ", dezena);
}

std::string CentenaPorExtensoEspanhol(int n) {
    if (n <= 0 || n > 999) return {};
    // Only the exact hundred is "cien"; 101 goes on to the table and gives "ciento uno".
    if (n == 100) return "cien";
    std::string texto = kCentenasEspanhol[n / 100];
    const int resto = n % 100;
    std::string dezena;
    // 29 is a single table word, while 31 is built as "treinta" + " y " + "uno".
    if (resto < 30) dezena = kUnidadesEspanhol[resto];
    else dezena = juntaExtenso(kDezenasEspanhol[resto / 10], " y ", kUnidadesEspanhol[resto % 10]);
    return juntaExtenso(texto, " ", dezena);
}

std::string DiaExtenso(int Dia, bool Espanhol) {
    static const char* const kDias[] = {
        "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Onze", "Doze",
        "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove", "Vinte", "Vinte e Um",
        "Vinte e Dois", "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco", "Vinte e Seis", "Vinte e Sete",
        "Vinte e Oito", "Vinte e Nove", "Trinta", "Trinta e Um"};
    static const char* const kDiasEspanhol[] = {
        "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve", "Diez", "Once", "Doce", "Trece",
        "Catorce", "Quince", "Dieciséis", "Diecisiete", "Dieciocho", "Diecinueve", "Veinte", "Veintiuno",
        "Veintidós", "Veintitrés", "Veinticuatro", "Veinticinco", "Veintiséis", "Veintisiete", "Veintiocho",
        "Veintinueve", "Treinta", "Treinta y uno"};
    // The test must come before the lookup: the tables start at day 1, so day 31 reads index 30,
    // their last entry.
    if (Dia < 1 || Dia > 31) return {};
    return Espanhol ? kDiasEspanhol[Dia - 1] : kDias[Dia - 1];
}

std::string CentenaPorExtenso(int n) {
    if (n <= 0 || n > 999) return {};
    // The exact hundred stands alone as "cem"; 101 becomes "cento e um" from the tables.
    if (n == 100) return "cem";
    std::string texto = kCentenasExtenso[n / 100];
    const int resto = n % 100;
    std::string dezena;
    if (resto < 20) dezena = kUnidadesExtenso[resto];
    else dezena = juntaExtenso(kDezenasExtenso[resto / 10], " e ", kUnidadesExtenso[resto % 10]);
    return juntaExtenso(texto, " e ", dezena);
}

TExtenso::TExtenso() : TExtenso("real", "reais", "centavo", "centavos") {}

TExtenso TExtenso::EmEspanhol(std::string moeda, std::string moedas, std::string centavo, std::string centavos) {
    TExtenso e(std::move(moeda), std::move(moedas), std::move(centavo), std::move(centavos));
    // The constructor leaves Idioma at Portugues, so the language has to be set after the words
    // are in place.
    e.Idioma = TIdioma::Espanhol;
    return e;
}

TExtenso TExtenso::EmIngles(std::string moeda, std::string moedas, std::string centavo, std::string centavos) {
    TExtenso e(std::move(moeda), std::move(moedas), std::move(centavo), std::move(centavos));
    e.Idioma = TIdioma::Ingles;
    return e;
}

TExtenso::TExtenso(std::string moeda, std::string moedas, std::string centavo, std::string centavos)
    : Moeda(std::move(moeda)), Moedas(std::move(moedas)), Centavo(std::move(centavo)), Centavos(std::move(centavos)) {}

std::string TExtenso::Valor(double valor) const {
    // From here on the arithmetic is on whole cents, so the split into units and cents cannot pick
    // up binary fractions of the double.
    const std::int64_t total = records::centavos(valor);
    if (total < 0 || total > 99999999999999LL) throw std::out_of_range("Valor fora do intervalo do extenso.");
    if (total == 0) return {};
    const std::int64_t inteiro = total / 100;
    const int cents = static_cast<int>(total % 100);
    // A currency word that is empty or only blanks counts as absent; without this a blank word
    // would leave stray spaces or a dangling "de".
    const auto palavra = [](const std::string& w) { return w.find_first_not_of(' ') == std::string::npos ? std::string() : w; };
    if (Idioma == TIdioma::Espanhol) {
        // "mil doscientos guaraníes con cinco céntimos"; "un millón de guaraníes".
        std::string texto;
        if (inteiro > 0) {
            // The singular depends on the whole part alone, so 1.50 takes Moeda for the unit and
            // Centavos for the 50.
            const std::string unidade = palavra(inteiro == 1 ? Moeda : Moedas);
            texto = inteiroEspanhol(inteiro, !unidade.empty());
            // "de" goes in only after exact millions: "dos millones de guaraníes" for 2000000, but
            // "un millón quinientos mil guaraníes" for 1500000.
            if (!unidade.empty()) texto += (inteiro % 1000000 == 0 ? " de " : " ") + unidade;
        }
        if (cents > 0) {
            const std::string unidade = palavra(cents == 1 ? Centavo : Centavos);
            // With no noun after it the number keeps its full form: 21 cents give "veintiuno"
            // alone, "veintiún céntimos" with the word.
            std::string c = unidade.empty() ? CentenaPorExtensoEspanhol(cents)
                                             : apocopeEspanhol(CentenaPorExtensoEspanhol(cents)) + " " + unidade;
            // Below one unit the text is still empty, so 0.05 gives "cinco céntimos" without " con
            // ".
            texto = juntaExtenso(texto, " con ", c);
        }
        return texto;
    }
    // Portuguese and English: "um milhão de reais", "one million dollars"; " e " / " and " before the cents.
    const bool ingles = Idioma == TIdioma::Ingles;
    std::string texto;
    if (inteiro > 0) {
        texto = ingles ? inteiroIngles(inteiro) : inteiroPorExtenso(inteiro);
        // Never set for English, which uses no preposition: "two million dollars".
        const bool redondo = !ingles && inteiro % 1000000 == 0;
        const std::string unidade = palavra(inteiro == 1 ? Moeda : Moedas);
        if (!unidade.empty()) texto += (redondo ? " de " : " ") + unidade;
    }
    if (cents > 0) {
        std::string c = ingles ? CentenaPorExtensoIngles(cents) : CentenaPorExtenso(cents);
        const std::string unidade = palavra(cents == 1 ? Centavo : Centavos);
        if (!unidade.empty()) c += " " + unidade;
        // 0.21 in Portuguese gives "vinte e um centavos" with no leading " e ", because the whole
        // part is empty.
        texto = juntaExtenso(texto, ingles ? " and " : " e ", c);
    }
    return texto;
}

} // namespace orbek
