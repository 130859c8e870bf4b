#pragma once
// What every payment-return reader shares, whatever the bank's layout: fields taken at fixed
// 1-based positions of a line and trimmed, numbers and dates read without the workstation's
// locale, the lines of the file refused by their number, the one lookup of a whole file's keys,
// and the rows of the host screen's Q_Retorno posted all or none.
#include "banking/returns/u_processar_retorno.h"
#include "platform/db/value.h"
#include "platform/records/record_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orbek::db {
class RowFill;
}

namespace orbek::retorno {

// Positions inicio..fim (1-based, inclusive); {0, 0} where a record has no such field.
struct PosRetorno {
    int inicio = 0, fim = 0;
};

// The bytes of positions inicio..fim of a line, shorter where the line ends first; none for
// positions given backwards.
std::string_view trechoRetorno(std::string_view Linha, PosRetorno P);
// The same without the blanks around it, the file's bytes as they are (for a field of plain ASCII
// compared in place).
std::string_view trechoAparadoRetorno(std::string_view Linha, PosRetorno P);
// A field trimmed of blanks at both ends, as UTF-8 text.
std::string campoRetorno(std::string_view Linha, PosRetorno P);
// The same into Destino, reusing its room.
void campoRetorno(std::string_view Linha, PosRetorno P, std::string& Destino);
// True for a non-empty text of the digits 0-9 only.
bool soDigitosRetorno(std::string_view Texto);
// Digits as a key; nothing when the number is beyond the keys a double precision column holds
// exactly (2^53): such a number can match no item.
std::optional<std::int64_t> chaveDosDigitos(std::string_view Digitos);
// A text of digits only as a key; nothing for any other text (no match).
std::optional<std::int64_t> ChaveNumerica(std::string_view Texto);

// Refuses the whole file because of line Linha: Q_Retorno is left empty by the reader.
[[noreturn]] void RecusaLinhaRetorno(std::size_t Linha, const std::string& Motivo);
// The number a number column takes from a text: nothing for an empty text; a text that is not a
// finite number ("inf", "nan" are none) is refused naming the line and the column.
db::Value NumeroColunaRetorno(std::size_t Linha, const std::string& Texto, const char* Coluna);
// Digits as whole cents (the last two are the cents); a text that is not digits, or of more than
// 18 digits after its leading zeros, is refused naming the line and what it held.
std::int64_t CentavosRetorno(std::size_t Linha, const std::string& Texto, const char* Campo);
// A number as a row shows it in a composed text: whole numbers (below 10^15) without decimals.
std::string textoNumeroRetorno(double Valor);
std::string textoNumeroRetorno(const db::Value& Valor);
// The first n characters of a UTF-8 text (a column of that width cuts a longer text so).
std::string primeirosRetorno(const std::string& Texto, std::size_t N);
// A text as a row takes it: an empty text is null.
db::Value TextoRetorno(const std::string& Texto);

// A date from its parts; nothing when they make no valid date.
std::optional<db::DateTime> DataValidaRetorno(int Ano, int Mes, int Dia);
// A date written with the two-digit groups in the given order ("DDMMAA", "AAMMDD") or with a
// four-digit year ("AAAAMMDD"); the two-digit years are of 2000-2099. Nothing when the text is not
// such a date.
std::optional<db::DateTime> DataRetorno(std::string_view Texto, std::string_view Formato);
// The payment date of a row that is settled by it: refused naming the line when it is not a date.
db::DateTime DataPagamentoRetorno(std::size_t Linha, const std::string& Texto, std::string_view Formato);

// ---- The form of the file ----

// The form a reader's file must have before any of its fields is read. Record kinds are single
// characters at PosicaoTipo; the first line is the header, the last the file trailer, the others
// of the kinds in Detalhes.
struct FormaArquivoRetorno {
    std::size_t Largura = 0;      // the characters (bytes) of every line
    int PosicaoTipo = 1;          // position of the record kind
    char Header = '0', Trailer = '9';
    std::string_view Detalhes;    // the kinds allowed between header and trailer
    // Lots (CNAB 240): "1" opens a lot, "5" closes it, the other kinds between them only.
    bool Lotes = false;
    // The header's remittance/return code: Remessa marks a remittance (the remittance warning);
    // Retorno, when given, is the only other value read.
    int PosicaoRemessa = 0;
    char Remessa = 0, Retorno = 0;
    // Santander ends the reading after the remittance warning without the silent abort.
    bool AbortaRemessa = true;
    // The bank's code at these positions of the header (every line with BancoEmTodaLinha); an
    // empty Banco takes the header's own for the other lines.
    PosRetorno PosicaoBanco;
    std::string_view Banco;
    bool BancoEmTodaLinha = false;
};

// Checks the file against its form: an empty file, a line of another length, a record kind out of
// place or unknown, a missing trailer, another bank's code, a remittance's or an unknown
// remittance/return code are refused naming the line and what was expected
// (RecusaLinhaRetorno); a remittance shows the remittance warning and aborts silently (answers
// false instead where AbortaRemessa is false). Gives true for a file the reader can read.
bool ConfereArquivoRetorno(const records::ArquivoLido& Arquivo, const FormaArquivoRetorno& Forma);

// ---- The lookup of a file's keys ----

// What the database holds for a matched detail.
struct ItemCasado {
    double SequencialTituloPagar = 0;  // the transfer's key for a transfer
    double IdTituloPagarModalidade = 0;  // 0 for a transfer
};

// A payment instruction found by its tracking code, with the payment item that carries it.
struct ModalidadeRastreada {
    double IdTituloPagarModalidade = 0;
    std::optional<double> SequencialItemPagamento;  // none: the modality has no payment item
};

// The keys of one file.
struct ChavesRetorno {
    std::vector<std::int64_t> Itens;           // sequencial_item_pagamento
    std::vector<std::int64_t> Transferencias;  // id_item_pagamento_transf
    std::vector<std::string> Rastreamentos;    // codigo_rastreamento of titulo_pagar_modalidade
};

// What matched, by key.
struct CasamentoRetorno {
    std::unordered_map<std::int64_t, ItemCasado> Itens, Transferencias;
    std::unordered_map<std::string, ModalidadeRastreada> Rastreamentos;

