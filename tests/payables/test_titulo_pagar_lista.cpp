// The payable-title list over the demo titles: situation boxes and the sections they choose, the
// free criterion, who sees which titles, the edit gate, the factory's defaults and record rules,
// the delete rules with the audit log, the receipt's checks, the listing and the filter.
#include "payables_fixture.h"

#include "forms/u_filtro_global.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_data_pagamento.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/duas_sessoes.h"

#include <QApplication>

using namespace orbek;
using namespace orbek::test;

namespace {

using Chaves = std::vector<int>;

// The list shown (as the screen) or only created (as a title factory), freed at the end.
struct TelaPagar {
    // F_Titulo_Pagar is set before Show, so code that reads the global while the form is opening
    // already finds this list. With mostra false the form is created but not shown, and it then
    // keeps v_origem "O" where a shown list has "T". A second TelaPagar in the same test takes the
    // global over while the first is still alive.
    explicit TelaPagar(bool mostra = true) {
        auto* t = ui::create<TF_Titulo_Pagar>(nullptr);
        F_Titulo_Pagar = t;
        lista = t;
        if (mostra) t->Show();
    }
    // The QPointer turns null when the form is destroyed elsewhere, so the form is freed at most
    // once even if a test has already got rid of it.
    ~TelaPagar() {
        if (lista) lista->Free();
    }
    TF_Titulo_Pagar* operator->() const { return lista; }
    QPointer<TF_Titulo_Pagar> lista;
};

// The flags stand for open, settled and overdue, in that order. The fourth box is cleared as well,
// so that a choice left from an earlier step cannot narrow the next search. The rows are reread
// when the caller runs the search, not here.
void boxes(TF_Titulo_Pagar& l, bool a, bool li, bool v) {
    l.CheckBox1->setChecked(a);
    l.CheckBox2->setChecked(li);
    l.CheckBox3->setChecked(v);
    l.CheckBox4->setChecked(false);
}

// The factory's opening (a creator's steps 2 and 3).
void abreFabrica(TF_Titulo_Pagar& l, double chave) {
    // With chave 0 the statement lists the open titles not yet due, because "aberto" is "S" and
    // the other two flags are "N". With a key it returns that title whatever its situation: 105 is
    // settled and still comes back. Company 0 sets no company limit.
    l.Q_Empresa.Open();
    db::Query& q = l.Q_TituloPagar;
    // The query is closed first because the helper is also called on a list that is already open,
    // and the new parameter values take effect at the Open below.
    q.Close();
    q.ParamByName("chave").setAsFloat(chave);
    q.ParamByName("empresa").setAsFloat(0);
    q.ParamByName("Usuario").setAsString(UsuarioBanco());
    q.ParamByName("aberto").setAsString("S");
    q.ParamByName("liquidado").setAsString("N");
    q.ParamByName("vencido").setAsString("N");
    q.Open();
}

// The date comes from the workstation clock and carries no time of day. Tests compare it with rows
// built from the database's current_date, so both clocks must be on the same day. Negative values
// go back: -3 on the 2nd of a month falls in the month before.
db::DateTime diasDeHoje(int dias) {
    const QDate d = ui::workstationNow().date().addDays(dias);
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

// A new title through the factory with what the detail would have filled.
void preencheNovo(db::Query& q, db::DateTime emissao) {
    // The query must already be in Insert state. The key assigned by the insert is replaced by
    // 9001, so the SQL checks can find the row by a known number. The issue date is a parameter
    // because its allowed window is what one of the tests varies.
    q["SEQUENCIAL_TITULO_PAGAR"].setAsFloat(9001);
    q["CODIGO_FORNECEDOR"].setAsFloat(3201);
    q["RAZAO_SOCIAL_FORNECEDOR"].setAsString("Casa do Criador Produtos Agropecuários");
    q["NUMERO_TITULO"].setAsString("T-9001");
    q["DATA_EMISSAO"].setAsDateTime(emissao);
    q["DATA_VENCIMENTO"].setAsDateTime(diasDeHoje(10));
    q["DATA_VENCIMENTO_ORIGINAL"].setAsDateTime(diasDeHoje(10));
    q["VALOR"].setAsFloat(500);
}

TEST_F(PayablesTest, SituationBoxesChooseTheTitlesListed) {
    ui::ScriptedDialogs script;
    TelaPagar t;
    // Shown: only "Abertos" (open and not due).
    EXPECT_EQ(t->Caption(), QString::fromUtf8("Título a Pagar"));
    EXPECT_EQ(t->v_origem, "T");
    // Of the twelve demo titles, 103 and 104 are overdue and 105, 106 and 111 are settled, which
    // leaves seven for the opening choice. The cases below combine these same three groups.
    EXPECT_EQ(chaves(t->Q_TituloPagar), (Chaves{101, 102, 107, 108, 109, 110, 112}));
    struct Caso {
        bool a, l, v;
        Chaves esperadas;
    };
    // The full list is expected twice: with the three boxes marked and with none marked. An empty
    // choice therefore means no limit by situation, not an empty result.
    const Chaves todas{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
    const Caso casos[] = {
        {true, false, true, {101, 102, 103, 104, 107, 108, 109, 110, 112}},
        {true, true, true, todas},
        {false, false, false, todas},
        {false, true, false, {105, 106, 111}},
        {false, false, true, {103, 104}},
        {false, true, true, {103, 104, 105, 106, 111}},
        {true, true, false, {101, 102, 105, 106, 107, 108, 109, 110, 111, 112}},
    };
    // One screen serves all the cases, so each search has to follow the boxes as they are now and
    // not narrow the previous result. The three flags are printed on a failure to tell the cases
    // apart.
    for (const Caso& c : casos) {
        boxes(*t.lista, c.a, c.l, c.v);
        t->B_Pesquisa->Click();
        EXPECT_EQ(chaves(t->Q_TituloPagar), c.esperadas) << c.a << c.l << c.v;
    }
    // A company chosen in the look-up: its titles only.
    boxes(*t.lista, true, true, true);
    // The company is found by the start of its label, so the test does not depend on its position
    // in the list. If no label matched, the index would stay put and the check for 110 and 111
    // would fail.
    for (int i = 0; i < t->Combo_Empresa->count(); ++i)
        if (t->Combo_Empresa->itemText(i).startsWith(QStringLiteral("( 02)"))) t->Combo_Empresa->setCurrentIndex(i);
    // Choosing the index from code is not a user closing the drop-down, so the handler is called
    // directly. It runs the search itself: no click on B_Pesquisa comes before the check.
    t->Combo_EmpresaCloseUp(t->Combo_Empresa);
    EXPECT_EQ(chaves(t->Q_TituloPagar), (Chaves{110, 111}));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(PayablesTest, PagForBoxKeepsOpenAndOverdueAndListsTitlesAwaitingReturn) {
    TelaPagar t;
    boxes(*t.lista, false, true, false);
    // A real click is used so that the box's handler runs. Starting from the settled box alone, it
    // has to turn open and overdue on and settled off, which the four checks below confirm before
    // the search.
    t->CheckBox4->click();
    EXPECT_TRUE(t->CheckBox1->Checked());
    EXPECT_TRUE(t->CheckBox3->Checked());
    EXPECT_TRUE(t->CheckBox4->Checked());
    EXPECT_FALSE(t->CheckBox2->Checked());
    t->B_Pesquisa->Click();
    EXPECT_EQ(chaves(t->Q_TituloPagar), (Chaves{107}));
    // Grid: the icon column says which titles await their return.
    t->Q_TituloPagar.First();
    EXPECT_EQ(t->Q_TituloPagar["RETORNO"].asFloat(), 1);
    // The exclusion works both ways: marking the settled box drops the fourth one, as a settled
    // title has no return to wait for.
    t->CheckBox2->click();
    EXPECT_FALSE(t->CheckBox4->Checked());
}

TEST_F(PayablesTest, TypedKeyKeepsTheBoxesACreatorsKeyDoesNot) {
    TelaPagar t;
    t->ComboBox1->setItemIndex(1);  // Sequencial_Titulo_Pagar
    // The change handler refills the operators for the chosen field. A numeric field comes with
    // "=" and a text field with "Contendo", so the handler must run before a search relies on the
    // operator.
    t->ComboBox1Change(t->ComboBox1);
    EXPECT_EQ(t->ComboBox2->Text(), "=");
    t->Word_Search->setText("105");  // a settled title
    t->B_Pesquisa->Click();
    // The typed key is added to the situation boxes. They still ask for open titles not due, so
    // settled title 105 is not found, while 101, which meets both conditions, is.
    EXPECT_EQ(chaves(t->Q_TituloPagar), Chaves{});
    t->Word_Search->setText("101");
    t->B_Pesquisa->Click();
    EXPECT_EQ(chaves(t->Q_TituloPagar), Chaves{101});
    // Another field, a text operator and the case choice.
    t->ComboBox1->setItemIndex(0);
    t->ComboBox1Change(t->ComboBox1);
    EXPECT_EQ(t->ComboBox2->Text(), "Contendo");
    t->Word_Search->setText("nf 15");
    boxes(*t.lista, true, true, true);
    t->B_Pesquisa->Click();
    // The typed text is in lower case and the title numbers are in upper case, as in "NF 1501" of
    // title 101, so this match depends on the search ignoring case.
    EXPECT_EQ(chaves(t->Q_TituloPagar), (Chaves{101, 108}));
    // A value that is not a number is refused with the field's name; the list stays closed.
    t->ComboBox1->setItemIndex(9);
    t->ComboBox1Change(t->ComboBox1);
    t->Word_Search->setText("12x");
    EXPECT_THROW(t->B_Pesquisa->Click(), Refusal);
    // The query was open before this search. A refused value must leave it closed, so that the
    // rows of the earlier search are not taken for the answer to the new one.
    EXPECT_FALSE(t->Q_TituloPagar.Active());

    TelaPagar fabrica(false);
    EXPECT_EQ(fabrica->v_origem, "O");
    // The situation flags are the same as on the screen above, but the key arrives through the
    // "chave" parameter and not as typed text. That path skips the situation filter, so a creator
    // can open a title it knows even when it is settled.
    abreFabrica(*fabrica.lista, 105);
    EXPECT_EQ(chaves(fabrica->Q_TituloPagar), Chaves{105});
}

TEST_F(PayablesTest, TwoUsersSavingOneTitleTheSecondIsRefusedAndTheFirstChangeStays) {
    struct Volta {
        // The reset sits in a destructor so that it also runs when an ASSERT leaves the test
        // early. The object is declared before the list and the second connection, so it is
        // destroyed after them and its update comes when both are gone.
        ~Volta() {
            dataBase().execute("update orbek_fin.titulo_pagar set observacao = null, documento = null "
                               "where sequencial_titulo_pagar = 105");
        }
    } volta;
    dataBase().execute("update orbek_fin.titulo_pagar set observacao = null, documento = null where sequencial_titulo_pagar = 105");
    TelaPagar l(false);
    abreFabrica(*l.lista, 105);
    db::Database outra;
    // Two queries on one connection would share a session, so a real second connection stands in
    // for the other user. Both copies are taken from the list's own statement, which makes the
    // check cover the SQL that the screen uses.
    outra.connect(connectionString());
    db::Query a(dataBase()), b(outra);
    CopiaConsulta(l->Q_TituloPagar, a);
    CopiaConsulta(l->Q_TituloPagar, b);
    // A's observation is longer than the list's former 255-character cut: B reads it whole.
    const std::string longa = "Observação de A " + std::string(300, 'x');
    // A changes OBSERVACAO and B changes DOCUMENTO, so the two edits do not touch the same column.
    // B is refused all the same: a save is matched against the row as it was read, not just
    // against the column being written.
    EXPECT_EQ(SegundaGravacao(a, b, "SEQUENCIAL_TITULO_PAGAR", db::Value(105.0), {"OBSERVACAO", db::Value(longa)},
                              {"DOCUMENTO", db::Value("DOC-B")}),
              "O registro não foi encontrado ou foi alterado por outro usuário.");
    EXPECT_EQ(texto("select observacao || ' ' || coalesce(documento, '-') from orbek_fin.titulo_pagar "
                    "where sequencial_titulo_pagar = 105"),
              longa + " -");
    // Read again, B's change goes through and keeps A's observation whole.
    b.CancelUpdates();
    // After the refusal B still holds the old row. Its pending change is dropped and the query
    // reopened to pick up A's text; editing the stale copy again would meet the same refusal.
    b.Close();
    b.Open();
    ASSERT_TRUE(b.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(105.0)));
    b.Edit();
    b["DOCUMENTO"].setAsString("DOC-B");
    b.Post();
    // Post keeps the change in the query, ApplyUpdates sends it to the database and CommitUpdates
    // then clears the pending change. The SQL check below would still see the old value if it ran
    // straight after Post.
    b.ApplyUpdates();
    b.CommitUpdates();
    EXPECT_EQ(texto("select observacao || ' ' || documento from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 105"),
              longa + " DOC-B");
}

TEST_F(PayablesTest, WhoSeesWhichTitles) {
    // With this flag at 0 the user is limited to titles that the user created. The list is then
    // empty even with the three situation boxes marked.
    dataBase().execute("update orbek_rh.funcionario set visualizar_titulo_pagar = 0 where codigo_funcionario = 990");
    {
        TelaPagar t;
        boxes(*t.lista, true, true, true);
        t->B_Pesquisa->Click();
        EXPECT_EQ(chaves(t->Q_TituloPagar), Chaves{});  // none of the demo titles is the administrator's
    }
    // A user without an employee row gets the same limit as one whose flag is 0. Title 104 is
    // given to ORBEK_DBA so that the result has one row and cannot be mistaken for a list that
    // failed to load.
    dataBase().execute("delete from orbek_rh.funcionario where codigo_funcionario = 990");
    dataBase().execute("update orbek_fin.titulo_pagar set usuario_criacao = 'ORBEK_DBA' where sequencial_titulo_pagar = 104");
    {
        TelaPagar t;
        boxes(*t.lista, true, true, true);
        t->B_Pesquisa->Click();
        EXPECT_EQ(chaves(t->Q_TituloPagar), Chaves{104});
    }
    dataBase().execute("update orbek_fin.titulo_pagar set usuario_criacao = 'COMPRADOR' where sequencial_titulo_pagar = 104");
    restauraTitulos();
    // Species not allowed (TIT) and a local company that is not the user's.
    dataBase().execute("delete from orbek_fin.especie_titulo_usuario where usuario = 'ORBEK_DBA' and id_especie_titulo = 6");
    // One row here limits the user to company 1. The look-up then has two entries, "<Todas>" and
    // that company, and title 101 drops out because its local company is changed to 2 in the next
    // statement.
    dataBase().execute("insert into orbek.usuario_empresa values ('ORBEK_DBA', 1)");
    dataBase().execute("update orbek_fin.titulo_pagar set codigo_empresa_local = 2 where sequencial_titulo_pagar = 101");
    TelaPagar t;
    boxes(*t.lista, true, true, true);
    t->B_Pesquisa->Click();
    EXPECT_EQ(chaves(t->Q_TituloPagar), (Chaves{102, 104, 105, 107, 108, 112}));
    // "<Todas>" is only the companies of the user.
    EXPECT_EQ(t->Combo_Empresa->count(), 2);
}

TEST_F(PayablesTest, EditGateByApprovalHistoryAndCompanyParameter) {
    ui::ScriptedDialogs script;
    // Opening title 101 for a change puts its computed wallet value in the row, so its closing may
    // ask to save it (as soon as the screen has shown): declined, and left out of the messages.
    naoGravaTitulo(script);
    TelaPagar t;
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MainTable, &t->Q_TituloPagar);
    // Each opening is looked at while shown, then closed.
    db::DataSetState estado = db::DataSetState::Inactive;
    // The starting values are ones that the checks do not expect: Inactive for the state and true
    // for the parcel button. If the queued function did not run, the first checks would fail
    // instead of passing by chance.
    bool parcelas = true;
    const auto abre = [&] {
        // The function is queued before the click because it is what closes the detail that the
        // click opens. State and button are copied inside it, since closing the detail puts the
        // row back in Browse and the difference between viewing and editing would be lost.
        later([&] {
            estado = t->Q_TituloPagar.State();
            parcelas = d->b_parcela->isEnabled();
            d->Close();
        });
        clica(t->B_Altera);
    };
    ASSERT_TRUE(t->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(102.0)));  // visaed, company 1 (0)
    abre();
    EXPECT_FALSE(d->AtivaOuDesativa);
    EXPECT_EQ(estado, db::DataSetState::Browse);
    EXPECT_TRUE(mensagens(script).isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    // The list is not reopened after this update, so the company parameter has to be read at each
    // opening of the detail. With 1, a title already visaed opens for change, but its parcel
    // button stays off.
    dataBase().execute("update orbek_fin.parametros set altera_titulo_pagar = 1 where codigo_empresa = 1");
    abre();
    EXPECT_TRUE(d->AtivaOuDesativa);
    EXPECT_EQ(estado, db::DataSetState::Edit);
    EXPECT_FALSE(parcelas);
    // Without visa or approval it opens for change whatever the parameter.
    dataBase().execute("update orbek_fin.parametros set altera_titulo_pagar = 0 where codigo_empresa = 1");
    // The parameter is back at 0, the value that kept 102 view-only. Title 101 still opens in
    // Edit, which shows that the parameter counts just for titles with a visa or an approval.
    ASSERT_TRUE(t->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(101.0)));
    abre();
    EXPECT_EQ(estado, db::DataSetState::Edit);
    EXPECT_TRUE(mensagens(script).isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d->AtivaOuDesativa);
    EXPECT_TRUE(d->Q_Total.Active());
    EXPECT_EQ(t->Q_TituloPagar.State(), db::DataSetState::Browse);
}

TEST_F(PayablesTest, NewTitleDefaultsAndSpeciesPreference) {
    TelaPagar t(false);
    abreFabrica(*t.lista, 0);
    db::Query& q = t->Q_TituloPagar;
    // The defaults are filled by the insert itself, without the detail form. Other creators of
    // titles get the same values through the factory and need to set just what differs.
    q.Insert();
    EXPECT_EQ(q["CODIGO_ESPECIE"].asString(), "DUP");
    EXPECT_EQ(q["ORIGEM"].asString(), "D");
    EXPECT_EQ(q["MODALIDADE_PAGAMENTO"].asString(), "00");
    EXPECT_EQ(q["TIPO_DESCONTO"].asString(), "P");
    EXPECT_EQ(q["DESC_TIPO_DESCONTO"].asString(), "%");
    EXPECT_EQ(q["USUARIO_CRIACAO"].asString(), "ORBEK_DBA");
    EXPECT_EQ(q["CODIGO_EMPRESA_LOCAL"].asFloat(), 1);
    EXPECT_EQ(q["CODIGO_INDICE"].asFloat(), 1);
    EXPECT_EQ(q["DATA_EMISSAO"].asDateTime(), diasDeHoje(0));
    EXPECT_GT(q["SEQUENCIAL_TITULO_PAGAR"].asFloat(), 200);
    q.Cancel();
    // The species is chosen again at each Insert, so the delete takes effect without reopening the
    // list. The order is DUP, then TIT, then whatever the user still has: with only species 3 left
    // the result is TED.
    dataBase().execute("delete from orbek_fin.especie_titulo_usuario where usuario = 'ORBEK_DBA' and id_especie_titulo = 5");
    q.Insert();
    EXPECT_EQ(q["CODIGO_ESPECIE"].asString(), "TIT");
    q.Cancel();
    dataBase().execute("delete from orbek_fin.especie_titulo_usuario where usuario = 'ORBEK_DBA' and id_especie_titulo <> 3");
    q.Insert();
    EXPECT_EQ(q["CODIGO_ESPECIE"].asString(), "TED");
    q.Cancel();
    dataBase().execute("delete from orbek_fin.especie_titulo_usuario where usuario = 'ORBEK_DBA'");
    q.Insert();
    // With no species allowed the insert still succeeds. The sequence is 0 and the code null, so
    // code that reads the species of a new title must be ready for an empty one.
    EXPECT_EQ(q["SEQUENCIAL_ESPECIE_TITULO"].asFloat(), 0);
    EXPECT_TRUE(q["CODIGO_ESPECIE"].isNull());
    q.Cancel();
}

TEST_F(PayablesTest, EmissionDateWindowOfManualTitles) {
    TelaPagar t(false);
    abreFabrica(*t.lista, 0);
    db::Query& q = t->Q_TituloPagar;
    q.Insert();
    EXPECT_TRUE(t->habilitarDataEmissao(q));
    preencheNovo(q, diasDeHoje(-4));
    try {
        // The window runs from three days back to today, both ends included. If today is the 10th,
        // the 7th to the 10th are accepted, while the 6th (-4) and the 11th (+1) are refused.
        q.Post();
        FAIL() << "four days back saved";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Data de Emissão não permitida!\n Informe uma data entre " + diasDeHoje(-3).toString() +
                                             " e " + diasDeHoje(0).toString());
        EXPECT_EQ(r.caption(), "Atenção");
        EXPECT_EQ(r.kind(), Refusal::Kind::Warning);
    }
    // A refused Post leaves the row in Insert with its values, so the date alone is corrected and
    // the same row is posted again.
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q["DATA_EMISSAO"].setAsDateTime(diasDeHoje(1));
    EXPECT_THROW(q.Post(), Refusal);
    q["DATA_EMISSAO"].setAsDateTime(diasDeHoje(-3));
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    // The bank number "." and the fine 0 were not set by the test: the post fills them. In SQL a
    // null in either would make the whole joined text null, so the comparison also proves that
    // both are filled.
    EXPECT_EQ(texto("select to_char(data_emissao, 'DD/MM/YYYY') || ' ' || numero_titulo_banco || ' ' || multa "
                    "from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"),
              diasDeHoje(-3).toString() + " . 0");
    // A change is not checked, nor is a title of another origin.
    q.Edit();
    EXPECT_FALSE(t->habilitarDataEmissao(q));
    q["DATA_EMISSAO"].setAsDateTime(diasDeHoje(-30));
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    q.Insert();
    // The origin is read from the row at the time of the call. The same kind of insert that needed
    // the check with "D" no longer needs it with "P".
    q["ORIGEM"].setAsString("P");
    EXPECT_FALSE(t->habilitarDataEmissao(q));
    q.Cancel();
}

