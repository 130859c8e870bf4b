// The records of Bradesco's CNAB 240 supplier-payment file with the layout's figures: the bank's
// constants in the headers, the lot layout version of each modality, segment A's clearing-house
// code, DOC and TED purposes and account type, the PIX forms of A, B, J and J-52, the boleto
// barcode from its stored parts or from the item (with the due-date factor's rollover), the
// tributes of segment N adding up to what the bank debits, segment W of an FGTS collection, and
// the trailers.
#include "banking/remittance/registros_bradesco_cnab240.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/records/encoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;
using namespace orbek::bradesco240;

std::string trechoBradesco(const std::string& linha, int inicio, int fim)
{
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

struct PosicaoBradesco {
    int inicio, fim;
    std::string esperado;
};

void confereBradesco(const std::string& linha, const std::vector<PosicaoBradesco>& posicoes, const std::string& caso = {})
{
    ASSERT_EQ(utf8::comprimento(linha), 240u) << caso << linha;
    for (const auto& p : posicoes)
        EXPECT_EQ(trechoBradesco(linha, p.inicio, p.fim), p.esperado) << caso << " positions " << p.inicio << "-" << p.fim;
}

std::string brancos(std::size_t n) { return std::string(n, ' '); }
std::string zeros(std::size_t n) { return std::string(n, '0'); }
std::string preenche(const std::string& s, std::size_t n) { return s + brancos(n - s.size()); }

// A paying account of another bank: the file writes Bradesco's constants whatever the bank row says.
Cenario240 cenarioBradesco(const char* modalidade = "01")
{
    Cenario240 c;
    muda240(c.lote, "modalidade_pagamento", modalidade);
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", modalidade},
                        {"INFORMACAO_PIX", "98765432000110" "00000000" "CC"},
                        {"TIPO_CHAVE", "03"},
                        {"CHAVE_PIX", "11144477735"},
                        {"PIX_QRCODE", "BR.GOV.BCB.PIX 9935"},
                        {"CODIGO_DIVIDA_ATIVA", "0001-2"},
                        {"NUMERO_PARCELA_NOTIFICACAO", "3"},
                        {"INSCRICAO_ESTADUAL_TRIBUTO", "12.345.678"},
                        {"ID_FGTS", "FG-1234567890"}});
    return c;
}

TEST(RegistrosBradesco240, HeadersCarryTheBanksConstantsAndTheVersionOfEachModality)
{
    const Montado240 m(cenarioBradesco());
    confereBradesco(HeaderArquivoBradesco240(m.remessa), {
        {1, 18, "23700000" + brancos(9) + "2"}, {19, 32, "12345678000190"}, {33, 52, preenche("ABC123456789", 20)},
        {53, 72, "012345000000067890X "}, {73, 102, preenche("FRIGORIFICO SAO JOAO LTDA", 30)},
        {103, 132, preenche("BANCO BRADESCO", 30)}, {143, 171, "1" "15032026" "140509" "000042" "089" "01600"},
        {172, 240, brancos(69)},
    });
    Cenario240 pix = cenarioBradesco();
    muda240(pix.pagamento, "REMESSA_PIX", 1.0);
    confereBradesco(HeaderArquivoBradesco240(Montado240(pix).remessa), {{172, 191, preenche("PIX", 20)}});

    struct Caso {
        const char* modalidade;
        const char* versao;
    };
    for (const Caso& k : {Caso{"01", "045"}, Caso{"05", "045"}, Caso{"44", "045"}, Caso{"45", "045"},
                          Caso{"47", "045"}, Caso{"30", "040"}, Caso{"31", "040"}, Caso{"11", "012"},
                          Caso{"16", "012"}, Caso{"21", "012"}, Caso{"24", "012"}}) {
        const Montado240 l(cenarioBradesco(k.modalidade));
        confereBradesco(HeaderLoteBradesco240(l.remessa, *l.lot), {
            {1, 17, std::string("23700011C20") + k.modalidade + k.versao + " "},
            {33, 52, preenche("ABC123456", 20)}, {73, 102, preenche("FRIGORIFICO SAO JOAO LTDA", 30)},
            {143, 172, preenche("RUA DAS FLORES, 100", 30)}, {193, 224, preenche("SAO PAULO", 20) + "01234567SP01"},
        }, k.modalidade);
    }
    // A modality without records has no version: refused, never written short.
    const Montado240 outra(cenarioBradesco("07"));
    EXPECT_THROW(HeaderLoteBradesco240(outra.remessa, *outra.lot), rec::ErroCampo);
}

