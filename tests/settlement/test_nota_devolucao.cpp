// Devolution notes of a settlement: the exit note's numbering (the electronic counter only in
// production, the sequence under METODO_A/METODO_I, the skip after 999,999), the generation of
// both notes for natural-person and legal-entity settlements (items, weight in kilograms, rebate on
// the payment lines, a regeneration that keeps number and dates), the removal, the checks against
// issued notes, and a failing tax package that leaves nothing behind.
#include "faturamento_fixture.h"

#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "settlement/nota_devolucao_regras.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <string>

namespace orbek::test::faturamento {
namespace {

// The SQL texts below write 737 literally, so this constant cannot be changed alone.
constexpr double kEmpresaDev = 737;

// Company 737 (MT) with the devolution parameters; species 1 "Boi" in group 737 "BOVINOS".
void empresaDev() {
    // The static initialiser runs once per process, which keeps the plain inserts from being
    // repeated by the next test. Should one of them throw, the variable stays uninitialised and
    // the next call tries again.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (737, 'Frigorífico Devolução', 'MT')");
        // The expected texts further down come from these values: exit category 7372, operation
        // 6202 for a property outside the state, unit CB and purpose 4 for value lines. Tests that
        // change a parameter put it back, because the row is shared.
        a.execute("insert into orbek_pec.parametros (codigo_empresa, serie, categoria_devolucao_entrada,"
                  " categoria_devolucao_saida, natureza_dev_dentro_estado, natureza_dev_fora_estado,"
                  " unidade_medida_nota_entrada, soma_devolucao_nota_entrada, observacao_adicional,"
                  " finalidade_emissao_dev_valor) values (737, '1', 7371, 7372, 5202, 6202, 'CB', 0, 'Obs', 4)");
        // The devolution series and species ('2', 'NFD') differ from the ordinary ones ('1',
        // 'NF'), so a number drawn from the wrong pair shows up.
        a.execute("insert into orbek_ven.parametros (codigo_empresa, controla_numeracao_nota, serie_materia_prima,"
                  " especie_materia_prima, serie_dev_materia_prima, especie_dev_materia_prima, utiliza_nfe,"
                  " identificacao_ambiente_nfe) values (737, 1, '1', 'NF', '2', 'NFD', 0, 2)");
        a.execute("insert into orbek_pec.grupo_especie (id_grupo_especie, descricao) values (737, 'BOVINOS')");
        // Both species belong to the group because the regeneration test adds a line of species 2
        // to a note that began with species 1.
        a.execute("update orbek_pec.especie_gado set id_grupo_especie = 737 where id_especie_gado in (1, 2)");
        return true;
    }();
    (void)feito;
}

// A settlement (natural person unless pj) of its own order with two payment lines and the lines
// (tipo, quantity, unit value, total).
struct LinhaTeste {
    const char* tipo;
    // The total is stored as given and not worked out from the other two: a value line is {"V", 0,
    // 0, 100}.
    double quantidade, unitario, total;
};
void acertoDev(double id, double pj, const std::vector<LinhaTeste>& linhas) {
    empresaDev();
    db::Database& a = admin();
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,"
              " id_entidade_proprietario, usuario) values ($1, 737, 'R', localtimestamp(0)::date, 7001, 'COMPRADOR')",
              {id});
    // The settlement has no rural property, which is why its items get the out-of-state operation.
    // The two payment lines of 500 below add up to its 1000.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, acerto_pessoa_juridica,"
              " valor_bruto, valor_liquido) values ($1, $1, 'A', $2, 1000, 1000)",
              {id, pj});
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor) values"
              " ($1 * 10 + 1, $1, 500), ($1 * 10 + 2, $1, 500)",
              {id});
    int n = 0;
    for (const LinhaTeste& l : linhas)
        a.execute("insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, id_especie_gado,"
                  " quantidade, valor_unitario, valor_total) values ($1 * 10 + $2::int, $1, $3, 1, $4, $5, $6)",
                  {id, static_cast<double>(++n), std::string(l.tipo), l.quantidade, l.unitario, l.total});
}

// Leaves UtilizaNfe and TipoAmbiente as the type sets them; only the numbering test switches them
// to production. The two dates differ by a day so that a mix-up of issue and entry would be
// visible.
ContextoDevolucao contextoDev(double id) {
    sessao();
    ContextoDevolucao c;
    c.IdAcerto = id;
    c.Empresa = kEmpresaDev;
    c.UFEmpresa = "MT";
    c.DataEmissao = db::DateTime::fromDate(2026, 12, 1);
    c.DataEntrada = db::DateTime::fromDate(2026, 12, 2);
    return c;
}

