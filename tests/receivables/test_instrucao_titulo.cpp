// Collection instructions: the rules (rounding, complements, the return's complement and closing
// question), the instruction screen in both modes, and the database guards of given instructions.
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "receivables/instrucao_titulo_regras.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/u_instrucao_titulo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "receivables/u_titulo_receber_novo_detalhe_instrucao.h"
#include "platform/ui/exceptions.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/receivables/receber_fixture.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <cmath>

using namespace orbek;
using namespace orbek::test;

namespace {

// Clears the rows these tests write, which keep to keys 765000 to 765999; a new test must stay in
// that range or its rows survive. The rollback comes first because a test may have stopped inside
// a transaction, which would hold or refuse the deletes.
void limpaInstrucoes() {
    db::Database& d = baseReceber();
    if (d.InTransaction()) d.Rollback();
    // Titles first: instructions of a title that is gone leave without the guards.
    d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 765000 and 765999");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 765000 and 765999");
    d.execute("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber between 765000 and 765999");
    d.execute("delete from orbek_fin.comentario_titulo_receber where sequencial_titulo_receber between 765000 and 765999");
    d.execute("delete from orbek_fin.titulo_receber_observacao where sequencial_titulo_receber between 765000 and 765999");
    d.execute("delete from orbek_ven.devolucao_pedido_instrucao where id_devolucao_pedido between 765000 and 765999");
    // These two tables are emptied whole, without a key range, because the tests fill them with
    // logins. Instruction 9 is refused to the current login as long as a row for another login is
    // left here.
    d.execute("delete from orbek_fin.instrucao_cobranca_usuario");
    d.execute("delete from orbek_ven.parametros_usuario_cobranca");
    d.execute("update orbek_ven.parametros set bo_permite_usuario_excluir = 0, bo_permite_outros_excluir = 0");
    d.execute("delete from orbek_fin.remessa where sequencial_remessa between 765000 and 765999");
    d.execute("update orbek_fin.parametros set codigo_instrucao_cobranca = null");
    // The trigger is created inside a test's transaction, so the rollback above normally removes
    // it already; "if exists" makes both cases pass.
    d.execute("drop trigger if exists recusa_relacao_teste on orbek_ven.devolucao_pedido_instrucao");
}

// Five open titles "IT65-1".."IT65-5" of company 1 (values 100, 200, ... 500), on order 765900.
void criaTitulos() {
    // The values matter to the tests below: the five add up to 1500, and taking out the third
    // leaves 1200. Bank, fine and interest also start from known figures, so a change made by an
    // instruction shows up.
    db::Database& d = baseReceber();
    for (int i = 1; i <= 5; ++i) {
        d.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                  " codigo_cliente, numero_titulo, sequencial_especie_titulo, origem, manual, id_especie_cobranca, codigo_banco,"
                  " data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto, abatimento,"
                  " despesas, valor_recebido, codigo_indice, codigo_empenho)"
                  " values ($1::double precision, 1, 1, 5101, $2::varchar, 5, 'D', 0, 2, 1, current_date, current_date + 30,"
                  " current_date + 30, $3::double precision, 0, 0, 0, 0, 0, 0, 1, 3101)",
                  {db::Value(765000.0 + i), db::Value("IT65-" + std::to_string(i)), db::Value(100.0 * i)});
        // This row ties the title to order 765900, which is how the return mode's query finds the
        // five titles.
        d.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
                  " sequencial_pedido) values ($1::double precision, 765900, 765900)",
                  {db::Value(765000.0 + i)});
    }
}

} // namespace

