// The re-invoicing order record of company 1561, worked by the plain login FINANCEIRO: the defaults
// of a new order and its numbering, the occurrence row written with the order's first write only,
// and the checks before a post (same-day question, client and agent by their entities' codes,
// sales team, commercial section).
#include "invoicing/returns/contexto_devolucao.h"
#include "invoicing/returns/pedido_refaturamento.h"
#include "forms/u_pesquisa_global2.h"
#include "invoicing/returns/u_devolucao_digitacao_pedido.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/text.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/support/lista_pesquisa.h"
#include "tests/support/login_compartilhado.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <string>

namespace orbek::test {
namespace {

// The SQL texts below repeat 1561 as a literal, so a change here has to be made there too.
constexpr double kEmpresa = 1561;

// One connection for the whole run, opened at first use and kept. It is a different session from
// login(), so a check made here sees just what the login has committed; rows of the login's open
// transaction have to be read through login().
db::Database& base() {
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}
db::Database& login() { return loginCompartilhado("FINANCEIRO", "financeiro"); }

// First column of the first row as text. No row and a null both give "(nulo)", so neither can pass
// for an empty string. In PostgreSQL one null among values joined with || makes the whole text
// null, so the joined checks below also prove that each column is filled.
std::string valor(db::Database& Banco, const std::string& Sql) {
    db::Query q(Banco);
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

// Takes the place of the order screen for the tests that work the record alone. A test changes the
// fields before a post: filtro "E" is entry by sales team and "R" entry by region, and
// focos_equipe counts how often the record sent the user to the team field.
struct FormularioFalso : FormularioPedidoRefaturamento {
    std::string filtro = "E";
    int especie_cliente = 0;
    bool tabela_habilitada = true;
    int visualizar = 0;
    int focos_equipe = 0;
    std::string vFiltro_digitacao_pedido() const override { return filtro; }
    int especie_pagamento_cliente() const override { return especie_cliente; }
    bool TabelaPrecoHabilitada() const override { return tabela_habilitada; }
    int VisualizarPedidos() const override { return visualizar; }
    void FocaEquipeVenda() override { ++focos_equipe; }
};

// Runs before and after each test, so it has to work on an empty database as well as on what a
// failed test left behind.
void limpa() {
    db::Database& b = base();
    // Comes first: the login's open transaction could hold locks on the rows deleted below, and
    // base(), working in the same thread, would wait for them without end.
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_ven.ocorrencia_pedido where codigo_empresa = 1561");
    // The items are found through their orders, so this has to run while the orders still exist;
    // after the next statement the subselect would find none.
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido in"
              " (select sequencial_pedido from orbek_ven.pedido where codigo_empresa = 1561)");
    b.execute("delete from orbek_ven.pedido where codigo_empresa = 1561");
    b.execute("delete from orbek_ven.parametros where codigo_empresa = 1561");
    b.execute("delete from orbek_fis.empresa where codigo_empresa = 1561");
    b.execute("delete from orbek_fin.historico_bloqueio_cliente where codigo_cliente in (7, 9)");
    b.execute("delete from orbek_fin.cliente_representante where codigo_representante = 10");
    b.execute("delete from orbek_fin.cliente where codigo_cliente in (7, 9)");
    b.execute("delete from orbek_fin.representante where codigo_representante = 10");
    b.execute("delete from orbek_ven.entidade where id_entidade in (1567, 1568, 1570)");
    b.execute("delete from orbek_fin.situacao_cliente where sequencial_situacao_cliente = 1561");
    b.execute("delete from orbek_fin.condicao_situacao where sequencial_situacao_cliente = 1561");
    b.execute("delete from orbek_fin.especie_cobranca_repres where codigo_representante = 10");
    b.execute("delete from orbek_ven.categoria_pedido_representante where codigo_representante = 10");
    b.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido = 1561");
    b.execute("delete from orbek_ven.tabela_preco_representante where codigo_representante = 10");
    b.execute("delete from orbek_ven.tabela_preco where sequencial_tabela_preco = 15691");
    b.execute("delete from orbek_fin.regiao_usuario where sequencial_regiao_venda = 15691");
    b.execute("delete from orbek_fin.regiao_representante where sequencial_regiao_venda = 15691");
    b.execute("delete from orbek_fin.regiao_venda where sequencial_regiao_venda = 15691");
    b.execute("delete from orbek_ven.equipe_venda where id_equipe_venda in (15691, 15692)");
    b.execute("delete from orbek_ven.secao_comercial_cliente where codigo_cliente = 9");
    // These settings are not tied to company 1561, so a value set by one test would reach the
    // others. They go back to fixed values, not to what stood there before.
    b.execute("update orbek.config_orbek set controla_numeracao_pedido = 0, utiliza_tabela_preco = null, limite_itens_pedido = null");
    b.execute("delete from orbek_ven.devolucao_pedido_refaturado where id_devolucao_pedido = 15691");
    // After the orders, which refer to their loading list by sequencial_romaneio.
    b.execute("delete from orbek_ven.romaneio where codigo_empresa = 1561");
    b.execute("delete from orbek_ven.item_preco where sequencial_tabela_preco in (15691, 15692)");
    // After table 15691, which can name this one as its base table.
    b.execute("delete from orbek_ven.tabela_preco where sequencial_tabela_preco = 15692");
    b.execute("delete from orbek_ven.produto where sequencial_produto in (15691, 15692)");
    b.execute("delete from orbek_fin.especie_cobranca_cliente where codigo_cliente = 9");
    b.execute("delete from orbek_fin.condicao_situacao where sequencial_situacao_cliente = 1561");
    // FINANCEIRO keeps the demo's sales team only outside these tests (here it has one team of its own).
    b.execute("insert into orbek_ven.equipe_venda_usuario values (1561, 'FINANCEIRO') on conflict do nothing");
}

// Client 9 is the client of entity 7; client 7 belongs to entity 70 (so an entity code read as a
// client code finds another client). Agent 10 is entity 8.
struct PedidoRefaturamentoTest : ::testing::Test {
    void SetUp() override {
        login();
        limpa();
        db::Database& b = base();
        // Each test starts from the same master data; parents are inserted before the rows that
        // refer to them.
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (1561, 'EMPRESA DOS REFATURAMENTOS', 'MT')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, filtro_categoria_pedido, tabela_preco_descentralizada)"
                  " values (1561, 0, 0)");
        // Three numbers stand for one client and must not be mixed: the user types entity code 7,
        // which is row id 1567, which belongs to client 9. Typed code 70 leads by id 1570 to
        // client 7.
        b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) values"
                  " (1567, 7, 'CLIENTE DA ENTIDADE SETE', 'SETE', 1), (1568, 8, 'AGENTE OITO', 'OITO', 1),"
                  " (1570, 70, 'OUTRO CLIENTE', 'SETENTA', 1)");
        b.execute("insert into orbek_fin.situacao_cliente (sequencial_situacao_cliente, descricao) values (1561, 'LIBERADO')");
        b.execute("insert into orbek_fin.regiao_venda (sequencial_regiao_venda, descricao) values (15691, 'REGIAO 91')");
        b.execute("insert into orbek_fin.regiao_usuario (sequencial_regiao_venda, usuario) values (15691, 'FINANCEIRO')");
        b.execute("insert into orbek_fin.regiao_representante (sequencial_regiao_venda, codigo_representante) values (15691, 10)");
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, id_entidade, sequencial_situacao_cliente,"
                  " sequencial_regiao_venda) values (9, 'CLIENTE NOVE', 1567, 1561, 15691), (7, 'CLIENTE SETE', 1570, 1561, 15691)");
        b.execute("insert into orbek_fin.representante (codigo_representante, razao_social, id_entidade, venda_padrao)"
                  " values (10, 'AGENTE DEZ', 1568, 'NORMAL')");
        // Client 9 is linked to agent 10 and client 7 is not, which the test of another agent's
        // client relies on.
        b.execute("insert into orbek_fin.cliente_representante (codigo_cliente, codigo_representante) values (9, 10)");
        // Condition 1, whose code is "30", is the one condition allowed for the clients'
        // situation; "30/60" is therefore refused.
        b.execute("insert into orbek_fin.condicao_situacao values (1561, 1)");
        b.execute("insert into orbek_fin.especie_cobranca_repres (id_especie_cobranca, codigo_representante) values (1, 10)");
        b.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permissao_empresa)"
                  " values (1561, 'CATEGORIA DO AGENTE', 1, 0)");
        b.execute("insert into orbek_ven.categoria_pedido_representante values (1561, 10)");
        b.execute("insert into orbek_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)"
                  " values (15691, 91, 'TABELA 91', 1561)");
        b.execute("insert into orbek_ven.tabela_preco_representante values (15691, 10)");
        b.execute("insert into orbek_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) values"
                  " (15691, '91', 'EQUIPE DO FINANCEIRO'), (15692, '92', 'EQUIPE DE OUTROS')");
        // Team 92 exists but belongs to another user, so a refusal for it can be compared with
        // that for a code that does not exist.
        b.execute("insert into orbek_ven.equipe_venda_usuario values (15691, 'FINANCEIRO'), (15692, 'COMPRADOR')");
        // Leaves FINANCEIRO with team 15691 alone. With a second team, an order without a team
        // code would have no single team to take.
        b.execute("delete from orbek_ven.equipe_venda_usuario where id_equipe_venda = 1561 and username = 'FINANCEIRO'");
        contexto.empresa = kEmpresa;
        // Registers the address of a fixture member, so TearDown has to unregister it before the
        // fixture is destroyed.
        RegistraDevolucaoMercadoria(&contexto);
        registro.Formulario = &formulario;
    }
    void TearDown() override {
        RegistraDevolucaoMercadoria(nullptr);
        // Closed before limpa deletes the rows under it; a record still being inserted is dropped
        // with it.
        registro.Q_Pedido.Close();
        limpa();
    }

    // A new order with everything its checks ask for.
    void novoPedido() {
        // No order has number 0, so the query opens without a row and the Append below starts a
        // new one.
        registro.Abre(0);
        registro.Q_Pedido.Append();
        db::Query& q = registro.Q_Pedido;
        // The values are the codes a user types, not keys. The post resolves them: client 7 to 9,
        // agent 8 to 10, table 91 to 15691, condition "30" to 1, team "91" to 15691.
        q["CODIGO_ENTIDADE_CLIENTE"].setAsFloat(7);
        q["CODIGO_ENTIDADE_REPRESENTANTE"].setAsFloat(8);
        q["NUMERO_TABELA"].setAsFloat(91);
        q["CODIGO_CONDICAO_PAGAMENTO"].setAsString("30");
        q["ID_ESPECIE_COBRANCA"].setAsFloat(1);
        q["SEQUENCIAL_CATEGORIA_PEDIDO"].setAsFloat(1561);
        q["CODIGO_EQUIPE_VENDA"].setAsString("91");
    }
    // Posts the record and turns the outcome into text: empty when accepted, the message of a
    // Refusal, "(abortado)" for a SilentAbort. Other exceptions pass through and fail the test.
    // After a refusal the record is still being inserted, so the caller either corrects it and
    // posts again or cancels it.
    std::string recusaDoPost() {
        try {
            registro.Q_Pedido.Post();
        } catch (const Refusal& r) {
            return r.what();
        } catch (const SilentAbort&) {
            return "(abortado)";
        }
        return "";
    }
    // Counts through base(), so an order rolled back or never committed is not in the number.
    std::string pedidosDaEmpresa() {
        return valor(base(), "select count(*) from orbek_ven.pedido where codigo_empresa = 1561");
    }

    ContextoDevolucaoValores contexto;
    FormularioFalso formulario;
    // Declared after contexto and formulario, hence destroyed before the form it points to.
    PedidoRefaturamento registro{&login()};
};

