// Amounts in Brazilian Portuguese words: groups and their joins, singular and plural of the
// currency words, cents, bare numbers, rounding to the cent and the range.
#include "frame/extenso.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
