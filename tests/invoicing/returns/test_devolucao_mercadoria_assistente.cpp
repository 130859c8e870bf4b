// The goods-return wizard worked by the plain login FINANCEIRO inside the returns stand-in's
// transaction, its dialogs played by a double (the box transfer is the real one): the update of
// the returned order through the return package (kinds, quantities, discounts, the grouped order's
// note), a failing package (its message, nothing kept, a retry), the reason's description, the
// abatement order bound to client and agent, the payable linked to the return, the instruction
// preselected, and cancelling (every item given back, everything rolled back, box transfer
// included).
//
// Fixture: company 1575, clients 15751/15752, agent 15753, products 15761/15762, orders 15771
// (returned), 15772 (open titles, same client and agent), 15773 (other client), 15774
// (re-invoicing order the double creates), note 15781, reasons 15791/15792, boxes "T157-..".
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/invoicing/returns/banco_devolucao.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orbek::test::assistente_devolucao {
namespace {

using devolucao_banco::base;
using devolucao_banco::login;
using devolucao_banco::valor;

// The payable linked to the return of order 15771, as committed.
std::string tituloPagarLigado() {
    return valor(base(), "select p.sequencial_titulo_pagar from orbek_ven.devolucao_pedido_pagar p"
                         " join orbek_ven.devolucao_pedido d using (id_devolucao_pedido) where d.sequencial_pedido = 15771");
}

struct DialogosDuplos : DialogosDevolucao {
    std::vector<PedidoInstrucaoDevolucao> instrucoes;
    std::vector<std::pair<std::string, ParametrosPesquisa>> pesquisas;
    db::Value escolha;
    double titulo = 0;
    std::vector<double> pagar;  // favorecido, valor, empresa of the last payable
    std::function<void(PedidoRefaturamento&)> novoPedido;
    int baixas = 0, titulosReceber = 0, transferencias = 0;

    void Instrucao(const PedidoInstrucaoDevolucao& P) override { instrucoes.push_back(P); }
    void BaixaTitulo(double, bool) override { ++baixas; }
    bool tituloDevolucaoVisto = false;
    void TituloReceber() override {
        ++titulosReceber;
        tituloDevolucaoVisto = TituloDevolucaoAssistente();
    }
    double TituloPagar(double Empresa, double Favorecido, double Valor) override {
        pagar = {Favorecido, Valor, Empresa};
        return titulo;
    }
    void NovoPedido(PedidoRefaturamento& R) override {
        if (novoPedido) novoPedido(R);
    }
    void Transferencia(double, double) override { ++transferencias; }
    db::Value Pesquisa(const std::string& Sql, const ParametrosPesquisa& P) override {
        pesquisas.emplace_back(Sql, P);
        return escolha;
    }
};

void limpa() {
    db::Database& b = base();
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_ven.controle_etiqueta where numero_caixa like 'T157-%'");
    b.execute("delete from orbek_ven.item_pedido_lote where numero_caixa like 'T157-%'");
    b.execute("delete from orbek_ven.devolucao_pedido_refaturado where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_ven.devolucao_pedido where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_ven.item_distribuicao_pedido where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_ven.distribuicao_pedido where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 15740 and 15749");
    b.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 15780 and 15789");
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 15770 and 15779");
    b.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido = 1575");
    b.execute("delete from orbek_ven.produto where sequencial_produto in (15761, 15762)");
    b.execute("delete from orbek_fin.cliente where codigo_cliente in (15751, 15752)");
    b.execute("delete from orbek_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda in (15791, 15792)");
    b.execute("delete from orbek_fin.parametros where codigo_empresa = 1575");
    b.execute("delete from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca between 15701 and 15709");
}

struct AssistenteDevolucaoTest : ::testing::Test {
    ContextoDevolucaoValores ctx;
    DialogosDuplos dialogos;

    void SetUp() override {
        login();
        limpa();
        db::Database& b = base();
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social) values"
                  " (15751, 'CLIENTE DEVOLUCAO', 'CLIENTE DEVOLUCAO LTDA'), (15752, 'OUTRO CLIENTE', 'OUTRO CLIENTE LTDA')");
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao) values"
                  " (15761, '15761', 'COSTELA'), (15762, '15762', 'CUPIM')");
        b.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, operacao)"
                  " values (1575, 'VENDA', 1, 'V')");
        for (auto [pedido, cliente, situacao] : {std::tuple{15771, 15751, ""}, std::tuple{15772, 15751, ""},
                                                 std::tuple{15773, 15752, ""}})
            b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_representante, codigo_empresa,"
                      " numero_pedido, situacao, sequencial_categoria_pedido, data_emissao)"
                      " values ($1, $2, 15753, 1575, $4, nullif($3, ''), 1575, timestamp '2026-12-01')",
                      {db::Value(double(pedido)), db::Value(double(cliente)), db::Value(std::string(situacao)),
                       db::Value(std::to_string(pedido))});
        // Shipped whole (as the box recalculation leaves it) and invoiced whole on note 15781.
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade, expedido,"
                  " quantidade_expedida) values (157711, 15771, 15761, 10, 1, 10), (157712, 15771, 15762, 4, 1, 4)");
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida, valor_total)"
                  " values (15781, 15771, 5001, 900)");
        b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                  " quantidade) values (157811, 15781, 15761, 10), (157812, 15781, 15762, 4)");
        // Open titles of 15772 and 15773 (a client's other sale and another client's sale).
        b.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, valor)"
                  " values (15741, 1575, 15751, 300), (15742, 1575, 15752, 200)");
        b.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
                  " sequencial_pedido) values (15741, 15781, 15772), (15742, 15781, 15773)");
        b.execute("insert into orbek_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao) values"
                  " (15791, 'AVARIA NO TRANSPORTE'), (15792, 'PESO A MENOS')");
        b.execute("insert into orbek_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) values"
                  " (15701, 'ABATIMENTO PARCIAL'), (15702, 'ABATIMENTO INTEGRAL'), (15703, 'BONIFICACAO'),"
                  " (15704, 'CLASSIFICACAO SEM ENVIO'), (15705, 'OUTRA VENDA SEM ENVIO')");
        b.execute("insert into orbek_fin.parametros (codigo_empresa, codigo_instrucao_parcial, codigo_instrucao_integral,"
                  " codigo_bonificacao, classificacao_sem_envio, devolucao_outra_venda_s_envio)"
                  " values (1575, 15701, 15702, 15703, 15704, 15705)");

        ctx.empresa = 1575;
        ctx.sequencial_pedido = 15771;
        ctx.sequencial_nota_saida = 15781;
        ctx.codigo_cliente = 15751;
        ctx.codigo_favorecido = 15751;
        ctx.valor_favorecido = 123.45;
        ctx.sql_instrucao_titulo = "select 1 where :SEQUENCIAL_PEDIDO::double precision > 0";
        ctx.itens = {item(15761, 3, 12.5), item(15762, 1, 4)};
    }
    void TearDown() override {
        if (login().InTransaction()) login().Rollback();
        limpa();
    }

    static ItemDevolvido item(double Produto, double Quantidade, double Desconto) {
        ItemDevolvido i;
        i.SequencialProduto = Produto;
        i.Quantidade = Quantidade;
        i.Desconto = Desconto;
        return i;
    }

    // Runs the wizard in the stand-in: shows its first page, then Passos.
    bool roda(const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& Passos) {
        return ExecutaDevolucaoMercadoria(ctx, login(), &dialogos, [&](TF_DevolucaoMercadoriaAssistente& w) {
            w.FormShow(&w);
            Passos(w);
        });
    }
    static void motivo(TF_DevolucaoMercadoriaAssistente& w, double Codigo) {
        w.CurrencyEdit1->setValue(Codigo);
        w.Clica("CurrencyEdit1Exit");
        w.Clica("SpeedButton14");
    }
};

