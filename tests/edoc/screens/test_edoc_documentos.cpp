// The manager's "Documentos" over a loading list against the test's database: the selection check
// comes before any duplicata is shown, the duplicata layout by the configuration (standard in any
// case, a customer layout only through the print registry, an unknown one stops the run), and the
// boleto preview only for notes with open titles. The run's IN-list keys are emptied and the
// buttons enabled again however it ends.
#include "edoc/screens/u_edoc.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr double kRomaneioDocumentos = 132980;

} // namespace

struct DocumentosEDocTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    int duplicatas = 0;
    std::vector<double> boletos;
    int relatorios = 0;  // voucher and pending receipts shown

    void SetUp() override {
        http = preparaTelaManagerTeste(banco, manager);
        banco.execute("delete from orbek.clausula_in where chave in (7, 8, 9, 14)");
        banco.execute("insert into orbek.clausula_in (chave, numero) values (14, $1)", {db::Value(kRomaneioDocumentos)});
        banco.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values"
                      " (132980, 'Carteira', 'CA'), (132981, 'Boleto', 'BO')");
        configuracao("");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    void configuracao(const std::string& layout) {
        banco.execute("insert into orbek.config_orbek (imprime_duplicata) select null"
                      " where not exists (select 1 from orbek.config_orbek)");
        banco.execute("update orbek.config_orbek set imprime_duplicata = $1", {db::Value(layout)});
    }
    // A note of the loading list (id = outgoing note = number) with its species and one title
    // (settled or open, supplier-authorized so the account check passes).
    void nota(double id, const char* situacao, double forma, double especie, bool baixado = false) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total, forma_emissao) values ($1, $2, $1, 1, 'S', 10, $3)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(forma)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio,"
                      " codigo_empresa, id_especie_cobranca) values ($1, $1, $2, 1, $3)",
                      {db::Value(id), db::Value(kRomaneioDocumentos), db::Value(especie)});
        banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca,"
                      " sequencial_nota_saida, supplier_codigo_autorizacao, data_baixa)"
                      " values ($1, $2, $1, 'AUT-132', case when $3 then current_date end)",
                      {db::Value(id), db::Value(especie), db::Value(baixado)});
        banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                      " values ($1, $1)",
                      {db::Value(id)});
    }
    ui::FormRef<TF_eDoc> tela(const std::vector<double>& marcadas) {
        auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
        t->previewDuplicata = [this] { ++duplicatas; };
        t->visualizarBoletos = [this](double empresa) { boletos.push_back(empresa); };
        t->previewRelatorio = [this](std::shared_ptr<const report::Document>) { ++relatorios; };
        EXPECT_TRUE(t->prepararRomaneio());
        for (t->Q_Romaneio.First(); !t->Q_Romaneio.Eof(); t->Q_Romaneio.Next()) {
            const double id = t->Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat();
            t->Q_Romaneio.Edit();
            t->Q_Romaneio.FieldByName("SEL").setAsFloat(std::find(marcadas.begin(), marcadas.end(), id) != marcadas.end());
            t->Q_Romaneio.Post();
        }
        return t;
    }
    std::string chavesDaCorrida() {
        return valorTeste(banco.execute("select count(*) from orbek.clausula_in where chave in (7, 8, 9)"));
    }
};

// The check by situation and emission form, before any duplicata: a processing note in EPEC
// contingency passes, the same note in normal emission is refused with no duplicata shown.
TEST_F(DocumentosEDocTest, TheSelectionIsCheckedBeforeAnyDuplicataIsShown) {
    const struct {
        double id;
        const char* situacao;
        double forma;
        bool passa;
    } casos[] = {{132981, "P", 4, true}, {132982, "P", 1, false}, {132983, "A", 1, true}, {132984, "D", 1, false},
                 {132985, "D", 9, true}};
    for (const auto& c : casos) nota(c.id, c.situacao, c.forma, 132980);
    configuracao("padrao");
    for (const auto& c : casos) {
        duplicatas = 0;
        ui::ScriptedDialogs dialogos;
        auto t = tela({c.id});
        t->btnDocumentos->Click();
        EXPECT_EQ(duplicatas, c.passa ? 1 : 0) << c.id;
        if (c.passa) {
            EXPECT_TRUE(dialogos.texts().isEmpty()) << c.id << dialogos.texts().join("|").toStdString();
        } else {
            ASSERT_EQ(dialogos.texts().size(), 1) << c.id;
            EXPECT_TRUE(dialogos.texts().front().startsWith(QString::fromUtf8(
                "Não é permitido a impressão dos Documentos da(s) nota(s) ") + QString::number(c.id)))
                << c.id;
        }
        EXPECT_EQ(chavesDaCorrida(), "0") << c.id;
        EXPECT_TRUE(t->btnEnvia->isEnabled()) << c.id;
        t->Free();
    }
}

