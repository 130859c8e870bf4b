// The transfer of shipped boxes between orders, worked by the plain login FINANCEIRO, with a second
// clone of the template as the master site: the four site pairs and their copy rule, the
// all-or-nothing unit over both databases, the boxes whose product the destination lacks, the
// label log toggle, the composite and similar refusals, the note cancellation's run and undo, the
// invoiced origin, the caller's transaction; and the manual quantities of a re-invoicing order.
//
// Fixture: company 1480, clients 14801/14802, products 14811..14815, orders 14821 (A), 14822 (B),
// 14823 (C, invoiced) locally and 14831 (M) only on the master; boxes "T148-..".
#include "invoicing/returns/contexto_devolucao.h"
#include "invoicing/returns/u_devolucao_exportacao_produtos_manual.h"
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"
#include "invoicing/returns/u_exportacao_produtos_expedidos.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/db/sitios.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/support/lista_pesquisa.h"
#include "tests/support/login_compartilhado.h"
#include "tests/support/recusa.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

// The cast to long long matters because std::to_string on a double always prints six decimals:
// 14821 would be stored as "14821.000000" instead of "14821".
std::string FormatoPedido(double Pedido) { return std::to_string(static_cast<long long>(Pedido)); }

// Orders are doubles because the screen's fields and the query parameters take them that way;
// whole numbers of this size are exact in a double, so comparing them with == is sound. kM has no
// local row, which is what sends its lookup to the master.
constexpr double kA = 14821, kB = 14822, kC = 14823, kM = 14831;

// Three connections play separate roles. login() is the session the screens work on, master() is
// the registered site, and adm() is an outside session that prepares local data and does the
// checking. Since adm() sees nothing of another session's open transaction, an assertion read
// through it proves that the move was committed, or that it was undone. Set up data through adm()
// or master() before a screen is loaded, because the lists are read when the fields are left.
class TransferenciaCaixasTest : public ::testing::Test {
protected:
    // The connection is created on first use, shared by the tests and never deleted, so it takes
    // no part in the destruction of statics at exit. No test opens a transaction on it; each
    // statement takes effect at once and is visible to the screen's session.
    static db::Database& adm() {
        static db::Database* d = [] {
            auto* b = new db::Database();
            b->connect(connectionString());
            return b;
        }();
        return *d;
    }
    static db::Database& login() { return loginCompartilhado("FINANCEIRO", "financeiro"); }
    // The connection is looked up by name on each call, so it works only between RegistraSitio in
    // SetUpTestSuite and RemoveSitio in TearDownTestSuite.
    static db::Database& master() { return db::ConexaoSitio("MASTER"); }
    // Holds the clone's connection string beyond the end of the suite; an empty string means that
    // the clone has not been asked for yet.
    static std::string& masterConexao() {
        static std::string c;
        return c;
    }

    static void SetUpTestSuite() {
        // The clone is requested once per process. If the suite is set up again, as with a
        // repeated run, the kept string registers the same database instead of asking for another.
        if (masterConexao().empty()) masterConexao() = connectionStringOf(extraDatabase("master"));
        db::RegistraSitio("MASTER", masterConexao());
    }
    static void TearDownTestSuite() {
        limpa(adm());
        // The master has to be cleaned before RemoveSitio, because master() finds its connection
        // through that registration.
        limpa(master());
        db::RemoveSitio("MASTER");
    }

    void SetUp() override {
        login();
        // A test that stopped early can leave a transaction open on these shared connections. It
        // must be rolled back before limpa(): its row locks would make the deletes on adm() wait
        // for a session that this same thread controls, and the run would hang.
        for (db::Database* d : {&login(), &master()})
            if (d->InTransaction()) d->Rollback();
        limpa(adm());
        limpa(master());
        cadastros(adm());
        cadastros(master());
        db::Database& l = adm();
        pedido(l, kA, 14801, "");
        pedido(l, kB, 14802, "");
        pedido(l, kC, 14801, "F");
        // Item keys are the order number plus a digit: 148212 is the second item of 14821. What
        // matters is which products the orders share. B has 14811 and 14812 but not 14813, so a
        // box of 14813 from A has nowhere to go; M matches B completely, so its boxes can all
        // move.
        item(l, 148211, kA, 14811);
        item(l, 148212, kA, 14812);
        item(l, 148213, kA, 14813);
        item(l, 148221, kB, 14811);
        item(l, 148222, kB, 14812);
        item(l, 148231, kC, 14811);
        pedido(master(), kM, 14801, "");
        item(master(), 148311, kM, 14811);
        item(master(), 148312, kM, 14812);
    }
    void TearDown() override {
        for (db::Database* d : {&login(), &master()})
            if (d->InTransaction()) d->Rollback();
        // Dropped here so that a test that ends early does not leave its failing trigger to the
        // next one. The rollback above comes first, since PostgreSQL rejects further statements in
        // a transaction that has failed. The trigger's function stays behind, which is why the
        // tests create it with "or replace".
        master().execute("drop trigger if exists falha_teste on orbek_ven.item_pedido_lote");
    }

