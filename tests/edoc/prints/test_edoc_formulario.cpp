// Notes printed on paper forms: the selection's checks, the print run through each category's
// stored layout (marked printed only after the printer took the job, stopping at a category
// without layout), the custom paper form, the layout's editing, the cancellation of a printed
// note and the print controls of the manager screen.
#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/prints/u_edoc_formulario.h"
#include "edoc/prints/u_layout_nota_fiscal.h"
#include "platform/files/desktop_open.h"
#include "platform/report/output.h"
#include "platform/report/report_error.h"
#include "platform/report/template.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <libpq-fe.h>

using namespace orbek;
using namespace orbek::test;

namespace {

// Two different gaps are covered: kCategoriaSemLayout points to no layout, while kLayoutVazio is a
// layout row whose template is null.
constexpr double kCategoriaComLayout = 137001, kCategoriaSemLayout = 137002;
constexpr double kLayout = 137001, kLayoutVazio = 137002;

// The title band names RBpp_NotaFiscal for its fields, while the detail band repeats over the
// report's own pipeline, RBpp_ItemNota, so codigo_produto needs no pipeline name. The text ends in
// a newline because a test appends further bands to it.
const char* const kModeloNota =
    "ORBEK-TEMPLATE 1\n"
    "report name=\"Nota 137\" pipeline=RBpp_ItemNota\n"
    "page size=Custom width=180 height=180\n"
    "band kind=title height=10\n"
    "field name=numero left=0 top=0 width=40 height=5 pipeline=RBpp_NotaFiscal field=numero_documento format=0\n"
    "field name=tipo left=50 top=0 width=40 height=5 pipeline=RBpp_NotaFiscal field=tipo\n"
    "band kind=detail height=5\n"
    "field name=produto left=0 top=0 width=40 height=5 field=codigo_produto\n";

// Reads the first column of the first row; the result must have a row. A null column reads as an
// empty string.
std::string valorUnico(const db::Result& r) { return PQgetvalue(r.get(), 0, 0); }

// Rows live in a transaction on the shared database, and a print target stands in for the printer,
// so tests can check both a note's situation and what reached the printer.
struct FormularioTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    // Texts of the first page of each job that reached the target; impressoras holds the printer
    // name at the same index.
    std::vector<QStringList> impressos;
    std::vector<QString> impressoras;

    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // Layouts go in before the categories that name them. convert_to stores the template as
        // UTF-8 bytes, the form in which the tests also replace it later.
        banco.execute("insert into orbek_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout) values"
                      " ($1, 'Nota 137', convert_to($2, 'UTF8')), ($3, 'Layout Vazio 137', null)",
                      {kLayout, std::string(kModeloNota), kLayoutVazio});
        banco.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, id_layout_nota_fiscal)"
                      " values ($1, 'Venda Formulário 137', 1, $2), ($3, 'Sem Layout 137', 1, null)",
                      {kCategoriaComLayout, kLayout, kCategoriaSemLayout});
        // The target captures this fixture, so it must be removed in TearDown; otherwise a later
        // print would write into a destroyed object. Only page 0 is kept, which is enough for
        // these short layouts.
        report::setPrintTarget([this](const report::Document& d, const QString& nome, int) {
            impressos.push_back(d.pageTexts(0));
            impressoras.push_back(nome);
        });
    }
    void TearDown() override {
        report::setPrintTarget({});
        files::setTextEditor({});
        // The cancellation data is shared state reached by reference; resetting it keeps one
        // test's reason and flag from reaching the next.
        dadosCancelamentoEDoc() = DadosCancelamentoEDoc{};
        if (banco.InTransaction()) banco.Rollback();
    }
    // The document number is the id less 130000, so 137111 prints as 7111. Here the category is on
    // the note itself, and valor_total stays 10 whatever the number of items, which the amounts in
    // words rely on.
    void nota(double id, const char* situacao, double categoria, int itens = 1) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, categoria, valor_total, forma_emissao) values ($1, $2, $1::double precision - 130000, 1, 'S', $3, 10, 1)",
                      {id, std::string(situacao), categoria});
        for (int i = 1; i <= itens; ++i)
            banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade,"
                          " valor_unitario, total_item, numero_item) values ($1::double precision * 100 + $2::double precision, $1, 'P' || $2::integer, 1, 10, 10, $2)",
                          {id, static_cast<double>(i)});
    }
    // The note must exist, since the first row is read without a check.
    std::string situacao(double id) {
        return valorUnico(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {id}));
    }
};

