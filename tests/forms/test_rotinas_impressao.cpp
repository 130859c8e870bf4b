// The print routines' table: names trimmed and case-sensitive, each routine called only with the
// argument shape it was registered with, and a routine's own error passed on unchanged.
#include "forms/rotinas_impressao_nota.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>
#include <string>

namespace orbek {
namespace {

struct Tela {
    int campo = 0;
};
struct Impressora {
    int linhas = 0;
};

struct RotinasImpressaoTest : ::testing::Test {
    void TearDown() override {
        RegistraRotinaImpressao<Tela**>("imprime_x", {});
        RegistraRotinaImpressao<Tela*, Impressora*>("imprime_y", {});
        RegistraRotinaImpressao<Tela**, Impressora**>("imprime_z", {});
    }
};

TEST_F(RotinasImpressaoTest, UnknownBlankOrOtherCaseNamesAndOtherShapesAreNotFound) {
    int chamadas = 0;
    RegistraRotinaImpressao<Tela**>("imprime_x", [&](Tela**) { ++chamadas; });
    Tela t;
    Tela* global = &t;
    for (const char* nome : {"", "   ", "Imprime_x", "IMPRIME_X", "imprime_xx", "outra"})
        EXPECT_THROW(ExecutaRotinaImpressao<Tela**>(nome, &global), ErroCarregandoDll) << '"' << nome << '"';
    // The name is right, the shape is not.
    EXPECT_THROW((ExecutaRotinaImpressao<Tela*, Impressora*>("imprime_x", &t, nullptr)), ErroCarregandoDll);
    EXPECT_THROW(ExecutaRotinaImpressaoNota("imprime_x", nullptr, 1), ErroCarregandoDll);
    EXPECT_EQ(chamadas, 0);
    try {
        ExecutaRotinaImpressao<Tela**>("", &global);
    } catch (const ErroCarregandoDll& e) {
        EXPECT_STREQ(e.what(), "erro tratado");
    }
    ExecutaRotinaImpressao<Tela**>("  imprime_x ", &global);
    EXPECT_EQ(chamadas, 1);
}

TEST_F(RotinasImpressaoTest, EachShapeGetsWhatTheCallerHands) {
    Tela t;
    Impressora p;
    // One address: the routine reaches the screen through the caller's variable.
    Tela* global = &t;
    RegistraRotinaImpressao<Tela**>("imprime_x", [](Tela** v) { (*v)->campo = 7; });
    ExecutaRotinaImpressao<Tela**>("imprime_x", &global);
    EXPECT_EQ(t.campo, 7);
    // Two objects by value, in order.
    Tela* recebidaTela = nullptr;
    Impressora* recebidaImpressora = nullptr;
    RegistraRotinaImpressao<Tela*, Impressora*>("imprime_y", [&](Tela* a, Impressora* b) {
        recebidaTela = a;
        recebidaImpressora = b;
    });
    ExecutaRotinaImpressao<Tela*, Impressora*>("imprime_y", &t, &p);
    EXPECT_EQ(recebidaTela, &t);
    EXPECT_EQ(recebidaImpressora, &p);
    // Two by reference: the routine sees (and may set) the caller's fields.
    Tela* campoTela = &t;
    Impressora* campoImpressora = nullptr;
    RegistraRotinaImpressao<Tela**, Impressora**>("imprime_z", [&](Tela** a, Impressora** b) {
        (*a)->campo = 9;
        *b = &p;
    });
    ExecutaRotinaImpressao<Tela**, Impressora**>("imprime_z", &campoTela, &campoImpressora);
    EXPECT_EQ(t.campo, 9);
    EXPECT_EQ(campoImpressora, &p);
    // Removed: not found again.
    RegistraRotinaImpressao<Tela**, Impressora**>("imprime_z", {});
    EXPECT_THROW((ExecutaRotinaImpressao<Tela**, Impressora**>("imprime_z", &campoTela, &campoImpressora)),
                 ErroCarregandoDll);
}

TEST_F(RotinasImpressaoTest, ARoutinesOwnErrorIsPassedOnUnchanged) {
    RegistraRotinaImpressao<Tela**>("imprime_x", [](Tela**) { throw std::runtime_error("Impressora sem papel."); });
    Tela* global = nullptr;
    try {
        ExecutaRotinaImpressao<Tela**>("imprime_x", &global);
        FAIL();
    } catch (const ErroCarregandoDll&) {
        FAIL() << "the routine's error was taken for a missing routine";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Impressora sem papel.");
    }
}

} // namespace
} // namespace orbek
