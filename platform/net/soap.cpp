#include "platform/net/soap.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>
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
    std::string text = elementText(node);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The characters XML allows.
bool xmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// True when the bytes are UTF-8 (no overlong form, no surrogate) of characters XML allows.
bool xmlUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        std::size_t len = 1;
        char32_t code = c;
        if (c >= 0xC2 && c <= 0xDF) len = 2, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, code = c & 0x07;
        else if (c >= 0x80) return false;
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // The shortest form only, and no surrogate (xmlCharacter leaves them out).
        if ((len == 3 && code < 0x800) || (len == 4 && code < 0x10000) || !xmlCharacter(code)) return false;
        i += len;
    }
    return true;
}

// True when every character reference (&#N; or &#xH;) outside comments, CDATA sections and
// processing instructions names a character XML allows. The reader decodes references itself,
// and one to U+0000 would silently cut the text there. For a text in an encoding of one byte and
// more, whose attribute values hold no "<" (xmlTree).
bool xmlReferences(std::string_view xml) {
    for (std::size_t i = 0; i < xml.size();) {
        const std::string_view rest = xml.substr(i);
        std::string_view end;
        if (rest.starts_with("<!--")) end = "-->";
        else if (rest.starts_with("<![CDATA[")) end = "]]>";
        else if (rest.starts_with("<?")) end = "?>";
        if (!end.empty()) {
            const std::size_t e = xml.find(end, i + 2);
            if (e == std::string_view::npos) return true;
            i = e + end.size();
            continue;
        }
        if (!rest.starts_with("&#")) {
            ++i;
            continue;
        }
        std::size_t k = 2;
        const bool hex = k < rest.size() && rest[k] == 'x';
        if (hex) ++k;
        const std::size_t first = k;
        char32_t code = 0;
        for (; k < rest.size(); ++k) {
            const char c = rest[k];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(d), 0x110000);
        }
        // Not a well-formed reference: the reader keeps it as written.
        if (k > first && k < rest.size() && rest[k] == ';' && !xmlCharacter(code)) return false;
        i += k;
    }
    return true;
}

// Calls visit(node, depth) for root (depth 0) and every node under it, in document order, without
// recursion; stops at the first visit that answers false, and answers whether none did.
template <class Visit>
bool eachNode(const pugi::xml_node& root, Visit&& visit) {
    pugi::xml_node n = root;
    std::size_t depth = 0;
    for (;;) {
        if (!visit(n, depth)) return false;
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            ++depth;
            continue;
        }
        while (n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n == root) return true;
        n = n.next_sibling();
    }
}

// True when every name and text the reader kept holds only UTF-8 of characters XML allows, and no
// attribute value holds a "<" (XML forbids it; the reader would take it, and the reference scan
// of xmlReferences would take it for markup).
bool xmlTree(const pugi::xml_node& root) {
    return eachNode(root, [](const pugi::xml_node& node, std::size_t) {
        if (!xmlUtf8(node.name()) || !xmlUtf8(node.value())) return false;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            if (!xmlUtf8(a.name()) || !xmlUtf8(a.value()) || std::strchr(a.value(), '<')) return false;
        return true;
    });
}

// True when the text read in the encoding the reader took holds only characters XML allows: what
// the reader kept, and, for the encodings of one byte and more (all but UTF-16/32), every byte and
// every character reference as written.
bool xmlText(std::string_view xml, pugi::xml_encoding encoding, const pugi::xml_document& doc) {
    if (!xmlTree(doc)) return false;
    if (encoding == pugi::encoding_utf8) return xmlUtf8(xml) && xmlReferences(xml);
    if (encoding == pugi::encoding_latin1) {
        // Every byte is a character; the control codes are the ones XML leaves out.
        for (const char c : xml)
            if (!xmlCharacter(static_cast<unsigned char>(c))) return false;
        return xmlReferences(xml);
    }
    return true;
}

}  // namespace

std::size_t xmlDepth(const pugi::xml_node& node) {
    std::size_t deepest = 0;
    eachNode(node, [&](const pugi::xml_node&, std::size_t depth) {
        if (depth > deepest) deepest = depth;
        return true;
    });
    return deepest;
}