TEST_F(PayablesTest, RecordChecksRefuseWithTheirMessages) {
    TelaPagar t(false);
    abreFabrica(*t.lista, 0);
    db::Query& q = t->Q_TituloPagar;
    // ADD_FAILURE lets the test go on, where FAIL would leave the lambda at once. The Insert state
    // is checked after each refusal because the steps below go on correcting the same row.
    const auto recusa = [&](const std::string& mensagem) {
        try {
            q.Post();
            ADD_FAILURE() << "saved; expected: " << mensagem;
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()), mensagem);
        }
        EXPECT_EQ(q.State(), db::DataSetState::Insert);
    };
    q.Insert();
    preencheNovo(q, diasDeHoje(0));
    // Each step repairs the fault just refused and brings in the next one, so the sequence also
    // fixes the order of the checks. The supplier is made active again before the contract step,
    // as its own refusal comes earlier and would hide the contract's.
    q["RAZAO_SOCIAL_FORNECEDOR"].clear();
    recusa("Fornecedor inexistente ou inativo!");
    q["RAZAO_SOCIAL_FORNECEDOR"].setAsString("Casa do Criador");
    dataBase().execute("update orbek_mat.fornecedor set situacao = 'I' where codigo_fornecedor = 3201");
    recusa("ATENÇÃO: Este fornecedor está inativo !");
    dataBase().execute("update orbek_mat.fornecedor set situacao = 'A' where codigo_fornecedor = 3201");
    q["ORIGEM"].setAsString("T");
    recusa("É necessário informar o contrato !");
    q["ID_CONTRATO"].setAsFloat(3);  // a lease: not a supply, deposit or working-capital contract
    recusa("Este contrato não pertence a este fornecedor !");
    q["ID_CONTRATO"].setAsFloat(2);  // working capital of no supplier
    q["DESCONTO"].setAsFloat(10);
    recusa("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!");
    q["DATA_DESCONTO"].setAsDateTime(diasDeHoje(5));
    // The row still carries the default DUP, whose permission is removed here after the insert.
    // The right is therefore checked again at Post and not just when the default was chosen.
    dataBase().execute("delete from orbek_fin.especie_titulo_usuario where usuario = 'ORBEK_DBA' and id_especie_titulo = 5");
    recusa("Espécie de título não permitida para o usuário! Por favor, verifique!");
    q["CODIGO_ESPECIE"].setAsString("TIT");
    q["ABATIMENTO"].setAsFloat(77);  // typed: the rebate occurrences decide
    q.Post();
    EXPECT_EQ(q["ABATIMENTO"].asFloat(), 0);
    // Only the code was changed to TIT, so the post has to find the matching sequence 6. Without
    // that the row would keep the number of the old species beside the new code.
    EXPECT_EQ(q["SEQUENCIAL_ESPECIE_TITULO"].asFloat(), 6);
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(texto("select origem || id_contrato from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"), "T2");
}

