#include <gtest/gtest.h>

#include "platform/net/http_client.h"
#include "platform/net/soap.h"
#include "tests/support/loopback_server.h"

using namespace orbek::net;
using orbek::test::LoopbackServer;
using orbek::test::ScriptedReply;
using orbek::test::TestCertificateAuthority;

namespace {

Settings quick() {
    Settings s;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

ErrorKind kindOf(const HttpClient& client, const Request& request) {
    try {
        client.send(request);
    } catch (const Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        return e.kind();
    }
    ADD_FAILURE() << "no error for " << request.url;
    return ErrorKind::Transfer;
}

}  // namespace

TEST(HttpClient, SendsMethodBodyHeadersAndBasicCredentials) {
    LoopbackServer server;
    server.reply({201, R"({"ok":true})"});
    Settings s = quick();
    s.plainHttpCredentialHosts = {"127.0.0.1"};  // the loopback test server speaks plain http
    HttpClient client(s);

    for (const std::string method : {"POST", "PUT", "DELETE", "PATCH", "GET"}) {
        Request request;
        request.method = method;
        request.url = server.url("/api/v1/doc");
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "text/html"}};
        request.body = R"({"documento":"X","acentos":"ção"})";
        request.basicAuth = BasicAuth{"usuario", "s3nh@:x"};
        request.userAgent = "Agente/1.0";
        Response response = client.send(request);
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.body, R"({"ok":true})");
        EXPECT_EQ(response.header("content-type"), "application/json");
    }
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[1].method, "PUT");
    EXPECT_EQ(seen[2].method, "DELETE");
    EXPECT_EQ(seen[3].method, "PATCH");
    EXPECT_EQ(seen[4].method, "GET") << "a GET with a body stays a GET";
    for (const auto& r : seen) {
        EXPECT_EQ(r.path, "/api/v1/doc");
        // The loopback server does not read a GET's body: its length shows it was sent.
        const std::string corpo = R"({"documento":"X","acentos":"ção"})";
        if (r.method == "GET") {
            EXPECT_EQ(r.header("Content-Length"), std::to_string(corpo.size()));
        } else {
            EXPECT_EQ(r.body, corpo) << r.method;
        }
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("Accept"), "text/html");
        EXPECT_EQ(r.header("User-Agent"), "Agente/1.0");
        // "usuario:s3nh@:x" in Base64
        EXPECT_EQ(r.header("Authorization"), "Basic dXN1YXJpbzpzM25oQDp4");
        EXPECT_FALSE(r.hasHeader("Expect"));
    }
}

TEST(HttpClient, ErrorStatusesAreAnswersNotExceptions) {
    LoopbackServer server;
    HttpClient client(quick());
    for (int status : {400, 403, 404, 500, 503}) {
        server.reply({status, status == 403 ? "" : "falhou " + std::to_string(status)});
        Response r = client.send({"GET", server.url("/x"), {}, std::nullopt, std::nullopt, {}, std::nullopt, false});
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, status == 403 ? "" : "falhou " + std::to_string(status));
        EXPECT_FALSE(r.ok());
    }
}

TEST(HttpClient, RedirectIsReturnedNotFollowed) {
    LoopbackServer server;
    server.replyTo("POST", "/old", {302, "", "text/plain", {{"Location", "/new"}}});
    server.replyTo("POST", "/new", {200, "moved"});
    HttpClient client(quick());
    Response r = client.send({"POST", server.url("/old"), {}, std::string("{}"), std::nullopt, {}, std::nullopt, false});
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.header("Location"), "/new");
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/old");
}

