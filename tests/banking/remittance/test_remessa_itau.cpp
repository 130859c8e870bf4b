// The Itaú writer end to end over the scripted double of the host's payment screens: the lots of
// every record family with their segments, sequences, counts and totals (what is paid), the tax lot
// trailers, the validation's messages, a value that does not fit stopping the run before anything
// is kept, an empty batch keeping nothing, and the round trip of credits, a transfer and a slip
// through the bank simulator and the CNAB 240 return reader.
#include "banking/remittance/remessa_itau.h"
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

// Batches on the Itaú account 8102, paid 12/03/2027 (titles due 09/03 are three days late):
//  7771: lot 20/01 a credit to an Itaú account (7771) and a transfer to Bradesco (T7771); 20/41 a
//        TED (7772); 20/45 a PIX transfer by random key (7773); 20/47 a PIX by QR code (7774);
//        98/13 a bill (7776); 98/17 a late GPS (7777); 98/18 a DARF Simples at 3.5 % (7781);
//        98/22 a GARE (7782); 98/25 two IPVA, one with a discount (7778, 7779); 98/27 a DPVAT
//        (7780); 98/31 a slip with a discount before its due date (7775);
//  7772: a bill without its typed line (7791), a title without service type (7792), a form the
//        file has no records for (7793), a DARF Simples without gross revenue (7794);
//  7773: a PIX by QR code whose code has 78 characters (7795);
//  7774: no item.
void preparaItau() {
    sqlComoAdminRemessa(R"(
update orbek_mat.fornecedor set fone = '(65) 3321-7788' where codigo_fornecedor = 3003;
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
                                    data_desconto, tipo_desconto)
select t, 1, f, n, 'M', v, v, x, m, md, d, dd, 'V'
  from (values (7771, 3001, 'IT 7771', date '2027-03-12', 1000.00, 0, 0, 0, null::date),
               (7772, 3003, 'IT 7772', date '2027-03-12', 250.25, 0, 0, 0, null),
               (7773, 3002, 'IT 7773', date '2027-03-12', 80.00, 0, 0, 0, null),
               (7774, 3003, 'IT 7774', date '2027-03-12', 45.00, 0, 0, 0, null),
               (7775, 3003, 'BOL 7775', date '2027-03-20', 490.00, 0, 0, 10.00, date '2027-03-15'),
               (7776, 3003, 'LUZ 7776', date '2027-03-12', 310.40, 0, 0, 0, null),
               (7777, 3003, 'GPS 7777', date '2027-03-09', 1000.00, 20.00, 0.50, 0, null),
               (7778, 3003, 'IPVA 7778', date '2027-03-20', 1500.00, 0, 0, 75.00, date '2027-03-20'),
               (7779, 3003, 'IPVA 7779', date '2027-03-12', 900.00, 0, 0, 0, null),
               (7780, 3003, 'DPVAT 7780', date '2027-03-12', 105.65, 0, 0, 0, null),
               (7781, 3003, 'SN 7781', date '2027-03-12', 992.50, 0, 0, 0, null),
               (7782, 3003, 'GARE 7782', date '2027-03-12', 600.00, 0, 0, 0, null),
               (7791, 3003, 'IT 7791', date '2027-03-12', 10.00, 0, 0, 0, null),
               (7792, 3003, 'IT 7792', date '2027-03-12', 10.00, 0, 0, 0, null),
               (7793, 3003, 'IT 7793', date '2027-03-12', 10.00, 0, 0, 0, null),
               (7794, 3003, 'IT 7794', date '2027-03-12', 10.00, 0, 0, 0, null),
               (7795, 3003, 'IT 7795', date '2027-03-12', 10.00, 0, 0, 0, null))
       x(t, f, n, v, x, m, md, d, dd);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor,
       digito_conta_fornecedor, valor, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido,
       tipo_chave, chave_pix, pix_qrcode, codigo_ispb, linha_digitavel_boleto, valor_documento, digito_codigo_barra,
       fator_vencimento, campo_livre, codigo_indice, nome_contribuinte, codigo_receita_tributo, tipo_contribuinte,
       id_contribuinte, exercicio, valor_receita_bruta_acumulada, id_parametro_pagamento_inss, inscricao_estadual,
       renavam, unidade_federativa, codigo_municipio, placa, numero_parcela_notificacao, valor_honorario)
