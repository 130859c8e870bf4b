// The receivable title's record rules (defaults, mark posts, advance ceiling, emission window,
// extended due date, note link in the save's transaction), the detail's field exits (collection
// species, interest and fine, account number) and its read-only tabs on the demo titles.
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/titulo_receber_regras.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/receivables/receber_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTest>

#include <set>

using namespace orbek;
using namespace orbek::test;

namespace {

// The invoiced-notes screen as the record rules read it: open on note 6901 of order Pedido.
struct TelasNotaRegras : TelasVizinhasReceber {
    // Comes back as sequencial_pedido in the link row that the save of an invoiced title writes.
    double pedido = 4401;
    bool NotaFaturadaAberta() const override { return true; }
    double NotaFaturadaAtual() const override { return 6901; }
    double PedidoNotaFaturadaAtual() const override { return pedido; }
    bool FaturamentoNotaSaidaAberta() const override { return true; }
};

// The hidden invoiced-notes screen of the stand-alone note list: created, open on no note.
struct TelasNotaOculta : TelasVizinhasReceber {
    bool NotaFaturadaCriada() const override { return true; }
};

// Registers the neighbouring screens for the length of a scope and removes them even when a test
// ends early. It does not own the object: the tests declare the screens first and this after them,
// so the pointer is cleared before the object is destroyed.
struct RegistroTelas {
    explicit RegistroTelas(const TelasVizinhasReceber* t) { RegistraTelasVizinhas(t); }
    ~RegistroTelas() { RegistraTelasVizinhas(nullptr); }
};

db::DateTime diaRegras(int ano, int mes, int dia) { return db::DateTime::fromDate(ano, mes, dia); }

// Built from year, month and day, so it has no time of day and its serial can be compared exactly
// with an issue date.
db::DateTime hojeRegras() {
    const QDate d = QDate::currentDate();
    return diaRegras(d.year(), d.month(), d.day());
}

// A new title through the list's query with what a save needs (client 5101, revenue commitment).
db::Query& novoTituloRegras(TF_Titulo_Receber_Novo& l, const std::string& origem = "D") {
    // Opens an existing title first, so that the list's query is active before a row is inserted
    // into it.
    abreChave(l, 6004);
    db::Query& q = l.Q_Titulo_Receber;
    // The detail saves through MainTable, so it must point at the list's query before a test calls
    // Grava.
    F_Titulo_Receber_Novo_Detalhe->MainTable = &q;
    // Insert fills in the defaults, so the values below are set after it and win over them. The
    // row is returned unsaved: the caller ends it with Grava, Post or Cancel.
    q.Insert();
    q["ORIGEM"].setAsString(origem);
    q["CODIGO_CLIENTE"].setAsFloat(5101);
    q["RAZAO_SOCIAL_CLIENTE"].setAsString("Supermercados Cuiabá Ltda");
    q["CODIGO_EMPENHO"].setAsFloat(3101);
    q["NUMERO_TITULO"].setAsString("N-REGRAS");
    q["DATA_VENCIMENTO_ORIGINAL"].setValue(db::Value(diaRegras(2027, 3, 10)));
    q["DATA_VENCIMENTO"].setValue(db::Value(diaRegras(2027, 3, 10)));
    q["VALOR"].setAsFloat(250);
    return q;
}

// Reads one column of the current title from the table, so it proves what was saved. The column
// name is pasted in as text and may be an expression, such as a to_char call. The key is cast to
// an integer first, as to_string of a double would add decimals.
std::string gravadoRegras(db::Query& q, const char* coluna) {
    return textoReceber(std::string("select ") + coluna + " from orbek_fin.titulo_receber where sequencial_titulo_receber = " +
                        std::to_string(static_cast<long long>(q["CHAVE"].asFloat())));
}

// Collects a column from the first row to the last as text, which lets keys and codes be compared
// alike. It leaves the cursor at the end of the dataset.
std::vector<std::string> colunaRegras(db::DataSet& ds, const char* campo) {
    std::vector<std::string> v;
    for (ds.First(); !ds.Eof(); ds.Next()) v.push_back(ds[campo].asString());
    return v;
}

} // namespace

