// Barcode plus digitable line of filled titles of several banks, the collection files of bank 341
// (remittance written, simulated return read back), printed boletos written to a PDF file, on one
// core; and the production run of 200 titles against the demo database.
#include "bench/support/bench.h"
#include "boleto/bo_layouts.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_pdf.h"
#include "boleto/bo_producao.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/output.h"
#include "tests/support/bo_simulador_banco.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <filesystem>
#include <functional>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<orbek::TboTitulo>> titulosPreenchidos()
{
    std::vector<std::unique_ptr<orbek::TboTitulo>> ts;
    int n = 0;
    // Every layout: the standard one, 104's, 021's and 399's without registration (the last title).
    for (const char* banco : {"001", "341", "237", "104", "756", "707", "021", "033", "748", "399", "422", "745", "399"}) {
        auto t = std::make_unique<orbek::TboTitulo>();
        auto& conta = t->Cedente.ContaBancaria;
        conta.Banco.SetCodigo(banco);
        conta.CodigoAgencia = "0057";
        conta.DigitoAgencia = "1";
        conta.NumeroConta = "1234567";
        conta.DigitoConta = "8";
        conta.PostoAgencia = "02";
        t->Cedente.CodigoCedente = "123456";
        t->Cedente.DigitoCodigoCedente = "7";
        t->Cedente.CodigoConvenio = "123456";
        t->NossoNumero = std::to_string(1000000 + 7919 * ++n);  // seven digits fit every bank
        t->Carteira = "09";
        t->Parcela = "001";
        t->DataVencimento = QDateTime(QDate(2025, 3, 10).addDays(n), QTime(0, 0));
        t->ValorDocumento = 1234.56 * n;
        ts.push_back(std::move(t));
    }
    ts.back()->CobrancaRegistrada = 0;
    return ts;
}

// One thread: the figure is pairs per second of one core.
void BM_BarcodeLine(benchmark::State& state)
{
    auto ts = titulosPreenchidos();
    std::size_t i = 0;
    for (auto _ : state) {
        orbek::TboTitulo& t = *ts[i++ % ts.size()];
        const orbek::TboCodigoBarras cb = t.CodigoBarra();
        const std::string linha = cb.LinhaDigitavel();
        benchmark::DoNotOptimize(linha.data());
        benchmark::DoNotOptimize(cb.Codigo.data());
    }
}
BENCHMARK(BM_BarcodeLine);

const int kTitulosRemessa = orbek::bench::linhas(100000);

// 100,000 titles of bank 341 written by GerarRemessa, and the bank's return read by LerRetorno
// title by title, as the receivables apply it (the simulated bank's own work is not timed). The
// titles to write take some 400 MB; the process keeps the memory it frees and one untimed round
// maps it, so the figure is the files' work and not the first touch of fresh pages (which on a
// loaded virtual machine alone takes seconds).
void BM_RemessaRetorno341(benchmark::State& state)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    QTemporaryDir dir;
    const std::string remessa = (dir.path() + QStringLiteral("/CB341.REM")).toStdString();
    const std::string retorno = (dir.path() + QStringLiteral("/CB341.RET")).toStdString();
    orbek::TboCobranca cobranca;
    cobranca.NomeArquivo = remessa;
    cobranca.DataArquivo = QDateTime(QDate(2025, 2, 21), QTime(9, 30));
    for (int n = 1; n <= kTitulosRemessa; ++n) {
        orbek::TboTitulo t;
        auto& conta = t.Cedente.ContaBancaria;
        conta.Banco.SetCodigo("341");
        conta.CodigoAgencia = "0057";
        conta.NumeroConta = "12345";
        conta.DigitoConta = "8";
        t.Cedente.TipoInscricao = orbek::TTipoInscricao::tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = "12345678000190";
        t.Cedente.Nome = "Frigorífico Modelo Ltda";
        t.NossoNumero = std::to_string(10000000 + n);
        t.SeuNumero = "NF" + std::to_string(n);
        t.NumeroDocumento = std::to_string(n);
        t.Carteira = "109";
        t.DataDocumento = QDateTime(QDate(2025, 2, 20), QTime(0, 0));
        t.DataVencimento = QDateTime(QDate(2025, 3, 10).addDays(n % 90), QTime(0, 0));
        t.ValorDocumento = 100.0 + n * 0.37;
        t.Sacado.TipoInscricao = orbek::TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = "12345678901";
        t.Sacado.Nome = "João da Conceição " + std::to_string(n);
        t.Sacado.Endereco.Rua = "Rua das Flores";
        t.Sacado.Endereco.Numero = std::to_string(n % 1000);
        t.Sacado.Endereco.Bairro = "Centro";
        t.Sacado.Endereco.Cidade = "São Paulo";
        t.Sacado.Endereco.Estado = "SP";
        t.Sacado.Endereco.CEP = "01310100";
        cobranca.Titulos.Add(t);
    }
    // The return read as the receivables apply it: each title handed on as it is read.
    int lidos = 0;
    const std::function<void(const orbek::TboTitulo&)> conta = [&lidos](const orbek::TboTitulo& t) {
        benchmark::DoNotOptimize(t.NossoNumero.data());
        ++lidos;
    };
    auto rodada = [&] {
        orbek::TboCobranca lida;
        lida.NomeArquivo = retorno;
        lidos = 0;
        return cobranca.GerarRemessa() && (orbek::test::SimularRetornoCobranca(remessa, retorno), lida.LerRetorno(conta));
    };
    bool primeira = false;
    {
        // The untimed round is also where the memory of the two files is measured: the titles
        // to write are already held; the reading holds the return's lines and one title.
        const orbek::bench::PeakMemory pico("remessa_records");
        primeira = rodada();
    }
    if (!primeira)
        state.SkipWithError("primeira rodada falhou");
    for (auto _ : state) {
        if (!cobranca.GerarRemessa())
            state.SkipWithError("remessa não gerada");
        state.PauseTiming();
        orbek::test::SimularRetornoCobranca(remessa, retorno);
        orbek::TboCobranca lida;
        lida.NomeArquivo = retorno;
        lidos = 0;
        state.ResumeTiming();
        if (!lida.LerRetorno(conta) || lidos != kTitulosRemessa)
            state.SkipWithError("retorno incompleto");
    }
}
BENCHMARK(BM_RemessaRetorno341)->Unit(benchmark::kMillisecond)->Iterations(3);

