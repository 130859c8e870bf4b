// The manager screen's MDF-e page against the manager played on the loopback server: the closed
// manifests of key 16 on the page alone, the marking buttons, and the send and resolve facades
// taking only the marked manifests.
#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

} // namespace

struct MDFePaginaTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    ui::ScriptedDialogs dialogos;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager, ", edoc_motivos_contingencia = 'Sefaz fora'");
        manager.responde("/ManagerAPIWeb/mdfe/modo", "NumeroAutomatico=0");
        banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf, codigo_municipio_ibge) values"
                      " (133601, 'Cuiabá', 'MT', '5103403') on conflict do nothing");
        banco.execute("update orbek_fis.empresa set codigo_cidade = 133601 where codigo_empresa = 1");
    }
    void TearDown() override {
        LimpaClausulaIn(16);
        if (banco.InTransaction()) banco.Rollback();
    }
    void mdfe(double id, double numero, const char* situacao, const char* fechamento = "F") {
        banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, numero_mdfe, chave_acesso, chave_acesso_digito,"
                      " situacao_mdfe, situacao_fechamento, valor_total_carga) values ($1, 1, $2, $3::text, right($3::text, 1), $4, $5, 1234.5)",
                      {db::Value(id), db::Value(numero), db::Value(chaveNFeTeste(static_cast<long long>(id), 1, "58")),
                       db::Value(std::string(situacao)), db::Value(std::string(fechamento))});
        banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                      " chave_acesso) values ($1, $1, 3, 133601, $2)",
                      {db::Value(id), db::Value(chaveNFeTeste(static_cast<long long>(id)))});
        banco.execute("insert into orbek_fis.mdfe_veiculo (id_mdfe, ordem, placa) values ($1, 1, 'ABC1D23')", {db::Value(id)});
    }
    ui::FormRef<TF_eDoc> tela(const std::vector<double>& ids, bool abre = true) {
        LimpaClausulaIn(16);
        if (!ids.empty()) InsereClausulaIn(16, std::vector<db::Value>(ids.begin(), ids.end()));
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        EXPECT_EQ(t->prepararMDFe(), abre);
        return t;
    }
    static std::vector<double> marcados(TF_eDoc& t) {
        std::vector<double> r;
        for (const MDFeSelecionado& m : t.selecionarMDFeMarcados()) r.push_back(m.id_mdfe);
        return r;
    }
    static void marca(TF_eDoc& t, const std::vector<double>& ids) {
        db::Query& q = t.Q_MDFe;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").setAsFloat(std::count(ids.begin(), ids.end(), q.FieldByName("ID_MDFE").asFloat()) ? 1 : 0);
            q.Post();
        }
    }
    std::string situacao(double id) { return colunaMDFeTeste(banco, id, "situacao_mdfe"); }
    std::vector<RecordedRequest> pedidos(const std::string& caminho) const { return pedidosManager(manager, caminho); }
};

// Only closed manifests of key 16 show, by number, all marked; nothing closed: the warning and no
// screen, the manager not asked.
TEST_F(MDFePaginaTest, ThePageShowsTheClosedManifestsOfTheKeyAlone) {
    mdfe(133611, 9, "D");
    mdfe(133612, 7, "A");
    mdfe(133613, 8, "D", "A");
    {
        auto t = tela({133611, 133612, 133613});
        EXPECT_TRUE(t->contextoMDFe());
        EXPECT_FALSE(t->contextoCTe());
        EXPECT_EQ(t->LblDanfeDacte->text(), QStringLiteral("DAMDFE"));
        EXPECT_EQ(t->comboModo->Text(), QStringLiteral("Normal"));
        ASSERT_EQ(t->Q_MDFe.RecordCount(), 2);
        t->Q_MDFe.First();
        EXPECT_EQ(t->Q_MDFe.FieldByName("ID_MDFE").asFloat(), 133612);
        EXPECT_EQ(t->Q_MDFe.FieldByName("ESPECIE").asString(), "MDF");
        EXPECT_EQ(t->Q_MDFe.FieldByName("DESCRICAO_TIPO_EMITENTE").asString(), "Transportador de Carga Própria");
        EXPECT_EQ(t->Q_MDFe.FieldByName("VEICULO1_PLACA").asString(), "ABC1D23");
        EXPECT_EQ(t->Q_MDFe.FieldByName("TOTAL_QUANTIDADE_DOC").asFloat(), 1);
        EXPECT_EQ(marcados(*t), (std::vector<double>{133611, 133612}));
        t->Free();
    }
    manager.esquece();
    dialogos.clear();
    auto vazia = tela({133613}, false);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
    EXPECT_TRUE(manager.requisicoes().empty());
    vazia->Free();
}