    // Deletes by this fixture's own keys, so other rows of the template stay, and it may run on an
    // already clean database. Rows that point to others go first: boxes, then items, then orders,
    // then products and clients. The order range reaches 14839 to cover 14832, which one test adds
    // on the master. A new test must keep its keys inside these ranges, or add a delete here.
    static void limpa(db::Database& d) {
        d.execute("delete from orbek_ven.controle_etiqueta where numero_caixa like 'T148-%'");
        d.execute("delete from orbek_pcp.lote_entrada where numero_caixa like 'T148-%'");
        d.execute("delete from orbek_pcp.item_tabela_pcp where id_item_tabela_pcp = 148301");
        d.execute("delete from orbek_ven.consistencia_item_recepcao where numero_caixa like 'T148-%'");
        d.execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        d.execute("delete from orbek_ven.item_pedido where sequencial_pedido between 14820 and 14839");
        d.execute("delete from orbek_ven.pedido where sequencial_pedido between 14820 and 14839");
        d.execute("delete from orbek_ven.grupo_produto where id_grupo_produto = 14801");
        d.execute("delete from orbek_ven.produto where sequencial_produto between 14811 and 14815");
        d.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido = 14801");
        d.execute("delete from orbek_fin.cliente where codigo_cliente in (14801, 14802)");
    }
    // Both databases get the same clients, products and category, because an order on either site
    // refers to them by the same numbers. The category has gera_consistencia_entrada set, and
    // pedido() gives it to each order it creates.
    static void cadastros(db::Database& d) {
        d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social) values"
                  " (14801, 'CLIENTE ORIGEM', 'CLIENTE ORIGEM LTDA'), (14802, 'CLIENTE DESTINO', 'CLIENTE DESTINO LTDA')");
        d.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao) values"
                  " (14811, '14811', 'PICANHA'), (14812, '14812', 'ALCATRA'), (14813, '14813', 'MAMINHA'),"
                  " (14814, '14814', 'KIT CHURRASCO'), (14815, '14815', 'FRALDINHA')");
        d.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, gera_consistencia_entrada)"
                  " values (14801, 'CATEGORIA COM CONSISTENCIA', 1, 1)");
    }
    static void pedido(db::Database& d, double Pedido, double Cliente, const std::string& Situacao) {
        // nullif stores an empty Situacao as null, the same state a later test writes to make
        // order A open again; 'F' marks an invoiced order.
        d.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa, numero_pedido, situacao,"
                  " sequencial_categoria_pedido) values ($1, $2, 1480, $4, nullif($3, ''), 14801)",
                  {Pedido, Cliente, Situacao, FormatoPedido(Pedido)});
    }
    static void item(db::Database& d, double Item, double Pedido, double Produto) {
        // Items start with expedido 0, so a later 1 can only come from the transfer.
        d.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, expedido)"
                  " values ($1, $2, $3, 0)",
                  {Item, Pedido, Produto});
    }
    static void caixa(db::Database& d, double Id, double Item, double Pedido, double Produto, const std::string& Numero,
                      double Peso = 20) {
        // The fixed values exist to be checked after a copy between sites. 555, 666 and liberado 0
        // must change (both links to null, liberado to 1), while lot 77, warehouse 3 and the
        // production date must arrive unchanged. Replacing them with nulls or a 1 would let the
        // first test pass without proving anything.
        d.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, id_item_pedido, sequencial_pedido, sequencial_produto,"
                  " numero_caixa, peso, quantidade, id_lote, data_producao, sequencial_conta_corrente, id_item_recepcao_produto,"
                  " liberado, distribuido, codigo_almoxarifado)"
                  " values ($1, $2, $3, $4, $5, $6, 1, 77, timestamp '2026-12-01', 555, 666, 0, 0, 3)",
                  {Id, Item, Pedido, Produto, Numero, Peso});
    }
    static std::string valor(db::Database& d, const std::string& Sql, const std::vector<db::Value>& P = {}) {
        // Returns the first column of the first row as the server's text, so numbers are compared
        // as strings such as "21.5". PQgetvalue gives an empty string for a null, hence the
        // separate check; no row and a null both come back as "(nulo)" and cannot be told apart.
        const db::Result r = d.execute(Sql, P);
        if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return "(nulo)";
        return PQgetvalue(r.get(), 0, 0);
    }
    // Box number -> order item, as a session of its own would see it (what is committed).
    static std::map<std::string, std::string> caixas(db::Database& d, double Pedido) {
        std::map<std::string, std::string> r;
        // What this shows depends on the connection passed in: through login() it includes that
        // session's own uncommitted moves, through adm() it does not. The bigint cast keeps
        // decimals out of the key's text, so it can be compared with "148221".
        const db::Result q = d.execute("select numero_caixa, id_item_pedido::bigint::text from orbek_ven.item_pedido_lote"
                                       " where sequencial_pedido = $1 and numero_caixa like 'T148-%'",
                                       {Pedido});
        for (int i = 0; i < PQntuples(q.get()); ++i) r[PQgetvalue(q.get(), i, 0)] = PQgetvalue(q.get(), i, 1);
        return r;
    }
    static std::string logs(db::Database& d) {
        // Gives one line such as "T148-M1:14831>14822,T148-M2:14831>14822", sorted by box so that
        // the order of insertion does not matter. string_agg over no rows is null; coalesce turns
        // that into an empty text, which keeps "no log" apart from the "(nulo)" of valor().
        return valor(d, "select coalesce(string_agg(numero_caixa || ':' || sequencial_pedido_origem::bigint || '>' ||"
                        " sequencial_pedido_destino::bigint, ',' order by numero_caixa), '') from orbek_ven.controle_etiqueta"
                        " where numero_caixa like 'T148-%'");
    }
    // Tests join the answers of the two working sessions, so "00" means that the mode is 0 on
    // both, and "01" would point at the master as the one left switched on.
    static std::string modo(db::Database& d) { return valor(d, "select pkg_rpl.replication_mode()::int::text"); }
    static long long preparadas(db::Database& d) {
        // Counts transactions prepared for a two-phase commit and not yet finished. They outlive
        // their session and keep their locks, so a leftover would block later tests. The view
        // covers the whole server, hence the filter on the current database.
        return std::stoll(valor(d, "select count(*) from pg_prepared_xacts where database = current_database()"));
    }

    // A screen with both orders looked up and both lists loaded for all products.
    static std::unique_ptr<TF_ExportacaoProdutosExpedidos> tela(double Origem, double Destino, bool Devolucao = false) {
        auto f = std::make_unique<TF_ExportacaoProdutosExpedidos>(nullptr);
        // Set before the fields are left, so that the whole load runs in the chosen mode.
        f->executandoDevolucao = Devolucao;
        f->nedtPedOrigem->setValue(Origem);
        // setValue alone does not look the order up, and no focus moves in a test, so the exit
        // handlers are called by hand. Their order counts: the destination is compared with the
        // origin, and the lists need both orders. The product fields are not filled in, which
        // loads the boxes of any product.
        f->nedtPedOrigemExit(f->nedtPedOrigem);
        f->nedtPedDestino->setValue(Destino);
        f->nedtPedDestinoExit(f->nedtPedDestino);
        f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
        f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
        return f;
    }
    static void seleciona(TF_ExportacaoProdutosExpedidos& f, ui::DBGrid& g, const std::vector<std::string>& Numeros) {
        // The grid is recognised by its address, and anything other than grdOrigem is taken as the
        // destination grid. Row i of the query is row i of the grid. A number that is not in the
        // list is skipped silently, so check the list first if a test depends on the selection.
        db::Query& q = &g == f.grdOrigem ? f.Q_Origem : f.Q_Destino;
        for (int i = 0; i < q.RecordCount(); ++i) {
            const std::string n = q.valueAt(i, q.FieldByName("NUMERO_CAIXA").index()).toString();
            for (const std::string& m : Numeros)
                if (m == n) g.selectRow(i, true);
        }
    }
};

