#pragma once
// The records of Bradesco's supplier-payment file (PAGFOR): fixed-width lines of 500 characters,
// one header, one detail per item of the batch (titles and transfers, in the order of the item
// query) and one trailer, as tables of the record engine (platform/records). Pure logic over the
// host's rows (the batch, the paying account, the items) as data sets; tests give them
// db::MemTables. A value that does not fit its field raises records::ErroCampo naming the item
// ("Título NF 123", "Item T7"), the record and the field, instead of writing a line of another
// length. How the writer uses it: docs/banking-pagfor-bradesco.md.
#include "banking/remittance/verifica_arquivo_remessa.h"
#include "platform/db/value.h"
#include "platform/records/record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orbek::db {
class DataSet;
}
namespace orbek::records {
class ArquivoRegistros;
}

namespace orbek::db {
class RowReader;
}

namespace orbek::pagfor {

// The payment modalities the file carries.
bool ModalidadePagfor(std::string_view Modalidade);

// ---- Additions and discounts of an item ----

// The columns of an item row the additions and discounts read (null numbers as 0, a null date as
// DateTime(0)).
struct ColunasAcrescimoDesconto {
    std::string Tipo;        // "D" payable title, "T" transfer
    std::string Modalidade;  // MODALIDADE_PAGAMENTO, trimmed
    double ValorBruto = 0;
    double ValorDocumento = 0;
    double Despesas = 0;
    double DiasAtraso = 0;
    double Multa = 0;
    double ValorMora = 0;
    double MoraDiaria = 0;
    double Abatimento = 0;
    std::string TipoDesconto; // "P": DESCONTO is a percentage of VALOR_BRUTO
    double Desconto = 0;
    db::DateTime DataDesconto1;
    double DescontoDiario = 0;
    db::DateTime DataVencimentoOriginal;
};

// In whole cents.
struct AcrescimoDesconto {
    std::int64_t Acrescimo = 0; // A
    std::int64_t Desconto = 0;  // D
    friend bool operator==(const AcrescimoDesconto&, const AcrescimoDesconto&) = default;
};

// A and D of an item paid on DataPagamento (only its day counts).
// A: DESPESAS; a late title (DIAS_ATRASO > 0) without expenses adds MULTA and VALOR_MORA, with
// expenses adds MULTA when above 0, else VALOR_MORA when there is a daily interest.
// D: without a rebate, the fixed discount when DATA_DESCONTO1 is on or after the payment date, plus
// the daily discount; with a rebate, the rebate plus the fixed discount when it is valid and above
// 0, else plus the daily discount. The daily discount counts the days from the payment date to the
// original due date, so the figure never depends on the day the file is written.
// Transfers and boletos (modality 31) without a document value have neither.
AcrescimoDesconto CalculaAcrescimoDesconto(const ColunasAcrescimoDesconto& Item, db::DateTime DataPagamento);
// Those columns read by name from the current row of an item query (Q_Arquivo); Modalidade as given
// (only Bradesco's "31" changes the figures).
ColunasAcrescimoDesconto ColunasAcrescimoDescontoDaLinha(const db::DataSet& Arquivo, std::string Modalidade);

// ---- Titles of the fields the writer fills and the re-check reads ----
namespace campo {
inline constexpr std::string_view InscricaoFavorecido = "Inscrição do favorecido";
inline constexpr std::string_view NumeroPagamento = "Número do pagamento";
inline constexpr std::string_view ValorPagamento = "Valor do pagamento";
inline constexpr std::string_view ValorDesconto = "Valor do desconto";
inline constexpr std::string_view ValorAcrescimo = "Valor do acréscimo";
inline constexpr std::string_view Modalidade = "Modalidade de pagamento";
inline constexpr std::string_view QuantidadeLinhas = "Quantidade de linhas";
inline constexpr std::string_view TotalPagamentos = "Total dos pagamentos";
inline constexpr std::string_view Sequencia = "Sequência";
} // namespace campo

const records::Registro& TabelaHeader();
const records::Registro& TabelaDetalhe();
const records::Registro& TabelaTrailer();

// The records of one file. The data sets must outlive it; the item columns are found once, so a
// detail costs no lookup by name.
class RegistrosPagfor {
public:
    // Pagamento: Q_Pagamento on the batch (NUMERO_PAGAMENTO, DATA_PAGAMENTO,
    // DATA_PAGAMENTO_ARQUIVO); Parametro: Q_Parametro (IDENTIFICACAO_EMPRESA, CNPJ_EMPRESA,
    // RAZAO_SOCIAL_EMPRESA, CONTA_COMPLEMENTAR); Arquivo: Q_Arquivo, open; Agora: the workstation's
    // date and time for the header. A missing column raises the data set's error.
    RegistrosPagfor(const db::DataSet& Pagamento, const db::DataSet& Parametro, const db::DataSet& Arquivo,
                    db::DateTime Agora);
    ~RegistrosPagfor();
    RegistrosPagfor(const RegistrosPagfor&) = delete;
    RegistrosPagfor& operator=(const RegistrosPagfor&) = delete;

    std::string Header() const;
    // The detail of Arquivo's current row as line Sequencia of the file (2 for the first detail).
    // ValorCentavos gets its payment value in cents.
    std::string Detalhe(std::int64_t Sequencia, std::int64_t& ValorCentavos) const;
    // The same line into Linha (its room kept from detail to detail); on a refusal Linha is empty.
    void Detalhe(std::string& Linha, std::int64_t Sequencia, std::int64_t& ValorCentavos) const;
    // QtdeLinhas: header, details and trailer; TotalCentavos: the payment values written.
    std::string Trailer(std::int64_t QtdeLinhas, std::int64_t TotalCentavos) const;

    // A and D of Arquivo's current row.
    AcrescimoDesconto AcrescimoDescontoDaLinha() const;

private:
    struct Colunas;
    struct Complementos;
    // The columns of the additions and discounts of Arquivo's current row, each read once.
    ColunasAcrescimoDesconto colunasAcrescimoDesconto(const db::RowReader& Linha, std::string_view Tipo,
                                                      std::string_view Modalidade) const;
    const db::DataSet& pagamento_;
    const db::DataSet& parametro_;
    db::DateTime agora_;
    db::DateTime dataPagamento_;
    std::string dataPagamentoArquivo_;
    std::string contaComplementar_;
    std::unique_ptr<Colunas> c_;
    std::unique_ptr<Complementos> complementos_; // the complementary information's records, reused
    mutable records::Linha detalhe_; // reused by every detail
};

struct TotaisPagfor {
    std::int64_t Detalhes = 0; // detail records written
    std::int64_t Centavos = 0; // their payment values
    std::int64_t Linhas = 0;   // every line of the file
};

// The whole file into Arquivo: the header, one detail per row of Itens from the first, the trailer.
TotaisPagfor EscreveArquivoPagfor(records::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                  const db::DataSet& Parametro, db::DataSet& Itens, db::DateTime Agora);

// For the re-check: the payment value of every detail (205-219), the trailer's total (8-24) and
// line count (2-7).
PosicoesValoresRemessa PosicoesValoresPagfor();

} // namespace orbek::pagfor
