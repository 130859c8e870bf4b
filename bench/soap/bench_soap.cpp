// Speed of the SOAP contracts: an NF-e note with every member set, its parties complete and 200
// products, written as XML and read back into a contract, against pugixml alone parsing and
// printing the same bytes.
#include "bench/support/bench.h"
#include "soap/modules.h"
#include "tests/support/soap_xml.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace orbek::net::soap;

constexpr int kProdutos = 200;

const Contract& nota() {
    static const std::unique_ptr<Contract> n = [] {
        auto c = std::make_unique<Contract>(*orbek::soap::moduloNFe().type("NotaFiscal4"));
        orbek::test::preencheContrato(*c, 3);  // one entry in every array
        // The note's products: kProdutos entries, each with every member set, the contracts they
        // hold empty.
        const TypeDesc& produto = *orbek::soap::moduloNFe().array("ArrayOfProduto")->item.contract;
        Array produtos;
        for (int i = 0; i < kProdutos; ++i) {
            auto p = std::make_unique<Contract>(produto);
            orbek::test::preencheContrato(*p, 1);
            produtos.emplace_back(std::move(p));
        }
        c->set("Produtos", Value(std::move(produtos)));
        return c;
    }();
    return *n;
}

std::string escreve(const Contract& c) { return orbek::test::xmlDoContrato(c); }

const std::string& texto() {
    static const std::string t = escreve(nota());
    return t;
}

// Written and read back into a new contract.
void BM_SoapRoundtrip(benchmark::State& state) {
    const TypeDesc& tipo = nota().type();
    for (auto _ : state) {
        const std::string xml = escreve(nota());
        pugi::xml_document doc;
        doc.load_buffer(xml.data(), xml.size());
        auto lida = readContract(doc.document_element(), tipo, {});
        benchmark::DoNotOptimize(lida);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(texto().size()));
}
BENCHMARK(BM_SoapRoundtrip)->Unit(benchmark::kMillisecond);

// pugixml alone: the same bytes parsed and printed.
void BM_PugixmlParsePrint(benchmark::State& state) {
    const std::string& xml = texto();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(xml.data(), xml.size());
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PugixmlParsePrint)->Unit(benchmark::kMillisecond);

const orbek::bench::Figuras figurasSoap{"soap_roundtrip", "soap_roundtrip_vs_xml", "soap_roundtrip_kb"};

}  // namespace

void orbek::bench::reportFigures() {
    const double ida = nanosPerIteration("BM_SoapRoundtrip");
    const double xml = nanosPerIteration("BM_PugixmlParsePrint");
    rate("soap_roundtrip", ida > 0 ? 1e9 / ida : 0, "documents/s");
    ratio("soap_roundtrip_vs_xml", xml > 0 ? ida / xml : 0);
    rate("soap_roundtrip_kb", static_cast<double>(texto().size()) / 1024.0, "KB per document");
}
