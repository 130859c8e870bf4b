#pragma once
// TExtenso: an amount written in Brazilian Portuguese words, with configurable currency words (the
// unit and the cents, singular and plural): "mil, duzentos e trinta e quatro reais e cinco
// centavos". Blank currency words give the bare number in words (days, years). Used by the receipts,
// promissory notes and advance and settlement prints; callers upper-case it where they print so.
#include <string>

namespace orbek {

class TExtenso {
public:
    // The plant's default: "real", "reais", "centavo", "centavos".
    TExtenso();
    TExtenso(std::string Moeda, std::string Moedas, std::string Centavo, std::string Centavos);

    std::string Moeda, Moedas, Centavo, Centavos;

    // Words of Valor, rounded to the cent (0.01 up to 999.999.999.999,99): groups of billions,
    // millions, thousands and units joined by " e " (before a last group below 100 or of whole
    // hundreds) or ", "; the unit word (singular from 1 to below 2, plural from 2, "de" before it
    // after whole millions or billions, none below 1); then " e " and the cents with their word.
    // 0 gives an empty text; a negative value or one above the range is refused (std::out_of_range).
    std::string Valor(double Valor) const;
};

// The words of a whole number from 0 to 999 ("" for 0).
std::string CentenaPorExtenso(int Numero);

} // namespace orbek
