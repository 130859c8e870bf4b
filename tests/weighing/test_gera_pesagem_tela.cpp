// The generation screen: Esc closes it without generating; "&Executa" asks, generates and tells;
// missing inputs (an empty date too) are refused before anything is asked or written; the undo.
#include "weighing/u_gera_pesagem_carcaca.h"

#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/weighing/geracao_fixture.h"
#include "weighing/geracao_pesagem.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace orbek;
using namespace orbek::test::geracao;

namespace {

// Both names stand for the fixture's own batch and species, so every delete and count here acts on
// the rows the rules' tests also use.
constexpr double kLoteTela = kLoteGer, kEspecieTela = kEspecieGer;

double contaTela() {
    db::Result r = db::databaseByAlias(db::kDataBaseAlias)
                       .execute("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteTela});
    // A count returns one row, so row 0 can be read without a check; text with no leading number
    // counts as 0.
    return orbek::db::leadingNumber(PQgetvalue(r.get(), 0, 0)).value_or(0);
}

}  // namespace

// Runs after the rules' fixture made the batch (same executable, same database).
struct GeraPesagemTela : ::testing::Test {
    TF_GeraPesagemCarcaca* f = nullptr;
    void SetUp() override {
        db::Database& b = bancoGer();
        b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteTela});
        f = ui::create<TF_GeraPesagemCarcaca>(nullptr);
        f->id_lote_abate = kLoteTela;
        // The ceiling for the batch: 3 rows kept plus 8 more would make 11 and is refused.
        f->quantidade_prevista = 10;
        f->OnShow(f);
        f->NumEdit1->setValue(3);
        f->NumEdit3->setValue(kEspecieTela);
        f->NumEdit4->setValue(1000);
        f->RedivaDateTimeEdit1->setText(QStringLiteral("10/03/2031 06:00"));
        // Called by hand so that the average in NumEdit2 follows the values just set.
        f->AtualizaMedia();
    }
    void TearDown() override {
        if (f) f->Free();
        db::databaseByAlias(db::kDataBaseAlias)
            .execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteTela});
    }
};

TEST_F(GeraPesagemTela, EscClosesAndExecutaGeneratesThenUndoes) {
    EXPECT_EQ(f->B_Sair->text(), ui::u("&Executa"));
    // 1000 kg over 3 heads is 6 halves of 166.666..., shown rounded to cents.
    EXPECT_DOUBLE_EQ(f->NumEdit2->asFloat(), 166.67);
    ui::ScriptedDialogs dialogos;
    f->Sair1->trigger();
    EXPECT_TRUE(dialogos.messages().empty());
    EXPECT_EQ(contaTela(), 0);

    dialogos.answer(ui::mrYes);
    EXPECT_TRUE(ui::guarded(f, [&] { f->B_Sair->Click(); }));
    EXPECT_EQ(dialogos.texts(), (QStringList{ui::u(msg_geracao::Gerar), ui::u("Processamento Concluído com Sucesso! ")}));
    EXPECT_EQ(contaTela(), 3);

    // A second run asks whether to overwrite; No appends, beyond the planned heads it is refused.
    dialogos.clear();
    // No to the overwrite question means append: 3 + 8 = 11 heads against 10 planned, so the run
    // ends in the refusal and the count stays at 3.
    f->NumEdit1->setValue(8);
    dialogos.answer(ui::mrYes).answer(ui::mrNo);
    EXPECT_TRUE(ui::guarded(f, [&] { f->B_Sair->Click(); }));
    EXPECT_EQ(dialogos.texts(), (QStringList{ui::u(msg_geracao::Gerar), ui::u(msg_geracao::Substituir),
                                             ui::u(msg_geracao::Ultrapassa)}));
    EXPECT_EQ(contaTela(), 3);
    EXPECT_TRUE(f->SpeedButton2->isEnabled());

    dialogos.clear();
    // For the undo the same field gives how many heads to take back: 2 of the 3 go and 1 stays.
    f->NumEdit1->setValue(2);
    dialogos.answer(ui::mrYes);
    EXPECT_TRUE(ui::guarded(f, [&] { f->SpeedButton2->Click(); }));
    EXPECT_EQ(dialogos.texts(), (QStringList{ui::u(msg_geracao::Desfazer), ui::u(msg_geracao::Concluido)}));
    EXPECT_EQ(contaTela(), 1);
    // The undo button goes off after its run although one generated row is left.
    EXPECT_FALSE(f->SpeedButton2->isEnabled());
}

TEST_F(GeraPesagemTela, MissingInputsAreRefusedBeforeAnyQuestion) {
    ui::ScriptedDialogs dialogos;
    // No answer is scripted, and the refusal must be the only text recorded, which shows that the
    // generation question never came up.
    f->RedivaDateTimeEdit1->setText({});
    EXPECT_TRUE(ui::guarded(f, [&] { f->B_Sair->Click(); }));
    EXPECT_EQ(dialogos.texts(), QStringList{ui::u("É necessário informar os parâmetros!")});
    // The date is put back so that the total weight is the one input missing in the second half.
    f->RedivaDateTimeEdit1->setText(QStringLiteral("10/03/2031 06:00"));
    f->NumEdit4->setValue(std::nullopt);
    dialogos.clear();
    EXPECT_TRUE(ui::guarded(f, [&] { f->B_Sair->Click(); }));
    EXPECT_EQ(dialogos.texts(), QStringList{ui::u(msg_geracao::Parametros)});
    EXPECT_EQ(contaTela(), 0);
}
