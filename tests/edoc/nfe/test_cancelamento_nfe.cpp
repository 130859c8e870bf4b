// The NF-e cancellation against the manager played on the loopback server: what a cancelled note
// keeps, the re-query that decides, the answers that cannot be read, the refusals that change
// nothing, the database cancellation run once per note, the selection's checks, the e-mail re-send
// and the XML export.
#include "edoc/nfe/cancelamento_nfe.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace orbek;
using namespace orbek::test;

namespace {

// Cancels, resolves, mails and exports notes through real CancelamentoNFe and TransmissaoNFe
// objects, with a simulated manager on one side and the shared test database on the other. SetUp
// builds the client, then the transmission on top of it, then the cancellation on top of both, and
// fills the process-wide cancellation data that the cancellation reads. A test usually creates its
// note with notaAutorizada, which writes the row and tells the simulator about the same key. It
// then makes the call and compares three traces: the columns of the row, the forms the manager
// received and the coloured lines gathered in log.
struct CancelamentoNFeTest : ::testing::Test {
    // Declaration order matters: nfe is bound to manager, and cliente, t and c hold references to
    // what stands above them. Members are destroyed in reverse, so log also outlives the objects
    // whose callback writes to it.
    FakeManager manager;
    ManagerNFeSimulado nfe{manager};
    db::Database& banco = bancoCompartilhado();
    std::vector<std::pair<std::string, CorLog>> log;
    std::unique_ptr<ClienteManager> cliente;
    std::unique_ptr<TransmissaoNFe> t;
    std::unique_ptr<CancelamentoNFe> c;

    void SetUp() override {
        // The HTTP settings that lead the client to the loopback manager come out of this call, so
        // it has to run before the client is built.
        const net::Settings http = preparaManagerTeste(banco, manager);
        // The city is read back by the NFS-e export test, which expects CUIABA as the NomeCidade
        // sent to the manager.
        banco.execute("update orbek_fis.empresa set municipio = 'CUIABA', cgc = '11.222.333/0001-81' where codigo_empresa = 1");
        // The callback captures this and appends to the fixture's log, so client, transmission and
        // cancellation all write into the one list that logTem searches.
        const LogManager registra = [this](const std::string& texto, CorLog cor) { log.emplace_back(texto, cor); };
        cliente = std::make_unique<ClienteManager>(http, registra);
        cliente->configurarManager(1);
        t = std::make_unique<TransmissaoNFe>(*cliente, registra, TransmissaoNFe::Compositor{});
        c = std::make_unique<CancelamentoNFe>(*cliente, *t, registra);
        // dadosCancelamentoEDoc() hands out a reference to state shared by the whole process. It
        // is reset here and again in TearDown, otherwise the justification of one test would still
        // be there in the next.
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
        // Default data for the tests that don't care about the reason. A test that does calls
        // dadosCancelamento again before cancelling.
        dadosCancelamento("Desistência do cliente na compra", "D", 0, 0, 0, true);
    }
    void TearDown() override {
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
        // Undoes the rows a test leaves in an open transaction. The check is needed because a test
        // may end with no transaction open.
        if (banco.InTransaction()) banco.Rollback();
    }
    // An authorised note of company 1 (ids and numbers from 123100 on), known to the manager.
    std::string notaAutorizada(double id, long long numero, const char* protocolo = "135260000000001") {
        // The key is derived from the number alone, so two notes of one test need different
        // numbers to have different keys.
        const std::string chave = chaveNFeTeste(numero);
        // The row starts as 'A' with a protocol unless the caller passes another one. The issue
        // date 2026-12-18 is what the export test later finds as DtInicial 18/12/2026.
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, chave_acesso, forma_emissao, modelo, serie, numero_protocolo, data_emissao)"
                      " values ($1, 'A', $2, 1, 'S', $3, 1, '55', '1', $4, '2026-12-18')",
                      {db::Value(id), db::Value(static_cast<double>(numero)), db::Value(chave), db::Value(std::string(protocolo))});
        // Registers a default document under the same key, so that the manager and the database
        // agree about the note before the test acts.
        nfe.situacaoAtual(chave, ManagerNFeSimulado::Documento{});
        return chave;
    }
    // The column text is joined into the SQL, not bound, which lets a test pass an expression such
    // as to_char(...). Pass only literals written in the tests. A null column comes back as the
    // text "<null>".
    std::string coluna(double id, const char* col) {
        return valorTeste(banco.execute(std::string("select ") + col + " from orbek_nfe.nota_fiscal where id_nota_fiscal = $1",
                                        {db::Value(id)}));
    }
    // Colour and text must match in the same entry: the right words logged in another colour do
    // not count.
    bool logTem(const std::string& parte, CorLog cor) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
    }
};

