// The manager screen's CT-e and trip pages against the fake manager: which document type the
// facades take by the active page, the mode box and its requests, the loading list's trip CT-es,
// the CT-e e-mail by the payer's role, the destined document's export, and the print and preview
// of CT-es and notes (the manager's printer, its PDF links, the conference copies).
#include "edoc/screens/u_edoc.h"
#include "forms/u_preview.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/files/desktop_open.h"
#include "platform/files/file_dialogs.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_impressao.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

std::string linhasLog(TF_eDoc& t) { return t.RichProgresso->toPlainText().toStdString(); }

} // namespace

struct CTePaginasTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    ui::ScriptedDialogs dialogos;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager, ", edoc_motivos_contingencia = 'Sefaz fora'");
        manager.responde("/ManagerAPIWeb/cte/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
        manager.responde("/ManagerAPIWeb/nfe/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
        manager.responde("/ManagerAPIWeb/cte/modo", "OK|Modo alterado");
        manager.responde("/ManagerAPIWeb/nfe/modo", "ModoOperacao=Normal");
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (130001, 'REMETENTE 130'),"
                      " (130002, 'OUTRA PARTE 130') on conflict do nothing");
    }
    void TearDown() override {
        report::setPrintTarget({});
        files::setFileOpener({});
        files::setSaveFileChooser({});
        if (banco.InTransaction()) banco.Rollback();
    }
    static std::string chave(long long numero, int tpEmis = 1) { return chaveNFeTeste(numero, tpEmis, "57"); }
    void cte(double id, long long numero, const char* situacao, int forma = 1, int manual = 0, int papel = 0) {
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, especie,"
                      " chave_acesso, fechado, forma_emissao, documento_manual, tomador_papel, id_entidade_remetente,"
                      " id_entidade_tomador, valor_prestacao_servico_total, valor_total_carga)"
                      " values ($1, 1, $2, $3, '1', 'CTe', $4, 1, $5, $6, $7, 130001, 130002, 1500, 90000)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(static_cast<double>(numero)),
                       db::Value(chave(numero, forma == 5 ? 5 : 1)), db::Value(static_cast<double>(forma)),
                       db::Value(static_cast<double>(manual)), db::Value(static_cast<double>(papel))});
    }
    ui::FormRef<TF_eDoc> telaCTe(const std::vector<double>& ids) {
        LimpaClausulaIn(15);
        InsereClausulaIn(15, std::vector<db::Value>(ids.begin(), ids.end()));
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        EXPECT_TRUE(t->prepararCTe());
        return t;
    }
    // Marks exactly the CT-es of ids on the active CT-e list.
    static void marca(TF_eDoc& t, const std::vector<double>& ids) {
        db::Query& q = *t.consultaCTeAtiva();
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").setAsFloat(std::count(ids.begin(), ids.end(), q.FieldByName("ID_CTE").asFloat()) ? 1 : 0);
            q.Post();
        }
    }
    std::vector<std::string> caminhos() const {
        std::vector<std::string> r;
        for (const auto& q : manager.requisicoes()) r.push_back(q.path);
        return r;
    }
    bool pediu(const std::string& caminho) const {
        const auto c = caminhos();
        return std::find(c.begin(), c.end(), caminho) != c.end();
    }
};

// The facades decide by the active page: the trip page showing is a CT-e page; the MDF-e page
// takes its own branch even with the CT-e tab visible; the note pages ask the NF-e service.
TEST_F(CTePaginasTest, TheFacadesTakeTheBranchOfTheActivePage) {
    cte(130011, 130011, "D");
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (130011, 130011)");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(130011.0));
    auto viagem = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(viagem->prepararViagem());
    EXPECT_EQ(viagem->PageControl1->activePage(), viagem->TabSheetViagem);
    EXPECT_EQ(viagem->Q_Viagem.RecordCount(), 1);
    EXPECT_TRUE(viagem->contextoCTe());
    EXPECT_FALSE(viagem->contextoMDFe());
    EXPECT_EQ(viagem->LblDanfeDacte->text(), QStringLiteral("DACTE"));
    manager.esquece();
    viagem->atualizarStatusFacade();
    EXPECT_TRUE(pediu("/ManagerAPIWeb/cte/status"));
    EXPECT_FALSE(pediu("/ManagerAPIWeb/nfe/status"));
    EXPECT_EQ(viagem->lblAmbiente->text().toStdString().substr(0, 5), "Homol");
    viagem->Free();
    LimpaClausulaIn(14);

    auto t = telaCTe({130011});
    EXPECT_TRUE(t->contextoCTe());
    // The MDF-e page showing beside the CT-e tab: the MDF-e branch (its list is empty here).
    t->PageControl1->setPageVisible(t->TabSheetMDFe, true);
    t->PageControl1->setActivePage(t->TabSheetMDFe);
    EXPECT_TRUE(t->contextoMDFe());
    EXPECT_FALSE(t->contextoCTe());
    manager.esquece();
    t->RichProgresso->clear();
    dialogos.clear();
    t->enviarFacade();
    const std::string log = linhasLog(*t);
    EXPECT_NE(log.find("Atenção! Selecione um MDFe para prosseguir!"), std::string::npos) << log;
    t->cancelarFacade();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Atenção! Selecione uma MDFe para prosseguir! ")});
    EXPECT_TRUE(manager.requisicoes().empty());
    // The status asks the MDF-e service, not the CT-e's.
    t->atualizarStatusFacade();
    EXPECT_EQ(caminhos(), std::vector<std::string>{"/ManagerAPIWeb/mdfe/status"});
    // Back on the CT-e page the CT-e cancellation's checks: a CT-e in typing is refused, nothing sent.
    t->PageControl1->setActivePage(t->TabSheetCTe);
    manager.esquece();
    dialogos.clear();
    t->cancelarFacade();
    ASSERT_FALSE(dialogos.messages().empty());
    EXPECT_EQ(dialogos.last().text.toStdString(),
              "Não é permitido o cancelamento da(s) CTe(s) 130011 pois somente é permitido o cancelamento de CTe Autorizadas! ");
    EXPECT_TRUE(manager.requisicoes().empty());
    t->Free();
}

