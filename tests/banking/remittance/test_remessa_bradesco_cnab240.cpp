// The Bradesco CNAB 240 writer end to end over the scripted double of the host's payment screens:
// the demo batch with one lot of every kind (credits and a transfer, DOC, TED, PIX transfer, PIX QR
// code, boletos, a bill, an FGTS collection, the tributes) written with its counts, sums and
// sequences, marked sent on its account only, answered by the bank simulator and read back by the
// Bradesco CNAB 240 return reader; the validation's rules in order; a settled title; a value that
// does not fit stopping the run with nothing kept.
#include "banking/remittance/remessa_bradesco_cnab240.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/records/record.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Bradesco account 7101, paid 12/03/2027:
//  782001: a credit whose title is already settled (782001);
//  782002: a boleto "31" to Bradesco without account, wallet and our number (782011); a boleto of
//          another bank with a short free field and no due-date factor (782012); a DARF Simples
//          without gross revenue (782013); a modality the file has no records for (782014); a DOC
//          without bank, agency and account (782015); a credit "05" without account digit
//          (782016); a cheque "02" without agency digit (782017);
//  782003: a PIX transfer whose key is longer than its field (782021).
// The demo batch 9931 (db/demo/0993) has one lot of every kind.
void preparaBradesco240() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, data_baixa)
select t, 1, 3003, 'BR ' || t, 'M', date '2027-03-12', date '2027-03-12', 10.00,
       case when t = 782001 then date '2027-03-01' end
  from unnest(array[782001, 782011, 782012, 782013, 782014, 782015, 782016, 782017, 782021]) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor, valor, valor_documento, digito_codigo_barra,
       fator_vencimento, campo_livre, nosso_numero, carteira, codigo_indice, valor_receita_bruta_acumulada,
       tipo_chave, chave_pix)
select t, t, m, '02', f, b, ag, dag, cc, dcc, 10.00, vd, dg, fv, cl, nn, ca, 1, rb, tc, ch
  from (values
    (782001, '01', '01', 237, 987, '1', 12345, '6', null::double precision, null::double precision,
     null::double precision, null::text, null::text, null::double precision, null::double precision, null::text,
     null::text),
    (782011, '31', '20', 237, null, null, null, null, 10.00, 7, 1234, null, null, null, null, null, null),
    (782012, '31', '20', 341, null, null, null, null, 10.00, 7, null, '1234', null, null, null, null, null),
    (782013, '18', '22', null, null, null, null, null, null, null, null, null, null, null, 0, null, null),
    (782014, '07', '01', 237, 987, '1', 12345, '6', null, null, null, null, null, null, null, null, null),
    (782015, '03', '05', null, null, '1', null, null, null, null, null, null, null, null, null, null, null),
    (782016, '05', '01', 237, 987, '1', 12345, null, null, null, null, null, null, null, null, null, null),
    (782017, '02', '01', 237, 987, null, null, null, null, null, null, null, null, null, null, null, null),
    (782021, '45', '01', 1, null, null, null, null, null, null, null, null, null, null, null, '03', repeat('k', 100)))
   x(t, m, f, b, ag, dag, cc, dcc, vd, dg, fv, cl, nn, ca, rb, tc, ch);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, remessa_pix)
values (782001, 81, 1, 7101, date '2027-03-12', 0), (782002, 82, 1, 7101, date '2027-03-12', 0),
       (782003, 83, 1, 7101, date '2027-03-12', 1);
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, p, t, t
  from (values (782001, 782001), (782011, 782002), (782012, 782002), (782013, 782002), (782014, 782002),
               (782015, 782002), (782016, 782002), (782017, 782002), (782021, 782003)) x(t, p);
)");
}

using EnvioBradesco240 = EnvioRemessa<bradesco240::EscritorBradesco240>;

std::string logBradesco240(const char* titulos = "between 782001 and 782099") {
    return conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' order by linha) "
                                "from orbek_fin.log_remessa_pagfor where sessao <> 'outra' and sequencial_titulo_pagar " +
                                std::string(titulos));
}

// What the demo batches logged (nothing, when they write clean).
std::string logDemoBradesco240() { return logBradesco240("not between 782001 and 782099"); }

