// The settlement items screen and the record's new, alter and delete: a new settlement filled with
// the order's only rancher, property and lot; the notice of a category without financials; the
// closed-meanwhile guard; the rancher's registry answers; the guarded delete (closed, paid titles,
// authorised electronic note, a failing statement that leaves everything); the checks before the
// header is saved; the transfer commitment; the payment-form divergence and the column fitting.
#include "faturamento_fixture.h"
#include "forms/c_entry_grid5.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/ui/messages.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"
#include "settlement/u_item_faturamento_detalhe_justificativa_adiantamento.h"
#include "settlement/u_item_faturamento_detalhe_notas_fiscais.h"
#include "forms/u_pesquisa_global5.h"
#include "platform/db/errors.h"

#include <QPointer>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;

namespace {

// Company 7 (the fixture's). Order 7901: one owner (entity 7901, a supplier) with one property 7951
// whose producer note is already linked to the next settlement key, one lot available. Order 7902:
// a settlement 7912 (open, category 512 without financials), 7913 (closed, no lots), 7914 (open,
// no lots, with payment lines, an occurrence and its own entry note 7914).
constexpr double kOrdemNova = 7901, kOrdemAcertos = 7902;

// The lambda runs once per process, because a local static is initialised once; the bool exists
// only to hold that initialisation. Its rows are then shared by the whole suite, so a case that
// changes one of them has to put it back itself. If a statement throws, the static stays
// uninitialised and the next call starts again from the top.
void dadosItens() {
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao)"
                  " values (103, 3, 'Fornecedor Pecuário') on conflict do nothing");
        a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values "
                  "(7901, 79901, 'Pecuarista Itens', 'F')");
        // The state is part of the registry lookup: the cached answer in the registry case is
        // stored under the property's CNPJ and 'MT', so this value and that row have to agree.
        a.execute("update orbek_ven.entidade set uf = 'MT' where id_entidade = 7901");
        // Relation 103 is the supplier type inserted above. The registry case removes it for a
        // while to provoke the supplier refusal, then writes it back.
        a.execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (7901, 105),"
                  " (7901, 103)");
        a.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade) values (7901, 7901)");
        a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                  " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (511, 'Compra Itens', 'F', 1, 1, '15'),"
                  " (512, 'Itens sem Financeiro', 'F', 1, 1, '15')");
        // Only category 512 gets a row with gera_financeiro 0. Category 511 has none here, and the
        // difference between the two is what the financial tabs case relies on.
        a.execute("insert into orbek_pec.parametros_natureza_operacao (codigo_empresa, sequencial_categoria_entrada,"
                  " gera_financeiro) values (7, 512, 0)");
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao)"
                  " values (7951, 7901, 'Fazenda Itens')");
        for (double ordem : {kOrdemNova, kOrdemAcertos}) {
            // The order number doubles as the key of its lot, receipt, receipt item and pen row,
            // so a single parameter $1 serves the whole chain. For 7901 that means lot 7901,
            // receipt 7901 and item 7901, with 10 head in the item and the same 10 in the pen.
            ordemFat(ordem, "RE", 0, true);
            a.execute("update orbek_pec.lote_abate set situacao_lote = 'C' where id_lote_abate = $1", {ordem});
            a.execute("update orbek_pec.nota_fiscal_produtor set id_propriedade_rural = 7951, id_entidade = 7901"
                      " where id_ordem_compra_gado = $1",
                      {ordem});
            a.execute("update orbek_pec.ordem_compra_gado set id_entidade_proprietario = 7901 where id_ordem_compra_gado = $1",
                      {ordem});
            a.execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
                      " id_propriedade_rural) values ($1, $1, 7951)",
                      {ordem});
            a.execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
                      " id_especie_gado, quantidade) values ($1, $1, 1, 10)",
                      {ordem});
            a.execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate,"
                      " id_item_recebimento_gado, quantidade) values ($1, $1, $1, 10)",
                      {ordem});
        }
        // The next settlement key is 79001.
        a.execute("select setval('orbek_pec.sq_acerto', 79000)");

        a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado,"
                  " id_propriedade_rural, sequencial_categoria_entrada, valor_bruto, valor_liquido) values"
                  " (7912, $1, 'C', 0, 7951, 512, 1000, 1000), (7913, $1, 'C', 1, 7951, 511, 0, 0),"
                  " (7914, $1, 'C', 0, 7951, 511, 500, 500)",
                  {kOrdemAcertos});
        // Settlement 7912 is the one that owns a lot. Leaving the items screen on an open
        // settlement whose lots are gone deletes it, so this link is what lets 7912 survive being
        // opened by many cases.
        a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (7912, $1)", {kOrdemAcertos});
        return true;
    }();
    (void)feito;
}

// Settlement 7914's dependent rows and note (written again by each delete test).
void dependentesAcerto7914() {
    db::Database& a = admin();
    // The conflict clause brings the settlement back when an earlier delete took it and leaves an
    // existing row alone. The payment line, title, occurrence and note are deleted and inserted
    // again instead, so that they start from known values: for example the title is unpaid even if
    // a previous case had set data_baixa.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado,"
              " id_propriedade_rural, sequencial_categoria_entrada, valor_bruto, valor_liquido)"
              " values (7914, $1, 'C', 0, 7951, 511, 500, 500) on conflict do nothing",
              {kOrdemAcertos});
    a.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 7914");
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, origem, situacao)"
              " values (7914, 7, 'F', 'F')");
    a.execute("update orbek_pec.acerto set sequencial_nota_entrada = 7914 where id_acerto = 7914");
    a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = 7914");
    // The line and the title share the number 79141 and the value 500. The line refers to the
    // title, and the title refers to note 7914, so the delete has both a settlement side and a
    // note side to deal with.
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor,"
              " situacao_pagamento, sequencial_titulo_pagar) values (79141, 7914, 500, 'C', 79141)");
    a.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 79141");
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada,"
              " valor) values (79141, 7, 7914, 500)");
    a.execute("delete from orbek_pec.ocorrencia_acerto where id_acerto = 7914");
    a.execute("insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) values (791, 'Frete', 'D')"
              " on conflict do nothing");
    a.execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor)"
              " values (79141, 7914, 791, 10)");
    a.execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado)"
              " values (79141, 7914, 1) on conflict do nothing");
}

// The taxation undo the delete calls: a stand-in only while the real package is absent.
void desfazCalculoDisponivel() {
    // The catalogue is asked by schema and procedure name, so an existing procedure is left
    // untouched. The count comes back as text, which is why it is compared with "0".
    if (textoFat("select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
                 " where n.nspname = 'pkg_tributacao_entrada' and p.proname = 'desfaz_calculo_irrf_csll'") != "0")
        return;
    admin().execute("create schema if not exists pkg_tributacao_entrada");
    // In PostgreSQL a login that does not own the schema needs usage on it to reach anything
    // inside; execute on the procedure alone would not be enough.
    admin().execute("grant usage on schema pkg_tributacao_entrada to public");
    admin().execute("create procedure pkg_tributacao_entrada.desfaz_calculo_irrf_csll(p_nota double precision)"
                    " language plpgsql as $$ begin delete from orbek_mat.tributacao_entrada"
                    " where sequencial_nota_entrada = p_nota; end $$");
    admin().execute("grant execute on procedure pkg_tributacao_entrada.desfaz_calculo_irrf_csll(double precision)"
                    " to public");
}

