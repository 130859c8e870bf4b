/*
 * Performs blocking HTTP requests with libcurl and returns the answer, or throws an Error holding
 * a kind and a message for the user. HttpClient::send() runs the credential check, sets up a fresh
 * handle and lets two callbacks fill the Response while the transfer runs; an HTTP error status is
 * returned, not thrown. A client copies its settings when built, so later changes to the process
 * defaults do not reach it. URLs are read in two ways: libcurl's parser serves the credential
 * check, and a tolerant text reader builds messages without user and password.
 */
#include "platform/net/http_client.h"
#include "platform/net/curl_comum.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <cstdlib>
#include <mutex>

namespace orbek::net {

namespace {

// Guards processSettings, which clients on several threads may read while another replaces it.
std::mutex settingsMutex;

// The installation's trust store: ORBEK_CA_BUNDLE_FILE names a PEM file of the authorities to trust
// instead of the system's (a plant's own authority, or the demo's document manager).
Settings installationSettings() {
    Settings s;
    // An empty variable counts as unset.
    if (const char* ca = std::getenv("ORBEK_CA_BUNDLE_FILE"); ca && *ca) s.caBundleFile = ca;
    return s;
}
// Filled during static initialisation, so changing the environment variable later in the process
// has no effect; setDefaultSettings() does.
Settings processSettings = installationSettings();

void globalInit() {
    // Library start-up must happen before handles are used and may not be thread-safe, so
    // concurrent first callers wait here until one of them has finished it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters where char is signed: std::tolower is undefined for negative
               // values other than EOF, which bytes above 127 would give.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Scheme, host and port of a URL, read without trusting its shape: everything up to the last "@"
// of the address counts as user and password (a password may hold "/", "?" or "#"), and the host
// ends at the first "/", "?", "#" or "\\" after it.
struct ShownParts {
    std::string scheme, host, port;
};

ShownParts shownPartsOf(const std::string& url) {
    ShownParts parts;
    size_t start = 0;
    if (const size_t sep = url.find("://"); sep != std::string::npos) {
        parts.scheme = url.substr(0, sep);
        start = sep + 3;
    }
    if (const size_t at = url.rfind('@'); at != std::string::npos && at >= start) start = at + 1;
    const size_t end = url.find_first_of("/?#\\", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A port is the digits after the last ":" outside an IPv6 bracket.
    const size_t colon = authority.rfind(':');
    const size_t bracket = authority.rfind(']');
    // "[::1]:8080" splits at the colon after the bracket. In "[::1]" the last colon lies inside
    // the brackets, so the address stays whole and the port empty.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        parts.port = authority.substr(colon + 1);
        authority.erase(colon);
    }
    parts.host = authority;
    return parts;
}

// "host:port" of a URL for messages (the scheme's port when the URL names none).
std::string hostOf(const std::string& url) {
    const ShownParts parts = shownPartsOf(url);
    std::string port = parts.port;
    if (port.empty()) {
        const std::string scheme = [&] {
            std::string s = parts.scheme;
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        }();
        port = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
    }
    return port.empty() ? parts.host : parts.host + ":" + port;
}

// The answer body as it arrives, up to the size limit: past it the transfer stops.
struct BodySink {
    std::string* body;
    std::size_t limit;
    bool exceeded = false;
};

// Called by libcurl for each piece of the body. The limit is tested before appending, so the body
// never grows past it, and a body of exactly limit bytes is accepted. The exceeded flag lets
// send() tell this stop from other write errors.
size_t writeBody(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<BodySink*>(target);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->exceeded = true;
        return 0;  // libcurl stops with a write error
    }
    sink->body->append(data, n);
    return n;
}

std::string httpLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Loopback addresses and names reserved for local testing.
bool localTestHost(std::string host) {
    // Judges the text alone and resolves no name. Brackets are stripped because an IPv6 host
    // arrives from libcurl's parser as "[::1]".
    host = httpLower(host);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "::1") return true;
    // The leading dot is part of the match: "app.test" qualifies, "mytest" does not.
    if (host.ends_with(".localhost") || host.ends_with(".test")) return true;
    // The digits-and-dots condition keeps out names that merely begin like a loopback address,
    // such as "127.example.com".
    return host.starts_with("127.") &&
           host.find_first_not_of("0123456789.") == std::string::npos;
}

struct UrlParts {
    bool parsed = false;
    std::string scheme, host;
    bool hasUser = false;
};

// Splits a URL with libcurl's parser. When it refuses the text, parsed stays false and the other
// fields keep their defaults, so callers must look at parsed first.
UrlParts partsOf(const std::string& url) {
    UrlParts parts;
    CURLU* u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        parts.parsed = true;
        char* value = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &value, 0) == CURLUE_OK) parts.scheme = httpLower(value);
        curl_free(value);
        // Each string from curl_url_get belongs to the caller. Resetting the pointer keeps a
        // failed next call from leaving the freed one to be freed again.
        value = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &value, 0) == CURLUE_OK) parts.host = value;
        curl_free(value);
        value = nullptr;
        parts.hasUser = curl_url_get(u, CURLUPART_USER, &value, 0) == CURLUE_OK;
        curl_free(value);
    }
    curl_url_cleanup(u);
    return parts;
}

