// The boleto's instruction texts (placeholders, billing-method lines, history lines) and the
// filling of a boleto from a selection row with the per-bank decisions.
#include "boleto/bo_instrucoes.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_preenchimento.h"
#include "platform/db/errors.h"
#include "tests/boleto/bo_fixture.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace orbek;
using namespace orbek::test;

namespace {

// A workstation set up in English: the texts must not follow it.
struct LocaleIngles {
    // The member initialiser runs before the constructor body, so this copies the default locale
    // still in force, not the English one set next.
    QLocale antes = QLocale();
    LocaleIngles() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process. Restoring it in the destructor covers every
    // way out of a test, so later tests don't inherit English formats.
    ~LocaleIngles() { QLocale::setDefault(antes); }
};

// A selection row of bank 237 with the values the tests change.
LinhaBoleto linha237()
{
    // Amounts, percentages and codes used as numbers are doubles, while codes with digits to
    // preserve are text, such as wallet "09". Several expectations depend on these figures: MULTA
    // is a percentage, and VALOR 1000 with MORA_DIARIA 0.5 gives interest of 5.00. Optional fields
    // such as BANCO_CORRESPONDENTE and ESPECIE_BOLETO are left out on purpose, so a test that
    // needs one adds it.
    return LinhaBoleto{
        {"SEQUENCIAL_TITULO_RECEBER", 125001.0},
        {"CODIGO_BANCO", 237.0},
        {"CODIGO_CEDENTE", "123456"},
        {"DIGITO_CEDENTE", "7"},
        {"CODIGO_EMPRESA_BANCO", "4455"},
        {"CONTA_CORRENTE_DEFAULT", "98765"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "4"},
        {"CARTEIRA", "09"},
        {"VALOR", 1000.0},
        {"MULTA", 2.0},
        {"VALOR_DESCONTO", 20.0},
        {"DATA_DESCONTO", db::DateTime::fromDate(2024, 3, 5)},
        {"DATA_VENCIMENTO", db::DateTime::fromDate(2024, 3, 10)},
        {"MORA_DIARIA", 0.5},
        {"NOME_CLIENTE", "Cliente Teste"},
        {"CNPJ_CLIENTE", "12.345.678/0001-90"},
        {"NUMERO_TITULO", "NF/125-1"},
    };
}

// Taken by value: a caller passing a named row keeps its own copy and can go on changing it
// without touching a context already built.
ContextoBoleto contexto(LinhaBoleto titulo)
{
    ContextoBoleto c;
    c.Titulo = std::move(titulo);
    c.DadosCedente = {{"CEDENTE", "Frigorífico Cedente"}, {"CGC", "11.222.333/0001-44"}};
    c.NossoNumero = "00000000001";
    c.MetodoFaturamento = "METODO_A";
    return c;
}

} // namespace

