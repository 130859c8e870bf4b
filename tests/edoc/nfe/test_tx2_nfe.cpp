// The NF-e's TX2 groups: the responsible technician's hash, the layout checks and the strict
// reader, the invoice and duplicates, the fuel-origin parts read once per note, the payment rules,
// the e-mail lines and the issuer's series check.
#include "edoc/nfe/tx2_nfe.h"
#include "platform/db/db.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fonte_campos_nfe.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

using Linhas = std::vector<std::string>;

// A SHA-1 digest is 20 bytes, and 20 bytes in base64 make 28 characters ending in one "=". The
// size check therefore holds for a one-letter CSRT as well as for the long one: the length depends
// on the digest, not on the input.
TEST(HashCSRT, ThePublishedExampleGivesTheBase64OfTheSha1Digest) {
    EXPECT_EQ(hashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    EXPECT_EQ(hashCSRT("x", "41180678393592000146558900000006041028190697").size(), 28u);
    // This key is the one above without its last digit, so it has 43 digits instead of 44. A hash
    // over a short key would look as well formed as a right one, which is why the length has to be
    // refused before hashing.
    EXPECT_THROW(hashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "4118067839359200014655890000000604102819069"), ErroTX2);
    // A CSRT made of blanks counts as none. Hashing it would still give 28 plausible characters,
    // so the call has to throw rather than return them.
    EXPECT_THROW(hashCSRT("  ", "41180678393592000146558900000006041028190697"), ErroTX2);
}

// linhasCSRT returns the lines to send together with a warning text, and at most one of the two is
// filled in these cases. Both flags on with a CSRT gives the two lines, with the id padded from
// "1" to "01". Both flags on without a CSRT gives the warning alone. Switching the first flag off
// yields no lines, and switching the second off yields no warning, because nothing was due to be
// sent.
TEST(HashCSRT, TheLinesAreSentOnlyWithACSRTAndOtherwiseARedLineSaysWhy) {
    const char* chave = "41180678393592000146558900000006041028190697";
    const CSRTDocumento com = linhasCSRT(true, true, "1", std::string("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), chave);
    EXPECT_EQ(com.linhas, (Linhas{"idCSRT_ZD08=01", "hashCSRT_ZD09=aWv6LeEM4X6u4+qBI2OYZ8grigw="}));
    EXPECT_TRUE(com.aviso.empty());
    const CSRTDocumento sem = linhasCSRT(true, true, "01", std::nullopt, chave);
    EXPECT_TRUE(sem.linhas.empty());
    EXPECT_EQ(sem.aviso, kMsgSemCSRT);
    EXPECT_TRUE(linhasCSRT(false, true, "01", std::string("X"), chave).linhas.empty());
    EXPECT_TRUE(linhasCSRT(true, false, "01", std::string("X"), chave).aviso.empty());
}

// incluirCampoConferido looks the field up by name, checks the value against that field's layout
// and only then appends "name=value". The table pairs accepted values with near misses: a
// duplicate number needs three digits, a date must be in ISO form and exist in the calendar (30
// February does not), and an amount takes a point and two decimals. The 14 digits before the point
// in 12345678901234.00 are too many. A hash of 40 hexadecimal characters is refused where the 28
// of base64 are accepted.
TEST(LayoutNFe, EveryFieldIsCheckedBeforeItIsWrittenAndARefusalAddsNothing) {
    const struct {
        const char* campo;
        const char* valor;
        bool aceito;
    } casos[] = {
        {"nDup_Y08", "001", true},       {"nDup_Y08", "1", false},         {"nDup_Y08", "0a1", false},
        {"dVenc_Y09", "2026-12-31", true}, {"dVenc_Y09", "31/12/2026", false}, {"dVenc_Y09", "2026-02-30", false},
        {"vDup_Y10", "1234.50", true},   {"vDup_Y10", "1234,50", false},   {"vDup_Y10", "1234.5", false},
        {"vDup_Y10", "12345678901234.00", false},
        {"TPAG_YA02", "17", true},       {"TPAG_YA02", "7", false},        {"TBAND_YA06", "03", true},
        {"CNPJ_YA05", "12345678000195", true}, {"CNPJ_YA05", "1234567800019", false},
        {"CPF_GA03", "12345678909", true}, {"pOrig_LA21", "60.0000", true}, {"pOrig_LA21", "1000.0000", false},
        {"cUFOrig_LA20", "35", true},    {"indImport_LA19", "2", false},
        {"hashCSRT_ZD09", "aWv6LeEM4X6u4+qBI2OYZ8grigw=", true}, {"hashCSRT_ZD09", "a94a8fe5ccb19ba61c4c0873d391e987982fbbd3", false},
        {"nFat_Y03", "", false},         {"Assunto", "linha\r\nquebrada", false},
    };
    for (const auto& c : casos) {
        // Each case starts from a list that already holds one line. On a refusal the whole list is
        // compared, so a function that appended first and checked afterwards would be caught, even
        // though it throws the right type.
        Linhas l{"INCLUIR"};
        if (c.aceito) {
            EXPECT_NO_THROW(incluirCampoConferido(l, c.campo, c.valor)) << c.campo << "=" << c.valor;
            EXPECT_EQ(l.back(), std::string(c.campo) + "=" + c.valor);
        } else {
            EXPECT_THROW(incluirCampoConferido(l, c.campo, c.valor), ErroTX2) << c.campo << "=" << c.valor;
            EXPECT_EQ(l, Linhas{"INCLUIR"});
        }
    }
    // A name the layout does not know is refused whatever its value. A mistyped field name in a
    // composing function thus fails at once instead of reaching the text.
    Linhas l;
    EXPECT_THROW(incluirCampoConferido(l, "campoInventado", "1"), ErroTX2);
}

// conferirTX2NFe returns an empty optional for a text it accepts and a filled one otherwise, so
// success here is nullopt. The other tests use it as a final check on composed notes, and their
// result is worth no more than the refusals proved below.
TEST(LayoutNFe, TheReaderRefusesWhatItCannotRead) {
    // The accepted text shows the nesting rules: everything stands between INCLUIR and SALVAR, the
    // billing group is closed before the item opens, and a part names itself both when it opens
    // and when it closes.
    const Linhas bom{"INCLUIR", "natOp_B04=VENDA", "INCLUIRCOBRANCA", "nFat_Y03=10", "SALVARCOBRANCA",
                     "INCLUIRITEM", "INCLUIRPARTE=LA18", "cUFOrig_LA20=35", "SALVARPARTE=LA18", "SALVARITEM", "SALVAR"};
    EXPECT_EQ(conferirTX2NFe(bom), std::nullopt);
    // Each text breaks one rule. In order: no lines at all, no opening INCLUIR, an item left open,
    // a part closed under another name, a billing group inside an item, a line without an equals
    // sign, a value its field refuses, a field after the final SALVAR, and a text that is not
    // closed.
    const Linhas ruins[] = {
        {},
        {"natOp_B04=VENDA", "SALVAR"},
        {"INCLUIR", "INCLUIRITEM", "SALVAR"},
        {"INCLUIR", "INCLUIRPARTE=LA18", "SALVARPARTE=YA", "SALVAR"},
        {"INCLUIR", "INCLUIRITEM", "INCLUIRCOBRANCA", "SALVARCOBRANCA", "SALVARITEM", "SALVAR"},
        {"INCLUIR", "sem igual", "SALVAR"},
        {"INCLUIR", "nDup_Y08=1", "SALVAR"},
        {"INCLUIR", "SALVAR", "natOp_B04=X"},
        {"INCLUIR", "natOp_B04=X"},
    };
    // The failure message prints the last line of the refused text. The test for empty comes first
    // because back() on an empty vector is undefined, and the first of these texts has no lines.
    for (const Linhas& r : ruins) EXPECT_NE(conferirTX2NFe(r), std::nullopt) << (r.empty() ? "" : r.back());
}

TEST(PagamentoNFe, BrandsMeansAndTheTechnicalNotesDate) {
    // The brand is compared without regard to case or surrounding blanks: " elo " gives 06 and
    // "mastercard" gives 02. There is no approximate matching, so the misspelt American Express
    // falls to 99, the same code as an empty or unlisted brand. The card groups further down rely
    // on this to fill TBAND_YA06.
    const std::pair<const char*, const char*> bandeiras[] = {
        {"VISA", "01"}, {"mastercard", "02"}, {"American Express", "03"}, {"AMEREICAN EXPRESS", "99"},
        {" elo ", "06"}, {"TICKET", "27"}, {"", "99"}, {"BANRICOMPRAS", "99"},
    };
    for (const auto& [b, c] : bandeiras) EXPECT_EQ(codigoBandeiraCartao(b), c) << b;
    // These are the means used when a note is paid by its charge species. CH gives 02, which is
    // the code the cheque notes of the payment tests carry. CT gives 99 here, so a card note takes
    // its means from its card transactions instead.
    EXPECT_EQ(meioPagamentoEspecie("AV"), "01");
    EXPECT_EQ(meioPagamentoEspecie("CH"), "02");
    EXPECT_EQ(meioPagamentoEspecie("CA"), "05");
    EXPECT_EQ(meioPagamentoEspecie("CO"), "15");
    EXPECT_EQ(meioPagamentoEspecie("CT"), "99");
    EXPECT_TRUE(meioPagamentoVigenciaRestrita("17"));
    EXPECT_FALSE(meioPagamentoVigenciaRestrita("15"));
    // The date is written day first, so 4 January 2027 appears as 04/01/2027. The environment's
    // name is passed in ready to print, and the caller chooses it.
    EXPECT_EQ(mensagemMeioPagamentoAntesVigencia(db::DateTime::fromDate(2027, 1, 4), "Homologação"),
              "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia 04/01/2027"
              " para o ambiente de Homologação.");
    // Two limits decide whether a technical note is in force. The date must be later than 1
    // January 2021, so that day itself counts as no date while 2 January passes, and it must not
    // lie after the moment given. With the clock at 19 December 2026, the 20th is still in the
    // future. A missing date means not in force.
    const db::DateTime agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    EXPECT_FALSE(notaTecnicaEmVigor(std::nullopt, agora));
    EXPECT_FALSE(notaTecnicaEmVigor(db::DateTime::fromDate(2021, 1, 1), agora));
    EXPECT_TRUE(notaTecnicaEmVigor(db::DateTime::fromDate(2021, 1, 2), agora));
    EXPECT_FALSE(notaTecnicaEmVigor(db::DateTime::fromDate(2026, 12, 20), agora));

    // The flag is read back from the composed lines themselves, so it changes as soon as the line
    // is taken out: "1" before the removal and "0" after it. removerIndIntermed reports whether it
    // found something to remove. A second call returns false and leaves the list alone.
    Linhas l{"INCLUIR", "indPres_B25b=9", "indIntermed_B25c=1", "SALVAR"};
    EXPECT_EQ(flagIntermediador(l), "1");
    EXPECT_TRUE(removerIndIntermed(l));
    EXPECT_EQ(l, (Linhas{"INCLUIR", "indPres_B25b=9", "SALVAR"}));
    EXPECT_EQ(flagIntermediador(l), "0");
    EXPECT_FALSE(removerIndIntermed(l));
}

// The first list holds the recipient's addresses, the second the carrier's. The carrier normally
// goes in copy, but alone it moves up to be the recipient, and with no address in either list no
// line is produced at all. The separators differ by document: a comma for the NF-e and a semicolon
// for the NFS-e, which also has no AnexaPDF line. The blank at the end of the text line is part of
// the expected value.
TEST(EmailNFe, TheRecipientAndTheCarrierLines) {
    EXPECT_EQ(linhasEmailNFe({"a@x.com", "b@x.com"}, {"t@y.com"}, "10"),
              (Linhas{"EmailDestinatario=a@x.com,b@x.com", "EmailCCo=t@y.com", "Assunto=NOTA FISCAL ELETRÔNICA : 10",
                      "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", "AnexaPDF=1"}));
    EXPECT_EQ(linhasEmailNFe({}, {"t@y.com"}, "10").front(), "EmailDestinatario=t@y.com");  // the carrier alone
    EXPECT_TRUE(linhasEmailNFe({}, {}, "10").empty());
    EXPECT_EQ(linhasEmailNFSe({"a@x.com", "b@x.com"}, {}, "7"),
              (Linhas{"EmailDestinatario=a@x.com;b@x.com", "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 7",
                      "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "}));
}

// The range is closed at both ends: 920 and 969 pass and 970 does not. It is applied only when the
// second argument says the issuer is an individual, so series 1 is fine for a company.
TEST(ChecagensNFe, TheIndividualIssuersSeriesAndThePrintOption) {
    EXPECT_NO_THROW(validarSerieEmitentePF(920, true));
    EXPECT_NO_THROW(validarSerieEmitentePF(969, true));
    EXPECT_NO_THROW(validarSerieEmitentePF(1, false));
    // EXPECT_THROW would check the type alone. Catching the exception by hand lets the test
    // compare the whole message, and ADD_FAILURE covers the case in which nothing is thrown, which
    // would otherwise pass unnoticed. The same pattern returns in the tests below.
    try {
        validarSerieEmitentePF(1, true);
        ADD_FAILURE();
    } catch (const ErroTX2& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! Série 1 não permitida para emitente Pessoa Física. Para este tipo de"
                                         " emitente utilize série entre 920 e 969");
    }
    EXPECT_THROW(validarSerieEmitentePF(970, true), ErroTX2);
    // Either condition is enough for "1": the flag, or the one name treated apart. "0" needs both
    // to be absent, which is why three calls are enough to cover the rule.
    EXPECT_EQ(opcaoUnidadeTributada(false, "RODAVAV"), "1");
    EXPECT_EQ(opcaoUnidadeTributada(true, "ORBEK"), "1");
    EXPECT_EQ(opcaoUnidadeTributada(false, "ORBEK"), "0");
}

// ---- Against the database ----

namespace {

// libpq gives an empty string for a null field, so the null has to be asked for separately and
// shown as "<null>" to tell it from empty text. PQgetisnull also answers yes for a row that does
// not exist, so a query without rows gives the same marker. The value is copied into a
// std::string, which matters because the callers pass a temporary result that is gone once the
// statement ends.
std::string primeiroValor(const db::Result& r) {
    return PQgetisnull(r.get(), 0, 0) ? std::string("<null>") : std::string(PQgetvalue(r.get(), 0, 0));
}

} // namespace

// Runs every database test inside one transaction on the shared connection and rolls it back at
// the end. The rows are not committed, so the functions under test can find them only through this
// same connection. The fixed ids can then be inserted again on the next run, and changes to the
// demo data are undone too.
struct TX2NFeTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    // A transaction still open from earlier use of the shared connection is dropped first, so that
    // a test starts from committed data and not from somebody else's rows.
    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
    }
    // The check is needed because the test may already have left the transaction, and a rollback
    // should be asked for only while one is open.
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // Note 121001 of outgoing note 121001 with its titles (number, due date, value).
    void notaComTitulos(const std::vector<std::tuple<double, const char*, const char*, double>>& titulos) {
        // The document number 4455 is what later appears as nFat_Y03. The title numbers, such as
        // "4455/1", are kept different from it so that the two cannot be confused in the output.
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, tipo_documento)"
                      " values (121001, 'D', 4455, 'S')");
        // Titles are not tied to the fiscal note directly. The path is fiscal note, outgoing note,
        // relation row, title, so without this row the titles below would not be reachable from
        // note 121001.
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (121001, 121001)");
        // The title goes in before the row that relates it to the outgoing note, since the
        // relation refers to it by id. Due date and value come from the caller, and a value of
        // zero is allowed on purpose as a case of its own.
        for (const auto& [id, numero, vencimento, valor] : titulos) {
            banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)"
                          " values ($1, $2, cast($3 as timestamp), $4)",
                          {db::Value(id), db::Value(std::string(numero)), db::Value(std::string(vencimento)), db::Value(valor)});
            banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                          " values ($1, 121001)",
                          {db::Value(id)});
        }
    }
};

