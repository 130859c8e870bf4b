#pragma once
// Files kept in the database as attachments (titles, incoming notes, rancher signature cards): the
// one allow-list of document and image types, the stored name reduced to a plain file name, the
// size limit, and the private folder where a copy is written to be opened with the desktop's
// program. Every screen that stores or opens such a file goes through here.
#include "platform/db/value.h"

#include <cstdint>
#include <string>

namespace orbek {

// The file's name reduced to a plain name: the last path component, without control and reserved
// characters and without leading dots or trailing dots and blanks; empty when nothing is left.
std::string NomeAnexoLimpo(const std::string& Nome);

// True when the name's extension is of a document or image type that may be stored and opened.
bool ExtensaoAnexoPermitida(const std::string& NomeLimpo);
// True for a document or image by the name's extension and by the contents (raster images, PDF,
// plain text, word-processor files; never a drawing or page that may carry scripts).
bool TipoAnexoPermitido(const std::string& NomeLimpo, const db::Bytes& Arquivo);

// The largest file stored as an attachment, in bytes: the setting ORBEK_ANEXO_TAMANHO_MAXIMO_MB
// (megabytes, a whole number above 0) or 20 MB.
std::int64_t TamanhoMaximoAnexo();

// Reads the chosen file to be stored. Refuses with a clear message (nothing read) a type outside
// the allow-list, a file above the size limit, and a file that cannot be read.
db::Bytes LeArquivoAnexo(const std::string& Caminho);

// The private folder of one screen's opened attachments: created on the first file written,
// owner-only, inside the process's private temporary folder; removed with everything in it by
// Limpa and by the destructor (the screen closing).
class TPastaAnexos {
public:
    explicit TPastaAnexos(std::string Prefixo = "anexos-");
    ~TPastaAnexos();
    TPastaAnexos(const TPastaAnexos&) = delete;
    TPastaAnexos& operator=(const TPastaAnexos&) = delete;

    // Writes Arquivo under the plain form of NomeRegistrado (replacing a copy of that name) and
    // asks the desktop to open it; answers the path written. Refuses (nothing written) a name that
    // leaves nothing, a type outside the allow-list; raises when the copy cannot be written.
    std::string Abre(const std::string& NomeRegistrado, const db::Bytes& Arquivo);
    void Limpa();
    std::string Pasta() const { return pasta_; }

private:
    std::string prefixo_;
    std::string pasta_;
};

} // namespace orbek
