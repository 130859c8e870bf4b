/*
 * Runs SmtpClient against an SMTP server on the loopback interface and judges the client by what
 * that server recorded: connections, envelope, credentials, TLS state and raw message data. The
 * helpers at the top build short-lived settings, a complete message and a temporary attachment;
 * each test changes the few fields it is about. Failures go through one helper that turns the
 * thrown Error into its kind, so a test can tell a local refusal, which leaves the server
 * untouched, from a refusal by the server. The server has to exist before the message, which takes
 * its port.
 */
#include <gtest/gtest.h>

#include "platform/net/base64.h"
#include "platform/net/smtp_client.h"
#include "tests/support/locale_guard.h"
#include "tests/support/smtp_loopback.h"


#include <unistd.h>

#include <fstream>
#include <regex>

using namespace orbek::net;
using orbek::test::SmtpLoopback;
using orbek::test::TestCertificateAuthority;

namespace {

// Bounds a stuck exchange to 5 seconds, so a broken client fails the test instead of hanging the
// run.
Settings smtpQuick() {
    Settings s;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

// MIME wraps base64 into lines, so the line breaks go before decoding. Text that does not decode
// becomes a marker string, which makes the caller's comparison fail visibly.
std::string decode64(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return decodeBase64(text).value_or("<inválido>");
}

// The base64 content of the MIME part whose headers contain the marker.
std::string partContent(const std::string& data, const std::string& marker) {
    // The marker may sit anywhere in the part's headers: the first blank line after it ends them,
    // and the 4 skips that CR LF CR LF. The content runs to the next line starting with two
    // hyphens, the boundary, which base64 text cannot contain because its alphabet has no hyphen.
    const size_t at = data.find(marker);
    if (at == std::string::npos) return {};
    const size_t start = data.find("\r\n\r\n", at) + 4;
    const size_t end = data.find("\r\n--", start);
    return decode64(data.substr(start, end - start));
}

// Owns a real file on disk for the scope of a test. The process id keeps parallel test processes
// apart, but two instances in one process would share the path, and the first destroyed would
// delete the other's file.
struct AnexoTemporario {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("smtp_anexo_" + std::to_string(::getpid()));
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // client reads a complete file.
    AnexoTemporario() { std::ofstream(path, std::ios::binary) << "%PDF-1.4 conteúdo"; }
    ~AnexoTemporario() { std::filesystem::remove(path); }
};

// Sets neither a login nor a TLS mode; tests that need them add them. The subject has a non-ASCII
// letter to force header encoding, and the body has a trailing space and a blank line that must
// arrive unchanged.
MailMessage message(int port, const std::filesystem::path& anexo) {
    MailMessage m;
    m.host = "127.0.0.1";
    m.port = port;
    m.from = "compras@frigorifico.test";
    m.to = "fazenda@pecuarista.test";
    m.subject = "Referente à Ordem de Compra 123";
    m.body = "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF";
    m.attachment = anexo;
    m.attachmentName = "ORDEM_COMPRA.PDF";
    m.attachmentType = "application/pdf";
    return m;
}

// Returns the kind of the Error that send throws and copies its text out on request. It also
// checks that the text does not reveal the test password. When nothing is thrown the returned
// Transfer is a filler: ADD_FAILURE has already failed the test, even one that expects Transfer.
ErrorKind smtpErrorOf(const SmtpClient& client, const MailMessage& m, std::string* text = nullptr) {
    try {
        client.send(m);
    } catch (const Error& e) {
        if (text) *text = e.what();
        EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos);
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return ErrorKind::Transfer;
}

}  // namespace

TEST(SmtpClient, PlainSendCarriesEnvelopeAuthEncodedSubjectBodyAndAttachment) {
    SmtpLoopback server;
    AnexoTemporario anexo;
    Settings s = smtpQuick();
    // The login below travels without TLS, which the client refuses unless the host is listed
    // here.
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    MailMessage m = message(server.port(), anexo.path);
    m.login = BasicAuth{"compras@frigorifico.test", "segredo"};
    SmtpClient(s).send(m);

    const auto msgs = server.mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].from, "compras@frigorifico.test");
    EXPECT_EQ(msgs[0].to, std::vector<std::string>{"fazenda@pecuarista.test"});
    EXPECT_EQ(msgs[0].usuario, "compras@frigorifico.test");
    EXPECT_EQ(msgs[0].senha, "segredo");
    EXPECT_FALSE(msgs[0].tls);
    const std::string& d = msgs[0].dados;
    EXPECT_NE(d.find("Subject: " + encodeMailHeader(m.subject)), std::string::npos) << d;
    // The prefix =?UTF-8?B? has 10 characters and the closing ?= has 2, hence 10 and 12. This
    // works because the subject, 32 bytes, fits in one encoded word.
    EXPECT_EQ(decode64(encodeMailHeader(m.subject).substr(10, encodeMailHeader(m.subject).size() - 12)), m.subject);
    EXPECT_EQ(partContent(d, "text/plain; charset=UTF-8"), m.body);
    EXPECT_NE(d.find("filename=\"ORDEM_COMPRA.PDF\""), std::string::npos);
    EXPECT_EQ(partContent(d, "application/pdf"), "%PDF-1.4 conteúdo");
}