// Credentials go only over https, or over http to a loopback or test host the settings name.
void checkCredentialsTransport(const Request& request, const Settings& settings) {
    const UrlParts parts = partsOf(request.url);
    if (!parts.parsed || parts.scheme == "https") return;
    // The last two flags are the caller's word: headers and body are not searched for credentials,
    // so a request that carries some there must set them.
    if (!request.basicAuth && !request.bearerToken && !parts.hasUser && !request.headersCarryCredentials &&
        !request.bodyCarriesCredentials)
        return;
    // Listed names are compared with the host as libcurl gives it, so an IPv6 address has to be
    // listed with its brackets.
    const bool named = std::any_of(settings.plainHttpCredentialHosts.begin(), settings.plainHttpCredentialHosts.end(),
                                   [&](const std::string& h) { return equalsIgnoreCase(h, parts.host); });
    // Both conditions are required: a listed host that is neither loopback nor a test name is
    // refused, and so is "localhost" when it is not listed.
    if (named && localTestHost(parts.host)) return;
    throw Error(ErrorKind::InsecureCredentials,
                std::string(request.basicAuth || parts.hasUser ? "Usuário e senha não enviados a "
                                                               : "Credenciais não enviadas a ") +
                    hostOf(request.url) +
                    ": o endereço não usa conexão segura (https).");
}

// Called by libcurl once per header line, the status line and the closing blank line included; a
// line without a colon adds nothing.
size_t writeHeader(char* data, size_t size, size_t count, void* target) {
    auto* response = static_cast<Response*>(target);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        response->headers.clear();  // a new status line (after 100 Continue) starts over
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        // Repeated headers are kept as separate entries in the order received; names keep the
        // server's spelling.
        response->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // The full size is reported even for lines that were not stored, because any other number
    // makes libcurl abort the transfer.
    return size * count;
}

// Call it while the handle still holds the failed transfer: the system error and the connect time
// are read from it.
Error transportError(CURLcode code, CURL* curl, const std::string& url, const Settings& settings,
                     const char* detail) {
    const std::string host = hostOf(url);
    // The library's own detail may name the address as it read it, user and password included:
    // with credentials in the URL only its plain text for the code is shown.
    const bool credentialsInUrl = url.find('@') != std::string::npos;
    // Any "@" in the URL counts as credentials here. The general text also serves when libcurl
    // left its buffer empty.
    const std::string why = detail && *detail && !credentialsInUrl ? detail : curl_easy_strerror(code);
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Error(ErrorKind::InvalidUrl, "Endereço inválido: \"" + urlForMessages(url) + "\" (" + why + ").", code);
    case CURLE_COULDNT_RESOLVE_HOST:
        return Error(ErrorKind::Resolve, "Servidor não encontrado: " + host + ".", code);
    case CURLE_COULDNT_CONNECT: {
        long osErrno = 0;
        curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
        // A refusal means that the host answered but nothing listens on the port, so it gets its
        // own kind and message; other connect failures carry libcurl's reason.
        if (osErrno == ECONNREFUSED)
            return Error(ErrorKind::ConnectionRefused,
                         "Conexão recusada por " + host + " (servidor não está online).", code);
        return Error(ErrorKind::Connect, "Não foi possível conectar a " + host + ": " + why + ".", code);
    }
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t tcpTime = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &tcpTime);
        // The connect time stays 0 until the TCP connection is made. A positive value therefore
        // selects the message about waiting for the answer, with totalTimeoutMs; 0 selects the one
        // about connecting, with connectTimeoutMs.
        const bool connected = tcpTime > 0;
        const long limit = connected ? settings.totalTimeoutMs : settings.connectTimeoutMs;
        return Error(ErrorKind::Timeout,
                     std::string(connected ? "Tempo esgotado aguardando a resposta de "
                                           : "Tempo esgotado ao conectar a ") +
                         host + " (" + std::to_string(limit) + " ms).",
                     code);
    }
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return Error(ErrorKind::Tls,
                     "Conexão segura com " + host + " recusada: certificado do servidor não é confiável (" +
                         why + ").",
                     code);
    default:
        return Error(ErrorKind::Transfer, "Falha na comunicação com " + host + ": " + why + ".", code);
    }
}

// Lets a unique_ptr release the handle on every way out of send(), exceptions included.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

namespace detail {

void curlGlobalInit() { globalInit(); }

Error curlTransportError(int code, void* curl, const std::string& url, const Settings& settings, const char* detail) {
    // The shared header declares plain int and void*, so it needs no libcurl include; the casts
    // restore the real types.
    return transportError(static_cast<CURLcode>(code), static_cast<CURL*>(curl), url, settings, detail);
}

// The same rule as in checkCredentialsTransport, for clients that hold a host instead of a
// Request. Change both together, or the clients will disagree about which hosts are allowed.
bool plainCredentialsAllowed(const std::string& host, const Settings& settings) {
    const bool named = std::any_of(settings.plainHttpCredentialHosts.begin(), settings.plainHttpCredentialHosts.end(),
                                   [&](const std::string& h) { return equalsIgnoreCase(h, host); });
    return named && localTestHost(host);
}

}  // namespace detail