TEST_F(FormularioTest, TheSelectionChecksRefuseTheWholeRun) {
    nota(137101, "D", kCategoriaComLayout);
    nota(137102, "D", kCategoriaComLayout);
    nota(137103, "A", kCategoriaComLayout);
    std::vector<double> muitas;
    // The list holds one valid note 51 times, so nothing but its length can refuse it: the limit
    // counts entries, not distinct notes.
    for (int i = 0; i < 51; ++i) muitas.push_back(137101);
    // One note out of typing is enough to refuse the selection wherever it stands: 137103 sits
    // between two notes that would pass.
    const struct {
        std::vector<double> notas;
        std::optional<std::string> aviso;
    } casos[] = {
        {{}, kMsgSelecioneNotaImpressao},
        {muitas, kMsgMaximoNotasImpressao},
        {{137101, 137103, 137102}, kMsgSomenteNotasDigitacao},
        {{137101, 137999}, kMsgSomenteNotasDigitacao},  // a note that is not there is not in typing
        {{137101, 137102}, std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidarSelecaoImpressao(banco, c.notas), c.aviso) << c.notas.size();
    // Fifty is still allowed: the same note fifty times counts as one note in typing.
    EXPECT_EQ(ValidarSelecaoImpressao(banco, std::vector<double>(50, 137101)), std::nullopt);
}

// Notes are handled in the order given. The first is printed and marked, the second stops the run,
// and the third stays in typing although its category has a layout.
TEST_F(FormularioTest, ARunStopsAtACategoryWithoutLayoutAfterPrintingAndMarkingTheEarlierNotes) {
    nota(137111, "D", kCategoriaComLayout, 2);
    nota(137112, "D", kCategoriaSemLayout);
    nota(137113, "D", kCategoriaComLayout);
    const ResultadoImpressaoFormulario r = imprimirNotasFormulario(banco, {137111, 137112, 137113}, QStringLiteral("Balcao-137"));
    // The result carries both outcomes at once: the notes already printed stay listed and marked
    // even though an error ended the run.
    EXPECT_EQ(r.impressas, std::vector<double>{137111});
    EXPECT_EQ(r.erro, "Layout não cadastrado na Categoria Sem Layout 137! Por favor, verifique!");
    EXPECT_EQ(situacao(137111), "A");
    EXPECT_EQ(situacao(137112), "D");
    EXPECT_EQ(situacao(137113), "D");
    // The layout read the note's and its items' rows through the two pipelines, on the chosen printer.
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressoras.front(), QStringLiteral("Balcao-137"));
    // 7111 and Saída come from the title band, P1 and P2 from the detail band repeating over the
    // note's two items.
    for (const char* t : {"7111", "Saída", "P1", "P2"}) EXPECT_TRUE(impressos.front().contains(QString::fromUtf8(t))) << t;
}

TEST_F(FormularioTest, APrintThePrinterRefusesLeavesTheNoteInTyping) {
    nota(137121, "D", kCategoriaComLayout);
    // Replaces the fixture's target with one that throws, so the failure comes at the moment the
    // job is handed over. The run turns the exception into the result's erro instead of letting it
    // out.
    report::setPrintTarget([](const report::Document&, const QString&, int) {
        throw report::ReportError(QStringLiteral("Impressora indisponível."));
    });
    const ResultadoImpressaoFormulario r = imprimirNotasFormulario(banco, {137121}, {});
    EXPECT_TRUE(r.impressas.empty());
    EXPECT_EQ(r.erro, "Impressora indisponível.");
    EXPECT_EQ(situacao(137121), "D");

    // A layout that cannot be read stops the run the same way, before anything prints.
    banco.execute("update orbek_fis.layout_nota_fiscal set layout = convert_to('outro formato', 'UTF8') where id_layout_nota_fiscal = $1",
                  {kLayout});
    const ResultadoImpressaoFormulario ilegivel = imprimirNotasFormulario(banco, {137121}, {});
    EXPECT_TRUE(ilegivel.erro.has_value());
    EXPECT_EQ(situacao(137121), "D");
}

