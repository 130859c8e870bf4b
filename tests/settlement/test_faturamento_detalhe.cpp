// The settlement record over the real database: the settlements it lists (and those it never
// lists), the row colours, the category and SEFAZ means checks, the entry-note numbering (also two
// sessions numbering at once), the payable titles against the note, the settled-title list, the
// helpers' reads and the screen's buttons and closing.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/duas_sessoes.h"

#include "frame/numeracao_nota.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "settlement/faturamento_detalhe_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace orbek;
using namespace orbek::test::faturamento;

namespace {

// Company 78: the record's orders. 7801 has producer notes and a released lot, with the settlements
// 7811 closed (green), 7812 closed and cancelled (brown), 7813 closed without lots (a devolution:
// default colour), 7814 made by the other-settlement record ("R"), 7815 open with its own note
// registered (category 501, SEFAZ means 99 "CONVENIO"). 7802 has no producer note, 7803 no released
// lot; each has a record settlement that must not show.
// Company 79: the numbering (sales and purchase series, notes of several species and origins).
void dadosRegistro() {
    // A function-local static runs this lambda once per test process, so the rows are shared by
    // every RegistroTest. A test that changes one of them has to put it back, or later tests read
    // different figures. If an insert throws, the static stays uninitialised and the next SetUp
    // runs the lambda again from its start.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values "
                  "(78, 'Frigorífico Registro', 'MT'), (79, 'Frigorífico Numeração', 'MT')");
        // Several later expectations come from this row of company 78: data_entrada_inferior_saida
        // = 1 puts the entry date one day before the emission, 'Senar' is the word shown in the
        // rate message, and 1.5 and 2.05 are the rates for an individual and a legal entity. Two
        // different rates let a test see which one was picked.
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, serie, categoria_a_prazo,"
                  " data_entrada_inferior_saida, funrural_pessoa_fisica, funrural_pessoa_juridica) values "
                  "(78, 'Ctrl+Shift+F11', 'Senar', '1', 501, 1, 1.5, 2.05), (79, null, 'Senar', '1', null, 0, 0, 0)");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (78, 'A'), (79, 'A')");
        // Each category differs from 501 in what one check looks at: 502 is not accounted, 503 has
        // a null imprime_nota_devolucao and is refused for not printing, 504 has visibility 'E',
        // so the record does not offer it although its SEFAZ means can still be read.
        a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                  " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz, desc_meio_pagamento_sefaz) values "
                  "(501, 'Compra de Gado', 'F', 1, 1, '15', null), (502, 'Compra sem Financeiro', 'F', 1, 0, '99', 'CONVENIO'),"
                  " (503, 'Sem Impressão', 'F', null, 0, '01', null), (504, 'Outra Tela', 'E', 1, 0, '99', 'PERMUTA')");
        // This row is what makes 502 a category without financials for company 78; the
        // payable-title check lets a note of 502 through because of it.
        a.execute("insert into orbek_pec.parametros_natureza_operacao (codigo_empresa, sequencial_categoria_entrada,"
                  " gera_financeiro) values (78, 502, 0)");
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, rg_inscricao) "
                  "values (7801, 7001, 'Fazenda Registro', '13.555.777-1')");
        // Entity 7001 is not inserted here, so it has to exist before this function runs. Its
        // producer row may exist as well, hence the upsert: either way the incidence ends as 'R',
        // which makes the rate come from the company's parameters.
        a.execute("insert into orbek_pec.pecuarista (id_entidade, incidencia_funrural) values (7001, 'R') "
                  "on conflict (id_entidade) do update set incidencia_funrural = 'R'");
        for (double ordem : {7801.0, 7802.0, 7803.0}) {
            a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,"
                      " data_abate, usuario, id_entidade_proprietario, id_propriedade_rural, peso_morto) values "
                      "($1, 78, 'RE', localtimestamp(0)::date, localtimestamp(0)::date, 'COMPRADOR', 7001, 7801, 1)",
                      {ordem});
            // The lot takes the order's number as its own id, which lets the acerto lambda below
            // link a settlement to its lot by passing the order. The case has no else branch, so
            // data_liberacao_fat is null for 7803 and that lot counts as not released.
            a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data,"
                      " data_liberacao_fat) values ($1::double precision, $1::double precision, 78, date '2026-03-02',"
                      " case when $1::double precision <> 7803 then localtimestamp(0)::date end)",
                      {ordem});
            // Price ids derive from the order, 7801 giving 78010 and 78011, so they cannot collide
            // between orders. The order is bought with peso_morto = 1, so the "M" row must be
            // used; the "V" row is there so that taking the wrong row, or adding both, changes the
            // total.
            a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, peso_liquido,"
                      " valor_unitario) values ($1::double precision * 10, $1, 'M', 1500, 300), ($1::double precision * 10 + 1, $1, 'V', 3000, 100)",
                      {ordem});
            if (ordem != 7802)
                a.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
                          " id_entidade, numero_nota_fiscal_produtor, serie, quantidade) values ($1, $1, 7001, 321, '1', 10)",
                          {ordem});
        }
        // Inserts one settlement with fixed amounts, so the settlements differ just in status,
        // closed and cancelled flags and lot. The icms_origem of 10 has the size of the gap
        // between TOTAL_PRECO_OC and CUSTO_TOTAL expected by the listing test.
        const auto acerto = [&](double id, double ordem, const char* sit, double encerrado, double cancelado, bool lote) {
            a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado,"
                      " data, id_propriedade_rural, valor_liquido, valor_bruto, icms_origem, aliquota_funrural)"
                      " values ($1, $2, $3, $4, $5, localtimestamp(0)::date, 7801, 1000, 1100, 10, 1.5)",
                      {id, ordem, std::string(sit), encerrado, cancelado});
            // A settlement with no acerto_lote row is what the listing reports as DEVOLUCAO = 1.
            // Settlement 7813 depends on this row being skipped, both for its colour case and for
            // the title check that ignores settlements without lots.
            if (lote) a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $2)", {id, ordem});
        };
        acerto(7811, 7801, "C", 1, 0, true);
        acerto(7812, 7801, "C", 1, 1, true);
        acerto(7813, 7801, "C", 1, 0, false);
        acerto(7814, 7801, "R", 0, 0, true);
        acerto(7815, 7801, "C", 0, 0, true);
        acerto(7821, 7802, "C", 0, 0, true);
        acerto(7831, 7803, "C", 0, 0, true);
        // The note carries means '99' while its category 501 carries '15'. The difference is
        // deliberate data: a reader that took the category's means in place of the note's would
        // return "15" and be noticed.
        a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie,"
                  " origem, situacao, sequencial_categoria_entrada, forma_pgto_sefaz, desc_meio_pagamento_sefaz, valor_total,"
                  " observacoes) values (7815, 78, 55, '1', 'NF', 'F', 'F', 501, '99', 'CONVENIO', 1000, 'OBS 78')");
        // The note is tied to the settlement twice, by the column on acerto and by the
        // acerto_nota_fiscal row below. Both come after the note's insert because they refer to
        // its key.
        a.execute("update orbek_pec.acerto set sequencial_nota_entrada = 7815 where id_acerto = 7815");
        a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada,"
                  " tipo_nota, valor) values (7815, 7815, 7815, 'F', 1000)");
        // Another company's note with observations: never a default for company 78.
        a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, observacoes,"
                  " observacoes_adicionais) values (7899, 79, 'ZZ OUTRA EMPRESA', 'ZZ OUTRA')");

        // Numbering of company 79: raw-material series "2" (species "NF"), purchase series "1".
        a.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, serie_materia_prima, especie_materia_prima) values (79, 0, 2, 2, '2', 'NF')");
        // The lower-case species on the highest outgoing note checks that species are compared
        // without regard to case. A case-sensitive search of series 2 would see just entry note 39
        // and answer 40 instead of 41.
        a.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie) "
                  "values (7901, 79, 40, '2', 'nf')");
        // The numbers are spread so that each wrong filter gives its own answer. In series 2 the
        // next number is 41, but counting origin "X" would give 91. In series 1 it is 13, but
        // counting origin "Y" would give 51.
        a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie,"
                  " origem) values (7901, 79, 39, '2', 'NF', 'F'), (7902, 79, 90, '2', 'NF', 'X'),"
                  " (7903, 79, 12, '1', 'NF', 'D'), (7904, 79, 50, '1', 'NF', 'Y')");
        return true;
    }();
    (void)feito;
}