// Applies the credential rule to an address before there is a request to send. Here an address
// that cannot be parsed, or one with a scheme other than http and https, throws InvalidUrl.
void checkCredentialsUrl(const std::string& url, const Settings& settings) {
    const UrlParts parts = partsOf(url);
    if (!parts.parsed || (parts.scheme != "http" && parts.scheme != "https"))
        throw Error(ErrorKind::InvalidUrl, "Endereço inválido: \"" + urlForMessages(url) + "\".");
    Request request;
    request.url = url;
    // Without a credential mark the check would return early and accept any http address. Nothing
    // is sent with this Request.
    request.bodyCarriesCredentials = true;
    checkCredentialsTransport(request, settings);
}

std::string percentEncode(std::string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Works on bytes, so UTF-8 "é" becomes "%C3%A9" and a space "%20"; "/" is encoded too, so
        // a path must be encoded segment by segment. The unsigned type keeps b >> 4 within 0 to
        // 15, where a negative char would index outside the table.
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

std::string urlForMessages(const std::string& url) {
    const ShownParts parts = shownPartsOf(url);
    std::string shown = parts.scheme.empty() ? parts.host : parts.scheme + "://" + parts.host;
    if (!parts.port.empty()) shown += ":" + parts.port;
    return shown;
}

Settings defaultSettings() {
    std::lock_guard lock(settingsMutex);
    // The copy is made while the lock is held, so the caller gets one consistent set of values.
    return processSettings;
}

void setDefaultSettings(const Settings& settings) {
    std::lock_guard lock(settingsMutex);
    processSettings = settings;
}

// Ignores case and answers the first match when a header is repeated. A missing header and one
// with an empty value both give an empty string.
std::string Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoreCase(key, name)) return value;
    return {};
}

HttpClient::HttpClient() : settings_(defaultSettings()) {}

HttpClient::HttpClient(Settings settings) : settings_(std::move(settings)) {}

// The handle, response and buffers are local to the call, so concurrent calls on one client share
// only its settings, which are just read.
Response HttpClient::send(const Request& request) const {
    globalInit();
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) throw Error(ErrorKind::Transfer, "Falha ao iniciar a comunicação HTTP.");
    CURL* c = handle.get();

    // Runs before the transfer starts, so a refused request sends nothing.
    checkCredentialsTransport(request, settings_);
    Response response;
    BodySink sink{&response.body, settings_.maxResponseBytes};
    // Must stay alive until curl_easy_perform returns, since libcurl writes into it. The zero fill
    // makes "no detail" an empty string.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back to the caller as a 3xx answer. Following it here could take the
    // request to a host that the credential check has not seen.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which does not work well in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted, in addition to the
    // chain check above.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caBundleFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings_.caBundleFile.c_str());

    // A GET with a body stays a GET (libcurl would turn it into a POST).
    if (request.method == "GET" && !request.body) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // Tells libcurl to expect no body; with only the method name changed it would wait for the
        // bytes that Content-Length announces.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
    } else {
        // Changes only the method word. If there is a body, POSTFIELDS below makes libcurl send it
        // as it would for a POST, under this name.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (request.body) {
        // The explicit size lets the body contain NUL bytes. POSTFIELDS stores the pointer without
        // copying, so request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body->data());
    } else if (request.method == "POST") {
        // A POST with no data set would make libcurl read the body from its read callback, which
        // is standard input by default.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
    }

    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    if (request.bearerToken) list = curl_slist_append(list, ("Authorization: Bearer " + *request.bearerToken).c_str());
    list = curl_slist_append(list, "Expect:");  // send the body at once, no 100-continue round
    // libcurl does not copy the list, so its owner lives to the end of send(), past the transfer.
    std::unique_ptr<curl_slist, SlistDeleter> headerList(list);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    if (!request.userAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, request.userAgent.c_str());
    if (request.basicAuth) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, request.basicAuth->user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, request.basicAuth->password.c_str());
    }

    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Stops the transfer early when the server announces too large a size; writeBody covers
    // answers that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxResponseBytes));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);

    const CURLcode code = curl_easy_perform(c);
    // A stop by writeBody arrives as a general write error, so this test has to precede
    // transportError, which would report it as a plain transfer failure.
    if (code != CURLE_OK && (sink.exceeded || code == CURLE_FILESIZE_EXCEEDED))
        throw Error(ErrorKind::TooLarge,
                    "A resposta de " + hostOf(request.url) + " ultrapassou o limite de " +
                        std::to_string(settings_.maxResponseBytes) + " bytes: a transferência foi interrompida.",
                    code);
    if (code != CURLE_OK) throw transportError(code, c, request.url, settings_, errorBuffer);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

}  // namespace orbek::net