// A layout that names a column the note's data does not have is refused with the column's name, and
// the note stays in typing; the totals in words print.
TEST_F(FormularioTest, ALayoutNamingAnUnknownFieldIsRefusedWithItsName) {
    nota(137161, "D", kCategoriaComLayout);
    std::string modelo = kModeloNota;
    // The new summary band follows the detail band of the stored template. With valor_total 10 its
    // two fields give "diez guaraníes" and "ten dollars".
    modelo += "band kind=summary height=10\n"
              "field name=es left=0 top=0 width=90 height=5 pipeline=RBpp_NotaFiscal field=valor_total_extenso\n"
              "field name=en left=0 top=5 width=90 height=5 pipeline=RBpp_NotaFiscal field=valor_total_extenso_ingles\n";
    banco.execute("update orbek_fis.layout_nota_fiscal set layout = convert_to($2, 'UTF8') where id_layout_nota_fiscal = $1",
                  {kLayout, modelo});
    const ResultadoImpressaoFormulario r = imprimirNotasFormulario(banco, {137161}, {});
    ASSERT_EQ(r.erro, std::nullopt);
    ASSERT_EQ(impressos.size(), 1u);
    for (const char* t : {"diez guaraníes", "ten dollars"})
        EXPECT_TRUE(impressos.front().contains(QString::fromUtf8(t))) << t;

    // A fresh note is needed because a printed note leaves typing; with this one, the refusal can
    // come from the layout alone.
    nota(137162, "D", kCategoriaComLayout);
    // Lands after the summary band's fields, so the single unknown column is the only difference
    // from the template that has just printed.
    modelo += "field name=x left=0 top=0 width=40 height=5 pipeline=RBpp_NotaFiscal field=valor_total_extenso_frances\n";
    banco.execute("update orbek_fis.layout_nota_fiscal set layout = convert_to($2, 'UTF8') where id_layout_nota_fiscal = $1",
                  {kLayout, modelo});
    const ResultadoImpressaoFormulario recusado = imprimirNotasFormulario(banco, {137162}, {});
    ASSERT_TRUE(recusado.erro.has_value());
    EXPECT_NE(recusado.erro->find("o campo \"valor_total_extenso_frances\" não existe no pipeline \"RBpp_NotaFiscal\""),
              std::string::npos)
        << *recusado.erro;
    EXPECT_EQ(situacao(137162), "D");
    // Still the one job from the first run: the unknown field was refused before anything reached
    // the printer.
    EXPECT_EQ(impressos.size(), 1u);
}

TEST_F(FormularioTest, TheDemoLayoutPrintsANoteOfTheStandAloneSalesCategory) {
    // Category 12001 is not inserted by this fixture; it and its layout must already be in the
    // shared database. The number 137151 - 130000 = 7151 comes out as 007151, so this layout pads
    // to six digits.
    nota(137151, "D", 12001, 3);
    const ResultadoImpressaoFormulario r = imprimirNotasFormulario(banco, {137151}, {});
    ASSERT_EQ(r.erro, std::nullopt);
    EXPECT_EQ(r.impressas, std::vector<double>{137151});
    ASSERT_EQ(impressos.size(), 1u);
    for (const char* t : {"VALOR TOTAL", "007151", "X", "P3"}) EXPECT_TRUE(impressos.front().contains(QString::fromUtf8(t))) << t;
}

TEST_F(FormularioTest, MarkingRefusesANoteNoLongerInTyping) {
    // Situation C is already past typing, so marking must raise and leave the situation untouched.
    nota(137131, "C", kCategoriaComLayout);
    try {
        MarcarNotaImpressa(banco, 137131);
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "a cancelled note was marked printed";
    } catch (const std::runtime_error& e) {
        // rfind from position 0 tests for a prefix: the message must begin with the constant and
        // may go on with details.
        EXPECT_EQ(std::string(e.what()).rfind(kMsgProblemaNotaImpressa, 0), 0u) << e.what();
    }
    EXPECT_EQ(situacao(137131), "C");
}