// Base clean-up, own clean-up, then the five titles; TearDown goes the other way round. Each test
// therefore starts with the same titles and no instructions, whatever the one before it did.
struct InstructionTest : ReceivablesTest {
    void SetUp() override {
        ReceivablesTest::SetUp();
        limpaInstrucoes();
        criaTitulos();
    }
    void TearDown() override {
        // The form goes before the rows it shows are deleted. The pointer is null when a test
        // never opened the screen or the form has already been destroyed.
        if (tela) tela->Free();
        limpaInstrucoes();
        ReceivablesTest::TearDown();
    }
    // The stand-alone screen shown and narrowed to the five test titles.
    TF_Instrucao_Titulo& abre(bool devolucao = false) {
        tela = ui::create<TF_Instrucao_Titulo>(nullptr);
        F_Instrucao_Titulo = tela.data();
        // Set before Show, so that whatever runs while the screen is being shown already sees the
        // right mode.
        tela->devolucao = devolucao;
        if (devolucao) {
            // What the wizard does: its own query of the order's titles, filters disabled.
            tela->Q_Titulo.Close();
            // The quoted aliases keep their exact case in PostgreSQL, and the tests look columns
            // up under these names, for example "Chave" in Locate.
            tela->Q_Titulo.SQL().setText(
                "SELECT T.SEQUENCIAL_TITULO_RECEBER AS \"Chave\", T.NUMERO_TITULO AS \"Numero\", T.CODIGO_ESPECIE AS \"Especie\",\n"
                " T.DESCRICAO AS \"Favorecido\", T.DATA_VENCIMENTO AS \"Vencimento\", T.VALOR AS \"Valor\",\n"
                " T.ABATIMENTO AS \"abatimento\", T.NUMERO_TITULO_BANCO AS \"numero_titulo_banco\",\n"
                " pkg_titulo_receber.valor_aberto(T.SEQUENCIAL_TITULO_RECEBER) AS \"VALOR_ABERTO\"\n"
                " FROM orbek_fin.v_titulo_receber T\n"
                " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM orbek_fin.relacionamento_titulo_receber R\n"
                "  WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO::double precision)\n");
            tela->Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").setAsFloat(765900);
            tela->Q_Titulo.Open();
        }
        tela->Show();
        // A prefix search on the title number narrows the list. The lower-case "it65-" has to find
        // "IT65-1" to "IT65-5", so this step also relies on the search ignoring case.
        if (!devolucao) {
            tela->ComboBox1->setItemIndex(tela->ComboBox1->findText(QStringLiteral("Numero")));
            tela->ComboBox2->setItemIndex(tela->ComboBox2->findText(QStringLiteral("Iniciado")));
            tela->Edit_Pesquisa->setText(QStringLiteral("it65-"));
            tela->B_Pesquisa->Click();
        }
        return *tela;
    }
    // Adds with the detail dialog answered by Preenche (its complement and observation).
    void adicionaComDialogo(const QString& complemento, const QString& observacao, int* vezes = nullptr) {
        // The handler is registered before the click at the end, because the dialog is modal and
        // the click does not return until it closes. The texts are captured by value, so the
        // handler stays valid even if the dialog never opens during this call.
        whenShown(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [complemento, observacao, vezes](QWidget*) {
            TF_Instrucao_Titulo_Detalhe* d = F_Instrucao_Titulo_Detalhe;
            if (vezes) ++*vezes;
            d->DBEdit1->setText(complemento);
            d->DBMemo1->setPlainText(observacao);
            // A refused OK throws and leaves the dialog open. Cancelling it here ends the modal
            // loop, without which the click below would not return, and keeps the exception from
            // travelling through that loop. The refusal itself is then checked from the recorded
            // messages.
            try {
                d->B_OK->Click();
            } catch (...) {
                d->setModalResult(ui::mrCancel);
            }
        });
        tela->b_adiciona->Click();
    }
    QPointer<TF_Instrucao_Titulo> tela;
};

namespace {

// The goods-return screen as the instruction screen reads it.
struct DevolucaoDupla : TelasVizinhasReceber {
    EstadoDevolucao estado;
    DevolucaoDupla() {
        estado.Tipo = 0;
        estado.Extensao = 1;
        estado.PedidoAgrupado = 0;
        // The order is the one the five titles are linked to, and the return's key lies in the
        // range that limpaInstrucoes clears.
        estado.SequencialPedido = 765900;
        estado.IdDevolucaoPedido = 765901;
        // Both ways of adding up the return give 300: this total alone, or 250 + 50 from the next
        // two fields.
        estado.TotalDesconto = 300;
        estado.TotalDesconto2 = 250;
        estado.TotalValorIcmsSt = 50;
        estado.CodigoInstrucaoIntegral = 4;
        RegistraTelasVizinhas(this);
    }
    // Unregistering keeps the registry from pointing at a destroyed object once the test's scope
    // ends.
    ~DevolucaoDupla() override { RegistraTelasVizinhas(nullptr); }
    std::optional<EstadoDevolucao> DevolucaoMercadoria() const override { return estado; }
};

} // namespace

TEST(InstructionRules, RoundingComplementsAndTheReturnsComplement) {
    // In spite of its name, Truncar rounds to two decimals with halves going up. 10.125 is exact
    // in binary, so the first case is a true tie and not a rounding accident.
    EXPECT_NEAR(Truncar(10.125), 10.13, 1e-9);
    EXPECT_NEAR(Truncar(10.124), 10.12, 1e-9);
    EXPECT_NEAR(Truncar(7), 7, 1e-9);

    // Brazilian form written and read back the same way, whatever the locale.
    struct {
        double valor;
        std::string simples, milhar;
    } numeros[] = {{1234.5, "1234,5", "1.234,50"}, {0.1, "0,1", "0,10"}, {1000000, "1000000", "1.000.000,00"}};
    // Each number is written in both forms and both are read back. The simple form drops
    // separators and trailing zeros, while the other has dots for thousands and always two
    // decimals: 0.1 gives "0,1" and "0,10".
    for (const auto& n : numeros) {
        EXPECT_EQ(NumeroSimplesPtBr(n.valor), n.simples);
        EXPECT_EQ(NumeroMilharPtBr(n.valor), n.milhar);
        // A failed read becomes -1, which matches none of the values above, so it fails the
        // comparison instead of throwing on an empty optional.
        EXPECT_NEAR(NumeroComplemento(n.simples).value_or(-1), n.valor, 1e-9) << n.simples;
        EXPECT_NEAR(NumeroComplemento(n.milhar).value_or(-1), n.valor, 1e-9) << n.milhar;
    }
    // A dot counts only as a thousands separator, with three digits after it. "1.23" is therefore
    // refused and not read as 1.23 or 123, and the same goes for the "12.34" in the last case.
    for (const char* ruim : {"1.23", "abc", "", "1,2,3", "12.34,5"}) EXPECT_FALSE(NumeroComplemento(ruim)) << ruim;
    EXPECT_TRUE(LeDataComplemento("28/02/2027"));
    EXPECT_FALSE(LeDataComplemento("31/02/2027"));

    // Returns mode, extent "Integral": the open value below the sum gives the open value; at least
    // the sum gives the sum with thousands separators.
    EstadoDevolucao d;
    // The sum used for the integral extent is 1200 + 34.5 = 1234.5.
    d.Extensao = 1;
    d.TotalDesconto2 = 1200;
    d.TotalValorIcmsSt = 34.5;
    // 1000.25 is below 1234.5, so the open value itself is returned, in the simple form. The next
    // case sits exactly on the limit and already gets the sum.
    EXPECT_EQ(ComplementoDevolucao(d, 1000.25, 0, 5000), "1000,25");
    EXPECT_EQ(ComplementoDevolucao(d, 1234.5, 0, 5000), "1.234,50");
    EXPECT_EQ(ComplementoDevolucao(d, 9000, 0, 9000), "1.234,50");
    // With extent 0 the grand total is used instead and written in the simple form.
    d.Extensao = 0;
    d.TotalGeral = 77.5;
    EXPECT_EQ(ComplementoDevolucao(d, 9000, 0, 9000), "77,5");
    d.PedidoAgrupado = 1;
    d.TotalDesconto = 40;
    // With grouped orders the discount of 40 is compared with what is left of the title: 100 - 70
    // = 30 is less, so 30 is given. In the next case 100 - 10 = 90 covers the 40, so the 40
    // stands.
    EXPECT_EQ(ComplementoDevolucao(d, 0, 70, 100), "30");  // value below rebate + discount
    EXPECT_EQ(ComplementoDevolucao(d, 0, 10, 100), "40");

    // An empty text means there is nothing to ask. The two amounts differ by a tenth of a cent,
    // which is less than money can show, so they count as equal.
    EXPECT_EQ(PerguntaFechamentoDevolucao(300, 300.001), "");
    EXPECT_EQ(PerguntaFechamentoDevolucao(1000, 1234.5),
              "Valor da Instrução (R$ 1.000,00) não confere com o Valor Total da Devolução (R$ 1.234,50). Deseja Continuar!");
}

