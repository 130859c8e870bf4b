// Cargo manifests of company 157's bills 1571001 onwards (notes 1571001 onwards, manifests of keys
// from the sequence): numbering over every company, the bill's notes (transported first, the typed
// list as fallback within the bill's company), F8 without duplicates, situations and the print.
#include "invoicing/freight/manifesto_carga_regras.h"
#include "invoicing/freight/u_fretes_ctrc.h"
#include "invoicing/freight/u_manifesto_carga_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/freight/freight_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

namespace orbek::test {
namespace {

// Drives the manifest rules, the bill's note look-up and the freight list's manifest button
// against the test database. The fixture inserts two companies, two bills and four notes before
// each test and clears by fixed key ranges before and after it. Results are mostly read back by
// SQL through valor() and itens(), so a test sees what was stored and not what an object
// remembers. The print test puts the spooler below in place of a real queue; it reports success
// without printing, which lets a manifest move from 'G' to 'I'.
class FilaManifesto : public textprint::Spooler {
public:
    std::vector<std::string> queues() override { return {"Manifestos"}; }
    std::string defaultQueue() override { return "Manifestos"; }
    textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view) override { return {true, 0, ""}; }
};

// An open transaction left by a failed test is rolled back first, as the deletes would otherwise
// run inside it. Manifests go before the bills they point to, and companies go last.
void limpaManifesto() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.manifesto_carga where codigo_empresa = 157 or id_frete_ctrc between 1571001 and 1571009");
    d.execute("delete from orbek_pec.frete_ctrc where id_frete_ctrc between 1571001 and 1571009");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 1571001 and 1571009");
    d.execute("delete from orbek_fis.empresa where codigo_empresa in (157, 158)");
}

struct ManifestoTest : ::testing::Test {
    void SetUp() override {
        limpaManifesto();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio) values"
                  " (157, 'FRIGORIFICO DO MANIFESTO', 'MT', 'Cuiabá'), (158, 'OUTRA EMPRESA', 'MT', 'Sinop')");
        // The typed list mixes a comma, a semicolon and a word on purpose. Bill 1571002 has no
        // list at all and serves the refusal case.
        d.execute("insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, notas_manifesto)"
                  " values (1571001, 157, 71, '12, 34;x'), (1571002, 157, 72, null)");
        // Notes 12 and 34 of company 157, and a note 12 of company 158 the list must not reach.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, valor_total)"
                  " values (1571001, 157, 34, '1', 340), (1571002, 157, 12, '1', 120), (1571003, 158, 12, '1', 999),"
                  " (1571004, 157, 56, '1', 560)");
    }
    void TearDown() override { limpaManifesto(); }
    // Ordered by note number, so the text does not depend on the order of insertion. Without items
    // string_agg gives null, which valor() shows as "(nulo)".
    static std::string itens(double Manifesto) {
        return valor("select string_agg(n.nota_saida::text || '=' || i.valor_nota::text, ' ' order by n.nota_saida)"
                     " from orbek_pec.item_manifesto_carga i join orbek_mat.nota_saida n using (sequencial_nota_saida)"
                     " where i.id_manifesto_carga = " + db::Value(Manifesto).toString());
    }
};

TEST_F(ManifestoTest, NumbersFollowTheHighestOfAnyCompany) {
    ManifestoCarga m(dataBase());
    m.Empresa = 157;
    // Read before the insert, as the new manifest takes this number and a later call would give
    // the next one.
    const double esperado = m.ProximoNumero();
    const double id = m.NovoManifesto(1571001, "carga conferida");
    // One text checks four columns: with number 10 it reads "10GCARGA CONFERIDAtrue". A null in
    // any part would make the whole text null. The observation is stored in capitals.
    EXPECT_EQ(valor("select numero_manifesto::text || situacao || observacao || (data_emissao = current_date)::text"
                    " from orbek_pec.manifesto_carga where id_manifesto_carga = " + db::Value(id).toString()),
              db::Value(esperado).toString() + "GCARGA CONFERIDAtrue");
    m.Empresa = 158;
    const double outro = m.NovoManifesto(0, "");
    EXPECT_EQ(valor("select numero_manifesto from orbek_pec.manifesto_carga where id_manifesto_carga = " +
                    db::Value(outro).toString()),
              db::Value(esperado + 1).toString());
}

