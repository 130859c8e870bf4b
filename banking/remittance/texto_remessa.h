#pragma once
// The text helpers of the supplier-payment writers (fixed-width fields, the general check digit of
// a boleto barcode), the remittance file's name and path, and the daily discount of an item. Pure
// logic: nothing here reads the database, the screen or the workstation's locale.
#include "platform/db/value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orbek {

// '0' repeated (Tamanho - characters of Texto) times, then Texto; never cut.
std::string CompletaZerosEsquerda(std::string_view Texto, int Tamanho);
// Texto followed by blanks up to Tamanho characters; never cut, never trimmed.
std::string CompletaEspacosDireita(std::string_view Texto, int Tamanho);
// Quantidade blanks; "" for 0 or less.
std::string Espacos(int Quantidade);
// The digits of Texto read as one number, with at least eight digits ("00000000" without any
// digit); a longer number comes back whole.
std::string Numero8Digitos(std::string_view Texto);
// The first 10 characters of a title number without their first '-' and then their first '/'
// ("12-3/45" -> "12345").
std::string NumeroTituloSemSeparadores(std::string_view Numero);
// Texto with every Procura replaced by Substituto.
std::string TrocaCaractere(std::string_view Texto, char Procura, char Substituto);
// The general check digit (position 5) of a 44-digit boleto barcode: the code trimmed, cut to 44
// and right-padded with '0', a non-digit counting as 0; modulus 11 with weights 2..9 from the right
// over the other 43 digits; 1 for remainders 0, 1 and 10, else 11 - remainder.
int DigitoCodigoBarras(std::string_view Codigo);
// Why a barcode about to be written would not be read by the bank: "" when it has 44 digits and its
// general check digit agrees (a boleto's at position 5; a bill's, which starts with 8, at position 4
// by modulus 10 or 11 as its third digit says); else the reason, as the validation logs it.
std::string FalhaCodigoBarras(std::string_view Codigo);
// The validation line of a refused barcode: "Código de barras <code> inválido: <reason>!".
std::string MensagemCodigoBarrasInvalido(std::string_view Codigo, std::string_view Motivo);
// Why a bill's typed line (four blocks of 11 digits, each followed by its check digit) would not be
// read by the bank: "" when it has 48 digits, each block's digit agrees (the modulus of the bill's
// barcode) and the barcode of its blocks passes FalhaCodigoBarras; else the reason.
std::string FalhaLinhaDigitavelArrecadacao(std::string_view Linha);
// The validation line of a refused bill line: "Linha digitável <line> inválida: <reason>!".
std::string MensagemLinhaDigitavelInvalida(std::string_view Linha, std::string_view Motivo);

// The daily discount of a title in whole cents: DescontoDiario for every day from the payment date
// to the original due date, when that date is on or after the payment date and the discount is
// above 0; else 0. The days count from the payment date (whole days), so the figure is the same on
// whatever day the file is written; the product is rounded once to the cent. The CNAB 240 item
// amounts take their daily discount from here.
std::int64_t DescontoDiarioItem(double DescontoDiario, db::DateTime DataVencimentoOriginal, db::DateTime DataPagamento);

// The plain name of a remittance file: "PG" + day and month of the writing day + the daily
// sequence, zero-filled to two digits (three and more from 100 on).
std::string NomeArquivoRemessa(db::DateTime DiaGravacao, long long Sequencia);
// The folder (blanks at both ends removed) and the file name joined with one separator, the name
// upper-cased (the folder is kept as given).
std::filesystem::path CaminhoArquivoRemessa(std::string_view Pasta, std::string_view NomeArquivo);
// A chosen path with only its file name upper-cased.
std::filesystem::path NomeMaiusculo(const std::filesystem::path& Caminho);

} // namespace orbek