// The titles are inserted as 2, 1, 3 and come out in due-date order. The numbers 001 and 002 are a
// fresh count, not the titles' own numbers. The total is 300.50 + 200.00 = 500.50, with no
// discount. The third title is worth zero and yields no duplicate, so only two groups follow the
// invoice. The invoice and each duplicate have their own INCLUIRCOBRANCA and SALVARCOBRANCA pair.
TEST_F(TX2NFeTest, TheInvoiceAndItsDuplicatesNumberedFromOneAndNoInvoiceNoDuplicates) {
    notaComTitulos({{121012, "4455/2", "2027-02-15", 300.5}, {121011, "4455/1", "2027-01-15", 200},
                    {121013, "4455/3", "2027-03-15", 0}});
    Linhas l{"INCLUIR"};
    gerarCobrancaNFe(l, 121001);
    EXPECT_EQ(l, (Linhas{"INCLUIR", "INCLUIRCOBRANCA", "nFat_Y03=4455", "vOrig_Y04=500.50", "vDesc_Y05=0.00",
                         "vLiq_Y06=500.50", "SALVARCOBRANCA", "INCLUIRCOBRANCA", "nDup_Y08=001", "dVenc_Y09=2027-01-15",
                         "vDup_Y10=200.00", "SALVARCOBRANCA", "INCLUIRCOBRANCA", "nDup_Y08=002", "dVenc_Y09=2027-02-15",
                         "vDup_Y10=300.50", "SALVARCOBRANCA"}));
    // gerarCobrancaNFe only appends its groups and does not close the note. The strict reader
    // refuses a text without the final SALVAR, so the test adds it before asking.
    l.push_back("SALVAR");
    EXPECT_EQ(conferirTX2NFe(l), std::nullopt);

    Linhas vazio{"INCLUIR"};
    gerarCobrancaNFe(vazio, 121099);  // no invoice row: no duplicates either
    EXPECT_EQ(vazio, Linhas{"INCLUIR"});
}

