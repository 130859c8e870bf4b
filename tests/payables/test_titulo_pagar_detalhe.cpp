// The payable-title detail: its net value and charge rules, the title-number normalisation, the
// origin items, the unlinking of a title's notes (asked, then done only by the save), the checks
// of saving and closing, the currency rules, a closed note's read-only title, return mode inside
// the caller's transaction, and the settlement history with a reversal.
#include "payables_fixture.h"

#include "frame/u_orbek.h"
#include "payables/titulo_pagar_valores.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/linha_alterada.h"

using namespace orbek;
using namespace orbek::test;

namespace {

db::DateTime diaDetalhe(int ano, int mes, int dia) { return db::DateTime::fromDate(ano, mes, dia); }

} // namespace

// The dates are fixed ones passed in as the day of viewing, so results do not depend on when the
// test runs. Each net value is a plain sum that can be followed in the expected expression.
TEST(TituloPagarValores, NetValueWithChargesDiscountsAndRebate) {
    // 2026-12-12 is a Saturday; the 14th a Monday, the 15th a Tuesday.
    const db::DateTime sabado = diaDetalhe(2026, 12, 12), segunda = diaDetalhe(2026, 12, 14), terca = diaDetalhe(2026, 12, 15);
    ValoresTitulo atrasado;
    atrasado.Valor = 500;
    atrasado.Multa = 20;
    atrasado.MoraDiaria = 2;
    atrasado.VencimentoOriginal = sabado;
    // A due date on a weekend is not late on the Monday after it, whether it fell on the Saturday
    // or on the Sunday. Once the Tuesday comes, the count runs from the original date: 15 - 12 = 3
    // days, not 1.
    EXPECT_EQ(DiasAtrasoTitulo(sabado, segunda), 0);
    EXPECT_EQ(DiasAtrasoTitulo(sabado + 1, segunda), 0);
    EXPECT_EQ(DiasAtrasoTitulo(sabado, terca), 3);
    EXPECT_DOUBLE_EQ(CalculaValorLiquido(atrasado, segunda), 500);
    // The fine is charged once and the daily interest per day late: 500 + 20 + 3 * 2 = 526.
    EXPECT_DOUBLE_EQ(CalculaValorLiquido(atrasado, terca), 500 + 20 + 3 * 2);
    // Without an original due date nothing is late: no fine, no daily interest.
    ValoresTitulo semVencimento = atrasado;
    semVencimento.VencimentoOriginal.reset();
    EXPECT_EQ(DiasAtrasoTitulo(std::nullopt, terca), 0);
    EXPECT_DOUBLE_EQ(CalculaValorLiquido(semVencimento, terca), 500);
    // Settled: nothing is owed whatever the charges.
    ValoresTitulo baixado = atrasado;
    baixado.Baixado = true;
    // The boleto fee is set to show that even it is dropped for a settled title; otherwise 3 would
    // remain.
    baixado.TaxaBoleto = 3;
    EXPECT_DOUBLE_EQ(CalculaValorLiquido(baixado, terca), 0);

    // The rebate comes off the value first and also decides how the discounts combine. Without it,
    // punctual and daily add up: 500 - 10 - 6 + 2 = 486. With it, the punctual discount shuts out
    // the daily one: 400 - 10 + 2 = 392. The daily discount counts only when there is no punctual
    // one: 400 - 6 + 2 = 396.
    struct Caso {
        const char* nome;
        double abatimento, desconto, diario;
        bool percentual;
        double esperado;
    };
    // Due on the 20th, seen on the 14th (6 days early), discount until the 16th, boleto fee 2.
    const Caso casos[] = {
        {"10 % of 500", 0, 10, 0, true, 500 - 50 + 2},
        {"10 $", 0, 10, 0, false, 500 - 10 + 2},
        {"both discounts without rebate", 0, 10, 1, false, 500 - 10 - 6 + 2},
        {"rebate: only the punctual one", 100, 10, 1, false, 400 - 10 + 2},
        {"rebate without punctual: the daily one", 100, 0, 1, false, 400 - 6 + 2},
    };
    for (const Caso& c : casos) {
        ValoresTitulo v;
        v.Valor = 500;
        v.Abatimento = c.abatimento;
        v.Desconto = c.desconto;
        v.DescontoDiario = c.diario;
        v.DescontoPercentual = c.percentual;
        v.TaxaBoleto = 2;
        // The daily discount is multiplied by the days from the viewing date to this one, 20 - 14
        // = 6.
        v.VencimentoOriginal = diaDetalhe(2026, 12, 20);
        v.DataDesconto = diaDetalhe(2026, 12, 16);
        EXPECT_DOUBLE_EQ(CalculaValorLiquido(v, segunda), c.esperado) << c.nome;
    }
    // A discount date already past gives no punctual discount.
    ValoresTitulo vencido;
    vencido.Valor = 500;
    vencido.Desconto = 10;
    vencido.DescontoPercentual = false;
    // One day before the viewing date, so the 10 is lost. With no original due date there are no
    // late or early days either, which leaves the bare 500.
    vencido.DataDesconto = diaDetalhe(2026, 12, 13);
    EXPECT_DOUBLE_EQ(CalculaValorLiquido(vencido, segunda), 500);
}

