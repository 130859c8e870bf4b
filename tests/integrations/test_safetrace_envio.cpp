// The traceability export against the database: one loading list of two orders of one customer
// group (the first with two boxes behind one slaughtered quarter, the second without boxes), the
// orders built, stored and sent through the stand-in library, the settings checked first, and a
// failure marking the list pending with a notification queued inside the caller's transaction.
#include "integrations/traceability/safetrace_biblioteca.h"
#include "integrations/traceability/u_safetrace.h"
#include "platform/net/http_client.h"
#include "platform/records/encoding.h"
#include "platform/ui/messages.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/safetrace_fake/biblioteca_fake.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::safetrace;

namespace {

// Keys are passed to the export as double. The list and its first order share the number 71650001,
// so a check on that number alone does not tell which of the two was used. The SQL below repeats
// it as a literal, so these constants cannot change alone.
constexpr double kRomaneioST = 71650001;
constexpr double kPedido1ST = 71650001;  // customer active, two boxes
constexpr double kPedido2ST = 71650002;  // customer inactive of the active group, no boxes
// Stored further down with a blank on each side, while the library must receive it exactly as
// written here. Tests also search messages for it.
constexpr const char* kSenhaST = "s3nh@-SafeTrace";

void executaST(const std::string& sql) { bancoIntegracoes().execute(sql); }

// Counts a piece in a text. The piece comes first and the text second; swapping them compiles and
// would usually give 0.
int contaSafeTrace(const std::string& trecho, const std::string& texto) {
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

std::string erroDeST(const std::function<void()>& f) { return mensagemSafeTrace(f); }

}  // namespace

// The list's data, written inside the test's transaction (taken back when the test ends).
struct SafeTraceEnvio : ::testing::Test, BibliotecaFakeSafeTrace {
    net::Settings anteriores = net::defaultSettings();
    // Stands in for the message boxes, so that a test can check that the export raised its error
    // without showing one.
    ui::ScriptedDialogs caixas;

    // The library is loaded and given a successful answer first. The integration start then opens
    // the transaction that dados() writes in, so dados() comes last.
    void SetUp() override {
        std::string erro;
        ASSERT_TRUE(carrega(erro)) << erro;
        defineResposta("OK");
        net::Settings s = iniciaTesteIntegracao();
        // The service address written by dados() is plain http, which is refused unless its host
        // is on this list.
        s.plainHttpCredentialHosts = {"127.0.0.1", "safetrace.test"};
        net::setDefaultSettings(s);
        dados();
    }
    void TearDown() override {
        auto& b = bancoIntegracoes();
        if (b.InTransaction()) b.Rollback();
        net::setDefaultSettings(anteriores);
        descarrega();
    }