TEST(InstructionRules, SearchPredicateBindsTheValueAndQuotesAKnownField) {
    struct {
        const char* operador;
        const char* sql;
        const char* valor;
    } casos[] = {{"Contendo", "LIKE :VALOR_PESQUISA", "%AB%"}, {"Iniciado", "LIKE :VALOR_PESQUISA", "AB%"},
                 {"Finalizado", "LIKE :VALOR_PESQUISA", "%AB"}, {">=", ">= :VALOR_PESQUISA", "AB"}};
    for (const auto& c : casos) {
        // The spaces around the search text are trimmed before the wildcards are added, otherwise
        // "% AB %" would miss a plain "AB".
        const PredicadoPesquisa p = Predicado(c.operador, " AB ");
        EXPECT_EQ(p.Sql, c.sql);
        EXPECT_EQ(p.Valor, c.valor);
    }
    const std::vector<std::string> colunas = {"Chave", "Favorecido"};
    // A column name cannot be bound as a parameter, so it is quoted into the SQL and has to be one
    // of the listed columns. The searched value stays a parameter.
    EXPECT_EQ(CondicaoPesquisa("Chave", colunas, Predicado("=", "1")), "WHERE \"Chave\" = :VALOR_PESQUISA");
    // A name that is not exactly in the list is refused before any SQL is built from it, and so is
    // an operator outside the known set in the line after.
    EXPECT_THROW(CondicaoPesquisa("Chave\" or 1=1 --", colunas, Predicado("=", "1")), Refusal);
    EXPECT_THROW(Predicado("; drop", "x"), Refusal);
}

TEST_F(InstructionTest, DetailDialogRefusesNegativeNumbersAndImpossibleDates) {
    TF_Instrucao_Titulo& t = abre();
    // Checked with ASSERT because the rest needs a current title; with an empty list, "adds
    // nothing" would pass for the wrong reason.
    ASSERT_EQ(t.Q_Titulo.RecordCount(), 5);
    struct {
        const char* instrucao;
        const char* complemento;
        // Instruction 4 takes an amount as its complement and instruction 6 a date, so each case
        // reaches a different check of the dialog.
        const char* mensagem;
    } casos[] = {{"4", "-1", "Não são permitidos valores negativos!"}, {"6", "31/02/2027", "Data inválida. Por favor, verifique!"}};
    for (const auto& c : casos) {
        // A new recorder for each case, so that front() is this case's first message and not one
        // left over from the case before.
        ui::ScriptedDialogs caixas;
        t.Edit_Instrucao->setText(QString::fromUtf8(c.instrucao));
        // Setting the text from code does not move the focus, so the exit handler that takes up
        // the typed instruction is called by hand.
        t.Edit_InstrucaoExit(t.Edit_Instrucao);
        adicionaComDialogo(QString::fromUtf8(c.complemento), QStringLiteral("x"));
        ASSERT_FALSE(caixas.messages().empty());
        EXPECT_EQ(caixas.messages().front().text.toStdString(), c.mensagem);
        EXPECT_TRUE(t.Q_Instrucao.IsEmpty()) << "a refused dialog adds nothing";
    }
}