select t, t, m, f, b, ag, cc, dcc, v, rs, tp, doc, tch, ch, qr, ispb, ld, vd, dcb, fv, cl, ci, nc, rc, tc, idc, ex, rb,
       inss, ie, ren, uf, mun, pl, par, hon
  from (values
    (7771, '01', '20', 341, 911, 45678, '9', 1000.00, 'Favorecido Itaú', 'J', '11444777000161', null, null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7772, '41', '20', 237, 1234, 98765, '1X', 250.25, 'Favorecido Bradesco', 'J', '11444777000161', null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
     null),
    (7773, '45', '20', null, null, null, null, 80.00, 'Pecuarista Pix', 'F', '11144477735', '04',
     '7d9f0335-8dcc-4054-9bf9-0dbd61440096', null, '60701190', null, null, null, null, null, null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null),
    (7774, '47', '20', 341, 911, 45678, '9', 45.00, 'Loja QR', 'J', '11444777000161', '01', '+5565999887766',
     '00020126330014br.gov.bcb.pix0111119999887766', '60701190', null, null, null, null, null, null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null),
    (7775, '31', '98', 1, null, null, null, 490.00, 'Cedente Boleto', 'J', '11444777000161', null, null, null, null,
     null, 500.00, 9, 1234, '1000901234567890000000000', 9, null, null, null, null, null, null, null, null, null,
     null, null, null, null, null),
    (7776, '13', '98', null, null, null, null, 310.40, null, null, null, null, null, null, null,
     '836500000036104001380005000000007773603120270005', null, null, null, null, null, 'Energética Mato Grosso',
     null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7777, '17', '98', null, null, null, null, 1000.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', null, null, '11444777000161', '022027', null, 801, null, null, null, null, null,
     null, null),
    (7778, '25', '98', null, null, null, null, 1500.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', null, '2', '11444777000161', '2027', null, null, null, '00123456789', 'MT',
     '9067', 'QAB1234', '0', null),
    (7779, '25', '98', null, null, null, null, 900.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', null, '2', '11444777000161', '2027', null, null, null, '00123456790', 'MT',
     '9067', 'QAB1235', '0', null),
    (7780, '27', '98', null, null, null, null, 105.65, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', null, '2', '11444777000161', '2027', null, null, null, '00123456789', 'MT',
     '9067', 'QAB1234', '0', null),
    (7781, '18', '98', null, null, null, null, 992.50, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', '6106', '2', '11444777000161', '28022027', 28357.14, null, null, null, null,
     null, null, null, null),
    (7782, '22', '98', null, null, null, null, 600.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', '0462', '2', '11444777000161', '022027', null, null, '123.456.789.012', null,
     null, null, null, '1', 15.00),
    (7791, '13', '98', null, null, null, null, 10.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Sem linha', null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7792, '01', null, 341, 911, 45678, '9', 10.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7793, '99', '20', 341, 911, 45678, '9', 10.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (7794, '18', '98', null, null, null, null, 10.00, null, null, null, null, null, null, null, null, null, null, null,
     null, null, 'Frigorífico Modelo', '6106', '2', '11444777000161', '28022027', null, null, null, null, null, null,
     null, null, null),
    (7795, '47', '20', 341, 911, 45678, '9', 10.00, 'Loja QR', 'J', '11444777000161', '01', '+5565999887766',
     repeat('Q', 78), '60701190', null, null, null, null, null, null, null, null, null, null, null, null, null, null,
     null, null, null, null, null, null))
   x(t, m, f, b, ag, cc, dcc, v, rs, tp, doc, tch, ch, qr, ispb, ld, vd, dcb, fv, cl, ci, nc, rc, tc, idc, ex, rb, inss,
     ie, ren, uf, mun, pl, par, hon);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, tipo, situacao)
values (7771, 71, 1, 8102, date '2027-03-12', 'E', 'A'), (7772, 72, 1, 8102, date '2027-03-12', 'E', 'A'),
       (7773, 73, 1, 8102, date '2027-03-12', 'E', 'A'), (7774, 74, 1, 8102, date '2027-03-12', 'E', 'A');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, p, t, t
  from (values (7771, 7771), (7772, 7771), (7773, 7771), (7774, 7771), (7775, 7771), (7776, 7771), (7777, 7771),
               (7778, 7771), (7779, 7771), (7780, 7771), (7781, 7771), (7782, 7771),
               (7791, 7772), (7792, 7772), (7793, 7772), (7794, 7772), (7795, 7773)) x(t, p);
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (7771, 7771, 7202, 500.00, 'TRF 7771', 'Suprimento', '01', '01', '20', 'CC');
)");
}

