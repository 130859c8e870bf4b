// The plant's outgoing road on the demo's loading list 25001 of the meat plant (company 1),
// through the screens' own actions: the loading list's invoiced notes; the document manager on
// the loading list, whose "Envia" composes note 25001's NF-e text and sends it to the document
// manager (the tests' manager, which reads it and authorises it); the note's boletos printed from
// the invoiced notes' "&Boleto" and its titles in the host's collection remittance, whose file the
// bank in miniature reads; the freight bill of the truck's notes from "Gerar CTRC"; the list's
// second note sent; the loading list's MDF-e sent from the manager's MDF-e page, authorised and
// closed ("Encerra"). The stored situations, titles and numbers are read after each step; the
// screens run as the finance login.
#include "boleto/bo_linha_titulo.h"
#include "boleto/bo_modelo.h"
#include "edoc/screens/u_edoc.h"
#include "host/host_remessa_cobranca.h"
#include "edoc/screens/u_edoc_ordem_compra.h"
#include "invoicing/freight/u_gerar_frete.h"
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_detalhe_impressao.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/bo_simulador_banco.h"
#include "tests/support/fake_manager.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

db::Database& administrador() {
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

db::Database& financeiro() {
    static db::Database* d = [] {
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString("FINANCEIRO", "financeiro"));
        return b;
    }();
    return *d;
}

std::string valor(const std::string& Sql) {
    db::Query q(administrador());
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

std::string nfe(double Nota, const std::string& Coluna) {
    return valor("select nf." + Coluna + " from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida n"
                 " on n.id_nota_fiscal = nf.id_nota_fiscal where n.sequencial_nota_saida = " +
                 std::to_string(static_cast<long long>(Nota)));
}

std::string titulo(double Titulo, const std::string& Coluna) {
    return valor("select " + Coluna + " from orbek_fin.titulo_receber where sequencial_titulo_receber = " +
                 std::to_string(static_cast<long long>(Titulo)));
}

struct EstradaSaidaTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado simulado{manager};
    ManagerMDFeSimulado mdfe{manager};
    std::string progresso;
    net::Settings antes = net::defaultSettings();
    ui::ScriptedDialogs script;

    EstradaSaidaTest() {
        script.onMessage = [](const ui::Message& m) -> int {
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            return ui::mrYes;
        };
    }
    void SetUp() override {
        financeiro();
        net::Settings http = antes;
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        // The demo company's manager is this one, on the loopback.
        administrador().execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2 where codigo_empresa = 1",
                                {manager.host(), manager.porta()});
        manager.responde("/ManagerAPIWeb/nfe/modo", "31/12/2099 23:59:59");
    }
    // The manager's MDF-e page of loading list 25001, manifest 61001 alone marked, and the action.
    void paginaMDFe(const std::function<void(TF_eDoc&)>& Acao) {
        bool abriu = false;
        whenShown(QStringLiteral("F_eDoc"), [&](QWidget* w) {
            auto* t = static_cast<TF_eDoc*>(w);
            ui::guarded(t, [&] {
                abriu = true;
                ASSERT_TRUE(t->PageControl1->isTabVisible(t->PageControl1->indexOf(t->TabSheetMDFe)));
                t->PageControl1->setActivePage(t->TabSheetMDFe);
                db::Query& q = t->Q_MDFe;
                for (q.First(); !q.Eof(); q.Next()) {
                    q.Edit();
                    q.FieldByName("SEL").setAsFloat(q.FieldByName("ID_MDFE").asFloat() == 61001 ? 1 : 0);
                    q.Post();
                }
                Acao(*t);
            });
            progresso = t->RichProgresso->toPlainText().toStdString();
            t->Close();
        });
        ui::guarded(nullptr, [] { GerenciarRomaneioEDoc(nullptr, 25001); });
        QApplication::processEvents();
        EXPECT_TRUE(abriu);
    }
    void TearDown() override {
        net::setDefaultSettings(antes);
        administrador().execute("update orbek_nfe.parametros set edoc_host = 'https://edoc.boavista.invalid',"
                                " edoc_porta = '8443' where codigo_empresa = 1");
    }
};