TEST_F(InstructionTest, RefusedPermissionNamesTheLoginOnExitAndOnAdd) {
    // Naming only another login for instruction 9 shuts out the current one. Instructions without
    // a row in this table stay open to everyone, which is why the other tests can use theirs.
    baseReceber().execute("insert into orbek_fin.instrucao_cobranca_usuario values (9, 'OUTRO_LOGIN')");
    TF_Instrucao_Titulo& t = abre();
    const std::string esperado = "Operação não permitida! Usuário: \"" + UsuarioBanco() +
                                 "\", não tem permissão na instrução de cobrança: \"Protestar\".  Por favor, verifique";
    ui::ScriptedDialogs caixas;
    t.Edit_Instrucao->setText(QStringLiteral("9"));
    // Leaving the field and adding are checked separately. The refused exit leaves "9" in the
    // field, so the add has to refuse it again by itself, giving two identical messages.
    EXPECT_THROW(t.Edit_InstrucaoExit(t.Edit_Instrucao), SilentAbort);
    EXPECT_THROW(t.b_adicionaClick(t.b_adiciona), SilentAbort);
    ASSERT_EQ(caixas.messages().size(), 2u);
    for (const ui::Message& m : caixas.messages()) EXPECT_EQ(m.text.toStdString(), esperado);
    EXPECT_TRUE(t.Q_Instrucao.IsEmpty());
    // The database refuses the same instruction written by hand for a login it does not allow.
    baseReceber().execute("update orbek_fin.instrucao_cobranca_usuario set usuario = upper(session_user)");
    EXPECT_EQ(textoReceber("select pkg_instrucao_cobranca.permissao_usuario(9)"), "1");
}

TEST_F(InstructionTest, LookupListsByTheCompanyCeiling) {
    TF_Instrucao_Titulo& t = abre();
    // Runs the screen's own lookup SQL with the given ceiling and returns the number of rows and
    // the highest code among them. A null pointer binds SQL null, which stands for no ceiling.
    const auto quantas = [&](const char* teto) {
        db::Query q;
        q.SQL().setText(t.SqlPesquisaInstrucao());
        if (teto) q.ParamByName("teto").setAsFloat(orbek::db::leadingNumber(teto).value_or(0));
        else q.ParamByName("teto").clear();
        q.Open();
        double maior = 0;
        // The loop runs to the end before RecordCount is read, so the count covers the whole
        // result even if rows are fetched in steps.
        for (q.First(); !q.Eof(); q.Next()) maior = std::max(maior, q["Código"].asFloat());
        return std::make_pair(q.RecordCount(), maior);
    };
    const int todas = std::stoi(textoReceber("select count(*) from orbek_fin.instrucao_cobranca"));
    EXPECT_EQ(quantas(nullptr).first, todas);
    EXPECT_EQ(quantas("12").first, std::stoi(textoReceber(
                                        "select count(*) from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca <= 12")));
    EXPECT_LE(quantas("12").second, 12);
    // Zero is a real ceiling that lets nothing through; only null lifts the limit.
    EXPECT_EQ(quantas("0").first, 0);
}

TEST_F(InstructionTest, FiveMarkedTitlesAskOnceAndRemovingOffersTheTitleAgain) {
    TF_Instrucao_Titulo& t = abre();
    t.Edit_Instrucao->setText(QStringLiteral("6"));
    t.Edit_InstrucaoExit(t.Edit_Instrucao);
    // Marks all the listed titles, so the add below works on five rows at once.
    t.b_selecionaClick(t.b_seleciona);
    int vezes = 0;
    adicionaComDialogo(QStringLiteral("15/03/2027"), QStringLiteral("prorrogado"), &vezes);
    // One dialog serves the whole batch, and its answer is copied to each of the five rows, as the
    // loop below checks.
    EXPECT_EQ(vezes, 1);
    ASSERT_EQ(t.Q_Instrucao.RecordCount(), 5);
    for (t.Q_Instrucao.First(); !t.Q_Instrucao.Eof(); t.Q_Instrucao.Next()) {
        EXPECT_EQ(t.Q_Instrucao["COMPLEMENTO"].asString(), "15/03/2027");
        EXPECT_EQ(t.Q_Instrucao["OBSERVACAO"].asString(), "prorrogado");
        EXPECT_EQ(t.Q_Instrucao["DATA"].asDateTime(), DataHoraServidor().date());
    }
    // 100 + 200 + 300 + 400 + 500 = 1500. The label shows it with two decimals but without a
    // thousands separator.
    EXPECT_NEAR(t.valor_total, 1500, 1e-9);
    EXPECT_EQ(t.Lb_Total->text().toStdString(), "1500,00");
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 0) << "titles in the work list are not offered again";

    // Removing the current row gives its title back and lowers the total by its value.
    t.Q_Instrucao.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(765003.0));
    // The row located is the third title, worth 300, so the total goes from 1500 to 1200.
    t.b_removeClick(t.b_remove);
    EXPECT_EQ(t.Q_Instrucao.RecordCount(), 4);
    EXPECT_NEAR(t.valor_total, 1200, 1e-9);
    ASSERT_EQ(t.Q_Titulo.RecordCount(), 1);
    EXPECT_EQ(t.Q_Titulo["Chave"].asFloat(), 765003);

    // Confirmar writes the four rows; the due date follows the date instruction.
    ui::ScriptedDialogs caixas;
    t.b_confirmarClick(t.b_confirmar);
    // Four and not five: the title removed above must not be written.
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber between 765000 and 765999"
                           " and complemento = '15/03/2027' and observacao = 'prorrogado' and codigo_instrucao_cobranca = 6"),
              "4");
    EXPECT_EQ(textoReceber("select to_char(data_vencimento, 'DD/MM/YYYY') from orbek_fin.titulo_receber"
                           " where sequencial_titulo_receber = 765001"),
              "15/03/2027");
    // A successful confirm empties the work list and disables the button, so a second click cannot
    // write the same instructions again.
    EXPECT_TRUE(t.Q_Instrucao.IsEmpty());
    EXPECT_FALSE(t.b_confirmar->isEnabled());
    EXPECT_EQ(caixas.last().text.toStdString(), "Operação confirmada !");
}

