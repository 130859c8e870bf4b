// The CT-e module: ICTe's calls through the fake SOAP service, its documents, envelopes and pages
// written and read, its like-named types kept apart, and the counts of what it declares.
#include <gtest/gtest.h>

#include "soap/modules.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/soap_xml.h"

using namespace orbek::net;
using namespace orbek::net::soap;
using orbek::soap::moduloCTe;
using orbek::test::FakeSoapService;

namespace {

const std::string kDcC = "http://schemas.datacontract.org/2004/07/";
const std::string kServicoC = "http://tempuri.org/";
const std::string kArraysC = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

std::unique_ptr<Contract> cte(const char* nome) {
    const TypeDesc* t = moduloCTe().type(nome);
    if (!t) throw std::logic_error(nome);
    return std::make_unique<Contract>(*t);
}

ClientSettings ajustesC(const FakeSoapService& servico) {
    ClientSettings s;
    s.endpoint = servico.endpoint();
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

std::string respostaC(const std::string& operacao, const std::string& interior) {
    return "<" + operacao + "Response xmlns=\"" + kServicoC + "\"><" + operacao + "Result xmlns:a=\"" + kDcC +
           "ZEZ.WebService\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + interior + "</" + operacao +
           "Result></" + operacao + "Response>";
}

std::string operacaoC(const std::string& pedido, const std::string& operacao) {
    const auto i = pedido.find("<" + operacao + " ");
    const auto f = pedido.find("</" + operacao + ">");
    if (i == std::string::npos || f == std::string::npos) return pedido;
    return pedido.substr(i, f + operacao.size() + 3 - i);
}

template <class... A>
std::vector<Argument> argsC(A&&... a) {
    std::vector<Argument> v;
    (v.push_back(std::forward<A>(a)), ...);
    return v;
}

const ParamDesc& parametroC(const char* op, const char* nome) {
    const OperationDesc* o = moduloCTe().interface("ICTe")->operation(op);
    if (!o) throw std::logic_error(op);
    for (const ParamDesc& p : o->params)
        if (p.name == nome) return p;
    throw std::logic_error(nome);
}

}  // namespace

TEST(SoapCTe, ModuleDeclaresTheInterfaceEnvelopesPagesAndArrays) {
    const Summary s = moduloCTe().summary();
    EXPECT_EQ(s.interfaces, 1);
    EXPECT_EQ(s.operations, 42);
    EXPECT_EQ(s.arrays, 49);
    EXPECT_EQ(s.enumerations, 62);
    const InterfaceDesc* i = moduloCTe().interface("ICTe");
    ASSERT_TRUE(i);
    for (const OperationDesc* op : i->operations) {
        EXPECT_EQ(op->returnName, op->name + "Result");
        EXPECT_EQ(op->result.contract->ns.path, "ZEZ.WebService") << op->name;
    }
    int envelopes = 0, paginas = 0;
    for (const Registration& r : moduloCTe().registrations()) {
        if (r.what != Registration::Class) continue;
        const TypeDesc* t = moduloCTe().type(r.name);
        if (r.name.starts_with("RetornoOf") && r.name != "RetornoOfboolean2" && r.name != "RetornoOfstring2") ++envelopes;
        if (r.name.starts_with("PaginacaoOf")) {
            ++paginas;
            EXPECT_EQ(t->members.at(0).name, "Itens");
        }
    }
    EXPECT_EQ(envelopes, 12);
    EXPECT_EQ(paginas, 6);
    // Like-named arrays: one XML name in two namespaces.
    EXPECT_EQ(moduloCTe().array("ArrayOfCTe2")->xmlName, "ArrayOfCTe");
    EXPECT_NE(moduloCTe().array("ArrayOfCTe2")->ns.path, moduloCTe().array("ArrayOfCTe")->ns.path);
    // The shared contracts name the module's own types.
    EXPECT_EQ(moduloCTe().type("CentroResultado2"), moduloCTe().type("CentroResultado4"));
    // Integer and decimal parameters are plain elements; the token of the "Tk" searches a secret.
    EXPECT_FALSE(parametroC("ConfirmarIntegracaoCTeFaturado", "protocoloCTe").registered);
    EXPECT_FALSE(parametroC("QuitarTituloCTe", "valorAcrescimo").registered);
    EXPECT_EQ(parametroC("QuitarTituloCTe", "valorAcrescimo").flags, 0u);
    EXPECT_TRUE(parametroC("BuscarCTesTk", "token").secret);
    EXPECT_EQ(parametroC("EnviarArquivoXMLCTe", "arquivo").ns->role, NsRef::Message);
}

TEST(SoapCTe, LikeNamedTypesKeepTheirNamespacesAndMembers) {
    auto c3 = cte("CTe3");
    c3->set("Chave", "K3");
    auto c4 = cte("CTe4");
    c4->set("Chave", "K4");
    EXPECT_EQ(orbek::test::xmlDoContrato(*c3).find("<CTe xmlns=\"" + kDcC + "Dominio.ObjetosDeValor.Embarcador.CTe\""), 0u);
    EXPECT_EQ(orbek::test::xmlDoContrato(*c4).find("<CTe xmlns=\"" + kDcC + "Dominio.ObjetosDeValor.WebService.CTe\""), 0u);
    EXPECT_NE(moduloCTe().type("Motorista3")->memberIndex("Excluir"), -1);
    EXPECT_EQ(moduloCTe().type("Motorista4")->memberIndex("Excluir"), -1);
    EXPECT_NE(moduloCTe().type("CentroResultado3")->memberIndex("Valor"), -1);
    EXPECT_EQ(moduloCTe().type("CentroResultado4")->memberIndex("Valor"), -1);
    EXPECT_NE(moduloCTe().type("DadosAverbacao2")->memberIndex("NummeroBooking"), -1);
    EXPECT_NE(moduloCTe().type("CTe4")->memberIndex("InticativoRetencaoIss"), -1);

    // The unit of a cargo quantity: the enumeration and the contract of the same XML name.
    auto q = cte("QuantidadeCarga2");
    q->setEnum("Unidade", "KG");
    auto unidade = cte("UnidadeMedida3");
    unidade->set("Codigo", Value(std::int32_t{1}));
    q->set("UnidadeMedida", Value(std::move(unidade)));
    const std::string xq = orbek::test::xmlDoContrato(*q);
    EXPECT_NE(xq.find("<Unidade>KG</Unidade><UnidadeMedida><Codigo>1</Codigo></UnidadeMedida>"), std::string::npos) << xq;
    EXPECT_EQ(moduloCTe().enumeration("UnidadeMedida2")->xmlName, "UnidadeMedida");
    EXPECT_EQ(moduloCTe().enumeration("UnidadeMedida2")->ns.path, "Dominio.Enumeradores");
    EXPECT_EQ(moduloCTe().type("UnidadeMedida3")->ns.path, "Dominio.ObjetosDeValor.Embarcador.CTe");

    // Observations: "Observacao" items in two arrays, one element for the general one.
    auto doc = cte("CTe3");
    for (const char* lista : {"ObservacoesContribuinte", "ObservacoesFisco"}) {
        Array obs;
        obs.emplace_back(cte("Observacao3"));
        obs.emplace_back(cte("Observacao3"));
        doc->set(lista, Value(std::move(obs)));
    }
    doc->set("ObservacoesGeral", Value(cte("Observacao3")));
    const std::string xd = orbek::test::xmlDoContrato(*doc);
    EXPECT_NE(xd.find("<ObservacoesContribuinte><Observacao/><Observacao/></ObservacoesContribuinte>"), std::string::npos) << xd;
    EXPECT_NE(xd.find("<ObservacoesFisco><Observacao/><Observacao/></ObservacoesFisco>"), std::string::npos) << xd;
    EXPECT_NE(xd.find("<ObservacoesGeral/>"), std::string::npos) << xd;

    // Trailers nest vehicles.
    auto veiculo = cte("Veiculo2");
    veiculo->set("Placa", "AAA1A11");
    auto reboque = cte("Veiculo2");
    reboque->set("Placa", "BBB2B22");
    Array reboques;
    reboques.emplace_back(std::move(reboque));
    veiculo->set("Reboques", Value(std::move(reboques)));
    EXPECT_NE(orbek::test::xmlDoContrato(*veiculo).find("<Reboques><Veiculo><Placa>BBB2B22</Placa></Veiculo></Reboques>"),
              std::string::npos);
}

TEST(SoapCTe, CallsWritePlainNumbersAndBlankTheToken) {
    FakeSoapService servico;
    for (const char* op : {"ConfirmarIntegracaoCTeFaturado", "QuitarTituloCTe", "AnularCTe", "BuscarCTesTk",
                           "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"})
        servico.answer(kServicoC + "ICTe/" + op, respostaC(op, "<a:Status>true</a:Status>"));
    ClientSettings s = ajustesC(servico);
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    std::string registro;
    s.log = [&](std::string_view, const std::string& texto) { registro += texto; };
    Client cliente(moduloCTe(), "ICTe", s);
    cliente.call("ConfirmarIntegracaoCTeFaturado", {});
    cliente.call("QuitarTituloCTe", argsC(Argument{"valorAcrescimo", Value(Decimal{"12.30"})}));
    cliente.call("AnularCTe", {});
    cliente.call("BuscarCTesTk", argsC(Argument{"token", "tk-s3cr3t0"}));
    cliente.call("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", {});
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 5u);
    EXPECT_EQ(operacaoC(pedidos[0].body, "ConfirmarIntegracaoCTeFaturado"),
              "<ConfirmarIntegracaoCTeFaturado xmlns=\"" + kServicoC +
                  "\"><protocoloCTe>0</protocoloCTe></ConfirmarIntegracaoCTeFaturado>");
    const std::string quitar = operacaoC(pedidos[1].body, "QuitarTituloCTe");
    EXPECT_NE(quitar.find("<codigoTitulo>0</codigoTitulo>"), std::string::npos) << quitar;
    EXPECT_NE(quitar.find("<valorAcrescimo>12.30</valorAcrescimo>"), std::string::npos) << quitar;
    EXPECT_EQ(quitar.find("valorDesconto xsi:nil"), std::string::npos) << quitar;  // decimals never nil
    const std::string anular = operacaoC(pedidos[2].body, "AnularCTe");
    EXPECT_NE(anular.find("<protocoloCTe>0</protocoloCTe>"), std::string::npos) << anular;
    EXPECT_EQ(anular.find("valorCTeSustituicao xsi:nil"), std::string::npos) << anular;
    EXPECT_NE(pedidos[3].body.find("<token>tk-s3cr3t0</token>"), std::string::npos);
    EXPECT_EQ(registro.find("tk-s3cr3t0"), std::string::npos) << registro;
    EXPECT_EQ(cliente.requestText("BuscarCTesTk", argsC(Argument{"token", "tk-s3cr3t0"}), true).find("tk-s3cr3t0"),
              std::string::npos);
    EXPECT_EQ(pedidos[4].header("SOAPAction"),
              "\"" + kServicoC + "ICTe/BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta\"");
}

