// The boletos of the invoiced notes of loading list 15101 (company 151, a meat plant), printed by
// the plain login FINANCEIRO: the selected notes through IN-list key 0, every note checked before
// anything prints, the our-number drawn once, the accounts of the outside component, the first
// boleto number of the bank routine and the "&Boleto" action of the invoiced-notes screen.
#include "boleto/bo_modelo.h"
#include "boleto/bo_producao.h"
#include "forms/rotinas_impressao_nota.h"
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_detalhe_impressao.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/notes/notas_fixture.h"
#include "tests/support/bo_motor_gravador.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

using Tela = TF_Nota_Faturada_Detalhe_Impressao;

// Runs both before and after each test, so it must cope with rows that are missing as well as rows
// left by a test that stopped halfway. The open transaction is rolled back first, so the deletes
// don't run against unfinished work. Deletes go from the rows that refer to others down to those
// referred to: boleto history and links before titles, titles before accounts, accounts before
// agencies. A test that adds titles has to number them from 151100 to 151199, or they stay behind.
void limpaBoletos() {
    db::Database& b = base();
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber between 151100 and 151199");
    b.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 151100 and 151199");
    b.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 151100 and 151199");
    b.execute("delete from orbek_fin.homologacao_boleto where id_homologacao_boleto between 151100 and 151199");
    b.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 151100 and 151199");
    b.execute("delete from orbek_fin.carteira where carteira = '151109'");
    b.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente between 151100 and 151199");
    b.execute("delete from orbek_fin.agencia where sequencial_agencia between 151100 and 151199");
    // Only bank 995 belongs to this fixture. Banks 341 and 237 may have been there before SetUp,
    // so their rows stay.
    b.execute("delete from orbek_fin.banco where codigo_banco = 995");
    b.execute("delete from orbek_mat.nota_saida where codigo_empresa = 151");
    b.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 151102");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 15110 and 15119");
    b.execute("delete from orbek_ven.romaneio where sequencial_romaneio = 15101");
    b.execute("delete from orbek_fin.cliente where codigo_cliente = 151101");
    b.execute("delete from orbek_fin.parametros where codigo_empresa = 151");
    b.execute("delete from orbek_fis.empresa where codigo_empresa = 151");
    // The row of bank 341 outlives the test, so the routine name that one test stores in it has to
    // be taken out by hand.
    b.execute("update orbek_fin.banco set procedure_imprime_boleto = null where codigo_banco = 341");
}

