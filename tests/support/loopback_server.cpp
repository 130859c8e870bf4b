#include "tests/support/loopback_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace orbek::test {

// The deleters are named outside the anonymous namespace: the certificate authority's Impl holds
// pointers of these types, and a member of a type of internal linkage draws a warning when this
// file is compiled in a unity batch.
namespace loopback_tls {
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};
}  // namespace loopback_tls

namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("test certificate authority: " + what);
}

using KeyPtr = std::unique_ptr<EVP_PKEY, loopback_tls::KeyDeleter>;
using CertPtr = std::unique_ptr<X509, loopback_tls::CertDeleter>;

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) fail("cannot generate a key");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) fail("bad extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr newCertificate(const std::string& commonName, EVP_PKEY* subjectKey, X509* issuer) {
    CertPtr cert(X509_new());
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;  // positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ORBEK tests"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

void writePem(const std::filesystem::path& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f || !PEM_write_X509(f, cert)) fail("cannot write " + path.string());
    std::fclose(f);
}

void writePem(const std::filesystem::path& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f || !PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr)) fail("cannot write " + path.string());
    std::fclose(f);
}

}  // namespace

// ---- certificate authority ----

struct TestCertificateAuthority::Impl {
    KeyPtr key;
    CertPtr cert;
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName) : impl_(std::make_unique<Impl>()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbek-ca-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("cannot create a temporary folder");
    dir_ = pattern;
    impl_->key = newKey();
    impl_->cert = newCertificate(commonName, impl_->key.get(), nullptr);
    addExtension(impl_->cert.get(), impl_->cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(impl_->cert.get(), impl_->cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(impl_->cert.get(), impl_->cert.get(), NID_subject_key_identifier, "hash");
    if (!X509_sign(impl_->cert.get(), impl_->key.get(), EVP_sha256())) fail("cannot sign the CA");
    caFile_ = dir_ / "ca.pem";
    writePem(caFile_, impl_->cert.get());
}

TestCertificateAuthority::~TestCertificateAuthority() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

TlsIdentity TestCertificateAuthority::issue(const std::vector<std::string>& dnsNames,
                                            const std::vector<std::string>& ipAddresses) {
    KeyPtr key = newKey();
    const std::string cn = dnsNames.empty() ? (ipAddresses.empty() ? "server" : ipAddresses.front()) : dnsNames.front();
    CertPtr cert = newCertificate(cn, key.get(), impl_->cert.get());
    X509* ca = impl_->cert.get();
    addExtension(cert.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), ca, NID_subject_key_identifier, "hash");
    addExtension(cert.get(), ca, NID_authority_key_identifier, "keyid:always");
    std::string altNames;
    for (const auto& d : dnsNames) altNames += (altNames.empty() ? "" : ",") + std::string("DNS:") + d;
    for (const auto& ip : ipAddresses) altNames += (altNames.empty() ? "" : ",") + std::string("IP:") + ip;
    if (!altNames.empty()) addExtension(cert.get(), ca, NID_subject_alt_name, altNames);
    if (!X509_sign(cert.get(), impl_->key.get(), EVP_sha256())) fail("cannot sign the certificate");

    ++issued_;
    TlsIdentity id{dir_ / ("server" + std::to_string(issued_) + ".pem"),
                   dir_ / ("server" + std::to_string(issued_) + ".key")};
    writePem(id.certFile, cert.get());
    writePem(id.keyFile, key.get());
    return id;
}

// ---- recorded requests ----

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoreCase(key, name)) return value;
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return equalsIgnoreCase(h.first, name); });
}

// ---- server ----

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    int port = 0;
    std::thread thread;
    std::atomic<bool> listenEnded{false};

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    ScriptedReply fallback;
    std::map<std::pair<std::string, std::string>, ScriptedReply> routes;
    std::deque<ScriptedReply> queued;
    std::vector<std::function<std::optional<ScriptedReply>(const RecordedRequest&)>> responders;
    std::vector<RecordedRequest> recorded;

    void handle(const httplib::Request& req, httplib::Response& res) {
        ScriptedReply answer;
        {
            std::unique_lock lock(mutex);
            RecordedRequest r;
            r.method = req.method;
            r.path = req.path;
            r.target = req.target;
            for (const auto& [k, v] : req.params) r.query[k] = v;
            for (const auto& [k, v] : req.headers)
                if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT")
                    r.headers.emplace_back(k, v);
            r.body = req.body;
            recorded.push_back(std::move(r));
            std::optional<ScriptedReply> computed;
            for (const auto& responder : responders)
                if ((computed = responder(recorded.back()))) break;
            if (computed) {
                answer = std::move(*computed);
            } else if (!queued.empty()) {
                answer = std::move(queued.front());
                queued.pop_front();
            } else if (auto it = routes.find({req.method, req.path}); it != routes.end()) {
                answer = it->second;
            } else {
                answer = fallback;
            }
            if (answer.delay.count() > 0) stopping.wait_for(lock, answer.delay, [this] { return stopped; });
        }
        res.status = answer.status;
        for (const auto& [k, v] : answer.headers) res.set_header(k, v);
        if (!answer.body.empty()) res.set_content(answer.body, answer.contentType.c_str());
    }

    void start(std::unique_ptr<httplib::Server> s, bool isTls) {
        server = std::move(s);
        tls = isTls;
        if (!server->is_valid()) throw std::runtime_error("loopback server: invalid TLS identity");
        server->set_keep_alive_timeout(1);
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        server->Get(".*", handler);
        server->Post(".*", handler);
        server->Put(".*", handler);
        server->Patch(".*", handler);
        server->Delete(".*", handler);
        server->Options(".*", handler);
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("loopback server: cannot bind to 127.0.0.1");
        thread = std::thread([this] {
            server->listen_after_bind();
            listenEnded = true;
        });
        // stop() only acts on a running server: wait until the accept loop has started.
        while (!server->is_running() && !listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void stop() {
        {
            std::lock_guard lock(mutex);
            if (stopped) return;
            stopped = true;
        }
        stopping.notify_all();
        server->stop();
        if (thread.joinable()) thread.join();
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    impl_->start(std::make_unique<httplib::Server>(), false);
}

LoopbackServer::LoopbackServer(const TlsIdentity& tls) : impl_(std::make_unique<Impl>()) {
    impl_->start(std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str()), true);
}

LoopbackServer::~LoopbackServer() { impl_->stop(); }

void LoopbackServer::stop() { impl_->stop(); }

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::baseUrl() const {
    return (impl_->tls ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

void LoopbackServer::reply(ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

void LoopbackServer::replyTo(const std::string& method, const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(reply);
}

void LoopbackServer::respondWith(std::function<std::optional<ScriptedReply>(const RecordedRequest&)> responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->responders.clear();
    impl_->responders.push_back(std::move(responder));
}

void LoopbackServer::addResponder(std::function<std::optional<ScriptedReply>(const RecordedRequest&)> responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->responders.push_back(std::move(responder));
}

void LoopbackServer::enqueue(ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->queued.push_back(std::move(reply));
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded.size();
}

void LoopbackServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->recorded.clear();
}

int closedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot find a free loopback port");
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace orbek::test
