// The weighing columns of the batch-price grid (cell checks, net weight, total, Funrural, the
// typification lookup), the reclassification dialog (rows, drop-downs, confirmation whatever the
// grid's order, the refusal of a carcass without class, the leave question, closing a batch with and
// without the dead-animal dialog) and the dead-animal dialog's save.
#include "pesagem_fixture.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "purchasing/pesagem_lote_regras.h"
#include "purchasing/u_lote_abate_quantidade_mortos.h"
#include "purchasing/u_reclassificacao_pesagens.h"
#include "platform/db/value.h"

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::pesagem;

namespace {

using ui::u;

// The detail screen shown on an order with its batches tab loaded and a price row in edit.
struct TelaPesagem : Detalhe {
    explicit TelaPesagem(double ordem) : Detalhe(ordem) {
        mostra();
        tela->PageControl2->setActivePage(tela->TabSheet12);
    }
    db::Query& precos() const { return tela->Q_LoteAbatePreco; }
    // A failed ASSERT leaves just this helper: the test is marked as failed but goes on with
    // whatever row is current.
    void edita(double id) {
        ASSERT_TRUE(precos().Locate("ID_LOTE_ABATE_PRECO", db::Value(id)));
        precos().Edit();
    }
    // A value typed into the grid's cell of that field, as the grid hands it over.
    void digita(const char* campo, const QString& texto) {
        // Typing goes through the grid's model with the edit role, so the cell checks run as they
        // do for a user. Setting the field on precos() is the other way in and bypasses the cell.
        // The field needs a column in the grid, and the value lands on the query's current row.
        ui::GridColumn* c = tela->cxGrid1->columnByField(QString::fromUtf8(campo));
        ASSERT_TRUE(c);
        QAbstractItemModel* m = tela->cxGrid1->model();
        ASSERT_TRUE(m->setData(m->index(precos().currentRow(), c->index()), texto, Qt::EditRole));
    }
    double de(const char* campo) const { return precos()[campo].asFloat(); }
};

double numeroTela(const std::string& sql) { return orbek::db::leadingNumber(texto(sql)).value(); }

// The reclassification dialog of a batch, shown without a modal loop.
struct Reclassificacao {
    // A QPointer turns null when the dialog is destroyed elsewhere, so the destructor does not
    // free it twice.
    QPointer<TF_ReclassificacaoPesagens> f;
    explicit Reclassificacao(double lote) {
        f = ui::create<TF_ReclassificacaoPesagens>(nullptr);
        // The batch must be set before OnShow, which loads its weighings; the tests read linhas()
        // straight after construction without opening anything.
        f->id_lote_abate = lote;
        f->OnShow(f);
    }
    ~Reclassificacao() {
        if (f) f->Free();
    }
    db::Query& linhas() const { return f->Q_Pesagens; }
    // Chooses a description in a drop-down cell of the weighing's row.
    void escolhe(double carcaca, const char* campo, const char* descricao) {
        ASSERT_TRUE(linhas().Locate("ID_CARCACA_PESAGEM", db::Value(carcaca)));
        // The dialog may already have its row in edit, as it does right after opening, so Edit is
        // called just when needed.
        if (linhas().State() != db::DataSetState::Edit) linhas().Edit();
        linhas()[campo].setAsString(u(descricao).toStdString());
        // Lets events queued by the choice run before the caller looks at the row or its state.
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(PesagemTest, TypedCellsRecomputeTheLiveNetWeight) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 0");
    lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
    // The row has two discounts: its own applied 2 %, the DESCONTO EFETUADO cell, and the 5 % of
    // typification 9904, read as DESCONTO.
    lotes::preco(9001, 9001, "M", 9911, 10, 400, 400, 300, "id_tipificacao_gado = 9904, desconto = 2");
    // A row of the other type with 8 head, there to tell the batch's stored heads from the 10 of
    // the row being edited.
    lotes::preco(9002, 9001, "V", 9911, 8, 3000, 1500, 300);
    TelaPesagem t(9001);
    t.edita(9001);
    ASSERT_EQ(t.de("DESCONTO"), 5);
    t.digita("PESO", "500");
    EXPECT_DOUBLE_EQ(t.de("PESO"), 500);
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 490);  // the applied 2 % wins over the typification's 5 %
    t.digita("DESCONTO EFETUADO", "0");
    // An applied discount of 0 counts as none, so the typification's 5 % takes over: 500 - 25.
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 475);
    // Set on the field and not typed, so the next typed cell is what brings the 10 kg into the net
    // weight: 500 less 2 % less 10 is 480.
    t.precos()["DESCONTO_PESO"].setAsFloat(10);
    t.digita("DESCONTO EFETUADO", "2");
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 480);
    // Calls the check behind the cell directly with the new value: 500 less 5 % is 475, less 10 is
    // 465.
    t->ValidaCelulaPesagem("DESCONTO EFETUADO", db::Value(0.0));
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 465);
    // Heads: both counts take the typed value and the batch's heads are read again.
    t.digita("QUANTIDADE", "12");
    EXPECT_EQ(t.de("QUANTIDADE"), 12);
    EXPECT_EQ(t.de("QUANTIDADE_ACERTO"), 12);
    EXPECT_EQ(t->quantidade_inicial, 8);  // the stored heads of the batch's live rows (the order's type)
    // The total follows the net weight, not the gross: 465 kg are 31 arrobas of 15 kg, at 300 each
    // 9300.
    EXPECT_DOUBLE_EQ(t.de("TOTAL"), TotalPrecoLote(465, 300, true));
}