TEST_F(TX2NFeTest, AFuelItemOfTwoOriginStatesGetsTwoPartsAndTheNotesPartsTakeTwoStatementsWhateverItsItems) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (121101, 'D')");
    banco.execute("update orbek_mat.estado set codigo_orgao_sefaz = 35 where uf = 'SP'");
    // The insert turns into an update when the state is already registered, so the codes 35 and 41
    // expected below hold whether or not the database came with states.
    banco.execute("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('SP', 'São Paulo', 35),"
                  " ('PR', 'Paraná', 41) on conflict (uf) do update set codigo_orgao_sefaz = excluded.codigo_orgao_sefaz");
    // SP is given a null import indicator and PR a 1, so that both the default and a set value are
    // seen: null is written as indImport_LA19=0.
    banco.execute("insert into orbek_ven.produto_origem_combustivel (sequencial_produto, uf_origem, indicador_importacao,"
                  " percentual_origem) values (121101, 'SP', null, 60), (121101, 'PR', 1, 40)");
    // Twenty items, numbered from 1, with ids 121100 to 121119. Those with an even id have the
    // fuel with two origins and the odd ones have a product without origin rows, which makes ten
    // items with parts and ten without.
    for (int i = 0; i < 20; ++i)
        banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, sequencial_produto)"
                      " values ($1, 121101, $2, $3)",
                      {db::Value(121100.0 + i), db::Value(static_cast<double>(i + 1)), db::Value(i % 2 == 0 ? 121101.0 : 121199.0)});
    // One part is written per origin state, PR before SP although SP was inserted first.
    // Percentages have four decimals, so 40 becomes 40.0000, and the two parts add up to 100.
    Linhas um;
    gerarGrupoOrigemCombustivel(um, 121100);
    EXPECT_EQ(um, (Linhas{"INCLUIRPARTE=LA18", "indImport_LA19=1", "cUFOrig_LA20=41", "pOrig_LA21=40.0000", "SALVARPARTE=LA18",
                          "INCLUIRPARTE=LA18", "indImport_LA19=0", "cUFOrig_LA20=35", "pOrig_LA21=60.0000",
                          "SALVARPARTE=LA18"}));
    Linhas nenhum;
    gerarGrupoOrigemCombustivel(nenhum, 121101);
    EXPECT_TRUE(nenhum.empty());

    // The counter is reset right before the call because the inserts above went through the same
    // connection and would be counted too. A reader that queried per item would need at least
    // twenty statements here.
    banco.resetStatementCount();
    const PartesItensNFe partes = lerPartesItensNFe(121101);
    EXPECT_EQ(banco.statementCount(), 4);  // fuel origins, export details, order items' export fields, imports: whatever the items
    EXPECT_EQ(partes.origemCombustivel.size(), 10u);
    // The assertion stops the test on a null pointer, because the next line dereferences it.
    // deItem returns null for an item without parts, as 121119 shows, so callers have to check
    // before using it. The comparison with um ties the two routes together: the read for the whole
    // note must give the same lines as the query for a single item.
    ASSERT_NE(partes.deItem(121118), nullptr);
    EXPECT_EQ(*partes.deItem(121118), um);
    EXPECT_EQ(partes.deItem(121119), nullptr);
}

TEST_F(TX2NFeTest, TheBillingAddressesOfTheRecipientAndTheCarrier) {
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (121201, 'Cliente'), (121202, 'Transportadora')");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, id_entidade_dest,"
                  " id_entidade_transportadora) values (121201, 'D', 987, 121201, 121202)");
    // The types matter: 'FA' is the billing address, while the recipient's 'FI' address is not
    // used. The recipient therefore counts as having no address in the first call, and the
    // carrier's takes its place.
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (121201, 121201, 'FI', 'financeiro@cliente.com'), (121202, 121202, 'FA', 'fat@transp.com')");
    Linhas l;
    incluirEmailNFe(l, 121201);  // only the carrier has a billing address: it becomes the recipient
    EXPECT_EQ(l, (Linhas{"EmailDestinatario=fat@transp.com", "Assunto=NOTA FISCAL ELETRÔNICA : 987",
                         "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", "AnexaPDF=1"}));
    // With two billing addresses of its own, the recipient gets them both joined in one line, and
    // the carrier returns to the copy line. No other data changed between the two calls.
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (121203, 121201, 'FA', 'nf@cliente.com'), (121204, 121201, 'FA', 'nf2@cliente.com')");
    l.clear();
    incluirEmailNFe(l, 121201);
    EXPECT_EQ(l[0], "EmailDestinatario=nf@cliente.com,nf2@cliente.com");
    EXPECT_EQ(l[1], "EmailCCo=fat@transp.com");
    // The NFS-e reads the same addresses and the same document number as the NF-e. What differs is
    // the separator, the wording and the absence of the AnexaPDF line.
    Linhas nfse;
    incluirEmailNFSe(nfse, 121201);
    EXPECT_EQ(nfse, (Linhas{"EmailDestinatario=nf@cliente.com;nf2@cliente.com", "EmailCCo=fat@transp.com",
                            "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 987",
                            "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "}));
}

TEST_F(TX2NFeTest, TheTechnicalNotesDateTheNotesModelAndType) {
    // Any dates already registered for this technical note are removed first, since one of them
    // could win over the two rows below. The rollback brings them back.
    banco.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_nota_tecnica = '2020.006'");
    banco.execute("insert into orbek_pdv.nota_tecnica_vigencia (codigo_nota_tecnica, versao, ambiente, codigo_empresa,"
                  " modelo_documento, data_vigencia) values ('2020.006', 1, 'P', null, null, timestamp '2021-04-05 00:00:00'),"
                  " ('2020.006', 1, 'P', 121, '55', timestamp '2021-06-01 00:00:00')");
    // The most specific row wins. Company 121 with model 55 has its own date, 1 June 2021. Model
    // 65 has none and falls back to the row with null company and model, 5 April 2021. Both rows
    // belong to environment P, so asking for H returns an empty optional instead of borrowing a
    // production date.
    EXPECT_EQ(dataVigenciaNotaTecnicaEmpresa(banco, "2020.006", "55", "P", 1, 121)->toString(), "01/06/2021");
    EXPECT_EQ(dataVigenciaNotaTecnicaEmpresa(banco, "2020.006", "65", "P", 1, 121)->toString(), "05/04/2021");
    EXPECT_FALSE(dataVigenciaNotaTecnicaEmpresa(banco, "2020.006", "55", "H", 1, 121));

    banco.execute("insert into orbek_fis.modelo_documento_efd (id_modelo_documento_efd, codigo) values (121301, '65')"
                  " on conflict do nothing");
    // The second note has no model on purpose: modeloDocumentoNota then answers "55". The type is
    // turned from a letter into the layout's number, S into 1 and E into 0. A note that does not
    // exist has no sensible type, so that call throws instead of returning a default.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, id_modelo_documento_efd)"
                  " values (121301, 'D', 'S', 121301), (121302, 'D', 'E', null)");
    EXPECT_EQ(modeloDocumentoNota(121301), "65");
    EXPECT_EQ(modeloDocumentoNota(121302), "55");
    EXPECT_EQ(tipoDocumentoNota(121301), 1);
    EXPECT_EQ(tipoDocumentoNota(121302), 0);
    EXPECT_THROW(tipoDocumentoNota(121399), ErroTX2);
}

TEST_F(TX2NFeTest, TheCSRTIsASecretReadOnlyThroughItsFunctionForTheSessionsCompany) {
    banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
    banco.execute("update orbek_nfe.parametros set csrt_resp_tecnico = null where codigo_empresa = 1");
    EXPECT_EQ(LeCSRTEmpresa(1), std::nullopt);  // no CSRT: no hash is sent
    // The value is stored with a blank on either side and must come back without them. Blanks left
    // in would go into the digest and change the whole hash.
    banco.execute("update orbek_nfe.parametros set csrt_resp_tecnico = ' G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO '"
                  " where codigo_empresa = 1");
    EXPECT_EQ(LeCSRTEmpresa(1), std::optional<std::string>("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
    // has_column_privilege also answers true when the role may read the whole table, so a "false"
    // here shows that neither a column grant nor a table grant exposes the CSRT to orbek_leitura.
    // The id beside it stays readable. The cast to text matters for the comparison: it gives
    // "true" and "false", whereas a plain boolean would arrive as "t" or "f".
    EXPECT_EQ(primeiroValor(banco.execute("select has_column_privilege('orbek_leitura', 'orbek_nfe.parametros',"
                                       " 'csrt_resp_tecnico', 'select')::text")),
              "false");
    EXPECT_EQ(primeiroValor(banco.execute("select has_column_privilege('orbek_leitura', 'orbek_nfe.parametros',"
                                       " 'id_csrt_resp_tecnico', 'select')::text")),
              "true");
    // Keep this call at the end. In PostgreSQL an error inside a transaction makes further
    // statements fail until a rollback, so a query placed after it would fail for the wrong
    // reason.
    EXPECT_THROW(LeCSRTEmpresa(999), db::DatabaseError);  // not the session's company
}

// ---- Payment groups ----

struct PagamentoNFeTest : TX2NFeTest {
    // The clock is fixed at noon on 19 December 2026, so the tests do not depend on the day they
    // run. A technical note dated 2021 is in force against it and one dated January 2027 is not.
    ContextoPagamentoNFe contexto{"P", db::DateTime::fromParts(2026, 12, 19, 12, 0, 0)};
    // The base SetUp has to run first because it opens the transaction. The inserts below would
    // otherwise fall outside it and outlive the test. Clearing the dates of note 2020.006 means a
    // test starts with that note not in force and calls vigencia() when it needs it to be.
    void SetUp() override {
        TX2NFeTest::SetUp();
        banco.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_nota_tecnica = '2020.006'");
        banco.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values"
                      " (121401, 'Cartão', 'CT'), (121402, 'Cheque', 'CH')");
        banco.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, cnpj_intermediador,"
                      " identificacao_perfil) values (121401, 'Loja virtual', '11222333000181', 'loja-121')");
    }
    // Company and model are left out, so the row is a general one that applies to whichever note
    // is composed. The environment is fixed at P, the one in the fixture's context.
    void vigencia(double versao, const char* data) {
        banco.execute("insert into orbek_pdv.nota_tecnica_vigencia (codigo_nota_tecnica, versao, ambiente, data_vigencia)"
                      " values ('2020.006', $1, 'P', cast($2 as timestamp))",
                      {db::Value(versao), db::Value(std::string(data))});
    }
    // Zero stands for "no category" and a null pointer for "no means of payment"; both are stored
    // as SQL nulls. The same id serves the fiscal note and its outgoing note, and the total is
    // fixed at 150.25, the amount the expected payment lines show.
    void nota(double id, double especie, const char* meio, double categoria = 0) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, codigo_empresa, valor_total,"
                      " meio_pagamento, categoria) values ($1, 'D', 'S', 1, 150.25, $2, $3)",
                      {db::Value(id), meio ? db::Value(std::string(meio)) : db::Value(),
                       categoria ? db::Value(categoria) : db::Value()});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, id_especie_cobranca)"
                      " values ($1, $1, $2)",
                      {db::Value(id), db::Value(especie)});
    }
};

