// The receivable-title list as the menu opens it with every situation ticked, over 20,000 titles
// of all situations (open, overdue, settled; pending, awaiting approval, refused, approved; with
// boletos, inconsistencies and note links): shown and drawn, as the user first sees it, against raw
// libpq running the same statement with the same values and reading every cell. Also the
// statements of one opening, which must not grow with the titles.
#include "bench/purchasing/lista_bench.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "platform/db/sql_params.h"
#include "receivables/u_titulo_receber_novo.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>

namespace {

using namespace orbek;

const int kTitulosReceber = orbek::bench::linhas(20000);

db::Database& baseTitulosReceber() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        const std::string n = std::to_string(kTitulosReceber);
        d->execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) "
                   "values (991, 'Administrador do Banco', 'ORBEK_DBA', 1)");
        d->execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
                   "codigo_cliente, codigo_representante, numero_titulo, sequencial_especie_titulo, origem, manual, "
                   "codigo_empenho, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao, "
                   "data_vencimento_original, data_vencimento, data_baixa, valor, multa, mora_diaria, valor_recebido, "
                   "codigo_indice, codigo_tipo_baixa, situacao_aprovacao) "
                   "select 900100000 + g, 1 + g % 2, 1 + g % 2, (array[5003, 5101, 5102])[1 + g % 3], "
                   "case when g % 4 = 0 then 1 end, 'B' || g, 5 + g % 2, (array['D', 'P', 'F', 'T', 'A', 'O'])[1 + g % 6], "
                   "(g % 6 = 0)::int, 3101 + g % 2, 1 + g % 2, case when g % 2 = 1 then 237 end, "
                   "case when g % 2 = 1 then 7101 end, current_date - 60 + g % 50, current_date - 30 + g % 60, "
                   "current_date - 30 + g % 60, case when g % 3 = 0 then current_date - g % 20 end, 100 + g % 1000, 2, 0.033, "
                   "case when g % 3 = 0 then 100 + g % 1000 else 0 end, 1 + (g % 10 = 0)::int, "
                   "case when g % 3 = 0 then (array[5, 6])[1 + g % 2] end, (array[null, 'P', 'N', 'R', 'A'])[1 + g % 5] "
                   "from generate_series(1, " + n + ") g");
        d->execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, data_geracao) "
                   "select 900100000 + g, current_date from generate_series(1, " + n + ", 4) g");
        d->execute("insert into orbek_fin.titulo_receb_inconsistencia (sequencial_titulo_receber, mensagem) "
                   "select 900100000 + g, 'Sem endereço' from generate_series(1, " + n + ", 9) g");
        d->execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
                   "sequencial_titulo_receber, sequencial_nota_saida) select 900100000 + g, 900100000 + g, 6901 "
                   "from generate_series(1, " + n + ", 5) g");
        d->execute("analyze");
    }
    return *d;
}

bench::ConsultaCapturada& capturadaReceber() {
    static bench::ConsultaCapturada c;
    return c;
}

// The list as the menu opens it with every situation ticked: shown (its opening runs the search)
// and drawn; returns the rows.
int abreListaReceber() {
    TF_Titulo_Receber_Novo* l = ui::create<TF_Titulo_Receber_Novo>(nullptr);
    F_Titulo_Receber_Novo = l;
    for (ui::CheckBox* c : {l->CheckBox1, l->CheckBox2, l->CheckBox3}) c->setChecked(true);
    l->Show();
    bench::desenhaTela(*l);
    db::Query& q = l->Q_Titulo_Receber;
    bench::capturaConsulta(q, capturadaReceber());
    const int linhas = q.RecordCount();
    l->Free();
    return linhas;
}

// The same statement through libpq alone, every cell read as text.
int abreConsultaReceber() {
    if (capturadaReceber().sql.empty()) abreListaReceber();
    return bench::percorreConsultaLibpq(baseTitulosReceber(), capturadaReceber());
}

// Every row and column of the title table, bare.
int leTitulosReceber() {
    return bench::leTabelaLibpq(baseTitulosReceber(), "select t.* from orbek_fin.titulo_receber t");
}

[[maybe_unused]] const bool registradoReceber =
    bench::registraTelaLista("bench_receivables", baseTitulosReceber, abreConsultaReceber, abreListaReceber, "titulos",
                             leTitulosReceber);

// The figures this executable prints.
const bench::Figuras figurasPrometidasReceivables{"receivables_list", "receivables_list_open_ms",
    "receivables_list_vs_table_read", "receivables_list_statements", "receivables_list_rows"};

} // namespace

void orbek::bench::reportFigures() {
    const FigurasLista f = figurasTelaLista(baseTitulosReceber, abreListaReceber);
    if (f.consultaNs > 0 && f.listaNs > 0) ratio("receivables_list", f.listaNs / f.consultaNs);
    reportaAberturaLista(f, "receivables_list");
    rate("receivables_list_statements", f.comandos, "statements");
    rate("receivables_list_rows", f.linhas, "titles");
}