    // Writes one full chain from the purchase of cattle to the orders. Rows that others point at
    // go in first. No row goes into the loading list table: the list exists as the number carried
    // by its two orders.
    static void dados() {
        executaST("update orbek_fis.empresa set sif = '1234' where codigo_empresa = 1");
        // The row may or may not be there already, so it is created when absent and the update
        // after it sets the values in both cases.
        executaST("insert into orbek_ven.parametros (codigo_empresa) values (1) on conflict do nothing");
        // The user name is stored with blanks around it on purpose; the library is expected to
        // receive "usuario.st".
        executaST("update orbek_ven.parametros set integra_safe_trace = 1, url_safe_trace = 'http://safetrace.test/ws',"
                " usuario_safe_trace = '  usuario.st  ', destinatario_safe_trace = 'rastreio@frigorifico.test',"
                " id_auto_texto_safe_trace = 71650001 where codigo_empresa = 1");
        executaST(std::string("insert into orbek_ven.parametros_safe_trace_senha values (1, ' ") + kSenhaST +
                " ') on conflict (codigo_empresa) do update set senha_safe_trace = excluded.senha_safe_trace");
        executaST("insert into orbek.processo_notificacao values (71650001, 'Safe Trace', 'avisos@frigorifico.test')");
        // The template holds the marker that the export replaces with the list number. The
        // provider's answer is added after the text, so "falhou: " ends in a blank to keep the two
        // apart.
        executaST("insert into orbek.auto_texto values (71650001, 71650001, 'Safe Trace: falha',"
                " 'O romaneio <sequencial_romaneio> falhou: ')");
        // The customer group: the active head office and an inactive branch.
        executaST("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, ativo_safe_trace) values"
                " (71650001, 'Atacado Central', '11.222.333/0001-81', 1),"
                " (71650002, 'Atacado Filial', '11.222.333/0002-62', 0)");
        // This links the inactive branch to the head office. Through it the branch's order belongs
        // to an active group, which is why it is built and stored although it is not sent.
        executaST("update orbek_fin.cliente set cgc_matriz = '11.222.333/0001-81' where codigo_cliente = 71650002");
        // The slaughter behind the boxes.
        executaST("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values (71650001, 'João Pecuarista',"
                " '123.456.789-09')");
        executaST("insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf, latitude, longitude) values"
                " (71650001, 71650001, 'Rondonópolis', 'MT', '-16.4673', '-54.6372')");
        // The postal code joins the property to its city, so the property's row must carry the
        // same text. The city, state and coordinates in the XML come by this way.
        executaST("insert into orbek_fin.cep (cep, codigo_cidade, logradouro) values ('78799-165', 71650001, 'Estrada')");
        executaST("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, numero_car,"
                " nirf) values (71650001, 71650001, 'Fazenda Santa Fé', '78799-165', 'MT-5107602-ABC', '1234567-8')");
        executaST("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_propriedade_rural,"
                " id_entidade_proprietario) values (71650001, 1, 71650001, 71650001)");
        executaST("insert into orbek_pec.grupo_especie (id_grupo_especie, descricao) values (71650001, 'BOVINO')");
        executaST("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo, id_grupo_especie) values"
                " (71650001, 'BOI GORDO', 'M', 71650001)");
        // Two receipts belong to the same purchase, with different notes and transit permits. The
        // expected XML carries those of the second, 556 and GTA-078, so this pair fixes which
        // receipt is chosen.
        executaST("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, numero_nota_produtor,"
                " numero_gta) values (71650001, 71650001, 555, 'GTA-077'), (71650002, 71650001, 556, 'GTA-078')");
        executaST("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
                " id_especie_gado) values (71650001, 71650001, 71650001)");
        executaST("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, sequencia, data)"
                " values (71650001, 71650001, 1, 12, '2026-12-01 06:00:00')");
        // The two sides have different weights, so the XML shows which was read: the quarter added
        // below is of side 1 and must give 140.500, not 139.750.
        executaST("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2) values"
                " (71650001, 71650001, 140.5, 139.75)");
        executaST("insert into orbek_pec.qualidade_carcaca values (71650001, 'MEDIANA')");
        executaST("insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem,"
                " sequencia_abate, id_especie, id_qualidade, qtde_dentes) values"
                " (71650001, 71650001, 71650001, 33, 71650001, 71650001, 4)");
        executaST("insert into orbek_pec.quarteio values (71650001, 71650001, '1')");
        // Deboning: the quarter lot into production order 71650001, whose table made the boxes.
        executaST("insert into orbek_pcp.familia values (71650001, 'TRASEIRO')");
        // The SIF codes differ at each place they are stored: production order, receipt item,
        // quarter lot and box. The value found in the result tells which source was used.
        executaST("insert into orbek_pcp.ordem_producao values (71650001, 1, '2026-11-30 00:00:00', 'SIF-OP')");
        executaST("insert into orbek_pcp.tabela_pcp values (71650001, 71650001, 71650001)");
        executaST("insert into orbek_ven.item_recepcao_produto (id_item_recepcao_produto, data_abate, sif) values (71650001, '2026-11-28 00:00:00', 'SIF-REC')");
        // This lot is the quarter itself, the raw material. The deboning row after it ties the lot
        // to production order 71650001, and through that order's table the boxes lead back to the
        // animal.
        executaST("insert into orbek_pcp.lote_entrada (id_lote_entrada, id_quarteio, codigo_sif) values"
                " (71650010, 71650001, 'SIF-Q')");
        executaST("insert into orbek_pec.pesagem_desossa values (71650001, 71650001, 71650010, '2026-12-02 08:00:00')");
        // The description is longer than what is sent: the XML is expected to hold its first 25
        // characters, "PICANHA BOVINA RESFRIADA " with the final blank.
        executaST("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) values"
                " (71650001, 'PIC01', 'PICANHA BOVINA RESFRIADA EMBALADA', '7891234567895')");
        // The product now has two codes, its own bar code and this one for the company. The XML
        // must take this one.
        executaST("insert into orbek_ven.produto_ean values (71650001, 71650001, 1, '13', '7890000000017')");
        // Box 2 was received from outside: no date of its own.
        executaST("insert into orbek_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, peso,"
                " numero_caixa, data_producao, data_abate, codigo_sif, id_palete_embarque, id_item_recepcao_produto)"
                " values (71650021, 71650001, 71650001, 12.5, 'CX-0001', '2026-12-02 10:00:00', '2026-12-01 00:00:00',"
                " 'SIF-CX', 'PAL-9', null),"
                " (71650022, 71650001, 71650001, 1234.5, 'CX-0002', '2026-12-02 10:05:00', null, 'SIF-CX', 'PAL-9',"
                " 71650001)");
        executaST("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa, sequencial_romaneio)"
                " values (71650001, 71650001, 1, 71650001), (71650002, 71650002, 1, 71650001)");
        executaST("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto) values"
                " (71650001, 71650001, 71650001), (71650002, 71650002, 71650001)");
        // Both boxes go to the first order. The second order has an item but no lots, which makes
        // it the order without boxes.
        executaST("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, id_item_pedido,"
                " id_lote_entrada) values (71650001, 71650001, 71650001, 71650021),"
                " (71650002, 71650001, 71650001, 71650022)");
        executaST("insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, numero_nota) values"
                " (71650001, 71650001, 4321), (71650002, 71650002, 4322)");
    }