TEST_F(CTePaginasTest, TheStatusButtonDoesNothingForCountry5860AndAnEmptyCTeListShowsNoScreen) {
    cte(130021, 130021, "D");
    auto t = telaCTe({130021});
    banco.execute("update orbek.config_orbek set codigo_pais_empresa = 5860");
    manager.esquece();
    t->atualizarStatusFacade();
    EXPECT_TRUE(manager.requisicoes().empty());
    banco.execute("update orbek.config_orbek set codigo_pais_empresa = null");
    t->atualizarStatusFacade();
    EXPECT_TRUE(pediu("/ManagerAPIWeb/cte/status"));
    t->Free();

    // No CT-e under key 15: the warning, and the manager is not asked.
    LimpaClausulaIn(15);
    manager.esquece();
    dialogos.clear();
    auto vazia = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    EXPECT_FALSE(vazia->prepararCTe());
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
    EXPECT_TRUE(manager.requisicoes().empty());
    // Nor a trip without closed CT-es.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(130029.0));
    dialogos.clear();
    EXPECT_FALSE(vazia->prepararViagem());
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico a ser gerenciado")});
    EXPECT_TRUE(manager.requisicoes().empty());
    LimpaClausulaIn(14);
    vazia->Free();
}

// The CT-e mode box: its items, the disabled FS-DA, and the request of each mode.
TEST_F(CTePaginasTest, TheCTeModeChangeAsksTheModeWithoutItsDash) {
    cte(130031, 130031, "D");
    auto t = telaCTe({130031});
    EXPECT_EQ(t->comboModo->items(), (QStringList{QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"),
                                                  QStringLiteral("SVC-SP")}));
    t->setPermiteContingenciaFSDA(false);
    t->carregarModosCTe();
    EXPECT_EQ(t->comboModo->itemText(1), QStringLiteral("FS-DA (Desabilitado)"));
    t->setPermiteContingenciaFSDA(true);
    t->carregarModosCTe();
    struct Caso {
        int item;
        const char* modo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {3, "SVCSP", "Modo de Emissão alterado com sucesso para SVC-SP"},
        {2, "SVCRS", "Modo de Emissão alterado com sucesso para SVC-RS"},
        {1, "FSDA", "Modo de Emissão alterado com sucesso para Contingência FS-DA\nInforme o Motivo da Contingência."},
        {0, "Normal", "Modo de Emissão alterado com sucesso para Normal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        {
            const QSignalBlocker b(t->comboModo);
            t->comboModo->setItemIndex(c.item);
        }
        manager.esquece();
        dialogos.clear();
        t->alterarModoFacade();
        const auto r = manager.requisicoes();
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.front().target, std::string("/ManagerAPIWeb/cte/modo?Modo=") + c.modo);
        EXPECT_EQ(dialogos.texts().value(dialogos.texts().size() - 1), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t->GroupBoxMotivoContingencia->isVisibleTo(t.get()), c.item == 1);
        // The service status follows every mode but FS-DA.
        EXPECT_EQ(pediu("/ManagerAPIWeb/cte/status"), c.item != 1);
        t->btnAtualizaStatus->setEnabled(true);
    }
    // An exception answer: the error box, the box keeps the chosen item.
    manager.responde("/ManagerAPIWeb/cte/modo", "EXCEPTION|EspdManModoException|Modo inválido");
    dialogos.clear();
    {
        const QSignalBlocker b(t->comboModo);
        t->comboModo->setItemIndex(2);
    }
    t->alterarModoFacade();
    EXPECT_TRUE(dialogos.texts().value(0).startsWith(QString::fromUtf8("Problemas ao alterar Modo!")));
    EXPECT_EQ(t->comboModo->ItemIndex(), 2);
    t->Free();
}

