// The Banco do Brasil writer end to end over the scripted double of the host's payment screens:
// the bank's checks (and no tax-id check), the lots of every record family with their sequences,
// counts and totals, the marking, the round trip through the bank simulator and the CNAB 240
// return reader, and a value that does not fit ending the run with nothing kept.
#include "banking/remittance/remessa_brasil.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/records/record.h"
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

// Batches on the Banco do Brasil account 7106, paid 12/03/2027:
//  7601: a lot 20/01 of two credits (7601 to bank 237, 7602 to bank 1) and a transfer (T7601),
//        a lot 98/11 of an FGTS bill (7603), a lot 98/18 of a DARF Simples (7605) and a lot 98/31
//        of a slip without a stored value, due 22/02/2025 (7604);
//  7602: one title per check of the bank (7611 to 7617) and a credit to a supplier whose tax id
//        is invalid (7618);
//  7603: a credit whose payee account does not fit its field (7621);
//  7604: no item.
void preparaBrasil() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select t, 1, f, n, 'M', v, v, x
  from (values (7601, 3001, 'RT 7601', timestamp '2027-03-12', 100.10), (7602, 3002, 'RT 7602', timestamp '2027-03-12', 250.25),
               (7603, 3003, 'FGTS 7603', timestamp '2027-03-12', 80.00), (7604, 3001, 'BOL 7604', timestamp '2025-02-22', 35.05),
               (7605, 3002, 'DAS 7605', timestamp '2027-03-12', 1234.56),
               (7611, 3001, 'T 7611', timestamp '2027-03-12', 1), (7612, 3001, 'T 7612', timestamp '2027-03-12', 1),
               (7613, 3001, 'T 7613', timestamp '2027-03-12', 1), (7614, 3001, 'T 7614', timestamp '2027-03-12', 1),
               (7615, 3001, 'T 7615', timestamp '2027-03-12', 1), (7616, 3001, 'T 7616', timestamp '2027-03-12', 1),
               (7617, 3001, 'T 7617', timestamp '2027-03-12', 1), (7618, 3004, 'T 7618', timestamp '2027-03-12', 1),
               (7621, 3001, 'T 7621', timestamp '2027-03-12', 1)) x(t, f, n, v, x);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor, codigo_compensacao, valor_documento, valor, campo_livre,
       codigo_indice, codigo_barra_boleto, pagamento_fgts, codigo_receita_tributo, tipo_contribuinte, id_contribuinte,
       id_fgts, numero_lacre_conect_social, digito_lacre_conect_social, nome_contribuinte, exercicio,
       valor_receita_bruta_acumulada)
select t, t, m, f, tc, b, ag, dag, cc, dcc, comp, vd, v, cl, ci, cb, fg, rc, tpc, idc, idf, lac, dlac, nc, ex, rb
  from (values
    (7601, '01', '20', 'CC', 237, 1234, '5', 45678, '9', '700', null, 100.10, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7602, '01', '20', 'CC', 1, 3325, '7', 556677, '8', null, null, 250.25, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7603, '11', '98', null, null, null, null, null, null, null, 80.00, 80.00, null, null,
     '85820000000800001810000000000000000000000000', 1, '0181', '01', '11.444.777/0001-61', 'FGTS7603', '123456', '7',
     null, null, null),
    (7604, '31', '98', null, 341, null, null, null, null, null, 0, 35.05, '1000901234567890000000000', 9, null, null, null,
     null, null, null, null, null, null, null, null),
    (7605, '18', '98', null, null, null, null, null, null, null, null, 1234.56, null, null, null, null, '6106', '01',
     '11444777000161', null, null, null, 'Frigorífico Modelo', '28022027', 100000.00),
    (7611, '04', '20', 'CC', 1, 3325, '7', 556677, '8', null, null, 1, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7612, '05', '20', 'PP', 1, 3325, '7', 556677, '8', null, null, 1, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7613, '31', '20', null, 341, null, null, null, null, null, 1, 1, '1000901234567890000000000', 9, null, null, null, null, null, null, null, null, null, null, null),
    (7614, '30', '98', null, 1, null, null, null, null, null, 1, 1, null, 9, null, null, null, null, null, null, null, null, null, null, null),
    (7615, '18', '98', null, null, null, null, null, null, null, null, 1, null, null, null, null, '6106', '01', '1', null, null, null, 'X', '28022027', null),
    (7616, '01', null, 'CC', 1, 3325, '7', 556677, '8', null, null, 1, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7617, '99', '98', 'CC', 1, 3325, '7', 556677, '8', null, null, 1, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7618, '01', '20', 'CC', 1, 3325, '7', 556677, '8', null, null, 1, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7621, '01', '20', 'CC', 237, 1234, '5', 1234567890123, '9', '700', null, 1, null, null, null, null, null, null, null, null, null, null, null, null, null))
   x(t, m, f, tc, b, ag, dag, cc, dcc, comp, vd, v, cl, ci, cb, fg, rc, tpc, idc, idf, lac, dlac, nc, ex, rb);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, tipo, situacao)