TEST_F(FormularioTest, TheCustomFormIsOnePageSizeReplacedWhenSetAgainAndNothingWithoutAPrinter) {
    ui::ScriptedDialogs dialogos;
    auto lista = ui::FormRef<TF_LayoutNotaFiscal>(ui::create<TF_LayoutNotaFiscal>(nullptr));
    // A printer set to PDF output needs no installed device, so the paper size can be checked on a
    // machine without printers.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    lista->setImpressora(&pdf);
    // The measures are in centimetres: 18 by 18 becomes the 180 by 180 millimetres read back
    // below. Repeating the call with the same name must succeed too, leaving a page size called
    // Custom.
    ASSERT_TRUE(lista->SetCustomForm(QStringLiteral("Custom"), 18, 18));
    ASSERT_TRUE(lista->SetCustomForm(QStringLiteral("Custom"), 18, 18));
    const QPageSize tamanho = pdf.pageLayout().pageSize();
    EXPECT_EQ(tamanho.name(), QStringLiteral("Custom"));
    EXPECT_EQ(tamanho.size(QPageSize::Millimeter), QSizeF(180, 180));

    // Without a printer installed there is nothing to set the paper on.
    lista->setImpressora(nullptr);
    // With the explicit printer removed, an installed one could still be found, so the rest holds
    // only on a machine without printers. The form is freed first because GTEST_SKIP returns from
    // the test.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        lista->Free();
        GTEST_SKIP() << "this workstation has printers";
    }
    EXPECT_EQ(lista->impressora(), nullptr);
    EXPECT_FALSE(lista->SetCustomForm(QStringLiteral("Custom"), 18, 18));
    lista->Free();
}

TEST_F(FormularioTest, OpeningALayoutWithoutTemplateEditsABlankOneNamedAfterItAndAnEmptyDescriptionIsRefused) {
    ui::ScriptedDialogs dialogos;
    // After this commit TearDown has no transaction to roll back, so the layouts and categories
    // from SetUp stay in the database until the deletes at the end of the test.
    banco.Commit();  // the editor runs with no transaction open
    QByteArray editado;
    int edicoes = 0;
    // Stands in for the external editor: it keeps what the file held when opened, counts the call
    // and leaves the file as it was.
    files::setTextEditor([&](const QString& caminho) {
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly)) editado = f.readAll();
        ++edicoes;
        return true;  // closed unchanged
    });
    auto lista = ui::FormRef<TF_LayoutNotaFiscal>(ui::create<TF_LayoutNotaFiscal>(nullptr));
    TF_LayoutNotaFiscalDetalhe* detalhe = lista->F_LayoutNotaFiscalDetalhe;
    ASSERT_NE(detalhe, nullptr);
    lista->MainTable.Open();
    ASSERT_TRUE(lista->MainTable.Locate("ID_LAYOUT_NOTA_FISCAL", db::Value(kLayoutVazio)));
    // The detail form works on the list's own table, so the row located above is the one whose
    // template is opened.
    detalhe->MainTable = &lista->MainTable;
    detalhe->B_AbrirArquivoClick(nullptr);
    EXPECT_EQ(edicoes, 1);
    // The stored template is null, so the editor receives a blank one carrying the layout's
    // description as its name.
    EXPECT_EQ(editado, report::blankTemplate(QStringLiteral("Layout Vazio 137")));
    EXPECT_TRUE(dialogos.messages().empty());

    // Two spaces, not an empty string: a description made of blanks counts as missing.
    banco.execute("update orbek_fis.layout_nota_fiscal set descricao = '  ' where id_layout_nota_fiscal = $1", {kLayoutVazio});
    // The update went straight to the database, so the table is reopened to read the new
    // description, and the row has to be located again.
    lista->MainTable.Close();
    lista->MainTable.Open();
    ASSERT_TRUE(lista->MainTable.Locate("ID_LAYOUT_NOTA_FISCAL", db::Value(kLayoutVazio)));
    detalhe->B_AbrirArquivoClick(nullptr);
    // The count still being one shows the refusal came before the editor was started.
    EXPECT_EQ(edicoes, 1);
    EXPECT_EQ(dialogos.last().text.toStdString(), kMsgDescricaoLayoutVazia);
    lista->MainTable.Close();
    lista->Free();
    banco.execute("delete from orbek_fis.layout_nota_fiscal where id_layout_nota_fiscal in ($1, $2)", {kLayout, kLayoutVazio});
    banco.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido in ($1, $2)",
                  {kCategoriaComLayout, kCategoriaSemLayout});
}