// Runs the record's own listing SQL for one order and returns the settlement ids. They are sorted
// so that callers can compare with a fixed vector without depending on the row order of the SQL.
std::vector<double> acertosListados(double ordem) {
    db::Query q;
    q.SQL().setLines(SqlAcertoFaturamento());
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    q.Open();
    std::vector<double> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID_ACERTO").asFloat());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Rewrites the numbering switches of company 79 in the shared row. The default series "2" matters
// for restoring: the three-argument call venParametros79(0, 2, 2) brings back the seeded state,
// including the series, after a test that moved it to "7".
void venParametros79(double nfe, double ambiente, double controla, const std::string& serie = "2") {
    admin().execute("update orbek_ven.parametros set utiliza_nfe = $1, identificacao_ambiente_nfe = $2,"
                    " controla_numeracao_nota = $3, serie_materia_prima = $4 where codigo_empresa = 79",
                    {nfe, ambiente, controla, serie});
}

} // namespace

struct RegistroTest : FaturamentoTest {
    void SetUp() override {
        // The base set-up goes first because dadosRegistro relies on rows it does not create, such
        // as entity 7001.
        FaturamentoTest::SetUp();
        dadosRegistro();
    }
};

TEST_F(RegistroTest, TheRecordListsOnlyRecordSettlementsOfOrdersWithProducerNotesAndAReleasedLot) {
    // 7814 is absent because its status is "R", whereas the cancelled 7812 and the lotless 7813
    // stay: being cancelled or being a devolution does not remove a settlement from the list.
    EXPECT_EQ(acertosListados(7801), (std::vector<double>{7811, 7812, 7813, 7815}));
    EXPECT_TRUE(acertosListados(7802).empty());  // no producer note
    EXPECT_TRUE(acertosListados(7803).empty());  // no lot released for invoicing

    db::Query q;
    q.SQL().setLines(SqlAcertoFaturamento());
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(7801);
    q.Open();
    // The settlement with its own note registered: the note's columns and category.
    ASSERT_TRUE(q.Locate("ID_ACERTO", db::Value(7815.0)));
    // The listing joins number and series into one text, here note 55 of series 1.
    EXPECT_EQ(q.FieldByName("NOTA_ENTRADA").asString(), "55/1");
    EXPECT_EQ(q.FieldByName("DESCRICAO_CATEGORIA").asString(), "Compra de Gado");
    // This is the means stored on the note; category 501 would have given "15".
    EXPECT_EQ(q.FieldByName("FORMA_PGTO_SEFAZ").asString(), "99");
    EXPECT_EQ(q.FieldByName("SITUACAO").asString(), "F");
    EXPECT_EQ(q.FieldByName("NFP").asString(), "321");
    EXPECT_EQ(q.FieldByName("PROPRIETARIO").asString(), "Pecuarista Acerto");
    EXPECT_EQ(q.FieldByName("INSCRICAO_PRODUTOR").asString(), "13.555.777-1");
    // Bought by dead weight per arroba: the "M" row, 1500 kg at 300 over 15.
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_PRECO_OC").asFloat(), 30000);
    // 30000 for the cattle plus 10, the amount seeded as icms_origem on each settlement.
    EXPECT_DOUBLE_EQ(q.FieldByName("CUSTO_TOTAL").asFloat(), 30010);
    EXPECT_DOUBLE_EQ(q.FieldByName("Valor Total").asFloat(), 1000);
    EXPECT_DOUBLE_EQ(q.FieldByName("DEVOLUCAO").asFloat(), 0);
    // Without a registered note: note columns empty, the closed one situated "C".
    ASSERT_TRUE(q.Locate("ID_ACERTO", db::Value(7813.0)));
    EXPECT_DOUBLE_EQ(q.FieldByName("DEVOLUCAO").asFloat(), 1);
    EXPECT_EQ(q.FieldByName("SITUACAO").asString(), "C");
    // With no registered note the means code comes back as "0" and not as an empty text, so code
    // that tests for "no means" on this column must expect "0".
    EXPECT_EQ(q.FieldByName("FORMA_PGTO_SEFAZ").asString(), "0");

    // The notes grid of the settlement with its own note: one row, the plant's own, final.
    db::Query n;
    n.SQL().setLines(SqlExibeNF());
    n.ParamByName("ID_ACERTO").setAsFloat(7815);
    n.Open();
    ASSERT_EQ(n.RecordCount(), 1);
    EXPECT_EQ(n.FieldByName("EMITENTE").asString(), "Próprio");
    EXPECT_EQ(n.FieldByName("ENTRADASAIDA").asString(), "E");
    EXPECT_EQ(n.FieldByName("TIPO_NOTA").asString(), "F");
    EXPECT_DOUBLE_EQ(n.FieldByName("NOTA").asFloat(), 55);
    // The grid shows "A" although the note row is stored with situacao 'F'; the finalised state is
    // carried by TIPO_NOTA and by the description. The grid's SITUACAO must not be compared with
    // the stored column.
    EXPECT_EQ(n.FieldByName("SITUACAO").asString(), "A");
    EXPECT_EQ(n.FieldByName("DESC_SITUCAO").asString(), "Finalizada");
    EXPECT_DOUBLE_EQ(n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat(), 501);
}

