#include "frame/u_orbek_arquivos.h"
#include "platform/ui/text.h"

#include "frame/rotinas.h"
#include "platform/files/desktop_open.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace orbek {

bool NomeArquivoSimples(const std::string& Nome)
{
    return Nome != "." && Nome != ".." && Nome.find('/') == std::string::npos &&
           Nome.find('\0') == std::string::npos;
}

namespace {

using ui::qs;

bool arquivoExiste(const std::string& NomeArquivo)
{
    const QFileInfo info(qs(NomeArquivo));
    return !NomeArquivo.empty() && info.exists() && info.isFile();
}

} // namespace

namespace {

std::mutex pastaPrivadaMutex;
std::string pastaPrivada;

void removePastaPrivada()
{
    std::error_code ignorado;
    if (!pastaPrivada.empty()) std::filesystem::remove_all(pastaPrivada, ignorado);
}

} // namespace

std::string PastaTemporariaPrivada()
{
    std::lock_guard<std::mutex> trava(pastaPrivadaMutex);
    if (!pastaPrivada.empty()) return pastaPrivada;
    std::string modelo = QDir::tempPath().toStdString() + "/orbek-" + std::to_string(::getuid()) + "-XXXXXX";
    // mkdtemp creates the folder with an unpredictable name and mode 0700.
    if (::mkdtemp(modelo.data()) == nullptr)
        throw std::runtime_error("Não foi possível criar a pasta temporária: " + std::string(std::strerror(errno)));
    pastaPrivada = modelo;
    std::atexit(removePastaPrivada);
    return pastaPrivada;
}

std::string CriaArquivoTemporario(const std::string& Prefixo)
{
    if (!Prefixo.empty() && !NomeArquivoSimples(Prefixo))
        throw std::runtime_error("Nome de arquivo temporário inválido: \"" + Prefixo + "\"");
    std::string modelo = PastaTemporariaPrivada() + "/" + Prefixo + "XXXXXX";
    // mkstemp creates the file exclusively (O_CREAT | O_EXCL, so never through a link) with mode 0600.
    const int descritor = ::mkstemp(modelo.data());
    if (descritor < 0)
        throw std::runtime_error("Não foi possível criar o arquivo temporário: " + std::string(std::strerror(errno)));
    ::close(descritor);
    return modelo;
}

std::string CriaPastaTemporaria(const std::string& Prefixo)
{
    if (!Prefixo.empty() && !NomeArquivoSimples(Prefixo))
        throw std::runtime_error("Nome de pasta temporária inválido: \"" + Prefixo + "\"");
    std::string modelo = PastaTemporariaPrivada() + "/" + Prefixo + "XXXXXX";
    if (::mkdtemp(modelo.data()) == nullptr)
        throw std::runtime_error("Não foi possível criar a pasta temporária: " + std::string(std::strerror(errno)));
    return modelo;
}

