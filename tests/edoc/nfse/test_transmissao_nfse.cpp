// Service invoices against the manager played on the loopback server: the batch's header by city,
// the RPS layouts, the reading of an answer, the answer's line walk (an RPS already at the manager,
// a line without handle, the key dialog), the resolve in two tries, and the city the discard names.
#include "edoc/nfse/transmissao_nfse.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

using LogNFSe = std::vector<std::pair<std::string, CorLog>>;

bool temLinhaNFSe(const LogNFSe& log, const std::string& parte, CorLog cor) {
    return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
}

std::size_t contaLinhas(const std::vector<std::string>& l, const std::string& valor) {
    return static_cast<std::size_t>(std::count(l.begin(), l.end(), valor));
}

std::string descricaoTesteNFSe(const std::string& s) { return "desc " + s; }

} // namespace

TEST(RegrasNFSe, TheBatchHeaderNamesTheStandardOutsideBirigui) {
    EXPECT_EQ(cabecalhoLoteNFSe("BIRIGUI"), (std::vector<std::string>{"formato=tx2", "nomecidade=BIRIGUI"}));
    EXPECT_EQ(cabecalhoLoteNFSe("Birigui"), (std::vector<std::string>{"formato=tx2", "nomecidade=Birigui"}));
    EXPECT_EQ(cabecalhoLoteNFSe("ARAÇATUBA"),
              (std::vector<std::string>{"formato=tx2", "padrao=TecnoNFSe", "nomecidade=ARAÇATUBA"}));
    EXPECT_EQ(inscricaoMunicipalPrestador(2, "123987"), "555555");
    EXPECT_EQ(inscricaoMunicipalPrestador(1, "123987"), "123987");
}

TEST(RegrasNFSe, TheBiriguiLayoutWritesTitlesOnlyWhenThereAreSeveral) {
    DadosRPS d;
    d.birigui = true;
    d.campos = {{"Numerort", "12"}, {"codigoseriert", "1"}};
    d.servicos = {{{"Quantidade", "1"}, {"Descricao", "Abate"}}, {{"Quantidade", "2"}, {"Descricao", "Desossa"}}};
    d.impressora = "HP Expedicao";
    d.email = {"EmailDestinatario=a@b.com.br", "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 12"};
    struct Caso {
        std::vector<FaturaRPS> faturas;
        std::size_t blocos;
    };
    const Caso casos[] = {{{{"7", "10/01/2027", "100.00"}}, 0},
                          {{{"7", "10/01/2027", "50.00"}, {"8", "10/02/2027", "50.00"}}, 2}};
    for (const Caso& c : casos) {
        d.faturas = c.faturas;
        const std::vector<std::string> l = montarRPS(d);
        EXPECT_EQ(contaLinhas(l, "INCLUIRFATURA"), c.blocos);
        EXPECT_EQ(contaLinhas(l, "SALVARFATURA"), c.blocos);
        EXPECT_EQ(contaLinhas(l, "INCLUIRSERVICO"), 2u);
        ASSERT_GE(l.size(), 5u);
        EXPECT_EQ(l[0], "INCLUIRRPS");
        EXPECT_EQ(l[3], "IMPRESSORA=HP Expedicao");
        EXPECT_EQ(l[4], "SALVARRPS");  // the printer line, then the RPS closes before titles and items
        EXPECT_EQ(l.back(), "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 12");
    }
    // The common layout closes the RPS after the e-mail lines and writes no titles nor items.
    d.birigui = false;
    const std::vector<std::string> l = montarRPS(d);
    EXPECT_EQ(l.back(), "SALVARRPS");
    EXPECT_EQ(contaLinhas(l, "INCLUIRFATURA") + contaLinhas(l, "INCLUIRSERVICO"), 0u);
    // A value with a line break would forge a line of the text.
    d.campos = {{"Observacao", "linha\nSALVARRPS"}};
    EXPECT_THROW(montarRPS(d), ErroManager);
}

