// Amounts in Brazilian Portuguese, Spanish and English words: groups and their joins, singular and plural of the
// currency words, cents, bare numbers, rounding to the cent and the range.
#include "frame/extenso.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using orbek::TExtenso;

TEST(Extenso, AmountsInWords) {
    const TExtenso e;
    const std::pair<double, const char*> casos[] = {
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1, "um real"},
        {1.99, "um real e noventa e nove centavos"},
        {2, "dois reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {115.15, "cento e quinze reais e quinze centavos"},
        {1000, "mil reais"},
        {1050, "mil e cinquenta reais"},
        {1200, "mil e duzentos reais"},
        {1234.05, "mil, duzentos e trinta e quatro reais e cinco centavos"},
        {21000, "vinte e um mil reais"},
        {1000000, "um milhão de reais"},
        {2500000, "dois milhões e quinhentos mil reais"},
        {3000000000.0, "três bilhões de reais"},
        {1001001, "um milhão, mil e um reais"},
        {999999999999.99, "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
                          "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        {2.675, "dois reais e sessenta e oito centavos"},  // halves away from zero, on the printed cents
        {0, ""},
    };
    for (const auto& [v, texto] : casos) EXPECT_EQ(e.Valor(v), texto) << v;
}

TEST(Extenso, BlankCurrencyWordsGiveTheBareNumber) {
    const TExtenso numero(" ", " ", " ", " ");
    EXPECT_EQ(numero.Valor(17), "dezessete");
    EXPECT_EQ(numero.Valor(2026), "dois mil e vinte e seis");
    EXPECT_EQ(numero.Valor(31), "trinta e um");
    const TExtenso dolar("dólar", "dólares", "cent", "cents");
    EXPECT_EQ(dolar.Valor(1.01), "um dólar e um cent");
}

TEST(Extenso, OutsideTheRangeIsRefused) {
    const TExtenso e;
    EXPECT_THROW(e.Valor(-1), std::out_of_range);
    EXPECT_THROW(e.Valor(1e12), std::out_of_range);
}

TEST(Extenso, SpanishWords) {
    const TExtenso e = TExtenso::EmEspanhol();
    const std::pair<double, const char*> casos[] = {
        {0.01, "un céntimo"},
        {1, "un guaraní"},
        {2, "dos guaraníes"},
        {16, "dieciséis guaraníes"},
        {21, "veintiún guaraníes"},
        {31, "treinta y un guaraníes"},
        {100, "cien guaraníes"},
        {101, "ciento un guaraníes"},
        {1000, "mil guaraníes"},
        {1234.05, "mil doscientos treinta y cuatro guaraníes con cinco céntimos"},
        {21000, "veintiún mil guaraníes"},
        {1000000, "un millón de guaraníes"},
        {2500000, "dos millones quinientos mil guaraníes"},
        {3000000000.0, "tres mil millones de guaraníes"},
        {0.21, "veintiún céntimos"},
        {0, ""},
    };
    for (const auto& [v, texto] : casos) EXPECT_EQ(e.Valor(v), texto) << v;
    EXPECT_EQ(TExtenso::EmEspanhol(" ", " ", " ", " ").Valor(31), "treinta y uno");
    EXPECT_THROW(e.Valor(-1), std::out_of_range);
}

TEST(Extenso, DayOfTheMonthInWords) {
    const struct {
        int dia;
        const char* pt;
        const char* es;
    } casos[] = {{1, "Um", "Uno"},       {3, "Três", "Tres"},
                 {14, "Quatorze", "Catorce"}, {16, "Dezesseis", "Dieciséis"},
                 {21, "Vinte e Um", "Veintiuno"}, {22, "Vinte e Dois", "Veintidós"},
                 {30, "Trinta", "Treinta"}, {31, "Trinta e Um", "Treinta y uno"},
                 {0, "", ""},               {32, "", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(orbek::DiaExtenso(c.dia), c.pt) << c.dia;
        EXPECT_EQ(orbek::DiaExtenso(c.dia, true), c.es) << c.dia;
    }
}

TEST(Extenso, EnglishWords) {
    const TExtenso e = TExtenso::EmIngles();
    const std::pair<double, const char*> casos[] = {
        {0.01, "one cent"},
        {0.5, "fifty cents"},
        {1, "one dollar"},
        {1.99, "one dollar and ninety-nine cents"},
        {15, "fifteen dollars"},
        {40, "forty dollars"},
        {100, "one hundred dollars"},
        {101, "one hundred one dollars"},
        {1000, "one thousand dollars"},
        {1234.05, "one thousand two hundred thirty-four dollars and five cents"},
        {21000, "twenty-one thousand dollars"},
        {1000000, "one million dollars"},
        {2500000, "two million five hundred thousand dollars"},
        {3000000000.0, "three billion dollars"},
        {2.675, "two dollars and sixty-eight cents"},
        {0, ""},
    };
    for (const auto& [v, texto] : casos) EXPECT_EQ(e.Valor(v), texto) << v;
    EXPECT_EQ(TExtenso::EmIngles(" ", " ", " ", " ").Valor(31), "thirty-one");
    EXPECT_THROW(e.Valor(-1), std::out_of_range);
    EXPECT_THROW(e.Valor(1e12), std::out_of_range);
}

namespace {

// A reader of amounts in Spanish and English words, written apart from the writer: every word is a
// value, a multiplier of the group (hundred) or a scale that closes it (thousand, million, billion);
// the joining words and the currency words are skipped. Answers cents, or -1 for a word it does not know.
std::int64_t leExtenso(const std::string& texto, bool ingles) {
    static const std::map<std::string, int> valoresEs = {
        {"un", 1}, {"uno", 1}, {"dos", 2}, {"tres", 3}, {"cuatro", 4}, {"cinco", 5}, {"seis", 6}, {"siete", 7},
        {"ocho", 8}, {"nueve", 9}, {"diez", 10}, {"once", 11}, {"doce", 12}, {"trece", 13}, {"catorce", 14},
        {"quince", 15}, {"dieciséis", 16}, {"diecisiete", 17}, {"dieciocho", 18}, {"diecinueve", 19},
        {"veinte", 20}, {"veintiún", 21}, {"veintiuno", 21}, {"veintidós", 22}, {"veintitrés", 23},
        {"veinticuatro", 24}, {"veinticinco", 25}, {"veintiséis", 26}, {"veintisiete", 27}, {"veintiocho", 28},
        {"veintinueve", 29}, {"treinta", 30}, {"cuarenta", 40}, {"cincuenta", 50}, {"sesenta", 60},
        {"setenta", 70}, {"ochenta", 80}, {"noventa", 90}, {"cien", 100}, {"ciento", 100}, {"doscientos", 200},
        {"trescientos", 300}, {"cuatrocientos", 400}, {"quinientos", 500}, {"seiscientos", 600},
        {"setecientos", 700}, {"ochocientos", 800}, {"novecientos", 900}};
    static const std::map<std::string, int> valoresEn = {
        {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8},
        {"nine", 9}, {"ten", 10}, {"eleven", 11}, {"twelve", 12}, {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
        {"thirty", 30}, {"forty", 40}, {"fifty", 50}, {"sixty", 60}, {"seventy", 70}, {"eighty", 80},
        {"ninety", 90}};
    const std::set<std::string> ignorados = ingles ? std::set<std::string>{"dollar", "dollars", "cent", "cents"}
                                                   : std::set<std::string>{"y", "de", "guaraní", "guaraníes",
                                                                           "céntimo", "céntimos"};
    const auto& valores = ingles ? valoresEn : valoresEs;
    // The words of one number: the whole part or the cents.
    const auto numero = [&](std::string palavras) -> std::int64_t {
        if (ingles)
            for (char& c : palavras)
                if (c == '-') c = ' ';
        std::istringstream in(palavras);
        std::int64_t total = 0, grupo = 0;
        for (std::string w; in >> w;) {
            if (ignorados.count(w)) continue;
            if (auto v = valores.find(w); v != valores.end()) grupo += v->second;
            else if (w == "hundred") grupo *= 100;
            else if (w == "thousand") { total += grupo * 1000; grupo = 0; }
            else if (w == "mil") grupo = (grupo == 0 ? 1 : grupo) * 1000;  // may still take "millones"
            else if (w == "millón" || w == "millones" || w == "million") { total += grupo * 1000000; grupo = 0; }
            else if (w == "billion") { total += grupo * 1000000000LL; grupo = 0; }
            else return -1;
        }
        return total + grupo;
    };
    const std::string separador = ingles ? " and " : " con ";
    const std::size_t p = texto.find(separador);
    if (p != std::string::npos) {
        const std::int64_t inteiro = numero(texto.substr(0, p)), cents = numero(texto.substr(p + separador.size()));
        return inteiro < 0 || cents < 0 ? -1 : inteiro * 100 + cents;
    }
    const bool soCentavos = texto.find(ingles ? " cent" : " céntimo") != std::string::npos;
    const std::int64_t n = numero(texto);
    return n < 0 ? -1 : soCentavos ? n : n * 100;
}

} // namespace

// Spanish and English words read back to their amount, over a spread of amounts from one cent to the
// top of the range: a word left out, doubled or misplaced by the writer reads back another amount.
TEST(Extenso, SpanishAndEnglishWordsReadBackToTheirAmount) {
    std::vector<std::int64_t> centavos = {1, 21, 99, 100, 101, 2100, 3100, 10000, 10100, 11515, 99999, 100000,
                                          100100, 123405, 2100000, 2102100, 10000000, 100000000, 100000100,
                                          250000000, 2102102121, 300000000000, 100100100100, 99999999999999};
    for (std::int64_t k = 1; k <= 2000; ++k) centavos.push_back((k * k * 1048573 + k * 7919) % 100000000000000);
    const TExtenso es = TExtenso::EmEspanhol(), en = TExtenso::EmIngles();
    for (std::int64_t c : centavos) {
        if (c == 0) continue;
        const double v = static_cast<double>(c) / 100.0;
        EXPECT_EQ(leExtenso(es.Valor(v), false), c) << es.Valor(v);
        EXPECT_EQ(leExtenso(en.Valor(v), true), c) << en.Valor(v);
    }
}
