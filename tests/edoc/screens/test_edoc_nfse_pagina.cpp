// The manager screen's NFS-e page against the manager played on the loopback server: the service
// notes of the key on the page alone, their marks, the send facade (one batch whose RPS passes the
// strict reader of its layout, the key step, the marks restored after the boleto step), the resolve
// facade, the e-mail re-send's check, and the print and preview by the RPS (the manager's printer,
// its PDF by number, the NFS-e conference copy).
#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/files/desktop_open.h"
#include "platform/report/output.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_impressao.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/edoc/nfse/conferencia_rps.h"
#include "tests/edoc/nfse/manager_nfse_simulado.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr int kChaveNFSe = 10;

} // namespace

struct NFSePaginaTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    ui::ScriptedDialogs dialogos;
    std::vector<std::string> chaves;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager, ", identificacao_ambiente_nfe = 2");
        banco.execute("update orbek_fis.empresa set municipio = 'Cuiabá', codigo_cidade = 5103403, inscricao_municipal = '778899'"
                      " where codigo_empresa = 1");
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, endereco, numero, bairro, cep, codigo_cidade, uf)"
                      " values (134750, 'Cliente Serviços Ltda', '11444777000161', 'Av. do Couro', '1200', 'Centro', '78098000',"
                      " 5103403, 'MT')");
        banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                      " (134750, 134750, 'FA', 'fiscal@cliente.com.br')");
    }
    void TearDown() override {
        report::setPrintTarget({});
        files::setFileOpener({});
        LimpaClausulaIn(kChaveNFSe);
        LimpaClausulaIn(1);
        if (banco.InTransaction()) banco.Rollback();
    }
    void nota(double id, double numero, const char* situacao) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, especie, data_emissao,"
                      " codigo_empresa, id_entidade_dest, tipo_documento, situacao, forma_emissao, valor_total)"
                      " values ($1, $2, '1', 'NFS', '2026-12-18', 1, 134750, 'S', $3, 1, 500)",
                      {db::Value(id), db::Value(numero), db::Value(std::string(situacao))});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, codigo_atividade_servico)"
                      " values ($1, $1, 1, '0101')",
                      {db::Value(id)});
        banco.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao,"
                      " quantidade, valor_unitario, valor_total, iss) values ($1, $1, 'Abate', 1, 500, 500, 2)",
                      {db::Value(id)});
    }
    ui::FormRef<TF_eDoc> tela(const std::vector<double>& ids, bool abre = true) {
        LimpaClausulaIn(kChaveNFSe);
        if (!ids.empty()) InsereClausulaIn(kChaveNFSe, std::vector<db::Value>(ids.begin(), ids.end()));
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        t->pedidoChaveNFSeTela = [this](const std::string& n) { chaves.push_back(n); };
        EXPECT_EQ(t->prepararNFSe(kChaveNFSe), abre);
        return t;
    }
    static std::vector<double> marcados(TF_eDoc& t) {
        std::vector<double> r;
        for (const NotaSelecionadaNFSe& n : t.notasSelecionadasNFSe()) r.push_back(n.id_nota_fiscal);
        return r;
    }
    static void marca(TF_eDoc& t, const std::vector<double>& ids) {
        db::Query& q = t.Q_NFSe;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").setAsFloat(std::count(ids.begin(), ids.end(), q.FieldByName("ID_NOTA_FISCAL").asFloat()) ? 1 : 0);
            q.Post();
        }
    }
    std::string situacao(double id) {
        return valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {db::Value(id)}));
    }
    std::vector<RecordedRequest> pedidos(const std::string& caminho) const { return manager.requisicoes(caminho); }
};

