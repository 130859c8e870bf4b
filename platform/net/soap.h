#pragma once
// SOAP envelopes (1.1 and 1.2) built and read with pugixml, and their exchange over HttpClient.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/net/http_client.h"

namespace orbek::net {

enum class SoapVersion { Soap11, Soap12 };

// The deepest nesting of elements an outside XML answer may have: the walks over a tree keep a
// call stack per level, so a deeper answer is refused when it is read.
inline constexpr std::size_t kMaxXmlDepth = 256;

// The deepest nesting of nodes under node (0 for a node without children), found without recursion.
std::size_t xmlDepth(const pugi::xml_node& node);

struct SoapFault {
    std::string code;     // faultcode (1.1) or Code/Value (1.2)
    std::string message;  // faultstring (1.1) or Reason/Text (1.2)
    std::string detail;   // text of the detail element, if any
};

class SoapEnvelope {
public:
    // A new envelope with an empty body.
    explicit SoapEnvelope(SoapVersion version = SoapVersion::Soap11);

    // Reads an envelope of either version (any namespace prefix). Throws net::Error (BadReply)
    // when the text is not XML, holds a document type declaration (no DTD or external entity is
    // ever loaded), holds a character XML does not allow (a control code other than tab, line feed
    // and carriage return, written or as a reference, U+FFFE, U+FFFF) or bytes that are not text
    // of its encoding, nests elements deeper than kMaxXmlDepth, or holds no SOAP envelope with a
    // body.
    // A reply without an XML declaration is read in the charset its Content-Type names (UTF-8 or
    // ISO-8859-1); with one, the declaration rules (UTF-8, ISO-8859-1, or UTF-16/32 by its mark).
    static SoapEnvelope parse(std::string_view xml, std::string_view contentType = {});

    SoapVersion version() const { return version_; }
    pugi::xml_node body() const { return body_; }
    pugi::xml_node header();  // created on first use, before the body

    // First element child of the body, the operation or its answer.
    pugi::xml_node payload() const { return body_.first_child(); }
    std::optional<SoapFault> fault() const;

    // UTF-8 text with the XML declaration, unindented; a carriage return in a text is written as a
    // reference, so a reader takes it back as itself (not as a line feed).
    std::string toString() const;

    // The same text in ISO-8859-1 (its declaration naming it), for a service that reads only that
    // charset. A character outside Latin-1 raises std::invalid_argument naming it; nothing is sent.
    std::string toLatin1String() const;

    // MIME type of the version's messages.
    std::string contentType() const;

private:
    SoapVersion version_;
    std::unique_ptr<pugi::xml_document> doc_;  // on the heap: nodes stay valid when moved
    pugi::xml_node envelope_;
    pugi::xml_node body_;
};

// Local name of an element ("ns:Name" -> "Name").
std::string_view localName(const pugi::xml_node& node);
// Namespace URI of the element's prefix (or of its default namespace), looked up through its ancestors.
std::string namespaceOf(const pugi::xml_node& node);
// First child element with that local name, whatever its prefix.
pugi::xml_node childByLocalName(const pugi::xml_node& node, std::string_view name);
// The character data of an element: its text and CDATA children joined, in order (a comment or
// processing instruction between them is no part of it and splits nothing).
std::string elementText(const pugi::xml_node& node);

// The XML text of a node as it goes to a peer: pugixml's raw form with each carriage return of a
// text written as a reference, which a reader keeps (a written one reads as a line feed).
std::string xmlText(const pugi::xml_node& node);

// Posts the envelope with the version's headers (SOAPAction for 1.1, action parameter for 1.2)
// and returns the HTTP answer as received; a fault comes with status 500 and a fault envelope.
// A body carrying credentials (passwords, keys) goes by the same transport rule as HTTP Basic.
Response postSoap(const HttpClient& client, const std::string& url, const std::string& action,
                  const SoapEnvelope& envelope, const std::optional<BasicAuth>& auth = std::nullopt,
                  const Headers& extraHeaders = {}, bool bodyCarriesCredentials = false);

// The same exchange with the envelope written in ISO-8859-1 and "charset=ISO-8859-1" in its
// content type (toLatin1String: a character outside Latin-1 is refused before anything is sent).
Response postSoapLatin1(const HttpClient& client, const std::string& url, const std::string& action,
                        const SoapEnvelope& envelope, const Headers& extraHeaders = {},
                        bool bodyCarriesCredentials = false);

}  // namespace orbek::net