// The mode read at show: the note pages read ModoOperacao; "SVCAN" is item 2; an unreachable
// manager shows the failure panel.
TEST_F(CTePaginasTest, TheModeAtShowSelectsItsItemAndAFailureShowsThePanel) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento)"
                  " values (130041, 'D', 130041, 1, 'S')");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio)"
                  " values (130041, 1, 130041, 130041)");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(130041.0));
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(t->prepararRomaneio());
    struct Caso {
        const char* resposta;
        int item;
    };
    for (const Caso& c : {Caso{"ModoOperacao=SVCAN", 2}, Caso{"x=1\r\nModoOperacao=FS\r\n", 1}, Caso{"ModoOperacao=EPEC", 3},
                          Caso{"ModoOperacao=normal", 0}, Caso{"ModoOperacao=OUTRO", 0}}) {
        SCOPED_TRACE(c.resposta);
        manager.responde("/ManagerAPIWeb/nfe/modo", c.resposta);
        t->carregarModoEmissao();
        EXPECT_EQ(t->comboModo->ItemIndex(), c.item);
        EXPECT_FALSE(t->semControle());
    }
    manager.servidor().stop();
    t->carregarModoEmissao();
    EXPECT_TRUE(t->semControle());
    EXPECT_TRUE(t->pnlStatusComunicacaoManager->isVisibleTo(t.get()));
    EXPECT_FALSE(t->btnEnvia->isEnabled());
    EXPECT_TRUE(t->MemoMensagemFalhaComunicacao->toPlainText().startsWith(
        QString::fromUtf8("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [")));
    t->Free();
    LimpaClausulaIn(14);
}

// The loading list's scroll: another loading list reads its trip CT-es and shows the trip tab;
// the same loading list again reads nothing.
TEST_F(CTePaginasTest, ScrollingToTheSameLoadingListDoesNotReopenTheTripQueries) {
    for (double n : {130051.0, 130052.0, 130053.0}) {
        const double romaneio = n == 130053.0 ? 130059 : 130058;
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento)"
                      " values ($1, 'A', $1, 1, 'S')",
                      {db::Value(n)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio,"
                      " sequencial_pedido) values ($1, 1, $1, $2, $1)",
                      {db::Value(n), db::Value(romaneio)});
    }
    cte(130055, 130055, "D");
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (130055, 130055)");
    banco.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido) values (130055, 130053)");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, std::vector<db::Value>{db::Value(130058.0), db::Value(130059.0)});
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    int aberturas = 0;
    t->Q_VerificaFat_NFe_CTe.BeforeOpen = [&](db::DataSet&) { ++aberturas; };
    ASSERT_TRUE(t->prepararRomaneio());
    ASSERT_EQ(t->Q_Romaneio.RecordCount(), 3);
    const int inicio = aberturas;
    t->Q_Romaneio.First();
    t->Q_Romaneio.Next();  // the first list's second note: the same loading list
    EXPECT_EQ(aberturas, inicio);
    EXPECT_FALSE(t->PageControl1->isTabVisible(t->PageControl1->indexOf(t->TabSheetViagem)));
    t->Q_Romaneio.Next();  // the other loading list, with its trip CT-e
    EXPECT_EQ(aberturas, inicio + 1);
    EXPECT_EQ(t->v_sequencial_romaneio_viagem, 130059);
    EXPECT_EQ(t->v_id_viagem_romaneio, 130055);
    EXPECT_TRUE(t->PageControl1->isTabVisible(t->PageControl1->indexOf(t->TabSheetViagem)));
    EXPECT_EQ(t->Q_Viagem.RecordCount(), 1);
    t->Q_Romaneio.Prior();
    t->Q_Romaneio.Next();
    EXPECT_EQ(aberturas, inicio + 3);  // back and forth between the two lists
    t->Q_VerificaFat_NFe_CTe.BeforeOpen = nullptr;
    t->Free();
    LimpaClausulaIn(14);
}

// The e-mail goes to the billing addresses of the party the payer's role names, one request each,
// every value encoded by the form builder.
TEST_F(CTePaginasTest, TheCTeEmailGoesToThePayerRolesPartyOneRequestPerAddress) {
    manager.responde("/ManagerAPIWeb/cte/email", "OK,Email enviado com sucesso");
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (130061, 130001, 'FA', 'remetente@exemplo.com.br'),"
                  " (130062, 130002, 'FA', 'financeiro@outra.com.br'), (130063, 130002, 'FA', 'a&b=c@outra.com.br'),"
                  " (130064, 130002, 'CO', 'comercial@outra.com.br')");
    struct Caso {
        int papel;
        std::vector<std::string> enderecos;
    };
    const Caso casos[] = {
        {4, {"a&b=c@outra.com.br", "financeiro@outra.com.br"}},
        {0, {"remetente@exemplo.com.br"}},
        {3, {}},  // the addressee is not recorded: the red line, nothing sent
    };
    long long numero = 130065;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.papel);
        const double id = static_cast<double>(numero);
        cte(id, numero, "A", 1, 0, c.papel);
        auto t = telaCTe({id});
        marca(*t, {id});
        manager.esquece();
        dialogos.answer(ui::mrYes);
        t->reenviarEmailFacade();
        std::vector<std::string> enviados;
        for (const auto& r : manager.requisicoes()) {
            if (r.path != "/ManagerAPIWeb/cte/email") continue;
            const auto campos = FakeManager::campos(r.body);
            enviados.push_back(campos.at("EmailDestinatario"));
            EXPECT_EQ(campos.at("ChaveNota"), chave(numero));
            EXPECT_EQ(campos.at("Assunto"), "Envio de Conhecimento Transporte Eletrônico CT-e: " + std::to_string(numero));
            EXPECT_EQ(campos.at("AnexaPDF"), "1");
            EXPECT_EQ(FakeManager::contagem(r.body), 7u);
        }
        std::sort(enviados.begin(), enviados.end());
        EXPECT_EQ(enviados, c.enderecos) << linhasLog(*t);
        if (c.enderecos.empty()) {
            EXPECT_NE(linhasLog(*t).find("Não existe email cadastrado para destinatário: , cte :" + std::to_string(numero)),
                      std::string::npos);
        }
        t->Free();
        ++numero;
    }
    // A CT-e in typing is refused before any question.
    cte(130069, 130069, "D");
    auto t = telaCTe({130069});
    marca(*t, {130069});
    dialogos.clear();
    t->reenviarEmailFacade();
    EXPECT_EQ(dialogos.texts().value(0), QString::fromUtf8("Para a(s) cte(s) 130069 selecionada(s) não é permitido envio de email! "
                                                           "Somente é permitido enviar e-mail de CTes Autorizadas ou Canceladas! "));
    t->Free();
}