// Notes 15101 (order 15111, no electronic note) and 15102 (order 15112, its electronic note not yet
// transmitted). Titles: 151101 of note 15101 on account 151101 (bank 341, range 1000-1999);
// 151102 of note 15102 on account 151102 (bank 237). Accounts 151103 (341) and 151104 (995, a bank
// without rule class) are flagged for the outside component; titles 151103 and 151104 of note 15101
// use them once a test points them there.
struct BoletoNotasTest : ::testing::Test {
    void SetUp() override {
        login();
        limpaBoletos();
        db::Database& b = base();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, cgc, uf, ramo_atividade) values"
                  " (151, 'FRIGORIFICO DOS BOLETOS', '11.222.333/0001-81', 'MT', 'FRIG')");
        // imprime_boleto_laser decides which way of printing the screen offers. With 1 the laser
        // print shows and the bank routine is disabled, with 0 it is the other way round, and with
        // 2 neither is offered. Tests that need another value update this row before they open the
        // screen.
        b.execute("insert into orbek_fin.parametros (codigo_empresa, imprime_boleto_laser) values (151, 1)");
        // An existing row of 341 or 237 keeps its own name because of the conflict clause. An
        // assertion on a bank name therefore reads it from the table instead of relying on the
        // text given here.
        b.execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (341, 'Itaú'), (237, 'Bradesco'),"
                  " (995, 'Banco Sem Classe') on conflict (codigo_banco) do nothing");
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, cep, endereco, numero,"
                  " bairro, cidade, uf) values (151101, 'Casa de Carnes Boleto', '33.444.555/0001-66', 'J', '78005-100',"
                  " 'Rua Um', '1', 'Centro', 'Cuiabá', 'MT')");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) values"
                  " (15101, 151, 0, 'N')");
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio, numero_pedido)"
                  " values (15111, 151, 'F', 15101, 11), (15112, 151, 'F', 15101, 12)");
        // Situation 'P' is what makes note 15102 untransmitted, and so what stops a laser print
        // that includes it.
        b.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) values (151102, 'P', 1)");
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                  " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, origem, id_nota_fiscal, data_emissao)"
                  " values (15101, 151, 15101, 15111, 9101, 'NF', '1', 'I', 800, 'F', null, date '2026-12-15'),"
                  "        (15102, 151, 15101, 15112, 9102, 'NF', '1', 'I', 900, 'F', 151102, date '2026-12-15')");
        b.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia) values"
                  " (151101, 341, '0911', '0'), (151102, 237, '1234', '5'), (151104, 995, '0001', '0')");
        // The number ranges don't overlap, so a printed number tells which account it was drawn
        // from: 1000 comes from 151101, 2000 from 151103 and 3000 from 151104. No current number
        // is set, which is why the first draw of an account gives the start of its range. The last
        // column is the flag for the outside component.
        b.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito,"
                  " sequencial_agencia, codigo_empresa, nome, codigo_cedente, digito_cedente, codigo_empresa_banco,"
                  " aceite_cobranca, nosso_numero_ini, nosso_numero_fim, utiliza_cobrebemx) values"
                  " (151101, 341, '45679', '1', 151101, 151, 'COBRANCA', '45679', '1', '45679', 'N', 1000, 1999, 0),"
                  " (151102, 237, '0045678', '9', 151102, 151, 'COBRANCA', '45678', '9', '45678', 'N', 1, 999, 0),"
                  " (151103, 341, '45681', '3', 151101, 151, 'COBRANCA', '45681', '3', '45681', 'N', 2000, 2999, 1),"
                  " (151104, 995, '77777', '7', 151104, 151, 'COBRANCA', '77777', '7', '77777', 'N', 3000, 3999, 1)");
        b.execute("insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, dias_protesto)"
                  " values ('151109', 'Carteira dos boletos', '109', 'DM', 0)");
        b.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, multa,"
                  " percentual_mora_diaria, codigo_carteira) values"
                  " (151101, 'Cobrança 341', 'CO', 341, 2, 0.033, '151109'), (151102, 'Cobrança 237', 'CO', 237, 2, 0.033, '151109'),"
                  " (151104, 'Cobrança 995', 'CO', 995, 2, 0.033, '151109')");
        // Each row pairs a kind of collection with an account. Account 151103 is paired with kind
        // 151101, the same as account 151101, so a title placed on 151103 has to carry kind
        // 151101.
        b.execute("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                  " sequencial_conta_corrente, homologado) values (151101, 151101, 151101, 1), (151102, 151102, 151102, 1),"
                  " (151103, 151101, 151103, 1), (151104, 151104, 151104, 1)");
        // Both titles start without a bank number, so a test can tell a drawn number from one that
        // was there already.
        b.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                  " codigo_cliente, numero_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao,"
                  " data_vencimento, valor, desconto, mora_diaria, multa, situacao_aprovacao, codigo_indice) values"
                  " (151101, 151, 151, 151101, 'P151101', 151101, 341, 151101, date '2026-12-15', date '2027-01-20', 800, 0, 0, 0, 'A', 1),"
                  " (151102, 151, 151, 151101, 'P151102', 151102, 237, 151102, date '2026-12-15', date '2027-01-20', 900, 0, 0, 0, 'A', 1)");
        // The link carries the order and the note together. This is how a selected note leads to
        // its titles.
        b.execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                  " sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida) values (151101, 151101, 15111, 15101),"
                  " (151102, 151102, 15112, 15102)");
    }
    void TearDown() override { limpaBoletos(); }

    // A title of note 15101 on another account of its bank.
    static void tituloNaConta(double Titulo, double Conta, double Banco, double Especie) {
        // The placeholders follow the parameters and not the column order: $2 is the account, $3
        // the bank and $4 the kind of collection. $5 is the title's number, built from its key.
        // The key is a double, so it is cast to an integer first: 151103 gives "P151103", where
        // the plain double would give "P151103.000000".
        base().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                       " codigo_cliente, numero_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,"
                       " data_emissao, data_vencimento, valor, desconto, mora_diaria, multa, situacao_aprovacao, codigo_indice)"
                       " values ($1, 151, 151, 151101, $5, $4, $3, $2, date '2026-12-15',"
                       " date '2027-02-20', 500, 0, 0, 0, 'A', 1)",
                       {db::Value(Titulo), db::Value(Conta), db::Value(Banco), db::Value(Especie),
                        db::Value("P" + std::to_string(static_cast<long long>(Titulo)))});
        // The link takes the title's key as its own, which keeps it unique as long as the title
        // is.
        base().execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                       " sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida) values ($1, $1, 15111, 15101)",
                       {db::Value(Titulo)});
    }

    // The screen opened over the loading list and shown, its printed boletos recorded.
    std::unique_ptr<Tela> abre() {
        // The order matters: AbreNotasFaturadas fills the list, and FormShow then selects the
        // notes and sets the bank and the buttons from the company's parameters. A test that
        // changes a parameter has to do so before calling this.
        auto t = std::make_unique<Tela>(login(), Tela::Notas::Faturadas);
        t->AbreNotasFaturadas(15101, 151, false);
        t->FormShow();
        // The recorder writes into the fixture, so impressos keeps growing over several prints
        // until a test clears it. An entry reads number, bank, document, as in "1000|341|P151101".
        t->SaidaBoleto = [this](TboTitulo& b) {
            impressos.push_back(b.NossoNumero + "|" + b.Cedente.ContaBancaria.Banco.Codigo() + "|" + b.NumeroDocumento);
        };
        return t;
    }

    // The title's number as stored, or "(nulo)" when none has been drawn. Tests use that text to
    // prove that a refused print used up no number.
    static std::string nossoNumero(int Titulo) {
        return valor("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = " +
                     std::to_string(Titulo));
    }

    // One entry for each boleto handed to SaidaBoleto, in print order. Boletos that go to the
    // outside engine don't appear here.
    std::vector<std::string> impressos;
    // Collects the message boxes raised during the test. Some refusals of the screen arrive here
    // and others as a Refusal exception, so a test has to look in the right place for each.
    ui::ScriptedDialogs dialogos;
};

