#pragma once
// The TX2 text in which every electronic fiscal document goes to the document manager: field
// lines written from a query row (its column aliases are the field identifiers), the block
// keyword pairs, and the NF-e batch text.
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

namespace db {
class DataSet;
}

// Appends the current row's field lines "alias=value": every column but the last (the row key the
// builders walk children with); a NULL column writes nothing, a value's lines are joined into one
// (JuntaLinhas) and trimmed, so " " writes "alias=". Fewer than two columns write nothing.
void incluirCamposTX2(std::vector<std::string>& Linhas, const db::DataSet& Consulta);

// The opening and closing keyword of a block.
struct BlocoTX2 {
    std::string abre;
    std::string fecha;
};

// NF-e and NFC-e style blocks.
inline const BlocoTX2 kTX2Documento{"INCLUIR", "SALVAR"};
inline const BlocoTX2 kTX2Item{"INCLUIRITEM", "SALVARITEM"};
inline const BlocoTX2 kTX2Cobranca{"INCLUIRCOBRANCA", "SALVARCOBRANCA"};
// One occurrence of a repeatable group ("Nref", "DI", "ADI", "AUTXML", "YA", "YB", ...).
BlocoTX2 ParteTX2(std::string_view Grupo);
// CT-e and MDF-e style: "incluir" + group / "salvar" + group ("CTe", "InfNFe", "enviMDFe", ...).
BlocoTX2 GrupoTX2(std::string_view Grupo);
// NFS-e style.
inline const BlocoTX2 kTX2RPS{"INCLUIRRPS", "SALVARRPS"};
inline const BlocoTX2 kTX2Servico{"INCLUIRSERVICO", "SALVARSERVICO"};
inline const BlocoTX2 kTX2Fatura{"INCLUIRFATURA", "SALVARFATURA"};

// The lines joined by CR LF.
std::string textoTX2(const std::vector<std::string>& Linhas);

// The next batch number (orbek_nfe.sq_numero_lote).
long long proximoNumeroLoteNFe();

// The NF-e batch text: "NumLote=" + number, "Formato=tx2", each document's TX2 text (from
// "INCLUIR" to "SALVAR") and, for a single-document resend, "ignorarmodo=true" after it.
std::string textoLoteNFe(long long NumeroLote, const std::vector<std::string>& Documentos, bool IgnorarModo = false);

// Stores a note's own TX2 text with the note (orbek_nfe.nota_fiscal.arquivo_tx2). A failure is
// ignored (under a savepoint inside the caller's transaction); returns whether it was stored.
bool gravaArquivoTX2(double IdNotaFiscal, const std::string& Texto) noexcept;

} // namespace orbek