// The notes of the key on the page alone, by number, the ones in typing or processing marked; the
// selection buttons act on them; no note: the warning and no page.
TEST_F(NFSePaginaTest, ThePageShowsTheKeysServiceNotesAndTheButtonsMarkThem) {
    nota(134752, 12, "A");
    nota(134751, 11, "D");
    nota(134753, 13, "P");
    {
        auto t = tela({134751, 134752, 134753});
        EXPECT_TRUE(t->abaNFSeAtiva());
        EXPECT_FALSE(t->contextoCTe());
        EXPECT_FALSE(t->contextoMDFe());
        EXPECT_EQ(t->comboModo->count(), 1);
        EXPECT_EQ(t->comboModo->Text(), QStringLiteral("Normal"));
        ASSERT_EQ(t->Q_NFSe.RecordCount(), 3);
        t->Q_NFSe.First();
        EXPECT_EQ(t->Q_NFSe.FieldByName("NUMERO_DOCUMENTO").asFloat(), 11);
        EXPECT_EQ(t->Q_NFSe.FieldByName("NOME_DEST").asString(), "Cliente Serviços Ltda");
        EXPECT_EQ(marcados(*t), (std::vector<double>{134751, 134753}));
        // The NF-e service's mode is not the page's: the box stays on "Normal", nothing is asked.
        manager.responde("/ManagerAPIWeb/nfe/modo", "ModoOperacao=SVCAN");
        manager.esquece();
        t->carregarModoEmissao();
        EXPECT_EQ(t->comboModo->ItemIndex(), 0);
        EXPECT_TRUE(pedidos("/ManagerAPIWeb/nfe/modo").empty());
        struct Passo {
            const char* nome;
            std::function<void()> acao;
            std::vector<double> esperado;
        };
        const std::vector<Passo> passos = {
            {"desmarcar todos", [&] { t->desmarcarTodos(); }, {}},
            {"um marcado", [&] { marca(*t, {134752}); }, {134752}},
            {"inverter", [&] { t->inverterSelecao(); }, {134751, 134753}},
            {"selecionar todos", [&] { t->selecionarTodos(); }, {134751, 134752, 134753}},
        };
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.nome);
            p.acao();
            EXPECT_EQ(marcados(*t), p.esperado);
        }
        t->Free();
    }
    dialogos.clear();
    auto vazia = tela({134799}, false);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
    vazia->Free();
}

// The send facade: a marked note outside typing stops it before any request; the typed note goes in
// one batch whose RPS passes the layout's reader, the handle line asks the key, and the page's notes
// come back with the sent one marked.
TEST_F(NFSePaginaTest, TheSendFacadeSendsTheMarkedNotesRps) {
    nota(134761, 21, "D");
    nota(134762, 22, "A");
    auto t = tela({134761, 134762});
    marca(*t, {134761, 134762});
    dialogos.clear();
    t->enviarFacade();
    EXPECT_TRUE(pedidos(caminho_nfse::kEnvia).empty());
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_EQ(dialogos.texts()[0].toStdString(), kMsgSomenteDigitacao);

    marca(*t, {134761});
    manager.respondeUmaVez("77|Lote recebido");                         // the batch: handle 77
    manager.respondeUmaVez("OK");                                       // the resolve of 77
    manager.respondeUmaVez("|134761||REGISTRADA|N||||21|1|");           // the consult by handle
    t->enviarFacade();
    const auto envios = pedidos(caminho_nfse::kEnvia);
    ASSERT_EQ(envios.size(), 1u) << t->RichProgresso->toPlainText().toStdString();
    const std::vector<std::string> lote = linhasRespostaManager(FakeManager::campos(envios[0].body).at("arquivo"));
    ASSERT_GE(lote.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lote.begin(), lote.begin() + 3),
              (std::vector<std::string>{"formato=tx2", "padrao=TecnoNFSe", "nomecidade=Cuiabá"}));
    const std::vector<std::string> rps(lote.begin() + 3, lote.end());
    std::string faltas;
    for (const std::string& f : conferirRPS(rps, false)) faltas += f + "\n";
    EXPECT_EQ(faltas, "");
    EXPECT_EQ(campoRPS(rps, "idIntegracao"), "134761");
    EXPECT_EQ(campoRPS(rps, "InscricaoMunicipalPrestador"), "555555");
    // The text went with the note, which stays in processing (the RPS is at the city).
    EXPECT_EQ(valorTeste(banco.execute("select arquivo_tx2 from orbek_nfe.nota_fiscal where id_nota_fiscal = 134761")),
              textoTX2(rps));
    EXPECT_EQ(situacao(134761), "P");
    EXPECT_EQ(chaves, std::vector<std::string>{"21"});
    EXPECT_EQ(FakeManager::campos(pedidos(caminho_nfse::kResolve).at(0).body).at("NomeCidade"), "Cuiabá");
    EXPECT_EQ(t->Q_NFSe.RecordCount(), 2);  // the page's key outlived the boleto step
    EXPECT_EQ(marcados(*t), (std::vector<double>{134761}));
    t->Free();
}

