// The loading-list page's invoicing undo against the test's database: each selected note is one
// unit (the note package's undo and the retained ICMS-ST control rows go or stay together), a
// failing note is rolled back while the notes before it stay undone, and the check refuses an
// authorized note even when its order is invoiced.
#include "edoc/screens/u_edoc.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr double kRomaneioDesfazer = 132950;

} // namespace

struct DesfazerEDocTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();

    void SetUp() override {
        http = preparaTelaManagerTeste(banco, manager);
        banco.execute("delete from orbek.clausula_in where chave = 14");
        banco.execute("insert into orbek.clausula_in (chave, numero) values (14, $1)", {db::Value(kRomaneioDesfazer)});
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // One invoiced order of the loading list with its outgoing note (not printed) and electronic
    // note; the note's id is also its order, its outgoing note and its number.
    void nota(double id, const char* situacao, double pedidoFaturado = 0) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total, forma_emissao) values ($1, $2, $1, 1, 'S', 10, 1)",
                      {db::Value(id), db::Value(std::string(situacao))});
        banco.execute("insert into orbek_ven.pedido (sequencial_pedido, situacao) values ($1, 'F')", {db::Value(id)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio,"
                      " sequencial_pedido, sequencial_pedido_faturado) values ($1, $1, $2, $1, $3)",
                      {db::Value(id), db::Value(kRomaneioDesfazer), db::Value(pedidoFaturado)});
        banco.execute("insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)"
                      " values ($2, $1, $1)",
                      {db::Value(id), db::Value(kRomaneioDesfazer)});
    }
    void controle(double notaSaida) {
        banco.execute("insert into orbek_ven.controle_icmsst_retido (sequencial_nota_saida, sequencial_nota_entrada,"
                      " codigo_material, unidades_utilizadas) values ($1, 132999, 1, 2)",
                      {db::Value(notaSaida)});
    }
    std::string conta(const std::string& sql) { return valorTeste(banco.execute(sql)); }
    ui::FormRef<TF_eDoc> tela() { return ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http)); }
    void marcar(TF_eDoc& t, const std::vector<double>& ids) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            const double id = t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat();
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL").setAsFloat(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            t.Q_Romaneio.Post();
        }
    }
};

// Two typing notes undone: their outgoing notes go, their orders are approved again, the control
// rows of the note that had them go; a third, unselected note keeps its own.
TEST_F(DesfazerEDocTest, EachSelectedNoteIsUndoneWithItsControlRowsOnly) {
    nota(132951, "D");
    nota(132952, "D");
    nota(132953, "D");
    controle(132951);
    controle(132953);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio()) << dialogos.texts().join("|").toStdString();
    marcar(*t, {132951, 132952});
    t->btnDesfazer->Click();
    EXPECT_EQ(dialogos.texts(), (QStringList{QString::fromUtf8("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"),
                                             QString::fromUtf8("Processamento Concluído!")}));
    EXPECT_EQ(conta("select string_agg(sequencial_nota_saida::text, ',' order by 1) from orbek_mat.nota_saida"
                    " where sequencial_romaneio = 132950"),
              "132953");
    EXPECT_EQ(conta("select string_agg(situacao, ',' order by sequencial_pedido) from orbek_ven.pedido"
                    " where sequencial_pedido between 132951 and 132953"),
              "A,A,F");
    EXPECT_EQ(conta("select string_agg(sequencial_nota_saida::text, ',') from orbek_ven.controle_icmsst_retido"
                    " where sequencial_nota_entrada = 132999"),
              "132953");
    EXPECT_TRUE(t->btnEnvia->isEnabled());
    t->Free();
}

// The second note fails after the package has run (its control rows cannot be deleted): its own
// undo is taken back whole, the first note stays undone, the error reaches the caller and the
// buttons come back.
TEST_F(DesfazerEDocTest, AFailingNoteIsRolledBackWholeAndTheNotesBeforeItStayUndone) {
    nota(132961, "D");
    nota(132962, "D");
    controle(132962);
    banco.execute("create function pg_temp.recusa_controle() returns trigger language plpgsql as $$"
                  " begin raise exception 'controle bloqueado'; end $$");
    banco.execute("create trigger recusa_controle before delete on orbek_ven.controle_icmsst_retido for each row"
                  " when (old.sequencial_nota_saida = 132962) execute function pg_temp.recusa_controle()");
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio());
    marcar(*t, {132961, 132962});
    EXPECT_THROW(t->btnDesfazerClick(nullptr), std::exception);
    EXPECT_EQ(conta("select string_agg(sequencial_nota_saida::text, ',') from orbek_mat.nota_saida"
                    " where sequencial_romaneio = 132950"),
              "132962");
    EXPECT_EQ(conta("select string_agg(situacao, ',' order by sequencial_pedido) from orbek_ven.pedido"
                    " where sequencial_pedido in (132961, 132962)"),
              "A,F");
    EXPECT_EQ(conta("select sequencial_nota_saida::text from orbek_ven.item_romaneio where sequencial_pedido = 132962"),
              "132962");
    EXPECT_EQ(conta("select count(*) from orbek_ven.controle_icmsst_retido where sequencial_nota_saida = 132962"), "1");
    EXPECT_TRUE(t->btnDocumentos->isEnabled());
    EXPECT_FALSE(dialogos.texts().contains(QString::fromUtf8("Processamento Concluído!")));
    t->Free();
}

// The check over the selection, by the note's situation and invoiced order: refused ones show
// their warning and change nothing.
TEST_F(DesfazerEDocTest, TheCheckRefusesAuthorizedAndProcessingNotesEvenWithTheirOrderInvoiced) {
    const struct {
        double id;
        const char* situacao;
        double pedidoFaturado;
        bool passa;
    } casos[] = {{132971, "A", 5, false}, {132972, "P", 5, false}, {132973, "A", 0, false}, {132974, "C", 5, true},
                 {132975, "C", 0, false}};
    for (const auto& c : casos) nota(c.id, c.situacao, c.pedidoFaturado);
    for (const auto& c : casos) {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrNo);
        auto t = tela();
        ASSERT_TRUE(t->prepararRomaneio());
        marcar(*t, {c.id});
        t->btnDesfazer->Click();
        ASSERT_FALSE(dialogos.texts().isEmpty()) << c.id;
        const QString esperado =
            c.passa ? QString::fromUtf8("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
                    : QString::fromUtf8("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
        EXPECT_EQ(dialogos.texts().front(), esperado) << c.id;
        t->Free();
    }
    EXPECT_EQ(conta("select count(*) from orbek_mat.nota_saida where sequencial_romaneio = 132950"), "5");
}
