// Payment instructions of a payable title: the dialog's bank page per paying bank and layout, the
// code lists, the title's totals, the checks a row passes before it is posted (total against the
// title, PIX fields, payee documents, the banks' pairings and clearings), the defaults of a new
// row, the Banrisul PIX refusals of the dialog's save, opening the tab or a PIX row writing
// nothing, a designated payee's read-only account, and the favored party of a title.
#include "payables_fixture.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "payables/boleto_codigo_barras.h"
#include "payables/titulo_pagar_modalidade_codigos.h"
#include "payables/titulo_pagar_modalidade_regras.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "platform/db/value.h"

#include <functional>

using namespace orbek;
using namespace orbek::test;

namespace {

// Title 9001: a copy of the unpaid demo title 112 (supplier 3004) worth 200.
void criaTituloModalidade() {
    // Copying through a temporary table avoids listing the columns: just the key, the amounts and
    // the payee are changed. The stored wallet value 7 is one that the detail's own calculation
    // does not give, so tests can tell the two apart. The table is dropped so that the next test
    // on this connection can create it again.
    db::Database& d = dataBase();
    d.execute("create temp table tp9001 as select * from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 112");
    d.execute("update tp9001 set sequencial_titulo_pagar = 9001, numero_titulo = 'MOD 9001', valor = 200, valor_carteira = 7, "
              "multa = 0, mora_diaria = 0, desconto = 0, desconto_diario = 0, abatimento = 0, despesas = 0, taxa_boleto = 0, "
              "codigo_favorecido = null");
    d.execute("insert into orbek_fin.titulo_pagar select * from tp9001");
    d.execute("drop table tp9001");
}

// An instruction of title 9001 as stored.
void instrucaoModalidade(int id, double valor) {
    // Title 9001 must exist first. The amount goes through fixedNumber with six decimals, so the
    // SQL text does not depend on how a double happens to be printed.
    dataBase().execute("insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                       "valor, modalidade_pagamento, codigo_banco_modalidade) values (" + std::to_string(id) + ", 9001, " +
                       orbek::db::fixedNumber(valor, 6) + ", '01', 237)");
}

void limpaModalidade() {
    db::Database& d = dataBase();
    // A test that stopped halfway may leave a transaction open. It is rolled back first, otherwise
    // the deletes and resets below would run inside it and could be lost with it.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.item_pagamento_eletronico where sequencial_titulo_pagar = 9001");
    d.execute("delete from orbek_fin.pagamento_titulo where sequencial_titulo_pagar = 9001");
    d.execute("update orbek.config_orbek set validar_cnpj_cpf = 0");
    d.execute("update orbek_mat.fornecedor set tipo_conta = 1 where codigo_fornecedor = 3004");
    d.execute("update orbek_fin.banco set leiaute_pagfor = 'CNAB 240' where codigo_banco = 237");
}


// The message of a post refused by the checks; "" when it posted.
std::string postaModalidade(db::Query& m) {
    // Only a Refusal becomes text; other exceptions pass through and fail the test. A refused row
    // stays in its edit state, so the caller must correct it or cancel it.
    try {
        m.Post();
        return {};
    } catch (const Refusal& r) {
        return r.what();
    }
}

} // namespace

// The payments and bank items of title 9001 are removed before the base class does its own work,
// both before and after a test, so they are gone when it handles the titles. The title is created
// last, on top of the restored demo data.
struct ModalidadeTest : PayablesTest {
    void SetUp() override {
        limpaModalidade();
        PayablesTest::SetUp();
        criaTituloModalidade();
    }
    void TearDown() override {
        limpaModalidade();
        PayablesTest::TearDown();
    }
};

TEST(TituloPagarModalidadeCodigos, BankPagesListsAndRounding) {
    struct Caso {
        double banco;
        const char* leiaute;
        const char* pagina;
    };
    // Bank 237 has two pages and the layout decides: "CNAB 240" gives the newer one, while "CNAB
    // 500" and an empty layout give the other. A bank without a page returns a null pointer
    // whatever its layout, as 999 shows.
    const Caso casos[] = {{237, "CNAB 240", "TabBradescoCNAB240"}, {237, "CNAB 500", "TabBradesco"}, {237, "", "TabBradesco"},
                          {1, "", "TabBrasil"},                    {356, "CNAB 240", "TabReal"},    {41, "", "tabBanrisul"},
                          {756, "", "TbSSicoob"},                  {745, "", "TabCitibank"},        {999, "CNAB 240", nullptr},
                          {104, "", nullptr}};
    for (const Caso& c : casos) {
        const PaginaBancoModalidade* p = PaginaDoBancoModalidade(c.banco, c.leiaute);
        // A missing page is turned into "<nenhuma>" on both sides, because a std::string must not
        // be built from a null pointer and the test still needs to compare the two.
        EXPECT_EQ(p ? p->Pagina : std::string("<nenhuma>"), c.pagina ? c.pagina : "<nenhuma>") << c.banco << c.leiaute;
    }
    EXPECT_EQ(PaginasBancoModalidade().size(), 13u);
    // Citibank's codes have three digits; Santander offers no "02"; Itaú offers PIX.
    EXPECT_EQ(ModalidadesPagamentoFamilia(FamiliaModalidade::Citibank).front().Codigo, "071");
    // Santander and Itaú belong to the same family, and the bank number then narrows or extends
    // the list. A code that the bank does not offer gives an empty text, not an error.
    const auto santander = ModalidadesPagamentoFamilia(FamiliaModalidade::Cnab240, 33);
    EXPECT_TRUE(TextoCodigoModalidade(santander, "02").empty());
    EXPECT_EQ(TextoCodigoModalidade(santander, "35"), "Ordem de Crédito por Teleprocessamento - OCT");
    EXPECT_EQ(TextoCodigoModalidade(ModalidadesPagamentoFamilia(FamiliaModalidade::Cnab240, 341), "45"), "PIX TRANSFERÊNCIA");
    EXPECT_TRUE(TextoCodigoModalidade(FinalidadesDocModalidade("SantanderConta"), "30").empty());
    EXPECT_EQ(TextoCodigoModalidade(FinalidadesDocModalidade("RealConta"), "30"), "Pagamento Salários");
    EXPECT_EQ(CompensacoesModalidade(41).at(2).Codigo, "009");
    // The same code "1" means CPF in one list and CNPJ in the other, so the flag must match the
    // page on which the code is shown or stored.
    EXPECT_EQ(TextoCodigoModalidade(TiposContribuinteModalidade(true), "1"), "CPF");
    EXPECT_EQ(TextoCodigoModalidade(TiposContribuinteModalidade(false), "1"), "CNPJ");
    EXPECT_EQ(ParcelasIpvaModalidade(true).size(), 9u);
    EXPECT_EQ(ParcelasIpvaModalidade(false).back().Texto, "Parcela Nº 6");
    // Half a cent goes to the even cent.
    EXPECT_DOUBLE_EQ(ArredondaValor(0.125), 0.12);
    // 0.125 and 0.375 have exact binary forms, so they are true halves and show the rule without
    // floating-point noise: 12.5 cents goes down to 12 and 37.5 goes up to 38.
    EXPECT_DOUBLE_EQ(ArredondaValor(0.375), 0.38);
    // A negative balance is held at zero, and so is 200 against 260. The function may also return
    // no value, as the last case shows, so callers must test the result before using it as these
    // two lines do.
    EXPECT_EQ(*ValorCarteiraModalidade(-5, 0, false), 0);
    EXPECT_EQ(*ValorCarteiraModalidade(200, 260, true), 0);
    EXPECT_FALSE(ValorCarteiraModalidade(0, 50, true).has_value());
}

