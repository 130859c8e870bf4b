// The receivable-title list over the demo titles 6001 to 6012 and its title detail: situation
// boxes, the key, the laid-out opening, bound criteria, the ORDER BY from the grid's columns, the
// statement count, the bank-account validation and the row refresh.
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/titulo_receber_sql.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "forms/u_filtro_global.h"
#include "forms/u_preview.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/receivables/receber_fixture.h"
#include "tests/support/duas_sessoes.h"
#include "tests/support/linha_alterada.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QPointer>

#include <algorithm>

using namespace orbek;


using namespace orbek::test;

namespace {

using ChavesReceber = std::vector<int>;

// Walks the whole result and returns its keys in ascending order, so an expected list can be
// compared whatever order the statement sorts by. The dataset is left on its first row, and a
// caller that cares about the current row has to position it again afterwards.
ChavesReceber chavesReceber(db::DataSet& ds) {
    ChavesReceber out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int k = static_cast<int>(ds.FieldByName("CHAVE").asFloat());
        // Only the demo titles and the rows added by the tests count: 6012 and 9001 are kept, 6013
        // and 8999 are dropped. Other titles in the database therefore do not disturb the expected
        // lists.
        if ((k >= 6001 && k <= 6012) || k >= 9000) out.push_back(k);
    }
    ds.First();
    std::sort(out.begin(), out.end());
    return out;
}

// The boxes as asked: the checked ones first, since unchecking the last box checks another.
void situacoes(TF_Titulo_Receber_Novo& l, bool a, bool li, bool v) {
    // Going from only the first box to only the third, the third is checked first and the first is
    // cleared after, so there is no moment with no box checked. This holds as long as at least one
    // argument is true.
    const std::pair<ui::CheckBox*, bool> caixas[] = {{l.CheckBox1, a}, {l.CheckBox2, li}, {l.CheckBox3, v}};
    for (const auto& [c, marcada] : caixas)
        if (marcada) c->setChecked(true);
    for (const auto& [c, marcada] : caixas)
        if (!marcada) c->setChecked(false);
}

} // namespace

// ---- Without the database ----

TEST(ReceivablesSql, CriterionValuesAreReadAsPtBrAndBound) {
    // The text is trimmed, put in the asked case and only then given its wildcards, which depend
    // on the operator: both ends for Contendo, the end for Iniciado, the start for Finalizado.
    EXPECT_EQ(ValorCriterioReceber(0, " abc ", CaixaCriterio::Maiusculas, "Contendo").toString(), "%ABC%");
    EXPECT_EQ(ValorCriterioReceber(0, "ABC", CaixaCriterio::Maiusculas, "Iniciado").toString(), "ABC%");
    EXPECT_EQ(ValorCriterioReceber(4, " Casa ", CaixaCriterio::Minusculas, "Finalizado").toString(), "%casa");
    // The quote comes through unchanged because the value is bound as a parameter and does not
    // become part of the statement's text.
    EXPECT_EQ(ValorCriterioReceber(4, "Casa' or 1=1 --", CaixaCriterio::Identico, "=").toString(), "Casa' or 1=1 --");
    // This field ignores the upper-case option: the result is "Sim" and not "SIM", the same
    // spelling NormalizaBoletoGerado gives.
    EXPECT_EQ(ValorCriterioReceber(kCampoBoletoGerado, " Sim ", CaixaCriterio::Maiusculas, "=").toString(), "Sim");
    // The dot groups thousands and the comma marks decimals, so "1.234,50" is 1234.5. Dates are
    // read day first, so "05/03/2027" is the fifth of March.
    EXPECT_DOUBLE_EQ(ValorCriterioReceber(11, "1.234,50", CaixaCriterio::Maiusculas, "=").toDouble(), 1234.50);
    const db::DateTime d = ValorCriterioReceber(8, "05/03/2027", CaixaCriterio::Maiusculas, ">=").toDateTime();
    EXPECT_EQ(d.toString(), "05/03/2027");
    // Bordero and sales order read a text that is no number as 0; the other numbers and dates refuse it.
    EXPECT_DOUBLE_EQ(ValorCriterioReceber(14, "x1", CaixaCriterio::Maiusculas, "=").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ValorCriterioReceber(17, "abc", CaixaCriterio::Maiusculas, "=").toDouble(), 0);
    // One pair for each way of failing: a letter after the digits, two decimal commas, a date in
    // year-first order and an empty text. The message after the check names the pair, since the
    // loop shares one line.
    for (const auto& [item, texto] : std::vector<std::pair<int, std::string>>{{1, "12a"}, {11, "1,2,3"}, {7, "2027-03-05"}, {6, ""}})
        EXPECT_THROW(ValorCriterioReceber(item, texto, CaixaCriterio::Maiusculas, "="), Refusal) << item << " " << texto;
    // Case and accent are both put right, so "NAO" becomes "Não". A text that is neither answer
    // comes back as it was and is not refused.
    EXPECT_EQ(NormalizaBoletoGerado("SIM"), "Sim");
    EXPECT_EQ(NormalizaBoletoGerado("NAO"), "Não");
    EXPECT_EQ(NormalizaBoletoGerado("Não"), "Não");
    EXPECT_EQ(NormalizaBoletoGerado("talvez"), "talvez");
}

