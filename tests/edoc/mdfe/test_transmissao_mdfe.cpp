// The MDF-e send and resolve against the manager played on the loopback server: the batch posted
// (read back by the strict reader), the answer lines and the consult of each key, what each answer
// leaves on a manifest, the resolve's answers and failures, the XML kept only when it is one, and
// the login stamped by the database; the cancellation, closing and driver events and the e-mail.
#include "edoc/mdfe/eventos_mdfe.h"
#include "edoc/mdfe/transmissao_mdfe.h"
#include "edoc/manager/tx2.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

using Log = std::vector<std::pair<std::string, CorLog>>;

// A consult answer line: protocol, key, code, reason, the manager's word and the rest empty but
// the authorisation date.
std::string linhaConsulta(const std::string& chave, const char* cstat, const char* motivo, const char* palavra,
                          const char* protocolo = "135260000000001", const char* quando = "19/12/2026 10:15:30") {
    // Fields count from 0: the protocol is 0, the key 1, the code 2, the reason 3 and the
    // manager's word 4. Four separators follow the word, so fields 5 to 7 stay empty and the
    // authorisation date lands in field 8. Tests that need a cancellation date (field 7) or a
    // closing date and protocol (fields 12 and 13) write their line by hand.
    return std::string(protocolo) + "|" + chave + "|" + cstat + "|" + motivo + "|" + palavra + "|||" + "|" + quando +
           "|1|1||||";
}

} // namespace

// One loopback manager, one shared database and one log serve each test. The send and the client
// write to the same log, so a test that checks the last line or the number of lines has to clear
// it first or know what came before. Ids such as 133121, 133181 and 133191 appear in two tests
// each, which works because TearDown rolls the rows back.
struct TransmissaoMDFeTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    Log log;
    std::unique_ptr<ClienteManager> cliente;
    // Built on *cliente and declared after it, so it is destroyed first and does not outlive the
    // client it refers to.
    std::unique_ptr<TransmissaoMDFe> t;
    // Held by the reply function while it reads consultas and xml. The tests fill both before the
    // call that leads to a consult.
    std::mutex m;
    std::map<std::string, std::string> consultas; // by key: the consult's answer
    // The answer to a consult that asks for the XML, whatever the key. A test replaces it to see
    // what happens with an answer that is not an XML.
    std::string xml = "<mdfeProc versao=\"3.00\"><MDFe/></mdfeProc>";

    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        manager.responde("/ManagerAPIWeb/mdfe/modo", "NumeroAutomatico=0");
        // This function has the first word on a request, and std::nullopt passes it on to the
        // fixed replies set with responde. That order matters for the batch: one that the strict
        // reader refuses gets the refusal even when a test has scripted a good answer for the same
        // path.
        manager.servidor().respondWith([this](const RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (auto recusa = recusaLoteMDFe(r)) return recusa;  // the manager's own reading of a batch
            if (r.path != "/ManagerAPIWeb/mdfe/consulta") return std::nullopt;
            std::lock_guard<std::mutex> g(m);
            // The count comes before at(), which throws on a missing name; a consult without
            // Campos is treated as an ordinary one.
            const auto campos = r.query.count("Campos") ? r.query.at("Campos") : std::string();
            if (campos == "xml") return ScriptedReply(200, xml, "text/plain");
            // The cancellation XML comes with digits before it and text after it, so the stored
            // column shows whether the code cuts out the procCancMDFe element or keeps the whole
            // answer.
            if (campos == "xmlcancdestinatario")
                return ScriptedReply(200, "123456789<procCancMDFe><retEvento/></procCancMDFe>resto", "text/plain");
            const std::string filtro = r.query.count("Filtro") ? r.query.at("Filtro") : std::string();
            // The filter may be the bare key or "chave=" followed by it; the prefix has 6
            // characters, and both forms end up as the key that consultas is indexed by.
            const std::string chave = filtro.rfind("chave=", 0) == 0 ? filtro.substr(6) : filtro;
            // A key that no test registered gets status 200 with an empty body, which is how the
            // manager says that it found nothing. Asking count first keeps operator[] from adding
            // an entry for it.
            return ScriptedReply(200, consultas.count(chave) ? consultas[chave] : std::string(), "text/plain");
        });
        cliente = std::make_unique<ClienteManager>(http, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
        cliente->configurarManager(1);
        t = std::make_unique<TransmissaoMDFe>(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
        banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf, codigo_municipio_ibge) values"
                      " (133101, 'Cuiabá', 'MT', '5103403') on conflict do nothing");
        // The company's town fixes what the events send: the closing expects municipality 5103403
        // and state 51, and the event times expect the offset -04:00.
        banco.execute("update orbek_fis.empresa set codigo_cidade = 133101 where codigo_empresa = 1");
    }
    void TearDown() override {
        // Nothing a test writes is meant to stay; the check avoids a rollback when no transaction
        // is open.
        if (banco.InTransaction()) banco.Rollback();
    }
    // Inserts a manifest whose id and number are the same value, with a model 58 key built from
    // it, and returns the selection the screen would pass. The returned struct is a copy: a later
    // update of the row does not reach it, and a test that changes the struct does not change the
    // row.
    MDFeSelecionado novo(double id, const char* situacao = "D") {
        const std::string chave = chaveNFeTeste(static_cast<long long>(id), 1, "58");
        // The user is stored as 'OUTRO' so that a test can tell whether a send replaced it with
        // the session's login.
        banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, numero_mdfe, chave_acesso, chave_acesso_digito,"
                      " situacao_mdfe, situacao_fechamento, usuario_transmissao) values ($1, 1, $1, $2::text, right($2::text, 1), $3, 'F', 'OUTRO')",
                      {db::Value(id), db::Value(chave), db::Value(std::string(situacao))});
        // One NF-e with its own key and an unloading town gives the manifest something to carry,
        // so that the composed batch has a document group for its count.
        banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                      " chave_acesso) values ($1, $1, 3, 133101, $2)",
                      {db::Value(id), db::Value(chaveNFeTeste(static_cast<long long>(id)))});
        MDFeSelecionado s;
        s.id_mdfe = id;
        s.numero_mdfe = id;
        s.situacao = situacao;
        s.chave_acesso = chave;
        return s;
    }
    // The name goes into the query as an expression, so a to_char(...) call works as well as a
    // plain column. A null comes back as the text "<null>".
    std::string coluna(double id, const char* c) { return colunaMDFeTeste(banco, id, c); }
    std::vector<RecordedRequest> pedidos(const std::string& caminho) const { return pedidosManager(manager, caminho); }
};