// The resolve facade: a note neither consult finds goes back to typing; a note in typing marked
// stops it before any request. The e-mail re-send refuses a note that is not authorised.
TEST_F(NFSePaginaTest, TheResolveAndEmailFacadesCheckTheSelection) {
    nota(134771, 31, "P");
    nota(134772, 32, "D");
    auto t = tela({134771, 134772});
    marca(*t, {134771, 134772});
    dialogos.clear();
    t->resolverFacade();
    EXPECT_TRUE(pedidos(caminho_nfse::kConsulta).empty());
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_EQ(dialogos.texts()[0].toStdString(), kMsgSomenteProcessamento);

    marca(*t, {134771});
    manager.respondeUmaVez("Nenhum registro encontrado");
    manager.respondeUmaVez("NENHUM");
    t->resolverFacade();
    EXPECT_EQ(pedidos(caminho_nfse::kConsulta).size(), 2u);
    EXPECT_EQ(situacao(134771), "D");
    EXPECT_NE(t->RichProgresso->toPlainText().toStdString().find("NFSe não localizada, envie-a novamente..."), std::string::npos);

    dialogos.clear();
    manager.esquece();
    marca(*t, {134771, 134772});
    t->reenviarEmailFacade();
    EXPECT_TRUE(pedidos(caminho_nfse::kEmail).empty());
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QString::fromUtf8("Para a(s) NFSe(s) 31, 32 selecionada(s)")));

    // An authorised note, the question answered yes: its e-mail to the recipient's billing address.
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = 134771");
    marca(*t, {134771});
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    manager.respondeUmaVez("88");
    manager.respondeUmaVez("OK,Email enviado");
    t->reenviarEmailFacade();
    const auto emails = pedidos(caminho_nfse::kEmail);
    ASSERT_EQ(emails.size(), 1u) << t->RichProgresso->toPlainText().toStdString();
    EXPECT_EQ(FakeManager::campos(emails[0].body).at("EmailTomador"), "fiscal@cliente.com.br");
    EXPECT_EQ(FakeManager::campos(emails[0].body).at("Handle"), "88");
    t->Free();
}

// A batch against the manager in miniature, which reads each RPS with the layout's strict reader:
// a new RPS is resolved after the key and authorised; an RPS already at the city and still
// registered there stays in processing, without the key; one the city rejects is discarded there
// and goes back to typing. The resolve then finds the registered one authorised by its id.
TEST_F(NFSePaginaTest, ABatchAgainstTheSimulatedManager) {
    ManagerNFSeSimulado simulado(manager);
    nota(134781, 41, "D");
    nota(134782, 42, "D");
    nota(134783, 43, "D");
    ManagerNFSeSimulado::RPS anterior;
    anterior.id = "134782";
    anterior.numero = "42";
    anterior.serie = "1";
    simulado.existe(anterior);
    simulado.finalDe("134783", "REJEITADA");
    auto t = tela({134781, 134782, 134783});
    marca(*t, {134781, 134782, 134783});
    t->enviarFacade();
    std::string faltas;
    for (const std::string& f : simulado.faltas) faltas += f + "\n";
    EXPECT_EQ(faltas, "");
    EXPECT_EQ(situacao(134781), "A") << t->RichProgresso->toPlainText().toStdString();
    EXPECT_EQ(valorTeste(banco.execute("select numero_protocolo from orbek_nfe.nota_fiscal where id_nota_fiscal = 134781")), "998877");
    EXPECT_EQ(situacao(134782), "P");
    EXPECT_EQ(situacao(134783), "D");
    EXPECT_EQ(simulado.descartadas, std::vector<std::string>{"134783"});
    EXPECT_EQ(chaves, (std::vector<std::string>{"43", "43"}));  // one per handle line, none for the RPS already there
    EXPECT_EQ(simulado.cidades, (std::vector<std::string>{"Cuiabá", "Cuiabá"}));

    anterior.situacao = "AUTORIZADA";
    simulado.existe(anterior);
    marca(*t, {134782});
    t->resolverFacade();
    EXPECT_EQ(situacao(134782), "A") << t->RichProgresso->toPlainText().toStdString();

    // An RPS the manager cannot read is refused there: the note stays in processing (red line).
    nota(134784, 44, "D");
    t->Free();
    auto u = tela({134784});
    u->compositorNFSe = [](double) { return std::vector<std::string>{"INCLUIRRPS", "NumeroRps=44", "SALVARRPS"}; };
    marca(*u, {134784});
    u->enviarFacade();
    EXPECT_FALSE(simulado.faltas.empty());
    EXPECT_EQ(situacao(134784), "P");
    u->Free();
}

namespace {

constexpr const char* kMsgNaoImpressos = " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";

ManagerNFSeSimulado::RPS rpsNaCidade(const std::string& Id, const std::string& Numero) {
    ManagerNFSeSimulado::RPS r;
    r.id = Id;
    r.numero = Numero;
    r.serie = "1";
    r.situacao = "AUTORIZADA";
    return r;
}

} // namespace