TEST_F(PedidoRefaturamentoTest, ANewOrderIsNumberedFromTheDefaultSequenceAndTakesItsDefaults) {
    novoPedido();
    db::Query& q = registro.Q_Pedido;
    // last_value belongs to the sequence and not to the session, so the comparison holds as long
    // as nobody else draws a number after the Append.
    const std::string ultimo = valor(login(), "select last_value from orbek_ven.sq_pedido");
    EXPECT_EQ(db::Value(registro.pedido).toString(), ultimo);
    EXPECT_EQ(q["SEQUENCIAL_PEDIDO"].asFloat(), registro.pedido);
    EXPECT_EQ(q["NUMERO_PEDIDO"].asString(), ultimo);
    EXPECT_EQ(q["CODIGO_EMPRESA"].asFloat(), kEmpresa);
    EXPECT_EQ(q["SITUACAO"].asString(), "A");
    EXPECT_EQ(q["MERCADO"].asString(), "I");
    EXPECT_EQ(q["ORDEM_CARREGAMENTO"].asFloat(), 0);
    // Equal to its own date part: the issue date carries no time of day.
    EXPECT_EQ(q["DATA_EMISSAO"].asDateTime(), q["DATA_EMISSAO"].asDateTime().date());

    registro.GravaPedido();
    const std::string n = db::Value(registro.pedido).toString();
    // Nine columns, though the text splits into ten pieces: the last value, pedido_cliente, is
    // "S/N" and brings a slash of its own.
    EXPECT_EQ(valor(base(), "select codigo_cliente || '/' || codigo_representante || '/' || sequencial_tabela_preco || '/' ||"
                            " sequencial_condicao_pagamento || '/' || id_equipe_venda || '/' || sequencial_regiao_venda"
                            " || '/' || forma_pedido || '/' || usuario_digitacao || '/' || pedido_cliente"
                            " from orbek_ven.pedido where sequencial_pedido = " + n),
              "9/10/15691/1/15691/15691/NORMAL/FINANCEIRO/S/N");
    // The order joined the wizard's orders (IN-list key 0 of the session).
    EXPECT_EQ(valor(login(), "select count(*) from orbek.clausula_in where chave = 0 and numero = " + n), "1");
}

