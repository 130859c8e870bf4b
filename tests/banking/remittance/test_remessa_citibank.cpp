// The Citibank writer end to end over the scripted double of the host's payment screens: the
// "PAY" records (sequences, the amount paid, the payee's digits, the Citibank-account rule, a title
// without a favoured party), the "TRL" count and total, the round trip of keys and amounts, the
// administrative cheque's branch check and an empty batch.
#include "banking/remittance/remessa_citibank.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/records/record_file.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Citibank account 8106, paid 12/03/2027:
//  780201: a credit "071" to a Bradesco account with a rebate of 10.00 and no favoured party
//          (780201), a credit to a Citibank account of a favoured company written with dots,
//          slash and hyphen (780202) and an administrative cheque "073" to branch 012 (780203);
//  780202: a cheque "073" without branch (780204) and a title without modality (780205);
//  780203: no item;
//  780204: a credit "071" (item 780206) and a TED "43" transfer to account 7202 whose key is the same
//          number, 780206.
void preparaCitibank() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, abatimento)
select t, 1, f, 'CT ' || t, 'M', timestamp '2027-03-01', timestamp '2027-03-12', timestamp '2027-03-12', v, a
  from (values (780201, 3003, 300.00, 10), (780202, 3005, 150.50, 0), (780203, 3001, 75.25, 0),
               (780204, 3001, 10.00, 0), (780205, 3001, 10.00, 0)) x(t, f, v, a);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor,
       razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, codigo_filial, valor)
select t, t, m, '01', b, ag, cc, fav, tpf, cnpj, fil, v
  from (values (780201, '071', 237, 1234, 45678, null, null, null, null, 300.00),
               (780202, '071', 745, 1, 20300011, 'Favorecido Citi Ltda', 'J', '12.345.678/0001-95', null, 150.50),
               (780203, '073', null, null, null, null, null, null, '012', 75.25),
               (780204, '073', null, null, null, null, null, null, null, 10.00),
               (780205, null, null, null, null, null, null, null, null, 10.00))
       x(t, m, b, ag, cc, fav, tpf, cnpj, fil, v);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (780201, 811, 1, 8106, date '2027-03-12'), (780202, 812, 1, 8106, date '2027-03-12'),
       (780203, 813, 1, 8106, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, case when t <= 780203 then 780201 else 780202 end, t, t from generate_series(780201, 780205) t;
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor)
values (780206, 1, 3003, 'CT 780206', 'M', timestamp '2027-03-01', timestamp '2027-03-12', timestamp '2027-03-12', 120.00);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor, valor)
values (780206, 780206, '071', '01', 237, 1234, 45678, 120.00);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (780204, 814, 1, 8106, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (780206, 780204, 780206, 780206);
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (780206, 780204, 7202, 300.00, 'TRF 780206', 'Suprimento', '01', '43', '01', 'CC');
)");
}

using EnvioCitibank = EnvioRemessa<citibank::EscritorCitibank>;

class RemessaCitibankTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaCitibank(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 780201 and 780204");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 8106",
                            {pasta.string()});
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    }
};