TEST(ReceivablesRules, InterestAndFineFollowTheirCalculationMethods) {
    struct Caso {
        const char* metodo;
        double mora, multa;
    };
    // One method treats each rate the opposite way from the others. METODO_C keeps the daily
    // interest as the rate 0.033 and turns the fine into an amount, 2 percent of 1000 being 20.
    // The empty method and METODO_A turn the interest into an amount, 0.033 percent of 1000 being
    // 0.33, and keep the fine as the rate 2.
    for (const Caso& c : {Caso{"METODO_C", 0.033, 20}, Caso{"", 0.33, 2}, Caso{"METODO_A", 0.33, 2}}) {
        EXPECT_DOUBLE_EQ(MoraDiariaEspecie(1000, 0.033, c.metodo), c.mora) << c.metodo;
        EXPECT_DOUBLE_EQ(MultaEspecie(1000, 2, c.metodo), c.multa) << c.metodo;
    }
    // The ceiling is compared to the cent.
    EXPECT_FALSE(RessarcimentoExcedeAdiantamento(250, 300, 450, 1000));
    EXPECT_TRUE(RessarcimentoExcedeAdiantamento(250, 300, 450.01, 1000));
    EXPECT_FALSE(RessarcimentoExcedeAdiantamento(0.1, 0.2, 0, 0.3));
}

TEST_F(ReceivablesTest, NewTitleDefaultsAndWhatItsInsertWrites) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    db::Query& q = novoTituloRegras(*l.lista);
    // These values are there before any save: they come from the insert itself, as the helper does
    // not set them.
    EXPECT_EQ(q["MANUAL"].asFloat(), 1);
    EXPECT_EQ(q["SITUACAO_APROVACAO"].asString(), "P");
    EXPECT_EQ(q["DESCRICAO_SITUACAO_APROVACAO"].asString(), "Pendente");
    EXPECT_EQ(q["NUMERO_TITULO_BANCO"].asString(), ".");
    EXPECT_EQ(q["DATA_EMISSAO"].asDateTime().serial(), hojeRegras().serial());
    EXPECT_EQ(q["VALOR_FECHAMENTO_CAMBIO"].asFloat(), 0);
    EXPECT_EQ(q["CODIGO_EMPRESA"].asFloat(), q["CODIGO_EMPRESA_LOCAL"].asFloat());
    // A filled name shows that the local-company step ran; the test with the hidden screen expects
    // this field to be null.
    EXPECT_FALSE(q["RAZAO_SOCIAL_EMPRESA_ORIGEM"].isNull());
    // The key is assigned at insert time, so helpers can build queries from it even before the
    // title is stored.
    EXPECT_GE(q["CHAVE"].asFloat(), 100000);
    F_Titulo_Receber_Novo_Detalhe->Grava();
    EXPECT_EQ(gravadoRegras(q, "manual"), "1");
    EXPECT_EQ(gravadoRegras(q, "origem"), "D");

    // An invoiced title ('F') is written with MANUAL 0 and linked to the invoicing screen's note
    // and order in the same save.
    TelasNotaRegras telas;
    // Must be registered before the F title is saved: without an open invoicing screen a title of
    // that origin is refused.
    RegistroTelas registro(&telas);
    db::Query& f = novoTituloRegras(*l.lista, "F");
    F_Titulo_Receber_Novo_Detalhe->Grava();
    EXPECT_EQ(gravadoRegras(f, "manual"), "0");
    EXPECT_EQ(textoReceber("select sequencial_pedido from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 6901 "
                           "and sequencial_titulo_receber = " +
                           std::to_string(static_cast<long long>(f["CHAVE"].asFloat()))),
              "4401");
    EXPECT_TRUE(script.messages().empty());
}

// While the stand-alone note list keeps its hidden invoiced-notes screen, a new title skips the
// local-company step of its detail and is linked to no note.
TEST_F(ReceivablesTest, ANewTitleUnderTheHiddenInvoicedNotesScreenSkipsTheLocalCompanyStep) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    TelasNotaOculta telas;
    RegistroTelas registro(&telas);
    db::Query& q = novoTituloRegras(*l.lista);
    EXPECT_EQ(q["CODIGO_EMPRESA"].asFloat(), q["CODIGO_EMPRESA_LOCAL"].asFloat());
    // The company codes are equal in both cases, so the missing name is what tells that the step
    // was skipped.
    EXPECT_TRUE(q["RAZAO_SOCIAL_EMPRESA_ORIGEM"].isNull());
    F_Titulo_Receber_Novo_Detalhe->Grava();
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber = " +
                           std::to_string(static_cast<long long>(q["CHAVE"].asFloat()))),
              "0");
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ReceivablesTest, InvoicedOriginIsRefusedOutsideTheInvoicingScreen) {
    TelaReceber l(false);
    db::Query& q = novoTituloRegras(*l.lista, "F");
    try {
        q.Post();
        FAIL() << "posted";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Não é possível incluir títulos com a Origem Faturamento!");
        EXPECT_EQ(r.kind(), Refusal::Kind::Information);
    }
    // The refusal leaves the row in insert state with its values, so the user could correct it.
    // The test has to cancel it explicitly.
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q.Cancel();
}