TEST_F(CTePaginasTest, TheCTeXmlExportWritesEachKeyIntoTheChosenFolder) {
    cte(130071, 130071, "A");
    cte(130072, 130072, "D");
    manager.responde("/ManagerAPIWeb/cte/xml", "<cteProc versao=\"4.00\"/>");
    QTemporaryDir pasta;
    files::setFolderChooser([&](const files::SaveFileRequest&) { return pasta.path(); });
    auto t = telaCTe({130071, 130072});
    marca(*t, {130071, 130072});
    t->exportarXmlFacade();
    EXPECT_TRUE(dialogos.texts().value(0).startsWith(QString::fromUtf8("A(s) CTe(s) 130072 selecionada(s) não podem ser exportadas!")));
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    marca(*t, {130071});
    dialogos.answer(ui::mrYes);
    t->exportarXmlFacade();
    const std::string arquivo = pasta.filePath(QString::fromStdString(chave(130071) + ".xml")).toStdString();
    std::ifstream f(arquivo);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "<cteProc versao=\"4.00\"/>");
    const auto r = manager.requisicoes().back();
    EXPECT_EQ(r.path, "/ManagerAPIWeb/cte/xml");
    EXPECT_EQ(r.query.at("chavenota"), chave(130071));
    EXPECT_EQ(r.query.at("Grupo"), "BOAVISTA");
    EXPECT_NE(linhasLog(*t).find("Xml gerado com Sucesso no caminho: " + pasta.path().toStdString()), std::string::npos);
    files::setFolderChooser({});
    t->Free();
}

// A destined document's XML is written only when it is stored, and only to the file chosen.
TEST_F(CTePaginasTest, ADestinedDocumentNotYetStoredLogsTheRedLineAndSavesNothing) {
    cte(130081, 130081, "A");
    auto t = telaCTe({130081});
    t->vIdentificador = kIdentificadorNotaEntradaNovo;
    const std::string chaveNota = chaveNFeTeste(130081);
    t->Q_NotasDestinadas.SQL().Add("select $$" + chaveNota + "$$::varchar as chave_acesso_nfe, 130081 as nota_entrada,"
                                   " 'NFe'::varchar as especie, 1 as importada");
    t->Q_NotasDestinadas.Open();
    QTemporaryDir pasta;
    int perguntas = 0;
    files::setSaveFileChooser([&](const files::SaveFileRequest& p) {
        ++perguntas;
        EXPECT_EQ(p.initialPath, QStringLiteral("nota-130081.xml"));
        return pasta.filePath(QStringLiteral("escolhido.xml"));
    });
    t->exportarXmlFacade();
    EXPECT_EQ(perguntas, 0);
    EXPECT_NE(linhasLog(*t).find("Documento eletrônico ainda não disponibilizado pela Sefaz..."), std::string::npos);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    EXPECT_TRUE(manager.requisicoes().empty() || manager.requisicoes().back().path != "/ManagerAPIWeb/cte/xml");

    banco.execute("insert into orbek_nfe.xml_mde_exportados (chave, arquivo_zip_nome, arquivo_xml) values ($1, 'nota/130081',"
                  " convert_to('<nfeProc/>', 'UTF8'))",
                  {db::Value(chaveNota)});
    t->exportarXmlFacade();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("escolhido.xml")});
    QFile f(pasta.filePath(QStringLiteral("escolhido.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<nfeProc/>"));
    EXPECT_NE(linhasLog(*t).find("Documento eletrônico salvo na pasta selecionada..."), std::string::npos);
    t->Free();
}

