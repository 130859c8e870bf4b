// Voiding number ranges through the manager played on the loopback server: the entry's checks, the
// answers refused and accepted, what is sent (the year's two digits, the CT-e's encoded file) and
// what is stored, and the history lists.
#include "edoc/nfe/inutilizacao_edoc.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test;

namespace {

// Exercises range voiding end to end without a real manager: a fake server answers, and each test
// checks the form it received and the rows left in the shared database. The entry check and the
// answer parser are also called directly, with tables of cases. Elsewhere a test sets the answer
// first, then builds a range with faixa and runs it through dialogo, since the answer must be in
// place before the request goes out. Each test gets a fresh fake server, but the database outlives
// the tests, so stored rows are judged by position, by series or by a count taken beforehand.
struct InutilizacaoTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado simulado{manager};
    db::Database& banco = bancoCompartilhado();
    net::Settings http;

    // The tax id is stored with its punctuation on purpose: the form must carry only the digits,
    // 11222333000181.
    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        banco.execute("update orbek_fis.empresa set cgc = '11.222.333/0001-81' where codigo_empresa = 1");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // Replaces the server's date with 19 December of the given year, so the year sent does not
    // depend on the day the tests run: 2026 goes out as 26.
    InutilizacaoEDoc dialogo(TipoInutilizacao tipo, int ano = 2026) {
        InutilizacaoEDoc d(tipo, http);
        d.dataServidor = [ano] { return db::DateTime::fromDate(ano, 12, 19); };
        return d;
    }
    // Gives a range that passes the NF-e entry check when its numbers are in order, so a test
    // changes only the field it is about. The emitter stays unset, which a CT-e does not accept.
    static FaixaInutilizacao faixa(const char* inicial, const char* final, const char* motivo = "Numeração pulada na emissão") {
        FaixaInutilizacao f;
        f.serie = "1";
        f.inicial = inicial;
        f.final = final;
        f.motivo = motivo;
        f.codigoEmpresa = 1;
        return f;
    }
    // Counts only series 1 and 9, the ones these tests void in, and returns the count as text for
    // comparison before and after a run.
    std::string contagem(const char* tabela) {
        return valorTeste(banco.execute(std::string("select count(*) from ") + tabela + " where serie in ('1', '9')"));
    }
};

TEST_F(InutilizacaoTest, TheEntryChecksInTheirOrder) {
    // The numbers are filled in because the check looks at both ends of the range before the
    // series; otherwise another message would come first.
    FaixaInutilizacao semSerie = faixa("5", "6");
    semSerie.serie = "";
    FaixaInutilizacao cte = faixa("5", "6");
    struct Caso {
        FaixaInutilizacao f;
        TipoInutilizacao tipo;
        std::optional<std::string> aviso;
    } casos[] = {
        {faixa("", ""), TipoInutilizacao::NFe, std::string("O Campo faixa inicial deve ser preenchido!")},
        {faixa("5", ""), TipoInutilizacao::NFe, std::string("O Campo faixa final deve ser preenchido!")},
        {semSerie, TipoInutilizacao::NFe, std::string("O Campo Série deve ser preenchido!")},
        {cte, TipoInutilizacao::CTe, std::string("O Emitente deve ser preenchido!")},
        {faixa("7", "6"), TipoInutilizacao::NFe, std::string("O campo faixa inicial não pode ser maior que o campo faixa final!")},
        {faixa("5", "5"), TipoInutilizacao::NFe, std::nullopt},  // a range of one number
        {faixa("5", "x6"), TipoInutilizacao::NFe, std::string("O Campo faixa final deve conter somente números!")},
        {faixa("5", "6", "Motivo com 14c"), TipoInutilizacao::NFe,
         std::string("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!")},
        {faixa("5", "6", "Motivo com 15ch"), TipoInutilizacao::NFe, std::nullopt},
        // Characters, not bytes: 14 characters with accents are still 14.
        {faixa("5", "6", "Números pulados"), TipoInutilizacao::NFe, std::nullopt},
        {faixa("5", "6", "Número pulado!"), TipoInutilizacao::NFe,
         std::string("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!")},
    };
    // An empty optional means the range is accepted. The reason's limit falls between 14 and 15
    // characters: "Motivo com 14c" is refused and "Motivo com 15ch" passes.
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(verificaFaixaInutilizacao(casos[i].f, casos[i].tipo), casos[i].aviso) << "caso " << i;
}

