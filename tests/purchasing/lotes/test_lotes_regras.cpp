// The rules of batches and batch prices without a screen: the figures of a price row (and that the
// row total of the query and of the screen is one rule), the species change, the price release,
// the heads to settle, the justification, the column rules of both modes, the batch commands of
// each case and the launch refusals.
#include "purchasing/lote_abate_regras.h"
#include "tests/purchasing/purchasing_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace orbek;

namespace {

using C = ColunaPreco;

// The columns of a rule as a text: "E" editable, "L" locked, "." unchanged, in ColunaPreco order.
std::string colunasRegra(const EstadoColunasPreco& e) {
    std::string s;
    for (const auto& v : e.editavel) s += !v ? '.' : *v ? 'E' : 'L';
    return s;
}

}  // namespace

TEST(LotesRegras, RowTotalByTheArrobaOrTheKilogramToTheEvenCent) {
    EXPECT_DOUBLE_EQ(TotalPrecoLote(300, 150.00, true), 3000.00);
    EXPECT_DOUBLE_EQ(TotalPrecoLote(300, 150.00, false), 45000.00);
    EXPECT_DOUBLE_EQ(TotalPrecoLote(450, 300, true), 9000.00);
    // Halves go to the even cent: 0.125 and 0.375 are exact binary halves.
    EXPECT_DOUBLE_EQ(TotalPrecoLote(1, 0.125, false), 0.12);
    EXPECT_DOUBLE_EQ(TotalPrecoLote(1, 0.375, false), 0.38);
    EXPECT_DOUBLE_EQ(TotalPrecoLote(0, 310, true), 0);
}

TEST(LotesRegras, LiveNetWeightAndCalculatedUnitValue) {
    EXPECT_DOUBLE_EQ(PesoLiquidoVivo(500, 2, 52, 3), 251.8);
    EXPECT_DOUBLE_EQ(PesoLiquidoVivo(500, 0, 100, 0), 500);
    // From 300.00 with typification 2 %: a percentage bonus of 1 % adds 3.00, a value bonus 5.00 itself.
    EXPECT_DOUBLE_EQ(UnitarioCalculado(300.00, 2, "P", 1), 297.00);
    EXPECT_DOUBLE_EQ(UnitarioCalculado(300.00, 2, "V", 5.00), 299.00);
    EXPECT_DOUBLE_EQ(UnitarioCalculado(300.00, 2, "", 1), 297.00);  // no type: a percentage
    // Discount and bonus each to the cent with halves to even: 12.5 % of 0.5 is 0.0625 -> 0.06.
    EXPECT_DOUBLE_EQ(UnitarioCalculado(0.5, 12.5, "P", 0), 0.44);
}

TEST(LotesRegras, SpeciesChangeRereadsTheNegotiatedValueUnlessPriceTableMode) {
    struct Caso {
        double validar, notaAntes, notaAgora, pautaAntes, pautaAgora;
        bool rele;
        double especie;
        bool notaMudou;
    };
    const Caso casos[] = {
        {1, 1, 1, 1, 2, true, 1, false},   // price list only: the note's species is read
        {1, 0, 0, 1, 2, true, 2, false},   // price list only, no note species: the price list's
        {0, 1, 2, 1, 1, true, 2, true},    // the note's species
        {1, 1, 1, 1, 1, false, 0, false},  // nothing changed
        {2, 1, 2, 1, 3, false, 0, false},  // price-table mode: never
    };
    for (const Caso& c : casos) {
        const TrocaEspecie t = DecideTrocaEspecie(c.validar, c.notaAntes, c.notaAgora, c.pautaAntes, c.pautaAgora);
        EXPECT_EQ(t.releNegociado, c.rele);
        EXPECT_EQ(t.especie, c.especie);
        EXPECT_EQ(t.notaMudou, c.notaMudou);
    }
}

TEST(LotesRegras, PriceReleaseHeadsAndJustification) {
    EXPECT_TRUE(ExigeLiberacaoPreco(1, 1, "G", 310, 305, false));
    EXPECT_TRUE(ExigeLiberacaoPreco(1, 0, "F", 310, 305, false));
    EXPECT_FALSE(ExigeLiberacaoPreco(1, 0, "G", 310, 305, false));  // neither releases nor "F"
    EXPECT_FALSE(ExigeLiberacaoPreco(1, 1, "G", 310, 305, true));   // a released price
    EXPECT_FALSE(ExigeLiberacaoPreco(1, 1, "G", 305, 305, false));  // not above
    EXPECT_FALSE(ExigeLiberacaoPreco(2, 1, "F", 310, 305, false));

    // Carcass order: rows of type 'M' with weight count; live order: 'V' rows.
    EXPECT_EQ(ContribuicaoCabecas(100, "Morto", true, 10), 10);
    EXPECT_EQ(ContribuicaoCabecas(0, "Morto", true, 10), 0);
    EXPECT_EQ(ContribuicaoCabecas(100, "Vivo", true, 10), 0);
    EXPECT_EQ(ContribuicaoCabecas(100, "V", false, 10), 10);
    // 20 allowed, 20 stored of which this row 12; another pending row took 2 more: 12 is too many.
    EXPECT_TRUE(ExcedeCabecas(20, 20, 12, 2, 12));
    EXPECT_FALSE(ExcedeCabecas(20, 20, 12, 2, 10));
    EXPECT_FALSE(ExcedeCabecas(20, 20, 12, 0, 12));

    EXPECT_TRUE(ExigeJustificativa(true, 1, 300, 301));
    EXPECT_FALSE(ExigeJustificativa(true, 1, 300, 300));
    EXPECT_FALSE(ExigeJustificativa(false, 1, 300, 301));
    EXPECT_FALSE(ExigeJustificativa(true, 0, 300, 301));
}