TEST_F(CancelamentoNFeTest, AnAuthorisedNoteEndsCancelledWithWhatTheManagerReported) {
    // The "&" and "=" are there on purpose, since both are separators in a form body. The 1 is the
    // one number that differs from SetUp's call, and the reimprime_cancelamento check below
    // expects "1".
    dadosCancelamento("Cliente desistiu a&b=c da compra", "D", 1, 0, 0, true);
    const std::string chave = notaAutorizada(123100, 123100);

    EXPECT_TRUE(c->cancelarNFe(chave, 123100));

    // The justification reaches the manager inside its one field, "&" and "=" included.
    const auto pedidos = nfe.formularios("/ManagerAPIWeb/nfe/cancela");
    // An ASSERT, because the lines below index pedidos[0]. It also shows that the request was sent
    // once.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].campos.at("Justificativa"), "Cliente desistiu a&b=c da compra");
    EXPECT_EQ(pedidos[0].campos.at("ChaveNota"), chave);
    // Counted on the raw body, not on the parsed fields: if "&" went out unescaped, "a&b=c" would
    // split and the count would no longer be four.
    EXPECT_EQ(FakeManager::contagem(pedidos[0].corpo), 4u);
    EXPECT_EQ(coluna(123100, "situacao"), "C");
    EXPECT_EQ(coluna(123100, "numero_protocolo_cancelamento"), "135260000000099");
    // Formatted by to_char so the comparison does not depend on the session's date style. The time
    // is the one reported by the manager, not the moment of the test.
    EXPECT_EQ(coluna(123100, "to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 11:20:00");
    EXPECT_EQ(coluna(123100, "xml_cancelamento"), nfe.xmlCancelamento);
    EXPECT_EQ(coluna(123100, "justificativa_cancelamento"), "Cliente desistiu a&b=c da compra");
    EXPECT_EQ(coluna(123100, "reimprime_cancelamento"), "1");
    EXPECT_TRUE(logTem("Evento registrado e vinculado a NF-e", CorLog::Verde));
}

TEST_F(CancelamentoNFeTest, ARequeryNotCancelledRollsTheDatabaseCancellationBack) {
    // With this off the simulator takes the cancellation request but keeps the note as it was, so
    // the re-query does not find it cancelled.
    nfe.cancelaMuda = false;
    const std::string chave = notaAutorizada(123101, 123101);

    // An answer that was read and says "not cancelled" gives false. An answer that cannot be read
    // throws instead, as the next test shows.
    EXPECT_FALSE(c->cancelarNFe(chave, 123101));

    // The pending mark 'P' survives while the justification and the date are gone, so the mark
    // must not share the transaction that is rolled back.
    EXPECT_EQ(coluna(123101, "situacao"), "P");  // left to the resolve
    EXPECT_EQ(coluna(123101, "justificativa_cancelamento"), "<null>");
    EXPECT_EQ(coluna(123101, "data_cancelamento"), "<null>");
}

TEST_F(CancelamentoNFeTest, AnAnswerThatCannotBeReadIsRefusedNeverTakenAsSuccess) {
    const char* respostas[] = {"OK", "", "EXCEPTION|EspdManNFeException|Nota em processamento"};
    double id = 123110;
    // Each answer gets its own note, 123110 to 123112, because the attempt leaves its note in 'P'
    // and a second cancellation would no longer start from an authorised one.
    for (const char* resposta : respostas) {
        nfe.respostaCancela = resposta;
        const std::string chave = notaAutorizada(id, static_cast<long long>(id));
        // The exception alone is not enough: the row must also stay in 'P' with no justification,
        // so that a later resolve can still settle it.
        EXPECT_THROW(c->cancelarNFe(chave, id), ErroManager) << resposta;
        EXPECT_EQ(coluna(id, "situacao"), "P") << resposta;
        EXPECT_EQ(coluna(id, "justificativa_cancelamento"), "<null>") << resposta;
        ++id;
    }
}

TEST_F(CancelamentoNFeTest, NotesThatMayNotBeCancelledChangeNothingAndSendNothing) {
    const std::string semProtocolo = notaAutorizada(123120, 123120, "");
    const std::string digitacao = notaAutorizada(123121, 123121);
    // Only the row is changed. The simulator still holds this note as authorised, so the refusal
    // has to come from the database status.
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 123121");
    const std::string comManifesto = notaAutorizada(123122, 123122);
    // The manifest in status 'A' is tied to the note by the document row below, and that status is
    // what appears as "Autorizada" in the expected message.
    manifestoTeste(banco, 123122, "A");
    documentoManifestoTeste(banco, 123122, 123122, 3, 123122);
    // Only the row of 123123 is wanted. The last case pairs this id with the key of 123120, so the
    // key returned here is never used.
    const std::string outraChave = notaAutorizada(123123, 123123);
    struct Caso {
        std::string chave;
        double id;
        std::string aviso;
        std::string situacao;
    } casos[] = {
        {semProtocolo, 123120, "não tem protocolo de autorização válido", "A"},
        {digitacao, 123121, kMsgCancelarSomenteAutorizada, "D"},
        {comManifesto, 123122,
         "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"Autorizada\"!", "A"},
        {semProtocolo, 123123, "não é a da NFe", "A"},  // another note's key
    };
    (void)outraChave;
    for (const Caso& caso : casos) {
        try {
            c->cancelarNFe(caso.chave, caso.id);
            // Reached only when nothing was thrown. ADD_FAILURE records it and lets the remaining
            // cases run.
            ADD_FAILURE() << caso.id << " cancelada";
        } catch (const AvisoCancelamento& e) {
            // Compared as a substring, since some expected texts are only a part of the message.
            // An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(caso.aviso), std::string::npos) << e.what();
        }
        // The status must be exactly the one before the call. Even 'P' would be a change, so the
        // refusal has to come before the note is marked pending.
        EXPECT_EQ(coluna(caso.id, "situacao"), caso.situacao);
    }
    // One check after the loop covers all four cases: none of them may have sent a cancellation
    // form.
    EXPECT_TRUE(nfe.formularios("/ManagerAPIWeb/nfe/cancela").empty());
}

TEST_F(CancelamentoNFeTest, ACancellationXmlThatCannotBeFetchedLeavesNoneAndARedLine) {
    // Only the fetch of the XML fails. The cancellation is already confirmed by then, so the call
    // still returns true and the note ends in 'C'.
    nfe.statusXmlCancelamento = 500;
    const std::string chave = notaAutorizada(123130, 123130);

    EXPECT_TRUE(c->cancelarNFe(chave, 123130));

    EXPECT_EQ(coluna(123130, "situacao"), "C");
    EXPECT_EQ(coluna(123130, "xml_cancelamento"), "<null>");
    EXPECT_TRUE(logTem("o XML do cancelamento não foi obtido", CorLog::Vermelho));
}

TEST_F(CancelamentoNFeTest, TheCancellationXmlIsTheTextUpToItsClosingTag) {
    const std::string chave = notaAutorizada(123131, 123131);
    ManagerNFeSimulado::Documento d;
    d.situacao = "CANCELADA";
    // The text after the closing tag must be cut off: of these three pieces, the last, <lixo/>,
    // does not come back.
    d.xmlCancelamento = "<procCancNFe><x/></procCancNFe><lixo/>";
    nfe.situacaoAtual(chave, d);
    EXPECT_EQ(c->buscarXmlCancelamento(chave), "<procCancNFe><x/></procCancNFe>");
    // Without the procCancNFe closing tag there is nothing to cut at, and the result is empty
    // rather than the raw text.
    d.xmlCancelamento = "<retCancNFe/>";
    nfe.situacaoAtual(chave, d);
    EXPECT_EQ(c->buscarXmlCancelamento(chave), "");
}

TEST_F(CancelamentoNFeTest, AResolveThatFindsTheNoteCancelledRunsTheDatabaseCancellationOnlyWhenItNeverRan) {
    // 123140: its cancellation reached the database before its answer was lost; 123141: never.
    const std::string feita = notaAutorizada(123140, 123140);
    const std::string nunca = notaAutorizada(123141, 123141);
    // Both notes are in 'P'. They differ in the justification and date already stored for 123140,
    // and that is what the resolve has to tell them apart by.
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'P', justificativa_cancelamento = 'Primeira justificativa dada',"
                  " data_cancelamento = '2026-12-19 09:00:00' where id_nota_fiscal = 123140");
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal = 123141");
    ManagerNFeSimulado::Documento d;
    d.situacao = "CANCELADA";
    d.cstat = "101";
    d.dtCancelamento = "19/12/2026 11:20:00";
    d.protocoloCancelamento = "135260000000099";
    d.xmlCancelamento = nfe.xmlCancelamento;
    // Both keys get the same cancelled document, so any difference in the result comes from the
    // rows and not from the manager.
    nfe.situacaoAtual(feita, d);
    nfe.situacaoAtual(nunca, d);
    // Clears the justification SetUp put in the shared data. The resolve of 123141 then has none
    // to use and falls back to kJustificativaPadraoCancelamento.
    dadosCancelamento("", "", 0, 0, 0, false);

    t->resolverNFe(123140, feita);
    t->resolverNFe(123141, nunca);

    EXPECT_EQ(coluna(123140, "situacao"), "C");
    // The first justification stays. A second run of the database cancellation would have replaced
    // it with the default.
    EXPECT_EQ(coluna(123140, "justificativa_cancelamento"), "Primeira justificativa dada");
    EXPECT_EQ(coluna(123141, "situacao"), "C");
    EXPECT_EQ(coluna(123141, "justificativa_cancelamento"), kJustificativaPadraoCancelamento);
    EXPECT_TRUE(nfe.resolvidas().empty());
}

