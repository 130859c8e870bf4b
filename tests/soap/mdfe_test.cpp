// The MDF-e module: IMDFe's calls through the fake SOAP service, its contracts and pages read and
// written, and the counts of its registrations.
#include <gtest/gtest.h>

#include "soap/modules.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/soap_xml.h"

using namespace orbek::net;
using namespace orbek::net::soap;
using orbek::soap::moduloMDFe;
using orbek::soap::moduloNFe;
using orbek::test::FakeSoapService;

namespace {

const std::string kDcM = "http://schemas.datacontract.org/2004/07/";
const std::string kServicoM = "http://tempuri.org/";

std::unique_ptr<Contract> contrato(const Module& m, const char* nome) {
    const TypeDesc* t = m.type(nome);
    if (!t) throw std::logic_error(nome);
    return std::make_unique<Contract>(*t);
}

ClientSettings ajustesM(const FakeSoapService& servico) {
    ClientSettings s;
    s.endpoint = servico.endpoint();
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

std::string respostaM(const std::string& operacao, const std::string& interior) {
    return "<" + operacao + "Response xmlns=\"" + kServicoM + "\"><" + operacao + "Result xmlns:a=\"" + kDcM +
           "ZEZ.WebService\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + interior + "</" + operacao +
           "Result></" + operacao + "Response>";
}

std::string operacaoM(const std::string& pedido, const std::string& operacao) {
    const auto i = pedido.find("<" + operacao + " ");
    const auto f = pedido.find("</" + operacao + ">");
    if (i == std::string::npos || f == std::string::npos) return pedido;
    return pedido.substr(i, f + operacao.size() + 3 - i);
}

template <class... A>
std::vector<Argument> argsM(A&&... a) {
    std::vector<Argument> v;
    (v.push_back(std::forward<A>(a)), ...);
    return v;
}

}  // namespace

TEST(SoapMDFe, ModuleRegistersWhatItsTablesCount) {
    const Summary s = moduloMDFe().summary();
    EXPECT_EQ(s.interfaces, 1);
    EXPECT_EQ(s.operations, 11);
    EXPECT_EQ(s.arrays + s.enumerations, 49);  // 17 arrays, 32 enumerations
    EXPECT_EQ(s.enumerations, 32);
    EXPECT_EQ(s.classes + s.elementClasses, 94);
    EXPECT_EQ(s.arrayItemNames, 21);
    const InterfaceDesc* i = moduloMDFe().interface("IMDFe");
    ASSERT_TRUE(i);
    std::vector<std::string> nomes;
    for (const OperationDesc* op : i->operations) nomes.push_back(op->name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo",
                                               "BuscarMDFePorProtocolo", "SolicitarEncerramentoMDFePorChaveCTe",
                                               "EnviarArquivoXMLMDFe", "ConsultaStatusMDFePorChaveCTe",
                                               "SolicitarEmissaoMDFe", "BuscarMDFesPorMDFeManual",
                                               "EnviarMDFeAquaviario", "AtualizarSituacaoMDFeAquaviario"}));
    // The twin companies are numbered the other way round than in the NF-e module.
    EXPECT_EQ(moduloMDFe().type("Empresa3")->ns.path, "Dominio.ObjetosDeValor");
    EXPECT_EQ(moduloMDFe().type("Empresa4")->ns.path, "Dominio.ObjetosDeValor.Embarcador.Pessoas");
    EXPECT_EQ(moduloMDFe().type("Empresa2"), moduloMDFe().type("Empresa4"));
}

TEST(SoapMDFe, SharedContractsAndOptionalValuesAreWrittenAlikeAndNeverNil) {
    // One shared contract: the NF-e and MDF-e copies give the same XML for the same values.
    for (const Module* m : {&moduloNFe(), &moduloMDFe()}) {
        auto endereco = contrato(*m, "Endereco2");
        endereco->set("CEP", "78000-000");
        auto cidade = contrato(*m, "Localidade2");
        cidade->set("Descricao", "Cuiabá");
        endereco->set("Cidade", Value(std::move(cidade)));
        endereco->set("Numero", Value());  // nillable: an explicit nil
        EXPECT_EQ(orbek::test::xmlDoContrato(*endereco),
                  "<Endereco xmlns=\"" + kDcM + "Dominio.ObjetosDeValor.Embarcador.Localidade\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><CEP>78000-000</CEP><Cidade><Descricao "
                  "xmlns=\"" + kDcM + "Dominio.ObjetosDeValor\">Cuiabá</Descricao></Cidade><Numero xsi:nil=\"true\"/>"
                  "</Endereco>")
            << m->key();
    }
    // DataAutorizacao and StatusMDFe: absent while unset, their value once set, never nil.
    auto mdfe = contrato(moduloMDFe(), "MDFe2");
    EXPECT_EQ(orbek::test::xmlDoContrato(*mdfe).find("DataAutorizacao"), std::string::npos);
    mdfe->set("DataAutorizacao", Value());
    mdfe->set("StatusMDFe", Value());
    EXPECT_EQ(orbek::test::xmlDoContrato(*mdfe).find("DataAutorizacao"), std::string::npos);
    mdfe->set("DataAutorizacao", Value(DateTime{"2026-12-19T08:00:00"}));
    mdfe->setEnum("StatusMDFe", "Encerrado");
    const std::string xml = orbek::test::xmlDoContrato(*mdfe);
    EXPECT_NE(xml.find("<DataAutorizacao>2026-12-19T08:00:00</DataAutorizacao>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<StatusMDFe>Encerrado</StatusMDFe>"), std::string::npos) << xml;
}

