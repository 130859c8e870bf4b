// The advances and payee-accounts tabs of the order detail screen with their dialogs: the record
// buttons by situation, saving an advance (checks, register question, supplier record, all in one
// unit), deleting one with a paid title, the proposals on leaving the type, the title command, the
// receipt, and saving a payee account.
#include "tests/purchasing/adiantamento/adiantamento_fixture.h"
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include "platform/db/errors.h"
#include "purchasing/u_ordem_compra_adiantamento.h"
#include "purchasing/u_ordem_compra_conta_favorecido.h"
#include "purchasing/u_r_adiantamento_recibo.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace orbek;
using namespace orbek::test;

namespace orbek::test {

// The SQL literals in these tests spell this key out as 9611, so changing the constant means
// changing them too.
constexpr double kOrdemTela = 9611;

// Both hooks call the base class first and then clear the advances. Clearing in SetUp as well lets
// a test count from zero even when an earlier run stopped before its TearDown.
struct TelaAdiantamentoTest : DetalheTest {
    void SetUp() override {
        DetalheTest::SetUp();
        limpaAdiantamentos();
    }
    void TearDown() override {
        DetalheTest::TearDown();
        limpaAdiantamentos();
    }
    // A new advance typed in the dialog (as NovoRegistro leaves it) with the rancher's account.
    static TF_OrdemCompraAdiantamento& novo(Detalhe& d, const char* agencia = "0001", const char* conta = "1111",
                                            double banco = 1) {
        // Each call returns the one dialog the screen owns, so tests that call this again can drop
        // the result and keep using their first reference. The record stays in insert state, and
        // the caller may still change fields before B_GravaClick.
        TF_OrdemCompraAdiantamento& a = *d->F_OrdemCompraAdiantamento;
        // The dialog works on the dataset it is given here. These tests call its handlers without
        // opening it, so the link has to be made by hand.
        a.MainTable = &d->Q_Adiantamento;
        d->Q_Adiantamento.Append();
        db::Query& q = d->Q_Adiantamento;
        // Fields not set below, such as the payee name and document, keep what Append gave them,
        // and the tests read those values as defaults.
        q["Valor"].setAsFloat(1500);
        q["Tipo"].setAsString("COMPRA");
        q["Banco"].setAsFloat(banco);
        q["Agência"].setAsString(agencia);
        q["Conta Corrente"].setAsString(conta);
        return a;
    }
    // Limited to the test order, so tests can compare it with absolute numbers.
    static int adiantamentos() { return conta("select count(*) from orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado = 9611"); }
    // Counts the whole register, including accounts that were there before the test, so compare it
    // with a count taken beforehand and not with a fixed number.
    static int registros() { return conta("select count(*) from orbek_fin.conta_corrente_entidade"); }
};

TEST_F(TelaAdiantamentoTest, RecordButtonsFollowTheSituation) {
    // One row of the table: the order's situation, the value of the approval parameter, and
    // whether the three record buttons should be enabled.
    struct Caso {
        const char* situacao;
        double aprovacao;
        bool registro;
    };
    // PE is editable with approval on. AP is locked with approval 1 but editable with approval 0,
    // so the parameter decides there. RE and CA stay locked even with approval 0.
    for (const Caso& c : {Caso{"PE", 1, true}, Caso{"AP", 1, false}, Caso{"AP", 0, true}, Caso{"RE", 0, false},
                          Caso{"CA", 0, false}}) {
        // Every pass inserts the order under the same key, so the previous one must go first. The
        // parameter is also written before the screen is built and shown.
        limpaOrdens();
        parametros("aprovacao_ordem_compra = " + std::to_string(static_cast<int>(c.aprovacao)));
        insereOrdem(kOrdemTela, c.situacao, data(2031, 3, 15));
        Detalhe d(kOrdemTela);
        d.mostra();  // the screen's parameters are read at show
        d->Ativa_Adiantamento();
        // The text after the check names the failing case, for example "AP1" for situation AP with
        // approval 1.
        for (ui::SpeedButton* b : {d->SpeedButton18, d->SpeedButton19, d->SpeedButton20})
            EXPECT_EQ(b->isEnabled(), c.registro) << c.situacao << c.aprovacao;
        // Title and receipt need an advance.
        EXPECT_FALSE(d->SpeedButton7->isEnabled());
        EXPECT_FALSE(d->SpeedButton8->isEnabled());
    }
    // The last pass left the order as CA, so what follows also shows that title and receipt depend
    // on there being an advance, not on the record buttons being enabled. Only the first advance
    // is deducted from the settlement, hence 100 + 50 = 150 in total but 100 in TOTAL SIM.
    dataBase().execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
                       "valor, codigo_banco, deduz_acerto_final) values (96111, 9611, 100, 1, 1), (96112, 9611, 50, 1, 0)");
    Detalhe d(kOrdemTela);
    d->Ativa_Adiantamento();
    EXPECT_TRUE(d->SpeedButton7->isEnabled());
    EXPECT_TRUE(d->SpeedButton8->isEnabled());
    EXPECT_EQ(d->SpeedButton7->hint(), QStringLiteral("Gera Título"));
    EXPECT_EQ(d->Q_Total_Adiantamento["Valor Total"].asFloat(), 150);
    EXPECT_EQ(d->Q_Total_Adiantamento["TOTAL SIM"].asFloat(), 100);
}