TEST_F(ReceivablesTest, FailingLinkLeavesNoTitle) {
    // The title itself is valid and the failure comes from the link row, so finding no title
    // afterwards shows that both are written in one transaction.
    baseReceber().execute(
        "create or replace function pg_temp.recusa_vinculo() returns trigger language plpgsql as "
        "$$ begin raise exception 'vínculo recusado'; end $$");
    baseReceber().execute("create trigger recusa_vinculo_teste before insert on orbek_fin.relacionamento_titulo_receber "
                          "for each row execute function pg_temp.recusa_vinculo()");
    TelasNotaRegras telas;
    RegistroTelas registro(&telas);
    TelaReceber l(false);
    db::Query& q = novoTituloRegras(*l.lista, "F");
    // Taken before the save, so the lookup by key does not depend on the state in which the
    // failure leaves the row.
    const std::string chave = std::to_string(static_cast<long long>(q["CHAVE"].asFloat()));
    EXPECT_THROW(F_Titulo_Receber_Novo_Detalhe->Grava(), std::exception);
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = " + chave), "0");
    EXPECT_NE(q.State(), db::DataSetState::Browse);  // still being edited, the typed values kept
    EXPECT_EQ(q["NUMERO_TITULO"].asString(), "N-REGRAS");
    q.Cancel();
    q.CancelUpdates();
}

TEST_F(ReceivablesTest, MarkPostsSkipTheChecksPlainChangesRunThem) {
    // This commitment belongs to no group at all, so it cannot be of an accepted type and a
    // checked post must refuse it.
    baseReceber().execute("insert into orbek_ger.empenho (codigo_empenho, descricao) values (9101, 'Despesa')");
    TelaReceber l(false);
    abreChave(*l.lista, 6004);
    db::Query& q = l->Q_Titulo_Receber;
    const std::string refusal = "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !";
    q.Edit();
    q["CODIGO_EMPENHO"].setAsFloat(9101);
    try {
        q.Post();
        FAIL() << "posted";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), refusal);
    }
    // The same change carried by a ticked mark, or while the list marks titles, is not checked.
    q["check"].setAsFloat(1);
    // The refused post left the row in edit mode with commitment 9101, so the same change is
    // posted again and the tick alone makes the difference.
    EXPECT_NO_THROW(q.Post());
    // Drops the change held in memory, so the second case starts again from the stored title.
    q.CancelUpdates();
    q.Edit();
    q["CODIGO_EMPENHO"].setAsFloat(9101);
    l->vSelecao = true;
    EXPECT_NO_THROW(q.Post());
    // The post itself switches the flag off, so one setting covers one post and the next change is
    // checked again.
    EXPECT_FALSE(l->vSelecao);
    q.CancelUpdates();
    // The accepted posts stayed in memory and were cancelled; the table still has the first
    // commitment.
    EXPECT_EQ(textoReceber("select codigo_empenho from orbek_fin.titulo_receber where sequencial_titulo_receber = 6004"), "3102");
}

TEST_F(ReceivablesTest, ReimbursementsMayReachTheAdvanceButNotExceedIt) {
    db::Database& b = baseReceber();
    // Builds an advance of 1000 to which titles 6004 and 6005 are tied as reimbursements, with 250
    // of it already compensated through the note's due date.
    b.execute("insert into orbek_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar, "
              "valor_adiantamento, data_criacao) values (9001, 9001, 1000, '2026-12-01')");
    b.execute("insert into orbek_fin.adiantamento_resarcimento values (9001, 6004), (9001, 6005)");
    b.execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor, valor_pago) "
              "values (9001, 9001, 250, 250)");
    // A local object whose destructor deletes the row, so it goes away on each way out of the
    // test, including an early return from a failed check.
    struct Limpa {
        ~Limpa() { baseReceber().execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 9001"); }
    } limpa;
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    abreChave(*l.lista, 6004);
    db::Query& q = l->Q_Titulo_Receber;
    // 250 compensated + 300 of title 6005 + this title.
    q.Edit();
    q["VALOR"].setAsFloat(450.01);
    try {
        q.Post();
        FAIL() << "posted";
    } catch (const Refusal& r) {
        // The message lists the parts separately: 300 of title 6005 plus 450,01 is the 750,01 of
        // reimbursements, and the compensated 250,00 stands apart. Together they make 1000,01, one
        // cent above the advance.
        EXPECT_EQ(std::string(r.what()),
                  "Este título pertence a um Adiantamento de Fornecedores do dia 01/12/2026.A somatória dos ressarcimentos: "
                  "750,01 com valor compensado :250,00, ultrapassa o valor do adiantamento:1000,00. Por Favor, verifique!");
    }
    // The refused post left the row in edit mode, so the value is corrected in the same edit. With
    // 450 the sum is exactly 1000, which is allowed.
    q["VALOR"].setAsFloat(450);
    EXPECT_NO_THROW(q.Post());
    EXPECT_EQ(l->id_adiantamento_fornecedor, 0);  // cleared after the post
    q.CancelUpdates();
}

