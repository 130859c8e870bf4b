// The decisions of the billing release's checks and of the quota and price-release check of a
// batch's prices, as tables.
#include "purchasing/faturamento_lote_regras.h"

#include <gtest/gtest.h>

#include <map>

using namespace orbek;

namespace {

// Reads of the quota check from fixed answers, counting the release lookups.
struct LeiturasFixas {
    // One fixed answer for the day's quota: the reader ignores its argument, so each row of a case
    // meets the same cash and term prices.
    CotaDia cota;
    std::map<std::string, LiberacaoCota> liberacoes;  // by payment form asked
    // Forms in the order asked, recorded even when no release is found, so its size is the number
    // of lookups made.
    std::vector<std::string> formasPedidas;
    // The readers capture this object and not copies of its fields. It must outlive them, and a
    // change to liberacoes after the call is seen by the next lookup.
    LeiturasCotaLote leituras() {
        LeiturasCotaLote l;
        l.cota = [this](double) { return cota; };
        l.liberacao = [this](double, double, const std::string& forma) {
            formasPedidas.push_back(forma);
            const auto it = liberacoes.find(forma);
            // A form without an entry answers a default LiberacaoCota, which the check takes as no
            // release.
            return it == liberacoes.end() ? LiberacaoCota{} : it->second;
        };
        return l;
    }
};

// Switches on the quota check with method "F"; the fields not set here keep their defaults.
ParametrosCotaLote cotaLigada() {
    ParametrosCotaLote p;
    p.validarCotaOC = 1;
    p.validarCotaMetodo = "F";
    return p;
}

}  // namespace

// Decides one batch row per case and compares both halves of the result, the refusal text and the
// situation for the items. Most cases come in pairs on either side of a limit: 150.00 against a
// quota of 150.00 passes, 150.01 is refused.
TEST(FaturamentoRegras, TheQuotaAndPriceReleaseCheck) {
    // The two prices differ so that reading the wrong one shows: 155.00 would pass against the
    // term price of 160.00 but is refused against the cash price of 150.00.
    const CotaDia cota150{true, 150.00, 160.00};
    struct Caso {
        const char* nome;
        // Numbers of cash and term payment forms. One cash form is enough for the cash price to
        // apply, also beside a term form (1, 1); the term price needs 0 cash forms.
        int vista, prazo;
        CotaDia cota;
        std::map<std::string, LiberacaoCota> liberacoes;
        LinhaCotaLote linha;  // especie, preco, U, N, C
        std::optional<std::string> recusa;
        // "L" goes with a pass and "A" with a refusal. Without a cash or term form there is a
        // refusal but no situation, so the caller has nothing to write on the items.
        std::optional<std::string> situacao;
    };
    const std::vector<Caso> casos = {
        {"negotiated equal to the cash quota", 1, 0, cota150, {}, {1, 10, 150.00, 150.00, 150.00}, {}, "L"},
        {"negotiated a cent above the cash quota", 1, 0, cota150, {}, {1, 10, 150.01, 150.01, 150.01},
         "O Valor Negociado Ultrapassa o valor da cota 150,00 !", "A"},
        {"a cash term beside a term one is cash", 1, 1, cota150, {}, {1, 10, 155.00, 155.00, 155.00},
         "O Valor Negociado Ultrapassa o valor da cota 150,00 !", "A"},
        {"no quota for the day", 1, 0, CotaDia{}, {}, {1, 10, 100, 100, 100}, "Não Existe Cota Cadastrada para esta Data!",
         "A"},
        {"raised above the quota without a release", 1, 0, cota150, {}, {1, 10, 152.00, 140.00, 148.00},
         "É Necessário Fazer a Liberação de Preço para este Lote!", "A"},
        {"raised within the quota without a release", 1, 0, cota150, {}, {1, 10, 150.00, 140.00, 148.00}, {}, "L"},
        {"a release equal to the adjusted price", 1, 0, cota150, {{"VI", {true, "VI", 152.00}}},
         {1, 10, 152.00, 140.00, 148.00}, {}, "L"},
        {"a release one cent below the adjusted price", 1, 0, cota150, {{"VI", {true, "VI", 151.99}}},
         {1, 10, 152.00, 140.00, 148.00}, "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 151,99", "A"},
        {"a batch-price release counts whatever its form", 1, 0, cota150, {{"VI", {true, "V", 1234.5}}},
         {1, 10, 1234.5, 140.00, 148.00}, {}, "L"},
        {"not raised passes above the quota and releases", 1, 0, cota150, {}, {1, 10, 149.00, 149.00, 150.00}, {}, "L"},
        {"term orders use the term price", 0, 1, cota150, {}, {1, 10, 160.00, 160.00, 160.00}, {}, "L"},
        {"term orders: a cent above the term quota", 0, 1, cota150, {}, {1, 10, 160.01, 160.01, 160.01},
         "O Valor Negociado Ultrapassa o valor da cota 160,00 !", "A"},
        {"term orders use the term release", 0, 1, cota150, {{"PR", {true, "PR", 1161.50}}},
         {1, 10, 1161.51, 150.00, 155.00}, "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é 1.161,50",
         "A"},
        {"no cash or term form", 0, 0, cota150, {}, {1, 10, 100, 100, 100},
         "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!", std::nullopt},
    };
    for (const Caso& c : casos) {
        // New readings for each case, so formasPedidas holds the lookups of this case alone.
        LeiturasFixas l;
        l.cota = c.cota;
        l.liberacoes = c.liberacoes;
        const ResultadoCotaLote r = DecideCotaLote(cotaLigada(), c.vista, c.prazo, {c.linha}, l.leituras());
        EXPECT_EQ(r.recusa, c.recusa) << c.nome;
        EXPECT_EQ(r.situacao, c.situacao) << c.nome;
        // A term-only order must ask for "PR" releases. The cash cases need no such loop: their
        // releases are stored under "VI", and asking for another form would find none and change
        // the result.
        if (c.vista == 0 && c.prazo > 0) {
            for (const std::string& f : l.formasPedidas) EXPECT_EQ(f, "PR") << c.nome;
        }
    }
}