class RemessaBradesco240Test : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaBradesco240(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento in (7001, 9931, 782001, 782002, 782003)");
        // The PAGFOR writer's tests set the bank's layout to "CNAB 500".
        conexaoAdmin().exec("update orbek_fin.banco set leiaute_pagfor = 'CNAB 240' where codigo_banco = 237");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 7101",
                            {pasta.string()});
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sessao <> 'outra'");
    }
};

TEST_F(RemessaBradesco240Test, WritesEveryLotOfTheBatchAndMarksItOnItsAccountOnly) {
    ui::ScriptedDialogs caixas;
    // Another workstation's log line stops nothing.
    conexaoAdmin().exec("insert into orbek_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao, "
                        "sessao, execucao, linha) values (782099, 1, 'de outra estação', 'outra', -1, 1)");
    const std::string antes = contadoresRemessa();
    fechaPreviaRemessa();  // a refused check shows the log instead of a file
    {
        EnvioBradesco240 envio(9931);
        EXPECT_NO_THROW(envio.executa());
        EXPECT_EQ(logDemoBradesco240(), "");
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 14631.70);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 14631.70);
    }
    conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sessao = 'outra'");
    const std::vector<fs::path> arquivos = arquivosRemessa(pasta);
    ASSERT_EQ(arquivos.size(), 1u) << caixas.texts().join(" / ").toStdString();
    const fs::path arquivo = arquivos.front();
    EXPECT_EQ(arquivo.filename().string().substr(0, 6), "PG0503") << "today's day and month";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(9931), "E/" + arquivo.stem().string());
    // Only the Bradesco account's counter rises.
    std::string esperado = antes;
    const auto p = esperado.find("7101:") + 5;
    const auto q = esperado.find(',', p);
    esperado.replace(p, q - p, std::to_string(std::stoi(esperado.substr(p, q - p)) + 1));
    EXPECT_EQ(contadoresRemessa(), esperado);

    const std::vector<std::string> l = linhasRemessa(arquivo);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 240u) << x;
        EXPECT_EQ(x.substr(0, 3), "237");
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(12, 2) : x[7] == '1' ? x.substr(11, 2) : std::string()) + ' ';
    }
    ASSERT_EQ(tipos, "0 101 31A 32B 33A 34B 5 "                 // credit and transfer
                     "145 31A 32B 33J 34J 5 "                   // PIX transfer
                     "147 31A 32B 33J 34J 5 "                   // PIX QR code
                     "103 31A 32B 5 "                           // DOC
                     "141 31A 32B 5 "                           // TED
                     "130 31J 32J 5 "                           // Bradesco boleto
                     "131 31J 32J 5 "                           // other bank's boleto
                     "111 31O 32O 33W 5 "                       // bill, FGTS
                     "116 31N 5 117 31N 5 118 31N 5 121 31N 5 122 31N 5 "
                     "9 ");
    EXPECT_EQ(l[0].substr(163, 8), "08901600");
    EXPECT_EQ(l[0].substr(171, 20), "PIX" + std::string(17, ' '));
    // Lot versions and the lot trailers' counts: the PIX lot holds four records per item.
    EXPECT_EQ(l[1].substr(13, 3), "045");
    EXPECT_EQ(l[7].substr(13, 3), "045");
    EXPECT_EQ(l[12].substr(17, 24), "000006" "000000000000042000");
    EXPECT_EQ(l[31].substr(13, 3), "040");
    EXPECT_EQ(l[35].substr(13, 3), "012");
    EXPECT_EQ(l[39].substr(17, 24), "000005" "000000000000111145") << "the bill, the FGTS collection and its W";
    // The transfer's identification in the PIX A: the payee's CPF in 14 digits, its bank's ISPB and
    // the account type.
    EXPECT_EQ(l[8].substr(17, 26), "009" + std::string(23, ' '));
    EXPECT_EQ(l[8].substr(177, 40), "00011144477735" "00000000" "CC" + std::string(16, ' '));
    EXPECT_EQ(l[17].substr(131, 30), "BR.GOV.BCB.PIX 9935" + std::string(11, ' '));
    // DOC to bank 341, purpose 5.
    EXPECT_EQ(l[20].substr(17, 3), "700");
    EXPECT_EQ(l[20].substr(217, 9), "05" "     " "CC");
    // The late DARF: principal, fine and interest add up to what is paid.
    EXPECT_EQ(l[41].substr(95, 15), "000000000102500");
    EXPECT_EQ(l[41].substr(159, 45), "000000000100000" "000000000002000" "000000000000500");
    ASSERT_EQ(l.size(), 56u);
    EXPECT_EQ(l.back().substr(17, 12), "000013" "000056") << "lots and every record";

    // A second batch of the day takes the next name; the demo batch 7001 writes clean too.
    caixas.clear();
    fechaPreviaRemessa();
    EXPECT_NO_THROW(EnvioBradesco240(7001).executa());
    EXPECT_EQ(logDemoBradesco240(), "");
    const std::vector<fs::path> depois = arquivosRemessa(pasta);
    ASSERT_EQ(depois.size(), 2u) << caixas.texts().join(" / ").toStdString();
    const std::string primeiro = arquivo.stem().string(), segundo = depois.back().stem().string();
    EXPECT_EQ(std::stoi(segundo.substr(6)), std::stoi(primeiro.substr(6)) + 1);
    EXPECT_EQ(situacaoRemessa(7001), "E/" + segundo);
}

