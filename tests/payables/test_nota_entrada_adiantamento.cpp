// Advance titles offered to an incoming note and their link: demo note 8971 (company 2, supplier
// 3762, a branch of 3761) with the open advance 8961 of the head office at company 1 (head office
// of company 2) and 8962 of the branch at company 2, 200 of which paid another title.
#include "payables_fixture.h"

#include "payables/nota_entrada_vencimentos.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "payables/u_nota_entrada_dialogos.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

#include <map>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Tests which advance titles a note is offered and how they are linked to it, working on demo rows
// in a shared database. abreLista opens the offer query, and oferecidos or lidos reads it. The
// rows from lidos go to VinculaTitulosAdiantamento, either directly or through the dialog's own
// button. Each row carries the note link seen when it was read, so a link changed in between makes
// the choice stale and the whole request is refused. limpaAdiantamentos runs on both sides of each
// test, because what the tests store outlives them.
void limpaAdiantamentos() {
    db::Database& d = dataBase();
    // A test that failed halfway may leave its transaction open. PostgreSQL refuses further
    // statements in a transaction that had an error, so the cleaning starts outside it.
    if (d.InTransaction()) d.Rollback();
    // The second condition also catches the line a test stores for title 8961 under note 8901,
    // which the first one would leave behind.
    d.execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 8971"
              " or sequencial_titulo_pagar in (8961, 8962)");
    // The two demo titles stay and only lose their link; lidos would otherwise read a leftover
    // link as their normal state.
    d.execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = null where sequencial_titulo_pagar in (8961, 8962)");
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 7610 and 7619");
}

struct AdiantamentoNotaTest : PayablesTest {
    void SetUp() override {
        PayablesTest::SetUp();
        // Cleans before the test as well, since a run that was stopped never reached its TearDown.
        limpaAdiantamentos();
    }
    void TearDown() override {
        // Runs while the base fixture is still in place, the reverse of the order in SetUp.
        limpaAdiantamentos();
        PayablesTest::TearDown();
    }
    // The titles offered to note 8971, key -> open value.
    static std::map<int, double> oferecidos(db::Query& q) {
        std::map<int, double> out;
        // Leaves the query at its end, so a caller that needs a row afterwards has to Locate it
        // again. The map sorts by title, so the order of the query itself is not checked.
        for (q.First(); !q.Eof(); q.Next())
            out[static_cast<int>(q["SEQUENCIAL_TITULO_PAGAR"].asFloat())] = q["VALOR_ABERTO"].asFloat();
        return out;
    }
    // The supplier goes in by tax number, not by code. With the branch's number and company 2, the
    // head office's title at company 1 is found too.
    static void abreLista(db::Query& q) {
        q.SQL().setText(SqlTitulosAdiantamento());
        q.ParamByName("CGC").setAsString("66777888000201");
        q.ParamByName("CODIGO_EMPRESA").setAsFloat(2);
        q.Open();
    }
    static std::vector<TituloAdiantamentoLido> lidos(db::Query& q, std::initializer_list<double> titulos) {
        std::vector<TituloAdiantamentoLido> out;
        for (double t : titulos) {
            // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A
            // title that is not found is reported and the loop goes on.
            EXPECT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(t))) << t;
            // The link is null for a free title; this is the state that is compared when linking.
            out.push_back({t, q["SEQUENCIAL_NOTA_ENTRADA"].value()});
        }
        return out;
    }
};

TEST_F(AdiantamentoNotaTest, TheHeadOfficeAndBranchAdvancesAreOfferedAtTheirOpenValue) {
    // Neither another supplier's advance nor a plain expense title is offered.
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor,"
                       " numero_titulo, origem, valor, data_vencimento)"
                       " values (7610, 2, 3001, 'A 7610', 'A', 900, current_date),"
                       "        (7611, 2, 3762, 'D 7611', 'D', 900, current_date),"
                       "        (7612, 2, 3762, 'T 7612', 'T', 300, current_date)");
    db::Query q;
    abreLista(q);
    // 7610 belongs to supplier 3001 and 7611 has origin 'D', so only 7612 joins the two demo
    // advances.
    EXPECT_EQ(oferecidos(q), (std::map<int, double>{{7612, 300}, {8961, 1500}, {8962, 1000}}));
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(8961.0)));
    EXPECT_EQ(q["DESCRICAO_ORIGEM"].asString(), "Adiantamento");
    EXPECT_EQ(q["RAZAO_SOCIAL"].asString(), "Agropecuária Serra Azul S/A");
    // Used up by a note's due date, a title drops out; partly used, it stays with what is left.
    dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor,"
                       " sequencial_titulo_pagar, valor, valor_pago) values (8901, 3002, 7612, 300, 300),"
                       " (8901, 3002, 8961, 1500, 600)");
    // Title 7612 has 300 - 300 = 0 left and drops out, while 8961 has 1500 - 600 = 900 left. A
    // link to another note does not by itself withdraw a title.
    dataBase().execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = 8901 where sequencial_titulo_pagar in (7612, 8961)");
    q.Close();
    q.Open();
    EXPECT_EQ(oferecidos(q), (std::map<int, double>{{8961, 900}, {8962, 1000}}));
}