TEST_F(InutilizacaoTest, AnAnswerIsAcceptedOnlyWhenHomologated) {
    // The last field is the exact protocol when the answer is accepted, but only a fragment of the
    // exception's text when it is refused.
    struct Caso {
        std::string resposta;
        bool aceita;
        std::string protocoloOuErro;
    } casos[] = {
        {"135240000000077|102|,Inutilizacao de numero homologado", true, "135240000000077"},
        {"135240000000077|102|Rejeicao: ja inutilizado, faixa 5, motivo 241", false, "motivo 241"},
        {"135240000000077|102|REJEICAO", false, "135240000000077|102|REJEICAO"},
        {"EXCEPTION|102|x, y, falha do manager", false, "falha do manager"},
        {"135240000000077|241|Um numero da faixa ja foi utilizado", false, "135240000000077|241|Um numero da faixa ja foi utilizado"},
        {"OK|102|sem protocolo", false, "não tem 15 dígitos"},
    };
    for (const Caso& c : casos) {
        try {
            const RetornoInutilizacao r = validaRetornoInutilizacao(c.resposta, TipoInutilizacao::NFe);
            // Reached only when nothing was thrown, so it fails for a refused case that got
            // through; the check in the catch covers the opposite.
            EXPECT_TRUE(c.aceita) << c.resposta;
            EXPECT_EQ(r.protocolo, c.protocoloOuErro);
            EXPECT_EQ(r.mensagem, "Inutilizacao de numero homologado");
        } catch (const ErroManager& e) {
            EXPECT_FALSE(c.aceita) << c.resposta;
            EXPECT_NE(std::string(e.what()).find(c.protocoloOuErro), std::string::npos) << e.what();
        }
    }
    // Here the message has no comma before it and comes back whole, unlike the accepted NF-e
    // answer, whose leading comma is dropped.
    EXPECT_EQ(validaRetornoInutilizacao("135240000000077|102|Inutilizacao homologada", TipoInutilizacao::CTe).mensagem,
              "Inutilizacao homologada");
}

TEST_F(InutilizacaoTest, AVoidingIn2024SendsTheYearAs24AndStoresTheRangeWithItsProtocol) {
    simulado.respostaInutiliza = "135240000000077|102|,Inutilizacao de numero homologado";
    // The leading zeros must disappear: "0005" is sent as "5" and stored as the number 5.
    FaixaInutilizacao f = faixa("0005", "7");
    f.operacao = 0;

    const RetornoInutilizacao r = dialogo(TipoInutilizacao::NFe, 2024).inutiliza(f);

    EXPECT_EQ(r.mensagem, "Inutilizacao de numero homologado");
    const auto pedido = simulado.formularios("/ManagerAPIWeb/nfe/inutiliza").at(0);
    EXPECT_EQ(pedido.campos.at("Ano"), "24");
    EXPECT_EQ(pedido.campos.at("NFIni"), "5");
    EXPECT_EQ(pedido.campos.at("NFFin"), "7");
    EXPECT_EQ(pedido.campos.at("CNPJ"), "11222333000181");
    EXPECT_EQ(pedido.campos.at("Grupo"), "BOAVISTA");
    const auto h = historicoInutilizacao(TipoInutilizacao::NFe, 1);
    // Stops the test before h[0] is read. The new row is expected first, even if the history holds
    // older ones.
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h[0].protocolo, "135240000000077");
    EXPECT_EQ(h[0].inicial, 5);
    EXPECT_EQ(h[0].final, 7);
    EXPECT_EQ(h[0].operacao, 0);
    EXPECT_FALSE(h[0].usuario.empty());  // the server's login
}