// Printing on the manager's printer: each authorised note named by its RPS in the company's city,
// the chosen printer encoded (none for the first entry); a note in typing is named as not printed,
// so is one the city does not know (its exception answer); the last note cancelled with the stripe
// prints the NFS-e conference copy marked "Cancelado", with its service items.
TEST_F(NFSePaginaTest, PrintingNamesEachNoteByItsRpsAndPrintsTheCancelledOnesCopy) {
    ManagerNFSeSimulado simulado(manager);
    manager.responde("/ManagerAPIWeb/nfe/modo", "OK");
    banco.execute("update orbek_nfe.parametros set imprime_documento_pdf = 0, nfe_tarja_cancelada = 1,"
                  " impressoras_edoc = 'Impressora Padrão eDoc;HP Sala & Cia' where codigo_empresa = 1");
    nota(134801, 51, "A");
    nota(134802, 52, "D");
    nota(134803, 53, "A");
    nota(134804, 54, "C");
    simulado.existe(rpsNaCidade("134801", "51"));
    std::vector<QStringList> impressos;
    report::setPrintTarget([&](const report::Document& d, const QString&, int) { impressos.push_back(d.pageTexts(0)); });
    auto t = tela({134801, 134802, 134803, 134804});
    const std::string parcial = "\nOS outros Documentos Selecionados foram impressos!";
    struct Caso {
        std::vector<double> marcados;
        std::size_t pedidos;
        std::string mensagem;
        std::size_t copias;
    };
    const Caso casos[] = {
        {{134801}, 1, "Documentos impressos na impressora padrão!", 0},
        {{134801, 134802}, 1, std::string("Os Documentos 52") + kMsgNaoImpressos + parcial, 0},
        {{134802}, 0, std::string("Os Documentos 52") + kMsgNaoImpressos, 0},
        {{134803}, 1, std::string("Os Documentos 53") + kMsgNaoImpressos, 0},
        {{134801, 134804}, 1, "Documentos impressos na impressora padrão!", 1},
        {{}, 0, "Nenhum Documento Selecionado para ser Impresso!", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        marca(*t, c.marcados);
        simulado.impressoes.clear();
        dialogos.clear();
        impressos.clear();
        t->imprimeFacade();
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromStdString(c.mensagem)});
        ASSERT_EQ(simulado.impressoes.size(), c.pedidos);
        for (const auto& campos : simulado.impressoes) {
            EXPECT_EQ(campos.at("NomeCidade"), "Cuiabá");
            EXPECT_EQ(campos.at("SerieRPS"), "1");
            EXPECT_EQ(campos.at("Impressora"), "");
            EXPECT_EQ(campos.at("ModoImpressao"), "Impressora");
            EXPECT_EQ(campos.at("quantidade"), "1");
            EXPECT_EQ(campos.at("Url"), "0");
            EXPECT_EQ(campos.count("url"), 0u);
        }
        ASSERT_EQ(impressos.size(), c.copias);
        if (c.copias) {
            const QString texto = impressos[0].join(QLatin1Char(' '));
            EXPECT_NE(texto.indexOf(QStringLiteral("Cancelado")), -1) << texto.toStdString();
            EXPECT_EQ(texto.indexOf(QString::fromUtf8("Conferência")), -1);
            EXPECT_NE(texto.indexOf(QStringLiteral("Abate")), -1) << texto.toStdString();
            EXPECT_NE(texto.indexOf(QStringLiteral("54")), -1);
        }
        EXPECT_TRUE(t->btnImprime->isEnabled());
    }
    EXPECT_NE(t->RichProgresso->toPlainText().indexOf(QStringLiteral("RPS nao encontrado")), -1);
    // The chosen printer goes by name, encoded with the other values.
    t->carregarPreferenciasImpressao();
    t->CheckUtilizaImpressaoEdoc->setChecked(true);
    t->carregarImpressorasEdoc();
    t->ComboBoxImpressoras->setItemIndex(1);
    marca(*t, {134801});
    simulado.impressoes.clear();
    t->imprimeFacade();
    ASSERT_EQ(simulado.impressoes.size(), 1u);
    EXPECT_EQ(simulado.impressoes[0].at("Impressora"), "HP Sala & Cia");
    EXPECT_EQ(simulado.impressoes[0].at("NumRPS"), "51");
    t->Free();

    // Without the company's city nothing is asked: the red line says why.
    banco.execute("update orbek_fis.empresa set municipio = null where codigo_empresa = 1");
    auto semCidade = tela({134801});
    marca(*semCidade, {134801});
    simulado.impressoes.clear();
    semCidade->imprimeFacade();
    banco.execute("update orbek_fis.empresa set municipio = 'Cuiabá' where codigo_empresa = 1");
    EXPECT_TRUE(simulado.impressoes.empty());
    EXPECT_NE(semCidade->RichProgresso->toPlainText().indexOf(QString::fromUtf8("A cidade da empresa não está informada")), -1)
        << semCidade->RichProgresso->toPlainText().toStdString();
    EXPECT_TRUE(semCidade->btnImprime->isEnabled());
    semCidade->Free();
}

