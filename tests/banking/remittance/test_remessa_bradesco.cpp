// The Bradesco supplier-payment writer end to end over the scripted double of the host's payment
// screens: the file of a batch, its marking, the bank's checks in order, a value that would shift
// a line, a transfer, and the file-exists dialog.
#include "banking/remittance/remessa_bradesco.h"
#include "banking/remittance/u_relatorio_log_remessa_pagfor.h"
#include "banking/returns/leitura_retorno_pagfor.h"
#include "platform/records/record_file.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/banking/remittance/retorno_remessa.h"

#include <filesystem>
#include <fstream>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches on the Bradesco account 7101 (bank 237, "CNAB 500"), paid 12/03/2027:
//  7751: a credit 01 with a rebate and a discount (title 7751), a DOC 03 to a natural person
//        (7752) and a Bradesco boleto 31 (7753);
//  7752: titles failing the bank's checks, one each (7754 to 7760);
//  7753: a credit whose agency digit has two characters (7761);
//  7754: a transfer to the branch's Bradesco account 7202.
void preparaBradesco() {
    // Titles 7751 to 7761 reuse one number as title, modality and item key, so the item insert can
    // select t three times; its case puts 7751 to 7753 in batch 7751, 7754 to 7760 in 7752 and
    // 7761 in 7753. Number 7754 occurs twice: as a title in batch 7752 and as the transfer that is
    // the sole item of batch 7754. Title 7761 has document type 02, so its 'NF' number does not
    // meet the check that 7759 fails and the run gets as far as writing the line.
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, abatimento,
                                    desconto, tipo_desconto, data_desconto)
select t, 1, f, n, 'M', timestamp '2027-03-01', timestamp '2027-03-12', timestamp '2027-03-12', v, a, d, 'V', dd
  from (values (7751, 3003, '4711-2', 100.10, 10, 5, timestamp '2027-03-12'), (7752, 3001, 'NF 7752', 250.25, 0, 0, null),
               (7753, 3005, 'BOL 7753', 35.05, 0, 0, null), (7754, 3001, 'T 7754', 1, 0, 0, null),
               (7755, 3001, 'T 7755', 1, 0, 0, null), (7756, 3001, 'T 7756', 1, 0, 0, null),
               (7757, 3001, 'T 7757', 1, 0, 0, null), (7758, 3001, 'T 7758', 1, 0, 0, null),
               (7759, 3001, 'NF 123', 1, 0, 0, null), (7760, 3001, 'T 7760', 1, 0, 0, null),
               (7761, 3003, 'NF 7761', 1, 0, 0, null)) x(t, f, n, v, a, d, dd);
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor,
       digito_conta_fornecedor, valor_documento, valor, digito_codigo_barra, fator_vencimento, campo_livre,
       nosso_numero, carteira, codigo_indice)
select t, t, m, d, f, tc, b, cast(ag as double precision), dag, cast(cc as double precision), dcc, vd, v, dg, fv, cl, nn, ca, ci
  from (values
    (7751, '01', '01', '01', 'CC', 237, '1234', '5', '0045678', '9', null, 100.10, null, null, null, null, null, null),
    (7752, '03', null, '01', 'CC', 1, '3325', '7', '556677', '8', null, 250.25, null, null, null, null, null, null),
    (7753, '31', null, null, null, 237, '1234', '5', '0045678', '9', 35.05, 35.05, 9, 9876,
     '0123456789012345678901234', '12345678901', 9, 1),
    (7754, '03', null, '01', 'CC', null, '3325', '7', '556677', '8', null, 1, null, null, null, null, null, null),
    (7755, '31', null, null, null, 237, null, '5', '0045678', '9', 1, 1, 7, null, null, null, null, 1),
    (7756, '02', null, null, null, 237, '1234', null, null, null, null, 1, null, null, null, null, null, null),
    (7757, '05', null, null, 'CC', 237, '1234', '5', '0045678', null, null, 1, null, null, null, null, null, null),
    (7758, '07', null, '01', 'CC', 341, '0911', '0', null, '3', null, 1, null, null, null, null, null, null),
    (7759, '01', '01', '01', 'CC', 237, '1234', '5', '0045678', '9', null, 1, null, null, null, null, null, null),
    (7760, '99', null, null, null, 237, null, null, null, null, null, 1, null, null, null, null, null, null),
    (7761, '01', '02', '01', 'CC', 237, '1234', '12', '0045678', '9', null, 1, null, null, null, null, null, null))
   x(t, m, d, f, tc, b, ag, dag, cc, dcc, vd, v, dg, fv, cl, nn, ca, ci);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (7751, 51, 1, 7101, date '2027-03-12'), (7752, 52, 1, 7101, date '2027-03-12'),
       (7753, 53, 1, 7101, date '2027-03-12'), (7754, 54, 1, 7101, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, case when t <= 7753 then 7751 when t <= 7760 then 7752 else 7753 end, t, t from generate_series(7751, 7761) t;
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (7754, 7754, 7202, 5000, 'TRF 7754', 'Suprimento', '01', '01', '01', 'CC');
update orbek_fin.banco set leiaute_pagfor = 'CNAB 500' where codigo_banco = 237;
update orbek_fin.conta_corrente set identificacao_empresa = '12345678', conta_complementar = '77'
 where sequencial_conta_corrente = 7101;
)");
}