    const ItemCasado* item(std::optional<std::int64_t> Chave) const;
    const ItemCasado* transferencia(std::optional<std::int64_t> Chave) const;
    const ModalidadeRastreada* rastreamento(const std::string& Codigo) const;
};

// Matches every key of the file in one statement on "Data_Base" tagged Etiqueta: payment items and
// transfers only while their retorno is not "O"; a tracking code names the modality (its first by
// id when several carry it) and, of that modality's payment items, the one not yet returned, the
// latest first. A database error is raised as it is (the reading stops), never taken for "no
// match". No statement when there is no key.
CasamentoRetorno CasaChavesRetorno(const std::string& Etiqueta, const ChavesRetorno& Chaves);

// Of the codes given, those orbek_fin.ocorrencia_retorno lists for the bank: one statement on
// "Data_Base" tagged Etiqueta (none when no code is given).
std::vector<std::string> CodigosListadosRetorno(const std::string& Etiqueta, int CodigoBanco,
                                                const std::vector<std::string>& Codigos);

// ---- The rows of Q_Retorno ----

// A row: every column the reader sets; a column left unset keeps what a new row holds, a column
// set to a null value is emptied.
struct LinhaQRetorno {
    enum Coluna {
        ID, BANCO, CONTA_CORRENTE, VALOR_DOCUMENTO, VALOR_PAGAMENTO, TIPO_DOCUMENTO, FORMA_PAGAMENTO,
        CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, PROCESSAR, AGENDAMENTO, DATA_VENCIMENTO, DATA_PAGAMENTO,
        SITUACAO, CGC, FORNECEDOR, AGENCIA, DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE, NUMERO_PAGAMENTO,
        IR1, IR2, IR3, IR4, IR5, NUMERO_TITULO, CAMPO_TOTAL, TIPO, QUANTIDADE
    };
    std::array<std::optional<db::Value>, QUANTIDADE> Valores;
    // Not columns: the file's line of the row and the matched item ("D" or "T" and its key, "R"
    // and a tracking code); a row naming an item already posted is reported and left out.
    std::size_t Linha = 0;
    std::string Item;

