// The NF-e send, resolve and situations against the manager played on the loopback server: the
// selection's limits, the batch and what each answer leaves on a note, the EPEC resend, the
// resolve's refusals and failures, the authorised XML that cannot be fetched, and the writers'
// units of work inside a caller's transaction.
#include "edoc/nfe/transmissao_nfe.h"

#include "edoc/manager/servicos_gerenciador.h"
#include "edoc/manager/tx2.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

// Members are destroyed in reverse order, so the sender goes before the client it was built on,
// and the scripted NF-e manager before the server it is attached to. Keep the declarations in this
// order.
struct TransmissaoNFeTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado nfe{manager};
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    std::vector<std::pair<std::string, CorLog>> log;
    std::unique_ptr<ClienteManager> cliente;
    std::unique_ptr<TransmissaoNFe> t;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        const LogManager registra = [this](const std::string& texto, CorLog cor) { log.emplace_back(texto, cor); };
        cliente = std::make_unique<ClienteManager>(http, registra);
        cliente->configurarManager(1);
        // Replaces the system's composition with the shortest text the strict reader takes:
        // opening, version, key and closing. The key is read from the table at the time of the
        // call, so the text follows the stored row and not the selection.
        t = std::make_unique<TransmissaoNFe>(*cliente, registra, [this](double id) {
            return std::vector<std::string>{"INCLUIR", "versao_A02=4.00", "ID_A03=NFe" + valorTeste(banco.execute(
                                                           "select chave_acesso from orbek_nfe.nota_fiscal where id_nota_fiscal = $1",
                                                           {db::Value(id)})),
                                            "SALVAR"};
        });
        // A send under EPEC needs a reason; the selection check refuses a blank one.
        t->motivo = "Sefaz fora do ar";
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // A note of company 1 with its key (numbers from 122000 on).
    NotaSelecionadaNFe nota(double id, long long numero, const char* situacao = "D", int forma = 1, const char* modelo = "55") {
        // The key is built from the same number, form and model that go in the row, so the two
        // agree unless a test changes one of them on purpose.
        const std::string chave = chaveNFeTeste(numero, forma, modelo);
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, chave_acesso, forma_emissao, modelo, serie) values ($1, $2, $3, 1, 'S', $4, $5, $6, '1')",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(static_cast<double>(numero)),
                       db::Value(chave), db::Value(static_cast<double>(forma)), db::Value(std::string(modelo))});
        // The returned selection repeats what was stored. Tests alter the copy or the row
        // separately to play a screen that is out of date.
        NotaSelecionadaNFe n;
        n.id_nota_fiscal = id;
        n.chave_acesso = chave;
        n.situacao = situacao;
        n.forma_emissao = forma;
        n.tipo_documento = "S";
        n.numero_documento = static_cast<double>(numero);
        return n;
    }
    // The column text is pasted into the query, so it can also be an expression, such as a to_char
    // or two columns joined. A null is read as "<null>" and a missing row as "<sem linha>".
    std::string coluna(double id, const char* c) {
        return valorTeste(banco.execute(std::string("select ") + c + " from orbek_nfe.nota_fiscal where id_nota_fiscal = $1",
                                   {db::Value(id)}));
    }
    // Text and colour must match on the same line; the right text in another colour does not
    // count.
    bool logTem(const std::string& parte, CorLog cor) const {
        return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
    }
    // A Documento left at its defaults answers as authorised, with a protocol. A rejection has to
    // clear the protocol as well as change the situation.
    ManagerNFeSimulado::Documento rejeitada(const char* cstat, const char* motivo) {
        ManagerNFeSimulado::Documento d;
        d.situacao = "REJEITADA";
        d.cstat = cstat;
        d.motivo = motivo;
        d.protocolo = "";
        return d;
    }
};