TEST(FaturamentoDetalheCores, ClosedSettlementsAreGreenClosedCancelledOnesBrownTheRestDefault) {
    struct Caso {
        double encerrado, cancelado, devolucao;
        CorAcerto cor;
    };
    // The rows fix the precedence. Cancelled beats devolution, as in (1, 1, 1), devolution beats
    // closed, as in (1, 0, 1), and cancelled without closed, as in (0, 1, 0), stays at the default
    // colour.
    const Caso casos[] = {{1, 0, 0, CorAcerto::Encerrado},
                          {1, 1, 0, CorAcerto::Cancelado},
                          {1, 1, 1, CorAcerto::Cancelado},
                          {1, 0, 1, CorAcerto::Padrao},  // a closed devolution row
                          {0, 0, 0, CorAcerto::Padrao},
                          {0, 1, 0, CorAcerto::Padrao}};
    for (const Caso& c : casos)
        EXPECT_EQ(CorLinhaAcerto(c.encerrado, c.cancelado, c.devolucao), c.cor)
            << c.encerrado << " " << c.cancelado << " " << c.devolucao;
}

TEST_F(RegistroTest, TheCategoryIsRefusedWhenMissingUnknownOrNotPrinting) {
    db::Database& d = sessao();
    // The counter is cleared so that the zero expected after the first refusal covers that call
    // alone and not the statements of the set-up.
    d.resetStatementCount();
    EXPECT_EQ(RecusaCategoriaEntrada(0), "Atenção!\nPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento "
                                         "de Entrada)");
    EXPECT_EQ(d.statementCount(), 0);  // refused before any query
    EXPECT_EQ(RecusaCategoriaEntrada(999), kMsgCategoriaInvalida);
    EXPECT_EQ(RecusaCategoriaEntrada(503), kMsgCategoriaSemImpressao);
    EXPECT_EQ(RecusaCategoriaEntrada(501), "");
    // Accounting is read apart from the refusal: 503 is refused but still answers, with 0, and the
    // unknown 999 also answers 0 rather than failing.
    EXPECT_DOUBLE_EQ(CategoriaEntradaContabiliza(501), 1);
    EXPECT_DOUBLE_EQ(CategoriaEntradaContabiliza(503), 0);
    EXPECT_DOUBLE_EQ(CategoriaEntradaContabiliza(999), 0);
    // The visibility of 504 does not matter to this reader. An unknown category falls back to code
    // "99" with an empty description, while an unknown note gives two empty texts, so callers can
    // tell a note that was not found from one with means 99.
    EXPECT_EQ(BuscaFormaPgtoSefazCategoria(504), (std::pair<std::string, std::string>{"99", "PERMUTA"}));
    EXPECT_EQ(BuscaFormaPgtoSefazCategoria(999), (std::pair<std::string, std::string>{"99", ""}));
    EXPECT_EQ(BuscaFormaPgtoSefazNota(7815), (std::pair<std::string, std::string>{"99", "CONVENIO"}));
    EXPECT_EQ(BuscaFormaPgtoSefazNota(1234567), (std::pair<std::string, std::string>{"", ""}));
}

