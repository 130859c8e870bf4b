// The Unibanco writer end to end over the scripted double of the host's payment screens: a batch of
// three credits written, re-checked and marked sent on its account; the refusals of the validation
// (a transfer, an unknown modality, a DARF Simples without revenue, the Unibanco-only modalities to
// another bank) with no file and the batch unchanged.
#include "banking/remittance/remessa_unibanco.h"
#include "platform/records/record_file.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "banking/returns/leitura_retorno_unibanco.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Unibanco account 7103, paid 12/03/2027, supplier 3003 (a company):
//  780861: a DOC to Bradesco (780861, account digit "12"), a credit to a Unibanco account with
//          purpose "3" (780862) and a credit order to Unibanco (780863), 100,00 each;
//  780862: an unknown modality "45" (780864), a DARF Simples without revenue (780865), a credit to a
//          Unibanco account at Itaú by TED code 3 (780866) and a transfer.
void preparaUnibanco() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, numero_titulo_banco)
select t, 1, 3003, 'NF ' || t, 'M', timestamp '2027-03-01', timestamp '2027-03-12', timestamp '2027-03-12', 100, oc
  from (values (780861, null), (780862, null), (780863, 'OC 4455'), (780864, null), (780865, null), (780866, null))
       x(t, oc);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor, valor, valor_receita_bruta_acumulada)
select t, t, m, '01', f, c, b, 1234, 556677, d, 100, 0
  from (values (780861, '01', '1', '5', 237, '12'), (780862, '02', '3', '5', 409, '7'),
               (780863, '03', '1', '5', 409, '7'), (780864, '45', '1', '5', 237, '7'),
               (780865, '05', '6', '5', 409, '7'), (780866, '02', '1', '3', 341, '7')) x(t, m, f, c, b, d);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (780861, 861, 1, 7103, date '2027-03-12'), (780862, 862, 1, 7103, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, case when t < 780864 then 780861 else 780862 end, t, t from generate_series(780861, 780866) t;
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                    sequencial_conta_destino, valor, modalidade_pagamento)
values (780861, 780862, 7101, 50, '02');
)");
}

// Batch 780863 on the Unibanco account, paid 12/03/2027: one row of every modality the file writes,
// each of its own amount: a DOC "01" (780871), a credit "02" (780872), a credit order "03"
// (780873), a payment order "04" (780874), the tributes DARF Simples "05" (780875), DARF "06"
// (780876) and GPS "07" (780877), a Unibanco boleto "30" (780878) and another bank's "31" (780879).
void preparaUnibancoTodas() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, numero_titulo_banco)
select t, 1, 3003, 'NF ' || t, 'M', timestamp '2027-03-01', timestamp '2027-03-12', timestamp '2027-03-12',
       t - 780770, case when t = 780873 then 'OC 4455' end
  from generate_series(780871, 780879) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor, valor, valor_documento, valor_receita_bruta_acumulada,
       nosso_numero, campo_livre, digito_codigo_barra, fator_vencimento, codigo_receita_tributo, tipo_contribuinte,
       id_contribuinte, exercicio, numero_referencia_tributo, nome_contribuinte)
select t, t, m, '01', f, c, b, ag, cc, d, t - 780770, t - 780770, rb, nn, cl, dcb, fv, cr, '1', '11444777000161',
       ex, nr, 'Frigorífico Modelo'
  from (values (780871, '01', '1', '5', 237, 1234, 556677, '12', null::double precision, null, null, null::integer,
                null::integer, null, null, null),
               (780872, '02', '3', '5', 409, 1234, 556677, '7', null, null, null, null, null, null, null, null),
               (780873, '03', '1', '5', 409, 1234, 556677, '7', null, null, null, null, null, null, null, null),
               (780874, '04', '1', '5', 409, 1234, null, null, null, null, null, null, null, null, null, null),
               (780875, '05', '1', '5', null, null, null, null, 100000, null, null, null, null, '6106', '31122026',
                null),
               (780876, '06', '1', '5', null, null, null, null, null, null, null, null, null, '5952', '31122026',
                '12345678901234567'),
               (780877, '07', '1', '5', null, null, null, null, null, null, null, null, null, '2100', '122026', null),
               (780878, '30', '1', '5', 409, null, null, null, null, '12345678901', '1234567890123456789012345',
                null, null, null, null, null),
               (780879, '31', '1', '5', 341, null, null, null, null, '34567', '1000901234567890000000000', 1, 1234,
                null, null, null))
       x(t, m, f, c, b, ag, cc, d, rb, nn, cl, dcb, fv, cr, ex, nr);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (780863, 863, 1, 7103, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, 780863, t, t from generate_series(780871, 780879) t;
)");
}

using EnvioUnibanco = EnvioRemessa<unibanco::EscritorUnibanco>;

class RemessaUnibancoTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() {
        preparaUnibanco();
        preparaUnibancoTodas();
    }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        desmarca();
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 7103",
                            {pasta.string()});
    }

    // The batches unsent again: the other writers' tests name their files after the day's stored
    // names.
    void TearDown() override {
        desmarca();
        PastaRemessaTest::TearDown();
    }

    static void desmarca() {
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 780861 and 780863");
    }
};