TEST_F(InstructionTest, CollectionSpeciesChangeNeedsALocalCompanyAndAnAccountOfTheSpeciesBank) {
    TF_Instrucao_Titulo& t = abre();
    t.Edit_Instrucao->setText(QStringLiteral("11"));
    t.Edit_InstrucaoExit(t.Edit_Instrucao);
    ASSERT_TRUE(t.Edit_Especie->isEnabled());
    // The species decides which bank the account must belong to, and leaving its field brings up
    // the account panel. That is why it is filled in before the company and the account.
    t.Edit_Especie->setText(QStringLiteral("1"));  // "CO", bank 237
    t.Edit_EspecieExit(t.Edit_Especie);
    ASSERT_TRUE(t.Panel_Conta->isVisibleTo(&t));
    // With no marked rows the add falls back on the current row, so one title is instructed and
    // the count below is 1.
    t.DBGrid1->clearSelectedRows();
    t.Q_Titulo.First();
    // Each case spoils one thing: no company, an account of another bank, no account. These
    // refusals show a message and return without throwing, so the handler is called directly and
    // the first message is compared.
    struct {
        const char* local;
        const char* conta;
        const char* mensagem;
    } recusas[] = {{"", "0045678", "Informe a Empresa Local!"},
                   {"1", "13000123", "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"},
                   {"1", "", "Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança."}};
    for (const auto& r : recusas) {
        ui::ScriptedDialogs caixas;
        t.Edit_EmpresaLocal->setText(QString::fromUtf8(r.local));
        t.Edit_Conta->setText(QString::fromUtf8(r.conta));
        t.b_adicionaClick(t.b_adiciona);
        ASSERT_FALSE(caixas.messages().empty()) << r.mensagem;
        EXPECT_EQ(caixas.messages().front().text.toStdString(), r.mensagem);
        EXPECT_TRUE(t.Q_Instrucao.IsEmpty());
    }
    t.Edit_EmpresaLocal->setText(QStringLiteral("1"));
    t.Edit_Conta->setText(QStringLiteral("0045678"));
    t.b_adicionaClick(t.b_adiciona);
    ASSERT_EQ(t.Q_Instrucao.RecordCount(), 1);
    // The typed account number is resolved to its key, 7101, and the complement carries the code
    // of the new species.
    EXPECT_EQ(t.Q_Instrucao["SEQUENCIAL_CONTA_CORRENTE"].asFloat(), 7101);
    EXPECT_EQ(t.Q_Instrucao["COMPLEMENTO"].asString(), "1");
    ui::ScriptedDialogs caixas;
    t.b_confirmarClick(t.b_confirmar);
    // First() takes whichever title the list sorts first, so the test reads the key back from the
    // written instruction instead of assuming one.
    const std::string titulo = textoReceber("select \"Chave\" from (select min(sequencial_titulo_receber) as \"Chave\""
                                            " from orbek_fin.instrucao_titulo where codigo_instrucao_cobranca = 11) x");
    // The written instruction also changes the title itself: species, bank and account now follow
    // the values given on the screen, where the title started with species 2 at bank 1.
    EXPECT_EQ(textoReceber("select id_especie_cobranca || '/' || codigo_banco || '/' || sequencial_conta_corrente"
                           " from orbek_fin.titulo_receber where sequencial_titulo_receber = " + titulo),
              "1/237/7101");
    // A "D" title moving to a "CO" species of another bank takes the species' fine and interest.
    const double valor = orbek::db::leadingNumber(textoReceber("select valor from orbek_fin.titulo_receber where sequencial_titulo_receber = " + titulo)).value();
    // Daily interest is 0.033% of the title's value, so a title of 100 gets 0.033 a day. Fine and
    // interest were both 0 when the title was created.
    EXPECT_NEAR(orbek::db::leadingNumber(textoReceber("select mora_diaria from orbek_fin.titulo_receber where sequencial_titulo_receber = " + titulo)).value(),
                valor * 0.033 / 100, 1e-9);
    EXPECT_EQ(textoReceber("select multa from orbek_fin.titulo_receber where sequencial_titulo_receber = " + titulo), "2");
}

