// Other settlements (situation "R"): the payment lines generated from the order's terms, the later
// recomputation and the booking of this session's chosen advances, the lot's whole flag and value,
// the running totals, the occurrence balance, the delete with its dependent rows, the release by an
// authorised login, the discounts recalculation in mode "R", and the record opened from the list's
// shortcut panel. Company 749 and orders 749xx keep these rows apart from the other tests.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <map>

#include "forms/c_login.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/outro_acerto_regras.h"
#include "settlement/recalculo_acerto_desconto.h"
#include "settlement/u_faturamento_detalhe_situacao.h"
#include "settlement/u_item_faturamento_detalhe_situacao.h"
#include "settlement/u_faturamento_entrada_atalhos.h"

using namespace orbek;
using namespace orbek::test::faturamento;

namespace {

// The functions under test get the company through this constant, while the SQL in the helpers
// spells 749 out. Changing the number here alone would leave the rows under the old company.
constexpr double kEmpresaOutro = 749;

// Company 749 (species 74901 not to be booked), a second company 748 with another species, payment
// forms of 0 and 30 days and an occurrence catalogue of one debit and one credit.
void baseOutro() {
    // The inserts run on the first call in the process only. Their keys are fixed, so a second run
    // would collide with the rows already there, and no test may delete this base data. Should an
    // insert throw, the flag stays uninitialised and the next call starts again from the first
    // insert.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (749, 'Frigorífico Outro', 'MT'),"
                  " (748, 'Frigorífico Vizinho', 'MT')");
        // Two species let a wrong company show: a line generated for 749 must carry 74901, and
        // 74801 in its place means the neighbour's parameters were read.
        a.execute("insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values"
                  " (74901, 'NCT', 'Não contabilizar'), (74801, 'NCV', 'Não contabilizar vizinho')");
        // The neighbour's row first: the species must come from the list company, not the first row.
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, especie_nao_contabilizar)"
                  " values (748, 'Ctrl+Shift+F10', 'Senar', 74801)");
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, especie_nao_contabilizar,"
                  " forma_calculo_vencimento) values (749, 'Ctrl+Shift+F10', 'Senar', 74901, 'H')");
        // The purchase unit makes the price count per arroba of 15 kg. 3000 kg at 300 is 3000 / 15
        // * 300 = 60000, the base of most values expected below.
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (749, '@')");
        // The days are added to the base date of the due dates, so 74900 falls on the base date
        // itself and 74930 thirty days later.
        a.execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values"
                  " (74900, 'À vista outro', 0), (74930, '30 dias outro', 30)");
        // Type "D" lowers a settlement's net value and type "C" raises it. The test of the
        // negative balance needs one of each.
        a.execute("insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) values"
                  " (74991, 'Débito outro', 'D'), (74992, 'Crédito outro', 'C')");
        return true;
    }();
    (void)feito;
}

// An order of company 749 with terms 30 % now and 70 % at 30 days and one lot "R" with price rows
// (quantidade, quantidade_acerto, weight, price per arroba).
struct PrecoOutro {
    // "quantidade" is the head count of the price row and "acerto" the part of it already settled.
    // A lot counts as whole when the two agree on every row, so {10, 7, ...} describes a partial
    // one.
    double quantidade, acerto, peso, preco;
};
// The id serves as order and lot number at once, and the ids of the dependent rows derive from it.
// Each id can therefore be used once: 74901 takes terms 749011 and 749012 and price rows from
// 749010 on. More than ten price rows would run into the ids of the next order.
void ordemOutro(double id, const std::vector<PrecoOutro>& precos) {
    baseOutro();
    db::Database& a = admin();
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,"
              " data_abate, data_emissao, usuario, id_entidade_proprietario, id_entidade_acessor, funrural_livre)"
              " values ($1, 749, 'RE', localtimestamp(0)::date - 5, localtimestamp(0)::date - 2,"
              " localtimestamp(0)::date - 5, 'COMPRADOR', 7001, 7101, 0)",
              {id});
    // The percentages add up to 100, so the lines generated from them must add up to the
    // settlement's full net value.
    a.execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
              " codigo_forma_pagamento, porcentagem) values ($1 * 10 + 1, $1, 74900, 30), ($1 * 10 + 2, $1, 74930, 70)",
              {id});
    // The slaughter date lies two days back on purpose: due dates counted from it differ from
    // those counted from today, and a mixed-up base shows.
    a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data, situacao_lote)"
              " values ($1, $1, 749, localtimestamp(0)::date - 2, 'R')",
              {id});
    // Numbering starts at 0 and goes into the row's id. The counter is passed as a double like the
    // other parameters, hence the cast to int in the SQL.
    int i = 0;
    for (const PrecoOutro& p : precos)
        a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade,"
                  " quantidade_acerto, peso_liquido, valor_unitario) values ($1 * 10 + $2::int, $1, 'V', $3, $4, $5, $6)",
                  {id, static_cast<double>(i++), p.quantidade, p.acerto, p.peso, p.preco});
}

// Only the settlement row is written, with gross and net both set to "liquido". Lots, payment
// lines, occurrences and advances are left to the test, so GeraLinhasOutroAcerto meets a
// settlement without lines. The default leaves it open; 1 makes it a closed one.
void acertoOutro(double id, double ordem, double liquido, double encerrado = 0) {
    admin().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, valor_bruto,"
                    " valor_liquido, data) values ($1, $2, 'R', $3, $4, $4, localtimestamp(0)::date)",
                    {id, ordem, encerrado, liquido});
}

