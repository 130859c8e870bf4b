// The CT-e cancellation against the manager played on the loopback server: what a cancelled CT-e
// keeps, the refusals that change nothing (a live manifest, a received title, the dialog not
// confirmed), an answer the authority refused taken back, a CT-e issued outside the system
// cancelled without a request, a consult that finds the CT-e cancelled, the selection's checks
// and the undo of invoicing.
#include "edoc/cte/cancelamento_cte.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orbek;
using namespace orbek::test;

namespace {

// Each test follows one path: autorizado puts the same CT-e into the database and the simulated
// manager, c cancels it through cliente and t, and the test reads back the columns, the recorded
// requests and the log. The shared database and the record behind dadosCancelamentoEDoc() outlive
// a test, so SetUp fills that record and TearDown clears it and rolls the database back. The
// members cliente, t and c are built in that order and destroyed in reverse, so c goes before the
// two objects it was constructed with.
struct CancelamentoCTeTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado cte{manager, "cte"};
    db::Database& banco = bancoCompartilhado();
    std::vector<std::pair<std::string, CorLog>> log;
    std::unique_ptr<ClienteManager> cliente;
    std::unique_ptr<TransmissaoCTe> t;
    std::unique_ptr<CancelamentoCTe> c;
    ui::ScriptedDialogs dialogos;

    void SetUp() override {
        const net::Settings http = preparaManagerTeste(banco, manager);
        // The CNPJ is stored with its punctuation while the request is expected to carry the bare
        // digits 11222333000181; storing it bare here would leave the stripping untested.
        banco.execute("update orbek_fis.empresa set cgc = '11.222.333/0001-81', uf = 'MT' where codigo_empresa = 1");
        banco.execute("insert into orbek_mat.estado (uf, nome) values ('MT', 'Mato Grosso') on conflict do nothing");
        // The insert above does nothing when an MT row already exists, so this separate update is
        // what gives the offset -04:00 in both cases. The first test expects it in the request's
        // fuso field.
        banco.execute("update orbek_mat.estado set fuso_horario = '-04:00' where uf = 'MT'");
        const LogManager registra = [this](const std::string& texto, CorLog cor) { log.emplace_back(texto, cor); };
        cliente = std::make_unique<ClienteManager>(http, registra);
        cliente->configurarManager(1);
        // No test on this fixture sends a CT-e, so the composer stays empty. A test that sends
        // needs a real one.
        t = std::make_unique<TransmissaoCTe>(*cliente, registra, TransmissaoCTe::Compositor{});
        c = std::make_unique<CancelamentoCTe>(*cliente, *t, registra);
        cte.xmlCancelamento = "<procEventoCTe versao=\"3.00\"><eventoCTe/></procEventoCTe>";
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
        // Plays the dialog as confirmed, with a justification. The "&" and the accented letters
        // must come through both the form encoding and the database unchanged. The refusal test
        // later turns the confirmation off through cancelamento_nota.
        dadosCancelamento("Frete lançado em duplicidade & refeito", "", 0, 0, 0, true);
    }
    void TearDown() override {
        // This record is not a member of the fixture, so without the reset a justification or
        // confirmation would leak into the next test.
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
        if (banco.InTransaction()) banco.Rollback();
    }
    // An authorised CT-e of company 1 (ids and numbers from 131000 on), known to the manager.
    std::string autorizado(double id, long long numero, double foraSistema = 0) {
        // The number goes into the key and the manager files its documents by key, so two CT-es in
        // one test need different numbers. Model 57 is the CT-e.
        const std::string chave = chaveNFeTeste(numero, 1, "57");
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, chave_acesso, fechado,"
                      " documento_emitido_fora_sistema) values ($1, 1, 'A', $2, '1', $3, 1, $4)",
                      {db::Value(id), db::Value(static_cast<double>(numero)), db::Value(chave), db::Value(foraSistema)});
        ManagerNFeSimulado::Documento d;
        d.motivo = "Autorizado o uso do CT-e";
        cte.situacaoAtual(chave, d);
        return chave;
    }
    // col is pasted into the statement, so a test may ask for an expression such as to_char(...)
    // as well as a plain column. The answer is always compared as text: a null reads "<null>" and
    // a comparison that holds reads "t".
    std::string coluna(double id, const char* col) {
        return valorTeste(banco.execute(std::string("select ") + col + " from orbek_fis.cte where id_cte = $1", {db::Value(id)}));
    }
    bool logTem(const std::string& parte, CorLog cor) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
    }
};