TEST_F(ReceivablesTest, EmissionDateWindowOfManualTitles) {
    TelaReceber l(false);
    db::Query& q = novoTituloRegras(*l.lista);
    const db::DateTime hoje = hojeRegras();
    // The window runs from five days ago to today and is built from the same date as the cases;
    // the refusal must quote both ends.
    const std::string janela = "Informe uma data entre " + db::DateTime(hoje.serial() - 5).toString() + " e " + hoje.toString();
    struct Caso {
        const char* parametro;  // null: no row
        int diasAtras;
        bool recusa;
    };
    // With a limit of 5 the window includes its first day: 5 days back passes and 6 does not.
    // Minus 1 is tomorrow and is refused. A limit of 0 and a missing row both turn the check off,
    // so even 60 days back passes.
    for (const Caso& c : {Caso{"5", 6, true}, Caso{"5", 5, false}, Caso{"5", -1, true}, Caso{"0", 60, false},
                          Caso{nullptr, 60, false}}) {
        // The row is deleted for each case and inserted again when there is a value, so the null
        // case really runs without a parameter.
        baseReceber().execute("delete from orbek_fis.parametro_contabil where nome = 'p$dias_emissao_titulo_avulso'");
        if (c.parametro)
            baseReceber().execute(std::string("insert into orbek_fis.parametro_contabil (nome, valor_n) values "
                                              "('p$dias_emissao_titulo_avulso', ") +
                                  c.parametro + ")");
        q["DATA_EMISSAO"].setValue(db::Value(db::DateTime(hoje.serial() - c.diasAtras)));
        try {
            // Calls the rule directly instead of posting, so one new title serves for all the
            // cases.
            l->ValidaDataEmissao(q);
            EXPECT_FALSE(c.recusa) << c.diasAtras;
        } catch (const Refusal& r) {
            EXPECT_TRUE(c.recusa) << c.diasAtras;
            EXPECT_NE(std::string(r.what()).find("Data de Emissão não permitida!"), std::string::npos);
            EXPECT_NE(std::string(r.what()).find(janela), std::string::npos) << r.what();
            EXPECT_EQ(r.kind(), Refusal::Kind::Warning);
        }
    }
    q.Cancel();
}

TEST_F(ReceivablesTest, DueDateExtendedByTheDatabaseShowsAfterTheSave) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    db::Query& q = novoTituloRegras(*l.lista);
    q["DATA_VENCIMENTO"].setValue(db::Value(diaRegras(2027, 3, 6)));  // a Saturday
    F_Titulo_Receber_Novo_Detalhe->Grava();
    // The database moved the date to the Monday while saving. The open row must show it as well,
    // and taking it over must not count as a change still to be written.
    EXPECT_EQ(q["DATA_VENCIMENTO"].asDateTime().toString(), "08/03/2027");
    EXPECT_EQ(gravadoRegras(q, "to_char(data_vencimento, 'DD/MM/YYYY')"), "08/03/2027");
    EXPECT_FALSE(q.UpdatesPending());
}

// ---- Field exits ----

