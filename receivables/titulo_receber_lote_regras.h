#pragma once
// Rules of the receivable titles' batch work without a screen: the inconsistency rows of the
// boleto batch, the batch question, the CSV export of the list and the temporary file of a stored
// PDF.
#include "platform/db/db.h"

#include <functional>
#include <string>
#include <vector>

namespace orbek {

// Adds one inconsistency row of the title (current transaction, no commit of its own).
void InsereInconsistenciaReceber(double SequencialTituloReceber, const std::string& Mensagem);
// Deletes the title's inconsistency rows.
void LimpaInconsistenciasReceber(double SequencialTituloReceber);

// "Confirma a geração do[s] boleto[s] do[s] Título[s] selecionado[s]?" for Quantidade titles.
std::string PerguntaBoletosSelecionados(int Quantidade);

// The export file's name: the chosen name with ".csv" always appended.
std::string NomeArquivoExportacaoReceber(const std::string& Escolhido);
// One CSV cell: a text holding a comma, a double quote or a line break is quoted (quotes
// doubled); one starting with "=", "+", "-" or "@" gets a leading apostrophe first, so that a
// spreadsheet never runs it as a formula.
std::string CelulaCsvReceber(const std::string& Texto);
// The header and the lines of the list's rows (from the first, in the data set's order), each line
// ended by CR LF, in UTF-8; dates "dd/mm/yyyy", value and received value with two decimals and a
// point.
std::string ConteudoExportacaoReceber(db::DataSet& Titulos);
// Writes the export into Arquivo in Windows-1252. Raises when it cannot be written.
void GravaExportacaoReceber(db::DataSet& Titulos, const std::string& Arquivo);

// A file of the process's private temporary folder, in a fresh folder of its own, named by the
// bare, cleaned name (never a path); the file and its folder are removed when this goes away.
class ArquivoTemporarioReceber {
public:
    explicit ArquivoTemporarioReceber(const std::string& Nome);
    ~ArquivoTemporarioReceber();
    ArquivoTemporarioReceber(const ArquivoTemporarioReceber&) = delete;
    ArquivoTemporarioReceber& operator=(const ArquivoTemporarioReceber&) = delete;
    const std::string& Caminho() const { return caminho_; }
    const std::string& Nome() const { return nome_; }
    void Grava(const std::string& Bytes);

private:
    std::string pasta_, nome_, caminho_;
};
// The cleaned bare name of a file: path parts dropped, forbidden characters replaced, "." and ".."
// and an empty name replaced by Padrao.
std::string NomeArquivoSeguroReceber(const std::string& Nome, const std::string& Padrao);

} // namespace orbek