const int kBoletosPdf = orbek::bench::linhas(2000);
const int kBoletosPorArquivo = orbek::bench::linhas(500);

void aplicacaoGrafica()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char nome[] = "bench_boleto";
        static char* argv[] = {nome, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Never destroyed: at exit its font registry would outlive Qt's thread storage.
        new QGuiApplication(argc, argv);
    }
}

// 2,000 distinct titles of every layout, each with its own payer and document.
std::vector<std::unique_ptr<orbek::TboTitulo>> titulosImpressos(int n)
{
    auto modelos = titulosPreenchidos();
    std::vector<std::unique_ptr<orbek::TboTitulo>> ts;
    ts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto t = std::make_unique<orbek::TboTitulo>();
        t->Assign(*modelos[static_cast<std::size_t>(i) % modelos.size()]);
        t->NossoNumero = std::to_string(1000000 + i);
        t->NumeroDocumento = std::to_string(50000 + i);
        t->DataVencimento = QDateTime(QDate(2025, 3, 10).addDays(i % 120), QTime(0, 0));
        t->ValorDocumento = 100.0 + 0.37 * i;
        t->Sacado.Nome = "Pagador de Teste " + std::to_string(i);
        t->Cedente.Nome = "Frigorifico";
        t->Instrucoes = {"Não receber após o vencimento"};
        ts.push_back(std::move(t));
    }
    return ts;
}

double gBytesPorPagina = 0;
double gBytesPaginaSimples = 0;

// A plain reference page of the same title: its texts and its bars as bare PDF operators (one
// text object per text, one rectangle per bar), nothing shared, nothing compressed.
std::size_t bytesPaginaSimples(const orbek::report::Document& doc, const orbek::TboCodigoBarras& cb)
{
    std::size_t n = 120;  // the page object and its resources
    for (const QString& t : doc.pageTexts(0))
        n += static_cast<std::size_t>(t.toUtf8().size()) + 36;  // "BT /F1 7 Tf 123.4 567.8 Td (...) Tj ET"
    n += cb.Larguras().size() / 2 * 24;                       // "12.34 56.78 0.72 36.5 re f"
    return n;
}

// The titles filled into their layouts and all their pages written to one PDF by GerarPDF's writer:
// every page its own title, our number and barcode.
void BM_BoletoPdfUmArquivo(benchmark::State& state)
{
    aplicacaoGrafica();
    auto ts = titulosImpressos(kBoletosPdf);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("boletos.pdf"));
    for (auto _ : state) {
        orbek::TboEscritorPdf escritor(caminho, QStringLiteral("Boletos"));
        for (auto& t : ts)
            escritor.Adicionar(*orbek::LayoutPreenchido(*t)->generate());
        escritor.Terminar();
        benchmark::DoNotOptimize(escritor.Paginas());
    }
    gBytesPorPagina = static_cast<double>(std::filesystem::file_size(caminho.toStdString())) / kBoletosPdf;
    double simples = 0;
    for (auto& t : ts)
        simples += static_cast<double>(bytesPaginaSimples(*orbek::LayoutPreenchido(*t)->generate(), t->CodigoBarra()));
    gBytesPaginaSimples = simples / kBoletosPdf;
}
BENCHMARK(BM_BoletoPdfUmArquivo)->Unit(benchmark::kMillisecond)->Iterations(1);

