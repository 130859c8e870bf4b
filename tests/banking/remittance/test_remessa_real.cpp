// The Banco Real writer end to end over the scripted double of the host's payment screens: the
// lots of every record family with their versions, sequences, counts and totals (what is paid, not
// the nominal), the supplier standing in for a missing payee, the tax-id check by the setting, the
// modality message (municipal taxes refused), the round trip through the bank simulator and the
// Banco Real return reader, and an empty batch keeping nothing.
#include "banking/remittance/remessa_real.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <filesystem>
#include <fstream>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Banco Real account 8103, paid 12/03/2027:
//  7351: a lot 20/01 of a late credit of 1000.00 (7351: expenses 10.00, fine 20.00, 3 days at
//        0.50), a credit whose instruction names no payee (7352) and a transfer (T7351); a lot 20/20
//        (7353) and a lot 20/21 (7354) of credits; a lot 98/11 of an FGTS bill (7355); a lot 98/31
//        of a slip with expenses 0.05 whose document value differs from what is paid (7356); a lot
//        98/26 of a vehicle licensing (7357) and a lot 98/16 of a DARF (7358);
//  7352: a credit to a legal-person supplier (7361);
//  7353: a municipal tax (7362) and an item without modality (7363);
//  7354: no item.
void preparaReal() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, despesas, multa, mora_diaria)
select t, 1, f, n, 'M', v, v, x, d, m, md
  from (values (7351, 3001, 'RL 7351', timestamp '2027-03-09', 1000.00, 10.00, 20.00, 0.50),
               (7352, 3002, 'RL 7352', timestamp '2027-03-12', 250.25, 0, 0, 0),
               (7353, 3001, 'RL 7353', timestamp '2027-03-12', 30.00, 0, 0, 0),
               (7354, 3001, 'RL 7354', timestamp '2027-03-12', 40.00, 0, 0, 0),
               (7355, 3003, 'FGTS 7355', timestamp '2027-03-12', 80.00, 0, 0, 0),
               (7356, 3001, 'BOL 7356', timestamp '2027-03-12', 35.05, 0.05, 0, 0),
               (7357, 3002, 'LIC 7357', timestamp '2027-03-12', 120.00, 0, 0, 0),
               (7358, 3002, 'DARF 7358', timestamp '2027-03-12', 500.00, 0, 0, 0),
               (7361, 3003, 'RL 7361', timestamp '2027-03-12', 60.00, 0, 0, 0),
               (7362, 3001, 'ISS 7362', timestamp '2027-03-12', 10.00, 0, 0, 0),
               (7363, 3001, 'RL 7363', timestamp '2027-03-12', 10.00, 0, 0, 0)) x(t, f, n, v, x, d, m, md);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor, codigo_compensacao, valor_documento, valor,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, digito_codigo_barra, fator_vencimento,
       campo_livre, codigo_indice, codigo_barra_boleto, pagamento_fgts, codigo_receita_tributo, tipo_contribuinte,
       id_contribuinte, id_fgts, nome_contribuinte, exercicio, renavam, unidade_federativa, codigo_municipio, placa,
       numero_parcela_notificacao)