TEST_F(PesagemTest, AnUnchangedGrossWeightKeepsNetWeightAndHeadsButRecomputesTheRow) {
    parametros("digita_funrural_ordem_compra = 1");
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 0");
    lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
    // Each stored value differs from what a full recalculation would give: net 400 against gross
    // 500 without a discount, 7 settled head against 10, and a Funrural of 1. What stays and what
    // is recomputed can thus be told apart.
    lotes::preco(9001, 9001, "M", 9911, 10, 500, 400, 300, "quantidade_acerto = 7, valor_desconto_funrural = 1");
    TelaPesagem t(9001);
    t.edita(9001);
    // The same 500 again. The check sees no change of weight and leaves net weight and heads
    // alone, but still recomputes the total and the Funrural.
    t->ValidaCelulaPesagem("PESO", db::Value(500.0));
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 400);
    EXPECT_EQ(t.de("QUANTIDADE_ACERTO"), 7);
    // 400 kg are 26.667 arrobas of 15 kg, at 300 each 8000.
    EXPECT_DOUBLE_EQ(t.de("TOTAL"), 8000);
    EXPECT_DOUBLE_EQ(t.de("VALOR_DESCONTO_FUNRURAL"), 184);  // 2.3 % of 8000
}

TEST_F(PesagemTest, TheRowTotalFollowsTheUnitOfPurchaseAndTheDefaultFunruralRate) {
    parametros("digita_funrural_ordem_compra = 1");
    struct Caso {
        const char* unidade;
        const char* unitario;
        double funruralLivre;
        double total, funrural;
    };
    // 450 kg come to 9000 either way: 30 arrobas at 300, or 450 kilos at 20. The Funrural is then
    // 2.3 %, 207, except on the order free of it, where the stored 5 stays.
    for (const Caso& c : {Caso{"A", "300", 0, 9000, 207}, Caso{"K", "20", 0, 9000, 207}, Caso{"A", "300", 1, 9000, 5}}) {
        // The cases reuse the ids 9001, so the rows of the previous one have to go first. The
        // parameters are set after the cleaning and before the screen is created.
        lotes::limpaLotes();
        parametros("digita_funrural_ordem_compra = 1");
        parametrosCompra(std::string("unidade_compra = '") + c.unidade + "'");
        insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha,
                    "peso_morto = 0, funrural_livre = " + std::to_string(static_cast<int>(c.funruralLivre)));
        lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
        // The stored price of 1 is a placeholder for the one typed below, which is what triggers
        // the calculation.
        lotes::preco(9001, 9001, "M", 9911, 10, 450, 450, 1, "valor_desconto_funrural = 5");
        TelaPesagem t(9001);
        t.edita(9001);
        t.digita("VALOR_UNITARIO", c.unitario);
        EXPECT_DOUBLE_EQ(t.de("TOTAL"), c.total) << c.unidade;
        EXPECT_DOUBLE_EQ(t.de("VALOR_DESCONTO_FUNRURAL"), c.funrural) << c.unidade << c.funruralLivre;
    }
    // The default rate is a setting of the installation.
    dataBase().execute("update orbek.config_orbek set aliquota_funrural_padrao = 1.5");
    lotes::limpaLotes();
    parametros("digita_funrural_ordem_compra = 1");
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 0");
    lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
    lotes::preco(9001, 9001, "M", 9911, 10, 450, 450, 1);
    TelaPesagem t(9001);
    t.edita(9001);
    t.digita("VALOR_UNITARIO", "300");
    // 1.5 % of 9000. The rate is put back to 2.3 by limpaPesagem when the test is torn down.
    EXPECT_DOUBLE_EQ(t.de("VALOR_DESCONTO_FUNRURAL"), 135);
}

