// The boletos on pre-printed forms, read back from the text printer's pages as the set-up dialog
// sees them, with the titles' marks read from outside the session.
#include "banking/printing/boletos_formulario.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/mem_table.h"
#include "platform/textprint/setup_dialog.h"
#include "platform/textprint/spooler.h"
#include "platform/textprint/text_printer.h"
#include "tests/banking/printing/spooler_gravado.h"
#include "tests/forms/library/frame_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

using textprint::Attributes;
using textprint::TextDocument;

// Key of the first test title; the others follow as 791002, 791003 and so on. They must stay
// within 791000 to 791999, the range limpa deletes.
constexpr int kPrimeiro = 791001;

// Columns that titulos creates as Float; a column missing here becomes a String, dates included.
// The lookup is case-sensitive, so names must be spelled exactly as in kColunas.
const std::set<std::string> kNumericas = {"numero_primeiro_boleto", "sequencial_titulo_receber", "VALOR", "MORA_DIARIA",
                                          "VALOR_DESCONTO", "VALOR_MINIMO_BOLETO", "TAXA_ADICIONAL", "MORA"};
const std::vector<std::string> kColunas = {
    "numero_primeiro_boleto", "sequencial_titulo_receber", "DATA_VENCIMENTO", "DATA_EMISSAO", "NUMERO_TITULO",
    "VALOR", "MORA_DIARIA", "MORA", "CNPJ", "NOME_CGC_CLIENTE", "RAZAO_SOCIAL", "CNPJ_CLIENTE", "ENDERECO", "BAIRRO",
    "CEP", "CIDADE", "UF", "CODIGO_CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "VALOR_DESCONTO",
    "DATA_DESCONTO", "VALOR_MINIMO_BOLETO", "TAXA_ADICIONAL", "observacao_especie"};