// The rules read and write their fields by name on whatever dataset they get, so an in-memory
// table with just these columns is enough. Each rule is called by hand after its field is set, as
// leaving the field on the screen would do.
TEST(TituloPagarValores, ChargeExitsExcludeEachOther) {
    db::MemTable t;
    for (const char* c : {"VALOR", "JUROS_MULTA", "MULTA", "JUROS_MORA", "MORA_DIARIA", "VALOR_JUROS", "DESCONTO", "DESCONTO_DIARIO"})
        t.addField(c, db::FieldType::Float);
    t.addField("DATA_DESCONTO", db::FieldType::DateTime);
    t.addField("DATA_VENCIMENTO", db::FieldType::DateTime);
    t.CreateDataSet();
    // Append leaves the table in insert state, which the rules need before they write anything;
    // the end of this test shows them idle outside it.
    t.Append();
    t["VALOR"].setAsFloat(500);
    t["JUROS_MULTA"].setAsFloat(2);
    // 2 % of 500 gives a fine of 10.
    RegraMultaPercentual(t);
    EXPECT_DOUBLE_EQ(t["MULTA"].asFloat(), 10);
    // A late-interest rate clears fixed interest ...
    t["VALOR_JUROS"].setAsFloat(30);
    t["JUROS_MORA"].setAsFloat(1);
    // 1 % of 500 gives 5 per day, and the fixed 30 set just before goes to 0. The field whose rule
    // runs last wins.
    RegraMoraPercentual(t);
    EXPECT_DOUBLE_EQ(t["MORA_DIARIA"].asFloat(), 5);
    EXPECT_DOUBLE_EQ(t["VALOR_JUROS"].asFloat(), 0);
    // ... and fixed interest clears the daily interest and its rate.
    t["VALOR_JUROS"].setAsFloat(30);
    RegraValorJuros(t);
    EXPECT_DOUBLE_EQ(t["MORA_DIARIA"].asFloat(), 0);
    EXPECT_DOUBLE_EQ(t["JUROS_MORA"].asFloat(), 0);
    EXPECT_DOUBLE_EQ(t["VALOR_JUROS"].asFloat(), 30);
    // Punctual and daily discounts exclude each other; a discount of 0 clears its date.
    t["DESCONTO"].setAsFloat(10);
    t["DATA_DESCONTO"].setAsDateTime(diaDetalhe(2026, 12, 16));
    t["DESCONTO_DIARIO"].setAsFloat(1);
    // The daily discount takes away both the punctual amount and its date; a date left alone would
    // have no discount to belong to.
    RegraDescontoDiario(t);
    EXPECT_DOUBLE_EQ(t["DESCONTO"].asFloat(), 0);
    EXPECT_TRUE(t["DATA_DESCONTO"].isNull());
    t["DESCONTO"].setAsFloat(10);
    t["DATA_DESCONTO"].setAsDateTime(diaDetalhe(2026, 12, 16));
    // The result tells whether a discount remains: true with 10 here, false with 0 below, where
    // the date is cleared as well.
    EXPECT_TRUE(RegraDesconto(t));
    EXPECT_DOUBLE_EQ(t["DESCONTO_DIARIO"].asFloat(), 0);
    t["DATA_VENCIMENTO"].setAsDateTime(diaDetalhe(2026, 12, 15));
    // The discount runs until the 16th but the title is due on the 15th, so it reaches past the
    // due date. Once the date has been cleared the answer is false, with the due date unchanged.
    EXPECT_TRUE(DescontoAlemVencimento(t));
    t["DESCONTO"].setAsFloat(0);
    EXPECT_FALSE(RegraDesconto(t));
    EXPECT_TRUE(t["DATA_DESCONTO"].isNull());
    EXPECT_FALSE(DescontoAlemVencimento(t));
    // Outside insert and edit nothing changes.
    t.Post();
    // The rate is changed and posted before the rule runs, so the rule meets a table that is no
    // longer being edited. Had it written, the fine would be 4 % of 500 = 20 instead of the old
    // 10.
    t.Edit();
    t["JUROS_MULTA"].setAsFloat(4);
    t.Post();
    RegraMultaPercentual(t);
    EXPECT_DOUBLE_EQ(t["MULTA"].asFloat(), 10);
}