TEST_F(InstructionTest, GuardsOfGivenInstructions) {
    db::Database& d = baseReceber();
    // Sent in a remittance: cannot be deleted.
    d.execute("insert into orbek_fin.remessa (sequencial_remessa, numero_remessa, data_remessa) values (765001, 12, current_date)");
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
              " sequencial_titulo_receber, complemento, sequencial_remessa) values (765101, 2, 765001, '.', 765001)");
    // The link to the remittance is what blocks the delete; the two rebates below have none and
    // can be removed.
    EXPECT_THROW(d.execute("delete from orbek_fin.instrucao_titulo where sequencial_instrucao_receber = 765101"), db::DatabaseError);
    // Two title-updating rebates: the older cannot go first; the rebates undo in order.
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
              " sequencial_titulo_receber, complemento, data_criacao) values (765102, 4, 765002, '10,5', localtimestamp(0) - interval '1 hour')");
    // The rebate before this one is dated an hour back, so which of the two is newer does not
    // depend on how quickly the inserts run.
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
              " sequencial_titulo_receber, complemento) values (765103, 4, 765002, '1.000,25')");
    // Both complements are read in the Brazilian form and added up on the title: 10.5 + 1000.25 =
    // 1010.75.
    EXPECT_EQ(textoReceber("select abatimento from orbek_fin.titulo_receber where sequencial_titulo_receber = 765002"), "1010.75");
    // Caught by hand because the text matters too: an unrelated database error would also satisfy
    // a plain EXPECT_THROW.
    try {
        d.execute("delete from orbek_fin.instrucao_titulo where sequencial_instrucao_receber = 765102");
        ADD_FAILURE() << "the older title-updating instruction went first";
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Exclusão Não Permitida!"), std::string::npos) << e.what();
    }
    // Newest first is the order that is accepted, and each delete takes its own amount back until
    // the rebate is 0 again.
    d.execute("delete from orbek_fin.instrucao_titulo where sequencial_instrucao_receber = 765103");
    d.execute("delete from orbek_fin.instrucao_titulo where sequencial_instrucao_receber = 765102");
    EXPECT_EQ(textoReceber("select abatimento from orbek_fin.titulo_receber where sequencial_titulo_receber = 765002"), "0");
    // A plain login writes instructions only in its own name.
    db::Database login;
    // A second connection is needed because the rule depends on the session's login. It sees title
    // 765003 because the fixture's rows were committed, with no transaction open on the shared
    // connection.
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    login.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
                  " sequencial_titulo_receber, complemento, usuario, usuario_criacao) values (765104, 2, 765003, '.', 1, 'OUTRO')");
    // The 'OUTRO' sent by the insert is replaced by the session's login, so the creator's name
    // cannot be chosen by the caller.
    EXPECT_EQ(textoReceber("select usuario_criacao from orbek_fin.instrucao_titulo where sequencial_instrucao_receber = 765104"),
              "FINANCEIRO");
    // This login may add an instruction but not change it afterwards, even one that it created
    // itself.
    EXPECT_THROW(login.execute("update orbek_fin.instrucao_titulo set complemento = 'x' where sequencial_instrucao_receber = 765104"),
                 db::DatabaseError);
}

TEST_F(InstructionTest, TitleDetailLocksButtonsAndObservationRows) {
    db::Database& d = baseReceber();
    d.execute("insert into orbek_fin.remessa (sequencial_remessa, numero_remessa, data_remessa) values (765001, 12, current_date)");
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
              " sequencial_titulo_receber, complemento, sequencial_remessa) values (765101, 12, 765001, '.', 765001)");
    // The list is created without being shown. Opening a title through abreChave is enough to make
    // the detail available through its global pointer, which the ASSERT checks before it is used.
    TelaReceber l(false);
    abreChave(*l.lista, 765001);
    TF_Titulo_Receber_Novo_Detalhe* det = F_Titulo_Receber_Novo_Detalhe;
    ASSERT_TRUE(det);
    det->AbreInstrucoes();
    ASSERT_EQ(det->Q_Instrucao.RecordCount(), 1);
    EXPECT_FALSE(det->B_ExcluiInstrucao->isEnabled()) << "sent in a remittance";
    // The field locks are a separate step from opening the instructions. The discount staying
    // enabled shows that each kind of instruction locks its own fields and not the whole form.
    det->AplicaBloqueiosInstrucao();
    EXPECT_FALSE(det->DBEdit_EmpresaLocal->isEnabled()) << "an \"L\" instruction locks the local company";
    EXPECT_TRUE(det->DBEdit_Desconto->isEnabled());

    // An observation row without day or value disappears when posted; a full one is saved with the title.
    det->AbreObservacoes();
    det->Q_Observacao.Insert();
    // The day is left out on purpose; a note number and a value alone are not enough to keep the
    // row.
    det->Q_Observacao["N_NOTA"].setAsString("123");
    det->Q_Observacao["VALOR"].setAsString("10,00");
    det->Q_Observacao.Post();
    EXPECT_EQ(det->Q_Observacao.RecordCount(), 0);
    det->Q_Observacao.Insert();
    det->Q_Observacao["DIA"].setAsString("05");
    det->Q_Observacao["VALOR"].setAsString("10,00");
    det->Q_Observacao.Post();
    EXPECT_EQ(det->Q_Observacao.RecordCount(), 1);
    // Post only keeps the row in the data set, and this call writes it. The day ends up in
    // observacao1 and the value in observacao4, as the query below reads them.
    det->GravaObservacoes();
    EXPECT_EQ(textoReceber("select observacao1 || ';' || observacao4 from orbek_fin.titulo_receber_observacao"
                           " where sequencial_titulo_receber = 765001"),
              "05;10,00");
}

