// The MDF-e page's status, mode change, cancellation, print, preview, further driver and
// observations against the manager played on the loopback server, and the page offered beside a
// loading list or a trip.
#include "edoc/mdfe/eventos_mdfe.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"
#include "edoc/screens/u_edoc_dialogos.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/files/desktop_open.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr const char* kStatusContingencia =
    "AMBIENTE=Homologação|MODOATUAL=Contingencia|SCAN=1|2|Inativo|NORMAL=1|2|Em operação[Estatística]|Tempo=1";

} // namespace

struct MDFeEventosTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    ui::ScriptedDialogs dialogos;
    QObject guarda_;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager, ", edoc_motivos_contingencia = 'Sefaz fora'");
        manager.responde("/ManagerAPIWeb/mdfe/modo", "NumeroAutomatico=0");
        banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf, codigo_municipio_ibge) values"
                      " (133701, 'Cuiabá', 'MT', '5103403') on conflict do nothing");
        banco.execute("update orbek_fis.empresa set codigo_cidade = 133701 where codigo_empresa = 1");
    }
    void TearDown() override {
        files::setFileOpener({});
        LimpaClausulaIn(16);
        LimpaClausulaIn(14);
        if (banco.InTransaction()) banco.Rollback();
    }
    void mdfe(double id, double numero, const char* situacao, const char* fechamento = "F", double romaneio = 0) {
        banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, numero_mdfe, chave_acesso, chave_acesso_digito,"
                      " situacao_mdfe, situacao_fechamento, numero_protocolo, sequencial_romaneio)"
                      " values ($1, 1, $2, $3::text, right($3::text, 1), $4, $5, $6, nullif($7, 0))",
                      {db::Value(id), db::Value(numero), db::Value(chave(id)), db::Value(std::string(situacao)),
                       db::Value(std::string(fechamento)), db::Value(protocolo(id)), db::Value(romaneio)});
    }
    static std::string chave(double id) { return chaveNFeTeste(static_cast<long long>(id), 1, "58"); }
    static std::string protocolo(double id) { return "1352600000" + std::to_string(static_cast<long long>(id) % 100000); }
    ui::FormRef<TF_eDoc> tela(const std::vector<double>& ids) {
        LimpaClausulaIn(16);
        InsereClausulaIn(16, std::vector<db::Value>(ids.begin(), ids.end()));
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        EXPECT_TRUE(t->prepararMDFe());
        manager.esquece();
        dialogos.clear();
        return t;
    }
    static void marca(TF_eDoc& t, const std::vector<double>& ids) {
        db::Query& q = t.Q_MDFe;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").setAsFloat(std::count(ids.begin(), ids.end(), q.FieldByName("ID_MDFE").asFloat()) ? 1 : 0);
            q.Post();
        }
    }
    static std::vector<double> marcadosDe(TF_eDoc& t) {
        std::vector<double> r;
        for (t.Q_MDFe.First(); !t.Q_MDFe.Eof(); t.Q_MDFe.Next())
            if (t.Q_MDFe.FieldByName("SEL").asFloat() == 1) r.push_back(t.Q_MDFe.FieldByName("ID_MDFE").asFloat());
        return r;
    }
    std::string coluna(double id, const char* c) { return colunaMDFeTeste(banco, id, c); }
    std::vector<RecordedRequest> pedidos(const std::string& caminho) const { return pedidosManager(manager, caminho); }
    std::vector<std::string> caminhos() const {
        std::vector<std::string> r;
        for (const RecordedRequest& q : manager.requisicoes()) r.push_back(q.path);
        return r;
    }
    // F on the first modal dialog of type D once it shows (tried until it is showing: events may
    // be processed before it opens).
    template <typename D>
    void quandoMostrar(std::function<void(D*)> F) {
        auto* timer = new QTimer(&guarda_);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, F] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<D*>(w); d && d->isVisible() && d->Modal()) {
                    timer->stop();
                    F(d);
                    return;
                }
        });
        timer->start();
    }
    // The cancellation dialog confirmed with a justification, or closed.
    void respondeCancelamento(bool Confirma) {
        quandoMostrar<TF_eDocCancelamento>([Confirma](TF_eDocCancelamento* d) {
            if (Confirma) dadosCancelamento("Carga devolvida & viagem desfeita", "", 0, 0, 0, true);
            d->Close();
        });
    }
};

