#pragma once
// SMTP over libcurl: one message with a UTF-8 plain-text body and one attached file, from one
// sender to one recipient. The secure switch means TLS: implicit TLS on port 465, otherwise a
// STARTTLS that the server must offer (the message is not sent in clear when it does not). Peers
// are verified as in the HTTP layer, the same connect and total time limits apply, and AUTH
// (user and password) is sent only over TLS, or in clear to a loopback or test host that
// Settings::plainHttpCredentialHosts lists. Failures raise net::Error in Portuguese; no message
// ever shows the password. POP3 is not used.
#include "platform/net/http_client.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orbek::net {

enum class MailTls {
    None,      // plain connection
    Implicit,  // TLS from the first byte
    StartTls,  // plain start, then STARTTLS, which the server must offer
};

// The TLS of a secure switch: implicit on port 465, otherwise STARTTLS; none when off.
MailTls mailTlsFor(bool secure, int port);

struct MailMessage {
    std::string host;
    int port = 25;
    MailTls tls = MailTls::None;
    std::optional<BasicAuth> login;   // AUTH with these credentials when set
    std::string from;                 // sender address (envelope and header)
    std::string to;                   // recipient address (envelope and header)
    std::string subject;              // UTF-8; encoded for the header when not plain ASCII
    std::string body;                 // UTF-8 text/plain
    std::filesystem::path attachment; // file to attach (read when sending)
    std::string attachmentName;       // name the recipient sees; the file's own name when empty
    std::string attachmentType = "application/octet-stream";
};

// The subject as a header value: plain ASCII as it stands, else an RFC 2047 UTF-8 base64 word.
std::string encodeMailHeader(const std::string& text);

class SmtpClient {
public:
    SmtpClient();  // with defaultSettings()
    explicit SmtpClient(Settings settings);

    // Sends the message; returns when the server accepted it. Throws net::Error otherwise.
    void send(const MailMessage& message) const;

private:
    Settings settings_;
};

}  // namespace orbek::net