TEST(HttpClient, TotalTimeoutEndsASlowExchange) {
    LoopbackServer server;
    server.reply({200, "late", "text/plain", {}, std::chrono::milliseconds(10'000)});
    Settings s = quick();
    s.totalTimeoutMs = 300;
    HttpClient client(s);
    try {
        client.send({"GET", server.url("/slow"), {}, std::nullopt, std::nullopt, {}, std::nullopt, false});
        FAIL() << "no time-out";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Timeout);
        EXPECT_NE(std::string(e.what()).find("Tempo esgotado"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("300 ms"), std::string::npos) << e.what();
    }
}

TEST(HttpClient, TransportFailuresHaveTheirKind) {
    HttpClient client(quick());
    const int closed = orbek::test::closedLoopbackPort();
    EXPECT_EQ(kindOf(client, {"GET", "http://127.0.0.1:" + std::to_string(closed) + "/", {}, std::nullopt, std::nullopt, {}, std::nullopt, false}),
              ErrorKind::ConnectionRefused);
    EXPECT_EQ(kindOf(client, {"GET", "ftp://127.0.0.1/file", {}, std::nullopt, std::nullopt, {}, std::nullopt, false}), ErrorKind::InvalidUrl);
    EXPECT_EQ(kindOf(client, {"GET", "file:///etc/passwd", {}, std::nullopt, std::nullopt, {}, std::nullopt, false}), ErrorKind::InvalidUrl);
    EXPECT_EQ(kindOf(client, {"GET", "http://no-such-host.invalid/", {}, std::nullopt, std::nullopt, {}, std::nullopt, false}), ErrorKind::Resolve);
}

TEST(HttpClient, RefusedConnectionSaysTheServerIsOffline) {
    HttpClient client(quick());
    const int closed = orbek::test::closedLoopbackPort();
    try {
        client.send({"POST", "http://127.0.0.1:" + std::to_string(closed) + "/a", {}, std::string("{}"), std::nullopt, {}, std::nullopt, false});
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Conexão recusada por 127.0.0.1:" + std::to_string(closed) + " (servidor não está online).");
    }
}

TEST(HttpClient, TlsWithTrustedAuthorityWorks) {
    TestCertificateAuthority ca;
    LoopbackServer server(ca.issue());
    server.reply({200, "seguro"});
    Settings s = quick();
    s.caBundleFile = ca.caFile();
    Response r = HttpClient(s).send({"POST", server.url("/tls"), {}, std::string("corpo"), BasicAuth{"u", "p"}, {}, std::nullopt, false});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "seguro");
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, "corpo");
}

TEST(HttpClient, TlsRefusesUntrustedOrMismatchedCertificates) {
    TestCertificateAuthority trusted("Trusted CA");
    TestCertificateAuthority stranger("Stranger CA");
    Settings trusting = quick();
    trusting.caBundleFile = trusted.caFile();

    struct Case {
        const char* what;
        orbek::test::TlsIdentity identity;
        Settings settings;
    };
    std::vector<Case> cases = {
        {"signed by an unknown authority", stranger.issue(), trusting},
        {"issued for another host", trusted.issue({"elsewhere.example"}, {}), trusting},
        {"not in the system store", trusted.issue(), quick()},
    };
    for (const auto& c : cases) {
        LoopbackServer server(c.identity);
        server.reply({200, "should not be read"});
        const std::string secret = "Basic c2VncmVkbw==";
        try {
            HttpClient(c.settings).send({"POST", server.url("/x"), {{"Authorization", secret}}, std::string("{}"), std::nullopt, {}, std::nullopt, false});
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Tls) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("não é confiável"), std::string::npos) << e.what();
        }
        EXPECT_EQ(server.requestCount(), 0u) << c.what << ": the request reached the server";
    }
}