// Puts a settlement's lines into one string, each as form:value:commitment:species:days from
// today:status and a semicolon. Sorting by payment form keeps the text stable, and day offsets in
// place of dates keep the expected strings valid on whatever day the tests run.
std::string linhasOutro(double idAcerto) {
    std::string out;
    // to_char rounds to two decimals, so this text cannot prove that a value is stored unrounded;
    // that needs a query on the column itself. A null in one of the joined columns makes the whole
    // line null, and it then shows up as a bare ";".
    db::Result r = admin().execute(
        "select f.codigo_forma_pagamento::bigint || ':' || to_char(f.valor, 'FM99990.00') || ':' ||"
        " f.codigo_empenho::bigint || ':' || f.sequencial_especie_titulo::bigint || ':' ||"
        " (f.data::date - localtimestamp(0)::date) || ':' || f.situacao_pagamento"
        "  from orbek_pec.acerto_forma_pagamento f where f.id_acerto = $1 order by f.codigo_forma_pagamento",
        {idAcerto});
    for (int i = 0; i < PQntuples(r.get()); ++i) out += std::string(PQgetvalue(r.get(), i, 0)) + ";";
    return out;
}

// Keeps one connection per user for the life of the process, opened at the first request. The map
// is keyed by user alone, so the password counts only at that first call.
db::Database& conexaoDe(const std::string& usuario, const std::string& senha) {
    static std::map<std::string, db::Database*> conexoes;
    // This is a reference to the map's slot, null for a new user. Assigning to it below is what
    // stores the connection for later calls.
    db::Database*& c = conexoes[usuario];
    if (!c) {
        c = new db::Database();
        c->connect(orbek::test::connectionString(usuario, senha));
    }
    return *c;
}

} // namespace

// Two settlements of the same order are used, since lines are generated once per settlement: 74901
// is counted from today, 74911 from the slaughter date.
TEST_F(FaturamentoTest, ANewOtherSettlementGetsOneLinePerTermOfTheOrder) {
    ordemOutro(74901, {{10, 10, 3000, 300}});
    acertoOutro(74901, 74901, 1000);
    const db::Value hoje = db::Value(DataHoraServidor().date());
    // The due-date base: the slaughter date with "A", else today.
    EXPECT_TRUE(BaseVencimentoOutroAcerto("A", hoje, db::Value()).isNull());
    // "H" takes today and ignores the missing slaughter date, while "A" with no slaughter date
    // gives null instead of falling back to today.
    EXPECT_EQ(BaseVencimentoOutroAcerto("H", hoje, db::Value()).toString(), hoje.toString());

    // The arguments are settlement, order, company, net value and base date; the result is the
    // number of lines written. Settlement and order share a number here, so only the call for
    // 74911 below would reveal the two swapped.
    EXPECT_EQ(GeraLinhasOutroAcerto(74901, 74901, kEmpresaOutro, 1000, hoje), 2);
    // Configured commitments of the fixture: cash 1, term 2; the list company's species.
    EXPECT_EQ(linhasOutro(74901), "74900:300.00:1:74901:0:R;74930:700.00:2:74901:30:R;");
    // Lines already there: nothing more is generated.
    EXPECT_EQ(GeraLinhasOutroAcerto(74901, 74901, kEmpresaOutro, 1000, hoje), 0);

    // Due dates from the slaughter date (two days ago).
    acertoOutro(74911, 74901, 1000);
    // This must stay the same day as the data_abate that ordemOutro writes, two days before the
    // current date.
    const db::Value abate(DataHoraServidor().date() - 2);
    EXPECT_EQ(GeraLinhasOutroAcerto(74911, 74901, kEmpresaOutro, 1000, BaseVencimentoOutroAcerto("A", hoje, abate)), 2);
    // Counted from today, the offsets are -2 + 0 = -2 and -2 + 30 = 28. The first line is already
    // past due, and the date is kept as it is, not moved up to today.
    EXPECT_EQ(linhasOutro(74911), "74900:300.00:1:74901:-2:R;74930:700.00:2:74901:28:R;");

    // A later post: every line follows the new net value, unrounded.
    RecalculaLinhasOutroAcerto(74901, 1234.5);
    // The shares are 370.35 and 864.15, together 1234.5. The comparison is on text, so a column
    // with a fixed scale of two would give "1234.50" and fail.
    EXPECT_EQ(textoFat("select sum(valor) from orbek_pec.acerto_forma_pagamento where id_acerto = 74901"), "1234.5");
    EXPECT_EQ(textoFat("select valor from orbek_pec.acerto_forma_pagamento where id_acerto = 74901"
                       " and codigo_forma_pagamento = 74900"),
              "370.35");
}

// Three rows are chosen for the same order, two by the session's connection and one by the
// admin's. The order number alone cannot tell them apart, so the booking has to go by session.
TEST_F(FaturamentoTest, BookingTheChosenAdvancesTakesOnlyThisSessionsRows) {
    ordemOutro(74902, {{10, 10, 3000, 300}});
    acertoOutro(74902, 74902, 1000);
    // The order advance must exist as a row of its own, as the chosen row of type COMPRA below
    // refers to it by its id.
    admin().execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
                    " tipo, valor) values (74902, 74902, 'COMPRA', 150)");
    // This session chose a financial title and the order advance; another session chose one too.
    sessao().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, codigo_empenho, valor,"
                     " tipo, id_adiantamento_compra_gado, titulo_pagar) values (74902, 11, 100, 'FINANCEIRO', 7490201, 1),"
                     " (74902, 12, 150, 'COMPRA', 74902, 0)");
    // This row goes in through the admin connection, which makes it another session's choice. It
    // would be a third booked row of 50 if the session were ignored.
    admin().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, codigo_empenho, valor,"
                    " tipo, id_adiantamento_compra_gado, titulo_pagar) values (74902, 13, 50, 'FINANCEIRO', 7490202, 1)");

    // The result counts the rows booked: 2 of the 3 chosen for the order.
    EXPECT_EQ(ReservaAdiantamentosOutroAcerto(74902, 74902), 2);
    // The chosen row's titulo_pagar decides which column takes its id: 1 puts 7490201 into
    // sequencial_titulo_pagar, 0 puts 74902 into id_adiantamento_compra_gado. The other column
    // stays null and prints as "-". The rows must also have no entry note yet, as they belong to
    // the settlement alone.
    EXPECT_EQ(textoFat("select string_agg(coalesce(sequencial_titulo_pagar::bigint::text, '-') || '/' ||"
                       " coalesce(id_adiantamento_compra_gado::bigint::text, '-') || '/' || valor, ';'"
                       " order by valor) from orbek_pec.adiantamento_nota_entrada where id_acerto = 74902"
                       " and sequencial_nota_entrada is null"),
              "7490201/-/100;-/74902/150");
    // This session's work rows are gone; the other session's row stays.
    db::Result r = sessao().execute("select count(*) from orbek_pec.temp_adiantamento_nota_entrada");
    // The count has no filter and still gives 0 while the other session's row exists, so it must
    // be read on this session's connection; the admin's gives a different answer.
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.temp_adiantamento_nota_entrada where id_ordem_compra_gado = 74902"),
              "1");
    // The leftover row has to go, because the shortcut test further down reads this table without
    // a filter and expects a single value in it.
    admin().execute("delete from orbek_pec.temp_adiantamento_nota_entrada");
}

