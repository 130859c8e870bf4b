// The cargo module: the roster of contract pairs in their namespaces and registration steps, the
// enumerations and array types, and ICargas's operations with the registrations of their marks.
#include <gtest/gtest.h>

#include <map>

#include "soap/modules.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/soap_xml.h"

using namespace orbek::net;
using namespace orbek::net::soap;
using orbek::soap::moduloCargas;
using orbek::test::FakeSoapService;

namespace {

// An unknown operation throws, while an unknown parameter gives null, so that a test can ask
// whether one exists. The callers that read a field straight away must name an existing parameter.
// The loop variable has to stay a reference: the address returned points into the operation's own
// list, and that of a copy would dangle.
const ParamDesc* parametroCarga(const char* op, const char* nome) {
    const OperationDesc* o = moduloCargas().interface("ICargas")->operation(op);
    if (!o) throw std::logic_error(op);
    for (const ParamDesc& p : o->params)
        if (p.name == nome) return &p;
    return nullptr;
}

}  // namespace

TEST(SoapCargas, RosterEnumerationsAndArraysAsTheTablesCountThem) {
    const Summary s = moduloCargas().summary();
    EXPECT_EQ(s.classes, 234);
    EXPECT_EQ(s.elementClasses, 234);
    EXPECT_EQ(s.arrays, 89);
    EXPECT_EQ(s.enumerations, 91);
    EXPECT_EQ(s.enumerationValues, 676);
    EXPECT_EQ(s.interfaces, 1);
    EXPECT_EQ(s.operations, 101);
    EXPECT_EQ(s.registeredParameters, 86);  // with the 101 results: 187 parameter registrations

    // The steps are kept as text so that the three maps can share one type. Their keys then sort
    // as text, which for steps 1 to 7 is also the order of the numbers.
    std::map<std::string, int> porNamespace, enumeracoes, classesPorPasso;
    int numeradas = 0;
    for (const Registration& r : moduloCargas().registrations()) {
        if (r.what == Registration::Class) ++porNamespace[moduloCargas().type(r.name)->ns.path];
        if (r.what == Registration::Enumeration) ++enumeracoes[moduloCargas().enumeration(r.name)->ns.path];
        // Holders and element classes both count here, so the seven steps add up to 468, twice the
        // 234 pairs, while porNamespace counts the holders alone.
        if (r.what == Registration::Class || r.what == Registration::ElementClass) ++classesPorPasso[std::to_string(r.step)];
        // An element class numbered apart from its XML type is registered under that XML name too.
        if (r.what == Registration::ElementClass && !r.xmlName.empty()) {
            ++numeradas;
            // The cast matters: std::isdigit is undefined for negative values other than EOF, and
            // a plain char can be negative. The last character must be a digit because these
            // classes differ from their XML name by a number at the end.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r.name.back()))) << r.name;
        }
    }
    EXPECT_EQ(numeradas, 19);
    int arraysRenomeados = 0;
    for (const Registration& r : moduloCargas().registrations())
        arraysRenomeados += r.what == Registration::Array && !r.xmlName.empty();
    // 13 of the 89 arrays are registered with an XML name besides their own; the other 76 have
    // none.
    EXPECT_EQ(arraysRenomeados, 13);
    // The three groups add up to the 91 enumerations of the summary.
    EXPECT_EQ(enumeracoes, (std::map<std::string, int>{{"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 70},
                                                       {"Dominio.Enumeradores", 20},
                                                       {"Dominio.ObjetosDeValor.Enumerador", 1}}));
    // The counts add up to 234. A type moved to another namespace keeps that total but changes two
    // entries, so both must be altered together.
    const std::map<std::string, int> pares = {
        {"Dominio.ObjetosDeValor.WebService.Carga", 40}, {"ZEZ.WebService", 38},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", 33}, {"Dominio.ObjetosDeValor.Embarcador.CTe", 30},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", 12}, {"Dominio.ObjetosDeValor.Embarcador.Frota", 8},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6}, {"Dominio.ObjetosDeValor", 5},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", 5}, {"Dominio.ObjetosDeValor.WebService", 5},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", 5}, {"Dominio.ObjetosDeValor.Embarcador.Frete", 4},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4}, {"Dominio.ObjetosDeValor.WebService.CTe", 4},
        {"Dominio.ObjetosDeValor.WebService.Pedido", 4}, {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 3},
        {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", 3}, {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", 3},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", 3}, {"Dominio.ObjetosDeValor.WebService.Rest", 3},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2}, {"Dominio.ObjetosDeValor.Embarcador.Documentos", 2},
        {"Dominio.ObjetosDeValor.Embarcador.Logistica", 2}, {"Dominio.ObjetosDeValor.WebService.Rest.Vovuzeve", 2},
        {"Dominio.ObjetosDeValor.CTe", 1}, {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", 1}, {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", 1}, {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1},
        {"Dominio.ObjetosDeValor.Embarcador.Usuarios", 1}, {"Dominio.ObjetosDeValor.WebService.GestaoPatio", 1}};
    EXPECT_EQ(porNamespace, pares);
    // Holders and element classes of each of the seven registration steps.
    EXPECT_EQ(classesPorPasso, (std::map<std::string, int>{
                                   {"1", 10}, {"2", 97}, {"3", 100}, {"4", 56}, {"5", 74}, {"6", 88}, {"7", 43}}));

    // Twin XML names resolve by namespace; element classes fold into their holder.
    EXPECT_EQ(moduloCargas().type("Carga3")->xmlName, "Carga");
    // Addresses are compared, not contents: the two names lead to one and the same descriptor.
    // Carga3 has the same XML name but a different namespace, so looking up by XML name alone
    // would be ambiguous.
    EXPECT_EQ(moduloCargas().type("Carga2"), moduloCargas().type("Carga4"));
    EXPECT_NE(moduloCargas().type("Carga3")->ns.path, moduloCargas().type("Carga4")->ns.path);
    EXPECT_EQ(moduloCargas().enumeration("UnidadeMedida2")->xmlName, "UnidadeMedida");
    EXPECT_EQ(moduloCargas().array("ArrayOfDiaSemana")->item.kind, Kind::Enumeration);
    EXPECT_EQ(moduloCargas().array("ArrayOfanyType")->item.kind, Kind::Any);
    // Names travel exactly as listed, accents in UTF-8.
    EXPECT_GE(moduloCargas().enumeration("TipoContaBanco")->position("Poupan\xC3\xA7" "a"), 0);
    // The literal is split because a hex escape takes in all the hex digits that follow: without
    // the break the "a" would be read as part of \xA7. The bytes C3 A7 are the cedilla c in UTF-8.
    EXPECT_GE(moduloCargas().enumeration("TipoEmbarcacao")->position("Lan\xC3\xA7" "amentoDeLinhas"), 0);
    EXPECT_GE(moduloCargas().enumeration("SituacaoFilial")->position("SemSitaucao"), 0);
    // Position 0 is checked exactly, since an enumeration value is stored by position and a moved
    // name would change what a stored number means.
    EXPECT_EQ(moduloCargas().enumeration("ParametroRateioFormula")->position("todos"), 0);
    EXPECT_GE(moduloCargas().enumeration("TipoCalculoCargaFracionada")->position("MetroCubito"), 0);
}