TEST(HttpClient, CredentialsGoOnlyOverHttpsUnlessALoopbackOrTestHostIsNamed) {
    LoopbackServer server;
    server.reply({200, "ok"});
    const std::string comUsuario = "http://fulano:segredo@127.0.0.1" + server.url("/x").substr(16);
    struct Caso {
        const char* what;
        std::vector<std::string> hosts;
        std::string url;
        bool basic;
        bool sent;
        bool bearer;
        bool cookie = false;  // the headers carry the login (a cookie holding the password)
    } casos[] = {
        {"Basic over http", {}, server.url("/x"), true, false, false},
        {"Basic over http to the named loopback", {"127.0.0.1"}, server.url("/x"), true, true, false},
        {"Basic over http to another named host", {"localhost"}, server.url("/x"), true, false, false},
        {"a user in the URL over http", {}, comUsuario, false, false, false},
        {"nothing secret over http", {}, server.url("/x"), false, true, false},
        {"a real host named in the setting", {"example.com"}, "http://example.com/x", true, false, false},
        {"a bearer token over http", {}, server.url("/x"), false, false, true},
        {"a bearer token over http to the named loopback", {"127.0.0.1"}, server.url("/x"), false, true, true},
        {"a login cookie over http", {}, server.url("/x"), false, false, false, true},
        {"a login cookie over http to the named loopback", {"127.0.0.1"}, server.url("/x"), false, true, false, true},
        {"a login cookie to a real host named in the setting", {"example.com"}, "http://example.com/x", false, false, false, true},
    };
    // A token request's body holds the password: the same rule.
    for (const auto& [hosts, sent] : {std::pair<std::vector<std::string>, bool>{{}, false}, {{"127.0.0.1"}, true}}) {
        Settings s = quick();
        s.plainHttpCredentialHosts = hosts;
        Request request{"POST", server.url("/token"), {}, std::string("password=segredo"), std::nullopt, {}, std::nullopt, false};
        request.bodyCarriesCredentials = true;
        const size_t antes = server.requestCount();
        try {
            HttpClient(s).send(request);
            EXPECT_TRUE(sent);
        } catch (const Error& e) {
            EXPECT_FALSE(sent) << e.what();
            EXPECT_EQ(e.kind(), ErrorKind::InsecureCredentials) << e.what();
        }
        EXPECT_EQ(server.requestCount() - antes, sent ? 1u : 0u);
    }
    for (const Caso& c : casos) {
        Settings s = quick();
        s.plainHttpCredentialHosts = c.hosts;
        Request request{"GET", c.url, {}, std::nullopt, std::nullopt, {}, std::nullopt, false};
        if (c.basic) request.basicAuth = BasicAuth{"fulano", "segredo"};
        if (c.cookie) {
            request.headers.emplace_back("Cookie", "login=fulano&senha=segredo;");
            request.headersCarryCredentials = true;
        }
        if (c.bearer) request.bearerToken = "segredo";
        const size_t antes = server.requestCount();
        try {
            HttpClient(s).send(request);
            EXPECT_TRUE(c.sent) << c.what << ": sent";
        } catch (const Error& e) {
            EXPECT_FALSE(c.sent) << c.what << ": " << e.what();
            EXPECT_EQ(e.kind(), ErrorKind::InsecureCredentials) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("https"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos) << e.what();
        }
        EXPECT_EQ(server.requestCount() - antes, c.sent ? 1u : 0u) << c.what;
        if (c.bearer && c.sent) {
            EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer segredo");
        }
    }
}

TEST(HttpClient, AnInvalidAddressIsShownWithoutUserPasswordOrQuery) {
    HttpClient client(quick());
    for (const std::string url : {"htp://fulano:segredo@servidor.test/api?token=abc123#x",
                                  "http://fulano:segredo@servi dor.test/api?token=abc123"}) {
        try {
            client.send({"GET", url, {}, std::nullopt, std::nullopt, {}, std::nullopt, false});
            ADD_FAILURE() << url;
        } catch (const Error& e) {
            const std::string m = e.what();
            EXPECT_EQ(e.kind(), ErrorKind::InvalidUrl) << m;
            EXPECT_NE(m.find("Endereço inválido"), std::string::npos) << m;
            EXPECT_NE(m.find("dor.test"), std::string::npos) << m;
            for (const char* segredo : {"fulano", "segredo", "token", "abc123", "/api"})
                EXPECT_EQ(m.find(segredo), std::string::npos) << m;
        }
    }
}

