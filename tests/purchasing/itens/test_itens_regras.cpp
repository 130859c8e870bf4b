// Order items: price situation by price table and by daily quota, the values an item's save
// gives, the discount rows that follow the items (and go back with a failed save), negotiated
// prices and their reload, commission and Funrural rates.
#include "itens_fixture.h"

#include <cmath>

namespace orbek::test {
namespace {

// ---- Price situation, pure ----

TEST(SituacaoPrecoTabela, LimitesDaBaseEDaTolerancia) {
    struct Caso {
        double P, B, M;
        const char* codigo;
        const char* descricao;
    } casos[] = {
        {17.49, 17.50, 0.30, "PO", "Preço Ok"},
        {17.50, 17.50, 0.30, "PO", "Preço Ok"},               // equal to the base
        {17.51, 17.50, 0.30, "DM", "Preço Dentro da Margem"},
        {17.80, 17.50, 0.30, "DM", "Preço Dentro da Margem"},  // base plus tolerance
        {17.81, 17.50, 0.30, "AM", "Preço Acima da Margem"},   // one cent more
        {0.80, 0.70, 0.10, "DM", "Preço Dentro da Margem"},    // 0,7 + 0,1 is below 0,8 in binary
        {17.51, 17.50, 0.00, "AM", "Preço Acima da Margem"},   // no tolerance
    };
    for (const auto& c : casos) {
        const SituacaoPreco s = SituacaoPrecoTabela(c.P, c.B, c.M);
        EXPECT_EQ(s.codigo, c.codigo) << c.P << " / " << c.B << " + " << c.M;
        EXPECT_EQ(s.descricao, c.descricao);
    }
}

TEST(SituacaoPrecoCota, MetodoQueMarca) {
    const CotaDia cota{true, 312, 320};
    const CotaDia semCota{};
    const LiberacaoCota nenhuma{};
    const LiberacaoCota vista{true, "VI", 315};
    const LiberacaoCota prazo{true, "PR", 325};
    struct Caso {
        double P;
        const char* F;
        CotaDia c;
        LiberacaoCota l;
        const char* esperado;
    } casos[] = {
        {0, "VI", semCota, nenhuma, "A"},   // no quota: waits even at price 0
        {312, "VI", cota, nenhuma, "O"},    // equal to the quota
        {312.01, "VI", cota, nenhuma, "A"},
        {313, "VI", cota, vista, "L"},      // between the quota and the release
        {315, "VI", cota, vista, "L"},      // equal to the release
        {315.01, "VI", cota, vista, "A"},
        {320, "PR", cota, nenhuma, "O"},
        {321, "PR", cota, prazo, "L"},
        {326, "PR", cota, prazo, "A"},
        {313, "PR", cota, vista, "O"},      // a cash release leaves the term price alone
        {321, "XX", cota, nenhuma, "L"},    // other forms: compared with the term quota only
        {319, "XX", cota, nenhuma, "O"},
    };
    for (const auto& c : casos) {
        const ResultadoCota r = SituacaoPrecoCota(c.P, c.F, c.c, c.l, false);
        EXPECT_EQ(r.situacao, c.esperado) << c.P << " " << c.F;
        EXPECT_TRUE(r.erro.empty());
    }
}

TEST(SituacaoPrecoCota, MetodoQueBloqueia) {
    const CotaDia cota{true, 1234.5, 1300};
    EXPECT_EQ(SituacaoPrecoCota(10, "VI", CotaDia{}, LiberacaoCota{}, true).erro, "Não existe Cota para esta data! ");
    EXPECT_EQ(SituacaoPrecoCota(1234.51, "VI", cota, LiberacaoCota{}, true).erro,
              "Valor ultrapassa a Cota! O Valor à Vista permitido é 1.234,50");
    EXPECT_EQ(SituacaoPrecoCota(1300.5, "PR", cota, LiberacaoCota{}, true).erro,
              "Valor ultrapassa a Cota! O Valor à Prazo permitido é 1.300,00");
    // A release raises what is allowed; above the quota it is "L".
    const ResultadoCota liberado = SituacaoPrecoCota(1250, "VI", cota, LiberacaoCota{true, "VI", 1250}, true);
    EXPECT_EQ(liberado.situacao, "L");
    EXPECT_TRUE(liberado.erro.empty());
    EXPECT_EQ(SituacaoPrecoCota(1234.5, "VI", cota, LiberacaoCota{}, true).situacao, "O");
    // Another payment form is blocked only by a missing quota.
    EXPECT_EQ(SituacaoPrecoCota(99999, "XX", cota, LiberacaoCota{}, true).situacao, "L");
}

TEST(SituacaoItem, TextosDosCodigos) {
    EXPECT_EQ(DescricaoSituacaoCota("O"), "Ok");
    EXPECT_EQ(DescricaoSituacaoCota("L"), "Liberado");
    EXPECT_EQ(DescricaoSituacaoCota("PO"), "Ag. Liberação");
    EXPECT_EQ(DescricaoSituacaoItem("DM"), "Preço Dentro da Margem");
    EXPECT_EQ(DescricaoSituacaoItem("ZZ"), "Ag. Liberação");
}

TEST(HabilitaBotaoInclui, SituacaoEChaves) {
    EXPECT_TRUE(HabilitaBotaoInclui("AP", 1, 0));
    EXPECT_TRUE(HabilitaBotaoInclui("RE", 0, 1));
    EXPECT_FALSE(HabilitaBotaoInclui("AP", 2, 0));
    EXPECT_FALSE(HabilitaBotaoInclui("PE", 1, 1));
    EXPECT_FALSE(HabilitaBotaoInclui("FE", 1, 1));
}

// ---- Funrural, pure ----

TEST(AliquotaFunrural, DerivadaDoPecuarista) {
    const FunruralEmpresa empresa{1.5, 2.05, "1,5", "2,05"};
    struct Caso {
        std::optional<PecuaristaFunrural> p;
        double livre;
        double aliquota;
        const char* rotulo;
    } casos[] = {
        {PecuaristaFunrural{1, "F", "R", 0, "0"}, 0, 1.5, "1,5"},
        {PecuaristaFunrural{1, "J", "", 0, "0"}, 0, 2.05, "2,05"},     // empty incidence counts as "R"
        {PecuaristaFunrural{1, "F", "F", 1.2, "1,2"}, 0, 1.2, "1,2"},  // the rancher's own rate
        {PecuaristaFunrural{0, "F", "R", 0, "0"}, 0, 9, "antes"},      // not shown: unchanged
        {PecuaristaFunrural{1, "F", "X", 0, "0"}, 0, 9, "antes"},
        {PecuaristaFunrural{1, "F", "F", 1.2, "1,2"}, 1, 0, ""},       // free of Funrural
        {PecuaristaFunrural{0, "F", "R", 0, "0"}, 1, 0, ""},
        {std::nullopt, 1, 9, "antes"},                                 // no rancher row: nothing changes
    };
    for (const auto& c : casos) {
        double aliquota = 9;
        std::string rotulo = "antes";
        AtualizaAliquotaFunrural(c.p, empresa, c.livre, aliquota, rotulo);
        EXPECT_DOUBLE_EQ(aliquota, c.aliquota);
        EXPECT_EQ(rotulo, c.rotulo);
    }
}

// ---- Through the database ----

class Itens : public ::testing::Test {
protected:
    void SetUp() override {
        baseItens();
        baseItens().execute("update orbek_pec.parametro_ordem_compra_gado set validar_cota_metodo = '1', "
                            "cota_abate_data_digitacao = 0, informar_preco_tabela_oc = 0 where codigo_empresa = 1");
        baseItens().execute("update orbek_pec.parametro_ordem_compra_gado set informar_preco_tabela_oc = 1 "
                            "where codigo_empresa = 2");
    }
};

TEST_F(Itens, NovoItemRecebeOsValoresDoRegistro) {
    ItensOrdem it(2);  // company 1 (quota mode, discount control), state MT, no assessor
    const double antes = it.registro.MainTable["Valor Total"].asFloat();
    ASSERT_EQ(descontosDaOrdem(2, 1), 0);
    it.novo("01", 1, 40, 18, 312);
    EXPECT_EQ(it.Q["FORMA_PAGAMENTO"].asString(), "VI");
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "O");
    EXPECT_EQ(it.Q["ID_ORDEM_COMPRA_GADO"].asFloat(), 2);
    EXPECT_FALSE(it.Q["USUARIO_CRIACAO"].asString().empty());
    EXPECT_FALSE(it.Q["DATA_CRIACAO"].isNull());
    it.grava();