// Printing CT-es: a normal CT-e not authorised is left out with its number; an FS-DA one in
// processing and an authorised one are printed by the manager; an exception answer joins the
// not-printed list.
TEST_F(CTePaginasTest, PrintingCTesPrintsOnlyWhatTheManagerMayAndNamesTheRest) {
    cte(130091, 130091, "D");
    cte(130092, 130092, "P", 5);
    cte(130093, 130093, "A");
    manager.responde("/ManagerAPIWeb/cte/imprime", "OK");
    auto t = telaCTe({130091, 130092, 130093});
    struct Caso {
        std::vector<double> marcados;
        int pedidos;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{130091}, 0, "Os Documentos 130091 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"},
        {{130091, 130092}, 1,
         "Os Documentos 130091 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\n"
         "OS outros Documentos Selecionados foram impressos!"},
        {{130092, 130093}, 2, "Documentos impressos na impressora padrão!"},
        {{}, 0, "Nenhum Documento Selecionado para ser Impresso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        marca(*t, c.marcados);
        manager.esquece();
        dialogos.clear();
        t->imprimeFacade();
        const auto r = manager.requisicoes();
        const auto n = std::count_if(r.begin(), r.end(), [](const RecordedRequest& q) { return q.path == "/ManagerAPIWeb/cte/imprime"; });
        EXPECT_EQ(n, c.pedidos);
        for (const auto& q : r)
            if (q.path == "/ManagerAPIWeb/cte/imprime") {
                EXPECT_EQ(q.query.at("Impressora"), "");
                EXPECT_EQ(q.query.at("Url"), "2");
            }
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(t->btnImprime->isEnabled());
    }
    // The manager's exception answer: that CT-e is not printed, the red line says why.
    manager.responde("/ManagerAPIWeb/cte/imprime", "EXCEPTION|EspdManImpressaoException|Impressora offline");
    marca(*t, {130093});
    dialogos.clear();
    t->imprimeFacade();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(
                                    "Os Documentos 130093 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!")});
    EXPECT_NE(linhasLog(*t).find("Impressora offline"), std::string::npos);
    t->Free();
}

// Preview of CT-es: the FS-DA one in processing is the manager's PDF (fetched, merged, opened); a
// normal one in processing goes to the conference copy, a manual document to the manual layout.
TEST_F(CTePaginasTest, PreviewDownloadsTheFsdaCTeAndSendsTheOthersToTheirConferenceLayouts) {
    cte(130101, 130101, "P", 5);
    cte(130102, 130102, "P");
    cte(130103, 130103, "D", 1, 1);
    banco.execute("insert into orbek_fis.cte_documento (id_cte_documento, id_cte, modelo, chave) values (130101, 130102, 55, $1),"
                  " (130102, 130102, 1, null)",
                  {db::Value(chaveNFeTeste(4321))});
    banco.execute("update orbek_fis.cte_documento set cnpj_retirada = '11222333000181', serie = '2',"
                  " numero = '77' where id_cte_documento = 130102");
    banco.execute("insert into orbek_mat.material (codigo_material, descricao) values (130101, 'FRETE PESO POR TONELADA')");
    banco.execute("insert into orbek_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material, valor)"
                  " values (130101, 130102, 130101, 1200)");
    // The carrier's vehicles: a trailer entered first, the tractor (with the fleet's make) after it.
    banco.execute("insert into orbek_fro.marca (id_marca, descricao) values (130101, 'SCANIA 130')");
    banco.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, id_marca) values (130101, 'TRA-1C30', 130101)");
    banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, tipo_veiculo, tipo_rodado, capacidade_kg)"
                  " values (130101, 130102, 'REB2C30', 'PR', 1, '00', 30000), (130102, 130102, 'TRA1C30', 'MT', 0, '03', 0)");
    const std::string pdf = pdfTeste(QStringLiteral("DACTE DO MANAGER"));
    manager.responde("/pdf/dacte.pdf", pdf);
    manager.responde("/ManagerAPIWeb/cte/imprime", manager.host() + ":" + manager.porta() + "/pdf/dacte.pdf");
    std::vector<QString> abertos;
    files::setFileOpener([&](const QString& p) {
        abertos.push_back(p);
        return true;
    });
    auto t = telaCTe({130101, 130102, 130103});

    marca(*t, {130101});
    t->previewFacade();
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith(QStringLiteral("Dactes")));
    EXPECT_TRUE(abertos[0].startsWith(QString::fromStdString(PastaTemporariaPrivada())));
    EXPECT_EQ(manager.requisicoes().back().path, "/pdf/dacte.pdf");
    EXPECT_FALSE(manager.requisicoes().back().hasHeader("Cookie"));  // the link gets no login

    marca(*t, {130102});
    const QString conferencia = textoDaPrevia([&] { t->previewFacade(); });
    EXPECT_NE(conferencia.indexOf(QString::fromUtf8("DACTE - Documento para Conferência")), -1) << conferencia.toStdString();
    EXPECT_NE(conferencia.indexOf(QStringLiteral("1/1")), -1);
    EXPECT_NE(conferencia.indexOf(QString::fromStdString("CHAVE: " + chaveNFeTeste(4321) + " NF 000004321")), -1);
    EXPECT_NE(conferencia.indexOf(QStringLiteral("11222333000181/2/77")), -1);
    EXPECT_NE(conferencia.indexOf(QStringLiteral("FRETE PESO")), -1);
    // The carrier band, the tractor before the trailer.
    const int tracao = conferencia.indexOf(QString::fromUtf8("Tração")), reboque = conferencia.indexOf(QStringLiteral("Reboque"));
    EXPECT_NE(tracao, -1) << conferencia.toStdString();
    EXPECT_GT(reboque, tracao);
    for (const char* t : {"Cavalo Mecânico", "TRA1C30", "SCANIA 130", "REB2C30", "Não aplicável"})
        EXPECT_NE(conferencia.indexOf(QString::fromUtf8(t)), -1) << t;
    EXPECT_EQ(abertos.size(), 1u);  // nothing downloaded

    // Two CT-es to the conference: one page each, the counter numbering them.
    cte(130104, 130104, "D");
    t->Q_Cte.Close();
    LimpaClausulaIn(15);
    InsereClausulaIn(15, std::vector<db::Value>{db::Value(130101.0), db::Value(130102.0), db::Value(130103.0), db::Value(130104.0)});
    t->Q_Cte.Open();
    marca(*t, {130102, 130104});
    QStringList paginas;
    QTimer leitor;
    QObject::connect(&leitor, &QTimer::timeout, [&] {
        TF_Preview* v = F_Preview;
        if (!v || !v->isVisible()) return;
        const auto* d = v->ppViewer1->document();
        for (int i = 0; d && i < d->pageCount(); ++i) paginas << d->pageTexts(i).join(QLatin1Char(' '));
        leitor.stop();
        v->Close();
    });
    leitor.start(20);
    t->previewFacade();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_NE(paginas[0].indexOf(QStringLiteral("1/1")), -1);
    EXPECT_NE(paginas[1].indexOf(QStringLiteral("1/2")), -1);
    EXPECT_EQ(t->contadorPaginasDacte(), 2);

    marca(*t, {130103});
    const QString manual = textoDaPrevia([&] { t->previewFacade(); });
    EXPECT_NE(manual.indexOf(QStringLiteral("DACTE - Documento Manual")), -1) << manual.toStdString();

    // An answer that is not a PDF is reported and not merged; a link that is not http(s) is
    // refused before any fetch.
    marca(*t, {130101});
    manager.responde("/pdf/dacte.pdf", "<html>erro</html>");
    t->RichProgresso->clear();
    t->previewFacade();
    EXPECT_EQ(abertos.size(), 1u);
    EXPECT_NE(linhasLog(*t).find("não é um PDF"), std::string::npos) << linhasLog(*t);
    manager.responde("/ManagerAPIWeb/cte/imprime", "file:///etc/passwd");
    manager.esquece();
    t->previewFacade();
    EXPECT_EQ(abertos.size(), 1u);
    EXPECT_EQ(manager.requisicoes().back().path, "/ManagerAPIWeb/cte/imprime");
    EXPECT_NE(linhasLog(*t).find("não é um endereço http(s)"), std::string::npos);
    t->Free();
}