// The list on company 7 at an order, and the record over it.
struct RegistroItens {
    // The order of the steps matters: the list must stand on the wanted order before the record is
    // created and shown over it. EXPECT is used because the fatal ASSERT macros return from the
    // function, which a constructor does not allow. Setting the category from code moves no focus,
    // so the exit handler is called by hand.
    explicit RegistroItens(double ordem) {
        l = mostraListaFat(kEmpresaFat);
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(ordem)));
        d = ui::create<TF_FaturamentoDetalhe>(nullptr);
        d->Show();
        d->edtCategoriaEntrada->setValue(511.0);
        d->edtCategoriaEntradaExit(d->edtCategoriaEntrada);
    }
    // The record goes before the list it was opened over. Both pointers are QPointers, which turn
    // null when their object is destroyed, so a form that is already gone is not freed twice.
    ~RegistroItens() {
        if (d) d->Free();
        if (l) l->Free();
    }
    // Runs f on the items screen once the record's button shows it, then leaves it.
    void naTela(ui::SpeedButton* botao, std::function<void(TF_ItemFaturamentoDetalhe&)> f) {
        // The look-out is armed before the click because f runs while the click is still in
        // progress. When naTela returns the screen has been left, so callers can check the
        // database straight away. The flag tells a screen that never opened from one whose checks
        // all passed.
        bool visto = false;
        QPointer<QTimer> espera = whenShown(QStringLiteral("F_ItemFaturamentoDetalhe"), [&](QWidget* w) {
            visto = true;
            // The cast rests on the object name alone, so the name given to whenShown has to
            // belong to a TF_ItemFaturamentoDetalhe.
            auto* itens = static_cast<TF_ItemFaturamentoDetalhe*>(w);
            f(*itens);
            // Leaving through the button runs the screen's own closing rules. Their questions
            // therefore land in the caller's ScriptedDialogs, and f has to leave the screen in a
            // state in which it is allowed to close.
            itens->B_Sair->Click();
        });
        botao->Click();
        delete espera;  // the screen never showed: the look-out must not outlive this frame
        EXPECT_TRUE(visto);
    }
    QPointer<TF_FaturamentoEntrada> l;
    QPointer<TF_FaturamentoDetalhe> d;
};

// The expected texts carry accents and are compared in full, so the literals are converted
// explicitly as UTF-8.
QString uItens(const char* s) { return QString::fromUtf8(s); }

// The boxes shown but the payable-titles question that leaving a settlement whose titles fall short
// of its note asks (answered Yes by the scripted dialogs).
QStringList semPerguntaSaida(const ui::ScriptedDialogs& d) {
    // Only boxes with exactly this text are removed, however often they appeared. Any other box
    // stays in the list, so a caller that expects it to be empty still fails on an unforeseen
    // message.
    QStringList t = d.texts();
    t.removeAll(uItens(kMsgTitulosMenores) + uItens("\rDeseja continuar?"));
    return t;
}

} // namespace

// The base SetUp comes first because the seeding below it builds on the fixture's company and
// orders. SetUp runs before each case, yet dadosItens does its work once, while the procedure
// check asks the catalogue every time and returns early when it finds the procedure.
struct ItensTest : FaturamentoTest {
    void SetUp() override {
        FaturamentoTest::SetUp();
        dadosItens();
        desfazCalculoDisponivel();
    }
    // The suite's orders leave company 7's list of the day, which the list tests count whatever
    // order the suites run in.
    static void TearDownTestSuite() {
        admin().execute("update orbek_pec.lote_abate set data_liberacao_fat = null where id_lote_abate in ($1, $2)",
                        {kOrdemNova, kOrdemAcertos});
    }
};

TEST_F(ItensTest, ANewSettlementTakesTheOrdersOnlyRancherAndPropertyAndIsSavedWithItsProducerNotes) {
    // Declared before the forms on purpose: locals are destroyed in reverse order, so the scripted
    // answers are still in place while the destructor of t frees the screens.
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemNova);
    ASSERT_TRUE(F_ItemFaturamentoDetalhe);
    t.naTela(t.d->SpeedButton4, [&](TF_ItemFaturamentoDetalhe& itens) {
        // This is the record's own query. The items screen edits the same dataset, so what the
        // screen fills in can be read here without saving first.
        db::Query& a = t.d->Q_Acerto;
        // Linking the property's producer notes saved the new settlement and put it back in edit.
        EXPECT_EQ(a.State(), db::DataSetState::Edit);
        // setval to 79000 marks that value as used, so the next key drawn is 79001. The sequence
        // is set once per process, so a case that draws a settlement key ahead of this one would
        // shift the number.
        EXPECT_EQ(a.FieldByName("ID_ACERTO").asFloat(), 79001);
        EXPECT_EQ(a.FieldByName("CODIGO_ENTIDADE").asFloat(), 79901);
        EXPECT_EQ(a.FieldByName("PROPRIETARIO").asString(), "Pecuarista Itens");
        EXPECT_EQ(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat(), 7951);
        EXPECT_EQ(a.FieldByName("DESCRICAO").asString(), "Fazenda Itens");
        EXPECT_EQ(a.FieldByName("SITUACAO_ACERTO").asString(), "C");
        EXPECT_EQ(a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat(), 0);
        // Two different states are checked here: the stored field SITUACAO_ACERTO holds "C", while
        // the record's own member situacao_acerto holds "NFP" for a settlement that has just
        // linked producer notes.
        EXPECT_EQ(t.d->situacao_acerto, "NFP");
        EXPECT_EQ(itens.PageControl2->activePage(), itens.TabSheet5);
        // The one row is the producer note of order 7901, which dadosItens moved to property 7951
        // and entity 7901. Without that update the property would have no note to link.
        EXPECT_EQ(itens.Q_NotaFiscalProdutor.RecordCount(), 1);
        // No lot yet: the totals show only their captions.
        for (ui::DBText* v : itens.TextosTotais) EXPECT_TRUE(v->isHidden());
    });
    // Left without a lot, the new settlement is not kept: no empty settlement of value 0, and its
    // producer notes are free for the next one.
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_ordem_compra_gado = 7901"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.nota_fiscal_produtor where id_ordem_compra_gado = 7901"
                       " and id_acerto is not null"),
              "0");
    // The database count above shows the row is gone; this shows the record's loaded query has
    // lost it too, so the grid does not keep offering a settlement that no longer exists.
    EXPECT_FALSE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(79001.0)));
    // When the checks above hold, these two statements change nothing. They are there for a failed
    // run, which would otherwise leave key 79001 taken and the producer note linked for the cases
    // that follow.
    admin().execute("update orbek_pec.nota_fiscal_produtor set id_acerto = null where id_ordem_compra_gado = 7901");
    admin().execute("delete from orbek_pec.acerto where id_acerto = 79001");
}

TEST_F(ItensTest, ACategoryWithoutFinancialsDisablesTheFourFinancialTabs) {
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    // Settlement 7912 is stored with category 512, yet the second round puts 511 in the record's
    // box and expects the tabs to work. The category in the box is therefore what decides, and it
    // has to be set after Locate and before the screen opens.
    for (const auto& [categoria, financeiro] : {std::pair{512.0, false}, std::pair{511.0, true}}) {
        ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
        t.d->edtCategoriaEntrada->setValue(categoria);
        t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
            // isHidden reads the widget's own flag. isVisible would also depend on whether the
            // parents are on show, so a panel on a tab that is not in front would count as
            // invisible whatever the category.
            EXPECT_EQ(!itens.pnlDesabilitaFinanceiro->isHidden(), !financeiro) << categoria;
            for (ui::TabSheet* aba : {itens.TabSheet1, itens.TabSheet2, itens.TabSheet3, itens.TabSheet4})
                EXPECT_EQ(itens.PageControl1->isTabEnabled(itens.PageControl1->indexOf(aba)), financeiro) << categoria;
            // Editing is on (an open settlement); a disabled tab takes its buttons with it, and the
            // payment buttons stay off without the company's permission to alter titles.
            EXPECT_TRUE(itens.SpeedButton18->isEnabled());
            EXPECT_EQ(itens.SpeedButton10->isEnabled(), financeiro) << categoria;
            EXPECT_FALSE(itens.SpeedButton1->isEnabled());
            // Without the daily purchase authority: nine payment columns and no cash button.
            EXPECT_TRUE(itens.btnDisponibilidadeCaixa->isHidden());
        });
    }
    EXPECT_TRUE(semPerguntaSaida(dialogos).isEmpty());
}