TEST_F(ModalidadeTest, TotalsAndTheTotalAgainstTheTitle) {
    // Rows of 60 and 100, one of 500 already settled (not counted) and one of 30 rejected by the bank.
    instrucaoModalidade(90001, 60);
    instrucaoModalidade(90002, 100);
    instrucaoModalidade(90003, 500);
    instrucaoModalidade(90004, 30);
    // What makes an instruction settled is a payment row that points to it, here for 90003. What
    // makes one rejected is a bank item with return 'R', here for 90004. The instruction rows
    // themselves carry no such mark.
    dataBase().execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                       "id_titulo_pagar_modalidade) values (990001, 9001, current_date, 90003)");
    dataBase().execute("insert into orbek_fin.item_pagamento_eletronico (sequencial_pagamento, sequencial_titulo_pagar, "
                       "id_titulo_pagar_modalidade, retorno) values (7001, 9001, 90004, 'R')");
    ui::ScriptedDialogs script;
    ListaDetalhe t;
    t.vaiPara(9001);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe* d = t.d;
        db::Query& m = d->Q_Titulo_Modalidade;
        EXPECT_EQ(m.RecordCount(), 4);
        // The launched total counts the four rows, 60 + 100 + 500 + 30 = 690. The title's total
        // leaves out the rejected 30 and gives 660, and the settled 500 is also kept apart for the
        // limit check.
        EXPECT_DOUBLE_EQ(m["VALOR_TOTAL_LANCADO"].asFloat(), 690);
        EXPECT_DOUBLE_EQ(m["VALOR_TOTAL_REJEITADO"].asFloat(), 30);
        EXPECT_DOUBLE_EQ(d->Q_Total_Modalidade["VALOR_TOTAL"].asFloat(), 660);
        EXPECT_DOUBLE_EQ(d->Q_Total_Modalidade["VALOR_MODALIDADE_BAIXADA"].asFloat(), 500);
        // The net value is set on the open row to give the limit a known figure of 200, whatever
        // the title's own calculation produced.
        t.q()["VALOR_LIQUIDO"].setAsFloat(200);
        ASSERT_TRUE(m.Locate("ID_TITULO_PAGAR_MODALIDADE", db::Value(90002.0)));
        m.Edit();
        m["VALOR"].setAsFloat(150);  // 60 + 150 > 200: the settled 500 and the rejected 30 do not count
        EXPECT_EQ(postaModalidade(m), "O valor a pagar não pode ser maior que o valor do título!");
        // The refused row stays in Edit, so the lower amount can be typed and posted without
        // finding the row again. Reaching the limit exactly, at 200, is accepted.
        EXPECT_EQ(m.State(), db::DataSetState::Edit);
        m["VALOR"].setAsFloat(140);  // 60 + 140 = 200
        EXPECT_EQ(postaModalidade(m), "");
        // The posted 140 has not been sent to the database yet. Dropping it here keeps the stored
        // amounts for the second part of the test and leaves the detail with nothing to save.
        m.CancelUpdates();
    });
    // Every row rejected: nothing launched.
    for (int id : {90001, 90002, 90003})
        dataBase().execute("insert into orbek_fin.item_pagamento_eletronico (sequencial_pagamento, sequencial_titulo_pagar, "
                           "id_titulo_pagar_modalidade, retorno) values (7001, 9001, " + std::to_string(id) + ", 'R')");
    // The detail is opened again so that its totals are read with the new returns. The four rows
    // are now rejected, including 90003, which also has a payment, so 690 launched less 690
    // rejected leaves 0.
    t.altera([&] {
        db::Query& m = t.d->Q_Titulo_Modalidade;
        EXPECT_DOUBLE_EQ(m["VALOR_TOTAL_LANCADO"].asFloat() - m["VALOR_TOTAL_REJEITADO"].asFloat(), 0);
    });
}

