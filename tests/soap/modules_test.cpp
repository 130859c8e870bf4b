/*
 * Holds the NF-e, CT-e and MDF-e modules' enumeration tables to fixed counts and to one another.
 * The first test folds the lists of all three modules into one map by name, so a name declared
 * twice must agree in values, XML name and namespace. The other tests look up single enumerations
 * by name and check spelling, zero-based positions and the one list that goes by two names. Only
 * the modules' descriptors are read; no call is made.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "soap/modules.h"

using namespace orbek::net::soap;
using orbek::soap::moduloCTe;
using orbek::soap::moduloMDFe;
using orbek::soap::moduloNFe;

namespace {

std::vector<const Module*> modules() { return {&moduloNFe(), &moduloCTe(), &moduloMDFe()}; }

}  // namespace

TEST(SoapModules, EnumerationsByModuleAndInAll) {
    EXPECT_EQ(moduloNFe().summary().enumerations, 50);
    EXPECT_EQ(moduloCTe().summary().enumerations, 62);
    EXPECT_EQ(moduloMDFe().summary().enumerations, 32);
    // One list per name: where several modules declare it, the same values and registration.
    std::map<std::string, const EnumerationDesc*> all;
    const Namespaces ns;
    for (const Module* m : modules())
        for (const EnumerationDesc& e : m->enumerations()) {
            // emplace leaves an existing entry alone, so the first module in modules() order
            // supplies the reference list and each later one is compared with it.
            auto [it, fresh] = all.emplace(e.name, &e);
            if (fresh) continue;
            EXPECT_EQ(it->second->values, e.values) << e.name << " in " << m->key();
            EXPECT_EQ(it->second->xmlName, e.xmlName) << e.name;
            EXPECT_EQ(ns.uri(it->second->ns), ns.uri(e.ns)) << e.name;
        }
    // The modules declare 50 + 62 + 32 = 144 lists; 81 distinct names means 63 of those were
    // repeats that went through the comparison above.
    EXPECT_EQ(all.size(), 81u);
    std::size_t values = 0;
    for (const auto& [name, e] : all) {
        values += e->values.size();
        EXPECT_EQ(std::set<std::string>(e->values.begin(), e->values.end()).size(), e->values.size()) << name;
    }
    EXPECT_EQ(values, 501u);

}

TEST(SoapModules, NamesTravelExactlyAsListed) {
    const auto* conta = moduloNFe().enumeration("TipoContaBanco");
    ASSERT_TRUE(conta);
    // The literal is split because a hex escape takes every hex digit after it, and the final "a"
    // would be read as part of \xA7.
    EXPECT_EQ(conta->values.at(2), "Poupan\xC3\xA7" "a");  // UTF-8
    const auto* embarcacao = moduloCTe().enumeration("TipoEmbarcacao");
    ASSERT_TRUE(embarcacao);
    EXPECT_EQ(embarcacao->values.size(), 56u);
    EXPECT_EQ(embarcacao->position("Lan\xC3\xA7" "amentoDeLinhas"), 50);
    const auto* componente = moduloNFe().enumeration("TipoComponenteFrete");
    ASSERT_TRUE(componente);
    EXPECT_EQ(componente->position("TODOS"), 0);
    EXPECT_EQ(componente->position("ValorKM"), 8);
    // Lookup is case-sensitive, and a value that is not in the list gives -1.
    EXPECT_EQ(componente->position("Todos"), -1);
    const auto* rateio = moduloMDFe().enumeration("ParametroRateioFormula");
    ASSERT_TRUE(rateio);
    EXPECT_EQ(rateio->position("todos"), 0);
    EXPECT_EQ(rateio->position("porCTe"), 5);
    EXPECT_EQ(rateio->position("ValorMercadoria"), 4);
}

TEST(SoapModules, UnitOfMeasureIsOneXmlTypeUnderTwoNames) {
    const Namespaces ns;
    const auto* nfe = moduloNFe().enumeration("UnidadeMedida");
    const auto* cte = moduloCTe().enumeration("UnidadeMedida2");
    ASSERT_TRUE(nfe && cte);
    EXPECT_EQ(moduloCTe().enumeration("UnidadeMedida"), nullptr);
    EXPECT_EQ(moduloNFe().enumeration("UnidadeMedida2"), nullptr);
    EXPECT_EQ(cte->xmlName, "UnidadeMedida");
    EXPECT_EQ(ns.uri(cte->ns), ns.uri(nfe->ns));
    EXPECT_EQ(ns.uri(cte->ns), "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores");
    EXPECT_EQ(cte->values, nfe->values);
    // Starts false, so a registration that is absent fails the test just as one with the wrong
    // kind or XML name does.
    bool registered = false;
    for (const Registration& r : moduloCTe().registrations())
        if (r.name == "UnidadeMedida2") registered = r.what == Registration::Enumeration && r.xmlName == "UnidadeMedida";
    EXPECT_TRUE(registered);
}