// The two transactions, 100.00 and 50.25, add up to the note's 150.25, and each becomes a YA group
// of its own. The second shows the gaps being filled or skipped: with no means of its own it goes
// out as 03, its lower-case "visa" still gives brand 01, and without an authorisation code the
// CAUT_YA07 line is left out rather than written empty.
TEST_F(PagamentoNFeTest, ACardPaidNoteSendsOneGroupPerTransactionWithTheBrandsCode) {
    vigencia(1, "2021-04-05");
    vigencia(1.10, "2021-04-05");
    nota(121411, 121401, nullptr);
    banco.execute("insert into orbek_fin.transacao_cartao (id_transacao_cartao, sequencial_nota_saida, meio_pagamento, bandeira,"
                  " cnpj_credenciadora, codigo_autorizacao, valor) values"
                  " (121411, 121411, '03', 'American Express', '01027058000191', 'A1B2', 100),"
                  " (121412, 121411, null, 'visa', '01027058000191', null, 50.25)");
    Linhas l{"INCLUIR", "indIntermed_B25c=0"};
    gerarGrupoPagamentoNFe(l, 121411, contexto);
    EXPECT_EQ(l, (Linhas{"INCLUIR", "indIntermed_B25c=0", "INCLUIRPARTE=YA", "TPAG_YA02=03", "VPAG_YA03=100.00",
                         "TPINTEGRA_YA04A=1", "CNPJ_YA05=01027058000191", "TBAND_YA06=03", "CAUT_YA07=A1B2",
                         "VTROCO_YA09=0.00", "SALVARPARTE=YA", "INCLUIRPARTE=YA", "TPAG_YA02=03", "VPAG_YA03=50.25",
                         "TPINTEGRA_YA04A=1", "CNPJ_YA05=01027058000191", "TBAND_YA06=01", "VTROCO_YA09=0.00",
                         "SALVARPARTE=YA"}));
}

// Means 17 is among those that depend on the technical note, and its date here is 4 January 2027,
// after the fixture's clock. The check comes before the first append, so the list still holds just
// its opening line. The environment letter P appears in the message as "Produção".
TEST_F(PagamentoNFeTest, MeansSeventeenBeforeTheTechnicalNotesDateStopsWithTheRedLineAndWritesNothing) {
    vigencia(1, "2027-01-04");
    nota(121421, 121402, "17");
    Linhas l{"INCLUIR"};
    try {
        gerarGrupoPagamentoNFe(l, 121421, contexto);
        ADD_FAILURE();
    } catch (const ErroMeioPagamento& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a"
                                         " partir do dia 04/01/2027 para o ambiente de Produção.");
    }
    EXPECT_EQ(l, Linhas{"INCLUIR"});
}

TEST_F(PagamentoNFeTest, WithoutCardAndTheTechnicalNoteNotInForceTheIntermediaryLineDisappears) {
    // The category has an intermediary, but no date is registered for the technical note. Its
    // rules are therefore not applied: the indicator line is taken out of a list that already had
    // it, and neither the integration type nor the YB group is written.
    nota(121431, 121402, nullptr, 121401);
    Linhas l{"INCLUIR", "indPres_B25b=9", "indIntermed_B25c=1"};
    gerarGrupoPagamentoNFe(l, 121431, contexto);
    EXPECT_EQ(l, (Linhas{"INCLUIR", "indPres_B25b=9", "INCLUIRPARTE=YA", "TPAG_YA02=02", "VPAG_YA03=150.25",
                         "SALVARPARTE=YA"}));  // cheque species: 02; no intermediary group

    // The same kind of note, now with both versions in force since 2021. The indicator stays, the
    // YA group gains TPINTEGRA_YA04A and the intermediary's CNPJ, and the YB group follows with
    // the profile from the category. The only difference between the two halves is the date, which
    // shows that the date decides.
    vigencia(1, "2021-04-05");
    vigencia(1.10, "2021-04-05");
    nota(121432, 121402, nullptr, 121401);
    Linhas m{"INCLUIR", "indIntermed_B25c=1"};
    gerarGrupoPagamentoNFe(m, 121432, contexto);
    EXPECT_EQ(m, (Linhas{"INCLUIR", "indIntermed_B25c=1", "INCLUIRPARTE=YA", "TPAG_YA02=02", "VPAG_YA03=150.25",
                         "TPINTEGRA_YA04A=1", "CNPJ_YA05=11222333000181", "SALVARPARTE=YA", "INCLUIRPARTE=YB",
                         "CNPJ_YB02=11222333000181", "idCadIntTran_YB03=loja-121", "SALVARPARTE=YB"}));
}

// ---- Export detail, references, recipient ----

TEST_F(TX2NFeTest, TheExportDetailByRecordsOrDrawbackAndNothingWithoutEither) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (121501, 'D')");
    // Three items cover the combinations: no drawback, a drawback of 11 digits, and one of 9
    // digits that also has an export row. Both lengths are accepted, while the 3 digits tried at
    // the end are not.
    banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_drawback) values"
                  " (121501, 121501, null), (121502, 121501, '20269012345'), (121503, 121501, '202690123')");
    banco.execute("insert into orbek_nfe.item_nota_exportacao (id_item_nota_exportacao, id_item_nota,"
                  " numero_registro_exportacao, chave_nfe_entrada, quantidade) values"
                  " (121503, 121503, '26/1234567-001', '35261212345678000195550010000043211123456786', 12.5)");
    Linhas nada;
    gerarGrupoExportacaoItem(nada, 121501);
    EXPECT_TRUE(nada.empty());  // no export row and no drawback: no export group
    // A drawback alone is enough to open the detExport part. The inner ExportInd part appears only
    // for the item that has an export row.
    Linhas so;
    gerarGrupoExportacaoItem(so, 121502);
    EXPECT_EQ(so, (Linhas{"INCLUIRPARTE=detExport", "nDraw_I51=20269012345", "SALVARPARTE=detExport"}));
    // The registration number loses its punctuation, so 26/1234567-001 becomes 261234567001, and
    // the quantity is written with four decimals. ExportInd is nested in detExport and has to be
    // closed before it, or the strict reader would not accept the pair.
    Linhas ind;
    gerarGrupoExportacaoItem(ind, 121503);
    EXPECT_EQ(ind, (Linhas{"INCLUIRPARTE=detExport", "nDraw_I51=202690123", "INCLUIRPARTE=ExportInd", "nRE_I53=261234567001",
                           "chNFe_I54=35261212345678000195550010000043211123456786", "qExport_I55=12.5000",
                           "SALVARPARTE=ExportInd", "SALVARPARTE=detExport"}));
    banco.execute("update orbek_nfe.item_nota set numero_drawback = '123' where id_item_nota = 121502");
    // The list starts with a line that belongs to no group. Finding it unchanged after the
    // exception shows that the part is not left half open in the caller's text.
    Linhas ruim{"x"};
    EXPECT_THROW(gerarGrupoExportacaoItem(ruim, 121502), ErroTX2);  // a drawback of 3 digits is not written
    EXPECT_EQ(ruim, Linhas{"x"});
}

TEST_F(TX2NFeTest, AComplementaryEntryNoteRefersByKeyWhenAuthorisedElseByModel01Data) {
    banco.execute("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('MS', 'Mato Grosso do Sul', 50)"
                  " on conflict (uf) do update set codigo_orgao_sefaz = excluded.codigo_orgao_sefaz");
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, uf) values (121601, 'Frigorífico', "
                  "'12.345.678/0001-95', 'MS'), (121602, 'Produtor', '123.456.789-09', 'MS')");
    banco.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade) values (121601, 121601), (121602, 121602)");
    // The original note is authorised ('A') and has a key; the complementary one is neither. Which
    // form of reference is used depends on the original's status, not on that of the note being
    // composed.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso) values"
                  " (121601, 'A', 'E', '50261112345678000195550010000005001123456781'), (121602, 'D', 'E', null)");
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, nota_entrada, serie,"
                  " data_emissao, id_nota_fiscal) values (121601, 121601, 500, '1', timestamp '2026-11-20 10:00:00', 121601)");
    // The complement points to the original by number and series, 500 and 1, and has the same
    // supplier. There is no id linking the two rows.
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, nota_entrada, serie,"
                  " nota_complemento, serie_complemento, id_nota_fiscal) values (121602, 121601, 501, '1', 500, '1', 121602)");
    Linhas l;
    gerarReferenciaComplementoEntrada(l, 121602);
    EXPECT_EQ(l, (Linhas{"INCLUIRPARTE=Nref", "refNFe_BA02=50261112345678000195550010000005001123456781", "SALVARPARTE=Nref"}));

    // The key is still in the row after this update; only the status has changed. A key without
    // authorisation is not used, so the reference is rebuilt from the paper data: state code 50
    // for MS, 2611 from the issue date of 20 November 2026, and the CNPJ reduced to its digits.
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'R' where id_nota_fiscal = 121601");
    l.clear();
    gerarReferenciaComplementoEntrada(l, 121602);
    EXPECT_EQ(l, (Linhas{"INCLUIRPARTE=Nref", "cUF_BA04=50", "AAMM_BA05=2611", "CNPJ_BA06=12345678000195", "mod_BA07=01",
                         "serie_BA08=1", "nNF_BA09=500", "SALVARPARTE=Nref"}));

    // A supplier with a CPF: a producer note of model 04, "ISENTO" without a registration.
    banco.execute("update orbek_mat.nota_entrada set codigo_fornecedor = 121602 where sequencial_nota_entrada in (121601, 121602)");
    l.clear();
    gerarReferenciaComplementoEntrada(l, 121602);
    EXPECT_EQ(l, (Linhas{"INCLUIRPARTE=Nref", "cUF_BA11=50", "AAMM_BA12=2611", "CPF_BA13a=12345678909", "IE_BA14=ISENTO",
                         "mod_BA15=04", "serie_BA16=1", "nNF_BA17=500", "SALVARPARTE=Nref"}));

    // Without the supplier's state nothing is written.
    banco.execute("update orbek_ven.entidade set uf = null where id_entidade = 121602");
    // The earlier list is left aside and an empty one is used, so that the last check can tell
    // "nothing written" from lines of a previous call. The message names the referenced note, 500,
    // and not the one being composed, since the missing state belongs to the original's issuer.
    Linhas recusado;
    try {
        gerarReferenciaComplementoEntrada(recusado, 121602);
        ADD_FAILURE();
    } catch (const ErroTX2& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Atenção! O documento referenciado nota 500 não tem o estado do emitente ou a data de emissão.");
    }
    EXPECT_TRUE(recusado.empty());
}