// The selection buttons act on the MDF-e list when its page is the active one.
TEST_F(MDFePaginaTest, TheSelectionButtonsMarkTheManifests) {
    mdfe(133621, 1, "D");
    mdfe(133622, 2, "D");
    mdfe(133623, 3, "D");
    auto t = tela({133621, 133622, 133623});
    struct Passo {
        const char* nome;
        std::function<void()> acao;
        std::vector<double> esperado;
    };
    const std::vector<Passo> passos = {
        {"desmarcar todos", [&] { t->desmarcarTodos(); }, {}},
        {"um marcado", [&] { marca(*t, {133622}); }, {133622}},
        {"inverter", [&] { t->inverterSelecao(); }, {133621, 133623}},
        {"selecionar todos", [&] { t->selecionarTodos(); }, {133621, 133622, 133623}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        p.acao();
        EXPECT_EQ(marcados(*t), p.esperado);
    }
    t->Free();
}

// The send facade posts one batch of the marked manifests only and marks them again; the resolve
// facade refuses manifests in typing without a request; nothing marked: the warning, nothing sent.
TEST_F(MDFePaginaTest, TheSendAndResolveFacadesTakeTheMarkedManifests) {
    mdfe(133631, 1, "D");
    mdfe(133632, 2, "D");
    auto t = tela({133631, 133632});
    manager.responde("/ManagerAPIWeb/mdfe/envia", "OK|\r\nLote recebido\r\n");

    t->desmarcarTodos();
    manager.esquece();
    t->RichProgresso->clear();
    t->enviarFacade();
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/envia").empty());
    EXPECT_NE(t->RichProgresso->toPlainText().toStdString().find("Selecione um MDFe"), std::string::npos);

    marca(*t, {133632});
    t->resolverFacade();
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/resolve").empty());
    EXPECT_EQ(situacao(133632), "D");

    t->enviarFacade();
    const auto envios = pedidos("/ManagerAPIWeb/mdfe/envia");
    ASSERT_EQ(envios.size(), 1u) << t->RichProgresso->toPlainText().toStdString();
    const auto lote = linhasRespostaManager(FakeManager::campos(envios[0].body).at("arquivo"));
    EXPECT_EQ(conferirLoteMDFe(lote), std::nullopt);
    EXPECT_EQ(situacao(133632), "P");
    EXPECT_EQ(situacao(133631), "D");
    EXPECT_EQ(marcados(*t), (std::vector<double>{133632}));
    t->Free();
}

// "Encerra", e-mail and XML export on the marked manifests: the closing asks for the authorised one
// only and restores the marks; e-mail and export refuse a manifest in typing before any request;
// the export writes the marked manifest's XML into the chosen folder.
TEST_F(MDFePaginaTest, TheCloseEmailAndExportButtonsWorkOnTheMarkedManifests) {
    mdfe(133641, 1, "A");
    mdfe(133642, 2, "D");
    banco.execute("update orbek_fis.mdfe set numero_protocolo = '135260000000001' where id_mdfe = 133641");
    auto t = tela({133641, 133642});
    EXPECT_TRUE(t->btnEncerra->isVisibleTo(t.get()));
    manager.responde("/ManagerAPIWeb/mdfe/encerra", "135260000000055|132|Encerramento homologado");
    manager.responde("/ManagerAPIWeb/mdfe/consulta", "");
    manager.esquece();
    dialogos.answer(ui::mrYes);
    t->btnEncerra->Click();
    const auto encerra = pedidos("/ManagerAPIWeb/mdfe/encerra");
    ASSERT_EQ(encerra.size(), 1u);
    EXPECT_EQ(FakeManager::campos(encerra[0].body).at("ChaveNota"), chaveNFeTeste(133641, 1, "58"));
    EXPECT_EQ(FakeManager::campos(encerra[0].body).at("CodMunicipioEncerramento"), "5103403");
    EXPECT_EQ(marcados(*t), (std::vector<double>{133641, 133642}));

    // A manifest in typing among the marked: the warning, no e-mail and no export.
    manager.esquece();
    dialogos.clear();
    t->reenviarEmailFacade();
    t->exportarXmlFacade();
    EXPECT_TRUE(manager.requisicoes().empty());
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QString::fromUtf8("Para a(s) mdfe(s) 2 selecionada(s)")));
    EXPECT_TRUE(dialogos.texts()[1].startsWith(QString::fromUtf8("O(s) MDFe(s) 2 selecionado(s)")));

    char modelo[] = "/tmp/mdfe1336XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    files::setFolderChooser([&](const files::SaveFileRequest&) { return QString::fromUtf8(modelo); });
    manager.responde("/ManagerAPIWeb/mdfe/xml", "<mdfeProc versao=\"3.00\"/>");
    marca(*t, {133641});
    dialogos.answer(ui::mrYes);
    t->exportarXmlFacade();
    files::setFolderChooser({});
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(modelo) / (chaveNFeTeste(133641, 1, "58") + ".xml")));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/xml").size(), 1u);
    std::filesystem::remove_all(modelo);
    t->Free();
}