using EnvioBradesco = EnvioRemessa<pagfor::EscritorBradesco>;

// Yields "account:counter" pairs such as "7101:0,7202:0", sorted by account so that two readings
// compare as plain strings. The coalesce matters: a null counter would make the whole pair null,
// and string_agg would drop that account from the list.
std::string contadoresBradesco() {
    return conexaoAdmin().valor(
        "select string_agg(sequencial_conta_corrente || ':' || coalesce(sequencial_paga_eletronico, 0), ',' "
        "order by sequencial_conta_corrente) from orbek_fin.parametro_pagamento_eletronico");
}

// The rows are inserted once for the suite, while SetUp restores what a run changes in them, so
// the tests do not depend on their order. The account counters are not reset, which is why tests
// compare them with a reading taken at their own start.
class RemessaBradescoTest : public PastaRemessaTest {
protected:
    static void SetUpTestSuite() { preparaBradesco(); }

    // The base SetUp goes first because the directory stored below comes from its folder.
    void SetUp() override {
        PastaRemessaTest::SetUp();
        // A successful run leaves its batch as 'E' with a file name; this puts all four back to
        // approved and unnamed.
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7751 and 7754");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 7101",
                            {pasta.string()});
        // The checks test reads this table without a filter, so lines left by another run would
        // end up in its expected text.
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    }
};

TEST_F(RemessaBradescoTest, WritesTheBatchAndMarksItOnItsAccountOnly) {
    ui::ScriptedDialogs caixas;
    const std::string antes = contadoresBradesco();
    {
        EnvioBradesco envio(7751);
        envio.executa();
        // 100.10 + 250.25 + 35.05. The amounts are the net ones of the modality rows; the rebate
        // and discount of title 7751 are not taken off again.
        EXPECT_DOUBLE_EQ(envio.senha.TotalEsperado, 385.40);
        EXPECT_DOUBLE_EQ(envio.senha.TotalGerado, 385.40);
    }
    const fs::path arquivo = pasta / "PG050300.REM";
    // The whole list is compared, so an extra dialog fails as well. It is an ASSERT because
    // everything after it needs the file.
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + arquivo.string() + " gerado !")});
    // Status and file name without extension, joined by a slash; a batch not sent reads "A/".
    EXPECT_EQ(situacaoRemessa(7751), "E/PG050300");
    std::string esperado = antes;
    // Raises only the figure after "7101:", for example "7101:0" to "7101:1"; stoi stops at the
    // comma before the next account. The replacement covers one character, so the counter must
    // have a single digit when the test starts.
    esperado.replace(esperado.find("7101:") + 5, 1, std::to_string(std::stoi(antes.substr(antes.find("7101:") + 5)) + 1));
    EXPECT_EQ(contadoresBradesco(), esperado) << "the batch account's counter only";

    const records::ArquivoLido l(arquivo);
    // Header, three items and trailer. Records and columns count from 1 and both column ends are
    // included, so columns 1 to 10 give ten characters.
    ASSERT_EQ(l.quantidade(), 5u);
    EXPECT_TRUE(l.todasCrLf());
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(l.bytes(n).size(), 500u) << n;
    // Record type 0, the account's company identification 12345678, then 2 for a CNPJ holder.
    EXPECT_EQ(l.campo(1, 1, 10), "0123456782");
    EXPECT_EQ(l.campo(1, 26, 65), "FRIGORIFICO BOA VISTA LTDA" + std::string(14, ' '));
    // The last eight digits are the day of the run, 5 March 2027, which also gives the file name
    // its 0503; the payment date is 12 March.
    EXPECT_EQ(l.campo(1, 66, 86), "201000510000020270305");
    // The credit with its rebate and discount, the DOC to a natural person, the boleto.
    EXPECT_EQ(l.campo(2, 120, 135), "D7751           ");
    // Ten digits and then three groups of fifteen, in cents: 115.10 gross, 100.10 paid, 15.00
    // taken off and zero. The 15.00 is the rebate of 10 plus the discount of 5, and the gross is
    // the paid amount with both added back.
    EXPECT_EQ(l.campo(2, 195, 249), "0000011510000000000010010000000000001500000000000000000");
    // Title number '4711-2' loses its hyphen and is padded to ten digits, 0000047112, after the
    // document type 01.
    EXPECT_EQ(l.campo(2, 250, 265), "010000047112  01");
    // A CPF has no branch, so it is split as 000000030, 0000 and 01 to fit the layout that a CNPJ
    // fills.
    EXPECT_EQ(l.campo(3, 1, 17), "11000000030000001");  // supplier 3001: CPF 00000003001
    EXPECT_EQ(l.campo(3, 96, 98), "001");
    // Bank 237, agency 01234-5, account padded to thirteen digits with its digit 9, the item's
    // key, wallet 009 and our number padded to twelve digits.
    EXPECT_EQ(l.campo(4, 96, 150), "2370123450000000045678" "9 " "D7753           " "009" "012345678901");
    // Due-date factor 9876 followed by the document value of 35.05 in ten digits.
    EXPECT_EQ(l.campo(4, 191, 204), "98760000003505");
    EXPECT_EQ(l.campo(4, 266, 273), "20270312");
    // Type 9, five records counting header and trailer, and the total of 385.40 in cents.
    EXPECT_EQ(l.campo(5, 1, 24), "900000500000000000038540");
    EXPECT_EQ(l.campo(5, 495, 500), "000005");
}

