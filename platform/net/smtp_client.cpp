#include "platform/net/smtp_client.h"
#include "platform/net/base64.h"
#include "platform/net/curl_comum.h"

#include <curl/curl.h>

#include <cstdio>
#include <ctime>
#include <algorithm>
#include <memory>

namespace orbek::net {

namespace {

struct SmtpCurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SmtpSlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct SmtpMimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// An address fit for the envelope and the headers: no line breaks, no angle brackets, not empty.
void checkAddress(const std::string& address, const char* role) {
    const bool bad = address.empty() || address.find_first_of("\r\n<>") != std::string::npos ||
                     address.find('@') == std::string::npos;
    if (bad) throw Error(ErrorKind::InvalidUrl, std::string("Endereço de e-mail inválido (") + role + "): \"" +
                                                  address + "\".");
}

std::string rfc5322Date() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    // The names are the header's English ones, never the locale's.
    static const char* const dias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", dias[tm.tm_wday % 7], tm.tm_mday,
                  meses[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace

std::string encodeMailHeader(const std::string& text) {
    bool plain = true;
    for (unsigned char c : text)
        if (c >= 0x80 || c == '\r' || c == '\n') plain = false;
    if (plain) return text;
    // One encoded word per slice of at most 45 bytes (whole UTF-8 characters), so each stays short.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = std::min(text.size(), i + 45);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        std::string slice = text.substr(i, end - i);
        for (char& c : slice)
            if (c == '\r' || c == '\n') c = ' ';
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + encodeBase64(slice) + "?=";
        i = end;
    }
    return out;
}

MailTls mailTlsFor(bool secure, int port) {
    if (!secure) return MailTls::None;
    return port == 465 ? MailTls::Implicit : MailTls::StartTls;
}

SmtpClient::SmtpClient() : settings_(defaultSettings()) {}

SmtpClient::SmtpClient(Settings settings) : settings_(std::move(settings)) {}

void SmtpClient::send(const MailMessage& m) const {
    detail::curlGlobalInit();
    checkAddress(m.from, "remetente");
    checkAddress(m.to, "destinatário");
    if (m.host.empty() || m.host.find_first_of("/?#@ \r\n") != std::string::npos)
        throw Error(ErrorKind::InvalidUrl, "Servidor de e-mail inválido: \"" + m.host + "\".");
    if (m.port <= 0 || m.port > 65535)
        throw Error(ErrorKind::InvalidUrl, "Porta do servidor de e-mail inválida: " + std::to_string(m.port) + ".");
    const bool implicitTls = m.tls == MailTls::Implicit;
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + m.host + ":" + std::to_string(m.port);
    const std::string shown = m.host + ":" + std::to_string(m.port);
    if (m.login && m.tls == MailTls::None && !detail::plainCredentialsAllowed(m.host, settings_))
        throw Error(ErrorKind::InsecureCredentials,
                    "Usuário e senha não enviados a " + shown + ": o servidor de e-mail não usa conexão segura.");

    std::unique_ptr<CURL, SmtpCurlDeleter> handle(curl_easy_init());
    if (!handle) throw Error(ErrorKind::Transfer, "Falha ao iniciar a comunicação com o servidor de e-mail.");
    CURL* c = handle.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caBundleFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings_.caBundleFile.c_str());
    if (m.tls == MailTls::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (m.login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, m.login->user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m.login->password.c_str());
    }
    const std::string from = "<" + m.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    std::unique_ptr<curl_slist, SmtpSlistDeleter> rcpt(curl_slist_append(nullptr, ("<" + m.to + ">").c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // Headers, then the body and the attachment as MIME parts.
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Date: " + rfc5322Date()).c_str());
    headers = curl_slist_append(headers, ("From: " + from).c_str());
    headers = curl_slist_append(headers, ("To: <" + m.to + ">").c_str());
    headers = curl_slist_append(headers, ("Subject: " + encodeMailHeader(m.subject)).c_str());
    std::unique_ptr<curl_slist, SmtpSlistDeleter> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    std::unique_ptr<curl_mime, SmtpMimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, m.body.data(), m.body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "base64");
    if (!m.attachment.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m.attachment, ec))
            throw Error(ErrorKind::Transfer, "Arquivo anexo não encontrado: " + m.attachment.filename().string() + ".");
        curl_mimepart* file = curl_mime_addpart(mime.get());
        curl_mime_filedata(file, m.attachment.c_str());
        const std::string name = m.attachmentName.empty() ? m.attachment.filename().string() : m.attachmentName;
        curl_mime_filename(file, name.c_str());
        curl_mime_type(file, m.attachmentType.c_str());
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return;
    const std::string why = *errorBuffer ? errorBuffer : curl_easy_strerror(code);
    switch (code) {
    case CURLE_LOGIN_DENIED:
        throw Error(ErrorKind::Transfer, "O servidor de e-mail " + shown + " recusou o usuário e a senha.", code);
    case CURLE_USE_SSL_FAILED:
        throw Error(ErrorKind::Tls, "O servidor de e-mail " + shown + " não oferece conexão segura (STARTTLS).", code);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_QUOTE_ERROR:
    case CURLE_SEND_FAIL_REWIND:
        throw Error(ErrorKind::Transfer, "O servidor de e-mail " + shown + " não aceitou a mensagem: " + why + ".",
                    code);
    default:
        throw detail::curlTransportError(code, c, url, settings_, errorBuffer);
    }
}

}  // namespace orbek::net