    const double id = it.Q["ID_ITEM_ORDEM_COMPRA_GADO"].asFloat();
    EXPECT_EQ(escalar("select id_raca from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = :I", {id}), 1);
    EXPECT_EQ(escalar("select valor_pauta from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = :I", {id}),
              3200);
    EXPECT_EQ(it.Q["DESCRICAO_SITUACAO"].asString(), "Ok");
    EXPECT_TRUE(it.Q["ALIQUOTA_COMISSAO"].isNull());  // no assessor: no rate
    // The species' discount rows came with the item (2 classes x 3 typifications x 2 qualities).
    EXPECT_EQ(descontosDaOrdem(2, 1), 12);
    // The record's total counts the new item: 40 heads x 18 @ x 312.
    RegistroOrdem depois(2);
    EXPECT_NEAR(depois.MainTable["Valor Total"].asFloat(), antes + 40 * 18 * 312.0, 0.005);
    // Reopened, the item reads as stored.
    it.Q.Close();
    it.Q.Open();
    ASSERT_TRUE(it.Q.Locate("ID_ITEM_ORDEM_COMPRA_GADO", id));
    EXPECT_EQ(it.Q["CODIGO_RACA"].asString(), "01");
    EXPECT_EQ(it.Q["DESCRICAO_RACA"].asString(), "Nelore");
    EXPECT_EQ(it.Q["DESCRICAO_SITUACAO"].asString(), "Ok");
    it.exclui();
    EXPECT_EQ(descontosDaOrdem(2, 1), 0);  // the only item of the species took its rows along
}

TEST_F(Itens, CotaDoDiaLiberacaoEDataDaCota) {
    ItensOrdem it(2);
    // Above the MT cash quota of bulls (312) without a release: waits for one.
    it.novo("01", 1, 10, 18, 313);
    it.grava();
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "A");
    EXPECT_EQ(it.Q["DESCRICAO_SITUACAO"].asString(), "Ag. Liberação");
    // A cash release on the slaughter day lets it through as released.
    baseItens().execute("insert into orbek_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, "
                        "id_especie_gado, forma_pagamento, data_vencimento, valor_arroba_liberado) "
                        "select 90, 1, 2, 1, 'VI', data_abate, 314 from orbek_pec.ordem_compra_gado "
                        "where id_ordem_compra_gado = 2");
    it.Q.Edit();
    it.Q["Valor Arroba"].setAsFloat(313.5);
    it.grava();
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "L");
    // With the entry date as the quota's date the release (of the slaughter day) is not seen.
    it.param.CotaAbateDataDigitacao = 1;
    it.Q.Edit();
    it.grava();
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "A");
    // A day without a quota marks the item waiting whatever the price.
    baseItens().execute("update orbek_pec.ordem_compra_gado set data_compra = data_compra - 60 where id_ordem_compra_gado = 2");
    {
        RegistroOrdem registro(2);
        it.ordem = OrdemDe(registro.MainTable);
    }
    it.Q.Edit();
    it.Q["Valor Arroba"].setAsFloat(1);
    it.grava();
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "A");
    baseItens().execute("update orbek_pec.ordem_compra_gado set data_compra = data_compra + 60 where id_ordem_compra_gado = 2");
    it.exclui();
    baseItens().execute("delete from orbek_pec.liberacao_cota where id_liberacao_cota = 90");
}