TEST_F(CancelamentoNFeTest, TheSelectionChecks) {
    // The id doubles as the document number, which is why the refusal below can name the notes as
    // "3,4".
    const auto nota = [](double id, const char* situacao, const char* tipo = "E", double forma = 1) {
        NotaCancelamento n;
        n.id_nota_fiscal = id;
        n.numero_documento = id;
        n.situacao = situacao;
        n.tipo_documento = tipo;
        n.forma_emissao = forma;
        return n;
    };
    const auto comOcorrencia = [](double id) { return id == 7; };
    // One row per rule. A missing aviso means the selection is accepted with that many notes. For
    // example, notes 7 (D) and 2 (A) leave one note and one information line, because 7 is dropped
    // before its status is looked at. Emission form 3 is refused in mode 1 and accepted in mode 3.
    // The reprint value is "1" only in the first row, the one holding an 'S' note.
    struct Caso {
        std::vector<NotaCancelamento> selecao;
        int modo;
        bool apuracao, guia;
        std::optional<std::string> aviso;
        std::size_t notas;
        std::string reimpressao;
        std::size_t informacoes;
    } casos[] = {
        {{nota(1, "A"), nota(2, "A", "S")}, 1, false, false, std::nullopt, 2, "1", 0},
        // A note with a returns occurrence is left out, even if it is not authorised.
        {{nota(7, "D"), nota(2, "A")}, 1, false, false, std::nullopt, 1, "0", 1},
        {{nota(7, "A")}, 1, false, false, std::string(kMsgSelecioneNota), 0, "0", 1},
        {{nota(1, "A"), nota(3, "D"), nota(4, "P")}, 1, false, false,
         std::string("Não é permitido o cancelamento da(s) nota(s) 3,4 pois somente é permitido o cancelamento de notas "
                     "fiscais Autorizadas! "),
         0, "0", 0},
        {{nota(1, "A", "E", 3)}, 1, false, false,
         std::string("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
                     "Contigência SCAN "),
         0, "0", 0},
        {{nota(1, "A", "E", 3)}, 3, false, false, std::nullopt, 1, "0", 0},
        {{nota(1, "A")}, 1, true, false, std::string("Atenção! Operação não permitida, Data de Abate está fechada"), 0, "0", 0},
        {{nota(1, "A")}, 1, false, true, std::string("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto"), 0, "0", 0},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& k = casos[i];
        const VerificacaoCancelamento v = verificaSelecaoCancelamento(k.selecao, k.modo, k.apuracao, k.guia, comOcorrencia);
        // Must stop the test on a mismatch, because the next block dereferences v.aviso.
        ASSERT_EQ(v.aviso.has_value(), k.aviso.has_value()) << "caso " << i;
        if (k.aviso) {
            // rfind with position 0 tests for a prefix, so the message may go on after the
            // expected text.
            EXPECT_EQ(v.aviso->rfind(*k.aviso, 0), 0u) << "caso " << i << ": " << *v.aviso;
        }
        EXPECT_EQ(v.notas.size(), k.notas) << "caso " << i;
        if (!k.aviso) {
            EXPECT_EQ(v.reimpressao, k.reimpressao) << "caso " << i;
        }
        // Checked for refused selections too: in the row with note 7 alone, the information line
        // explains why nothing was left to cancel.
        EXPECT_EQ(v.informacoes.size(), k.informacoes) << "caso " << i;
    }
    // The number is padded to eight digits, so 7 reads 00000007.
    EXPECT_EQ(verificaSelecaoCancelamento({nota(7, "A")}, 1, false, false, comOcorrencia).informacoes.at(0),
              "Nota fiscal [00000007] \ncontem Ocorrencia de Devolução não podendo ser cancelada!");
    StatusManager scan;
    scan.modo = "Contingencia SCAN";
    // This is the same 3 that the table above passes as the mode for SCAN notes. A status with no
    // mode set counts as 1.
    EXPECT_EQ(codigoModoManager(scan), 3);
    EXPECT_EQ(codigoModoManager(StatusManager{}), 1);
}