TEST_F(ReceivablesTest, BankCollectionSpeciesForcesTheBankAndItsRates) {
    baseReceber().execute("update orbek.config_orbek set conta_corrente_titulo_receber = 1");
    // The old account is read as text, with the word null for a missing one, so that it can be
    // pasted back as it is into the update that restores it.
    const std::string antes = textoReceber("select coalesce(sequencial_conta_corrente::text, 'null') from orbek_fin.banco where codigo_banco = 237");
    baseReceber().execute("update orbek_fin.banco set sequencial_conta_corrente = 7101 where codigo_banco = 237");
    // Restores the bank's account when the test ends, also after a failed assertion. devolve is
    // created after the old value was read and holds its own copy.
    struct Devolve {
        std::string s;
        ~Devolve() { baseReceber().execute("update orbek_fin.banco set sequencial_conta_corrente = " + s + " where codigo_banco = 237"); }
    } devolve{antes};
    ui::ScriptedDialogs script;
    struct Caso {
        const char* metodo;
        double mora, multa;
    };
    for (const Caso& c : {Caso{"METODO_C", 0.033, 20}, Caso{"METODO_A", 0.33, 2}}) {
        baseReceber().execute(std::string("update orbek.config_orbek set calculo_mora = '") + c.metodo + "', calculo_multa = '" +
                              c.metodo + "'");
        // Created anew for each method, after the settings are written, so that each case starts
        // with a screen that has seen no other method.
        TelaReceber l(false);
        TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
        db::Query& q = novoTituloRegras(*l.lista);
        ASSERT_EQ(d->RedivaDBRadioGroup1->ItemIndex(), 0);
        // Sets an account other than the bank's default, so the change to 7101 after the field
        // exit can be seen.
        q["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(7102);
        q["ID_ESPECIE_COBRANCA"].setAsFloat(1);
        d->DBEdit8Exit(d->DBEdit_EspecieCobranca);
        EXPECT_EQ(q["CODIGO_BANCO"].asFloat(), 237);
        EXPECT_TRUE(d->DBEdit_Banco->isReadOnly());
        EXPECT_FALSE(d->b_banco->isEnabled());
        EXPECT_EQ(q["SEQUENCIAL_CONTA_CORRENTE"].asFloat(), 7101);  // the bank's default account
        EXPECT_EQ(q["NUMERO_CONTA"].asString(), "0045678");
        q["VALOR"].setAsFloat(1000);
        d->DBEdit4Exit(d->DBEdit_Valor);
        // For a value of 1000 the fields take the numbers of the pure rule: METODO_C gives 0.033
        // and 20, METODO_A gives 0.33 and 2. The species fixes them, so both fields are locked
        // below.
        EXPECT_NEAR(q["MORA_DIARIA"].asFloat(), c.mora, 1e-9) << c.metodo;
        EXPECT_NEAR(q["MULTA"].asFloat(), c.multa, 1e-9) << c.metodo;
        EXPECT_TRUE(d->DBEdit_Mora->isReadOnly());
        EXPECT_TRUE(d->DBEdit_Multa->isReadOnly());
        q.Cancel();
    }
}

TEST_F(ReceivablesTest, AccountNumberSharedByTwoAccountsAsksForOne) {
    baseReceber().execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, nome, "
                          "codigo_empresa) values (9001, 237, '12345', 'Cobrança A', 1), (9002, 237, '12345', 'Cobrança B', 1)");
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    abreChave(*l.lista, 6001);
    db::Query& q = l->Q_Titulo_Receber;
    // The first round closes the search without a choice, the second picks an account; each starts
    // a new edit and cancels it, so no account carries over.
    for (const bool escolhe : {false, true}) {
        q.Edit();
        q["NUMERO_CONTA"].setAsString("12345");
        d->PesquisarConta = true;
        // Queued before the field exit because the search opens inside it and holds the call until
        // it is closed. The second of the two accounts is picked, so taking simply the first match
        // would fail the check.
        later([escolhe] {
            TF_PesquisaGlobal* p = F_PesquisaGlobal;
            if (!p || !p->isVisible()) return;
            if (escolhe && p->Query.Locate("ID", {db::Value(9002.0)})) p->B_OK->Click();
            else p->B_Cancela->Click();
        });
        d->DBEdit17Exit(d->DBEdit_NumeroConta);
        EXPECT_EQ(script.last().text,
                  QString::fromUtf8("Existem várias contas correntes com o número informado..\n Informe a conta corrente desejada na "
                                    "pesquisa a seguir!"));
        if (escolhe) {
            EXPECT_EQ(q["SEQUENCIAL_CONTA_CORRENTE"].asFloat(), 9002);
            EXPECT_EQ(q["NOME_CONTA_CORRENTE"].asString(), "Cobrança B");
        } else {
            // Closing the search without a choice empties the number and the name, as the typed
            // number alone does not say which account is meant.
            EXPECT_TRUE(q["NUMERO_CONTA"].isNull());
            EXPECT_TRUE(q["NOME_CONTA_CORRENTE"].isNull());
        }
        EXPECT_FALSE(d->PesquisarConta);
        q.Cancel();
    }
    // A number of one account takes its key without asking.
    q.Edit();
    q["NUMERO_CONTA"].setAsString("0045678");
    d->PesquisarConta = true;
    // The message count is taken first, so an unchanged count shows that a number with a single
    // account raised no question.
    const size_t caixas = script.messages().size();
    d->DBEdit17Exit(d->DBEdit_NumeroConta);
    EXPECT_EQ(script.messages().size(), caixas);
    EXPECT_EQ(q["SEQUENCIAL_CONTA_CORRENTE"].asFloat(), 7101);
    q.Cancel();
}