std::string SubpastaTemporariaPrivada(const std::string& Nome)
{
    if (Nome.empty() || !NomeArquivoSimples(Nome))
        throw std::runtime_error("Nome de pasta temporária inválido: \"" + Nome + "\"");
    const std::string pasta = PastaTemporariaPrivada() + "/" + Nome;
    // The private folder is the user's alone: nobody else can have made the name.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("Não foi possível criar a pasta temporária: " + std::string(std::strerror(errno)));
    struct stat info {};
    if (::lstat(pasta.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw std::runtime_error("A pasta temporária " + pasta + " não é uma pasta do usuário.");
    return pasta;
}

void GravaArquivoPrivado(const std::string& Caminho, std::string_view Bytes)
{
    if (Caminho.empty() || Caminho.back() == '/')
        throw std::runtime_error("Nome de arquivo inválido: \"" + Caminho + "\"");
    struct stat info {};
    if (::lstat(Caminho.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw std::runtime_error("O arquivo " + Caminho + " não foi gravado: no seu lugar há um link ou outro objeto "
                                 "que não é um arquivo comum.");
    std::string parcial = Caminho + ".parcial-XXXXXX";
    // mkostemp: O_CREAT | O_EXCL, mode 0600, never through a link.
    const int descritor = ::mkostemp(parcial.data(), O_CLOEXEC);
    if (descritor < 0)
        throw std::runtime_error("Não foi possível gravar o arquivo " + Caminho + ": " + std::strerror(errno));
    const auto falha = [&](int erro) {
        ::unlink(parcial.c_str());
        throw std::runtime_error("Não foi possível gravar o arquivo " + Caminho + ": " + std::strerror(erro));
    };
    for (std::size_t feito = 0; feito < Bytes.size();) {
        const ssize_t n = ::write(descritor, Bytes.data() + feito, Bytes.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int erro = n < 0 ? errno : EIO;
            ::close(descritor);
            falha(erro);
        }
        feito += static_cast<std::size_t>(n);
    }
    if (::close(descritor) != 0) falha(errno);
    // The rename replaces the name itself: a link planted after the look above is replaced, never
    // followed.
    if (::rename(parcial.c_str(), Caminho.c_str()) != 0) falha(errno);
}

void RegistraDLLsPDF(bool MostraMensagem)
{
    // The merge runs through the qpdf library linked into this program: there is no component to
    // install or register.
    if (MostraMensagem)
        ui::information(QStringLiteral("A junção de PDF já faz parte do sistema: não há componente a "
                                       "instalar nem a registrar."));
}

void RegistraDLL(const std::string& CaminhoDLL, bool /*Registra*/, bool MostraMensagem)
{
    try {
        if (!DLLCarregavel(CaminhoDLL))
            return;
        // A shared object is found by its path or the loader's search path; there is no
        // registration step, so nothing is run and no success is claimed.
        if (MostraMensagem)
            ui::information(qs("A DLL " + CaminhoDLL + " não precisa ser registrada neste sistema."));
    } catch (const std::exception& e) {
        ui::error(qs("Atenção não foi possível registrar a DLL " + CaminhoDLL + "\r" + e.what()));
    }
}

bool ExecutaElevadoEspera(const std::string& Programa, const std::string& Parametros)
{
    QProcess processo;
    processo.setProgram(qs(Programa));
    processo.setArguments(QProcess::splitCommand(qs(Parametros)));
    processo.setStandardOutputFile(QProcess::nullDevice()); // hidden: nothing shown
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.start();
    if (!processo.waitForStarted())
        return false;
    files::waitForProcess(processo);
    return true;
}

bool DLLCarregavel(const std::string& NomeDLL)
{
    if (NomeDLL.empty())
        return false;
    void* biblioteca = ::dlopen(NomeDLL.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (biblioteca == nullptr)
        return false;
    ::dlclose(biblioteca);
    return true;
}

bool AbreArquivo(const std::string& NomeArquivo, QWidget* /*Janela*/)
{
    if (!arquivoExiste(NomeArquivo))
        return false;
    return files::openWithDefaultProgram(QFileInfo(qs(NomeArquivo)).absoluteFilePath());
}

bool ImprimeArquivo(const std::string& NomeArquivo, QWidget* /*Janela*/)
{
    if (!arquivoExiste(NomeArquivo))
        return false;
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    lp.setArguments({QFileInfo(qs(NomeArquivo)).absoluteFilePath()});
    lp.start();
    if (!lp.waitForStarted())
        return false;
    files::waitForProcess(lp);
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

namespace {
std::function<bool(const std::string&, const std::string&, int)>& impressaoArquivo() {
    static std::function<bool(const std::string&, const std::string&, int)> f;
    return f;
}
} // namespace

bool ImprimeArquivoImpressora(const std::string& NomeArquivo, const std::string& Impressora, int Copias)
{
    if (!arquivoExiste(NomeArquivo))
        return false;
    const int copias = std::max(1, Copias);
    if (impressaoArquivo())
        return impressaoArquivo()(NomeArquivo, Impressora, copias);
    QStringList argumentos;
    if (!Impressora.empty())
        argumentos << QStringLiteral("-d") << qs(Impressora);
    argumentos << QStringLiteral("-n") << QString::number(copias) << QStringLiteral("--")
               << QFileInfo(qs(NomeArquivo)).absoluteFilePath();
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    lp.setArguments(argumentos);
    lp.start();
    if (!lp.waitForStarted())
        return false;
    files::waitForProcess(lp);
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

void DefineImpressaoArquivo(std::function<bool(const std::string&, const std::string&, int)> Impressao)
{
    impressaoArquivo() = std::move(Impressao);
}

std::string NomeArquivoValido(std::string_view Texto)
{
    std::string s(Texto);
    for (char& c : s)
        if (c == '"' || c == '*' || c == '/' || c == ':' || c == '<' || c == '>' || c == '?' ||
            c == '\\' || c == '|')
            c = '-';
    return s;
}

std::string RetiraSimbolos(std::string_view Texto)
{
    std::u32string t = utf8::decodifica(Texto);
    std::erase_if(t, [](char32_t c) {
        return c == U'!' || c == U':' || c == U'<' || c == U'>' || c == U'?' || c == U'Ç' || c == U'ç';
    });
    return utf8::codifica(t);
}

} // namespace orbek