std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
    return text;
}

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
    if (xmlDepth(*result.doc_) > kMaxXmlDepth)
        throw Error(ErrorKind::BadReply, "Resposta SOAP com elementos aninhados em mais de " +
                                             std::to_string(kMaxXmlDepth) + " níveis, recusada.");
    if (!xmlText(xml, parsed.encoding, *result.doc_))
        throw Error(ErrorKind::BadReply,
                    "Resposta SOAP com caracteres que o XML não admite (códigos de controle) ou bytes que não são "
                    "texto da sua codificação (UTF-8 ou ISO-8859-1), recusada.");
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

std::string xmlText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // pugixml writes a carriage return of a text as it is, and every reader takes a written one
    // for a line feed: as a reference it stays a carriage return (attributes are escaped already;
    // a CDATA section keeps its bytes).
    const std::string xml = out.str();
    std::string text;
    text.reserve(xml.size());
    for (std::size_t i = 0; i < xml.size();) {
        if (xml.compare(i, 9, "<![CDATA[") == 0) {
            const std::size_t end = std::min(xml.find("]]>", i + 9), xml.size() - 3) + 3;
            text.append(xml, i, end - i);
            i = end;
        } else if (xml[i] == '\r') {
            text += "&#13;";
            ++i;
        } else {
            text += xml[i++];
        }
    }
    return text;
}

std::string SoapEnvelope::toString() const {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + xmlText(*doc_);
}

std::string SoapEnvelope::toLatin1String() const {
    const std::string utf8 = xmlText(*doc_);
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    text.reserve(text.size() + utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            text += static_cast<char>(c);
            ++i;
            continue;
        }
        // pugixml wrote valid UTF-8: a lead byte and its continuation bytes.
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned long cp = c & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        if (cp > 0xFF) {
            char codigo[24];  // room for any unsigned long, which the compiler cannot see is below 2^21
            std::snprintf(codigo, sizeof codigo, "U+%04lX", cp);
            throw std::invalid_argument("O caractere \"" + utf8.substr(i, n) + "\" (" + codigo +
                                        ") não existe em ISO-8859-1 e não pode ser enviado.");
        }
        text += static_cast<char>(cp);
        i += n;
    }
    return text;
}

std::string SoapEnvelope::contentType() const {
    return version_ == SoapVersion::Soap12 ? "application/soap+xml; charset=utf-8"
                                           : "text/xml; charset=utf-8";
}

namespace {

// A SOAP request with the version's headers: Content-Type (with the action for 1.2) or SOAPAction.
Request pedidoSoap(const std::string& url, const std::string& action, SoapVersion version, const std::string& tipo,
                   const Headers& extraHeaders, std::string body) {
    Request request;
    request.method = "POST";
    request.url = url;
    if (version == SoapVersion::Soap12) {
        request.headers.emplace_back("Content-Type", tipo + "; action=\"" + action + "\"");
    } else {
        request.headers.emplace_back("Content-Type", tipo);
        request.headers.emplace_back("SOAPAction", "\"" + action + "\"");
    }
    request.headers.insert(request.headers.end(), extraHeaders.begin(), extraHeaders.end());
    request.body = std::move(body);
    return request;
}

}  // namespace

Response postSoap(const HttpClient& client, const std::string& url, const std::string& action,
                  const SoapEnvelope& envelope, const std::optional<BasicAuth>& auth,
                  const Headers& extraHeaders, bool bodyCarriesCredentials) {
    Request request =
        pedidoSoap(url, action, envelope.version(), envelope.contentType(), extraHeaders, envelope.toString());
    request.basicAuth = auth;
    request.bodyCarriesCredentials = bodyCarriesCredentials;
    return client.send(request);
}

Response postSoapLatin1(const HttpClient& client, const std::string& url, const std::string& action,
                        const SoapEnvelope& envelope, const Headers& extraHeaders, bool bodyCarriesCredentials) {
    const std::string tipo =
        envelope.version() == SoapVersion::Soap12 ? "application/soap+xml; charset=ISO-8859-1" : "text/xml; charset=ISO-8859-1";
    Request request = pedidoSoap(url, action, envelope.version(), tipo, extraHeaders, envelope.toLatin1String());
    request.bodyCarriesCredentials = bodyCarriesCredentials;
    return client.send(request);
}

}  // namespace orbek::net