TEST_F(InstructionTest, ReturnModeLinksToTheReturnAndTheCloseCheckKeepsEarlierReturns) {
    // Must come before abre, so that the screen has a return to read; its destructor unregisters
    // it when the test ends.
    DevolucaoDupla devolucao;
    db::Database& d = baseReceber();
    // An earlier return's integral instruction on a title of the same order.
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
              " sequencial_titulo_receber, complemento) values (765201, 4, 765005, '50')");
    // Five titles are expected even though 765005 already carries an instruction from the earlier
    // return: only the screen's own work and its confirmed rows take titles off the list.
    TF_Instrucao_Titulo& t = abre(true);
    ASSERT_EQ(t.Q_Titulo.RecordCount(), 5);
    t.Edit_Instrucao->setText(QStringLiteral("4"));
    t.Edit_InstrucaoExit(t.Edit_Instrucao);
    t.Q_Titulo.Locate("Chave", db::Value(765001.0));
    adicionaComDialogo(QStringLiteral("100"), QStringLiteral("devolução"));
    ASSERT_EQ(t.Q_Instrucao.RecordCount(), 1);

    // The wizard's transaction carries the batch: a failure rolls back only the batch.
    d.StartTransaction();
    // Written in the outer transaction before the batch. It has to survive both the failed confirm
    // and the later "No", which shows that neither undoes more than its own rows.
    d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
              " sequencial_titulo_receber, complemento) values (765202, 2, 765004, '.')");
    // The trigger makes the link between instruction and return fail, so the batch breaks in the
    // middle of its work. The function lives in the session's temporary schema and leaves nothing
    // behind in the database.
    d.execute("create or replace function pg_temp.recusa_relacao() returns trigger language plpgsql as "
              "$$ begin raise exception 'relação recusada'; end $$");
    d.execute("create trigger recusa_relacao_teste before insert on orbek_ven.devolucao_pedido_instrucao"
              " for each row execute function pg_temp.recusa_relacao()");
    // A failed statement makes PostgreSQL refuse everything else in the transaction until a
    // rollback. The queries after this one work inside the same transaction, so the batch must
    // have gone back to a savepoint of its own.
    EXPECT_THROW(t.b_confirmarClick(t.b_confirmar), db::DatabaseError);
    EXPECT_TRUE(d.InTransaction()) << "the wizard's transaction stays open";
    EXPECT_EQ(t.Q_Instrucao.RecordCount(), 1) << "the work list stays for another try";
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 765001"), "0");
    // With the cause removed, the same work list is confirmed again without being filled in anew.
    d.execute("drop trigger recusa_relacao_teste on orbek_ven.devolucao_pedido_instrucao");
    ui::ScriptedDialogs caixas;
    t.b_confirmarClick(t.b_confirmar);
    EXPECT_TRUE(d.InTransaction());
    EXPECT_EQ(textoReceber("select count(*) from orbek_ven.devolucao_pedido_instrucao where id_devolucao_pedido = 765901"), "1");
    // The confirmed title is also noted in clausula_in, a table that restauraReceber empties as a
    // whole.
    EXPECT_EQ(textoReceber("select count(*) from orbek.clausula_in where chave = 5 and numero = 765001"), "1");
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 4) << "the instructed title drops out";
    EXPECT_NEAR(orbek::db::leadingNumber(textoReceber("select abatimento from orbek_fin.titulo_receber where sequencial_titulo_receber = 765001")).value(),
                100, 1e-9);

    // Closing: 100 ≠ 300, No deletes only this opening's instruction and keeps the screen open.
    caixas.answer(ui::mrNo);
    // Starts as true, so the false checked below can only come from the close handler.
    bool fecha = true;
    t.FormCloseQuery(&t, fecha);
    EXPECT_FALSE(fecha);
    // The question is about 150: the 100 given in this opening plus the 50 of the earlier
    // instruction 4 on another title of the order. That is compared with the return's 300.
    EXPECT_NE(caixas.last().text.toStdString().find("Valor da Instrução (R$ 150,00)"), std::string::npos);
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 765001"), "0");
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.instrucao_titulo where sequencial_instrucao_receber in (765201, 765202)"),
              "2");
    // Deleting the instruction also takes its rebate of 100 off the title again.
    EXPECT_EQ(textoReceber("select abatimento from orbek_fin.titulo_receber where sequencial_titulo_receber = 765001"), "0");
    EXPECT_TRUE(d.InTransaction());
    // The transaction belongs to the caller, so the test ends it, and everything written since it
    // began goes with it.
    d.Rollback();
}

TEST_F(InstructionTest, TitleDetailAddsAnInstructionThroughItsDialogAndRereadsTheTitle) {
    TelaReceber l(false);
    abreChave(*l.lista, 765002);
    TF_Titulo_Receber_Novo_Detalhe* det = F_Titulo_Receber_Novo_Detalhe;
    ASSERT_TRUE(det);
    det->AbreInstrucoes();
    std::vector<std::string> erros;
    // First without a complement: refused, the dialog stays open; then with one.
    ui::ScriptedDialogs caixas;
    whenShown(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&erros](QWidget* w) {
        auto* d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao*>(w);
        // This runs inside the dialog's modal loop. Errors are collected and checked after the
        // click instead of being thrown through the loop, and the cancel makes sure the dialog
        // closes.
        try {
            db::DataSet& q = *d->MainTable;
            q["CODIGO_INSTRUCAO_COBRANCA"].setAsFloat(4);
            // The instruction was set through the data set, so the field's exit handler is called
            // by hand to let the form take it up.
            d->DBEdit1Exit(d->DBEdit1);
            q["COMPLEMENTO"].clear();
            // SilentAbort is the expected outcome and is swallowed. Reaching the line after Grava
            // means that the incomplete row was accepted, which is reported as an error.
            try {
                d->Grava();
                erros.push_back("saved without a complement");
            } catch (const SilentAbort&) {
            }
            // The refused save may or may not leave the row in edit, and a field can only be set
            // while it is.
            if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert) q.Edit();
            q["COMPLEMENTO"].setAsString("25,5");
            d->B_Grava->Click();
        } catch (...) {
            erros.push_back(ui::exceptionMessage(std::current_exception()).toStdString());
            d->setModalResult(ui::mrCancel);
        }
    });
    det->B_AdicionaInstrucaoClick(det->B_AdicionaInstrucao);
    // Checked first, because a failure inside the dialog would make the checks below fail for
    // reasons that are hard to see.
    EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
    ASSERT_FALSE(caixas.messages().empty());
    EXPECT_EQ(caixas.messages().front().text.toStdString(),
              "É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
    EXPECT_EQ(textoReceber("select complemento || '/' || codigo_instrucao_cobranca from orbek_fin.instrucao_titulo"
                           " where sequencial_titulo_receber = 765002"),
              "25,5/4");
    // The rebate of 25.5 was worked out in the database, so the open list shows it only after
    // reading the row again.
    EXPECT_NEAR(l->Q_Titulo_Receber["ABATIMENTO"].asFloat(), 25.5, 1e-9) << "the title row is read again after the save";
    EXPECT_FALSE(det->DBEdit_Desconto->isEnabled()) << "a \"T\" instruction locks the discount";
}