// The duplicata layouts: standard in any case, none when empty, a customer layout only through the
// print registry (none registered: the error and the run goes on), an unknown one stops the run
// with its warning and the buttons come back.
TEST_F(DocumentosEDocTest, TheDuplicataLayoutByTheConfiguration) {
    nota(132986, "A", 1, 132980);
    nota(132987, "A", 1, 132981);
    const struct {
        const char* layout;
        int duplicatas;
        const char* mensagem;
        bool boletos;
    } casos[] = {
        {"PADRAO", 1, nullptr, true},
        {" padrao ", 1, nullptr, true},
        {"", 0, nullptr, true},
        {"ex_edoc_impressao_duplicata_trovaldia", 0, "Não foi possível executar a impressão da(s) duplicata(s)!", true},
        {"Laser2", 0,
         "Layout de Duplicata (LASER2) não homologado para o eDoc! Verifique os parametros de configuração do sistema.",
         false},
    };
    for (const auto& c : casos) {
        configuracao(c.layout);
        duplicatas = 0;
        boletos.clear();
        ui::ScriptedDialogs dialogos;
        auto t = tela({132986, 132987});
        t->btnDocumentos->Click();
        EXPECT_EQ(duplicatas, c.duplicatas) << c.layout;
        EXPECT_EQ(dialogos.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << c.layout;
        EXPECT_EQ(boletos, c.boletos ? std::vector<double>{1} : std::vector<double>{}) << c.layout;
        EXPECT_EQ(chavesDaCorrida(), "0") << c.layout;
        EXPECT_TRUE(t->btnEnvia->isEnabled()) << c.layout;
        EXPECT_TRUE(t->btnDocumentos->isEnabled()) << c.layout;
        t->Free();
    }
}

// Boletos wanted with every title settled: the message about the receivables program, no preview.
TEST_F(DocumentosEDocTest, SettledTitlesGiveTheReceivablesMessageAndNoPreview) {
    nota(132988, "A", 1, 132981, true);
    ui::ScriptedDialogs dialogos;
    auto t = tela({132988});
    t->btnDocumentos->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Os Títulos a Receber estão baixados! Para reimprimir os "
                                                              "boletos precisa ser feito direto no programa de Títulos a "
                                                              "Receber.")});
    EXPECT_TRUE(boletos.empty());
    EXPECT_EQ(duplicatas, 0);
    t->Free();
}