TEST(SoapMDFe, CallsWriteParametersByTheirRegistration) {
    FakeSoapService servico;
    for (const char* op : {"BuscarMDFesPorPeriodo", "AtualizarSituacaoMDFeAquaviario", "EnviarArquivoXMLMDFe"})
        servico.answer(kServicoM + "IMDFe/" + op, respostaM(op, "<a:Status>true</a:Status>"));
    Client cliente(moduloMDFe(), "IMDFe", ajustesM(servico));
    cliente.call("BuscarMDFesPorPeriodo", argsM(Argument{"tipoDocumentoRetorno", Value(EnumValue{1})}));
    cliente.call("AtualizarSituacaoMDFeAquaviario",
                 argsM(Argument{"chaveMDFe", "51241212345678000195580010000000011000000015"},
                       Argument{"statusMDFe", Value(EnumValue{moduloMDFe().enumeration("StatusMDFe")->position("EmEncerramento")})},
                       Argument{"dataEvento", Value(DateTime{"2026-12-19T09:30:00"})}));
    cliente.call("EnviarArquivoXMLMDFe", argsM(Argument{"arquivo", Value(Bytes{'M', 'D', 'F'})}));
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 3u);
    const std::string nil = " xsi:nil=\"true\"/>";
    // Both dates unset: explicit nils; the page edges 0 written "0"; the document kind by name.
    EXPECT_EQ(operacaoM(pedidos[0].body, "BuscarMDFesPorPeriodo"),
              "<BuscarMDFesPorPeriodo xmlns=\"" + kServicoM + "\"><dataInicial" + nil + "<dataFinal" + nil +
                  "<tipoDocumentoRetorno xmlns=\"" + kDcM + "Dominio.ObjetosDeValor.Embarcador.Enumeradores\">PDF"
                  "</tipoDocumentoRetorno><inicio>0</inicio><limite>0</limite></BuscarMDFesPorPeriodo>");
    // The status by name in its namespace; dataEvento a plain element; the unset strings nil.
    EXPECT_EQ(operacaoM(pedidos[1].body, "AtualizarSituacaoMDFeAquaviario"),
              "<AtualizarSituacaoMDFeAquaviario xmlns=\"" + kServicoM +
                  "\"><chaveMDFe>51241212345678000195580010000000011000000015</chaveMDFe><statusMDFe xmlns=\"" + kDcM +
                  "Dominio.Enumeradores\">EmEncerramento</statusMDFe><protocolo" + nil +
                  "<dataEvento>2026-12-19T09:30:00</dataEvento><mensagemRetornoSefaz" + nil + "<motivo" + nil +
                  "</AtualizarSituacaoMDFeAquaviario>");
    EXPECT_EQ(pedidos[1].header("SOAPAction"), "\"" + kServicoM + "IMDFe/AtualizarSituacaoMDFeAquaviario\"");
    EXPECT_EQ(operacaoM(pedidos[2].body, "EnviarArquivoXMLMDFe"),
              "<EnviarArquivoXMLMDFe xmlns=\"" + kServicoM +
                  "\"><arquivo xmlns=\"http://schemas.microsoft.com/Message\">TURG</arquivo></EnviarArquivoXMLMDFe>");
    // An enumeration parameter left out is its first value, never nil.
    EXPECT_NE(cliente.requestText("BuscarMDFes", {}, false).find(">Nenhum</tipoDocumentoRetorno>"), std::string::npos);
}