// Returned as text because a settlement without an exit note reads "<nulo>"; callers turn a real
// number back with leadingNumber before using it as a parameter.
std::string seqSaida(double id) {
    return textoFat("select seq_nota_saida_devolucao from orbek_pec.acerto where id_acerto = $1", {id});
}
std::string seqEntrada(double id) {
    return textoFat("select seq_nota_entrada_devolucao from orbek_pec.acerto where id_acerto = $1", {id});
}

// The update has no where clause and outlasts the test, so whoever sets a method must call this
// again with an empty string, which stores an empty db::Value instead of text.
void configuraCalculo(const std::string& metodo) {
    admin().execute("update orbek.config_orbek set calculo_faturamento = $1", {metodo.empty() ? db::Value() : db::Value(metodo)});
}

TEST(NotaDevolucaoRegras, NextExitNumberSkipsRoundMillions) {
    // The result is the highest number plus one, and one more when that lands on a multiple of
    // 1,000,000: 999999 gives 1000000, hence 1000001. From 1000000 itself the plain step already
    // gives 1000001.
    const std::pair<double, double> casos[] = {
        {0, 1}, {5, 6}, {999998, 999999}, {999999, 1000001}, {1000000, 1000001}, {1999999, 2000001}, {10999999, 11000001}};
    for (const auto& [maior, esperado] : casos) EXPECT_DOUBLE_EQ(NumeroSeguinteNotaSaida(maior), esperado) << maior;
}

TEST(NotaDevolucaoRegras, ValueProposalAndWhetherAnythingIsLeft) {
    EXPECT_DOUBLE_EQ(PropostaDevolucaoValor(1000, 900, 0, 0), 100);
    // The third and fourth amounts are both taken off the difference: 1000 - 900 - 15 - 40 = 45.
    EXPECT_DOUBLE_EQ(PropostaDevolucaoValor(1000, 900, 15, 40), 45);
    EXPECT_TRUE(ExisteValorDevolver(1000, 900, 0));
    EXPECT_FALSE(ExisteValorDevolver(900, 900, 0));
    // What is left must be above zero: 1000 - 900 - 100 = 0 leaves nothing, while one cent more on
    // the first amount is enough.
    EXPECT_FALSE(ExisteValorDevolver(1000, 900, 100));
    EXPECT_TRUE(ExisteValorDevolver(1000.01, 900, 100));
}

TEST(NotaDevolucaoRegras, ExitNumberingByMethodAndCounterOnlyInProduction) {
    acertoDev(737001, 1, {});
    ContextoDevolucao c = contextoDev(737001);
    // Highest devolution note 999,999 in the series: the next one is 1,000,001.
    admin().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie)"
                    " values (7370001, 737, 999999, '2', 'nfd')");
    configuraCalculo("METODO_C");
    // Drawn as the save draws it: inside its transaction, under the series' lock.
    NumeroNotaSaida n;
    db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), "teste_numero", [&] { n = ProximoNumeroNFSaida(c, 555); });
    // The stored note has its species in lower case and the parameter in upper case. The
    // comparison must ignore case, or 999999 would not be found as the highest number.
    EXPECT_DOUBLE_EQ(n.Numero, 1000001);
    EXPECT_EQ(n.Especie, "NFD");
    EXPECT_EQ(n.Serie, "2");
    // Under these two methods the number is the sequence handed in, 555, whatever the highest note
    // of the series is.
    for (const char* metodo : {"METODO_A", "METODO_I"}) {
        configuraCalculo(metodo);
        EXPECT_DOUBLE_EQ(ProximoNumeroNFSaida(c, 555).Numero, 555) << metodo;
    }
    // Outside production the electronic counter is never drawn.
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.numeracao_nfe where codigo_empresa = 737 and tipo = 'DEM'"), "0");
    // Both settings are needed for the electronic counter. The method is still METODO_I from the
    // last pass of the loop, so getting a counter number instead of 555 also proves that
    // production takes precedence over the method.
    c.UtilizaNfe = 1;
    c.TipoAmbiente = 1;
    const double primeiro = ProximoNumeroNFSaida(c, 555).Numero;
    // 999999 + 1 = 1000000: the electronic counter does not skip the round million as the series
    // numbering does.
    EXPECT_DOUBLE_EQ(primeiro, 1000000);  // the counter starts after the company's highest outgoing note
    EXPECT_DOUBLE_EQ(ProximoNumeroNFSaida(c, 555).Numero, primeiro + 1);
    configuraCalculo("");
    // Left in place, this note would remain the highest of series 2 for the tests that follow.
    admin().execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 7370001");
}

