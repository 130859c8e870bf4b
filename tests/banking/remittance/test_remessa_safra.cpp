// The Safra writer end to end over the scripted double of the host's payment screens: the header,
// the three detail variants with their amounts, the trailer's sums, the marking on the batch's
// account only, the round trip of keys and amounts, an empty batch and the cancelled file dialog.
#include "banking/remittance/remessa_safra.h"
#include "banking/returns/leitura_retorno_safra.h"
#include "platform/records/record_file.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Safra account 8105 ("CNAB 400"), paid 12/03/2027:
//  780101: a DOC credit to a favoured company written with dots, slash and hyphen (780101, title
//          number 12-3/45, with a rebate), a COB slip without document value but with a rebate and
//          expenses (780102, our number of 15 characters), a CAB slip with expenses 2.00 and a
//          rebate 5.00 (780103, our number of 20 characters) and a cheque to a person (780104);
//  780102: no item.
void preparaSafra() {
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, abatimento, despesas)
select t, 1, f, n, 'M', timestamp '2027-03-01', timestamp '2027-03-12', timestamp '2027-03-12', v, a, dp
  from (values (780101, 3003, '12-3/45', 100.10, 10, 0), (780102, 3005, 'BOL 780102', 50.00, 7, 3),
               (780103, 3005, 'BOL 780103', 80.00, 5, 2), (780104, 3001, 'CHQ 780104', 40.00, 0, 0)) x(t, f, n, v, a, dp);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, indicativo_forma_pagamento, codigo_banco_fornecedor, codigo_agencia_fornecedor,
       digito_agencia_fornecedor, conta_corrente_fornecedor, codigo_ispb, razao_social_favorecido, tipo_pessoa_favorecido,
       cnpj_cpf_favorecido, nosso_numero, codigo_barra_boleto, valor_documento, valor)
select t, t, m, '01', '01', b, ag, dag, cc, ispb, fav, tpf, cnpj, nn, cb, vd, v
  from (values
    (780101, 'DOC', 341, 911, '0', 556677, '60701190', 'Favorecido Ltda', 'J', '12.345.678/0001-95', null, null, null, 100.10),
    (780102, 'COB', 237, null, null, null, null, null, null, null, '123456789012345',
     '23796000000050000001234567890123456789012345', 0, 50.00),
    (780103, 'CAB', 341, null, null, null, null, null, null, null, '12345678901234567890',
     '34197000000080000009876543210987654321098765', 80, 80.00),
    (780104, 'CHQ', null, null, null, null, null, null, null, null, null, null, null, 40.00))
   x(t, m, b, ag, dag, cc, ispb, fav, tpf, cnpj, nn, cb, vd, v);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (780101, 801, 1, 8105, date '2027-03-12'), (780102, 802, 1, 8105, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, 780101, t, t from generate_series(780101, 780104) t;
)");
}

using EnvioSafra = EnvioRemessa<safra::EscritorSafra>;

std::string contadoresSafra() {
    return conexaoAdmin().valor(
        "select string_agg(sequencial_conta_corrente || ':' || coalesce(sequencial_paga_eletronico, 0), ',' "
        "order by sequencial_conta_corrente) from orbek_fin.parametro_pagamento_eletronico");
}

class RemessaSafraTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaSafra(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 780101 and 780102");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 8105",
                            {pasta.string()});
    }
};

TEST(GrupoModalidadeSafra, TheWholeCodeDecidesTheVariant) {
    using G = safra::GrupoSafra;
    const std::vector<std::pair<std::string, G>> casos{
        {"CC", G::Credito},  {"DOC", G::Credito}, {" TED ", G::Credito}, {"CHQ", G::Cheque},
        {"C", G::Cobranca},  {"D", G::Cobranca},  {"TE", G::Cobranca},   {"Q", G::Cobranca},
        {"H", G::Cobranca},  {"COB", G::Cobranca}, {"CAB", G::Cobranca}, {"XYZ", G::Cobranca},
    };
    for (const auto& [codigo, grupo] : casos) EXPECT_EQ(safra::GrupoModalidadeSafra(codigo), grupo) << codigo;
}

