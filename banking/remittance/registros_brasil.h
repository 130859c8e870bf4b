#pragma once
// The records of the Banco do Brasil supplier-payment file (CNAB 240, file layout "030", lot layout
// "020"): file and lot headers, segments A and B (credits, cheques, DOC/TED, salary card, savings,
// payment order), J (boletos; J-52 is the generic one), O and W (bills with a barcode, FGTS), N
// (DARF, GPS, DARF Simples, DARJ and GARE-SP without a barcode), lot and file trailers. Tables of
// the record engine built from the shared CNAB 240 pieces (cnab240_registros.h); a value that does
// not fit raises records::ErroCampo naming the item, the record and the field.
//
// Segment J and segment W take the bank code of positions 1-3, so that another bank's file with
// the same records (Banco Real, "356") writes them with its own code.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_cnab240.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbek::brasil {

inline constexpr std::string_view CodigoBancoBrasil = "001";

// The agreement field of both headers: the first 9 characters of codigo_convenio_pagamento
// (trimmed), zero-filled on the left to 9, followed by "0126".
std::string ConvenioBrasil(const db::DataSet& Parametro);

// The company's reference of an item (segments A, J, N, O): the item key of a payable title
// (SEQUENCIAL_ITEM_PAGAMENTO, trimmed), "T" + the transfer's key for a transfer, as the CNAB 240
// return readers tell a transfer from a title.
std::string ReferenciaEmpresaBrasil(const db::DataSet& Arquivo);

// The clearing code of segment A: "000" for a payee at bank 1 or a modality 02, 04 or 05; else
// CODIGO_COMPENSACAO (first 3 characters, upper case, zero-filled to 3) unless it is "018"; for a
// TED ("018") "700" (DOC) when VALOR_DOCUMENTO and VALOR_BRUTO are both below 5000.00, else "018".
std::string CamaraCompensacaoBrasil(const db::DataSet& Arquivo, std::string_view Modalidade);

// The barcode of segment J (44 digits): with a stored VALOR_DOCUMENTO the stored check digit and
// due-date factor; with VALOR_DOCUMENTO 0 the factor of DATA_VENCIMENTO_SEM_FORMATO (rolling over
// after 9999), VALOR_BRUTO and the recomputed general check digit.
std::string CodigoBarrasBrasil(const cnab240::Item& Item);

// The parts of a tribute of segment N, in cents, that add up to its total (VALOR_BRUTO).
struct ValoresTributoBrasil {
    std::int64_t Total = 0;
    std::int64_t Principal = 0; // DARF, DARF Simples principal; GPS INSS value; DARJ, GARE revenue
    std::int64_t Multa = 0;
    std::int64_t Juros = 0;     // VALOR_MORA (+ the other entities' value, but for DARJ)
    std::int64_t OutrasEntidades = 0;
};
// By the lot's modality: "16", "18", "22"-"24": principal = total - fine - interest (interest
// VALOR_MORA + VALOR_OUTRAS_ENTIDADES); "21": the same with interest VALOR_MORA alone; "17": INSS
// value = total - VALOR_OUTRAS_ENTIDADES.
ValoresTributoBrasil ValoresTributo(const cnab240::Item& Item, std::string_view Modalidade);

// Whether the file has records for items of this modality (trimmed).
bool ModalidadeBrasil(std::string_view Modalidade);

// A segment N table: the common part (1-132: detail, movement, reference, taxpayer, payment date,
// total, revenue code and the taxpayer's kind and number), the tax fields given (133-230) and the
// return codes (231-240). Another bank's tax parts compose on it.
records::Registro ComposicaoSegmentoN(std::string Nome, cnab240::Campos Tributo);

// ---- The tables ----
const records::Registro& TabelaHeaderArquivoBrasil();
const records::Registro& TabelaHeaderLoteBrasil();
const records::Registro& TabelaSegmentoABrasil();
// Segment A of a payment order at the agency (modality 10): positions 21-43 blank.
const records::Registro& TabelaSegmentoAOrdemBrasil();
const records::Registro& TabelaSegmentoBBrasil();
const records::Registro& TabelaSegmentoJBrasil();
const records::Registro& TabelaSegmentoWBrasil();
const records::Registro& TabelaSegmentoNDarfBrasil();
const records::Registro& TabelaSegmentoNGpsBrasil();
const records::Registro& TabelaSegmentoNDarfSimplesBrasil();
const records::Registro& TabelaSegmentoNDarjBrasil();
const records::Registro& TabelaSegmentoNGareBrasil();
const records::Registro& TabelaTrailerLoteBrasil();

// The tax part of a segment N after its common fields: principal, fine and interest, then the
// DARF (16), DARF Simples (18), DARJ (21) or GARE fields of the item. A DARF Simples without
// accumulated gross revenue raises the field's error.
void PoeTributoSegmentoN(records::Linha& Linha, const records::Registro& Tabela, const std::string& Contexto,
                         const db::DataSet& Item, std::string_view Modalidade, std::int64_t Principal,
                         std::int64_t Multa, std::int64_t Juros);

// ---- The records: one line each (240 characters, no line break) ----
std::string HeaderArquivoBrasil(const cnab240::Remessa& Remessa);
std::string HeaderLoteBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote);
std::string SegmentoABrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoBBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoJBrasil(std::string_view CodigoBanco, const cnab240::Remessa& Remessa, const db::DataSet& Lote,
                            const cnab240::Item& Item);
std::string SegmentoOBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoWBrasil(std::string_view CodigoBanco, const cnab240::Remessa& Remessa, const db::DataSet& Lote,
                            const cnab240::Item& Item);
// By the lot's modality: "16" DARF, "17" GPS, "18" DARF Simples, "21" DARJ, "22" to "24" GARE-SP.
// A DARF Simples without gross revenue is refused (records::ErroCampo).
std::string SegmentoNBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string TrailerLoteBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                              std::int64_t SomaCentavos);
std::string TrailerArquivoBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros);

// The records of the file for the CNAB 240 lot walk (cnab240::EscreveLotesCnab240).
class RegistrosBrasil : public cnab240::RegistrosCnab240 {
public:
    std::string HeaderArquivo(const cnab240::Remessa& R) const override { return HeaderArquivoBrasil(R); }
    std::string HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const override {
        return HeaderLoteBrasil(R, Lote);
    }
    // 01-05 and 10: A, B; 30, 31: J, J-52; 11: O, then W for an FGTS payment; 16-18, 21-24: N.
    std::vector<cnab240::FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const override;
    std::string TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos) const override {
        return TrailerLoteBrasil(R, Lote, QtdeRegistros, SomaCentavos);
    }
    std::string TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                               std::int64_t QtdeRegistros) const override {
        return TrailerArquivoBrasil(R, Lote, QtdeRegistros);
    }
};

// Where the records carry the items' amounts (A, J, N, O) and the lot totals, for the re-check.
PosicoesValoresRemessa PosicoesValoresBrasil();

} // namespace orbek::brasil