// Passwords holding the characters that end a host, path or query: only scheme, host and port are
// shown, by the routine itself and in every message of an exchange that fails.
TEST(HttpClient, AddressesInMessagesKeepOnlySchemeHostAndPort) {
    struct Caso {
        std::string url, mostrada;
    };
    const Caso casos[] = {
        {"http://hxuser:AB/URLPW-4@exa mple.com/api/webhook/acerto", "http://exa mple.com"},
        {"http://hxuser:AB#UR#PW-4@exa mple.com/api/webhook/acerto", "http://exa mple.com"},
        {"http://hxuser:AB?PW?-4@exa mple.com/api/webhook/acerto", "http://exa mple.com"},
        {"http://hxuser:12/URLPW-4@127.0.0.1:9/api", "http://127.0.0.1:9"},
        {"https://u:p@h.test:8443/a/b?c=d#e", "https://h.test:8443"},
        {"https://h.test/a;sessao=x?token=y", "https://h.test"},
        {"http://[::1]:8080/api", "http://[::1]:8080"},
    };
    Settings s = quick();
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    for (const Caso& c : casos) {
        EXPECT_EQ(urlForMessages(c.url), c.mostrada) << c.url;
        std::string m;
        try {
            HttpClient(s).send({"GET", c.url, {}, std::nullopt, BasicAuth{"hxuser", "AB/URLPW-4"}, {}, std::nullopt, false});
        } catch (const Error& e) {
            m = e.what();
        }
        for (const char* segredo : {"hxuser", "URLPW", "UR#", "PW?", "AB", "token", "sessao"})
            EXPECT_EQ(m.find(segredo), std::string::npos) << c.url << " -> " << m;
    }
}

