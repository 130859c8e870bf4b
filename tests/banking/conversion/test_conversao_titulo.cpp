// The payable-title conversion list and record screens on the host's session (the demo buyer, a
// plain login) with the library frame loaded: the key list, the record lock, the list's rows and
// delete, and the add, removal and close of origin titles over the demo group of suppliers 3971
// and 3972 (titles 8971 to 8980). Conversions and titles the tests create have keys from 760000.
#include "tests/banking/conversion/conversao_fixture.h"
#include "banking/conversion/conversao_titulo_regras.h"
#include "banking/conversion/u_conversao_titulo.h"
#include "banking/conversion/u_conversao_titulo_detalhe.h"
#include "forms/u_erro.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/forms/library/frame_fixture.h"
#include "forms/u_filtro_global.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orbek::test {
namespace {

// Each row gives a text, the keys it must parse to, and whether it must be refused. Empty or blank
// text is an empty list, not a refusal, while an empty element between or after commas ("1,,2",
// "1,") is refused. The 17-digit key would still fit a long long, so its refusal comes from a
// tighter limit than the type's own.
TEST(ChavesConversao, OnlyWholeNumbersSeparatedByCommas) {
    const struct {
        const char* texto;
        std::vector<long long> chaves;
        bool recusa;
    } casos[] = {{"8971", {8971}, false},
                 {" 8971 , 8973,8975 ", {8971, 8973, 8975}, false},
                 {"", {}, false},
                 {"   ", {}, false},
                 {"1, 2;3", {}, true},
                 {"1,,2", {}, true},
                 {"1,", {}, true},
                 {"-1", {}, true},
                 {"1.5", {}, true},
                 {"8971 or 1=1", {}, true},
                 {"12345678901234567", {}, true}};
    for (const auto& c : casos) {
        // Refused rows leave chaves empty in the table and are judged by the exception alone, so
        // "" (accepted, no keys) and "1," (refused) stay distinct although both list no keys.
        if (c.recusa) {
            EXPECT_THROW(ChavesDaLista(c.texto), Refusal) << c.texto;
        } else {
            EXPECT_EQ(ChavesDaLista(c.texto), c.chaves) << c.texto;
        }
    }
}

// Runs the same search twice, first with the session's company and then with none chosen, and
// tells the two apart by conversion 7301, which appears only in the second.
TEST_F(ConversaoTest, TheListShowsEveryCompanyForCompanyZeroAndEachRowsMask) {
    Conexao& a = conexaoAdmin();
    // A conversion whose destination is in euros, one without destinations.
    a.exec("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
           "origem, data_emissao, data_vencimento, valor, codigo_indice) values (760001, 1, 3971, 'E-1', 'O', '" + diaDemo() +
           "', '" + diaDemo() + "', 10, 3)");
    a.exec("insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, data, codigo_fornecedor, codigo_empresa) "
           "values (760001, '" + diaDemo() + "', 3971, 1), (760002, '" + diaDemo() + "', 3971, 1)");
    // Only 760001 gets a destination item. Its title has codigo_indice 3, which leads to the euro
    // mask, while 760002 has no title to take an index from and must fall back to the plain mask.
    a.exec("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_destino, valor) values (760001, 760001, 10)");
    db::Query& q = lista->Q_Conversao;
    // Locate moves the list's current row, and the mask is then read from that row. The
    // "<ausente>" marker keeps a conversion that is not listed apart from one listed with an empty
    // mask.
    auto mascara = [&q](double conversao) {
        return q.Locate("SEQUENCIAL_CONVERSAO", {db::Value(conversao)}) ? q["MASCARA"].asString() : std::string("<ausente>");
    };
    // The session's company (1) only.
    lista->b_Localiza->Click();
    EXPECT_EQ(mascara(760001), "€ ,0.00");
    EXPECT_EQ(mascara(760002), "#,##0.00");
    EXPECT_EQ(mascara(7301), "<ausente>");
    // Company 0: every company's conversions of the period.
    lista->Q_Empresa.Close();
    lista->b_Localiza->Click();
    EXPECT_EQ(lista->EmpresaLista(), 0);
    EXPECT_NE(mascara(7301), "<ausente>");
    EXPECT_NE(mascara(8971), "<ausente>");
}

// Covers the lock column usuario in three states: another login's name, blanks and null. Only the
// first may stop the user.
TEST_F(ConversaoTest, TheLockOfAnotherLoginRefusesAlterAndDeleteBlanksCountAsFree) {
    ui::ScriptedDialogs script;
    Conexao& a = conexaoAdmin();
    db::Query& q = lista->Q_Conversao;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_CONVERSAO", {db::Value(8971.0)}));
    // The stamp is written after the row was located and the list is not searched again, so the
    // refusal has to name a login that was set behind the list's back.
    a.exec("update orbek_fin.conversao_titulo_pagar set usuario = 'OUTRO' where sequencial_conversao = 8971");
    lista->B_Altera->Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(
                                  "Não é possível alterar o registro! O registro está sendo alterado pelo usuário OUTRO.")});
    script.clear();
    // Delete asks its question before it looks at the lock, so a Yes is queued first and the
    // refusal is the last text, not the only one. Alter above shows the refusal alone.
    script.answer(ui::mrYes);
    lista->B_Exclui->Click();
    EXPECT_EQ(script.texts().last(),
              QString::fromUtf8("Não é possível excluir o registro! O registro está sendo alterado pelo usuário OUTRO."));
    // Both the other login's stamp and title 8978 must outlive the refused delete: a refusal may
    // neither take over the lock nor remove titles.
    EXPECT_EQ(admin("select usuario from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 8971"), "OUTRO");
    EXPECT_EQ(admin("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 8978"), "1");

    // Blanks are free: the record opens with the lock taken and closes releasing it.
    for (const char* livre : {"'   '", "null"}) {
        a.exec(std::string("update orbek_fin.conversao_titulo_pagar set usuario = ") + livre + " where sequencial_conversao = 8971");
        ASSERT_TRUE(q.Locate("SEQUENCIAL_CONVERSAO", {db::Value(8971.0)}));
        std::string duranteAberta;
        // Scheduled before the click because B_Altera's Click() returns only after the record
        // screen closes. The callback runs while the screen is open, reads the lock as it stands
        // then, and closes the screen so that the test can go on.
        later([&] {
            duranteAberta = admin("select usuario from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 8971");
            d->Close();
        });
        script.clear();
        lista->B_Altera->Click();
        EXPECT_EQ(duranteAberta, usuarioDemo()) << livre;
        // The coalesce turns only null into "<livre>", so this also requires the release to write
        // null: a lock column left with blanks would fail here even though blanks count as free
        // when taking it.
        EXPECT_EQ(admin("select coalesce(usuario, '<livre>') from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 8971"),
                  "<livre>");
    }
    // The database refuses a plain login's stamp of another login.
    Conexao host(connectionString(usuarioDemo(), senhaDemo()));
    EXPECT_FALSE(host.tenta("update orbek_fin.conversao_titulo_pagar set usuario = 'OUTRO' where sequencial_conversao = 8971"));
}

