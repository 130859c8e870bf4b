// The slaughter-schedule dialog: the sequence of a new batch given by the database (1 on an empty
// day, distinct for two sessions), the schedule-closing rule of the moves, the export lock (and an
// unreadable export history), the pens' refusal of a delete, the moves.
#include "tests/purchasing/lotes/lotes_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/text.h"
#include "purchasing/u_ordem_compra_altera_escala_abate.h"
#include "platform/db/value.h"

#include <libpq-fe.h>

#include <future>
#include <thread>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::lotes;

namespace {

const QDate kDiaEscala(2031, 3, 10);  // the day of the fixture's batches

struct Escala {
    TF_OrdemCompraAlteraEscalaAbate* f = nullptr;
    int lancamentos = 0;
    explicit Escala(QDate dia = kDiaEscala) {
        f = ui::create<TF_OrdemCompraAlteraEscalaAbate>(nullptr);
        f->IdOrdemCompra = 9001;
        f->IdLinhaProducao = kLinha;
        f->DataAbate = dia;
        f->PodeLancarLote = [this](double) {
            ++lancamentos;
            return true;
        };
        f->OnShow(f);
    }
    ~Escala() { f->Free(); }
    TF_OrdemCompraAlteraEscalaAbate* operator->() const { return f; }
    std::vector<double> sequencias() const {
        std::vector<double> v;
        for (f->MainTable.First(); !f->MainTable.Eof(); f->MainTable.Next())
            v.push_back(f->MainTable.FieldByName("SEQUENCIA").asFloat());
        return v;
    }
    std::vector<double> lotes() const {
        std::vector<double> v;
        for (f->MainTable.First(); !f->MainTable.Eof(); f->MainTable.Next())
            v.push_back(f->MainTable.FieldByName("ID_LOTE_ABATE").asFloat());
        return v;
    }
};

double sequenciaEm(db::Database& d, double id, double ordem) {
    db::Result r = d.execute("select pkg_lote_abate.insere_lote_escala($1, $2, timestamp '2031-03-20', $3)",
                             {id, ordem, kLinha});
    return orbek::db::leadingNumber(PQgetvalue(r.get(), 0, 0)).value_or(0);
}

}  // namespace

struct EscalaTest : LotesTest {
    void SetUp() override {
        LotesTest::SetUp();
        limpaEscala();
        insereOrdem(9001, "AC", hojeLotes(), kLinha, "peso_morto = 1");
    }
    void TearDown() override {
        limpaEscala();
        LotesTest::TearDown();
    }
    static void limpaEscala() {
        dataBase().execute("delete from orbek_pec.lote_abate where id_ordem_compra_gado >= 9000");
        dataBase().execute("drop schema if exists zuva cascade");
        dataBase().execute("update orbek_pec.parametros set fechamento_escala_abate = 0 where codigo_empresa = 9");
    }
};

