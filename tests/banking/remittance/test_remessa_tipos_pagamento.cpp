// Payment types a writer's layout cannot carry, and barcodes that do not check, are refused in the
// validation with a log line: the run stops before any file exists and the batch stays approved.
#include "banking/remittance/remessa_bradesco.h"
#include "banking/remittance/remessa_bradesco_cnab240.h"
#include "banking/remittance/remessa_citibank.h"
#include "banking/remittance/remessa_cnab240.h"
#include "banking/remittance/remessa_itau.h"
#include "banking/remittance/remessa_real.h"
#include "banking/remittance/remessa_safra.h"
#include "banking/remittance/remessa_santander.h"
#include "banking/remittance/remessa_brasil.h"
#include "banking/remittance/remessa_unibanco.h"
#include "platform/ui/messages.h"
#include "tests/banking/remittance/fixture_remessa.h"

#include <functional>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// Batches paid 12/03/2027, one per writer, each of one item:
//  781101 Banco Real (account 8103), 781102 Safra (8105), 781103 Citibank (8106): a PIX by key
//  ("45") each;
//  781104 generic CNAB 240 (Sicoob 7104), 781105 Bradesco CNAB 240 (7101): a boleto "31" of bank
//  341 whose stored digit (1) is not the one of its other parts (3), as when the document value
//  differs from the one the code was read with;
//  781106 Santander (7102): a boleto "31" whose barcode has 43 digits.
void preparaTiposPagamento() {
    // Title, modality, batch and item share one key in every row, so a batch number is also the
    // title number that starts its log line. The inserts run from title to modality to batch to
    // item, each using keys set before it. The null columns matter as much as the filled ones:
    // boletos 781104 and 781105 hold only the parts of a barcode, while 781106 holds only the
    // finished code.
    sqlComoAdminRemessa(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select t, 1, 3001, 'TP ' || t, 'M', timestamp '2027-03-12', timestamp '2027-03-12', 1480.90
  from generate_series(781101, 781106) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor,
       digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, valor_documento, valor,
       tipo_chave, chave_pix, codigo_ispb, digito_codigo_barra, fator_vencimento, campo_livre, nosso_numero,
       carteira, codigo_indice, codigo_barra_boleto)
select t, t, m, '01', '20', tc, b, ag, dag, cc, dcc, vd, 1480.90, tch, chv, ispb, dg, fv, cl, nn, ca, ci, cb
  from (values
    (781101, '45', 'CC', 104, 1, '0', 2030001, '2', null, '01', '04252011000110', '00360305', null, null, null, null,
     null, null, null),
    (781102, '45', 'CC', 104, 1, '0', 2030001, '2', null, '01', '04252011000110', '00360305', null, null, null, null,
     null, null, null),
    (781103, '45', 'CC', 104, 1, '0', 2030001, '2', null, '01', '04252011000110', '00360305', null, null, null, null,
     null, null, null),
    (781104, '31', null, 341, null, null, null, null, 14809.00, null, null, null, 1, 1000,
     '0901234567890123456789012', '0901234567', 9, 1, null),
    (781105, '31', null, 341, null, null, null, null, 14809.00, null, null, null, 1, 1000,
     '0901234567890123456789012', '0901234567', 9, 1, null),
    (781106, '31', null, 341, null, null, null, null, 1480.90, null, null, null, null, null, null, null, null, null,
     '3419100000014809009012345678901234567890123'))
   x(t, m, tc, b, ag, dag, cc, dcc, vd, tch, chv, ispb, dg, fv, cl, nn, ca, ci, cb);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (781101, 1101, 1, 8103, date '2027-03-12'), (781102, 1102, 1, 8105, date '2027-03-12'),
       (781103, 1103, 1, 8106, date '2027-03-12'), (781104, 1104, 1, 7104, date '2027-03-12'),
       (781105, 1105, 1, 7101, date '2027-03-12'), (781106, 1106, 1, 7102, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, t, t, t from generate_series(781101, 781106) t;
-- 781109 Bradesco PAGFOR (7101), 781110 Unibanco (7103): the boleto of 781104 again.
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select t, 1, 3001, 'TP ' || t, 'M', timestamp '2027-03-12', timestamp '2027-03-12', 1480.90
  from generate_series(781109, 781110) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, codigo_banco_fornecedor, valor_documento, valor, digito_codigo_barra,
       fator_vencimento, campo_livre, nosso_numero, carteira, codigo_indice)
select t, t, '31', '01', '1', 341, 14809.00, 1480.90, 1, 1000, '0901234567890123456789012', '0901234567', 9, 1
  from generate_series(781109, 781110) t;
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (781109, 1109, 1, 7101, date '2027-03-12'), (781110, 1110, 1, 7103, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, t, t, t from generate_series(781109, 781110) t;
-- 781107 Unibanco (7103): a payment order "04" at Unibanco; 781108 Banco do Brasil (8101): a DOC
-- "03" to Bradesco; neither with a clearing code.
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select t, 1, 3003, 'TP ' || t, 'M', timestamp '2027-03-12', timestamp '2027-03-12', 100.00
  from generate_series(781107, 781108) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor,
       digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, valor)
values (781107, 781107, '04', '01', '1', null, 409, 1234, null, null, null, 100.00),
       (781108, 781108, '03', '01', '20', 'CC', 237, 1234, '5', 45678, '9', 100.00);
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (781107, 1107, 1, 7103, date '2027-03-12'), (781108, 1108, 1, 8101, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, t, t, t from generate_series(781107, 781108) t;
-- Bills of 800.00 whose barcode's general digit (1) is not the one its other digits give (5):
-- 781111 generic CNAB 240 (7104), 781112 Bradesco CNAB 240 (7101), 781113 Santander (7102),
-- 781114 Banco do Brasil (8101), 781115 Banco Real (8103), each a "11" by barcode; Itaú (8102)
-- pays by the typed line ("13"): 781116 that code's line with its block digits right, 781117 a line
-- typed with its separators; 781118 generic CNAB 240 (7104): a "11" carrying a boleto's code, whose
-- own digit agrees.
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select t, 1, 3003, 'TP ' || t, 'M', timestamp '2027-03-12', timestamp '2027-03-12', 800.00
  from generate_series(781111, 781118) t;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, indicativo_forma_pagamento, valor, codigo_indice, pagamento_fgts,
       nome_contribuinte, codigo_barra_boleto, linha_digitavel_boleto)
select t, t, case when t < 781116 or t = 781118 then '11' else '13' end, '01', '22', '1', 800.00, 1, 0, 'Energisa Mato Grosso',
       case when t < 781116 then '85810000008000001791234567890123456789012345'
            when t = 781118 then '00193373700000001000500940144816060680935031' end,
       case t when 781116 then '858100000080000001791230456789012341567890123457'
              when 781117 then '85850000008-8 00000179123-0 45678901234-1 56789012345-7' end
  from generate_series(781111, 781118) t;
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
values (781111, 1111, 1, 7104, date '2027-03-12'), (781112, 1112, 1, 7101, date '2027-03-12'),
       (781113, 1113, 1, 7102, date '2027-03-12'), (781114, 1114, 1, 8101, date '2027-03-12'),
       (781115, 1115, 1, 8103, date '2027-03-12'), (781116, 1116, 1, 8102, date '2027-03-12'),
       (781117, 1117, 1, 8102, date '2027-03-12'), (781118, 1118, 1, 7104, date '2027-03-12');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select t, t, t, t from generate_series(781111, 781118) t;
)");
}

