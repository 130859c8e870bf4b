#pragma once
// The send of one point-of-sale coupon to the document manager and what its answer does to the
// coupon, with the caller's running tape. The coupon's text comes from a FonteCamposNFCe; the
// manager is the one setarParametrosEDocNFCe pointed the client at.
#include "edoc/pos/nfce.h"
#include "edoc/pos/nfce_cupom.h"
#include "edoc/pos/nfce_tx2.h"
#include "edoc/screens/u_edoc_regras.h"

#include <functional>
#include <optional>
#include <string>

namespace orbek {

// The caller's tape (mmFita): a line, its colour and whether bold.
using FitaNFCe = std::function<void(const std::string& Texto, CorLog Cor, bool Negrito)>;

// The emission the terminal chose: its code (1 normal), its description ("FS-DA", "OFFLINE",
// "Contingencia Offline" ...) and the contingency reason.
struct FormaEmissaoNFCe {
    int codigo = 1;
    std::string descricao = "Normal";
    std::string MotivoContingencia;
};

// The manager's in-flight situations: the manager holds the document, its outcome is pending.
bool situacaoEmCursoNFCe(const std::string& Situacao);

// A send answer read with the contingency rules of the emission description: the consult answer
// parsed (InterpretarConsultaManager) and, while the manager holds the coupon (no rejection, no
// exception answer), "FS-DA" with REGISTRADA and 999 takes code 999, "DPEC" with DPEC, 124 and
// RECEBIDO code 124, "OFFLINE" with REGISTRADA situation "R", "FSDA" and "Contingencia Offline"
// situation "P" (unless REGISTRADA); the text then ends "NFCe emitida em Contingência " + form.
TRetornoManager interpretarEnvioCupom(std::string_view Resposta, const std::string& Forma, double IdCupom,
                                      std::string_view Delimitador);

// What the manager's situation does to the coupon: A authorised, G authorised then denied, P in
// processing, D discarded at the manager (through Descartar) then typing, R and the in-flight
// words or none typing; anything else nothing.
void AtualizarSituacaoCupom(const TRetornoManager& Retorno, const std::function<void()>& Descartar);

// Sends the coupon (NFC-e, or an NF-e from the coupon): only a coupon in typing, a contingency
// emission only with its reason; the text composed, stored and sent, the answer read and applied.
// True when the coupon is authorised or denied, or, in a contingency emission, when the manager
// holds it (in flight); false after a rejection, an exception answer or any failure (written in
// red on the tape). A failure before the text reached the manager leaves the coupon in typing.
bool EnviarNFCe(NFCePontoVenda& PDV, double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& Forma,
                TTipoEnvioNFCe TipoEnvio, FonteCamposNFCe& Fonte, const ContextoTX2NFCe& Contexto);

inline constexpr const char* kMsgSomenteDigitacaoNFCe =
    "Atenção! Somente é permitido enviar NFCe em Digitação!\nUtilize o botão resolver caso tenha NFCe em Processamento.";
inline constexpr const char* kMsgMotivoContingenciaNFCe = "Atenção! Informe o motivo da Contingência para prosseguir! ";
inline constexpr const char* kMsgSomenteProcessamentoNFCe =
    "Atenção! Somente é permitido resolver NFCe em Processamento!\nUtilize o botão enviar caso tenha NFCe em Digitação.";
inline constexpr const char* kMsgAcaoEnvioNFCe = "Atenção! Operação do cupom desconhecida. Operação não realizada.";
// Whether the coupon may go on for the action: "E" (send) only from typing ("D"), "R" (resolve)
// only from processing ("P"); for either, an emission other than normal (code 1) only with its
// contingency reason. A refusal is written in red on the tape and answers false; any other action
// is refused.
bool ValidarSituacaoEnvioNFCe(const std::string& Situacao, const std::string& Acao, const FormaEmissaoNFCe& Forma,
                              const FitaNFCe& mmFita);
// The environment text of a send: the caller's when given, else the one the manager's NFC-e
// status shows (an exception answer or a failed request raises).
std::string AmbienteEnvioNFCe(NFCePontoVenda& PDV, const std::string& Ambiente);
// The manager's view of one coupon by its key (codes 100 and 150 with the fixed texts).
TRetornoManager ConsultarSituacaoManager(NFCePontoVenda& PDV, const std::string& ChaveAcesso, double IdCupom,
                                         TTipoEnvioNFCe TipoEnvio);
// The query on the tape; nothing written to the coupon.
TRetornoManager ConsultarNFCe(NFCePontoVenda& PDV, double id_Cupom, const std::string& chave_Acesso,
                              const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio);
// The discard at the manager; a failure raises "Problemas ao descartar no Manager e-Doc! " + reason.
void DescartarNFCe(NFCePontoVenda& PDV, double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                   TTipoEnvioNFCe TipoEnvio);
// Resolves a coupon the manager holds (in processing, registered, sent or received): the resolve
// answer (accents replaced) is the result and the manager's new situation goes to the coupon. An
// exception answer discards the document at the manager (not for a handle the manager does not
// find, its contingency mode or its stand-by) and the coupon goes back to typing. A request that
// got no answer (time-out, transport) discards nothing and leaves the coupon as it was.
std::string ResolverNFCe(NFCePontoVenda& PDV, double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                         TTipoEnvioNFCe TipoEnvio);

// Sends a coupon again after asking the manager for it: authorised there → authorised here
// (true); cancelled there → cancelled here (false); held there → resolved (true when then
// authorised); unknown there → sent again, unless the coupon is ignored ("I" with flag "N"), which
// becomes "B" Não Transmitido (false).
bool ReenviarNFCe(NFCePontoVenda& PDV, double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& Forma,
                  const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente, FonteCamposNFCe& Fonte,
                  const ContextoTX2NFCe& Contexto);

// The print of a coupon's document by the terminal's print form: "E" and "P" with printing type
// "R" (second copy) ask the manager to print on the terminal's printer or its print manager (the
// answer is the result); "L" fetches the PDF into the private temporary folder and prints it
// through the desktop; the NF-e kind fetches the PDF and opens it; "E"/"P" with type "I" print
// nothing here (the manager prints from the text's "Impressora=" line). A blank key: nothing.
// Only a PDF is kept; any failure raises.
std::string ImprimirNFe_NFCeManagerEdoc(NFCePontoVenda& PDV, double ID_CUPOM, const std::string& chave_acesso,
                                        TTipoEnvioNFCe TipoEnvio, const std::string& TipoImpressao);
// Cancels an authorised coupon at the manager: refused for a coupon not in "A" or created before a
// cash closing of its terminal ("Fechamento de caixa já realizado."). The coupon is marked
// cancelled and the manager asked in one unit (a savepoint of the host's open transaction, else a
// transaction of its own) kept only when the manager then holds the document as cancelled (its
// protocol stored); otherwise, and on any failure, the coupon stays as it was.
void CancelarNFCe(NFCePontoVenda& PDV, double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                  const FitaNFCe& mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
inline constexpr const char* kMsgCaixaFechado = "Fechamento de caixa já realizado.";

// The e-mail of the coupon's document to the addresses (none: nothing happens).
void EnviarEmailNFCe(NFCePontoVenda& PDV, double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                     const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio);
// The recipient XML without its CDATA wrapper (the first nine characters of a text holding
// "<![CDATA[<", the first "\\linedelimiter]]>" and the first "]]>").
std::string RemoverCDATA(const std::string& Texto);
// The authorised XML of the coupon saved as key + ".xml" in the private temporary folder; Abrir
// (the question "Deseja visualizar o arquivo XML referente ao cupom nº <id>?") decides whether it
// is opened. Returns the file's path (empty when there is nothing to save).
std::string RecuperarXMLNFCe(NFCePontoVenda& PDV, const std::string& chave_acesso, const FitaNFCe& mmFita,
                             double id_Cupom, TTipoEnvioNFCe TipoEnvio,
                             const std::function<bool(const std::string& Pergunta)>& Abrir = {});

// The coupon's operation log. With the origin oePDV or oeThreadEnvio, or for the occurrence
// "Gravar", and a coupon id above 0: with a tape (TextoFita: the tape's text so far) its text goes
// to LOG_OPERACAO_VENDA (origin oeGerenciadoreDOC with "Gravar": appended to the stored one),
// without a tape the occurrence to LOG_OPERACAO_ENVIO. Then, with a tape and any occurrence but
// "Gravar", "   " + occurrence is written on it. A database failure raises kMsgFalhaLogNFCe + reason.
void RegistrarLogNFCe(const NFCePontoVenda& PDV, const std::string& Ocorrencia, const FitaNFCe& mmFita,
                      const std::optional<std::string>& TextoFita, double idCupom);
inline constexpr const char* kMsgFalhaLogNFCe = "Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ";

// Voids a range of numbers at the manager (the server's two-digit year, the series, the range, the
// company's CNPJ and the reason). The entry is checked first (series and range in digits, the
// range in order, a reason of 15 characters or more: AvisoInutilizacao). The answer is read as
// protocol, return code and description and kept whole in retorno_completo. With MostrarExcecao an
// answer that is no accepted voiding (ValidarRetornoInutilizacao) raises ErroManager.
TRetornoManager InutilizarNFCe(NFCePontoVenda& PDV, const std::string& Serie, const std::string& NotaIni,
                               const std::string& NotaFin, const std::string& motivo, bool MostrarExcecao,
                               TTipoEnvioNFCe TipoEnvio);
inline constexpr const char* kMsgInutilizacaoSemParametrosNFCe =
    "Atenção! Os parâmetros do Manager eDoc do PDV não foram carregados. Operação não realizada.";
// Accepted: code 102 between delimiters and no exception or rejection ("EXCEPTION", "REJEICAO" or
// "Rejeição" in any case); anything else raises ErroManager with the text after the second
// delimiter.
void ValidarRetornoInutilizacao(const std::string& Resposta, std::string_view Delimitador);
// A second copy of the coupon on the terminal's print form (printing type "R").
void ImprimirNFCe(NFCePontoVenda& PDV, const std::string& chave_acesso, const FitaNFCe& mmFita);
// The document's PDF fetched into the private temporary folder and opened, between separators.
void PreviewNFCe(NFCePontoVenda& PDV, const std::string& chave_acesso, const FitaNFCe& mmFita);

inline constexpr const char* kExcecaoStandBy = "EspdManNFCeStandByException";

} // namespace orbek
