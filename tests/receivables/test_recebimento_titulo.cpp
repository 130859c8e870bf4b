// The settlement screen with its receipt detail and bank dialog over the demo titles and a few
// titles of the tests' own (keys from 9601): the one-title receipt, the bank movement with its
// receipts as one unit, the refusals that write nothing, the session's own work rows and the
// returns mode inside the wizard's transaction.
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_recebimento_titulo_banco.h"
#include "receivables/u_recebimento_titulo_banco_detalhe.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/receivables/receber_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QPointer>

using namespace orbek;
using namespace orbek::test;

namespace {

// Puts the tables back to their starting state, before and after each test. The tests' own titles,
// movements and settlement types use keys from 9600 up so that these deletes can find them; a new
// test has to stay in those ranges.
void restauraLiquidacao() {
    db::Database& d = baseReceber();
    // A test that stopped halfway may have left its transaction open. It is rolled back first, or
    // the deletes below would run inside it and would not last.
    if (d.InTransaction()) d.Rollback();
    d.execute("drop trigger if exists recusa_recibo_teste on orbek_fin.recebimento_titulo");
    // Receipts go before the movements and titles whose keys they carry. The condition on
    // valor_bruto limits the delete to receipts with a gross value, the ones the screen writes;
    // rows without it stay.
    d.execute("delete from orbek_fin.recebimento_fatura where valor_bruto is not null");
    d.execute("delete from orbek_fin.recebimento_titulo where valor_bruto is not null");
    d.execute("delete from orbek_fin.movimento_bancario where id_movimento_bancario >= 9600");
    d.execute("delete from orbek_fin.work_recebimento_sessao");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 9601 and 9699");
    d.execute("delete from orbek_fin.tipo_baixa where codigo_tipo_baixa >= 9600");
    d.execute("update orbek.config_orbek set gera_doc_sequencial_bancario = 0");
}


// Open titles of the tests: company 1, branch 1, carteira species, due in ten days.
void tituloTesteLiquidacao(int chave, const char* valor) {
    // The value is pasted into the statement as text, so it needs a decimal point, as in "250.50".
    // Penalty, interest, discount and rebate are zero and the title is not yet due, so gross and
    // net stay equal. The key must lie between 9601 and 9699 to be cleaned up.
    baseReceber().execute(
        "insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
        "codigo_cliente, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, data_emissao, data_vencimento, "
        "valor, multa, mora_diaria, desconto, abatimento, valor_recebido, codigo_indice) values (" +
        std::to_string(chave) + ", 1, 1, 5101, 'T-" + std::to_string(chave) + "', 5, 2, current_date, current_date + 10, " +
        valor + ", 0, 0, 0, 0, 0, 1)");
}

// The screen shown (modeless) on the titles typed as keys, with the type code left.
struct TelaLiquidacao {
    // The global pointer is set as well, since steps that run inside a dialog reach the screen
    // through F_Recebimento_Titulo.
    TelaLiquidacao() {
        t = ui::create<TF_Recebimento_Titulo>(nullptr);
        F_Recebimento_Titulo = t;
    }
    // t is a QPointer and turns null if the form was already destroyed, so it is not freed twice.
    ~TelaLiquidacao() {
        if (t) t->Free();
    }
    void mostra() { t->Show(); }
    void chaves(std::initializer_list<int> ks) {
        // Setting the text from code moves no focus, so the exit handler is called by hand. Each
        // call adds one title to the pending list, which is how three keys give three records.
        for (int k : ks) {
            t->Edit1->setText(QString::number(k));
            t->Edit1Exit(t->Edit1);
        }
    }
    void tipo(int codigo) {
        t->Edit3->setText(QString::number(codigo));
        t->Edit3Exit(t->Edit3);
    }
    // Shown, the titles gathered by key and the type left.
    void prepara(std::initializer_list<int> ks, int codigo) {
        mostra();
        chaves(ks);
        tipo(codigo);
    }
    // As the goods-return wizard opens it: every company and branch, today, the client 5101.
    void comoAssistente(bool Integral) {
        // The mode flags, the company choice and the client are all set before the screen shows;
        // the tests then expect the pending titles to be open without typing a key.
        t->devolucao = true;
        t->devolucao_integral = Integral;
        t->Q_Local.SQL().setText(t->Q_Empresa.SQL().Text());
        t->EscolheLocal(0);
        t->EscolheEmpresa(0);
        t->DataBase->setDate(QDate::currentDate());
        t->ComboBox1->setItemIndex(2);
        t->ComboBox1Change(t->ComboBox1);
        t->Edit2->setText(QStringLiteral("5101"));
        mostra();
    }
    void marcaTodos() {
        for (int i = 0; i < t->DBGrid3->rowCount(); ++i) t->MarcaTitulo(i, true);
    }
    TF_Recebimento_Titulo* operator->() const { return t; }
    QPointer<TF_Recebimento_Titulo> t;
};

// Runs f on a dialog once it shows; an exception it raises is recorded, not lost in the loop.
template <class F>
void noDialogoLiquidacao(const char* nome, std::vector<std::string>& erros, F f) {
    // Has to be armed before the click that opens the dialog, because that click returns only when
    // the dialog ends. The steps are copied into the callback, while erros is held by reference
    // and must outlive the dialog.
    whenShown(QString::fromLatin1(nome), [&erros, f](QWidget* w) {
        try {
            f();
        } catch (...) {
            erros.push_back(ui::exceptionMessage(std::current_exception()).toStdString());
        }
        // A dialog the steps left open is ended, so a failing case cannot hang the run.
        QTimer::singleShot(300, [&erros, janela = QPointer<QWidget>(w)] {
            // The timer may fire after the dialog has closed and the test's vector is gone, so
            // this check comes before erros is touched. The QPointer tells a destroyed window from
            // a live one.
            if (!janela || !janela->isVisible()) return;
            erros.push_back("dialog left open");
            // The cast relies on the named window being a ui::Form; ending it by its modal result
            // lets the blocked click return.
            static_cast<ui::Form*>(janela.data())->setModalResult(ui::mrCancel);
        });
    });
}

// Every bank receipt insert fails from now on (until the trigger is dropped).
void recusaRecibos() {
    // The function lives in the session's temporary schema, but the trigger sits on the real
    // table. It therefore has to be dropped by the test, by a rollback or by restauraLiquidacao,
    // or later receipts would fail too.
    baseReceber().execute("create or replace function pg_temp.recusa_recibo() returns trigger language plpgsql as "
                          "$$ begin raise exception 'recibo recusado'; end $$");
    baseReceber().execute("create trigger recusa_recibo_teste before insert on orbek_fin.recebimento_titulo "
                          "for each row execute function pg_temp.recusa_recibo()");
}

// Takes whatever follows "from", condition included, and returns the count as text, which is why
// the tests compare it with "0" or "1".
std::string contagemLiquidacao(const std::string& sql) {
    return textoReceber("select count(*) from " + sql);
}

} // namespace

