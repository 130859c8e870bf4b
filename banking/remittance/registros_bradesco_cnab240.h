#pragma once
// The records of Bradesco's CNAB 240 supplier-payment file (bank "237", file layout "089", density
// "01600", "PIX" in the file header of a PIX batch): file and lot headers with the lot layout
// version of each modality; segments A and B for credits, cheques, DOC and TED; A, B, J and J-52
// for PIX transfers and PIX QR codes; J and J-52 for boletos; O (and W for FGTS) for bills; N for
// DARF, GPS, DARF Simples, DARJ and GARE-SP; lot and file trailers. The tables the generic CNAB 240
// file shares are used as they are (cnab240_registros.h); Bradesco's own are built from the same
// pieces. A value that does not fit its field raises records::ErroCampo naming the item, the
// record and the field, so the run stops before anything is kept.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_cnab240.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::bradesco240 {

inline constexpr std::string_view CodigoBancoBradesco = "237";

// The payment modalities the file has records for, and which.
bool ModalidadeBradesco240(std::string_view Modalidade);        // any of the lists below
bool ModalidadeCreditoBradesco240(std::string_view Modalidade); // A, B: 01 02 03 05 41 43 44
bool ModalidadePixBradesco240(std::string_view Modalidade);     // A, B, J, J-52: 45 47
bool ModalidadeBoletoBradesco240(std::string_view Modalidade);  // J, J-52: 30 31
bool ModalidadeTributoBradesco240(std::string_view Modalidade); // N: 16 17 18 21 22 23 24
// (11: O, and W after it for an FGTS payment)

// The lot layout version (14-16 of the lot header): "045" for credits, DOC, TED and PIX (05 with
// them), "040" for boletos, "012" for bills and tributes; none for any other modality.
std::optional<std::string> VersaoLoteBradesco240(std::string_view Modalidade);

// The clearing-house code of segment A (18-20) by the favoured bank, read as a number (empty: 0),
// and the item's modality: PIX "009" to any bank; to another bank than 237 a DOC "700", a TED
// "018", anything else "000".
std::string CamaraCompensacaoBradesco240(std::string_view BancoFavorecido, std::string_view Modalidade);

// ---- The tables (the others are the generic ones) ----
const records::Registro& TabelaHeaderLoteBradesco240();
const records::Registro& TabelaSegmentoABradesco240();
const records::Registro& TabelaSegmentoAPixBradesco240();
const records::Registro& TabelaSegmentoBBradesco240();
const records::Registro& TabelaSegmentoBPixBradesco240();     // PIX transfer: the supplier's street
const records::Registro& TabelaSegmentoBQrCodeBradesco240();  // PIX QR code: the QR code at 33-62
const records::Registro& TabelaSegmentoJ52PixBradesco240();   // PIX transfer: 132-240 blank
const records::Registro& TabelaSegmentoJ52QrCodeBradesco240(); // PIX QR code and key from 132
const records::Registro& TabelaSegmentoWBradesco240();

// ---- The records: one line each (240 characters, no line break) ----
// Remessa.CodigoBanco is set to "237" by each of them.
std::string HeaderArquivoBradesco240(const cnab240::Remessa& Remessa);
std::string HeaderLoteBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote);
// By the lot's modality: the PIX forms for 45 and 47.
std::string SegmentoABradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoBBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// Boleto lots: the barcode of the item; PIX lots: 44 zeros.
std::string SegmentoJBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoJ52Bradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoOBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoWBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoNBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);

// The records of the file for the CNAB 240 lot walk.
class RegistrosBradesco240 : public cnab240::RegistrosCnab240 {
public:
    std::string HeaderArquivo(const cnab240::Remessa& R) const override { return HeaderArquivoBradesco240(R); }
    std::string HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const override {
        return HeaderLoteBradesco240(R, Lote);
    }
    std::vector<cnab240::FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const override;
    std::string TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos) const override;
    std::string TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                               std::int64_t QtdeRegistros) const override;
};

// Where the records carry what each item pays (A, the J of a boleto, O, N) and the lot totals, for
// the re-check; the J of a PIX item repeats its A's amount and adds nothing.
PosicoesValoresRemessa PosicoesValoresBradesco240();

} // namespace orbek::bradesco240