TEST(TituloPagarValores, TitleNumberAndOriginItems) {
    // Accented vowels lose their accent, while Ç, Ñ and Å stay as they are. Symbols such as $, @,
    // º and ª each become one dot, so the length is kept; spaces, hyphens and lower case pass
    // through.
    const std::pair<const char*, const char*> numeros[] = {
        {"ÁGUA$1", "AGUA.1"}, {"AÇÚCAR", "AÇUCAR"}, {"nº 5@x^y~z`w´ª", "n. 5.x.y.z.w.."}, {"ÑÅ-ëõ", "ÑÅ-eo"}};
    for (const auto& [de, para] : numeros) EXPECT_EQ(NormalizaNumeroTitulo(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
    // Joining the codes into one string checks their number and their order in a single
    // comparison. The order matters because the screen's origin group is addressed by position: D
    // is at index 3 in both lists, while C pushes O and L one place on.
    const auto codigos = [](bool academico) {
        std::string s;
        for (const ItemOrigemTitulo& i : ItensOrigemDetalhe(academico)) s += i.Codigo;
        return s;
    };
    EXPECT_EQ(codigos(false), "MTADPOL");
    EXPECT_EQ(codigos(true), "MTADPCOL");
}

TEST_F(PayablesTest, OriginGroupFollowsTheAcademicSwitch) {
    for (const int academico : {0, 1}) {
        // The switch is written before the detail is created, and every pass creates a new one, so
        // the group is filled under the setting being tested.
        dataBase().execute("update orbek.config_orbek set utiliza_academico = " + std::to_string(academico));
        ListaDetalhe l;
        const QStringList itens = l.d->RG_Origem->items();
        ASSERT_EQ(itens.size(), 7 + academico);
        // Payroll is the last item, at index 6 without the academic origin and 7 with it, because
        // that one is inserted at index 5.
        EXPECT_EQ(itens[6 + academico], QString::fromUtf8("Folha Pagamento"));
        if (academico) {
            EXPECT_EQ(itens[5], QString::fromUtf8("Acadêmico"));
        }
        EXPECT_FALSE(l.d->RG_Origem->itemEnabled(2));  // "Adiantamento" is never picked by hand
    }
    // The loop ends with the switch at 1, so it is put back for the tests that follow.
    dataBase().execute("update orbek.config_orbek set utiliza_academico = 0");
}

TEST_F(PayablesTest, LeavingTheNotesOriginUnlinksOnlyWhenTheTitleIsSaved) {
    // Title 102 is taken out of approval so that its origin can be changed; the approval status
    // and its row are written back at the end.
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'N' where sequencial_titulo_pagar = 102");
    dataBase().execute("delete from orbek_fin.titulo_pagar_aprovacao where sequencial_titulo_pagar = 102");
    dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor) "
                       "values (1, 102, 122500) on conflict do nothing");
    // Gives "note/links": the note key held by the title itself, then the number of due-date rows
    // pointing at it. Both sides have to change together, so "1/1" means linked and "0/0" means
    // fully unlinked.
    const auto ligadas = [] {
        return texto("select coalesce(sequencial_nota_entrada, 0) || '/' || (select count(*) from orbek_mat.vencimentos_nota "
                     "where sequencial_titulo_pagar = 102) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102");
    };
    ASSERT_EQ(ligadas(), "1/1");
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    l.vaiPara(102);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    // Runs the group's enter handler and then picks index 3, code D, in the order a user's focus
    // and click would come.
    const auto escolheOutrasDespesas = [d] {
        d->RG_OrigemEnter(d->RG_Origem);
        d->RG_Origem->button(3)->click();
    };
    // "Não" puts the origin back; "Sim" then discarding the title leaves the notes linked.
    script.answer(ui::mrNo).answer(ui::mrYes).answer(ui::mrNo);
    // The three answers are used up in order: No to the first pick, Yes to the second, and No to
    // the save question that comes when the title is closed.
    l.altera([&] {
        ASSERT_TRUE(d->RG_Origem->isEnabled());
        escolheOutrasDespesas();
        EXPECT_EQ(l.q()["ORIGEM"].asString(), "M");
        EXPECT_EQ(d->RG_Origem->ItemIndex(), 0);
        escolheOutrasDespesas();
        EXPECT_EQ(l.q()["ORIGEM"].asString(), "D");
        // Yes changes the origin in the edited row and only marks the unlinking as pending. The
        // tables still say "1/1", so discarding the title needs no undo.
        EXPECT_TRUE(d->DesvinculaNotasPendente());
        EXPECT_EQ(ligadas(), "1/1");
    });
    ASSERT_EQ(script.texts().size(), 3) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(script.messages()[0].text, QString::fromUtf8("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"));
    EXPECT_EQ(script.messages()[0].type, ui::MsgType::Warning);
    EXPECT_EQ(script.messages()[2].text, QString::fromUtf8("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(ligadas(), "1/1");
    EXPECT_EQ(texto("select origem from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102"), "M");
    // "Sim" and the save: the title and its notes' unlinking go together.
    script.clear();
    // One answer is enough: the pick asks about the notes, and the save then unlinks them without
    // asking again.
    script.answer(ui::mrYes);
    l.altera([&] {
        escolheOutrasDespesas();
        clica(d->B_Grava);
    });
    EXPECT_EQ(script.texts().size(), 1) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto("select origem from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102"), "D");
    EXPECT_EQ(ligadas(), "0/0");
    // The save must have finished its own transaction, as no caller opened one here.
    EXPECT_FALSE(dataBase().InTransaction());
    dataBase().execute("update orbek_fin.titulo_pagar set origem = 'M', sequencial_nota_entrada = 1, situacao_aprovacao = 'V' "
                       "where sequencial_titulo_pagar = 102");
    dataBase().execute("insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) "
                       "values (102, 'V', 'APROVADOR', current_date - 6)");
}

TEST_F(PayablesTest, SaveAndCloseChecks) {
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* d = l.d;
    // The number and the species are asked for before anything is saved.
    script.answer(ui::mrOk).answer(ui::mrOk).answer(ui::mrNo);
    // Both saves are refused, and each message takes an OK; the last answer is there for the save
    // question on closing. The number is filled in before the second try, so that the species
    // check is reached.
    l.novo([&] {
        l.q()["NUMERO_TITULO"].clear();
        clica(d->B_Grava);
        l.q()["NUMERO_TITULO"].setAsString("X-1");
        l.q()["CODIGO_ESPECIE"].clear();
        clica(d->B_Grava);
        EXPECT_TRUE(d->isVisible());
    });
    const QStringList textos = script.texts();
    // Only the first two texts are fixed; the ones from closing may follow them, hence "at least".
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos[0], QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"));
    EXPECT_EQ(textos[1], QString::fromUtf8("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where numero_titulo = 'X-1'"), "0");

    // Minimum term, checked at closing while the title holds posted changes not yet saved (here in
    // return mode, declining the save).
    dataBase().execute("update orbek_fin.parametros set dias_minimo_vencimento = 5 where codigo_empresa = 1");
    l.lista->utiliza_devolucao = 1;
    db::Query& q = l.q();
    // The row is filled through the query instead of the screen. It is due in 2 days against a
    // minimum of 5, and the Post leaves it as a pending change, which is what the closing check
    // looks for.
    q.Insert();
    q["SEQUENCIAL_TITULO_PAGAR"].setAsFloat(9101);
    q["CODIGO_FORNECEDOR"].setAsFloat(3201);
    q["RAZAO_SOCIAL_FORNECEDOR"].setAsString("Casa do Criador");
    q["NUMERO_TITULO"].setAsString("DEV-1");
    q["DATA_EMISSAO"].setValue(db::Value(DataHoraServidor().date()));
    q["DATA_VENCIMENTO"].setValue(db::Value(DataHoraServidor().date() + 2));
    q["DATA_VENCIMENTO_ORIGINAL"].setValue(db::Value(DataHoraServidor().date() + 2));
    q["VALOR"].setAsFloat(80);
    q.Post();
    script.clear();
    script.answer(ui::mrNo);
    bool ficouAberta = false;
    // ShowModal blocks until the form closes, so the steps are queued beforehand. The inner step
    // runs after the first Close has been handled and notes whether the form stayed open.
    // CancelUpdates then drops the pending row, which lets the second Close through; without it
    // ShowModal would not return.
    later([&] {
        d->Close();
        later([&] {
            ficouAberta = d->isVisible();
            q.CancelUpdates();
            d->Close();
        });
    });
    d->AtivaOuDesativa = true;
    d->ShowModal();
    EXPECT_TRUE(ficouAberta);
    // The first text is the save question and the second the refusal, so declining the save does
    // not skip the minimum-term check.
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(script.texts()[1], QStringLiteral("O prazo de vencimento deve ser maior que 5 dias!"));
    EXPECT_EQ(d->PageControl1->activePage(), d->TabSheet1);
    dataBase().execute("update orbek_fin.parametros set dias_minimo_vencimento = 0");
}

TEST_F(PayablesTest, ReturnModeSavesInsideTheCallersTransaction) {
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* d = l.d;
    l.lista->utiliza_devolucao = 1;
    // These values of the list stand for what the calling return passes on; the Insert below
    // copies supplier and value into the new row, as the first checks in the queued step show.
    l.lista->v_EmpresaDevolucao = 1;
    l.lista->v_ClienteDevolucao = 3201;
    l.lista->v_ValorDevolucao = 345.6;
    db::Database& banco = dataBase();
    // The transaction belongs to the caller and is open before the detail appears. The save has to
    // write into it and leave both commit and rollback to the caller.
    banco.StartTransaction();
    db::Query& q = l.q();
    q.Insert();
    later([&] {
        EXPECT_EQ(q["CODIGO_FORNECEDOR"].asFloat(), 3201);
        EXPECT_EQ(q["VALOR"].asFloat(), 345.6);
        EXPECT_FALSE(d->B_Novo->isEnabled());
        q["NUMERO_TITULO"].setAsString("DEV 77");
        q["DATA_VENCIMENTO"].setValue(db::Value(DataHoraServidor().date() + 20));
        q["DATA_VENCIMENTO_ORIGINAL"].setValue(db::Value(DataHoraServidor().date() + 20));
        // Nothing here calls Close: in return mode a successful save ends ShowModal by itself.
        clica(d->B_Grava);
    });
    d->AtivaOuDesativa = true;
    d->ShowModal();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(banco.InTransaction());
    // The key is read before the rollback, so that the stored row can be looked up afterwards.
    const double chave = q["SEQUENCIAL_TITULO_PAGAR"].asFloat();
    EXPECT_EQ(texto("select valor from orbek_fin.titulo_pagar where numero_titulo = 'DEV 77'"), "345.6");
    // If the save had committed, the row would survive this rollback and the count below would be
    // 1.
    banco.Rollback();
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = $1", {db::Value(chave)}), "0");
}

TEST_F(PayablesTest, CurrencyRulesAndAClosedNotesTitle) {
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'N' where sequencial_titulo_pagar = 102");
    dataBase().execute("delete from orbek_fin.titulo_pagar_aprovacao where sequencial_titulo_pagar = 102");
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* d = l.d;
    db::Query& q = l.q();
    // A new title in dollars keeps VALOR_TOTAL = VALOR and converts VALOR_TITULO at today's quote.
    l.novo([&] {
        q["CODIGO_INDICE"].setAsFloat(2);
        q["VALOR"].setAsFloat(100);
        // Leaving the value field does the conversion: 100 dollars become 525 reais, a quote of
        // 5.25.
        d->DBEdit7Exit(d->DBEdit7);
        EXPECT_DOUBLE_EQ(q["VALOR_TOTAL"].asFloat(), 100);
        EXPECT_DOUBLE_EQ(q["VALOR_TITULO"].asFloat(), 525);
        d->DBEdit4Exit(d->DBEdit4);
        // isVisibleTo(d) tells whether the panel would show whenever the form does, so the answer
        // does not hang on the form's own visibility.
        EXPECT_TRUE(d->Panel_FechamentoCambio->isVisibleTo(d));
        // Back to reais: the exchange closing goes.
        q["DATA_FECHAMENTO_CAMBIO"].setValue(db::Value(DataHoraServidor().date()));
        q["VALOR_FECHAMENTO_CAMBIO"].setAsFloat(5.3);
        q["CODIGO_INDICE"].setAsFloat(1);
        d->DBEdit4Exit(d->DBEdit4);
        EXPECT_FALSE(d->Panel_FechamentoCambio->isVisibleTo(d));
        EXPECT_TRUE(q["DATA_FECHAMENTO_CAMBIO"].isNull());
        EXPECT_EQ(q["VALOR_FECHAMENTO_CAMBIO"].asFloat(), 0);
        // Dropping the insert here means closing has nothing to save and asks nothing; the check
        // on the script near the end relies on that.
        q.Cancel();
    });
    // An existing title's value exit changes neither.
    l.vaiPara(109);
    // Both totals are read before the edit and must still be the same after VALOR becomes 12000.
    const double total = q["VALOR_TOTAL"].asFloat(), emReais = q["VALOR_TITULO"].asFloat();
    l.altera([&] {
        q["VALOR"].setAsFloat(12000);
        d->DBEdit7Exit(d->DBEdit7);
        EXPECT_EQ(q["VALOR_TOTAL"].asFloat(), total);
        EXPECT_EQ(q["VALOR_TITULO"].asFloat(), emReais);
        q.Cancel();
    });
    // The currency is fixed once something was settled.
    l.vaiPara(104);
    l.altera([&] { EXPECT_FALSE(d->DBEdit4->isEnabled()); });
    l.vaiPara(101);
    l.altera([&] { EXPECT_TRUE(d->DBEdit4->isEnabled()); });
    // A closed note's title: read-only but for the cost split's and the instructions' change.
    l.vaiPara(102);
    d->v_nota_entrada_fechado = true;
    l.altera([&] {
        // A field can be locked by being disabled or by being read-only, and either counts. For a
        // widget that is not an edit the cast gives null, so only its enabled state is looked at.
        const auto travado = [](QWidget* w) {
            auto* e = dynamic_cast<ui::CustomEdit*>(w);
            return !w->isEnabled() || (e && e->isReadOnly());
        };
        EXPECT_TRUE(travado(d->DBEdit1));
        EXPECT_TRUE(travado(d->DBEdit7));
        EXPECT_TRUE(travado(d->DBDateEdit3));
        EXPECT_FALSE(d->RG_Origem->isEnabled());
        EXPECT_FALSE(d->b_Fornecedor->isEnabled());
        EXPECT_TRUE(d->B_ModificaCusto->isEnabled());
        EXPECT_TRUE(d->SpeedButton2->isEnabled());
        EXPECT_FALSE(d->B_AdicionaCusto->isEnabled());
        EXPECT_FALSE(d->RedivaDBCalcEdit4->isEnabled());
    });
    // The flag lives on the form, which outlasts each showing, so it would lock the next title too
    // if left on.
    d->v_nota_entrada_fechado = false;
    // Closing gives every control back for the next opening.
    EXPECT_FALSE(d->DBEdit1->isReadOnly());
    EXPECT_TRUE(d->RG_Origem->isEnabled());
    // Titles only opened (stale stored wallet values among them) ask nothing on closing.
    EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(), "");
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'V' where sequencial_titulo_pagar = 102");
    dataBase().execute("insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) "
                       "values (102, 'V', 'APROVADOR', current_date - 6)");
}