// A login without the rights (a reading login, or one whose rights row denies them) sees the
// settlement record and its items read-only: no new, delete or close, no editing button.
TEST_F(ItensTest, ALoginWithoutRightsSeesTheSettlementReadOnly) {
    // The reading group alone denies all three, whatever the rights row says.
    {
        // The three results are denials, not permissions: true means the login may not insert,
        // alter or delete. The suite's own login has none of them, and the reading login has all
        // three.
        bool i = false, a = false, e = false;
        LeDireitos(i, a, e);
        EXPECT_FALSE(i || a || e);
        // getenv returns null for an unset variable, so the pointer is tested before its first
        // character. An unset variable and an empty one both fall back to the literal.
        const char* usuario = std::getenv("ORBEK_READONLY_USER");
        const char* senha = std::getenv("ORBEK_READONLY_PASSWORD");
        // The rights belong to the login of a connection, so the reading login needs a connection
        // of its own and the overload that takes a database. The other overload answers for the
        // suite's session.
        db::Database consulta;
        consulta.connect(orbek::test::connectionString(usuario && *usuario ? usuario : "CONSULTA",
                                                       senha && *senha ? senha : "consulta"));
        LeDireitos(consulta, i, a, e);
        EXPECT_TRUE(i && a && e);
    }
    // The name is taken from the session itself, so the case works under whatever login the suite
    // runs with. PostgreSQL folds an unquoted login to lower case, and the rights row below is
    // written under the upper-case form.
    const std::string usuario = [] {
        db::Query q(sessao());
        q.SQL().Add("select upper(session_user) as usuario from dual");
        q.Open();
        return q.FieldByName("USUARIO").asString();
    }();
    admin().execute("insert into orbek.direito_usuario (username, no_insert, no_update, no_delete) "
                    "values ($1, 1, 1, 1) on conflict (username) do update set no_insert = 1, no_update = 1, no_delete = 1",
                    {usuario});
    {
        // The forms are created after the rights row is written and freed at the end of this
        // block, before the row is deleted. Outside the block a screen would live on while its
        // rights change.
        ui::ScriptedDialogs dialogos;
        RegistroItens t(kOrdemAcertos);
        ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
        // Called by hand after each Locate, so that the close button reflects the settlement just
        // reached: disabled for the open 7912, enabled for the closed 7913.
        t.d->AtualizaBotaoEncerrar();
        EXPECT_FALSE(t.d->SpeedButton4->isEnabled());
        EXPECT_FALSE(t.d->SpeedButton6->isEnabled());
        EXPECT_FALSE(t.d->B_Encerrar->isEnabled());
        EXPECT_TRUE(t.d->SpeedButton5->isEnabled());  // it opens the settlement to be seen
        t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
            for (ui::SpeedButton* b : {itens.SpeedButton4, itens.SpeedButton6, itens.SpeedButton18, itens.SpeedButton10})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        });
        // A closed settlement keeps "Liberar": its release is authorised by the supervisor's own login.
        ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7913.0)));
        t.d->AtualizaBotaoEncerrar();
        EXPECT_TRUE(t.d->B_Encerrar->isEnabled());
    }
    // Left in place, this row would make the screens read-only for the later cases that use the
    // same login.
    admin().execute("delete from orbek.direito_usuario where username = $1", {usuario});
}

TEST_F(ItensTest, EditingActionsStopWhenTheSettlementWasClosedOrReopenedMeanwhile) {
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        // tela is the closed flag as the screen's dataset holds it, gravado the one in the
        // database. The guard compares the two, which is how it notices that somebody else closed
        // or reopened the settlement.
        struct Caso {
            double tela, gravado;
            bool recusa;
        };
        // The cases are closed meanwhile (0 on screen, 1 stored), reopened meanwhile (1 and 0) and
        // agreement (0 and 0). Both mismatches give the same message, so a difference in either
        // direction stops the action.
        for (const Caso& c : {Caso{0, 1, true}, Caso{1, 0, true}, Caso{0, 0, false}}) {
            dialogos.clear();
            t.d->Q_Acerto.FieldByName("ENCERRADO").setAsFloat(c.tela);
            admin().execute("update orbek_pec.acerto set encerrado = $1 where id_acerto = 7912", {c.gravado});
            // In the third case the guard lets the click through and the action reaches its next
            // check, the message about an occurrence without a note. This needs settlement 7912 to
            // have no note, so cases that link one to it must remove it again.
            itens.SpeedButton10->Click();  // an editing action
            EXPECT_EQ(dialogos.texts().value(0), c.recusa ? uItens(kMsgAcertoJaEncerrado)
                                                          : uItens(kMsgOcorrenciaSemNota))
                << c.tela << c.gravado;
            EXPECT_EQ(dialogos.texts().size(), 1);
        }
        t.d->Q_Acerto.FieldByName("ENCERRADO").setAsFloat(0);
    });
    admin().execute("update orbek_pec.acerto set encerrado = 0 where id_acerto = 7912");
}

TEST_F(ItensTest, ALegalEntityRancherIsCheckedAtTheRegistryAndANaturalPersonNever) {
    // The document service of company 7 is not reachable: only the day's cached answer can decide.
    admin().execute("insert into orbek_pec.pecuarista (id_entidade) values (7901) on conflict do nothing");
    // The property gets the CNPJ under which the cached answer is stored, and the next statement
    // names that property on the order, which dadosItens had left unset.
    admin().execute("update orbek_pec.propriedade_rural set cnpj_propriedade = '11222333000181' where id_propriedade_rural = 7951");
    admin().execute("update orbek_pec.ordem_compra_gado set id_propriedade_rural = 7951 where id_ordem_compra_gado = 7901");
    // Without the supplier relation a natural person stops at the supplier message. That makes the
    // third case meaningful: its only box is the supplier one, so the registry was passed over.
    // The two legal entity cases show only the registry message, so that check comes first.
    admin().execute("delete from orbek_ven.relacionamento_entidade where id_entidade = 7901 and id_tipo_entidade = 103");
    // The cached reply carries the property's own CNPJ and state, and situation 0 in cSit. That
    // situation is what the first case expects to be reported as inactive.
    const std::string inativo = "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE>"
                                "<CNPJ>11222333000181</CNPJ><UF>MT</UF><cSit>0</cSit><xNome>X</xNome></infCad>"
                                "</infCons></retConsCad>";
    struct Caso {
        const char* tipo;
        bool emCache;
        const char* texto;
    };
    const Caso casos[] = {
        {"J", true, kMsgCnpjInativo},
        {"J", false, kMsgCnpjSemResposta},
        {"F", false, "É necessário cadastrar o Pecuarista como Fornecedor! "},  // never asked
    };
    for (const Caso& c : casos) {
        // Each round starts with no cached answer. Otherwise the row from the first case would
        // also answer the second, which is meant to find neither a cache entry nor a reachable
        // service, and so to end with the no-answer message.
        admin().execute("delete from orbek.cache_cadastro where cnpj = '11222333000181'");
        if (c.emCache)
            admin().execute("insert into orbek.cache_cadastro (cnpj, uf, xml) values ('11222333000181', 'MT', $1)", {inativo});
        admin().execute("update orbek_ven.entidade set tipo_entidade = $1 where id_entidade = 7901", {std::string(c.tipo)});
        ui::ScriptedDialogs dialogos;
        // The record is created anew in each round, after the entity type has been changed, so
        // that no round works with data loaded for the one before.
        RegistroItens t(kOrdemNova);
        t.d->SpeedButton4->Click();
        EXPECT_EQ(dialogos.texts(), QStringList{uItens(c.texto)}) << c.tipo << c.emCache;
    }
    // The seeding will not run again in this process, so the entity type, the supplier relation
    // and the order's empty property are put back for the cases that follow.
    admin().execute("delete from orbek.cache_cadastro where cnpj = '11222333000181'");
    admin().execute("update orbek_ven.entidade set tipo_entidade = 'F' where id_entidade = 7901");
    admin().execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (7901, 103)");
    admin().execute("update orbek_pec.ordem_compra_gado set id_propriedade_rural = null where id_ordem_compra_gado = 7901");
}

