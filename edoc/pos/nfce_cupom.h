#pragma once
// A coupon's answer from the manager and what it changes on the coupon: the consult answer read
// into the record (situation words mapped, in-flight texts kept in processing), and the coupon
// updates on the point-of-sale connection. Every update runs as one unit under a savepoint of the
// host's open transaction (never committing it) or, without one, in a transaction of its own; a
// failure raises its text followed by the database's message and leaves the coupon as it was.
#include "edoc/manager/cliente_manager.h"
#include "edoc/pos/nfce.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orbek {

// The coupon's situation description (orbek_pdv.descricao_situacao on the point-of-sale
// connection, first 100 characters).
std::string descricaoSituacaoNFCe(const std::string& Situacao);

// A consult answer of a coupon: the 13 fields cut at the delimiter (protocol, key, code, text,
// situation, e-mail sent, addresses, cancellation date, authorisation date, number, series,
// cancellation protocol) and the rest as the recipient XML when not blank. AUTORIZADA "A",
// CANCELADA "C", DENEGADA "G", REJEITADA and INUTILIZADA "D"; a text that says the document is
// still on its way (duplicity, batch in processing, time-out, not yet at the authority, sent ...)
// or holds "NULL" outside A, C and G keeps it in "P". The description is looked up through
// Descricao when the situation is not empty; a failure there goes to Aviso
// ("Ocorreu o seguinte erro ao buscar a situação da NFCe:" + message) and leaves it empty.
TRetornoManager InterpretarConsultaManager(std::string_view Resposta, std::string_view Delimitador, double IdCupom,
                                           const DescricaoSituacao& Descricao = descricaoSituacaoNFCe,
                                           const std::function<void(const std::string&)>& Aviso = {});

// ---- Coupon updates ----
// "A" with the protocol, the authorisation date of the answer (the database's current date and
// time when the answer has none: a coupon authorised without a date would let its emission date
// move) and the key.
// Each writer changes the situation only from the situations it leaves (processing from De: the
// send's claim "D", an answer "P"; typing from "P"; denied from "P" or "A"; not transmitted from
// "I"; authorised from "P", "D" or "A"), and refuses with the situation it found otherwise.
void MarcarCupomAutorizado(const TRetornoManager& Retorno);
void MarcarCupomDenegado(double IdCupom);
void MarcarCupomDigitacao(double IdCupom);
void MarcarCupomProcessamento(double IdCupom, const char* De = "D");
void MarcarCupomNaoTransmitido(double IdCupom);
// The emission date moves to now only while the coupon has no authorisation date and its stored
// date lies in the current month.
void AtualizarDataEmissaoCupom(double IdCupom);

// The emission type the terminal chose, on a coupon not yet transmitted.
void AtualizarTipoEmissaoCupom(double IdCupom, int Codigo);
// The returned XML (without its CDATA wrapper) and the raw answer on the coupon.
void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ, double id_cupom);
// The coupon's stored situation, key and emission type; none without the coupon.
struct CupomNFCe {
    std::string situacao, chave_acesso;
    int tipo_emissao_nfce = 1;
    std::string situacao_cupom_ignorado;  // "N" with situation "I": a resend must not send it again
};
std::optional<CupomNFCe> LerCupomNFCe(double IdCupom);

// "C" with the cancellation date (the manager's text; the database's current time when empty),
// reason and user, and the off-line web-service flag "P".
void MarcarCupomCancelado(double IdCupom, const std::string& Data, const std::string& Motivo, const std::string& Usuario);
// The off-line contingency resolution flag 1 goes to 0 when the answer says the emission date is
// late or names the manager's stand-by exception.
void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom);

// The cancellation protocol on the coupon.
void GravarProtocoloCancelamento(double IdCupom, const std::string& Protocolo);
// Whether a cash closing of the coupon's terminal is dated on or after the coupon's creation.
bool CaixaFechado(double IdCupom);

inline constexpr const char* kMsgFalhaProtocoloCancelamento =
    "Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ";
inline constexpr const char* kMsgFalhaXMLRetorno = "Ocorreu o seguinte erro ao gravar o XML de retorno: ";
inline constexpr const char* kMsgFalhaAutorizado = "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ";
inline constexpr const char* kMsgFalhaDenegado = "Problemas ao setar a situação da NFCe para Denegada!\n";
inline constexpr const char* kMsgFalhaDigitacao = "Problemas ao setar a situação da NFCe para Digitação\n";
inline constexpr const char* kMsgFalhaProcessamento = "Problemas ao setar a situação da NFCe para Em Processamento!\n";
inline constexpr const char* kMsgFalhaNaoTransmitido = "Problemas ao setar a situação da NFCe para Não Transmitido\n";

} // namespace orbek
