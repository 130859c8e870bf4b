// The HSBC writer end to end over the scripted double of the host's payment screens: the lots of
// credits, DOCs, social-security tax and slips with their segments, one sequence per title, the
// counts and sums (what each title pays), the validation's messages, an empty batch, and the round
// trip of credits, a transfer, the tax and a slip through the bank simulator and the CNAB 240
// return reader.
#include "banking/remittance/remessa_hsbc.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"
#include "tests/support/simulador_pagamento_banco.h"
#include "platform/db/value.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the HSBC account 8104, paid 12/03/2027 (titles due 09/03 are three days late):
//  7851: lot 01/01 a credit of 12.50 to an HSBC account whose digit is "65" (7851) and a transfer
//        of 300.00 to Bradesco (T7851); 01/03 a DOC to Bradesco (7854); 01/34 two social-security
//        payments, one late without expenses (7852), one late with expenses (7853); 20/31 a slip
//        paid late with a discount still in time (7855);
//  7852: a title without service type (7861), a slip to HSBC without wallet (7862), a DOC to HSBC
//        without agency nor our number (7863), a modality HSBC has no records for (7864), an
//        HSBC cheque without agency (7865);
//  7853: no item.
void preparaHsbc() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, despesas, multa, mora_diaria,
                                    desconto, data_desconto, tipo_desconto)
select t, 1, 3003, n, 'M', v, v, x, dp, m, md, d, dd, 'V'
  from (values (7851, 'HS 7851', date '2027-03-12', 12.50, 0, 0, 0, 0, null::date),
               (7852, 'INSS 7852', date '2027-03-09', 1000.00, 0, 20.00, 0.50, 0, null),
               (7853, 'INSS 7853', date '2027-03-09', 500.00, 5.00, 7.00, 0.50, 0, null),
               (7854, 'DOC 7854', date '2027-03-12', 200.00, 0, 0, 0, 0, null),
               (7855, 'BOL 7855', date '2027-03-09', 490.00, 0, 6.00, 1.00, 10.00, date '2027-03-15'),
               (7861, 'HS 7861', date '2027-03-12', 10.00, 0, 0, 0, 0, null),
               (7862, 'HS 7862', date '2027-03-12', 10.00, 0, 0, 0, 0, null),
               (7863, 'HS 7863', date '2027-03-12', 10.00, 0, 0, 0, 0, null),
               (7864, 'HS 7864', date '2027-03-12', 10.00, 0, 0, 0, 0, null),
               (7865, 'HS 7865', date '2027-03-12', 10.00, 0, 0, 0, 0, null))
       x(t, n, v, x, dp, m, md, d, dd);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor,
       digito_conta_fornecedor, valor, valor_documento, digito_codigo_barra, fator_vencimento, campo_livre, carteira,
       nosso_numero, id_parametro_pagamento_inss)
select t, t, m, f, b, ag, cc, dcc, v, vd, dcb, fv, cl, ca, nn, inss
  from (values
    (7851, '01', '01', 399, 1402, 99887, '65', 12.50, null, null, null, null, null::double precision, null::text, null::bigint),
    (7852, '34', '01', 399, null, null, null, 1000.00, null, null, null, null, null, null, 801),
    (7853, '34', '01', 399, null, null, null, 500.00, null, null, null, null, null, null, 801),
    (7854, '03', '01', 237, 1234, 45678, '9', 200.00, null, null, null, null, null, null, null),
    (7855, '31', '20', 341, null, null, null, 490.00, 500.00, 7, 1234, '1000901234567890000000000', null, null, null),
    (7861, '01', null, 399, 1402, 99887, '6', 10.00, null, null, null, null, null, null, null),
    (7862, '31', '20', 399, 1402, 99887, '6', 10.00, 10.00, 5, 1234, '1000901234567890000000000', null, null, null),
    (7863, '03', '01', 399, null, 99887, '6', 10.00, null, null, null, null, null, null, null),
    (7864, '41', '01', 237, 1234, 45678, '9', 10.00, null, null, null, null, null, null, null),
    (7865, '02', '01', 399, null, null, null, 10.00, null, null, null, null, null, null, null))
   x(t, m, f, b, ag, cc, dcc, v, vd, dcb, fv, cl, ca, nn, inss);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, tipo, situacao)