TEST_F(CancelamentoCTeTest, AnAuthorisedCTeEndsCancelledWithWhatTheAuthorityAnswered) {
    const std::string chave = autorizado(131001, 131001);

    EXPECT_TRUE(c->cancelarCTe(131001));

    // One request; the justification inside its one field ("&" included); the state's time zone.
    const auto pedidos = cte.formularios("/ManagerAPIWeb/cte/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].campos.at("ChaveNota"), chave);
    EXPECT_EQ(pedidos[0].campos.at("Justificativa"), "Frete lançado em duplicidade & refeito");
    EXPECT_EQ(pedidos[0].campos.at("fuso"), "-04:00");
    EXPECT_EQ(pedidos[0].campos.at("CNPJ"), "11222333000181");
    EXPECT_EQ(pedidos[0].campos.at("Grupo"), "BOAVISTA");
    // Five is the number of fields checked by name above. An "&" sent without encoding would split
    // the justification and raise the count, and so would an extra field.
    EXPECT_EQ(FakeManager::contagem(pedidos[0].corpo), 5u);

    EXPECT_EQ(coluna(131001, "situacao"), "C");
    // Protocol, moment and XML come from the manager's answer; the justification comes from the
    // dialog record filled in SetUp.
    EXPECT_EQ(coluna(131001, "numero_protocolo_cancelamento"), "135260000000099");
    EXPECT_EQ(coluna(131001, "justificativa_cancelamento"), "Frete lançado em duplicidade & refeito");
    EXPECT_EQ(coluna(131001, "to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 11:20:00");
    EXPECT_EQ(coluna(131001, "xml_cancelamento"), cte.xmlCancelamento);
    // The login is the session's own, stamped by the database.
    EXPECT_EQ(coluna(131001, "usuario_cancelamento = trim(session_user)"), "t");
    EXPECT_TRUE(logTem("Evento registrado e vinculado a NF-e", CorLog::Verde));
}

TEST_F(CancelamentoCTeTest, AnAnswerTheAuthorityRefusedTakesTheDatabaseCancellationBack) {
    struct Caso {
        const char* resposta;
        bool cancela;
    };
    // An answer is protocol, code and text split by "|". Codes 101 and 135 both cancel, but the
    // code alone is not enough: 135 with the 15-digit protocol passes, while 135 with "12345" is
    // refused. An answer with no delimiter at all is refused as well.
    const Caso casos[] = {
        {"135260000000099|101|Cancelamento de CT-e homologado", true},
        {"135260000000099|135|Evento registrado", true},
        {"|220|Rejeicao: CT-e autorizado ha mais de 7 dias", false},
        {"sem delimitador algum", false},
        {"12345|135|Protocolo curto", false},
    };
    double id = 131010;
    // Each answer gets a CT-e of its own, 131010 to 131014, because the previous one has already
    // left situation A.
    for (const Caso& k : casos) {
        cte.respostaCancela = k.resposta;
        autorizado(id, static_cast<long long>(id));
        if (k.cancela) {
            EXPECT_TRUE(c->cancelarCTe(id)) << k.resposta;
            EXPECT_EQ(coluna(id, "situacao"), "C") << k.resposta;
        } else {
            EXPECT_THROW(c->cancelarCTe(id), ErroManager) << k.resposta;
            // Left in processing for the next consult; nothing of the cancellation stays.
            EXPECT_EQ(coluna(id, "situacao"), "P") << k.resposta;
            EXPECT_EQ(coluna(id, "data_cancelamento"), "<null>") << k.resposta;
            EXPECT_EQ(coluna(id, "numero_protocolo_cancelamento"), "<null>") << k.resposta;
            EXPECT_EQ(coluna(id, "justificativa_cancelamento"), "<null>") << k.resposta;
        }
        ++id;
    }
}

TEST_F(CancelamentoCTeTest, RefusalsOfOneCTeChangeNothingAndSendNothing) {
    // One manifest per situation, shared by the cases; a case links its CT-e to the one whose
    // situation it names.
    manifestoTeste(banco, 131901, "C");
    manifestoTeste(banco, 131902, "D");
    manifestoTeste(banco, 131903, "A");
    struct Caso {
        const char* nome;
        const char* situacaoMdfe;  // none: no manifest
        double recebido;           // -1: no title
        bool confirmado;
        const char* aviso;         // none: cancelled
    };
    // An authorised manifest blocks the cancellation, a cancelled one or one still in typing does
    // not. For the title the limit lies between 0 and 0.01: a title with nothing received is no
    // obstacle, one cent is.
    const Caso casos[] = {
        {"manifest cancelled", "C", -1, true, nullptr},
        {"manifest in typing", "D", -1, true, nullptr},
        {"manifest authorised", "A", -1, true,
         "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \""},
        {"title not received", nullptr, 0, true, nullptr},
        {"title received", nullptr, 0.01, true, kMsgCTeTituloBaixado},
        {"dialog not confirmed", nullptr, -1, false, "Atenção! O cancelamento não foi confirmado."},
    };
    double id = 131020;
    for (const Caso& k : casos) {
        autorizado(id, static_cast<long long>(id));
        if (k.situacaoMdfe) {
            const double mdfe = std::string(k.situacaoMdfe) == "C" ? 131901 : std::string(k.situacaoMdfe) == "D" ? 131902 : 131903;
            documentoManifestoTeste(banco, id, mdfe, 1, id);
        }
        // Zero must pass this test, since it means a title exists with nothing received; only -1
        // skips the insert. Title and link reuse the CT-e's id as their key.
        if (k.recebido >= 0) {
            banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, valor_recebido) values ($1, $2)",
                          {db::Value(id), db::Value(k.recebido)});
            banco.execute("insert into orbek_fis.cte_titulo_receber (id_cte, sequencial_titulo_receber) values ($1, $1)", {db::Value(id)});
        }
        dadosCancelamentoEDoc().cancelamento_nota = k.confirmado;
        // Forgets the requests of earlier cases, so that the empty list checked below speaks of
        // this case alone.
        manager.esquece();
        if (k.aviso) {
            // A catch is used instead of EXPECT_THROW because the text matters too. Only its
            // beginning is compared: the manifest message breaks off at an opening quote, where
            // the situation follows.
            try {
                c->cancelarCTe(id);
                ADD_FAILURE() << k.nome;
            } catch (const AvisoCancelamento& a) {
                EXPECT_EQ(std::string(a.what()).rfind(k.aviso, 0), 0u) << k.nome << ": " << a.what();
            }
            EXPECT_EQ(coluna(id, "situacao"), "A") << k.nome;
            EXPECT_TRUE(manager.requisicoes().empty()) << k.nome;
        } else {
            EXPECT_TRUE(c->cancelarCTe(id)) << k.nome;
            EXPECT_EQ(coluna(id, "situacao"), "C") << k.nome;
        }
        ++id;
    }
}

