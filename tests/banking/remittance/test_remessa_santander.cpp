// The Santander writer end to end over the scripted double of the host's payment screens: the demo
// batch with one lot of every kind written into a ".TXT" file with its counts, sums and sequences,
// marked sent on its account only, answered by the bank simulator in Santander's return layout and
// read back by the Santander reader; the validation's rules in the bank's order; the daily number
// beyond 99; a value that does not fit stopping the run with nothing kept.
#include "banking/remittance/remessa_santander.h"
#include "banking/returns/retorno_santander.h"
#include "platform/records/record.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Santander account 7102, paid 12/03/2027:
//  784001: a title without modality (784001), a credit without service type (784002), a bill "13"
//          without its typed line (784003), a DARF Simples without gross revenue (784004), a
//          modality the file has no records for (784005), a settled credit (784006), and a
//          transfer without service type;
//  784002: a credit whose payee's agency is longer than its field (784011).
// The demo batch 9901 (db/demo/0999) has one lot of every kind.
void preparaSantander() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, data_baixa)
select t, 1, 3003, 'ST ' || t, 'M', date '2027-03-12', date '2027-03-12', 10.00,
       case when t = 784006 then date '2027-03-01' end
  from unnest(array[784001, 784002, 784003, 784004, 784005, 784006, 784011]) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor,
       digito_conta_fornecedor, valor, valor_receita_bruta_acumulada)
select t, t, m, '01', f, 237, ag, 12345, '6', 10.00, 0
  from (values (784001, null, '01', 987), (784002, '01', null, 987), (784003, '13', '22', 987),
               (784004, '18', '22', 987), (784005, '07', '01', 987), (784006, '01', '01', 987),
               (784011, '01', '01', 1234567)) x(t, m, f, ag);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (784001, 841, 1, 7102, date '2027-03-12'), (784002, 842, 1, 7102, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, case when t < 784011 then 784001 else 784002 end, t, t
  from unnest(array[784001, 784002, 784003, 784004, 784005, 784006, 784011]) t;
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                    sequencial_conta_destino, valor, modalidade_pagamento)
values (784001, 784001, 7202, 50, '01');
)");
}

using EnvioSantander = EnvioRemessa<santander::EscritorSantander>;

std::string logSantander() {
    return conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' order by linha) "
                                "from orbek_fin.log_remessa_pagfor where sessao <> 'outra' and execucao = "
                                "(select max(execucao) from orbek_fin.log_remessa_pagfor where sessao <> 'outra')");
}

class RemessaSantanderTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaSantander(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        contadores = contadoresRemessa();
        desmarca();
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 7102",
                            {pasta.string()});
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sessao <> 'outra'");
    }

    // The batches and the account's counter as they were: the other writers' tests name their files
    // after the day's stored names.
    void TearDown() override {
        desmarca();
        const auto p = contadores.find("7102:") + 5;
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set sequencial_paga_eletronico = "
                            "$1::double precision where sequencial_conta_corrente = 7102",
                            {contadores.substr(p, contadores.find(',', p) - p)});
        PastaRemessaTest::TearDown();
    }

    static void desmarca() {
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento in (7002, 9901, 784001, 784002, 784099)");
    }

    // Writes the batch and gives its one file.
    fs::path escreve(double lote) {
        ui::ScriptedDialogs caixas;
        fechaPreviaRemessa();
        {
            EnvioSantander envio(lote);
            EXPECT_NO_THROW(envio.executa());
            EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, envio.senha.TotalEsperado);
        }
        EXPECT_EQ(logSantander(), "");
        const std::vector<fs::path> arquivos = arquivosRemessa(pasta);
        EXPECT_EQ(arquivos.size(), 1u) << caixas.texts().join(" / ").toStdString();
        if (arquivos.empty()) return {};
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivos.back().string() + " gerado!")});
        return arquivos.back();
    }

    std::string contadores;
};