TEST(FaturamentoDetalheSefaz, Means99NeedsADescriptionOfTwoCharactersOtherThanOutros) {
    struct Caso {
        const char* codigo;
        const char* descricao;
        std::vector<std::string> avisos;
    };
    // The warnings come back as a list in a fixed order, and one input can earn two: an empty
    // description is both empty and too short. "outras" and "Outros" give the same warning, so
    // neither case nor gender of the word gets round it. A code other than 99 earns none, even
    // with an empty description.
    const Caso casos[] = {
        {"99", "", {kMsgMeioPagamentoVazio, kMsgMeioPagamentoCurto}},
        {"99", "X", {kMsgMeioPagamentoCurto}},
        {"99", "AB", {}},
        {"99", "outras", {kMsgMeioPagamentoOutros}},
        {"99", "Outros", {kMsgMeioPagamentoOutros}},
        {"99", "PERMUTA", {}},
        {"15", "", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(AvisosFormaPgtoSefaz(c.codigo, c.descricao), c.avisos) << c.descricao;
}

// A number drawn as the saves draw it: inside a transaction of the library's database.
static double numeroNaGravacao(const SituacaoNumeracao& s) {
    // ProximoNumeroNF is called without a database, so it uses its default one. The transaction
    // has to be opened on that same database, here the one of kDataBaseAlias, or the call would be
    // refused as made outside a transaction.
    db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
    double n = 0;
    db::EmTransacao(b, "teste_numero", [&] { n = ProximoNumeroNF(79, s); });
    return n;
}

TEST_F(RegistroTest, NumberingFollowsTheCompanysSwitchesSeriesAndOrigins) {
    // Each case holds the switches written to the database, the purchase method, the category's
    // accounting flag and the results expected from two separate questions: which number is next,
    // and whether the generated note takes it, with which series and species.
    struct Caso {
        const char* nome;
        double nfe, ambiente, controla;
        const char* metodo;
        double contabiliza;
        double proximo;         // ProximoNumeroNF (0: not checked)
        bool usaProximo;        // rule 2
        const char* serie;
        const char* especie;
    };
    // The next number and its use are independent. With controla 2 the draw gives 41, yet the note
    // does not take it and keeps the purchase series "1"; with controla 1 and an accounted
    // category the same 41 is taken, under the raw-material series "2".
    const Caso casos[] = {
        // Own numbering ("nf" outgoing 40 and "NF" entry 39 of series 2 count together; 90 is of
        // origin "X"), but only controla = 1 exactly puts it on the generated note.
        {"controla 2", 0, 2, 2, "METODO_A", 1, 41, false, "1", "NF"},
        {"controla 1", 0, 2, 1, "METODO_A", 1, 41, true, "2", "NF"},
        {"controla 1, not accounted", 0, 2, 1, "METODO_A", 0, 41, false, "1", "NF"},
        // Homologation with METODO_C: the purchase series' sequence (12 of origin "D"; 50 of "Y"
        // ignored); the note takes it unless the purchase series is "3".
        {"homologation", 1, 2, 0, "METODO_C", 1, 13, true, "1", "NF"},
    };
    for (const Caso& c : casos) {
        // The switches are written before anything is read, because both the draw and
        // LeParametrosVendaNumeracao take them from the table. No note is saved between the cases,
        // which is why the first three can all draw 41.
        venParametros79(c.nfe, c.ambiente, c.controla);
        const SituacaoNumeracao s{c.nfe, c.ambiente, c.metodo};
        EXPECT_DOUBLE_EQ(numeroNaGravacao(s), c.proximo) << c.nome;
        const NumeracaoNotaEntrada r = RegraNumeracaoNotaEntrada(s, LeParametrosVendaNumeracao(79), c.contabiliza, "1");
        EXPECT_EQ(r.UsaProximoNumero, c.usaProximo) << c.nome;
        EXPECT_EQ(r.Serie, c.serie) << c.nome;
        EXPECT_EQ(r.Especie, c.especie) << c.nome;
    }
    // Rule 2 with METODO_C in homologation and purchase series "3": the note's own sequence.
    const SituacaoNumeracao homologacao{1, 2, "METODO_C"};
    // Default parameters are enough here: the result turns on the homologation method and the
    // purchase series. The same situation with purchase series "1" uses the next number, as the
    // last case above shows.
    EXPECT_FALSE(RegraNumeracaoNotaEntrada(homologacao, {}, 1, "3").UsaProximoNumero);
    EXPECT_EQ(RegraNumeracaoNotaEntrada(homologacao, {}, 1, "3").Serie, "3");

    // Production: always the electronic numbering, whatever the method and switch; the note takes
    // it only when its category is accounted.
    venParametros79(1, 1, 0);
    const SituacaoNumeracao producao{1, 1, "METODO_C"};
    const double primeiro = numeroNaGravacao(producao);
    EXPECT_DOUBLE_EQ(primeiro, 40);  // after the company's highest entry note of origin F or D
    // No note was saved after the first draw, so a search of the notes would give 40 again.
    // Getting 41 shows that the electronic numbering remembers what it handed out, unlike the
    // numbering in the cases above.
    EXPECT_DOUBLE_EQ(numeroNaGravacao(producao), primeiro + 1);
    const ParametrosVendaNumeracao v = LeParametrosVendaNumeracao(79);
    EXPECT_TRUE(RegraNumeracaoNotaEntrada(producao, v, 1, "1").UsaProximoNumero);
    EXPECT_EQ(RegraNumeracaoNotaEntrada(producao, v, 1, "1").Serie, "2");
    // Same parameters, with the accounting flag at 0: the electronic number is still drawn as
    // above, but the rule does not put it on the note.
    EXPECT_FALSE(RegraNumeracaoNotaEntrada(producao, v, 0, "1").UsaProximoNumero);

    // An empty series starts at 1.
    venParametros79(0, 2, 1, "7");
    EXPECT_DOUBLE_EQ(numeroNaGravacao(SituacaoNumeracao{0, 2, "METODO_A"}), 1);
    // Outside a transaction nothing would hold the series until the note is saved: refused.
    try {
        // A hand-written try block is used so that the message can be compared as well as the
        // type. Reaching the next line means no exception came, which is reported as a failure.
        ProximoNumeroNF(79, SituacaoNumeracao{0, 2, "METODO_A"});
        ADD_FAILURE() << "a number drawn outside a transaction";
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), kNumeracaoForaDaGravacao);
    }
    // Puts the shared parameters back, series "2" included. The default argument matters here,
    // since the row was left on series "7".
    venParametros79(0, 2, 2);
}