TEST_F(TransmissaoNFeTest, TheSelectionChecksInTheirOrder) {
    const auto notas = [](std::size_t n, const char* situacao) {
        std::vector<NotaSelecionadaNFe> v(n);
        for (auto& x : v) x.situacao = situacao;
        return v;
    };
    // This selection breaks two rules at once, the limit and the situation, so the message
    // returned tells which of them is checked first.
    auto cinquentaUmaComUmaEmProcessamento = notas(51, "D");
    cinquentaUmaComUmaEmProcessamento[3].situacao = "P";
    auto envioMisto = notas(3, "D");
    envioMisto[2].situacao = "A";
    const TFormaEmissao normal{}, epec{4, "EPEC"};
    // An empty aviso means the selection is accepted; otherwise it holds the one message expected.
    struct Caso {
        std::vector<NotaSelecionadaNFe> selecao;
        char operacao;
        TFormaEmissao forma;
        std::string motivo;
        std::optional<std::string> aviso;
    };
    // The limit lies between the 50 accepted and the 51 refused. For EPEC a reason of two spaces
    // counts as no reason at all.
    const Caso casos[] = {
        {{}, 'E', normal, "", std::string(kMsgSelecioneNota)},
        {notas(50, "D"), 'E', normal, "", std::nullopt},
        // 51 notes are refused on their number, before any situation is looked at.
        {cinquentaUmaComUmaEmProcessamento, 'E', normal, "", std::string(kMsgLimiteEnvio)},
        {notas(51, "P"), 'R', normal, "", std::nullopt},  // the resolve has no limit
        {envioMisto, 'E', normal, "", std::string(kMsgSomenteDigitacao)},
        {notas(2, "D"), 'R', normal, "", std::string(kMsgSomenteProcessamento)},
        {notas(2, "D"), 'E', epec, "  ", std::string(kMsgInformeMotivo)},
        {notas(2, "D"), 'E', epec, "Sefaz fora", std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(validarSelecaoEnvio(casos[i].selecao, casos[i].operacao, casos[i].forma, casos[i].motivo), casos[i].aviso)
            << "caso " << i;
}

TEST_F(TransmissaoNFeTest, FiftyNotesGoInOneBatchAndComeBackAuthorised) {
    std::vector<NotaSelecionadaNFe> selecao;
    // Ids 122000 to 122049 with numbers 5000 to 5049: exactly the limit, and a different key for
    // each note.
    for (int i = 0; i < 50; ++i) selecao.push_back(nota(122000 + i, 5000 + i));
    t->enviarLoteNFe(selecao);
    // Stops the test here if no batch arrived, since the next line reads the first element of the
    // list.
    ASSERT_EQ(nfe.lotes(), 1);
    EXPECT_EQ(nfe.chavesDosLotes()[0].size(), 50u);
    // A single count checks all the columns together: one note with a wrong protocol, date, XML,
    // login or form brings the result below 50.
    const db::Result r = banco.execute(
        "select count(*) filter (where situacao = 'A' and numero_protocolo = '135260000000001'"
        "   and data_autorizacao = timestamp '2026-12-19 10:15:30' and arquivo_nfe like '<nfeProc%</nfeProc>'"
        "   and usuario_transmissao = trim(session_user) and forma_emissao = 1)"
        "  from orbek_nfe.nota_fiscal where id_nota_fiscal between 122000 and 122049");
    EXPECT_EQ(valorTeste(r), "50");
}

TEST_F(TransmissaoNFeTest, EachAnswerLeavesItsSituationOnTheNote) {
    const auto autorizada = nota(122101, 6101);
    const auto recusada = nota(122102, 6102);
    const auto duplicidade = nota(122103, 6103);
    const auto denegada = nota(122104, 6104);
    // The same REJEITADA with two codes. 539 is a fault in the note itself, to be corrected in
    // typing; 204 says that such a note already exists, so returning it to typing could hide an
    // authorisation.
    nfe.define(recusada.chave_acesso, {rejeitada("539", "Rejeição: CNPJ do destinatário inválido")});
    nfe.define(duplicidade.chave_acesso, {rejeitada("204", "Rejeição: Duplicidade de NF-e")});
    ManagerNFeSimulado::Documento g;
    g.situacao = "DENEGADA";
    g.cstat = "302";
    g.motivo = "Uso Denegado";
    nfe.define(denegada.chave_acesso, {g});
    std::vector<NotaSelecionadaNFe> selecao{autorizada, recusada, duplicidade, denegada};
    t->enviarLoteNFe(selecao);

    struct Esperado {
        double id;
        const char* situacao;
        const char* protocolo;
        bool descartada;
    };
    // Only the plain rejection goes back to "D", and only that one is discarded at the manager,
    // which frees the key for another send. The duplicate stays in "P" for a resolve, and the
    // denied note ends in "G" without a protocol.
    const Esperado esperados[] = {{122101, "A", "135260000000001", false},
                                  {122102, "D", "<null>", true},
                                  {122103, "P", "<null>", false},
                                  {122104, "G", "<null>", false}};
    const auto descartadas = nfe.descartadas();
    for (const Esperado& e : esperados) {
        EXPECT_EQ(coluna(e.id, "situacao"), e.situacao) << e.id;
        EXPECT_EQ(coluna(e.id, "numero_protocolo"), e.protocolo) << e.id;
        const std::string chave = coluna(e.id, "chave_acesso");
        // Counts instead of just looking for the key, so a note discarded twice would fail as
        // well.
        EXPECT_EQ(std::count(descartadas.begin(), descartadas.end(), chave), e.descartada ? 1 : 0) << e.id;
    }
    EXPECT_EQ(coluna(122101, "to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 10:15:30");
    EXPECT_EQ(coluna(122102, "forma_emissao"), "1");
    // The line of a refusal carries the code before the reason, while that of an authorisation
    // gives the reason alone.
    EXPECT_TRUE(logTem("NFe: 6102 : Código 539  Rejeição: CNPJ do destinatário inválido", CorLog::Vermelho));
    EXPECT_TRUE(logTem("NFe: 6101 : Autorizado o uso da NF-e", CorLog::Verde));
}

TEST_F(TransmissaoNFeTest, ANoteTheAnswerDoesNotNameStaysInProcessing) {
    const auto respondida = nota(122151, 6151);
    const auto esquecida = nota(122152, 6152);
    // The manager gets this key in the batch but leaves it out of its answer to the query.
    nfe.semRetorno = {esquecida.chave_acesso};
    std::vector<NotaSelecionadaNFe> selecao{respondida, esquecida};
    t->enviarLoteNFe(selecao);
    EXPECT_EQ(coluna(122151, "situacao"), "A");
    // No answer is not a refusal: the manager may hold the note, so it stays in "P" and the red
    // line tells the user. Its neighbour in the batch is authorised as usual.
    EXPECT_EQ(coluna(122152, "situacao"), "P");
    EXPECT_TRUE(logTem("NFe 6152: o Manager eDoc não devolveu o retorno desta nota", CorLog::Vermelho));
}

TEST_F(TransmissaoNFeTest, AnEpecAnswerInProcessingIsDiscardedAndSentAgain) {
    // The form has to be 4 both in the note, whose key is built with it, and in the sender's own
    // setting below.
    const auto n = nota(122201, 6201, "D", 4);
    t->forma = {4, "EPEC"};
    ManagerNFeSimulado::Documento recebida = rejeitada("124", "EPEC recebido pelo Sistema de Registro de Eventos");
    recebida.situacao = "RECEBIDA";
    // Answers are used one per send: the first send gets RECEBIDA with code 124, the second the
    // default authorisation.
    nfe.define(n.chave_acesso, {recebida, ManagerNFeSimulado::Documento{}});
    std::vector<NotaSelecionadaNFe> selecao{n};
    t->enviarLoteNFe(selecao);
    EXPECT_EQ(nfe.descartadas(), std::vector<std::string>{n.chave_acesso});
    EXPECT_EQ(nfe.envios(n.chave_acesso), 2);
    const auto pedidos = manager.requisicoes();
    // Searching from the end finds the second send, the one that must carry the extra parameter.
    const auto ultimoEnvio = std::find_if(pedidos.rbegin(), pedidos.rend(), [](const RecordedRequest& r) {
        return r.path == "/ManagerAPIWeb/nfe/envia";
    });
    ASSERT_NE(ultimoEnvio, pedidos.rend());
    // The resend asks the manager to ignore its operating mode. The parameter travels inside the
    // "arquivo" field together with the text.
    EXPECT_NE(FakeManager::campos(ultimoEnvio->body)["arquivo"].find("ignorarmodo=true"), std::string::npos);
    EXPECT_EQ(coluna(122201, "situacao"), "A");
    EXPECT_EQ(coluna(122201, "forma_emissao"), "4");
}

TEST_F(TransmissaoNFeTest, AManagerNumberingNotesItselfStopsTheSendBeforeAnyNoteChanges) {
    // NumeroAutomatico=1 means the manager would number the notes itself, which could not agree
    // with numbers and keys already stored here.
    nfe.configuracao = "ModoOperacao=NORMAL\r\nNumeroAutomatico=1";
    std::vector<NotaSelecionadaNFe> selecao{nota(122301, 6301)};
    try {
        t->enviarLoteNFe(selecao);
        FAIL() << "sent";
    } catch (const ErroManager& e) {
        EXPECT_STREQ(e.what(), kMsgNumeracaoAutomaticaNFe);
    }
    // The configuration is read before the notes are claimed: the note is still in "D" and no
    // batch has left.
    EXPECT_EQ(coluna(122301, "situacao"), "D");
    EXPECT_EQ(nfe.lotes(), 0);
}

TEST_F(TransmissaoNFeTest, AnAuthorisationThatCannotBeReadWritesNothing) {
    const auto n = nota(122311, 6311);
    ManagerNFeSimulado::Documento d;
    // A protocol with letters cannot be taken as a number, although the rest of the answer says
    // authorised.
    d.protocolo = "13526-ABC";
    nfe.define(n.chave_acesso, {d});
    std::vector<NotaSelecionadaNFe> selecao{n};
    EXPECT_THROW(t->enviarLoteNFe(selecao), std::runtime_error);
    // The note was claimed before the send and nothing of the answer was written, so it keeps the
    // "P" of the claim, and the protocol stays null.
    EXPECT_EQ(coluna(122311, "situacao"), "P");  // resolved later, never taken as authorised
    EXPECT_EQ(coluna(122311, "numero_protocolo"), "<null>");
}

TEST_F(TransmissaoNFeTest, AnAuthorisedNoteWhoseXmlCannotBeFetchedKeepsNoXml) {
    struct Caso {
        const char* resposta;
        int status;
    };
    // Three ways for the fetch to fail: an exception of the manager under status 200, an empty
    // body and a server error. The status alone does not reveal the first two.
    const Caso casos[] = {{"EXCEPTION|EspdManNFeException|XML não encontrado", 200}, {"", 200}, {"erro", 500}};
    double id = 122401;
    for (const Caso& c : casos) {
        // The number comes from the id, 122401 - 116000 = 6401, so each round has a key of its
        // own.
        const auto n = nota(id, static_cast<long long>(id) - 116000);
        ManagerNFeSimulado::Documento d;
        d.xml.clear();  // the answer line carries no recipient XML: it is fetched
        nfe.define(n.chave_acesso, {d});
        nfe.respostaXml = c.resposta;
        nfe.statusXml = c.status;
        log.clear();
        std::vector<NotaSelecionadaNFe> selecao{n};
        t->enviarLoteNFe(selecao);
        // The authorisation stands without the XML, and the column stays null instead of storing
        // the error text as if it were the document.
        EXPECT_EQ(coluna(id, "situacao"), "A") << c.resposta;
        EXPECT_EQ(coluna(id, "arquivo_nfe"), "<null>") << c.resposta;
        EXPECT_TRUE(logTem("O XML da NFe não foi gravado.", CorLog::Vermelho)) << c.resposta;
        ++id;
    }
}

TEST_F(TransmissaoNFeTest, ResolveOfANoteTheManagerKnowsAsAuthorisedSendsNoResolveRequest) {
    const auto n = nota(122501, 6501, "P");
    // Sets what the query finds for the key without any send having taken place, as if an earlier
    // session had sent the note.
    nfe.situacaoAtual(n.chave_acesso, ManagerNFeSimulado::Documento{});
    t->resolverSelecao({n});
    // The query comes first, and its answer already settles the note; a resolve request is for
    // notes the query leaves open.
    EXPECT_TRUE(nfe.resolvidas().empty());
    EXPECT_EQ(coluna(122501, "situacao"), "A");
    EXPECT_EQ(coluna(122501, "numero_protocolo"), "135260000000001");
}

TEST_F(TransmissaoNFeTest, ResolveReturnsANoteToTypingOnlyOnTheManagersOwnAnswer) {
    struct Caso {
        const char* resposta;
        int status;
        const char* situacao;
        bool descartada;
    };
    // A rejection returns the note to typing and discards the manager's copy. When the manager has
    // no such document there is nothing to discard.
    const Caso casos[] = {
        {"EXCEPTION|EspdManNFeException|Rejeição: NF-e não consta na base", 200, "D", true},
        {"EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado", 200, "D", false},
        {"Erro interno", 500, "P", false},  // no answer of the manager: still in processing
    };
    double id = 122511;
    for (const Caso& c : casos) {
        const auto n = nota(id, static_cast<long long>(id) - 116000, "P");
        // Code 105 with ENVIADA leaves the note undecided at the query, which forces the resolve
        // request whose answer each case scripts.
        ManagerNFeSimulado::Documento emProcessamento = rejeitada("105", "Lote em processamento");
        emProcessamento.situacao = "ENVIADA";
        nfe.situacaoAtual(n.chave_acesso, emProcessamento);
        nfe.respostaResolve = c.resposta;
        nfe.statusResolve = c.status;
        log.clear();
        t->resolverSelecao({n});
        EXPECT_EQ(coluna(id, "situacao"), c.situacao) << c.resposta;
        const auto d = nfe.descartadas();
        EXPECT_EQ(std::count(d.begin(), d.end(), n.chave_acesso), c.descartada ? 1 : 0) << c.resposta;
        // At least one red line in each round: whether or not the note returns to typing, the user
        // is told why.
        EXPECT_FALSE(std::none_of(log.begin(), log.end(), [](const auto& l) { return l.second == CorLog::Vermelho; }))
            << c.resposta;
        ++id;
    }
}

TEST_F(TransmissaoNFeTest, ResolveWithTheManagerStoppedLeavesTheNoteInProcessing) {
    const auto n = nota(122601, 6601, "P");
    // With the server stopped the connection itself fails. The failure is logged and does not
    // leave resolverSelecao, and the note is not touched, since nobody has said what became of it.
    manager.servidor().stop();
    t->resolverSelecao({n});
    EXPECT_EQ(coluna(122601, "situacao"), "P");
    EXPECT_TRUE(logTem("Falha na comunicação com o Manager eDoc", CorLog::Vermelho));
}

TEST_F(TransmissaoNFeTest, ANoteWithoutKeyIsResolvedBackToTyping) {
    nota(122611, 6611, "P");
    // The key is removed from the row, and the selection below is built by hand without one, so
    // there is nothing to ask the manager about.
    banco.execute("update orbek_nfe.nota_fiscal set chave_acesso = null where id_nota_fiscal = 122611");
    NotaSelecionadaNFe n;
    n.id_nota_fiscal = 122611;
    n.situacao = "P";
    t->resolverSelecao({n});
    EXPECT_EQ(coluna(122611, "situacao"), "D");
    // The decision is taken locally, without a single request.
    EXPECT_TRUE(manager.requisicoes().empty());
}

TEST_F(TransmissaoNFeTest, WritersCommitOnlyTheirOwnWork) {
    nota(122701, 6701);
    // Inside the caller's transaction: a failing log row is taken back alone, the caller's work
    // stays pending and usable, and nothing is committed for it.
    banco.execute("update orbek_nfe.nota_fiscal set valor_total = 77 where id_nota_fiscal = 122701");
    RegistraLogRetorno("F_eDoc", "insert", std::string(5000, 'x'));  // longer than the column
    // The row after the failed one must go in. In PostgreSQL a failed command blocks the
    // transaction until it is undone to a savepoint, so this also checks that the first writer
    // cleaned up behind itself.
    RegistraLogRetorno("F_eDoc", "insert", "Resolve MDFE - 122701 - ok");
    setarSituacaoNFeProcessamento(122701, "D");
    // No title has a negative number, so this fails on purpose. The failure comes back as false
    // with a red line and does not throw.
    EXPECT_FALSE(gerarNossoNumero(-122701, [this](const std::string& t, CorLog c) { log.emplace_back(t, c); }));
    EXPECT_TRUE(logTem("Falha ao gerar o nosso número do título -122701", CorLog::Vermelho));
    EXPECT_TRUE(banco.InTransaction());
    // InTransaction alone is not enough: a transaction blocked by an error is still open but
    // refuses any further command.
    EXPECT_FALSE(banco.InFailedTransaction());
    // "77P" joins the caller's pending value and the writer's situation, both seen inside the same
    // transaction.
    EXPECT_EQ(coluna(122701, "valor_total || situacao"), "77P");
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek.log_orbek where observacao = 'Resolve MDFE - 122701 - ok'"
                                  " and usuario = upper(session_user)")),
              "1");
    // The final proof that no writer committed: after the caller's rollback the note itself is
    // gone, and so is the log row counted above.
    banco.Rollback();
    banco.StartTransaction();
    EXPECT_EQ(coluna(122701, "situacao"), "<sem linha>");
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek.log_orbek where observacao = 'Resolve MDFE - 122701 - ok'")), "0");
}