TEST_F(PesagemTest, CarcassRowsWeighTheirOwnCarcassesInWeighingOrder) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
    // Two rows that differ in class: 9932 has three weighings, 9931 has none. Both carry 10 kg to
    // take off and a typification whose 5 % must not be applied to carcasses.
    lotes::preco(9001, 9001, "M", 9932, 3, 800, 800, 300,
                 "id_tipificacao_gado = 9904, id_qualidade_carcaca = 1, desconto_peso = 10");
    lotes::preco(9002, 9001, "M", 9931, 3, 600, 600, 300,
                 "id_tipificacao_gado = 9904, id_qualidade_carcaca = 1, desconto_peso = 10");
    // Stored out of key order on purpose: the first two as inserted would weigh 260 + 250, the
    // first two by key 250 + 280.
    carcaca(9103, 9001, 1, 130, 130, 9932, 9904);
    carcaca(9101, 9001, 1, 125, 125, 9932, 9904);
    carcaca(9102, 9001, 1, 140, 140, 9932, 9904);
    TelaPesagem t(9001);
    t.edita(9001);
    t.digita("QUANTIDADE_ACERTO", "2");
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 250 + 280 - 10);  // 9101 and 9102
    // Drops the typed heads before moving, so the first row is left as stored.
    t.precos().Cancel();
    t.edita(9002);  // a class without weighings
    t.digita("QUANTIDADE_ACERTO", "3");
    // No carcasses to weigh, so just the 10 kg remain, as a negative weight.
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), -10);
}

TEST_F(PesagemTest, TheTypificationLookupFillsTheRowOnLiveWeightOrders) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 0");
    lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
    lotes::preco(9001, 9001, "M", 9911, 10, 500, 500, 300);
    // The lookup form is a global shared by the screens; it is created once if no earlier test did
    // so and is not freed here.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    TelaPesagem t(9001);
    // The row is located but not put in edit: the lookup has to do that itself, as checked after
    // the click.
    ASSERT_TRUE(t.precos().Locate("ID_LOTE_ABATE_PRECO", db::Value(9001.0)));
    // Arranged before the click, because the lookup runs inside the button's handler and must be
    // answered from there.
    later([] {
        F_PesquisaGlobal5->Query.Locate("Código", db::Value(9904.0));
        F_PesquisaGlobal5->B_OK->Click();
    });
    ui::GridColumn* c = t->cxGrid1->columnByField(QStringLiteral("TIPIFICACAO"));
    ASSERT_EQ(c->kind, ui::GridColumn::Kind::Button);
    c->OnButtonClick(c);
    EXPECT_EQ(t.precos().State(), db::DataSetState::Edit);
    EXPECT_EQ(t.de("ID_TIPIFICACAO_GADO"), 9904);
    // The field shows the first three characters of "Lesão T".
    EXPECT_EQ(t.precos()["TIPIFICACAO"].asString(), u("Les").toStdString());
    EXPECT_EQ(t.de("DESCONTO"), 5);
    // The row has no applied discount, so the typification's 5 % counts: 500 - 25.
    EXPECT_DOUBLE_EQ(t.de("PESO_LIQUIDO"), 475);
    // Cancelled: nothing changes.
    later([] { F_PesquisaGlobal5->B_Cancela->Click(); });
    c->OnButtonClick(c);
    EXPECT_EQ(t.de("ID_TIPIFICACAO_GADO"), 9904);
}