TEST_F(CancelamentoCTeTest, ACTeIssuedOutsideTheSystemIsCancelledOnlyInTheDatabase) {
    dadosCancelamento("", "", 0, 0, 0, true);
    autorizado(131040, 131040, 1);
    // With no key there is nothing to ask the manager about, so the cancellation has to succeed on
    // the database alone.
    banco.execute("update orbek_fis.cte set chave_acesso = null where id_cte = 131040");
    manager.esquece();

    EXPECT_TRUE(c->cancelarCTe(131040));

    EXPECT_TRUE(manager.requisicoes().empty());
    EXPECT_EQ(coluna(131040, "situacao"), "C");
    EXPECT_NE(coluna(131040, "data_cancelamento"), "<null>");
    // No justification kept nor stored: the default text.
    EXPECT_EQ(dadosCancelamentoEDoc().justificativa, kJustificativaPadraoCancelamento);
}

TEST_F(CancelamentoCTeTest, AConsultThatFindsTheCTeCancelledWritesTheAuthoritysMoment) {
    const std::string chave = autorizado(131050, 131050);
    ManagerNFeSimulado::Documento d;
    d.situacao = "CANCELADA";
    d.cstat = "101";
    d.motivo = "Cancelamento homologado";
    d.dtCancelamento = "18/12/2026 09:05:07";
    d.xmlCancelamento = cte.xmlCancelamento;
    cte.situacaoAtual(chave, d);
    TRetornoManager r = t->consultarCTe(chave, 131050);
    ASSERT_EQ(r.situacao, "C");

    // The consult only fills r; the row changes here. The date must be the authority's 18/12/2026,
    // not the moment of the consult.
    t->atualizarSituacaoCTe(r, false);

    EXPECT_EQ(coluna(131050, "situacao"), "C");
    EXPECT_EQ(coluna(131050, "to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')"), "18/12/2026 09:05:07");
    EXPECT_EQ(coluna(131050, "xml_cancelamento"), cte.xmlCancelamento);

    // A moment that is none is refused before any write.
    const std::string outra = autorizado(131051, 131051);
    // The manager still answers CANCELADA, but "ontem" cannot be read as a date. The row staying
    // in A shows that the date is read before the first write.
    d.dtCancelamento = "ontem";
    cte.situacaoAtual(outra, d);
    r = t->consultarCTe(outra, 131051);
    EXPECT_THROW(t->atualizarSituacaoCTe(r, false), std::runtime_error);
    EXPECT_EQ(coluna(131051, "situacao"), "A");
}