    // The key is written with no decimals, so the double becomes the plain integer text that the
    // condition needs.
    static std::string xmlPedido(double pedido) {
        return primeiroValor("select xml_remessa from orbek_ven.safetrace_pedido where sequencial_pedido = " +
                             db::fixedNumber(pedido, 0));
    }
    // Gives an empty text when the list has no row, which the tests use to show that nothing was
    // written.
    static std::string situacao() {
        return primeiroValor("select situacao from orbek_ven.safetrace where sequencial_romaneio = 71650001");
    }
    // Counts the notices for the export's table without looking at the list number, so a test that
    // queues a second one expects "2".
    static std::string notificacoes() {
        return primeiroValor("select count(*) from orbek.notificacao where tabela = 'ORBEK_VEN.SAFETRACE'");
    }
    // With grava true the orders are built and stored before they are sent; with false the export
    // sends what is already stored. The XML handed back is dropped, as the tests read the stored
    // one.
    void envia(bool grava = true) {
        std::string xml;
        EnviaSafeTrace(xml, grava, 1, kRomaneioST);
    }
};

TEST_F(SafeTraceEnvio, EachOrderIsBuiltStoredAndOnlyTheActiveCustomersIsSent) {
    ASSERT_NO_THROW(envia());
    // The inactive customer of the active group: built and stored, nothing sent; the list is "E".
    ASSERT_EQ(chamadas(), 1);
    EXPECT_EQ(situacao(), "E");
    EXPECT_EQ(primeiroValor("select (data_envio is not null and usuario_envio = upper(user))::text"
                            " from orbek_ven.safetrace where sequencial_romaneio = 71650001"),
              "true");
    const std::string xml1 = xmlPedido(kPedido1ST), xml2 = xmlPedido(kPedido2ST);
    // The library received Windows-1252 bytes, so they are decoded before the comparison. Equality
    // shows that what was sent is what was stored, and that the one call was for the first order.
    EXPECT_EQ(records::deWindows1252(argumento(1)), xml1);
    EXPECT_EQ(std::string(argumento(0)), "http://safetrace.test/ws");
    EXPECT_EQ(std::string(argumento(2)), "usuario.st");  // trimmed
    EXPECT_EQ(std::string(argumento(3)), kSenhaST);
    EXPECT_EQ(notificacoes(), "0");

    // The order's XML: one pedido, no envelope, its boxes and the animal behind them.
    EXPECT_EQ(xml1.rfind("<?xml version=\"1.0\"?>\n<pedido>", 0), 0u) << xml1;
    EXPECT_EQ(contaSafeTrace("<pedido>", xml1), 1);
    EXPECT_EQ(xml1.find("Envelope"), std::string::npos);
    EXPECT_EQ(xml1.find("Body"), std::string::npos);
    EXPECT_EQ(contaSafeTrace("<caixa>", xml1), 2);
    // Both boxes come from the same production table, so the quarter behind them appears once and
    // not once for each box.
    EXPECT_EQ(contaSafeTrace("<entrada>", xml1), 1);
    // Several of these pieces span many elements, so they check the order of the elements too.
    // Most values trace back to one row of dados(): lot sequence 12, slaughter sequence 33, and
    // 1234.5 kg written as 1,234.500.
    for (const char* parte : {"<tipoProteina>BOVINO</tipoProteina>", "<numeroPedido>71650001</numeroPedido>",
                              "<emailRetorno>rastreio@frigorifico.test</emailRetorno>", "<sifFrigorifico>1234</sifFrigorifico>",
                              "<siglaWebService>SAFETRACE</siglaWebService>",
                              "<codigoProduto>7890000000017</codigoProduto>",  // the company's EAN-13 before the bar code
                              "<nomeProduto>PICANHA BOVINA RESFRIADA </nomeProduto>",
                              "<pesoLiquidoProduto>12.500</pesoLiquidoProduto>",
                              "<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto>", "<idCaixa>CX-0001</idCaixa>",
                              "<dataDesossa>2026-12-02 10:00:00 UTC</dataDesossa>",
                              "<loteDesossa><inter>2026-12-01 UTC</inter></loteDesossa>",
                              "<numeroNota>4321</numeroNota>", "<palete>PAL-9</palete>",
                              "<cnpjDestino>11222333000181</cnpjDestino>",
                              // the input: the quarter of side 1 weighs carcass weight 1
                              "<numeroPedido>71650001</numeroPedido><dataAbate>2026-12-01 06:00:00 UTC</dataAbate>"
                              "<loteAbate>12</loteAbate><sequencialAbateLote>33</sequencialAbateLote><sexo>M</sexo>"
                              "<idBanda>1</idBanda><qtdeDentes>4</qtdeDentes><acabamento>MEDIANA</acabamento>"
                              "<pesoCarcacaQuente>140.500</pesoCarcacaQuente>"
                              "<dataDesossa>2026-12-02 08:00:00 UTC</dataDesossa><loteDesossa>71650001</loteDesossa>"
                              "<nomeQuarto>TRASEIRO</nomeQuarto><sifFrigorifico>1234</sifFrigorifico>",
                              "<razaoSocialPropriedade>João Pecuarista</razaoSocialPropriedade>"
                              "<cnpjPropriedade>12345678909</cnpjPropriedade><ufPropriedade>MT</ufPropriedade>"
                              "<nirfPropriedade>1234567-8</nirfPropriedade>"
                              "<municipioPropriedade>Rondonópolis</municipioPropriedade>"
                              "<latitudePropriedade>-16.4673</latitudePropriedade>",
                              "<CAR>MT-5107602-ABC</CAR><codPropriedade>71650001</codPropriedade>"
                              "<nfPropriedade>556</nfPropriedade><GTA>GTA-078</GTA><sifDesossa>SIF-Q</sifDesossa>"})
        EXPECT_NE(xml1.find(parte), std::string::npos) << parte << "\n" << xml1;

    // The order without boxes: empty protein type, inputs and boxes, nothing of the order before.
    for (const char* parte : {"<tipoProteina></tipoProteina>", "<entradas></entradas>", "<caixas></caixas>",
                              "<numeroPedido>71650002</numeroPedido>"})
        EXPECT_NE(xml2.find(parte), std::string::npos) << parte << "\n" << xml2;
    // The second order is built in the same run right after the first, so a box number found here
    // would mean data carried over.
    EXPECT_EQ(xml2.find("CX-0001"), std::string::npos);
    EXPECT_EQ(contaSafeTrace("<pedido>", xml2), 1);

    // The list's row holds both orders; a second run updates the rows, it adds none.
    const std::string xmlLista = primeiroValor("select xml_remessa from orbek_ven.safetrace where sequencial_romaneio = 71650001");
    EXPECT_EQ(contaSafeTrace("<pedido>", xmlLista), 1);  // one build per order: the last order's romaneio
    // The same list is sent again in the same transaction, where the rows of the first run are
    // already visible.
    ASSERT_NO_THROW(envia());
    EXPECT_EQ(primeiroValor("select count(*) from orbek_ven.safetrace_pedido where sequencial_pedido in (71650001, 71650002)"),
              "2");
    EXPECT_EQ(primeiroValor("select count(*) from orbek_ven.safetrace where sequencial_romaneio = 71650001"), "1");
}

TEST_F(SafeTraceEnvio, WithoutSlaughterRegistrationsTheBoxesDateAndSifComeFromTheRawMaterial) {
    // A plant without slaughter of its own: no registration at all (the rows that point at them
    // are left alone; the test's transaction takes it back).
    executaST("set local session_replication_role = replica");
    // With the role set to replica PostgreSQL does not run the foreign key triggers, so the
    // registration can go while rows that refer to it stay.
    executaST("delete from orbek_pec.registro_abate");
    // Normal checking comes back before the export's code runs; the relaxed role serves the delete
    // alone.
    executaST("set local session_replication_role = origin");
    // Builds the order in memory, without storing or sending it, so the fields can be checked
    // directly.
    const romaneio r = MontaRomaneioSafeTrace(kPedido1ST, kRomaneioST);
    ASSERT_EQ(r.pedidos.size(), 1u);
    const pedido& p = r.pedidos[0];
    ASSERT_EQ(p.caixas.size(), 2u);
    // Made here: its own slaughter date, the production order's SIF.
    EXPECT_EQ(p.caixas[0].loteDesossa.inter, "2026-12-01 UTC");
    EXPECT_EQ(p.caixas[0].sifFrigorifico, "SIF-OP");
    // Received: no date of its own, the receipt item's date and SIF.
    EXPECT_EQ(p.caixas[1].loteDesossa.inter, "2026-11-28 UTC");
    EXPECT_EQ(p.caixas[1].sifFrigorifico, "SIF-REC");
    // Inputs describe the slaughtered animal, so without a registration there are none, and the
    // protein type, which also comes from the animal, stays empty while the boxes are still
    // listed.
    EXPECT_TRUE(p.entradas.empty());
    EXPECT_EQ(p.tipoProteina, "");
}

TEST_F(SafeTraceEnvio, AFalhaAnswerInAnyCaseMarksTheListPendingAndQueuesTheNoticeInsideTheCallersTransaction) {
    // The answer begins in lower case, so the failure has to be recognised whatever the case.
    defineResposta("falha na estrutura do XML");
    const std::string erro = erroDeST([&] { envia(); });
    // The error is the fixed prefix, the provider's answer and the number of the order that
    // failed, in this order.
    EXPECT_EQ(erro, std::string(MsgFalhaEnvio) + "falha na estrutura do XML Pedido: 71650001");
    EXPECT_EQ(situacao(), "P");
    // The caller's transaction is still open: the queue committed nothing of it.
    EXPECT_TRUE(bancoIntegracoes().InTransaction());
    EXPECT_EQ(notificacoes(), "1");
    // Joins the notice to the list's row to check that its key is that row's id. The comparison is
    // turned into text so that it fits in the same line as the other columns.
    const std::string linha = primeiroValor(
        "select n.remetente || '|' || n.destinatario || '|' || n.assunto || '|' || n.mensagem || '|' || n.tipo || '|' ||"
        " n.enviado || '|' || (n.chave = s.id_safetrace::text)::text || '|' || n.id_processo_notificacao"
        "  from orbek.notificacao n join orbek_ven.safetrace s on s.sequencial_romaneio = 71650001"
        " where n.tabela = 'ORBEK_VEN.SAFETRACE'");
    EXPECT_EQ(linha, "avisos@frigorifico.test|rastreio@frigorifico.test|Safe Trace: falha|"
                     "O romaneio 71650001 falhou: falha na estrutura do XML|E|0|true|71650001");
    // Neither the error nor the stored notice may carry the password.
    for (const std::string& t : {erro, linha}) EXPECT_EQ(t.find(kSenhaST), std::string::npos) << t;
    EXPECT_TRUE(caixas.messages().empty());

    // Without a template: the default subject and text, the list number in place.
    executaST("update orbek_ven.parametros set id_auto_texto_safe_trace = null where codigo_empresa = 1");
    defineResposta("FALHA");
    EXPECT_NE(erroDeST([&] { envia(); }).find("FALHA Pedido: 71650001"), std::string::npos);
    // Takes the newest notice, since the first one is still in the table. The sender is null here
    // because it came from the process tied to the template, and it is replaced by a marker so
    // that the null does not empty the whole text.
    EXPECT_EQ(primeiroValor("select assunto || '|' || mensagem || '|' || coalesce(remetente, '<nulo>') from orbek.notificacao"
                            " where tabela = 'ORBEK_VEN.SAFETRACE' order by id_notificacao desc limit 1"),
              "Falha envio/estrutura Integração Safe Trace|Falha ao enviar o XML de Integração Safe Trace para o "
              "romanenio 71650001.FALHA|<nulo>");
}

TEST_F(SafeTraceEnvio, MissingSettingsRaiseTheirTextsWithNothingWritten) {
    // Pairs one change to the settings with the text it must raise. Both null and an empty text
    // count as not filled in.
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"update orbek_ven.parametros set url_safe_trace = null where codigo_empresa = 1", MsgUrlAusente},
        {"update orbek_ven.parametros set usuario_safe_trace = '' where codigo_empresa = 1", MsgUsuarioAusente},
        {"update orbek_ven.parametros_safe_trace_senha set senha_safe_trace = null where codigo_empresa = 1",
         MsgSenhaAusente},
        {"update orbek_ven.parametros set destinatario_safe_trace = null where codigo_empresa = 1",
         MsgDestinatarioAusente},
    };
    for (const Caso& c : casos) {
        // Each case takes away one setting, and the rollback to the savepoint puts it back, so the
        // cases do not add up. A plain rollback would also lose the rows of dados().
        executaST("savepoint caso");
        executaST(c.ajuste);
        EXPECT_EQ(erroDeST([&] { envia(); }), c.mensagem) << c.ajuste;
        // Settings are checked before the first order is built, so there is no stored XML, no row
        // for the list and no notice.
        EXPECT_EQ(primeiroValor("select count(*) from orbek_ven.safetrace_pedido where sequencial_pedido >= 71650001"),
                  "0");
        EXPECT_EQ(situacao(), "");
        EXPECT_EQ(notificacoes(), "0");
        executaST("rollback to savepoint caso");
    }
    EXPECT_EQ(chamadas(), 0);
    // The export off: nothing at all, no error.
    executaST("update orbek_ven.parametros set integra_safe_trace = 0 where codigo_empresa = 1");
    // The helper returns this text when nothing was thrown, so the export ends quietly when it is
    // switched off.
    EXPECT_EQ(erroDeST([&] { envia(); }), "<sem erro>");
    EXPECT_EQ(situacao(), "");
}