// The flag is 1 when the lot has at least one price row and quantidade_acerto equals quantidade on
// all of them. One partial row is enough for 0, even after a complete one, and a lot without rows
// is not whole either.
TEST_F(FaturamentoTest, ALotIsWholeOnlyWhenEveryPriceRowIsFullySettled) {
    const struct {
        const char* caso;
        double lote;
        std::vector<PrecoOutro> precos;
        // Expected flag, 1 for whole and 0 for partial, the same values the column integral of
        // lote_abate holds.
        double integral;
    } casos[] = {
        {"10 de 10", 74903, {{10, 10, 100, 10}}, 1},
        {"7 de 10", 74904, {{10, 7, 100, 10}}, 0},
        {"sem linhas", 74905, {}, 0},
        {"segunda linha parcial", 74906, {{10, 10, 100, 10}, {5, 4, 100, 10}}, 0},
    };
    // Every case has a lot number of its own, since ordemOutro can insert an id only once.
    for (const auto& c : casos) {
        ordemOutro(c.lote, c.precos);
        EXPECT_EQ(LoteIntegralOutroAcerto(c.lote), c.integral) << c.caso;
    }
}

// Cutting must not eat a cent through binary representation: the first value is exact to the cent
// and must stay so, while the second really has a third decimal to drop.
TEST_F(FaturamentoTest, TheLotValueIsTruncatedToCents) {
    // 3000 kg at 300.007 per arroba: 60001.4 exactly; 100 kg at 10.0049: 66.6993... -> 66.69 (rounding 66.70).
    ordemOutro(74907, {{10, 10, 3000, 300.007}});
    // 3000 / 15 = 200 arrobas at 300.007 make 60001.4. If the product came out a hair below that
    // as a double, a naive cut would give 60001.39.
    EXPECT_DOUBLE_EQ(ValorLoteOutroAcerto(74907, kEmpresaOutro), 60001.4);
    ordemOutro(74908, {{1, 1, 100, 10.0049}});
    // 100 / 15 * 10.0049 = 66.6993..., which tells cutting (66.69) from rounding (66.70).
    EXPECT_DOUBLE_EQ(ValorLoteOutroAcerto(74908, kEmpresaOutro), 66.69);
    // A lot number that does not exist is worth 0 and raises no error.
    EXPECT_DOUBLE_EQ(ValorLoteOutroAcerto(749999, kEmpresaOutro), 0);
}

// The lot value is added to gross and subtotal. The advance is recorded in any case but lowers the
// net value only when "deduz" is set, and the expense lowers it only when "semLotes" is set. The
// first case carries an expense of 50 and still ends at 1000 for that reason.
TEST_F(FaturamentoTest, TheRunningTotalsOfTheIncludeAction) {
    const struct {
        const char* caso;
        // The braces fill gross, subtotal, advance and net in that order. An empty pair stands for
        // a settlement with nothing added yet.
        TotaisOutroAcerto antes;
        double lote, adiantamento;
        bool deduz, semLotes;
        double desconto;
        TotaisOutroAcerto depois;
        // Expected gross by kind of owner. The two differ as soon as an advance or an expense has
        // lowered the net value: 1000 against 800 when 200 is deducted.
        double brutoF, brutoJ;
    } casos[] = {
        {"primeiro lote", {}, 1000, 0, false, false, 50, {1000, 1000, 0, 1000}, 1000, 1000},
        {"segundo lote inteiro", {1000, 1000, 0, 1000}, 500, 0, false, false, 0, {1500, 1500, 0, 1500}, 1500, 1500},
        {"adiantamento deduzido", {}, 1000, 200, true, false, 0, {1000, 1000, 200, 800}, 1000, 800},
        {"adiantamento não deduzido", {}, 1000, 200, false, false, 0, {1000, 1000, 200, 1000}, 1000, 1000},
        {"sem lotes contados: despesa", {}, 1000, 0, false, true, 50, {1000, 1000, 0, 950}, 1000, 950},
        {"último lote removido", {}, 0, 0, false, true, 50, {0, 0, 0, -50}, 0, -50},
    };
    for (const auto& c : casos) {
        // The totals come back as a new value and the ones passed in stay as they are, so the
        // caller has to take over the result.
        const TotaisOutroAcerto t = SomaLoteOutroAcerto(c.antes, c.lote, c.adiantamento, c.deduz, c.semLotes, c.desconto);
        EXPECT_DOUBLE_EQ(t.ValorBruto, c.depois.ValorBruto) << c.caso;
        EXPECT_DOUBLE_EQ(t.Subtotal, c.depois.Subtotal) << c.caso;
        EXPECT_DOUBLE_EQ(t.Adiantamento, c.depois.Adiantamento) << c.caso;
        // With the last lot removed the expense of 50 is still deducted: 0 - 50 = -50. The net
        // value is not held at zero here.
        EXPECT_DOUBLE_EQ(t.TotalLiquido, c.depois.TotalLiquido) << c.caso;
        // An individual's gross is the subtotal, a legal entity's the net value.
        EXPECT_DOUBLE_EQ(ValorBrutoOutroAcerto("F", t), c.brutoF) << c.caso;
        // For "J" the gross follows the net value even below zero, -50 in the last case, while "F"
        // stays at the subtotal of 0.
        EXPECT_DOUBLE_EQ(ValorBrutoOutroAcerto("J", t), c.brutoJ) << c.caso;
    }
}

