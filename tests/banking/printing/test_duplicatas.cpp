// The customer duplicates: the text file of the Trumovelks form (read back byte for byte, with
// what reached the print queue) and the Trovaldia pre-printed form (read from the text printer's
// pages as the set-up dialog sees them), on the host's session with the library frame loaded; the
// titles' marks are read from outside the session.
#include "banking/printing/duplicata_formulario.h"
#include "banking/printing/duplicata_texto.h"
#include "forms/nota_faturada.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "banking/printing/sql_nota_faturada.h"
#include "frame/extenso.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/records/encoding.h"
#include "platform/textprint/setup_dialog.h"
#include "platform/textprint/spooler.h"
#include "platform/textprint/text_document.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/messages.h"
#include "tests/banking/printing/spooler_gravado.h"
#include "tests/forms/library/frame_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

using textprint::Attributes;
using textprint::TextDocument;

std::string n(long long v) { return std::to_string(v); }

// Each case runs on the contract alone and on the invoiced-notes screen of libBrevok, which the
// prints receive the same way.
class DuplicatasTest : public FrameTest, public ::testing::WithParamInterface<bool> {
protected:
    // The frame's session has to be up first, since the screen is built on it. The printing hooks
    // come next, so that nothing a test prints can reach a real queue or wait for a dialog.
    void SetUp() override {
        FrameTest::SetUp();
        textprint::setSpooler(spooler);
        // Takes the place of the set-up dialog. It keeps a copy of the document as it stands when
        // the dialog would open, and that copy is what the form tests read. Both tela and resposta
        // are looked up at the time of the call, so tela may be created later and a test may
        // change its answer between runs.
        textprint::setSetupChooser([this](textprint::SetupChoice& escolha) {
            paginas.push_back(tela->RDPrintDup.document());
            escolha.queue = "Matricial";
            return resposta;
        });
        // The text duplicates are read back as Dup.txt in the current directory, so each test
        // moves into its own temporary folder. The old directory is kept for TearDown.
        pastaAnterior = std::filesystem::current_path();
        std::filesystem::current_path(pasta.path().toStdString());
        // The rows below have fixed keys, so anything left by a run that was broken off must be
        // deleted before they are inserted.
        limpa();
        admin("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, cgc, tipo_pessoa, inscricao_estadual, "
              "endereco, numero, bairro, cidade, cep) values (792001, 'Casa de Carnes Três Irmãos', 'MT', "
              "'11.222.333/0001-44', 'J', '13.111.222-3', 'Rua do Comércio', '77', 'Centro', 'Cuiabá', '78005-000')");
        admin("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao) values (792001, 'Carteira Simples')");
        admin("insert into orbek_ven.romaneio (sequencial_romaneio) values (792001)");
        // The parameter decides the host: the real screen, built on a context for loading list
        // 792001, or the bare contract. From here on both are reached through the same base
        // pointer.
        if (GetParam()) {
            contexto = std::make_unique<ContextoRomaneioBanco>(db::databaseByAlias(db::kDataBaseAlias), 792001, 1);
            tela = std::make_unique<TelaNotaFaturada>(*contexto);
        } else {
            tela = std::make_unique<TF_Nota_Faturada>(db::databaseByAlias(db::kDataBaseAlias));
        }
        // The prints take their SQL from the host object, so the statements must be in place
        // before a test prints. The merchant test shows that a print may replace
        // sql_impressao_duplicata.
        tela->sql_impressao_duplicata = SqlImpressaoDuplicata();
        tela->Q_VerificaMarchant.SQL().setText(SqlVerificaMarchant());
        tela->Q_DuplicataSemTitulo.SQL().setText(SqlDuplicataSemTitulo());
        // Only the text is set. The tests that need the notes of the list open the query
        // themselves, after inserting their rows.
        tela->Q_Nota_Fiscal.SQL().setText("select sequencial_nota_saida, sequencial_romaneio from orbek_mat.nota_saida "
                                          "where sequencial_romaneio = 792001 order by 1");
        tela->RDPrintDup.setTamanhoQteLinhas(36);
        // The clause lists are kept outside the fixture, so keys selected by an earlier test would
        // otherwise still be there. The tests use list 0 for the text file and list 2 for the
        // pre-printed form.
        LimpaClausulaIn(0);
        LimpaClausulaIn(2);
    }
    // The screen goes first, while its session and context still exist. The chooser must be
    // removed because it holds a pointer to this fixture, and the old directory is restored before
    // the temporary folder is deleted along with the fixture.
    void TearDown() override {
        tela.reset();
        limpa();
        std::filesystem::current_path(pastaAnterior);
        textprint::setSetupChooser({});
        textprint::setSpooler(nullptr);
        FrameTest::TearDown();
    }
    static void admin(const std::string& sql) { conexaoAdmin().exec(sql); }
    // Rows that refer to others are deleted before the rows they refer to: the title's details,
    // the titles, then notes and orders, with the customer last. A test that adds a table has to
    // put it in the right place here and keep its keys between 792000 and 792999.
    static void limpa() {
        admin("delete from orbek_fin.instrucao_titulo where sequencial_instrucao_receber between 792000 and 792999");
        admin("delete from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca = 792001");
        admin("delete from orbek_fin.titulo_receber_observacao where sequencial_titulo_receber between 792000 and 792999");
        admin("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 792000 and 792999");
        admin("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 792000 and 792999");
        admin("delete from orbek_fin.venda_pdv where id_venda_pdv between 792000 and 792999");
        admin("delete from orbek_coop.propriedade_rural where id_propriedade_rural between 792000 and 792999");
        admin("delete from orbek_mat.nota_saida where sequencial_nota_saida between 792000 and 792999");
        admin("delete from orbek_ven.item_romaneio where sequencial_romaneio between 792000 and 792999");
        admin("delete from orbek_ven.item_pedido where sequencial_pedido between 792000 and 792999");
        admin("delete from orbek_ven.pedido where sequencial_pedido between 792000 and 792999");
        admin("delete from orbek_fin.representante where codigo_representante between 792000 and 792999");
        admin("delete from orbek_ven.romaneio where sequencial_romaneio between 792000 and 792999");
        admin("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 792000 and 792999");
        admin("delete from orbek_fin.cliente where codigo_cliente between 792000 and 792999");
    }