TEST(SoapCargas, OperationsRegisterTheirParametersByTheirMarks) {
    const InterfaceDesc* i = moduloCargas().interface("ICargas");
    // The pointer is used all through the test, so a missing interface must stop it here.
    ASSERT_TRUE(i);
    // These names go into the SOAP action and the request element, so they keep the spelling the
    // service uses.
    for (const char* nome : {"AtualizarPLPeObejtoPostalCorreios", "InformarSinitroAvariaCarga"})
        EXPECT_TRUE(i->operation(nome)) << nome;
    EXPECT_TRUE(parametroCarga("AverbarCarga", "numeroOrgemServico"));
    EXPECT_TRUE(parametroCarga("AdicionarAgrupamentoDeCargas", "Agrupador"));
    for (const ParamDesc& p : i->operation("InformarSeparacaoMercadoria")->params) EXPECT_FALSE(p.registered) << p.name;
    // The same two names are registered in one operation and not in the other. The mark belongs to
    // the operation's parameter and cannot be inferred from its name or type.
    for (const char* n : {"faixaInicial", "faixaFinal"}) {
        EXPECT_FALSE(parametroCarga("CriarFaixaTemperatura", n)->registered);
        EXPECT_TRUE(parametroCarga("AtualizarFaixaTemperatura", n)->registered);
        EXPECT_EQ(parametroCarga("AtualizarFaixaTemperatura", n)->flags, 4u);
    }
    const ParamDesc* v2 = parametroCarga("BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares");
    EXPECT_TRUE(v2->registered);
    EXPECT_EQ(v2->flags, 4u);
    const ParamDesc* forma = parametroCarga("AverbarCarga", "forma");
    // No flags does not mean no namespace: the parameter still names the one its enumeration comes
    // from. The ASSERT guards the pointer read after it.
    EXPECT_EQ(forma->flags, 0u);
    ASSERT_TRUE(forma->ns);
    EXPECT_EQ(forma->ns->path, "Dominio.Enumeradores");
    const ParamDesc* postagens = parametroCarga("AtualizarPLPeObejtoPostalCorreios", "postagensCorreios");
    EXPECT_EQ(postagens->itemName, "PostagemCorreios");
    EXPECT_EQ(postagens->flags, 4u);
}

