// Freight generation for selected notes: company 160 and its entity 1601001 (same CNPJ), loading
// list 1601001, orders 1601001/1601002 with boxes and loose items, notes 1601001 (generated),
// 1601002 (printed) and 1601003 (cancelled), carriers 1601001 (takes the subcontracting remark)
// and 1601002.
#include "invoicing/freight/u_gerar_frete.h"
#include "platform/db/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/freight/freight_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <string>
#include <vector>

namespace orbek::test {
namespace {

// Checks the form that makes one freight bill out of several selected notes, with weight and value
// typed by hand or worked out from the orders. Tests open it through abre with the same three
// notes, one of them cancelled, and read its controls; generated bills are then read back as one
// line of text. The form takes its mode and proposals from the tables on opening, so a test
// changes parameters first and opens afterwards. The clean-up runs before and after each test and
// first ends a transaction left open.
void limpaGerarFrete() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.frete_ctrc where codigo_empresa = 160");
    // These rows name both an order and a lot, so they go before either.
    d.execute("delete from orbek_ven.item_pedido_lote where sequencial_pedido between 1601001 and 1601002");
    d.execute("delete from orbek_pcp.lote_entrada where id_lote_entrada between 1601001 and 1601003");
    d.execute("delete from orbek_ven.pedido where sequencial_pedido between 1601001 and 1601002");
    d.execute("delete from orbek_ven.embalagem where id_embalagem = 1601001");
    d.execute("delete from orbek_ven.produto where sequencial_produto between 1601001 and 1601002");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 1601001 and 1601003");
    d.execute("delete from orbek_ven.romaneio where sequencial_romaneio = 1601001");
    d.execute("delete from orbek_ven.transportadora where sequencial_transportadora between 1601001 and 1601002");
    d.execute("delete from orbek_pec.preco_frete where id_preco_frete = 1601001");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 160");
    d.execute("delete from orbek_ven.entidade where id_entidade = 1601001");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 160");
}

// Keeps the open form and the count of opened lists. The numbers in SetUp are chosen so that a
// wrongly included row changes a sum the tests check.
struct GerarFreteTest : ::testing::Test {
    void SetUp() override {
        limpaGerarFrete();
        db::Database& d = dataBase();
        // Has the same digits as entity 1601001, which is written without punctuation; that match
        // makes the company's own entity the proposed sender.
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio, cgc) values"
                  " (160, 'FRIGORIFICO GERADOR', 'MT', 'Cuiabá', '12.345.678/0001-90')");
        d.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values (1601001, 'FRIGORIFICO GERADOR',"
                  " '12345678000190')");
        d.execute("insert into orbek_ven.parametros (codigo_empresa, controla_ctrc_empresa, calcula_frete_automatico,"
                  " observacao_ctrc) values (160, 1, 0, 'OBSERVACAO PADRAO')");
        // The value is a rate per tonne: 80 on 150.5 kg makes 12.04.
        d.execute("insert into orbek_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete,"
                  " valor_frete) values (1601001, 160, 'CUIABA', 1, 80)");
        // Only the first carrier accepts the subcontracting remark; the second is there for the
        // refusal.
        d.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social, aceita_obs_subcontrato)"
                  " values (1601001, 'TRANSPORTES SUB', 1), (1601002, 'TRANSPORTES SEM', 0)");
        d.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, frete, marca_veiculo, placa_veiculo,"
                  " uf_placa) values (1601001, 160, 'E', 'VOLVO', 'ABC1D23', 'MT')");
        // The freight values 150 and 50 add up to the 200 expected in automatic mode. The orders
        // have different carriers, so it can be seen which one is proposed.
        d.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, valor_frete, sequencial_transportadora)"
                  " values (1601001, 160, 150, 1601001), (1601002, 160, 50, 1601002)");
        d.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, classificacao) values"
                  " (1601001, 'P1601001', 'MIU'), (1601002, 'P1601002', 'CCO')");
        // Package tare per unit: 0.1 x 10 + 0.5 + 0.2 = 1.7.
        d.execute("insert into orbek_ven.embalagem (id_embalagem, embalagem_individual, embalagens_por_unidade,"
                  " peso_embalagem, tara_producao) values (1601001, 0.1, 10, 0.5, 0.2)");
        // The first order has zero quantities and takes its weight from lots; the second has no
        // lots and uses its quantities. Each has one MIU and one CCO product, as tare is added
        // only for the first kind.
        d.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, id_embalagem,"
                  " quantidade_liquida, quantidade_faturada) values (1601001, 1601001, 1601001, 1601001, 0, 0),"
                  " (1601002, 1601001, 1601002, 1601001, 0, 0), (1601003, 1601002, 1601001, 1601001, 100, 4),"
                  " (1601004, 1601002, 1601002, 1601001, 30, 2)");
        // The second lot has no tare of its own, so the package's 1.7 applies. The third has a
        // tare of 2 that must not count, because its product is CCO.
        d.execute("insert into orbek_pcp.lote_entrada (id_lote_entrada, peso, tara_total) values (1601001, 20, 1.5),"
                  " (1601002, 18, 0), (1601003, 25, 2)");
        d.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, id_item_pedido,"
                  " id_lote_entrada) values (1601001, 1601001, 1601001, 1601001), (1601002, 1601001, 1601001, 1601002),"
                  " (1601003, 1601001, 1601002, 1601003)");
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao,"
                  " sequencial_romaneio, sequencial_pedido, valor_total) values"
                  " (1601001, 160, 61, '1', 'G', 1601001, 1601001, 1000), (1601002, 160, 62, '1', 'I', 1601001, 1601002, 500),"
                  " (1601003, 160, 63, '1', 'C', 1601001, 1601002, 900)");
        // The cancelled note has the large figures 999 and 9, so including it by mistake would be
        // obvious. The live ones add up to 150.5 kg and 3 units.
        d.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, peso, quantidade)"
                  " values (1601001, 1601001, 100, 2), (1601002, 1601002, 50.5, 1), (1601003, 1601003, 999, 9)");
    }
    void TearDown() override {
        // The pointer becomes null when the form is destroyed, so a form that the test has already
        // freed isn't freed twice. This comes before the clean-up, so no open form is left over
        // the deleted rows.
        if (tela) tela->Free();
        limpaGerarFrete();
    }
    TF_GerarFrete& abre(const std::string& FreteRomaneio = "E") {
        // Each note is passed with its order and company. The last two share order 1601002, so
        // that order's weight and freight must be counted once.
        tela = ui::create<TF_GerarFrete>(nullptr, dataBase(), 1601001, FreteRomaneio,
                                         std::vector<NotaGerarFrete>{{1601001, 1601001, 160}, {1601002, 1601002, 160},
                                                                     {1601003, 1601002, 160}});
        // Set before the form is shown; it takes the place of opening the freight list and only
        // counts the calls.
        tela->AbreFretes = [this] { ++listasAbertas; };
        tela->Show();
        return *tela;
    }
    // One bill reads as number, value, weight, price, payer and carrier between colons. A missing
    // price is written as "-", since a null would make the whole text null and the aggregate would
    // skip the bill.
    static std::string bills() {
        return valor("select string_agg(numero_ctrc::text || ':' || valor_total::text || ':' || peso_frete::text || ':' ||"
                     " coalesce(id_preco_frete::text, '-') || ':' || quempaga::text || ':' || transportadora::text,"
                     " ' ' order by id_frete_ctrc) from orbek_pec.frete_ctrc where codigo_empresa = 160");
    }
    QPointer<TF_GerarFrete> tela;
    // Belongs to the fixture, not to the form, so the count goes on when a test opens a second
    // form.
    int listasAbertas = 0;
};