TEST_F(SafeTraceEnvio, NoLibraryOrNoStoredXmlFailTheListAndQueueTheNotice) {
    DefineNomeBibliotecaSafeTrace("libNaoExisteSafeTrace.so");
    // The prefix is the same as for a refused answer, but no order number follows, unlike in the
    // test with the "falha" answer.
    EXPECT_EQ(erroDeST([&] { envia(); }), std::string(MsgFalhaEnvio) + MsgBibliotecaAusente);
    EXPECT_EQ(situacao(), "P");
    EXPECT_EQ(notificacoes(), "1");
    // The XML stored before the failure stays.
    EXPECT_NE(xmlPedido(kPedido1ST).find("<pedido>"), std::string::npos);

    // An order to be sent without stored XML is a failure, not a silent success.
    DefineNomeBibliotecaSafeTrace("libFakeDLLSafeTrace.so");
    // The first run stored this order's XML, so it is removed to create the case.
    executaST("delete from orbek_ven.safetrace_pedido where sequencial_pedido = 71650001");
    // Called with false, since a run that stores would build the XML again and hide the case.
    const std::string erro = erroDeST([&] { envia(false); });
    EXPECT_NE(erro.find("não está gravado"), std::string::npos) << erro;
    EXPECT_EQ(chamadas(), 0);
    // One notice from each of the two failures: the second run adds its own and does not replace
    // the first.
    EXPECT_EQ(notificacoes(), "2");
}

