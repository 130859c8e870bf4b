// The generic CNAB 240 return reader over a return file of 100,000 segment A details whose items
// all exist in the database, read into the return screen's result dataset (file read, one lookup,
// rows posted). Reported as records per second; the statements of one reading are reported too
// (they must not grow with the records). Its two halves apart: the file read, checked and matched
// with every row built but none posted (records per second), and the rows posted into the result
// dataset against a bare COPY of the same rows into a table in one transaction.
// Bradesco's PAGFOR remittance of a 100,000-title batch whose rows are already fetched (a query's
// server rows, as the sending screen holds them): the file written and re-checked, reported as the file's records per second and against the plain write
// of as many lines of the same length.
#include "banking/remittance/pagfor_bradesco.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "platform/records/record_file.h"
#include "tests/banking/cenario_pagfor.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/support/test_database.h"

#include "platform/ui/messages.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <charconv>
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
        linha('0', [](std::string& l) { l[142] = '2'; });
        linha('1', [](std::string& l) { l.replace(11, 2, "01"); });
        for (int i = 0; i < kDetalhesRetorno; ++i)
            linha('3', [&](std::string& l) {
                l[13] = 'A';
                l.replace(20, 22, "0010432100000009876501");
                l.replace(43, 23, "FAVORECIDO DO PAGAMENTO");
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
    const bench::PeakMemory pico("return_records");
    for (auto _ : state) {
        baseRetorno().resetStatementCount();
        retorno::LeRetornoCnab240(t.tela, retorno::VarianteCnab240::Generica);
        gComandosRetorno = baseRetorno().statementCount();
        if (t.tela.Q_Retorno().RecordCount() != kDetalhesRetorno) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kDetalhesRetorno);
}
BENCHMARK(BM_ReturnRecords)->Unit(benchmark::kMillisecond)->Iterations(5);

// The file read, checked, its details selected and matched, every row built: nothing posted.
void BM_ReturnParse(benchmark::State& state) {
    baseRetorno();
    for (auto _ : state) {
        const records::ArquivoLido arquivo(arquivoRetornoBench());
        retorno::ConfereArquivoRetorno(arquivo, retorno::FormaCnab240(retorno::VarianteCnab240::Generica));
        const auto linhas = retorno::LinhasCasadas(retorno::SelecionaDetalhes(arquivo, retorno::VarianteCnab240::Generica),
                                                   retorno::VarianteCnab240::Generica,
                                                   [](const retorno::DetalheRetorno&, retorno::LinhaRetorno&) {});
        if (linhas.size() != static_cast<std::size_t>(kDetalhesRetorno)) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(linhas.data());
    }
    state.SetItemsProcessed(state.iterations() * kDetalhesRetorno);
}
BENCHMARK(BM_ReturnParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rows of the file, built once.
const std::vector<retorno::LinhaRetorno>& linhasRetornoBench() {
    static const std::vector<retorno::LinhaRetorno> linhas = [] {
        baseRetorno();
        const records::ArquivoLido arquivo(arquivoRetornoBench());
        return retorno::LinhasCasadas(retorno::SelecionaDetalhes(arquivo, retorno::VarianteCnab240::Generica),
                                      retorno::VarianteCnab240::Generica,
                                      [](const retorno::DetalheRetorno&, retorno::LinhaRetorno&) {});
    }();
    return linhas;
}

// The built rows posted into the result dataset, as the reader posts them.
void BM_ReturnPost(benchmark::State& state) {
    TelaRetornoBench t;
    const auto& linhas = linhasRetornoBench();
    ui::ScriptedDialogs caixas;  // a warning would not wait for a click
    for (auto _ : state) {
        retorno::EsvaziaRetorno(t.tela);
        retorno::PostaLinhas(t.tela, linhas, retorno::VarianteCnab240::Generica, {"00", "BD"});
        if (t.tela.Q_Retorno().RecordCount() != kDetalhesRetorno) state.SkipWithError("rows missing");
    }
    if (!caixas.messages().empty()) state.SkipWithError("the reading warned");
}
BENCHMARK(BM_ReturnPost)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline: the same rows, as text, copied into a table of the result's columns with COPY in
// one transaction (plain libpq).
void BM_ReturnPostBare(benchmark::State& state) {
    static PGconn* c = PQconnectdb(orbek::test::connectionString().c_str());
    static const std::string dados = [] {
        std::string d;
        for (const retorno::LinhaRetorno& r : linhasRetornoBench()) {
            // Numbers with a decimal point, texts as they are, null as \N.
            const auto texto = [](const db::Value& v) {
                if (v.isNull()) return std::string("\\N");
                if (v.kind() != db::Value::Kind::Float && v.kind() != db::Value::Kind::Int) return v.toString();
                char buf[32];
                const auto fim = std::to_chars(buf, buf + sizeof buf, v.toDouble()).ptr;
                return std::string(buf, fim);
            };
            d += std::to_string(r.Id) + "\t" + texto(r.Banco) + "\t" + texto(r.ContaCorrente) + "\t" +
                 texto(r.ValorDocumento) + "\t" + texto(r.ValorPagamento) + "\t" + texto(r.TipoDocumento) + "\t" +
                 texto(r.FormaPagamento) + "\t" + texto(r.CodigoBanco) + "\t" +
                 std::to_string(r.IdTituloPagarModalidade) + "\t0\t" + std::to_string(r.Agendamento) + "\t" +
                 (r.DataVencimento.isNull() ? std::string("\\N") : r.DataVencimento.toDateTime().toIso()) + "\t" +
                 (r.DataPagamento.isNull() ? std::string("\\N") : r.DataPagamento.toDateTime().toIso()) + "\t" +
                 (r.ComSituacao ? r.Situacao : std::string("\\N")) + "\t\\N\t" + texto(r.Fornecedor) + "\t" +
                 texto(r.Agencia) + "\t" + texto(r.DigitoAgencia) + "\t" + texto(r.DigitoContaCorrente) + "\t" +
                 r.NumeroPagamento + "\t" + r.Ocorrencias[0] + "\t" + r.Ocorrencias[1] + "\t" + r.Ocorrencias[2] +
                 "\t" + r.Ocorrencias[3] + "\t" + r.Ocorrencias[4] + "\t" + r.NumeroTitulo + "\t" + r.CampoTotal +
                 "\t" + r.Tipo + "\n";
        }
        return d;
    }();
    const auto executa = [&](const char* sql) {
        PGresult* r = PQexec(c, sql);
        const auto st = PQresultStatus(r);
        PQclear(r);
        return st == PGRES_COMMAND_OK || st == PGRES_COPY_IN;
    };
    if (!executa("create temp table if not exists retorno_bench (id double precision, banco double precision, "
                 "conta_corrente double precision, valor_documento double precision, valor_pagamento double precision, "
                 "tipo_documento double precision, forma_pagamento double precision, codigo_banco double precision, "
                 "id_titulo_pagar_modalidade double precision, processar double precision, agendamento double precision, "
                 "data_vencimento timestamp(0), data_pagamento timestamp(0), situacao varchar(26), cgc varchar(26), "
                 "fornecedor varchar(26), agencia varchar(26), digito_agencia varchar(26), "
                 "digito_conta_corrente varchar(26), numero_pagamento varchar(26), ir1 varchar(26), ir2 varchar(26), "
                 "ir3 varchar(26), ir4 varchar(26), ir5 varchar(26), numero_titulo varchar(26), campo_total varchar(51), "
                 "tipo varchar(1))")) {
        state.SkipWithError(PQerrorMessage(c));
        return;
    }
    for (auto _ : state) {
        bool ok = executa("begin") && executa("truncate retorno_bench") && executa("copy retorno_bench from stdin");
        ok = ok && PQputCopyData(c, dados.data(), static_cast<int>(dados.size())) == 1 && PQputCopyEnd(c, nullptr) == 1;
        std::string erro;
        if (PGresult* r = PQgetResult(c)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) erro = PQresultErrorMessage(r);
            PQclear(r);
        }
        while (PGresult* r = PQgetResult(c)) PQclear(r);
        if (!ok && erro.empty()) erro = PQerrorMessage(c);
        if (!executa("commit") && erro.empty()) erro = PQerrorMessage(c);
        if (!ok || !erro.empty()) state.SkipWithError(erro.empty() ? "COPY failed" : erro.c_str());
    }
}
BENCHMARK(BM_ReturnPostBare)->Unit(benchmark::kMillisecond)->Iterations(5);

const int kTitulosRemessa = orbek::bench::linhas(100000);

// The rows of a PAGFOR run as the screen holds them: the server rows of a query over a table of
// the scenario's columns (a text as varchar, a number as numeric, a date as timestamp), the item
// table's first row the scenario's title and each further row a copy with its own key and amount.
std::unique_ptr<db::Query> consultaPagfor(const std::string& tabela, const cenario240::Colunas240& colunas,
                                          int linhas = 1) {
    db::Database& base = baseRetorno();
    std::string cria = "create table " + tabela + " (ordem integer", insere = "insert into " + tabela + " values (0",
                copia = "insert into " + tabela + " select g", lista;
    std::vector<db::Value> valores;
    for (const auto& [nome, v] : colunas) {
        const char* tipo = v.kind() == db::Value::Kind::Float      ? "numeric"
                           : v.kind() == db::Value::Kind::Int      ? "bigint"
                           : v.kind() == db::Value::Kind::DateTime ? "timestamp(0)"
                                                                   : "varchar";
        cria += ", " + nome + " " + tipo;
        valores.push_back(v);
        insere += ", $" + std::to_string(valores.size()) + "::" + tipo;
        copia += nome == "SEQUENCIAL_ITEM_PAGAMENTO" ? ", 1000000 + g"
                 : nome == "VALOR_BRUTO"             ? ", 10.0 + (g % 997) * 0.01"
                                                     : ", " + nome;
        lista += (lista.empty() ? "" : ", ") + nome;
    }
    base.execute(cria + ")");
    base.execute(insere + ")", valores);
    if (linhas > 1)
        base.execute(copia + " from " + tabela + " cross join generate_series(1, " + std::to_string(linhas - 1) +
                     ") g where ordem = 0");
    auto q = std::make_unique<db::Query>(base);
    q->SQL().setText("select " + lista + " from " + tabela + " order by ordem");
    q->Open();
    return q;
}

struct LotePagforBench {
    LotePagforBench() {
        cenariopagfor::CenarioPagfor c;
        pag = consultaPagfor("pagfor_bench_pagamento", c.pagamento);
        par = consultaPagfor("pagfor_bench_parametro", c.parametro);
        arq = consultaPagfor("pagfor_bench_itens", c.titulo, kTitulosRemessa);
        total = 0;
        for (arq->First(); !arq->Eof(); arq->Next()) total += arq->FieldByName("VALOR_BRUTO").asFloat();
        arq->First();
    }
    std::unique_ptr<db::Query> pag, par, arq;
    double total = 0;
    db::DateTime agora = db::DateTime::fromParts(2026, 3, 15, 14, 5, 9);
};

void BM_RemittanceRecords(benchmark::State& state) {
    static LotePagforBench lote;
    const auto caminho = std::filesystem::temp_directory_path() / ("bench_pagfor_" + std::to_string(::getpid()) + ".rem");
    const bench::PeakMemory pico("remittance_records");  // the batch's rows are the fixture's, not counted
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
const bench::Figuras figurasPrometidasBanking{"return_records", "return_records_statements", "return_parse_records",
    "return_post_vs_bare", "remittance_records", "remittance_records_vs_write", "return_records_peak_kb",
    "remittance_records_peak_kb"};

} // namespace

void orbek::bench::reportFigures() {
    const double ns = nanosPerIteration("BM_ReturnRecords/iterations:5");
    if (ns > 0) rate("return_records", kDetalhesRetorno / (ns * 1e-9), "records/s");
    rate("return_records_statements", static_cast<double>(gComandosRetorno), "statements");
    const double nsParse = nanosPerIteration("BM_ReturnParse/iterations:5");
    if (nsParse > 0) rate("return_parse_records", kDetalhesRetorno / (nsParse * 1e-9), "records/s");
    const double nsPost = nanosPerIteration("BM_ReturnPost/iterations:5");
    const double nsBare = nanosPerIteration("BM_ReturnPostBare/iterations:5");
    if (nsPost > 0 && nsBare > 0) ratio("return_post_vs_bare", nsPost / nsBare);
    std::filesystem::remove(arquivoRetornoBench());
    const double nsRemessa = nanosPerIteration("BM_RemittanceRecords/iterations:5");
    if (nsRemessa > 0) rate("remittance_records", (kTitulosRemessa + 2) / (nsRemessa * 1e-9), "records/s");
    const double nsBase = nanosPerIteration("BM_RemittanceBaseline/iterations:5");
    if (nsRemessa > 0 && nsBase > 0) ratio("remittance_records_vs_write", nsRemessa / nsBase);
    // Goal: at most 1 kB per record above what the process held before the reading or the writing.
    reportPeak("return_records");
    reportPeak("remittance_records");
}