TEST_F(RemessaSafraTest, WritesHeaderVariantsAndTrailerAndMarksTheBatchOnItsAccountOnly) {
    ui::ScriptedDialogs caixas;
    const std::string antes = contadoresSafra();
    {
        EnvioSafra envio(780101);
        envio.executa();
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 270.10);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(780101), "E/PG050300");
    std::string esperado = antes;
    const auto p = esperado.find("8105:") + 5;
    const auto fim = esperado.find(',', p);
    esperado.replace(p, fim - p, std::to_string(std::stoi(esperado.substr(p, fim - p)) + 1));
    EXPECT_EQ(contadoresSafra(), esperado) << "the batch account's counter only";

    const records::ArquivoLido l(arquivo);
    ASSERT_EQ(l.quantidade(), 6u);
    EXPECT_TRUE(l.todasCrLf());
    for (std::size_t n = 1; n <= 6; ++n) EXPECT_EQ(l.bytes(n).size(), 400u) << n;
    // Header.
    EXPECT_EQ(l.campo(1, 1, 35), "01REMESSA11PAGTOS FORNECED42200066S");
    EXPECT_EQ(l.campo(1, 38, 44), "0000015");
    EXPECT_EQ(l.campo(1, 77, 100), "422BANCO SAFRA S.A050327");
    EXPECT_EQ(l.campo(1, 388, 400), "S000801000001");
    // Credit: the favoured party's own 14 digits, the title number without separators, the gross
    // amount whatever its rebate.
    EXPECT_EQ(l.campo(2, 18, 35), "42200066   0000015");
    EXPECT_EQ(l.campo(2, 38, 62), "D000000000000000000780101");
    EXPECT_EQ(l.campo(2, 63, 90), "1234567800019501 12345     1");
    EXPECT_EQ(l.campo(2, 107, 142), "2C010000780101120327" "0000000010010DOC");
    EXPECT_EQ(l.campo(2, 143, 165), "3410000911000" "0000556677");
    EXPECT_EQ(l.campo(2, 186, 216), "0000015" + std::string(16, ' ') + "60701190");
    EXPECT_EQ(l.campo(2, 248, 293), std::string(16, '0') + "FAVORECIDO LTDA" + std::string(15, ' '));
    EXPECT_EQ(l.campo(2, 348, 400), std::string(13, '0') + "120327" "0000000010010" "R$  " + std::string(8, ' ') +
                                        "0  000002");
    // COB without document value: no additions or deductions, a short our number gives zeros.
    EXPECT_EQ(l.campo(3, 107, 107), " ");
    EXPECT_EQ(l.campo(3, 127, 165), "0000000005000COB237" + std::string(20, '0'));
    EXPECT_EQ(l.campo(3, 193, 208), std::string(16, '0'));
    EXPECT_EQ(l.campo(3, 248, 263), "237" + std::string(13, '0'));
    EXPECT_EQ(l.campo(3, 304, 379), "23796000000050000001234567890123456789012345" + std::string(13, '0') +
                                        "120327" "0000000005000");
    // CAB: nominal = gross - additions + deductions; our number from its 16th character.
    EXPECT_EQ(l.campo(4, 127, 142), "0000000008300CAB");
    EXPECT_EQ(l.campo(4, 193, 208), "0000000000067890");
    EXPECT_EQ(l.campo(4, 248, 263), "3410000000000500");
    EXPECT_EQ(l.campo(4, 348, 379), "0000000000200" "120327" "0000000008000");
    // Cheque: the supplier, a CPF zero-filled to 14 digits.
    EXPECT_EQ(l.campo(5, 63, 76), "00000000003001");
    EXPECT_EQ(l.campo(5, 143, 192), std::string(23, '0') + std::string(20, ' ') + "0000000");
    EXPECT_EQ(l.campo(5, 264, 293), "JOAO BATISTA FERREIRA" + std::string(9, ' '));
    EXPECT_EQ(l.campo(5, 361, 400), "120327" "0000000004000" "R$  " + std::string(11, ' ') + "000005");
    // Trailer: total paid twice, the collection titles' additions and deductions.
    EXPECT_EQ(l.campo(6, 1, 1), "9");
    EXPECT_EQ(l.campo(6, 125, 139), "000000000027010");
    EXPECT_EQ(l.campo(6, 249, 263), "000000000000200");
    EXPECT_EQ(l.campo(6, 346, 360), "000000000000500");
    EXPECT_EQ(l.campo(6, 365, 379), "000000000027010");
    EXPECT_EQ(l.campo(6, 395, 400), "000006");

    // Round trip: every item read back by its key with its amount, sequences in order.
    std::map<std::string, std::string> lidos;
    for (std::size_t n = 2; n <= 5; ++n) {
        lidos[l.campo(n, 38, 62)] = l.campo(n, 367, 379);
        EXPECT_EQ(std::stoi(l.campo(n, 395, 400)), static_cast<int>(n));
    }
    const std::string itens = conexaoAdmin().valor(
        "select string_agg('D' || lpad(i.sequencial_item_pagamento::bigint::text, 24, '0') || ':' || "
        "lpad(round(m.valor * 100)::bigint::text, 13, '0'), ',' order by 1) "
        "from orbek_fin.item_pagamento_eletronico i join orbek_fin.titulo_pagar_modalidade m "
        "on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade where i.sequencial_pagamento = 780101");
    std::string lido;
    for (const auto& [chave, valor] : lidos) lido += (lido.empty() ? "" : ",") + chave + ":" + valor;
    EXPECT_EQ(lido, itens);
}

