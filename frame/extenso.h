#pragma once
// TExtenso: an amount written in Brazilian Portuguese words, with configurable currency words (the
// unit and the cents, singular and plural): "mil, duzentos e trinta e quatro reais e cinco
// centavos". Blank currency words give the bare number in words (days, years). Used by the receipts,
// promissory notes and advance and settlement prints; callers upper-case it where they print so.
// The same class writes Spanish: "mil doscientos treinta y cuatro guaraníes con cinco céntimos", as the
// financial documents of a company of country 5860 print, and English: "one thousand two hundred
// thirty-four dollars and five cents", as the export layouts print. The database's orbek.extenso,
// orbek.extenso_espanhol and orbek.extenso_ingles (db/schema/0709_pkg_extenso.sql) give the same words.
#include <string>

namespace orbek {

class TExtenso {
public:
    // The plant's default: "real", "reais", "centavo", "centavos".
    TExtenso();
    TExtenso(std::string Moeda, std::string Moedas, std::string Centavo, std::string Centavos);

    enum class TIdioma { Portugues, Espanhol, Ingles };

    std::string Moeda, Moedas, Centavo, Centavos;
    TIdioma Idioma = TIdioma::Portugues;

    // Spanish words with the given currency words (default "guaraní", "guaraníes", "céntimo",
    // "céntimos").
    static TExtenso EmEspanhol(std::string Moeda = "guaraní", std::string Moedas = "guaraníes",
                               std::string Centavo = "céntimo", std::string Centavos = "céntimos");
    // English words (default "dollar", "dollars", "cent", "cents"): groups of billions, millions,
    // thousands and units joined by blanks, tens and units by a hyphen, " and " before the cents.
    static TExtenso EmIngles(std::string Moeda = "dollar", std::string Moedas = "dollars",
                             std::string Centavo = "cent", std::string Centavos = "cents");

    // Words of Valor, rounded to the cent (0.01 up to 999.999.999.999,99): groups of billions,
    // millions, thousands and units joined by " e " (before a last group below 100 or of whole
    // hundreds) or ", "; the unit word (singular from 1 to below 2, plural from 2, "de" before it
    // after whole millions or billions, none below 1); then " e " and the cents with their word.
    // 0 gives an empty text; a negative value or one above the range is refused (std::out_of_range).
    std::string Valor(double Valor) const;
};

// The words of a whole number from 0 to 999 ("" for 0).
std::string CentenaPorExtenso(int Numero);
// The same in Spanish ("uno" .. "novecientos noventa y nueve"; "" for 0).
std::string CentenaPorExtensoEspanhol(int Numero);
// The same in English ("one" .. "nine hundred ninety-nine"; "" for 0).
std::string CentenaPorExtensoIngles(int Numero);

// The day of a month in words with capitals, Portuguese "Um" .. "Trinta e Um" or Spanish "Uno" ..
// "Treinta y uno"; any other number gives an empty text.
std::string DiaExtenso(int Dia, bool Espanhol = false);

} // namespace orbek
