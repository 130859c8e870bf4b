// Outside answers nested deeper than the readers take: a JSON or SOAP answer of 100,000 levels is
// refused with a clear error (no crash), one of the allowed depth is read, and the masking of
// secrets masks a member's value in any answer, read or not.
#include "platform/net/json.h"
#include "platform/net/soap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orbek::net;

namespace {

std::string jsonFundo(std::size_t niveis, const std::string& miolo = "1") {
    return std::string(niveis, '[') + miolo + std::string(niveis, ']');
}

std::string xmlFundo(std::size_t niveis) {
    std::string s = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    for (std::size_t i = 0; i < niveis; ++i) s += "<a>";
    for (std::size_t i = 0; i < niveis; ++i) s += "</a>";
    return s + "</soap:Body></soap:Envelope>";
}

}  // namespace

TEST(AnswerDepth, JsonNestedPastTheLimitIsRefusedBeforeItIsRead) {
    EXPECT_EQ(jsonNesting(jsonFundo(100'000)), 100'000u);
    EXPECT_EQ(jsonNesting(R"({"a":"[[[[{{{{","b":[{"c":"\"[["}]})"), 3u) << "brackets inside strings do not count";
    EXPECT_THROW(parseAnswer(jsonFundo(100'000)), Json::parse_error);
    EXPECT_THROW(parseAnswer("{\"a\":" + jsonFundo(kMaxAnswerDepth)), Json::parse_error);
    EXPECT_TRUE(parseAnswerOrDiscarded(jsonFundo(100'000)).is_discarded());
    EXPECT_TRUE(parseAnswerOrDiscarded(std::string(100'000, '{')).is_discarded());
    const Json lida = parseAnswer(jsonFundo(kMaxAnswerDepth));
    EXPECT_EQ(lida.dump().size(), 2 * kMaxAnswerDepth + 1);
    EXPECT_THROW(parseAnswer("{\"a\":"), Json::parse_error);
    EXPECT_EQ(parseAnswer(R"({"b":2,"a":1})").dump(), R"({"b":2,"a":1})");
}

TEST(AnswerDepth, SoapNestedPastTheLimitIsRefusedWithItsText) {
    try {
        SoapEnvelope::parse(xmlFundo(100'000));
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BadReply);
        EXPECT_EQ(std::string(e.what()), "Resposta SOAP com elementos aninhados em mais de 256 níveis, recusada.");
    }
    const SoapEnvelope lida = SoapEnvelope::parse(xmlFundo(kMaxXmlDepth - 3));
    EXPECT_EQ(std::string(lida.payload().name()), "a");
    EXPECT_EQ(xmlDepth(lida.body()), kMaxXmlDepth - 3);
}

TEST(AnswerDepth, MaskingHidesTheSecretInAnyAnswerReadOrNot) {
    const auto segredo = [](std::string_view k) { return k == "token" || k == "senha"; };
    struct Caso {
        std::string texto, mascarado;
    };
    const std::vector<Caso> casos = {
        {R"({"token":"abc123","n":1})", R"({"token":"****","n":1})"},
        {R"({"a":[{"senha":42}],"token":null})", R"({"a":[{"senha":"****"}],"token":null})"},
        {R"({"token":"abc123")", R"({"token":"****")"},                    // cut after the value
        {R"({"token":"abc1)", R"({"token":"****")"},                       // cut inside it
        {R"({"x":1, "token" : {"a":"abc123"}, "y":[)", R"({"x":1, "token" : "****", "y":[)"},
        {R"({"senha": 1234 , "b":"senha"})", R"({"senha":"****","b":"senha"})"},
        {R"([{"senha": 1234 , "b":"x"}, )", R"([{"senha": "****" , "b":"x"}, )"},
        {"{\"token\":\"" + std::string(300, '[') + "abc123", "{\"token\":\"****\""},
        {jsonFundo(1000, R"({"token":"abc123"})"), std::string(1000, '[') + R"({"token":"****"})" + std::string(1000, ']')},
        {"sem json", "sem json"},
    };
    for (const Caso& c : casos) EXPECT_EQ(maskJsonSecrets(c.texto, segredo), c.mascarado) << c.texto;
}
