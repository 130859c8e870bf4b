// The manager screen's EPEC watch, its mode box, its resolve facade's mode rule, the EPEC
// contingency screen's run and counters, and the invoicing undo's webhook, against the manager
// played on the loopback server and the test's database.
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_contingencia_epec.h"

#include "edoc/manager/servicos_gerenciador.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Purchase order shared by the whole suite: SetUp hangs a settlement on it, nota() hangs notes on
// that settlement, and the tests open the screen through prepararOrdemCompra with this number. A
// test adds at least one note before it opens the screen this way.
constexpr double kOrdemEPEC = 122001;

} // namespace

// Holds the played manager, its scripted NFe answers and the shared database. A test usually
// inserts its notes, opens the screen, clears what opening left behind in dialogs or recorded
// requests, and then compares exact lists. Rows are not deleted one by one: the rollback in
// TearDown takes them away.
struct EpecEDocTest : ::testing::Test {
    FakeManager manager;
    // Built from a reference to manager, so it has to stay declared after it: members are
    // initialised in declaration order.
    ManagerNFeSimulado nfe{manager};
    net::Settings http;
    db::Database& banco = bancoCompartilhado();

    void SetUp() override {
        http = preparaManagerTeste(banco, manager,
                                   ", ativa_controle_epec = 1, controle_epec_intervalo = 5, edoc_motivos_contingencia = 'Sefaz fora'");
        // Notes already in the database in form 4 and situation P would enter the banner's and the
        // contingency screen's counts. Moving them to A makes those counts start at zero, so a
        // test can expect exactly the notes it inserts.
        banco.execute("update orbek_nfe.nota_fiscal set situacao = 'A' where situacao = 'P' and forma_emissao = 4");
        // The date is worked out by the database from its own current_date, 200 days ahead, so the
        // mode answer stays in the future on whatever day the suite runs.
        manager.responde("/ManagerAPIWeb/nfe/modo",
                         valorTeste(banco.execute("select to_char(current_date + 200, 'DD/MM/YYYY') || ' 08:30:00'")));
        // nota() links its notes to this settlement by the literal 122001, so the id here and the
        // one there must change together.
        banco.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (122001, $1, 1)",
                      {db::Value(kOrdemEPEC)});
    }
    void TearDown() override {
        // Several tests alter rows they did not insert, such as title 12501 and the parameters of
        // company 1; the rollback also restores those for the next test on the shared connection.
        if (banco.InTransaction()) banco.Rollback();
    }
    // A settlement note of the order (so the screen opens on it) with its key.
    std::string nota(double id, long long numero, const char* situacao, int forma = 1, const char* modelo = "55") {
        // The key is built from the same number, form and model that go into the columns below, so
        // what the key says and what the row says cannot differ.
        const std::string chave = chaveNFeTeste(numero, forma, modelo);
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total, chave_acesso, forma_emissao, modelo) values ($1, $2, $3, 1, 'E', 100, $4, $5, $6)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(static_cast<double>(numero)), db::Value(chave),
                       db::Value(static_cast<double>(forma)), db::Value(std::string(modelo))});
        // The one id serves as the key of the fiscal note, the entry note and the settlement link,
        // so a test must pick an id that is free in all three tables.
        banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada)"
                      " values ($1, 1, $1, $2)",
                      {db::Value(id), db::Value(static_cast<double>(numero))});
        banco.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, tipo_nota)"
                      " values ($1, 122001, $1, 'F')",
                      {db::Value(id)});
        // Callers that script the manager need the key, since situacaoAtual sets an answer by it;
        // the others ignore it.
        return chave;
    }
    // Only creates the screen; its list is filled by the prepararOrdemCompra or prepararRomaneio
    // call that follows. Each test that opens one ends with Free().
    ui::FormRef<TF_eDoc> tela() { return ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http)); }
};

