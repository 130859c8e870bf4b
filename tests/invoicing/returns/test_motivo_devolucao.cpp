// The return reasons register worked by the plain login FINANCEIRO: a new reason's defaults and
// save, a weight-loss reason locked (on the screen and in the database), the descriptions of the
// switches after a save, and a deactivated reason leaving the "Ativo" view.
//
// Fixture: reasons 15793..15794 and those the sequence gives to descriptions "T157 %", sector 15798.
#include "invoicing/returns/u_motivo_devolucao.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/data_controls.h"
#include "tests/invoicing/returns/banco_devolucao.h"

#include <gtest/gtest.h>

#include <string>

namespace orbek::test::motivo_devolucao {
namespace {

using devolucao_banco::base;
using devolucao_banco::login;
using devolucao_banco::valor;

// Rows are seeded and checked through base(), while the list and its detail form are worked under
// login(). A value read through base() after a save therefore has to be in the database, not just
// in the form's dataset.
struct MotivoDevolucaoTest : ::testing::Test {
    TF_MotivoDevolucao* lista = nullptr;

    static void limpa() {
        // The two seeded reasons are found by code. A reason made by a test gets its code from the
        // sequence, so its "T157 " description prefix is the handle for deleting it; a new test
        // has to keep that prefix.
        base().execute("delete from orbek_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda in (15793, 15794)"
                       " or descricao like 'T157 %'");
        // Goes after the reasons, since a saved reason can point to this sector.
        base().execute("delete from orbek_ven.setor_ocorrencia_devolucao where id_setor_ocorrencia_devolucao = 15798");
    }
    void SetUp() override {
        login();
        // A transaction left open by an earlier test would carry its pending rows and locks into
        // this one.
        if (login().InTransaction()) login().Rollback();
        limpa();
        base().execute("insert into orbek_ven.setor_ocorrencia_devolucao values (15798, 'EXPEDICAO')");
        // The two reasons have opposite switches: 15793 is weight loss without confirmation, 15794
        // the reverse. Both start active, so both are in the view the list opens with.
        base().execute("insert into orbek_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso,"
                       " confirmar_motivo, ativo) values (15793, 'QUEBRA NA BALANCA', 1, 0, 1), (15794, 'EMBALAGEM', 0, 1, 1)");
        lista = ui::create<TF_MotivoDevolucao>(nullptr);
        F_MotivoDevolucao = lista;
        lista->Reabre();
    }
    void TearDown() override {
        // Null when SetUp failed before creating the list. The list goes first, before the rows
        // its query reads are deleted.
        if (lista) lista->Free();
        if (login().InTransaction()) login().Rollback();
        limpa();
    }
    // Binds the detail form to this test's list query, so that what a test types into
    // Q_MotivoDevolucao is the record Grava saves. Needs the list to exist; without a detail form
    // it throws instead of dereferencing null.
    TF_MotivoDevolucaoDetalhe& detalhe() {
        TF_MotivoDevolucaoDetalhe* d = F_MotivoDevolucaoDetalhe;
        if (!d) throw std::runtime_error("sem detalhe");
        d->MainTable = &lista->Q_MotivoDevolucao;
        return *d;
    }
};

TEST_F(MotivoDevolucaoTest, NovoMotivoAtivoSemQuebraDePesoConfirmandoNaRecepcao) {
    db::Query& q = lista->Q_MotivoDevolucao;
    q.Insert();
    // The code is there right after Insert, before anything is typed or saved.
    EXPECT_GT(q.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").asFloat(), 0);
    EXPECT_EQ(q.FieldByName("QUEBRA_PESO").asFloat(), 0);
    EXPECT_EQ(q.FieldByName("CONFIRMAR_MOTIVO").asFloat(), 1);
    EXPECT_EQ(q.FieldByName("ATIVO").asFloat(), 1);
    EXPECT_EQ(q.FieldByName("DESCRICAO_QUEBRA_PESO").asString(), "Não");
    EXPECT_EQ(q.FieldByName("DESCRICAO_CONFIRMAR").asString(), "Sim");
    TF_MotivoDevolucaoDetalhe& d = detalhe();
    d.PreparaExibicao();
    EXPECT_FALSE(ui::dataReadOnly(d.ckbQuebraPeso));
    q.FieldByName("DESCRICAO").setAsString("T157 NOVO");
    q.FieldByName("ID_SETOR_OCORRENCIA_DEVOLUCAO").setAsFloat(15798);
    d.Grava();
    // With no transaction left open, the read below finds a committed row.
    EXPECT_FALSE(login().InTransaction());
    EXPECT_EQ(valor(base(), "select quebra_peso || '/' || confirmar_motivo || '/' || ativo || '/' || id_setor_ocorrencia_devolucao"
                            " from orbek_ven.motivo_devolucao_venda where descricao = 'T157 NOVO'"),
              "0/1/1/15798");
}

TEST_F(MotivoDevolucaoTest, MotivoDeQuebraDePesoFicaTravado) {
    db::Query& q = lista->Q_MotivoDevolucao;
    TF_MotivoDevolucaoDetalhe& d = detalhe();
    struct Caso {
        double codigo;
        bool travado;
    };
    // The same detail form shows the locked reason first and the unlocked one second, so
    // PreparaExibicao has to lift the lock as well as set it.
    for (const Caso& c : {Caso{15793, true}, Caso{15794, false}}) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(c.codigo)));
        q.Edit();
        d.PreparaExibicao();
        EXPECT_EQ(ui::dataReadOnly(d.ckbQuebraPeso), c.travado);
        // Leaves the edit before the next Locate moves the cursor.
        q.Cancel();
    }
    // A reason without weight loss becomes one; the grid's texts follow the save.
    ASSERT_TRUE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15794.0)));
    q.Edit();
    q.FieldByName("QUEBRA_PESO").setAsFloat(1);
    q.FieldByName("CONFIRMAR_MOTIVO").setAsFloat(0);
    d.Grava();
    ASSERT_TRUE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15794.0)));
    EXPECT_EQ(q.FieldByName("DESCRICAO_QUEBRA_PESO").asString(), "Sim");
    EXPECT_EQ(q.FieldByName("DESCRICAO_CONFIRMAR").asString(), "Não");
    // The database keeps a weight-loss reason one, whoever writes.
    EXPECT_THROW(login().execute("update orbek_ven.motivo_devolucao_venda set quebra_peso = 0"
                                 " where codigo_motivo_devolucao_venda = 15793"),
                 db::DatabaseError);
    // The refused update left the stored 1 as it was.
    EXPECT_EQ(valor(base(), "select quebra_peso from orbek_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda = 15793"),
              "1");
}

TEST_F(MotivoDevolucaoTest, MotivoDesativadoSaiDaVisaoAtivo) {
    db::Query& q = lista->Q_MotivoDevolucao;
    TF_MotivoDevolucaoDetalhe& d = detalhe();
    ASSERT_TRUE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15794.0)));
    q.Edit();
    q.FieldByName("ATIVO").setAsFloat(0);
    d.Grava();
    d.Fechamento();
    EXPECT_FALSE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15794.0)));
    EXPECT_TRUE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15793.0)));
    // Index 1 lists the deactivated reasons in place of the active ones: now 15794 is found and
    // 15793 is not.
    lista->rdgAtivos->setItemIndex(1);
    lista->Reabre();
    EXPECT_TRUE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15794.0)));
    EXPECT_FALSE(q.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(15793.0)));
}

}  // namespace
}  // namespace orbek::test::motivo_devolucao