select t, t, m, f, tc, b, ag, dag, cc, dcc, comp, vd, v, rs, tp, doc, dcb, fv, cl, ci, cb, fg, rc, tpc, idc, idf, nc, ex,
       ren, uf, mun, pl, par
  from (values
    (7351, '01', '20', 'CC', 237, 1234, '5', 45678, '9', '018', null, 1000.00, 'Favorecido Certo', 'J', '11444777000161',
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7352, '01', '20', 'CC', 237, 1234, '5', 45679, '9', '018', null, 250.25, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7353, '20', '20', 'CC', 356, 275, '1', 111, '2', null, null, 30.00, 'Pagamento 20', 'J', '11444777000161',
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7354, '21', '20', 'CC', 356, 275, '1', 112, '2', null, null, 40.00, 'Pagamento 21', 'J', '11444777000161',
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7355, '11', '98', null, null, null, null, null, null, null, 80.00, 80.00, 'Caixa FGTS', null, null,
     null, null, null, null, '85820000000800001810000000000000000000000000', 1, '0181', '01', '11.444.777/0001-61',
     'FGTS7955', null, null, null, null, null, null, null),
    (7356, '31', '98', null, 341, null, null, null, null, null, 35.00, 35.05, 'Cedente Boleto', null, null,
     1, 9999, '1000901234567890000000000', 9, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7357, '26', '98', null, null, null, null, null, null, null, null, 120.00, null, null, null,
     null, null, null, null, null, null, '1597', '01', '11444777000161', null, 'Frigorífico Modelo', '2027',
     '00123456789', 'SP', '7107', 'ABC1234', '0'),
    (7358, '16', '98', null, null, null, null, null, null, null, null, 500.00, null, null, null,
     null, null, null, null, null, null, '5952', '01', '11444777000161', null, 'Frigorífico Modelo', '28022027',
     null, null, null, null, null),
    (7361, '01', '20', 'CC', 237, 1234, '5', 45680, '9', '018', null, 60.00, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7362, '19', '98', null, null, null, null, null, null, null, null, 10.00, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7363, null, '20', 'CC', 237, 1234, '5', 45681, '9', '018', null, 10.00, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null))
   x(t, m, f, tc, b, ag, dag, cc, dcc, comp, vd, v, rs, tp, doc, dcb, fv, cl, ci, cb, fg, rc, tpc, idc, idf, nc, ex,
     ren, uf, mun, pl, par);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, tipo, situacao)
values (7351, 51, 1, 8103, date '2027-03-12', 'E', 'A'), (7352, 52, 1, 8103, date '2027-03-12', 'E', 'A'),
       (7353, 53, 1, 8103, date '2027-03-12', 'E', 'A'), (7354, 54, 1, 8103, date '2027-03-12', 'E', 'A');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, p, t, t
  from (values (7351, 7351), (7352, 7351), (7353, 7351), (7354, 7351), (7355, 7351), (7356, 7351), (7357, 7351),
               (7358, 7351), (7361, 7352), (7362, 7353), (7363, 7353)) x(t, p);
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (7351, 7351, 7202, 500.00, 'TRF 7351', 'Suprimento', '01', '01', '20', 'CC');
)");
}

using EnvioReal = EnvioRemessa<real::EscritorReal>;

std::vector<std::string> linhasReal(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

class RemessaRealTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaReal(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7351 and 7354");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_eletronico set retorno = null "
                            "where sequencial_pagamento between 7351 and 7354");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_transferencia set retorno = null where sequencial_pagamento = 7351");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 8103",
                            {pasta.string()});
    }
};

TEST_F(RemessaRealTest, WritesEveryRecordFamilyPayingTheGrossValuesAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    {
        EnvioReal envio(7351);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 2555.30);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 2555.30);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(7351), "E/PG050300");

    const std::vector<std::string> l = linhasReal(arquivo);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 241u) << "240 characters and CR";
        EXPECT_EQ(x.substr(0, 3), "356");
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(13, 1) : std::string()) + ' ';
    }
    ASSERT_EQ(tipos, "0 1 3A 3B 3A 3B 3A 3B 5 1 3A 3B 5 1 3A 3B 5 1 3O 3W 5 1 3N 5 1 3N 5 1 3J 5 9 ");
    EXPECT_EQ(l[0].substr(102, 30), "ABN AMRO REAL S.A.            ");
    EXPECT_EQ(l[0].substr(163, 3), "040");
    EXPECT_EQ(l[0].substr(32, 20), "02756001234PG       ");
    // The late credit: its gross value on its due date, the payee named on the instruction.
    EXPECT_EQ(l[1].substr(8, 8), "C2001030");
    EXPECT_EQ(l[2].substr(17, 3), "018");
    EXPECT_EQ(l[2].substr(43, 16), "FAVORECIDO CERTO");
    EXPECT_EQ(l[2].substr(93, 8), "09032027");
    EXPECT_EQ(l[2].substr(119, 15), "000000000100000");
    EXPECT_EQ(l[3].substr(195, 15), "000000000002000") << "the fine in segment B";
    // No payee on the instruction: the supplier, as a person.
    EXPECT_EQ(l[4].substr(43, 21), "MARIA APARECIDA SOUZA");
    EXPECT_EQ(l[5].substr(17, 15), "100000000003002");
    EXPECT_EQ(l[6].substr(73, 20), "T7351               ") << "the transfer's reference";
    EXPECT_EQ(l[8].substr(17, 24), "000008000000000000175025") << "1000.00 + 250.25 + 500.00";
    EXPECT_EQ(l[8].substr(59, 6), "000000");
    EXPECT_EQ(l[9].substr(8, 8), "C2020010") << "modality 20: version 010, segments A and B";
    EXPECT_EQ(l[13].substr(8, 8), "C2021030");
    EXPECT_EQ(l[17].substr(8, 8), "C9811010");
    // The licensing: the plate whole, "1" at 163.
    EXPECT_EQ(l[25].substr(154, 9), "ABC12340" "1");
    // The slip: the nominal at 100-114 and what is paid at 153-167.
    EXPECT_EQ(l[28].substr(99, 15), "000000000003500");
    EXPECT_EQ(l[28].substr(152, 15), "000000000003505");
    EXPECT_EQ(l[30].substr(17, 12), "000007000031") << "lots and every line";
}