TEST_F(AssistenteDevolucaoTest, DevolucaoComQuebraDePesoGravaQEPreselecionaClassificacao) {
    ctx.tipo = 0;
    ctx.quebra_peso = true;
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes);
    bool desabilitado = false;
    const bool concluido = roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15792);
        EXPECT_EQ(w.Label16->text(), ui::u("PESO A MENOS"));
        w.Clica("B_GerarPedido");
        desabilitado = !w.Botao("B_GerarPedido")->isEnabled() && w.Botao("SpeedButton2")->isEnabled();
        EXPECT_TRUE(w.Estado().atualiza_item);
        w.Clica("SpeedButton2");
        w.Clica("B_Instrucao");
        w.Clica("SpeedButton3");
    });
    EXPECT_TRUE(concluido);
    EXPECT_TRUE(desabilitado);
    EXPECT_TRUE(respostas.texts().contains(ui::u(kMsgProcessamentoConcluidoDevolucao)));
    // Committed by the stand-in: the return row and its items, the order's items with the return.
    const std::string id = valor(base(), "select id_devolucao_pedido from orbek_ven.devolucao_pedido where sequencial_pedido = 15771");
    EXPECT_EQ(db::generalNumber(ctx.IdDevolucaoPedido(), 15), id);
    EXPECT_EQ(valor(base(), "select tipo_devolucao || '/' || codigo_motivo_devolucao || '/' || sequencial_nota_saida || '/' ||"
                            " coalesce(sequencial_pedido_abatimento::text, 'nulo') || '/' || usuario_devolucao"
                            " from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"),
              "Q/15792/15781/nulo/FINANCEIRO");
    EXPECT_EQ(valor(base(), "select string_agg(sequencial_produto || ':' || quantidade_devolvida || ':' || desconto || ':' ||"
                            " tipo_devolucao || ':' || codigo_motivo_devolucao, ',' order by sequencial_produto)"
                            " from orbek_ven.item_pedido where sequencial_pedido = 15771"),
              "15761:3:12.5:Q:15792,15762:1:4:Q:15792");
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.item_devolucao_pedido where id_devolucao_pedido = " + id), "2");
    ASSERT_EQ(dialogos.instrucoes.size(), 1u);
    EXPECT_EQ(dialogos.instrucoes[0].CodigoInstrucao, 15704);
    EXPECT_EQ(dialogos.instrucoes[0].DescricaoInstrucao, "CLASSIFICACAO SEM ENVIO");
    EXPECT_EQ(dialogos.instrucoes[0].SequencialPedido, 15771);
    EXPECT_FALSE(dialogos.instrucoes[0].Integral);
}