// The status answer read into the environment, the authority's situation and the mode.
TEST(StatusServicoMDFe, TheAnswerGivesTheLabelsAndTheModeItem) {
    struct Caso {
        const char* resposta;
        const char* ambiente;
        const char* sefaz;
        int item;
    };
    const Caso casos[] = {
        {kStatusContingencia, "Homologação", "Em operação", 1},
        {"AMBIENTE=Produção;|MODOATUAL=Normal|SCAN=1|2|Inativo|NORMAL=1|2|Ativo|[Estatística]", "Produção", "Ativo", 0},
        {"sem campos", "", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        const StatusMDFe s = exibirStatusServicoMDFe(c.resposta);
        EXPECT_EQ(s.ambiente, c.ambiente);
        EXPECT_EQ(s.sefaz, c.sefaz);
        EXPECT_EQ(s.itemModo, c.item);
    }
}

// "Atualiza" on the MDF-e page asks the MDF-e service, shows the contingency reason for a manager
// in contingency and asks again only once the button is enabled; "Encerra" refreshes the status
// before the closing request.
TEST_F(MDFeEventosTest, TheStatusFillsThePageAndComesBeforeTheClosing) {
    mdfe(133711, 1, "A");
    auto t = tela({133711});
    manager.responde("/ManagerAPIWeb/mdfe/status", kStatusContingencia);
    t->atualizarStatusFacade();
    EXPECT_EQ(caminhos(), std::vector<std::string>{"/ManagerAPIWeb/mdfe/status"});
    EXPECT_EQ(t->lblAmbiente->text(), QString::fromUtf8("Homologação"));
    EXPECT_EQ(t->lblSefaz->text(), QString::fromUtf8("Em operação"));
    EXPECT_EQ(t->comboModo->ItemIndex(), 1);
    EXPECT_TRUE(t->GroupBoxMotivoContingencia->isVisibleTo(t.get()));
    EXPECT_FALSE(t->btnAtualizaStatus->isEnabled());
    manager.esquece();
    t->atualizarStatusFacade();
    EXPECT_TRUE(manager.requisicoes().empty());

    // An expired certificate: the failure panel, the labels as they were.
    t->btnAtualizaStatus->setEnabled(true);
    manager.responde("/ManagerAPIWeb/mdfe/status", "ERRO: CERTIFICADO VENCIDO EM 01/12/2026 PARA O CNPJ");
    t->atualizarStatusFacade();
    EXPECT_TRUE(t->pnlStatusComunicacaoManager->isVisibleTo(t.get()));
    EXPECT_EQ(t->lblAmbiente->text(), QString::fromUtf8("Homologação"));

    t->Free();

    // "Encerra" on a new screen: the status first, then the closing; a second closing right after
    // does not ask the status again.
    auto e = tela({133711});
    manager.responde("/ManagerAPIWeb/mdfe/status", kStatusContingencia);
    manager.responde("/ManagerAPIWeb/mdfe/encerra", "135260000000055|132|Encerramento homologado");
    dialogos.answer(ui::mrYes);
    e->btnEncerra->Click();
    std::vector<std::string> c = caminhos();
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[0], "/ManagerAPIWeb/mdfe/status");
    EXPECT_EQ(c[1], "/ManagerAPIWeb/mdfe/encerra");
    manager.esquece();
    dialogos.answer(ui::mrYes);
    e->btnEncerra->Click();
    c = caminhos();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], "/ManagerAPIWeb/mdfe/encerra");
    e->Free();
}