// Checks that taking a lock is decided by one conditional update, so that two sessions that both
// saw the record as free cannot both get it.
TEST_F(ConversaoTest, TwoSessionsTakingOneLockOnlyOneWins) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // The explicit transaction keeps the row locked after TomaBloqueioConversao returns. Without
    // it the first update would be finished at once and the second session would have nothing to
    // wait for.
    banco.StartTransaction();
    // An empty result means the lock was taken; otherwise the function returns the login that
    // holds it.
    EXPECT_FALSE(TomaBloqueioConversao(8971, usuarioDemo()).has_value());
    // The administrator's session tries the same while the first holds the row: it waits, and
    // once the first commits it finds the lock taken.
    std::string outro;
    // The update blocks until the main thread commits, so it needs a thread of its own, and a
    // connection of its own because one libpq connection cannot serve two threads at once.
    std::thread segundo([&outro] {
        Conexao c(connectionString());
        // After the wait PostgreSQL, at its default read committed level, checks the where clause
        // again on the committed row. By then usuario holds the demo login, which is neither blank
        // nor OUTRO, so the update touches no row.
        PGresult* r = PQexecParams(c.handle(),
                                   "update orbek_fin.conversao_titulo_pagar set usuario = 'OUTRO' "
                                   " where sequencial_conversao = 8971 "
                                   "   and (coalesce(btrim(usuario), '') = '' or upper(btrim(usuario)) = 'OUTRO')",
                                   0, nullptr, nullptr, nullptr, nullptr, 0);
        // PQcmdTuples gives the affected rows as text and an empty string for a failed statement,
        // so comparing with "0" later also tells a lost race from an SQL error.
        outro = PQcmdTuples(r);
        PQclear(r);
    });
    // Commits only once a session is seen waiting on a lock, otherwise the commit could come
    // before the second update starts and the overlap would not be exercised. The loop is bounded
    // at 4000 pauses of 5 ms, about 20 seconds plus the queries, so a wait that never shows up
    // cannot hang the test.
    for (int i = 0; i < 4000 && admin("select count(*) from pg_stat_activity where wait_event_type = 'Lock'") == "0"; ++i)
        QThread::msleep(5);
    banco.Commit();
    // The thread writes outro, so it must be joined before the value is read.
    segundo.join();
    EXPECT_EQ(outro, "0");
    EXPECT_EQ(admin("select usuario from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 8971"), usuarioDemo());
    // The holder takes it again; another login is told who holds it.
    EXPECT_FALSE(TomaBloqueioConversao(8971, usuarioDemo()).has_value());
    // The fallback "<tomado>" would appear if OUTRO were given the lock, which makes a wrong
    // success readable in the failure output.
    EXPECT_EQ(TomaBloqueioConversao(8971, "OUTRO").value_or("<tomado>"), usuarioDemo());
}