TEST_F(TelaAdiantamentoTest, NewAdvanceAsksOnceAndNoLeavesTheRegister) {
    insereOrdem(kOrdemTela, "PE", data(2031, 3, 15));
    Detalhe d(kOrdemTela);
    d->Ativa_Adiantamento();
    const int antes = registros();
    ui::ScriptedDialogs script;
    // The answer has to be queued before the save, because the question comes up inside
    // B_GravaClick. Comparing the full list of texts afterwards proves that exactly one box
    // appeared.
    script.answer(ui::mrNo);
    TF_OrdemCompraAdiantamento& a = novo(d, "0009", "9999");
    // The defaults of a new advance.
    EXPECT_EQ(d->Q_Adiantamento["Favorecido"].asString(), "Rancheiro Um");
    EXPECT_EQ(d->Q_Adiantamento["CNPJ_CPF_FAVORECIDO"].asString(), "1234567890");
    EXPECT_EQ(d->Q_Adiantamento["CODIGO_EMPRESA_LOCAL"].asFloat(), 9);
    a.B_GravaClick(nullptr);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Deseja incluir no cadastro de contas correntes?")});
    EXPECT_EQ(adiantamentos(), 1);
    EXPECT_EQ(registros(), antes);
    // The helper sets none of these three columns. In SQL a null in any of them makes the whole
    // concatenation null, so one comparison covers all three defaults.
    EXPECT_EQ(texto("select deduz_acerto_final || '/' || tipo_conta || '/' || tipo_pessoa_favorecido from "
                    "orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado = 9611"),
              "1/1/J");

    // Yes registers the account, active, for the advance's type; a known account asks nothing.
    script.answer(ui::mrYes);
    // Another unregistered account, so the question comes again. The type is changed to FRETE to
    // show that the register row takes its type from the advance and not from a fixed value.
    novo(d, "0008", "8888");
    d->Q_Adiantamento["Tipo"].setAsString("FRETE");
    a.B_GravaClick(nullptr);
    EXPECT_EQ(registros(), antes + 1);
    EXPECT_EQ(texto("select ativa || '/' || tipo || '/' || nome from orbek_fin.conta_corrente_entidade "
                    "where id_entidade = 9001 and conta = '8888'"),
              "1/FRETE/Rancheiro Um");
    // The script keeps the boxes of the earlier saves, so silence is shown by an unchanged count,
    // not by an empty list.
    const int caixas = static_cast<int>(script.messages().size());
    novo(d, "0001", "1111");
    a.B_GravaClick(nullptr);
    EXPECT_EQ(static_cast<int>(script.messages().size()), caixas);
    EXPECT_EQ(registros(), antes + 1);
    // Three advances: one saved after No, one after Yes, and one with the known account. The
    // answer affects the register only and never stops the advance.
    EXPECT_EQ(adiantamentos(), 3);
    // Unticked "Atualizar Conta no Cadastro do Fornecedor": the account's person type stays ("J" typed).
    EXPECT_EQ(texto("select tipo_pessoa_favorecido from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade = 9101"),
              "F");
}