TEST_F(AdiantamentoNotaTest, TwoAdvancesAreLinkedAtOnceOrNotAtAll) {
    db::Query q;
    abreLista(q);
    // The note total of 3500 covers 1500 + 1000, so both titles are used in full.
    VinculaTitulosAdiantamento(8971, 3762, 3500, lidos(q, {8961, 8962}));
    EXPECT_EQ(texto("select string_agg(sequencial_titulo_pagar || ':' || valor_pago, ',' order by 1)"
                    "  from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 8971"),
              "8961:1500,8962:1000");
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where sequencial_nota_entrada = 8971"), "2");

    // Read again; the second title is linked to another note meanwhile: nothing is linked.
    limpaAdiantamentos();
    q.Close();
    q.Open();
    // Taken while both titles are free; the update that follows makes the entry for 8962 stale.
    const std::vector<TituloAdiantamentoLido> escolha = lidos(q, {8961, 8962});
    dataBase().execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = 8901 where sequencial_titulo_pagar = 8962");
    // Caught by hand because the text matters too: it has to name the title that changed.
    try {
        VinculaTitulosAdiantamento(8971, 3762, 3500, escolha);
        ADD_FAILURE() << "the link went through";
    } catch (const RecusaVinculoAdiantamento& e) {
        EXPECT_EQ(std::string(e.what()), TituloAdiantamentoAlterado("ADT 8962"));
    }
    EXPECT_EQ(texto("select count(*) from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 8971"), "0");
    // 8961 comes first in the choice and was still free, so finding it without a note shows that
    // the refusal of 8962 covers the whole choice.
    EXPECT_EQ(texto("select coalesce(sequencial_nota_entrada::text, 'sem nota') from orbek_fin.titulo_pagar"
                    " where sequencial_titulo_pagar = 8961"),
              "sem nota");
    EXPECT_EQ(texto("select sequencial_nota_entrada from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 8962"),
              "8901");
    // A refusal must also end the transaction, or later statements would run inside it.
    EXPECT_FALSE(dataBase().InTransaction());
}

TEST_F(AdiantamentoNotaTest, TheDialogRefusesAnEmptyChoiceAndAStaleOneAndStaysOpen) {
    ui::ScriptedDialogs script;
    auto* lista = ui::create<TF_NotaEntrada>(nullptr);
    F_NotaEntrada = lista;
    auto* dialogo = ui::create<TF_NotaEntradaDetalheTituloAdiantamento>(nullptr);
    // Note, supplier, total and the opened query are all handed over before ShowModal, with the
    // same values the direct call uses.
    dialogo->Nota = 8971;
    dialogo->Fornecedor = 3762;
    dialogo->ValorTotal = 3500;
    dialogo->Q_Titulo_Adiantamento.ParamByName("CGC").setAsString("66777888000201");
    dialogo->Q_Titulo_Adiantamento.ParamByName("CODIGO_EMPRESA").setAsFloat(2);
    dialogo->Q_Titulo_Adiantamento.Open();
    std::vector<std::string> textos;
    bool abertoDepois = false;
    // Queued before ShowModal, which does not return until the dialog closes, so these steps run
    // while it is open.
    later([&] {
        ui::guarded(dialogo, [&] { dialogo->SpeedButton2->Click(); });  // nothing chosen
        // An empty text takes the place of a missing message, so the list still has two entries
        // and the comparison shows which one failed.
        textos.push_back(script.messages().empty() ? std::string() : script.last().text.toStdString());
        db::Query& q = dialogo->Q_Titulo_Adiantamento;
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha) dialogo->DBGrid1->selectRow(linha, true);
        // Changed after the rows were read and selected, so the grid still holds 8962 as free.
        dataBase().execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = 8901 where sequencial_titulo_pagar = 8962");
        ui::guarded(dialogo, [&] { dialogo->SpeedButton2->Click(); });  // 8962 was linked meanwhile
        textos.push_back(script.messages().empty() ? std::string() : script.last().text.toStdString());
        // Read before the next click, which closes the dialog and lets ShowModal return.
        abertoDepois = dialogo->isVisible();
        dialogo->SpeedButton1->Click();
    });
    dialogo->ShowModal();
    dialogo->Free();
    lista->Free();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
    EXPECT_EQ(textos[1], TituloAdiantamentoAlterado("ADT 8962"));
    EXPECT_TRUE(abertoDepois);
    EXPECT_EQ(texto("select count(*) from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 8971"), "0");
}

} // namespace