    // A note of the test's loading list with its number, issue date and total.
    static void nota(int seq, int numero, double total = 500) {
        // Issue and exit dates are fixed one day apart, so the expected dates in the tests do not
        // depend on the day they run. The total is written with six decimals by fixedNumber.
        admin("insert into orbek_mat.nota_saida (sequencial_nota_saida, nota_saida, data_emissao, data_saida, "
              "valor_total, sequencial_romaneio, codigo_cliente) values (" + n(seq) + ", " + n(numero) +
              ", date '2027-03-10', date '2027-03-11', " + orbek::db::fixedNumber(total, 6) + ", 792001, 792001)");
    }
    // A title in 'G' (a duplicate generated) of a note.
    static void titulo(int seq, int nota, double valor, const std::string& emissao = "2027-03-10",
                       const std::string& vencimento = "2027-04-10") {
        // Discount and rebate start at 0, and the original due date equals the due date; tests
        // that need something else update the row afterwards. The title's number is built from its
        // key, so key 792001 prints as "D-792001".
        admin("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, numero_titulo, "
              "id_especie_cobranca, data_emissao, data_vencimento, data_vencimento_original, valor, desconto, abatimento, "
              "situacao_duplicata) values (" + n(seq) + ", 792001, 'D-" + n(seq) + "', 792001, date '" + emissao +
              "', date '" + vencimento + "', date '" + vencimento + "', " + orbek::db::fixedNumber(valor, 6) + ", 0, 0, 'G')");
        // Ties the title to its note. Several titles may be tied to one note, as the tests of the
        // form do.
        admin("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
              "values (" + n(seq) + ", " + n(nota) + ")");
    }
    static std::string situacao(int seq) {
        // Reads over the admin connection, so a mark shows up here only after the printing session
        // has committed it. The test with the host's open transaction depends on this.
        return conexaoAdmin().valor("select situacao_duplicata from orbek_fin.titulo_receber where sequencial_titulo_receber = " +
                                    n(seq));
    }
    static void seleciona(int chave, const std::vector<int>& chaves) {
        // List 0 receives the keys of notes and list 2 the keys of titles. When one test gives a
        // note and its title the same key, that is only for convenience.
        for (int c : chaves) InsereClausulaIn(chave, db::Value(static_cast<double>(c)));
    }
    // Dup.txt as its lines (bytes, CR LF taken off; the file must end each line with CR LF).
    std::vector<std::string> linhasArquivo() {
        // Opened in binary so that the CR LF pairs arrive as they were written. A missing file
        // gives no lines.
        std::ifstream in("Dup.txt", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> linhas;
        std::size_t ini = 0;
        while (ini < bytes.size()) {
            const std::size_t fim = bytes.find("\r\n", ini);
            EXPECT_NE(fim, std::string::npos) << "line without CR LF";
            // The loop has to end here: going on would add 2 to npos, which wraps round to 1, and
            // the file would be read again from its second byte.
            if (fim == std::string::npos) break;
            linhas.push_back(bytes.substr(ini, fim - ini));
            ini = fim + 2;
        }
        return linhas;
    }
    const textprint::Run* texto(const TextDocument& d, int l, int coluna) const {
        // Columns count from 1 while runs start at a distance from the left edge, so column 1 is 0
        // and each further column adds one cell of the document's pitch.
        const int inicio = (coluna - 1) * textprint::cellWidth(d.geometry().pitch);
        // Only a run that starts exactly at the column is a match; text that merely passes over it
        // is not. Null therefore means that no item was placed there.
        for (const auto& run : d.runs(1, l))
            if (run.start == inicio) return &run;
        return nullptr;
    }
    std::string em(const TextDocument& d, int l, int coluna) const {
        // The marker makes a missing item fail as an ordinary comparison, with the reason visible,
        // instead of following a null pointer.
        const textprint::Run* r = texto(d, l, coluna);
        return r ? textprint::toUtf8(r->text) : std::string("<nada>");
    }

    QTemporaryDir pasta;
    std::filesystem::path pastaAnterior;
    // Shared with the printing code, so the tests can look up what was sent and with which
    // arguments.
    std::shared_ptr<SpoolerGravado> spooler = std::make_shared<SpoolerGravado>();
    // Read each time the set-up dialog would open; a test may change it between two prints.
    textprint::SetupAnswer resposta = textprint::SetupAnswer::Imprimir;
    // One entry for each time the dialog was asked for. It grows over a whole test, so tests that
    // print repeatedly clear it in between.
    std::vector<TextDocument> paginas;
    // Declared before tela, so it is destroyed after the screen that refers to it. It stays null
    // when the bare contract is the host.
    std::unique_ptr<ContextoRomaneioBanco> contexto;
    std::unique_ptr<TF_Nota_Faturada> tela;
};

// ---- The text file ----

TEST_P(DuplicatasTest, TwoNotesOfOneDuplicateEachGiveSeventyThreeLinesSentToThePrinterAndMarkBothTitles) {
    nota(792001, 4571);
    nota(792002, 4572);
    titulo(792001, 792001, 1850.4);
    // An amount whose words are short and known, used below to check the second duplicate on its
    // own lines.
    titulo(792002, 792002, 12.5);
    seleciona(0, {792001, 792002});
    ImprimeDuplicatasTexto(*tela);

    const std::vector<std::string> l = linhasArquivo();
    // Two duplicates of 36 lines and the closing line.
    ASSERT_EQ(l.size(), 73u);
    // Each duplicate begins with its own control line, so the same bytes stand at 0 and at 36; the
    // last line carries different ones.
    EXPECT_EQ(l[0], "\x1B\x0F");
    EXPECT_EQ(l[36], "\x1B\x0F");
    EXPECT_EQ(l[72], "\x1B\x12");
    EXPECT_EQ(l[5], std::string(90, ' ') + "10/03/2027");
    // The note's number is filled with zeros to six digits, and the blanks between the fields are
    // fixed in number: 17, 17 and 9.
    EXPECT_EQ(l[9], std::string(38, ' ') + "004571" + std::string(17, ' ') + "1.850,40" + std::string(17, ' ') +
                        "D-792001" + std::string(9, ' ') + "10/04/2027");
    // Index 24 of the second duplicate, which begins at 36.
    EXPECT_EQ(l[36 + 24], std::string(47, ' ') + "DOZE REAIS E CINQUENTA CENTAVOS");
    EXPECT_EQ(records::deWindows1252(l[16]), std::string(47, ' ') + "Casa de Carnes Três Irmãos");  // one byte a letter
    // The name has 26 letters and blanks. In UTF-8 it would take 28 bytes because of ê and ã, so
    // this length shows that the file is in Windows-1252.
    EXPECT_EQ(l[16].size(), 47u + 26u);
    for (int vazia : {1, 2, 3, 4, 6, 7, 8, 10, 15, 22, 23, 27, 35}) EXPECT_EQ(l[vazia], "") << vazia;

    ASSERT_EQ(spooler->enviados.size(), 1u);
    std::ifstream in("Dup.txt", std::ios::binary);
    // What was sent must equal the file byte for byte, so the file is read again here without
    // splitting it into lines.
    EXPECT_EQ(spooler->enviados[0], std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // lp with a fixed argument list: the file's path is on no command line.
    for (const std::string& a : spooler->argumentos[0]) EXPECT_EQ(a.find("Dup.txt"), std::string::npos) << a;
    EXPECT_EQ(tela->F, (std::filesystem::current_path() / "Dup.txt").string());
    // Seen from another connection, so the print itself has committed the marks when the host has
    // no transaction open.
    EXPECT_EQ(situacao(792001), "I");
    EXPECT_EQ(situacao(792002), "I");
}

TEST_P(DuplicatasTest, LinesOfTheTextDuplicateFollowTheLengthsOfTheirFields) {
    // The lines are built from this record alone, without the query, which lets the fields have
    // lengths that the database rows of the other tests do not.
    DuplicataTexto d;
    d.DataEmissao = "01/02/2027";
    // Seven digits, one more than the zero filling covers: the number must come out whole, moving
    // the fields after it one column to the right.
    d.NotaSaida = 1234567;
    // Printed as "1.234.567,89", rounded to two decimals.
    d.Valor = 1234567.891;
    d.NumeroTitulo = "77";
    d.DataVencimento = "02/03/2027";
    // The leading blanks are deliberate: one of the two lines that show the city removes them and
    // the other keeps them.
    d.Cidade = "   Barra do Garças";
    d.Uf = "MT";
    d.Cep = "78600-000";
    // An empty document must still take up its 43 positions, so that the state registration after
    // it stays at column 91.
    d.Cgc = "";
    d.InscricaoEstadual = "ISENTO";
    // Splits 100 letters into parts of at most 90, giving 90, 10 and an empty third part; the
    // third still prints its margin of 47 blanks.
    d.Extenso = PartesExtenso(std::string(100, 'x'), 90);
    const std::vector<std::string> l = LinhasDuplicataTexto(d);
    ASSERT_EQ(l.size(), 36u);
    const std::string b47(47, ' ');
    struct Caso {
        int linha;
        std::string esperado;
    };
    const Caso casos[] = {
        {10, std::string(38, ' ') + "1234567" + std::string(17, ' ') + "1.234.567,89" + std::string(17, ' ') + "77" +
                 std::string(9, ' ') + "02/03/2027"},
        {19, b47 + "Barra do Garças" + std::string(54, ' ') + "MT"},           // trimmed
        {20, b47 + "   Barra do Garças - MT" + std::string(43, ' ') + "78600-000"},  // as it is
        {22, b47 + std::string(43, ' ') + "ISENTO"},
        {25, b47 + std::string(90, 'X')},
        {26, b47 + std::string(10, 'X')},
        {27, b47},
    };
    // The table counts lines from 1, as on paper, while the vector counts from 0.
    for (const Caso& c : casos) EXPECT_EQ(l[c.linha - 1], c.esperado) << c.linha;
    // Only a to z are upper-cased.
    d.Extenso = {"três mil", "", ""};
    // The ê stays small because it is outside a to z. The pre-printed form treats words
    // differently: there the accents are removed first.
    EXPECT_EQ(LinhasDuplicataTexto(d)[24], b47 + "TRêS MIL");
}

TEST_P(DuplicatasTest, NoNoteAndNoMerchantLeaveOnlyTheClosingLineWhichIsStillSent) {
    // The note and its title exist but are not put in the clause list, and no order links the
    // loading list to a merchant, so there is nothing to print.
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    tela->Q_Nota_Fiscal.Open();
    ImprimeDuplicatasTexto(*tela);
    EXPECT_EQ(linhasArquivo(), std::vector<std::string>{"\x1B\x12"});
    ASSERT_EQ(spooler->enviados.size(), 1u);
    // Even without a duplicate the job goes to the printer, with only the closing line in it.
    EXPECT_EQ(spooler->enviados[0], "\x1B\x12\r\n");
    EXPECT_EQ(situacao(792001), "G");
    // The statement is left as it was, in contrast to the merchant's case, where it is replaced.
    EXPECT_EQ(tela->sql_impressao_duplicata, SqlImpressaoDuplicata());
}

TEST_P(DuplicatasTest, AMerchantsNoteWithoutTitleIsPrintedFromTheNoteAndMarksNothing) {
    // Commission type 3 is what this test gives the representative to make him a merchant. The
    // next two rows link him to the loading list through an order.
    admin("insert into orbek_fin.representante (codigo_representante, razao_social, tipo_comissao) values (792001, 'Marchante', 3)");
    admin("insert into orbek_ven.pedido (sequencial_pedido, codigo_representante) values (792001, 792001)");
    admin("insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) values (792001, 792001)");
    // No title is created for this note, so its own total, 3120.75, is what must appear on the
    // duplicate.
    nota(792001, 4571, 3120.75);
    nota(792002, 4572);
    titulo(792002, 792002, 100);  // another note of the list, not selected
    seleciona(0, {792001});
    tela->Q_Nota_Fiscal.Open();
    ImprimeDuplicatasTexto(*tela);
    const std::vector<std::string> l = linhasArquivo();
    // One duplicate of 36 lines and the closing line.
    ASSERT_EQ(l.size(), 37u);
    // Number and due date from the note (no payment term: the issue date).
    EXPECT_EQ(l[9], std::string(38, ' ') + "004571" + std::string(17, ' ') + "3.120,75" + std::string(17, ' ') + "4571" +
                        std::string(9, ' ') + "10/03/2027");
    // The title of the note that was not selected must keep its state.
    EXPECT_EQ(situacao(792002), "G");
    // The print has switched the host's statement to the one for notes without a title, and it
    // stays switched after the print.
    EXPECT_EQ(tela->sql_impressao_duplicata, tela->Q_DuplicataSemTitulo.SQL().Text());
}

TEST_P(DuplicatasTest, ASpoolThatFailsOrFindsNoPrinterMarksNoTitle) {
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    seleciona(0, {792001});
    struct Caso {
        const char* nome;
        // Exit status the recorded spooler gives back; 1 stands for a print command that failed.
        int saida;
        std::vector<std::string> filas;
    };
    for (const Caso& c : {Caso{"lp falhou", 1, {"Matricial"}}, Caso{"sem impressora", 0, {}}}) {
        SCOPED_TRACE(c.nome);
        // Lets a case decide which queues exist. With an empty list there is no default queue
        // either, which is the case without a printer.
        struct SemFila : SpoolerGravado {
            std::vector<std::string> filas;
            std::vector<std::string> queues() override { return filas; }
            std::string defaultQueue() override { return filas.empty() ? std::string() : filas[0]; }
        };
        auto s = std::make_shared<SemFila>();
        s->saida = c.saida;
        s->filas = c.filas;
        // Replaces the spooler from SetUp for this case; TearDown removes whichever one is in
        // place.
        textprint::setSpooler(s);
        try {
            ImprimeDuplicatasTexto(*tela);
            // Reached only if the print returned normally, which would mean that the failure was
            // not reported.
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal& e) {
            // The message has to tell the user that the duplicates did not reach the printer, so
            // its wording is checked and not just the type of the exception.
            EXPECT_NE(std::string(e.what()).find("mas não chegaram à impressora"), std::string::npos) << e.what();
        }
        // Holds in both cases, so the second run has written the file anew: appending would have
        // given 74 lines.
        EXPECT_EQ(linhasArquivo().size(), 37u);  // the file stays, whole
        EXPECT_EQ(situacao(792001), "G");
    }
}

TEST_P(DuplicatasTest, AFailureWhileWritingLeavesTheTitlesAndSendsNothing) {
    nota(792001, 4571);
    titulo(792001, 792001, -5);  // no words for a negative amount
    seleciona(0, {792001});
    // The words are needed while the lines are still being built, so the refusal comes before
    // anything is printed.
    EXPECT_THROW(ImprimeDuplicatasTexto(*tela), Refusal);
    // No print command was started at all, and the next check shows that no half-written file is
    // left under the final name.
    EXPECT_TRUE(spooler->argumentos.empty());
    EXPECT_FALSE(std::filesystem::exists("Dup.txt"));
    EXPECT_EQ(situacao(792001), "G");
}

TEST_P(DuplicatasTest, TheHostsOpenTransactionStaysOpenAndHoldsTheMarks) {
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    seleciona(0, {792001});
    // The same session that the host prints on, so the transaction opened here is the one the
    // print finds.
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    banco.StartTransaction();
    ImprimeDuplicatasTexto(*tela);
    // The print must neither commit nor roll back a transaction it did not open.
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_EQ(situacao(792001), "G");  // not committed by the print
    banco.Commit();
    // The mark had been written inside the host's transaction and becomes visible outside once the
    // host commits.
    EXPECT_EQ(situacao(792001), "I");
}

// ---- The pre-printed form ----

TEST_P(DuplicatasTest, TheClauseIsAskedOnceAndACancelTakesTheDefaultRate) {
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    seleciona(2, {792001});
    struct Caso {
        const char* nome;
        // An optional keeps Cancel apart from an answer left blank: the first leads to the default
        // rate, the second to no clause at all.
        std::optional<QString> resposta;  // empty: Cancel
        std::string clausula;
    };
    // The typed text goes into the clause as it stands, percent sign included: "3,5%" gives "DE
    // 3,5% AO MES". Cancelling gives "5,00%".
    const Caso casos[] = {
        {"cancelada", std::nullopt, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"},
        {"digitada", QString("3,5%"), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3,5% AO MES"},
        {"em branco", QString("   "), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Drops the documents of the case before, including those of its second run, so that the
        // count below is for one print.
        paginas.clear();
        ui::ScriptedDialogs dialogos;
        if (c.resposta) dialogos.answerInput(*c.resposta);
        else dialogos.cancelInput();
        // The flag remembers that the clause was already asked for; clearing it makes the next
        // print ask again.
        tela->VerificouCondEspeciais = false;
        ImprimeDuplicatasFormulario(*tela);
        ASSERT_EQ(dialogos.inputs().size(), 1u);
        EXPECT_EQ(dialogos.inputs()[0].caption, QString::fromUtf8("Condições Especiais"));
        EXPECT_EQ(dialogos.inputs()[0].prompt, QString());
        EXPECT_EQ(tela->CondEspeciais, c.clausula);
        ASSERT_EQ(paginas.size(), 1u);
        if (c.clausula.empty()) {
            const textprint::Run* r = texto(paginas[0], 14, 38);
            // A blank clause may either place no item or place an empty one; both look the same on
            // paper.
            EXPECT_TRUE(r == nullptr || r->text.empty());
        } else {
            EXPECT_EQ(em(paginas[0], 14, 38), c.clausula);
            EXPECT_EQ(texto(paginas[0], 14, 38)->attributes, Attributes{textprint::comp17});
        }
        // A second run keeps the clause and asks nothing.
        ImprimeDuplicatasFormulario(*tela);
        EXPECT_EQ(dialogos.inputs().size(), 1u);
        EXPECT_EQ(tela->CondEspeciais, c.clausula);
    }
}

TEST_P(DuplicatasTest, ItemsOfTheFormStandAtTheirLineColumnAndFont) {
    nota(792001, 4571);
    // Sets the exit date apart from the issue date, so that "10 DE MARCO DE 2027" can only come
    // from the latter.
    admin("update orbek_mat.nota_saida set data_saida = date '2027-03-05' where sequencial_nota_saida = 792001");
    // Due on the day of issue, which prints "C/Apresen." where the second title shows its due
    // date.
    titulo(792001, 792001, 1234.5, "2027-03-10", "2027-03-10");  // due on issue
    // Its issue date differs from the note's, and the form must show the title's: "01 DE JULHO DE
    // 2027".
    titulo(792002, 792001, 80, "2027-07-01", "2027-08-01");
    // With both a rebate and a discount on the title only the rebate may be printed, as "R$ 30,5
    // ". The second title, with a discount alone, prints its amount and its limit date instead.
    admin("update orbek_fin.titulo_receber set abatimento = 30.5, desconto = 12 where sequencial_titulo_receber = 792001");
    admin("update orbek_fin.titulo_receber set desconto = 4, data_desconto = date '2027-07-20' "
          "where sequencial_titulo_receber = 792002");
    admin("update orbek_fin.cliente set cgc = '', tipo_pessoa = 'F' where codigo_cliente = 792001");
    seleciona(2, {792001, 792002});
    // Marks the clause as already asked for, so that the print does not stop for the input dialog,
    // which this test has no answer for.
    tela->VerificouCondEspeciais = true;
    ImprimeDuplicatasFormulario(*tela);
    // Each title is a print job of its own, so there is one document for each, in the order of the
    // titles.
    ASSERT_EQ(paginas.size(), 2u);
    struct Caso {
        // titulo is the index into paginas; line and column count from 1.
        int titulo, linha, coluna;
        std::string texto;
        Attributes fonte;
    };
    const Caso casos[] = {
        {0, 7, 56, "10 DE MARCO DE 2027", {}},
        {0, 9, 7, "MARCO", {}},
        {0, 9, 22, "2027", {}},
        {0, 11, 29, "D-792001", {textprint::comp17}},
        {0, 11, 38, "R$", {}},
        {0, 11, 41, "  1.234,50", {}},
        {0, 11, 62, "C/Apresen.", {textprint::comp12}},
        // Rebate and discount: the rebate line only (no agreement: no note after it).
        {0, 13, 36, "R$ 30,5 ", {textprint::comp17}},
        {0, 15, 39, "Casa de Carnes Três Irmãos", {}},
        {0, 16, 39, "Rua do Comércio 77", {}},  // no point-of-sale sale: the customer's own
        {0, 17, 39, "Cuiabá", {}},
        {0, 17, 66, "78005-000", {textprint::comp17}},
        {0, 17, 77, "MT ", {textprint::comp17}},
        {0, 19, 39, "Centro", {textprint::comp17}},
        {0, 20, 66, "13.111.222-3", {textprint::comp17}},
        {0, 31, 29, "05", {}},
        {0, 32, 29, "Carteira Simples", {}},
        {0, 33, 29, "REPRESENTANTE.: ", {}},
        {1, 11, 62, "01/08/2027", {textprint::comp12}},
        {1, 13, 38, "4", {}},
        {1, 13, 60, "20/07/2027", {}},
        {1, 7, 56, "01 DE JULHO DE 2027", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.titulo) + ": " + std::to_string(c.linha) + "," + std::to_string(c.coluna));
        const textprint::Run* r = texto(paginas[c.titulo], c.linha, c.coluna);
        // Stops at a missing item, since the pointer is used right below, and shows the whole line
        // to make a shifted column easy to see.
        ASSERT_NE(r, nullptr) << textprint::toUtf8(paginas[c.titulo].plainLine(1, c.linha));
        EXPECT_EQ(textprint::toUtf8(r->text), c.texto);
        EXPECT_EQ(r->attributes, c.fonte);
    }
    // The discount and its date would start at these two columns; they stay empty when the rebate
    // is printed.
    EXPECT_EQ(texto(paginas[0], 13, 38), nullptr);
    EXPECT_EQ(texto(paginas[0], 13, 60), nullptr);
    // A cgc without digits prints an empty document field and the run goes on.
    const textprint::Run* doc = texto(paginas[0], 20, 39);
    EXPECT_TRUE(doc == nullptr || doc->text.empty());
}

TEST_P(DuplicatasTest, ThePropertyOfAPointOfSaleSaleAndTheAgreementNoteWhenTheyExist) {
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    // The rebate has no decimals to show, so it is expected as "R$ 2".
    admin("update orbek_fin.titulo_receber set abatimento = 2 where sequencial_titulo_receber = 792001");
    // The state is left empty on purpose, to show that each field falls back on the customer by
    // itself.
    admin("insert into orbek_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, cidade, cep, uf) "
          "values (792001, '13.987.654-3', 'Fazenda Boa Vista', 'Guiratinga', '78760-000', '')");
    admin("insert into orbek_fin.venda_pdv (id_venda_pdv, id_propriedade_rural) values (792001, 792001)");
    admin("insert into orbek_ven.pedido (sequencial_pedido) values (792001)");
    // The contractual discount and the collection instruction added further down set up the
    // agreement that the rebate line refers to.
    admin("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, desconto_contratual) values (792001, 792001, 1.5)");
    // The relation row is what leads from the title to the sale, and from there to the property,
    // as well as to the order.
    admin("update orbek_fin.relacionamento_titulo_receber set id_venda_pdv = 792001, sequencial_pedido = 792001 "
          "where sequencial_titulo_receber = 792001");
    admin("insert into orbek_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao) "
          "values (792001, 'Acordo', 'A')");
    admin("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, "
          "codigo_instrucao_cobranca) values (792001, 792001, 792001)");
    seleciona(2, {792001});
    tela->VerificouCondEspeciais = true;
    ImprimeDuplicatasFormulario(*tela);
    ASSERT_EQ(paginas.size(), 1u);
    // With the agreement the reference follows the amount; without it the line ends after the
    // blank, as in the test before.
    EXPECT_EQ(em(paginas[0], 13, 36), "R$ 2 REF. ACORDO COMERCIAL");
    EXPECT_EQ(em(paginas[0], 16, 39), "Fazenda Boa Vista");
    EXPECT_EQ(em(paginas[0], 17, 39), "Guiratinga");
    EXPECT_EQ(em(paginas[0], 17, 66), "78760-000");
    EXPECT_EQ(em(paginas[0], 17, 77), "MT ");  // the property's state is empty: the customer's
    // The registration is the rural producer's, not the customer's "13.111.222-3".
    EXPECT_EQ(em(paginas[0], 20, 66), "13.987.654-3");
}

TEST_P(DuplicatasTest, WordsArePaddedWithAsterisksOverThreeLinesOfFortyThree) {
    // An amount whose words have 50 characters.
    TExtenso extenso;
    double valor = 0;
    // Tries the amounts from 1,00 up to 999,99 and keeps the first whose words are exactly 50
    // characters long; a value other than 0 ends the loop. Searching saves the test from relying
    // on one particular wording.
    for (int centavos = 100; centavos < 100000 && !valor; ++centavos)
        if (utf8::comprimento(extenso.Valor(centavos / 100.0)) == 50) valor = centavos / 100.0;
    ASSERT_GT(valor, 0);
    // Decoded to code points, so that cutting at 43 counts letters and not bytes.
    const std::u32string palavras = utf8::decodifica(extenso.Valor(valor));
    nota(792001, 4571);
    titulo(792001, 792001, valor);
    seleciona(2, {792001});
    tela->VerificouCondEspeciais = true;
    ImprimeDuplicatasFormulario(*tela);
    ASSERT_EQ(paginas.size(), 1u);
    auto maiusculas = [](std::u32string t) {
        // Accents have to go before the capitals are made, because maiusculasAscii raises only a
        // to z.
        records::retiraAcentos(t);
        records::maiusculasAscii(t);
        return utf8::codifica(t);
    };
    EXPECT_EQ(em(paginas[0], 22, 38), maiusculas(palavras.substr(0, 43)));
    // The 7 characters left over, a blank and 35 asterisks fill the 43 positions. The third line
    // has no words and consists of asterisks only.
    EXPECT_EQ(em(paginas[0], 23, 38), maiusculas(palavras.substr(43)) + " " + std::string(35, '*'));
    EXPECT_EQ(em(paginas[0], 24, 38), std::string(43, '*'));
}

TEST_P(DuplicatasTest, ThreeRemarksPrintOnLinesThirteenToFifteenBesideTheOtherItems) {
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    admin("update orbek_fin.titulo_receber set desconto = 3 where sequencial_titulo_receber = 792001");
    // The fourth remark is an amount kept as text and may be written with a point or with a comma:
    // "150.5" prints as "150,50" and "1234,5" as "1234,50", without a thousands point and set to
    // the right in 10 positions. The second row has null there.
    admin("insert into orbek_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, "
          "observacao1, observacao2, observacao3, observacao4) values "
          "(792001, 792001, 'A', 'NF 4571', 'P1', '150.5'), (792002, 792001, 'B', '', '', null), "
          "(792003, 792001, 'C', 'x', 'y', '1234,5')");
    seleciona(2, {792001});
    tela->VerificouCondEspeciais = true;
    ImprimeDuplicatasFormulario(*tela);
    ASSERT_EQ(paginas.size(), 1u);
    // The four parts of a remark start at columns 2, 5, 13 and 17, and each of the three rows has
    // its own line from 13 on.
    EXPECT_EQ(em(paginas[0], 13, 2), "A");
    EXPECT_EQ(em(paginas[0], 13, 5), "NF 4571");
    EXPECT_EQ(em(paginas[0], 13, 13), "P1");
    EXPECT_EQ(em(paginas[0], 13, 17), "    150,50");
    EXPECT_EQ(em(paginas[0], 14, 2), "B");
    EXPECT_EQ(em(paginas[0], 15, 2), "C");
    EXPECT_EQ(em(paginas[0], 15, 17), "   1234,50");
    EXPECT_EQ(em(paginas[0], 13, 38), "3");  // the discount stays on the same line
}

TEST_P(DuplicatasTest, ACancelledSetUpOrAFailedSpoolClosesTheJobAndLeavesTheTitle) {
    nota(792001, 4571);
    titulo(792001, 792001, 100);
    titulo(792002, 792001, 200);
    seleciona(2, {792001, 792002});
    tela->VerificouCondEspeciais = true;

    resposta = textprint::SetupAnswer::Cancelar;
    ImprimeDuplicatasFormulario(*tela);
    // Cancelling the first title does not end the run: the dialog is asked for again for the
    // second.
    EXPECT_EQ(paginas.size(), 2u);  // one job per title
    // The printer must be closed after a cancel, so that the next print can open it.
    EXPECT_FALSE(tela->RDPrintDup.isOpen());
    EXPECT_EQ(situacao(792001), "G");
    EXPECT_EQ(situacao(792002), "G");

    paginas.clear();
    resposta = textprint::SetupAnswer::Imprimir;
    // From here on the recorded print command reports failure, while the dialog is accepted.
    spooler->saida = 1;
    EXPECT_ANY_THROW(ImprimeDuplicatasFormulario(*tela));
    EXPECT_FALSE(tela->RDPrintDup.isOpen());
    EXPECT_EQ(situacao(792001), "G");
    // Unlike a cancel, a failed spool ends the run, so the second title is not reached.
    EXPECT_EQ(paginas.size(), 1u);  // the run stops at the failed title

    paginas.clear();
    spooler->saida = 0;
    // Takes the second title out of state 'G'. It is still selected and still printed, which
    // separates what is printed from what is marked.
    admin("update orbek_fin.titulo_receber set situacao_duplicata = 'X' where sequencial_titulo_receber = 792002");
    ImprimeDuplicatasFormulario(*tela);
    EXPECT_EQ(paginas.size(), 2u);
    EXPECT_EQ(situacao(792001), "I");
    EXPECT_EQ(situacao(792002), "X");  // printed, but not a generated duplicate: its state stays
}

TEST(DocumentoDuplicata, CnpjAndCpfFormsFromTheDigits) {
    struct Caso {
        const char* cgc;
        bool juridica;
        const char* esperado;
    };
    // Only the digits count, and they are filled with zeros on the left to 14 for a company or 11
    // for a person. "1.222.333/0001-44" has 13 digits and gains one zero; "345678901" has 9 and
    // gains two. Without any digit the result is empty, not a row of zeros.
    const Caso casos[] = {
        {"11222333000144", true, "11.222.333/0001-44"},
        {"1.222.333/0001-44", true, "01.222.333/0001-44"},
        {"12345678901", false, "123.456.789-01"},
        {"345678901", false, "003.456.789-01"},
        {"", true, ""},
        {"ISENTO", false, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(DocumentoDuplicata(c.cgc, c.juridica), c.esperado) << c.cgc;
}

// Runs each TEST_P twice, first with false for the bare contract and then with true for the
// screen; the suffix tells in the test's name which host failed. The test of the document number
// is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(ContratoETela, DuplicatasTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "TelaNotaFaturada" : "Contrato"; });

} // namespace
} // namespace orbek::test