TEST_F(TelaAdiantamentoTest, RefusedSavesWriteNothing) {
    // Rancher 9002 has a supplier record; the dialog asks to update it.
    insereOrdem(kOrdemTela, "PE", data(2031, 3, 15), kLinha, "id_entidade_proprietario = 9002");
    // A settlement that is not cancelled and holds an advance value of 10 is what blocks the save.
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento) "
                       "values (96111, 9611, 0, 10)");
    Detalhe d(kOrdemTela);
    d->Ativa_Adiantamento();
    ui::ScriptedDialogs script;
    TF_OrdemCompraAdiantamento& a = novo(d, "0100", "1000");
    d->Q_Adiantamento["CNPJ_CPF_FAVORECIDO"].setAsString("12345678000195");
    // With the box ticked, the save would also write the supplier record. The null bank code
    // checked below shows that the refusal left that part unwritten too.
    a.ChkBxIncluirContaCorrenteEntidade->setChecked(true);
    // A try block is used because the message text is compared as well as the exception type.
    try {
        a.B_GravaClick(nullptr);
        FAIL() << "saved with a settlement holding advances";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra "
                                         "para incluir ou modificar Adiantamento(s)! ");
    }
    EXPECT_EQ(adiantamentos(), 0);
    EXPECT_EQ(texto("select coalesce(codigo_banco::text, '<nulo>') from orbek_mat.fornecedor where codigo_fornecedor = 9901"),
              "<nulo>");
    EXPECT_NE(d->Q_Adiantamento.State(), db::DataSetState::Browse);  // the typed values stay
    EXPECT_EQ(d->Q_Adiantamento["Agência"].asString(), "0100");
    // The refused record is still being edited. Cancel ends the edit and CancelUpdates drops
    // pending changes, so the next novo starts without it.
    d->Q_Adiantamento.Cancel();
    d->Q_Adiantamento.CancelUpdates();

    // An inactive account of the register is refused before anything else.
    dataBase().execute("delete from orbek_pec.acerto where id_acerto = 96111");
    // Account 9201 is the register row matching agency 0100 and account 1000, the pair typed in
    // this test.
    dataBase().execute("update orbek_fin.conta_corrente_entidade set ativa = 0 where id_conta_corrente_entidade = 9201");
    novo(d, "0100", "1000");
    // This refusal arrives as a message box and the click returns normally, unlike the settlement
    // refusal, which throws. That is why the script's last box is checked here.
    a.B_GravaClick(nullptr);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                                                    "Fornecedor! Não pode ser utilizada, por favor verifique."));
    EXPECT_EQ(script.last().caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(adiantamentos(), 0);
    d->Q_Adiantamento.Cancel();
    d->Q_Adiantamento.CancelUpdates();

    // With the account active, the rancher's own account reaches the supplier record with the advance.
    dataBase().execute("update orbek_fin.conta_corrente_entidade set ativa = 1 where id_conta_corrente_entidade = 9201");
    // By now the settlement is gone and the account active, so both causes of refusal are removed.
    // The account is already registered, so no answer is queued.
    novo(d, "0100", "1000");
    d->Q_Adiantamento["CNPJ_CPF_FAVORECIDO"].setAsString("12345678000195");
    a.ChkBxIncluirContaCorrenteEntidade->setChecked(true);
    a.B_GravaClick(nullptr);
    EXPECT_EQ(adiantamentos(), 1);
    EXPECT_EQ(texto("select codigo_banco || '/' || codigo_agencia || '/' || conta_corrente_fornecedor "
                    "from orbek_mat.fornecedor where codigo_fornecedor = 9901"),
              "1/0100/1000");
}