TEST_F(PayablesTest, PayeeOfATitleApprovedMeanwhileCannotChange) {
    TelaPagar t;
    ASSERT_TRUE(t->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(101.0)));
    EXPECT_EQ(t->Q_TituloPagar["SITUACAO"].asString(), "Pendente");
    // The approval is written behind the list, whose row still says "Pendente". Edit reads the
    // situation again, so the rule at Post works on "Aprovado" and not on the value loaded when
    // the list opened.
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'A' where sequencial_titulo_pagar = 101");
    db::Query& q = t->Q_TituloPagar;
    q.Edit();
    EXPECT_EQ(q["SITUACAO"].asString(), "Aprovado");
    q["CODIGO_FAVORECIDO"].setAsFloat(3005);
    try {
        q.Post();
        FAIL();
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                                         "desfaça o processo de aprovação!");
    }
    q.Cancel();
    // Not approved: the change saves and the payee account follows (none for this pair).
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'N' where sequencial_titulo_pagar = 101");
    q.Edit();
    q["CODIGO_FAVORECIDO"].setAsFloat(3005);
    // The account typed here does not survive the post. It is looked up again for the new payee
    // and becomes null when the pair has none, so an account of the previous payee cannot stay on
    // the title.
    q["ID_CONTA_CORRENTE_ENTIDADE"].setAsFloat(55);
    q.Post();
    EXPECT_TRUE(q["ID_CONTA_CORRENTE_ENTIDADE"].isNull());
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(texto("select codigo_favorecido from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 101"), "3005");
    // The semicolon in the pattern ends the key, so 101 does not also match 1010. The count of one
    // shows that the refused post above left no row in the log.
    EXPECT_EQ(texto("select count(*) from orbek.log_orbek where form = 'F_Titulo_Pagar' and action = 'update' "
                    "and observacao like 'Chave: 101;%'"),
              "1");
}