TEST_F(ReceivablesTest, InactiveClientIsRefusedOnExitAndOnSave) {
    baseReceber().execute("update orbek_ven.entidade set ativa = 0 where id_entidade = 6101");
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& q = novoTituloRegras(*l.lista);
    const QString mensagem =
        QString::fromUtf8("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    // Typed into the control and not set in the dataset, so the exit has the field's text to
    // check, as after a user's entry.
    d->DBEdit_Cliente->setText(QStringLiteral("5101"));
    EXPECT_THROW(d->DBEdit2Exit(d->DBEdit_Cliente), SilentAbort);
    EXPECT_EQ(script.last().text, mensagem);
    try {
        // The save makes the check again by itself, so a client that did not come through the
        // field exit is refused with the same text.
        q.Post();
        FAIL() << "posted";
    } catch (const Refusal& r) {
        EXPECT_EQ(QString::fromStdString(r.what()), mensagem);
    }
    q.Cancel();
}

// ---- Read-only tabs ----

TEST_F(ReceivablesTest, ReceiptHistoryListsEveryKindOfReceipt) {
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    // Settled directly: one "BAI" line with the title's value and received value.
    abreChave(*l.lista, 6003);
    // Loads the history for the title now open, so it is called again after each change of title.
    d->AbreHistoricoRecebimento();
    ASSERT_EQ(d->Q_Baixa.RecordCount(), 1);
    EXPECT_EQ(d->Q_Baixa["ESPECIE"].asString(), "BAI");
    EXPECT_EQ(d->Q_Baixa["DOCUMENTO"].asString(), "R-6003");
    EXPECT_EQ(d->Q_Baixa["VALOR"].asFloat(), 2300);
    EXPECT_EQ(d->Q_Baixa["VALOR_LIQUIDO"].asFloat(), 2300);
    // Bank, cheque and an invoice awaiting approval, in date order; the summary sums the received ones.
    abreChave(*l.lista, 6008);
    d->AbreHistoricoRecebimento();
    // Each call walks the same query from its first row, so the three lists line up: the second
    // row is PRE, Aprovação, 000123.
    EXPECT_EQ(colunaRegras(d->Q_Baixa, "ESPECIE"), (std::vector<std::string>{"CRE", "PRE", "FAT"}));
    EXPECT_EQ(colunaRegras(d->Q_Baixa, "SITUACAO"),
              (std::vector<std::string>{"Aprovação", "Aprovação", "Aguardando Aprovação"}));
    EXPECT_EQ(colunaRegras(d->Q_Baixa, "DOCUMENTO"), (std::vector<std::string>{"778899", "000123", "T-6008"}));
    ASSERT_EQ(d->Q_Resumo.RecordCount(), 1);
    EXPECT_EQ(d->Q_Resumo["VALOR_LIQUIDO_N"].asFloat(), 150);
    // A title without receipts: empty history, no summary row.
    abreChave(*l.lista, 6004);
    d->AbreHistoricoRecebimento();
    EXPECT_TRUE(d->Q_Baixa.IsEmpty());
    EXPECT_TRUE(d->Q_Resumo.IsEmpty());
}

TEST_F(ReceivablesTest, ConversionTabListsOriginsOfAllAndDestinationsOfTheLast) {
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    abreChave(*l.lista, 6010);
    d->PageControl1->setActivePage(d->Aba("Conversão"));
    // Calls the change handler explicitly after choosing the tab, as the tab's queries are
    // expected to be open once it has run.
    d->PageControl1Change(d->PageControl1);
    // The origins of both conversions, 6801 and 6802, are listed together. The destinations stop
    // at the last conversion: 6011, which the commission panel below names as well, is not among
    // them.
    EXPECT_EQ(colunaRegras(d->Q_Origem, "SEQUENCIAL_TITULO_RECEBER"), (std::vector<std::string>{"6002", "6010"}));
    EXPECT_EQ(colunaRegras(d->Q_Destino, "SEQUENCIAL_TITULO_RECEBER"), (std::vector<std::string>{"6012"}));
    EXPECT_EQ(textoReceber("select string_agg(numero::bigint::text, ',' order by numero) from orbek.clausula_in where chave = 50"),
              "6801,6802");
    // The conversions' type moves the commission: the panel names the destination titles.
    d->PageControl1->setActivePage(d->Aba("Comissão"));
    d->PageControl1Change(d->PageControl1);
    EXPECT_FALSE(d->pnlComissaoTransferida->isHidden());
    EXPECT_EQ(d->memComissaoTransferida->toPlainText(), QStringLiteral("R-6011, chave 6011\nR-6012, chave 6012"));
}

TEST_F(ReceivablesTest, NegotiationBatchOfABankChecksBanco) {
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    abreChave(*l.lista, 6001);
    ASSERT_TRUE(d->AbreBordero());
    EXPECT_TRUE(d->rbBanco->isChecked());
    EXPECT_FALSE(d->rbFactoring->isChecked());
    EXPECT_EQ(d->Q_Bordero["QTD_TITULOS"].asFloat(), 1);
    EXPECT_EQ(d->Q_Bordero["VALOR_TAXA_BANCO"].asFloat(), 0);
    // A batch of an allied company checks neither.
    baseReceber().execute("update orbek_fin.bordero set codigo_empresa_coligada = 2 where sequencial_bordero = 6801");
    ASSERT_TRUE(d->AbreBordero());
    // The batch is already loaded in the screen, so the table can be put back before the buttons
    // are checked.
    baseReceber().execute("update orbek_fin.bordero set codigo_empresa_coligada = null where sequencial_bordero = 6801");
    EXPECT_FALSE(d->rbBanco->isChecked());
    EXPECT_FALSE(d->rbFactoring->isChecked());
    abreChave(*l.lista, 6004);
    // A title in no batch makes AbreBordero return false, so its result has to be tested before
    // the batch's fields are read.
    EXPECT_FALSE(d->AbreBordero());
}

TEST_F(ReceivablesTest, ReceiptsInTwoInternationalCurrenciesCaptionTheirFooterRows) {
    db::Database& b = baseReceber();
    b.execute("insert into orbek_fin.indice (codigo_indice, descricao, cifra) values (9001, 'Iene', '¥')");
    // Adds 10 and 7 in two different currencies to the receipts that 6008 already has; each
    // currency gets a footer row of its own.
    b.execute("insert into orbek_fin.recebimento_titulo (id_recebimento_titulo, sequencial_titulo_receber, data, valor, "
              "valor_liquido, codigo_indice) values (9001, 6008, current_date, 10, 10, 3), (9002, 6008, current_date, 7, 7, 9001)");
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    abreChave(*l.lista, 6008);
    struct Caso {
        int conta;
        const char* e1;
        const char* e2;
        double liquidadoE1;
    };
    // With international accounts the rows name the receipt currencies; without, the configured
    // foreign currency (a second one is not configured).
    for (const Caso& c : {Caso{1, "Liquidado (€) ", "Liquidado (¥) ", 10}, Caso{0, "Liquidado (€) ", "Liquidado (¥) ", 10}}) {
        b.execute("update orbek.config_orbek set conta_moeda_internacional = " + std::to_string(c.conta));
        d->AbreHistoricoRecebimento();
        EXPECT_EQ(d->lblMoedaNacional->text(), QString::fromUtf8("Moeda Nacional (R$) "));
        EXPECT_FALSE(d->lblLiquidadoE1->isHidden());
        EXPECT_FALSE(d->lblLiquidadoE2->isHidden());
        EXPECT_EQ(d->lblLiquidadoE1->text(), QString::fromUtf8(c.e1)) << c.conta;
        EXPECT_EQ(d->lblLiquidadoE2->text(), QString::fromUtf8(c.e2)) << c.conta;
        // The foreign amount goes to its own column: the first row shows the 10, and the national
        // total stays at the 150 it had before these receipts.
        EXPECT_EQ(d->Q_Resumo["VALOR_LIQUIDO_E1"].asFloat(), c.liquidadoE1) << c.conta;
        EXPECT_EQ(d->Q_Resumo["VALOR_LIQUIDO_N"].asFloat(), 150) << c.conta;
    }
    d->RestauraLegendasRodape();
    EXPECT_EQ(d->lblLiquidadoE1->text(), QStringLiteral("Liquidado"));
    EXPECT_EQ(d->lblMoedaNacional->text(), QStringLiteral("Moeda Nacional"));
    // No foreign receipt and no international accounting: the foreign rows are configured ones.
    b.execute("delete from orbek_fin.recebimento_titulo where id_recebimento_titulo >= 9000");
    // The setting is still 0 from the last case and both foreign receipts are gone, so the first
    // row falls back to the configured dollar.
    d->AbreHistoricoRecebimento();
    EXPECT_EQ(d->lblLiquidadoE1->text(), QString::fromUtf8("Liquidado (US$) "));
}

TEST_F(ReceivablesTest, F3OpensTheLookupOnlyWhenItsButtonIsEnabled) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    abreChave(*l.lista, 6004);
    db::Query& q = l->Q_Titulo_Receber;
    q.Edit();
    bool aberta = false;
    d->b_banco->setEnabled(false);
    // Looks for the search form and closes it if it did open, so that a failure is reported and
    // the test does not hang in a modal form.
    later([&aberta] {
        aberta = F_PesquisaGlobal && F_PesquisaGlobal->isVisible();
        if (aberta) F_PesquisaGlobal->B_Cancela->Click();
    });
    QTest::keyClick(d->DBEdit_Banco, Qt::Key_F3);
    // No dialog is expected, so nothing else would run the event loop; this wait lets the queued
    // check run before aberta is read.
    QTest::qWait(50);
    EXPECT_FALSE(aberta);
    d->b_banco->setEnabled(true);
    later([] {
        TF_PesquisaGlobal* p = F_PesquisaGlobal;
        if (!p || !p->isVisible()) return;
        // The search is located by its second column, whose name is taken from the query itself,
        // so the test need not know it.
        if (p->Query.Locate(p->Query.Fields(1).FieldName(), {db::Value(341.0)})) p->B_OK->Click();
        else p->B_Cancela->Click();
    });
    QTest::keyClick(d->DBEdit_Banco, Qt::Key_F3);
    EXPECT_EQ(q["CODIGO_BANCO"].asFloat(), 341);
    EXPECT_EQ(q["NOME_BANCO"].asString(), textoReceber("select nome_banco from orbek_fin.banco where codigo_banco = 341"));
    q.Cancel();
}