TEST_F(RemessaBradescoTest, TheBanksChecksAreLoggedInOrderAndCancelTheFile) {
    ui::ScriptedDialogs caixas;
    // Has to come before the run: a refused batch opens the log preview, which the test must have
    // closed.
    fechaPreviaRemessa();
    EXPECT_THROW(EnvioBradesco(7752).executa(), SilentAbort);
    const std::string lido = conexaoAdmin().valor(
        "select string_agg(sequencial_titulo_pagar || ':' || observacao, '|' order by linha) from orbek_fin.log_remessa_pagfor");
    // Seven titles give eleven lines: a failed check does not end the checking of a title, so
    // 7755, with agency, wallet, our number, free field and factor all null, logs five. The
    // message also varies with the modality: 7758, paid to another bank, is not asked for the
    // agency digit.
    const std::vector<std::string> esperado{
        "7754:Código banco fornecedor incorreto!",
        "7755:Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!",
        "7755:O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!",
        "7755:O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!",
        "7755:A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!",
        "7755:O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!",
        "7756:Verifique a Agencia e dígito da Agência!",
        "7757:Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!",
        "7758:Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!",
        "7759:Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!",
        "7760:Modalidade de pagamento inválida ou não preenchida!",
    };
    std::string junto;
    for (const auto& e : esperado) junto += (junto.empty() ? "" : "|") + e;
    EXPECT_EQ(lido, junto);
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(situacaoRemessa(7752), "A/");
}

TEST_F(RemessaBradescoTest, AValueThatWouldShiftTheLineStopsTheRunNamingTitleAndField) {
    ui::ScriptedDialogs caixas;
    const std::string antes = contadoresBradesco();
    // Caught by hand instead of with EXPECT_THROW, because the title and field carried by the
    // exception are what is being tested.
    try {
        EnvioBradesco(7753).executa();
        ADD_FAILURE() << "written";
    } catch (const records::ErroCampo& e) {
        EXPECT_EQ(e.contexto(), "Título NF 7761");
        EXPECT_EQ(e.campo(), "Dígito da agência do favorecido");
    }
    EXPECT_TRUE(fs::is_empty(pasta)) << "no file, no partial file";
    EXPECT_EQ(situacaoRemessa(7753), "A/");
    // A failed run must not use up a number of the account's sequence.
    EXPECT_EQ(contadoresBradesco(), antes);
}