// A test fills the database and the dataset with titulos, adjusts rows with altera and prints with
// imprime. The set-up chooser captures the composed pages in `pagina`, the spooler records what
// was sent, and marcas reads the outcome from the database. Tests that print several times reset
// these by hand between runs.
class BoletosFormularioTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        textprint::setSpooler(spooler);
        // Stands in for the user at the set-up dialog. It keeps its own copy of the document as it
        // is at that moment, before spooling, so the pages can be read after the printer has
        // closed. The answer comes from `resposta`, which a test can change beforehand.
        textprint::setSetupChooser([this](textprint::SetupChoice& escolha) {
            ++setups;
            pagina.emplace(impressora.document());
            escolha.queue = "Matricial";
            return resposta;
        });
        // Also done before the test, because rows left by an interrupted run would collide with
        // the fixed keys.
        limpa();
        // One test changes this setting in the shared configuration, so its value is kept for
        // TearDown to put back.
        cooperativa = conexaoAdmin().valor("select codigo_cooperativa from orbek.config_orbek");
    }
    void TearDown() override {
        limpa();
        // An empty saved value stands for null and is written back as null, since an empty text
        // would leave the statement incomplete.
        conexaoAdmin().exec("update orbek.config_orbek set codigo_cooperativa = " +
                            (cooperativa.empty() ? std::string("null") : cooperativa));
        // The chooser captures `this`, so it has to be removed before the fixture is destroyed.
        textprint::setSetupChooser({});
        textprint::setSpooler(nullptr);
        FrameTest::TearDown();
    }
    static void limpa() {
        // The notes are found by the title's key and are deleted ahead of the titles they refer
        // to.
        conexaoAdmin().exec("delete from orbek_fin.titulo_receber_observacao where sequencial_titulo_receber between 791000 and 791999");
        conexaoAdmin().exec("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 791000 and 791999");
    }

    // n titles in the database and in the host's dataset, numbered from `primeiro`.
    void titulos(int n, double primeiro = 500) {
        // Starts from a new dataset, which also drops event handlers set on the old one. The
        // database keys are the same at each call, so a second call in one test needs limpa first.
        dados = std::make_unique<db::MemTable>();
        for (const auto& c : kColunas)
            dados->addField(c, kNumericas.count(c) ? db::FieldType::Float : db::FieldType::String, 0);
        dados->CreateDataSet();
        for (int i = 0; i < n; ++i) {
            const int seq = kPrimeiro + i;
            // The database row holds 100 while the dataset row below holds 1000, so the amounts
            // expected on paper are those of the dataset. The bank number and situation are left
            // out here, which makes an unmarked title recognisable.
            conexaoAdmin().exec("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor) "
                                "values (" + std::to_string(seq) + ", 'T-" + std::to_string(i) + "', 100)");
            dados->Append();
            // Each row carries the same first number; the numbers 501, 502 and onwards have to
            // come from the printing routine.
            dados->FieldByName("numero_primeiro_boleto").setAsFloat(primeiro);
            dados->FieldByName("sequencial_titulo_receber").setAsFloat(seq);
            dados->FieldByName("DATA_VENCIMENTO").setAsString("10/04/2027");
            dados->FieldByName("DATA_EMISSAO").setAsString("10/03/2027");
            dados->FieldByName("NUMERO_TITULO").setAsString("T-" + std::to_string(i));
            dados->FieldByName("VALOR").setAsFloat(1000);
            dados->FieldByName("RAZAO_SOCIAL").setAsString("Frigorífico Serra Azul");
            dados->FieldByName("CNPJ_CLIENTE").setAsString("12.345.678/0001-90");
            dados->FieldByName("ENDERECO").setAsString("Rua A, 1");
            dados->FieldByName("BAIRRO").setAsString("Centro");
            dados->FieldByName("CEP").setAsString("78600-000");
            dados->FieldByName("CIDADE").setAsString("Barra do Garças");
            dados->FieldByName("UF").setAsString("MT");
            dados->Post();
        }
        // Appending leaves the cursor on the last row.
        dados->First();
    }
    // Changes one numeric column of a row, counted from 1, and returns to the first row so that
    // printing starts from there.
    void altera(int linha, const std::string& coluna, double valor) {
        dados->setRecNo(linha);
        dados->Edit();
        dados->FieldByName(coluna).setAsFloat(valor);
        dados->Post();
        dados->First();
    }
    void imprime(FormularioBoleto f) { ImprimeBoletosFormulario(f, *dados, impressora); }

    // "<numero_titulo_banco>/<situacao>" of each title of the run, in order.
    std::vector<std::string> marcas(int n) {
        // Reads through the admin connection, which sees nothing the host's session has not
        // committed. Nulls become empty text, so an untouched title reads "/" and a marked one
        // reads, for example, "500/I".
        std::vector<std::string> r;
        for (int i = 0; i < n; ++i)
            r.push_back(conexaoAdmin().valor("select coalesce(numero_titulo_banco, '') || '/' || coalesce(situacao, '') "
                                             "from orbek_fin.titulo_receber where sequencial_titulo_receber = " +
                                             std::to_string(kPrimeiro + i)));
        return r;
    }
    std::string linha(int pag, int l) const { return textprint::toUtf8(pagina->plainLine(pag, l)); }
    // The text of a run starting at a column of the page's default pitch.
    const textprint::Run* texto(int pag, int l, int coluna) const {
        // Runs are stored by start position, not by column: column 1 is position 0, and column 64
        // is 63 cell widths. The match is exact, so text that is one column off gives null.
        const int inicio = (coluna - 1) * textprint::cellWidth(pagina->geometry().pitch);
        for (const auto& run : pagina->runs(pag, l))
            if (run.start == inicio) return &run;
        return nullptr;
    }

    // Shared with the print layer through setSpooler, and kept here so that tests can set its exit
    // code and read its counts.
    std::shared_ptr<SpoolerGravado> spooler = std::make_shared<SpoolerGravado>();
    textprint::SetupAnswer resposta = textprint::SetupAnswer::Imprimir;
    int setups = 0;
    // Empty until the set-up is shown, so checking that it has a value also proves that the
    // chooser was called.
    std::optional<TextDocument> pagina;
    textprint::TextPrinter impressora;
    std::unique_ptr<db::MemTable> dados;
    std::string cooperativa;
};