values (7601, 61, 1, 7106, date '2027-03-12', 'E', 'A'), (7602, 62, 1, 7106, date '2027-03-12', 'E', 'A'),
       (7603, 63, 1, 7106, date '2027-03-12', 'E', 'A'), (7604, 64, 1, 7106, date '2027-03-12', 'E', 'A');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, p, t, t
  from (values (7601, 7601), (7602, 7601), (7603, 7601), (7604, 7601), (7605, 7601), (7611, 7602), (7612, 7602),
               (7613, 7602), (7614, 7602), (7615, 7602), (7616, 7602), (7617, 7602), (7618, 7602), (7621, 7603)) x(t, p);
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (7601, 7601, 7202, 500.00, 'TRF 7601', 'Suprimento', '01', '01', '20', 'CC');
)");
}

using EnvioBrasil = EnvioRemessa<brasil::EscritorBrasil>;

std::vector<std::string> linhasBrasil(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

class RemessaBrasilTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaBrasil(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7601 and 7604");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_eletronico set retorno = null "
                            "where sequencial_pagamento between 7601 and 7604");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_transferencia set retorno = null where sequencial_pagamento = 7601");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 7106",
                            {pasta.string()});
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    }
};

TEST_F(RemessaBrasilTest, WritesEveryRecordFamilyInItsLotWithCountsAndTotalsAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    {
        EnvioBrasil envio(7601);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 2199.96);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 2199.96) << "the value check compares what was written";
        EXPECT_EQ(envio.senha.RegistrosGerados, 21);
        EXPECT_EQ(envio.senha.RegistrosControle, 10);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(7601), "E/PG050300");

    const std::vector<std::string> l = linhasBrasil(arquivo);
    ASSERT_EQ(l.size(), 21u);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 241u) << "240 characters and CR";
        EXPECT_EQ(x.substr(0, 3), "001");
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(13, 1) : std::string()) + ' ';
    }
    EXPECT_EQ(tipos, "0 1 3A 3B 3A 3B 3A 3B 5 1 3O 3W 5 1 3N 5 1 3J 3J 5 9 ");
    // The credit lot: sequences 1 to 2n, count 2n + 2, its total.
    std::string sequencias;
    for (int i = 2; i <= 7; ++i) sequencias += l[i].substr(8, 5) + ' ';
    EXPECT_EQ(sequencias, "00001 00002 00003 00004 00005 00006 ");
    EXPECT_EQ(l[1].substr(8, 8), "C2001020");
    EXPECT_EQ(l[8].substr(17, 24), "000008000000000000085035");  // 100.10 + 250.25 + 500.00
    EXPECT_EQ(l[2].substr(17, 3), "700");
    EXPECT_EQ(l[4].substr(17, 3), "000") << "payee at Banco do Brasil";
    EXPECT_EQ(l[6].substr(73, 20), "T7601               ") << "the transfer's reference";
    // The FGTS bill: O then W with consecutive sequences.
    EXPECT_EQ(l[10].substr(8, 5) + l[11].substr(8, 5), "0000100002");
    EXPECT_EQ(l[11].substr(200, 16), "FGTS7603        ");
    // The DARF Simples: 1234.56 on 100000.00.
    EXPECT_EQ(l[14].substr(157, 7), "0000123");
    // The slip due 22/02/2025 without a stored value: the factor rolled over to 1000.
    EXPECT_EQ(l[17].substr(17, 3) + l[17].substr(22, 4), "3411000");
    EXPECT_EQ(l[19].substr(59, 6), "000000") << "debit notice of a slip lot";
    EXPECT_EQ(l[20].substr(17, 12), "000004000021") << "lots and every line";
    EXPECT_EQ(l[0].substr(32, 20), "0000123450126       ");
}