TEST_F(PayablesTest, SettlementHistoryWithAReversalAndAFixedNumberOfStatements) {
    // 786 pending like 101, so both openings take the same steps.
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'N' where sequencial_titulo_pagar = 786");
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* d = l.d;
    db::Database& banco = dataBase();
    // 101's stored wallet value made current first, so that neither opening writes one.
    l.vaiPara(101.0);
    double carteira = 0;
    script.answer(ui::mrNo);
    l.altera([&] { carteira = d->ValorCarteira; });
    // The value shown on the first opening is written to the row, and the list query is reopened
    // so that it no longer holds the old one.
    banco.execute("update orbek_fin.titulo_pagar set valor_carteira = $1 where sequencial_titulo_pagar = 101", {db::Value(carteira)});
    l.q().Close();
    l.q().Open();
    script.clear();
    std::vector<long long> instrucoes;
    for (const double chave : {101.0, 786.0}) {
        l.vaiPara(chave);
        // The counter is reset after moving to the title and read while the detail is showing, so
        // it takes in the opening but not the closing. A query run once per settlement would make
        // 786 count higher than 101.
        banco.resetStatementCount();
        l.altera([&] { instrucoes.push_back(banco.statementCount()); });
    }
    // The show's statements do not grow with the history (101 has none, 786 three rows).
    ASSERT_EQ(instrucoes.size(), 2u);
    EXPECT_EQ(instrucoes[0], instrucoes[1]);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('|')).toStdString();
    // 786: paid, reversed, paid again.
    l.altera([&] {
        db::Query& b = d->Q_Baixa;
        ASSERT_EQ(b.RecordCount(), 3);
        std::string estornos;
        // The rows come in order and the flags join to "010": only the middle settlement is a
        // reversal. The loop leaves the query past its last row, so First is needed before any
        // field is read.
        for (b.First(); !b.Eof(); b.Next()) estornos += b["ESTORNO"].asString();
        EXPECT_EQ(estornos, "010");
        b.First();
        EXPECT_DOUBLE_EQ(b["VALOR_LIQUIDADO"].asFloat(), 1200);
        EXPECT_EQ(b["CONCILIADO"].asString(), "*");
        EXPECT_FALSE(d->DBEdit4->isEnabled());
        // Paid, reversed and paid again comes to one payment of 1200, so the reversal must be
        // subtracted and not added.
        EXPECT_DOUBLE_EQ(d->ValorPagoSemModalidade(), 1200);
        EXPECT_NE(d->Q_Baixa.SQL().Text().find("id_titulo_pagar_modalidade is null"), std::string::npos);
    });
    banco.execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'A' where sequencial_titulo_pagar = 786");
}

