// The settlement list's search (the list and its two totals rebuilt, bound and opened, the grid and
// the totals panel refreshed) over 5,000 received orders slaughtered on one day, each with two
// items, a producer note, a released lot with three priced rows, carcass weighings and a settlement;
// against plain libpq running the same three statements with the same values and reading every
// value. Also the statements one search sends, with 5,000 orders listed and with one.
#include "bench/purchasing/lista_bench.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "platform/db/sql_params.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_pesquisa.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <map>
#include <memory>
#include <optional>

namespace {

using namespace orbek;

// Builds a large settlement fixture once, then runs the same search in two ways: through the
// settlement form (pesquisaTela) and through bare libpq with the form's own SQL (pesquisaLibpq),
// with a plain read of the orders as a third measure. The three functions are registered during
// static initialization. Once the benchmarks are done, reportFigures turns the timings into
// figures and counts the statements of a one-order search. The form is created on first use,
// shared through g_listaBench and freed at the end of reportFigures. pesquisaLibpq opens its own
// connection and builds no data, so databaseBench must have run before it.
const int kOrdensBench = orbek::bench::linhas(5000);
// The same day is written out as text in the inserts of databaseBench and in the parameter values
// of pesquisaLibpq. Changing it in one place alone would make the two searches select different
// orders.
const QDate kAbateBench(2031, 3, 15);

// Connects and fills the tables on the first call; later calls return the same object. Each insert
// comes after the one whose keys it uses: orders before items, notes and lots, lots before prices
// and weighings, entry notes before settlements. The owner, advisor, farm and species keys (1001,
// 1101, 2001, 1 and so on) are not inserted here.
db::Database& databaseBench() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        const std::string n = std::to_string(kOrdensBench);
        d->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (9, 'Frigorífico Bench')");
        d->execute("insert into orbek_pec.parametros (codigo_empresa, funcao) values (9, 'Ctrl+Shift+F12')");
        d->execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (9, 'A')");
        // Orders 900100001.. slaughtered on 15/03/2031; every tenth one on the day after.
        d->execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
                   "data_compra, data_abate, data_emissao, usuario, id_entidade_proprietario, id_entidade_acessor, "
                   "id_propriedade_rural, cabeca) "
                   "select 900100000 + g, 9, 'RE', date '2031-03-10', date '2031-03-15' + (g % 10 = 0)::int, "
                   "date '2031-03-10', 'COMPRADOR', 1001 + g % 5, 1101 + g % 2, 2001 + g % 7, 20 "
                   "from generate_series(1, " + n + ") g");
        // Two items per order without key clashes: order 1 takes 900100002 and 900100003, order 2
        // takes 900100004 and 900100005. The 10 heads of each add up to the 20 on the order.
        d->execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                   "id_especie_gado, quantidade, peso_medio, valor_arroba) "
                   "select 900100000 + 2 * g + k, 900100000 + g, 1 + k, 10, 18, 300 "
                   "from generate_series(1, " + n + ") g, generate_series(0, 1) k");
        d->execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                   "id_entidade, quantidade) select 900100000 + g, 900100000 + g, 1001, 20 from generate_series(1, " + n + ") g");
        d->execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, "
                   "data_liberacao_fat) select 900100000 + g, 900100000 + g, 9, date '2031-03-15' "
                   "from generate_series(1, " + n + ") g");
        // Keys advance by three per lot, one for each value of k: lot 1 has 900300003 to
        // 900300005, lot 2 starts at 900300006.
        d->execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                   "id_especie_gado_nota, quantidade, peso_liquido, desconto, valor_unitario) "
                   "select 900300000 + 3 * g + k, 900100000 + g, 'M', 1, 10, 2700, 0, 300 "
                   "from generate_series(1, " + n + ") g, generate_series(0, 2) k");
        d->execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
                   "peso1, peso2, modificado) select 900100000 + g, 900100000 + g, 1, 130, 130, 1 "
                   "from generate_series(1, " + n + ") g");
        // Mixes the states of the notes: every seventh is 'C', every third is marked 'I' and the
        // others hold null there, so order 21 has both marks.
        d->execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, situacao, uso_interno) "
                   "select 900100000 + g, 9, case when g % 7 = 0 then 'C' else 'F' end, "
                   "case when g % 3 = 0 then 'I' end from generate_series(1, " + n + ") g");
        d->execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, cancelado, "
                   "valor_bruto, valor_funrural, valor_liquido, sequencial_nota_entrada) "
                   "select 900100000 + g, 900100000 + g, 'C', 0, 50000, 750, 49250, 900100000 + g "
                   "from generate_series(1, " + n + ") g");
        d->execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) "
                   "select 900100000 + g, 900100000 + g from generate_series(1, " + n + ") g");
        // Gives the planner statistics for the rows just loaded. Without them PostgreSQL would
        // plan from outdated estimates, and the timings could shift once autovacuum caught up.
        d->execute("analyze");
    }
    return *d;
}

// dias moves only the end date. With 1 the range covers 15 and 16 March, the two slaughter dates
// in the fixture.
CriteriosFaturamento criteriosBench(int dias) {
    CriteriosFaturamento c;
    c.Empresa = 9;
    c.DataInicial = kAbateBench;
    c.DataFinal = kAbateBench.addDays(dias);  // 0: a tenth of the orders stay out
    return c;
}

// The list of the bench company, shown once and kept for the searches (freed after the figures,
// before the database and the application go).
TF_FaturamentoEntrada* g_listaBench = nullptr;

