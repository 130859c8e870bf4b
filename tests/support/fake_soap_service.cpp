#include "tests/support/fake_soap_service.h"

#include <stdexcept>

namespace orbek::test {

namespace {

// UTF-8 to ISO-8859-1; a character outside Latin-1 has no place in a Latin-1 script.
std::string latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            throw std::invalid_argument("fake SOAP service: text outside ISO-8859-1");
        }
    }
    return out;
}

std::string unquoted(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

FakeSoapService::FakeSoapService() { install(); }

FakeSoapService::FakeSoapService(const TlsIdentity& tls) : server_(tls) { install(); }

void FakeSoapService::install() {
    server_.respondWith([this](const RecordedRequest& request) -> std::optional<ScriptedReply> {
        const std::string action = unquoted(request.header("SOAPAction"));
        std::lock_guard lock(mutex_);
        for (auto it = scripts_.rbegin(); it != scripts_.rend(); ++it)
            if (it->first == action) return it->second;
        return ScriptedReply(500,
                             envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>Ação sem roteiro: " +
                                      action + "</faultstring></s:Fault>"),
                             "text/xml; charset=utf-8");
    });
}

std::string FakeSoapService::envelope(const std::string& payloadXml, const std::string& charset) {
    return "<?xml version=\"1.0\" encoding=\"" + charset +
           "\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + payloadXml +
           "</s:Body></s:Envelope>";
}

void FakeSoapService::answer(const std::string& action, const std::string& payloadXml, const std::string& charset) {
    std::string body = envelope(payloadXml, charset);
    if (charset == "iso-8859-1") body = latin1(body);
    else if (charset != "utf-8") throw std::invalid_argument("fake SOAP service: charset " + charset);
    answerRaw(action, ScriptedReply(200, body, "text/xml; charset=" + charset));
}

void FakeSoapService::fault(const std::string& action, const std::string& faultCode, const std::string& faultString) {
    answerRaw(action, ScriptedReply(500,
                                    envelope("<s:Fault><faultcode>" + faultCode + "</faultcode><faultstring>" +
                                             faultString + "</faultstring></s:Fault>"),
                                    "text/xml; charset=utf-8"));
}

void FakeSoapService::answerRaw(const std::string& action, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    scripts_.emplace_back(action, std::move(reply));
}

}  // namespace orbek::test
