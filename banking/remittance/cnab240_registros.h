#pragma once
// The records of the generic CNAB 240 supplier-payment remittance (FEBRABAN layout, any bank):
// file header, lot header, segments A, B, J, J-52, N (DARF, GPS, DARF Simples), O and W, lot and
// file trailers. Each is a table of the record engine (platform/records) adding up to 240, built
// from the pieces every CNAB 240 record shares (control fields, detail prefix, payment number,
// the company's registration and account), which other banks' CNAB 240 tables compose too.
//
// A record function takes the host's rows (the batch, the paying account, the lot, the item) and
// gives the line: 240 characters, no line break, to be written by records::ArquivoRegistros
// (Windows-1252, CR LF). A value that does not fit its field raises records::ErroCampo naming the
// title (or lot), the record and the field; nothing is cut except where a field says so.
// How a writer composes them: docs/banking-cnab240.md.
#include "banking/remittance/cnab240_valores.h"
#include "platform/db/value.h"
#include "platform/records/record.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::db {
class DataSet;
class Field;
}

namespace orbek::cnab240 {

// What every record of one file reads.
struct Remessa {
    // Q_Pagamento on the batch: data_pagamento, numero_pagamento, REMESSA_PIX, codigo_banco.
    const db::DataSet& Pagamento;
    // Q_Parametro: the paying account, its company and its bank (codigo_banco, BANCO,
    // VERSAO_LEIAUTE_ARQUIVO_PAGFOR, DENSIDADE_GRAVACAO_PAGFOR, ...).
    const db::DataSet& Parametro;
    // Today's date and the current time, written in the file header.
    db::DateTime Agora;
    // The bank code of positions 1-3 of every record when the writer fixes it ("237"); empty: the
    // paying account's codigo_banco.
    std::string CodigoBanco = {};
};

// One item being written: its row of Q_Arquivo, the item sequence of this record within the lot
// and the item's amounts.
struct Item {
    const db::DataSet& Arquivo;
    std::int64_t Sequencia = 0;
    ValoresItem Valores;
};

// ---- Titles of the fields every writer fills (record::Linha::poe, the re-check's positions) ----
namespace campo {
inline constexpr std::string_view Banco = "Banco";
inline constexpr std::string_view Lote = "Lote";
inline constexpr std::string_view Sequencia = "Sequência do item";
inline constexpr std::string_view NumeroPagamento = "Número do pagamento";
inline constexpr std::string_view DataPagamento = "Data do pagamento";
inline constexpr std::string_view ValorPagamento = "Valor do pagamento"; // the item's amount
inline constexpr std::string_view SomaValores = "Soma dos valores";      // lot trailer
inline constexpr std::string_view QtdeRegistrosLote = "Quantidade de registros do lote";
inline constexpr std::string_view QtdeLotes = "Quantidade de lotes";
inline constexpr std::string_view QtdeRegistros = "Quantidade de registros";
} // namespace campo

// The lot layout's version the bank gives the modality; none refuses the lot naming the version
// field of Tabela.
std::string VersaoLoteOuRecusa(const records::Registro& Tabela, const db::DataSet& Lote, const std::string& Modalidade,
                               const std::optional<std::string>& Versao);
// The lot's payment modality (trimmed).
std::string ModalidadeLote(const db::DataSet& Lote);
// The batch's rows with the bank code a bank's own file fixes.
Remessa RemessaDoBanco(const Remessa& R, std::string_view CodigoBanco);

// ---- Pieces shared by the CNAB 240 tables ----
using Campos = std::vector<records::Campo>;

// Positions 1-8: bank code (3, zero-filled, not cut), lot (4, zero-filled, not cut; or the
// constant given: "0000" in a file header, "9999" in a file trailer) and the record type.
Campos CamposControle(char TipoRegistro, std::string_view LoteConstante = {});
// Positions 1-14 of a detail record: control with type "3", the item sequence (9-13) and the
// segment letter (14). FormatoBanco gives the bank field a treatment (segment W cuts it).
Campos CamposDetalhe(char Segmento, records::Formato FormatoBanco = {});
// The payment number (20 positions from Inicio, blank-filled, not cut).
records::Campo CampoNumeroPagamento(int Inicio);
// Positions 9-17 of a lot header: operation "C", service type, payment form, the lot layout's
// version (the constant given, else a field of the record) and a blank.
Campos CamposServicoLote(std::string_view VersaoConstante = {});
// Positions 18-32: the company's registration kind and CNPJ.
Campos CamposInscricaoEmpresa();
// Positions 53-72: the paying agency, its digit, the account and its one or two check digits.
Campos CamposContaEmpresa();
// A record table from its pieces, in order.
records::Registro CompoeRegistro(std::string Nome, std::initializer_list<Campos> Partes);

// Segment N from position 133 on, for a DARJ and a GARE-SP (the files that pay them share these).
Campos CamposTributoDarj();
Campos CamposTributoGare();
// Segment N from position 133 on, for a GPS: its code, competence, INSS and other entities' values.
Campos CamposTributoGps();
// Positions 15-240 of the segment W of an FGTS collection: revenue code, contributor kind and
// registration, FGTS identifier, seal and its digit.
Campos CamposFgtsSegmentoW();

// Fillers of those pieces.
void PoeControle(records::Linha& Linha, const Remessa& Remessa, const db::DataSet* Lote);
void PoeDetalhe(records::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
void PoeInscricaoEmpresa(records::Linha& Linha, const Remessa& Remessa);
void PoeContaEmpresa(records::Linha& Linha, const Remessa& Remessa);

// The payment number: TIPO followed by SEQUENCIAL_ITEM_PAGAMENTO, blanks at both ends removed
// ("D" and the item key of a payable title, "T" and the transfer's key). The return readers find
// the item again by it.
std::string NumeroPagamento(const db::DataSet& Arquivo);
// What names an item in a refusal: "Título " + NUMERO_TITULO, or "Item " + the payment number.
std::string ContextoItem(const db::DataSet& Arquivo);
// A column as text: numbers without decimals when whole, null as "".
std::string TextoColuna(const db::DataSet& Linha, std::string_view Coluna);
// The same of a field already found (for writers that resolve their columns once per file).
std::string TextoCampo(const db::Field& Campo);
// The same of a value already read (a field that is not a text: a number, a date, null).
std::string TextoValor(db::Value Valor);
// The same as a record field's value, a text column's characters viewed where the data set holds
// them (no copy): the line is built before the row moves or changes.
records::ValorCampo VistaCampo(const db::Field& Campo);
// A column as text without blanks, tabs or line breaks at either end ("" for null).
std::string ColunaAparada(const db::DataSet& Linha, std::string_view Coluna);
// Whether Valor is one of Lista (modality codes and the like). Inline: a detail line asks it several
// times of a few two-character codes, which the compiler then compares in place.
inline bool UmDos(std::string_view Valor, std::initializer_list<std::string_view> Lista)
{
    for (std::string_view v : Lista)
        if (Valor == v)
            return true;
    return false;
}
// A column as a record value (a null stays null: the record writes its blanks or zeros).
records::ValorCampo ValorColuna(const db::DataSet& Linha, std::string_view Coluna);
// Whole cents of a numeric column (null as 0).
std::int64_t CentavosColuna(const db::DataSet& Linha, std::string_view Coluna);
// The character n (0-based) of a text, or "" when it is shorter.
std::string CaractereTexto(const std::string& Texto, std::size_t n);
// The registration type of a person-type column: "1" for a person ("F"), "2" for anything else.
const char* TipoInscricaoColuna(const db::DataSet& Linha, std::string_view Coluna);
// A date column: a date, a text date ("dd/mm/yyyy" or "yyyy-mm-dd"), or nothing (null or empty:
// the record writes the zero date). Any other text raises records::ErroTabela.
records::ValorCampo DataColuna(const db::DataSet& Linha, std::string_view Coluna);

// The lot layout version (positions 14-16 of the lot header) of a payment modality: "045" for
// credits, DOC, TED and PIX ("01", "02", "03", "05", "41", "43", "44", "45", "47"), for a paying bank
// 41 its own file layout version zero-filled to 3; "040" for boletos ("30", "31"); "012" for bills
// and tributes ("11", "16" to "18", "21" to "24"); none for any other modality.
std::optional<std::string> VersaoLeiauteLote(std::string_view Modalidade, std::string_view CodigoBanco,
                                             std::string_view VersaoLeiauteBanco);

// The 44-digit barcode of segment J: the stored barcode parts when VALOR_DOCUMENTO is not 0;
// otherwise the due-date factor of the date column ColunaVencimento (the boleto model's, with its
// rollover), the item's amount and the computed general check digit at position 5. A part that
// does not fit, or a due date missing or before 1997-10-07, raises records::ErroCampo.
// Stored parts whose general digit does not agree with the code raise records::ErroCampo too: the
// validation refuses such an item first (CodigoBarrasArmazenado).
std::string CodigoBarrasSegmentoJ(const Item& Item, std::string_view ColunaVencimento = "DATA_VENCIMENTO_ORIGINAL");
// The barcode of a boleto row rebuilt from its stored parts (favoured bank, currency 9, general
// digit, due-date factor, VALOR_DOCUMENTO, free field), as segment J writes it; nothing when
// VALOR_DOCUMENTO is 0 and SemValor is false (segment J then makes the code whole, digit included).
// A part that does not fit raises records::ErroCampo.
std::optional<std::string> CodigoBarrasArmazenado(const db::DataSet& Arquivo, bool SemValor = false);
// For the writers' validation: the barcode rebuilt from the stored parts of a row of modality 30
// or 31 (CodigoBarrasArmazenado), nothing for other rows.
std::optional<std::string> CodigoBarrasBoletoJ(const db::DataSet& Arquivo);
// For the writers' validation: the bill's or tax's barcode a segment O carries (modality 11), the
// stored code as typed; nothing for other rows. A code that does not start with 8 (a boleto's)
// raises records::ErroCampo.
std::optional<std::string> CodigoBarrasSegmentoO(const db::DataSet& Arquivo);
// The barcode of the row's J (CodigoBarrasBoletoJ) or O (CodigoBarrasSegmentoO) record, for the
// writers that write both from the shared columns.
std::optional<std::string> CodigoBarrasJouO(const db::DataSet& Arquivo);

// The DARF Simples percentage: Principal's share of Receita (both in cents) in hundredths of a
// percent, a half going to the even neighbour; 0 for a principal of 0 or less. Receita must be
// above 0.
std::int64_t PercentualReceitaBruta(std::int64_t Principal, std::int64_t Receita);

// The parts of a tribute that add up to what the bank debits (the item's amount): the fine
// (MULTA), the interest (VALOR_MORA, with VALOR_OUTRAS_ENTIDADES when ComOutrasEntidades) and the
// principal, the rest.
struct PartesTributo {
    std::int64_t Principal = 0;
    std::int64_t Multa = 0;
    std::int64_t Juros = 0;
};
PartesTributo PartesTributoItem(const Item& Item, bool ComOutrasEntidades);

// ---- The tables ----
const records::Registro& TabelaHeaderArquivo();
const records::Registro& TabelaHeaderLote();
const records::Registro& TabelaSegmentoA();
const records::Registro& TabelaSegmentoB();
const records::Registro& TabelaSegmentoJ();
const records::Registro& TabelaSegmentoJ52();
const records::Registro& TabelaSegmentoNDarf();
const records::Registro& TabelaSegmentoNGps();
const records::Registro& TabelaSegmentoNDarfSimples();
const records::Registro& TabelaSegmentoNDarj();
const records::Registro& TabelaSegmentoNGare();
const records::Registro& TabelaSegmentoO();
const records::Registro& TabelaSegmentoW();
const records::Registro& TabelaTrailerLote();
const records::Registro& TabelaTrailerArquivo();

// A lot header table: the shared fields with the bank's agreement code at 33-52 and its form of
// payment of the service at 223-224 (the generic table: the code's first 9 zero-filled, then
// blanks; "01" for credits). PoeHeaderLote fills every value field but the lot layout version and
// a valued form of payment.
records::Registro CompoeHeaderLote(std::string Nome, Campos Convenio, records::Campo FormaPagamento);
void PoeHeaderLote(records::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote);

// Positions 21-43 of segment A: the favoured party's bank, agency, its digit, account and its one or
// two check characters.
Campos CamposContaFavorecidoA();
// A segment A table: the shared fields with the favoured party's account at 21-43, the field at
// 178-217 and the purposes at 218-224 as the bank has them.
records::Registro CompoeSegmentoA(std::string Nome, Campos Conta, records::Campo Mensagem, Campos Finalidades);

// A segment B table: the shared fields 1-226 (the favoured party's registration, address, due date
// and amounts) and the bank's own from 227 on. PoeSegmentoB fills its value fields.
records::Registro CompoeSegmentoB(std::string Nome, Campos Final);
void PoeSegmentoB(records::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);

// A J-52 table: the shared fields 1-131 (payer and beneficiary) with Movimento at 16-17 and the
// fields from 132 on. PoeSegmentoJ52 fills the value fields of 1-131.
records::Registro CompoeSegmentoJ52(std::string Nome, std::string_view Movimento, Campos Final);
void PoeSegmentoJ52(records::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);

// ---- The records: one line each ----
std::string HeaderArquivo(const Remessa& Remessa);
// The same with the bank's name, file layout version and recording density given (a writer that
// fixes them instead of reading the bank row).
std::string HeaderArquivo(const Remessa& Remessa, records::ValorCampo NomeBanco, records::ValorCampo VersaoLeiaute,
                          records::ValorCampo Densidade);
// Lote: Q_Lote on the lot (numero_lote, finalidade_doc, modalidade_pagamento).
std::string HeaderLote(const Remessa& Remessa, const db::DataSet& Lote);
std::string SegmentoA(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
std::string SegmentoB(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
std::string SegmentoJ(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
// Segment J with the barcode given (44 zeros in a PIX lot).
std::string SegmentoJComCodigo(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item, const std::string& CodigoBarras);
std::string SegmentoJ52(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
// The tribute by the lot's modality: "16" DARF, "17" GPS, "18" DARF Simples, "21" DARJ, "22" to
// "24" GARE-SP (another modality is a fault of the caller: records::ErroTabela). The fields add up
// to the amount the bank debits: the principal is the amount less the fine and the interest (DARJ:
// VALOR_MORA; the others: VALOR_MORA and VALOR_OUTRAS_ENTIDADES; GPS: the INSS value is the amount
// less the other entities' value), and the DARF Simples percentage is the principal's share of the
// gross revenue, which must be above 0.
std::string SegmentoN(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
std::string SegmentoO(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
std::string SegmentoW(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item);
// QtdeRegistros: lot header, detail records and this trailer; SomaCentavos: the lot's amounts.
std::string TrailerLote(const Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                        std::int64_t SomaCentavos);
// Lote: Q_Lote (its qtde_lotes); QtdeRegistros: every record of the file, this trailer included.
std::string TrailerArquivo(const Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros);

} // namespace orbek::cnab240