TEST_F(ItensTest, DeletingASettlementTakesItsRowsAndNoteInOneGoOrNothing) {
    dependentesAcerto7914();
    // Six counts joined with slashes, so one comparison covers the settlement, payment line,
    // occurrence, species item, note and title. The title is counted by the note it refers to, not
    // by its own key: once freed from note 7914 it counts as 0 although the row still exists.
    const auto restantes = [] {
        return textoFat("select (select count(*) from orbek_pec.acerto where id_acerto = 7914) || '/' ||"
                        " (select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 7914) || '/' ||"
                        " (select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 7914) || '/' ||"
                        " (select count(*) from orbek_pec.item_especie_nota where sequencial_nota_entrada = 7914) || '/' ||"
                        " (select count(*) from orbek_mat.nota_entrada where sequencial_nota_entrada = 7914) || '/' ||"
                        " (select count(*) from orbek_fin.titulo_pagar where sequencial_nota_entrada = 7914)");
    };
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);

    // A closed settlement: refused before anything runs.
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7913.0)));
    // A single box is expected: the refusal comes without the confirmation question, because the
    // closed flag is already known from the loaded row.
    t.d->SpeedButton6->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{uItens(kMsgExclusaoNotaImpressa)});

    // Refusals found in the delete's own transaction: a paid title, an authorised electronic note.
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7914.0)));
    // A settlement date on the title is what makes it paid. The screen loaded its data before this
    // change, so the refusal shows that the delete reads the titles again when it runs.
    admin().execute("update orbek_fin.titulo_pagar set data_baixa = localtimestamp(0) where sequencial_titulo_pagar = 79141");
    dialogos.clear();
    // The Yes is queued before the click because the confirmation opens during it. The refusal is
    // then the second box.
    dialogos.answer(ui::mrYes);
    t.d->SpeedButton6->Click();
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_EQ(dialogos.texts().at(0), uItens(kMsgConfirmaExclusaoAcerto));
    EXPECT_TRUE(dialogos.texts().at(1).contains(uItens("Existem títulos a pagar baixados")));
    // The title is made unpaid again before the note is tried, so that the next refusal can come
    // only from the authorised electronic note.
    admin().execute("update orbek_fin.titulo_pagar set data_baixa = null where sequencial_titulo_pagar = 79141");
    admin().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (79141, 'A')");
    admin().execute("update orbek_mat.nota_entrada set id_nota_fiscal = 79141 where sequencial_nota_entrada = 7914");
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    t.d->SpeedButton6->Click();
    EXPECT_EQ(dialogos.texts(), (QStringList{uItens(kMsgConfirmaExclusaoAcerto), uItens(kMsgExclusaoNFeAutorizada)}));
    admin().execute("update orbek_mat.nota_entrada set id_nota_fiscal = null where sequencial_nota_entrada = 7914");
    // Checked after both refusals and again after the failing statement and the No below: none of
    // these may have removed a single row.
    EXPECT_EQ(restantes(), "1/1/1/1/1/1");

    // A statement that fails half way: the error, and every row still there.
    admin().execute("create function public.falha_vencimentos_7914() returns trigger language plpgsql as"
                    " $$ begin raise exception 'vencimento travado'; end $$");
    // A statement-level trigger fires even when the delete matches no row. That is needed here,
    // since dependentesAcerto7914 writes nothing to this table and a row-level trigger might not
    // run at all.
    admin().execute("create trigger falha_7914 before delete on orbek_mat.vencimentos_nota for each statement"
                    " execute function public.falha_vencimentos_7914()");
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    // ADD_FAILURE records the failure without throwing, so it cannot be mistaken for the expected
    // error by the handler below. Searching with rfind from position 0 is a test for a prefix: the
    // screen's own text must come first, with the database's message somewhere after it.
    try {
        t.d->SpeedButton6->Click();
        ADD_FAILURE() << "the failing delete raised nothing";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao excluir o acerto \r", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("vencimento travado"), std::string::npos);
    }
    // The rollback has to be finished by the time the exception reaches the caller; an open
    // transaction would hold its locks and draw later statements into it.
    EXPECT_FALSE(sessao().InTransaction());
    EXPECT_EQ(restantes(), "1/1/1/1/1/1");
    admin().execute("drop trigger falha_7914 on orbek_mat.vencimentos_nota");
    admin().execute("drop function public.falha_vencimentos_7914()");

    // The delete asks first: No keeps everything.
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7914.0)));
    dialogos.clear();
    dialogos.answer(ui::mrNo);
    t.d->SpeedButton6->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{uItens(kMsgConfirmaExclusaoAcerto)});
    EXPECT_EQ(restantes(), "1/1/1/1/1/1");

    // The delete itself: the settlement, its lines, occurrences, species items and note go; the
    // payable title stays, freed from the note.
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7914.0)));
    dialogos.answer(ui::mrYes);
    t.d->SpeedButton6->Click();
    EXPECT_EQ(restantes(), "0/0/0/0/0/0");
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 79141"), "1");
    EXPECT_FALSE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7914.0)));
    // The delete keeps the payable title, so the case removes it itself.
    admin().execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 79141");
}

TEST_F(ItensTest, SavingTheHeaderChecksCommitmentsEmissionDateAndAdvances) {
    RegistroItens t(kOrdemAcertos);
    db::Query& a = t.d->Q_Acerto;
    ASSERT_TRUE(a.Locate("ID_ACERTO", db::Value(7912.0)));
    // Returns the refusal text, or an empty string when the post is accepted. Edit is called only
    // from browse state, so a caller may first enter edit and fill in fields. After an accepted
    // post CancelUpdates drops the pending change, and after a refused one Cancel leaves edit
    // mode, so the next call starts clean either way.
    const auto grava = [&]() -> std::string {
        try {
            if (a.State() == db::DataSetState::Browse) a.Edit();
            a.Post();
            a.CancelUpdates();
            return "";
        } catch (const std::exception& e) {
            a.Cancel();
            return e.what();
        }
    };
    // A missing commitment refuses every post.
    admin().execute("update orbek.config_orbek set empenho_a_prazo = null");
    EXPECT_EQ(grava(), "Por favor parametrize no orbek.config_orbek o campo EMPENHO_A_PRAZO! Processo interrompido.");
    // This table is shared by the whole application, so the commitment is set again at once; while
    // it is null every post in this case would stop at the first check.
    admin().execute("update orbek.config_orbek set empenho_a_prazo = 2");
    EXPECT_EQ(grava(), "");

    // An emission date behind a settlement note already issued (a note of its own: 79121 is the
    // producer note another case links to settlement 7912).
    admin().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, origem, situacao,"
                    " data_emissao) values (79122, 7, 'F', 'F', localtimestamp(0))");
    // The note inserted above is dated today. With yesterday in the date box it lies ahead and the
    // post is refused; with today in the box the dates are equal and it is accepted. Only a
    // strictly later day counts.
    const QDate ontem = t.d->cxDateEdit1->Date().addDays(-1);
    t.d->cxDateEdit1->setDate(ontem);
    EXPECT_EQ(grava(), "Data de Faturamento não permitida!  Já existem notas emitidas com data superior a " +
                           ontem.toString(QStringLiteral("dd/MM/yyyy")).toStdString() + "!");
    t.d->cxDateEdit1->setDate(ontem.addDays(1));  // today: not counted
    EXPECT_EQ(grava(), "");
    admin().execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 79122");

    // Advances above the gross value while a closed lot of the order is still free.
    admin().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, situacao_lote)"
                    " values (79021, 7902, 7, 'C')");
    // Lot 79021 belongs to the order and to no settlement, so exactly one lot is free. Advance
    // 1,500 against gross 1,000 is then refused, and with expenses at 0 and a single lot the text
    // carries neither the expenses nor the advice about later lots.
    a.Edit();
    a.FieldByName("VALOR_LIQUIDO").setAsFloat(0);
    a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(1500);
    a.FieldByName("VALOR_DESPESAS").setAsFloat(0);
    a.FieldByName("VALOR_BRUTO").setAsFloat(1000);
    EXPECT_EQ(grava(), "Operação não permitida! O Valor do Adiantamento (1.500,00) é maior que o Valor Bruto do Acerto "
                       "(1.000,00)!");
    admin().execute("delete from orbek_pec.lote_abate where id_lote_abate = 79021");
    // The refused post was cancelled and took its field values with it, so they are entered again.
    // The amounts are the same as before; the missing free lot is the only difference, and it
    // turns the refusal into an acceptance.
    a.Edit();
    a.FieldByName("VALOR_LIQUIDO").setAsFloat(0);
    a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(1500);
    a.FieldByName("VALOR_BRUTO").setAsFloat(1000);
    EXPECT_EQ(grava(), "");  // no lot left outside settlements: accepted
}