TEST(InstrucoesBoleto, PlaceholdersAreFilledInBrazilianFormWhateverTheWorkstation)
{
    // Must stay a named local: it holds the English default until the test ends, so every
    // substitution below runs under it. English rules would give 1,234.50 where 1.234,50 is
    // expected.
    LocaleIngles ingles;
    LinhaBoleto t = linha237();
    // Three decimals, to pin the rounding to two: 0.033 is printed as 0,03.
    t["PERCENTUAL_MORA_DIARIA"] = 0.033;
    t["DESCONTO_ABATIMENTO"] = 1234.5;
    t["VALOR_MULTA"] = 20.0;
    t["DIAS_PROTESTO"] = 5.0;
    // Given as text, while DATA_DESCONTO is a DateTime. The table expects both to come out as
    // day/month/year.
    t["DATA_PROTESTO"] = "15/03/2024";
    // With gerarVariaveis 0 a placeholder becomes the bare value, and with 1 the abatement and
    // protest placeholders become a whole phrase. In the phrase form, opcaoValor 1 leaves the
    // abatement out, so "A<valor abatimento>" shrinks to "A". A placeholder used twice is replaced
    // in both places, and a percentage the row lacks, here the discount's, prints as 0,00.
    const struct {
        const char* modelo;
        int gerarVariaveis, opcaoValor;
        const char* texto;
    } casos[] = {
        {"Não receber após <data desconto>. Juros de <percentual mora diaria>% ao dia.", 0, 0,
         "Não receber após 05/03/2024. Juros de 0,03% ao dia."},
        {"Abatimento <valor abatimento>", 0, 0, "Abatimento 1.234,50"},
        {"A<valor abatimento>", 1, 0, "A Conceder Abatimento de R$1.234,50 sobre o Valor do Título"},
        {"A<valor abatimento>", 1, 1, "A"},
        {"<dias protesto> dias; <dias protesto>", 0, 0, "5 dias; 5"},
        {"<dias protesto>.", 1, 0, "Sujeito a Protesto após 5 dias do Vencimento."},
        {"Multa <valor_multa> (<percentual multa>%) <multa>", 0, 0, "Multa 20,00 (2,00%) 2,00"},
        {"Desconto <valor desconto> <percentual desconto> protesto <data protesto>", 0, 0,
         "Desconto 20,00 0,00 protesto 15/03/2024"},
    };
    for (const auto& c : casos) {
        const ObservacaoBoleto o = SubstituiObservacao(c.modelo, t, c.gerarVariaveis, c.opcaoValor);
        EXPECT_EQ(o.Texto, c.texto) << c.modelo;
        // The flags report that the model contained the placeholder, not that it left any text.
        // The row that ends as plain "A" still expects the abatement flag to be set.
        EXPECT_EQ(o.ObservacaoValorAbatimento, std::string(c.modelo).find("<valor abatimento>") != std::string::npos);
        EXPECT_EQ(o.ObservacaoDiasProtesto, std::string(c.modelo).find("<dias protesto>") != std::string::npos);
    }

    // The bare abatement value of a title without abatement; the phrase form leaves nothing.
    t["DESCONTO_ABATIMENTO"] = 0.0;
    // Option 1 doesn't suppress the bare form: a zero abatement still prints 0,00 here.
    EXPECT_EQ(SubstituiObservacao("<valor abatimento>", t, 0, 1).Texto, "0,00");
    EXPECT_EQ(SubstituiObservacao("x<valor abatimento>", t, 1, 0).Texto, "x");
    t["DIAS_PROTESTO"] = 0.0;
    EXPECT_EQ(SubstituiObservacao("x<dias protesto>", t, 1, 0).Texto, "x");
    // A date that cannot be read keeps the placeholder; the other steps still run.
    t["DATA_DESCONTO"] = "não é data";
    EXPECT_EQ(SubstituiObservacao("<data desconto> <valor_multa>", t, 0, 0).Texto, "<data desconto> 20,00");
}

TEST(InstrucoesBoleto, HistoryLinesAreTheSentencesOfTheObservationOrTheInstructionItems)
{
    TboTitulo b;
    b.LocalPagamento = std::string(80, 'L');
    // One blank item, one without a full stop and one over 70 characters. They must stay out of
    // the result while the observation has text, and they are used as they stand in the last case.
    b.Instrucoes = {"  ", "Sem ponto final", std::string(90, 'x')};

    // The only full stops here end the sentences, since the date uses slashes and the rate a
    // comma, so the text splits into exactly two lines.
    LinhasHistoricoBoleto h = LinhasHistorico(b, "Não receber após 05/03/2024. Juros de 0,03% ao dia.");
    EXPECT_EQ(h.LocalPagamento, std::string(70, 'L'));
    EXPECT_EQ(h.Linhas[0], "Não receber após 05/03/2024.");
    EXPECT_EQ(h.Linhas[1], "Juros de 0,03% ao dia.");
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(h.Linhas[i], "") << i;

    // Without any "." nothing is kept, although the boleto shows the text.
    h = LinhasHistorico(b, "Texto sem ponto algum");
    for (const std::string& l : h.Linhas)
        EXPECT_EQ(l, "");

    // Line breaks go; text after the last "." and after the eighth is dropped; 70 characters.
    h = LinhasHistorico(b, "Um.\r\nDois. " + std::string(75, 'y') + ". 4. 5. 6. 7. 8. 9. resto");
    EXPECT_EQ(h.Linhas[0], "Um.");
    EXPECT_EQ(h.Linhas[1], "Dois.");
    EXPECT_EQ(h.Linhas[2], std::string(70, 'y'));
    EXPECT_EQ(h.Linhas[7], "8.");

    // A blank observation: the first eight instruction items, cut to 70 characters.
    h = LinhasHistorico(b, "  \r\n");
    // A blank item keeps its place instead of being skipped, and an item needs no full stop to be
    // kept, unlike a sentence of the observation. Places beyond the three items stay empty.
    EXPECT_EQ(h.Linhas[0], "  ");
    EXPECT_EQ(h.Linhas[1], "Sem ponto final");
    EXPECT_EQ(h.Linhas[2], std::string(70, 'x'));
    EXPECT_EQ(h.Linhas[3], "");
}

