// CPF and CNPJ check digits: published numbers pass, a changed digit or length fails, punctuation
// is allowed only where the registries write it, and the components keep text and verdict.
#include "frame/check_documento.h"

#include <gtest/gtest.h>

using namespace orbek;

TEST(CheckDocumento, DigitsOfKnownNumbers) {
    struct Caso {
        const char* texto;
        bool cpf, cnpj;
    };
    const Caso casos[] = {
        {"52998224725", true, false},
        {"529.982.247-25", true, false},
        {"111.444.777-35", true, false},
        {"52998224726", false, false},        // last digit wrong
        {"52998224715", false, false},        // first check digit wrong
        {"5299822472", false, false},         // ten digits
        {"11444777000161", false, true},
        {"11.444.777/0001-61", false, true},
        {"04252011000110", false, true},
        {"60746948000112", false, true},
        {"11444777000162", false, false},
        {"11444777000151", false, false},
        {"529/982.247-25", false, false},     // a slash does not belong in a CPF
        {"1144477700016A", false, false},     // letters refuse
        {"", true, true},                     // nothing typed: nothing to refuse
        {" - . ", true, true},
        // One digit repeated: right by the modulus, issued by no registry.
        {"00000000000", false, false},
        {"111.111.111-11", false, false},
        {"99999999999", false, false},
        {"00000000000000", false, false},
        {"11.111.111/1111-11", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CPFValido(c.texto), c.cpf) << c.texto;
        EXPECT_EQ(CGCValido(c.texto), c.cnpj) << c.texto;
    }
}

TEST(CheckDocumento, ComponentsKeepTextAndVerdict) {
    TCheckCPF cpf;
    cpf.setCPF("39053344705");
    EXPECT_TRUE(cpf.Valid);
    cpf.setCPF("39053344706");
    EXPECT_FALSE(cpf.Valid);
    EXPECT_EQ(cpf.CPF(), "39053344706");
    TCheckCGC cgc;
    cgc.setCGC("11444777000161");
    EXPECT_TRUE(cgc.Valid);
    cgc.setCGC("11444777000160");
    EXPECT_FALSE(cgc.Valid);
}

// What the screens show of a CPF or CNPJ: the registries' punctuation over the digits, zeros lost
// by a number column put back, anything that is no Brazilian document given back untouched.
TEST(CheckDocumento, FormattedAsTheScreensShowIt) {
    const std::pair<const char*, const char*> casos[] = {
        {"11444777000161", "11.444.777/0001-61"},   {"11.444.777/0001-61", "11.444.777/0001-61"},
        {"191000000000", "00.191.000/0000-00"},     {"52998224725", "529.982.247-25"},
        {"529.982.247-25", "529.982.247-25"},       {"2998224725", "029.982.247-25"},
        {"", ""},                                   {" - ", ""},
        {"80012345-6 RUC", "80012345-6 RUC"},       {"123456789012345", "123456789012345"},
    };
    for (const auto& [texto, mostrado] : casos) EXPECT_EQ(FormataCPFCNPJ(texto), mostrado) << texto;
}