TEST_F(ConversaoTest, ASettlementsConversionIsRefusedBeforeTheQuestion) {
    ui::ScriptedDialogs script;
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(8972.0)}));
    // No answer is scripted. Exactly one message, of type Warning, proves that the confirmation
    // question was not reached.
    lista->B_Exclui->Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().type, ui::MsgType::Warning);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção! Operação não permitida! Conversão gerada automaticamente no "
                                                    "Faturamento de Entrada! OC: 9"));
    EXPECT_EQ(admin("select count(*) from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 8972"), "1");
    // The database refuses it too.
    EXPECT_THROW(ExcluiConversao(8972), db::DatabaseError);
}

TEST_F(ConversaoTest, DeletingAConversionTakesItsTitlesUnlessOneWasPaid) {
    ui::ScriptedDialogs script;
    Conexao& a = conexaoAdmin();
    a.exec("insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, data, codigo_fornecedor, codigo_empresa) "
           "values (760020, '" + diaDemo() + "', 3971, 1)");
    a.exec("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
           "origem, data_emissao, data_vencimento, valor, codigo_indice) values (760020, 1, 3971, 'D-20', 'O', '" + diaDemo() +
           "', '" + diaDemo() + "', 5000, 1)");
    // Origins and destinations are separate item rows, each with the other key null. Here 8971 is
    // the origin and 760020 the title generated from it.
    a.exec("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor) "
           "values (760020, 8971, null, 5000), (760020, null, 760020, 5000)");
    a.exec("insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) "
           "values (760020, 760020, 1, 5000)");
    // A payment of 100 on the destination title is enough to block the whole delete, although the
    // title is worth 5000.
    a.exec("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_liquido) "
           "values (760020, 760020, localtimestamp(0), 100)");
    // The rows above were inserted behind the list, so it has to search again before Locate can
    // find 760020.
    lista->b_Localiza->Click();
    // Counts header, items, destination title and cost split as one text, so a half-done delete
    // shows up at a glance: "1/2/1/1" is untouched and "0/0/0/0" is all gone.
    auto estado = [] {
        return admin("select (select count(*) from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 760020) || '/' || "
                     "(select count(*) from orbek_fin.item_conversao_pagar where sequencial_conversao = 760020) || '/' || "
                     "(select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 760020) || '/' || "
                     "(select count(*) from orbek_fin.custo_titulo_pagar where id_custo_titulo_pagar = 760020)");
    };
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(760020.0)}));
    script.answer(ui::mrYes);
    const QString erro = erroMostrado([this] { clicaGuardado(lista->B_Exclui); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8("já foi pago ou baixado"))) << erro.toStdString();
    EXPECT_EQ(estado(), "1/2/1/1");
    // The failed delete must also give the lock back, or the conversion would stay blocked after
    // the error.
    EXPECT_EQ(admin("select coalesce(usuario, '<livre>') from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 760020"),
              "<livre>");
    // Without the payment: header, items, destination title and its cost split go together.
    a.exec("delete from orbek_fin.pagamento_titulo where sequencial_pagamento_titulo = 760020");
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(760020.0)}));
    script.answer(ui::mrYes);
    clicaGuardado(lista->B_Exclui);
    EXPECT_EQ(estado(), "0/0/0/0");
    // Origin title 8971 existed before the conversion and must remain. Only the titles the
    // conversion generated go with it.
    EXPECT_EQ(admin("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 8971"), "1");
}