TEST(SoapCTe, RepliesReadTheirOwnDocumentTypesAndPages) {
    FakeSoapService servico;
    servico.answer(kServicoC + "ICTe/BuscarCTePorChave",
                   respostaC("BuscarCTePorChave", "<a:Objeto xmlns:c=\"" + kDcC +
                                                      "Dominio.ObjetosDeValor.Embarcador.CTe\"><c:Chave>K3</c:Chave></a:Objeto>"));
    const std::string ints = "<a:Objeto><a:Itens xmlns:b=\"" + kArraysC +
                             "\"><b:int>7</b:int><b:int>8</b:int></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>";
    servico.answer(kServicoC + "ICTe/BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
                   respostaC("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", ints));
    Client cliente(moduloCTe(), "ICTe", ajustesC(servico));
    const OperationDesc* porChave = moduloCTe().interface("ICTe")->operation("BuscarCTePorChave");
    ASSERT_TRUE(porChave);
    EXPECT_EQ(porChave->result.contract->name, "RetornoOfCTe_S2VakUsz2");
    auto r = cliente.call("BuscarCTePorChave", {});
    const auto& doc = *std::get<std::unique_ptr<Contract>>(r->get("Objeto").data);
    EXPECT_EQ(doc.type().name, "CTe3");
    EXPECT_EQ(std::get<std::string>(doc.get("Chave").data), "K3");
    EXPECT_EQ(moduloCTe().type("RetornoOfCTepIzbOyUQ2")->members.at(3).type.contract->name, "CTe4");

    auto p = cliente.call("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", {});
    const auto& pagina = *std::get<std::unique_ptr<Contract>>(p->get("Objeto").data);
    EXPECT_EQ(pagina.type().name, "PaginacaoOfint2");
    const auto& itens = std::get<Array>(pagina.get("Itens").data);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(std::get<std::int32_t>(itens[1].data), 8);
}

TEST(SoapCTe, APageOfAHundredFullDocumentsReadsBackEqual) {
    auto pagina = cte("PaginacaoOfCTepIzbOyUQ2");
    Array itens;
    for (int i = 0; i < 100; ++i) {
        auto c = cte("CTe4");
        orbek::test::preencheContrato(*c, 2);
        itens.emplace_back(std::move(c));
    }
    pagina->set("Itens", Value(std::move(itens)));
    pagina->set("NumeroTotalDeRegistro", Value(std::int32_t{100}));
    const std::string xml = orbek::test::xmlDoContrato(*pagina);
    pugi::xml_document lido;
    ASSERT_TRUE(lido.load_string(xml.c_str()));
    auto relida = readContract(lido.document_element(), pagina->type(), {});
    EXPECT_EQ(std::get<Array>(relida->get("Itens").data).size(), 100u);
    EXPECT_EQ(orbek::test::xmlDoContrato(*relida), xml);
}