TEST(ItemFaturamentoRegras, AdvancesAboveTheGrossValueNameTheFreeLots) {
    struct Caso {
        double despesas;
        int lotes;
        const char* texto;
    };
    // The number of free lots decides first: with 0 the text is empty although 1,234.50 exceeds
    // 1,000. With 1 the plain refusal appears, and from 2 on the advice to deduct the advance with
    // the next lots is added. Expenses above 0 insert their own phrase, independently of the lot
    // count. Amounts use a point for thousands and a comma for decimals.
    const Caso casos[] = {
        {0, 0, ""},
        {0, 1, "Operação não permitida! O Valor do Adiantamento (1.234,50) é maior que o Valor Bruto do Acerto (1.000,00)!"},
        {10, 1,
         "Operação não permitida! O Valor do Adiantamento (1.234,50) mais o Valor das Despesas (10,00) é maior que o "
         "Valor Bruto do Acerto (1.000,00)!"},
        {0, 2,
         "Operação não permitida! O Valor do Adiantamento (1.234,50) é maior que o Valor Bruto do Acerto (1.000,00)! "
         "Tente deduzir o Adiantamento somente na inclusão dos próximos lotes desta Ordem de Compra! "},
        {10, 3,
         "Operação não permitida! O Valor do Adiantamento (1.234,50) mais o Valor das Despesas (10,00) é maior que o "
         "Valor Bruto do Acerto (1.000,00)! Tente deduzir o Adiantamento somente na inclusão dos próximos lotes desta "
         "Ordem de Compra! "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MensagemAdiantamentoMaiorQueBruto(1234.5, c.despesas, 1000, c.lotes), c.texto) << c.lotes;
}

TEST(ItemFaturamentoRegras, PaymentFormsDivergeWhenTheOrderHasMoreOfAKind) {
    struct Caso {
        ContagemFormas ordem, linhas;
        bool diverge;
    };
    // Each kind is compared on its own and in one direction. The order's 2 against 1 line
    // diverges, and so does its 1 of the second kind against 0. Equal counts pass, and so do more
    // lines than the order asks for, such as 3 and 2 against 1 and 0.
    for (const Caso& c : {Caso{{2, 0}, {1, 0}, true}, Caso{{2, 1}, {2, 1}, false}, Caso{{0, 1}, {0, 0}, true},
                          Caso{{1, 0}, {3, 2}, false}})
        EXPECT_EQ(FormaPagamentoDivergente(c.ordem, c.linhas), c.diverge) << c.ordem.Prazo << c.linhas.Prazo;
}

// Each pair is a column's text width and its weight; 44 is the width of the six letters. In the
// first case (500 - 44) / 3 gives 152. In the second, 513 - 113 leaves 400, split 10 to 30 into
// 100 and 300, so the columns become 40 + 100 = 140 and 60 + 300 = 360.
TEST(ItemFaturamentoRegras, ColumnsAreFittedByTheirTextSizesOrMadeEqual) {
    // All numeric: equal columns of (grid width - "AAAAAA") / count, whatever their titles.
    EXPECT_EQ(LargurasAjustadas({{30, 0}, {50, 0}, {70, 0}}, true, true, 480, 500, 44), (std::vector<int>{152, 152, 152}));
    // Weights share the spare client width (W = 100 + 2 lines + 11 indicator).
    EXPECT_EQ(LargurasAjustadas({{40, 10}, {60, 30}}, true, true, 513, 530, 44), (std::vector<int>{140, 360}));
    // With both flags off neither grid lines nor the indicator are counted, so the spare width is
    // 300 - 100 = 200. The column of weight 1 takes all of it, 40 + 200 = 240, and the one of
    // weight 0 keeps its 60.
    EXPECT_EQ(LargurasAjustadas({{40, 1}, {60, 0}}, false, false, 300, 320, 44), (std::vector<int>{240, 60}));
}

TEST_F(ItensTest, TheTransferCommitmentMustBeAnExpenseGroupsCode) {
    ui::ScriptedDialogs dialogos;
    // Commitment 7991 belongs to group 791 of type D and 7992 to group 792 of type R; 7999 does
    // not exist. The three calls below thus cover an accepted code, one in the wrong kind of group
    // and an unknown one, each failure with its own message.
    admin().execute("insert into orbek_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) values"
                    " (7991, 'Transferência', 791), (7992, 'Receita', 792) on conflict do nothing");
    admin().execute("insert into orbek_ger.grupo_empenho (codigo_grupo_empenho, codigo_objeto_custo, tipo) values"
                    " (791, 1, 'D'), (792, 1, 'R') on conflict do nothing");
    RegistroItens t(kOrdemAcertos);
    EXPECT_TRUE(t.d->ValidaEmpenhoTransferencia("7991"));
    EXPECT_FALSE(t.d->ValidaEmpenhoTransferencia("7992"));
    EXPECT_FALSE(t.d->ValidaEmpenhoTransferencia("7999"));
    // The boxes are compared in the order of the calls. The accepted code must add none, so two
    // texts stand for three calls.
    EXPECT_EQ(dialogos.texts(),
              (QStringList{uItens("ATENÇÃO: O Empenho Transferência não pertence a um Grupo do Tipo 'D'espesa.\rVerique o "
                             "cadastro de Parâmetro Compra de Gado, Aba Geral."),
                           uItens("ATENÇÃO: O Empenho Transferência não Configurado.\rVerique o cadastro de Parâmetro Compra "
                             "de Gado, Aba Geral.")}));
}

TEST_F(ItensTest, SavingIsRefusedWhileTheOrdersTermFormsOutnumberTheSettlementsLines) {
    db::Database& a = admin();
    a.execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) values"
              " (7930, 'A prazo 30', 30, 'PR'), (7960, 'A prazo 60', 60, 'PR') on conflict do nothing");
    // The order now has two term forms, 30 and 60 days at 50 percent each, while the line inserted
    // next gives the settlement only one. That is the case of 2 against 1 from the rule's own
    // test.
    a.execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
              " codigo_forma_pagamento, porcentagem) values (79021, 7902, 7930, 50), (79022, 7902, 7960, 50)");
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
              " valor, situacao_pagamento) values (79121, 7912, 7930, 500, 'C')");
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    std::string recusa;
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        EXPECT_EQ(itens.Q_FormaPagamento.RecordCount(), 1);
        try {
            // The handler is called directly so that its exception reaches this frame and can be
            // kept in recusa. Through the exit button below the same refusal arrives as a message
            // box instead.
            itens.B_GravaClick(nullptr);
        } catch (const std::exception& e) {
            recusa = e.what();
        }
        // "&Sair" (and Esc) is refused the same way and the screen stays open.
        dialogos.clear();
        itens.B_Sair->Click();
        EXPECT_TRUE(itens.isVisible());
        EXPECT_EQ(dialogos.texts().value(0), uItens(kMsgFormaPagamentoDivergente));
        // naTela presses the exit button once more after this function, and the screen has to
        // close then. The line is deleted behind the screen's back, so its query is closed and
        // opened again; otherwise it would still hold the old row.
        a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 79121");
        itens.Q_FormaPagamento.Close();
        itens.Q_FormaPagamento.Open();
    });
    EXPECT_EQ(recusa, kMsgFormaPagamentoDivergente);
    a.execute("delete from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 7902");
}