// The return voucher of an entry note: only its unused customer-credit occurrence reports, with the
// entry and outgoing notes' numbers; none without such a report.
TEST_F(DocumentosEDocTest, TheReturnVoucherListsTheUnusedCreditReportsOfTheEntryNote) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                  " tipo_documento, forma_emissao) values (132991, 'A', 4471, 1, 'E', 1), (132992, 'A', 4472, 1, 'E', 1)");
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie)"
                  " values (132991, 1, 132991, 4471, '2'), (132992, 1, 132992, 4472, '2')");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa)"
                  " values (132993, 9931, '1', 1)");
    banco.execute("insert into orbek_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada,"
                  " opcao_devolucao, voucher_utilizado, valor_total, sequencial_nota_saida) values"
                  " (132701, 132991, 'C', 0, 1234.5, 132993), (132702, 132991, 'C', 1, 99, 132993),"
                  " (132703, 132991, 'D', 0, 77, 132993), (132704, 132992, 'C', 1, 55, null)");
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    const auto doc = t->relatorioVoucher(132991);
    ASSERT_TRUE(doc);
    const QStringList textos = doc->pageTexts(0);
    for (const char* esperado : {"VOUCHER", "132701", "4471", "9931", "1.234,50"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << " in " << textos.join("|").toStdString();
    for (const char* ausente : {"132702", "132703", "99,00", "77,00"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(ausente))) << ausente;
    EXPECT_FALSE(t->relatorioVoucher(132992));
    t->Free();
}

// The reports' company logo is read once per screen: a logo changed afterwards is not read again
// by the same screen; a new screen reads the new one.
TEST_F(DocumentosEDocTest, TheCompanyLogoIsReadOncePerScreen) {
    const auto logo = [this](int largura) {
        QImage imagem(largura, 3, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        banco.execute("update orbek_fis.empresa set logotipo = decode($1, 'hex') where codigo_empresa = pkg_orbek.get_empresa()",
                      {db::Value(bytes.toHex().toStdString())});
    };
    logo(7);
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    EXPECT_EQ(t->logoEmpresaTela().width(), 7);
    logo(11);
    EXPECT_EQ(t->logoEmpresaTela().width(), 7);
    t->Free();
    auto nova = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    EXPECT_EQ(nova->logoEmpresaTela().width(), 11);
    nova->Free();
}

// The pending delivery receipts: the loading list's customers' notes older than the parameters'
// days without a stub number; not the cancelled ones, the recent ones, those with a stub, those of
// other customers, nor any when the company does not print the report.
TEST_F(DocumentosEDocTest, ThePendingReceiptsListTheOldNotesOfTheLoadingListsCustomersWithoutAStub) {
    banco.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente) values (132996, 'Açougue Central'),"
                  " (132997, 'Outro Cliente')");
    banco.execute("insert into orbek_ven.parametros (codigo_empresa) values (1) on conflict do nothing");
    banco.execute("update orbek_ven.parametros set canhoto_pendente_dias = 10, imprime_canhoto_pendente_fat = 1"
                  " where codigo_empresa = 1");
    // sequencial, number, customer, days ago, situation, loading list, stub
    const struct {
        double seq, numero, cliente;
        int dias;
        const char* situacao;
        double romaneio;
        const char* canhoto;
    } notas[] = {{132961, 6101, 132996, 0, "I", kRomaneioDocumentos, nullptr}, {132962, 6102, 132996, 20, "I", 0, nullptr},
                 {132963, 6103, 132996, 20, "I", 0, "C-77"},  {132964, 6104, 132996, 20, "C", 0, nullptr},
                 {132965, 6105, 132996, 3, "I", 0, nullptr},  {132966, 6106, 132997, 20, "I", 0, nullptr}};
    for (const auto& n : notas) {
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_cliente, codigo_empresa,"
                      " situacao, sequencial_romaneio, origem, data_emissao)"
                      " values ($1, $2, '1', $3, 1, $4, nullif($5, 0), 'M', localtimestamp(0) - make_interval(days => $6::integer))",
                      {db::Value(n.seq), db::Value(n.numero), db::Value(n.cliente), db::Value(std::string(n.situacao)),
                       db::Value(n.romaneio), db::Value(static_cast<double>(n.dias))});
        if (n.canhoto)
            banco.execute("insert into orbek_mat.nota_saida_canhoto (sequencial_nota_saida, numero_canhoto) values ($1, $2)",
                          {db::Value(n.seq), db::Value(std::string(n.canhoto))});
    }
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    const auto doc = t->relatorioCanhotosPendentes();
    ASSERT_TRUE(doc);
    const QStringList textos = doc->pageTexts(0);
    EXPECT_TRUE(textos.contains(QString::fromUtf8("6102"))) << textos.join("|").toStdString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Açougue Central")));
    for (const char* ausente : {"6101", "6103", "6104", "6105", "6106", "Outro Cliente"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(ausente))) << ausente;
    banco.execute("update orbek_ven.parametros set imprime_canhoto_pendente_fat = 0 where codigo_empresa = 1");
    EXPECT_FALSE(t->relatorioCanhotosPendentes());
    t->Free();
}

// On a company of country 5860 the run holds the printed-note controls, not the action buttons;
// elsewhere the buttons; each comes back when the run ends.
TEST_F(DocumentosEDocTest, TheRunHoldsThePrintedNoteControlsOfCountry5860) {
    nota(132988, "A", 1, 132980);
    configuracao("padrao");
    const struct {
        double pais;
        bool enviaDurante, cancelaDurante;
    } casos[] = {{5860, true, false}, {1058, false, true}};
    for (const auto& c : casos) {
        banco.execute("update orbek.config_orbek set codigo_pais_empresa = $1", {db::Value(c.pais)});
        ui::ScriptedDialogs dialogos;
        auto t = tela({132988});
        t->BtnCancelaIntegral->setEnabled(true);
        bool envia = !c.enviaDurante, cancela = !c.cancelaDurante;
        t->previewDuplicata = [&] {
            envia = t->btnEnvia->isEnabled();
            cancela = t->BtnCancelaIntegral->isEnabled();
        };
        t->btnDocumentos->Click();
        EXPECT_EQ(envia, c.enviaDurante) << c.pais;
        EXPECT_EQ(cancela, c.cancelaDurante) << c.pais;
        EXPECT_TRUE(t->btnEnvia->isEnabled()) << c.pais;
        EXPECT_TRUE(t->BtnCancelaIntegral->isEnabled()) << c.pais;
        t->Free();
    }
}