TEST_F(PayablesTest, ACallersAdvanceTitleIsStoredAndItsKeyReadBack) {
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* d = l.d;
    db::Query& q = l.q();
    l.lista->titulo = true;
    // Plays the caller: it inserts and fills the title, then sets the form's controls itself
    // before the form is shown. The returned key is set nowhere here; the insert has already given
    // the row one.
    const auto insereAdiantamento = [&](const char* numero) {
        q.Insert();
        q["ORIGEM"].setAsString("A");
        q["CODIGO_FORNECEDOR"].setAsFloat(3201);
        q["RAZAO_SOCIAL_FORNECEDOR"].setAsString("Casa do Criador");
        q["NUMERO_TITULO"].setAsString(numero);
        q["DATA_VENCIMENTO"].setValue(db::Value(DataHoraServidor().date() + 10));
        q["DATA_VENCIMENTO_ORIGINAL"].setValue(db::Value(DataHoraServidor().date() + 10));
        q["VALOR"].setAsFloat(900);
        d->AtivaOuDesativa = true;
        d->B_Novo->setEnabled(false);
        d->DBEdit7->setReadOnly(true);
        return q["SEQUENCIAL_TITULO_PAGAR"].asFloat();
    };
    // Looks the key column up by its own value, so an empty result means that no such row is
    // stored.
    const auto gravado = [](double chave) {
        return !BuscaCampo("orbek_fin.titulo_pagar", "sequencial_titulo_pagar", "sequencial_titulo_pagar", "", db::Value(chave))
                    .isNullOrEmpty();
    };
    double chave = insereAdiantamento("ADT 901");
    later([&] {
        EXPECT_FALSE(d->RG_Origem->isEnabled());
        EXPECT_FALSE(d->b_Fornecedor->isEnabled());
        EXPECT_FALSE(d->b_parcela->isEnabled());
        EXPECT_FALSE(d->B_Novo->isEnabled());
        // Showing the form must respect what the caller locked beforehand and not unlock the value
        // field again.
        EXPECT_TRUE(d->DBEdit7->isReadOnly());
        clica(d->B_Grava);
    });
    d->ShowModal();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gravado(chave));
    EXPECT_EQ(texto("select origem || ' ' || valor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = $1",
                    {db::Value(chave)}),
              "A 900");
    EXPECT_FALSE(d->DBEdit7->isReadOnly());  // closing gave it back
    // Discarded: nothing stored.
    chave = insereAdiantamento("ADT 902");
    // The answer to the save question on closing. The form then reports the refusal through
    // nao_gravou, which a caller can read once ShowModal returns.
    script.answer(ui::mrNo);
    later([&] { d->Close(); });
    d->ShowModal();
    EXPECT_FALSE(gravado(chave));
    EXPECT_TRUE(d->nao_gravou);
}