TEST(RegrasCancelamentoCTe, TheSelectionChecks) {
    const auto sel = [](const char* situacao, double numero, double forma = 1) {
        CTeSelecionado c;
        c.situacao = situacao;
        c.numero_documento = numero;
        c.forma_emissao = forma;
        return c;
    };
    struct Caso {
        std::vector<CTeSelecionado> selecao;
        int modo;
        std::optional<std::string> aviso;
    };
    // The refusal lists only the offending numbers: of 10, 11 and 12 just 11 and 12 appear, joined
    // by a comma with no space. Emission form 3 is refused under mode 1 and accepted under mode 3,
    // so the form is judged against the current mode.
    const Caso casos[] = {
        {{}, 1, std::string(kMsgSelecioneCTe)},
        {{sel("A", 10), sel("D", 11), sel("C", 12)}, 1,
         std::string("Não é permitido o cancelamento da(s) CTe(s) 11,12 pois somente é permitido o cancelamento de CTe Autorizadas! ")},
        {{sel("A", 10, 3)}, 1,
         std::string("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida em "
                     "Contigência SCAN ")},
        {{sel("A", 10, 3)}, 3, std::nullopt},
        {{sel("A", 10), sel("A", 11)}, 1, std::nullopt},
    };
    for (const Caso& k : casos) EXPECT_EQ(verificaSelecaoCancelamentoCTe(k.selecao, k.modo).aviso, k.aviso);
}