TEST_F(Itens, CotaQueBloqueiaRecusaComOValorPermitido) {
    ItensOrdem it(2);
    it.param.ValidarCotaMetodo = "G";
    it.novo("01", 1, 10, 18, 312.5);
    try {
        it.grava();
        FAIL() << "saved above the quota";
    } catch (const RecusaItem& r) {
        EXPECT_EQ(std::string(r.what()), "Valor ultrapassa a Cota! O Valor à Vista permitido é 312,00");
        EXPECT_EQ(r.tipo(), RecusaItem::Tipo::Aviso);
    }
    // The item stays in the dataset for correction; nothing was written, no discount row either.
    EXPECT_EQ(it.Q.State(), db::DataSetState::Insert);
    EXPECT_EQ(descontosDaOrdem(2, 1), 0);
    it.Q["FORMA_PAGAMENTO"].setAsString("PR");
    it.grava();  // 312,5 is within the term quota (320)
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "O");
    it.exclui();
}

TEST_F(Itens, TabelaDePrecoENegociados) {
    ItensOrdem it(16);  // company 2: price-table mode with negotiated prices (cows: 16,50 + 0,50)
    it.novo("01", 2, 10, 250, 17.01);
    it.grava();
    EXPECT_EQ(it.Q["SITUACAO"].asString(), "AM");
    EXPECT_EQ(it.Q["DESCRICAO_SITUACAO"].asString(), "Preço Acima da Margem");
    const struct {
        double P;
        const char* codigo;
    } casos[] = {{17.00, "DM"}, {16.50, "PO"}, {16.51, "DM"}};
    for (const auto& c : casos) {
        it.Q.Edit();
        it.Q["Valor Arroba"].setAsFloat(c.P);
        it.grava();
        EXPECT_EQ(it.Q["SITUACAO"].asString(), c.codigo) << c.P;
    }
    // A species without a negotiated row is refused.
    it.Q.Append();
    it.Q["CODIGO_RACA"].setAsString("01");
    it.Q["Código"].setAsFloat(5);
    it.Q["Espécie do Gado"].setAsString("Touro");
    it.Q["Quantidade"].setAsFloat(1);
    it.Q["Média de Peso"].setAsFloat(300);
    it.Q["Valor Arroba"].setAsFloat(17);
    EXPECT_THROW(
        {
            try {
                it.grava();
            } catch (const RecusaItem& r) {
                EXPECT_EQ(std::string(r.what()), "Atenção! Espécie não informada em \"Preços Negociados\"");
                throw;
            }
        },
        RecusaItem);
    // Against the order's price table itself the message names the table.
    it.param.InformarPrecoTabelaOC = 0;
    try {
        it.grava();
        FAIL();
    } catch (const RecusaItem& r) {
        EXPECT_EQ(std::string(r.what()),
                  "Atenção! Espécie 5-Touro não localizada na Tabela de Preço Originação 1 - Tabela Originação Rondonópolis");
    }
    it.Q.Cancel();
    it.Q.Last();
    it.exclui();
}