TEST_F(ManifestoTest, TheBillsNotesAndF8WithoutDuplicates) {
    EXPECT_EQ(NumerosNotasManifesto("12, 34;x"), (std::vector<double>{12, 34}));
    // No transported note exists yet, so the typed list decides: 12 and 34 are found in company
    // 157, and key 1571003 stays out although its number is 12 as well.
    const std::vector<NotaManifesto> lista = NotasDoFrete(dataBase(), 1571001);
    ASSERT_EQ(lista.size(), 2u) << "the fallback list within the bill's company";
    EXPECT_EQ(lista[0].Sequencial, 1571002);
    EXPECT_EQ(lista[1].Sequencial, 1571001);

    ManifestoCarga m(dataBase());
    m.Empresa = 157;
    const double id = m.NovoManifesto(0, "");
    // The result is the number of items added, not the number of notes the bill has: 2 the first
    // time, 0 when both are already there.
    EXPECT_EQ(m.AdicionaNotasFrete(id, 1571001), 2);
    EXPECT_EQ(m.AdicionaNotasFrete(id, 1571001), 0) << "F8 twice adds nothing";
    EXPECT_EQ(itens(id), "12=120 34=340");

    // Transported own notes come before the typed list.
    dataBase().execute("insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf,"
                       " nota_fiscal_propria, sequencial_nota_saida) values (1571001, 1571001, '55', 1, 1571004)");
    // One transported note is enough to set the typed list aside: the result is 56 alone, not 12,
    // 34 and 56.
    ASSERT_EQ(NotasDoFrete(dataBase(), 1571001).size(), 1u);
    EXPECT_EQ(NotasDoFrete(dataBase(), 1571001)[0].Numero, 56);

    // A bill without notes: the message; a manifest not 'G' gets the link and no item.
    try {
        m.AdicionaNotasFrete(id, 1571002);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), kNenhumaNotaManifesto);
    }
    // The situation is set by SQL, which spares this test the print set-up.
    const double impresso = m.NovoManifesto(0, "");
    dataBase().execute("update orbek_pec.manifesto_carga set situacao = 'I' where id_manifesto_carga = $1",
                       {db::Value(impresso)});
    // The bill still has note 56 at this point, so the 0 comes from the manifest's situation and
    // not from a lack of notes.
    EXPECT_EQ(m.AdicionaNotasFrete(impresso, 1571001), 0);
    EXPECT_EQ(valor("select id_frete_ctrc from orbek_pec.manifesto_carga where id_manifesto_carga = " +
                    db::Value(impresso).toString()),
              "1571001");
    EXPECT_EQ(itens(impresso), "(nulo)");
}