TEST_F(PedidoRefaturamentoTest, ACompanySequenceThatDoesNotExistIsNamedInTheError) {
    // The fixture leaves sq_pedido null, which means the default sequence. A name set here is used
    // for this company instead.
    base().execute("update orbek_ven.parametros set sq_pedido = 'orbek_ven.sq_pedido_1561' where codigo_empresa = 1561");
    registro.Abre(0);
    try {
        // The number is drawn during Append, so the error comes before a field can be typed.
        registro.Q_Pedido.Append();
        FAIL() << "inserted without a sequence";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Sequence orbek_ven.sq_pedido_1561 não existe!");
    }
}

TEST_F(PedidoRefaturamentoTest, TheOccurrenceRowComesWithTheOrdersFirstWriteOnly) {
    // limpa sets this switch back to 0; the occurrence rows are tested with it on.
    base().execute("update orbek.config_orbek set controla_numeracao_pedido = 1");
    const std::string ocorrencias = "select count(*) from orbek_ven.ocorrencia_pedido where codigo_empresa = 1561";

    // Never posted: no occurrence.
    novoPedido();
    registro.Q_Pedido.Cancel();
    EXPECT_EQ(valor(base(), ocorrencias), "0");
    // Refused by a check: nothing written either.
    novoPedido();
    // Not among the conditions of the client's situation, so the post is refused after the number
    // has already been drawn.
    registro.Q_Pedido["CODIGO_CONDICAO_PAGAMENTO"].setAsString("30/60");
    EXPECT_EQ(recusaDoPost(), kCondicaoNaoAutorizada);
    registro.Q_Pedido.Cancel();
    EXPECT_EQ(valor(base(), ocorrencias), "0");

    // Posted and applied in the returns screen's transaction: one occurrence, stamped with the
    // login, and gone with the rollback like the order.
    novoPedido();
    // The transaction belongs to the caller. GravaPedido has to join it and leave it open,
    // otherwise the Rollback below could not take the order away.
    login().StartTransaction();
    registro.GravaPedido();
    // A second write of the same order. The occurrence count has to stay at 1 while the order row
    // takes the new text.
    registro.Q_Pedido.Edit();
    registro.Q_Pedido["OBSERVACAO"].setAsString("segunda gravação");
    registro.GravaPedido();
    const std::string n = db::Value(registro.pedido).toString();
    // Nothing is committed yet, so the row can be seen through login() and not through base().
    EXPECT_EQ(valor(login(), "select count(*) || '/' || max(usuario_ult_alt_pedido) || '/' || max(status_pedido)"
                             " from orbek_ven.ocorrencia_pedido where sequencial_pedido = " + n),
              "1/FINANCEIRO/0");
    EXPECT_EQ(valor(login(), "select observacao from orbek_ven.pedido where sequencial_pedido = " + n), "segunda gravação");
    login().Rollback();
    EXPECT_EQ(valor(base(), ocorrencias), "0");
    EXPECT_EQ(pedidosDaEmpresa(), "0");
}