// A value put into a path stays one segment: separators, spaces, accents and percent signs are
// encoded; the unreserved characters are kept.
TEST(HttpClient, PercentEncodingKeepsAValueOneSegment) {
    const std::pair<std::string, std::string> casos[] = {
        {"abc-DEF_1.2~", "abc-DEF_1.2~"},
        {"../admin", "..%2Fadmin"},
        {"a b?c=d&e#f", "a%20b%3Fc%3Dd%26e%23f"},
        {"100%", "100%25"},
        {"ação", "a%C3%A7%C3%A3o"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(percentEncode(texto), esperado) << texto;
}

TEST(HttpClient, AnAnswerPastTheSizeLimitStopsTheTransfer) {
    LoopbackServer server;
    Settings s = quick();
    s.maxResponseBytes = 1000;
    server.reply({200, std::string(1000, 'x')});
    EXPECT_EQ(HttpClient(s).send({"GET", server.url("/cabe"), {}, std::nullopt, std::nullopt, {}, std::nullopt, false}).body.size(), 1000u);
    server.reply({200, std::string(5000, 'x')});
    try {
        HttpClient(s).send({"GET", server.url("/grande"), {}, std::nullopt, std::nullopt, {}, std::nullopt, false});
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::TooLarge);
        EXPECT_EQ(std::string(e.what()), "A resposta de 127.0.0.1:" + server.url("").substr(17) +
                                             " ultrapassou o limite de 1000 bytes: a transferência foi interrompida.");
    }
}

TEST(HttpClient, DefaultSettingsAreSensibleAndReplaceable) {
    Settings original = defaultSettings();
    EXPECT_GT(original.connectTimeoutMs, 0);
    EXPECT_GT(original.totalTimeoutMs, original.connectTimeoutMs);
    Settings changed = original;
    changed.totalTimeoutMs = 1234;
    setDefaultSettings(changed);
    EXPECT_EQ(HttpClient().settings().totalTimeoutMs, 1234);
    setDefaultSettings(original);
}

TEST(Soap, EnvelopeRoundTripAndHeaders) {
    for (SoapVersion v : {SoapVersion::Soap11, SoapVersion::Soap12}) {
        SoapEnvelope envelope(v);
        pugi::xml_node op = envelope.body().append_child("tns:ConsultarCarga");
        op.append_attribute("xmlns:tns") = "urn:cargas";
        op.append_child("tns:numero").text() = "123 & <b>";
        envelope.header().append_child("tns:Token").text() = "t";

        LoopbackServer server;
        server.reply({200, envelope.toString(), "text/xml"});
        Response r = postSoap(HttpClient(quick()), server.url("/ws"), "urn:cargas#Consultar", envelope);
        ASSERT_EQ(r.status, 200);
        auto seen = server.requests().at(0);
        EXPECT_EQ(seen.body, envelope.toString());
        if (v == SoapVersion::Soap11) {
            EXPECT_EQ(seen.header("SOAPAction"), "\"urn:cargas#Consultar\"");
            EXPECT_EQ(seen.header("Content-Type"), "text/xml; charset=utf-8");
        } else {
            EXPECT_FALSE(seen.hasHeader("SOAPAction"));
            EXPECT_EQ(seen.header("Content-Type"), "application/soap+xml; charset=utf-8; action=\"urn:cargas#Consultar\"");
        }

        SoapEnvelope back = SoapEnvelope::parse(r.body);
        EXPECT_EQ(back.version(), v);
        EXPECT_EQ(localName(back.payload()), "ConsultarCarga");
        EXPECT_STREQ(childByLocalName(back.payload(), "numero").text().get(), "123 & <b>");
        EXPECT_FALSE(back.fault());
        // The header goes before the body.
        EXPECT_EQ(localName(back.body().previous_sibling()), "Header");
    }
}

// The ISO-8859-1 form: one byte per character under its declaration and charset; a character
// outside Latin-1 refused, naming it, before anything is sent.
TEST(Soap, TheLatin1EnvelopeGoesAsOneBytePerCharacterOrIsRefused) {
    for (SoapVersion v : {SoapVersion::Soap11, SoapVersion::Soap12}) {
        SoapEnvelope envelope(v);
        envelope.body().append_child("averba").text().set("Concei\xC3\xA7\xC3\xA3o & \"a\"");
        LoopbackServer server;
        server.reply({200, envelope.toString(), "text/xml"});
        ASSERT_EQ(postSoapLatin1(HttpClient(quick()), server.url("/ws"), "urn:ATMWebSvr#averba", envelope).status, 200);
        const auto seen = server.requests().at(0);
        EXPECT_EQ(seen.body.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u);
        EXPECT_NE(seen.body.find("Concei\xE7\xE3o &amp;"), std::string::npos);
        EXPECT_EQ(seen.body.find('\xC3'), std::string::npos);
        if (v == SoapVersion::Soap11) {
            EXPECT_EQ(seen.header("SOAPAction"), "\"urn:ATMWebSvr#averba\"");
            EXPECT_EQ(seen.header("Content-Type"), "text/xml; charset=ISO-8859-1");
        } else {
            EXPECT_EQ(seen.header("Content-Type"), "application/soap+xml; charset=ISO-8859-1; action=\"urn:ATMWebSvr#averba\"");
        }
        // Read back as the peer reads it: the same text.
        EXPECT_STREQ(SoapEnvelope::parse(seen.body).payload().text().get(), "Concei\xC3\xA7\xC3\xA3o & \"a\"");
    }
    SoapEnvelope euro;
    euro.body().append_child("valor").text().set("10 \xE2\x82\xAC");
    LoopbackServer server;
    try {
        postSoapLatin1(HttpClient(quick()), server.url("/ws"), "urn:a", euro);
        FAIL() << "not refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("U+20AC"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(Soap, FaultsOfBothVersionsAndBadReplies) {
    auto f11 = SoapEnvelope::parse(
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>)"
        R"(<faultcode>s:Client</faultcode><faultstring> Carga inexistente </faultstring><detail>42</detail>)"
        R"(</s:Fault></s:Body></s:Envelope>)").fault();
    ASSERT_TRUE(f11);
    EXPECT_EQ(f11->code, "s:Client");
    EXPECT_EQ(f11->message, "Carga inexistente");
    EXPECT_EQ(f11->detail, "42");

    auto f12 = SoapEnvelope::parse(
        R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body><env:Fault>)"
        R"(<env:Code><env:Value>env:Receiver</env:Value></env:Code><env:Reason><env:Text xml:lang="pt">Falha</env:Text></env:Reason>)"
        R"(</env:Fault></env:Body></env:Envelope>)");
    EXPECT_EQ(f12.version(), SoapVersion::Soap12);
    ASSERT_TRUE(f12.fault());
    EXPECT_EQ(f12.fault()->code, "env:Receiver");
    EXPECT_EQ(f12.fault()->message, "Falha");

    for (const char* bad : {"", "<html>erro</html>", "<a:Envelope xmlns:a=\"x\"></a:Envelope>", "<x"}) {
        try {
            SoapEnvelope::parse(bad);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BadReply) << bad;
        }
    }
}

