#include "purchasing/u_ordem_compra_cartao_assinatura.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/files/desktop_open.h"
#include "platform/ui/messages.h"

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

const char* const kErroCartao = "Erro ao Carregar o Cartão de Assinatura!";

// Extensions of the document and image files a card may be.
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

} // namespace

SituacaoCartaoAssinatura AvaliaCartaoAssinatura(bool Exige, bool TemPecuarista,
                                                const std::optional<CartaoAssinatura>& Cartao, db::DateTime Hoje) {
    SituacaoCartaoAssinatura s;
    s.PainelVisivel = Exige;
    if (!Exige || !TemPecuarista) return s;
    s.Avaliado = true;
    const QColor vermelho(Qt::red), verde(0, 185, 0);
    if (!Cartao) {
        s.Cor = vermelho;
        s.Texto = "Cartão de Assinatura não Anexado no Cadastro de Pecuarista";
        return s;
    }
    // A card is expired only when its validity date lies before the server's date.
    if (!Cartao->DataVigencia.isNullOrEmpty() && Cartao->DataVigencia.toDateTime().date() < Hoje.date()) {
        s.Cor = vermelho;
        s.Texto = "Cartão de Assinatura Expirado em " + Cartao->DataVigencia.toDateTime().date().toString();
        return s;
    }
    s.Cor = verde;
    s.Texto = "Cartão de Assinatura Anexado";
    s.BotaoVisivel = true;
    return s;
}

std::string NomeCartaoLimpo(const std::string& Nome) {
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

bool TipoCartaoPermitido(const std::string& NomeLimpo, const db::Bytes& Arquivo) {
    if (!kExtensoes.count(extensao(NomeLimpo))) return false;
    static const QMimeDatabase mimes;
    const QMimeType tipo = mimes.mimeTypeForData(
        QByteArray(reinterpret_cast<const char*>(Arquivo.data()), static_cast<qsizetype>(Arquivo.size())));
    const std::string nome = tipo.name().toStdString();
    // Raster images and plain text only: a drawing (SVG) or a page (HTML) may carry scripts.
    if (nome.rfind("image/", 0) == 0) return nome.find("svg") == std::string::npos;
    return nome == "text/plain" || kTiposConteudo.count(nome) > 0;
}

std::string NomePastaCartaoAssinatura() {
    const char* ambiente = std::getenv("ORBEK_PASTA_CARTAO_ASSINATURA");
    std::string nome = NomeCartaoLimpo(ambiente && *ambiente ? ambiente : "MARVOLEN");
    return nome.empty() ? "MARVOLEN" : nome;
}

TCartaoAssinaturaPecuarista::TCartaoAssinaturaPecuarista() {
    Q_PecuaristaCartaoAssinatura.SQL().setText(
        "select a.data_vigencia, a.cartao_assinatura_nome, a.cartao_assinatura_arquivo, a.id_pecuarista,"
        "       p.id_entidade"
        "  from orbek_pec.pecuarista_assinatura a"
        "  join orbek_pec.pecuarista p on p.id_entidade = a.id_pecuarista"
        " where p.id_entidade = :id_entidade_proprietario::double precision"
        " order by a.data_inclusao desc, a.id_pecuarista_assinatura desc"
        " limit 1");
}

TCartaoAssinaturaPecuarista::~TCartaoAssinaturaPecuarista() { Limpa(); }

SituacaoCartaoAssinatura TCartaoAssinaturaPecuarista::Verifica(bool Exige, const db::Value& IdPecuarista) {
    const bool temPecuarista = !IdPecuarista.isNullOrEmpty() && IdPecuarista.toDouble() != 0;
    std::optional<CartaoAssinatura> cartao;
    if (Exige && temPecuarista) {
        Q_PecuaristaCartaoAssinatura.Close();
        Q_PecuaristaCartaoAssinatura.ParamByName("id_entidade_proprietario").setValue(IdPecuarista);
        Q_PecuaristaCartaoAssinatura.Open();
        if (!Q_PecuaristaCartaoAssinatura.IsEmpty())
            cartao = CartaoAssinatura{Q_PecuaristaCartaoAssinatura.FieldByName("DATA_VIGENCIA").value(), {}, {}};
    }
    return AvaliaCartaoAssinatura(Exige, temPecuarista, cartao, DataHoraServidor());
}

std::string TCartaoAssinaturaPecuarista::Visualiza() {
    db::Query& q = Q_PecuaristaCartaoAssinatura;
    const std::string registrado =
        q.Active() && !q.IsEmpty() ? q.FieldByName("CARTAO_ASSINATURA_NOME").asString() : std::string();
    if (registrado.empty()) {
        ui::information("Cartão de Assinatura não Anexado! Verifique.");
        return {};
    }
    try {
        const std::string nome = NomeCartaoLimpo(registrado);
        const db::Bytes arquivo = q.FieldByName("CARTAO_ASSINATURA_ARQUIVO").asBytes();
        if (nome.empty() || !TipoCartaoPermitido(nome, arquivo))
            throw std::runtime_error("O arquivo \"" + registrado +
                                     "\" não é um documento ou imagem e não será aberto.");
        if (pasta_.empty()) pasta_ = CriaPastaTemporaria(NomePastaCartaoAssinatura() + "-");
        const QString caminho = QDir(QString::fromStdString(pasta_)).filePath(QString::fromStdString(nome));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(f.errorString().toStdString());
        const auto escrito = f.write(reinterpret_cast<const char*>(arquivo.data()), static_cast<qint64>(arquivo.size()));
        f.close();
        if (escrito != static_cast<qint64>(arquivo.size()) || f.error() != QFileDevice::NoError)
            throw std::runtime_error(f.errorString().toStdString());
        // A desktop that cannot open the type says nothing, as before.
        files::openWithDefaultProgram(caminho);
        return caminho.toStdString();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(kErroCartao) + e.what());
    }
}

void TCartaoAssinaturaPecuarista::Limpa() {
    if (pasta_.empty()) return;
    std::error_code ignorado;
    std::filesystem::remove_all(pasta_, ignorado);
    pasta_.clear();
}

std::string TCartaoAssinaturaPecuarista::Pasta() const { return pasta_; }

} // namespace orbek