TEST(SoapCargas, CallsCarryTheirActionAndEmptyOperationsSendAnEmptyElement) {
    // Declared before the client, so it is destroyed after it and is there for the client's whole
    // life.
    FakeSoapService servico;
    const std::string ns = "http://tempuri.org/";
    // Each answer is stored under its full action, without quotes, before the first call. The
    // result carries just a Status, so Objeto stays unset in what the client reads.
    for (const char* op : {"GerarEncaixeRetira", "BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        servico.answer(ns + "ICargas/" + op,
                       "<" + std::string(op) + "Response xmlns=\"" + ns + "\"><" + op + "Result xmlns:a=\"" +
                           "http://schemas.datacontract.org/2004/07/ZEZ.WebService\"><a:Status>true</a:Status></" + op +
                           "Result></" + op + "Response>");
    ClientSettings s;
    s.endpoint = servico.endpoint();
    // The limits keep a call that gets no answer from hanging the run: 2 seconds to connect, 5
    // seconds in all.
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    Client cliente(moduloCargas(), "ICargas", s);
    EXPECT_EQ(moduloCargas().interface("ICargas")->operation("GerarEncaixeRetira")->returnName, "GerarEncaixeRetiraResult");
    auto r = cliente.call("GerarEncaixeRetira", {});
    ASSERT_TRUE(r);
    // On the wire the action stands in double quotes, unlike the key given to answer. This is the
    // first call made, hence request 0.
    EXPECT_EQ(servico.requests().at(0).header("SOAPAction"), "\"" + ns + "ICargas/GerarEncaixeRetira\"");
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        EXPECT_TRUE(moduloCargas().interface("ICargas")->operation(op)->params.empty()) << op;
        cliente.call(op, {});
        // The operation's element must be sent even without parameters, closed in itself and with
        // its namespace. The last request is read because each turn of the loop adds one.
        EXPECT_NE(servico.requests().back().body.find("<" + std::string(op) + " xmlns=\"" + ns + "\"/>"), std::string::npos)
            << servico.requests().back().body;
    }
}
