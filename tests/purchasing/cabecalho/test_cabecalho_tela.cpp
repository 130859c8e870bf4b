// The header on the detail screen: F3 in a code opens its lookup, a code chosen there goes into
// the field and through the same exit as a typed one (so the lookup's rows are checked too), a
// cancelled lookup changes nothing, the carrier's F3 only works with the buyer's freight, and the
// receiving-order toggle keeps its caption in step with the stored link.
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "platform/files/desktop_open.h"
#include "purchasing/ordem_compra_recebimento.h"
#include "purchasing/u_ordem_compra_cartao_assinatura.h"
#include "tests/purchasing/cabecalho/cabecalho_fixture.h"
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include <QFileInfo>

using namespace orbek;
using namespace orbek::test;

namespace {

// The detail screen shown on the order's row in edit, as the list's alter operation shows it.
struct Tela : Detalhe {
    explicit Tela(double numero) : Detalhe(numero) {
        ordem().Edit();
        showActive(tela);
    }
    db::Field& operator[](const char* nome) { return ordem().FieldByName(nome); }
};

// While the lookup shows: the row whose first column is codigo is chosen (none: cancelled).
void escolhe(const db::Value& codigo, bool* aberta = nullptr) {
    later([codigo, aberta] {
        TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
        if (aberta) *aberta = p && p->isVisible();
        if (!p || !p->isVisible()) return;
        if (!codigo.isNull() && p->Query.Locate(p->Query.Fields(0).FieldName(), {codigo})) p->B_OK->Click();
        else p->B_Cancela->Click();
    });
}

struct CabecalhoTela : PurchasingTest {
    void SetUp() override {
        PurchasingTest::SetUp();
        insereOrdem(9001, "PE", data(2026, 3, 15), kLinha, "tipo_frete = 'C', tipo_abate = 'P'");
    }
};

TEST_F(CabecalhoTela, F3ChoosesARancherThroughTheSameExitAsTyping) {
    Tela t(9001);
    ui::ScriptedDialogs script;
    RoutedErrors erros;

    // A valid rancher chosen: code, name and ids as if typed.
    bool aberta = false;
    escolhe(502, &aberta);
    QTest::keyClick(t.tela->DBEdit2, Qt::Key_F3);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(t["Código Pecuarista"].asFloat(), 502);
    EXPECT_EQ(t["Pecuarista"].asString(), "Maria Aparecida Souza");
    EXPECT_EQ(t["ID_ENTIDADE_PROPRIETARIO"].asFloat(), 1002);
    EXPECT_TRUE(script.messages().empty());

    // The lookup also lists an inactive rancher: chosen, it is refused as a typed one is.
    escolhe(506);
    QTest::keyClick(t.tela->DBEdit2, Qt::Key_F3);
    EXPECT_EQ(textos(script), std::vector<std::string>{"Atenção! Esse Pecuarista encontra-se inativado no Sistema. "
                                                        "Verificar o Cadastro de Entidades! "});
    EXPECT_TRUE(erros.messages.empty());  // the silent abort only

    // Cancelled: nothing changes.
    script.clear();
    t["Código Pecuarista"].setAsFloat(502);
    escolhe(db::Value());
    t.tela->SpeedButton9->Click();
    EXPECT_EQ(t["Código Pecuarista"].asFloat(), 502);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(CabecalhoTela, TypedCodesAreCheckedOnLeavingTheEdit) {
    Tela t(9001);
    ui::ScriptedDialogs script;
    auto digita = [&](ui::DBEdit* e, const char* texto) {
        t.tela->setActiveControl(e);
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(texto));
        e->DoExit();
    };
    digita(t.tela->DBEdit1, "501");  // a rancher, not an assessor
    EXPECT_EQ(textos(script), std::vector<std::string>{"O Código selecionado não é um assessor valido! "});
    EXPECT_TRUE(t["Código Assessor"].isNull());

    script.clear();
    digita(t.tela->DBEdit1, "601");
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(t["Assessor Pecuário"].asString(), "Roberto Assessoria Pecuária");
}

TEST_F(CabecalhoTela, BuyerLookupSearchesByNameAndReturnsTheCode) {
    dataBase().execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, data_demissao) values "
                       "(9007, 'Comprador Demitido', date '2024-01-31') on conflict do nothing");
    Tela t(9001);
    ui::ScriptedDialogs script;
    std::vector<std::string> nomes;
    later([&] {
        TF_PesquisaGlobal* p = F_PesquisaGlobal;
        if (!p || !p->isVisible()) return;
        p->Word_Search->setText(QStringLiteral("comprador"));
        p->B_Pesquisa->Click();
        for (p->Query.First(); !p->Query.Eof(); p->Query.Next()) nomes.push_back(p->Query.Fields(0).asString());
        p->Query.Locate("Código", {db::Value(5)});
        p->B_OK->Click();
    });
    QTest::keyClick(t.tela->DBEdit7, Qt::Key_F3);
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), "Marcos Comprador de Campo"), nomes.end());
    EXPECT_EQ(std::find(nomes.begin(), nomes.end(), "Comprador Demitido"), nomes.end());  // dismissed
    EXPECT_EQ(t["Código Funcionário"].asFloat(), 5);
    EXPECT_EQ(t["Comprador Ordem Compra"].asString(), "Marcos Comprador de Campo");
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(CabecalhoTela, ThePropertyLookupIsTheRanchersAndChoosingItRepricesTheItems) {
    item(9001, 9001, 1, 10, 18, 300);
    Tela t(9001);
    ui::ScriptedDialogs script;
    escolhe(9501);
    QTest::keyClick(t.tela->DBEdit3, Qt::Key_F3);
    EXPECT_EQ(t["ID_PROPRIEDADE_RURAL"].asFloat(), 9501);
    EXPECT_EQ(t["Propriedade Rural"].asString(), "Fazenda Teste");
    // Chosen again, even the same property: the price list is read again.
    EXPECT_NE(texto("select coalesce(valor_pauta, -1) from orbek_pec.item_ordem_compra_gado "
                    "where id_item_ordem_compra_gado = 9001"),
              "-1");
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(CabecalhoTela, CarrierLookupOnlyWithTheBuyersFreight) {
    Tela t(9001);
    ui::ScriptedDialogs script;
    bool aberta = false;
    escolhe(11, &aberta);
    QTest::keyClick(t.tela->DBEdit6, Qt::Key_F3);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(t["Razão Social Transportadora"].asString(), "Rodovia Boiadeira Transportes ME");
    EXPECT_EQ(t["SEQUENCIAL_TRANSPORTADORA"].asFloat(), 2);

    t["Tipo Frete"].setAsString("P");
    t.tela->RedivaDBRadioGroup1Click(t.tela->RedivaDBRadioGroup1);
    EXPECT_TRUE(t["Código Transportadora"].isNull());
    EXPECT_TRUE(t["SEQUENCIAL_TRANSPORTADORA"].isNull());
    EXPECT_FALSE(t.tela->b_transportadora->isEnabled());
    EXPECT_TRUE(t.tela->DBEdit6->isReadOnly());
    aberta = false;
    escolhe(10, &aberta);
    QTest::keyClick(t.tela->DBEdit6, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_FALSE(aberta);
    EXPECT_TRUE(t["Código Transportadora"].isNull());
}

TEST_F(CabecalhoTela, ReceivingPropertyAsksForTheRancherFirst) {
    Tela t(9001);
    ui::ScriptedDialogs script;
    RoutedErrors erros;
    bool aberta = false;
    escolhe(db::Value(), &aberta);
    QTest::keyClick(t.tela->edtPropriedadeReceb, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_FALSE(aberta);
    EXPECT_EQ(textos(script), std::vector<std::string>{"Informe o pecuarista!!"});
}

TEST_F(CabecalhoTela, SlaughterByOthers) {
    Tela t(9001);  // rancher 901, who has no warehouse of others' stock
    ui::ScriptedDialogs script;
    // An existing order does not take the rancher as responsible; the type cannot be left.
    t.tela->cxDBRadioGroup1->setItemIndex(1);
    EXPECT_TRUE(aborta([&] { t.tela->cxDBRadioGroup1Click(t.tela->cxDBRadioGroup1); }));
    EXPECT_EQ(t["TIPO_ABATE"].asString(), "T");
    EXPECT_TRUE(t["ID_ENTIDADE_RESPONSAVEL_ABATE"].isNull());
    EXPECT_TRUE(t.tela->pnlResponsavelAbate->isVisibleTo(t.tela));
    EXPECT_EQ(textos(script), std::vector<std::string>{"É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de "
                                                        "Terceiro\" para o Pecuarista 901 - Rancheiro Um"});
    // Nor can the rancher.
    script.clear();
    t.tela->DBEdit2->setFocus();
    EXPECT_TRUE(aborta([&] { t.tela->DBEdit2Exit(t.tela->DBEdit2); }));
    EXPECT_EQ(script.messages().size(), 1u);

    // Own slaughter: the responsible goes and the panel hides.
    t.tela->cxDBRadioGroup1->setItemIndex(0);
    t.tela->cxDBRadioGroup1Click(t.tela->cxDBRadioGroup1);
    t.tela->AtivaResponsavelAbate("P");
    EXPECT_FALSE(t.tela->pnlResponsavelAbate->isVisibleTo(t.tela));
}

TEST_F(CabecalhoTela, ReceivingOrderToggle) {
    // Switched off: the panel stays hidden.
    dataBase().execute("update orbek.config_orbek set utiliza_ordem_recebimento = 0");
    {
        Tela t(9001);
        t.tela->AtivaOrdemRecebimento(false);
        EXPECT_FALSE(t.tela->pnlOrdemRecebimento->isVisibleTo(t.tela->TabSheet9));
    }
    dataBase().execute("update orbek.config_orbek set utiliza_ordem_recebimento = 1");
    Tela t(9001);
    ui::ScriptedDialogs script;
    t.tela->AtivaOrdemRecebimento(false);
    EXPECT_TRUE(t.tela->pnlOrdemRecebimento->isVisibleTo(t.tela->TabSheet9));
    EXPECT_EQ(t.tela->b_vincularOrdemRecebimento->text().toStdString(), kVincularRecebimento);

    // No receiving order chosen: asked for, nothing called.
    t.tela->b_vincularOrdemRecebimento->Click();
    EXPECT_EQ(textos(script), std::vector<std::string>{"Informe a Ordem de Recebimento!"});
    EXPECT_EQ(t.tela->b_vincularOrdemRecebimento->text().toStdString(), kVincularRecebimento);

    // Typed, one linked to another order: the package refuses and the caption stays as stored.
    t["ID_ORDEM_RECEBIMENTO"].setAsFloat(1);
    EXPECT_THROW(t.tela->b_vincularOrdemRecebimento->Click(), db::DatabaseError);
    EXPECT_EQ(t.tela->b_vincularOrdemRecebimento->text().toStdString(), kVincularRecebimento);

    // Chosen in its lookup (the linked one is not offered), then linked: the receipt comes along.
    escolhe(2);
    t.tela->bPesquisaOrdemRecebimento->Click();
    EXPECT_EQ(t["ID_ORDEM_RECEBIMENTO"].asFloat(), 2);
    EXPECT_EQ(t["PROCEDENCIA_ORDEM_RECEBIMENTO"].asString(), "Fazenda Santa Maria");
    t.tela->b_vincularOrdemRecebimento->Click();
    EXPECT_EQ(t.tela->b_vincularOrdemRecebimento->text().toStdString(), kDesfazerVinculo);
    EXPECT_EQ(t.tela->Q_Recebimento.RecordCount(), 1);
    EXPECT_EQ(texto("select id_ordem_recebimento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "2");

    // Unlinked: the field and the procedence are cleared, the receipt goes back.
    t.tela->b_vincularOrdemRecebimento->Click();
    EXPECT_EQ(t.tela->b_vincularOrdemRecebimento->text().toStdString(), kVincularRecebimento);
    EXPECT_TRUE(t["ID_ORDEM_RECEBIMENTO"].isNull());
    EXPECT_TRUE(t["PROCEDENCIA_ORDEM_RECEBIMENTO"].isNull());
    EXPECT_EQ(t.tela->Q_Recebimento.RecordCount(), 0);
    EXPECT_EQ(texto("select id_ordem_compra_gado from orbek_pec.recebimento_gado where id_recebimento_gado = 3"),
              "<nulo>");

    // Released for billing after the screen opened: the toggle warns and changes nothing.
    dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, "
                       "data_liberacao_fat) values (9001, 9001, 9, localtimestamp(0))");
    script.clear();
    t["ID_ORDEM_RECEBIMENTO"].setAsFloat(2);
    t.tela->b_vincularOrdemRecebimento->Click();
    EXPECT_EQ(textos(script),
              std::vector<std::string>{"Operação não permitida! Ordem de Compra Liberada para Faturamento!"});
    EXPECT_FALSE(t.tela->b_vincularOrdemRecebimento->isEnabled());
    EXPECT_EQ(texto("select coalesce(id_ordem_recebimento, 0) from orbek_pec.ordem_compra_gado "
                    "where id_ordem_compra_gado = 9001"),
              "0");
    dataBase().execute("delete from orbek_pec.lote_abate where id_lote_abate = 9001");
}

TEST_F(CabecalhoTela, SignatureCardPanelFollowsRancherAndProcedence) {
    Tela t(9001);
    ui::ScriptedDialogs script;
    t["Código Pecuarista"].setAsFloat(503);  // Rio Verde: card valid until next year
    t.tela->DBEdit2Exit(t.tela->DBEdit2);
    EXPECT_FALSE(t.tela->pnlCartaoAssinatura->isVisibleTo(t.tela));  // the procedence does not demand it
    t["SIGLA"].setAsString("MS");
    t.tela->DBEdt_ProcedenciaExit(t.tela->DBEdt_Procedencia);
    EXPECT_TRUE(t.tela->pnlCartaoAssinatura->isVisibleTo(t.tela));
    EXPECT_EQ(t.tela->lblCartaoAssinatura->text().toStdString(), "Cartão de Assinatura Anexado");
    EXPECT_TRUE(t.tela->bVisualizarCartaoAssinatura->isVisibleTo(t.tela));

    // The button opens the card from the screen's private folder, which goes with the screen.
    std::vector<QString> abertos;
    files::setFileOpener([&](const QString& caminho) {
        abertos.push_back(caminho);
        return true;
    });
    t.tela->bVisualizarCartaoAssinatura->Click();
    files::setFileOpener({});
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(abertos[0]));
    {
        Tela outra(9001);  // another screen, its own folder
        EXPECT_EQ(outra.tela->CartaoAssinaturaPecuarista->Pasta(), "");
    }
    EXPECT_TRUE(QFileInfo::exists(abertos[0]));

    t["Código Pecuarista"].setAsFloat(502);  // Maria: the latest card expired
    t.tela->DBEdit2Exit(t.tela->DBEdit2);
    EXPECT_EQ(t.tela->lblCartaoAssinatura->text().toStdString().rfind("Cartão de Assinatura Expirado em ", 0), 0u);
    EXPECT_FALSE(t.tela->bVisualizarCartaoAssinatura->isVisibleTo(t.tela));
    t.tela->Free();
    EXPECT_FALSE(QFileInfo::exists(abertos[0]));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(abertos[0]).absolutePath()));
}

} // namespace