// The Date header keeps the English day and month names under the plant's locale (whose names
// are "sáb" and "dez"), which a mail server would not read.
TEST(SmtpClient, DateHeaderIsRfc5322UnderThePlantLocale) {
    orbek::test::LocaleGuard planta(orbek::test::kLocalePlanta);
    // Without the locale installed the test would run under another one and prove nothing, so it
    // stops here.
    ASSERT_TRUE(planta.ok());
    SmtpLoopback server;
    AnexoTemporario anexo;
    Settings s = smtpQuick();
    SmtpClient(s).send(message(server.port(), anexo.path));
    const auto msgs = server.mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    // The leading group ties Date to the start of a line, so a longer header name ending in Date
    // does not match. A value such as Sat, 19 Dec 2026 00:00:00 +0000 passes; the offset has to be
    // UTC.
    const std::regex data(R"((^|\r\n)Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} )"
                          R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d{2}:\d{2}:\d{2} \+0000\r\n)");
    EXPECT_TRUE(std::regex_search(msgs[0].dados, data)) << msgs[0].dados.substr(0, 400);
}

TEST(SmtpClient, HeaderEncodingLeavesAsciiAndSplitsLongTextOnCharacters) {
    EXPECT_EQ(encodeMailHeader("Ordem 123"), "Ordem 123");
    const std::string longo(44, 'a');
    const std::string enc = encodeMailHeader(longo + "ção");  // the "ç" falls on the 45-byte cut
    ASSERT_NE(enc.find("\r\n "), std::string::npos);
    std::string junto;
    // Decodes each encoded word separately and joins the results, leaving out the folding between
    // them. Continuing from the end of the current word is what moves the search on to the next.
    for (size_t i = 0; (i = enc.find("=?UTF-8?B?", i)) != std::string::npos;) {
        const size_t fim = enc.find("?=", i);
        junto += decode64(enc.substr(i + 10, fim - i - 10));
        i = fim;
    }
    EXPECT_EQ(junto, longo + "ção");
}

TEST(SmtpClient, TlsImplicitAndStartTlsVerifyThePeer) {
    TestCertificateAuthority ca;
    const auto id = ca.issue();
    AnexoTemporario anexo;
    Settings s = smtpQuick();
    s.caBundleFile = ca.caFile().string();
    struct Caso {
        SmtpLoopback::Modo modo;
        MailTls tls;
    };
    for (const Caso c : {Caso{SmtpLoopback::Modo::TlsImplicito, MailTls::Implicit},
                         Caso{SmtpLoopback::Modo::StartTls, MailTls::StartTls}}) {
        SmtpLoopback server(id, c.modo);
        MailMessage m = message(server.port(), anexo.path);
        // The certificate is checked against this name. It is not among the hosts allowed to
        // receive credentials in clear, so the login passes because the connection is encrypted.
        m.host = "localhost";
        m.tls = c.tls;
        m.login = BasicAuth{"compras", "segredo"};
        SmtpClient(s).send(m);
        const auto msgs = server.mensagens();
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_TRUE(msgs[0].tls);
        EXPECT_EQ(msgs[0].senha, "segredo");

        // Without the test authority the same server is not trusted: nothing is sent.
        EXPECT_EQ(smtpErrorOf(SmtpClient(smtpQuick()), m), ErrorKind::Tls);
        // Still the one message from the accepted send above; the refused attempt added none.
        EXPECT_EQ(server.mensagens().size(), 1u);
    }
}

