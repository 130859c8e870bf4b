#pragma once
// The records of the HSBC supplier-payment file (CNAB 240 as HSBC takes it, bank "399", layout
// "020"): file header with the bank's constants, lot header with the service type, segments A and
// B per title (credits, DOC, salary cheques, social-security tax), D after them for the tax (34),
// J for slips (30, 31), lot trailers and the file trailer. Every record of one title carries the
// title's sequence in its lot. Tables of the record engine; a value that does not fit its field
// raises records::ErroCampo naming the title, the record and the field, so the run stops before
// anything is kept.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_cnab240.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbek::hsbc {

inline constexpr std::string_view CodigoBancoHsbc = "399";

// The payment modalities the file has records for: A and B (34 adds D) or J (30, 31).
bool ModalidadeHsbc(std::string_view Modalidade);
bool ModalidadeBoletoHsbc(std::string_view Modalidade);

// A CPF or CNPJ as the file writes it: the last 14 of its digits zero-filled to 15.
std::string InscricaoHsbc(std::string_view Documento);

// Positions 24-42 of segment A by the title's modality: agency (5), account (12), digit (1).
struct ContaFavorecidoHsbc {
    std::string Agencia, Conta, Digito;
};
ContaFavorecidoHsbc ContaFavorecidoHsbcDaLinha(const db::DataSet& Arquivo);

// The interest field of segment J: the additions when there are no deductions (the deductions go
// first, at 117-129).
std::int64_t JurosSegmentoJHsbc(const cnab240::ValoresItem& Valores);

// ---- The tables ----
const records::Registro& TabelaHeaderArquivoHsbc();
const records::Registro& TabelaHeaderLoteHsbc();
const records::Registro& TabelaSegmentoAHsbc();
const records::Registro& TabelaSegmentoBHsbc();
const records::Registro& TabelaSegmentoDHsbc();
const records::Registro& TabelaSegmentoJHsbc();
const records::Registro& TabelaTrailerLoteHsbc();        // credits and taxes
const records::Registro& TabelaTrailerLoteBoletoHsbc();  // slips (30, 31)
const records::Registro& TabelaTrailerArquivoHsbc();

// ---- The records: one line each (240 characters, no line break) ----
std::string HeaderArquivoHsbc(const cnab240::Remessa& Remessa);
std::string HeaderLoteHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote);
// A pays VALOR_BRUTO; D splits it into the principal (VALOR_BRUTO less the additions) and the
// additions; J carries the nominal, the deductions or the additions, and pays VALOR_BRUTO.
std::string SegmentoAHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoBHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoDHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoJHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string TrailerLoteHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos);
// Lote: Q_Lote (its qtde_lotes; none for a batch without lots).
std::string TrailerArquivoHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros);

// The records of the file for the CNAB 240 lot walk.
class RegistrosHsbc : public cnab240::RegistrosCnab240 {
public:
    std::string HeaderArquivo(const cnab240::Remessa& R) const override { return HeaderArquivoHsbc(R); }
    std::string HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const override {
        return HeaderLoteHsbc(R, Lote);
    }
    std::vector<cnab240::FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const override;
    cnab240::ValoresItem Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const override;
    std::string TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos) const override {
        return TrailerLoteHsbc(R, Lote, QtdeRegistros, SomaCentavos);
    }
    std::string TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                               std::int64_t QtdeRegistros) const override {
        return TrailerArquivoHsbc(R, Lote, QtdeRegistros);
    }
    bool SequenciaPorItem() const override { return true; }
    bool ArquivoSemLotes() const override { return true; }
};

// Where the records carry what each title pays (A, J) and the lot totals, for the re-check.
PosicoesValoresRemessa PosicoesValoresHsbc();

} // namespace orbek::hsbc