TEST_F(PedidoRefaturamentoTest, TheSameDayQuestionIsAskedForAnOrderOfTodayOnly) {
    struct Caso {
        // A piece of SQL, put unquoted into the insert below so that the server's clock decides
        // what today is.
        const char* data;
        bool pergunta;
    } casos[] = {{"date_trunc('day', localtimestamp)", true}, {"date_trunc('day', localtimestamp) - interval '1 day'", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        // Each pass has to begin without orders; one of today left from the first pass would bring
        // up the question in the second.
        base().execute("delete from orbek_ven.pedido where codigo_empresa = 1561");
        base().execute(std::string("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao,"
                                   " situacao) values (15690, 1561, 9, ") + c.data + ", 'A')");
        // Created inside the loop, so the count of messages starts at zero in each pass.
        ui::ScriptedDialogs caixas;
        caixas.answer(ui::mrNo);
        novoPedido();
        EXPECT_EQ(recusaDoPost(), c.pergunta ? "(abortado)" : "");
        // Has to be an ASSERT: last() below needs at least one message.
        ASSERT_EQ(caixas.messages().size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_EQ(caixas.last().text.toStdString(), kPedidoMesmaData);
            // Answering No keeps the record in insertion, with what the user typed.
            EXPECT_EQ(registro.Q_Pedido.State(), db::DataSetState::Insert);
        }
        registro.Q_Pedido.Cancel();
    }
}

TEST_F(PedidoRefaturamentoTest, ClientAndAgentAreCheckedByTheCodesOfTheirEntities) {
    // The history of client 7 (the entity code typed) does not block client 9.
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (15691, 7, localtimestamp, 'B')");
    novoPedido();
    EXPECT_EQ(recusaDoPost(), "");
    // The user typed 7 and 8; the post wrote the client and agent those entities stand for.
    EXPECT_EQ(registro.Q_Pedido["CODIGO_CLIENTE"].asFloat(), 9);
    EXPECT_EQ(registro.Q_Pedido["CODIGO_REPRESENTANTE"].asFloat(), 10);

    // Client 9's own latest row blocks it; an unblocking after it frees it again.
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (15692, 9, localtimestamp - interval '1 day', 'B')");
    novoPedido();
    EXPECT_EQ(recusaDoPost(), kClienteBloqueado);
    registro.Q_Pedido.Cancel();
    // Dated now, one day after the blocking row above, so this row is the latest and decides.
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (15693, 9, localtimestamp, 'D')");
    novoPedido();
    EXPECT_EQ(recusaDoPost(), "");

    // The client of entity 70 (client 7) is not one of agent 10's.
    base().execute("delete from orbek_fin.historico_bloqueio_cliente where codigo_cliente = 7");
    novoPedido();
    // Client 7's blocking row has just been deleted, so the refusal tested here comes from its
    // having no link to agent 10.
    registro.Q_Pedido["CODIGO_ENTIDADE_CLIENTE"].setAsFloat(70);
    EXPECT_EQ(recusaDoPost(), kClienteOutroRepresentante);
    registro.Q_Pedido.Cancel();
}

TEST_F(PedidoRefaturamentoTest, ASalesTeamOfAnotherUserIsRefusedLikeOneThatDoesNotExist) {
    // "92" exists and belongs to COMPRADOR, "99" does not exist; both get the same text and send
    // the user back to the team field.
    for (const char* codigo : {"92", "99"}) {
        SCOPED_TRACE(codigo);
        novoPedido();
        registro.Q_Pedido["CODIGO_EQUIPE_VENDA"].setAsString(codigo);
        // Set back so that each code has to cause exactly one focus of its own.
        formulario.focos_equipe = 0;
        EXPECT_EQ(recusaDoPost(), "O usuário \"FINANCEIRO\" não possui permissão de cadastro de pedidos\r"
                                  "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                  "Informe uma Equipe de Venda válida!");
        EXPECT_EQ(formulario.focos_equipe, 1);
        registro.Q_Pedido.Cancel();
    }
    // No code: the user's only team is taken.
    novoPedido();
    registro.Q_Pedido["CODIGO_EQUIPE_VENDA"].clear();
    EXPECT_EQ(recusaDoPost(), "");
    EXPECT_EQ(registro.Q_Pedido["ID_EQUIPE_VENDA"].asFloat(), 15691);
    EXPECT_EQ(registro.Q_Pedido["DESCRICAO_EQUIPE_VENDA"].asString(), "EQUIPE DO FINANCEIRO");
    registro.Q_Pedido.Cancel();
    // Entry by region keeps no team.
    formulario.filtro = "R";
    novoPedido();
    EXPECT_EQ(recusaDoPost(), "");
    // novoPedido typed team "91", so the post has to clear the team and not just skip the check.
    EXPECT_TRUE(registro.Q_Pedido["ID_EQUIPE_VENDA"].isNull());
    registro.Q_Pedido.Cancel();
}

TEST_F(PedidoRefaturamentoTest, TheSectionMustBeOneOfTheClientsAndAClientWithoutSectionsGetsNone) {
    novoPedido();
    // Client 9 has no sections yet: the typed 3 is cleared and the order accepted. Once the client
    // has section 4, the same 3 is refused.
    registro.Q_Pedido["ID_SECAO_COMERCIAL"].setAsFloat(3);
    EXPECT_EQ(recusaDoPost(), "");
    EXPECT_TRUE(registro.Q_Pedido["ID_SECAO_COMERCIAL"].isNull());
    registro.Q_Pedido.Cancel();

    base().execute("insert into orbek_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente) values (4, 9)");
    novoPedido();
    registro.Q_Pedido["ID_SECAO_COMERCIAL"].setAsFloat(3);
    EXPECT_EQ(recusaDoPost(), kSecaoInvalida);
    // Corrected on the same record: after the refusal it is still being inserted and can be posted
    // again.
    registro.Q_Pedido["ID_SECAO_COMERCIAL"].setAsFloat(4);
    EXPECT_EQ(recusaDoPost(), "");
    EXPECT_EQ(registro.Q_Pedido["ID_SECAO_COMERCIAL"].asFloat(), 4);
    registro.Q_Pedido.Cancel();
}

// ---- The order screen ----

// Runs f once the form's modal showing runs (looks every 20 ms).
void depois(QPointer<TF_DevolucaoDigitacaoPedido> Tela, std::function<void()> f) {
    // Has no owner, since the timer has to outlive this call; it deletes itself on the tick that
    // ends the waiting.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, Tela, f] {
        // Keeps waiting while the screen exists but is not fully shown. A screen already deleted
        // makes the pointer null, which ends the timer without running f.
        if (Tela && (!Tela->isVisible() || Tela->modalStarting())) return;
        // Stopped before f runs, because f can open dialogs with an event loop of their own; a
        // timer still running would tick there and start f a second time.
        timer->stop();
        timer->deleteLater();
        if (!Tela) return;
        try {
            f();
        } catch (const std::exception& e) {
            // Caught here because an exception must not travel through Qt's event loop. It becomes
            // a test failure.
            ADD_FAILURE() << "raised while the screen showed: " << e.what();
            // Closes the screen after an error; otherwise its modal loop would go on and the test
            // would never end.
            if (Tela->isVisible()) Tela->setModalResult(ui::mrCancel);
        }
    });
    timer->start(20);
}