TEST_F(RemessaSafraTest, AnEmptyBatchWritesNothingAndSaysNothing) {
    ui::ScriptedDialogs caixas;
    EnvioSafra(780102).executa();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(780102), "A/");
}

TEST_F(RemessaSafraTest, CancellingTheFileExistsDialogStopsTheRun) {
    ui::ScriptedDialogs caixas;
    std::ofstream(pasta / "PG050300.REM") << "de ontem";
    const std::string antes = contadoresSafra();
    EnvioSafra envio(780101);
    envio.senha.dialogo.respostas = {std::nullopt};
    EXPECT_THROW(envio.executa(), SilentAbort);
    EXPECT_EQ(situacaoRemessa(780101), "A/");
    EXPECT_EQ(contadoresSafra(), antes);
    std::ifstream velho(pasta / "PG050300.REM");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(velho), {}), "de ontem");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
}

// The file of the batch (credit, two collection slips, a cheque) answered by the bank as paid and
// read back by the Safra return reader: every item once with its amount, paid on the bank's date.
TEST_F(RemessaSafraTest, RoundTripThroughTheBankSimulator) {
    ui::ScriptedDialogs caixas;
    EnvioSafra(780101).executa();
    const fs::path arquivoRet = raiz / "SAFRA.RET";
    SimularRetornoSafra(pasta / (situacaoRemessa(780101).substr(2) + ".REM"), arquivoRet, RespostaSafra{"120327", {}});
    EXPECT_EQ(itensLidosDoRetorno(arquivoRet, retorno::LeRetornoSafra),
              (std::vector<std::string>{"D780101:100,1", "D780102:50", "D780103:80", "D780104:40"}));
    DuploProcessarRetorno tela(db::databaseByAlias(db::kDataBaseAlias));
    tela.caminho = arquivoRet.string();
    retorno::LeRetornoSafra(tela);
    for (db::Query& q = tela.Q_Retorno(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName("SITUACAO").asString(), "OK");
        EXPECT_EQ(q.FieldByName("DATA_PAGAMENTO").asString(), "12/03/2027");
    }
    conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                        "where sequencial_pagamento = 780101");
}


} // namespace
} // namespace orbek::test