TEST_F(TransmissaoMDFeTest, AnswerLinesWithoutAKeyLeaveTheBatchInProcessing) {
    const auto a = novo(133101), b = novo(133102);
    // Neither line holds an access key: the first has an empty second field and the other has no
    // separator. The answer therefore gives nothing to consult.
    manager.responde("/ManagerAPIWeb/mdfe/envia", "OK|\r\nLote recebido\r\n");
    t->enviarMDFe({a, b});
    // One batch posted, read back whole.
    const auto envios = pedidos("/ManagerAPIWeb/mdfe/envia");
    // An ASSERT and not an EXPECT, because the lines below index the first request.
    ASSERT_EQ(envios.size(), 1u);
    // The batch travels as the form field "arquivo". It is decoded and split into lines before the
    // strict reader sees it, so the check covers what was really posted and not what was composed.
    const auto lote = linhasRespostaManager(FakeManager::campos(envios[0].body).at("arquivo"));
    EXPECT_EQ(conferirLoteMDFe(lote), std::nullopt) << FakeManager::campos(envios[0].body).at("arquivo");
    // Two manifests in one post give two idLote lines, since each manifest repeats the batch
    // number in its own header.
    EXPECT_EQ(std::count_if(lote.begin(), lote.end(), [](const std::string& l) { return l.rfind("idLote=", 0) == 0; }), 2);
    // No consult, nothing but processing; the login is the session's own, whatever was there.
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/consulta").empty());
    for (double id : {133101.0, 133102.0}) {
        EXPECT_EQ(coluna(id, "situacao_mdfe"), "P");
        // The row was created with 'OUTRO'; the expected value is asked of the database itself, so
        // the test does not depend on which login runs it.
        EXPECT_EQ(coluna(id, "usuario_transmissao"), valorTeste(banco.execute("select trim(session_user)")));
        EXPECT_EQ(coluna(id, "forma_emissao"), "1");
        EXPECT_NE(coluna(id, "arquivo_tx2"), "<null>");
    }
}

