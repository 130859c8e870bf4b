// The generic CNAB 240 writer end to end over the scripted double of the host's payment screens:
// its validation rules, the lot walk (A/B and J/J-52 lots), the counters and totals the re-check
// compares, the marking, and a file cut short by a write failure.
#include "banking/remittance/remessa_cnab240.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/records/record_file.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <filesystem>
#include <fstream>


namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Sicoob account 7104 (bank 756, "CNAB 240"), paid 12/03/2027:
//  7971: two credits "01"/20 (titles 7971 "123-4/5", 7972) and two boletos "31"/20 of bank 341
//        (7973, 7974); 7972: one credit (7975) paid 13/03/2027;
//  7973: title 7976 "NF 123" (document type 01), title 7977 a DARF Simples without revenue,
//        title 7978 a cheque "02", title 7979 a credit without service type.
void preparaCnab240() {
    // Item, title and instruction share one number, so an expected key such as D7973 leads
    // straight to its rows. Agencies and accounts are cast to double, which drops leading zeros:
    // '0045678' is stored as 45678, and the writer has to pad it again. The batches are inserted
    // without a situacao, because SetUp puts them in 'A' before every test. The change of bank 104
    // to 'CNAB 400' is made only here and SetUp does not repeat it, so a test that altered it
    // would have to restore it.
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select t, 1, f, n, 'M', timestamp '2027-03-12', timestamp '2027-03-12', v
  from (values (7971, 3001, '123-4/5', 100.10), (7972, 3002, 'RT 7972', 250.25), (7973, 3003, 'BOL 7973', 1000.00),
               (7974, 3001, 'BOL 7974', 35.05), (7975, 3002, 'RT 7975', 10.00), (7976, 3003, 'NF 123', 5.00),
               (7977, 3001, 'DAS 7977', 5.00), (7978, 3002, 'CH 7978', 5.00), (7979, 3003, 'RT 7979', 5.00)) x(t, f, n, v);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor,
       digito_conta_fornecedor, valor_documento, valor, digito_codigo_barra, fator_vencimento, campo_livre,
       nosso_numero, carteira, codigo_indice)
select t, t, m, d, f, tc, b, cast(ag as double precision), dag, cast(cc as double precision), dcc, vd, v, dg, fv, cl, nn, ca, ci
  from (values
    (7971, '01', '01', '20', 'CC', 237, '1234', '5', '0045678', '9', null, 100.10, null, null, null, null, null, null),
    (7972, '01', null, '20', 'CC', 1, '3325', '7', '556677', '8', null, 250.25, null, null, null, null, null, null),
    (7973, '31', null, '20', null, 341, null, null, null, null, 1000.00, 1000.00, 4, 9876,
     '1000901234567890000000000', '10009012345', 9, 1),
    (7974, '31', null, '20', null, 341, null, null, null, null, 35.05, 35.05, 2, 9877,
     '2000901234567890000000000', '20009012345', 9, 1),
    (7975, '01', null, '20', 'CC', 1, '3325', '7', '556677', '8', null, 10.00, null, null, null, null, null, null),
    (7976, '01', '01', '20', 'CC', 1, '3325', '7', '556677', '8', null, 5.00, null, null, null, null, null, null),
    (7977, '18', null, '3', null, null, null, null, null, null, null, 5.00, null, null, null, null, null, null),
    (7978, '02', null, '01', null, 341, '0911', '0', null, null, null, 5.00, null, null, null, null, null, null),
    (7979, '01', null, null, 'CC', 1, '3325', '7', '556677', '8', null, 5.00, null, null, null, null, null, null))
   x(t, m, d, f, tc, b, ag, dag, cc, dcc, vd, v, dg, fv, cl, nn, ca, ci);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (7971, 71, 1, 7104, date '2027-03-12'), (7972, 72, 1, 7104, date '2027-03-13'),
       (7973, 73, 1, 7104, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (7971, 7971, 7971, 7971), (7972, 7971, 7972, 7972), (7973, 7971, 7973, 7973), (7974, 7971, 7974, 7974),
       (7975, 7972, 7975, 7975), (7976, 7973, 7976, 7976), (7977, 7973, 7977, 7977), (7978, 7973, 7978, 7978),
       (7979, 7973, 7979, 7979);
-- 7974: one credit paid from the Caixa account 7105 (bank 104, whose layout is CNAB 400).
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
values (7980, 1, 3002, 'RT 7980', 'M', timestamp '2027-03-12', timestamp '2027-03-12', 10.00);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor,
       valor)