// The marks follow the numbering on the three forms that print no number as well: three titles
// from 500 become 500/I, 501/I and 502/I on each form.
TEST_F(BoletosFormularioTest, NumbersTheBoletosFromTheFirstOnePagePerTitleAndMarksThemAfterPrinting) {
    struct Caso {
        FormularioBoleto formulario;
        int titulos;
        int linhaNumero;  // 0: the form prints no boleto number
    };
    const Caso casos[] = {{FormularioBoleto::Bradesco, 3, 10}, {FormularioBoleto::BancoDoBrasil, 3, 8},
                          {FormularioBoleto::Credinosp, 3, 0}, {FormularioBoleto::Real, 3, 0},
                          {FormularioBoleto::Morvaje, 3, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.formulario));
        limpa();
        titulos(c.titulos);
        imprime(c.formulario);
        ASSERT_TRUE(pagina);
        EXPECT_EQ(pagina->pageCount(), c.titulos);
        std::vector<std::string> esperado;
        for (int i = 0; i < c.titulos; ++i) {
            esperado.push_back(std::to_string(500 + i) + "/I");
            if (c.linhaNumero) {
                // Banco do Brasil has its number from the second column, so the leading cell is
                // skipped before comparing.
                EXPECT_EQ(linha(i + 1, c.linhaNumero).substr(c.formulario == FormularioBoleto::BancoDoBrasil ? 1 : 0),
                          std::to_string(500 + i));
            }
        }
        EXPECT_EQ(marcas(c.titulos), esperado);
        EXPECT_TRUE(dados->Eof());
        EXPECT_FALSE(impressora.isOpen());
        // Three pages go out as one spool job.
        EXPECT_EQ(spooler->envios, 1);
        spooler->envios = 0;
        // Without this, a form that did not reach the set-up would be checked against the previous
        // form's pages.
        pagina.reset();
    }
}

TEST_F(BoletosFormularioTest, TenMorvajeTitlesTakeTheirNumbersInDatasetOrder) {
    titulos(10);
    imprime(FormularioBoleto::Morvaje);
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->pageCount(), 10);
    std::vector<std::string> esperado;
    for (int i = 0; i < 10; ++i)
        esperado.push_back(std::to_string(500 + i) + "/I");
    EXPECT_EQ(marcas(10), esperado);
    // Morvaje leaves the printer's settings as they were.
    EXPECT_EQ(pagina->geometry().lines, 66);
    EXPECT_EQ(pagina->geometry().columns, 80);
}

TEST_F(BoletosFormularioTest, AnEmptyDatasetShowsTheSetUpWithNoPageAndWritesNothing) {
    titulos(0);
    imprime(FormularioBoleto::Bradesco);
    EXPECT_EQ(setups, 1);
    ASSERT_TRUE(pagina);
    // 24 lines is the height of a Bradesco page.
    for (int l = 1; l <= 24; ++l)
        EXPECT_TRUE(pagina->runs(1, l).empty());
    EXPECT_FALSE(impressora.isOpen());
}

// The three failures strike at different points: the second title while pages are being composed,
// the cancellation at the set-up, and the spool after it. Cancelling returns quietly, the other
// two throw, and in each case the titles stay unmarked and the printer ends closed.
TEST_F(BoletosFormularioTest, CancelledSetUpFailedSpoolOrFailureAtTheSecondTitleMarksNoTitle) {
    enum class Falha { Cancelada, Spool, SegundoTitulo };
    for (Falha f : {Falha::Cancelada, Falha::Spool, Falha::SegundoTitulo}) {
        SCOPED_TRACE(static_cast<int>(f));
        limpa();
        titulos(3);
        resposta = f == Falha::Cancelada ? textprint::SetupAnswer::Cancelar : textprint::SetupAnswer::Imprimir;
        // A non-zero exit code makes the recording spooler report a failed job.
        spooler->saida = f == Falha::Spool ? 1 : 0;
        // Set after titulos, which creates the dataset and itself moves through the rows. It
        // throws when printing reaches record 2, with the first title already passed.
        dados->AfterScroll = [f](db::DataSet& d) {
            if (f == Falha::SegundoTitulo && d.RecNo() == 2) throw std::runtime_error("falha no segundo título");
        };
        if (f == Falha::Cancelada)
            EXPECT_NO_THROW(imprime(FormularioBoleto::Bradesco));
        else
            EXPECT_ANY_THROW(imprime(FormularioBoleto::Bradesco));
        dados->AfterScroll = nullptr;
        // The first title is checked too: a run that fails at the second must not leave 500/I on
        // the first.
        EXPECT_EQ(marcas(3), std::vector<std::string>(3, "/"));
        EXPECT_FALSE(impressora.isOpen());
        // The failure at the second title comes before the set-up is shown, hence 0.
        EXPECT_EQ(setups, f == Falha::SegundoTitulo ? 0 : 1);
        setups = 0;
    }
}