TEST_F(BoletoNotasTest, ShowingSelectsEveryNoteAndOffersThePrintOfTheCompany) {
    auto t = abre();
    // An ASSERT, because the next lines index the first row and would read past the end of an
    // empty list.
    ASSERT_EQ(t->Q_Nota.size(), 2u);
    EXPECT_EQ(TextoColuna(t->Q_Nota[0], "NOTA_SAIDA"), "9101");
    EXPECT_EQ(TextoColuna(t->Q_Nota[0], "SITUACAO"), "Impresso");
    EXPECT_EQ(t->Selecionadas, (std::set<double>{15101, 15102}));
    EXPECT_EQ(t->CurrencyEdit1, 341);
    EXPECT_EQ(t->Label5, valor("select nome_banco from orbek_fin.banco where codigo_banco = 341"));
    EXPECT_TRUE(t->LaserVisivel);
    EXPECT_FALSE(t->ImprimirHabilitado);
    EXPECT_FALSE(t->BoletosHabilitados);
    EXPECT_EQ(t->RamoAtividade, "FRIG");
    // Bank 0 stands for all banks. Setting the field from code doesn't touch the label, so the
    // exit handler is called by hand.
    t->CurrencyEdit1 = 0;
    t->CurrencyEdit1Exit();
    EXPECT_EQ(t->Label5, "<Todos>");

    // A marchant or distributed loading list reads the note's own client: a note without one is
    // not listed.
    base().execute("update orbek_mat.nota_saida set codigo_cliente = 151101 where sequencial_nota_saida = 15101");
    // This screen is opened but not shown: the list is filled by AbreNotasFaturadas alone. With
    // true as the last argument only note 15101 stays, since 15102 was given no client of its own.
    Tela m(login(), Tela::Notas::Faturadas);
    m.AbreNotasFaturadas(15101, 151, true);
    ASSERT_EQ(m.Q_Nota.size(), 1u);
    EXPECT_EQ(TextoColuna(m.Q_Nota[0], "NOTA_SAIDA"), "9101");
}

