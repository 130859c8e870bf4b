#pragma once
// The fake SOAP 1.1 service that every SOAP proxy test scripts: answers by SOAPAction, in the
// charset asked for, over HTTP or HTTPS (with a TestCertificateAuthority identity); every request
// is recorded. An action without a script gets a fault naming it.
//
//   orbek::test::FakeSoapService service;
//   service.answer("http://tempuri.org/INFe/Consulta", "<ConsultaResponse>...</ConsultaResponse>");
//   service.fault(action, "a:InternalServiceFault", "Nota inexistente");
//   ... client posts to service.endpoint() ...
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace orbek::test {

class FakeSoapService {
public:
    FakeSoapService();
    explicit FakeSoapService(const TlsIdentity& tls);

    std::string endpoint() const { return server_.url("/servico.svc"); }
    LoopbackServer& server() { return server_; }

    // The action's answer: an envelope whose body holds payloadXml (UTF-8 text), sent encoded in
    // charset ("utf-8" or "iso-8859-1"), with the declaration and Content-Type naming it.
    void answer(const std::string& action, const std::string& payloadXml, const std::string& charset = "utf-8");
    // The action's answer: status 500 with a fault envelope.
    void fault(const std::string& action, const std::string& faultCode, const std::string& faultString);
    // The action's answer exactly as given (status, body, delay).
    void answerRaw(const std::string& action, ScriptedReply reply);

    std::vector<RecordedRequest> requests() const { return server_.requests(); }

    // The envelope text of a body payload, as answer() sends it before encoding.
    static std::string envelope(const std::string& payloadXml, const std::string& charset = "utf-8");

private:
    void install();
    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, ScriptedReply>> scripts_;
};

}  // namespace orbek::test
