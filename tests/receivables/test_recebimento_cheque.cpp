// The settlement screen's cheque and conversion roads and its settled-receipts tab, over titles of
// the tests' own (keys from 767001, client 5101, company and branch 1): receipts and links written
// as one unit, totals refused to the cent with nothing written, Cancela leaving nothing behind, the
// reader's bar code, the conversion's proposed values and its records, and the cancellations.
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/db.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_recebimento_titulo_cheque.h"
#include "receivables/u_recebimento_titulo_conversao.h"
#include "receivables/u_rrelatorio_nota_promissoria.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/report/document.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/receivables/receber_fixture.h"
#include "tests/support/test_database.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QPointer>
#include <QTimer>

using namespace orbek;
using namespace orbek::test;

namespace {

// Rows go child before parent: links and conversion items first, then the receipts and cheques
// they name, and titles last. Several deletes find their rows through a subquery on a parent
// table, so removing that parent earlier would leave them nothing to match.
void limpaCheques() {
    db::Database& d = baseReceber();
    // A test that stopped halfway may leave its transaction open. Without the rollback, these
    // deletes would join that transaction and be lost with it.
    if (d.InTransaction()) d.Rollback();
    // The title side of this filter has no upper bound, so links of titles numbered above 767999
    // go too. The receipt side stays inside the tests' block of keys.
    d.execute("delete from orbek_fin.link_recebimento_nota where sequencial_titulo_receber >= 767000 "
              "or id_recebimento_fatura in (select id_recebimento_fatura from orbek_fin.recebimento_fatura "
              "where sequencial_titulo_receber between 767000 and 767999)");
    d.execute("delete from orbek_fin.item_conversao_receber where sequencial_conversao in (select sequencial_conversao "
              "from orbek_fin.conversao_titulo_receber where codigo_cliente = 5101)");
    d.execute("delete from orbek_fin.conversao_titulo_receber where codigo_cliente = 5101");
    d.execute("delete from orbek_fin.link_recebimento_cheque where id_recebimento_titulo_cheque in (select "
              "id_recebimento_titulo_cheque from orbek_fin.recebimento_titulo_cheque where sequencial_titulo_receber "
              "between 767000 and 767999)");
    d.execute("delete from orbek_fin.recebimento_titulo_cheque where sequencial_titulo_receber between 767000 and 767999");
    // Cheques hold no title key of the tests' block here, so they are found by client. The links
    // that name them are already gone at this point.
    d.execute("delete from orbek_fin.cheque_pre where codigo_cliente = 5101");
    d.execute("delete from orbek_fin.recebimento_fatura where sequencial_titulo_receber between 767000 and 767999");
    d.execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber between 767000 and 767999");
    d.execute("delete from orbek_fin.movimento_bancario where id_movimento_bancario between 767000 and 767999");
    d.execute("delete from orbek_fin.work_recebimento_sessao");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 767000 and 767999");
    // The whole table is emptied, not just this station's row, so no reader set up by one test is
    // found by the next.
    d.execute("delete from orbek_pcp.parametro_balanca");
    // Puts back the cheque reader switch that the reader tests turn on. There is no where clause,
    // so it applies to all configuration rows.
    d.execute("update orbek.config_orbek set utiliza_leitor_cheque = 0, plano_contas_unificado = 0");
}

// The amount is pasted into the SQL as it stands, so it must be a numeric literal with a decimal
// point, such as "1000.00". Fine, daily interest, discount and rebate are zero and the due date is
// ten days ahead, which keeps the amount to receive equal to the face value. Keep the key between
// 767000 and 767999, or the cleanup will not remove the title.
void tituloCheque(int chave, const char* valor) {
    baseReceber().execute(
        "insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
        "codigo_cliente, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, data_emissao, data_vencimento, "
        "valor, multa, mora_diaria, desconto, abatimento, valor_recebido, codigo_indice, codigo_empenho) values (" +
        std::to_string(chave) + ", 1, 1, 5101, 'C-" + std::to_string(chave) + "', 5, 2, current_date, current_date + 10, " +
        valor + ", 0, 0, 0, 0, 0, 1, 3101)");
}

std::string um(const std::string& sql) {
    return textoReceber(sql);
}

// Owns one settlement screen for the length of a scope. The global F_Recebimento_Titulo is pointed
// at the same object, because code outside this struct reaches the screen through it.
struct Tela {
    Tela() {
        t = ui::create<TF_Recebimento_Titulo>(nullptr);
        F_Recebimento_Titulo = t;
    }
    ~Tela() {
        // The QPointer turns null if the form has already been destroyed, which prevents a second
        // release.
        if (t) t->Free();
    }
    // Brings the screen to the point where b_baixar can be clicked: titles entered one by one, all
    // of them marked, then the settlement type. Type 22 leads to the cheque dialog and 24 to the
    // conversion dialog.
    void prepara(std::initializer_list<int> ks, int tipo) {
        t->Show();
        for (int k : ks) {
            t->Edit1->setText(QString::number(k));
            // Setting the text from code moves no focus, so the exit handler that takes up the key
            // is called by hand. The same holds for the type field below.
            t->Edit1Exit(t->Edit1);
        }
        // Marks whatever the grid lists, so the titles must all be entered before this loop runs.
        for (int i = 0; i < t->DBGrid3->rowCount(); ++i) t->MarcaTitulo(i, true);
        t->Edit3->setText(QString::number(tipo));
        t->Edit3Exit(t->Edit3);
    }
    TF_Recebimento_Titulo* operator->() const { return t; }
    QPointer<TF_Recebimento_Titulo> t;
};

// Runs f once the dialog shows; what it raises is recorded; a dialog left open is cancelled.
template <class F>
void aoMostrar(const char* nome, std::vector<std::string>& erros, F f) {
    // Register the handler before the click that opens the dialog. The click returns only when the
    // modal dialog closes, so anything registered after it would come too late to drive it.
    whenShown(QString::fromLatin1(nome), [&erros, f](QWidget* w) {
        try {
            f();
        } catch (...) {
            // The callback runs inside Qt's event handling, where an exception must not travel on.
            // Its text is kept instead, and the test fails later on its check that erros is empty.
            erros.push_back(ui::exceptionMessage(std::current_exception()).toStdString());
        }
        // Counted from the moment f has returned or thrown, so dialogs nested inside f don't use
        // up the 400 ms. Without this a failed step would leave the modal loop waiting forever.
        QTimer::singleShot(400, [&erros, janela = QPointer<QWidget>(w)] {
            // The QPointer covers a dialog destroyed in the meantime. This return also comes
            // before erros is touched, which matters because the timer can fire after the test
            // that owns the vector has ended.
            if (!janela || !janela->isVisible()) return;
            erros.push_back("dialog left open");
            static_cast<ui::Form*>(janela.data())->setModalResult(ui::mrCancel);
        });
    });
}

// Adds a cheque of that value through the cheque dialog.
void adicionaCheque(std::vector<std::string>& erros, double valor) {
    aoMostrar("F_Recebimento_Titulo_Cheque_Detalhe", erros, [valor] {
        TF_Recebimento_Titulo_Cheque_Detalhe* d = F_Recebimento_Titulo_Cheque_Detalhe;
        db::DataSet& c = *d->MainTable;
        c["VALOR"].setAsFloat(valor);
        c["CODIGO_BANCO"].setAsFloat(1);
        c["NUMERO_CHEQUE"].setAsString("000123");
        d->B_Grava->Click();
    });
    F_Recebimento_Titulo_Cheque->b_adiciona->Click();
}

} // namespace

