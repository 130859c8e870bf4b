#include "frame/u_orbek_anexos.h"

#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/files/desktop_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace orbek {

namespace {

const std::set<std::string> kExtensoes = {"pdf", "jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff", "webp",
                                          "doc", "docx", "odt", "rtf", "txt"};

// Content types those files may have (besides raster images and plain text).
const std::set<std::string> kTiposConteudo = {
    "application/pdf",
    "application/rtf",
    "text/rtf",
    "application/msword",
    "application/x-ole-storage",
    "application/zip",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    "application/vnd.oasis.opendocument.text",
};

std::string extensao(const std::string& nome) {
    const auto p = nome.find_last_of('.');
    if (p == std::string::npos || p == 0) return {};
    std::string e = nome.substr(p + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

std::string megabytes(std::int64_t bytes) { return std::to_string(bytes / (1024 * 1024)); }

} // namespace

std::string NomeAnexoLimpo(const std::string& Nome) {
    std::string n = Nome;
    const auto barra = n.find_last_of("/\\");
    if (barra != std::string::npos) n = n.substr(barra + 1);
    n = NomeArquivoValido(n);
    std::erase_if(n, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    const auto inicio = n.find_first_not_of(". ");
    if (inicio == std::string::npos) return {};
    n = n.substr(inicio);
    while (!n.empty() && (n.back() == ' ' || n.back() == '.')) n.pop_back();
    return n;
}

bool ExtensaoAnexoPermitida(const std::string& NomeLimpo) { return kExtensoes.count(extensao(NomeLimpo)) > 0; }

bool TipoAnexoPermitido(const std::string& NomeLimpo, const db::Bytes& Arquivo) {
    if (!ExtensaoAnexoPermitida(NomeLimpo)) return false;
    static const QMimeDatabase mimes;
    const QMimeType tipo = mimes.mimeTypeForData(
        QByteArray(reinterpret_cast<const char*>(Arquivo.data()), static_cast<qsizetype>(Arquivo.size())));
    const std::string nome = tipo.name().toStdString();
    // Raster images and plain text only: a drawing (SVG) or a page (HTML) may carry scripts.
    if (nome.rfind("image/", 0) == 0) return nome.find("svg") == std::string::npos;
    return nome == "text/plain" || kTiposConteudo.count(nome) > 0;
}

std::int64_t TamanhoMaximoAnexo() {
    constexpr std::int64_t mb = 1024 * 1024;
    const char* ambiente = std::getenv("ORBEK_ANEXO_TAMANHO_MAXIMO_MB");
    if (ambiente && *ambiente) {
        char* fim = nullptr;
        const long long v = std::strtoll(ambiente, &fim, 10);
        if (fim && *fim == '\0' && v > 0 && v < 4096) return v * mb;
    }
    return 20 * mb;
}

db::Bytes LeArquivoAnexo(const std::string& Caminho) {
    const QString caminho = QString::fromStdString(Caminho);
    const std::string nome = NomeAnexoLimpo(Caminho);
    if (nome.empty() || !ExtensaoAnexoPermitida(nome))
        throw Refusal("O arquivo \"" + QFileInfo(caminho).fileName().toStdString() +
                      "\" não é um documento ou imagem e não pode ser anexado.");
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isFile()) throw Refusal("O arquivo \"" + Caminho + "\" não foi encontrado.");
    const std::int64_t limite = TamanhoMaximoAnexo();
    if (info.size() > limite)
        throw Refusal("O arquivo \"" + nome + "\" tem mais de " + megabytes(limite) +
                      " MB e não pode ser anexado.");
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Refusal("Não foi possível ler o arquivo \"" + Caminho + "\": " + f.errorString().toStdString());
    const QByteArray dados = f.read(limite + 1);
    if (f.error() != QFileDevice::NoError)
        throw Refusal("Não foi possível ler o arquivo \"" + Caminho + "\": " + f.errorString().toStdString());
    if (dados.size() > limite)
        throw Refusal("O arquivo \"" + nome + "\" tem mais de " + megabytes(limite) +
                      " MB e não pode ser anexado.");
    db::Bytes bytes(dados.begin(), dados.end());
    if (!TipoAnexoPermitido(nome, bytes))
        throw Refusal("O arquivo \"" + nome + "\" não é um documento ou imagem e não pode ser anexado.");
    return bytes;
}

TPastaAnexos::TPastaAnexos(std::string Prefixo) : prefixo_(std::move(Prefixo)) {}

TPastaAnexos::~TPastaAnexos() { Limpa(); }

std::string TPastaAnexos::Abre(const std::string& NomeRegistrado, const db::Bytes& Arquivo) {
    const std::string nome = NomeAnexoLimpo(NomeRegistrado);
    if (nome.empty() || !TipoAnexoPermitido(nome, Arquivo))
        throw Refusal("O arquivo \"" + NomeRegistrado + "\" não é um documento ou imagem e não será aberto.");
    if (pasta_.empty()) pasta_ = CriaPastaTemporaria(prefixo_);
    const QString caminho = QDir(QString::fromStdString(pasta_)).filePath(QString::fromStdString(nome));
    // A copy of the same name is replaced; never written through a link planted there.
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(f.errorString().toStdString());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto escrito = f.write(reinterpret_cast<const char*>(Arquivo.data()), static_cast<qint64>(Arquivo.size()));
    f.close();
    if (escrito != static_cast<qint64>(Arquivo.size()) || f.error() != QFileDevice::NoError)
        throw std::runtime_error(f.errorString().toStdString());
    // A desktop that cannot open the type says nothing.
    files::openWithDefaultProgram(caminho);
    return caminho.toStdString();
}

void TPastaAnexos::Limpa() {
    if (pasta_.empty()) return;
    std::error_code ignorado;
    std::filesystem::remove_all(pasta_, ignorado);
    pasta_.clear();
}

} // namespace orbek