TEST(FaturamentoRegras, WhetherTheCheckRunsAndReleasesWithoutQuota) {
    LeiturasFixas l;
    // Raised row: the adjusted 152.00 is above both 140.00 and 148.00, so it passes only with a
    // release that covers 152.00.
    const LinhaCotaLote elevada{1, 10, 152.00, 140.00, 148.00};
    // Off: neither a refusal nor a situation, nothing read.
    for (ParametrosCotaLote p : {ParametrosCotaLote{0, 1, "G", 0}, ParametrosCotaLote{0, 0, "F", 0},
                                 ParametrosCotaLote{0, 2, "F", 0}}) {
        // Both form counts are 0, which a running check refuses for the missing payment forms. No
        // refusal here therefore shows that the check did not run.
        const ResultadoCotaLote r = DecideCotaLote(p, 0, 0, {elevada}, l.leituras());
        EXPECT_FALSE(r.recusa);
        EXPECT_FALSE(r.situacao);
    }
    EXPECT_TRUE(l.formasPedidas.empty());
    // Releases in use without the quota: QC is 0, so a raised row needs a release and is held to it.
    const ParametrosCotaLote semCota{1, 0, "", 0};
    // The fixed quota is still the default one, meaning none for the day. With the quota check on
    // that would be refused as a missing quota; here the row gets as far as the release.
    EXPECT_EQ(DecideCotaLote(semCota, 1, 0, {elevada}, l.leituras()).recusa,
              std::optional<std::string>("É Necessário Fazer a Liberação de Preço para este Lote!"));
    l.liberacoes["VI"] = {true, "VI", 152.00};
    EXPECT_EQ(DecideCotaLote(semCota, 1, 0, {elevada}, l.leituras()).situacao, std::optional<std::string>("L"));
    // The first row that fails stops; the rows after it are not read.
    l.formasPedidas.clear();
    // The release of 152.00 has to go as well, otherwise the raised row below would pass and the
    // third row would be read.
    l.liberacoes.clear();
    const ResultadoCotaLote r = DecideCotaLote(semCota, 1, 0, {{1, 1, 10, 10, 10}, elevada, {1, 3, 10, 10, 10}},
                                               l.leituras());
    EXPECT_EQ(r.situacao, std::optional<std::string>("A"));
    // One lookup for the first row, which is not raised and passes, and one for the raised row
    // that stops the check. A third would mean that reading went on after the refusal.
    EXPECT_EQ(l.formasPedidas.size(), 2u);
}