namespace {

// Splits the query at each "union all" line and gives one part more than there are separators. The
// 10 is the length of the separator with its line break, and has to change along with it.
std::vector<std::string> partesSafeTrace(const std::string& texto) {
    std::vector<std::string> partes;
    std::string::size_type inicio = 0;
    for (auto at = texto.find("union all\n"); at != std::string::npos; at = texto.find("union all\n", inicio)) {
        partes.push_back(texto.substr(inicio, at - inicio));
        inicio = at + 10;
    }
    partes.push_back(texto.substr(inicio));
    return partes;
}

}  // namespace

TEST_F(SafeTraceEnvio, OnlyALinkPassingTheIdentifierCheckIsSplicedAndPartAStaysLocal) {
    // The link's name becomes part of the SQL text and cannot be a parameter, so anything but a
    // plain identifier is refused: blanks, a second statement, quotes, a dot or a leading digit.
    for (const char* ruim : {"unidade b", "x; drop table orbek_ven.pedido", "\"x\"", "a.b", "1abc"})
        EXPECT_THROW(TextoEntradasSafeTrace(ruim), std::runtime_error) << ruim;
    // An empty name means no linked unit, and the part that reads the other unit is left out.
    const auto local = partesSafeTrace(TextoEntradasSafeTrace(""));
    ASSERT_EQ(local.size(), 2u);  // parts A and C
    const auto ligado = partesSafeTrace(TextoEntradasSafeTrace("safetrace_unidade_b"));
    ASSERT_EQ(ligado.size(), 3u);
    // Adding the link must insert the middle part and leave the other two exactly as they were.
    EXPECT_EQ(ligado[0], local[0]);
    EXPECT_EQ(ligado[2], local[1]);
    EXPECT_EQ(ligado[1].find("orbek_"), std::string::npos) << ligado[1];
    // Part B is part A with each local schema prefix replaced by the link's name, so the two
    // counts have to agree. With the check before it, this shows that no table of part B is still
    // read locally.
    EXPECT_EQ(contaSafeTrace("safetrace_unidade_b.", ligado[1]), contaSafeTrace("orbek_", local[0]));

    // The quarter came from unit B: part B reads B's tables (here a local schema holding a copy
    // whose slaughter lot has another sequence), part A this database's; both inputs are sent.
    executaST("update orbek_pcp.lote_entrada set id_item_recepcao_produto = 71650001 where id_lote_entrada = 71650010");
    executaST("insert into orbek_ven.consistencia_item_recepcao values (71650001, 71650001, 2)");
    // The unit's row holds the name that will be put in front of the tables, so it must equal the
    // name of the schema created next.
    executaST("insert into orbek.unidade values (71650002, 'Unidade B', 2, 'safetrace_unidade_b')");
    // A schema can play the linked unit because both are written as a name and a dot before the
    // table. PostgreSQL creates schemas and tables inside the transaction, so the rollback removes
    // them too.
    executaST("create schema safetrace_unidade_b");
    for (const char* t : {"orbek_pcp.tabela_pcp", "orbek_pcp.familia", "orbek_pcp.ordem_producao", "orbek_pcp.lote_entrada",
                          "orbek_pec.pesagem_desossa", "orbek_pec.quarteio", "orbek_pec.registro_abate",
                          "orbek_pec.carcaca_pesagem", "orbek_pec.qualidade_carcaca", "orbek_pec.especie_gado",
                          "orbek_pec.grupo_especie", "orbek_pec.lote_abate", "orbek_pec.ordem_compra_gado",
                          "orbek_pec.propriedade_rural", "orbek_pec.recebimento_gado", "orbek_pec.item_recebimento_gado",
                          "orbek_ven.entidade", "orbek_fin.cep", "orbek_fin.cidade", "orbek_fis.empresa"}) {
        // Drops the schema from the name, for example "orbek_pcp.familia" becomes "familia".
        // Tables from several schemas end up in one, so their bare names must differ.
        const std::string nome = std::string(t).substr(std::string(t).find('.') + 1);
        // Copies the rows as they are at this moment, without keys or constraints. Changes to the
        // local rows that the copy should hold have to come before this loop.
        executaST("create table safetrace_unidade_b." + nome + " as select * from " + t);
    }
    // Changed in the copy alone, so 99 marks an input read from unit B and 12 one read from this
    // database.
    executaST("update safetrace_unidade_b.lote_abate set sequencia = 99 where id_lote_abate = 71650001");
    const romaneio r = MontaRomaneioSafeTrace(kPedido1ST, kRomaneioST);
    // One input from each database, the local one first. If part B read the local tables by
    // mistake, both would show lot 12.
    ASSERT_EQ(r.pedidos[0].entradas.size(), 2u);
    EXPECT_EQ(r.pedidos[0].entradas[0].loteAbate, "12");
    EXPECT_EQ(r.pedidos[0].entradas[1].loteAbate, "99");
    // The order built next, whose boxes have no linked raw material, reads only this database.
    executaST("update orbek_ven.item_pedido_lote set sequencial_pedido = 71650002, id_item_pedido = 71650002"
            " where id_item_pedido_lote = 71650002");
    // Without a production table the box, now on the second order, leads to no raw material and
    // therefore to no linked unit.
    executaST("update orbek_pcp.lote_entrada set id_tabela_pcp = null where id_lote_entrada = 71650022");
    // Built right after an order that did use the link, so this shows that the link's name is not
    // kept from one order to the next.
    const romaneio r2 = MontaRomaneioSafeTrace(kPedido2ST, kRomaneioST);
    ASSERT_EQ(r2.pedidos[0].caixas.size(), 1u);
    EXPECT_TRUE(r2.pedidos[0].entradas.empty());
}