TEST_F(TransferenciaCaixasTest, OrigemSoNoMasterCopiaParaODestinoLocalComChavesLocais) {
    // The weights differ from the default of 20, and the keys are explicit, so the checks below
    // can tell a copied weight from a default one and a new local key from the master's.
    caixa(master(), 1483101, 148311, kM, 14811, "T148-M1", 21.5);
    caixa(master(), 1483102, 148312, kM, 14812, "T148-M2", 18);
    // The inspection numbers of the master's boxes come from this site's production lots: the
    // table's own number first, else the lot's; a box without a local lot has none, and the
    // master's own lots are not read.
    adm().execute("insert into orbek_pcp.item_tabela_pcp (id_item_tabela_pcp, sif) values (148301, '4567')");
    adm().execute("insert into orbek_pcp.lote_entrada (id_lote_entrada, numero_caixa, codigo_sif, id_item_tabela_pcp)"
                  " values (148301, 'T148-M1', '1234', 148301)");
    master().execute("insert into orbek_pcp.lote_entrada (id_lote_entrada, numero_caixa, codigo_sif)"
                     " values (148302, 'T148-M2', '9999')");
    // The lots have to exist before this call, since the inspection numbers are read together with
    // the list. M is missing locally, so the origin resolves to the remote site and B to the local
    // one.
    auto f = tela(kM, kB);
    EXPECT_EQ(f->siteOrigem(), kSiteRemoto);
    EXPECT_EQ(f->siteDestino(), kSiteLocal);
    ASSERT_EQ(f->Q_Origem.RecordCount(), 2);
    f->Q_Origem.First();
    ASSERT_EQ(f->Q_Origem.FieldByName("NUMERO_CAIXA").asString(), "T148-M1");
    EXPECT_EQ(f->Q_Origem.FieldByName("CODIGO_SIF").asString(), "4567");
    f->Q_Origem.Next();
    EXPECT_TRUE(f->Q_Origem.FieldByName("CODIGO_SIF").isNull());
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);

    EXPECT_EQ(caixas(adm(), kB), (std::map<std::string, std::string>{{"T148-M1", "148221"}, {"T148-M2", "148222"}}));
    // The boxes must be gone from the master as well: a transfer is a copy followed by a delete,
    // and a box present on both sites would count as shipped twice.
    EXPECT_EQ(valor(master(), "select count(*) from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'"), "0");
    // New local keys; the stock and account links of the master cleared, released, stamped by the login.
    EXPECT_EQ(valor(adm(), "select count(*) from orbek_ven.item_pedido_lote where numero_caixa like 'T148-M%'"
                           " and id_item_pedido_lote not in (1483101, 1483102) and sequencial_conta_corrente is null"
                           " and id_item_recepcao_produto is null and liberado = 1 and usuario_criacao = 'FINANCEIRO'"
                           " and id_lote = 77 and codigo_almoxarifado = 3 and data_producao = timestamp '2026-12-01'"),
              "2");
    EXPECT_EQ(valor(adm(), "select peso from orbek_ven.item_pedido_lote where numero_caixa = 'T148-M1'"), "21.5");
    EXPECT_EQ(logs(adm()), "T148-M1:14831>14822,T148-M2:14831>14822");
    // The label log is kept on the local site only, even when the boxes came from the master.
    EXPECT_EQ(valor(master(), "select count(*) from orbek_ven.controle_etiqueta where numero_caixa like 'T148-%'"), "0");
    EXPECT_EQ(valor(adm(), "select usuario_transferencia from orbek_ven.controle_etiqueta where numero_caixa = 'T148-M1'"),
              "FINANCEIRO");
    // The destination items recalculated and marked shipped.
    EXPECT_EQ(valor(adm(), "select expedido::int || '/' || quantidade_expedida::int || '/' || peso_expedido"
                           " from orbek_ven.item_pedido where id_item_pedido = 148221"),
              "1/1/21.5");
    EXPECT_EQ(modo(login()) + modo(master()), "00");
    EXPECT_FALSE(login().InTransaction());
    EXPECT_FALSE(master().InTransaction());
    // Both sessions are idle, but a prepared transaction no longer belongs to a session, so it has
    // to be looked for separately.
    EXPECT_EQ(preparadas(adm()) + preparadas(master()), 0);
    // The lists were read again.
    EXPECT_TRUE(f->Q_Origem.IsEmpty());
    EXPECT_EQ(f->Q_Destino.RecordCount(), 2);
}