TEST_F(Itens, ChecagensDoGravar) {
    ItensOrdem it(2);
    struct Caso {
        const char* raca;
        double especie, qtde, peso, valor;
        const char* mensagem;
    } casos[] = {
        {"", 1, 1, 1, 1, "ATENÇÃO: Raça não informada! "},
        {"01", 0, 1, 1, 1, nullptr},  // filled below as empty
        {"99", 1, 1, 1, 1, "Atenção: Raça não cadastrada!"},
        {"01", 77, 1, 1, 1, "Atenção: Espécie não cadastrada!"},
        {"01", 2, 1, 1, 1, "Atenção: A espécie informada já foi cadastrada para esta ordem de compra."},
        {"01", 1, -30, 450, 300, "ATENÇÃO: A quantidade deve ser maior que zero! "},
        {"01", 1, 0, 450, 300, "ATENÇÃO: A quantidade deve ser maior que zero! "},
        {"01", 1, 30, -450, 300, "ATENÇÃO: A média de peso deve ser maior que zero! "},
        {"01", 1, 30, 0, 300, "ATENÇÃO: A média de peso deve ser maior que zero! "},
        {"01", 1, 30, 450, -300, "ATENÇÃO: O valor unitário deve ser maior que zero! "},
        {"01", 1, 30, 450, 0, "ATENÇÃO: O valor unitário deve ser maior que zero! "},
    };
    for (const auto& c : casos) {
        it.novo(c.raca, c.especie, c.qtde, c.peso, c.valor);
        std::string esperado = c.mensagem ? c.mensagem : "ATENÇÃO: Espécie não informada! ";
        if (!c.mensagem) it.Q["Código"].clear();
        try {
            it.grava();
            ADD_FAILURE() << esperado;
        } catch (const RecusaItem& r) {
            EXPECT_EQ(std::string(r.what()), esperado);
        }
        it.Q.Cancel();
    }
    for (const char* campo : {"Quantidade", "Média de Peso", "Valor Arroba"}) {
        it.novo("01", 1, 1, 1, 1);
        it.Q[campo].clear();
        EXPECT_THROW(it.grava(), RecusaItem) << campo;
        it.Q.Cancel();
    }
    // Changing an item back to its own species is no duplicate.
    ASSERT_TRUE(it.Q.Locate("ID_ITEM_ORDEM_COMPRA_GADO", 3.0));
    it.Q.Edit();
    it.Q["Código"].setAsFloat(3);
    it.Q["Código"].setAsFloat(2);
    EXPECT_NO_THROW(it.grava());
}