// Each case tries a new debit of 600 on a net value of 1000. With a debit of 500 on record 1000 -
// 500 - 600 = -100 is refused, with a credit of 200 the 600 left are fine, and with nothing on
// record 400 remain.
TEST_F(FaturamentoTest, AnOccurrenceMayNotTakeTheNetValueBelowZero) {
    ordemOutro(74909, {{10, 10, 100, 10}});
    const struct {
        const char* caso;
        double acerto;
        // A code of 0 means that no occurrence is recorded for the case. The recorded row takes
        // the settlement's number as its own id, which is how it can be named as the row to leave
        // out.
        double codigoGravado, valorGravado;
        bool recusa;
    } casos[] = {
        {"débito gravado de 500", 74909, 74991, 500, true},
        {"crédito gravado de 200", 74919, 74992, 200, false},
        {"nada gravado", 74929, 0, 0, false},
    };
    for (const auto& c : casos) {
        // The three settlements share one order, so an occurrence balance gathered by order
        // instead of by settlement would mix the cases.
        acertoOutro(c.acerto, 74909, 1000);
        if (c.codigoGravado != 0)
            admin().execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia,"
                            " valor) values ($1, $1, $2, $3)",
                            {c.acerto, c.codigoGravado, c.valorGravado});
        // A debit of 600.00 on a net value of 1000.00; the row being saved itself is left out.
        const double outras = SaldoOutrasOcorrenciasAcerto(c.acerto, db::Value(c.acerto));
        // The only recorded row is the one left out, so the balance of the others is 0. Without
        // this an occurrence being edited would be counted twice, with its old and its new value.
        EXPECT_EQ(outras, 0) << c.caso;
        // A null id is the case of a new occurrence: nothing is left out and all recorded rows
        // count.
        const double saldo = SaldoOutrasOcorrenciasAcerto(c.acerto, db::Value());
        EXPECT_EQ(SaldoOcorrenciaNegativo(saldo, "D", 600, 1000), c.recusa) << c.caso;
    }
}

TEST_F(FaturamentoTest, DeletingAnOtherSettlementTakesItsRowsOrNothing) {
    ordemOutro(74910, {{10, 7, 100, 10}});
    // Gives the settlement one row in each dependent table, all with the settlement's number as
    // key. The payment line also carries that number as its payable title, which lets the title
    // inserted later block the delete.
    const auto monta = [](double id) {
        acertoOutro(id, 74910, 1000);
        db::Database& a = admin();
        a.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values ($1, $1, 74910)", {id});
        // The lot starts as partial, so that its return to whole by the delete can be seen.
        a.execute("update orbek_pec.lote_abate set integral = 0 where id_lote_abate = 74910");
        a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, percentagem, valor,"
                  " situacao_pagamento, sequencial_titulo_pagar) values ($1, $1, 100, 1000, 'R', $1)",
                  {id});
        a.execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor)"
                  " values ($1, $1, 74992, 10)",
                  {id});
        a.execute("insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, id_acerto, valor)"
                  " values ($1, $1, 5)",
                  {id});
    };
    // One digit per table, in the order settlement, lots, payment lines, occurrences, advances.
    // "11111" means all rows stand, "00000" that all are gone, and a mix such as "01000" names the
    // table left behind.
    const auto restantes = [](double id) {
        return textoFat("select concat((select count(*) from orbek_pec.acerto where id_acerto = $1),"
                        " (select count(*) from orbek_pec.acerto_lote where id_acerto = $1),"
                        " (select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = $1),"
                        " (select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = $1),"
                        " (select count(*) from orbek_pec.adiantamento_nota_entrada where id_acerto = $1))",
                        {db::Value(id)});
    };
    // A paid title on one of its lines: refused, everything stays.
    monta(74910);
    // The payment date in data_baixa is what makes the title paid. Clearing it further down is the
    // only change between the refused delete and the accepted one.
    admin().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, data_baixa)"
                    " values (74910, 749, localtimestamp(0))");
    EXPECT_THROW(ExcluiOutroAcerto(74910), Refusal);
    // A refusal after part of the rows had been deleted would show here as a 0 among the digits.
    EXPECT_EQ(restantes(74910), "11111");
    EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 74910"), "0");
    // Unpaid: all of it goes, and the lot no other settlement holds is whole again.
    admin().execute("update orbek_fin.titulo_pagar set data_baixa = null where sequencial_titulo_pagar = 74910");
    ExcluiOutroAcerto(74910);
    EXPECT_EQ(restantes(74910), "00000");
    // The flag becomes 1 although the price row was entered with 7 of 10 heads settled. It follows
    // from no settlement holding the lot any more, not from the comparison of head counts.
    EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 74910"), "1");
}

