// The boleto web service's JSON: the title objects, their messages, the print request and the
// text helpers.
#include "boleto/bo_json_boleto.h"
#include "platform/net/json.h"

#include <gtest/gtest.h>

using namespace orbek;
using Json = orbek::net::Json;

namespace {

// The text columns mix accented capitals and small letters on purpose, and the two zero columns,
// DESCONTO_ABATIMENTO and DIAS_PROTESTO, are what makes the matching placeholders vanish in the
// observation test. Changing any value here moves expectations in both title tests.
LinhaBoleto tituloJson()
{
    return {{"SEQUENCIAL_TITULO_RECEBER", db::Value(126201.0)},
            {"NOME_CLIENTE", db::Value(std::string("ÁGUA BOA AÇOUGUE São João"))},
            {"VALOR", db::Value(1234.5)},
            {"DATA_VENCIMENTO", db::Value(std::string("05/03/2024"))},
            {"CODIGO_BANCO", db::Value(341.0)},
            {"SacadoEnderecoPais", db::Value(std::string("Brasil"))},
            {"DESCONTO_ABATIMENTO", db::Value(0.0)},
            {"VALOR_MULTA", db::Value(2.5)},
            {"DIAS_PROTESTO", db::Value(0.0)}};
}

// Runs one title through the full field mapping, with a callback that answers the same observation
// whatever title it is asked about, and unwraps the single object from the resulting array.
Json umTitulo(const LinhaBoleto& t, const std::string& observacao)
{
    const Json a = Json::parse(MontaJsonBoletos({t}, ListaBoletoJSON(), [&](const LinhaBoleto&) { return observacao; }));
    // EXPECT and not ASSERT, because gtest's fatal assertions do not compile in a function that
    // returns a value.
    EXPECT_EQ(a.size(), 1u);
    return a.at(0);
}

} // namespace

TEST(JsonBoleto, EveryTitleCarriesTheMappedFieldsWithTheirKindsAndDefaults)
{
    // Fatal, since the object size checked below rests on the same 58. Equal counts mean that each
    // mapping entry writes a key of its own, also when no column feeds it.
    ASSERT_EQ(ListaBoletoJSON().size(), 58u);
    EXPECT_EQ(ListaCedenteJSON().size(), 11u);
    EXPECT_EQ(ListaContaJSON().size(), 10u);
    EXPECT_EQ(ListaConvenioJSON().size(), 15u);
    const Json o = umTitulo(tituloJson(), "");
    EXPECT_EQ(o.size(), 58u);  // blank observation: no message fields
    EXPECT_EQ(o["SacadoNome"], "AGUA BOA AÇOUGUE São João");  // only "Á" loses its accent
    EXPECT_EQ(o["TituloValor"], "1.234,50");
    EXPECT_EQ(o["SacadoEnderecoPais"], "Brasil");
    EXPECT_EQ(o["TituloDataVencimento"], "05/03/2024");
    // The bank arrives as the double 341.0 and must leave as text without decimals.
    EXPECT_EQ(o["CedenteContaCodigoBanco"], "341");
    EXPECT_EQ(o["SacadoEmail"], "");   // column absent
    EXPECT_EQ(o["TituloCodDesconto"], "");  // no column feeds it

    // Each kind, present and absent.
    struct Caso {
        TJSONTipoCampo tipo;
        db::Value valor;
        const char* presente;  // the field's JSON ("-": left out)
        const char* ausente;
    } casos[] = {
        {TJSONTipoCampo::tpString, db::Value(12.5), "\"12,5\"", "\"\""},
        {TJSONTipoCampo::tpNumeric, db::Value(12.5), "\"12,5\"", "0"},
        {TJSONTipoCampo::tpNumeric, db::Value(7), "7", "0"},
        {TJSONTipoCampo::tpNumeric, db::Value(std::string("x")), "-", "0"},
        {TJSONTipoCampo::tpInteger, db::Value(3.0), "3", "0"},
        {TJSONTipoCampo::tpBoolean, db::Value(1), "true", "false"},
        {TJSONTipoCampo::tpDate, db::Value(db::DateTime::fromParts(2024, 3, 5, 14, 7, 9, 120)), "\"05-03-2024\"", "null"},
        {TJSONTipoCampo::tpDate, db::Value(std::string("  ")), "null", "null"},
        {TJSONTipoCampo::tpDateTime, db::Value(db::DateTime::fromParts(2024, 3, 5, 14, 7, 9, 120)),
         "\"05-03-2024T14:07:09.120\"", "null"},
        {TJSONTipoCampo::tpMoney, db::Value(1234.5), "\"1.234,50\"", "0"},
        {TJSONTipoCampo::tpMoney, db::Value(std::string("1")), "-", "0"},
    };
    // A whole 7 in a numeric field stays a bare number, while 12.5 becomes quoted text with a
    // comma. Text in a numeric or money field drops the field instead of writing a zero, and a
    // date of blanks gives null just as a missing column does.
    for (const Caso& c : casos) {
        // The list is built anew with one entry, so that the field under test is the only one that
        // the title can produce.
        ListaMapeamentoJSON l;
        l.push_back({"COLUNA", std::make_unique<TDeDadosParaJSON>("COLUNA", "Campo", c.tipo)});
        SCOPED_TRACE(c.presente);
        const Json presente = Json::parse(MontaJsonBoletos({{{"COLUNA", c.valor}}}, l, nullptr)).at(0);
        // Comparing the dumped text tells the number 0 from the string "0" and null from an empty
        // string.
        EXPECT_EQ(presente.contains("Campo") ? presente["Campo"].dump() : "-", c.presente);
        EXPECT_EQ(Json::parse(MontaJsonBoletos({{}}, l, nullptr)).at(0)["Campo"].dump(), c.ausente);
    }
}