TEST(ReceivablesSql, OperatorsAndOrderingComeOnlyFromFixedLists) {
    EXPECT_EQ(OperadoresCampoReceber(kCampoPeriodoReceber), std::vector<std::string>{"Entre"});
    EXPECT_EQ(OperadoresCampoReceber(1).front(), "=");
    EXPECT_EQ(OperadoresCampoReceber(0).front(), "Contendo");
    EXPECT_EQ(CamposCriterioReceber().size(), 22u);

    db::Query q;
    db::UpdateSQL upd;
    ConfiguraTituloReceber(q, upd);
    // The text is kept so that the refused operators can be shown to leave the statement exactly
    // as it was: the check comes before any rewriting.
    const std::string antes = q.SQL().Text();
    EXPECT_THROW(AplicaOperadorCriterioReceber(q, 0, "= 1 or 1 ="), Refusal);
    // Contendo is a valid operator, but not for this field. Each field has its own list, so being
    // known elsewhere is not enough.
    EXPECT_THROW(AplicaOperadorCriterioReceber(q, 1, "Contendo"), Refusal);
    EXPECT_EQ(q.SQL().Text(), antes);
    // The operator becomes LIKE with a parameter, while the percent sign of "Iniciado" travels in
    // the bound value. The condition on the key, checked below, stays in the statement beside it.
    AplicaOperadorCriterioReceber(q, 0, "Iniciado");
    EXPECT_NE(q.SQL().Text().find("numero_titulo LIKE :NUMERO_TITULO"), std::string::npos);
    EXPECT_NE(q.SQL().Text().find("chave == :CHAVE"), std::string::npos);

    const std::vector<std::string> campos = {"chave", "data_vencimento", "valor"};
    // Column names match without regard to case, and the flag means descending: false gives ASC,
    // true gives DESC. An empty list gives an empty text, so no ordering is added.
    EXPECT_EQ(OrdenacaoTituloReceber({{"DATA_VENCIMENTO", false}, {"VALOR", true}}, campos), "DATA_VENCIMENTO ASC,VALOR DESC");
    EXPECT_EQ(OrdenacaoTituloReceber({}, campos), "");
    // The whole name has to match a column. The third one begins with the valid "valor" and is
    // still refused, so comparing only the beginning would not be enough.
    for (const char* mau : {"VALOR; drop table x", "NAO_EXISTE", "valor desc, (select 1)"})
        EXPECT_THROW(OrdenacaoTituloReceber({{mau, false}}, campos), Refusal) << mau;
}

TEST(ReceivablesSql, OriginItemsAndProfiles) {
    const auto itens = ItensOrigemTituloReceber(false);
    ASSERT_EQ(itens.size(), 6u);
    EXPECT_EQ(itens.front().first, "Diversos");
    EXPECT_EQ(itens.back().second, "O");
    // The flag changes the last of the six items: index 5 carries "O" with false and "M" with
    // true.
    EXPECT_EQ(ItensOrigemTituloReceber(true)[5].second, "M");
    // Items are enabled only when the flag is true and the origin is one of the manual ones. Here
    // "D" opens the first two, while "F" with the same flag, or "D" with the flag off, opens none.
    EXPECT_EQ(OrigensHabilitadasTituloReceber(true, "D", 6), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(OrigensHabilitadasTituloReceber(true, "F", 6), std::vector<bool>(6, false));
    EXPECT_EQ(OrigensHabilitadasTituloReceber(false, "D", 6), std::vector<bool>(6, false));
    // A true first argument wins over the origin: "F" gives Aberto. With false the origin decides,
    // M for Faturado and P for Previsao, and for the others tested the last argument chooses
    // between the two OutraOrigem profiles.
    EXPECT_EQ(EscolhePerfilTituloReceber(true, "F", false), PerfilTituloReceber::Aberto);
    EXPECT_EQ(EscolhePerfilTituloReceber(false, "M", true), PerfilTituloReceber::Faturado);
    EXPECT_EQ(EscolhePerfilTituloReceber(false, "P", false), PerfilTituloReceber::Previsao);
    EXPECT_EQ(EscolhePerfilTituloReceber(false, "D", true), PerfilTituloReceber::OutraOrigemAltera);
    EXPECT_EQ(EscolhePerfilTituloReceber(false, "T", false), PerfilTituloReceber::OutraOrigemSemAlterar);
}

// ---- The list ----

TEST_F(ReceivablesTest, SituationBoxesChooseTheTitles) {
    TelaReceber l;
    // Open and not yet due: the title due today is in, the one due yesterday is not.
    situacoes(*l.lista, true, false, false);
    l->Pesquisa();
    // The three situations split the twelve demo titles without overlap: seven here, three overdue
    // and two settled further down, 7 + 3 + 2 = 12.
    EXPECT_EQ(chavesReceber(l->Q_Titulo_Receber), (ChavesReceber{6001, 6004, 6005, 6006, 6007, 6009, 6011}));
    const ChavesReceber todos = {6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009, 6010, 6011, 6012};
    situacoes(*l.lista, true, true, true);
    l->Pesquisa();
    EXPECT_EQ(chavesReceber(l->Q_Titulo_Receber), todos);
    // No box at all (an opener's values): every title too.
    db::Query& q = l->Q_Titulo_Receber;
    // The query is closed before its parameters change and opened again after, so the rows read
    // next come from the new values and not from the last search.
    q.Close();
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).setAsString("N");
    q.Open();
    EXPECT_EQ(chavesReceber(q), todos);
    situacoes(*l.lista, false, false, true);
    l->Pesquisa();
    EXPECT_EQ(chavesReceber(l->Q_Titulo_Receber), (ChavesReceber{6002, 6008, 6012}));
    situacoes(*l.lista, false, true, false);
    l->Pesquisa();
    EXPECT_EQ(chavesReceber(l->Q_Titulo_Receber), (ChavesReceber{6003, 6010}));
    // Unchecking the last box checks another.
    situacoes(*l.lista, true, false, false);
    // The first box is the only one checked at this point. Its click handler is then called with
    // the box as sender, and the handler moves the check to the second box.
    l->CheckBox1->setChecked(false);
    l->SituacaoClick(l->CheckBox1);
    EXPECT_TRUE(l->CheckBox2->Checked());
}

