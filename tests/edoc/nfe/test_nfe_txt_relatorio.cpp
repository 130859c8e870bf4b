// The generation run's conference DANFE over the demo company 124: each electronic note under
// IN-list key 2 on a page of its own with its items, duplicates and the texts derived from the
// note (payment, freight, control number, tax ids, joined addresses), and when the screen shows it.
#include "edoc/nfe/nfe_txt_geracao.h"
#include "edoc/nfe/nfe_txt_relatorio.h"
#include "edoc/nfe/nfe_txt_tela.h"
#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

// Electronic notes of the demo's outgoing notes: 124811 of invoiced note 7001 (two duplicates),
// 124812 of invoiced note 7002 (none), and the demo's 124201 of stand-alone note 7201.
class RelatorioConferenciaNFeTest : public ::testing::Test {
protected:
    // All rows a test needs are written inside one transaction on the shared connection, and the
    // run and the report read them there before any commit. A transaction left open by an earlier
    // test is rolled back first, so none of its rows mix with these.
    void SetUp() override {
        if (banco().InTransaction()) banco().Rollback();
        banco().StartTransaction();
        // The process id in the folder name keeps test processes running at the same time on one
        // machine from deleting each other's files, since TearDown removes the whole folder.
        pasta_ = std::filesystem::temp_directory_path() / ("orbek-nfe-conferencia-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta_);
        // The last argument, true, makes the setting local to the transaction, so it has to come
        // after StartTransaction and disappears with the rollback.
        executa("select set_config('orbek.empresa', '124', true)");
        executa("update orbek_ven.parametros set pasta_destino_nfe = '" + pasta_.string() +
                "', tipo_emissor = 1, imprime_danfe_conferencia = 1, ip_nfe = '127.0.0.1' where codigo_empresa = 124");
        // The second note leaves a day after its issue date, which is why 19/12/2026 can be looked
        // for on its page alone.
        executa("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso, numero_documento, modelo,"
                " codigo_empresa, serie, data_emissao, data_saida_entrada, natureza_operacao) values"
                " (124811, 'A', 'S', orbek_mat.chave_acesso_nfe(124001, 'S'), 7001, '55', 124, '1', timestamp '2026-12-18',"
                "  timestamp '2026-12-18', 'VENDA DE PRODUCAO'),"
                " (124812, 'A', 'S', orbek_mat.chave_acesso_nfe(124002, 'S'), 7002, '55', 124, '1', timestamp '2026-12-18',"
                "  timestamp '2026-12-19', 'VENDA DE PRODUCAO')");
        // Links each outgoing note to its electronic note by arithmetic: 124001 + 810 = 124811 and
        // 124002 + 810 = 124812. Outgoing note 124003 is left out on purpose, as the first test
        // counts on it having no page.
        executa("update orbek_mat.nota_saida set id_nota_fiscal = sequencial_nota_saida + 810"
                " where sequencial_nota_saida in (124001, 124002)");
        executa("update orbek_nfe.nota_fiscal set tipo_documento = 'S', natureza_operacao = 'VENDA DE COURO'"
                " where id_nota_fiscal = 124201");
        // Each total_item is quantity times unit price: 100 x 12 = 1200 and 10 x 80 = 800. Note
        // 124811 has two such items and so a total of 2.400,00, while 124812 has one.
        executa("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, sequencial_produto,"
                " unidade, cfop, cst_icms, quantidade, valor_unitario, total_item) values"
                " (124811, 124811, 1, '124001', 124001, 'KG', '5101', '000', 100, 12, 1200),"
                " (124812, 124811, 2, '124002', 124002, 'KG', '5101', '060', 100, 12, 1200),"
                " (124813, 124812, 1, '124001', 124001, 'KG', '5101', '000', 100, 12, 1200),"
                " (124814, 124201, 1, 'COURO', null, 'UN', '5101', '041', 10, 80, 800)");
        // The amounts are spread over both items of 124811 so that the page has to add them up.
        // Freight is the only one present on both: 12.34 + 5.66 = 18.00. The others sit on a
        // single item and must come out unchanged.
        executa("update orbek_nfe.item_nota set base_icms = 1111.11, valor_icms = 199.99, valor_frete = 12.34,"
                " valor_desconto = 3.21 where id_item_nota = 124811");
        executa("update orbek_nfe.item_nota set base_icms_st = 333.33, valor_icms_st = 44.44, valor_frete = 5.66,"
                " valor_ipi = 7.77 where id_item_nota = 124812");
    }
    // The lists are cleared after the rollback, because a delete made inside the transaction would
    // be undone along with it and the old rows would come back for later tests.
    void TearDown() override {
        if (banco().InTransaction()) banco().Rollback();
        std::filesystem::remove_all(pasta_);
        LimpaClausulaIn(1);
        LimpaClausulaIn(2);
    }
    static db::Database& banco() { return bancoCompartilhado(); }
    // The text goes to the server as it is, without parameters, so callers have to write quotes
    // and nulls into it themselves.
    static void executa(const std::string& Sql) {
        db::Query q(banco());
        q.SQL().setText(Sql);
        q.ExecSQL();
    }
    // Key 2 as the run leaves it for the notes, then the report over it.
    static std::shared_ptr<const report::Document> relatorio(const std::vector<double>& Notas, const std::string& Tpnf) {
        // Both calls must get the same connection: the run leaves key 2 in its session, and the
        // test's rows are not committed, so another connection would see neither.
        ExecutaGeracaoNFe(Notas, Tpnf, -1, 124, banco());
        return RelatorioConferenciaNFe(banco());
    }
    // The text placed right after a label (its value).
    static QString depoisDe(const QStringList& Textos, const char* Rotulo) {
        // Relies on the page listing a label directly before its value. A missing label gives a
        // marker text that matches no expected value, and a label that comes last gives an empty
        // string.
        const int i = Textos.indexOf(QString::fromUtf8(Rotulo));
        return i < 0 ? QStringLiteral("<sem rótulo>") : Textos.value(i + 1);
    }
    // Compares whole texts, not parts of them: "000" is met only by a text that is exactly "000",
    // not by "000.007.001". It proves presence only, not how often or where a text appears, and
    // goes on after a miss so that one failure lists every absent text.
    static void contem(const QStringList& Textos, const std::vector<const char*>& Esperados) {
        for (const char* e : Esperados)
            EXPECT_TRUE(Textos.contains(QString::fromUtf8(e))) << e << " in " << Textos.join(QStringLiteral("|")).toStdString();
    }

    std::filesystem::path pasta_;
};

// The ids are passed as 124002, 124001, yet note 7001 is expected on the first page, so the order
// of the pages does not follow the order of the request.
TEST_F(RelatorioConferenciaNFeTest, EachInvoicedNoteOfTheRunIsShownOnceWithItsItemsAndDuplicates) {
    // 124003 carries no electronic note: it is not on the report.
    const auto doc = relatorio({124002, 124001, 124003}, "F");
    // These two checks stop the test on failure, because the lines below use the document and ask
    // for its second page.
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->page.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
    EXPECT_EQ(doc->page.paperWidth(), 210);
    const QStringList p1 = doc->pageTexts(0), p2 = doc->pageTexts(1);
    // The number is padded to nine digits in groups of three (7001 gives 000.007.001) and the
    // control number to eight digits (124811 gives 00124811). Street, number and district are
    // joined into one text, as are city, state and postal code, so a separator out of place fails
    // here.
    contem(p1, {"Documento", "para", "Conferência", "000.007.001", "00124811", "VENDA DE PRODUCAO",
                "Frigorífico Demonstração TXT Ltda", "11.222.333/0001-81", "13.123.456-7",
                "AVENIDA DAS TORRES, 1240 - DISTRITO INDUSTRIAL", "CUIABÁ - MT - CEP 78098-124",
                "CASA DE CARNES SÃO JOSÉ LTDA", "22.333.444/0001-72", "RUA DO GADO, 55 - CENTRO",
                "VÁRZEA GRANDE - MT - CEP 78125-124", "PAGAMENTO A PRAZO", "TRANSPORTES BOI LTDA", "33.444.555/0001-63",
                "RUA DOS CAMINHÕES, 7 - CENTRO", "QBX-1240", "MT", "18/12/2026", "2.400,00",
                "CONTRAFILÉ BOVINO RESFRIADO", "PICANHA BOVINA CONGELADA", "100,0000", "12,0000", "1.200,00", "000", "060",
                "7001/1", "15/01/2027", "7001/2", "15/02/2027", "Conservar resfriado"});
    // An outgoing note is of type 1; freight paid by the issuer (tipo_frete "C", modality 0) is
    // shown as 1; the hour is the current one.
    // The tax totals box: the sums of the note's two items under their captions; the other note has
    // none of those amounts.
    contem(p1, {"CÁLCULO DO IMPOSTO", "Base de cálculo do ICMS", "Valor do ICMS", "Base de cálculo ICMS ST",
                "Valor do ICMS ST", "Valor total dos produtos", "Valor do frete", "Valor do seguro", "Desconto",
                "Outras despesas acessórias", "Valor do IPI", "1.111,11", "199,99", "333,33", "44,44", "18,00", "7,77",
                "3,21"});
    contem(p2, {"CÁLCULO DO IMPOSTO", "1.200,00"});
    // 199,99 belongs to an item of the first note. Its absence here shows that the totals are
    // summed for each note and not over the whole run.
    EXPECT_FALSE(p2.contains(QStringLiteral("199,99")));
    EXPECT_EQ(depoisDe(p1, "Tipo"), QStringLiteral("1"));
    EXPECT_EQ(depoisDe(p1, "Frete por conta"), QStringLiteral("1"));
    // Only the form of the hour is checked, since its value depends on when the test runs.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]$")).match(depoisDe(p1, "Hora")).hasMatch())
        << depoisDe(p1, "Hora").toStdString();
    // The note without duplicates: its page has the heading of the duplicates and none under it.
    contem(p2, {"000.007.002", "00124812", "19/12/2026", "FATURA/DUPLICATAS", "CONTRAFILÉ BOVINO RESFRIADO"});
    // A duplicate is shown as note number, slash, instalment. Neither the duplicates nor the
    // second item of note 7001 may spill over to the page of 7002.
    EXPECT_FALSE(p2.contains(QStringLiteral("7001/1")));
    EXPECT_FALSE(p2.contains(QStringLiteral("PICANHA BOVINA CONGELADA")));
    // Note 7001 has two items and two duplicates, so a join that repeated the note for each of
    // them would print its number more than once. The count runs over all pages to catch that.
    for (const QString& n : {QStringLiteral("000.007.001"), QStringLiteral("000.007.002")}) {
        int vezes = 0;
        for (int i = 0; i < doc->pageCount(); ++i) vezes += doc->pageTexts(i).count(n);
        EXPECT_EQ(vezes, 1) << n.toStdString();
    }
    // With the variable set to a path, the first page is also saved there as an image to look at.
    // Without it nothing is rendered, and no check depends on it.
    if (const char* png = std::getenv("ORBEK_CONFERENCIA_PNG")) doc->renderPage(0, 110).save(QString::fromLocal8Bit(png));
}

// Each case rewrites the same three rows and runs the generation again, so a case must set every
// value it depends on; otherwise it would inherit the one before.
TEST_F(RelatorioConferenciaNFeTest, PaymentKindsFreightModalitiesAndTaxIdsAreShownAsTheNoteHasThem) {
    // The stand-alone note 7201: its own payment condition and freight; the recipient as a person.
    const struct {
        // The text expected for each value: 0 is PAGAMENTO A VISTA, 1 is PAGAMENTO A PRAZO and 2
        // is OUTROS.
        int tipoCondicao;
        const char* modalidade;  // nota_fiscal.modalidade_frete, null: from the note's tipo_frete
        // Stored with or without punctuation and always shown with it. Eleven digits take the CPF
        // form and fourteen the CNPJ form; thirteen digits get a leading zero first, so
        // 2333444000172 becomes 02.333.444/0001-72.
        const char* cpfCnpj;
        const char* pagamento;
        // The shown code is one above the stored modality for 0 and 1, while 9 stays 9.
        const char* frete;
        const char* documento;
    } casos[] = {
        {0, "null", "22333444000172", "PAGAMENTO A VISTA", "1", "22.333.444/0001-72"},
        {1, "1", "12345678909", "PAGAMENTO A PRAZO", "2", "123.456.789-09"},
        {2, "0", "123.456.789-09", "OUTROS", "1", "123.456.789-09"},
        {2, "9", "2333444000172", "OUTROS", "9", "02.333.444/0001-72"},
    };
    for (const auto& c : casos) {
        executa("update orbek_ven.condicao_pagamento set tipo_condicao = " + std::to_string(c.tipoCondicao) +
                " where sequencial_condicao_pagamento = 124001");
        // The modality is pasted without quotes so that "null" becomes a real SQL null and not a
        // text.
        executa(std::string("update orbek_nfe.nota_fiscal set modalidade_frete = ") + c.modalidade + " where id_nota_fiscal = 124201");
        executa(std::string("update orbek_ven.entidade set cpf_cnpj = '") + c.cpfCnpj + "' where id_entidade = 124001");
        // For kind "A" the id passed is that of the electronic note itself, whereas kind "F" above
        // takes the ids of outgoing notes.
        const auto doc = relatorio({124201}, "A");
        ASSERT_TRUE(doc) << c.pagamento;
        ASSERT_EQ(doc->pageCount(), 1);
        const QStringList t = doc->pageTexts(0);
        contem(t, {c.pagamento, c.documento, "000.007.201", "00124201", "VENDA DE COURO", "COURO", "80,0000", "800,00",
                   "Retirado pelo cliente"});
        EXPECT_EQ(depoisDe(t, "Frete por conta"), QString::fromUtf8(c.frete)) << c.modalidade;
    }
}

// The report is called here without a generation run, with key 2 filled by hand. Having nothing to
// show is answered with a null document, not with one of zero pages, so callers have to test the
// pointer.
TEST_F(RelatorioConferenciaNFeTest, AnEmptyKeyOrNotesWithoutElectronicRowsGiveNoReport) {
    LimpaClausulaIn(2, banco());
    EXPECT_EQ(RelatorioConferenciaNFe(banco()), nullptr);
    // The key now has a row, but its id matches no electronic note: a filled list alone is not
    // enough to get a document.
    InsereClausulaIn(2, std::vector<db::Value>{db::Value(99124999.0)}, banco());
    EXPECT_EQ(RelatorioConferenciaNFe(banco()), nullptr);
    // An entry note is of type 2, and an identifier of more than eight digits is shown whole; a
    // note without items, duplicates or parties still has its page.
    executa("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, numero_documento, codigo_empresa)"
            " values (123456789, 'A', 'E', 9001, 124)");
    LimpaClausulaIn(2, banco());
    InsereClausulaIn(2, std::vector<db::Value>{db::Value(123456789.0)}, banco());
    const auto doc = RelatorioConferenciaNFe(banco());
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList t = doc->pageTexts(0);
    EXPECT_EQ(depoisDe(t, "Controle"), QStringLiteral("123456789"));
    EXPECT_EQ(depoisDe(t, "Tipo"), QStringLiteral("2"));
    contem(t, {"000.009.001", "DADOS DOS PRODUTOS/SERVIÇOS", "FATURA/DUPLICATAS"});
}

// Reading the cases: the report needs both the print parameter and the emitter function at 1, and
// the transmit question appears only when the emitter type is 1 as well. The last case shows that
// the parameter alone brings up neither.
TEST_F(RelatorioConferenciaNFeTest, TheScreenShowsTheReportOnlyWhenAskedAndClearsTheKey) {
    const struct {
        int imprime;
        int funcaoEmissor;
        int tipoEmissor;
        int relatorios;
        bool pergunta;  // the transmit question
    } casos[] = {
        {1, 1, 1, 1, true},
        {1, 1, 2, 1, false},
        {0, 1, 1, 0, false},
        {0, 1, 2, 0, false},
        {1, 0, 1, 0, false},
    };
    for (const auto& c : casos) {
        executa("update orbek_ven.parametros set imprime_danfe_conferencia = " + std::to_string(c.imprime) +
                ", tipo_emissor = " + std::to_string(c.tipoEmissor) + " where codigo_empresa = 124");
        ui::ScriptedDialogs dialogos;
        // Every message is answered with No, so the question is recorded without being accepted.
        dialogos.onMessage = [](const ui::Message&) { return ui::mrNo; };
        TF_NFe* tela = ui::create<TF_NFe>(nullptr);
        F_NFe = tela;
        std::vector<int> paginas;
        // Takes the place of the preview window and notes the page count at each call. Comparing
        // the list with {2} therefore checks two things at once: a single preview, and one page
        // for each of the two notes.
        tela->previewRelatorio = [&](std::shared_ptr<const report::Document> d) { paginas.push_back(d->pageCount()); };
        // The braces zero the whole array; the count of 2 passed to gerarNFe says how many entries
        // are filled.
        TNronf nronf{};
        nronf[0] = 124001;
        nronf[1] = 124002;
        tela->gerarNFe(nronf, 2, "F", -1, c.funcaoEmissor);
        tela->Free();
        const std::string caso = std::to_string(c.imprime) + "/" + std::to_string(c.funcaoEmissor) + "/" + std::to_string(c.tipoEmissor);
        EXPECT_EQ(paginas, c.relatorios ? std::vector<int>{2} : std::vector<int>{}) << caso;
        EXPECT_EQ(dialogos.texts().contains(QString::fromUtf8("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?")),
                  c.pergunta)
            << caso;
        // Key 2 has to be empty after every case, including those where no report was shown, or
        // the next run in the session would find notes of this one.
        db::Query k(banco());
        k.SQL().setText("select count(*) from orbek.clausula_in where chave = 2");
        k.Open();
        EXPECT_EQ(k.Fields(0).asString(), "0") << caso;
        // Empties the folder so that each case generates into a clean one.
        for (const auto& e : std::filesystem::directory_iterator(pasta_)) std::filesystem::remove(e.path());
    }
}

// The manager screen's conference DANFE carries the same tax totals box, from the same items.
TEST_F(RelatorioConferenciaNFeTest, TheManagersConferenceCopyHasTheTaxTotalsBoxToo) {
    // TearDown clears only keys 1 and 2, so this test empties key 5 itself, before and after. The
    // key takes the id of the electronic note directly, without a generation run.
    LimpaClausulaIn(5);
    InsereClausulaIn(5, std::vector<db::Value>{db::Value(124811.0)});
    ui::ScriptedDialogs dialogos;
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr));
    const auto doc = t->relatorioDanfeConferencia(false);
    ASSERT_TRUE(doc);
    // The same sums as in the first test, such as 12.34 + 5.66 = 18,00 for freight, now reached
    // through the other screen.
    contem(doc->pageTexts(0), {"CÁLCULO DO IMPOSTO", "Base de cálculo do ICMS", "Valor do IPI", "1.111,11", "199,99",
                               "333,33", "44,44", "18,00", "7,77", "3,21", "2.400,00"});
    t->Free();
    LimpaClausulaIn(5);
}