// The screen over the return 15691 of company 1561: product 15691 in units (20 kg net, 21 kg
// gross) and product 15692 by weight, both on table 91.
struct TelaPedidoTest : PedidoRefaturamentoTest {
    void SetUp() override {
        PedidoRefaturamentoTest::SetUp();
        db::Database& b = base();
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido)"
                  " values (15691, 'P91', 'CAIXA DE PICANHA', 21, 20), (15692, 'P92', 'COSTELA', 1, 1)");
        b.execute("insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_tabela_preco, sequencial_produto, preco)"
                  " values (1569101, '91', 15691, 15691, 11), (1569102, '91', 15691, 15692, 5)");
        b.execute("insert into orbek_fin.especie_cobranca_cliente (id_especie_cobranca, codigo_cliente, padrao) values (1, 9, 1)");
        // 0 is a return without re-invoicing, 1 a re-invoicing, where the order items also keep a
        // table price.
        contexto.tipo = 0;
        contexto.setIdDevolucaoPedido(15691);
        contexto.placa_veiculo = "QBV1D91";
        contexto.numero_lacre = "L-91";
        // The first item enters the order with its 10 boxes, not its 200, at 49.9. The second, by
        // weight, enters with 250; its billing unit is empty, so its price becomes 0 in spite of
        // the 19.8. The last numbers, 13.1 and 19.5, are table prices and matter with tipo 1.
        contexto.itens = {{15691, "U", 200, 10, 0, 49.9, "CX", 10, 998, 13.1}, {15692, "P", 250, 0, 0, 19.8, "", 0, 0, 19.5}};
        tela = new TF_DevolucaoDigitacaoPedido(nullptr, registro);
    }
    void TearDown() override {
        // Goes before the base TearDown, since the screen works on registro. When the screen is
        // already gone the pointer is null and the delete does nothing.
        delete tela.data();
        PedidoRefaturamentoTest::TearDown();
    }
    // The screen on a new order; f runs while it shows and closes it (the closing runs once f
    // has returned, as after the user's click).
    void novaTela(const std::function<void()>& f) {
        delete tela.data();  // the wizard creates the screen for each order entry
        tela = new TF_DevolucaoDigitacaoPedido(nullptr, registro);
        registro.Abre(0);
        // Scheduled before NovoRegistro, which does not return until the screen closes; a call
        // placed after it would come too late.
        depois(tela, f);
        tela->NovoRegistro(registro.Q_Pedido);
        // An error box that no test expects becomes a failure. caixas lives as long as the test,
        // so a second novaTela goes through the messages of the first one again.
        for (const ui::Message& m : caixas.messages())
            if (m.type == ui::MsgType::Error) ADD_FAILURE() << m.text.toStdString();
    }
    void fechaSemGravar() {
        // Queued before Close, because the question is asked while closing.
        caixas.answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
        tela->Close();
    }
    // The header of a new order as the user types it, leaving the client field.
    void preencheCabecalho() {
        db::Query& q = registro.Q_Pedido;
        q["CODIGO_ENTIDADE_REPRESENTANTE"].setAsFloat(8);
        q["CODIGO_ENTIDADE_CLIENTE"].setAsFloat(7);
        // Called by hand: writing the field through the query does not move the focus, so the
        // control's exit, which looks up the client and fills condition and species, would not
        // run.
        tela->DBEdit4Exit(tela->DBEdit4);
        q["NUMERO_TABELA"].setAsFloat(91);
        q["SEQUENCIAL_CATEGORIA_PEDIDO"].setAsFloat(1561);
        q["CODIGO_EQUIPE_VENDA"].setAsString("91");
    }
    // The stored items as product:quantity:price:table price:unit, in the order of their ids. They
    // are read through base(), so the texts show what was committed, not what the grid holds.
    std::vector<std::string> itens() {
        std::vector<std::string> v;
        db::Query q(base());
        // A null table price is written as "-"; left null, it would make the whole line null.
        q.SQL().setText("select sequencial_produto || ':' || quantidade || ':' || valor_unitario || ':' ||"
                        " coalesce(valor_unitario_tabela::text, '-') || ':' || tipo_unidade_medida from orbek_ven.item_pedido"
                        " where sequencial_pedido = " + db::Value(registro.pedido).toString() + " order by id_item_pedido");
        for (q.Open(); !q.Eof(); q.Next()) v.push_back(q.Fields(0).asString());
        return v;
    }
    // Counts the rows linking return 15691 to its orders.
    std::string ligacoes() {
        return valor(base(), "select count(*) from orbek_ven.devolucao_pedido_refaturado where id_devolucao_pedido = 15691");
    }
    ui::ScriptedDialogs caixas;  // boxes no case answers: their preselected button
    // Turns null when the screen is deleted, which the waiting in depois depends on.
    QPointer<TF_DevolucaoDigitacaoPedido> tela;
};

TEST_F(TelaPedidoTest, LeavingTheClientFillsTheOnlyConditionAndDefaultSpeciesButNotOneOfTwo) {
    // Client 7 (the entity code typed) is blocked; the client of entity 7 is client 9.
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (15694, 7, localtimestamp, 'B')");
    novaTela([this] {
        preencheCabecalho();
        // Client 9, and no refusal: the blocking row belongs to client 7, whose number equals the
        // typed entity code.
        EXPECT_EQ(registro.Q_Pedido["CODIGO_CLIENTE"].asFloat(), 9);
        EXPECT_EQ(registro.Q_Pedido["CODIGO_CONDICAO_PAGAMENTO"].asString(), "30");
        EXPECT_EQ(registro.Q_Pedido["ID_ESPECIE_COBRANCA"].asFloat(), 1);
        EXPECT_EQ(tela->especie_pagamento_cliente(), 1);
        fechaSemGravar();
    });
    // With two conditions allowed there is no single one to take, so the field stays empty. The
    // species still has its default and is filled.
    base().execute("insert into orbek_fin.condicao_situacao values (1561, 2)");
    novaTela([this] {
        preencheCabecalho();
        EXPECT_EQ(registro.Q_Pedido["CODIGO_CONDICAO_PAGAMENTO"].asString(), "");
        EXPECT_EQ(registro.Q_Pedido["ID_ESPECIE_COBRANCA"].asFloat(), 1);
        fechaSemGravar();
    });
    EXPECT_EQ(pedidosDaEmpresa(), "0");
}

