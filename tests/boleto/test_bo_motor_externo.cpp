// What the outside boleto engine is given for a title: the account set-up and the document.
#include "bo_fixture.h"

#include "boleto/bo_motor_externo.h"
#include "platform/db/db.h"
#include "tests/support/bo_motor_gravador.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test;

namespace {

// A title of bank 237 with the columns the engine reads.
ContextoBoleto contextoMotor()
{
    // Returned by value, so each test can alter its own context without affecting the others.
    ContextoBoleto c;
    // Several values need work before the engine gets them: the assignor code has blanks around
    // it, the document number contains a slash, and the account and its digit come in separate
    // columns.
    c.Titulo = {{"CODIGO_BANCO", db::Value(237.0)},
                {"CONTA_CORRENTE_DEFAULT", db::Value(std::string("0045678"))},
                {"DIGITO_CONTA_CORRENTE_DEFAULT", db::Value(std::string("9"))},
                {"CODIGO_CEDENTE_FORMATADO", db::Value(std::string(" 45678-9 "))},
                {"EMAIL_FINANCEIRO", db::Value(std::string("financeiro@frigorifico.com.br"))},
                {"NOME_EMPRESA", db::Value(std::string("Frigorífico Boa Vista Ltda"))},
                {"NUMERO_DOCUMENTO", db::Value(std::string("NF 12/3"))},
                {"NOME_CLIENTE", db::Value(std::string("Casa de Carnes"))},
                {"TIPO_INSCRICAO", db::Value(std::string("J"))},
                {"CNPJ_CLIENTE", db::Value(std::string("33444555000166"))},
                {"UF", db::Value(std::string("MT"))},
                {"DATA_VENCIMENTO", db::Value(db::DateTime::fromDate(2027, 1, 20))},
                {"VALOR", db::Value(1234.5)},
                {"MORA_DIARIA", db::Value(0.33)},
                {"MULTA", db::Value(2.0)},
                {"DESCONTO_ABATIMENTO", db::Value(15.0)}};
    c.AgenciaBoleto = {{"CODIGO_AGENCIA_DEFAULT", db::Value(std::string("1234"))},
                       {"DIGITO_AGENCIA_DEFAULT", db::Value(std::string("5"))}};
    // The folder has no separator at its end; the set-up has to supply one before the file name.
    c.ParametrosFinanceiro = {{"CAMINHO_IMAGENS_COBREBEMX", db::Value(std::string("C:\\Cobranca\\Imagens"))}};
    c.Parametros = {{"DESCONTO_ABATIMENTO_BOLETO", db::Value(1.0)}};
    c.NossoNumero = "123";
    c.DataProcessamento = QDateTime(QDate(2026, 12, 19), QTime(10, 30));
    return c;
}

} // namespace

TEST(MotorBoletoExterno, TheAccountSetUpFollowsTheFolderAgencyAndTemplate)
{
    struct Caso {
        const char* pasta;
        const char* digitoAgencia;
        const char* html;
        const char* logotipo;
        const char* agencia;
        const char* layout;
    } casos[] = {
        {"C:\\Cobranca\\Imagens", "5", "", "C:\\Cobranca\\Imagens\\BannerCBX.gif", "1234-5", "CarnetReciboTopo"},
        {"C:\\Cobranca\\Imagens\\", " ", "<html>237</html>", "C:\\Cobranca\\Imagens\\BannerCBX.gif", "1234",
         "PadraoReciboPersonalizado"},
        {"/srv/cobranca", "", "", "/srv/cobranca/BannerCBX.gif", "1234", "CarnetReciboTopo"},
    };
    // The folder may end in a separator or not, and exactly one stands before the file name, of
    // the kind that the path already uses. A blank or empty agency digit leaves out the dash as
    // well, giving "1234" and not "1234-". A non-empty template selects the personalised layout
    // and is handed over unchanged.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pasta);
        ContextoBoleto c = contextoMotor();
        c.ParametrosFinanceiro["CAMINHO_IMAGENS_COBREBEMX"] = db::Value(std::string(k.pasta));
        c.AgenciaBoleto["DIGITO_AGENCIA_DEFAULT"] = db::Value(std::string(k.digitoAgencia));
        // The braces hold the e-mail settings; the first of them is checked below as the user
        // name.
        const ContaMotorBoleto conta = ConfiguraCobreBemX(c, k.html, {"usuario", "senha", "https://img", "https://logo"});
        EXPECT_EQ(conta.PadroesBoletoImpresso.ArquivoLogotipo, k.logotipo);
        EXPECT_EQ(conta.CodigoAgencia, k.agencia);
        EXPECT_EQ(conta.PadroesBoletoImpresso.LayoutBoleto, k.layout);
        EXPECT_EQ(conta.PadroesBoletoImpresso.HTMLReciboPersonalizado, k.html);
        // Account and digit are joined by a dash, and the leading zeros of the account are kept.
        EXPECT_EQ(conta.NumeroContaCorrente, "0045678-9");
        EXPECT_EQ(conta.CodigoCedente, "45678-9");
        EXPECT_EQ(conta.PadroesBoletoEmail.EmailFromEndereco, "financeiro@frigorifico.com.br");
        EXPECT_EQ(conta.PadroesBoletoEmail.Usuario, "usuario");
    }
    // Without the column the set-up stops with a message for the user and does not build a logo
    // path from an empty folder.
    ContextoBoleto semPasta = contextoMotor();
    semPasta.ParametrosFinanceiro.clear();
    EXPECT_EQ(mensagemDe([&] { ConfiguraCobreBemX(semPasta, "", {}); }),
              "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
}

