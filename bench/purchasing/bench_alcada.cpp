// The daily purchase authority list over a company with 20,000 settlement titles (and their
// payments) due on 100 planned days: showing the list, searching it and recomputing one day, against
// reading the same rows bare; and the statements the list sends, which must not grow with the
// titles.
#include "bench/purchasing/lista_bench.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "purchasing/u_alcada_compra_diaria.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>


#include <memory>

namespace {

using namespace orbek;

const int kTitulos = orbek::bench::linhas(20000);
constexpr int kDias = 100;

// Seeds the data on the first call only; later calls return the same connection. The ids are
// fixed, so running the inserts twice would duplicate them.
db::Database& database() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        d->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (9, 'Frigorífico Bench')");
        d->execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao) "
                   "select 900100000 + g, 9, 'AC' from generate_series(1, 50) g");
        d->execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) "
                   "select 900100000 + g, 900100000 + g, 1 from generate_series(1, 50) g");
        // The remainder of g spreads the due dates: with 20,000 titles, each of the 100 days from
        // 2031-03-01 to 2031-06-08 gets 200 titles, 200,000 in value.
        d->execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, data_vencimento, valor) "
                   "select 900100000 + g, 9, date '2031-03-01' + (g % " + std::to_string(kDias) + "), 1000 "
                   "from generate_series(1, " + std::to_string(kTitulos) + ") g");
        // 900100001 + g % 50 stays within 900100001 to 900100050, exactly the settlements inserted
        // above.
        d->execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, "
                   "situacao_pagamento, sequencial_titulo_pagar) "
                   "select 900100000 + g, 900100001 + g % 50, 'C', 900100000 + g from generate_series(1, " +
                   std::to_string(kTitulos) + ") g");
        // The step of 2 pays only odd g, each on its title's due date. As kDias is even, these
        // payments fall only on days at an odd offset, the last day (offset 99) among them.
        d->execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                   "valor_liquido, valor_baixado) "
                   "select 900100000 + g, 900100000 + g, date '2031-03-01' + (g % " + std::to_string(kDias) + "), 100, 100 "
                   "from generate_series(1, " + std::to_string(kTitulos) + ", 2) g");
        // One authority row per planned day, offsets 0 to kDias - 1, matching the remainders used
        // for the due dates.
        d->execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto) "
                   "select 9, date '2031-03-01' + g, 5000000 from generate_series(0, " + std::to_string(kDias - 1) +
                   ") g");
        // Refreshes the planner's statistics after the bulk inserts, so that plans reflect the new
        // row counts.
        d->execute("analyze");
    }
    return *d;
}

// The list shown, searched on the bench company and its newest day recomputed; returns the days.
int abreLista() {
    TF_AlcadaCompraDiaria* l = ui::create<TF_AlcadaCompraDiaria>(nullptr);
    F_AlcadaCompraDiaria = l;
    l->Show();
    l->qryEmpresa.Locate("CODIGO_EMPRESA", db::Value(9.0));
    l->B_Localiza->Click();
    l->MainTable.Edit();
    l->CalculaValores();
    // Drops the recomputed values instead of posting the edited row.
    l->MainTable.Cancel();
    // The count has to be read before Free, which disposes of the form that owns the table.
    const int n = l->MainTable.RecordCount();
    l->Free();
    return n;
}

// The baseline: one row per planned day. The query is given no database, so database() must have
// run first, as the registered benchmark does.
int abreConsulta() {
    db::Query q;
    q.SQL().Add("select * from orbek_pec.alcada_compra_diaria where codigo_empresa = 9 order by data desc");
    q.Open();
    return q.RecordCount();
}

// Initialising this constant registers the benchmarks before main runs. No bare table read is
// passed, so BM_LeTabela is not registered here.
[[maybe_unused]] const bool registrado = bench::registraTelaLista("bench_alcada", database, abreConsulta, abreLista, "dias");

// The figures this executable prints.
const bench::Figuras figurasPrometidasAlcada{"open_list_vs_bare_query", "open_list_and_recompute_a_day",
    "open_list_statements", "payable_titles"};

} // namespace

void orbek::bench::reportFigures() {
    const FigurasLista f = figurasTelaLista(database, abreLista);
    // A timing that is not positive gives no figure, which also avoids dividing by zero.
    if (f.consultaNs > 0 && f.listaNs > 0) ratio("open_list_vs_bare_query", f.listaNs / f.consultaNs);
    if (f.listaNs > 0) rate("open_list_and_recompute_a_day", f.listaNs / 1e6, "ms");
    rate("open_list_statements", f.comandos, "statements");
    rate("payable_titles", kTitulos, "titles");
}
