#pragma once
// The meat-traceability export: for each order of a loading list whose customer takes part, the
// boxes it ships and the slaughtered animals behind them are built from the production, deboning
// and slaughter tables, written as XML, stored (orbek_ven.safetrace per list,
// orbek_ven.safetrace_pedido per order) and handed to the provider's library one order at a time.
// A failure marks the list pending ("P") and queues a notification e-mail.
//
// Everything runs on the shared connection ("Data_Base"). The stored XML is written in a unit of
// its own (its own transaction, or a savepoint inside the caller's) and read back on the same
// connection before it is sent; the notification is queued without committing the caller's work.
#include "integrations/traceability/ws_integracao_safetrace.h"

#include <memory>
#include <string>

namespace orbek::safetrace {

inline constexpr const char* MsgUrlAusente = "URL do webservice não está parametrizado!";
inline constexpr const char* MsgUsuarioAusente = "O Usuário do webservice não está parametrizado!";
inline constexpr const char* MsgSenhaAusente = "A Senha do webservice não está parametrizado!";
inline constexpr const char* MsgDestinatarioAusente =
    "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!";
inline constexpr const char* MsgFalhaEnvio = "Falha no envio do XML. Erro: ";
inline constexpr const char* MsgErroGeracao = "Erro na geração dos dados de Integração Safe Trace: ";
inline constexpr const char* MsgErroSerializacao =
    "Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ";
inline constexpr const char* MsgErroGravacao = "Erro na gravação do XML de Integração Safe Trace ";

// Exports the loading list Documento of the company: returns when the export is off or every
// order went through; raises with a message otherwise (a missing setting before anything is
// built, stored or notified; any later failure after the list is marked "P" and the failure is
// queued, as MsgFalhaEnvio + the inner message). Xml is neither read nor filled. With Grava the
// built XML is stored before it is sent.
void EnviaSafeTrace(std::string& Xml, bool Grava, double CodigoEmpresa, double Documento);

// One order of the list as a romaneio holding its one pedido (boxes, inputs, protein type).
// Raises when a query fails or a 64-bit column is not a whole number.
romaneio MontaRomaneioSafeTrace(double Pedido, double Romaneio);
// MontaRomaneioSafeTrace, a failure raised as MsgErroGeracao + its message.
std::unique_ptr<romaneio> GeraRomaneioSafeTrace(double Pedido, double Romaneio);

// Stores the romaneio's XML in the list's safetrace row and each order's in its safetrace_pedido
// row (updated when there, else inserted with situation "E"), all in one unit.
void GravaXMLSafeTrace(const romaneio& Romaneio, double SequencialRomaneio);

// Sends the stored XML of the order, when the order is on the list and its own customer takes
// part (else nothing is sent and the answer is empty); an order that should be sent without
// stored XML raises. Resposta and the result are the library's answers joined with ", ".
std::string EnviaXMLPedidosSafeTrace(const std::string& Endereco, const std::string& Usuario, const std::string& Senha,
                                     std::string& Resposta, double Pedido, double Romaneio);

// Sets the list's situation; "E" also stamps the send's date and the database user.
void AtualizaSituacaoSafeTrace(const std::string& Situacao, double Romaneio);

// Queues the failure e-mail of the list (template IdAutoTexto, or the default subject and text,
// followed by the library's answer; "<SEQUENCIAL_ROMANEIO>" replaced by the list), without
// committing the caller's work. A failing write shows "Erro ao gerar Notificação. Erro: ..." and
// returns.
void NotificaFalhaSafeTrace(const std::string& Destinatario, const std::string& Resposta, double CodigoEmpresa,
                            double IdAutoTexto, double Romaneio);

// The text of the slaughter-input query of an order whose raw material came through Link (empty:
// none): parts A and C read this database, part B the link's schema. A link that is not a plain
// identifier raises; nothing else is spliced (the production tables are bound as :tabelas).
std::string TextoEntradasSafeTrace(const std::string& Link);

}  // namespace orbek::safetrace