// The right is that of the connection passed in, not of the session that asks. The same call is
// made with the buyer's and the supervisor's connection to show the difference.
TEST_F(FaturamentoTest, ReleasingAClosedOtherSettlementNeedsTheReleaseRight) {
    ordemOutro(74912, {{10, 10, 100, 10}});
    acertoOutro(74912, 74912, 1000, 1);
    // Counts the releases of all settlements, so the expected 0 holds only as long as no earlier
    // test leaves such a row in the log.
    const auto auditoria = [] {
        return textoFat("select count(*) from orbek.log_orbek where action = 'LIBERA_OUTRO_ACERTO'");
    };
    // The buyer has no release right: refused by the database, nothing written.
    EXPECT_THROW(LiberaOutroAcerto(conexaoDe(comprador(), senhaComprador()), 74912), Refusal);
    EXPECT_EQ(textoFat("select encerrado from orbek_pec.acerto where id_acerto = 74912"), "1");
    // The refused attempt must leave no audit row, otherwise the log would report a release that
    // never took place.
    EXPECT_EQ(auditoria(), "0");
    // Nor may the buyer reopen the row by writing it.
    EXPECT_THROW(sessao().execute("update orbek_pec.acerto set encerrado = 0 where id_acerto = 74912"), db::DatabaseError);
    EXPECT_EQ(textoFat("select encerrado from orbek_pec.acerto where id_acerto = 74912"), "1");
    // The supervisor releases it; the audit row names the supervisor and the session's user.
    LiberaOutroAcerto(conexaoDe(aprovador(), senhaAprovador()), 74912);
    EXPECT_EQ(textoFat("select encerrado from orbek_pec.acerto where id_acerto = 74912"), "0");
    // The query has no filter by settlement and relies on this being the only release logged. The
    // column usuario holds whoever authorised it; the user of the session appears only in the
    // text.
    EXPECT_EQ(textoFat("select usuario || '|' || observacao from orbek.log_orbek where action = 'LIBERA_OUTRO_ACERTO'"),
              aprovador() + "|Acerto 74912 liberado na sessão de " + comprador());
    // An open settlement is not released again.
    EXPECT_THROW(LiberaOutroAcerto(conexaoDe(aprovador(), senhaAprovador()), 74912), Refusal);
}

TEST_F(FaturamentoTest, TheModeRRecalculationComparesUnroundedAndTakesBothAdvances) {
    // B + D against P + I + D: mode "R" compares the values as they are, mode "C" in cents.
    EntradaRecalculoDesconto e;
    e.AdiantamentoCompra = 50.0025;
    e.AdiantamentoIcms = 50.0024;
    for (char modo : {'R', 'C'}) {
        e.Modo = modo;
        const ValoresRecalculoDesconto v = ValoresRecalculo(e);
        const ResultadoRecalculoDesconto r = FechaRecalculo(e, v, 100.004, 0);
        // An empty Recusa means accepted. Mode "R" refuses over a gap of 0.0009 that mode "C" does
        // not see.
        if (modo == 'R')
            EXPECT_FALSE(r.Recusa.empty()) << "100.004 < 100.0049";
        else
            EXPECT_TRUE(r.Recusa.empty()) << "100.00 = 100.00 in cents";
    }
    // The advance of mode "R" is P + I, also for a negative ICMS part.
    e.Modo = 'R';
    // The same input is used again, so the fields the next part depends on are set anew and
    // nothing of the first comparison carries over.
    e.AdiantamentoCompra = 30;
    e.AdiantamentoIcms = 0;
    e.ValorAdiantamento = 0;
    e.AdiantamentoCompraGravado = 0;
    e.Despesa = 0;
    // The change is made on a copy, and the values are computed from that copy, because
    // FechaRecalculo takes the input and the values derived from it as a pair.
    EntradaRecalculoDesconto negativo = e;
    negativo.ValorAdiantamento = -10;  // I = -10
    const ValoresRecalculoDesconto v = ValoresRecalculo(negativo);
    const ResultadoRecalculoDesconto r = FechaRecalculo(negativo, v, 1000, 0);
    ASSERT_TRUE(r.Recusa.empty());
    // 30 + (-10) = 20: the negative ICMS part lowers the advance instead of being dropped.
    EXPECT_DOUBLE_EQ(r.ValorAdiantamento, 20);
    negativo.Modo = 'C';
    // With the same figures mode "C" gives 30, the purchase advance without the ICMS part. The
    // values are computed again because the mode is part of the input.
    EXPECT_DOUBLE_EQ(FechaRecalculo(negativo, ValoresRecalculo(negativo), 1000, 0).ValorAdiantamento, 30);
}

TEST_F(FaturamentoTest, TheShortcutOpensTheOtherSettlementsAndAnOwnerMustBeASupplier) {
    TF_FaturamentoEntrada* l = mostraListaFat(kEmpresaFat);
    // The shortcut works on the list's current order, so the record has to be located before the
    // button is used.
    ASSERT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(7004.0)));
    TF_FaturamentoEntradaAtalhos* painel = F_FaturamentoEntradaAtalhos;
    ASSERT_NE(painel, nullptr);
    ui::ScriptedDialogs dialogos;
    // The checks inside the callback run only if the form appears. Without this flag a shortcut
    // that opens nothing would pass unnoticed.
    bool visto = false;
    // The callback must be registered before the shortcut is used, as it does its work while the
    // form is on screen and then closes it.
    orbek::test::whenShown(QStringLiteral("F_FaturamentoDetalheSituacao"), [&](QWidget* w) {
        visto = true;
        auto* d = static_cast<TF_FaturamentoDetalheSituacao*>(w);
        // The order's other settlement 7014 (closed ones are offered for release only).
        EXPECT_EQ(d->Q_OutroAcerto.RecordCount(), 1);
        EXPECT_EQ(d->Q_OutroAcerto.FieldByName("ID_ACERTO").asFloat(), 7014);
        EXPECT_TRUE(d->SpeedButton5->isEnabled());
        EXPECT_FALSE(d->SpeedButton3->isEnabled());
        // The owner of the fixture is no supplier: nothing is inserted.
        d->SpeedButton4->Click();
        // The count is still 1, so the refusal came before a new record was started. The message
        // itself is checked after the form has closed.
        EXPECT_EQ(d->Q_OutroAcerto.RecordCount(), 1);
        // Leaving the form is part of what is tested: it discards the session's chosen advances,
        // which the counts at the end verify.
        d->B_Sair->Click();
    });
    // Chosen advances of this session and of another one.
    sessao().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor, tipo,"
                     " id_adiantamento_compra_gado, titulo_pagar) values (7004, 10, 'FINANCEIRO', 70041, 1)");
    admin().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor, tipo,"
                    " id_adiantamento_compra_gado, titulo_pagar) values (7004, 20, 'FINANCEIRO', 70042, 1)");
    painel->SpeedButton5Click(painel->SpeedButton5);
    EXPECT_TRUE(visto);
    // The whole list is compared, so one more dialog would fail too. The blank at the end belongs
    // to the message.
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("É necessário cadastrar o Pecuarista como Fornecedor! ")});
    // Closing emptied this session's chosen advances only.
    db::Result r = sessao().execute("select count(*) from orbek_pec.temp_adiantamento_nota_entrada");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "0");
    // Only the other session's 20 is left. The session's own 10 would appear next to it if closing
    // had not removed it.
    EXPECT_EQ(textoFat("select string_agg(valor::text, ',') from orbek_pec.temp_adiantamento_nota_entrada"), "20");
    admin().execute("delete from orbek_pec.temp_adiantamento_nota_entrada");
    l->Free();
}