TEST_F(AssistenteDevolucaoTest, PacoteQueFalhaMostraAMensagemNadaFicaEPermiteNovaTentativa) {
    ctx.tipo = 0;
    ctx.itens = {item(15761, 3, 1), item(15762, 9, 1)};  // 9 of 4 shipped and invoiced: refused
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes).answer(ui::mrOk).answer(ui::mrYes);
    const bool concluido = roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        EXPECT_FALSE(w.Estado().atualiza_item);
        EXPECT_TRUE(w.Botao("B_GerarPedido")->isEnabled());
        EXPECT_TRUE(w.Botao("SpeedButton1")->isEnabled());
        EXPECT_FALSE(w.Botao("SpeedButton2")->isEnabled());
        EXPECT_TRUE(respostas.last().text.contains(ui::u("Quantidade devolvida maior que a quantidade expedida e faturada")));
        EXPECT_EQ(respostas.last().type, ui::MsgType::Error);
        // Nothing of the failed attempt stays in the open transaction.
        EXPECT_TRUE(login().InTransaction());
        EXPECT_EQ(valor(login(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "0");
        EXPECT_EQ(valor(login(), "select coalesce(sum(quantidade_devolvida), 0) from orbek_ven.item_pedido"
                                 " where sequencial_pedido = 15771"),
                  "0");
        EXPECT_EQ(ctx.IdDevolucaoPedido(), 0);
        // The user corrects the item and tries again.
        ctx.itens[1].Quantidade = 2;
        w.Clica("B_GerarPedido");
        EXPECT_TRUE(w.Estado().atualiza_item);
        w.Clica("SpeedButton2");
        w.Clica("B_Instrucao");
        w.Clica("SpeedButton3");
    });
    EXPECT_TRUE(concluido);
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "1");
    EXPECT_EQ(valor(base(), "select string_agg(quantidade_devolvida::text, ',' order by sequencial_produto)"
                            " from orbek_ven.item_pedido where sequencial_pedido = 15771"),
              "3,2");
}

