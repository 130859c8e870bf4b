#include "edoc/prints/modelo_documento_execucao.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/files/desktop_open.h"
#include "platform/report/fila_impressora.h"
#include "platform/report/template.h"
#include "platform/report/template_store.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace orbek {

namespace {

QString qsExecucao(const std::string& s) { return QString::fromStdString(s); }

struct EditorTextoAtual {
    std::function<std::string()> detecta;
    std::function<std::string(const std::string&)> converte;
};
EditorTextoAtual& editorTextoAtual() {
    static EditorTextoAtual e;
    return e;
}

std::string programaConfigurado() {
    try {
        return QString::fromStdString(LeConfiguracao("editor_texto_documentos").toString()).trimmed().toStdString();
    } catch (const std::exception&) {
        return {};  // no configuration row, or no connection: the suite is looked for on the path
    }
}

} // namespace

std::string ProgramaEditorTexto() {
    const std::string configurado = programaConfigurado();
    if (!configurado.empty()) {
        const QFileInfo f(qsExecucao(configurado));
        if (f.isAbsolute()) return f.isFile() && f.isExecutable() ? configurado : std::string();
        return QStandardPaths::findExecutable(qsExecucao(configurado)).toStdString();
    }
    for (const char* nome : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!p.isEmpty()) return p.toStdString();
    }
    return {};
}

std::string DetectaEditorTexto() {
    if (editorTextoAtual().detecta) return editorTextoAtual().detecta();
    return ProgramaEditorTexto().empty() ? kEditorNenhum : kEditorOpenOffice;
}

std::string ConvertePdf(const std::string& Arquivo) {
    if (editorTextoAtual().converte) return editorTextoAtual().converte(Arquivo);
    const std::string programa = ProgramaEditorTexto();
    if (programa.empty()) throw ErroMesclaDocumento(QString::fromUtf8(kMsgSemEditor));
    const QFileInfo origem(qsExecucao(Arquivo));
    // A profile of its own in the private folder: a suite already open on the desktop is not
    // disturbed and does not take the conversion over.
    const QString perfil = QUrl::fromLocalFile(qsExecucao(SubpastaTemporariaPrivada("perfil-editor"))).toString();
    QProcess p;
    p.setProgram(qsExecucao(programa));
    p.setArguments({QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                    QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                    origem.absolutePath(), origem.absoluteFilePath()});
    p.start();
    if (!p.waitForStarted())
        throw ErroMesclaDocumento(QStringLiteral("Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!"));
    files::waitForProcess(p);
    const QString pdf = origem.absolutePath() + QLatin1Char('/') + origem.completeBaseName() + QStringLiteral(".pdf");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo::exists(pdf))
        throw ErroMesclaDocumento(QStringLiteral("Não foi possível converter o documento \"%1\" para impressão.")
                                      .arg(origem.fileName()));
    return pdf.toStdString();
}

void DefineEditorTexto(std::function<std::string()> Detecta, std::function<std::string(const std::string&)> Converte) {
    editorTextoAtual().detecta = std::move(Detecta);
    editorTextoAtual().converte = std::move(Converte);
}

