#pragma once
// The rules of the manager screen's small dialogs, without widgets: the observation editor's write
// (each kind of document writes the selection its opener hands over), the confirmation of the next
// pre-printed form's number, and the NFS-e key typed from the city's site, recorded in the document
// manager's own NFS-e database behind a small interface (an ODBC implementation and the tests'
// double).
#include "platform/db/db.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Observations ----

// The kinds of the observation query: "ne" incoming note, "ns" outgoing note (both by the
// electronic note's id), "ct" CT-e (id_cte), "mdf" manifest (id_mdfe).
inline constexpr const char* kMsgProblemasObservacoes = "Problemas ao gravar Observações!";
// The question asked before the same text goes to several documents (NF-e and CT-e kinds with more
// than one document); none when nothing is asked.
std::optional<std::string> perguntaObservacoes(const std::string& Tipo, std::size_t Documentos);
// The editor is read-only for a cancelled note (the first selected note's situation "C").
bool observacoesSomenteLeitura(const std::string& SituacaoPrimeiraNota);
// Writes Texto into the kind's column of every document, in one unit; on any error nothing is
// written and kMsgProblemasObservacoes, a line break and the reason is raised. An unknown kind is
// refused.
void gravarObservacoes(const std::string& Tipo, const std::vector<double>& Documentos, const std::string& Texto);

// ---- Number confirmation ----

// The message that keeps the dialog open; none when the typed number is the expected one. The
// comparison is numeric ("0123" is 123); a text that is no number gets its own message.
std::optional<std::string> validaNumeroNota(const std::string& Digitado, double Esperado);

// ---- NFS-e key ----

// The document manager's NFS-e database (table "TspdNFSe").
class BancoNFSeManager {
public:
    virtual ~BancoNFSeManager() = default;
    // Sets nprotocolo, dtautorizacao, nnota, codverificacao and situacao "ENVIADA" on the rows of the
    // RPS that are "REJEITADA"; the number of rows changed. Failures raise.
    virtual int aplicarChave(const std::string& Protocolo, const db::DateTime& Hoje, const std::string& Rps) = 0;
};

// The ODBC data source of the manager's NFS-e database: the setting ORBEK_EDOC_NFSE_DSN of the
// workstation's environment, else "EdocNFSe".
std::string fonteDadosNFSe();
// The implementation over Qt's ODBC driver (unixODBC), connected on first use.
std::unique_ptr<BancoNFSeManager> bancoNFSeOdbc(const std::string& FonteDados = fonteDadosNFSe());

inline constexpr const char* kMsgInformeChave = "Informe a chave!";
inline constexpr const char* kMsgChaveAplicada = "Ok, chave aplicada!";
inline constexpr const char* kMsgNenhumaRpsRejeitada = "Nenhuma RPS rejeitada com este número foi encontrada!";
// The protocol the manager reads: key + "_" + today "dd/mm/yyyy" + " 00:00:00_1_2705101".
std::string protocoloChaveNFSe(const std::string& Chave, const db::DateTime& Hoje);
// Records the typed key against the rejected RPS; the message to show (kMsgChaveAplicada only
// when a row changed). A key shorter than 8 characters or an empty RPS number is refused
// (std::invalid_argument with kMsgInformeChave) before the database is touched.
std::string aplicarChaveNFSe(BancoNFSeManager& Banco, const std::string& Chave, const std::string& Rps,
                             const db::DateTime& Hoje);

} // namespace orbek
