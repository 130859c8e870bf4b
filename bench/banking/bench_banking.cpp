// The generic CNAB 240 return reader over a return file of 100,000 segment A details whose items
// all exist in the database, read into the return screen's result dataset (file read, one lookup,
// rows posted). Reported as records per second; the statements of one reading are reported too
// (they must not grow with the records).
// Bradesco's PAGFOR remittance of a 100,000-title batch whose rows are already fetched: the file
// written and re-checked, reported as the file's records per second and against the plain write
// of as many lines of the same length.
#include "banking/remittance/pagfor_bradesco.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "platform/records/record_file.h"
#include "tests/banking/cenario_pagfor.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace orbek;

const int kDetalhesRetorno = orbek::bench::linhas(100000);
constexpr long long kPrimeiroItemRetorno = 905000001;

db::Database& baseRetorno() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        d->execute("insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
                   "sequencial_conta_corrente, data_pagamento, situacao) values (905000000, 500, 1, 7104, current_date, 'E')");
        d->execute("insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                   "sequencial_titulo_pagar, id_titulo_pagar_modalidade) select " +
                   std::to_string(kPrimeiroItemRetorno - 1) + " + g, 905000000, 7001, 7001 from generate_series(1, " +
                   std::to_string(kDetalhesRetorno) + ") g");
        d->execute("analyze orbek_fin.item_pagamento_eletronico");
    }
    return *d;
}

// The return file: header, lot header, the details, lot trailer and file trailer (CR LF).
const std::string& arquivoRetornoBench() {
    static const std::string caminho = [] {
        const auto p = std::filesystem::temp_directory_path() /
                       ("bench_retorno_" + std::to_string(::getpid()) + ".ret");
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        auto linha = [&](char tipo, auto&& preenche) {
            std::string l(240, ' ');
            l.replace(0, 3, "237");
            l[7] = tipo;
            preenche(l);
            f << l << "\r\n";
        };
        linha('0', [](std::string&) {});
        linha('1', [](std::string& l) { l.replace(11, 2, "01"); });
        for (int i = 0; i < kDetalhesRetorno; ++i)
            linha('3', [&](std::string& l) {
                l[13] = 'A';
                l.replace(20, 22, "0010432100000009876501");
                l.replace(43, 24, "FAVORECIDO DO PAGAMENTO");
                const std::string numero = "D" + std::to_string(kPrimeiroItemRetorno + i);
                l.replace(73, numero.size(), numero);
                l.replace(93, 8, "16032026");
                l.replace(154, 8, "17032026");
                const std::string valor = std::to_string(100000 + i);
                l.replace(154 + 8 + 15 - valor.size(), valor.size(), valor);
                l.replace(230, 2, i % 10 == 0 ? "AE" : "00");
            });
        linha('5', [](std::string&) {});
        linha('9', [](std::string&) {});
        return p.string();
    }();
    return caminho;
}

struct TelaRetornoBench {
    TelaRetornoBench() : tela(baseRetorno()) { tela.caminho = arquivoRetornoBench(); }
    orbek::test::DuploProcessarRetorno tela;
};

long long gComandosRetorno = 0;

void BM_ReturnRecords(benchmark::State& state) {
    TelaRetornoBench t;
    for (auto _ : state) {
        baseRetorno().resetStatementCount();
        retorno::LeRetornoCnab240(t.tela, retorno::VarianteCnab240::Generica);
        gComandosRetorno = baseRetorno().statementCount();
        if (t.tela.Q_Retorno().RecordCount() != kDetalhesRetorno) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kDetalhesRetorno);
}
BENCHMARK(BM_ReturnRecords)->Unit(benchmark::kMillisecond)->Iterations(5);

const int kTitulosRemessa = orbek::bench::linhas(100000);