TEST_F(TransmissaoMDFeTest, EachKeyOfTheAnswerIsConsultedAndItsSituationStored) {
    // The third manifest goes out in the same batch but is left out of the answer, to show that it
    // is neither consulted nor changed any further.
    const auto a = novo(133111), b = novo(133112), c = novo(133113);
    // The second line is a "999" line: its key is its first token.
    manager.responde("/ManagerAPIWeb/mdfe/envia", "1|" + a.chave_acesso + "|100\r\n" + b.chave_acesso + "|999|Registrada\r\n");
    consultas[a.chave_acesso] = linhaConsulta(a.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    consultas[b.chave_acesso] = linhaConsulta(b.chave_acesso, "204", "Rejeicao: duplicidade", "REJEITADA");
    t->enviarMDFe({a, b, c});
    std::vector<std::string> filtros;
    for (const auto& q : pedidos("/ManagerAPIWeb/mdfe/consulta"))
        if (q.query.at("Campos") != "xml") filtros.push_back(q.query.at("Filtro"));
    // The keys come in the order of the answer lines, and the third manifest's key is absent
    // because no line names it.
    EXPECT_EQ(filtros, (std::vector<std::string>{a.chave_acesso, b.chave_acesso}));
    EXPECT_EQ(coluna(133111, "situacao_mdfe"), "A");
    EXPECT_EQ(coluna(133111, "numero_protocolo"), "135260000000001");
    EXPECT_EQ(coluna(133111, "to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 10:15:30");
    // The XML is fetched by a consult of its own and stored as it came.
    EXPECT_EQ(coluna(133111, "arquivo_mdfe"), xml);
    // A rejection after a send stays in processing (the resolve returns it to typing); the one
    // the answer did not name too.
    EXPECT_EQ(coluna(133112, "situacao_mdfe"), "P");
    EXPECT_EQ(coluna(133113, "situacao_mdfe"), "P");
    // The discard belongs to the resolve: the same kind of rejection, met there, returns the
    // manifest to typing and posts a discard.
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/descarta").empty());
}

TEST_F(TransmissaoMDFeTest, AKeyHoldingTheDigits999IsANormalAnswerLine) {
    // Number 139990 puts "999" inside the key: the line is still a normal one, its key after the
    // first field; the contingency form is the code "999" as a field of its own.
    const auto a = novo(139990), b = novo(133121);
    // Guards the premise of the test: if the key builder changed and 139990 no longer showed up
    // whole in the key, the rest would pass without testing anything.
    ASSERT_NE(a.chave_acesso.find("999"), std::string::npos);
    // The blanks around the second line's 999 are deliberate: the field has to be trimmed before
    // it is compared. If a search for "999" in the whole line decided the form, the first line
    // would be read as a contingency line and "1" would be taken for its key.
    manager.responde("/ManagerAPIWeb/mdfe/envia", "1|" + a.chave_acesso + "|100\r\n" + b.chave_acesso + "| 999 |Registrada\r\n");
    consultas[a.chave_acesso] = linhaConsulta(a.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    consultas[b.chave_acesso] = linhaConsulta(b.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    t->enviarMDFe({a, b});
    std::vector<std::string> filtros;
    for (const auto& q : pedidos("/ManagerAPIWeb/mdfe/consulta"))
        if (q.query.at("Campos") != "xml") filtros.push_back(q.query.at("Filtro"));
    EXPECT_EQ(filtros, (std::vector<std::string>{a.chave_acesso, b.chave_acesso}));
    EXPECT_EQ(coluna(139990, "situacao_mdfe"), "A");
    EXPECT_EQ(coluna(133121, "situacao_mdfe"), "A");
}

TEST_F(TransmissaoMDFeTest, TheSendRefusesASelectionItCannotSend) {
    const auto p = novo(133121, "P");
    // Setting up the client and the rows may already have logged lines or made requests; both are
    // dropped so that the count of 3 and the empty request list speak of the three sends below.
    log.clear();
    manager.esquece();
    t->enviarMDFe({});
    t->enviarMDFe({p});
    // The form stays set on t for later calls, so this case comes last. With it the send asks for
    // a reason, and none has been given.
    t->forma = formaEmissaoMDFe(1);
    auto d = novo(133122);
    t->enviarMDFe({d});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, kMsgSelecioneMDFe);
    EXPECT_EQ(log[1].first, kMsgEnviarMDFeDigitacao);
    EXPECT_EQ(log[2].first, kMsgInformeMotivo);
    // All three refusals happen before the manager is asked anything, and the manifest in typing
    // is not claimed either: its row still reads D.
    EXPECT_TRUE(manager.requisicoes().empty());
    EXPECT_EQ(coluna(133122, "situacao_mdfe"), "D");
}

TEST_F(TransmissaoMDFeTest, TheResolveStoresWhatTheManagerAnswers) {
    // One row per outcome: what the consult answers, how the resolve post ends, and which posts
    // and which situation must result.
    struct Caso {
        const char* nome;
        const char* palavra;
        const char* cstat;
        int statusResolve;
        const char* situacao;  // the manifest's afterwards
        bool resolve;          // a resolve post
        bool descarte;         // a discard post
    };
    // The consult decides first. A final word from it (authorised or rejected) makes the resolve
    // post needless; only the row still in processing posts one, and there status 500 must leave
    // the manifest in P instead of guessing an outcome.
    const Caso casos[] = {
        {"autorizado", "AUTORIZADA", "100", 200, "A", false, false},
        {"rejeitado", "REJEITADA", "539", 200, "D", false, true},
        {"em processamento, resolve sem resposta", "P", "105", 500, "P", true, false},
    };
    double id = 133130;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        manager.esquece();
        log.clear();
        // The id is raised before use, so the three cases take 133131 to 133133 and do not meet
        // each other's rows.
        const auto m = novo(++id, "P");
        // Starts from emission form 2 so that the return to typing shows its second effect: the
        // rejected manifest must come back with form 1.
        banco.execute("update orbek_fis.mdfe set forma_emissao = 2 where id_mdfe = $1", {db::Value(id)});
        consultas[m.chave_acesso] = linhaConsulta(m.chave_acesso, c.cstat, "Retorno", c.palavra);
        manager.responde("/ManagerAPIWeb/mdfe/resolve", "", c.statusResolve);
        t->resolverMDFe({m});
        EXPECT_EQ(coluna(id, "situacao_mdfe"), c.situacao);
        EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/resolve").size(), c.resolve ? 1u : 0u);
        const auto descartes = pedidos("/ManagerAPIWeb/mdfe/descarta");
        ASSERT_EQ(descartes.size(), c.descarte ? 1u : 0u);
        if (c.descarte) {
            // The discard names its key field with a small c, chaveNota, while the cancellation
            // posts ChaveNota.
            EXPECT_EQ(FakeManager::campos(descartes[0].body).at("chaveNota"), m.chave_acesso);
            EXPECT_EQ(coluna(id, "forma_emissao"), "1");
        }
    }
}

TEST_F(TransmissaoMDFeTest, AManifestTheManagerReportsCancelledOrClosedIsStoredSo) {
    const auto c = novo(133201, "P"), e = novo(133202, "P");
    // Field 7 holds the cancellation time and field 8 the authorisation. The two differ by an hour
    // and a half, so reading the wrong one would show as 08:00:00 in the column checked below.
    consultas[c.chave_acesso] = "135260000000001|" + c.chave_acesso +
                                "|101|Cancelamento homologado|CANCELADA|||18/12/2026 09:30:00|18/12/2026 08:00:00|1|1|135260000000098|||";
    // In a closed manifest's line fields 5 to 7 and 11 are empty, field 12 is the closing date and
    // field 13 the closing protocol, which differs from the authorisation's in field 0.
    consultas[e.chave_acesso] = "135260000000002|" + e.chave_acesso +
                                "|132|Encerramento homologado|ENCERRADA||||18/12/2026 08:00:00|1|1||19/12/2026 07:00:00|135260000000056";
    t->resolverMDFe({c, e});
    EXPECT_EQ(coluna(133201, "situacao_mdfe"), "C");
    EXPECT_EQ(coluna(133201, "to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')"), "18/12/2026 09:30:00");
    // The manager's reply was this element with "123456789" before it and "resto" after it; both
    // must be gone.
    EXPECT_EQ(coluna(133201, "xml_cancelamento"), "<procCancMDFe><retEvento/></procCancMDFe>");
    EXPECT_EQ(coluna(133201, "usuario_cancelamento"), valorTeste(banco.execute("select trim(session_user)")));
    EXPECT_EQ(coluna(133202, "situacao_mdfe"), "E");
    EXPECT_EQ(coluna(133202, "numero_protocolo_encerramento"), "135260000000056");
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/resolve").empty());
    // Whatever the resolve does to write these situations, it has to leave replication_mode at 0
    // for the statements that follow.
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
}

TEST_F(TransmissaoMDFeTest, ABatchThatCannotBeComposedIsNotSentAndReturnsToTyping) {
    const auto a = novo(133151), b = novo(133152);
    // Only the row is spoilt; the struct in b keeps its valid key. The refusal therefore shows
    // that the composition takes the key from the database and not from the selection.
    banco.execute("update orbek_fis.mdfe set chave_acesso = '1' || substr(chave_acesso, 2) where id_mdfe = 133152");
    t->enviarMDFe({a, b});
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/envia").empty());
    // The first manifest has nothing wrong with it, yet it comes back too: a batch goes whole or
    // not at all, and none of its manifests may be left in P without having been posted.
    EXPECT_EQ(coluna(133151, "situacao_mdfe"), "D");
    EXPECT_EQ(coluna(133152, "situacao_mdfe"), "D");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.first == kMsgChaveMDFe; }));
}