TEST(RegistrosBradesco240, TrailersCountTheLotsRecordsAndAmounts)
{
    const Montado240 m(cenarioBradesco());
    const RegistrosBradesco240 registros;
    // A lot without items: its header and its trailer, no amount.
    confereBradesco(registros.TrailerLote(m.remessa, *m.lot, 2, 0),
                    {{1, 65, "23700015" + brancos(9) + "000002" + zeros(18) + zeros(18) + "000000"}});
    confereBradesco(registros.TrailerLote(m.remessa, *m.lot, 6, 123456),
                    {{18, 41, "000006000000000000123456"}});
    confereBradesco(registros.TrailerArquivo(m.remessa, *m.lot, 14),
                    {{1, 35, "23799999" + brancos(9) + "000002" "000014" "000000"}, {36, 240, brancos(205)}});
}

// Segment A of credits, DOC and TED: the clearing-house code by the favoured bank and the
// modality, the purpose of a DOC or a TED, and the account type.
TEST(RegistrosBradesco240, SegmentAOfCreditsDocAndTed)
{
    struct Caso {
        const char *modalidade, *banco, *finalidade, *tipoConta;
        const char* camara; // 18-20
        std::string fim;    // 218-226
    };
    for (const Caso& k : {Caso{"03", "341", "5", "01", "700", "05" "     " "CC"},
                          Caso{"41", "1", "10", "", "018", "  " "00010" "CC"},
                          Caso{"43", "1", "10", "12", "018", "  " "00010" "PP"},
                          Caso{"44", "1", "3", "02", "018", "  " "00003" "PP"},
                          Caso{"41", "237", "10", "01", "000", "  " "00010" "CC"},
                          Caso{"01", "237", "20", "02", "000", brancos(9)},
                          Caso{"01", "1", "20", "01", "000", brancos(9)},
                          Caso{"02", "", "20", "01", "000", brancos(9)}}) {
        Cenario240 c = cenarioBradesco(k.modalidade);
        muda240(c.arquivo, {{"CODIGO_BANCO_FORNECEDOR", k.banco}, {"FINALIDADE_DOC", k.finalidade},
                            {"TIPO_CONTA_TITULO_PAGAR", k.tipoConta}});
        const Montado240 m(c);
        const std::string caso = std::string(k.modalidade) + " to " + k.banco;
        confereBradesco(SegmentoABradesco240(m.remessa, *m.lot, m.item), {
            {1, 20, std::string("2370001300001A000") + k.camara},
            {21, 43, std::string(3 - std::string(k.banco).size(), '0') + k.banco + "04321" "0" "000000098765" "1x"},
            {44, 73, preenche("AGROPECUARIA ICARO", 30)}, {74, 93, preenche("D123", 20)},
            {94, 134, "16032026" "BRL" + zeros(15) + "000000000099250"}, {178, 217, brancos(40)},
            {218, 226, k.fim}, {227, 240, "   0" + brancos(10)},
        }, caso);
    }
}

