// The traceability export's XML writer and its call of the provider's library: the per-order XML
// (one pedido, no envelope), an order without boxes, weights whatever the locale, the library
// looked for only beside the program, the texts reaching it in Windows-1252 (or refused), the
// address rule checked before the call, and the "FALHA" answer in any case.
#include "integrations/traceability/safetrace_biblioteca.h"
#include "integrations/traceability/ws_integracao_safetrace.h"
#include "platform/net/http_client.h"
#include "platform/records/encoding.h"
#include "tests/integrations/safetrace_fake/biblioteca_fake.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <clocale>
#include <functional>
#include <string>

using namespace orbek;
using namespace orbek::safetrace;

namespace {

// Counts a piece of text, moving one character after each hit. Searching for "<pedido>" does not
// count "<pedidos>", because the closing bracket is part of the piece.
int ocorrencias(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// Builds an order with one input and one box. Only some fields are filled, so the expected XML
// also shows what untouched fields give: a preset value for some, an empty element for others.
pedido pedidoComCaixa() {
    pedido p;
    p.tipoProteina = "BOVINO";
    p.numeroPedido = "4711";
    p.emailRetorno = "rastreio@frigorifico.test";
    p.sifFrigorifico = "1234";
    entrada e;
    // The input has an order number of its own, 88, different from the 4711 of the order and the
    // box, so a mix-up between them would show.
    e.numeroPedido = "88";
    e.sexo = "M";
    e.qtdeDentes = 4;
    // Weights are kept as text that is already formatted, so the XML writer has no number format
    // to choose.
    e.pesoCarcacaQuente = FormataPesoSafeTrace(280.25);
    // Fourteen digits do not fit in 32 bits, hence the 64-bit conversion. The second argument is
    // the field's name for the error message.
    e.cnpjFrigorifico = Inteiro64SafeTrace("12345678000195", "cnpjFrigorifico");
    e.nomePropriedade = "Fazenda São José & Filhos";
    p.entradas.push_back(e);
    caixa c;
    c.numeroPedido = "4711";
    c.codigoProduto = Inteiro64SafeTrace("7891234567895", "codigoProduto");
    c.pesoLiquidoProduto = FormataPesoSafeTrace(12.5);
    c.idCaixa = "CX0001";
    c.loteDesossa.inter = "2026-12-01 UTC";
    p.caixas.push_back(c);
    return p;
}

}  // namespace

TEST(SafeTraceXml, PedidoSemEnvelopeComUmPedidoEMembrosNaOrdem) {
    const std::string xml = GeraXMLSafeTrace(pedidoComCaixa());
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<pedido>", 0), 0u) << xml;
    // The last 10 characters are the closing tag's 9 plus the line break, so nothing may follow
    // the order.
    EXPECT_EQ(xml.substr(xml.size() - 10), "</pedido>\n");
    EXPECT_EQ(ocorrencias(xml, "<pedido>"), 1);
    EXPECT_EQ(xml.find("Envelope"), std::string::npos);
    EXPECT_EQ(xml.find("Body"), std::string::npos);
    // Searching for one unbroken run of elements checks their order as well as their presence. The
    // service's short name and the file code 1 were not set by the test, so they come from the
    // type's defaults; the box further down shows 2 in the same way.
    EXPECT_NE(xml.find("<tipoProteina>BOVINO</tipoProteina><numeroPedido>4711</numeroPedido>"
                       "<emailRetorno>rastreio@frigorifico.test</emailRetorno><sifFrigorifico>1234</sifFrigorifico>"
                       "<siglaWebService>SAFETRACE</siglaWebService><entradas><entrada><codigoArquivo>1</codigoArquivo>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<qtdeDentes>4</qtdeDentes>"), std::string::npos);
    EXPECT_NE(xml.find("<pesoCarcacaQuente>280.250</pesoCarcacaQuente>"), std::string::npos);
    EXPECT_NE(xml.find("<cnpjFrigorifico>12345678000195</cnpjFrigorifico>"), std::string::npos);
    // The ampersand is escaped while the accented letters stay as they are in UTF-8.
    EXPECT_NE(xml.find("<nomePropriedade>Fazenda São José &amp; Filhos</nomePropriedade>"), std::string::npos);
    EXPECT_NE(xml.find("<caixas><caixa><codigoArquivo>2</codigoArquivo><numeroPedido>4711</numeroPedido>"
                       "<codigoProduto>7891234567895</codigoProduto><nomeProduto></nomeProduto>"
                       "<pesoLiquidoProduto>12.500</pesoLiquidoProduto><idCaixa>CX0001</idCaixa>"
                       "<dataDesossa></dataDesossa><loteDesossa><inter>2026-12-01 UTC</inter></loteDesossa>"),
              std::string::npos)
        << xml;
}

TEST(SafeTraceXml, PedidoSemCaixasTemElementosVaziosERomaneioSoOsPedidos) {
    pedido vazio;
    vazio.numeroPedido = "4712";
    const std::string xml = GeraXMLSafeTrace(vazio);
    EXPECT_NE(xml.find("<tipoProteina></tipoProteina>"), std::string::npos) << xml;
    // Empty lists still give an opening and a closing tag, so the structure is the same whether or
    // not the order has boxes.
    EXPECT_NE(xml.find("<entradas></entradas><caixas></caixas></pedido>"), std::string::npos) << xml;

    // A loading list puts its orders under one "pedidos" root, with a single XML declaration for
    // all of them.
    romaneio r;
    r.pedidos.push_back(pedidoComCaixa());
    r.pedidos.push_back(vazio);
    const std::string todos = GeraXMLSafeTrace(r);
    EXPECT_EQ(todos.rfind("<?xml version=\"1.0\"?>\n<pedidos><pedido>", 0), 0u) << todos;
    EXPECT_EQ(todos.substr(todos.size() - 11), "</pedidos>\n");
    EXPECT_EQ(ocorrencias(todos, "<pedido>"), 2);
    EXPECT_EQ(todos.find("Envelope"), std::string::npos);
}

TEST(SafeTraceXml, PesosComPontoDecimalEVirgulaDeMilharQualquerQueSejaOLocale) {
    const char* anterior = std::setlocale(LC_NUMERIC, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale is changed.
    const std::string guardado = anterior ? anterior : "C";
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");  // where installed; the format must not follow it
    // The cases include rounding: 0.0004 falls to "0.000", and 999.9996 rises to "1,000.000",
    // which gets its thousands comma only if grouping is done after rounding.
    const struct {
        double peso;
        const char* texto;
    } casos[] = {{12.5, "12.500"},       {1234.5, "1,234.500"}, {0, "0.000"},          {0.0004, "0.000"},
                 {999.9996, "1,000.000"}, {1234567.125, "1,234,567.125"}, {-12.5, "-12.500"}};
    for (const auto& c : casos) EXPECT_EQ(FormataPesoSafeTrace(c.peso), c.texto) << c.peso;
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // loop uses non-fatal checks, so a wrong format does not skip this line.
    std::setlocale(LC_NUMERIC, guardado.c_str());
}

TEST(SafeTraceXml, NumeroDe64BitsRecusaTextoQueNaoEInteiro) {
    EXPECT_EQ(Inteiro64SafeTrace("7891234567895", "codigoProduto"), 7891234567895LL);
    // Empty text, trailing letters, a decimal part and a leading blank are all refused. The last
    // two are cases a lenient conversion would accept in part or in silence.
    for (const char* ruim : {"", "12a", "12.5", " 12"}) {
        try {
            Inteiro64SafeTrace(ruim, "cnpjDestino");
            ADD_FAILURE() << "aceitou '" << ruim << "'";
        } catch (const std::runtime_error& e) {
            // The message must name the field, so that whoever reads it knows which value to
            // correct.
            EXPECT_NE(std::string(e.what()).find("cnpjDestino"), std::string::npos);
        }
    }
}

// The stand-in library beside the test program, kept loaded by the test so its recording survives
// the export's unload.
struct SafeTraceBiblioteca : ::testing::Test, orbek::test::BibliotecaFakeSafeTrace {
    // Taken when the fixture is constructed, before SetUp replaces the process-wide settings, and
    // put back by TearDown.
    net::Settings anteriores = net::defaultSettings();

    void SetUp() override {
        std::string erro;
        // The library must load before anything else. A fatal check here keeps the test body from
        // running without it.
        ASSERT_TRUE(carrega(erro)) << erro;
        net::Settings s = anteriores;
        // Names the hosts that may receive credentials over plain http. The refusal test relies on
        // this list holding these two and not the outside host.
        s.plainHttpCredentialHosts = {"127.0.0.1", "safetrace.test"};
        net::setDefaultSettings(s);
    }
    void TearDown() override {
        net::setDefaultSettings(anteriores);
        descarrega();
    }
};

namespace {

std::string mensagem(const std::function<void()>& f) { return orbek::test::mensagemSafeTrace(f); }

}  // namespace

TEST_F(SafeTraceBiblioteca, TextosChegamEmWindows1252EARespostaVoltaEmUtf8) {
    defineResposta(records::paraWindows1252("Recebido com sucesso, ação 7").c_str());
    std::string resposta;
    ChamaDLLSafeTrace("https://safetrace.example.com/ws", "<pedido>Conceição</pedido>", "usuário", resposta,
                      "S3nh@!");
    EXPECT_EQ(chamadas(), 1);
    EXPECT_EQ(std::string(argumento(0)), "https://safetrace.example.com/ws");
    EXPECT_EQ(std::string(argumento(1)), records::paraWindows1252("<pedido>Conceição</pedido>"));
    // In Windows-1252 "ç" and "ã" take one byte each, so the text is as long as its unaccented
    // form, 26 bytes. In UTF-8 it would be 28.
    EXPECT_EQ(std::string(argumento(1)).size(), std::string("<pedido>Conceicao</pedido>").size());
    EXPECT_EQ(std::string(argumento(2)), records::paraWindows1252("usuário"));
    EXPECT_EQ(std::string(argumento(3)), "S3nh@!");
    EXPECT_EQ(resposta, "Recebido com sucesso, ação 7");
    // An answer counts as a failure when the word appears anywhere in it, in upper or lower case.
    // An empty answer does not count as one.
    EXPECT_FALSE(RespostaFalhaSafeTrace(resposta));
    EXPECT_FALSE(RespostaFalhaSafeTrace(""));
    EXPECT_TRUE(RespostaFalhaSafeTrace("falha ao processar o pedido"));
    EXPECT_TRUE(RespostaFalhaSafeTrace("Estrutura: FaLhA"));
}

TEST_F(SafeTraceBiblioteca, RecusasAntesDaChamadaNaoMostramASenha) {
    const std::string senha = "Segr3d0-Unico";
    // A marker value: if it is still there after the refusals, the calls left the caller's text
    // alone.
    std::string resposta = "anterior";
    // Each row breaks one rule: plain http to an outside host, another scheme, no scheme, and a
    // character that Windows-1252 cannot represent. The piece of text shows which rule refused it.
    const struct {
        const char* endereco;
        const char* xml;
        const char* trecho;
    } casos[] = {
        {"http://safetrace.example.com/ws", "<pedido/>", "https"},  // plain http to an outside host
        {"ftp://safetrace.example.com/ws", "<pedido/>", "Endereço inválido"},
        {"safetrace.example.com", "<pedido/>", "Endereço inválido"},
        {"https://safetrace.example.com/ws", "<pedido>Boi ☺</pedido>", "Windows-1252"},
    };
    for (const auto& c : casos) {
        const std::string m = mensagem([&] { ChamaDLLSafeTrace(c.endereco, c.xml, "usuario", resposta, senha); });
        EXPECT_NE(m.find(c.trecho), std::string::npos) << c.endereco << ": " << m;
        // Each refusal text is searched for the password, since it may be shown to a user or
        // stored.
        EXPECT_EQ(m.find(senha), std::string::npos) << m;
    }
    EXPECT_EQ(chamadas(), 0);
    EXPECT_EQ(resposta, "anterior");
    // http to a loopback or test host the settings name is the local test service: it goes.
    ChamaDLLSafeTrace("http://127.0.0.1:8089/ws", "<pedido/>", "usuario", resposta, senha);
    ChamaDLLSafeTrace("http://safetrace.test/ws", "<pedido/>", "usuario", resposta, senha);
    // Both calls are counted from zero, so each of the two local addresses went through once.
    EXPECT_EQ(chamadas(), 2);
}

TEST_F(SafeTraceBiblioteca, BibliotecaSoNaPastaDoPrograma) {
    std::string resposta;
    // A name that leads out of the program's folder, relative or absolute, gets the same answer as
    // a name that does not exist or an empty one.
    for (const char* nome : {"libNaoExiste.so", "../libFakeDLLSafeTrace.so", "/usr/lib/libFakeDLLSafeTrace.so", ""}) {
        DefineNomeBibliotecaSafeTrace(nome);
        EXPECT_EQ(mensagem([&] { ChamaDLLSafeTrace("https://safetrace.example.com/ws", "<pedido/>", "u", resposta, "s"); }),
                  "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.")
            << nome;
    }
    EXPECT_EQ(chamadas(), 0);
}

TEST_F(SafeTraceBiblioteca, BibliotecaSemEnvioXmlEFalhaDeComunicacao) {
    // This library is found and loaded but lacks the function to call, so the failure is reported
    // as one of communication, not as a library that was not found.
    DefineNomeBibliotecaSafeTrace("libFakeDLLSemEnvio.so");
    std::string resposta = "anterior";
    const std::string m =
        mensagem([&] { ChamaDLLSafeTrace("https://safetrace.example.com/ws", "<pedido/>", "u", resposta, "s"); });
    EXPECT_EQ(m.rfind("Falha na comunicação com o WebService Safe Trace ", 0), 0u) << m;
    // The caller's text also stays as it was when the failure comes after the library was found.
    EXPECT_EQ(resposta, "anterior");
}

// The meat-reader interface is registered for the record only: the library does the talking.
TEST(SafeTraceLeitorCarnes, RegisteredWithoutActionAndRefusedIfCalled) {
    const auto& m = moduloLeitorCarnes();
    const auto* i = m.interface("LeitorCarnesWS");
    ASSERT_NE(i, nullptr);
    // Fatal, since the lines after it look up that one operation and use it.
    ASSERT_EQ(i->operations.size(), 1u);
    const auto* op = i->operation("xml");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(i->action(*op, {}), "");
    net::soap::ClientSettings s;
    s.endpoint = "https://safetrace.test/ws";
    net::soap::Client cliente(m, "LeitorCarnesWS", std::move(s));
    std::vector<net::soap::Argument> args;
    args.push_back({"xml", "<pedido/>"});
    args.push_back({"codigoEmpresa", "1"});
    args.push_back({"senha", "x"});
    // The arguments are complete and the address is well formed, so the exception comes from the
    // interface being registered without a working call. Its type, logic_error, marks a
    // programming mistake and not a network failure.
    EXPECT_THROW(cliente.callValue("xml", args), std::logic_error);
}