TEST_F(RegistroTest, TwoSessionsNumberingAtOnceGetDifferentNumbers) {
    venParametros79(0, 2, 1);
    const SituacaoNumeracao s{0, 2, "METODO_A"};
    // Two connections of their own are needed, since locks held by one transaction do not make
    // that same transaction wait. Both log in as the same user, so the waiting does not depend on
    // who is numbering.
    db::Database a, b;
    a.connect(orbek::test::connectionString(comprador(), senhaComprador()));
    b.connect(orbek::test::connectionString(comprador(), senhaComprador()));
    a.StartTransaction();
    // The session is passed explicitly so that the draw happens inside this transaction. Whatever
    // holds the series is then kept until Commit, which covers the insert of the note that uses
    // the number.
    const double numeroA = ProximoNumeroNF(79, s, &a);
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie,"
              " origem) values (7950, 79, $1, '2', 'NF', 'F')",
              {numeroA});
    // The flag is atomic because this thread reads it while the other may be writing. numeroB can
    // be a plain double, since it is read after join, which orders the two accesses.
    std::atomic<bool> pronto{false};
    double numeroB = 0;
    std::thread outra([&] {
        b.StartTransaction();
        numeroB = ProximoNumeroNF(79, s, &b);
        pronto = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // This is an EXPECT, not an ASSERT: an ASSERT would return from the test with the thread still
    // joinable, and destroying such a thread ends the process. The pause alone does not settle the
    // matter, as a thread slow to start also leaves the flag false; the numbers 41 and 42 below
    // complete the check.
    EXPECT_FALSE(pronto.load());  // waits for the first session's note
    // The commit has to come before the join. The second session is waiting for this transaction,
    // so joining first would leave both sides waiting for each other.
    a.Commit();
    outra.join();
    b.Rollback();
    EXPECT_DOUBLE_EQ(numeroA, 41);
    EXPECT_DOUBLE_EQ(numeroB, 42);
    // With note 7950 left in place the highest number of series 2 would be 41, and the numbering
    // test, which expects to draw 41, would get 42.
    admin().execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 7950");
    venParametros79(0, 2, 2);
}

TEST_F(RegistroTest, PayableTitlesBelowTheNoteAreCaughtUnlessNoLotsNoFinancialsOrClosed) {
    db::Database& a = admin();
    // Of the two payment lines the one with status 'C' counts and the one with 'R' does not, so
    // the titles come to 600 and not 5600.
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento)"
              " values (78101, 7815, 600, 'C'), (78102, 7815, 5000, 'R')");
    a.execute("insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, gera_nota_complemento) values "
              "(781, 'Desconto', 'D', 1), (782, 'Crédito', 'C', 1), (783, 'Taxa', 'D', 0)");
    // The two debits, 60 and 40, add up to the 100 expected as occurrences; the credit of 999
    // stays out and is large enough to show if it slipped in. Of the debits just the 60 belongs to
    // an occurrence that generates a complement note.
    a.execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor) values "
              "(78101, 7815, 781, 60), (78102, 7815, 782, 999), (78103, 7815, 783, 40)");
    a.execute("insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, valor_total) values "
              "(78101, 7815, 'V', 200)");
    const ValoresTitulosPagar v = LeValoresTitulosPagar(7815);
    EXPECT_DOUBLE_EQ(v.Titulos, 600);
    EXPECT_DOUBLE_EQ(v.Ocorrencias, 100);
    EXPECT_DOUBLE_EQ(v.Devolucoes, 200);
    EXPECT_DOUBLE_EQ(ValorOcorrenciaNFComplementoDebito(7815), 60);  // debit with complement note only
    EXPECT_DOUBLE_EQ(ValorOcorrenciaNFComplementoDebito(7811), 0);

    // The three amounts are added before the comparison: 600 titles + 100 occurrences + 200
    // devolutions = 900. Since 900 is below the note's 1000 the check reports it, while a note of
    // 900.004 rounds to 900.00 and counts as equal.
    EXPECT_TRUE(TitulosPagarMenoresQueNota(7815, "F", 1000, 78, 501));   // 900 < 1000
    EXPECT_FALSE(TitulosPagarMenoresQueNota(7815, "F", 900.004, 78, 501));  // equal in cents
    EXPECT_FALSE(TitulosPagarMenoresQueNota(7815, "C", 1000, 78, 501));  // closed
    EXPECT_FALSE(TitulosPagarMenoresQueNota(7815, "F", 1000, 78, 502));  // category without financials
    EXPECT_FALSE(TitulosPagarMenoresQueNota(7813, "F", 1000, 78, 501));  // no lots
    // The payment lines, occurrences and devolutions of 7815 are removed because another test adds
    // a line of 900 to the same settlement and expects exactly that total to be compared with the
    // note.
    a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = 7815");
    a.execute("delete from orbek_pec.ocorrencia_acerto where id_acerto = 7815");
    a.execute("delete from orbek_pec.acerto_devolucao where id_acerto = 7815");
}

TEST_F(RegistroTest, SettledTitlesAreListedByKeyAndDateLeavingDevolutionLinesOut) {
    db::Database& a = admin();
    // 78001 has a settlement date, 78002 has none, and 78003 has one but is used by payment lines
    // that carry id_historico_ocorrencia_dev. So 7811 has a single title to report, and 7812,
    // whose one line is of that last kind, has none.
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor, data_baixa) values "
              "(78001, 78, 100, timestamp '2026-03-05 00:00:00'), (78002, 78, 100, null),"
              " (78003, 78, 100, timestamp '2026-03-06 00:00:00')");
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento,"
              " sequencial_titulo_pagar, id_historico_ocorrencia_dev) values (78201, 7811, 100, 'C', 78001, null),"
              " (78202, 7811, 100, 'C', 78002, null), (78203, 7811, 100, 'C', 78003, 5), (78204, 7812, 100, 'C', 78003, 5)");
    const std::vector<TituloBaixado> t = TitulosBaixadosAcerto(7811);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(MensagemTitulosBaixados(t),
              "Atenção!\n\nO Acerto não pode ser modificado. Existem títulos a pagar baixados.\n"
              "Chave     Data Baixa\n78001    05/03/2026\n");
    EXPECT_TRUE(TitulosBaixadosAcerto(7812).empty());  // only a devolution line's title is settled

    // The record refuses to delete the settlement: the list shown, the row kept.
    ui::ScriptedDialogs dialogos;
    TF_FaturamentoDetalhe* d = ui::create<TF_FaturamentoDetalhe>(nullptr);
    // The first argument chooses whether the message is shown; it does not change the answer. The
    // quiet call on 7811 returns true with no dialog recorded, and the second call returns true
    // and shows the list.
    EXPECT_FALSE(d->TituloBaixadoAcerto(false, 7812));
    EXPECT_TRUE(d->TituloBaixadoAcerto(false, 7811));
    EXPECT_TRUE(dialogos.texts().isEmpty());
    EXPECT_TRUE(d->TituloBaixadoAcerto(true, 7811));
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromStdString(MensagemTitulosBaixados(t))});
    // The form was created with a null owner, so the test has to free it itself.
    d->Free();
    a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto in (7811, 7812)");
}