// The run's log lines, "<title>:<message>" in their order.
std::string linhasLog() {
    // Every row of the table is read, with no filter on session or run, so the text belongs to one
    // run only if the table was emptied just before it. SetUp and confereRecusa both do that.
    return conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' "
                                "order by linha) from orbek_fin.log_remessa_pagfor");
}

// The batches are inserted once and reused by every test, so the state a run can change (batch
// status, stored file name, log) is put back around each test. The cases go through one writer
// each, and all accounts write into the same folder.
class TiposPagamentoTest : public PastaRemessaTest {
protected:
    // GoogleTest calls this once, before the first test of the suite. The rows have fixed keys, so
    // inserting them belongs here and not in SetUp, which runs before every test.
    static void SetUpTestSuite() { preparaTiposPagamento(); }

    void SetUp() override {
        PastaRemessaTest::SetUp();
        // The range is inclusive and covers all eighteen batches. Status 'A' with a null name is
        // the state that situacaoRemessa reports as "A/", which the refusal checks compare with
        // after the run.
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 781101 and 781118");
        // These nine accounts are the ones the batches are paid from. Pointing them all at the
        // test's folder is what gives meaning to the check that the folder is empty: a file
        // written by any of the writers would land there.
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente in (8101, 8102, 8103, 8105, 8106, 7101, 7102, 7103, 7104)",
                            {pasta.string()});
        // Bank 756 is Sicoob, the bank of account 7104, which the generic CNAB 240 writer uses in
        // 781104, 781111 and 781118. Its layout is set here so that those cases do not depend on
        // what the bank's row held before.
        conexaoAdmin().exec("update orbek_fin.banco set densidade_gravacao_pagfor = '01600', leiaute_pagfor = 'CNAB 240' "
                            "where codigo_banco = 756");
        // Rows of other sessions go too, because linhasLog does not tell them apart.
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    }
    // The batches marked here leave no name of the day behind: the other suites' files are named
    // by the day's sequence.
    void TearDown() override {
        // The refused batches are still approved at this point; it is the clearing code test that
        // lets runs go through to a file.
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 781101 and 781118");
        // The base class is torn down last, the reverse of SetUp, so its part still stands while
        // the batches are put back.
        PastaRemessaTest::TearDown();
    }
};

