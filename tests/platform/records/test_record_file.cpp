// Windows-1252 encoding, the record-file writer (one byte per character, CR LF after every line)
// and the reader that takes a file back at positions.
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace orbek;
namespace rec = orbek::records;

namespace {

// Binary mode keeps CR LF as the two bytes on disk. A file that cannot be opened also gives an
// empty string, so tests about existence ask the filesystem instead.
std::string bytesDoArquivo(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The name may hold a subfolder, which is not created here. The path is good only while dir lives,
// because QTemporaryDir deletes the folder in its destructor.
std::filesystem::path caminhoTemporario(const QTemporaryDir& dir, const char* nome)
{
    return std::filesystem::path(dir.path().toStdString()) / nome;
}

} // namespace

TEST(RecordEncoding, Windows1252OneBytePerCharacterAndQuestionMarkOutside)
{
    struct Caso {
        const char* rotulo;
        std::string utf8;
        std::string bytes;
    };
    const std::vector<Caso> casos = {
        {"ASCII", "ABC 123", "ABC 123"},
        {"Latin-1", "São Ç ü ÿ", "S\xE3o \xC7 \xFC \xFF"},
        {"the 80-9F row", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
                                                      "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"outside", "日本 ā ✓", "?? ? ?"},
        {"C1 control", "a\u0081b", "a?b"},
        {"emoji, one character", "x\U0001F600y", "x?y"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(rec::paraWindows1252(c.utf8), c.bytes);
        // The length is counted in characters, not UTF-8 bytes: "日本 ā ✓" takes 13 bytes in UTF-8
        // but is 6 characters, so 6 bytes must come out, the "?" included.
        EXPECT_EQ(c.bytes.size(), utf8::comprimento(c.utf8));
    }
    // Back again; the undefined bytes read as the control code of their number.
    EXPECT_EQ(rec::deWindows1252("S\xE3o \x80\x9F"), "São €Ÿ");
    EXPECT_EQ(rec::deWindows1252("\x81"), "\u0081");
    std::string todos;
    // The five undefined bytes are left out because they do not survive the round trip: 0x81 reads
    // as U+0081, which is written as "?". The other 251, NUL among them, must come back unchanged.
    for (int b = 0; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            todos.push_back(static_cast<char>(b));
    EXPECT_EQ(rec::paraWindows1252(rec::deWindows1252(todos)), todos);
}

TEST(RecordEncoding, UpperCaseLeavesNoLowerCaseLetterOfTheCodePage)
{
    // ÿ has its capital Ÿ inside the code page, though outside Latin-1. ß and µ stay as they are,
    // since Windows-1252 holds no single capital for them.
    std::u32string t = utf8::decodifica("abcxyz àéîõüýþ ÿšœž ß µ 1-");
    rec::maiusculasTodas(t);
    EXPECT_EQ(utf8::codifica(t), "ABCXYZ ÀÉÎÕÜÝÞ ŸŠŒŽ ß µ 1-");
    std::u32string a = utf8::decodifica("ação");
    // The ASCII variant touches a to z only, so ç and ã keep their case between the raised
    // letters.
    rec::maiusculasAscii(a);
    EXPECT_EQ(utf8::codifica(a), "AçãO");
}

TEST(RecordFile, WritesWindows1252LinesEndedByCrLfAndReadsThemBackAtPositions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto caminho = caminhoTemporario(dir, "REMESSA.REM");
    // Positions are 1-based with both ends included: 1, 2 to 13 (12 wide) and 14 to 20 (7 wide)
    // fill the 20 exactly. 12.5 becomes 1250 cents, zero-filled on the left to 0001250, while the
    // name is padded with blanks on the right.
    const rec::Registro r{"Detalhe", 20,
                          {{1, 1, '9', "Tipo", rec::constante("1")},
                           {2, 13, 'X', "Nome", rec::maiusculas() | rec::semAcentos()},
                           {14, 20, '9', "Valor", rec::emCentavos()}}};
    {
        // The old file has 70 bytes and the new one 52, so a writer that did not truncate would
        // leave 18 old bytes at the end. The block closes the stream before the writer opens the
        // same path.
        std::ofstream antigo(caminho, std::ios::binary);
        antigo << "conteúdo antigo e mais longo que o novo, que o substitui por inteiro\n";
    }
    rec::ArquivoRegistros arquivo(caminho);
    // One line object serves both records. Each write sets Nome and Valor again, and Tipo comes
    // from its constant, so nothing here depends on what a write leaves in the object.
    rec::Linha l(r);
    arquivo.escreve(l.poe("Nome", "João").poe("Valor", 12.5));
    arquivo.escreve(l.poe("Nome", "Conceição").poe("Valor", 0.0));
    arquivo.escreve("Açúcar");
    EXPECT_EQ(arquivo.linhas(), 3u);
    arquivo.fecha();

    // The literal is split after \xFA because a hex escape takes every hex digit that follows, and
    // the "c" and "a" of "car" would be read as part of it.
    EXPECT_EQ(bytesDoArquivo(caminho), "1JOAO        0001250\r\n"
                                       "1CONCEICAO   0000000\r\n"
                                       "A\xE7\xFA" "car\r\n");

    const rec::ArquivoLido lido(caminho);
    ASSERT_EQ(lido.quantidade(), 3u);
    EXPECT_TRUE(lido.todasCrLf());
    // Line numbers start at 1, and the size leaves out the CR LF: 20 bytes of the 22 on disk.
    EXPECT_EQ(lido.bytes(1).size(), 20u);
    EXPECT_EQ(lido.campo(1, r, "Nome"), "JOAO        ");
    EXPECT_EQ(lido.campo(2, 14, 20), "0000000");
    EXPECT_EQ(lido.linha(3), "Açúcar");
    // Positions count characters, one per code-page byte. In UTF-8, ç alone would already fill
    // bytes 2 and 3.
    EXPECT_EQ(lido.campo(3, 2, 3), "çú");
    EXPECT_EQ(lido.campo(3, 5, 40), "ar"); // the line ends first
    EXPECT_EQ(lido.campo(3, 41, 50), "");
    EXPECT_THROW((void)lido.bytes(4), std::out_of_range);
    EXPECT_THROW((void)lido.bytes(0), std::out_of_range);
}

TEST(RecordFile, AFieldThatDoesNotFitWritesNothing)
{
    QTemporaryDir dir;
    const auto caminho = caminhoTemporario(dir, "A.REM");
    const rec::Registro r{"Detalhe", 3, {{1, 3, 'X', "Código"}}};
    rec::ArquivoRegistros arquivo(caminho);
    rec::Linha l(r);
    // Setting four characters in a field of three raises nothing yet; the width is checked when
    // the line is written.
    l.poe("Código", "ABCD");
    EXPECT_THROW(arquivo.escreve(l, "Título 1"), rec::ErroCampo);
    EXPECT_THROW(arquivo.escreve("A\r\nB"), rec::ErroTabela);
    // Neither refused line may be counted or leave bytes behind, not even the "A" before the
    // break.
    EXPECT_EQ(arquivo.linhas(), 0u);
    arquivo.fecha();
    EXPECT_EQ(bytesDoArquivo(caminho), "");
    // A closed writer does not reopen its file; a later write is a file error, not a table error.
    EXPECT_THROW(arquivo.escreve("x"), rec::ErroArquivo);
}

// A break anywhere in a long line (in the line's blocks of sixteen bytes or past the last) refuses
// it; an accented letter anywhere is written as its one code-page byte, everything else as it is.
TEST(RecordFile, ABreakAnywhereInALineIsRefusedAndAnAccentAnywhereConverted)
{
    QTemporaryDir dir;
    const auto caminho = caminhoTemporario(dir, "B.REM");
    rec::ArquivoRegistros arquivo(caminho);
    // 37 is two blocks of sixteen plus five, so the loop reaches each position of both blocks and
    // the tail at 32 to 36.
    const std::string base(37, 'x');
    std::string esperado;
    for (std::size_t pos = 0; pos < base.size(); ++pos) {
        // Either character alone is refused, not just the CR LF pair.
        for (const char* quebra : {"\n", "\r"}) {
            std::string linha = base;
            linha[pos] = *quebra;
            EXPECT_THROW(arquivo.escreve(linha), rec::ErroTabela) << pos;
        }
        std::string linha = base;
        // The letter takes two bytes in UTF-8, so the line grows to 38. At position 15 it covers
        // bytes 15 and 16, across the border of two blocks.
        linha.replace(pos, 1, "é");
        arquivo.escreve(linha);
        // Just the accepted lines are added, so a trace of any refused line in the file would
        // break the final comparison.
        esperado += base.substr(0, pos) + "\xE9" + base.substr(pos + 1) + "\r\n";
    }
    arquivo.escreve(base);
    arquivo.fecha();
    EXPECT_EQ(bytesDoArquivo(caminho), esperado + base + "\r\n");
}

TEST(RecordFile, FilesThatCannotBeCreatedOrReadAreNamed)
{
    QTemporaryDir dir;
    // The folder is missing, so creating the file must fail in the constructor, before any line is
    // written.
    const auto semPasta = caminhoTemporario(dir, "nao-existe/PG150300.REM");
    try {
        rec::ArquivoRegistros arquivo(semPasta);
        FAIL() << "created";
    } catch (const rec::ErroArquivo& e) {
        // The exception is caught by hand because its message matters too: it must carry the full
        // path.
        EXPECT_NE(std::string(e.what()).find("Não foi possível criar o arquivo " + semPasta.string()), std::string::npos);
    }
    // Braces are needed: with parentheses the statement would declare a new variable called
    // semPasta instead of opening the path.
    EXPECT_THROW(rec::ArquivoLido{semPasta}, rec::ErroArquivo);
}

TEST(RecordFile, ReaderSplitsAtCrLfOrLfAndCountsNoLineAfterTheLastBreak)
{
    struct Caso {
        const char* rotulo;
        std::string bytes;
        std::vector<std::string> linhas;
        bool crlf;
    };
    // The flag asks that every line end in CR LF. It holds for an empty file, which has no line to
    // break it, and fails when the last line has no break.
    const std::vector<Caso> casos = {
        {"empty", "", {}, true},
        {"CR LF", "AB\r\nCD\r\n", {"AB", "CD"}, true},
        {"no final break", "AB\r\nCD", {"AB", "CD"}, false},
        {"LF only", "AB\nCD\n", {"AB", "CD"}, false},
        {"empty line kept", "AB\r\n\r\nCD\r\n", {"AB", "", "CD"}, true},
        {"lone CR stays in the line", "A\rB\r\n", {"A\rB"}, true},
    };
    // From memory, and from a file copied or mapped: the same lines.
    QTemporaryDir dir;
    const auto caminho = caminhoTemporario(dir, "lido.txt");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the readers below open it. Truncation drops the previous case.
        std::ofstream(caminho, std::ios::binary | std::ios::trunc) << c.bytes;
        for (const auto& lido : {rec::ArquivoLido::deBytes(c.bytes), rec::ArquivoLido(caminho),
                                 rec::ArquivoLido(caminho, rec::ArquivoLido::Leitura::Mapeada)}) {
            // A wrong count stops the test here, since asking for a line past the last would throw
            // in the loop below.
            ASSERT_EQ(lido.quantidade(), c.linhas.size());
            for (std::size_t i = 0; i < c.linhas.size(); ++i)
                EXPECT_EQ(lido.bytes(i + 1), c.linhas[i]);
            EXPECT_EQ(lido.todasCrLf(), c.crlf);
        }
    }
}

TEST(RecordFile, ASimulatedDiskFailureStopsTheWriteAtItsLineAndLeavesNoPartialFile)
{
    QTemporaryDir dir;
    const auto caminho = caminhoTemporario(dir, "falha.rem");
    {
        // The third line is the one that fails. Declared before the writer, this object is
        // destroyed after it, so the writer's cleanup also runs with the failure in force.
        const rec::FalhaGravacaoSimulada disco(3);
        rec::ArquivoRegistros a(caminho, rec::Gravacao::Parcial);
        a.escreve("um");
        a.escreve("dois");
        EXPECT_THROW(a.escreve("tres"), rec::ErroArquivo);
        // The failed line is not counted.
        EXPECT_EQ(a.linhas(), 2u);
    }
    EXPECT_FALSE(std::filesystem::exists(caminho));
    EXPECT_FALSE(std::filesystem::exists(caminho.string() + ".parcial"));
    rec::ArquivoRegistros depois(caminho);  // the seam gone: writes again
    depois.escreve("tres");
    depois.fecha();
    EXPECT_EQ(bytesDoArquivo(caminho), "tres\r\n");
}

TEST(RecordFile, PartialWritingLeavesTheOldFileUntilClosedAndNothingHalfWritten)
{
    QTemporaryDir dir;
    const auto caminho = caminhoTemporario(dir, "COBRANCA.REM");
    const auto parcial = caminhoTemporario(dir, "COBRANCA.REM.parcial");
    {
        std::ofstream antigo(caminho, std::ios::binary);
        antigo << "antigo\r\n";
    }
    {
        // Abandoned half way (a failure while writing): the old file stays, no partial is left.
        rec::ArquivoRegistros arquivo(caminho, rec::Gravacao::Parcial);
        arquivo.escreve("primeira");
        EXPECT_TRUE(std::filesystem::exists(parcial));
        // Lines go to the partial name, so a reader of the final name still sees the old content.
        EXPECT_EQ(bytesDoArquivo(caminho), "antigo\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(parcial));
    EXPECT_EQ(bytesDoArquivo(caminho), "antigo\r\n");

    rec::ArquivoRegistros arquivo(caminho, rec::Gravacao::Parcial);
    arquivo.escreve("nova");
    arquivo.escreve("Ação");
    // Closing puts the partial file in place of the old one. Unlike publica, tested below, it
    // accepts that the name is already taken.
    arquivo.fecha();
    EXPECT_FALSE(std::filesystem::exists(parcial));
    EXPECT_EQ(bytesDoArquivo(caminho), "nova\r\nA\xE7\xE3o\r\n");
}

TEST(RecordFile, APartialFileIsReadBackBeforeItTakesItsNameAndNeverOverAnother)
{
    QTemporaryDir dir;
    const auto caminho = caminhoTemporario(dir, "PG150300.REM");
    const auto parcial = caminhoTemporario(dir, "PG150300.REM.parcial");
    {
        // Closed under the partial name and read back there; a file that took the name meanwhile
        // is left alone, and the partial file goes with the writer.
        rec::ArquivoRegistros arquivo(caminho, rec::Gravacao::Parcial);
        arquivo.escreve("nova");
        // After this the content is complete under the partial name, but the final name appears
        // only with publica.
        arquivo.fechaParcial();
        EXPECT_EQ(arquivo.caminhoParcial(), parcial);
        EXPECT_EQ(rec::ArquivoLido(parcial).linha(1), "nova");
        EXPECT_FALSE(std::filesystem::exists(caminho));
        std::ofstream(caminho, std::ios::binary) << "outra\r\n";
        EXPECT_THROW(arquivo.publica(), rec::ErroArquivo);
    }
    EXPECT_FALSE(std::filesystem::exists(parcial));
    EXPECT_EQ(bytesDoArquivo(caminho), "outra\r\n");

    // The name must be free again, or the second publication would be refused like the first.
    std::filesystem::remove(caminho);
    {
        rec::ArquivoRegistros arquivo(caminho, rec::Gravacao::Parcial);
        arquivo.escreve("nova");
        arquivo.fechaParcial();
        arquivo.publica();
    }
    EXPECT_FALSE(std::filesystem::exists(parcial));
    EXPECT_EQ(bytesDoArquivo(caminho), "nova\r\n");
    // Only a partial writing has the two steps.
    rec::ArquivoRegistros direto(caminhoTemporario(dir, "DIRETO.REM"));
    EXPECT_THROW(direto.fechaParcial(), rec::ErroTabela);
}

// Bank data is readable by its owner only, and a link planted at the name a writer opens (the
// partial name, or the file itself when written straight) is refused: nothing goes through it.
TEST(RecordFile, FilesAreOwnerOnlyAndALinkAtTheirNameIsRefused)
{
    QTemporaryDir dir;
    const auto vitima = caminhoTemporario(dir, "vitima.txt");
    std::ofstream(vitima, std::ios::binary) << "intacto";
    // With this mask an ordinary creation would give 0644, so the 0600 expected below has to come
    // from the writer. The former mask is kept to be put back at the end.
    const mode_t antes = ::umask(0022);
    struct Caso {
        const char* rotulo;
        rec::Gravacao modo;
        const char* nomeDoLink;  // relative to the file's name
    };
    for (const Caso& c : {Caso{"parcial", rec::Gravacao::Parcial, ".parcial"}, Caso{"direta", rec::Gravacao::Direta, ""}}) {
        SCOPED_TRACE(c.rotulo);
        const auto caminho = caminhoTemporario(dir, (std::string("ARQ_") + c.rotulo + ".REM").c_str());
        // For "parcial" the link sits at ARQ_parcial.REM.parcial, for "direta" at ARQ_direta.REM
        // itself: in each mode the name that is opened first.
        const std::filesystem::path link = caminho.string() + c.nomeDoLink;
        std::filesystem::create_symlink(vitima, link);
        EXPECT_THROW({ rec::ArquivoRegistros a(caminho, c.modo); }, rec::ErroArquivo);
        EXPECT_TRUE(std::filesystem::is_symlink(link));  // left as it was
        EXPECT_EQ(bytesDoArquivo(vitima), "intacto");
        // With the link gone, the same name must work normally.
        std::filesystem::remove(link);

        {
            rec::ArquivoRegistros arquivo(caminho, c.modo);
            arquivo.escreve("dados do banco");
            arquivo.fecha();
        }
        struct stat info {};
        // lstat describes the entry itself; stat would follow a link and report its target as a
        // regular file.
        ASSERT_EQ(::lstat(caminho.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(bytesDoArquivo(caminho), "dados do banco\r\n");
    }
    // A partial file a writer that died left behind is replaced, not refused.
    const auto caminho = caminhoTemporario(dir, "SOBRA.REM");
    // The leftover has 12 bytes and the new content 9, so appending or overwriting without
    // truncation would show.
    std::ofstream(caminho.string() + ".parcial", std::ios::binary) << "meio arquivo";
    {
        rec::ArquivoRegistros arquivo(caminho, rec::Gravacao::Parcial);
        arquivo.escreve("inteiro");
        arquivo.fecha();
    }
    EXPECT_EQ(bytesDoArquivo(caminho), "inteiro\r\n");
    EXPECT_FALSE(std::filesystem::exists(caminho.string() + ".parcial"));
    ::umask(antes);
}