// The CT-e service status before a run: the runs disable the buttons first, yet the send and the
// resolve refresh the status once the status timer has run out, and only once until it runs out
// again; "Atualiza" asks only while its button is enabled.
TEST_F(CTePaginasTest, SendAndResolveRefreshTheStatusOnceTheStatusTimerHasRunOut) {
    cte(130141, 130141, "P");
    cte(130142, 130142, "D");
    // A complement CT-e: a normal one is refused before the send for its cargo quantities.
    banco.execute("update orbek_fis.cte set tipo_cte = 1 where id_cte = 130142");
    banco.execute("insert into orbek_fis.cte_complemento (id_cte_complemento, id_cte, chave_complementada) values (130142, 130142, $1)",
                  {db::Value(chave(130141))});
    manager.responde("/ManagerAPIWeb/cte/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
    manager.responde("/ManagerAPIWeb/cte/consulta", "EXCEPTION|EspdManCTeException|Sem retorno");
    auto t = telaCTe({130141, 130142});
    const auto pedidosStatus = [&] {
        const auto c = caminhos();
        return std::count(c.begin(), c.end(), std::string("/ManagerAPIWeb/cte/status"));
    };
    manager.esquece();
    t->atualizarStatusFacade();
    EXPECT_EQ(pedidosStatus(), 1);
    EXPECT_FALSE(t->btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(t->TimerAtualizaStatus->isActive());
    t->atualizarStatusFacade();
    EXPECT_EQ(pedidosStatus(), 1);

    struct Caso {
        const char* nome;
        double marcado;
        std::function<void()> executa;
        const char* situacao;  // the CT-e's before each run
        const char* pedido;    // what the run asks after the status
    };
    const Caso casos[] = {
        {"resolve", 130141, [&] { t->resolverFacade(); }, "P", "/ManagerAPIWeb/cte/consulta"},
        {"envio", 130142, [&] { t->enviarFacade(); }, "D", "/ManagerAPIWeb/cte/envia"},
    };
    const auto situacao = [&](const Caso& c) {
        banco.execute("update orbek_fis.cte set situacao = $2 where id_cte = $1", {db::Value(c.marcado), db::Value(std::string(c.situacao))});
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        situacao(c);
        marca(*t, {c.marcado});
        // Within the wait the run goes without the status.
        manager.esquece();
        c.executa();
        EXPECT_EQ(pedidosStatus(), 0);
        EXPECT_TRUE(pediu(c.pedido)) << linhasLog(*t);
        // The timer runs out: the next run refreshes the status first, with its buttons disabled.
        ASSERT_TRUE(QMetaObject::invokeMethod(t->TimerAtualizaStatus, "timeout"));
        EXPECT_TRUE(t->btnAtualizaStatus->isEnabled());
        situacao(c);
        marca(*t, {c.marcado});
        t->habilitarBotoes(false, false);
        manager.esquece();
        t->lblAmbiente->clear();
        c.executa();
        const auto r = caminhos();
        ASSERT_FALSE(r.empty()) << linhasLog(*t);
        EXPECT_EQ(r.front(), "/ManagerAPIWeb/cte/status");
        EXPECT_EQ(pedidosStatus(), 1);
        EXPECT_TRUE(pediu(c.pedido)) << linhasLog(*t);
        EXPECT_EQ(t->lblAmbiente->text().toStdString().substr(0, 5), "Homol");
        EXPECT_TRUE(t->TimerAtualizaStatus->isActive());
        t->habilitarBotoes(true, true);
    }
    t->Free();
}

// Printing notes on the manager's printer: the chosen printer goes encoded (none for the first
// entry); the last note cancelled with the stripe prints its conference copy marked "Cancelado".
TEST_F(CTePaginasTest, ALastNoteCancelledWithTheStripePrintsTheConferenceCopyMarkedCancelled) {
    banco.execute("update orbek_nfe.parametros set nfe_tarja_cancelada = 1, impressoras_edoc = 'Impressora Padrão eDoc;HP Sala & Cia'"
                  " where codigo_empresa = 1");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                  " chave_acesso, forma_emissao, data_criacao, valor_total) values"
                  " (130111, 'A', 130111, 1, 'S', $1, 1, timestamp '2026-12-19 08:00', 10),"
                  " (130112, 'C', 130112, 1, 'S', $2, 1, timestamp '2026-12-19 09:00', 20)",
                  {db::Value(chaveNFeTeste(130111)), db::Value(chaveNFeTeste(130112))});
    banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade, numero_item)"
                  " values (130112, 130112, 'PROD-130', 3, 1)");
    for (double n : {130111.0, 130112.0})
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio)"
                      " values ($1, 1, $1, 130119)",
                      {db::Value(n)});
    manager.responde("/ManagerAPIWeb/nfe/imprime", "OK");
    std::vector<QStringList> impressos;
    report::setPrintTarget([&](const report::Document& d, const QString&, int) { impressos.push_back(d.pageTexts(0)); });
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(130119.0));
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(t->prepararRomaneio());
    for (t->Q_Romaneio.First(); !t->Q_Romaneio.Eof(); t->Q_Romaneio.Next()) {
        t->Q_Romaneio.Edit();
        t->Q_Romaneio.FieldByName("SEL").setAsFloat(1);
        t->Q_Romaneio.Post();
    }
    t->carregarPreferenciasImpressao();
    t->CheckUtilizaImpressaoEdoc->setChecked(true);
    t->ComboBoxImpressoras->setVisible(true);
    t->carregarImpressorasEdoc();
    struct Caso {
        int item;
        const char* impressora;
    };
    for (const Caso& c : {Caso{0, ""}, Caso{1, "HP Sala & Cia"}}) {
        SCOPED_TRACE(c.item);
        t->ComboBoxImpressoras->setItemIndex(c.item);
        manager.esquece();
        dialogos.clear();
        impressos.clear();
        t->imprimeFacade();
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Documentos impressos na impressora padrão!")});
        // The authorised note on the manager's printer (the first entry: its default printer).
        int pedidos = 0;
        for (const auto& q : manager.requisicoes())
            if (q.path == "/ManagerAPIWeb/nfe/imprime") {
                ++pedidos;
                EXPECT_EQ(q.query.at("ChaveNota"), chaveNFeTeste(130111));
                EXPECT_EQ(q.query.at("Impressora"), c.impressora);
            }
        EXPECT_EQ(pedidos, 1);
        // The cancelled one, last of the selection, as its conference copy.
        ASSERT_EQ(impressos.size(), 1u);
        const QString texto = impressos[0].join(QLatin1Char(' '));
        EXPECT_NE(texto.indexOf(QStringLiteral("Cancelado")), -1) << texto.toStdString();
        EXPECT_EQ(texto.indexOf(QString::fromUtf8("Conferência")), -1);
        EXPECT_NE(texto.indexOf(QStringLiteral("PROD-130")), -1);
    }
    // A printer request answered with an exception: that note is not printed and the message says so.
    manager.responde("/ManagerAPIWeb/nfe/imprime", "EXCEPTION|EspdManImpressaoException|Sem papel");
    dialogos.clear();
    t->imprimeFacade();
    EXPECT_EQ(dialogos.texts().value(0),
              QString::fromUtf8("Os Documentos 130111 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\n"
                                "OS outros Documentos Selecionados foram impressos!"));
    t->Free();
    LimpaClausulaIn(14);
}

