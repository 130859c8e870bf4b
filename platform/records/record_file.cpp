/*
 * Writes fixed-width record files and takes them back into memory, split into lines. In the writer
 * a non-null arquivo_ means the file is still open, and a non-empty parcial_ means a partial file
 * that the destructor must remove; each closing or publishing step clears its own mark once it is
 * done. A partial file gets its final name through fecha(), or through fechaParcial() followed by
 * publica(). The reader, from a path or from bytes in memory, ends in separa(), whose table of
 * line offsets serves every later access by line and position.
 */
#include "platform/records/record_file.h"

#include "platform/records/encoding.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbek::records {
namespace {

// The line whose write fails (FalhaGravacaoSimulada); 0: none.
std::size_t gLinhaFalhaGravacao = 0;

// Callers set errno to zero before the calls they check, so zero here means the library gave no
// cause and the message ends without one.
std::string causaErroSistema(int erro)
{
    return erro != 0 ? std::string(": ") + std::strerror(erro) : std::string();
}

// Whether every byte of a line is ASCII and none is a carriage return or a line feed, the case of
// nearly every line: one pass of sixteen bytes a turn, where a byte of 128 or more and a matched
// break both leave their lane's top bit set.
bool asciiSemQuebra(std::string_view linha)
{
    using Bytes16 = unsigned char __attribute__((vector_size(16)));
    Bytes16 lf, cr, achados{};
    std::memset(&lf, '\n', sizeof lf);
    std::memset(&cr, '\r', sizeof cr);
    const char* p = linha.data();
    std::size_t n = linha.size();
    for (; n >= 16; p += 16, n -= 16) {
        Bytes16 v;
        std::memcpy(&v, p, sizeof v);
        // The comparisons give 0xFF in a matching lane and 0 elsewhere, so OR-ing them with the
        // bytes themselves gathers all three conditions in the top bits. They are tested once
        // after the loop: a line of 240 bytes takes 15 turns and one test.
        achados |= v | reinterpret_cast<Bytes16>(v == lf) | reinterpret_cast<Bytes16>(v == cr);
    }
    std::uint64_t metades[2];
    std::memcpy(metades, &achados, sizeof metades);
    if ((metades[0] | metades[1]) & 0x8080808080808080ULL)
        return false;
    // The last 0 to 15 bytes, too few for a full block: a line of 444 bytes takes 27 turns and
    // leaves 12 for here.
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80 || *p == '\n' || *p == '\r')
            return false;
    return true;
}

} // namespace

// Keeps the setting it replaces, so that these objects can be nested; they must end in the reverse
// order of their creation for the right value to come back.
FalhaGravacaoSimulada::FalhaGravacaoSimulada(std::size_t Linha) : anterior_(gLinhaFalhaGravacao)
{
    gLinhaFalhaGravacao = Linha;
}

FalhaGravacaoSimulada::~FalhaGravacaoSimulada() { gLinhaFalhaGravacao = anterior_; }

ArquivoRegistros::ArquivoRegistros(const std::filesystem::path& caminho, Gravacao modo, FimLinha fim)
    : caminho_(caminho), fimLinha_(fim == FimLinha::Cr ? std::string_view("\r") : std::string_view("\r\n"))
{
    // The suffix is added to the whole name ("a/x.txt" becomes "a/x.txt.parcial"), which keeps
    // both names in one directory, where a rename need not cross file systems.
    if (modo == Gravacao::Parcial)
        parcial_ = std::filesystem::path(caminho_.string() + ".parcial");
    const std::filesystem::path& destino = parcial_.empty() ? caminho_ : parcial_;
    // Owner-only (0600) and never through a link. The partial file is created new: a partial
    // file left by a writer that died goes first, anything else at its name (a link) is refused.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (!parcial_.empty()) {
        struct stat antigo {};
        if (::lstat(parcial_.c_str(), &antigo) == 0) {
            if (!S_ISREG(antigo.st_mode)) {
                parcial_.clear();
                throw ErroArquivo("Não foi possível criar o arquivo " + destino.string() +
                                  ": no seu lugar há um link ou outro objeto que não é um arquivo comum");
            }
            ::unlink(destino.c_str());
        }
        // Creation fails if something takes the name between the removal above and the open.
        flags |= O_EXCL;
    } else {
        flags |= O_TRUNC;
    }
    errno = 0;
    const int fd = ::open(destino.c_str(), flags, 0600);
    if (fd >= 0 && !(arquivo_ = ::fdopen(fd, "wb")))
        ::close(fd);
    // Lines go to the file in blocks of 64 kB, not of the file system's 4 kB.
    if (arquivo_)
        std::setvbuf(arquivo_, nullptr, _IOFBF, 1 << 16);
    if (!arquivo_) {
        const int erro = errno;
        // destino may refer to parcial_ itself, so the name is copied before parcial_ is emptied.
        const std::string nome = destino.string();
        parcial_.clear();  // not ours: the destructor leaves it
        throw ErroArquivo("Não foi possível criar o arquivo " + nome + causaErroSistema(erro));
    }
}