TEST_F(TelaPedidoTest, EverySearchListsWhatTheOrderMayTake) {
    base().execute("insert into orbek_ven.equipe_venda_membro values (15691, 10)");
    base().execute("insert into orbek_fin.regiao_venda (sequencial_regiao_venda, descricao) values (15692, 'REGIAO DE OUTROS')");
    base().execute("insert into orbek_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente) values (4, 9)");
    base().execute("insert into orbek_ven.secao_comercial (id_secao_comercial, descricao_secao_comercial) values (4, 'SEÇÃO 4')"
                   " on conflict do nothing");
    novaTela([this] {
        preencheCabecalho();
        using Linhas = std::vector<std::string>;
        // Clicks a search button and returns the lines the search lists; with Escolhe it also
        // takes a line. The search is modal, so the click is handed over as a function and not
        // made beforehand.
        const auto lista = [](ui::SpeedButton* b, bool Escolhe = false) {
            return listaDaPesquisa([b] { b->Click(); }, Escolhe);
        };
        EXPECT_EQ(lista(tela->B_Cliente), Linhas{"7"});
        EXPECT_EQ(lista(tela->B_Representante), Linhas{"8"});
        EXPECT_EQ(lista(tela->B_EquipeVenda), Linhas{"91"});
        EXPECT_EQ(lista(tela->B_Categoria), Linhas{"1561"});
        EXPECT_EQ(lista(tela->B_TabelaPreco), Linhas{"TABELA 91"});
        EXPECT_EQ(lista(tela->B_Condicao), Linhas{"30 dias"});
        EXPECT_EQ(lista(tela->B_Especie).size(), 1u);
        EXPECT_EQ(lista(tela->B_Secao).size(), 1u);
        EXPECT_NO_THROW(lista(tela->B_Empresa));
        // Switches the open screen to entry by region, where the region search applies and agents
        // are looked up for the region set on the next line.
        tela->vFiltro_digitacao_pedido_ = "R";
        registro.Q_Pedido["SEQUENCIAL_REGIAO_VENDA"].setAsFloat(15691);
        const Linhas regioes = lista(tela->B_Regiao);  // the user's regions (the demo's too), not 15692
        // Looks for single codes instead of comparing the whole list, which also holds the demo's
        // regions.
        EXPECT_NE(std::find(regioes.begin(), regioes.end(), "15691"), regioes.end());
        EXPECT_EQ(std::find(regioes.begin(), regioes.end(), "15692"), regioes.end());
        EXPECT_EQ(lista(tela->B_Representante), Linhas{"8"});
        // Choosing writes the value and runs the field's exit.
        registro.Q_Pedido["CODIGO_EQUIPE_VENDA"].clear();
        registro.Q_Pedido["DESCRICAO_EQUIPE_VENDA"].clear();
        // Code and description were cleared above, so the values checked next come from the
        // choice.
        lista(tela->B_EquipeVenda, true);
        EXPECT_EQ(registro.Q_Pedido["CODIGO_EQUIPE_VENDA"].asString(), "91");
        EXPECT_EQ(registro.Q_Pedido["DESCRICAO_EQUIPE_VENDA"].asString(), "EQUIPE DO FINANCEIRO");
        fechaSemGravar();
    });
    // limpa does not cover these rows, so the test removes what it added.
    base().execute("delete from orbek_ven.equipe_venda_membro where id_equipe_venda = 15691");
    base().execute("delete from orbek_ven.secao_comercial where id_secao_comercial = 4");
    base().execute("delete from orbek_fin.regiao_venda where sequencial_regiao_venda = 15692");
}

TEST_F(TelaPedidoTest, AddingItemsTakesBoxCountsAndZeroPricesAndASecondRunAddsNothing) {
    novaTela([this] {
        preencheCabecalho();
        tela->b_adiciona->Click();
        // Units: the boxes; without billing unit: price 0; not a re-invoicing: no table price.
        EXPECT_EQ(itens(), (std::vector<std::string>{"15691:10:49.9:-:U", "15692:250:0:-:P"}));
        EXPECT_EQ(ligacoes(), "1");
        EXPECT_FALSE(tela->b_adiciona->isEnabled());
        EXPECT_TRUE(tela->b_Composicao->isEnabled());
        // Enabled by hand to force a second run. The run itself has to notice that the items and
        // the link exist, without relying on the disabled button.
        tela->b_adiciona->setEnabled(true);
        tela->b_adiciona->Click();
        EXPECT_EQ(itens().size(), 2u);
        EXPECT_EQ(ligacoes(), "1");
        EXPECT_FALSE(tela->b_adiciona->isEnabled());
        EXPECT_EQ(tela->Q_Item_Pedido.RecordCount(), 2);
        // The total on the screen follows the typed quantity and unit, truncated to cents.
        db::Query& i = tela->Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", db::Value(15691.0)));
        i.Edit();
        i["QUANTIDADE"].setAsFloat(3);
        i["VALOR_UNITARIO"].setAsFloat(1.333);
        tela->RecalculaTotalItem();
        EXPECT_DOUBLE_EQ(i["VALOR_TOTAL"].asFloat(), 83.97);  // 3 x 21 kg x 1,333 = 83,979
        // The key k sets the unit to KG, so the 21 kg of the box no longer count: 3 x 1.333 =
        // 3.999, truncated to 3.99.
        tela->TeclaUnidade(QLatin1Char('k'));
        tela->RecalculaTotalItem();
        EXPECT_DOUBLE_EQ(i["VALOR_TOTAL"].asFloat(), 3.99);
        // A key that stands for no unit leaves KG as it was.
        tela->TeclaUnidade(QLatin1Char('x'));
        EXPECT_EQ(i["TIPO_UNIDADE_MEDIDA"].asString(), "KG");
        // Drops the typed values, so the stored item keeps its price and the other one is still
        // the zero-priced item that closing asks about.
        i.Cancel();
        // Closing with the zero-priced item: No keeps the screen open, then Yes removes the order.
        // (A save question the close may ask first, depending on when the grid's last edit lands,
        // is answered "Não" apart, so the queued answers reach the zero-price question.)
        caixas.onMessage = [](const ui::Message& m) {
            // mrNone passes any other box on to the queued answers.
            return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone;
        };
        caixas.answer(ui::mrNo);
        tela->Close();
        // Scheduled and not called directly, because the first close takes effect after this
        // function has returned.
        depois(tela, [this] {
            EXPECT_EQ(pedidosDaEmpresa(), "1");
            caixas.answer(ui::mrYes);
            tela->Close();
        });
    });
    caixas.onMessage = nullptr;
    // The question about the zero price came twice, once for each attempt to close.
    QStringList perguntas = caixas.texts();
    perguntas.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Dados alterados")); });
    EXPECT_EQ(perguntas, (QStringList{ui::u(kValorZerado), ui::u(kValorZerado)}));
    EXPECT_EQ(pedidosDaEmpresa(), "0");
    EXPECT_EQ(ligacoes(), "0");
    // registro.pedido still holds the removed order's number, so its items can be looked for after
    // the order is gone.
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.item_pedido where sequencial_pedido = " +
                                db::Value(registro.pedido).toString()),
              "0");
}