TEST_F(TransferenciaCaixasTest, ORegistroDaEtiquetaLevaAHoraEOUsuarioDoServidor) {
    // The insert supplies a false user and a date in 2001. Reading back FINANCEIRO and a time
    // within the last hour shows that the database sets both itself, whatever the client sends.
    login().execute("insert into orbek_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa, sequencial_pedido_origem,"
                    " sequencial_pedido_destino, data_transferencia, usuario_transferencia)"
                    " values (148901, 'T148-9', 14821, 14822, timestamp '2001-01-01', 'OUTRO')");
    EXPECT_EQ(valor(adm(), "select usuario_transferencia || '/' || (data_transferencia > localtimestamp - interval '1 hour')"
                           " from orbek_ven.controle_etiqueta where id_controle_etiqueta = 148901"),
              "FINANCEIRO/true");
    // Stamping on insert would be worth little if the row could be rewritten afterwards, so the
    // login's update must fail in the database.
    EXPECT_THROW(login().execute("update orbek_ven.controle_etiqueta set usuario_transferencia = 'OUTRO'"
                                 " where id_controle_etiqueta = 148901"),
                 db::DatabaseError);
    login().execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, numero_caixa, usuario_criacao)"
                    " values (148902, 14821, 'T148-9', 'OUTRO')");
    EXPECT_EQ(valor(adm(), "select usuario_criacao from orbek_ven.item_pedido_lote where id_item_pedido_lote = 148902"),
              "FINANCEIRO");
}

TEST_F(TransferenciaCaixasTest, LocalParaOMasterEDentroDoMaster) {
    caixa(adm(), 1482101, 148211, kA, 14811, "T148-L1");
    {
        auto f = tela(kA, kM);
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        seleciona(*f, *f->grdOrigem, {"T148-L1"});
        f->btnOrigemDestinoClick(f->btnOrigemDestino);
    }
    EXPECT_TRUE(caixas(adm(), kA).empty());
    EXPECT_EQ(caixas(master(), kM), (std::map<std::string, std::string>{{"T148-L1", "148311"}}));
    // The log row is again local, this time with the master's order as the destination.
    EXPECT_EQ(logs(adm()), "T148-L1:14821>14831");
    // Between two master orders: the same row moves to the other item there.
    pedido(master(), 14832, 14802, "");
    item(master(), 148321, 14832, 14811);
    {
        // The box that the first half brought to M is the one moved here, so this half depends on
        // the one above. Neither order exists locally, and the destination too resolves to the
        // remote site.
        auto f = tela(kM, 14832);
        EXPECT_EQ(f->siteDestino(), kSiteRemoto);
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
    }
    EXPECT_EQ(caixas(master(), 14832), (std::map<std::string, std::string>{{"T148-L1", "148321"}}));
    EXPECT_EQ(modo(login()) + modo(master()), "00");
    EXPECT_EQ(preparadas(adm()) + preparadas(master()), 0);
}

TEST_F(TransferenciaCaixasTest, UmErroNoMasterNoMeioDeixaOsDoisBancosComoEstavam) {
    caixa(master(), 1483101, 148311, kM, 14811, "T148-M1");
    caixa(master(), 1483102, 148312, kM, 14812, "T148-M2");
    // The trigger fails for T148-M2 alone, so the error comes while another box of the same
    // transfer is being handled. "return old" is needed for T148-M1: a before-delete trigger that
    // returns null would skip the delete without an error.
    master().execute("create or replace function public.falha_teste() returns trigger language plpgsql as $$"
                     " begin if old.numero_caixa = 'T148-M2' then raise exception 'falha de teste no master'; end if;"
                     " return old; end $$");
    master().execute("create trigger falha_teste before delete on orbek_ven.item_pedido_lote"
                     " for each row execute function public.falha_teste()");
    auto f = tela(kM, kB);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    try {
        f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
        ADD_FAILURE() << "a transferência devia falhar";
    } catch (const Refusal&) {
        ADD_FAILURE() << "uma falha do banco não é uma recusa";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("falha de teste no master"), std::string::npos) << e.what();
    }
    // The local copies were made on a different database from the one that failed, so finding none
    // of them shows that both sides were undone together. The empty log and the two boxes still on
    // the master complete the check.
    EXPECT_TRUE(caixas(adm(), kB).empty());
    EXPECT_EQ(caixas(master(), kM).size(), 2u);
    EXPECT_EQ(logs(adm()), "");
    EXPECT_EQ(modo(login()) + modo(master()), "00");
    EXPECT_FALSE(login().InTransaction());
    EXPECT_FALSE(master().InTransaction());
    EXPECT_EQ(preparadas(adm()) + preparadas(master()), 0);
    EXPECT_EQ(f->Q_Origem.RecordCount(), 2);  // reopened
}