TEST(SoapMDFe, RepliesAreReadIntoTheirEnvelopesAndPages) {
    FakeSoapService servico;
    const std::string m = kDcM + "Dominio.ObjetosDeValor.WebService.MDFe";
    std::string itens;
    for (int n = 1; n <= 5; ++n)
        itens += "<m:MDFe><m:Numero>" + std::to_string(n) + "</m:Numero><m:Serie>1</m:Serie></m:MDFe>";
    servico.answer(kServicoM + "IMDFe/BuscarMDFes",
                   respostaM("BuscarMDFes", "<a:Objeto xmlns:m=\"" + m + "\"><a:Itens>" + itens +
                                                "</a:Itens><a:NumeroTotalDeRegistro>12</a:NumeroTotalDeRegistro></a:Objeto>"
                                                "<a:Status>true</a:Status>"));
    servico.answer(kServicoM + "IMDFe/ConsultaStatusMDFePorChaveCTe",
                   respostaM("ConsultaStatusMDFePorChaveCTe", "<a:Status>true</a:Status>"));
    servico.answer(kServicoM + "IMDFe/SolicitarEmissaoMDFe",
                   respostaM("SolicitarEmissaoMDFe", "<a:Objeto xmlns:m=\"" + m +
                                                         "\"><m:protocoloMDFeManual>8123</m:protocoloMDFeManual></a:Objeto>"));
    servico.answer(kServicoM + "IMDFe/AtualizarSituacaoMDFeAquaviario",
                   respostaM("AtualizarSituacaoMDFeAquaviario", "<a:Status>true</a:Status>"));
    Client cliente(moduloMDFe(), "IMDFe", ajustesM(servico));

    auto pagina = cliente.call("BuscarMDFes", {});
    ASSERT_TRUE(pagina);
    const auto& objeto = *std::get<std::unique_ptr<Contract>>(pagina->get("Objeto").data);
    EXPECT_EQ(objeto.type().name, "PaginacaoOfMDFeUBGeyIFJ2");
    EXPECT_EQ(std::get<std::int32_t>(objeto.get("NumeroTotalDeRegistro").data), 12);
    const auto& lista = std::get<Array>(objeto.get("Itens").data);
    ASSERT_EQ(lista.size(), 5u);
    for (int n = 0; n < 5; ++n) {
        const auto& mdfe = *std::get<std::unique_ptr<Contract>>(lista[static_cast<std::size_t>(n)].data);
        EXPECT_EQ(std::get<std::int32_t>(mdfe.get("Numero").data), n + 1);
        EXPECT_FALSE(mdfe.stored("Chave"));
    }

    auto status = cliente.call("ConsultaStatusMDFePorChaveCTe", {});
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->stored("Objeto"));
    EXPECT_EQ(status->enumName("Objeto"), "Todos");  // its default, unmarked

    auto emissao = cliente.call("SolicitarEmissaoMDFe", {});
    ASSERT_TRUE(emissao);
    const auto& protocolo = *std::get<std::unique_ptr<Contract>>(emissao->get("Objeto").data);
    EXPECT_EQ(std::get<std::int32_t>(protocolo.get("protocoloMDFeManual").data), 8123);

    auto atualizada = cliente.call("AtualizarSituacaoMDFeAquaviario", {});
    ASSERT_TRUE(atualizada);
    EXPECT_EQ(atualizada->type().name, "RetornoOfboolean2");
}

TEST(SoapMDFe, ANameOutsideItsEnumerationFailsTheRead) {
    FakeSoapService servico;
    servico.answer(kServicoM + "IMDFe/ConsultaStatusMDFePorChaveCTe",
                   respostaM("ConsultaStatusMDFePorChaveCTe", "<a:Objeto>Arquivado</a:Objeto><a:Status>true</a:Status>"));
    Client cliente(moduloMDFe(), "IMDFe", ajustesM(servico));
    try {
        cliente.call("ConsultaStatusMDFePorChaveCTe", {});
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        const std::string texto = e.what();
        EXPECT_NE(texto.find("Arquivado"), std::string::npos) << texto;
        EXPECT_NE(texto.find("StatusMDFe"), std::string::npos) << texto;
    }
}

TEST(SoapMDFe, TheCompanyCertificatePasswordIsBlankedInTheLog) {
    FakeSoapService servico;
    servico.answer(kServicoM + "IMDFe/EnviarMDFeAquaviario", respostaM("EnviarMDFeAquaviario", "<a:Status>true</a:Status>"));
    ClientSettings s = ajustesM(servico);
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    std::string registro;
    s.log = [&](std::string_view, const std::string& texto) { registro += texto; };
    Client cliente(moduloMDFe(), "IMDFe", s);
    auto aquaviario = contrato(moduloMDFe(), "MDFeAquaviario2");
    auto empresa = contrato(moduloMDFe(), "Empresa3");
    empresa->set("SenhaCertificado", "s3nh4-mdfe");
    aquaviario->set("TransportadoraEmitente", Value(std::move(empresa)));
    cliente.call("EnviarMDFeAquaviario", argsM(Argument{"mdfeAquaviario", Value(std::move(aquaviario))}));
    EXPECT_NE(servico.requests().at(0).body.find("s3nh4-mdfe"), std::string::npos);
    EXPECT_EQ(registro.find("s3nh4-mdfe"), std::string::npos);
    EXPECT_NE(registro.find("SenhaCertificado"), std::string::npos);
}