TEST_F(PesagemTest, ReclassificationWritesEachRowToItsOwnCarcassWhateverTheGridOrder) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 3);
    carcaca(9102, 9001, 1, 150, 150, 9932, 9904, 1, 1);
    carcaca(9103, 9001, 1, 60, 60, 9931, 9904, 1, 0);  // no slaughter record: its row number
    // The dialog lists by slaughter sequence, then by key: 9102 has sequence 1, 9101 has 3, and
    // 9103, without a record, comes last.
    Reclassificacao r(9001);
    ASSERT_EQ(r.linhas().RecordCount(), 3);
    std::vector<std::string> ordem;
    // valueAt reads a row by position without moving the current one.
    for (int i = 0; i < 3; ++i) ordem.push_back(r.linhas().valueAt(i, r.linhas().FieldByName("ID_CARCACA_PESAGEM").index()).toString());
    EXPECT_EQ(ordem, (std::vector<std::string>{"9102", "9101", "9103"}));
    EXPECT_EQ(r.linhas()["Pesadas"].asFloat(), 3);
    EXPECT_TRUE(r.f->btnEncerrarLote->isEnabled());
    EXPECT_FALSE(r.f->cxGrid1->columnByField(QStringLiteral("DESC_TIPIFICACAO_B"))->visible());
    // The grid sorted by weight, heaviest first; the rows edited there.
    r.f->Q_Pesagens.Close();
    // The query's text is reused with another order clause, so rows come at 300, 200 and 120 kg:
    // 9102, 9101, 9103. Their positions do not follow the keys, and a confirmation that paired
    // rows with carcasses by position would write to the wrong ones.
    QString sql = QString::fromStdString(SqlPesagens());
    sql.replace(QStringLiteral("order by seq, c.id_carcaca_pesagem"), QStringLiteral("order by peso_total desc"));
    r.f->Q_Pesagens.SQL().setText(sql.toStdString());
    // The SQL was swapped on a closed query; AbrePesagens opens it again for the dialog's batch.
    r.f->AbrePesagens();
    EXPECT_EQ(r.linhas()["ID_CARCACA_PESAGEM"].asFloat(), 9102);
    r.escolhe(9101, "DESC_TIPIFICACAO_A", "Morto Viagem T");
    EXPECT_EQ(r.linhas().State(), db::DataSetState::Browse);  // posted at once
    r.escolhe(9103, "DESC_ESPECIE_A", "Vaca");
    r.escolhe(9103, "DESC_QUALIDADE_A", "Exportação");
    // Choosing a description also sets the code behind it, and the code is what the confirmation
    // writes.
    EXPECT_EQ(r.linhas()["ESPECIE_A"].asFloat(), 2);
    r.f->ConfirmaReclassificacao();
    // 9102 was not edited but is written too and marked as modified. 9103 at 120 kg leaves the
    // oxen's 9931 for 9941, because its species is now 2.
    EXPECT_EQ(texto("select string_agg(id_carcaca_pesagem || ':' || id_especie_gado || ':' || id_tipificacao_gado || ':' "
                    "|| id_qualidade_carcaca || ':' || id_classificacao_pesagem || ':' || modificado, ' ' "
                    "order by id_carcaca_pesagem) from orbek_pec.carcaca_pesagem where id_lote_abate = 9001"),
              "9101:1:9902:1:9931:1 9102:1:9904:1:9932:1 9103:2:9904:2:9941:1");
    // 9103 had no slaughter record and none is created for it.
    EXPECT_EQ(texto("select string_agg(id_carcaca_pesagem || ':' || id_tipificacao, ' ' order by id_carcaca_pesagem) "
                    "from orbek_pec.registro_abate where id_lote_abate = 9001"),
              "9101:9902 9102:9904");
    // Read again from the database afterwards.
    ASSERT_TRUE(r.linhas().Locate("ID_CARCACA_PESAGEM", db::Value(9103.0)));
    EXPECT_EQ(r.linhas()["DESC_CLASSIFICACAO"].asString(), "Vaca T");
    EXPECT_FALSE(r.linhas().UpdatesPending());
}