TEST_F(ItensTest, LeavingWithAPendingAdvanceNeedsAYesAndASavedJustification) {
    db::Database& a = admin();
    a.execute("insert into orbek_fin.banco (codigo_banco) values (790) on conflict do nothing");
    // The advance's title is a paid one: issued ten days ago and settled nine days ago. Order 7902
    // then gets an advance of 300 that refers to it and that no settlement has taken up.
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, origem, valor, data_emissao,"
              " data_baixa) values (79031, 7, 'A', 300, localtimestamp(0)::date - 10, localtimestamp(0)::date - 9)");
    a.execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo,"
              " codigo_banco, valor, sequencial_titulo_pagar) values (79031, 7902, 'COMPRA', 790, 300, 79031)");
    // The justification is read back by settlement number alone, so rows from an earlier run would
    // spoil the comparison at the end.
    a.execute("delete from orbek_pec.log_adiantamento where id_acerto = 7912");
    const QString pergunta =
        uItens("Atenção!\r\nExistem adiantamentos pendentes que não foram incluídos no acerto. Deseja continuar?");
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        // The close rule as the window runs it (the titles' question answered Yes first).
        auto fecha = [&] {
            bool pode = true;
            // The window's close handler receives its answer by reference: pode goes in as true,
            // and a rule that refuses sets it to false. Calling it directly lets the case try
            // several exits without really closing the screen.
            itens.FormCloseQuery(&itens, pode);
            return pode;
        };
        // No: the screen stays, the record in edit.
        dialogos.clear();
        // Answers are used up in the order they are queued: Yes for the question about the titles,
        // then No for the one about the pending advance.
        dialogos.answer(ui::mrYes).answer(ui::mrNo);
        EXPECT_FALSE(fecha());
        EXPECT_TRUE(semPerguntaSaida(dialogos) == QStringList{pergunta}) << dialogos.texts().join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(t.d->Q_Acerto.State(), db::DataSetState::Edit);
        // Yes, then the justification cancelled: still open.
        dialogos.answer(ui::mrYes).answer(ui::mrYes);
        // The justification window opens while fecha is running, so the look-out for it is armed
        // beforehand. The answers queued above only carry the flow as far as that window.
        whenShown(QStringLiteral("F_ItemFaturamentoDetalheJustificativaAdiantamento"),
                  [](QWidget* w) { static_cast<TF_ItemFaturamentoDetalheJustificativaAdiantamento*>(w)->B_Sair->Click(); });
        EXPECT_FALSE(fecha());
        EXPECT_FALSE(itens.gravouJustificativa);
        // Yes and a justification of three characters: the screen may close.
        dialogos.answer(ui::mrYes).answer(ui::mrYes);
        whenShown(QStringLiteral("F_ItemFaturamentoDetalheJustificativaAdiantamento"), [](QWidget* w) {
            auto* j = static_cast<TF_ItemFaturamentoDetalheJustificativaAdiantamento*>(w);
            // Three characters are enough to be accepted, and the same text is read back from the
            // log after the screen has closed.
            j->edtJustificativa->setText(QStringLiteral("ok."));
            j->b_Confirmar->Click();
        });
        EXPECT_TRUE(fecha());
        // Each of the three attempts queued two answers. None left over means that every attempt
        // really asked both questions and no attempt closed early.
        EXPECT_EQ(dialogos.pendingAnswers(), 0);
        // The harness leaves with no advance pending any more.
        a.execute("delete from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = 79031");
    });
    EXPECT_EQ(textoFat("select justificativa from orbek_pec.log_adiantamento where id_acerto = 7912"), "ok.");
    // A closed settlement is never asked, the advance pending again.
    a.execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo,"
              " codigo_banco, valor, sequencial_titulo_pagar) values (79031, 7902, 'COMPRA', 790, 300, 79031)");
    a.execute("update orbek_pec.acerto set encerrado = 1 where id_acerto = 7912");
    // The settlement was closed straight in the database, so the record has to reload its query
    // before it can know; the Locate after it then finds the row with the new flag.
    t.d->AtivaQueryAcerto();
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    dialogos.clear();
    t.naTela(t.d->SpeedButton5, [](TF_ItemFaturamentoDetalhe&) {});
    // Only the question about the advance is ruled out here, because leaving may still ask about
    // the titles.
    EXPECT_FALSE(dialogos.texts().contains(pergunta));
    a.execute("update orbek_pec.acerto set encerrado = 0 where id_acerto = 7912");
    a.execute("delete from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = 79031");
    a.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 79031");
}

TEST_F(ItensTest, ClosingDeletesASettlementWhoseLotsWereAllRemovedThroughTheGuardedDelete) {
    db::Database& a = admin();
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado,"
              " id_propriedade_rural, sequencial_categoria_entrada) values (7915, 7902, 'C', 0, 7951, 511)");
    // The settlement needs a lot when the screen opens, so that losing it happens while the screen
    // is in use. Lot 7902 is also linked to settlement 7912, and the delete further down is
    // limited to 7915, so that other link survives.
    a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (7915, 7902)");
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7915.0)));
    // The last lot goes while the screen is open (as the lot removal would do).
    t.naTela(t.d->SpeedButton5,
             [&](TF_ItemFaturamentoDetalhe&) { a.execute("delete from orbek_pec.acerto_lote where id_acerto = 7915"); });
    // Nothing in the case presses the delete button: leaving the screen is what removes the
    // settlement. The check on the query below makes sure the record's list was brought up to date
    // as well.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_acerto = 7915"), "0");
    EXPECT_FALSE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7915.0)));
    // Settlement 7912 keeps its lot and is never touched by closing.
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    t.naTela(t.d->SpeedButton5, [](TF_ItemFaturamentoDetalhe&) {});
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_acerto = 7912"), "1");
    // The removal on leaving asks for no confirmation; that box would show up in this list.
    EXPECT_TRUE(semPerguntaSaida(dialogos).isEmpty());
}

namespace {

// The fund procedures write their names to a log in the order they run (their values do not matter
// here); settlement 7912 gets a note with its entry note.
void fundosComRegistro() {
    // The table and the procedures are set up once and stay for the rest of the process. Clearing
    // the log, further down, happens on every call, so a case calls this function again whenever
    // it wants to record from an empty log.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("create table if not exists orbek_pec.registro_fundos_teste (n serial, nome varchar(30))");
        a.execute("grant all on orbek_pec.registro_fundos_teste to public");
        // A serial column draws its number from a sequence, and PostgreSQL checks that privilege
        // separately from the table's. The procedures run with the caller's rights, so without
        // this grant their insert would fail for the application's login.
        a.execute("grant all on sequence orbek_pec.registro_fundos_teste_n_seq to public");
        // Each procedure is replaced by one that logs its own name and computes nothing. The names
        // come from this fixed list, so they can be joined into the SQL text directly.
        for (const char* p : {"calcular_fundepec", "calcular_fundeinfra", "calcular_fundesa", "desfazer_fundepec",
                              "desfazer_fundeinfra", "desfazer_fundesa"})
            a.execute(std::string("create or replace procedure pkg_acerto.") + p +
                      "(p_id_acerto double precision, p_codigo_empresa double precision) language sql as $$"
                      " insert into orbek_pec.registro_fundos_teste (nome) values ('" + p + "') $$");
        return true;
    }();
    (void)feito;
    admin().execute("delete from orbek_pec.registro_fundos_teste");
}