TEST_F(ModalidadeTest, NewRowDefaultsAndOpeningTheTabWritesNothing) {
    instrucaoModalidade(90001, 50);
    ui::ScriptedDialogs script;
    ListaDetalhe t;
    t.vaiPara(9001);
    // Two account types are tried because a single one could match a fixed default. The new row
    // must take the type from the supplier's record, which is changed between the two openings.
    for (const char* tipo : {"1", "2"}) {
        dataBase().execute(std::string("update orbek_mat.fornecedor set tipo_conta = ") + tipo + " where codigo_fornecedor = 3004");
        t.altera([&] {
            TF_Titulo_Pagar_Detalhe* d = t.d;
            db::Query& m = d->Q_Titulo_Modalidade;
            // The wallet value is shown; the title row keeps the stored one until the title is saved.
            EXPECT_GT(std::abs(d->ValorCarteira - 7), 0.005);
            // Opening the detail calculates a new wallet value but must not put it in the title
            // row. If it did, the row would count as changed and closing would ask to save a title
            // that the user only looked at.
            EXPECT_NEAR(t.q()["VALOR_CARTEIRA"].asFloat(), 7, 0.005);
            EXPECT_EQ(texto("select valor_carteira from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"), "7");
            m.Insert();
            EXPECT_EQ(m["MODALIDADE_PAGAMENTO"].asString(), "01");
            EXPECT_EQ(m["DESCRICAO_MODALIDADE"].asString(), "Crédito Conta Corrente");
            EXPECT_EQ(m["CODIGO_INDICE"].asFloat(), 1);
            EXPECT_EQ(m["PAGAMENTO_FGTS"].asFloat(), 0);
            EXPECT_EQ(m["TIPO_CONTA"].asString(), tipo);
            // The amount offered is what is still to be paid: the title's updated value less the
            // 50 already launched. With an updated value of 200 the new row would start at 150.
            EXPECT_NEAR(m["VALOR"].asFloat(), t.q()["VALOR_ATUALIZADO"].asFloat() - 50, 0.005);
            EXPECT_GT(m["ID_TITULO_PAGAR_MODALIDADE"].asFloat(), 0);
            m.Cancel();
        });
    }
    EXPECT_EQ(texto("select valor_carteira from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"), "7");
    // Nothing was typed: closing asked nothing.
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ModalidadeTest, ChecksBeforeARowIsPosted) {
    // The fields in campos are set over the common values of the loop, and those in depois are
    // read after the post, whether it passed or not. An empty message means that the row must
    // post. Payee documents are checked just where validar is 1.
    struct Caso {
        const char* nome;
        double banco;
        const char* modalidade;
        std::vector<std::pair<const char*, db::Value>> campos;
        const char* mensagem;
        std::vector<std::pair<const char*, const char*>> depois;  // field, value expected after the post ("<nulo>": null)
        int validar = 0;
    };
    // A default-constructed Value is null. Setting it clears a field that the insert may have
    // filled, which is not the same as leaving the field out of the case.
    const db::Value nulo;
    const char* const kSemContaDocTed =
        "Atenção! Para DOC/TED é obrigatório informar o banco, a agência e a conta corrente do favorecido. Por favor verifique.";
    // Many cases come in pairs that differ in one detail, so each rule is seen both to refuse and
    // to let pass. The key " 52998224725 " has 13 characters but 11 after trimming and posts,
    // while one of 12 digits fits neither a CPF nor a CNPJ. A type of account given as "1" is
    // stored as "01".
    const Caso casos[] = {
        {"Itaú 45 posts with TIPO_CONTA 01", 341, "45",
         {{"TIPO_CHAVE", db::Value("02")}, {"CHAVE_PIX", db::Value("a@b.com")}, {"FINALIDADE_DOC", db::Value("20")},
          {"TIPO_CONTA", db::Value("1")}},
         "", {{"TIPO_CONTA", "01"}}},
        {"Itaú 45 without purpose", 341, "45", {{"TIPO_CHAVE", db::Value("02")}, {"CHAVE_PIX", db::Value("a@b.com")}},
         "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor Verificar!", {}},
        {"Bradesco 45 key type without key", 237, "45", {{"TIPO_CHAVE", db::Value("01")}},
         "O tipo de chave está marcado, necessário informar a chave pix.", {}},
        {"Bradesco 45 e-mail without @", 237, "45",
         {{"TIPO_CHAVE", db::Value("02")}, {"CHAVE_PIX", db::Value("ab.com")}, {"TIPO_CONTA", db::Value("1")},
          {"FINALIDADE_DOC", db::Value("01")}},
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", {}},
        {"Bradesco 45 CPF/CNPJ key of 12", 237, "45",
         {{"TIPO_CHAVE", db::Value("03")}, {"CHAVE_PIX", db::Value("123456789012")}, {"TIPO_CONTA", db::Value("1")},
          {"FINALIDADE_DOC", db::Value("01")}},
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.", {}},
        {"Bradesco 45 CPF key of 11 after trimming", 237, "45",
         {{"TIPO_CHAVE", db::Value("03")}, {"CHAVE_PIX", db::Value(" 52998224725 ")}, {"TIPO_CONTA", db::Value("2")},
          {"FINALIDADE_DOC", db::Value("01")}},
         "", {{"TIPO_CONTA", "02"}}},
        {"Bradesco 45 CNPJ key of 14", 237, "45",
         {{"TIPO_CHAVE", db::Value("03")}, {"CHAVE_PIX", db::Value("11444777000161")}, {"TIPO_CONTA", db::Value("01")},
          {"FINALIDADE_DOC", db::Value("01")}},
         "", {}},
        {"Bradesco 47 without QR code", 237, "47", {{"TIPO_CONTA", db::Value("1")}, {"FINALIDADE_DOC", db::Value("01")}},
         "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor Verificar!",
         {}},
        {"HSBC 03 between two 399 accounts", 399, "03", {{"CODIGO_BANCO_FORNECEDOR", db::Value(399.0)}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes", {}},
        {"HSBC 01 from 399 to 341", 399, "01", {{"CODIGO_BANCO_FORNECEDOR", db::Value(341.0)}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco", {}},
        {"HSBC 01 between two 399 accounts", 399, "01", {{"CODIGO_BANCO_FORNECEDOR", db::Value(399.0)}}, "", {}},
        {"Unibanco 02 to another bank", 409, "02", {{"CODIGO_BANCO_FORNECEDOR", db::Value(341.0)}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.", {}},
        {"Santander 01 clears the barcode", 33, "01", {{"CODIGO_BARRA_BOLETO", db::Value("23791000000000010000000000000000000000000000")}},
         "", {{"CODIGO_BARRA_BOLETO", "<nulo>"}}},
        {"Santander 11 keeps the barcode", 33, "11", {{"CODIGO_BARRA_BOLETO", db::Value("23791000000000010000000000000000000000000000")}},
         "", {{"CODIGO_BARRA_BOLETO", "23791000000000010000000000000000000000000000"}}},
        {"Sicoob 17 clears the reference and INSS", 756, "17",
         {{"NUMERO_REFERENCIA_TRIBUTO", db::Value("REF1")}, {"ID_PARAMETRO_PAGAMENTO_INSS", db::Value(5.0)}},
         "", {{"NUMERO_REFERENCIA_TRIBUTO", "<nulo>"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "<nulo>"}, {"CODIGO_BANCO", "756"}}},
        {"Sicoob 16 keeps them", 756, "16", {{"NUMERO_REFERENCIA_TRIBUTO", db::Value("REF1")}}, "",
         {{"NUMERO_REFERENCIA_TRIBUTO", "REF1"}}},
        {"Sicoob 11 without barcode", 756, "11", {}, "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.",
         {}},
        {"Bradesco 31: a typed agency digit stays, the empty account digit is computed", 1, "31",
         {{"CODIGO_BANCO_FORNECEDOR", db::Value(237.0)}, {"CODIGO_AGENCIA_FORNECEDOR", db::Value("1234")},
          {"DIGITO_AGENCIA_FORNECEDOR", db::Value("X")}, {"CONTA_CORRENTE_FORNECEDOR", db::Value("45678")},
          {"DIGITO_CONTA_FORNECEDOR", nulo}},
         "", {{"DIGITO_AGENCIA_FORNECEDOR", "X"}, {"DIGITO_CONTA_FORNECEDOR", "<calculado>"}}},
        {"Bradesco 31 with an account holding '-'", 1, "31",
         {{"CODIGO_BANCO_FORNECEDOR", db::Value(237.0)}, {"CONTA_CORRENTE_FORNECEDOR", db::Value("4567-8")}},
         "Atenção! A Conta Corrente informada(4567-8) possui caracteres especiais. Verifique o cadastro de Entidades!", {}},
        {"No paying bank", 0, "01", {}, "É necessário informar o Banco! ", {}},
        {"Payee name without document", 1, "01",
         {{"RAZAO_SOCIAL_FAVORECIDO", db::Value("FULANO")}, {"CNPJ_CPF_FAVORECIDO", nulo}, {"TIPO_PESSOA_FAVORECIDO", db::Value("F")}},
         "CPF do Favorecido inválido !", {}, 1},
        {"Company payee with a wrong CNPJ", 237, "01",
         {{"CNPJ_CPF_FAVORECIDO", db::Value("11444777000162")}, {"TIPO_PESSOA_FAVORECIDO", db::Value("J")}},
         "CNPJ do Favorecido inválido !", {}, 1},
        {"Banco Real 01 checks the payee as 275 did", 356, "01",
         {{"CNPJ_CPF_FAVORECIDO", db::Value("52998224726")}, {"TIPO_PESSOA_FAVORECIDO", db::Value("F")}},
         "CPF do Favorecido inválido !", {}, 1},
        {"Banco Real DARF does not", 356, "16",
         {{"CNPJ_CPF_FAVORECIDO", db::Value("52998224726")}, {"TIPO_PESSOA_FAVORECIDO", db::Value("F")}}, "", {}, 1},
        {"Bradesco TED without the payee's account", 237, "41",
         {{"CODIGO_AGENCIA_FORNECEDOR", db::Value("1234")}, {"CONTA_CORRENTE_FORNECEDOR", nulo}}, kSemContaDocTed, {}},
        {"Banco do Brasil DOC without the payee's agency", 1, "03",
         {{"CODIGO_AGENCIA_FORNECEDOR", nulo}, {"CONTA_CORRENTE_FORNECEDOR", db::Value("45678")}}, kSemContaDocTed, {}},
        {"HSBC DOC to another bank without the account", 399, "03", {{"CODIGO_AGENCIA_FORNECEDOR", db::Value("1234")}},
         kSemContaDocTed, {}},
        {"Itaú TED with the payee's bank, agency and account", 341, "41",
         {{"CODIGO_AGENCIA_FORNECEDOR", db::Value("1234")}, {"CONTA_CORRENTE_FORNECEDOR", db::Value("45678")}}, "", {}},
        {"The configuration off checks no payee", 237, "01",
         {{"CNPJ_CPF_FAVORECIDO", db::Value("11444777000162")}, {"TIPO_PESSOA_FAVORECIDO", db::Value("J")}}, "", {}, 0},
    };
    ui::ScriptedDialogs script;
    script.answer(ui::mrNo);
    ListaDetalhe t;
    t.vaiPara(9001);
    t.altera([&] {
        db::Query& m = t.d->Q_Titulo_Modalidade;
        for (const Caso& c : casos) {
            // The setting is changed while the detail is open and must hold for the very next
            // post, so the check cannot rely on a value kept from the opening.
            dataBase().execute("update orbek.config_orbek set validar_cnpj_cpf = " + std::to_string(c.validar));
            m.Insert();
            // The amount of 10 is well below the title's 200, so the total check stays out of the
            // way and the message comes from the rule under test.
            m["VALOR"].setAsFloat(10);
            m["MODALIDADE_PAGAMENTO"].setAsString(c.modalidade);
            // Bank 0 in a case stands for no paying bank. The field is cleared instead of
            // receiving 0, since a new row may arrive with a bank already filled in.
            if (c.banco) m["CODIGO_BANCO_MODALIDADE"].setAsFloat(c.banco);
            else m["CODIGO_BANCO_MODALIDADE"].clear();
            // The payee starts in bank 1, and the case's own fields come after it and may replace
            // it. The HSBC case to another bank relies on this value, so moving this line below
            // the loop would change its meaning.
            m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(1);
            for (const auto& [f, v] : c.campos) m[f].setValue(v);
            EXPECT_EQ(postaModalidade(m), c.mensagem) << c.nome;
            for (const auto& [f, v] : c.depois) {
                const std::string esperado = v;
                // The two marks are not literal values: "<nulo>" asks for a null field, and
                // "<calculado>" for the digit that the shared modulo 11 function gives for account
                // 45678.
                if (esperado == "<nulo>") EXPECT_TRUE(m[f].isNull()) << c.nome << " " << f;
                else if (esperado == "<calculado>") EXPECT_EQ(m[f].asString(), DigitoModulo11Peso7("45678")) << c.nome;
                else EXPECT_EQ(m[f].asString(), esperado) << c.nome << " " << f;
            }
            // A refused row is still in Insert and has to be cancelled; a posted one is in Browse
            // but waits to be sent. Both are dropped, otherwise the amounts of 10 would add up
            // from case to case against the title's total.
            if (m.State() != db::DataSetState::Browse) m.Cancel();
            m.CancelUpdates();
        }
    });
}

TEST_F(ModalidadeTest, DialogPagesAndTheBanrisulPixSave) {
    instrucaoModalidade(90001, 20);
    ui::ScriptedDialogs script;
    script.answer(ui::mrNo);
    ListaDetalhe t;
    t.vaiPara(9001);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
        ASSERT_TRUE(dlg);
        db::Query& m = t.d->Q_Titulo_Modalidade;
        // The dialog is used here without being shown, so the table it works on is given by hand.
        // MostraTabBanco and Grava then act on the current row of the detail's query.
        dlg->MainTable = &m;
        struct Caso {
            double banco;
            const char* leiaute;
            ui::TabSheet* pagina;
        };
        const Caso casos[] = {{237, "CNAB 240", dlg->TabBradescoCNAB240}, {237, "CNAB 500", dlg->TabBradesco},
                              {41, "", dlg->tabBanrisul},                {999, "", nullptr}};
        for (const Caso& c : casos) {
            // Each case edits the same stored row and cancels it afterwards, so the bank tried in
            // one case does not reach the next. The layout is set directly instead of being read
            // from the bank's record.
            m.Edit();
            m["CODIGO_BANCO_MODALIDADE"].setAsFloat(c.banco);
            dlg->leiaute_pagfor = c.leiaute;
            dlg->MostraTabBanco();
            // Counting the visible pages catches a page left over from the previous bank, which a
            // look at the expected page alone would miss. A bank without a page must leave none
            // visible.
            int visiveis = 0;
            for (const auto& p : dlg->Paginas) visiveis += dlg->PaginaVisivel(p.Pagina) ? 1 : 0;
            EXPECT_EQ(visiveis, c.pagina ? 1 : 0) << c.banco << c.leiaute;
            if (c.pagina) {
                EXPECT_TRUE(dlg->PaginaVisivel(c.pagina)) << c.banco << c.leiaute;
            }
            m.Cancel();
        }
        // Banrisul: clearing "009" is PIX only; PIX to bank data needs no key.
        m.Edit();
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(41);
        m["CODIGO_COMPENSACAO"].setAsString("009");
        try {
            dlg->Grava();
            ADD_FAILURE() << "saved";
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()),
                      "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
            EXPECT_EQ(r.caption(), ".:: Opção Não Disponível ::.");
        }
        // The refusal comes before anything is written, and the row stays open. The steps below
        // can therefore supply what is missing one field at a time: first the payment type, then
        // the key type.
        EXPECT_EQ(m.State(), db::DataSetState::Edit);
        m["MODALIDADE_PAGAMENTO"].setAsString("45");
        try {
            dlg->Grava();
            ADD_FAILURE() << "saved without a key type";
        } catch (const Refusal& r) {
            // Only the name of the missing field is looked for, since the key type is what this
            // step leaves out.
            EXPECT_NE(std::string(r.what()).find("\"Tipo PIX\""), std::string::npos);
        }
        m["TIPO_CHAVE"].setAsString("05");
        // Key type "05" is the transfer by bank data, so an empty key must be accepted. Grava
        // writes to the database by itself, and the SQL below reads the stored row with no
        // ApplyUpdates in the test.
        m["CHAVE_PIX"].clear();
        dlg->Grava();
        EXPECT_EQ(texto("select modalidade_pagamento || '/' || tipo_chave || '/' || codigo_compensacao from "
                        "orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 90001"),
                  "45/05/009");
    });
}

TEST_F(ModalidadeTest, ShowingAPixRowWritesNothingAndADesignatedPayeeIsReadOnly) {
    // The row is filled with a payee account, a key and a QR text at once. If showing the dialog
    // ran the same clearing as a change of payment type, at least one of them would be lost.
    dataBase().execute("insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor, "
                       "modalidade_pagamento, codigo_banco_modalidade, codigo_banco_fornecedor, codigo_agencia_fornecedor, "
                       "conta_corrente_fornecedor, tipo_chave, chave_pix, pix_qrcode) values "
                       "(90001, 9001, 20, '45', 341, 237, 1234, 45678, '02', 'a@b.com', 'QR')");
    dataBase().execute("update orbek_fin.titulo_pagar set codigo_favorecido = 3005 where sequencial_titulo_pagar = 9001");
    ui::ScriptedDialogs script;
    script.answer(ui::mrNo).answer(ui::mrNo);
    ListaDetalhe t;
    t.vaiPara(9001);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe* d = t.d;
        db::Query& m = d->Q_Titulo_Modalidade;
        EXPECT_FALSE(d->edtFavorecido->isEnabled());  // an instruction exists: the favored party is fixed
        // The checks sit in a queued function, and a function that did not run would report
        // nothing. This flag proves that the dialog was really open when they were made.
        bool visto = false;
        later([&] {
            TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
            visto = dlg->isVisible();
            EXPECT_TRUE(dlg->PaginaVisivel(dlg->TabItau));
            EXPECT_EQ(m["CODIGO_BANCO_FORNECEDOR"].asFloat(), 237);
            EXPECT_EQ(m["CONTA_CORRENTE_FORNECEDOR"].asString(), "45678");
            EXPECT_EQ(m["PIX_QRCODE"].asString(), "QR");
            EXPECT_EQ(m["CHAVE_PIX"].asString(), "a@b.com");
            // Showing the page fills its controls from the row. None of that may count as a
            // change, otherwise closing would ask to save a row that the user only viewed.
            EXPECT_FALSE(HouveAlteracao(&m));
            // The designated payee's name, document and account are read-only on every page.
            int travados = 0;
            // The controls are found by the field they show and not by name, so a new page with
            // one of these fields is checked too. The total of 26 then fails and tells the
            // maintainer to count again; it also fails if a control loses its field.
            for (auto* e : dlg->findChildren<ui::DBEdit*>())
                if (e->dataField() == QLatin1String("CONTA_CORRENTE_FORNECEDOR") ||
                    e->dataField() == QLatin1String("CNPJ_CPF_FAVORECIDO")) {
                    EXPECT_TRUE(ui::dataReadOnly(e)) << e->objectName().toStdString();
                    ++travados;
                }
            EXPECT_EQ(travados, 26);
            // The older Bradesco DOC and DDA tabs' supplier bank too, with their look-ups off.
            for (const char* n : {"DBEdit26", "DBEdit115"}) EXPECT_TRUE(ui::dataReadOnly(dlg->Componente(n))) << n;
            for (const char* n : {"SpeedButton3", "SpeedButton4"}) EXPECT_FALSE(dlg->Componente(n)->isEnabled()) << n;
            EXPECT_FALSE(dlg->B_AtualizaCadForn->isEnabled());
            // The user choosing PIX QR code clears the payee account and the key, keeps the QR text.
            dlg->MudaModalidade("47", "PIX QR-CODE");
            // These values are cleared in the open row only. Closing then asks whether to save,
            // the queued "No" drops the change, and the SQL at the end finds the account, the key
            // and type 45 as they were.
            EXPECT_TRUE(m["CODIGO_BANCO_FORNECEDOR"].isNull());
            EXPECT_TRUE(m["CHAVE_PIX"].isNull());
            EXPECT_EQ(m["PIX_QRCODE"].asString(), "QR");
            dlg->Close();
        });
        d->SpeedButton2->Click();
        EXPECT_TRUE(visto);
        // The unsaved change must be gone once the dialog has closed. A row left in Edit would
        // carry the cleared account into the next opening.
        EXPECT_EQ(m.State(), db::DataSetState::Browse);
        // A closed incoming note: the row is shown but nothing can be changed or saved.
        d->v_nota_entrada_fechado = true;
        // The flag is set before the click so that it is already there when the dialog sets up its
        // buttons and fields. It is taken back afterwards, before the detail itself closes.
        later([&] {
            TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
            EXPECT_FALSE(dlg->B_Grava->isEnabled());
            EXPECT_FALSE(dlg->B_Novo->isEnabled());
            EXPECT_FALSE(dlg->DBEdit2->isEnabled());
            EXPECT_FALSE(dlg->DBEdit1->isEnabled());
            for (auto* e : dlg->TabItau->findChildren<ui::DBEdit*>()) EXPECT_TRUE(ui::dataReadOnly(e)) << e->objectName().toStdString();
            dlg->Close();
        });
        d->SpeedButton2->Click();
        d->v_nota_entrada_fechado = false;
    });
    EXPECT_EQ(texto("select codigo_banco_fornecedor || '/' || chave_pix || '/' || pix_qrcode || '/' || modalidade_pagamento "
                    "from orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 90001"),
              "237/a@b.com/QR/45");
    // The instruction whose type the user changed asks; the title, only opened, does not.
    EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(), "Dados alterados. Deseja gravar o registro?");
}

TEST_F(ModalidadeTest, FavoredPartyOfTheTitle) {
    ui::ScriptedDialogs script;
    script.answer(ui::mrNo);
    ListaDetalhe t;
    t.vaiPara(9001);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe* d = t.d;
        db::Query& q = t.q();
        // The favored party can be changed while the title has no instruction. Once one exists its
        // payee data depends on this choice, and the edit is locked, as the test above shows.
        EXPECT_TRUE(d->edtFavorecido->isEnabled());  // no instruction yet
        q["CODIGO_FAVORECIDO"].setAsFloat(3005);
        // The value is set on the field and not typed, so the exit handler is called directly. It
        // fills the name, bank, agency and account, and sets the label and mask to CNPJ because
        // this favored party is a company.
        d->edtFavorecidoExit(d->edtFavorecido);
        EXPECT_EQ(q["RAZAO_FAVORECIDO"].asString(), "Pecuária Pantaneira S/A");
        EXPECT_EQ(q["BANCO_FAV"].asString(), "341-Itaú Unibanco S.A.");
        EXPECT_EQ(q["CODIGO_AGENCIA_FAV"].asString(), "0789-1");
        EXPECT_EQ(q["CONTA_CORRENTE_FAV"].asString(), "0055512-3");
        EXPECT_EQ(d->lblCNPJ->text().toStdString(), "CNPJ");
        EXPECT_EQ(q["CGC_FAVORECIDO"].editMask(), "99.999.999/9999-99;0;_");
        // A registered supplier without an account for this title's supplier.
        q["CODIGO_FAVORECIDO"].setAsFloat(3001);
        try {
            d->edtFavorecidoExit(d->edtFavorecido);
            ADD_FAILURE() << "accepted";
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()), "Favorecido inválido, ou não ativo no Sistema!");
            EXPECT_EQ(r.kind(), Refusal::Kind::Warning);
        }
        // The refusal also empties the data of the previous favored party. Otherwise the name and
        // bank of 3005 would stay on the screen beside code 3001.
        EXPECT_TRUE(q["BANCO_FAV"].isNull());
        EXPECT_TRUE(q["RAZAO_FAVORECIDO"].isNull());
        // Clearing the code to 0 leaves what is shown.
        q["RAZAO_FAVORECIDO"].setAsString("X");
        // The name "X" is a mark that no look-up would give. It is still there after leaving the
        // edit with code 0, so in that case the handler neither searches nor clears.
        q["CODIGO_FAVORECIDO"].setAsFloat(0);
        d->edtFavorecidoExit(d->edtFavorecido);
        EXPECT_EQ(q["RAZAO_FAVORECIDO"].asString(), "X");
    });
}

