// The boleto of the invoiced notes' laser print: the filling with its portfolio, bank and
// instruction rules, a fresh boleto for every title, and the check of every digit before printing.
#include "bo_fixture.h"

#include "boleto/bo_conferencia_boleto.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_preenchimento.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orbek;
using namespace orbek::test;

namespace {

// Builds the value from a std::string, so that the column holds text and is not made from a bare
// pointer.
db::Value tx(const char* v) { return db::Value(std::string(v)); }

// A title of the given bank as the laser selection gives it, filled as the invoiced notes print it.
ContextoBoleto contextoNota(double Banco)
{
    // Columns that only some banks use, such as the print portfolio, the correspondent bank or the
    // contract, are left out here. Each test adds just the ones it is about, which is what lets
    // the leak test expect empty fields.
    ContextoBoleto c;
    c.Titulo = {{"CODIGO_BANCO", db::Value(Banco)},
                {"CONTA_CORRENTE_DEFAULT", tx("45679")},
                {"DIGITO_CONTA_CORRENTE_DEFAULT", tx("1")},
                {"CODIGO_CEDENTE", tx("45679")},
                {"DIGITO_CEDENTE", tx("1")},
                {"CARTEIRA", tx("109")},
                {"NUMERO_TITULO", tx("P151101")},
                {"NOTA_SAIDA", db::Value(8801.0)},
                {"CODIGO_CLIENTE_REPRESENTANTE", tx("151101/7")},
                {"EMPRESA_LOCAL", db::Value(1.0)},
                {"NOME_CLIENTE", tx("Casa de Carnes")},
                {"CNPJ_CLIENTE", tx("33444555000166")},
                {"DATA_EMISSAO", db::Value(db::DateTime::fromDate(2026, 12, 15))},
                {"DATA_VENCIMENTO", db::Value(db::DateTime::fromDate(2027, 1, 20))},
                {"VALOR", db::Value(300.0)},
                {"COBRANCA_REGISTRADA", db::Value(1.0)},
                {"TIPO_IDENTIFICADOR_BOLETO", db::Value(4.0)}};
    c.DadosCedente = {{"CEDENTE", tx("Frigorífico Teste")}, {"CGC", tx("11.222.333/0001-81")}};
    c.AgenciaBoleto = {{"CODIGO_AGENCIA_DEFAULT", tx("0911")}, {"DIGITO_AGENCIA_DEFAULT", tx("0")}};
    // Has to be digits and not zero, or the check before printing would refuse the boleto.
    c.NossoNumero = "12345678";
    c.DataProcessamento = QDateTime(QDate(2026, 12, 19), QTime(10, 30));
    c.ImpressaoDireta = true;
    c.ProtestoMetodoB = true;
    return c;
}

} // namespace

TEST(BoletoNotasFaturadas, ThePortfolioAndTheDrawnBankFollowTheTitlesBank)
{
    struct Caso {
        double banco;
        const char* impressao;  // CARTEIRA_IMPRESSAO ("" null)
        const char* metodo;
        double registrada, tipo;
        const char* carteira;
        const char* desenhado;  // the bank whose layout draws it
    } casos[] = {
        {741, "", "", 1, 0, "19", "237"},
        {741, "09", "", 1, 0, "19", "237"},
        {107, "", "", 1, 0, "109", "237"},
        {453, "", "", 1, 0, "CS-46", "453"},
        {422, "", "METODO_H", 1, 0, "02", "422"},
        {422, "", "METODO_B", 1, 0, "109", "422"},
        {399, "", "", 0, 0, "CNR", "399"},
        {399, "CX", "", 1, 0, "CSB", "399"},
        {399, "CX", "", 1, 1, "CX", "399"},
        {341, "175", "", 1, 0, "175", "341"},
    };
    // Bank 741 prints portfolio 19 even when the title brings "09", whereas 341 takes the title's
    // "175" over its 109. For 422 the invoicing method decides between 02 and 109. Bank 399 gives
    // CNR when unregistered; when registered, "CX" is printed as CSB for type 0 and as itself for
    // type 1. Banks 741 and 107 end up with 237 as the bank on the boleto, so the layout is chosen
    // from the filled object and not from the title's column.
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.banco) + " " + k.impressao + " " + k.metodo);
        ContextoBoleto c = contextoNota(k.banco);
        // An empty text in the table leaves the column out altogether, so the case runs with no
        // value and not with a blank one.
        if (*k.impressao)
            c.Titulo["CARTEIRA_IMPRESSAO"] = tx(k.impressao);
        c.Titulo["COBRANCA_REGISTRADA"] = db::Value(k.registrada);
        c.Titulo["TIPO_COBRANCA_CARTEIRA"] = db::Value(k.tipo);
        c.MetodoFaturamento = k.metodo;
        TboTitulo b;
        PreencheBoleto(b, c);
        EXPECT_EQ(b.Carteira, k.carteira);
        EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), k.desenhado);
    }
}