TEST_F(InstructionTest, CommentRightsFollowTheSalesParameters) {
    db::Database& d = baseReceber();
    // 300 characters, longer than the 200 the list shows, and written by another login, so the
    // same row serves the checks on length and on rights.
    d.execute("insert into orbek_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber,"
              " data_ocorrencia, comentario, usuario) values (765301, 765001, localtimestamp(0), repeat('x', 300), 'OUTRO')");
    TelaReceber l(false);
    abreChave(*l.lista, 765001);
    TF_Titulo_Receber_Novo_Detalhe* det = F_Titulo_Receber_Novo_Detalhe;
    det->AbreComentarios();
    ASSERT_EQ(det->Q_Comentario.RecordCount(), 1);
    EXPECT_EQ(det->Q_Comentario["COMENTARIO"].asString().size(), 300u) << "the row keeps the whole comment";
    EXPECT_EQ(det->Q_Comentario["COMENTARIO_MOSTRAR"].asString().size(), 200u);
    const std::string recusa =
        "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!";
    // Own deletions only, the login listed as a collection user: someone else's comment stays.
    d.execute("update orbek_ven.parametros set bo_permite_usuario_excluir = 1, bo_permite_outros_excluir = 0 where codigo_empresa = 1");
    // Being listed as a collection user is not enough while only own deletions are allowed. The
    // conflict clause tolerates a row that is already there.
    d.execute("insert into orbek_ven.parametros_usuario_cobranca values (1, upper(session_user)) on conflict do nothing");
    {
        ui::ScriptedDialogs caixas;
        det->B_ExcluiComentarioClick(det->B_ExcluiComentario);
        ASSERT_EQ(caixas.messages().size(), 1u);
        EXPECT_EQ(caixas.last().text.toStdString(), recusa);
        // A second recorder, so that the message about changing is not mixed up with the one about
        // deleting.
        ui::ScriptedDialogs outra;
        det->B_ModificaComentarioClick(det->B_ModificaComentario);
        EXPECT_EQ(outra.last().text.toStdString(),
                  "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
    }
    // Others' deletions allowed for a listed collection user.
    d.execute("update orbek_ven.parametros set bo_permite_outros_excluir = 1 where codigo_empresa = 1");
    {
        ui::ScriptedDialogs caixas;
        // The answer is queued before the click, because the delete now gets as far as asking for
        // confirmation.
        caixas.answer(ui::mrYes);
        det->B_ExcluiComentarioClick(det->B_ExcluiComentario);
    }
    EXPECT_EQ(textoReceber("select count(*) from orbek_fin.comentario_titulo_receber where id_comentario_titulo_receber = 765301"), "0");
    d.execute("update orbek_ven.parametros set bo_permite_usuario_excluir = 0, bo_permite_outros_excluir = 0 where codigo_empresa = 1");
    d.execute("delete from orbek_ven.parametros_usuario_cobranca");

    // The follow-up dialog: no next date, box unchecked and the date edit disabled; checking enables it.
    det->Q_Comentario.Append();
    TF_Acompanhamento_Titulo_Receber* a = F_Acompanhamento_Titulo_Receber;
    // An existing dialog is used again; a new one belongs to the detail form and is destroyed with
    // it.
    if (!a) F_Acompanhamento_Titulo_Receber = a = ui::create<TF_Acompanhamento_Titulo_Receber>(det);
    a->Liga(det->Ds_Comentario);
    a->MainTable = &det->Q_Comentario;
    // The dialog is never shown here, so its show handler is called by hand. The data source and
    // the table are connected first, because the handler reads the appended row.
    a->FormShow(a);
    EXPECT_FALSE(a->cbProxAcompanhamento->Checked());
    EXPECT_FALSE(a->DBEDATA_PROX_OCORRENCIA->isEnabled());
    a->cbProxAcompanhamento->setChecked(true);
    a->cbProxAcompanhamentoClick(a->cbProxAcompanhamento);
    EXPECT_TRUE(a->DBEDATA_PROX_OCORRENCIA->isEnabled());
    // Drops the appended row, so the follow-up is not saved.
    det->Q_Comentario.Cancel();
}