TEST_F(Itens, JustificativaEClassificacaoDePesagem) {
    baseItens().execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values (6, 'Bezerro', 'M') "
                        "on conflict do nothing");
    ItensOrdem it(2);
    it.dialogo = DialogoItem{true, true, false};
    it.novo("01", 3, 5, 12, 290);
    try {
        it.grava();
        FAIL();
    } catch (const RecusaItem& r) {
        EXPECT_EQ(std::string(r.what()), "É necessário informar uma Justificativa para a inclusão do item!");
    }
    EXPECT_EQ(descontosDaOrdem(2, 3), 0);  // the copied rows went back with the refused save
    it.dialogo.LiberandoFaturamento = true;  // a billing release needs none
    it.grava();
    EXPECT_EQ(descontosDaOrdem(2, 3), 12);
    it.exclui();
    it.dialogo = DialogoItem{};
    it.novo("01", 6, 5, 12, 290);
    try {
        it.grava();
        FAIL();
    } catch (const RecusaItem& r) {
        EXPECT_EQ(std::string(r.what()), "Atenção! Não existe classificação pesagem para a Espécie Informada!");
    }
    it.Q.Cancel();
}

TEST_F(Itens, DescontosCopiadosVoltamComOGravarQueFalha) {
    ItensOrdem it(1);  // assessor 601: per-species commission, no rate for bulls of type 5
    const double antes = descontosDaOrdem(1);
    it.novo("01", 5, 3, 20, 300);  // species 5 has discount rows at company 1
    try {
        it.grava();
        FAIL() << "saved without a commission rate";
    } catch (const RecusaItem&) {
        FAIL() << "refused by a check instead of the missing rate";
    } catch (const std::runtime_error& e) {
        const std::string texto = e.what();
        EXPECT_EQ(texto, "Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies informadas "
                         "nos itens no Tipo de Comissão [1]");
    }
    EXPECT_EQ(descontosDaOrdem(1), antes);
    EXPECT_EQ(descontosDaOrdem(1, 5), 0);
    EXPECT_FALSE(baseItens().InTransaction());
    it.Q.Cancel();
    // A species with a rate gets it, and its rows stay with the saved item.
    it.novo("01", 3, 3, 12, 296);
    it.grava();
    EXPECT_DOUBLE_EQ(it.Q["ALIQUOTA_COMISSAO"].asFloat(), 0.8);
    EXPECT_EQ(descontosDaOrdem(1, 3), 12);
    // A typed rate is kept.
    it.Q.Edit();
    it.Q["ALIQUOTA_COMISSAO"].setAsFloat(2.5);
    it.grava();
    EXPECT_DOUBLE_EQ(it.Q["ALIQUOTA_COMISSAO"].asFloat(), 2.5);
    it.exclui();
}