// The preview: the authorised note's PDF fetched by its RPS into the private temporary folder as its
// number + ".pdf", merged and opened, without the NF-e steps (no log lines, no taxable-unit option);
// a note in typing shows the NFS-e conference copy; a cancelled one only with the stripe, marked
// "Cancelado"; an answer that is not a PDF is left out.
TEST_F(NFSePaginaTest, PreviewFetchesThePdfByNumberAndShowsTheConferenceCopyOfTheOthers) {
    ManagerNFSeSimulado simulado(manager);
    simulado.pdf = pdfTeste(QStringLiteral("NFS-E DO MANAGER"));
    banco.execute("update orbek_nfe.parametros set nfe_tarja_cancelada = 0 where codigo_empresa = 1");
    nota(134811, 61, "A");
    nota(134812, 62, "D");
    nota(134813, 63, "C");
    simulado.existe(rpsNaCidade("134811", "61"));
    std::vector<QString> abertos;
    files::setFileOpener([&](const QString& p) {
        abertos.push_back(p);
        return true;
    });
    auto t = tela({134811, 134812, 134813});
    const std::string baixado = (std::filesystem::path(PastaTemporariaPrivada()) / "61.pdf").string();
    std::filesystem::remove(baixado);

    marca(*t, {134811});
    manager.esquece();
    t->RichProgresso->clear();
    t->previewFacade();
    ASSERT_EQ(abertos.size(), 1u) << t->RichProgresso->toPlainText().toStdString();
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith(QStringLiteral("Danfe")));
    EXPECT_TRUE(abertos[0].startsWith(QString::fromStdString(PastaTemporariaPrivada())));
    EXPECT_TRUE(std::filesystem::exists(baixado));
    ASSERT_EQ(simulado.impressoes.size(), 1u);
    EXPECT_EQ(simulado.impressoes[0].at("url"), "1");
    EXPECT_EQ(simulado.impressoes[0].at("NumRPS"), "61");
    EXPECT_EQ(simulado.impressoes[0].at("NomeCidade"), "Cuiabá");
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/nfe/modo").empty());
    const std::string log = t->RichProgresso->toPlainText().toStdString();
    EXPECT_EQ(log.find("Buscando documentos"), std::string::npos) << log;
    EXPECT_EQ(log.find("Realizando download"), std::string::npos) << log;

    marca(*t, {134812});
    const QString conferencia = textoDaPrevia([&] { t->previewFacade(); });
    EXPECT_NE(conferencia.indexOf(QString::fromUtf8("Conferência")), -1) << conferencia.toStdString();
    EXPECT_NE(conferencia.indexOf(QStringLiteral("62")), -1);
    EXPECT_NE(conferencia.indexOf(QStringLiteral("Abate")), -1);
    EXPECT_NE(conferencia.indexOf(QString::fromUtf8("Cliente Serviços Ltda")), -1);
    EXPECT_EQ(abertos.size(), 1u);

    marca(*t, {134813});
    dialogos.clear();
    t->previewFacade();
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!")});
    banco.execute("update orbek_nfe.parametros set nfe_tarja_cancelada = 1 where codigo_empresa = 1");
    const QString cancelada = textoDaPrevia([&] { t->previewFacade(); });
    EXPECT_NE(cancelada.indexOf(QStringLiteral("Cancelado")), -1) << cancelada.toStdString();
    EXPECT_EQ(cancelada.indexOf(QString::fromUtf8("Conferência")), -1);

    // The manager's answer is not a PDF: a red line, nothing opened.
    simulado.pdf = "<html>erro</html>";
    marca(*t, {134811});
    t->previewFacade();
    EXPECT_EQ(abertos.size(), 1u);
    EXPECT_NE(t->RichProgresso->toPlainText().toStdString().find("não é um PDF"), std::string::npos);
    t->Free();
}