// A marked row leaves the buttons its kind allows (a paper CT only prints and previews); the
// observations are only for CT-es in typing.
TEST_F(CTePaginasTest, AMarkedRowSetsTheButtonsOfItsKindAndObservationsNeedCTesInTyping) {
    cte(130121, 130121, "A");
    cte(130122, 130122, "A");
    banco.execute("update orbek_fis.cte set especie = 'CT' where id_cte = 130122");
    auto t = telaCTe({130121, 130122});
    marca(*t, {130122});
    EXPECT_FALSE(t->btnEnvia->isEnabled());
    EXPECT_FALSE(t->btnCancela->isEnabled());
    EXPECT_TRUE(t->btnImprime->isEnabled());
    EXPECT_TRUE(t->btnPreview->isEnabled());
    marca(*t, {130121});
    EXPECT_TRUE(t->btnEnvia->isEnabled());
    EXPECT_TRUE(t->btnExporta->isEnabled());

    dialogos.clear();
    t->btnObservacoesViagemClick(nullptr);
    marca(*t, {});
    t->btnObservacoesViagemClick(nullptr);
    EXPECT_EQ(dialogos.texts(),
              (QStringList{QString::fromUtf8("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
                           QString::fromUtf8("Selecione um conhecimento para prosseguir!")}));
    t->Free();
}

// The send from the pages: the trip CT-e whose outgoing note is not authorised is refused with the
// note named, and nothing reaches the manager; on the CT-e page the marked CT-e of the grid is the
// selection (FS-DA without a reason stops it), and afterwards it is marked again.
TEST_F(CTePaginasTest, TheSendTakesTheGridsMarkedCTesAndRefusesATripCTeWithANoteNotAuthorised) {
    cte(130131, 130131, "D");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento)"
                  " values (130131, 'D', 9131, 1, 'S')");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_pedido)"
                  " values (130131, 1, 130131, 130131)");
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (130131, 130131)");
    banco.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido) values (130131, 130131)");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(130131.0));
    auto viagem = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(viagem->prepararViagem());
    marca(*viagem, {130131});
    manager.esquece();
    viagem->enviarFacade();
    const std::string log = linhasLog(*viagem);
    EXPECT_NE(log.find("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\nVerifique: \nCTe 130131 - NFe 9131"),
              std::string::npos)
        << log;
    EXPECT_TRUE(manager.requisicoes().empty());
    viagem->Free();
    LimpaClausulaIn(14);

    cte(130132, 130132, "D");
    auto t = telaCTe({130131, 130132});
    marca(*t, {130132});
    {
        const QSignalBlocker b(t->comboModo);
        t->comboModo->setItemIndex(1);  // FS-DA without a reason
    }
    t->ComboBoxMotivoContingencia->setCurrentIndex(-1);
    manager.esquece();
    t->enviarFacade();
    EXPECT_NE(linhasLog(*t).find("Atenção! Informe o motivo da Contingência para prosseguir! "), std::string::npos);
    EXPECT_TRUE(manager.requisicoes().empty());
    // The list is read again (the CT-es in typing marked as it opens) with the CT-e sent marked.
    ASSERT_TRUE(t->Q_Cte.Locate("ID_CTE", db::Value(130132.0)));
    EXPECT_EQ(t->Q_Cte.FieldByName("SEL").asFloat(), 1);
    t->Free();
}