TEST_F(RegistroTest, ObservationsDefaultFromTheSameCompanyAndTheBonusRightIsTheExactLogin) {
    // Note 7815 of company 78 has observations but no additional ones. The second value must
    // therefore be null; "ZZ OUTRA" there would mean the default was searched across companies.
    EXPECT_EQ(ObservacoesPadraoNota(78).first.toString(), "OBS 78");
    EXPECT_TRUE(ObservacoesPadraoNota(78).second.isNull());
    EXPECT_EQ(ObservacoesPadraoNota(79).first.toString(), "ZZ OUTRA EMPRESA");

    db::Database& a = admin();
    // An employee whose name merely matches the login as a pattern gives no right.
    a.execute("update orbek_rh.funcionario set alterar_programa_bonus = 0");
    // All rights were cleared just above, so this row is the one employee with the right. Its
    // username '%' matches any login under LIKE, so a true result here would mean a pattern
    // comparison is being used.
    a.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, alterar_programa_bonus) values "
              "(7801, 'Curinga', '%', 1)");
    EXPECT_FALSE(PodeAlterarProgramaBonus());
    // The same query gives the right once the employee whose username equals the login has the
    // flag, which shows that the earlier refusal came from the comparison. The clean-up then
    // leaves every employee at 0.
    a.execute("update orbek_rh.funcionario set alterar_programa_bonus = 1 where username = $1", {comprador()});
    EXPECT_TRUE(PodeAlterarProgramaBonus());
    a.execute("update orbek_rh.funcionario set alterar_programa_bonus = 0");
    a.execute("delete from orbek_rh.funcionario where codigo_funcionario = 7801");
}

TEST_F(RegistroTest, FunruralRateAndClosedSlaughterAssessment) {
    // Incidence "R": the company's rate by the entity's kind (an individual here).
    EXPECT_DOUBLE_EQ(BuscaAliquotaFunrural(78, 701), 1.5);
    // Incidence 'P' switches from the company's rate to the producer's own one, 0.2 here.
    // Restoring the incidence to 'R' is enough for the other tests, because under 'R' the
    // producer's stored rate is not consulted.
    admin().execute("update orbek_pec.pecuarista set incidencia_funrural = 'P', aliquota_funrural = 0.2 where id_entidade = 7001");
    EXPECT_DOUBLE_EQ(BuscaAliquotaFunrural(78, 701), 0.2);
    admin().execute("update orbek_pec.pecuarista set incidencia_funrural = 'R' where id_entidade = 7001");
    EXPECT_DOUBLE_EQ(BuscaAliquotaFunrural(78, 99999), 0);

    // With no assessment at all the answer is false, the same as for an open one; it turns true
    // just when the status of the assessment linked to the settlement's lot becomes 'F'.
    EXPECT_FALSE(ApuracaoAbateFechada(7815));
    admin().execute("insert into orbek_pcp.sigsif_apuracao_abate (id_sigsif_apuracao_abate, data_abate, fechamento_data,"
                    " situacao) values (7801, date '2026-03-02', date '2026-03-03', 'A')");
    // There is no column list, so the two values go by the column order of the table. Assessment
    // and lot share the number 7801, and 7801 is the lot of settlement 7815.
    admin().execute("insert into orbek_pcp.sigsif_apuracao_abate_lote values (7801, 7801)");
    EXPECT_FALSE(ApuracaoAbateFechada(7815));  // still open
    admin().execute("update orbek_pcp.sigsif_apuracao_abate set situacao = 'F' where id_sigsif_apuracao_abate = 7801");
    EXPECT_TRUE(ApuracaoAbateFechada(7815));
    admin().execute("delete from orbek_pcp.sigsif_apuracao_abate where id_sigsif_apuracao_abate = 7801");
}

namespace {

// The list on company 78 with the record shown (modeless) on order 7801.
struct RegistroAberto {
    RegistroAberto() {
        l = mostraListaFat(78);
        // The list has to stand on order 7801 before the record is created, because the record is
        // given no order number. EXPECT is used since ASSERT returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(7801.0)));
        d = ui::create<TF_FaturamentoDetalhe>(nullptr);
        d->Show();
    }
    ~RegistroAberto() {
        // The record goes first, while the list it was opened over still exists. Both pointers are
        // checked because a test may have closed a window itself.
        if (d) d->Free();
        if (l) l->Free();
    }
    // QPointer turns null when the object is destroyed, so a window that goes away by itself is
    // not freed a second time in the destructor.
    QPointer<TF_FaturamentoEntrada> l;
    QPointer<TF_FaturamentoDetalhe> d;
};

} // namespace