TEST_F(ConversaoTest, AMalformedKeyListIsRefusedBeforeAnyStatement) {
    ui::ScriptedDialogs script;
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Starts at -1 so that the later comparison with 0 also fails if the callback never ran.
    long long enviados = -1;
    nova([&] {
        d->Edit1->setText(QStringLiteral("1, 2;3"));
        // Opening the new record sends statements of its own, so the counter is reset right before
        // the click and read right after it.
        banco.resetStatementCount();
        ui::guarded(d->B_Adiciona_Origem, [this] { d->B_Adiciona_Origem->Click(); });
        enviados = banco.statementCount();
        script.answer(ui::mrNo);  // the closing question: the header is not kept
    });
    EXPECT_EQ(enviados, 0);
    // The refusal is looked for as the first text because the closing question comes after it.
    EXPECT_TRUE(script.texts().first().startsWith(QString::fromUtf8("A lista de chaves \"1, 2;3\" é inválida!")));
    EXPECT_EQ(admin("select count(*) from orbek_fin.conversao_titulo_pagar where sequencial_conversao > 760000"), "0");
}

// Every case opens a new record, tries one key list and closes without keeping it. Exactly one
// message is expected per case, so the first check that fails must end the add.
TEST_F(ConversaoTest, TheAddsChecksInTheirOrderAndARefusalLeavesNothing) {
    ui::ScriptedDialogs script;
    // Closing a changed record asks whether to keep it. That question gets No here, so a header
    // found afterwards could only have been written by the add itself.
    script.onMessage = [](const ui::Message& m) {
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone;
    };
    const struct {
        const char* chaves;
        const char* mensagem;
    } casos[] = {
        {"8971, 8973", "Operação Não Permitida: não é possível converter titulos de origens distintas na mesma transação de "
                       "conversão !"},
        {"8971, 8974", "Os títulos com chave 8974  não pertencem ao fornecedor informado! Por Favor Verifique!"},
        {"8971, 8977", "Os títulos com chave 8977 não estão em aberto, não têm valor em aberto ou não pertencem ao "
                       "fornecedor e às empresas permitidas! Por Favor Verifique!"},
        {"8977", "Título pagar inexistente ou não pertence ao fornecedor mencionado !"},
        {"8972", " Operação não permitida! Título não Aprovado! "},
        {"8975", "Atenção - Existe pagamento parcial efetuado com data posterior a data de conversão!"},
    };
    for (const auto& c : casos) {
        script.clear();
        nova([&] { adiciona(QString::fromUtf8(c.chaves)); });
        EXPECT_EQ(mensagensSemPergunta(script), QStringList{QString::fromUtf8(c.mensagem)}) << c.chaves;
        // Neither the new header nor any item was written.
        EXPECT_EQ(admin("select count(*) from orbek_fin.conversao_titulo_pagar where sequencial_conversao > 760000"), "0")
            << c.chaves;
        EXPECT_EQ(admin("select count(*) from orbek_fin.item_conversao_pagar where sequencial_conversao > 760000"), "0");
    }
}