TEST_F(EpecEDocTest, TheBannerCountsTheCompanysEpecNotesInProcessing) {
    // An authorised note gives the screen something to open on without adding to the pending
    // count.
    nota(122901, 7901, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    t->TrataIndicadoresContingencia(t->formaEmissaoSelecionada());
    // isVisibleTo asks whether the panel would show if the form were shown. Plain isVisible would
    // be false here in any case, because the form itself is never displayed.
    EXPECT_FALSE(t->pnlAlerta->isVisibleTo(t.data()));
    EXPECT_FALSE(t->pnlAlerta->isEnabled());
    nota(122902, 7902, "P", 4);
    nota(122903, 7903, "P", 4);
    nota(122904, 7904, "P", 4);
    nota(122905, 7905, "P", 4, "65");  // a consumer note is not counted
    nota(122906, 7906, "P", 1);        // nor one in the normal form
    // In EPEC mode the banner is not refreshed.
    t->TrataIndicadoresContingencia(TFormaEmissao{4, "EPEC"});
    // Three notes are pending by now, yet the panel is still hidden: this is what shows that the
    // call in EPEC mode skipped the refresh.
    EXPECT_FALSE(t->pnlAlerta->isVisibleTo(t.data()));
    // The timer's handler is called directly, so the test does not wait for the interval. Of the
    // five notes just added, 7905 falls out by model and 7906 by form, which leaves 3.
    t->TimerStandByTimer();
    EXPECT_EQ(t->lblTextoDocumentosPendentes->text(),
              QString::fromUtf8("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
    EXPECT_TRUE(t->pnlAlerta->isVisibleTo(t.data()));
    EXPECT_TRUE(t->pnlAlerta->isEnabled());
    t->HabilitarControleContingenciaEPEC(true);
    // SetUp's interval of 5 is in minutes and the timer's in milliseconds: 5 x 60 x 1000 = 300000.
    EXPECT_EQ(t->TimerStandBy->interval(), 300000);
    EXPECT_TRUE(t->TimerStandBy->isActive());
    t->Free();
}

TEST_F(EpecEDocTest, AZeroIntervalStopsTheWatchAfterItsWarning) {
    nota(122911, 7911, "A");
    // Replaces the 5 minutes set by SetUp, before the screen is created.
    banco.execute("update orbek_nfe.parametros set controle_epec_intervalo = 0 where codigo_empresa = 1");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    // Drops anything opening the screen may have shown, so the exact comparison below covers only
    // the warning of the direct call.
    dialogos.clear();
    // The warning is followed by SilentAbort, which stops the caller without a message of its own;
    // the timer must not be left running behind it.
    EXPECT_THROW(t->HabilitarControleContingenciaEPEC(true), SilentAbort);
    EXPECT_FALSE(t->TimerStandBy->isActive());
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(kMsgIntervaloEPEC)});
    t->Free();
}

TEST_F(EpecEDocTest, AModeItemIsMarkedDisabledOnce) {
    nota(122921, 7921, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    t->desabilitarItemModo(t->comboModo, 1, true);
    EXPECT_EQ(t->comboModo->itemText(1), QStringLiteral("FS-DA")) << "FS-DA permitted: nothing is marked";
    t->setPermiteContingenciaFSDA(false);
    t->desabilitarItemModo(t->comboModo, 1, true);
    // The repeated call is the point: the suffix must not be appended a second time to an item
    // that already carries it.
    t->desabilitarItemModo(t->comboModo, 1, true);
    t->desabilitarItemModo(t->comboModo, 9, true);  // past the items: nothing
    EXPECT_EQ(t->comboModo->itemText(1), QStringLiteral("FS-DA (Desabilitado)"));
    EXPECT_EQ(t->comboModo->itemText(0), QStringLiteral("Normal"));
    t->Free();
}

TEST_F(EpecEDocTest, TheResolveRunsOnlyInTheNormalMode) {
    nota(122931, 7931, "P");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    // The test adds this item itself at the end of the box, which is why the loop reaches it
    // through count() - 1.
    t->comboModo->addItem(QStringLiteral("SVC-AN"));
    for (int item : {t->comboModo->count() - 1, 3}) {  // SVC-AN, EPEC
        {
            // Changing the item would otherwise emit the box's signals and could start a mode
            // change of its own. The inner braces end the blocker before the resolve is called, so
            // that call runs with signals working as usual.
            const QSignalBlocker b(t->comboModo);
            t->comboModo->setItemIndex(item);
        }
        dialogos.clear();
        // Forgets the requests made so far, so the empty list below proves that the refused
        // resolve itself sent nothing to the manager.
        manager.esquece();
        t->resolverNFeFacade(t->selecionarNFe());
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(kMsgResolveSomenteNormal)});
        EXPECT_TRUE(manager.requisicoes().empty());
        EXPECT_EQ(valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = 122931")), "P");
    }
    t->Free();
}

TEST_F(EpecEDocTest, TheContingencyScreensRunKeepsItsNotesAndItsCounterWithinTheTotal) {
    nota(122941, 7941, "A");
    const std::string a = nota(122942, 7942, "P", 4);
    const std::string b = nota(122943, 7943, "P", 4);
    nota(122944, 7944, "P", 4);
    // The default Documento answers as authorised, as the counters and the progress text below
    // show. Note 7944 gets no scripted answer because the run leaves it out.
    nfe.situacaoAtual(a, ManagerNFeSimulado::Documento{});
    nfe.situacaoAtual(b, ManagerNFeSimulado::Documento{});
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    // From here on the name tela is this pointer and hides the fixture's method, so the manager
    // screen had to be opened first. The contingency screen receives that screen as its second
    // argument and is freed before it.
    auto* tela = ui::create<TF_eDocContingenciaEPEC>(nullptr, t.data());
    TF_eDocContingenciaEPEC& epec = *tela;
    epec.b_localizaClick(nullptr);
    // Only the three notes in situation P and form 4 are listed; the authorised 122941, used to
    // open the manager screen, is not.
    ASSERT_EQ(epec.Q_Nota.RecordCount(), 3);
    EXPECT_EQ(epec.lblTransmQTD->text(), QStringLiteral("0 / 3"));
    // Before the run, every listed note not yet authorised counts here, so the number starts at
    // the full 3 and falls as notes are authorised.
    EXPECT_EQ(epec.lblErrosQTD->text(), QStringLiteral("3"));
    // The third note is left out of the run.
    ASSERT_TRUE(epec.Q_Nota.Locate("ID_NOTA_FISCAL", db::Value(122944.0)));
    // The selection is an ordinary field of the dataset: it has to be posted before the run for
    // the unmarked note to be skipped.
    epec.Q_Nota.Edit();
    epec.Q_Nota.FieldByName("SEL").setAsFloat(0);
    epec.Q_Nota.Post();
    epec.B_GravaClick(nullptr);
    EXPECT_FALSE(epec.vEnviandoSefaz);
    EXPECT_TRUE(epec.B_Grava->isEnabled());
    const QStringList partes = epec.lblTransmQTD->text().split(QStringLiteral(" / "));
    // An assertion that ends the test, because the next lines index both parts of the text.
    ASSERT_EQ(partes.size(), 2);
    EXPECT_LE(partes[0].toInt(), partes[1].toInt());
    EXPECT_EQ(partes[1], QStringLiteral("3"));
    // Authorised now, both stay listed (processed in this screen); the one left out was not asked.
    EXPECT_EQ(epec.lblAutorizadosQTD->text(), QStringLiteral("2"));
    // The total stays 3 with 2 authorised, so the note left out is the 1 that remains.
    EXPECT_EQ(epec.lblErrosQTD->text(), QStringLiteral("1"));
    EXPECT_EQ(valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = 122944")), "P");
    const QString progresso = epec.RichProgresso->toPlainText();
    EXPECT_TRUE(progresso.startsWith(QStringLiteral("Aguarde o processamento em vermelho")));
    EXPECT_TRUE(progresso.contains(QStringLiteral("NFe: 7942 : Autorizado o uso da NF-e"))) << progresso.toStdString();
    EXPECT_TRUE(progresso.trimmed().endsWith(QString::fromUtf8("Processo Concluído"))) << progresso.toStdString();
    tela->Free();
    t->Free();
}

TEST_F(EpecEDocTest, ARegeneratedNoteKeepsItsItemsOrIsRefusedWhole) {
    nota(122951, 7951, "P", 4);
    // Origin ES together with sequencial_nota points the regeneration at the entry note that
    // nota() created under the same id, whose items are inserted next.
    banco.execute("update orbek_nfe.nota_fiscal set origem = 'ES', sequencial_nota = 122951 where id_nota_fiscal = 122951");
    banco.execute("insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade)"
                  " values (1229511, 122951, 4711, 3), (1229512, 122951, 4712, 5)");
    RegerarNotaEletronica(122951);
    RegerarNotaEletronica(122951);  // twice: the same items, refreshed
    EXPECT_EQ(valorTeste(banco.execute("select string_agg(codigo_produto || 'x' || quantidade, ',' order by sequencial_item)"
                                      "  from orbek_nfe.item_nota where id_nota_fiscal = 122951")),
              "4711x3,4712x5");
    // Regeneration must leave the replication mode at 0 when it returns; the same is checked after
    // the refusal at the end, so a failure must not leave it switched either.
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
    // An outgoing note's product items: by weight, or by units for unit type "U".
    nota(122952, 7952, "P", 4);
    banco.execute("update orbek_nfe.nota_fiscal set origem = 'F', sequencial_nota = 122952 where id_nota_fiscal = 122952");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida)"
                  " values (122952, 122952, 1, 7952)");
    banco.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto) values (122952, 'P122952')");
    banco.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                  " quantidade, peso, tipo_unidade_medida) values (1229521, 122952, 122952, 2, 48.5, 'P'),"
                  " (1229522, 122952, 122952, 3, 70, 'U')");
    RegerarNotaEletronica(122952);
    // The first item has quantity 2 and weight 48.5 with type P, giving 48.5; the second has
    // quantity 3 and weight 70 with type U, giving 3.
    EXPECT_EQ(valorTeste(banco.execute("select string_agg(origem_item || ':' || codigo_produto || 'x' || quantidade, ','"
                                      " order by sequencial_item) from orbek_nfe.item_nota where id_nota_fiscal = 122952")),
              "F:P122952x48.5,F:P122952x3");
    // The return items of an outgoing devolution are not in this database: refused before the note is touched.
    nota(122953, 7953, "P", 4);
    banco.execute("update orbek_nfe.nota_fiscal set origem = 'DE', sequencial_nota = 122953 where id_nota_fiscal = 122953");
    try {
        RegerarNotaEletronica(122953);
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // the regeneration throws.
        FAIL() << "regenerated";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ainda não está disponível nesta versão"), std::string::npos) << e.what();
    }
    // PostgreSQL rejects further statements in a transaction after an SQL error, so the refusal
    // has to come without one for the caller to go on.
    EXPECT_FALSE(banco.InFailedTransaction());
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
}