TEST_F(CancelamentoNFeTest, TheReturnsOccurrenceIsFoundByTheOrderOfTheNotesOutgoingNote) {
    notaAutorizada(123150, 123150);
    // No table here links note and occurrence directly. The path goes from note to outgoing note,
    // from there to the order 123150, and from the order to the occurrence item.
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido) values (123150, 123150, 123150)");
    // The outgoing note and its order exist by now, so the false shows that an order without an
    // occurrence item is not enough.
    EXPECT_FALSE(VerificaBO(123150));
    banco.execute("insert into orbek_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev) values (123150)");
    banco.execute("insert into orbek_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev,"
                  " sequencial_pedido) values (123150, 123150, 123150)");
    EXPECT_TRUE(VerificaBO(123150));
}

TEST_F(CancelamentoNFeTest, TheEmailGoesToEachBillingAddressAndItsAnswerIsLoggedWithoutOK) {
    const std::string chave = notaAutorizada(123160, 123160);
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (123160, 'Frigorífico Cliente') on conflict do nothing");
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (123160, 123160, 'FA', 'fat@cliente.com'), (123161, 123160, 'FA', 'fat@cliente.com'),"
                  " (123162, 123160, 'FA', 'contas@cliente.com'), (123163, 123160, 'CP', 'compras@cliente.com')");
    nfe.respostaEmail = "OK,Email enviado OK,";

    c->enviarEmailNFe(chave, "Frigorífico Cliente", "123160", 123160);

    const auto emails = nfe.formularios("/ManagerAPIWeb/nfe/email");
    ASSERT_EQ(emails.size(), 2u);
    EXPECT_EQ(emails[0].campos.at("EmailDestinatario"), "contas@cliente.com");
    EXPECT_EQ(emails[1].campos.at("EmailDestinatario"), "fat@cliente.com");
    EXPECT_EQ(emails[0].campos.at("Assunto"), "NOTA FISCAL ELETRÔNICA : 123160");
    EXPECT_EQ(emails[0].campos.at("AnexaPDF"), "1");
    EXPECT_TRUE(logTem("Email enviado ! Nota: 123160 ! Destinatário :Frigorífico Cliente", CorLog::Verde));

    // An entity without addresses is no error for the caller: it gets a red line, and the count of
    // two below shows that no form was sent.
    c->enviarEmailNFe(chave, "Sem Email", "9", 999999);
    EXPECT_TRUE(logTem("Não  existe email cadastrado para destinatário: Sem Email, nota :9", CorLog::Vermelho));
    EXPECT_EQ(nfe.formularios("/ManagerAPIWeb/nfe/email").size(), 2u);

    // The last value is the number shown to the user. Only 11 is named, since its status is 'D';
    // 10 (A) and 12 (C) may be mailed.
    const std::vector<NotaSelecionadaNFe> selecao = {{1, "", "A", 1, "S", 10}, {2, "", "D", 1, "S", 11}, {3, "", "C", 1, "S", 12}};
    EXPECT_EQ(verificaSelecaoReenviarEmail(selecao),
              "Para a(s) nota(s) 11 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
              "fiscais Autorizadas ou Canceladas! ");
    EXPECT_EQ(verificaSelecaoExportaXml({}), std::string(kMsgSelecioneNota));
}

