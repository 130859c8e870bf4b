#include "platform/net/soap.h"

#include <cctype>
#include <sstream>

namespace orbek::net {

namespace {

constexpr const char* kSoap11Ns = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kSoap12Ns = "http://www.w3.org/2003/05/soap-envelope";

std::string prefixOf(const pugi::xml_node& node) {
    std::string_view name = node.name();
    auto colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon));
}

std::string trimmedText(const pugi::xml_node& node) {
    std::string text = node.text().get();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string namespaceOf(const pugi::xml_node& node) {
    const std::string prefix = prefixOf(node);
    const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (pugi::xml_node n = node; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    return {};
}

std::string_view localName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node childByLocalName(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && localName(child) == name) return child;
    return {};
}

SoapEnvelope::SoapEnvelope(SoapVersion version)
    : version_(version), doc_(std::make_unique<pugi::xml_document>()) {
    const bool v11 = version == SoapVersion::Soap11;
    const std::string prefix = v11 ? "soap" : "soap12";
    envelope_ = doc_->append_child((prefix + ":Envelope").c_str());
    envelope_.append_attribute(("xmlns:" + prefix).c_str()) = v11 ? kSoap11Ns : kSoap12Ns;
    envelope_.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    envelope_.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    body_ = envelope_.append_child((prefix + ":Body").c_str());
}

SoapEnvelope SoapEnvelope::parse(std::string_view xml, std::string_view contentType) {
    SoapEnvelope result;
    result.doc_->reset();
    pugi::xml_encoding encoding = pugi::encoding_auto;
    std::string type(contentType);
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool declared = xml.substr(0, 5) == "<?xml";
    if (!declared && (type.find("charset=iso-8859-1") != std::string::npos ||
                      type.find("charset=\"iso-8859-1\"") != std::string::npos ||
                      type.find("charset=latin1") != std::string::npos))
        encoding = pugi::encoding_latin1;
    const pugi::xml_parse_result parsed =
        result.doc_->load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, encoding);
    if (!parsed)
        throw Error(ErrorKind::BadReply,
                    std::string("Resposta SOAP não é um XML válido: ") + parsed.description() + ".");
    for (pugi::xml_node n = result.doc_->first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            throw Error(ErrorKind::BadReply, "Resposta SOAP com declaração de tipo de documento (DTD), recusada.");
    pugi::xml_node envelope = result.doc_->document_element();
    if (localName(envelope) != "Envelope")
        throw Error(ErrorKind::BadReply, "Resposta SOAP sem o elemento Envelope.");
    const std::string ns = namespaceOf(envelope);
    result.version_ = ns == kSoap12Ns ? SoapVersion::Soap12 : SoapVersion::Soap11;
    result.envelope_ = envelope;
    result.body_ = childByLocalName(envelope, "Body");
    if (!result.body_) throw Error(ErrorKind::BadReply, "Resposta SOAP sem o elemento Body.");
    return result;
}

pugi::xml_node SoapEnvelope::header() {
    if (pugi::xml_node existing = childByLocalName(envelope_, "Header")) return existing;
    return envelope_.insert_child_before((prefixOf(envelope_) + ":Header").c_str(), body_);
}

std::optional<SoapFault> SoapEnvelope::fault() const {
    pugi::xml_node f = childByLocalName(body_, "Fault");
    if (!f) return std::nullopt;
    SoapFault fault;
    if (version_ == SoapVersion::Soap12) {
        fault.code = trimmedText(childByLocalName(childByLocalName(f, "Code"), "Value"));
        fault.message = trimmedText(childByLocalName(childByLocalName(f, "Reason"), "Text"));
        fault.detail = trimmedText(childByLocalName(f, "Detail"));
    } else {
        fault.code = trimmedText(childByLocalName(f, "faultcode"));
        fault.message = trimmedText(childByLocalName(f, "faultstring"));
        fault.detail = trimmedText(childByLocalName(f, "detail"));
    }
    return fault;
}

std::string SoapEnvelope::toString() const {
    std::ostringstream out;
    doc_->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + out.str();
}

std::string SoapEnvelope::contentType() const {
    return version_ == SoapVersion::Soap12 ? "application/soap+xml; charset=utf-8"
                                           : "text/xml; charset=utf-8";
}

Response postSoap(const HttpClient& client, const std::string& url, const std::string& action,
                  const SoapEnvelope& envelope, const std::optional<BasicAuth>& auth,
                  const Headers& extraHeaders, bool bodyCarriesCredentials) {
    Request request;
    request.method = "POST";
    request.url = url;
    if (envelope.version() == SoapVersion::Soap12) {
        request.headers.emplace_back("Content-Type", envelope.contentType() + "; action=\"" + action + "\"");
    } else {
        request.headers.emplace_back("Content-Type", envelope.contentType());
        request.headers.emplace_back("SOAPAction", "\"" + action + "\"");
    }
    request.headers.insert(request.headers.end(), extraHeaders.begin(), extraHeaders.end());
    request.body = envelope.toString();
    request.basicAuth = auth;
    request.bodyCarriesCredentials = bodyCarriesCredentials;
    return client.send(request);
}

}  // namespace orbek::net
