#pragma once
// The TX2 text in which every electronic fiscal document goes to the document manager: field
// lines written from a query row (its column aliases are the field identifiers), the block
// keyword pairs, and the NF-e batch text.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

namespace db {
class DataSet;
}

// A document text that may not be written: a field whose value the layout does not accept, or a
// check of the composition that failed. Its text is ready to show; nothing of the document is sent.
class ErroTX2 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// The responsible technician's hash of a document: Base64 of the SHA-1 digest of the CSRT followed
// by the access key (28 characters). The NF-e, CT-e and MDF-e texts all take it from here. The key
// must be 44 digits and the CSRT not blank (ErroTX2 otherwise).
std::string hashCSRT(std::string_view CSRT, std::string_view ChaveAcesso);
// The CSRT of a company, a secret setting read only through orbek_nfe.csrt_edoc (never logged);
// none when the company has none.
std::optional<std::string> LeCSRTEmpresa(double CodigoEmpresa);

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
// The same for the notes of a batch, in one statement: Textos[i] is the text of IdsNotas[i].
// Returns whether every text was stored.
bool gravaArquivosTX2(const std::vector<double>& IdsNotas, const std::vector<std::string>& Textos) noexcept;

} // namespace orbek