TEST_F(AssistenteDevolucaoTest, ADevolucaoSoCabeNoQueFoiExpedidoEFaturadoSomandoAsAnteriores) {
    // Ordered 10, shipped and invoiced 6: a return of 9 through the wizard is refused and writes nothing.
    base().execute("update orbek_ven.item_pedido set quantidade_expedida = 6 where id_item_pedido = 157711");
    base().execute("update orbek_ven.item_saida_produto set quantidade = 6 where id_item_saida_produto = 157811");
    ctx.tipo = 0;
    ctx.itens = {item(15761, 9, 0)};
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes).answer(ui::mrOk);
    EXPECT_FALSE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        EXPECT_FALSE(w.Estado().atualiza_item);
        EXPECT_TRUE(respostas.last().text.contains(ui::u("Quantidade devolvida maior que a quantidade expedida e faturada")))
            << respostas.last().text.toStdString();
    }));
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "0");

    // The package straight, as the wizard calls it: item by item, earlier returns counted.
    struct Caso {
        const char* nome;
        double expedido1, expedido2, faturado;  // the second item of the same product, 0: none
        std::vector<double> devolucoes;         // one return after the other
        const char* esperado;                   // returned per item after them, "recusa" for the last refused
    };
    const Caso casos[] = {
        {"9 de 6", 6, 0, 6, {9}, "recusa"},
        {"expedido mais que faturado", 10, 0, 6, {7}, "recusa"},
        {"faturado mais que expedido", 6, 0, 10, {6}, "6"},
        {"somando a anterior", 6, 0, 6, {4, 3}, "recusa"},
        {"dois itens do produto", 4, 4, 8, {6}, "4,2"},
        {"dois itens, o segundo já cheio", 4, 4, 8, {5, 3}, "4,4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Database& b = base();
        b.execute("delete from orbek_ven.devolucao_pedido where sequencial_pedido = 15771");
        b.execute("delete from orbek_ven.item_pedido where id_item_pedido = 157713");
        b.execute("update orbek_ven.item_pedido set quantidade_devolvida = null, quantidade_expedida = $1"
                  " where id_item_pedido = 157711",
                  {db::Value(c.expedido1)});
        b.execute("update orbek_ven.item_saida_produto set quantidade = $1 where id_item_saida_produto = 157811",
                  {db::Value(c.faturado)});
        if (c.expedido2 > 0)
            b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
                      " quantidade_expedida) values (157713, 15771, 15761, 5, $1)",
                      {db::Value(c.expedido2)});
        const std::string id = valor(login(), "select pkg_devolucao_pedido.inclui_devolucao(15771, 15781, 15791, 'D', null)");
        std::string resultado;
        for (size_t i = 0; i < c.devolucoes.size(); ++i) {
            try {
                login().execute("call pkg_devolucao_pedido.atualiza_pedido($1, 15771, 15791, 15761, 'D', 0, $2, null)",
                                {db::Value(db::toNumber(id)), db::Value(c.devolucoes[i])});
            } catch (const db::DatabaseError& e) {
                EXPECT_EQ(i + 1, c.devolucoes.size()) << e.what();
                resultado = "recusa";
            }
        }
        if (resultado.empty())
            resultado = valor(base(), "select string_agg(coalesce(quantidade_devolvida, 0)::text, ',' order by id_item_pedido)"
                                      " from orbek_ven.item_pedido where sequencial_pedido = 15771 and sequencial_produto = 15761");
        EXPECT_EQ(resultado, c.esperado);
    }
    base().execute("delete from orbek_ven.item_pedido where id_item_pedido = 157713");
}

TEST_F(AssistenteDevolucaoTest, PedidoAgrupadoUsaANotaDaDistribuicaoOuADevolvida) {
    struct Caso {
        const char* nome;
        bool distribuicaoComNota;
        std::string nota;
        double pedidoInstrucao;
    };
    for (const Caso& caso : {Caso{"sem notas da distribuição", false, "15781", 15771},
                             Caso{"com nota da distribuição", true, "15782", 15772}}) {
        SCOPED_TRACE(caso.nome);
        base().execute("delete from orbek_ven.devolucao_pedido where sequencial_pedido = 15771");
        base().execute("update orbek_ven.item_pedido set quantidade_devolvida = null where sequencial_pedido = 15771");
        base().execute("delete from orbek_ven.item_distribuicao_pedido where sequencial_pedido = 15771");
        base().execute("delete from orbek_ven.distribuicao_pedido where sequencial_pedido = 15772");
        base().execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 15782");
        base().execute("insert into orbek_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) values (15795, 15772)");
        base().execute("insert into orbek_ven.item_distribuicao_pedido (id_item_distribuicao_pedido, id_distribuicao_pedido,"
                       " sequencial_pedido) values (15796, 15795, 15771)");
        if (caso.distribuicaoComNota)
            base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida)"
                           " values (15782, 15772, 5002)");
        ctx.tipo = 3;
        ctx.pedido_agrupado = 1;
        dialogos.instrucoes.clear();
        ui::ScriptedDialogs respostas;
        respostas.answer(ui::mrYes);
        EXPECT_TRUE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
            motivo(w, 15791);
            w.Clica("B_GerarPedido");
            w.Clica("SpeedButton2");
            w.Clica("B_Instrucao");
            w.Clica("SpeedButton3");
        }));
        EXPECT_EQ(valor(base(), "select sequencial_nota_saida || '/' || tipo_devolucao from orbek_ven.devolucao_pedido"
                                " where sequencial_pedido = 15771"),
                  caso.nota + "/B");
        ASSERT_EQ(dialogos.instrucoes.size(), 1u);
        EXPECT_EQ(dialogos.instrucoes[0].SequencialPedido, caso.pedidoInstrucao);
        EXPECT_EQ(dialogos.instrucoes[0].CodigoInstrucao, 15703);
    }
    base().execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 15782");
}

