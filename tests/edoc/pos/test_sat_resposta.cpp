// The SAT manager's answer readers on their own (no database, no request): what a consult answer
// must carry before a coupon is written with it, the dates and times they read, and the delimiter.
#include "edoc/pos/sat_resposta.h"

#include <gtest/gtest.h>

#include <string>

using namespace orbek;

namespace {

// A CF-e key (model 59) with its check digit, and the same key with another check digit, and an
// NF-e key (model 55) with its own.
const std::string kChave = "35240311222333000181590009000040190000123450";
// Differs from kChave in the last of the 44 digits alone, 6 in place of 0, so a refusal can come
// only from the check digit.
const std::string kChaveDigitoErrado = "35240311222333000181590009000040190000123456";
const std::string kChaveNFe = "35240311222333000181550010000000011000000015";

// Builds a ten-field answer cut by "|": key at index 0, stat at 2, date at 4, time at 5, number at
// 6 and description at 9, with "x" as filler between them. The defaults read correctly, so a case
// overrides just the field it means to break.
std::string consulta(const std::string& chave, const std::string& stat, const std::string& data = "2024-03-05",
                     const std::string& hora = "101530", const std::string& numero = "55") {
    return chave + "|x|" + stat + "|x|" + data + "|" + hora + "|" + numero + "|x|x|Autorizado o uso";
}

} // namespace

TEST(SATResposta, AConsultThatWritesTheCouponIsRefusedWithoutAKeyNumberDateAndTimeThatRead) {
    struct Caso {
        std::string resposta;
        const char* motivo;  // nullptr: read
    };
    // The key is required for 06000 and for 07000. A "CFe" prefix is accepted and dropped, an
    // "NFe" one is not. A 07000 may come with date, time and number empty, yet a number that is
    // present still has to read: "1234567890" is refused there.
    const Caso casos[] = {
        {consulta(kChave, "06000"), nullptr},
        {consulta("CFe" + kChave, "06000"), nullptr},
        {consulta(kChave, "07000", "", "", ""), nullptr},
        {consulta(kChaveDigitoErrado, "06000"), "a chave"},
        {consulta(kChaveNFe, "07000"), "a chave"},
        {consulta(kChave.substr(0, 43), "06000"), "a chave"},
        {consulta("", "07000"), "a chave"},
        {consulta("NFe" + kChave, "06000"), "a chave"},
        {consulta(kChave, "06000", "2024-03-05", "101530", "5a5"), "o número do cupom"},
        {consulta(kChave, "07000", "", "", "1234567890"), "o número do cupom"},
        {consulta(kChave, "06000", "2024-02-30"), "a data de emissão"},
        {consulta(kChave, "06000", "20241399"), "a data de emissão"},
        {consulta(kChave, "06000", ""), "a data de emissão"},
        {consulta(kChave, "06000", "2024-03-05", "256000"), "a hora de emissão"},
        {consulta(kChave, "06000", "2024-03-05", "10:15"), "a hora de emissão"},
        {consulta(kChave, "06000", "2024-03-05", "1a0b1c5d3e0"), "a hora de emissão"},
        {consulta(kChave, "06000", "2024-03-05", ""), "a hora de emissão"},
        // Another stat writes nothing: nothing of it is required.
        {consulta("lixo", "08000", "data", "hora", "n"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        try {
            const RespostaConsultaSAT r = LerRetornoConsultaSAT(c.resposta, "|");
            // Reaching the next line means the answer was accepted, so a case that names a motivo
            // fails here.
            EXPECT_EQ(c.motivo, nullptr);
            // The 08000 case carries "lixo" as its key, so there is no real key to compare.
            if (r.stat != "08000") {
                EXPECT_EQ(r.chave, kChave);
            }
        } catch (const ErroManager& e) {
            // ASSERT, not EXPECT: it leaves the test before the next line would append a null
            // motivo to a string.
            ASSERT_NE(c.motivo, nullptr) << e.what();
            // rfind from position 0 is a starts-with check: the message has to open with the
            // general text and the refused field, and whatever follows is free.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(kMsgSATConsultaInvalida) + c.motivo, 0), 0u) << e.what();
        }
    }
}

TEST(SATResposta, WhatAConsultMeansForTheCoupon) {
    struct Caso {
        const char* stat;
        const char* situacao;
        const char* codigo;
        const char* descricao;
    };
    // 06000 and 07000 are translated to fixed codes and texts. Any detail of another stat passes
    // through: 08000 keeps its own code and the answer's description, and leaves situacao empty.
    for (const Caso& c : {Caso{"06000", "A", "100", "Autorizado o uso da CFe pelo SAT."},
                          Caso{"07000", "C", "101", "Cancelamento Homologado pelo SAT."},
                          Caso{"08000", "", "08000", "Autorizado o uso"}}) {
        SCOPED_TRACE(c.stat);
        // Interpretation and conversion are chained, so the checks below cover both steps at once.
        const TRetornoManager r = RetornoConsultaSAT(InterpretarConsultaSAT(consulta(kChave, c.stat), "|"));
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.codigoRetorno, c.codigo);
        EXPECT_EQ(r.descricaoRetorno, c.descricao);
        EXPECT_EQ(r.chaveAcesso, kChave);
        EXPECT_EQ(r.numero_documento, "55");
        // Date and time are joined into one text: "2024-03-05" and "101530" give "05/03/2024
        // 10:15:30".
        EXPECT_EQ(r.dataAutorizacao, "05/03/2024 10:15:30");
    }
    // Empty, not found and exception answers are refused before the fields are read.
    struct Recusa {
        const char* resposta;
        std::string mensagem;
    };
    // The not-found text wins even though a 06000 follows it. An exception answer gives its third
    // field as the message, or the whole text when there is no delimiter, with a leading space in
    // both cases.
    for (const Recusa& c : {Recusa{"   ", kMsgSATConsultaVazia},
                            Recusa{"nenhum registro foi encontrado|06000", kMsgSATNaoEncontrado},
                            Recusa{"1|EspdManSATException|SAT nao responde", " SAT nao responde"},
                            Recusa{"exception sem delimitador", " exception sem delimitador"},
                            Recusa{"35240311222333000181590009000040190000123450;x;06000", kMsgSATDelimitadorDiferente}}) {
        SCOPED_TRACE(c.resposta);
        try {
            InterpretarConsultaSAT(c.resposta, "|");
            // Without this, an answer accepted by mistake would pass unnoticed.
            ADD_FAILURE();
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.what(), c.mensagem);
            // The not-found refusal has its own exception type, and the other refusals must not
            // have it, so a caller can tell them apart without comparing texts.
            EXPECT_EQ(dynamic_cast<const TRegistroNaoEncontrado*>(&e) != nullptr, c.mensagem == kMsgSATNaoEncontrado);
        }
    }
}