TEST(InstrucoesBoleto, BillingMethodLines)
{
    // Each row fills a new boleto and compares its whole instruction list. For method E at bank
    // 237, a non-empty observation replaces the method's own lines and is preceded by a line of
    // two blanks. Correspondent 320 drops both that blank line and the method lines. The document
    // kind changes too: edFatura in the method E rows without observation or correspondent,
    // otherwise the kind from ESPECIE_BOLETO.
    const struct {
        const char* nome;
        const char* metodo;
        double banco;
        const char* correspondente;
        double empresaLocal;
        const char* modelo;
        int opcao;
        std::vector<std::string> linhas;
        TEspecieDocumento especie;
    } casos[] = {
        {"E sem observação, banco 237", "METODO_E", 237, "", 0, "", 0,
         {"Apos o vencimento cobrar 2%", "***Ordem de pagamento nao quita o boleto***",
          "Sujeito a protesto apos 03 dias do vencimento"},
         TEspecieDocumento::edFatura},
        {"E com o protesto na observação", "METODO_E", 237, "", 0, "<dias protesto>", 0, {"  ", "5"},
         TEspecieDocumento::edDuplicataMercantialIndicacao},
        {"E com observação: nenhuma linha do método", "METODO_E", 237, "", 0, "Obs.", 0, {"  ", "Obs."},
         TEspecieDocumento::edDuplicataMercantialIndicacao},
        {"E, banco 1: só a espécie", "METODO_E", 1, "", 0, "", 0, {}, TEspecieDocumento::edFatura},
        {"E, banco 453", "METODO_E", 453, "", 0, "", 2,
         {"Sujeito a protesto apos 05 dias do vencimento",
          "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
          "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."},
         TEspecieDocumento::edFatura},
        {"correspondente 320: sem linha em branco nem linhas do método E", "METODO_E", 237, "320", 0, "Obs", 0,
         {"Obs"}, TEspecieDocumento::edDuplicataMercantialIndicacao},
        {"correspondente 320 sem observação", "METODO_E", 237, "320", 0, "", 0, {},
         TEspecieDocumento::edDuplicataMercantialIndicacao},
        {"H, banco 107", "METODO_H", 107, "", 0, "", 0,
         {"Após o vencimento cobrar R$2.000,00 diários, referentes a mora.",
          "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."},
         TEspecieDocumento::edFatura},
        {"B de empresa local", "METODO_B", 237, "", 1, "", 0,
         {"  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", "  ", "C.N.P.J./CEDENTE - 11.222.333/0001-44", "  ",
          "  ", "  ", "(77/3) (NF: 4512)"},
         TEspecieDocumento::edDuplicataMercantialIndicacao},
        {"B de outra empresa segue as regras do E", "METODO_B", 237, "", 0, "", 0, {},
         TEspecieDocumento::edDuplicataMercantialIndicacao},
    };
    for (const auto& c : casos) {
        LinhaBoleto t = linha237();
        t["CODIGO_BANCO"] = c.banco;
        // An empty string means the row has no BANCO_CORRESPONDENTE field at all, rather than a
        // field with empty text.
        if (*c.correspondente)
            t["BANCO_CORRESPONDENTE"] = std::string(c.correspondente);
        t["EMPRESA_LOCAL"] = c.empresaLocal;
        // Used by the observation "<dias protesto>", which becomes "5". The method E line for bank
        // 237 still says 03 days, so that figure doesn't come from this field.
        t["DIAS_PROTESTO"] = 5.0;
        // The blanks around the code are deliberate: it must still be recognised as
        // edDuplicataMercantialIndicacao.
        t["ESPECIE_BOLETO"] = " DMI ";
        t["CODIGO_CLIENTE_REPRESENTANTE"] = "77/3";
        t["NOTA_SAIDA"] = 4512.0;
        ContextoBoleto ctx = contexto(t);
        ctx.MetodoFaturamento = c.metodo;
        ctx.ObservacaoModelo = c.modelo;
        ctx.OpcaoValor = c.opcao;
        TboTitulo b;
        PreencheBoleto(b, ctx);
        // Comparing whole vectors checks number and order too, so the lines of two blanks count.
        // In the local company row of method B they keep the tax id on the fourth line and the
        // customer and invoice on the eighth.
        EXPECT_EQ(b.Instrucoes, c.linhas) << c.nome;
        EXPECT_EQ(b.EspecieDocumento, c.especie) << c.nome;
    }
}