values (7980, 7980, '01', '20', 'CC', 1, '3325', '7', '556677', '8', 10.00);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (7974, 74, 1, 7105, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (7980, 7974, 7980, 7980);
update orbek_fin.banco set leiaute_pagfor = 'CNAB 400', versao_leiaute_arquivo_pagfor = '040',
                           densidade_gravacao_pagfor = '01600'
 where codigo_banco = 104;
)");
}

using EnvioCnab240 = EnvioRemessa<cnab240::EscritorCnab240>;

// Binary mode keeps the CR and getline drops only the LF, so a 240-character record comes back
// with 241 characters. A file that cannot be opened gives an empty vector rather than an error,
// which is why callers assert the size before indexing.
std::vector<std::string> linhasCnab240(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

// The rows are inserted once for the suite and reused by all its tests. What a send changes
// (status, file name, folder, log) is reset in SetUp; the account's file counter is not, so tests
// may compare it only with a value read beforehand.
class RemessaCnab240Test : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaCnab240(); }

    // The base SetUp runs first because the statements below read pasta. A table a test changes
    // outside this list, such as titulo_pagar, must be restored by that test itself.
    void SetUp() override {
        PastaRemessaTest::SetUp();
        // An earlier test may have left a batch as 'E' with a file name. The range also covers
        // batch 7975, which one test inserts itself, so a repeated run against the same database
        // finds it approved again.
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7951 and 7979");
        // Both paying accounts need the folder: batch 7974 is paid from 7105, the others from
        // 7104. The folder is stored in the database, so without this update a send would still
        // use the path saved by an earlier test.
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente in (7104, 7105)",
                            {pasta.string()});
        // The validation test clears the density of bank 756. Left that way, each later send from
        // account 7104 would be refused with the bank registration message.
        conexaoAdmin().exec("update orbek_fin.banco set densidade_gravacao_pagfor = '01600', leiaute_pagfor = 'CNAB 240' "
                            "where codigo_banco = 756");
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    }
    // Returns the log as one "title:message" entry per row, in linha order and for every session,
    // so a caller that plants another session's row must filter it out. The rows travel as one
    // string joined by '|', hence a message containing that character would be split in two.
    std::vector<std::string> log() {
        const std::string s = conexaoAdmin().valor(
            "select string_agg(sequencial_titulo_pagar::text || ':' || observacao, '|' order by linha) "
            "from orbek_fin.log_remessa_pagfor");
        std::vector<std::string> r;
        // With "7976:a|7977:b", the first pass finds the bar at 6, takes "7976:a" and moves to 7;
        // the second finds no bar, takes the rest and stops. An empty string never enters the
        // loop, so an empty log gives an empty vector.
        for (std::size_t i = 0; i < s.size();) {
            const auto j = s.find('|', i);
            r.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos) break;
            i = j + 1;
        }
        return r;
    }
};