TEST_F(ReceivablesTest, IndexAndDiscountExits) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    abreChave(*l.lista, 6009);  // in dollars
    db::Query& q = l->Q_Titulo_Receber;
    q.Edit();
    d->DBEdit13Exit(d->DBEdit_Indice);
    EXPECT_EQ(q["DESCRICAO_INDICE"].asString(), "Dólar Americano");
    // Tests the start of the text, today's date and the currency sign, and leaves the rate free.
    EXPECT_EQ(q["COTACAO_DIA"].asString().rfind(QDate::currentDate().toString("dd/MM/yyyy").toStdString() + " - R$ ", 0), 0u)
        << q["COTACAO_DIA"].asString();
    EXPECT_FALSE(d->Label_CotacaoDia->isHidden());
    q["CODIGO_INDICE"].setAsFloat(1);
    d->DBEdit13Exit(d->DBEdit_Indice);
    // Changing to index 1 must hide the quotation again, not leave the dollar's on the screen.
    EXPECT_TRUE(d->Label_CotacaoDia->isHidden());
    // A discount keeps its date; a zero or empty one clears it; either way the date is locked until
    // the discount is entered again.
    d->AplicaPerfil(PerfilTituloReceber::Aberto);
    q["DATA_DESCONTO"].setValue(db::Value(db::DateTime::fromDate(2027, 1, 5)));
    q["DESCONTO"].setAsFloat(15);
    d->DBEdit7Enter(d->DBEdit_Desconto);
    EXPECT_TRUE(d->DBDateEdit_Desconto->isEnabled());
    // A discount of 15 keeps its date, but leaving the field locks the date again.
    d->DBEdit7Exit(d->DBEdit_Desconto);
    EXPECT_FALSE(q["DATA_DESCONTO"].isNull());
    EXPECT_FALSE(d->DBDateEdit_Desconto->isEnabled());
    q["DESCONTO"].clear();
    d->DBEdit7Exit(d->DBEdit_Desconto);
    // The emptied discount comes back as 0 and not as null, and its date goes with it.
    EXPECT_EQ(q["DESCONTO"].asFloat(), 0);
    EXPECT_TRUE(q["DATA_DESCONTO"].isNull());
    q.Cancel();
}