TEST_F(BoletoNotasTest, TheLaserPrintDrawsTheOurNumberOnceAndChecksEveryNoteFirst) {
    auto t = abre();
    // Only note 15101: its boleto, with the number drawn from the account's range.
    t->Selecionadas = {15101};
    t->B_ImpressaoLaserClick();
    // The account has no current number yet, so the draw gives the start of its range, 1000.
    EXPECT_EQ(impressos, (std::vector<std::string>{"1000|341|P151101"}));
    EXPECT_EQ(t->clausula_in, "15101");
    EXPECT_EQ(t->banco_NN, 341);
    EXPECT_EQ(t->sequencial_conta, 151101);
    // A reprint keeps the title's number and draws none.
    t->Selecionadas = {15101};
    // The selection is set again before this click, so the reprint doesn't depend on what the
    // first print left in it.
    t->B_ImpressaoLaserClick();
    EXPECT_EQ(impressos, (std::vector<std::string>{"1000|341|P151101", "1000|341|P151101"}));
    // The current number is the last one drawn, not the next one to give. It is still 1000 after
    // two prints, which proves that the reprint drew nothing; a second draw would have left 1001.
    EXPECT_EQ(valor("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 151101"), "1000");
    // The bank counts per bank (its type empty): its counter follows the last number used.
    EXPECT_EQ(valor("select numero_boleto from orbek_fin.banco where codigo_banco = 341"), "1000");

    // Both notes, the second's electronic note not transmitted: nothing prints, no number drawn.
    tituloNaConta(151105, 151101, 341, 151101);
    impressos.clear();
    dialogos.clear();
    t->Selecionadas = {15101, 15102};
    t->B_ImpressaoLaserClick();
    // Bank 341 is still chosen and the only title of note 15102 is of bank 237, yet that note
    // stops the print. The check covers the selected notes, whatever bank their titles are of.
    EXPECT_TRUE(impressos.empty());
    // Title 151105 was added because 151101 already has its number from the first print. Only a
    // title without a number can show that the stopped print drew none.
    EXPECT_EQ(nossoNumero(151105), "(nulo)");
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text.toStdString(), "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
    // The keys went through the session's IN-list key 0 only.
    EXPECT_EQ(t->clausula_in, "15101,15102");
}

TEST_F(BoletoNotasTest, TheLaserPrintRefusesWithoutBankOrNoteAndWhenNoTitleIsOfTheBank) {
    auto t = abre();
    t->CurrencyEdit1 = 0;
    t->B_ImpressaoLaserClick();
    // The bank code is padded to three digits in the message, so 0 appears as 000. Bank 0, which
    // means all banks elsewhere on the screen, is not accepted by the laser print.
    EXPECT_EQ(dialogos.last().text.toStdString(), "Não é possível imprimir os boletos para o banco 000!!!");
    // A valid bank is put back so that the click gets past the bank check and reaches the one on
    // the selection.
    t->CurrencyEdit1 = 341;
    t->Selecionadas.clear();
    t->B_ImpressaoLaserClick();
    EXPECT_EQ(dialogos.last().text.toStdString(), "Selecione alguma Nota para poder imprimir o boleto!!!");
    EXPECT_EQ(dialogos.last().caption.toStdString(), ".:: Advertência ::.");
    t->CurrencyEdit1 = 1;
    t->Selecionadas = {15101};
    // The first two refusals are message boxes, but this one is thrown, as it is found only when
    // the titles are looked up: note 15101 has none of bank 1. ADD_FAILURE catches a click that
    // returns normally.
    try {
        t->B_ImpressaoLaserClick();
        ADD_FAILURE() << "sem recusa";
    } catch (const Refusal& e) {
        EXPECT_STREQ(e.what(), "Não há boletos a serem impressos para este banco!");
    }
    EXPECT_TRUE(impressos.empty());
}

TEST_F(BoletoNotasTest, AFlaggedAccountPrintsThroughOurSetOnlyWhenItsBankHasRules) {
    // Bank 341 has rules: printed by our set, with its PDF kept in the boleto history.
    tituloNaConta(151103, 151103, 341, 151101);
    auto t = abre();
    t->Selecionadas = {15101};
    t->B_ImpressaoLaserClick();
    // Two accounts of the same bank in one print, each drawing from its own range: 1000 from
    // 151101 and 2000 from the flagged 151103.
    EXPECT_EQ(impressos, (std::vector<std::string>{"1000|341|P151101", "2000|341|P151103"}));
    EXPECT_EQ(valor("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 151103"), "1");
    // The account without the flag prints in the same run but leaves no row in the history, so it
    // is the flag that makes the difference.
    EXPECT_EQ(valor("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 151101"), "0");

    // Bank 995 has none and no outside engine is registered: refused before its number is drawn;
    // the titles before it are printed.
    tituloNaConta(151104, 151104, 995, 151104);
    impressos.clear();
    // Choosing bank 995 leaves title 151104 as the only candidate. The titles of bank 341 on the
    // same note are passed over, which is why nothing at all is printed below.
    t->CurrencyEdit1 = 995;
    t->Selecionadas = {15101};
    try {
        t->B_ImpressaoLaserClick();
        ADD_FAILURE() << "sem recusa";
    } catch (const Refusal& e) {
        EXPECT_EQ(std::string(e.what()), MensagemSemComponenteExterno);
    }
    EXPECT_TRUE(impressos.empty());
    // The missing engine has to be noticed before the draw. Otherwise the refused title would hold
    // number 3000 without a boleto ever having been printed for it.
    EXPECT_EQ(nossoNumero(151104), "(nulo)");
}