    LinhaQRetorno& poe(Coluna C, db::Value V) {
        Valores[C] = std::move(V);
        return *this;
    }
    const db::Value& valor(Coluna C) const;  // a null value when unset
    bool definido(Coluna C) const { return Valores[C].has_value(); }
};

// Step one of every reading: Q_Retorno closed, reopened and its template row deleted;
// b_processa disabled until the file has been read whole.
void EsvaziaRetorno(TF_Processar_Retorno& Tela);
// The occurrence codes a reader knows: those it judges itself and, for the others, those
// orbek_fin.ocorrencia_retorno lists for the bank (one statement tagged Etiqueta, only when a row
// carries a code the reader does not judge). Codigos: IR1 .. IR<Codigos> are the bank's codes.
// Without ConsultaTabela the reader has already looked the table up: Proprias holds what it lists.
struct OcorrenciasRetorno {
    std::string Etiqueta;
    int CodigoBanco = 0;
    std::vector<std::string_view> Proprias;
    int Codigos = 5;
    bool ConsultaTabela = true;
};

// The rows of a reading as PoeLinhasRetorno takes them, one at a time: what its checks need of
// each, and each row as it is posted (a reader may build it into the buffer given, reused from
// one row to the next, instead of keeping every row; the posting takes the buffer's values over,
// so each row is built whole). Monta comes last, once per posted row, in
// increasing order: nothing is asked of the rows before K once row K is built, and a source may
// let them go.
class FonteLinhasRetorno {
public:
    virtual ~FonteLinhasRetorno() = default;
    virtual std::size_t Quantas() const = 0;
    virtual std::size_t Linha(std::size_t K) const = 0;          // the file's line
    virtual std::string_view Item(std::size_t K) const = 0;      // "" when it names none
    virtual std::string Numero(std::size_t K) const = 0;         // NUMERO_PAGAMENTO as shown
    virtual std::string Ocorrencia(std::size_t K, int N) const = 0;  // IR<N + 1>, "" when unset
    virtual const LinhaQRetorno& Monta(std::size_t K, LinhaQRetorno& Buffer) const = 0;
    // Row K (as Monta) set on the fill, each column on its field Campos[column]; by default Monta's
    // row taken over. A source may set its values straight, without a row in between.
    virtual void Preenche(std::size_t K, db::RowFill& Fill, const std::array<int, LinhaQRetorno::QUANTIDADE>& Campos,
                          LinhaQRetorno& Buffer) const;
    // After the last row is posted, before the posting is kept: a source that builds its rows as
    // they are posted checks here those it was not asked for (a refusal empties Q_Retorno).
    virtual void Conclui() const {}
};

// The rows appended and posted in order, the first one current. A row whose item an earlier row
// already names is left out; after posting, one warning lists the rows left out and the
// occurrence codes the reader does not know (with their line). If one cannot be posted, none
// stays: Q_Retorno is emptied again and the error raised.
void PoeLinhasRetorno(TF_Processar_Retorno& Tela, const FonteLinhasRetorno& Linhas, const OcorrenciasRetorno& Ocorrencias);
void PoeLinhasRetorno(TF_Processar_Retorno& Tela, const std::vector<LinhaQRetorno>& Linhas,
                      const OcorrenciasRetorno& Ocorrencias);

// The warning shown when a remittance file is given to a reader.
inline constexpr const char* kAvisoArquivoRemessa = "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!";

// The warning of a remittance file given to a reader, then the silent abort: nothing is read.
[[noreturn]] void RecusaArquivoRemessa();

} // namespace orbek::retorno
