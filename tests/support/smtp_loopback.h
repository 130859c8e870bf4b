#pragma once
// A loopback SMTP server that tests start in place of a mail server. Plain, implicit TLS (the
// connection starts with the hand-shake, as on port 465) or STARTTLS; it records each message's
// envelope, the AUTH credentials and the raw message, or refuses at a chosen step.
//
//   orbek::test::SmtpLoopback smtp;                       // plain on 127.0.0.1:<port>
//   smtp.refuse(SmtpLoopback::Etapa::Dados);              // 554 after the message
//   auto m = smtp.mensagens();                             // from, to, user, password, data
#include "tests/support/loopback_server.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek::test {

struct SmtpMensagem {
    std::string from;
    std::vector<std::string> to;
    std::optional<std::string> usuario;  // AUTH, when the client authenticated
    std::optional<std::string> senha;
    std::string dados;                   // the message as sent after DATA (dots unstuffed)
    bool tls = false;                    // the message came over TLS
};

class SmtpLoopback {
public:
    enum class Modo { Simples, TlsImplicito, StartTls };
    // Where the server says no: the AUTH (535), the sender (550) or the message (554).
    enum class Etapa { Nenhuma, Autenticacao, Remetente, Dados };

    SmtpLoopback();                                           // plain
    SmtpLoopback(const TlsIdentity& tls, Modo modo);          // TLS, implicit or STARTTLS
    ~SmtpLoopback();
    SmtpLoopback(const SmtpLoopback&) = delete;
    SmtpLoopback& operator=(const SmtpLoopback&) = delete;

    int port() const;
    void refuse(Etapa etapa);
    std::vector<SmtpMensagem> mensagens() const;
    // Connections opened so far (one per message the client tried).
    int conexoes() const;
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orbek::test