TEST_F(ReceivablesTest, KeyLaidOutOpeningAndCommitment) {
    TelaReceber l(false);
    // As laid out (no search): company 43 and no situation.
    l->Q_Titulo_Receber.Open();
    EXPECT_TRUE(chavesReceber(l->Q_Titulo_Receber).empty());
    abreChave(*l.lista, -1);
    EXPECT_TRUE(chavesReceber(l->Q_Titulo_Receber).empty());
    // A key gives its title whatever the boxes (6003 is settled).
    db::Query& q = l->Q_Titulo_Receber;
    q.Close();
    // Zero replaces the laid-out company 43, under which no demo title was found. The settled 6003
    // then comes back although only ABERTO is "S", because the key overrides the situation.
    q.ParamByName("EMPRESA").setAsInteger(0);
    q.ParamByName("CHAVE").setAsFloat(6003);
    q.ParamByName("ABERTO").setAsString("S");
    q.ParamByName("LIQUIDADO").setAsString("N");
    q.ParamByName("VENCIDO").setAsString("N");
    q.Open();
    EXPECT_EQ(chavesReceber(q), ChavesReceber{6003});
    EXPECT_EQ(q["DESCRICAO_SITUACAO_APROVACAO"].asString(), "Aprovado");
    // A title without commitment is never listed.
    baseReceber().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
                          "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, origem, valor, codigo_indice, "
                          "data_vencimento) values (9001, 1, 1, 'SEM', 5, 'D', 10, 1, current_date + 1)");
    // Key 9001 lies in the range chavesReceber reports, so an empty list here means the query
    // itself left the title out and not the helper.
    abreChave(*l.lista, 9001);
    EXPECT_TRUE(chavesReceber(q).empty());
    abreChave(*l.lista, 6001);
    EXPECT_EQ(q["GERADO"].asString(), "Sim");
    EXPECT_EQ(q["NOTA_SAIDA"].asFloat(), 4512);
}

