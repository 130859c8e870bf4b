/*
 * Lets the user edit a stored report template as a text file and writes it back on agreement. The
 * stored bytes are read once and kept as the reference, copied into a temporary folder and handed
 * to the editor in a loop. The loop ends when the text is unchanged, discarded, stored or
 * unreadable, or when the editor cannot start. The folder belongs to a local object, so it goes
 * away on each of these exits.
 */
#include "frame/u_orbek_modelo_relatorio.h"

#include "frame/u_orbek_arquivos.h"
#include "platform/db/database.h"
#include "platform/files/desktop_open.h"
#include "platform/report/report_error.h"
#include "platform/ui/messages.h"

#include <QFile>

#include <filesystem>
#include <stdexcept>

namespace orbek {
namespace {

// Removes the edit folder and what it holds when the edit ends, however it ends.
struct PastaEdicao {
    std::string caminho;
    ~PastaEdicao() {
        // The form of remove_all that takes an error code does not throw on a file system error. A
        // destructor that threw would end the program, so a folder that cannot be deleted is left
        // behind silently.
        std::error_code erro;
        std::filesystem::remove_all(caminho, erro);
    }
};

// The file's bytes; empty optional when it can no longer be read.
bool leArquivo(const std::string& caminho, QByteArray& bytes) {
    QFile arquivo(QString::fromStdString(caminho));
    if (!arquivo.open(QIODevice::ReadOnly)) return false;
    bytes = arquivo.readAll();
    return true;
}

} // namespace

std::string NomeArquivoModelo(const QString& Nome) {
    QString nome = QString::fromStdString(NomeArquivoValido(Nome.toStdString()));
    nome.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c == QChar(0); });
    nome = nome.trimmed();
    while (nome.startsWith(u'.')) nome.remove(0, 1);
    // Cutting at 100 can leave a blank at the end, hence the second trim. The extension is added
    // afterwards, so the whole name can reach 104 characters.
    nome = nome.left(100).trimmed();
    if (nome.isEmpty()) nome = QStringLiteral("modelo");
    return (nome + QStringLiteral(".txt")).toStdString();
}

ResultadoEdicaoModelo EditaModeloRelatorio(db::Database& Banco, const report::TemplateColumns& Colunas,
                                           const QString& Nome) {
    if (Banco.InTransaction())
        throw std::runtime_error("O modelo \"" + Nome.toStdString() +
                                 "\" não pode ser editado com uma transação aberta: conclua-a antes.");
    const QByteArray original = report::readStoredTemplate(Banco, Colunas, Nome);
    // Declared outside the loop so that the edited file survives from one pass to the next; inside
    // it, a Cancel or a refused store would lose the user's text.
    PastaEdicao pasta{CriaPastaTemporaria("modelo-")};
    const std::string arquivo = pasta.caminho + "/" + NomeArquivoModelo(Nome);
    GravaArquivoPrivado(arquivo, std::string_view(original.constData(), static_cast<std::size_t>(original.size())));
    while (true) {
        if (!files::editTextFile(QString::fromStdString(arquivo)))
            throw std::runtime_error("Não foi possível abrir o editor de textos para o modelo \"" + Nome.toStdString() +
                                     "\".");
        QByteArray editado;
        if (!leArquivo(arquivo, editado)) {
            ui::error(QStringLiteral("O arquivo do modelo \"%1\" não pôde ser lido depois da edição; o modelo não foi "
                                     "alterado.")
                          .arg(Nome));
            return ResultadoEdicaoModelo::NaoAlterado;
        }
        // The comparison is with the text first read, not with the last attempt. A user who undoes
        // the changes after a refused store therefore leaves without a question.
        if (editado == original) return ResultadoEdicaoModelo::NaoAlterado;
        const int resposta = ui::confirm(QStringLiteral("Deseja salvar as alterações?"), ui::mbYesNoCancel);
        if (resposta == ui::mrNo) return ResultadoEdicaoModelo::Descartado;
        if (resposta != ui::mrYes) continue;  // Cancel: back to the editor
        try {
            // When this throws, control passes through the catch and back to the top of the loop,
            // where the editor opens on the same file.
            report::writeStoredTemplate(Banco, Colunas, Nome, editado);
            return ResultadoEdicaoModelo::Gravado;
        } catch (const std::exception& e) {
            // Nothing was stored; the edited file stays for the user to mend.
            ui::error(QString::fromStdString(e.what()));
        }
    }
}

} // namespace orbek