// The send takes the emission form its status refresh sets on the mode box: a manager gone to
// FS-DA makes the CT-e an FS-DA one, and without the contingency reason nothing is sent.
TEST_F(CTePaginasTest, TheSendTakesTheFormItsStatusRefreshSets) {
    cte(130161, 130161, "D");
    banco.execute("update orbek_fis.cte set tipo_cte = 1 where id_cte = 130161");
    banco.execute("insert into orbek_fis.cte_complemento (id_cte_complemento, id_cte, chave_complementada) values (130161, 130161, $1)",
                  {db::Value(chave(130160))});
    manager.responde("/ManagerAPIWeb/cte/status", "AMBIENTE=Homologacao MODOATUAL=FSDA SCAN=....Ativo NORMAL=....Ativo");
    auto t = telaCTe({130161});
    ASSERT_TRUE(QMetaObject::invokeMethod(t->TimerAtualizaStatus, "timeout"));
    t->comboModo->setItemIndex(0);
    marca(*t, {130161});
    manager.esquece();
    t->enviarFacade();
    EXPECT_EQ(t->comboModo->ItemIndex(), 1) << linhasLog(*t);
    EXPECT_FALSE(pediu("/ManagerAPIWeb/cte/envia")) << linhasLog(*t);
    EXPECT_NE(linhasLog(*t).find(kMsgInformeMotivo), std::string::npos) << linhasLog(*t);
    EXPECT_EQ(valorTeste(banco.execute("select situacao || forma_emissao from orbek_fis.cte where id_cte = 130161")), "D1");
}
