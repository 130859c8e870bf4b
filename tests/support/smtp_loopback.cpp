#include "tests/support/smtp_loopback.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace orbek::test {

namespace {

std::string smtpUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Base64 turns 4 characters into 3 bytes, so a buffer of the text's length is large enough.
// "AGEAYg==" decodes to 6 bytes, and the two '=' bring that down to 4: NUL, 'a', NUL, 'b'.
std::string smtpDecode64(const std::string& text) {
    std::string out(text.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return {};
    size_t len = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --len;
    out.resize(len);
    return out;
}

std::string entreAngulos(const std::string& line) {
    const size_t a = line.find('<');
    // The search for '>' starts at the '<', so a stray '>' before it cannot make the length
    // negative. "MAIL FROM:<a@b> SIZE=10" has them at 10 and 14 and yields the 3 characters "a@b";
    // "<>" yields an empty string, as does a line without brackets.
    const size_t b = line.find('>', a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return {};
    return line.substr(a + 1, b - a - 1);
}

// One client connection: a socket, TLS once started, and a line reader.
class SmtpSessao {
public:
    // The session owns fd and closes it; ctx is only borrowed and has to outlive the session.
    SmtpSessao(int fd, SSL_CTX* ctx) : fd_(fd), ctx_(ctx) {}
    ~SmtpSessao() {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        ::close(fd_);
    }
    bool iniciaTls() {
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        if (SSL_accept(ssl_) != 1) return false;
        // Bytes that arrived in clear behind the STARTTLS line are dropped, so they are not run as
        // commands of the encrypted session.
        buffer_.clear();
        return true;
    }
    bool tls() const { return ssl_ != nullptr; }
    void escreve(const std::string& line) {
        const std::string s = line + "\r\n";
        // Write results are ignored: a lost connection shows up at the next read. MSG_NOSIGNAL
        // keeps a plain send to a departed client from ending the test process with SIGPIPE.
        if (ssl_) SSL_write(ssl_, s.data(), static_cast<int>(s.size()));
        else (void)!::send(fd_, s.data(), s.size(), MSG_NOSIGNAL);
    }
    // A line without its CR LF; none when the connection ended.
    std::optional<std::string> linha() {
        // One read may bring part of a line or several lines, so the remainder waits in buffer_.
        // After "NOOP\r\nQU" this returns "NOOP" and keeps "QU" for the next call.
        for (;;) {
            const size_t nl = buffer_.find("\r\n");
            if (nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 2);
                return l;
            }
            char buf[4096];
            const int n = ssl_ ? SSL_read(ssl_, buf, sizeof buf) : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
            // End of stream, an error and the receive timeout all end up here; an unfinished line
            // is discarded.
            if (n <= 0) return std::nullopt;
            buffer_.append(buf, static_cast<size_t>(n));
        }
    }

private:
    int fd_;
    SSL_CTX* ctx_;
    SSL* ssl_ = nullptr;
    std::string buffer_;
};

}  // namespace

struct SmtpLoopback::Impl {
    int listenFd = -1;
    int port = 0;
    Modo modo = Modo::Simples;
    SSL_CTX* ctx = nullptr;
    std::thread thread;
    // Read by the accept loop without the mutex, hence atomic.
    std::atomic<bool> parar{false};
    mutable std::mutex mutex;
    std::vector<SmtpMensagem> mensagens;
    Etapa recusa = Etapa::Nenhuma;
    int conexoes = 0;