TEST_F(Itens, TrocaDeEspecieTrocaOsDescontos) {
    ItensOrdem it(2);  // one item, species 2
    ASSERT_TRUE(it.Q.Locate("ID_ITEM_ORDEM_COMPRA_GADO", 3.0));
    ASSERT_EQ(descontosDaOrdem(2, 2), 12);
    // Copying a species whose rows are all on the order adds nothing.
    EXPECT_EQ(InsereTabelaDescontoEspecie(2, 2, 1), 0);
    it.Q.Edit();
    it.Q["Código"].setAsFloat(4);
    it.Q["Valor Arroba"].setAsFloat(300);
    it.grava();
    EXPECT_EQ(descontosDaOrdem(2, 2), 0);
    EXPECT_EQ(descontosDaOrdem(2, 4), 12);
    // Another item of the species keeps the rows when one of them goes.
    RemoveTabelaDescontoEspecie(999999, 2, 4, 1);
    EXPECT_EQ(descontosDaOrdem(2, 4), 12);
    RemoveTabelaDescontoEspecie(3, 2, 4, 1);
    EXPECT_EQ(descontosDaOrdem(2, 4), 0);
    EXPECT_EQ(InsereTabelaDescontoEspecie(2, 4, 1), 12);
    it.Q.Edit();
    it.Q["Código"].setAsFloat(2);
    it.Q["Valor Arroba"].setAsFloat(288);
    it.grava();
    EXPECT_EQ(descontosDaOrdem(2, 4), 0);
    EXPECT_EQ(descontosDaOrdem(2, 2), 12);
}

TEST_F(Itens, FiltroDaTabelaDeDescontos) {
    db::Query q(baseItens());
    FiltroTabelaDesconto f;
    f.Empresa = 1;
    AbreTabelaDescontoFiltro(q, 14, f);  // order 14 holds the bulls' rows only
    const int todas = q.RecordCount();
    EXPECT_EQ(todas, 5 * 12 - 12);
    f.Especie = 2;
    f.Qualidade = 3;
    AbreTabelaDescontoFiltro(q, 14, f);
    EXPECT_EQ(q.RecordCount(), 6);
    for (q.First(); !q.Eof(); q.Next()) InsereTabelaDescontoLinha(14, q["ID_TABELA_DESCONTO"].asFloat());
    AbreTabelaDescontoFiltro(q, 14, f);
    EXPECT_TRUE(q.IsEmpty());
    baseItens().execute("delete from orbek_pec.ordem_compra_tabela_desconto o using orbek_pec.tabela_desconto t, "
                        "orbek_pec.classificacao_pesagem c where o.id_tabela_desconto = t.id_tabela_desconto "
                        "and c.id_classificacao_pesagem = t.id_classificacao_pesagem and o.id_ordem_compra_gado = 14 "
                        "and c.id_especie_gado = 2");
}

