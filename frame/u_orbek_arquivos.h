#pragma once
// U_ORBEK: files on the workstation. PDF merge (built in, through qpdf), loading and "registering"
// libraries (a shared object needs no registration here), opening and printing a file with the
// desktop's programs, and cleaning texts used as file names or read from the cheque reader.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace orbek {

// ---- Temporary files ----
// Every file the system writes for a moment (merged PDFs, documents to attach or open, cards) goes
// into the process's private temporary folder: created on first use under the workstation's
// temporary folder with an unpredictable name, owner-only (0700), removed with what it holds when
// the process ends. No other user can read there or plant a file or a link there. Screens that
// write temporary files use these routines and no other place.

// A plain file name: no folder part, not "." or "..", no NUL (what may be named inside the
// private folder).
bool NomeArquivoSimples(const std::string& Nome);
// The private folder's path (created on the first call). Raises when it cannot be created.
std::string PastaTemporariaPrivada();
// Creates a new empty file in the private folder, exclusively (never an existing file, never
// through a link) and owner-only (0600), named Prefixo followed by a unique suffix (Prefixo: a
// plain file name, may be empty); answers its path. Raises when it cannot be created.
std::string CriaArquivoTemporario(const std::string& Prefixo);
// Creates a new owner-only folder in the private folder, named Prefixo followed by a unique
// suffix; answers its path. Raises when it cannot be created.
std::string CriaPastaTemporaria(const std::string& Prefixo);

// The private folder's subfolder Nome (a plain name), owner-only, created on the first call and
// the same for the rest of the process. Raises when it cannot be created.
std::string SubpastaTemporariaPrivada(const std::string& Nome);

// Writes Bytes as the file Caminho (any folder): into a new owner-only file beside it, created
// exclusively (never an existing file, never through a link), then put in Caminho's place by a
// rename, so a reader sees the old file or the new one whole and the file stays owner-only (0600).
// A link, folder or anything but a plain file at Caminho is refused and left as it is. Raises on
// any failure; the old file is then kept and no partial file is left.
void GravaArquivoPrivado(const std::string& Caminho, std::string_view Bytes);

// Merges the PDF files of Arquivos, in list order, into the file NomeArquivo (a plain file name)
// of the private temporary folder; Destino receives its path. Raises when the merge fails
// (Destino unchanged, no partial file left).
void UnePDFs(const std::vector<std::string>& Arquivos, const std::string& NomeArquivo, std::string& Destino);

// The PDF merge is built in: nothing is copied or registered. With MostraMensagem the user is
// told so.
void RegistraDLLsPDF(bool MostraMensagem);

// Loads CaminhoDLL to see that it is a loadable library (nothing is said when it is not) and
// unloads it; shared objects need no registration, which MostraMensagem tells the user. Never
// raises: an error is shown.
void RegistraDLL(const std::string& CaminhoDLL, bool Registra, bool MostraMensagem);

// Starts Programa with the arguments of Parametros (split like a command line, never through a
// shell; no elevation) and waits, keeping the screen responsive, until it ends or the application
// is closing. False when it does not start.
bool ExecutaElevadoEspera(const std::string& Programa, const std::string& Parametros);

// True when the library can be loaded (it is unloaded again at once).
bool DLLCarregavel(const std::string& NomeDLL);

// Opens the file with the desktop's program for its type (xdg-open, through the platform's
// desktop opener). False when the file does not exist or no program could be started.
bool AbreArquivo(const std::string& NomeArquivo, QWidget* Janela = nullptr);

// Prints the file on the default printer (lp). False when the file does not exist or the print
// was not accepted.
bool ImprimeArquivo(const std::string& NomeArquivo, QWidget* Janela = nullptr);

// Prints the file on the printer of that name (lp -d; empty: the default printer) in Copias copies
// (at least 1). False when the file does not exist or the print was not accepted.
bool ImprimeArquivoImpressora(const std::string& NomeArquivo, const std::string& Impressora, int Copias);
// Replaces the printing of ImprimeArquivoImpressora (tests record the request); an empty function
// restores lp.
void DefineImpressaoArquivo(std::function<bool(const std::string& Arquivo, const std::string& Impressora, int Copias)> Impressao);

// Each double quote and each of * / : < > ? \ | becomes "-".
std::string NomeArquivoValido(std::string_view Texto);

// Removes the characters ! : < > ? Ç ç (packets of the serial cheque reader).
std::string RetiraSimbolos(std::string_view Texto);

} // namespace orbek