TEST_F(RemessaBradescoTest, ATransferAfterTheFileExistsDialog) {
    ui::ScriptedDialogs caixas;
    const fs::path proposto = pasta / "PG050300.REM";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the run looks for it.
    std::ofstream(proposto) << "de ontem";
    {
        // Cancelled: the run stops and the existing file stays as it was.
        EnvioBradesco envio(7754);
        // An empty answer stands for the user cancelling the file dialog.
        envio.senha.dialogo.respostas = {std::nullopt};
        EXPECT_THROW(envio.executa(), SilentAbort);
    }
    EXPECT_EQ(situacaoRemessa(7754), "A/");
    {
        // The same batch can be sent again because the cancelled run left it approved.
        EnvioBradesco envio(7754);
        // The name is typed in lower case; the file and the name kept on the batch come out in
        // upper case.
        envio.senha.dialogo.respostas = {(pasta / "transf.rem").string()};
        envio.executa();
    }
    std::ifstream velho(proposto);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(velho), {}), "de ontem");
    EXPECT_EQ(situacaoRemessa(7754), "E/TRANSF");
    const records::ArquivoLido l(pasta / "TRANSF.REM");
    ASSERT_EQ(l.quantidade(), 3u);
    // The payee is a company: type 1, then 2 for CNPJ, then 011222333, branch 0002 and check
    // digits 62.
    EXPECT_EQ(l.campo(2, 1, 17), "12011222333000262");
    // Transfers carry a T and titles a D before the number, which keeps transfer 7754 apart from
    // title 7754 when a return is read.
    EXPECT_EQ(l.campo(2, 120, 135), "T7754           ");
    // The first ten digits, the document value, stay zero for a transfer; the other fifteen hold
    // 5000.00 in cents.
    EXPECT_EQ(l.campo(2, 195, 219), "0000000000000000000500000");
    EXPECT_EQ(l.campo(2, 250, 261), "010000000000");
    EXPECT_EQ(l.campo(2, 416, 450), "TRF 7754/Suprimento" + std::string(16, ' '));
}

// The files of a batch of titles and of a transfer answered by the bank as paid and read back by the
// PAGFOR return reader: every item once with its amount, paid on the bank's date.
TEST_F(RemessaBradescoTest, RoundTripThroughTheBankSimulator) {
    ui::ScriptedDialogs caixas;
    // Kept outside the remittance folder; each answer below replaces the one before.
    const fs::path arquivoRet = raiz / "PAGFOR.RET";
    // The batch's file written, then answered (paid, or scheduled) and read back.
    auto enviaEResponde = [&](int lote, bool agendamento) {
        EnvioBradesco(lote).executa();
        // Dropping the two characters of "E/" leaves the stored name, so the file is found
        // whatever name the run gave it.
        const fs::path remessa = pasta / (situacaoRemessa(lote).substr(2) + ".REM");
        SimularRetornoPagfor(remessa, arquivoRet, RespostaPagfor{"20270312", agendamento, {}});
        return itensLidosDoRetorno(arquivoRet, retorno::LeRetornoPagforBradesco);
    };
    // Amounts come back as text with a decimal comma and no trailing zeros, hence 100,1 for
    // 100.10.
    EXPECT_EQ(enviaEResponde(7751, false), (std::vector<std::string>{"D7751:100,1", "D7752:250,25", "D7753:35,05"}));
    EXPECT_EQ(enviaEResponde(7754, false), (std::vector<std::string>{"T7754:5000"}));

    // Scheduled: every item confirmed, nothing rejected, nothing to process.
    DuploProcessarRetorno tela(db::databaseByAlias(db::kDataBaseAlias));
    tela.caminho = arquivoRet.string();
    // Answers the transfer file already written above, this time as scheduled; nothing is sent
    // again.
    SimularRetornoPagfor(pasta / (situacaoRemessa(7754).substr(2) + ".REM"), arquivoRet, RespostaPagfor{"20270312", true, {}});
    retorno::LeRetornoPagforBradesco(tela);
    EXPECT_EQ(tela.Q_Retorno().FieldByName("SITUACAO").asString(), "OK");
    EXPECT_EQ(tela.Q_Retorno().FieldByName("DATA_PAGAMENTO").asString(), "12/03/2027");
    EXPECT_EQ(tela.label8, "Confirmação de Agendamento");
    EXPECT_FALSE(tela.processaHabilitado);
    // SetUp resets the batches only ahead of this fixture's own tests, so they are put back to
    // approved here for whatever uses the database next.
    conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                        "where sequencial_pagamento between 7751 and 7754");
}


// The inconsistency report of a run stays inside the page's margins: no column (the long
// observation included) runs past the right margin.
TEST(RelatorioLogRemessa, EveryColumnEndsInsideTheMargins) {
    db::Database banco;
    TF_Relatorio_Log_Remessa_Pagfor relatorio(banco);
    const double largura = relatorio.page.bodyWidth();
    // Only the layout is checked, so no log rows are needed. Right edges are compared with the
    // body width, and the 0.01 allows for rounding in the positions.
    for (const report::Band* banda : relatorio.bands())
        for (const auto& item : banda->items())
            EXPECT_LE(item->right(), largura + 0.01) << item->name.toStdString() << " of a band";
}

} // namespace
} // namespace orbek::test