namespace {

// Order 74920 of company 749, slaughtered and released today, of an owner registered as a supplier
// (entity 74900, a legal entity), its property 74900 and one lot "R" of 3000 kg at 300 per arroba
// (60,000.00) with every head settled.
void ordemTelaOutro() {
    // Two tests share these rows. One settles order 74920 on screen, the other needs only the
    // owner and the property for an order of its own, so the inserts run once and either test may
    // come first.
    static const bool feito = [] {
        baseOutro();
        db::Database& a = admin();
        a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values"
                  " (74900, 74900, 'Pecuarista Fornecedor', 'J')");
        a.execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (74900, 103), (74900, 105)");
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values"
                  " (74900, 74900, 'Fazenda Outro')");
        // The slaughter date is today, unlike in ordemOutro, so both bases for the due dates fall
        // on the same day and the expected offsets are 0 and 30.
        a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,"
                  " data_abate, data_emissao, usuario, id_entidade_proprietario, id_entidade_acessor, funrural_livre,"
                  " id_propriedade_rural) values (74920, 749, 'RE', localtimestamp(0)::date - 5, localtimestamp(0)::date,"
                  " localtimestamp(0)::date - 5, 'COMPRADOR', 74900, 7101, 0, 74900)");
        a.execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
                  " id_especie_gado, quantidade, peso_medio, valor_arroba) values (74920, 74920, 1, 10, 18, 300)");
        a.execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
                  " codigo_forma_pagamento, porcentagem) values (749201, 74920, 74900, 30), (749202, 74920, 74930, 70)");
        a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data, situacao_lote,"
                  " data_liberacao_fat) values (74920, 74920, 749, localtimestamp(0)::date, 'R', localtimestamp(0)::date)");
        // 3000 / 15 * 300 = 60000, and 10 of 10 heads settled make the lot whole once it is taken.
        a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade,"
                  " quantidade_acerto, peso_liquido, valor_unitario) values (749200, 74920, 'V', 10, 10, 3000, 300)");
        return true;
    }();
    (void)feito;
}

} // namespace

// The second form opens from inside the first, so its callback is registered within the outer one.
// Values needed across both, such as the id of the new settlement, live in the test's own scope.
TEST_F(FaturamentoTest, ANewOtherSettlementIsPricedSavedWithItsLinesAndLaterPostsFollowTheNetValue) {
    ordemTelaOutro();
    TF_FaturamentoEntrada* l = mostraListaFat(kEmpresaOutro);
    TF_FaturamentoEntradaAtalhos* painel = F_FaturamentoEntradaAtalhos;
    ASSERT_NE(painel, nullptr);
    painel->SpeedButton3->Click();  // orders without producer notes too
    ASSERT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(74920.0)));
    ui::ScriptedDialogs dialogos;
    double idAcerto = 0;
    bool itensVistos = false;
    orbek::test::whenShown(QStringLiteral("F_FaturamentoDetalheSituacao"), [&](QWidget* w) {
        auto* d = static_cast<TF_FaturamentoDetalheSituacao*>(w);
        EXPECT_TRUE(d->Q_OutroAcerto.IsEmpty());
        orbek::test::whenShown(QStringLiteral("F_ItemFaturamentoDetalheSituacao"), [&](QWidget* wi) {
            itensVistos = true;
            auto* i = static_cast<TF_ItemFaturamentoDetalheSituacao*>(wi);
            db::Query& a = d->Q_OutroAcerto;
            // The new record exists only in the form so far. Nothing is in the database until the
            // first post, which taking the lot brings about.
            EXPECT_EQ(a.State(), db::DataSetState::Insert);
            EXPECT_EQ(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat(), 74900);
            // The only available lot is taken without a lookup; the first post writes the settlement
            // and its lines.
            i->SpeedButton4Click(i->SpeedButton4);
            // The id is read after the lot is taken, since all the queries below find the
            // settlement by it.
            idAcerto = a.FieldByName("ID_ACERTO").asFloat();
            EXPECT_EQ(d->situacao_outroacerto, "A");
            // The owner is a legal entity, whose gross is the net value. With no advance, expense
            // or Funrural both come to 60000.
            EXPECT_EQ(textoFat("select concat(situacao_acerto, '|', valor_bruto, '|', valor_liquido, '|', valor_funrural)"
                               " from orbek_pec.acerto where id_acerto = $1",
                               {db::Value(idAcerto)}),
                      "R|60000|60000|0");
            // 30 % and 70 % of 60000 are 18000 and 42000, with the due dates counted from today.
            EXPECT_EQ(linhasOutro(idAcerto), "74900:18000.00:1:74901:0:R;74930:42000.00:2:74901:30:R;");
            EXPECT_EQ(textoFat("select concat(integral, '|', (select count(*) from orbek_pec.acerto_lote"
                               " where id_lote_abate = 74920)) from orbek_pec.lote_abate where id_lote_abate = 74920"),
                      "1|1");
            // The form's own query must show the generated lines as well, not just the table.
            EXPECT_EQ(i->Q_FormaPagamento.RecordCount(), 2);
            // A later post: the session's chosen advance is booked and the lines follow the net value.
            sessao().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor, tipo,"
                             " id_adiantamento_compra_gado, titulo_pagar) values (74920, 25, 'FINANCEIRO', 7492001, 1)");
            // The dataset may already be in edit after the first post, so Edit is called only from
            // browse.
            if (a.State() == db::DataSetState::Browse) a.Edit();
            a.FieldByName("VALOR_LIQUIDO").setAsFloat(50000);
            a.Post();
            // Post alone keeps the change in the dataset; ApplyUpdates writes it to the database,
            // where the checks below look, and CommitUpdates then clears the pending changes.
            a.ApplyUpdates();
            a.CommitUpdates();
            // 30 % and 70 % of 50000. Only the values move; commitment, species and due dates stay
            // as generated.
            EXPECT_EQ(linhasOutro(idAcerto), "74900:15000.00:1:74901:0:R;74930:35000.00:2:74901:30:R;");
            EXPECT_EQ(textoFat("select concat(sequencial_titulo_pagar::bigint, '/', valor) from orbek_pec.adiantamento_nota_entrada"
                               " where id_acerto = $1",
                               {db::Value(idAcerto)}),
                      "7492001/25");
            // With an advance booked the lots are locked.
            i->SpeedButton6Click(i->SpeedButton6);
            // The click is refused with a message and the lot stays linked. Taking it out would
            // change the net value from which the booked advance is deducted.
            EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_lote where id_acerto = $1", {db::Value(idAcerto)}), "1");
            i->B_Sair->Click();
        });
        d->SpeedButton4->Click();
        // Back in the first form the new settlement is listed without the form being opened again.
        EXPECT_EQ(d->Q_OutroAcerto.RecordCount(), 1);
        d->B_Sair->Click();
    });
    painel->SpeedButton5Click(painel->SpeedButton5);
    EXPECT_TRUE(itensVistos);
    // This one refusal is the only dialog of the whole run, so pricing, saving and the later post
    // pass without asking anything. The \r is part of the text.
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.")});
    l->Free();
}