// Cleans before and after each test, so rows left by an aborted run can't affect the next one.
struct ChequeTest : ReceivablesTest {
    void SetUp() override {
        ReceivablesTest::SetUp();
        limpaCheques();
        // Taken after the cleanup, so it is the highest cheque id that does not belong to these
        // tests. Measured earlier, it could include leftovers about to be deleted.
        antes = orbek::db::leadingNumber(um("select coalesce(max(id_cheque_pre), 0) from orbek_fin.cheque_pre")).value();
    }
    void TearDown() override {
        limpaCheques();
        ReceivablesTest::TearDown();
    }
    // Counts by id alone, not by client, so a cheque written under an unexpected client would show
    // up too.
    std::string chequesNovos() {
        return um("select count(*) from orbek_fin.cheque_pre where id_cheque_pre > " + orbek::db::fixedNumber(antes, 6));
    }
    double antes = 0;
};

// Two cheques of 600 and 400 pay a title of 1000. The steps run inside nested dialog handlers, and
// the database is checked once the outer click has returned.
TEST_F(ChequeTest, OneTitlePaidByTwoChequesGivesOneReceiptLinkedToBoth) {
    tituloCheque(767001, "1000.00");
    // Declared before the screen and therefore destroyed after it, so the scripted answers are
    // still in place while the form is being freed.
    ui::ScriptedDialogs dialogos;
    Tela l;
    l.prepara({767001}, 22);
    // An assertion that stops the test: with the button disabled no dialog would open, and the
    // checks further down would only report consequences.
    ASSERT_TRUE(l->b_baixar->isEnabled());
    std::vector<std::string> erros;
    double proposto = 0;
    aoMostrar("F_Recebimento_Titulo_Cheque", erros, [&] {
        TF_Recebimento_Titulo_Cheque* c = F_Recebimento_Titulo_Cheque;
        EXPECT_EQ(c->Label_Total_Receber->text(), QStringLiteral("1.000,00"));
        c->Edit1->setText(QStringLiteral("0045678"));
        aoMostrar("F_Recebimento_Titulo_Cheque_Detalhe", erros, [&] {
            TF_Recebimento_Titulo_Cheque_Detalhe* d = F_Recebimento_Titulo_Cheque_Detalhe;
            // Read before the amount is overwritten. With no cheque yet, the proposal is the whole
            // 1000.
            proposto = (*d->MainTable)["VALOR"].asFloat();
            (*d->MainTable)["VALOR"].setAsFloat(600);
            d->B_Grava->Click();
        });
        c->b_adiciona->Click();
        // One title: any number of cheques.
        EXPECT_TRUE(c->b_adiciona->isEnabled());
        // 600 + 400 makes the 1000 that the total label must show before OK is clicked.
        adicionaCheque(erros, 400);
        EXPECT_EQ(c->Label_Total_Cheque->text(), QStringLiteral("1.000,00"));
        c->B_OK->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_EQ(proposto, 1000);
    EXPECT_EQ(um("select count(*) from orbek_fin.recebimento_titulo_cheque where sequencial_titulo_receber = 767001"), "1");
    // Count and sum are packed into one text, so "2/1000" proves both that there are two links and
    // that their cheques add up to the title.
    EXPECT_EQ(um("select count(*) || '/' || sum(q.valor) from orbek_fin.link_recebimento_cheque l join orbek_fin.cheque_pre q "
                 "on q.id_cheque_pre = l.id_cheque_pre join orbek_fin.recebimento_titulo_cheque r on "
                 "r.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque where r.sequencial_titulo_receber = 767001"),
              "2/1000");
    // The title itself must carry the settlement: a date and type 22, not just a receipt that
    // points to it.
    EXPECT_EQ(um("select (data_baixa is not null)::text || '/' || codigo_tipo_baixa from orbek_fin.titulo_receber "
                 "where sequencial_titulo_receber = 767001"),
              "true/22");
    // Shows that OK ended the unit of work. An open transaction would let the queries above see
    // rows that were never committed.
    EXPECT_FALSE(baseReceber().InTransaction());
}

// The reverse of the case above: with several titles one cheque must cover them all, 300 + 700 =
// 1000, and each title gets a receipt of its own linked to that cheque.
TEST_F(ChequeTest, TwoTitlesArePaidByOneChequeAndASecondChequeIsRefusedAtOnce) {
    tituloCheque(767002, "300.00");
    tituloCheque(767003, "700.00");
    ui::ScriptedDialogs dialogos;
    Tela l;
    l.prepara({767002, 767003}, 22);
    std::vector<std::string> erros;
    // Both starting values contradict the expectations below, so the test fails if the handler
    // never runs.
    int chequesDepois = -1;
    bool adicionaDepois = true;
    aoMostrar("F_Recebimento_Titulo_Cheque", erros, [&] {
        TF_Recebimento_Titulo_Cheque* c = F_Recebimento_Titulo_Cheque;
        c->Edit1->setText(QStringLiteral("0045678"));
        adicionaCheque(erros, 1000);
        EXPECT_FALSE(c->b_adiciona->isEnabled());
        // The cheque dialog itself refuses a second cheque: it closes at once, nothing added.
        F_Recebimento_Titulo_Cheque_Detalhe->NovoRegistro(F_Recebimento_Titulo->Q_Cheque_Pre);
        // Still 1 if the refused call left no half-inserted row in the dataset shared with the
        // main screen.
        chequesDepois = F_Recebimento_Titulo->Q_Cheque_Pre.RecordCount();
        adicionaDepois = c->b_adiciona->isEnabled();
        c->B_OK->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_EQ(chequesDepois, 1);
    EXPECT_FALSE(adicionaDepois);
    // Two link rows but one distinct cheque: "2/1". A copy of the cheque made for each title would
    // give "2/2".
    EXPECT_EQ(um("select count(*) || '/' || count(distinct l.id_cheque_pre) from orbek_fin.recebimento_titulo_cheque r "
                 "join orbek_fin.link_recebimento_cheque l on l.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque "
                 "where r.sequencial_titulo_receber in (767002, 767003)"),
              "2/1");
}

// Totals compared as they read to the cent: a difference refuses OK with nothing written, and
// Cancela afterwards leaves none of the saved cheques.
TEST_F(ChequeTest, TotalsMustMatchToTheCentAndCancelaLeavesNothing) {
    struct Caso {
        double cheque;
        bool aceito;
    };
    // 1000.004 reads as 1000.00 and matches the title, while 1000.01 is one cent over and is
    // refused.
    const Caso casos[] = {{1000.004, true}, {1000.01, false}};
    int n = 0;
    for (const Caso& caso : casos) {
        // Each case has its own title, 767010 and then 767011, since the first one is settled by
        // the time the second case runs.
        const int chave = 767010 + n++;
        tituloCheque(chave, "1000.00");
        ui::ScriptedDialogs dialogos;
        Tela l;
        l.prepara({chave}, 22);
        std::vector<std::string> erros;
        bool aberto = false;
        aoMostrar("F_Recebimento_Titulo_Cheque", erros, [&] {
            TF_Recebimento_Titulo_Cheque* c = F_Recebimento_Titulo_Cheque;
            c->Edit1->setText(QStringLiteral("0045678"));
            adicionaCheque(erros, caso.cheque);
            // Drops whatever was shown while the cheque was added, so the comparison of texts
            // below covers OK and what follows it.
            dialogos.clear();
            c->B_OK->Click();
            // A refused OK leaves the unit open and the dialog waiting, so Cancela has to close
            // it. After an accepted OK the unit is closed and there is nothing to cancel.
            aberto = c->UnidadeAberta();
            if (aberto) c->B_Cancela->Click();
        });
        l->b_baixar->Click();
        EXPECT_TRUE(erros.empty()) << erros.front();
        EXPECT_EQ(!aberto, caso.aceito) << caso.cheque;
        const std::string recibos =
            um("select count(*) from orbek_fin.recebimento_titulo_cheque where sequencial_titulo_receber = " + std::to_string(chave));
        EXPECT_EQ(recibos, caso.aceito ? "1" : "0") << caso.cheque;
        if (!caso.aceito) {
            // The joined texts must equal this one message, so Cancela is also shown to add no
            // message of its own.
            EXPECT_EQ(dialogos.texts().join('|'),
                      QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\n"
                                        "Processamento Cancelado."));
        }
    }
    EXPECT_EQ(chequesNovos(), "1");  // only the accepted settlement's cheque
}

// Saving in the cheque dialog writes to the database at once, but inside the unit opened by the
// cheque screen. Cancela must therefore undo rows that already exist, not merely drop pending
// edits.
TEST_F(ChequeTest, CancelaAfterTwoSavedChequesLeavesNoneInTheDatabase) {
    tituloCheque(767020, "1000.00");
    ui::ScriptedDialogs dialogos;
    Tela l;
    l.prepara({767020}, 22);
    std::vector<std::string> erros;
    std::string antesDeCancelar;
    aoMostrar("F_Recebimento_Titulo_Cheque", erros, [&] {
        TF_Recebimento_Titulo_Cheque* c = F_Recebimento_Titulo_Cheque;
        c->Edit1->setText(QStringLiteral("0045678"));
        adicionaCheque(erros, 600);
        adicionaCheque(erros, 400);
        antesDeCancelar = chequesNovos();  // the same connection sees them inside the unit
        c->B_Cancela->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_EQ(antesDeCancelar, "2");
    EXPECT_EQ(chequesNovos(), "0");
    // Cancela must close the transaction as well as undo the rows. Left open, it would swallow the
    // next operation on this connection.
    EXPECT_FALSE(baseReceber().InTransaction());
    // A null settlement date is turned into the word 'aberto', so an open title gives a text that
    // can be compared.
    EXPECT_EQ(um("select coalesce(data_baixa::text, 'aberto') from orbek_fin.titulo_receber where sequencial_titulo_receber = 767020"),
              "aberto");
}

// With the reader in use, a keyboard reader's bar code fills the cheque on leaving the field; 29
// characters are refused while inserting. A serial reader's packet fills the same fields.
TEST_F(ChequeTest, TheReaderFillsTheChequeAndAShortBarCodeIsRefused) {
    tituloCheque(767030, "1000.00");
    baseReceber().execute("update orbek.config_orbek set utiliza_leitor_cheque = 1");
    // A null company is bound as 0 further down, because the parameter takes a plain number.
    const db::Value empresa = EmpresaAtual();
    db::Query p;
    p.SQL().Add("insert into orbek_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor) values (:E, :S, 'L')");
    p.ParamByName("E").setAsFloat(empresa.isNull() ? 0 : empresa.toDouble());
    // The station name is stored in upper case. The settings row is keyed by company and station,
    // so this machine's name has to be written in that form.
    p.ParamByName("S").setAsString(QString::fromStdString(NomeEstacao()).toUpper().toStdString());
    p.ExecSQL();
    ui::ScriptedDialogs dialogos;
    Tela l;
    l.prepara({767030}, 22);
    std::vector<std::string> erros;
    // Collects what the nested handler sees, so the checks can run after the dialogs have closed.
    // The flags start as false, and a handler that never ran would fail them.
    struct Visto {
        bool recusado = false, aceito = false, codigoEditavel = false, bancoSomenteLeitura = false;
        std::string banco, agencia, cheque, conta, codigo, mensagem;
        bool pacoteAplicado = false;
    } v;
    aoMostrar("F_Recebimento_Titulo_Cheque", erros, [&] {
        TF_Recebimento_Titulo_Cheque* c = F_Recebimento_Titulo_Cheque;
        c->Edit1->setText(QStringLiteral("0045678"));
        aoMostrar("F_Recebimento_Titulo_Cheque_Detalhe", erros, [&] {
            TF_Recebimento_Titulo_Cheque_Detalhe* d = F_Recebimento_Titulo_Cheque_Detalhe;
            db::DataSet& q = *d->MainTable;
            v.codigoEditavel = !d->DBEdit_CodigoBarra->isReadOnly();
            v.bancoSomenteLeitura = d->DBEdit_Banco->isReadOnly();
            // Cleared just before the short code is tried, so mensagem holds the refusal and
            // nothing earlier.
            dialogos.clear();
            q["CODIGO_BARRA"].setAsString(std::string(29, '1'));
            v.recusado = !d->CodigoBarraSaida();
            v.mensagem = dialogos.texts().join('|').toStdString();
            // 33 characters, of which 3 are separators. The stored code keeps the 30 digits, so
            // the separators are dropped and don't count towards the length. From the first block,
            // 001 becomes bank 1 and 1234 the branch. The second block, 6789012345, holds cheque
            // number 901234 after its first three digits, and the expected account 123456 appears
            // in the third block.
            q["CODIGO_BARRA"].setAsString("<00112345<6789012345>678901234567");
            v.aceito = d->CodigoBarraSaida();
            v.banco = q["CODIGO_BANCO"].asString();
            v.agencia = q["CODIGO_AGENCIA"].asString();
            v.cheque = q["NUMERO_CHEQUE"].asString();
            v.conta = q["NUMERO_CONTA"].asString();
            v.codigo = q["CODIGO_BARRA"].asString();
            // Queued before the click, so a question raised on leaving is answered with No and the
            // script does not stall.
            dialogos.answer(ui::mrNo);
            d->B_Sair->Click();
        });
        c->b_adiciona->Click();
        c->B_Cancela->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << erros.front();
    // In this mode the bar code is the field to type in and the bank field is locked, so the bank
    // must come from the code.
    EXPECT_TRUE(v.codigoEditavel);
    EXPECT_TRUE(v.bancoSomenteLeitura);
    EXPECT_TRUE(v.recusado);
    EXPECT_EQ(v.mensagem, "Quantidade de caracteres inválida para o código de barras !");
    EXPECT_TRUE(v.aceito);
    EXPECT_EQ(v.banco, "1");
    EXPECT_EQ(v.agencia, "1234");
    EXPECT_EQ(v.cheque, "901234");
    EXPECT_EQ(v.conta, "123456");
    EXPECT_EQ(v.codigo, "001123456789012345678901234567");
    EXPECT_EQ(chequesNovos(), "0");
}

// Runs the same steps twice against a fake device, which opens the first time and fails the
// second. No real port is touched.
TEST_F(ChequeTest, ASerialReaderOpensOnItsPortAndAFailureToOpenIsReported) {
    tituloCheque(767040, "1000.00");
    baseReceber().execute("update orbek.config_orbek set utiliza_leitor_cheque = 1");
    const db::Value empresa = EmpresaAtual();
    db::Query p;
    // Stop bits 3 and parity 'Outra' are chosen to exercise the translation into the port
    // settings: the test expects them as Parada::Dois and Paridade::Espaco.
    p.SQL().Add("insert into orbek_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor, "
                "bits_parada_leitor, paridade_leitor) values (:E, :S, 'S', '/dev/ttyS9', 3, 'Outra')");
    p.ParamByName("E").setAsFloat(empresa.isNull() ? 0 : empresa.toDouble());
    p.ParamByName("S").setAsString(QString::fromStdString(NomeEstacao()).toUpper().toStdString());
    p.ExecSQL();
    // Fabrica() gives access to the shared factory itself, so the assignment below changes it for
    // the whole program. The replacement refers to local variables of this test and must be taken
    // out again before they go out of scope.
    const serial::FabricaDispositivo original = serial::Fabrica();
    bool falha = false;
    serial::Dispositivo* criado = nullptr;
    serial::Fabrica() = [&](QObject* dono) {
        auto d = std::make_unique<serial::DispositivoFalso>(dono);
        d->FalhaAoAbrir = falha;
        // A plain observer pointer. Ownership leaves with the returned unique_ptr, so criado may
        // be read only while the dialog keeps the device alive.
        criado = d.get();
        return d;
    };
    for (bool f : {false, true}) {
        falha = f;
        // The device of the previous pass may be gone, so the pointer is cleared before the next
        // one is created.
        criado = nullptr;
        ui::ScriptedDialogs dialogos;
        Tela l;
        l.prepara({767040}, 22);
        std::vector<std::string> erros;
        bool aberto = false;
        serial::Configuracao config;
        QStringList mensagens;
        aoMostrar("F_Recebimento_Titulo_Cheque", erros, [&] {
            TF_Recebimento_Titulo_Cheque* c = F_Recebimento_Titulo_Cheque;
            c->Edit1->setText(QStringLiteral("0045678"));
            aoMostrar("F_Recebimento_Titulo_Cheque_Detalhe", erros, [&] {
                TF_Recebimento_Titulo_Cheque_Detalhe* d = F_Recebimento_Titulo_Cheque_Detalhe;
                // State, configuration and messages are copied while the cheque dialog is still
                // open, because the device need not outlive it.
                aberto = criado && criado->Aberto();
                if (criado) config = criado->configuracao();
                mensagens = dialogos.texts();
                dialogos.answer(ui::mrNo);
                d->B_Sair->Click();
            });
            c->b_adiciona->Click();
            c->B_Cancela->Click();
        });
        l->b_baixar->Click();
        EXPECT_TRUE(erros.empty()) << erros.front();
        EXPECT_EQ(aberto, !f);
        // Checked in both passes: the device receives its full configuration even when opening
        // then fails.
        EXPECT_EQ(config.Porta, QStringLiteral("/dev/ttyS9"));
        EXPECT_EQ(config.BitsParada, serial::Parada::Dois);
        EXPECT_EQ(config.ParidadeBits, serial::Paridade::Espaco);
        // The warning must be among the messages when opening fails and absent when it succeeds,
        // which is why the result is compared with f.
        EXPECT_EQ(mensagens.contains(QString::fromUtf8(
                      "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no cadastro de "
                      "parâmetros ou no botão \"Leitor\" desta Tela!")),
                  f);
    }
    // Later tests must get the real factory back, and this one would refer to locals that no
    // longer exist.
    serial::Fabrica() = original;
}

// ---- Conversion ----

TEST_F(ChequeTest, ConversionProposesWhatIsLeftAndWritesHeaderAndItemsAsOneUnit) {
    tituloCheque(767101, "300.00");
    tituloCheque(767102, "700.00");
    ui::ScriptedDialogs dialogos;
    Tela l;
    l.prepara({767101, 767102}, 24);
    std::vector<std::string> erros;
    std::vector<double> propostos;
    // Adds one destination title of the given amount, noting first what the dialog proposed. It
    // needs the conversion dialog to be open, so it is called from inside that dialog's handler.
    auto destino = [&](double valor) {
        aoMostrar("F_Recebimento_Titulo_Conversao_Detalhe", erros, [&propostos, valor] {
            TF_Recebimento_Titulo_Conversao_Detalhe* d = F_Recebimento_Titulo_Conversao_Detalhe;
            db::DataSet& t = *d->MainTable;
            // Must be read before VALOR is replaced. The proposal is what the origins still leave
            // to cover: 1000 at first, then 1000 - 400 = 600.
            propostos.push_back(t["VALOR"].asFloat());
            EXPECT_EQ(t["CODIGO_ESPECIE"].asString(), "NPR");
            EXPECT_EQ(t["CODIGO_CLIENTE"].asFloat(), 5101);
            t["VALOR"].setAsFloat(valor);
            t["DATA_VENCIMENTO_ORIGINAL"].setAsDateTime(db::DateTime::fromDate(2031, 3, 5));
            t["DATA_VENCIMENTO"].setAsDateTime(db::DateTime::fromDate(2031, 3, 5));
            d->B_Grava->Click();
        });
        F_Recebimento_Titulo_Conversao->b_adiciona->Click();
    };
    aoMostrar("F_Recebimento_Titulo_Conversao", erros, [&] {
        TF_Recebimento_Titulo_Conversao* c = F_Recebimento_Titulo_Conversao;
        EXPECT_EQ(c->Label_Total_Origem->text(), QStringLiteral("1.000,00"));
        destino(400);
        // Takes up exactly the remainder, so 400 + 600 equals the 1000 of the origins and OK can
        // be accepted.
        destino(600);
        c->B_OK->Click();
    });
    l->b_baixar->Click();
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_EQ(propostos, (std::vector<double>{1000, 600}));
    EXPECT_EQ(um("select count(*) from orbek_fin.conversao_titulo_receber where codigo_cliente = 5101"), "1");
    // Counting a column skips nulls, so origin items and destination items are counted separately:
    // two of each under a single header.
    EXPECT_EQ(um("select count(sequencial_titulo_origem) || '/' || count(sequencial_titulo_destino) from "
                 "orbek_fin.item_conversao_receber i join orbek_fin.conversao_titulo_receber c on "
                 "c.sequencial_conversao = i.sequencial_conversao where c.codigo_cliente = 5101"),
              "2/2");
    // The origins are settled by conversion receipts; each new title lists both.
    EXPECT_EQ(um("select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber in (767101, 767102) "
                 "and data_baixa is not null and codigo_tipo_baixa = 24"),
              "2");
    // Two new titles, each linked to the receipts of both origins: 2 x 2 = 4 links.
    EXPECT_EQ(um("select count(*) from orbek_fin.link_recebimento_nota l join orbek_fin.item_conversao_receber i on "
                 "i.sequencial_titulo_destino = l.sequencial_titulo_receber"),
              "4");
    EXPECT_FALSE(baseReceber().InTransaction());
}

// Two ways to be refused: a destination one cent short of the origin, and a conversion left with
// neither origin nor destination. The same title serves both passes, which works only because the
// first refusal leaves it open.
TEST_F(ChequeTest, ConversionRefusalsWriteNothing) {
    tituloCheque(767111, "1000.00");
    // Counts the whole table, so a new title left behind under any key would be noticed.
    const std::string titulosAntes = um("select count(*) from orbek_fin.titulo_receber");
    for (bool semNada : {false, true}) {
        ui::ScriptedDialogs dialogos;
        Tela l;
        l.prepara({767111}, 24);
        std::vector<std::string> erros;
        QString mensagem;
        aoMostrar("F_Recebimento_Titulo_Conversao", erros, [&] {
            TF_Recebimento_Titulo_Conversao* c = F_Recebimento_Titulo_Conversao;
            if (semNada) {
                // The answer must be queued first, because removing an origin asks for
                // confirmation.
                dialogos.answer(ui::mrYes);
                c->b_exclui_origem->Click();
            } else {
                aoMostrar("F_Recebimento_Titulo_Conversao_Detalhe", erros, [] {
                    TF_Recebimento_Titulo_Conversao_Detalhe* d = F_Recebimento_Titulo_Conversao_Detalhe;
                    (*d->MainTable)["VALOR"].setAsFloat(999.99);
                    d->B_Grava->Click();
                });
                c->b_adiciona->Click();
            }
            // Removes the texts of the steps above, so mensagem holds just the reason OK gave.
            dialogos.clear();
            c->B_OK->Click();
            mensagem = dialogos.texts().join('|');
            // A refused OK keeps the dialog open, and Cancela is what ends the unit.
            c->B_Cancela->Click();
        });
        l->b_baixar->Click();
        EXPECT_TRUE(erros.empty()) << erros.front();
        EXPECT_EQ(mensagem, semNada ? QString::fromUtf8("Dados inválidos ! Processo Cancelado.")
                                    : QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser "
                                                        "diferentes !\nProcessamento Cancelado."));
        EXPECT_EQ(um("select count(*) from orbek_fin.conversao_titulo_receber where codigo_cliente = 5101"), "0");
        EXPECT_EQ(um("select count(*) from orbek_fin.titulo_receber"), titulosAntes);
        EXPECT_EQ(um("select coalesce(data_baixa::text, 'aberto') from orbek_fin.titulo_receber "
                     "where sequencial_titulo_receber = 767111"),
                  "aberto");
        EXPECT_FALSE(baseReceber().InTransaction());
    }
}

// ---- Settled receipts ----

namespace {

// Writes a bank settlement directly, without going through the screen: one movement worth the sum
// of its titles, then a title and a type 21 receipt for each pair. Amounts of 100, 200 and 300
// give a movement of 600. The movement comes before the receipts that name it.
void movimentoCheque(int movimento, const std::vector<std::pair<int, double>>& titulos) {
    db::Database& b = baseReceber();
    double total = 0;
    for (const auto& [t, v] : titulos) total += v;
    b.execute("insert into orbek_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data, "
              "codigo_historico, codigo_especie_movimento, documento, valor, origem, codigo_empresa) values (" +
              std::to_string(movimento) + ", 7101, current_date, 9601, 'DEP', 'M" + std::to_string(movimento) + "', " +
              orbek::db::fixedNumber(total, 6) + ", 'R', 1)");
    for (const auto& [t, v] : titulos) {
        // The temporary string lives until the call has finished, so passing its c_str() is valid
        // here.
        tituloCheque(t, orbek::db::fixedNumber(v, 6).c_str());
        b.execute("insert into orbek_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, "
                  "codigo_tipo_baixa, valor_bruto, valor_liquido, data) values (" +
                  std::to_string(movimento) + ", " + std::to_string(t) + ", 21, " + orbek::db::fixedNumber(v, 6) + ", " +
                  orbek::db::fixedNumber(v, 6) + ", current_date)");
    }
}

// A check that also positions: on success the cursor stays on the matching row, which is the one
// the screen's buttons then act on. When nothing matches, the cursor is left at the end. Exact
// comparison is sound for whole-number keys of this size.
bool vaiPara(db::DataSet& d, const char* campo, double valor) {
    for (d.First(); !d.Eof(); d.Next())
        if (d[campo].asFloat() == valor) return true;
    return false;
}

} // namespace

// Titles are taken out one at a time. While others remain, the movement is reduced by the amount
// taken out; when the last one goes, the movement goes with it.
TEST_F(ChequeTest, TakingTitlesOutOfABankMovementFollowsTheRemainingSum) {
    // Movement 767201 and title 767201 share a number but are rows of different tables. The second
    // movement has a single title, for the case that empties it.
    movimentoCheque(767201, {{767201, 100}, {767202, 200}, {767203, 300}});
    movimentoCheque(767202, {{767211, 50}});
    ui::ScriptedDialogs dialogos;
    Tela l;
    l->Show();
    l->permite_cancelar = 1;
    l->PageControl1->setActivePage(l->TabSheet2);
    // The rows are dated with the database's current date, so a range of today to today finds
    // them.
    l->RedivaDateTimeEdit1->setDate(QDate::currentDate());
    l->RedivaDateTimeEdit2->setDate(QDate::currentDate());
    // The search is started by calling the button's handler directly. The list must be filled
    // before a row can be looked up.
    l->SpeedButton1Click(l->SpeedButton1);
    ASSERT_TRUE(vaiPara(l->Q_Baixa, "MOVIMENTO_BANCARIO", 767201));
    EXPECT_EQ(l->TipoMovimentoAtual(), TF_Recebimento_Titulo::TipoMovimento::Banco);
    // The receipts follow the row chosen in the list: the three titles of this movement, without
    // the one of 767202.
    EXPECT_EQ(l->Q_Recebimento.RecordCount(), 3);
    EXPECT_TRUE(l->SpeedButton2->isEnabled());
    EXPECT_FALSE(l->B_Imprime->isVisible());
    ASSERT_TRUE(vaiPara(l->Q_Recebimento, "SEQUENCIAL_TITULO_RECEBER", 767202));
    l->SpeedButton2->Click();
    // 600 less the 200 of the title taken out.
    EXPECT_EQ(um("select valor from orbek_fin.movimento_bancario where sequencial_movimento_bancario = 767201"), "400");
    // The title is open again and its received amount is back to zero, so it can be settled anew.
    EXPECT_EQ(um("select coalesce(data_baixa::text, 'aberto') || '/' || coalesce(valor_recebido, 0) from "
                 "orbek_fin.titulo_receber where sequencial_titulo_receber = 767202"),
              "aberto/0");
    ASSERT_TRUE(vaiPara(l->Q_Baixa, "MOVIMENTO_BANCARIO", 767202));
    l->SpeedButton2->Click();
    // The title of 50 was the only one, so no movement of zero value remains.
    EXPECT_EQ(um("select count(*) from orbek_fin.movimento_bancario where sequencial_movimento_bancario = 767202"), "0");
    // Nothing here repeats the search, so the screen must have refreshed its own list.
    EXPECT_FALSE(vaiPara(l->Q_Baixa, "MOVIMENTO_BANCARIO", 767202));
    EXPECT_FALSE(baseReceber().InTransaction());
}

// One settlement of each kind is written directly, then all three are cancelled through one and
// the same list. Each is first refused with No and then confirmed with Yes.
TEST_F(ChequeTest, CancellingASettlementOfEachKindReopensItsTitles) {
    movimentoCheque(767301, {{767301, 100}, {767302, 200}});
    db::Database& b = baseReceber();
    tituloCheque(767311, "80.00");
    b.execute("insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, "
              "valor_liquido, data) values (767311, 23, 80, 80, current_date)");
    tituloCheque(767321, "500.00");
    b.execute("insert into orbek_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, valor, data, numero_cheque) values "
              "(767321, 5101, 500, current_date, '77')");
    b.execute("insert into orbek_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, "
              "codigo_tipo_baixa, valor_bruto, valor_liquido, data) values (767321, 767321, 22, 500, 500, current_date)");
    // Written last, because it names both the receipt and the cheque.
    b.execute("insert into orbek_fin.link_recebimento_cheque (id_recebimento_titulo_cheque, sequencial_cheque_pre) "
              "values (767321, 767321)");
    ui::ScriptedDialogs dialogos;
    Tela l;
    l->Show();
    l->permite_cancelar = 1;
    l->PageControl1->setActivePage(l->TabSheet2);
    l->RedivaDateTimeEdit1->setDate(QDate::currentDate());
    l->RedivaDateTimeEdit2->setDate(QDate::currentDate());
    l->SpeedButton1Click(l->SpeedButton1);
    // One row of the list to cancel: the column that identifies that kind of settlement, its key,
    // and its titles written as an SQL list.
    struct Caso {
        const char* campo;
        double chave;
        const char* titulos;
    };
    const Caso casos[] = {{"MOVIMENTO_BANCARIO", 767301, "767301, 767302"},
                          {"TITULO", 767311, "767311"},
                          {"CHEQUE_PRE", 767321, "767321"}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(vaiPara(l->Q_Baixa, c.campo, c.chave)) << c.campo;
        EXPECT_TRUE(l->b_cancelar->isEnabled());
        // Answering No must change nothing, so the row has to be found again. That lookup also
        // puts the cursor back on it for the second click.
        dialogos.answer(ui::mrNo);
        l->b_cancelar->Click();
        EXPECT_TRUE(vaiPara(l->Q_Baixa, c.campo, c.chave)) << "No keeps it: " << c.campo;
        dialogos.answer(ui::mrYes);
        l->b_cancelar->Click();
        // The confirmation is still the last text shown, so a successful cancellation adds no
        // message after it.
        EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?"));
        EXPECT_FALSE(vaiPara(l->Q_Baixa, c.campo, c.chave)) << c.campo;
        EXPECT_EQ(um(std::string("select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber in (") +
                     c.titulos + ") and data_baixa is not null"),
                  "0")
            << c.campo;
    }
    // The cheque and the bank movement themselves are deleted, not just their receipts.
    EXPECT_EQ(um("select count(*) from orbek_fin.cheque_pre where id_cheque_pre = 767321"), "0");
    EXPECT_EQ(um("select count(*) from orbek_fin.movimento_bancario where sequencial_movimento_bancario = 767301"), "0");
    EXPECT_FALSE(baseReceber().InTransaction());
}

// ---- Promissory note ----

TEST_F(ChequeTest, PromissoryNoteOfATitleWithoutReplacedTitles) {
    tituloCheque(767401, "2.00");
    // The note spells out its due date in words, so the date is fixed. One relative to today would
    // change the expected text daily.
    baseReceber().execute("update orbek_fin.titulo_receber set data_vencimento = date '2025-03-05' "
                          "where sequencial_titulo_receber = 767401");
    // The report takes its titles from this list. Keys left in slot 0 by earlier code would add
    // pages and break the count of one.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, db::Value(767401.0));
    TF_RRelatorioNotaPromissoria r;
    const auto doc = r.Gera();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_NEAR(doc->page.paperWidth(), 210.1, 0.01);
    EXPECT_NEAR(doc->page.paperHeight(), 137.6, 0.01);
    const QStringList textos = doc->pageTexts(0);
    // Joining with a bar lets a search mark where a text begins or ends: "|Março|" matches only a
    // text that is exactly that month, not the longer phrase that also contains it.
    const QString tudo = textos.join(QLatin1Char('|'));
    EXPECT_TRUE(tudo.contains(QString::fromUtf8("pagarei por esta única via de NOTA PROMISSÓRIA")));
    EXPECT_TRUE(tudo.contains(QString::fromUtf8("|Março|")));
    // The amount 2.00 in words, at the start of its own text, with the rest of the line filled by
    // asterisks.
    EXPECT_TRUE(tudo.contains(QStringLiteral("|dois reais * *")));
    EXPECT_TRUE(tudo.contains(QString::fromUtf8("cinco dia(s) do mês de Março do ano de dois mil e vinte e cinco * *")));
    // The list of replaced titles prints its header with no rows.
    EXPECT_TRUE(tudo.contains(QString::fromUtf8("Número Título")));
    // The title replaces no others, so the line that would introduce such a reference must be
    // absent.
    EXPECT_FALSE(tudo.contains(QString::fromUtf8("Nota Promissória referente")));
    // The second amount line is asterisks only.
    bool segundaSoAsteriscos = false;
    // Stops one short of the end, because the text after the match is read as well.
    for (int i = 0; i + 1 < textos.size(); ++i)
        if (textos[i].startsWith(QStringLiteral("dois reais *"))) {
            QString s = textos[i + 1];
            s.remove(QLatin1Char(' '));
            // The spaces are gone by now, so the text passes when its asterisks equal its length.
            // The emptiness check keeps a blank line from passing as 0 = 0.
            segundaSoAsteriscos = !s.isEmpty() && s.count(QLatin1Char('*')) == s.size();
        }
    EXPECT_TRUE(segundaSoAsteriscos);
}

// In the returns mode a cancellation is a savepoint of its own inside the wizard's transaction: it
// neither commits nor rolls back what the wizard wrote, and a failed one undoes only itself.
TEST_F(ChequeTest, InTheReturnsModeACancellationNeverEndsTheWizardsTransaction) {
    // Both movements are written before the transaction starts, so they survive the rollback at
    // the end and the last check can find the first one again.
    movimentoCheque(767501, {{767501, 100}});
    movimentoCheque(767502, {{767502, 200}});
    db::Database& b = baseReceber();
    b.StartTransaction();
    // Stands for the wizard's own work. This row must outlive both cancellations.
    b.execute("insert into orbek_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values ('ZZ7', 'x', 'C')");
    ui::ScriptedDialogs dialogos;
    Tela l;
    l->devolucao = true;
    l->permite_cancelar = 1;
    l->RedivaDateTimeEdit1->setDate(QDate::currentDate());
    l->RedivaDateTimeEdit2->setDate(QDate::currentDate());
    l->SpeedButton1Click(l->SpeedButton1);
    ASSERT_TRUE(vaiPara(l->Q_Baixa, "MOVIMENTO_BANCARIO", 767501));
    dialogos.answer(ui::mrYes);
    l->b_cancelar->Click();
    // The cancellation worked but did not commit: its deletion is visible on this connection while
    // the transaction stays open.
    EXPECT_TRUE(b.InTransaction());
    EXPECT_EQ(um("select count(*) from orbek_fin.movimento_bancario where sequencial_movimento_bancario = 767501"), "0");
    // A cancellation that fails undoes only itself.
    b.execute("create or replace function pg_temp.recusa_exclusao() returns trigger language plpgsql as "
              "$$ begin raise exception 'exclusão recusada'; end $$");
    // Makes the next deletion of a movement fail. It is created after the first cancellation,
    // which would otherwise fail too, and inside the transaction, so the final rollback removes
    // it.
    b.execute("create trigger recusa_exclusao_teste before delete on orbek_fin.movimento_bancario "
              "for each row execute function pg_temp.recusa_exclusao()");
    ASSERT_TRUE(vaiPara(l->Q_Baixa, "MOVIMENTO_BANCARIO", 767502));
    dialogos.answer(ui::mrYes);
    EXPECT_ANY_THROW(l->b_cancelar->Click());
    EXPECT_TRUE(b.InTransaction());
    // The receipt is still there, so the cancellation undid its own steps. PostgreSQL rejects
    // further queries after an error until a rollback to a savepoint, so getting an answer at all
    // shows that the savepoint was used.
    EXPECT_EQ(um("select count(*) from orbek_fin.recebimento_titulo where sequencial_movimento_bancario = 767502"), "1");
    EXPECT_EQ(um("select count(*) from orbek_fin.especie_movimento where codigo_especie_movimento = 'ZZ7'"), "1");
    b.Rollback();
    // Even the cancellation that succeeded is undone, which proves that it was never committed on
    // its own.
    EXPECT_EQ(um("select count(*) from orbek_fin.movimento_bancario where sequencial_movimento_bancario = 767501"), "1");
}
