// Every payment return reader given files it cannot read: a line written in UTF-8, a remittance
// given as a return, an empty file, binary noise, a file cut before its trailers, another bank's
// file, a short second line; and files it reads: lines ended by LF alone, and, with a report, an
// item repeated, an occurrence code nobody knows.
#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/leitura_retorno_pagfor.h"
#include "banking/returns/leitura_retorno_safra.h"
#include "banking/returns/leitura_retorno_unibanco.h"
#include "banking/returns/retorno_hsbc.h"
#include "banking/returns/retorno_itau.h"
#include "banking/returns/retorno_santander.h"
#include "tests/banking/fixture_retorno_bancos.h"

#include <fstream>

namespace orbek::test {

namespace {

using retorno::VarianteCnab240;

// A name of 17 characters in UTF-8: 3 bytes more than the bank's one byte per character.
const std::string kNomeUtf8Hostil = "JOSÉ DA CONCEIÇÃO";

// How one reader's file is laid out, enough to write a good file and spoil it.
struct LeitorHostil {
    const char* nome;
    std::function<void(TF_Processar_Retorno&)> le;
    std::size_t largura;
    // Header, trailers, and a detail paying item 785001 with the occurrence code given ("" = the
    // reader's own paid code).
    std::function<std::vector<std::string>(const std::vector<std::string>& detalhes)> arquivo;
    std::function<std::string(const std::string& codigo)> detalhe;
    int inicioNome;  // the detail's payee name (30 positions)
    std::size_t trailers;  // lines after the details
    std::function<void(std::vector<std::string>&)> comoRemessa, deOutroBanco;
    std::string codigoDesconhecido;
    bool remessaAborta = true;
    std::string outroBanco;  // the start of the refusal of another bank's file
    int banco;  // the bank whose occurrence codes are meant
};

// ---- CNAB 240 ----

Linha240 registro240Hostil(const std::string& banco, char tipo) {
    return Linha240().poe(1, banco).poe(8, std::string(1, tipo));
}

std::string detalhe240Hostil(const std::string& banco, const std::string& codigo) {
    return Linha240()
        .poe(1, banco).poe(4, "0001").poe(8, "3").poe(14, "A").poe(21, "001").poe(24, "04321").poe(29, "0")
        .poe(30, "000000098765").poe(42, "1").poe(44, "FAVORECIDO A").poe(74, "785001").poe(94, "16032026")
        .poe(120, "000000000012345").poe(155, "17032026").poe(163, "000000000012345").poe(231, codigo.empty() ? "00" : codigo);
}

LeitorHostil leitor240Hostil(const char* nome, std::function<void(TF_Processar_Retorno&)> le, const std::string& banco,
                       std::string outroBanco) {
    LeitorHostil l;
    l.nome = nome;
    l.le = std::move(le);
    l.largura = 240;
    l.arquivo = [banco](const std::vector<std::string>& detalhes) {
        // The header is a return (143 "2") and, for HSBC, a payment return (181 "2").
        std::vector<std::string> a{registro240Hostil(banco, '0').poe(143, "2").poe(181, "2"),
                                   registro240Hostil(banco, '1').poe(10, "20").poe(12, "03")};
        a.insert(a.end(), detalhes.begin(), detalhes.end());
        a.push_back(registro240Hostil(banco, '5'));
        a.push_back(registro240Hostil(banco, '9'));
        return a;
    };
    l.detalhe = [banco](const std::string& codigo) { return detalhe240Hostil(banco, codigo); };
    l.inicioNome = 44;
    l.trailers = 2;
    l.comoRemessa = [](std::vector<std::string>& a) { a[0][142] = '1'; };
    l.deOutroBanco = [](std::vector<std::string>& a) {
        for (std::string& linha : a) linha.replace(0, 3, "104");
    };
    l.codigoDesconhecido = "ZZ";
    l.outroBanco = std::move(outroBanco);
    l.banco = std::stoi(banco);
    return l;
}

// ---- Bradesco PAGFOR (500) ----

std::string detalhePagforHostil(const std::string& codigo) {
    return LinhaRetornoBanco(500)
        .poe(1, "1").poe(2, "2").poe(3, "011444777000161").poe(18, "AGROPECUARIA ICARO LTDA").poe(96, "237")
        .poe(99, "01234").poe(104, "5").poe(105, "0000000045678").poe(118, "9").poe(120, "D785001")
        .poe(166, "20260320").poe(195, "0000012345").poe(205, "000000000012067").poe(250, "01").poe(264, "01")
        .poe(266, "20260317").poe(279, codigo.empty() ? "BW" : codigo).poe(416, "NF 785001");
}

// ---- Safra (400) ----

std::string headerSafraHostil(const std::string& banco = "422") {
    return LinhaRetornoBanco(400).poe(1, "02RETORNO").poe(77, banco);
}

std::string detalheSafraHostil(const std::string& codigo) {
    return LinhaRetornoBanco(400)
        .poe(1, "1").poe(38, "D" + std::string(18, '0') + "785001").poe(63, "11444777000161").poe(80, "NF785001")
        .poe(108, "L").poe(109, codigo.empty() ? "00" : codigo).poe(147, "200326").poe(153, "0000000012345")
        .poe(218, "0000000012067").poe(247, "341").poe(250, "0000911").poe(260, "0000556677")
        .poe(296, "AGROPECUARIA ICARO LTDA").poe(385, "170326");
}

// ---- Unibanco (500) ----

std::string headerUnibancoHostil(const std::string& banco = "409") {
    return LinhaRetornoBanco(500).poe(1, "02RETORNO").poe(67, banco + "UNIBANCO");
}

std::string detalheUnibancoHostil(const std::string& codigo) {
    return LinhaRetornoBanco(500)
        .poe(1, "2").poe(44, "0341").poe(48, "0911").poe(52, "0000556677").poe(65, "0").poe(66, "0000000012345")
        .poe(79, "785001").poe(106, "AGROPECUARIA ICARO LTDA").poe(253, "100524").poe(324, "0").poe(325, "7")
        .poe(351, "150524").poe(376, "52").poe(384, codigo);
}

// A file of header, details and one trailer ("9") of the given width.
std::function<std::vector<std::string>(const std::vector<std::string>&)> arquivoProprioHostil(std::string header,
                                                                                         std::size_t largura) {
    return [header, largura](const std::vector<std::string>& detalhes) {
        std::vector<std::string> a{header};
        a.insert(a.end(), detalhes.begin(), detalhes.end());
        a.push_back(LinhaRetornoBanco(largura).poe(1, "9"));
        return a;
    };
}

std::vector<LeitorHostil> leitoresHostil() {
    using retorno::LeRetornoCnab240;
    std::vector<LeitorHostil> v;
    v.push_back(leitor240Hostil("cnab240", [](TF_Processar_Retorno& t) { LeRetornoCnab240(t, VarianteCnab240::Generica); }, "237",
                          "Linha 3 do arquivo retorno: o banco (posições 1-3) é \"341\", esperado \"237\" como no header"));
    // The generic reader reads any bank: another bank's detail in a file of bank 237 is the fault.
    v.back().deOutroBanco = [](std::vector<std::string>& a) { a[2].replace(0, 3, "341"); };
    v.push_back(leitor240Hostil("brasil", [](TF_Processar_Retorno& t) { LeRetornoCnab240(t, VarianteCnab240::Generica, "001"); },
                          "001", "Linha 1 do arquivo retorno: o banco (posições 1-3) é \"104\", esperado \"001\""));
    v.push_back(leitor240Hostil("bradescocnab240", [](TF_Processar_Retorno& t) { LeRetornoCnab240(t, VarianteCnab240::Bradesco); },
                          "237", "Linha 1 do arquivo retorno: o banco (posições 1-3) é \"104\", esperado \"237\""));
    v.push_back(leitor240Hostil("real", [](TF_Processar_Retorno& t) { LeRetornoCnab240(t, VarianteCnab240::Real); }, "356",
                          "Linha 1 do arquivo retorno: o banco (posições 1-3) é \"104\", esperado \"356\""));
    v.push_back(leitor240Hostil("hsbc", retorno::LeRetornoHsbc, "399",
                          "Linha 1 do arquivo retorno: o banco (posições 1-3) é \"104\", esperado \"399\""));
    v.push_back(leitor240Hostil("itau", retorno::LeRetornoItau, "341",
                          "Linha 1 do arquivo retorno: o banco (posições 1-3) é \"104\", esperado \"341\""));
    v.push_back(leitor240Hostil("santander", retorno::LeRetornoSantander, "033",
                          "Linha 1 do arquivo retorno: o banco (posições 1-3) é \"104\", esperado \"033\""));
    v.back().remessaAborta = false;

    // Bradesco's own layout names no bank: another bank's file is another layout (Safra's).
    v.push_back({.nome = "bradesco (PAGFOR)", .le = retorno::LeRetornoPagforBradesco, .largura = 500,
                 .arquivo = arquivoProprioHostil(LinhaRetornoBanco(500).poe(1, "0").poe(68, "2").poe(106, "1"), 500),
                 .detalhe = detalhePagforHostil, .inicioNome = 18, .trailers = 1,
                 .comoRemessa = [](std::vector<std::string>& a) { a[0][105] = '0'; },
                 .deOutroBanco = [](std::vector<std::string>& a) {
                     a = arquivoProprioHostil(headerSafraHostil(), 400)({detalheSafraHostil("")});
                 },
                 .codigoDesconhecido = "ZZ",
                 .outroBanco = "Linha 1 do arquivo retorno: a linha tem 400 caracteres, esperados 500", .banco = 237});
    v.push_back({.nome = "safra", .le = retorno::LeRetornoSafra, .largura = 400,
                 .arquivo = arquivoProprioHostil(headerSafraHostil(), 400), .detalhe = detalheSafraHostil, .inicioNome = 296,
                 .trailers = 1, .comoRemessa = [](std::vector<std::string>& a) { a[0].replace(1, 8, "1REMESSA"); },
                 .deOutroBanco = [](std::vector<std::string>& a) { a[0] = headerSafraHostil("237"); },
                 .codigoDesconhecido = "77",
                 .outroBanco = "Linha 1 do arquivo retorno: o banco (posições 77-79) é \"237\", esperado \"422\"",
                 .banco = retorno::kBancoSafra});
    // Unibanco's remittance has lines of 320: its header names it before its length does.
    v.push_back({.nome = "unibanco", .le = retorno::LeRetornoUnibanco, .largura = 500,
                 .arquivo = arquivoProprioHostil(headerUnibancoHostil(), 500), .detalhe = detalheUnibancoHostil,
                 .inicioNome = 106, .trailers = 1,
                 .comoRemessa = [](std::vector<std::string>& a) {
                     a[0] = LinhaRetornoBanco(320).poe(1, "01REMESSA08CONTAS A PAGAR").poe(67, "409UNIBANCO");
                 },
                 .deOutroBanco = [](std::vector<std::string>& a) { a[0] = headerUnibancoHostil("341"); },
                 .codigoDesconhecido = "ZZ",
                 .outroBanco = "Linha 1 do arquivo retorno: o banco (posições 67-69) é \"341\", esperado \"409\"",
                 .banco = 409});
    return v;
}

} // namespace

class RetornoHostilTest : public RetornoBancosTest {
protected:
    void escreveBytes(const std::string& bytes) {
        const std::string caminho = dir.filePath("hostil.ret").toStdString();
        std::ofstream(caminho, std::ios::binary | std::ios::trunc) << bytes;
        tela->caminho = caminho;
    }
};

TEST_F(RetornoHostilTest, EveryReaderRefusesWhatItCannotReadAndLoadsNothing) {
    // Noise: bytes of every value but line ends, in lines of 97.
    std::string ruido;
    for (int k = 0; k < 970; ++k) {
        const char c = static_cast<char>((k * 37 + 11) % 256);
        ruido += c == '\n' || c == '\r' ? 'x' : c;
        if (k % 97 == 96) ruido += "\r\n";
    }
    for (const LeitorHostil& r : leitoresHostil()) {
        SCOPED_TRACE(r.nome);
        const std::vector<std::string> bom = r.arquivo({r.detalhe("")});
        // The good file is read.
        le(r.le, bom);
        ASSERT_EQ(tela->Q_Retorno().RecordCount(), 1);
        EXPECT_TRUE(avisos.texts().isEmpty()) << avisos.texts().join("|").toStdString();

        std::vector<std::string> utf8 = bom;
        utf8[utf8.size() - 1 - r.trailers].replace(static_cast<std::size_t>(r.inicioNome - 1), 30,
                                                   kNomeUtf8Hostil + std::string(30 - 17, ' '));
        std::vector<std::string> truncado(bom.begin(), bom.end() - static_cast<std::ptrdiff_t>(r.trailers));
        std::vector<std::string> curto = bom;
        curto[1].resize(r.largura - 40);
        std::vector<std::string> outro = bom;
        r.deOutroBanco(outro);
        const std::string largura = std::to_string(r.largura);
        const std::string linhaDetalhe = std::to_string(bom.size() - r.trailers);

        struct Caso {
            const char* rotulo;
            std::function<void()> escreve;
            std::string mensagem;
        };
        const std::vector<Caso> casos = {
            {"a detail in UTF-8", [&] { escreve(utf8); },
             "Linha " + linhaDetalhe + " do arquivo retorno: a linha tem " + std::to_string(r.largura + 3) +
                 " caracteres, esperados " + largura + " (o arquivo foi gravado em UTF-8"},
            {"an empty file", [&] { escreveBytes(""); }, "Linha 1 do arquivo retorno: o arquivo está vazio"},
            {"binary noise", [&] { escreveBytes(ruido); },
             "Linha 1 do arquivo retorno: a linha tem 97 caracteres, esperados " + largura},
            {"no trailers", [&] { escreve(truncado); },
             "Linha " + linhaDetalhe + " do arquivo retorno: o arquivo termina sem o trailer do arquivo"},
            {"another bank's file", [&] { escreve(outro); }, r.outroBanco},
            {"a short second line", [&] { escreve(curto); },
             "Linha 2 do arquivo retorno: a linha tem " + std::to_string(r.largura - 40) + " caracteres, esperados " + largura},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.rotulo);
            le(r.le, bom);
            ASSERT_EQ(tela->Q_Retorno().RecordCount(), 1);
            esperaRecusa([&] {
                c.escreve();
                r.le(*tela);
            }, c.mensagem);
        }

        // Lines ended by LF alone are still the bank's records, each field at its positions: the
        // file is read as its CR LF form is, never taken for a remittance.
        {
            ui::ScriptedDialogs caixas;
            escreve(bom, "\n");
            r.le(*tela);
            EXPECT_EQ(tela->Q_Retorno().RecordCount(), 1);
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join("|").toStdString();
        }

        // A remittance: the warning, nothing read.
        std::vector<std::string> remessa = bom;
        r.comoRemessa(remessa);
        le(r.le, bom);
        ui::ScriptedDialogs caixas;
        if (r.remessaAborta)
            EXPECT_THROW(le(r.le, remessa), SilentAbort);
        else
            EXPECT_NO_THROW(le(r.le, remessa));
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(retorno::kAvisoArquivoRemessa)});
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
        EXPECT_FALSE(tela->processaHabilitado);
    }
}