// One refusal: the batch, the writer to run over it and the whole log text expected. The log is
// compared for equality, so a second message from the validation fails the case as much as a
// missing one.
struct CasoRecusa {
    const char* rotulo;
    int lote;
    // The writers are unrelated template arguments. Wrapping each run in the same function type
    // lets them sit in one array.
    std::function<void(int)> executa;
    std::string log;
};

// The run stops after its validation with exactly the expected line: no file, the batch approved.
void confereRecusa(const CasoRecusa& c) {
    // The label is attached to failures only until this function returns, which is why the callers
    // add it again to their own folder check.
    SCOPED_TRACE(c.rotulo);
    // SetUp empties the log once per test, but a test runs several cases. Without this the lines
    // of the earlier cases would be joined to this one's.
    conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    // A new recorder for each case, created before the run, so that the texts compared below hold
    // this run's messages alone.
    ui::ScriptedDialogs caixas;
    fechaPreviaRemessa();
    // EXPECT and not ASSERT, so that when the run does not stop as expected the log, the messages
    // and the batch status are still compared and show how far it went.
    EXPECT_THROW(c.executa(c.lote), SilentAbort);
    EXPECT_EQ(linhasLog(), c.log);
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    // The text is the status, a slash and the stored file name. "A/" therefore says two things:
    // still approved, and no name kept.
    EXPECT_EQ(situacaoRemessa(c.lote), "A/");
}

// Gives a function that builds a fresh sender for its batch at each call and runs it at once.
// Nothing is captured or kept between cases, so the same writer can appear several times in a
// table.
template <class Escritor>
std::function<void(int)> com() {
    return [](int lote) { EnvioRemessa<Escritor>(lote).executa(); };
}