TEST_F(CancelamentoNFeTest, TheXmlExportWritesTheNotesFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto pasta = std::filesystem::temp_directory_path() / ("orbek_export_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const std::string chave = notaAutorizada(123170, 123170);
    // A file that cannot be opened gives an empty string here, not an exception.
    const auto le = [](const std::filesystem::path& p) {
        std::ifstream f(p);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };

    EXPECT_EQ(c->exportarXmlNFe(chave, pasta.string(), 123170), (pasta / (chave + ".xml")).string());
    EXPECT_EQ(le(pasta / (chave + ".xml")), ManagerNFeSimulado::Documento{}.xml);

    // NFS-e: the note's own number as the range, the company's city, the file fetched from the
    // manager and named by the number inside the folder.
    c->paginaNFSe = true;
    // The manager answers with an address, not with the content, and the export makes a second
    // request to fetch it. The address carries the loopback host and port, so that request reaches
    // the page registered on the next line.
    nfe.respostaNFSeExporta = manager.host() + ":" + manager.porta() + "/ManagerAPIWeb/nfse/arquivo/123170.xml";
    manager.responde("/ManagerAPIWeb/nfse/arquivo/123170.xml", "<CompNfse/>");
    EXPECT_EQ(c->exportarXmlNFe(chave, pasta.string(), 123170), (pasta / "123170.xml").string());
    // at(0) throws if no export form was sent, which fails the test instead of reading past the
    // end.
    const auto pedido = nfe.formularios("/ManagerAPIWeb/nfse/exportaxml").at(0).campos;
    EXPECT_EQ(pedido.at("NInicial"), "123170");
    EXPECT_EQ(pedido.at("NFinal"), "123170");
    EXPECT_EQ(pedido.at("NomeCidade"), "CUIABA");
    EXPECT_EQ(pedido.at("DtInicial"), "18/12/2026");
    EXPECT_EQ(le(pasta / "123170.xml"), "<CompNfse/>");

    // An address on a host other than the manager's ends in ErroManager.
    nfe.respostaNFSeExporta = "http://outro.servidor/arquivo.xml";
    EXPECT_THROW(c->exportarXmlNFe(chave, pasta.string(), 123170), ErroManager);
    EXPECT_THROW(c->exportarXmlNFe(chave, (pasta / "nao_existe").string(), 123170), ErroManager);
    std::filesystem::remove_all(pasta);
}

TEST_F(CancelamentoNFeTest, APlainLoginActsOnlyInItsOwnNameAndTheVoidedRangeIsStampedByTheServer) {
    // A connection of its own, since the test is about what this login may do and not about the
    // shared connection's rights.
    db::Database login;
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    // The name is accepted in lower case although the login is FINANCEIRO, so case is ignored.
    // Another user's name is refused by the server.
    EXPECT_NO_THROW(login.execute("call pkg_orbek.set_usuario('financeiro')"));
    EXPECT_THROW(login.execute("call pkg_orbek.set_usuario('ADMIN')"), std::exception);
    // The date and user given here are deliberately false. The row must come back with the login's
    // name and today's date in their place.
    login.execute("insert into orbek_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final,"
                  " data_criacao, usuario_criacao) values (123190, '1', 1, 1, '2001-01-01', 'OUTRO')");
    // The date is compared inside the server, so neither the client's clock nor a date format
    // plays a part. A true boolean arrives as "t".
    const db::Result r = login.execute("select usuario_criacao, data_criacao::date = current_date from orbek_mat.inutilizacao_nfe"
                                       " where id_inutilizacao_nfe = 123190");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "FINANCEIRO");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "t");
    // TearDown rolls back only the shared connection, so the row written through this login is
    // removed by hand.
    login.execute("delete from orbek_mat.inutilizacao_nfe where id_inutilizacao_nfe = 123190");
}

} // namespace