TEST_F(TransferenciaCaixasTest, CaixasDeProdutoQueODestinoNaoTemFicamEAsOutrasMudamComSeuRegistro) {
    caixa(adm(), 1482101, 148211, kA, 14811, "T148-1");
    caixa(adm(), 1482102, 148213, kA, 14813, "T148-2");
    caixa(adm(), 1482103, 148212, kA, 14812, "T148-3");
    // Both boxes have a consistency row, but T148-2 is of product 14813, which B lacks. Only the
    // row of T148-1 may disappear.
    adm().execute("insert into orbek_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, sequencial_pedido, numero_caixa)"
                  " values (148001, 14821, 'T148-1'), (148002, 14821, 'T148-2')");
    auto f = tela(kA, kB);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    seleciona(*f, *f->grdOrigem, {"T148-1", "T148-2", "T148-3"});
    f->btnOrigemDestinoClick(f->btnOrigemDestino);
    EXPECT_EQ(dialogos.messages().front().text, ui::u(kPerguntaSelecionadas));
    // The last message lists the products left behind, each after a carriage return and with its
    // number padded to eight digits: 14813 becomes 00014813.
    EXPECT_EQ(dialogos.last().text, ui::u(std::string(kMsgProdutosNaoTransferidos) + "\r00014813 - MAMINHA"));
    EXPECT_EQ(caixas(adm(), kB), (std::map<std::string, std::string>{{"T148-1", "148221"}, {"T148-3", "148222"}}));
    EXPECT_EQ(caixas(adm(), kA), (std::map<std::string, std::string>{{"T148-2", "148213"}}));
    EXPECT_EQ(logs(adm()), "T148-1:14821>14822,T148-3:14821>14822");
    // The moved box's consistency row went with it; the one that stayed keeps its row.
    EXPECT_EQ(valor(adm(), "select string_agg(numero_caixa, ',') from orbek_ven.consistencia_item_recepcao"
                           " where numero_caixa like 'T148-%'"),
              "T148-2");
    // The origin items recalculated in an interactive run.
    EXPECT_EQ(valor(adm(), "select quantidade_expedida::int from orbek_ven.item_pedido where id_item_pedido = 148211"), "0");
    EXPECT_FALSE(login().InTransaction());
}

TEST_F(TransferenciaCaixasTest, AListaDeProdutosNaoTransferidosRepeteSoQuandoOProdutoMuda) {
    // Products absent from B: 14813 and 14815 (an item of A each).
    item(adm(), 148215, kA, 14815);
    // In box order the products are 14813, 14813, 14815, 14813. A product is listed when it
    // differs from that of the box before, so the second box adds nothing while the fourth names
    // MAMINHA again: three lines for four boxes.
    caixa(adm(), 1482101, 148213, kA, 14813, "T148-1");
    caixa(adm(), 1482102, 148213, kA, 14813, "T148-2");
    caixa(adm(), 1482103, 148215, kA, 14815, "T148-3");
    caixa(adm(), 1482104, 148213, kA, 14813, "T148-4");
    auto f = tela(kA, kB);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
    EXPECT_EQ(dialogos.last().text,
              ui::u(std::string(kMsgProdutosNaoTransferidos) + "\r00014813 - MAMINHA\r00014815 - FRALDINHA\r00014813 - MAMINHA"));
    EXPECT_EQ(caixas(adm(), kA).size(), 4u);
    EXPECT_EQ(logs(adm()), "");
}

TEST_F(TransferenciaCaixasTest, VoltarPelaMesmaTransferenciaApagaORegistroDaEtiqueta) {
    caixa(adm(), 1482101, 148211, kA, 14811, "T148-1");
    auto f = tela(kA, kB);
    // Back buttons only while the destination list holds boxes.
    const auto botoes = [&] {
        std::string r;
        // One digit per button, in the order forward, forward all, back, back all. "1100" is
        // therefore an empty destination list, and "1111" one that holds boxes.
        for (ui::SpeedButton* b : {f->btnOrigemDestino, f->btnOrigemDestinoTodos, f->btnDestinoOrigem, f->btnDestinoOrigemTodos})
            r += b->isEnabled() ? '1' : '0';
        return r;
    };
    EXPECT_EQ(botoes(), "1100");
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes).answer(ui::mrYes);
    seleciona(*f, *f->grdOrigem, {"T148-1"});
    f->btnOrigemDestinoClick(f->btnOrigemDestino);
    EXPECT_EQ(logs(adm()), "T148-1:14821>14822");
    ASSERT_EQ(f->Q_Destino.RecordCount(), 1);
    EXPECT_EQ(botoes(), "1111");
    seleciona(*f, *f->grdDestino, {"T148-1"});
    f->btnDestinoOrigemClick(f->btnDestinoOrigem);
    EXPECT_EQ(caixas(adm(), kA), (std::map<std::string, std::string>{{"T148-1", "148211"}}));
    // The way back removes the row written by the way out; it does not add a second row
    // 14822>14821.
    EXPECT_EQ(logs(adm()), "");
}

TEST_F(TransferenciaCaixasTest, ProdutoZeroNumaOrigemCompostaOuSimilarERecusado) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    // Both cases concern a product of order A other than the one moved later: 14813 is marked
    // composite, and 14812 is the substitute in a group. One such product in the order is enough
    // to refuse a load with product 0.
    for (const Caso& c : {Caso{"composto", "update orbek_ven.produto set romaneio_composicao = 1 where sequencial_produto = 14813",
                               kMsgOrigemComposto},
                          Caso{"similar",
                               "insert into orbek_ven.grupo_produto (id_grupo_produto, sequencial_produto, sequencial_produto_substituto)"
                               " values (14801, 14815, 14812)",
                               kMsgOrigemSimilar}}) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once per test, not per case, so the loop itself undoes the flag, the group
        // and the box of the previous case before preparing its own.
        adm().execute("update orbek_ven.produto set romaneio_composicao = 0 where sequencial_produto between 14811 and 14815");
        adm().execute("delete from orbek_ven.grupo_produto where id_grupo_produto = 14801");
        adm().execute(c.preparo);
        adm().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        caixa(adm(), 1482101, 148211, kA, 14811, "T148-1");
        TF_ExportacaoProdutosExpedidos f;
        f.nedtPedOrigem->setValue(kA);
        f.nedtPedOrigemExit(f.nedtPedOrigem);
        f.nedtPedDestino->setValue(kB);
        f.nedtPedDestinoExit(f.nedtPedDestino);
        EXPECT_EQ(mensagemDaRecusa([&] { f.Edt_ItemOrigemExit(f.Edt_ItemOrigem); }), c.mensagem);
        EXPECT_EQ(f.lblItemOrigem->text(), QString());
        // The refusal comes before the query is opened, so no boxes are on offer to be moved.
        EXPECT_FALSE(f.Q_Origem.Active());
        // A product given: its boxes load and move.
        f.Edt_ItemOrigem->setValue(14811);
        f.Edt_ItemOrigemExit(f.Edt_ItemOrigem);
        EXPECT_EQ(f.lblItemOrigem->text(), QStringLiteral("PICANHA"));
        // The origin product set and the destination's still 0: refused before any write.
        f.Edt_ItemDestinoExit(f.Edt_ItemDestino);
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes).answer(ui::mrYes);
        EXPECT_EQ(mensagemDaRecusa([&] { f.btnOrigemDestinoTodosClick(f.btnOrigemDestinoTodos); }), kMsgSelecioneItemDestino);
        f.Edt_ItemDestino->setValue(14811);
        f.Edt_ItemDestinoExit(f.Edt_ItemDestino);
        f.btnOrigemDestinoTodosClick(f.btnOrigemDestinoTodos);
        EXPECT_EQ(caixas(adm(), kB), (std::map<std::string, std::string>{{"T148-1", "148221"}}));
        adm().execute("delete from orbek_ven.controle_etiqueta where numero_caixa like 'T148-%'");
    }
}