// A trigger makes the last step of each removal fail, and the state is compared before and after.
// The removal is then repeated without the trigger, to show that it was the only obstacle.
TEST_F(FaturamentoTest, RemovingALotOrAnOccurrenceThatFailsLeavesTheSettlementAsItWas) {
    ordemTelaOutro();
    db::Database& a = admin();
    // Order 74930 like 74920, with two lots (60,000.00 and 30,000.00) in other settlement 74930.
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,"
              " data_abate, data_emissao, usuario, id_entidade_proprietario, id_entidade_acessor, funrural_livre,"
              " id_propriedade_rural) values (74930, 749, 'RE', localtimestamp(0)::date - 5, localtimestamp(0)::date,"
              " localtimestamp(0)::date - 5, 'COMPRADOR', 74900, 7101, 0, 74900)");
    a.execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
              " id_especie_gado, quantidade, peso_medio, valor_arroba) values (74930, 74930, 1, 10, 18, 300)");
    // The flags 0 and 1 match the price rows below, 7 of 10 and 5 of 5 heads settled. Starting
    // from 0 makes the return of the first lot to whole visible.
    a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data, situacao_lote,"
              " data_liberacao_fat, integral) values (74930, 74930, 749, localtimestamp(0)::date, 'R', localtimestamp(0)::date, 0),"
              " (74931, 74930, 749, localtimestamp(0)::date, 'R', localtimestamp(0)::date, 1)");
    a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade,"
              " quantidade_acerto, peso_liquido, valor_unitario) values (749300, 74930, 'V', 10, 7, 3000, 300),"
              " (749310, 74931, 'V', 5, 5, 1500, 300)");
    // The net value 90000 is the sum of the two lots, 60000 and 30000. Advances, expenses and
    // Funrural are zero, so the lots alone decide the price.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, valor_bruto,"
              " valor_liquido, data, id_propriedade_rural, valor_despesas, valor_adiantamento, icms_origem,"
              " aliquota_funrural, valor_funrural, adiantamento_compra)"
              " values (74930, 74930, 'R', 0, 90000, 90000, localtimestamp(0)::date, 74900, 0, 0, 0, 0, 0, 0)");
    a.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values"
              " (749300, 74930, 74930), (749301, 74930, 74931)");
    // The lines split the 90000 into 27000 and 63000. They must exist beforehand, as the trigger
    // fires on updates of existing rows only.
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
              " percentagem, valor, situacao_pagamento, data, codigo_empenho, sequencial_especie_titulo) values"
              " (749300, 74930, 74900, 30, 27000, 'R', localtimestamp(0)::date, 1, 74901),"
              " (749301, 74930, 74930, 70, 63000, 'R', localtimestamp(0)::date + 30, 2, 74901)");
    a.execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor, data,"
              " observacao) values (749300, 74930, 74992, 10, localtimestamp(0)::date, 'crédito')");
    // Five parts separated by "|": linked lots, whole flags of both lots, net value, line values
    // and number of occurrences. One string covers every table a removal touches, so a half-done
    // change cannot hide.
    const auto estado = [] {
        return textoFat("select concat((select string_agg(id_lote_abate::bigint::text, ',' order by id_lote_abate)"
                        " from orbek_pec.acerto_lote where id_acerto = 74930), '|',"
                        " (select string_agg(integral::text, ',' order by id_lote_abate) from orbek_pec.lote_abate"
                        "   where id_lote_abate in (74930, 74931)), '|',"
                        " (select valor_liquido from orbek_pec.acerto where id_acerto = 74930), '|',"
                        " (select string_agg(valor::text, ',' order by id_acerto_forma_pagamento)"
                        "   from orbek_pec.acerto_forma_pagamento where id_acerto = 74930), '|',"
                        " (select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 74930))");
    };
    const std::string antes = "74930,74931|0,1|90000|27000,63000|1";
    // Checks the prepared rows first, otherwise a mistake in them would look like a failed
    // rollback later.
    ASSERT_EQ(estado(), antes);
    // Any write of the settlement's lines fails while the trigger stands.
    a.execute("create or replace function public.falha_linha_outro() returns trigger language plpgsql as $$"
              " begin raise exception 'falha de teste'; end $$");
    // The condition limits the failure to settlement 74930. It reads the old row, so it holds
    // whatever the update tries to write.
    a.execute("create trigger falha_linha_outro before update on orbek_pec.acerto_forma_pagamento"
              " for each row when (old.id_acerto = 74930) execute function public.falha_linha_outro()");

    TF_FaturamentoEntrada* l = mostraListaFat(kEmpresaOutro);
    F_FaturamentoEntradaAtalhos->SpeedButton3->Click();
    ASSERT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(74930.0)));
    ui::ScriptedDialogs dialogos;
    // The answer is queued ahead, because the question comes up while the click is still being
    // handled.
    dialogos.answer(ui::mrYes);  // the occurrence's deletion question
    bool visto = false;
    orbek::test::whenShown(QStringLiteral("F_FaturamentoDetalheSituacao"), [&](QWidget* w) {
        auto* d = static_cast<TF_FaturamentoDetalheSituacao*>(w);
        orbek::test::whenShown(QStringLiteral("F_ItemFaturamentoDetalheSituacao"), [&](QWidget* wi) {
            visto = true;
            auto* i = static_cast<TF_ItemFaturamentoDetalheSituacao*>(wi);
            // The button removes the current lot. The expected end state depends on that being the
            // partial one, 74930.
            ASSERT_EQ(i->Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat(), 74930);
            EXPECT_ANY_THROW(i->SpeedButton6Click(i->SpeedButton6));
            // The lot link, the flag and the net value must all be back, though the error arises
            // only when the lines are written.
            EXPECT_EQ(estado(), antes);
            // The form has to agree with the database: the lot may not vanish from the screen when
            // its removal was undone.
            EXPECT_EQ(i->Q_LotesAbatidos.RecordCount(), 2);
            // Deleting the occurrence fails too: reported (raised), and the occurrence stays.
            ASSERT_EQ(i->Q_OcorrenciaAcerto.RecordCount(), 1);
            EXPECT_ANY_THROW(i->SpeedButton10Click(i->SpeedButton11));
            EXPECT_EQ(estado(), antes);
            EXPECT_EQ(i->Q_OcorrenciaAcerto.RecordCount(), 1);

            // Without the failure: the partial lot is whole again and leaves; the settlement is
            // priced from the lot left, and its lines follow.
            admin().execute("drop trigger falha_linha_outro on orbek_pec.acerto_forma_pagamento");
            i->SpeedButton6Click(i->SpeedButton6);
            // Lot 74931 is left with 1500 / 15 * 300 = 30000, split into 9000 and 21000. Lot 74930
            // went from 0 to 1. The occurrence of 10 still stands and is not part of the 30000.
            EXPECT_EQ(estado(), "74931|1,1|30000|9000,21000|1");
            i->B_Sair->Click();
        });
        // The form for the items opens on the current settlement, so 74930 is located first.
        ASSERT_TRUE(d->Q_OutroAcerto.Locate("ID_ACERTO", db::Value(74930.0)));
        d->SpeedButton5->Click();
        d->B_Sair->Click();
    });
    F_FaturamentoEntradaAtalhos->SpeedButton5Click(F_FaturamentoEntradaAtalhos->SpeedButton5);
    EXPECT_TRUE(visto);
    // The trigger is normally dropped inside the callback. If that point was not reached it would
    // stay in the database and break later runs, hence the second drop with "if exists".
    admin().execute("drop trigger if exists falha_linha_outro on orbek_pec.acerto_forma_pagamento");
    l->Free();
}