// The second argument is the layout's environment number, where 2 is homologation and 1
// production. The name is replaced whatever it was, so a test document cannot be taken for a real
// sale to that customer.
TEST(DestinatarioNFe, InHomologationTheRecipientsNameIsTheFixedText) {
    EXPECT_EQ(nomeDestinatarioNFe("Frigorífico Boa Vista", 2), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(nomeDestinatarioNFe("Frigorífico Boa Vista", 1), "Frigorífico Boa Vista");
}

TEST_F(TX2NFeTest, OfTwoObsContRowsTheFirstIsSent) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento) values (121701, 'D', 'S'),"
                  " (121702, 'D', 'E'), (121703, 'D', 'S')");
    // The text is held by the order, and the fiscal note reaches it through its outgoing notes.
    // Two outgoing notes of one order make the join return the same observation twice, and writing
    // both would repeat the field.
    banco.execute("insert into orbek_ven.pedido (sequencial_pedido, obs_cont) values (121701, 'Filial Campo Grande')");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido)"
                  " values (121701, 121701, 121701), (121702, 121701, 121701), (121703, 121703, null)");
    Linhas l{"INCLUIR"};
    gerarObsContNFe(l, 121701);  // two rows (two outgoing notes of one order): the first one's fields
    EXPECT_EQ(l, (Linhas{"INCLUIR", "xCampo_Z05=Filial", "xTexto_Z06=Filial Campo Grande"}));
    // Outgoing note 121703 has no order, so there is no observation to send and the list stays
    // empty. No part is opened for it.
    Linhas nenhum;
    gerarObsContNFe(nenhum, 121703);
    EXPECT_TRUE(nenhum.empty());

    banco.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values (121701, 1)"
                  " on conflict do nothing");
    // For an entry note the source is a different one: the settlement's incentive map number,
    // reached through the entry note and the row that ties it to the settlement. The number is
    // stored with blanks around it and written without them.
    banco.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, numero_mapa_incentivo_precoce)"
                  " values (121701, 121701, ' 2026/0042 ')");
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal) values (121702, 121702)");
    banco.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada,"
                  " tipo_nota) values (121701, 121701, 121702, 'F')");
    Linhas precoce;
    gerarObsContNFe(precoce, 121702);
    EXPECT_EQ(precoce, (Linhas{"xCampo_Z05=Precoce_MS", "xTexto_Z06=2026/0042"}));
}

TEST_F(TX2NFeTest, TheDemoNotesComposeTheirInvoiceAndCardGroups) {
    // This test reads the demo data instead of inserting rows, so it needs the two notes with
    // origin F and numbers 25001 and 25002 to be loaded. Their ids are looked up because they are
    // not fixed.
    const std::string saida = primeiroValor(banco.execute(
        "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001"));
    const std::string cartao = primeiroValor(banco.execute(
        "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25002"));
    // Without the demo note the query gives "<null>". Stopping here avoids turning that marker
    // into a number and failing later with a message that hides the cause.
    ASSERT_NE(saida, "<null>");
    Linhas l{"INCLUIR"};
    // The billing groups come from one note and the payment groups from the other. Joining them in
    // a single list is enough for the strict reader, which judges the form of the text and not
    // whether the amounts belong together.
    gerarCobrancaNFe(l, db::toNumber(saida));
    gerarGrupoPagamentoNFe(l, db::toNumber(cartao), {"P", db::DateTime::fromParts(2026, 12, 19, 12, 0, 0)});
    l.push_back("SALVAR");
    EXPECT_EQ(conferirTX2NFe(l), std::nullopt);
    EXPECT_NE(std::find(l.begin(), l.end(), "nDup_Y08=002"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "TBAND_YA06=02"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "VPAG_YA03=320.40"), l.end());
}

TEST_F(TX2NFeTest, AnEntryNoteWhoseCategoryNeitherUpdatesStockNorReversesIsRefused) {
    // Both categories leave the stock alone; they differ in the reversal type, absent in the first
    // and 7 in the second. One of the two settings is enough, so the second category passes on the
    // reversal type by itself.
    banco.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao,"
                  " atualiza_estoque_entrada, tipo_movimentacao_cancelamento) values"
                  " (121801, 'Uso e consumo', 'N', null), (121802, 'Revenda', 'N', 7)");
    // The third note has the refused category but origin E instead of ES. It passes, which shows
    // that the rule is limited by origin and that the category alone does not decide.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, origem, sequencial_nota)"
                  " values (121801, 'D', 'E', 'ES', 121801), (121802, 'D', 'E', 'ES', 121802), (121803, 'D', 'E', 'E', 121803)");
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, sequencial_categoria_entrada)"
                  " values (121801, 121801, 121801), (121802, 121802, 121802), (121803, 121803, 121801)");
    std::vector<std::string> log;
    // The callback drops the colour and keeps the texts in order. It holds a reference to log, so
    // the vector has to outlive the calls that use it.
    const LogManager registra = [&log](const std::string& t, CorLog) { log.push_back(t); };
    try {
        validarCategoriaEntradaNFe(121801, registra);
        ADD_FAILURE();
    } catch (const ErroTX2& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de"
                                         " Estorno(Saída) na Categoria da Nota!\nCategoria de Entrada: 121801-Uso e consumo");
    }
    // On a refusal the log has the opening line but not the closing one, so a reader of the log
    // can see that the check began and did not pass. Each accepted note adds both lines.
    EXPECT_EQ(log, Linhas{"Validando Categoria da Nota de Entrada"});
    log.clear();
    validarCategoriaEntradaNFe(121802, registra);  // a reversal type: passes
    validarCategoriaEntradaNFe(121803, registra);  // another origin: passes
    EXPECT_EQ(log, (Linhas{"Validando Categoria da Nota de Entrada", "Categoria da Nota de Entrada Validada!!",
                           "Validando Categoria da Nota de Entrada", "Categoria da Nota de Entrada Validada!!"}));
}

// ---- The composition ----


struct ComposicaoNFeTest : PagamentoNFeTest {
    // A source of the note's fields under the test's control. Changing its public members, such as
    // the key or the individual-issuer flag, sets up a case without touching the database. The
    // overload of gerarTX2NFe that takes no source uses the system's own queries instead.
    FonteCamposNFeTeste fonte;
    std::vector<std::pair<std::string, CorLog>> log;
    // A fresh context is built on each call, so a test can change its copy freely. The log
    // callback captures this fixture, which means the context must not be used after the test
    // ends. Messages are stored with their colour because some tests check that a warning is red.
    ContextoNFe contextoNFe() {
        ContextoNFe c;
        c.ambiente = "P";
        c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
        c.log = [this](const std::string& t, CorLog cor) { log.emplace_back(t, cor); };
        return c;
    }
    // Outgoing note Id with Itens items; every other item a fuel of two states, every third exported.
    void notaComItens(double Id, int Itens) {
        nota(Id, 121402, nullptr);
        // The document number is set to the id, so nNF and the invoice number in the expected text
        // can be traced back to the note at sight.
        banco.execute("update orbek_nfe.nota_fiscal set numero_documento = $1 where id_nota_fiscal = $1", {db::Value(Id)});
        banco.execute("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('SP', 'São Paulo', 35),"
                      " ('PR', 'Paraná', 41) on conflict (uf) do update set codigo_orgao_sefaz = excluded.codigo_orgao_sefaz");
        // The product is shared by the notes, and one test creates two of them. On the second call
        // these rows already exist, and the conflict clause keeps that from failing.
        banco.execute("insert into orbek_ven.produto_origem_combustivel (sequencial_produto, uf_origem, indicador_importacao,"
                      " percentual_origem) values (121901, 'SP', 0, 70), (121901, 'PR', 0, 30) on conflict do nothing");
        // Item ids are the note's id times 1000 plus the item number, so item 2 of note 121911 is
        // 121911002 and two notes cannot collide below 1000 items. A case without an else gives
        // null, so an odd item has no product and an item outside the multiples of 3 has no
        // drawback. Item 6 would have both.
        banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, sequencial_produto, numero_drawback)"
                      " select $1 * 1000 + g, $1, g, case when g % 2 = 0 then 121901 end, case when g % 3 = 0 then '202690123' end"
                      "   from generate_series(1, $2::integer) g",
                      {db::Value(Id), db::Value(static_cast<double>(Itens))});
    }
};