TEST(SATResposta, DatesAndTimesReadOnlyWhenTheyAreADayAndATime) {
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    // Leap years follow the full Gregorian rule: 2000 has a 29 February because it divides by 400,
    // 2100 has none. What does not read gives an empty text, not an exception.
    for (const Caso& c : {Caso{"2024-02-29", "29/02/2024"}, Caso{"20000229", "29/02/2000"}, Caso{"2023-02-29", ""},
                          Caso{"2100-02-29", ""}, Caso{"2024-04-31", ""}, Caso{"20240001", ""}, Caso{"00000101", ""},
                          Caso{"2024-13-01", ""}, Caso{"2024-3-5", ""}})
        EXPECT_EQ(DataConsultaSAT(c.entrada), c.saida) << c.entrada;
    // Separators are all or nothing: "10:1530" is refused while "101530" and "23:59:59" read. Hour
    // 24, minute 60 and second 60 are out of range.
    for (const Caso& c : {Caso{"101530", "10:15:30"}, Caso{"23:59:59", "23:59:59"}, Caso{"000000", "00:00:00"},
                          Caso{"240000", ""}, Caso{"106000", ""}, Caso{"101560", ""}, Caso{"10-15-30", ""},
                          Caso{"10:1530", ""}, Caso{"1015301", ""}, Caso{"", ""}})
        EXPECT_EQ(HoraConsultaSAT(c.entrada), c.saida) << c.entrada;
}

TEST(SATResposta, AnEmptyDelimiterRefusesAndALongOneCutsWhole) {
    // Both a filled and an empty answer are tried, since the empty delimiter alone must be enough
    // to refuse.
    for (const char* resposta : {"135|CFe|06000", ""}) {
        EXPECT_THROW(LerRetornoEnvioSAT(resposta, ""), ErroManager) << resposta;
        EXPECT_THROW(LerRetornoCancelamentoSAT(resposta, ""), ErroManager) << resposta;
        EXPECT_THROW(LerRetornoConsultaSAT(resposta, ""), ErroManager) << resposta;
    }
    // The cut is made on the whole "#|#", so the lone "|" in the text survives. Fields are
    // trimmed, and the fourth takes all that remains, later delimiters included.
    const RespostaEnvioSAT e = LerRetornoEnvioSAT(" 135 #|#CFe#|# 06000 #|#Emitido#|#com | sucesso", "#|#");
    EXPECT_EQ(e.protocolo, "135");
    EXPECT_EQ(e.chave, "CFe");
    EXPECT_EQ(e.stat, "06000");
    EXPECT_EQ(e.descricao, "Emitido#|#com | sucesso");
    // A trailing delimiter leaves an empty description instead of an error.
    const RespostaCancelamentoSAT c = LerRetornoCancelamentoSAT("136||07000||", "||");
    EXPECT_EQ(c.protocolo, "136");
    EXPECT_EQ(c.stat, "07000");
    EXPECT_EQ(c.descricao, "");
}