values (7851, 51, 1, 8104, date '2027-03-12', 'E', 'A'), (7852, 52, 1, 8104, date '2027-03-12', 'E', 'A'),
       (7853, 53, 1, 8104, date '2027-03-12', 'E', 'A');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, p, t, t
  from (values (7851, 7851), (7852, 7851), (7853, 7851), (7854, 7851), (7855, 7851),
               (7861, 7852), (7862, 7852), (7863, 7852), (7864, 7852), (7865, 7852)) x(t, p);
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (7851, 7851, 7202, 300.00, 'TRF 7851', 'Suprimento', '01', '01', '01', 'CC');
)");
}

using EnvioHsbc = EnvioRemessa<hsbc::EscritorHsbc>;

std::vector<std::string> linhasHsbc(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        EXPECT_TRUE(!l.empty() && l.back() == '\r') << "every record ends with CR LF";
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

// The one file in the folder.
fs::path arquivoHsbc(const fs::path& pasta) {
    std::vector<fs::path> achados;
    for (const auto& e : fs::directory_iterator(pasta)) achados.push_back(e.path());
    EXPECT_EQ(achados.size(), 1u);
    return achados.empty() ? fs::path() : achados.front();
}

double contadorHsbc(int conta) {
    return orbek::db::leadingNumber(conexaoAdmin().valor("select coalesce(sequencial_paga_eletronico, 0) "
                                          "from orbek_fin.parametro_pagamento_eletronico "
                                          "where sequencial_conta_corrente = " + std::to_string(conta))).value();
}

class RemessaHsbcTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaHsbc(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7851 and 7853");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_eletronico set retorno = null "
                            "where sequencial_pagamento between 7851 and 7853");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_transferencia set retorno = null where sequencial_pagamento = 7851");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 8104",
                            {pasta.string()});
    }
};