TEST_F(ComposicaoNFeTest, TheNoteIsComposedInItsOrderReadBackAndStored) {
    notaComItens(121911, 3);
    banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)"
                  " values (121911, '1', timestamp '2027-01-10 00:00:00', 150.25)");
    banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                  " values (121911, 121911)");
    TNFe nfe;
    nfe.id_nota = 121911;
    // The order of the text is fixed: document fields, billing groups, items, payment, and the
    // closing SALVAR. Three items are enough to see the kinds apart: the first is plain, the
    // second has the two fuel origins and the third the drawback. The parts of an item stand
    // between its own INCLUIRITEM and SALVARITEM, although they were read for the whole note at
    // once.
    gerarTX2NFe(nfe, contextoNFe(), fonte);
    EXPECT_EQ(nfe.chave_acesso, fonte.chave);
    EXPECT_EQ(nfe.NFe, (Linhas{"INCLUIR", "versao_A02=4.00", "ID_A03=NFe35261212345678000195550010000043211123456789",
                               "nNF_B08=121911",
                               "INCLUIRCOBRANCA", "nFat_Y03=121911", "vOrig_Y04=150.25", "vDesc_Y05=0.00", "vLiq_Y06=150.25",
                               "SALVARCOBRANCA", "INCLUIRCOBRANCA", "nDup_Y08=001", "dVenc_Y09=2027-01-10", "vDup_Y10=150.25",
                               "SALVARCOBRANCA",
                               "INCLUIRITEM", "nItem_H02=1", "SALVARITEM",
                               "INCLUIRITEM", "nItem_H02=2", "INCLUIRPARTE=LA18", "indImport_LA19=0", "cUFOrig_LA20=41",
                               "pOrig_LA21=30.0000", "SALVARPARTE=LA18", "INCLUIRPARTE=LA18", "indImport_LA19=0",
                               "cUFOrig_LA20=35", "pOrig_LA21=70.0000", "SALVARPARTE=LA18", "SALVARITEM",
                               "INCLUIRITEM", "nItem_H02=3", "INCLUIRPARTE=detExport", "nDraw_I51=202690123",
                               "SALVARPARTE=detExport", "SALVARITEM",
                               "INCLUIRPARTE=YA", "TPAG_YA02=02", "VPAG_YA03=150.25", "SALVARPARTE=YA", "SALVAR"}));
    // The lines are stored joined by carriage return and line feed. The query swaps each pair for
    // a bar to make the text comparable, and the first 46 characters end within the key: 8 and 16
    // for the first two lines with their bars, then 22 of the third. It also explains why a field
    // value with a line break is refused: it would split into two lines here.
    EXPECT_EQ(primeiroValor(banco.execute("select replace(arquivo_tx2, chr(13) || chr(10), '|') from orbek_nfe.nota_fiscal"
                                          " where id_nota_fiscal = 121911"))
                  .substr(0, 46),
              "INCLUIR|versao_A02=4.00|ID_A03=NFe352612123456");
}

TEST_F(ComposicaoNFeTest, TheNotesRoundTripsDoNotGrowWithItsItems) {
    notaComItens(121921, 2);
    notaComItens(121922, 60);
    TNFe pequena, grande;
    pequena.id_nota = 121921;
    grande.id_nota = 121922;
    // The counter is cleared before each composition so that creating the items does not count.
    // The number itself is not fixed by the test; what must hold is that 2 items and 60 items cost
    // the same.
    banco.resetStatementCount();
    gerarTX2NFe(pequena, contextoNFe(), fonte);
    const auto poucos = banco.statementCount();
    banco.resetStatementCount();
    gerarTX2NFe(grande, contextoNFe(), fonte);
    EXPECT_EQ(banco.statementCount(), poucos);
    EXPECT_EQ(std::count(grande.NFe.begin(), grande.NFe.end(), "INCLUIRITEM"), 60);
    // Half of the 60 items are fuel and each has two origin states: 30 times 2 gives 60 parts.
    // This guards against equal statement counts obtained by leaving the parts out.
    EXPECT_EQ(std::count(grande.NFe.begin(), grande.NFe.end(), "INCLUIRPARTE=LA18"), 60);
}

TEST_F(ComposicaoNFeTest, WhatStopsTheCompositionStoresNothing) {
    notaComItens(121931, 1);
    TNFe nfe;
    nfe.id_nota = 121931;
    // Reads the stored text afresh on each call, with "-" standing for null, so an empty text and
    // no text would not look alike.
    const auto semTexto = [&] {
        return primeiroValor(banco.execute("select coalesce(arquivo_tx2, '-') from orbek_nfe.nota_fiscal where id_nota_fiscal = 121931"));
    };
    try {
        // Called without a source, the composition reads the key from the note's own row, and this
        // note was created without one.
        gerarTX2NFe(nfe, contextoNFe());  // the system's field queries: the note has no access key
        ADD_FAILURE();
    } catch (const ErroTX2& e) {
        EXPECT_EQ(std::string(e.what()), kMsgChaveNaoGerada);
    }
    fonte.chave = "";
    EXPECT_THROW(gerarTX2NFe(nfe, contextoNFe(), fonte), ErroTX2);
    // The key is put back before the next case. Otherwise the missing key would raise the same
    // exception type again, and the test would pass without reaching the series check.
    fonte.chave = "35261212345678000195550010000043211123456789";
    fonte.pessoaFisica = true;
    EXPECT_THROW(gerarTX2NFe(nfe, contextoNFe(), fonte), ErroTX2);  // series 1 for an individual issuer
    fonte.pessoaFisica = false;
    // The last case has a valid key and a company as issuer, so the refusal can come only from the
    // means of payment. It happens late, after the document fields have been read, which makes it
    // the best proof that a partial text is not kept.
    vigencia(1, "2027-01-04");
    banco.execute("update orbek_nfe.nota_fiscal set meio_pagamento = '17' where id_nota_fiscal = 121931");
    EXPECT_THROW(gerarTX2NFe(nfe, contextoNFe(), fonte), ErroMeioPagamento);
    // back() needs at least one entry, so the assertion comes first. The refusal is not just
    // thrown but also logged in red, as the last message; rfind with position 0 tests for a prefix
    // and leaves the date out of the comparison.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().second, CorLog::Vermelho);
    EXPECT_EQ(log.back().first.rfind("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19)", 0), 0u);
    // Four compositions have failed by now. Neither the row nor the caller's object has received
    // any lines.
    EXPECT_EQ(semTexto(), "-");
    EXPECT_TRUE(nfe.NFe.empty());
}

// The demo's outgoing note 25001 composed over the system's field queries: the document and item
// fields as the layout has them, the whole text accepted by the strict reader and stored.
TEST_F(ComposicaoNFeTest, TheDemoNoteIsComposedFromItsOwnFields) {
    // The id is looked up by origin and number because the demo load does not fix it.
    const double id = db::toNumber(primeiroValor(banco.execute(
        "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001")));
    vigencia(1, "2021-04-05");
    TNFe nfe;
    nfe.id_nota = id;
    gerarTX2NFe(nfe, contextoNFe());
    // The key can be read against the fields below: 51 is the state, 2612 the year and month, then
    // the issuer's CNPJ, model 55, series 001, number 000025001, emission type 1, code 25001001
    // and check digit 4. These are the values of cUF_B02, CNPJ_C02, mod_B06, serie_B07, nNF_B08,
    // tpEmis_B22, cNF_B03 and cDV_B23.
    EXPECT_EQ(nfe.chave_acesso, "51261211222333000181550010000250011250010014");
    EXPECT_EQ(conferirTX2NFe(nfe.NFe), std::nullopt);
    // The lambda refers to nfe and does not copy its lines, so after the second composition at the
    // end of the test it searches the new text.
    const auto tem = [&](const std::string& linha) { return std::find(nfe.NFe.begin(), nfe.NFe.end(), linha) != nfe.NFe.end(); };
    // Decimals differ by field: a quantity has four, a unit price ten and a total two. The item's
    // 10.0000 times 150.0000000000 gives the 1500.00 seen in the item and in both totals. The
    // issuer is in MT and the recipient in SP, hence idDest_B11a=2. A missing line is reported by
    // its text, and the loop goes on to the next.
    for (const char* linha :
         {"ID_A03=NFe51261211222333000181550010000250011250010014", "cUF_B02=51", "cNF_B03=25001001", "mod_B06=55",
          "serie_B07=1", "nNF_B08=25001", "tpNF_B11=1", "idDest_B11a=2", "tpImp_B21=1", "tpEmis_B22=1", "cDV_B23=4",
          "tpAmb_B24=1", "finNFe_B25=1", "indFinal_B25a=0", "indPres_B25b=9", "indIntermed_B25c=0", "procEmi_B26=0",
          "CNPJ_C02=11222333000181", "UF_C12=MT", "CEP_C13=78098000", "CNPJ_E02=45723174000110",
          "xNome_E04=Distribuidora de Carnes Paulista Ltda", "UF_E12=SP", "indIEDest_E16a=1", "IE_E17=110042490114",
          "vProd_W07=1500.00", "vNF_W16=1500.00", "nItem_H02=1", "cProd_I02=1001", "cEAN_I03=SEM GTIN",
          "xProd_I04=Carne bovina resfriada", "uCom_I09=KG", "qCom_I10=10.0000", "vUnCom_I10a=150.0000000000",
          "vProd_I11=1500.00", "uTrib_I13=KG", "qTrib_I14=10.0000", "indTot_I17b=1", "nDup_Y08=002"})
        EXPECT_TRUE(tem(linha)) << linha;
    // Document fields come before the first item, the item's fields inside it.
    const auto pos = [&](const std::string& linha) { return std::find(nfe.NFe.begin(), nfe.NFe.end(), linha) - nfe.NFe.begin(); };
    // The positions are distances from the start of the text. INCLUIRITEM is found at its first
    // occurrence, so the comparison places the document total before the first item and the
    // product code after that item has opened.
    EXPECT_LT(pos("vNF_W16=1500.00"), pos("INCLUIRITEM"));
    EXPECT_LT(pos("INCLUIRITEM"), pos("cProd_I02=1001"));
    EXPECT_EQ(primeiroValor(banco.execute("select left(replace(arquivo_tx2, chr(13) || chr(10), '|'), 89) from orbek_nfe.nota_fiscal"
                                          " where id_nota_fiscal = $1",
                                          {db::Value(id)})),
              "INCLUIR|versao_A02=4.00|ID_A03=NFe51261211222333000181550010000250011250010014|cUF_B02=51");

    // No printer was chosen in this context, so the line is absent altogether and not written with
    // an empty value.
    EXPECT_FALSE(std::any_of(nfe.NFe.begin(), nfe.NFe.end(), [](const std::string& l) { return l.rfind("impressora=", 0) == 0; }));

    // Homologation: the fixed name and environment 2; the printer chosen on the screen.
    ContextoNFe h = contextoNFe();
    // The blanks around the printer's name are there to be removed. The same object is composed a
    // second time, and its lines now reflect the new context: the fixed recipient name and
    // environment number 2.
    h.impressora = " Expedicao-01 ";
    h.ambiente = "H";
    gerarTX2NFe(nfe, h);
    EXPECT_TRUE(tem(std::string("xNome_E04=") + kNomeHomologacao));
    EXPECT_TRUE(tem("tpAmb_B24=2"));
    EXPECT_TRUE(tem("impressora=Expedicao-01"));
}