TEST_F(RemessaCnab240Test, WritesLotsOfCreditsAndBoletosWithRealTotalsAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    // Taken before the send and compared afterwards, to show that only the paying account's
    // counter moves. string_agg skips nulls, so coalesce keeps an account without a counter in its
    // place in the list, and the fixed order makes the two strings comparable.
    const std::string outras = conexaoAdmin().valor(
        "select string_agg(coalesce(sequencial_paga_eletronico, 0)::text, ',' order by sequencial_conta_corrente) "
        "from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente <> 7104");
    // Other tests also send from account 7104 and advance this counter, so the test checks a step
    // of one instead of a fixed number.
    const int antes = std::stoi(conexaoAdmin().valor(
        "select coalesce(sequencial_paga_eletronico, 0) from orbek_fin.parametro_pagamento_eletronico "
        "where sequencial_conta_corrente = 7104"));
    {
        EnvioCnab240 envio(7971);
        envio.executa();
        // The four instructions add up to 100.10 + 250.25 + 1000.00 + 35.05 = 1385.40. The
        // expected and the generated totals are checked separately, since a record left out would
        // lower only what was written.
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 1385.40);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 1385.40);
        // Each of the four payments takes two detail records, which makes 8. The file header and
        // trailer plus a header and trailer for each of the two lots make the 6 control records,
        // and 8 + 6 = 14.
        EXPECT_EQ(envio.senha.RegistrosGerados, 14);
        EXPECT_EQ(envio.senha.RegistrosControle, 6);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    EXPECT_EQ(situacaoRemessa(7971), "E/PG050300");
    EXPECT_EQ(std::stoi(conexaoAdmin().valor("select sequencial_paga_eletronico from orbek_fin.parametro_pagamento_eletronico "
                                             "where sequencial_conta_corrente = 7104")),
              antes + 1);
    EXPECT_EQ(conexaoAdmin().valor(
                  "select string_agg(coalesce(sequencial_paga_eletronico, 0)::text, ',' order by sequencial_conta_corrente) "
                  "from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente <> 7104"),
              outras);

    const std::vector<std::string> l = linhasCnab240(arquivo);
    // This has to be an ASSERT: the checks below index up to l[13], which a shorter file would not
    // have.
    ASSERT_EQ(l.size(), 14u);
    std::string tipos;
    for (const std::string& x : l) {
        EXPECT_EQ(x.size(), 241u) << "240 characters and CR";
        EXPECT_EQ(x.back(), '\r');
        // Position 8 holds the record type; for a detail, type 3, the segment letter at position
        // 14 is added. J and J-52 both show as "3J", so a boleto appears as two equal marks and
        // the string alone cannot tell them apart.
        tipos += x.substr(7, 1) + (x[7] == '3' ? x.substr(13, 1) : std::string()) + ' ';
    }
    // File header; lot 1 (A, B per credit); its trailer; lot 2 (J, J-52 per boleto); its trailer; file trailer.
    EXPECT_EQ(tipos, "0 1 3A 3B 3A 3B 5 1 3J 3J 3J 3J 5 9 ");
    // The lot number sits in positions 4 to 7. l[1] and l[7] are the two lot headers, so this
    // shows the number going up when the payment form changes from credit to boleto.
    EXPECT_EQ(l[1].substr(3, 4), "0001");
    EXPECT_EQ(l[7].substr(3, 4), "0002");
    // The detail sequence starts after the lot header and runs on across payments: the first
    // credit has 1 and 2, the second 3 and 4. It does not restart with each payment.
    EXPECT_EQ(l[2].substr(8, 5), "00001");
    EXPECT_EQ(l[5].substr(8, 5), "00004");
    EXPECT_EQ(l[6].substr(17, 6), "000006");                // lot 1: header, 4 details, trailer
    // Totals are in cents, zero-filled to 18 digits. The two lot trailers together give 35035 +
    // 103505 = 138540, the 1385.40 that the re-check compared.
    EXPECT_EQ(l[6].substr(23, 18), "000000000000035035");   // 100.10 + 250.25
    EXPECT_EQ(l[12].substr(23, 18), "000000000000103505");  // 1000.00 + 35.05
    EXPECT_EQ(l[13].substr(17, 6), "000002");               // lots
    EXPECT_EQ(l[13].substr(23, 6), "000014");               // every record
}

// Batch 7971 is paid on 12/03 and batch 7972 on 13/03, yet both names keep the stem PG0503 and
// only the suffix goes from 00 to 01. A name built from the payment date would give them different
// stems.
TEST_F(RemessaCnab240Test, NamesTheNextFileOfTheDayWhateverThePaymentDate) {
    ui::ScriptedDialogs caixas;
    EnvioCnab240(7971).executa();
    EnvioCnab240(7972).executa();
    EXPECT_EQ(situacaoRemessa(7971), "E/PG050300");
    EXPECT_EQ(situacaoRemessa(7972), "E/PG050301");
    EXPECT_TRUE(fs::exists(pasta / "PG050301.REM")) << "folder and name joined by a separator";
}