TEST(RegrasNFSe, AnAnswerIsReadInTheConsultsOrder) {
    struct Caso {
        const char* resposta;
        const char* situacao;
        double id;
    };
    const Caso casos[] = {
        {"998877|134001|Nota autorizada|AUTORIZADA|S|a@b||19/12/2026 10:00:00|12|1|", "A", 134001},
        {"|134002||REGISTRADA|N||||12|1|", "P", 134002},   // the RPS is at the city: stays in processing
        {"|134003||pendente|N||||12|1|", "P", 134003},
        {"|134004|Dados invalidos|REJEITADA|N||||12|1|", "D", 134004},
        {"1|134005|Cancelada|CANCELADA|N||19/12/2026 11:00:00|19/12/2026 10:00:00|12|1|77", "C", 134005},
    };
    for (const Caso& c : casos) {
        const TRetornoManager r = interpretarRetornoNFSe(c.resposta, "|", descricaoTesteNFSe);
        EXPECT_EQ(r.situacao, c.situacao) << c.resposta;
        EXPECT_EQ(r.id_documento, c.id) << c.resposta;
    }
    EXPECT_EQ(interpretarRetornoNFSe("|134002||REGISTRADA|N||||12|1|", "|", descricaoTesteNFSe).descricaoRetorno, "desc P");
    // An integration id that is not a number, and an exception answer, are refused.
    EXPECT_THROW(interpretarRetornoNFSe("|13x4||AUTORIZADA|", "|", descricaoTesteNFSe), ErroRetornoManager);
    EXPECT_THROW(interpretarRetornoNFSe("EXCEPTION|EspdManNFSeException|falhou", "|", descricaoTesteNFSe), ErroRetornoManager);
}

// ---- Against the manager ----

struct TransmissaoNFSeTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    LogNFSe log;
    std::vector<std::string> chavesPedidas;
    std::unique_ptr<ClienteManager> cliente;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        cliente = std::make_unique<ClienteManager>(http, [this](const std::string& t, CorLog c) { log.emplace_back(t, c); });
        cliente->configurarManager(1);
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    std::unique_ptr<TransmissaoNFSe> transmissao(const std::string& cidade) {
        return std::make_unique<TransmissaoNFSe>(
            *cliente, [this](const std::string& t, CorLog c) { log.emplace_back(t, c); },
            [](double id) { return std::vector<std::string>{"INCLUIRRPS", "idIntegracao=" + std::to_string(static_cast<long long>(id)), "SALVARRPS"}; },
            [this](const std::string& n) { chavesPedidas.push_back(n); }, cidade, "11222333000181");
    }
    NotaSelecionadaNFSe nota(double id, double numero, const char* situacao = "D") {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento)"
                      " values ($1, $2, $3, 1, 'S')",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(numero)});
        return {id, numero, "1", situacao};
    }
    std::string situacao(double id) {
        return valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {db::Value(id)}));
    }
    std::vector<RecordedRequest> em(const std::string& caminho) const { return manager.requisicoes(caminho); }
};