    void inicia(const TlsIdentity* tls, Modo m) {
        modo = m;
        if (tls) {
            ctx = SSL_CTX_new(TLS_server_method());
            if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, tls->certFile.c_str()) != 1 ||
                SSL_CTX_use_PrivateKey_file(ctx, tls->keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
                throw std::runtime_error("smtp loopback: cannot load the TLS identity");
        }
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 8) != 0)
            throw std::runtime_error("smtp loopback: cannot listen");
        // The bind used port 0, so the port really assigned has to be asked back before clients
        // can be told it.
        socklen_t len = sizeof addr;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Started last: the thread reads modo, ctx and listenFd without a lock, so they must be
        // final by now.
        thread = std::thread([this] { laco(); });
    }

    void laco() {
        while (!parar) {
            pollfd p{listenFd, POLLIN, 0};
            // The 50 ms limit lets the loop look at parar again even when no client connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd < 0) continue;
            // Without a receive timeout a silent client would hold this single thread, and the
            // join in para(), for as long as it stayed connected.
            timeval tv{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            {
                std::lock_guard lock(mutex);
                // Counted before any hand-shake, so a client that fails at TLS still counts.
                ++conexoes;
            }
            SmtpSessao s(fd, ctx);
            atende(s);
        }
    }

    Etapa etapaRecusada() const {
        std::lock_guard lock(mutex);
        return recusa;
    }

    void atende(SmtpSessao& s) {
        if (modo == Modo::TlsImplicito && !s.iniciaTls()) return;
        s.escreve("220 localhost ESMTP loopback");
        // Lives as long as the connection, so the credentials of one AUTH are recorded with each
        // later message on it.
        SmtpMensagem atual;
        while (auto l = s.linha()) {
            const std::string cmd = smtpUpper(l->substr(0, l->find(' ')));
            if (cmd == "EHLO" || cmd == "HELO") {
                s.escreve("250-localhost");
                // Offered only while the connection is still in clear. "250-" marks a reply line
                // with more to follow; the "250 " line below ends the reply.
                if (modo == Modo::StartTls && !s.tls()) s.escreve("250-STARTTLS");
                s.escreve("250 AUTH PLAIN LOGIN");
            } else if (cmd == "STARTTLS" && modo == Modo::StartTls && !s.tls()) {
                s.escreve("220 2.0.0 Ready to start TLS");
                if (!s.iniciaTls()) return;
            } else if (cmd == "AUTH") {
                const std::string resto = l->size() > 5 ? l->substr(5) : std::string();
                const std::string mecanismo = smtpUpper(resto.substr(0, resto.find(' ')));
                if (mecanismo == "PLAIN") {
                    std::string inicial = resto.find(' ') != std::string::npos ? resto.substr(resto.find(' ') + 1) : "";
                    // The client may send the credentials on the AUTH line or wait for an empty
                    // challenge and send them on the next line.
                    if (inicial.empty()) {
                        s.escreve("334 ");
                        auto r = s.linha();
                        if (!r) return;
                        inicial = *r;
                    }
                    const std::string d = smtpDecode64(inicial);
                    // The decoded text is identity, NUL, user, NUL, password. For NUL "ana" NUL
                    // "pw", a is 0 and b is 4, giving "ana" and "pw"; with fewer than two NULs the
                    // recorded credentials stay as they were.
                    const size_t a = d.find('\0');
                    const size_t b = a == std::string::npos ? std::string::npos : d.find('\0', a + 1);
                    if (b != std::string::npos) {
                        atual.usuario = d.substr(a + 1, b - a - 1);
                        atual.senha = d.substr(b + 1);
                    }
                } else if (mecanismo == "LOGIN") {
                    s.escreve("334 VXNlcm5hbWU6");
                    auto u = s.linha();
                    if (!u) return;
                    s.escreve("334 UGFzc3dvcmQ6");
                    auto p = s.linha();
                    if (!p) return;
                    atual.usuario = smtpDecode64(*u);
                    atual.senha = smtpDecode64(*p);
                } else {
                    s.escreve("504 5.5.4 Unrecognized authentication type");
                    // Skips the common AUTH reply below, as this command has already been
                    // answered.
                    continue;
                }
                // Credentials are not compared with anything: they pass unless the test chose this
                // step for refusal.
                if (etapaRecusada() == Etapa::Autenticacao) s.escreve("535 5.7.8 Authentication credentials invalid");
                else s.escreve("235 2.7.0 Authentication successful");
            } else if (cmd == "MAIL") {
                atual.from = entreAngulos(*l);
                atual.to.clear();
                if (etapaRecusada() == Etapa::Remetente) s.escreve("550 5.7.1 Sender rejected");
                else s.escreve("250 2.1.0 Ok");
            } else if (cmd == "RCPT") {
                atual.to.push_back(entreAngulos(*l));
                s.escreve("250 2.1.5 Ok");
            } else if (cmd == "DATA") {
                s.escreve("354 End data with <CR><LF>.<CR><LF>");
                std::string dados;
                for (;;) {
                    auto d = s.linha();
                    if (!d) return;
                    if (*d == ".") break;
                    // Undoes dot stuffing: "..a" becomes ".a". The lone "." was tested first,
                    // since it ends the message. The CR LF that linha() removed is put back.
                    dados += (d->starts_with("..") ? d->substr(1) : *d) + "\r\n";
                }
                // Looked up only after the whole body has arrived, so a refuse() made during the
                // transfer still applies.
                if (etapaRecusada() == Etapa::Dados) {
                    s.escreve("554 5.7.1 Message rejected");
                } else {
                    atual.dados = dados;
                    atual.tls = s.tls();
                    {
                        // Stored before the 250 is sent, so a client that has seen the reply finds
                        // its message in mensagens().
                        std::lock_guard lock(mutex);
                        mensagens.push_back(atual);
                    }
                    s.escreve("250 2.0.0 Ok: queued");
                }
            } else if (cmd == "RSET" || cmd == "NOOP") {
                s.escreve("250 2.0.0 Ok");
            } else if (cmd == "QUIT") {
                s.escreve("221 2.0.0 Bye");
                return;
            } else {
                s.escreve("502 5.5.2 Command not recognized");
            }
        }
    }

    // May run twice, from stop() and then the destructor; joinable() and the -1 make the second
    // call do nothing. The join comes before the close so that the thread does not poll a closed
    // descriptor.
    void para() {
        parar = true;
        if (thread.joinable()) thread.join();
        if (listenFd >= 0) ::close(listenFd);
        listenFd = -1;
    }
};

SmtpLoopback::SmtpLoopback() : impl_(std::make_unique<Impl>()) { impl_->inicia(nullptr, Modo::Simples); }

SmtpLoopback::SmtpLoopback(const TlsIdentity& tls, Modo modo) : impl_(std::make_unique<Impl>()) {
    impl_->inicia(&tls, modo);
}

SmtpLoopback::~SmtpLoopback() {
    impl_->para();
    if (impl_->ctx) SSL_CTX_free(impl_->ctx);
}

int SmtpLoopback::port() const { return impl_->port; }

// Applies from the next check, also on a connection already open, and stays until changed.
void SmtpLoopback::refuse(Etapa etapa) {
    std::lock_guard lock(impl_->mutex);
    impl_->recusa = etapa;
}

std::vector<SmtpMensagem> SmtpLoopback::mensagens() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->mensagens;
}

int SmtpLoopback::conexoes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->conexoes;
}

void SmtpLoopback::stop() { impl_->para(); }

}  // namespace orbek::test