TEST_F(ManifestoTest, SituationsButtonsAndThePrint) {
    struct Caso {
        const char* situacao;
        bool altera, libera, cancela;
    };
    // Generated allows change, print and cancel; printed allows release and cancel; cancelled
    // allows release only. Print has no column of its own because it is expected to match Altera.
    for (const Caso& c : {Caso{"G", true, false, true}, Caso{"I", false, true, true}, Caso{"C", false, true, false}}) {
        const BotoesManifesto b = BotoesParaManifesto(c.situacao);
        EXPECT_EQ(b.Altera, c.altera) << c.situacao;
        EXPECT_EQ(b.Print, c.altera) << c.situacao;
        EXPECT_EQ(b.Libera, c.libera) << c.situacao;
        EXPECT_EQ(b.Cancela, c.cancela) << c.situacao;
    }
    ManifestoCarga m(dataBase());
    m.Empresa = 157;
    const double id = m.NovoManifesto(1571001, "");
    m.AdicionaNotasFrete(id, 1571001);
    // The company has a manifest by now, so an empty result shows that no ticked situation means
    // no rows, not an unfiltered list.
    m.Situacoes = SituacoesManifesto{false, false, false};
    m.Atualizar();
    EXPECT_TRUE(m.Q_ManifestoCarga.IsEmpty()) << "no box ticked";

    auto fila = std::make_shared<FilaManifesto>();
    textprint::setSpooler(fila);
    textprint::SetupAnswer resposta = textprint::SetupAnswer::Cancelar;
    // The chooser holds resposta by reference, so assigning to it later changes the next answer
    // without installing a new chooser.
    textprint::setSetupChooser([&](textprint::SetupChoice& c) {
        c.queue = "Manifestos";
        return resposta;
    });
    const auto situacao = [&] {
        return valor("select situacao from orbek_pec.manifesto_carga where id_manifesto_carga = " + db::Value(id).toString());
    };
    m.Imprime(id);
    EXPECT_EQ(situacao(), "G") << "a cancelled set-up";
    resposta = textprint::SetupAnswer::Imprimir;
    m.Imprime(id);
    EXPECT_EQ(situacao(), "I");
    // Both hooks outlive the test unless reset, and the chooser refers to local variables that end
    // with it.
    textprint::setSpooler(nullptr);
    textprint::setSetupChooser({});

    ui::ScriptedDialogs caixas;
    caixas.answer(ui::mrYes);
    m.Cancela(id);
    EXPECT_EQ(situacao(), "C");
    // The answer must be queued before the call that asks. No leaves the manifest cancelled, Yes
    // takes it back to 'G'.
    caixas.answer(ui::mrNo);
    m.VoltaGerado(id);
    EXPECT_EQ(situacao(), "C");
    caixas.answer(ui::mrYes);
    m.VoltaGerado(id);
    EXPECT_EQ(situacao(), "G");
}

TEST_F(ManifestoTest, TheFreightListsManifestButtonOpensANewManifest) {
    // Gives each bill its own date: 1571001 gets 10 December and 1571002, one key higher, gets 11
    // December, so bill 72 is the newer.
    dataBase().execute("update orbek_pec.frete_ctrc set data_emissao = date '2026-12-10' + (id_frete_ctrc - 1571001)::int"
                       " where id_frete_ctrc between 1571001 and 1571002");
    TF_Fretes_CTRC f;
    f.Empresa = 157;
    EXPECT_THROW(f.SpeedButton1Click(), Refusal) << "no bill selected";
    f.Selecionados = {1571001};
    bool aberto = false;
    // The callback receives the detail form and works it as a user would; aberto proves that it
    // ran, since its checks would otherwise be skipped unnoticed.
    f.DialogoManifesto = [&](TF_ManifestoCargaDetalhe& d) {
        aberto = true;
        EXPECT_EQ(d.DBNumEdit2->text().toStdString(), "") << "no list open: no bill under the cursor";
        // The field takes the bill's number, 71, and not its key 1571001.
        d.DBNumEdit2->setText(QStringLiteral("71"));
        d.SpeedButton2Click();
        EXPECT_EQ(d.DBGrid1->rowCount(), 2);
        d.SpeedButton2Click();
        EXPECT_EQ(d.DBGrid1->rowCount(), 2) << "F8 twice";
        EXPECT_EQ(itens(d.IdManifesto()), "12=120 34=340");
    };
    f.SpeedButton1Click();
    EXPECT_TRUE(aberto);
    // The bill look-up's rows: the company's bills, newest first, who pays as its situation.
    db::Query q(dataBase());
    // The aggregate has no order of its own, so its text follows the order of the inner query's
    // rows. The quoted column names must match that query's aliases letter for letter.
    q.SQL().setText("select string_agg(x.\"Número\"::text || x.\"Situção\", ' ') from (" +
                    TF_ManifestoCargaDetalhe::SqlPesquisaFrete() + ") x");
    q.ParamByName("EMPRESA").setAsFloat(157);
    q.Open();
    EXPECT_EQ(q.Fields(0).asString(), "72Pago 71Pago");
}

} // namespace
} // namespace orbek::test
