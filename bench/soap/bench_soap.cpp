// Speed of the SOAP contracts: an NF-e note with every member set, its parties complete and 200
// products, written as XML and read back into a contract, against pugixml alone parsing and
// printing the same bytes.
#include "bench/support/bench.h"
#include "soap/modules.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

using namespace orbek::net::soap;

constexpr int kProdutos = 200;

// Sets every member of c; contracts and arrays of contracts are filled down to Profundidade levels
// (one entry per array, kProdutos for the note's products) and set empty below.
void preenche(Contract& c, int Profundidade) {
    for (const MemberDesc& m : c.type().members) {
        switch (m.type.kind) {
            case Kind::Text: c.set(m.name, "Texto de " + m.name); break;
            case Kind::Int32: c.set(m.name, Value(std::int32_t{12345})); break;
            case Kind::Int64: c.set(m.name, Value(std::int64_t{1234567890123})); break;
            case Kind::Double: c.set(m.name, Value(1234.5)); break;
            case Kind::Bool: c.set(m.name, Value(true)); break;
            case Kind::Enumeration:
                c.set(m.name, Value(EnumValue{static_cast<int>(m.type.enumeration->values.size() > 1)}));
                break;
            case Kind::Decimal: c.set(m.name, Value(Decimal{"98765.4321"})); break;
            case Kind::DateTime: c.set(m.name, Value(DateTime{"2026-12-19T10:20:30"})); break;
            case Kind::Contract: {
                auto filho = std::make_unique<Contract>(*m.type.contract);
                if (Profundidade > 0) preenche(*filho, Profundidade - 1);
                c.set(m.name, Value(std::move(filho)));
                break;
            }
            case Kind::Array: {
                const ArrayDesc& a = *m.type.array;
                Array itens;
                if (a.item.kind == Kind::Contract) {
                    // The note's products: every member of each set, the contracts they hold empty.
                    const bool produtos = m.name == "Produtos" && c.type().name == "NotaFiscal4";
                    const int n = produtos ? kProdutos : 1;
                    if (Profundidade > 0)
                        for (int i = 0; i < n; ++i) {
                            auto item = std::make_unique<Contract>(*a.item.contract);
                            preenche(*item, produtos ? 1 : Profundidade - 1);
                            itens.emplace_back(std::move(item));
                        }
                } else if (a.item.kind == Kind::Text) {
                    itens.emplace_back("11111111000191");
                    itens.emplace_back("22222222000191");
                }
                c.set(m.name, Value(std::move(itens)));
                break;
            }
            case Kind::Any:
            case Kind::Bytes: break;
        }
    }
}

const Contract& nota() {
    static const std::unique_ptr<Contract> n = [] {
        auto c = std::make_unique<Contract>(*orbek::soap::moduloNFe().type("NotaFiscal4"));
        preenche(*c, 3);
        return c;
    }();
    return *n;
}

std::string escreve(const Contract& c) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child(c.type().xmlName.c_str());
    const XmlOptions o;
    e.append_attribute("xmlns") = o.namespaces.uri(c.type().ns).c_str();
    writeContract(e, c, o);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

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