TEST_F(PesagemTest, ACarcassWithoutClassShowsTheMessageAndTheDialogReadsTheBatchAgain) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    // 700 + 800 is 1500 kg, above the oxen's highest bound of 999.
    carcaca(9102, 9001, 1, 700, 800, 9932, 9904, 1, 2);
    Reclassificacao r(9001);
    r.escolhe(9101, "DESC_TIPIFICACAO_A", "Morto Viagem T");
    ui::ScriptedDialogs dialogos;
    // guarded turns the refusal into the message a user would see and returns false.
    EXPECT_FALSE(ui::guarded(r.f, [&] { r.f->ConfirmaReclassificacao(); }));
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text, u("Atenção! Classificação Pesagem não localizada! Espécie: 1-Boi Peso: 1500 Empresa: 9"));
    // 9101 was edited correctly and has a class, yet it is not written either: the confirmation
    // goes through as a whole or not at all.
    EXPECT_EQ(numeroTela("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = 9001 and "
                         "(modificado = 1 or id_tipificacao_gado <> 9904)"),
              0);
    ASSERT_TRUE(r.linhas().Locate("ID_CARCACA_PESAGEM", db::Value(9101.0)));
    EXPECT_EQ(r.linhas()["TIPIFICACAO_A"].asFloat(), 9904);  // the edit is gone with the batch read again
}

TEST_F(PesagemTest, RequiredValuesAndTheLeaveQuestion) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    Reclassificacao r(9001);
    ui::ScriptedDialogs dialogos;
    // The dialog opens with its row already in edit, so the fields below can be set directly.
    ASSERT_EQ(r.linhas().State(), db::DataSetState::Edit);
    // The refusal comes while the value is being set, before any post, and the old species stays
    // in the field.
    EXPECT_FALSE(ui::guarded(r.f, [&] { r.linhas()["DESC_ESPECIE_A"].setAsString(""); }));
    EXPECT_EQ(dialogos.last().text, u(msg_pesagem::EspecieObrigatoria));
    EXPECT_EQ(r.linhas()["DESC_ESPECIE_A"].asString(), "Boi");
    // Hidden second half: not required.
    r.linhas()["DESC_TIPIFICACAO_B"].setAsString("");
    // A change not posted yet: asked; No stays, Yes drops it.
    r.linhas()["DESC_QUALIDADE_A"].setAsString(u("Exportação").toStdString());
    // The handler answers through this flag. It starts as true and is set to true again before the
    // second call, so that the refusal of the first does not carry over.
    bool pode = true;
    dialogos.answer(ui::mrNo);
    r.f->FormCloseQuery(r.f, pode);
    EXPECT_FALSE(pode);
    EXPECT_EQ(dialogos.last().text, u(msg_pesagem::SairSemSalvar));
    pode = true;
    dialogos.answer(ui::mrYes);
    r.f->FormCloseQuery(r.f, pode);
    EXPECT_TRUE(pode);
    // Yes cancelled the edit: the quality is the stored 1 again, not the 2 of "Exportação".
    EXPECT_EQ(r.linhas()["QUALIDADE_A"].asFloat(), 1);
    // Runs what the changes queued while the dialog still exists, before r frees it.
    QCoreApplication::processEvents();
}

TEST_F(PesagemTest, AClosedBatchIsNotClosedAgain) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    Reclassificacao r(9001);
    // The button reflects the batch as it was when loaded, so it stays enabled after the update
    // below. The command therefore has to check the stored state itself.
    EXPECT_TRUE(r.f->btnEncerrarLote->isEnabled());
    // Closed meanwhile: the stored closing stops the command.
    dataBase().execute("update orbek_pec.lote_abate set data_encerramento = date '2031-01-02', "
                       "usuario_encerramento = 'OUTRO' where id_lote_abate = 9001");
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    r.f->btnEncerrarLoteClick(r.f->btnEncerrarLote);
    // The question is asked first, and the closed batch is noticed after the Yes.
    ASSERT_EQ(dialogos.messages().size(), 2u);
    EXPECT_EQ(dialogos.messages()[0].text, u(msg_pesagem::EncerrarLote));
    EXPECT_EQ(dialogos.last().text, u("Atenção!\nEste Lote já foi encerrado."));
    EXPECT_EQ(dialogos.last().caption, u("Atenção"));
    // The earlier user's stamp is not overwritten.
    EXPECT_EQ(texto("select usuario_encerramento from orbek_pec.lote_abate where id_lote_abate = 9001"), "OUTRO");
    r.f->AbrePesagens();
    EXPECT_FALSE(r.f->btnEncerrarLote->isEnabled());
}

