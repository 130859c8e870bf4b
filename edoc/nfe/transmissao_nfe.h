#pragma once
// Sending NF-e to the document manager and reading back what the authority decided, without
// widgets: the selection checks, the batch send, the single resend, the resolve of notes left in
// processing, the one-document query, the discard, the situation a manager's answer leaves on a
// note (and its writers), the result line of the progress log, the manager's automatic-numbering
// setting and the manifests that carry a note.
//
// Every writer is one unit of work of its own (a transaction when none is open, else a savepoint
// inside the caller's, whose commit stays the caller's). An answer that cannot be read writes
// nothing: the note stays as it was, and the log says why in red.
#include "edoc/manager/cliente_manager.h"
#include "edoc/screens/u_edoc_regras.h"
#include "platform/db/db.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One note of an operation's selection (the manager screen's Q_NFeSelecionada row).
struct NotaSelecionadaNFe {
    double id_nota_fiscal = 0;
    std::string chave_acesso;
    std::string situacao;
    double forma_emissao = 1;
    std::string tipo_documento;  // "E" entry, "S" outgoing
    double numero_documento = 0;
};
// The rows of a selection query (ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO,
// TIPO_DOCUMENTO, NUMERO_DOCUMENTO), in list order.
std::vector<NotaSelecionadaNFe> lerSelecaoNFe(db::DataSet& Notas);

// ---- Selection checks ----

inline constexpr std::size_t kLimiteEnvioNFe = 50;
inline constexpr const char* kMsgSelecioneNota = "Atenção! Selecione uma nota para prosseguir! ";
inline constexpr const char* kMsgLimiteEnvio = "Atenção! Envio não permitido, selecione no máximo 50 NFe´s";
inline constexpr const char* kMsgSomenteDigitacao =
    "Atenção! Somente é permitido enviar NFe em Digitação!\nUtilize o botão resolver caso tenha NFe em Processamento.";
inline constexpr const char* kMsgSomenteProcessamento =
    "Atenção! Somente é permitido resolver NFe em Processamento!\nUtilize o botão enviar caso tenha NFe em Digitação.";
inline constexpr const char* kMsgInformeMotivo = "Atenção! Informe o motivo da Contingência para prosseguir! ";
inline constexpr const char* kMsgResolveSomenteNormal = "Atenção! Somente é possível utilizar o Resolve no modo Normal!";
inline constexpr const char* kMsgNumeracaoAutomaticaNFe =
    "Atenção! Operação não permitida!\n    O ducumento NF-e está com numeração\n      automática ativa no ManagerEdoc.";
inline constexpr const char* kMsgEntradaAntesDevolucao =
    "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!";

// The warning that stops an operation on the selection; none when it may go on. Operacao 'E'
// sends (at most 50 notes, refused before any situation is looked at; every note in "D"; a
// contingency form needs its reason), 'R' resolves (no limit; every note in "P").
std::optional<std::string> validarSelecaoEnvio(const std::vector<NotaSelecionadaNFe>& Selecao, char Operacao,
                                               const TFormaEmissao& Forma, const std::string& Motivo);

// ---- Result line ----

struct LinhaRetorno {
    std::string texto;
    CorLog cor = CorLog::Preto;
};
// The progress log's line of a result, for every document type (Prefixo "NFe", "NFS-e", "CTe"...):
// green for an authorisation, a cancellation and a processing in a contingency form; red for
// processing, typing and denial with the return code; black otherwise.
LinhaRetorno linhaRetorno(const TRetornoManager& Retorno, const std::string& Prefixo);

// ---- Situation writers ----

// The situation moves of every document kind, run by the database (orbek_nfe.mover_situacao_edoc,
// orbek_nfe.autorizar_edoc): each changes the situation only when the stored one is one of De (a
// comma list, "D" or "P,A"), locking the row, and otherwise refuses with the situation it found.
// Tipo "NFE" (notes, NFS-e included), "CUPOM" (NFC-e and CF-e), "CTE", "MDFE". A failure raises
// Falha, a line break and the database's message.
void moverSituacaoEDoc(const char* Tipo, double Id, const char* De, const char* Para, const char* Ponto, const char* Falha);
// "A" with the protocol and the date ("dd/mm/yyyy hh:mm:ss") from "P"; an "A" of the same protocol is
// left as it is.
void autorizarEDoc(const char* Tipo, double Id, const std::string& Protocolo, const std::string& Data, const char* Ponto,
                   const char* Falha);

// "P" and the login that sent it ("Problemas ao setar a NFe em processamento"), from one of De: a
// note in processing stays so, an authorised one goes back to processing for a step after the
// authorisation. The claim of a note for a batch ("D" only) is the send's own.
void setarSituacaoNFeProcessamento(double IdNotaFiscal, const char* De = "P,A");
// "A" with the protocol and the authorisation's date ("dd/MM/yyyy HH:mm:ss"), only for a record in
// "A". A protocol that is not 15 digits, or a date that is not of that form, is refused before
// anything is written ("Problemas ao setar a NFe para Autorizada").
void setarSituacaoNFeAutorizada(const TRetornoManager& Retorno);
// "D" from "P" ("Problemas ao setar a NFe em digitação").
void setarSituacaoNFeDigitacao(double IdNotaFiscal);
// The denial from "P" (pkg_nota_fiscal.denegar_nfe_facade).
void setarSituacaoNFeDenegada(double IdNotaFiscal);
// The emission form and its justification (pkg_nota_fiscal.setarformaemissao).
void setarFormaEmissaoNFe(double IdNotaFiscal, int Codigo, const std::string& Justificativa);
// The carrier rule (pkg_nota_fiscal.validaregratransportadora; "Problemas na Validação").
void validarRegraTransportadora(double IdNotaFiscal);
// Stores the authorised XML (no record in "A" stores nothing). False when nothing was stored.
bool gravarArquivoNFe(double IdNotaFiscal, const std::string& Xml);