TEST_F(EstradaSaidaTest, FromTheLoadingListToItsClosedMDFe) {
    // 1. The loading list's invoiced notes: its two notes, generated, of the client the demo sold to.
    {
        ContextoRomaneioBanco contexto(financeiro(), 25001, 1);
        TelaNotaFaturada tela(contexto);
        tela.FormShow();
        std::string notas;
        for (tela.Q_Nota_Fiscal.First(); !tela.Q_Nota_Fiscal.Eof(); tela.Q_Nota_Fiscal.Next())
            notas += tela.Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").asString() + "/" +
                     tela.Q_Nota_Fiscal.FieldByName("CODIGO_CLIENTE").asString() + " ";
        EXPECT_EQ(notas, "25001/25001 25002/25001 ");
    }
    ASSERT_EQ(nfe(25001, "situacao"), "D");

    // 2. The manager on the loading list: note 25001 only (25002 unmarked, as its box is clicked),
    //    "Envia" composes its text, the manager reads it and authorises it.
    bool enviou = false;
    whenShown(QStringLiteral("F_eDoc"), [&](QWidget* w) {
        auto* t = static_cast<TF_eDoc*>(w);
        ui::guarded(t, [&] {
            db::Query& q = t->Q_Romaneio;
            for (q.First(); !q.Eof(); q.Next())
                if (q.FieldByName("NUMERO_DOCUMENTO").asFloat() != 25001) {
                    q.Edit();
                    q.FieldByName("SEL").setAsFloat(0);
                    q.Post();
                }
            if (!t->btnEnvia->isEnabled()) return;
            enviou = true;
            t->btnEnvia->Click();
        });
        progresso = t->RichProgresso->toPlainText().toStdString();
        t->Close();
    });
    ui::guarded(nullptr, [] { GerenciarRomaneioEDoc(nullptr, 25001); });
    QApplication::processEvents();
    ASSERT_TRUE(enviou) << script.texts().join(" | ").toStdString();
    ASSERT_EQ(simulado.lotes(), 1) << progresso << script.texts().join(" | ").toStdString();
    EXPECT_EQ(simulado.chavesDosLotes().front(),
              std::vector<std::string>{"51261211222333000181550010000250011250010014"});
    ASSERT_EQ(nfe(25001, "situacao"), "A") << progresso;
    // The manager's protocol and date of authorisation, and the number the key holds.
    EXPECT_EQ(nfe(25001, "numero_protocolo"), "135260000000001");
    EXPECT_EQ(nfe(25001, "data_autorizacao::text"), "2026-12-19 10:15:30");
    EXPECT_EQ(nfe(25001, "numero_documento"), "25001");
    EXPECT_EQ(nfe(25002, "situacao"), "D");  // unmarked, not sent
    EXPECT_EQ(valor("select nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = 25001"), "25001");

    // 3. Its boleto: the invoiced notes' "&Boleto" lists the note of the open collection titles of
    //    its order; "Impressão a Laser" draws each title's our number on the Itaú account and
    //    prints the title's boleto.
    std::vector<std::string> boletos;
    {
        ContextoRomaneioBanco contexto(financeiro(), 25001, 1);
        TelaNotaFaturada tela(contexto);
        tela.FormShow();
        bool mostrou = false;
        tela.MostraBoletos = [&](TF_Nota_Faturada_Detalhe_Impressao& d) {
            mostrou = true;
            ASSERT_EQ(d.Q_Nota.size(), 1u);
            EXPECT_EQ(NumeroColuna(d.Q_Nota.front(), "SEQUENCIAL_NOTA_SAIDA"), 25001);
            EXPECT_TRUE(d.LaserVisivel);
            EXPECT_EQ(d.CurrencyEdit1, 341);
            d.SaidaBoleto = [&](TboTitulo& b) {
                boletos.push_back(b.NumeroDocumento + "|" + b.NossoNumero + "|" + b.CodigoBarra().LinhaDigitavel());
            };
            ui::guarded(nullptr, [&] { d.B_ImpressaoLaserClick(); });
        };
        ui::guarded(nullptr, [&] { tela.b_imprime_boletoClick(); });
        ASSERT_TRUE(mostrou) << script.texts().join(" | ").toStdString();
    }
    ASSERT_EQ(boletos.size(), 2u) << script.texts().join(" | ").toStdString();
    // The first two our numbers of the account's range, each title its own.
    EXPECT_EQ(titulo(25001, "numero_titulo_banco") + " " + titulo(25002, "numero_titulo_banco"), "10000 10001");
    const std::string nosso1 = "00010000", nosso2 = "00010001";
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& b = boletos[i];
        EXPECT_EQ(b.substr(0, b.rfind('|')), i == 0 ? "25001-1|10000" : "25001-2|10001") << b;
        // The digitable line of an Itaú boleto in reais, wallet 109, the title's amount at its end.
        EXPECT_EQ(b.substr(b.rfind('|') + 1, 8), "34191.09") << b;
        EXPECT_EQ(b.substr(b.size() - 10), "0000075000") << b;
    }

    // 4. Collection: the host's "Remessa de Cobrança (Boletos)" lists the two titles with their
    //    our numbers; "Gera Remessa" on both writes the bank's remittance, which the bank in
    //    miniature reads (it refuses a file it cannot read) and answers settled.
    QTemporaryDir pasta;
    const std::string remessa = pasta.filePath(QStringLiteral("COB25001.REM")).toStdString();
    {
        ui::FormRef<host::HostRemessaCobranca> tela = ui::create<host::HostRemessaCobranca>(nullptr, financeiro());
        tela->edtArquivo->setText(QString::fromStdString(remessa));
        db::Query& q = tela->Q_Titulos;
        int linha = 0, marcados = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha) {
            const double t = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
            if (t == 25001 || t == 25002) {
                tela->grdTitulos->selectRow(linha, true);
                ++marcados;
            }
        }
        ASSERT_EQ(marcados, 2);
        ui::ScriptedDialogs dialogos;
        EXPECT_EQ(tela->B_RemessaClick(nullptr), 2) << dialogos.texts().join(" | ").toStdString();
        tela->Free();
    }
    std::vector<std::string> linhas;
    {
        std::ifstream f(remessa, std::ios::binary);
        for (std::string l; std::getline(f, l);) linhas.push_back(l.substr(0, l.find('\r')));
    }
    ASSERT_EQ(linhas.size(), 4u);  // header, the two titles, trailer
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& d = linhas[i + 1];
        ASSERT_EQ(d.size(), 400u);
        EXPECT_EQ(d.substr(17, 4) + "/" + d.substr(23, 5), "0911/45679");             // the Itaú account
        EXPECT_EQ(d.substr(62, 8), i == 0 ? nosso1 : nosso2);                           // our number
        EXPECT_EQ(d.substr(126, 13), "0000000075000");                                  // 750,00
        EXPECT_EQ(d.substr(220, 14), "45723174000110");                                 // the distributor
    }
    const std::string retorno = pasta.filePath(QStringLiteral("COB25001.RET")).toStdString();
    ASSERT_NO_THROW(SimularRetornoCobranca(remessa, retorno));

    // 5. Freight: both notes of the truck selected, "Gerar CTRC" opens "Gerar Frete" with the
    //    company's own entity as the sender and the notes' weight; the price per tonne to São
    //    Paulo, the chilled-meat cargo and the carrier typed, "Gerar Frete" writes the loading
    //    list's pending freight bill, numbered, carrying both notes.
    {
        ContextoRomaneioBanco contexto(financeiro(), 25001, 1);
        TelaNotaFaturada tela(contexto);
        tela.FormShow();
        ASSERT_TRUE(tela.Botoes.FreteVisivel);
        ASSERT_EQ(tela.Botoes.FreteCaption, "Gerar CTRC");
        tela.b_SelecionarClick();
        bool gerou = false;
        tela.MostraGerarFrete = [&](TF_GerarFrete& g) {
            g.Show();
            ui::guarded(&g, [&] {
                EXPECT_EQ(g.lbNomeRemetente->text().toStdString(), "FRIGORIFICO DEMO REMETENTE LTDA");
                EXPECT_DOUBLE_EQ(g.NumEdit4->asFloat(), 26);  // 10 kg of beef, 16 kg of offal
                g.NumEdit2->setValue(25001);
                g.SaidaPreco();
                g.NumEdit3->setValue(1);
                g.SaidaNatureza(g.NumEdit3, g.lbNatureza);
                g.Edit1->setText(QStringLiteral("1"));
                g.SaidaTransportadora();
                g.AbreFretes = [&] { gerou = true; };
                g.SpeedButton1Click();
            });
        };
        ui::guarded(nullptr, [&] { tela.b_Exportacao_FreteClick(); });
        ASSERT_TRUE(gerou) << script.texts().join(" | ").toStdString();
        EXPECT_EQ(tela.Botoes.FreteCaption, "CTRC");  // no note of the list is left without its bill
    }
    const std::string frete = valor("select max(id_frete_ctrc) from orbek_pec.frete_ctrc_nota where sequencial_nota_saida = 25001");
    ASSERT_NE(frete, "(nulo)");
    EXPECT_EQ(valor("select situacao || '/' || codigo_empresa || '/' || coalesce(transportadora, 0) || '/' || peso_frete || '/' ||"
                    " valor_total || '/' || (numero_ctrc > 0) from orbek_pec.frete_ctrc where id_frete_ctrc = " + frete),
              "P/1/1/26/4.68/true");
    EXPECT_EQ(valor("select string_agg(sequencial_nota_saida::text, ',' order by sequencial_nota_saida)"
                    " from orbek_pec.frete_ctrc_nota where id_frete_ctrc = " + frete),
              "25001,25002");

    // 6. The list's second note (the offal paid by card) sent the same way: the manager on the
    //    loading list, note 25002 alone marked, "Envia"; the manager authorises it.
    whenShown(QStringLiteral("F_eDoc"), [&](QWidget* w) {
        auto* t = static_cast<TF_eDoc*>(w);
        ui::guarded(t, [&] {
            db::Query& q = t->Q_Romaneio;
            for (q.First(); !q.Eof(); q.Next()) {
                q.Edit();
                q.FieldByName("SEL").setAsFloat(q.FieldByName("NUMERO_DOCUMENTO").asFloat() == 25002 ? 1 : 0);
                q.Post();
            }
            t->btnEnvia->Click();
        });
        progresso = t->RichProgresso->toPlainText().toStdString();
        t->Close();
    });
    ui::guarded(nullptr, [] { GerenciarRomaneioEDoc(nullptr, 25001); });
    QApplication::processEvents();
    ASSERT_EQ(simulado.lotes(), 2) << progresso << script.texts().join(" | ").toStdString();
    ASSERT_EQ(nfe(25002, "situacao"), "A") << progresso;
    EXPECT_EQ(nfe(25001, "situacao"), "A");

    // 7. The MDF-e of the loading list (manifest 61001, the truck's notes authorised): on the
    //    manager's MDF-e page of the loading list, marked and sent; the manager reads the batch,
    //    checks the key against the manifest's fields and authorises it. 8. Then "Encerra" closes
    //    it at the emitter's place, and the manager registers the closing.
    //    First the manifest damaged, its number no longer the one its key holds: the manager
    //    refuses the batch, the refusal is in the progress log, and the manifest stays in typing
    //    with nothing of an authorisation. Mended, it goes.
    const std::string chaveMDFe = valor("select chave_acesso from orbek_fis.mdfe where id_mdfe = 61001");
    administrador().execute("update orbek_fis.mdfe set numero_mdfe = 61002 where id_mdfe = 61001");
    paginaMDFe([](TF_eDoc& t) { t.btnEnvia->Click(); });
    ASSERT_EQ(mdfe.recusados().size(), 1u) << progresso;
    EXPECT_NE(mdfe.recusados()[0].find("Chave de Acesso difere"), std::string::npos) << mdfe.recusados()[0];
    EXPECT_NE(progresso.find("Chave de Acesso difere"), std::string::npos) << progresso;
    EXPECT_NE(progresso.find("O lote não foi enviado"), std::string::npos) << progresso;
    EXPECT_EQ(valor("select situacao_mdfe || '/' || coalesce(numero_protocolo, '-') || '/' || coalesce(arquivo_mdfe, '-')"
                    " from orbek_fis.mdfe where id_mdfe = 61001"),
              "D/-/-");
    EXPECT_EQ(mdfe.lotes(), 0);
    EXPECT_FALSE(mdfe.manifesto(chaveMDFe).has_value());
    administrador().execute("update orbek_fis.mdfe set numero_mdfe = 61001 where id_mdfe = 61001");

    paginaMDFe([](TF_eDoc& t) { t.btnEnvia->Click(); });
    ASSERT_TRUE(mdfe.manifesto(chaveMDFe).has_value()) << progresso << script.texts().join(" | ").toStdString();
    const std::string protocolo = mdfe.manifesto(chaveMDFe)->protocolo;
    EXPECT_TRUE(std::regex_match(protocolo, std::regex("95126[0-9]{10}"))) << protocolo;  // its state and year
    EXPECT_EQ(valor("select situacao_mdfe || '/' || numero_protocolo || '/' ||"
                    " to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS') from orbek_fis.mdfe where id_mdfe = 61001"),
              "A/" + protocolo + "/" + mdfe.manifesto(chaveMDFe)->dtAutorizacao)
        << progresso << script.texts().join(" | ").toStdString();
    EXPECT_NE(valor("select arquivo_mdfe from orbek_fis.mdfe where id_mdfe = 61001").find(chaveMDFe), std::string::npos);
    paginaMDFe([](TF_eDoc& t) { t.btnEncerra->Click(); });
    ASSERT_EQ(mdfe.manifesto(chaveMDFe)->situacao, "ENCERRADA") << progresso;
    EXPECT_EQ(valor("select situacao_mdfe || '/' || numero_protocolo_encerramento from orbek_fis.mdfe where id_mdfe = 61001"),
              "E/" + mdfe.manifesto(chaveMDFe)->protocoloEncerramento)
        << progresso << script.texts().join(" | ").toStdString();
    // Nothing refused but the damaged text.
    EXPECT_EQ(mdfe.recusados().size(), 1u);
    EXPECT_EQ(simulado.recusados(), std::vector<std::string>{});
}

} // namespace
} // namespace orbek::test