// The file as written, answered by the bank simulator and read back by the CNAB 240 return reader:
// every item once with its amount, the transfer as a transfer.
TEST_F(RemessaBrasilTest, AWrittenFileAnsweredByTheBankReadsBackEveryItemOnce) {
    ui::ScriptedDialogs caixas;
    EnvioBrasil(7601).executa();
    const std::vector<std::string> itens =
        itensDoRetorno(pasta / "PG050300.REM", raiz / "PG050300.RET", retorno::VarianteCnab240::Generica);
    // A/B, O/W, N and J/J-52, in file order; the transfer reads back as the transfer, not as item 7601.
    EXPECT_EQ(itens, (std::vector<std::string>{"D7601:100,1", "D7602:250,25", "T7601:500", "D7603:80",
                                               "D7605:1234,56", "D7604:35,05"}));
}

TEST_F(RemessaBrasilTest, ValidationLogsTheBanksChecksAndNoTaxId) {
    ui::ScriptedDialogs caixas;
    const std::string cgc3004 = conexaoAdmin().valor("select cgc from orbek_mat.fornecedor where codigo_fornecedor = 3004");
    sqlComoAdminRemessa("update orbek_mat.fornecedor set cgc = '123.456.789-00' where codigo_fornecedor = 3004;"
                        "update orbek.config_orbek set validar_cnpj_cpf = 1");
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioBrasil(7602).executa(), SilentAbort);
    sqlComoAdminRemessa("update orbek.config_orbek set validar_cnpj_cpf = null");
    conexaoAdmin().exec("update orbek_mat.fornecedor set cgc = $1 where codigo_fornecedor = 3004", {cgc3004});
    EXPECT_EQ(conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' order by linha) "
                                   "from orbek_fin.log_remessa_pagfor"),
              "7611:Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)! | "
              "7612:Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)! | "
              "7613:Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)! | "
              "7614:Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)! | "
              "7615:O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18! | "
              "7616:\"Tipo de Serviço\" inválido ou não preenchido! | "
              "7617:Modalidade de pagamento inválida ou não preenchida!");
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7602), "A/");
}

// A value that does not fit its field ends the run at once: no re-check, no message, no file, and
// the batch stays approved. A batch without items gets a file the re-check refuses, and nothing kept.
TEST_F(RemessaBrasilTest, AWriteErrorOrAnEmptyBatchKeepsNothing) {
    ui::ScriptedDialogs caixas;
    EXPECT_THROW(EnvioBrasil(7603).executa(), records::ErroCampo);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7603), "A/");

    EnvioBrasil(7604).executa();
    EXPECT_EQ(caixas.texts(),
              QStringList{QString::fromUtf8("Problemas com o Header do arquivo, tente gerá-lo novamente!")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7604), "A/");
}

} // namespace
} // namespace orbek::test