TEST_F(PesagemTest, ClosingWithoutDeadAnimalsClosesTheDialogsOwnBatch) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    // A second open batch on the same order, to show that the closing goes by the dialog's batch
    // and not by the order.
    lotes::loteLotes(9002, 9001, "", 2);
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    Reclassificacao r(9001);
    ui::ScriptedDialogs dialogos;
    // A No must leave both batches open; the same button is then pressed again and answered with
    // Yes. With informar_animais_mortos at 0 the question is the one step before closing.
    dialogos.answer(ui::mrNo);
    r.f->btnEncerrarLoteClick(r.f->btnEncerrarLote);
    EXPECT_EQ(texto("select count(*) from orbek_pec.lote_abate where data_encerramento is not null and "
                    "id_lote_abate in (9001, 9002)"),
              "0");
    dialogos.answer(ui::mrYes);
    r.f->btnEncerrarLoteClick(r.f->btnEncerrarLote);
    EXPECT_EQ(texto("select string_agg(id_lote_abate::text, ',') from orbek_pec.lote_abate where "
                    "data_encerramento is not null and id_lote_abate in (9001, 9002)"),
              "9001");
}

TEST_F(PesagemTest, DeadAnimalsAreAskedAndMustAgreeBeforeTheBatchCloses) {
    parametros("informar_animais_mortos = 1, tipificacao_mortos = 9902, tipificacao_sequestro = 9903");
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    lotes::curral(9001, 9001, 9001, 2);
    dataBase().execute("update orbek_pec.lote_abate_curral set quantidade_morto = 2 where id_lote_abate_curral = 9001");
    // The typification decides how a carcass is counted: 9902 twice for transport, 9903 once for
    // sequestration, while 9904 counts just among those weighed.
    carcaca(9101, 9001, 1, 100, 100, 9931, 9902, 1, 1);
    carcaca(9102, 9001, 1, 90, 90, 9931, 9902, 1, 2);
    carcaca(9103, 9001, 1, 120, 120, 9931, 9903, 1, 3);
    carcaca(9104, 9001, 1, 120, 120, 9931, 9904, 1, 4);
    Reclassificacao r(9001);
    ui::ScriptedDialogs dialogos;
    // Preset: 2 dead in transport (the pens'), 1 in sequestration, 4 weighed of 4 received (2 alive, 2
    // dead). A sequestration count that disagrees is refused; the right one is saved and the batch closed.
    double viagem = -1, sequestro = -1, pesadas = -1, pesoViagem = -1;
    // The hook has to be in place before the button is pressed, since the dialog opens and
    // finishes within that click.
    whenShown(QStringLiteral("F_LoteAbateQuantidadeMortos"), [&](QWidget* w) {
        auto* m = static_cast<TF_LoteAbateQuantidadeMortos*>(w);
        viagem = m->Q_LoteAbate["QTDE_MORTOS_VIAGEM"].asFloat();
        sequestro = m->Q_LoteAbate["QTDE_MORTOS_SEQUESTRO"].asFloat();
        pesadas = m->Q_LoteAbate["QTDE_PESADAS"].asFloat();
        pesoViagem = m->Q_LoteAbate["PESO_MORTOS_VIAGEM"].asFloat();
        m->Q_LoteAbate["QTDE_MORTOS_SEQUESTRO"].setAsFloat(0);  // disagrees with the weighings
        // guarded absorbs the refusal, so the dialog stays open for a second try with the right
        // count.
        ui::guarded(m, [m] { m->B_Grava->Click(); });
        m->Q_LoteAbate["QTDE_MORTOS_SEQUESTRO"].setAsFloat(1);
        ui::guarded(m, [m] { m->B_Grava->Click(); });
    });
    dialogos.answer(ui::mrYes);
    r.f->btnEncerrarLoteClick(r.f->btnEncerrarLote);
    // These start at -1, so the checks also prove that the dialog was shown.
    EXPECT_EQ(viagem, 2);
    EXPECT_EQ(sequestro, 1);
    EXPECT_EQ(pesadas, 4);
    // Both halves of the two carcasses dead in transport: 200 + 180.
    EXPECT_EQ(pesoViagem, 380);
    EXPECT_TRUE(dialogos.texts().contains(u(msg_pesagem::SequestroNaoConfere)));
    EXPECT_EQ(texto("select qtde_mortos_viagem || '/' || qtde_mortos_sequestro || '/' || "
                    "(data_encerramento is not null) from orbek_pec.lote_abate where id_lote_abate = 9001"),
              "2/1/true");
}