// The PIX forms: A without bank or account and with the transfer's identification, B with the key
// type, the identification and the key (the QR code in place of the street for a QR-code payment),
// J with a barcode of zeros and J-52 with the QR code and the key.
TEST(RegistrosBradesco240, PixTransferAndQrCodeRecords)
{
    const std::string informacao = "98765432000110" "00000000" "CC";
    for (const char* modalidade : {"45", "47"}) {
        Cenario240 c = cenarioBradesco(modalidade);
        muda240(c.arquivo, "CODIGO_BANCO_FORNECEDOR", "237");
        const Montado240 m(c);
        const bool qr = std::string(modalidade) == "47";
        confereBradesco(SegmentoABradesco240(m.remessa, *m.lot, m.item), {
            {1, 43, "2370001300001A000009" + brancos(23)}, {120, 134, "000000000099250"},
            {178, 217, preenche(informacao, 40)}, {218, 240, brancos(12) + "0" + brancos(10)},
        }, modalidade);
        confereBradesco(SegmentoBBradesco240(m.remessa, *m.lot, m.item), {
            {1, 32, "2370001300001B03 298765432000110"},
            {33, 62, preenche(qr ? "BR.GOV.BCB.PIX 9935" : "ESTRADA VELHA, KM 3", 30)},
            {63, 127, preenche(informacao, 65)}, {128, 226, preenche("11144477735", 99)}, {227, 240, brancos(14)},
        }, modalidade);
        confereBradesco(SegmentoJBradesco240(m.remessa, *m.lot, m.item), {
            {1, 17, "2370001300001J000"}, {18, 61, zeros(44)}, {153, 167, "000000000099250"},
        }, modalidade);
        confereBradesco(SegmentoJ52Bradesco240(m.remessa, *m.lot, m.item), {
            {1, 20, "2370001300001J 01522"}, {21, 35, "012345678000190"},
            {76, 131, "2" "098765432000110" + preenche("AGROPECUARIA ICARO", 40)},
            {132, 240, qr ? preenche("BR.GOV.BCB.PIX 9935", 79) + preenche("11144477735", 30) : brancos(109)},
        }, modalidade);
    }
    // A key beyond its 99 positions is refused instead of lengthening the record.
    Cenario240 c = cenarioBradesco("45");
    muda240(c.arquivo, "CHAVE_PIX", std::string(100, 'k'));
    const Montado240 m(c);
    EXPECT_THROW(SegmentoBBradesco240(m.remessa, *m.lot, m.item), rec::ErroCampo);
}

// The boleto's barcode: the stored parts with the stored check digit; or, without a stored document
// value, the factor of the due date (1000 again from 22/02/2025), the item's amount and the
// computed check digit. The record stays 240 characters either way.
TEST(RegistrosBradesco240, BoletoBarcodeFromTheStoredPartsOrFromTheItem)
{
    const std::string livre = "1234567890123456789012345";
    struct Caso {
        const char* nome;
        Colunas240 mudancas;
        std::string barras;
    };
    const std::vector<Caso> casos{
        {"stored parts",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"VALOR_DOCUMENTO", 150.0}, {"DIGITO_CODIGO_BARRA", "6"},
          {"FATOR_VENCIMENTO", "9876"}},
         "341" "9" "6" "9876" "0000015000" + livre},
        {"from the item",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"VALOR_BRUTO", 10.0},
          {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2000, 7, 3)}},
         "237" "9" "4" "1000" "0000001000" + livre},
        {"from the item, factor rolled over",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"VALOR_BRUTO", 10.0},
          {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2025, 2, 22)}},
         "237" "9" "4" "1000" "0000001000" + livre},
    };
    for (const Caso& k : casos) {
        Cenario240 c = cenarioBradesco("31");
        muda240(c.arquivo, k.mudancas);
        const Montado240 m(c);
        confereBradesco(SegmentoJBradesco240(m.remessa, *m.lot, m.item),
                        {{1, 17, "2370001300001J000"}, {18, 61, k.barras}, {223, 224, "09"}}, k.nome);
    }
    const Montado240 m(cenarioBradesco("30"));
    confereBradesco(SegmentoJ52Bradesco240(m.remessa, *m.lot, m.item), {
        {1, 20, "2370001300001J 00522"}, {132, 147, "1" "000012345678901"},
        {148, 240, preenche("JOSE DA CONCEICAO", 40) + brancos(53)},
    });
}

