#include <gtest/gtest.h>

#include "frame/u_quillpost.h"
#include "platform/net/http_client.h"
#include "tests/support/smtp_loopback.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

using namespace orbek;

namespace {

// Sets the installation key for one test and puts the previous value back.
struct ChaveInstalacao {
    std::optional<std::string> antes;
    explicit ChaveInstalacao(const char* valor) {
        if (const char* v = std::getenv("ORBEK_CHAVE_SENHA_EMAIL")) antes = v;
        if (valor) ::setenv("ORBEK_CHAVE_SENHA_EMAIL", valor, 1);
        else ::unsetenv("ORBEK_CHAVE_SENHA_EMAIL");
    }
    ~ChaveInstalacao() {
        if (antes) ::setenv("ORBEK_CHAVE_SENHA_EMAIL", antes->c_str(), 1);
        else ::unsetenv("ORBEK_CHAVE_SENHA_EMAIL");
    }
};

}  // namespace

TEST(QuillPostSenha, StoredFormReadsBackOnlyWithTheSameKey) {
    ChaveInstalacao chave("chave da instalação A");
    for (const std::string& senha : {std::string("s3nh@ com acento é"), std::string(), std::string(150, 'x')}) {
        const std::string guardada = Encrypt(senha);
        EXPECT_LE(guardada.size(), 255u);
        EXPECT_EQ(guardada.find(senha.empty() ? "\x01" : senha), std::string::npos);
        EXPECT_EQ(Decrypt(guardada), senha);
    }
    // Two encryptions of one password differ (fresh nonce).
    EXPECT_NE(Encrypt("abc"), Encrypt("abc"));

    const std::string guardada = Encrypt("segredo");
    std::string alterada = guardada;
    alterada[alterada.size() / 2] = alterada[alterada.size() / 2] == 'A' ? 'B' : 'A';
    // Values that do not decrypt count as no password.
    for (const std::string& v : {alterada, std::string("texto qualquer"), std::string("QP1:"), std::string("QP1:!!!!"),
                                 guardada.substr(0, 10)})
        EXPECT_EQ(Decrypt(v), "") << v;
    {
        ChaveInstalacao outra("outra chave");
        EXPECT_EQ(Decrypt(guardada), "");
    }
    EXPECT_THROW(Encrypt(std::string(200, 'x')), ErroCriptografia);
}

TEST(QuillPostSenha, NoKeyNoStoreAndNothingReadsBack) {
    std::string guardada;
    {
        ChaveInstalacao chave("k");
        guardada = Encrypt("segredo");
    }
    ChaveInstalacao sem(nullptr);
    EXPECT_FALSE(ChaveSenhaEmailDefinida());
    EXPECT_THROW(Encrypt("segredo"), ErroCriptografia);
    EXPECT_EQ(Decrypt(guardada), "");
}

TEST(QuillPostEnviar, SmtpServiceSendsTheAttachmentByItsFileNameFromTheBuyerAccount) {
    test::SmtpLoopback smtp;
    net::Settings s;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    const net::Settings antes = net::defaultSettings();
    net::setDefaultSettings(s);
    const auto pasta = std::filesystem::temp_directory_path() / ("quillpost_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "ORDEM_COMPRA.PDF") << "%PDF";

    ArgumentosEnviar a;
    a.HostPop3 = a.HostSmtp = "127.0.0.1";
    a.PortaPop3 = 110;
    a.PortaSmtp = smtp.port();
    a.UsuarioPop3 = a.UsuarioSmtp = a.Remetente = "compras@frigorifico.test";
    a.SenhaPop3 = a.SenhaSmtp = "segredo";
    a.Destinatario = "fazenda@pecuarista.test";
    a.Assunto = "Referente à Ordem de Compra 7";
    a.Anexo = (pasta / "ORDEM_COMPRA.PDF").string();
    a.Corpo = "Prezado Fornecedor ";
    a.AutenticacaoServidor = 1;
    EXPECT_EQ(QuillPostSmtp().Enviar(a), 1);
    // Without server authentication no AUTH goes out.
    a.AutenticacaoServidor = 0;
    EXPECT_EQ(QuillPostSmtp().Enviar(a), 1);
    // A refusing server is an error, not a result of 1.
    smtp.refuse(test::SmtpLoopback::Etapa::Dados);
    EXPECT_ANY_THROW(QuillPostSmtp().Enviar(a));
    net::setDefaultSettings(antes);
    std::filesystem::remove_all(pasta);

    const auto m = smtp.mensagens();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].from, "compras@frigorifico.test");
    EXPECT_EQ(m[0].to.at(0), "fazenda@pecuarista.test");
    EXPECT_EQ(m[0].senha, "segredo");
    EXPECT_FALSE(m[1].usuario.has_value());
    EXPECT_NE(m[0].dados.find("filename=\"ORDEM_COMPRA.PDF\""), std::string::npos);
    EXPECT_EQ(m[0].dados.find(pasta.string()), std::string::npos);  // the folder stays private
}