// The mode change asks the MDF-e service with the mode's name; contingency shows the reason; an
// exception answer is an error that refreshes the status.
TEST_F(MDFeEventosTest, TheModeChangeAsksTheManagerByName) {
    mdfe(133721, 1, "D");
    auto t = tela({133721});
    manager.responde("/ManagerAPIWeb/mdfe/modo", "OK|Modo alterado para contingência");
    {
        const QSignalBlocker bloqueio(t->comboModo);
        t->comboModo->setItemIndex(1);
    }
    manager.esquece();
    dialogos.clear();
    t->alterarModoFacade();
    const auto modo = pedidos("/ManagerAPIWeb/mdfe/modo");
    ASSERT_EQ(modo.size(), 1u);
    EXPECT_EQ(modo[0].query.at("Modo"), "CONTINGENCIA");
    EXPECT_TRUE(t->GroupBoxMotivoContingencia->isVisibleTo(t.get()));
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência \nInforme o Motivo da Contingência.")});
    EXPECT_NE(t->RichProgresso->toPlainText().toStdString().find("Modo alterado para contingência"), std::string::npos);

    manager.responde("/ManagerAPIWeb/mdfe/modo", "EXCEPTION|Modo recusado");
    {
        const QSignalBlocker bloqueio(t->comboModo);
        t->comboModo->setItemIndex(0);
    }
    manager.esquece();
    dialogos.clear();
    t->alterarModoFacade();
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/modo")[0].query.at("Modo"), "NORMAL");
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QString::fromUtf8("Problemas ao alterar Modo!")));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/status").size(), 1u);
    t->Free();
}

// A closed manifest passes the selection check and is refused on its own; the authorised one is
// cancelled with the dialog's justification; a manifest in typing stops the check; an
// unconfirmed dialog sends nothing.
TEST_F(MDFeEventosTest, TheCancelButtonCancelsTheAuthorisedManifests) {
    mdfe(133731, 1, "A");
    mdfe(133732, 2, "E");
    mdfe(133733, 3, "D");
    auto t = tela({133731, 133732, 133733});
    manager.responde("/ManagerAPIWeb/mdfe/cancela", "135260000000077|135|Evento registrado e vinculado");

    marca(*t, {133731, 133733});
    t->cancelarFacade();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(
                                    "Não é permitido o cancelamento da(s) MDFe(s) 3 pois somente é permitido o cancelamento de MDFe Autorizadas! ")});
    EXPECT_TRUE(manager.requisicoes().empty());

    marca(*t, {133731, 133732});
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    respondeCancelamento(false);
    t->cancelarFacade();
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/cancela").empty());
    EXPECT_EQ(coluna(133731, "situacao_mdfe"), "A");

    dialogos.clear();
    dialogos.answer(ui::mrYes);
    respondeCancelamento(true);
    t->cancelarFacade();
    const auto cancela = pedidos("/ManagerAPIWeb/mdfe/cancela");
    ASSERT_EQ(cancela.size(), 1u) << t->RichProgresso->toPlainText().toStdString();
    EXPECT_EQ(FakeManager::contagem(cancela[0].body), 3u);
    EXPECT_EQ(FakeManager::campos(cancela[0].body).at("ChaveNota"), chave(133731));
    EXPECT_EQ(FakeManager::campos(cancela[0].body).at("Justificativa"), "Carga devolvida & viagem desfeita");
    EXPECT_EQ(coluna(133731, "situacao_mdfe"), "C");
    EXPECT_EQ(coluna(133731, "numero_protocolo_cancelamento"), "135260000000077");
    EXPECT_EQ(coluna(133732, "situacao_mdfe"), "E");
    EXPECT_TRUE(dialogos.texts().contains(QString::fromUtf8(kMsgCancelarMDFeSomenteAutorizada)));
    EXPECT_EQ(marcadosDe(*t), (std::vector<double>{133731, 133732}));
    t->Free();
}