// Segment N: principal, fine and interest add up to the amount the bank debits; the DARF Simples
// percentage is the principal's share of the gross revenue; registrations are written by their
// digits.
TEST(RegistrosBradesco240, TributesAddUpToTheAmountDebited)
{
    struct Caso {
        const char *nome, *modalidade;
        Colunas240 mudancas;
        std::vector<PosicaoBradesco> posicoes;
    };
    const std::vector<Caso> casos{
        {"late DARF", "16",
         {{"VALOR_BRUTO", 1025.0}, {"MULTA", 20.0}, {"VALOR_MORA", 5.0}},
         {{96, 110, "000000000102500"}, {133, 159, "16" "28022026" + preenche("REF77", 17)},
          {160, 204, "000000000100000" "000000000002000" "000000000000500"}, {205, 230, "20032026" + brancos(18)}}},
        {"GPS", "17",
         {{"VALOR_BRUTO", 1100.0}, {"VALOR_OUTRAS_ENTIDADES", 100.0}, {"EXERCICIO", "022026"}},
         {{133, 185, "17" "022026" "000000000100000" "000000000010000" + zeros(15)}}},
        {"DARF Simples 500.00 on 10000.00", "18",
         {{"VALOR_BRUTO", 500.0}},
         {{143, 209, "000000001000000" "0000500" "000000000050000" + zeros(30)}}},
        {"DARF Simples 1.00 on 3.00", "18",
         {{"VALOR_BRUTO", 1.0}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 3.0}},
         {{143, 164, "000000000000300" "0003333"}}},
        {"DARJ", "21",
         {{"VALOR_BRUTO", 330.0}, {"MULTA", 10.0}, {"VALOR_MORA", 20.0}, {"EXERCICIO", "022026"}},
         {{133, 230, "12345678" "0000000000004711" "000000000030000" + zeros(15) + "000000000002000"
                     "000000000001000" "20032026" "022026"}}},
        {"GARE-SP ICMS", "22",
         {{"VALOR_BRUTO", 640.0}, {"MULTA", 10.0}, {"VALOR_MORA", 25.0}, {"VALOR_OUTRAS_ENTIDADES", 5.0},
          {"INSCRICAO_ESTADUAL_TRIBUTO", "123.456.789.012"}, {"EXERCICIO", "022026"}},
         {{133, 230, "22" "20032026" "123456789012" "0000000000012" "022026" "0000000000003"
                     "000000000060000" "00000000003000" "00000000001000" " "}}},
    };
    for (const Caso& k : casos) {
        Cenario240 c = cenarioBradesco(k.modalidade);
        muda240(c.arquivo, {{"TIPO_CONTRIBUINTE", "1"}});
        muda240(c.arquivo, k.mudancas);
        const Montado240 m(c);
        const std::string n = SegmentoNBradesco240(m.remessa, *m.lot, m.item);
        confereBradesco(n, {{1, 37, "2370001300001N000" + preenche("D123", 20)},
                            {58, 95, preenche("FRIGORIFICO SAO JOAO", 30) + "16032026"},
                            {111, 132, "5952  " "01" "12345678000190"}, {231, 240, brancos(10)}},
                        k.nome);
        confereBradesco(n, k.posicoes, k.nome);
    }
}

TEST(RegistrosBradesco240, SegmentWCarriesTheFgtsCollection)
{
    Cenario240 c = cenarioBradesco("11");
    muda240(c.arquivo, {{"TIPO_CONTRIBUINTE", "1"}, {"CODIGO_RECEITA_TRIBUTO", "0115"}});
    Montado240 m(c);
    m.item.Sequencia = 2;
    confereBradesco(SegmentoWBradesco240(m.remessa, *m.lot, m.item), {
        {1, 16, "2370001300002W11"}, {17, 176, brancos(160)},
        {177, 230, "01" "0115  " "1 " "12345678000190" + preenche("FG-1234567890", 16) + "123456789" "12" "   "},
        {231, 240, brancos(10)},
    });
}

} // namespace