TEST_F(TransferenciaCaixasTest, CamposDePedidoRecusamOQueNaoServe) {
    struct Caso {
        double origem, destino;
        const char* mensagem;
    };
    // Origin and destination are compared first, so 0 with 0 reports equal orders, not a missing
    // one. An invoiced destination and an unknown number give the same message.
    for (const Caso& c : {Caso{0, 0, kMsgPedidosIguais}, Caso{kA, kA, kMsgPedidosIguais},
                          Caso{kA, kC, kMsgPedidoDestinoInexistente}, Caso{kA, 14899, kMsgPedidoDestinoInexistente}}) {
        SCOPED_TRACE(c.destino);
        TF_ExportacaoProdutosExpedidos f;
        f.nedtPedOrigem->setValue(c.origem);
        f.nedtPedOrigemExit(f.nedtPedOrigem);
        f.nedtPedDestino->setValue(c.destino);
        EXPECT_EQ(mensagemDaRecusa([&] { f.nedtPedDestinoExit(f.nedtPedDestino); }), c.mensagem);
    }
    // The origin: an invoiced order only in a note cancellation; an unknown one nowhere.
    TF_ExportacaoProdutosExpedidos f;
    f.nedtPedOrigem->setValue(kC);
    EXPECT_EQ(mensagemDaRecusa([&] { f.nedtPedOrigemExit(f.nedtPedOrigem); }), kMsgPedidoOrigemInexistente);
    f.nedtPedOrigem->setValue(14899);
    EXPECT_EQ(mensagemDaRecusa([&] { f.nedtPedOrigemExit(f.nedtPedOrigem); }), kMsgPedidoOrigemInexistente);
    EXPECT_EQ(f.siteOrigem(), "");
}

TEST_F(TransferenciaCaixasTest, OrigemFaturadaDepoisDeCarregadaSoERecusadaNaTelaInterativa) {
    for (bool devolucao : {false, true}) {
        SCOPED_TRACE(devolucao);
        adm().execute("update orbek_ven.pedido set situacao = null where sequencial_pedido = 14821");
        adm().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        adm().execute("delete from orbek_ven.controle_etiqueta where numero_caixa like 'T148-%'");
        caixa(adm(), 1482101, 148211, kA, 14811, "T148-1");
        auto f = tela(kA, kB, devolucao);
        // Another session invoices the order after the screen has loaded it. The refusal therefore
        // proves that the transfer reads the order's state again at the click and does not rely on
        // what was loaded.
        adm().execute("update orbek_ven.pedido set situacao = 'F' where sequencial_pedido = 14821");
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        const std::string recusa = mensagemDaRecusa([&] { f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos); });
        // An empty text here means that no refusal was raised: a run within a return goes ahead
        // and moves the box.
        EXPECT_EQ(recusa, devolucao ? "" : kMsgPedidoFaturado);
        EXPECT_EQ(caixas(adm(), kB).size(), devolucao ? 1u : 0u);
    }
}

TEST_F(TransferenciaCaixasTest, DentroDaTransacaoDoChamadorNadaEConfirmado) {
    struct Caso {
        const char* nome;
        double origem;
        bool confirma;
    };
    for (const Caso& c : {Caso{"local, desfeita", kA, false}, Caso{"do master, desfeita", kM, false},
                          Caso{"do master, confirmada", kM, true}}) {
        SCOPED_TRACE(c.nome);
        adm().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        adm().execute("delete from orbek_ven.controle_etiqueta where numero_caixa like 'T148-%'");
        master().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        caixa(c.origem == kA ? adm() : master(), 1482101, c.origem == kA ? 148211 : 148311, c.origem, 14811, "T148-1");
        auto f = tela(c.origem, kB, true);
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        // The caller opens the transaction before the click, so the transfer has to join it and
        // leave it open; ending it is up to the caller.
        login().StartTransaction();
        f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
        EXPECT_TRUE(login().InTransaction());
        // Another session sees nothing moved yet.
        EXPECT_TRUE(caixas(adm(), kB).empty());
        // The working session sees its own move while adm() above sees none: the move has been
        // made but not committed.
        EXPECT_EQ(caixas(login(), kB).size(), 1u);
        // These calls end the unit on both sites, not just on the login's connection, as the two
        // checks that follow show. A plain Commit on login() would say nothing about the master's
        // half.
        if (c.confirma) db::ConfirmaSitios(login());
        else db::DesfazSitios(login());
        EXPECT_FALSE(login().InTransaction());
        EXPECT_FALSE(master().InTransaction());
        EXPECT_EQ(caixas(adm(), kB).size(), c.confirma ? 1u : 0u);
        EXPECT_EQ(caixas(c.origem == kA ? adm() : master(), c.origem).size(), c.confirma ? 0u : 1u);
        EXPECT_EQ(logs(adm()), c.confirma ? "T148-1:14831>14822" : "");
        EXPECT_EQ(preparadas(adm()) + preparadas(master()), 0);
    }
}