TEST_F(PayablesTest, DeleteRulesByOriginAndApprovalAndTheAuditRow) {
    ui::ScriptedDialogs script;
    TelaPagar t;
    boxes(*t.lista, true, true, true);
    t->B_Pesquisa->Click();
    db::Query& q = t->Q_TituloPagar;
    struct Caso {
        double chave;
        const char* mensagem;
    };
    const Caso casos[] = {
        {102, "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão "
              "por suas respectivas Telas!"},
        {103, "Atenção! Não é permitido excluir um título já aprovado!"},
        {111, "Atenção! Não é permitido excluir um título já vistado!"},
        {108, "Atenção! Não é permitido excluir um título reprovado!"},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(c.chave)));
        // The answer is queued before the click because the question appears while the click is
        // still running. Answering yes shows that the refusal comes from the rules and not from
        // the user giving up.
        script.answer(ui::mrYes);
        clica(t->B_Exclui);
        EXPECT_EQ(script.last().text.toStdString(), c.mensagem) << c.chave;
        EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = $1", {c.chave}), "1");
    }
    // A pending manual title goes, and the delete is in the audit log.
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(112.0)));
    script.answer(ui::mrYes);
    clica(t->B_Exclui);
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 112"), "0");
    EXPECT_EQ(texto("select observacao from orbek.log_orbek where form = 'F_Titulo_Pagar' and action = 'delete'"),
              "Número: DUP 402; Chave: 112; Emissao: " + diasDeHoje(0).toString() + "; Vencimento: " +
                  diasDeHoje(30).toString() + "; Valor: 860,00; Baixa: ; Valor Pago: 0,00");
    // Title 112 is put back by hand so that the demo set is whole again after the real delete.
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                       "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, origem, data_emissao, data_vencimento, "
                       "valor, codigo_indice, situacao_aprovacao, usuario_criacao) values (112, 1, 1, 3004, 'DUP 402', 5, 'D', "
                       "current_date, current_date + 30, 860, 1, 'N', 'COMPRADOR')");

    // As a title factory the origin rule does not apply; the approval rules still do.
    TelaPagar fabrica(false);
    // Title 102 breaks two rules: its origin is not manual and it has a visa. The screen reports
    // the origin first; the factory skips that rule, so the visa message appears for the same
    // title.
    abreFabrica(*fabrica.lista, 102);
    EXPECT_THROW(fabrica->Q_TituloPagar.Delete(), Refusal);
    try {
        fabrica->Q_TituloPagar.Delete();
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Atenção! Não é permitido excluir um título já vistado!");
    }
}