TEST_F(AssistenteDevolucaoTest, MotivoSemCadastroEAceitoComDescricaoVazia) {
    ctx.tipo = 0;
    EXPECT_FALSE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        w.CurrencyEdit1->setValue(15791);
        w.Clica("CurrencyEdit1Exit");
        EXPECT_EQ(w.Label16->text(), ui::u("AVARIA NO TRANSPORTE"));
        w.CurrencyEdit1->setValue(987654);
        w.Clica("CurrencyEdit1Exit");
        EXPECT_EQ(w.Label16->text(), QString());
        EXPECT_TRUE(w.Botao("SpeedButton14")->isEnabled());
        w.Clica("SpeedButton14");
        EXPECT_EQ(w.Estado().Pagina, 0);
        w.Clica("SpeedButton13");  // not on this page: nothing
        EXPECT_EQ(w.Estado().Pagina, 0);
        // The lookup of reasons puts the chosen code in and describes it.
        w.Clica("SpeedButton1");
        dialogos.escolha = db::Value(15792.0);
        w.Clica("SpeedButton17");
        EXPECT_EQ(w.CurrencyEdit1->asFloat(), 15792);
        EXPECT_EQ(w.Label16->text(), ui::u("PESO A MENOS"));
        w.Clica("SpeedButton13");
    }));
}

TEST_F(AssistenteDevolucaoTest, OPedidoDeAbatimentoLigaClienteEAgente) {
    ctx.tipo = 8;
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes);
    EXPECT_TRUE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        EXPECT_EQ(w.Estado().Pagina, 10);
        dialogos.escolha = db::Value(15773.0);  // another client's order
        w.Clica("SpeedButton38");
        ASSERT_EQ(dialogos.pesquisas.size(), 1u);
        const auto& [sql, parametros] = dialogos.pesquisas[0];
        EXPECT_EQ(sql.find("15751"), std::string::npos);
        EXPECT_EQ(parametros, (ParametrosPesquisa{{"codigo_cliente", db::Value(15751.0)},
                                                  {"codigo_representante", db::Value(15753.0)}}));
        EXPECT_FALSE(w.Botao("SpeedButton39")->isEnabled());
        w.CurrencyEdit2->setValue(15772);
        w.Clica("CurrencyEdit2Exit");
        EXPECT_TRUE(w.Botao("SpeedButton39")->isEnabled());
        w.Clica("SpeedButton39");
        w.Clica("B_GerarPedido");
        w.Clica("SpeedButton2");
        EXPECT_EQ(w.Estado().Pagina, 5);
        w.Clica("SpeedButton4");
        w.Clica("SpeedButton8");
    }));
    EXPECT_EQ(valor(base(), "select tipo_devolucao || '/' || sequencial_pedido_abatimento from orbek_ven.devolucao_pedido"
                            " where sequencial_pedido = 15771"),
              "O/15772");
    ASSERT_EQ(dialogos.instrucoes.size(), 1u);
    EXPECT_EQ(dialogos.instrucoes[0].SequencialPedido, 15772);
    EXPECT_EQ(dialogos.instrucoes[0].CodigoInstrucao, 15705);
}