// Begins with who pays, then the sums and the sender, and ends with the exit from the price field.
// The form is opened again where a changed table has to be read.
TEST_F(GerarFreteTest, ManualModeTakesTheLiveNotesWeightsAndLocksTheCompanysSender) {
    struct Caso {
        const char* frete;
        int quemPaga;
    };
    // Only "E" selects the first option; "C" and an empty value both give the second.
    for (const Caso& c : {Caso{"E", 0}, Caso{"C", 1}, Caso{"", 1}}) {
        if (tela) tela->Free();
        TF_GerarFrete& t = abre(c.frete);
        EXPECT_EQ(t.rgQuemPaga->ItemIndex(), c.quemPaga) << "frete '" << c.frete << "'";
    }
    // Refers to the form of the last round. The reference is dead once Free is called, so a later
    // form gets a name of its own.
    TF_GerarFrete& t = *tela;
    EXPECT_FALSE(t.Automatico);
    EXPECT_TRUE(t.gbManual->isVisible());
    EXPECT_FALSE(t.gbAutomatico->isVisible());
    EXPECT_DOUBLE_EQ(t.NumEdit4->asFloat(), 150.5) << "the cancelled note adds nothing";
    EXPECT_DOUBLE_EQ(t.NumEdit5->asFloat(), 150.5);
    EXPECT_DOUBLE_EQ(t.NumEdit7->asFloat(), 3);
    EXPECT_DOUBLE_EQ(t.NumEdit1->asFloat(), 1601001);
    EXPECT_FALSE(t.NumEdit1->isEnabled());
    // The search button is locked along with the field; otherwise the sender could still be
    // changed through the search.
    EXPECT_FALSE(t.b_Entidade_Remetente->isEnabled());
    EXPECT_EQ(t.lbNomeRemetente->text().toStdString(), "FRIGORIFICO GERADOR");

    // Another CNPJ: no sender proposed, the field stays open.
    t.Free();
    dataBase().execute("update orbek_ven.entidade set cpf_cnpj = '99999999000199' where id_entidade = 1601001");
    TF_GerarFrete& outra = abre();
    EXPECT_EQ(outra.NumEdit1->asFloat(), 0);
    EXPECT_TRUE(outra.NumEdit1->isEnabled());

    // The price's exit: another company's or an unknown price refuses; the row fills the value.
    outra.NumEdit2->setValue(999);
    EXPECT_THROW(outra.SaidaPreco(), Refusal);
    outra.NumEdit2->setValue(1601001);
    outra.SaidaPreco();
    EXPECT_EQ(outra.lbDescricaoPreco->text().toStdString(), "CUIABA");
    EXPECT_EQ(outra.lbTipoFrete->text().toStdString(), "CARNE");
    EXPECT_DOUBLE_EQ(outra.NumEdit6->asFloat(), 80);
}