// Print: a manifest in typing is left out and listed, the authorised one printed on the manager's
// printer. Preview with every manifest in typing: the list of numbers, no request, nothing opened.
TEST_F(MDFeEventosTest, PrintAndPreviewLeaveOutTheManifestsInTyping) {
    mdfe(133741, 1, "D");
    mdfe(133742, 2, "A");
    mdfe(133743, 3, "D");
    auto t = tela({133741, 133742, 133743});
    manager.responde("/ManagerAPIWeb/mdfe/imprime", "OK");
    marca(*t, {133741, 133742});
    t->imprimeFacade();
    const auto imprime = pedidos("/ManagerAPIWeb/mdfe/imprime");
    ASSERT_EQ(imprime.size(), 1u);
    EXPECT_EQ(imprime[0].query.at("ChaveNota"), chave(133742));
    EXPECT_EQ(imprime[0].query.at("ModoImpressao"), "Impressora");
    EXPECT_EQ(imprime[0].query.at("Url"), "0");
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Os Documentos 1 não serão impressos pois não se encontram "
                                                              "Autorizados, Cancelados ou Denegados!\nOS outros Documentos "
                                                              "Selecionados foram impressos!")});

    bool aberto = false;
    files::setFileOpener([&](const QString&) {
        aberto = true;
        return true;
    });
    marca(*t, {133741, 133743});
    manager.esquece();
    dialogos.clear();
    t->previewFacade();
    EXPECT_TRUE(manager.requisicoes().empty());
    EXPECT_FALSE(aberto);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(
                                    "Os Documentos 1, 3 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!")});
    EXPECT_TRUE(t->btnPreview->isEnabled());

    marca(*t, {});
    dialogos.clear();
    t->imprimeFacade();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum Documento Selecionado para ser Impresso!")});
    t->Free();
}

// "Inserir Condutor": the lookup offers the employees of the driver function only; the chosen one
// goes to the authorised manifest with that manifest's protocol, and the loop stops at the
// manifest not authorised (the warning).
TEST_F(MDFeEventosTest, TheDriverChosenInTheLookupGoesToTheAuthorisedManifests) {
    mdfe(133751, 1, "A");
    mdfe(133752, 2, "D");
    banco.execute("update orbek.config_orbek set codigo_funcao_motorista = 13375");
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values (133751, 'JOAO MOTORISTA', '123.456.789-09'),"
                  " (133752, 'MARIA CAIXA', '98765432100')");
    banco.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade, codigo_funcao) values"
                  " (133751, 'JOAO MOTORISTA', 133751, 13375), (133752, 'MARIA CAIXA', 133752, 1)");
    auto t = tela({133751, 133752});
    manager.responde("/ManagerAPIWeb/mdfe/inccond", "135260000000099|135|Evento registrado");
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);

    std::vector<double> oferecidos;
    quandoMostrar<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5*) {
        db::Query& q = F_PesquisaGlobal5->Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0).asFloat());
        q.First();
        F_PesquisaGlobal5->B_OK->Click();
    });
    t->btnInserirCondutorClick(nullptr);
    EXPECT_EQ(oferecidos, std::vector<double>{133751});
    const auto inc = pedidos("/ManagerAPIWeb/mdfe/inccond");
    ASSERT_EQ(inc.size(), 1u) << t->RichProgresso->toPlainText().toStdString();
    const auto campos = FakeManager::campos(inc[0].body);
    EXPECT_EQ(campos.at("ChaveNota"), chave(133751));
    EXPECT_EQ(campos.at("NumProtocolo"), protocolo(133751));
    EXPECT_EQ(campos.at("NomeCondutor"), "JOAO MOTORISTA");
    EXPECT_EQ(campos.at("CPFCondutor"), "12345678909");
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek_fis.mdfe_motorista where id_mdfe = 133751 and incluido_evento = 1")),
              "1");
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek_fis.mdfe_motorista where id_mdfe = 133752")), "0");
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(kMsgCondutorSomenteAutorizada)});


    // The manager refusing the event: the error dialog, no driver row.
    manager.responde("/ManagerAPIWeb/mdfe/inccond", "EXCEPTION|Evento rejeitado");
    marca(*t, {133751});
    dialogos.clear();
    t->RichProgresso->clear();
    quandoMostrar<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5* d) { d->B_OK->Click(); });
    t->btnInserirCondutorClick(nullptr);
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QString::fromUtf8("Ocorreu um erro durante a Inserção do Condutor")));
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek_fis.mdfe_motorista where id_mdfe = 133751")), "1");
    EXPECT_EQ(t->RichProgresso->toPlainText().count(QString::fromUtf8("Configurando a Inserção do Condutor...")), 1);

    // The lookup closed without a choice: nothing.
    manager.esquece();
    dialogos.clear();
    quandoMostrar<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5* d) { d->B_Cancela->Click(); });
    t->btnInserirCondutorClick(nullptr);
    EXPECT_TRUE(manager.requisicoes().empty());
    EXPECT_TRUE(dialogos.texts().empty());
    t->Free();
}