TEST_F(CancelamentoCTeTest, TheUndoOfInvoicingChecksAndUndoes) {
    const auto sel = [](double id, const char* situacao) {
        CTeSelecionado c;
        c.id_cte = id;
        c.situacao = situacao;
        return c;
    };
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, fechado, cte_importado_terceiro) values"
                  " (131060, 1, 'D', 1, 0), (131061, 1, 'A', 1, 0), (131062, 1, 'A', 1, 1), (131063, 1, 'A', 1, 0)");
    // These rows chain CT-e 131063 to a trip, the trip to an order and the order to an outgoing
    // invoice. That chain is what lets an authorised CT-e pass the check below.
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (131063, 131063)");
    banco.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido) values (131063, 131063)");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, sequencial_pedido_faturado)"
                  " values (131063, 131063, 131063)");
    struct Caso {
        std::vector<CTeSelecionado> selecao;
        std::optional<std::string> aviso;
    };
    // CT-e 131061 is the plain authorised one and is enough to refuse the whole selection, even
    // next to 131060, which passes alone. The other two authorised ones pass through their
    // exceptions.
    const Caso casos[] = {
        {{}, std::string(kMsgSelecioneCTeDesfazer)},
        {{sel(131060, "D")}, std::nullopt},
        {{sel(131060, "D"), sel(131061, "A")}, std::string(kMsgDesfazerSomenteDigitacao)},
        {{sel(131062, "A")}, std::nullopt},  // imported from another issuer
        {{sel(131063, "A")}, std::nullopt},  // its order invoiced
    };
    for (const Caso& k : casos) EXPECT_EQ(verificaSelecaoDesfazerFaturamentoCTe(k.selecao), k.aviso);

    desfazerFaturamentoCTe(131063, 131060, false);
    EXPECT_EQ(coluna(131060, "fechado"), "0");
    desfazerFaturamentoCTe(0, 131062, true);
    EXPECT_EQ(coluna(131062, "fechado"), "0");
    // An id with no row must throw; an update that touched nothing would otherwise look like a
    // successful undo.
    EXPECT_THROW(desfazerFaturamentoCTe(0, 131999, false), std::exception);
}

} // namespace

namespace {

// A plain login's cancellation and endorsement stamps are its own, whatever the statement sends.
TEST(CarimboCancelamentoCTe, TheLoginsOfACancellationAndOfAnEndorsementAreTheSessionsOwn) {
    db::Database& banco = bancoCompartilhado();
    // The rows below must be committed, because a second connection updates them. Inside an open
    // transaction that connection would not see them.
    if (banco.InTransaction()) banco.Rollback();
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao) values (131090, 1, 'A')");
    banco.execute("insert into orbek_fis.cte_seguro (id_cte_seguro, id_cte, responsavel) values (131090, 131090, 4)");
    const char* comandos[] = {
        "update orbek_fis.cte set usuario_cancelamento = 'OUTRO' where id_cte = 131090",
        "update orbek_fis.cte_seguro set usuario_averbacao = 'OUTRO', usuario_cancelamento = 'OUTRO' where id_cte_seguro = 131090",
    };
    {
        // The block ends the second connection's life before the shared one reads the result and
        // deletes the rows.
        db::Database login;
        login.connect(connectionString("FINANCEIRO", "financeiro"));
        for (const char* c : comandos) login.execute(c);
    }
    const std::string cte = valorTeste(banco.execute("select usuario_cancelamento from orbek_fis.cte where id_cte = 131090"));
    // In SQL a null on either side of || makes the whole text null, so the one comparison at the
    // end proves both stamps.
    const std::string seguro = valorTeste(banco.execute(
        "select usuario_averbacao || '/' || usuario_cancelamento from orbek_fis.cte_seguro where id_cte_seguro = 131090"));
    // These rows are committed, so no rollback removes them. The values are already copied, and
    // the insurance row goes before the CT-e it points to.
    banco.execute("delete from orbek_fis.cte_seguro where id_cte_seguro = 131090");
    banco.execute("delete from orbek_fis.cte where id_cte = 131090");
    EXPECT_EQ(cte, "FINANCEIRO");
    EXPECT_EQ(seguro, "FINANCEIRO/FINANCEIRO");
}

} // namespace