TEST_F(GerarFreteTest, AutomaticModeTakesWeightValueAndCarrierFromTheOrdersAndSendsNoPrice) {
    // Must be in place before abre, as the mode is chosen on opening.
    dataBase().execute("update orbek_ven.parametros set calcula_frete_automatico = 1 where codigo_empresa = 160");
    TF_GerarFrete& t = abre();
    EXPECT_TRUE(t.Automatico);
    EXPECT_FALSE(t.gbManual->isVisible());
    EXPECT_TRUE(t.gbAutomatico->isVisible());
    EXPECT_EQ(t.rgTipoFrete->ItemIndex(), 0) << "Carne";
    // Boxes 20 + 1.5 (the lot's tare), 18 + 1.7 (the package's), 25 (CCO: none); loose items
    // 100 + 1.7 x 4 and 30 (CCO).
    EXPECT_DOUBLE_EQ(t.NumEdit4->asFloat(), 203);
    // The boxes give 21.5 + 19.7 + 25 = 66.2 and the loose items 106.8 + 30 = 136.8, together 203.
    EXPECT_DOUBLE_EQ(t.NumEdit5->asFloat(), 203);
    // 150 + 50, though three notes were passed: the order shared by two of them counts once.
    EXPECT_DOUBLE_EQ(t.NumEdit6->asFloat(), 200);
    // The orders name different carriers; the one proposed is the first order's.
    EXPECT_EQ(t.Edit1->Text().toStdString(), "1601001");
    EXPECT_EQ(t.NomeTransportadora, "TRANSPORTES SUB");
    t.NumEdit2->setValue(1601001);  // a price left in the hidden field is not sent
    t.SpeedButton1Click();
    // 203 kg at 200 a tonne.
    EXPECT_EQ(bills(), "1:40.6:203:-:0:1601001");
    EXPECT_EQ(listasAbertas, 1);
}