// "Observações": only manifests in typing; the text is the manifest's complementary information.
TEST_F(MDFeEventosTest, TheObservationsEditTheComplementaryInformationOfAManifestInTyping) {
    mdfe(133761, 1, "D");
    mdfe(133762, 2, "A");
    auto t = tela({133761, 133762});
    t->btnObservacaoMDFe->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Somente é permitido alterar observações de MDFe em digitaçao!")});
    marca(*t, {});
    dialogos.clear();
    t->btnObservacaoMDFe->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Selecione um mdfe para prosseguir!")});

    banco.execute("update orbek_fis.mdfe set informacao_complementar = 'Texto antigo' where id_mdfe = 133761");
    marca(*t, {133761});
    QString mostrado;
    quandoMostrar<TF_eDocObservacao>([&](TF_eDocObservacao* d) {
        mostrado = d->MemoObservacoes->Text();
        d->MemoObservacoes->setText(QString::fromUtf8("Descarga só pela manhã"));
        d->B_GravaClick(nullptr);
    });
    t->btnObservacaoMDFe->Click();
    EXPECT_EQ(mostrado, QStringLiteral("Texto antigo"));
    EXPECT_EQ(coluna(133761, "informacao_complementar"), "Descarga só pela manhã");
    t->Free();
}

// Beside a loading list (its master's manifests) or a trip (the manifests carrying its CT-e) the
// closed manifests come unmarked on the MDF-e page; none: the page stays hidden.
TEST_F(MDFeEventosTest, TheManifestsOfALoadingListOrATripComeBesideTheOtherPages) {
    banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre) values"
                  " (133771, null), (133772, 133771), (133773, null)");
    mdfe(133771, 1, "A", "F", 133771);
    mdfe(133772, 2, "D", "A", 133771);
    mdfe(133773, 3, "D", "F");
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, especie, fechado)"
                  " values (133773, 1, 'A', 133773, '1', 'CTe', 1)");
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (133773, 133773)");
    banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id, id_cte)"
                  " values (133773, 133773, 1, 133701, 133773)");
    struct Caso {
        const char* nome;
        double romaneio, viagem;
        std::vector<double> esperados;
    };
    const std::vector<Caso> casos = {
        {"a transshipment list takes its master's", 133772, 0, {133771}},
        {"the master list itself", 133771, 0, {133771}},
        {"a trip's CT-e", 0, 133773, {133773}},
        {"a list without manifests", 133773, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        t->PageControl1->setPageVisible(t->TabSheetMDFe, false);
        t->verificarMDFeViagem(c.romaneio, c.viagem);
        EXPECT_EQ(t->PageControl1->isTabVisible(t->PageControl1->indexOf(t->TabSheetMDFe)), !c.esperados.empty());
        std::vector<double> ids;
        if (t->Q_MDFe.Active())
            for (t->Q_MDFe.First(); !t->Q_MDFe.Eof(); t->Q_MDFe.Next()) {
                ids.push_back(t->Q_MDFe.FieldByName("ID_MDFE").asFloat());
                EXPECT_EQ(t->Q_MDFe.FieldByName("SEL").asFloat(), 0);
            }
        EXPECT_EQ(ids, c.esperados);
        t->Free();
    }

    // The trip page: its current trip offers the trip's manifests.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(133773.0));
    auto viagem = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(viagem->prepararViagem());
    EXPECT_TRUE(viagem->PageControl1->isTabVisible(viagem->PageControl1->indexOf(viagem->TabSheetMDFe)));
    ASSERT_TRUE(viagem->Q_MDFe.Active());
    EXPECT_EQ(viagem->Q_MDFe.RecordCount(), 1);
    EXPECT_TRUE(viagem->contextoCTe());
    viagem->Free();
}