TEST_F(ConversaoTest, AddingSavesTheHeaderAndItemsAndClosingWithoutDestinationsDeletesIt) {
    ui::ScriptedDialogs script;
    double conversao = 0;
    std::string depoisDoSegundo, lock, valor, atualizado;
    nova([&] {
        // The key is known before anything is saved, and is kept because the checks on items and
        // lock need it while the record is still open.
        conversao = d->Conversao();
        adiciona(QStringLiteral("8971"));
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
        // 8972 is not approved at this point, yet the last message is the one for the repeated
        // 8971. The whole list is refused, so 8972 can still be added on its own below.
        adiciona(QStringLiteral("8971, 8972"));
        EXPECT_EQ(script.texts().last(), QString::fromUtf8("Este Título já foi adicionado anteriormente !"));
        // With approval 2 the add takes titles not approved.
        conexaoAdmin().exec("update orbek.config_orbek set aprovacao_pagamento = 2");
        // The screen was opened before the configuration row changed, so its own copy of the
        // setting is changed too and both agree on 2.
        d->aprovacao_pagamento = 2;
        adiciona(QStringLiteral("8972"));
        depoisDoSegundo = itens(conversao);
        lock = admin("select usuario from orbek_fin.conversao_titulo_pagar where sequencial_conversao = " +
                     std::to_string(static_cast<long long>(conversao)));
        // With items saved, the date and the supplier are frozen: the stored values were
        // calculated at that date and the titles belong to that supplier.
        EXPECT_FALSE(d->dbEdtData->isEnabled());
        EXPECT_FALSE(d->b_fornecedor->isEnabled());
        EXPECT_EQ(d->Q_Item_Origem.RecordCount(), 2);
        // Read inside the callback because closing a conversion that has origins but no
        // destination deletes it, items included.
        valor = admin("select valor from orbek_fin.item_conversao_pagar where sequencial_titulo_origem = 8971 "
                      "and sequencial_conversao = " + std::to_string(static_cast<long long>(conversao)));
        atualizado = admin("select pkg_titulo_pagar.valor_atualizado(8971, '" + diaDemo() + "')");
    });
    EXPECT_EQ(depoisDoSegundo, "8971,8972");
    EXPECT_EQ(lock, usuarioDemo());
    // The updated value at the conversion date is stored.
    EXPECT_EQ(valor, atualizado);
    EXPECT_EQ(script.texts().last(), kNaoGerada);
    EXPECT_EQ(script.last().type, ui::MsgType::Error);
    EXPECT_EQ(admin("select count(*) from orbek_fin.conversao_titulo_pagar where sequencial_conversao > 760000"), "0");
}

// The same two adds run under two business lines of company 1. Only 'AGRI' must refuse 8976, whose
// index differs from that of 8971.
TEST_F(ConversaoTest, AnAgriCompanyKeepsOneIndexOthersMixThem) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message& m) { return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone; };
    conexaoAdmin().exec("update orbek_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1");
    std::string agri, outro;
    nova([&] {
        adiciona(QStringLiteral("8971"));
        adiciona(QStringLiteral("8976"));
        // The items are read before the callback ends, since the conversion does not outlive the
        // closing of the record.
        agri = itens(d->Conversao());
    });
    EXPECT_EQ(agri, "8971");
    EXPECT_TRUE(script.texts().contains(QString::fromUtf8("Indice do título diferente dos já incluídos!")));
    conexaoAdmin().exec("update orbek_fis.empresa set ramo_atividade = 'FRIGORIFICO' where codigo_empresa = 1");
    script.clear();
    nova([&] {
        adiciona(QStringLiteral("8971"));
        adiciona(QStringLiteral("8976"));
        outro = itens(d->Conversao());
    });
    EXPECT_EQ(outro, "8971,8976");
}