TEST(PreenchimentoBoleto, AssignorCodeAgreementBankClassAndWallet)
{
    // Bank 33 pads the assignor code to 7 digits, but a code of 8 digits goes to 9: "12345" gives
    // 0012345 and "12345678" gives 012345678. The other banks here pad to 9. Banks 741 and 107 use
    // the bank class of 237. CARTEIRA_IMPRESSAO replaces wallet 09 when filled, except at 741,
    // which keeps 19 either way.
    const struct {
        double banco;
        const char* codigo;
        const char* carteiraImpressao;
        const char* classe;
        const char* codigoCedente;
        const char* convenio;
        const char* carteira;
    } casos[] = {
        {33, "12345", "", "033", "0012345", "4455", "09"},
        {33, "12345678", "", "033", "012345678", "4455", "09"},
        {237, "12345", "", "237", "000012345", "4455", "09"},
        {741, "12345", "", "237", "000012345", "4455", "19"},
        {741, "12345", "101", "237", "000012345", "4455", "19"},
        {107, "12345", "101", "237", "000012345", "4455", "101"},
        {1, "12345", "17", "001", "000012345", "4455", "17"},  // bank 1: the company's bank code
        {224, "12345", "", "224", "000012345", "OP9", "09"},
        {707, "12345", "", "707", "000000321", "OP9", "09"},
        {453, "1", "", "453", "000000001", "4455", "CS-46"},
    };
    for (const auto& c : casos) {
        LinhaBoleto t = linha237();
        t["CODIGO_BANCO"] = c.banco;
        t["CODIGO_CEDENTE"] = std::string(c.codigo);
        t["CARTEIRA_IMPRESSAO"] = std::string(c.carteiraImpressao);
        // Both fields are present for every bank, so the table also shows who ignores them: 224
        // takes only the agreement from here, 707 takes the agreement and the code 321, and the
        // rest take neither.
        t["OPERACAO_DAYCOVAL"] = "OP9";
        t["CODIGO_CEDENTE_DAYCOVAL"] = "321";
        TboTitulo b;
        PreencheBoleto(b, contexto(t));
        // The cast keeps the label short, because std::to_string on a double would write
        // 33.000000.
        const std::string caso = std::to_string(static_cast<int>(c.banco)) + " " + c.codigo;
        EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), c.classe) << caso;
        EXPECT_EQ(b.Cedente.CodigoCedente, c.codigoCedente) << caso;
        EXPECT_EQ(b.Cedente.CodigoConvenio, c.convenio) << caso;
        EXPECT_EQ(b.Carteira, c.carteira) << caso;
    }

    // The direct print pads every bank's code to 9 digits.
    LinhaBoleto t = linha237();
    t["CODIGO_BANCO"] = 33.0;
    t["CODIGO_CEDENTE"] = "12345";
    // This context has its own copy of the row with code "12345". The invalid code put into t
    // further down doesn't reach it.
    ContextoBoleto direta = contexto(t);
    direta.ImpressaoDireta = true;
    TboTitulo b;
    PreencheBoleto(b, direta);
    EXPECT_EQ(b.Cedente.CodigoCedente, "000012345");

    // A code that is not a number stops with the account named.
    t["CODIGO_CEDENTE"] = "12A45";
    // The message must quote the rejected code and also the account, built from
    // CONTA_CORRENTE_DEFAULT and its digit as 98765-4, so the user can find the record to correct.
    const std::string erro = mensagemDe([&] { PreencheBoleto(b, contexto(t)); });
    EXPECT_NE(erro.find("'12A45'"), std::string::npos) << erro;
    EXPECT_NE(erro.find("98765-4"), std::string::npos) << erro;
}