TEST(MotorBoletoExterno, TheDocumentKeepsThePercentagesAndDecidesTheDiscountAfterTheObservation)
{
    ContextoBoleto c = contextoMotor();
    // The same two columns, 0.33 and 2.0, feed either the percentage fields or the amount fields.
    // In this first call they must land in the percentages, with the amounts left at zero.
    c.CalculoMora = "METODO_C";
    DocumentoMotorBoleto d = PreencheDocumentoCobreBemX(c, "METODO_A", "00000000");
    // The slash of "NF 12/3" is replaced by a dash.
    EXPECT_EQ(d.NumeroDocumento, "NF 12-3");
    // The registration number goes into one of two fields: type "J" fills the CNPJ and leaves the
    // CPF empty.
    EXPECT_EQ(d.CNPJSacado, "33444555000166");
    EXPECT_EQ(d.CPFSacado, "");
    EXPECT_EQ(d.DataDocumento, "19/12/2026");
    EXPECT_EQ(d.DataVencimento, "20/01/2027");
    EXPECT_DOUBLE_EQ(d.PercentualJurosDiaAtraso, 0.33);
    EXPECT_DOUBLE_EQ(d.ValorJurosDiaAtraso, 0);
    EXPECT_DOUBLE_EQ(d.PercentualMultaAtraso, 2);
    EXPECT_DOUBLE_EQ(d.valorMultaAtraso, 0);
    // No observation mentions the abatement, so its 15 is handed over as a discount.
    EXPECT_DOUBLE_EQ(d.ValorDesconto, 15);
    // For the short number "123" the engine is asked to work out the check digit; for the nine
    // digits used further down, one more than the mask has places, it is not.
    EXPECT_TRUE(d.CalculaDacNossoNumero);
    // Filling the document requests no output by itself: printing, e-mail and remittance all stay
    // off.
    EXPECT_FALSE(d.Imprime || d.EnviaEmail || d.GravaRemessa);
    ASSERT_EQ(d.EnderecosEmailSacado.size(), 1u);
    EXPECT_EQ(d.EnderecosEmailSacado[0].first, "Casa de Carnes");

    // Amounts, not percentages; the observation places the abatement: no discount.
    c.CalculoMora = "METODO_A";
    c.ObservacaoModelo = "Abatimento de <valor abatimento>.";
    c.NossoNumero = "123456789";
    d = PreencheDocumentoCobreBemX(c, "METODO_B", "00000000");
    EXPECT_DOUBLE_EQ(d.ValorJurosDiaAtraso, 0.33);
    EXPECT_DOUBLE_EQ(d.valorMultaAtraso, 2);
    EXPECT_DOUBLE_EQ(d.ValorDesconto, 0);
    // The placeholder must have been replaced in the cashier's instructions. Since the abatement
    // is now stated there, handing over the 15 as a discount too would grant it twice.
    EXPECT_EQ(d.InstrucoesCaixa.find("<valor abatimento>"), std::string::npos);
    EXPECT_FALSE(d.CalculaDacNossoNumero);

    // A blank number, one of zeros only and one with a letter are all refused, and the message
    // repeats the value as it was given.
    for (const char* invalido : {"", "0000", "12A"}) {
        c.NossoNumero = invalido;
        EXPECT_EQ(mensagemDe([&] { PreencheDocumentoCobreBemX(c, "", "00000000"); }),
                  std::string("Nosso Número em branco ou Inválido (") + invalido + ")");
    }
}

TEST(MotorBoletoExterno, Bank104HandsTheOurNumberWithoutItsFirstCharacter)
{
    // Printing takes a database connection, so this test needs the test database, unlike the two
    // above, which only fill structures.
    db::Database d;
    d.connect(connectionString());
    // Stands in for the engine and records the accounts and documents it receives, so nothing is
    // really printed.
    MotorBoletoGravador motor;
    ContextoBoleto c = contextoMotor();
    c.Titulo["CODIGO_BANCO"] = db::Value(104.0);
    // The leading 1 is the character that must go; the rest, from the 4 onwards, has to arrive
    // untouched, zeros included.
    c.NossoNumero = "14000000000000123";
    ImprimeBoletoCobreBemX(motor, c, "", {}, d);
    // Both sizes are checked fatally before the indexing below, which would otherwise read outside
    // the vectors if nothing had been printed.
    ASSERT_EQ(motor.Impressoes.size(), 1u);
    ASSERT_EQ(motor.Impressoes[0].size(), 1u);
    EXPECT_EQ(motor.Impressoes[0][0].NossoNumero, "4000000000000123");
    ASSERT_EQ(motor.Contas.size(), 1u);
}