TEST_F(ReceivablesTest, FreeCriterionIsBoundAndOrderingFollowsTheGrid) {
    TelaReceber l;
    situacoes(*l.lista, true, true, true);
    l->ComboBox1->setItemIndex(0);
    // The handler has to run before an operator is picked, since it adapts the second box to the
    // chosen field. Choosing the period further down, for example, leaves "Entre" there.
    l->ComboBox1Change(l->ComboBox1);
    l->ComboBox2->setItemIndex(0);  // Contendo
    l->Word_Search->setText(QStringLiteral("r-60"));
    l->Pesquisa();
    db::Query& q = l->Q_Titulo_Receber;
    // The typed "r-60" was put in upper case and wrapped for Contendo. It lives only in the
    // parameter, as the check on the statement's text below confirms.
    EXPECT_EQ(q.ParamByName("NUMERO_TITULO").asString(), "%R-60%");
    EXPECT_EQ(chavesReceber(q), (ChavesReceber{6001, 6002, 6003, 6011, 6012}));
    EXPECT_EQ(q.SQL().Text().find("R-60"), std::string::npos);
    // Sorted by due date, then value descending.
    l->OrdenaPor({{"DATA_VENCIMENTO", false}, {"VALOR", true}});
    EXPECT_EQ(l->OrdenacaoCxGrid, "DATA_VENCIMENTO ASC,VALOR DESC");
    EXPECT_NE(q.SQL().Text().find(" ORDER BY DATA_VENCIMENTO ASC,VALOR DESC"), std::string::npos);
    // Pesquisa is not called again between the new order and these reads, so OrdenaPor itself has
    // to bring the rows in the new order.
    q.First();
    EXPECT_EQ(q["CHAVE"].asFloat(), 6003);
    q.Last();
    EXPECT_EQ(q["CHAVE"].asFloat(), 6001);
    EXPECT_THROW(l->OrdenaPor({{"VALOR desc; delete from orbek_fin.titulo_receber", false}}), Refusal);
    // "Boleto Gerado" takes "sim" as "Sim"; the period takes the two dates.
    l->OrdenaPor({});
    l->ComboBox1->setItemIndex(kCampoBoletoGerado);
    l->ComboBox1Change(l->ComboBox1);
    l->ComboBox2->setItemIndex(3);  // =
    l->Word_Search->setText(QStringLiteral("sim"));
    l->Pesquisa();
    // The search writes the normalised answer back into the box, so the user sees the value that
    // was really compared.
    EXPECT_EQ(l->Word_Search->Text(), QStringLiteral("Sim"));
    EXPECT_EQ(chavesReceber(q), ChavesReceber{6001});
    l->ComboBox1->setItemIndex(kCampoPeriodoReceber);
    l->ComboBox1Change(l->ComboBox1);
    EXPECT_FALSE(l->pnlPeriodo->isHidden());
    EXPECT_EQ(l->ComboBox2->Text(), QStringLiteral("Entre"));
    // Today is taken from the database and not from the test machine, so the period agrees with
    // the current_date used in SQL even when the two clocks or time zones differ.
    const QDate hoje = QDate::fromString(QString::fromStdString(textoReceber("select to_char(current_date, 'YYYY-MM-DD')")), Qt::ISODate);
    l->edtDataInicial->setDate(hoje);
    l->edtDataFinal->setDate(hoje.addDays(12));
    l->Pesquisa();
    // All three situation boxes are still checked, so only the two dates narrow the list, from
    // today to twelve days ahead.
    EXPECT_EQ(chavesReceber(q), (ChavesReceber{6004, 6006, 6009, 6011}));
    // A bad number stops the search.
    l->ComboBox1->setItemIndex(11);
    l->ComboBox1Change(l->ComboBox1);
    l->Word_Search->setText(QStringLiteral("dez"));
    EXPECT_THROW(l->Pesquisa(), Refusal);
}

TEST_F(ReceivablesTest, StatementCountDoesNotGrowWithTheRows) {
    db::Database& d = baseReceber();
    // Opens a fresh screen, lists every title and returns the number of rows with the number of
    // statements sent. The counter is reset after the screen is built, so statements run while
    // building it do not count.
    auto conta = [&d] {
        TelaReceber l(false);
        d.resetStatementCount();
        abreChave(*l.lista, 0);
        situacoes(*l.lista, true, true, true);
        db::Query& q = l->Q_Titulo_Receber;
        q.Close();
        // Key zero asks for the list and not for one title, which is why the count of rows can
        // grow with the table.
        q.ParamByName("CHAVE").setAsFloat(0);
        q.Open();
        int n = 0;
        // Every row is visited, so a lookup made while moving from row to row would also be
        // counted.
        for (q.First(); !q.Eof(); q.Next()) ++n;
        return std::make_pair(n, d.statementCount());
    };
    const auto poucos = conta();
    // The new titles carry commitment 3101, because a title with no commitment is not listed and
    // the row count would not move.
    baseReceber().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
                          "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, origem, valor, codigo_indice, "
                          "codigo_empenho, data_vencimento) select 9000 + g, 1, 1, 'M' || g, 5, 'D', g, 1, 3101, "
                          "current_date + g from generate_series(1, 300) g");
    const auto muitos = conta();
    EXPECT_EQ(muitos.first, poucos.first + 300);
    // With 300 more rows the number of statements is the same. A single lookup for each row would
    // have raised it by 300.
    EXPECT_EQ(muitos.second, poucos.second);
}