// The file answered "00" by the bank simulator and read back by the Bradesco CNAB 240 reader:
// every item once, with the cents written.
TEST_F(RemessaBradesco240Test, TheDemoBatchReadsBackEveryItemOnceWithItsCents) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EXPECT_NO_THROW(EnvioBradesco240(9931).executa());
    EXPECT_EQ(logDemoBradesco240(), "");
    const std::vector<fs::path> arquivos = arquivosRemessa(pasta);
    ASSERT_EQ(arquivos.size(), 1u) << caixas.texts().join(" / ").toStdString();
    EXPECT_EQ(itensDoRetorno(arquivos.front(), raiz / "BRADESCO.RET", retorno::VarianteCnab240::Bradesco),
              (std::vector<std::string>{"D9931:1000,1", "T9931:5000", "D9934:420", "D9935:99,9", "D9932:250",
                                        "D9933:3000", "D9937:75,25", "D9936:150", "D9938:311,45", "D9939:800",
                                        "D9940:1025", "D9941:1100", "D9942:500", "D9943:300", "D9944:600"}));
}

TEST_F(RemessaBradesco240Test, ASettledTitleCancelsTheRunWithOneLineAndNoFile) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioBradesco240(782001).executa(), SilentAbort);
    EXPECT_EQ(logBradesco240(), "782001:Título já está liquidado!");
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(782001), "A/");
}

TEST_F(RemessaBradesco240Test, TheValidationLogsEveryRuleInOrder) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioBradesco240(782002).executa(), SilentAbort);
    EXPECT_EQ(logBradesco240(),
              "782011:Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente! | "
              "782011:O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31! | "
              "782011:O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31! | "
              "782011:A leitura do código de barras ou o preenchimento da linha digitável não ficou correto! | "
              "782012:A leitura do código de barras ou o preenchimento da linha digitável não ficou correto! | "
              "782012:O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31! | "
              "782013:O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18! | "
              "782014:Modalidade de pagamento inválida ou não preenchida! | "
              "782015:Código banco fornecedor incorreto! | "
              "782015:Verifique a Agencia, Conta corrente e dígito da Conta_Corrente! | "
              "782016:Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente! | "
              "782017:Verifique a Agencia e dígito da Agência!");
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(782002), "A/");
}

// A value longer than its field stops the run naming the item and the field: no file, neither
// partial nor final, and the batch approved.
TEST_F(RemessaBradesco240Test, AValueThatDoesNotFitStopsTheRunWithNothingKept) {
    ui::ScriptedDialogs caixas;
    try {
        EnvioBradesco240(782003).executa();
        ADD_FAILURE() << "the file was written";
    } catch (const records::ErroCampo& e) {
        EXPECT_EQ(e.contexto(), "Título BR 782021");
        EXPECT_EQ(e.campo(), "Chave PIX");
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << "nothing reported as generated";
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(782003), "A/");
}

} // namespace
} // namespace orbek::test