TEST_F(Itens, PercentualDaOrdemRegistraAAlteracao) {
    db::Query q(baseItens());
    db::UpdateSQL u;
    ConfiguraTabelaDesconto(q, u);
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(2);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q["DESC_EMPRESA"].asString().substr(0, 5), "01 - ");
    const std::string criador = q["USUARIO_CRIACAO"].asString();
    const db::Value criacao = q["DATA_CRIACAO"].value();
    q.Edit();
    q["PERCENTUAL_DESCONTO"].setAsFloat(7.25);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    q.Close();
    q.Open();
    EXPECT_DOUBLE_EQ(q["PERCENTUAL_DESCONTO"].asFloat(), 7.25);
    EXPECT_FALSE(q["DATA_ALTERACAO"].isNull());
    EXPECT_FALSE(q["USUARIO_ALTERACAO"].asString().empty());
    EXPECT_EQ(q["USUARIO_CRIACAO"].asString(), criador);
    EXPECT_TRUE(q["DATA_CRIACAO"].value() == criacao);
}

TEST_F(Itens, RecargaDosPrecosNegociados) {
    // Order 17 (company 2): its rows come from table 1; a negotiated price typed stays on reload.
    baseItens().execute("update orbek_pec.preco_originacao_item_oc set valor_negociado = 16.90 "
                        "where id_ordem_compra_gado = 17 and id_preco_originacao_item = 2");
    baseItens().execute("update orbek_pec.preco_originacao_item set valor_base = 16.60 where id_preco_originacao_item = 2");
    CarregaPrecosNegociacao(17);
    auto n = LePrecoNegociado(17, 2);
    ASSERT_TRUE(n);
    EXPECT_DOUBLE_EQ(n->ValorTabela, 16.60);
    EXPECT_DOUBLE_EQ(n->Tolerancia, 0.50);
    EXPECT_DOUBLE_EQ(n->ValorNegociado, 16.90);
    // Another table: the old rows go, the new table's species come at its prices.
    baseItens().execute("update orbek_pec.ordem_compra_gado set id_preco_originacao = 2 where id_ordem_compra_gado = 17");
    CarregaPrecosNegociacao(17);
    EXPECT_EQ(escalar("select count(*) from orbek_pec.preco_originacao_item_oc where id_ordem_compra_gado = 17"), 2);
    n = LePrecoNegociado(17, 1);
    ASSERT_TRUE(n);
    EXPECT_DOUBLE_EQ(n->ValorNegociado, 305.0);
    EXPECT_FALSE(LePrecoNegociado(17, 3));
    baseItens().execute("update orbek_pec.ordem_compra_gado set id_preco_originacao = 1 where id_ordem_compra_gado = 17");
    baseItens().execute("update orbek_pec.preco_originacao_item set valor_base = 16.50 where id_preco_originacao_item = 2");
    CarregaPrecosNegociacao(17);
    EXPECT_EQ(escalar("select count(*) from orbek_pec.preco_originacao_item_oc where id_ordem_compra_gado = 17"), 4);
    // The negotiated list as the tab reads it; only "Negociado" is written.
    db::Query q(baseItens());
    db::UpdateSQL u;
    ConfiguraNegociacaoEspecie(q, u);
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(17);
    q.Open();
    FormataNegociacaoEspecie(q);
    ASSERT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q["ID_ESPECIE_GADO"].asFloat(), 1);
    EXPECT_EQ(q["VALOR_NEGOCIADO"].displayLabel(), "Negociado");
    q.Edit();
    q["VALOR_NEGOCIADO"].setAsFloat(17.45);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_DOUBLE_EQ(LePrecoNegociado(17, 1)->ValorNegociado, 17.45);
    EXPECT_TRUE(OrdemTemItens(17));
    EXPECT_FALSE(OrdemTemItens(123456));
}

