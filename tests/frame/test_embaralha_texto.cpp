// The reversible scrambler that protects the homologated boleto settings: stored scrambled texts
// must keep unscrambling to the same settings.
#include "frame/rotinas.h"
#include "frame/u_orbek_boleto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace orbek {
namespace {

TEST(EmbaralhaTexto, UnscramblesKnownTexts)
{
    // Scrambled with the default key (and the extra key "k1" for the second): fixed vectors, so
    // a change of the algorithm or of the default key is caught.
    struct Caso {
        std::string embaralhado, extra, texto;
    };
    const std::string longo = "Banco 237|Carteira 09|Ação|" + std::string(40, 'x'); // wraps the key
    const std::vector<Caso> casos = {
        {"1066", "", "A"},
        {"1066", "", "A"},
        {"AB86D672B879BA9A868F28192E9928F5084EEF60DC20B69FC99C2DDA17B715F7329939DB12BF071CD37CC93BF"
         "B2BC66DC834C771DE3AE37F81B219B55C80C11CEC329E57",
         "k1", longo},
        {"1066F", "", "A"},  // a trailing single digit is ignored
        {"10660", "", "A"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmbaralhaTexto("D", c.embaralhado, c.extra), c.texto) << c.embaralhado;
    // Either case of hexadecimal letters is read back.
    EXPECT_EQ(EmbaralhaTexto("D", "ab86d672b879ba9a868f", "k1"), longo.substr(0, 9));
}

TEST(EmbaralhaTexto, RoundTripsEveryByteCharacter)
{
    std::string todos;
    for (char32_t c = 1; c <= 254; ++c)
        todos += utf8::codifica(c);
    const std::vector<std::pair<std::string, std::string>> casos = {
        {todos, ""},
        {"58|0|1|Banco do Brasil|Ações ½ ¿", "extra"},
        {"Cedente: Frigorífico São João Ltda.|CNPJ 12.345.678/0001-95", ""},
        {std::string(200, 'z'), "chave longa de teste"},
    };
    for (const auto& [texto, extra] : casos) {
        const std::string e = EmbaralhaTexto("E", texto, extra);
        EXPECT_EQ(e.size(), 2 + 2 * utf8::comprimento(texto));
        EXPECT_EQ(e.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(EmbaralhaTexto("D", e, extra), texto);
    }
}

TEST(EmbaralhaTexto, EdgeCases)
{
    // A different text on every scrambling of the same input.
    std::set<std::string> vistos;
    for (int i = 0; i < 40; ++i)
        vistos.insert(EmbaralhaTexto("E", "mesmo texto", ""));
    EXPECT_GT(vistos.size(), 1u);

    // Empty text: just the two digits of the random start; unscrambling them is an error.
    const std::string vazio = EmbaralhaTexto("E", "", "");
    EXPECT_EQ(vazio.size(), 2u);
    EXPECT_THROW(EmbaralhaTexto("D", vazio, ""), ErroConversao);
    EXPECT_THROW(EmbaralhaTexto("D", "", ""), ErroConversao);
    EXPECT_THROW(EmbaralhaTexto("D", "106", ""), ErroConversao);
    EXPECT_THROW(EmbaralhaTexto("D", "10G6", ""), ErroConversao);

    // Codes 0 and 255 come back as 255, except after a pair "FF", where they come back as 0 (the
    // stored format's own arithmetic); a scrambling without such a pair is picked.
    const std::string extremos = std::string(1, '\0') + utf8::codifica(U'\u00FF') + "a";
    std::string embaralhado;
    for (int i = 0; i < 200; ++i) {
        embaralhado = EmbaralhaTexto("E", extremos, "");
        bool temFF = false;
        for (std::size_t p = 0; p + 1 < embaralhado.size(); p += 2) temFF = temFF || embaralhado.compare(p, 2, "FF") == 0;
        if (!temFF) break;
    }
    EXPECT_EQ(EmbaralhaTexto("D", embaralhado, ""), utf8::codifica(U"\u00FF\u00FFa")) << embaralhado;

    // Characters above one byte are refused, in the text and in the key, instead of corrupting it.
    EXPECT_THROW(EmbaralhaTexto("E", "preço €", ""), ErroConversao);
    EXPECT_THROW(EmbaralhaTexto("E", "preço", "€"), ErroConversao);

    // Modes are exact, capital letters.
    EXPECT_EQ(EmbaralhaTexto("e", "abc", ""), "");
    EXPECT_EQ(EmbaralhaTexto("X", "abc", ""), "");
    EXPECT_EQ(EmbaralhaTexto("d", "1066", ""), "");

    // The extra key matters.
    const std::string e = EmbaralhaTexto("E", "segredo", "um");
    EXPECT_NE(EmbaralhaTexto("D", e, "outro"), "segredo");
}

TEST(EmbaralhaTexto, KeyIsAnInstallationSetting)
{
    const std::string padrao = ChaveEmbaralhamento();
    EXPECT_EQ(padrao.size(), 47u);
    ::setenv("ORBEK_CHAVE_EMBARALHAMENTO", "outra chave da instalação", 1);
    EXPECT_EQ(ChaveEmbaralhamento(), "outra chave da instalação");
    const std::string e = EmbaralhaTexto("E", "configuração", "");
    EXPECT_EQ(EmbaralhaTexto("D", e, ""), "configuração");
    EXPECT_NE(EmbaralhaTexto("D", "1066", ""), "A");
    ::setenv("ORBEK_CHAVE_EMBARALHAMENTO", "", 1); // empty: the default again
    EXPECT_EQ(ChaveEmbaralhamento(), padrao);
    EXPECT_NE(EmbaralhaTexto("D", e, ""), "configuração");
    ::unsetenv("ORBEK_CHAVE_EMBARALHAMENTO");
    EXPECT_EQ(EmbaralhaTexto("D", "1066", ""), "A");
}

} // namespace
} // namespace orbek