// The recipient's rules: document by length (abroad the foreign id), destination, taxpayer
// indicator, state registration only for a registered taxpayer, final consumer.
TEST_F(ComposicaoNFeTest, TheRecipientsFieldsFollowItsDocumentStateAndRegistration) {
    const double id = db::toNumber(primeiroValor(banco.execute(
        "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001")));
    // presentes holds whole lines that must be found. ausentes holds beginnings of lines, up to
    // the equals sign, because a field that must not appear is to be missing with whatever value.
    struct Caso {
        const char* documento;
        const char* uf;
        const char* inscricao;  // nullptr: none
        Linhas presentes;
        Linhas ausentes;
    };
    // The issuer is in MT, so a recipient there gives destination 1, another state 2 and EX 3. A
    // registration number gives indicator 1 and is sent as digits; "ISENTO" gives 2 and none gives
    // 9, both without an IE_E17 line. In the first three cases the final-consumer flag is 0 only
    // beside indicator 1. The foreign document keeps its letters and dash, unlike a CNPJ or CPF.
    const Caso casos[] = {
        {"45.723.174/0001-10", "MT", "131.456.789", {"CNPJ_E02=45723174000110", "idDest_B11a=1", "indIEDest_E16a=1",
                                                      "IE_E17=131456789", "indFinal_B25a=0"}, {"CPF_E03=", "idEstrangeiro_E03a="}},
        {"123.456.789-09", "SP", nullptr, {"CPF_E03=12345678909", "idDest_B11a=2", "indIEDest_E16a=9", "indFinal_B25a=1"},
         {"CNPJ_E02=", "IE_E17="}},
        {"45.723.174/0001-10", "SP", "ISENTO", {"indIEDest_E16a=2", "indFinal_B25a=1"}, {"IE_E17="}},
        {"AR-30712345", "EX", nullptr, {"idEstrangeiro_E03a=AR-30712345", "idDest_B11a=3", "indIEDest_E16a=9"},
         {"CNPJ_E02=", "CPF_E03="}},
    };
    // The export's shipping state and place, which the note abroad must name.
    banco.execute("update orbek_nfe.nota_fiscal set uf_saida_pais = 'SP', local_exportacao = 'Porto de Santos'"
                  " where id_nota_fiscal = $1",
                  {db::Value(id)});
    for (const Caso& c : casos) {
        // The cases overwrite the same recipient row one after another, so each one sets all three
        // columns, including the null registration.
        banco.execute("update orbek_ven.entidade set cpf_cnpj = $1, uf = $2, inscricao_estadual = $3 where id_entidade = 25001",
                      {db::Value(std::string(c.documento)), db::Value(std::string(c.uf)),
                       c.inscricao ? db::Value(std::string(c.inscricao)) : db::Value()});
        // A new source is made for each case, after the update, so that nothing read for the
        // previous recipient can be carried over. Asking it for the document alone leaves items
        // and payment out of the test.
        FonteCamposNFeBanco fonte("P");
        const Linhas l = fonte.documento(id).linhas;
        // The messages name the recipient's document and the line, since a loop failure would
        // otherwise not say which of the cases it came from.
        for (const std::string& p : c.presentes) EXPECT_NE(std::find(l.begin(), l.end(), p), l.end()) << c.documento << " " << p;
        for (const std::string& a : c.ausentes)
            EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(a, 0) == 0; }), 0)
                << c.documento << " " << a;
    }
}

// A key that disagrees with the note (its check digit, or a field it holds) stops the composition:
// nothing is stored.
TEST_F(ComposicaoNFeTest, AKeyThatDisagreesWithTheNoteIsRefused) {
    const double id = db::toNumber(primeiroValor(banco.execute(
        "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001")));
    // The stored text is cleared beforehand. The demo note might already have one, and the final
    // check for "-" would then say nothing about these compositions.
    banco.execute("update orbek_nfe.nota_fiscal set arquivo_tx2 = null where id_nota_fiscal = $1", {db::Value(id)});
    // The first key has its last digit changed from 4 to 5 and the second lacks one digit. The
    // third holds number 25002 with a check digit that is right for it: the changed digit has
    // weight 3, which takes the modulo 11 remainder from 7 to 10, and 11 - 10 gives 1. It
    // therefore passes the digit check and is stopped only by the comparison with the note's
    // number.
    const std::pair<const char*, const char*> casos[] = {
        {"51261211222333000181550010000250011250010015", "dígito verificador inválido"},
        {"5126121122233300018155001000025001125001001", "deve ter 44 dígitos"},
        {"51261211222333000181550010000250021250010011", "o campo nNF_B08 difere"},
    };
    for (const auto& [chave, motivo] : casos) {
        banco.execute("update orbek_nfe.nota_fiscal set chave_acesso = $2 where id_nota_fiscal = $1",
                      {db::Value(id), db::Value(std::string(chave))});
        TNFe nfe;
        nfe.id_nota = id;
        try {
            gerarTX2NFe(nfe, contextoNFe());
            ADD_FAILURE() << chave;
        } catch (const ErroTX2& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Atenção! A chave de acesso ") + chave + " não confere com a nota: " + motivo + ".");
        }
    }
    EXPECT_EQ(primeiroValor(banco.execute("select coalesce(arquivo_tx2, '-') from orbek_nfe.nota_fiscal where id_nota_fiscal = $1",
                                          {db::Value(id)})),
              "-");
}

TEST_F(ComposicaoNFeTest, WithoutACSRTNoHashIsSentAndARedLineSaysWhy) {
    notaComItens(121941, 1);
    TNFe nfe;
    nfe.id_nota = 121941;
    ContextoNFe c = contextoNFe();
    // Both conditions for sending the hash are met and the CSRT alone is missing, so the warning
    // can have no other cause. The note is still composed: a missing CSRT is logged in red and
    // does not stop it.
    c.enviaHashCSRT = true;
    c.notaTecnicaCSRTVigente = true;
    c.idCSRT = "1";
    gerarTX2NFe(nfe, c, fonte);
    EXPECT_EQ(std::count_if(nfe.NFe.begin(), nfe.NFe.end(), [](const std::string& l) { return l.rfind("hashCSRT", 0) == 0; }), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::make_pair(std::string(kMsgSemCSRT), CorLog::Vermelho));
    // The CSRT and the key are now those of the first test in this file, so the expected hash is
    // already known, and the id "1" is again written as 01. Both have to change together, as the
    // digest covers the two.
    c.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    fonte.chave = "41180678393592000146558900000006041028190697";
    gerarTX2NFe(nfe, c, fonte);
    EXPECT_NE(std::find(nfe.NFe.begin(), nfe.NFe.end(), "hashCSRT_ZD09=aWv6LeEM4X6u4+qBI2OYZ8grigw="), nfe.NFe.end());
    EXPECT_NE(std::find(nfe.NFe.begin(), nfe.NFe.end(), "idCSRT_ZD08=01"), nfe.NFe.end());
}

TEST_F(TX2NFeTest, TheGTINCheckAcceptsOnlyCodesWithTheirRightCheckDigit) {
    // The check digit completes a sum weighted 1 and 3 to a multiple of ten. For 789100031550 plus
    // a last digit the sum is 73, so the digit is 7 and the 8 is refused. Lengths 8, 12, 13 and 14
    // are accepted. Cutting the last digit off leaves 12 digits, a valid length, but the digit
    // then due is 7 and not 0. Surrounding blanks are ignored.
    const std::pair<const char*, const char*> casos[] = {
        {"7891000315507", "1"}, {"7891000315508", "0"}, {"17891000315504", "1"}, {"96385074", "1"},
        {"036000291452", "1"}, {"SEM GTIN", "0"}, {"", "0"}, {"789100031550", "0"}, {" 7891000315507 ", "1"},
    };
    for (const auto& [gtin, esperado] : casos)
        EXPECT_EQ(primeiroValor(banco.execute("select orbek.valida_gtin($1)::text", {db::Value(std::string(gtin))})), esperado)
            << gtin;
}

