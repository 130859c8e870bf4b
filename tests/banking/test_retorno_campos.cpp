// The field readers every payment-return reader shares, with the inputs generated input found:
// positions given backwards, amounts of more digits than cents can hold, and number columns
// that are no finite number.
#include "banking/returns/retorno_comum.h"
#include "tests/support/recusa.h"

#include <gtest/gtest.h>

#include <limits>

namespace orbek::test {

using retorno::PosRetorno;

TEST(RetornoCampos, PositionsReadOnlyWithinTheLineAndInOrder) {
    const std::string linha = "0123456789";
    struct Caso {
        PosRetorno p;
        const char* esperado;
    } casos[] = {
        {{1, 3}, "012"}, {{8, 12}, "789"}, {{10, 10}, "9"}, {{11, 20}, ""}, {{0, 0}, ""}, {{-3, 2}, ""},
        // Backwards: no field, not the rest of the line.
        {{5, 3}, ""}, {{5, 4}, ""}, {{2, -100}, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(retorno::trechoRetorno(linha, c.p), c.esperado) << c.p.inicio << "-" << c.p.fim;
        EXPECT_EQ(retorno::campoRetorno(linha, c.p), c.esperado) << c.p.inicio << "-" << c.p.fim;
    }
}

TEST(RetornoCampos, AmountsAreTheirDigitsOrRefusedNeverCut) {
    EXPECT_EQ(retorno::CentavosRetorno(4, "000000000012345", "o valor"), 12345);
    EXPECT_EQ(retorno::CentavosRetorno(4, "00000000000000000000999999999999999999", "o valor"), 999999999999999999);
    // Nineteen digits and more: no longer the amount written (the leading digits were dropped).
    for (const char* texto : {"1000000000000000000", "12345678901234567890123", "a12"}) {
        const std::string m = mensagemDaRecusa([&] { retorno::CentavosRetorno(4, texto, "o valor"); });
        EXPECT_TRUE(m.starts_with("Linha 4 do arquivo retorno: o valor \"")) << texto << ": " << m;
    }
}

TEST(RetornoCampos, ANumberColumnIsAFiniteNumberAndShowsWithoutFault) {
    EXPECT_TRUE(retorno::NumeroColunaRetorno(2, "", "BANCO").isNull());
    EXPECT_EQ(retorno::NumeroColunaRetorno(2, "000341", "BANCO").toDouble(), 341.0);
    EXPECT_EQ(retorno::textoNumeroRetorno(retorno::NumeroColunaRetorno(2, "1,5e3", "CONTA_CORRENTE")), "1500");
    // Written as a number but none a column holds: refused naming the line and the column.
    for (const char* texto : {"inf", "-INF", "nan", "infinity", "1e400", "-1e999"}) {
        const std::string m = mensagemDaRecusa([&] { retorno::NumeroColunaRetorno(2, texto, "CONTA_CORRENTE"); });
        EXPECT_EQ(m, "Linha 2 do arquivo retorno: \"" + std::string(texto) +
                         "\" não é um número (CONTA_CORRENTE). Nenhum pagamento do arquivo foi carregado.")
            << texto;
    }
    // A number past the whole numbers of 64 bits shows as a number, not as a cast beyond its range.
    EXPECT_EQ(retorno::textoNumeroRetorno(1e300), db::formatFloat(1e300));
    EXPECT_EQ(retorno::textoNumeroRetorno(-1e19), db::formatFloat(-1e19));
    EXPECT_EQ(retorno::textoNumeroRetorno(123456789012345.0), "123456789012345");
    EXPECT_EQ(retorno::textoNumeroRetorno(std::numeric_limits<double>::quiet_NaN()),
              db::formatFloat(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace orbek::test
