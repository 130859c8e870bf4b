#pragma once
// Loopback HTTP(S) servers that tests start in place of outside services, and a throw-away
// certificate authority for the TLS cases.
//
//   orbek::test::LoopbackServer server;                 // http://127.0.0.1:<port>
//   server.reply({200, R"({"status":"OK","message":""})"});
//   ... code under test posts to server.url("/api/x") ...
//   auto seen = server.requests();                       // method, path, headers, body
//
//   orbek::test::TestCertificateAuthority ca;            // new CA, PEM in a temporary folder
//   orbek::test::LoopbackServer tls(ca.issue());         // https://localhost:<port>
//   settings.caBundleFile = ca.caFile();                 // the client trusts only this CA
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orbek::test {

// A certificate with its private key, as PEM files.
struct TlsIdentity {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};

// A certificate authority made at run time (EC P-256, one day of validity), kept in a temporary
// folder that is removed with the object.
class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(const std::string& commonName = "ORBEK Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // PEM file of the CA's certificate, the trust anchor to give the client.
    const std::filesystem::path& caFile() const { return caFile_; }

    // A server certificate signed by this CA for the given DNS names and IP addresses.
    TlsIdentity issue(const std::vector<std::string>& dnsNames = {"localhost"},
                      const std::vector<std::string>& ipAddresses = {"127.0.0.1"});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path dir_;
    std::filesystem::path caFile_;
    int issued_ = 0;
};

// One scripted answer.
struct ScriptedReply {
    ScriptedReply(int status = 200, std::string body = {}, std::string contentType = "application/json",
                  std::vector<std::pair<std::string, std::string>> headers = {},
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : status(status), body(std::move(body)), contentType(std::move(contentType)),
          headers(std::move(headers)), delay(delay) {}

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Waits this long before answering (cut short when the server stops), for time-out tests.
    std::chrono::milliseconds delay{0};
};

struct RecordedRequest {
    std::string method;
    std::string path;   // without the query, percent-encoding decoded
    std::string target; // as sent: path and query, percent-encoding kept
    std::map<std::string, std::string> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name (case-insensitive), or empty.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

class LoopbackServer {
public:
    LoopbackServer();                               // plain HTTP on 127.0.0.1
    explicit LoopbackServer(const TlsIdentity& tls);  // HTTPS on 127.0.0.1
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" or "https://localhost:<port>" (the name the issued certificate holds).
    std::string baseUrl() const;
    std::string url(const std::string& path) const { return baseUrl() + path; }

    // Answers, in this order of precedence: the queued ones (each used once), the one set for the
    // method and path, the default (200 with an empty body unless set).
    void reply(ScriptedReply reply);
    void replyTo(const std::string& method, const std::string& path, ScriptedReply reply);
    void enqueue(ScriptedReply reply);
    // Answers computed from the request, before all the others; none falls through to them.
    void respondWith(std::function<std::optional<ScriptedReply>(const RecordedRequest&)> responder);
    // One more computed answer, asked after those added before it (the first that answers wins):
    // several simulated services on one address, each answering its own paths.
    void addResponder(std::function<std::optional<ScriptedReply>(const RecordedRequest&)> responder);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    void clearRequests();

    // Stops listening now (also done by the destructor); pending delays are cut short.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A port on 127.0.0.1 where nothing listens (bound and released at once), for refused connections.
int closedLoopbackPort();

}  // namespace orbek::test
