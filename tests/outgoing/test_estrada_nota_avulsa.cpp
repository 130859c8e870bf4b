// The stand-alone note's road on the demo's meat plant (company 1), through its screens' own
// actions: typed from the list's "Novo" with its item from the item form, closed ("Fechar"), sent
// from the list's "eDoc" to the document manager (the tests' manager, which authorises what it
// reads; the authorisation issues the note) and cancelled from the manager's "Cancela" (the stored
// cancellation cancels the note); the stored situations and numbers are read after each step.
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/ficha_fixture.h"
#include "tests/outgoing/outgoing_fixture.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

namespace orbek::test {
namespace {

struct EstradaNotaAvulsaTest : ::testing::Test {
    FakeManager manager;
    ManagerNFeSimulado nfe{manager};
    net::Settings antes = net::defaultSettings();
    ui::ScriptedDialogs script;

    EstradaNotaAvulsaTest() {
        script.onMessage = [](const ui::Message& m) -> int {
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            return ui::mrYes;  // every question of the road is answered yes (close, cancel)
        };
    }
    void SetUp() override {
        db::Database& d = dataBase();
        if (d.InTransaction()) d.Rollback();
        // The demo company's manager is this one, on the loopback.
        net::Settings http = antes;
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        d.execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2 where codigo_empresa = 1",
                  {manager.host(), manager.porta()});
        manager.responde("/ManagerAPIWeb/nfe/modo", "31/12/2099 23:59:59");
    }
    void TearDown() override {
        net::setDefaultSettings(antes);
        db::Database& d = dataBase();
        if (d.InTransaction()) d.Rollback();
        // The road's note goes, and the company's manager is the demo's again.
        if (!seq_.empty()) {
            const std::string onde = " where sequencial_nota_saida = " + seq_;
            const std::string id = valor("select id_nota_fiscal from orbek_mat.nota_saida" + onde);
            for (const char* t : {"orbek_fis.tributacao_saida", "orbek_mat.item_nota_servico", "orbek_mat.nota_saida_divergencia",
                                  "orbek_fin.relacionamento_titulo_receber", "orbek_mat.nota_saida"})
                d.execute(std::string("delete from ") + t + onde);
            if (id != "(nulo)") d.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = " + id);
        }
        d.execute("update orbek_nfe.parametros set edoc_host = 'https://edoc.boavista.invalid', edoc_porta = '8443'"
                  " where codigo_empresa = 1");
    }
    std::string nota(const std::string& coluna) {
        return valor("select " + coluna + " from orbek_mat.nota_saida where sequencial_nota_saida = " + seq_);
    }
    std::string nfeDaNota(const std::string& coluna) {
        return valor("select nf." + coluna + " from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida n"
                     " on n.id_nota_fiscal = nf.id_nota_fiscal where n.sequencial_nota_saida = " + seq_);
    }
    // The list of company 1 on every situation, on the road's note.
    void naLista(TF_Nota_Avulsa& lista) {
        lista.Empresa = 1;
        lista.Situacoes = SituacoesNotaAvulsa{true, true, true, true, true, true};
        lista.Q_Nota_Saida.Close();
        lista.Q_Nota_Saida.Open();
        ASSERT_TRUE(lista.Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(std::stod(seq_)))) << seq_;
    }
    std::string seq_;
};