TEST_F(TransmissaoNFSeTest, TheAnswerLinesOfABatch) {
    const auto a = nota(134101, 12), b = nota(134102, 13), c = nota(134103, 14);
    // Line 1: RPS 12 already at the manager (consulted by number and series, no key asked);
    // line 2: no handle (red, skipped); line 3: handle 55 (key asked, resolved with the city).
    manager.respondeUmaVez("EspdManNFSeJaExisteException: RPS ja existe rps(12) série(1)\r\n|sem handle\r\n55|ok");
    manager.respondeUmaVez("998877|134101|Autorizada|AUTORIZADA|S||||12|1|");   // consult of line 1 ...
    // ... its date is missing: refused before a write, red; the note stays in processing.
    manager.respondeUmaVez("OK");                                               // resolve of handle 55
    manager.respondeUmaVez("|134103||REGISTRADA|N||||14|1|");                   // consult by handle
    transmissao("ARAÇATUBA")->transmitirLoteNFSe({a, b, c});

    const auto envios = em(caminho_nfse::kEnvia);
    ASSERT_EQ(envios.size(), 1u);
    const std::string lote = FakeManager::campos(envios[0].body)["arquivo"];
    EXPECT_EQ(lote.rfind("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=ARAÇATUBA\r\nINCLUIRRPS", 0), 0u) << lote;

    const auto consultas = em(caminho_nfse::kConsulta);
    ASSERT_EQ(consultas.size(), 2u);
    EXPECT_NE(consultas[0].target.find("Filtro=cnpj=11222333000181+and+nrps=12+and+serie=1"), std::string::npos)
        << consultas[0].target;
    EXPECT_NE(consultas[1].target.find("Filtro=handle=55"), std::string::npos) << consultas[1].target;
    const auto resolves = em(caminho_nfse::kResolve);
    ASSERT_EQ(resolves.size(), 1u);
    EXPECT_EQ(FakeManager::campos(resolves[0].body)["NomeCidade"], "ARAÇATUBA");
    EXPECT_EQ(FakeManager::campos(resolves[0].body)["Handle"], "55");
    EXPECT_EQ(chavesPedidas, std::vector<std::string>{"14"});  // once, for the handle line only

    EXPECT_TRUE(temLinhaNFSe(log, "sem handle", CorLog::Vermelho));
    EXPECT_TRUE(temLinhaNFSe(log, "não é uma data e hora", CorLog::Vermelho));
    EXPECT_EQ(situacao(134101), "P");
    EXPECT_EQ(situacao(134102), "P");
    EXPECT_EQ(situacao(134103), "P");  // "REGISTRADA": never discarded nor returned to typing
    EXPECT_TRUE(em(caminho_nfse::kDescarta).empty());
}

TEST_F(TransmissaoNFSeTest, BiriguiSendsNoStandardAndAFailedPostLeavesTheNotesInProcessing) {
    const auto a = nota(134111, 21);
    manager.responde(caminho_nfse::kEnvia, "falha", 500);
    EXPECT_THROW(transmissao("BIRIGUI")->transmitirLoteNFSe({a}), ErroManager);
    const auto envios = em(caminho_nfse::kEnvia);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(FakeManager::campos(envios[0].body)["arquivo"].rfind("formato=tx2\r\nnomecidade=BIRIGUI\r\nINCLUIRRPS", 0), 0u);
    EXPECT_EQ(situacao(134111), "P");
}