TEST_F(RemessaHsbcTest, WritesEveryLotWithOneSequencePerTitleAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    const double contador = contadorHsbc(8104), outraConta = contadorHsbc(8102);
    {
        EnvioHsbc envio(7851);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 2502.50);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 2502.50);
    }
    const fs::path arquivo = arquivoHsbc(pasta);
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(7851), "E/" + arquivo.stem().string());
    // The counter rises on the batch's account only.
    EXPECT_EQ(contadorHsbc(8104), contador + 1);
    EXPECT_EQ(contadorHsbc(8102), outraConta);

    const std::vector<std::string> l = linhasHsbc(arquivo);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 240u) << x;
        EXPECT_EQ(x.substr(0, 3), "399");
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(8, 5) + x.substr(13, 1) : std::string()) + ' ';
    }
    ASSERT_EQ(tipos, "0 1 300001A 300001B 300002A 300002B 5 "                          // 01/01
                     "1 300001A 300001B 5 "                                            // 01/03
                     "1 300001A 300001B 300001D 300002A 300002B 300002D 5 "            // 01/34
                     "1 300001J 5 9 ");                                                // 20/31
    EXPECT_EQ(l[0].substr(163, 14), "02001600CPGY2K");
    EXPECT_EQ(l[0].substr(32, 6), "399555");
    EXPECT_EQ(l[0].substr(58, 13), "000001234567" "8") << "the account and the last character of its digit";
    EXPECT_EQ(l[1].substr(9, 4), "0101");
    // The credit: the payee's two-character digit splits, its first character joining the account.
    // No clearing code typed: blanks, never the payee's bank.
    EXPECT_EQ(l[2].substr(17, 26), "   399" "01402" " " "000000998876" "5 ");
    EXPECT_EQ(l[2].substr(101, 3), "R$ ");
    EXPECT_EQ(l[2].substr(121, 13), "0000000001250");
    EXPECT_EQ(l[3].substr(117, 10), "78600000MT");
    // The transfer pays its VALOR_BRUTO.
    EXPECT_EQ(l[4].substr(121, 13), "0000000030000");
    EXPECT_EQ(l[6].substr(17, 24), "000006   000000000031250");
    EXPECT_EQ(l[10].substr(17, 24), "000004   000000000020000");
    // The tax: A pays the gross amount, D splits it; late without expenses the fine and the late
    // interest, with expenses the expenses and the fine.
    EXPECT_EQ(l[12].substr(121, 13), "0000000100000");
    const std::string cnpj = conexaoAdmin().valor(
        "select lpad(regexp_replace(cgc, '[^0-9]', '', 'g'), 14, '0') from orbek_mat.fornecedor where codigo_fornecedor = 3003");
    EXPECT_EQ(l[14].substr(39, 69), cnpj + "2100" "032027" "000000000097850" + std::string(15, '0') +
                                        "000000000002150");
    EXPECT_EQ(l[17].substr(63, 45), "000000000048800" + std::string(15, '0') + "000000000001200");
    EXPECT_EQ(l[18].substr(17, 24), "000008   000000000150000") << "2 + 3 x titles";
    // The slip: deductions shown, interest zero, nominal = value - additions + deductions.
    EXPECT_EQ(l[20].substr(101, 13), "0000000049100");
    EXPECT_EQ(l[20].substr(116, 13), "0000000001000");
    EXPECT_EQ(l[20].substr(131, 13), "0000000000000");
    EXPECT_EQ(l[20].substr(154, 13), "0000000049000");
    EXPECT_EQ(l[21].substr(17, 40), "000003   000000000049000 000000000000000");
    EXPECT_EQ(l[22].substr(3, 26), "99999         000004000023");
}

// The file, past the re-check, answered by the bank simulator and read back by the CNAB 240 reader.
TEST_F(RemessaHsbcTest, CreditsTaxAndSlipsReadBackWithWhatWasPaid) {
    ui::ScriptedDialogs caixas;
    EnvioHsbc(7851).executa();
    const fs::path arquivo = arquivoHsbc(pasta);
    const std::vector<std::string> itens =
        itensDoRetorno(arquivo, raiz / "HSBC.RET", retorno::VarianteCnab240::Generica);
    // What each line paid comes back, the transfer (300) too: its key is marked "T" in the file,
    // so the reader takes it for a transfer, not for a repetition of the first item.
    std::string pagos;
    for (const std::string& i : itens) pagos += i.substr(i.find(':') + 1) + ' ';
    EXPECT_EQ(pagos, "12,5 300 200 1000 500 490 ");
}

TEST_F(RemessaHsbcTest, TheValidationNamesEveryFault) {
    ui::ScriptedDialogs caixas;
    conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sequencial_titulo_pagar between 7851 and 7869");
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioHsbc(7852).executa(), SilentAbort);
    EXPECT_EQ(conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' "
                                   "order by linha) from orbek_fin.log_remessa_pagfor "
                                   "where sequencial_titulo_pagar between 7851 and 7869"),
              "7861:\"Tipo de Serviço\" inválido ou não preenchido! | "
              "7862:O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31! | "
              "7863:Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente! | "
              "7863:O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31! | "
              "7864:Modalidade de pagamento inválida ou não preenchida! | "
              "7865:Verifique a Agencia e dígito da Agência!");
    EXPECT_EQ(situacaoRemessa(7852), "A/");
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(caixas.texts().contains(QStringLiteral("Envio do arquivo cancelado !")));
}

TEST_F(RemessaHsbcTest, AnEmptyBatchKeepsNothing) {
    ui::ScriptedDialogs caixas;
    EnvioHsbc(7853).executa();
    EXPECT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7853), "A/");
}

} // namespace
} // namespace orbek::test
