/*
 * Sends mail through one replaceable process-wide service and converts mail passwords to and from
 * an encrypted text. Enviar maps its arguments to a message for the SMTP client. Encrypt and
 * Decrypt share one layout, the prefix followed by the base64 of nonce, ciphertext and tag, so a
 * change to either must be matched in the other.
 */
#include "frame/u_quillpost.h"

#include "platform/net/base64.h"
#include "platform/net/smtp_client.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace orbek {

namespace {

// Guards the servicoEmailAtual pointer only; Enviar runs outside the lock.
std::mutex servicoEmailMutex;
std::shared_ptr<QuillPost> servicoEmailAtual;

constexpr std::string_view kPrefixoSenha = "QP1:";
constexpr size_t kNonceSenha = 12;
constexpr size_t kTagSenha = 16;
// The limit counts prefix and base64: a 158-byte password gives 186 raw bytes, 248 characters and
// 252 with the prefix, while 159 bytes reach 256 and are refused.
constexpr size_t kMaximoGuardado = 255;

std::string chaveSenhaEmailTexto() {
    const char* v = std::getenv("ORBEK_CHAVE_SENHA_EMAIL");
    return v ? std::string(v) : std::string();
}

// SHA-256 turns a setting of any length into the 32 bytes AES-256 needs. Changing the setting
// makes passwords already stored unreadable.
std::array<unsigned char, 32> chaveSenhaEmail() {
    const std::string texto = chaveSenhaEmailTexto();
    std::array<unsigned char, 32> k{};
    SHA256(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), k.data());
    return k;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::string tipoDoAnexo(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lowercasing makes ".PDF" match too; the unsigned char cast keeps bytes above 127 valid for
    // tolower.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".pdf") return "application/pdf";
    return "application/octet-stream";
}

} // namespace

// Failure is reported only by exception, since the one value returned is 1.
int QuillPostSmtp::Enviar(const ArgumentosEnviar& a) {
    net::MailMessage m;
    m.host = a.HostSmtp;
    m.port = a.PortaSmtp;
    m.tls = net::mailTlsFor(a.ConexaoSegura == 1, a.PortaSmtp);
    if (a.AutenticacaoServidor == 1) m.login = net::BasicAuth{a.UsuarioSmtp, a.SenhaSmtp};
    m.from = a.Remetente;
    m.to = a.Destinatario;
    m.subject = a.Assunto;
    m.body = a.Corpo;
    if (!a.Anexo.empty()) {
        m.attachment = a.Anexo;
        m.attachmentName = m.attachment.filename().string();
        m.attachmentType = tipoDoAnexo(m.attachment);
    }
    net::SmtpClient().send(m);
    return 1;
}

// Created on first use. The reference holds no ownership: after a replacement it stays valid only
// while someone keeps the pointer DefineServicoEmail returned.
QuillPost& ServicoEmail() {
    std::lock_guard lock(servicoEmailMutex);
    if (!servicoEmailAtual) servicoEmailAtual = std::make_shared<QuillPostSmtp>();
    return *servicoEmailAtual;
}

// Passing null makes the next ServicoEmail call create a new SMTP service.
std::shared_ptr<QuillPost> DefineServicoEmail(std::shared_ptr<QuillPost> Servico) {
    std::lock_guard lock(servicoEmailMutex);
    std::swap(servicoEmailAtual, Servico);
    return Servico;
}

bool ChaveSenhaEmailDefinida() { return !chaveSenhaEmailTexto().empty(); }

std::string Encrypt(std::string_view Senha) {
    if (!ChaveSenhaEmailDefinida())
        throw ErroCriptografia("A chave de criptografia das senhas de e-mail (ORBEK_CHAVE_SENHA_EMAIL) não está "
                               "configurada nesta instalação.");
    const auto chave = chaveSenhaEmail();
    std::string saida(kNonceSenha + Senha.size() + kTagSenha, '\0');
    auto* p = reinterpret_cast<unsigned char*>(saida.data());
    // A fresh nonce for each call is essential, as GCM loses its protection when one repeats under
    // the same key.
    if (RAND_bytes(p, static_cast<int>(kNonceSenha)) != 1) throw ErroCriptografia("Falha ao criptografar a senha.");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, chave.data(), p) != 1 ||
        EVP_EncryptUpdate(ctx.get(), p + kNonceSenha, &n, reinterpret_cast<const unsigned char*>(Senha.data()),
                          static_cast<int>(Senha.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), p + kNonceSenha + n, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSenha),
                            p + kNonceSenha + Senha.size()) != 1)
        throw ErroCriptografia("Falha ao criptografar a senha.");
    std::string guardada = std::string(kPrefixoSenha) + net::encodeBase64(saida);
    if (guardada.size() > kMaximoGuardado) throw ErroCriptografia("A senha é longa demais para ser gravada.");
    return guardada;
}

std::string Decrypt(std::string_view Guardada) {
    if (!ChaveSenhaEmailDefinida() || !Guardada.starts_with(kPrefixoSenha)) return {};
    const auto bruto = Guardada.size() > kPrefixoSenha.size()
                           ? net::decodeBase64(Guardada.substr(kPrefixoSenha.size()))
                           : std::nullopt;
    // Exactly 28 bytes is still valid: nonce and tag around an empty password.
    if (!bruto || bruto->size() < kNonceSenha + kTagSenha) return {};
    const auto chave = chaveSenhaEmail();
    const auto* p = reinterpret_cast<const unsigned char*>(bruto->data());
    // GCM ciphertext is as long as its text: 36 bytes leave 36 - 12 - 16 = 8.
    const size_t tamanho = bruto->size() - kNonceSenha - kTagSenha;
    std::string senha(tamanho, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    std::array<unsigned char, kTagSenha> tag{};
    std::copy(p + kNonceSenha + tamanho, p + bruto->size(), tag.begin());
    int n = 0;
    // The tag must be set before the final step, which verifies it; until that succeeds the
    // decrypted bytes are unproven and must not be returned.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, chave.data(), p) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(senha.data()), &n, p + kNonceSenha,
                          static_cast<int>(tamanho)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSenha), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(senha.data()) + n, &n) != 1)
        return {};
    return senha;
}

} // namespace orbek