TEST_F(RemessaCnab240Test, ValidationLogsEveryRuleAndCancelsWithoutAFile) {
    ui::ScriptedDialogs caixas;
    // Another session's line stops nothing but stays.
    conexaoAdmin().exec("insert into orbek_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao, "
                        "sessao, execucao, linha) values (1, 1, 'de outra estação', 'outra', -1, 1)");
    // Bank 756 pays every title of the batch, so this one missing value must add its message to
    // each of the four titles. SetUp restores it for the next test.
    conexaoAdmin().exec("update orbek_fin.banco set densidade_gravacao_pagfor = null where codigo_banco = 756");
    conexaoAdmin().exec("update orbek_fin.titulo_pagar set data_baixa = timestamp '2027-03-01' where sequencial_titulo_pagar = 7978");
    fechaPreviaRemessa();
    // A refused validation leaves executa by exception, unlike a refused re-check, which returns
    // normally after its message. EXPECT_THROW lets the test go on, so the restore below still
    // runs.
    EXPECT_THROW(EnvioCnab240(7973).executa(), SilentAbort);
    // SetUp never touches titulo_pagar, so the settlement date has to be cleared here, or title
    // 7978 would stay settled for the tests that follow.
    conexaoAdmin().exec("update orbek_fin.titulo_pagar set data_baixa = null where sequencial_titulo_pagar = 7978");
    const std::string banco =
        "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no "
        "Cadastro do Banco 756";
    // Validation does not stop at the first problem: title 7978 collects three messages, for being
    // settled, for modality 02, which this writer refuses, and for the bank. Messages are grouped
    // by title with the bank's last, and because they are compared in linha order, reordering the
    // checks breaks this list.
    std::vector<std::string> esperado{
        "7976:Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!",
        "7976:" + banco,
        "7977:O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!",
        "7977:" + banco,
        "7978:Título já está liquidado!",
        "7978:Modalidade de pagamento inválida ou não preenchida!",
        "7978:" + banco,
        "7979:\"Tipo de Serviço\" inválido ou não preenchido!",
        "7979:" + banco,
    };
    // The planted row has linha 1, which the run's own first row may share, so its place in the
    // result is not fixed. Dropping it by the prefix "1:" leaves the run's rows alone, as their
    // keys start with 79.
    const std::vector<std::string> lido = [&] {
        std::vector<std::string> todas = log();
        std::erase_if(todas, [](const std::string& s) { return s.starts_with("1:"); });
        return todas;
    }();
    EXPECT_EQ(lido, esperado);
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7973), "A/");
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek_fin.log_remessa_pagfor where sessao = 'outra'"), "1");
}

// The file as written, answered by the bank simulator and read back by the CNAB 240 return reader:
// every item once, with its amount.
TEST_F(RemessaCnab240Test, AWrittenFileAnsweredByTheBankReadsBackEveryItemOnce) {
    ui::ScriptedDialogs caixas;
    EnvioCnab240(7971).executa();
    const fs::path arquivoRetorno = raiz / "PG050300.RET";
    // Only item 7973 is given the code "BD"; the others take the simulator's default answer. That
    // one difference is what the AGENDAMENTO check below looks for: 1 for the third item and 0 for
    // the rest.
    SimularRetornoPagamento240(pasta / "PG050300.REM", arquivoRetorno, RespostaPagamento240{"12032027", {{"D7973", "BD"}}});
    DuploProcessarRetorno tela(db::databaseByAlias(db::kDataBaseAlias));
    tela.caminho = arquivoRetorno.string();
    retorno::LeRetornoCnab240(tela, retorno::VarianteCnab240::Generica);
    std::vector<std::string> itens, valores, agendados;
    // The query belongs to the screen double, so tela must outlive this reference. The rows are
    // compared in the order the query returns them, which here is the order of the file: credits
    // first, then boletos.
    db::Query& q = tela.Q_Retorno();
    for (q.First(); !q.Eof(); q.Next()) {
        itens.push_back(q.FieldByName("TIPO").asString() + q.FieldByName("NUMERO_PAGAMENTO").asString());
        valores.push_back(q.FieldByName("VALOR_PAGAMENTO").asString());
        agendados.push_back(q.FieldByName("AGENDAMENTO").asString());
    }
    EXPECT_EQ(itens, (std::vector<std::string>{"D7971", "D7972", "D7973", "D7974"}));
    // Amounts come back as text with a decimal comma and no trailing zeros: 100.10 reads "100,1"
    // and 1000.00 reads "1000".
    EXPECT_EQ(valores, (std::vector<std::string>{"100,1", "250,25", "1000", "35,05"}));
    EXPECT_EQ(agendados, (std::vector<std::string>{"0", "0", "1", "0"}));
}

// A disk that fails at the third record: the error reaches the caller, no file (neither partial
// nor final) is left, and the batch stays approved.
TEST_F(RemessaCnab240Test, ADiskFailureAtTheThirdRecordLeavesNoFileAndTheBatchApproved) {
    ui::ScriptedDialogs caixas;
    {
        // The first two records are the file header and the header of lot 1, so the failure hits
        // the first segment A, when there is already something to discard. The block ends the
        // simulated failure before the folder and the batch are checked.
        records::FalhaGravacaoSimulada disco(3);
        EXPECT_THROW(EnvioCnab240(7971).executa(), records::ErroArquivo);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << "nothing reported as generated";
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7971), "A/");
}