TEST_F(TelaPedidoTest, TheItemLimitCountsTheOtherStoredItemsAndTheOnePosted) {
    struct Caso {
        // Written into the SQL as it stands, so "null" is a real null. Null and 0 mean no limit.
        // With two items, posting one counts 1 other + 1 posted = 2: accepted for limit 2, refused
        // for limit 1.
        const char* limite;
        bool recusa;
    } casos[] = {{"null", false}, {"0", false}, {"2", false}, {"1", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.limite);
        base().execute(std::string("update orbek.config_orbek set limite_itens_pedido = ") + c.limite);
        novaTela([this, c] {
            preencheCabecalho();
            tela->b_adiciona->Click();  // two items
            db::Query& i = tela->Q_Item_Pedido;
            // The screen may already have put the row into edit.
            if (i.State() != db::DataSetState::Edit) i.Edit();
            i["VALOR_UNITARIO"].setAsFloat(50);
            std::string recusa;
            try {
                i.Post();
            } catch (const Refusal& r) {
                recusa = r.what();
            }
            EXPECT_EQ(recusa, c.recusa ? kLimiteItens : "");
            // A refused post leaves the row in edit; it is dropped before closing.
            if (i.State() == db::DataSetState::Edit) i.Cancel();
            caixas.answer(ui::mrYes);  // the zero-priced item: the order goes
            tela->Close();
        });
        EXPECT_EQ(pedidosDaEmpresa(), "0");
    }
}

TEST_F(TelaPedidoTest, CompositionReplacesTheItemByItsComponents) {
    // Makes sure that the first click finds no composition.
    base().execute("delete from orbek_ven.composicao where sequencial_produto = 15691");
    contexto.itens = {{15691, "U", 200, 10, 0, 49.9, "CX", 10, 998, 13.1}};
    novaTela([this] {
        preencheCabecalho();
        tela->b_adiciona->Click();
        caixas.answer(ui::mrOk);
        // The click may end in a SilentAbort after its message. Both endings are accepted; what
        // counts is the message and the unchanged item.
        try {
            tela->b_Composicao->Click();
        } catch (const SilentAbort&) {
        }
        EXPECT_EQ(caixas.texts(), QStringList{ui::u(kSemComposicao)});
        EXPECT_EQ(itens().size(), 1u);
        base().execute("insert into orbek_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade)"
                       " values (15691, 15692, 3)");
        tela->b_Composicao->Click();
        // The child with quantity and price 0 and the unit of the item it replaces.
        EXPECT_EQ(itens(), (std::vector<std::string>{"15692:0:0:-:U"}));
        // The add button is available again after the replacement, as it is after an item is
        // deleted.
        EXPECT_TRUE(tela->b_adiciona->isEnabled());
        // The component came in with price 0, so closing asks about it; Yes removes the order.
        caixas.answer(ui::mrYes);
        tela->Close();
    });
    // The composition is not among the rows limpa deletes.
    base().execute("delete from orbek_ven.composicao where sequencial_produto = 15691");
}

TEST_F(TelaPedidoTest, ClosingAnOrderWithoutItemsRemovesItAndItsLink) {
    // Without items the button still saves the order and its link to the return; closing then has
    // to remove both, without asking.
    contexto.itens.clear();
    novaTela([this] {
        preencheCabecalho();
        tela->b_adiciona->Click();
        EXPECT_EQ(pedidosDaEmpresa(), "1");
        EXPECT_EQ(ligacoes(), "1");
        tela->Close();
    });
    EXPECT_EQ(pedidosDaEmpresa(), "0");
    EXPECT_EQ(ligacoes(), "0");
}

