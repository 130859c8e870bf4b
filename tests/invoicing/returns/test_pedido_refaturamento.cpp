// The re-invoicing order record of company 1561, worked by the plain login FINANCEIRO: the defaults
// of a new order and its numbering, the occurrence row written with the order's first write only,
// and the checks before a post (same-day question, client and agent by their entities' codes,
// sales team, commercial section).
#include "invoicing/returns/contexto_devolucao.h"
#include "invoicing/returns/pedido_refaturamento.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <string>

namespace orbek::test {
namespace {

constexpr double kEmpresa = 1561;

db::Database& base() {
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}
db::Database& login() {
    static db::Database* d = [] {
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString("FINANCEIRO", "financeiro"));
        return b;
    }();
    return *d;
}

std::string valor(db::Database& Banco, const std::string& Sql) {
    db::Query q(Banco);
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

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

void limpa() {
    db::Database& b = base();
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_ven.ocorrencia_pedido where codigo_empresa = 1561");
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
    b.execute("update orbek.config_orbek set controla_numeracao_pedido = 0");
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
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (1561, 'EMPRESA DOS REFATURAMENTOS', 'MT')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, filtro_categoria_pedido, tabela_preco_descentralizada)"
                  " values (1561, 0, 0)");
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
        b.execute("insert into orbek_fin.cliente_representante (codigo_cliente, codigo_representante) values (9, 10)");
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
        b.execute("insert into orbek_ven.equipe_venda_usuario values (15691, 'FINANCEIRO'), (15692, 'COMPRADOR')");
        b.execute("delete from orbek_ven.equipe_venda_usuario where id_equipe_venda = 1561 and username = 'FINANCEIRO'");
        contexto.empresa = kEmpresa;
        RegistraDevolucaoMercadoria(&contexto);
        registro.Formulario = &formulario;
    }
    void TearDown() override {
        RegistraDevolucaoMercadoria(nullptr);
        registro.Q_Pedido.Close();
        limpa();
    }

    // A new order with everything its checks ask for.
    void novoPedido() {
        registro.Abre(0);
        registro.Q_Pedido.Append();
        db::Query& q = registro.Q_Pedido;
        q["CODIGO_ENTIDADE_CLIENTE"].setAsFloat(7);
        q["CODIGO_ENTIDADE_REPRESENTANTE"].setAsFloat(8);
        q["NUMERO_TABELA"].setAsFloat(91);
        q["CODIGO_CONDICAO_PAGAMENTO"].setAsString("30");
        q["ID_ESPECIE_COBRANCA"].setAsFloat(1);
        q["SEQUENCIAL_CATEGORIA_PEDIDO"].setAsFloat(1561);
        q["CODIGO_EQUIPE_VENDA"].setAsString("91");
    }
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
    std::string pedidosDaEmpresa() {
        return valor(base(), "select count(*) from orbek_ven.pedido where codigo_empresa = 1561");
    }

    ContextoDevolucaoValores contexto;
    FormularioFalso formulario;
    PedidoRefaturamento registro{&login()};
};

TEST_F(PedidoRefaturamentoTest, ANewOrderIsNumberedFromTheDefaultSequenceAndTakesItsDefaults) {
    novoPedido();
    db::Query& q = registro.Q_Pedido;
    const std::string ultimo = valor(login(), "select last_value from orbek_ven.sq_pedido");
    EXPECT_EQ(db::Value(registro.pedido).toString(), ultimo);
    EXPECT_EQ(q["SEQUENCIAL_PEDIDO"].asFloat(), registro.pedido);
    EXPECT_EQ(q["NUMERO_PEDIDO"].asString(), ultimo);
    EXPECT_EQ(q["CODIGO_EMPRESA"].asFloat(), kEmpresa);
    EXPECT_EQ(q["SITUACAO"].asString(), "A");
    EXPECT_EQ(q["MERCADO"].asString(), "I");
    EXPECT_EQ(q["ORDEM_CARREGAMENTO"].asFloat(), 0);
    EXPECT_EQ(q["DATA_EMISSAO"].asDateTime(), q["DATA_EMISSAO"].asDateTime().date());

    registro.GravaPedido();
    const std::string n = db::Value(registro.pedido).toString();
    EXPECT_EQ(valor(base(), "select codigo_cliente || '/' || codigo_representante || '/' || sequencial_tabela_preco || '/' ||"
                            " sequencial_condicao_pagamento || '/' || id_equipe_venda || '/' || sequencial_regiao_venda"
                            " || '/' || forma_pedido || '/' || usuario_digitacao || '/' || pedido_cliente"
                            " from orbek_ven.pedido where sequencial_pedido = " + n),
              "9/10/15691/1/15691/15691/NORMAL/FINANCEIRO/S/N");
    // The order joined the wizard's orders (IN-list key 0 of the session).
    EXPECT_EQ(valor(login(), "select count(*) from orbek.clausula_in where chave = 0 and numero = " + n), "1");
}