TEST_F(PayablesTest, ReceiptChecksSelectionPaymentsAndLayout) {
    ui::ScriptedDialogs script;
    TelaPagar t;
    EXPECT_TRUE(t->B_Recibo->isVisible());
    boxes(*t.lista, true, true, true);
    t->B_Pesquisa->Click();
    db::Query& q = t->Q_TituloPagar;
    // The grid selection and the query's cursor are separate. Locate moves the cursor to each
    // title to learn its row, and RecNo counts from 1 while the grid counts from 0, hence the
    // subtraction. The cursor ends on the last title given.
    const auto seleciona = [&](std::initializer_list<double> titulos) {
        t->DBGrid1->clearSelectedRows();
        for (double k : titulos) {
            ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(k)));
            t->DBGrid1->selectRow(q.RecNo() - 1, true);
        }
    };
    // Rows selected but the cursor off them.
    seleciona({105, 106});
    // Two rows are selected, but the cursor now stands on 101, outside them. The receipt answers
    // as if nothing were selected, so a marked row is not enough by itself.
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(101.0)));
    clica(t->B_Recibo);
    EXPECT_EQ(script.last().text, QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
    // The receipt goes to the preview: its pages' texts are kept.
    QString recibo;
    // The function is queued before the click and tries again until the preview is visible, up to
    // the number of attempts given. It reads the pages before closing the window. It is a
    // std::function because it calls itself, and the attempt count is copied since the outer call
    // has ended by then.
    std::function<void(int)> naPrevia = [&](int tentativas) {
        test::later([&, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                recibo.clear();
                if (const auto* doc = v->ppViewer1->document())
                    for (int i = 0; i < doc->pageCount(); ++i) recibo += doc->pageTexts(i).join(QLatin1Char('\n'));
                v->Close();
            } else if (tentativas > 0) {
                naPrevia(tentativas - 1);
            }
        });
    };
    // Layout A: straight to its print, one receipt per title.
    seleciona({105, 106});
    const int antesA = static_cast<int>(script.messages().size());
    naPrevia(1000);
    clica(t->B_Recibo);
    EXPECT_EQ(static_cast<int>(script.messages().size()), antesA) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recibo.count(QStringLiteral("R E C I B O")), 2) << recibo.toStdString();
    // The selected keys go to orbek.clausula_in under key 0, where the receipt's SQL can join
    // them. Both titles have to be there, and rows of an earlier print must not remain.
    EXPECT_EQ(texto("select string_agg(numero::bigint::text, ',' order by numero) from orbek.clausula_in where chave = 0"),
              "105,106");
    EXPECT_EQ(q["SEQUENCIAL_TITULO_PAGAR"].asFloat(), 106);
    // Layout C on a title without payment: refused before the date dialog.
    dataBase().execute("update orbek.config_orbek set imprime_recibo_pagar = 'LAYOUT_C'");
    // The layout was changed in the database with the list still open, so it must be read at each
    // click on the button.
    seleciona({101});
    const int antes = static_cast<int>(script.messages().size());
    clica(t->B_Recibo);
    ASSERT_EQ(static_cast<int>(script.messages().size()), antes + 1);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Não existe Pagamento nesta data!"));
    // Layout C on a paid title: the date dialog comes with the payment date; cancelling prints nothing.
    seleciona({105});
    QDate proposta;
    test::later([&] {
        proposta = F_Titulo_Pagar_DataPagamento->data_pagamento->Date();
        F_Titulo_Pagar_DataPagamento->B_Cancela->Click();
    });
    const int antes2 = static_cast<int>(script.messages().size());
    clica(t->B_Recibo);
    // The proposed date starts as an invalid QDate, so this also fails if the dialog did not open.
    // Title 105 was paid twenty days ago, and that date is offered instead of today.
    EXPECT_EQ(proposta, ui::workstationNow().date().addDays(-20));
    EXPECT_EQ(static_cast<int>(script.messages().size()), antes2);
    // Layout B: every supplier of the selection must have something paid, not only the first.
    dataBase().execute("update orbek.config_orbek set imprime_recibo_pagar = 'LAYOUT_B'");
    // A receipt covers a supplier's settled titles or its open ones: 105 (settled, 980,00 paid)
    // prints; with 101 (open, nothing paid) the open titles' receipt has nothing to state.
    seleciona({105});
    naPrevia(1000);
    clica(t->B_Recibo);
    EXPECT_TRUE(recibo.contains(QStringLiteral("980,00"))) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("(novecentos e oitenta reais)"))) << recibo.toStdString();
    seleciona({105, 101});
    clica(t->B_Recibo);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Não existe pagamento para o título NF 1501!"));
    // The first supplier passes and the second does not. A check that stopped at the first
    // supplier would print a receipt with no amount for title 107.
    seleciona({106, 107});  // 3004 paid, 3005 (107) nothing paid
    clica(t->B_Recibo);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Não existe pagamento para o título NF 77120!"));
}