TEST_F(EpecEDocTest, TheWebhookRefusalStopsTheUndoOnlyForALoadingListWithQualifyingItems) {
    // Two loading lists are built alike except for the order item: 122961 reaches a product, its
    // material and item type 04 through the product account, while 122962 has a null account. Both
    // have a lot row, so that row is not what tells them apart.
    banco.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, codigo_material) values (122961, 'P122961', 122961)");
    banco.execute("insert into orbek_fis.tipo_item_efd (id_tipo_item_efd, codigo) values (122961, '04')");
    banco.execute("insert into orbek_mat.material (codigo_material, descricao, id_tipo_item_efd) values (122961, 'Boi', 122961)");
    banco.execute("insert into orbek_ven.conta_corrente_produto (id_conta_corrente_produto, sequencial_produto) values (122961, 122961)");
    banco.execute("insert into orbek_ven.pedido (sequencial_pedido, sequencial_romaneio) values (122961, 122961), (122962, 122962)");
    banco.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, id_conta_corrente_produto)"
                  " values (122961, 122961, 122961), (122962, 122962, null)");
    banco.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido) values (122961, 122961), (122962, 122962)");
    EXPECT_TRUE(RomaneioComItensPedido(122961));
    EXPECT_FALSE(RomaneioComItensPedido(122962));
    // The resource off: nothing happens.
    EXPECT_NO_THROW(enviarWebhookReclassificacao("122961", "D"));
    // Registering the integration and its resource is all that changes: the call for 122961 that
    // passed quietly above now throws. The .invalid ending is reserved and never names a real
    // host.
    banco.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url) values (122961, 'MarvolenWebhooks', 'https://wh.invalid')");
    banco.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)"
                  " values (122961, 122961, 'Reclassificacao', 'wh/reclass')");
    EXPECT_NO_THROW(enviarWebhookReclassificacao("122962", "D"));  // no qualifying items
    // A text that is not a number ends quietly as well, even with the resource registered.
    EXPECT_NO_THROW(enviarWebhookReclassificacao("não é número", "D"));
    try {
        enviarWebhookReclassificacao("122961", "D");
        FAIL() << "the undo would go on";
    } catch (const std::exception& e) {
        // The whole text is compared, including the carriage return between the prefix and the
        // reason.
        EXPECT_EQ(std::string(e.what()), std::string("Erro ao comunicar com o WebHooks \r") + kMsgWebhookIndisponivel);
    }
}

