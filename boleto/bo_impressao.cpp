// The printed boleto of a title: preview, print, PDF file and page pictures.
#include "boleto/bo_layouts.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_pdf.h"
#include "forms/u_preview.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/report/output.h"
#include "platform/ui/clock.h"

#include <QPainter>
#include <QTemporaryFile>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace orbek {

std::unique_ptr<TBoletoLayout> LayoutPreenchido(TboTitulo& t)
{
    const std::string& banco = t.Cedente.ContaBancaria.Banco.Codigo();
    if (banco == "399" && t.CobrancaRegistrada == 0) {
        auto l = std::make_unique<TBoletoSemRegistro>();
        t.PreencherBoletoSemRegistro(*l);
        return l;
    }
    if (banco == "104") {
        auto l = std::make_unique<TBoleto104>();
        t.PreencherBoleto104(*l);
        return l;
    }
    if (banco == "021") {
        auto l = std::make_unique<TBoleto021>();
        t.PreencherBoleto021(*l);
        return l;
    }
    auto l = std::make_unique<TBoleto>();
    t.PreencherBoleto(*l);
    return l;
}

namespace impressao_boleto {

// The boleto files' folder: a subfolder of the process's private temporary folder (owner-only,
// with a name no other user can foresee or make first).
std::string pastaBoletos()
{
    return SubpastaTemporariaPrivada("boletos");
}

// "Tit" + our number + document + the digits of the date and time + ".pdf"; a character that a
// file name cannot hold becomes "_".
std::string nomeArquivo(const TboTitulo& t, const QDateTime& agora)
{
    std::string digitos;
    for (QChar c : agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        if (c.isDigit())
            digitos += static_cast<char>(c.unicode());
    std::string nome = "Tit" + t.NossoNumero + t.NumeroDocumento + digitos;
    for (char& c : nome)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("/\\:*?\"<>|", c) != nullptr)
            c = '_';
    nome += ".pdf";
    // A name the folder cannot hold (with the partial file's ending) is refused by what makes it long.
    constexpr std::size_t kMaximo = 255 - sizeof(".XXXXXX.parcial") + 1;
    if (nome.size() > kMaximo)
        throw std::runtime_error("O nome do arquivo do boleto teria " + std::to_string(nome.size()) +
                                 " caracteres, mais que os " + std::to_string(kMaximo) +
                                 " que a pasta aceita: o número do documento ou o nosso número é longo demais");
    return nome;
}

// Writes the pages under the final name through a partial file in the same folder: a reader sees
// the old file or the new one whole, and a failure leaves no file.
void gravaPdf(const report::Document& doc, const std::string& caminho)
{
    const QString base = QString::fromStdString(caminho);
    QTemporaryFile parcial(base + QStringLiteral(".XXXXXX.parcial"));
    parcial.setAutoRemove(true);
    if (!parcial.open())
        throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": " + parcial.errorString().toStdString());
    parcial.close();
    TboEscritorPdf escritor(parcial.fileName(), doc.title);
    escritor.Adicionar(doc);
    escritor.Terminar();
    std::error_code erro;
    std::filesystem::rename(parcial.fileName().toStdString(), caminho, erro);
    if (erro)
        throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": " + erro.message());
    parcial.setAutoRemove(false);
}

} // namespace impressao_boleto

void TboTitulo::Visualizar()
{
    auto layout = LayoutPreenchido(*this);
    MostraPreview(nullptr, layout->generate());
}

void TboTitulo::Imprimir()
{
    auto layout = LayoutPreenchido(*this);
    report::printTo(*layout->generate(), QString());
}

std::string TboTitulo::GerarPDF(std::string_view Operacao, std::string_view /*OrigemGeracao*/,
                                std::vector<std::string>& MensagemInstrucao)
{
    const std::string caminho =
        impressao_boleto::pastaBoletos() + "/" + impressao_boleto::nomeArquivo(*this, ui::workstationNow());
    auto layout = LayoutPreenchido(*this);
    MensagemInstrucao = layout->LinhasInstrucao;
    const std::shared_ptr<const report::Document> doc = layout->generate();
    impressao_boleto::gravaPdf(*doc, caminho);
    try {
        if (!Operacao.empty() && Operacao.front() == 'I')
            report::printTo(*doc, QString());
        else if (!Operacao.empty() && Operacao.front() == 'V')
            MostraPreview(nullptr, doc);
    } catch (...) {
        // The caller gets no name on a failure: no file of this call stays behind.
        std::error_code ignorado;
        std::filesystem::remove(caminho, ignorado);
        throw;
    }
    return caminho;
}

QImage TboTitulo::ImagemBoleto()
{
    TBoleto layout;
    PreencherBoleto(layout);
    const QImage pagina = layout.generate()->renderPage(0, 96);
    return pagina.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

QImage TboTitulo::ImagemFichaCompensacao()
{
    const QImage boleto = ImagemBoleto();
    const int w = boleto.width();
    const int h = boleto.height();
    QImage ficha(w, h - 719, QImage::Format_RGB32);
    ficha.fill(Qt::white);
    {
        QPainter p(&ficha);
        p.drawImage(QRect(0, 0, w, h - 719), boleto, QRect(35, 720, 762 - 35, h - 720));
    }
    return ficha.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

} // namespace orbek