TEST_F(AssistenteDevolucaoTest, TituloAPagarLigadoADevolucaoDepoisConcluir) {
    ctx.tipo = 7;
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes);
    dialogos.titulo = 0;
    EXPECT_TRUE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        w.Clica("SpeedButton2");  // closed without a title
        EXPECT_EQ(w.Botao("SpeedButton2")->text(), ui::u("&Avançar"));
        EXPECT_EQ(valor(login(), "select count(*) from orbek_ven.devolucao_pedido_pagar p join orbek_ven.devolucao_pedido d"
                                 " using (id_devolucao_pedido) where d.sequencial_pedido = 15771"),
                  "0");
        dialogos.titulo = 4711;
        w.Clica("SpeedButton2");
        EXPECT_EQ(w.Botao("SpeedButton2")->text(), ui::u(devolucao::kConcluir));
        EXPECT_FALSE(w.Botao("SpeedButton25")->isEnabled());
        w.Clica("SpeedButton2");
    }));
    EXPECT_EQ(dialogos.pagar, (std::vector<double>{15751, 123.45, 1575}));
    EXPECT_EQ(tituloPagarLigado(),
              "4711");
}

TEST_F(AssistenteDevolucaoTest, CancelarDevolveOsItensEDesfazTudo) {
    ctx.tipo = 0;
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes).answer(ui::mrOk).answer(ui::mrNo).answer(ui::mrYes);
    EXPECT_FALSE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        EXPECT_EQ(valor(login(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "1");
        w.Clica("SpeedButton25");  // No: nothing happens
        EXPECT_EQ(ctx.itens.size(), 2u);
        w.Clica("SpeedButton25");
        EXPECT_TRUE(ctx.itens.empty());
        EXPECT_FALSE(ctx.Concluido());
    }));
    EXPECT_EQ(respostas.texts().count(ui::u(kPerguntaCancelamentoDevolucao)), 2);
    EXPECT_EQ(respostas.messages().back().type, ui::MsgType::Warning);
    EXPECT_FALSE(login().InTransaction());
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "0");
    EXPECT_EQ(valor(base(), "select coalesce(sum(quantidade_devolvida), 0) from orbek_ven.item_pedido where sequencial_pedido = 15771"),
              "0");
}

TEST_F(AssistenteDevolucaoTest, CancelarDepoisDoNovoPedidoEDaTransferenciaNaoDeixaNada) {
    ctx.tipo = 1;
    ctx.extensao = 1;
    base().execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, id_item_pedido, sequencial_pedido,"
                   " sequencial_produto, numero_caixa, peso, quantidade, liberado, distribuido)"
                   " values (1577101, 157711, 15771, 15761, 'T157-1', 20, 1, 0, 0)");
    // The order screen's part played here: a new order with the returned product, linked to the return.
    dialogos.novoPedido = [](PedidoRefaturamento& R) {
        db::Database& l = login();
        l.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_representante, codigo_empresa,"
                  " numero_pedido, sequencial_categoria_pedido) values (15774, 15751, 15753, 1575, '15774', 1575)");
        l.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade, expedido)"
                  " values (157741, 15774, 15761, 3, 0)");
        l.execute("insert into orbek_ven.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado, id_devolucao_pedido,"
                  " sequencial_pedido) select 15797, id_devolucao_pedido, 15774 from orbek_ven.devolucao_pedido"
                  " where sequencial_pedido = 15771");
        R.pedido = 15774;
    };
    ui::ScriptedDialogs respostas;
    // update, done; all boxes?, the transfer's own question; cancel.
    respostas.answer(ui::mrYes).answer(ui::mrOk).answer(ui::mrYes).answer(ui::mrYes);
    respostas.onMessage = [](const ui::Message& m) {
        return m.text.startsWith(ui::u("Todo processo")) ? ui::mrYes : ui::mrNone;
    };
    EXPECT_FALSE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        w.Clica("SpeedButton2");
        w.Clica("b_Pedido");
        EXPECT_EQ(w.pedido(), 15774);
        w.Clica("SpeedButton15");
        w.Clica("SpeedButton22");
        EXPECT_TRUE(respostas.texts().contains(
            ui::u("Deseja exportar todas as caixas do pedido origem (15771) para o pedido destino (15774) gerado?")));
        EXPECT_EQ(valor(login(), "select sequencial_pedido from orbek_ven.item_pedido_lote where numero_caixa = 'T157-1'"),
                  "15774");
        w.Clica("SpeedButton32");
    }));
    EXPECT_TRUE(ctx.itens.empty());
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.pedido where sequencial_pedido = 15774"), "0");
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido_refaturado where sequencial_pedido = 15774"), "0");
    EXPECT_EQ(valor(base(), "select sequencial_pedido || '/' || id_item_pedido from orbek_ven.item_pedido_lote"
                            " where numero_caixa = 'T157-1'"),
              "15771/157711");
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.controle_etiqueta where numero_caixa = 'T157-1'"), "0");
}