TF_FaturamentoEntrada& listaBench() {
    if (!g_listaBench) {
        g_listaBench = ui::create<TF_FaturamentoEntrada>(nullptr);
        // The global form pointer is set before Show, so code that runs while the form opens and
        // goes through that pointer finds this form.
        F_FaturamentoEntrada = g_listaBench;
        g_listaBench->Show();
        g_listaBench->Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(9.0));
    }
    return *g_listaBench;
}

int pesquisaTela() {
    TF_FaturamentoEntrada& l = listaBench();
    l.Pesquisa(criteriosBench(1));
    return l.MainTable.RecordCount();
}

// The same three statements through plain libpq, every value read.
int pesquisaLibpq() {
    // Opened on the first call and kept, so later calls time the statements and not the
    // connection.
    static PGconn* c = PQconnectdb(orbek::test::connectionString().c_str());
    // Prepared once: the SQL comes from PreparaConsultasFaturamento, so a change to the form's
    // statements reaches this baseline too.
    static std::vector<std::pair<std::string, std::vector<std::optional<std::string>>>> comandos = [] {
        db::Query lista, total, geral;
        PreparaConsultasFaturamento(lista, total, geral, false);
        // Values by parameter name, with nullopt standing for SQL NULL. They repeat what
        // criteriosBench(1) asks for. The lookup uses at(), so a parameter added to the statements
        // without a value here throws instead of running with a null.
        const std::map<std::string, std::optional<std::string>> valores = {
            {"EMPRESA", "9"}, {"ASSESSOR", "0"}, {"PROPRIETARIO", "0"}, {"ID_ESPECIE_GADO", "0"},
            {"ID_ORDEM_COMPRA_GADO", "0"}, {"DATA_INICIO", "2031-03-15 00:00:00"},
            {"DATA_FIM", "2031-03-16 00:00:00"}, {"ORDEM_COMPRA", "0"}, {"ABATE", "1"}, {"FECHAMENTO", "0"},
            {"EMISSAO", "0"}, {"SITUACAO1", std::nullopt}, {"SITUACAO2", std::nullopt}, {"SITUACAO3", "RE"},
            {"SITUACAO4", std::nullopt}, {"SITUACAO5", std::nullopt}, {"SITUACAO6", std::nullopt}};
        std::vector<std::pair<std::string, std::vector<std::optional<std::string>>>> out;
        for (db::Query* q : {&lista, &total, &geral}) {
            const db::ParsedSql p = db::parseSqlParams(q->SQL().Text());
            std::vector<std::optional<std::string>> v;
            for (const std::string& nome : p.names) v.push_back(valores.at(nome));
            out.emplace_back(p.text, v);
        }
        return out;
    }();
    int linhas = 0;
    for (const auto& [sql, valores] : comandos) {
        std::vector<const char*> ps;
        // The pointers lead into the strings of the static comandos, which stay in place during
        // the call; a null pointer sends SQL NULL.
        for (const auto& v : valores) ps.push_back(v ? v->c_str() : nullptr);
        PGresult* r = PQexecParams(c, sql.c_str(), static_cast<int>(ps.size()), nullptr, ps.data(), nullptr, nullptr, 0);
        const int n = PQntuples(r), m = PQnfields(r);
        // Adding up the lengths visits every value of the result, and DoNotOptimize keeps the
        // compiler from dropping the loop.
        std::size_t soma = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j) soma += static_cast<std::size_t>(PQgetlength(r, i, j));
        benchmark::DoNotOptimize(soma);
        // Keeps the first row count that is not zero. The list runs first, so when it finds orders
        // the rows of the two totals do not change the result.
        if (linhas == 0) linhas = n;
        PQclear(r);
    }
    return linhas;
}

// The orders of the searched days, every column, bare.
int leOrdensBench() {
    return bench::leTabelaLibpq(databaseBench(), "select o.* from orbek_pec.ordem_compra_gado o where o.codigo_empresa = 9");
}

// The call is wanted for its effect at static initialization; the variable only gives it a place
// to run, hence maybe_unused.
[[maybe_unused]] const bool registradoBench =
    bench::registraTelaLista("bench_settlement", databaseBench, pesquisaLibpq, pesquisaTela, "ordens", leOrdensBench);

// The figures this executable prints.
const bench::Figuras figurasPrometidasSettlement{"list_search", "list_search_time", "settlement_list_open_ms",
    "settlement_list_vs_table_read",
    "list_search_statements", "list_search_statements_one_order", "orders_listed"};

} // namespace

void orbek::bench::reportFigures() {
    const FigurasLista f = figurasTelaLista(databaseBench, pesquisaTela);
    // A ratio needs both timings. When one is missing the figure is left out, and as a promised
    // figure it then makes the run fail.
    if (f.consultaNs > 0 && f.listaNs > 0) ratio("list_search", f.listaNs / f.consultaNs);
    if (f.listaNs > 0) rate("list_search_time", f.listaNs / 1e6, "ms");
    reportaAberturaLista(f, "settlement_list");
    rate("list_search_statements", f.comandos, "statements");
    // A search of one order sends as many statements as one of all of them.
    db::Database& d = databaseBench();
    CriteriosFaturamento uma = criteriosBench(1);
    uma.OrdemCompra = 900100001;
    // Counting restarts right before the search, so statements sent earlier through this database
    // stay out of the figure.
    d.resetStatementCount();
    listaBench().Pesquisa(uma);
    rate("list_search_statements_one_order", static_cast<double>(d.statementCount()), "statements");
    rate("orders_listed", f.linhas, "orders");
    // The pointer cannot be null here, because the listaBench() call above creates the form if
    // need be.
    g_listaBench->Free();
    g_listaBench = nullptr;
}