TEST_F(RemessaSantanderTest, WritesEveryLotOfTheDemoBatchAndMarksItOnItsAccountOnly) {
    // Another workstation's log line stops nothing.
    conexaoAdmin().exec("insert into orbek_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao, "
                        "sessao, execucao, linha) values (784099, 1, 'de outra estação', 'outra', -1, 1)");
    const std::string antes = contadoresRemessa();
    const fs::path arquivo = escreve(9901);
    conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sessao = 'outra'");
    ASSERT_FALSE(arquivo.empty());
    EXPECT_EQ(arquivo.extension(), ".TXT");
    EXPECT_EQ(arquivo.filename().string().substr(0, 6), "PG0503") << "today's day and month";
    EXPECT_EQ(situacaoRemessa(9901), "E/" + arquivo.stem().string());
    // Only the Santander account's counter rises.
    std::string esperado = antes;
    const auto p = esperado.find("7102:") + 5;
    const auto q = esperado.find(',', p);
    esperado.replace(p, q - p, std::to_string(std::stoi(esperado.substr(p, q - p)) + 1));
    EXPECT_EQ(contadoresRemessa(), esperado);

    const std::vector<std::string> l = linhasRemessa(arquivo);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 240u) << x;
        EXPECT_EQ(x.substr(0, 3), "033");
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(12, 2) : x[7] == '1' ? x.substr(11, 2) : std::string()) + ' ';
    }
    ASSERT_EQ(tipos, "0 101 31A 32B 33A 34B 5 "  // credit and transfer
                     "135 31I 5 "                // identified credit order
                     "131 31J 32J 33J 34J 5 "    // two boletos
                     "111 31O 5 "                // bill
                     "116 31N 32B 5 117 31N 32B 5 118 31N 32B 5 122 31N 32B 5 125 31N 32B 5 126 31N 32B 5 "
                     "127 31N 32B 5 "
                     "9 ");
    EXPECT_EQ(l[0].substr(163, 8), "06000000");
    EXPECT_EQ(l[0].substr(102, 30), "Banco Santander" + std::string(15, ' '));
    EXPECT_EQ(l[1].substr(11, 5), "01031");
    EXPECT_EQ(l[7].substr(11, 5), "35030");
    // The boleto lot: sequences 1 to 4, the trailer counting its header, four details and itself.
    EXPECT_EQ(l[10].substr(11, 5), "31030");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l[11 + i].substr(8, 5), "0000" + std::to_string(i + 1));
    EXPECT_EQ(l[15].substr(17, 24), "000006" "000000000000022525");
    // The transfer's number is "T" and its key; the credit's account digit "12" at 42-43.
    EXPECT_EQ(l[2].substr(41, 2), "12");
    EXPECT_EQ(l[2].substr(43, 30), "JOSE ERICO RIBEIRO" + std::string(12, ' '));
    EXPECT_EQ(l[4].substr(73, 20), "T9901" + std::string(15, ' '));
    // The late DARF: principal, fine and interest add up to what is paid.
    EXPECT_EQ(l[20].substr(95, 15), "000000000102500");
    EXPECT_EQ(l[20].substr(159, 45), "000000000100000" "000000000002000" "000000000000500");
    ASSERT_EQ(l.size(), 48u);
    EXPECT_EQ(l.back().substr(17, 12), "000011" "000048") << "lots and every record";

    // A second batch on the same account the same day takes the next name.
    const fs::path primeiro = arquivo;
    fs::rename(arquivo, raiz / arquivo.filename());
    const fs::path segundo = escreve(7002);
    ASSERT_FALSE(segundo.empty());
    EXPECT_EQ(std::stoi(segundo.stem().string().substr(6)), std::stoi(primeiro.stem().string().substr(6)) + 1);
}

// The file answered "00" by the bank simulator in Santander's layout and read back by the
// Santander reader: every item once, with the cents written, the transfer as a transfer.
TEST_F(RemessaSantanderTest, TheDemoBatchReadsBackEveryItemOnceWithItsCents) {
    const fs::path arquivo = escreve(9901);
    ASSERT_FALSE(arquivo.empty());
    const fs::path retorno = raiz / "SANTANDER.RET";
    RespostaPagamento240 resposta{"12032027", {}};
    resposta.Leiaute = LeiauteRetorno240::Santander;
    SimularRetornoPagamento240(arquivo, retorno, resposta);
    EXPECT_EQ(itensLidosDoRetorno(retorno, [](TF_Processar_Retorno& t) { retorno::LeRetornoSantander(t); }),
              (std::vector<std::string>{"D9901:1000,1", "T9901:5000", "D9902:250", "D9903:150", "D9904:75,25",
                                        "D9905:311,45", "D9906:1025", "D9907:1100", "D9908:500", "D9909:600",
                                        "D9910:400", "D9911:120", "D9912:80"}));
}

TEST_F(RemessaSantanderTest, TheValidationLogsEveryRuleInTheBanksOrder) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioSantander(784001).executa(), SilentAbort);
    EXPECT_EQ(logSantander(),
              "784001:Modalidade/Lançamento de pagamento inválida ou não preenchida! | "
              "784001:Modalidade de pagamento inválida ou não preenchida! | "
              "784002:\"Tipo de Serviço\" inválido ou não preenchido! | "
              "784003:\"Pagamento\" obriga que seja informado a linha digitável do boleto! | "
              "784003:Modalidade de pagamento inválida ou não preenchida! | "
              "784004:O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18! | "
              "784005:Modalidade de pagamento inválida ou não preenchida! | "
              "784006:Título já está liquidado! | "
              "0:\"Tipo de Serviço\" inválido ou não preenchido!");
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(784001), "A/");
}

TEST_F(RemessaSantanderTest, ADailyNumberOf100GivesANineCharacterName) {
    conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = 'PG050399', situacao = 'E' "
                        "where sequencial_pagamento = 784001");
    const fs::path arquivo = escreve(9901);
    ASSERT_FALSE(arquivo.empty());
    EXPECT_EQ(arquivo.filename().string(), "PG0503100.TXT");
    EXPECT_EQ(situacaoRemessa(9901), "E/PG0503100");
}

// A value longer than its field stops the run naming the item and the field: no file, neither
// partial nor final, and the batch approved.
TEST_F(RemessaSantanderTest, AValueThatDoesNotFitStopsTheRunWithNothingKept) {
    ui::ScriptedDialogs caixas;
    try {
        EnvioSantander(784002).executa();
        ADD_FAILURE() << "the file was written";
    } catch (const records::ErroCampo& e) {
        EXPECT_EQ(e.contexto(), "Título ST 784011");
        EXPECT_EQ(e.campo(), "Agência do favorecido");
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << "nothing reported as generated";
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(784002), "A/");
}

} // namespace
} // namespace orbek::test
