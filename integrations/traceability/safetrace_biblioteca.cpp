/*
 * Sends one XML to the SafeTrace service through a shared library loaded at run time.
 * ChamaDLLSafeTrace first has the address and texts checked, converts the texts to Windows-1252,
 * resolves the library beside the running program, calls its one function and turns the answer
 * back into UTF-8. The file name is process-wide state: a name set through
 * DefineNomeBibliotecaSafeTrace holds for later calls. RespostaFalhaSafeTrace then classifies the
 * answer.
 */
#include "integrations/traceability/safetrace_biblioteca.h"

#include "platform/net/http_client.h"
#include "platform/records/encoding.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace orbek::safetrace {

namespace {

std::string& nomeBiblioteca() {
    static std::string nome = NomeBibliotecaPadrao;
    return nome;
}

// The text in Windows-1252, refused when a character has no place in that code page (it would
// reach the service altered).
std::string paraAnsi(const std::string& utf8, const char* campo) {
    std::string ansi = records::paraWindows1252(utf8);
    // A character outside the code page cannot survive the trip there and back, so comparing both
    // ends finds it: U+2192 is refused, while ç returns equal. The error names the field but
    // leaves out its value, which may be the password.
    if (records::deWindows1252(ansi) != utf8)
        throw std::runtime_error(std::string("O ") + campo +
                                 " da Safe Trace contém caracteres que não podem ser escritos em Windows-1252; "
                                 "nada foi enviado.");
    return ansi;
}

using EnvioXML = const char* (*)(const char*, const char*, const char*, const char*);

struct Carregada {
    void* handle;
    ~Carregada() { dlclose(handle); }
};

}  // namespace

void DefineNomeBibliotecaSafeTrace(const std::string& nome) { nomeBiblioteca() = nome; }
std::string NomeBibliotecaSafeTrace() { return nomeBiblioteca(); }

std::string CaminhoBibliotecaSafeTrace() {
    std::error_code erro;
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", erro);
    return (programa.parent_path() / nomeBiblioteca()).string();
}

void ValidaEnvioSafeTrace(const std::string& endereco, const std::string& xml, const std::string& usuario,
                          const std::string& senha) {
    net::checkCredentialsUrl(endereco, net::defaultSettings());
    paraAnsi(endereco, "endereço do webservice");
    paraAnsi(xml, "XML");
    paraAnsi(usuario, "usuário do webservice");
    paraAnsi(senha, "senha do webservice");
}

void ChamaDLLSafeTrace(const std::string& endereco, const std::string& xml, const std::string& usuario,
                       std::string& Resposta, const std::string& senha) {
    ValidaEnvioSafeTrace(endereco, xml, usuario, senha);
    // These strings must live until envio returns, as it receives pointers into them.
    const std::string aEndereco = paraAnsi(endereco, "endereço do webservice");
    const std::string aXml = paraAnsi(xml, "XML");
    const std::string aUsuario = paraAnsi(usuario, "usuário do webservice");
    const std::string aSenha = paraAnsi(senha, "senha do webservice");

    const std::string nome = nomeBiblioteca();
    const std::string caminho = CaminhoBibliotecaSafeTrace();
    std::error_code erro;
    // Only a bare file name in the program's own folder: never a path, never the search path.
    if (nome.empty() || nome.find('/') != std::string::npos || !std::filesystem::is_regular_file(caminho, erro))
        throw std::runtime_error(MsgBibliotecaAusente);

    // RTLD_NOW resolves the library's symbols here, so an unmet dependency fails the load instead
    // of the call.
    void* handle = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* motivo = dlerror();
        throw std::runtime_error(motivo ? motivo : "Não foi possível carregar " + caminho + ".");
    }
    const Carregada carregada{handle};  // unloaded on every way out, after the answer is copied
    // Drops any older error, so that the text read after dlsym belongs to that lookup.
    dlerror();
    auto envio = reinterpret_cast<EnvioXML>(dlsym(handle, "envioXML"));
    if (!envio) {
        const char* motivo = dlerror();
        throw std::runtime_error(std::string(MsgFalhaComunicacao) + (motivo ? motivo : "envioXML não encontrada."));
    }
    const char* resposta = envio(aEndereco.c_str(), aXml.c_str(), aUsuario.c_str(), aSenha.c_str());
    // A null answer becomes an empty text, which RespostaFalhaSafeTrace counts as success.
    Resposta = records::deWindows1252(resposta ? std::string(resposta) : std::string());
}

bool RespostaFalhaSafeTrace(const std::string& resposta) {
    std::string maiusculas = resposta;
    // toupper is undefined for negative values, hence unsigned char.
    std::transform(maiusculas.begin(), maiusculas.end(), maiusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return maiusculas.find("FALHA") != std::string::npos;
}

}  // namespace orbek::safetrace