// A bank whose layout is not CNAB 240: the re-check refuses the first line, and the last line is no
// CNAB 400 trailer; nothing is kept.
TEST_F(RemessaCnab240Test, ABankWithTheCnab400LayoutFailsAtLineOne) {
    // Batch 7974 is paid from account 7105, whose bank 104 is registered as CNAB 400. The writer
    // still produces its own records, and it is the re-check, going by the registered layout, that
    // rejects their length. The run therefore ends with messages and not with an exception.
    ui::ScriptedDialogs caixas;
    EnvioCnab240(7974).executa();
    ASSERT_EQ(caixas.texts().size(), 2) << caixas.texts().join(" / ").toStdString();
    EXPECT_EQ(caixas.texts()[0], QString::fromUtf8("Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!"));
    EXPECT_TRUE(caixas.texts()[1].startsWith(QString::fromUtf8("Problemas com o registro Trailler(linha ")))
        << caixas.texts()[1].toStdString();
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7974), "A/");
}

// An instruction holding the payee only in the columns the instruction dialog writes (bank,
// agency and account as numbers, the payee's tax id): its segment A carries that bank as the
// clearing and payee bank, the agency and account zero-padded with their digits, and segment B
// that tax id.
TEST_F(RemessaCnab240Test, ThePayeeAndAmountTypedInTheInstructionDialogReachSegmentsAAndB) {
    // These rows are added after SetUp has run, and "on conflict do nothing" lets the test be
    // repeated on the same database. Batch 7975 is not title 7975, which belongs to batch 7972;
    // the title paid here is 7985.
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
values (7985, 1, 3002, 'RT 7985', 'M', timestamp '2027-03-12', timestamp '2027-03-12', 42.00) on conflict do nothing;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
       modalidade_pagamento, finalidade_doc, tipo_conta, razao_social_favorecido, tipo_pessoa_favorecido,
       cnpj_cpf_favorecido, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor)
values (7985, 7985, 42.00, '01', '20', 'CC', 'Favorecido Digitado', 'J', '11222333000181', 237, 4321, '6',
        98765, '3') on conflict do nothing;
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (7975, 75, 1, 7104, date '2027-03-12') on conflict do nothing;
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (7985, 7975, 7985, 7985) on conflict do nothing;
)");
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();  // a refused check shows the log instead of a file
    EXPECT_NO_THROW(EnvioCnab240(7975).executa());
    // The streamed log().front() is evaluated only when the check fails, that is, when the log has
    // at least one row, so it never reads the front of an empty vector.
    EXPECT_TRUE(log().empty()) << log().front();
    ASSERT_EQ(situacaoRemessa(7975).substr(0, 2), "E/");
    std::vector<fs::path> arquivos;
    for (const auto& e : fs::directory_iterator(pasta)) arquivos.push_back(e.path());
    // The file name is not assumed, only that the send left exactly one file, which also rules out
    // a leftover partial one.
    ASSERT_EQ(arquivos.size(), 1u);
    const std::vector<std::string> l = linhasCnab240(arquivos.front());
    ASSERT_GE(l.size(), 4u);
    ASSERT_EQ(l[2].substr(13, 1), "A");
    EXPECT_EQ(l[2].substr(17, 3), "000") << "no clearing code typed: zeros, never the payee's bank";
    EXPECT_EQ(l[2].substr(20, 3), "237") << "payee bank";
    // The agency fills five digits, 04321, followed by its digit 6. The account below fills
    // twelve, 000000098765, followed by its digit 3.
    EXPECT_EQ(l[2].substr(23, 6), "043216") << "agency and its digit";
    EXPECT_EQ(l[2].substr(29, 13), "0000000987653") << "account and its digit";
    // The name is the payee typed in the instruction, in capitals, and not that of supplier 3002,
    // who owns the title. The column between the account digit and the name is skipped by starting
    // at 43.
    EXPECT_EQ(l[2].substr(43, 19), "FAVORECIDO DIGITADO");
    EXPECT_EQ(l[2].substr(119, 15), "000000000004200") << "the instruction's amount";
    ASSERT_EQ(l[3].substr(13, 1), "B");
    // The first character is the registration type, 2 for a company, from the 'J' of the
    // instruction; the 14 digits of the tax id follow.
    EXPECT_EQ(l[3].substr(17, 15), "211222333000181");
}

TEST_F(RemessaCnab240Test, TitleNumbersOfModality01) {
    // A slash and a hyphen are accepted in either order, as "123-4/5" and "1/2-3" show, but the
    // second hyphen of "12-3-4" is not. Letters and blanks, as in "NF 123", and an empty number
    // are refused. The number is streamed so that a failure tells which case broke.
    for (const auto& [numero, valido] : std::vector<std::pair<std::string, bool>>{
             {"123-4/5", true}, {"NF 123", false}, {"12345", true}, {"", false}, {"1/2-3", true}, {"12-3-4", false}})
        EXPECT_EQ(cnab240::NumeroTituloValido(numero), valido) << numero;
}

} // namespace
} // namespace orbek::test