TEST_F(TransferenciaCaixasTest, ADevolucaoTerminaAUnidadeNosDoisSitiosEUmaFalhaNoMasterNaoDeixaNada) {
    // The returns stand-in runs the wizard; its box transfer moves a box of an order found only on
    // the master, as the wizard's transfer step does, then the return concludes, gives up, or the
    // master fails half way.
    struct Caso {
        const char* nome;
        bool conclui;
        bool falhaNoMaster;
        size_t noDestino, noMaster;
    };
    // The last two numbers are the boxes expected on B and on M. They add up to 1 in each case, so
    // the box is neither lost nor duplicated.
    for (const Caso& c : {Caso{"concluída", true, false, 1, 0}, Caso{"desistida", false, false, 0, 1},
                          Caso{"falha no master no meio", true, true, 0, 1}}) {
        SCOPED_TRACE(c.nome);
        adm().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        adm().execute("delete from orbek_ven.controle_etiqueta where numero_caixa like 'T148-%'");
        master().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
        master().execute("drop trigger if exists falha_teste on orbek_ven.item_pedido_lote");
        // The box is copied to the local order first, then deleted on the master, where it fails.
        caixa(master(), 1483101, 148311, kM, 14811, "T148-M1");
        if (c.falhaNoMaster) {
            // Unlike the earlier trigger, this one fails for any box, since a single box is moved
            // here.
            master().execute("create or replace function public.falha_teste() returns trigger language plpgsql as $$"
                             " begin raise exception 'falha de teste no master'; end $$");
            master().execute("create trigger falha_teste before delete on orbek_ven.item_pedido_lote"
                             " for each row execute function public.falha_teste()");
        }
        ContextoDevolucaoValores ctx;
        ctx.empresa = 1480;
        ui::ScriptedDialogs dialogos;
        // Answers yes to whatever is asked, however many questions the return and the transfer put
        // between them.
        dialogos.onMessage = [](const ui::Message&) { return ui::mrYes; };
        bool falhou = false;
        try {
            // The callback stands where the user would work in the wizard. The unit belongs to
            // ExecutaDevolucaoMercadoria: the transfer inside joins it, and the value given to
            // setConcluido decides whether it is kept. When the click throws, setConcluido is not
            // reached and the error comes out through the call.
            ExecutaDevolucaoMercadoria(ctx, login(), nullptr, [&](TF_DevolucaoMercadoriaAssistente&) {
                auto f = tela(kM, kB, true);
                f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
                ctx.setConcluido(c.conclui);
            });
        } catch (const std::runtime_error& e) {
            falhou = true;
            EXPECT_NE(std::string(e.what()).find("falha de teste no master"), std::string::npos) << e.what();
        }
        EXPECT_EQ(falhou, c.falhaNoMaster);
        EXPECT_EQ(caixas(adm(), kB).size(), c.noDestino);
        EXPECT_EQ(caixas(master(), kM).size(), c.noMaster);
        EXPECT_FALSE(login().InTransaction());
        EXPECT_FALSE(master().InTransaction());
        EXPECT_EQ(preparadas(adm()) + preparadas(master()), 0);
        EXPECT_EQ(modo(login()) + modo(master()), "00");
    }
    // The last case leaves its trigger in place, and TearDown would drop it too late for the
    // transfer below.
    master().execute("drop trigger if exists falha_teste on orbek_ven.item_pedido_lote");
    // The next transfer is not refused: no site was left with a transaction open.
    adm().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
    master().execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T148-%'");
    caixa(master(), 1483101, 148311, kM, 14811, "T148-M1");
    auto f = tela(kM, kB);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
    EXPECT_EQ(caixas(adm(), kB).size(), 1u);
}

TEST_F(TransferenciaCaixasTest, AsPesquisasOferecemOQueOCampoAceita) {
    using Linhas = std::vector<std::string>;
    TF_ExportacaoProdutosExpedidos f;
    f.nedtPedOrigem->setValue(kA);
    f.nedtPedOrigemExit(f.nedtPedOrigem);
    EXPECT_EQ(listaDaPesquisa([&] { f.b_item_origem->Click(); }, false), (Linhas{"14811", "14812", "14813"}));
    // The origin search leaves invoiced orders out; a chosen order runs the field's exit.
    const Linhas pedidos = listaDaPesquisa([&] { f.btnPsqPedOrigem->Click(); }, false);
    // The search also offers whatever orders the template has, so the test looks for single
    // numbers and does not compare the whole list.
    EXPECT_NE(std::find(pedidos.begin(), pedidos.end(), "14822"), pedidos.end());
    EXPECT_EQ(std::find(pedidos.begin(), pedidos.end(), "14823"), pedidos.end());
    f.nedtPedDestino->setValue(kB);
    f.nedtPedDestinoExit(f.nedtPedDestino);
    // With true a row is chosen, not just listed. The product's name and the open destination list
    // show that the choice also ran the field's exit.
    listaDaPesquisa([&] { f.b_item_destino->Click(); }, true);
    EXPECT_EQ(f.Edt_ItemDestino->asFloat(), 14811);
    EXPECT_EQ(f.lblItemDestino->text(), QStringLiteral("PICANHA"));
    EXPECT_TRUE(f.Q_Destino.Active());
}