TEST_F(TelaAdiantamentoTest, ICMSWithoutAgencyGetsTheICMSMessage) {
    insereOrdem(kOrdemTela, "PE", data(2031, 3, 15));
    Detalhe d(kOrdemTela);
    d->Ativa_Adiantamento();
    ui::ScriptedDialogs script;
    TF_OrdemCompraAdiantamento& a = novo(d, "", "1111");
    d->Q_Adiantamento["Tipo"].setAsString("ICMS COMPRA");
    // Makes the agency null instead of an empty string. Bank and account stay filled, so the
    // agency alone triggers the message.
    d->Q_Adiantamento["Agência"].clear();
    try {
        a.B_GravaClick(nullptr);
        FAIL() << "saved without agency";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()),
                  "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ");
    }
    EXPECT_EQ(adiantamentos(), 0);
    d->Q_Adiantamento.Cancel();
    d->Q_Adiantamento.CancelUpdates();
}

TEST_F(TelaAdiantamentoTest, LeavingTheTypeProposesPayeeAndICMS) {
    insereOrdem(kOrdemTela, "PE", data(2031, 3, 15), kLinha, "valor_icms = 321.45");
    // The parameter is stored before the screen is built, so the dialog can propose it as the
    // accounting code.
    parametros("empenho_adiantamento_icms = '110502'");
    Detalhe d(kOrdemTela);
    d->Ativa_Adiantamento();
    TF_OrdemCompraAdiantamento& a = *d->F_OrdemCompraAdiantamento;
    a.MainTable = &d->Q_Adiantamento;
    db::Query& q = d->Q_Adiantamento;
    // The record is appended by hand because novo would fill in the value and the account, and
    // filled fields suppress the proposals tested here.
    q.Append();
    // A new advance starts with the rancher's name as payee, and a filled payee is kept. It must
    // be emptied for the account of the type to be proposed.
    q["Favorecido"].clear();
    q["Tipo"].setAsString("COMPRA");
    a.DBComboBox1Exit(nullptr);
    // The first account of the type in key order (9101, not 9103).
    EXPECT_EQ(q["Favorecido"].asString(), "Conta Um");
    EXPECT_EQ(q["Conta Corrente"].asString(), "1111");
    // The payee is proposed for COMPRA, but the value is not; that belongs to the ICMS type.
    EXPECT_TRUE(q["Valor"].isNull());
    // "ICMS COMPRA" without value: the order's ICMS and the ICMS accounting code.
    q["Tipo"].setAsString("ICMS COMPRA");
    a.DBComboBox1Exit(nullptr);
    EXPECT_DOUBLE_EQ(q["Valor"].asFloat(), 321.45);
    EXPECT_EQ(q["CODIGO_EMPENHO"].asFloat(), 110502);
    EXPECT_EQ(q["Conta Corrente"].asString(), "1111");  // payee already filled: kept
    // With a value typed nothing is proposed.
    q["Valor"].setAsFloat(10);
    // The type is still ICMS COMPRA, so the value of 10 is the only reason the emptied accounting
    // code stays null.
    q["CODIGO_EMPENHO"].clear();
    a.DBComboBox1Exit(nullptr);
    EXPECT_EQ(q["Valor"].asFloat(), 10);
    EXPECT_TRUE(q["CODIGO_EMPENHO"].isNull());
    // No account of the type: the payee fields are cleared.
    q["Favorecido"].clear();
    // The payee from the earlier step would otherwise be kept, and the lookup for the new type
    // would not show.
    q["Banco"].clear();
    q["Agência"].clear();
    q["Conta Corrente"].clear();
    q["Tipo"].setAsString("GTA");
    a.DBComboBox1Exit(nullptr);
    EXPECT_TRUE(q["Favorecido"].isNull());
    EXPECT_TRUE(q["Banco"].isNull());
    q.Cancel();
}

