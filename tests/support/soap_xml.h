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

}  // namespace orbek::test