namespace {

// A SOAP 1.2 fault whose reason is the given text (bytes as they are), after the declaration given.
std::string fault12(std::string_view reason, std::string_view declaration = {}) {
    return std::string(declaration) +
           "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault>"
           "<env:Code><env:Value>env:Sender</env:Value></env:Code><env:Reason><env:Text>" +
           std::string(reason) + "</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>";
}

// UTF-8 text as UTF-16LE with its byte order mark (characters below U+10000).
std::string utf16le(std::string_view utf8) {
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        std::size_t len = 1;
        if (c >= 0xE0) code = c & 0x0F, len = 3;
        else if (c >= 0xC0) code = c & 0x1F, len = 2;
        for (std::size_t k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
        i += len;
    }
    return out;
}

}  // namespace

TEST(Soap, CharactersXmlDoesNotAllowAndBytesNotOfTheEncodingAreRefused) {
    // What XML forbids: a control code written or as a reference, U+FFFE/U+FFFF, bytes that are not
    // UTF-8 (an overlong form, a surrogate, a lone byte) where the answer is UTF-8; a NUL after the
    // envelope, where the reader would stop. The last is the fault the fuzz target found: control
    // codes and bytes that are not UTF-8 in its detail, read and written again as another fault.
    const std::string refused[] = {
        fault12("a\x1C" "b"),
        fault12("x\xFF\xEEy"),
        fault12("x\xFF\xEEy", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
        fault12("Poupan\xE7" "a"),  // Latin-1 bytes in an answer that declares nothing
        fault12("a&#28;b"),
        fault12("a&#0;b"),
        fault12("a&#x1;b"),
        fault12("a&#xFFFE;b"),
        fault12("a\xEF\xBF\xBF" "b"),
        fault12("a\xC0\xAF" "b"),
        fault12("a\xED\xA0\x80" "b"),
        fault12("a\x01", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        fault12("ok") + std::string(1, '\0') + "<x/>",
        // "<" in an attribute value, which XML forbids: here it would also hide the reference after
        // it (found by the fuzz target).
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" a=\"x<!--\"><env:Body><env:Fault>"
        "<env:Reason><env:Text>a&#23;b</env:Text></env:Reason><env:Detail>-->c</env:Detail></env:Fault></env:Body>"
        "</env:Envelope>",
        utf16le(fault12("a\x1C" "b")),
        std::string("<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><Reasonader/><env:Body>"
                    "<env:Fault><env:Code>6env:>env:Senue></env:Code>son><env:Detail>\t\x01\x01\x01\x01\x01\x01"
                    "oap:Envelope xmlns:soap=\"/\">\xcb\x8c\x90" "Bq<?on.0\"?>\xff\xff\xff\x01\x01\x01\x01\x01\x01"
                    "x</env:Detail></env:Fault></env:Body></env:Envelope>"),
    };
    for (const std::string& xml : refused) {
        try {
            SoapEnvelope::parse(xml);
            ADD_FAILURE() << xml;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BadReply) << xml;
            EXPECT_NE(std::string(e.what()).find("caracteres que o XML não admite"), std::string::npos) << e.what();
        }
    }
}

TEST(Soap, AnswersInTheirDeclaredEncodingReadAndWriteAgainTheSame) {
    // Latin-1 by declaration or by Content-Type, UTF-16 by its mark, references, the characters
    // XML allows around the controls, and a text split by a comment, a processing instruction or
    // a CDATA section read whole.
    struct Case {
        std::string xml, contentType, message;
    } cases[] = {
        {fault12("Poupan\xE7" "a \x80\x9F", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), "",
         "Poupan\xC3\xA7" "a \xC2\x80\xC2\x9F"},
        {fault12("Poupan\xE7" "a"), "text/xml; charset=ISO-8859-1", "Poupan\xC3\xA7" "a"},
        {utf16le(fault12("Poupança")), "", "Poupança"},
        {fault12("Poupan&#231;a &#x41;\tB\r\nC"), "", "Poupança A\tB\nC"},
        // A carriage return given as a reference is one, and is written so it stays one (found by the
        // fuzz target: toString() wrote it as it is, and the next reading took it for a line feed).
        {fault12("linha&#13;&#10;fim&#xD;"), "", "linha\r\nfim"},
        {fault12("Chave <!-- x --> inv<?pi &#0;?>álida<![CDATA[ &#0; <b>]]>"), "", "Chave  inválida &#0; <b>"},
        {fault12("\xF0\x9F\x90\x82 \xEF\xBF\xBD"), "", "\xF0\x9F\x90\x82 \xEF\xBF\xBD"},
    };
    for (const Case& k : cases) {
        const SoapEnvelope lido = SoapEnvelope::parse(k.xml, k.contentType);
        ASSERT_TRUE(lido.fault()) << k.message;
        EXPECT_EQ(lido.fault()->message, k.message);
        const SoapEnvelope outro = SoapEnvelope::parse(lido.toString());
        ASSERT_TRUE(outro.fault()) << k.message;
        EXPECT_EQ(outro.fault()->message, k.message);
        EXPECT_EQ(outro.fault()->code, "env:Sender");
        EXPECT_EQ(outro.toString(), SoapEnvelope::parse(outro.toString()).toString());
    }
}

// The rule for a transport outside this client that carries a password to the address: the same
// answer as a request whose body holds a credential, and only http or https addresses.
TEST(HttpClient, CheckCredentialsUrlFollowsTheClientsRule) {
    Settings s = quick();
    s.plainHttpCredentialHosts = {"127.0.0.1", "servico.test", "example.com"};
    const struct {
        const char* url;
        bool allowed;
        ErrorKind kind;
    } casos[] = {
        {"https://example.com/ws", true, ErrorKind::InvalidUrl},
        {"http://127.0.0.1:8080/ws", true, ErrorKind::InvalidUrl},
        {"http://servico.test/ws", true, ErrorKind::InvalidUrl},
        {"http://example.com/ws", false, ErrorKind::InsecureCredentials},  // named, but not a test host
        {"http://localhost/ws", false, ErrorKind::InsecureCredentials},    // a test host, but not named
        {"ftp://example.com/ws", false, ErrorKind::InvalidUrl},
        {"example.com/ws", false, ErrorKind::InvalidUrl},
        {"", false, ErrorKind::InvalidUrl},
    };
    for (const auto& c : casos) {
        try {
            checkCredentialsUrl(c.url, s);
            EXPECT_TRUE(c.allowed) << c.url;
        } catch (const Error& e) {
            EXPECT_FALSE(c.allowed) << c.url << ": " << e.what();
            EXPECT_EQ(e.kind(), c.kind) << c.url << ": " << e.what();
        }
    }
}