// Every fault of a send leaves each note in a situation it can leave: nothing is marked unless the
// batch went, a note the manager never got is resolved back to typing, and a note already taken
// (another session, a stale screen) is refused before anything is sent.
TEST_F(TransmissaoNFeTest, EachFaultOfASendLeavesTheNotesWhereTheyCanGoOn) {
    struct Caso {
        const char* falha;
        const char* situacaoGravada;  // of the second note, before the send
        bool chaveRuim;
        bool textoRecusado;  // the second note's text cannot be read back
        bool composicaoRecusada;
        const char* respostaEnvio;
        bool semRetorno;  // the batch query does not answer (the answer lost)
        const char* depoisDoEnvio;   // both notes, after the send
        int lotes;
        const char* depoisDoResolve;  // both notes after a resolve (null: no resolve)
    };
    // Up to the check digit the faults come before the post, so no batch is counted. A refused
    // post counts one batch, yet the notes return to "D". A lost answer leaves "P", as the manager
    // may have them. In the stale selection the first note stays in "D" although only the second
    // was taken.
    const Caso casos[] = {
        {"composition refused", "D", false, false, true, "OK", false, "DD", 0, nullptr},
        {"text the reader refuses", "D", false, true, false, "OK", false, "DD", 0, nullptr},
        {"bad check digit", "D", true, false, false, "OK", false, "DD", 0, nullptr},
        {"post refused", "D", false, false, false, "EXCEPTION|EspdManNFeException|Lote recusado", false, "DD", 1, nullptr},
        {"answer lost", "D", false, false, false, "OK", true, "PP", 1, "AA"},
        {"stale selection", "A", false, false, false, "OK", false, "DA", 0, nullptr},
    };
    double id = 122900;
    for (const Caso& c : casos) {
        log.clear();
        // The manager's counter runs through all the cases, so each one is judged by the
        // difference.
        const int antes = nfe.lotes();
        // Two consecutive numbers for each case: id 122900 gives 12900 and 12901.
        auto a = nota(id, static_cast<long long>(id) - 110000);
        auto b = nota(id + 1, static_cast<long long>(id) - 109999, c.situacaoGravada);
        b.situacao = "D";  // what the screen showed
        if (c.chaveRuim) {
            // Changes only the last digit, to '1' if it was '0' and to '0' otherwise. The key
            // keeps its length, and the row gets the same wrong key, so the check digit is the
            // only thing at fault.
            b.chave_acesso.back() = b.chave_acesso.back() == '0' ? '1' : '0';
            banco.execute("update orbek_nfe.nota_fiscal set chave_acesso = $2 where id_nota_fiscal = $1",
                          {db::Value(b.id_nota_fiscal), db::Value(b.chave_acesso)});
        }
        // The composer refers to this round's notes and case, so the sender is created inside the
        // loop and must not outlive the round.
        TransmissaoNFe envio(*cliente, [this](const std::string& t, CorLog cor) { log.emplace_back(t, cor); }, [&](double n) {
            // Only the second note fails, after the first was composed; this shows that one bad
            // note holds back the whole batch.
            if (n == b.id_nota_fiscal && c.composicaoRecusada) throw ErroTX2("Atenção! CFOP não informado.");
            const std::string chave = n == a.id_nota_fiscal ? a.chave_acesso : b.chave_acesso;
            std::vector<std::string> texto{"INCLUIR", "versao_A02=4.00", "ID_A03=NFe" + chave, "SALVAR"};
            // Without the closing SALVAR the record stays open, and the strict reader refuses the
            // text.
            if (n == b.id_nota_fiscal && c.textoRecusado) texto.pop_back();
            return texto;
        });
        nfe.respostaEnvio = c.respostaEnvio;
        nfe.semRetorno = c.semRetorno ? std::vector<std::string>{a.chave_acesso, b.chave_acesso} : std::vector<std::string>{};
        std::vector<NotaSelecionadaNFe> selecao{a, b};
        // Whether a fault throws is not what is tested here; the rows, the number of batches and
        // the log decide the case.
        try {
            envio.enviarLoteNFe(selecao);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(coluna(id, "situacao") + coluna(id + 1, "situacao"), c.depoisDoEnvio) << c.falha;
        EXPECT_EQ(nfe.lotes() - antes, c.lotes) << c.falha;
        // True for all the cases but the lost answer. The stale selection ends in "DA" and not
        // "DD", so it is recognised by its stored situation.
        if (std::string(c.depoisDoEnvio) == "DD" || std::string(c.situacaoGravada) != "D") {
            EXPECT_TRUE(logTem("O lote não foi enviado; as notas continuam como estavam", CorLog::Vermelho)) << c.falha;
        }
        // The manager did take the batch; only its answer was missing. Once it answers again the
        // query finds both notes authorised, and "PP" becomes "AA".
        if (c.depoisDoResolve) {
            nfe.respostaEnvio = "OK";
            nfe.semRetorno.clear();
            // The selection has to show the situation the rows are now in, as a refreshed screen
            // would.
            a.situacao = b.situacao = "P";
            envio.resolverSelecao({a, b});
            EXPECT_EQ(coluna(id, "situacao") + coluna(id + 1, "situacao"), c.depoisDoResolve) << c.falha;
        }
        // Two ids are used up in each case, so no row or key is met again by the next.
        id += 2;
    }
    nfe.respostaEnvio = "OK";
}

// A note in processing the manager never received (its batch lost on the way): the query finds
// nothing, the resolve is answered "not found", and the note goes back to typing, to be sent again.
TEST_F(TransmissaoNFeTest, ANoteTheManagerNeverReceivedIsResolvedBackToTyping) {
    const auto n = nota(122951, 6951, "P");
    t->resolverSelecao({n});
    EXPECT_EQ(coluna(122951, "situacao"), "D");
    // Here the query alone does not settle the note, so one resolve request goes out for its key.
    EXPECT_EQ(nfe.resolvidas(), std::vector<std::string>{n.chave_acesso});
    EXPECT_TRUE(nfe.descartadas().empty());
    std::vector<NotaSelecionadaNFe> selecao{n};
    // The copy still says "P" while the row is back in "D"; it is brought up to date before the
    // new send.
    selecao[0].situacao = "D";
    t->enviarLoteNFe(selecao);
    EXPECT_EQ(coluna(122951, "situacao"), "A");
}

// The manager in miniature reads every text it gets with the system's strict reader: a text it
// cannot read comes back rejected, whatever answer was scripted for the key.
TEST_F(TransmissaoNFeTest, TheManagerRejectsATextTheStrictReaderRefuses) {
    const std::string chave = chaveNFeTeste(6961);
    // The key is scripted as authorised, so a rejection can only come from the reading of the
    // text.
    nfe.define(chave, {ManagerNFeSimulado::Documento{}});
    // Posted directly through the client, without the sender and its own checks. The text opens an
    // item with INCLUIRITEM and reaches SALVAR without closing it.
    cliente->post("/ManagerAPIWeb/nfe/envia",
                  {{"arquivo", "NumLote=96\r\nFormato=tx2\r\nINCLUIR\r\nversao_A02=4.00\r\nID_A03=NFe" + chave + "\r\nINCLUIRITEM\r\nSALVAR"}});
    // The filter names the same batch number, 96, that was written in the text's NumLote.
    const TRetornoManager r = cliente->lerRetornoManager(cliente->get("/ManagerAPIWeb/nfe/consulta?Filtro=lote=96"), 1);
    EXPECT_EQ(r.situacao, "D");
    EXPECT_EQ(r.codigoRetorno, "225");
    ASSERT_EQ(nfe.recusados().size(), 1u);
}

// Two sessions claiming one note at once: the row's lock lets one through and the other finds it
// taken, every time.
TEST_F(TransmissaoNFeTest, TwoSessionsClaimANoteOnce) {
    // The other sessions can see only committed rows, so the fixture's transaction is ended and
    // the inserts and deletes below take effect at once.
    banco.Rollback();
    const std::string conexao = connectionString("FINANCEIRO", "financeiro");
    // One connection for each thread, since a libpq connection must not be used by two threads at
    // the same time.
    db::Database sessaoA, sessaoB;
    sessaoA.connect(conexao);
    sessaoB.connect(conexao);
    int rodadasComUmaSo = 0;
    std::mutex m;
    std::string recusa;
    constexpr int rodadas = 25;
    for (int i = 0; i < rodadas; ++i) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa) values (122971, 'D', 1)");
        // Both threads add to this counter, hence the atomic; the refusal text is a string and
        // needs the mutex.
        std::atomic<int> conseguiram{0};
        const auto reivindica = [&](db::Database& s) {
            try {
                s.execute("select orbek_nfe.mover_situacao_edoc('NFE', 122971, 'D', 'P')");
                ++conseguiram;
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> trava(m);
                recusa = e.what();
            }
        };
        // One claim runs in the new thread and the other in this one, so they can overlap. Many
        // rounds are made because a single one might happen to run them one after the other.
        std::thread outra([&] { reivindica(sessaoB); });
        reivindica(sessaoA);
        // Both claims must be over before the counter is read and the row deleted.
        outra.join();
        if (conseguiram == 1) ++rodadasComUmaSo;
        // The row was committed, so no rollback removes it; the next round also needs the id free.
        banco.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 122971");
    }
    banco.StartTransaction();
    EXPECT_EQ(rodadasComUmaSo, rodadas);
    // The loser waits for the row's lock and then finds "P" where it expected "D", and the message
    // names both situations.
    EXPECT_NE(recusa.find("está na situação \"P\", e não em \"D\""), std::string::npos) << recusa;
}