TEST_F(Itens, ComissaoDoAssessor) {
    const TComissaoEspecie especie = ComissaoEspecie("601");
    EXPECT_EQ(especie.idEspecieComissao, 1);
    EXPECT_EQ(especie.utiliza, 1);
    EXPECT_EQ(especie.permite_alterar_aliquota, 1);
    const TComissaoEspecie valor = ComissaoEspecie(" 602 ");
    EXPECT_EQ(valor.idEspecieComissao, 2);
    EXPECT_EQ(valor.utiliza, 0);
    for (const char* nenhum : {"", "  ", "501", "abc"}) {
        const TComissaoEspecie c = ComissaoEspecie(nenhum);
        EXPECT_EQ(c.idEspecieComissao + c.utiliza + c.permite_alterar_aliquota, 0) << nenhum;
    }
    EXPECT_DOUBLE_EQ(aliquotaComissaoEspecie(1, 4), 1.2);
    EXPECT_DOUBLE_EQ(aliquotaComissaoEspecie(3, 1), 1.1);
    try {
        aliquotaComissaoEspecie(3, 4);
        FAIL();
    } catch (const std::runtime_error& e) {
        const std::string t = e.what();
        EXPECT_EQ(t.substr(t.size() - 3), "[3]");
    }
}

TEST_F(Itens, FunruralDoPecuaristaEAgrupamentoPorIdade) {
    const FunruralEmpresa empresa{1.5, 2.05, "1,5", "2,05"};
    struct Caso {
        const char* codigo;
        double livre, aliquota;
        const char* rotulo;
    } casos[] = {
        {"501", 0, 1.5, "1,5"},    // natural person, company rate
        {"502", 0, 1.2, "1,2"},    // own rate
        {"503", 0, 2.05, "2,05"},  // legal person, empty incidence
        {"504", 0, 0, "antes"},    // not shown
        {"506", 0, 0, "0"},        // own rate empty: 0
        {"502", 1, 0, ""},         // order free of Funrural
        {"601", 1, 0, "antes"},    // an assessor: no rancher row, nothing changes
    };
    for (const auto& c : casos) {
        double aliquota = 0;
        std::string rotulo = "antes";
        AtualizaAliquotaFunrural(LePecuaristaFunrural(c.codigo), empresa, c.livre, aliquota, rotulo);
        EXPECT_DOUBLE_EQ(aliquota, c.aliquota) << c.codigo;
        EXPECT_EQ(rotulo, c.rotulo) << c.codigo;
    }
    EXPECT_FALSE(AgruparPorIdadeEmpresa(1));
    EXPECT_TRUE(AgruparPorIdadeEmpresa(2));
}

TEST_F(Itens, DoisUsuariosGravandoOMesmoItemOSegundoERecusadoEAAlteracaoDoPrimeiroFica) {
    const double quantidade = escalar("select quantidade from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 3");
    struct Volta {
        double q;
        ~Volta() {
            baseItens().execute("update orbek_pec.item_ordem_compra_gado set quantidade = $1, observacao = null "
                                "where id_item_ordem_compra_gado = 3",
                                {q});
        }
    } volta{quantidade};
    // B: another session's copy of the same items, read before A saves.
    db::Database outra;
    outra.connect(connectionString());
    db::Query b(outra);
    db::UpdateSQL ub;
    ConfiguraItensOrdemCompra(b, ub);
    b.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(2);
    b.Open();
    ItensOrdem a(2);
    ASSERT_TRUE(a.Q.Locate("ID_ITEM_ORDEM_COMPRA_GADO", 3.0));
    a.Q.Edit();
    a.Q["Quantidade"].setAsFloat(quantidade + 1);
    a.grava();
    ASSERT_TRUE(b.Locate("ID_ITEM_ORDEM_COMPRA_GADO", 3.0));
    b.Edit();
    b["OBSERVACAO"].setAsString("Observação de B");
    b.Post();
    try {
        b.ApplyUpdates();
        ADD_FAILURE() << "a segunda gravação passou";
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "O registro não foi encontrado ou foi alterado por outro usuário.");
    }
    EXPECT_EQ(escalar("select quantidade from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 3"),
              quantidade + 1);
    EXPECT_EQ(escalar("select count(*) from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 3 "
                      "and observacao is null"),
              1);
}

} // namespace
} // namespace orbek::test