TEST_F(TransmissaoMDFeTest, AnXmlThatIsAnExceptionAnswerIsNotStored) {
    const auto m = novo(133141, "P");
    consultas[m.chave_acesso] = linhaConsulta(m.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    // The reply has status 200, so only its content tells that it is an error and not a document.
    xml = "EXCEPTION|EspdManMDFeException|Documento sem XML";
    t->resolverMDFe({m});
    // The authorisation is stored even though its XML is not. The two are separate steps, and a
    // failed fetch must not undo the authority's answer.
    EXPECT_EQ(coluna(133141, "situacao_mdfe"), "A");
    EXPECT_EQ(coluna(133141, "arquivo_mdfe"), "<null>");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) {
        // Matches a part of the message, and also its colour, since the user has to see this as an
        // error although the manifest was authorised.
        return l.second == CorLog::Vermelho && l.first.find("O XML do MDFe não foi gravado.") != std::string::npos;
    }));
}

// ---- Events ----

// The event's moment in the issuer's zone (Mato Grosso), whatever the session's.
static bool momentoDoEvento(const std::string& t) {
    // The whole text has to fit, so 2026-12-19T10:15:30-04:00 passes while a trailing Z, a
    // fraction of a second or another offset fails. The pattern checks the shape and the offset,
    // not whether the hour is right.
    return std::regex_match(t, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}-04:00)"));
}