TEST_F(BoletoNotasTest, ARegisteredOutsideEngineGetsAFlaggedAccountWithoutRulesAfterItsNumberIsDrawn) {
    base().execute("update orbek_fin.parametros set caminho_imagens_cobrebemx = '/srv/cobranca/imagens'"
                   " where codigo_empresa = 151");
    tituloNaConta(151104, 151104, 995, 151104);
    // The recording engine has to be registered before the print. Without one the same account and
    // title are refused, as the test before this one shows.
    MotorRegistrado registrado;
    auto t = abre();
    t->CurrencyEdit1 = 995;
    t->Selecionadas = {15101};
    t->B_ImpressaoLaserClick();
    // The engine takes the boleto in place of our own set, so SaidaBoleto is not called.
    EXPECT_TRUE(impressos.empty());
    ASSERT_EQ(registrado.motor.Impressoes.size(), 1u);
    ASSERT_EQ(registrado.motor.Impressoes[0].size(), 1u);
    // The engine is handed the number already drawn, 3000, the start of the range of account
    // 151104.
    EXPECT_EQ(registrado.motor.Impressoes[0][0].NossoNumero, "3000");
    EXPECT_EQ(registrado.motor.Impressoes[0][0].NomeSacado, "Casa de Carnes Boleto");
    EXPECT_FALSE(registrado.motor.Impressoes[0][0].EnviaEmail);
    ASSERT_EQ(registrado.motor.Contas.size(), 1u);
    // Account number and check digit are joined with a hyphen: 77777 and 7 give 77777-7.
    EXPECT_EQ(registrado.motor.Contas[0].NumeroContaCorrente, "77777-7");
    // The number is also stored on the title, so a later print can find it there instead of
    // drawing again.
    EXPECT_EQ(nossoNumero(151104), "3000");
}