TEST_F(TransmissaoNFeTest, TheLoginThatSentANoteIsTheSessionsOwn) {
    banco.Rollback();
    // Inserted outside a transaction, so that the second connection below can see the row.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa) values (122711, 'D', 1)");
    {
        db::Database login;
        login.connect(connectionString("FINANCEIRO", "financeiro"));
        // The update tries to record another login. The row must end up with the login of the
        // session that made the change, whatever value was given.
        login.execute("update orbek_nfe.nota_fiscal set situacao = 'P', usuario_transmissao = 'OUTRO'"
                      " where id_nota_fiscal = 122711");
    }
    // Read before the row is deleted by hand, as it was committed and no rollback would remove it.
    const std::string quem = coluna(122711, "usuario_transmissao");
    banco.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 122711");
    banco.StartTransaction();
    EXPECT_EQ(quem, "FINANCEIRO");
}

TEST_F(TransmissaoNFeTest, TheResultLineOfEachSituation) {
    struct Caso {
        const char* situacao;
        const char* forma;
        const char* texto;
        CorLog cor;
    };
    // "P" is the one situation that depends on the form: green under EPEC, red without it. A
    // situation outside the known ones gets the long text in black.
    const Caso casos[] = {
        {"A", "", "NFe: 12 : Autorizado", CorLog::Verde},
        {"C", "", "NFe: 12 : Autorizado", CorLog::Verde},
        {"P", "EPEC", "NFe: 12 : Autorizado", CorLog::Verde},
        {"P", "", "NFe: 12 : Código 100  Autorizado", CorLog::Vermelho},
        {"D", "", "NFe: 12 : Código 100  Autorizado", CorLog::Vermelho},
        {"G", "", "NFe: 12 : Código 100  Autorizado", CorLog::Vermelho},
        {"X", "", "NFe: 12 : Código 100  Autorizado", CorLog::Preto},
    };
    for (const Caso& c : casos) {
        TRetornoManager r;
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.forma;
        r.numero_documento = "12";
        // The spaces around the code must be gone in the line: "Código 100" and then the reason.
        r.codigoRetorno = " 100 ";
        r.descricaoRetorno = "Autorizado";
        const LinhaRetorno l = linhaRetorno(r, "NFe");
        EXPECT_EQ(l.texto, c.texto) << c.situacao << c.forma;
        EXPECT_EQ(l.cor, c.cor) << c.situacao << c.forma;
    }
}