// Each refused row of the table leaves later counts above zero where it can, so the text returned
// shows which check comes first and not merely that one failed.
TEST(FaturamentoRegras, TheFilledRowChecksInOrder) {
    struct Caso {
        // Five counts of offending rows in the order they are checked (unit value, note species,
        // price-list species, discount, net weight), then the batch's situation. With {0, 1, 1, 1,
        // 1} situation "C" stops at the note species, while "A" passes over it and stops at the
        // price-list species.
        ContagemPrecosLote c;
        std::optional<std::string> recusa;
    };
    const std::string valor =
        "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\rProcesso Interrompido";
    const std::string nota = "Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido";
    const std::string pauta = "Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido";
    const std::string desconto = "Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido";
    const std::string peso =
        "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.\rProcesso Interrompido";
    for (const Caso& k : std::vector<Caso>{
             {{0, 0, 0, 0, 0, "C"}, std::nullopt},
             {{1, 1, 1, 1, 1, "C"}, valor},
             {{0, 1, 1, 1, 1, "C"}, nota},
             {{0, 1, 0, 0, 0, ""}, std::nullopt},  // the note species only counts in 'C'
             {{0, 1, 0, 0, 0, "A"}, std::nullopt},
             {{0, 1, 1, 1, 1, "A"}, pauta},
             {{0, 0, 0, 1, 1, "C"}, desconto},
             {{0, 0, 0, 0, 2, "C"}, peso},
         })
        EXPECT_EQ(RecusaPrecosLote(k.c), k.recusa) << k.c.situacaoLote;
}

TEST(FaturamentoRegras, SpeciesHeadsCommissionAndTexts) {
    const std::string diferente = "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido";
    const std::string tipificacao = "Tipificação das Pesagens não informada.\rProcesso Interrompido";
    EXPECT_EQ(RecusaEspeciesLote({{1, 1, true}, {2, 2, true}}), std::nullopt);
    EXPECT_EQ(RecusaEspeciesLote({{1, 1, true}, {0, 2, true}}), diferente);
    // Rows are judged one after the other: the first row's missing typification is reported before
    // the second row's differing species.
    EXPECT_EQ(RecusaEspeciesLote({{1, 1, false}, {1, 2, true}}), tipificacao);
    // Within one row the species are compared before the typification is looked at.
    EXPECT_EQ(RecusaEspeciesLote({{1, 2, false}}), diferente);

    // Only more carcass heads than live heads are refused: 11 against 10 stops, 10 and 9 pass.
    for (auto [morto, bloqueia] : {std::pair{11.0, true}, {10.0, false}, {9.0, false}})
        EXPECT_EQ(RecusaCabecasVivoMorto({{"Boi", 10, morto}}).has_value(), bloqueia) << morto;
    // The first species in excess is named and the rest are not mentioned: Vaca with 5 against 4,
    // although Touro has 9 against 1.
    EXPECT_EQ(RecusaCabecasVivoMorto({{"Boi", 10, 10}, {"Vaca", 4, 5}, {"Touro", 1, 9}}),
              std::optional<std::string>("Quantidades divergentes entre peso vivo e peso morto da Espécie Vaca.\r"
                                         "Processo Interrompido"));

    // Both conditions are needed for a refusal; either one alone passes.
    EXPECT_TRUE(RecusaComissao(true, true));
    EXPECT_FALSE(RecusaComissao(true, false));
    EXPECT_FALSE(RecusaComissao(false, true));

    EXPECT_EQ(MensagemCurraisNaoAlocados({"12 - ( Boi )", "13 - ( Vaca )"}),
              "Atenção!\r\rExiste Curral não alocado para o Abate:\r12 - ( Boi )\r13 - ( Vaca )\r\rVerifique a Escala do "
              "Abate!");
    // An empty quality keeps its label with nothing after it, the form the screen shows for a
    // carcass row without quality.
    EXPECT_EQ(MensagemSemNegociacaoDesconto({"Boi", "Boi Pesado", "Macho", ""}),
              "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: Boi\r"
              "Classificação: Boi Pesado\rTipificação: Macho\rQualidade: \rProcesso Interrompido");
}