// The boleto entry of the dialog on an instruction of title 9001: the Itaú page cuts a checked
// digitable line on leaving and a barcode only on Enter, refuses a wrong code before cutting it,
// never cuts "!", fills the grid and writes its blank back as empty; Santander stores the barcode of
// a line; a changed supplier bank takes its default barcode type and the same bank keeps the
// user's; a list-driven page wants the supplier bank first; a collection barcode with a reference
// quantity leaves the amounts alone.
TEST_F(ModalidadeTest, BoletoEntryCutsCheckedCodesByTheBanksLayout) {
    instrucaoModalidade(90001, 20);
    // The two texts are the same boleto: 47 digits as the typed line, 44 as the barcode. In the
    // barcode the fifth digit, 7, is the check digit, then come the due factor 1016, the amount
    // 0000012345 (123.45) and the free field of 25 digits, which starts at position 19 counting
    // from 0.
    const std::string linha = "34191091233456789012334567890123710160000012345";
    const std::string barra = "34197101600000123451091234567890123456789012";
    ui::ScriptedDialogs script;
    script.answer(ui::mrNo);
    ListaDetalhe t;
    t.vaiPara(9001);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
        ASSERT_TRUE(dlg);
        db::Query& m = t.d->Q_Titulo_Modalidade;
        dlg->MainTable = &m;
        // The result tells three outcomes apart: the text of a Refusal, "<abort>" when the step
        // stops without a message of its own, and an empty text when it went through.
        auto recusa = [](const std::function<void()>& f) -> std::string {
            try {
                f();
            } catch (const Refusal& r) {
                return r.what();
            } catch (const SilentAbort&) {
                return "<abort>";
            }
            return {};
        };
        m.Edit();
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(341);
        m["MODALIDADE_PAGAMENTO"].setAsString("31");
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(341);
        m["ID_TIPO_CODBAR"].setAsFloat(103);
        dlg->leiaute_pagfor = "CNAB 240";
        // The entry is chosen from the bank in the current row, so that field must be set first.
        // It groups the controls of one page, and a pointer taken for one bank does not serve
        // after the bank changes.
        TF_Titulo_Pagar_Detalhe_Modalidade::BoletoModalidade* b = dlg->BoletoDaLinha();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Codigo->objectName(), QStringLiteral("edtCodBarItau"));

        // A digitable line is complete when the user leaves the edit, so the exit alone has to
        // check it, cut it into the row and fill the grid.
        b->Layout->setItemIndex(LayoutLinhaDigitavel);
        b->Codigo->setText(QString::fromStdString(linha));
        dlg->SaidaCodigoBoleto(*b);
        EXPECT_DOUBLE_EQ(m["VALOR_DOCUMENTO"].asFloat(), 123.45);
        EXPECT_EQ(m["CAMPO_LIVRE"].asString(), barra.substr(19));
        EXPECT_EQ(dlg->Q_Grid.RecordCount(), 6);
        ASSERT_TRUE(dlg->Q_Grid.Locate("NOME_CAMPO", db::Value("VALOR_DOCUMENTO")));
        EXPECT_EQ(dlg->Q_Grid["VALOR_CAMPO"].asString(), "123,45");

        // A barcode is checked on leaving but cut on Enter; a wrong one is never cut; "!" is left alone.
        b->Layout->setItemIndex(LayoutCodigoBarra);
        // The column is emptied so that a value found later can only come from the next step. It
        // stays null after the exit and is filled by Enter, which shows which of the two does the
        // cutting.
        m["CAMPO_LIVRE"].clear();
        b->Codigo->setText(QString::fromStdString(barra));
        dlg->SaidaCodigoBoleto(*b);
        EXPECT_TRUE(m["CAMPO_LIVRE"].isNull());
        dlg->EnterCodigoBoleto(*b);
        EXPECT_EQ(m["CAMPO_LIVRE"].asString(), barra.substr(19));
        m["CAMPO_LIVRE"].clear();
        // Position 4 holds the check digit, and 2 replaces the right 7 without changing the
        // length. The code thus passes the length check and fails on the digit; the next one, with
        // 45 digits, fails on the length.
        b->Codigo->setText(QString::fromStdString(barra.substr(0, 4) + "2" + barra.substr(5)));
        EXPECT_EQ(recusa([&] { dlg->EnterCodigoBoleto(*b); }),
                  "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
        b->Codigo->setText(QString::fromStdString(barra + "1"));
        EXPECT_EQ(recusa([&] { dlg->SaidaCodigoBoleto(*b); }), "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
        b->Codigo->setText(QStringLiteral("!"));
        // The "!" is far too short for a barcode, yet it is not refused. It goes through with no
        // message and leaves the row untouched.
        EXPECT_EQ(recusa([&] { dlg->EnterCodigoBoleto(*b); }), "");
        EXPECT_TRUE(m["CAMPO_LIVRE"].isNull());

        // The grid's blank goes back as empty; an edited value reaches its column.
        dlg->MontaGridCampoBoleto();
        ASSERT_TRUE(dlg->Q_Grid.Locate("NOME_CAMPO", db::Value("CAMPO_LIVRE")));
        EXPECT_EQ(dlg->Q_Grid["VALOR_CAMPO"].asString(), " ");
        // The grid was built while this column was empty and still shows a blank for it. The "X"
        // makes the write-back visible: the blank has to return as null and replace it, not be
        // stored as a space.
        m["CAMPO_LIVRE"].setAsString("X");
        ASSERT_TRUE(dlg->Q_Grid.Locate("NOME_CAMPO", db::Value("FATOR_VENCIMENTO")));
        dlg->Q_Grid.Edit();
        dlg->Q_Grid["VALOR_CAMPO"].setAsString("2000");
        dlg->Q_Grid.Post();
        // Posting the grid row is enough to carry the value to its column. The full write-back
        // further down is not needed for a single edit.
        EXPECT_EQ(m["FATOR_VENCIMENTO"].asFloat(), 2000);
        dlg->SetaValorCampoBoleto(true);
        EXPECT_TRUE(m["CAMPO_LIVRE"].isNull());

        // Supplier bank 237 -> 341 takes 341's default type; leaving it again keeps the user's choice.
        dlg->NovoCodBanco = 237;
        b->BancoFornecedor->setText(QStringLiteral("341"));
        // Type 102 stands for a choice made before the bank changed from 237 to 341. As the bank
        // differs from the one remembered, leaving the edit replaces it with 103, the default of
        // 341.
        m["ID_TIPO_CODBAR"].setAsFloat(102);
        dlg->SaidaBancoBoleto(*b);
        EXPECT_EQ(m["ID_TIPO_CODBAR"].asFloat(), 103);
        EXPECT_EQ(b->NomeTipo->text(), ui::u("BOLETO ITAÚ"));
        // The first exit also had to remember 341 as the current bank. On this second exit nothing
        // has changed, so 104 stays; without that memory each pass through the edit would undo the
        // user's choice.
        m["ID_TIPO_CODBAR"].setAsFloat(104);
        dlg->SaidaBancoBoleto(*b);
        EXPECT_EQ(m["ID_TIPO_CODBAR"].asFloat(), 104);
        m["CODIGO_BANCO_FORNECEDOR"].clear();
        b->BancoFornecedor->setText({});
        EXPECT_EQ(recusa([&] { dlg->SaidaBancoBoleto(*b); }), "<abort>");

        // Santander stores the barcode of a checked line.
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(33);
        TF_Titulo_Pagar_Detalhe_Modalidade::BoletoModalidade* s = dlg->BoletoDaLinha();
        ASSERT_TRUE(s);
        s->Layout->setItemIndex(LayoutLinhaDigitavel);
        s->Codigo->setText(QStringLiteral("00191234546789012345767890123457410160000123456"));
        dlg->SaidaCodigoBoleto(*s);
        // The line loses the check digits of its first three fields (4, 7 and 7), and the parts
        // are put in barcode order. The general digit 4 moves to the fifth place, before 1016 and
        // 0000123456, and the free field is joined from 12345, 6789012345 and 6789012345.
        EXPECT_EQ(m["CODIGO_BARRA_BOLETO"].asString(), "00194101600001234561234567890123456789012345");

        // A collection barcode whose value is a reference quantity keeps VALOR and VALOR_DOCUMENTO.
        TF_Titulo_Pagar_Detalhe_Modalidade::TributoModalidade* tr = dlg->TributoDaLinha();
        ASSERT_TRUE(tr);
        // Both amounts start at a known 20. A cut that took the quantity in the code for money
        // would overwrite them, and the two checks after the exit would show it.
        m["VALOR"].setAsFloat(20);
        m["VALOR_DOCUMENTO"].setAsFloat(20);
        tr->CodigoBarra->setText(QStringLiteral("83790000001234500012026123112345678901234567"));
        dlg->SaidaCodBarTributo(*tr);
        EXPECT_EQ(m["VALOR"].asFloat(), 20);
        EXPECT_EQ(m["VALOR_DOCUMENTO"].asFloat(), 20);
        // The fourth block is the last eleven digits of the barcode, 78901234567, followed by its
        // own check digit 2. The line is thus filled from the barcode even where the amounts are
        // left alone.
        EXPECT_EQ(m["LINHA_DIGITAVEL_BLOCO4"].asString(), "789012345672");
        EXPECT_TRUE(tr->Vencimento->isReadOnly());
        // "L" switches the entry to the digitable line: the blocks open for typing and the barcode
        // closes. The amount stays read-only, because it is not typed in this mode either.
        dlg->AjustaLayoutContaTributo("L");
        EXPECT_TRUE(tr->CodigoBarra->isReadOnly());
        EXPECT_FALSE(tr->Blocos[3]->isReadOnly());
        EXPECT_TRUE(tr->Valor->isReadOnly());

        // Banrisul: the supplier bank comes before the code, whatever the payment type.
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(41);
        TF_Titulo_Pagar_Detalhe_Modalidade::BoletoModalidade* r = dlg->BoletoDaLinha();
        ASSERT_TRUE(r);
        // The code used here is a valid one, so the empty supplier bank is the sole reason to
        // stop. The user gets the message in a dialog, and the abort then ends the step without a
        // second one.
        r->BancoFornecedor->setText({});
        r->Codigo->setText(QString::fromStdString(barra));
        script.clear();
        EXPECT_EQ(recusa([&] { dlg->SaidaCodigoBoleto(*r); }), "<abort>");
        EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(), "Informe o banco do fornecedor/pagamento para continuar!");
        // Clearing the script for the message check also threw away the "No" queued at the start.
        // It is queued again for a question that closing the detail may still ask.
        script.answer(ui::mrNo);
        // The edits of the whole test sit in this one open row. Cancelling it drops them together,
        // so none of the trial values reach the stored instruction.
        m.Cancel();
    });
}