TEST_F(BoletosFormularioTest, ItemsStandAtTheirLineAndColumnWithTheirStyle) {
    struct Caso {
        const char* nome;
        FormularioBoleto formulario;
        const char* coluna;  // changed in the only row ("" for none)
        double valor;
        int linha, inicio;
        const char* texto;
        Attributes estilo;
    };
    // With VALOR at 1000, a MORA of 0.01 prints as R$ 10,00. 1234567.891 is rounded to two
    // decimals and, at 12 characters from column 66, ends in column 77. The minimum of 1000.01 is
    // just above the amount, so the extra fee is printed.
    const Caso casos[] = {
        // 1234,5 ends at column 71: it starts at 72 - 8.
        {"morvaje valor", FormularioBoleto::Morvaje, "VALOR", 1234.5, 7, 64, "1.234,50", {}},
        {"morvaje mora", FormularioBoleto::Morvaje, "MORA", 0.01, 9, 36, "R$ 10,00", {}},
        {"credinosp vencimento", FormularioBoleto::Credinosp, "", 0, 3, 62, "10/04/2027", {textprint::negrito, textprint::comp12}},
        {"credinosp pagador", FormularioBoleto::Credinosp, "", 0, 23, 3, "78600-000 - Barra do Garças - MT", {textprint::comp20}},
        {"bradesco número grande", FormularioBoleto::Bradesco, "numero_primeiro_boleto", 12345, 10, 1, "12.345", {}},
        {"bradesco valor", FormularioBoleto::Bradesco, "VALOR", 1234567.891, 6, 66, "1.234.567,89", {}},
        {"bradesco taxa abaixo do mínimo", FormularioBoleto::Bradesco, "VALOR_MINIMO_BOLETO", 1000.01, 13, 1, "Taxa Adicional: 2,50", {}},
        {"brasil mora", FormularioBoleto::BancoDoBrasil, "MORA_DIARIA", 0.33, 9, 2, "Permanencia por dia: R$ 0,33", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        titulos(1);
        // The fee is given in each case, so the Bradesco fee row needs to change only the minimum.
        altera(1, "TAXA_ADICIONAL", 2.5);
        altera(1, "MORA", 0);
        // Comes after the default MORA of 0, which would otherwise overwrite the 0.01 of the
        // Morvaje case.
        if (*c.coluna) altera(1, c.coluna, c.valor);
        imprime(c.formulario);
        ASSERT_TRUE(pagina);
        const textprint::Run* run = texto(1, c.linha, c.inicio);
        // A null means that no text starts in that column; the message shows the line as it was
        // printed, and the test stops before the pointer is used.
        ASSERT_NE(run, nullptr) << linha(1, c.linha);
        EXPECT_EQ(textprint::toUtf8(run->text), c.texto);
        EXPECT_EQ(run->attributes, c.estilo);
        pagina.reset();
    }
}

TEST_F(BoletosFormularioTest, PageSettingsOfEachBankForm) {
    for (FormularioBoleto f : {FormularioBoleto::BancoDoBrasil, FormularioBoleto::Bradesco, FormularioBoleto::Credinosp,
                               FormularioBoleto::Real}) {
        SCOPED_TRACE(static_cast<int>(f));
        limpa();
        titulos(1);
        imprime(f);
        ASSERT_TRUE(pagina);
        const bool credinosp = f == FormularioBoleto::Credinosp;
        EXPECT_EQ(pagina->geometry().columns, 82);
        // Both settings give a page of the same height: 32 lines at 8 per inch and 24 lines at 6
        // per inch are 4 inches.
        EXPECT_EQ(pagina->geometry().lines, credinosp ? 32 : 24);
        EXPECT_EQ(pagina->geometry().pitch, textprint::Pitch::S12cpp);
        EXPECT_EQ(pagina->geometry().lpp, credinosp ? textprint::LinesPerInch::Oito : textprint::LinesPerInch::Seis);
        pagina.reset();
    }
}

// The boundary of the fee rule: an amount equal to the minimum pays no fee, while the items test
// has a minimum one cent higher and gets one.
TEST_F(BoletosFormularioTest, BradescoPrintsNoExtraFeeWhenTheAmountReachesTheMinimum) {
    titulos(1);
    altera(1, "TAXA_ADICIONAL", 2.5);
    altera(1, "VALOR_MINIMO_BOLETO", 1000);  // equal to VALOR
    imprime(FormularioBoleto::Bradesco);
    ASSERT_TRUE(pagina);
    EXPECT_TRUE(pagina->runs(1, 13).empty()) << linha(1, 13);
}

TEST_F(BoletosFormularioTest, NoteNumbersFollowTheCooperativeCodeAndFillTwoLines) {
    // 13 + 9 + 19 x 10 = 212 characters in all.
    auto notas = [](int n) {
        for (int i = 0; i < n; ++i)
            conexaoAdmin().exec("insert into orbek_fin.titulo_receber_observacao (id_titulo_receber_observacao, "
                                "sequencial_titulo_receber, observacao2) values (" + std::to_string(791100 + i) + ", " +
                                std::to_string(kPrimeiro) + ", '" + std::to_string(100000000 + i) + "')");
    };
    struct Caso {
        const char* cooperativa;
        int notas;
        std::string primeira, segunda;
    };
    // The complete text, before any cut, from which the expected lines are taken. Each note after
    // the first adds a slash and nine digits.
    const std::string todas = [] {
        std::string t = "Nota Fiscal: 100000000";
        for (int i = 1; i < 20; ++i) t += "/" + std::to_string(100000000 + i);
        return t;
    }();
    // A code of 0 or null suppresses the notes even when there are 20, and a title without notes
    // gets no bare label. The first line takes 55 characters and the second up to 111, so 46 of
    // the 212 are dropped. The break ignores number boundaries: with five notes the first line
    // ends in "/10" and the second reads "0000004".
    const Caso casos[] = {
        {"0", 20, "", ""},
        {"null", 20, "", ""},
        {"1", 0, "", ""},
        {"1", 1, "Nota Fiscal: 100000000", ""},
        {"1", 5, todas.substr(0, 55), todas.substr(55, 62 - 55)},   // 62 characters: 7 on the second line
        {"1", 20, todas.substr(0, 55), todas.substr(55, 111)},      // cut at 166
    };
    for (FormularioBoleto f : {FormularioBoleto::Credinosp, FormularioBoleto::Real}) {
        const int l = f == FormularioBoleto::Credinosp ? 15 : 12;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.cooperativa) + " " + std::to_string(c.notas) + " " + std::to_string(l));
            // Removes the previous case's notes along with its title; both are inserted again
            // under the same keys.
            limpa();
            conexaoAdmin().exec(std::string("update orbek.config_orbek set codigo_cooperativa = ") + c.cooperativa);
            titulos(1);
            notas(c.notas);
            imprime(f);
            ASSERT_TRUE(pagina);
            // Gives empty text when nothing starts in column 1, so the cases without notes go
            // through the same comparison as the others.
            auto naLinha = [&](int n) {
                const textprint::Run* r = texto(1, n, 1);
                return r ? textprint::toUtf8(r->text) : std::string();
            };
            EXPECT_EQ(naLinha(l), c.primeira);
            EXPECT_EQ(naLinha(l + 1), c.segunda);
            if (const textprint::Run* r = texto(1, l, 1)) {
                EXPECT_EQ(r->attributes, Attributes{textprint::comp20});
            }
            pagina.reset();
        }
    }
}

// In the other tests the host has no transaction open and the marks can be read from outside
// straight after printing. Here they must wait for the host's decision, and its rollback discards
// them although the boletos were printed.
TEST_F(BoletosFormularioTest, TheHostsOpenTransactionStaysOpenAndHoldsTheMarks) {
    titulos(2);
    // The host's own connection, unlike the admin one that marcas reads through.
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    banco.StartTransaction();
    imprime(FormularioBoleto::Bradesco);
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_EQ(marcas(2), std::vector<std::string>(2, "/"));  // not committed by the routine
    banco.Rollback();
    EXPECT_EQ(marcas(2), std::vector<std::string>(2, "/"));
}

} // namespace
} // namespace orbek::test