TEST_F(TelaAdiantamentoTest, DeletingAndTitles) {
    insereOrdem(kOrdemTela, "PE", data(2031, 3, 15));
    // The filled data_baixa is what makes this title a paid one.
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor, data_baixa) "
                       "values (9711, 9, 100, date '2031-03-02')");
    // Advance 96111 carries the paid title and 96112 has none, so moving between the two records
    // switches the button between "Modifica Título" and "Gera Título".
    dataBase().execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
                       "valor, codigo_banco, sequencial_titulo_pagar, sequencial_especie_titulo, data_pagamento) "
                       "values (96111, 9611, 100, 1, 9711, 904, date '2031-03-01'), "
                       "(96112, 9611, 50, 1, null, 904, date '2031-03-02')");
    Detalhe d(kOrdemTela);
    d->Ativa_Adiantamento();
    ui::ScriptedDialogs script;
    // The advance with a paid title stays, its key named.
    ASSERT_EQ(d->Q_Adiantamento["ID_ADIANTAMENTO_COMPRA_GADO"].asFloat(), 96111);
    EXPECT_EQ(d->SpeedButton7->hint(), QStringLiteral("Modifica Título"));
    // The refusal comes after the confirmation, so a Yes is needed to reach it.
    script.answer(ui::mrYes);
    EXPECT_THROW(d->SpeedButton20->Click(), Refusal);
    EXPECT_EQ(script.last().text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(adiantamentos(), 2);

    // A species the login may not use stops "Gera Título" before anything is created.
    d->Q_Adiantamento.Next();
    EXPECT_EQ(d->SpeedButton7->hint(), QStringLiteral("Gera Título"));
    // The user has already been told by the message box, so the click ends in SilentAbort and not
    // in a Refusal with its own text.
    EXPECT_THROW(d->SpeedButton7->Click(), SilentAbort);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    // An allowed species opens the title screen with the advance's value read-only; leaving it
    // without saving writes nothing and the advance stays without title.
    dataBase().execute("update orbek_pec.adiantamento_compra_gado set sequencial_especie_titulo = 903 "
                       "where id_adiantamento_compra_gado = 96112");
    // The species was changed directly in the database, so the tab is loaded again to see it. Last
    // then returns to 96112.
    d->Ativa_Adiantamento();
    d->Q_Adiantamento.Last();
    const int titulos = conta("select count(*) from orbek_fin.titulo_pagar");
    bool aberta = false, valorSomenteLeitura = false;
    // Queued before the click because it has to run while the title screen is open, to inspect and
    // close it. If the screen never opens, both flags stay false and the checks fail.
    later([&] {
        if (TF_Titulo_Pagar_Detalhe* t = F_Titulo_Pagar_Detalhe) {
            aberta = t->isVisible();
            valorSomenteLeitura = t->DBEdit7->isReadOnly();
            if (t->isVisible()) t->Close();
        }
    });
    // Taken before the No is queued. An equal count after the click means the answer was used, so
    // the question about altered data did appear.
    const int respostas = script.pendingAnswers();
    script.answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?": no
    d->SpeedButton7->Click();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(valorSomenteLeitura);
    EXPECT_EQ(script.pendingAnswers(), respostas);
    EXPECT_EQ(conta("select count(*) from orbek_fin.titulo_pagar"), titulos);
    EXPECT_EQ(texto("select sequencial_titulo_pagar from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = 96112"),
              "<nulo>");

    // The advance without title is deleted after the question.
    script.answer(ui::mrYes);
    d->SpeedButton20->Click();
    EXPECT_EQ(adiantamentos(), 1);
}

TEST(ReciboAdiantamento, BothCopiesCarryTheWordsInCapitals) {
    DadosReciboAdiantamento r;
    r.Empresa = QString::fromUtf8("Frigorífico Teste");
    r.Valor = 2500.75;
    r.Pecuarista = QStringLiteral("Rancheiro Um");
    TF_RAdiantamentoRecibo recibo(r);
    const auto doc = recibo.QuickRep1.generate();
    // An assertion, since the text of page 0 is read next and both copies must fit on that single
    // page.
    ASSERT_EQ(doc->pageCount(), 1);
    // The declaration keeps "R$" and the amount on one line (a no-break space between them).
    const QString tudo = doc->pageTexts(0).join(QLatin1Char('\n')).replace(QChar(0x00A0), QLatin1Char(' '));
    // 2500.75 written out in words, found once per copy. The amount in figures is expected four
    // times across the two copies.
    const QString palavras = QStringLiteral("(DOIS MIL E QUINHENTOS REAIS E SETENTA E CINCO CENTAVOS)");
    EXPECT_EQ(tudo.count(palavras), 2);
    EXPECT_EQ(tudo.count(QStringLiteral("R$ 2.500,75")), 4);
    EXPECT_TRUE(tudo.contains(QString::fromUtf8("1ª Via")));
    EXPECT_TRUE(tudo.contains(QString::fromUtf8("2ª Via")));
    EXPECT_EQ(tudo.count(QString::fromUtf8("Cópia")), 1);
}