using EnvioItau = EnvioRemessa<itau::EscritorItau>;

std::vector<std::string> linhasItau(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

class RemessaItauTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaItau(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7771 and 7774");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_eletronico set retorno = null "
                            "where sequencial_pagamento between 7771 and 7774");
        conexaoAdmin().exec("update orbek_fin.item_pagamento_transferencia set retorno = null where sequencial_pagamento = 7771");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 8102",
                            {pasta.string()});
    }
};

TEST_F(RemessaItauTest, WritesEveryRecordFamilyInItsLotAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    {
        EnvioItau envio(7771);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 7773.80);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 7773.80);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(7771), "E/PG050300");

    const std::vector<std::string> l = linhasItau(arquivo);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 240u) << x;
        EXPECT_EQ(x.substr(0, 3), "341");
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(13, 1) : std::string()) + ' ';
    }
    ASSERT_EQ(tipos, "0 1 3A 3B 3A 3B 5 1 3A 3B 5 1 3A 3B 5 1 3A 3B 3J 3J 5 "   // 20/01, 20/41, 20/45, 20/47
                     "1 3O 5 1 3N 3B 5 1 3N 3B 5 1 3N 3B 5 1 3N 3B 3N 3B 5 "    // 13, 17, 18, 22, 25
                     "1 3N 3B 5 1 3J 3J 3B 5 9 ");                              // 27, 31
    EXPECT_EQ(l[0].substr(14, 3), "080");
    EXPECT_EQ(l[0].substr(102, 30), "BANCO ITAU SA                 ");
    EXPECT_EQ(l[1].substr(8, 8), "C2001040");
    // The credit to Itaú, then the transfer to Bradesco with its own payment number.
    EXPECT_EQ(l[2].substr(8, 35), "00001A000000341" "00911" " " "0000000" "45678" " 9");
    EXPECT_EQ(l[2].substr(101, 3), "009");
    EXPECT_EQ(l[2].substr(119, 15), "000000000100000");
    EXPECT_EQ(l[4].substr(8, 5), "00003") << "the sequence counts the B";
    EXPECT_EQ(l[4].substr(20, 23), "237" "01234" " " "000000098765" " 1");
    EXPECT_EQ(l[4].substr(73, 20), "T7771               ");
    EXPECT_EQ(l[6].substr(17, 42), "000006" "000000000000150000" + std::string(18, '0'));
    // The TED: twelve-digit account and two check characters; the lot numbers its records from 1.
    EXPECT_EQ(l[8].substr(8, 35), "00001A000000237" "01234" " " "000000098765" "1X");
    // The PIX transfer: clearing 009, no account, the ISPB; the key in its own case.
    EXPECT_EQ(l[12].substr(17, 26), "009" + std::string(23, ' '));
    EXPECT_EQ(l[12].substr(104, 15), "60701190" "04" "00000");
    EXPECT_EQ(l[13].substr(14, 3), "04 ");
    EXPECT_EQ(l[13].substr(127, 36), "7d9f0335-8dcc-4054-9bf9-0dbd61440096");
    // The PIX by QR code: A, B, J with a barcode of zeros, J-52 with the code and the key.
    EXPECT_EQ(l[18].substr(17, 44), std::string(44, '0'));
    EXPECT_EQ(l[19].substr(8, 11), "00004J00052");
    EXPECT_EQ(l[19].substr(131, 44), "00020126330014br.gov.bcb.pix0111119999887766");
    EXPECT_EQ(l[19].substr(208, 14), "+5565999887766");
    EXPECT_EQ(l[20].substr(17, 42), "000006" "000000000000004500" + std::string(18, '0'));
    // The bill: its typed line, the payee in upper case without accents, its trailer's two totals.
    EXPECT_EQ(l[22].substr(17, 48), "836500000036104001380005000000007773603120270005");
    EXPECT_EQ(l[22].substr(65, 30), "ENERGETICA MATO GROSSO        ");
    EXPECT_EQ(l[22].substr(121, 15), "000000000031040");
    EXPECT_EQ(l[23].substr(17, 39), "000003" "000000000000031040" "000000000031040");
    // The late GPS: INSS = collected - other entities; the trailer's other entities are theirs.
    EXPECT_EQ(l[25].substr(17, 82), "01" "2100" "022027" "11444777000161" "00000000097850" "00000000002150" +
                                        std::string(14, '0') + "00000000100000");
    EXPECT_EQ(l[27].substr(17, 62), "000004" "00000000097850" "00000000002150" + std::string(14, '0') +
                                        "00000000100000");
    // The DARF Simples at 3.5 %.
    EXPECT_EQ(l[29].substr(46, 13), "002835714" "0350");
    // The GARE's B: the supplier's telephone and the fee.
    EXPECT_EQ(l[34].substr(127, 39), "6533217788 " + std::string(14, '0') + "00000000001500");
    // The IPVA lot: the discount of 7778 in 81-94, summed in the trailer's 38-51.
    EXPECT_EQ(l[37].substr(66, 42), "00000000157500" "00000000007500" "00000000150000");
    EXPECT_EQ(l[41].substr(17, 62), "000006" "00000000247500" "00000000007500" + std::string(14, '0') +
                                        "00000000240000");
    EXPECT_EQ(l[43].substr(17, 2), "08");
    // The slip: a discount before its due date; nominal - discounts + additions = paid.
    EXPECT_EQ(l[47].substr(99, 45), "000000000050000" "000000000001000" + std::string(15, '0'));
    EXPECT_EQ(l[47].substr(152, 15), "000000000049000");
    EXPECT_EQ(l[48].substr(17, 2), "52");
    EXPECT_EQ(l[49].substr(13, 1), "B");
    EXPECT_EQ(l[51].substr(17, 12), "000011000052") << "lots and every line";
}