// Column order: Especie, DescTipificacao, EspeciePauta, EspecieNota, QuantidadeAcerto, ValorFunrural,
// DescontoEfetuado, PesoLiquido, ValorUnitario, PesoBruto, Classificacao, Tipificacao, Qualidade,
// Quantidade, Total.
TEST(LotesRegras, ColumnRulesOnEveryScroll) {
    struct Caso {
        const char* nome;
        ContextoColunasPreco c;
        const char* esperado;
    };
    const auto ctx = [](bool alteracao, bool pesoMorto, bool viva, double validar, double liberacao, double controle) {
        ContextoColunasPreco c;
        c.alteracao = alteracao;
        c.pesoMortoOrdem = pesoMorto;
        c.linhaViva = viva;
        c.validarCotaOC = validar;
        c.utilizaLiberacaoPreco = liberacao;
        c.controleDesconto = controle;
        return c;
    };
    std::vector<Caso> casos = {
        {"carcass order, alteration", ctx(true, true, false, 0, 0, 0), "LLEEEEELLLLLLLL"},
        {"live order, carcass row", ctx(true, false, false, 0, 0, 0), "LLEEEEELELLLLLL"},
        {"live order, live row", ctx(true, false, true, 0, 0, 0), "LLEEEEELEEEEEEL"},
        {"live order, quota without releases", ctx(true, false, true, 1, 0, 0), "LLEEEEELLEEEEEL"},
        {"live order, price table", ctx(true, false, true, 2, 0, 0), "LLEEEEELLEEEEEL"},
        {"live order, discount control", ctx(true, false, true, 0, 0, 1), "LLEEEELLLEEEEEL"},
        {"normal, without the right", ctx(false, true, false, 0, 0, 0), "........LLLLLLL"},
    };
    Caso liberado{"alteration, released batch", ctx(true, true, false, 0, 0, 0), "LLLLEEELLLLLLLL"};
    liberado.c.loteLiberado = true;
    casos.push_back(liberado);
    Caso direito{"normal, with the right", ctx(false, true, false, 0, 0, 0), "........ELLLLLL"};
    direito.c.permiteAlterarPrecos = true;
    casos.push_back(direito);
    Caso semDireitoTabela{"normal, right but price table", ctx(false, true, false, 2, 0, 0), "........LLLLLLL"};
    semDireitoTabela.c.permiteAlterarPrecos = true;
    casos.push_back(semDireitoTabela);
    Caso balanca{"live row weighed at receipt", ctx(true, false, true, 0, 0, 0), "LLEEEEELELEEELL"};
    balanca.c.pesagemItemRecebimento = 1;
    casos.push_back(balanca);
    Caso condenacao{"live condemnation row", ctx(true, false, true, 0, 0, 0), "LLEELELLEELLLLL"};
    condenacao.c.condenacao = true;
    casos.push_back(condenacao);
    Caso segmenta{"live order segmented by destination", ctx(false, false, true, 0, 0, 0), "........LLLLLLL"};
    segmenta.c.segmentarAcertoVivoDestino = 1;
    casos.push_back(segmenta);
    for (const Caso& c : casos) EXPECT_EQ(colunasRegra(RegraColunasRolagem(c.c)), c.esperado) << c.nome;
}

