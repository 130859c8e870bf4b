#pragma once
// The readers of the SAT manager's answers: lines of fields cut at the company's delimiter. Each
// reader takes the answer and the delimiter only (no database, no request), so the client
// (`TSAT`) and any other caller read an answer the same way. A reader refuses what it cannot read
// with ErroManager and its message; it never returns part of an answer it refused.
#include "edoc/manager/cliente_manager.h"

#include <string>
#include <string_view>

namespace orbek {

// The SAT does not know the coupon consulted.
class TRegistroNaoEncontrado : public ErroManager {
public:
    using ErroManager::ErroManager;
};

inline constexpr const char* kMsgSATDelimitadorDiferente =
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no ZovozIzed, por favor verifique.";
inline constexpr const char* kMsgSATConsultaVazia =
    "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT";
inline constexpr const char* kMsgSATNaoEncontrado = "O Cupom Consultado não foi encontrado no SAT.";
inline constexpr const char* kStatSATAutorizado = "06000";
inline constexpr const char* kStatSATCancelado = "07000";
// Heading of a consult answer that says the coupon is issued or cancelled but does not carry
// what the coupon is written with (the reason follows).
inline constexpr const char* kMsgSATConsultaInvalida = "O retorno da consulta do SAT não pode ser lido: ";

// Send answer: protocol, key, stat, then the description (the rest, delimiters kept).
struct RespostaEnvioSAT {
    std::string protocolo, chave, stat, descricao;
};

// Cancel answer: protocol, stat, then the description (the rest, delimiters kept).
struct RespostaCancelamentoSAT {
    std::string protocolo, stat, descricao;
};

// Consult answer: field 1 key, 3 stat, 5 date, 6 time, 7 coupon number, 10 description (2, 4, 8
// and 9 are not read). The date is "dd/mm/yyyy" and the time "hh:mm:ss", each empty when the
// answer has none that reads.
struct RespostaConsultaSAT {
    std::string chave, stat, dataEmissao, horaEmissao, numeroCupom, descricao;
};

// Refuses (kMsgSATDelimitadorDiferente) an answer without the delimiter, and any answer when the
// delimiter is empty.
void ValidarDelimitadorSAT(std::string_view Retorno, std::string_view Delimitador);
// An answer holding "EXCEPTION" (any case) raises a blank and its text after the second
// delimiter (the whole answer trimmed when it has fewer delimiters).
void ValidarExcecaoSAT(std::string_view Retorno, std::string_view Delimitador);
// The SAT's "Nenhum registro foi encontrado" (any case) anywhere in the answer.
bool RegistroNaoEncontradoSAT(std::string_view Retorno);

RespostaEnvioSAT LerRetornoEnvioSAT(std::string_view Retorno, std::string_view Delimitador);
RespostaCancelamentoSAT LerRetornoCancelamentoSAT(std::string_view Retorno, std::string_view Delimitador);
// A consult answer whose stat issues or cancels the coupon (06000, 07000) is what the coupon is
// written with: it is refused (kMsgSATConsultaInvalida and the reason) without a CF-e key of 44
// digits with its check digit and model 59 (a leading "CFe" is dropped), with a coupon number that
// is not a whole number of up to 9 digits, and, for 06000, without an emission date and time that
// are a real day and time.
RespostaConsultaSAT LerRetornoConsultaSAT(std::string_view Retorno, std::string_view Delimitador);

// A whole consult answer as the client takes it: empty (kMsgSATConsultaVazia), not found
// (TRegistroNaoEncontrado, kMsgSATNaoEncontrado) and exception answers refused first, then read.
RespostaConsultaSAT InterpretarConsultaSAT(std::string_view Retorno, std::string_view Delimitador);
// What a read consult answer means for the coupon: numero_documento, chaveAcesso, dataAutorizacao
// ("dd/mm/yyyy hh:mm:ss" when the answer has a date) and, for 06000, situacao "A", codigoRetorno
// "100"; for 07000 "C", "101"; any other stat leaves situacao empty with the stat and description.
TRetornoManager RetornoConsultaSAT(const RespostaConsultaSAT& Consulta);

// The date of a consult answer ("2024-03-05" or "20240305") as "05/03/2024"; empty when it is not
// a day of the calendar.
std::string DataConsultaSAT(std::string_view Data);
// The time of a consult answer ("101530" or "10:15:30") as "10:15:30"; empty when it is not a
// time of the day.
std::string HoraConsultaSAT(std::string_view Hora);
// The CF-e key of an answer field: 44 digits (after a leading "CFe", any case) with their check
// digit and model 59; empty when it is not one.
std::string ChaveCFeSAT(std::string_view Campo);

} // namespace orbek