TEST_F(TransmissaoNFSeTest, TheComposedRpsIsStoredWithTheNoteAndABadTextKeepsTheStoredOne) {
    const auto a = nota(134191, 41), b = nota(134192, 42);
    banco.execute("update orbek_nfe.nota_fiscal set arquivo_tx2 = 'anterior' where id_nota_fiscal = $1", {db::Value(134192.0)});
    auto dados = [](double id) {
        DadosRPS d;
        d.campos = {{"NumeroRps", "41"}, {"idIntegracao", std::to_string(static_cast<long long>(id))}};
        if (id == 134192) d.campos.push_back({"Observacao", "quebra\r\nSALVARRPS"});
        return d;
    };
    manager.respondeUmaVez("");
    TransmissaoNFSe t(
        *cliente, [this](const std::string& tx, CorLog c) { log.emplace_back(tx, c); },
        [&](double id) { return gerarNFSe(id, dados(id)); }, [](const std::string&) {}, "ARAÇATUBA", "11222333000181");
    t.transmitirLoteNFSe({a, b});

    auto arquivo = [this](double id) {
        return valorTeste(banco.execute("select arquivo_tx2 from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {db::Value(id)}));
    };
    // The stored text is the note's own lines, as they went into the batch (without batch lines).
    EXPECT_EQ(arquivo(134191), "INCLUIRRPS\r\nNumeroRps=41\r\nidIntegracao=134191\r\nSALVARRPS");
    const auto envios = em(caminho_nfse::kEnvia);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_NE(FakeManager::campos(envios[0].body)["arquivo"].find(arquivo(134191)), std::string::npos);
    // The note whose text cannot be written keeps its stored text, stays in typing, is not sent.
    EXPECT_EQ(arquivo(134192), "anterior");
    EXPECT_EQ(situacao(134192), "D");
    EXPECT_EQ(FakeManager::campos(envios[0].body)["arquivo"].find("idIntegracao=134192"), std::string::npos);
    EXPECT_TRUE(temLinhaNFSe(log, "NFSe 42", CorLog::Vermelho));
}

TEST_F(TransmissaoNFSeTest, TheResolveInTwoTriesAndTheDiscardNamesTheCompanysCity) {
    const auto achada = nota(134121, 31, "P"), perdida = nota(134122, 32, "P"), rejeitada = nota(134123, 33, "P");
    // 134121: not found by its id, found by number and series, authorised.
    manager.respondeUmaVez("Nenhum registro encontrado");
    manager.respondeUmaVez("998877|134121|Autorizada|AUTORIZADA|S|||19/12/2026 10:00:00|31|1|");
    // 134122: found by neither → typing, nothing discarded.
    manager.respondeUmaVez("Nenhum registro encontrado");
    manager.respondeUmaVez("NENHUM");
    // 134123: rejected → discarded at the manager (handle 77) under the company's city, then typing.
    manager.respondeUmaVez("|134123|Dados invalidos|REJEITADA|N||||33|1|");
    manager.respondeUmaVez("77");
    manager.respondeUmaVez("OK");
    transmissao("ARAÇATUBA")->resolverNFSe({achada, perdida, rejeitada});

    EXPECT_EQ(situacao(134121), "A");
    EXPECT_EQ(valorTeste(banco.execute("select numero_protocolo from orbek_nfe.nota_fiscal where id_nota_fiscal = 134121")), "998877");
    EXPECT_EQ(situacao(134122), "D");
    EXPECT_TRUE(temLinhaNFSe(log, "  NFSe não localizada, envie-a novamente...", CorLog::Preto));
    EXPECT_EQ(situacao(134123), "D");
    const auto descartes = em(caminho_nfse::kDescarta);
    ASSERT_EQ(descartes.size(), 1u);
    EXPECT_EQ(FakeManager::campos(descartes[0].body)["NomeCidade"], "ARAÇATUBA");
    EXPECT_EQ(FakeManager::campos(descartes[0].body)["handle"], "77");
}

TEST_F(TransmissaoNFSeTest, AFailedDiscardKeepsTheNoteAndAnAnswerForAnotherNoteWritesNothing) {
    const auto n = nota(134131, 41, "P");
    nota(134132, 42, "A");
    // The rejected note's handle is not found: the discard fails and the note stays in processing.
    manager.respondeUmaVez("|134131|Dados invalidos|REJEITADA|N||||41|1|");
    manager.respondeUmaVez("NENHUM");
    transmissao("ARAÇATUBA")->resolverNFSe({n});
    EXPECT_EQ(situacao(134131), "P");
    EXPECT_TRUE(temLinhaNFSe(log, "Problemas ao descartar NFse do Manager e-Doc!", CorLog::Vermelho));

    // An answer naming another note is refused.
    manager.respondeUmaVez("|134132|Dados invalidos|REJEITADA|N||||42|1|");
    transmissao("ARAÇATUBA")->resolverNFSe({n});
    EXPECT_EQ(situacao(134131), "P");
    EXPECT_EQ(situacao(134132), "A");
    EXPECT_TRUE(temLinhaNFSe(log, "e não a nota pedida 134131", CorLog::Vermelho));
}

TEST(RegrasNFSe, OnlyAuthorisedOrCancelledNotesAreMailed) {
    EXPECT_EQ(verificaSelecaoReenviarEmailNFSe({}), std::string("Atenção! Selecione uma NFS-e para prosseguir! "));
    EXPECT_EQ(verificaSelecaoReenviarEmailNFSe({{1, 10, "1", "A"}, {2, 11, "1", "C"}}), std::nullopt);
    EXPECT_EQ(verificaSelecaoReenviarEmailNFSe({{1, 10, "1", "A"}, {2, 11, "1", "P"}, {3, 12, "1", "D"}}),
              std::string("Para a(s) NFSe(s) 11, 12 selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                          "e-mail de NFSes Autorizadas ou Canceladas! "));
}

TEST_F(TransmissaoNFSeTest, TheEMailGoesToEachBillingAddressWithTheNotesHandle) {
    nota(134141, 51, "A");
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (134140, 'Cliente Servicos')");
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (134140, 134140, 'FA', 'a@cliente.com.br'), (134141, 134140, 'FA', 'b&c=d@cliente.com.br'),"
                  " (134142, 134140, 'CO', 'comercial@cliente.com.br')");
    manager.respondeUmaVez("88");
    manager.respondeUmaVez("OK,Email enviado");
    manager.respondeUmaVez("88");
    manager.respondeUmaVez("OK,Email enviado");
    EXPECT_TRUE(transmissao("ARAÇATUBA")->enviarEmailNFSe(134141, "Cliente Servicos", "51", 134140));
    const auto emails = em(caminho_nfse::kEmail);
    ASSERT_EQ(emails.size(), 2u);
    auto c = FakeManager::campos(emails[1].body);
    EXPECT_EQ(c["EmailTomador"], "b&c=d@cliente.com.br");  // each value encoded on its own
    EXPECT_EQ(c["Handle"], "88");
    EXPECT_EQ(c["CNPJ"], "11222333000181");
    EXPECT_EQ(c["NomeCidade"], "ARAÇATUBA");
    EXPECT_EQ(c["Assunto"], "Envio de Nota de Serviço Eletronica - 51");
    EXPECT_TRUE(temLinhaNFSe(log, "Email enviado! Nota: 51 ! Destinatário :Cliente Servicos", CorLog::Verde));

    // The handle is not found: a red line, the other address is not tried.
    manager.esquece();
    manager.respondeUmaVez("NENHUM registro");
    EXPECT_FALSE(transmissao("ARAÇATUBA")->enviarEmailNFSe(134141, "Cliente Servicos", "51", 134140));
    EXPECT_TRUE(em(caminho_nfse::kEmail).empty());
    EXPECT_TRUE(temLinhaNFSe(log, "NFSe não encontrada no Manager e-Doc! CNPJ 11222333000181Código Integração: 134141", CorLog::Vermelho));
}

// A city's cancellation is written as the city gives it: its own short protocol, no NF-e key;
// an answer without a readable date is refused before anything is written.
TEST_F(TransmissaoNFSeTest, ACityCancellationIsStoredWithTheCitysProtocol) {
    const auto n = nota(134301, 31, "P");
    manager.respondeUmaVez("1|134301|Cancelada|CANCELADA|N||19/12/2026 11:00:00|19/12/2026 10:00:00|31|1|77");
    transmissao("ARAÇATUBA")->resolverNFSe({n});
    EXPECT_EQ(valorTeste(banco.execute("select situacao || ' ' || numero_protocolo_cancelamento || ' ' ||"
                                       " to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS') from orbek_nfe.nota_fiscal"
                                       " where id_nota_fiscal = 134301")),
              "C 77 19/12/2026 11:00:00");
    const auto m = nota(134302, 32, "P");
    manager.respondeUmaVez("1|134302|Cancelada|CANCELADA|N||amanhã|19/12/2026 10:00:00|32|1|78");
    transmissao("ARAÇATUBA")->resolverNFSe({m});
    EXPECT_EQ(situacao(134302), "P");
    EXPECT_TRUE(temLinhaNFSe(log, "Problemas ao setar a NFSe para Cancelada", CorLog::Vermelho));
}