std::string NomeCopiaDocumento(const std::string& NomeArquivo, const std::string& Sufixo) {
    // Only the file-name part: a stored name can never place the file elsewhere.
    QString nome = qsExecucao(NomeArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    nome = qsExecucao(NomeArquivoValido(nome.toStdString()));
    while (nome.startsWith(QLatin1Char('.'))) nome.remove(0, 1);
    if (nome.isEmpty()) nome = QStringLiteral("documento");
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto > 0 ? nome.left(ponto) : nome;
    const QString extensao = ponto > 0 ? nome.mid(ponto) : QString();
    return (base + qsExecucao(Sufixo) + extensao).toStdString();
}

std::vector<std::string> SubstituiCampos(const ModeloDocumento& Modelo, const std::vector<DadosComando>& Dados,
                                         bool SemComandoUmaCopia, const std::string& Pasta,
                                         const std::string& NomeArquivo) {
    if (Modelo.modelo.empty())
        throw ErroMesclaDocumento(QString::fromUtf8(kMsgModeloOpenOffice));
    const QByteArray bytes(reinterpret_cast<const char*>(Modelo.modelo.data()), static_cast<qsizetype>(Modelo.modelo.size()));
    FormatoDoModelo(bytes);  // refuses what is not a DOCX or ODT before anything is written
    std::vector<std::string> arquivos;
    auto grava = [&](const QByteArray& conteudo) {
        const std::string nome = NomeCopiaDocumento(NomeArquivo, "-" + std::to_string(arquivos.size() + 1));
        const std::string caminho = Pasta + "/" + nome;
        GravaArquivoPrivado(caminho, std::string_view(conteudo.constData(), static_cast<size_t>(conteudo.size())));
        arquivos.push_back(caminho);
    };
    bool temTopo = false;
    for (const DadosComando& d : Dados) {
        if (!d.comando.topo()) continue;
        temTopo = true;
        for (size_t i = 0; i < d.linhas.size(); ++i) grava(MesclaDocumento(bytes, d.campos_linha(i)));
    }
    if (!temTopo && SemComandoUmaCopia) grava(bytes);
    return arquivos;
}

bool VisualizaCopias(const std::vector<std::string>& Arquivos) {
    bool todos = true;
    for (const std::string& a : Arquivos) todos = files::openWithDefaultProgram(qsExecucao(a)) && todos;
    return todos;
}

void ImprimeCopias(const std::vector<std::string>& Arquivos, const QString& Impressora, int Copias,
                   const std::function<void()>& Pausa) {
    for (const std::string& a : Arquivos) {
        // The queue is read first: a printer whose queue cannot be read gets nothing.
        report::QuantidadeTrabalhosImpressora(Impressora);
        const std::string pdf = ConvertePdf(a);
        if (!ImprimeArquivoImpressora(pdf, Impressora.toStdString(), Copias))
            throw ErroMesclaDocumento(QStringLiteral("A impressora não aceitou o documento \"%1\".")
                                          .arg(QFileInfo(qsExecucao(a)).fileName()));
        report::waitForEmptyQueue(Impressora, Pausa);
    }
}

namespace {
std::function<void()>& pausaFilaDefinida() {
    static std::function<void()> f;
    return f;
}
} // namespace

void DefinePausaFilaImpressao(std::function<void()> Pausa) { pausaFilaDefinida() = std::move(Pausa); }

void PausaFilaImpressao() {
    if (pausaFilaDefinida()) {
        pausaFilaDefinida()();
        return;
    }
    QEventLoop laco;
    QTimer::singleShot(500, &laco, &QEventLoop::quit);
    laco.exec();
}

std::shared_ptr<report::Document> GeraRelatorioModelo(db::Database& Banco, const ModeloDocumento& Modelo,
                                                      const std::vector<DadosComando>& Dados) {
    std::vector<std::unique_ptr<report::MemoryRows>> linhas;
    report::TemplatePipelines pipelines;
    for (const DadosComando& d : Dados) {
        linhas.push_back(std::make_unique<report::MemoryRows>(d.linhasRelatorio()));
        linhas.back()->first();  // as an opened query: on its first row
        pipelines.add(QStringLiteral("RBpp_") + qsExecucao(d.comando.nome), qsExecucao(d.comando.nome), *linhas.back());
    }
    const QByteArray texto = report::readStoredTemplate(
        Banco, {"orbek.modelo_documento", "DESCRICAO", "MODELO"}, qsExecucao(Modelo.descricao));
    std::unique_ptr<report::TemplateReport> relatorio = report::loadTemplate(texto, pipelines);
    return relatorio->generate();
}

} // namespace orbek