TEST_F(RetornoHostilTest, ARepeatedItemIsPostedOnceAndAnUnknownCodeIsNamed) {
    for (const LeitorHostil& r : leitoresHostil()) {
        SCOPED_TRACE(r.nome);
        const std::string banco = std::to_string(r.banco);
        // The item four times: one row, each repetition named by its line and the first line.
        {
            ui::ScriptedDialogs caixas;
            const std::vector<std::string> repetido = r.arquivo(std::vector<std::string>(4, r.detalhe("")));
            le(r.le, repetido);
            EXPECT_EQ(tela->Q_Retorno().RecordCount(), 1);
            const std::size_t primeira = repetido.size() - r.trailers - 3;
            ASSERT_EQ(caixas.messages().size(), 1u);
            EXPECT_EQ(caixas.last().type, ui::MsgType::Warning);
            const std::string texto = caixas.last().text.toStdString();
            for (std::size_t k = 1; k <= 3; ++k)
                EXPECT_NE(texto.find("Linha " + std::to_string(primeira + k) + ": o pagamento"), std::string::npos) << texto;
            EXPECT_NE(texto.find("repete o da linha " + std::to_string(primeira)), std::string::npos) << texto;
        }
        // A code the reader does not judge and the bank's table does not list: the row is read and
        // the code named with its line.
        {
            ui::ScriptedDialogs caixas;
            const std::vector<std::string> desconhecido = r.arquivo({r.detalhe(r.codigoDesconhecido)});
            le(r.le, desconhecido);
            EXPECT_EQ(tela->Q_Retorno().RecordCount(), 1);
            EXPECT_EQ(tela->Q_Retorno().FieldByName("IR1").asString(), r.codigoDesconhecido);
            EXPECT_NE(tela->Q_Retorno().FieldByName("SITUACAO").asString(), "OK");
            EXPECT_EQ(caixas.texts(),
                      QStringList{QString::fromUtf8("O arquivo retorno foi carregado com avisos:\nLinha " +
                                                    std::to_string(desconhecido.size() - r.trailers) +
                                                    ": código de ocorrência \"" + r.codigoDesconhecido +
                                                    "\" desconhecido do banco " + banco + ".")});
        }
        // A code the bank's table lists ("AE" for the CNAB 240 banks of the demo) is known.
        if (r.largura == 240 && r.banco != 356 && r.banco != 399) {
            ui::ScriptedDialogs caixas;
            le(r.le, r.arquivo({r.detalhe("AE")}));
            EXPECT_EQ(tela->Q_Retorno().FieldByName("SITUACAO").asString(), "REJEITADO");
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join("|").toStdString();
        }
    }
}

// Every reader's rows come out of the screen as they did when each row was posted field by field:
// the reader's good detail, repeated with a code nobody knows (a warning, one row).
TEST_F(RetornoHostilTest, EveryReaderPostsItsRowsAsFieldByField) {
    for (const LeitorHostil& r : leitoresHostil()) {
        SCOPED_TRACE(r.nome);
        EXPECT_EQ(confereLinhaALinha(r.le, r.arquivo({r.detalhe(""), r.detalhe(r.codigoDesconhecido)})), 1);
    }
}

} // namespace orbek::test