TEST_F(TransmissaoMDFeTest, TheCancellationByItsAnswer) {
    EventosMDFe ev(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
    // The accents and the & are there for the form encoding: an & sent raw would split the body
    // into one more field, which the count of 3 below would show.
    ev.justificativa = "Carga não embarcada & veículo trocado";
    struct Caso {
        const char* nome;
        const char* situacao;
        const char* resposta;
        const char* depois;
        bool pedido;
    };
    // A closed manifest causes no request. A refusal by the authority moves an authorised one to
    // P, not back to A, and code 135 moves it to C.
    const Caso casos[] = {
        {"encerrado", "E", "", "E", false},
        {"recusado pela autoridade", "A", "1|573|Rejeicao: duplicidade de evento", "P", true},
        {"registrado", "A", "135260000000099|135|Evento registrado e vinculado a MDF-e", "C", true},
    };
    double id = 133160;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        manager.esquece();
        log.clear();
        const auto m = novo(++id, c.situacao);
        // A closed manifest passes the selection check and is refused by the manifest's own.
        EXPECT_EQ(validarSelecaoCancelamentoMDFe({m}), std::nullopt);
        manager.responde("/ManagerAPIWeb/mdfe/cancela", c.resposta);
        // The result is true only in the case that ends in C; a refusal is reported by false and
        // by the log, not by an exception.
        EXPECT_EQ(ev.cancelarDocumentoMDFe(id), std::string(c.depois) == "C");
        EXPECT_EQ(coluna(id, "situacao_mdfe"), c.depois);
        const auto pedidosCancela = pedidos("/ManagerAPIWeb/mdfe/cancela");
        ASSERT_EQ(pedidosCancela.size(), c.pedido ? 1u : 0u);
        if (!c.pedido) {
            EXPECT_EQ(log.back().first, kMsgCancelarMDFeSomenteAutorizada);
            continue;
        }
        const auto campos = FakeManager::campos(pedidosCancela[0].body);
        EXPECT_EQ(FakeManager::contagem(pedidosCancela[0].body), 3u);
        EXPECT_EQ(campos.at("ChaveNota"), m.chave_acesso);
        EXPECT_EQ(campos.at("Justificativa"), ev.justificativa);
        EXPECT_TRUE(momentoDoEvento(campos.at("DHEvento"))) << campos.at("DHEvento");
        if (std::string(c.depois) == "C") {
            EXPECT_EQ(coluna(id, "numero_protocolo_cancelamento"), "135260000000099");
            EXPECT_EQ(coluna(id, "justificativa_cancelamento"), ev.justificativa);
            EXPECT_EQ(coluna(id, "usuario_cancelamento"), valorTeste(banco.execute("select trim(session_user)")));
        } else {
            // Only the reason, the third field of the answer, reaches the user, in red; the
            // protocol column stays empty because the "1" in front is not the protocol of a
            // registered event.
            EXPECT_EQ(log.back(), std::make_pair(std::string("Rejeicao: duplicidade de evento"), CorLog::Vermelho));
            EXPECT_EQ(coluna(id, "numero_protocolo_cancelamento"), "<null>");
        }
    }
    EXPECT_NE(validarSelecaoCancelamentoMDFe({novo(133169, "D")}), std::nullopt);
    // A reason the authority does not take (15 to 255 characters) is not sent; the manifest stays authorised.
    manager.esquece();
    novo(133168, "A");
    // 12 characters, below the minimum of 15.
    ev.justificativa = "Curta demais";
    EXPECT_FALSE(ev.cancelarDocumentoMDFe(133168));
    EXPECT_EQ(coluna(133168, "situacao_mdfe"), "A");
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/cancela").empty());
}