// A cancellation that fails raises for both countries; the country decides only whether the error
// callback is also told. With 5860 the list of messages stays empty, with 1058 it holds exactly
// one.
TEST_F(FormularioTest, AFailedCancellationOfAPrintedNoteRollsBackRaisesAndShowsItsDialogOutsideCountry5860) {
    nota(137141, "A", kCategoriaComLayout);
    dadosCancelamentoEDoc().cancelamento_nota = true;
    dadosCancelamentoEDoc().justificativa = "curta";  // refused by the database cancellation
    const struct {
        double pais;
        bool dialogo;
    } casos[] = {{5860, false}, {1058, true}};
    for (const auto& c : casos) {
        std::vector<std::string> erros;
        EXPECT_THROW(cancelarNotaImpressa(137141, c.pais, [&](const std::string& m) { erros.push_back(m); }), std::exception);
        EXPECT_EQ(erros, c.dialogo ? std::vector<std::string>{kMsgErroCancelamentoImpressa} : std::vector<std::string>{}) << c.pais;
        // The note was inserted in this test's own open transaction and still reads A after each
        // failure, so undoing the cancellation does not take the earlier rows with it.
        EXPECT_EQ(situacao(137141), "A");
    }
    // Nothing but the reason changes, so the earlier failures came from the short text. On success
    // the empty callback is not needed.
    dadosCancelamentoEDoc().justificativa = "Erro na digitação do formulário";
    cancelarNotaImpressa(137141, 1058, {});
    EXPECT_EQ(situacao(137141), "C");
    // The note is now in C, and a second cancellation is refused with AvisoCancelamento, a type
    // the caller can tell from other failures.
    EXPECT_THROW(cancelarNotaImpressa(137141, 1058, {}), AvisoCancelamento);
}

TEST_F(FormularioTest, FormularioIsEnabledOnlyOnTheLoadingListPage) {
    ui::ScriptedDialogs dialogos;
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr));
    // The pages are made visible before the loop activates them one by one.
    for (ui::TabSheet* p : {t->TabSheetNFe, t->TabSheetRomaneio, t->TabSheetOrdemCompra}) t->PageControl1->setPageVisible(p, true);
    // The integral cancellation is enabled on all three pages; the form's cancellation also
    // depends on the active page and is enabled on TabSheetRomaneio alone.
    const struct {
        ui::TabSheet* pagina;
        bool formulario;
    } casos[] = {{t->TabSheetNFe, false}, {t->TabSheetRomaneio, true}, {t->TabSheetOrdemCompra, false}};
    for (const auto& c : casos) {
        t->PageControl1->setActivePage(c.pagina);
        t->habilitaControlesImpressao(true, false);
        EXPECT_TRUE(t->BtnCancelaIntegral->isEnabled());
        EXPECT_EQ(t->BtnCancelaFormulario->isEnabled(), c.formulario) << c.pagina->objectName().toStdString();
    }
    // The active page is still TabSheetOrdemCompra from the loop. The first argument switches the
    // cancellation buttons, and the second keeps the receipt and document buttons enabled when the
    // first is false.
    t->habilitaControlesImpressao(false, true);
    EXPECT_FALSE(t->BtnCancelaIntegral->isEnabled());
    EXPECT_FALSE(t->BtnCancelaFormulario->isEnabled());
    // The printed notes' receipts and documents stay enabled after a failure, and only then.
    EXPECT_TRUE(t->btnComprovantePy->isEnabled());
    EXPECT_TRUE(t->btnDocumentosPy->isEnabled());
    t->habilitaControlesImpressao(false, false);
    EXPECT_FALSE(t->btnComprovantePy->isEnabled());
    EXPECT_FALSE(t->btnDocumentosPy->isEnabled());
    // They run the screen's receipts: with no note chosen, its refusal.
    t->habilitaControlesImpressao(true, false);
    dialogos.clear();
    t->btnComprovantePy->click();
    EXPECT_EQ(dialogos.texts().join("|").toStdString(), "Nenhum Documento Selecionado para Impressão do Comprovante!");
    t->Free();
}