TEST_F(TelaPedidoTest, TheItemPriceRespectsTheBaseTableAndReInvoicingKeepsTheTablePrice) {
    base().execute("update orbek.config_orbek set utiliza_tabela_preco = 1");
    base().execute("insert into orbek_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)"
                   " values (15692, 92, 'TABELA BASE 92', 1561)");
    base().execute("update orbek_ven.tabela_preco set sequencial_tabela_base = 15692 where sequencial_tabela_preco = 15691");
    // The base table prices product 15691 and not 15692, which gives the two refusals tested
    // below.
    base().execute("insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_tabela_preco, sequencial_produto,"
                   " preco) values (1569201, '92', 15692, 15691, 12.5)");
    contexto.tipo = 1;  // Refaturamento
    novaTela([this] {
        preencheCabecalho();
        tela->b_adiciona->Click();
        db::Query& i = tela->Q_Item_Pedido;
        // Posts one item at a price and returns the refusal, or an empty text when accepted. An
        // edit left by an earlier refusal is cancelled first so that Locate can move; "(sem item)"
        // tells an item that is not in the order from a price that passed.
        const auto posta = [&](double Produto, double Preco) -> std::string {
            if (i.State() == db::DataSetState::Edit) i.Cancel();
            if (!i.Locate("SEQUENCIAL_PRODUTO", db::Value(Produto))) return "(sem item)";
            i.Edit();
            i["VALOR_UNITARIO"].setAsFloat(Preco);
            try {
                i.Post();
            } catch (const Refusal& r) {
                return r.what();
            }
            return "";
        };
        // No released price and promotional 0: the base price is the floor.
        EXPECT_EQ(posta(15691, 12.0), "Valor unitário não pode ser menor que 12,50 !");
        // A product missing on the base table is named.
        EXPECT_EQ(posta(15692, 30.0), "O Produto P92 não está informado na Tabela Base 92 .Verifique!");
        // Equal to the floor of 12.50 is enough; 12.00 was refused above.
        EXPECT_EQ(posta(15691, 12.5), "");
        // Re-invoicing: the table price of the return stays.
        EXPECT_EQ(itens()[0], "15691:10:12.5:13.1:U");
        if (i.State() == db::DataSetState::Edit) i.Cancel();
        ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", db::Value(15692.0)));
        // Deletes the current item, here the one with price 0. What stays has a price, so closing
        // asks nothing about a zero value and keeps the order.
        tela->SpeedButton4->Click();
        EXPECT_EQ(itens().size(), 1u);
        EXPECT_TRUE(tela->b_adiciona->isEnabled());
        tela->Close();
    });
    // (A save question the close may ask, depending on when the grid's last edit lands, is left out.)
    QStringList perguntas = caixas.texts();
    perguntas.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Dados alterados")); });
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pedidosDaEmpresa(), "1");
    // Leaving with Close opens no loading list; that comes with B_Grava.
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.romaneio where codigo_empresa = 1561"), "0");
}

TEST_F(TelaPedidoTest, NewThenSaveOpensOneLoadingListForBothOrders) {
    contexto.itens = {{15691, "U", 200, 10, 0, 49.9, "CX", 10, 998, 13.1}};
    // Filled from inside the screen's function. The reference stays valid because novaTela returns
    // after the screen has closed.
    std::vector<double> pedidos;
    novaTela([this, &pedidos] {
        preencheCabecalho();
        tela->b_adiciona->Click();
        pedidos.push_back(registro.pedido);
        // Leaves the first order saved and starts a second one with its own number in the same
        // screen.
        tela->B_NovoClick(tela->B_Novo);
        EXPECT_NE(registro.pedido, pedidos[0]);
        EXPECT_TRUE(tela->b_adiciona->isEnabled());
        // The question is asked twice while the second order is entered, so two answers are
        // queued.
        caixas.answer(ui::mrYes).answer(ui::mrYes);  // the client has an order of today already
        preencheCabecalho();
        tela->b_adiciona->Click();
        pedidos.push_back(registro.pedido);
        tela->Memo_Romaneio->setText(ui::u("carga da devolução"));
        // Saving also ends the order entry, so no Close follows.
        tela->B_GravaClick(tela->B_Grava);
    });
    // An ASSERT, since the query below reads both elements.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(caixas.texts(), (QStringList{ui::u(kPedidoMesmaData), ui::u(kPedidoMesmaData)}));
    // One list for both orders: plate and seal come from the return's context, the remark from the
    // memo, and the user who saved is stamped on it.
    EXPECT_EQ(valor(base(), "select count(*) || '/' || max(placa_veiculo) || '/' || max(numero_lacre) || '/' || max(observacoes)"
                            " || '/' || max(usuario_visto) || '/' || max(liberado) from orbek_ven.romaneio where codigo_empresa = 1561"),
              "1/QBV1D91/L-91/carga da devolução/FINANCEIRO/1");
    // "1/2/0" reads as one distinct loading list, two orders on it, and loading order 0 for both.
    EXPECT_EQ(valor(base(), "select count(distinct p.sequencial_romaneio) || '/' || count(*) || '/' || max(p.ordem_carregamento)"
                            " from orbek_ven.pedido p join orbek_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio"
                            " where p.sequencial_pedido in (" + db::Value(pedidos[0]).toString() + ", " +
                                db::Value(pedidos[1]).toString() + ")"),
              "1/2/0");
}

TEST_F(TelaPedidoTest, TheReadOnlyViewDisablesTheFieldsAndItsClosingWritesNothing) {
    base().execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, codigo_representante,"
                   " data_emissao, situacao, sequencial_tabela_preco) values (15699, 1561, 9, 10, date '2026-12-01', 'A', 15691)");
    RegistraDevolucaoMercadoria(nullptr);  // the return details hold no return
    // novaTela would start a new order, so the waiting function is scheduled by hand, before
    // VisualizaPedido shows the screen and blocks.
    depois(tela, [this] {
        // A field may be locked either way, read-only or disabled; the check accepts both.
        EXPECT_TRUE(ui::dataReadOnly(tela->DBEdit4) || !tela->DBEdit4->isEnabled());
        EXPECT_FALSE(tela->b_adiciona->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{tela->B_Cliente, tela->B_TabelaPreco, tela->B_Condicao,
                                                         tela->B_Representante, tela->b_Composicao, tela->SpeedButton4})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (ui::DBEdit* e : {tela->DBEdit1, tela->DBEdit5, tela->DBEdit6, tela->DBEdit3})
            EXPECT_TRUE(ui::dataReadOnly(e) || !e->isEnabled()) << e->objectName().toStdString();
        EXPECT_TRUE(tela->B_Sair->isEnabled());
        // The stored order has client 9; the screen shows the code of its entity, 7.
        EXPECT_EQ(registro.Q_Pedido["CODIGO_ENTIDADE_CLIENTE"].asFloat(), 7);
        tela->Close();
    });
    tela->VisualizaPedido(15699);
    // An order without items stays, no loading list is opened.
    EXPECT_EQ(pedidosDaEmpresa(), "1");
    // Unlike a new order without items, which closing removes, a viewed one is left alone.
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.romaneio where codigo_empresa = 1561"), "0");
}

} // namespace
} // namespace orbek::test
