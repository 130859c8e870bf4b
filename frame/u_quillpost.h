#pragma once
// The mail library quillpost as the library uses it: Enviar sends one message with one attached
// file from the buyer's account to one recipient (SMTP over platform/net; the POP3 arguments are
// accepted and not used), and Encrypt / Decrypt keep a remembered mail password. The service is
// behind a small interface so tests put a double in its place (DefineServicoEmail).
//
// Encrypt / Decrypt are AES-256-GCM (authenticated) with a key derived from the installation
// setting ORBEK_CHAVE_SENHA_EMAIL (environment); there is no built-in key. Without the setting
// nothing can be stored (Encrypt raises ErroCriptografia) and nothing stored reads back; a stored
// value that does not decrypt with the installation's key reads as no password.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbek {

// The arguments of Enviar, in the order the callers fill them.
struct ArgumentosEnviar {
    std::string HostPop3;
    int PortaPop3 = 0;
    std::string UsuarioPop3;
    std::string SenhaPop3;
    std::string HostSmtp;
    int PortaSmtp = 0;
    std::string UsuarioSmtp;
    std::string SenhaSmtp;
    std::string Remetente;
    std::string NomeRemetente;
    std::string Destinatario;
    std::string Assunto;
    std::string Anexo;        // path of the file to attach; the recipient sees its file name
    std::string Corpo;        // UTF-8
    int AutenticacaoServidor = 0;
    int ConexaoSegura = 0;
    std::string TipoConteudo = "text/plain";
    int Parametro18 = 0;
    int Parametro19 = 1;
};

class QuillPost {
public:
    virtual ~QuillPost() = default;
    // 1 when the message was sent; may raise (net::Error) when the server could not be reached or
    // refused the message.
    virtual int Enviar(const ArgumentosEnviar& Argumentos) = 0;
};

// The real service: SMTP with the process's network settings (platform/net).
class QuillPostSmtp : public QuillPost {
public:
    int Enviar(const ArgumentosEnviar& Argumentos) override;
};

// The service in use (the SMTP one unless replaced); DefineServicoEmail returns the one it replaces.
QuillPost& ServicoEmail();
std::shared_ptr<QuillPost> DefineServicoEmail(std::shared_ptr<QuillPost> Servico);

class ErroCriptografia : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored form of a password (at most 255 characters). Raises ErroCriptografia without the
// installation's key or for a password too long to store.
std::string Encrypt(std::string_view Senha);
// The password of a stored form; empty for an empty, foreign, altered or undecryptable value, and
// for any value when the installation has no key.
std::string Decrypt(std::string_view Guardada);
// True when the installation's key is set.
bool ChaveSenhaEmailDefinida();

} // namespace orbek