TEST_F(AssistenteDevolucaoTest, InstrucoesAbreNaPaginaCincoEConcluiSemTocarOPedido) {
    ctx.tipo = 2;
    EXPECT_TRUE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        EXPECT_TRUE(ctx.AssistenteAberto());
        EXPECT_EQ(w.Notebook1->currentIndex(), 5);
        EXPECT_FALSE(w.Botao("SpeedButton11")->isEnabled());
        EXPECT_EQ(w.Botao("SpeedButton11")->text(), ui::u(devolucao::kVoltar));
        EXPECT_FALSE(w.Botao("SpeedButton8")->isEnabled());
        w.Clica("SpeedButton4");
        EXPECT_TRUE(w.Botao("SpeedButton8")->isEnabled());
        w.Clica("SpeedButton8");
    }));
    ASSERT_EQ(dialogos.instrucoes.size(), 1u);
    EXPECT_EQ(dialogos.instrucoes[0].CodigoInstrucao, 0);
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "0");
    EXPECT_EQ(ctx.IdDevolucaoPedido(), 0);
    // Only the conclusion of page 11 says the wizard is no longer open.
    EXPECT_TRUE(ctx.AssistenteAberto());
}

TEST_F(AssistenteDevolucaoTest, RetornoDeBonificacaoDeCategoriaBConcluiDaPaginaZero) {
    struct Caso {
        const char* operacao;
        bool conclui;
        int pagina;
    };
    for (const Caso& c : {Caso{"B", true, 0}, Caso{"V", false, 1}}) {
        SCOPED_TRACE(c.operacao);
        base().execute("update orbek_ven.categoria_pedido set operacao = $1 where sequencial_categoria_pedido = 1575",
                       {db::Value(std::string(c.operacao))});
        base().execute("delete from orbek_ven.devolucao_pedido where sequencial_pedido = 15771");
        base().execute("update orbek_ven.item_pedido set quantidade_devolvida = null where sequencial_pedido = 15771");
        ctx.tipo = 4;
        ui::ScriptedDialogs respostas;
        respostas.answer(ui::mrYes).answer(ui::mrOk).answer(ui::mrYes);
        int pagina = -1;
        EXPECT_EQ(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
            motivo(w, 15791);
            w.Clica("B_GerarPedido");
            w.Clica("SpeedButton2");
            pagina = w.Estado().Pagina;
            if (!c.conclui) {
                EXPECT_EQ(w.Botao("SpeedButton3")->text(), ui::u(devolucao::kAvancar));
                w.Clica("SpeedButton26");
            }
        }), c.conclui);
        EXPECT_EQ(pagina, c.pagina);
        EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"),
                  c.conclui ? "1" : "0");
    }
}

TEST_F(AssistenteDevolucaoTest, ExportacaoManualSoComMetodoEDaConfiguracao) {
    const std::string antes = valor(base(), "select coalesce(calculo_faturamento, '') from orbek.config_orbek limit 1");
    for (const char* metodo : {"METODO_E", "METODO_A"}) {
        SCOPED_TRACE(metodo);
        base().execute("update orbek.config_orbek set calculo_faturamento = $1", {db::Value(std::string(metodo))});
        ctx.tipo = 1;
        ctx.itens = {item(15761, 3, 12.5), item(15762, 1, 4)};
        ui::ScriptedDialogs respostas;
        respostas.answer(ui::mrYes);
        roda([&](TF_DevolucaoMercadoriaAssistente& w) {
            motivo(w, 15791);
            w.Clica("B_GerarPedido");
            w.Clica("SpeedButton2");
            w.Clica("b_Pedido");
            w.Clica("SpeedButton15");
            EXPECT_EQ(w.Estado().Pagina, 8);
            EXPECT_EQ(w.Estado()["b_ExpManual"].Visible, std::string(metodo) == "METODO_E");
            w.Clica("SpeedButton13");  // another page's: nothing
            respostas.answer(ui::mrYes);
            w.Clica("SpeedButton32");
        });
    }
    base().execute("update orbek.config_orbek set calculo_faturamento = nullif($1, '')", {db::Value(antes)});
}

