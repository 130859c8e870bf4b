// On the demo data, as a buyer works: the list's "Novo" opens the detail screen on a new order,
// the buyer fills it and saves; the list shows it; "Altera" opens it again with what was saved.
#include "detalhe_fixture.h"

#include "platform/ui/clock.h"

using namespace orbek;
using namespace orbek::test;


TEST(DetalheDemo, ABuyerCreatesAnOrderSavesItAndSeesItWhenReopening) {
    dataBase();
    RoutedErrors erros;
    TF_OrdemCompra* lista = ui::create<TF_OrdemCompra>(nullptr);
    F_OrdemCompra = lista;
    lista->Show();
    escolheLinha(*lista, 1);
    const int antes = lista->MainTable.RecordCount();

    double numero = 0;
    QString legenda;
    bool mostrada = false;
    later([&] {
        TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
        ASSERT_NE(d, nullptr);
        mostrada = d->isVisible();
        legenda = d->Caption();
        db::Query& o = *d->MainTable;
        EXPECT_EQ(o.State(), db::DataSetState::Insert);
        numero = o["Número Ordem Compra"].asFloat();
        cabecalhoDemo(o);
        o["Observação"].setAsString("Lote de boi gordo, embarque pela manhã");
        ui::guarded(d->B_Grava, [d] { d->B_Grava->Click(); });
        if (d->isVisible()) d->Close();
    });
    lista->B_Novo->Click();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(legenda, QString::fromUtf8("Detalhe das Ordens de Compra de Matéria Prima"));
    EXPECT_TRUE(erros.messages.empty()) << (erros.messages.empty() ? "" : erros.messages.front());
    ASSERT_GT(numero, 0);
    EXPECT_EQ(F_OrdemCompraDetalhe.data(), nullptr);  // released
    EXPECT_EQ(texto("select observacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1", {numero}),
              "Lote de boi gordo, embarque pela manhã");
    EXPECT_EQ(lista->MainTable.RecordCount(), antes + 1);

    // Reopened from the list, the order shows as saved.
    ASSERT_TRUE(lista->MainTable.Locate("Número Ordem Compra", {db::Value(numero)}));
    std::string observacao, pecuarista, situacao;
    later([&] {
        TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
        ASSERT_NE(d, nullptr);
        observacao = d->DBMemoObservacao->Text().toStdString();
        pecuarista = d->DBEdit2->Text().toStdString();
        situacao = d->MainTable->FieldByName("Situação").asString();
        d->B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(observacao, "Lote de boi gordo, embarque pela manhã");
    EXPECT_EQ(pecuarista, "501");
    EXPECT_EQ(situacao, "PE");
    EXPECT_TRUE(erros.messages.empty()) << (erros.messages.empty() ? "" : erros.messages.front());

    dataBase().execute("delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1", {numero});
    lista->Free();
}

// A code the rancher's exit refuses does not trap the buyer: leaving shows the refusal, then the
// question; No drops the new order, and the list shows its stored orders again.
TEST(DetalheDemo, ARefusedCodeThenSairLeavesNoNewOrder) {
    dataBase();
    TF_OrdemCompra* lista = ui::create<TF_OrdemCompra>(nullptr);
    F_OrdemCompra = lista;
    lista->Show();
    escolheLinha(*lista, 1);
    const std::vector<double> antes = numeros(lista->MainTable);
    const std::string gravadas = texto("select count(*) from orbek_pec.ordem_compra_gado");

    for (const bool botaoFechar : {false, true}) {
        SCOPED_TRACE(botaoFechar ? "window close button" : "Sair");
        ui::ScriptedDialogs script;
        script.answer(ui::mrOk).answer(ui::mrNo);
        bool preso = false;
        later([&] {
            TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
            ASSERT_NE(d, nullptr);
            showActive(d);
            d->setActiveControl(d->DBEdit2);
            QTest::keyClicks(d->DBEdit2, QStringLiteral("99999"));
            if (botaoFechar) d->close();
            else d->B_Sair->Click();
            // Still open after that: a trapped user; the test ends the showing without questions.
            later([&preso, aberto = QPointer<TF_OrdemCompraDetalhe>(d)] {
                if (!aberto || !aberto->isVisible()) return;
                preso = true;
                aberto->OnClose = nullptr;
                aberto->setModalResult(ui::mrCancel);
            });
        });
        lista->B_Novo->Click();
        EXPECT_FALSE(preso);
        ASSERT_EQ(script.messages().size(), 2u) << script.texts().join(" | ").toStdString() << " trapped " << preso;
        EXPECT_EQ(script.messages()[0].type, ui::MsgType::Error);
        EXPECT_TRUE(script.messages()[0].text.contains(QString::fromUtf8("Pecuarista")));
        EXPECT_EQ(script.messages()[1].text, QString::fromUtf8("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(lista->MainTable.State(), db::DataSetState::Browse);
        EXPECT_FALSE(lista->MainTable.UpdatesPending());
        EXPECT_EQ(numeros(lista->MainTable), antes);
        EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado"), gravadas);
    }
    lista->Free();
}

// A login without the update right opens an order read-only: the buttons that would change it are
// disabled and its fields take no typing.
TEST(DetalheDemo, AReadOnlyLoginsFieldsTakeNoTyping) {
    dataBase().execute("insert into orbek.direito_usuario (username, no_insert, no_update, no_delete) "
                       "values (upper(session_user), 1, 1, 1) on conflict (username) do update set "
                       "no_insert = 1, no_update = 1, no_delete = 1");
    TF_OrdemCompra* lista = ui::create<TF_OrdemCompra>(nullptr);
    F_OrdemCompra = lista;
    lista->Show();
    escolheLinha(*lista, 1);
    ASSERT_FALSE(lista->MainTable.IsEmpty());
    EXPECT_FALSE(lista->B_Novo->isEnabled());
    EXPECT_TRUE(lista->B_Altera->isEnabled());  // it opens the order read-only
    const std::string observacao = lista->MainTable["Observação"].asString();
    QString memo, codigo;
    bool gravaHabilitado = true;
    later([&] {
        TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
        ASSERT_NE(d, nullptr);
        showActive(d);
        gravaHabilitado = d->B_Grava->isEnabled();
        d->setActiveControl(d->DBMemoObservacao);
        QTest::keyClicks(d->DBMemoObservacao, QStringLiteral("xyz"));
        memo = d->DBMemoObservacao->Text();
        d->setActiveControl(d->DBEdit7);
        QTest::keyClicks(d->DBEdit7, QStringLiteral("99"));
        codigo = d->DBEdit7->Text();
        d->B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_FALSE(gravaHabilitado);
    EXPECT_EQ(memo.toStdString(), observacao);
    EXPECT_FALSE(codigo.contains(QStringLiteral("99"))) << codigo.toStdString();
    EXPECT_EQ(lista->MainTable.State(), db::DataSetState::Browse);
    lista->Free();
    dataBase().execute("delete from orbek.direito_usuario where username = upper(session_user)");
}
