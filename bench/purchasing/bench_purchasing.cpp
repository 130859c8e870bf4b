// Opening the purchase-order list (show, lines, parameters, the calendar's order query and its
// items) over 10,000 orders of one line within the calendar's window, against opening the bare
// order query with the same filter in the same run; and the number of statements the list sends,
// which must not grow with the orders.
#include "bench/purchasing/lista_bench.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>


#include <chrono>
#include <memory>

namespace {

using namespace orbek;

const int kOrdens = orbek::bench::linhas(10000);
const QDate kBase(2031, 3, 15);

db::Database& database() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        d->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (9, 'Frigorífico Bench')");
        d->execute("insert into orbek_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) values (91, 9, 'Linha Bench')");
        d->execute("insert into orbek_pec.parametros (codigo_empresa, aprovacao_ordem_compra) values (9, 1)");
        d->execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, utiliza_fechamento_previsao) values (9, 1)");
        // Orders spread over the 29 days of the window, in every situation, with two items each,
        // a property, an assessor and some monitoring requests.
        d->execute(
            "insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, "
            "data_compra, data_emissao, data_abate, codigo_indice, id_entidade_proprietario, id_entidade_acessor, "
            "id_propriedade_rural, cabeca, negociacao_mercado_futuro, situacao_negociacao_m_futuro) "
            "select 900100000 + g, 9, 91, (array['PE','FE','AP','RE','AC','CA'])[1 + g % 6], "
            "date '2031-03-01' + (g % 29), date '2031-03-01' + (g % 29), date '2031-03-01' + (g % 29), 1, "
            "1001 + g % 5, 1101 + g % 2, 2001 + g % 7, 10 + g % 50, g % 4 / 3, 'P' "
            "from generate_series(1, " + std::to_string(kOrdens) + ") g");
        d->execute(
            "insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
            "id_especie_gado, quantidade, peso_medio, valor_arroba) "
            "select 900100000 + 2 * g + k, 900100000 + g, 1 + k, 10 + g % 7, 18.5, 310 "
            "from generate_series(1, " + std::to_string(kOrdens) + ") g, generate_series(0, 1) k");
        d->execute(
            "insert into orbek_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, "
            "data_solicitacao, situacao_solicitacao, situacao_monitoramento) "
            "select 900100000 + g, 900100000 + g, date '2031-02-20', '2', (g % 4)::text "
            "from generate_series(1, " + std::to_string(kOrdens) + ", 3) g");
        d->execute("analyze");
    }
    return *d;
}

// The list shown and searched on the bench line around 15/03/2031; returns the orders listed.
int abreLista() {
    TF_OrdemCompra* l = ui::create<TF_OrdemCompra>(nullptr);
    F_OrdemCompra = l;
    l->Show();
    l->cxDatePeriodo->setDate(kBase);
    l->Q_Empresa.Locate("ID_LINHA_PRODUCAO", db::Value(91.0));
    l->B_Localiza->Click();
    const int n = l->MainTable.RecordCount();
    l->Free();
    return n;
}

int abreConsulta() {
    db::UpdateSQL upd;
    db::Query q;
    ConfiguraOrdemCompra(q, upd);
    AplicaFiltro(q, FiltroPadrao(9, 91, db::DateTime::fromDate(2031, 3, 1), db::DateTime::fromDate(2031, 3, 29)));
    q.Open();
    return q.RecordCount();
}

// The orders of the bench line, every column, bare.
int leOrdens() {
    return bench::leTabelaLibpq(database(), "select o.* from orbek_pec.ordem_compra_gado o where o.id_linha_producao = 91");
}

[[maybe_unused]] const bool registrado =
    bench::registraTelaLista("bench_purchasing", database, abreConsulta, abreLista, "ordens", leOrdens);

// The figures this executable prints.
const bench::Figuras figurasPrometidasPurchasing{"open_list_vs_order_query", "open_list", "order_list_open_ms",
    "order_list_vs_table_read", "open_list_statements", "open_list_orders"};

} // namespace

namespace orbek::bench {
void reportaReclassificacao();  // bench_reclassificacao.cpp
}

void orbek::bench::reportFigures() {
    const FigurasLista f = figurasTelaLista(database, abreLista);
    if (f.consultaNs > 0 && f.listaNs > 0) ratio("open_list_vs_order_query", f.listaNs / f.consultaNs);
    if (f.listaNs > 0) rate("open_list", f.listaNs / 1e6, "ms");
    reportaAberturaLista(f, "order_list");
    rate("open_list_statements", f.comandos, "statements");
    rate("open_list_orders", f.linhas, "orders");
    reportaReclassificacao();
}