TEST_F(TransmissaoMDFeTest, TheClosingGoesAtTheEmittersPlaceAndTheConsultWritesIt) {
    EventosMDFe ev(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
    const auto m = novo(133171, "A");
    // The closing refers to the authorisation by its protocol, and novo leaves that column empty.
    banco.execute("update orbek_fis.mdfe set numero_protocolo = '135260000000001' where id_mdfe = 133171");
    manager.responde("/ManagerAPIWeb/mdfe/encerra", "135260000000055|132|Encerramento homologado");
    // The closing's own answer has no date. The 20/12/2026 08:00:00 expected below exists only in
    // this line, so finding it in the row proves that the consult was made and written.
    consultas[m.chave_acesso] = "135260000000001|" + m.chave_acesso +
                                "|132|Encerramento de MDF-e homologado|ENCERRADA|||||1|1||20/12/2026 08:00:00|135260000000055";
    EXPECT_TRUE(ev.encerrarDocumentoMDFe(133171));
    const auto pedido = pedidos("/ManagerAPIWeb/mdfe/encerra");
    ASSERT_EQ(pedido.size(), 1u);
    const auto campos = FakeManager::campos(pedido[0].body);
    EXPECT_EQ(campos.at("NumProtocolo"), "135260000000001");
    EXPECT_EQ(campos.at("SequenciaEvento"), "1");
    // The state code is the first two digits of the municipality code, 51 of 5103403.
    EXPECT_EQ(campos.at("CodUfEncerramento"), "51");
    EXPECT_EQ(campos.at("CodMunicipioEncerramento"), "5103403");
    EXPECT_TRUE(std::regex_match(campos.at("DataEncerramento"), std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_EQ(coluna(133171, "situacao_mdfe"), "E");
    EXPECT_EQ(coluna(133171, "numero_protocolo_encerramento"), "135260000000055");
    EXPECT_EQ(coluna(133171, "to_char(data_encerramento, 'DD/MM/YYYY HH24:MI:SS')"), "20/12/2026 08:00:00");
    EXPECT_EQ(coluna(133171, "usuario_encerramento"), valorTeste(banco.execute("select trim(session_user)")));
    // A manifest not authorised is refused before any request.
    manager.esquece();
    // The same manifest again: the first call left it in E, so the second one returns false.
    EXPECT_FALSE(ev.encerrarDocumentoMDFe(133171));
    EXPECT_TRUE(manager.requisicoes().empty());
}

TEST_F(TransmissaoMDFeTest, TheDriverGoesToTheAuthorisedManifestsUntilOneIsNot) {
    EventosMDFe ev(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
    // The manifest in typing stands between two authorised ones, so the outcome tells stopping at
    // it from merely skipping it.
    const auto a = novo(133181, "A"), b = novo(133182, "D"), c = novo(133183, "A");
    // The last two digits of the id complete the protocol: 133181 gives 1352600000001 followed by
    // 81, the 135260000000181 expected in the post.
    banco.execute("update orbek_fis.mdfe set numero_protocolo = '1352600000001' || right(id_mdfe::text, 2) where id_mdfe in (133181, 133183)");
    // The CPF is stored with its punctuation and has to be posted as 11 digits, 98765432100.
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade) values (133181, 'João Motorista', '987.654.321-00', 'F')");
    banco.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade) values (133181, 'João Motorista', 133181)");
    const auto condutor = lerCondutorMDFe(133181);
    ASSERT_TRUE(condutor);
    EXPECT_FALSE(lerCondutorMDFe(133189));
    manager.responde("/ManagerAPIWeb/mdfe/inccond", "135260000000077|135|Evento registrado");
    // Returns the ids of the manifests that took the driver. The third is authorised but is not
    // reached, because the loop ends at the second.
    EXPECT_EQ(ev.inserirCondutorMDFe({a, b, c}, *condutor), (std::vector<double>{133181}));
    const auto pedido = pedidos("/ManagerAPIWeb/mdfe/inccond");
    ASSERT_EQ(pedido.size(), 1u);
    const auto campos = FakeManager::campos(pedido[0].body);
    EXPECT_EQ(campos.at("ChaveNota"), a.chave_acesso);
    EXPECT_EQ(campos.at("NumProtocolo"), "135260000000181");
    EXPECT_EQ(campos.at("Documento"), "ICO");
    EXPECT_EQ(campos.at("NomeCondutor"), "João Motorista");
    EXPECT_EQ(campos.at("CPFCondutor"), "98765432100");
    EXPECT_TRUE(momentoDoEvento(campos.at("DHEvento"))) << campos.at("DHEvento");
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek_fis.mdfe_motorista where id_entidade = 133181 and id_mdfe = 133181"
                                       " and incluido_evento = 1")),
              "1");
    // The same count without the manifest filter: still 1, so neither the second nor the third
    // manifest was given the driver.
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek_fis.mdfe_motorista where id_entidade = 133181")), "1");
    EXPECT_EQ(log.back().first, kMsgCondutorSomenteAutorizada);
}