TEST(JsonBoleto, TheObservationIsCutIntoAtMostEightMessagesOfSeventyCharacters)
{
    // Its only full stop is at the very end, so the width and not the punctuation decides the cut.
    // The first 70 characters end inside "cento", and the remainder is dropped, not carried into a
    // second message.
    const std::string longa = "Após o vencimento cobrar multa de dois por cento e juros de um por cento ao mês sobre o valor.";
    struct Caso {
        std::string texto;
        std::vector<std::string> mensagens;
    } casos[] = {
        {"Não receber após o vencimento. Pagável em qualquer banco. Obrigado", {"Nao receber apos o vencimento.", "Pagavel em qualquer banco."}},
        {longa, {"Apos o vencimento cobrar multa de dois por cento e juros de um por cen"}},
        {"Um.\r\nDois.\nTrês. 4. 5. 6. 7. 8. 9.", {"Um.", "Dois.", "Tres.", "4.", "5.", "6.", "7.", "8."}},
        {"Sem ponto final", {}},
        {"   ", {}},
    };
    // A full stop closes a message, so trailing text without one, such as "Obrigado", is lost, and
    // a text with none gives an empty list. Line breaks between sentences leave no trace, accents
    // are removed, and the ninth sentence "9." falls beyond the limit of eight.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(MensagensBoletoJSON(c.texto), c.mensagens);
    }
    // In the title: "TituloMensagem01".., the placeholders filled first; no protest days and no
    // abatement remove theirs.
    LinhaBoleto t = tituloJson();
    // The fine of 2.5 is written as 2,50 before the split, and its comma does not end a message.
    // With zero protest days and zero abatement the other two placeholders become nothing, so
    // "Fim." is the second message and there is no third.
    Json o = umTitulo(t, "Multa de R$ <valor_multa>.<dias protesto>Fim.<valor abatimento>");
    EXPECT_EQ(o["TituloMensagem01"], "Multa de R$ 2,50.");
    EXPECT_EQ(o["TituloMensagem02"], "Fim.");
    EXPECT_FALSE(o.contains("TituloMensagem03"));
    t["DIAS_PROTESTO"] = db::Value(5.0);
    o = umTitulo(t, "<dias protesto>.");
    EXPECT_EQ(o["TituloMensagem01"], "Sujeito a Protesto apos 5 dias do Vencimento.");
}

TEST(JsonBoleto, ThePrintRequestCarriesTheTypeAndTheIds)
{
    EXPECT_EQ(MontaJsonImpressao({}, ListaImpressaoJSON(), {}), R"({"TipoImpressao":0,"Boletos":[]})");
    // Ids go into the array exactly as given: 123 becomes a number, and a textual id must bring
    // its own quotes.
    EXPECT_EQ(MontaJsonImpressao({{"TIPO_IMPRESSAO_PLUGBOLETO", db::Value(2.0)}}, ListaImpressaoJSON(),
                                 {"123", "\"abc-9\""}),
              R"({"TipoImpressao":2,"Boletos":[123,"abc-9"]})");
}

TEST(JsonBoleto, TheTextHelpers)
{
    EXPECT_EQ(TFMXUtils::HexToString("00E9"), "é");
    // Only the low byte of the code survives: hex 20AC is reduced to AC, which is 172.
    EXPECT_EQ(QString::fromStdString(TFMXUtils::HexToString("20AC")).at(0).unicode(), 172);
    // The width varies: two hex digits for "A" and "é", four for the euro sign.
    EXPECT_EQ(TFMXUtils::StringToHex("Aé€"), "41E920AC");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(R"(S\u00e3o \u00e3)"), "São ã");
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(R"(\uZZZZ)"), std::invalid_argument);
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(R"("a","b")"), "a,b");
    // "º" has a plain counterpart and becomes "o"; the long dash has none and becomes a question
    // mark.
    EXPECT_EQ(TFMXUtils::RemoveAcento("Ação nº 5 – Ünico"), "Acao no 5 ? Unico");
}