TEST_F(AssistenteDevolucaoTest, ConclusaoDaPaginaOnzeFechaOAssistente) {
    ctx.tipo = 1;
    ctx.extensao = 1;
    dialogos.titulo = 8123;
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes).answer(ui::mrOk).answer(ui::mrNo);  // update, done; no transfer of all boxes
    EXPECT_TRUE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        w.Clica("SpeedButton2");
        w.Clica("b_Pedido");
        w.Clica("SpeedButton15");
        w.Clica("SpeedButton22");
        w.Clica("SpeedButton23");
        w.cxRadioGroup1->setItemIndex(1);
        w.Clica("SpeedButton42");
        EXPECT_EQ(w.Botao("SpeedButton42")->text(), ui::u(devolucao::kConcluir));
        EXPECT_FALSE(w.Botao("SpeedButton43")->isEnabled());
        EXPECT_TRUE(ctx.AssistenteAberto());
        w.Clica("SpeedButton42");
    }));
    EXPECT_FALSE(ctx.AssistenteAberto());
    EXPECT_EQ(dialogos.transferencias, 0);
    EXPECT_EQ(tituloPagarLigado(),
              "8123");
}

TEST_F(AssistenteDevolucaoTest, OUsuarioDaDevolucaoEODaSessao) {
    login().execute("insert into orbek_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, usuario_devolucao,"
                    " data_devolucao) values (15779, 15771, 'OUTRO', timestamp '2001-01-01')");
    login().execute("update orbek_ven.devolucao_pedido set usuario_devolucao = 'OUTRO' where id_devolucao_pedido = 15779");
    EXPECT_EQ(valor(base(), "select usuario_devolucao || '/' || (data_devolucao > localtimestamp - interval '1 hour')"
                            " from orbek_ven.devolucao_pedido where id_devolucao_pedido = 15779"),
              "FINANCEIRO/true");
}

TEST_F(AssistenteDevolucaoTest, OTituloAReceberVeOAssistenteComTituloDevolucao) {
    ctx.tipo = 4;
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes);
    EXPECT_FALSE(TituloDevolucaoAssistente());
    EXPECT_TRUE(roda([&](TF_DevolucaoMercadoriaAssistente& w) {
        motivo(w, 15791);
        w.Clica("B_GerarPedido");
        w.Clica("SpeedButton2");
        w.Clica("B_Instrucao");
        w.Clica("SpeedButton3");
        EXPECT_EQ(w.Estado().Pagina, 7);
        EXPECT_FALSE(TituloDevolucaoAssistente());
        EXPECT_FALSE(w.Botao("SpeedButton18")->isEnabled());
        w.Clica("SpeedButton20");
        EXPECT_TRUE(TituloDevolucaoAssistente());
        w.Clica("SpeedButton18");
    }));
    EXPECT_EQ(dialogos.titulosReceber, 1);
    EXPECT_TRUE(dialogos.tituloDevolucaoVisto);
    EXPECT_FALSE(TituloDevolucaoAssistente());  // the wizard is gone
}

TEST_F(AssistenteDevolucaoTest, SemTransacaoDaTelaDeDevolucaoAAtualizacaoERecusada) {
    ctx.tipo = 0;
    RegistraDevolucaoMercadoria(&ctx);
    ui::ScriptedDialogs respostas;
    respostas.answer(ui::mrYes);
    {
        auto* w = ui::create<TF_DevolucaoMercadoriaAssistente>(nullptr, &dialogos);
        w->FormShow(w);
        motivo(*w, 15791);
        w->Clica("B_GerarPedido");
        EXPECT_FALSE(w->Estado().atualiza_item);
        w->Free();
    }
    RegistraDevolucaoMercadoria(nullptr);
    EXPECT_EQ(respostas.last().text, ui::u(kMsgSemTransacaoDevolucao));
    EXPECT_EQ(valor(base(), "select count(*) from orbek_ven.devolucao_pedido where sequencial_pedido = 15771"), "0");
}

}  // namespace
}  // namespace orbek::test::assistente_devolucao