// Closes the modal form once it shows (the note cancellation's screen is created by the call).
void fechaQuandoModal() {
    // The function holds a shared pointer to itself, which keeps it alive between timer shots.
    // Clearing it after the close breaks that cycle; this is possible from inside the timer
    // because the running lambda has its own copy of the pointer.
    auto passo = std::make_shared<std::function<void()>>();
    *passo = [passo] {
        // The call under test blocks in the dialog's own event loop, so the closing has to be
        // armed beforehand and runs from there. It tries again every 5 ms until a modal window is
        // visible.
        QTimer::singleShot(5, [passo] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
                w->close();
                *passo = nullptr;
            } else {
                (*passo)();
            }
        });
    };
    (*passo)();
}

TEST_F(TransferenciaCaixasTest, OCancelamentoDaNotaMoveTudoAoMostrarEODesfazerTrazDeVolta) {
    caixa(adm(), 1482301, 148231, kC, 14811, "T148-1");
    caixa(adm(), 1482302, 148231, kC, 14811, "T148-2");
    ui::ScriptedDialogs dialogos;
    fechaQuandoModal();
    EXPECT_TRUE(TransfereExpedicaoCancelamentoNFe(kC, kB));  // the invoiced origin is accepted here
    EXPECT_TRUE(dialogos.messages().empty());                 // no question
    EXPECT_EQ(caixas(adm(), kB).size(), 2u);
    EXPECT_EQ(logs(adm()), "T148-1:14823>14822,T148-2:14823>14822");
    // The global pointer to the screen must be null again once the call returns.
    EXPECT_FALSE(F_ExportacaoProdutosExpedidos);

    EXPECT_TRUE(DesfazTransferenciaExpedicaoCancelamentoNFe(kC, kB));
    EXPECT_EQ(caixas(adm(), kC).size(), 2u);
    // The undo goes back over the same pair of orders, so the log rows of the first move are
    // removed.
    EXPECT_EQ(logs(adm()), "");
    // Nothing left on the destination: the undo ends quietly.
    EXPECT_TRUE(DesfazTransferenciaExpedicaoCancelamentoNFe(kC, kB));
    EXPECT_TRUE(dialogos.messages().empty());
    // With no origin order the call returns false without showing a screen; no closer is armed
    // here, so a dialog would block the test.
    EXPECT_TRUE(TransfereExpedicaoCancelamentoNFe(0, kB) == false);
}

TEST_F(TransferenciaCaixasTest, ComProdutoSimilarOCancelamentoNaoMoveEODesfazerRecusaComCaixasNoDestino) {
    // 14811, the product of C's box, is now in a group with 14815, so the origin counts as having
    // similar products and the move of everything on showing does not take place.
    adm().execute("insert into orbek_ven.grupo_produto (id_grupo_produto, sequencial_produto, sequencial_produto_substituto)"
                  " values (14801, 14811, 14815)");
    caixa(adm(), 1482301, 148231, kC, 14811, "T148-1");
    caixa(adm(), 1482201, 148221, kB, 14811, "T148-2");
    ui::ScriptedDialogs dialogos;
    fechaQuandoModal();
    // Closing goes product by product over the origin: its box is still there.
    EXPECT_FALSE(TransfereExpedicaoCancelamentoNFe(kC, kB));
    EXPECT_EQ(caixas(adm(), kC).size(), 1u);
    // B still holds a box of its own that the undo cannot send back, so it reports the remaining
    // items and returns false, where an empty destination would give true.
    EXPECT_FALSE(DesfazTransferenciaExpedicaoCancelamentoNFe(kC, kB));
    EXPECT_EQ(dialogos.last().text, ui::u(kMsgRestaramItensDestino));
    EXPECT_EQ(caixas(adm(), kB).size(), 1u);
}

TEST_F(TransferenciaCaixasTest, QuantidadeManualDigitadaEGravadaAoFecharSemInserirLinhas) {
    login().execute("delete from orbek.clausula_in where chave = 0");
    // The screen takes its orders from the rows with key 0. They are inserted with 14822 first, so
    // showing 14821 proves that the screen sorts them.
    login().execute("insert into orbek.clausula_in (chave, numero) values (0, 14822), (0, 14821)");
    TF_DevolucaoExportacaoProdutosManual f;
    f.FormShow(&f);
    EXPECT_EQ(f.EditPedido->asFloat(), kA);  // the first listed order
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("CLIENTE ORIGEM LTDA"));
    ASSERT_EQ(f.Q_Item_Pedido.RecordCount(), 3);
    // The list is for editing existing items only; an insert ends in SilentAbort, which shows the
    // user no message, and the row count stays the same.
    EXPECT_THROW(f.Q_Item_Pedido.Insert(), SilentAbort);
    EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 3);
    f.Q_Item_Pedido.First();
    f.Q_Item_Pedido.Edit();
    f.Q_Item_Pedido.FieldByName("QUANTIDADE_EXPEDIDO").setAsFloat(12);
    f.Q_Item_Pedido.FieldByName("QUANTIDADE_PESO").setAsFloat(250.5);
    ui::CloseAction a = ui::CloseAction::Hide;
    // The edit is not posted by hand, so closing the form has to save the pending row. The 12
    // typed as shipped quantity also goes into quantidade_faturar, giving 12/250.5/12.
    f.FormClose(&f, a);
    EXPECT_EQ(valor(adm(), "select quantidade_expedida || '/' || peso_expedido || '/' || quantidade_faturar"
                           " from orbek_ven.item_pedido where id_item_pedido = 148211"),
              "12/250.5/12");
    EXPECT_EQ(valor(adm(), "select count(*) from orbek_ven.item_pedido where sequencial_pedido = 14821"), "3");
    // A number that is not an order changes nothing.
    f.EditPedido->setValue(14899);
    // 14899 does not exist, so the client and the three items of order A stay on screen.
    f.EditPedidoExit(f.EditPedido);
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("CLIENTE ORIGEM LTDA"));
    EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 3);
    // limpa() does not touch this table, so the test removes its own rows.
    login().execute("delete from orbek.clausula_in where chave = 0");
}

} // namespace
} // namespace orbek::test