TEST_F(RemessaUnibancoTest, WritesThreeCreditsRechecksAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    const std::string contador = "select coalesce(sequencial_paga_eletronico, 0) from "
                                 "orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente = ";
    const std::string antes7103 = conexaoAdmin().valor(contador + "7103");
    const std::string antes7101 = conexaoAdmin().valor(contador + "7101");
    {
        EnvioUnibanco envio(780861);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 300.0);
    }
    const std::string situacao = situacaoRemessa(780861);
    ASSERT_EQ(situacao.substr(0, 2), "E/");
    const fs::path arquivo = pasta / (situacao.substr(2) + ".REM");
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(std::stoi(conexaoAdmin().valor(contador + "7103")), std::stoi(antes7103) + 1);
    EXPECT_EQ(conexaoAdmin().valor(contador + "7101"), antes7101);

    const records::ArquivoLido l(arquivo);
    ASSERT_EQ(l.quantidade(), 5u);
    EXPECT_TRUE(l.todasCrLf());
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(l.bytes(n).size(), 320u) << n;
    EXPECT_EQ(l.campo(1, 1, 36), "01REMESSA08CONTAS A PAGAR07891234568");
    EXPECT_EQ(l.campo(1, 85, 90), "050327");
    for (std::size_t n = 2; n <= 4; ++n) {
        EXPECT_EQ(l.campo(n, 315, 320), "00000" + std::to_string(n));
        EXPECT_EQ(l.campo(n, 55, 67), "0000000010000");
        EXPECT_EQ(l.campo(n, 83, 94), "050327120327");
    }
    EXPECT_EQ(l.campo(2, 41, 50), "0005566771");
    EXPECT_EQ(l.campo(2, 314, 314), "2");
    EXPECT_EQ(l.campo(3, 307, 311), "00617");
    EXPECT_EQ(l.campo(4, 220, 241), "000000000004455" "14" "77445");
    EXPECT_EQ(l.campo(5, 1, 26), "9000003" "0000000030000" "000005");
}

TEST_F(RemessaUnibancoTest, RefusesTransfersUnknownModalitiesAndTributesWithoutRevenue) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EnvioUnibanco envio(780862);
    EXPECT_THROW(envio.executa(), SilentAbort);
    EXPECT_EQ(caixas.texts(), QStringList{"Envio do arquivo cancelado !"});
    EXPECT_EQ(situacaoRemessa(780862), "A/");
    EXPECT_TRUE(fs::is_empty(pasta));
    const std::string log = conexaoAdmin().valor(
        "select string_agg(sequencial_titulo_pagar::bigint || ':' || observacao, ' | ' order by sequencial_titulo_pagar, "
        "observacao) from orbek_fin.log_remessa_pagfor where execucao = (select max(execucao) from "
        "orbek_fin.log_remessa_pagfor)");
    EXPECT_EQ(log,
              "0:Transferência entre contas não permitida no arquivo do Unibanco! | "
              "780864:Modalidade de pagamento inválida ou não preenchida! | "
              "780865:O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18! | "
              "780866:Para esta modalidade 02 deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED! | "
              "780866:Para esta modalidade 02 o banco do favorecido deve ser 409-Unibanco!");
}

// The file of every modality answered by the bank simulator with status "52" and no occurrence
// (a Unibanco boleto's kind "1" line with its own "22") and read back by the Unibanco reader: every
// row once, "OK", with the amount the batch approved.
TEST_F(RemessaUnibancoTest, EveryModalityReadsBackOnceAsPaidWithItsAmount) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EnvioUnibanco(780863).executa();
    const std::string situacao = situacaoRemessa(780863);
    ASSERT_EQ(situacao.substr(0, 2), "E/") << caixas.texts().join(" / ").toStdString();
    const fs::path arquivo = pasta / (situacao.substr(2) + ".REM");
    const fs::path retorno = raiz / "UNIBANCO.RET";
    RespostaUnibanco resposta;
    resposta.Data = "120327";
    SimularRetornoUnibanco(arquivo, retorno, resposta);

    DuploProcessarRetorno tela(db::databaseByAlias(db::kDataBaseAlias));
    tela.caminho = retorno.string();
    retorno::LeRetornoUnibanco(tela);
    std::vector<std::string> linhas;
    db::Query& q = tela.Q_Retorno();
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(std::to_string(std::stoll(q.FieldByName("NUMERO_PAGAMENTO").asString())) + ":" +
                         q.FieldByName("VALOR_PAGAMENTO").asString() + ":" + q.FieldByName("SITUACAO").asString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"780871:101:OK", "780872:102:OK", "780873:103:OK", "780874:104:OK",
                                                "780875:105:OK", "780876:106:OK", "780877:107:OK", "780878:108:OK",
                                                "780879:109:OK"}));
    EXPECT_TRUE(tela.processaHabilitado);
}

} // namespace
} // namespace orbek::test
