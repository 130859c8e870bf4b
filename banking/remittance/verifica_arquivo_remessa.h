#pragma once
// VerificaArquivoRemessa: the re-check of a supplier-payment remittance file just written and
// closed. It reads the file back from disk and checks it against the batch: record lengths for the
// bank's layout, file and lot headers, the trailer, the number of lines, the number of detail
// records and the value; it never changes the file. Pure logic: the writer shows the messages
// (each in an information box) and raises its error flag when there is any.
#include "platform/records/record.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// Record length of a bank and layout (first matching row of the length table): R for every line
// (bank 745: for "PAY" lines) and T for bank 745's "TRL" line; 0 when nothing matches.
struct TamanhoRegistroRemessa {
    int Registro = 0;
    int Trailer = 0;
};
TamanhoRegistroRemessa TamanhoRegistrosRemessa(std::string_view CodigoBanco, std::string_view LeiautePagfor);

// The writer's counters of the run (the confirmation screen's and the shared detail counter).
struct ContadoresRemessa {
    double QtdeDetalhes = 0;
    double TotalGerado = 0;   // sum of the payment values written
    double TotalEsperado = 0; // the batch total (VALOR_TOTAL of the file rows)
    double RegistrosControle = 0;
    double RegistrosGerados = 0;
};

// A kind of record, told by texts at fixed positions (all must hold): {{8, "3"}, {14, "A"}}.
struct MarcaRegistro {
    int Posicao = 1;
    std::string Texto;
};
using TipoRegistroRemessa = std::vector<MarcaRegistro>;

// Where a record kind carries an amount in cents (positions Inicio..Fim).
struct ValorNoRegistro {
    TipoRegistroRemessa Tipo;
    int Inicio = 0;
    int Fim = 0;
    // The kind and positions from a record table: the record is told by its non-blank constants,
    // the amount is the field of that title.
    static ValorNoRegistro DoRegistro(const records::Registro& Registro, std::string_view Titulo);
};

// Where a writer's records carry their payment values and the totals of the records that close a
// lot or the file. Every payment value read back must add up to the batch total, and every
// closing total must equal the payment values it closes: a lot total those since the previous lot
// closing, a file total all of the file's.
struct PosicoesValoresRemessa {
    std::vector<ValorNoRegistro> Pagamentos;
    std::vector<ValorNoRegistro> TotaisLote;
    std::vector<ValorNoRegistro> TotaisArquivo;
    // Records that carry the file's number of lines: each must hold the count of lines read back
    // ("Faltando linhas ..." otherwise).
    std::vector<ValorNoRegistro> QuantidadesLinhas;
};

struct ResultadoVerificacaoRemessa {
    // The messages to show, in order; empty when the file passed.
    std::vector<std::string> Mensagens;
    bool Erro() const { return !Mensagens.empty(); }
};

// The re-check. CodigoBanco and LeiautePagfor are those of the batch being written ("001" or "1",
// "CNAB 500"); Arquivo the file just closed, read in place (no one may change it meanwhile). A file
// that cannot be read raises records::ErroArquivo.
ResultadoVerificacaoRemessa VerificaArquivoRemessa(std::string_view CodigoBanco, std::string_view LeiautePagfor,
                                                   const std::filesystem::path& Arquivo,
                                                   const ContadoresRemessa& Contadores,
                                                   const PosicoesValoresRemessa& Posicoes = {});

// The messages, exactly as shown ('\r' is the carriage return inside a message).
namespace mensagens_remessa {
std::string TamanhoInvalido(std::size_t Linha);
extern const char* const HeaderArquivo;
extern const char* const HeaderArquivoLinha1; // bank 409
extern const char* const HeaderLote;
extern const char* const FaltaTrailler;       // A
std::string RegistroTrailler(long long Linha); // B
extern const char* const FaltandoLinhas;      // C
extern const char* const QuantidadeLancamentos; // D
extern const char* const QuantidadeTitulos;     // E
extern const char* const ValorTotal;
} // namespace mensagens_remessa

} // namespace orbek
