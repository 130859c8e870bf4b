// The NF-e module: its contracts written and read as the service's wire format, the calls of INFe
// through the fake SOAP service, and the counts of what the module declares.
#include <gtest/gtest.h>

#include "soap/modules.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/soap_xml.h"

using namespace orbek::net;
using namespace orbek::net::soap;
using orbek::soap::moduloNFe;
using orbek::test::FakeSoapService;

namespace {

const std::string kDc = "http://schemas.datacontract.org/2004/07/";
const std::string kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
const std::string kService = "http://tempuri.org/";

// Throws instead of returning null, so a name the module does not know ends the test with that
// name in the message and callers can use the reference directly.
const TypeDesc& tipo(const char* nome) {
    const TypeDesc* t = moduloNFe().type(nome);
    if (!t) throw std::logic_error(nome);
    return *t;
}

std::unique_ptr<Contract> novo(const char* nome) { return std::make_unique<Contract>(tipo(nome)); }

// The writer declares the schema-instance prefix on the root whatever the members; left out here.
std::string xmlDe(const Contract& c) {
    std::string xml = orbek::test::xmlDoContrato(c);
    const std::string xsi = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    // Only the first declaration is removed. A second one on a nested element would stay in the
    // text and make the comparison fail.
    if (const auto i = xml.find(xsi); i != std::string::npos) xml.erase(i, xsi.size());
    return xml;
}

// Points a client at the fake service with short timeouts, so that a call left without an answer
// fails within seconds. The credential hosts are not set here; the test that sends a secret adds
// them itself.
ClientSettings ajustes(const FakeSoapService& servico) {
    ClientSettings s;
    s.endpoint = servico.endpoint();
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

// The body of a request as sent, from the operation element on.
std::string corpo(const std::string& pedido, const std::string& operacao) {
    // The trailing space keeps an operation from matching a longer name that starts the same way.
    // It relies on the operation element carrying an attribute, which its xmlns declaration
    // provides.
    const auto i = pedido.find("<" + operacao + " ");
    const auto f = pedido.find("</" + operacao + ">");
    // If either tag is missing the whole request comes back, so the failed comparison prints what
    // was really sent.
    if (i == std::string::npos || f == std::string::npos) return pedido;
    // The closing tag is the operation's name plus three characters, "</" and ">", which the
    // length has to include.
    return pedido.substr(i, f + operacao.size() + 3 - i);
}

// Builds a reply body: the Response element in the service namespace, and in it the Result with
// prefix "a" bound to the envelopes' namespace. The inner text must therefore write envelope
// members as "a:Status" and so on, and bind a further prefix itself for members of any other
// namespace.
std::string resultado(const std::string& operacao, const std::string& interior) {
    return "<" + operacao + "Response xmlns=\"" + kService + "\"><" + operacao + "Result xmlns:a=\"" + kDc +
           "ZEZ.WebService\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + interior + "</" + operacao +
           "Result></" + operacao + "Response>";
}

// Arguments of a call (moved in: a value may own contracts).
template <class... A>
std::vector<Argument> argumentos(A&&... a) {
    // The vector is filled by push_back because a braced list offers its elements only as const,
    // which forces a copy, and a contract held by unique_ptr cannot be copied. The fold keeps the
    // arguments in the order given.
    std::vector<Argument> v;
    (v.push_back(std::forward<A>(a)), ...);
    return v;
}

}  // namespace

TEST(SoapNFe, ModuleDeclaresTheInterfaceContractsAndArraysOfItsTables) {
    const Summary s = moduloNFe().summary();
    EXPECT_EQ(s.interfaces, 1);
    EXPECT_EQ(s.operations, 34);
    EXPECT_EQ(s.classes, 87);  // 38 shared, 8 envelopes, 5 pages and 36 contracts of its own
    EXPECT_EQ(s.elementClasses, 87);
    EXPECT_EQ(s.arrays, 30);
    EXPECT_EQ(s.registeredParameters, 48);
    const InterfaceDesc* i = moduloNFe().interface("INFe");
    ASSERT_TRUE(i);
    for (const OperationDesc* op : i->operations) {
        EXPECT_EQ(op->returnName, op->name + "Result");
        // Asserted, not just expected, because the next line goes through the contract pointer,
        // which has a meaning only for results of this kind.
        ASSERT_EQ(op->result.kind, Kind::Contract) << op->name;
        EXPECT_EQ(op->result.contract->ns.path, "ZEZ.WebService") << op->name;
    }
    // The shared contracts, each in its namespace under its XML name, element class by that name.
    const std::pair<const char*, const char*> compartilhados[] = {
        {"Anexo2", "Dominio.ObjetosDeValor.Embarcador.Carga"}, {"Localidade2", "Dominio.ObjetosDeValor"},
        {"MesoRegiao2", "Dominio.ObjetosDeValor.WebService"}, {"Pessoa2", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
        {"RetornoOfboolean2", "ZEZ.WebService"}, {"ValePedagio2", "Dominio.ObjetosDeValor.MDFe"},
        {"Viagem2", "Dominio.ObjetosDeValor.Embarcador.Carga"}};
    for (const auto& [classe, caminho] : compartilhados) {
        const TypeDesc& t = tipo(classe);
        EXPECT_EQ(t.ns.path, caminho) << classe;
        // The comparison is by address: the class name and the XML name must lead to the very same
        // descriptor, not to two equal ones.
        EXPECT_EQ(moduloNFe().type(t.xmlName), &t) << classe;  // the element class folds into its base
    }
    // Twin names: one XML type, two classes and namespaces.
    EXPECT_EQ(tipo("Empresa").name, "Empresa3");
    EXPECT_EQ(tipo("Empresa2").name, "Empresa4");
    EXPECT_EQ(tipo("NotaFiscal").name, "NotaFiscal3");
    EXPECT_EQ(tipo("NotaFiscal2").name, "NotaFiscal4");
    // The digits of array and item do not run in parallel. ArrayOfNotaFiscal2 holds NotaFiscal3,
    // which is also what plain "NotaFiscal" finds, while ArrayOfNotaFiscal holds NotaFiscal4.
    // Pairing them by suffix would pick the type of the wrong namespace.
    const ArrayDesc* notas2 = moduloNFe().array("ArrayOfNotaFiscal2");
    ASSERT_TRUE(notas2);
    EXPECT_EQ(notas2->xmlName, "ArrayOfNotaFiscal");
    EXPECT_EQ(notas2->item.contract, &tipo("NotaFiscal3"));
    EXPECT_EQ(moduloNFe().array("ArrayOfNotaFiscal")->item.contract, &tipo("NotaFiscal4"));
    // The company certificate's password is the module's one secret member.
    int segredos = 0;
    // Both company types are counted, so a secret mark on the twin would raise the sum to 2; the
    // check after it settles which of the two carries it.
    for (const TypeDesc* t : {&tipo("Empresa3"), &tipo("Empresa4")})
        for (const MemberDesc& m : t->members) segredos += m.secret ? 1 : 0;
    EXPECT_EQ(segredos, 1);
    EXPECT_TRUE(tipo("Empresa4").members[static_cast<std::size_t>(tipo("Empresa4").memberIndex("SenhaCertificado"))].secret);
}

TEST(SoapNFe, MembersTravelInWireOrderInTheirOwnNamespaces) {
    const Namespaces ns;
    // Set in the other order, written in property order.
    auto pessoa = novo("Pessoa2");
    pessoa->set("RazaoSocial", "Frigorífico Brevok");
    pessoa->set("CPFCNPJ", "12345678000195");
    const std::string pessoas = kDc + "Dominio.ObjetosDeValor.Embarcador.Pessoas";
    EXPECT_EQ(xmlDe(*pessoa), "<Pessoa xmlns=\"" + pessoas +
                                  "\"><CPFCNPJ>12345678000195</CPFCNPJ><RazaoSocial>Frigorífico Brevok</RazaoSocial></Pessoa>");

    // An array of text: items "string" of the arrays namespace.
    auto operacao = novo("TipoOperacao2");
    Array cnpjs;
    cnpjs.emplace_back("11111111000191");
    cnpjs.emplace_back("22222222000191");
    // The array is moved into the value, so cnpjs must not be used after this line.
    operacao->set("CNPJsDaOperacao", Value(std::move(cnpjs)));
    EXPECT_EQ(xmlDe(*operacao), "<TipoOperacao xmlns=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Carga\">"
                                "<CNPJsDaOperacao><string xmlns=\"" + kArrays + "\">11111111000191</string><string xmlns=\"" +
                                    kArrays + "\">22222222000191</string></CNPJsDaOperacao></TipoOperacao>");

    // Both NotaFiscal types and both Empresa types in their own namespaces.
    auto n4 = novo("NotaFiscal4");
    n4->set("Chave", "K4");
    auto n3 = novo("NotaFiscal3");
    n3->set("Chave", "K3");
    // The two texts share the root element's name and differ in the namespace alone, which is all
    // that tells a reader of the XML which of the two types it has.
    EXPECT_EQ(xmlDe(*n4), "<NotaFiscal xmlns=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.NFe\"><Chave>K4</Chave></NotaFiscal>");
    EXPECT_EQ(xmlDe(*n3), "<NotaFiscal xmlns=\"" + kDc + "Dominio.ObjetosDeValor.WebService.Carga\"><Chave>K3</Chave></NotaFiscal>");

    auto pedido = novo("Pedido2");
    auto responsavel = novo("Empresa4");
    responsavel->set("CNPJ", "33333333000191");
    auto transportadora = novo("Empresa3");
    transportadora->set("CNPJ", "44444444000191");
    // Each value takes over the contract it is given, so the companies are filled in before they
    // are handed to the order.
    pedido->set("EmpresaResponsavel", Value(std::move(responsavel)));
    pedido->set("TransportadoraEmitentePedido", Value(std::move(transportadora)));
    Array notas;
    // n3 gives up its contract here, which is why its own XML is compared further up, before this
    // line.
    notas.emplace_back(std::move(n3));
    pedido->set("NotasFiscais", Value(std::move(notas)));
    const std::string carga = kDc + "Dominio.ObjetosDeValor.WebService.Carga";
    const std::string xml = xmlDe(*pedido);
    // The member element belongs to the order and needs no declaration of its own, but CNPJ
    // belongs to the company's namespace and has to declare it. The two companies differ in just
    // that declaration, so these searches would catch a swap of the twin types.
    EXPECT_NE(xml.find("<EmpresaResponsavel><CNPJ xmlns=\"" + kDc + "Dominio.ObjetosDeValor\">33333333000191</CNPJ>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<TransportadoraEmitentePedido><CNPJ xmlns=\"" + pessoas + "\">44444444000191</CNPJ>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<NotasFiscais><NotaFiscal><Chave>K3</Chave></NotaFiscal></NotasFiscais>"), std::string::npos)
        << xml;  // items of the array's own namespace, the order's
    (void)ns;
}

TEST(SoapNFe, RegistrationOfParametersFollowsTheirTypes) {
    const InterfaceDesc* i = moduloNFe().interface("INFe");
    ASSERT_TRUE(i);
    // Finds a parameter by operation and name. It throws when either is missing, so the reference
    // it returns refers to a descriptor of the module and needs no further check.
    const auto parametro = [&](const char* op, const char* nome) -> const ParamDesc& {
        const OperationDesc* o = i->operation(op);
        if (!o) throw std::logic_error(op);
        for (const ParamDesc& p : o->params)
            if (p.name == nome) return p;
        throw std::logic_error(nome);
    };
    const ParamDesc& arquivo = parametro("EnviarXMLNotaFiscal", "arquivo");
    EXPECT_TRUE(arquivo.registered);
    EXPECT_EQ(arquivo.flags, 0u);  // not nillable
    ASSERT_TRUE(arquivo.ns);
    EXPECT_EQ(arquivo.ns->role, NsRef::Message);
    const ParamDesc& inicio = parametro("BuscarCanhotosAvulsos", "inicio");
    // The integer inicio and the decimal taraContainer go without a registration, while the byte
    // stream arquivo above has one.
    EXPECT_FALSE(inicio.registered);
    EXPECT_EQ(inicio.flags, 0u);
    const ParamDesc& tara = parametro("EnvioNFeColeta", "taraContainer");
    EXPECT_FALSE(tara.registered);
    const ParamDesc& lacres = parametro("EnvioNFeColeta", "listaLacres");
    // A list of text names its items "string" and lives in the arrays namespace, which is what the
    // request text in the call test relies on.
    EXPECT_EQ(lacres.itemName, "string");
    EXPECT_EQ(lacres.ns->role, NsRef::Arrays);
    const ParamDesc& protocolo = parametro("ExcluirNotaFiscalPorChave", "protocolo");
    EXPECT_EQ(protocolo.flags, 4u);
    EXPECT_EQ(protocolo.ns->path, "Dominio.ObjetosDeValor.WebService.Carga");
    const ParamDesc& entrega = parametro("EnviarImagemCanhoto", "dataEntregaNotaCliente");
    EXPECT_TRUE(entrega.registered);
    EXPECT_EQ(entrega.flags, 4u);
}

TEST(SoapNFe, CallsWriteTheirParametersAsTheServiceReadsThem) {
    FakeSoapService servico;
    // Answers are filed under the full action, service namespace + "INFe/" + operation. A reply
    // holding just a Status is enough here, because this test looks only at the requests.
    for (const char* op : {"BuscarCanhotosNotasFiscaisDigitalizados", "ExcluirNotaFiscalPorChave", "EnvioNFeColeta",
                           "EnviarXMLNotaFiscal"})
        servico.answer(kService + "INFe/" + op, resultado(op, "<a:Status>true</a:Status>"));
    Client cliente(moduloNFe(), "INFe", ajustes(servico));

    // Integer parameters are always written, 0 included (given or not).
    cliente.call("BuscarCanhotosNotasFiscaisDigitalizados", argumentos(Argument{"inicio", Value(std::int32_t{0})}));
    // No protocol object: an explicit nil, and the key still written.
    cliente.call("ExcluirNotaFiscalPorChave", argumentos(Argument{"chaveNFe", "35240112345678000195550010000000011000000010"}));
    Array lacres, chaves;
    for (const char* l : {"L1", "L2", "L3"}) lacres.emplace_back(l);
    for (const char* c : {"C2", "C1"}) chaves.emplace_back(c);
    // numeroContainer is left out of this call, so the request must show it as an explicit nil
    // between numeroOS and taraContainer.
    std::vector<Argument> coleta;
    coleta.push_back({"numeroOS", "OS-9"});
    coleta.push_back({"taraContainer", Value(Decimal{"2250.50"})});
    coleta.push_back({"listaLacres", Value(std::move(lacres))});
    coleta.push_back({"listaChaves", Value(std::move(chaves))});
    cliente.call("EnvioNFeColeta", coleta);
    cliente.call("EnviarXMLNotaFiscal", argumentos(Argument{"arquivo", Value(Bytes{'<', 'x', '/', '>'})}));

    const auto pedidos = servico.requests();
    // Stops the test if a request is missing, since the checks below index the list in the order
    // of the four calls.
    ASSERT_EQ(pedidos.size(), 4u);
    // Completes an element's opening tag and closes it at once. The xsi prefix is declared outside
    // the part that corpo cuts out, so no declaration of it is expected in the compared text.
    const std::string nil = " xsi:nil=\"true\"/>";
    EXPECT_EQ(corpo(pedidos[0].body, "BuscarCanhotosNotasFiscaisDigitalizados"),
              "<BuscarCanhotosNotasFiscaisDigitalizados xmlns=\"" + kService +
                  "\"><inicio>0</inicio><limite>0</limite></BuscarCanhotosNotasFiscaisDigitalizados>");
    EXPECT_EQ(corpo(pedidos[1].body, "ExcluirNotaFiscalPorChave"),
              "<ExcluirNotaFiscalPorChave xmlns=\"" + kService + "\"><protocolo xmlns=\"" + kDc +
                  "Dominio.ObjetosDeValor.WebService.Carga\"" + nil +
                  "<chaveNFe>35240112345678000195550010000000011000000010</chaveNFe></ExcluirNotaFiscalPorChave>");
    // The arrays' elements in the arrays namespace, their items inheriting it; the byte stream in
    // the message namespace.
    const std::string a = " xmlns=\"" + kArrays + "\">";
    // The decimal keeps its trailing zero, 2250.50, and the keys keep the order they were added
    // in, C2 before C1; nothing is normalized or sorted on the way out.
    EXPECT_EQ(corpo(pedidos[2].body, "EnvioNFeColeta"),
              "<EnvioNFeColeta xmlns=\"" + kService + "\"><numeroOS>OS-9</numeroOS><numeroContainer" + nil +
                  "<taraContainer>2250.50</taraContainer><listaLacres" + a +
                  "<string>L1</string><string>L2</string><string>L3</string></listaLacres><listaChaves" + a +
                  "<string>C2</string><string>C1</string></listaChaves></EnvioNFeColeta>");
    // The bytes travel as base64: the first three, "<x/", become PHgv, and the one left over, ">",
    // becomes Pg and is padded with "==" to a full group of four.
    EXPECT_EQ(corpo(pedidos[3].body, "EnviarXMLNotaFiscal"),
              "<EnviarXMLNotaFiscal xmlns=\"" + kService +
                  "\"><arquivo xmlns=\"http://schemas.microsoft.com/Message\">PHgvPg==</arquivo></EnviarXMLNotaFiscal>");
    // The header's value includes the double quotes, so they are part of the expected text.
    EXPECT_EQ(pedidos[3].header("SOAPAction"), "\"" + kService + "INFe/EnviarXMLNotaFiscal\"");
}

TEST(SoapNFe, RepliesBecomeTheirEnvelopes) {
    FakeSoapService servico;
    // Objeto's member uses a second prefix because the nested contract lives in another namespace
    // than the envelope around it.
    servico.answer(kService + "INFe/BuscarCanhoto",
                   resultado("BuscarCanhoto", "<a:Mensagem>ok</a:Mensagem><a:Objeto xmlns:n=\"" + kDc +
                                                  "Dominio.ObjetosDeValor.Embarcador.NFe\"><n:Arquivo>K9</n:Arquivo></a:Objeto>"
                                                  "<a:Status>true</a:Status>"));
    servico.answer(kService + "INFe/IntegrarNotaFiscal",
                   resultado("IntegrarNotaFiscal", "<a:Status>true</a:Status><a:Objeto>4711</a:Objeto>"));  // out of order
    Client cliente(moduloNFe(), "INFe", ajustes(servico));
    auto canhoto = cliente.call("BuscarCanhoto", argumentos(Argument{"protocolo", Value(std::int32_t{77})}));
    ASSERT_TRUE(canhoto);
    EXPECT_EQ(canhoto->type().name, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2");
    EXPECT_EQ(std::get<std::string>(canhoto->get("Mensagem").data), "ok");
    // Bound by reference because the value owns the nested contract through a unique_ptr, which
    // cannot be copied out.
    const auto& objeto = std::get<std::unique_ptr<Contract>>(canhoto->get("Objeto").data);
    ASSERT_TRUE(objeto);
    // The reply carries no type mark, so the nested contract's type can only have come from what
    // the envelope declares for Objeto.
    EXPECT_EQ(objeto->type().name, "CanhotoNotaFiscal2");
    EXPECT_EQ(std::get<std::string>(objeto->get("Arquivo").data), "K9");
    EXPECT_EQ(servico.requests().at(0).header("SOAPAction"), "\"" + kService + "INFe/BuscarCanhoto\"");

    // The call is made with no arguments at all, as only the reading of its reply matters here.
    auto integrada = cliente.call("IntegrarNotaFiscal", {});
    ASSERT_TRUE(integrada);
    EXPECT_EQ(integrada->type().name, "RetornoOfint2");
    // std::get throws if the value holds another type, so this also checks that the text 4711 was
    // read as a 32-bit integer.
    EXPECT_EQ(std::get<std::int32_t>(integrada->get("Objeto").data), 4711);
    EXPECT_TRUE(std::get<bool>(integrada->get("Status").data));
}

TEST(SoapNFe, TheCertificatePasswordNeverReachesTheLog) {
    FakeSoapService servico;
    servico.answer(kService + "INFe/IntegrarNotaFiscalPorPedido",
                   resultado("IntegrarNotaFiscalPorPedido", "<a:Status>true</a:Status>"));
    ClientSettings s = ajustes(servico);
    // This request carries a secret member, so the loopback host of the fake service is listed as
    // one that may get credentials over plain HTTP.
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    std::string registro;
    // All log texts are joined into one string, so a single search covers them whatever their
    // number. The string is captured by reference and is declared before the client, hence
    // outlives it.
    s.log = [&](std::string_view, const std::string& texto) { registro += texto; };
    Client cliente(moduloNFe(), "INFe", s);
    auto pedido = novo("Pedido2");
    auto empresa = novo("Empresa4");
    empresa->set("CNPJ", "33333333000191");
    empresa->set("SenhaCertificado", "c3rt-s3gr3d0");
    pedido->set("EmpresaResponsavel", Value(std::move(empresa)));
    cliente.call("IntegrarNotaFiscalPorPedido", argumentos(Argument{"Pedido", Value(std::move(pedido))}));
    ASSERT_EQ(servico.requests().size(), 1u);
    EXPECT_NE(servico.requests()[0].body.find("c3rt-s3gr3d0"), std::string::npos);  // the service gets it
    // Finding the company's number shows that the contract did reach the log. Without this check
    // an empty log would satisfy the next line too.
    EXPECT_NE(registro.find("33333333000191"), std::string::npos);
    EXPECT_EQ(registro.find("c3rt-s3gr3d0"), std::string::npos) << registro;
    EXPECT_EQ(cliente.requestText("IntegrarNotaFiscalPorPedido", {}, true).find("c3rt"), std::string::npos);
}