// One PDF file per title through GerarPDF, as the collection screens write them.
void BM_BoletoPdfPorArquivo(benchmark::State& state)
{
    aplicacaoGrafica();
    auto ts = titulosImpressos(kBoletosPorArquivo);
    std::vector<std::string> linhas;
    for (auto _ : state) {
        for (auto& t : ts) {
            const std::string arquivo = t->GerarPDF("", "", linhas);
            std::filesystem::remove(arquivo);
        }
    }
}
BENCHMARK(BM_BoletoPdfPorArquivo)->Unit(benchmark::kMillisecond)->Iterations(1);

const int kTitulosRun = orbek::bench::linhas(200);

// The demo database with the run's titles: open collection titles of the demo's Itaú account
// (12504, its our-number range), client and species, approved, without our-number yet.
orbek::db::Database& baseRun()
{
    static std::unique_ptr<orbek::db::Database> d;
    if (!d) {
        d = std::make_unique<orbek::db::Database>();
        d->connect(orbek::test::connectionString());
        const long long k = orbek::bench::kChaveBench;
        d->execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                   " codigo_cliente, numero_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao,"
                   " data_vencimento, data_vencimento_original, valor, desconto, mora_diaria, multa, situacao_aprovacao,"
                   " codigo_indice) select " + std::to_string(k) + " + g, 1, 1, 12501, 'BR-' || g, 1254, 341, 12504,"
                   " date '2026-12-15', date '2027-01-20' + g % 60, date '2027-01-20' + g % 60, 100 + g * 1.37, 0, 0.03, 2,"
                   " 'A', 1 from generate_series(1, " + std::to_string(kTitulosRun) + ") g");
        d->execute("analyze orbek_fin.titulo_receber");
    }
    return *d;
}

// One run from the receivable screens over the titles: each boleto regenerated (our-number drawn
// once, kept afterwards), filled, written as a PDF and stored with its history row, then the run's
// files merged (the merged file's output is not timed: it would go to the viewer or the printer).
void BM_BoletoRun(benchmark::State& state)
{
    aplicacaoGrafica();
    orbek::db::Database& d = baseRun();
    std::vector<orbek::db::Value> titulos;
    for (int g = 1; g <= kTitulosRun; ++g)
        titulos.emplace_back(static_cast<double>(orbek::bench::kChaveBench + g));
    orbek::LimpaClausulaIn(10, d);
    orbek::InsereClausulaIn(10, titulos, d);
    for (auto _ : state) {
        orbek::TF_eDocImpressaoBoleto f(d);
        f.ImpressaoBoletoPelaTelaTituloReceber = true;
        int saidas = 0;
        f.SaidaArquivo = [&](const std::string&, bool) { return ++saidas > 0; };
        if (!f.GerarBoleto("M", "I", 0, QDate(2026, 12, 19), "", true, false, false) || saidas != 1)
            state.SkipWithError("run failed");
    }
    orbek::LimpaClausulaIn(10, d);
}
BENCHMARK(BM_BoletoRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// The figures this executable prints.
const orbek::bench::Figuras figurasPrometidasBoleto{"barcode_line", "remessa_records", "boleto_pdf_pages_one_file",
                                                    "boleto_pdf_pages_per_file", "boleto_pdf_page_bytes",
                                                    "boleto_pdf_bytes_per_page", "remessa_records_peak_kb",
                                                    "boleto_run_titles"};

} // namespace

void orbek::bench::reportFigures()
{
    const double ns = nanosPerIteration("BM_BarcodeLine");
    if (ns > 0)
        rate("barcode_line", 1e9 / ns, "pairs/s on one core");
    // Records written (header, details, trailer) plus records read.
    const double nsArquivos = nanosPerIteration("BM_RemessaRetorno341/iterations:3");
    if (nsArquivos > 0)
        rate("remessa_records", 2.0 * (kTitulosRemessa + 2) * 1e9 / nsArquivos, "records/s");
    reportPeak("remessa_records");
    const double nsPdf = nanosPerIteration("BM_BoletoPdfUmArquivo/iterations:1");
    if (nsPdf > 0)
        rate("boleto_pdf_pages_one_file", kBoletosPdf * 1e9 / nsPdf, "pages/s");
    if (gBytesPorPagina > 0) {
        rate("boleto_pdf_page_bytes", gBytesPorPagina, "bytes per page of the one file");
        ratio("boleto_pdf_bytes_per_page", gBytesPorPagina / gBytesPaginaSimples);
    }
    const double nsPorArquivo = nanosPerIteration("BM_BoletoPdfPorArquivo/iterations:1");
    if (nsPorArquivo > 0)
        rate("boleto_pdf_pages_per_file", kBoletosPorArquivo * 1e9 / nsPorArquivo, "pages/s");
    const double nsRun = nanosPerIteration("BM_BoletoRun/iterations:1");
    if (nsRun > 0)
        rate("boleto_run_titles", kTitulosRun * 1e9 / nsRun, "titles/s");
}