// The two buttons treat the text differently: the standard observation replaces what is there, the
// subcontracting remark is added to it.
TEST_F(GerarFreteTest, ObservationsAndTheCarrierCheck) {
    TF_GerarFrete& t = abre();
    ui::ScriptedDialogs caixas;
    t.Memo1->setText(QStringLiteral("ALGO"));
    t.B_InsereObservacaoClick();
    EXPECT_EQ(t.Memo1->Text().toStdString(), "OBSERVACAO PADRAO") << "the standard observation replaces";
    try {
        t.SpeedButton2Click();
        // Reached only if the click didn't refuse. Without it a missing refusal would pass
        // unnoticed, as the catch block would just not run.
        ADD_FAILURE() << "no refusal without a carrier";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), kInformeTransportadora);
    }
    t.Edit1->setText(QStringLiteral("1601002"));
    // Stands for leaving the field: the carrier's name and its consent to the remark have to be
    // read before the button uses them.
    t.SaidaTransportadora();
    EXPECT_THROW(t.SpeedButton2Click(), Refusal) << "the carrier takes no remark";
    t.Edit1->setText(QStringLiteral("1601001"));
    t.SaidaTransportadora();
    t.SpeedButton2Click();
    // The remark follows with no separator, hence "PADRAOTRANSPORTE". Brand, plate and state come
    // from the loading list, the name from the carrier.
    EXPECT_EQ(t.Memo1->Text().toStdString(),
              "OBSERVACAO PADRAOTRANSPORTE SUBCONTRATADO COM TRANSPORTES SUB, PROPRIETARIA DO VEICULO MARCA VOLVO,"
              " PLACA ABC1D23, UF MT")
        << "the remark is appended";
    // Removed while the form is open, so the button has to read the parameter at the click.
    dataBase().execute("update orbek_ven.parametros set observacao_ctrc = null where codigo_empresa = 160");
    EXPECT_THROW(t.B_InsereObservacaoClick(), Refusal);
}

TEST_F(GerarFreteTest, GenerationChecksTheCarrierFirstAndARefusalLeavesNothing) {
    TF_GerarFrete& t = abre();
    t.NumEdit2->setValue(1601001);
    t.SaidaPreco();
    // Nothing, a blank and a zero all count as no carrier and give the same message.
    for (const char* vazio : {"", " ", "0"}) {
        t.Edit1->setText(QString::fromLatin1(vazio));
        try {
            t.SpeedButton1Click();
            ADD_FAILURE() << "no refusal for '" << vazio << "'";
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()), kInformeTransportadora);
        }
    }
    t.Edit1->setText(QStringLiteral("x1"));
    EXPECT_THROW(t.SpeedButton1Click(), Refusal) << "not a number: a clear message, not a conversion error";
    // Checked after four refused attempts: no bill was written and the list wasn't opened.
    EXPECT_EQ(bills(), "(nulo)");
    EXPECT_EQ(listasAbertas, 0);

    // The selection with the cancelled note: one bill of the live notes, 150.5 kg at 80 a tonne,
    // who pays "Pago".
    t.Edit1->setText(QStringLiteral("1601001"));
    t.Memo1->setText(QStringLiteral("carga refrigerada"));
    t.SpeedButton1Click();
    // 150.5 / 1000 x 80 = 12.04. This time the price is stored, as it was chosen in manual mode.
    EXPECT_EQ(bills(), "1:12.04:150.5:1601001:0:1601001");
    // Note 63 is missing from the text because it is cancelled, and the typed observation comes
    // out in capitals.
    EXPECT_EQ(valor("select notas_manifesto || '|' || observacao || '|' || sequencial_romaneio::text from orbek_pec.frete_ctrc"
                    " where codigo_empresa = 160"),
              "61, 62|CARGA REFRIGERADA|1601001");
    // The bill's note rows agree with that text: the two live notes are linked and 1601003 isn't.
    EXPECT_EQ(valor("select string_agg(sequencial_nota_saida::text, ',' order by sequencial_nota_saida)"
                    " from orbek_pec.frete_ctrc_nota where id_frete_ctrc = (select id_frete_ctrc from orbek_pec.frete_ctrc"
                    " where codigo_empresa = 160)"),
              "1601001,1601002");
    EXPECT_EQ(listasAbertas, 1);

    // The same notes again: refused by the database, nothing more written, no list opened.
    t.Free();
    TF_GerarFrete& outra = abre();
    outra.NumEdit2->setValue(1601001);
    outra.SaidaPreco();
    outra.Edit1->setText(QStringLiteral("1601001"));
    // A database error and not a Refusal: the form's own checks all pass, and the repeat is caught
    // only when the rows are written.
    EXPECT_THROW(outra.SpeedButton1Click(), db::DatabaseError);
    EXPECT_EQ(bills(), "1:12.04:150.5:1601001:0:1601001");
    // Still the two rows of the first bill, so the refused attempt left no note rows behind.
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc_nota where sequencial_nota_saida between 1601001 and 1601003"), "2");
    EXPECT_EQ(listasAbertas, 1);
    EXPECT_EQ(listasAbertas, 1);
}

} // namespace
} // namespace orbek::test