TEST_F(ReceivablesTest, TwoUsersSavingOneTitleTheSecondIsRefusedAndTheFirstChangeStays) {
    // The destructor puts the two columns back to null on every way out of the test, including an
    // exception, so later tests find title 6003 as before.
    struct Volta {
        ~Volta() {
            baseReceber().execute("update orbek_fin.titulo_receber set observacao = null, justificativa = null "
                                  "where sequencial_titulo_receber = 6003");
        }
    } volta;
    TelaReceber l(false);
    abreChave(*l.lista, 6003);
    // A second connection gives the other user a session of its own. Both queries copy the list's
    // query, and so each starts from the same version of the title.
    db::Database outra;
    outra.connect(connectionString());
    db::Query a(baseReceber()), b(outra);
    CopiaConsulta(l->Q_Titulo_Receber, a);
    CopiaConsulta(l->Q_Titulo_Receber, b);
    // The two users change different columns and the second save is still refused: the conflict is
    // judged on the row and not on the edited column.
    EXPECT_EQ(SegundaGravacao(a, b, "CHAVE", db::Value(6003.0), {"OBSERVACAO", db::Value("Observação de A")},
                              {"JUSTIFICATIVA", db::Value("Justificativa de B")}),
              "O registro não foi encontrado ou foi alterado por outro usuário.");
    // The dash stands for a null justification, which shows that nothing of the second user's save
    // reached the table.
    EXPECT_EQ(textoReceber("select observacao || ' ' || coalesce(justificativa, '-') from orbek_fin.titulo_receber "
                           "where sequencial_titulo_receber = 6003"),
              "Observação de A -");
    // The refused change stays pending in the second query, so what that user typed is not lost.
    EXPECT_TRUE(b.UpdatesPending());
}

// ---- The detail ----