TEST_F(TiposPagamentoTest, APixItemIsRefusedByTheWritersWhoseLayoutHasNoKey) {
    // Safra and Citibank share this wording. Banco Real's message differs, so its case spells out
    // the full text.
    const std::string modalidade = "Modalidade de pagamento inválida ou não preenchida!";
    const CasoRecusa casos[] = {
        {"Banco Real", 781101, com<real::EscritorReal>(),
         "781101:Modalidade/Lançamento de pagamento inválida ou não preenchida!"},
        {"Safra", 781102, com<safra::EscritorSafra>(), "781102:" + modalidade},
        {"Citibank", 781103, com<citibank::EscritorCitibank>(), "781103:" + modalidade},
    };
    for (const auto& c : casos) {
        confereRecusa(c);
        // The folder is shared by the cases of a test, so a file left by one would also fail the
        // later ones; the first label reported is the one to look at.
        EXPECT_TRUE(fs::is_empty(pasta)) << c.rotulo;
    }
}

TEST_F(TiposPagamentoTest, ABarcodeThatDoesNotCheckIsRefusedBeforeAnyFile) {
    // Four writers build the code from its parts: 341, currency 9, digit 1, factor 1000, 14809.00
    // as 0001480900, and the free field. The other 43 digits, weighted 2 to 9 from the right, add
    // up to 877; 877 mod 11 is 8, and 11 - 8 gives the 3 of the message. The value in the code is
    // the document value, not the 1480.90 paid. Santander's code comes ready made and is refused
    // for its length, with no digit compared.
    const CasoRecusa casos[] = {
        {"generic CNAB 240, general digit 1 where the code gives 8", 781104, com<cnab240::EscritorCnab240>(),
         "781104:Código de barras 34191100000014809000901234567890123456789012 inválido: o dígito geral 1 "
         "não confere com o calculado 3!"},
        {"Bradesco CNAB 240, the same stored parts", 781105, com<bradesco240::EscritorBradesco240>(),
         "781105:Código de barras 34191100000014809000901234567890123456789012 inválido: o dígito geral 1 "
         "não confere com o calculado 3!"},
        {"Bradesco PAGFOR, the same stored parts", 781109, com<pagfor::EscritorBradesco>(),
         "781109:Código de barras 34191100000014809000901234567890123456789012 inválido: o dígito geral 1 "
         "não confere com o calculado 3!"},
        {"Unibanco, the same stored parts", 781110, com<unibanco::EscritorUnibanco>(),
         "781110:Código de barras 34191100000014809000901234567890123456789012 inválido: o dígito geral 1 "
         "não confere com o calculado 3!"},
        {"Santander, 43 digits", 781106, com<santander::EscritorSantander>(),
         "781106:Código de barras 3419100000014809009012345678901234567890123 inválido: tem 43 caracteres e "
         "deve ter 44 dígitos!"},
    };
    for (const auto& c : casos) {
        // Each batch holds a single item, so one bad barcode is enough to cancel the whole run.
        confereRecusa(c);
        EXPECT_TRUE(fs::is_empty(pasta)) << c.rotulo;
    }
}