TEST(BoletoNotasFaturadas, MethodBOfTheLocalCompanyProtestsByValueAndNamesTheAssignor)
{
    struct Caso {
        double valor;
        const char* protesto;
    } casos[] = {{300.00, "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"},
                 {300.01, "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"}};
    // The limit belongs to the lower band: 300.00 still gives 20 days, and one cent more gives 5.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        ContextoBoleto c = contextoNota(341);
        c.MetodoFaturamento = "METODO_B";
        c.Titulo["VALOR"] = db::Value(k.valor);
        TboTitulo b;
        PreencheBoleto(b, c);
        // The whole list is compared, because the blank entries hold the printed lines in place.
        // The assignor's number comes from the assignor's data, and the last line joins the client
        // code with the note, where 8801.0 appears without decimals.
        const std::vector<std::string> esperadas = {"  ", k.protesto, "  ", "C.N.P.J./CEDENTE - 11.222.333/0001-81",
                                                    "  ", "  ", "  ", "(151101/7) (NF: 8801)"};
        EXPECT_EQ(b.Instrucoes, esperadas);
    }
    // Another local company: no lines.
    ContextoBoleto c = contextoNota(341);
    c.MetodoFaturamento = "METODO_B";
    // The rule is tied to the local company: with number 2 the list is empty, without even the
    // blank lines.
    c.Titulo["EMPRESA_LOCAL"] = db::Value(2.0);
    TboTitulo b;
    PreencheBoleto(b, c);
    EXPECT_TRUE(b.Instrucoes.empty());
}

TEST(BoletoNotasFaturadas, EveryTitleStartsFromABlankBoletoSoNoBankOnlyFieldLeaks)
{
    // One object is deliberately reused for all four fillings, since a field left over from the
    // title before could not show in a new one.
    TboTitulo b;
    ContextoBoleto c453 = contextoNota(453);
    // The text is split by position: after "0000" come "12" as the type, "1234567" as the number
    // and "8" as the digit.
    c453.Titulo["IDENTIFICACAO_EMPRESA_COBRANCA"] = tx("00001212345678");
    PreencheBoleto(b, c453);
    EXPECT_EQ(b.Cedente.ContaBancaria.TipoContrato, "12");
    EXPECT_EQ(b.Cedente.ContaBancaria.NumeroContrato, "1234567");
    EXPECT_EQ(b.Cedente.ContaBancaria.DigitoContrato, "8");

    // Correspondent bank 320 is what brings in the assignor's company name. The contract type of
    // the previous title must be gone by now.
    ContextoBoleto c320 = contextoNota(341);
    c320.Titulo["BANCO_CORRESPONDENTE"] = tx("320");
    c320.DadosCedente["ENDERECO"] = tx("Rua do Frigorífico, 10");
    PreencheBoleto(b, c320);
    EXPECT_EQ(b.Cedente.RazaoSocial, "Frigorífico Teste");
    EXPECT_EQ(b.Cedente.ContaBancaria.TipoContrato, "");

    // An unregistered title of bank 399 takes the assignor's address from its own column, and the
    // company name set by the filling before must be empty again.
    ContextoBoleto c399 = contextoNota(399);
    c399.Titulo["COBRANCA_REGISTRADA"] = db::Value(0.0);
    c399.Titulo["ENDERECO_CEDENTE"] = tx("Rua do Cedente, 1");
    PreencheBoleto(b, c399);
    EXPECT_EQ(b.Cedente.Endereco.Rua, "Rua do Cedente, 1");
    EXPECT_EQ(b.Cedente.RazaoSocial, "");

    // A plain title with none of the special columns comes last, so whatever is not empty below
    // was left by one of the three earlier fillings.
    PreencheBoleto(b, contextoNota(341));
    EXPECT_EQ(b.Cedente.ContaBancaria.TipoContrato, "");
    EXPECT_EQ(b.Cedente.ContaBancaria.NumeroContrato, "");
    EXPECT_EQ(b.Cedente.ContaBancaria.DigitoContrato, "");
    EXPECT_EQ(b.Cedente.RazaoSocial, "");
    EXPECT_EQ(b.Cedente.Endereco.Rua, "");
    EXPECT_EQ(b.Cedente.Endereco.Complemento, "");
    EXPECT_EQ(b.Cedente.ContaBancaria.BancoCorrespondente, "");
}

TEST(BoletoNotasFaturadas, EveryDigitIsCheckedBeforePrinting)
{
    TboTitulo b;
    PreencheBoleto(b, contextoNota(341));
    // Gives back the typed line once the checks have passed. Its length is verified fatally
    // because the digits are picked out by position afterwards.
    const std::string linha = ConfereBoletoAntesDeImprimir(b, "P151101");
    ASSERT_EQ(linha.size(), 47u);
    EXPECT_TRUE(ValidaLinhaDigitavel(linha));
    const std::string codigo = b.CodigoBarra().Codigo;
    EXPECT_TRUE(ValidaCodigoBarras(codigo));
    EXPECT_EQ(linha.substr(0, 3), "341");
    // The amount takes ten digits in cents, after three for the bank, one for the currency, one
    // check digit and four for the due date: 300.00 becomes 0000030000.
    EXPECT_EQ(codigo.substr(9, 10), "0000030000");

    // Only the number changes on a boleto that has just passed, so the refusal can have no other
    // cause. Zeros alone are refused like a blank or a letter, and the message names the title so
    // that the user can find it.
    for (const char* invalido : {"", "0000000", "12A45678"}) {
        SCOPED_TRACE(invalido);
        b.NossoNumero = invalido;
        EXPECT_EQ(mensagemDe([&] { ConfereBoletoAntesDeImprimir(b, "P151101"); }),
                  std::string("O boleto do título P151101 não foi impresso: o nosso número '") + invalido +
                      "' deve ter só dígitos e não pode ser zero.");
    }
}