TEST_F(TransmissaoNFeTest, ALiveManifestCarriesTheNote) {
    nota(122801, 6801, "A");
    const auto digitada = nota(122803, 6803, "A");
    // Manifest 122801 is live and 122802 is cancelled. Manifests and notes have separate ids, so
    // the number shared with the note means nothing.
    manifestoTeste(banco, 122801, "A");
    manifestoTeste(banco, 122802, "C");
    // The note's only link by id is to the cancelled manifest. The next row links document 122899,
    // of the other kind, to the live one; existeMDFeVinculado takes that kind as its first
    // argument and the note as its second, with 0 for none.
    documentoManifestoTeste(banco, 1228011, 122802, 3, 122801);
    documentoManifestoTeste(banco, 1228012, 122801, 1, 122899);
    // Carried by its typed key only.
    documentoManifestoTeste(banco, 1228013, 122801, 3, 0, digitada.chave_acesso);
    EXPECT_FALSE(existeMDFeVinculado(0, 122801));  // only a cancelled manifest carries it
    EXPECT_TRUE(existeMDFeVinculado(122899, 0));
    EXPECT_TRUE(existeMDFeVinculado(0, 122803));
    // The same link starts to count once its manifest leaves "C", and the situation returned is
    // the manifest's own.
    banco.execute("update orbek_fis.mdfe set situacao_mdfe = 'E' where id_mdfe = 122802");
    EXPECT_EQ(situacaoMDFeVinculado(0, 122801), std::optional<std::string>("E"));
}