// The send looks at the first manifest's loading list: a note neither authorised, in contingency
// nor cancelled (nor in typing in contingency) stops it before anything is written or sent.
TEST_F(MDFeEventosTest, TheSendChecksTheNotesOfTheLoadingList) {
    struct Caso {
        const char* situacao;
        double forma;
        bool envia;
    };
    const Caso casos[] = {{"A", 1, true}, {"T", 1, true}, {"C", 1, true}, {"D", 2, true}, {"D", 1, false}, {"P", 1, false}};
    double id = 133780;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.forma));
        ++id;
        mdfe(id, id - 133780, "D", "F", id);
        banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                      " chave_acesso) values ($1, $1, 3, 133701, $2)",
                      {db::Value(id), db::Value(chaveNFeTeste(static_cast<long long>(id)))});
        banco.execute("insert into orbek_fis.mdfe_veiculo (id_mdfe, ordem, placa) values ($1, 1, 'ABC1D23')", {db::Value(id)});
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) values ($1, $2, $3)",
                      {db::Value(id), db::Value(std::string(c.situacao)), db::Value(c.forma)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio) values ($1, $1, $1)",
                      {db::Value(id)});
        auto t = tela({id});
        manager.responde("/ManagerAPIWeb/mdfe/envia", "OK|\r\nLote recebido\r\n");
        t->enviarFacade();
        EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/envia").size(), c.envia ? 1u : 0u);
        EXPECT_EQ(coluna(id, "situacao_mdfe"), c.envia ? "P" : "D");
        const std::string log = t->RichProgresso->toPlainText().toStdString();
        EXPECT_EQ(log.find("Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.") != std::string::npos,
                  !c.envia)
            << log;
        t->Free();
    }
}

// The loading-list page: the first list's closed manifests come with the page, another list's
// with the scroll onto it.
TEST_F(MDFeEventosTest, TheLoadingListPageOffersTheManifestsOfItsLists) {
    for (double n : {133791.0, 133792.0}) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento)"
                      " values ($1, 'A', $1, 1, 'S')",
                      {db::Value(n)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio)"
                      " values ($1, 1, $1, $1)",
                      {db::Value(n)});
    }
    mdfe(133791, 1, "A", "F", 133791);
    mdfe(133792, 2, "D", "F", 133792);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, std::vector<db::Value>{db::Value(133791.0), db::Value(133792.0)});
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(t->prepararRomaneio());
    EXPECT_TRUE(t->PageControl1->isTabVisible(t->PageControl1->indexOf(t->TabSheetMDFe)));
    ASSERT_EQ(t->Q_MDFe.RecordCount(), 1);
    EXPECT_EQ(t->Q_MDFe.FieldByName("ID_MDFE").asFloat(), 133791);
    t->Q_Romaneio.First();
    t->Q_Romaneio.Next();
    ASSERT_EQ(t->Q_MDFe.RecordCount(), 1);
    EXPECT_EQ(t->Q_MDFe.FieldByName("ID_MDFE").asFloat(), 133792);
    EXPECT_FALSE(t->contextoMDFe());
    t->PageControl1->setActivePage(t->TabSheetMDFe);
    EXPECT_TRUE(t->contextoMDFe());
    t->Free();
}