TEST_F(BoletoNotasTest, TheBankRoutineNeedsAConfirmedFirstNumberAndOneBank) {
    base().execute("update orbek_fin.parametros set imprime_boleto_laser = 0 where codigo_empresa = 151");
    // Gives the screen a last number to go on from. Read without its leading zeros it is 12344, so
    // the screen proposes 12345, and does so in both fields.
    base().execute("update orbek_fin.titulo_receber set numero_titulo_banco = '00000012344' where sequencial_titulo_receber = 151102");
    auto t = abre();
    EXPECT_FALSE(t->LaserVisivel);
    EXPECT_TRUE(t->ImprimirHabilitado);
    EXPECT_TRUE(t->BoletosHabilitados);
    EXPECT_EQ(t->boleto_1, 12345);
    EXPECT_EQ(t->boleto_2, 12345);

    std::vector<std::string> chamadas;
    // Stands in for the bank's routine and records its name and the titles it is given. The query
    // arrives closed: the routine opens it, walks it and closes it again.
    t->RotinaBanco = [&](const std::string& Rotina, db::Query& Q) {
        Q.Open();
        std::string titulos;
        // Each row ends with a space, which is part of the expected text. The client field holds
        // client and representative with a slash between them, so 151101 without a representative
        // reads "151101/" and shows up as a double slash in the record.
        for (; !Q.Eof(); Q.Next())
            titulos += Q.FieldByName("numero_titulo").asString() + "/" + Q.FieldByName("numero_primeiro_boleto").asString() +
                       "/" + Q.FieldByName("codigo_cliente_representante").asString() + "/" +
                       Q.FieldByName("cep_cidade_cliente").asString() + " ";
        Q.Close();
        chamadas.push_back(Rotina + ": " + titulos);
    };
    // Gives the text of the refusal, or an empty string when the click ends without one. An empty
    // result doesn't mean that something was printed, since a failed routine ends that way too.
    const auto recusa = [&] {
        try {
            t->b_imprimeClick();
        } catch (const Refusal& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // Each case passes the checks before its own. The twelve-digit number is entered alike in both
    // fields so that it gets past the comparison and fails on its size. The last case has valid
    // numbers but bank 0, with notes whose titles are of banks 341 and 237.
    struct Caso {
        double b1, b2, banco;
        const char* recusa;
    } casos[] = {
        {0, 0, 341, "Digite o número do primeiro boleto!"},
        {12345, 12346, 341, "Número do boleto não confere! Digite novamente!"},
        {123456789012, 123456789012, 341, "Número de Boleto inválido!"},
        {12345, 12345, 0, "As notas selecionadas têm boletos de mais de um banco: escolha o banco cujos boletos serão impressos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        // Selection, numbers and bank are set anew for each case, because a refused click can
        // change them: the mismatch, for one, clears both numbers.
        t->SelecionarTodos();
        t->boleto_1 = c.b1;
        t->boleto_2 = c.b2;
        t->CurrencyEdit1 = c.banco;
        EXPECT_EQ(recusa(), c.recusa);
    }
    EXPECT_EQ(t->boleto_1, 12345);  // the last case kept its numbers; the mismatch cleared both
    EXPECT_TRUE(chamadas.empty());

    // One bank: its routine, as stored, with the titles of that bank only.
    base().execute("update orbek_fin.banco set procedure_imprime_boleto = 'imprime_boleto_itau' where codigo_banco = 341");
    // The routine's name was stored while the screen was already open, so the click has to work
    // with the name as it is in the table now.
    t->SelecionarTodos();
    t->boleto_1 = t->boleto_2 = 12345;
    t->CurrencyEdit1 = 341;
    EXPECT_EQ(recusa(), "");
    // Both notes are selected, but only P151101 is passed on. P151102 is of bank 237 and would be
    // printed by the wrong routine.
    EXPECT_EQ(chamadas, (std::vector<std::string>{"imprime_boleto_itau: P151101/12345/151101//CEP:  -  "}));
    // All banks over the notes of one bank: that bank's routine.
    t->Selecionadas = {15101};
    t->boleto_1 = t->boleto_2 = 12345;
    // Bank 0 was refused above with both notes selected. Here the one selected note has titles of
    // bank 341 only, so the bank follows from the titles and the print goes ahead.
    t->CurrencyEdit1 = 0;
    EXPECT_EQ(recusa(), "");
    EXPECT_EQ(chamadas.back(), "imprime_boleto_itau: P151101/12345/151101//CEP:  -  ");

    // A routine that cannot be found: the message box, the list reloaded.
    t->RotinaBanco = [](const std::string&, db::Query&) { throw ErroCarregandoDll(); };
    t->SelecionarTodos();
    t->boleto_1 = t->boleto_2 = 12345;
    t->CurrencyEdit1 = 341;
    // The click handles the loading error itself and shows a box, so no Refusal comes out and the
    // result is empty.
    EXPECT_EQ(recusa(), "");
    EXPECT_EQ(dialogos.last().text.toStdString(), "Não foi possível executar a impressão de boletos do banco");
    EXPECT_EQ(dialogos.last().caption.toStdString(), "Erro na impressão");
    EXPECT_TRUE(t->Selecionadas.empty());

    // A company that prints neither way keeps both numbers at 0: the routine always stops.
    base().execute("update orbek_fin.parametros set imprime_boleto_laser = 2 where codigo_empresa = 151");
    // A new screen is needed because the parameter is read when the screen is opened and shown.
    auto dois = abre();
    EXPECT_FALSE(dois->BoletosHabilitados);
    // Title 151102 still carries number 12344, but no next number is proposed when the routine is
    // not offered. The click below therefore stops at its first check.
    EXPECT_EQ(dois->boleto_1, 0);
    try {
        dois->b_imprimeClick();
        ADD_FAILURE() << "sem recusa";
    } catch (const Refusal& e) {
        EXPECT_STREQ(e.what(), "Digite o número do primeiro boleto!");
    }
}

TEST_F(BoletoNotasTest, OpenedForAStandAloneNoteTheScreenListsAndPrintsThatNotesOwnTitles) {
    // This note has neither loading list nor order, so it can be reached only by its own key.
    base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie,"
                   " situacao, valor_total, origem, data_emissao) values (15103, 151, 9103, 'NF', '1', 'G', 500, 'M',"
                   " date '2026-12-16')");
    base().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                   " codigo_cliente, numero_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao,"
                   " data_vencimento, valor, desconto, mora_diaria, multa, situacao_aprovacao, codigo_indice) values"
                   " (151106, 151, 151, 151101, 'A151106', 151101, 341, 151101, date '2026-12-16', date '2027-01-25', 500,"
                   " 0, 0, 0, 'A', 1)");
    // The link leaves the order out: the title has to be found through the note alone.
    base().execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                   " sequencial_titulo_receber, sequencial_nota_saida) values (151106, 151106, 15103)");
    // The stand-alone list's opening routine: the screen on that note, shown, printing its boleto.
    int mostrada = 0;
    // The routine builds the screen itself and lends it to this function, so everything on it is
    // checked and clicked in here. A failed ASSERT leaves only this function, not the test.
    AbreBoletosNotaAvulsa(login(), 151, 15103, [&](Tela& t) {
        ++mostrada;
        t.SaidaBoleto = [this](TboTitulo& b) { impressos.push_back(b.NossoNumero + "|" + b.NumeroDocumento); };
        ASSERT_EQ(t.Q_Nota.size(), 1u);
        EXPECT_EQ(t.Empresa, 151);
        EXPECT_EQ(TextoColuna(t.Q_Nota[0], "SITUACAO"), "Gerado");
        EXPECT_FALSE(t.DataBaseHabilitada);
        EXPECT_TRUE(t.LaserVisivel);
        // No note is selected and no bank is set here: opening the screen has already done both.
        t.B_ImpressaoLaserClick();
    });
    // The assertions above run only if the function is called, so without this count a routine
    // that shows nothing would pass them.
    EXPECT_EQ(mostrada, 1);
    EXPECT_EQ(impressos, (std::vector<std::string>{"1000|A151106"}));
}