TEST_F(TX2NFeTest, AnEntryItemsImportDeclarationWithItsAdditions) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento) values"
                  " (122001, 'D', 'E'), (122002, 'D', 'S')");
    banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item) values"
                  " (122001, 122001, 1), (122002, 122001, 2), (122003, 122001, 3), (122004, 122002, 1)");
    // Each row tests a rule through a value that must not be sent: item 122001 has a third party
    // although its intermediation type is 1, and item 122002 has an AFRMM of 99 although its
    // transport is 4. The third row hangs on an outgoing note, where a declaration has no place.
    banco.execute("insert into orbek_nfe.item_nota_di (id_item_nota, numero_di, data_di, local_desembaraco, uf_desembaraco,"
                  " data_desembaraco, via_transporte, valor_afrmm, tipo_intermedio, cnpj_terceiro, uf_terceiro,"
                  " codigo_exportador) values"
                  " (122001, '2612345678', timestamp '2026-11-02 00:00:00', 'Porto de Santos', 'sp',"
                  "  timestamp '2026-11-05 00:00:00', 1, 1234.5, 1, '11.222.333/0001-81', 'PR', 'EXP-77'),"
                  " (122002, '2612345679', timestamp '2026-11-03 00:00:00', 'Foz do Iguaçu', 'PR',"
                  "  timestamp '2026-11-04 00:00:00', 4, 99, 2, '11.222.333/0001-81', 'SC', 'EXP-78'),"
                  " (122004, '2612345680', timestamp '2026-11-03 00:00:00', 'Santos', 'SP',"
                  "  timestamp '2026-11-04 00:00:00', 1, 0, 1, null, null, 'EXP-79')");
    // The additions are inserted as 2 and then 1, and are expected in the order of their numbers.
    // The zero discount and the null drawback of the first leave their lines out.
    banco.execute("insert into orbek_nfe.item_nota_di_adicao (id_item_nota_di_adicao, id_item_nota, numero_adicao,"
                  " codigo_fabricante, valor_desconto, numero_drawback) values"
                  " (122011, 122001, 2, 'FAB-B', 5.5, '20269012345'), (122012, 122001, 1, 'FAB-A', 0, null)");
    const PartesItensNFe partes = lerPartesItensNFe(122001);
    ASSERT_NE(partes.importacaoDeItem(122001), nullptr);
    // The state is written in capitals although stored as "sp". AFRMM appears because the
    // transport is 1, and the third party's CNPJ and state do not because the type is 1. The ADI
    // parts are nested in the DI part, with nSeqAdic_I27 counting 1 and 2 in the order written.
    EXPECT_EQ(*partes.importacaoDeItem(122001),
              (Linhas{"INCLUIRPARTE=DI", "nDI_I19=2612345678", "dDI_I20=2026-11-02", "xLocDesemb_I21=Porto de Santos",
                      "UFDesemb_I22=SP", "dDesemb_I23=2026-11-05", "tpViaTransp_I23a=1", "vAFRMM_I23b=1234.50",
                      "tpIntermedio_I23c=1", "cExportador_I24=EXP-77",
                      "INCLUIRPARTE=ADI", "nAdicao_I26=1", "nSeqAdic_I27=1", "cFabricante_I28=FAB-A", "SALVARPARTE=ADI",
                      "INCLUIRPARTE=ADI", "nAdicao_I26=2", "nSeqAdic_I27=2", "cFabricante_I28=FAB-B", "vDescDI_I29=5.50",
                      "nDraw_I29a=20269012345", "SALVARPARTE=ADI", "SALVARPARTE=DI"}));
    ASSERT_NE(partes.importacaoDeItem(122002), nullptr);
    // The mirror case: transport 4 drops the AFRMM line and type 2 brings in the third party, its
    // CNPJ reduced to digits. Without additions the DI part is still written, with no ADI part
    // inside.
    EXPECT_EQ(*partes.importacaoDeItem(122002),
              (Linhas{"INCLUIRPARTE=DI", "nDI_I19=2612345679", "dDI_I20=2026-11-03", "xLocDesemb_I21=Foz do Iguaçu",
                      "UFDesemb_I22=PR", "dDesemb_I23=2026-11-04", "tpViaTransp_I23a=4", "tpIntermedio_I23c=2",
                      "CNPJ_I23d=11222333000181", "UFTerceiro_I23e=SC", "cExportador_I24=EXP-78", "SALVARPARTE=DI"}));
    // An item without a declaration gives a null pointer, so callers have to test it before use,
    // as the assertions above do.
    EXPECT_EQ(partes.importacaoDeItem(122003), nullptr);
    EXPECT_TRUE(lerPartesItensNFe(122002).importacao.empty());  // an outgoing note's items carry no declaration

    // One bad row stops the read for the whole note, including the item whose declaration is in
    // order. The layout check runs while the lines are built, so no partial set of parts is
    // returned.
    banco.execute("update orbek_nfe.item_nota_di set uf_desembaraco = 'XX' where id_item_nota = 122002");
    EXPECT_THROW(lerPartesItensNFe(122001), ErroTX2);  // a state the layout does not know is not written
}

TEST_F(TX2NFeTest, TheResponsibleTechnicianAndTheHashFromTheCompanysSettings) {
    banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
    // CNPJ and telephone are stored with punctuation and sent as digits, so (67) 3333-4444 becomes
    // 6733334444. The CSRT and its id are the last two columns, and the flag that asks for the
    // hash is separate from them.
    banco.execute("update orbek_nfe.parametros set cnpj_resp_tecnico = '12.345.678/0001-95', contato_resp_tecnico = 'Suporte ORBEK',"
                  " email_resp_tecnico = 'suporte@orbek.com.br', fone_resp_tecnico = '(67) 3333-4444',"
                  " envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '1',"
                  " csrt_resp_tecnico = 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO' where codigo_empresa = 1");
    banco.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_nota_tecnica = '2020.005'");
    // The date is registered for production only. That is what separates the two contexts read
    // below, as the company's settings are the same for both.
    banco.execute("insert into orbek_pdv.nota_tecnica_vigencia (codigo_nota_tecnica, versao, ambiente, data_vigencia)"
                  " values ('2020.005', 1.20, 'P', timestamp '2020-06-01 00:00:00')");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa) values (122101, 'D', 1)");
    const ContextoNFe c = lerContextoNFe(122101, "P");
    EXPECT_TRUE(c.enviaHashCSRT);
    EXPECT_TRUE(c.notaTecnicaCSRTVigente);
    Linhas l;
    gerarResponsavelTecnicoNFe(l, 122101, c, "41180678393592000146558900000006041028190697");
    EXPECT_EQ(l, (Linhas{"CNPJ_ZD02=12345678000195", "xContato_ZD04=Suporte ORBEK", "email_ZD05=suporte@orbek.com.br",
                         "fone_ZD06=6733334444", "idCSRT_ZD08=01", "hashCSRT_ZD09=aWv6LeEM4X6u4+qBI2OYZ8grigw="}));
    // The technician's four lines do not depend on the technical note and are still sent. What
    // falls away is the pair with the id and the hash.
    const ContextoNFe h = lerContextoNFe(122101, "H");  // not in force in homologation: no hash
    EXPECT_FALSE(h.notaTecnicaCSRTVigente);
    Linhas semHash;
    gerarResponsavelTecnicoNFe(semHash, 122101, h, "41180678393592000146558900000006041028190697");
    EXPECT_EQ(semHash.size(), 4u);
    banco.execute("update orbek_nfe.parametros set csrt_resp_tecnico = null where codigo_empresa = 1");
    std::vector<std::string> avisos;
    // The context is read again after the update because the CSRT travels in it; the earlier one
    // would still hold the old value. The callback given here receives the warning exactly once,
    // and again four lines remain.
    const ContextoNFe sem = lerContextoNFe(122101, "P", [&avisos](const std::string& t, CorLog) { avisos.push_back(t); });
    Linhas semCSRT;
    gerarResponsavelTecnicoNFe(semCSRT, 122101, sem, "41180678393592000146558900000006041028190697");
    EXPECT_EQ(semCSRT.size(), 4u);
    EXPECT_EQ(avisos, std::vector<std::string>{kMsgSemCSRT});
}

// The plate is compared after dropping dashes, dots and blanks and ignoring case, on the stored
// side as well as on the one asked for: 'XYZ 9876' is found by 'XYZ-98.76'. The state comes back
// in capitals even when registered as 'ms'. An unknown plate and a null one both give null, which
// primeiroValor shows as "<null>", and neither raises an error.
TEST_F(TX2NFeTest, ThePlatesStateFromTheFleetRegisterWhateverItsDashesAndCase) {
    banco.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, uf_placa) values (122201, 'ABC-1D23', 'ms'),"
                  " (122202, 'XYZ 9876', 'PR')");
    EXPECT_EQ(primeiroValor(banco.execute("select pkg_equipamento.uf_placa('abc1d23')")), "MS");
    EXPECT_EQ(primeiroValor(banco.execute("select pkg_equipamento.uf_placa('XYZ-98.76')")), "PR");
    EXPECT_EQ(primeiroValor(banco.execute("select pkg_equipamento.uf_placa('AAA0000')")), "<null>");
    EXPECT_EQ(primeiroValor(banco.execute("select pkg_equipamento.uf_placa(null)")), "<null>");
}
