#pragma once
// The NF-e TXT text of one note for the text-fed emitter, without widgets: each record is its
// identifier and its fields, every field followed by "|", the line ended by CR alone. The values
// are the columns of the note's row sources, already formatted by their SQL: the writer adds only
// separators and the note number of record B. Also the strict reader of a written batch (records,
// field counts and sizes, the access key's check digit).
#include "platform/db/dataset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// What one note's block is built from. Referencias (kinds "A", "DE", "DS") and Titulos ("F", "A")
// may be null; Itens is the note's item rows.
struct FontesNotaTXT {
    std::string tpnf;
    db::DataSet* Nota = nullptr;         // on the note's row
    db::DataSet* Referencias = nullptr;
    db::DataSet* Itens = nullptr;
    db::DataSet* Titulos = nullptr;
    long long Numero = 0;                // the note number of record B
    std::string Observacao;              // the run's observation text, after infCpl in record Z
};

// The access key with the note number given in its number digits, another numeric code when the
// key's equals that number, and its check digit; a key that is not 44 digits comes back as it was.
std::string chaveComNumeroTXT(std::string_view Chave, long long Numero);

// A note's block. Avisos gets one text per tax code outside the layout's tables (the record then
// holds its tag, the ICMS origin and the code alone, and ends its line); the block is still written.
struct BlocoNotaTXT {
    std::string texto;
    std::vector<std::string> avisos;
};

// Writes the note's records A to Z (item blocks, tag columns) and passes the block through
// RetiraAcentos. A named column missing from a row source raises that data set's error.
BlocoNotaTXT escreveNotaTXT(const FontesNotaTXT& Fontes);

// The batch: "NOTA FISCAL|<count>|" CR, then the blocks in order.
std::string cabecalhoLoteTXT(std::size_t Notas);

// Reads a batch back (UTF-8 or plain ASCII text): header with the number of notes that follow,
// every record known, ended by CR alone (no LF anywhere), its field count right for its
// identifier, every field free of control characters and within its size, key and tax ids
// digit-checked (the key's check digit and its cDV), and each note from A to Z in order. Returns
// the reason of the first fault; none when the batch reads.
std::optional<std::string> conferirLoteNFeTXT(std::string_view Texto);

// The records of a batch split at CR, each split at "|" (the trailing empty field dropped).
std::vector<std::vector<std::string>> registrosLoteNFeTXT(std::string_view Texto);

} // namespace orbek