TEST_F(InutilizacaoTest, ARefusedAnswerOrAnUnconfiguredCompanyStoresNothing) {
    // The code is 102, as in an accepted answer, so the refusal has to come from the message text.
    simulado.respostaInutiliza = "135260000000077|102|Rejeicao: Numero ja inutilizado, 5, 6";
    const std::string antes = contagem("orbek_mat.inutilizacao_nfe");
    try {
        dialogo(TipoInutilizacao::NFe).inutiliza(faixa("5", "6"));
        ADD_FAILURE() << "aceita";
    } catch (const ErroManager& e) {
        // Searching backwards from position 0 tests for a prefix: the fixed sentence and a line
        // break must open the message.
        EXPECT_EQ(std::string(e.what()).rfind(std::string(kMsgProblemasInutilizar) + "\n", 0), 0u) << e.what();
    }
    FaixaInutilizacao outra = faixa("5", "6");
    outra.codigoEmpresa = 987654;
    EXPECT_THROW(dialogo(TipoInutilizacao::NFe).inutiliza(outra), ErroManager);
    // A range refused by the entry check raises a different exception type from a manager failure.
    EXPECT_THROW(dialogo(TipoInutilizacao::NFe).inutiliza(faixa("6", "5")), AvisoInutilizacao);
    EXPECT_EQ(contagem("orbek_mat.inutilizacao_nfe"), antes);
}

TEST_F(InutilizacaoTest, TheNFSeHistoryShowsOnlyTheCompanysNFSeSeries) {
    // Makes sure the parameters row exists, since the update that follows would otherwise change
    // nothing.
    banco.execute("insert into orbek_ven.parametros (codigo_empresa) values (1) on conflict do nothing");
    banco.execute("update orbek_ven.parametros set serie_nfse = '9' where codigo_empresa = 1");
    simulado.respostaInutiliza = "135260000000078|102|,homologado";
    FaixaInutilizacao nfse = faixa("3", "3");
    nfse.serie = "9";
    dialogo(TipoInutilizacao::NFSe).inutiliza(nfse);
    // A voiding in series 1 for contrast: it must neither reach the NFS-e address nor show up in
    // the NFS-e history.
    dialogo(TipoInutilizacao::NFe).inutiliza(faixa("4", "4"));

    EXPECT_EQ(simulado.formularios("/ManagerAPIWeb/nfse/inutiliza").size(), 1u);
    const auto h = historicoInutilizacao(TipoInutilizacao::NFSe, 1);
    // Without this, an empty history would pass the loop below unchecked.
    ASSERT_FALSE(h.empty());
    for (const auto& x : h) EXPECT_EQ(x.serie, "9");
}

TEST_F(InutilizacaoTest, ACTeVoidingOfACompanyWithoutItsOwnEmitterIsStoredWithoutCompany) {
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values (123200, 'Transportes Rápidos', '99.888.777/0001-66')");
    banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, id_entidade, gerar_conhecimento_transporte)"
                  " values (123200, 123200, 1)");
    // The carrier's tax id differs from the company's, so there is no default emitter and the
    // range must name one itself.
    EXPECT_EQ(emitenteCTePadrao(1), 0);
    simulado.respostaInutiliza = "135260000000079|102|Inutilizacao homologada";
    FaixaInutilizacao f = faixa("10", "12", "CT-e não emitidos");
    f.emitente = 123200;

    const RetornoInutilizacao r = dialogo(TipoInutilizacao::CTe).inutiliza(f);

    EXPECT_EQ(r.mensagem, "Inutilizacao homologada");
    const auto pedido = simulado.formularios("/ManagerAPIWeb/cte/inutiliza").at(0);
    EXPECT_EQ(pedido.campos.at("cnpj"), "99888777000166");
    EXPECT_EQ(pedido.campos.at("CTIni"), "10");
    // The file field is the six lines, encoded, inside the form.
    EXPECT_EQ(FakeManager::decodifica(pedido.campos.at("arquivo")),
              "Ano=26\r\ncnpj=99888777000166\r\nSerie=1\r\nCTIni=10\r\nCTFin=12\r\nJustificativa=CT-e não emitidos");
    // The coalesce turns a null company into a visible marker, so the comparison proves the column
    // is null.
    EXPECT_EQ(valorTeste(banco.execute("select coalesce(codigo_empresa::text, '<vazio>') from orbek_fis.cte_inutilizacao"
                                       " where id_entidade_emit = 123200")),
              "<vazio>");
    // The row has no company, yet the history finds it when the emitter is given.
    ASSERT_EQ(historicoInutilizacao(TipoInutilizacao::CTe, 1, 123200).size(), 1u);

    // The company's own carrier entity is its default emitter, and its voidings keep the company.
    banco.execute("update orbek_ven.entidade set cpf_cnpj = '11.222.333/0001-81' where id_entidade = 123200");
    EXPECT_EQ(emitenteCTePadrao(1), 123200);
}

} // namespace