TEST_F(EstradaNotaAvulsaTest, TypedClosedSentAndCancelledThroughItsScreens) {
    // 1. Typed: "Novo" opens the record form on a new row; the header typed, then "Adiciona" saves
    //    the note and opens the item form, where the item is typed and saved.
    {
        TF_Nota_Avulsa lista;
        lista.Empresa = 1;
        lista.Situacoes = SituacoesNotaAvulsa{true, true, true, true, true, true};
        lista.Q_Nota_Saida.Open();
        bool abriuNota = false, abriuItem = false;
        whenShown(QStringLiteral("F_Nota_Avulsa_Detalhe"), [&](QWidget* w) {
            abriuNota = true;
            auto* d = static_cast<TF_Nota_Avulsa_Detalhe*>(w);
            ui::guarded(d, [&] {
                db::Query& n = *d->MainTable;
                ASSERT_EQ(n.State(), db::DataSetState::Insert);
                // Each field typed and left, as the user tabs through them (the exits number the note).
                d->OldCategoria = n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
                n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(12001);
                d->DBEdit17Exit(d->DBEdit17);
                n.FieldByName("ESPECIE").setAsString("NFe");  // an electronic note, series 1
                n.FieldByName("SERIE").setAsString("1");
                d->DBEdit4Exit(d->DBEdit5);
                n.FieldByName("CODIGO_CLIENTE").setAsFloat(19101);
                whenShown(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"), [&](QWidget* wi) {
                    abriuItem = true;
                    auto* i = static_cast<TF_Nota_Avulsa_Detalhe_Item*>(wi);
                    ui::guarded(i, [&] {
                        itemValido(i);
                        // What the product's exit loads: its unit and its key (the NF-e's NCM).
                        i->MainTable->FieldByName("CODIGO_UNIDADE_MEDIDA").setAsString("KG");
                        i->MainTable->FieldByName("SEQUENCIAL_PRODUTO").setAsFloat(9101);
                        i->MainTable->FieldByName("PESO").setAsFloat(40);
                        i->MainTable->FieldByName("QUANTIDADE").setAsFloat(40);
                        i->MainTable->FieldByName("VALOR_UNITARIO").setAsFloat(19.90);
                        i->B_Grava->Click();
                    });
                    if (i->isVisible()) i->Close();
                });
                d->b_add_item->Click();
                seq_ = std::to_string(static_cast<long long>(n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()));
            });
            if (d->isVisible()) d->Close();
        });
        ui::guarded(nullptr, [&] { lista.B_NovoClick(); });
        QApplication::processEvents();
        ASSERT_TRUE(abriuNota) << "\"Novo\" did not open the record form";
        ASSERT_TRUE(abriuItem) << script.texts().join(" | ").toStdString();
    }
    ASSERT_FALSE(seq_.empty());
    // A note of the meat plant, typed: no situation yet, an NF-e of series 1, its one item.
    EXPECT_EQ(nota("origem || '/' || codigo_empresa || '/' || coalesce(situacao, '-') || '/' || codigo_cliente || '/' ||"
                   " especie || '/' || serie"),
              "M/1/-/19101/NFe/1");
    const std::string numero = nota("nota_saida");
    EXPECT_NE(numero, "(nulo)");
    EXPECT_EQ(valor("select count(*) || '/' || sum(valor_total) from orbek_mat.item_nota_servico where sequencial_nota_saida = " +
                    seq_),
              "1/796");
    EXPECT_EQ(nota("total_produtos"), "796");

    // 2. Closed: "Fechar" on the record form validates it and puts it in emission with its
    //    electronic note, in typing.
    abreFichaNota(1, std::stod(seq_), [&](TF_Nota_Avulsa_Detalhe* d) {
        ASSERT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
        d->b_conferir_nota->Click();
    });
    ASSERT_EQ(nota("situacao"), "G") << script.texts().join(" | ").toStdString();
    EXPECT_EQ(nfeDaNota("situacao"), "D");
    EXPECT_EQ(nota("nota_saida"), numero);
    // The nature of the operation its text names: the CFOP of its tax lines with its name.
    EXPECT_EQ(nfeDaNota("natureza_operacao"), "5102 Venda de mercadoria adquirida de terceiros");
    // Its access key was built with it: 44 digits, the note's number, a code that is not the
    // number, and the modulus-11 check digit.
    const std::string chave = nfeDaNota("chave_acesso");
    ASSERT_EQ(chave.size(), 44u) << chave;
    EXPECT_EQ(chave.substr(25, 9), std::string(9 - numero.size(), '0') + numero);
    EXPECT_NE(std::stoll(chave.substr(35, 8)), std::stoll(numero));
    EXPECT_EQ(chave.substr(43), valor("select orbek.digito_chave_acesso('" + chave.substr(0, 43) + "')"));

    // 3. Sent: the list's "eDoc" opens the manager on the note; "Envia" composes the text, the
    //    manager reads and authorises it.
    bool enviou = false;
    std::string progresso;
    {
        TF_Nota_Avulsa lista;
        naLista(lista);
        whenShown(QStringLiteral("F_eDoc"), [&](QWidget* w) {
            auto* t = static_cast<TF_eDoc*>(w);
            ui::guarded(t, [&] {
                if (!t->btnEnvia->isEnabled()) return;
                enviou = true;
                t->btnEnvia->Click();
                progresso = t->RichProgresso->toPlainText().toStdString();
            });
            t->Close();
        });
        ui::guarded(nullptr, [&] { lista.b_eDocClick(); });
        QApplication::processEvents();
    }
    ASSERT_TRUE(enviou) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(progresso.find("Chave de acesso"), std::string::npos) << progresso;
    ASSERT_EQ(nfeDaNota("situacao"), "A") << progresso << script.texts().join(" | ").toStdString();
    // The manager received one batch with the note's key.
    ASSERT_EQ(nfe.lotes(), 1);
    EXPECT_EQ(nfe.chavesDosLotes().front(), std::vector<std::string>{nfeDaNota("chave_acesso")});
    EXPECT_EQ(nota("situacao"), "I");
    EXPECT_EQ(nota("nota_saida"), numero);  // the number the note was typed with is the one authorised
    EXPECT_EQ(nfeDaNota("numero_protocolo"), "135260000000001");

    // 4. Cancelled: the list's "eDoc" opens the manager on the issued note; "Cancela" asks, its
    //    dialog takes the justification, the manager cancels the NF-e and the note is cancelled.
    bool justificou = false;
    progresso.clear();
    {
        TF_Nota_Avulsa lista;
        naLista(lista);
        whenShown(QStringLiteral("F_eDoc"), [&](QWidget* w) {
            auto* t = static_cast<TF_eDoc*>(w);
            whenShown(QStringLiteral("F_eDocCancelamento"), [&](QWidget* wc) {
                auto* c = static_cast<TF_eDocCancelamento*>(wc);
                ui::guarded(c, [&] {
                    c->MemoJustificativaCancelamento->setText(QStringLiteral("Venda desfeita a pedido do cliente"));
                    justificou = true;
                    c->btnOKClick(nullptr);
                });
            });
            ui::guarded(t, [&] { t->btnCancela->Click(); });
            progresso = t->RichProgresso->toPlainText().toStdString();
            t->Close();
        });
        ui::guarded(nullptr, [&] { lista.b_eDocClick(); });
        QApplication::processEvents();
    }
    ASSERT_TRUE(justificou) << progresso << script.texts().join(" | ").toStdString();
    EXPECT_EQ(nfeDaNota("situacao"), "C") << progresso << script.texts().join(" | ").toStdString();
    EXPECT_EQ(nota("situacao"), "C");
    EXPECT_EQ(nota("nota_saida"), numero);
    ASSERT_EQ(nfe.formularios("/ManagerAPIWeb/nfe/cancela").size(), 1u);
}

} // namespace
} // namespace orbek::test