TEST_F(BoletoNotasTest, TheRangeCheckOfTheScreenNamesTheAccountWhenTheBankNumbersPerAccount) {
    base().execute("update orbek_fin.banco set tipo_numeracao_boleto = 'C' where codigo_banco = 995");
    // 3999 is the end of the account's range. The next number would be 4000, and that is the one
    // the message gives as the current number against the limit of 3999.
    base().execute("update orbek_fin.conta_corrente set nosso_numero_atual = 3999 where sequencial_conta_corrente = 151104");
    // The screen is neither opened nor shown. The range check works from the bank and account
    // passed to it.
    Tela t(login(), Tela::Notas::Faturadas);
    EXPECT_TRUE(t.AcabouFaixaNN(995, 151104));
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text.toStdString(),
              "A faixa de nosso-número da conta corrente 77777-7(COBRANCA) acabou!\nNosso-Número: \n Atual  -> 4000\n"
              " Limite -> 3999\n\nEntre em contato com o Banco Banco Sem Classe, para obter uma nova faixa.\n\n"
              "Observação: Caso não deseje visualizar esta mensagem até que se atualize\na Faixa de números válidos, "
              "acesse o cadastro de Contas Correntes\ne desmarque a opção de \"Exibir aviso de término da faixa\".");
    // An account of another bank's agency: nothing.
    dialogos.clear();
    // Account 151101 belongs to an agency of bank 341, so it doesn't match bank 995. The result is
    // false and no message is shown.
    EXPECT_FALSE(t.AcabouFaixaNN(995, 151101));
    EXPECT_TRUE(dialogos.messages().empty());
}

TEST_F(BoletoNotasTest, TheBoletoActionOfTheInvoicedNotesOpensTheLoadingListsNotes) {
    // The context is declared before the screen that is built on it, so it is destroyed after it.
    ContextoRomaneioBanco contexto(login(), 15101, 151);
    TelaNotaFaturada notas(contexto);
    std::vector<double> abertas;
    // Takes the place of showing the boleto screen. The keys are copied out here, while the screen
    // passed in is still there to be read.
    notas.MostraBoletos = [&](Tela& d) {
        for (const LinhaBoleto& l : d.Q_Nota)
            abertas.push_back(NumeroColuna(l, "SEQUENCIAL_NOTA_SAIDA"));
        EXPECT_EQ(d.Empresa, 151);
        EXPECT_TRUE(d.LaserVisivel);
    };
    notas.b_imprime_boletoClick();
    EXPECT_EQ(abertas, (std::vector<double>{15101, 15102}));
}

} // namespace
} // namespace orbek::test
