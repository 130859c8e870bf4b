#pragma once
// A contract written as the element of its XML name in its own namespace, without declaration:
// what the SOAP tests compare with their expected text.
#include <sstream>
#include <string>

#include "platform/net/soap_contract.h"

namespace orbek::test {

inline std::string xmlDoContrato(const net::soap::Contract& c, const net::soap::XmlOptions& options = {}) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child(c.type().xmlName.c_str());
    e.append_attribute("xmlns") = options.namespaces.uri(c.type().ns).c_str();
    net::soap::writeContract(e, c, options);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Sets every member of c: texts, numbers, decimals, dates, the second value of an enumeration (the
// first when it has one), contracts and arrays of contracts filled down to Profundidade levels and
// set empty below (one entry in an array of contracts), two texts in an array of texts, ints 1
// and 2 in an array of ints.
inline void preencheContrato(net::soap::Contract& c, int Profundidade) {
    using namespace net::soap;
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
                if (Profundidade > 0) preencheContrato(*filho, Profundidade - 1);
                c.set(m.name, Value(std::move(filho)));
                break;
            }
            case Kind::Array: {
                const ArrayDesc& a = *m.type.array;
                Array itens;
                if (a.item.kind == Kind::Contract) {
                    if (Profundidade > 0) {
                        auto item = std::make_unique<Contract>(*a.item.contract);
                        preencheContrato(*item, Profundidade - 1);
                        itens.emplace_back(std::move(item));
                    }
                } else if (a.item.kind == Kind::Text) {
                    itens.emplace_back("11111111000191");
                    itens.emplace_back("22222222000191");
                } else if (a.item.kind == Kind::Int32) {
                    itens.emplace_back(std::int32_t{1});
                    itens.emplace_back(std::int32_t{2});
                }
                c.set(m.name, Value(std::move(itens)));
                break;
            }
            case Kind::Any:
            case Kind::Bytes: break;
        }
    }
}

}  // namespace orbek::test