std::string fundosRegistrados() {
    // The names are joined in the order of the serial, which is the order of the calls. string_agg
    // gives null for an empty log, and coalesce turns that into an empty string, so that "nothing
    // ran" can be compared like any other result.
    return textoFat("select coalesce(string_agg(nome, ',' order by n), '') from orbek_pec.registro_fundos_teste");
}

// Writes the link between settlement and note anew each time and keeps the two notes it refers to,
// so it can be called again after a case has deleted the link. The value of 1,000 is the base from
// which the TFSA case gets its 20.
void notaDoAcerto7912() {
    db::Database& a = admin();
    a.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 79121");
    a.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (79121, 'D') on conflict do nothing");
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, valor_total)"
              " values (79121, 7, 79121, 1000) on conflict do nothing");
    a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, numero_nota, serie,"
              " especie, valor, sequencial_nota_entrada) values (79121, 7912, 'P', 12, '1', 'NFe', 1000, 79121)");
}

} // namespace

TEST_F(ItensTest, DeletingANoteUndoesAndRecomputesTheFundsInTheirOrder) {
    fundosComRegistro();
    notaDoAcerto7912();
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    for (const bool fundesa : {false, true}) {
        admin().execute("update orbek_pec.parametros set fundesa_calcular = $1 where codigo_empresa = 7",
                        {fundesa ? 1.0 : 0.0});
        // The round before deleted the note, so it is written again, and this has to happen before
        // the screen opens and loads its notes. The log is cleared for the same reason: each round
        // compares only its own calls.
        notaDoAcerto7912();
        fundosComRegistro();
        t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
            // A failed ASSERT inside this lambda returns from the lambda only. naTela then still
            // presses the exit button, so the screen closes and the case goes on.
            ASSERT_FALSE(itens.Q_AcertoNotaFiscal.IsEmpty());
            itens.SpeedButton19->Click();
            EXPECT_TRUE(itens.Q_AcertoNotaFiscal.IsEmpty());
        });
        // The undo and the computation follow different orders: undo takes fundepec, fundesa,
        // fundeinfra, computation fundepec, fundeinfra, fundesa. The company's switch governs only
        // the last computation; fundesa is undone even when the switch is off.
        EXPECT_EQ(fundosRegistrados(),
                  std::string("desfazer_fundepec,desfazer_fundesa,desfazer_fundeinfra,calcular_fundepec,calcular_fundeinfra") +
                      (fundesa ? ",calcular_fundesa" : ""));
    }
    EXPECT_TRUE(semPerguntaSaida(dialogos).isEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
    admin().execute("update orbek_pec.parametros set fundesa_calcular = 0 where codigo_empresa = 7");
}

TEST_F(ItensTest, FundesaIsNotComputedWithoutLotsNorTheHeaderReloaded) {
    fundosComRegistro();
    // Settlement 7914 is used because it has no lots. An earlier case may have deleted it, and
    // this call writes it again.
    dependentesAcerto7914();
    admin().execute("update orbek_pec.parametros set fundesa_calcular = 1 where codigo_empresa = 7");
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7914.0)));
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        ASSERT_TRUE(itens.Q_LotesAbatidos.IsEmpty());
        // The counter belongs to the session that the screen works on, so the difference covers
        // exactly what CalculaFundesa sent. A second statement would mean that the header was read
        // again for nothing.
        const long long antes = sessao().statementCount();
        itens.CalculaFundesa();
        EXPECT_EQ(fundosRegistrados(), "");
        // One read of the company's switch, no reload of the header.
        EXPECT_LE(sessao().statementCount() - antes, 1);
        // The undo does not look at the lots: it runs here with none, while the computation above
        // stayed silent.
        itens.DesfazFundesa();
        EXPECT_EQ(fundosRegistrados(), "desfazer_fundesa");
    });
    admin().execute("update orbek_pec.parametros set fundesa_calcular = 0 where codigo_empresa = 7");
}

TEST_F(ItensTest, CtrlF12AloneTogglesTheFundepecButton) {
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        ASSERT_TRUE(itens.btnFundepec->isHidden());
        // The handler is called directly, so the outcome does not depend on which widget has the
        // focus. The key is a fresh variable on each call, so nothing done to it in one press can
        // reach the next.
        const auto tecla = [&](Qt::KeyboardModifiers m) {
            int k = Qt::Key_F12;
            itens.OnKeyDown(&itens, k, m);
        };
        // The modifiers have to be Control and nothing else; with Shift added the press is
        // ignored. Afterwards each plain Ctrl+F12 changes visibility and the enabled state
        // together, so a hidden button is also a disabled one.
        tecla(Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(itens.btnFundepec->isHidden());
        tecla(Qt::ControlModifier);
        EXPECT_FALSE(itens.btnFundepec->isHidden());
        EXPECT_TRUE(itens.btnFundepec->isEnabled());
        tecla(Qt::ControlModifier);
        EXPECT_TRUE(itens.btnFundepec->isHidden());
        EXPECT_FALSE(itens.btnFundepec->isEnabled());
    });
}

TEST_F(ItensTest, TheTfsaDiscountDisablesEditingButLeavesTheSettlementOpen) {
    fundosComRegistro();
    notaDoAcerto7912();
    admin().execute("insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) values (792, 'TFSA', 'D')"
                    " on conflict do nothing");
    // Rate and occurrence code both come from the company's parameters. At 2 percent a note of
    // 1,000 gives a discount of 20, booked as an occurrence under code 792.
    admin().execute("update orbek_pec.parametros set aliquota_tfsa = 2, codigo_ocorrencia_tfsa = 792 where codigo_empresa = 7");
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        // The caption shows which of the two actions comes next, so it is set here to start from
        // the computing side. The first click turns it to "Desfazer" and the second turns it back.
        itens.B_CalcularTFSA->setText(uItens("Calcular &TFSA"));
        dialogos.answer(ui::mrYes);
        itens.B_CalcularTFSA->Click();
        EXPECT_EQ(itens.B_CalcularTFSA->text(), uItens("Desfazer &TFSA"));
        EXPECT_TRUE(itens.B_CalcularTFSA->isEnabled());
        // With the discount in place the note and lot buttons checked here are off, while the TFSA
        // button itself stays on, since it is the way back. The closed flag in the database
        // remains 0, so this is a lock of the screen and not a closed settlement.
        for (ui::SpeedButton* b : {itens.SpeedButton17, itens.SpeedButton19, itens.SpeedButton4, itens.SpeedButton13})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(textoFat("select nvl(encerrado, 0) from orbek_pec.acerto where id_acerto = 7912"), "0");
        // The occurrence is looked up by the note it was computed from and reads origin A with
        // value 20, that is 1,000 * 2 / 100. The undo has to remove this same row.
        EXPECT_EQ(textoFat("select origem || '/' || valor from orbek_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 79121"),
                  "A/20");
        dialogos.answer(ui::mrYes);
        itens.B_CalcularTFSA->Click();
        EXPECT_EQ(itens.B_CalcularTFSA->text(), uItens("Calcular &TFSA"));
        EXPECT_TRUE(itens.SpeedButton17->isEnabled());
        EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 79121"), "0");
    });
    // Later cases expect settlement 7912 without a note, so the link is taken away again.
    admin().execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 79121");
}

