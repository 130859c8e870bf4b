#pragma once
// The records of the Itaú supplier-payment file (SISPAG, CNAB 240, bank "341", file layout "080",
// lot layout "040"): file and lot headers; segments A and B (credits, DOC, TED, PIX transfers),
// A, B, J and J-52 (PIX by QR code), J, J-52 and B (slips), O (bills with a barcode), N and its B
// (GPS, DARF, DARF Simples, GARE-SP, IPVA, DPVAT); lot trailers by the lot's payment form, file
// trailer. Tables of the record engine; a value that does not fit raises records::ErroCampo naming
// the item, the record and the field (a QR code over 77 characters, a key over 32, a gross revenue
// of 10 million or more, ...), so the run stops before anything is kept.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_cnab240.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbek::itau {

inline constexpr std::string_view CodigoBancoItau = "341";

// The payment forms the file has records for, and the records of each.
bool ModalidadeItau(std::string_view Modalidade);           // any of the lists below
bool ModalidadeCreditoItau(std::string_view Modalidade);    // A, B: 01 02 03 05 06 07 10 41 43 60 45
bool ModalidadeContaItau(std::string_view Modalidade);      // O: 13 19 28
bool ModalidadeTributoItau(std::string_view Modalidade);    // N, B: 16 17 18 22 25 27
bool ModalidadeBoletoItau(std::string_view Modalidade);     // J, J-52, B: 30 31
inline constexpr std::string_view PixTransferenciaItau = "45";
inline constexpr std::string_view PixQrCodeItau = "47";      // A, B, J, J-52

// Positions 21-43 of segment A for every form but the PIX transfer: bank (3), agency (5), a blank,
// account (12), check characters (2). To an Itaú account: "0" + the agency in 4, seven zeros and
// the account in 5 (five zeros for a cheque, 02, or a payment order, 10), a blank and the digit
// ("0" for 02 and 10); to another bank: the agency in 5, the account in 12 and one or two check
// characters. A part longer than its width raises records::ErroCampo.
struct ContaFavorecidoItau {
    std::string Banco, Agencia, Conta, Digito;
};
ContaFavorecidoItau ContaFavorecidoDaLinha(const db::DataSet& Arquivo, std::string_view Modalidade);

// The parts of a tax payment of segment N, in cents, adding up to what the bank debits (Total,
// VALOR_BRUTO):
//   GPS (17):          Principal (INSS) = Total - Outras (other entities: the item's additions)
//   DARF (16):         Principal = Total - Acrescimos (the item's additions: interest and charges)
//   DARF Simples (18): Principal = Total - Multa - Juros (MULTA, VALOR_MORA); Acrescimos = both
//   GARE (22):         Principal (revenue) = Total - Juros - Multa; Acrescimos = both
//   IPVA, DPVAT (25, 27): Principal (tax) = Total + Outras (the item's deductions, the discount)
// The lot trailer of a tax lot sums Principal, Outras, Acrescimos and Total.
struct ParcelasTributoItau {
    std::int64_t Total = 0;
    std::int64_t Principal = 0;
    std::int64_t Outras = 0;     // GPS other entities; IPVA and DPVAT discount
    std::int64_t Acrescimos = 0; // what the trailer adds up as additions
    std::int64_t Multa = 0;
    std::int64_t Juros = 0;
    ParcelasTributoItau& operator+=(const ParcelasTributoItau& o);
};
ParcelasTributoItau ParcelasTributoItauItem(const cnab240::Item& Item, std::string_view Modalidade);

// The DARF Simples percentage written at 56-59: the principal's share of the accumulated gross
// revenue in hundredths of a percent (half to even).
std::int64_t PercentualSimplesItau(const cnab240::Item& Item);

// ---- The tables ----
const records::Registro& TabelaHeaderArquivoItau();
const records::Registro& TabelaHeaderLoteItau();
const records::Registro& TabelaSegmentoAItau();
const records::Registro& TabelaSegmentoBItau();          // e-mail at 128-227
const records::Registro& TabelaSegmentoBPixItau();       // PIX key type and key as stored
const records::Registro& TabelaSegmentoJItau();
const records::Registro& TabelaSegmentoJ52Itau();        // drawer (slips)
const records::Registro& TabelaSegmentoJ52PixItau();     // QR code and key (PIX)
const records::Registro& TabelaSegmentoOItau();
const records::Registro& TabelaSegmentoNGpsItau();
const records::Registro& TabelaSegmentoNDarfItau();
const records::Registro& TabelaSegmentoNDarfSimplesItau();
const records::Registro& TabelaSegmentoNGareItau();
const records::Registro& TabelaSegmentoNIpvaItau();
const records::Registro& TabelaSegmentoNDpvatItau();
const records::Registro& TabelaSegmentoBTributoItau();
const records::Registro& TabelaSegmentoBGareItau();      // telephone, additions and fee at 128-166
const records::Registro& TabelaTrailerLoteItau();        // credits, PIX, slips
const records::Registro& TabelaTrailerLoteContasItau();  // bills (O)
const records::Registro& TabelaTrailerLoteTributosItau();
const records::Registro& TabelaTrailerArquivoItau();

// ---- The records: one line each (240 characters, no line break) ----
std::string HeaderArquivoItau(const cnab240::Remessa& Remessa);
std::string HeaderLoteItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote);
std::string SegmentoAItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// By the lot's form: the PIX key for 45, the e-mail otherwise.
std::string SegmentoBItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoJItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoJ52Itau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoOItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// By the lot's form: 17 GPS, 16 DARF, 18 DARF Simples, 22 GARE, 25 IPVA, 27 DPVAT (another form is
// a fault of the caller: records::ErroTabela).
std::string SegmentoNItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoBTributoItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// QtdeRegistros: lot header, details and this trailer; SomaCentavos: what the lot pays; Tributos:
// the summed parts of a tax lot (read only for a tax lot).
std::string TrailerLoteItau(const db::DataSet& Lote, std::int64_t QtdeRegistros, std::int64_t SomaCentavos,
                            const ParcelasTributoItau& Tributos);
std::string TrailerArquivoItau(const db::DataSet& Lote, std::int64_t QtdeRegistros);

// The records of the file for the CNAB 240 lot walk. Keeps the tax parts of the lot being written
// (one walk at a time).
class RegistrosItau : public cnab240::RegistrosCnab240 {
public:
    std::string HeaderArquivo(const cnab240::Remessa& R) const override { return HeaderArquivoItau(R); }
    std::string HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const override;
    std::vector<cnab240::FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const override;
    cnab240::ValoresItem Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const override;
    std::string TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos) const override;
    std::string TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                               std::int64_t QtdeRegistros) const override {
        (void)R;
        return TrailerArquivoItau(Lote, QtdeRegistros);
    }

private:
    mutable ParcelasTributoItau tributosLote_;
};

// Where the records carry the items' amounts and the lot totals, for the re-check: A, J of a slip,
// O and every N; a J of a PIX QR code carries nothing the A did not.
PosicoesValoresRemessa PosicoesValoresItau();

} // namespace orbek::itau