// The boleto web-service hand-off's queries on the loading-list page: the notes of the lists (and
// of the lists loaded under them), their open collection titles with the boleto run's columns, the
// account's observation and the titles asked for; the keys they fill.
TEST_F(EpecEDocTest, TheBoletoHandOffQueriesFollowTheLoadingListsNotes) {
    banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                  " values (12501, 25001)");
    banco.execute("update orbek_fin.titulo_receber set id_integracao_plugboleto = 'plug-12501' where sequencial_titulo_receber = 12501");
    banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio) values (25001), (122971) on conflict do nothing");
    // Key 14 will hold only 25001, so note 122971 can be found only through this master link.
    banco.execute("update orbek_ven.romaneio set sequencial_romaneio_mestre = 25001 where sequencial_romaneio = 122971");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_romaneio)"
                  " values (122971, 1, 122971, 122971)");
    // Clears whatever the key held, so the page opens on list 25001 alone.
    banco.execute("delete from orbek.clausula_in where chave = 14");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (14, 25001)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio());
    t->reabrirNotasPlugBoleto();
    std::vector<double> notas;
    for (t->Q_NotasPlugBoleto.First(); !t->Q_NotasPlugBoleto.Eof(); t->Q_NotasPlugBoleto.Next())
        notas.push_back(t->Q_NotasPlugBoleto.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    // Vectors compare in order, so this also requires the notes in ascending sequence.
    EXPECT_EQ(notas, (std::vector<double>{25001, 25002, 122971}));
    t->reabrirParametrosPlugBoleto();
    // Beside it, the demo's two duplicates of note 25001 on the Itaú collection.
    ASSERT_EQ(t->Q_ParametrosPlugBoleto.RecordCount(), 3);
    ASSERT_TRUE(t->Q_ParametrosPlugBoleto.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(12501.0)));
    EXPECT_EQ(t->Q_ParametrosPlugBoleto.FieldByName("ID_INTEGRACAO_PLUGBOLETO").asString(), "plug-12501");
    EXPECT_EQ(t->Q_ParametrosPlugBoleto.FieldByName("SACADOENDERECOPAIS").asString(), "Brasil");
    EXPECT_EQ(t->Q_ParametrosPlugBoleto.FieldByName("VALOR").asFloat(), 1000);
    EXPECT_NE(t->Q_ParametrosPlugBoleto.SQL().Text().find("/*PRG# 9070*/"), std::string::npos);
    // The parameters query is limited by the note numbers left under key 9. The cast to bigint
    // drops any decimals, so the joined text compares exactly.
    EXPECT_EQ(valorTeste(banco.execute("select string_agg(numero::bigint::text, ',' order by numero) from orbek.clausula_in where chave = 9")),
              "25001,25002,122971");
    t->Q_Obs_Bancos.Open();
    EXPECT_TRUE(t->Q_Obs_Bancos.FindField("OBSERVACAO_BOLETO"));
    t->Q_SolicitaPlugBoleto.Open();
    ASSERT_EQ(t->Q_SolicitaPlugBoleto.RecordCount(), 3);
    ASSERT_TRUE(t->Q_SolicitaPlugBoleto.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(12501.0)));
    EXPECT_EQ(t->Q_SolicitaPlugBoleto.FieldByName("VALOR").asFloat(), 1000);
    t->fecharConsultasPlugBoleto();
    EXPECT_FALSE(t->Q_ParametrosPlugBoleto.Active());
    t->Free();
}

