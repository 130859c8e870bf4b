// File helpers: PDF merge, opening and printing through the desktop's programs (run with fixed
// arguments, never through a shell), library loading, file-name and cheque-packet cleaning.
#include "frame/u_orbek_arquivos.h"
#include "platform/files/desktop_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

// This has to stand before the qpdf headers, because they read the macro while being included;
// defined after them it would change nothing.
#define POINTERHOLDER_TRANSITION 4 // qpdf: no PointerHolder compatibility needed
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace orbek {
namespace {

// A PDF of `paginas` pages of the given size.
std::string criaPdf(const QString& caminho, int paginas, QPageSize::PageSizeId tamanho)
{
    QPdfWriter pdf(caminho);
    // The size is set before the painter starts, since starting it lays out the first page; pages
    // added by newPage keep the same size.
    pdf.setPageSize(QPageSize(tamanho));
    QPainter p(&pdf);
    for (int i = 0; i < paginas; ++i) {
        // Starting the painter already opened page one, so newPage is called only between pages:
        // with paginas = 2 it runs once, and no blank page is left at either end.
        if (i > 0)
            pdf.newPage();
        p.drawText(100, 100, QStringLiteral("página %1").arg(i + 1));
    }
    // Ending the painter writes the closing part of the PDF, so the file is complete before its
    // path goes back to a caller that will parse it.
    p.end();
    return caminho.toStdString();
}

// Widths (in points) of the pages of a PDF, in order.
std::vector<int> largurasPaginas(const std::string& caminho)
{
    QPDF pdf;
    pdf.processFile(caminho.c_str());
    std::vector<int> larguras;
    // A MediaBox is [left, bottom, right, top], so item 2 is the right edge; it equals the width
    // because these pages start at 0. Adding 0.5 before the cast rounds instead of truncating:
    // 594.6 becomes 595.1 and then 595.
    for (auto& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        larguras.push_back(static_cast<int>(pagina.getMediaBox().getArrayItem(2).getNumericValue() + 0.5));
    return larguras;
}

TEST(ArquivosTemporarios, OwnerOnlyNewFilesInTheProcesssPrivateFolder)
{
    const std::string pasta = PastaTemporariaPrivada();
    EXPECT_EQ(PastaTemporariaPrivada(), pasta);  // one per process
    // absolutePath() gives the parent of the path, so this proves that the private folder sits
    // directly inside the system's temporary folder, not deeper.
    EXPECT_EQ(QFileInfo(QString::fromStdString(pasta)).absolutePath(), QDir(QDir::tempPath()).absolutePath());
    struct stat info {};
    // lstat does not follow links, so a link to a folder would fail the S_ISDIR check below, where
    // stat would let it pass.
    ASSERT_EQ(::lstat(pasta.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());

    // The same prefix is asked for twice on purpose: it is only the start of the name, and the
    // rest must differ so that two attachments cannot share a file.
    const std::string a = CriaArquivoTemporario("anexo_"), b = CriaArquivoTemporario("anexo_");
    EXPECT_NE(a, b);
    for (const std::string& arquivo : {a, b}) {
        EXPECT_EQ(QFileInfo(QString::fromStdString(arquivo)).absolutePath().toStdString(), pasta);
        EXPECT_EQ(QFileInfo(QString::fromStdString(arquivo)).fileName().left(6), QStringLiteral("anexo_"));
        ASSERT_EQ(::lstat(arquivo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
    }
    const std::string sub = CriaPastaTemporaria("cartoes-");
    ASSERT_EQ(::lstat(sub.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(sub)).absolutePath().toStdString(), pasta);
    // A prefix holding a separator is refused even when it does not climb: "a/b" would stay below
    // the private folder, yet it throws just like "../fora_".
    for (const char* ruim : {"../fora_", "a/b", ".."}) {
        EXPECT_THROW(CriaArquivoTemporario(ruim), std::runtime_error) << ruim;
        EXPECT_THROW(CriaPastaTemporaria(ruim), std::runtime_error) << ruim;
    }
}

// A business file written by name: owner-only whatever the umask, replacing a plain file whole;
// a link or a folder at the name is refused and left as it was, and no partial file stays.
TEST(ArquivosTemporarios, APrivateFileByNameIsNewOwnerOnlyAndNeverWrittenThroughALink)
{
    QTemporaryDir dir;
    const std::string pasta = dir.path().toStdString();
    const std::string vitima = pasta + "/vitima.txt", nome = pasta + "/Dados.txt";
    {
        QFile f(QString::fromStdString(vitima));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    // With a umask of 0 the system removes no permission bits, so the 0600 checked below can only
    // come from the mode the function itself asks for. The umask belongs to the whole process,
    // hence the restore right after the two writes.
    const mode_t antes = ::umask(0);
    GravaArquivoPrivado(nome, "primeira");
    // The second text is one letter shorter than the first. Writing it over the old bytes without
    // truncating would leave "segundaa", so the exact comparison below proves that the old content
    // is gone.
    GravaArquivoPrivado(nome, "segunda");
    ::umask(antes);
    struct stat info {};
    ASSERT_EQ(::lstat(nome.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    {
        QFile f(QString::fromStdString(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), "segunda");
    }
    const std::string link = pasta + "/Link.txt", subpasta = pasta + "/Pasta.txt";
    ASSERT_TRUE(QFile::link(QString::fromStdString(vitima), QString::fromStdString(link)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(subpasta)));
    for (const std::string& ocupado : {link, subpasta})
        EXPECT_THROW(GravaArquivoPrivado(ocupado, "dados"), std::runtime_error) << ocupado;
    // Replacing the name by a rename would spare the target but silently swap the link for a plain
    // file; the refusal has to leave the link itself in place too.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    {
        QFile f(QString::fromStdString(vitima));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), "intacto");
    }
    EXPECT_THROW(GravaArquivoPrivado(pasta + "/sem/pasta.txt", "dados"), std::runtime_error);
    // The three entries are vitima.txt, Dados.txt and Link.txt. Pasta.txt is a folder and the
    // filter leaves folders out, so a fourth entry would be a leftover of one of the refused
    // writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 3);  // no partial file

    const std::string sub = SubpastaTemporariaPrivada("boletos");
    // The name is used as given and a second call returns the folder already there, so separate
    // callers can meet in it by name.
    EXPECT_EQ(SubpastaTemporariaPrivada("boletos"), sub);
    EXPECT_EQ(sub, PastaTemporariaPrivada() + "/boletos");
    ASSERT_EQ(::lstat(sub.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_THROW(SubpastaTemporariaPrivada("../fora"), std::runtime_error);
}

TEST(UnePDFs, ALinkPlantedInTheSharedTemporaryFolderIsNeverWrittenThrough)
{
    QTemporaryDir dir;
    const std::string pdf = criaPdf(dir.filePath("a4.pdf"), 1, QPageSize::A4);
    // Another user's trap: the name in the shared folder, and the partial name the merge used to
    // write, point at a file of ours.
    const QString vitima = dir.filePath("vitima.txt");
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    // The process id keeps test runs going on at the same time from colliding on a name in a
    // folder they all share.
    const std::string nome = "teste_une_link_" + std::to_string(::getpid()) + ".pdf";
    const QString compartilhado = QDir(QDir::tempPath()).filePath(QString::fromStdString(nome));
    ASSERT_TRUE(QFile::link(vitima, compartilhado));
    ASSERT_TRUE(QFile::link(vitima, compartilhado + ".parcial-" + QString::number(::getpid())));
    std::string destino;
    UnePDFs({pdf}, nome, destino);
    EXPECT_EQ(QFileInfo(QString::fromStdString(destino)).absolutePath().toStdString(), PastaTemporariaPrivada());
    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("intacto"));
    // Removing a link deletes the link and not its target. Both links live outside dir, so its
    // automatic cleanup would not reach them.
    QFile::remove(compartilhado);
    QFile::remove(compartilhado + ".parcial-" + QString::number(::getpid()));
}

TEST(UnePDFs, MergesInListOrderIntoTheTemporaryFolder)
{
    QTemporaryDir dir;
    const std::string a4 = criaPdf(dir.filePath("a4.pdf"), 2, QPageSize::A4);
    const std::string carta = criaPdf(dir.filePath("carta.pdf"), 1, QPageSize::Letter);
    const int largA4 = largurasPaginas(a4).at(0), largCarta = largurasPaginas(carta).at(0);
    // The page width serves as a label telling which input a page came from. If both sizes
    // measured the same, the order check below would pass for any order, so the test stops here.
    ASSERT_NE(largA4, largCarta);

    std::string destino;
    const std::string nome = "teste_une_pdfs_" + std::to_string(::getpid()) + ".pdf";
    UnePDFs({carta, a4, carta}, nome, destino);
    EXPECT_EQ(destino, QDir(QString::fromStdString(PastaTemporariaPrivada())).filePath(QString::fromStdString(nome)).toStdString());
    // One Letter page, two A4 pages and the Letter page again make four pages; an input may appear
    // more than once in the list.
    EXPECT_EQ(largurasPaginas(destino), (std::vector<int>{largCarta, largA4, largA4, largCarta}));

    // A single file gives a copy of it under the new name.
    std::string copia;
    // The target name is reused, so the four-page result of the first merge must be replaced: two
    // pages are expected, not six. Both results have the same path, and one remove at the end
    // clears them.
    UnePDFs({a4}, nome, copia);
    EXPECT_EQ(largurasPaginas(copia), (std::vector<int>{largA4, largA4}));
    QFile::remove(QString::fromStdString(copia));
}

TEST(UnePDFs, FailuresRaiseAndLeaveNothing)
{
    QTemporaryDir dir;
    const std::string bom = criaPdf(dir.filePath("bom.pdf"), 1, QPageSize::A4);
    QFile ruim(dir.filePath("ruim.pdf"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("isto não é um PDF");
    ruim.close();

    const std::string nome = "teste_une_falha_" + std::to_string(::getpid()) + ".pdf";
    const QString alvo = QDir(QString::fromStdString(PastaTemporariaPrivada())).filePath(QString::fromStdString(nome));
    struct Caso {
        std::vector<std::string> arquivos;
        std::string nome;
    };
    // The first two cases put a good file before the bad one, so the failure arrives when merging
    // may already have begun. The others fail on the request itself: an empty list, or a name that
    // is empty or leads out of the folder.
    const std::vector<Caso> casos = {
        {{bom, ruim.fileName().toStdString()}, nome},
        {{bom, dir.filePath("nao_existe.pdf").toStdString()}, nome},
        {{}, nome},
        {{bom}, "../fora.pdf"},
        {{bom}, ""},
        {{bom}, ".."},
    };
    for (const auto& c : casos) {
        // The starting value is a marker: a merge that throws must leave the caller's output
        // string as it was, not holding the path of a file that does not exist.
        std::string destino = "anterior";
        EXPECT_THROW(UnePDFs(c.arquivos, c.nome, destino), std::runtime_error) << c.nome;
        EXPECT_EQ(destino, "anterior");
    }
    EXPECT_FALSE(QFile::exists(alvo));
    EXPECT_TRUE(QDir(QString::fromStdString(PastaTemporariaPrivada()))
                    .entryList({QString::fromStdString(nome) + ".parcial-*"})
                    .isEmpty());
}

TEST(RotinasArquivos, NameAndPacketCleaning)
{
    // Each forbidden character is swapped for one dash, so the length in characters stays the
    // same; the second case covers nine of them. Spaces and accented letters are kept.
    const std::vector<std::pair<std::string, std::string>> nomes = {
        {"01/02/2024 10:30", "01-02-2024 10-30"},
        {"a\"b*c/d:e<f>g?h\\i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"Nota 123 - São João.pdf", "Nota 123 - São João.pdf"},
    };
    for (const auto& [entrada, esperado] : nomes)
        EXPECT_EQ(NomeArquivoValido(entrada), esperado) << entrada;

    // Here symbols vanish instead of becoming dashes. Ç and ç vanish as well, while Ã, ã and the
    // space stay, so "AÇÃO" gives "AÃO" and the result is not limited to ASCII.
    const std::vector<std::pair<std::string, std::string>> pacotes = {
        {"<23712345:6789?!>", "237123456789"},
        {"AÇÃO ação", "AÃO aão"},
        {"", ""},
    };
    for (const auto& [entrada, esperado] : pacotes)
        EXPECT_EQ(RetiraSimbolos(entrada), esperado) << entrada;
}

TEST(RotinasArquivos, LibrariesLoad)
{
    EXPECT_TRUE(DLLCarregavel("libc.so.6"));
    EXPECT_FALSE(DLLCarregavel("/nao/existe/libnada.so"));
    EXPECT_FALSE(DLLCarregavel(""));
}

// Programs of the desktop replaced by small scripts in a folder put first on PATH; each writes
// its arguments, one per line, into a file.
class ProgramasFalsos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // getenv returns null when PATH is unset, and building a std::string from null is
        // undefined, hence the fallback to an empty text.
        pathAnterior_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir_.path().toStdString() + ":" + pathAnterior_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", pathAnterior_.c_str(), 1); }

    void script(const QString& nome, int saida)
    {
        QFile f(dir_.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Quoting "$@" keeps an argument with spaces on one line of the record. The record is
        // appended to, so several runs in one test add up. Both values go into a single arg()
        // call, so a percent sign in the folder's path is not taken for a placeholder.
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\nexit %2\n")
                    .arg(registro(), QString::number(saida))
                    .toUtf8());
        f.close();
        // Without the execute bit the search through PATH would pass over the script and could
        // reach the real program of that name.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString registro() const { return dir_.filePath("argumentos.txt"); }
    // An empty list also means that the script did not run. The split drops empty parts because
    // each line ends in a newline, so an empty argument would not show up here.
    QStringList argumentos()
    {
        QFile f(registro());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    std::string arquivo(const QString& nome)
    {
        QFile f(dir_.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return dir_.filePath(nome).toStdString();
    }

    QTemporaryDir dir_;
    std::string pathAnterior_;
};

TEST_F(ProgramasFalsos, AbreArquivoOpensExistingFilesOnly)
{
    QStringList pedidos;
    bool resposta = true;
    // The lambda holds references to two local variables: changing resposta later changes its
    // answer, and the opener must be reset before the test returns or it would point at dead
    // variables.
    files::setFileOpener([&](const QString& caminho) {
        pedidos << caminho;
        return resposta;
    });
    EXPECT_FALSE(AbreArquivo(dir_.filePath("nao existe.pdf").toStdString()));
    EXPECT_FALSE(AbreArquivo(""));
    EXPECT_TRUE(pedidos.isEmpty());

    const std::string nome = arquivo("nota; rm -rf $HOME 'x'.pdf");
    EXPECT_TRUE(AbreArquivo(nome));
    EXPECT_EQ(pedidos, QStringList{QString::fromStdString(nome)});
    resposta = false; // no program for the type
    EXPECT_FALSE(AbreArquivo(nome));
    files::setFileOpener({});
}

TEST_F(ProgramasFalsos, ImprimeArquivoReportsTheSpoolerAnswer)
{
    const std::string nome = arquivo("-d impressora.txt");
    script("lp", 0);
    EXPECT_TRUE(ImprimeArquivo(nome));
    EXPECT_EQ(argumentos(), QStringList{QString::fromStdString(nome)}); // absolute: never an option
    // Opening for writing truncates the old script, so the same program now exits with 1; the
    // result follows the exit code, 0 giving true and 1 giving false.
    script("lp", 1);
    EXPECT_FALSE(ImprimeArquivo(nome));
    EXPECT_FALSE(ImprimeArquivo(dir_.filePath("nao_existe.txt").toStdString()));
}

TEST_F(ProgramasFalsos, ExecutaElevadoEsperaWaitsForTheProgram)
{
    script("programa", 3);
    // The script exits with 3 and the call still returns true, so the result tells that the
    // program ran, not that it succeeded. Double quotes group words and are removed, backslashes
    // stay, and $HOME is passed on unexpanded. Reading the record right afterwards works only if
    // the call waited.
    EXPECT_TRUE(ExecutaElevadoEspera("programa", "/s \"C:\\caminho com espaço\\x.dll\" $HOME"));
    EXPECT_EQ(argumentos(), (QStringList{"/s", "C:\\caminho com espaço\\x.dll", "$HOME"}));
    EXPECT_FALSE(ExecutaElevadoEspera("programa_que_nao_existe", ""));
}

} // namespace
} // namespace orbek