namespace {

// A valid NF-e key of 12345678000195 (state 51, December 2026, model 55, series 1, number 1234).
const std::string kChaveItens = "51261212345678000195550010000012341123456789";

// Order 7902's producer note as an electronic note of property 7951 (state 51), species "XX" so a
// write-back shows.
void notaProdutor7902(const char* cnpjPropriedade) {
    db::Database& a = admin();
    // The state may already exist without its code, so a conflict updates the row instead of
    // skipping it. The code has to match the state at the start of the access key.
    a.execute("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('MT', 'Mato Grosso', 51)"
              " on conflict (uf) do update set codigo_orgao_sefaz = 51");
    a.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (7902, 'Cuiabá', 'MT') on conflict do nothing");
    a.execute("insert into orbek_fin.cep (cep, codigo_cidade) values ('78000-790', 7902) on conflict do nothing");
    // The property has no state of its own here: it is reached through the postal code to the city
    // and from there to the state. The CNPJ is the part the caller varies, to make it differ from
    // the one in the key.
    a.execute("update orbek_pec.propriedade_rural set cep = '78000-790', cnpj_propriedade = $1 where id_propriedade_rural = 7951",
              {std::string(cnpjPropriedade)});
    // Number 1234, series 1 and a date in December 2026 agree with what the key says, so the
    // taxpayer's CNPJ is the only thing left that can disagree. Clearing id_acerto makes the note
    // free to be chosen.
    a.execute("update orbek_pec.nota_fiscal_produtor set modelo_documento_fiscal = 5, chave_acesso = $1, especie = 'XX',"
              " serie = '1', numero_nota_fiscal_produtor = 1234, valor_total = 1000,"
              " data_emissao = '2026-12-10', data_entrada = '2026-12-11', complemento = 0,"
              " id_acerto = null where id_ordem_compra_gado = 7902",
              {kChaveItens});
    a.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto = 7912");
}

// Chooses order 7902's producer note in the lookup once it opens.
void escolheNotaProdutor() {
    // The choice is deferred because the click that opens the lookup does not come back until the
    // lookup is closed. This therefore has to be called before that click, not after it.
    later([] {
        F_PesquisaGlobal5->Query.Locate("ID", db::Value(7902.0));
        F_PesquisaGlobal5->B_OK->Click();
    });
}

} // namespace

TEST_F(ItensTest, TheNotesDialogFollowsTheTypeAndModelAndSavesAProducerNoteInOneGo) {
    notaProdutor7902("00.000.000/0001-91");
    // The lookup is a global form shared by the suites: it is created only when nobody has done so
    // yet, and it is left in place afterwards.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    ui::ScriptedDialogs dialogos;
    RegistroItens t(kOrdemAcertos);
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(7912.0)));
    bool visto = false;
    t.naTela(t.d->SpeedButton5, [&](TF_ItemFaturamentoDetalhe& itens) {
        ASSERT_FALSE(itens.Q_LotesAbatidos.IsEmpty());
        // The look-out is armed here but fires during the click on SpeedButton17 further down.
        // Everything in this lambda thus runs inside the notes dialog, which is itself inside the
        // items screen.
        whenShown(QStringLiteral("F_ItemFaturamentoDetalheNotasFiscais"), [&](QWidget* w) {
            visto = true;
            auto& dlg = *static_cast<TF_ItemFaturamentoDetalheNotasFiscais*>(w);
            db::Query& n = itens.Q_AcertoNotaFiscal;
            EXPECT_EQ(n.FieldByName("TIPO_NOTA").asString(), "J");

            // The producer note of model 5 brings its key; model 4 gives "NFP" and no key, 6 "NF".
            escolheNotaProdutor();
            dlg.b_NumeroNota->Click();
            EXPECT_EQ(n.FieldByName("ID_NOTA_FISCAL_PRODUTOR").asFloat(), 7902);
            EXPECT_EQ(n.FieldByName("NUMERO_NOTA").asFloat(), 1234);
            struct Caso {
                double Modelo;
                const char* Especie;
                const char* Chave;
            };
            // Model 5 comes last on purpose. Models 4 and 6 empty the key, so finding it again
            // under model 5 shows that it is fetched from the chosen producer note and not merely
            // left in the field. The dialog also ends in the state the later steps need.
            for (const Caso& c : {Caso{4, "NFP", ""}, Caso{6, "NF", ""}, Caso{5, "NFe", kChaveItens.c_str()}}) {
                n.FieldByName("MODELO_DOCUMENTO_FISCAL").setAsFloat(c.Modelo);
                dlg.DBLookupComboBox1CloseUp(dlg.DBLookupComboBox1);
                EXPECT_EQ(n.FieldByName("ESPECIE").asString(), c.Especie) << c.Modelo;
                EXPECT_EQ(n.FieldByName("CHAVE_ACESSO").asString(), c.Chave) << c.Modelo;
                EXPECT_EQ(dlg.pnlChaveAcesso->isHidden(), c.Modelo != 5) << c.Modelo;
            }

            // An own note: model 5, "NFe", number and series from the entry-note numbering.
            n.FieldByName("TIPO_NOTA").setAsString("P");
            // Changing the field from code does not run the radio group's click handler, so it is
            // called by hand, as was done for the model above.
            dlg.cxDBRadioTipoNotaClick(dlg.cxDBRadioTipoNota);
            EXPECT_EQ(n.FieldByName("MODELO_DOCUMENTO_FISCAL").asFloat(), 5);
            EXPECT_EQ(n.FieldByName("ESPECIE").asString(), "NFe");
            // The number comes from a running sequence, so only its being positive can be
            // expected. Number and series are disabled because the numbering supplies them.
            EXPECT_GT(n.FieldByName("NUMERO_NOTA").asFloat(), 0);
            EXPECT_FALSE(dlg.DBEditNumero->isEnabled());
            EXPECT_FALSE(dlg.DBEditSerie->isEnabled());

            // Back to the producer note: its key names another taxpayer than the property.
            n.FieldByName("TIPO_NOTA").setAsString("J");
            // The own note overwrote the number and the species, so going back to type J is
            // followed by choosing the producer note again.
            dlg.cxDBRadioTipoNotaClick(dlg.cxDBRadioTipoNota);
            escolheNotaProdutor();
            dlg.b_NumeroNota->Click();
            try {
                dlg.B_Grava->Click();
                ADD_FAILURE() << "a key of another taxpayer was saved";
            } catch (const Refusal& r) {
                // The property's CNPJ was stored with punctuation, yet the message shows
                // 00000000000191. Both sides are therefore reduced to digits before they are
                // compared, and formatting alone cannot cause a refusal.
                EXPECT_EQ(std::string(r.what()),
                          "O CNPJ: 12345678000195 informado na chave de acesso diverge do CNPJ/CPF cadastrado na "
                          "Propriedade rural ou Entidade: 00000000000191 !");
            }
            // The refused save wrote nothing back to the producer note.
            EXPECT_EQ(textoFat("select especie from orbek_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 7902"),
                      "XX");
            EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_nota_fiscal where id_acerto = 7912"), "0");

            // The dialog stays open after the refusal, and the second save succeeds with nothing
            // changed on the screen. The property's CNPJ must therefore be read again at each
            // save.
            admin().execute("update orbek_pec.propriedade_rural set cnpj_propriedade = '12345678000195'"
                            " where id_propriedade_rural = 7951");
            dlg.B_Grava->Click();  // saves and closes
        });
        itens.SpeedButton17->Click();
        // The note is listed with its entry note and selected.
        ASSERT_FALSE(itens.Q_AcertoNotaFiscal.IsEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(itens.Q_AcertoNotaFiscal.FieldByName("TIPO_NOTA_DESCRICAO").asString(), "Terceiro");
        EXPECT_EQ(itens.Q_AcertoNotaFiscal.FieldByName("SITUACAO").asString(), "Digitação");
    });
    EXPECT_TRUE(visto) << dialogos.texts().join(QStringLiteral("|")).toStdString();
    // The species went from XX to NFe, which shows that the accepted save wrote the dialog's
    // values back to the producer note.
    EXPECT_EQ(textoFat("select especie || '/' || modelo_documento_fiscal || '/' || chave_acesso"
                       "  from orbek_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 7902"),
              "NFe/5/" + kChaveItens);
    // The join counts the link only if its entry note exists and carries number 1234, so link and
    // entry note are proved together. A count of 1 also shows that the refused attempt left no
    // second row.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_nota_fiscal anf"
                       "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                       " where anf.id_acerto = 7912 and anf.tipo_nota = 'J' and ne.nota_entrada = 1234"),
              "1");
    admin().execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto = 7912");
    admin().execute("update orbek_pec.propriedade_rural set cep = null, cnpj_propriedade = null where id_propriedade_rural = 7951");
}