// The cleaning runs while the base fixture is up: after its SetUp and before its TearDown.
// Cleaning at the start too covers a previous run that ended without its TearDown.
struct SettlementTest : ReceivablesTest {
    void SetUp() override {
        ReceivablesTest::SetUp();
        restauraLiquidacao();
    }
    void TearDown() override {
        restauraLiquidacao();
        ReceivablesTest::TearDown();
    }
};

TEST_F(SettlementTest, CashReceiptOfOneTitleIsWrittenAndTheTitleLeavesThePendingList) {
    // Declared before the screen so that it is destroyed after it: a message raised while the form
    // is being freed still meets the scripted answers.
    ui::ScriptedDialogs dialogos;
    TelaLiquidacao l;
    l.mostra();
    l.chaves({6001});
    ASSERT_EQ(l->Q_Titulo_Aberto.RecordCount(), 1);
    l.tipo(23);
    ASSERT_TRUE(l->b_baixar->isEnabled());
    std::vector<std::string> erros;
    // Type 23 takes the one-title road, whose dialog is the receipt detail. The steps run while
    // the click on b_baixar further down is still waiting.
    noDialogoLiquidacao("F_Recebimento_Titulo_Banco_Detalhe", erros, [] {
        TF_Recebimento_Titulo_Banco_Detalhe* d = F_Recebimento_Titulo_Banco_Detalhe;
        // The work row's defaults: gross the open value, no additions (not overdue).
        EXPECT_EQ(d->MainTable->FieldByName("VALOR_BRUTO").asFloat(), 1500);
        EXPECT_EQ(d->MainTable->FieldByName("ACRESCIMO1").asFloat(), 0);
        EXPECT_TRUE(d->RedivaDBDateTimeEdit1->isEnabled());
        d->MainTable->FieldByName("OBSERVACAO").setAsString("pago no caixa");
        d->B_Grava->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << erros.front();
    // With no additions the net equals the gross, 1500, and the unused account of addition 1 is
    // stored as 0.
    EXPECT_EQ(textoReceber("select valor_bruto || '/' || valor_liquido || '/' || codigo_tipo_baixa || '/' || observacao "
                           "|| '/' || conta_acrescimo1 from orbek_fin.recebimento_fatura where sequencial_titulo_receber = 6001"),
              "1500/1500/23/pago no caixa/0");
    EXPECT_EQ(textoReceber("select (data_baixa is not null)::text from orbek_fin.titulo_receber where sequencial_titulo_receber = 6001"),
              "true");
    EXPECT_TRUE(l->Q_Titulo_Aberto.IsEmpty());
}

TEST_F(SettlementTest, ExitAnsweredYesSavesAndWritesTheReceipt) {
    ui::ScriptedDialogs dialogos;
    TelaLiquidacao l;
    l.prepara({6001}, 23);
    std::vector<std::string> erros;
    noDialogoLiquidacao("F_Recebimento_Titulo_Banco_Detalhe", erros, [&dialogos] {
        TF_Recebimento_Titulo_Banco_Detalhe* d = F_Recebimento_Titulo_Banco_Detalhe;
        // Only the gross is changed here. The net of 1400 expected at the end shows that the
        // detail recomputed it from the gross.
        d->MainTable->FieldByName("VALOR_BRUTO").setAsFloat(1400);
        // The answer is queued before the click, as the question appears and is answered inside
        // it.
        dialogos.answer(ui::mrYes);
        d->B_Sair->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(textoReceber("select valor_bruto || '/' || valor_liquido from orbek_fin.recebimento_fatura "
                           "where sequencial_titulo_receber = 6001"),
              "1400/1400");
}

TEST_F(SettlementTest, AnAdditionWithoutAccountIsRefusedAndNothingIsWritten) {
    ui::ScriptedDialogs dialogos;
    TelaLiquidacao l;
    l.prepara({6001}, 23);
    std::vector<std::string> erros;
    bool aberto = false;
    noDialogoLiquidacao("F_Recebimento_Titulo_Banco_Detalhe", erros, [&] {
        TF_Recebimento_Titulo_Banco_Detalhe* d = F_Recebimento_Titulo_Banco_Detalhe;
        d->MainTable->FieldByName("ACRESCIMO1").setAsFloat(20);
        // The account is emptied explicitly, so the refusal does not depend on the default account
        // of the company's parameters.
        d->MainTable->FieldByName("CONTA_CA1").clear();
        d->B_Grava->Click();
        // Read straight after the refused save, because the exit below closes the dialog in any
        // case.
        aberto = d->isVisible();
        // Refusing to save on the way out is part of the case: an answer of yes would try to write
        // the receipt again.
        dialogos.answer(ui::mrNo);
        d->B_Sair->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(dialogos.texts().contains(QString::fromUtf8("Falta Conta Acréscimo 1 !")));
    EXPECT_EQ(contagemLiquidacao("orbek_fin.recebimento_fatura where valor_bruto is not null"), "0");
    EXPECT_EQ(textoReceber("select coalesce(data_baixa::text, 'aberto') from orbek_fin.titulo_receber "
                           "where sequencial_titulo_receber = 6001"),
              "aberto");
}

TEST_F(SettlementTest, RefusedTypesSpeciesAndMissingParametersWriteNothing) {
    db::Database& b = baseReceber();
    // A type that is valid for receivables but whose letter, O, has no road on this screen. It is
    // inserted outside the per-case transactions and removed by its key in restauraLiquidacao.
    b.execute("insert into orbek_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo, receber) values "
              "(9601, 'Compensação de Receber', 0, 'O', 1)");
    struct Caso {
        const char* nome;
        int titulo, tipo;
        bool marca;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"type 0", 6001, 0, false, "Tipo de baixa inválida !"},
        {"letter not settled here", 6001, 9601, false,
         "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', "
         "'Desconto Folha', 'Conversão' e 'A Vista'."},
        {"forbidden collection species", 6001, 26, true,
         "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): R-6001!"},
        {"company without financial parameters", 6001, 23, false,
         "Atenção! É preciso configurar a tabela de parâmetros financeiros!"},
    };
    for (const Caso& c : casos) {
        // The case's name decides whether the parameters are deleted. Renaming it without the word
        // "parameters" would leave them in place and the expected message would not come.
        const bool semParametros = std::string(c.nome).find("parameters") != std::string::npos;
        // Each case runs in its own transaction, so the rollback at its end brings the deleted
        // parameters back for the next one.
        b.StartTransaction();
        if (semParametros) b.execute("delete from orbek_fin.parametros where codigo_empresa = 1");
        {
            ui::ScriptedDialogs dialogos;
            TelaLiquidacao l;
            l.prepara({c.titulo}, c.tipo);
            if (c.marca) l.marcaTodos();
            // Messages raised while the screen was being prepared are dropped, as the comparison
            // below is with the full list: the refusal must be the one message shown.
            dialogos.clear();
            l->b_baixar->Click();
            EXPECT_EQ(dialogos.texts().join('|'), QString::fromUtf8(c.mensagem)) << c.nome;
            // The refusal also leaves no work rows behind, not just no receipts.
            EXPECT_EQ(contagemLiquidacao("work_recebimento"), "0") << c.nome;
            EXPECT_EQ(contagemLiquidacao("orbek_fin.recebimento_fatura where valor_bruto is not null"), "0") << c.nome;
        }
        b.Rollback();
    }
}

// Three titles gathered, one taken out in the bank dialog: the total follows at once, and "&OK"
// writes one movement for the two others with one receipt each, stamped with its key and date.
TEST_F(SettlementTest, BankSettlementWritesOneMovementAndOneReceiptPerTitle) {
    tituloTesteLiquidacao(9601, "100.00");
    tituloTesteLiquidacao(9602, "250.50");
    tituloTesteLiquidacao(9603, "700.00");
    ui::ScriptedDialogs dialogos;
    TelaLiquidacao l;
    l.mostra();
    l.chaves({9601, 9602, 9603});
    ASSERT_EQ(l->Q_Titulo_Aberto.RecordCount(), 3);
    l.tipo(26);
    // The bank road settles the ticked titles, so gathering them by key is not enough.
    l.marcaTodos();
    std::vector<std::string> erros;
    QString antes, depois;
    double movimento = 0;
    noDialogoLiquidacao("F_Recebimento_Titulo_Banco", erros, [&] {
        TF_Recebimento_Titulo_Banco* d = F_Recebimento_Titulo_Banco;
        antes = d->Label9->text();
        db::Query& w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
        // The delete button acts on the current work row, so the row is located first. A failed
        // ASSERT leaves only this lambda, and the timer in noDialogoLiquidacao then ends the
        // dialog.
        ASSERT_TRUE(w.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(9603.0)));
        dialogos.answer(ui::mrYes);
        d->b_exclui->Click();
        depois = d->Label9->text();
        // Document and movement species as the dialog proposes them, with nothing typed; the
        // document is found again in the movement below.
        EXPECT_EQ(d->Edit7->text(), QStringLiteral("DIVERSOS"));
        EXPECT_EQ(d->Edit6->text(), QStringLiteral("DEP"));
        d->B_OK->Click();
        // Draws the next number of the sequence and takes one off to get the key the movement
        // received. This works only right after "&OK", with nobody else drawing a number in
        // between.
        movimento = ProximaSequencia("orbek_fin.sq_movimento_bancario") - 1;
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
    // 100.00 + 250.50 + 700.00 = 1,050.50; without title 9603 it is 350.50, shown with Brazilian
    // separators.
    EXPECT_EQ(antes, QStringLiteral("1.050,50"));
    EXPECT_EQ(depois, QStringLiteral("350,50"));
    const std::string m = QString::number(movimento, 'f', 0).toStdString();
    EXPECT_EQ(textoReceber("select valor || '/' || codigo_empresa || '/' || origem || '/' || documento || '/' || "
                           "sequencial_conta_corrente || '/' || codigo_historico || '/' || (data = current_date)::text "
                           "from orbek_fin.movimento_bancario where id_movimento_bancario = " + m),
              "350.5/1/R/DIVERSOS/7101/9601/true");
    // The receipts are found through the movement's key, which proves the stamping, and the order
    // inside string_agg makes the text comparable.
    EXPECT_EQ(textoReceber("select string_agg(sequencial_titulo_receber || ':' || valor_liquido || ':' || "
                           "(data = current_date)::text, ',' order by sequencial_titulo_receber) "
                           "from orbek_fin.recebimento_titulo where sequencial_movimento_bancario = " + m),
              "9601:100:true,9602:250.5:true");
    // The one taken out stays open; the two settled leave the list.
    EXPECT_EQ(contagemLiquidacao("orbek_fin.titulo_receber where sequencial_titulo_receber between 9601 and 9603 "
                       "and data_baixa is null"),
              "1");
    EXPECT_EQ(l->Q_Titulo_Aberto.RecordCount(), 1);
}

TEST_F(SettlementTest, BankRefusalsAndAFailingReceiptRecordNothing) {
    tituloTesteLiquidacao(9601, "100.00");
    db::Database& b = baseReceber();
    // Occupies document 4455 for account 7101 and species DEP, so that typing the same number in
    // the dialog collides with it.
    b.execute("insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, documento, "
              "codigo_especie_movimento, valor, data) values (9601, 7101, '4455', 'DEP', 1, current_date)");
    struct Caso {
        const char* nome;
        std::function<void(TF_Recebimento_Titulo_Banco*)> prepara;
        const char* mensagem;
    };
    // Each case changes something once the dialog is already open, so the checks must run at "&OK"
    // and not only when the dialog loads. The inactive account is the clearest: it changes in the
    // database and not on screen.
    const Caso casos[] = {
        {"unknown account", [](TF_Recebimento_Titulo_Banco* d) { d->Edit3->setText(QStringLiteral("999")); },
         "Número de Conta Corrente Inválido !"},
        {"inactive account",
         [](TF_Recebimento_Titulo_Banco*) { baseReceber().execute("update orbek_fin.conta_corrente set ativa = 'N' where sequencial_conta_corrente = 7101"); },
         "Número de Conta Corrente Inválido !"},
        {"no history", [](TF_Recebimento_Titulo_Banco* d) { d->Edit5->clear(); }, "Falta Dados !"},
        {"document already used", [](TF_Recebimento_Titulo_Banco* d) { d->Edit7->setText(QStringLiteral("4455")); },
         "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"},
        {"failing receipt",
         [](TF_Recebimento_Titulo_Banco*) {
             recusaRecibos();
         },
         "recibo recusado"},
    };
    for (const Caso& c : casos) {
        b.execute("update orbek.config_orbek set gera_doc_sequencial_bancario = 1");
        ui::ScriptedDialogs dialogos;
        TelaLiquidacao l;
        l.prepara({9601}, 26);
        std::vector<std::string> erros;
        bool aberto = false;
        noDialogoLiquidacao("F_Recebimento_Titulo_Banco", erros, [&] {
            TF_Recebimento_Titulo_Banco* d = F_Recebimento_Titulo_Banco;
            c.prepara(d);
            // An error from the click is kept here so that the steps go on: the dialog's state is
            // still read and the dialog cancelled.
            try {
                d->B_OK->Click();
            } catch (...) {
                erros.push_back(ui::exceptionMessage(std::current_exception()).toStdString());
            }
            aberto = d->isVisible();
            d->B_Cancela->Click();
        });
        l->b_baixar->Click();
        EXPECT_TRUE(aberto) << c.nome;
        // A refusal arrives as a message box, the failing receipt may arrive as an exception, so
        // both sources are joined before searching.
        const QString visto = dialogos.texts().join('|') + QString::fromStdString(erros.empty() ? "" : erros.front());
        EXPECT_TRUE(visto.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << visto.toStdString();
        // Leaves out the seeded movement. In the failing-receipt case this shows that the movement
        // was taken back together with its receipt.
        EXPECT_EQ(contagemLiquidacao("orbek_fin.movimento_bancario where id_movimento_bancario <> 9601 and origem = 'R'"), "0") << c.nome;
        EXPECT_EQ(contagemLiquidacao("orbek_fin.recebimento_titulo where valor_bruto is not null"), "0") << c.nome;
        // The work rows still carry the provisional movement key 1: a settlement that did not go
        // through must not leave them stamped with the key of a movement that no longer exists.
        EXPECT_EQ(textoReceber("select string_agg(distinct sequencial_movimento_bancario::text, ',') from work_recebimento"), "1")
            << c.nome;
        EXPECT_FALSE(b.InTransaction()) << c.nome;
        // Undoes what a case may have changed, as the cases share the database and are not wrapped
        // in a transaction.
        b.execute("drop trigger if exists recusa_recibo_teste on orbek_fin.recebimento_titulo");
        b.execute("update orbek_fin.conta_corrente set ativa = 'S'");
    }
}

TEST_F(SettlementTest, TwoSessionsOfOneLoginKeepTheirOwnWorkRows) {
    // Both connections use the same user on purpose: the rows have to be kept apart by session,
    // since the login cannot tell them apart.
    const std::string login = connectionString("FINANCEIRO", "financeiro");
    db::Database a, c;
    a.connect(login);
    c.connect(login);
    a.execute("insert into work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, "
              "sequencial_titulo_receber, valor_bruto) values (1, 1, 6001, 10)");
    c.execute("insert into work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, "
              "sequencial_titulo_receber, valor_bruto) values (1, 1, 6002, 20)");
    // Each settlement empties the work rows at its start: only its own.
    c.execute("delete from work_recebimento");
    c.execute("insert into work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, "
              "sequencial_titulo_receber, valor_bruto) values (1, 1, 6012, 30)");
    // No condition on the update: if the view showed the other session's rows, title 6012 would
    // get 77 as well.
    a.execute("update work_recebimento set sequencial_movimento_bancario = 77");
    auto linhas = [](db::Database& d) {
        db::Result r = d.execute("select string_agg(sequencial_titulo_receber || ':' || sequencial_movimento_bancario, ',') "
                                 "from work_recebimento");
        return std::string(PQgetvalue(r.get(), 0, 0));
    };
    // Row 6001 survived the delete made by the other session, and row 6012 kept its own movement
    // key.
    EXPECT_EQ(linhas(a), "6001:77");
    EXPECT_EQ(linhas(c), "6012:1");
    // A plain login reaches the rows only through the view.
    EXPECT_THROW(a.execute("select * from orbek_fin.work_recebimento_sessao"), db::DatabaseError);
}

// The goods-return wizard's road: the screen opens inside the wizard's transaction, a full
// return settles a cash title by a receipt of 0,00 carrying what was typed, and nothing commits.
TEST_F(SettlementTest, FullReturnSettlesACashTitleAtZeroInsideTheWizardsTransaction) {
    db::Database& b = baseReceber();
    // Started before the screen exists, as the wizard does, so the settlement has to work within a
    // transaction it does not own.
    b.StartTransaction();
    {
        ui::ScriptedDialogs dialogos;
        TelaLiquidacao l;
        l.comoAssistente(true);
        ASSERT_TRUE(l->Q_Titulo_Aberto.Active());
        // No key is typed in this mode: the list is already loaded, and the one-title road takes
        // the record it is positioned on.
        ASSERT_TRUE(l->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(6001.0)));
        l.tipo(23);
        std::vector<std::string> erros;
        // Starts at a value that is no branch, so the check on it also fails if the dialog never
        // showed.
        double filial = -1;
        noDialogoLiquidacao("F_Recebimento_Titulo_Banco_Detalhe", erros, [&] {
            TF_Recebimento_Titulo_Banco_Detalhe* d = F_Recebimento_Titulo_Banco_Detalhe;
            filial = d->EmpresaFilial();
            // A full return proposes 0 and not the open value of 1500, as the goods came back and
            // no money is received.
            EXPECT_EQ(d->MainTable->FieldByName("VALOR_BRUTO").asFloat(), 0);
            d->MainTable->FieldByName("OBSERVACAO").setAsString("devolução integral");
            d->B_Grava->Click();
        });
        l->b_baixar->Click();
        EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
        // The flags and accounts are those of the pending title's branch, not of company 0.
        EXPECT_EQ(filial, 1);
    }
    // Checked after the screen is gone: neither the settlement nor the closing form may end the
    // wizard's transaction.
    ASSERT_TRUE(b.InTransaction());
    EXPECT_EQ(textoReceber("select valor_bruto || '/' || valor_liquido || '/' || observacao from orbek_fin.recebimento_fatura "
                           "where sequencial_titulo_receber = 6001"),
              "0/0/devolução integral");
    EXPECT_EQ(textoReceber("select (data_baixa is not null)::text from orbek_fin.titulo_receber where sequencial_titulo_receber = 6001"),
              "true");
    b.Rollback();
    // Had the settlement committed on its own, the receipt would still be there after the
    // rollback.
    EXPECT_EQ(contagemLiquidacao("orbek_fin.recebimento_fatura where sequencial_titulo_receber = 6001"), "0");
}

// In the returns mode "&OK" is a savepoint of its own: a failing receipt takes back only the
// settlement, the wizard's transaction stays open and usable, and a second "&OK" records it.
TEST_F(SettlementTest, ReturnsModeBankSettlementLeavesTheWizardsTransactionOpen) {
    // Inserted before the transaction starts, so it outlasts the rollback and is deleted by the
    // fixture instead.
    tituloTesteLiquidacao(9601, "100.00");
    db::Database& b = baseReceber();
    b.StartTransaction();
    // Created inside the transaction, so the final rollback would remove the trigger even if the
    // steps below never dropped it.
    recusaRecibos();
    {
        ui::ScriptedDialogs dialogos;
        TelaLiquidacao l;
        l.comoAssistente(false);
        ASSERT_TRUE(l->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(9601.0)));
        l.tipo(26);
        std::vector<std::string> erros;
        std::string primeira;
        bool transacaoAberta = false;
        noDialogoLiquidacao("F_Recebimento_Titulo_Banco", erros, [&] {
            TF_Recebimento_Titulo_Banco* d = F_Recebimento_Titulo_Banco;
            try {
                d->B_OK->Click();
            } catch (...) {
                primeira = ui::exceptionMessage(std::current_exception()).toStdString();
            }
            // An open transaction is not enough. After an error PostgreSQL refuses further
            // statements until a rollback, if only to a savepoint, so without one the drop on the
            // next line would fail.
            transacaoAberta = baseReceber().InTransaction() && !baseReceber().InFailedTransaction();
            baseReceber().execute("drop trigger recusa_recibo_teste on orbek_fin.recebimento_titulo");
            // The same dialog is used again without retyping, so the failed attempt must leave its
            // fields and work rows fit for a second try.
            d->B_OK->Click();
        });
        l->b_baixar->Click();
        EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
        EXPECT_NE(primeira.find("recibo recusado"), std::string::npos) << primeira;
        EXPECT_TRUE(transacaoAberta);
    }
    ASSERT_TRUE(b.InTransaction());
    // Exactly one: the movement of the first attempt went back with its savepoint.
    EXPECT_EQ(contagemLiquidacao("orbek_fin.movimento_bancario where origem = 'R'"), "1");
    // This is not a full return, so the gross stays at the title's 100. The movement key of 100000
    // or more shows that the receipt carries the real key and not the provisional 1.
    EXPECT_EQ(textoReceber("select valor_bruto || '/' || (sequencial_movimento_bancario >= 100000)::text "
                           "from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 9601"),
              "100/true");
    b.Rollback();
    EXPECT_EQ(contagemLiquidacao("orbek_fin.movimento_bancario where origem = 'R'"), "0");
}