TEST_F(RemessaCitibankTest, WritesOnePayPerItemAndTheTrailerAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    const std::string antes = conexaoAdmin().valor(
        "select string_agg(sequencial_conta_corrente || ':' || coalesce(sequencial_paga_eletronico, 0), ',' "
        "order by sequencial_conta_corrente) from orbek_fin.parametro_pagamento_eletronico "
        "where sequencial_conta_corrente <> 8106");
    const std::string contaAntes = conexaoAdmin().valor(
        "select sequencial_paga_eletronico from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente = 8106");
    {
        EnvioCitibank envio(780201);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 525.75);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(780201), "E/PG050300");
    EXPECT_EQ(conexaoAdmin().valor("select sequencial_paga_eletronico from orbek_fin.parametro_pagamento_eletronico "
                                   "where sequencial_conta_corrente = 8106"),
              std::to_string(std::stoi(contaAntes) + 1));
    EXPECT_EQ(conexaoAdmin().valor(
                  "select string_agg(sequencial_conta_corrente || ':' || coalesce(sequencial_paga_eletronico, 0), ',' "
                  "order by sequencial_conta_corrente) from orbek_fin.parametro_pagamento_eletronico "
                  "where sequencial_conta_corrente <> 8106"),
              antes)
        << "no other account's counter moves";

    const records::ArquivoLido l(arquivo);
    ASSERT_EQ(l.quantidade(), 4u);
    EXPECT_TRUE(l.todasCrLf());
    for (std::size_t n = 1; n <= 3; ++n) EXPECT_EQ(l.bytes(n).size(), 600u) << n;
    EXPECT_EQ(l.bytes(4).size(), 100u);
    // A Bradesco account, no favoured party: the supplier's name and CNPJ; the amount is the gross
    // amount the trailer sums, not the gross plus the rebate.
    // No clearing code typed: zeros, never the payee's bank.
    EXPECT_EQ(l.campo(1, 1, 48), "PAY0760020304050270312000000000000780201" "00000002");
    EXPECT_EQ(l.campo(1, 49, 90), "22333444000190BRL" + std::string(10, ' ') + "000000000030000");
    EXPECT_EQ(l.campo(1, 157, 166), "0000000101");
    EXPECT_EQ(l.campo(1, 167, 200), "AGROPECUARIA RIO VERDE LTDA" + std::string(7, ' '));
    EXPECT_EQ(l.campo(1, 277, 301), "BARRA DO GARCAS" "MT" "78600000");
    EXPECT_EQ(l.campo(1, 313, 341), "2371234    000000000045678 01");
    EXPECT_EQ(l.campo(1, 434, 448), "000000000000000");
    // A Citibank account: no interbank fields, the account at 434-443.
    EXPECT_EQ(l.campo(2, 41, 62), "00000003" "12345678000195");
    EXPECT_EQ(l.campo(2, 167, 186), "FAVORECIDO CITI LTDA");
    EXPECT_EQ(l.campo(2, 313, 319), "0000000");
    EXPECT_EQ(l.campo(2, 324, 338), std::string(15, '0'));
    EXPECT_EQ(l.campo(2, 434, 445), "002030001101");
    // The administrative cheque with its branch; a CPF zero-filled to 14 digits.
    EXPECT_EQ(l.campo(3, 41, 62), "00000004" "00000000003001");
    EXPECT_EQ(l.campo(3, 446, 448), "012");
    // Trailer.
    EXPECT_EQ(l.campo(4, 1, 63), "TRL000000000000003000000000052575000000000000000000000000000003");

    // Round trip: every item read back by its key with its amount.
    std::map<std::string, std::string> lidos;
    for (std::size_t n = 1; n <= 3; ++n) lidos[l.campo(n, 26, 40)] = l.campo(n, 76, 90);
    std::string lido;
    for (const auto& [chave, valor] : lidos) lido += (lido.empty() ? "" : ",") + chave + ":" + valor;
    EXPECT_EQ(lido, conexaoAdmin().valor(
                        "select string_agg(lpad(i.sequencial_item_pagamento::bigint::text, 15, '0') || ':' || "
                        "lpad(round(m.valor * 100)::bigint::text, 15, '0'), ',' order by 1) "
                        "from orbek_fin.item_pagamento_eletronico i join orbek_fin.titulo_pagar_modalidade m "
                        "on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade "
                        "where i.sequencial_pagamento = 780201"));
}

TEST_F(RemessaCitibankTest, ACheckWithoutBranchAndAMissingModalityAreLogged) {
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioCitibank(780202).executa(), SilentAbort);
    EXPECT_EQ(conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar || ':' || observacao, '|' order by linha) "
                                   "from orbek_fin.log_remessa_pagfor"),
              "780204:Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!|"
              "780205:Modalidade de pagamento inválida ou não preenchida!");
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(780202), "A/");
}

// The file answered as the bank answers it (its CNAB 240 return, read by the generic reader): the
// item and the transfer of one number each come back to their own row, the transfer by the 9 its
// key carries in the file.
TEST_F(RemessaCitibankTest, AnItemAndATransferOfOneNumberComeBackEachToItsOwnRow) {
    ui::ScriptedDialogs caixas;
    EnvioCitibank(780204).executa();
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    const records::ArquivoLido l(arquivo);
    ASSERT_EQ(l.quantidade(), 3u);
    std::vector<std::string> documentos{l.campo(1, 26, 40), l.campo(2, 26, 40)};
    std::sort(documentos.begin(), documentos.end());
    EXPECT_EQ(documentos, (std::vector<std::string>{"000000000780206", "900000000780206"}));

    SimularRetornoCitibank(arquivo, raiz / "CITI.RET", RespostaCitibank{"12032027", {}});
    std::vector<std::string> itens = itensLidosDoRetorno(
        raiz / "CITI.RET", [](TF_Processar_Retorno& t) { retorno::LeRetornoCnab240(t, retorno::VarianteCnab240::Generica); });
    std::sort(itens.begin(), itens.end());
    EXPECT_EQ(itens, (std::vector<std::string>{"D000000000780206:120", "T000000000780206:300"}));
}

TEST_F(RemessaCitibankTest, AnEmptyBatchWritesNothing) {
    ui::ScriptedDialogs caixas;
    EnvioCitibank(780203).executa();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(780203), "A/");
}

} // namespace
} // namespace orbek::test