// The note's pipeline offers the layouts the outgoing note's payment condition and term, its
// loading list's vehicle and driver, the export data of its order and the footer; a note without
// them reads blanks, never another note's data.
TEST_F(FormularioTest, TheNotePipelineReadsPaymentLoadingListDriverAndExportData) {
    // Three notes for three depths of data: 137131 gets everything, 137132 gets no outgoing note,
    // and 137133 gets an outgoing note with a cash condition and nothing else.
    nota(137131, "D", kCategoriaComLayout);
    nota(137132, "D", kCategoriaComLayout);
    nota(137133, "D", kCategoriaComLayout);
    // Entity 137131 serves as both the driver and the recipient, so its address feeds
    // endereco_motorista as well as ponto_chegada; 137132 is the carrier.
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, endereco, numero, cidade, uf, cpf_cnpj, inscricao_estadual) values"
                  " (137131, 'Motorista 137', 'Rua do Gado', '12', 'Cuiabá', 'MT', '11122233344', null),"
                  " (137132, 'Transportes 137', 'Av. Brasil', '900', 'Várzea Grande', 'MT', '44555666000199', '1313')");
    // The total is raised from 10 to 1000 for this note alone, so its amounts in words differ from
    // the other two and leave room for the advance of 250.
    banco.execute("update orbek_nfe.nota_fiscal set id_entidade_transportadora = 137132, id_entidade_dest = 137131,"
                  " valor_total = 1000 where id_nota_fiscal = 137131");
    // The loading list names an employee, and the employee names an entity: the RG comes from the
    // first and the address from the second.
    banco.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade, rg) values (137131, 'Motorista 137', 137131, 'RG-137')");
    banco.execute("insert into orbek_fro.marca (id_marca, descricao) values (137131, 'SCANIA 137')");
    banco.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, id_marca) values (137131, 'ABC1D37', 137131)");
    banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio, data_saida, codigo_veiculo, codigo_motorista)"
                  " values (137131, '2026-12-18', 137131, 137131)");
    // Type 1 reads as CREDITO and type 0 as CONTADO in condicao_venda.
    banco.execute("insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, tipo_condicao)"
                  " values (137131, 'C137A', '30/60 DIAS', 1), (137132, 'C137B', 'A VISTA', 0)");
    // With instalments at 30 and 60 days, prazo reads 60, the longer one and not their sum.
    banco.execute("insert into orbek_ven.condicao_pagamento_parcela (sequencial_condicao_pagamento, parcela, dias)"
                  " values (137131, 1, 30), (137131, 2, 60)");
    banco.execute("insert into orbek_ven.ordem_venda (id_ordem_venda, numero_ordem_venda, numero_referencia_frigorifico,"
                  " nome_navio, codigo_incoterms, desc_incoterms, valor_adiantamento)"
                  " values (137131, 'OV-137', 'REF-137', 'MV Pantanal', 'FOB', 'FREE ON BOARD', 250)");
    banco.execute("insert into orbek_ven.invoice (id_invoice, id_ordem_venda, numero_invoice) values (137131, 137131, 'INV-137')");
    // The second container has no invoice and still appears in numero_container, so the list
    // follows the order and not the invoice.
    banco.execute("insert into orbek_ven.container (id_container, sequencial_pedido, id_invoice, numero_container)"
                  " values (137131, 137131, 137131, 'MSCU1370001'), (137132, 137131, null, 'MSCU1370002')");
    // The row for 137133 leaves order, loading list and weights null: its footer keeps the labels
    // with blanks between them, and its weights read 0.00. Note 137132 has no row here, and its
    // footer is empty altogether.
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido, sequencial_romaneio,"
                  " sequencial_condicao_pagamento, peso_bruto, peso_liquido, observacoes_corpo)"
                  " values (137131, 137131, 137131, 137131, 137131, 1234.5, 1200, 'Corpo 137'),"
                  "        (137133, 137133, null, null, 137132, null, null, null)");
    // The departure point comes from the company, which the three notes share, so it is filled
    // even for the note without an outgoing note.
    banco.execute("update orbek_fis.empresa set endereco = 'Rodovia BR-163, km 5', municipio = 'Sinop', uf = 'MT'"
                  " where codigo_empresa = 1");
    // Runs the same SQL that the pipeline offers to the layouts and hands the open query to the
    // caller, so the three notes can be compared side by side, column by column.
    const auto dados = [&](double id) {
        auto q = std::make_unique<db::Query>(banco);
        q->SQL().Add(sqlNotaFiscalFormulario());
        q->ParamByName("id_nota_fiscal").setAsFloat(id);
        q->Open();
        return q;
    };
    const auto q1 = dados(137131), q2 = dados(137132), q3 = dados(137133);
    // Values are compared as text, so a null column and an empty string both match "". Where the
    // difference matters, isNull is asked separately at the end.
    const struct {
        const char* coluna;
        const char* exportacao;   // the note with loading list, order and export data
        const char* semDados;     // a note with no outgoing note behind it
        const char* aVista;       // an outgoing note with only a cash condition
    } casos[] = {
        {"forma_pagamento", "30/60 DIAS", "", "A VISTA"},
        {"condicao_venda", "CREDITO", "", "CONTADO"},
        {"prazo", "60", "", ""},
        {"data_saida_romaneio", "18/12/2026", "", ""},
        {"desc_marca_veiculo", "SCANIA 137", "", ""},
        {"nome_motorista", "Motorista 137", "", ""},
        {"rg_motorista", "RG-137", "", ""},
        {"endereco_motorista", "Rua do Gado, 12", "", ""},
        {"rodape", "EMBARQUE No.: 137131 Pedido: 137131 NF: 7131", "", "EMBARQUE No.:  Pedido:  NF: 7133"},
        {"numero_referencia_frigorifico", "REF-137", "", ""},
        {"desc_ordem_venda", "OV-137", "", ""},
        {"nome_navio", "MV Pantanal", "", ""},
        {"codigo_incoterms", "FOB", "", ""},
        {"desc_incoterms", "FREE ON BOARD", "", ""},
        {"numero_invoice", "INV-137", "", ""},
        {"numero_container", "MSCU1370001, MSCU1370002", "", ""},
        {"observacoes_corpo", "Corpo 137", "", ""},
        {"peso_bruto", "1234.50", "0.00", "0.00"},
        {"peso_liquido", "1200.00", "0.00", "0.00"},
        {"xender_trans", "Av. Brasil, 900", "", ""},
        {"xmun_trans", "Várzea Grande", "", ""},
        {"uf_trans", "MT", "", ""},
        {"ie_trans", "1313", "", ""},
        {"cpf_cnpj_trans", "44555666000199", "", ""},
        {"valor_total_extenso", "mil guaraníes", "diez guaraníes", "diez guaraníes"},
        {"valor_total_extenso_ingles", "one thousand dollars", "ten dollars", "ten dollars"},
        {"ponto_partida", "Rodovia BR-163, km 5 - Sinop - MT", "Rodovia BR-163, km 5 - Sinop - MT",
         "Rodovia BR-163, km 5 - Sinop - MT"},
        {"ponto_chegada", "Rua do Gado, 12 - Cuiabá - MT", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(q1->FieldByName(c.coluna).asString(), c.exportacao) << c.coluna;
        EXPECT_EQ(q2->FieldByName(c.coluna).asString(), c.semDados) << c.coluna;
        EXPECT_EQ(q3->FieldByName(c.coluna).asString(), c.aVista) << c.coluna;
    }
    // The net value is the total less the sales order's advance; without an order it is the total.
    EXPECT_DOUBLE_EQ(q1->FieldByName("valor_adiantamento").asFloat(), 250);
    // 1000 - 250 = 750 for the note with an order; note 137132 has none and keeps its full 10.
    EXPECT_DOUBLE_EQ(q1->FieldByName("valor_liquido").asFloat(), 750);
    EXPECT_DOUBLE_EQ(q2->FieldByName("valor_liquido").asFloat(), 10);
    // A condition without instalments has no term of its own rows: its own days, here none.
    EXPECT_TRUE(q3->FieldByName("prazo").isNull());
}

} // namespace