TEST(PreenchimentoBoleto, ValueOptionTwoSetsNoDiscountAbatementOrInterest)
{
    // The same 20.00 from VALOR_DESCONTO lands in a different field by method: METODO_E books it
    // as abatement, METODO_A as discount.
    for (const char* metodo : {"METODO_A", "METODO_E"}) {
        ContextoBoleto c = contexto(linha237());
        c.MetodoFaturamento = metodo;
        c.CalculoMora = "METODO_C";
        TboTitulo b;
        PreencheBoleto(b, c);
        EXPECT_EQ(b.ValorMoraJuros, Currency(5.0)) << metodo;  // 0,5 % of 1000,00
        EXPECT_EQ(std::string(metodo) == "METODO_E" ? b.ValorAbatimento : b.ValorDesconto, Currency(20.0)) << metodo;

        c.OpcaoValor = 2;
        // Refills the same boleto on purpose. The first call left a discount or abatement and 5.00
        // of interest in it, so option 2 has to clear them, not merely skip setting them.
        PreencheBoleto(b, c);
        EXPECT_EQ(b.ValorDesconto, Currency());
        EXPECT_EQ(b.ValorAbatimento, Currency());
        EXPECT_EQ(b.ValorMoraJuros, Currency());
        EXPECT_FALSE(b.DataDesconto.isValid());
        EXPECT_FALSE(b.DataAbatimento.isValid());
        // The due date isn't affected by option 2, unlike the discount and abatement dates.
        EXPECT_EQ(b.DataVencimento, dia(2024, 3, 10));
    }
}

TEST(PreenchimentoBoleto, NoValueOfThePreviousTitleStays)
{
    // The first title fills optional fields that linha237 lacks, so whatever the second fill
    // doesn't reset would show up as a leftover.
    LinhaBoleto a = linha237();
    a["CODIGO_BANCO"] = 399.0;
    a["COBRANCA_REGISTRADA"] = 0.0;
    a["BANCO_CORRESPONDENTE"] = "320";
    a["IMPRIME_ENDERECO_CEDENTE"] = 1.0;
    a["ENDERECO_CEDENTE"] = "Rua do Cedente, 1";
    a["COMPLEMENTO_CEDENTE"] = "14000000 Franca SP";
    a["SACADOR_AVALISTA"] = "Avalista";
    a["SACADOR_AVALISTA_CNPJ"] = "1";
    a["ESPECIE_BOLETO"] = "DM";
    ContextoBoleto ca = contexto(a);
    ca.ParametrosFinanceiro = {{"IMPRIME_COMPROVANTE_ENTREGA", 1.0}};
    // Competes with ENDERECO_CEDENTE. With IMPRIME_ENDERECO_CEDENTE set, the row's address is the
    // one expected in both address fields.
    ca.DadosCedente["ENDERECO"] = "Av. da Empresa";
    TboTitulo b;
    PreencheBoleto(b, ca);
    // These prove that the first fill really wrote the values. Without them, the checks for empty
    // fields below could pass on a boleto that never had any.
    ASSERT_EQ(b.Cedente.EnderecoCedente, "Rua do Cedente, 1");
    ASSERT_EQ(b.Cedente.RazaoSocial, "Frigorífico Cedente");
    ASSERT_EQ(b.Cedente.Endereco.Rua, "Rua do Cedente, 1");
    // A tax id is padded with zeros on the left to 15 digits, even when it has a single digit.
    ASSERT_EQ(b.SacadoAvalista.NumeroCPFCGC, "000000000000001");
    ASSERT_EQ(b.ImprimeComprovanteEntrega, TImprimeComprovanteEntrega::aSim);

    // The same boleto again, now with a plain row and a context without parameters or an address.
    PreencheBoleto(b, contexto(linha237()));
    EXPECT_EQ(b.Cedente.EnderecoCedente, "");
    EXPECT_EQ(b.Cedente.RazaoSocial, "");
    EXPECT_EQ(b.Cedente.NumeroCPFCGC, "");
    EXPECT_EQ(b.Cedente.Endereco.Rua, "");
    EXPECT_EQ(b.Cedente.Endereco.Complemento, "");
    EXPECT_EQ(b.SacadoAvalista.Nome, "");
    EXPECT_EQ(b.SacadoAvalista.NumeroCPFCGC, "");
    // The plain row has no ESPECIE_BOLETO, so the kind must return to that of a newly built boleto
    // instead of keeping the one "DM" gave.
    EXPECT_EQ(b.EspecieDocumento, TboTitulo().EspecieDocumento);
    EXPECT_EQ(b.ImprimeComprovanteEntrega, TImprimeComprovanteEntrega::aNao);
    EXPECT_EQ(b.Cedente.ContaBancaria.BancoCorrespondente, "");
    // The payer's tax id of a company is reduced to 15 digits; the document number to a file name.
    EXPECT_EQ(b.Sacado.NumeroCPFCGC, "012345678000190");
    // The slash of "NF/125-1" can't be part of a file name, so it becomes a hyphen.
    EXPECT_EQ(b.NumeroDocumento, "NF-125-1");
}