TEST(LotesRegras, ColumnRulesWhenTheAlterationStarts) {
    struct Caso {
        const char* nome;
        bool pesoMorto, viva, conectou, permiteUsuario;
        double validar, liberacao, controle;
        const char* esperado;
        std::optional<bool> flag;
    };
    const Caso casos[] = {
        {"not connected", true, false, false, true, 0, 0, 0, "...............", std::nullopt},
        {"carcass order, user allowed", true, false, true, true, 0, 0, 0, "LLEEEEELELLLLLL", true},
        {"carcass order, user not allowed", true, false, true, false, 0, 0, 0, "LLEEEEELLLLLLLL", false},
        {"carcass order, allowed, quota without releases", true, false, true, true, 1, 0, 0, "LLEEEEELLLLLLLL", true},
        {"carcass order, discount control", true, false, true, true, 0, 0, 1, "LLEEEELLLLLLLLL", false},
        {"live order, carcass row", false, false, true, false, 0, 0, 0, "LLEEEEELELLLLLL", std::nullopt},
        {"live order, live row", false, true, true, false, 0, 0, 0, "LLEEEEELEEEEEEL", std::nullopt},
        {"live row, price table, user allowed", false, true, true, true, 2, 0, 0, "LLEEEEELEEEEEEL", std::nullopt},
        {"live row, price table, user not allowed", false, true, true, false, 2, 0, 0, "LLEEEEELLEEEEEL", std::nullopt},
    };
    for (const Caso& c : casos) {
        ContextoColunasPreco ctx;
        ctx.pesoMortoOrdem = c.pesoMorto;
        ctx.linhaViva = c.viva;
        ctx.validarCotaOC = c.validar;
        ctx.utilizaLiberacaoPreco = c.liberacao;
        ctx.controleDesconto = c.controle;
        const EntradaAlteracaoPrecos r = RegraColunasEntrada(ctx, c.conectou, c.permiteUsuario);
        EXPECT_EQ(colunasRegra(r.colunas), c.esperado) << c.nome;
        EXPECT_EQ(r.permiteAlterarPrecos, c.flag) << c.nome;
    }
    // A live order segmented by destination locks typification, heads and gross weight, logged in or not.
    ContextoColunasPreco seg;
    seg.linhaViva = true;
    seg.segmentarAcertoVivoDestino = 1;
    EXPECT_EQ(colunasRegra(RegraColunasEntrada(seg, false, false).colunas), ".........L.L.L.");
    EXPECT_EQ(colunasRegra(RegraColunasEntrada(seg, true, false).colunas), "LLEEEEELELELELL");
}

TEST(LotesRegras, BatchCommandsOfEachCase) {
    // alteraPrecos geraPesagem reclassificacao romaneio acerto reciboUnico liberaFaturamento
    // modoLiberacao dadosNegociacao comissao, as "1"/"0"/"." (unchanged).
    const auto texto = [](const ComandosLote& c) {
        std::string s;
        for (const auto& v : {c.alteraPrecos, c.geraPesagem, c.reclassificacao, c.romaneio, c.acerto, c.reciboUnico,
                              c.liberaFaturamento, c.modoLiberacao, c.dadosNegociacao, c.comissao})
            s += !v ? '.' : *v ? '1' : '0';
        return s;
    };
    struct Caso {
        const char* nome;
        SituacaoFocoLote s;
        bool verifica;
        const char* esperado;
    };
    const auto s = [](bool ha, bool acerto, bool encerrado, bool pesoMorto, bool liberado, bool aberto) {
        return SituacaoFocoLote{ha, acerto, encerrado, pesoMorto, liberado, aberto};
    };
    const Caso casos[] = {
        {"no batch", s(false, false, false, true, false, false), false, "0000..0..0"},
        {"closed settlement", s(true, true, true, true, true, false), false, "0001110..0"},
        {"ready, not released", s(true, false, true, true, false, false), false, "11.1111111"},
        {"live order not closed is ready", s(true, false, false, false, false, false), false, "11.1111111"},
        {"ready, released, no settlement", s(true, false, true, true, true, false), true, "01.1111000"},
        {"ready, released, open settlement", s(true, false, true, true, true, true), true, "01.1110..0"},
        {"carcass order not closed at slaughter", s(true, false, false, true, false, false), false, "01.1110..0"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(texto(RegraComandosLote(c.s)), c.esperado) << c.nome;
        EXPECT_EQ(PrecisaVerificarAcerto(c.s), c.verifica) << c.nome;
    }
}

TEST(LotesRegras, LaunchRefusals) {
    EXPECT_EQ(RecusaLancamentoLote({false, false}), std::nullopt);
    EXPECT_EQ(RecusaLancamentoLote({true, true}), std::string(msg_lotes::OrdemRecebida));
    EXPECT_EQ(RecusaLancamentoLote({false, true}), std::string(msg_lotes::LoteExistente));
    EXPECT_EQ(std::string(msg_lotes::OrdemRecebida),
              "Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa "
              "\"Altera Escala do Abate\"");
}

// The query's row total and the screen's are one rule: every product of a grid of weights and
// prices, ties included, gives the same cents.
TEST(LotesRegras, TheQueryTotalsRowsAsTheScreenDoes) {
    db::Database& d = test::dataBase();
    std::vector<std::pair<double, double>> pares;
    for (double peso : {0.5, 1.0, 3.0, 7.5, 12.345, 251.8, 300.0, 4994.08})
        for (double valor : {0.125, 0.375, 1.005, 2.675, 17.5, 150.0, 305.02, 319.999999})
            pares.emplace_back(peso, valor);
    for (const char* unidade : {"@", "K"}) {
        for (const auto& [peso, valor] : pares) {
            db::Query q(d);
            q.SQL().setText("select pkg_lote_abate_preco.total_preco(:P::double precision, :V::double precision, "
                            ":U::varchar) as t");
            q.ParamByName("P").setAsFloat(peso);
            q.ParamByName("V").setAsFloat(valor);
            q.ParamByName("U").setAsString(unidade);
            q.Open();
            EXPECT_EQ(q.FieldByName("T").asFloat(), TotalPrecoLote(peso, valor, std::string(unidade) == "@"))
                << peso << " x " << valor << " " << unidade;
        }
    }
}