// Tries the same removal twice, with and without a payment on the destination title, to show that
// the origin item and the generated title go together or not at all.
TEST_F(ConversaoTest, RemovingAnOriginTakesTheDestinationsInOneUnit) {
    ui::ScriptedDialogs script;
    Conexao& a = conexaoAdmin();
    a.exec("insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, data, codigo_fornecedor, codigo_empresa) "
           "values (760010, '" + diaDemo() + "', 3971, 1)");
    a.exec("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
           "origem, data_emissao, data_vencimento, valor, codigo_indice) values (760010, 1, 3971, 'D-1', 'O', '" + diaDemo() +
           "', '" + diaDemo() + "', 5000, 1)");
    // Two origins feed one destination. After 8973 is removed, 8971 remains as an origin, but the
    // destination no longer matches the origins and has to go.
    a.exec("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor) "
           "values (760010, 8971, null, 5000), (760010, 8973, null, 1200), (760010, null, 760010, 5000)");
    a.exec("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_liquido) "
           "values (760010, 760010, localtimestamp(0), 10)");
    lista->b_Localiza->Click();
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(760010.0)}));
    std::string recusado, removido;
    QString erroPago;
    script.onMessage = [](const ui::Message& m) {
        return m.text.startsWith(QString::fromUtf8("Excluindo este registro")) ? ui::mrYes : ui::mrNone;
    };
    // All the steps on the record screen run inside B_Altera's Click(), which is why results are
    // stored in the variables above and compared after it returns.
    later([&] {
        ASSERT_TRUE(d->Q_Item_Origem.Locate("SEQUENCIAL_TITULO_ORIGEM", {db::Value(8973.0)}));
        erroPago = erroMostrado([this] { clicaGuardado(d->B_Exclui_Origem); });  // a paid destination: nothing goes
        // Origin keys, then the count of the destination title: "8971,8973/1" means nothing was
        // removed, and "8971/0" further down means 8973 and the title both went.
        recusado = itens(760010) + "/" + admin("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 760010");
        conexaoAdmin().exec("delete from orbek_fin.pagamento_titulo where sequencial_pagamento_titulo = 760010");
        // The current row is set again before the second try, so that the removal does not depend
        // on where the refused one left the cursor.
        ASSERT_TRUE(d->Q_Item_Origem.Locate("SEQUENCIAL_TITULO_ORIGEM", {db::Value(8973.0)}));
        clicaGuardado(d->B_Exclui_Origem);
        removido = itens(760010) + "/" + admin("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 760010");
        d->Close();
    });
    lista->B_Altera->Click();
    EXPECT_TRUE(erroPago.contains(QString::fromUtf8("já foi pago ou baixado"))) << erroPago.toStdString();
    EXPECT_EQ(recusado, "8971,8973/1");
    EXPECT_EQ(removido, "8971/0");
    // Closed with an origin and no destination left: the conversion is not generated.
    EXPECT_EQ(script.texts().last(), kNaoGerada);
}

// The list as its window shows it: "Filtro" narrows the demo conversions, "Imprime" prints what
// the grid shows.
TEST_F(ConversaoTest, FilterAndPrintRunOnTheDemoConversions) {
    lista->Show();
    lista->b_Localiza->Click();
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(8971.0)}));
    // Filtro: the expression dialog over the list's statement.
    later([&] {
        auto* f = qobject_cast<TF_FiltroGlobal*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->MemoWhere->setText("\"SEQUENCIAL_CONVERSAO\" = 8971");
        f->B_OK->Click();
    });
    lista->B_Filtro->Click();
    db::Query& q = lista->Q_Conversao;
    std::vector<double> chaves;
    // Walks every row left in the list. Comparing the whole vector proves that the filter kept
    // 8971 and dropped the others, which a Locate would not show.
    for (q.First(); !q.Eof(); q.Next()) chaves.push_back(q["SEQUENCIAL_CONVERSAO"].asFloat());
    EXPECT_EQ(chaves, (std::vector<double>{8971}));
    // The click runs inside the helper, which returns the preview's text. Finding the company name
    // and the key in it ties the printout to the filtered grid.
    const QString texto = textoDaPrevia([&] { lista->B_Print->Click(); });
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Agropecuária Três Lagoas Ltda"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("8971"))) << texto.toStdString();
    lista->Close();
}

} // namespace
} // namespace orbek::test