TEST_F(PayablesTest, ListingFilterAndPrintOnTheListsOwnStatement) {
    ui::ScriptedDialogs script;
    RoutedErrors erros;
    TelaPagar t;
    boxes(*t.lista, true, true, true);
    t->B_Pesquisa->Click();
    // ---- Filtro: the expression dialog over the list's statement ----
    test::later([&] {
        auto* d = qobject_cast<TF_FiltroGlobal*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The condition is put around the list's own statement, so it names a column of the result
        // in quotes. The boxes still apply, and they are all marked here so that the three REC
        // titles, one overdue and two settled, can appear.
        d->MemoWhere->setText("\"NUMERO_TITULO\" like 'REC%'");
        d->B_OK->Click();
    });
    t->B_Filtro->Click();
    EXPECT_EQ(chaves(t->Q_TituloPagar), (Chaves{103, 106, 111}));
    // ---- Imprime: the listing of every row with its totals ----
    QString texto;
    // From here on texto is the page text and hides the SQL helper of the same name in this test.
    // The polling works as in the receipt test, and it also checks that the preview offers saving
    // while the window is still open.
    std::function<void(int)> naPrevia = [&](int tentativas) {
        test::later([&, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                if (v->ppViewer1->document()) texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
                EXPECT_TRUE(v->B_Salvar->isVisible());
                v->Close();
            } else if (tentativas > 0) {
                naPrevia(tentativas - 1);
            }
        });
    };
    naPrevia(1000);
    t->B_Print->Click();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Listagem de Títulos a Pagar"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("REC 88")));
    EXPECT_TRUE(texto.contains(QStringLiteral("5.440,00"))) << texto.toStdString();  // 3200 + 1500 + 740
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Usuário: ORBEK_DBA")));
    EXPECT_TRUE(erros.messages.empty()) << (erros.messages.empty() ? "" : erros.messages[0]);
}

TEST_F(PayablesTest, OpeningMakesAFixedNumberOfStatements) {
    TelaPagar t(false);
    // The counter belongs to the connection and keeps growing, so the cost of one opening is the
    // difference before and after it.
    const auto conta = [&] {
        const long long antes = dataBase().statementCount();
        abreFabrica(*t.lista, 0);
        return dataBase().statementCount() - antes;
    };
    conta();  // the company look-up opens once
    const long long poucos = conta();
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                       "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, origem, data_emissao, data_vencimento, "
                       "valor, codigo_indice, situacao_aprovacao, usuario_criacao) "
                       "select 9000 + g, 1, 1, 3201, 'M' || g, 5, 'D', current_date, current_date + 5, g, 1, 'N', 'X' "
                       "from generate_series(1, 300) g");
    const long long muitos = conta();
    EXPECT_EQ(chaves(t->Q_TituloPagar).size(), 307u);
    // Before the insert the list had 7 rows and now it has 307, yet both openings must cost the
    // same number of statements. A look-up made once per row would add 300 and fail here.
    EXPECT_EQ(poucos, muitos);
}

} // namespace