// Opening a title from the list ("Altera") and closing it without typing changes nothing in its
// row and asks nothing, whatever the title (stale stored wallet values among them); the wallet value
// shown goes into the row with the title's own save.
TEST_F(PayablesTest, OpeningATitleAndClosingItUntouchedAsksNothing) {
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    // The keys are collected first, because the loop moves the same query from title to title. The
    // minimum count keeps the test from passing on a nearly empty list.
    const std::vector<int> titulos = chaves(l.q());
    ASSERT_GE(titulos.size(), 10u);
    for (const int t : titulos) {
        script.clear();
        l.vaiPara(t);
        std::string mudados;
        // The row is compared while the detail is still open; the script is checked after altera
        // returns, so questions asked on closing count too.
        l.altera([&] { mudados = LinhaAlterada(*l.d->MainTable); });
        EXPECT_EQ(mudados, "") << "title " << t;
        EXPECT_TRUE(script.texts().isEmpty()) << "title " << t << ": " << script.texts().join(" | ").toStdString();
    }
    // 103's stored wallet value is stale: the save stores the one shown.
    const auto carteira = [] { return texto("select valor_carteira from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 103"); };
    ASSERT_EQ(carteira(), "0");
    l.vaiPara(103);
    double mostrada = 0;
    script.clear();
    naoGravaTitulo(script);
    l.altera([&] {
        mostrada = l.d->ValorCarteira;
        clica(l.d->B_Grava);
    });
    EXPECT_GT(mostrada, 0);
    // Half a cent of tolerance, since a stored decimal is compared with a double calculated on
    // screen.
    EXPECT_NEAR(QString::fromStdString(carteira()).toDouble(), mostrada, 0.005) << mensagens(script).join(" | ").toStdString();
    // Makes the stored value stale again, as the check for "0" above expects to find it.
    dataBase().execute("update orbek_fin.titulo_pagar set valor_carteira = 0 where sequencial_titulo_pagar = 103");
}
