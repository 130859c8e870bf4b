#pragma once
// HTTP(S) client over libcurl. Every exchange has a connect and a total time limit, TLS peers are
// always verified (certificate chain and host name), redirects are never followed (a 3xx comes
// back as the answer), only http and https URLs are accepted, credentials (HTTP Basic, a bearer token, a
// user in the URL, or headers or a body marked as carrying one) go only over https, and an answer body
// longer than the size limit stops the
// transfer. A transport failure raises net::Error with a clear Portuguese text that never shows
// the URL's user, password or query; any HTTP status, 1xx to 5xx, is an answer, not an error.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek::net {

// Installation settings of the HTTP layer.
struct Settings {
    long connectTimeoutMs = 10'000;  // time to open the connection (TCP and TLS hand-shake)
    long totalTimeoutMs = 60'000;    // time for the whole exchange
    // PEM file of the certificate authorities to trust instead of the system's store; empty uses
    // the system's store. There is no way to switch verification off.
    std::string caBundleFile;
    // Longest answer body accepted; a longer one stops the transfer with an error.
    std::size_t maxResponseBytes = 32u * 1024u * 1024u;
    // Hosts that may receive credentials over plain http: only loopback addresses, "localhost"
    // and names under ".localhost" or ".test" count (local test services); any other name here is
    // ignored. Empty: credentials only over https.
    std::vector<std::string> plainHttpCredentialHosts;
};

// Process-wide defaults used by clients built without explicit settings: the installation's
// (ORBEK_CA_BUNDLE_FILE, when set, names the authorities to trust) until set otherwise.
Settings defaultSettings();
void setDefaultSettings(const Settings& settings);

using Headers = std::vector<std::pair<std::string, std::string>>;

struct BasicAuth {
    std::string user;
    std::string password;
};

struct Request {
    std::string method = "GET";  // GET, POST, PUT, DELETE, PATCH, HEAD, ...
    std::string url;
    Headers headers;             // sent as given (Content-Type, Accept, SOAPAction, ...)
    std::optional<std::string> body;  // sent when present, whatever the method
    std::optional<BasicAuth> basicAuth;
    std::string userAgent;
    // Sent as "Authorization: Bearer <token>"; a credential like basicAuth (https only).
    std::optional<std::string> bearerToken;
    // The headers carry a credential of their own (a cookie holding a password): the request is
    // held to the same transport rule as basic authentication.
    bool headersCarryCredentials = false;
    // The body holds a password or a secret (a token request): sent only where credentials may go.
    bool bodyCarriesCredentials = false;
};

struct Response {
    long status = 0;
    std::string body;
    Headers headers;  // as received, in order

    // First header of that name (case-insensitive), or empty.
    std::string header(std::string_view name) const;
    bool ok() const { return status >= 200 && status <= 299; }
};

enum class ErrorKind {
    InvalidUrl,         // malformed URL or a scheme other than http/https
    Resolve,            // host name not found
    ConnectionRefused,  // nothing listens on the port (server offline)
    Connect,            // other failure to connect (unreachable network, ...)
    Timeout,            // connect or total time limit reached
    Tls,                // TLS hand-shake failed or the peer's certificate is not trusted
    Transfer,           // anything else while sending or receiving
    BadReply,           // an answer came but is not in the expected format
    InsecureCredentials,  // credentials would go over plain http (nothing was sent)
    TooLarge,           // the answer body passed Settings::maxResponseBytes (transfer stopped)
};

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message, int curlCode = 0)
        : std::runtime_error(message), kind_(kind), curlCode_(curlCode) {}
    ErrorKind kind() const { return kind_; }
    int curlCode() const { return curlCode_; }

private:
    ErrorKind kind_;
    int curlCode_;
};

// The URL as messages and logs may show it: scheme, host and port only (never user, password,
// path, query or fragment), whatever characters the password holds.
std::string urlForMessages(const std::string& url);

// Every byte but the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX: the text
// is safe as one path segment of a URL, a query value or a form-urlencoded value.
std::string percentEncode(std::string_view text);

// Raises net::Error (InvalidUrl, or InsecureCredentials) unless credentials may go to the URL: an
// http or https address, https, or http to a loopback or test host the settings name. For
// transports outside this client that carry a password to the address (a provider's library).
void checkCredentialsUrl(const std::string& url, const Settings& settings);

class HttpClient {
public:
    HttpClient();  // with defaultSettings()
    explicit HttpClient(Settings settings);

    const Settings& settings() const { return settings_; }

    // Sends the request and returns the answer, whatever its status. Throws net::Error when no
    // answer is received.
    Response send(const Request& request) const;

private:
    Settings settings_;
};

}  // namespace orbek::net