TEST(SmtpClient, RefusalsAndUnsafeRequestsAreErrors) {
    AnexoTemporario anexo;
    Settings local = smtpQuick();
    // With the host listed, the client's own credentials check lets the login through and the
    // refusals below come from the server.
    local.plainHttpCredentialHosts = {"127.0.0.1"};
    std::string texto;

    // STARTTLS required but not offered: the message is not sent in clear.
    {
        SmtpLoopback plain;
        MailMessage m = message(plain.port(), anexo.path);
        m.tls = MailTls::StartTls;
        EXPECT_EQ(smtpErrorOf(SmtpClient(local), m, &texto), ErrorKind::Tls);
        EXPECT_TRUE(plain.mensagens().empty());
    }
    // AUTH in clear to a host the settings do not list: not even a connection.
    {
        SmtpLoopback plain;
        MailMessage m = message(plain.port(), anexo.path);
        m.login = BasicAuth{"compras", "segredo"};
        EXPECT_EQ(smtpErrorOf(SmtpClient(smtpQuick()), m), ErrorKind::InsecureCredentials);
        EXPECT_EQ(plain.conexoes(), 0);
    }
    // The server says no at each step.
    for (auto etapa : {SmtpLoopback::Etapa::Autenticacao, SmtpLoopback::Etapa::Remetente, SmtpLoopback::Etapa::Dados}) {
        SmtpLoopback server;
        server.refuse(etapa);
        MailMessage m = message(server.port(), anexo.path);
        m.login = BasicAuth{"compras", "segredo"};
        // The exact kind is left open for the three steps; what matters is that the error is not
        // the client's own refusal to send credentials.
        EXPECT_NE(smtpErrorOf(SmtpClient(local), m, &texto), ErrorKind::InsecureCredentials);
        EXPECT_TRUE(server.mensagens().empty());
        if (etapa == SmtpLoopback::Etapa::Autenticacao) {
            EXPECT_NE(texto.find("recusou o usuário e a senha"), std::string::npos) << texto;
        }
    }
    // Nothing listening; a header-injecting address; a missing attachment.
    EXPECT_EQ(smtpErrorOf(SmtpClient(local), message(orbek::test::closedLoopbackPort(), anexo.path)),
              ErrorKind::ConnectionRefused);
    // The CR LF would end the address line and add a Bcc line of its own. InvalidUrl shows that
    // the address is rejected for its content and not for a failed connection to port 25.
    MailMessage injetado = message(25, anexo.path);
    injetado.to = "a@b.test\r\nBcc: c@d.test";
    EXPECT_EQ(smtpErrorOf(SmtpClient(local), injetado), ErrorKind::InvalidUrl);
    {
        SmtpLoopback server;
        EXPECT_EQ(smtpErrorOf(SmtpClient(local), message(server.port(), "/nao/existe.pdf")), ErrorKind::Transfer);
        // The attachment is read before connecting, so a missing file costs the server nothing.
        EXPECT_EQ(server.conexoes(), 0);
    }
}

// The switch outranks the port: with it off, even 465 stays plain. With it on, 465 starts with the
// TLS handshake and the other ports tried upgrade through STARTTLS.
TEST(SmtpClient, SecureSwitchPicksImplicitTlsOnlyOn465) {
    EXPECT_EQ(mailTlsFor(false, 465), MailTls::None);
    EXPECT_EQ(mailTlsFor(true, 465), MailTls::Implicit);
    EXPECT_EQ(mailTlsFor(true, 587), MailTls::StartTls);
    EXPECT_EQ(mailTlsFor(true, 25), MailTls::StartTls);
}