ArquivoRegistros::~ArquivoRegistros()
{
    if (arquivo_)
        std::fclose(arquivo_);
    if (!parcial_.empty()) {
        // The overload with an error code, because a destructor must not let an exception out.
        std::error_code ignorado;
        std::filesystem::remove(parcial_, ignorado);
    }
}

void ArquivoRegistros::escreve(std::string_view linha)
{
    if (!arquivo_)
        throw ErroArquivo("O arquivo " + caminho_.string() + " já foi fechado.");
    // Plain ASCII is already its Windows-1252 bytes.
    std::string convertida;
    // bytes views either the caller's text or convertida, which is declared outside the branch to
    // live until the writes below.
    std::string_view bytes = linha;
    if (!asciiSemQuebra(linha)) {
        // A false answer above means an accented character or a line break; only the break is
        // refused, and before any byte of the line is written.
        if (linha.find('\n') != std::string_view::npos || linha.find('\r') != std::string_view::npos)
            throw ErroTabela("Uma linha de registro não pode conter quebra de linha.");
        bytes = convertida = paraWindows1252(linha);
    }
    errno = 0;
    if (gLinhaFalhaGravacao != 0 && linhas_ + 1 == gLinhaFalhaGravacao)
        throw ErroArquivo("Não foi possível gravar no arquivo " + caminho_.string() + causaErroSistema(ENOSPC));
    // The file is this object's alone, so its lock is not taken line by line.
    if (::fwrite_unlocked(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size() ||
        ::fwrite_unlocked(fimLinha_.data(), 1, fimLinha_.size(), arquivo_) != fimLinha_.size())
        throw ErroArquivo("Não foi possível gravar no arquivo " + caminho_.string() + causaErroSistema(errno));
    // Counted once stdio has taken both the line and its ending. They may still sit in the 64 kB
    // buffer, so a full disk can show up at a later line or only at closing.
    ++linhas_;
}

void ArquivoRegistros::escreve(const Linha& linha, std::string_view contexto)
{
    escreve(linha.monta(contexto));
}

// Does nothing when the file is already closed. That includes a file closed by fechaParcial(),
// which only publica() can then put in its place.
void ArquivoRegistros::fecha()
{
    if (!arquivo_)
        return;
    // Forgotten before fclose, which releases the stream even when it fails; otherwise the
    // destructor would close it a second time.
    std::FILE* f = arquivo_;
    arquivo_ = nullptr;
    errno = 0;
    // Read before fclose, after which the stream can no longer be asked; it catches an earlier
    // failed write even if the closing itself succeeds.
    const bool erro = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || erro)
        throw ErroArquivo("Não foi possível gravar o arquivo " + caminho_.string() + causaErroSistema(errno));
    if (!parcial_.empty()) {
        std::error_code falha;
        std::filesystem::rename(parcial_, caminho_, falha);
        if (falha)
            throw ErroArquivo("Não foi possível gravar o arquivo " + caminho_.string() + ": " + falha.message());
        // Emptied only after the rename succeeded; on any earlier exception the destructor still
        // finds the name and removes the partial file.
        parcial_.clear();
    }
}

void ArquivoRegistros::fechaParcial()
{
    if (parcial_.empty())
        throw ErroTabela("O arquivo " + caminho_.string() + " não é gravado sob nome parcial.");
    if (!arquivo_)
        return;
    std::FILE* f = arquivo_;
    arquivo_ = nullptr;
    errno = 0;
    const bool erro = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || erro)
        throw ErroArquivo("Não foi possível gravar o arquivo " + caminho_.string() + causaErroSistema(errno));
}

// Success empties parcial_, so a second call raises ErroTabela, and caminhoParcial() is of use
// only before this one.
void ArquivoRegistros::publica()
{
    if (parcial_.empty())
        throw ErroTabela("O arquivo " + caminho_.string() + " não é gravado sob nome parcial.");
    if (arquivo_)
        fechaParcial();
    // The rename that refuses an existing target; where the file system lacks it, a hard link
    // (which refuses one too) and the partial name's removal; where neither exists, a look before
    // the rename.
    int erro = 0;
    if (::renameat2(AT_FDCWD, parcial_.c_str(), AT_FDCWD, caminho_.c_str(), RENAME_NOREPLACE) == 0) {
        parcial_.clear();
        return;
    }
    erro = errno;
    // These codes say that the call or its flag is not supported. Any other, EEXIST above all, is
    // a real answer and goes straight to the messages below.
    if (erro == EINVAL || erro == ENOSYS || erro == ENOTSUP) {
        if (::link(parcial_.c_str(), caminho_.c_str()) == 0) {
            ::unlink(parcial_.c_str());
            parcial_.clear();
            return;
        }
        erro = errno;
        if (erro == EPERM || erro == ENOTSUP || erro == EOPNOTSUPP || erro == EXDEV) {
            std::error_code existe;
            // A look that itself fails counts as a file being there, so the rename is not tried in
            // doubt.
            if (!std::filesystem::exists(caminho_, existe) && !existe) {
                std::error_code falha;
                std::filesystem::rename(parcial_, caminho_, falha);
                if (!falha) {
                    parcial_.clear();
                    return;
                }
                erro = falha.value();
            } else {
                erro = EEXIST;
            }
        }
    }
    if (erro == EEXIST)
        throw ErroArquivo("O arquivo " + caminho_.string() + " já existe; o arquivo gravado não o substitui.");
    throw ErroArquivo("Não foi possível gravar o arquivo " + caminho_.string() + causaErroSistema(erro));
}