TEST_F(RegistroTest, TheRecordShowsTheOrdersSettlementsWithItsButtonsAndLaterActionsRefuseClearly) {
    ui::ScriptedDialogs dialogos;
    RegistroAberto t;
    TF_FaturamentoDetalhe* d = t.d;
    ASSERT_TRUE(d);
    EXPECT_EQ(F_FaturamentoDetalhe, d);
    // The same four settlements the listing SQL returns for order 7801, now through the form's own
    // query.
    EXPECT_EQ(d->Q_Acerto.RecordCount(), 4);
    EXPECT_DOUBLE_EQ(d->ValorRandomico, 0);
    EXPECT_TRUE(d->SpeedButton4->isEnabled());
    EXPECT_TRUE(d->SpeedButton5->isEnabled());
    EXPECT_TRUE(d->SpeedButton8->isEnabled());
    EXPECT_FALSE(d->DBLKPgtoSEFAZ->isEnabled());  // the order has settlements
    // The entry date is the day before the emission for this company.
    EXPECT_EQ(d->cxDateEdit2->Date(), d->cxDateEdit1->Date().addDays(-1));
    // 0.125 and 0.375 are exact in binary, so they are true halves of a cent and show the tie
    // rule: 12.5 cents go down to 12 and 37.5 go up to 38, the even neighbour each time.
    EXPECT_DOUBLE_EQ(d->Redonda(0.125, 2), 0.12);  // halves to the even cent
    EXPECT_DOUBLE_EQ(d->Redonda(0.375, 2), 0.38);

    // The settlement with its own note: its category and its note's SEFAZ means.
    ASSERT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(7815.0)));
    EXPECT_EQ(d->edtCategoriaEntrada->asFloat(), 501);
    EXPECT_EQ(d->lblDescricaoCategoria->text(), QStringLiteral("Compra de Gado"));
    // The button's caption follows the current row: 7815 is open and offers closing, 7811 below is
    // closed and offers release. Moving the cursor with Locate is enough to change it.
    EXPECT_EQ(d->B_Encerrar->text(), QStringLiteral("&Encerrar"));
    EXPECT_DOUBLE_EQ(d->BuscaAliquotaFunrural(), 1.5);
    ASSERT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(7811.0)));
    EXPECT_EQ(d->B_Encerrar->text(), QStringLiteral("&Liberar"));

    // The panel's rate key shows the current settlement's rate.
    F_FaturamentoEntradaAtalhos->Show();
    // The panel has no settlement of its own, so its answer comes from the record's current row.
    // The expected text joins the company's name for the charge with the rate, written with a
    // decimal comma.
    F_FaturamentoEntradaAtalhos->SpeedButton4Click(nullptr);
    // A new settlement needs the owner registered as a supplier; the e-mail refuses, writing nothing.
    d->SpeedButton4->Click();
    // The e-mail button opens the settlement report offering only "Envia", over every batch.
    bool soEnvia = false;
    // Both start at values that fail the checks below, false and -1, so a report window that did
    // not open is noticed.
    double filtraRel = -1;
    // The callback is registered before the click so that it is ready when the report appears, and
    // it closes the report itself, leaving no window waiting for a user. The cast relies on the
    // object name matching the form's type.
    test::whenShown(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"), [&](QWidget* w) {
        auto* f = static_cast<TF_OrdemCompraDetalheRelAdiantamento*>(w);
        soEnvia = !f->B_Imprime->isVisible() && !f->B_Visualiza->isVisible() && f->B_Envia->isVisible() &&
                  !f->edtValorAdiantamento->isVisible() && f->ckbInformaValorAdiantamento->isChecked();
        filtraRel = f->vFILTRA_LOTE_ABATE;
        f->Close();
    });
    d->btnEnviaEmailPecuarista->Click();
    EXPECT_TRUE(soEnvia);
    EXPECT_DOUBLE_EQ(filtraRel, 0);
    // The whole list is compared, so it also shows that the e-mail button raised no message of its
    // own.
    EXPECT_EQ(dialogos.texts(),
              (QStringList{QString::fromUtf8("Alíquota Senar: 1,5"),
                           QString::fromUtf8("É necessário cadastrar o Pecuarista como Fornecedor! ")}));

    // The payable titles of the current settlement against its note (900 < 1000).
    ASSERT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(7815.0)));
    admin().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor,"
                    " situacao_pagamento) values (78301, 7815, 900, 'C')");
    dialogos.clear();
    // With false the check warns and refuses; with true it asks whether to continue and returns
    // true on a yes. The answer has to be queued before the second call, since the dialog takes it
    // during that call.
    EXPECT_FALSE(d->ValidaValorTitulosPagar(7815, false));
    dialogos.answer(ui::mrYes);
    EXPECT_TRUE(d->ValidaValorTitulosPagar(7815, true));
    EXPECT_EQ(dialogos.texts(),
              (QStringList{QString::fromUtf8("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!"),
                           QString::fromUtf8("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!\r"
                                             "Deseja continuar?")}));
    // Settlement 7813 has no acerto_lote row, so the amounts are not compared and the check passes
    // without needing an answer.
    EXPECT_TRUE(d->ValidaValorTitulosPagar(7813, false));  // no lots: no question
    admin().execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = 7815");
}

TEST_F(RegistroTest, ClosingTheRecordDeletesOnlyThisSessionsChosenAdvances) {
    // Two sessions choose an advance for the same order, with different values. Deleting by order
    // alone would remove both rows; one must be left after the close.
    admin().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor) values (7801, 5)");
    sessao().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor) values (7801, 7)");
    {
        RegistroAberto t;
        ASSERT_TRUE(t.d);
        // The window is closed as a user would close it, which is what triggers the deletion. The
        // block around it ends before the counts, so the clean-up of both windows is done by then.
        t.d->Close();
    }
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.temp_adiantamento_nota_entrada"), "1");  // the other session's
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.temp_adiantamento_nota_entrada_sessao"), "1");
    admin().execute("delete from orbek_pec.temp_adiantamento_nota_entrada");
}