TEST_F(PesagemTest, RefusedDeadCountsLeaveTheBatchOpen) {
    parametros("informar_animais_mortos = 1, tipificacao_mortos = 9902, tipificacao_sequestro = 9903");
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    // No carcass carries a dead-animal typification here, so the counts agree at zero and the
    // limit of head received is what refuses.
    lotes::curral(9001, 9001, 9001, 1);  // one head received, two weighed
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    carcaca(9102, 9001, 1, 90, 90, 9931, 9904, 1, 2);
    Reclassificacao r(9001);
    ui::ScriptedDialogs dialogos;
    int confirmado = -1;
    whenShown(QStringLiteral("F_LoteAbateQuantidadeMortos"), [&](QWidget* w) {
        auto* m = static_cast<TF_LoteAbateQuantidadeMortos*>(w);
        ui::guarded(m, [m] { m->B_Grava->Click(); });
        // Read after the refused save: 0 tells the caller that nothing was confirmed, and the
        // batch must stay open.
        confirmado = m->vConfirmado;
        // The edit is dropped before leaving, so the refused counts do not go out with the exit
        // button.
        m->Q_LoteAbate.Cancel();
        ui::guarded(m, [m] { m->B_Sair->Click(); });
    });
    dialogos.answer(ui::mrYes);
    r.f->btnEncerrarLoteClick(r.f->btnEncerrarLote);
    EXPECT_EQ(confirmado, 0);
    EXPECT_TRUE(dialogos.texts().contains(
        u("\"Operação não permitida! Quantidade de animais Pesadas(2) ultrapassou a quantidade Recebida(1)!")));
    // The missing count is shown as a dash by the coalesce; without it the null would swallow the
    // whole text. A boolean joined to text reads true, not t.
    EXPECT_EQ(texto("select (data_encerramento is null) || '/' || coalesce(qtde_mortos_viagem::text, '-') "
                    "from orbek_pec.lote_abate where id_lote_abate = 9001"),
              "true/-");
}

TEST_F(PesagemTest, AlterarClassificacaoOpensTheDialogOnTheFocusedBatchAndReadsThePricesAgain) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)");
    lotes::preco(9001, 9001, "M", 9931, 1, 200, 200, 300);
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    TelaPesagem t(9001);
    double lote = 0;
    int linhas = -1;
    // The hook notes what the dialog received and closes it at once, which lets the click return.
    whenShown(QStringLiteral("F_ReclassificacaoPesagens"), [&](QWidget* w) {
        auto* f = static_cast<TF_ReclassificacaoPesagens*>(w);
        lote = f->id_lote_abate;
        linhas = f->Q_Pesagens.RecordCount();
        f->Close();
    });
    // Changed behind the screen's back after its prices were loaded, so 222 can appear below just
    // through a new read once the dialog closes.
    dataBase().execute("update orbek_pec.lote_abate_preco set peso = 222 where id_lote_abate_preco = 9001");
    t->btnAlterarClassificacao->Click();
    EXPECT_EQ(lote, 9001);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(t.de("PESO"), 222);
}