// The file as written, answered by the bank simulator and read back by the CNAB 240 reader: the
// credits, the PIX and the slip with what was paid, the transfer as a transfer. The J that follows
// a PIX QR code's A names the same item: the generic reader reads the item once.
TEST_F(RemessaItauTest, CreditsTransfersAndSlipsReadBackWithWhatWasPaid) {
    ui::ScriptedDialogs caixas;
    EnvioItau(7771).executa();
    const std::vector<std::string> itens =
        itensDoRetorno(pasta / "PG050300.REM", raiz / "PG050300.RET", retorno::VarianteCnab240::Generica);
    EXPECT_EQ(itens, (std::vector<std::string>{"D7771:1000", "T7771:500", "D7772:250,25", "D7773:80", "D7774:45",
                                               "D7775:490"}));
}

TEST_F(RemessaItauTest, TheValidationNamesEveryFault) {
    ui::ScriptedDialogs caixas;
    conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor where sequencial_titulo_pagar between 7771 and 7799");
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioItau(7772).executa(), SilentAbort);
    EXPECT_EQ(conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' "
                                   "order by linha) from orbek_fin.log_remessa_pagfor "
                                   "where sequencial_titulo_pagar between 7771 and 7799"),
              "7791:\"Pagamento\" obriga que seja informado a linha digitável do boleto! | "
              "7792:\"Tipo de Serviço\" inválido ou não preenchido! | "
              "7793:Modalidade/Lançamento de pagamento inválida ou não preenchida! | "
              "7794:O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!");
    EXPECT_EQ(situacaoRemessa(7772), "A/");
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(caixas.texts().contains(QStringLiteral("Envio do arquivo cancelado !")));
}

// A QR code that does not fit stops the run naming the title and the field: no file, no mark, no
// re-check.
TEST_F(RemessaItauTest, AValueThatDoesNotFitStopsTheRunBeforeAnythingIsKept) {
    ui::ScriptedDialogs caixas;
    try {
        EnvioItau(7773).executa();
        FAIL() << "the run went on";
    } catch (const records::ErroCampo& e) {
        EXPECT_EQ(e.contexto(), "Título IT 7795");
        EXPECT_EQ(e.campo(), "QR code PIX");
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join('|').toStdString();
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7773), "A/");
}

TEST_F(RemessaItauTest, AnEmptyBatchKeepsNothing) {
    ui::ScriptedDialogs caixas;
    EnvioItau(7774).executa();
    EXPECT_EQ(caixas.texts(),
              QStringList{QString::fromUtf8("Problemas com o Header do arquivo, tente gerá-lo novamente!")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7774), "A/");
}

} // namespace
} // namespace orbek::test
