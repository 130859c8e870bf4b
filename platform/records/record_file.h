#pragma once
// Record files: the writer of fixed-width files (Windows-1252, one byte per character, every line
// ended by CR LF) and the reader that takes a file back line by line and at positions, for the
// re-check of a written file, return files and the tests' round trips.
#include "platform/records/record.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek::records {

// A file that cannot be created, written or read; the text names the file and the cause.
class ErroArquivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a record file reaches its place.
enum class Gravacao {
    // Straight into the file, which is created empty at once.
    Direta,
    // Into "<file>.parcial"; fecha() puts it in the file's place (replacing an existing one). A
    // writer destroyed before fecha(), or a failed fecha(), removes the partial file: the file is
    // then as it was, never half written.
    Parcial,
};

// How each line of a record file ends: CR LF, or CR alone (the text-fed fiscal emitters).
enum class FimLinha { CrLf, Cr };

// Writes a record file: creates it empty (an existing file is replaced), then one line per call,
// each converted to Windows-1252 and ended by CR LF (or by CR alone, FimLinha::Cr). Close with fecha(), which reports a failed
// write; the destructor closes without reporting.
class ArquivoRegistros {
public:
    explicit ArquivoRegistros(const std::filesystem::path& caminho, Gravacao modo = Gravacao::Direta,
                              FimLinha fim = FimLinha::CrLf);
    ~ArquivoRegistros();
    ArquivoRegistros(const ArquivoRegistros&) = delete;
    ArquivoRegistros& operator=(const ArquivoRegistros&) = delete;

    // One line of UTF-8 text. A line break inside it raises ErroTabela: every call is one line.
    void escreve(std::string_view linha);
    // The line of one record's values (ErroCampo when a value does not fit; nothing is written).
    void escreve(const Linha& linha, std::string_view contexto = {});
    // Lines written so far.
    std::size_t linhas() const { return linhas_; }
    const std::filesystem::path& caminho() const { return caminho_; }
    void fecha();

    // Partial writing (Gravacao::Parcial) in two steps, for a file that is read back before it may
    // take its name: fechaParcial() closes the partial file (reporting a failed write) and leaves
    // it under caminhoParcial(); publica() then gives it its name, never over another file (a file
    // of that name raises ErroArquivo and the partial file stays, to be removed with the writer).
    // Until publica() succeeds the destructor removes the partial file.
    void fechaParcial();
    const std::filesystem::path& caminhoParcial() const { return parcial_; }
    void publica();

private:
    std::filesystem::path caminho_;
    std::filesystem::path parcial_; // empty when writing straight into caminho_
    std::FILE* arquivo_ = nullptr;
    std::size_t linhas_ = 0;
    std::string_view fimLinha_ = "\r\n";
};

// Test seam: while one lives, writing line Linha (counted from 1 in each file) of every record
// file fails as a full disk does. Lets tests see what a writer leaves after a failed write.
class FalhaGravacaoSimulada {
public:
    explicit FalhaGravacaoSimulada(std::size_t Linha);
    ~FalhaGravacaoSimulada();
    FalhaGravacaoSimulada(const FalhaGravacaoSimulada&) = delete;
    FalhaGravacaoSimulada& operator=(const FalhaGravacaoSimulada&) = delete;

private:
    std::size_t anterior_;
};

// A record file read back whole. Lines end at CR LF or at a lone LF; a final line break does not
// start another line. Lines are numbered from 1 and positions from 1, as layouts give them.
class ArquivoLido {
public:
    // How the file's bytes are taken.
    enum class Leitura {
        // Copied: the file may change or go while it is read back.
        Copia,
        // Mapped into memory, without a copy: only for a file no one else changes while it is
        // read (one this process has just written); a file cut short meanwhile would end the
        // process.
        Mapeada,
    };
    explicit ArquivoLido(const std::filesystem::path& caminho, Leitura modo = Leitura::Copia);
    // The same from bytes already in memory.
    static ArquivoLido deBytes(std::string bytes);

    std::size_t quantidade() const { return linhas_.size(); }
    // Line n as its bytes (Windows-1252, no line break); std::out_of_range outside 1..quantidade().
    std::string_view bytes(std::size_t n) const;
    // Line n as UTF-8 text.
    std::string linha(std::size_t n) const;
    // Positions inicio..fim of line n as UTF-8 text; shorter (or empty) where the line ends first.
    std::string campo(std::size_t n, int inicio, int fim) const;
    // The field of that title in line n, by the record's table.
    std::string campo(std::size_t n, const Registro& registro, std::string_view titulo) const;
    // True when every line, the last one included, ended with CR LF.
    bool todasCrLf() const { return todasCrLf_; }

private:
    ArquivoLido() = default;
    void separa();

    // The bytes: the mapped file (mapa_), or a copy in conteudo_.
    std::string_view dados() const { return mapa_ ? std::string_view(mapa_.get(), tamanhoMapa_) : std::string_view(conteudo_); }

    std::string conteudo_;
    std::shared_ptr<const char> mapa_;
    std::size_t tamanhoMapa_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> linhas_; // start and length in dados()
    bool todasCrLf_ = true;
};

} // namespace orbek::records