TEST_F(TelaAdiantamentoTest, PayeeAccountDialogRefusesInactiveAndLinksExisting) {
    insereOrdem(kOrdemTela, "PE", data(2031, 3, 15));
    Detalhe d(kOrdemTela);
    d->AbreContasBancarias();
    auto* dialogo = ui::create<TF_OrdemCompraContaFavorecido>(d.tela);
    // Frees the dialog however the test ends, including on a failed assertion or an exception. It
    // is declared after the screen and is therefore destroyed before it, so the dialog goes while
    // its parent still exists.
    struct Libera {
        TF_OrdemCompraContaFavorecido* f;
        ~Libera() { f->Free(); }
    } libera{dialogo};
    db::Query& q = d->Q_AcertoContasBancarias;
    // Types one payee account into the screen's dataset. The key is always 96121, which works
    // because each rejected entry is cancelled before the next one is appended.
    auto entrada = [&](double banco, const char* agencia, const char* conta) {
        q.Append();
        q["id_acerto_conta_bancaria"].setAsFloat(96121);
        q["id_ordem_compra_gado"].setAsFloat(kOrdemTela);
        q["favorecido"].setAsString("Rancheiro Um");
        q["codigo_banco"].setAsFloat(banco);
        q["agencia"].setAsString(agencia);
        q["conta"].setAsString(conta);
        q["tipo_conta"].setAsFloat(1);
        q["tipo_pessoa_favorecido"].setAsString("F");
    };
    ui::ScriptedDialogs script;
    const int antes = registros();
    // Bank code 0 or empty: the bank exit refuses it.
    for (double banco : {0.0, -1.0}) {
        entrada(banco, "0001", "1111");
        if (banco < 0) q["codigo_banco"].clear();
        dialogo->DBEdit3Exit(nullptr);
        EXPECT_EQ(script.last().text, QString::fromUtf8("Este Banco não existe!"));
        q.Cancel();
    }
    // Bank 237, agency 0002, account 2222 is registered but inactive. The refusal is a message
    // box, and the count of zero shows that nothing was stored.
    entrada(237, "0002", "2222");
    dialogo->B_GravaClick(nullptr);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                                                    "Fornecedor! Não pode ser utilizada, por favor verifique."));
    EXPECT_EQ(conta("select count(*) from orbek_pec.acerto_conta_bancaria where id_ordem_compra_gado = 9611"), 0);
    q.Cancel();
    // This account is already registered as 9101, so the saved row links to that key and the
    // register does not grow.
    entrada(1, "0001", "1111");
    dialogo->B_GravaClick(nullptr);
    EXPECT_EQ(texto("select id_conta_corrente_entidade from orbek_pec.acerto_conta_bancaria where id_ordem_compra_gado = 9611"),
              "9101");
    EXPECT_EQ(registros(), antes);
    // Reopening reads the stored row back, now with the description of the account type: 1 shows
    // as "Corrente".
    d->AbreContasBancarias();
    EXPECT_EQ(q["favorecido"].asString(), "Rancheiro Um");
    EXPECT_EQ(q["descricao_tipo_conta"].asString(), "Corrente");
    // Removing asks first and keeps the register account.
    script.answer(ui::mrYes);
    d->btn_ExcluiContaBancaria->Click();
    EXPECT_EQ(script.last().text, QString::fromUtf8("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"));
    EXPECT_EQ(conta("select count(*) from orbek_pec.acerto_conta_bancaria where id_ordem_compra_gado = 9611"), 0);
    EXPECT_EQ(registros(), antes);
}

} // namespace orbek::test