TEST_F(ReceivablesTest, CorrespondentAccountMovesTheTitle) {
    // These two updates create the correspondent link: bank 756 is marked as a correspondent and
    // its account 7104 points to 7101 of bank 237.
    baseReceber().execute("update orbek_fin.banco set banco_correspondente = 1 where codigo_banco = 756");
    baseReceber().execute("update orbek_fin.conta_corrente set seq_conta_correspondente = 7101 where sequencial_conta_corrente = 7104");
    TelaReceber l(false);
    abreChave(*l.lista, 6001);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& t = l->Q_Titulo_Receber;
    // The remembered bank and account are set by hand, as if the title had been opened with 237
    // and 7101. The account typed next then counts as a change.
    d->old_banco = 237;
    d->old_conta = 7101;
    t.Edit();
    t["CODIGO_BANCO"].setAsFloat(756);
    t["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(7104);
    t["NUMERO_CONTA"].setAsString("88776");
    // The two accounts change places. Account 7104 points to 7101, so the title ends with 7101 of
    // bank 237, and the typed 7104 of bank 756 moves to the correspondent fields with its number
    // and name.
    d->ValidaContaCorrente();
    EXPECT_EQ(t["SEQUENCIAL_CONTA_CORRENTE"].asFloat(), 7101);
    EXPECT_EQ(t["CODIGO_BANCO"].asFloat(), 237);
    EXPECT_EQ(t["NUMERO_CONTA"].asString(), "0045678");
    EXPECT_EQ(t["NOME_CONTA_CORRENTE"].asString(), "Bradesco Pagamentos");
    EXPECT_EQ(t["SEQ_CONTA_CORRESPONDENTE"].asFloat(), 7104);
    EXPECT_EQ(t["BANCO_CORRESPONDENTE"].asFloat(), 756);
    EXPECT_EQ(t["NUMERO_CONTA_CORRES"].asString(), "88776");
    EXPECT_EQ(t["NOME_CONTA_CORRES"].asString(), "Sicoob Pagamentos");
    EXPECT_FALSE(d->Panel8->isHidden());
    // The remembered pair follows the account the title ended with, 7101 and 237, and not the one
    // that was typed.
    EXPECT_EQ(d->old_conta, 7101);
    EXPECT_EQ(d->old_banco, 237);
    t.Cancel();
}

TEST_F(ReceivablesTest, AccountValidationRefusals) {
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& t = l->Q_Titulo_Receber;
    ui::ScriptedDialogs script;
    // A settled title passes unchanged; only the remembered bank and account follow.
    abreChave(*l.lista, 6003);
    t.Edit();
    // Bank 1 does not match account 7101, which belongs to 237. The same bank and account number
    // are refused for the open title 6001 below, so it is the settled situation that lets them
    // pass.
    t["CODIGO_BANCO"].setAsFloat(1);
    t["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(7101);
    t["NUMERO_CONTA"].setAsString("0045678");
    d->ValidaContaCorrente();
    EXPECT_EQ(t["SEQUENCIAL_CONTA_CORRENTE"].asFloat(), 7101);
    EXPECT_EQ(d->old_banco, 1);
    EXPECT_EQ(d->old_conta, 7101);
    EXPECT_TRUE(script.messages().empty());
    t.Cancel();
    // An account of another bank is refused and cleared.
    abreChave(*l.lista, 6001);
    d->old_banco = 237;
    d->old_conta = 7101;
    t.Edit();
    t["CODIGO_BANCO"].setAsFloat(1);
    t["NUMERO_CONTA"].setAsString("0045678");
    // The user has already been told by the message, so the exception only stops the operation and
    // carries no second text.
    EXPECT_THROW(d->ValidaContaCorrente(), SilentAbort);
    // ASSERT ends the test here when no message came, since the next line reads the first element.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QString::fromUtf8("Conta corrente inválida ou não pertence ao banco informado!"));
    EXPECT_TRUE(t["SEQUENCIAL_CONTA_CORRENTE"].isNull());
    EXPECT_TRUE(t["NOME_CONTA_CORRENTE"].isNull());
    EXPECT_TRUE(d->PesquisarConta);
    t.Cancel();
    // Without an account number, a changed key with a correspondent bank: an inactive account is
    // refused, an active one passes.
    for (const char* ativa : {"N", "S"}) {
        baseReceber().execute(std::string("update orbek_fin.conta_corrente set ativa = '") + ativa +
                              "' where sequencial_conta_corrente = 7102");
        abreChave(*l.lista, 6001);
        d->old_banco = 237;
        d->old_conta = 7101;
        t.Edit();
        t["NUMERO_CONTA"].clear();
        t["BANCO_CORRESPONDENTE"].setAsFloat(756);
        t["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(7102);
        // The messages pile up over the whole test, so each round compares with the count taken
        // just before the validation.
        const size_t antes = script.messages().size();
        if (std::string(ativa) == "N") {
            EXPECT_THROW(d->ValidaContaCorrente(), SilentAbort);
            ASSERT_EQ(script.messages().size(), antes + 1);
            EXPECT_EQ(script.messages().back().text, QString::fromUtf8("Número da conta inválido! Verifique!"));
            EXPECT_TRUE(t["SEQUENCIAL_CONTA_CORRENTE"].isNull());
        } else {
            d->ValidaContaCorrente();
            EXPECT_EQ(script.messages().size(), antes);
            // No account number: the account and its correspondent are cleared.
            EXPECT_TRUE(t["SEQUENCIAL_CONTA_CORRENTE"].isNull());
            EXPECT_TRUE(t["BANCO_CORRESPONDENTE"].isNull());
        }
        t.Cancel();
    }
}

TEST_F(ReceivablesTest, RefreshOfTheTitleRowWritesNothing) {
    TelaReceber l(false);
    abreChave(*l.lista, 6001);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& t = l->Q_Titulo_Receber;
    // The update statement is kept to show that the refresh leaves it as it was, which the save
    // further down depends on.
    const std::string modifica = l->Upd_Titulo_Receber.ModifySQL().Text();
    // The value is changed directly in the table, behind the open screen, so the refresh has
    // something new to read.
    baseReceber().execute("update orbek_fin.titulo_receber set valor = 1750 where sequencial_titulo_receber = 6001");
    t.Edit();
    t["NUMERO_TITULO"].setAsString("ALTERADO");  // typed, not saved: the refresh replaces it
    d->AtualizaTituloReceber();
    EXPECT_EQ(t["VALOR"].asFloat(), 1750);
    EXPECT_EQ(t["NUMERO_TITULO"].asString(), "R-6001");
    // The title stays in edit after the refresh, so the user can go on typing without opening the
    // edit again.
    EXPECT_EQ(t.State(), db::DataSetState::Edit);
    EXPECT_EQ(l->Upd_Titulo_Receber.ModifySQL().Text(), modifica);
    // No row is left under key 43 of the clausula_in table once the refresh is over.
    EXPECT_EQ(textoReceber("select count(*) from orbek.clausula_in where chave = 43"), "0");
    EXPECT_EQ(textoReceber("select numero_titulo from orbek_fin.titulo_receber where sequencial_titulo_receber = 6001"), "R-6001");
    // A save after the refresh is no conflict with the change the refresh took in.
    t["OBSERVACAO"].setAsString("Depois da releitura");
    // Post closes the edit of the row, ApplyUpdates sends it to the table and CommitUpdates then
    // clears it from the pending changes. The order matters, since an update is only settled after
    // it has been sent.
    t.Post();
    t.ApplyUpdates();
    t.CommitUpdates();
    // The value is still 1750, so the save did not bring back the amount read before the refresh.
    EXPECT_EQ(textoReceber("select observacao || ' ' || valor from orbek_fin.titulo_receber where sequencial_titulo_receber = 6001"),
              "Depois da releitura 1750");
    baseReceber().execute("update orbek_fin.titulo_receber set observacao = null where sequencial_titulo_receber = 6001");
    t.Edit();
    // The record rules are back after the refresh: a commitment outside the revenue groups is refused.
    baseReceber().execute("insert into orbek_ger.empenho (codigo_empenho, descricao) values (9101, 'Despesa')");
    // Commitment 9101 was created with only a code and a description, so it belongs to no revenue
    // group and Post has to refuse it. Cancel then drops the row that could not be posted.
    t["CODIGO_EMPENHO"].setAsFloat(9101);
    EXPECT_THROW(t.Post(), Refusal);
    t.Cancel();
}

TEST_F(ReceivablesTest, AccountingAccountRule) {
    db::Database& b = baseReceber();
    // The setup ties cost centre 71 to commitment 3101 through accounting account 9101. The
    // conflict clause lets it run even when these rows already exist.
    b.execute("insert into orbek_ger.objeto_custo values (71, 'Desossa') on conflict do nothing");
    b.execute("insert into orbek_fis.conta_contabil values (9101, 1, 3101, 1) on conflict do nothing");
    b.execute("insert into orbek_fis.conta_contabil_objeto_custo values (9101, 71) on conflict do nothing");
    TelaReceber l(false);
    abreChave(*l.lista, 6001);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& t = l->Q_Titulo_Receber;
    d->verifica_conta_contabil(3101);
    EXPECT_EQ(t["CODIGO_OBJETO_CUSTO"].asFloat(), 71);
    EXPECT_EQ(t["DESCRICAO_OBJETO_CUSTO"].asString(), "Desossa");
    // The accounting account settles the cost centre, so the button for choosing another is
    // disabled.
    EXPECT_FALSE(d->b_objeto_custo->isEnabled());
    d->verifica_conta_contabil(3102);  // no account: no cost centre
    EXPECT_TRUE(t["CODIGO_OBJETO_CUSTO"].isNull());
    t.Cancel();
    b.execute("delete from orbek_fis.conta_contabil_objeto_custo where codigo_conta_contabil = 9101");
    b.execute("delete from orbek_fis.conta_contabil where codigo_conta_contabil = 9101");
}

TEST_F(ReceivablesTest, TitlesOfTheInstalmentKeyAreLinkedToTheNote) {
    {
        // The block ends the life of the screen before the result is read. No call inside it does
        // the linking, which happens as the screen goes away, using the note number and the keys
        // stored under 33.
        TelaReceber l(false);
        l->vSeqNotaSaida = 6901;
        // Key 8888 is a title that does not exist. It is passed over without an error, and the
        // result lists only 6001 and 6004.
        InsereClausulaIn(33, std::vector<db::Value>{db::Value(6001.0), db::Value(6004.0), db::Value(8888.0)});
        // The order number set here is expected to be gone afterwards: linking to the note clears
        // it, which the query shows as "6001:0".
        baseReceber().execute("update orbek_fin.relacionamento_titulo_receber set sequencial_pedido = 5 "
                              "where sequencial_titulo_receber = 6001");
    }
    EXPECT_EQ(textoReceber("select string_agg(sequencial_titulo_receber::bigint || ':' || coalesce(sequencial_pedido, 0), ',' "
                           "order by sequencial_titulo_receber) from orbek_fin.relacionamento_titulo_receber "
                           "where sequencial_nota_saida = 6901"),
              "6001:0,6004:0");
    baseReceber().execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 6004");
}

namespace {
// The invoicing screens as the receivables read them.
struct TelasDuplas : TelasVizinhasReceber {
    // The answers are read from these flags at each call, so a test can change them after the
    // object has been registered.
    bool notaSaida = false, devolucao = false;
    bool FaturamentoNotaSaidaAberta() const override { return notaSaida; }
    bool TituloDevolucao() const override { return devolucao; }
};
} // namespace

TEST_F(ReceivablesTest, InvoicedProfileFollowsTheInvoicingScreensAndReplication) {
    TelasDuplas telas;
    RegistraTelasVizinhas(&telas);
    struct Desregistra {
        // Locals are destroyed in reverse order, so the registration is removed before the object
        // it points to. Declared ahead of telas, this guard would leave the pointer registered for
        // a moment after its object had ended.
        ~Desregistra() { RegistraTelasVizinhas(nullptr); }
    } desregistra;
    TelaReceber l(false);
    abreChave(*l.lista, 6001);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    EXPECT_FALSE(d->ModoAssistente());
    telas.devolucao = true;
    EXPECT_TRUE(d->ModoAssistente());
    for (const bool aberta : {false, true}) {
        for (const int replicacao : {0, 1}) {
            telas.notaSaida = aberta;
            baseReceber().execute("update orbek.config_orbek set utiliza_replicacao_dados = " + std::to_string(replicacao));
            // The profile is applied again in every round, after both settings have changed. With
            // the invoicing screen open and no replication, the value and the company can both be
            // edited; closing the screen locks the value, and replication locks the company.
            d->AplicaPerfil(PerfilTituloReceber::Faturado);
            EXPECT_EQ(d->DBEdit_Valor->isReadOnly(), !aberta) << aberta << replicacao;
            EXPECT_EQ(d->DBEdit_Empresa->isReadOnly(), replicacao == 1) << aberta << replicacao;
            EXPECT_TRUE(d->DBEdit_Cliente->isReadOnly());
            EXPECT_FALSE(d->DBEdit_Banco->isReadOnly());
        }
    }
    baseReceber().execute("update orbek.config_orbek set utiliza_replicacao_dados = null");
    // Applying the open profile after the invoiced one unlocks the client again, so a profile sets
    // the controls afresh and does not add to the restrictions of the one before.
    d->AplicaPerfil(PerfilTituloReceber::Aberto);
    EXPECT_FALSE(d->DBEdit_Cliente->isReadOnly());
    EXPECT_TRUE(d->b_cliente->isEnabled());
}

// Each title opened from the list ("Altera") and closed without typing: its row is as read and
// closing asks nothing.
TEST_F(ReceivablesTest, OpeningATitleAndClosingItUntouchedAsksNothing) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    abreChave(*l.lista, 0);
    db::Query& q = l->Q_Titulo_Receber;
    std::vector<double> titulos;
    // The keys are collected before any title is opened, because the detail works on the same
    // query and the loop below moves its cursor.
    for (q.First(); !q.Eof(); q.Next()) titulos.push_back(q["SEQUENCIAL_TITULO_RECEBER"].asFloat());
    // Without this minimum an empty list would skip the loop and the test would pass having opened
    // nothing.
    ASSERT_GE(titulos.size(), 10u);
    for (const double t : titulos) {
        script.clear();
        ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(t)));
        // The starting text differs from the expected empty one, so the check fails if the
        // scheduled code does not run.
        std::string mudou = "<não abriu>";
        // The code is scheduled before the click because the click returns only after the detail
        // is closed. It compares the row while the detail is open and then closes it, letting the
        // click return.
        later([&] {
            TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
            mudou = LinhaAlterada(q);
            if (d->isVisible()) d->Close();
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_EQ(mudou, "") << "title " << t;
        EXPECT_TRUE(script.texts().isEmpty()) << "title " << t << ": " << script.texts().join(" | ").toStdString();
    }
}

TEST_F(ReceivablesTest, ShowingAnOpenTitleAppliesItsProfile) {
    ui::ScriptedDialogs script;
    TelaReceber l(false);
    abreChave(*l.lista, 6007);  // forecast, company 2, no client
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& t = l->Q_Titulo_Receber;
    t.Edit();
    // The table has to be set and in edit before FormShow, which is called directly here and takes
    // the title's profile from the current row.
    d->MainTable = &t;
    d->FormShow(d);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(d->RedivaDBRadioGroup1->itemEnabled(i)) << i;
    EXPECT_EQ(d->Label4->text(), QString::fromUtf8("Empenho"));
    EXPECT_TRUE(d->Panel8->isHidden());
    EXPECT_TRUE(d->DBEdit_Cliente->isReadOnly());
    EXPECT_FALSE(d->DBEdit_Valor->isReadOnly());
    EXPECT_EQ(d->old_banco, 0);
    EXPECT_FALSE(d->RedivaDBDateTimeEdit1->isEnabled());
    t.Cancel();
}

namespace orbek::test {

// The list as a user drives it on the demo data: Pesquisa, Filtro over the listed titles, and
// Imprime (the listing of the rows the filter left).
TEST_F(ReceivablesTest, SearchFilterAndPrintAsAUserDrivesThem) {
    ui::ScriptedDialogs script;
    TelaReceber l;
    situacoes(*l.lista, true, true, true);
    l->B_Pesquisa->Click();
    ASSERT_EQ(chavesReceber(l->Q_Titulo_Receber).size(), 12u);
    // The dialog is modal and holds the click until it closes, so its handling is scheduled first
    // and finds it as the active modal window.
    later([&] {
        auto* d = qobject_cast<TF_FiltroGlobal*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->MemoWhere->setText("\"NUMERO_TITULO\" like 'D-%'");
        d->B_OK->Click();
    });
    l->B_Filtro->Click();
    const ChavesReceber filtradas = chavesReceber(l->Q_Titulo_Receber);
    ASSERT_FALSE(filtradas.empty());
    for (double c : filtradas) EXPECT_TRUE(c >= 6004 && c <= 6012) << c;
    // Imprime: the listing of the filtered rows.
    QString texto;
    // The preview may not be showing yet when the scheduled code runs, so the function schedules
    // itself again with one attempt less. It is a std::function because a lambda held by auto
    // cannot name itself, and the counter is captured by value because the parameter is gone by
    // then.
    std::function<void(int)> naPrevia = [&](int tentativas) {
        later([&, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                // The text is copied before closing and only when there is a document. It covers
                // the first page, index 0.
                if (v->ppViewer1->document()) texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
                v->Close();
            } else if (tentativas > 0) {
                naPrevia(tentativas - 1);
            }
        });
    };
    // At most 1001 looks are made, from 1000 down to 0. If the preview does not show, the text
    // stays empty and the checks below fail.
    naPrevia(1000);
    l->B_Print->Click();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Listagem de Títulos a Receber"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("D-6004")));
    // D-6004 is printed and R-6001 is not, so the listing takes the rows the filter left and not
    // the twelve of the search.
    EXPECT_FALSE(texto.contains(QStringLiteral("R-6001")));
}

} // namespace orbek::test