TEST(NotaDevolucaoRegras, NaturalPersonGetsBothNotesItemsAndRebateAndRegenerationKeepsNumberAndDates) {
    // Two head-count lines: 300 + 100 = 400 in value and 2 + 1 = 3 heads, the figures expected on
    // the notes below.
    acertoDev(737002, 0, {{"C", 2, 150, 300}, {"C", 1, 100, 100}});
    ContextoDevolucao c = contextoDev(737002);
    GeraDevolucao(c);
    const std::string entrada = seqEntrada(737002), saida = seqSaida(737002);
    ASSERT_NE(entrada, "<nulo>");
    ASSERT_NE(saida, "<nulo>");
    // Reads column by column as D, F, F, N and 400.
    EXPECT_EQ(textoFat("select tipo || origem || situacao || conferida || valor_total from orbek_mat.nota_entrada"
                       " where sequencial_nota_entrada = $1",
                       {orbek::db::leadingNumber(entrada).value()}),
              "DFFN400");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.item_descricao_nota where sequencial_nota_entrada = $1",
                       {orbek::db::leadingNumber(entrada).value()}),
              "2");
    EXPECT_EQ(textoFat("select origem || situacao || valor_total || '/' || quantidade_volumes || '/' || especie_volumes"
                       " || '/' || sequencial_categoria_pedido from orbek_mat.nota_saida where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "MG400/3/BOVINOS/7372");
    // Sorted by value, so the line of 100 with one head comes before the one of 300 with two. With
    // unit CB the heads go to the quantity and the weight stays 0.
    EXPECT_EQ(textoFat("select string_agg(quantidade || ':' || peso || ':' || codigo_unidade_medida || ':' || tipo_devolucao"
                       " || ':' || codigo_natureza_operacao, ',' order by valor_total)"
                       " from orbek_mat.item_nota_servico where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "1:0:CB:C:6202,2:0:CB:C:6202");  // the property has no state: outside the company's
    // Each payment line carries the full 400, not a share of 200.
    EXPECT_EQ(textoFat("select string_agg(valor_abatimento_dev::text, ',') from orbek_pec.acerto_forma_pagamento"
                       " where id_acerto = 737002"),
              "400,400");
    // Number and dates are kept as one text, to be compared as a whole after the second
    // generation.
    const std::string numero = textoFat(
        "select nota_saida || '/' || data_emissao || '/' || data_saida from orbek_mat.nota_saida where sequencial_nota_saida = $1",
        {orbek::db::leadingNumber(saida).value()});
    const std::string numeroEntrada = textoFat(
        "select nota_entrada || '/' || data_emissao from orbek_mat.nota_entrada where sequencial_nota_entrada = $1",
        {orbek::db::leadingNumber(entrada).value()});

    // A new line, other dates on the record: the same notes, numbers and dates; new totals.
    admin().execute("insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, id_especie_gado,"
                    " quantidade, valor_unitario, valor_total) values (7370023, 737002, 'C', 2, 1, 50, 50)");
    // These dates must have no effect: an existing note keeps the ones of its first generation,
    // and only a new note would take them.
    c.DataEmissao = db::DateTime::fromDate(2026, 12, 10);
    c.DataEntrada = db::DateTime::fromDate(2026, 12, 11);
    GeraDevolucao(c);
    // An unchanged key shows that the note was updated in place and not deleted and created again.
    EXPECT_EQ(seqSaida(737002), saida);
    EXPECT_EQ(seqEntrada(737002), entrada);
    EXPECT_EQ(textoFat("select nota_saida || '/' || data_emissao || '/' || data_saida from orbek_mat.nota_saida"
                       " where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              numero);
    EXPECT_EQ(textoFat("select nota_entrada || '/' || data_emissao from orbek_mat.nota_entrada"
                       " where sequencial_nota_entrada = $1",
                       {orbek::db::leadingNumber(entrada).value()}),
              numeroEntrada);
    // 400 + 50 = 450 in value and 3 + 1 = 4 heads.
    EXPECT_EQ(textoFat("select valor_total || '/' || quantidade_volumes from orbek_mat.nota_saida"
                       " where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "450/4");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "3");
}

// Uses a value line, which has neither heads nor weight, and follows the note from its generation
// to its disappearance once the settlement has no devolution line left.
TEST(NotaDevolucaoRegras, LegalEntityGetsOnlyTheExitNoteAndLastLineGoneRemovesIt) {
    admin().execute("update orbek_pec.parametros set destinatario_nf_devolucao_pj = 'P' where codigo_empresa = 737");
    acertoDev(737003, 1, {{"V", 0, 0, 100}});
    // The settlement is given a property so that its absence from the exit note below is a result
    // of the 'P' parameter and not of missing data.
    admin().execute("update orbek_pec.acerto set id_propriedade_rural = 1 where id_acerto = 737003");
    GeraDevolucao(contextoDev(737003));
    EXPECT_EQ(seqEntrada(737003), "<nulo>");
    const std::string saida = seqSaida(737003);
    ASSERT_NE(saida, "<nulo>");
    // No property, zero volumes because a value line brings no heads, and purpose 4 from the
    // company's parameters. The coalesce is needed because one null would turn the whole
    // concatenated text into null.
    EXPECT_EQ(textoFat("select coalesce(id_propriedade_rural::text, '-') || '/' || quantidade_volumes || '/'"
                       " || finalidade_emissao from orbek_mat.nota_saida where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "-/0/4");
    // A value line goes out in unit UN and without an NCM code, whatever unit the company uses for
    // cattle.
    EXPECT_EQ(textoFat("select codigo_unidade_medida || '/' || coalesce(codigo_ncm, '-') || '/' || valor_total"
                       " from orbek_mat.item_nota_servico where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "UN/-/100");
    // A legal entity's payment lines get no rebate.
    EXPECT_EQ(textoFat("select count(valor_abatimento_dev) from orbek_pec.acerto_forma_pagamento where id_acerto = 737003"),
              "0");
    admin().execute("delete from orbek_pec.acerto_devolucao where id_acerto = 737003");
    // Generating with no lines left acts as the removal: the link on the settlement, the note and
    // its items all go.
    GeraDevolucao(contextoDev(737003));
    EXPECT_EQ(seqSaida(737003), "<nulo>");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = $1", {orbek::db::leadingNumber(saida).value()}),
              "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "0");
    admin().execute("update orbek_pec.parametros set destinatario_nf_devolucao_pj = null where codigo_empresa = 737");
}

TEST(NotaDevolucaoRegras, KilogramsGoToWeightAndNaturalPersonAddingToOwnNoteGetsNoEntryNote) {
    admin().execute("update orbek_pec.parametros set unidade_medida_nota_entrada = 'KG', soma_devolucao_nota_entrada = 1"
                    " where codigo_empresa = 737");
    acertoDev(737004, 0, {{"C", 450, 10, 4500}});
    GeraDevolucao(contextoDev(737004));
    // Put back before the first check, because an ASSERT that fails returns from the test at once
    // and would leave the changed parameters to the next one.
    admin().execute("update orbek_pec.parametros set unidade_medida_nota_entrada = 'CB', soma_devolucao_nota_entrada = 0"
                    " where codigo_empresa = 737");
    EXPECT_EQ(seqEntrada(737004), "<nulo>");
    const std::string saida = seqSaida(737004);
    ASSERT_NE(saida, "<nulo>");
    // The 450 of the line is a weight here, so it moves to the weight column and the quantity is
    // 0, the reverse of a CB line.
    EXPECT_EQ(textoFat("select quantidade || '/' || peso || '/' || codigo_unidade_medida from orbek_mat.item_nota_servico"
                       " where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "0/450/KG");
    // Kilograms are not heads, so the note states no volumes and no species of volume, unlike the
    // 0 that a value line gives.
    EXPECT_EQ(textoFat("select coalesce(quantidade_volumes::text, '-') || '/' || coalesce(especie_volumes, '-')"
                       " from orbek_mat.nota_saida where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saida).value()}),
              "-/-");
}

TEST(NotaDevolucaoRegras, FailingTaxPackageLeavesNeitherNoteNorLine) {
    acertoDev(737005, 1, {});
    // Replaces the procedure for the whole database, not just for this session, so the harmless
    // body has to be restored below before anything else generates a note.
    admin().execute("create or replace procedure pkg_tributacao_saida.gera_tributacao_devolucao_gado(p_nota double precision)"
                    " language plpgsql as $$ begin raise exception 'Tributação indisponível'; end $$");
    db::Database& s = sessao();
    try {
        // The line is inserted in the same transaction as the generation, as a save would do it,
        // so that a failure in the tax step has to take the line back too.
        db::EmTransacao(s, "teste_devolucao", [&] {
            s.execute("insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, id_especie_gado,"
                      " quantidade, valor_unitario, valor_total) values (7370051, 737005, 'C', 1, 1, 100, 100)");
            GeraDevolucao(contextoDev(737005));
        });
        ADD_FAILURE() << "the generation should fail";
    } catch (const std::exception& e) {
        const std::string m = e.what();
        // rfind from position 0 tests for a prefix: the fixed text comes first, then a line break
        // and the database's own reason.
        EXPECT_EQ(m.rfind(std::string(kMsgErroNotaSaidaDevolucao) + "\n", 0), 0u) << m;
        EXPECT_NE(m.find("Tributação indisponível"), std::string::npos) << m;
    }
    admin().execute("create or replace procedure pkg_tributacao_saida.gera_tributacao_devolucao_gado(p_nota double precision)"
                    " language plpgsql as $$ begin perform 1; end $$");
    // The failed transaction must be closed; the session is shared, and its later work would
    // otherwise run inside it.
    EXPECT_FALSE(s.InTransaction());
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_devolucao where id_acerto = 737005"), "0");
    EXPECT_EQ(seqSaida(737005), "<nulo>");
    EXPECT_EQ(seqEntrada(737005), "<nulo>");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_entrada where codigo_empresa = 737 and tipo = 'D'"
                       " and valor_total = 100"),
              "0");
}

// Sets the note's status by hand and checks both sides: BloqueioNotaDevolucao, which only reports
// a reason, and ExcluiNotaDevolucao, which acts on it.
TEST(NotaDevolucaoRegras, IssuedCancelledOrDeniedNotesBlockLinesAndPrintedNoteBlocksRemoval) {
    acertoDev(737006, 1, {{"C", 1, 100, 100}});
    GeraDevolucao(contextoDev(737006));
    const double saida = orbek::db::leadingNumber(seqSaida(737006)).value();
    // The messages quote the note's printed number, not its key, so it is read separately.
    const std::string nota = textoFat("select nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = $1", {saida});
    EXPECT_FALSE(BloqueioNotaDevolucao(737006, false).has_value());  // generated ("G" on the note): not issued
    struct Caso {
        const char* situacao;
        const char* alterada;
        const char* excluida;
    };
    const Caso casos[] = {
        {"I", "já foi impressa, portanto não pode ser alterada.", "já foi impressa, portanto não pode ser excluída."},
        {"R", "está denegada, portanto não pode ser alterada.", "está denegada, portanto não pode ser excluída."},
    };
    for (const Caso& c : casos) {
        admin().execute("update orbek_mat.nota_saida set situacao = $1 where sequencial_nota_saida = $2",
                        {std::string(c.situacao), saida});
        // The second argument selects the wording for a change (false) or a removal (true). A
        // missing block becomes an empty text and fails the comparison instead of throwing.
        EXPECT_EQ(BloqueioNotaDevolucao(737006, false).value_or(""), "A NF de Devolução (" + nota + ") " + c.alterada);
        EXPECT_EQ(BloqueioNotaDevolucao(737006, true).value_or(""), "A NF de Devolução (" + nota + ") " + c.excluida);
    }
    // Printed: the removal refuses and nothing goes.
    admin().execute("update orbek_mat.nota_saida set situacao = 'I' where sequencial_nota_saida = $1", {saida});
    try {
        ExcluiNotaDevolucao(737006);
        ADD_FAILURE() << "an issued note must not be removed";
    } catch (const Refusal& e) {
        // The removal adds the advice to cancel first to the text that BloqueioNotaDevolucao gives
        // for the same status.
        EXPECT_EQ(std::string(e.what()), "A NF de Devolução (" + nota +
                                             ") já foi impressa, portanto não pode ser excluída.\nCaso deseje excluí-la,"
                                             " por favor cancele-a primeiro");
    }
    // The key passes through the database so that both sides are written in the same number
    // format.
    EXPECT_EQ(seqSaida(737006), textoFat("select $1::double precision", {saida}));
    // Cancelled: detached, the note stays.
    admin().execute("update orbek_mat.nota_saida set situacao = 'C' where sequencial_nota_saida = $1", {saida});
    // Cancelling lifts the refusal, but only the settlement's link is cleared. The row is kept,
    // whereas a generated note whose last line is gone is deleted.
    ExcluiNotaDevolucao(737006);
    EXPECT_EQ(seqSaida(737006), "<nulo>");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = $1", {saida}), "1");
}

} // namespace
} // namespace orbek::test::faturamento