// The batch's rows as the item query gives them: the scenario's title repeated with its own key
// and amount.
struct LotePagforBench {
    LotePagforBench() {
        cenariopagfor::CenarioPagfor c;
        pag = cenario240::umaLinha240(c.pagamento);
        par = cenario240::umaLinha240(c.parametro);
        arq = cenariopagfor::tabelaPagfor({c.titulo});
        std::vector<db::Value> valores;
        std::size_t chave = 0, valor = 0;
        for (std::size_t i = 0; i < c.titulo.size(); ++i) {
            valores.push_back(c.titulo[i].second);
            if (c.titulo[i].first == "SEQUENCIAL_ITEM_PAGAMENTO") chave = i;
            if (c.titulo[i].first == "VALOR_BRUTO") valor = i;
        }
        for (int k = 1; k < kTitulosRemessa; ++k) {
            valores[chave] = db::Value(static_cast<double>(1000000 + k));
            valores[valor] = db::Value(10.0 + (k % 997) * 0.01);
            arq->AppendRecord(valores);
        }
        arq->First();
        total = 0;
        for (arq->First(); !arq->Eof(); arq->Next()) total += arq->FieldByName("VALOR_BRUTO").asFloat();
    }
    std::unique_ptr<db::MemTable> pag, par, arq;
    double total = 0;
    db::DateTime agora = db::DateTime::fromParts(2026, 3, 15, 14, 5, 9);
};

void BM_RemittanceRecords(benchmark::State& state) {
    static LotePagforBench lote;
    const auto caminho = std::filesystem::temp_directory_path() / ("bench_pagfor_" + std::to_string(::getpid()) + ".rem");
    for (auto _ : state) {
        pagfor::TotaisPagfor t;
        {
            records::ArquivoRegistros arquivo(caminho);
            t = pagfor::EscreveArquivoPagfor(arquivo, *lote.pag, *lote.par, *lote.arq, lote.agora);
            arquivo.fecha();
        }
        const auto r = VerificaArquivoRemessa("237", "CNAB 500", caminho,
                                              {static_cast<double>(t.Detalhes), t.Centavos / 100.0, lote.total},
                                              pagfor::PosicoesValoresPagfor());
        if (r.Erro() || t.Linhas != kTitulosRemessa + 2) state.SkipWithError("the file did not pass its re-check");
    }
    std::filesystem::remove(caminho);
    state.SetItemsProcessed(state.iterations() * (kTitulosRemessa + 2));
}
BENCHMARK(BM_RemittanceRecords)->Unit(benchmark::kMillisecond)->Iterations(5);
// The baseline of the same run: the same number of 500-character lines, CR LF each, written to
// a file as they are.
void BM_RemittanceBaseline(benchmark::State& state) {
    const auto caminho = std::filesystem::temp_directory_path() / ("bench_pagfor_base_" + std::to_string(::getpid()) + ".rem");
    const std::string linha = std::string(500, '0') + "\r\n";
    for (auto _ : state) {
        std::FILE* f = std::fopen(caminho.c_str(), "wb");
        if (!f) {
            state.SkipWithError("no file");
            break;
        }
        for (int k = 0; k < kTitulosRemessa + 2; ++k) std::fwrite(linha.data(), 1, linha.size(), f);
        std::fclose(f);
    }
    std::filesystem::remove(caminho);
}
BENCHMARK(BM_RemittanceBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

// The figures this executable prints.
const bench::Figuras figurasPrometidasBanking{"return_records", "return_records_statements",
    "remittance_records", "remittance_records_vs_write"};

} // namespace

void orbek::bench::reportFigures() {
    const double ns = nanosPerIteration("BM_ReturnRecords/iterations:5");
    if (ns > 0) rate("return_records", kDetalhesRetorno / (ns * 1e-9), "records/s");
    rate("return_records_statements", static_cast<double>(gComandosRetorno), "statements");
    std::filesystem::remove(arquivoRetornoBench());
    const double nsRemessa = nanosPerIteration("BM_RemittanceRecords/iterations:5");
    if (nsRemessa > 0) rate("remittance_records", (kTitulosRemessa + 2) / (nsRemessa * 1e-9), "records/s");
    const double nsBase = nanosPerIteration("BM_RemittanceBaseline/iterations:5");
    if (nsRemessa > 0 && nsBase > 0) ratio("remittance_records_vs_write", nsRemessa / nsBase);
}