// The file as written, answered by the bank simulator and read back by the Banco Real reader:
// every item once with what was paid, the transfer as a transfer.
TEST_F(RemessaRealTest, AWrittenFileAnsweredByTheBankReadsBackEveryItemOnce) {
    ui::ScriptedDialogs caixas;
    EnvioReal(7351).executa();
    const std::vector<std::string> itens =
        itensDoRetorno(pasta / "PG050300.REM", raiz / "PG050300.RET", retorno::VarianteCnab240::Real);
    EXPECT_EQ(itens, (std::vector<std::string>{"D7351:1000", "D7352:250,25", "TT7351:500", "D7353:30", "D7354:40",
                                               "D7355:80", "D7358:500", "D7357:120", "D7356:35,05"}));
}

// A cancelled run (municipal tax and an item without modality) leaves its lines; the next run
// checks the tax id by the setting and is not stopped by them.
TEST_F(RemessaRealTest, ValidationByTheModalityAndTheSupplierTaxId) {
    ui::ScriptedDialogs caixas;
    // The last run's lines (the log keeps every run's).
    const auto log = [] {
        return conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' "
                                    "order by linha) from orbek_fin.log_remessa_pagfor "
                                    "where sequencial_titulo_pagar between 7351 and 7369 and execucao = "
                                    "(select max(execucao) from orbek_fin.log_remessa_pagfor "
                                    "  where sequencial_titulo_pagar between 7351 and 7369)");
    };
    conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sequencial_titulo_pagar between 7351 and 7369");
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioReal(7353).executa(), SilentAbort);
    EXPECT_EQ(log(), "7362:Modalidade/Lançamento de pagamento inválida ou não preenchida! | "
                     "7363:Modalidade/Lançamento de pagamento inválida ou não preenchida!");

    sqlComoAdminRemessa("update orbek_mat.fornecedor set cgc = '22333444000199' where codigo_fornecedor = 3003;"
                        "update orbek.config_orbek set validar_cnpj_cpf = 1");
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioReal(7352).executa(), SilentAbort);
    EXPECT_EQ(situacaoRemessa(7352), "A/");
    EXPECT_TRUE(log().ends_with("7361:CNPJ 22333444000199 está inválido!")) << log();

    sqlComoAdminRemessa("update orbek.config_orbek set validar_cnpj_cpf = 0");
    EnvioReal(7352).executa();
    sqlComoAdminRemessa("update orbek.config_orbek set validar_cnpj_cpf = null;"
                        "update orbek_mat.fornecedor set cgc = '22333444000190' where codigo_fornecedor = 3003");
    EXPECT_EQ(situacaoRemessa(7352), "E/PG050300");
    EXPECT_EQ(caixas.texts().count(QStringLiteral("Envio do arquivo cancelado !")), 2);
}

TEST_F(RemessaRealTest, AnEmptyBatchKeepsNothing) {
    ui::ScriptedDialogs caixas;
    EnvioReal(7354).executa();
    EXPECT_EQ(caixas.texts(),
              QStringList{QString::fromUtf8("Problemas com o Header do arquivo, tente gerá-lo novamente!")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7354), "A/");
}

} // namespace
} // namespace orbek::test