// One writer's statement as a unit of its own (every document type's writers); a failure raises
// Falha, a line break and the database's message.
void escreverUnidadeEDoc(const char* Ponto, const char* Falha, const std::string& Sql, const std::vector<db::Value>& Valores);

// An access key the manager may be asked about: 44 digits with its check digit (ErroManager naming
// the Documento, "NF-e", "CT-e"... otherwise).
void conferirChaveManager(const std::string& Chave, const char* Documento);
// An authorisation that may be written: a 15-digit protocol and a "dd/mm/yyyy hh:mm:ss" date (else
// Falha, a line break and the reason).
void conferirAutorizacaoManager(const TRetornoManager& Retorno, const char* Falha);
// The non-empty lines of a manager's answer (CR, LF or both).
std::vector<std::string> linhasRespostaManager(const std::string& Texto);

// A protocol number as the authority gives it: 15 digits.
bool protocoloValido(const std::string& Protocolo);
// An access key the manager may be asked about: 44 digits with its check digit; else ErroManager.
void conferirChaveNFe(const std::string& Chave);

// ---- The operations ----

class TransmissaoNFe {
public:
    // The note's TX2 lines (from "INCLUIR" to "SALVAR"); the system's composition by default.
    using Compositor = std::function<std::vector<std::string>(double IdNotaFiscal)>;

    TransmissaoNFe(ClienteManager& Cliente, LogManager Log, Compositor Compor);

    // The screen's emission form and the contingency-reason box's text.
    TFormaEmissao forma;
    std::string motivo;
    // The environment letter the composition writes ("H" homologation, else production).
    std::string ambiente = "P";
    // The purchase-order page is showing (entry and return notes go in separate batches).
    bool paginaOrdemCompra = false;

    // The batch of the selection (list order), read back once; the last result. Every note is
    // composed and read back by the strict reader, and claimed ("D" to "P") in the same unit that
    // posts the batch: a refused text, a bad key, a note another session holds or a failed post
    // leaves every note as it was (ErroManager with the reason).
    TRetornoManager enviarLoteNFe(std::vector<NotaSelecionadaNFe>& Selecao);
    // One note in a batch of its own with "ignorarmodo=true".
    TRetornoManager reenviarNFe(double IdNotaFiscal, const std::string& Chave);
    // Asks the manager about a note in processing and resolves it.
    TRetornoManager resolverNFe(double IdNotaFiscal, const std::string& Chave);
    // Every note of the selection resolved in turn (one without a key returns to typing); the
    // notes processed. A note's failure is a red line; the next note goes on.
    std::vector<double> resolverSelecao(const std::vector<NotaSelecionadaNFe>& Selecao);
    // The manager's view of the note; a key the manager does not know gives a record with no
    // situation (the resolve then asks the manager to resolve it, and its "not found" returns the
    // note to typing).
    TRetornoManager consultarNFe(const std::string& Chave, double IdNotaFiscal);
    void descartarNFe(const std::string& Chave);
    void atualizarSituacaoNFe(const TRetornoManager& Retorno, bool Reenvio);
    // The authorised XML: the record's recipient XML, else the manager's. A failed fetch or an
    // exception answer stores nothing and writes a red line; false then.
    bool gravarXmlNFe(const TRetornoManager& Retorno);
    void exibirRetorno(const TRetornoManager& Retorno, const std::string& Prefixo);

private:
    TRetornoManager leRetorno(double Id, const std::string& Chave, bool ConsultarNovamente,
                              const std::string& FormaEmissao, const std::string& Resposta);
    std::vector<std::string> compoe(double IdNotaFiscal);

    ClienteManager& cliente_;
    LogManager log_;
    Compositor compor_;
};

// The manager's "NumeroAutomatico" setting for "NFE", "NFCE", "MDFE" or "CTE" (its configuration
// answer's line; empty when it names none). Any other document type is refused.
std::string numeracaoAutomaticaManager(const ClienteManager& Cliente, const std::string& Documento);

// Whether a live manifest (situation neither "D" nor "C") carries the note (IdCte 0) or the CT-e
// (IdNotaFiscal 0), by its id or its key; situacaoMDFeVinculado gives that manifest's situation.
bool existeMDFeVinculado(double IdCte, double IdNotaFiscal);
std::optional<std::string> situacaoMDFeVinculado(double IdCte, double IdNotaFiscal);

// The value of a "name=value" line of a manager's configuration answer (lines by CR/LF; the name in
// any case); empty when missing.
std::string valorConfiguracaoManager(std::string_view Resposta, std::string_view Nome);

} // namespace orbek