TEST_F(TransmissaoMDFeTest, TheEmailGoesToEachAddressAndNoneWithoutOne) {
    EventosMDFe ev(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
    const auto m = novo(133191, "A");
    banco.execute("update orbek_fis.empresa set e_mail = null where codigo_empresa = 1");
    log.clear();
    manager.esquece();
    ev.enviarEmailMDFe(m.chave_acesso, 133191, "133191");
    EXPECT_TRUE(manager.requisicoes().empty());
    ASSERT_FALSE(log.empty());
    // With no address the call ends after its opening message: no request and no error line.
    EXPECT_EQ(log.back().first, "Carregando parâmetros...");

    banco.execute("update orbek_fis.empresa set e_mail = 'fiscal@boavista.com.br' where codigo_empresa = 1");
    // This answer separates its parts with a comma, not with the bar that the event answers use.
    manager.responde("/ManagerAPIWeb/mdfe/email", "OK,Email enviado com sucesso");
    ev.enviarEmailMDFe(m.chave_acesso, 133191, "133191");
    const auto pedido = pedidos("/ManagerAPIWeb/mdfe/email");
    ASSERT_EQ(pedido.size(), 1u);
    const auto campos = FakeManager::campos(pedido[0].body);
    EXPECT_EQ(campos.at("EmailDestinatario"), "fiscal@boavista.com.br");
    EXPECT_EQ(campos.at("Assunto"), "Envio de Manifesto Eletrônico de Documentos Fiscais");
    EXPECT_EQ(campos.at("AnexaPDF"), "1");
    // The green line is built from the number passed as the last argument and the address used,
    // not copied from the manager's answer.
    EXPECT_EQ(log.back(), std::make_pair(std::string("Email enviado com sucesso! MDFe: 133191 ! Destinatário :fiscal@boavista.com.br"),
                                         CorLog::Verde));
}

TEST_F(TransmissaoMDFeTest, ThePreviewLeavesOutManifestsInTypingAndTheExportChecksTheSelection) {
    EventosMDFe ev(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
    auto d1 = novo(133211), d2 = novo(133212);
    manager.esquece();
    // The split works on the selection alone: the ones to print go to imprimir and the numbers of
    // the others to pulados, joined by a comma and a space.
    const SelecaoPreviewMDFe s = separarPreviewMDFe({d1, d2});
    EXPECT_TRUE(s.imprimir.empty());
    EXPECT_EQ(s.pulados, "133211, 133212");
    EXPECT_EQ(mensagemPreviewMDFe(s),
              "Os Documentos 133211, 133212 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    // With nothing to print the preview gives no result and makes no request.
    EXPECT_EQ(ev.previewMDFe(s), std::nullopt);
    EXPECT_TRUE(manager.requisicoes().empty());
    // A contingency manifest in typing is printed; the message then says the others were.
    d2.forma_emissao = 2;
    const SelecaoPreviewMDFe m = separarPreviewMDFe({d1, d2});
    ASSERT_EQ(m.imprimir.size(), 1u);
    EXPECT_EQ(m.pulados, "133211");
    EXPECT_NE(mensagemPreviewMDFe(m)->find("\nOS outros Documentos Selecionados foram impressos!"), std::string::npos);

    d2.situacao = "A";
    EXPECT_EQ(verificaSelecaoExportaXMLMDFe({d2}), std::nullopt);
    // Only the manifest in typing is named; the authorised one beside it does not make the
    // selection valid.
    EXPECT_EQ(verificaSelecaoExportaXMLMDFe({d1, d2}),
              "O(s) MDFe(s) 133211 selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou Cancelados! ");
    // An export to a folder that is not there asks nothing.
    try {
        ev.exportarXmlMDFe(d2.chave_acesso, "/nao/existe/133");
        // Reached only if the export did not throw; the failure is recorded here because the test
        // goes on after the catch.
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao exportar XML!\n", 0), 0u);
    }
    EXPECT_TRUE(manager.requisicoes().empty());
    // To a folder that is there: the key's file, the manager's XML in it.
    char modelo[] = "/tmp/mdfe133XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    manager.responde("/ManagerAPIWeb/mdfe/xml", "<mdfeProc versao=\"3.00\"/>");
    ev.exportarXmlMDFe(d2.chave_acesso, modelo);
    // By now modelo holds the folder's real name. The file is named after the access key, which
    // keeps exports to one folder apart.
    const std::filesystem::path arquivo = std::filesystem::path(modelo) / (d2.chave_acesso + ".xml");
    std::ifstream f(arquivo);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "<mdfeProc versao=\"3.00\"/>");
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/xml").at(0).query.at("ChaveNota"), d2.chave_acesso);
    std::filesystem::remove_all(modelo);
}

// A manifest in processing the manager never received: the consult finds nothing, the resolve is
// answered "not found", and the manifest goes back to typing with nothing discarded.
TEST_F(TransmissaoMDFeTest, AManifestTheManagerNeverReceivedIsResolvedBackToTyping) {
    // No entry in consultas for this key, so the consult comes back empty and the resolve has to
    // ask further.
    const auto m = novo(133181, "P");
    // The exception's name makes the difference: a resolve that merely fails with status 500
    // leaves the manifest in P, while this answer states that the manager does not have the
    // document, so it can be typed and sent again.
    manager.responde("/ManagerAPIWeb/mdfe/resolve", "EXCEPTION|EspdManMDFeHandleNotFoundException|Documento não encontrado");
    t->resolverMDFe({m});
    EXPECT_EQ(coluna(133181, "situacao_mdfe"), "D");
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/resolve").size(), 1u);
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/descarta").empty());
}

// The manager in miniature reads a manifest batch as the system does: a count that does not match
// the groups is answered with an exception, and the claim of the manifests is taken back.
TEST_F(TransmissaoMDFeTest, ABatchTheManagersReaderRefusesLeavesTheManifestsInTyping) {
    const auto a = novo(133191);
    manager.responde("/ManagerAPIWeb/mdfe/envia", "1|" + a.chave_acesso + "|100\r\n");
    // The text announces two NF-e and has no document group at all; the rest of the header agrees
    // with the key, so the count is what gets refused. In a key of 44 digits substr(43) is the
    // check digit.
    const std::string lote = "Formato=tx2\r\nincluirenviMDFe\r\nidLote=5\r\nversao=3.00\r\nid_3=MDFe" + a.chave_acesso +
                             "\r\nmod_8=58\r\ncDV_12=" + a.chave_acesso.substr(43) + "\r\nqNFe_71=2\r\nsalvarenviMDFe";
    // Posted straight through the client, past the composition, which would not produce such a
    // text. A good answer is scripted for this path, so the exception can only come from the
    // reader.
    const std::string resposta = cliente->post("/ManagerAPIWeb/mdfe/envia", {{"arquivo", lote}});
    EXPECT_NE(resposta.find("EXCEPTION|EspdManMDFeException|Falha no Schema XML do MDFe: qNFe_71 (2)"), std::string::npos) << resposta;
    // The system's own text of the manifest is read and goes.
    consultas[a.chave_acesso] = linhaConsulta(a.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    t->enviarMDFe({a});
    EXPECT_EQ(coluna(133191, "situacao_mdfe"), "A");
}
