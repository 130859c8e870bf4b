// The payable-title list as the menu opens it with every situation ticked, over 20,000 titles of
// all situations (open, overdue, settled, awaiting a payment-file return; pending, visaed, approved,
// refused; with payments, modalities and approvals): shown and drawn, as the user first sees it,
// against raw libpq running the same statement with the same values and reading every cell.
// Also the statements of one opening, which must not grow with the titles; and the payment-instruction
// dialog switched through every payment type of every fixed-list bank page (page set-ups per second).
#include "bench/purchasing/lista_bench.h"
#include "bench/support/bench.h"
#include "frame/u_orbek.h"
#include "payables/titulo_pagar_modalidade_paginas.h"
#include "payables/titulo_pagar_modalidade_sql.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/db/db.h"
#include "platform/db/sql_params.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>

namespace {

using namespace orbek;

const int kTitulosPagar = orbek::bench::linhas(20000);

db::Database& baseTitulos() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        const std::string n = std::to_string(kTitulosPagar);
        d->execute("insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
                   "select sequencial_especie_titulo, 'ORBEK_DBA' from orbek_fin.especie_titulo on conflict do nothing");
        d->execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
                   "values (990, 'Administrador do Banco', 'ORBEK_DBA', 1)");
        d->execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                   "codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem, data_emissao, "
                   "data_vencimento_original, data_vencimento, valor, codigo_indice, situacao_aprovacao, data_baixa, "
                   "valor_pago, tipo_desconto, modalidade_pagamento, usuario_criacao) "
                   "select 900100000 + g, 1 + g % 2, 1, (array[3001, 3002, 3003, 3004, 3005, 3201])[1 + g % 6], 'B' || g, '.', "
                   "5 + g % 2, 'D', current_date - 60 + g % 50, current_date - 30 + g % 60, current_date - 30 + g % 60, "
                   "100 + g % 1000, 1 + (g % 10 = 0)::int, (array['N', 'V', 'A', 'R'])[1 + g % 4], "
                   "case when g % 3 = 0 then current_date - g % 20 end, case when g % 3 = 0 then 100 + g % 1000 else 0 end, "
                   "'P', '00', 'FINANCEIRO' from generate_series(1, " + n + ") g");
        d->execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                   "valor_baixado, valor_liquido, id_movimento_bancario, codigo_tipo_baixa) "
                   "select 900100000 + g, 900100000 + g, current_date - g % 20, 100 + g % 1000, 100 + g % 1000, "
                   "case when g % 2 = 0 then 801 end, 1 from generate_series(3, " + n + ", 3) g");
        d->execute("insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) "
                   "select 900100000 + g, case when g % 4 = 1 then 'V' when g % 4 = 2 then 'A' else 'R' end, 'APROVADOR', "
                   "current_date - 1 from generate_series(1, " + n + ") g where g % 4 <> 0");
        d->execute("insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                   "modalidade_pagamento, descricao_modalidade, valor) select 900700000 + g, 900100000 + g, '01', 'CRÉDITO EM CONTA', 10 "
                   "from generate_series(1, " + n + ", 5) g");
        d->execute("insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, codigo_empresa, "
                   "sequencial_conta_corrente, data_pagamento, situacao) values (900100000, 1, 701, current_date, 'E')");
        d->execute("insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                   "sequencial_titulo_pagar, data_envio) select 900100000 + g, 900100000, 900100000 + g, current_date "
                   "from generate_series(1, " + n + ", 7) g");
        d->execute("analyze");
    }
    return *d;
}

bench::ConsultaCapturada& capturada() {
    static bench::ConsultaCapturada c;
    return c;
}

// The list as the menu opens it with every situation ticked: shown (its opening runs the search)
// and drawn; returns the rows.
int abreListaPagar() {
    TF_Titulo_Pagar* l = ui::create<TF_Titulo_Pagar>(nullptr);
    F_Titulo_Pagar = l;
    for (ui::CheckBox* c : {l->CheckBox1, l->CheckBox2, l->CheckBox3}) c->setChecked(true);
    l->Show();
    bench::desenhaTela(*l);
    db::Query& q = l->Q_TituloPagar;
    bench::capturaConsulta(q, capturada());
    const int linhas = q.RecordCount();
    l->Free();
    return linhas;
}

// The same statement through libpq alone, every cell read as text.
int abreConsultaPagar() {
    if (capturada().sql.empty()) abreListaPagar();
    return bench::percorreConsultaLibpq(baseTitulos(), capturada());
}

// A new instruction row in the dialog, switched through every item of every fixed list; returns
// the set-ups done.
int percorreModalidades(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& q) {
    int n = 0;
    for (const ListaFixaModalidade& l : ListasFixasModalidade()) {
        q["CODIGO_BANCO_MODALIDADE"].setAsFloat(l.Banco);
        dlg.leiaute_pagfor = l.LeiauteCnab240.value_or(false) ? "CNAB 240" : "";
        dlg.MostraTabBanco();
        for (int i = 0; i < static_cast<int>(l.Itens.size()); ++i) {
            // A Santander supplier account: the account-credit choice has nothing to tell.
            if (l.Banco == 33) q["CODIGO_BANCO_FORNECEDOR"].setAsFloat(33);
            dlg.EscolheItemLista(l, i);
            ++n;
        }
    }
    return n;
}

void BM_ModalitySetup(benchmark::State& state) {
    bench::aplicacaoOffscreen("bench_payables");
    baseTitulos();
    auto* dlg = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    db::Query q(baseTitulos());
    q.SQL().setText(SqlTituloModalidade());
    q.ParamByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(900100001);
    q.Open();
    q.Insert();
    dlg->MainTable = &q;
    long long setups = 0;
    for (auto _ : state) setups += percorreModalidades(*dlg, q);
    q.Cancel();
    dlg->Free();
    state.counters["setups"] = benchmark::Counter(static_cast<double>(setups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ModalitySetup)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every row and column of the title table, bare.
int leTitulosPagar() {
    return bench::leTabelaLibpq(baseTitulos(), "select t.* from orbek_fin.titulo_pagar t");
}

[[maybe_unused]] const bool registradoPagar = bench::registraTelaLista("bench_payables", baseTitulos, abreConsultaPagar,
                                                                       abreListaPagar, "titulos", leTitulosPagar);

// The figures this executable prints.
const bench::Figuras figurasPrometidasPayables{"payables_list", "payables_list_open_ms", "payables_list_vs_table_read",
    "payables_list_statements", "payables_list_rows", "modality_setup"};

} // namespace

void orbek::bench::reportFigures() {
    const FigurasLista f = figurasTelaLista(baseTitulos, abreListaPagar);
    if (f.consultaNs > 0 && f.listaNs > 0) ratio("payables_list", f.listaNs / f.consultaNs);
    reportaAberturaLista(f, "payables_list");
    rate("payables_list_statements", f.comandos, "statements");
    rate("payables_list_rows", f.linhas, "titles");
    // Target: at least 200 set-ups per second.
    if (const double ns = nanosPerIteration("BM_ModalitySetup/iterations:20"); ns > 0) {
        int porVolta = 0;
        for (const ListaFixaModalidade& l : ListasFixasModalidade()) porVolta += static_cast<int>(l.Itens.size());
        rate("modality_setup", porVolta * 1e9 / ns, "set-ups/s");
    }
}
