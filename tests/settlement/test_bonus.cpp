// The rancher bonus list and dialog: a bonus needs its justification; a lot row may be added
// without one but not changed without one; changing a lot row keeps its whole justification.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/u_bonus.h"

#include <QPointer>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;

struct BonusTest : FaturamentoTest {};

TEST_F(BonusTest, JustificationRequiredAndKeptWhole) {
    ordemFat(742201, "RE", 0, true);
    const std::string longa(300, 'j');
    admin().execute("insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade,"
                    " justificativa) values (742201, 742201, 1, 'Fiel')");
    admin().execute("insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista,"
                    " id_lote_abate, bonus_peso, justificativa) values (742201, 742201, 742201, 0.5, $1)",
                    {db::Value(longa)});
    ui::ScriptedDialogs dialogos;
    QPointer<TF_Bonus> lista = ui::create<TF_Bonus>(nullptr);
    lista->IdOrdemCompraGado = 742201;
    lista->Show();
    const QString mensagem = QString::fromUtf8("É necessário informar a justificativa! ");

    // A new bonus without its justification is refused and nothing is written.
    lista->MainTable.Append();
    EXPECT_EQ(lista->MainTable.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat(), 742201);
    lista->MainTable.FieldByName("BONUS_FIDELIDADE").setAsFloat(2);
    EXPECT_THROW(lista->MainTable.Post(), SilentAbort);
    EXPECT_EQ(dialogos.texts(), QStringList{mensagem});
    lista->MainTable.Cancel();

    // The lot rows: a change keeps the stored 300 characters; a change without any is refused.
    TF_BonusDetalhe* d = lista->F_BonusDetalhe;
    ASSERT_TRUE(d);
    d->Q_BonusLote.Close();
    d->Q_BonusLote.ParamByName("ID_BONUS_PECUARISTA").setAsFloat(742201);
    d->Q_BonusLote.Open();
    ASSERT_EQ(d->Q_BonusLote.RecordCount(), 1);
    d->Q_BonusLote.Edit();
    d->Q_BonusLote.FieldByName("BONUS_PESO").setAsFloat(0.7);
    d->Q_BonusLote.Post();
    EXPECT_EQ(textoFat("select length(justificativa) || ' ' || bonus_peso from orbek_pec.bonus_pecuarista_lote"
                       " where id_bonus_pecuarista_lote = 742201"),
              "300 0.7");
    d->Q_BonusLote.Edit();
    d->Q_BonusLote.FieldByName("JUSTIFICATIVA").setAsString("");
    EXPECT_THROW(d->Q_BonusLote.Post(), SilentAbort);
    d->Q_BonusLote.Cancel();
    EXPECT_EQ(dialogos.texts(), (QStringList{mensagem, mensagem}));

    // A new lot row may go without a justification.
    admin().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa) values"
                    " (742202, 742201, 7)");
    d->Q_BonusLote.Append();
    d->Q_BonusLote.FieldByName("ID_BONUS_PECUARISTA").setAsFloat(742201);
    d->Q_BonusLote.FieldByName("ID_LOTE_ABATE").setAsFloat(742202);
    d->Q_BonusLote.Post();
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 742201"), "2");
    lista->Free();
}