ArquivoLido::ArquivoLido(const std::filesystem::path& caminho, Leitura modo)
{
    errno = 0;
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ErroArquivo("Não foi possível abrir o arquivo " + caminho.string() + causaErroSistema(errno));
    struct stat info {};
    // An empty file cannot be mapped, as mmap refuses a length of zero; it takes the copying path
    // below, as does a file whose mapping fails.
    if (modo == Leitura::Mapeada && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // The file's pages mapped and brought in at once: no copy, no page fault per page.
        const auto tamanho = static_cast<std::size_t>(info.st_size);
        void* p = ::mmap(nullptr, tamanho, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED) {
            ::close(fd);
            // munmap needs the length, so the deleter carries it. Copies of this object share the
            // mapping, and the last one to go releases it.
            mapa_ = std::shared_ptr<const char>(static_cast<const char*>(p),
                                                [tamanho](const char* m) { ::munmap(const_cast<char*>(m), tamanho); });
            tamanhoMapa_ = tamanho;
            separa();
            return;
        }
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int erro = errno;
        ::close(fd);
        throw ErroArquivo("Não foi possível abrir o arquivo " + caminho.string() + causaErroSistema(erro));
    }
    // The size only spares reallocations; the loop reads to the end whatever it says.
    std::error_code semTamanho;
    if (const auto tamanho = std::filesystem::file_size(caminho, semTamanho); !semTamanho)
        conteudo_.reserve(static_cast<std::size_t>(tamanho));
    char bloco[1 << 16];
    std::size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, f)) > 0)
        conteudo_.append(bloco, lidos);
    const bool erro = std::ferror(f) != 0;
    std::fclose(f);
    if (erro)
        throw ErroArquivo("Não foi possível ler o arquivo " + caminho.string());
    separa();
}

ArquivoLido ArquivoLido::deBytes(std::string bytes)
{
    ArquivoLido a;
    a.conteudo_ = std::move(bytes);
    a.separa();
    return a;
}

// "AB\r\nCD\nE" gives the pairs (0,2), (4,2) and (7,1) and sets todasCrLf_ to false; empty content
// gives no lines and leaves it true. A CR alone ends no line, so a file written with FimLinha::Cr
// comes back as a single one.
void ArquivoLido::separa()
{
    const std::string_view conteudo = dados();
    std::size_t inicio = 0;
    while (inicio < conteudo.size()) {
        const std::size_t lf = conteudo.find('\n', inicio);
        if (lf == std::string_view::npos) {
            linhas_.emplace_back(inicio, conteudo.size() - inicio);
            todasCrLf_ = false;
            break;
        }
        std::size_t fim = lf;
        // The first comparison keeps fim - 1 from wrapping around when the content starts with a
        // line feed.
        if (fim > inicio && conteudo[fim - 1] == '\r')
            --fim;
        else
            todasCrLf_ = false;
        // Offsets rather than views, since copying or moving the object may move the characters of
        // conteudo_.
        linhas_.emplace_back(inicio, fim - inicio);
        inicio = lf + 1;
    }
}

// The view points into this object's bytes and is good only while they live.
std::string_view ArquivoLido::bytes(std::size_t n) const
{
    if (n < 1 || n > linhas_.size())
        throw std::out_of_range("Linha " + std::to_string(n) + " fora do arquivo de " +
                                std::to_string(linhas_.size()) + " linhas");
    const auto [inicio, tamanho] = linhas_[n - 1];
    return dados().substr(inicio, tamanho);
}

std::string ArquivoLido::linha(std::size_t n) const
{
    return deWindows1252(bytes(n));
}

std::string ArquivoLido::campo(std::size_t n, int inicio, int fim) const
{
    const std::string_view l = bytes(n);
    if (inicio < 1 || fim < inicio || static_cast<std::size_t>(inicio) > l.size())
        return {};
    // Cut before converting: one byte is one position here, while in UTF-8 an accented letter
    // takes two or more bytes and would shift the rest. substr stops at the line's end, so
    // positions 8 to 17 of a 12-byte line give 5 characters.
    return deWindows1252(l.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

std::string ArquivoLido::campo(std::size_t n, const Registro& registro, std::string_view titulo) const
{
    const Campo& c = registro.campo(titulo);
    return campo(n, c.inicio, c.fim);
}

} // namespace orbek::records