TEST_F(RegistroTest, CategoryAndMeansControlsOfANewOrder) {
    // An order without settlements: the means are enabled, the category's means fill them.
    ui::ScriptedDialogs dialogos;
    RegistroAberto t;
    TF_FaturamentoDetalhe* d = t.d;
    // The open record is pointed at another order by reopening its query. 7802 lists nothing
    // because it has no producer note, which gives the state of an order without settlements.
    d->Q_Acerto.Close();
    d->Q_Acerto.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(7802);
    d->Q_Acerto.Open();
    EXPECT_TRUE(d->DBLKPgtoSEFAZ->isEnabled());
    d->edtCategoriaEntrada->setValue(504.0);  // exists but not offered here
    // The exit handler is called by hand because setting the value in code does not move the
    // focus. For 504 it leaves the description label empty, yet still fills in the means of the
    // category.
    d->edtCategoriaEntradaExit(d->edtCategoriaEntrada);
    EXPECT_TRUE(d->lblDescricaoCategoria->text().isEmpty());
    EXPECT_EQ(d->CodigoSefaz(), "99");
    EXPECT_EQ(d->DescricaoSefaz(), "PERMUTA");
    // This second handler decides whether the description of the means can be typed: editable for
    // code 99, read-only for 15. It has to run after the category's handler, which sets the code
    // it looks at.
    d->DBLKPgtoSEFAZExit(d->DBLKPgtoSEFAZ);
    EXPECT_FALSE(d->dbeDescricaoMeioPagamento->ReadOnly());
    d->edtCategoriaEntrada->setValue(501.0);
    d->edtCategoriaEntradaExit(d->edtCategoriaEntrada);
    EXPECT_EQ(d->CodigoSefaz(), "15");
    d->DBLKPgtoSEFAZExit(d->DBLKPgtoSEFAZ);
    EXPECT_TRUE(d->dbeDescricaoMeioPagamento->ReadOnly());
    // Category 0: refused before any query.
    d->edtCategoriaEntrada->setValue(std::nullopt);
    sessao().resetStatementCount();
    EXPECT_FALSE(d->ValidaCategoriaEntrada());
    EXPECT_EQ(sessao().statementCount(), 0);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(kMsgCategoriaVazia)});
    EXPECT_TRUE(d->ValidaCodFormaPgtoSefaz("99", "AB"));
    EXPECT_FALSE(d->ValidaCodFormaPgtoSefaz("99", ""));
    // One message for the empty category, none for ("99", "AB") and two for ("99", ""), which is
    // both empty and too short: 1 + 0 + 2 = 3.
    EXPECT_EQ(dialogos.texts().size(), 3);
}

TEST_F(RegistroTest, TwoUsersSavingOneSettlementHeaderTheSecondIsRefusedAndTheFirstChangeStays) {
    // Restores the two columns when the test ends, whichever way it ends. It is declared before
    // the windows, so it is destroyed after them.
    struct Volta {
        ~Volta() {
            admin().execute("update orbek_pec.acerto set documento_icms = null, serie_icms = null where id_acerto = 7815");
        }
    } volta;
    admin().execute("update orbek_pec.acerto set documento_icms = null, serie_icms = null where id_acerto = 7815");
    RegistroAberto t;
    db::Database outra;
    outra.connect(connectionString(comprador(), senhaComprador()));
    // Each query works through its own session over a copy of the form's query, so the refusal
    // tested is the one produced by the statements the record really uses.
    db::Query a(sessao()), b(outra);
    CopiaConsulta(t.d->Q_Acerto, a);
    CopiaConsulta(t.d->Q_Acerto, b);
    // The two users change different columns, document and series, and the second is still
    // refused. Any change to the row since it was read is a conflict, so two partial edits are not
    // merged.
    EXPECT_EQ(SegundaGravacao(a, b, "ID_ACERTO", db::Value(7815.0), {"DOCUMENTO_ICMS", db::Value("1234")},
                              {"SERIE_ICMS", db::Value("9")}),
              "O registro não foi encontrado ou foi alterado por outro usuário.");
    // The coalesce is needed because joining a null gives null in SQL, which would hide the first
    // user's 1234. The dash shows that nothing of the second change was written.
    EXPECT_EQ(textoFat("select documento_icms || ' ' || coalesce(serie_icms, '-') from orbek_pec.acerto where id_acerto = 7815"),
              "1234 -");
}

TEST_F(RegistroTest, SavingAHeaderWritesItsModifyStatementWithTheIncentiveNeverNull) {
    RegistroAberto t;
    TF_FaturamentoDetalhe* d = t.d;
    ASSERT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(7815.0)));
    d->Q_Acerto.Edit();
    // The incentive is set to null on purpose: the saved row must hold 0.
    d->Q_Acerto.FieldByName("VALOR_INCENTIVO").setValue(db::Value());
    d->Q_Acerto.FieldByName("DEVOLUCAO_FINANCEIRA").setAsString("OC");
    // The field has a different name from the column it is saved to, sequencial_categoria_entrada
    // on acerto; the 502 read back below confirms the mapping.
    d->Q_Acerto.FieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO").setAsFloat(502);
    d->Q_Acerto.Post();
    // Post ends the edit in the query, ApplyUpdates sends the modify statement and CommitUpdates
    // closes the batch. The row is read back from the database afterwards, not from the query, so
    // the values seen are the ones written.
    d->Q_Acerto.ApplyUpdates();
    d->Q_Acerto.CommitUpdates();
    EXPECT_EQ(textoFat("select valor_incentivo || ' ' || devolucao_financeira || ' ' || sequencial_categoria_entrada"
                       "  from orbek_pec.acerto where id_acerto = 7815"),
              "0 SD 502");  // a natural person's settlement without summed devolutions: always "SD"
    // Settlement 7815 is shared with other tests, which expect category 501 from its note, so the
    // category written here is taken off again.
    admin().execute("update orbek_pec.acerto set valor_incentivo = 0, devolucao_financeira = null,"
                    " sequencial_categoria_entrada = null where id_acerto = 7815");
}