// The title's our-number for the web service: a title keeps the number it has, a title without one
// draws the next of its account, a range that ran out is a red line and nothing else is taken back.
TEST_F(EpecEDocTest, TheOurNumberIsKeptDrawnOrRefusedInRed) {
    nota(122981, 7981, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    // Reads the column afresh at every call; a null comes back as the text "<null>", which the
    // comparisons below rely on.
    const auto numero = [&] {
        return valorTeste(banco.execute("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 12501"));
    };
    EXPECT_TRUE(t->gerarNossoNumero(12501));
    EXPECT_EQ(numero(), "12345670000012501");
    banco.execute("update orbek_fin.titulo_receber set numero_titulo_banco = null where sequencial_titulo_receber = 12501");
    EXPECT_TRUE(t->gerarNossoNumero(12501));
    const std::string novo = numero();
    EXPECT_NE(novo, "<null>");
    // Now that the title has a number again, a repeated call must return it unchanged and not draw
    // another from the account.
    EXPECT_TRUE(t->gerarNossoNumero(12501));
    EXPECT_EQ(numero(), novo);
    // The number is cleared again because a title that has one keeps it and would never reach the
    // exhausted range set up next.
    banco.execute("update orbek_fin.titulo_receber set numero_titulo_banco = null where sequencial_titulo_receber = 12501");
    // With the end of the range equal to the current number, there is none left to draw.
    banco.execute("update orbek_fin.conta_corrente set nosso_numero_fim = nosso_numero_atual where sequencial_conta_corrente = 12501");
    t->RichProgresso->clear();
    EXPECT_FALSE(t->gerarNossoNumero(12501));
    EXPECT_EQ(numero(), "<null>");
    EXPECT_TRUE(t->RichProgresso->toPlainText().contains(QString::fromUtf8("Falha ao gerar o nosso número do título 12501")));
    EXPECT_FALSE(banco.InFailedTransaction());
    // The note was inserted earlier in the test, so finding it still there shows that the failed
    // draw did not undo the work done before it.
    EXPECT_EQ(valorTeste(banco.execute("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = 122981")), "A");
    t->Free();
}

// The service status at most once every three minutes; an expired certificate shows the failure
// panel instead.
TEST_F(EpecEDocTest, TheStatusIsAskedOnceUntilTheTimerAndAnExpiredCertificateShowsThePanel) {
    nota(122991, 7991, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    // Opening the screen may already have asked the status; forgetting those requests lets the
    // count of 1 refer to the two calls below.
    manager.esquece();
    // The button's enabled state is the gate: a request goes out only while it is enabled, and the
    // request disables it and starts the timer. The test enables it by hand instead of waiting.
    t->btnAtualizaStatus->setEnabled(true);
    t->atualizarStatusNFe();
    t->atualizarStatusNFe();  // the button waits for the timer: no second request
    const auto pedidos = manager.requisicoes();
    EXPECT_EQ(std::count_if(pedidos.begin(), pedidos.end(), [](const RecordedRequest& r) { return r.path == "/ManagerAPIWeb/nfe/status"; }), 1);
    EXPECT_FALSE(t->btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(t->TimerAtualizaStatus->isActive());
    EXPECT_FALSE(t->pnlStatusComunicacaoManager->isVisibleTo(t.data()));
    // The manager's failures come as fields separated by bars; the panel shows the last field's
    // certificate message after its own "Atenção!".
    nfe.status = "EXCEPTION|Erro|Certificado vencido em 10/12/2026 23:59:59 - renove";
    t->btnAtualizaStatus->setEnabled(true);
    t->atualizarStatusNFe();
    EXPECT_TRUE(t->pnlStatusComunicacaoManager->isVisibleTo(t.data()));
    EXPECT_TRUE(t->MemoMensagemFalhaComunicacao->toPlainText().contains(QString::fromUtf8("Atenção! Certificado vencido em 10/12/2026")))
        << t->MemoMensagemFalhaComunicacao->toPlainText().toStdString();
    t->Free();
}

// The mode change: the manager's word, the reason box for a contingency, the watch armed again; a
// refused change shows its error and asks the status.
TEST_F(EpecEDocTest, TheModeChangeSendsTheManagersWordAndArmsTheWatchAgain) {
    nota(122995, 7995, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdemEPEC));
    // Stopped on purpose, so that finding it active after the change proves the change armed it.
    t->TimerStandBy->stop();
    dialogos.clear();
    t->alterarModoNFe("FS-DA");
    // The hyphen is dropped on the way to the manager: FS-DA goes out as FSDA and, further down,
    // SVC-AN as SVCAN.
    EXPECT_EQ(nfe.modos(), std::vector<std::string>{"FSDA"});
    EXPECT_TRUE(t->GroupBoxMotivoContingencia->isVisibleTo(t.data()));
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(
                                    "Modo de Emissão alterado com sucesso para Contingência FS-DA\nInforme o Motivo da Contingência.")});
    EXPECT_TRUE(t->TimerStandBy->isActive());
    dialogos.clear();
    t->alterarModoNFe("Normal");
    EXPECT_FALSE(t->GroupBoxMotivoContingencia->isVisibleTo(t.data()));
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Modo de Emissão alterado com sucesso para Normal")});
    // From here the manager refuses changes. The word is still sent and recorded, so modos() ends
    // with it even though the mode was not accepted.
    nfe.respostaModo = "EXCEPTION|EspdManNFeException|Modo não permitido";
    dialogos.clear();
    // Cleared just before the refused change, so the status request found below can only come from
    // it.
    manager.esquece();
    t->alterarModoNFe("SVC-AN");
    EXPECT_EQ(nfe.modos().back(), "SVCAN");
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(
        QString::fromUtf8("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\nEspdManNFeException")));
    const auto pedidos = manager.requisicoes();
    EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const RecordedRequest& r) { return r.path == "/ManagerAPIWeb/nfe/status"; }));
    t->Free();
}