TEST_F(FaturamentoTest, RemovingTheAdvancesPricesTheSettlementFromTheOrdersWeightTypeOnly) {
    // Live weight (peso_morto 0): the "V" rows count, the carcass row does not; per arroba, in cents.
    ordemOutro(74940, {{10, 10, 1000, 300.01}});
    // The row of type "M" would add 900 / 15 * 999 = 59940 if it were counted. Its id ends in 9 to
    // stay clear of 749400, which ordemOutro gave to the live-weight row.
    admin().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade,"
                    " peso_liquido, valor_unitario) values (749409, 74940, 'M', 10, 900, 999)");
    acertoOutro(74940, 74940, 1000);
    // The lot has to be linked to the settlement, because the price is taken from the settlement's
    // lots.
    admin().execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (74940, 74940, 74940)");
    const struct {
        const char* caso;
        // "aliquota" is a percentage, 1.5 meaning 1.5 %, while "icms" is an amount that is added
        // to the result.
        double aliquota, icms;
        double bruto, funrural, valorBruto, liquido;
    } casos[] = {
        {"sem Funrural", 0, 0, 20000.67, 0, 20000.67, 20000.67},
        {"Funrural de 1,5 % e ICMS", 1.5, 100, 20000.67, 300.01, 19800.66, 19800.66},
    };
    for (const auto& c : casos) {
        // 1000 / 15 * 300.01 = 20000.666... is rounded to 20000.67, where ValorLoteOutroAcerto
        // would cut to 20000.66. Funrural is 1.5 % of that, 300.01005, rounded to 300.01. In the
        // second case 20000.67 - 300.01 + 100 = 19800.66.
        const ValoresSemAdiantamento v = ValoresSemAdiantamentos(74940, 74940, kEmpresaOutro, c.aliquota, c.icms);
        EXPECT_DOUBLE_EQ(v.Bruto, c.bruto) << c.caso;
        EXPECT_DOUBLE_EQ(v.Funrural, c.funrural) << c.caso;
        // These two come from adding and subtracting doubles, so a tiny tolerance is allowed;
        // Bruto and Funrural are rounded results and are compared more strictly.
        EXPECT_NEAR(v.ValorBruto, c.valorBruto, 1e-9) << c.caso;
        EXPECT_NEAR(v.ValorLiquido, c.liquido, 1e-9) << c.caso;
    }
}