// A bill's or tax's barcode (segment O) is checked like a boleto's: by its fourth digit, modulus 10
// or 11 as its third says; Itaú's typed line by its four block digits and that same general digit.
TEST_F(TiposPagamentoTest, ABillWhoseBarcodeDoesNotCheckIsRefusedBeforeAnyFile) {
    // The third digit, 8, selects modulus 11. The 43 digits other than the fourth, weighted 2 to 9
    // from the right, add up to 655; 655 mod 11 is 6, and 11 - 6 gives 5, where the code carries
    // 1. Five writers must report this same text.
    const std::string codigo = "Código de barras 85810000008000001791234567890123456789012345 inválido: o dígito "
                               "geral 1 não confere com o calculado 5!";
    const CasoRecusa casos[] = {
        {"generic CNAB 240", 781111, com<cnab240::EscritorCnab240>(), "781111:" + codigo},
        {"Bradesco CNAB 240", 781112, com<bradesco240::EscritorBradesco240>(), "781112:" + codigo},
        {"Santander", 781113, com<santander::EscritorSantander>(), "781113:" + codigo},
        {"Banco do Brasil", 781114, com<brasil::EscritorBrasil>(), "781114:" + codigo},
        {"Banco Real", 781115, com<real::EscritorReal>(), "781115:" + codigo},
        {"Itaú, the line of that code", 781116, com<itau::EscritorItau>(),
         "781116:Linha digitável 858100000080000001791230456789012341567890123457 inválida: o dígito geral 1 "
         "não confere com o calculado 5!"},
        {"Itaú, a line typed with its separators", 781117, com<itau::EscritorItau>(),
         "781117:Linha digitável 85850000008-8 00000179123-0 45678901234-1 56789012345-7 inválida: tem 55 "
         "caracteres e deve ter 48 dígitos!"},
        {"generic CNAB 240, a boleto's code as a bill", 781118, com<cnab240::EscritorCnab240>(),
         "781118:Código de barras inválido: o código 00193373700000001000500940144816060680935031 não é de uma "
         "conta ou tributo (começa com 0)!"},
    };
    for (const auto& c : casos) {
        confereRecusa(c);
        EXPECT_TRUE(fs::is_empty(pasta)) << c.rotulo;
    }
}

// An item without a clearing code: nothing in its place, never the payee's bank code.
TEST_F(TiposPagamentoTest, AnEmptyClearingCodeIsWrittenAsTheLayoutsGiveIt) {
    // Unlike CasoRecusa, these runs must succeed, so a case names a place in the written file
    // instead of a log text.
    struct Caso {
        const char* rotulo;
        int lote;
        std::function<void(int)> executa;
        std::size_t linha;  // 0-based
        // First and last column, counted from 1 and both included, as bank layouts number them.
        // The expected text must be exactly fim - inicio + 1 characters long: 263 to 280 takes 18
        // zeros.
        int inicio, fim;
        std::string esperado;
    };
    // The payees' banks are 409 and 237, so a bank code used in place of the missing clearing code
    // would show up as digits other than zero. The first two cases look at two fields of the same
    // record and run batch 781107 twice.
    const Caso casos[] = {
        {"Unibanco: operation type 0", 781107, com<unibanco::EscritorUnibanco>(), 1, 53, 53, "0"},
        {"Unibanco: a control number of zeros", 781107, com<unibanco::EscritorUnibanco>(), 1, 263, 280,
         std::string(18, '0')},
        {"Banco do Brasil: DOC to another bank", 781108, com<brasil::EscritorBrasil>(), 2, 18, 20, "000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // A completed run leaves the batch marked and a file in the folder, and 781107 comes up
        // twice, so each case has to start from a reopened batch.
        reabreLoteRemessa(c.lote, pasta);
        ui::ScriptedDialogs caixas;
        fechaPreviaRemessa();
        // The log is read only if the run throws, and then shows which validation line stopped it.
        // ASSERT leaves the whole test, so the cases after a failed one are not run.
        ASSERT_NO_THROW(c.executa(c.lote)) << linhasLog();
        const auto arquivos = arquivosRemessa(pasta);
        // This must stop the test on failure, since front() on an empty vector is undefined.
        // Exactly one file also proves that nothing from the previous case is being read.
        ASSERT_EQ(arquivos.size(), 1u) << caixas.texts().join(" / ").toStdString();
        const auto l = linhasRemessa(arquivos.front());
        // Strictly greater, because linha counts from 0: index 2 needs at least three records.
        ASSERT_GT(l.size(), c.linha);
        // Turns the layout's columns into an offset and a length: 18 to 20 becomes substr(17, 3),
        // and the single column 53 becomes substr(52, 1). A record that ends before the first
        // column makes substr throw, while one that ends inside the field gives a shorter text and
        // fails the comparison.
        EXPECT_EQ(l[c.linha].substr(static_cast<std::size_t>(c.inicio - 1), static_cast<std::size_t>(c.fim - c.inicio + 1)),
                  c.esperado);
    }
}

} // namespace
} // namespace orbek::test