TEST_F(PedidoRefaturamentoTest, ACompanySequenceThatDoesNotExistIsNamedInTheError) {
    base().execute("update orbek_ven.parametros set sq_pedido = 'orbek_ven.sq_pedido_1561' where codigo_empresa = 1561");
    registro.Abre(0);
    try {
        registro.Q_Pedido.Append();
        FAIL() << "inserted without a sequence";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Sequence orbek_ven.sq_pedido_1561 não existe!");
    }
}

TEST_F(PedidoRefaturamentoTest, TheOccurrenceRowComesWithTheOrdersFirstWriteOnly) {
    base().execute("update orbek.config_orbek set controla_numeracao_pedido = 1");
    const std::string ocorrencias = "select count(*) from orbek_ven.ocorrencia_pedido where codigo_empresa = 1561";

    // Never posted: no occurrence.
    novoPedido();
    registro.Q_Pedido.Cancel();
    EXPECT_EQ(valor(base(), ocorrencias), "0");
    // Refused by a check: nothing written either.
    novoPedido();
    registro.Q_Pedido["CODIGO_CONDICAO_PAGAMENTO"].setAsString("30/60");
    EXPECT_EQ(recusaDoPost(), kCondicaoNaoAutorizada);
    registro.Q_Pedido.Cancel();
    EXPECT_EQ(valor(base(), ocorrencias), "0");

    // Posted and applied in the returns screen's transaction: one occurrence, stamped with the
    // login, and gone with the rollback like the order.
    novoPedido();
    login().StartTransaction();
    registro.GravaPedido();
    registro.Q_Pedido.Edit();
    registro.Q_Pedido["OBSERVACAO"].setAsString("segunda gravação");
    registro.GravaPedido();
    const std::string n = db::Value(registro.pedido).toString();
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
        const char* data;
        bool pergunta;
    } casos[] = {{"date_trunc('day', localtimestamp)", true}, {"date_trunc('day', localtimestamp) - interval '1 day'", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        base().execute("delete from orbek_ven.pedido where codigo_empresa = 1561");
        base().execute(std::string("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao,"
                                   " situacao) values (15690, 1561, 9, ") + c.data + ", 'A')");
        ui::ScriptedDialogs caixas;
        caixas.answer(ui::mrNo);
        novoPedido();
        EXPECT_EQ(recusaDoPost(), c.pergunta ? "(abortado)" : "");
        ASSERT_EQ(caixas.messages().size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_EQ(caixas.last().text.toStdString(), kPedidoMesmaData);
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
    EXPECT_EQ(registro.Q_Pedido["CODIGO_CLIENTE"].asFloat(), 9);
    EXPECT_EQ(registro.Q_Pedido["CODIGO_REPRESENTANTE"].asFloat(), 10);

    // Client 9's own latest row blocks it; an unblocking after it frees it again.
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (15692, 9, localtimestamp - interval '1 day', 'B')");
    novoPedido();
    EXPECT_EQ(recusaDoPost(), kClienteBloqueado);
    registro.Q_Pedido.Cancel();
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (15693, 9, localtimestamp, 'D')");
    novoPedido();
    EXPECT_EQ(recusaDoPost(), "");

    // The client of entity 70 (client 7) is not one of agent 10's.
    base().execute("delete from orbek_fin.historico_bloqueio_cliente where codigo_cliente = 7");
    novoPedido();
    registro.Q_Pedido["CODIGO_ENTIDADE_CLIENTE"].setAsFloat(70);
    EXPECT_EQ(recusaDoPost(), kClienteOutroRepresentante);
    registro.Q_Pedido.Cancel();
}

TEST_F(PedidoRefaturamentoTest, ASalesTeamOfAnotherUserIsRefusedLikeOneThatDoesNotExist) {
    for (const char* codigo : {"92", "99"}) {
        SCOPED_TRACE(codigo);
        novoPedido();
        registro.Q_Pedido["CODIGO_EQUIPE_VENDA"].setAsString(codigo);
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
    EXPECT_TRUE(registro.Q_Pedido["ID_EQUIPE_VENDA"].isNull());
    registro.Q_Pedido.Cancel();
}

TEST_F(PedidoRefaturamentoTest, TheSectionMustBeOneOfTheClientsAndAClientWithoutSectionsGetsNone) {
    novoPedido();
    registro.Q_Pedido["ID_SECAO_COMERCIAL"].setAsFloat(3);
    EXPECT_EQ(recusaDoPost(), "");
    EXPECT_TRUE(registro.Q_Pedido["ID_SECAO_COMERCIAL"].isNull());
    registro.Q_Pedido.Cancel();

    base().execute("insert into orbek_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente) values (4, 9)");
    novoPedido();
    registro.Q_Pedido["ID_SECAO_COMERCIAL"].setAsFloat(3);
    EXPECT_EQ(recusaDoPost(), kSecaoInvalida);
    registro.Q_Pedido["ID_SECAO_COMERCIAL"].setAsFloat(4);
    EXPECT_EQ(recusaDoPost(), "");
    EXPECT_EQ(registro.Q_Pedido["ID_SECAO_COMERCIAL"].asFloat(), 4);
    registro.Q_Pedido.Cancel();
}

} // namespace
} // namespace orbek::test