TEST_F(EscalaTest, NewBatchesTakeTheirSequenceFromTheDatabase) {
    // The first batch of an empty day gets 1, the next 2.
    Escala e(QDate(2031, 3, 20));
    EXPECT_TRUE(e->MainTable.IsEmpty());
    e->B_Novo->Click();
    e->B_Novo->Click();
    EXPECT_EQ(e.lancamentos, 2);
    EXPECT_EQ(e.sequencias(), (std::vector<double>{1, 2}));
    // Refused by the order screen's launch check: nothing written.
    e->PodeLancarLote = [](double) { return false; };
    e->B_Novo->Click();
    EXPECT_EQ(e->MainTable.RecordCount(), 2);

    // Two sessions: the second waits for the first's day lock and gets the next sequence.
    db::Database a, b;
    a.connect(connectionString());
    b.connect(connectionString());
    a.StartTransaction();
    const double primeira = sequenciaEm(a, 9901, 9001);
    auto segunda = std::async(std::launch::async, [&] {
        b.StartTransaction();
        const double s = sequenciaEm(b, 9902, 9001);
        b.Commit();
        return s;
    });
    EXPECT_EQ(segunda.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    a.Commit();
    const double s2 = segunda.get();
    EXPECT_DOUBLE_EQ(primeira, 3);
    EXPECT_DOUBLE_EQ(s2, 4);
}

TEST_F(EscalaTest, TheClosingRuleAndTheExportLock) {
    loteLotes(9001, 9001, "", 1);
    loteLotes(9002, 9001, "", 2);
    {
        Escala e;
        EXPECT_TRUE(e->SpeedButtonAdianta->isEnabled() && e->SpeedButtonRetarda->isEnabled());
    }
    // Closing on: one weighed carcass of the day locks both moves; none leaves them.
    parametros("fechamento_escala_abate = 1");
    {
        Escala e;
        EXPECT_TRUE(e->SpeedButtonAdianta->isEnabled() && e->SpeedButtonRetarda->isEnabled());
    }
    dataBase().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2) "
                       "values (9001, 9002, 150, 150)");
    {
        Escala e;
        EXPECT_FALSE(e->SpeedButtonAdianta->isEnabled());
        EXPECT_FALSE(e->SpeedButtonRetarda->isEnabled());
        EXPECT_TRUE(e->B_Novo->isEnabled());
    }
    parametros("fechamento_escala_abate = 0");
    // An exported day: nothing may change, even with nothing weighed.
    dataBase().execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = 9002");
    dataBase().execute("create schema zuva");
    dataBase().execute("create table zuva.historico_exportacao_escala (data_abate timestamp, codigo_empresa double precision)");
    {
        Escala e;
        EXPECT_TRUE(e->B_Novo->isEnabled());  // another day exported only
    }
    dataBase().execute("insert into zuva.historico_exportacao_escala values (timestamp '2031-03-10 08:00', 9)");
    {
        Escala e;
        for (ui::SpeedButton* b : {e->B_Novo, e->B_Exclui, e->SpeedButtonAdianta, e->SpeedButtonRetarda})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(e->Novo1->isEnabled());
        EXPECT_FALSE(e->Exclui1->isEnabled());
        EXPECT_FALSE(e->EscalaLiberada());
        e->B_Novo->Click();
        EXPECT_EQ(e.lancamentos, 0);
    }
    // A history that cannot be read keeps the schedule locked and says why.
    dataBase().execute("alter table zuva.historico_exportacao_escala drop column codigo_empresa");
    {
        Escala e;
        EXPECT_FALSE(e->B_Novo->isEnabled());
        EXPECT_FALSE(e->SpeedButtonAdianta->isEnabled());
        EXPECT_FALSE(e->lblAvisoExportacao->isHidden());
        EXPECT_TRUE(e->lblAvisoExportacao->text().startsWith(
            ui::u("Não foi possível consultar o histórico de exportação da escala")));
    }
}

TEST_F(EscalaTest, DeleteRefusedWithPensAndTheMoves) {
    loteLotes(9001, 9001, "", 1);
    loteLotes(9002, 9001, "", 2);
    loteLotes(9003, 9001, "", 3);
    curral(9001, 9001, 9002, 10);
    Escala e;
    EXPECT_EQ(e.lotes(), (std::vector<double>{9001, 9002, 9003}));
    // A batch with pens allocated stays.
    ASSERT_TRUE(e->MainTable.Locate("ID_LOTE_ABATE", {db::Value(9002.0)}));
    ui::ScriptedDialogs dialogos;
    e->B_Exclui->Click();
    EXPECT_EQ(dialogos.texts(),
              QStringList{ui::u("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais")});
    EXPECT_EQ(e.lotes(), (std::vector<double>{9001, 9002, 9003}));
    // Later, then earlier: the cursor stays on the batch moved.
    ASSERT_TRUE(e->MainTable.Locate("ID_LOTE_ABATE", {db::Value(9001.0)}));
    e->SpeedButtonRetarda->Click();
    EXPECT_EQ(e.lotes(), (std::vector<double>{9002, 9001, 9003}));
    ASSERT_TRUE(e->MainTable.Locate("ID_LOTE_ABATE", {db::Value(9003.0)}));
    e->SpeedButtonAdianta->Click();
    EXPECT_DOUBLE_EQ(e->MainTable.FieldByName("ID_LOTE_ABATE").asFloat(), 9003);
    EXPECT_EQ(e.lotes(), (std::vector<double>{9002, 9003, 9001}));
    EXPECT_EQ(e.sequencias(), (std::vector<double>{1, 2, 3}));
    // The first batch cannot move earlier.
    ASSERT_TRUE(e->MainTable.Locate("ID_LOTE_ABATE", {db::Value(9002.0)}));
    e->SpeedButtonAdianta->Click();
    EXPECT_EQ(e.lotes(), (std::vector<double>{9002, 9003, 9001}));
    // Without pens the batch is deleted and written at once.
    ASSERT_TRUE(e->MainTable.Locate("ID_LOTE_ABATE", {db::Value(9001.0)}));
    dialogos.answer(ui::mrYes);
    e->B_Exclui->Click();
    EXPECT_EQ(e.lotes(), (std::vector<double>{9002, 9003}));
    EXPECT_FALSE(dataBase().InTransaction());
}