// The demo's outgoing note sent with the system's own composition: its text, read back by the
// strict reader, goes in the batch, and the answer authorises it.
TEST_F(TransmissaoNFeTest, TheDemoNoteIsComposedSentAndAuthorised) {
    // The demo note is looked up by its origin and number, so the test does not depend on the id
    // it was given.
    const double id = db::toNumber(valorTeste(banco.execute(
        "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001")));
    // Returned to typing so that it can be claimed; TearDown's rollback restores the demo's row.
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = $1", {db::Value(id)});
    // An empty composer makes the sender use the system's own composition, unlike the fixture's
    // sender with its short text.
    TransmissaoNFe sistema(*cliente, [this](const std::string& texto, CorLog cor) { log.emplace_back(texto, cor); }, {});
    std::vector<NotaSelecionadaNFe> selecao{{id, coluna(id, "chave_acesso"), "D", 1, "S", 25001}};
    sistema.enviarLoteNFe(selecao);
    const auto pedidos = manager.requisicoes();
    const auto envio = std::find_if(pedidos.begin(), pedidos.end(), [](const RecordedRequest& r) { return r.path == "/ManagerAPIWeb/nfe/envia"; });
    ASSERT_NE(envio, pedidos.end());
    const std::string lote = FakeManager::campos(envio->body)["arquivo"];
    // The batch header comes first, so INCLUIR is searched for with the line break before it.
    // Version and key must follow directly, in this order and with CRLF line ends.
    EXPECT_NE(lote.find("\r\nINCLUIR\r\nversao_A02=4.00\r\nID_A03=NFe51261211222333000181550010000250011250010014\r\n"), std::string::npos) << lote;
    EXPECT_NE(lote.find("\r\nSALVAR"), std::string::npos);
    EXPECT_EQ(coluna(id, "situacao"), "A");
    EXPECT_EQ(coluna(id, "numero_protocolo"), "135260000000001");
}
